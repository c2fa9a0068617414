/*
 * Runs a modal preview that shows one page of a printout and prints it on request. The constructor
 * builds the bar, then the page view, and then asks the printout for its page range; Execute puts
 * the window where it last stood and lays the page out for that size. Buttons and keys go through
 * the Cm methods, which check the range and end in ShowPage. ShowPage keeps fromPage_, the page
 * view and the bar's text in step, so a page change should go through it. Layout and scrolling are
 * two steps: LayoutPages works out pageArea_ and ScrollOverPage hands it to the bars.
 */
#include "layout/PrintPreviewWindow.h"

// The program's print preview over the platform's preview frame: the page shown as large as the
// window allows, the page and print buttons, the toggle groups derived previews add, and the
// window's placement kept between runs.

#include <cstdio>

#include "persist/Persist.h"
#include "platform/SystemQueries.h"
#include "platform/ui/Notification.h"
#include "propview/PropertyViewHost.h"

namespace {

constexpr int kGroupGap = 20;
constexpr int kSmallGap = 6;
constexpr int kPageTextCharacters = 8;
// Applied to the side of the page that follows from the other one, which makes it a little shorter
// than the exact proportion.
constexpr int kPageSharePercent = 95;
constexpr int kPercent = 100;
constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;
// Larger than any page area, so that the range set after a resize always differs from it and
// shows on the bars.
constexpr int kResizingRange = 32766;

const print::PreviewButton kPreviousButton{PrintPreviewWindow::kPreviousPage, "go-previous",
                                           "Display the page before the one shown", "Show previous page"};
const print::PreviewButton kNextButton{PrintPreviewWindow::kNextPage, "go-next", "Display the page after the one shown",
                                       "Show next page"};
const print::PreviewButton kPrintPageButton{PrintPreviewWindow::kPrintPage, "document-print",
                                            "Print the page being displayed", "Print page"};

}  // namespace

// The order matters: printContext_ is built from caps_, the bar needs its text gadget before
// UpdateSpeedBar writes to it, and pageView_ must exist before ReadPageRange, which ends in
// ShowPage.
PrintPreviewWindow::PrintPreviewWindow(std::string settingsName, ui::Window* parent, PropertyViewHost* host,
                                       int helpContext, print::Printer* printer, PrintPreviewPrintout* printout,
                                       const std::string& title, const std::vector<PreviewButtonGroup>& groups)
    : print::PreviewFrame(parent, title),
      settingsName_(std::move(settingsName)),
      host_(host),
      helpContext_(helpContext),
      printer_(printer),
      printout_(printout),
      caps_(printer->Capabilities()),
      printContext_(1, 1, ui::Rgb(255, 255, 255), nullptr, caps_) {
    SetupSpeedBar(groups);
    SetButtonToolTip(kPrintPage, "Print Page (" + printer_->DeviceName() + ")");
    // Over the parent's client area from one pixel above it, so that its own title bar lies over
    // the parent's and on screen.
    ui::Rect around = parent != nullptr && parent->HasWindow() ? parent->ClientScreenRect()
                                                               : ui::Rect{0, 0, kDefaultWidth, kDefaultHeight};
    around.top -= 1;
    Move(around);
    // Half a scroll bar's width: 17 pixels give 34 / 4 = 8.
    margin_ = (ScrollBarWidth() + ScrollBarWidth()) / 4;
    pageView_ = std::make_unique<print::PreviewPage>(&Client(), *printout_, caps_);
    ReadPageRange();
}

PrintPreviewWindow::~PrintPreviewWindow() { pageView_.reset(); }

void PrintPreviewWindow::SetupSpeedBar(const std::vector<PreviewButtonGroup>& groups) {
    for (const PreviewButtonGroup& group : groups) {
        AddToggleGroup(group.buttons, group.pressed);
        AddSeparator(kGroupGap);
    }
    AddTextGadget(kPageText, kPageTextCharacters);
    AddSeparator(kSmallGap);
    AddCommandButton(kPreviousButton);
    AddCommandButton(kNextButton);
    AddSeparator(kGroupGap);
    AddCommandButton(kPrintPageButton);
}

// The placement comes first because LayoutPages measures the client area that it leaves, and the
// scroll range comes after the layout that computes it.
int PrintPreviewWindow::Execute() {
    const bool zoomed = RestorePlacement();
    LayoutPages();
    ScrollOverPage();
    UpdateSpeedBar();
    return RunModal(zoomed);
}

// Answers whether the window was maximised when it closed. With no stored entry, or one that lies
// on no present monitor, the window stays where the constructor put it and the answer is false.
bool PrintPreviewWindow::RestorePlacement() {
    const Persist key(host_->RegistryRoot(), Persist::kRead);
    std::string text;
    if (!key.ReadString(settingsName_ + "Position", text)) return false;
    const WindowPlacement stored = ParsePlacement(text);
    if (!platform::IsPlacementOnMonitor({stored.left, stored.top, stored.width, stored.height})) return false;
    // A stored top of -20 becomes 0 with the height unchanged, which keeps the title bar within
    // reach.
    Move(ui::Rect::FromSize(stored.left, std::max(stored.top, 0), stored.width, stored.height));
    return stored.zoomed != 0;
}

// Stores the normal rectangle even when the window is maximised, so that restoring it down in a
// later run gives the former size. RestorePlacement reads the same key.
void PrintPreviewWindow::OnClosing() {
    const ui::Placement placement = GetPlacement();
    const ui::Rect& r = placement.normal;
    Persist key(host_->RegistryRoot(), Persist::kWrite);
    key.WriteString(settingsName_ + "Position",
                    FormatPlacement(WindowPlacement{placement.zoomed ? 1 : 0, r.left, r.top, r.Width(), r.Height()}));
}

void PrintPreviewWindow::ReadPageRange() {
    const ui::Size page{caps_.horzRes, caps_.vertRes};
    printout_->SetPrintParams(&printContext_.Context(), page);
    printout_->GetPageRange(minPage_, maxPage_);
    printout_->SetPrintParams(nullptr, page);
    // Keeps the page shown where it can: on page 7 of a printout that now has 4 pages it goes to
    // 4, and with no pages at all it stays at 1.
    ShowPage(std::max(1, std::min(fromPage_, maxPage_)));
}

void PrintPreviewWindow::ReadPageRangeFromFirst() {
    fromPage_ = 1;
    ReadPageRange();
}

// Does not check the page against the range; the callers do that.
void PrintPreviewWindow::ShowPage(int page) {
    fromPage_ = page;
    pageView_->SetPageNumber(page);  // repaints: the printout may have changed with the page
    UpdateSpeedBar();
}

void PrintPreviewWindow::UpdateSpeedBar() {
    char text[48];
    std::snprintf(text, sizeof text, "Page %d of %d", pageView_->PageNumber(), maxPage_);
    SetGadgetText(kPageText, text);
    UpdateButtons();
}

// The shorter side of the paper fills the client area and the other side follows from it, so the
// page overflows in one direction only. A printable area of 4800 by 6600 in a client 816 wide with
// a margin of 8 gives a width of 800, a share of 6600 * 95 / 4800 = 130 percent and a height of
// 1040. The lower bounds of 1 prevent a division by zero and an empty page.
void PrintPreviewWindow::LayoutPages() {
    const ui::Size client = ClientSize();
    const int pageWidth = std::max(1, caps_.horzRes);
    const int pageHeight = std::max(1, caps_.vertRes);
    const bool across = pageHeight < pageWidth;
    ui::Size page;
    if (across) {
        page.height = std::max(1, client.height - 2 * margin_);
        page.width = page.height * (pageWidth * kPageSharePercent / pageHeight) / kPercent;
    } else {
        page.width = std::max(1, client.width - 2 * margin_);
        page.height = page.width * (pageHeight * kPageSharePercent / pageWidth) / kPercent;
    }
    pageView_->Place(ui::Rect::FromSize(margin_, margin_, page.width, page.height));
    SetScrollBars(across);
    pageArea_ = ui::Size{page.width + 2 * margin_, page.height + 2 * margin_};
}

void PrintPreviewWindow::ScrollOverPage() { SetScrollRange(pageArea_); }

// A new size shows the page from its top-left corner again. The bars show only the range for the
// new size, not the steps on the way.
void PrintPreviewWindow::OnSize(ui::Size /*client*/) {
    // pageView_ is null until late in the constructor, after the window has already been moved.
    if (!pageView_ || IsMinimised()) return;
    SetScrollRedraw(false);
    SetScrollRange(ui::Size{kResizingRange, kResizingRange});
    // The page is placed from the client's corner, so the scroll position has to be back at zero
    // before LayoutPages runs.
    ScrollTo(ui::Point{0, 0});
    LayoutPages();
    SetScrollRedraw(true);
    ScrollOverPage();
}

void PrintPreviewWindow::CmFirstPage() {
    if (fromPage_ >= 2) ShowPage(1);
}

void PrintPreviewWindow::CmLastPage() {
    if (fromPage_ < maxPage_) ShowPage(maxPage_);
}

void PrintPreviewWindow::CmPreviousPage() {
    if (minPage_ < fromPage_) ShowPage(fromPage_ - 1);
}

// Like the other moves, does nothing at the end of the range, and a printout without pages leaves
// the preview on page 1.
void PrintPreviewWindow::CmNextPage() {
    if (fromPage_ < maxPage_) ShowPage(fromPage_ + 1);
}

// Prints fromPage_ alone and passes the printer's answer on; a page the printout does not have
// fails before the printer is asked.
print::PrintResult PrintPreviewWindow::CmPrintPage() {
    if (!printout_->HasPage(fromPage_)) return print::PrintResult::Failed;
    return printer_->PrintPage(this, *printout_, fromPage_, 0);
}

// Answers false for an id other than these three, which leaves the toggle groups' ids to the
// derived preview.
bool PrintPreviewWindow::OnCommand(int id) {
    switch (id) {
        case kPreviousPage:
            CmPreviousPage();
            return true;
        case kNextPage:
            CmNextPage();
            return true;
        case kPrintPage:
            CmPrintPage();
            return true;
        default:
            return false;
    }
}

void PrintPreviewWindow::OnCommandState(ui::CommandState& state) {
    if (state.id == kPreviousPage) state.enabled = fromPage_ > 1;
    if (state.id == kNextPage) state.enabled = fromPage_ < maxPage_;
}

// The keys call the Cm methods without regard to the buttons' enabled state, so the range checks
// in those methods are what stops them at the ends.
bool PrintPreviewWindow::OnKeyDown(int key, unsigned /*keyState*/) {
    switch (key) {
        case ui::KeyEscape:
            Close();
            return true;
        case ui::KeyPageUp:
        case ui::KeyLeft:
        case ui::KeyUp:
            CmPreviousPage();
            return true;
        case ui::KeyPageDown:
        case ui::KeyRight:
        case ui::KeyDown:
            CmNextPage();
            return true;
        case ui::KeyEnd:
            CmLastPage();
            return true;
        case ui::KeyHome:
            CmFirstPage();
            return true;
        case ui::KeyF1:
            host_->ShowHelp(helpContext_);
            return true;
        default:
            return false;
    }
}
