#include "wordplay/WordplayPrintoutFeeder.h"

// The Clue Workshop's rows turned into printable lines with tab stops under the widest cell of each
// column; cells are made single-line first, so that a stray tab or line break cannot shift the
// columns.

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

// Tabs and line breaks inside a cell would move the columns after it or break the printed line.
std::string OneLineCell(std::string cell) {
    std::replace_if(
        cell.begin(), cell.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return cell;
}

// Characters, not bytes: a UTF-8 continuation byte adds nothing.
int CharacterCount(const std::string& text) {
    return static_cast<int>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

WordplayPrintoutFeeder::WordplayPrintoutFeeder(std::vector<std::vector<std::string>> rows, std::vector<int> selected)
    : selected_(std::move(selected)) {
    const int count = static_cast<int>(rows.size());
    std::erase_if(selected_, [count](int row) { return row < 0 || row >= count; });
    std::sort(selected_.begin(), selected_.end());
    selected_.erase(std::unique(selected_.begin(), selected_.end()), selected_.end());

    std::vector<int> widths;
    lines_.reserve(rows.size());
    for (std::vector<std::string>& cells : rows) {
        std::string line;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const std::string cell = OneLineCell(std::move(cells[c]));
            if (c >= widths.size()) widths.push_back(0);
            widths[c] = std::max(widths[c], CharacterCount(cell));
            if (c > 0) line += '\t';
            line += cell;
        }
        lines_.push_back(std::move(line));
    }
    // The last column needs no stop after it.
    int stop = 0;
    for (std::size_t c = 0; c + 1 < widths.size(); ++c) {
        stop += widths[c] + kColumnGap;
        stops_.push_back(stop);
    }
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
