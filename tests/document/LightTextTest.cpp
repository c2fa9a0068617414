/*
 * Checks how a light turns its clue, explanation and answer into text for output and for ipuz.
 * Each test starts from a fresh one-row grid with a single light, sets a text on that light and
 * reads it back. In the ipuz form a backquote escapes the character after it.
 */
#include <gtest/gtest.h>

#include "FillTesting.h"
#include "dictionary/KZDictionaryList.h"
#include "document/Grid.h"

namespace {

const char* const kRtfClue = "{\\rtf1\\ansi {\\fonttbl{\\f0 Arial;}}\\f0 Sly {\\i fox}\\par }";

// One across light of nine cells under a word list of capital letters.
struct LightTextFixture : ::testing::Test {
    LightTextFixture() {
        fill_testing::BarredGrid(grid, 9, 1, {{0, 0, 8, 0, 1, 0}});
        grid.SetDictionary(fill_testing::WordList({"icecream"}), false);
        light = grid.Lights().front();
    }
    ~LightTextFixture() override { KZDictionaryList::ReleaseAll(); }
    Grid grid;
    Light* light = nullptr;
};

TEST_F(LightTextFixture, ClueAndExplanationAreConvertedOnlyWhenRtf) {
    const struct {
        MaybeText text;
        OutputMode mode;
        const char* expected;
    } cases[] = {
        {std::string(kRtfClue), OutputHtml, "Sly <i>fox</i>"},
        {std::string(kRtfClue), OutputPlainText, "Sly fox"},
        {std::string(kRtfClue), OutputNone, kRtfClue},
        {std::string("Plain {text}"), OutputHtml, "Plain {text}"},
        {std::nullopt, OutputHtml, ""},
    };
    // The case without a text comes last, so it also shows that setting none clears what the case
    // before stored.
    for (const auto& c : cases) {
        light->SetClue(c.text, false);
        light->SetExplanation(c.text, false);
        EXPECT_EQ(light->FormattedClue(c.mode, 0, nullptr), c.expected) << c.text.value_or("(none)");
        EXPECT_EQ(light->FormattedExplanation(c.mode, 0, nullptr), c.expected) << c.text.value_or("(none)");
    }
}

// ST\. IVES gives 2, the escaped point as it stands, a blank and 4. An escaped digit is written
// with a backquote so that it is not taken for a length, and a backslash at the end adds nothing.
TEST_F(LightTextFixture, IpuzEnumerationWritesRunLengthsAndEscapesSeparators) {
    const struct {
        const char* answer;
        const char* expected;
    } cases[] = {
        {"ICE CREAM", "3 5"},         {"ICE-CREAM", "3-5"}, {"ST\\. IVES", "2. 4"},
        {"CATCH\\-\\2\\2", "5-`2`2"}, {"A*B", "1`*1"},      {"ICE\\", "3"},
    };
    for (const auto& c : cases) {
        light->SetAnswer(std::string(c.answer));
        EXPECT_EQ(light->IpuzEnumeration(), c.expected) << c.answer;
    }
}

TEST_F(LightTextFixture, IpuzEnumerationIsTheCellCountWithoutAnswerOrDictionary) {
    light->SetAnswer(std::nullopt);
    EXPECT_EQ(light->IpuzEnumeration(), "9");
    // The answer is set again so that the dictionary alone is lacking.
    light->SetAnswer(std::string("ICE CREAM"));
    grid.SetDictionary(std::string("/no/such/dictionary.kzd"), false);
    EXPECT_EQ(light->IpuzEnumeration(), "9");
}

// Two backquotes leave one and a single one at the end is dropped, so ``2 `* becomes `2,*.
TEST_F(LightTextFixture, SetIpuzEnumerationTurnsBlanksToCommasAndUnescapes) {
    const struct {
        const char* ipuz;
        const char* own;
    } cases[] = {
        {"3 5", "3,5"}, {"`5", "5"}, {"4`", "4"}, {"3-5", "3-5"}, {"``2 `*", "`2,*"}, {"", ""},
    };
    for (const auto& c : cases) {
        light->SetIpuzEnumeration(c.ipuz);
        EXPECT_EQ(light->Enumeration(), std::string(c.own)) << c.ipuz;
    }
}

}  // namespace
