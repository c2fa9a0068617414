#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../ProgramFolderListing.h"
#include "ShellTesting.h"
#include "export/GridExportViewWindows.h"
#include "export/GridOutputWindows.h"
#include "persist/FileUtilities.h"
#include "platform/Paths.h"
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
