/*
 * Reshapes the grid by filling a fresh set of rows beside the old one and swapping it in. The
 * lights' new extents are worked out while the old coordinates still hold, and the lights are laid
 * over their new cells only after the swap. A resize is described by two lists of edits whose
 * positions refer to the old grid, and the size check and the resize derive them in the same way.
 * Notification and refresh come last, when cells, size and lights agree again.
 */
#include "document/Grid.h"

#include <algorithm>

// Changes to the grid's shape: turning or reflecting it about the diagonal, and inserting or
// deleting rows and columns, mirrored as the symmetry setting asks. Every cell moves with its
// edges and every light keeps its cells, so these live apart from the edits of single lights.

namespace {
bool MirrorsColumns(int type) { return type == 1 || type == 2 || type == 3 || type == 5 || type == 6; }
bool MirrorsRows(int type) { return type == 1 || type == 2 || type == 5 || type == 6 || type == 8; }
bool SwapsAxes(int type) { return type == 2 || type == 4 || type == 6 || type == 7; }
bool SwapsMirrored(int type) { return type == 2 || type == 4 || type == 6 || type == 9; }

int CountSum(const std::vector<Grid::ResizeEdit>& edits) {
    int sum = 0;
    for (const Grid::ResizeEdit& edit : edits) sum += edit.count;
    return sum;
}

// Maps an old column or row number to its new one, or to -1 when it is deleted. The edits must be
// sorted by position, because the walk from last to first compares positions of the old grid. With
// {2, +1} and {5, -2}, 7 becomes 5 and then 6, 4 becomes 5, and 5 gives -1.
int MapOne(const std::vector<Grid::ResizeEdit>& edits, int value) {
    for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit) {
        if (value < edit->position) continue;
        if (edit->count < 0 && value < edit->position - edit->count) return -1;
        value += edit->count;
    }
    return value;
}
}  // namespace

void Grid::Transpose(Transposition transposition, SelectionState& selection) {
    const bool turn = transposition == Transposition::Rotate;
    const int oldWidth = width_;
    const int newWidth = height_;
    const int newHeight = width_;
    Rows rows = MakeRows(newWidth, newHeight);
    // Sides of the old cell that each new side comes from: north, east, south, west.
    const int reflectFrom[4] = {West, South, East, North};
    const int turnFrom[4] = {East, South, West, North};
    const int* from = turn ? turnFrom : reflectFrom;
    for (int r = 0; r < newHeight; ++r) {
        for (int c = 0; c < newWidth; ++c) {
            // A turn goes counter-clockwise: the old rightmost column becomes the top row. In a
            // grid 15 wide, new row 0 is read from old column 14.
            const Cell& old = *CellAt(turn ? oldWidth - 1 - r : r, c);
            Cell& cell = rows[r][c];
            cell = old;
            cell.Place(this, r, c);
            for (int side = 0; side < 4; ++side) {
                // Neighbours share an edge, so only one of them keeps it: each cell stores its
                // east and south sides, and only the first row and column store north and west.
                // The rest are set to 0 to clear what the copy brought along.
                const bool stored =
                    side == East || side == South || (side == North && r == 0) || (side == West && c == 0);
                cell.SetOwnEdge(side, stored ? EdgeValue(old, from[side]) : 0);
            }
        }
    }
    std::vector<Extent> extents;
    for (const auto& light : lights_) {
        // The extent follows the same mapping as the cells. Under a turn an across light with step
        // (1, 0) gets step (0, -1) and runs upwards, hence the normalising below.
        Extent e = light->Extent();
        if (turn)
            e = {e.y1, newHeight - 1 - e.x1, e.y2, newHeight - 1 - e.x2, e.dy, -e.dx};
        else
            e = {e.y1, e.x1, e.y2, e.x2, e.dy, e.dx};
        if (ReversedLightsSuppressed()) e.Normalise();
        extents.push_back(e);
    }
    rows_.swap(rows);
    width_ = newWidth;
    height_ = newHeight;
    for (std::size_t i = 0; i < lights_.size(); ++i)
        lights_[i]->SetCells(CellsAlong(extents[i]), extents[i].dx, extents[i].dy);
    std::swap(selection.columns, selection.rows);
    if (turn)
        for (int& row : selection.rows) row = newHeight - 1 - row;
    for (int& kind : selection.kinds)
        if (kind == 0 || kind == 1) kind = 1 - kind;
    NotifyGeometryChanged();
    Refresh();
}

// Builds the edit lists for a columns at b and c rows at d; a positive count inserts, a negative
// one deletes. Edits are carried over to the other axis only in a square grid.
void Grid::ResizeEdges(int a, int b, int c, int d, std::vector<ResizeEdit>& columnEdits,
                       std::vector<ResizeEdit>& rowEdits) const {
    const int type = SettingValue(GridSetting::SymmetryType);
    const int w = width_;
    const int h = height_;
    columnEdits.clear();
    rowEdits.clear();
    if (a != 0) columnEdits.push_back({b, a});
    if (c != 0) rowEdits.push_back({d, c});
    // An insertion point p mirrors to size - p, but a deletion covers the lines from its position
    // on, so its mirror starts at the far end of that range. In 15 columns, deleting 2 at 3
    // removes 3 and 4; the mirror starts at 15 - 2 - 3 = 10 and removes 10 and 11.
    const auto mirrored = [](int position, int count, int size) {
        return ResizeEdit{count > 0 ? size - position : size + count - position, count};
    };
    const auto addMirror = [&](std::vector<ResizeEdit>& edits, int position, int count, int size) {
        if (count > 0 && 2 * position != size) edits.push_back(mirrored(position, count, size));
        if (count < 0 && mirrored(position, count, size).position != position)
            edits.push_back(mirrored(position, count, size));
    };
    if (MirrorsColumns(type)) addMirror(columnEdits, b, a, w);
    if (MirrorsRows(type)) addMirror(rowEdits, d, c, h);
    if (w == h && SwapsAxes(type)) {
        if (a != 0) rowEdits.push_back({b, a});
        if (c != 0) columnEdits.push_back({d, c});
    }
    if (w == h && SwapsMirrored(type)) {
        if (a != 0) rowEdits.push_back(mirrored(b, a, w));
        if (c != 0) columnEdits.push_back({c <= 0 ? h + c - d : h - d, c});
    }
    SortAndMergeEdits(columnEdits);
    SortAndMergeEdits(rowEdits);
}

// Brings the edits into the ascending order that MapOne relies on. Insertions at one position take
// the larger count instead of the sum, so an insertion reached through two symmetries happens
// once.
void Grid::SortAndMergeEdits(std::vector<ResizeEdit>& edits) {
    std::stable_sort(edits.begin(), edits.end(),
                     [](const ResizeEdit& x, const ResizeEdit& y) { return x.position < y.position; });
    std::vector<ResizeEdit> merged;
    for (const ResizeEdit& edit : edits) {
        if (edit.count == 0) continue;
        if (!merged.empty()) {
            ResizeEdit& last = merged.back();
            if (last.count > 0 && edit.count > 0 && last.position == edit.position) {
                last.count = std::max(last.count, edit.count);
                continue;
            }
            // Overlapping deletions become one, so no column is deleted twice.
            if (last.count < 0 && edit.count < 0 && last.position - last.count >= edit.position) {
                // Deletions {3, -2} and {4, -3} end at 5 and 7, so they become {3, -4}.
                const int end = std::max(last.position - last.count, edit.position - edit.count);
                last.count = last.position - end;
                continue;
            }
        }
        merged.push_back(edit);
    }
    edits = std::move(merged);
}

void Grid::MapResizedPosition(const std::vector<ResizeEdit>& columnEdits, const std::vector<ResizeEdit>& rowEdits,
                              int x, int y, int* newX, int* newY) {
    *newX = MapOne(columnEdits, x);
    *newY = MapOne(rowEdits, y);
    // One deleted coordinate removes the cell, so callers need to test only one of the two
    // results.
    if (*newX < 0 || *newY < 0) *newX = *newY = -1;
}

// Joins lights where the resize made new neighbours. It needs the lights already relaid, since a
// cell in an inserted line is joined only if some light now runs through it.
void Grid::RejoinAfterResize(const std::vector<ResizeEdit>& columnEdits, const std::vector<ResizeEdit>& rowEdits) {
    const auto joinLine = [&](bool column, int index, int dx, int dy) {
        const int length = column ? height_ : width_;
        for (int i = 0; i < length; ++i) {
            const int x = column ? index : i;
            const int y = column ? i : index;
            const Cell* cell = CellAt(x, y);
            if (cell && cell->LightCount() > 0) JoinLights({x, y, x, y, dx, dy});
        }
    };
    const auto rejoin = [&](const std::vector<ResizeEdit>& edits, bool columns) {
        const int size = columns ? width_ : height_;
        for (const ResizeEdit& edit : edits) {
            if (edit.count > 0) {
                // The line that stood at the position has moved behind the inserted ones: with 2
                // columns inserted at 5 it is now 7, so 5 and 6 are new and are joined along their
                // length.
                const int end = MapOne(edits, edit.position);
                for (int line = end - edit.count; line < end; ++line)
                    if (line >= 0 && line < size) joinLine(columns, line, columns ? 0 : 1, columns ? 1 : 0);
            } else {
                // This is the first line after the deleted ones, joined across the seam. After a
                // deletion up to the grid's edge it lies outside and is skipped.
                const int line = MapOne(edits, edit.position - edit.count);
                if (line >= 0 && line < size) joinLine(columns, line, columns ? 1 : 0, columns ? 0 : 1);
            }
        }
    };
    rejoin(rowEdits, false);
    rejoin(columnEdits, true);
}

namespace {

// Deletions end at the grid's edge.
void LimitDeletions(int& a, int b, int& c, int d, int width, int height) {
    if (a < 0 && b - a > width) a = b - width;
    if (c < 0 && d - c > height) c = d - height;
}

}  // namespace

// Works out the size a resize would give, symmetric copies included, without changing the grid. A
// position equal to the width or height is valid and adds at the end.
bool Grid::ResizedSize(int a, int b, int c, int d, int* width, int* height) const {
    if (d < 0 || d > height_ || b < 0 || b > width_) return false;
    LimitDeletions(a, b, c, d, width_, height_);
    std::vector<ResizeEdit> columnEdits;
    std::vector<ResizeEdit> rowEdits;
    ResizeEdges(a, b, c, d, columnEdits, rowEdits);
    *width = width_ + CountSum(columnEdits);
    *height = height_ + CountSum(rowEdits);
    return *width >= 1 && *width <= MaxSize && *height >= 1 && *height <= MaxSize;
}

bool Grid::Resize(int a, int b, int c, int d) {
    int newWidth = 0;
    int newHeight = 0;
    if (!ResizedSize(a, b, c, d, &newWidth, &newHeight)) return false;
    LimitDeletions(a, b, c, d, width_, height_);
    std::vector<ResizeEdit> columnEdits;
    std::vector<ResizeEdit> rowEdits;
    ResizeEdges(a, b, c, d, columnEdits, rowEdits);
    Rows rows = MakeRows(newWidth, newHeight);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            int nx = 0;
            int ny = 0;
            MapResizedPosition(columnEdits, rowEdits, x, y, &nx, &ny);
            if (nx < 0) continue;
            rows[ny][nx] = rows_[y][x];
            rows[ny][nx].Place(this, ny, nx);
        }
    }
    std::vector<std::pair<Light*, Extent>> relaid;
    for (Light* light : Lights()) {
        const std::vector<Cell*>& cells = light->Cells();
        const auto mapped = [&](const Cell* cell) {
            int nx = 0;
            int ny = 0;
            MapResizedPosition(columnEdits, rowEdits, cell->Column(), cell->Row(), &nx, &ny);
            return std::pair{nx, ny};
        };
        std::size_t first = 0;
        while (first + 1 < cells.size() && mapped(cells[first]).first < 0) ++first;
        std::size_t last = cells.size() - 1;
        while (last > first && mapped(cells[last]).first < 0) --last;
        const auto [x1, y1] = mapped(cells[first]);
        const auto [x2, y2] = mapped(cells[last]);
        // A light with no surviving cell goes, and so does a longer one cut down to a single cell;
        // a light that had one cell all along is kept.
        if (x1 < 0 || x2 < 0 || (first == last && cells.size() > 1)) {
            DestroyLight(light);
            continue;
        }
        relaid.push_back({light, {x1, y1, x2, y2, light->Dx(), light->Dy()}});
    }
    rows_.swap(rows);
    width_ = newWidth;
    height_ = newHeight;
    // CellsAlong reads the new rows and size, so this must follow the swap. It walks from end to
    // end, which takes inserted cells in between into the light.
    for (auto& [light, extent] : relaid) light->SetCells(CellsAlong(extent), extent.dx, extent.dy);
    if (BarsSuppressed()) RejoinAfterResize(columnEdits, rowEdits);
    NotifyGeometryChanged();
    Refresh();
    return true;
}
