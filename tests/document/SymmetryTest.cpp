/*
 * Checks how a grid turns and mirrors a light's extent under its symmetry type. An extent holds
 * the first square, the last square and a step, so {2, 3, 6, 3, 1, 0} runs across row 3 from
 * column 2 to column 6. The answers depend on grid size and type, so each test allocates the cells
 * and overrides the type before it asks. On a 15 x 15 grid, row and column 7 are the centre.
 */
#include <gtest/gtest.h>

#include "GridTestSupport.h"
#include "document/Grid.h"

namespace {
using testing_support::ExtentText;

// The given extent counts as an image, so type 0 yields 1. Images that swap rows with columns need
// a square grid: on 15 x 13, type 6 drops from eight to four.
TEST(Symmetry, ImageCountsDependOnTypeAndShape) {
    const struct {
        int type, width, height;
        std::size_t images;
    } cases[] = {
        {0, 15, 15, 1}, {1, 15, 13, 2}, {2, 15, 13, 2}, {2, 15, 15, 4}, {3, 15, 15, 2},
        {4, 15, 15, 4}, {4, 15, 13, 2}, {5, 15, 13, 4}, {6, 15, 15, 8}, {6, 15, 13, 4},
        {7, 15, 15, 2}, {7, 15, 13, 1}, {8, 15, 13, 2}, {9, 15, 15, 2}, {9, 15, 13, 1},
    };
    for (const auto& c : cases) {
        Grid grid;
        grid.AllocateCells(c.width, c.height);
        grid.Setting(GridSetting::SymmetryType).SetOverride(c.type);
        EXPECT_EQ(grid.SymmetricExtents({2, 3, 6, 3, 1, 0}).size(), c.images)
            << "type " << c.type << " on " << c.width << 'x' << c.height;
    }
}

TEST(Symmetry, ImagesOfAnAcrossExtent) {
    const struct {
        int type;
        bool reversedAllowed;
        std::vector<std::string> images;
    } cases[] = {
        {1, false, {"(2,3)-(6,3) 1,0", "(8,11)-(12,11) 1,0"}},
        {1, true, {"(2,3)-(6,3) 1,0", "(12,11)-(8,11) -1,0"}},
        {2, true, {"(2,3)-(6,3) 1,0", "(12,11)-(8,11) -1,0", "(3,12)-(3,8) 0,-1", "(11,2)-(11,6) 0,1"}},
        {3, true, {"(2,3)-(6,3) 1,0", "(12,3)-(8,3) -1,0"}},
        {7, true, {"(2,3)-(6,3) 1,0", "(3,2)-(3,6) 0,1"}},
        {9, true, {"(2,3)-(6,3) 1,0", "(11,12)-(11,8) 0,-1"}},
    };
    for (const auto& c : cases) {
        Grid grid;
        grid.AllocateCells(15, 15);
        grid.Setting(GridSetting::SymmetryType).SetOverride(c.type);
        // Type 1 sends (x,y) to (14-x,14-y), so (2,3)-(6,3) becomes (12,11)-(8,11). With 0 here
        // the ends are exchanged to keep the step 1,0; with 1 the reversed extent stays.
        grid.Setting(GridSetting::DirectionUnnormalised).SetOverride(c.reversedAllowed ? 1 : 0);
        std::vector<std::string> images;
        for (const Extent& e : grid.SymmetricExtents({2, 3, 6, 3, 1, 0})) images.push_back(ExtentText(e));
        EXPECT_EQ(images, c.images) << "type " << c.type;
    }
}

TEST(Symmetry, TheMiddleRowIsItsOwnImage) {
    Grid grid;
    grid.AllocateCells(15, 15);
    grid.Setting(GridSetting::SymmetryType).SetOverride(1);
    const std::vector<Extent> images = grid.SymmetricExtents({0, 7, 14, 7, 1, 0});
    // The list keeps duplicates: the turned row (14,7)-(0,7) is normalised to (0,7)-(14,7) and
    // still counts.
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0], images[1]);
}

// Under type 1 a square is on the axis when the step crosses a middle line: down at row 7, across
// at column 7.
TEST(Symmetry, OnAxisDependsOnType) {
    const struct {
        int type;
        Extent extent;
        bool onAxis;
    } cases[] = {
        {1, {4, 7, 4, 7, 0, 1}, true},  {3, {4, 7, 4, 7, 0, 1}, false}, {0, {4, 7, 4, 7, 0, 1}, false},
        {1, {7, 2, 7, 2, 1, 0}, true},  {8, {7, 2, 7, 2, 1, 0}, false}, {1, {6, 2, 6, 2, 1, 0}, false},
        {7, {7, 7, 7, 7, 1, 0}, false}, {9, {7, 7, 7, 7, 1, 0}, false},
    };
    for (const auto& c : cases) {
        Grid grid;
        grid.AllocateCells(15, 15);
        grid.Setting(GridSetting::SymmetryType).SetOverride(c.type);
        EXPECT_EQ(grid.IsOnSymmetryAxis(c.extent), c.onAxis) << "type " << c.type << ' ' << ExtentText(c.extent);
    }
}

TEST(Symmetry, AddingALightAcrossTheCentreMergesItsImage) {
    Grid grid;
    grid.AllocateCells(15, 15);
    grid.Setting(GridSetting::SymmetryType).SetOverride(1);
    // The image (6,7)-(9,7) overlaps the extent, so the result spans both.
    EXPECT_EQ(ExtentText(grid.AdjustExtentForMove({5, 7, 8, 7, 1, 0}, Grid::MoveAdjustment::CoverImages)),
              "(5,7)-(9,7) 1,0");
    // The image (10,12)-(13,12) shares no square with the extent, which stays as it was.
    EXPECT_EQ(ExtentText(grid.AdjustExtentForMove({1, 2, 4, 2, 1, 0}, Grid::MoveAdjustment::CoverImages)),
              "(1,2)-(4,2) 1,0");
}

TEST(Symmetry, DraggingAnEndOnTheCentreLineFixesTheOtherEnd) {
    Grid grid;
    grid.AllocateCells(15, 15);
    grid.Setting(GridSetting::SymmetryType).SetOverride(1);
    // The light's end is dragged to (10,7); its image (4,7) lies on the light and fixes the start.
    EXPECT_EQ(ExtentText(grid.AdjustExtentForMove({2, 7, 10, 7, 1, 0}, Grid::MoveAdjustment::StartMirrorsEnd)),
              "(4,7)-(10,7) 1,0");
    EXPECT_EQ(ExtentText(grid.AdjustExtentForMove({2, 3, 6, 3, 1, 0}, Grid::MoveAdjustment::AsGiven)),
              "(2,3)-(6,3) 1,0");
}

}  // namespace
