#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/gdi/DeviceContext.h"
#include "platform/print/PrintDialogData.h"
#include "platform/print/Printout.h"

namespace ui {
class Window;
}

namespace print {

enum class PrintResult { Printed, Cancelled, Failed };

// What the print dialog starts with and, after OK, what the user chose: a printer by name, or a
// PDF file (outputFile set), and whether only the selection prints (when it was offered).
struct PrintRequest {
    std::string title;
    std::string printerName;
    std::string outputFile;
    bool selectionOffered = false;
    bool selection = false;
};

// The page-setup dialog's data. Lengths are in thousandths of an inch, or in hundredths of a
// millimetre when metric; margins from the paper's edges, left, top, right, bottom. The paper code
// and orientation (1 portrait, 2 landscape) are given and reported where fields says so.
struct PageSetupRequest {
    static constexpr unsigned kPaperSize = 0x1;
    static constexpr unsigned kOrientation = 0x2;
    std::string title;
    bool metric = false;
    std::array<int, 4> margins{};
    int paperWidth = 0;
    int paperLength = 0;
    unsigned fields = 0;
    int paperSize = 0;
    int orientation = 1;
};

// The program's printer: the system's default printer, or, when the system has none, PDF into a
// file chosen in the print dialog. It keeps its settings (paper, margins, output) between jobs.
class Printer {
public:
    Printer();
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    bool PrintsToFile() const;
    // The printer's name, or the PDF file's.
    std::string DeviceName() const;
    // Resolution, printable area and its offset on the paper, for the current paper.
    gdi::DeviceCaps Capabilities() const;

    // The page-setup dialog; true after OK, with the request holding the choices.
    bool Setup(ui::Window* parent, PageSetupRequest& request);
    // The print dialog (no page range or current page; the selection when the printout has one,
    // chosen at the start when the dialog data says so), then every page the printout has. A
    // printout without a first page starts no job. Failures of the job are reported in a
    // message box.
    PrintResult Print(ui::Window* parent, Printout& printout);
    // One page, without the print dialog; for a PDF printer without a file yet the file is asked
    // for first. Failures are reported as Print's are.
    PrintResult PrintPage(ui::Window* parent, Printout& printout, int page, unsigned flags);

    // The PDF file a printer that prints to file starts from for a document printed for the first
    // time: the print dialog shows it, and a page printed alone asks for the file starting there,
    // since the name was never the user's choice. A printer that prints on paper is not changed.
    void ProposeFile(const std::string& path);

    // The print dialog's choices, kept between jobs.
    PrintDialogData& DialogData();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// While it lives, print (page-setup) dialogs call the answerer instead of showing: it may change
// the request as the user would and answers whether OK was pressed.
class AnswerPrintDialogs {
public:
    explicit AnswerPrintDialogs(std::function<bool(PrintRequest&)> answer);
    ~AnswerPrintDialogs();
    AnswerPrintDialogs(const AnswerPrintDialogs&) = delete;
    AnswerPrintDialogs& operator=(const AnswerPrintDialogs&) = delete;
};

class AnswerPageSetupDialogs {
public:
    explicit AnswerPageSetupDialogs(std::function<bool(PageSetupRequest&)> answer);
    ~AnswerPageSetupDialogs();
    AnswerPageSetupDialogs(const AnswerPageSetupDialogs&) = delete;
    AnswerPageSetupDialogs& operator=(const AnswerPageSetupDialogs&) = delete;
};

}  // namespace print
