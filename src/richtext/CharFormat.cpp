#include "richtext/CharFormat.h"

namespace {
constexpr std::uint32_t CompleteMask =
    CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
}

void CharFormat::SetFace(const std::string& face) {
    FaceName = face.substr(0, MaxFaceNameLength);
}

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

bool IsCompleteCharFormat(const CharFormat& format) {
    return (format.Mask & CompleteMask) == CompleteMask;
}

ui::Colour EffectiveTextColour(const CharFormat& format) {
    if (!(format.Mask & CFM_COLOR) || (format.Effects & CFE_AUTOCOLOR)) return WindowTextColour;
    return format.TextColour;
}
