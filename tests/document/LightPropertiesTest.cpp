/*
 * Checks the settings that shape a light, namely gimmicks and letter restrictions, and the texts a
 * grid stores. A light takes its gimmick or pattern from the grid until it has its own, and the
 * down lights follow the across setting until they are given a separate one. No dictionary is
 * opened, so the results depend on the settings alone. Gimmicks appear here as bare type numbers.
 */
#include <gtest/gtest.h>

#include "GridTestSupport.h"
#include "document/Grid.h"

namespace {
using testing_support::FullGrid;
using testing_support::RecordingView;

// Provides one across light of six cells. The cells are allocated first because the light is laid
// over them, and the pointer belongs to the grid in the same fixture.
struct GimmickFixture : ::testing::Test {
    GimmickFixture() {
        grid.AllocateCells(6, 6);
        light = grid.CreateLights({{0, 0, 5, 0, 1, 0}});
    }
    Grid grid;
    Light* light = nullptr;
};

// The type alone does not settle the matter: type 5 decouples the text with two letters but not
// with one, while types 4 and 2 do so even with none.
TEST_F(GimmickFixture, WhichGimmicksDecoupleTheGridText) {
    const struct {
        int type;
        const char* letters;
        bool decouples;
    } cases[] = {
        {11, "AB", false}, {5, "AB", true},   {5, "A", false}, {4, "", true},
        {2, "", true},     {1, "KEY", false}, {12, "", false}, {0, "", false},
    };
    for (const auto& c : cases) {
        // The type is set before the letters, since a change of type can empty them, as the grid
        // tests below show.
        light->SetGimmick(c.type, Light::SettingChange::Load);
        if (c.type != 0 && c.type != 12)
            light->SetGimmickLetters(0, std::string(c.letters), Light::SettingChange::Load);
        EXPECT_EQ(light->GimmickDecouplesText(), c.decouples) << "type " << c.type << " letters " << c.letters;
    }
}

// The light has six cells. Two letters under type 4 make every answer exactly 6 + 2 = 8 long. Type
// 5 has the same minimum but allows up to 14, and type 2 replaces letters without adding any, so
// the range stays 6 to 6.
TEST_F(GimmickFixture, AnswerLengthsGrowByTheLatentLetters) {
    const struct {
        int type;
        const char* letters;
        int shortest, longest;
    } cases[] = {{5, "AB", 8, 14}, {4, "AB", 8, 8}, {2, "XY", 6, 6}, {0, "", 6, 6}};
    for (const auto& c : cases) {
        light->SetGimmick(c.type, Light::SettingChange::Load);
        if (c.type != 0) light->SetGimmickLetters(0, std::string(c.letters), Light::SettingChange::Load);
        int shortest = 0;
        int longest = 0;
        light->AnswerLengthRange(&shortest, &longest);
        EXPECT_EQ(shortest, c.shortest) << "type " << c.type;
        EXPECT_EQ(longest, c.longest) << "type " << c.type;
    }
}

// The code is a short name for the type, followed by letters where the type shows them. Missing
// letters are marked in two ways: "?" for type 6 and a full stop for the second letter of type 2,
// as in "MP E-.".
TEST_F(GimmickFixture, GimmickCodes) {
    const struct {
        int type;
        const char* first;
        const char* second;
        const char* code;
    } cases[] = {
        {6, "QZ", "", "LL QZ"}, {6, "", "", "LL ?"}, {2, "E", "", "MP E-."}, {2, "E", "I", "MP E-I"},
        {1, "", "", "SC"},      {3, "", "", "PF"},   {12, "", "", "RV"},     {0, "", "", ""},
    };
    for (const auto& c : cases) {
        light->SetGimmick(c.type, Light::SettingChange::Load);
        if (c.type != 0 && c.type != 12) {
            light->SetGimmickLetters(0, std::string(c.first), Light::SettingChange::Load);
            light->SetGimmickLetters(1, std::string(c.second), Light::SettingChange::Load);
        }
        EXPECT_EQ(light->GimmickCode(), c.code) << "type " << c.type;
    }
}

TEST_F(GimmickFixture, OwnGimmickStartsFromTheGridsMisprint) {
    grid.SetGimmick(2, false, true);
    grid.SetGimmickLetters(0, std::string("E"), false, true);
    grid.SetGimmickUndistributed(true, false, true);
    std::string letters;
    EXPECT_EQ(light->Gimmick(&letters), 2);
    EXPECT_EQ(letters, "E.");
    // Taking its own gimmick copies the grid's values into the light. The second letter is copied
    // as an empty string; the full stop in "E." above is just how the combined letters show that
    // it is missing.
    light->SetOwnGimmick(true, Light::SettingChange::Load);
    EXPECT_TRUE(light->HasOwnGimmick());
    EXPECT_EQ(light->OwnGimmickLetters(0), std::string("E"));
    EXPECT_EQ(light->OwnGimmickLetters(1), std::string(""));
    light->SetOwnGimmick(false, Light::SettingChange::Load);
    EXPECT_FALSE(light->HasOwnGimmick());
    EXPECT_FALSE(light->OwnGimmickLetters(0));
}

// An edit makes the old answer and fills meaningless, so they go and the text is marked dirty for
// a new lookup. The other tests here pass Load, as when settings are read in.
TEST_F(GimmickFixture, GimmickSettingsChangeDropsTheAnswerAndFills) {
    light->SetAnswer(std::string("ANSWER"));
    light->SetFill(0, std::string("ANSWER"), std::nullopt, std::string("ANSWER"), -1);
    light->SetGimmick(5, Light::SettingChange::Edit);
    EXPECT_FALSE(light->Answer(false));
    EXPECT_TRUE(light->TextDirty());
    EXPECT_EQ(light->StoredFill(0), nullptr);
}

// A full 3 by 3 grid has six lights. Three letters reach the first three, and the rest still have
// gimmick 4 but with an empty string.
TEST(GridGimmick, DistributedLettersGoOneToEachLightInGridOrder) {
    Grid grid;
    FullGrid(grid, 3, 3, false);
    grid.SetGimmick(4, false, true);
    grid.SetGimmickLetters(0, std::string("ABC"), false, true);
    std::vector<std::string> given;
    for (const Light* light : grid.Lights()) {
        std::string letters;
        EXPECT_EQ(grid.LightGimmick(*light, &letters), 4);
        given.push_back(letters);
    }
    EXPECT_EQ(given, (std::vector<std::string>{"A", "B", "C", "", "", ""}));
}

// Going from type 5 to 9 keeps "XY", and going on to type 2 empties it. Type 0 leaves no value at
// all, which differs from an empty string.
TEST(GridGimmick, LatentTypesKeepTheirLettersOtherTypesEmptyThem) {
    Grid grid;
    grid.SetGimmick(5, false, true);
    grid.SetGimmickLetters(0, std::string("XY"), false, true);
    grid.SetGimmick(9, false, true);
    EXPECT_EQ(grid.GimmickLetters(0, true), std::string("XY"));
    grid.SetGimmick(2, false, true);
    EXPECT_EQ(grid.GimmickLetters(0, true), std::string(""));
    grid.SetGimmick(0, false, true);
    EXPECT_FALSE(grid.GimmickLetters(0, true));
}

// The last argument chooses across or down. Type 1 set for across also holds for down until down
// gets type 3, which leaves across as it was. Clearing the grid ends the separation.
TEST(GridGimmick, DownLightsFollowTheAcrossGimmickUntilSeparated) {
    Grid grid;
    grid.SetGimmick(1, false, true);
    EXPECT_EQ(grid.GimmickType(false), 1);
    grid.SetGimmick(3, false, false);
    EXPECT_TRUE(grid.HasSeparateDownGimmick());
    EXPECT_EQ(grid.GimmickType(false), 3);
    EXPECT_EQ(grid.GimmickType(true), 1);
    grid.Clear();
    EXPECT_EQ(grid.GimmickType(false), 0);
    EXPECT_FALSE(grid.HasSeparateDownGimmick());
}

TEST(Restriction, JoinsTheLightOrGridPatternWithTheCellPatterns) {
    Grid grid;
    grid.AllocateCells(4, 4);
    RecordingView view(&grid);
    Light* across = grid.CreateLights({{0, 0, 3, 0, 1, 0}});
    Light* down = grid.CreateLights({{3, 0, 3, 3, 0, 1}});
    bool ignorePunctuation = false;
    EXPECT_FALSE(across->HasRestriction());
    grid.SetPattern(std::string("?A??"), true);
    EXPECT_TRUE(down->HasRestriction());
    EXPECT_EQ(down->RestrictionText(&ignorePunctuation), "?A??");
    grid.SetPattern(std::string(""), false);
    EXPECT_FALSE(down->HasRestriction());
    grid.CellAt(1, 0)->SetPattern(std::string("[AEIOU]"));
    // The cell patterns are written as one part with a full stop for each cell without a pattern,
    // so the class for cell 1 comes second. The light's own pattern, set next, replaces the grid's
    // part but not this one.
    EXPECT_EQ(across->RestrictionText(&ignorePunctuation), "?A?? & .([AEIOU])..");
    across->SetPattern(std::string("B???"));
    EXPECT_EQ(across->RestrictionText(&ignorePunctuation), "B??? & .([AEIOU])..");
    EXPECT_TRUE(ignorePunctuation);
    EXPECT_NE(across->CompareRestriction(*down), 0);
}

TEST(DocumentTexts, RestoreBracesTurnsFieldCharactersBack) {
    // The literal is split because a hexadecimal escape takes in all the hex digits that follow:
    // "\x1eb" would be read as one escape and swallow the b.
    const std::string text =
        "a\x1e"
        "b\x1f"
        "c";
    EXPECT_EQ(RestoreBraces(text, 0, -1), "a{b}c");
    // The arguments are start and length, and a length of -1 means up to the end. A start beyond
    // the five characters gives an empty string.
    EXPECT_EQ(RestoreBraces(text, 1, 2), "{b");
    EXPECT_EQ(RestoreBraces(text, 9, 2), "");
}

// Characters 7, 30 and 31 have a special meaning in stored text, so a macro value keeps them as
// readable tokens.
TEST(DocumentTexts, MacroValuesStoreFieldCharactersAsTokens) {
    Grid grid;
    grid.SetMacro("_puzzle", "x\x07y\x1ez\x1f");
    EXPECT_EQ(grid.Macros()[0].value, "x{Grid}y{Lbrace}z{Rbrace}");
    grid.SetMacro("No such", "v");
    grid.AddMacro("_puzzle");
    EXPECT_EQ(grid.Macros().size(), 7u);
}

// The entry given twice is listed once, and an empty place leaves out the " in " part. Capitals
// sort before small letters, so "loose" comes last. SetUnrecognisedPart replaces the whole
// collection.
TEST(DocumentTexts, UnrecognisedPartsAreSortedOnce) {
    Grid grid;
    grid.AddUnrecognisedPart("Grid", "Zed=1");
    grid.AddUnrecognisedPart("Light", "Abc=2");
    grid.AddUnrecognisedPart("Grid", "Zed=1");
    grid.AddUnrecognisedPart("", "loose");
    EXPECT_EQ(grid.UnrecognisedPartsText(), "Abc=2 in Light\nZed=1 in Grid\nloose");
    grid.SetUnrecognisedPart("only");
    EXPECT_EQ(grid.UnrecognisedPartsText(), "only");
}

TEST(DocumentTexts, ClearedGridHasNoSizeAndNoCells) {
    Grid grid;
    FullGrid(grid, 4, 4, true);
    grid.Clear();
    EXPECT_EQ(grid.Width(), 0);
    EXPECT_EQ(grid.CellAt(0, 0), nullptr);
    Grid::SelectionState selection;
    // Transposing and, below, refreshing a grid without cells must simply return. Resizing it is
    // refused.
    grid.Transpose(Grid::Transposition::Rotate, selection);
    EXPECT_FALSE(grid.Resize(1, 0, 0, 0));
    grid.Refresh();
}

}  // namespace
