#include <gtest/gtest.h>

#include <climits>

#include "LayoutTesting.h"

using namespace layout_testing;
using layout::PageIndexList;

namespace {

struct PaginationFixture : ::testing::Test {
    std::vector<Row> Paginate(double scale = 1.0) {
        // Several tests paginate again after changing the document, the picture or the scale, so
        // the list starts empty on each run.
        pages.clear();
        length = layout::Paginate(dc, source, document, scale, scale, pages, 0, &maxGrid);
        return Rows(pages);
    }
    gdi::RecordingContext dc;
    FakeGridSource source;
    FormattedTextDocument document;
    PageIndexList pages;
    std::int32_t length = 0;
    // The most room a grid picture may take, column width by page height, in twips.
    ui::Size maxGrid;
};

// Lines are 200 twips: top at 1440, baseline 160 lower.
constexpr int kTop = 1440;
// slot counts line heights down from the top of the text area: slot 1 gives top 1640, baseline
// 1800 and bottom 1840.
Row LineRow(int page, int line, int start, int end, int slot, int x = kMargin) {
    const int top = kTop + 200 * slot;
    return Row{page, line, start, end, top, top + 160, top + 200, x};
}

// Ten characters fit, but "aaa bbb cc" would cut a word, so the first line ends at 7. The blank at
// 7 belongs to neither line, and the next one starts at 8.
TEST_F(PaginationFixture, WordsWrapAtBlanksThatCountButStayOutsideTheLines) {
    AddParagraph(document, {"aaa bbb ccc ddd"});
    EXPECT_EQ(Paginate(), (std::vector<Row>{LineRow(0, 0, 0, 7, 0), LineRow(0, 1, 8, 15, 1)}));
    // Fifteen characters and one position for the paragraph's end.
    EXPECT_EQ(length, 16);
    // A line's end is also kept as a segment index and a character within that segment; this wrap
    // falls inside the first segment.
    EXPECT_EQ(pages[0]->lines[0]->endSegment, 0);
    EXPECT_EQ(pages[0]->lines[0]->endChar, 7);
    EXPECT_EQ(pages[0]->lines[1]->endSegment, 1);  // ends at the segment's end
    EXPECT_EQ(pages[0]->lines[1]->endChar, 0);
}

// With no blank to wrap at, the word is cut where the column is full: ten characters, then the
// remaining five.
TEST_F(PaginationFixture, AWordWiderThanTheColumnBreaksByCharacters) {
    AddParagraph(document, {"abcdefghijklmno"});
    EXPECT_EQ(Paginate(), (std::vector<Row>{LineRow(0, 0, 0, 10, 0), LineRow(0, 1, 10, 15, 1)}));
}

// The column of 50 twips is narrower than one character. A line must still take one, or the layout
// would make no progress.
TEST_F(PaginationFixture, ANarrowColumnStillPlacesOneCharacterPerLine) {
    source.SetTextArea(50, 600);
    AddParagraph(document, {"ab"});
    EXPECT_EQ(Paginate(), (std::vector<Row>{LineRow(0, 0, 0, 1, 0), LineRow(0, 1, 1, 2, 1)}));
}

// An empty paragraph still takes one position and one line, so the four start at 0, 1, 3 and 4.
// Three lines of 200 fill the 600 twips, and the fourth opens page 1.
TEST_F(PaginationFixture, EmptyParagraphsAreLinesAndPagesOverflowToNewOnes) {
    for (const char* text : {"", "a", "", "b"}) AddParagraph(document, {text});
    EXPECT_EQ(Paginate(), (std::vector<Row>{LineRow(0, 0, 0, 0, 0), LineRow(0, 1, 1, 2, 1), LineRow(0, 2, 3, 3, 2),
                                            LineRow(1, 0, 4, 5, 0)}));
    EXPECT_EQ(pages.size(), 2u);
}

// The first paragraph's break finds page 0 still empty and adds no blank page; the second one's
// break moves "b" to page 1.
TEST_F(PaginationFixture, APageBreakStartsAPageUnlessThePageIsEmpty) {
    AddParagraph(document, {"a"}, DefaultParaFormat(), BreakPage);
    AddParagraph(document, {"b"}, DefaultParaFormat(), BreakPage);
    EXPECT_EQ(Paginate(), (std::vector<Row>{LineRow(0, 0, 0, 1, 0), LineRow(1, 0, 2, 3, 0)}));
}

// An indent of 2000 leaves nothing of a 1000 twip column. "hidden" still counts six characters and
// its end, so "seen" starts at 7 but takes the first line slot.
TEST_F(PaginationFixture, AParagraphWithoutRoomCountsItsPositionsWithoutLines) {
    ParaFormat wide = DefaultParaFormat();
    wide.StartIndent = 2000;
    AddParagraph(document, {"hidden"}, wide);
    AddParagraph(document, {"seen"});
    EXPECT_EQ(Paginate(), (std::vector<Row>{LineRow(0, 0, 7, 11, 0)}));
    EXPECT_EQ(length, 12);
}

TEST_F(PaginationFixture, HugeIndentsAndGapsNeitherOverflowNorLoop) {
    // Indent and offset together reach 2000000000 either way, close to the 32-bit limit of
    // 2147483647 before anything else is added.
    for (const int indent : {1000000000, -1000000000}) {
        ParaFormat format = DefaultParaFormat();
        format.StartIndent = indent;
        format.RightIndent = -indent;
        format.Offset = indent;
        format.TabCount = 1;
        format.Tabs[0] = indent;
        document.Clear();
        AddParagraph(document, {"a", "\t", "b"}, format);
        AddParagraph(document, {"c"});
        document.Paragraphs.back()->SectionColumns = 2;
        document.Paragraphs.back()->ColumnGap = indent;
        Paginate();
        // Only the length is checked, since it does not depend on the indents: "a", tab, "b" and
        // an end, then "c" and an end.
        EXPECT_EQ(length, 6) << indent;
    }
}

// "abcd" is 400 wide, so right alignment moves it by 1000 - 400 = 600; "ab" is 200 wide, so
// centring moves it by 800 / 2 = 400.
TEST_F(PaginationFixture, AlignmentMovesTheLineWithinTheColumn) {
    ParaFormat format = DefaultParaFormat();
    format.Mask |= PFM_ALIGNMENT;
    format.Alignment = PFA_RIGHT;
    AddParagraph(document, {"abcd"}, format);
    format.Alignment = PFA_CENTER;
    AddParagraph(document, {"ab"}, format);
    EXPECT_EQ(Paginate(),
              (std::vector<Row>{LineRow(0, 0, 0, 4, 0, kMargin + 600), LineRow(0, 1, 5, 7, 1, kMargin + 400)}));
}

TEST_F(PaginationFixture, TabsReachTheNextStopOrTheNextHalfInch) {
    source.SetTextArea(8640, 600);
    // Fifteen characters end at 1500, past the stop at 1440, so the tab goes to 2880. Thirty end
    // at 3000, past both stops, and the next multiple of 720 is 3600.
    const struct {
        std::vector<int> stops;
        int leading;  // characters before the tab
        int target;   // twips from the column's left edge
    } cases[] = {
        {{1440, 2880}, 15, 2880},                            // 1.5 inches tabs to 2 inches
        {{1440, 2880}, 0, 1440},  {{1440, 2880}, 30, 3600},  // past every stop: the next half inch
        {{}, 15, 2160},           {{}, 36, 4320},            // exactly at a half inch: the next one
    };
    for (const auto& c : cases) {
        ParaFormat format = DefaultParaFormat();
        format.TabCount = static_cast<std::int16_t>(c.stops.size());
        for (std::size_t k = 0; k < c.stops.size(); ++k) format.Tabs[k] = c.stops[k];
        document.Clear();
        AddParagraph(document, {std::string(static_cast<std::size_t>(c.leading), 'x'), "\t", "y"}, format);
        // Without leading text the builder was given an empty string; dropping that segment makes
        // the tab the paragraph's very first one, at index 0.
        if (c.leading == 0) document.Paragraphs.back()->Segments.erase(document.Paragraphs.back()->Segments.begin());
        Paginate();
        const auto& segments = document.Paragraphs.back()->Segments;
        const FormattedTextSegment& tab = *segments[c.leading == 0 ? 0 : 1];
        EXPECT_EQ(tab.TabKind, TabLeft) << c.leading;
        EXPECT_EQ(tab.TabPosition, (kMargin + c.target) * kTwip) << c.leading;
    }
}

// On a paragraph's first line the hanging offset is one more left stop, found before the next half
// inch is taken: a tab there reaches it wherever it lies ahead, unless a set stop comes first.
TEST_F(PaginationFixture, AFirstLineTabStopsAtTheHangingOffsetWhenItLiesAhead) {
    source.SetTextArea(8640, 600);
    // Nine characters end at 900, where the next half inch would be 1440, yet the offset at 2160
    // wins. Twenty end at 2000, past the offset at 1440, so the set stop at 2880 is taken.
    const struct {
        std::vector<int> stops;
        int offset;
        int leading;  // characters before the tab
        int target;   // twips from the column's left edge
    } cases[] = {
        {{}, 360, 0, 360},         // before the next half inch
        {{}, 1440, 0, 1440},       // beyond it
        {{}, 2160, 9, 2160},       // beyond it, from text before it
        {{}, 1440, 15, 2160},      // behind the text: the next half inch
        {{}, 1500, 15, 2160},      // exactly at the text
        {{2880}, 1440, 0, 1440},   // before a set stop
        {{1080}, 1440, 0, 1080},   // after a set stop
        {{2880}, 1440, 20, 2880},  // behind the text: the set stop
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "offset " << c.offset << ", " << c.leading << " characters");
        ParaFormat format = DefaultParaFormat();
        format.Offset = c.offset;
        format.TabCount = static_cast<std::int16_t>(c.stops.size());
        for (std::size_t k = 0; k < c.stops.size(); ++k) format.Tabs[k] = c.stops[k];
        document.Clear();
        AddParagraph(document, {std::string(static_cast<std::size_t>(c.leading), 'x'), "\t", "y"}, format);
        Paginate();
        // The leading segment stays here even when it is empty, so the tab is at index 1 in each
        // case.
        const FormattedTextSegment& tab = *document.Paragraphs.back()->Segments[1];
        EXPECT_EQ(tab.TabKind, TabLeft);
        EXPECT_EQ(tab.TabPosition, (kMargin + c.target) * kTwip);
    }
}

TEST_F(PaginationFixture, RightAndCentreTabsPlaceTheFollowingText) {
    source.SetTextArea(8640, 600);
    ParaFormat format = DefaultParaFormat();
    format.TabCount = 1;
    format.Tabs[0] = 2880;
    for (const int kind : {TabRight, TabCentre}) {
        document.Clear();
        AddParagraph(document, {"\t", "abcd", "\t", "z"}, format);
        // Kinds runs parallel to Format.Tabs, so entry 0 is the kind of the stop at 2880.
        document.Paragraphs.back()->Kinds[0] = kind;
        Paginate();
        const FormattedTextSegment& tab = *document.Paragraphs.back()->Segments[0];
        EXPECT_EQ(tab.TabKind, kind);
        EXPECT_EQ(tab.TabPosition, (kMargin + 2880) * kTwip);
        // The second tab finds no stop after the first one's text and goes to the next half inch:
        // right: the text ends at 2880, so 3600; centre: it spans 2680 to 3080, so 3600 too.
        const FormattedTextSegment& second = *document.Paragraphs.back()->Segments[2];
        EXPECT_EQ(second.TabPosition, (kMargin + 3600) * kTwip) << kind;
    }
}

TEST_F(PaginationFixture, SectionColumnsShareTheTextWidthAndReturnToTheSectionTop) {
    source.SetTextArea(8640, 600);
    AddParagraph(document, {"a"});
    document.Paragraphs.back()->SectionColumns = 3;
    AddParagraph(document, {"b"}, DefaultParaFormat(), BreakColumn);
    AddParagraph(document, {"c"}, DefaultParaFormat(), BreakColumn);
    AddParagraph(document, {"d"}, DefaultParaFormat(), BreakColumn);  // in the last column: ignored
    // Two gaps of 720 twips come off the width before it is shared: (8640 - 1440) / 3 = 2400 twips
    // a column.
    const std::int64_t column = (8640 * kTwip - 2 * 720 * kTwip) / 3;
    Paginate();
    const auto& lines = pages[0]->lines;
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]->columnWidth, column);
    // A column's right bound lies halfway into the gap, 360 twips past its text.
    EXPECT_EQ(lines[0]->rightBound, (kMargin * kTwip + column + 360 * kTwip) / kTwip);
    EXPECT_EQ(lines[1]->columnLeft, kMargin * kTwip + column + 720 * kTwip);
    EXPECT_EQ(lines[1]->top, kTop);
    EXPECT_EQ(lines[2]->top, kTop);
    // "d" stays in the third column, one line below "c", because its column break has no further
    // column to go to.
    EXPECT_EQ(lines[3]->top, kTop + 200);
    // The last column has no gap after it, so its bound is the page's right edge, margin included.
    EXPECT_EQ(lines[2]->rightBound, kMargin * 2 + 8640);
}

TEST_F(PaginationFixture, TheGridPictureShrinksToTheColumnAndThePage) {
    source.natural = {4000, 2000};
    AddParagraph(document, {"\x07"});
    Paginate();
    // For the picture's segment TabPosition holds the drawn width. 4000 by 2000 is scaled by a
    // quarter to fit the column, giving 1000 by 500.
    EXPECT_EQ(document.Paragraphs[0]->Segments[0]->TabPosition, 1000 * kTwip);
    const auto& line = *pages[0]->lines[0];
    EXPECT_EQ(line.bottom - line.top, 500);
    EXPECT_EQ(maxGrid, (ui::Size{1000, 600}));
    source.natural = {500, 3000};
    Paginate();
    // Now the height decides: 3000 must fit in 600, a fifth, so the width falls from 500 to 100.
    EXPECT_EQ(document.Paragraphs[0]->Segments[0]->TabPosition, 100 * kTwip);
}

TEST_F(PaginationFixture, LinesBreakAlikeAtEveryZoom) {
    source.SetTextArea(3000, 1000);
    for (int k = 0; k < 6; ++k) AddParagraph(document, {"the quick brown fox jumps over the lazy dog again and again"});
    const auto positions = [&](double scale) {
        std::vector<std::pair<int, int>> breaks;
        // Page and line are packed into one number, which stays unique while a page has fewer than
        // 1000 lines.
        for (const Row& row : Paginate(scale)) breaks.emplace_back(row.page * 1000 + row.line, row.startPos);
        return breaks;
    };
    // The scale is twips per pixel, 1440 over 96 pixels times the zoom: 30 at 50 percent and 6 at
    // 250. Breaks must not depend on it, or text would reflow when the user zooms.
    const double zoom50 = 1440.0 * 100 / (96 * 50);
    const double zoom250 = 1440.0 * 100 / (96 * 250);
    EXPECT_EQ(positions(zoom50), positions(zoom250));
    EXPECT_EQ(positions(zoom50), positions(1.0));
    EXPECT_GT(pages.size(), 1u);
}

TEST_F(PaginationFixture, FindLineTakesTheLastLineStartingAtOrBeforeThePosition) {
    AddParagraph(document, {"aaa bbb ccc ddd"});
    Paginate();
    EXPECT_EQ(layout::FindLine(pages, 7)->line, 0);
    EXPECT_EQ(layout::FindLine(pages, 8)->line, 1);
    EXPECT_TRUE(pages[0]->lines[0]->IsParagraphStart(0));
    EXPECT_FALSE(pages[0]->lines[1]->IsParagraphStart(8));
    EXPECT_EQ(layout::FindLine(PageIndexList{}, 0), nullptr);
}

}  // namespace
