/*
 * Tests which pages a LorivanePrintout yields for a set of option bits, and where the text and
 * grid land on the paper. The fixture puts three layout macros in a grid and builds a print
 * context over a model of it, which its printouts share. Pages go to a recording context, so the
 * tests read back drawing calls, and the grid paintings come from the fake source. Both records
 * outlast a page and must be cleared before the next one is examined.
 */
#include <gtest/gtest.h>

#include <optional>

#include "FillTesting.h"
#include "LayoutTesting.h"
#include "dictionary/KZDictionaryList.h"
#include "layout/LayoutModel.h"
#include "layout/LorivanePrintout.h"

using namespace layout_testing;
using layout::LorivanePrintout;
using Op = gdi::RecordingContext::Op;

namespace {

// Puzzle pages "P1" and "P2", solution page "S1", full-solution pages "F1" to "F3"; the first page
// of each layout holds the grid picture under its text.
struct PrintoutFixture : ::testing::Test {
    // The context is built last, once the macros whose page breaks decide the page counts are in
    // the grid.
    PrintoutFixture() {
        fill_testing::BlockedGrid(grid, {"...", ".#.", "..."});
        grid.SetMacro("_puzzle", "{\\rtf1 P1\\par \\{Grid\\}\\page P2}");
        grid.SetMacro("_publication", "{\\rtf1 S1\\par \\{Grid\\}}");
        grid.SetMacro("_solution", "{\\rtf1 F1\\par \\{Grid\\}\\page F2\\page F3}");
        printer.SetCapabilities(caps);
        context.emplace(model);
    }
    ~PrintoutFixture() override { KZDictionaryList::ReleaseAll(); }

    LorivanePrintout Printout(layout::PrintOptions options, int alignment = 0, int shift = 0, int offsetY = 0) {
        return LorivanePrintout("Test", source, *context, options, alignment, shift, offsetY);
    }
    // The first text the page writes.
    std::string FirstText(LorivanePrintout& printout, int page) {
        // Clearing first makes the front of the recorded calls belong to this page, which the
        // tests rely on when they read its mapping. The calls stay recorded after the return, so a
        // caller may ignore the text.
        printer.Clear();
        printout.SetPrintParams(&printer, {caps.horzRes, caps.vertRes});
        printout.PrintPage(page, {0, 0, caps.horzRes, caps.vertRes}, 0);
        for (const auto& call : printer.Calls())
            if (call.op == Op::TextOut) return call.text;
        return {};
    }

    // The model is built from grid, source and dc, so these must stay declared before it: members
    // are constructed in order of declaration.
    Grid grid;
    FakeGridSource source{8640, 12960};
    gdi::RecordingContext dc;
    layout::LayoutModel model{grid, source, dc};
    std::optional<layout::LayoutViewPrintContext> context;
    // A 600 dpi printer whose printable area starts a quarter and a fifth of an inch into the paper.
    gdi::DeviceCaps caps{600, 600, 4800, 6300, 150, 120};
    gdi::RecordingContext printer;
};

// Bits 0x01, 0x10 and 0x04 bring in layouts of 2, 1 and 3 pages, so 0x3F gives 6; bits 0x02, 0x08
// and 0x20 add no page. With 0x40 the puzzle and the solution take one page each and the full
// solution none, so 0x3F with 0x40 gives 2.
TEST_F(PrintoutFixture, PageCountsFollowTheOptions) {
    ASSERT_EQ(context->PageCount(layout::Puzzle), 2);
    ASSERT_EQ(context->PageCount(layout::Publication), 1);
    ASSERT_EQ(context->PageCount(layout::Solution), 3);
    const struct {
        int options;
        int pages;
    } cases[] = {
        {0x00, 0},
        {0x02 | 0x08 | 0x20 | 0x40, 0},
        {0x01 | 0x10 | 0x40, 2},
        {0x01 | 0x04 | 0x10 | 0x40, 2},
        {0x10 | 0x40, 1},
        {0x04, 3},
        {0x01, 2},
        {0x3F, 6},
        {0x3F | 0x40, 2},
        {0x01 | 0x04, 5},
    };
    for (const auto& c : cases) {
        auto printout = Printout(static_cast<layout::PrintOptions>(c.options));
        EXPECT_EQ(printout.PageCount(), c.pages) << std::hex << c.options;
        EXPECT_EQ(printout.HasPage(1), c.pages > 0) << std::hex << c.options;
        EXPECT_FALSE(printout.HasPage(c.pages + 1)) << std::hex << c.options;
        int first = 0;
        int last = 0;
        // Without pages the range runs from 1 to 0, so a loop from first to last does nothing.
        printout.GetPageRange(first, last);
        EXPECT_EQ(first, 1);
        EXPECT_EQ(last, c.pages);
    }
    auto printout = Printout(layout::kPrintEverything);
    printout.SetOptions(layout::kPrintEverything | layout::PrintGridOnly);
    EXPECT_EQ(printout.PageCount(), 2);
}

TEST_F(PrintoutFixture, PagesRunThroughPuzzleSolutionAndFullSolutionWithTheirGrids) {
    auto printout = Printout(0x01 | 0x04 | 0x10 | 0x08);  // numbers only in the full solution
    const struct {
        int page;
        const char* text;
        bool grid;
        bool letters;
        bool numbers;
    } cases[] = {
        {1, "P1", true, false, false}, {2, "P2", false, false, false}, {3, "S1", true, true, false},
        {4, "F1", true, true, true},   {5, "F2", false, true, true},   {6, "F3", false, true, true},
    };
    for (const auto& c : cases) {
        source.paints.clear();
        EXPECT_EQ(FirstText(printout, c.page), c.text) << c.page;
        // Asserted rather than expected, because paints[0] below would read past the end if the
        // painting were missing.
        ASSERT_EQ(source.paints.size(), c.grid ? 1u : 0u) << c.page;
        if (!c.grid) continue;
        EXPECT_EQ(source.paints[0].mode, 4);
        EXPECT_EQ(source.paints[0].letters, c.letters) << c.page;
        EXPECT_EQ(source.paints[0].numbers, c.numbers) << c.page;
    }
}

TEST_F(PrintoutFixture, ALayoutPageWritesAtMinusTheBaselineWithThePaperCornerAsOrigin) {
    auto printout = Printout(0x01);
    EXPECT_EQ(FirstText(printout, 1), "P1");
    const auto& mapping = printer.Calls().front();
    ASSERT_EQ(mapping.op, Op::Mapping);
    // 150 and 120 pixels at 600 dpi: 360 and 288 twips.
    EXPECT_EQ((ui::Point{mapping.rect.left, mapping.rect.top}), (ui::Point{360, -288}));
    // The text goes where the page's own line table puts it, at x and minus the baseline.
    gdi::RecordingContext plain;
    ui::Rect box;
    // The same page straight from the context, whose page index starts at 0 where the printout's
    // starts at 1.
    context->PrintPage(plain, box, layout::Puzzle, 0);
    const auto text =
        std::find_if(printer.Calls().begin(), printer.Calls().end(), [](const auto& c) { return c.op == Op::TextOut; });
    ASSERT_NE(text, printer.Calls().end());
    EXPECT_EQ(text->points.front(), plain.Calls().front().points.front());
    EXPECT_EQ(text->points.front().x, kMargin);
    EXPECT_LT(text->points.front().y, -kMargin);
}

TEST_F(PrintoutFixture, TheGridsCornersLandOnTheReportedRectangle) {
    // Set before printing, as the search below recognises the grid's mapping by this width.
    source.natural = {2100, 2100};
    auto printout = Printout(0x01);
    FirstText(printout, 1);
    ui::Rect box;
    context->PrintPage(dc, box, layout::Puzzle, 0);
    ASSERT_LT(box.left, box.right);
    // The anisotropic mapping and the viewport origin that come before the grid's painting.
    const auto mapping = std::find_if(printer.Calls().begin(), printer.Calls().end(),
                                      [](const auto& c) { return c.op == Op::Mapping && c.rect.right == 2100; });
    ASSERT_NE(mapping, printer.Calls().end());
    const auto viewport = std::next(mapping);
    ASSERT_EQ(viewport->op, Op::Viewport);
    const ui::Point extent = mapping->points.front();
    const ui::Point origin = viewport->points.front();
    const auto device = [&](double x, double y) {  // grid logical to device
        return std::pair<double, double>{x * extent.x / 2100.0 + origin.x, y * extent.y / 2100.0 + origin.y};
    };
    // The printable area starts 360 by 288 twips into the paper, so that comes off before scaling:
    // 1800 twips across is (1800 - 360) * 600 / 1440 = 600 pixels.
    const auto expected = [&](int twipsX, int twipsY) {  // paper twips to device
        return std::pair<double, double>{(twipsX - 360) * 600 / 1440.0, (twipsY - 288) * 600 / 1440.0};
    };
    for (const auto& [grid, paper] : {std::pair{device(0, 0), expected(box.left, box.top)},
                                      std::pair{device(2100, -2100), expected(box.right, box.bottom)}}) {
        EXPECT_NEAR(grid.first, paper.first, 1.0);
        EXPECT_NEAR(grid.second, paper.second, 1.0);
    }
}

TEST_F(PrintoutFixture, GridOnlyPagesPlaceTheGridByAlignmentAndOffsets) {
    // The place is the room beside the grid: none of it on the left, half when centred (101 / 2
    // rounds down to 50), all on the right. A grid wider than the page gives a negative place, and
    // the value 7 is treated as AlignRight is.
    EXPECT_EQ(LorivanePrintout::GridPlace(LorivanePrintout::AlignCentre, 2101, 2000), 50);
    EXPECT_EQ(LorivanePrintout::GridPlace(LorivanePrintout::AlignLeft, 2101, 2000), 0);
    EXPECT_EQ(LorivanePrintout::GridPlace(LorivanePrintout::AlignRight, 1500, 2000), -500);
    EXPECT_EQ(LorivanePrintout::GridPlace(7, 2101, 2000), 101);
    // 1440 dpi: a printable width of 2101 twips leaves 101 twips beside the 2000-twip grid.
    caps = gdi::DeviceCaps{1440, 1440, 2101, 3000, 0, 0};
    // The printer still has the capabilities given in the constructor, while FirstText takes the
    // page size from caps, so both must change together.
    printer.SetCapabilities(caps);
    auto printout = Printout(0x01 | 0x10 | 0x20 | 0x40, LorivanePrintout::AlignCentre, -30, 70);
    for (int page : {1, 2}) {
        source.paints.clear();
        FirstText(printout, page);
        ASSERT_EQ(printer.Calls().front().op, Op::Mapping);
        // The origin is the shift less the place, -30 - 50 = -80, which puts the grid's left edge
        // 80 twips into the printable width.
        EXPECT_EQ((ui::Point{printer.Calls().front().rect.left, printer.Calls().front().rect.top}),
                  (ui::Point{-30 - 50, 70}));
        ASSERT_EQ(source.paints.size(), 1u);
        EXPECT_EQ(source.paints[0].letters, page == 2) << "the puzzle grid first, then the solution grid";
        EXPECT_EQ(source.paints[0].numbers, page == 2) << "each grid numbered by its own bit";
    }
}

}  // namespace
