/*
 * Checks what the clue workshop does with a chosen row: copying an earlier clue or a wordplay into
 * a light, and starting another program for a clue or its crossword. The fixture makes a database
 * with two clues for CAT, searches it through the grid and keeps the rows and the light at the top
 * left cell. Copies are judged by the light's texts and the undo label. Started programs are
 * judged by a shell script that writes down its arguments, which the test waits for, since the
 * program runs on its own.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../clues/ClueTesting.h"
#include "GridViewTestSupport.h"
#include "gridedit/ClueWorkshopActions.h"
#include "richtext/Outputter.h"
#include "wordplay/WordplayRows.h"

using namespace gridedit_test;
using namespace testing_clues;

namespace {

class ClueWorkshopActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Blanks and quotes in the database's name, a backslash too in the answer and the file.
        database = MakeDatabase(folder + "/my \"clue\" base.lvc",
                                {{"CAT", "Pet", "c\"a t\\", "2010-01-05 03:04:05", 3, "feline"},
                                 {"CAT", "Whip", "cat", "2011-01-05 03:04:05", 0}});
        RunSql(database, "insert into crossword values (3,'/puzzles/week \"3\" \\ it''s.lvm','Week','Third','Setter')");
        f.grid.ClueDatabases().SetDatabases(database);
        std::string error;
        ASSERT_TRUE(f.grid.SearchClueDatabases("CAT", rows, error)) << error;
        ASSERT_EQ(rows.size(), 2u);
        // The tests count on rows[0] being the clue from crossword 3 and rows[1] the one without a
        // crossword, whichever order the search returns.
        if (rows[0].crosswordId == 0) std::swap(rows[0], rows[1]);
        light = f.grid.CellAt(0, 0)->GetLight(true);
        // Leaves an empty undo history, so that the step a test undoes is the one it made itself.
        f.grid.ClearUndo();
    }

    // A stand-in program that records its arguments, one a line as length:bytes.
    std::string Recorder(const std::string& output) {
        const std::string path = folder + "/recorder.sh";
        // The script writes to a .partial file and renames it when complete. WaitFor looks only
        // for the final name, so it can't read a half-written record.
        std::ofstream(path) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s:%s\\n' \"${#a}\" \"$a\"; done > '" << output
                            << ".partial' && mv '" << output << ".partial' '" << output << "'\n";
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path;
    }

    // Polls every 10 ms, up to 3000 times, so it gives up after about 30 seconds. If the file
    // hasn't come by then, the result is empty and the comparison fails instead of hanging.
    static std::string WaitFor(const std::string& path) {
        for (int i = 0; i < 3000 && !std::filesystem::exists(path); ++i) ::usleep(10'000);
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The text without its paragraph end.
    static std::string Plain(const MaybeText& rtf) {
        // Keeps a text that isn't there apart from one that is there but empty.
        if (!rtf) return "(none)";
        std::string text = ConvertRtf(*rtf, OutputPlainText);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        return text;
    }

    std::string folder = MakeTestFolder();
    ViewFixture f{kSmallBlocked};
    std::string database;
    std::vector<KZDatabaseList::ClueRow> rows;
    Light* light = nullptr;
};

TEST_F(ClueWorkshopActionsTest, AnEarlierClueSetsClueExplanationAndCommentAsOneStep) {
    // The entry's notes are expected to arrive as the explanation, while the comment comes from
    // the database.
    rows[0].entryNotes = "old pet";
    clue_workshop::CopyEarlierClueToLight(*f.view, *light, rows[0]);
    EXPECT_EQ(Plain(light->Clue()), "Pet");
    EXPECT_EQ(Plain(light->Explanation()), "old pet");
    EXPECT_EQ(light->Comment(), MaybeText("feline"));
    EXPECT_EQ(f.grid.UndoDescription(), clue_workshop::kCopyUndoLabel);
    Grid::SelectionState selection;
    // One Undo has to take back the clue and the comment together; if each were its own step, one
    // of them would still be there.
    f.grid.Undo(selection);
    // The light is looked up again instead of relying on the pointer taken before the undo.
    light = f.grid.CellAt(0, 0)->GetLight(true);
    EXPECT_FALSE(light->Clue().has_value() && !light->Clue()->empty());
    EXPECT_FALSE(light->Comment().has_value() && !light->Comment()->empty());
}

TEST_F(ClueWorkshopActionsTest, CopyToClueSetsOnlyTheClueWithDeletionsBracketed) {
    // The capitals in EeeeE stand at the first and last letters, the two that come out in
    // brackets: meaty becomes (m)eat(y).
    const WordplayRow meaty{"meaty", "EeeeE", kEndsDeletion, 0, 2};
    clue_workshop::CopyWordplayToLight(*f.view, *light, WordplayRowText(meaty, true),
                                       clue_workshop::CopyTarget::ClueOnly);
    EXPECT_EQ(Plain(light->Clue()), "(m)eat(y)");
    EXPECT_FALSE(light->Explanation().has_value() && !light->Explanation()->empty());
    EXPECT_EQ(f.grid.UndoDescription(), clue_workshop::kCopyUndoLabel);
    // With Both the same text goes to the clue and the explanation, and it replaces the clue set
    // above.
    clue_workshop::CopyWordplayToLight(*f.view, *light, "act*", clue_workshop::CopyTarget::Both);
    EXPECT_EQ(Plain(light->Clue()), "act*");
    EXPECT_EQ(Plain(light->Explanation()), "act*");
}

TEST_F(ClueWorkshopActionsTest, OtherProgramsGetExactlyTheirArguments) {
    const std::string maintainerOut = folder + "/maintainer.txt";
    ASSERT_TRUE(clue_workshop::StartClueMaintainer(Recorder(maintainerOut), f.grid, rows[0]));
    const std::string path = f.grid.ClueDatabasePath(0);
    // The second argument is the answer as stored, six characters with its quote, blank and
    // backslash, not the CAT it was searched by. A shell splitting or unquoting the arguments
    // would change the lengths or the number of lines.
    EXPECT_EQ(WaitFor(maintainerOut), std::to_string(path.size()) + ":" + path + "\n6:c\"a t\\\n");

    const std::string crosswordOut = folder + "/crossword.txt";
    EXPECT_TRUE(clue_workshop::CanOpenCrossword(rows[0]));
    ASSERT_TRUE(clue_workshop::OpenCrossword(Recorder(crosswordOut), f.grid, rows[0]));
    EXPECT_EQ(WaitFor(crosswordOut), "28:/puzzles/week \"3\" \\ it's.lvm\n");
    // The second clue has no crossword, so opening must fail by its return value; the record file
    // is already there from the call above.
    EXPECT_FALSE(clue_workshop::CanOpenCrossword(rows[1]));
    EXPECT_FALSE(clue_workshop::OpenCrossword(Recorder(crosswordOut), f.grid, rows[1]));
}

TEST_F(ClueWorkshopActionsTest, PassThroughsNameTheDatabasesAndTheirCrosswords) {
    EXPECT_EQ(f.grid.ClueDatabaseName(0), "my \"clue\" base.lvc");
    EXPECT_EQ(f.grid.ClueDatabasePaths(), database);
    EXPECT_EQ(f.grid.ClueDatabaseCrosswordRow(0, 3).crosswordTitle, "Third");
    // An unknown crossword id gives a row with empty fields, and a database index past the end or
    // below zero gives an empty string.
    EXPECT_EQ(f.grid.ClueDatabaseCrosswordRow(0, 99).crosswordFile, "");
    EXPECT_EQ(f.grid.ClueDatabaseName(1), "");
    EXPECT_EQ(f.grid.ClueDatabasePath(-1), "");
}

}  // namespace
