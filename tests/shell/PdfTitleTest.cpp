// What a printed PDF is called: the crossword's title, else its file's name, else before the
// first save the first line of its puzzle layout; never the window's "[Untitled]".
#include <regex>

#include <gtest/gtest.h>

#include "PdfTesting.h"
#include "ShellTesting.h"
#include "platform/print/Printer.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Testing.h"
#include "shell/FrameMenus.h"

namespace {

// Prints the fifteen-square crossword with a known layout title and reads the title back from the
// PDF. When GTEST_SKIP leaves SetUp early run is still null, which the reset in TearDown allows
// for.
struct PdfTitle : shell_test::SettingsFixture {
    void SetUp() override {
        SettingsFixture::SetUp();
        if (shell_test::Capture("sh -c 'command -v pdfinfo'").empty()) GTEST_SKIP() << "poppler's tools are missing";
        run = std::make_unique<shell_test::ProgramRun>(
            std::vector<std::string>{CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
        run->grid.LoadLayout(std::string(LV_FIXTURES_DIR) + "/layout/fixture.lvl", false);
        // The title line has spaces before it and a blank paragraph above, neither of which may
        // reach the PDF's title.
        run->grid.SetMacro("_puzzle", "{\\rtf1 \\par   The Sunday Prize Puzzle \\par \\{Grid\\}}");
    }
    void TearDown() override {
        run.reset();
        SettingsFixture::TearDown();
    }
    // The title of the PDF that File > Print writes.
    std::string PrintedTitle() {
        const std::string pdf = Path("out.pdf");
        // Without this a print that wrote nothing would leave the last call's PDF to be read.
        std::filesystem::remove(pdf);
        print::AnswerPrintDialogs printDialog{[&](print::PrintRequest& request) {
            request.outputFile = pdf;
            return true;
        }};
        // Set before the command, because the command runs the dialog and returns only once it is
        // closed.
        ui::test::WhenModal([](ui::Dialog& dialog) { EXPECT_TRUE(ui::test::Click(dialog, ui::IdOk)); });
        EXPECT_TRUE(ui::test::Command(run->Frame(), shellcmd::FilePrint));
        std::smatch match;
        const std::string info = shell_test::Capture("pdfinfo '" + pdf + "'");
        return std::regex_search(info, match, std::regex("Title:\\s+([^\\n]*)")) ? match[1].str() : "(none)";
    }

    std::unique_ptr<shell_test::ProgramRun> run;
};

TEST_F(PdfTitle, TheCrosswordsTitleElseItsFileNameElseTheLayoutsTitleLine) {
    run->grid.SetMacro("Title", "Prize Crossword No. 40");
    EXPECT_EQ(PrintedTitle(), "Prize Crossword No. 40");
    // The three sources are taken away in order of rank, so each expectation also shows that the
    // next source was waiting behind.
    run->grid.RemoveMacro("Title");
    EXPECT_EQ(PrintedTitle(), "fifteen");
    run->grid.SetFilePath(std::nullopt, false);
    EXPECT_EQ(PrintedTitle(), "The Sunday Prize Puzzle");
}

}  // namespace
