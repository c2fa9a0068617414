/*
 * Tests changes to the shape of a grid: inserting and deleting rows and columns, turning and
 * reflecting. A resize is followed in stages, from the edits mirrored by symmetry, through sorting
 * and merging them, to mapping old positions to new ones, and then as a whole through Resize.
 * Turning and reflecting are checked by repeating them until the description of a richly filled
 * grid must be the same again. The selection passed to Transpose is changed along with the grid.
 */
#include <gtest/gtest.h>

#include "GridTestSupport.h"
#include "document/Grid.h"

namespace {
using testing_support::BlockedGrid;
using testing_support::Describe;
using testing_support::RecordingView;

using Edits = std::vector<Grid::ResizeEdit>;

// A barred grid with texts, numbers, marks, a reversed light and stored fills, so that a
// geometry change has everything to carry.
void DecoratedGrid(Grid& grid, int width, int height) {
    grid.AllocateCells(width, height);
    // Must precede the light with step -1 below, which would otherwise be placed running forwards.
    grid.Setting(GridSetting::DirectionUnnormalised).SetOverride(1);
    grid.CreateLightPattern(2);
    grid.CreateLights({{width - 1, 1, 1, 1, -1, 0}});
    Light* first = grid.Lights().front();
    // The five-character text and the cell 2,2 used below suit a grid at least five wide and three
    // high; the callers use 5 by 4.
    first->SetText(std::string("ABC.E"));
    first->SetClue(std::string("A clue"), false);
    first->SetFill(0, std::string("ABCDE"), std::nullopt, std::string("ABCDE"), -1);
    grid.Lights().back()->SetText(std::string("XY"));
    grid.CellAt(1, 0)->SetNumberText(0, std::string("9"));
    grid.CellAt(2, 2)->SetText(std::string("QU"), 0);
    grid.CellAt(1, 1)->SetMarker(1);
    // North and west of 0,0 lie on the outer border, while the next two marks lie between cells in
    // a 5 by 4 grid, so both sorts of edge are carried along.
    grid.SetEdgeValue(*grid.CellAt(0, 0), North, -3);
    grid.SetEdgeValue(*grid.CellAt(0, 0), West, 2);
    grid.SetEdgeValue(*grid.CellAt(2, 0), East, -1);
    grid.SetEdgeValue(*grid.CellAt(2, 2), South, 4);
    grid.Refresh();
}

// An edit is a position and a count, negative for deletion. In width 15 an insertion at 5 is
// mirrored at 15 - 5 = 10, while deleting 2 at 3 is mirrored at 15 - 3 - 2 = 10. An edit that is
// its own image appears once, as an insertion at 7 in width 14 does. Types 2, 7 and 9 carry
// columns over to rows, but type 7 does not in the 15 by 13 grid.
TEST(Geometry, ResizeEditsAreMirroredBySymmetry) {
    const struct {
        int type, width, height, a, b, c, d;
        Edits columns, rows;
    } cases[] = {
        {1, 15, 15, 2, 5, 0, 0, {{5, 2}, {10, 2}}, {}},
        {1, 15, 15, 1, 7, 0, 0, {{7, 1}, {8, 1}}, {}},
        {1, 14, 15, 1, 7, 0, 0, {{7, 1}}, {}},
        {0, 15, 15, -3, 13, 0, 0, {{13, -3}}, {}},
        {1, 15, 15, -2, 3, 0, 0, {{3, -2}, {10, -2}}, {}},
        {1, 15, 15, -1, 7, 0, 0, {{7, -1}}, {}},
        {3, 15, 15, 0, 0, 1, 4, {}, {{4, 1}}},
        {8, 15, 15, 0, 0, 1, 4, {}, {{4, 1}, {11, 1}}},
        {2, 15, 15, 1, 4, 0, 0, {{4, 1}, {11, 1}}, {{4, 1}, {11, 1}}},
        {7, 15, 15, 1, 4, 0, 0, {{4, 1}}, {{4, 1}}},
        {9, 15, 15, 1, 4, 0, 0, {{4, 1}}, {{11, 1}}},
        {7, 15, 13, 1, 4, 0, 0, {{4, 1}}, {}},
    };
    for (const auto& c : cases) {
        Grid grid;
        grid.AllocateCells(c.width, c.height);
        grid.Setting(GridSetting::SymmetryType).SetOverride(c.type);
        Edits columns, rows;
        grid.ResizeEdges(c.a, c.b, c.c, c.d, columns, rows);
        EXPECT_EQ(columns, c.columns) << "type " << c.type << " a=" << c.a << " b=" << c.b;
        EXPECT_EQ(rows, c.rows) << "type " << c.type << " c=" << c.c << " d=" << c.d;
    }
}

TEST(Geometry, SortAndMergeJoinsOverlaps) {
    const struct {
        Edits in, out;
    } cases[] = {
        {{{5, 2}, {5, 3}}, {{5, 3}}},
        {{{6, -3}, {4, -3}}, {{4, -5}}},
        {{{4, -2}, {6, -2}}, {{4, -4}}},
        {{{4, -1}, {6, -2}}, {{4, -1}, {6, -2}}},
        {{{2, -5}, {3, -1}, {5, -1}}, {{2, -5}}},
    };
    for (const auto& c : cases) {
        Edits edits = c.in;
        Grid::SortAndMergeEdits(edits);
        EXPECT_EQ(edits, c.out);
    }
}

// Edit positions refer to the old grid: old column 7 becomes 7 + 1 - 2 = 6. Columns 5 and 6 are
// deleted, and then y is -1 as well, even though no row changes.
TEST(Geometry, MappedPositionsSkipDeletedLines) {
    const Edits columns{{2, 1}, {5, -2}};
    const struct { int x, newX; } cases[] = {{0, 0}, {2, 3}, {4, 5}, {5, -1}, {6, -1}, {7, 6}};
    for (const auto& c : cases) {
        int nx = 0, ny = 0;
        Grid::MapResizedPosition(columns, {}, c.x, 3, &nx, &ny);
        EXPECT_EQ(nx, c.newX) << c.x;
        EXPECT_EQ(ny, c.newX < 0 ? -1 : 3) << c.x;
    }
}

// A position outside 0 to 15 is refused even with a count of zero. The width must stay between 1
// and 100, so adding 85 passes and 86 does not. Deleting 3 at column 13 removes just the two
// columns that exist there.
TEST(Geometry, ResizeRefusesImpossibleSizesAndPositions) {
    const struct {
        int a, b, c, d;
        bool done;
        int width, height;
    } cases[] = {
        {0, 0, 0, 16, false, 15, 15},  {0, 16, 0, 0, false, 15, 15},  {0, -1, 0, 0, false, 15, 15},
        {-15, 0, 0, 0, false, 15, 15}, {86, 15, 0, 0, false, 15, 15}, {85, 15, 0, 0, true, 100, 15},
        {-3, 13, 0, 0, true, 13, 15},  {0, 0, 2, 15, true, 15, 17},
    };
    for (const auto& c : cases) {
        Grid grid;
        grid.AllocateCells(15, 15);
        EXPECT_EQ(grid.Resize(c.a, c.b, c.c, c.d), c.done) << c.a << ',' << c.b << ',' << c.c << ',' << c.d;
        EXPECT_EQ(grid.Width(), c.width);
        EXPECT_EQ(grid.Height(), c.height);
    }
}

// Two columns go in at 5 and two at the mirrored 10, giving 15 + 4 = 19. Column 5 is now a new one
// without a down light, and the old column 5 has moved to 7.
TEST(Geometry, InsertingUnderMirrorSymmetryGrowsBothSides) {
    Grid grid;
    grid.AllocateCells(15, 15);
    grid.Setting(GridSetting::SymmetryType).SetOverride(1);
    grid.CreateLightPattern(1);
    ASSERT_TRUE(grid.Resize(2, 5, 0, 0));
    EXPECT_EQ(grid.Width(), 19);
    const Light* top = grid.CellAt(0, 0)->GetLight(true);
    EXPECT_EQ(top->CellCount(), 19);  // inserted cells inside a light join it
    EXPECT_EQ(grid.CellAt(5, 3)->GetLight(false), nullptr);
    EXPECT_NE(grid.CellAt(7, 3)->GetLight(false), nullptr);
}

// Deleting column 5 cuts the light in row 1 to one cell, so it is dropped. The light that had one
// cell from the start stays, so length alone is not the reason for removal.
TEST(Geometry, ResizeKeepsSurvivingLightsAndDropsOneCellRemains) {
    Grid grid;
    grid.AllocateCells(6, 3);
    Light* kept = grid.CreateLights({{0, 0, 5, 0, 1, 0}});
    kept->SetText(std::string("ABCDEF"));
    grid.CreateLights({{4, 1, 5, 1, 1, 0}});
    Light* single = grid.CreateLights({{1, 2, 1, 2, 1, 0}});
    ASSERT_TRUE(grid.Resize(-1, 5, 0, 0));
    EXPECT_EQ(grid.Width(), 5);
    ASSERT_EQ(grid.Lights().size(), 2u);
    EXPECT_EQ(grid.Lights()[0], kept);
    EXPECT_EQ(kept->CellCount(), 5);
    EXPECT_EQ(kept->Text(), std::string("ABCDEF"));  // the text is not shifted
    EXPECT_EQ(grid.Lights()[1], single);
}

// Columns 0 and 1 go, and with them the light's first cell; its old cells 2 to 6 become 0 to 4.
TEST(Geometry, DeletingALightsFirstCellsMovesItsStart) {
    Grid grid;
    grid.AllocateCells(8, 1);
    Light* light = grid.CreateLights({{1, 0, 6, 0, 1, 0}});
    ASSERT_TRUE(grid.Resize(-2, 0, 0, 0));
    EXPECT_EQ(testing_support::ExtentText(light->Extent()), "(0,0)-(4,0) 1,0");
}

// The turn is anticlockwise and takes x,y to y,12-x: F goes from 0,0 to 0,12 and L from 12,0 to
// 0,0.
TEST(Geometry, TurningAGridMakesItsTopRowTheLeftColumn) {
    Grid grid;
    grid.AllocateCells(13, 15);
    grid.CellAt(0, 0)->SetText(std::string("F"), 0);
    grid.CellAt(12, 0)->SetText(std::string("L"), 0);
    Grid::SelectionState selection;
    grid.Transpose(Grid::Transposition::Rotate, selection);
    EXPECT_EQ(grid.Width(), 15);
    EXPECT_EQ(grid.Height(), 13);
    EXPECT_EQ(grid.CellAt(0, 12)->Text(), std::string("F"));
    EXPECT_EQ(grid.CellAt(0, 0)->Text(), std::string("L"));
}

TEST(Geometry, TurningFourTimesRestoresTheGrid) {
    Grid grid;
    DecoratedGrid(grid, 5, 4);
    const std::string before = Describe(grid);
    Grid::SelectionState selection;
    selection.columns = {1, 3};
    selection.rows = {0, 2};
    selection.kinds = {0, 1};
    for (int turn = 0; turn < 4; ++turn) {
        grid.Transpose(Grid::Transposition::Rotate, selection);
        // Without this check a Transpose that did nothing would pass the comparison after four
        // turns.
        if (turn == 0) {
            EXPECT_NE(Describe(grid), before);
        }
    }
    EXPECT_EQ(Describe(grid), before);
    EXPECT_EQ(selection.columns, (std::vector<int>{1, 3}));
    EXPECT_EQ(selection.rows, (std::vector<int>{0, 2}));
    EXPECT_EQ(selection.kinds, (std::vector<int>{0, 1}));
}

// Reflection swaps x and y, so the selection's columns and rows change places and the width
// becomes the old height, 4. A second reflection must undo it all.
TEST(Geometry, ReflectingTwiceRestoresTheGrid) {
    Grid grid;
    DecoratedGrid(grid, 5, 4);
    const std::string before = Describe(grid);
    Grid::SelectionState selection;
    selection.columns = {4, 2};
    selection.rows = {1, 3};
    selection.kinds = {0, 2};
    grid.Transpose(Grid::Transposition::Reflect, selection);
    EXPECT_EQ(selection.columns, (std::vector<int>{1, 3}));
    EXPECT_EQ(selection.rows, (std::vector<int>{4, 2}));
    EXPECT_EQ(selection.kinds, (std::vector<int>{1, 2}));  // cells stay cells
    EXPECT_EQ(grid.Width(), 4);
    EXPECT_EQ(grid.EdgeValue(*grid.CellAt(0, 0), West), -3);  // the north mark became the west mark
    grid.Transpose(Grid::Transposition::Reflect, selection);
    EXPECT_EQ(Describe(grid), before);
    EXPECT_EQ(selection.kinds, (std::vector<int>{0, 2}));
}

// The view is attached after the cells are allocated, so it records just the two changes, each as
// geometry followed by changed.
TEST(Geometry, GeometryChangesTellTheView) {
    Grid grid;
    grid.AllocateCells(3, 3);
    RecordingView view(&grid);
    Grid::SelectionState selection;
    grid.Transpose(Grid::Transposition::Reflect, selection);
    grid.Resize(1, 0, 0, 0);
    EXPECT_EQ(view.events, (std::vector<std::string>{"geometry", "changed", "geometry", "changed"}));
}

TEST(Geometry, BlockedGridRejoinsAcrossAnInsertedRow) {
    Grid grid;
    BlockedGrid(grid, {".....", ".#.#.", "....."});
    ASSERT_TRUE(grid.Resize(0, 0, 1, 1));
    // The down lights grew through the new row; their cells in it join into one across light.
    const Light* across = grid.CellAt(0, 1)->GetLight(true);
    EXPECT_EQ(across, nullptr);
    EXPECT_EQ(grid.CellAt(0, 0)->GetLight(false)->CellCount(), 4);
    // Columns 1 and 3 had no down light to grow through the new row, so it has blocks there.
    EXPECT_EQ(testing_support::BlockPattern(grid), (std::vector<std::string>{".....", ".#.#.", ".#.#.", "....."}));
}

}  // namespace
