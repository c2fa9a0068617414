/*
 * Pins down how character and paragraph formats are filled with defaults, how the text colour is
 * resolved, and how formats are converted from and to logical fonts. A recurring rule is that a
 * value counts only when its mask bit is set, so the tests vary masks and effects separately from
 * the values. The font tests cover both directions: a chosen font overwrites a format, and a
 * format yields a font scaled by resolution and zoom.
 */
#include "richtext/CharFormat.h"

#include <gtest/gtest.h>

// The height is in twips, twenty to a point, so 160 is 8 points.
TEST(CharFormat, DefaultCharFormatIsComplete) {
    CharFormat format;
    SetDefaultCharFormat(format);
    EXPECT_EQ(format.Mask, CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_SIZE | CFM_FACE);
    EXPECT_TRUE(IsCompleteCharFormat(format));
    EXPECT_EQ(format.Effects, CFE_AUTOCOLOR);
    EXPECT_EQ(format.Height, 160);
    EXPECT_EQ(format.FaceName, "MS Sans Serif");
}

// The mask is added to, so the character set bit survives, while the effects are replaced outright
// and all four old ones vanish.
TEST(CharFormat, DefaultCharFormatKeepsOtherMaskBitsAndDropsEffects) {
    CharFormat format;
    format.Mask = CFM_CHARSET;
    format.Effects = CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT;
    SetDefaultCharFormat(format);
    EXPECT_TRUE(format.Mask & CFM_CHARSET);
    EXPECT_EQ(format.Effects, CFE_AUTOCOLOR);
}

// The stored colour is used only with CFM_COLOR set and CFE_AUTOCOLOR clear. The red stays in the
// format throughout; only the two flags change the answer.
TEST(CharFormat, EffectiveTextColour) {
    CharFormat format = DefaultCharFormat();
    format.TextColour = ui::Rgb(255, 0, 0);
    EXPECT_EQ(EffectiveTextColour(format), WindowTextColour);
    format.Effects &= ~CFE_AUTOCOLOR;
    EXPECT_EQ(EffectiveTextColour(format), ui::Rgb(255, 0, 0));
    format.Mask &= ~CFM_COLOR;
    EXPECT_EQ(EffectiveTextColour(format), WindowTextColour);
}

// With its terminating null, a 31-byte name fills the 32 characters of a Windows LOGFONT face
// name.
TEST(CharFormat, FaceNamesAreCutTo31Bytes) {
    CharFormat format;
    format.SetFace(std::string(40, 'x'));
    EXPECT_EQ(format.FaceName.size(), 31u);
}

TEST(ParaFormat, DefaultParaFormat) {
    ParaFormat format;
    format.Mask = PFM_OFFSETINDENT;
    format.TabCount = 3;
    format.Alignment = PFA_CENTER;
    SetDefaultParaFormat(format);
    // Left set, this bit would make the start indent a relative amount instead of an absolute one.
    EXPECT_FALSE(format.Mask & PFM_OFFSETINDENT);
    EXPECT_EQ(format.Alignment, PFA_LEFT);
    EXPECT_EQ(format.TabCount, 0);
    EXPECT_EQ(format.Mask & (PFM_ALIGNMENT | PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_TABSTOPS),
              PFM_ALIGNMENT | PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_TABSTOPS);
}

namespace {

TEST(FontDialogFormat, ARegularFontClearsBoldAndItalicAndStatesItsSizeFaceAndColour) {
    CharFormat format = DefaultCharFormat();
    format.Effects |= CFE_BOLD | CFE_ITALIC;
    format.Offset = 40;
    platform::LogFont font;
    font.weight = 400;
    font.charSet = 0;
    font.pitchAndFamily = 34;
    font.SetFaceName("Times New Roman");
    // The size comes in tenths of a point: 120 is 12 points, hence 240 twips. CFE_AUTOCOLOR has to
    // go as well, or the chosen colour would be ignored.
    FontDataToCharFormat(font, 120, ui::Rgb(10, 20, 30), format);
    EXPECT_EQ(format.Mask,
              CFM_SIZE | CFM_FACE | CFM_OFFSET | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_COLOR);
    EXPECT_EQ(format.Effects & (CFE_BOLD | CFE_ITALIC | CFE_AUTOCOLOR), 0u);
    EXPECT_EQ(format.Height, 240) << "12 points in twips";
    EXPECT_EQ(format.FaceName, "Times New Roman");
    EXPECT_EQ(format.TextColour, ui::Rgb(10, 20, 30));
    EXPECT_EQ(format.Offset, 40) << "the baseline offset is kept";

    font.weight = 600;
    FontDataToCharFormat(font, 120, 0, format);
    EXPECT_EQ(format.Effects & CFE_BOLD, 0u) << "only weight 700 is bold";
}

TEST(FontDialogFormat, TheLogicalFontOfAFormatFollowsItsMaskResolutionAndZoom) {
    const struct {
        std::uint32_t mask;
        int pixelsPerInch;
        int percent;
        std::int32_t height;
        std::int32_t weight;
    } cases[] = {
        {CFM_SIZE | CFM_BOLD, 96, 100, -16, 700},  // 12 points at 96 dpi
        {CFM_SIZE | CFM_BOLD, 96, 150, -24, 700},
        {CFM_SIZE, 0, 100, -240, 0},  // twips as logical units; no weight without its bit
        {CFM_BOLD, 96, 100, 0, 700},  // no size: the device's default height
    };
    for (const auto& c : cases) {
        CharFormat format;
        // Bold, height and character set are the same for every row, so differences come from the
        // mask, resolution and zoom alone. For the first row 240 * 96 / 1440 gives 16, and at 150
        // percent 24; the minus sign asks for character height rather than cell height.
        format.Mask = c.mask;
        format.Effects = CFE_BOLD;
        format.Height = 240;
        format.CharSet = 2;
        const platform::LogFont font = CharFormatToLogFont(format, c.pixelsPerInch, c.percent);
        EXPECT_EQ(font.height, c.height) << c.pixelsPerInch << " dpi at " << c.percent << "%";
        EXPECT_EQ(font.weight, c.weight);
        EXPECT_EQ(font.charSet, 2) << "the character set always comes along";
        EXPECT_EQ(font.faceName, "") << "no face without its bit";
    }
}

}  // namespace
