// On a first start, every text of the New Crossword wizard and of the tool windows shows whole
// with the values they start with: no caption, edit or column title is cut off, and the Clue
// Workshop's columns hold the answers, databases, dates and wordplay types they list.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../gridedit/InteractiveScript.h"
#include "InteractiveFifteen.h"
#include "ShellTesting.h"
#include "dictionary/KZDictionaryList.h"
#include "gridedit/GridCommands.h"
#include "gridedit/GridViewWindows.h"
#include "gridedit/RunningPropertiesViewWindows.h"
#include "gridedit/WordplayViewWindows.h"
#include "persist/FileUtilities.h"
#include "platform/gdi/ScreenTextMeasure.h"
#include "platform/ui/Testing.h"
#include "propview/PVWPathList.h"
#include "propview/PropertiesViewWindows.h"
#include "shell/FrameMenus.h"
#include "shell/LorivaneFrameWindow.h"
#include "shell/NewCrosswordWizard.h"
#include "shell/PuzzleTypes.h"

namespace {

using shell_test::ProgramRun;
using W = NewCrosswordWizard;

class WindowTexts : public shell_test::SettingsFixture {};

TEST_F(WindowTexts, TheWizardsPagesShowEveryTextWholeForEveryType) {
    // A first start opens a crossword of the current type, which takes the type's quarantine days:
    // the boxes show those, not the never-set days of a program with no crossword.
    KZDictionaryList::QuarantineDays = {KZDictionaryList::kNotSet, KZDictionaryList::kNotSet};
    puzzletypes::WriteOpenWizardSetting(1);
    bool shown = false;
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        auto& wizard = dynamic_cast<W&>(dialog);
        shown = true;
        for (int type = 0; type < puzzletypes::BuiltInCount; ++type) {
            ASSERT_TRUE(ui::test::Choose(wizard, W::kTypeList, type));
            for (int page = W::TypePage; page < W::PageCount; ++page) {
                EXPECT_EQ(ui::test::ClippedTextsOnScreen(), std::vector<std::string>{})
                    << "type " << type << ", page " << page;
                if (page == W::FillingPage && type == 0) {
                    EXPECT_EQ(wizard.Item(PVWPathList::kClueDays).Text(), "400");
                    EXPECT_EQ(wizard.Item(PVWPathList::kAnswerDays).Text(), "100");
                }
                if (page + 1 < W::PageCount) {
                    ASSERT_TRUE(ui::test::Click(wizard, W::kNext));
                }
            }
            for (int page = W::LayoutPage; page > W::TypePage; --page) {
                ASSERT_TRUE(ui::test::Click(wizard, W::kBack));
            }
        }
        ui::test::Click(wizard, ui::IdCancel);
    });
    ProgramRun run({});
    EXPECT_TRUE(shown);
}

// Every page of every tab control in the window, each chosen by a click on its tab, or the window
// as it stands when it has none. Answers whether it had tabs it could not turn, as a window with
// nothing to show disables them.
bool ExpectEveryPageWhole(ui::Dialog& window, const std::string& name) {
    const auto shoot = [&](int page) {
        const std::string shot =
            LV_TEST_TMP_DIR + "/window-" + std::to_string(window.ResourceId()) + "-" + std::to_string(page) + ".png";
        EXPECT_TRUE(ui::test::SavePng(window.Grab(), shot)) << shot;
    };
    bool stuck = false;
    bool turned = false;
    for (const int id : window.ItemIds()) {
        const ui::Control tabs = window.Item(id);
        if (tabs.Kind() != ui::ControlKind::TabControl || !tabs.IsVisible()) continue;
        if (!tabs.IsEnabled()) {
            stuck = true;
            continue;
        }
        for (int page = 0; page < tabs.ItemCount(); ++page) {
            EXPECT_TRUE(ui::test::Choose(window, id, page)) << name << ", page " << page;
            EXPECT_EQ(ui::test::ClippedTextsOnScreen(), std::vector<std::string>{}) << name << ", page " << page;
            shoot(page);
            turned = true;
        }
    }
    if (!turned) {
        EXPECT_EQ(ui::test::ClippedTextsOnScreen(), std::vector<std::string>{}) << name;
        // A window whose tabs are stuck shows its pages when it has something to show.
        if (!stuck) shoot(0);
    }
    return stuck;
}

// Every window the frame keeps a slot for, in the view it belongs to, each on its own; the grid's
// with a light selected and with a cell, so that each has something to show on every page.
void ExpectEveryToolWindowWhole(ProgramRun& run) {
    LorivaneFrameWindow& frame = run.Frame();
    const struct {
        std::function<void()> select;
        bool layouts;
    } states[] = {
        {[&] { run.SelectFirstAcross(); }, false},
        {[&] { run.View().SelectCells({run.grid.CellAt(0, 0)}); }, false},
        {[&] { ASSERT_TRUE(ui::test::Command(frame, shellcmd::ViewPuzzleLayout)); }, true},
    };
    std::set<int> stuck;
    std::set<int> turned;
    for (const auto& state : states) {
        state.select();
        for (int slot = 0; slot < LorivaneFrameWindow::ToolSlotCount; ++slot) {
            if (LorivaneFrameWindow::IsLayoutToolSlot(slot) != state.layouts) continue;
            auto* window = dynamic_cast<PropertiesViewWindows*>(frame.GetToolWindow(slot, true));
            ASSERT_NE(window, nullptr) << "slot " << slot;
            ui::PumpWaitingMessages();
            (ExpectEveryPageWhole(*window, window->Text()) ? stuck : turned).insert(slot);
            window->HideView();
        }
    }
    for (const int slot : stuck) EXPECT_TRUE(turned.contains(slot)) << "slot " << slot << ": its tabs never turned";
}

TEST_F(WindowTexts, TheToolWindowsShowEveryTextWholeOnAFirstStart) {
    ui::test::AnswerMessageBoxes boxes;
    ProgramRun run({});
    ExpectEveryToolWindowWhole(run);
    EXPECT_TRUE(boxes.Shown().empty()) << boxes.Shown().front().caption << ": " << boxes.Shown().front().text;
}

// A crossword whose lights are every one unched at both ends: the statistics list them all.
TEST_F(WindowTexts, TheToolWindowsShowEveryTextWholeForACrossword) {
    ui::test::AnswerMessageBoxes boxes;
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    ExpectEveryToolWindowWhole(run);
    EXPECT_TRUE(boxes.Shown().empty()) << boxes.Shown().front().caption << ": " << boxes.Shown().front().text;
}

// At its first stop the Interactive Filling list shows every answer, dictionary and fillability
// whole in the columns it starts with.
TEST_F(WindowTexts, TheInteractiveFillingColumnsHoldWhatTheyList) {
    ui::test::AnswerMessageBoxes boxes;
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    ASSERT_NO_FATAL_FAILURE(shell_test::FillFifteenStepByStep(run, "Setters Own Fifteen Letter Words"));
    gridedit_test::InteractiveScript script;
    bool shown = false;
    script.Play(run.View().GetInteractiveFillingWindow(), {[&](RunningPropertiesViewWindows& window) {
                    shown = true;
                    EXPECT_EQ(ui::test::ClippedTextsOnScreen(), std::vector<std::string>{});
                    const ui::Control list = window.Item(RunningPropertiesViewWindows::kList);
                    EXPECT_GT(list.RowCount(), 0);
                    for (int row = 0; row < list.RowCount(); ++row)
                        for (int column = 0; column < list.ColumnCount(); ++column) {
                            const std::string text = list.RowText(row, column);
                            EXPECT_LE(list.CellWidthFor(text), list.ColumnWidth(column))
                                << "column " << column << ": \"" << text << "\"";
                        }
                    ui::test::Click(window, RunningPropertiesViewWindows::kAbandon);
                }});
    ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::Fill));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(run.View().IsFilling());
}

TEST_F(WindowTexts, TheClueWorkshopsColumnsHoldWhatTheyShowOnAFirstStart) {
    ui::test::AnswerMessageBoxes boxes;
    ProgramRun run({});
    // The clue database a Definition Type crossword starts with.
    run.grid.ClueDatabases().SetDatabases(ResolveProgramPath("Databases/Definition Clues.lvc"));
    run.SelectFirstAcross();
    ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::ClueWorkshop));
    WordplayViewWindows& workshop = run.View().ClueWorkshopWindow();
    ASSERT_TRUE(ui::test::Type(workshop, WordplayViewWindows::kAnswer, "HOUSE"));
    ASSERT_TRUE(ui::test::Click(workshop, WordplayViewWindows::kStart));
    const gdi::ScreenTextMeasure measure;
    const ui::Control list = workshop.Item(WordplayViewWindows::kList);
    for (const int page : {kEarlierCluesPage, kWordplayPage}) {
        ASSERT_TRUE(ui::test::Choose(workshop, TabbyPropertiesViewWindows::kTabControlId, page));
        EXPECT_EQ(ui::test::ClippedTextsOnScreen(), std::vector<std::string>{}) << "page " << page;
        ASSERT_GT(list.ItemCount(), 0) << "page " << page;
        // The first column holds whole clues and wordplay, as long as they come: the user widens it.
        for (int row = 0; row < list.ItemCount(); ++row) {
            for (int column = 1; column < list.ColumnCount(); ++column) {
                const std::string text = workshop.CellText(page, row, column);
                const int needed =
                    measure.Width(workshop.Appearance().resultFont.font, text) + WordplayViewWindows::kCellTextInset;
                EXPECT_LE(needed, list.ColumnWidth(column)) << "page " << page << ": \"" << text << "\"";
            }
        }
    }
    // Its options, every page.
    bool optionsShown = false;
    ui::test::WhenModal([&](ui::Dialog& options) {
        optionsShown = true;
        EXPECT_FALSE(ExpectEveryPageWhole(options, options.Text()));
        ui::test::Click(options, ui::IdCancel);
    });
    ASSERT_TRUE(ui::test::Click(workshop, WordplayViewWindows::kSetup));
    EXPECT_TRUE(optionsShown);
    // The titles are the window's own drawing, not the list's: a narrowed column still shows as cut.
    ui::Control narrowed = list;
    constexpr int kNarrowColumn = 20;
    narrowed.SetColumnWidth(2, kNarrowColumn);
    const std::vector<std::string> clipped = ui::test::ClippedTextsOnScreen();
    ASSERT_EQ(clipped.size(), 1u);
    EXPECT_NE(clipped.front().find("\"Type\""), std::string::npos) << clipped.front();
    EXPECT_TRUE(boxes.Shown().empty()) << boxes.Shown().front().caption << ": " << boxes.Shown().front().text;
}

}  // namespace
