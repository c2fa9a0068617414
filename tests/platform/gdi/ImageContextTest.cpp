#include <gtest/gtest.h>

#include "platform/gdi/ImageContext.h"
#include "platform/ui/Testing.h"

namespace {

constexpr ui::Colour kWhite = ui::Rgb(255, 255, 255);
constexpr ui::Colour kRed = ui::Rgb(255, 0, 0);
constexpr ui::Colour kBlack = ui::Rgb(0, 0, 0);

class ImageContextTest : public ::testing::Test {
protected:
    void SetUp() override { ui::test::EnsureApplication(); }
};

TEST_F(ImageContextTest, FillRectCoversExactlyItsPixels) {
    gdi::ImageContext image(20, 20, kWhite);
    image.Context().FillRect({2, 3, 6, 8}, gdi::Brush::Solid(kRed));
    const ui::Image shot = image.Finish();
    EXPECT_EQ(shot.Pixel(2, 3), kRed);
    EXPECT_EQ(shot.Pixel(5, 7), kRed);
    EXPECT_EQ(shot.Pixel(6, 7), kWhite);
    EXPECT_EQ(shot.Pixel(5, 8), kWhite);
    EXPECT_EQ(shot.Pixel(1, 3), kWhite);
}

TEST_F(ImageContextTest, RectangleOutlineLiesInsideAndHollowBrushKeepsTheInside) {
    gdi::ImageContext image(20, 20, kWhite);
    gdi::DeviceContext& dc = image.Context();
    dc.SelectPen({gdi::PenStyle::Solid, 1, kBlack});
    dc.SelectBrush(gdi::Brush::Hollow());
    dc.Rectangle({2, 2, 10, 10});
    const ui::Image shot = image.Finish();
    EXPECT_EQ(shot.Pixel(2, 5), kBlack);
    EXPECT_EQ(shot.Pixel(9, 5), kBlack);
    EXPECT_EQ(shot.Pixel(10, 5), kWhite);
    EXPECT_EQ(shot.Pixel(5, 5), kWhite);
}

TEST_F(ImageContextTest, FocusRectInvertsWhatLiesBeneath) {
    gdi::ImageContext image(20, 20, kWhite);
    image.Context().FocusRect({2, 2, 12, 12});
    const ui::Image shot = image.Finish();
    int inverted = 0;
    for (int x = 2; x < 12; ++x) inverted += shot.Pixel(x, 2) == kBlack ? 1 : 0;
    EXPECT_GE(inverted, 4);
    EXPECT_LT(inverted, 10);  // dotted, not solid
    EXPECT_EQ(shot.Pixel(6, 6), kWhite);
}

TEST_F(ImageContextTest, TwipsMapYUpwardsFromTheOrigin) {
    gdi::ImageContext image(200, 200, kWhite);
    gdi::DeviceContext& dc = image.Context();
    dc.SetMapping(gdi::MappingMode::Twips, {}, {}, {0, 0});
    // One inch square below the top-left corner: y runs negative downwards.
    dc.FillRect({0, 0, 720, -720}, gdi::Brush::Solid(kRed));
    const ui::Image shot = image.Finish();
    EXPECT_EQ(shot.Pixel(1, 1), kRed);
    EXPECT_EQ(shot.Pixel(199, 199), kWhite);
}

TEST_F(ImageContextTest, TextWithAFixedMeasureIsDrawnInItsColour) {
    gdi::FixedTextMeasure measure;
    gdi::ImageContext image(100, 40, kWhite, &measure);
    gdi::DeviceContext& dc = image.Context();
    platform::LogFont font;
    font.height = -30;
    font.faceName = "DejaVu Sans";
    dc.SelectFont(font);
    dc.SetTextColour(kRed);
    dc.SetBackground(kBlack, gdi::BackgroundMode::Opaque);
    dc.SetTextAlign(gdi::AlignLeft | gdi::AlignTop);
    dc.TextOut({10, 5}, "W");
    EXPECT_EQ(dc.TextExtent("WW").width, 30);
    const ui::Image shot = image.Finish();
    // The opaque box spans the measured width and height.
    EXPECT_EQ(shot.Pixel(11, 6), kBlack);
    EXPECT_EQ(shot.Pixel(26, 6), kWhite);
}

}  // namespace
