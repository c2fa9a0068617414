#include <gtest/gtest.h>

#include "LayoutTesting.h"
#include "layout/LayoutText.h"

using namespace layout_testing;

namespace {

std::vector<std::string> Segments(const FormattedTextDocument& document) {
    std::vector<std::string> texts;
    for (const auto& segment : document.Paragraphs.front()->Segments) texts.push_back(segment->Text);
    return texts;
}

TEST(LayoutText, SpecialCharactersBecomeSegmentsOfTheirOwn) {
    const struct {
        std::vector<std::string> before, after;
    } cases[] = {
        {{"ab\tcd"}, {"ab", "\t", "cd"}}, {{"\t"}, {"\t"}},
        {{"\x07\x07"}, {"\x07", "\x07"}}, {{"x\x07", "\ty"}, {"x", "\x07", "\t", "y"}},
        {{"plain"}, {"plain"}},
    };
    for (const auto& c : cases) {
        FormattedTextDocument document;
        AddParagraph(document, c.before);
        std::size_t length = 1;
        for (const auto& text : c.before) length += text.size();
        EXPECT_EQ(layout::SplitSpecialSegments(document), length);
        EXPECT_EQ(Segments(document), c.after);
    }
}

TEST(LayoutText, PositionsInsideKnownTokensSnapToTheirEdges) {
    const std::string names = "\nTitle\nAuthor\n";
    const struct {
        const char* text;
        std::size_t position;
        std::size_t toStart, toEnd;
    } cases[] = {
        {"x {Title} y", 4, 2, 9}, {"x {Title} y", 2, 2, 2},    {"x {Title} y", 9, 9, 9}, {"x {Other} y", 4, 4, 4},
        {"x {Title", 4, 4, 4},    {"x {Title} y", 40, 40, 40}, {"{Author}", 1, 0, 8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(layout::SnapToFieldToken(c.text, c.position, true, names), c.toStart) << c.text << c.position;
        EXPECT_EQ(layout::SnapToFieldToken(c.text, c.position, false, names), c.toEnd) << c.text << c.position;
    }
}

TEST(LayoutText, DocumentPositionsBecomeOffsetsInCrLfText) {
    const struct {
        std::string text;
        std::size_t position, offset;
    } cases[] = {
        {"a\r\nb", 2, 3}, {"a\r\nb", 1, 1}, {"a\r\n\r\nb", 3, 5}, {"a\r", 2, 2}, {"ab", 5, 5}, {"\r\n", 2, 3},
    };
    for (const auto& c : cases) EXPECT_EQ(layout::PositionWithLineBreaks(c.text, c.position), c.offset) << c.position;
}

TEST(LayoutText, LiteralBracesShowAsBraces) {
    EXPECT_EQ(layout::RestoreBraces("a\x1e"
                                    "b\x1f"
                                    "c",
                                    1, 3),
              "{b}");
    EXPECT_EQ(layout::RestoreBraces("ab", 5), "");
}

}  // namespace
