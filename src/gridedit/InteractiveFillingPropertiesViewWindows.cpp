/*
 * Keeps the edits in the dialog's own controls and font copy while it is open. SetupWindow fills
 * the controls from the shared options, OnFontChosen replaces the font copy, and CloseWindow
 * writes everything back when the id is OK. A column's kind, 1 to kOptionalColumns, ties the two
 * sides together: it is one more than the column's index in the list box. ApplyColumns uses that
 * to regroup the column slots.
 */
#include "gridedit/InteractiveFillingPropertiesViewWindows.h"

// The setup of the Interactive Filling list: its optional columns, font and which candidates it
// hides, applied to the shared options only on OK.

#include "fill/InteractiveFillingFrame.h"
#include "gridedit/GridViewWindows.h"
#include "gridedit/RunningPropertiesViewWindows.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/TemplateRegistration.h"

namespace {

using I = InteractiveFillingPropertiesViewWindows;

// The optional columns' titles in the list's fixed order, Dictionary to Light.
constexpr int kOptionalTitles[I::kOptionalColumns] = {9100, 11350, 13480, 9130, 9110, 9120};
constexpr ui::Colour kWindowColour = ui::syscolour::Window;

ui::DialogTemplate SetupTemplate() {
    using ui::ControlKind;
    using ui::Rect;
    constexpr unsigned check = ui::StyleAutoCheck;
    return ui::DialogTemplate{
        11660,
        "Interactive Filling Properties",
        Rect{0, 0, 161, 160},
        {},
        false,
        {
            {ControlKind::GroupBox, 111, "C&olumns shown", Rect{7, 4, 154, 78}},
            {ControlKind::ListBox, I::kColumns, "", Rect{14, 15, 147, 73}, ui::StyleMultipleSel},
            {ControlKind::Static, I::kFontLabel, "&Table font:", Rect{7, 86, 58, 96}},
            {ControlKind::PushButton, I::kFont, "", Rect{60, 82, 154, 100}, ui::StyleOwnerDraw},
            {ControlKind::CheckBox, I::kShowDeadEnds, "Show &dead ends", Rect{7, 104, 154, 114}, check},
            {ControlKind::CheckBox, I::kShowDuplicates, "Show d&uplicate words", Rect{7, 116, 154, 126}, check},
            {ControlKind::CheckBox, I::kShowKilled, "Show &killed words", Rect{7, 128, 154, 138}, check},
            {ControlKind::PushButton, ui::IdOk, "&OK", Rect{4, 142, 51, 156}, ui::StyleDefault},
            {ControlKind::PushButton, ui::IdCancel, "&Cancel", Rect{57, 142, 104, 156}},
            {ControlKind::PushButton, kHelpButtonId, "&Help", Rect{110, 142, 157, 156}},
        }};
}

const ui::TemplateRegistration kSetupTemplateRegistration(SetupTemplate);

// Returns a reference, so what CloseWindow and ApplyColumns write through it changes the shared
// options at once.
InteractiveFillingOptions& Options() { return InteractiveFillingOptions::Current(); }

}  // namespace

// The owner must not be null, since its font is read here. A font without a record starts as a
// default FontRecord.
InteractiveFillingPropertiesViewWindows::InteractiveFillingPropertiesViewWindows(RunningPropertiesViewWindows* owner,
                                                                                 GridViewWindows* view)
    : PropertiesViewWindows("InteractiveFillingPropertiesView", owner, view, SetupTemplate(), false, false),
      font_(owner->Font().Record().value_or(FontRecord{})),
      owner_(owner) {}

void InteractiveFillingPropertiesViewWindows::SetupWindow() {
    PropertiesViewWindows::SetupWindow();
    ui::Control columns = Item(kColumns);
    // Items go in by kind, so reordering the titles would make kind - 1 select the wrong column.
    for (int title : kOptionalTitles) columns.AddItem(LoadResourceString(title));
    const InteractiveFillingOptions& options = Options();
    // Slot 0 is skipped because it is not optional: neither this dialog nor ApplyColumns changes
    // it.
    for (int slot = 1; slot < options.shownColumns; ++slot) {
        const int kind = options.columns.at(static_cast<std::size_t>(slot)).kind;
        if (kind >= 1 && kind <= kOptionalColumns) columns.SetItemSelected(kind - 1, true);
    }
    fontButton_.SetFont(font_, kWindowColour, 1, 1);
    Item(kShowDeadEnds).SetCheck(options.ShowDeadEnd != 0 ? ui::Checked : ui::Unchecked);
    Item(kShowDuplicates).SetCheck(options.ShowDuplicate != 0 ? ui::Checked : ui::Unchecked);
    Item(kShowKilled).SetCheck(options.ShowKilled != 0 ? ui::Checked : ui::Unchecked);
}

// Updates only the copy and the button; the owner's font stays as it is until OK.
void InteractiveFillingPropertiesViewWindows::OnFontChosen(FontRecord& font, int) {
    font_ = font;
    fontButton_.SetFont(font_, kWindowColour, 1, 1);
}

void InteractiveFillingPropertiesViewWindows::CloseWindow(int id) {
    if (id == ui::IdOk) {
        // The controls are read before the base class handles the close. Any other id skips this
        // block and drops the edits.
        ApplyColumns();
        owner_->Font().SetFontRecord(font_);
        InteractiveFillingOptions& options = Options();
        options.ShowDeadEnd = Item(kShowDeadEnds).Check() == ui::Checked ? 1 : 0;
        options.ShowDuplicate = Item(kShowDuplicates).Check() == ui::Checked ? 1 : 0;
        options.ShowKilled = Item(kShowKilled).Check() == ui::Checked ? 1 : 0;
    }
    PropertiesViewWindows::CloseWindow(id);
}

// Only the kinds move between slots; every slot keeps its own direction.
void InteractiveFillingPropertiesViewWindows::ApplyColumns() {
    // The first shownColumns slots are the shown ones, the rest hold the hidden kinds. Both loops
    // rotate kinds across that boundary, so none is lost or doubled. With kinds 0,1,2,3 shown and
    // 4,5,6 hidden, deselecting 2 and selecting 5 gives 0,1,3,5 shown and 2,4,6 hidden.
    InteractiveFillingOptions& options = Options();
    auto& slots = options.columns;
    const ui::Control list = Item(kColumns);
    const auto kindAt = [&](int slot) { return slots.at(static_cast<std::size_t>(slot)).kind; };
    const auto setKind = [&](int slot, int kind) { slots.at(static_cast<std::size_t>(slot)).kind = kind; };
    const auto selected = [&](int kind) {
        return kind >= 1 && kind <= kOptionalColumns && list.IsItemSelected(kind - 1);
    };
    // Runs downwards because a removal shifts later slots left, and those have been checked
    // already.
    for (int slot = options.shownColumns - 1; slot >= 1; --slot) {
        const int kind = kindAt(slot);
        if (selected(kind)) continue;
        for (int k = slot; k < options.shownColumns - 1; ++k) setKind(k, kindAt(k + 1));
        --options.shownColumns;
        // The count has just dropped, so this index is the first hidden slot.
        setKind(options.shownColumns, kind);
    }
    // Newly selected kinds join behind the columns already shown, which keep their order.
    for (int j = options.shownColumns; j < RunningPropertiesViewWindows::kColumnSlots; ++j) {
        const int kind = kindAt(j);
        if (!selected(kind)) continue;
        // Moves the unselected hidden kinds right by one to free the slot at the boundary.
        for (int k = j; k > options.shownColumns; --k) setKind(k, kindAt(k - 1));
        setKind(options.shownColumns, kind);
        ++options.shownColumns;
    }
}
