/*
 * Covers the conversions between plain text, simple HTML and RTF, and the callbacks that move a
 * text in pieces. Most tests are tables of input and exact output, with each row fixing one rule,
 * often about what must be left alone. Where the RTF wording does not matter, the result is read
 * back into a FormattedTextDocument and the model is checked instead.
 */
#include "richtext/TextConversions.h"

#include <gtest/gtest.h>

#include "richtext/FormattedTextDocument.h"

// The opener must stand at the very first byte, in lower case and with its 1; a leading space is
// enough to make it plain text.
TEST(IsRtf, NeedsTheWholeOpener) {
    EXPECT_FALSE(IsRtf("{\\rtf"));
    EXPECT_TRUE(IsRtf("{\\rtf1"));
    EXPECT_TRUE(IsRtf("{\\rtf1\\ansi x}"));
    EXPECT_FALSE(IsRtf(" {\\rtf1 x}"));
    EXPECT_FALSE(IsRtf("{\\RTF1 x}"));
    EXPECT_FALSE(IsRtf(""));
}

TEST(EscapeText, ByMode) {
    const struct {
        const char* text;
        OutputMode mode;
        const char* expected;
    } cases[] = {
        {"a\"b&c\xE9<>", OutputHtml, "a&quot;b&amp;c&eacute;&lt;&gt;"},
        {"\x81\x80\x8E", OutputHtml, "\x81&euro;&#381;"},
        {"a\r\nb\nc", OutputHtml, "a<br>b\nc"},
        {"a\tb", OutputRtfGroup, "a\\tab b"},
        {"\\{}", OutputRtfGroup, "\\\\\\{\\}"},
        {"a\r\nb\nc\xE9", OutputRtfGroup, "a\\par\r\nb\nc\xE9"},
        {"a\r\n\"&\\", OutputPlainText, "a\r\n\"&\\"},
        {"a\r\n\"&\\", OutputDocument, "a\r\n\"&\\"},
        {"a\r\n\"&\\", OutputNone, "a\r\n\"&\\"},
    };
    // In HTML and RTF modes only the pair \r\n counts as a line break, and a lone \n passes
    // through. The byte 0x81 has no character in Windows-1252 and so stays raw in HTML, while the
    // remaining modes change nothing.
    for (const auto& c : cases) EXPECT_EQ(EscapeText(c.text, c.mode), c.expected) << c.text << " mode " << c.mode;
}

TEST(EscapeChar, OnlyBracesInRtf) {
    EXPECT_EQ(EscapeChar('{', OutputRtfGroup), "\\{");
    EXPECT_EQ(EscapeChar('}', OutputRtfGroup), "\\}");
    // A backslash passes through here, although EscapeText doubles it in the same mode.
    EXPECT_EQ(EscapeChar('\\', OutputRtfGroup), "\\");
    EXPECT_EQ(EscapeChar('{', OutputHtml), "{");
}

// The table is indexed by the byte less 0x80. Its five null entries match the five codes
// Windows-1252 leaves undefined, so code using the table must expect null.
TEST(HtmlEntityTable, NamesEveryDefinedByte) {
    int missing = 0;
    for (const char* entry : HtmlEntityTable) missing += entry == nullptr;
    EXPECT_EQ(missing, 5);
    EXPECT_STREQ(HtmlEntityTable[0x97 - 0x80], "&mdash;");
    EXPECT_STREQ(HtmlEntityTable[0xA0 - 0x80], "&nbsp;");
    EXPECT_STREQ(HtmlEntityTable[0xFF - 0x80], "&yuml;");
}

TEST(PlainTextToRtf, OneParagraphPerLine) {
    const struct {
        const char* text;
        std::size_t paragraphs;
    } cases[] = {
        {"one", 1}, {"a\r\nb", 2}, {"a\n\nb", 2}, {"a\n\rb", 2}, {"a\r\n\r\nb", 3}, {"a\r\n", 2}, {"", 1},
    };
    // Two break characters in a row count as one break, even \n\n or \n\r, so a\r\n\r\nb gives
    // three paragraphs. A break at the end opens an empty last paragraph, and empty text still
    // gives one.
    for (const auto& c : cases) {
        FormattedTextDocument document;
        ConvertRtf(PlainTextToRtf(c.text, DefaultCharFormat(), nullptr, nullptr), OutputDocument, 0, nullptr,
                   &document);
        EXPECT_EQ(document.Paragraphs.size(), c.paragraphs) << c.text;
    }
    EXPECT_EQ(PlainTextToRtf("a\r\nb", DefaultCharFormat(), nullptr, nullptr),
              "{\\rtf1{\\fonttbl{\\f0\\fcharset0 MS Sans Serif;}}{\\colortbl;}\\f0\\fs16 a\\par b\\par }");
}

TEST(PlainTextToRtf, ParagraphFormatAndTabKinds) {
    ParaFormat format = DefaultParaFormat();
    format.Alignment = PFA_CENTER;
    format.TabCount = 1;
    format.Tabs[0] = 900;
    // The kinds run parallel to format.Tabs, one for each of the TabCount stops.
    const int kinds[1] = {TabRight};
    FormattedTextDocument document;
    ConvertRtf(PlainTextToRtf("x", DefaultCharFormat(), &format, kinds), OutputDocument, 0, nullptr, &document);
    const FormattedTextParagraph& paragraph = *document.Paragraphs.at(0);
    EXPECT_EQ(paragraph.Format.Alignment, PFA_CENTER);
    EXPECT_EQ(paragraph.Format.Tabs[0], 900);
    EXPECT_EQ(paragraph.Kinds[0], TabRight);
}

TEST(TextToRtf, DefaultFormatOnly) {
    // Unlike PlainTextToRtf, this writes no font or colour table, and a single \n is enough to end
    // a paragraph.
    EXPECT_EQ(TextToRtf("a{b}\n\xE9"), "{\\rtf1\\ansi\\ansicpg1252 a\\{b\\}\\par \\'e9\\par}");
}

TEST(SimpleHtmlToRtf, Conversions) {
    const struct {
        const char* html;
        bool plain;
        const char* expected;
    } cases[] = {
        {"", true, ""},
        {"<b>bold</b>", false, "{\\rtf1\\ansi\\ansicpg1252 {\\b bold}\\par}"},
        {"<B>x</b><EM>y</em><s>z</S><u>w</u><strong>v</strong>", false,
         "{\\rtf1\\ansi\\ansicpg1252 {\\b x}{\\i y}{\\strike z}{\\ul w}{\\b v}\\par}"},
        {"a &amp; b &lt;&gt;&quot;", true, "a & b <>\""},
        {"&euro;&eacute;&#381;", true, "\x80\xE9\x8E"},
        {"&Eacute;&EACUTE;&bogus; &", true, "\xC9&EACUTE;&bogus; &"},
        {"a<br>\r\nb", true, "a\r\nb"},
        {"a<BR />b<br/>c", true, "a\r\nb\r\nc"},
        {"a<brx>b", true, "a<brx>b"},
        {"<p>x</p>", true, "<p>x</p>"},
        {"a < b", true, "a < b"},
        {"x<p>y", false, "{\\rtf1\\ansi\\ansicpg1252 x<p>y\\par}"},
    };
    // Tag names match in any case, but entity names are exact: &Eacute; becomes 0xC9 while
    // &EACUTE; stays. A <br> swallows the \r\n after it, so the break is not doubled, and unknown
    // tags, unknown entities and a bare & are kept as text.
    for (const auto& c : cases) EXPECT_EQ(SimpleHtmlToRtf(c.html, c.plain), c.expected) << c.html;
}

TEST(RichEditStreamCallbacks, HandOverInPieces) {
    std::string source = "0123456789";
    char buffer[4];
    // Starts at a value no call should give, so a callback that failed to set it would show up in
    // the counts.
    std::size_t count = 99;
    std::vector<std::size_t> counts;
    do {
        EXPECT_EQ(RichEditStreamInCallback(source, buffer, sizeof buffer, count), 0);
        counts.push_back(count);
    } while (count > 0);
    // Ten bytes through a buffer of four arrive as 4, 4 and 2; the closing 0 is what tells the
    // caller to stop.
    EXPECT_EQ(counts, (std::vector<std::size_t>{4, 4, 2, 0}));
    std::string target;
    EXPECT_EQ(RichEditStreamOutCallback(target, "abc", 3, count), 0);
    EXPECT_EQ(RichEditStreamOutCallback(target, "de", 2, count), 0);
    EXPECT_EQ(target, "abcde");
    // The count is the size of the last piece, not the total of 5 gathered in target.
    EXPECT_EQ(count, 2u);
}
