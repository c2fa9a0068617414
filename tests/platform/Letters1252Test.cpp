/*
 * Checks case mapping, character classes and comparison for Windows-1252, one byte per character.
 * Chosen pairs and exceptions come first, then a pass over all 256 bytes that holds the classes
 * and mappings against each other.
 */
#include "platform/Letters1252.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using namespace platform;

TEST(Letters1252, CasePairsMapBothWays) {
    // No single offset serves: A to a is 32 apart, \x8A to \x9A is 16 and \x9F to \xFF is 96.
    const struct {
        char upper;
        char lower;
    } pairs[] = {
        {'A', 'a'},       {'Z', 'z'},       {'\xC0', '\xE0'}, {'\xC9', '\xE9'}, {'\xDE', '\xFE'},
        {'\x8A', '\x9A'}, {'\x8C', '\x9C'}, {'\x8E', '\x9E'}, {'\x9F', '\xFF'},
    };
    for (const auto& p : pairs) {
        EXPECT_EQ(ToLower1252(p.upper), p.lower) << int(static_cast<unsigned char>(p.upper));
        EXPECT_EQ(ToUpper1252(p.lower), p.upper) << int(static_cast<unsigned char>(p.lower));
        EXPECT_TRUE(IsUpper1252(p.upper));
        EXPECT_TRUE(IsLower1252(p.lower));
    }
}

TEST(Letters1252, NonLettersAndCaselessLettersKeepTheirByte) {
    // \xDF, \xB5 and \x83 have no capital on this page, so ToUpper1252 has to leave them alone.
    for (char c : {'\xD7', '\xF7', '1', '@', '[', '\x80', '\x93', '\xDF', '\xB5', '\x83'}) {
        EXPECT_EQ(ToUpper1252(c), c) << int(static_cast<unsigned char>(c));
        if (c != '\xDF' && c != '\xB5' && c != '\x83') {
            EXPECT_EQ(ToLower1252(c), c);
        }
    }
    EXPECT_FALSE(IsLetter1252('\xD7'));  // multiplication sign
    EXPECT_FALSE(IsLetter1252('\xF7'));  // division sign
    EXPECT_TRUE(IsLetter1252('\xDF'));
    EXPECT_TRUE(IsLetter1252('\x83'));
    EXPECT_FALSE(IsLetter1252('\x96'));
}

TEST(Letters1252, ClassesCoverTheWholePageConsistently) {
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        EXPECT_FALSE(IsUpper1252(c) && IsLower1252(c)) << b;
        // Every capital needs a small partner. The reverse is not demanded, since \xDF has no
        // capital.
        if (IsUpper1252(c)) {
            EXPECT_TRUE(IsLower1252(ToLower1252(c))) << b;
        }
        if (!IsLetter1252(c)) {
            EXPECT_EQ(ToUpper1252(c), c) << b;
        }
    }
}

TEST(Letters1252, ComparisonIgnoresCaseOfAccentedLetters) {
    EXPECT_TRUE(EqualsIgnoreCase1252("CAF\xC9", "caf\xE9"));
    EXPECT_FALSE(EqualsIgnoreCase1252("cafe", "caf\xE9"));
    EXPECT_FALSE(EqualsIgnoreCase1252("abc", "abcd"));
    EXPECT_LT(CompareIgnoreCase1252("abc", "ABD"), 0);
    // A text that is the beginning of the other sorts first.
    EXPECT_LT(CompareIgnoreCase1252("ab", "AB c"), 0);
    // \xDF stays one byte and does not become SS, so the length is kept. The literals are split
    // because the following e would be read as a hex digit.
    EXPECT_EQ(ToUpper1252("stra\xDF"
                          "e \x9Cuvre"),
              "STRA\xDF"
              "E \x8CUVRE");
}

TEST(Letters1252, SpacesAndDigitsAreAsciiOnly) {
    EXPECT_TRUE(IsSpace1252(' '));
    EXPECT_TRUE(IsSpace1252('\r'));
    // The no-break space is not a space here, nor is the superscript two a digit below.
    EXPECT_FALSE(IsSpace1252('\xA0'));
    EXPECT_TRUE(IsDigit1252('7'));
    EXPECT_FALSE(IsDigit1252('\xB2'));
}

TEST(Letters1252, HexValuesOfBothCasesAndNothingElse) {
    const std::pair<char, int> cases[] = {{'0', 0},  {'9', 9},  {'a', 10}, {'f', 15}, {'A', 10},
                                          {'F', 15}, {'g', -1}, {'G', -1}, {' ', -1}, {'\xB2', -1}};
    // Zero is a valid digit value, so -1 marks a character that is no hex digit.
    for (const auto& [c, value] : cases) EXPECT_EQ(HexValue1252(c), value) << c;
}

}  // namespace
