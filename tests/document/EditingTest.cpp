/*
 * Tests how the lights of a grid change when cells are blocked or opened and when lights are cut,
 * added, moved, reversed, cleared, filled or deleted. The fault helpers work out the runs and
 * symmetric images again from the cells and return a text that is empty when the rules hold, so a
 * failure names the cells concerned. The random test applies both helpers after each step, while
 * the remaining tests build a small grid and compare extents, letters or pointers after an edit.
 * Symmetry and light direction are overridden before the edit, since they decide its outcome.
 */
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "GridTestSupport.h"
#include "document/Grid.h"

namespace {
using testing_support::BlockedGrid;
using testing_support::BlockPattern;
using testing_support::ExtentText;
using testing_support::FullGrid;

// Keeps the order of grid.Lights(), so a comparison with this list also checks the order of the
// lights, not just which ones exist.
std::vector<std::string> LightExtents(const Grid& grid) {
    std::vector<std::string> extents;
    for (const Light* light : grid.Lights()) extents.push_back(ExtentText(light->Extent()));
    return extents;
}

// What a blocked grid must always be: every maximal run of two or more light cells in a
// row or column is exactly one light over exactly that run, no light has one cell, and
// every cell knows the lights through it.
std::string BlockedGridFault(const Grid& grid) {
    const int w = grid.Width();
    const int h = grid.Height();
    // Inside is tested first, so CellAt is reached just for positions in the grid.
    const auto isLightCell = [&](int x, int y) { return grid.Inside(x, y) && grid.CellAt(x, y)->LightCount() > 0; };
    std::ostringstream fault;
    for (const Light* light : grid.Lights()) {
        if (light->CellCount() < 2) fault << "one-cell light " << ExtentText(light->Extent()) << '\n';
        for (int i = 0; i < light->CellCount(); ++i)
            if (light->Cells()[i]->IndexIn(light) != i)
                fault << "cell does not know light " << ExtentText(light->Extent()) << '\n';
    }
    // The first pass takes rows as lines and the second takes columns, so width and height swap
    // roles: a 7 by 2 grid gives 2 lines of length 7, then 7 lines of length 2.
    for (bool across : {true, false}) {
        const int lines = across ? h : w;
        const int length = across ? w : h;
        for (int line = 0; line < lines; ++line) {
            int i = 0;
            while (i < length) {
                const auto at = [&](int k) { return across ? std::pair{k, line} : std::pair{line, k}; };
                if (!isLightCell(at(i).first, at(i).second)) {
                    ++i;
                    continue;
                }
                int end = i;
                while (end + 1 < length && isLightCell(at(end + 1).first, at(end + 1).second)) ++end;
                // The light of the run's first cell is the one the other cells are compared with.
                // Null is right for a lone cell and a fault for a longer run.
                const Light* light = grid.CellAt(at(i).first, at(i).second)->GetLight(across);
                if (end > i) {
                    for (int k = i; k <= end; ++k)
                        if (grid.CellAt(at(k).first, at(k).second)->GetLight(across) != light || light == nullptr)
                            fault << "run " << (across ? "across" : "down") << " line " << line << " from " << i
                                  << " to " << end << " is not one light\n";
                    // The loop above checks that the run's cells are on the light; the count
                    // checks that the light has no further cells, such as five cells for a run of
                    // three.
                    if (light && light->CellCount() != end - i + 1)
                        fault << "light " << ExtentText(light->Extent()) << " is not its run\n";
                } else if (light) {
                    fault << "lone cell " << at(i).first << ',' << at(i).second << " has an "
                          << (across ? "across" : "down") << " light\n";
                }
                i = end + 1;
            }
        }
    }
    return fault.str();
}

// Asks for the images of each cell as a one-cell extent and requires them to be blocked or open
// together with it. Cells without an image add no fault.
std::string SymmetryFault(Grid& grid) {
    std::ostringstream fault;
    for (int y = 0; y < grid.Height(); ++y)
        for (int x = 0; x < grid.Width(); ++x) {
            const bool block = grid.CellAt(x, y)->LightCount() == 0;
            for (const Extent& image : grid.SymmetricExtents({x, y, x, y, 1, 0}))
                if ((grid.CellAt(image.x1, image.y1)->LightCount() == 0) != block)
                    fault << "cell " << x << ',' << y << " and its image " << image.x1 << ',' << image.y1
                          << " differ\n";
        }
    return fault.str();
}

// Runs 60 steps for each of 9 symmetry types and 8 seeds, 4320 in all, and checks the whole grid
// after each, so a fault shows up at the step that caused it. ASSERT_EQ ends the test there,
// because later steps would start from a broken grid.
TEST(BlockedEditing, RandomEditsKeepRunsAsLightsUnderEverySymmetry) {
    for (int type = 1; type <= 9; ++type) {
        for (unsigned seed = 1; seed <= 8; ++seed) {
            Grid grid;
            FullGrid(grid, 15, 15, true);
            grid.Setting(GridSetting::SymmetryType).SetOverride(type);
            // As type stays below 131, each pair of seed and type has its own starting value, from
            // 132 to 1057. The standard fixes the sequence of mt19937, so the seed and type in a
            // failure message are enough to repeat the edits.
            std::mt19937 random(seed * 131 + type);
            const auto pick = [&](int n) { return static_cast<int>(random() % n); };
            for (int step = 0; step < 60; ++step) {
                const std::vector<std::string> before = BlockPattern(grid);
                std::ostringstream op;
                // Values 0 to 4 block, 5 and 6 unblock, 7 and 8 add a light and 9 deletes one.
                // Separate statements fix the order of the draws, which must not change if a seed
                // is to give the same edits.
                const int kind = pick(10);
                const int x = pick(15);
                const int y = pick(15);
                if (kind < 5) {
                    op << "block " << x << ',' << y;
                    grid.BlockCell(x, y, false);
                } else if (kind < 7) {
                    op << "unblock " << x << ',' << y;
                    grid.BlockCell(x, y, true);
                } else if (kind < 9) {
                    const int length = 2 + pick(5);
                    const bool across = pick(2) == 0;
                    // The start is pulled back so that the light ends inside the grid: length 5 at
                    // x 13 starts at 10 and ends at 14.
                    const Extent e =
                        across ? Extent{std::min(x, 15 - length), y, std::min(x, 15 - length) + length - 1, y, 1, 0}
                               : Extent{x, std::min(y, 15 - length), x, std::min(y, 15 - length) + length - 1, 0, 1};
                    op << "add " << ExtentText(e);
                    grid.AddLight(e);
                } else if (!grid.HasNoLights()) {
                    // The check for an empty grid guards this draw, as pick(0) would take a
                    // remainder by zero.
                    Light* light = grid.Lights()[pick(static_cast<int>(grid.Lights().size()))];
                    // Written before the delete, so that the light is not read afterwards.
                    op << "delete " << ExtentText(light->Extent());
                    grid.DeleteLight(light);
                }
                const std::string fault = BlockedGridFault(grid) + SymmetryFault(grid);
                ASSERT_EQ(fault, "") << "symmetry " << type << " seed " << seed << " step " << step << ": " << op.str()
                                     << "\nbefore:\n"
                                     << ::testing::PrintToString(before) << "\nafter:\n"
                                     << ::testing::PrintToString(BlockPattern(grid));
            }
        }
    }
}

// Type 1 takes x,y to 14-x,14-y in a 15 by 15 grid, so the image of 3,4 is 11,10. Row 4 loses just
// cell 3 and falls into lights of three and eleven cells.
TEST(BlockedEditing, BlockingACellBlocksItsImage) {
    Grid grid;
    FullGrid(grid, 15, 15, true);
    grid.Setting(GridSetting::SymmetryType).SetOverride(1);
    grid.BlockCell(3, 4, false);
    EXPECT_EQ(grid.CellAt(3, 4)->LightCount(), 0);
    EXPECT_EQ(grid.CellAt(11, 10)->LightCount(), 0);
    EXPECT_EQ(ExtentText(grid.CellAt(0, 4)->GetLight(true)->Extent()), "(0,4)-(2,4) 1,0");
    EXPECT_EQ(ExtentText(grid.CellAt(4, 4)->GetLight(true)->Extent()), "(4,4)-(14,4) 1,0");
    EXPECT_EQ(BlockedGridFault(grid), "");
}

// The blocks in the second row keep down lights out, so one light is left in the grid after the
// join. The opened cell has no letter and appears as a dot between ABC and DEF.
TEST(BlockedEditing, UnblockingJoinsTheLightsOnBothSides) {
    Grid grid;
    BlockedGrid(grid, {"...#...", "#######"});
    Light* first = grid.CellAt(0, 0)->GetLight(true);
    first->SetText(std::string("ABC"));
    grid.CellAt(4, 0)->GetLight(true)->SetText(std::string("DEF"));
    grid.BlockCell(3, 0, true);
    ASSERT_EQ(grid.Lights().size(), 1u);
    EXPECT_EQ(ExtentText(grid.Lights()[0]->Extent()), "(0,0)-(6,0) 1,0");
    EXPECT_EQ(grid.Lights()[0]->Text(), std::string("ABC.DEF"));
}

// Cell 3 goes with its letter D. The part after the cut must receive its own share of the text,
// EFG, and the background colour of the whole light.
TEST(LightCutting, RemovingTheMiddleCellSplitsTheLight) {
    Grid grid;
    grid.AllocateCells(7, 1);
    Light* light = grid.CreateLights({{0, 0, 6, 0, 1, 0}});
    light->SetText(std::string("ABCDEFG"));
    const Colour blue = 0xff0000;
    light->SetBackgroundColour(&blue);
    grid.RemoveCellsFromLights({3, 0, 3, 0, 1, 0});
    EXPECT_EQ(LightExtents(grid), (std::vector<std::string>{"(0,0)-(2,0) 1,0", "(4,0)-(6,0) 1,0"}));
    EXPECT_EQ(grid.Lights()[0]->Text(), std::string("ABC"));
    EXPECT_EQ(grid.Lights()[1]->Text(), std::string("EFG"));
    EXPECT_EQ(grid.Lights()[1]->BackgroundColour(), blue);
}

// Cutting cell 1 leaves cell 0 alone, and a single cell is not kept as a light. The original light
// object lives on as cells 2 to 4, so the pointer is still good for reading CDE.
TEST(LightCutting, NoOneCellStubIsLeft) {
    Grid grid;
    grid.AllocateCells(5, 2);
    Light* light = grid.CreateLights({{0, 0, 4, 0, 1, 0}});
    Light* down = grid.CreateLights({{0, 0, 0, 1, 0, 1}});
    light->SetText(std::string("ABCDE"));
    grid.RemoveCellsFromLights({1, 0, 1, 0, 1, 0});
    EXPECT_EQ(LightExtents(grid), (std::vector<std::string>{"(2,0)-(4,0) 1,0", "(0,0)-(0,1) 0,1"}));
    EXPECT_EQ(down->Text(), std::string("A"));  // the stub's letter went into the down light
    EXPECT_EQ(light->Text(), std::string("CDE"));
}

// The light starts at the bottom, so the cut cell 0,1 is its index 2, although it is index 1
// counted from the top. Counting from the wrong end would take the stub from the wrong side.
TEST(LightCutting, ARunAgainstAReversedLightCutsTheStubOnItsOwnSide) {
    Grid grid;
    grid.AllocateCells(1, 4);
    grid.Setting(GridSetting::DirectionUnnormalised).SetOverride(1);
    Light* light = grid.CreateLights({{0, 3, 0, 0, 0, -1}});
    grid.RemoveCellsFromLights({0, 1, 0, 1, 0, 1});
    // The cell above the cut is a one-cell stub and goes with it; two cells stay together.
    EXPECT_EQ(ExtentText(light->Extent()), "(0,3)-(0,2) 0,-1");
    EXPECT_EQ(grid.CellAt(0, 0)->LightCount(), 0);
}

// Both the pointer and the list order are compared, so removing the light and creating an equal
// one would not pass.
TEST(LightEditing, MovingALightOntoItsOwnExtentChangesNothing) {
    Grid grid;
    FullGrid(grid, 5, 5, false);
    Light* light = grid.Lights()[1];
    const std::vector<std::string> before = LightExtents(grid);
    EXPECT_EQ(grid.MoveLight(light, light->Extent(), Grid::MoveAdjustment::AsGiven), light);
    EXPECT_EQ(LightExtents(grid), before);
}

// The text is read from the light's start, so after the reversal A stands in cell 3, where C was.
TEST(LightEditing, ReversingALightKeepsItsCellsAndText) {
    Grid grid;
    grid.AllocateCells(5, 3);
    grid.Setting(GridSetting::DirectionUnnormalised).SetOverride(1);
    Light* light = grid.CreateLights({{1, 1, 3, 1, 1, 0}});
    light->SetText(std::string("ABC"));
    Light* reversed = grid.ReverseLight(light);
    ASSERT_NE(reversed, nullptr);
    EXPECT_EQ(ExtentText(reversed->Extent()), "(3,1)-(1,1) -1,0");
    EXPECT_EQ(reversed->Text(), std::string("ABC"));
    EXPECT_EQ(grid.CellAt(3, 1)->GetLetters(), std::string("A"));
}

// A light asked to run backwards, as a keyboard drag past its start asks, is placed running forwards
// where reversed lights are suppressed, and is still the light the edit returns.
TEST(LightEditing, ALightAskedToRunBackwardsIsReturnedAsPlaced) {
    // The same upward extent is asked for under both settings: 0 swaps its ends, 1 leaves them as
    // given.
    const struct {
        int reversedAllowed;
        Extent asked;
        const char* placed;
    } cases[] = {
        {0, {4, 3, 4, 1, 0, -1}, "(4,1)-(4,3) 0,1"},
        {0, {3, 0, 1, 0, -1, 0}, "(1,0)-(3,0) 1,0"},
        {1, {4, 3, 4, 1, 0, -1}, "(4,3)-(4,1) 0,-1"},
    };
    for (const auto& c : cases) {
        Grid grid;
        grid.AllocateCells(5, 5);
        grid.Setting(GridSetting::DirectionUnnormalised).SetOverride(c.reversedAllowed);
        Light* light = grid.CreateLights({{0, 4, 4, 4, 1, 0}});
        Light* moved = grid.MoveLight(light, c.asked, Grid::MoveAdjustment::AsGiven);
        ASSERT_NE(moved, nullptr) << c.placed;
        EXPECT_EQ(ExtentText(moved->Extent()), c.placed);
        // AddLight must follow the same direction rule as MoveLight; a fresh grid keeps the moved
        // light from occupying the cells.
        Grid added;
        added.AllocateCells(5, 5);
        added.Setting(GridSetting::DirectionUnnormalised).SetOverride(c.reversedAllowed);
        Light* created = added.AddLight(c.asked);
        ASSERT_NE(created, nullptr) << c.placed;
        EXPECT_EQ(ExtentText(created->Extent()), c.placed);
    }
}

// Letters stay with their cells: when the start goes from 0 to 2, A and B drop out and the rest is
// not shifted.
TEST(LightEditing, MovingTheStartShortensAndKeepsTheEndLetters) {
    Grid grid;
    grid.AllocateCells(7, 1);
    Light* light = grid.CreateLights({{0, 0, 6, 0, 1, 0}});
    light->SetText(std::string("ABCDEFG"));
    Light* moved = grid.MoveLight(light, {2, 0, 6, 0, 1, 0}, Grid::MoveAdjustment::EndMirrorsStart);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(ExtentText(moved->Extent()), "(2,0)-(6,0) 1,0");
    EXPECT_EQ(moved->Text(), std::string("CDEFG"));
}

// The lights in rows 0 and 2 are equally far from the deleted one in row 1; the one below is
// expected.
TEST(LightEditing, DeleteReturnsTheNearestLight) {
    Grid grid;
    FullGrid(grid, 5, 5, false);
    Light* second = grid.CellAt(0, 1)->GetLight(true);
    Light* nearest = grid.DeleteLight(second);
    ASSERT_NE(nearest, nullptr);
    EXPECT_EQ(ExtentText(nearest->Extent()), "(0,2)-(4,2) 1,0");
    EXPECT_EQ(grid.CellAt(2, 1)->GetLight(true), nullptr);
}

// In a 7 by 7 grid the image of 0,1 to 3,1 is 6,5 to 3,5, listed running forwards as 3,5 to 6,5.
// The image stands first in the list, yet the light returned is the one asked for.
TEST(LightEditing, AddingALightUnderSymmetryAddsItsImage) {
    Grid grid;
    grid.AllocateCells(7, 7);
    grid.Setting(GridSetting::SymmetryType).SetOverride(1);
    Light* added = grid.AddLight({0, 1, 3, 1, 1, 0});
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(LightExtents(grid), (std::vector<std::string>{"(3,5)-(6,5) 1,0", "(0,1)-(3,1) 1,0"}));
    EXPECT_EQ(ExtentText(added->Extent()), "(0,1)-(3,1) 1,0");
}

// The top light has no text of its own: A and C belong to the down lights crossing its ends.
// Clearing it must therefore remove their texts, or the letters would still show.
TEST(LightEditing, ClearingALightWhoseLettersComeFromCrossingLightsClearsThem) {
    Grid grid;
    BlockedGrid(grid, {"...", ".#.", "..."});
    Light* top = grid.CellAt(0, 0)->GetLight(true);
    grid.CellAt(0, 0)->GetLight(false)->SetText(std::string("A"));
    grid.CellAt(2, 0)->GetLight(false)->SetText(std::string("C"));
    grid.Refresh();
    ASSERT_EQ(top->Letters(), "A.C");
    grid.ClearLight(top);
    EXPECT_EQ(top->Letters(), "...");
    EXPECT_FALSE(grid.CellAt(0, 0)->GetLight(false)->Text());
    EXPECT_FALSE(grid.CellAt(2, 0)->GetLight(false)->Text());
}

// The first commit finds no fill and must leave the text alone. Once the text is gone and a fill
// is stored, the second commit turns the fill into text and answer and removes it from slot 0.
TEST(LightEditing, CommittingALightFillNeedsAShownFill) {
    Grid grid;
    BlockedGrid(grid, {"...", ".#.", "..."});
    Light* top = grid.CellAt(0, 0)->GetLight(true);
    top->SetText(std::string("XYZ"));
    grid.CommitLightFill(top);
    EXPECT_EQ(top->Text(), std::string("XYZ"));
    top->SetText(std::nullopt);
    top->SetFill(0, std::string("CAT"), std::nullopt, std::string("CAT"), -1);
    grid.Refresh();
    ASSERT_EQ(top->Status(), 2);
    Light* left = grid.CellAt(0, 0)->GetLight(false);
    // Cleared here so that a flag found set at the end can only come from the commit.
    left->SetTextDirty(false);
    grid.CommitLightFill(top);
    EXPECT_EQ(top->Text(), std::string("CAT"));
    EXPECT_EQ(top->Answer(false), std::string("CAT"));
    EXPECT_EQ(top->StoredFill(0), nullptr);
    EXPECT_TRUE(left->TextDirty()) << "a crossing light's answer is worked out again";
}

// The expected blocks lie where x and y are both odd, which leaves three full rows and three full
// columns: the six lights. The fill count must also come back to 1.
TEST(LightEditing, RestartBuildsTheStartPatternAgain) {
    Grid grid;
    FullGrid(grid, 5, 5, false);
    grid.Lights()[0]->SetFill(0, std::string("ABCDE"), std::nullopt, std::string("ABCDE"), -1);
    grid.SetFillCounters(0, 2);
    grid.Restart(2);
    EXPECT_EQ(grid.Lights().size(), 6u);
    EXPECT_EQ(grid.FillCount(), 1);
    EXPECT_EQ(BlockPattern(grid), (std::vector<std::string>{".....", ".#.#.", ".....", ".#.#.", "....."}));
}

}  // namespace
