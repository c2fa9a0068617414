/*
 * Drives ClueDatabaseModel without a window: opening, searching, sorting, selecting, editing,
 * deleting and saving. SetUp opens a newly made fixture database, and a test then searches to fill
 * the list before it works on rows. Edits and deletions stay in the model as marks on the rows
 * until SaveChanges writes them, so tests look at the list before a save and at the list or the
 * file after it. Rows are named by clue text, because their indexes move with each sort. The last
 * tests cover the stored column layout, the recent list and the date and count texts.
 */
#include "../clues/ClueTesting.h"
#include "../persist/SettingsFixture.h"
#include "ClueMaintTesting.h"

#include "cluemaint/ClueDatabaseModel.h"
#include "persist/Persist.h"

#include <sys/stat.h>

#include <algorithm>

#include <gtest/gtest.h>

using namespace testing_clues;
using ClueRow = KZDatabaseList::ClueRow;

namespace {

class ClueDatabaseModelTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(model_.OpenDatabase(path_, mode_, nullptr, "", error_)) << error_; }

    void SearchAll() { ASSERT_TRUE(model_.Search("*", error_)) << error_; }

    // Gives one column from top to bottom as the list stands, so the clue column shows the sort
    // order.
    std::vector<std::string> Column(ClueColumnKind kind) {
        std::vector<std::string> texts;
        for (int i = 0; i < model_.RowCount(); ++i) texts.push_back(model_.ColumnText(i, kind));
        return texts;
    }

    // Takes the first row with this plain clue text. The index holds only until the next sort,
    // search or removal, so callers look it up again after each. A missing clue is recorded as a
    // failure and gives -1, since a function with a result cannot use a fatal assertion.
    int RowOf(const std::string& clueText) {
        for (int i = 0; i < model_.RowCount(); ++i) {
            if (model_.ColumnText(i, ColumnClue) == clueText) return i;
        }
        ADD_FAILURE() << "no row " << clueText;
        return -1;
    }

    // Takes clue texts and can select several rows, while the model's own SelectOnly takes one row
    // index.
    void SelectOnly(std::initializer_list<const char*> clues) {
        model_.ClearSelection();
        for (const char* clue : clues) model_.Select(RowOf(clue), true);
    }

    // Members are made in the order they are declared: path_ builds its file inside folder_, so
    // folder_ has to come first.
    std::string folder_ = MakeTestFolder();
    std::string path_ = MakeFixtureDatabase(folder_ + "/clues.lvc");
    ClueDatabaseModel::OpenMode mode_ = ClueDatabaseModel::OpenReadWrite;
    ClueDatabaseModel model_;
    std::string error_;
};

TEST_F(ClueDatabaseModelTest, OpeningAndSearchingSetCaptionStatusAndSelection) {
    EXPECT_EQ(model_.Caption(), "clues.lvc - Pelmarsh");
    EXPECT_EQ(model_.Status(), "clues.lvc opened");
    EXPECT_EQ(model_.Recent().Paths().front(), path_);
    ASSERT_TRUE(model_.Search("c.t", error_));
    EXPECT_EQ(model_.Status(), "2 clues found");
    // A search selects the first row found, so an edit straight after it already has a target.
    EXPECT_EQ(model_.SelectedRows(), std::vector<int>{0});
    ASSERT_TRUE(model_.Search("--", error_));
    EXPECT_EQ(model_.Status(), "5 clues found");

    // A database named on the command line or in the recent list that is missing is made empty.
    ClueDatabaseModel fresh;
    // The mode is plain read-write, not OpenCreate, and the missing file is made all the same.
    ASSERT_TRUE(fresh.OpenDatabase(folder_ + "/new.lvc", ClueDatabaseModel::OpenReadWrite, nullptr, "", error_))
        << error_;
    ASSERT_TRUE(fresh.Search("*", error_)) << error_;
    EXPECT_EQ(fresh.RowCount(), 0);

    ClueDatabaseModel closed;
    EXPECT_EQ(closed.Caption(), "Pelmarsh");
    // Here the folder is missing too, so no database can be opened and the model keeps the caption
    // and status of a closed one.
    EXPECT_FALSE(
        closed.OpenDatabase(folder_ + "/missing/none.lvc", ClueDatabaseModel::OpenReadOnly, nullptr, "", error_));
    EXPECT_FALSE(closed.IsOpen());
    EXPECT_EQ(closed.Status(), "Use the File|New or File|Open commands to open a clue database");
}

TEST_F(ClueDatabaseModelTest, ColumnTextsShowPlainTextCrosswordsAndStates) {
    SearchAll();
    const int gnu = RowOf("A wild beast");
    EXPECT_EQ(model_.ColumnText(gnu, ColumnAnswer), "gnu");
    EXPECT_EQ(model_.ColumnText(gnu, ColumnExplanation), "Also wildebeest");
    EXPECT_EQ(model_.ColumnText(gnu, ColumnDate), "2013-09-10");
    EXPECT_EQ(model_.ColumnText(gnu, ColumnTitle), "Evening");
    EXPECT_EQ(model_.ColumnText(gnu, ColumnAuthor), "Bob");
    // Only the file's name is shown, while SelectedCrosswordFile gives the whole path, such as
    // /puzzles/week1.lvm.
    EXPECT_EQ(model_.ColumnText(gnu, ColumnFile), "week2.lvm");
    EXPECT_EQ(model_.ColumnText(gnu, ColumnDescription), "Week two");
    const int bird = RowOf("Bird");
    // This clue belongs to no crossword, so the crossword columns are blank while its own comment
    // is still shown.
    EXPECT_EQ(model_.ColumnText(bird, ColumnTitle), "");
    EXPECT_EQ(model_.ColumnText(bird, ColumnComment), "flightless");
    EXPECT_EQ(model_.ColumnText(bird, ColumnAction), "");
    model_.SelectOnly(bird);
    model_.DeleteSelected();
    // A stored row stays in the list after DeleteSelected, marked as Delete, until a save removes
    // it.
    EXPECT_EQ(model_.ColumnText(RowOf("Bird"), ColumnAction), "Delete");
}

TEST_F(ClueDatabaseModelTest, EachKindSortsBothWays) {
    SearchAll();
    const std::string gnu = "A wild beast";
    const struct {
        ClueColumnKind kind;
        std::vector<std::string> ascending;
    } cases[] = {
        {ColumnClue, {"Bird", "Hound", "Pet", "Whip", gnu}},
        {ColumnExplanation, {"Pet", "Hound", "Bird", "Whip", gnu}},
        {ColumnComment, {"Whip", "Hound", gnu, "Pet", "Bird"}},
        {ColumnDate, {"Bird", "Pet", "Hound", "Whip", gnu}},
        {ColumnTitle, {"Bird", "Whip", gnu, "Pet", "Hound"}},
        {ColumnAuthor, {"Bird", "Pet", "Hound", "Whip", gnu}},
        {ColumnFile, {"Bird", "Pet", "Hound", "Whip", gnu}},
        {ColumnDescription, {"Bird", "Pet", "Hound", "Whip", gnu}},
        {ColumnAnswer, {"Pet", "Whip", "Hound", "Bird", gnu}},
    };
    for (const auto& c : cases) {
        // The first click on a column sorts it upwards and a second click on the same column turns
        // it round. Moving on to another kind starts upwards again, although the last sort was
        // downwards.
        model_.ClickColumn(c.kind);
        EXPECT_TRUE(model_.Ascending());
        // By its shown text "A wild beast" would come first in the clue column; it is expected
        // last, so the sort does not go by the shown text there.
        EXPECT_EQ(Column(ColumnClue), c.ascending) << "kind " << c.kind;
        model_.ClickColumn(c.kind);
        EXPECT_FALSE(model_.Ascending());
        // Downwards must be the exact reverse, ties included. Pet and Hound share a crossword
        // file, so that column goes Pet, Hound upwards and Hound, Pet downwards.
        std::vector<std::string> descending(c.ascending.rbegin(), c.ascending.rend());
        EXPECT_EQ(Column(ColumnClue), descending) << "kind " << c.kind;
    }
    model_.SelectOnly(RowOf("Hound"));
    model_.DeleteSelected();
    model_.ClickColumn(ColumnAction);
    // The marked row comes after the four unmarked ones when the action column is sorted upwards.
    EXPECT_EQ(Column(ColumnClue).back(), "Hound");
}

TEST_F(ClueDatabaseModelTest, DuplicateRowsSortDescendingWithoutTrouble) {
    SearchAll();
    ClueRow row;
    row.entryLetters = "CAT";
    row.entryClue = "Pet";
    // Forty identical rows make most comparisons ties. A downward order made by simply negating
    // "less" would answer true for equal rows, which standard sorting does not allow and which can
    // send it out of bounds.
    for (int i = 0; i < 40; ++i) model_.ApplyRows(row, true, 0);
    for (const ClueColumnKind kind : {ColumnAction, ColumnTitle, ColumnAnswer}) {
        model_.ClickColumn(kind);
        model_.ClickColumn(kind);
        EXPECT_FALSE(model_.Ascending());
    }
    // The fixture's 5 clues and the 40 added ones: sorting has lost and doubled none.
    EXPECT_EQ(model_.RowCount(), 45);
}

TEST_F(ClueDatabaseModelTest, TheSelectionFollowsItsRowsThroughSortsAndRemovals) {
    SearchAll();
    ClueRow added;
    added.entryLetters = "YAK";
    added.entryClue = "Ox";
    // With newClue true a row is added whatever is selected, and the field mask is 0; with false
    // the selected rows take the fields the mask names.
    model_.ApplyRows(added, true, 0);
    SelectOnly({"Hound", "Ox", "Whip"});
    // Two clicks sort the list twice, so the three selected rows change places before the deletion
    // has to find them.
    model_.ClickColumn(ColumnDate);
    model_.ClickColumn(ColumnDate);
    model_.DeleteSelected();  // the new row goes, the stored ones are marked
    // Three rows were selected; the added one was never stored and leaves at once, which leaves
    // Hound and Whip selected.
    ASSERT_EQ(model_.SelectedCount(), 2);
    model_.ClickColumn(ColumnClue);
    // A second Apply from the still open editor reaches the rows it was opened on.
    ClueRow change;
    change.entryComment = "checked";
    model_.ApplyRows(change, false, EditComment);
    model_.ApplyRows(change, false, EditComment);
    EXPECT_EQ(model_.ColumnText(RowOf("Hound"), ColumnComment), "checked");
    EXPECT_EQ(model_.ColumnText(RowOf("Whip"), ColumnComment), "checked");
    // Pet is not selected and keeps its comment, so the repeated edit reached no other row.
    EXPECT_EQ(model_.ColumnText(RowOf("Pet"), ColumnComment), "feline");
    ASSERT_TRUE(model_.SaveChanges(error_)) << error_;
    // Five stored clues less the two marked ones. Editing the comments after the deletion did not
    // take the mark off.
    EXPECT_EQ(model_.RowCount(), 3);
    EXPECT_EQ(model_.SelectedCount(), 0);
}

// Deleted rows leave the list on a save, and the rows around them stay selected as they were.
TEST_F(ClueDatabaseModelTest, ASaveKeepsTheSelectionOnTheRowsThatStay) {
    SearchAll();
    // Gives the selected clues in alphabetical order, so the comparison does not depend on how the
    // list is sorted.
    const auto selectedClues = [&] {
        std::vector<std::string> clues;
        for (const int row : model_.SelectedRows()) clues.push_back(model_.ColumnText(row, ColumnClue));
        std::sort(clues.begin(), clues.end());
        return clues;
    };
    SelectOnly({"Hound", "Pet"});
    model_.DeleteSelected();
    const int rows = model_.RowCount();
    SelectOnly({"A wild beast", "Bird", "Whip"});
    // Adds a row already marked for deletion to the selection. It must drop out with its row, and
    // no neighbour may become selected in its place.
    model_.Select(RowOf("Pet"), true);
    ASSERT_TRUE(model_.SaveChanges(error_)) << error_;
    EXPECT_EQ(model_.RowCount(), rows - 2);
    EXPECT_EQ(selectedClues(), (std::vector<std::string>{"A wild beast", "Bird", "Whip"}));
}

TEST_F(ClueDatabaseModelTest, ChangedAndAddedRowsTakeTheirPlacesInTheSort) {
    SearchAll();
    model_.ClickColumn(ColumnClue);
    SelectOnly({"Whip"});
    ClueRow change;
    change.entryClue = "Aardvark";
    model_.ApplyRows(change, false, EditClue);
    ClueRow added;
    added.entryLetters = "BEE";
    added.entryClue = "Bee";
    model_.ApplyRows(added, true, 0);
    // The changed and the added row take their places without another click: Aardvark moves to the
    // front from where Whip stood, and Bee goes before Bird.
    EXPECT_EQ(Column(ColumnClue),
              (std::vector<std::string>{"Aardvark", "Bee", "Bird", "Hound", "Pet", "A wild beast"}));
    model_.ClickColumn(ColumnAction);
    model_.ClickColumn(ColumnAction);
    SelectOnly({"Hound", "Pet"});
    model_.DeleteSelected();
    // Sorted downwards by text, Update would come first. Add is expected there, so the action
    // column does not sort by the words it shows. Marking the rows moves them at once as well.
    EXPECT_EQ(Column(ColumnAction), (std::vector<std::string>{"Add", "Delete", "Delete", "Update", "", ""}));
    EXPECT_EQ(model_.SelectedCount(), 2);
    // The two deleted rows now stand at 1 and 2, and the selection has moved there with them.
    EXPECT_TRUE(model_.IsSelected(1));
}

TEST_F(ClueDatabaseModelTest, OpeningSeveralRowsBlanksWhatDiffers) {
    SearchAll();
    SelectOnly({"Pet", "Whip"});
    // Pet and Whip have the same letters, CAT, so those stay. Their clues, full answers and dates
    // differ, so the texts come back empty and the date as 0.
    const ClueRow merged = model_.OpenRow();
    EXPECT_EQ(merged.entryLetters, "CAT");
    EXPECT_EQ(merged.entryClue, "");
    EXPECT_EQ(merged.entryFull, "");
    EXPECT_EQ(merged.modified, 0u);
    // With a single row nothing can differ, and its values come through as they are.
    SelectOnly({"Pet"});
    EXPECT_EQ(model_.OpenRow().entryComment, "feline");
    EXPECT_NE(model_.OpenRow().modified, 0u);
}

TEST_F(ClueDatabaseModelTest, EnablersFollowTheSelectionAndTheCrosswords) {
    SearchAll();
    model_.ClearSelection();
    EXPECT_TRUE(model_.CanAdd());
    EXPECT_FALSE(model_.CanOpenRows());
    EXPECT_TRUE(model_.CanSelectAll());
    EXPECT_FALSE(model_.CanSave());
    // Both clues come from week1.lvm, so there is one crossword to open although two rows are
    // selected.
    SelectOnly({"Pet", "Hound"});
    EXPECT_TRUE(model_.CanOpenRows());
    EXPECT_TRUE(model_.CanOpenCrossword());
    EXPECT_EQ(model_.SelectedCrosswordFile(), "/puzzles/week1.lvm");
    // Two clues from different crosswords leave no single file to open; Bird, further down, has no
    // crossword at all.
    SelectOnly({"Pet", "Whip"});
    EXPECT_FALSE(model_.CanOpenCrossword());
    SelectOnly({"Bird"});
    EXPECT_FALSE(model_.CanOpenCrossword());
    model_.DeleteSelected();
    EXPECT_TRUE(model_.CanSave());
    // A deletion that is only marked already counts as a change to save and shows in the caption.
    EXPECT_EQ(model_.Caption(), "clues.lvc [Save Required] - Pelmarsh");
    EXPECT_EQ(model_.Status(), "1 clue marked for deletion");
}

TEST_F(ClueDatabaseModelTest, QuerySaveAsksOnlyWithChangesAndActsOnTheAnswer) {
    SearchAll();
    int asked = 0;
    // Makes a question callback that counts its calls and gives a fixed answer. The answer is
    // captured by value because the parameter is gone when the callback runs; the counter is
    // shared by reference.
    const auto answer = [&](ClueDatabaseModel::Answer a) {
        return [&, a](const std::string& text, const std::string& caption) {
            ++asked;
            EXPECT_EQ(text, "Do you want to save the changes to the database?");
            EXPECT_EQ(caption, "Save Required");
            return a;
        };
    };
    // Without changes the result is true and nothing is asked, so the Cancel this callback would
    // give has no effect.
    EXPECT_TRUE(model_.QuerySave(answer(ClueDatabaseModel::AnswerCancel), error_));
    EXPECT_EQ(asked, 0);
    model_.SelectOnly(RowOf("Bird"));
    model_.DeleteSelected();
    // False tells the caller to stop what it was about to do.
    EXPECT_FALSE(model_.QuerySave(answer(ClueDatabaseModel::AnswerCancel), error_));
    // No lets the caller go on but does not discard the changes, so the model is still modified
    // and the next query asks again.
    EXPECT_TRUE(model_.QuerySave(answer(ClueDatabaseModel::AnswerNo), error_));
    EXPECT_TRUE(model_.Modified());
    EXPECT_TRUE(model_.QuerySave(answer(ClueDatabaseModel::AnswerYes), error_)) << error_;
    EXPECT_FALSE(model_.Modified());
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(RunSql(path_, "select * from clue where entryClue='Bird'").empty());
}

TEST_F(ClueDatabaseModelTest, AReadOnlyDatabaseTakesChangesInMemoryButRefusesToSaveThem) {
    const std::vector<unsigned char> before = ReadBytes(path_);
    ::chmod(path_.c_str(), 0444);
    // A new model is needed: the one from SetUp opened the file while it could still be written.
    ClueDatabaseModel model;
    // Asking for read-write on a file without write permission succeeds and falls back to
    // read-only, as the caption shows.
    ASSERT_TRUE(model.OpenDatabase(path_, ClueDatabaseModel::OpenReadWrite, nullptr, "", error_)) << error_;
    EXPECT_EQ(model.Caption(), "clues.lvc (Read-Only) - Pelmarsh");
    EXPECT_FALSE(model.CanAdd());
    ASSERT_TRUE(model.Search("*", error_));
    ClueRow row;
    row.entryClue = "Changed";
    // The search has selected the first row, and this changes it in the list although the database
    // is read-only.
    model.ApplyRows(row, false, EditClue);
    EXPECT_FALSE(model.SaveChanges(error_));
    EXPECT_EQ(error_,
              path_ +
                  "\n\nThe changes couldn't be saved to this clue database (no write access to database). Those "
                  "not saved are still marked in the list.");
    // A refused save keeps the changes, so they are still there to be saved.
    EXPECT_TRUE(model.Modified());
    model.Databases().Clear();
    ::chmod(path_.c_str(), 0644);
    EXPECT_EQ(ReadBytes(path_), before);
}

class ClueSettingsTest : public SettingsFixture {};

TEST_F(ClueSettingsTest, ColumnLayoutStoredKindsMustBeAPermutationWhileWidthsAlwaysApply) {
    {
        // The block ends the writer's life before the layout is read back.
        Persist settings(Persist::kWrite);
        for (int n = 0; n < ClueColumnKinds; ++n) {
            // Stores the kinds in reverse, 9 down to 0, which is a valid order because each of the
            // ten occurs once.
            settings.WriteInteger("ClueDBColumnType" + std::to_string(n), 9 - n);
            settings.WriteInteger("ClueDBColumnWidth" + std::to_string(n), 30 + n);
        }
    }
    ColumnLayout layout = ColumnLayout::Read(Persist(Persist::kRead), 1000);
    EXPECT_EQ(layout.kinds[0], 9);
    EXPECT_EQ(layout.kinds[9], 0);
    EXPECT_EQ(layout.widths[3], 33);
    {
        Persist settings(Persist::kWrite);
        // Position 4 held 5 and now holds 3, which position 6 holds too. With 3 twice and 5 gone
        // the stored order is dropped as a whole and the kinds return to 0 to 9.
        settings.WriteInteger("ClueDBColumnType4", 3);
        settings.DeleteValue("ClueDBColumnWidth1");
    }
    layout = ColumnLayout::Read(Persist(Persist::kRead), 1000);
    for (int n = 0; n < ClueColumnKinds; ++n) EXPECT_EQ(layout.kinds[n], n);
    // The widths are judged one by one: the stored 33 still applies beside the rejected kinds, and
    // the deleted width comes back as 200.
    EXPECT_EQ(layout.widths[3], 33);
    EXPECT_EQ(layout.widths[1], 200);
}

TEST_F(ClueSettingsTest, RecentDatabasesNewestFirstTenShownTheTenthWithAcceleratorZero) {
    RecentDatabases recent;
    for (int i = 0; i < 12; ++i) recent.Add("/clues/db" + std::to_string(i) + ".lvc");
    // Adding a path again moves it to the front and makes no second entry. The order is then db5,
    // db11, db10 down to db6, db4, db3 and db2, which puts db2 at index 9.
    recent.Add("/clues/db5.lvc");
    EXPECT_EQ(recent.Paths().size(), 12u);
    EXPECT_EQ(recent.MenuText(0), "&1 /clues/db5.lvc");
    EXPECT_EQ(recent.MenuText(9), "1&0 /clues/db2.lvc");
    {
        Persist settings(Persist::kWrite);
        recent.Write(settings);
    }
    RecentDatabases read;
    read.Read(Persist(Persist::kRead));
    // The list in memory keeps all twelve; only ten come back from the settings.
    ASSERT_EQ(read.Paths().size(), 10u);
    EXPECT_EQ(read.Paths()[1], "/clues/db11.lvc");
}

TEST(ClueDatesTest, DatesGoBothWaysWithoutTimeZones) {
    const CalendarDate date{2024, 2, 29};
    EXPECT_EQ(CalendarDateOf(FileTimeOfDate(date)), date);
    EXPECT_EQ(FormatSqlDate(FileTimeOfDate(date)), "2024-02-29 00:00:00");
    // 2023 has no 29 February. An impossible date gives 0, the same value a clue without a date
    // has.
    EXPECT_EQ(FileTimeOfDate({2023, 2, 29}), 0u);
    EXPECT_EQ(CountText(1, "found"), "1 clue found");
    EXPECT_EQ(CountText(12, "imported"), "12 clues imported");
}

}  // namespace
