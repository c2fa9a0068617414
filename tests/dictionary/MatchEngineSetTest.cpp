/*
 * Checks how a text of patterns joined by &, |, ! and brackets becomes one matcher. Build splits
 * the text into match engines and a program of combination codes, and EvaluateMatchResults folds
 * the per-engine results through such a program. The remaining tests cover what a built set
 * derives from its engines: length range, grouping sense, anagram balance and the words a search
 * finds. A word length has to be set before words are offered, and a balance is read after a
 * match.
 */
#include "PatternTesting.h"

#include "dictionary/MatchEngineSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testing_dictionary;

namespace {

std::vector<bool> NullSlots(const MatchEngineSet& set) {
    std::vector<MatchEngine*> engines;
    set.Engines(engines);
    std::vector<bool> nulls;
    for (MatchEngine* engine : engines) nulls.push_back(engine == nullptr);
    return nulls;
}

// Engine slots run parallel to the codes: a slot holds the pattern that stands just before its
// operator, or null where there is none. In "((ab)|cd)" the outer bracket (4) and the end (3) have
// null slots, while ab sits with the | (1) and cd with the closing bracket (5). Brackets inside a
// single pattern, as in "(ab)c", yield no codes.
TEST_F(PatternTest, CombinationCodes) {
    const struct {
        const char* text;
        // Negation adds 8 to a code: an end (3) after !cd becomes 11, and an opening bracket (4)
        // after ! becomes 12.
        CombinationProgram codes;
        std::vector<bool> nullSlots;
    } cases[] = {
        {"ab", {3}, {false}},
        {"(ab)c", {3}, {false}},
        {"!(ab|cd)&e.", {12, 1, 5, 2, 3}, {true, false, false, true, false}},
        {"((ab)|cd)", {4, 1, 5, 3}, {true, false, false, true}},
        {"ab|!cd", {1, 11}, {false, false}},
        {"a\\&b", {3}, {false}},
        {"(a|(b&c))", {4, 1, 4, 2, 5, 5, 3}, {true, false, true, false, false, true, true}},
    };
    for (const auto& c : cases) {
        MatchEngineSet set;
        EXPECT_EQ(set.Build(List(), 0, c.text, 1, 31, false), 0) << c.text;
        EXPECT_EQ(set.Program(), c.codes) << c.text;
        EXPECT_EQ(NullSlots(set), c.nullSlots) << c.text;
    }
}

// Brackets may nest 31 deep; a 32nd level gives status 7 even though the text is balanced, the
// same status as an unclosed bracket.
TEST_F(PatternTest, CombinationStatus) {
    const struct {
        std::string text;
        int status;
    } cases[] = {
        {"ab|cd", 0},
        {"(ab|cd", 7},
        {"ab|cd)", 8},
        {std::string(32, '(') + "a|b" + std::string(32, ')'), 7},
        {std::string(31, '(') + "a|b" + std::string(31, ')'), 0},
        {"ab|c]", 9},
        {"ab&[x", 5},
        {"a)|b", 8},
    };
    for (const auto& c : cases) {
        MatchEngineSet set;
        EXPECT_EQ(set.Build(List(), 0, c.text, 1, 31, false), c.status) << c.text;
        EXPECT_EQ(set.Status(), c.status) << c.text;
    }
}

TEST(EvaluateMatchResults, OperatorsHaveEqualRankAndBindToTheRight) {
    const struct {
        CombinationProgram codes;
        // One result per code, with -1 where the slot has no engine.
        std::vector<int> results;
        bool value;
    } cases[] = {
        {{2, 1, 3}, {0, 0, 1}, false},  // a & (b | c)
        {{1, 2, 3}, {1, 0, 0}, true},   // a | (b & c)
        {{12, 1, 5, 2, 3}, {-1, 1, 0, -1, 1}, false},
        {{12, 1, 5, 2, 3}, {-1, 1, 1, -1, 1}, false},
        {{12, 1, 5, 2, 3}, {-1, 0, 0, -1, 1}, true},
        {{12, 1, 5, 2, 3}, {-1, 0, 0, -1, 0}, false},
        {{11}, {0}, true},
        {{4, 1, 5, 3}, {-1, 0, 1, -1}, true},
    };
    for (const auto& c : cases) {
        std::string text;
        for (int r : c.results) text += std::to_string(r) + " ";
        EXPECT_EQ(EvaluateMatchResults(c.codes, c.results), c.value) << text;
    }
}

// With | the range spans both patterns, 3 to 5 and 7 giving 3 to 7; with & it is their overlap, 5
// to 5.
TEST_F(PatternTest, LengthRangeOfASet) {
    MatchEngineSet set;
    ASSERT_EQ(set.Build(List(), 0, "...*;abcde|.......", 1, 31, false), 0);
    int first = 0;
    int last = 0;
    set.LengthRange(first, last);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 7);
    set.SetLengthLimits(8, 8);
    set.LengthRange(first, last);
    // No pattern admits 8 letters, so the range comes back empty, with first above last.
    EXPECT_EQ(first, 32);
    EXPECT_EQ(last, 0);

    // Building again replaces the limits of 8 set above; otherwise this range would be empty too.
    ASSERT_EQ(set.Build(List(), 0, "...*;abcde&.....", 1, 31, false), 0);
    set.LengthRange(first, last);
    EXPECT_EQ(first, 5);
    EXPECT_EQ(last, 5);
}

TEST_F(PatternTest, WordLengthOfASet) {
    MatchEngineSet single;
    ASSERT_EQ(single.Build(List(), 0, "abc", 1, 31, false), 0);
    EXPECT_TRUE(single.SetWordLength(3));
    EXPECT_FALSE(single.SetWordLength(7));
    MatchEngineSet two;
    ASSERT_EQ(two.Build(List(), 0, "abc|abcd", 1, 31, false), 0);
    // True although neither pattern takes 7 letters, so with several patterns the answer does not
    // promise that one of them fits.
    EXPECT_TRUE(two.SetWordLength(7));
}

TEST_F(PatternTest, GroupingSenseAndBalanceOfASet) {
    MatchEngineSet set;
    ASSERT_EQ(set.Build(List(), 0, "a.*|..;abc*", 1, 31, false), 0);
    EXPECT_EQ(set.LengthGroupingSense(), 1);
    ASSERT_EQ(set.Build(List(), 0, "...*;abcde|abc", 1, 31, false), 0);
    // The fixed length of abc leaves the sense to the first pattern.
    EXPECT_EQ(set.LengthGroupingSense(), -1);

    ASSERT_EQ(set.Build(List(), 0, ";abc*", 1, 31, false), 0);
    ASSERT_TRUE(set.SetWordLength(5));
    WordRecord record = Record("ABCDE");
    ASSERT_TRUE(set.Accepts(record));
    std::string balance = "old";
    set.AnagramBalance("  ", balance);
    // The given prefix replaces the old text, and the letters beyond ABC follow the plus sign.
    EXPECT_EQ(balance, "  +DE");
}

TEST_F(PatternTest, StreamedWordsThroughCombinations) {
    const struct {
        const char* text;
        std::vector<std::string> words;
    } cases[] = {
        {"s???|*s", {"STOP", "JUMPS", "DOGS", "POTS", "TOPS"}},
        {";stop", {"STOP", "POTS", "TOPS"}},
        {";stop&!stop", {"POTS", "TOPS"}},
        {"(.o..|q*)&!dogs", {"POTS", "TOPS", "QUICK"}},
        {"ice*", {"ICECREAM", "ICE CREAM", "ICE-CREAM"}},
        {"ice cream", {"ICE CREAM"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> found = Search(c.text);
        std::vector<std::string> expected = c.words;
        // Sorting both sides leaves the order of finds untested, but a word found twice still
        // fails.
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected) << c.text;
    }
}

}  // namespace
