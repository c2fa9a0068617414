#include <gtest/gtest.h>

#include "../richtext/DocumentBuilder.h"
#include "FillTesting.h"
#include "LayoutTesting.h"
#include "dictionary/KZDictionaryList.h"
#include "layout/LayoutModel.h"
#include "layout/LayoutViewPrintContext.h"

using namespace layout_testing;
using layout::LayoutColours;
using layout::LayoutModel;
using Op = gdi::RecordingContext::Op;

namespace {

// A 3 x 3 crossword whose puzzle is a title, the grid and a two-column section of clues.
// Under the fixed measure at 96 dots per inch and zoom 100 a pixel is 15 twips.
struct DrawingFixture : ::testing::Test {
    DrawingFixture() {
        fill_testing::BlockedGrid(grid, {"...", ".#.", "..."});
        grid.SetMacro("_puzzle",
                      "{\\rtf1 {\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Title\\par \\{Grid\\}\\par "
                      "\\sect\\sectd\\sbknone\\cols2 \\{Across\\}\\column \\{Down\\}}");
        for (Light* light : grid.Lights()) light->SetClue(std::string("Clue"), false);
        grid.Setting(GridSetting::EnumerationStyle).SetOverride(8);
        model.SetLayout(layout::Puzzle);
    }
    ~DrawingFixture() override { KZDictionaryList::ReleaseAll(); }

    std::vector<gdi::RecordingContext::Call> Calls(Op op) const {
        std::vector<gdi::RecordingContext::Call> found;
        for (const auto& call : screen.Calls())
            if (call.op == op) found.push_back(call);
        return found;
    }
    bool Filled(ui::Colour colour) const {
        const auto fills = Calls(Op::FillRect);
        return std::any_of(fills.begin(), fills.end(), [&](const auto& c) { return c.colour == colour; });
    }

    Grid grid;
    FakeGridSource source{8640, 12960};
    gdi::RecordingContext dc;
    gdi::RecordingContext screen;
    LayoutModel model{grid, source, dc};
};

TEST_F(DrawingFixture, TheDocumentIsTitleGridAndTwoColumnsOfClues) {
    EXPECT_EQ(Flatten(model.Document()), "Title\n\x07\n1\tClue\n3\tClue\n1\tClue\n2\tClue\n");
    EXPECT_EQ(model.Document().Paragraphs[2]->SectionColumns, 2);
    EXPECT_EQ(model.Document().Paragraphs[4]->Break, BreakColumn);
}

TEST_F(DrawingFixture, PrintPagesWriteOnlyTextAtNegativeBaselinesAndReportTheGrid) {
    const layout::LayoutViewPrintContext print(model);
    gdi::RecordingContext printer;
    ui::Rect gridRect;
    print.PrintPage(printer, gridRect, layout::Puzzle, 0);
    for (const auto& call : printer.Calls()) EXPECT_EQ(call.op, Op::TextOut);
    ASSERT_FALSE(printer.Calls().empty());
    EXPECT_EQ(printer.Calls().front().text, "Title");
    EXPECT_EQ(printer.Calls().front().points.front(), (ui::Point{kMargin, -(kMargin + 160)}));
    EXPECT_FALSE(printer.Calls().front().opaque);
    EXPECT_EQ(gridRect, (ui::Rect{kMargin, kMargin + 200, kMargin + 2000, kMargin + 2200}));
    // The second column's first clue, on the section's first line after the grid.
    const auto second = std::find_if(printer.Calls().begin(), printer.Calls().end(),
                                     [](const auto& c) { return c.points.front().x > kMargin + 4000; });
    ASSERT_NE(second, printer.Calls().end());
    EXPECT_EQ(second->points.front().y, -(kMargin + 2200 + 160));
}

TEST_F(DrawingFixture, PrintCountsIgnoreTheViewAndAnEmptyTemplateGivesOnePage) {
    source.settings[LayoutZoomFactor] = 250;
    model.SetExpandFields(false);
    model.SetLayout(layout::Solution);
    grid.SetMacro("_solution", "");
    const layout::LayoutViewPrintContext print(model);
    for (int kind = 0; kind < layout::LayoutKindCount; ++kind) EXPECT_EQ(print.PageCount(kind), 1) << kind;
    gdi::RecordingContext printer;
    ui::Rect gridRect{1, 2, 3, 4};
    print.PrintPage(printer, gridRect, layout::Solution, 0);
    EXPECT_EQ(gridRect, ui::Rect{}) << "no grid picture on the page";
    grid.SetMacro("_puzzle", "{\\rtf1 a\\page b\\page c}");
    EXPECT_EQ(layout::LayoutViewPrintContext(model).PageCount(layout::Puzzle), 3);
}

TEST_F(DrawingFixture, ALayoutWithoutParagraphsStillHasOneEmptyLine) {
    grid.SetMacro("_puzzle", "{\\rtf1 }");
    model.SetLayout(layout::Puzzle);
    ASSERT_EQ(model.Document().Paragraphs.size(), 1u);
    EXPECT_EQ(model.Length(), 1);
    ASSERT_EQ(model.Pages().size(), 1u);
    EXPECT_EQ(model.Pages()[0]->lines.size(), 1u);
    EXPECT_EQ(model.CaretRect(0).x, 24 + 96);
}

TEST_F(DrawingFixture, ScreenPagesHaveFramesGreyAndWhiteBehindTheText) {
    model.Select(0, 0);
    model.Paint(screen);
    const auto fills = Calls(Op::FillRect);
    ASSERT_GE(fills.size(), 3u);
    EXPECT_EQ(fills[0].colour, LayoutColours::Frame);
    EXPECT_EQ(fills[0].rect, (ui::Rect{23, 23, 24 + 768 + 1, 24}));  // the frame's top edge
    const auto grey =
        std::find_if(fills.begin(), fills.end(), [](const auto& c) { return c.colour == LayoutColours::Around; });
    ASSERT_NE(grey, fills.end());
    EXPECT_EQ(grey->rect.left, 0);
    // The caret stands at the start of the title: one pixel wide, in the highlight colour.
    EXPECT_EQ(fills.back().colour, LayoutColours::Highlight);
    EXPECT_EQ(fills.back().rect.Width(), 1);
    EXPECT_EQ(fills.back().rect.left, 24 + 96);
    EXPECT_TRUE(Filled(LayoutColours::Window));
    EXPECT_EQ(source.paints.size(), 1u) << "the grid picture is painted into its box";
    EXPECT_EQ(source.paints[0].mode, 1);
    const auto mapping = Calls(Op::Mapping);
    ASSERT_FALSE(mapping.empty());
    EXPECT_EQ(mapping.front().rect, (ui::Rect{0, 0, 2000, 2000})) << "the window: the grid's natural size";
    EXPECT_EQ(mapping.front().points.front(), (ui::Point{model.GridRect().Width(), model.GridRect().Height()}));
    EXPECT_EQ(Calls(Op::Viewport).front().points.front(), (ui::Point{model.GridRect().left, model.GridRect().top}));
    const auto texts = Calls(Op::TextOut);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front().text, "Title");
    EXPECT_EQ(texts.front().colour, LayoutColours::WindowText);
}

TEST_F(DrawingFixture, TheGreyFillsTheVisibleClientAreaEvenFarDown) {
    model.SetClientSize({800, 600});
    model.SetScroll({0, 40000});
    model.Paint(screen);
    const auto fills = Calls(Op::FillRect);
    const bool reached = std::any_of(fills.begin(), fills.end(), [](const auto& c) {
        return c.colour == LayoutColours::Around && c.rect.top <= 40000 && c.rect.bottom == 40600;
    });
    EXPECT_TRUE(reached);
}

TEST_F(DrawingFixture, ASelectionHighlightsTextAndEndsLinesWithBlocks) {
    model.Select(2, 14);  // from "tle" to inside the first clue
    model.Paint(screen);
    const auto texts = Calls(Op::TextOut);
    const auto selected = std::find_if(texts.begin(), texts.end(), [](const auto& c) { return c.text == "tle"; });
    ASSERT_NE(selected, texts.end());
    EXPECT_EQ(selected->colour, LayoutColours::HighlightText);
    const auto fills = Calls(Op::FillRect);
    const int block = 12;  // 180 twips at 15 twips a pixel
    const auto lineEnd = std::find_if(fills.begin(), fills.end(), [&](const auto& c) {
        return c.colour == LayoutColours::Highlight && c.rect.Width() == block;
    });
    EXPECT_NE(lineEnd, fills.end()) << "the selected paragraph end of the title";
    EXPECT_EQ(model.GridSelection(), 1) << "a selection that merely includes the grid";
}

TEST_F(DrawingFixture, TheGridAloneSelectedShowsItsFrameAndHandles) {
    model.Select(6, 7);
    model.Paint(screen);
    EXPECT_EQ(model.GridSelection(), 2);
    const ui::Rect grid = model.GridRect();
    int handles = 0;
    for (const auto& call : Calls(Op::FillRect))
        for (const ui::Rect& handle : LayoutModel::HandleRects(grid))
            if (call.rect == handle && call.colour == LayoutColours::Highlight) ++handles;
    EXPECT_EQ(handles, 8);
    EXPECT_EQ(LayoutModel::HandleRects({10, 20, 50, 60})[3], (ui::Rect{26, 56, 34, 64}));
}

// The section's rule is drawn in the selection's colour while the selection lies in the section
// or runs into it, and in the button face colour otherwise.
TEST_F(DrawingFixture, ASectionsDoubleRuleTakesTheSelectionColourWhileTheSelectionIsInTheSection) {
    const auto clue = static_cast<std::int32_t>(Flatten(model.Document()).rfind("Clue"));
    struct Case {
        std::int32_t anchor, active;
        ui::Colour rule;
    };
    const Case cases[] = {
        {0, 0, LayoutColours::ButtonFace},       // the caret in the title
        {clue, clue, LayoutColours::Highlight},  // in the section's second column
        {2, 14, LayoutColours::Highlight},       // from the title into the first clue
        {2, 8, LayoutColours::ButtonFace},       // from the title up to the section's start
        {clue, 0, LayoutColours::Highlight},     // back from the section to the start
    };
    for (const Case& c : cases) {
        screen.Clear();
        model.Select(c.anchor, c.active);
        model.Paint(screen);
        const auto fills = Calls(Op::FillRect);
        std::vector<ui::Colour> rules;
        for (const auto& call : fills)
            if (call.rect.Height() == 1 && call.rect.Width() == 768) rules.push_back(call.colour);
        EXPECT_EQ(rules, std::vector<ui::Colour>(2, c.rule)) << c.anchor << " to " << c.active;
    }
}

// Two columns set on the title make it a section of its own; the rule drawn at its top takes the
// selection's colour at once, the clues' rule keeps the button face colour.
TEST_F(DrawingFixture, ASectionMadeAtTheCaretShowsItsRuleInTheSelectionColour) {
    model.Select(2, 2);
    ParaFormat format;
    ASSERT_NE(model.GetParagraphFormat(format), nullptr);
    // As the Paragraph dialog gives them: the title's break kept, two columns.
    const FormattedTextParagraph keptBreak(format, TabKinds{}.data(), DefaultCharFormat());
    FormattedTextParagraph section(format, TabKinds{}.data(), DefaultCharFormat());
    section.SectionColumns = 2;
    model.SetParagraphFormat(format, layout::labels::ParagraphFormatting,
                             {nullptr, nullptr, &keptBreak, &section, true});
    ASSERT_GT(model.Document().Paragraphs[0]->SectionColumns, 0);
    model.Paint(screen);
    const int titleTop = model.CaretRect(0).top;
    std::vector<std::pair<int, ui::Colour>> rules;
    for (const auto& call : Calls(Op::FillRect))
        if (call.rect.Height() == 1 && call.rect.Width() == 768) rules.emplace_back(call.rect.top, call.colour);
    ASSERT_GE(rules.size(), 4u);
    for (const auto& [y, colour] : rules)
        EXPECT_EQ(colour, y <= titleTop + 1 ? LayoutColours::Highlight : LayoutColours::ButtonFace) << y;
}

// The fixture's page at zoom 100 and a 10-point letter under the fixed measure.
constexpr int kTwipsPerPixel = 15;
constexpr int kPageLeft = 24;
constexpr int kLetterPixels = 7;
constexpr int kLetterTwips = 100;

// The text of a paragraph with one stop: a letter, a tab, a letter and the grid picture.
std::string TabThenPicture(const std::string& stop) {
    return "{\\rtf1 {\\fonttbl{\\f0 Arial;}}\\f0\\fs20\\pard" + stop + " A\\tab X\\{Grid\\}\\par}";
}

// After a right or centre tab the text and the grid picture that follows it are placed together:
// their right end (right tab) or middle (centre tab) stands on the stop, on the screen and on paper.
TEST_F(DrawingFixture, TextAndTheGridPictureAfterARightOrCentreTabEndOrCentreOnTheStop) {
    struct Case {
        const char* stop;
        int stopTwips;
        double share;  // of the placed width that lies before the stop
    };
    const Case cases[] = {{"\\tqr\\tx7200", 7200, 1.0}, {"\\tqc\\tx5160", 5160, 0.5}};
    for (const Case& c : cases) {
        grid.SetMacro("_puzzle", TabThenPicture(c.stop));
        model.SetLayout(layout::Puzzle);
        ASSERT_EQ(Flatten(model.Document()), "A\tX\x07\n") << c.stop;
        screen.Clear();
        model.Paint(screen);
        const auto texts = Calls(Op::TextOut);
        const auto x = std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.text == "X"; });
        ASSERT_NE(x, texts.end()) << c.stop;
        const int start = x->points.front().x;
        const ui::Rect picture = model.GridRect();
        EXPECT_EQ(picture.left, start + kLetterPixels) << c.stop;
        const int stop = kPageLeft + (kMargin + c.stopTwips) / kTwipsPerPixel;
        EXPECT_EQ(start + c.share * (picture.right - start), stop) << c.stop;
        EXPECT_EQ(model.CaretRect(4).x, picture.right) << "the caret after the picture, " << c.stop;

        const layout::LayoutViewPrintContext print(model);
        gdi::RecordingContext printer;
        ui::Rect printed;
        print.PrintPage(printer, printed, layout::Puzzle, 0);
        const auto& calls = printer.Calls();
        const auto px = std::find_if(calls.begin(), calls.end(), [](const auto& t) { return t.text == "X"; });
        ASSERT_NE(px, calls.end()) << c.stop;
        const int paperStart = px->points.front().x;
        EXPECT_EQ(printed.left, paperStart + kLetterTwips) << c.stop;
        EXPECT_EQ(paperStart + c.share * (printed.right - paperStart), kMargin + c.stopTwips) << "paper, " << c.stop;
    }
}

// A picture too wide to follow the text moves to the next line, and the text alone ends on the stop.
TEST_F(DrawingFixture, APictureOnTheNextLineLeavesTheTextOnTheStop) {
    source.natural = {8640, 2000};
    grid.SetMacro("_puzzle", TabThenPicture("\\tqr\\tx7200"));
    model.SetLayout(layout::Puzzle);
    ASSERT_EQ(model.Pages()[0]->lines.size(), 2u);
    model.Paint(screen);
    const auto texts = Calls(Op::TextOut);
    const auto x = std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.text == "X"; });
    ASSERT_NE(x, texts.end());
    EXPECT_EQ(x->points.front().x + kLetterPixels, kPageLeft + (kMargin + 7200) / kTwipsPerPixel);
    EXPECT_EQ(model.GridRect().left, kPageLeft + kMargin / kTwipsPerPixel) << "the picture starts the next line";
}

TEST_F(DrawingFixture, ACaretInAnEmptyPlaceShowsTheMarker) {
    grid.SetMacro("_puzzle", "{\\rtf1 {\\fonttbl{\\f0 Arial;}}\\f0\\fs20 A\\{Across\\}B}");
    fill_testing::LightAt(grid, 0, 0, true)->SetClue(std::nullopt, false);
    fill_testing::LightAt(grid, 0, 2, true)->SetClue(std::nullopt, false);
    model.SetLayout(layout::Puzzle);
    model.Select(1, 1);
    model.Paint(screen);
    EXPECT_EQ(Calls(Op::Polygon).size(), 1u);
    EXPECT_EQ(Calls(Op::Polygon).front().colour, LayoutColours::ButtonFace);
    const layout::CaretBox caret = model.CaretRect(1);
    EXPECT_EQ(caret.x, 24 + 96 + 7);
    EXPECT_EQ(caret.bottom - caret.top, 13);
}

}  // namespace
