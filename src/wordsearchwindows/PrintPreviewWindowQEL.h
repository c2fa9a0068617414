#pragma once
#include "layout/PrintPreviewWindow.h"
#include "wordsearchwindows/QELPrintout.h"

// The preview of a results printout, with two exclusive buttons that print all results or only
// the selected ones; the second works only when the results had a selection.
class PrintPreviewWindowQEL : public PrintPreviewWindow {
public:
    enum : int { kAllResults = 9840, kSelectedResults = 9850, kHelpContext = 11330 };

    // The button group the callers pass: selected results pressed when the dialog data asks for
    // the selection.
    static PreviewButtonGroup ResultButtons(const print::PrintDialogData& dialog);

    PrintPreviewWindowQEL(std::string settingsName, ui::Window* parent, PropertyViewHost* host, print::Printer* printer,
                          QELPrintout* printout, bool hasSelection, const std::string& title,
                          const std::vector<PreviewButtonGroup>& groups);

    bool OnCommand(int id) override;
    void OnCommandState(ui::CommandState& state) override;
    // Prints the selected results only (9850) or all (9840): the pages anew from the first one.
    void ToggleSelected(int id);

private:
    print::Printer* printer_;
    bool hasSelection_;
};
