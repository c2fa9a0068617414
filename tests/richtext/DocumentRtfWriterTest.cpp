/*
 * Checks the exact RTF written for small documents put together by Build. The tests set formats,
 * breaks and tab stops on the built paragraphs and segments, write all or part of the document,
 * and compare strings, cutting off the font and colour tables where these don't matter. Keywords
 * are expected only where something changes from the preceding state, so the order of paragraphs
 * and segments decides the output. The last test covers a second writer with a plainer header and
 * no tables.
 */
#include "richtext/DocumentRtfWriter.h"

#include <gtest/gtest.h>

#include "DocumentBuilder.h"
#include "richtext/Outputter.h"

namespace {

constexpr std::uint32_t All = FormattedTextDocument::ToEnd;

// 240 twips are 12 points, which RTF states in half points as \fs24; the default 160 becomes \fs16
// in the same way.
CharFormat Arial12() {
    CharFormat format = DefaultCharFormat();
    format.SetFace("Arial");
    format.Height = 240;
    return format;
}

// The body: what follows the two tables.
std::string Body(const std::string& rtf) {
    // Colour entries contain no braces, so the first closing brace after the table's start is the
    // table's own. The document's final brace stays in the result.
    const std::size_t colours = rtf.find("{\\colortbl");
    return rtf.substr(rtf.find('}', colours) + 1);
}

}  // namespace

TEST(WriteDocumentRtf, OneParagraphInArial) {
    FormattedTextDocument document;
    Build(document, {{"Hi"}});
    document.Paragraphs[0]->Segments[0]->Format = Arial12();
    EXPECT_EQ(WriteDocumentRtf(document, 1, 0, 0, All),
              "{\\rtf1{\\fonttbl{\\f0\\fcharset0 Arial;}}{\\colortbl;}\\f0\\fs24 Hi}");
}

TEST(WriteDocumentRtf, ParagraphsInTheDefaultsWriteNoParagraphKeywords) {
    FormattedTextDocument document;
    Build(document, {{"a"}, {"b"}});
    EXPECT_EQ(Body(WriteDocumentRtf(document, 1, 0, 0, All)), "\\f0\\fs16 a\\par b}");
    // The third argument decides whether the last paragraph also gets its \par.
    EXPECT_EQ(Body(WriteDocumentRtf(document, 1, 1, 0, All)), "\\f0\\fs16 a\\par b\\par }");
}

TEST(WriteDocumentRtf, ParagraphFormats) {
    FormattedTextDocument document;
    Build(document, {{"a"}, {"b"}, {"c"}});
    for (int i = 0; i < 2; ++i) {
        ParaFormat& format = document.Paragraphs[static_cast<std::size_t>(i)]->Format;
        format.TabCount = 2;
        format.Tabs[0] = 720;
        format.Tabs[1] = 1440;
        document.Paragraphs[static_cast<std::size_t>(i)]->Kinds[1] = TabRight;
    }
    ParaFormat& third = document.Paragraphs[2]->Format;
    third.Alignment = PFA_RIGHT;
    third.StartIndent = 360;
    third.Offset = 360;
    // The second paragraph repeats the first one's format and so writes nothing. A tab's kind
    // comes before its position. The third paragraph drops the tabs, which takes a \pard, and its
    // indents become \li 360 + 360 = 720 and \fi -360.
    EXPECT_EQ(Body(WriteDocumentRtf(document, 1, 0, 0, All)),
              "\\pard\\tx720\\tqr\\tx1440 \\f0\\fs16 a\\par b\\par \\pard\\qr\\fi-360\\li720 c}");
}

TEST(WriteDocumentRtf, CharacterChanges) {
    FormattedTextDocument document;
    Build(document, {{"a", "b", "c", "d"}});
    auto& segments = document.Paragraphs[0]->Segments;
    segments[0]->Format.SetEffect(CFM_BOLD, CFE_BOLD, true);
    segments[1]->Format.Effects &= ~CFE_AUTOCOLOR;
    segments[1]->Format.TextColour = ui::Rgb(255, 0, 0);
    // Pitch and family alone add no font and no keyword, so c and d run together. Red is \cf1
    // because entry 0 is the empty automatic colour.
    segments[2]->Format.PitchAndFamily = 34;
    EXPECT_EQ(WriteDocumentRtf(document, 1, 0, 0, All),
              "{\\rtf1{\\fonttbl{\\f0\\fcharset0 MS Sans Serif;}}{\\colortbl;\\red255\\green0\\blue0;}"
              "\\f0\\fs16\\b a\\b0\\cf1 b\\cf0 cd}");
}

TEST(WriteDocumentRtf, BreaksAndSections) {
    FormattedTextDocument document;
    Build(document, {{"a"}, {"b"}, {"c"}, {"d"}});
    // With no section columns set, a page break is a plain \page; the paragraphs with columns open
    // a section, whose break kind follows \sectd.
    document.Paragraphs[1]->Break = BreakPage;
    document.Paragraphs[2]->Break = BreakColumn;
    document.Paragraphs[2]->SectionColumns = 3;
    document.Paragraphs[3]->Break = BreakNone;
    document.Paragraphs[3]->SectionColumns = 2;
    document.Paragraphs[3]->ColumnGap = 500;
    EXPECT_EQ(Body(WriteDocumentRtf(document, 1, 0, 0, All)),
              "\\f0\\fs16 a\\par \\page b\\par \\sect\\sectd\\sbkcol\\cols3 c\\par "
              "\\sect\\sectd\\sbknone\\cols2\\colsx500 d}");
    EXPECT_EQ(Body(WriteDocumentRtf(document, 0, 0, 0, All)), "\\f0\\fs16 a\\par b\\par c\\par d}");
}

TEST(WriteDocumentRtf, Ranges) {
    FormattedTextDocument document;
    Build(document, {{"ab"}, {"cd"}});
    document.Paragraphs[1]->Break = BreakPage;
    document.Paragraphs[1]->Format.Alignment = PFA_CENTER;
    // A paragraph end takes one position, so 1 to 4 covers b, the end and c. It stops short of the
    // second paragraph's end, and the centring is not written. The range 4 to 6 includes that end
    // and has \qc, but starts inside the paragraph and so omits \page.
    EXPECT_EQ(Body(WriteDocumentRtf(document, 1, 0, 1, 4)), "\\f0\\fs16 b\\par \\page c}");
    EXPECT_EQ(Body(WriteDocumentRtf(document, 1, 0, 4, 6)), "\\qc \\f0\\fs16 d}");
    EXPECT_EQ(WriteDocumentRtf(document, 1, 0, 50, 60), "{\\rtf1{\\colortbl;}}");
}

TEST(WriteDocumentRtf, Helpers) {
    EXPECT_EQ(ColourToRtf(ui::Rgb(1, 2, 3)), "\\red1\\green2\\blue3;");
    EXPECT_EQ(FontToRtf(CharFormat{}), "\\fcharset0 System;");
    EXPECT_EQ(FontToRtf(Arial12()), "\\fcharset0 Arial;");
    std::string text;
    // The toggle compares an old with a new state and is silent when they agree. The effect helper
    // below looks at the mask instead: without the bit it writes nothing, and with the bit but no
    // effect it writes the off form.
    AppendRtfToggle(text, "\\b", 0, CFE_BOLD);
    AppendRtfToggle(text, "\\i", CFE_ITALIC, 0);
    AppendRtfToggle(text, "\\ul", 0, 0);
    AppendRtfEffect(text, 0, 0, "\\strike");
    AppendRtfEffect(text, CFM_UNDERLINE, 0, "\\ul");
    EXPECT_EQ(text, "\\b\\i0\\ul0");
}

TEST(WriteDocumentRangeRtf, OneLineFeedBetweenParagraphs) {
    FormattedTextDocument document;
    Build(document, {{"ab"}, {"cd"}});
    EXPECT_EQ(WriteDocumentRangeRtf(document, DefaultCharFormat(), 0, All),
              "{\\rtf1\\ansi\\ansicpg1252 ab\\par cd\\par}");
    // The closing \par is written even though this range stops in the middle of the second
    // paragraph.
    EXPECT_EQ(WriteDocumentRangeRtf(document, DefaultCharFormat(), 1, 4), "{\\rtf1\\ansi\\ansicpg1252 b\\par c\\par}");
}
