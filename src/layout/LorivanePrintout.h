#pragma once
#include "layout/LayoutGridSource.h"
#include "layout/LayoutViewPrintContext.h"
#include "layout/PrintOptions.h"
#include "layout/PrintPreviewPrintout.h"

namespace layout {

// The crossword printout: the pages of the puzzle, solution and full-solution layouts in that
// order, or the puzzle and solution grids alone, one a page. The print context lays the pages
// out; the grid view draws the grid picture into the box each page reserves for it.
class LorivanePrintout : public PrintPreviewPrintout {
public:
    enum Alignment { AlignLeft = 0, AlignCentre = 1, AlignRight = 2 };

    // gridShiftX is the horizontal grid offset negated; gridOffsetY grows downward. Both twips.
    LorivanePrintout(std::string title, LayoutGridSource& gridView, const LayoutViewPrintContext& context,
                     PrintOptions options, int alignment, int gridShiftX, int gridOffsetY);

    PrintOptions Options() const { return options_; }
    void SetOptions(PrintOptions options) { options_ = options; }
    int PageCount() const;

    bool HasPage(int page) override { return page >= 1 && PageCount() >= page; }
    void GetPageRange(int& first, int& last) override;
    void PrintPage(int page, const ui::Rect& rect, unsigned flags) override;

    // Where a grid-only page puts the grid across the printable width (both twips).
    static int GridPlace(int alignment, int printableWidth, int gridWidth);

private:
    bool Has(PrintOptions bit) const { return (options_ & bit) != 0; }
    int LayoutPages(PrintOptions bit, int kind) const;
    void PaintGridOnlyPage(gdi::DeviceContext& dc, int page, const ui::Rect& rect);
    void PaintLayoutPage(gdi::DeviceContext& dc, int page, const ui::Rect& rect);

    LayoutGridSource& gridView_;
    const LayoutViewPrintContext& context_;
    PrintOptions options_;
    int alignment_;
    int gridWidth_;
    int gridShiftX_;
    int gridOffsetY_;
};

}  // namespace layout
