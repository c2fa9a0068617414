/*
 * Pins down the exact RTF that RTFStream writes when it is fed one character and its format at a
 * time. Each test builds its formats from DefaultCharFormat or a bare CharFormat, passes them
 * through Stream and compares the whole output. A change in spacing, in the order of control words
 * or in the tables therefore fails here, even where an RTF reader would see no difference.
 */
#include "richtext/RTFStream.h"

#include <gtest/gtest.h>

namespace {

CharFormat With(std::uint32_t effects) {
    CharFormat format = DefaultCharFormat();
    format.Effects |= effects;
    return format;
}

std::string Stream(const std::vector<std::pair<char, CharFormat>>& characters) {
    RTFStream stream(DefaultCharFormat());
    for (const auto& [c, format] : characters) stream.Put(c, format);
    return stream.Finish();
}

}  // namespace

TEST(RTFStream, EmptyStream) { EXPECT_EQ(Stream({}), "{\\rtf1\\ansi\\ansicpg1252 \\par}"); }

TEST(RTFStream, DefaultAndBold) {
    const CharFormat plain = DefaultCharFormat();
    EXPECT_EQ(Stream({{'a', plain}, {'b', With(CFE_BOLD)}}), "{\\rtf1\\ansi\\ansicpg1252 a{\\b b}\\par}");
}

TEST(RTFStream, NewFontAndColourGoIntoTables) {
    CharFormat red = DefaultCharFormat();
    red.SetFace("Arial");
    red.Effects &= ~CFE_AUTOCOLOR;
    red.TextColour = ui::Rgb(255, 0, 0);
    // Fonts are numbered from 0, but the colour table starts with an empty entry, so red is number
    // 1: hence \f0 beside \cf1.
    EXPECT_EQ(Stream({{'a', DefaultCharFormat()}, {'b', red}}),
              "{\\rtf1\\ansi\\ansicpg1252 {\\fonttbl{\\f0\\fcharset0 Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}"
              "a{\\f0\\cf1 b}\\par}");
}

TEST(RTFStream, RunsStateTheirDifferencesFromTheDefault) {
    const CharFormat plain = DefaultCharFormat();
    EXPECT_EQ(Stream({{'x', plain}, {'x', With(CFE_BOLD)}, {'x', With(CFE_BOLD | CFE_ITALIC)}, {'x', plain}}),
              "{\\rtf1\\ansi\\ansicpg1252 x{\\b x}{\\b\\i x}x\\par}");
}

TEST(RTFStream, FormatDetails) {
    CharFormat anyCharset = DefaultCharFormat();
    anyCharset.CharSet = DEFAULT_CHARSET;
    CharFormat taller = DefaultCharFormat();
    // RTF states sizes in half points of 10 twips each, so 245 twips comes out as \fs24 and the
    // odd 5 are dropped.
    taller.Height = 245;
    CharFormat incomplete;
    incomplete.Effects = CFE_BOLD;
    EXPECT_EQ(Stream({{'a', anyCharset}}), "{\\rtf1\\ansi\\ansicpg1252 a\\par}");
    EXPECT_EQ(Stream({{'a', taller}}), "{\\rtf1\\ansi\\ansicpg1252 {\\fs24 a}\\par}");
    EXPECT_EQ(Stream({{'a', incomplete}}), "{\\rtf1\\ansi\\ansicpg1252 a\\par}");
}

TEST(RTFStream, Characters) {
    const CharFormat plain = DefaultCharFormat();
    // The line feed becomes \par, while the carriage return goes out as a raw byte, which RTF
    // readers skip.
    EXPECT_EQ(
        Stream(
            {{'\xE9', plain}, {'{', plain}, {'}', plain}, {'\\', plain}, {'\t', plain}, {'\n', plain}, {'\r', plain}}),
        "{\\rtf1\\ansi\\ansicpg1252 \\'e9\\{\\}\\\\\\tab \\par \r\\par}");
}

TEST(RTFStream, OpenRunIsClosedAtTheEnd) {
    EXPECT_EQ(Stream({{'a', With(CFE_UNDERLINE)}}), "{\\rtf1\\ansi\\ansicpg1252 {\\ul a}\\par}");
}
