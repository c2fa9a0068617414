#pragma once
// A reference table of the Clue Workshop in a window of its own: the table file as a sortable
// list, optionally filtered to the rows of one key. Each table keeps its placement and column
// widths under its title.

#include <string>

#include "propview/PropertiesViewWindows.h"
#include "wordplay/ReferenceTable.h"

class TableViewWindows : public PropertiesViewWindows {
public:
    enum : int { kDialogId = 12290, kList = 12300 };
    static constexpr int kDefaultColumnUnits = 110;
    // The title string of table n is this plus n; it is also the help context of the table's window.
    static constexpr int kFirstTitleId = 12310;

    // table: an IndicatorTable number.
    TableViewWindows(ui::Window* parent, PropertyViewHost* view, int table, std::string filter);

    // Re-reads the file with the filter (empty: every row); the columns stay as first read.
    void Load(const std::string& filter);
    const ReferenceTable& Table() const { return table_; }

    bool OnNotify(int controlId, ui::Notification what, ui::NotifyData& data) override;

protected:
    void SetupWindow() override;
    void Destroy(int id) override;
    void LayoutControls() override;
    void ShowHelp() override;

private:
    int tableNumber_;
    std::string filter_;
    ReferenceTable table_;
};
