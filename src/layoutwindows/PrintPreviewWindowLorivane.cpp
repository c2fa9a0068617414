#include "layoutwindows/PrintPreviewWindowLorivane.h"

// The crossword's print preview, with toggles for the grids' numbers and for the grids alone that
// start afresh each time, so that previewing never changes what the Print dialog will print.

#include "gridedit/GridViewWindows.h"

namespace {

using P = PrintPreviewWindowLorivane;

std::vector<PreviewButtonGroup> ToggleGroups() {
    return {
        {P::kNumbers,
         {{P::kNumbers, "format-list-ordered", "Print grid with cell numbers", "Grid with numbers"},
          {P::kNoNumbers, "table", "Print grid without cell numbers", "Grid without numbers"}}},
        {P::kGridAndText,
         {{P::kGridAndText, "view-list-text", "Print the complete crossword", "Grid and text"},
          {P::kGridOnly, "view-grid", "Print the grid only", "Grid only"}}},
    };
}

}  // namespace

PrintPreviewWindowLorivane::PrintPreviewWindowLorivane(ui::Window* parent, GridViewWindows* view,
                                                       print::Printer* printer, layout::LorivanePrintout* printout,
                                                       const std::string& title)
    : PrintPreviewWindow("PrintPreview", parent, view, kHelpContext, printer, printout, title, ToggleGroups()),
      printout_(printout) {}

bool PrintPreviewWindowLorivane::OnCommand(int id) {
    switch (id) {
        case kNoNumbers:
        case kNumbers:
        case kGridOnly:
        case kGridAndText:
            ApplyToggles();
            return true;
        default:
            return PrintPreviewWindow::OnCommand(id);
    }
}

void PrintPreviewWindowLorivane::ApplyToggles() {
    const bool numbers = IsPressed(kNumbers);
    const bool gridOnly = IsPressed(kGridOnly);
    layout::PrintOptions options = layout::PrintPuzzle | layout::PrintSolution;
    if (numbers)
        options |= layout::PrintPuzzleNumbers | layout::PrintFullSolutionNumbers | layout::PrintSolutionNumbers;
    options |= gridOnly ? layout::PrintGridOnly : layout::PrintFullSolution;
    printout_->SetOptions(options);
    ReadPageRange();
}
