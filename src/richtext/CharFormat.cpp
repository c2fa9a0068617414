/*
 * Builds and reads CharFormat and ParaFormat records, in which a mask bit says that a value is
 * stated and, for effects, an effect bit gives the value. The defaults are written over an
 * existing record, so bits they don't name survive. Sizes are held in twips, 1440 to the inch and
 * 20 to the point: font dialog sizes become twips on the way in, and twips become logical font
 * heights on the way out.
 */
#include "richtext/CharFormat.h"

// The defaults and conversions of the character and paragraph format records: what a run without a
// format shows as, and the turn between a record and a logical font at a given resolution and zoom,
// so that the editor, layouts and exports size text alike.

namespace {
constexpr std::uint32_t CompleteMask =
    CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
}

// Cuts the face to 31 bytes and leaves CFM_FACE alone; a caller that wants the face stated sets
// the mask itself.
void CharFormat::SetFace(const std::string& face) { FaceName = face.substr(0, MaxFaceNameLength); }

void CharFormat::SetEffect(std::uint32_t maskBit, std::uint32_t effectBit, bool on) {
    Mask |= maskBit;
    if (on)
        Effects |= effectBit;
    else
        Effects &= ~effectBit;
}

void SetDefaultCharFormat(CharFormat& format) {
    format.Mask |= CompleteMask;
    format.Effects |= CFE_AUTOCOLOR;
    format.Effects &= ~(CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT);
    format.Height = 160;
    format.SetFace("MS Sans Serif");
    format.PitchAndFamily = 0;
    format.CharSet = 0;
}

CharFormat DefaultCharFormat() {
    CharFormat format;
    SetDefaultCharFormat(format);
    return format;
}

void SetDefaultParaFormat(ParaFormat& format) {
    format.Mask |= PFM_ALIGNMENT | PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_TABSTOPS;
    format.Mask &= ~PFM_OFFSETINDENT;
    format.Alignment = PFA_LEFT;
    format.StartIndent = 0;
    format.RightIndent = 0;
    format.Offset = 0;
    format.TabCount = 0;
}

ParaFormat DefaultParaFormat() {
    ParaFormat format;
    SetDefaultParaFormat(format);
    return format;
}

bool IsCompleteCharFormat(const CharFormat& format) { return (format.Mask & CompleteMask) == CompleteMask; }

ui::Colour EffectiveTextColour(const CharFormat& format) {
    if (!(format.Mask & CFM_COLOR) || (format.Effects & CFE_AUTOCOLOR)) return WindowTextColour;
    return format.TextColour;
}

void FontDataToCharFormat(const platform::LogFont& font, int pointSizeTenths, ui::Colour colour, CharFormat& format) {
    format.Mask = CFM_SIZE | CFM_FACE | CFM_OFFSET | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_COLOR;
    const auto effect = [&format](std::uint32_t bit, bool on) {
        format.Effects = on ? (format.Effects | bit) : (format.Effects & ~bit);
    };
    // Only exactly 700 counts: a font of weight 600 or 800 comes back from CharFormatToLogFont as
    // 400.
    effect(CFE_BOLD, font.weight == 700);
    effect(CFE_ITALIC, font.italic != 0);
    effect(CFE_UNDERLINE, font.underline != 0);
    effect(CFE_STRIKEOUT, font.strikeOut != 0);
    effect(CFE_AUTOCOLOR, false);
    format.PitchAndFamily = font.pitchAndFamily;
    format.SetFace(font.faceName);
    // A tenth of a point is two twips: a 10 point font arrives as 100 and is stored as 200.
    format.Height = pointSizeTenths * 2;
    format.CharSet = font.charSet;
    format.TextColour = colour;
}

platform::LogFont CharFormatToLogFont(const CharFormat& format, int pixelsPerInch, int percent) {
    platform::LogFont font;
    if (format.Mask & CFM_SIZE) {
        double x = format.Height;
        // 160 twips at 96 pixels per inch give 160 * 96 / 1440 = 10.67, which rounds to a height
        // of -11. The minus sign asks for the character height instead of the cell height.
        if (pixelsPerInch > 0) x = x * pixelsPerInch / 1440.0;
        if (percent != 100) x = x * percent / 100.0;
        font.height = -static_cast<std::int32_t>(x + 0.5);
    }
    if (format.Mask & CFM_BOLD) font.weight = (format.Effects & CFE_BOLD) ? 700 : 400;
    if (format.Mask & CFM_ITALIC) font.italic = (format.Effects & CFE_ITALIC) ? 1 : 0;
    if (format.Mask & CFM_UNDERLINE) font.underline = (format.Effects & CFE_UNDERLINE) ? 1 : 0;
    if (format.Mask & CFM_STRIKEOUT) font.strikeOut = (format.Effects & CFE_STRIKEOUT) ? 1 : 0;
    if (format.Mask & CFM_FACE) {
        font.pitchAndFamily = format.PitchAndFamily;
        font.SetFaceName(format.FaceName);
    }
    // Copied whatever the mask says, while the other fields keep the LogFont defaults when their
    // bit is clear.
    font.charSet = format.CharSet;
    return font;
}
