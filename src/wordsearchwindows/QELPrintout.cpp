#include "wordsearchwindows/QELPrintout.h"

// The printout of result lines in as many columns as the widest line of each page allows, measured
// through the printer's own context so that the columns fit the paper, with all or only the
// selected results.

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/Desktop.h"

namespace {

constexpr double kThousandthsPerInch = 1000.0;
constexpr double kHundredthsOfMillimetrePerInch = 2540.0;
constexpr int kGapCharacters = 4;
constexpr int kTabCharacters = 8;
// The letters whose mean advance is the font's average character width.
constexpr std::string_view kAverageSample = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

int Scaled(int value, int printerDpi) {
    return static_cast<int>(std::lround(value * static_cast<double>(printerDpi) / gdi::DeviceCaps::kScreenDpi));
}

int AverageCharWidth(const gdi::DeviceContext& dc) {
    const int total = dc.TextExtent(kAverageSample).width;
    const int count = static_cast<int>(kAverageSample.size());
    return (total + count / 2) / count;
}

// As many columns of the width as the printable width holds, each with its gap; at least one.
int ColumnsFor(int width, const QELPrintout::Frame& frame) {
    const int pitch = std::max(width + frame.gap, 1);
    return pitch < frame.printableWidth ? frame.printableWidth / pitch : 1;
}

}  // namespace

QELPrintout::QELPrintout(std::string title, const print::PrintDialogData& dialog, PrintoutFeeder& feeder,
                         const FontRecord& font, int marginUnits, std::array<int, 4> margins)
    : PrintPreviewPrintout(std::move(title)),
      dialog_(dialog),
      font_(font),
      working_(font),
      marginUnits_(marginUnits),
      margins_(margins),
      feeder_(feeder) {}

int QELPrintout::MarginPixels(int length, int units, int dpi) {
    const double perInch = units == kHundredthsOfMillimetre ? kHundredthsOfMillimetrePerInch : kThousandthsPerInch;
    return static_cast<int>(std::lround(length * static_cast<double>(dpi) / perInch));
}

void QELPrintout::GetDialogInfo(int& minPage, int& maxPage, int& selFromPage, int& selToPage) {
    minPage = maxPage = 0;
    const bool selection = feeder_.SelectedCount() > 0;
    selFromPage = selection ? 1 : 0;
    selToPage = selection ? INT_MAX : 0;
}

bool QELPrintout::HasPage(int page) {
    Paginate();
    return page >= 1 && page <= static_cast<int>(pages_.size());
}

void QELPrintout::GetPageRange(int& first, int& last) {
    paginated_ = false;
    Paginate();
    first = 1;
    last = static_cast<int>(pages_.size());
}

std::vector<QELPrintout::PageInfo> QELPrintout::LayOut(int count, const std::function<int()>& nextWidth,
                                                       const Frame& frame) {
    std::vector<PageInfo> pages;
    if (frame.rowsPerPage <= 0) return pages;
    const int rows = frame.rowsPerPage;
    int start = 0;
    int widest = -1;
    for (int i = 0; i < count; ++i) {
        const int width = nextWidth();
        if (width > widest) {
            const int columns = ColumnsFor(width, frame);
            if (widest < 0) {
                pages.push_back({start + columns * rows, width, columns});
            } else if (start + columns * rows <= i) {
                // The lines placed would overrun the narrower columns: they keep theirs.
                pages.back().end = i;
                start = i;
                pages.push_back({start + columns * rows, width, columns});
            } else {
                pages.back() = {start + columns * rows, width, columns};
            }
            widest = width;
        }
        if (i + 1 >= pages.back().end) {
            start = pages.back().end;
            widest = -1;
        }
    }
    return pages;
}

std::vector<QELPrintout::TabbedPiece> QELPrintout::CutAtTabs(std::string_view line, const std::vector<int>& stops,
                                                             int defaultTab,
                                                             const std::function<int(std::string_view)>& measure,
                                                             int& width) {
    std::vector<TabbedPiece> pieces;
    int x = 0;
    for (;;) {
        const std::size_t tab = line.find('\t');
        const std::string_view text = line.substr(0, tab);
        pieces.push_back({x, text});
        x += measure(text);
        if (tab == std::string_view::npos) break;
        line.remove_prefix(tab + 1);
        const auto stop = std::upper_bound(stops.begin(), stops.end(), x);
        if (stop != stops.end())
            x = *stop;
        else if (defaultTab > 0)
            x = (x / defaultTab + 1) * defaultTab;
    }
    width = x;
    return pieces;
}

int QELPrintout::LineWidth(gdi::DeviceContext& dc, std::string_view line) const {
    int width = 0;
    CutAtTabs(
        line, tabStops_, defaultTab_, [&dc](std::string_view text) { return dc.TextExtent(text).width; }, width);
    return width;
}

void QELPrintout::DrawLine(gdi::DeviceContext& dc, ui::Point at, std::string_view line) const {
    int width = 0;
    const auto measure = [&dc](std::string_view text) { return dc.TextExtent(text).width; };
    for (const TabbedPiece& piece : CutAtTabs(line, tabStops_, defaultTab_, measure, width))
        if (!piece.text.empty()) dc.TextOut(ui::Point{at.x + piece.x, at.y}, piece.text);
}

// The working font and the page's frame in printer pixels.
void QELPrintout::MeasureFrame(gdi::DeviceContext& dc) {
    const gdi::DeviceCaps caps = dc.Capabilities();
    working_ = font_;
    working_.font.width = Scaled(font_.font.width, caps.logPixelsX);
    working_.font.height = Scaled(font_.font.height, caps.logPixelsY);
    dc.SelectFont(working_.font);
    dc.SetTextColour(working_.textColour);

    const int left = MarginPixels(margins_[kLeft], marginUnits_, caps.logPixelsX);
    const int right = MarginPixels(margins_[kRight], marginUnits_, caps.logPixelsX);
    const int top = MarginPixels(margins_[kTop], marginUnits_, caps.logPixelsY);
    const int bottom = MarginPixels(margins_[kBottom], marginUnits_, caps.logPixelsY);
    // The device tells where its printable area starts on the paper, not where it ends: the
    // paper is taken to have the same edge on both sides.
    const int paperWidth = caps.horzRes + 2 * caps.physicalOffsetX;
    const int paperHeight = caps.vertRes + 2 * caps.physicalOffsetY;
    printableWidth_ = std::max(paperWidth - left - right, 0);
    const int printableHeight = std::max(paperHeight - top - bottom, 0);
    leftStart_ = std::max(left - caps.physicalOffsetX, 0);
    topStart_ = std::max(top - caps.physicalOffsetY, 0);

    const gdi::FontMetrics metrics = dc.Metrics();
    if (metrics.height <= 0) {
        lineHeight_ = 0;
        rowsPerPage_ = 1;
        columnGap_ = 0;
        defaultTab_ = 0;
        tabStops_.clear();
        return;
    }
    lineHeight_ = metrics.height;
    rowsPerPage_ = printableHeight / lineHeight_;
    const int average = AverageCharWidth(dc);
    columnGap_ = kGapCharacters * average;
    defaultTab_ = kTabCharacters * average;
    tabStops_ = feeder_.TabStops();
    for (int& stop : tabStops_) stop *= average;
}

// The selected lines when the dialog asks for them and there are any, else all.
void QELPrintout::ChooseSource() {
    const bool selected = (dialog_.flags & print::PrintDialogData::kSelection) != 0 && feeder_.SelectedCount() > 0;
    feeder_.SetSelectedOnly(selected);
    lineCount_ = selected ? feeder_.SelectedCount() : feeder_.Count();
}

void QELPrintout::Paginate() {
    gdi::DeviceContext* dc = DC();
    if (paginated_ || dc == nullptr) return;
    // Every line is measured: a long list takes a while.
    const platform::BusyScope wait;
    dc->SaveState();
    MeasureFrame(*dc);
    ChooseSource();
    pages_ = LayOut(
        lineCount_, [&] { return LineWidth(*dc, feeder_.NextLine()); },
        Frame{rowsPerPage_, printableWidth_, columnGap_});
    dc->RestoreState();
    paginated_ = true;
    if (rowsPerPage_ <= 0 && lineCount_ > 0 && noRoom_) noRoom_();
}

void QELPrintout::PrintPage(int page, const ui::Rect& /*rect*/, unsigned /*flags*/) {
    gdi::DeviceContext* dc = DC();
    if (dc == nullptr || !HasPage(page)) return;
    const PageInfo& info = pages_[static_cast<std::size_t>(page - 1)];
    const int first = page == 1 ? 0 : pages_[static_cast<std::size_t>(page - 2)].end;
    const int lines = std::min(info.end, lineCount_) - first;
    if (info.columns <= 0 || lines <= 0) return;
    // The spare width goes between the columns: the first starts at the left margin, the last
    // ends at the right one.
    const int spare = printableWidth_ - info.columns * info.columnWidth;
    const int pitch = info.columnWidth + (info.columns > 1 ? spare / (info.columns - 1) : 0);
    dc->SelectFont(working_.font);
    dc->SetTextColour(working_.textColour);
    dc->SetBackground(dc->Background(), gdi::BackgroundMode::Transparent);
    dc->SetTextAlign(gdi::AlignLeft | gdi::AlignTop);
    feeder_.Seek(first);
    for (int k = 0; k < lines; ++k) {
        const ui::Point at{leftStart_ + (k % info.columns) * pitch, topStart_ + (k / info.columns) * lineHeight_};
        DrawLine(*dc, at, feeder_.NextLine());
    }
}
