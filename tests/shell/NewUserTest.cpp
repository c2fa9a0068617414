#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../ProgramFolderListing.h"
#include "FillTesting.h"
#include "PdfTesting.h"
#include "ShellTesting.h"
#include "document/Light.h"
#include "export/GridExportViewWindows.h"
#include "export/GridOutputWindows.h"
#include "gridedit/CellPropertiesViewWindows.h"
#include "gridedit/FillingPropertiesViewWindows.h"
#include "gridedit/GridCommands.h"
#include "gridedit/GridPropertiesViewWindows.h"
#include "gridedit/GridStatisticsViewWindows.h"
#include "gridedit/LightPropertiesViewWindows.h"
#include "gridedit/ViewPropertiesViewWindows.h"
#include "gridedit/WordplayViewWindows.h"
#include "layout/LayoutCommands.h"
#include "layout/PrintPreviewWindow.h"
#include "layoutwindows/GridOutputViewWindows.h"
#include "persist/FileUtilities.h"
#include "persist/Persist.h"
#include "platform/Paths.h"
#include "platform/print/PreviewFrame.h"
#include "platform/print/Printer.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/Testing.h"
#include "platform/ui/ToolBar.h"
#include "richtext/Outputter.h"
#include "shell/FrameMenus.h"
#include "shell/FrameToolbars.h"
#include "shell/NewCrosswordWizard.h"
#include "shell/PuzzleTypes.h"
#include "wordsearchwindows/QELViewWindows.h"

namespace {

using shell_test::ProgramRun;
using W = NewCrosswordWizard;

constexpr int kBlocked = 1;  // its new clue database is made by the wizard

void FillOnce(ProgramRun& run) {
    run.grid.Setting(GridSetting::MaximumSolutions).SetOverride(1);
    run.grid.Setting(GridSetting::ResultDialog).SetOverride(0);
    // A first word chosen by the clock would make the run's length a matter of luck.
    run.grid.Setting(GridSetting::FirstWordRandom).SetOverride(0);
    ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::Fill));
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
    ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::Fill));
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
    const FirstUse walks[] = {
        {"light", gridcmd::LightProperties, [](ProgramRun& r) -> ui::Dialog& { return r.View().LightWindow(); },
         [](ProgramRun& r, ui::Dialog& d) {
             ASSERT_TRUE(ui::test::Type(d, LightPropertiesViewWindows::kClue, "Feline pet"));
             ASSERT_TRUE(ui::test::LeaveControl(d, LightPropertiesViewWindows::kClue));
             EXPECT_NE(PlainClue(*r.grid.CellAt(0, 0)->GetLight(true)).find("Feline pet"), std::string::npos);
         }},
        {"cell", gridcmd::CellProperties, [](ProgramRun& r) -> ui::Dialog& { return r.View().CellWindow(); }, {}},
        {"appearance",
         gridcmd::GridProperties,
         [](ProgramRun& r) -> ui::Dialog& { return r.View().AppearanceWindow(); },
         {}},
        {"statistics",
         gridcmd::Statistics,
         [](ProgramRun& r) -> ui::Dialog& { return r.View().StatisticsWindow(); },
         {}},
        {"view", gridcmd::ViewProperties, [](ProgramRun& r) -> ui::Dialog& { return r.View().ViewWindow(); }, {}},
        {"filling",
         gridcmd::FillingProperties,
         [](ProgramRun& r) -> ui::Dialog& { return r.View().FillingWindow(); },
         {}},
        {"word search", gridcmd::WordSearch, [](ProgramRun& r) -> ui::Dialog& { return r.View().WordSearchWindow(); },
         [](ProgramRun&, ui::Dialog& d) {
             ASSERT_TRUE(ui::test::Type(d, QELViewWindows::kPattern, "c*"));
             ASSERT_TRUE(ui::test::PressKey(d, QELViewWindows::kPattern, ui::KeyReturn));
             EXPECT_GT(static_cast<QELViewWindows&>(d).PaneList(0).List().GetCount(), 0);
         }},
        {"clue workshop", gridcmd::ClueWorkshop,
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

namespace {

// Where a walk saves its window's picture, and a fresh folder for what it writes.
struct WalkFiles {
    std::string picture;
    std::filesystem::path folder;
};

// A window of the frame opened the first time as its menu command opens it, and its main task
// done by clicks and keys; a picture of it is saved where the walk names it.
struct FrameFirstUse {
    const char* name;
    std::function<void(ProgramRun&, const WalkFiles&)> walk;
};

// The layout view: a title typed over the old one, a clue typed for a light that has none, and
// that clue given another face from the Formatting toolbar.
void WalkLayoutView(ProgramRun& run, const WalkFiles& files) {
    LayoutViewWindows& view = run.Frame().LayoutView();
    Light* light = run.grid.CellAt(0, 2)->GetLight(true);
    light->SetClue(std::nullopt, false);
    ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::ViewPuzzleLayout));
    const std::string title = run.grid.MacroText("Title", false, OutputPlainText);
    ASSERT_FALSE(title.empty());
    ASSERT_TRUE(ui::test::DoubleClickIn(view, shell_test::PointOfPosition(view, 1)));
    ASSERT_TRUE(ui::test::TypeIn(view, "Cats"));
    EXPECT_EQ(run.grid.MacroText("Title", false, OutputPlainText), "Cats");

    const std::int32_t place = shell_test::CluePlace(view.Model(), light);
    ASSERT_GE(place, 0);
    ASSERT_TRUE(ui::test::ClickIn(view, shell_test::PointOfPosition(view, place)));
    ASSERT_TRUE(ui::test::TypeIn(view, "Feline pet"));
    ASSERT_TRUE(light->Clue().has_value());
    EXPECT_EQ(ConvertRtf(*light->Clue(), OutputPlainText), "Feline pet");

    ASSERT_TRUE(ui::test::DoubleClickIn(
        view, shell_test::PointOfPosition(view, shell_test::CluePlace(view.Model(), light) + 1)));
    const std::vector<std::string> faces = ui::ScalableFontFamilies();
    ASSERT_GE(faces.size(), 2u);
    const int other = faces.front() == view.Model().TypingFormat().FaceName ? 1 : 0;
    ASSERT_TRUE(ui::test::ChooseOnToolBar(run.Frame(), frametoolbars::FontNameCombo, other));
    EXPECT_NE(light->Clue()->find(faces[std::size_t(other)]), std::string::npos) << *light->Clue();
    ui::test::SavePng(view.Grab(), files.picture);
    ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::ViewGrid));
}

// File > Print: the puzzle alone chosen by its box, printed to a PDF that poppler reads.
void WalkPrint(ProgramRun& run, const WalkFiles& files) {
    using G = GridOutputViewWindows;
    const std::string pdf = (files.folder / "puzzle.pdf").string();
    print::AnswerPrintDialogs printer([&](print::PrintRequest& request) {
        request.outputFile = pdf;
        return true;
    });
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        for (const int box : {G::kSolution, G::kFullSolution})
            if (dialog.Item(box).Check() == ui::Checked) {
                EXPECT_TRUE(ui::test::Click(dialog, box));
            }
        if (dialog.Item(G::kPuzzle).Check() != ui::Checked) {
            EXPECT_TRUE(ui::test::Click(dialog, G::kPuzzle));
        }
        ui::test::SavePng(dialog.Grab(), files.picture);
        EXPECT_TRUE(ui::test::Click(dialog, ui::IdOk));
    });
    ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::FilePrint));
    EXPECT_GT(shell_test::PdfPages(pdf), 0);
}

// File > Print Preview: the pages the Print dialog chose, paged by a key, closed by Escape.
void WalkPrintPreview(ProgramRun& run, const WalkFiles& files) {
    bool closed = false;
    print::PreviewFrame::WhenModal([&](print::PreviewFrame& frame) {
        EXPECT_TRUE(ui::test::FrameOnScreen(frame));
        EXPECT_EQ(frame.GadgetText(PrintPreviewWindow::kPageText).rfind("Page 1 of ", 0), 0u);
        EXPECT_TRUE(ui::test::PressKeyIn(frame, ui::KeyEnd));
        ui::test::SavePng(frame.Grab(), files.picture);
        EXPECT_TRUE(ui::test::PressKeyIn(frame, ui::KeyEscape));
        closed = !frame.IsVisible();
        if (!closed) frame.Close();
    });
    ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::PrintPreview));
    EXPECT_TRUE(closed);
}

// File > Export: the answer list to a file named in the dialog.
void WalkExport(ProgramRun& run, const WalkFiles& files) {
    const std::string target = (files.folder / "answers.txt").string();
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        EXPECT_TRUE(ui::test::Click(dialog, GridExportViewWindows::kFirstFormat + static_cast<int>(ExportAnswerList)));
        EXPECT_TRUE(ui::test::Click(dialog, GridExportViewWindows::kFile));
        EXPECT_TRUE(ui::test::Type(dialog, GridExportViewWindows::kOutputFile, target));
        ui::test::SavePng(dialog.Grab(), files.picture);
        EXPECT_TRUE(ui::test::Click(dialog, ui::IdOk));
    });
    ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::FileExport));
    EXPECT_EQ(shell_test::ReadWhole(target).rfind("ACROSS\r\n1\t", 0), 0u);
}

// File > New: the Blocked type chosen in the wizard's list, then OK, makes its stock grid; the
// changed crossword before it is left unsaved.
void WalkNewCrossword(ProgramRun& run, const WalkFiles& files) {
    ui::test::AnswerMessageBoxes saveChanges({ui::IdNo});
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        EXPECT_TRUE(ui::test::Choose(dialog, W::kTypeList, kBlocked));
        ui::test::SavePng(dialog.Grab(), files.picture);
        EXPECT_TRUE(ui::test::Click(dialog, ui::IdOk));
    });
    ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::FileNew));
    EXPECT_EQ(run.Frame().CurrentContext().name, "Blocked");
    EXPECT_EQ(run.grid.Lights().size(), 34u);
    EXPECT_EQ(saveChanges.Shown().size(), 1u);
}

}  // namespace

// The frame's own windows and dialogs, each opened the first time as its command opens it, do
// their main task by clicks and keys alone; the new crossword comes last, as it replaces the
// document the others work on.
TEST_F(NewUser, EachFrameWindowOpensUsableAndDoesItsTaskByHand) {
    const FrameFirstUse walks[] = {
        {"layout view", WalkLayoutView},     {"print", WalkPrint},
        {"print preview", WalkPrintPreview}, {"export", WalkExport},
        {"new crossword", WalkNewCrossword},
    };
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(8, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    EXPECT_TRUE(ui::test::FrameOnScreen(run.Frame()));
    run.Frame().Resize(800, 700);
    for (const FrameFirstUse& walk : walks) {
        SCOPED_TRACE(walk.name);
        walk.walk(run, {std::string(LV_TEST_TMP_DIR) + "/first-use-" + walk.name + ".png", folder_});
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
        ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::WordSearch));
        ASSERT_TRUE(ui::test::Command(run.View().WordSearchWindow(), QELViewWindows::kSaveResults));

        std::string exported;
        ui::test::WhenModal([&](ui::Dialog& dialog) {
            ASSERT_TRUE(
                ui::test::Click(dialog, GridExportViewWindows::kFirstFormat + static_cast<int>(ExportAnswerList)));
            ASSERT_TRUE(ui::test::Click(dialog, GridExportViewWindows::kFile));
            exported = dialog.Item(GridExportViewWindows::kOutputFile).Text();
            ASSERT_TRUE(ui::test::Click(dialog, ui::IdOk));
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
