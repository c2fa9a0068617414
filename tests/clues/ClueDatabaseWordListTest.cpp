/*
 * Checks which answers KZDatabaseList::WordList lists for a pair of quarantine limits, and the
 * counts it reports with them. A test writes clues of chosen ages into a database, and the
 * fixture's helper opens it read-only in a new list and returns the lines. Ages are counted back
 * from the present, apart from one fixed date in 1990.
 */
#include "ClueTesting.h"

#include "clues/KZDatabaseList.h"

#include <algorithm>

#include <gtest/gtest.h>

using namespace testing_clues;

namespace {

class ClueDatabaseWordListTest : public ::testing::Test {
protected:
    std::vector<std::string> WordList(KZDatabaseList::QuarantineDays days) {
        KZDatabaseList list;
        list.SetDatabases(path_, true);
        // The line already there shows that the list is appended: a call that cleared the vector
        // would lose it.
        std::vector<std::string> lines{"earlier"};
        info_ = {};
        EXPECT_TRUE(list.WordList(0, days, lines, info_, error_)) << error_;
        return lines;
    }

    std::string folder_ = MakeTestFolder();
    std::string path_ = folder_ + "/words.lvc";
    KZDatabaseList::WordListInfo info_;
    std::string error_;
};

TEST_F(ClueDatabaseWordListTest, AnAnswerIsListedWhenOneClueIsOldEnoughAndNoneIsTooNew) {
    MakeDatabase(path_, {{"ANT", "Worker", "ant", DaysAgoText(50)},
                         {"BEE", "Buzzer", "bee", DaysAgoText(50)},
                         {"BEE", "Stinger", "bee", DaysAgoText(1)},
                         {"CAT", "Pet", "cat", DaysAgoText(5)},
                         {"DOG", "Hound", "", DaysAgoText(50)},
                         {"EEL", "Fish", "Eel", DaysAgoText(50)},
                         {"EEL", "Slippery one", "eel", DaysAgoText(40)}});
    // BEE falls to its clue of 1 day although its other one is 50 days old, and CAT at 5 days lies
    // between the limits. DOG has an empty full answer and counts as quarantined.
    EXPECT_EQ(WordList({10, 3}), (std::vector<std::string>{"earlier", "ant", "eel"}));
    EXPECT_EQ(info_.description, "test clues");
    EXPECT_EQ(info_.cluesAvailable, 3);
    EXPECT_EQ(info_.cluesQuarantined, 4);
    EXPECT_EQ(info_.answersAvailable, 2);
    EXPECT_EQ(info_.answersQuarantined, 3);
    EXPECT_EQ(info_.ClueCountText(), "7 (3 available, 4 quarantined)");
    EXPECT_EQ(info_.AnswerCountText(), "5 (2 available, 3 quarantined)");
}

TEST_F(ClueDatabaseWordListTest, UnsetQuarantineDaysLeaveEveryAnswerAvailable) {
    MakeDatabase(path_, {{"ANT", "Worker", "ant", DaysAgoText(50)},
                         {"BEE", "Buzzer", "bee", DaysAgoText(0)},
                         {"FLY", "Pest", "fly", DaysAgoText(-3)}});
    // The largest 32-bit value means no limit, so even FLY, dated three days ahead, is listed;
    // limits of 0 drop it.
    const std::int32_t unset = 2147483647;
    EXPECT_EQ(WordList({unset, unset}), (std::vector<std::string>{"earlier", "ant", "bee", "fly"}));
    EXPECT_EQ(info_.answersQuarantined, 0);
    EXPECT_EQ(WordList({0, 0}), (std::vector<std::string>{"earlier", "ant", "bee"}));
}

TEST_F(ClueDatabaseWordListTest, LongQuarantinesDoNotOverflow) {
    MakeDatabase(path_, {{"ANT", "Worker", "ant", "1990-01-01 00:00:00"}});
    EXPECT_EQ(WordList({2147483646, 0}), std::vector<std::string>{"earlier"});
    // 30000 days reach back about 82 years, beyond 1990, but 3000 days only about 8.
    EXPECT_EQ(WordList({30000, 30000}), std::vector<std::string>{"earlier"});
    EXPECT_EQ(WordList({3000, 3000}), (std::vector<std::string>{"earlier", "ant"}));
    EXPECT_EQ(WordList({-2147483647, -2147483647}), (std::vector<std::string>{"earlier", "ant"}));
}

TEST_F(ClueDatabaseWordListTest, TheCutOffFallsToTheSecondOnEitherSide) {
    const double minute = 1.0 / 1440;
    MakeDatabase(
        path_, {{"ANT", "Worker", "ant", DaysAgoText(1 - minute)}, {"BEE", "Buzzer", "bee", DaysAgoText(1 + minute)}});
    // ANT is a minute short of one day old and BEE a minute past it, so a limit of 1 in either
    // position separates them.
    EXPECT_EQ(WordList({1, 0}), (std::vector<std::string>{"earlier", "bee"}));
    EXPECT_EQ(WordList({0, 1}), (std::vector<std::string>{"earlier", "bee"}));
}

}  // namespace
