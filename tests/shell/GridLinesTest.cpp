// The grid wherever the program draws it at a size where its thin lines fall below a pixel: the
// printed PDF rendered at low resolutions, Print Preview and the layout view at their zooms, and
// the layout copied to the clipboard. An outside judge (grid-lines.py, over ImageMagick) finds
// every interior line of the grid in each picture and weighs the rings of the circled squares
// against those lines, and LibreOffice renders the copied RTF.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "PdfTesting.h"
#include "ShellTesting.h"
#include "document/GridViewAppearance.h"
#include "layout/LayoutCommands.h"
#include "layout/LayoutViewWindows.h"
#include "layout/PrintPreviewWindow.h"
#include "layoutwindows/GridOutputViewWindows.h"
#include "platform/print/Printer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Testing.h"
#include "shell/FrameMenus.h"

// The font configuration keeps its caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

using shell_test::Capture;

constexpr int kSquares = 15;
constexpr int kScreenDpi = 96;
constexpr int kMargin = 4;  // pixels kept around the grid's box in a screenshot

// Circled squares, column and row from 0: numbered ones in the top row and the left column, and
// two unnumbered ones inside.
constexpr std::pair<int, int> kCircled[] = {{0, 0}, {4, 0}, {8, 0}, {0, 4}, {2, 2}, {6, 6}};

// The judge's verdict on a picture of the fifteen by fifteen grid: "ok ..." or "FAIL ...".
std::string Judge(const std::string& picture) {
    std::string circles;
    for (const auto& [column, row] : kCircled)
        circles += (circles.empty() ? "" : ",") + std::to_string(column + 1) + ":" + std::to_string(row + 1);
    return Capture("python3 '" + LV_SCRIPTS_DIR + "/check-exports.d/grid-lines.py' '" + picture + "' " +
                   std::to_string(kSquares) + " " + std::to_string(kSquares) + " --circles " + circles);
}

bool Installed(const char* program) { return !Capture(std::string("sh -c 'command -v ") + program + "'").empty(); }

// A picture kept in the test folder for a person to look at.
std::string Kept(const std::string& name) { return std::string(LV_TEST_TMP_DIR) + "/grid-lines-" + name; }

// The fifteen by fifteen crossword, some squares circled, under a puzzle layout of a title line,
// the grid and the clues.
struct GridLines : shell_test::SettingsFixture {
    void SetUp() override {
        SettingsFixture::SetUp();
        if (!Installed("convert") || !Installed("python3")) GTEST_SKIP() << "ImageMagick or python3 is missing";
        run = std::make_unique<shell_test::ProgramRun>(
            std::vector<std::string>{CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
        Grid& grid = run->grid;
        for (const auto& [column, row] : kCircled) grid.CellAt(column, row)->SetMarker(1);
        grid.LoadLayout(std::string(LV_FIXTURES_DIR) + "/layout/fixture.lvl", false);
        grid.SetMacro("_puzzle", "{\\rtf1 PUZZLE TITLE\\par \\{Grid\\}\\par Across\\par \\{Across\\}}");
        run->Frame().Resize(1000, 900);
        ui::PumpWaitingMessages();
    }
    void TearDown() override {
        run.reset();
        SettingsFixture::TearDown();
    }
    LayoutViewWindows& Layout() { return run->Frame().LayoutView(); }

    std::unique_ptr<shell_test::ProgramRun> run;
};

TEST_F(GridLines, ThePrintedPuzzlePageKeepsEveryLineAtLowResolutions) {
    if (!Installed("pdftoppm")) GTEST_SKIP() << "poppler's tools are missing";
    const std::string pdf = Path("puzzle.pdf");
    print::AnswerPrintDialogs printDialog{[&](print::PrintRequest& request) {
        request.outputFile = pdf;
        return true;
    }};
    ui::test::WhenModal([](ui::Dialog& dialog) { EXPECT_TRUE(ui::test::Click(dialog, ui::IdOk)); });
    ASSERT_TRUE(ui::test::Command(run->Frame(), shellcmd::FilePrint));
    ASSERT_GE(shell_test::PdfPages(pdf), 1);
    for (const int dpi : {72, 100, 150}) {
        const std::string page = Kept("pdf-" + std::to_string(dpi));
        Capture("pdftoppm -r " + std::to_string(dpi) + " -f 1 -l 1 -singlefile -png '" + pdf + "' '" + page + "'");
        EXPECT_EQ(Judge(page + ".png").rfind("ok", 0), 0u) << dpi << " dpi: " << Judge(page + ".png");
    }
}

TEST_F(GridLines, PrintPreviewKeepsEveryLineAtHalfThreeQuartersAndFullSize) {
    print::PreviewFrame::WhenModal([&](print::PreviewFrame& frame) {
        auto& preview = static_cast<PrintPreviewWindow&>(frame);
        print::PreviewPage& page = preview.PageView();
        for (const int percent : {50, 75, 100}) {
            // The paper's width at this share of its size on a screen, for the page shown.
            const gdi::DeviceCaps caps = page.Capabilities();
            const int wanted = caps.horzRes * kScreenDpi * percent / (caps.logPixelsX * 100);
            const ui::Rect outer = preview.GetPlacement().normal;
            const int chrome = outer.Width() - page.Grab().Width();
            preview.SetPlacement(ui::Placement{false, ui::Rect::FromSize(0, 0, wanted + chrome, outer.Height())});
            ui::PumpWaitingMessages();
            const ui::Image shown = page.Grab();
            EXPECT_NEAR(shown.Width(), wanted, wanted / 20) << percent;
            const std::string png = Kept("preview-" + std::to_string(percent) + ".png");
            ASSERT_TRUE(ui::test::SavePng(shown, png));
            EXPECT_EQ(Judge(png).rfind("ok", 0), 0u) << percent << "%: " << Judge(png);
        }
        preview.Close();
    });
    ASSERT_TRUE(ui::test::Command(run->Frame(), shellcmd::PrintPreview));
}

// The zooms of the Layout View Properties' buttons; the fixture's grid is as wide as it is tall.
TEST_F(GridLines, TheLayoutViewKeepsEveryLineAndSquareCellsAtEachZoom) {
    ASSERT_TRUE(ui::test::Command(run->Frame(), shellcmd::ViewPuzzleLayout));
    for (const int percent : {50, 75, 100, 150}) {
        Layout().SetZoom(percent);
        ui::PumpWaitingMessages();
        const std::string png = Kept("layout-" + std::to_string(percent) + ".png");
        // The view around the grid's box, without the page's own outline.
        const ui::Image shot = Layout().Grab();
        const ui::Point scroll = Layout().ScrollPosition();
        ui::Rect box = Layout().Model().GridRect();
        EXPECT_NEAR(box.Width(), box.Height(), 1) << percent << "%";
        box = ui::Rect{box.left - scroll.x - kMargin, box.top - scroll.y - kMargin, box.right - scroll.x + kMargin,
                       box.bottom - scroll.y + kMargin};
        ASSERT_GE(box.left, 0);
        ASSERT_LE(box.bottom, shot.Height()) << "the grid is in view at " << percent << "%";
        ui::Image around(box.Width(), box.Height());
        for (int y = 0; y < box.Height(); ++y)
            for (int x = 0; x < box.Width(); ++x) around.SetPixel(x, y, shot.Pixel(box.left + x, box.top + y));
        ASSERT_TRUE(ui::test::SavePng(around, png));
        EXPECT_EQ(Judge(png).rfind("ok", 0), 0u) << percent << "%: " << Judge(png);
    }
}

TEST_F(GridLines, CopyingTheWholeLayoutCarriesTheGridAsAPictureAndAsTextArt) {
    ASSERT_TRUE(ui::test::Command(run->Frame(), shellcmd::ViewPuzzleLayout));
    layout::LayoutModel& model = Layout().Model();
    model.Select(0, model.Length());
    ASSERT_TRUE(ui::test::Command(Layout(), layoutcmd::Copy));

    // The text art: a border line of fifteen squares, and a row that starts with the number 1.
    const std::string text = ui::ClipboardText();
    std::string border = "+";
    for (int square = 0; square < kSquares; ++square) border += "----+";
    EXPECT_NE(text.find(border), std::string::npos) << text;
    EXPECT_NE(text.find("|1   |"), std::string::npos) << text;
    EXPECT_NE(text.find("PUZZLE TITLE"), std::string::npos);
    EXPECT_EQ(text.find(Grid::kGridCharacter), std::string::npos);

    const std::optional<std::string> rtf = ui::ClipboardRtf();
    ASSERT_TRUE(rtf.has_value());
    EXPECT_NE(rtf->find("{\\pict\\wmetafile8"), std::string::npos);
    if (!Installed("soffice")) GTEST_SKIP() << "LibreOffice is missing";
    const std::string file = Path("copied.rtf");
    {
        std::ofstream out(file, std::ios::binary);
        out << *rtf;
    }
    Capture("soffice -env:UserInstallation=file://" + Path("office-profile") +
            " --headless --convert-to png --outdir '" + Path("office") + "' '" + file + "'");
    const std::string page = Kept("copied-rtf.png");
    ASSERT_TRUE(std::filesystem::exists(Path("office/copied.png")));
    std::filesystem::copy_file(Path("office/copied.png"), page, std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(Judge(page).rfind("ok", 0), 0u) << Judge(page);
}

}  // namespace
