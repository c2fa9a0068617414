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
    EXPECT_EQ(dc.Calls()[1].points, (std::vector<ui::Point>{{5, 2}, {5, 8}}));
}

}  // namespace
