/*
 * Checks the texts and numbers that explain why a light or a whole grid cannot be filled.
 * SmallExample supplies a grid in which the across light has matching words but its crossing light
 * has none. The tests ask the across light, the down light and then the grid for the reason, and
 * compare the wording exactly.
 */
#include "FillTesting.h"

#include "dictionary/KZDictionaryList.h"
#include "document/HeadlessGridView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace fill_testing;

namespace {

class FillExplanationTest : public ::testing::Test {
protected:
    // Runs after the test body has returned, so the grids local to it are gone before the
    // dictionaries are released.
    void TearDown() override { KZDictionaryList::ReleaseAll(); }
};

// An across light C.T whose unknown cell a down light .BE crosses; no word of the down light
// takes A or O there, so CAT and COT both fail at that crossing.
struct SmallExample {
    SmallExample() {
        BlockedGrid(grid, {"C.T", "#B#", "#E#"});
        grid.SetDictionary(WordList({"CAT", "COT", "AXE", "ORE", "BET"}), false);
        across = LightAt(grid, 0, 0, true);
        down = LightAt(grid, 1, 0, false);
    }
    // Declared before the view, which is given its address, so the grid is built first and
    // destroyed last.
    Grid grid;
    HeadlessGridView view{&grid};
    Light* across = nullptr;
    Light* down = nullptr;
};

TEST_F(FillExplanationTest, TheTreeUnderlinesTheCrossingLettersThatFail) {
    SmallExample example;
    ASSERT_NE(example.across, nullptr);
    const std::string label = example.across->Label(false);
    const std::string pad(label.size() + 1, ' ');
    std::string reasons;
    std::string tree;
    int level = -1;
    int count = 0;
    // A result of 0 means that no fill was found; the depth of 2 lets the search go on into the
    // crossing light.
    EXPECT_EQ(example.across->ExplainNoFillText(nullptr, reasons, &tree, 2, &level, &count), 0);
    const std::string downLabel = example.down->Label(false);
    EXPECT_EQ(tree, label + " C.T matches\n" + pad + "C{\\ul A}T\n" + pad + "  " + downLabel +
                        " {\\ul A}BE has no matches\n" + pad + "C{\\ul O}T\n" + pad + "  " + downLabel +
                        " {\\ul O}BE has no matches\n");
    // The failure lies one step away, at the crossing light, after two words matched C.T. The down
    // light asked directly in the next test fails at level 0 with a count of 0.
    EXPECT_EQ(level, 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(reasons, "");
}

TEST_F(FillExplanationTest, ReasonsAndLevelsOfSingleLights) {
    SmallExample example;
    std::string reasons;
    int level = -1;
    int count = -1;
    // Alone, the across light has words; the down light has none that end in B.
    EXPECT_EQ(example.across->ExplainNoFillText(nullptr, reasons, nullptr, 0, &level, &count), 1);
    EXPECT_EQ(example.down->ExplainNoFillText(nullptr, reasons, nullptr, 0, &level, &count), 0);
    EXPECT_EQ(level, 0);
    EXPECT_EQ(count, 0);
    Grid grid;
    BlockedGrid(grid, {"....."});
    grid.SetDictionary(WordList({"cat", "ox"}), false);
    reasons.clear();
    EXPECT_EQ(LightAt(grid, 0, 0, true)->ExplainNoFillText(nullptr, reasons, nullptr, 2, &level, &count), 0);
    EXPECT_EQ(reasons, " (no 5 letter words in dictionaries)");
    Grid unknown;
    // There is a three-letter word, but Q occurs in neither word of the list, and that decides the
    // reason given.
    BlockedGrid(unknown, {"Q.."});
    unknown.SetDictionary(WordList({"cat", "ox"}), false);
    reasons.clear();
    EXPECT_EQ(LightAt(unknown, 0, 0, true)->ExplainNoFillText(nullptr, reasons, nullptr, 2, &level, &count), 0);
    EXPECT_EQ(reasons, " (non-alphabetic characters in light)");
}

TEST_F(FillExplanationTest, AFailedFillBlamesTheLightNoWordFits) {
    SmallExample example;
    std::vector<Light*> lights = example.grid.Lights();
    Light* failed = nullptr;
    std::string explanation;
    EXPECT_EQ(example.grid.ExplainFailedFill(&failed, explanation, lights, 0), 0);
    EXPECT_EQ(failed, example.down);
    // The call also reorders the caller's list, leaving the blamed light in front.
    EXPECT_EQ(lights.front(), example.down);
    EXPECT_EQ(explanation, "\n\n" + example.down->Label(false) + " .BE has no matches\n");
}

}  // namespace
