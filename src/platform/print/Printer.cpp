/*
 * Runs print jobs through one toolkit printer object whose paper, output format and file name stay
 * set from one call to the next. A dialog, or the hook standing in for it, changes that object
 * first; the capabilities are then read from it and the job runs with them. A job checks on a
 * measuring context that its first page exists, then paints page by page, for a named PDF into a
 * temporary file renamed at the end. Margins are lent to the page-setup dialog and then put back
 * to the device's minimum, because the printable area is computed from them.
 */
#include "platform/print/Printer.h"

// The program's printer on the toolkit: the print and page-setup dialogs, the pages of a printout
// run on the printer's painter, and PDF to a chosen file when the system has no printer. Tests
// answer the dialogs through hooks so that no dialog waits for a hand.

#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>
#include <climits>
#include <filesystem>
#include <optional>

#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/gdi/ImageContext.h"
#include "platform/gdi/PainterContext.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/QtText.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/TestHooks.h"
#include "platform/ui/WindowCore.h"

namespace print {

namespace {

constexpr double kHundredthsPerMillimetre = 100.0;
constexpr double kThousandthsPerInch = 1000.0;
constexpr int kLandscape = 2;
constexpr const char* kErrorCaption = "Printer Error";
constexpr const char* kPartialPrefix = ".lvprint";
constexpr const char* kPdfFilter = "PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*";

// Shared by every printer in the program: while one of these holds a function, the matching dialog
// is not shown.
std::optional<std::function<bool(PrintRequest&)>> printAnswerer;
std::optional<std::function<bool(PageSetupRequest&)>> pageSetupAnswerer;

QPageLayout::Unit UnitOf(const PageSetupRequest& request) {
    return request.metric ? QPageLayout::Millimeter : QPageLayout::Inch;
}

// Request units per toolkit unit: 12.7 mm becomes 1270 and 0.5 inch becomes 500. It must be paired
// with UnitOf for the same request.
double Scale(const PageSetupRequest& request) {
    return request.metric ? kHundredthsPerMillimetre : kThousandthsPerInch;
}

// The toolkit's print dialog offers a page range whenever the print service could pick the pages
// itself, whatever it was told; a printout that gives no range gets none to choose. The range's
// controls are found by the names the toolkit gives them and turned off once the toolkit has set
// them up for showing.
class PrintDialog final : public QPrintDialog {
public:
    PrintDialog(QPrinter* printer, QWidget* parent, bool pageRange)
        : QPrintDialog(printer, parent), pageRange_(pageRange) {}

    void setVisible(bool visible) override {
        // The base call comes first because showing sets the controls up again and would undo an
        // earlier disabling.
        QPrintDialog::setVisible(visible);
        if (visible && !pageRange_) OfferNoPageRange();
    }

private:
    void OfferNoPageRange() {
        static constexpr const char* kRangeControls[] = {"printRange",       "from",         "label_3", "to",
                                                         "pagesRadioButton", "pagesLineEdit"};
        for (const char* name : kRangeControls)
            if (auto* control = findChild<QWidget*>(QLatin1String(name))) control->setEnabled(false);
    }

    bool pageRange_;
};

}  // namespace

struct Printer::Impl {
    QPrinter printer{QPrinter::HighResolution};
    PrintDialogData data;
    bool fileProposed = false;  // the PDF file is one proposed, not yet one the user chose

    // The printable area is the device's own: margins at the printer's least.
    void UseDeviceMargins() {
        const QPageLayout layout = printer.pageLayout();
        printer.setPageMargins(layout.minimumMargins(), layout.units());
    }

    // Applies just what the request's fields name. A paper code without a toolkit size gives a
    // negative id and leaves the current size in place.
    void ApplyPaper(const PageSetupRequest& request) {
        if ((request.fields & PageSetupRequest::kPaperSize) != 0) {
            const int id = ui::PageSizeIdOfPaperCode(request.paperSize);
            if (id >= 0) printer.setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(id)));
        }
        if ((request.fields & PageSetupRequest::kOrientation) != 0)
            printer.setPageOrientation(request.orientation == kLandscape ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait);
        // Comes last because the least margins can differ with the paper and its orientation.
        UseDeviceMargins();
    }

    // The margins the page-setup dialog shows and the user set there.
    void ReadMargins(PageSetupRequest& request) const {
        const QMarginsF margins = printer.pageLayout().margins(UnitOf(request));
        const double scale = Scale(request);
        request.margins = {platform::RoundHalfAwayFromZero(margins.left() * scale),
                           platform::RoundHalfAwayFromZero(margins.top() * scale),
                           platform::RoundHalfAwayFromZero(margins.right() * scale),
                           platform::RoundHalfAwayFromZero(margins.bottom() * scale)};
    }

    void ReadPaper(PageSetupRequest& request) const {
        const QPageLayout layout = printer.pageLayout();
        const double scale = Scale(request);
        // The full rectangle follows the orientation: upright A4 reads as 21000 by 29700 in metric
        // units, landscape A4 as 29700 by 21000.
        const QSizeF paper = layout.fullRect(UnitOf(request)).size();
        request.paperWidth = platform::RoundHalfAwayFromZero(paper.width() * scale);
        request.paperLength = platform::RoundHalfAwayFromZero(paper.height() * scale);
        const bool landscape = layout.orientation() == QPageLayout::Landscape;
        const platform::PrinterPaper known = ui::PaperOfPageSize(layout.pageSize().id(), landscape);
        // Replaces the caller's flags: orientation is reported in any case, the paper code only
        // when the size has one. Otherwise paperSize keeps its old value, which the missing flag
        // marks as not valid.
        request.fields = PageSetupRequest::kOrientation;
        request.orientation = known.orientation;
        if ((known.fields & platform::PrinterPaper::kPaperSize) != 0) {
            request.fields |= PageSetupRequest::kPaperSize;
            request.paperSize = known.paperSize;
        }
    }

    // A file outranks a printer name, and when both are empty the output stays as it was.
    void ApplyRequest(const PrintRequest& request) {
        if (!request.outputFile.empty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(platform::SystemPath(request.outputFile)));
        } else if (!request.printerName.empty()) {
            printer.setOutputFormat(QPrinter::NativeFormat);
            printer.setPrinterName(ui::detail::ToQt(request.printerName));
        }
    }

    // Returns Failed so that a caller can show the message and give its result in one expression.
    PrintResult Report(ui::Window* parent, const std::string& title) const {
        ui::MessageBox(parent, "\"" + title + "\" could not be printed on " + Device() + ".", kErrorCaption,
                       ui::IconStop);
        return PrintResult::Failed;
    }

    std::string Device() const {
        // A file only proposed is not yet the device: the setter has not chosen it.
        if (printer.outputFormat() == QPrinter::PdfFormat)
            return printer.outputFileName().isEmpty() || fileProposed
                       ? std::string("PDF")
                       : platform::PathFromSystem(printer.outputFileName().toStdString());
        return ui::detail::FromQt(printer.printerName());
    }

    // Pages first to last, while the printout has them; false when the device failed.
    bool PaintJob(Printout& printout, gdi::DeviceCaps caps, int first, int last, unsigned flags) {
        QPainter painter;
        if (!painter.begin(&printer)) return false;
        gdi::PainterContext dc(painter, nullptr, caps);
        const ui::Size page{caps.horzRes, caps.vertRes};
        printout.SetPrintParams(&dc, page);
        printout.BeginPrinting();
        printout.BeginDocument(first, last, flags);
        bool ok = true;
        // With first 1, last INT_MAX and a printout of three pages, the loop stops when page 4 is
        // refused; with first and last both 5 it prints that page alone.
        for (int n = first; ok && n <= last && printout.HasPage(n); ++n) {
            // Beginning the painter has already opened the first sheet, so a new one is started
            // only between pages. Doing it for the first page too would put out a blank sheet.
            if (n > first) ok = printer.newPage();
            if (!ok) break;
            // Keeps what one page changes in the context from reaching the next.
            dc.SaveState();
            printout.PrintPage(n, ui::Rect{0, 0, page.width, page.height}, flags);
            dc.RestoreState();
        }
        // Reached after a failed page as well, so each begin call gets its end and the printout
        // drops the context before it is destroyed.
        printout.EndDocument();
        printout.EndPrinting();
        printout.SetPrintParams(nullptr, page);
        // The painter is ended before ok is looked at, so the document is closed even when a page
        // failed.
        return painter.end() && ok;
    }

    // Asked on a context that measures as the printer does, before a job could put out an empty
    // sheet or file. A printout that has to lay itself out to know says why it has no page.
    static bool HasFirstPage(Printout& printout, const gdi::DeviceCaps& caps, int first) {
        // One pixel is enough, since the printout is only asked about a page here and lays out by
        // the capabilities, not by the image's size.
        gdi::ImageContext measure(1, 1, ui::Rgb(255, 255, 255), nullptr, caps);
        const ui::Size page{caps.horzRes, caps.vertRes};
        printout.SetPrintParams(&measure.Context(), page);
        const bool has = printout.HasPage(first);
        printout.SetPrintParams(nullptr, page);
        return has;
    }

    // A PDF is written beside its file under a fresh name and takes the file's name only once it
    // is whole, so that a failed job leaves an earlier file as it was.
    PrintResult RunJob(ui::Window* parent, Printout& printout, gdi::DeviceCaps caps, int first, int last,
                       unsigned flags) {
        // Counts as cancelled, not failed, so no error box follows.
        if (!HasFirstPage(printout, caps, first)) return PrintResult::Cancelled;
        printer.setDocName(ui::detail::ToQt(printout.Title()));
        const QString target = printer.outputFileName();
        // Without a named PDF file there is nothing to replace at the end, so the job is painted
        // straight to the device.
        if (printer.outputFormat() != QPrinter::PdfFormat || target.isEmpty())
            return PaintJob(printout, caps, first, last, flags) ? PrintResult::Printed
                                                                : Report(parent, printout.Title());
        const std::filesystem::path file(target.toStdString());
        std::optional<platform::TemporaryFile> partial =
            platform::TemporaryFile::CreateInSystemFolder(file.parent_path().string(), kPartialPrefix);
        // Closed before painting because the toolkit opens the file again by its name.
        if (!partial || !partial->Close()) return Report(parent, printout.Title());
        printer.setOutputFileName(QString::fromStdString(partial->SystemPath()));
        bool ok = PaintJob(printout, caps, first, last, flags);
        // Put back whether or not the job worked: the printer keeps this name for the next job,
        // and the failure message reads it through Device.
        printer.setOutputFileName(target);
        ok = ok && partial->TakeNewFileMode();
        std::error_code error;
        // Takes the place of an earlier file of that name. The overload with an error code reports
        // a failure through it, so it ends in the message box like the others.
        if (ok) std::filesystem::rename(partial->SystemPath(), file, error);
        ok = ok && !error;
        if (ok) partial->Keep();
        return ok ? PrintResult::Printed : Report(parent, printout.Title());
    }
};

Printer::Printer() : impl_(std::make_unique<Impl>()) {
    const QPrinterInfo system = QPrinterInfo::defaultPrinter();
    if (system.isNull())
        impl_->printer.setOutputFormat(QPrinter::PdfFormat);
    else
        impl_->printer.setPrinterName(system.printerName());
    impl_->UseDeviceMargins();
}

Printer::~Printer() = default;

bool Printer::PrintsToFile() const { return impl_->printer.outputFormat() == QPrinter::PdfFormat; }

std::string Printer::DeviceName() const { return impl_->Device(); }

// Worked out afresh from the current layout at each call, so a result taken before a change of
// paper or printer is out of date. Letter paper at 600 dpi with quarter-inch margins is 5100
// pixels wide, giving an offset of 150 and a printable width of 4800.
gdi::DeviceCaps Printer::Capabilities() const {
    const QPrinter& printer = impl_->printer;
    const int dpi = printer.resolution();
    const QRect paint = printer.pageLayout().paintRectPixels(dpi);
    gdi::DeviceCaps caps;
    caps.logPixelsX = caps.logPixelsY = dpi;
    caps.horzRes = paint.width();
    caps.vertRes = paint.height();
    caps.physicalOffsetX = paint.left();
    caps.physicalOffsetY = paint.top();
    return caps;
}

bool Printer::Setup(ui::Window* parent, PageSetupRequest& request) {
    // Done before the user answers, so the dialog opens on the requested paper.
    impl_->ApplyPaper(request);
    if (pageSetupAnswerer) {
        if (!(*pageSetupAnswerer)(request)) return false;
        // The answerer may have changed the paper, so it is applied again and then read back as
        // the printer holds it.
        impl_->ApplyPaper(request);
        impl_->ReadPaper(request);
        return true;
    }
    const double scale = Scale(request);
    const auto& m = request.margins;
    // Turns request units back into toolkit units: 1270 in a metric request becomes 12.7 mm.
    impl_->printer.setPageMargins(QMarginsF(m[0] / scale, m[1] / scale, m[2] / scale, m[3] / scale), UnitOf(request));
    QPageSetupDialog dialog(&impl_->printer, ui::detail::ParentWidget(parent));
    dialog.setWindowTitle(ui::detail::ToQt(request.title));
    const bool chosen = dialog.exec() == QDialog::Accepted;
    if (chosen) {
        // Must come before the device margins are put back below, which overwrites what the user
        // set. From then on the chosen margins exist only in the request.
        impl_->ReadMargins(request);
        impl_->ReadPaper(request);
    }
    impl_->UseDeviceMargins();
    return chosen;
}

// Finds out what the printout offers, lets the hook or the dialog change the printer, stores the
// selection choice and then runs the job. Cancelling returns before the stored choice is touched.
PrintResult Printer::Print(ui::Window* parent, Printout& printout) {
    int minPage = 0;
    int maxPage = 0;
    int fromPage = 0;
    int toPage = 0;
    printout.GetDialogInfo(minPage, maxPage, fromPage, toPage);
    // The printout offers its selection with a selection range.
    const bool offered = toPage > 0;
    const bool selectedAtStart = offered && (impl_->data.flags & PrintDialogData::kSelection) != 0;
    bool selection = false;
    if (printAnswerer) {
        PrintRequest request{
            printout.Title(), ui::detail::FromQt(impl_->printer.printerName()), {}, offered, selectedAtStart};
        if (PrintsToFile())
            request.outputFile = platform::PathFromSystem(impl_->printer.outputFileName().toStdString());
        if (!(*printAnswerer)(request)) return PrintResult::Cancelled;
        impl_->ApplyRequest(request);
        impl_->fileProposed = false;
        // A selection counts only if it was offered, whatever the answerer wrote.
        selection = offered && request.selection;
    } else {
        PrintDialog dialog(&impl_->printer, ui::detail::ParentWidget(parent), maxPage > 0);
        dialog.setWindowTitle(ui::detail::ToQt(printout.Title()));
        dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, offered);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, maxPage > 0);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        if (maxPage > 0) dialog.setMinMax(minPage, maxPage);
        impl_->printer.setPrintRange(selectedAtStart ? QPrinter::Selection : QPrinter::AllPages);
        // The timer fires once exec runs its event loop, so the step meets a dialog that is
        // already open.
        if (auto step = ui::detail::TakeCommonDialogStep()) QTimer::singleShot(0, &dialog, std::move(step));
        if (dialog.exec() != QDialog::Accepted) return PrintResult::Cancelled;
        // OK confirms the file name shown, so a proposed file now counts as chosen.
        impl_->fileProposed = false;
        selection = offered && impl_->printer.printRange() == QPrinter::Selection;
        // The range stays on the printer object, so it is reset once read; the selection travels
        // on in the dialog data.
        impl_->printer.setPrintRange(QPrinter::AllPages);
    }
    // Stored before the job starts because printouts read the flag while they paginate.
    if (selection)
        impl_->data.flags |= PrintDialogData::kSelection;
    else
        impl_->data.flags &= ~PrintDialogData::kSelection;
    // Capabilities are read only now, since the dialog may have changed printer or paper. INT_MAX
    // leaves the end of the job to HasPage.
    return impl_->RunJob(parent, printout, Capabilities(), 1, INT_MAX, 0);
}

PrintResult Printer::PrintPage(ui::Window* parent, Printout& printout, int page, unsigned flags) {
    // Asks only while no file has been chosen; once one has, later single pages go to the same
    // file without asking.
    if (PrintsToFile() && (impl_->printer.outputFileName().isEmpty() || impl_->fileProposed)) {
        ui::FileRequest request;
        request.title = printout.Title();
        request.path = platform::PathFromSystem(impl_->printer.outputFileName().toStdString());
        request.filter = kPdfFilter;
        request.defaultExtension = "pdf";
        if (!ui::ChooseFile(parent, ui::FileDialogKind::Save, request)) return PrintResult::Cancelled;
        impl_->ApplyRequest(PrintRequest{printout.Title(), {}, request.path});
        impl_->fileProposed = false;
    }
    return impl_->RunJob(parent, printout, Capabilities(), page, page, flags);
}

void Printer::ProposeFile(const std::string& path) {
    // An empty path is ignored, and so is any proposal while the output is paper.
    if (!PrintsToFile() || path.empty()) return;
    impl_->printer.setOutputFileName(QString::fromStdString(platform::SystemPath(path)));
    // Marks even a name that replaces a chosen one, so the next single page asks again.
    impl_->fileProposed = true;
}

// Hands out the stored data itself, so a caller's change decides what the next print dialog starts
// with.
PrintDialogData& Printer::DialogData() { return impl_->data; }

AnswerPrintDialogs::AnswerPrintDialogs(std::function<bool(PrintRequest&)> answer) { printAnswerer = std::move(answer); }

// Empties the hook without bringing back an earlier one, so the lifetimes of two answerers must
// not overlap.
AnswerPrintDialogs::~AnswerPrintDialogs() { printAnswerer.reset(); }

AnswerPageSetupDialogs::AnswerPageSetupDialogs(std::function<bool(PageSetupRequest&)> answer) {
    pageSetupAnswerer = std::move(answer);
}

AnswerPageSetupDialogs::~AnswerPageSetupDialogs() { pageSetupAnswerer.reset(); }

}  // namespace print
