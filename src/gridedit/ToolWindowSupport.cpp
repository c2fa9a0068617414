#include "gridedit/ToolWindowSupport.h"

// The small helpers the Cell, Light and Filling windows share: the screen scale of font samples,
// the arrow step of each unit, and the rich editor's link to the grid view, kept once so that the
// windows behave alike.

#include "gridedit/GridViewWindows.h"
#include "platform/gdi/CanvasWindow.h"

double ScreenDivisor(bool x) {
    const ui::Size perInch = gdi::CanvasWindow::ScreenPixelsPerInch();
    const int pixels = x ? perInch.width : perInch.height;
    return 1440.0 / (pixels > 0 ? pixels : 96);
}

int ArrowStep(MeasurementUnit unit) {
    constexpr int kSteps[kMeasurementUnitCount] = {5, 9, 9, 5, 5};
    return unit >= 0 && unit < kMeasurementUnitCount ? kSteps[unit] : kSteps[0];
}

RichBase::Context RichEditorContext(GridViewWindows* view) {
    return RichBase::Context{[view] { return view->GetIntSetting(SmartQuotes) != 0; },
                             [view] {
                                 view->CheckpointUndo("Layout View Property Change");
                                 view->SetIntSetting(SmartQuotes, view->GetIntSetting(SmartQuotes) != 0 ? 0 : 1);
                             }};
}
