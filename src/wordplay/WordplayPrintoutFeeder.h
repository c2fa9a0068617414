#pragma once
#include <string>
#include <vector>

#include "wordsearch/PrintoutFeeder.h"

// A feed of the Clue Workshop's rows for the printout: each row's cells in column order, joined by
// tabs, with tab stops that line the columns up under the widest cell of each. The rows are taken
// when printing starts; the print dialog and the preview are modal, so the list cannot change
// under them.
class WordplayPrintoutFeeder : public PrintoutFeeder {
public:
    // Characters left between a column's widest cell and the next column.
    static constexpr int kColumnGap = 2;

    // rows: each row's cells, the same number for all; selected: the selected rows in any order.
    WordplayPrintoutFeeder(std::vector<std::vector<std::string>> rows, std::vector<int> selected);

    int Count() const override { return static_cast<int>(lines_.size()); }
    int SelectedCount() const override { return static_cast<int>(selected_.size()); }
    void SetSelectedOnly(bool selectedOnly) override;
    void Seek(int n) override;
    std::string NextLine() override;
    std::vector<int> TabStops() const override { return stops_; }

private:
    std::vector<std::string> lines_;
    std::vector<int> selected_;
    std::vector<int> stops_;
    bool selectedOnly_ = false;
    int next_ = 0;
};
