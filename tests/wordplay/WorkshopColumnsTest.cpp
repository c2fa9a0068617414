/*
 * Checks the column settings of the two workshop pages, the sorting of earlier clues by them, and
 * the history of answers. Settings go through a Persist key: tests store values or write whole
 * column sets, then read them back by page. Each set is a list of kinds with directions, of which
 * only the first so many, given by shown, are on view. The column commands work on positions in
 * that list, not on kinds.
 */
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "SettingsFixture.h"
#include "persist/Persist.h"
#include "wordplay/WorkshopColumns.h"

namespace {

constexpr const char* kKey = "Software\\Lorivane\\Test";

class WorkshopColumnsTest : public SettingsFixture {
protected:
    void Store(const std::vector<std::pair<std::string, int>>& values) {
        // The key is a local object, so it is closed on return, before Read opens the same key for
        // reading.
        Persist key(kKey, Persist::kWrite);
        for (const auto& [name, value] : values) key.WriteDword(name, value);
    }
    WorkshopColumns Read(int page) {
        const Persist key(kKey, Persist::kRead);
        return ReadWorkshopColumns(key, "Wordplay", page);
    }
};

std::vector<int> Kinds(const WorkshopColumns& columns) {
    std::vector<int> kinds;
    for (const ColumnUsage& usage : columns.usage) kinds.push_back(usage.kind);
    return kinds;
}

TEST_F(WorkshopColumnsTest, WithoutSettingsClueAnswerDatabaseAndDateAreShown) {
    const WorkshopColumns clues = Read(kEarlierCluesPage);
    EXPECT_EQ(clues.shown, 4);
    // Only the first four entries count. Positions from 4 on hold their own number as kind, which
    // is why 4 and 5 appear a second time without being shown twice.
    EXPECT_EQ(Kinds(clues), (std::vector<int>{0, 3, 4, 5, 4, 5, 6, 7, 8, 9}));
    const WorkshopColumns wordplay = Read(kWordplayPage);
    EXPECT_EQ(wordplay.shown, 3);
    EXPECT_EQ(Kinds(wordplay), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(WorkshopColumnTitle(kEarlierCluesPage, kAuthorColumn), "Author");
    EXPECT_EQ(WorkshopColumnTitle(kWordplayPage, kTypeColumn), "Type");
    EXPECT_EQ(WorkshopColumnTitle(kWordplayPage, 3), "");
}

TEST_F(WorkshopColumnsTest, ColumnsAndDirectionsAreSavedAndReadBack) {
    WorkshopColumns clues = WorkshopColumns::Defaults(kEarlierCluesPage);
    clues.usage = {{0, false}, {5, true},  {9, false}, {1, true},  {2, false},
                   {3, false}, {4, false}, {6, false}, {7, false}, {8, false}};
    clues.shown = 4;
    WorkshopColumns wordplay = WorkshopColumns::Defaults(kWordplayPage);
    wordplay.usage = {{0, false}, {2, true}, {1, false}};
    {
        Persist key(kKey, Persist::kWrite);
        WriteWorkshopColumns(key, "Wordplay", kEarlierCluesPage, clues);
        WriteWorkshopColumns(key, "Wordplay", kWordplayPage, wordplay);
    }
    const WorkshopColumns readClues = Read(kEarlierCluesPage);
    EXPECT_EQ(readClues.shown, 4);
    const std::vector<int> kinds = Kinds(readClues);
    // Only the four shown positions are compared, since the kinds behind them are not part of what
    // is on view.
    EXPECT_EQ(std::vector<int>(kinds.begin(), kinds.begin() + 4), (std::vector<int>{0, 5, 9, 1}));
    EXPECT_TRUE(readClues.usage[1].descending);
    EXPECT_TRUE(readClues.usage[3].descending);
    EXPECT_FALSE(readClues.usage[2].descending);
    const WorkshopColumns readWordplay = Read(kWordplayPage);
    EXPECT_EQ(Kinds(readWordplay), (std::vector<int>{0, 2, 1}));
    EXPECT_TRUE(readWordplay.Wordplay()[1].descending);
}

TEST_F(WorkshopColumnsTest, BadSettingsResetToTheDefaultKinds) {
    // A value name is made of the section Wordplay, the page, the setting and the position. The
    // positions not stored keep their defaults, so in the first case position 0 holds kind 0 and
    // kind 2 comes twice.
    const std::vector<std::vector<std::pair<std::string, int>>> cases = {
        {{"WordplayWordplayColumnUsage1", 2}, {"WordplayWordplayColumnUsage2", 2}},  // a kind twice
        {{"WordplayWordplayColumnUsage1", 7}},                                       // out of range
        {{"WordplayWordplayColumnUsage1", -1}},                                      // negative
        {{"WordplayWordplayColumnShown0", 0}, {"WordplayWordplayColumnUsage1", 0}},  // no first kind
    };
    for (const auto& values : cases) {
        // Running the fixture's own steps again gives each case fresh settings, so that a bad
        // value from one case cannot cause the reset expected in the next.
        SettingsFixture::TearDown();
        SettingsFixture::SetUp();
        Store(values);
        EXPECT_EQ(Kinds(Read(kWordplayPage)), (std::vector<int>{0, 1, 2})) << values[0].first;
    }
    // After a bad value the kinds become 0 to 9 in order, not the 0, 3, 4, 5 used when nothing is
    // stored. Position 0 was counted before position 1 failed, so one column stays on view.
    Store({{"WordplayClueingColumnShown1", 1}, {"WordplayClueingColumnUsage1", -5}});
    const WorkshopColumns clues = Read(kEarlierCluesPage);
    EXPECT_EQ(Kinds(clues), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(clues.shown, 1);  // the positions counted before the bad one
}

std::vector<std::string> Titles(int page, const std::vector<int>& kinds) {
    std::vector<std::string> titles;
    for (const int kind : kinds) titles.push_back(WorkshopColumnTitle(page, kind));
    return titles;
}

TEST_F(WorkshopColumnsTest, ColumnCommandsMoveKindsByPosition) {
    WorkshopColumns columns = Read(kEarlierCluesPage);  // Clue, Answer, Database, Date shown
    // Exchanges the position with the one to its right, so kinds 3 and 4 change places.
    columns.SwapPositions(1);                           // Demote of Answer
    EXPECT_EQ(Kinds(columns), (std::vector<int>{0, 4, 3, 5, 4, 5, 6, 7, 8, 9}));
    columns.SwapPositions(3);  // position 4 is not shown: nothing moves
    EXPECT_EQ(Kinds(columns), (std::vector<int>{0, 4, 3, 5, 4, 5, 6, 7, 8, 9}));

    // Remove Column of the Answer column, then Add Column offers every kind not shown, in order.
    columns = Read(kEarlierCluesPage);
    // Kinds 0, 3, 4, 5 become 0, 4, 5, and Answer joins the hidden kinds at its place by number,
    // between Comment and File.
    ASSERT_TRUE(columns.RemovePosition(1));
    EXPECT_EQ(columns.shown, 3);
    EXPECT_FALSE(columns.RemovePosition(0));  // the first column stays
    EXPECT_FALSE(columns.RemovePosition(3));  // not shown
    const std::vector<int> hidden = columns.HiddenKinds(kEarlierCluesPage);
    EXPECT_EQ(Titles(kEarlierCluesPage, hidden),
              (std::vector<std::string>{"Notes", "Comment", "Answer", "File", "Description", "Title", "Author"}));
    columns.usage[1].descending = true;
    // Author goes in at 1 and the later columns move one to the right, which turns 0, 4, 5 into 0,
    // 9, 4, 5.
    columns.InsertKind(1, kAuthorColumn);
    EXPECT_EQ(columns.shown, 4);
    const std::vector<int> kinds = Kinds(columns);
    EXPECT_EQ(std::vector<int>(kinds.begin(), kinds.begin() + 4), (std::vector<int>{0, 9, 4, 5}));
    EXPECT_FALSE(columns.usage[1].descending);  // a new column sorts ascending
    EXPECT_TRUE(columns.usage[2].descending);   // the Database column moved right with its direction
}

TEST_F(WorkshopColumnsTest, HeaderClicksReverseShownPositionsOnly) {
    WorkshopColumns columns = Read(kEarlierCluesPage);
    columns.ReverseDirection(2);
    EXPECT_TRUE(columns.usage[2].descending);
    EXPECT_FALSE(columns.usage[1].descending);
    // Position 0 turns each shown direction round instead of setting them alike, so position 2,
    // already descending, goes back to ascending while 0, 1 and 3 become descending.
    columns.ReverseDirection(0);  // every shown position at once
    const std::vector<bool> expected = {true, true, false, true, false, false, false, false, false, false};
    for (std::size_t p = 0; p < expected.size(); ++p) EXPECT_EQ(columns.usage[p].descending, expected[p]) << p;
    columns.ReverseDirection(7);  // not shown: nothing
    EXPECT_FALSE(columns.usage[7].descending);
}

TEST_F(WorkshopColumnsTest, EarlierCluesSortByStoredAnswerLettersThenClue) {
    KZDatabaseList::ClueRow a, b, c;
    a.entryLetters = "CAT";
    a.entryClue = "b";
    b.entryLetters = "CAT";
    b.entryClue = "a";
    c.entryLetters = "ACT";
    c.entryClue = "z";
    WorkshopColumns columns = WorkshopColumns::Defaults(kEarlierCluesPage);
    columns.usage[1] = {kAnswerColumn, false};
    std::vector<KZDatabaseList::ClueRow> rows = {a, b, c};
    // The answer in position 1 is compared before the clue in position 0, so z with ACT comes
    // first although its clue is last by letter. The columns are captured by reference, so the
    // change of direction below takes effect in the second sort.
    const auto less = [&](const auto& x, const auto& y) { return ClueRowLess(columns, nullptr, x, y); };
    std::sort(rows.begin(), rows.end(), less);
    EXPECT_EQ(rows[0].entryClue, "z");
    EXPECT_EQ(rows[1].entryClue, "a");
    columns.usage[1].descending = true;
    std::sort(rows.begin(), rows.end(), less);
    // Only the answers are reversed. The two CAT rows still tie and keep their clues ascending, a
    // before b.
    EXPECT_EQ(rows[0].entryClue, "a");
    EXPECT_EQ(rows[2].entryClue, "z");
}

// The latest answer goes to the front and an earlier entry with the same letters is taken out,
// whatever its case, so dog replaces DOG in the new spelling. Using the front entry again leaves
// the list at three.
TEST_F(WorkshopColumnsTest, AnswerHistoryMatchesWholeAnswersIgnoringCase) {
    AnswerHistory history;
    for (const char* answer : {"CATS", "DOG", "CAT"}) history.Use(answer);
    EXPECT_EQ(history.Entries(), (std::vector<std::string>{"CAT", "DOG", "CATS"}));  // CAT leaves CATS alone
    history.Use("dog");
    EXPECT_EQ(history.Entries(), (std::vector<std::string>{"dog", "CAT", "CATS"}));
    history.Use("dog");
    EXPECT_EQ(history.Entries().size(), 3u);
}

}  // namespace
