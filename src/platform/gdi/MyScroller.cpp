/*
 * Keeps a scroll position and range for each axis and turns scroll bar events into movements of
 * the window's contents. HScroll and VScroll lead to Scroll, which works out the wanted position
 * and leaves the limits to ScrollTo, where the position is stored and the contents are moved. In
 * the other direction SetBarRange, SetPageSize and SetScrollPos bring the bars in line with the
 * stored values. Ranges from kFirstMappedRange up pass through ToBar and FromBar, smaller ones are
 * used on the bar unchanged.
 */
#include "platform/gdi/MyScroller.h"

// A scroller for contents larger than a scroll bar's range: positions and ranges kept in full and
// mapped onto the bars' 0 to 32767, so that a long layout or list scrolls to its end.

#include <algorithm>

namespace {

constexpr long kFirstMappedRange = 32768;

// The cast cuts off the fraction, so the added half rounds positions of zero or more: 2.5 becomes
// 3.
long Nearest(double value) { return static_cast<long>(value + 0.5); }

}  // namespace

long ToBar(long position, long range, long extent) {
    // Either case would make a divisor or the bar's travel zero or negative: contents that fit, or
    // a window as large as the whole bar scale.
    if (range <= extent || extent >= MyScroller::kBarScale) return 0;
    // Scales the last reachable position, range - extent, to the bar's last one. With a scale of
    // 32767, range 100000 and extent 1000, position 99000 gives 31767. The product is taken in
    // double because it can exceed a 32-bit long.
    return Nearest(static_cast<double>(position) * (MyScroller::kBarScale - extent) /
                   static_cast<double>(range - extent));
}

// The reverse of ToBar, but not exact: a bar step stands for several positions, so with the
// numbers above position 1 becomes bar 0 and comes back as 0.
long FromBar(long bar, long range, long extent) {
    if (range <= extent || extent >= MyScroller::kBarScale) return 0;
    return Nearest(static_cast<double>(bar) * (range - extent) / static_cast<double>(MyScroller::kBarScale - extent));
}

MyScroller::MyScroller(ScrollTarget* window, int xUnit, int yUnit, long xRange, long yRange)
    : XRange(xRange), YRange(yRange), XUnit(xUnit), YUnit(yUnit), window_(window) {}

long MyScroller::Extent(ScrollAxis axis) const {
    const ui::Size client = window_->ClientSize();
    return axis == ScrollAxis::Horizontal ? client.width : client.height;
}

void MyScroller::SetRange(long xRange, long yRange) {
    XRange = xRange;
    YRange = yRange;
    SetBarRange();
    // Scrolling to the present position applies the new limits: after a range shrinks from 500 to
    // 200 in a window of 100, position 300 moves to 100.
    ScrollTo(XPos, YPos);
}

void MyScroller::SetPageSize() {
    for (const ScrollAxis axis : {ScrollAxis::Horizontal, ScrollAxis::Vertical}) {
        const long extent = Extent(axis);
        const int unit = axis == ScrollAxis::Horizontal ? XUnit : YUnit;
        // A window without size leaves the former page alone, and the unit is a divisor below.
        if (extent == 0 || unit <= 0) continue;
        // One unit less than fits, so that a page step keeps a line in view: extent 399 with unit
        // 20 gives 19. Very small windows still move by 1.
        const int page = static_cast<int>(std::max(1L, (extent + 1) / unit - 1));
        (axis == ScrollAxis::Horizontal ? XPage : YPage) = page;
        if (window_->HasBar(axis)) window_->SetBarPage(axis, page, redrawBars_);
    }
}

void MyScroller::SetBarRange() {
    // The window's own reaction to a bar change may start another update: that one does nothing.
    if (inBarRangeUpdate_) return;
    inBarRangeUpdate_ = true;
    for (const ScrollAxis axis : {ScrollAxis::Horizontal, ScrollAxis::Vertical}) {
        if (!window_->HasBar(axis)) continue;
        const long range = axis == ScrollAxis::Horizontal ? XRange : YRange;
        const int maximum = static_cast<int>(std::clamp(range, 0L, kBarScale));
        // The bar is touched only when something differs, which saves redrawing it.
        if (maximum != window_->BarMaximum(axis) || window_->BarMinimum(axis) != 0) {
            window_->SetBarRange(axis, 0, maximum, redrawBars_);
        }
    }
    inBarRangeUpdate_ = false;
}

void MyScroller::SetScrollPos() {
    for (const ScrollAxis axis : {ScrollAxis::Horizontal, ScrollAxis::Vertical}) {
        if (!window_->HasBar(axis)) continue;
        const bool horizontal = axis == ScrollAxis::Horizontal;
        const long range = horizontal ? XRange : YRange;
        const long position = horizontal ? XPos : YPos;
        const long bar = range < kFirstMappedRange ? position : ToBar(position, range, Extent(axis));
        if (bar != window_->BarPosition(axis)) window_->SetBarPosition(axis, static_cast<int>(bar), redrawBars_);
    }
}

void MyScroller::HScroll(ScrollCode code, int thumb) { Scroll(ScrollAxis::Horizontal, code, thumb); }
void MyScroller::VScroll(ScrollCode code, int thumb) { Scroll(ScrollAxis::Vertical, code, thumb); }

void MyScroller::Scroll(ScrollAxis axis, ScrollCode code, int thumb) {
    const bool horizontal = axis == ScrollAxis::Horizontal;
    const long range = horizontal ? XRange : YRange;
    const long position = horizontal ? XPos : YPos;
    // Changes one axis and passes the other's present position through. Results below zero or past
    // the end are left for ScrollTo to limit.
    const auto to = [&](long p) { horizontal ? ScrollTo(p, YPos) : ScrollTo(XPos, p); };
    const auto fromThumb = [&] { return range < kFirstMappedRange ? thumb : FromBar(thumb, range, Extent(axis)); };
    const long line = horizontal ? XLine : YLine;
    const long page = horizontal ? XPage : YPage;
    switch (code) {
        case ScrollCode::ThumbPosition:
            to(fromThumb());
            break;
        case ScrollCode::ThumbTrack:
            if (TrackMode) to(fromThumb());
            // The thumb follows the mouse even when the contents do not.
            if (window_->HasBar(axis)) window_->SetBarPosition(axis, thumb, redrawBars_);
            break;
        case ScrollCode::LineUp:
            to(position - line);
            break;
        case ScrollCode::LineDown:
            to(position + line);
            break;
        case ScrollCode::PageUp:
            to(position - page);
            break;
        case ScrollCode::PageDown:
            to(position + page);
            break;
        case ScrollCode::Top:
            to(0);
            break;
        case ScrollCode::Bottom:
            // Past the last position on purpose: ScrollTo brings it back to range - extent.
            to(range);
            break;
        case ScrollCode::EndScroll:
            break;
    }
}

void MyScroller::ScrollTo(long x, long y) {
    // The limits need the client size, so without an existing window the position is stored as
    // given.
    if (window_->Exists()) {
        // The inner max covers contents smaller than the window: range 200 in a client of 300
        // gives the limit 0, and clamp needs an upper bound not below the lower.
        x = std::clamp(x, 0L, std::max(0L, XRange - Extent(ScrollAxis::Horizontal)));
        y = std::clamp(y, 0L, std::max(0L, YRange - Extent(ScrollAxis::Vertical)));
    }
    const long dx = x - XPos;
    const long dy = y - YPos;
    XPos = x;
    YPos = y;
    // Going forward moves the contents back, hence the minus; the unit turns positions into window
    // distances. The new position is stored first, so drawing set off by this call already sees
    // it.
    if (window_->Exists() && (dx != 0 || dy != 0)) window_->ScrollContents(-dx * XUnit, -dy * YUnit);
}
