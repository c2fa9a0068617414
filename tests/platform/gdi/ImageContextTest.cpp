/*
 * Draws through the device context of an in-memory image and checks what comes of it, mostly by
 * reading single pixels. A test sets mapping, pen, brush or font on the context, draws, and then
 * calls Finish for the image it reads. Rectangles are given as left, top, right and bottom, with
 * the right and bottom edges outside the filled area. The application has to exist first, which
 * the fixture sees to.
 */
#include <gtest/gtest.h>

#include "platform/gdi/ImageContext.h"
#include "platform/ui/Testing.h"

// The system's font configuration keeps what it reads until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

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
    // Covers x 2 to 5 and y 3 to 7; the pixels checked lie on both sides of these limits.
    image.Context().FillRect({2, 3, 6, 8}, gdi::Brush::Solid(kRed));
    const ui::Image shot = image.Finish();
    EXPECT_EQ(shot.Pixel(2, 3), kRed);
    EXPECT_EQ(shot.Pixel(5, 7), kRed);
    EXPECT_EQ(shot.Pixel(6, 7), kWhite);
    EXPECT_EQ(shot.Pixel(5, 8), kWhite);
    EXPECT_EQ(shot.Pixel(1, 3), kWhite);
}

TEST_F(ImageContextTest, AnisotropicMappingSpreadsTheWindowOverTheViewportAtItsOrigin) {
    gdi::ImageContext image(40, 40, kWhite);
    gdi::DeviceContext& dc = image.Context();
    // A 1000 x 1000 window over 20 x 20 pixels whose corner lies at (10, 5).
    dc.SetMapping(gdi::MappingMode::Anisotropic, {1000, 1000}, {20, 20}, {0, 0});
    dc.SetViewportOrigin({10, 5});
    // 50 units make a pixel, so the rectangle is 10 by 20 pixels. Moved by the origin it covers x
    // 10 to 19 and y 5 to 24.
    dc.FillRect({0, 0, 500, 1000}, gdi::Brush::Solid(kRed));
    const ui::Image shot = image.Finish();
    EXPECT_EQ(shot.Pixel(10, 5), kRed);
    EXPECT_EQ(shot.Pixel(19, 24), kRed);
    EXPECT_EQ(shot.Pixel(20, 10), kWhite);
    EXPECT_EQ(shot.Pixel(9, 10), kWhite);
}

// A drawing scaled down until its lines fall below a pixel: a 12-unit rule at a scale of 0.05 is
// 0.6 pixels, its 36-unit bar 1.8, and a filled rectangle of the rule's size may round away.
TEST_F(ImageContextTest, LinesBelowAPixelKeepOnePixelAndTheirRatio) {
    constexpr int kRule = 12;
    gdi::ImageContext image(60, 60, kWhite);
    gdi::DeviceContext& dc = image.Context();
    dc.SetMapping(gdi::MappingMode::Anisotropic, {1000, 1000}, {50, 50}, {0, 0});
    const gdi::Brush black = gdi::Brush::Solid(kBlack);
    // The thickness that is to come out as one pixel. Others are taken in proportion to it: 36
    // units give three pixels, where rounding 1.8 alone would give two.
    const ui::Size thinnest{kRule, kRule};
    // Rules down and across at positions whose pixels do not line up with the units.
    dc.FillLine({207, 0, 207 + kRule, 1000}, black, gdi::LineRun::Down, thinnest);
    // The edges map to 20.65 and 21.25, which both round to 21: filled as a plain rectangle, this
    // rule would vanish.
    dc.FillLine({0, 413, 1000, 413 + kRule}, black, gdi::LineRun::Across, thinnest);
    dc.FillLine({600, 0, 600 + 3 * kRule, 1000}, black, gdi::LineRun::Down, thinnest);
    // Maps to 49.35 up to 49.95, inside the last pixel of the 50 pixel drawing.
    dc.FillLine({987, 987, 999, 999}, black, gdi::LineRun::Spot, thinnest);
    const ui::Image shot = image.Finish();
    // Counts black pixels in one row, with the end column left out. The range is wider than the
    // line, so one that came out too thick is noticed as well.
    const auto inkAcross = [&](int y, int from, int to) {
        int ink = 0;
        for (int x = from; x < to; ++x) ink += shot.Pixel(x, y) == kBlack ? 1 : 0;
        return ink;
    };
    const auto inkDown = [&](int x, int from, int to) {
        int ink = 0;
        for (int y = from; y < to; ++y) ink += shot.Pixel(x, y) == kBlack ? 1 : 0;
        return ink;
    };
    // Row 5 lies clear of the rule across, which is near row 20, so only the rule down is counted.
    EXPECT_EQ(inkAcross(5, 8, 13), 1) << "the thin rule down is one pixel";
    EXPECT_EQ(inkDown(5, 18, 23), 1) << "the thin rule across is one pixel";
    EXPECT_EQ(inkAcross(5, 27, 35), 3) << "the bar three times as thick stays three times as thick";
    EXPECT_EQ(shot.Pixel(49, 49), kBlack) << "a spot keeps a pixel";
    // The rule starts at 10.35 and so lies in column 10; 1000 units down are 50 pixels, each of
    // which must be black.
    EXPECT_EQ(inkDown(10, 0, 50), 50) << "a rule keeps its length: " << inkDown(10, 0, 50);
}

TEST_F(ImageContextTest, TheDesignSizeOfARealFontIsItsEmSquare) {
    gdi::ImageContext image(10, 10, kWhite);
    platform::LogFont font;
    // By the LOGFONT convention a negative height gives the size of the em square and not of the
    // whole line.
    font.height = -12;
    font.SetFaceName("DejaVu Sans");
    image.Context().SelectFont(font);
    const gdi::DesignMetrics design = image.Context().DesignFontMetrics();
    EXPECT_GT(design.emSquare, 0);
    // Advances are looked up by character code; in a proportional font a W is wider than an i.
    EXPECT_GT(design.advances['W'], design.advances['i']);
    EXPECT_GT(design.ascent, design.emSquare / 2);
    EXPECT_EQ(image.Context().Capabilities().logPixelsX, image.Context().Capabilities().logPixelsY);
}

TEST_F(ImageContextTest, RectangleOutlineLiesInsideAndHollowBrushKeepsTheInside) {
    gdi::ImageContext image(20, 20, kWhite);
    gdi::DeviceContext& dc = image.Context();
    dc.SelectPen({gdi::PenStyle::Solid, 1, kBlack});
    dc.SelectBrush(gdi::Brush::Hollow());
    // A pen one pixel wide draws on the last pixels within the rectangle, so the right side is at
    // x 9 and x 10 stays white.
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
    // The top edge is ten pixels long. White turns black where it is inverted, so a dotted line
    // gives some black pixels but not ten.
    for (int x = 2; x < 12; ++x) inverted += shot.Pixel(x, 2) == kBlack ? 1 : 0;
    EXPECT_GE(inverted, 4);
    EXPECT_LT(inverted, 10);  // dotted, not solid
    EXPECT_EQ(shot.Pixel(6, 6), kWhite);
}

TEST_F(ImageContextTest, TwipsMapYUpwardsFromTheOrigin) {
    gdi::ImageContext image(200, 200, kWhite);
    gdi::DeviceContext& dc = image.Context();
    // A twip is 1/1440 inch, so 720 of them are half an inch. With y pointing upwards, the area
    // below the origin has negative values.
    dc.SetMapping(gdi::MappingMode::Twips, {}, {}, {0, 0});
    // One inch square below the top-left corner: y runs negative downwards.
    dc.FillRect({0, 0, 720, -720}, gdi::Brush::Solid(kRed));
    const ui::Image shot = image.Finish();
    EXPECT_EQ(shot.Pixel(1, 1), kRed);
    EXPECT_EQ(shot.Pixel(199, 199), kWhite);
}

TEST_F(ImageContextTest, TextWithAFixedMeasureIsDrawnInItsColour) {
    // Makes text widths independent of the installed fonts. The image is handed its address, so it
    // is declared first and outlives the image.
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
    // At a height of 30 each character measures 15, so the box behind the single W runs from x 10
    // to 24, and x 26 is past it.
    EXPECT_EQ(dc.TextExtent("WW").width, 30);
    const ui::Image shot = image.Finish();
    // The opaque box spans the measured width and height.
    EXPECT_EQ(shot.Pixel(11, 6), kBlack);
    EXPECT_EQ(shot.Pixel(26, 6), kWhite);
}

}  // namespace
