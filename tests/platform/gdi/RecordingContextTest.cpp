/*
 * Checks a device context that records drawing calls instead of painting them, so that tests can
 * compare operations, points and colours without a screen. Selections and the current position are
 * state that later drawing calls pick up, and text is measured by fixed rules rather than by a
 * real font. The last test covers the separate function that turns included and excluded
 * rectangles into a region.
 */
#include <gtest/gtest.h>

#include "platform/gdi/RecordingContext.h"

namespace {

using gdi::RecordingContext;
using Op = RecordingContext::Op;

TEST(RecordingContext, KeepsCallsInOrderWithTheStateInUse) {
    RecordingContext dc;
    dc.FillRect({0, 0, 10, 10}, gdi::Brush::Solid(ui::Rgb(255, 0, 0)));
    dc.SelectPen({gdi::PenStyle::Solid, 2, ui::Rgb(0, 0, 255)});
    dc.SelectBrush(gdi::Brush::Hollow());
    dc.Ellipse({1, 1, 9, 9});
    dc.SetTextColour(ui::Rgb(0, 128, 0));
    dc.SetBackground(0, gdi::BackgroundMode::Transparent);
    dc.TextOut({5, 5}, "AB");

    const auto& calls = dc.Calls();
    // Seven calls leave three records: selecting a pen or brush and setting colours add none, but
    // show up in the records of the drawing calls that follow.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].op, Op::FillRect);
    EXPECT_EQ(calls[0].colour, ui::Rgb(255, 0, 0));
    EXPECT_EQ(calls[1].op, Op::Ellipse);
    EXPECT_EQ(calls[1].pen.width, 2);
    EXPECT_TRUE(calls[1].brush.hollow);
    EXPECT_EQ(calls[2].op, Op::TextOut);
    EXPECT_EQ(calls[2].text, "AB");
    EXPECT_EQ(calls[2].colour, ui::Rgb(0, 128, 0));
    EXPECT_FALSE(calls[2].opaque);
}

TEST(RecordingContext, MeasuresWithFixedMetrics) {
    RecordingContext dc;
    platform::LogFont font;
    font.height = -20;
    dc.SelectFont(font);
    // A height of -20 makes each character 10 wide, so three take 30; ascent and descent split the
    // 20 into 16 and 4.
    EXPECT_EQ(dc.TextExtent("abc").width, 30);
    EXPECT_EQ(dc.Metrics().ascent, 16);
    EXPECT_EQ(dc.Metrics().descent, 4);
}

TEST(RecordingContext, RestoreStateBringsBackTheSelections) {
    RecordingContext dc;
    dc.SelectPen({gdi::PenStyle::Dot, 1, 7});
    dc.SaveState();
    dc.SelectPen({gdi::PenStyle::Solid, 3, 9});
    dc.RestoreState();
    EXPECT_EQ(dc.CurrentPen().style, gdi::PenStyle::Dot);
    dc.RestoreState();  // nothing saved: no change
    EXPECT_EQ(dc.CurrentPen().colour, 7u);
}

TEST(RecordingContext, LineToDrawsFromTheCurrentPosition) {
    RecordingContext dc;
    dc.MoveTo({1, 2});
    dc.LineTo({5, 2});
    dc.LineTo({5, 8});
    ASSERT_EQ(dc.Calls().size(), 2u);
    // MoveTo records nothing, and each LineTo leaves the position at its end, so the second line
    // starts at {5, 2}.
    EXPECT_EQ(dc.Calls()[1].points, (std::vector<ui::Point>{{5, 2}, {5, 8}}));
}

TEST(RecordingContext, TextAtThePositionAdvancesItAndFillsAnOpaqueBox) {
    RecordingContext dc;
    platform::LogFont font;
    font.height = -20;
    dc.SelectFont(font);
    dc.SetBackground(ui::Rgb(1, 2, 3), gdi::BackgroundMode::Opaque);
    dc.MoveTo({10, 50});
    dc.TextOutAtPosition("ab");
    const ui::Rect box{30, 30, 60, 55};
    dc.TextOutAtPosition("cde", &box, true);
    // Each character is 10 wide, so x goes from 10 to 30 after two and to 60 after three; y stays.
    EXPECT_EQ(dc.Position(), (ui::Point{60, 50}));
    using Op = RecordingContext::Op;
    std::vector<Op> ops;
    for (const auto& call : dc.Calls()) ops.push_back(call.op);
    EXPECT_EQ(ops, (std::vector<Op>{Op::TextOut, Op::FillRect, Op::Clip, Op::TextOut}));
    EXPECT_EQ(dc.Calls()[0].points[0], (ui::Point{10, 50}));
    // The background mode is opaque, yet text given no box is recorded as not opaque.
    EXPECT_FALSE(dc.Calls()[0].opaque);
    EXPECT_EQ(dc.Calls()[1].rect, box);
    EXPECT_EQ(dc.Calls()[1].colour, ui::Rgb(1, 2, 3));
    EXPECT_EQ(dc.Calls()[3].points[0], (ui::Point{30, 50}));
}

TEST(RecordingContext, DesignMetricsOfTheFixedMeasureAreFontUnits) {
    RecordingContext dc;
    const gdi::DesignMetrics design = dc.DesignFontMetrics();
    EXPECT_EQ(design.emSquare, 1000);
    EXPECT_EQ(design.advances['W'], 500);
    EXPECT_EQ(design.ascent + design.descent, 1000);
    EXPECT_EQ(dc.Capabilities().logPixelsY, 96);
}

TEST(Region, DifferencesAndUnionsBecomeDisjointRectangles) {
    using ui::Rect;
    // The expected rectangles are bands from top to bottom, and from left to right within a band.
    // The order matters, since the vectors are compared element by element.
    const struct {
        std::vector<Rect> include, exclude, expected;
    } cases[] = {
        {{{0, 0, 10, 10}}, {}, {{0, 0, 10, 10}}},
        {{{0, 0, 10, 10}}, {{0, 0, 10, 10}}, {}},
        // a frame: the grown rectangle minus the page
        {{{0, 0, 10, 10}}, {{1, 1, 9, 9}}, {{0, 0, 10, 1}, {0, 1, 1, 9}, {9, 1, 10, 9}, {0, 9, 10, 10}}},
        // two overlapping pages join
        {{{0, 0, 4, 4}, {2, 2, 6, 6}}, {}, {{0, 0, 4, 2}, {0, 2, 6, 4}, {2, 4, 6, 6}}},
    };
    for (const auto& c : cases) EXPECT_EQ(gdi::RegionRects(c.include, c.exclude), c.expected);
}

}  // namespace
