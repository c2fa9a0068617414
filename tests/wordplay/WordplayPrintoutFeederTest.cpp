#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wordplay/WordplayPrintoutFeeder.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

std::vector<std::string> Feed(WordplayPrintoutFeeder& feeder, int from, int count) {
    feeder.Seek(from);
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) lines.push_back(feeder.NextLine());
    return lines;
}

const Rows kRows = {
    {"c(h)a(r)t", "", "Alternation"},
    {"act", "1", "Anagram"},
    {"b->c at", "2", "Substitution"},
    {"tac", "1", "Reversal"},
};

TEST(WordplayPrintoutFeeder, CellsAreJoinedByTabsAndStopsClearTheWidestCellOfEachColumn) {
    WordplayPrintoutFeeder feeder(kRows, {});
    EXPECT_EQ(feeder.Count(), 4);
    EXPECT_EQ(Feed(feeder, 0, 2), (std::vector<std::string>{"c(h)a(r)t\t\tAlternation", "act\t1\tAnagram"}));
    const int gap = WordplayPrintoutFeeder::kColumnGap;
    EXPECT_EQ(feeder.TabStops(), (std::vector<int>{9 + gap, 9 + gap + 1 + gap}));
}

TEST(WordplayPrintoutFeeder, CellsKeepToOneLineAndWidthsCountCharactersNotBytes) {
    WordplayPrintoutFeeder feeder({{"caf\xC3\xA9", "x"}, {"a\tb\r\nc", "y"}}, {});
    EXPECT_EQ(Feed(feeder, 0, 2), (std::vector<std::string>{"caf\xC3\xA9\tx", "a b  c\ty"}));
    EXPECT_EQ(feeder.TabStops(), (std::vector<int>{6 + WordplayPrintoutFeeder::kColumnGap}));
}

TEST(WordplayPrintoutFeeder, OneColumnHasNoStops) {
    WordplayPrintoutFeeder feeder({{"Pet"}, {"Whip"}}, {});
    EXPECT_TRUE(feeder.TabStops().empty());
    EXPECT_EQ(Feed(feeder, 1, 1), (std::vector<std::string>{"Whip"}));
}

// The printout seeks to the first line of each page and reads on from there.
TEST(WordplayPrintoutFeeder, SelectedOnlyFeedsTheSelectedRowsInListOrderFromAnySeek) {
    struct Case {
        bool selectedOnly;
        int seek;
        int count;
        std::vector<std::string> first;
    };
    const Case cases[] = {
        {false, 0, 4, {"c(h)a(r)t", "act", "b->c at", "tac"}},
        {false, 2, 2, {"b->c at", "tac"}},
        {true, 0, 3, {"c(h)a(r)t", "b->c at", "tac"}},
        {true, 1, 2, {"b->c at", "tac"}},
        {true, 2, 1, {"tac"}},
    };
    // Given out of order, doubled and with a row outside the list.
    WordplayPrintoutFeeder feeder(kRows, {3, 0, 2, 3, 9, -1});
    EXPECT_EQ(feeder.SelectedCount(), 3);
    for (const Case& c : cases) {
        feeder.SetSelectedOnly(c.selectedOnly);
        std::vector<std::string> first;
        for (const std::string& line : Feed(feeder, c.seek, c.count)) first.push_back(line.substr(0, line.find('\t')));
        EXPECT_EQ(first, c.first) << c.selectedOnly << " from " << c.seek;
    }
}

TEST(WordplayPrintoutFeeder, SettingTheSourceStartsAgainAtTheFirstLine) {
    WordplayPrintoutFeeder feeder(kRows, {1, 3});
    feeder.SetSelectedOnly(false);
    feeder.NextLine();
    feeder.NextLine();
    feeder.SetSelectedOnly(true);
    EXPECT_EQ(feeder.NextLine(), "act\t1\tAnagram");
    EXPECT_EQ(feeder.NextLine(), "tac\t1\tReversal");
    EXPECT_EQ(feeder.NextLine(), "") << "past the last selected row";
}

}  // namespace
