/*
 * Checks the helpers that split, snap and translate layout text, and with them the Instance
 * records and the comparison of character formats. The first three tests run tables of small
 * inputs through one function each, mixing ordinary input with edges such as a position past the
 * end; the others compare single values. No layout model or window is needed.
 */
#include <gtest/gtest.h>

#include "LayoutTesting.h"
#include "document/Instance.h"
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
        // Starts at 1 for the paragraph end: "ab", a tab and "cd" give 5 + 1 = 6.
        std::size_t length = 1;
        for (const auto& text : c.before) length += text.size();
        // The split changes the document in place, so it must run before Segments reads the
        // result.
        EXPECT_EQ(layout::SplitSpecialSegments(document), length);
        EXPECT_EQ(Segments(document), c.after);
    }
}

TEST(LayoutText, PositionsInsideKnownTokensSnapToTheirEdges) {
    const std::string names = "\nTitle\nAuthor\n";
    const struct {
        const char* text;
        std::size_t position;
        // The braces are part of the token: {Title} runs from 2 to 9, so 4 snaps to either edge
        // while 2 and 9 stay. An unknown name, a missing closing brace or a position past the text
        // leaves the position unchanged.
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
        // A CR LF pair is one position but two characters, so position 3 in the text with two
        // breaks is offset 1 + 2 + 2 = 5. A lone CR counts once, and positions past the end go on
        // one for one.
        std::size_t position, offset;
    } cases[] = {
        {"a\r\nb", 2, 3}, {"a\r\nb", 1, 1}, {"a\r\n\r\nb", 3, 5}, {"a\r", 2, 2}, {"ab", 5, 5}, {"\r\n", 2, 3},
    };
    for (const auto& c : cases) EXPECT_EQ(layout::PositionWithLineBreaks(c.text, c.position), c.offset) << c.position;
}

TEST(LayoutText, LiteralBracesShowAsBraces) {
    // The literal is in pieces because a hex escape would otherwise swallow the "b" or "c" after
    // it.
    EXPECT_EQ(layout::RestoreBraces("a\x1e"
                                    "b\x1f"
                                    "c",
                                    1, 3),
              "{b}");
    EXPECT_EQ(layout::RestoreBraces("ab", 5), "");
}

TEST(InstanceRecords, SameItemEqualityAndOrder) {
    Instance a{.start = 5, .end = 9, .kind = Instance::LightItem, .item = Instance::Clue};
    Instance b = a;
    b.start = 20;
    b.end = 20;
    EXPECT_TRUE(Instance::IsSameItem(a, b));
    EXPECT_FALSE(a == b);
    Instance none = a;
    none.kind = Instance::None;
    EXPECT_FALSE(Instance::IsSameItem(none, none)) << "the caret item of nothing matches nothing";
    EXPECT_TRUE(InstanceLess(a, b));
    Instance wider = a;
    wider.end = 12;
    // With equal starts, the smaller end comes first.
    EXPECT_TRUE(InstanceLess(a, wider));
    EXPECT_FALSE(InstanceLess(wider, a));
    const Instance schema{.kind = Instance::Field, .item = 4};
    const Instance userField{.kind = Instance::Field, .item = 9};
    const Instance document{.kind = Instance::Field, .item = 1};
    EXPECT_TRUE(schema.IsSchemaPiece() && schema.IsLightPiece());
    EXPECT_TRUE(!userField.IsSchemaPiece() && userField.IsLightPiece());
    EXPECT_FALSE(document.IsLightPiece());
    // Equal pieces of different histories differ by where they stand in the unexpanded text.
    Instance split = a;
    auto before = split.Split(6, 6, 4, -2);
    EXPECT_EQ(before->end, 6u);
    // The third argument moves the start on from the cut, 6 + 4 = 10, and the fourth shifts the
    // end, 9 - 2 = 7.
    EXPECT_EQ(split.start, 10u);
    EXPECT_EQ(split.end, 7u);
    EXPECT_EQ(split.TotalLength(), 6u + 1u);
}

TEST(LayoutText, SameCharFormatComparesWhatTypingSees) {
    CharFormat a = TenPoint();
    CharFormat b = a;
    b.Mask = 0;
    b.Offset = 40;
    EXPECT_TRUE(layout::SameCharFormat(a, b)) << "mask and offset do not count";
    b.Effects |= CFE_BOLD;
    EXPECT_FALSE(layout::SameCharFormat(a, b));
    b = a;
    b.Effects |= CFE_AUTOCOLOR;
    b.TextColour = 5;
    // Set on both formats, so that the text colour is all that differs.
    a.Effects |= CFE_AUTOCOLOR;
    EXPECT_TRUE(layout::SameCharFormat(a, b)) << "automatic colour ignores the colour";
}

}  // namespace
