/*
 * Checks what a light stores and how editing changes it: its text, clue, answer, fills, label and
 * cells. Most tests work on one across light of seven cells and some add crossing lights to see
 * changes carried over. A recurring rule is that typing makes the answer and fills out of date,
 * unless the text is decoupled from the answer. Texts may be absent or empty, and the tests keep
 * the two apart.
 */
#include <gtest/gtest.h>

#include "GridTestSupport.h"
#include "document/Grid.h"

namespace {

struct LightFixture : ::testing::Test {
    LightFixture() {
        grid.AllocateCells(7, 7);
        light = grid.CreateLights({{0, 0, 6, 0, 1, 0}});
    }
    // The axis letters are set by a free function and outlive the grid, so they are put back after
    // each test; otherwise labels in later tests would show 'a' in place of 'X'.
    ~LightFixture() override { ResetAxisLetters(); }
    Grid grid;
    Light* light = nullptr;
};

// A new light has empty strings for clue and explanation, not absent ones, and starts dirty so
// that its answer is looked up when first asked for.
TEST_F(LightFixture, NewLightState) {
    EXPECT_EQ(light->Clue(), std::string(""));
    EXPECT_EQ(light->Explanation(), std::string(""));
    EXPECT_TRUE(light->TextDirty());
    EXPECT_FALSE(light->TextDecoupled());
    for (int slot = 0; slot < Light::FillSlots; ++slot) EXPECT_EQ(light->StoredFill(slot), nullptr);
    EXPECT_EQ(grid.CellAt(3, 0)->IndexIn(light), 3);
}

// Blanks and full stops are dropped from the end in any mixture, so "AB. ." becomes "AB". At the
// front or in the middle they hold a position and stay. If nothing is left, the text is absent and
// not empty.
TEST_F(LightFixture, SetTextTrimsTrailingBlanksAndFullStops) {
    const struct {
        const char* typed;
        MaybeText stored;
    } cases[] = {
        {"AB. .", std::string("AB")}, {"  A", std::string("  A")}, {"..", std::nullopt},
        {"", std::nullopt},           {"A.B", std::string("A.B")},
    };
    for (const auto& c : cases) {
        light->SetText(std::string(c.typed));
        EXPECT_EQ(light->Text(), c.stored) << "typed \"" << c.typed << '"';
    }
}

// The line break goes in just when there is text on both sides of it. Appending an absent clue
// changes nothing, while setting one without append removes the clue.
TEST_F(LightFixture, ClueAppendsWithALineBreak) {
    const struct {
        MaybeText before;
        MaybeText given;
        bool append;
        MaybeText after;
    } cases[] = {
        {std::string("a"), std::string("x"), true, std::string("a\r\nx")},
        {std::string(""), std::string("x"), true, std::string("x")},
        {std::nullopt, std::string("x"), true, std::string("x")},
        {std::string("a"), std::nullopt, true, std::string("a")},
        {std::string("a"), std::nullopt, false, std::nullopt},
        {std::string("a"), std::string("x"), false, std::string("x")},
    };
    for (const auto& c : cases) {
        light->SetClue(c.before, false);
        light->SetClue(c.given, c.append);
        EXPECT_EQ(light->Clue(), c.after) << c.before.value_or("(none)") << " + " << c.given.value_or("(none)");
    }
}

// "AB" typed at offset 5 is padded at 2, 3 and 4 to give "AB...X". When inserting, a backspace
// removes the letter before the offset and closes the gap. When overwriting it just steps back, so
// "\bX" at 3 in "ABCD" puts X over the C. A blank makes the letter unknown, and a negative offset
// counts as 0.
TEST_F(LightFixture, TypingBeyondTheTextPadsWithUnknownLetters) {
    const struct {
        const char* before;
        int offset;
        bool insert;
        const char* typed;
        const char* after;
    } cases[] = {
        {"AB", 5, false, "X", "AB...X"},   {"ABC", 1, false, "X", "AXC"}, {"ABC", 1, true, "X", "AXBC"},
        {"ABC", 0, false, "\b", "ABC"},    {"ABC", 2, true, "\b", "AC"},  {"ABC", 1, false, " ", "A.C"},
        {"ABCD", 3, false, "\bX", "ABXD"}, {"", 0, false, "Q", "Q"},      {"AB", -4, false, "X", "XB"},
    };
    for (const auto& c : cases) {
        light->SetText(std::string(c.before));
        light->InsertText(c.offset, c.insert, c.typed, RenewOwn);
        EXPECT_EQ(light->Text().value_or(""), c.after) << c.before << " at " << c.offset;
    }
}

TEST_F(LightFixture, TypingFarBeyondTheTextLimitChangesNothing) {
    light->SetText(std::string("AB"));
    // Padding up to such an offset would create a huge text, so the call is ignored and the text
    // stays as it was.
    light->InsertText(5000000, false, "X", RenewOwn);
    EXPECT_EQ(light->Text(), std::string("AB"));
}

TEST_F(LightFixture, TypingDropsTheAnswerUnlessDecoupled) {
    light->SetFill(0, std::string("ANSWERS"), std::nullopt, std::string("ANSWERS"), 0);
    light->SetAnswer(std::string("ANSWERS"));
    // A backspace at offset 0 has no letter to remove, yet it counts as typing and drops the
    // answer and the fill.
    light->InsertText(0, false, "\b", RenewOwn);
    EXPECT_FALSE(light->Answer(false));
    EXPECT_EQ(light->StoredFill(0), nullptr);
    light->SetAnswer(std::string("ANSWERS"));
    light->SetTextDecoupled(true);
    light->InsertText(0, false, "Q", RenewOwn);
    EXPECT_EQ(light->Answer(false), std::string("ANSWERS"));
}

// The letter typed at offset 2 is also the first letter of the down light there, so CAT becomes
// XAT. The light at column 4 has no letter in that place, and typing does not give it one.
TEST_F(LightFixture, TypingOverACrossingLetterChangesTheCrossingLight) {
    Light* down = grid.CreateLights({{2, 0, 2, 3, 0, 1}});
    Light* other = grid.CreateLights({{4, 0, 4, 3, 0, 1}});
    down->SetText(std::string("CAT"));
    light->SetText(std::string("ABCDEFG"));
    light->TypeCharacter(2, false, 'X');
    EXPECT_EQ(down->Text(), std::string("XAT"));
    EXPECT_FALSE(other->Text());  // a '.' in the crossing light stays '.'
    light->TypeCharacter(4, false, 'Y');
    EXPECT_FALSE(other->Text());
}

TEST_F(LightFixture, LabelUsesTheAxisLetters) {
    // The enumeration follows the words of the answer, 3 and 5, and not the seven cells of the
    // light.
    light->SetAnswer(std::string("ICE CREAM"));
    grid.Refresh();
    ASSERT_EQ(light->NumberText(false, nullptr), "1");
    grid.CellAt(0, 0)->SetNumberText(0, std::string("7"));
    grid.Refresh();
    EXPECT_EQ(light->Label(true), "7X (3,5)");
    // The first letter is for across lights and the second for down lights. Labels use the new
    // letter at once, without another refresh.
    SetAxisLetters('a', 'd');
    EXPECT_EQ(light->Label(true), "7a (3,5)");
    EXPECT_EQ(light->Label(false), "7a");
    light->SetAnswer(std::nullopt);
    EXPECT_EQ(light->Label(true), "7a (7)");  // no enumeration: the cell count
}

// Without a number the label gives the first and last cell, counted from 1 with the row first:
// cells (0, 0) to (6, 0) become (1,1)-(1,7).
TEST_F(LightFixture, LabelWithoutANumberIsTheExtent) {
    grid.Setting(GridSetting::NumbersOff).SetOverride(1);
    grid.Refresh();
    EXPECT_EQ(light->Label(true), "(1,1)-(1,7)X (7)");
}

// The across light in row 1 is crossed at columns 0 and 3, so columns 1, 2 and 4 are unchecked.
// The last entries of the arrays allow a light of five cells 1 to 2 such cells; with 3 it has too
// many, which is state 2.
TEST_F(LightFixture, UnchStatusCountsUncheckedCellsAndRuns) {
    grid.AllocateCells(5, 3);
    Light* across = grid.CreateLights({{0, 1, 4, 1, 1, 0}});
    grid.CreateLights({{0, 0, 0, 2, 0, 1}});
    grid.CreateLights({{3, 0, 3, 2, 0, 1}});
    int minima[5] = {0, 0, 0, 0, 1};
    int maxima[5] = {1, 2, 3, 4, 2};
    grid.SetUnchModel(5, 2, minima, maxima);
    bool runTooLong = true;
    int state = -1, unches = -1, length = -1;
    EXPECT_FALSE(across->UnchStatus(&runTooLong, &state, &unches, &length));
    EXPECT_EQ(unches, 3);
    EXPECT_EQ(state, 2);
    EXPECT_EQ(length, 5);
}

TEST_F(LightFixture, FillsAndTheirComment) {
    grid.SetDictionary(std::string("/words/main.kzd;/words/words.kzd"), false);
    // Index 1 picks the second entry of the spec, and the comment uses its file name without
    // folder or ending: "words". An index of -1 means that no dictionary supplied the fill, so the
    // note stands alone.
    light->SetFill(0, std::string("WORDING"), std::string("a note"), std::string("WORDING"), 1);
    EXPECT_EQ(light->FillComment(), "words - a note");
    light->SetFillField(0, Light::FillField::Annotation, std::string(""));
    EXPECT_EQ(light->FillComment(), "words");
    light->SetFill(0, std::string("WORDING"), std::string("a note"), std::string("WORDING"), -1);
    EXPECT_EQ(light->FillComment(), "a note");
    // Removing the answer empties the whole slot. The fill created next therefore starts without
    // the old note and with dictionary -1.
    light->SetFillField(0, Light::FillField::Answer, std::nullopt);
    EXPECT_EQ(light->StoredFill(0), nullptr);
    light->SetFillField(0, Light::FillField::Answer, std::string("X"));
    EXPECT_FALSE(light->StoredFill(0)->annotation);
    EXPECT_EQ(light->StoredFill(0)->dictionary, -1);
}

TEST_F(LightFixture, CommitFillWithoutClueDatabases) {
    // The letters are seven, as many as the cells, while the answer has eight. The committed text
    // is taken from the fill's own letters and not worked out from the answer.
    light->SetFill(0, std::string("ST. ALBANS"), std::string("place"), std::string("STALBAN"), -1);
    light->SetClue(std::nullopt, false);
    {
        // The database list ends with this block, so what is checked below must be held by the
        // light itself.
        KZDatabaseList databases;
        light->CommitFill(0, RenewNothing, databases);
    }
    EXPECT_EQ(light->Answer(false), std::string("ST\\. ALBANS"));
    EXPECT_EQ(light->Text(), std::string("STALBAN"));
    EXPECT_EQ(light->Clue(), std::string(""));
    EXPECT_EQ(light->Explanation(), std::string(""));
    EXPECT_EQ(light->Comment(), std::string("place"));
    EXPECT_EQ(light->StoredFill(0), nullptr);
}

// Slot 0 holds nothing, and text and answer already agree, so a commit has nothing to bring in and
// must not overwrite the comment.
TEST_F(LightFixture, CommitOfAnEmptySlotLeavesAMatchingLightAlone) {
    light->SetText(std::string("ABCDEFG"));
    light->SetAnswer(std::string("ABCDEFG"));
    light->SetComment(std::string("mine"));
    {
        KZDatabaseList databases;
        light->CommitFill(0, RenewNothing, databases);
    }
    EXPECT_EQ(light->Comment(), std::string("mine"));
}

// The cells after the removed one move down by one index, so cell 2 becomes 1 and cell 6 becomes
// 5. The removed cell stays in the grid but belongs to no light.
TEST_F(LightFixture, RemoveCellClosesTheGapAndReindexes) {
    Cell* second = grid.CellAt(1, 0);
    EXPECT_FALSE(light->RemoveCell(second));
    EXPECT_EQ(light->CellCount(), 6);
    EXPECT_EQ(second->LightCount(), 0);
    EXPECT_EQ(grid.CellAt(2, 0)->IndexIn(light), 1);
    EXPECT_EQ(grid.CellAt(6, 0)->IndexIn(light), 5);
}

// With TH in cell 1 the seven cells hold eight letters, and from cell 2 on the letter offset is
// one more than the cell index. Offset 2 is therefore the H, position 1 inside cell 1.
TEST_F(LightFixture, LetterOffsetsCountMultiLetterCells) {
    grid.CellAt(1, 0)->SetText(std::string("TH"), 0);
    EXPECT_EQ(light->LetterCount(), 8);
    EXPECT_EQ(light->LetterOffset(0, grid.CellAt(2, 0)), 3);
    int inner = -1;
    EXPECT_EQ(light->CellAtOffset(2, &inner), grid.CellAt(1, 0));
    EXPECT_EQ(inner, 1);
    // Offset 8 is one past the last letter and is still accepted, as the place after the letter in
    // the last cell. Offset 9 has no cell.
    EXPECT_EQ(light->CellAtOffset(8, &inner), grid.CellAt(6, 0));
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(light->CellAtOffset(9, &inner), nullptr);
}

}  // namespace
