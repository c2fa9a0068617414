/*
 * Drives the export command through its dialog in a running program, then checks the file on disk
 * and the message boxes that appeared. Each test starts the program on a copied document and
 * queues its dialog steps and box answers before sending the menu command, because the dialog runs
 * inside that command. Targets that cannot be written, and questions answered with No, must leave
 * the disk as it was. The last test turns to the HTML properties dialog and its undo step.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "../FileSizeLimit.h"
#include "ShellTesting.h"
#include "export/GridExportViewWindows.h"
#include "export/GridOutputWindows.h"
#include "export/HTMLPropertiesViewWindows.h"
#include "gridedit/GridCommands.h"
#include "persist/FileUtilities.h"
#include "platform/ui/MessageBox.h"
#include "shell/FrameMenus.h"

namespace {

class ExportCommand : public shell_test::SettingsFixture {
protected:
    void Start(const std::string& document) {
        ui::test::EnsureApplication();
        // These answers last only as long as this method, so notices shown on opening never count
        // among the boxes a test collects afterwards.
        ui::test::AnswerMessageBoxes layoutNotices(std::vector<int>(4, ui::IdOk));
        app_ = std::make_unique<LorivaneApp>(&grid_, std::vector<std::string>{document});
        app_->InitMainWindow();
        app_->InitInstance();
    }
    // File > Export to the file in the format, as the user chooses them in the dialog.
    bool ExportAnswers(const std::string& target, ExportFormat format = ExportAnswerList) {
        // Queued before the command is sent. The captured references stay valid because the dialog
        // opens and closes within the call below.
        ui::test::WhenModal([&](ui::Dialog& dialog) {
            // The format buttons have consecutive ids in the order of the enum, so a format's
            // value is its offset from the first button.
            ui::test::Click(dialog, GridExportViewWindows::kFirstFormat + static_cast<int>(format));
            ui::test::Click(dialog, GridExportViewWindows::kFile);
            ui::test::Type(dialog, GridExportViewWindows::kOutputFile, target);
            ui::test::Click(dialog, ui::IdOk);
        });
        // True means the command was carried out, not that a file was written: the failing exports
        // below return true as well.
        return ui::test::Command(*app_->Frame(), shellcmd::FileExport);
    }

    // Declared before app_, which holds a pointer to it, so that the grid is destroyed after the
    // program.
    Grid grid_;
    std::unique_ptr<LorivaneApp> app_;
};

TEST_F(ExportCommand, WritesTheChosenFile) {
    Start(CopyFixture("shell/fifteen.lvm", "fifteen.lvm"));
    ui::test::AnswerMessageBoxes boxes;
    ASSERT_TRUE(ExportAnswers(Path("answers.txt")));
    EXPECT_TRUE(boxes.Shown().empty());
    // Searching backwards from position 0 can match only at the start, so this tests the file's
    // opening characters.
    EXPECT_EQ(shell_test::ReadWhole(Path("answers.txt")).rfind("ACROSS\r\n1\t", 0), 0u);
}

// An untitled crossword's export proposes "Untitled" in the documents folder, even over the name
// an earlier export stored, until it is exported.
TEST_F(ExportCommand, AnUntitledCrosswordIsOfferedUntitledInTheDocumentsFolder) {
    Start(CopyFixture("shell/fifteen.lvm", "fifteen.lvm"));
    ASSERT_TRUE(ExportAnswers(Path("answers.txt")));
    // Ends the first program before the second starts; that one brings a grid of its own.
    app_.reset();
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    shell_test::ProgramRun untitled({});
    ASSERT_FALSE(untitled.grid.FilePath().has_value());
    const std::string proposed = DocumentsFolder() + "Untitled";
    // The second round shows that cancelling the first dialog did not change the proposal.
    for (int time = 0; time < 2; ++time) {
        std::string offered;
        ui::test::WhenModal([&](ui::Dialog& dialog) {
            offered = dialog.Item(GridExportViewWindows::kOutputFile).Text();
            ui::test::Click(dialog, ui::IdCancel);
        });
        ASSERT_TRUE(ui::test::Command(untitled.Frame(), shellcmd::FileExport));
        EXPECT_EQ(offered.rfind(proposed, 0), 0u) << offered;
    }
}

TEST_F(ExportCommand, AnUnwritableTargetSaysExportingFailed) {
    Start(CopyFixture("shell/fifteen.lvm", "fifteen.lvm"));
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // export meets it as a path component and fails with ENOTDIR.
    std::ofstream(Path("blocker")) << "a file where a folder should be";
    ui::test::AnswerMessageBoxes boxes({ui::IdOk});
    // The dialog lets the name through (its folder exists as a file); the export then fails.
    ASSERT_TRUE(ExportAnswers(Path("blocker/answers.txt")));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text,
              Path("blocker/answers.txt") + "\n\nThe file could not be exported: " + std::strerror(ENOTDIR) + ".");
    EXPECT_EQ(boxes.Shown()[0].caption, "Export Error");
    EXPECT_EQ(shell_test::ReadWhole(Path("blocker")), "a file where a folder should be");
}

TEST_F(ExportCommand, AFullDiskNamesTheFileAndWhyAndKeepsTheEarlierOne) {
    Start(CopyFixture("shell/fifteen.lvm", "fifteen.lvm"));
    std::ofstream(Path("answers.txt")) << "an earlier export";
    ui::test::AnswerMessageBoxes boxes({ui::IdYes, ui::IdOk});  // replace the earlier file; the failure
    {
        // The inner braces end the limit's life before the checks read the files.
        const FileSizeLimit full(1);
        ASSERT_TRUE(ExportAnswers(Path("answers.txt")));
    }
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].text,
              Path("answers.txt") + "\n\nThe file could not be exported: " + FileSizeLimit::Reason() + ".");
    EXPECT_EQ(shell_test::ReadWhole(Path("answers.txt")), "an earlier export");
}

// The Across text format has blocks and no bars: the setter is asked before such a file is made.
TEST_F(ExportCommand, AcrossTextOfABarredGridIsWrittenOnlyWhenTheSetterGoesOn) {
    Start(CopyFixture("export/bars-with-marks.ipuz", "barred.ipuz"));
    // No has to come first: both rounds use the same path, and a file left by Yes would still
    // exist when No is checked.
    for (const int answer : {ui::IdNo, ui::IdYes}) {
        ui::test::AnswerMessageBoxes boxes({answer});
        ASSERT_TRUE(ExportAnswers(Path("across.txt"), ExportAcrossText));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_NE(boxes.Shown()[0].text.find("cannot hold bars"), std::string::npos) << boxes.Shown()[0].text;
        // Only the low four bits are compared with the button set, so other style flags may vary.
        EXPECT_EQ(boxes.Shown()[0].style & 0xF, static_cast<unsigned>(ui::ButtonsYesNo));
        EXPECT_EQ(std::filesystem::exists(Path("across.txt")), answer == ui::IdYes);
    }
}

TEST_F(ExportCommand, AcrossTextOfAGridOfBlocksIsWrittenWithoutAQuestion) {
    Start(CopyFixture("shell/fifteen.lvm", "fifteen.lvm"));
    ui::test::AnswerMessageBoxes none;
    ASSERT_TRUE(ExportAnswers(Path("fifteen-across.txt"), ExportAcrossText));
    EXPECT_TRUE(none.Shown().empty());
    EXPECT_TRUE(std::filesystem::exists(Path("fifteen-across.txt")));
}

TEST_F(ExportCommand, HtmlPropertiesChangesAreOneUndoStep) {
    Start(CopyFixture("shell/fifteen.lvm", "fifteen.lvm"));
    GridViewWindows& view = app_->Frame()->GridView();
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        // Typed before any template is chosen, this text lands in setting 0, the entry the dialog
        // opens on.
        ui::test::Type(dialog, HTMLPropertiesViewWindows::kText, "<table class=\"mine\">");
        ui::test::Choose(dialog, HTMLPropertiesViewWindows::kTemplates, 7);
        ui::test::Type(dialog, HTMLPropertiesViewWindows::kText, "</table><!-- end -->");
        // Cancel closes the dialog but keeps the edits, as the settings read next show.
        ui::test::Click(dialog, ui::IdCancel);
    });
    ASSERT_TRUE(ui::test::Command(*app_->Frame(), gridcmd::HTMLProperties));
    EXPECT_EQ(view.GetStringSetting(0), "<table class=\"mine\">");
    EXPECT_EQ(view.GetStringSetting(7), "</table><!-- end -->");
    // A single Undo has to clear both overrides, though they were typed under two different
    // templates.
    ASSERT_TRUE(ui::test::Command(*app_->Frame(), shellcmd::Undo));
    EXPECT_FALSE(view.Appearance().tagOverrides[0]);
    EXPECT_FALSE(view.Appearance().tagOverrides[7]);
}

}  // namespace
