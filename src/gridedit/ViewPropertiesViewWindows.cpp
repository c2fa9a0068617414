/*
 * Builds the window from fixed tables and passes edits straight to the grid view, which holds the
 * settings. One table ties radio buttons to settings and values, another ties colour buttons to
 * the view's colour indexes; layout, construction, display and event handling all walk these
 * tables. UpdateControls carries state from the view to the controls, and the On... handlers carry
 * it back through ChangeView, which puts undo checkpoints around the change. The window keeps no
 * copy of a setting, so what it shows is as fresh as the last UpdateControls call.
 */
#include "gridedit/ViewPropertiesViewWindows.h"

// The Grid View Properties tool window over the view's zoom, units, colours, arrows and redisplay
// while filling, each change applied at once as one undo step.

#include "gridedit/GridViewWindows.h"
#include "platform/ui/TemplateRegistration.h"

namespace {

using ui::ControlKind;
using ui::Rect;
using V = ViewPropertiesViewWindows;

constexpr const char* kUndoLabel = "Grid View Property Change";
// The position in this list is the UnitType value: UpdateControls selects by it and
// OnSelectionChanged stores it, so reordering would change what a stored unit means.
const int kUnitNames[] = {280, 290, 300, 310, 320};

// A radio button and the setting value it stands for.
struct Choice {
    int id;
    int setting;
    int value;
    const char* text;
};
// ViewTemplate picks rows by position: 0 to 4 fill the zoom box, 5 to 7 the arrows box and 8 to 10
// the frequency box. A row added or moved here needs those loop bounds changed too.
const Choice kChoices[] = {
    {V::kZoom50, ZoomFactor, 50, "50%"},
    {V::kZoom75, ZoomFactor, 75, "75%"},
    {V::kZoom100, ZoomFactor, 100, "100%"},
    {V::kZoom150, ZoomFactor, 150, "150%"},
    {V::kWholeGrid, ZoomMode, 1, "Whole Grid"},
    {V::kArrowsNever, ArrowMode, 0, "Never"},
    {V::kArrowsOutOfRange, ArrowMode, 1, "If unching out of range"},
    {V::kArrowsAlways, ArrowMode, 2, "Always"},
    {V::kSlow, FillSyncFrequency, 0, "Slow"},
    {V::kMedium, FillSyncFrequency, 1, "Medium"},
    {V::kFast, FillSyncFrequency, 2, "Fast"},
};

// A colour button, its label, and the view colour index it shows, in the search order of clicks.
struct ColourRow {
    int button;
    int label;
    const char* text;
    int index;
};
// Buttons are created in this order, so row i describes colours_[i]. The last number of a row, not
// its position, is what goes to the view.
const ColourRow kColours[] = {
    {6430, 6440, "&Editing cursor color:", 0},      {2030, 1590, "U&nderunched arrow color:", 1},
    {2020, 1580, "&Overunched arrow color:", 2},    {2000, 1570, "Fill in &progress color:", 3},
    {2010, 1560, "Uncommitted &answer color:", 4},  {11470, 11460, "&Forced letter color:", 5},
    {12380, 12370, "&Window background color:", 6},
};

ui::DialogTemplate ViewTemplate() {
    const unsigned radio = ui::StyleAutoCheck;
    ui::DialogTemplate dialog{V::kDialogId, "Grid View Properties", Rect{0, 0, 270, 214}, {}, false, {}};
    auto& c = dialog.controls;
    c.push_back({ControlKind::GroupBox, 3500, "&Zoom to", Rect{6, 4, 130, 76}});
    // Rows step by 11 from 16, which puts the fifth, Whole Grid, at 60, level with the zoom text
    // and its arrows.
    int top = 16;
    for (int i = 0; i < 5; ++i, top += 11) {
        // The first button of each set carries the group style, so that the three sets of radio
        // buttons stay independent of one another.
        c.push_back({ControlKind::RadioButton, kChoices[i].id, kChoices[i].text, Rect{12, top, 70, top + 10},
                     radio | (i == 0 ? ui::StyleGroup : 0u)});
    }
    c.push_back({ControlKind::Edit, V::kZoomText, "", Rect{76, 60, 106, 72}, ui::StyleReadOnly});
    c.push_back({ControlKind::UpDown, V::kZoomArrows, "", Rect{106, 60, 116, 72}});
    c.push_back({ControlKind::Static, 2721, "&Units:", Rect{6, 82, 40, 92}});
    c.push_back({ControlKind::DropDownList, V::kUnits, "", Rect{42, 80, 130, 140}});
    c.push_back({ControlKind::GroupBox, 2090, "Light &direction arrows shown", Rect{6, 98, 130, 142}});
    top = 110;
    for (int i = 5; i < 8; ++i, top += 10)
        c.push_back({ControlKind::RadioButton, kChoices[i].id, kChoices[i].text, Rect{12, top, 126, top + 9},
                     radio | (i == 5 ? ui::StyleGroup : 0u)});
    c.push_back({ControlKind::GroupBox, 13060, "Filling &redisplay frequency", Rect{6, 146, 130, 190}});
    top = 158;
    for (int i = 8; i < 11; ++i, top += 10)
        c.push_back({ControlKind::RadioButton, kChoices[i].id, kChoices[i].text, Rect{12, top, 126, top + 9},
                     radio | (i == 8 ? ui::StyleGroup : 0u)});
    top = 8;
    for (const ColourRow& row : kColours) {
        c.push_back({ControlKind::Static, row.label, row.text, Rect{138, top + 2, 226, top + 12}});
        c.push_back({ControlKind::PushButton, row.button, "", Rect{228, top, 264, top + 13}, ui::StyleOwnerDraw});
        top += 18;
    }
    c.push_back({ControlKind::PushButton, V::kSaveDefaults, "&Save as defaults", Rect{6, 194, 86, 208}});
    c.push_back({ControlKind::PushButton, ui::IdCancel, "&Close", Rect{156, 194, 206, 208}});
    c.push_back({ControlKind::PushButton, kHelpButtonId, "&Help", Rect{212, 194, 262, 208}});
    return dialog;
}

const ui::TemplateRegistration kViewTemplateRegistration(ViewTemplate);

}  // namespace

ViewPropertiesViewWindows::ViewPropertiesViewWindows(ui::Window* parent, GridViewWindows* view,
                                                     const char* settingsName)
    : PropertiesViewWindows(settingsName, parent, view, ViewTemplate(), true, true),
      view_(view),
      zoomText_(this, kZoomText),
      zoomArrows_(this, kZoomArrows),
      units_(this, kUnits, static_cast<int>(std::size(kUnitNames)), kUnitNames),
      saveDefaults_(this, kSaveDefaults) {
    for (const Choice& choice : kChoices) radios_.push_back(std::make_unique<PVWRadioButton>(this, choice.id));
    for (const ColourRow& row : kColours)
        colours_.push_back(std::make_unique<PVWColourButton>(this, row.button, row.label));
}

// Hiding the window takes its tips away, so each showing gives the colour buttons theirs again.
void ViewPropertiesViewWindows::ShowView() {
    // Must be read before the base call shows the window; afterwards the answer would be true and
    // the tips would not be added again.
    const bool wasShown = IsViewShown();
    PropertiesViewWindows::ShowView();
    if (wasShown) return;
    for (const ColourRow& row : kColours) AddToolTip(row.button);
}

void ViewPropertiesViewWindows::UpdateZoomText() {
    // Shows the zoom in use rather than the ZoomFactor setting, since in whole-grid mode the
    // factor does not decide the size. Does nothing until the window is created.
    if (IsCreated()) zoomText_.SetText(std::to_string(view_->ZoomInUse()) + "%");
}

void ViewPropertiesViewWindows::UpdateControls() {
    if (!IsCreated()) return;
    units_.SetSelection(view_->GetIntSetting(UnitType));
    const int mode = view_->GetIntSetting(ZoomMode);
    const int factor = view_->GetIntSetting(ZoomFactor);
    const int arrows = view_->GetIntSetting(ArrowMode);
    const int sync = view_->GetIntSetting(FillSyncFrequency);
    // Frequencies beyond the three buttons show as the nearest one.
    const int syncShown = sync < 1 ? 0 : sync > 1 ? 2 : 1;
    // A factor button lights only in mode 0. With factor 75, mode 0 checks 75% and mode 1 checks
    // Whole Grid instead; a factor such as 110, reached with the arrows, leaves the whole zoom set
    // unchecked.
    for (const Choice& choice : kChoices) {
        bool on = false;
        if (choice.setting == ZoomFactor) on = mode == 0 && factor == choice.value;
        if (choice.setting == ZoomMode) on = mode == 1;
        if (choice.setting == ArrowMode) on = arrows == choice.value;
        if (choice.setting == FillSyncFrequency) on = syncShown == choice.value;
        Item(choice.id).SetCheck(on ? ui::Checked : ui::Unchecked);
    }
    UpdateZoomText();
    for (std::size_t i = 0; i < colours_.size(); ++i)
        colours_[i]->SetColour(view_->GetColourSetting(kColours[i].index));
}

// Takes the change as a callable so that it runs between the labelled checkpoint and the closing
// null one. Setting changes in this window go through here; one made outside it would not get the
// undo label.
template <class Fn>
void ViewPropertiesViewWindows::ChangeView(Fn&& change) {
    view_->CheckpointUndo(kUndoLabel);
    change();
    view_->CheckpointUndo(nullptr);
}

void ViewPropertiesViewWindows::OnClicked(PVWControl&, int id) {
    if (id == kSaveDefaults) {
        view_->Profile().SaveViewSettings();
        return;
    }
    // Ids in the table are unique, so at most one row matches and the loop needs no early exit. An
    // id without a row changes nothing.
    for (const Choice& choice : kChoices) {
        if (choice.id == id) ChangeView([&] { view_->SetIntSetting(choice.setting, choice.value); });
    }
}

bool ViewPropertiesViewWindows::OnDeltaPos(int delta, int) {
    // Just the sign of delta counts: 5 steps the zoom once up, while -3 and 0 each step it once
    // down.
    ChangeView([&] { view_->StepZoom(delta <= 0 ? -1 : 1); });
    return true;
}

void ViewPropertiesViewWindows::OnColourChosen(Colour& colour, int id) {
    for (std::size_t i = 0; i < colours_.size(); ++i) {
        if (kColours[i].button != id) continue;
        ChangeView([&] { view_->SetColourSetting(kColours[i].index, colour); });
        // The button is repainted here directly, so the new colour shows without waiting for
        // UpdateControls.
        colours_[i]->SetColour(colour);
        return;
    }
}

void ViewPropertiesViewWindows::OnSelectionChanged(int index, int) {
    // A negative index means nothing is selected, and must not be stored as a unit.
    if (index < 0) return;
    ChangeView([&] { view_->SetIntSetting(UnitType, index); });
}
