#pragma once
// Scrolling for windows whose contents are larger than their client area: the scroll-bar requests
// and a scroller that keeps positions beyond the bars' own range.
#include "platform/ui/Geometry.h"

enum class ScrollAxis { Horizontal, Vertical };

// Scroll-bar requests, as the bars send them.
enum class ScrollCode { LineUp, LineDown, PageUp, PageDown, ThumbPosition, ThumbTrack, Top, Bottom, EndScroll };

// What a scroller drives: its window's client area, scroll bars and contents.
class ScrollTarget {
public:
    virtual ~ScrollTarget() = default;
    virtual bool Exists() const = 0;
    virtual ui::Size ClientSize() const = 0;
    virtual bool HasBar(ScrollAxis axis) const = 0;
    virtual int BarMinimum(ScrollAxis axis) const = 0;
    virtual int BarMaximum(ScrollAxis axis) const = 0;
    virtual void SetBarRange(ScrollAxis axis, int minimum, int maximum, bool redraw) = 0;
    virtual int BarPosition(ScrollAxis axis) const = 0;
    virtual void SetBarPosition(ScrollAxis axis, int position, bool redraw) = 0;
    virtual void SetBarPage(ScrollAxis axis, int page, bool redraw) = 0;
    // Moves the contents by the given pixels (positive: the view moves right or down).
    virtual void ScrollContents(long dx, long dy) = 0;
};

// A scroller whose positions and ranges may exceed what a scroll bar holds (0 to 32767): from a
// range of 32768 on, the bar shows a 0 to 32767 scale mapped to and from the real position.
class MyScroller {
public:
    static constexpr long kBarScale = 32767;

    MyScroller(ScrollTarget* window, int xUnit, int yUnit, long xRange, long yRange);

    void SetRedraw(bool redraw) { redrawBars_ = redraw; }
    void SetRange(long xRange, long yRange);
    // After the window's size changed.
    void SetPageSize();
    // After the ranges or the window changed.
    void SetBarRange();
    // After every paint of the window.
    void SetScrollPos();
    void HScroll(ScrollCode code, int thumb);
    void VScroll(ScrollCode code, int thumb);
    void ScrollTo(long x, long y);

    long XPos = 0;
    long YPos = 0;
    long XRange;
    long YRange;
    int XUnit;
    int YUnit;
    int XPage = 1;
    int YPage = 1;
    int XLine = 1;
    int YLine = 1;
    bool TrackMode = true;

private:
    void Scroll(ScrollAxis axis, ScrollCode code, int thumb);
    long Extent(ScrollAxis axis) const;

    ScrollTarget* window_;
    bool inBarRangeUpdate_ = false;
    bool redrawBars_ = true;
};

// A position as a bar value, and back, for ranges of 32768 and more.
long ToBar(long position, long range, long extent);
long FromBar(long bar, long range, long extent);
