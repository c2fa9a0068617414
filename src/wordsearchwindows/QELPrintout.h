#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "layout/PrintPreviewPrintout.h"
#include "persist/SettingValues.h"
#include "platform/print/PrintDialogData.h"
#include "wordsearch/PrintoutFeeder.h"

// Lines of results printed in as many columns as each page's widest line allows, across each row
// first, then down, so that consecutive lines sit side by side. The lines come from a feeder, all
// of them or, when the print dialog asks for the selection and there is one, the selected ones.
// Pagination measures through the printer's context on the first need and whenever the page range
// is asked for; all lengths are then printer pixels.
class QELPrintout : public PrintPreviewPrintout {
public:
    // The units of the margins: thousandths of an inch or hundredths of a millimetre.
    enum MarginUnits { kThousandthsOfInch = 4, kHundredthsOfMillimetre = 8 };
    enum Margin { kLeft, kTop, kRight, kBottom };

    // One page: the index one past the last line it can hold, its column width and columns.
    struct PageInfo {
        int end = 0;
        int columnWidth = 0;
        int columns = 0;
        bool operator==(const PageInfo&) const = default;
    };
    // The space the lines are laid out in.
    struct Frame {
        int rowsPerPage = 0;
        int printableWidth = 0;
        int gap = 0;
    };

    // The feeder and the dialog data outlive the printout. The font is at the screen's resolution.
    QELPrintout(std::string title, const print::PrintDialogData& dialog, PrintoutFeeder& feeder, const FontRecord& font,
                int marginUnits, std::array<int, 4> margins);

    // Called when a pagination finds no room for a single line between the top and bottom margins:
    // nothing is printed then, and the user should be told why.
    void SetNoRoomReport(std::function<void()> report) { noRoom_ = std::move(report); }

    void GetDialogInfo(int& minPage, int& maxPage, int& selFromPage, int& selToPage) override;
    bool HasPage(int page) override;
    void GetPageRange(int& first, int& last) override;
    void PrintPage(int page, const ui::Rect& rect, unsigned flags) override;
    // Lays the lines out once; nothing while they are laid out or without a device context.
    void Paginate();

    const std::vector<PageInfo>& Pages() const { return pages_; }
    int RowsPerPage() const { return rowsPerPage_; }
    int LineCount() const { return lineCount_; }
    int LineHeight() const { return lineHeight_; }
    ui::Point Start() const { return {leftStart_, topStart_}; }
    const FontRecord& WorkingFont() const { return working_; }

    // The pages of lines whose widths nextWidth gives in order, count of them. A line wider than
    // the widest of its page narrows the page's columns; when the lines placed so far would not
    // fit the narrower columns, the page ends before that line, which starts the next page. The
    // last page's end is its capacity. No pages without rows.
    static std::vector<PageInfo> LayOut(int count, const std::function<int()>& nextWidth, const Frame& frame);
    // A margin in device pixels at dpi dots per inch.
    static int MarginPixels(int length, int units, int dpi);

    // A piece of a line between tabs and where it starts from the line's start.
    struct TabbedPiece {
        int x = 0;
        std::string_view text;
    };
    // The line cut at its tabs, each piece at its tab stop (stops ascending, then every defaultTab
    // pixels; none when defaultTab is 0), and the line's whole width.
    static std::vector<TabbedPiece> CutAtTabs(std::string_view line, const std::vector<int>& stops, int defaultTab,
                                              const std::function<int(std::string_view)>& measure, int& width);

private:
    void ChooseSource();
    void MeasureFrame(gdi::DeviceContext& dc);
    int LineWidth(gdi::DeviceContext& dc, std::string_view line) const;
    void DrawLine(gdi::DeviceContext& dc, ui::Point at, std::string_view line) const;

    const print::PrintDialogData& dialog_;
    FontRecord font_;
    FontRecord working_;
    int marginUnits_;
    std::array<int, 4> margins_;
    bool paginated_ = false;
    int lineCount_ = 0;
    PrintoutFeeder& feeder_;
    std::vector<PageInfo> pages_;
    int lineHeight_ = 0;
    int topStart_ = 0;
    int leftStart_ = 0;
    int rowsPerPage_ = 1;
    int printableWidth_ = 0;
    int columnGap_ = 0;
    int defaultTab_ = 0;
    std::vector<int> tabStops_;
    std::function<void()> noRoom_;
};
