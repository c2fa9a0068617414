/*
 * Checks how lights of a small grid turn into a word search pattern and caption. Letters stay as
 * they are, an unshared empty cell becomes a dot, and one shared by two chosen lights gets the
 * same digit in both.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../document/GridTestSupport.h"
#include "document/Cell.h"
#include "document/Light.h"
#include "wordsearchwindows/QELLightPattern.h"

using testing_support::BlockedGrid;

namespace {

Light* Find(Grid& grid, bool across) {
    for (Light* light : grid.Lights())
        if (light->IsAcross() == across) return light;
    return nullptr;
}

void Letters(Grid& grid, int x, int y, const std::string& text) { grid.CellAt(x, y)->SetLetters(text, false); }

}  // namespace

TEST(QELLightPattern, CrossingLightsShareTheirEmptyCellAsAVariable) {
    Grid grid;
    BlockedGrid(grid, {"...", "#.#"});
    Letters(grid, 0, 0, "B");
    Letters(grid, 2, 0, "T");
    Letters(grid, 1, 1, "A");
    Light* across = Find(grid, true);
    Light* down = Find(grid, false);
    const QELLightPattern made = MakeLightPattern({down, across});
    // The across light comes first although down was passed first; 0 in both groups is the empty
    // cell at column 1, row 0.
    EXPECT_EQ(made.pattern, "(B0T)(0A)");
    EXPECT_EQ(made.caption, across->Label(false) + " " + down->Label(false) + " - Word Search");
}

TEST(QELLightPattern, ARestrictionJoinsTheLettersAndSpecialCharactersAreEscaped) {
    Grid grid;
    BlockedGrid(grid, {"...", "#.#"});
    Letters(grid, 0, 0, "C");
    Letters(grid, 2, 0, "3");
    Light* across = Find(grid, true);
    Light* down = Find(grid, false);
    // Alone, the light shares its middle cell with no other, hence the dot; the literal 3 is
    // escaped because bare digits are variables.
    EXPECT_EQ(MakeLightPattern({across}).pattern, "C.\\3");
    Letters(grid, 2, 0, "(");
    EXPECT_EQ(MakeLightPattern({across}).pattern, "C.\\(");
    Letters(grid, 2, 0, "-");
    across->SetPattern(std::string("C?T"));
    EXPECT_EQ(MakeLightPattern({across}).pattern, "C.- & (C?T)");
    // With several lights the restriction follows a semicolon inside its own light's brackets, not
    // an ampersand.
    EXPECT_EQ(MakeLightPattern({down, across}).pattern, "(C0-;(C?T))(0.)");
}

TEST(QELLightPattern, OnlyTenSharedEmptyPlacesBecomeVariables) {
    Grid grid;
    // Three across lights meet four down lights in twelve empty cells, two more than the ten
    // digits can name.
    BlockedGrid(grid, {".......", ".#.#.#.", ".......", ".#.#.#.", "......."});
    std::vector<Light*> lights = grid.Lights();
    const std::string pattern = MakeLightPattern(lights).pattern;
    for (char digit = '0'; digit <= '9'; ++digit) EXPECT_NE(pattern.find(digit), std::string::npos) << digit;
    EXPECT_NE(pattern.find('.'), std::string::npos);
}

TEST(QELLightPattern, WithoutLightsTheCaptionIsWordSearch) {
    EXPECT_EQ(MakeLightPattern({}).caption, "Word Search");
    EXPECT_EQ(MakeLightPattern({}).pattern, "");
}
