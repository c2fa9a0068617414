#pragma once
#include "layout/LorivanePrintout.h"
#include "layout/PrintPreviewWindow.h"

class GridViewWindows;

// The crossword's print preview: the puzzle, the solution and (with text) the full solution, with
// toggles for the grids' numbers and for the grids alone. The toggles start as numbers with text
// each time and are not stored; the Print Crossword dialog's choices do not apply here.
class PrintPreviewWindowLorivane : public PrintPreviewWindow {
public:
    enum : int { kNoNumbers = 5740, kNumbers = 5750, kGridOnly = 9860, kGridAndText = 9870, kHelpContext = 5790 };

    PrintPreviewWindowLorivane(ui::Window* parent, GridViewWindows* view, print::Printer* printer,
                               layout::LorivanePrintout* printout, const std::string& title);

    bool OnCommand(int id) override;
    void ApplyToggles();

private:
    layout::LorivanePrintout* printout_;
};
