/*
 * Tests how a cell keeps its text, letters, fills and colours, and how these interact with the
 * lights that run through it. Each test gets a fresh grid of 5 by 5 cells and adds the lights it
 * needs. A light is given as its first cell, its last cell and the step between cells, so {0, 0,
 * 2, 0, 1, 0} covers the first three cells of the top row. Changes are made on the cell, the light
 * or the grid and often checked on another of them, since much of what a cell reports is looked up
 * there.
 */
#include <gtest/gtest.h>

#include "GridTestSupport.h"
#include "document/Grid.h"

namespace {

struct CellFixture : ::testing::Test {
    CellFixture() { grid.AllocateCells(5, 5); }
    Grid grid;
};

TEST_F(CellFixture, BlockTypeIsIgnoredWhileALightIsAttached) {
    Cell& cell = *grid.CellAt(1, 0);
    Light* light = grid.CreateLights({{0, 0, 2, 0, 1, 0}});
    // The call has no effect while the light is there, and nothing is remembered: the type has to
    // be set again once the light is gone.
    cell.SetBlockHole(1);
    EXPECT_EQ(cell.BlockType(), -1);
    grid.DestroyLight(light);
    cell.SetBlockHole(1);
    EXPECT_EQ(cell.BlockType(), 1);
}

// Every reader walks the lights a cell holds; the one left after the first is destroyed is among them.
TEST_F(CellFixture, TheLightLeftWhenTheFirstGoesIsTheCellsFirst) {
    Cell& cell = *grid.CellAt(0, 0);
    Light* across = grid.CreateLights({{0, 0, 2, 0, 1, 0}});
    Light* down = grid.CreateLights({{0, 0, 0, 2, 0, 1}});
    ASSERT_EQ(std::vector<Light*>(cell.Lights().begin(), cell.Lights().end()), (std::vector<Light*>{across, down}));
    grid.DestroyLight(across);
    EXPECT_EQ(std::vector<Light*>(cell.Lights().begin(), cell.Lights().end()), std::vector<Light*>{down});
    // The remaining light moves up to index 0, and a light created later is placed behind it.
    EXPECT_EQ(cell.IndexIn(down), 0);
    Light* again = grid.CreateLights({{0, 0, 3, 0, 1, 0}});
    EXPECT_EQ(std::vector<Light*>(cell.Lights().begin(), cell.Lights().end()), (std::vector<Light*>{down, again}));
}

TEST_F(CellFixture, BlockTypeFollowsTheGridSetting) {
    const Cell& cell = *grid.CellAt(0, 0);
    EXPECT_EQ(cell.GetBlockHole(), 0);
    // The cell has no value of its own, so the override on the grid shows through without the cell
    // being touched.
    grid.Setting(GridSetting::BlockHole).SetOverride(1);
    EXPECT_EQ(cell.GetBlockHole(), 1);
}

TEST_F(CellFixture, TextLengthCountsAMissingTextAsOneLetter) {
    Cell& cell = *grid.CellAt(0, 0);
    EXPECT_EQ(cell.GetTextLength(), 1);
    // An empty text is not the same as a missing one: it counts 0 letters, the missing one 1.
    cell.SetText(std::string(""), 0);
    EXPECT_EQ(cell.GetTextLength(), 0);
    cell.SetText(std::string("TH"), 0);
    EXPECT_EQ(cell.GetTextLength(), 2);
}

TEST_F(CellFixture, DisplayTextFillsUnknownLetters) {
    Cell& cell = *grid.CellAt(0, 0);
    // The dot stands for an unknown letter. The fill letter, and after it the preview letter,
    // takes its place, while A and C stay as they are.
    cell.SetLetters(std::string("A.C"), false);
    cell.SetFillLetter('B');
    cell.CommitFillLetter();
    EXPECT_EQ(cell.GetDisplayText(), "ABC");
    EXPECT_EQ(cell.GetLetterState(), LetterFromFillLetter);
    cell.ClearFillLetter();
    cell.SetPreviewLetter('X');
    EXPECT_EQ(cell.GetDisplayText(), "AXC");
    EXPECT_EQ(cell.GetLetterState(), LetterPreviewed);
    // The preview letter was not cleared by the test, but with no dot left to fill the letters
    // count as known.
    cell.SetLetters(std::string("ABC"), false);
    EXPECT_EQ(cell.GetLetterState(), LetterKnown);
}

TEST_F(CellFixture, SameTextInModeTwoClearsFillsButLeavesTheLightClean) {
    Cell& cell = *grid.CellAt(0, 0);
    cell.SetText(std::string("Q"), 0);
    Light* light = grid.CreateLights({{0, 0, 3, 0, 1, 0}});
    light->SetAnswer(std::string("QUIT"));
    light->SetFill(0, std::string("QUAY"), std::nullopt, std::string("QUAY"), 0);
    // Setting the text it already has still drops the stored fill, but does not mark the light
    // dirty; only the change to R does that.
    cell.SetText(std::string("Q"), 2);
    EXPECT_FALSE(light->TextDirty());
    EXPECT_EQ(light->StoredFill(0), nullptr);
    cell.SetText(std::string("R"), 2);
    EXPECT_TRUE(light->TextDirty());
}

TEST_F(CellFixture, BlankEnteredInACellWithoutLightsRemovesItsText) {
    Cell& cell = *grid.CellAt(0, 0);
    cell.EnterLetter('K');
    EXPECT_EQ(cell.Text(), std::string("K"));
    cell.EnterLetter(' ');
    // The blank leaves the cell with no text at all, not with a text holding a space.
    EXPECT_FALSE(cell.Text());
}

TEST_F(CellFixture, EnteredLetterGoesIntoBothLights) {
    grid.CreateLights({{0, 1, 4, 1, 1, 0}});
    grid.CreateLights({{2, 0, 2, 4, 0, 1}});
    grid.CellAt(2, 1)->EnterLetter('M');
    // The cell is the third of the across light and the second of the down light, hence two dots
    // in one text and one in the other. Empty cells after the letter add nothing.
    EXPECT_EQ(grid.CellAt(2, 1)->GetLight(true)->Text(), std::string("..M"));
    EXPECT_EQ(grid.CellAt(2, 1)->GetLight(false)->Text(), std::string(".M"));
}

TEST_F(CellFixture, CopyCarriesPropertiesButNoLights) {
    Cell& source = *grid.CellAt(0, 0);
    grid.CreateLights({{0, 0, 3, 0, 1, 0}});
    source.SetText(std::string("AB"), 0);
    source.SetTextBlank(true);
    source.SetMarker(1);
    const Colour red = 0xff;
    source.SetBackgroundColour(&red);
    Cell copy;
    copy = source;
    EXPECT_EQ(copy.Text(), std::string("AB"));
    EXPECT_TRUE(copy.TextBlank());
    EXPECT_EQ(copy.Marker(), 1);
    EXPECT_EQ(copy.BackgroundColour(), red);
    // The lights stay with the source, and so does the number computed for it.
    EXPECT_EQ(copy.LightCount(), 0);
    EXPECT_EQ(copy.GetOtherLight(nullptr), nullptr);
    EXPECT_FALSE(copy.GetComputedNumber());
}

TEST_F(CellFixture, BackgroundAndFontComeFromTheCellThenTheAcrossThenTheDownLight) {
    Light* across = grid.CreateLights({{0, 0, 3, 0, 1, 0}});
    Light* down = grid.CreateLights({{1, 0, 1, 3, 0, 1}});
    const Cell& cell = *grid.CellAt(1, 0);
    const Colour red = 0x0000ff, green = 0x00ff00, blue = 0xff0000, grey = 0x808080;
    EXPECT_FALSE(cell.FindBackgroundColour(false));
    down->SetBackgroundColour(&blue);
    EXPECT_EQ(cell.FindBackgroundColour(true), blue);
    across->SetHighlightColour(&green);
    // With true, highlights take part, and the across light's green comes before the down light's
    // blue. With false the green is passed over and blue is found again.
    EXPECT_EQ(cell.FindBackgroundColour(true), green);
    EXPECT_EQ(cell.FindBackgroundColour(false), blue);
    grid.CellAt(1, 0)->SetBackgroundColour(&red);
    // The cell's own background beats even a highlight on a light; its own highlight in turn beats
    // that background.
    EXPECT_EQ(cell.FindBackgroundColour(true), red);
    grid.CellAt(1, 0)->SetHighlightColour(&grey);
    EXPECT_EQ(cell.FindBackgroundColour(true), grey);
    FontRecord font;
    font.font.SetFaceName("Courier New");
    EXPECT_EQ(cell.FindTextFont(), nullptr);
    // Only the down light has a font, so the search passes the cell and the across light first.
    down->SetTextFont(&font);
    ASSERT_NE(cell.FindTextFont(), nullptr);
    EXPECT_EQ(cell.FindTextFont()->font.faceName, "Courier New");
}

TEST_F(CellFixture, FillLetterStartsFromTheLettersThenTheNewestFill) {
    Light* across = grid.CreateLights({{0, 0, 3, 0, 1, 0}});
    Cell& cell = *grid.CellAt(2, 0);
    cell.SetLetters(std::string("K"), false);
    cell.InitFillLetter();
    EXPECT_EQ(cell.FillLetter(), 'K');
    grid.SetFillCounters(0, 2);
    across->SetFill(1, std::string("WORD"), std::nullopt, std::string("WORD"), -1);
    cell.InitFillLetter();
    // The cell is at index 2 of the light, which is the R of WORD. The fill wins although the cell
    // still has its letter K.
    EXPECT_EQ(cell.FillLetter(), 'R');
    EXPECT_EQ(cell.ShownFillLetter(), 'R');
}

TEST_F(CellFixture, TextBlankAloneIsNoProperty) {
    Cell& cell = *grid.CellAt(0, 0);
    EXPECT_FALSE(cell.HasProperties());
    cell.SetTextBlank(true);  // without a text there is nothing to show
    EXPECT_FALSE(cell.TextBlank());
    // An edge of its own does count as a property, unlike the blank flag, which did not even stay
    // set without a text.
    cell.SetOwnEdge(East, -1);
    EXPECT_TRUE(cell.HasProperties());
}

TEST_F(CellFixture, ReplaceTextShiftsTheLightsLetters) {
    Light* light = grid.CreateLights({{0, 0, 3, 0, 1, 0}});
    light->SetText(std::string("ABCD"));
    Cell& second = *grid.CellAt(1, 0);
    second.ReplaceText(2, std::string("BX"), RenewNothing);  // typed X after B: the cursor stands after it
    // The light receives a dot for the added letter, not the X itself, and C and D move one place
    // to the right instead of being overwritten. Removing that letter moves them back.
    EXPECT_EQ(light->Text(), std::string("AB.CD"));
    second.ReplaceText(1, std::nullopt, RenewNothing);  // the second letter of the cell went
    EXPECT_EQ(light->Text(), std::string("ABCD"));
}

}  // namespace
