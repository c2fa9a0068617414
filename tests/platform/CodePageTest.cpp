/*
 * Checks the conversions between Windows-1252, which the program's text uses, and UTF-8, and the
 * reading of imported text whose encoding is not known beforehand. The tests are mostly tables of
 * bytes and expected results. For imported text they follow the detected encoding, the converted
 * text and the numbers of the lines in which a character had to be replaced.
 */
#include "platform/CodePage.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using platform::Cp1252FromUtf8;
using platform::DetectTextEncoding;
using platform::kLostCharacter;
using platform::LineEnds;
using platform::TextEncoding;
using platform::TextFromOutside;
using platform::TextIn1252;
using platform::Utf8From1252;

TEST(CodePage, EveryByteRoundTrips) {
    // Includes the zero byte and the bytes that 1252 leaves unassigned; a conversion that stopped
    // at the first or replaced the others would fail.
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(Cp1252FromUtf8(Utf8From1252(all)), all);
}

TEST(CodePage, TypographicBytesBecomeTheirCharacters) {
    // The last row has the five bytes without a 1252 character. They map to the control characters
    // of the same number, which keeps the round trip of all 256 bytes possible.
    const struct {
        const char* cp1252;
        const char* utf8;
    } cases[] = {
        {"\x80", "\u20AC"},  // euro sign
        {"\x93quote\x94", "\u201Cquote\u201D"},
        {"\x96\x97", "\u2013\u2014"},  // en and em dash
        {"\x95", "\u2022"},            // bullet
        {"caf\xE9", "caf\u00E9"},
        {"\x9F", "\u0178"},
        {"\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8From1252(c.cp1252), c.utf8) << c.utf8;
        EXPECT_EQ(Cp1252FromUtf8(c.utf8), c.cp1252) << c.utf8;
    }
}

TEST(CodePage, UnrepresentableAndMalformedInputIsReplaced) {
    // Malformed input costs one question mark per byte, so the three bytes of a surrogate give
    // three. A well-formed character with no 1252 form costs one, however long its sequence. The
    // literal with \xFF is split because the b after it would be read as another hex digit.
    const struct {
        std::string utf8;
        std::string cp1252;
    } cases[] = {
        {"\u4E2D!", "?!"},        // no 1252 form
        {"\xC3", "?"},            // cut-off sequence
        {"\xC0\xAF", "??"},       // overlong '/'
        {"\xED\xA0\x80", "???"},  // surrogate
        {"a\xFF"
         "b",
         "a?b"},
        {"\xF0\x9F\x98\x80x", "?x"},  // outside the basic plane
    };
    for (const auto& c : cases) EXPECT_EQ(Cp1252FromUtf8(c.utf8), c.cp1252) << c.cp1252;
}

// What an imported file is written in, and the 1252 text it gives.
TEST(CodePage, OutsideTextIsReadAsUnicodeWhenItSaysSoOrIsValidUtf8) {
    struct Case {
        const char* name;
        std::string bytes;
        TextEncoding encoding;
        std::string text;
        std::vector<int> lost;
    };
    // The final e is written as \x65 because a plain e would be taken into the hex escape before
    // it.
    const std::string epee1252 = "\xE9p\xE9\x65";
    // The UTF-16 rows pass explicit lengths, since their zero bytes would otherwise end the
    // string. Pure ASCII without a mark is reported as Cp1252, with a mark as Utf8. A surrogate
    // pair gives one question mark, and so does a single byte left over at the end.
    const std::vector<Case> cases = {
        {"ascii", "plain\r\nwords\n", TextEncoding::Cp1252, "plain\r\nwords\n", {}},
        {"1252 stays as it is", "caf\xE9\n" + epee1252, TextEncoding::Cp1252, "caf\xE9\n" + epee1252, {}},
        {"utf-8 without a mark", "\xC3\xA9p\xC3\xA9\x65", TextEncoding::Utf8, epee1252, {}},
        {"utf-8 with a mark", "\xEF\xBB\xBF\xC3\xA9p\xC3\xA9\x65", TextEncoding::Utf8, epee1252, {}},
        {"a mark before plain ascii", "\xEF\xBB\xBFword", TextEncoding::Utf8, "word", {}},
        {"utf-8 beyond 1252",
         "one\n\xE2\x82\xAC two\nthree \xCE\xB1\xCE\xB2\nfour \xF0\x9F\x98\x80",
         TextEncoding::Utf8,
         "one\n\x80 two\nthree ??\nfour ?",
         {3, 4}},
        {"broken utf-8 with a mark",
         "\xEF\xBB\xBF"
         "a\n\xC3(",
         TextEncoding::Utf8,
         "a\n?(",
         {2}},
        {"utf-16 little-endian",
         std::string("\xFF\xFE\xE9\0p\0\n\0\xAC\x20", 10),
         TextEncoding::Utf16LittleEndian,
         "\xE9p\n\x80",
         {}},
        {"utf-16 big-endian",
         std::string("\xFE\xFF\0\xE9\0p\0\n\x03\xB1", 10),
         TextEncoding::Utf16BigEndian,
         "\xE9p\n?",
         {2}},
        {"utf-16 surrogate pair and a lone byte",
         std::string("\xFF\xFE\x3D\xD8\x00\xDE\n\0\x41", 9),
         TextEncoding::Utf16LittleEndian,
         "?\n?",
         {1, 2}},
        {"utf-16 unpaired surrogate",
         std::string("\xFF\xFE\x00\xDC"
                     "a\0",
                     6),
         TextEncoding::Utf16LittleEndian,
         "?a",
         {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DetectTextEncoding(c.bytes), c.encoding);
        const TextIn1252 read = TextFromOutside(c.bytes);
        EXPECT_EQ(read.encoding, c.encoding);
        EXPECT_EQ(read.text, c.text);
        EXPECT_EQ(read.linesWithLostCharacters, c.lost);
    }
}

// A reader that ends lines at carriage returns too hears of lost characters by its own line
// numbers; one that ends them at line feeds only counts a lone return as part of its line.
TEST(CodePage, LinesThatLostCharactersAreNumberedAsTheReaderEndsItsLines) {
    const std::string bytes = "a\rb\r\n\xCE\xB1\n\rc\r\xCE\xB3";
    EXPECT_EQ(TextFromOutside(bytes, kLostCharacter, LineEnds::AnyBreak).linesWithLostCharacters,
              (std::vector<int>{3, 6}));
    EXPECT_EQ(TextFromOutside(bytes).linesWithLostCharacters, (std::vector<int>{2, 3}));
}

}  // namespace
