/*
 * Drives the grid view through its commands and its dictionary settings. A test selects a light or
 * cells, types through the fixture where letters are needed, runs a command and then checks the
 * grid and the description or count of its undo steps. Where a message box is expected, the queue
 * of answers has to exist before the call that raises it, and its record of shown boxes is checked
 * afterwards. The dictionary tests set a path that cannot be used and check which message the user
 * gets and how often.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "GridViewTestSupport.h"
#include "gridedit/GridCommands.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Testing.h"

namespace {

using gridedit_test::ViewFixture;

// Asks the view for a command's state. The expectation fails the calling test if the view does not
// know the id, so a false result there means disabled rather than unhandled. The check mark is
// passed on as an optional, so a command without one stays distinct from an unchecked one.
bool Enabled(GridViewWindows& view, int id, std::optional<bool>* checked = nullptr) {
    ui::CommandState state;
    state.id = id;
    EXPECT_TRUE(view.CmCommandEnable(state)) << id;
    if (checked != nullptr) *checked = state.checked;
    return state.enabled;
}

TEST(GridCommands, WhileFillingCopyAndViewCommandsStayCutPasteAndEditingGo) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    // A selected light is what Clear Light works on, so its being disabled below comes from the
    // filling state alone. The check after filling ends confirms this.
    f.view->SetCurrentLight(f.grid.CellAt(0, 0)->GetLight(true), 0, GridViewWindows::SelectionChange::Replace);
    f.view->SetFillingState(true);
    EXPECT_TRUE(Enabled(*f.view, gridcmd::Copy));
    EXPECT_TRUE(Enabled(*f.view, gridcmd::ShowGraticule));
    EXPECT_FALSE(Enabled(*f.view, gridcmd::Cut));
    EXPECT_FALSE(Enabled(*f.view, gridcmd::Paste));
    EXPECT_FALSE(Enabled(*f.view, gridcmd::ClearLight));
    EXPECT_FALSE(Enabled(*f.view, gridcmd::NextFill)) << "a single stored fill";
    f.view->SetFillingState(false);
    EXPECT_TRUE(Enabled(*f.view, gridcmd::ClearLight));
    // The frame's File Save, a command the view must leave to the frame.
    constexpr int kFrameSave = 1670;
    ui::CommandState frameCommand;
    frameCommand.id = kFrameSave;
    EXPECT_FALSE(f.view->CmCommandEnable(frameCommand)) << "Save is the frame's";
}

TEST(GridCommands, SymmetryIsCheckedByItsNumberAndChangesAsOneStep) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    std::optional<bool> checked;
    // The symmetry commands are numbered on from NoSymmetry, and the offset is the value stored in
    // SymmetryType: NoSymmetry + 2 stores 2.
    Enabled(*f.view, gridcmd::NoSymmetry + 2, &checked);
    EXPECT_EQ(checked, false);
    ASSERT_TRUE(f.view->RunCommand(gridcmd::NoSymmetry + 2));
    EXPECT_EQ(f.grid.SettingValue(GridSetting::SymmetryType), 2);
    Enabled(*f.view, gridcmd::NoSymmetry + 2, &checked);
    EXPECT_EQ(checked, true);
    EXPECT_EQ(f.grid.UndoDescription(), "Grid Property Change");
    Grid::SelectionState selection;
    f.grid.Undo(selection);
    // One Undo brings back 0, so the command recorded the change as a single step.
    EXPECT_EQ(f.grid.SettingValue(GridSetting::SymmetryType), 0);
}

TEST(GridCommands, RestartAnsweredNoChangesNothingYesClearsTheGrid) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    {
        // The block ends this answerer before the one that says Yes is made, so the two queues do
        // not overlap.
        ui::test::AnswerMessageBoxes answers({ui::IdNo});
        f.view->RunCommand(gridcmd::RestartAllBlack);
        ASSERT_EQ(answers.Shown().size(), 1u);
        EXPECT_EQ(answers.Shown()[0].caption, "Confirm Grid Restart");
    }
    EXPECT_FALSE(f.grid.HasNoLights());
    // An answer of No must leave no empty step behind for Undo to stop at.
    EXPECT_EQ(f.grid.UndoStepCount(), 0u);
    ui::test::AnswerMessageBoxes answers({ui::IdYes});
    f.view->RunCommand(gridcmd::RestartAllBlack);
    EXPECT_TRUE(f.grid.HasNoLights()) << "all black";
    EXPECT_EQ(f.grid.UndoDescription(), "Restart Grid");
}

TEST(GridCommands, DeleteNeedsBarsOrAnUncheckedCellInTheLight) {
    ViewFixture f({"...", "...", "..."});
    // Every cell lies in an across and a down light.
    f.view->SetCurrentLight(f.grid.CellAt(0, 0)->GetLight(true), 0, GridViewWindows::SelectionChange::Replace);
    EXPECT_FALSE(Enabled(*f.view, gridcmd::DeleteLight));
    // Changes the checking rule through the command itself; the next line shows that it stores 0
    // in CheckingType.
    f.view->RunCommand(gridcmd::BarsAllowed);
    EXPECT_EQ(f.grid.SettingValue(GridSetting::CheckingType), 0);
    // The light is fetched and selected again, so the check does not depend on the old pointer or
    // selection outliving the rule change.
    f.view->SetCurrentLight(f.grid.CellAt(0, 0)->GetLight(true), 0, GridViewWindows::SelectionChange::Replace);
    EXPECT_TRUE(Enabled(*f.view, gridcmd::DeleteLight));
}

TEST(GridCommands, ClearLightEmptiesItsLettersAsOneStep) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    f.view->SetCurrentLight(f.grid.CellAt(0, 2)->GetLight(true), 0, GridViewWindows::SelectionChange::Replace);
    f.Type("HELLO");
    EXPECT_EQ(f.RowLetters(2), "HELLO");
    f.view->SetCurrentLight(f.grid.CellAt(0, 2)->GetLight(true), 0, GridViewWindows::SelectionChange::Replace);
    f.view->RunCommand(gridcmd::ClearLight);
    // RowLetters writes a hyphen for each cell without letters, so five hyphens mean that the
    // whole light is empty.
    EXPECT_EQ(f.RowLetters(2), "-----");
    EXPECT_EQ(f.grid.UndoDescription(), "Clear Light");
    EXPECT_EQ(f.view->TypingPosition(), 0);
}

TEST(GridCommands, CopiedCellRowsPasteIntoTheTopRowsOfACellSelection) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    f.view->SetCurrentLight(f.grid.CellAt(0, 2)->GetLight(true), 0, GridViewWindows::SelectionChange::Replace);
    f.Type("ABCDE");
    f.view->SetCurrentLight(f.grid.CellAt(0, 4)->GetLight(true), 0, GridViewWindows::SelectionChange::Replace);
    f.Type("FGHIJ");
    std::vector<Cell*> copied;
    // Adds the cells column by column: (0,2), (0,4), (1,2) and so on. The clipboard text still
    // comes out row by row, so Copy goes by position in the grid and not by the order of
    // selection.
    for (int column = 0; column < 3; ++column) {
        copied.push_back(f.grid.CellAt(column, 2));
        copied.push_back(f.grid.CellAt(column, 4));
    }
    f.view->SelectCells(copied);
    f.view->RunCommand(gridcmd::Copy);
    // Row 2 gives ABC and row 4 gives FGH. The unselected row 3 between them leaves no blank line.
    EXPECT_EQ(ui::ClipboardText(), "ABC\r\nFGH");

    // Only as plain text: the property lines would carry the first cell's properties instead.
    ui::SetClipboardText(ui::ClipboardText(), std::nullopt);
    std::vector<Cell*> target;
    // The target is one column wide and five rows high, while the text has two lines of three
    // letters. Only the first letter of each line has a cell to go to, and the lines fill the
    // selection from its top, not from the rows they were copied from.
    for (int row = 0; row < 5; ++row) target.push_back(f.grid.CellAt(4, row));
    f.view->SelectCells(target);
    f.view->RunCommand(gridcmd::Paste);
    EXPECT_EQ(f.grid.CellAt(4, 0)->GetLetters(), std::optional<std::string>("A")) << "line 0 to row 0";
    EXPECT_EQ(f.grid.CellAt(4, 1)->GetLetters(), std::optional<std::string>("F")) << "line 1 to row 1";
    EXPECT_EQ(f.grid.UndoDescription(), "Paste Properties");
}

TEST(GridCommands, PastedPropertyLinesReachEverySelectedLightAndAnUnendedLastLineIsIgnored) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    std::vector<Light*> lights = {f.grid.CellAt(0, 0)->GetLight(true), f.grid.CellAt(0, 2)->GetLight(true),
                                  f.grid.CellAt(0, 4)->GetLight(true)};
    // The first line ends in a newline and sets the clue of all three lights. The second has no
    // newline after it, so it counts as cut off and no explanation is set.
    ui::SetClipboardText("x", std::string("Clue=Shared clue\nExplanation=cut short"));
    f.view->SelectLights(lights, 0);
    f.view->RunCommand(gridcmd::Paste);
    for (Light* light : lights) {
        EXPECT_EQ(light->Clue(), std::optional<std::string>("Shared clue"));
        EXPECT_EQ(light->Explanation().value_or(""), "");
    }
}

TEST(GridCommands, KillWordAddsTheAnswerToTheDocumentsKillList) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    Light* light = f.grid.CellAt(0, 2)->GetLight(true);
    f.view->SetCurrentLight(light, 0, GridViewWindows::SelectionChange::Replace);
    EXPECT_FALSE(Enabled(*f.view, gridcmd::KillWord)) << "no letters yet";
    f.Type("HELLO");
    // Selects the light again after typing, so the command is judged on the whole answer with the
    // caret back at the start.
    f.view->SetCurrentLight(light, 0, GridViewWindows::SelectionChange::Replace);
    ASSERT_TRUE(Enabled(*f.view, gridcmd::KillWord));
    f.view->RunCommand(gridcmd::KillWord);
    EXPECT_TRUE(f.view->ViewKillList().Contains("HELLO"));
    EXPECT_EQ(f.grid.UndoDescription(), "Kill Word");
    // Compares addresses, not contents: the grid has to use the view's own list, so that words
    // added later reach it too.
    EXPECT_EQ(f.grid.GetKillList(), &f.view->ViewKillList());
}

TEST(GridCommands, KillingPastNineThousandWordsWarnsAndStillKills) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    // Adds W0 to W8999, all different, so the list holds 9000 words even if duplicates are merged.
    // HELLO is then the 9001st.
    for (int i = 0; i < 9000; ++i) f.view->ViewKillList().Add("W" + std::to_string(i));
    f.view->SetCurrentLight(f.grid.CellAt(0, 2)->GetLight(true), 0, GridViewWindows::SelectionChange::Replace);
    f.Type("HELLO");
    ui::test::AnswerMessageBoxes answers({ui::IdOk});
    f.view->RunCommand(gridcmd::KillWord);
    ASSERT_EQ(answers.Shown().size(), 1u);
    EXPECT_EQ(answers.Shown()[0].caption, "Kill List Full");
    EXPECT_TRUE(f.view->ViewKillList().Contains("HELLO"));
}

// Next Fill on a light with no dictionaries to look in says so, rather than that no word fits.
TEST(GridCommands, NextFillOfALightWithoutDictionariesSaysTheDictionaryIsInvalid) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    Light* light = f.grid.CellAt(0, 2)->GetLight(true);
    // Guards the premise of the test: if the fixture's light had dictionaries, the search could
    // fail for another reason.
    ASSERT_EQ(light->Dictionaries(), nullptr);
    f.view->SetCurrentLight(light, 0, GridViewWindows::SelectionChange::Replace);
    // The command stays enabled without dictionaries, so the message is the user's only sign of
    // what is wrong.
    ASSERT_TRUE(Enabled(*f.view, gridcmd::NextLightFill));
    ui::test::AnswerMessageBoxes boxes({ui::IdOk});
    ASSERT_TRUE(ui::test::Command(*f.view, gridcmd::NextLightFill));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, "Next Fill Failed");
    EXPECT_EQ(boxes.Shown()[0].text, light->Label(false) + "Next Fill failed - dictionary invalid?");
}

TEST(GridCommands, StepFillWrapsAroundTheStoredFills) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    // The current fill counts from 0, so with three stored fills one step back from 0 gives 2, and
    // one step on from 2 gives 0.
    f.grid.SetFillCounters(0, 3);
    f.view->RunCommand(gridcmd::PreviousFill);
    EXPECT_EQ(f.grid.CurrentFill(), 2) << "Previous on the first shows the last";
    f.view->RunCommand(gridcmd::NextFill);
    EXPECT_EQ(f.grid.CurrentFill(), 0) << "Next on the last shows the first";
    // Showing another stored fill is not an edit, so there is nothing to undo.
    EXPECT_EQ(f.grid.UndoStepCount(), 0u);
}

TEST(GridCommands, TheFillCountCountsFromOneAndShowsOnlyWhenThereAreSeveralFills) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    f.view->Show();
    f.grid.SetFillCounters(0, 3);
    f.view->RunCommand(gridcmd::NextFill);
    // Next Fill moves the index from 0 to 1, and the text adds one to it for the reader.
    EXPECT_EQ(f.view->FillCountText(), "Fill 2 of 3");
    f.grid.SetFillCounters(0, 1);
    f.view->RunCommand(gridcmd::NextFill);
    EXPECT_EQ(f.view->FillCountText(), "");
}

// ---- Dictionaries ----

TEST(GridDictionaries, AMissingDictionaryIsToldOnceUntilTheSettingChanges) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    const std::string missing = LV_TEST_TMP_DIR + "/no-such-dictionary.kzd";
    // More answers are queued than boxes expected, so a message repeated by mistake is answered
    // and counted by Shown() instead of finding the queue empty.
    ui::test::AnswerMessageBoxes answers({ui::IdOk, ui::IdOk, ui::IdOk});
    // A null list of lights sets the dictionary for the whole grid, and false picks the down
    // lights, as the undo description confirms.
    f.view->SetDictionaries(nullptr, false, missing);
    EXPECT_EQ(f.grid.UndoDescription(), "Change Down Dictionary");
    ASSERT_EQ(answers.Shown().size(), 1u);
    EXPECT_EQ(answers.Shown()[0].caption, "Dictionary Not Found");
    EXPECT_EQ(answers.Shown()[0].text, missing +
                                           "\n\ncannot be found: functions requiring a dictionary cannot be "
                                           "used\nuntil a new dictionary file is selected.\n\nThis dictionary "
                                           "is configured for use with down lights");
    // Keystrokes and lookups ask again and again.
    EXPECT_FALSE(f.view->CheckDictionaries());
    EXPECT_FALSE(f.view->CheckDictionaries());
    EXPECT_EQ(answers.Shown().size(), 1u);

    // The new path is missing as well, but it differs from the last one, which is enough for the
    // message to come again.
    f.view->SetDictionaries(nullptr, false, missing + "2");
    EXPECT_EQ(answers.Shown().size(), 2u) << "a new setting is told again";
}

TEST(GridDictionaries, AFolderNamedAsTheDictionaryIsToldAsAFolder) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    const std::string folder = LV_TEST_TMP_DIR + "/a-folder.kzd";
    // Does nothing if the folder is left from an earlier run, so the test can be repeated.
    std::filesystem::create_directories(folder);
    ui::test::AnswerMessageBoxes answers({ui::IdOk});
    f.view->SetDictionaries(nullptr, true, folder);
    ASSERT_EQ(answers.Shown().size(), 1u);
    EXPECT_EQ(answers.Shown()[0].caption, "Invalid Dictionary");
    // A find result of 0 means that the message begins with this text; what follows is left open.
    EXPECT_EQ(answers.Shown()[0].text.find(folder + "\n\nis a folder, not a QEL&Lorivane Dictionary File"), 0u)
        << answers.Shown()[0].text;
}

// A name that is a loop of symbolic links is there, but leads to no file: saying it cannot be
// found would send the setter looking for a file that is not missing.
TEST(GridDictionaries, ASymbolicLinkLoopIsToldAsOne) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    const std::string loop = LV_TEST_TMP_DIR + "/loop.kzd";
    const std::string other = LV_TEST_TMP_DIR + "/loop-back.kzd";
    // Links left by an earlier run have to go first, because create_symlink throws when the name
    // is taken. Removing a name that is not there is no error.
    std::filesystem::remove(loop);
    std::filesystem::remove(other);
    // The first link points to a name that does not exist yet, which is allowed. The second closes
    // the loop, so following either name leads back to it.
    std::filesystem::create_symlink(other, loop);
    std::filesystem::create_symlink(loop, other);
    ui::test::AnswerMessageBoxes answers({ui::IdOk});
    f.view->SetDictionaries(nullptr, false, loop);
    ASSERT_EQ(answers.Shown().size(), 1u);
    EXPECT_EQ(answers.Shown()[0].caption, "Invalid Dictionary");
    EXPECT_EQ(answers.Shown()[0].text.find(loop + "\n\nis a symbolic link that leads back to itself"), 0u)
        << answers.Shown()[0].text;
}

// A dictionary cut short still starts as one: the setter hears that the file is damaged and why,
// not that it is no dictionary, so that a sound copy is sought rather than other settings.
TEST(GridDictionaries, ADictionaryCutShortIsToldAsDamaged) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    const std::string damaged = LV_FIXTURES_DIR + "/dictionary/cut-short.kzd";
    ui::test::AnswerMessageBoxes answers({ui::IdOk});
    f.view->SetDictionaries(nullptr, false, damaged);
    ASSERT_EQ(answers.Shown().size(), 1u);
    EXPECT_EQ(answers.Shown()[0].caption, "Damaged Dictionary");
    EXPECT_EQ(answers.Shown()[0].text, damaged +
                                           "\n\nis a damaged QEL&Lorivane Dictionary File (its list of 6-letter "
                                           "words ends before its last word): functions requiring a dictionary "
                                           "cannot be used\nuntil a new dictionary file is selected.\n\nThis "
                                           "dictionary is configured for use with down lights");
}

TEST(GridDictionaries, ALightsOwnUnreadableListNamesTheLight) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    f.grid.SetDictionary(std::nullopt, false);
    const std::string notDictionary = LV_FIXTURES_DIR + "/dictionary/words.txt";
    // Passing a list of lights gives them a dictionary of their own, so both the undo description
    // and the end of the message speak of a light rather than of a direction.
    std::vector<Light*> lights = {f.grid.CellAt(0, 2)->GetLight(true)};
    ui::test::AnswerMessageBoxes answers({ui::IdOk});
    f.view->SetDictionaries(&lights, true, notDictionary);
    EXPECT_EQ(f.grid.UndoDescription(), "Change Light Dictionary");
    // Exactly one box is allowed, so no grid-wide dictionary may raise a message of its own here.
    ASSERT_EQ(answers.Shown().size(), 1u);
    EXPECT_EQ(answers.Shown()[0].caption, "Invalid Dictionary");
    const std::string& text = answers.Shown()[0].text;
    const std::string ending = "This dictionary is configured for use with light " + lights[0]->Label(false);
    // Has to stop the test on a short message, because the subtraction below is unsigned and would
    // wrap to a huge position.
    ASSERT_GE(text.size(), ending.size());
    EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
}

TEST(GridDictionaries, AMissingAcrossListFallsBackToThePuzzleTypesAndPassesOnTheSecondRound) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    ui::test::AnswerMessageBoxes answers({ui::IdOk});
    f.view->SetDictionaries(nullptr, true, std::string(LV_TEST_TMP_DIR + "/no-such-dictionary.kzd"));
    ASSERT_EQ(answers.Shown().size(), 1u);
    const std::string& text = answers.Shown()[0].text;
    // The expected ending is 40 characters long, so the two numbers must change together if the
    // wording does.
    EXPECT_EQ(text.substr(text.size() - 40), ": the default dictionaries will be used.");
    // A missing down list keeps this check false in the test above, but here the default
    // dictionaries take over and it passes.
    EXPECT_TRUE(f.view->CheckDictionaries());
}

TEST(GridDictionaries, SettingTheCurrentClueDatabasesRecordsNothing) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    // Hands the grid the list it already has. As nothing changes, no undo step may appear.
    f.view->SetClueDatabases(f.grid.ClueDatabases().GetDatabases());
    EXPECT_EQ(f.grid.UndoStepCount(), 0u);
}

}  // namespace
