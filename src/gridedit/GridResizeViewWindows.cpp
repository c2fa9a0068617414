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

ui::DialogTemplate ResizeTemplate() {
    const unsigned radio = ui::StyleAutoCheck;
    return ui::DialogTemplate{
        R::kDialogId,
        "Grid Resize",
        Rect{0, 0, 278, 153},
        {},
        false,
        {
            {ControlKind::GroupBox, 3020, "Co&lumn action", Rect{6, 4, 272, 65}},
            {ControlKind::RadioButton, R::kAddLeft, "Add cells to left of selection", Rect{12, 16, 180, 26},
             radio | ui::StyleGroup},
            {ControlKind::RadioButton, R::kAddRight, "Add cells to right of selection", Rect{12, 28, 180, 38}, radio},
            {ControlKind::RadioButton, R::kDeleteColumns, "Delete cells at and to right of selection",
             Rect{12, 40, 180, 50}, radio},
            {ControlKind::Static, 3280, "&Number of columns:", Rect{12, 52, 90, 62}},
            {ControlKind::Edit, R::kColumnCount, "0", Rect{92, 50, 120, 62}, ui::StyleNumber},
            {ControlKind::UpDown, R::kColumnSpin, "", Rect{120, 50, 130, 62}, ui::StyleSetBuddyInt, R::kColumnCount},
            {ControlKind::GroupBox, 3080, "&Row action", Rect{6, 69, 272, 130}},
            {ControlKind::RadioButton, R::kAddAbove, "Add cells above selection", Rect{12, 81, 180, 91},
             radio | ui::StyleGroup},
            {ControlKind::RadioButton, R::kAddBelow, "Add cells below selection", Rect{12, 93, 180, 103}, radio},
            {ControlKind::RadioButton, R::kDeleteRows, "Delete cells at and below selection", Rect{12, 105, 180, 115},
             radio},
            {ControlKind::Static, 3120, "N&umber of rows:", Rect{12, 117, 90, 127}},
            {ControlKind::Edit, R::kRowCount, "0", Rect{92, 115, 120, 127}, ui::StyleNumber},
            {ControlKind::UpDown, R::kRowSpin, "", Rect{120, 115, 130, 127}, ui::StyleSetBuddyInt, R::kRowCount},
            {ControlKind::PushButton, ui::IdOk, "&OK", Rect{56, 134, 106, 148}, ui::StyleDefault},
            {ControlKind::PushButton, ui::IdCancel, "&Cancel", Rect{112, 134, 162, 148}},
            {ControlKind::PushButton, kHelpButtonId, "&Help", Rect{168, 134, 218, 148}},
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
    for (int spin : {kColumnSpin, kRowSpin}) Item(spin).SetRange(0, kMostCells);
    Item(kAddLeft).SetCheck(ui::Checked);
    Item(kAddAbove).SetCheck(ui::Checked);
}

void GridResizeViewWindows::CloseWindow(int id) {
    if (id == ui::IdOk) {
        result_.columns = columnCount_.GetInt();
        result_.rows = rowCount_.GetInt();
        if (Item(kDeleteColumns).Check() == ui::Checked) result_.columns = -result_.columns;
        if (Item(kDeleteRows).Check() == ui::Checked) result_.rows = -result_.rows;
        result_.columnsAfter = Item(kAddRight).Check() == ui::Checked ? 1 : 0;
        result_.rowsAfter = Item(kAddBelow).Check() == ui::Checked ? 1 : 0;
    }
    PropertiesViewWindows::CloseWindow(id);
}
