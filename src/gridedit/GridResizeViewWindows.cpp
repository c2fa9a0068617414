/*
 * Lays out the dialog in one template and turns the user's entries into a single signed Result.
 * Setup gives the spin buttons their range and checks one button in each radio group. On OK the
 * counts and radio buttons are packed into the Result before the base class handles the close;
 * with another id the Result stays as it was.
 */
#include "gridedit/GridResizeViewWindows.h"

// The Grid Resize dialog, which only asks how many rows and columns to add or delete and where; the
// grid view's command does the resizing, so the dialog holds no grid logic.

#include "gridedit/GridViewWindows.h"
#include "platform/ui/TemplateRegistration.h"

namespace {

using ui::ControlKind;
using ui::Rect;
using R = GridResizeViewWindows;

constexpr int kCountLimit = 3;  // two digits
constexpr int kMostCells = 99;

// The group style on the first of each three radio buttons starts a new group, so choosing a row
// action does not clear the column action. Each spin button names its edit as the buddy that shows
// its number.
ui::DialogTemplate ResizeTemplate() {
    const unsigned radio = ui::StyleAutoCheck;
    return ui::DialogTemplate{
        R::kDialogId,
        "Grid Resize",
        Rect{0, 0, 278, 147},
        {},
        false,
        {
            {ControlKind::GroupBox, 3020, "Co&lumn action", Rect{6, 4, 272, 58}},
            {ControlKind::RadioButton, R::kAddLeft, "Add cells to left of selection", Rect{12, 17, 150, 27},
             radio | ui::StyleGroup},
            {ControlKind::RadioButton, R::kAddRight, "Add cells to right of selection", Rect{12, 30, 150, 40}, radio},
            {ControlKind::RadioButton, R::kDeleteColumns, "Delete cells at and to right of selection",
             Rect{12, 43, 150, 53}, radio},
            {ControlKind::Static, 3280, "&Number of columns:", Rect{170, 18, 226, 28}},
            {ControlKind::Edit, R::kColumnCount, "0", Rect{228, 16, 256, 28}, ui::StyleNumber},
            {ControlKind::UpDown, R::kColumnSpin, "", Rect{256, 16, 266, 28}, ui::StyleSetBuddyInt, R::kColumnCount},
            {ControlKind::GroupBox, 3080, "&Row action", Rect{6, 64, 272, 118}},
            {ControlKind::RadioButton, R::kAddAbove, "Add cells above selection", Rect{12, 77, 150, 87},
             radio | ui::StyleGroup},
            {ControlKind::RadioButton, R::kAddBelow, "Add cells below selection", Rect{12, 90, 150, 100}, radio},
            {ControlKind::RadioButton, R::kDeleteRows, "Delete cells at and below selection", Rect{12, 103, 150, 113},
             radio},
            {ControlKind::Static, 3120, "N&umber of rows:", Rect{170, 78, 226, 88}},
            {ControlKind::Edit, R::kRowCount, "0", Rect{228, 76, 256, 88}, ui::StyleNumber},
            {ControlKind::UpDown, R::kRowSpin, "", Rect{256, 76, 266, 88}, ui::StyleSetBuddyInt, R::kRowCount},
            {ControlKind::PushButton, ui::IdOk, "&OK", Rect{56, 126, 106, 140}, ui::StyleDefault},
            {ControlKind::PushButton, ui::IdCancel, "&Cancel", Rect{112, 126, 162, 140}},
            {ControlKind::PushButton, kHelpButtonId, "&Help", Rect{168, 126, 218, 140}},
        }};
}

const ui::TemplateRegistration kResizeTemplateRegistration(ResizeTemplate);

}  // namespace

GridResizeViewWindows::GridResizeViewWindows(GridViewWindows* view)
    : PropertiesViewWindows("Resize", view, view, ResizeTemplate(), false, false),
      columnCount_(this, kColumnCount, kCountLimit),
      rowCount_(this, kRowCount, kCountLimit) {}

void GridResizeViewWindows::SetupWindow() {
    PropertiesViewWindows::SetupWindow();
    // 99 is the largest number two digits can show, so the arrows stay within what the edits are
    // meant to hold.
    for (int spin : {kColumnSpin, kRowSpin}) Item(spin).SetRange(0, kMostCells);
    // The template checks no button. CloseWindow would read an unchecked group as adding to the
    // left or above, so these defaults show the same choice.
    Item(kAddLeft).SetCheck(ui::Checked);
    Item(kAddAbove).SetCheck(ui::Checked);
}

void GridResizeViewWindows::CloseWindow(int id) {
    if (id == ui::IdOk) {
        result_.columns = columnCount_.GetInt();
        result_.rows = rowCount_.GetInt();
        // The sign carries the choice: 3 with the delete button checked becomes -3, while 0 stays
        // 0.
        if (Item(kDeleteColumns).Check() == ui::Checked) result_.columns = -result_.columns;
        if (Item(kDeleteRows).Check() == ui::Checked) result_.rows = -result_.rows;
        // Deleting leaves this at 0, since only one button of the group can be checked.
        result_.columnsAfter = Item(kAddRight).Check() == ui::Checked ? 1 : 0;
        result_.rowsAfter = Item(kAddBelow).Check() == ui::Checked ? 1 : 0;
    }
    PropertiesViewWindows::CloseWindow(id);
}
