#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/LogFont.h"
#include "platform/ui/Colour.h"

// The two format records that every formatted run and paragraph carries, with the mask and
// effect bits of the rich edit control whose records they stand in for.

inline constexpr std::uint32_t CFM_BOLD = 0x00000001;
inline constexpr std::uint32_t CFM_ITALIC = 0x00000002;
inline constexpr std::uint32_t CFM_UNDERLINE = 0x00000004;
inline constexpr std::uint32_t CFM_STRIKEOUT = 0x00000008;
inline constexpr std::uint32_t CFM_CHARSET = 0x08000000;
inline constexpr std::uint32_t CFM_OFFSET = 0x10000000;
inline constexpr std::uint32_t CFM_FACE = 0x20000000;
inline constexpr std::uint32_t CFM_COLOR = 0x40000000;
inline constexpr std::uint32_t CFM_SIZE = 0x80000000;

inline constexpr std::uint32_t CFE_BOLD = 0x00000001;
inline constexpr std::uint32_t CFE_ITALIC = 0x00000002;
inline constexpr std::uint32_t CFE_UNDERLINE = 0x00000004;
inline constexpr std::uint32_t CFE_STRIKEOUT = 0x00000008;
inline constexpr std::uint32_t CFE_AUTOCOLOR = 0x40000000;

inline constexpr std::uint32_t PFM_STARTINDENT = 0x00000001;
inline constexpr std::uint32_t PFM_RIGHTINDENT = 0x00000002;
inline constexpr std::uint32_t PFM_OFFSET = 0x00000004;
inline constexpr std::uint32_t PFM_ALIGNMENT = 0x00000008;
inline constexpr std::uint32_t PFM_TABSTOPS = 0x00000010;
inline constexpr std::uint32_t PFM_OFFSETINDENT = 0x80000000;

inline constexpr std::uint16_t PFA_LEFT = 1;
inline constexpr std::uint16_t PFA_RIGHT = 2;
inline constexpr std::uint16_t PFA_CENTER = 3;

inline constexpr int MaxTabStops = 32;
inline constexpr int MaxFaceNameLength = 31;
inline constexpr std::uint8_t DEFAULT_CHARSET = 1;

// What an automatic colour shows as: the window-text colour of the desktop's standard scheme.
inline constexpr ui::Colour WindowTextColour = ui::Rgb(0, 0, 0);

// The kind of a tab stop, kept beside the paragraph format.
enum TabKind : int { TabLeft = 0, TabCentre = 1, TabRight = 2, TabNone = 3 };

// Where a paragraph starts: after the one before it, on a new page or in a new column.
enum ParagraphBreak : int { BreakNone = 0, BreakPage = 1, BreakColumn = 2 };

struct CharFormat {
    std::uint32_t Mask = 0;
    std::uint32_t Effects = 0;
    std::int32_t Height = 0;  // twips
    std::int32_t Offset = 0;  // baseline offset, twips
    ui::Colour TextColour = 0;
    std::uint8_t CharSet = 0;
    std::uint8_t PitchAndFamily = 0;
    std::string FaceName;  // at most MaxFaceNameLength bytes

    void SetFace(const std::string& face);
    void SetEffect(std::uint32_t maskBit, std::uint32_t effectBit, bool on);
    bool operator==(const CharFormat&) const = default;
};

struct ParaFormat {
    std::uint32_t Mask = 0;
    std::int32_t StartIndent = 0;  // twips, where the first line starts
    std::int32_t RightIndent = 0;
    std::int32_t Offset = 0;  // of the other lines relative to the first
    std::uint16_t Alignment = 0;
    std::int16_t TabCount = 0;
    std::array<std::int32_t, MaxTabStops> Tabs{};

    bool operator==(const ParaFormat&) const = default;
};

using TabKinds = std::array<int, MaxTabStops>;

// Automatic colour, no effects, 8 points, "MS Sans Serif"; the mask gains the seven bits of a
// complete format and keeps whatever else it held.
void SetDefaultCharFormat(CharFormat& format);
CharFormat DefaultCharFormat();

// Left aligned, no indents, no tab stops.
void SetDefaultParaFormat(ParaFormat& format);
ParaFormat DefaultParaFormat();

// A format that states size, colour, face and the four effects: only such formats are compared
// when runs are written.
bool IsCompleteCharFormat(const CharFormat& format);

// The window-text colour when the format has no colour of its own, else its text colour.
ui::Colour EffectiveTextColour(const CharFormat& format);

// The format of a font chosen in the font dialog: its logical font, its size in tenths of a
// point and its colour. Size, face, offset, the four effects and colour become stated; bold only
// for weight 700; the baseline offset and other effects keep what the format held.
void FontDataToCharFormat(const platform::LogFont& font, int pointSizeTenths, ui::Colour colour, CharFormat& format);

// The logical font that draws the format at a zoom in percent. pixelsPerInch is the device's
// vertical resolution when it draws in pixels, 0 when it takes twips as its logical units.
platform::LogFont CharFormatToLogFont(const CharFormat& format, int pixelsPerInch, int percent);
