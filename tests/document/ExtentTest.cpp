/*
 * Checks the arithmetic on runs of cells, each given by its two end cells and a step, without
 * building a grid.
 */
#include <gtest/gtest.h>

#include "document/Extent.h"

namespace {

TEST(Extent, SameCellsHoldsForTheReversedRun) {
    const Extent forward{0, 0, 4, 0, 1, 0};
    EXPECT_TRUE(forward.SameCells({4, 0, 0, 0, -1, 0}));
    EXPECT_TRUE(forward.SameCells(forward));
    EXPECT_FALSE(forward.SameCells({0, 0, 3, 0, 1, 0}));
}

// A refused merge must leave the extent untouched, so those cases expect 0,2 to 3,2 again.
TEST(Extent, MergeJoinsOnlyRunsThatShareACell) {
    const struct {
        Extent other;
        bool merged;
        Extent result;
    } cases[] = {
        {{3, 2, 6, 2, 1, 0}, true, {0, 2, 6, 2, 1, 0}},
        {{4, 2, 6, 2, 1, 0}, false, {0, 2, 3, 2, 1, 0}},  // adjacent, no shared cell
        {{1, 2, 2, 2, 1, 0}, true, {0, 2, 3, 2, 1, 0}},   // inside
        {{6, 2, 2, 2, -1, 0}, true, {0, 2, 6, 2, 1, 0}},  // the other runs backwards
        {{2, 0, 2, 5, 0, 1}, false, {0, 2, 3, 2, 1, 0}},  // other axis
        {{2, 3, 5, 3, 1, 0}, false, {0, 2, 3, 2, 1, 0}},  // other row
    };
    for (const auto& c : cases) {
        Extent e{0, 2, 3, 2, 1, 0};
        EXPECT_EQ(e.Merge(c.other), c.merged) << c.other.x1 << ',' << c.other.x2;
        EXPECT_EQ(e, c.result) << c.other.x1 << ',' << c.other.x2;
    }
}

// Columns 0 to 3 and 2 to 6 unite to 0 to 6. As e runs backwards, its start moves to 6 and its end
// stays at 0.
TEST(Extent, MergeKeepsABackwardRunBackward) {
    Extent e{3, 1, 0, 1, -1, 0};
    EXPECT_TRUE(e.Merge({2, 1, 6, 1, 1, 0}));
    EXPECT_EQ(e, (Extent{6, 1, 0, 1, -1, 0}));
}

// Both ends belong to the run, in either direction. A step of 0,0 makes a run of just its own
// cell.
TEST(Extent, ContainsFollowsTheStep) {
    const struct {
        Extent e;
        int x, y;
        bool inside;
    } cases[] = {
        {{2, 1, 5, 1, 1, 0}, 5, 1, true},  {{2, 1, 5, 1, 1, 0}, 6, 1, false}, {{5, 1, 2, 1, -1, 0}, 3, 1, true},
        {{2, 1, 5, 1, 1, 0}, 3, 2, false}, {{4, 0, 4, 3, 0, 1}, 4, 3, true},  {{4, 3, 4, 0, 0, -1}, 4, 0, true},
        {{4, 3, 4, 3, 0, 0}, 4, 3, true},  {{4, 3, 4, 3, 0, 0}, 4, 2, false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.e.Contains(c.x, c.y), c.inside) << c.x << ',' << c.y;
}

// Cell x 2, y 0 prints as (1,3), and the count is 6 - 2 + 1 = 5. The axis letters outlive a call,
// so they are reset first and again at the end to keep other tests unaffected.
TEST(Extent, FormatGivesRowFirstOneBasedPositions) {
    ResetAxisLetters();
    const Extent across{2, 0, 6, 0, 1, 0};
    EXPECT_EQ(FormatExtent(across, true), "(1,3)-(1,7)X (5)");
    EXPECT_EQ(FormatExtent({3, 1, 3, 4, 0, 1}, false), "(2,4)-(5,4)Y");
    SetAxisLetters('a', 'd');
    EXPECT_EQ(FormatExtent(across, false), "(1,3)-(1,7)a");
    ResetAxisLetters();
    EXPECT_EQ(AxisLetters(), "XY");
}

}  // namespace
