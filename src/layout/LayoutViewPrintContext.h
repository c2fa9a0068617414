#pragma once
#include <array>
#include <string>

#include "layout/LayoutModel.h"

namespace layout {

// All three layouts, fully expanded and laid out in twips, for one print or preview run; the
// view's own layout, zoom and expansion are left alone.
class LayoutViewPrintContext {
public:
    explicit LayoutViewPrintContext(const LayoutModel& view);

    int PageCount(int kind) const;
    // Writes one page (0-based) for a context in twips with (0, 0) at the paper's corner; gridRect
    // receives the grid picture's box on the page (top and bottom measured down from the top
    // edge), all zero when the page has none.
    void PrintPage(gdi::DeviceContext& dc, ui::Rect& gridRect, int kind, int page) const;
    // What the printout is called (the PDF's title): the crossword's Title field, else the
    // document's file name, else, before the first save, the first line of the puzzle layout.
    std::string PrintTitle(const std::string& fileName) const;

private:
    const LayoutModel& view_;
    std::array<FormattedTextDocument, LayoutKindCount> documents_;
    std::array<PageIndexList, LayoutKindCount> pages_;
};

}  // namespace layout
