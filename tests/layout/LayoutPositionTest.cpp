/*
 * Checks how LayoutModel turns view pixels into document positions and back, and how the caret
 * steps by word and by line. The fixture lays out one small document whose sizes are round numbers
 * under the fixed measure, so expected values can be worked out by hand. Positions count the
 * characters of the flattened text, where a paragraph end and the grid picture take one each:
 * "third line" starts at 14 and page 1 at 25.
 */
#include <gtest/gtest.h>

#include "../richtext/DocumentBuilder.h"
#include "FillTesting.h"
#include "LayoutTesting.h"
#include "dictionary/KZDictionaryList.h"
#include "layout/LayoutModel.h"

using namespace layout_testing;
using layout::LayoutModel;

namespace {

// Pages of three 200-twip lines; at zoom 150 a view pixel is 10 twips, so a character is 10
// pixels wide and a line 20 high. Page 0's text starts at (180, 180): "Hello world", the grid
// picture (30 x 20 pixels), "third line"; page 1, 384 pixels lower, holds "four-th it's". The
// gap between the pages meets in the middle at y 402.
struct PositionFixture : ::testing::Test {
    PositionFixture() {
        fill_testing::BlockedGrid(grid, {"...", ".#.", "..."});
        grid.SetMacro("_puzzle",
                      "{\\rtf1 {\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Hello world\\par \\{Grid\\}\\par "
                      "third line\\par four-th it's\\par }");
        // Zoom and picture size are set before SetLayout so that the layout uses them. A picture
        // 200 twips high makes its line as high as a text line, so three lines exactly fill the
        // 600-twip text area and the fourth starts page 1.
        source.settings[LayoutZoomFactor] = 150;
        source.natural = {300, 200};
        model.SetLayout(layout::Puzzle);
    }
    ~PositionFixture() override { KZDictionaryList::ReleaseAll(); }

    Grid grid;
    FakeGridSource source{2000, 600};
    gdi::RecordingContext dc;
    LayoutModel model{grid, source, dc};
};

TEST_F(PositionFixture, TheDocumentFillsTwoPages) {
    ASSERT_EQ(Flatten(model.Document()), "Hello world\n\x07\nthird line\nfour-th it's\n");
    ASSERT_EQ(model.Pages().size(), 2u);
    EXPECT_EQ(model.PageRect(), (ui::Rect{36, 36, 524, 384}));
}

TEST_F(PositionFixture, PointsBecomePositions) {
    const struct {
        int x, y;
        // A drag can also take in the paragraph end, once it is 180 twips (18 pixels) past the
        // text. "Hello world" ends at x 180 + 11 * 10 = 290, so 300 stays at 11 while 309 gives
        // 12.
        bool extending;
        std::int32_t position;
        bool onGrid;
        const char* why;
    } cases[] = {
        {50, 190, false, 0, false, "left of the line: its start"},
        {203, 190, false, 2, false, "nearer the boundary on the left"},
        {207, 190, false, 3, false, "nearer the boundary on the right"},
        {300, 190, false, 11, false, "right of the line: after its last character"},
        {300, 190, true, 11, false, "a drag less than 180 twips past the text"},
        {309, 190, true, 12, false, "a drag 180 twips past the text takes the line end"},
        {195, 210, false, 12, true, "on the grid picture"},
        {215, 210, false, 13, false, "right of the grid picture"},
        {183, 400, false, 14, false, "the gap's upper half belongs to page 0"},
        {183, 405, false, 25, false, "the gap's lower half to page 1"},
        {203, 900, false, 27, false, "below every line: the last line above the point"},
    };
    for (const auto& c : cases) {
        bool onGrid = false;
        EXPECT_EQ(model.PointToPosition({c.x, c.y}, c.extending, &onGrid), c.position) << c.why;
        EXPECT_EQ(onGrid, c.onGrid) << c.why;
    }
}

TEST_F(PositionFixture, TheCaretStandsOnItsLine) {
    EXPECT_EQ(model.CaretRect(0), (layout::CaretBox{180, 180, 196, 200}));
    EXPECT_EQ(model.CaretRect(3).x, 210);
    // Position 25 starts page 1, so 26 is one character in: x 180 + 10, top 180 + 384 = 564.
    EXPECT_EQ(model.CaretRect(26), (layout::CaretBox{190, 564, 580, 584})) << "page 1, second character";
}

TEST_F(PositionFixture, WordBoundaries) {
    using enum layout::WordMode;
    const struct {
        std::int32_t from;
        layout::WordMode mode;
        // Hyphen and apostrophe belong to the word: from 26 the end is 32, after "four-th", and
        // from 35 the start is 33. Steps by word pass over the grid picture, from 8 to 14 and from
        // 14 back to 6.
        std::int32_t to;
    } cases[] = {
        {2, WordStart, 0},    {2, WordEnd, 5},      {8, WordStart, 6},     {8, WordEnd, 11},     {26, WordEnd, 32},
        {35, WordStart, 33},  {2, NextWord, 6},     {8, NextWord, 14},     {14, NextWord, 20},   {37, NextWord, 37},
        {8, PreviousWord, 6}, {6, PreviousWord, 0}, {14, PreviousWord, 6}, {0, PreviousWord, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(model.WordBoundary(c.from, c.mode), c.to) << c.from << " mode " << c.mode;
}

TEST_F(PositionFixture, UpAndDownCrossPages) {
    model.Select(17, 17);  // "thi|rd" on page 0's last line
    // 17 is three characters into its line, hence 25 + 3 = 28.
    EXPECT_EQ(model.LineStepTarget(true), 28) << "the same x on page 1's first line";
    model.Select(28, 28);
    EXPECT_EQ(model.LineStepTarget(false), 17);
    model.Select(2, 2);
    EXPECT_EQ(model.LineStepTarget(false), 2) << "the first line stays";
}

}  // namespace
