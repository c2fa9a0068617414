#pragma once
#include "platform/print/Printer.h"

class GridViewWindows;
namespace ui {
class Window;
}

namespace layout {

// The page-setup dialog's data from the document's paper settings: margins in thousandths of an
// inch, or in hundredths of a millimetre when the layout unit is metric; the paper code and
// orientation where the document has them.
print::PageSetupRequest PageSetupFromDocument(const GridViewWindows& view);
// Stores what the dialog chose as the document's paper settings (overrides).
void StorePageSetup(GridViewWindows& view, const print::PageSetupRequest& request);

// File > Page Setup: the dialog on the document's paper; after OK the paper and margins the
// layouts paginate on are the document's own. True after OK.
bool RunPageSetup(ui::Window* parent, GridViewWindows& view);
// The printer's setup alone (the print dialog's button): the document keeps its settings.
void RunPrinterSetup(ui::Window* parent, GridViewWindows& view);

}  // namespace layout
