/*
 * Shows one table file in a list that is told only its number of rows and asks for each text
 * through OnNotify, which answers from table_. SetupWindow makes the first Load once the base
 * class has set up the window, and later calls of Load replace the rows in place. A click on a
 * column header goes to table_, after which the rows are refreshed. Destroy saves the column
 * widths that the next window of the same table starts with.
 */
#include "gridedit/TableViewWindows.h"

// A Clue Workshop reference table in a window of its own, as a sortable list filtered to one key
// when asked, with its placement and column widths kept under the table's title.

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/TemplateRegistration.h"

namespace {

constexpr const char* kColumnWidthKey = "ColumnWidth";

ui::DialogTemplate TableTemplate() {
    using ui::ControlKind;
    using ui::Rect;
    return ui::DialogTemplate{TableViewWindows::kDialogId,
                              "",
                              Rect{0, 0, 360, 260},
                              {},
                              true,
                              {
                                  {ControlKind::ListView, TableViewWindows::kList, "", Rect{0, 0, 360, 260}},
                              }};
}

const ui::TemplateRegistration kTableTemplateRegistration(TableTemplate);

}  // namespace

TableViewWindows::TableViewWindows(ui::Window* parent, PropertyViewHost* view, int table, std::string filter)
    : PropertiesViewWindows("", parent, view, TableTemplate(), true, false),
      tableNumber_(table),
      filter_(std::move(filter)) {
    SetSettingsName(IndicatorTableTitle(table));
}

void TableViewWindows::SetupWindow() {
    PropertiesViewWindows::SetupWindow();
    Load(filter_);
}

void TableViewWindows::Load(const std::string& filter) {
    filter_ = filter;
    // Taken before the read fills the columns: a later Load must not add them to the list a second
    // time.
    const bool firstLoad = table_.columns.empty();
    table_.Load(ReferenceTablePath(tableNumber_), filter);
    if (!table_.caption.empty()) SetText(table_.caption);
    ui::Control list = Item(kList);
    if (firstLoad) {
        const int fallback = DialogUnitsToPixelsX(kDefaultColumnUnits);
        for (int j = 0; j < static_cast<int>(table_.columns.size()); ++j) {
            const int width = ReadSettingIntIndexed(kColumnWidthKey, j, fallback);
            // A stored width of zero or less would leave the column invisible, so the default
            // takes its place.
            list.AddColumn(table_.columns[std::size_t(j)], width > 0 ? width : fallback);
        }
    }
    list.SetRowCount(static_cast<int>(table_.rows.size()));
    list.RefreshRows();
}

bool TableViewWindows::OnNotify(int controlId, ui::Notification what, ui::NotifyData& data) {
    if (controlId == kList && what == ui::Notification::ItemTextNeeded) {
        const bool inside = data.index >= 0 && std::size_t(data.index) < table_.rows.size();
        // A row index out of range gets an empty row, and a column past the end of a short row
        // gets an empty text. The conditional yields a temporary, which the const reference keeps
        // alive to the end of the block.
        const auto& row = inside ? table_.rows[std::size_t(data.index)] : std::vector<std::string>{};
        data.text = data.column >= 0 && std::size_t(data.column) < row.size() ? row[std::size_t(data.column)] : "";
        return true;
    }
    if (controlId == kList && what == ui::Notification::ColumnClicked) {
        table_.OnColumnClick(data.column);
        Item(kList).RefreshRows();
        return true;
    }
    return PropertiesViewWindows::OnNotify(controlId, what, data);
}

void TableViewWindows::Destroy(int id) {
    // The widths are read before the base class does its part of the destruction, while the list
    // can still be asked.
    const ui::Control list = Item(kList);
    for (int j = 0; j < list.ColumnCount(); ++j) WriteSettingIntIndexed(kColumnWidthKey, j, list.ColumnWidth(j));
    PropertiesViewWindows::Destroy(id);
}

void TableViewWindows::ShowHelp() { ShowHelpTopic(kFirstTitleId + tableNumber_); }

void TableViewWindows::LayoutControls() { Anchor(kList, Stretch, Stretch); }
