#include "richtext/CharFormat.h"

#include <gtest/gtest.h>

TEST(CharFormat, DefaultCharFormatIsComplete) {
    CharFormat format;
    SetDefaultCharFormat(format);
    EXPECT_EQ(format.Mask, CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_SIZE | CFM_FACE);
    EXPECT_TRUE(IsCompleteCharFormat(format));
    EXPECT_EQ(format.Effects, CFE_AUTOCOLOR);
    EXPECT_EQ(format.Height, 160);
    EXPECT_EQ(format.FaceName, "MS Sans Serif");
}

TEST(CharFormat, DefaultCharFormatKeepsOtherMaskBitsAndDropsEffects) {
    CharFormat format;
    format.Mask = CFM_CHARSET;
    format.Effects = CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT;
    SetDefaultCharFormat(format);
    EXPECT_TRUE(format.Mask & CFM_CHARSET);
    EXPECT_EQ(format.Effects, CFE_AUTOCOLOR);
}

TEST(CharFormat, EffectiveTextColour) {
    CharFormat format = DefaultCharFormat();
    format.TextColour = ui::Rgb(255, 0, 0);
    EXPECT_EQ(EffectiveTextColour(format), WindowTextColour);
    format.Effects &= ~CFE_AUTOCOLOR;
    EXPECT_EQ(EffectiveTextColour(format), ui::Rgb(255, 0, 0));
    format.Mask &= ~CFM_COLOR;
    EXPECT_EQ(EffectiveTextColour(format), WindowTextColour);
}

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
    EXPECT_FALSE(format.Mask & PFM_OFFSETINDENT);
    EXPECT_EQ(format.Alignment, PFA_LEFT);
    EXPECT_EQ(format.TabCount, 0);
    EXPECT_EQ(format.Mask & (PFM_ALIGNMENT | PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_TABSTOPS),
              PFM_ALIGNMENT | PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_TABSTOPS);
}
