#pragma once
#include <string>
#include <vector>

#include "wordsearch/PrintoutFeeder.h"

// A feed of the Clue Workshop's rows for the printout: each row's text as copying gives it, the
// wordplay with its brackets or the clue as plain text. The rows are taken when printing starts;
// the print dialog and the preview are modal, so the list cannot change under them.
class WordplayPrintoutFeeder : public PrintoutFeeder {
public:
    // rows: each row's text in list order; selected: the selected rows in any order.
    WordplayPrintoutFeeder(std::vector<std::string> rows, std::vector<int> selected);

    int Count() const override { return static_cast<int>(lines_.size()); }
    int SelectedCount() const override { return static_cast<int>(selected_.size()); }
    void SetSelectedOnly(bool selectedOnly) override;
    void Seek(int n) override;
    std::string NextLine() override;

private:
    std::vector<std::string> lines_;
    std::vector<int> selected_;
    bool selectedOnly_ = false;
    int next_ = 0;
};
