/*
 * The kSelection flag in the printer's dialog data holds the choice: ResultButtons reads it for
 * the button pressed at the start, and ToggleSelected writes it and then has the pages read again.
 */
#include "wordsearchwindows/PrintPreviewWindowQEL.h"

// The preview of a results printout, with the choice between all and the selected results made on
// its bar, which paginates the printout afresh from the first page.

#include "platform/ui/Application.h"

using print::PrintDialogData;

PreviewButtonGroup PrintPreviewWindowQEL::ResultButtons(const PrintDialogData& dialog) {
    const bool selection = (dialog.flags & PrintDialogData::kSelection) != 0;
    return {selection ? kSelectedResults : kAllResults,
            {{kAllResults, "view-list-text", "Print all results", "All Results"},
             {kSelectedResults, "edit-select-all", "Print selected results", "Selected Results"}}};
}

PrintPreviewWindowQEL::PrintPreviewWindowQEL(std::string settingsName, ui::Window* parent, PropertyViewHost* host,
                                             print::Printer* printer, QELPrintout* printout, bool hasSelection,
                                             const std::string& title, const std::vector<PreviewButtonGroup>& groups)
    : PrintPreviewWindow(std::move(settingsName), parent, host, kHelpContext, printer, printout, title, groups),
      printer_(printer),
      hasSelection_(hasSelection) {}

bool PrintPreviewWindowQEL::OnCommand(int id) {
    // The two result buttons are used up here even when the choice stays the same; other commands
    // go to the base preview.
    if (id != kAllResults && id != kSelectedResults) return PrintPreviewWindow::OnCommand(id);
    ToggleSelected(id);
    return true;
}

void PrintPreviewWindowQEL::OnCommandState(ui::CommandState& state) {
    // Without a selection there would be nothing to narrow the printout to, so only this button
    // can be disabled here.
    if (state.id == kSelectedResults)
        state.enabled = hasSelection_;
    else
        PrintPreviewWindow::OnCommandState(state);
}

void PrintPreviewWindowQEL::ToggleSelected(int id) {
    // A reference, so the change lands in the printer's own data and must be made before the pages
    // are read again.
    unsigned& flags = printer_->DialogData().flags;
    const unsigned before = flags;
    if (id == kSelectedResults)
        flags |= PrintDialogData::kSelection;
    else
        flags &= ~PrintDialogData::kSelection;
    // Pressing the button already in force changes no flag and saves the slow pagination.
    if (flags == before) return;
    const ui::WaitCursor wait;
    ReadPageRangeFromFirst();
}
