/*
 * Pins down ConvertRtf by feeding it short RTF strings and comparing the returned text, or the
 * document it fills, with what is expected. The plain text, HTML and RTF group modes return their
 * result, while the document mode returns an empty string for RTF and puts paragraphs and segments
 * into the model passed in. Later tests cover damaged input, font and colour tables, tab stops,
 * breaks, and source ranges that are rewritten in place to output positions. Input that does not
 * open as RTF is handed back as it came, in every mode tried here.
 */
#include "richtext/Outputter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    const char* rtf;
    const char* expected;
};

// Runs each case with no merge context, document or ranges, so the result depends on the text, the
// mode and noPlain alone. The source is printed on failure because the cases share one assertion.
void ExpectConversions(OutputMode mode, std::initializer_list<Case> cases, int noPlain = 0) {
    for (const Case& c : cases)
        EXPECT_EQ(ConvertRtf(c.rtf, mode, 0, nullptr, nullptr, nullptr, noPlain), c.expected) << "rtf: " << c.rtf;
}

}  // namespace

TEST(ConvertRtf, PlainTextOfTheDialect) {
    ExpectConversions(OutputPlainText,
                      {
                          {R"({\rtf1 Hello})", "Hello"},
                          {R"({\rtf1 Hello\par World})", "Hello\r\nWorld"},
                          {R"({\rtf1 Hello\line World\par})", "Hello\r\nWorld"},
                          {R"({\rtf1 Hello\par})", "Hello"},
                          {"{\\rtf1 ab\r\ncd}", "abcd"},
                          {R"({\rtf1 caf\'e9})", "caf\xE9"},
                          {"{\\rtf1 caf\\'e\r\n9}", "caf\xE9"},
                          {R"({\rtf1 caf\'C9})", "caf\xC9"},
                          {R"({\rtf1 \u233?})", "?"},
                          {R"({\rtf1 a\u-4064 ?b})", "a?b"},
                          {R"({\rtf1\uc1\u8364\'80 x})", "\x80 x"},
                          {R"({\rtf1 a{\*\foo hidden}b})", "ab"},
                          {R"({\rtf1 a{\*\b hidden}b})", "ab"},
                          {R"({\rtf1 a{\info{\title T}{\author A}}b})", "ab"},
                          {R"({\rtf1 \bin3 {}xyz})", "yz"},
                          {R"({\rtf1 \bin0 ab})", "ab"},
                          {R"({\rtf1 a\tab b\emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})",
                           "a\tb\x97\x96\x95\x91\x92\x93\x94"},
                          {R"({\rtf1 \\\{\}})", "\\{}"},
                          {R"({\rtf1 a\~b\-c\_d})", "abcd"},
                          {R"({\rtf1 {\fonttbl{\f0\fswiss Arial;}}{\colortbl;\red255\green0\blue0;}Hi})", "Hi"},
                          {R"({\rtf1 x\page y\column z\sect w})", "x\r\ny\r\nz\r\nw"},
                          {R"({\rtf1\ansi\ansicpg1252\deff0\deflang2057 text})", "text"},
                          {R"({\rtf1 \unknownword42 a\B b})", "ab"},
                      });
}

TEST(ConvertRtf, PlainTextAndModeNoneComeBackUnchanged) {
    // RTF is recognised by an exact, case-sensitive "{\rtf1" at the very first byte. A leading
    // blank, capitals or a missing 1 make the input plain text.
    const char* texts[] = {" {\\rtf1 x}", "{\\RTF1 x}", "{\\rtf", "plain\r\ntext", ""};
    for (const char* text : texts)
        for (OutputMode mode : {OutputPlainText, OutputHtml, OutputRtfGroup})
            EXPECT_EQ(ConvertRtf(text, mode), text) << text;
    // Real RTF this time: mode none returns it without converting.
    EXPECT_EQ(ConvertRtf(R"({\rtf1 x})", OutputNone), R"({\rtf1 x})");
}

TEST(ConvertRtf, PlainTextTouchesNoDocumentOrRange) {
    FormattedTextDocument document;
    TextRange range{2, 4};
    std::vector<TextRange*> ranges{&range};
    RTFMergeContext merge;
    // The text comes back even in document mode, where RTF would return an empty string. The model
    // stays empty, so a caller that wants plain text in a document has to put it there itself.
    EXPECT_EQ(ConvertRtf("abc", OutputDocument, 1, &merge, &document, &ranges), "abc");
    EXPECT_TRUE(document.Paragraphs.empty());
    EXPECT_EQ(range.Start, 2);
    EXPECT_EQ(range.End, 4);
}

TEST(ConvertRtf, Html) {
    // Any number but 0 turns an effect on, and turning off one that is not on writes no tag.
    // Effects still open are closed at \plain, at the end of their group or at the end of the
    // text. Fonts, sizes and colours leave no trace in this mode.
    ExpectConversions(OutputHtml, {
                                      {R"({\rtf1 \b Bold\b0 x})", "<b>Bold</b>x"},
                                      {R"({\rtf1 \b Bold})", "<b>Bold</b>"},
                                      {R"({\rtf1 \b2 Bold})", "<b>Bold</b>"},
                                      {R"({\rtf1 \b0 x})", "x"},
                                      {R"({\rtf1 {\i a}b})", "<i>a</i>b"},
                                      {R"({\rtf1 \ul a\ulnone b})", "<u>a</u>b"},
                                      {R"({\rtf1 \i\ul\strike x})", "<i><u><s>x</u></i></s>"},
                                      {R"({\rtf1 \f1\fs40\cf2 x})", "x"},
                                      {R"({\rtf1 a\tab caf\'e9 <&>"})", "a\tcaf&eacute; &lt;&amp;&gt;&quot;"},
                                      {R"({\rtf1 a\par b})", "a<br>b"},
                                      {R"({\rtf1 \b a\plain b})", "<b>a</b>b"},
                                  });
}

TEST(ConvertRtf, RtfGroupWithoutMergeContext) {
    // The last argument suppresses \plain, leaving one added pair of braces around the source's
    // own group. Font and colour tables shrink to empty groups. Formatting is written as
    // differences: leaving {\b b} writes \b0 before the brace, and \plain after \fs20 writes just
    // \fs24. A page break after text first ends the paragraph, while one at the start does not.
    ExpectConversions(
        OutputRtfGroup,
        {
            {R"({\rtf1 Hello})", "{{Hello}}"},
            {R"({\rtf1 x\page y})", "{{x\\par\r\n\\page y}}"},
            {R"({\rtf1 \page y})", "{{\\page y}}"},
            {R"({\rtf1 \tx720 abc})", "{{\\tx720abc}}"},
            {R"({\rtf1 \tqr\tx720 abc})", "{{\\tqr\\tx720abc}}"},
            {R"({\rtf1 a{\b b}c})", "{{a{\\b b\\b0 }c}}"},
            {R"({\rtf1 \{a\\b\}\tab})", "{{\\{a\\\\b\\}\\tab }}"},
            {R"({\rtf1 \'e9})", "{{\xE9}}"},
            {R"({\rtf1 {\fonttbl{\f0 Arial;}}{\colortbl;\red1\green2\blue3;}x})", "{{{}{}x}}"},
            {R"({\rtf1 \qc\li720\fi-360 x})", "{{\\qc \\li720 \\fi-360 x}}"},
            {R"({\rtf1 a\sect\sbkcol\cols2\colsx500 b})", "{{a\\par\r\n\\sect\\sectd \\sbkcol \\cols2 \\colsx500 b}}"},
            {R"({\rtf1 \fs20 a\plain b})", "{{\\fs20 a\\fs24 b}}"},
        },
        1);
    // With noPlain at 0 the group opens with \plain and the first text gets a colour word. Font
    // and colour words carry no number here, because it is the merge context that assigns them.
    EXPECT_EQ(ConvertRtf(R"({\rtf1 Hello})", OutputRtfGroup), "{\\plain {\\cf Hello}}");
    EXPECT_EQ(ConvertRtf(R"({\rtf1\f0 Hello})", OutputRtfGroup, 0, nullptr, nullptr, nullptr, 1), "{{\\f Hello}}");
}

TEST(ConvertRtf, RtfGroupNumbersColoursThroughTheMergeContext) {
    RTFMergeContext merge;
    EXPECT_EQ(ConvertRtf(R"({\rtf1 Hello})", OutputRtfGroup, 0, &merge), "{\\plain {\\cf0 Hello}}");
    // Text without a colour of its own still registers one: the empty entry, which stands at index
    // 0 and gives the \cf0 above.
    ASSERT_EQ(merge.Colours().size(), 1u);
    EXPECT_EQ(merge.Colours()[0], "");
}

TEST(ConvertRtf, StopsAtAnUnmatchedBrace) {
    // Reading ends at the second closing brace and the output is left as it stands, so the brace
    // that would close the added group is missing. Text after the balanced end of the RTF group is
    // still read, as the next case shows; it takes an extra brace to stop.
    EXPECT_EQ(ConvertRtf(R"({\rtf1}})", OutputRtfGroup), "{\\plain {}");
    EXPECT_EQ(ConvertRtf(R"({\rtf1 ab}cd)", OutputPlainText), "abcd");
    EXPECT_EQ(ConvertRtf(R"({\rtf1 ab}}cd)", OutputPlainText), "ab");
}

TEST(ConvertRtf, StopsAtABadHexDigit) {
    // Either digit being wrong ends the conversion. What was written before the escape is kept,
    // and in group mode the open braces stay open.
    EXPECT_EQ(ConvertRtf(R"({\rtf1 ab\'g1cd})", OutputPlainText), "ab");
    EXPECT_EQ(ConvertRtf(R"({\rtf1 ab\'1gcd})", OutputPlainText), "ab");
    EXPECT_EQ(ConvertRtf(R"({\rtf1 ab\'1gcd})", OutputRtfGroup, 0, nullptr, nullptr, nullptr, 1), "{{ab");
}

TEST(ConvertRtf, DocumentParagraphsAndSegments) {
    FormattedTextDocument document;
    // The closing \par ends "World" without starting a third, empty paragraph.
    EXPECT_EQ(ConvertRtf(R"({\rtf1 Hello\par World\par})", OutputDocument, 0, nullptr, &document), "");
    ASSERT_EQ(document.Paragraphs.size(), 2u);
    EXPECT_EQ(document.Paragraphs[0]->Segments[0]->Text, "Hello");
    EXPECT_EQ(document.Paragraphs[1]->Segments[0]->Text, "World");

    document.Clear();
    ConvertRtf(R"({\rtf1})", OutputDocument, 0, nullptr, &document);
    EXPECT_TRUE(document.Paragraphs.empty());

    // Switching bold on, off and on again before any text leaves no empty segments behind. The
    // document needs no Clear here, as the conversion above added nothing to it.
    ConvertRtf(R"({\rtf1 \b\b0\b x})", OutputDocument, 0, nullptr, &document);
    ASSERT_EQ(document.Paragraphs.size(), 1u);
    ASSERT_EQ(document.Paragraphs[0]->Segments.size(), 1u);
    EXPECT_TRUE(document.Paragraphs[0]->Segments[0]->Format.Effects & CFE_BOLD);
}

TEST(ConvertRtf, DocumentKeepsAnEmptyFirstParagraph) {
    FormattedTextDocument document;
    ConvertRtf(R"({\rtf1 \par Hello})", OutputDocument, 0, nullptr, &document);
    ASSERT_EQ(document.Paragraphs.size(), 2u);
    EXPECT_EQ(document.Paragraphs[0]->Segments[0]->Text, "");
    EXPECT_EQ(document.Paragraphs[1]->Segments[0]->Text, "Hello");
    // One position for the empty paragraph's end, five letters and one more end make 7.
    EXPECT_EQ(document.Length(), 7u);
}

TEST(ConvertRtf, DocumentFontsByIndex) {
    FormattedTextDocument document;
    // Lookup goes by font number, not by order in the table. Number 2 falls in the gap between the
    // defined 0 and 3 and gives an empty name, while 7 lies beyond the highest number and gives
    // "System".
    ConvertRtf(R"({\rtf1{\fonttbl{\f0 Arial;}{\f3\fcharset2 Symbol;}}\f3 a\f2 b\f7 c})", OutputDocument, 0, nullptr,
               &document);
    const auto& segments = document.Paragraphs.at(0)->Segments;
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(segments[0]->Format.FaceName, "Symbol");
    EXPECT_EQ(segments[0]->Format.CharSet, 2);
    EXPECT_EQ(segments[1]->Format.FaceName, "");
    EXPECT_EQ(segments[1]->Format.CharSet, 0);
    EXPECT_EQ(segments[2]->Format.FaceName, "System");
}

TEST(ConvertRtf, DocumentFontTableIgnoresFormattingWords) {
    FormattedTextDocument document;
    // Words such as \b and \froman inside a definition must neither end up in the name nor leak
    // into the text's format. The nested \* groups are skipped, so "0000" and "Mono" stay out of
    // the name "Courier".
    ConvertRtf(
        R"({\rtf1{\fonttbl{\f0\b\froman Times New Roman;}{\f1{\*\panose 0000}Courier{\*\falt Mono};}}\f1 x\f0 y})",
        OutputDocument, 0, nullptr, &document);
    const auto& segments = document.Paragraphs.at(0)->Segments;
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0]->Format.FaceName, "Courier");
    EXPECT_EQ(segments[1]->Format.FaceName, "Times New Roman");
    EXPECT_FALSE(segments[1]->Format.Effects & CFE_BOLD);
}

TEST(ConvertRtf, DocumentFontDefinedTwiceTakesTheLaterName) {
    FormattedTextDocument document;
    ConvertRtf(R"({\rtf1{\fonttbl{\f0 Arial;}{\f0\fcharset2 Symbol;}}\f0 x})", OutputDocument, 0, nullptr, &document);
    EXPECT_EQ(document.Paragraphs.at(0)->Segments.at(0)->Format.FaceName, "Symbol");
    EXPECT_EQ(document.Paragraphs.at(0)->Segments.at(0)->Format.CharSet, 2);
}

TEST(ConvertRtf, DocumentColours) {
    FormattedTextDocument document;
    // The empty entry before the first semicolon is number 0 and means the automatic colour, as
    // does number 9, which the table lacks. Components left out count as 0, so \green128 alone is
    // a full colour.
    ConvertRtf(R"({\rtf1{\colortbl ;\red255\green0\blue0;\green128;}\cf1 r\cf0 a\cf2 g\cf9 d})", OutputDocument, 0,
               nullptr, &document);
    const auto& segments = document.Paragraphs.at(0)->Segments;
    ASSERT_EQ(segments.size(), 4u);
    EXPECT_EQ(EffectiveTextColour(segments[0]->Format), ui::Rgb(255, 0, 0));
    EXPECT_TRUE(segments[1]->Format.Effects & CFE_AUTOCOLOR);
    EXPECT_EQ(EffectiveTextColour(segments[2]->Format), ui::Rgb(0, 128, 0));
    EXPECT_TRUE(segments[3]->Format.Effects & CFE_AUTOCOLOR);
}

TEST(ConvertRtf, DocumentColourComponentsWrapAt256) {
    FormattedTextDocument document;
    // 257 leaves 1 and 512 leaves 0. The green value has twenty digits, more than 64 bits can
    // hold, and must still be read without failing.
    ConvertRtf(R"({\rtf1{\colortbl;\red257\green99999999999999999999\blue512;}\cf1 x})", OutputDocument, 0, nullptr,
               &document);
    const CharFormat& format = document.Paragraphs.at(0)->Segments.at(0)->Format;
    // 10^20 - 1 leaves 255 when divided by 256.
    EXPECT_EQ(format.TextColour, ui::Rgb(1, 255, 0));
}

TEST(ConvertRtf, DocumentParagraphFormat) {
    FormattedTextDocument document;
    ConvertRtf(R"({\rtf1 \qr\li720\fi-360\ri100\tqc\tx1000\tx2000 text})", OutputDocument, 0, nullptr, &document);
    const FormattedTextParagraph& paragraph = *document.Paragraphs.at(0);
    EXPECT_EQ(paragraph.Format.Alignment, PFA_RIGHT);
    // The first line starts at 720 - 360 = 360, and the offset is the first-line indent with its
    // sign turned, which brings later lines back to 720.
    EXPECT_EQ(paragraph.Format.StartIndent, 360);
    EXPECT_EQ(paragraph.Format.Offset, 360);
    EXPECT_EQ(paragraph.Format.RightIndent, 100);
    ASSERT_EQ(paragraph.Format.TabCount, 2);
    EXPECT_EQ(paragraph.Format.Tabs[0], 1000);
    EXPECT_EQ(paragraph.Format.Tabs[1], 2000);
    // \tqc applies to the next \tx alone; the stop after it is a left one again.
    EXPECT_EQ(paragraph.Kinds[0], TabCentre);
    EXPECT_EQ(paragraph.Kinds[1], TabLeft);
}

TEST(ConvertRtf, TabStopLimits) {
    // A stop at 0 is ignored and must not use up a slot, or the last of the 32 would be 3100
    // instead of 3200. The right-aligned stop at 9999 comes when the list is full, so it is
    // dropped along with its kind.
    std::string rtf = R"({\rtf1 \tx0 )";
    for (int t = 1; t <= 32; ++t) rtf += "\\tx" + std::to_string(t * 100);
    rtf += R"(\tqr\tx9999 x})";
    FormattedTextDocument document;
    ConvertRtf(rtf, OutputDocument, 0, nullptr, &document);
    const FormattedTextParagraph& paragraph = *document.Paragraphs.at(0);
    ASSERT_EQ(paragraph.Format.TabCount, 32);
    EXPECT_EQ(paragraph.Format.Tabs[0], 100);
    EXPECT_EQ(paragraph.Format.Tabs[31], 3200);
    EXPECT_EQ(paragraph.Kinds[31], TabLeft);
}

TEST(ConvertRtf, DocumentBreaksAndSections) {
    FormattedTextDocument document;
    ConvertRtf(R"({\rtf1 a\page b\column c\sect\sbkcol\cols3\colsx500 d})", OutputDocument, 0, nullptr, &document);
    ASSERT_EQ(document.Paragraphs.size(), 4u);
    // A break is stored on the paragraph that follows it, so the first has none. \sbkcol comes
    // after \sect and turns the section's break into a column break on the paragraph just begun.
    EXPECT_EQ(document.Paragraphs[0]->Break, BreakNone);
    EXPECT_EQ(document.Paragraphs[1]->Break, BreakPage);
    EXPECT_EQ(document.Paragraphs[2]->Break, BreakColumn);
    EXPECT_EQ(document.Paragraphs[3]->Break, BreakColumn);
    EXPECT_EQ(document.Paragraphs[3]->SectionColumns, 3);
    EXPECT_EQ(document.Paragraphs[3]->ColumnGap, 500);
    EXPECT_EQ(document.Paragraphs[3]->Segments[0]->Text, "d");
}

TEST(ConvertRtf, DocumentSizesAndEffects) {
    FormattedTextDocument document;
    ConvertRtf(R"({\rtf1 \fs20\i a\fs\plain b})", OutputDocument, 0, nullptr, &document);
    const auto& segments = document.Paragraphs.at(0)->Segments;
    ASSERT_EQ(segments.size(), 2u);
    // \fs counts half points and Height counts twentieths of a point, so 20 becomes 200. \plain
    // goes back to 24 half points, hence 240 below.
    EXPECT_EQ(segments[0]->Format.Height, 200);
    EXPECT_TRUE(segments[0]->Format.Effects & CFE_ITALIC);
    EXPECT_EQ(segments[1]->Format.Height, 240);
    EXPECT_FALSE(segments[1]->Format.Effects & CFE_ITALIC);
}

TEST(ConvertRtf, DefaultFontAppliesToTextWithoutAFont) {
    FormattedTextDocument document;
    // \deff names font 1 before the table that defines it has been read, so the number can be
    // turned into a name only later.
    ConvertRtf(R"({\rtf1\deff1{\fonttbl{\f0 Arial;}{\f1 Courier;}}x})", OutputDocument, 0, nullptr, &document);
    EXPECT_EQ(document.Paragraphs.at(0)->Segments.at(0)->Format.FaceName, "Courier");
}

TEST(ConvertRtf, RangesMoveToOutputPositions) {
    // "{\rtf1 " is seven bytes: the first text byte stands at offset 7.
    const std::string rtf = R"({\rtf1 Hello\par World})";
    const struct {
        TextRange source, expected;
    } cases[] = {
        {{0, 6}, {0, 0}}, {{8, 10}, {1, 3}}, {{12, 16}, {5, 6}}, {{7, 100}, {0, 11}}, {{-3, 22}, {0, 11}},
    };
    // \par fills source bytes 12 to 15 and makes output bytes 5 and 6. The output is twelve bytes
    // long, and source ends at or past the closing brace at 22 come out as 11, the place of its
    // last byte. A negative start comes out as 0.
    for (const auto& c : cases) {
        // The conversion overwrites the ranges it is given, so each case works on a copy.
        TextRange range = c.source;
        std::vector<TextRange*> ranges{&range};
        ConvertRtf(rtf, OutputPlainText, 0, nullptr, nullptr, &ranges);
        EXPECT_EQ(range.Start, c.expected.Start) << c.source.Start << "," << c.source.End;
        EXPECT_EQ(range.End, c.expected.End) << c.source.Start << "," << c.source.End;
    }
}

TEST(ConvertRtf, DefaultFormatGivesTheStartingFormat) {
    CharFormat base = DefaultCharFormat();
    base.SetEffect(CFM_BOLD, CFE_BOLD, true);
    FormattedTextDocument document;
    ConvertRtf(R"({\rtf1 a\b0 b})", OutputDocument, 0, nullptr, &document, nullptr, 0, &base);
    const auto& segments = document.Paragraphs.at(0)->Segments;
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_TRUE(segments[0]->Format.Effects & CFE_BOLD);
    // With no font table or \f in the source, the face comes from the format passed in, as does
    // the bold that \b0 then turns off.
    EXPECT_EQ(segments[0]->Format.FaceName, "MS Sans Serif");
    EXPECT_FALSE(segments[1]->Format.Effects & CFE_BOLD);
}
