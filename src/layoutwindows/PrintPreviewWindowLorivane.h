#pragma once
#include "layout/LorivanePrintout.h"
#include "layout/PrintPreviewWindow.h"

class GridViewWindows;

// The crossword's print preview: the layouts the printout was given to print, with toggles for the
// grids' numbers and for the grids alone. The toggles start as those choices stand, each changes
// its own choice alone, and nothing of them is stored.
class PrintPreviewWindowLorivane : public PrintPreviewWindow {
public:
    enum : int { kNoNumbers = 5740, kNumbers = 5750, kGridOnly = 9860, kGridAndText = 9870, kHelpContext = 5790 };

    PrintPreviewWindowLorivane(ui::Window* parent, GridViewWindows* view, print::Printer* printer,
                               layout::LorivanePrintout* printout, const std::string& title);

    bool OnCommand(int id) override;

private:
    layout::LorivanePrintout* printout_;
    layout::PrintOptions numbers_;  // what "Grid with numbers" puts back
};
