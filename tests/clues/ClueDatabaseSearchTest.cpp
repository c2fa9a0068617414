/*
 * Tests how clues are found: by answer pattern, by comment pattern, and at random for one answer.
 * A pattern passes through the letter mapping, becomes an SQL condition with a bound value, and
 * selects rows that Search appends to the caller's vector while it caches their crosswords. The
 * fixture fills one database with six clues, and the tests that need more add clues or further
 * files. RandomClue is tested for its age limit, the clues to avoid, and the move to the next
 * database.
 */
#include "ClueTesting.h"

#include "clues/KZDatabaseList.h"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

using namespace testing_clues;

namespace {

// Sorted, so the expectations do not depend on the order in which the database returns its rows.
std::vector<std::string> ClueTexts(const std::vector<KZDatabaseList::ClueRow>& rows) {
    std::vector<std::string> texts;
    for (const auto& row : rows) texts.push_back(row.entryClue);
    std::sort(texts.begin(), texts.end());
    return texts;
}

class ClueDatabaseSearchTest : public ::testing::Test {
protected:
    // The first CAT clue has a crossword and a comment, the second an unreadable date, so one
    // pattern covers both sound and odd rows.
    void SetUp() override {
        path_ = MakeDatabase(folder_ + "/clues.lvc", {{"CAT", "Pet", "cat", "2010-01-05 03:04:05", 3, "feline"},
                                                      {"COT", "Bed", "cot", "2011-02-03 04:05:06", 0, "furniture"},
                                                      {"CUT", "Slash", "cut", "2012-01-01 00:00:00", 3},
                                                      {"ICECREAM", "Cold dessert", "ice cream", "2013-01-01 00:00:00"},
                                                      {"DARKNESS", "Night", "darkness", "2014-01-01 00:00:00"},
                                                      {"CAT", "Whip", "Cat", "not a date", 0, "oneills"}});
        RunSql(path_, "insert into crossword values (3,'C:\\Puzzles\\week 3.lvm','Week','Third','Setter')");
        list_.SetDatabases(path_);
    }

    // Starts with an empty vector each time, because Search adds to what is already there.
    std::vector<std::string> Search(const std::string& answer, const std::string& comment = "") {
        std::vector<KZDatabaseList::ClueRow> rows;
        EXPECT_TRUE(list_.Search(answer, comment, rows, error_)) << error_;
        return ClueTexts(rows);
    }

    std::string folder_ = MakeTestFolder();
    std::string path_;
    KZDatabaseList list_;
    std::string error_;
};

struct ConditionCase {
    const char* pattern;
    const char* condition;
    const char* value;
};

class PatternConditionTest : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(PatternConditionTest, UserPatternsBecomeLikeOrEqualityConditionsOnMappedLetters) {
    // No file is opened, so the pattern goes through the default mapping.
    const KZDatabaseList::Database database(0, "x.lvc", false, nullptr);
    const auto [condition, value] = database.PatternCondition(GetParam().pattern);
    EXPECT_EQ(condition, GetParam().condition);
    EXPECT_EQ(value, GetParam().value);
}

// A dot becomes an underscore and a star a percent sign, and either one calls for like; without
// them the test is for equality. So Ice cream loses its space and is compared with ICECREAM. A
// lone star, or a pattern in which no letter is left, sets no condition at all.
INSTANTIATE_TEST_SUITE_P(Patterns, PatternConditionTest,
                         ::testing::Values(ConditionCase{"c.t", " like ?", "C_T"},
                                           ConditionCase{"*ness", " like ?", "%NESS"},
                                           ConditionCase{"Ice cream", "=?", "ICECREAM"}, ConditionCase{"*", "", ""},
                                           ConditionCase{"", "", ""}, ConditionCase{"-- 12 !", "", ""},
                                           ConditionCase{"o'neill's", "=?", "ONEILLS"},
                                           // "?" is no wildcard here: like punctuation it drops out.
                                           ConditionCase{"c?t", "=?", "CT"},
                                           ConditionCase{"Caf\xE9*", " like ?", "CAFE%"}));

TEST_F(ClueDatabaseSearchTest, PatternsSelectAnswersThroughTheMapping) {
    // The dot stands for exactly one letter: both CAT clues, COT and CUT match.
    EXPECT_EQ(Search("c.t"), (std::vector<std::string>{"Bed", "Pet", "Slash", "Whip"}));
    EXPECT_EQ(Search("*ness"), std::vector<std::string>{"Night"});
    EXPECT_EQ(Search("Ice-cream"), std::vector<std::string>{"Cold dessert"});
    EXPECT_EQ(Search("*").size(), 6u);
    EXPECT_EQ(Search("").size(), 6u);
    EXPECT_TRUE(Search("dog").empty());
}

TEST_F(ClueDatabaseSearchTest, CommentPatternsAloneOrWithAnAnswerPattern) {
    // The stored comment is feline in small letters, so case does not matter here.
    EXPECT_EQ(Search("", "Fel*"), std::vector<std::string>{"Pet"});
    // A lone star also lets through clues with no comment, such as Slash.
    EXPECT_EQ(Search("c.t", "*"), (std::vector<std::string>{"Bed", "Pet", "Slash", "Whip"}));
    EXPECT_EQ(Search("c.t", "f*"), (std::vector<std::string>{"Bed", "Pet"}));
    // The apostrophe drops out of the pattern, which then finds oneills.
    EXPECT_EQ(Search("", "*'neill*"), std::vector<std::string>{"Whip"});
}

TEST_F(ClueDatabaseSearchTest, QuotesInPatternsAreValuesNotSql) {
    // Only the letters OR are left of this text, and no answer is spelt that way.
    EXPECT_TRUE(Search("' or '1'='1").empty());
    EXPECT_TRUE(Search("x' or entryLetters like '%").empty());
}

TEST_F(ClueDatabaseSearchTest, RowsCarryTheirKeyDateIndexAndCachedCrossword) {
    // An unknown crossword gives an empty entry and not null. The search below fills the entry for
    // number 3.
    EXPECT_EQ(list_.GetCrossword(0, 3)->crosswordTitle, "");
    std::vector<KZDatabaseList::ClueRow> rows(1);
    rows[0].entryClue = "kept";
    ASSERT_TRUE(list_.Search("cat", "", rows, error_)) << error_;
    // The row that was there before plus the two CAT clues.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].entryClue, "kept");
    const auto pet = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.entryClue == "Pet"; });
    ASSERT_NE(pet, rows.end());
    EXPECT_EQ(pet->state, KZDatabaseList::kUnchanged);
    EXPECT_EQ(pet->keyLetters, "CAT");
    EXPECT_EQ(pet->keyClue, "Pet");
    EXPECT_EQ(pet->entryComment, "feline");
    EXPECT_EQ(pet->crosswordId, 3);
    EXPECT_EQ(pet->modified, ParseSqlDate("2010-01-05 03:04:05"));
    EXPECT_EQ(pet->databaseIndex, 0);
    const auto whip = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.entryClue == "Whip"; });
    ASSERT_NE(whip, rows.end());
    // A date that cannot be read gives time zero and does not make the search fail.
    EXPECT_EQ(whip->modified, 0u);

    const KZDatabaseList::CrosswordRow* crossword = list_.GetCrossword(0, 3);
    EXPECT_EQ(crossword->crosswordFile, "C:\\Puzzles\\week 3.lvm");
    // The backslash counts as a separator too, so paths written on Windows are shortened as well.
    EXPECT_EQ(crossword->displayName, "week 3.lvm");
    EXPECT_EQ(crossword->crosswordDescription, "Week");
    EXPECT_EQ(crossword->crosswordAuthor, "Setter");
    EXPECT_EQ(list_.GetCrossword(0, 0)->crosswordFile, "");
    EXPECT_EQ(list_.GetCrossword(0, 99)->crosswordTitle, "");
}

TEST_F(ClueDatabaseSearchTest, EveryDatabaseIsSearchedInOrderUntilOneFails) {
    const std::string second = MakeDatabase(folder_ + "/second.lvc", {{"CAT", "Mouser", "cat", "2010-01-01 00:00:00"}});
    // The third path is missing. Rows from the two databases before it stay in the vector, two
    // plus one, and the fourth is not reached, or its two CAT clues would make five.
    list_.SetDatabases(path_ + ";" + second + ";" + folder_ + "/missing.lvc;" + path_);
    std::vector<KZDatabaseList::ClueRow> rows;
    EXPECT_FALSE(list_.Search("cat", "", rows, error_));
    EXPECT_EQ(error_, "database file not found");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].entryClue, "Mouser");
    EXPECT_EQ(rows[2].databaseIndex, 1);
}

TEST_F(ClueDatabaseSearchTest, ARandomClueComesOnlyFromCluesOlderThanTheQuarantine) {
    AddClues(path_, {{"DOG", "Hound", "dog", DaysAgoText(2)},
                     {"DOG", "Cur", "dog", DaysAgoText(20)},
                     {"DOG", "Mutt", "Dog", DaysAgoText(30)}});
    KZDatabaseList::ClueRow row;
    row.entryClue = "unchanged";
    // All three clues are younger than 40 days. Finding none is no error: the call succeeds and
    // leaves the row as it was, so callers have to look at entryFull.
    ASSERT_TRUE(list_.RandomClue("DOG", 40, row, error_)) << error_;
    EXPECT_EQ(row.entryClue, "unchanged");
    EXPECT_EQ(row.entryFull, "");

    std::set<std::string> seen;
    // With a limit of 10 days the clue of 2 days ago is out, and those of 20 and 30 days qualify.
    // Many draws are needed for both to turn up.
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(list_.RandomClue("DOG", 10, row, error_)) << error_;
        seen.insert(row.entryClue);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Cur", "Mutt"}));

    ASSERT_TRUE(list_.RandomClue("DOG", 2147483647, row, error_)) << error_;
    EXPECT_FALSE(row.entryFull.empty());
}

// A fill's lights take their clues one after another: a clue another light already took is
// passed over while the answer has another, and taken only when it has no other.
TEST_F(ClueDatabaseSearchTest, ARandomClueAvoidsTheCluesAlreadyTaken) {
    AddClues(path_, {{"ELDERLY", "Advanced in years", "elderly", DaysAgoText(30)},
                     {"ELDERLY", "Getting on", "elderly", DaysAgoText(30)},
                     {"AGED", "Advanced in years", "aged", DaysAgoText(30)}});
    // The set holds clue texts and not answers, so one entry affects both ELDERLY and AGED.
    const std::set<std::string> taken = {"Advanced in years"};
    KZDatabaseList::ClueRow row;
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(list_.RandomClue("ELDERLY", 10, row, error_, taken)) << error_;
        EXPECT_EQ(row.entryClue, "Getting on");
    }
    ASSERT_TRUE(list_.RandomClue("AGED", 10, row, error_, taken)) << error_;
    EXPECT_EQ(row.entryClue, "Advanced in years") << "its only clue";
    EXPECT_EQ(row.entryFull, "aged");
}

TEST_F(ClueDatabaseSearchTest, ARandomClueIsLookedForInTheNextDatabaseWhenTheFirstHasNone) {
    const std::string second = MakeDatabase(folder_ + "/second.lvc", {{"EMU", "Bird", "emu", "2010-01-01 00:00:00"}});
    list_.SetDatabases(path_ + ";" + second);
    KZDatabaseList::ClueRow row;
    // The first database has no EMU, so the answer comes from the second.
    ASSERT_TRUE(list_.RandomClue("EMU", 0, row, error_)) << error_;
    EXPECT_EQ(row.entryClue, "Bird");
    EXPECT_EQ(row.entryFull, "emu");
}

}  // namespace
