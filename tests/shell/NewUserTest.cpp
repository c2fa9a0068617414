#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../ProgramFolderListing.h"
#include "FillTesting.h"
#include "ShellTesting.h"
#include "document/Light.h"
#include "export/GridExportViewWindows.h"
#include "export/GridOutputWindows.h"
#include "gridedit/CellPropertiesViewWindows.h"
#include "gridedit/FillingPropertiesViewWindows.h"
#include "gridedit/GridPropertiesViewWindows.h"
#include "gridedit/GridStatisticsViewWindows.h"
#include "gridedit/LightPropertiesViewWindows.h"
#include "gridedit/ViewPropertiesViewWindows.h"
#include "gridedit/WordplayViewWindows.h"
#include "persist/FileUtilities.h"
#include "persist/Persist.h"
#include "platform/Paths.h"
#include "richtext/Outputter.h"
#include "platform/ui/Testing.h"
#include "shell/FrameMenus.h"
#include "shell/NewCrosswordWizard.h"
#include "shell/PuzzleTypes.h"
#include "wordsearch/QELViewWindows.h"

namespace {

using shell_test::ProgramRun;
using W = NewCrosswordWizard;

constexpr int kBlocked = 1;  // its new clue database is made by the wizard

void FillOnce(ProgramRun& run) {
    run.grid.Setting(GridSetting::MaximumSolutions).SetOverride(1);
    run.grid.Setting(GridSetting::ResultDialog).SetOverride(0);
    // A first word chosen by the clock would make the run's length a matter of luck.
    run.grid.Setting(GridSetting::FirstWordRandom).SetOverride(0);
    ASSERT_TRUE(ui::test::Command(run.Frame(), 1700));
    EXPECT_EQ(run.Frame().StatusText(LorivaneFrameWindow::MessagePane), "1 fill found");
}

class NewUser : public shell_test::SettingsFixture {};

}  // namespace

// A first start with nothing set up: the current puzzle type's stock grid and layout open without
// a box, and Fill fills it from the dictionary that ships beside the program.
TEST_F(NewUser, FillsTheStockTemplateFromTheShippedDictionary) {
    ui::test::AnswerMessageBoxes boxes;
    ProgramRun run({});
    EXPECT_TRUE(boxes.Shown().empty()) << boxes.Shown().front().caption << ": " << boxes.Shown().front().text;
    ASSERT_EQ(run.grid.Width(), 15);
    ASSERT_FALSE(run.grid.Lights().empty());
    ASSERT_NE(run.grid.DictionaryList(true), nullptr);
    EXPECT_NE(run.grid.DictionaryList(true)->Spec().find("US Puzzle.kzd"), std::string::npos);
    run.grid.Setting(GridSetting::MaximumSolutions).SetOverride(1);
    run.grid.Setting(GridSetting::ResultDialog).SetOverride(0);
    // A first word chosen by the clock would make the run's length a matter of luck.
    run.grid.Setting(GridSetting::FirstWordRandom).SetOverride(0);
    ASSERT_TRUE(ui::test::Command(run.Frame(), 1700));
    EXPECT_EQ(run.Frame().StatusText(LorivaneFrameWindow::MessagePane), "1 fill found");
    EXPECT_TRUE(boxes.Shown().empty());
}

namespace {

// A tool window as its menu command opens it, and its main task by hand.
struct FirstUse {
    const char* name;
    int command;
    std::function<ui::Dialog&(ProgramRun&)> window;
    std::function<void(ProgramRun&, ui::Dialog&)> task;
};

std::string PlainClue(const Light& light) {
    const MaybeText rtf = light.Clue();
    return rtf ? ConvertRtf(*rtf, OutputPlainText) : std::string();
}

}  // namespace

// Each tool window, opened by its command the first time, stands laid out: a click at the middle
// of every control it shows reaches that control, and its main task works by clicks and keys.
TEST_F(NewUser, EachToolWindowOpensUsableAndDoesItsTaskByHand) {
    using G = GridViewWindows;
    const FirstUse walks[] = {
        {"light", G::kLightPropertiesCommand, [](ProgramRun& r) -> ui::Dialog& { return r.View().LightWindow(); },
         [](ProgramRun& r, ui::Dialog& d) {
             ASSERT_TRUE(ui::test::Type(d, LightPropertiesViewWindows::kClue, "Feline pet"));
             ASSERT_TRUE(ui::test::LeaveControl(d, LightPropertiesViewWindows::kClue));
             EXPECT_NE(PlainClue(*r.grid.CellAt(0, 0)->GetLight(true)).find("Feline pet"), std::string::npos);
         }},
        {"cell", G::kCellPropertiesCommand, [](ProgramRun& r) -> ui::Dialog& { return r.View().CellWindow(); }, {}},
        {"appearance", G::kGridPropertiesCommand,
         [](ProgramRun& r) -> ui::Dialog& { return r.View().AppearanceWindow(); }, {}},
        {"statistics", G::kStatisticsCommand, [](ProgramRun& r) -> ui::Dialog& { return r.View().StatisticsWindow(); },
         {}},
        {"view", G::kViewPropertiesCommand, [](ProgramRun& r) -> ui::Dialog& { return r.View().ViewWindow(); }, {}},
        {"filling", G::kFillingPropertiesCommand, [](ProgramRun& r) -> ui::Dialog& { return r.View().FillingWindow(); },
         {}},
        {"word search", G::kWordSearchCommand, [](ProgramRun& r) -> ui::Dialog& { return r.View().WordSearchWindow(); },
         [](ProgramRun&, ui::Dialog& d) {
             ASSERT_TRUE(ui::test::Type(d, QELViewWindows::kPattern, "c*"));
             ASSERT_TRUE(ui::test::PressKey(d, QELViewWindows::kPattern, ui::KeyReturn));
             EXPECT_GT(static_cast<QELViewWindows&>(d).PaneList(0).List().GetCount(), 0);
         }},
        {"clue workshop", G::kClueWorkshopCommand,
         [](ProgramRun& r) -> ui::Dialog& { return r.View().ClueWorkshopWindow(); },
         [](ProgramRun&, ui::Dialog& d) {
             ASSERT_TRUE(ui::test::Type(d, WordplayViewWindows::kAnswer, "CAT"));
             ASSERT_TRUE(ui::test::Click(d, WordplayViewWindows::kStart));
             EXPECT_GT(static_cast<WordplayViewWindows&>(d).Wordplay().Count(), 0u);
         }},
    };
    const std::string words = fill_testing::WordList({"cat", "act", "tac", "at", "cow", "crossword"}, "words");
    Persist(SettingsRootKey, Persist::kWrite).WriteString("WordplayWordplayDictionary", words);
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(8, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    run.View().SetDictionaries(nullptr, true, words);
    for (const FirstUse& walk : walks) {
        SCOPED_TRACE(walk.name);
        run.SelectFirstAcross();
        ASSERT_TRUE(ui::test::Command(run.Frame(), walk.command));
        ui::Dialog& window = walk.window(run);
        ASSERT_TRUE(window.IsVisible());
        for (const int id : window.ItemIds()) {
            const ui::Control control = window.Item(id);
            // Frames, plain texts and tab controls' pages take no clicks; what they hold or label does.
            const bool passive = control.Kind() == ui::ControlKind::GroupBox ||
                                 control.Kind() == ui::ControlKind::Static ||
                                 control.Kind() == ui::ControlKind::TabControl;
            if (passive || !control.IsVisible() || !control.IsEnabled() || control.Bounds().Width() <= 0 ||
                control.Bounds().Height() <= 0)
                continue;
            EXPECT_TRUE(ui::test::Reachable(window, id)) << "control " << id << " kind " << int(control.Kind());
        }
        if (walk.task) walk.task(run, window);
        ui::test::SavePng(window.Grab(), std::string(LV_TEST_TMP_DIR) + "/first-use-" + walk.name + ".png");
    }
}

// On a fresh account with no documents folder, nothing that the program writes lands in the
// program folder: the wizard's new clue database, Word Search's saved results, an export and a
// saved crossword all go to the home folder, and a fill changes no shipped file.
TEST_F(NewUser, WritesNothingIntoTheProgramFolder) {
    const std::string programFolder = ProgramFolder();
    const program_folder_test::Listing before = program_folder_test::ListFolder(programFolder);
    program_folder_test::FreshHome fresh(folder_ / "home");
    const std::string home = (folder_ / "home").string() + "/";
    ASSERT_EQ(DocumentsFolder(), home);
    puzzletypes::WriteOpenWizardSetting(1);
    ui::test::AnswerMessageBoxes boxes;
    {
        bool wizardShown = false;
        ui::test::WhenModal([&](ui::Dialog& dialog) {
            auto& wizard = dynamic_cast<W&>(dialog);
            wizardShown = true;
            ASSERT_TRUE(ui::test::Choose(wizard, W::kTypeList, kBlocked));
            for (int page = W::GridPage; page < W::PageCount; ++page) {
                ASSERT_TRUE(ui::test::Click(wizard, W::kNext));
                // The fill runs on its own, not step by step in the Interactive Filling window.
                if (page == W::FillingPage && wizard.Item(W::kInteractiveFilling).Check() == ui::Checked) {
                    ASSERT_TRUE(ui::test::Click(wizard, W::kInteractiveFilling));
                }
            }
            ASSERT_TRUE(ui::test::Click(wizard, ui::IdOk));
        });
        ProgramRun run({});
        ASSERT_TRUE(wizardShown);
        EXPECT_TRUE(std::filesystem::exists(home + "Blocked Clues.lvc"));
        FillOnce(run);

        std::vector<std::string> offered;
        ui::test::AnswerFileDialogs files([&](ui::FileDialogKind, ui::FileRequest& request) {
            offered.push_back(request.folder);
            // The name a user types; the dialog adds the default extension as a real one does.
            request.path =
                request.folder + "mine" + (request.defaultExtension.empty() ? "" : "." + request.defaultExtension);
            return true;
        });
        run.SelectFirstAcross();
        ASSERT_TRUE(ui::test::Command(run.Frame(), GridViewWindows::kWordSearchCommand));
        ASSERT_TRUE(ui::test::Command(run.View().WordSearchWindow(), QELViewWindows::kSaveResults));

        std::string exported;
        ui::test::WhenModal([&](ui::Dialog& dialog) {
            ui::test::Click(dialog, GridExportViewWindows::kFirstFormat + static_cast<int>(ExportAnswerList));
            ui::test::Click(dialog, GridExportViewWindows::kFile);
            exported = dialog.Item(GridExportViewWindows::kOutputFile).Text();
            ui::test::Click(dialog, ui::IdOk);
        });
        ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::FileExport));
        EXPECT_EQ(platform::FolderOfPath(exported), home);

        EXPECT_TRUE(run.Frame().CmFileSaveAs());
        EXPECT_EQ(offered, (std::vector<std::string>{home, home}));
        EXPECT_TRUE(std::filesystem::exists(home + "mine.lvm"));
    }
    EXPECT_TRUE(boxes.Shown().empty()) << boxes.Shown().front().caption << ": " << boxes.Shown().front().text;
    EXPECT_EQ(program_folder_test::Changes(before, program_folder_test::ListFolder(programFolder)),
              std::vector<std::string>{});
}
