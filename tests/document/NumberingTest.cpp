/*
 * Checks how a Grid derives cell numbers and letters from its blocks, settings and the texts set
 * on cells and lights. Tests build a small grid, change settings or texts, and read the derived
 * values back from the cells. Numbers are read after Renumber and letters after UpdateCellText, so
 * a test that changes a text calls the matching method again before its next check. The full-size
 * numbering check compares the grid with a separate count made from the pattern strings alone.
 */
#include <gtest/gtest.h>

#include "GridTestSupport.h"
#include "document/Grid.h"

namespace {
using testing_support::BlockedGrid;
using testing_support::ExtentText;

const std::vector<std::string> kStandard = {
    "....#....#.....", ".#.#.#.#.#.#.#.", "...............", ".#.#.#.#.#.#.#.", ".......#.......",
    ".#.###.#.#.#.#.", ".........#.....", "##.#.#.#.#.#.##", ".....#.........", ".#.#.#.#.###.#.",
    ".......#.......", ".#.#.#.#.#.#.#.", "...............", ".#.#.#.#.#.#.#.", ".....#....#....",
};

// The numbers a reader expects: 1, 2, ... at every cell that starts an across or down run
// of two or more light cells, in reading order.
std::vector<std::string> ExpectedNumbers(const std::vector<std::string>& rows) {
    // The width comes from the first row, so the pattern needs at least one row, and rows of equal
    // length.
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(rows[0].size());
    // Cells outside the grid count as closed, so a run can start at the edge. The range tests come
    // first because they guard the indexing.
    const auto open = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && rows[y][x] == '.'; };
    std::vector<std::string> numbers;
    int next = 1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A start needs a closed cell before it and an open one after it, so a light cell with
            // no open neighbour gets no number. One that starts both an across and a down run
            // still takes a single number.
            const bool starts =
                open(x, y) && ((!open(x - 1, y) && open(x + 1, y)) || (!open(x, y - 1) && open(x, y + 1)));
            // The counter moves on only at a start, since the other branch does not evaluate the
            // increment.
            numbers.push_back(starts ? std::to_string(next++) : "-");
        }
    return numbers;
}

std::vector<std::string> ComputedNumbers(const Grid& grid) {
    std::vector<std::string> numbers;
    // Row by row, the same order as ExpectedNumbers, so the two lists compare index by index. A
    // dash stands for a cell without a number.
    for (int y = 0; y < grid.Height(); ++y)
        for (int x = 0; x < grid.Width(); ++x) numbers.push_back(grid.CellAt(x, y)->GetComputedNumber().value_or("-"));
    return numbers;
}

TEST(Numbering, StandardBlockedGridIsNumberedInReadingOrder) {
    Grid grid;
    BlockedGrid(grid, kStandard);
    grid.Renumber();
    EXPECT_EQ(ComputedNumbers(grid), ExpectedNumbers(kStandard));
}

TEST(Numbering, StartPatternTwoGivesOddRowsAndColumns) {
    Grid grid;
    grid.AllocateCells(5, 5);
    grid.CreateLightPattern(2);
    std::vector<std::string> extents;
    for (const Light* light : grid.Lights()) extents.push_back(ExtentText(light->Extent()));
    // Across lights come first, on rows 0, 2 and 4, then down lights on the same columns. Each
    // text gives the first cell, the last cell and the step.
    EXPECT_EQ(extents, (std::vector<std::string>{"(0,0)-(4,0) 1,0", "(0,2)-(4,2) 1,0", "(0,4)-(4,4) 1,0",
                                                 "(0,0)-(0,4) 0,1", "(2,0)-(2,4) 0,1", "(4,0)-(4,4) 0,1"}));
    // Cells with both coordinates odd lie on no light. Cell (1,0) is only on the across light of
    // row 0, while (2,2) is where row 2 and column 2 cross.
    for (const auto& [x, y] : {std::pair{1, 1}, {3, 1}, {1, 3}, {3, 3}})
        EXPECT_EQ(grid.CellAt(x, y)->LightCount(), 0) << x << ',' << y;
    EXPECT_EQ(grid.CellAt(1, 0)->LightCount(), 1);
    EXPECT_EQ(grid.CellAt(2, 2)->LightCount(), 2);
}

TEST(Numbering, NumbersOffChoosesWhichCellsCount) {
    const std::vector<std::string> rows = {"...", ".#.", "..."};
    // The grid is a ring around one block. With 0, only the three cells that start a light count:
    // (0,0), (2,0) and (0,2). With 1 none do, and with 2 all eight light cells do, the block being
    // skipped.
    const struct {
        int numbersOff;
        std::vector<std::string> numbers;
    } cases[] = {
        {0, {"1", "-", "2", "-", "-", "-", "3", "-", "-"}},
        {1, {"-", "-", "-", "-", "-", "-", "-", "-", "-"}},
        {2, {"1", "2", "3", "4", "-", "5", "6", "7", "8"}},
    };
    // A new grid for each case keeps one override from reaching the next.
    for (const auto& c : cases) {
        Grid grid;
        BlockedGrid(grid, rows);
        grid.Setting(GridSetting::NumbersOff).SetOverride(c.numbersOff);
        grid.Renumber();
        EXPECT_EQ(ComputedNumbers(grid), c.numbers) << "NumbersOff " << c.numbersOff;
    }
}

TEST(Numbering, OwnAndLightNumberTextsWinAndSteerTheCount) {
    // An own number of 10 at the first corner moves the count on, so the next starts get 11 and
    // 12. After 5a the count has not begun, so they get 1 and 2.
    const struct {
        const char* own;
        std::vector<std::string> numbers;
        bool conflict;
    } cases[] = {
        {"10", {"10", "-", "11", "-", "-", "-", "12", "-", "-"}, false},
        {"5a",
         {"5a", "-", "1", "-", "-", "-", "2", "-", "-"},
         false},  // a text that is no plain number leaves the count
        {"", {"-", "-", "1", "-", "-", "-", "2", "-", "-"}, false},
    };
    for (const auto& c : cases) {
        Grid grid;
        BlockedGrid(grid, {"...", ".#.", "..."});
        grid.CellAt(0, 0)->SetNumberText(0, std::string(c.own));
        grid.Renumber();
        EXPECT_EQ(ComputedNumbers(grid), c.numbers) << "own number " << c.own;
    }
}

// Nothing is counted here, yet the across light's 9 shows at its first cell (0,2), index 6, and
// the star at (2,2), index 8, where no light starts.
TEST(Numbering, WithNumbersOffOwnTextsStillShow) {
    Grid grid;
    BlockedGrid(grid, {"...", ".#.", "..."});
    grid.Setting(GridSetting::NumbersOff).SetOverride(1);
    grid.CellAt(2, 2)->SetNumberText(0, std::string("*"));
    grid.CellAt(0, 2)->GetLight(true)->SetNumberText(0, std::string("9"));
    grid.Renumber();
    EXPECT_EQ(ComputedNumbers(grid), (std::vector<std::string>{"-", "-", "-", "-", "-", "-", "9", "-", "*"}));
}

TEST(Numbering, DifferingLightNumbersConflict) {
    Grid grid;
    BlockedGrid(grid, {"...", ".#.", "..."});
    const Cell& corner = *grid.CellAt(0, 0);
    corner.GetLight(true)->SetNumberText(0, std::string("4"));
    corner.GetLight(false)->SetNumberText(0, std::string("4"));
    grid.Renumber();
    EXPECT_FALSE(corner.NumberConflict());
    corner.GetLight(false)->SetNumberText(0, std::string("6"));
    grid.Renumber();
    // When the across and down lights disagree, the across number is shown and the conflict is
    // flagged.
    EXPECT_EQ(corner.GetComputedNumber(), std::string("4"));
    EXPECT_TRUE(corner.NumberConflict());
    // Both lights say 4 again after this, so the checks below see the cell's own text override
    // lights that agree.
    grid.CellAt(0, 0)->SetNumberText(0, std::string(""));
    corner.GetLight(false)->SetNumberText(0, std::string("4"));
    grid.Renumber();
    EXPECT_FALSE(corner.GetComputedNumber());  // an empty own number text hides the number
    EXPECT_FALSE(corner.NumberConflict());
}

TEST(Numbering, NumbersTopLeftPutsAReversedLightsNumberAtItsLastCell) {
    for (int topLeft : {0, 1}) {
        Grid grid;
        grid.Setting(GridSetting::DirectionUnnormalised).SetOverride(1);
        grid.AllocateCells(5, 1);
        grid.Setting(GridSetting::DirectionUnnormalised).SetOverride(1);
        grid.Setting(GridSetting::NumbersTopLeft).SetOverride(topLeft);
        // The light runs from x 4 back to x 0 with a step of -1. Its number therefore belongs at x
        // 4, unless NumbersTopLeft moves it to x 0.
        grid.CreateLights({{4, 0, 0, 0, -1, 0}});
        grid.Renumber();
        EXPECT_EQ(grid.CellAt(topLeft ? 0 : 4, 0)->GetComputedNumber(), std::string("1")) << topLeft;
        EXPECT_FALSE(grid.CellAt(topLeft ? 4 : 0, 0)->GetComputedNumber()) << topLeft;
    }
}

TEST(Letters, AcrossLettersOverlayDownLettersWithAConflict) {
    Grid grid;
    BlockedGrid(grid, {"...", ".#.", "..."});
    Cell& corner = *grid.CellAt(0, 0);
    corner.GetLight(false)->SetText(std::string("F"));
    corner.GetLight(true)->SetText(std::string("E"));
    grid.UpdateCellText();
    // The down light's F is covered by the across light's E, and the conflict flag is what still
    // shows that they differ.
    EXPECT_EQ(corner.GetLetters(), std::string("E"));
    EXPECT_TRUE(corner.LetterConflict());
    corner.GetLight(false)->SetText(std::string("E"));
    grid.UpdateCellText();
    EXPECT_FALSE(corner.LetterConflict());
    // This cell lies on the bottom across light, which has no text, so it has no letters.
    EXPECT_FALSE(grid.CellAt(1, 2)->GetLetters());
}

TEST(Letters, MarksWhereNoBarCanStandAreCleared) {
    Grid grid;
    BlockedGrid(grid, {"...", ".#.", "..."});
    Cell& top = *grid.CellAt(1, 0);
    grid.SetEdgeValue(top, South, -2);  // between a light cell and a solid block
    grid.SetEdgeValue(top, East, -2);   // between two light cells
    // Besides letters, this call tidies the edge marks: the south mark goes back to 0 while the
    // east one keeps its -2.
    grid.UpdateCellText();
    EXPECT_EQ(grid.EdgeValue(top, South), 0);
    EXPECT_EQ(grid.EdgeValue(top, East), -2);
}

}  // namespace
