/*
 * Checks the feeder that hands the printout one line of text per row. A feeder is made from the
 * rows and the selected row numbers; Seek sets the position and each NextLine returns the line
 * there and moves on. Seek counts within the rows being fed, which are either the whole list or
 * the selection.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wordplay/WordplayPrintoutFeeder.h"

namespace {

std::vector<std::string> Feed(WordplayPrintoutFeeder& feeder, int from, int count) {
    feeder.Seek(from);
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) lines.push_back(feeder.NextLine());
    return lines;
}

const std::vector<std::string> kRows = {"c(h)a(r)t", "act", "b->c at", "tac"};

TEST(WordplayPrintoutFeeder, EachRowIsALineOfItsOwn) {
    WordplayPrintoutFeeder feeder(kRows, {});
    EXPECT_EQ(feeder.Count(), 4);
    EXPECT_EQ(Feed(feeder, 0, 2), (std::vector<std::string>{"c(h)a(r)t", "act"}));
    EXPECT_TRUE(feeder.TabStops().empty());
}

TEST(WordplayPrintoutFeeder, AClueOverSeveralLinesPrintsOnOne) {
    // The tab, the carriage return and the line feed each become one space, hence two spaces
    // before quickly.
    WordplayPrintoutFeeder feeder({"Whip\tit\r\nquickly"}, {});
    EXPECT_EQ(feeder.NextLine(), "Whip it  quickly");
}

// The printout seeks to the first line of each page and reads on from there.
TEST(WordplayPrintoutFeeder, SelectedOnlyFeedsTheSelectedRowsInListOrderFromAnySeek) {
    struct Case {
        bool selectedOnly;
        int seek;
        int count;
        std::vector<std::string> lines;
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
    // Sorting, dropping the second 3 and leaving out 9 and -1 gives rows 0, 2 and 3, so a seek to
    // 1 starts at row 2.
    EXPECT_EQ(feeder.SelectedCount(), 3);
    for (const Case& c : cases) {
        // The choice of rows comes before the seek in Feed, because setting it goes back to the
        // first line.
        feeder.SetSelectedOnly(c.selectedOnly);
        EXPECT_EQ(Feed(feeder, c.seek, c.count), c.lines) << c.selectedOnly << " from " << c.seek;
    }
}

TEST(WordplayPrintoutFeeder, SettingTheSourceStartsAgainAtTheFirstLine) {
    WordplayPrintoutFeeder feeder(kRows, {1, 3});
    feeder.SetSelectedOnly(false);
    feeder.NextLine();
    feeder.NextLine();
    feeder.SetSelectedOnly(true);
    EXPECT_EQ(feeder.NextLine(), "act");
    EXPECT_EQ(feeder.NextLine(), "tac");
    EXPECT_EQ(feeder.NextLine(), "") << "past the last selected row";
}

}  // namespace
