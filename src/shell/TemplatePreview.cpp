#include "shell/TemplatePreview.h"

// The wizard's picture of a grid read from a grid template or made from a custom size and pattern,
// with the statistics of its lights, read with the same header check as a document so that a broken
// template shows nothing rather than garbage.

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "document/Grid.h"
#include "document/NativeFormat.h"

namespace {

constexpr unsigned char kNewCell = TemplatePreview::LeftBoundary | TemplatePreview::TopBoundary;

// The numbers at the start of a section's value; fewer than wanted is no match.
bool ReadNumbers(std::string_view value, int* numbers, int count) {
    std::istringstream in{std::string(value)};
    for (int i = 0; i < count; ++i)
        if (!(in >> numbers[i])) return false;
    return true;
}

int Sign(int n) { return (n > 0) - (n < 0); }

}  // namespace

void TemplatePreview::Clear() {
    Reset(0, 0, 0);
    statistics_.clear();
}

void TemplatePreview::Reset(int columns, int rows, unsigned char flags) {
    columns_ = columns;
    rows_ = rows;
    cells_.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), flags);
}

bool TemplatePreview::Inside(int column, int row) const {
    return column >= 0 && row >= 0 && column < columns_ && row < rows_;
}

unsigned char& TemplatePreview::At(int column, int row) {
    return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                  static_cast<std::size_t>(column)];
}

unsigned char TemplatePreview::Cell(int column, int row) const {
    return Inside(column, row) ? cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                                        static_cast<std::size_t>(column)]
                               : 0;
}

bool TemplatePreview::Read(std::istream& in) {
    Clear();
    description_.clear();
    unchModel_.reset();
    checkingType_.reset();
    int width = 0;
    int height = 0;
    if (ReadNativeHeader(in, &width, &height) != 0) {
        description_ = kInvalidText;
        return false;
    }
    Reset(width, height, kNewCell);
    lengths_.assign(kMaxLength + 1, 0);
    std::optional<std::pair<int, int>> current;
    std::string line;
    while (ReadNativeLine(in, line)) {
        std::string_view value;
        int index = 0;
        switch (MatchKeyword(line, &value, &index)) {
            case KwDescription:
                description_ = value;
                break;
            case KwUnchModel:
                unchModel_ = std::string(value);
                break;
            case static_cast<int>(GridSetting::CheckingType):
                checkingType_ = value.starts_with('0') ? 0 : 1;
                break;
            case KwBlockHole:
                if (!current) {
                    if (!value.starts_with('0'))
                        for (unsigned char& cell : cells_) cell |= Hole;
                } else if (Inside(current->first, current->second)) {
                    unsigned char& cell = At(current->first, current->second);
                    cell = value.starts_with('0') ? cell & ~Hole : cell | Hole;
                }
                break;
            case KwCell: {
                int at[2] = {};
                if (ReadNumbers(value, at, 2)) current = std::pair{at[0], at[1]};
                break;
            }
            case KwLight: {
                int ends[4] = {};
                if (ReadNumbers(value, ends, 4)) MarkLight(ends[0], ends[1], ends[2], ends[3]);
                break;
            }
            default:
                break;
        }
    }
    if (in.bad()) {
        Clear();
        return false;
    }
    MakeStatistics();
    return true;
}

// A light runs along a row or a column inside the grid; any other is none the preview can show.
// Numbers of any size may stand in a damaged template: the run is measured before it is walked.
void TemplatePreview::MarkLight(int x1, int y1, int x2, int y2) {
    const long long spanX = static_cast<long long>(x2) - x1;
    const long long spanY = static_cast<long long>(y2) - y1;
    if ((spanX != 0) == (spanY != 0) || std::llabs(spanX + spanY) > kMaxSide || !Inside(x1, y1)) return;
    const int dx = Sign(static_cast<int>(spanX));
    const int dy = Sign(static_cast<int>(spanY));
    const int length = static_cast<int>(std::llabs(spanX + spanY));
    if (!Inside(x1 + (length - 1) * dx, y1 + (length - 1) * dy)) return;
    for (int step = 0; step < length; ++step) {
        unsigned char& cell = At(x1 + step * dx, y1 + step * dy);
        cell |= LightCell;
        // Every cell but the light's first in reading order joins the one before it.
        const bool forwards = dx + dy > 0;
        if (step != (forwards ? 0 : length - 1)) cell &= dx != 0 ? ~LeftBoundary : ~TopBoundary;
    }
    ++lengths_[static_cast<std::size_t>(length)];
}

void TemplatePreview::MakeStatistics() {
    int total = 0;
    for (const int count : lengths_) total += count;
    statistics_ = std::to_string(total) + " answers:";
    for (int length = 1; length <= kMaxLength; ++length) {
        const int count = lengths_[static_cast<std::size_t>(length)];
        if (count == 0) continue;
        char row[40];
        std::snprintf(row, sizeof row, "\n%2d of length %d", count, length);
        statistics_ += row;
    }
}

void TemplatePreview::MakeCustom(int columns, int rows, int pattern) {
    Clear();
    if (columns < 1 || rows < 1 || columns > kMaxSide || rows > kMaxSide) return;
    Reset(columns, rows, 0);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            if (Grid::PatternRowChosen(pattern, row + 1) || Grid::PatternColumnChosen(pattern, column + 1))
                At(column, row) = LightCell;
}
