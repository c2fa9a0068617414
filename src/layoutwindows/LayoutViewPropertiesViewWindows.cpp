/*
 * Shows three layout settings and writes each change straight to the document, with no OK step.
 * Refresh copies the settings into the controls. The handlers first call BeginChange to open an
 * undo step and then change the value, the zoom through the layout view and the unit and warnings
 * through the grid view. After a zoom change they call Refresh again, so that the radio buttons
 * and the percentage agree.
 */
#include "layoutwindows/LayoutViewPropertiesViewWindows.h"

// The Layout View Properties tool window over the layouts' zoom, unit and schema warnings, each
// change one undo step, with "Save as defaults" making them every new crossword's values.

#include <cstdio>

#include "gridedit/GridViewWindows.h"
#include "layout/LayoutViewWindows.h"
#include "platform/ui/TemplateRegistration.h"

namespace {

using ui::ControlKind;
using ui::Rect;
using V = LayoutViewPropertiesViewWindows;

// The position of a name is the stored LayoutUnitType value, since the list's index is written to
// that setting and read from it unchanged.
const int kUnitNames[kMeasurementUnitCount] = {280, 290, 300, 310, 320};

struct ZoomRadio {
    int id;
    int zoom;
    const char* text;
};
constexpr ZoomRadio kZoomRadios[V::kZoomRadioCount] = {
    {V::kZoom50, 50, "50%"}, {V::kZoom75, 75, "75%"}, {V::kZoom100, 100, "100%"}, {V::kZoom150, 150, "150%"}};

ui::DialogTemplate LayoutViewTemplate() {
    ui::DialogTemplate dialog{V::kDialogId, "Layout View Properties", Rect{0, 0, 196, 136}, {}, false, {}};
    auto& c = dialog.controls;
    c.push_back({ControlKind::GroupBox, 3500, "&Zoom to", Rect{6, 4, 110, 78}});
    // The four buttons start at 16, 27, 38 and 49, and the last ends at 59, just above the zoom
    // text at 62. A further button would need the controls below it moved.
    int top = 16;
    for (const ZoomRadio& radio : kZoomRadios) {
        c.push_back({ControlKind::RadioButton, radio.id, radio.text, Rect{12, top, 70, top + 10},
                     ui::StyleAutoCheck | (radio.id == V::kZoom50 ? ui::StyleGroup : 0u)});
        top += 11;
    }
    // Read-only, so a zoom that has no button is reached with the arrows.
    c.push_back({ControlKind::Edit, V::kZoomText, "", Rect{12, 62, 52, 74}, ui::StyleReadOnly});
    c.push_back({ControlKind::UpDown, V::kZoomArrows, "", Rect{52, 62, 62, 74}});
    c.push_back({ControlKind::Static, 2721, "&Units:", Rect{118, 8, 190, 18}});
    c.push_back({ControlKind::DropDownList, V::kUnits, "", Rect{118, 20, 190, 80}});
    c.push_back({ControlKind::CheckBox, V::kSchemaWarnings, "&Warn when a schema will be changed", Rect{6, 84, 190, 96},
                 ui::StyleAutoCheck});
    c.push_back({ControlKind::PushButton, V::kSaveDefaults, "&Save as defaults", Rect{6, 114, 76, 128}});
    c.push_back({ControlKind::PushButton, ui::IdCancel, "&Close", Rect{82, 114, 132, 128}});
    c.push_back({ControlKind::PushButton, kHelpButtonId, "&Help", Rect{138, 114, 188, 128}});
    return dialog;
}

const ui::TemplateRegistration kLayoutViewTemplateRegistration(LayoutViewTemplate);

}  // namespace

LayoutViewPropertiesViewWindows::LayoutViewPropertiesViewWindows(ui::Window* parent, LayoutViewWindows* layoutView,
                                                                 GridViewWindows* gridView, const char* settingsName)
    : PropertiesViewWindows(settingsName, parent, gridView, LayoutViewTemplate(), true, false),
      layoutView_(layoutView),
      gridView_(gridView),
      zoomText_(this, kZoomText),
      zoomArrows_(this, kZoomArrows),
      units_(this, kUnits, kMeasurementUnitCount, kUnitNames),
      schemaWarnings_(this, kSchemaWarnings),
      saveDefaults_(this, kSaveDefaults) {
    // The buttons are created in a loop because each needs this window and its own id from the
    // table.
    for (std::size_t i = 0; i < zoomRadios_.size(); ++i)
        zoomRadios_[i] = std::make_unique<PVWRadioButton>(this, kZoomRadios[i].id);
}

void LayoutViewPropertiesViewWindows::SetupWindow() {
    PropertiesViewWindows::SetupWindow();
    Refresh();
}

void LayoutViewPropertiesViewWindows::Refresh() {
    // May be called before the window exists; the controls are then left alone, and SetupWindow
    // calls it again once they are there.
    if (!IsCreated()) return;
    const int zoom = gridView_->GetIntSetting(LayoutZoomFactor);
    // A zoom reached with the arrows may match no radio: then none is checked.
    for (const ZoomRadio& radio : kZoomRadios)
        Item(radio.id).SetCheck(radio.zoom == zoom ? ui::Checked : ui::Unchecked);
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", zoom);
    zoomText_.SetText(text);
    units_.SetSelection(gridView_->GetIntSetting(LayoutUnitType));
    Item(kSchemaWarnings).SetCheck(gridView_->GetIntSetting(SchemaChangeWarnings) != 0 ? ui::Checked : ui::Unchecked);
}

// Every change is a step of its own, taken from the layout's selection.
void LayoutViewPropertiesViewWindows::BeginChange() {
    layout::LayoutModel& model = layoutView_->Model();
    // The selection is saved before the edit begins, so the step starts from the selection as it
    // was before the change.
    model.SaveSelection();
    model.BeginEdit(layout::labels::ViewPropertyChange);
}

void LayoutViewPropertiesViewWindows::OnClicked(PVWControl&, int id) {
    if (id == kSaveDefaults) {
        // Returns without opening an undo step, because the crossword's own settings do not
        // change.
        gridView_->Profile().SaveLayoutSettings();
        return;
    }
    for (const ZoomRadio& radio : kZoomRadios) {
        if (radio.id != id) continue;
        // A bound radio button reports a click on the one already checked too; that leaves the zoom as it is.
        if (radio.zoom == gridView_->GetIntSetting(LayoutZoomFactor)) return;
        // Must come before SetZoom, so that the new zoom falls inside the step.
        BeginChange();
        layoutView_->SetZoom(radio.zoom);
        Refresh();
        return;
    }
    if (id == kSchemaWarnings) {
        BeginChange();
        // The box has already toggled itself by the time of the click, so its check mark is the
        // new value.
        gridView_->SetIntSetting(SchemaChangeWarnings, Item(kSchemaWarnings).Check() == ui::Checked ? 1 : 0);
    }
}

void LayoutViewPropertiesViewWindows::OnSelectionChanged(int index, int) {
    // A negative index means no selection; leaving here avoids opening a step that changes
    // nothing.
    if (index < 0) return;
    BeginChange();
    gridView_->SetIntSetting(LayoutUnitType, index);
    // The ruler and the dialogs read the unit when they next draw or open.
    layoutView_->Invalidate();
}

// Each arrow click moves the zoom by one percent, whatever the size of delta, and is an undo step
// of its own. From 100 a click up asks for 101, which matches no radio button, so Refresh clears
// them all.
bool LayoutViewPropertiesViewWindows::OnDeltaPos(int delta, int) {
    BeginChange();
    const int zoom = gridView_->GetIntSetting(LayoutZoomFactor);
    layoutView_->SetZoom(delta > 0 ? zoom + 1 : zoom - 1);
    Refresh();
    return true;
}
