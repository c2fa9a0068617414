/*
 * Tests helpers of the clue database layer without opening a file: date texts turned into times
 * and back, the answer given to SQLite while a database is busy, and a row's fields as RTF. A
 * valid date must survive the round trip unchanged, while zero stands for a text that is no date.
 */
#include "clues/KZDatabaseList.h"

#include <gtest/gtest.h>

namespace {

struct DateCase {
    const char* text;
    bool valid;
};

class SqlDateTest : public ::testing::TestWithParam<DateCase> {};

// Midnight on 1601-01-01 is itself time zero, so the earliest date in the valid cases is one
// second later.
TEST_P(SqlDateTest, OnlyWellFormedPossibleDatesHaveATime) {
    const platform::FileTime time = ParseSqlDate(GetParam().text);
    if (GetParam().valid) {
        EXPECT_NE(time, 0u);
        EXPECT_EQ(FormatSqlDate(time), GetParam().text);
    } else {
        EXPECT_EQ(time, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SqlDateTest,
    ::testing::Values(DateCase{"2010-01-05 03:04:05", true}, DateCase{"2000-02-29 23:59:59", true},
                      DateCase{"1601-01-01 00:00:01", true}, DateCase{"1969-12-31 23:59:59", true},
                      DateCase{"9999-12-31 23:59:59", true}, DateCase{"2010-02-30 10:00:00", false},
                      DateCase{"2010-13-01 10:00:00", false}, DateCase{"2010-01-32 10:00:00", false},
                      DateCase{"2010-01-05 24:00:00", false}, DateCase{"2010-01-05 03:04:5", false},
                      DateCase{"2010-01-05T03:04:05", false}, DateCase{"2010-01-05 03:04:05 ", false},
                      DateCase{"20x0-01-05 03:04:05", false}, DateCase{"", false}));

TEST(SqlDateFormatTest, TimesBeyondFourDigitYearsHaveNoText) {
    EXPECT_EQ(FormatSqlDate(0x7FFF'FFFF'FFFF'FFFFull), "");
    EXPECT_EQ(FormatSqlDate(0), "1601-01-01 00:00:00");
}

TEST(ClueDatabaseBusyHandlerTest, WaitsAHundredTimesThenGivesUp) {
    // SQLite passes the number of earlier calls for the same lock, and a nonzero answer means try
    // again. Counts 0 to 100 wait; 101 gives up.
    EXPECT_EQ(ClueDatabaseBusyHandler(nullptr, 0), 1);
    EXPECT_EQ(ClueDatabaseBusyHandler(nullptr, 100), 1);
    EXPECT_EQ(ClueDatabaseBusyHandler(nullptr, 101), 0);
}

}  // namespace

namespace {

TEST(ClueRowFieldTextTest, PlainTextsComeBackAsRtfAndRtfOrEmptyTextsAsStored) {
    KZDatabaseList::ClueRow row;
    row.entryClue = "Plain clue (5)";
    row.entryNotes = "{\\rtf1 {\\b Bold} note}";
    row.keyClue = "Old key";

    // Fields go by number: 1 is the clue, 2 the notes, 3 the comment, 6 the key clue. Numbers 7
    // and -1 give empty text.
    const std::string clue = row.FieldText(1);
    EXPECT_TRUE(clue.starts_with("{\\rtf1"));
    EXPECT_NE(clue.find("Plain clue (5)"), std::string::npos);
    EXPECT_EQ(row.FieldText(2), row.entryNotes);
    EXPECT_EQ(row.FieldText(3), "");
    EXPECT_NE(row.FieldText(6).find("Old key"), std::string::npos);
    EXPECT_EQ(row.FieldText(7), "");
    EXPECT_EQ(row.FieldText(-1), "");
}

}  // namespace
