#pragma once
#include <memory>
#include <string>
#include <vector>

#include "layout/PrintPreviewPrintout.h"
#include "platform/gdi/ImageContext.h"
#include "platform/print/PreviewFrame.h"
#include "platform/print/PreviewPage.h"
#include "platform/print/Printer.h"

class PropertyViewHost;

// One group of exclusive toggle buttons for the preview's bar, and the one pressed at the start.
struct PreviewButtonGroup {
    int pressed = 0;
    std::vector<print::PreviewButton> buttons;
};

// The program's print preview: one page of a printout at a time, as large as the window allows
// with the printable area's proportions, under a bar with the derived preview's toggle groups,
// the page number, previous and next, and a button that prints the page shown. The printer and
// the printout belong to the creator and outlive the preview; the page range is read at set-up
// and again when a derived preview changes the printout.
class PrintPreviewWindow : public print::PreviewFrame {
public:
    enum : int { kPrintPage = 5690, kPreviousPage = 5720, kNextPage = 5730, kPageText = 5760 };

    PrintPreviewWindow(std::string settingsName, ui::Window* parent, PropertyViewHost* host, int helpContext,
                       print::Printer* printer, PrintPreviewPrintout* printout, const std::string& title,
                       const std::vector<PreviewButtonGroup>& groups);
    ~PrintPreviewWindow() override;

    // Shows the preview where it stood last and runs it until it is closed.
    int Execute();

    print::PreviewPage& PageView() { return *pageView_; }

    void CmFirstPage();
    void CmLastPage();
    void CmPreviousPage();
    void CmNextPage();
    print::PrintResult CmPrintPage();

    bool OnCommand(int id) override;
    void OnCommandState(ui::CommandState& state) override;
    bool OnKeyDown(int key, unsigned keyState) override;
    void OnSize(ui::Size client) override;
    void OnClosing() override;

protected:
    // After the printout changed: the page range again, then the page shown or the new last. The
    // printout is asked on a context that measures as the printer does, so that it can lay
    // itself out before any page is drawn.
    void ReadPageRange();
    // The same, going back to the first page.
    void ReadPageRangeFromFirst();
    int MaxPage() const { return maxPage_; }
    void ShowPage(int page);
    void UpdateSpeedBar();
    // Places the page view for the client's size; ScrollOverPage then gives the bars the area
    // around it.
    void LayoutPages();
    void ScrollOverPage();

private:
    void SetupSpeedBar(const std::vector<PreviewButtonGroup>& groups);
    bool RestorePlacement();

    std::string settingsName_;
    PropertyViewHost* host_;
    int helpContext_;
    print::Printer* printer_;
    PrintPreviewPrintout* printout_;
    gdi::DeviceCaps caps_;
    gdi::ImageContext printContext_;
    std::unique_ptr<print::PreviewPage> pageView_;
    int margin_ = 0;
    ui::Size pageArea_;
    int fromPage_ = 1;
    int minPage_ = 1;
    int maxPage_ = 0;
};
