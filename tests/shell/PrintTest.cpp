/*
 * Drives File > Print, Page Setup and Print Preview in a running program and checks the results in
 * the dialogs, in the stored settings and in the PDFs that poppler reads back. The fixtures build
 * on one another: Printing loads layouts with known page counts and answers the system print
 * dialog with the path in pdf, and Previewing adds stored choices and a way to act in the preview.
 * A test hands over a step that runs while the dialog or preview is open, then examines what was
 * left behind after it closes. The step has to close its own dialog, or the command never returns.
 */
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <regex>

#include "PdfTesting.h"
#include "ShellTesting.h"
#include "document/GridViewAppearance.h"
#include "document/Light.h"
#include "layoutwindows/GridOutputViewWindows.h"
#include "layoutwindows/PrintPreviewWindowLorivane.h"
#include "persist/Persist.h"
#include "platform/SystemQueries.h"
#include "platform/print/Printer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/SystemInfo.h"
#include "shell/FrameMenus.h"

using G = GridOutputViewWindows;
using P = PrintPreviewWindowLorivane;

namespace {

using shell_test::Capture;
using shell_test::PdfPages;
using shell_test::PdfPageTexts;

// The left edge of the first word poppler finds on the first page, in points.
double FirstWordLeft(const std::string& path) {
    // Only page one is asked for, and the regex takes the first xMin in poppler's output. The -1
    // for a page without words lies outside any real position, so a comparison with it fails.
    std::smatch match;
    const std::string boxes = Capture("pdftotext -bbox -f 1 -l 1 '" + path + "' -");
    return std::regex_search(boxes, match, std::regex("<word xMin=\"([0-9.]+)\"")) ? std::stod(match[1]) : -1;
}

// The fifteen by fifteen crossword with a two-page puzzle (title and grid, then both clue lists),
// a one-page solution and a three-page full solution.
struct Printing : shell_test::SettingsFixture {
    // The page counts that the tests expect come from the \page breaks here: one break makes the
    // puzzle two pages, none leaves the solution at one, and two make the full solution three.
    void SetUp() override {
        SettingsFixture::SetUp();
        pdf = Path("out.pdf");
        run = std::make_unique<shell_test::ProgramRun>(
            std::vector<std::string>{CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
        Grid& grid = run->grid;
        // The fixture template's schemas, under layouts of the test's own.
        grid.LoadLayout(std::string(LV_FIXTURES_DIR) + "/layout/fixture.lvl", false);
        grid.SetMacro("_puzzle",
                      "{\\rtf1 PUZZLE ONE\\par \\{Grid\\}\\page PUZZLE TWO\\par Across\\par \\{Across\\}Down\\par "
                      "\\{Down\\}}");
        // The names cross over: "_publication" is the layout the dialog calls Solution, and
        // "_solution" is the one it calls Full solution. The stored options PrintPublication and
        // PrintSolution follow the same pairing.
        grid.SetMacro("_publication", "{\\rtf1 SOLUTION ONE\\par \\{Grid\\}}");
        grid.SetMacro("_solution",
                      "{\\rtf1 FULL ONE\\par \\{Grid\\}\\page FULL TWO\\par \\{Across\\}\\page FULL THREE\\par "
                      "\\{Down\\}}");
        // The count runs on from the across lights to the down lights, so no two clues share a
        // number. The page text test relies on this when it looks for across clues 1 and 8 and
        // down clues 9 and 16.
        int n = 0;
        for (Light* light : grid.Lights())
            light->SetClue(std::string(light->IsAcross() ? "Across clue " : "Down clue ") + std::to_string(++n), false);
    }
    // Runs File > Print with step acting in the dialog; the print dialog writes into pdf.
    void Print(const std::function<void(ui::Dialog&)>& step) {
        // The step is registered first because the command opens the dialog and comes back only
        // after it has closed. A failing ASSERT here leaves Print alone, and the test that called
        // it goes on.
        ui::test::WhenModal(step);
        ASSERT_TRUE(ui::test::Command(run->Frame(), shellcmd::FilePrint));
    }
    // Keys are given without their common prefix: "PrintPuzzle" reads "PrintingPrintPuzzle". The
    // start value -1 is neither 0 nor 1, so it cannot pass for a stored choice.
    int StoredOption(const char* key) {
        int value = -1;
        Persist(SettingsRootKey, Persist::kRead).ReadDword(std::string("Printing") + key, value);
        return value;
    }

    std::unique_ptr<shell_test::ProgramRun> run;
    std::string pdf;
    // The answer reads pdf at the moment of printing, not when the fixture is built, so a test may
    // point pdf elsewhere before it prints. It is optional so that a test can remove it and meet
    // the real dialog.
    std::optional<print::AnswerPrintDialogs> printDialog{std::in_place, [this](print::PrintRequest& request) {
                                                             request.outputFile = pdf;
                                                             return true;
                                                         }};
};

TEST_F(Printing, ThePdfHasThePagesTheCaptionsAnnouncedWithEachLayoutsTextInOrder) {
    // The puzzle is already chosen, and the two clicks add the others. The ranges then run on from
    // one layout to the next: two puzzle pages, the solution on page 3, three full solution pages
    // from 4 to 6.
    Print([](ui::Dialog& dialog) {
        EXPECT_EQ(dialog.Item(G::kPuzzle).Text(), "Pu&zzle (pages 1 - 2)");
        EXPECT_TRUE(ui::test::Click(dialog, G::kSolution));
        EXPECT_TRUE(ui::test::Click(dialog, G::kFullSolution));
        EXPECT_EQ(dialog.Item(G::kSolution).Text(), "S&olution (page 3)");
        EXPECT_EQ(dialog.Item(G::kFullSolution).Text(), "&Full solution (pages 4 - 6)");
        EXPECT_TRUE(ui::test::Click(dialog, ui::IdOk));
    });
    ASSERT_EQ(PdfPages(pdf), 6);
    // A search with rfind from position 0 can match only at the start of the name, so this fails
    // on any file whose name begins with ".lvprint", whatever follows.
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
        EXPECT_NE(entry.path().filename().string().rfind(".lvprint", 0), 0u) << "the partial file took the name";
    // The copy has a fixed name, so a second run finds it there already; without
    // overwrite_existing the copy would then fail.
    std::filesystem::copy_file(pdf, std::string(LV_TEST_TMP_DIR) + "/printout.pdf",
                               std::filesystem::copy_options::overwrite_existing);
    const std::vector<std::string> pages = PdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 6u);
    const std::vector<std::vector<std::string>> expected = {
        {"PUZZLE ONE"},
        {"PUZZLE TWO", "Across", "Across clue 1", "Across clue 8", "Down", "Down clue 9", "Down clue 16"},
        {"SOLUTION ONE"},
        {"FULL ONE"},
        // The full solution lists the lights by number under the fixture's explanation schema.
        {"FULL TWO", "1:", "9:", "15:"},
        {"FULL THREE", "1:", "2:", "8:"},
    };
    // Each text is searched for after the end of the one before, which checks the order as well as
    // the presence. A text that is missing leaves the position alone, so the rest of the page is
    // still checked.
    for (std::size_t page = 0; page < expected.size(); ++page) {
        std::size_t at = 0;
        for (const std::string& line : expected[page]) {
            const std::size_t found = pages[page].find(line, at);
            EXPECT_NE(found, std::string::npos) << "page " << page + 1 << ": " << line << "\n" << pages[page];
            if (found != std::string::npos) at = found + line.size();
        }
    }
    // The loop above only finds what should be there. This catches a lost page break, which would
    // put the clues on the first page as well.
    EXPECT_EQ(pages[0].find("Across clue"), std::string::npos);
}

TEST_F(Printing, TheCaptionsFollowTheChoicesAndNoChoiceDisablesPrint) {
    Print([](ui::Dialog& dialog) {
        // With the solution left out, the full solution follows the puzzle directly and takes
        // pages 3 to 5. The caption of a layout that is not chosen carries no page numbers.
        EXPECT_TRUE(ui::test::Click(dialog, G::kFullSolution));
        EXPECT_EQ(dialog.Item(G::kPuzzle).Text(), "Pu&zzle (pages 1 - 2)");
        EXPECT_EQ(dialog.Item(G::kSolution).Text(), "S&olution");
        EXPECT_EQ(dialog.Item(G::kFullSolution).Text(), "&Full solution (pages 3 - 5)");
        EXPECT_TRUE(dialog.Item(G::kFullSolutionNumbers).IsEnabled());
        EXPECT_FALSE(dialog.Item(G::kOffsetX).IsEnabled());
        // Grid only shortens the puzzle to one page and takes the full solution out of the
        // printout. Its box is disabled but keeps its tick, as the clicks after the return to text
        // and grid show.
        EXPECT_TRUE(ui::test::Click(dialog, G::kGridOnly));
        EXPECT_FALSE(dialog.Item(G::kFullSolution).IsEnabled());
        EXPECT_FALSE(dialog.Item(G::kFullSolutionNumbers).IsEnabled());
        EXPECT_TRUE(dialog.Item(G::kOffsetX).IsEnabled());
        EXPECT_EQ(dialog.Item(G::kPuzzle).Text(), "Pu&zzle (page 1)");
        EXPECT_EQ(dialog.Item(G::kFullSolution).Text(), "&Full solution");
        EXPECT_TRUE(ui::test::Click(dialog, G::kTextAndGrid));
        // Puzzle and full solution are both still ticked here, so one click on each clears them.
        // The solution was never ticked, which leaves nothing chosen.
        EXPECT_TRUE(ui::test::Click(dialog, G::kPuzzle));
        EXPECT_TRUE(ui::test::Click(dialog, G::kFullSolution));
        EXPECT_FALSE(dialog.Item(ui::IdOk).IsEnabled()) << "nothing to print";
        EXPECT_TRUE(ui::test::Click(dialog, G::kSolution));
        EXPECT_TRUE(dialog.Item(ui::IdOk).IsEnabled());
        EXPECT_TRUE(ui::test::Click(dialog, ui::IdCancel));
    });
    // Cancel without printing keeps what was read at the start.
    EXPECT_EQ(StoredOption("PrintPuzzle"), 1);
    // When the dialog was cancelled the puzzle was off and the solution on, the opposite of both
    // values, so a Cancel that stored the boxes would fail here.
    EXPECT_EQ(StoredOption("PrintPublication"), 0);
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

// The crossword prints whole: the system's print dialog has no page range to choose, there or
// after Options.
TEST_F(Printing, TheSystemPrintDialogOffersNoPageRange) {
    // Takes away the fixture's answer so that the system's own dialog comes up and its buttons can
    // be listed.
    printDialog.reset();
    std::vector<std::string> offered;
    Print([&](ui::Dialog& dialog) {
        // Registered inside the step, before the click on OK that opens the second dialog on top
        // of the first.
        ui::test::WhenCommonDialog([&] {
            EXPECT_TRUE(ui::test::ClickInCommonDialog("Options >>"));
            offered = ui::test::ButtonsOfferedInCommonDialog();
            EXPECT_TRUE(ui::test::ClickInCommonDialog("Cancel"));
        });
        EXPECT_TRUE(ui::test::Click(dialog, ui::IdOk));
        EXPECT_TRUE(dialog.IsVisible()) << "the print dialog was cancelled";
        // Cancelling the system's dialog returns to the Print dialog, which has to be closed as
        // well before the command can end.
        EXPECT_TRUE(ui::test::Click(dialog, ui::IdCancel));
    });
    const auto isOffered = [&](const std::string& caption) {
        return std::find(offered.begin(), offered.end(), caption) != offered.end();
    };
    // Proves that the list was filled after the options were opened. On an empty list the two
    // checks below would pass without showing anything.
    EXPECT_TRUE(isOffered("Print all")) << "the options were not shown";
    EXPECT_FALSE(isOffered("Pages from"));
    EXPECT_FALSE(isOffered("Pages"));
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(Printing, GridOnlyPrintsTwoPagesAndTheChoicesOfAnAttemptAreStoredAfterCancel) {
    // Stands in for the fixture's answer during this test; returning false is the user's Cancel.
    print::AnswerPrintDialogs cancelling([](print::PrintRequest&) { return false; });
    Print([](ui::Dialog& dialog) {
        EXPECT_TRUE(ui::test::Click(dialog, G::kGridOnly));
        EXPECT_TRUE(ui::test::Click(dialog, G::kSolution));
        EXPECT_TRUE(ui::test::Click(dialog, ui::IdOk));
        EXPECT_TRUE(dialog.IsVisible()) << "the print dialog was cancelled";
        EXPECT_TRUE(ui::test::Click(dialog, ui::IdCancel));
    });
    // Unlike a plain Cancel, a click on OK stores the choices even though the print dialog behind
    // it was then cancelled and no PDF was written.
    EXPECT_EQ(StoredOption("PrintGridOnly"), 1);
    EXPECT_EQ(StoredOption("PrintPublication"), 1);
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(Printing, GridOnlyWithPuzzleAndSolutionGivesTwoPagesShiftedByTheOffset) {
    run->View().SetIntSetting(LayoutUnitType, 3);
    run->View().SetIntSetting(GridAlignment, 0);
    const auto printGrids = [this](const std::string& offset) {
        Print([offset](ui::Dialog& dialog) {
            // The second time the dialog starts from the choices the first one stored.
            for (int id : {G::kGridOnly, G::kSolution}) {
                // A click on a ticked box clears it, so clicking Solution again in the second
                // round would leave one page where two are expected.
                if (dialog.Item(id).Check() != ui::Checked) {
                    EXPECT_TRUE(ui::test::Click(dialog, id));
                }
            }
            EXPECT_EQ(dialog.Item(G::kUnitX).Text(), "Millimetres");
            // The offset can be typed only once Grid only is chosen, because the field is disabled
            // while text is printed.
            EXPECT_TRUE(ui::test::Type(dialog, G::kOffsetX, offset));
            EXPECT_TRUE(ui::test::Click(dialog, ui::IdOk));
        });
    };
    printGrids("0");
    ASSERT_EQ(PdfPages(pdf), 2);
    // Read before the second print, which writes to the same path. Only the difference between the
    // two positions is checked, so the place where the grid starts without an offset does not
    // matter.
    const double left = FirstWordLeft(pdf);
    printGrids("10");
    ASSERT_EQ(PdfPages(pdf), 2);
    // 10 mm are 567 twips, 28.35 points.
    EXPECT_NEAR(FirstWordLeft(pdf) - left, 567 / 20.0, 0.5);
}

// The first print of each crossword proposes a PDF named after it, as Export does; a second print
// of the same crossword keeps the file chosen the first time.
TEST_F(Printing, EachCrosswordsFirstPrintProposesAPdfNamedAfterIt) {
    std::vector<std::string> proposed;
    print::AnswerPrintDialogs recording([&](print::PrintRequest& request) {
        // The proposal is noted before it is replaced by pdf; the other way round the list would
        // hold only the test's own path.
        proposed.push_back(request.outputFile);
        request.outputFile = pdf;
        return true;
    });
    const auto printByKeys = [&] {
        ui::test::WhenModal([](ui::Dialog& dialog) { EXPECT_TRUE(ui::test::Click(dialog, ui::IdOk)); });
        ASSERT_TRUE(ui::test::PressKeyIn(run->View(), 'P', ui::ControlHeld));
    };
    printByKeys();
    printByKeys();
    // The same crossword under another name, so that a different proposal can come only from the
    // file's name.
    const std::string other = CopyFixture("shell/fifteen.lvm", "other.lvm");
    {
        // The answers for opening the file end with this block, before the third print. The check
        // of the path makes sure that the crossword really changed, since otherwise the last
        // proposal would say nothing about a new one.
        ui::test::AnswerFileDialogs files([&](ui::FileDialogKind, ui::FileRequest& request) {
            request.path = other;
            return true;
        });
        ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdNo));
        ASSERT_TRUE(ui::test::PressKeyIn(run->View(), 'O', ui::ControlHeld));
        ASSERT_EQ(run->grid.FilePath().value_or(""), other);
    }
    printByKeys();
    // The second entry is the path chosen in the first print, and the third is named after the
    // newly opened crossword, not after that choice.
    EXPECT_EQ(proposed, (std::vector<std::string>{Path("fifteen.pdf"), pdf, Path("other.pdf")}));
}

// A printed PDF gets the permissions of any new file under the umask, not a private file's.
TEST_F(Printing, ThePdfFollowsTheUmask) {
    // The expected modes are 0644 under 022 and 0640 under 027. The second round prints over the
    // first round's file, so keeping the old file's mode would fail as well.
    for (const mode_t mask : {mode_t{022}, mode_t{027}}) {
        // The umask belongs to the whole process, so it is put back straight after the print and
        // before any assertion can leave the test.
        const mode_t before = ::umask(mask);
        Print([](ui::Dialog& dialog) { EXPECT_TRUE(ui::test::Click(dialog, ui::IdOk)); });
        ::umask(before);
        struct stat status {};
        ASSERT_EQ(::stat(pdf.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask) << std::oct << mask;
    }
}

TEST_F(Printing, AnUnwritableFileIsReportedAndTheDialogStaysOpen) {
    // The folder is never created, so the file cannot be opened for writing. The fixture's answer
    // picks up the new path because it reads pdf when the print runs.
    pdf = Path("missing-folder/out.pdf");
    ui::test::AnswerMessageBoxes boxes({ui::IdOk});
    Print([](ui::Dialog& dialog) {
        EXPECT_TRUE(ui::test::Click(dialog, ui::IdOk));
        EXPECT_TRUE(dialog.IsVisible());
        EXPECT_TRUE(ui::test::Click(dialog, ui::IdCancel));
    });
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, "Printer Error");
    // The message has to name the path that failed, not just say that printing did.
    EXPECT_NE(boxes.Shown()[0].text.find("missing-folder"), std::string::npos);
}

TEST_F(Printing, ThePrintDialogsPageSetupSetsUpThePrinterAndLeavesTheDocumentsPaper) {
    int shown = 0;
    print::AnswerPageSetupDialogs pageSetup([&](print::PageSetupRequest& request) {
        ++shown;
        EXPECT_EQ(request.title, "Page Setup");
        // The fields say which values the answer sets, here the paper and its orientation. Margins
        // are left out, so they are not part of the change.
        request.fields = print::PageSetupRequest::kPaperSize | print::PageSetupRequest::kOrientation;
        request.paperSize = 9;  // A4
        request.orientation = 2;
        return true;
    });
    Print([](ui::Dialog& dialog) {
        EXPECT_TRUE(ui::test::Click(dialog, G::kPageSetup));
        EXPECT_EQ(dialog.Item(G::kPuzzle).Text(), "Pu&zzle (pages 1 - 2)") << "the pages stay the layouts'";
        EXPECT_TRUE(ui::test::Click(dialog, ui::IdOk));
    });
    EXPECT_EQ(shown, 1);
    // The document's own width is still not overridden, while the PDF below is A4 turned on its
    // side, 842 by 595 points. The setting therefore reached the printer alone.
    EXPECT_FALSE(run->View().Dimension(PaperWidth).IsOverridden());
    EXPECT_TRUE(std::regex_search(Capture("pdfinfo '" + pdf + "'"), std::regex("Page size:\\s+842 x 595 pts")));
}

TEST_F(Printing, PageSetupStoresThePaperAsTheDocumentsAndTheNextPdfHasIt) {
    GridViewWindows& view = run->View();
    view.SetIntSetting(LayoutUnitType, 3);
    // Document lengths are in 365760ths of an inch, so this is a margin of one inch. The dialog is
    // to receive it in hundredths of a millimetre, as 2540.
    view.Dimension(MarginLeft).SetOverride(365760);
    print::AnswerPageSetupDialogs pageSetup([](print::PageSetupRequest& request) {
        EXPECT_TRUE(request.metric);
        EXPECT_EQ(request.margins[0], 2540) << "one inch is 25.4 mm";
        request.fields = print::PageSetupRequest::kPaperSize | print::PageSetupRequest::kOrientation;
        request.paperSize = 9;  // A4
        request.orientation = 2;
        return true;
    });
    ASSERT_TRUE(ui::test::Command(run->Frame(), shellcmd::PageSetup));
    // The margin was not among the answered fields and has to come through unchanged.
    EXPECT_EQ(view.GetIntSetting(MarginLeft), 365760);
    EXPECT_TRUE(view.Dimension(PaperWidth).IsOverridden());
    // A millimetre is 365760 / 25.4 = 14400 units, so 297 mm are 4276800 and 210 mm are 3024000.
    // The longer side is the width because the sheet is turned.
    EXPECT_EQ(view.GetIntSetting(PaperWidth), 4276800) << "297 mm";
    EXPECT_EQ(view.GetIntSetting(PaperHeight), 3024000) << "210 mm";
    EXPECT_EQ(view.GetIntSetting(PaperSize), 9);
    EXPECT_EQ(view.GetIntSetting(PaperOrientation), 2);
    Print([](ui::Dialog& dialog) { EXPECT_TRUE(ui::test::Click(dialog, ui::IdOk)); });
    const std::string info = Capture("pdfinfo '" + pdf + "'");
    EXPECT_TRUE(std::regex_search(info, std::regex("Page size:\\s+842 x 595 pts \\(A4\\)"))) << info;
    // The layout starts at the document's one-inch margin from the paper's edge, give or take the
    // first letter's side bearing.
    EXPECT_NEAR(FirstWordLeft(pdf), 72.0, 5.0);
}

// The program as it starts: the window layer answers the engine's questions about paper, so that
// a new document's paper is the printer's.
struct PrintingOnTheSystemsPaper : Printing {
    void SetUp() override {
        // Has to come before the base SetUp, which starts the program and loads the crossword;
        // installed later, the queries would miss the questions asked while that happens.
        ui::InstallSystemQueries();
        Printing::SetUp();
    }
    void TearDown() override {
        Printing::TearDown();
        // Puts back empty queries once the base has finished, so that the tests after this one do
        // not get the system's paper.
        platform::SetSystemQueries({});
    }
};

// With no change made in it, Page Setup shows the paper and margins the printout is made on and
// leaves them so: the next PDF has the paper the one before had.
TEST_F(PrintingOnTheSystemsPaper, PageSetupOpensOnThePaperInForceAndOkWithoutAChangeKeepsIt) {
    const std::regex pageSize("Page size:\\s+([0-9.]+ x [0-9.]+ pts)");
    const auto pdfPaper = [&] {
        std::smatch match;
        const std::string info = Capture("pdfinfo '" + pdf + "'");
        // Without a match the whole pdfinfo output is returned, so a failed comparison shows what
        // poppler said.
        return std::regex_search(info, match, pageSize) ? match[1].str() : info;
    };
    Print([](ui::Dialog& dialog) { EXPECT_TRUE(ui::test::Click(dialog, ui::IdOk)); });
    const std::string printed = pdfPaper();
    GridViewWindows& view = run->View();
    const int width = view.GetIntSetting(PaperWidth);
    const int height = view.GetIntSetting(PaperHeight);
    print::PageSetupRequest shown;
    print::AnswerPageSetupDialogs pageSetup([&](print::PageSetupRequest& request) {
        // Copies the request as the dialog would open with it and accepts it untouched, which is
        // the user's OK without a change.
        shown = request;
        return true;
    });
    ASSERT_TRUE(ui::test::Command(run->Frame(), shellcmd::PageSetup));
    EXPECT_EQ(shown.title, "Page Setup");
    // The dialog counts in hundredths of a millimetre or thousandths of an inch, the document in
    // 365760ths of an inch.
    const double perInch = shown.metric ? 2540.0 : 1000.0;
    // Both sides are brought to points. On A4 in metric, 21000 hundredths of a millimetre * 72 /
    // 2540 gives 595.3, against the number in front of the "x" in the PDF's size; the line below
    // takes the number after it.
    EXPECT_NEAR(shown.paperWidth * 72 / perInch, std::stod(printed), 1) << printed;
    EXPECT_NEAR(shown.paperLength * 72 / perInch, std::stod(printed.substr(printed.find('x') + 1)), 1) << printed;
    // Converts the document's margin to the dialog's unit: one inch, 365760, becomes 2540 in
    // metric or 1000 otherwise. The tolerance of 1 allows for rounding.
    EXPECT_NEAR(shown.margins[0], view.GetIntSetting(MarginLeft) * perInch / 365760, 1);
    EXPECT_EQ(view.GetIntSetting(PaperWidth), width);
    EXPECT_EQ(view.GetIntSetting(PaperHeight), height);
    Print([](ui::Dialog& dialog) { EXPECT_TRUE(ui::test::Click(dialog, ui::IdOk)); });
    EXPECT_EQ(pdfPaper(), printed);
}

// The preview: one run of File > Print Preview with step acting in it. The step should close it;
// it is closed afterwards anyway, so that a failed step cannot leave it running.
struct Previewing : Printing {
    // The Print dialog left with all three layouts chosen, which the preview then shows.
    void SetUp() override {
        // The base comes first, since it sets up the settings and the program. The choices are
        // written afterwards and read when a preview opens, so a test may still change them before
        // it calls Preview.
        Printing::SetUp();
        Persist choices(SettingsRootKey, Persist::kWrite);
        for (const char* key : {"PrintingPrintPuzzle", "PrintingPrintSolution", "PrintingPrintPublication"})
            choices.WriteDword(key, 1);
    }
    void Preview(const std::function<void(PrintPreviewWindow&)>& step) {
        print::PreviewFrame::WhenModal([step](print::PreviewFrame& frame) {
            // The cast relies on the frame being the one that File > Print Preview opens. A
            // failing ASSERT leaves only the step, so the Close below is still reached; after a
            // step that pressed Escape it meets a preview already closed.
            auto& preview = static_cast<PrintPreviewWindow&>(frame);
            step(preview);
            preview.Close();
        });
        ASSERT_TRUE(ui::test::Command(run->Frame(), shellcmd::PrintPreview));
    }
    static std::string PageText(PrintPreviewWindow& preview) { return preview.GadgetText(P::kPageText); }
    // How many pixels of the page shown are not white.
    static int InkOf(PrintPreviewWindow& preview, const std::string& png = {}) {
        // Any pixel that is not pure white counts, including the pale edges of smoothed letters.
        // The number means little by itself and serves to compare two states of the same page.
        const ui::Image page = preview.PageView().Grab();
        if (!png.empty()) ui::test::SavePng(page, png);
        int ink = 0;
        for (int y = 0; y < page.Height(); ++y)
            for (int x = 0; x < page.Width(); ++x) ink += page.Pixel(x, y) != ui::Rgb(255, 255, 255) ? 1 : 0;
        return ink;
    }
};

TEST_F(Previewing, ItOpensOnTheFirstOfAllPagesAndTheKeysAndButtonsStopAtTheEnds) {
    bool closedByEscape = false;
    Preview([&](PrintPreviewWindow& preview) {
        EXPECT_EQ(PageText(preview), "Page 1 of 6");
        EXPECT_FALSE(preview.IsButtonEnabled(P::kPreviousPage));
        EXPECT_TRUE(preview.IsButtonEnabled(P::kNextPage));
        EXPECT_EQ(preview.ButtonToolTip(P::kPrintPage), "Print Page (PDF)");
        // All four keys lead backwards, so on the first page none may move, and in particular none
        // may wrap round to page 6.
        for (int key : {ui::KeyPageUp, ui::KeyHome, ui::KeyLeft, ui::KeyUp}) preview.PressKey(key);
        EXPECT_EQ(PageText(preview), "Page 1 of 6");
        const struct {
            int key;
            int page;
        } steps[] = {{ui::KeyPageDown, 2}, {ui::KeyRight, 3},    {ui::KeyDown, 4},   {ui::KeyUp, 3},  {ui::KeyLeft, 2},
                     {ui::KeyEnd, 6},      {ui::KeyPageDown, 6}, {ui::KeyPageUp, 5}, {ui::KeyHome, 1}};
        // Each row gives the page expected after its key, starting from page 1 and carrying on
        // from the row before. The second PageDown comes right after End and has to stay on page
        // 6.
        for (const auto& step : steps) {
            preview.PressKey(step.key);
            EXPECT_EQ(PageText(preview), "Page " + std::to_string(step.page) + " of 6") << step.key;
        }
        EXPECT_TRUE(preview.ClickButton(P::kNextPage));
        EXPECT_TRUE(preview.ClickButton(P::kPreviousPage));
        // The two clicks before went to page 2 and back, so the button is disabled again and the
        // click is refused.
        EXPECT_FALSE(preview.ClickButton(P::kPreviousPage));
        preview.PressKey(ui::KeyEnd);
        EXPECT_FALSE(preview.IsButtonEnabled(P::kNextPage));
        EXPECT_FALSE(preview.ClickButton(P::kNextPage));
        EXPECT_EQ(PageText(preview), "Page 6 of 6");
        // The page is taller than the window: a notch of the wheel towards the user scrolls down.
        const int top = preview.ScrollPosition().y;
        preview.TurnWheel(-1);
        EXPECT_GT(preview.ScrollPosition().y, top);
        preview.HoverButton(P::kNextPage);
        EXPECT_EQ(preview.HintText(), "Display the page after the one shown");
        preview.PressKey(ui::KeyEscape);
        // Noted inside the step, because Preview closes the window afterwards in any case and
        // would hide an Escape that did nothing.
        closedByEscape = !preview.IsVisible();
    });
    EXPECT_TRUE(closedByEscape);
}

TEST_F(Previewing, ItShowsTheLayoutsThePrintDialogChose) {
    Print([](ui::Dialog& dialog) {
        // All three layouts start out chosen in this fixture. Looking at each box before clicking
        // it gives the same result from any starting state, and OK stores the choice that the
        // preview reads.
        for (const int box : {G::kPuzzle, G::kFullSolution}) {
            if (dialog.Item(box).Check() == ui::Checked) {
                EXPECT_TRUE(ui::test::Click(dialog, box));
            }
        }
        if (dialog.Item(G::kSolution).Check() != ui::Checked) {
            EXPECT_TRUE(ui::test::Click(dialog, G::kSolution));
        }
        EXPECT_TRUE(ui::test::Click(dialog, ui::IdOk));
    });
    std::string shown;
    Preview([&](PrintPreviewWindow& preview) { shown = PageText(preview); });
    EXPECT_EQ(shown, "Page 1 of 1") << "the solution alone";
}

TEST_F(Previewing, TheTogglesChangeThePagesAndRedrawTheGrids) {
    Preview([&](PrintPreviewWindow& preview) {
        const int numbered = InkOf(preview, Path("preview-page1.png"));
        EXPECT_GT(numbered, 1000) << "the page shows the title and the grid";
        EXPECT_TRUE(preview.ClickButton(P::kNoNumbers));
        EXPECT_EQ(PageText(preview), "Page 1 of 6");
        EXPECT_LT(InkOf(preview), numbered) << "no numbers in the grid";
        EXPECT_TRUE(preview.ClickButton(P::kNumbers));
        // Exact equality is possible because the same page is drawn again at the same size;
        // anything left over from the other toggle would change the count.
        EXPECT_EQ(InkOf(preview), numbered);
        // End and one page up lead to page 5. Grid only leaves two pages, one each for the puzzle
        // and the solution, so the preview falls back to the last of them, and it stays on page 2
        // when the text returns.
        preview.PressKey(ui::KeyEnd);
        preview.PressKey(ui::KeyPageUp);
        EXPECT_TRUE(preview.ClickButton(P::kGridOnly));
        EXPECT_TRUE(preview.IsPressed(P::kGridOnly));
        EXPECT_FALSE(preview.IsPressed(P::kGridAndText));
        EXPECT_EQ(PageText(preview), "Page 2 of 2");
        EXPECT_TRUE(preview.ClickButton(P::kGridAndText));
        EXPECT_EQ(PageText(preview), "Page 2 of 6");
    });
    std::filesystem::copy_file(Path("preview-page1.png"), std::string(LV_TEST_TMP_DIR) + "/preview-page1.png",
                               std::filesystem::copy_options::overwrite_existing);
}

// Print left at the puzzle and the full solution, grid only, no numbers: the buttons start as the
// pages are, and each toggle changes its own choice alone, never the layouts chosen.
TEST_F(Previewing, TheTogglesStartFromTheChoicesInForceAndEachChangesItsOwn) {
    {
        Persist choices(SettingsRootKey, Persist::kWrite);
        // This clears the Solution box. Puzzle and full solution stay chosen, but the full
        // solution has no page under Grid only, so one page remains; with the text it becomes 2 +
        // 3 = 5.
        choices.WriteDword("PrintingPrintPublication", 0);
        choices.WriteDword("PrintingPrintGridOnly", 1);
        for (const char* key :
             {"PrintingPrintPuzzleNumbers", "PrintingPrintSolutionNumbers", "PrintingPrintPublicationNumbers"})
            choices.WriteDword(key, 0);
    }
    Preview([&](PrintPreviewWindow& preview) {
        EXPECT_EQ(PageText(preview), "Page 1 of 1") << "the puzzle's grid alone";
        EXPECT_TRUE(preview.IsPressed(P::kGridOnly));
        EXPECT_TRUE(preview.IsPressed(P::kNoNumbers));
        const int plain = InkOf(preview);
        ASSERT_TRUE(ui::test::ClickBarButton(preview, P::kNumbers));
        EXPECT_EQ(PageText(preview), "Page 1 of 1") << "still the grid alone";
        EXPECT_GT(InkOf(preview), plain) << "numbers in the grid";
        ASSERT_TRUE(ui::test::ClickBarButton(preview, P::kNoNumbers));
        EXPECT_EQ(InkOf(preview), plain);
        ASSERT_TRUE(ui::test::ClickBarButton(preview, P::kGridAndText));
        EXPECT_EQ(PageText(preview), "Page 1 of 5") << "the puzzle and the full solution, no solution";
        EXPECT_TRUE(preview.IsPressed(P::kNoNumbers));
        // Counted afresh, because the page now carries text as well as the grid and the earlier
        // count no longer compares.
        const int text = InkOf(preview);
        ASSERT_TRUE(ui::test::ClickBarButton(preview, P::kNumbers));
        EXPECT_GT(InkOf(preview), text);
        EXPECT_EQ(PageText(preview), "Page 1 of 5");
    });
    EXPECT_EQ(StoredOption("PrintGridOnly"), 1) << "the preview stores nothing";
    EXPECT_EQ(StoredOption("PrintPuzzleNumbers"), 0);
}

TEST_F(Previewing, AtFirstItCoversTheMainWindowsClientAreaFromOnePixelHigher) {
    run->Frame().Move(ui::Rect::FromSize(60, 50, 700, 500));
    // Lets the move take effect before the client area is read, since the preview is compared with
    // that rectangle.
    ui::PumpWaitingMessages();
    const ui::Rect client = run->Frame().ClientScreenRect();
    ui::Rect shown;
    Preview([&](PrintPreviewWindow& preview) { shown = preview.GetPlacement().normal; });
    EXPECT_EQ(shown.left, client.left);
    EXPECT_EQ(shown.top, client.top - 1);
    EXPECT_EQ(shown.Width(), client.Width());
    // One pixel higher and one pixel taller, so the bottom edge still meets that of the client
    // area.
    EXPECT_EQ(shown.Height(), client.Height() + 1);
}

TEST_F(Previewing, ANewSizeShowsThePageFromItsTopAgain) {
    Preview([](PrintPreviewWindow& preview) {
        preview.TurnWheel(-3);
        // Without a page that has really scrolled, the 0 expected after the resize would hold from
        // the start.
        ASSERT_GT(preview.ScrollPosition().y, 0);
        const ui::Rect place = preview.GetPlacement().normal;
        preview.Move(ui::Rect{place.left, place.top, place.right - 40, place.bottom - 20});
        ui::PumpWaitingMessages();
        EXPECT_EQ(preview.ScrollPosition().y, 0);
    });
}

// The page's bar by the mouse: the thumb, the track on either side of it and the arrows, the page
// and the one block that reads as the thumb going the same way.
TEST_F(Previewing, TheBarsThumbShowsWhereThePageIsAndMovesItAsTheMouseDoes) {
    Preview([](PrintPreviewWindow& preview) {
        constexpr int kLine = 20;
        const auto thumb = [&preview] {
            // Pending messages are handled first, so that the bar is read as painted after the
            // last action and not before it. If no thumb is found the check fails and an empty
            // rectangle is returned in place of a read past the end.
            ui::PumpWaitingMessages();
            const ui::test::ShownBarParts parts = ui::test::ShownScrollBarParts(preview, true);
            EXPECT_EQ(parts.thumbs.size(), 1u) << "one thumb at y " << preview.ScrollPosition().y;
            return parts.thumbs.empty() ? ui::Rect{} : parts.thumbs.front();
        };
        const ui::test::ShownBarParts bar = ui::test::ShownScrollBarParts(preview, true);
        const ui::Rect track = bar.track;
        const int x = bar.bar.left + bar.bar.Width() / 2;
        const auto click = [&](int y) { ASSERT_TRUE(ui::test::ClickIn(preview, {x, y})); };

        const ui::Rect atTop = thumb();
        ASSERT_EQ(preview.ScrollPosition().y, 0);
        EXPECT_EQ(atTop.top, track.top) << "the page at its top, the thumb at the track's top";
        // How far the thumb can travel: with the page at its top, the gap between the thumb's
        // lower edge and the end of the track. The drag below covers half of it.
        const int room = track.bottom - atTop.bottom;
        ASSERT_GT(room, 8) << "the page is taller than the window";

        const int from = atTop.top + atTop.Height() / 2;
        // Pressed at the thumb's middle, moved in two steps and released where the last move
        // ended. The thumb has to travel exactly as far as the mouse, room / 2, within a pixel.
        ASSERT_TRUE(ui::test::PressIn(preview, {x, from}));
        ASSERT_TRUE(ui::test::MoveHeldIn(preview, {x, from + room / 4}));
        ASSERT_TRUE(ui::test::MoveHeldIn(preview, {x, from + room / 2}));
        ASSERT_TRUE(ui::test::ReleaseIn(preview, {x, from + room / 2}));
        const ui::Rect dragged = thumb();
        EXPECT_GT(preview.ScrollPosition().y, 0) << "dragged down, the page scrolls down";
        EXPECT_NEAR(dragged.top, track.top + room / 2, 1) << "the thumb stays under the mouse";

        // Halfway between the thumb and the end of the track, which scrolls by a page. The thumb
        // already stands in the middle, so that page reaches the end.
        click((dragged.bottom + track.bottom) / 2);
        const int bottom = preview.ScrollPosition().y;
        EXPECT_EQ(thumb().bottom, track.bottom) << "a page down, to the page's end";

        // The arrows fill the space between the ends of the bar and those of the track, so the
        // midpoint of that gap hits the arrow.
        click((bar.bar.top + track.top) / 2);
        EXPECT_EQ(preview.ScrollPosition().y, bottom - kLine) << "the upper arrow: a line up";
        EXPECT_LT(thumb().bottom, track.bottom);
        click((track.bottom + bar.bar.bottom) / 2);
        EXPECT_EQ(preview.ScrollPosition().y, bottom) << "the lower arrow: a line down";

        // The click above the thumb goes from the very end to the top in one step, so this holds
        // only while the page's whole scroll range is no longer than one page step.
        click((track.top + thumb().top) / 2);
        EXPECT_EQ(preview.ScrollPosition().y, 0) << "a page up, to the page's top";
        EXPECT_EQ(thumb().top, track.top);
    });
}

TEST_F(Previewing, APreviewClosedMaximisedOpensMaximisedAgain) {
    Preview([](PrintPreviewWindow& preview) {
        EXPECT_FALSE(preview.IsZoomed());
        // The true in the placement is the maximised state, and the rectangle is the size to
        // return to. Escape then closes the window, which stores both.
        preview.SetPlacement(ui::Placement{true, ui::Rect::FromSize(40, 30, 640, 480)});
        preview.PressKey(ui::KeyEscape);
    });
    std::string stored;
    Persist(SettingsRootKey, Persist::kRead).ReadString("PrintPreviewPosition", stored);
    // The stored text starts with the maximised state, so "1," is checked without depending on the
    // numbers of the rectangle behind it.
    EXPECT_EQ(stored.substr(0, 2), "1,") << stored;
    bool zoomed = false;
    Preview([&](PrintPreviewWindow& preview) { zoomed = preview.IsZoomed(); });
    EXPECT_TRUE(zoomed);
}

TEST_F(Previewing, PrintPageAsksForTheFileAndPrintsExactlyThePageShown) {
    int asked = 0;
    ui::test::AnswerFileDialogs files([&](ui::FileDialogKind, ui::FileRequest& request) {
        ++asked;
        request.path = pdf;
        return true;
    });
    Preview([](PrintPreviewWindow& preview) {
        // Two pages down from the first is page 3, the solution, as the puzzle takes up two. Its
        // text in a PDF of one page shows that the page on view was printed and not the first.
        preview.PressKey(ui::KeyPageDown);
        preview.PressKey(ui::KeyPageDown);
        EXPECT_TRUE(preview.ClickButton(P::kPrintPage));
    });
    // The path comes from a file dialog here, not from the print dialog that the fixture answers,
    // and it may be asked for only once.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(PdfPages(pdf), 1);
    const std::vector<std::string> pages = PdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find("SOLUTION ONE"), std::string::npos) << pages[0];
}

TEST_F(Previewing, APageThatCannotBePrintedIsReported) {
    ui::test::AnswerMessageBoxes boxes({ui::IdOk});
    ui::test::AnswerFileDialogs files([&](ui::FileDialogKind, ui::FileRequest& request) {
        // A folder that does not exist makes the write fail after the path was accepted. The click
        // itself still counts as done, and the failure shows only in the message box.
        request.path = Path("missing-folder/page.pdf");
        return true;
    });
    Preview([](PrintPreviewWindow& preview) { EXPECT_TRUE(preview.ClickButton(P::kPrintPage)); });
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, "Printer Error");
}

}  // namespace
