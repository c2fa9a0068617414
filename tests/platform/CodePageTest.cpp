#include "platform/CodePage.h"

#include <gtest/gtest.h>

namespace {

using platform::Cp1252FromUtf8;
using platform::Utf8From1252;

TEST(CodePage, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(Cp1252FromUtf8(Utf8From1252(all)), all);
}

TEST(CodePage, TypographicBytesBecomeTheirCharacters) {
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

}  // namespace
