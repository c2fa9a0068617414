#include "wordsearchwindows/QELProgressBar.h"

// The word search's progress bar drawn by the program: the word lengths as a labelled scale, each
// as wide as its share of the words, filled as far as the run has read.

#include <algorithm>
#include <string>

#include "platform/ui/Colour.h"

namespace {

constexpr int Edge = 2;
constexpr int LabelGap = 3;

}  // namespace

int QELProgressBar::BarWidth() const { return std::max(ViewSize().width - 2 * Edge - 2, 1); }

void QELProgressBar::Update(std::int64_t read) {
    if (scale_.Update(read, BarWidth())) Invalidate();
}

void QELProgressBar::OnPaint(gdi::DeviceContext& dc, const gdi::Rect&) {
    const gdi::Size size = ViewSize();
    dc.FillRect({0, 0, size.width, size.height}, gdi::Brush::Solid(ui::syscolour::ButtonFace));
    dc.SelectPen(gdi::Pen{gdi::PenStyle::Solid, 1, ui::syscolour::ButtonShadow});
    dc.SelectBrush(gdi::Brush::Hollow());
    dc.Rectangle({0, 0, size.width, size.height});
    const gdi::Rect inner{Edge, Edge, size.width - Edge, size.height - Edge};
    dc.SelectFont(font_);
    dc.SetTextColour(ui::syscolour::ButtonText);
    dc.SetBackground(ui::syscolour::ButtonFace, gdi::BackgroundMode::Transparent);
    // The labels stand on the bottom line; their digits reach the ascent less the leading above them.
    dc.SetTextAlign(gdi::AlignBaseline);
    const gdi::FontMetrics metrics = dc.Metrics();
    const int textHeight = std::max(metrics.ascent - (metrics.height - metrics.ascent - metrics.descent), 1);
    const int baseline = inner.bottom - 1;
    int barBottom = inner.bottom - 1;
    int barLeft = inner.left + 1;
    int barWidth = inner.Width() - 2;
    if (scale_.HasScale()) {
        const auto& segments = scale_.Segments();
        const std::string first = std::to_string(segments.front().length);
        const int firstWidth = dc.TextExtent(first).width;
        const int tickBottom = inner.bottom - textHeight - 2;
        const int tickTop = tickBottom - std::max(textHeight / 3, 1);
        barBottom = tickTop - 1;
        barLeft = inner.left + 1 + firstWidth / 2;
        barWidth = inner.right - firstWidth / 2 - barLeft - 1;
        dc.TextOut({inner.left + 1, baseline}, first);
        // The other labels keep clear of the first, which stands left of the bar's start.
        const int firstEnd = inner.left + 1 + firstWidth + LabelGap;
        int limit = inner.right - 1;
        std::int64_t remaining = scale_.Total();
        // From the last segment back: each tick at the end of the words before it, its label left of it.
        for (std::size_t k = segments.size(); k-- > 0;) {
            const int x = barLeft + scale_.Share(barWidth, remaining);
            dc.FillRect({x, tickTop, x + 1, tickBottom}, gdi::Brush::Solid(ui::syscolour::ButtonText));
            remaining -= segments[k].words;
            if (k + 1 == segments.size()) continue;
            const std::string label = std::to_string(segments[k + 1].length);
            const int width = dc.TextExtent(label).width;
            int left = std::min(x - width / 2, limit - width);
            if (left >= firstEnd) {
                dc.TextOut({left, baseline}, label);
                limit = left - LabelGap;
            }
        }
    }
    const int filled = std::min(scale_.Filled(barWidth), barWidth);
    if (filled > 0)
        dc.FillRect({barLeft, inner.top + 1, barLeft + filled, barBottom}, gdi::Brush::Solid(ui::syscolour::Highlight));
}
