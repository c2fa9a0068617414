/*
 * Checks settings that hold a default and an override, for grid sizes, colours and fonts, and the
 * comma-separated texts that colours and fonts are stored as. Get gives the override while it is
 * switched on and the default otherwise; CommitOverride turns the override into the default. The
 * parsing tests pin down what short, malformed or oversized fields become, since such texts are
 * accepted and not rejected.
 */
#include "persist/SettingValues.h"

#include <gtest/gtest.h>

namespace {

// The first three fields are the text colour, the fourth the height (-165), the eighth the weight
// (400), the sixteenth pitchAndFamily (34), and the face name comes last.
constexpr const char* kNumberFont = "0,0,0,-165,0,0,0,400,0,0,0,0,3,2,1,34,Arial";

TEST(GridDimension, ConstructionClampsButNewBoundsWaitForTheNextSetter) {
    // The limit itself is excluded, so 50 in the range 1 to 10 becomes 9.
    GridDimension d(50, 1, 10, 1);
    EXPECT_EQ(d.Get(), 9);
    // Does not touch the value already held: 9 stays although the limit is now 5, until SetDefault
    // clamps it to 4.
    d.SetRange(1, 5, 1);
    EXPECT_EQ(d.Get(), 9);
    d.SetDefault(9);
    EXPECT_EQ(d.Get(), 4);
    GridDimension low(-3, 0, 10, 1);
    EXPECT_EQ(low.Get(), 0);
    GridDimension empty(5, 10, 10, 1);  // limit <= minimum: ends at limit - 1
    EXPECT_EQ(empty.Get(), 9);
}

TEST(GridDimension, OverrideSwitchStartsFromTheDefault) {
    GridDimension d(4, 0, 100, 1);
    d.SetOverridden(true);
    EXPECT_EQ(d.Get(), 4);
    d.SetOverride(30);
    EXPECT_EQ(d.Get(), 30);
    d.SetOverridden(false);
    EXPECT_EQ(d.Get(), 4);
    // Switching on again copies the default anew; the earlier override of 30 is forgotten.
    d.SetOverridden(true);
    EXPECT_EQ(d.Get(), 4);
}

TEST(GridDimension, CommitMakesTheOverrideTheDefaultOnlyWhenOverridden) {
    GridDimension d(4, 0, 100, 1);
    d.CommitOverride();
    EXPECT_EQ(d.GetDefault(), 4);
    // Also switches the override on, which is why the commit below takes effect without a call to
    // SetOverridden.
    d.SetOverride(7);
    d.CommitOverride();
    EXPECT_EQ(d.GetDefault(), 7);
    EXPECT_FALSE(d.IsOverridden());
}

TEST(GridDimension, AdjustOverrideStaysInsideTheLimit) {
    GridDimension d(9, 0, 10, 1);
    // Switches the override on, starting from the default: 9 + 1 would be 10, which the limit
    // holds at 9.
    d.AdjustOverride(1);
    EXPECT_EQ(d.Get(), 9);
    EXPECT_TRUE(d.IsOverridden());
    d.AdjustOverride(-4);
    EXPECT_EQ(d.Get(), 5);
    // The lowest int is written as a subtraction because 2147483648 does not fit an int before the
    // minus is applied.
    GridDimension wide(0, -2147483647 - 1, 2147483647, 1);
    wide.SetOverride(2147483646);
    wide.AdjustOverride(2147483647);  // no overflow: held at the limit
    EXPECT_EQ(wide.Get(), 2147483646);
}

TEST(GridDimension, ScaledValuesRoundAwayFromZeroAndNeverVanish) {
    // Halves round away from zero: 6 / 4 = 1.5 gives 2. The scaled minimum steps in where rounding
    // gives 0, with a minus for a negative value, so -1 / 4 gives -1. It is no general lower
    // bound: 5 / 4 gives 1 despite a minimum of 3.
    const struct {
        int value;
        double divisor;
        int scaledMinimum;
        int scaled;
    } cases[] = {
        {0, 4, 1, 1}, {-1, 4, 1, -1}, {6, 4, 1, 2}, {-6, 4, 1, -2}, {1, 4, 0, 0}, {5, 4, 3, 1}, {100, 10, 1, 10},
    };
    for (const auto& c : cases) {
        GridDimension d(c.value, -1000, 1000, c.scaledMinimum);
        EXPECT_EQ(d.GetScaled(c.divisor), c.scaled) << c.value << " / " << c.divisor;
    }
}

TEST(ColourAndFontSettings, OverrideFollowsTheSamePattern) {
    ColourWindows colour;
    EXPECT_EQ(colour.Get(), 0u);
    colour.SetDefault(ui::Rgb(1, 2, 3));
    colour.SetOverridden(true);
    EXPECT_EQ(colour.Get(), ui::Rgb(1, 2, 3));
    colour.SetOverride(ui::Rgb(9, 9, 9));
    colour.CommitOverride();
    EXPECT_FALSE(colour.IsOverridden());
    EXPECT_EQ(colour.Get(), ui::Rgb(9, 9, 9));

    FontRecord base;
    ParseFontRecord(kNumberFont, base);
    FontWindows font;
    font.SetDefault(base);
    font.SetOverridden(true);
    EXPECT_EQ(font.Get(), base);
    // The second argument divides the height: -165 / 10.
    EXPECT_EQ(font.GetScaled(1, 10).font.height, -17);  // -16.5 rounds away from zero
}

TEST(ScaleFontRecord, RoundsHalfAwayFromZeroAndKeepsTheRest) {
    FontRecord font;
    ParseFontRecord(kNumberFont, font);
    // The parsed width is 0; 15 makes the division by 2 end in a half, 7.5, as the height's does
    // with -82.5.
    font.font.width = 15;
    ScaleFontRecord(font, 2, 2);
    EXPECT_EQ(font.font.width, 8);
    EXPECT_EQ(font.font.height, -83);
    EXPECT_EQ(font.font.weight, 400);
    EXPECT_EQ(font.font.faceName, "Arial");
}

TEST(ColourText, ParsesLikeTheStoredForms) {
    // Missing fields count as 0 and empty ones are skipped. Out-of-range numbers are not clamped
    // to 0 to 255: 256 gives 0 and -1 gives 255.
    const struct {
        const char* text;
        Colour colour;
    } cases[] = {
        {"255,128", ui::Rgb(255, 128, 0)},
        {"256,0,0", ui::Rgb(0, 0, 0)},
        {"1,,2,3", ui::Rgb(1, 2, 3)},
        {" 7, +8,9x", ui::Rgb(7, 8, 9)},
        {"-1,0,0", ui::Rgb(255, 0, 0)},
        {"", 0},
        {"99999999999999,1,1", ui::Rgb(255, 1, 1)},
    };
    for (const auto& c : cases) {
        // Starts from a colour other than 0, so the empty text shows that the output is
        // overwritten even when there is nothing to parse.
        Colour colour = 0x123456;
        ParseColour(c.text, colour);
        EXPECT_EQ(colour, c.colour) << c.text;
    }
    EXPECT_EQ(FormatColour(ui::Rgb(255, 128, 0)), "255,128,0");
}

TEST(FontRecordText, RoundTripsTheNumberFont) {
    FontRecord font;
    ParseFontRecord(kNumberFont, font);
    EXPECT_EQ(font.font.height, -165);
    EXPECT_EQ(font.font.weight, 400);
    EXPECT_EQ(font.font.outPrecision, 3);
    EXPECT_EQ(font.font.pitchAndFamily, 34);
    EXPECT_EQ(FormatFontRecord(font), kNumberFont);
}

TEST(FontRecordText, KeepsEveryFieldThroughARoundTrip) {
    FontRecord font;
    font.textColour = ui::Rgb(10, 20, 30);
    // 238 and 255 exceed a signed byte, so writing them as signed numbers would show up in the
    // comparison.
    font.font = {-12, 5, 900, 900, 700, 1, 1, 1, 238, 4, 2, 5, 255, {}};
    font.font.SetFaceName("Times New Roman");
    FontRecord back;
    ParseFontRecord(FormatFontRecord(font), back);
    EXPECT_EQ(back, font);
}

TEST(FontRecordText, FaceNamesAreCutAtCommasAndAtThirtyOneCharacters) {
    FontRecord font;
    ParseFontRecord("0,0,0,-165,0,0,0,400,0,0,0,0,3,2,1,34,Arial,Narrow", font);
    EXPECT_EQ(font.font.faceName, "Arial");
    ParseFontRecord("0,0,0,1,0,0,0,400,0,0,0,0,3,2,1,34,ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", font);
    // 26 letters and 5 digits make up the 31 characters kept.
    EXPECT_EQ(font.font.faceName, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234");
    // Reuses the record filled above: fields missing from a short text are reset, so the weight
    // 400 and the face name do not linger.
    ParseFontRecord("1,2,3,-100", font);
    EXPECT_EQ(font.font.height, -100);
    EXPECT_EQ(font.font.weight, 0);
    EXPECT_EQ(font.font.faceName, "");
}

TEST(NextTokenInt, ReadsFieldAfterFieldThenZero) {
    // Each call takes the next token from the same object, so the order of the checks matters.
    // Empty fields are skipped: the leading comma yields no 0, and after "4abc" comes "x".
    CommaTokens tokens(",12, -3,4abc,,x");
    EXPECT_EQ(NextTokenInt(tokens), 12);
    EXPECT_EQ(NextTokenInt(tokens), -3);
    EXPECT_EQ(NextTokenInt(tokens), 4);
    EXPECT_EQ(NextTokenInt(tokens), 0);  // "x"
    EXPECT_EQ(NextTokenInt(tokens), 0);  // nothing left
}

}  // namespace
