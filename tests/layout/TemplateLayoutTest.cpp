/*
 * Loads three layout templates into a filled 15 x 15 crossword and checks that each lays out and
 * draws properly. The view supplies the layout model with its settings and grid picture. One test
 * measures and prints through recording contexts, the other paints real images and counts dark
 * pixels. A template loads over whatever the one before left in the grid and view, so Load first
 * clears the overridden settings.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "../document/GridTestSupport.h"
#include "gridedit/GridViewWindows.h"
#include "layout/LayoutModel.h"
#include "layout/LayoutViewPrintContext.h"
#include "persist/FileUtilities.h"
#include "platform/gdi/ImageContext.h"
#include "platform/gdi/RecordingContext.h"
#include "platform/ui/Testing.h"

// The system's font configuration keeps what it reads until the process ends; the toolkit reads
// it as soon as a test measures or draws with real fonts.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

const char* const kTemplates[] = {"One Page Two Columns 9pt Clues", "One Page Two Columns 12pt Clues",
                                  "One Page Two Columns with Preamble"};

// A 15 x 15 blocked crossword of 82 lights, each with an ordinary clue and its letters.
const std::vector<std::string> kRows = {
    "....#.....#....", "....#.....#....", "...............", "...#....#...###", "###...#...#....",
    "......#....#...", "....#....#.....", ".....#...#.....", ".....#....#....", "...#....#......",
    "....#...#...###", "###...#....#...", "...............", "....#.....#....", "....#.....#....",
};

struct StockTemplates : ::testing::Test {
    StockTemplates() {
        // The process number keeps test processes running at the same time from sharing one
        // settings file. The variable is set before the application and the view are created, so
        // that code reading it from then on finds this path.
        const std::string settings = LV_TEST_TMP_DIR + "/layout-settings-" + std::to_string(getpid()) + ".lvs";
        setenv("LORIVANE_SETTINGS_FILE", settings.c_str(), 1);
        ui::test::EnsureApplication();
        testing_support::BlockedGrid(grid, kRows);
        view = std::make_unique<GridViewWindows>(&grid);
        view->SetScreenResolution({96, 96});
        int n = 0;
        for (Light* light : grid.Lights()) {
            light->SetClue("Ordinary words for clue " + std::to_string(++n), false);
            light->SetExplanation(std::string("How the wordplay works"), false);
            light->SetText(std::string(static_cast<std::size_t>(light->CellCount()), 'E'));
        }
        grid.Refresh();
    }
    // As Switch Layout does: the page settings of the template before replace the document's.
    int Load(const char* name) {
        // The loop takes SmartQuotes as the last setting; one numbered after it would keep its
        // override from template to template.
        for (int setting = 0; setting <= SmartQuotes; ++setting) view->Dimension(setting).SetOverridden(false);
        return grid.LoadLayout(ProgramFolder() + "Layouts/" + name + ".lvl", true);
    }

    Grid grid;
    std::unique_ptr<GridViewWindows> view;
};

TEST_F(StockTemplates, EachSetsEveryLayoutMacroAndGivesAOnePagePuzzle) {
    for (const char* name : kTemplates) {
        ASSERT_EQ(Load(name), 0) << name << ": " << grid.UnrecognisedPartsText();
        for (std::size_t index = 0; index < Grid::BuiltInMacroCount; ++index)
            EXPECT_FALSE(grid.Macros()[index].value.empty()) << name << " " << grid.MacroName(index);
        EXPECT_EQ(grid.MacroText("Title", false, OutputNone), "Crossword") << name;
        gdi::RecordingContext measure;
        layout::LayoutModel model(grid, *view, measure);
        const layout::LayoutViewPrintContext print(model);
        EXPECT_EQ(print.PageCount(layout::Puzzle), 1) << name;
        ui::Rect gridRect;
        gdi::RecordingContext page;
        print.PrintPage(page, gridRect, layout::Puzzle, 0);
        EXPECT_GT(gridRect.Width(), 0) << name;
        // The document is read for the layout chosen last, so the puzzle is selected before asking
        // whether both clue lists are in it.
        model.SetLayout(layout::Puzzle);
        EXPECT_TRUE(model.Document().HoldsAcrossList && model.Document().HoldsDownList) << name;
    }
    // This reads what the last template loaded has left in the grid, so the template with the
    // preamble must stay last in kTemplates.
    EXPECT_EQ(grid.MacroText("Preamble", false, OutputNone), "Instructions for solvers go here.");
}

TEST_F(StockTemplates, TheThreeLayoutsDrawnWithRealFontsAreNotBlank) {
    ASSERT_EQ(Load(kTemplates[0]), 0);
    ui::test::EnsureApplication();
    for (int kind = 0; kind < layout::LayoutKindCount; ++kind) {
        gdi::ImageContext measureImage(8, 8, ui::Rgb(255, 255, 255));
        // Load clears overrides, so the zoom is set after it, and before the model that uses it is
        // built.
        view->Dimension(LayoutZoomFactor).SetOverride(50);
        layout::LayoutModel model(grid, *view, measureImage.Context());
        model.SetLayout(kind);
        model.SetShowAnswers(kind != layout::Puzzle);
        const ui::Rect page = model.PageRect();
        // Adding the left and top offsets again leaves the same border on the far sides: a page
        // from 10 to 410 gives an image 420 wide.
        gdi::ImageContext image(page.right + page.left, page.bottom + page.top, ui::Rgb(255, 255, 255));
        model.SetClientSize({page.right + page.left, page.bottom + page.top});
        model.Select(0, 0);
        model.Paint(image.Context());
        const ui::Image picture = image.Finish();
        int dark = 0;
        // Every second pixel is sampled in both directions, about a quarter of the page, so 500
        // dark samples stand for roughly 2000 dark pixels.
        for (int y = page.top; y < page.bottom; y += 2)
            for (int x = page.left; x < page.right; x += 2)
                if (ui::RedOf(picture.Pixel(x, y)) < 100) ++dark;
        EXPECT_GT(dark, 500) << "layout " << kind;
        const std::string path = LV_TEST_TMP_DIR + "/stock-layout-" + std::to_string(kind) + ".png";
        EXPECT_TRUE(ui::test::SavePng(picture, path)) << path;
    }
}

}  // namespace
