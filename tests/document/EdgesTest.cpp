#include <gtest/gtest.h>

#include "GridTestSupport.h"
#include "document/Grid.h"

namespace {
using testing_support::BlockedGrid;

std::array<int, 4> Edges(const Grid& grid, int x, int y) {
    std::array<int, 4> s{};  // west, north, east, south
    grid.CellEdges(x, y, &s[0], &s[1], &s[2], &s[3]);
    return s;
}

TEST(EdgeMarks, InteriorEdgesAreStoredOnceOnTheUpperOrLeftCell) {
    Grid grid;
    grid.AllocateCells(3, 3);
    grid.SetEdgeValue(*grid.CellAt(1, 1), North, 3);
    grid.SetEdgeValue(*grid.CellAt(1, 1), West, -2);
    grid.SetEdgeValue(*grid.CellAt(0, 0), North, -3);
    EXPECT_EQ(grid.CellAt(1, 0)->OwnEdge(South), 3);
    EXPECT_EQ(grid.CellAt(0, 1)->OwnEdge(East), -2);
    EXPECT_EQ(grid.CellAt(1, 1)->OwnEdge(North), 0);
    EXPECT_EQ(grid.EdgeValue(*grid.CellAt(1, 1), West), -2);
    EXPECT_TRUE(grid.IsBarEdge(*grid.CellAt(0, 1), East));
    EXPECT_TRUE(grid.BorderHasHeavyEdge(North));
    EXPECT_FALSE(grid.BorderHasHeavyEdge(South));
}

TEST(EdgeMarks, WhereABarMayStand) {
    const struct {
        bool hole;
        int x, y, side;
        bool can;
    } cases[] = {
        {false, 1, 0, East, false},   // a light cell beside a solid block
        {false, 0, 0, North, true},   // a light cell at the outside of the grid
        {false, 0, 0, East, true},    // two light cells
        {false, 2, 1, North, false},  // below a solid block
        {false, 2, 0, South, false},  // a solid block itself
        {true, 1, 0, East, true},     // a light cell beside a hole
        {true, 2, 0, North, false},   // a hole facing the outside
        {true, 2, 0, South, true},    // a hole above a light cell
    };
    for (const auto& c : cases) {
        Grid grid;
        BlockedGrid(grid, {"..#", "..."});
        grid.CellAt(2, 0)->SetBlockHole(c.hole ? 1 : 0);
        EXPECT_EQ(grid.EdgeCanHaveBar(*grid.CellAt(c.x, c.y), c.side), c.can)
            << (c.hole ? "hole " : "solid ") << c.x << ',' << c.y << " side " << c.side;
    }
}

TEST(EdgeMarks, SidesOfLightCells) {
    Grid grid;
    grid.AllocateCells(4, 2);
    grid.CreateLights({{0, 0, 1, 0, 1, 0}});
    grid.CreateLights({{2, 0, 3, 0, 1, 0}});
    grid.Refresh();
    EXPECT_EQ(Edges(grid, 0, 0), (std::array<int, 4>{3, 3, 3, 3}));
    EXPECT_EQ(Edges(grid, 1, 0), (std::array<int, 4>{3, 3, 1, 3}));  // the next light starts beyond
    grid.SetEdgeValue(*grid.CellAt(1, 0), East, -2);
    EXPECT_EQ(Edges(grid, 1, 0)[2], 3);
    grid.SetEdgeValue(*grid.CellAt(0, 0), East, -3);
    EXPECT_EQ(Edges(grid, 0, 0)[2], 1);
    EXPECT_EQ(Edges(grid, 0, 1), (std::array<int, 4>{0, 0, 0, 0}));  // a block
    EXPECT_EQ(Edges(grid, 9, 9), (std::array<int, 4>{0, 0, 0, 0}));
}

TEST(EdgeMarks, FrameOfTheRingOutsideTheGrid) {
    Grid grid;
    grid.AllocateCells(3, 1);
    grid.CreateLights({{0, 0, 2, 0, 1, 0}});
    grid.Refresh();
    Grid::Frame outside = grid.CellFrame(3, 0);
    EXPECT_EQ(outside.cell, 2);
    EXPECT_EQ(outside.sides[0], 2);
    EXPECT_EQ(outside.sides[2], 0) << "nothing lies beyond the ring";
    EXPECT_EQ(grid.CellFrame(1, 1).sides[3], 0);
    EXPECT_EQ(grid.CellFrame(-1, 0).sides[2], 2);
    grid.SetEdgeValue(*grid.CellAt(2, 0), East, -1);
    EXPECT_EQ(grid.CellFrame(3, 0).sides[0], 5);
}

TEST(EdgeMarks, FrameOfSolidBlocks) {
    Grid grid;
    grid.AllocateCells(3, 2);
    grid.CreateLights({{0, 1, 2, 1, 1, 0}});
    grid.Refresh();
    Grid::Frame block = grid.CellFrame(0, 0);
    EXPECT_EQ(block.cell, 1);
    EXPECT_EQ(block.sides[2], 4);  // east: another plain solid block
    EXPECT_EQ(block.sides[3], 3);  // south: a light cell
    const Colour red = 0xff;
    grid.CellAt(1, 0)->SetForegroundColour(&red);
    EXPECT_EQ(grid.CellFrame(0, 0).sides[2], 3);
    EXPECT_EQ(grid.CellFrame(0, 0).sides[0], 0);
}

TEST(EdgeMarks, CornerWhereTwoBarsMeet) {
    Grid grid;
    grid.AllocateCells(2, 2);
    grid.CreateLights({{0, 0, 1, 0, 1, 0}});
    grid.CreateLights({{0, 1, 1, 1, 1, 0}});
    grid.CreateLights({{0, 0, 0, 1, 0, 1}});
    grid.CreateLights({{1, 0, 1, 1, 0, 1}});
    grid.Refresh();
    grid.SetEdgeValue(*grid.CellAt(1, 0), South, -3);  // under the top right cell
    grid.SetEdgeValue(*grid.CellAt(0, 1), East, -3);   // right of the bottom left cell
    const Grid::Frame frame = grid.CellFrame(1, 1);
    EXPECT_EQ(frame.sides[0], 1);
    EXPECT_EQ(frame.sides[1], 1);
    EXPECT_EQ(frame.corners[0], 0);
    const Grid::Frame topLeft = grid.CellFrame(0, 0);
    EXPECT_EQ(topLeft.corners[2], 1);  // its own sides are open, its neighbours' meet there
}

}  // namespace
