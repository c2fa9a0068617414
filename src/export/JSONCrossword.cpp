/*
 * Holds the squares, clues and texts read from an ipuz file, and answers questions about them.
 * Complete has to run after reading and before the size is relied on, since it replaces style
 * names with the styles themselves, which Joined then checks for bars.
 */
#include "export/JSONCrossword.h"

// The ipuz document as the reader found it, kept apart from the grid so that a file is read whole
// and checked before any of it becomes a crossword.

#include <algorithm>

JSONCrossword::JSONCrossword() {
    // Defaults for a file that names neither mark. BlockValue and EmptyValue use at(), which would
    // throw without these entries.
    values[ipuz::Block] = "#";
    values[ipuz::Empty] = "0";
}

const std::string* JSONCrossword::Value(int key) const {
    const auto found = values.find(key);
    return found == values.end() ? nullptr : &found->second;
}

const JSONCrossword::JSONCell* JSONCrossword::CellAt(int grid, int column, int row) const {
    if (grid < 0 || grid >= static_cast<int>(grids.size()) || row < 0 || column < 0) return nullptr;
    const std::vector<Row>& rows = grids[static_cast<std::size_t>(grid)];
    if (row >= static_cast<int>(rows.size())) return nullptr;
    const Row& cells = rows[static_cast<std::size_t>(row)];
    if (column >= static_cast<int>(cells.size())) return nullptr;
    return &cells[static_cast<std::size_t>(column)];
}

// A bar on either side of the shared edge parts the squares: going across, bit 2 (Right) in the
// first or bit 8 (Left) in the second.
bool JSONCrossword::Joined(bool across, const JSONCell* first, const JSONCell* second) const {
    if (first == nullptr || second == nullptr || !first->present || !second->present) return false;
    if (first->value == BlockValue() || second->value == BlockValue()) return false;
    const int after = across ? Right : Bottom;
    const int before = across ? Left : Top;
    if (first->style.kind != NoStyle && (first->style.sides[Barred] & after) != 0) return false;
    return second->style.kind == NoStyle || (second->style.sides[Barred] & before) == 0;
}

void JSONCrossword::Complete(const std::vector<JSONStyle>& namedStyles) {
    for (std::vector<Row>& rows : grids) {
        std::size_t longest = 0;
        for (Row& row : rows) {
            for (JSONCell& cell : row) {
                if (cell.style.kind == NamedStyle) {
                    const auto named =
                        std::find_if(namedStyles.begin(), namedStyles.end(),
                                     [&](const JSONStyle& style) { return style.name == cell.style.name; });
                    // An unknown name leaves the square with no style.
                    cell.style = named != namedStyles.end() ? *named : JSONStyle{};
                }
                if (cell.present && !cell.hasValue) cell.value = EmptyValue();
            }
            longest = std::max(longest, row.size());
        }
        // A size already set wins; otherwise the first grid with squares decides, the puzzle
        // before the solution.
        if (width == 0 && longest > 0) width = static_cast<int>(std::min<std::size_t>(longest, INT32_MAX));
        if (height == 0 && !rows.empty()) height = static_cast<int>(std::min<std::size_t>(rows.size(), INT32_MAX));
    }
    width = std::max(width, 1);
    height = std::max(height, 1);
}
