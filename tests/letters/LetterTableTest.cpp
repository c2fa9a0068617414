/*
 * Checks the table that maps single-byte characters to unaccented capitals, and the functions for
 * comparing, counting and classifying letters. The expected orders follow from the table:
 * characters mapped to 0 are skipped, and the others compare by their mapped byte.
 */
#include "letters/LetterTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

int Sign(int value) { return (value > 0) - (value < 0); }

// Reduced to -1, 0 or 1, so that the tests depend on the sign of the result and not on its size.
int Compare(const std::string& a, const std::string& b) {
    return Sign(CompareLettersOnly(a.data(), a.size(), b.data(), b.size()));
}

// A result of 0 marks a byte that is no letter, including 0xD7 and 0xF7, which sit among the
// accented letters. The AE and OE letters, thorn and sharp s keep codes of their own instead of
// being split or replaced.
TEST(LetterTable, MapsAccentedLettersToTheirUnaccentedCapitals) {
    const struct {
        unsigned char byte;
        unsigned char letter;
    } cases[] = {
        {'a', 'A'},  {'Z', 'Z'},   {0xC5, 'A'},  {0xE0, 'A'}, {0xE6, 0xC6}, {0xE7, 'C'}, {0xEB, 'E'},
        {0xEF, 'I'}, {0xF0, 'D'},  {0xF1, 'N'},  {0xD8, 'O'}, {0xF8, 'O'},  {0xFC, 'U'}, {0xFF, 'Y'},
        {0x9F, 'Y'}, {0xFE, 0xDE}, {0xDF, 0xDF}, {0x9A, 'S'}, {0x9C, 0x8C}, {0xD7, 0},   {0xF7, 0},
        {'5', 0},    {' ', 0},     {'\'', 0},    {0x80, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(LetterTable[c.byte], c.letter) << "byte 0x" << std::hex << int(c.byte);
}

TEST(LetterTable, CompareLettersOnlyIgnoresPunctuationCaseAndAccents) {
    const struct {
        std::string a;
        std::string b;
        int sign;
    } cases[] = {
        {"O'Neil", "oneil", 0},
        {"\xC9"
         "cole",
         "ECOLE", 0},  // accented E equals plain E
        {"na\xEF"
         "ve",
         "naive", 0},
        {"", "--", 0},        // no letters at all
        {"12", "34", 0},      // digits are not letters here
        {"cat", "cats", -1},  // a letter-prefix sorts first
        {"cats", "cat!", 1},
        {"\xE9"
         "t\xE9",
         "ETA", 1},  // accented e sorts as E, above A
        {"\xC6"
         "on",
         "Zon", 1},  // the AE letter sorts after Z
        {"\xDE"
         "orn",
         "\xDF"
         "a",
         -1},  // thorn before sharp s
        {"\x8A"
         "ki",
         "Ski", 0},
        {"\xF1"
         "u",
         "NV", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(Compare(c.a, c.b), c.sign) << '"' << c.a << "\" vs \"" << c.b << '"';
}

TEST(LetterTable, SortingByLettersPutsAccentedWordsAmongTheirPlainForms) {
    std::vector<std::string> words{"zebra",
                                   "\xE9"
                                   "clair",
                                   "Eclat",
                                   "ecl-air",
                                   "\xC6"
                                   "sir",
                                   "apple"};
    // The sort must be stable: the accented "eclair" and "ecl-air" both compare as ECLAIR, so they
    // keep their input order. "Eclat" follows them because T comes after I, and the AE word comes
    // last because 0xC6 is above Z.
    std::stable_sort(words.begin(), words.end(),
                     [](const std::string& a, const std::string& b) { return Compare(a, b) < 0; });
    const std::vector<std::string> sorted{"apple",
                                          "\xE9"
                                          "clair",
                                          "ecl-air",
                                          "Eclat",
                                          "zebra",
                                          "\xC6"
                                          "sir"};
    EXPECT_EQ(words, sorted);
}

TEST(LetterTable, CountLettersAndIsLetterOrDigit) {
    const std::string text = "R\xE9sum\xE9, 2 ed.";
    // Six letters in the first word and two in "ed" make 8; the digit is not counted, although
    // IsLetterOrDigit accepts digits.
    EXPECT_EQ(CountLetters(text.data(), text.size()), 8u);
    EXPECT_TRUE(IsLetterOrDigit('7'));
    EXPECT_TRUE(IsLetterOrDigit('\xE9'));
    EXPECT_FALSE(IsLetterOrDigit('-'));
    EXPECT_FALSE(IsLetterOrDigit('\xD7'));
}

}  // namespace
