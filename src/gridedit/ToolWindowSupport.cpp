#include "gridedit/ToolWindowSupport.h"

#include "platform/gdi/CanvasWindow.h"

double ScreenDivisor(bool x) {
    const ui::Size perInch = gdi::CanvasWindow::ScreenPixelsPerInch();
    const int pixels = x ? perInch.width : perInch.height;
    return 1440.0 / (pixels > 0 ? pixels : 96);
}
