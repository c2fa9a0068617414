/*
 * Edge marks are read and written through one pair of accessors, and everything else here derives
 * from them plus each cell's light count and block-hole value. CellFrame picks one of three
 * builders by those two properties, and positions outside the grid go to the hole builder, which
 * gives the surrounding ring its frame. Frame arrays run west, north, east, south for sides and
 * top-left, top-right, bottom-right, bottom-left for corners, while the side constants index the
 * step tables as north, east, south, west. Mixing the two orders would put values on the wrong
 * sides.
 */
#include "document/Grid.h"

// How the grid's cells meet: an edge between two cells is stored once, on the cell above or to the
// left of it, and the frame of every cell (light, solid block or hole) is worked out from its
// neighbours. Drawing and export both ask here, so every picture of the grid shows the same bars.

namespace {
// Indexed by side, so the order must match the values of North, East, South and West; y grows
// downwards.
constexpr int kStepX[4] = {0, 1, 0, -1};
constexpr int kStepY[4] = {-1, 0, 1, 0};

bool IsSolidBlock(const Cell* cell) { return cell && cell->LightCount() == 0 && cell->GetBlockHole() == 0; }
bool IsHoleWithoutLight(const Cell* cell) { return cell && cell->LightCount() == 0 && cell->GetBlockHole() != 0; }
// A null cell fails all three tests, so callers can pass CellAt results for positions outside the
// grid.
bool LightOrSolid(const Cell* cell) { return cell && (cell->LightCount() > 0 || cell->GetBlockHole() == 0); }
}  // namespace

// The cell must belong to this grid, as the neighbour is dereferenced unchecked. For the cell at
// column 2, row 3, North reads South of column 2, row 2; in row 0 the cell's own North is used.
int Grid::EdgeValue(const Cell& cell, int side) const {
    if (side == North && cell.Row() > 0) return CellAt(cell.Column(), cell.Row() - 1)->OwnEdge(South);
    if (side == West && cell.Column() > 0) return CellAt(cell.Column() - 1, cell.Row())->OwnEdge(East);
    return cell.OwnEdge(side);
}

// Must redirect exactly as EdgeValue does, or a written mark would not be read back.
void Grid::SetEdgeValue(Cell& cell, int side, int value) {
    if (side == North && cell.Row() > 0)
        CellAt(cell.Column(), cell.Row() - 1)->SetOwnEdge(South, value);
    else if (side == West && cell.Column() > 0)
        CellAt(cell.Column() - 1, cell.Row())->SetOwnEdge(East, value);
    else
        cell.SetOwnEdge(side, value);
}

bool Grid::IsBarEdge(const Cell& cell, int side) const {
    const int mark = EdgeValue(cell, side);
    return mark == -1 || mark == -2;
}

// A light cell can have a bar against another light cell, a hole or the outside, but not against a
// solid block. A hole can have one only against a light cell.
bool Grid::EdgeCanHaveBar(const Cell& cell, int side) const {
    const bool hasLight = cell.LightCount() > 0;
    if (!hasLight && cell.GetBlockHole() == 0) return false;
    const Cell* other = CellAt(cell.Column() + kStepX[side], cell.Row() + kStepY[side]);
    if (other == nullptr) return hasLight;
    if (other->LightCount() > 0) return true;
    if (other->GetBlockHole() == 0) return false;
    return hasLight;
}

bool Grid::BorderHasHeavyEdge(int side) const {
    // With no rows, CellAt would have no cell to dereference below.
    if (rows_.empty()) return false;
    const bool horizontal = side == North || side == South;
    const int count = horizontal ? width_ : height_;
    for (int i = 0; i < count; ++i) {
        const int x = horizontal ? i : (side == East ? width_ - 1 : 0);
        const int y = horizontal ? (side == South ? height_ - 1 : 0) : i;
        if (EdgeValue(*CellAt(x, y), side) == -3) return true;
    }
    return false;
}

void Grid::CellEdges(int column, int row, int* west, int* north, int* east, int* south) const {
    int* out[4] = {north, east, south, west};
    for (int* side : out) *side = 0;
    const Cell* cell = CellAt(column, row);
    if (cell == nullptr || cell->LightCount() == 0) return;
    for (int side = 0; side < 4; ++side) {
        // Kind 3 stands for an outer side or an open one within a light; kind 1 divides two light
        // cells that do not share the light running across this side. A mark of -3 forces 1, and
        // -1 or -2 forces 3.
        int kind = 3;
        const Cell* other = CellAt(column + kStepX[side], row + kStepY[side]);
        const Light* own = cell->GetLight(side == East || side == West);
        if (other && other->LightCount() > 0 && (own == nullptr || other->IndexIn(own) < 0)) kind = 1;
        const int mark = EdgeValue(*cell, side);
        if (mark == -3) kind = 1;
        if (mark == -1 || mark == -2) kind = 3;
        *out[side] = kind;
    }
}

Grid::Frame Grid::CellFrame(int column, int row) const {
    const Cell* cell = CellAt(column, row);
    if (cell && cell->LightCount() > 0) return LightCellFrame(column, row);
    if (IsSolidBlock(cell)) return SolidBlockFrame(*cell);
    return HoleFrame(column, row);
}

Grid::Frame Grid::LightCellFrame(int column, int row) const {
    const auto edges = [&](int x, int y) {
        std::array<int, 4> s{};  // west, north, east, south
        CellEdges(x, y, &s[0], &s[1], &s[2], &s[3]);
        return s;
    };
    Frame frame;
    frame.sides = edges(column, row);
    const auto [west, north, east, south] = frame.sides;
    // Neighbours outside the grid or without a light give all zeros, so they never produce a
    // corner.
    const auto up = edges(column, row - 1), down = edges(column, row + 1);
    const auto left = edges(column - 1, row), right = edges(column + 1, row);
    // A corner is drawn where the neighbours' dividing sides meet and the cell's own are open.
    const auto corner = [](int a, int b, int n1, int n2) { return a != 1 && b != 1 && n1 == 1 && n2 == 1 ? 1 : 0; };
    frame.corners[0] = corner(west, north, up[0], left[1]);
    frame.corners[1] = corner(east, north, up[2], right[1]);
    frame.corners[2] = corner(east, south, down[2], right[3]);
    frame.corners[3] = corner(west, south, down[0], left[3]);
    return frame;
}

Grid::Frame Grid::SolidBlockFrame(const Cell& cell) const {
    Frame frame;
    frame.cell = 1;
    const auto matching = [&](const Cell* other) {
        return IsSolidBlock(other) && other->ForegroundColour() == cell.ForegroundColour();
    };
    // Only east and south are set, because the cell or ring position to the left or above
    // describes the shared line as its own east or south.
    frame.sides[2] = matching(CellAt(cell.Column() + 1, cell.Row())) ? 4 : 3;
    frame.sides[3] = matching(CellAt(cell.Column(), cell.Row() + 1)) ? 4 : 3;
    return frame;
}

Grid::Frame Grid::HoleFrame(int column, int row) const {
    Frame frame;
    frame.cell = 2;
    int& west = frame.sides[0];
    int& north = frame.sides[1];
    int& east = frame.sides[2];
    int& south = frame.sides[3];
    // Ring rows above and below have no west or east borders; without this test, row -1 would get
    // a 4 at the last column.
    if (row >= 0 && row < height_) {
        west = LightOrSolid(CellAt(column - 1, row)) ? 2 : 0;
        // Beyond the ring around the grid there is nothing to border.
        const Cell* right = CellAt(column + 1, row);
        // With width 5, column 4 gets at least a 4 here, while column 5, in the ring, gets 0. Two
        // adjoining holes share one line, set only by the left one, so west is never 4.
        east = LightOrSolid(right) ? 2 : column == width_ - 1 || IsHoleWithoutLight(right) ? 4 : 0;
    }
    if (column >= 0 && column < width_) {
        north = LightOrSolid(CellAt(column, row - 1)) ? 2 : 0;
        const Cell* below = CellAt(column, row + 1);
        south = LightOrSolid(below) ? 2 : row == height_ - 1 || IsHoleWithoutLight(below) ? 4 : 0;
    }
    // Corners: diagonal step, the two own sides that meet there, and the diagonal cell's
    // two sides that face the corner.
    struct CornerRule {
        int dx, dy, sideA, sideB, faceA, faceB;
    };
    const CornerRule rules[4] = {
        {-1, -1, 0, 1, South, East}, {1, -1, 2, 1, South, West}, {1, 1, 2, 3, North, West}, {-1, 1, 0, 3, North, East}};
    for (int i = 0; i < 4; ++i) {
        const CornerRule& r = rules[i];
        const Cell* diagonal = CellAt(column + r.dx, row + r.dy);
        if (diagonal == nullptr) continue;
        // A side of 2 already touches the corner, so the corner is filled only when neither
        // adjoining side has it. This must run before the bar step below, which turns some 2s into
        // 5s and would let extra corners through.
        if (LightOrSolid(diagonal) && frame.sides[r.sideA] != 2 && frame.sides[r.sideB] != 2) frame.corners[i] = 2;
        if (frame.corners[i] == 2 && diagonal->LightCount() > 0 &&
            (IsBarEdge(*diagonal, r.faceA) || IsBarEdge(*diagonal, r.faceB)))
            frame.corners[i] = 0;
    }
    // A side next to a barred edge is drawn as the bar.
    const Cell* cell = CellAt(column, row);
    const int steps[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};  // west, north, east, south
    const int ownSide[4] = {West, North, East, South};
    const int facing[4] = {East, South, West, North};
    for (int side = 0; side < 4; ++side) {
        if (frame.sides[side] != 2) continue;
        const Cell* other = CellAt(column + steps[side][0], row + steps[side][1]);
        // A ring position has no cell to ask, so the neighbour's facing edge is read: at column
        // -1, the east side takes West of column 0.
        const int mark = cell ? EdgeValue(*cell, ownSide[side]) : other ? EdgeValue(*other, facing[side]) : 0;
        if (mark < 0) frame.sides[side] = 5;
    }
    return frame;
}
