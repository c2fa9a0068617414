/*
 * Drives the properties dialog of a clue database as a user would, and checks both what it shows
 * and what it stores. Each test makes a file in the fixture's folder and hands Run a step, which
 * reads the controls while the dialog is open and then closes it with OK or Cancel. What was
 * stored is read back with SQL, not through the dialog, so a display error can't hide a wrong
 * write. The quarantine days are static state shared with the dictionary code, which is why the
 * teardown puts them back.
 */
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../clues/ClueTesting.h"
#include "GridViewTestSupport.h"
#include "dictionary/KZDictionaryList.h"
#include "propview/ClueDatabasePropertiesWindows.h"

using namespace gridedit_test;
using namespace testing_clues;
using C = ClueDatabasePropertiesWindows;

namespace {

class ClueDatabaseProperties : public ::testing::Test {
protected:
    // QuarantineDays outlives the fixture, so without this a test that sets it would change the
    // counts that later tests see.
    void TearDown() override {
        KZDictionaryList::QuarantineDays = {KZDictionaryList::kNotSet, KZDictionaryList::kNotSet};
    }

    // Runs the dialog; the step sees it on screen and closes it.
    void Run(const std::string& path, bool wordList, const std::function<void(ui::Dialog&)>& step) {
        // The step has to be queued before Execute, which returns only when the dialog closes;
        // with no step waiting, nothing would close it.
        ui::test::WhenModal(step);
        C(f.view.get(), f.view.get(), path, wordList).Execute();
    }

    // An empty result stands both for an info table without rows and for an empty description.
    std::string Description(const std::string& path) {
        const auto rows = RunSql(path, "select description from info");
        return rows.empty() ? std::string() : rows.front();
    }

    ViewFixture f{kSmallBlocked};
    std::string folder = MakeTestFolder();
};

TEST_F(ClueDatabaseProperties, WordListCountsShowAvailableAndQuarantined) {
    // The two letters count in base 26, so the answers differ: 0 gives WORDAA, 26 gives WORDBA and
    // 119 gives WORDEP. The first 100 clues are 400 days old and the last 20 are from yesterday.
    std::vector<StoredClue> clues;
    for (int i = 0; i < 120; ++i) {
        const std::string answer = "WORD" + std::string(1, char('A' + i / 26)) + std::string(1, char('A' + i % 26));
        clues.emplace_back(answer, "Clue " + std::to_string(i), answer, DaysAgoText(i < 100 ? 400 : 1));
    }
    const std::string path = MakeDatabase(folder + "/clues.lvc", clues);
    // With 30 days for clues, the 20 from yesterday are held back and the 100 old ones are
    // available. The answers' period stays unset, so it plays no part in the sum.
    KZDictionaryList::QuarantineDays = {30, KZDictionaryList::kNotSet};
    Run(path, true, [&](ui::Dialog& d) {
        EXPECT_EQ(d.Item(C::kClues).Text(), "120 (100 available, 20 quarantined)");
        EXPECT_EQ(d.Item(C::kLocation).Text(), path);
        EXPECT_EQ(d.Text(), "clues.lvc Properties");
        ui::test::Click(d, ui::IdOk);
    });
    // The quarantine days are still set here, yet a database not opened as a word list shows plain
    // totals.
    Run(path, false, [&](ui::Dialog& d) {
        EXPECT_EQ(d.Item(C::kClues).Text(), "120");
        EXPECT_EQ(d.Item(C::kAnswers).Text(), "120");
        ui::test::Click(d, ui::IdOk);
    });
}

TEST_F(ClueDatabaseProperties, TheDescriptionIsWrittenOnlyWhenEdited) {
    const std::string path = MakeDatabase(folder + "/clues.lvc", {{"CAT", "Pet", "cat", DaysAgoText(3)}});
    RunSql(path, "update info set description = 'first'");
    // OK without typing writes nothing: a change made meanwhile stays.
    Run(path, false, [&](ui::Dialog& d) {
        EXPECT_EQ(d.Item(C::kDescription).Text(), "first");
        RunSql(path, "update info set description = 'raw \"text\"'");
        ui::test::Click(d, ui::IdOk);
    });
    // Here the text is edited, but Cancel must drop it.
    Run(path, false, [&](ui::Dialog& d) {
        ui::test::Type(d, C::kDescription, "My clues");
        ui::test::Click(d, ui::IdCancel);
    });
    // This is still the text of the SQL update, so neither the OK without typing nor the cancelled
    // edit wrote anything.
    EXPECT_EQ(Description(path), "raw \"text\"");
    Run(path, false, [&](ui::Dialog& d) {
        EXPECT_EQ(d.Item(C::kDescription).Text(), "raw \"text\"");
        ASSERT_TRUE(ui::test::Type(d, C::kDescription, "My clues"));
        ui::test::Click(d, ui::IdOk);
    });
    EXPECT_EQ(Description(path), "My clues");
}

TEST_F(ClueDatabaseProperties, AFileThatIsNoDatabaseShowsItsError) {
    const std::string path = folder + "/not.lvc";
    std::ofstream(path) << "plain text, not a database";
    Run(path, false, [&](ui::Dialog& d) {
        // The error takes the place of the description. Its wording is left open; what counts is
        // that something is shown and that the location and the number of answers stay blank.
        EXPECT_NE(d.Item(C::kDescription).Text(), "");
        EXPECT_EQ(d.Item(C::kLocation).Text(), "");
        EXPECT_EQ(d.Item(C::kAnswers).Text(), "");
        ui::test::Click(d, ui::IdCancel);
    });
}

}  // namespace
