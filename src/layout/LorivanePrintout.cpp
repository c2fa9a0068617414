/*
 * Numbers the pages of a print job and draws each one on request. The page count and the drawing
 * code both build on the same per-layout counts, so a page number always resolves to the layout it
 * was counted for. A layout page is drawn in two passes: the print context draws the page and
 * reports the box left for the grid, then the grid view paints into that box under a temporary
 * mapping.
 */
#include "layout/LorivanePrintout.h"

// The crossword's printout: the chosen layouts' pages in order, or the grids alone, each page drawn
// from the print context with the grid picture placed in the box the layout reserved for it.

#include <cmath>

namespace layout {

namespace {

constexpr int kTwipsPerInch = 1440;
// The grid view's drawing mode for a printer: twips, y up, the grid from (0, 0) right and down.
constexpr int kPrinterMode = 4;

// Adding 0.5 before truncation rounds correctly only for values that aren't negative: 100 pixels
// at 600 dpi give 240 twips.
int ToTwips(int pixels, int dpi) { return static_cast<int>(pixels * static_cast<double>(kTwipsPerInch) / dpi + 0.5); }
// Rounds negative values properly too, which matters when a grid edge lies before the start of the
// printable area.
int ToPixels(int twips, int dpi) {
    return static_cast<int>(std::lround(twips * static_cast<double>(dpi) / kTwipsPerInch));
}

}  // namespace

LorivanePrintout::LorivanePrintout(std::string title, LayoutGridSource& gridView, const LayoutViewPrintContext& context,
                                   PrintOptions options, int alignment, int gridShiftX, int gridOffsetY)
    : PrintPreviewPrintout(std::move(title)),
      gridView_(gridView),
      context_(context),
      options_(options),
      alignment_(alignment),
      gridWidth_(gridView.GridExtent(1.0, 1.0).width),
      gridShiftX_(gridShiftX),
      gridOffsetY_(gridOffsetY) {}

int LorivanePrintout::LayoutPages(PrintOptions bit, int kind) const {
    // A layout that isn't chosen takes no pages, so the start pages computed from these counts
    // close up over it.
    if (!Has(bit)) return 0;
    return Has(PrintGridOnly) ? 1 : context_.PageCount(kind);
}

int LorivanePrintout::PageCount() const {
    // The full solution has no page in a grids-only job.
    const int fullSolution = Has(PrintFullSolution) && !Has(PrintGridOnly) ? context_.PageCount(Solution) : 0;
    return LayoutPages(PrintPuzzle, Puzzle) + LayoutPages(PrintSolution, Publication) + fullSolution;
}

void LorivanePrintout::GetPageRange(int& first, int& last) {
    first = 1;
    // With nothing chosen this is 0, giving an empty range of 1 to 0.
    last = PageCount();
}

int LorivanePrintout::GridPlace(int alignment, int printableWidth, int gridWidth) {
    // Negative when the grid is wider than the printable width; centring then lets it overhang on
    // both sides.
    const int free = printableWidth - gridWidth;
    switch (alignment) {
        case AlignLeft:
            return 0;
        case AlignCentre:
            return free / 2;
        default:
            return free;
    }
}

void LorivanePrintout::PrintPage(int page, const ui::Rect& rect, unsigned /*flags*/) {
    gdi::DeviceContext* dc = DC();
    if (dc == nullptr) return;
    if (Has(PrintGridOnly))
        PaintGridOnlyPage(*dc, page, rect);
    else
        PaintLayoutPage(*dc, page, rect);
}

void LorivanePrintout::PaintGridOnlyPage(gdi::DeviceContext& dc, int page, const ui::Rect& rect) {
    const gdi::DeviceCaps caps = dc.Capabilities();
    const int printable = caps.horzRes * kTwipsPerInch / caps.logPixelsX;
    const int place = GridPlace(alignment_, printable, gridWidth_);
    // Page 1 is the solution grid when the puzzle isn't chosen.
    const bool puzzle = Has(PrintPuzzle) && page == 1;
    const bool numbers = Has(puzzle ? PrintPuzzleNumbers : PrintSolutionNumbers);
    // Lowering the origin's x by the place moves the grid right by that many twips.
    dc.SetMapping(gdi::MappingMode::Twips, {}, {}, ui::Point{gridShiftX_ - place, gridOffsetY_});
    gridView_.PaintGrid(dc, false, rect, kPrinterMode, !puzzle, numbers, nullptr);
}

void LorivanePrintout::PaintLayoutPage(gdi::DeviceContext& dc, int page, const ui::Rect& rect) {
    const gdi::DeviceCaps caps = dc.Capabilities();
    // The printable area starts this far into the paper; the layouts measure from the paper's edge.
    const int offX = ToTwips(caps.physicalOffsetX, caps.logPixelsX);
    const int offY = ToTwips(caps.physicalOffsetY, caps.logPixelsY);
    dc.SetMapping(gdi::MappingMode::Twips, {}, {}, ui::Point{offX, -offY});

    // With two puzzle pages and one publication page, the starts are 3 and 4, so page 4 is index 0
    // of the full solution.
    const int solutionStart = 1 + LayoutPages(PrintPuzzle, Puzzle);
    const int fullStart = solutionStart + LayoutPages(PrintSolution, Publication);
    int kind = Solution;
    int index = page - fullStart;
    bool letters = true;
    bool numbers = Has(PrintFullSolutionNumbers);
    if (page < solutionStart) {
        kind = Puzzle;
        index = page - 1;
        letters = false;
        numbers = Has(PrintPuzzleNumbers);
    } else if (page < fullStart) {
        kind = Publication;
        index = page - solutionStart;
        numbers = Has(PrintSolutionNumbers);
    }
    ui::Rect grid;
    context_.PrintPage(dc, grid, kind, index);
    if (grid.left >= grid.right || grid.top >= grid.bottom) return;

    // The grid at its natural size in twips, stretched over the box the page keeps for it.
    const ui::Size natural = gridView_.GridExtent(1.0, 1.0);
    if (natural.width <= 0 || natural.height <= 0) return;
    // Each edge is rounded by itself and then subtracted, so the box agrees to the pixel with the
    // origin set below.
    const ui::Size box{ToPixels(grid.right - offX, caps.logPixelsX) - ToPixels(grid.left - offX, caps.logPixelsX),
                       ToPixels(grid.bottom - offY, caps.logPixelsY) - ToPixels(grid.top - offY, caps.logPixelsY)};
    // The negative height keeps y pointing up, as the grid's drawing mode expects.
    dc.SetMapping(gdi::MappingMode::Anisotropic, natural, ui::Size{box.width, -box.height}, ui::Point{});
    dc.SetViewportOrigin(
        ui::Point{ToPixels(grid.left - offX, caps.logPixelsX), ToPixels(grid.top - offY, caps.logPixelsY)});
    gridView_.PaintGrid(dc, false, rect, kPrinterMode, letters, numbers, nullptr);
    // The page's own mapping is put back, so the box's origin and scale don't carry over into
    // later drawing.
    dc.SetViewportOrigin(ui::Point{});
    dc.SetMapping(gdi::MappingMode::Twips, {}, {}, ui::Point{offX, -offY});
}

}  // namespace layout
