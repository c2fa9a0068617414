#include "layoutwindows/PrintPreviewWindowLorivane.h"

// The crossword's print preview, with toggles for the grids' numbers and for the grids alone. They
// start from the choices the printout was given and change only the preview's copy of them, so
// that previewing never changes what the Print dialog will print.

#include "gridedit/GridViewWindows.h"

namespace {

using P = PrintPreviewWindowLorivane;

// The pressed buttons show what the pages show.
std::vector<PreviewButtonGroup> ToggleGroups(layout::PrintOptions options) {
    return {
        {layout::PrintedNumbers(options) != 0 ? P::kNumbers : P::kNoNumbers,
         {{P::kNumbers, "format-list-ordered", "Print grid with cell numbers", "Grid with numbers"},
          {P::kNoNumbers, "table", "Print grid without cell numbers", "Grid without numbers"}}},
        {(options & layout::PrintGridOnly) != 0 ? P::kGridOnly : P::kGridAndText,
         {{P::kGridAndText, "view-list-text", "Print the complete crossword", "Grid and text"},
          {P::kGridOnly, "view-grid", "Print the grid only", "Grid only"}}},
    };
}

// The numbers "Grid with numbers" shows: those chosen for printing, or every grid's when the pages
// show none.
layout::PrintOptions NumbersToShow(layout::PrintOptions options) {
    return layout::PrintedNumbers(options) != 0 ? options & layout::kPrintAllNumbers : layout::kPrintAllNumbers;
}

}  // namespace

PrintPreviewWindowLorivane::PrintPreviewWindowLorivane(ui::Window* parent, GridViewWindows* view,
                                                       print::Printer* printer, layout::LorivanePrintout* printout,
                                                       const std::string& title)
    : PrintPreviewWindow("PrintPreview", parent, view, kHelpContext, printer, printout, title,
                         ToggleGroups(printout->Options())),
      printout_(printout),
      numbers_(NumbersToShow(printout->Options())) {}

bool PrintPreviewWindowLorivane::OnCommand(int id) {
    layout::PrintOptions options = printout_->Options();
    switch (id) {
        case kNumbers:
            options = (options & ~layout::kPrintAllNumbers) | numbers_;
            break;
        case kNoNumbers:
            options &= ~layout::kPrintAllNumbers;
            break;
        case kGridOnly:
            options |= layout::PrintGridOnly;
            break;
        case kGridAndText:
            options &= ~layout::PrintGridOnly;
            break;
        default:
            return PrintPreviewWindow::OnCommand(id);
    }
    printout_->SetOptions(options);
    ReadPageRange();
    return true;
}
