/*
 * Checks the rules that decide which dictionary entries ship, how they are spelled and how they
 * are written out for the builder. Two tables drive the shipping and word-shape tests, so a new
 * rule usually needs just a new row. Phrase splitting and escaping are checked with direct calls
 * on literal text.
 */
#include "ShippedDictionaries.h"
#include "WordRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct WordCase {
    const char* utf8;
    // Lets capitals through unchanged: "Paris" is refused when false and ships as "Paris" when
    // true.
    bool keepCapitals;
    // No value means the word is refused, which is different from shipping in another spelling.
    std::optional<std::string> shipped;
};

// Literals such as "\xa6" "dia" are split because a hex escape would otherwise swallow the
// following "d" as another digit.
const WordCase kWordCases[] = {
    {"cat", false, "cat"},
    {"ice cream", false, "ice cream"},
    {"o'clock", false, "o'clock"},
    {"well-known", false, "well-known"},
    {"caf\xc3\xa9", false, "cafe"},  // é is written plain, as in a grid
    {"Z\xc3\xbcrich", true, "Zurich"},
    {"encyclop\xc3\xa6"
     "dia",
     false, "encyclopaedia"},
    {"sm\xc3\xb6rg\xc3\xa5sbord", false, "smorgasbord"},
    {"\xc5\x81\xc3\xb3"
     "dz",
     true, std::nullopt},            // Ł does not
    {"cat's", false, std::nullopt},  // possessive
    {"Paris", false, std::nullopt},
    {"Paris", true, "Paris"},
    {"Paris's", true, std::nullopt},
    {"\xc3\x89tienne", false, std::nullopt},  // an accented capital is a capital too
    {"x", false, std::nullopt},
    {"ox", false, "ox"},
    {"abcdefghijklmnopqrstuvwxyzabcde", false, "abcdefghijklmnopqrstuvwxyzabcde"},  // 31 letters
    {"abcdefghijklmnopqrstuvwxyzabcdef", false, std::nullopt},                      // 32
    {"r2d2", true, std::nullopt},
    {"a.m.", false, std::nullopt},
    {"rock and/or roll", false, std::nullopt},
    {" ice", false, std::nullopt},
    {"ice  cream", false, std::nullopt},
    {"", false, std::nullopt},
    {"\xff\xfe", false, std::nullopt},  // not UTF-8
};

TEST(WordRulesTest, WordsShipOnlyWithinTheRules) {
    for (const WordCase& c : kWordCases) EXPECT_EQ(ShippedWord(c.utf8, c.keepCapitals), c.shipped) << c.utf8;
}

TEST(WordRulesTest, PhrasesSplitAtBlanksAndHyphens) {
    EXPECT_EQ(PhraseParts("jack-in-the box"), (std::vector<std::string>{"jack", "in", "the", "box"}));
    EXPECT_EQ(PhraseParts("cat"), std::vector<std::string>{"cat"});
}

TEST(WordRulesTest, TheBuildersSeparatorsAreEscaped) {
    // The compiler reads the input's "\\" as one backslash, which must itself come out doubled.
    EXPECT_EQ(EscapedEntry("a:b;c|d+e\\f"), "a\\:b\\;c\\|d\\+e\\\\f");
    EXPECT_EQ(EscapedEntry("ice cream"), "ice cream");
}

struct ShapeCase {
    const char* word;
    bool roman;
    bool capitals;
};

// The letters alone do not make a numeral: "civil" uses only numeral letters and "iiii" repeats
// one too often, while "mix" is a valid 1009.
const ShapeCase kShapeCases[] = {
    {"clii", true, false},  {"XIV", true, true},        {"mix", true, false},        {"MCMXCIX", true, true},
    {"iiii", false, false}, {"civil", false, false},    {"NBS", false, true},        {"DDTs", false, true},
    {"Ms", false, false},   {"Portugal", false, false}, {"ice cream", false, false}, {"A", false, false},
};

TEST(WordRulesTest, RomanNumeralsAndEntriesInCapitalsAreRecognised) {
    for (const ShapeCase& c : kShapeCases) {
        EXPECT_EQ(IsRomanNumeral(c.word), c.roman) << c.word;
        EXPECT_EQ(IsWrittenInCapitals(c.word), c.capitals) << c.word;
    }
}

}  // namespace
