/*
 * Checks how a scroller turns its positions into scroll bar positions and window movement, with a
 * fake window standing where a real one would be. Each test builds a scroller on the fake with a
 * horizontal and a vertical range, drives it, and then reads what the scroller holds or what the
 * fake stored. Moving and showing are separate steps: after ScrollTo, the tests call SetScrollPos
 * before they look at a bar's position.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/gdi/MyScroller.h"

namespace {

// A window with both bars whose client area the test sets.
class FakeScrolled : public ScrollTarget {
public:
    // One bar's state as last set. The count of range calls lets a test tell a single update from
    // a repeated one.
    struct Bar {
        int minimum = 0;
        int maximum = 100;
        int position = 0;
        int page = 0;
        int rangeSets = 0;
        bool lastRedraw = true;
    };

    bool Exists() const override { return true; }
    ui::Size ClientSize() const override { return client; }
    bool HasBar(ScrollAxis) const override { return true; }
    // A const method can't use operator[], which may insert. Both axes are in the map from the
    // start, so at() finds them.
    int BarMinimum(ScrollAxis axis) const override { return bars.at(axis).minimum; }
    int BarMaximum(ScrollAxis axis) const override { return bars.at(axis).maximum; }
    void SetBarRange(ScrollAxis axis, int minimum, int maximum, bool redraw) override {
        Bar& bar = bars[axis];
        bar.minimum = minimum;
        bar.maximum = maximum;
        bar.lastRedraw = redraw;
        ++bar.rangeSets;
        // Runs once the new range is stored, so a test can call back into the scroller in the
        // middle of its update.
        if (onRangeSet) onRangeSet();
    }
    int BarPosition(ScrollAxis axis) const override { return bars.at(axis).position; }
    void SetBarPosition(ScrollAxis axis, int position, bool redraw) override {
        bars[axis].position = position;
        bars[axis].lastRedraw = redraw;
    }
    void SetBarPage(ScrollAxis axis, int page, bool redraw) override {
        bars[axis].page = page;
        bars[axis].lastRedraw = redraw;
    }
    void ScrollContents(long dx, long dy) override {
        scrolledX += dx;
        scrolledY += dy;
    }

    ui::Size client{500, 400};
    std::map<ScrollAxis, Bar> bars{{ScrollAxis::Horizontal, {}}, {ScrollAxis::Vertical, {}}};
    long scrolledX = 0;
    long scrolledY = 0;
    std::function<void()> onRangeSet;
};

TEST(MyScroller, SmallRangesShowThePositionItself) {
    FakeScrolled window;
    MyScroller scroller(&window, 1, 1, 20000, 300);
    scroller.SetBarRange();
    EXPECT_EQ(window.bars[ScrollAxis::Horizontal].maximum, 20000);
    scroller.HScroll(ScrollCode::ThumbPosition, 7000);
    EXPECT_EQ(scroller.XPos, 7000);
    // The contents move against the position: going from 0 to 7000 shifts them by -7000.
    EXPECT_EQ(window.scrolledX, -7000);
    scroller.SetScrollPos();
    EXPECT_EQ(window.bars[ScrollAxis::Horizontal].position, 7000);
}

TEST(MyScroller, LargeRangesGoThroughTheBarScale) {
    FakeScrolled window;
    window.client = {1000, 400};
    MyScroller scroller(&window, 1, 1, 100000, 300);
    scroller.SetBarRange();
    EXPECT_EQ(window.bars[ScrollAxis::Horizontal].maximum, 32767);
    scroller.ScrollTo(99000, 0);
    scroller.SetScrollPos();
    // The last position is 100000 - 1000 = 99000 and the last thumb place is 32767 - 1000 = 31767,
    // so the two ends match exactly.
    EXPECT_EQ(window.bars[ScrollAxis::Horizontal].position, 31767);
    scroller.HScroll(ScrollCode::ThumbPosition, 31767);
    EXPECT_EQ(scroller.XPos, 99000);

    scroller.ScrollTo(49500, 0);
    scroller.SetScrollPos();
    // Half way gives 49500 * 31767 / 99000 = 15883.5, which rounds to 15884.
    EXPECT_EQ(window.bars[ScrollAxis::Horizontal].position, 15884);
    scroller.HScroll(ScrollCode::ThumbPosition, 15884);
    // The way back is not exact: 15884 * 99000 / 31767 is about 49501.6, so it lands on 49502. One
    // bar step covers about three positions.
    EXPECT_EQ(scroller.XPos, 49502);
}

TEST(MyScroller, MappingStartsAtRange32768) {
    EXPECT_EQ(ToBar(99000, 100000, 1000), 31767);
    EXPECT_EQ(FromBar(31767, 100000, 1000), 99000);
    FakeScrolled window;
    // The two axes sit on either side of the limit: 32767 is shown as it is, while 32768 is
    // scaled.
    MyScroller scroller(&window, 1, 1, 32767, 32768);
    scroller.SetBarRange();
    EXPECT_EQ(window.bars[ScrollAxis::Horizontal].maximum, 32767);
    EXPECT_EQ(window.bars[ScrollAxis::Vertical].maximum, 32767);
    scroller.ScrollTo(30000, 30000);
    scroller.SetScrollPos();
    EXPECT_EQ(window.bars[ScrollAxis::Horizontal].position, 30000);
    EXPECT_EQ(window.bars[ScrollAxis::Vertical].position, ToBar(30000, 32768, 400));
}

TEST(MyScroller, ScrollToKeepsWithinTheRange) {
    FakeScrolled window;
    MyScroller scroller(&window, 1, 1, 2000, 300);
    scroller.ScrollTo(-5, 50);
    EXPECT_EQ(scroller.XPos, 0);
    // A range of 300 is shorter than the client height of 400, so there is nowhere to scroll and
    // 50 becomes 0.
    EXPECT_EQ(scroller.YPos, 0);
    scroller.ScrollTo(5000, 0);
    // The furthest position leaves a full client width in view: 2000 - 500 = 1500.
    EXPECT_EQ(scroller.XPos, 1500);
}

TEST(MyScroller, DraggingMovesTheThumbEvenWithoutTracking) {
    FakeScrolled window;
    MyScroller scroller(&window, 1, 1, 20000, 300);
    scroller.TrackMode = false;
    scroller.HScroll(ScrollCode::ThumbTrack, 1234);
    EXPECT_EQ(scroller.XPos, 0);
    EXPECT_EQ(window.bars[ScrollAxis::Horizontal].position, 1234);
}

TEST(MyScroller, PagesAreTheClientExtentAndRedrawCanBeHeld) {
    FakeScrolled window;
    MyScroller scroller(&window, 1, 1, 20000, 20000);
    scroller.SetRedraw(false);
    scroller.SetPageSize();
    EXPECT_EQ(scroller.XPage, 500);
    EXPECT_EQ(window.bars[ScrollAxis::Vertical].page, 400);
    EXPECT_FALSE(window.bars[ScrollAxis::Vertical].lastRedraw);
}

TEST(MyScroller, ARangeUpdateStartedDuringAnotherDoesNothing) {
    FakeScrolled window;
    MyScroller scroller(&window, 1, 1, 20000, 20000);
    int nested = 0;
    // Each range call starts another update from inside the first. Without a guard in the
    // scroller, the two would call each other without end.
    window.onRangeSet = [&] {
        ++nested;
        scroller.YRange = 5;
        scroller.SetBarRange();
    };
    scroller.SetBarRange();
    EXPECT_EQ(window.bars[ScrollAxis::Horizontal].rangeSets + window.bars[ScrollAxis::Vertical].rangeSets, 2);
    EXPECT_EQ(nested, 2);
}

}  // namespace
