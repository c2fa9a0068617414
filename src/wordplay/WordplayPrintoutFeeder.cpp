#include "wordplay/WordplayPrintoutFeeder.h"

// The Clue Workshop's rows as printable lines. A clue's plain text may run over several lines or
// hold a tab; each row is made a single line first, so that it prints as one line of the printout.

#include <algorithm>
#include <utility>

namespace {

std::string OneLine(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return text;
}

}  // namespace

WordplayPrintoutFeeder::WordplayPrintoutFeeder(std::vector<std::string> rows, std::vector<int> selected)
    : selected_(std::move(selected)) {
    const int count = static_cast<int>(rows.size());
    std::erase_if(selected_, [count](int row) { return row < 0 || row >= count; });
    std::sort(selected_.begin(), selected_.end());
    selected_.erase(std::unique(selected_.begin(), selected_.end()), selected_.end());
    lines_.reserve(rows.size());
    for (std::string& row : rows) lines_.push_back(OneLine(std::move(row)));
}

void WordplayPrintoutFeeder::SetSelectedOnly(bool selectedOnly) {
    selectedOnly_ = selectedOnly;
    next_ = 0;
}

void WordplayPrintoutFeeder::Seek(int n) { next_ = n; }

std::string WordplayPrintoutFeeder::NextLine() {
    const int n = next_++;
    if (selectedOnly_) {
        if (n < 0 || n >= SelectedCount()) return {};
        return lines_[std::size_t(selected_[std::size_t(n)])];
    }
    return n >= 0 && n < Count() ? lines_[std::size_t(n)] : std::string();
}
