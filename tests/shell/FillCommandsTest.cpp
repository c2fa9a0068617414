#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "../gridedit/InteractiveScript.h"
#include "DictionaryTesting.h"
#include "FillTesting.h"
#include "ShellTesting.h"
#include "dictionary/DictionaryFormat.h"
#include "document/Grid.h"
#include "gridedit/CellPropertiesViewWindows.h"
#include "gridedit/FillingResultsViewWindows.h"
#include "gridedit/GridCommands.h"
#include "gridedit/GridViewWindows.h"
#include "gridedit/InteractiveFillingPropertiesViewWindows.h"
#include "gridedit/LightPropertiesViewWindows.h"
#include "gridedit/ShownAnswer.h"
#include "gridedit/WordplayViewWindows.h"
#include "layoutwindows/GridMacroViewWindows.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Testing.h"
#include "shell/FrameMenus.h"
#include "shell/LorivaneApp.h"
#include "wordsearchwindows/QELViewWindows.h"

namespace {

class FillCommands : public shell_test::SettingsFixture {
protected:
    // The fixture is a lattice: lights of fifteen along the even rows and columns. Each crossing
    // takes its own letter, the cells between crossings 'x' across and 'y' down, so the words fit
    // together in one way only.
    static char Crossing(int row, int column) { return static_cast<char>('a' + (row / 2 * 3 + column / 2 * 5) % 26); }
    static std::string AcrossWord(int row) {
        std::string word;
        for (int column = 0; column < 15; ++column) word += column % 2 == 0 ? Crossing(row, column) : 'x';
        return word;
    }
    static std::string DownWord(int column) {
        std::string word;
        for (int row = 0; row < 15; ++row) word += row % 2 == 0 ? Crossing(row, column) : 'y';
        return word;
    }
    static std::vector<std::string> LatticeWords() {
        std::vector<std::string> words;
        for (int n = 0; n < 15; n += 2) {
            words.push_back(AcrossWord(n));
            words.push_back(DownWord(n));
        }
        return words;
    }
    static std::string Lower(std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }
    // What the grid paints, fill letters included, '.' where it paints none; in lower case.
    std::string RowLetters(int row) {
        std::string letters;
        for (int column = 0; column < grid_.Width(); ++column) {
            const std::string shown = ShownCellLetters(*grid_.CellAt(column, row));
            letters += shown.empty() ? "." : shown;
        }
        return Lower(letters);
    }
    void Start(const std::string& document) {
        ui::test::EnsureApplication();
        // The fixture names no layout template: opening it tells so.
        ui::test::AnswerMessageBoxes layoutNotices(std::vector<int>(4, ui::IdOk));
        app_ = std::make_unique<LorivaneApp>(&grid_, std::vector<std::string>{document});
        app_->InitMainWindow();
        app_->InitInstance();
    }
    // The fifteen grid with the lattice's words as its only dictionary.
    void StartLattice() {
        Start(CopyFixture("shell/fifteen.lvm", "fifteen.lvm"));
        View().SetDictionaries(nullptr, true, fill_testing::WordList(LatticeWords(), "lattice"));
    }
    // The lattice is square: the words would fit turned by a quarter too, unless letters typed
    // into the first across light, from its first cell, decide it (keys name capitals).
    void TypeIntoFirstAcross(const std::string& letters) {
        ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyHome, ui::ControlHeld));
        ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyTab, ui::ControlHeld));
        for (const char c : letters) ASSERT_TRUE(ui::test::PressKeyIn(View(), c));
    }
    // One fill, taken at once without the result box, from the menu's keys (Alt+I, F).
    void FillOnceFromTheMenu() {
        grid_.Setting(GridSetting::MaximumSolutions).SetOverride(1);
        grid_.Setting(GridSetting::ResultDialog).SetOverride(0);
        TypeIntoFirstAcross("AX");
        ASSERT_TRUE(ui::test::PressKeyIn(View(), 'I', ui::AltHeld));
        ASSERT_TRUE(ui::test::PressMenuKey(Frame(), 'F'));
    }
    LorivaneFrameWindow& Frame() { return *app_->Frame(); }
    GridViewWindows& View() { return Frame().GridView(); }
    bool Enabled(int id) {
        Frame().UpdateMenuStates();
        return Frame().MenuBar().IsEnabled(id);
    }

    Grid grid_;
    std::unique_ptr<LorivaneApp> app_;
};

TEST_F(FillCommands, FillCommitUndoAndRedoOfAFifteenGrid) {
    Start(CopyFixture("shell/fifteen.lvm", "fifteen.lvm"));
    ASSERT_EQ(grid_.Width(), 15);
    ASSERT_EQ(grid_.Lights().size(), 16u);
    View().SetDictionaries(nullptr, true, fill_testing::WordList(LatticeWords(), "lattice"));
    ASSERT_TRUE(View().CheckDictionaries());
    EXPECT_EQ(grid_.UndoDescription(), "Change Dictionary");
    grid_.Setting(GridSetting::MaximumSolutions).SetOverride(1);
    grid_.Setting(GridSetting::ResultDialog).SetOverride(0);
    EXPECT_FALSE(Enabled(gridcmd::CommitFill)) << "nothing to commit before a fill";
    // The lattice is square: the words would fit turned by a quarter too, unless a letter that only
    // an across word has decides it.
    View().SetCurrentLight(grid_.CellAt(0, 0)->GetLight(true), 0, GridViewWindows::SelectionChange::Replace);
    View().OnChar('a', ui::NoKeys);
    View().OnChar('x', ui::NoKeys);
    const std::string before = RowLetters(0);
    ASSERT_EQ(before, "ax.............");

    ASSERT_TRUE(ui::test::Command(Frame(), gridcmd::Fill));
    EXPECT_EQ(Frame().StatusText(LorivaneFrameWindow::MessagePane), "1 fill found");
    EXPECT_EQ(RowLetters(0), AcrossWord(0));
    EXPECT_EQ(RowLetters(14), AcrossWord(14));
    for (Light* light : grid_.Lights()) EXPECT_EQ(light->Status(), 2) << "shown, not yet committed";
    EXPECT_EQ(grid_.UndoDescription(), "Fill");

    ASSERT_TRUE(Enabled(gridcmd::CommitFill));
    ASSERT_TRUE(ui::test::Command(Frame(), gridcmd::CommitFill));
    EXPECT_EQ(grid_.UndoDescription(), "Commit Fill");
    for (Light* light : grid_.Lights()) EXPECT_EQ(light->Status(), 1) << "committed";
    EXPECT_EQ(RowLetters(2), AcrossWord(2));
    EXPECT_EQ(Lower(grid_.CellAt(0, 0)->GetLight(false)->Letters()), DownWord(0));

    ASSERT_TRUE(ui::test::Command(Frame(), shellcmd::Undo));
    for (Light* light : grid_.Lights()) EXPECT_EQ(light->Status(), 2) << "the fill shows again, uncommitted";
    EXPECT_EQ(RowLetters(2), AcrossWord(2));
    ASSERT_TRUE(ui::test::Command(Frame(), shellcmd::Undo));
    EXPECT_EQ(RowLetters(0), before);

    ASSERT_TRUE(ui::test::Command(Frame(), shellcmd::Redo));
    EXPECT_EQ(RowLetters(0), AcrossWord(0));
    ASSERT_TRUE(ui::test::Command(Frame(), shellcmd::Redo));
    for (Light* light : grid_.Lights()) EXPECT_EQ(light->Status(), 1);
    EXPECT_EQ(RowLetters(14), AcrossWord(14));
}

TEST_F(FillCommands, FewerFillsThanAskedForNameTheFillThatFailed) {
    StartLattice();
    grid_.Setting(GridSetting::MaximumSolutions).SetOverride(3);
    grid_.Setting(GridSetting::ResultDialog).SetOverride(0);
    ASSERT_TRUE(ui::test::Command(Frame(), gridcmd::Fill));
    ASSERT_EQ(grid_.FillCount(), 1);
    EXPECT_EQ(Frame().StatusText(LorivaneFrameWindow::MessagePane), "1 fill found. Fill 2 failed");
    EXPECT_FALSE(Enabled(gridcmd::NextFill)) << "one stored fill: nothing to step to";
}

TEST_F(FillCommands, AFailedFillIsReportedInTheResultBox) {
    Start(CopyFixture("shell/fifteen.lvm", "fifteen.lvm"));
    std::vector<std::string> words = LatticeWords();
    words.pop_back();  // the last down word: that light cannot be filled
    View().SetDictionaries(nullptr, true, fill_testing::WordList(words, "short"));
    grid_.Setting(GridSetting::ResultDialog).SetOverride(0);
    std::string result;
    bool boxChecked = false;
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        result = dialog.Item(FillingResultsViewWindows::kResult).Text();
        boxChecked = dialog.Item(FillingResultsViewWindows::kOnlyUnfillable).Check() == ui::Checked;
        // Unchecking it after a failed fill turns the box on for every fill, without a message.
        ui::test::Click(dialog, FillingResultsViewWindows::kOnlyUnfillable);
        ui::test::Click(dialog, ui::IdCancel);
    });
    ui::test::AnswerMessageBoxes boxes;
    ASSERT_TRUE(ui::test::Command(Frame(), gridcmd::Fill));
    EXPECT_EQ(result.rfind("Fill failed", 0), 0u) << result;
    EXPECT_TRUE(boxChecked);
    EXPECT_EQ(grid_.SettingValue(GridSetting::ResultDialog), 1);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_FALSE(View().IsFilling());
}

TEST_F(FillCommands, AFailedFillSaysHowManyWordsALightPatternGaveUpOn) {
    StartLattice();
    grid_.Setting(GridSetting::ResultDialog).SetOverride(0);
    // Fourteen single letters placed anywhere: far too many placements for the matcher to try.
    grid_.Lights().front()->SetPattern(std::string(";(.)(.)(.)(.)(.)(.)(.)(.)(.)(.)(.)(.)(.)(.)z"));
    std::string result;
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        result = dialog.Item(FillingResultsViewWindows::kResult).Text();
        ui::test::Click(dialog, ui::IdCancel);
    });
    ASSERT_TRUE(ui::test::Command(Frame(), gridcmd::Fill));
    EXPECT_EQ(result.rfind("Fill failed", 0), 0u) << result;
    ASSERT_GT(grid_.FillWordsGivenUp(), 1);
    const std::string told = std::to_string(grid_.FillWordsGivenUp()) +
                             " dictionary words were left out because a light's pattern took too long to match.";
    EXPECT_NE(result.find(told), std::string::npos) << result;
}

TEST_F(FillCommands, ADictionaryClaimingImpossibleWordCountsIsToldAsDamagedBeforeAnyFill) {
    Start(CopyFixture("shell/fifteen.lvm", "fifteen.lvm"));
    const std::string path = fill_testing::WordList(LatticeWords(), "claims");
    // Both directions: an invalid across list alone gives way to the puzzle type's shipped dictionaries.
    View().SetDictionaries(nullptr, true, path);
    View().SetDictionaries(nullptr, false, path);
    ASSERT_EQ(grid_.DictionaryList(true)->Spec(), path);
    // Damaged after it was chosen: allocated as read, fifteen-letter words of this count would take
    // some 64 GB.
    std::vector<unsigned char> bytes = testing_dictionary::ReadBytes(path);
    const int slots = kzd::ReadU16(&bytes[kzd::SlotsOffset()]);
    kzd::PutU32(&bytes[kzd::SlotTableOffset(slots, kzd::kWordCount) + 4 * 15], 0xFFFFFFFFu);
    testing_dictionary::WriteBytes(path, bytes);
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(2, ui::IdOk));
    ASSERT_TRUE(ui::test::Command(Frame(), gridcmd::Fill));
    ASSERT_FALSE(boxes.Shown().empty());
    EXPECT_EQ(boxes.Shown().back().caption, "Damaged Dictionary");
    EXPECT_EQ(boxes.Shown().back().text.find(path + "\n\nis a damaged QEL&Lorivane Dictionary File (its header counts "
                                                    "more words than the file can hold)"),
              0u)
        << boxes.Shown().back().text;
    EXPECT_EQ(grid_.FillCount(), 1);
    EXPECT_FALSE(View().IsFilling());
}

std::uint32_t ExhaustedTick() { throw std::bad_alloc(); }

TEST_F(FillCommands, AFillThatRunsOutOfMemorySaysSoAndLeavesTheGridAsItWas) {
    StartLattice();
    const std::string before = RowLetters(0);
    View().SetTickSource(&ExhaustedTick);
    ui::test::AnswerMessageBoxes boxes({ui::IdOk});
    ASSERT_TRUE(ui::test::Command(Frame(), gridcmd::Fill));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, "Not Enough Memory");
    EXPECT_EQ(RowLetters(0), before);
    EXPECT_EQ(grid_.FillCount(), 1);
    EXPECT_FALSE(View().IsFilling());
    // The program goes on: the next fill works.
    View().SetTickSource(nullptr);
    grid_.Setting(GridSetting::MaximumSolutions).SetOverride(1);
    grid_.Setting(GridSetting::ResultDialog).SetOverride(0);
    ASSERT_TRUE(ui::test::Command(Frame(), gridcmd::Fill));
    EXPECT_EQ(Frame().StatusText(LorivaneFrameWindow::MessagePane), "1 fill found");
}

// The user's Abandon as the run polls the clock: the view's next answer to the filler.
GridViewWindows* abandoningView = nullptr;
std::uint32_t AbandoningTick() {
    abandoningView->CmStopFill();
    return 1000;
}

TEST_F(FillCommands, AbandonDuringTheFillReportsNothingAndKeepsTheSelection) {
    StartLattice();
    Light* first = grid_.CellAt(0, 0)->GetLight(true);
    View().SetCurrentLight(first, 0, GridViewWindows::SelectionChange::Replace);
    View().SetFillingState(true);
    EXPECT_TRUE(Enabled(gridcmd::AbandonFill));
    EXPECT_TRUE(Enabled(gridcmd::PauseFill));
    EXPECT_FALSE(Enabled(gridcmd::Fill));
    EXPECT_FALSE(Enabled(gridcmd::Cut));
    View().SetFillingState(false);
    EXPECT_FALSE(Enabled(gridcmd::AbandonFill));
    EXPECT_FALSE(Enabled(gridcmd::PauseFill));

    grid_.Setting(GridSetting::ResultDialog).SetOverride(1);
    abandoningView = &View();
    View().SetTickSource(&AbandoningTick);
    ui::test::AnswerMessageBoxes boxes;
    ASSERT_TRUE(ui::test::Command(Frame(), gridcmd::Fill));
    EXPECT_TRUE(boxes.Shown().empty()) << "no dialog";
    EXPECT_EQ(Frame().StatusText(LorivaneFrameWindow::MessagePane).find("found"), std::string::npos);
    EXPECT_EQ(View().SelectedLights(), std::vector<Light*>{first});
    EXPECT_NE(grid_.CellAt(0, 0)->GetLight(true)->Status(), 1);
}

// Escape, pressed as a hand does at the view, at the run's given poll of the clock.
GridViewWindows* escapingView = nullptr;
int ticksBeforeEscape = 0;
int ticks = 0;
std::uint32_t EscapingTick() {
    if (++ticks == ticksBeforeEscape) ui::test::PressKeyIn(*escapingView, ui::KeyEscape);
    return 1000;
}

// A fill the setter stops with Escape before the run has taken it as a solution is no fill: none of
// its words is kept, shown or saved, and the grid is as it was before the fill.
TEST_F(FillCommands, EscapeBeforeTheRunTakesAFillKeepsNoneOfItsWords) {
    StartLattice();
    grid_.Setting(GridSetting::ResultDialog).SetOverride(0);
    const std::string before = RowLetters(0);
    escapingView = &View();
    ticks = 0;
    ticksBeforeEscape = 6;  // the search's last letters are placed, the fill not yet taken
    View().SetTickSource(&EscapingTick);
    ASSERT_TRUE(ui::test::Command(Frame(), gridcmd::Fill));
    View().SetTickSource(nullptr);
    ASSERT_GE(ticks, ticksBeforeEscape);
    EXPECT_EQ(grid_.FillCount(), 1);
    for (Light* light : grid_.Lights()) EXPECT_FALSE(light->FillAnswerText(0).has_value()) << light->Label(false);
    EXPECT_EQ(RowLetters(0), before);
    ASSERT_TRUE(ui::test::PressKeyIn(View(), 'S', ui::ControlHeld));
    const std::string saved = shell_test::ReadWhole(*grid_.FilePath());
    EXPECT_EQ(saved.find("FillAnswer"), std::string::npos) << saved;
}

// The Stop on the Filling toolbar, clicked as the run polls. A running fill never leaves the
// program idle, so the buttons must follow the enabler at its polls, or Stop stays greyed.
ui::Window* stoppingFrame = nullptr;
bool stopClicked = false;
std::uint32_t ClickingStopTick() {
    if (!stopClicked) stopClicked = ui::test::ClickBarButton(*stoppingFrame, gridcmd::AbandonFill);
    return 1000;
}

TEST_F(FillCommands, TheToolbarsStopEndsARunningFill) {
    StartLattice();
    grid_.Setting(GridSetting::ResultDialog).SetOverride(0);
    stoppingFrame = &Frame();
    stopClicked = false;
    View().SetTickSource(&ClickingStopTick);
    ASSERT_TRUE(ui::test::Command(Frame(), gridcmd::Fill));
    View().SetTickSource(nullptr);
    EXPECT_TRUE(stopClicked);
    // A click the greyed button ignored would have let the run go on to its fill, which the status
    // bar would count ("1 fill found"); the button's own hint may still stand there.
    const std::string message = Frame().StatusText(LorivaneFrameWindow::MessagePane);
    EXPECT_EQ(message.find("fill found"), std::string::npos) << message;
    EXPECT_EQ(message.find("fills found"), std::string::npos) << message;
}

std::uint32_t PausingTick() {
    abandoningView->CmInterruptFill();
    return 1000;
}

TEST_F(FillCommands, PauseHandsTheRunToTheInteractiveFillingWindowWhereAbandonEndsItWithoutAReport) {
    StartLattice();
    grid_.Setting(GridSetting::ResultDialog).SetOverride(1);
    abandoningView = &View();
    View().SetTickSource(&PausingTick);
    ui::test::AnswerMessageBoxes boxes;
    gridedit_test::InteractiveScript script;
    bool shown = false;
    script.Play(View().GetInteractiveFillingWindow(), {[&](RunningPropertiesViewWindows& window) {
                    shown = window.IsVisible();
                    ui::test::Click(window, RunningPropertiesViewWindows::kAbandon);
                }});
    ASSERT_TRUE(ui::test::Command(Frame(), gridcmd::Fill));
    EXPECT_TRUE(shown);
    EXPECT_EQ(script.Played(), 1u);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_FALSE(View().IsFilling());
    EXPECT_FALSE(View().GetInteractiveFillingWindow().IsVisible());
    EXPECT_TRUE(Enabled(gridcmd::Fill)) << "the view takes commands again";
}

// Paused into the Interactive Filling window, the fill waits there; the window, moved by the user,
// is hidden again as the run is abandoned. At the next start a paused fill shows the window where
// the user left it, though it was never closed from its title bar.
TEST_F(FillCommands, TheInteractiveFillingWindowComesBackAtTheNextStartWhereTheUserLeftIt) {
    const auto pausedRun = [&](const std::function<void(RunningPropertiesViewWindows&)>& step) {
        StartLattice();
        abandoningView = &View();
        View().SetTickSource(&PausingTick);
        gridedit_test::InteractiveScript script;
        script.Play(View().GetInteractiveFillingWindow(), {[&](RunningPropertiesViewWindows& window) {
                        step(window);
                        ui::test::Click(window, RunningPropertiesViewWindows::kAbandon);
                    }});
        ASSERT_TRUE(ui::test::Command(Frame(), gridcmd::Fill));
        View().SetTickSource(nullptr);
        EXPECT_EQ(script.Played(), 1u);
        EXPECT_FALSE(View().GetInteractiveFillingWindow().IsVisible());
    };
    ui::Rect moved;
    pausedRun([&](RunningPropertiesViewWindows& window) {
        const ui::Rect at = window.ClientScreenRect();
        moved = ui::Rect::FromSize(at.left / 2, at.top + at.Height() / 8, at.Width() * 3 / 4, at.Height() / 2);
        window.Move(moved);
        ui::PumpWaitingMessages();
    });
    {
        const ui::test::AnswerMessageBoxes unsaved({ui::IdNo});
        ASSERT_TRUE(ui::test::Command(Frame(), shellcmd::Exit));
    }
    ASSERT_TRUE(Frame().IsClosed());
    app_.reset();
    ui::Rect shown;
    pausedRun([&](RunningPropertiesViewWindows& window) { shown = window.ClientScreenRect(); });
    EXPECT_EQ(shown, moved);
}

// A font chosen in the running fill's Setup gives back only what its own dialog held: the frame
// stays disabled until the run ends.
TEST_F(FillCommands, AFontChosenInTheRunsSetupLeavesTheOtherWindowsHeld) {
    StartLattice();
    abandoningView = &View();
    View().SetTickSource(&PausingTick);
    ui::test::AnswerMessageBoxes boxes;
    ui::test::AnswerFontDialogs fonts([](ui::FontRequest&) { return false; });
    gridedit_test::InteractiveScript script;
    bool heldWhileRunning = false;
    bool heldAfterTheFont = false;
    script.Play(View().GetInteractiveFillingWindow(), {[&](RunningPropertiesViewWindows& window) {
                    heldWhileRunning = !Frame().IsEnabled();
                    ui::test::WhenModal([&](ui::Dialog& setup) {
                        ui::test::Click(setup, InteractiveFillingPropertiesViewWindows::kFont);
                        heldAfterTheFont = !Frame().IsEnabled();
                        ui::test::Click(setup, ui::IdCancel);
                    });
                    ui::test::Click(window, RunningPropertiesViewWindows::kSetup);
                    ui::test::Click(window, RunningPropertiesViewWindows::kAbandon);
                }});
    ASSERT_TRUE(ui::test::Command(Frame(), gridcmd::Fill));
    EXPECT_EQ(script.Played(), 1u);
    EXPECT_TRUE(heldWhileRunning);
    EXPECT_TRUE(heldAfterTheFont);
    EXPECT_TRUE(Frame().IsEnabled()) << "the run's end gives the frame back";
}

TEST_F(FillCommands, NextFillOfALightNoWordFitsSaysSoAndKeepsTheStep) {
    StartLattice();
    Light* light = grid_.CellAt(0, 0)->GetLight(true);
    View().SetCurrentLight(light, 0, GridViewWindows::SelectionChange::Replace);
    View().OnChar('q', ui::NoKeys);
    View().SetCurrentLight(light, 0, GridViewWindows::SelectionChange::Replace);
    ui::test::AnswerMessageBoxes boxes({ui::IdOk});
    ASSERT_TRUE(ui::test::Command(Frame(), gridcmd::NextLightFill));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, "Next Fill Failed");
    EXPECT_EQ(boxes.Shown()[0].text, "No word in the dictionaries will fit into " + light->Label(false));
    EXPECT_EQ(grid_.UndoDescription(), "Next Light Fill");

    View().SetCurrentLight(grid_.CellAt(0, 2)->GetLight(true), 0, GridViewWindows::SelectionChange::Replace);
    ASSERT_TRUE(ui::test::Command(Frame(), gridcmd::NextLightFill));
    const std::vector<std::string> words = LatticeWords();
    EXPECT_NE(std::find(words.begin(), words.end(), RowLetters(2)), words.end()) << "a word of the dictionary";
    EXPECT_EQ(grid_.CellAt(0, 2)->GetLight(true)->Status(), 2) << "shown, not committed";
}

LorivaneFrameWindow* closingFrame = nullptr;
std::uint32_t ClosingTick() {
    closingFrame->OnCloseRequest();
    return 1000;
}

TEST_F(FillCommands, ClosingDuringAFillAbandonsItAndClosesOnceItEnded) {
    StartLattice();
    grid_.Setting(GridSetting::ResultDialog).SetOverride(1);
    closingFrame = &Frame();
    View().SetTickSource(&ClosingTick);
    // Only the save question after the run: no result box for the abandoned fill.
    ui::test::AnswerMessageBoxes boxes({ui::IdNo});
    ASSERT_TRUE(ui::test::Command(Frame(), gridcmd::Fill));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, "Lorivane");
    EXPECT_TRUE(Frame().IsClosed());
}

}  // namespace

namespace {

TEST_F(FillCommands, RefillUnchesChangesOnlyUncheckedLettersAsOneStep) {
    Start(CopyFixture("shell/fifteen.lvm", "fifteen.lvm"));
    std::vector<std::string> words = LatticeWords();
    std::string other = AcrossWord(2);
    std::replace(other.begin(), other.end(), 'x', 'z');
    words.push_back(other);
    View().SetDictionaries(nullptr, true, fill_testing::WordList(words, "lattice"));
    grid_.Setting(GridSetting::MaximumSolutions).SetOverride(1);
    grid_.Setting(GridSetting::ResultDialog).SetOverride(0);
    // An 'x' only across words have keeps the lattice from filling turned by a quarter.
    View().SetCurrentLight(grid_.CellAt(0, 0)->GetLight(true), 0, GridViewWindows::SelectionChange::Replace);
    View().OnChar('a', ui::NoKeys);
    View().OnChar('x', ui::NoKeys);
    ASSERT_TRUE(ui::test::Command(Frame(), gridcmd::Fill));
    const std::string before = RowLetters(2);
    ASSERT_TRUE(before == AcrossWord(2) || before == other) << before;
    ASSERT_TRUE(Enabled(gridcmd::RefillUnches));

    ASSERT_TRUE(ui::test::Command(Frame(), gridcmd::RefillUnches));
    EXPECT_EQ(grid_.UndoDescription(), "Refill Unches");
    const std::string after = RowLetters(2);
    EXPECT_TRUE(after == AcrossWord(2) || after == other) << after;
    for (int column = 0; column < 15; column += 2) EXPECT_EQ(after[column], before[column]) << "a checked letter";
    EXPECT_EQ(RowLetters(4), AcrossWord(4)) << "a light with one word keeps it";
}

}  // namespace

// Redo brings back what Undo took away: the fill that was on screen, whether the fill left it
// there or the setter stepped to it. Everything by the keys a setter presses.
TEST_F(FillCommands, RedoAfterUndoFillShowsTheFillThatWasOnScreen) {
    const std::string document = Path("three.lvm");
    std::ofstream(document, std::ios::binary) << "[Lorivane 60]\n[Grid 3 1]\n[Light 0 0 3 0]\n";
    Start(document);
    View().SetDictionaries(nullptr, true, fill_testing::WordList({"cat", "dog", "pig"}, "three"));
    grid_.Setting(GridSetting::MaximumSolutions).SetOverride(3);
    grid_.Setting(GridSetting::ResultDialog).SetOverride(0);
    struct Step {
        const char* name;
        int previousFills;  // Filling > Previous Fill pressed this often after the fill
    };
    for (const Step step : {Step{"as the fill left it", 0}, Step{"stepped back to", 1}}) {
        ASSERT_TRUE(ui::test::PressKeyIn(View(), 'I', ui::AltHeld));
        ASSERT_TRUE(ui::test::PressMenuKey(Frame(), 'F'));
        ASSERT_EQ(grid_.FillCount(), 3) << step.name;
        for (int n = 0; n < step.previousFills; ++n) {
            ASSERT_TRUE(ui::test::PressKeyIn(View(), 'I', ui::AltHeld));
            ASSERT_TRUE(ui::test::PressMenuKey(Frame(), 'V'));
        }
        const int shown = grid_.CurrentFill();
        const std::string letters = RowLetters(0);
        const std::string count = Frame().StatusText(LorivaneFrameWindow::FillCountPane);
        ASSERT_EQ(count, "Fill " + std::to_string(shown + 1) + " of 3") << step.name;

        ASSERT_TRUE(ui::test::PressKeyIn(View(), 'Z', ui::ControlHeld));
        EXPECT_EQ(RowLetters(0), "...") << step.name;
        ASSERT_TRUE(ui::test::PressKeyIn(View(), 'Y', ui::ControlHeld));
        EXPECT_EQ(grid_.CurrentFill(), shown) << step.name;
        EXPECT_EQ(RowLetters(0), letters) << step.name;
        EXPECT_EQ(Frame().StatusText(LorivaneFrameWindow::FillCountPane), count) << step.name;
        ASSERT_TRUE(ui::test::PressKeyIn(View(), 'Z', ui::ControlHeld));
    }
}

namespace {

// Filling > Remove All Fills: the grid on screen, barred or blocked, and the fill count show what
// the document holds afterwards, not the fill that was removed.
TEST_F(FillCommands, RemoveAllFillsLeavesNoFillOnTheScreen) {
    for (const char* checking : {"0", "1"}) {
        const std::string document = Path(std::string("fills-") + checking + ".lvm");
        std::ofstream(document, std::ios::binary)
            << "[Lorivane 60]\n[Grid 4 2]\nCheckingType=" << checking << "\nFills=2\n"
            << "[Light 0 0 3 0]\nFillAnswer0=ABC\nFillText0=ABC\nFillAnswer1=DEF\nFillText1=DEF\n"
            << "[Light 0 1 4 1]\nFillAnswer0=GHIJ\nFillText0=GHIJ\nFillAnswer1=KLMN\nFillText1=KLMN\n";
        app_.reset();
        Start(document);
        ASSERT_EQ(Frame().StatusText(LorivaneFrameWindow::FillCountPane), "Fill 1 of 2") << checking;
        ASSERT_EQ(RowLetters(1), "ghij") << checking;

        ASSERT_TRUE(ui::test::PressKeyIn(View(), 'I', ui::AltHeld));
        ASSERT_TRUE(ui::test::PressMenuKey(Frame(), 'E'));
        EXPECT_EQ(grid_.UndoDescription(), "Remove Fills") << checking;
        EXPECT_EQ(RowLetters(0).substr(0, 3), "...") << checking;
        EXPECT_EQ(RowLetters(1), "....") << checking;
        EXPECT_EQ(Frame().StatusText(LorivaneFrameWindow::FillCountPane), "") << checking;
        ui::PumpWaitingMessages();
        EXPECT_TRUE(shell_test::SamePicture(ui::test::ShownOnScreen(View()), View().Grab()))
            << checking << ": the screen still shows what was removed";
    }
}

// Two stored fills of which the second is shown: the top light shows its second fill, while the
// bottom one has only a first and so shows nothing. Committing by the menu's keys takes the top
// light's fill as its own and leaves the bottom light's stored fill where it was.
TEST_F(FillCommands, CommitFillKeepsTheStoredFillsOfALightNotShowingOne) {
    const std::string document = Path("stored.lvm");
    std::ofstream(document, std::ios::binary) << "[Lorivane 60]\n[Grid 5 3]\nFills=2\nFill=1\n"
                                                 "[Light 0 0 5 0]\nFillAnswer0=ABCDE\nFillText0=ABCDE\n"
                                                 "FillAnswer1=FGHIJ\nFillText1=FGHIJ\n"
                                                 "[Light 0 2 5 2]\nFillAnswer0=KLMNO\nFillText0=KLMNO\n";
    Start(document);
    Light* top = grid_.CellAt(0, 0)->GetLight(true);
    Light* bottom = grid_.CellAt(0, 2)->GetLight(true);
    ASSERT_EQ(top->Status(), 2);
    ASSERT_EQ(bottom->Status(), 4);
    ASSERT_TRUE(Enabled(gridcmd::CommitFill));

    ASSERT_TRUE(ui::test::PressKeyIn(View(), 'I', ui::AltHeld));
    ASSERT_TRUE(ui::test::PressMenuKey(Frame(), 'T'));
    EXPECT_EQ(grid_.UndoDescription(), "Commit Fill");
    EXPECT_EQ(top->Text(), MaybeText("FGHIJ"));
    EXPECT_EQ(top->Status(), 1);
    EXPECT_EQ(top->StoredFill(1), nullptr) << "a committed fill is the light's own";
    ASSERT_NE(bottom->StoredFill(0), nullptr);
    EXPECT_EQ(bottom->StoredFill(0)->answer, MaybeText("KLMNO"));
    EXPECT_EQ(grid_.CurrentFill(), 0);
    EXPECT_EQ(grid_.FillCount(), 1);
}

}  // namespace

namespace {

// What a hand tries while the run polls the clock, once.
std::function<void()> midRun;
std::uint32_t TryingTick() {
    if (midRun) std::exchange(midRun, nullptr)();
    return 1000;
}

// The windows on show, each with a control a setter would use to change the crossword.
struct ToolControl {
    const char* name;
    ui::Dialog* window;
    int id;
};

// While a fill runs, the Light window (a light selected) or the Cell window (a cell selected), the
// Word Search, the Clue Workshop and the Field Properties take no click and no typing; once the
// run is over they do again. The windows are opened by the menus' keys and Alt+Enter.
TEST_F(FillCommands, ARunningFillLocksTheWindowsThatWouldEditTheCrossword) {
    Start(CopyFixture("shell/fifteen.lvm", "fifteen.lvm"));
    // Whatever an edit that got through would ask is answered, so that the run goes on.
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(8, ui::IdOk));
    View().SetDictionaries(nullptr, true, fill_testing::WordList(LatticeWords(), "lattice"));
    grid_.Setting(GridSetting::MaximumSolutions).SetOverride(1);
    grid_.Setting(GridSetting::ResultDialog).SetOverride(0);
    const auto menu = [&](int menuKey, int itemKey) {
        ASSERT_TRUE(ui::test::PressKeyIn(View(), menuKey, ui::AltHeld));
        ASSERT_TRUE(ui::test::PressMenuKey(Frame(), itemKey));
    };
    ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyHome, ui::ControlHeld));
    ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyTab, ui::ControlHeld));
    menu('T', 'W');
    menu('T', 'C');
    menu('F', 'I');
    auto* fields = dynamic_cast<GridMacroViewWindows*>(Frame().GetToolWindow(LorivaneFrameWindow::FieldsSlot, false));
    ASSERT_NE(fields, nullptr);
    const std::vector<ToolControl> shared = {
        {"Word Search", &View().WordSearchWindow(), QELViewWindows::kPattern},
        {"Clue Workshop answer", &View().ClueWorkshopWindow(), WordplayViewWindows::kAnswer},
        {"Clue Workshop Start", &View().ClueWorkshopWindow(), WordplayViewWindows::kStart},
        {"Field Properties", fields, GridMacroViewWindows::kDescription},
    };

    const struct {
        ToolControl own;
        std::function<void()> select;
    } runs[] = {
        {{"Light", &View().LightWindow(), LightPropertiesViewWindows::kAnswer},
         [&] {
             ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyHome, ui::ControlHeld));
             ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyTab, ui::ControlHeld));
         }},
        // From the first across light to its down light, then to their cell.
        {{"Cell", &View().CellWindow(), CellPropertiesViewWindows::kOwnText},
         [&] {
             ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyHome, ui::ControlHeld));
             ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyTab, ui::ControlHeld));
             ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyTab, ui::ControlHeld));
         }},
    };
    for (const auto& run : runs) {
        View().SetFocus();
        run.select();
        ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyReturn, ui::AltHeld));
        std::vector<ToolControl> controls = shared;
        controls.push_back(run.own);
        for (const ToolControl& each : controls) ASSERT_TRUE(ui::test::Reachable(*each.window, each.id)) << each.name;
        const std::string before = RowLetters(0);
        std::vector<std::string> usable;
        bool tried = false;
        midRun = [&] {
            tried = true;
            for (const ToolControl& each : controls)
                if (ui::test::Click(*each.window, each.id)) usable.push_back(each.name);
            if (ui::test::Type(*run.own.window, run.own.id, "Q")) usable.push_back("typing");
        };
        // A fill that an edit got into would fail and say so in the result box.
        ui::test::WhenModal([](ui::Dialog& dialog) { ui::test::Click(dialog, ui::IdCancel); });
        View().SetTickSource(&TryingTick);
        ASSERT_TRUE(ui::test::Command(Frame(), gridcmd::Fill));
        View().SetTickSource(nullptr);
        EXPECT_EQ(ui::test::DropModalSteps(), 1u) << "no result box";
        ASSERT_TRUE(tried) << run.own.name;
        std::string took;
        for (const std::string& name : usable) took += " " + name;
        EXPECT_TRUE(usable.empty()) << run.own.name << " run: taken by" << took;
        EXPECT_EQ(grid_.UndoDescription(), "Fill") << "no edit after the fill's own step";
        EXPECT_EQ(Frame().StatusText(LorivaneFrameWindow::MessagePane), "1 fill found");
        for (const ToolControl& each : controls)
            EXPECT_TRUE(ui::test::Reachable(*each.window, each.id)) << each.name << " after the run";
        ASSERT_TRUE(ui::test::Command(Frame(), shellcmd::Undo));
        EXPECT_EQ(RowLetters(0), before);
    }
}

// A light showing a fill is described with the fill's answer, on the status bar and in the Light
// window's title, as a light with an answer of its own is.
TEST_F(FillCommands, ALightShowingAFillIsDescribedWithTheFillsAnswer) {
    StartLattice();
    ASSERT_NO_FATAL_FAILURE(FillOnceFromTheMenu());
    Light* first = grid_.CellAt(0, 0)->GetLight(true);
    ASSERT_EQ(first->Status(), 2) << "showing the fill";
    ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyTab));
    ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyTab, ui::ShiftHeld));
    ASSERT_EQ(View().SelectedLights(), std::vector<Light*>{first});

    const std::string status = Lower(Frame().StatusText(LorivaneFrameWindow::MessagePane));
    EXPECT_EQ(status.rfind("light: " + Lower(first->Label(true)) + " = " + AcrossWord(0), 0), 0u) << status;
    ASSERT_TRUE(ui::test::PressKeyIn(View(), 'L', ui::AltHeld));
    ASSERT_TRUE(ui::test::PressMenuKey(Frame(), 'P'));
    const std::string title = Lower(View().LightWindow().Text());
    EXPECT_EQ(title.rfind(Lower(first->Label(false)) + " " + AcrossWord(0), 0), 0u) << title;
    EXPECT_NE(title.find(" - light properties"), std::string::npos) << title;
}

// Letters typed over a shown fill are what the grid shows: the status bar and the Light window's
// title name the light's answer as the grid shows it, not the fill's word under the typing.
TEST_F(FillCommands, ALightTypedOverAFillIsDescribedAsTheGridShowsIt) {
    StartLattice();
    ASSERT_NO_FATAL_FAILURE(FillOnceFromTheMenu());
    Light* second = grid_.CellAt(0, 2)->GetLight(true);
    ASSERT_EQ(second->Status(), 2) << "showing the fill";
    ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyTab));
    ASSERT_EQ(View().SelectedLights(), std::vector<Light*>{second});
    // Over every letter: the grid paints the typed letters, at the crossings too, where the
    // crossing lights keep their fill.
    ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyHome));
    for (const char c : std::string(15, 'Q')) ASSERT_TRUE(ui::test::PressKeyIn(View(), c));
    const std::string shown = RowLetters(2);
    ASSERT_EQ(shown, std::string(15, 'q'));

    const std::string status = Lower(Frame().StatusText(LorivaneFrameWindow::MessagePane));
    EXPECT_EQ(status.rfind("light: " + Lower(second->Label(true)) + " = " + shown, 0), 0u) << status;
    ASSERT_TRUE(ui::test::PressKeyIn(View(), 'L', ui::AltHeld));
    ASSERT_TRUE(ui::test::PressMenuKey(Frame(), 'P'));
    const std::string title = Lower(View().LightWindow().Text());
    EXPECT_EQ(title, Lower(second->Label(false)) + " " + shown + " - light properties") << title;
}

// Letters typed over part of a shown fill, in a grid whose every cell is checked: the grid paints
// the typed letters over the crossing lights' fill, and the status bar and the Light window's title
// name the light typed into, and a crossing light still holding its fill, as the grid shows them.
TEST_F(FillCommands, LettersTypedOverPartOfAShownFillAreNamedAsTheGridShowsThem) {
    // Three by three, all checked; six words fill it one way, or that way turned over.
    const std::string document = Path("square.lvm");
    std::ofstream(document) << "[Lorivane 60]\n[Grid 3 3]\n[Light 0 0 3 0]\n[Light 0 1 3 1]\n[Light 0 2 3 2]\n"
                               "[Light 0 0 0 3]\n[Light 1 0 1 3]\n[Light 2 0 2 3]\n";
    Start(document);
    View().SetDictionaries(nullptr, true, fill_testing::WordList({"cat", "ago", "bee", "cab", "age", "toe"}, "square"));
    grid_.Setting(GridSetting::MaximumSolutions).SetOverride(1);
    grid_.Setting(GridSetting::ResultDialog).SetOverride(0);
    ASSERT_TRUE(ui::test::PressKeyIn(View(), 'I', ui::AltHeld));
    ASSERT_TRUE(ui::test::PressMenuKey(Frame(), 'F'));
    const std::string filled = RowLetters(0);
    ASSERT_EQ(filled.find('.'), std::string::npos) << filled;
    // The fill's dictionary is named only where the grid shows the fill as it is.
    const auto described = [&](Light& light, const std::string& answer, const std::string& named) {
        const std::string status = Lower(Frame().StatusText(LorivaneFrameWindow::MessagePane));
        EXPECT_EQ(status, "light: " + Lower(light.Label(true)) + " = " + answer + named) << light.Label(false);
        const std::string title = Lower(View().LightWindow().Text());
        EXPECT_EQ(title, Lower(light.Label(false)) + " " + answer + named + " - light properties")
            << light.Label(false);
    };
    const auto columnLetters = [&](int column) {
        std::string letters;
        for (int row = 0; row < 3; ++row) letters += RowLetters(row)[static_cast<std::size_t>(column)];
        return letters;
    };

    Light* across = grid_.CellAt(0, 0)->GetLight(true);
    ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyHome, ui::ControlHeld));
    ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyTab, ui::ControlHeld));
    ASSERT_EQ(View().SelectedLights(), std::vector<Light*>{across});
    ASSERT_TRUE(ui::test::PressKeyIn(View(), 'L', ui::AltHeld));
    ASSERT_TRUE(ui::test::PressMenuKey(Frame(), 'P'));
    ASSERT_TRUE(ui::test::PressKeyIn(View(), 'X'));
    ASSERT_TRUE(ui::test::PressKeyIn(View(), 'Y'));
    const std::string typed = "xy" + filled.substr(2);
    ASSERT_EQ(RowLetters(0), typed);
    described(*across, typed, "");

    // The first down light keeps its fill, but the grid shows the typed letter in its top cell.
    Light* down = grid_.CellAt(0, 0)->GetLight(false);
    ASSERT_FALSE(down->FillDictionaryName().empty());
    ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyHome));
    ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyTab, ui::ControlHeld));
    ASSERT_EQ(View().SelectedLights(), std::vector<Light*>{down});
    ASSERT_EQ(columnLetters(0).front(), 'x');
    described(*down, columnLetters(0), "");

    // The last down light was not typed over: it shows its fill as it is.
    Light* last = grid_.CellAt(2, 0)->GetLight(false);
    ASSERT_TRUE(ui::test::PressKeyIn(View(), ui::KeyPageDown));
    ASSERT_EQ(View().SelectedLights(), std::vector<Light*>{last});
    described(*last, columnLetters(2), " [square]");
}

// Committing the whole fill commits every light showing it: none is left marked for renewal, as
// the saved crossword shows.
TEST_F(FillCommands, CommitFillLeavesNoLightToRenew) {
    StartLattice();
    grid_.Setting(GridSetting::MaximumSolutions).SetOverride(1);
    grid_.Setting(GridSetting::ResultDialog).SetOverride(0);
    TypeIntoFirstAcross("AX");
    ASSERT_TRUE(ui::test::PressKeyIn(View(), 'I', ui::AltHeld));
    ASSERT_TRUE(ui::test::PressMenuKey(Frame(), 'F'));
    ASSERT_EQ(RowLetters(0), AcrossWord(0));
    ASSERT_TRUE(ui::test::PressKeyIn(View(), 'I', ui::AltHeld));
    ASSERT_TRUE(ui::test::PressMenuKey(Frame(), 'T'));
    ASSERT_EQ(grid_.UndoDescription(), "Commit Fill");
    ASSERT_TRUE(ui::test::PressKeyIn(View(), 'S', ui::ControlHeld));
    const std::string saved = shell_test::ReadWhole(*grid_.FilePath());
    EXPECT_NE(saved.find("[Light"), std::string::npos);
    EXPECT_EQ(saved.find("TextDirty"), std::string::npos) << saved;
}

}  // namespace
