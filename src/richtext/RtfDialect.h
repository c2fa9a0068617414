#pragma once
#include <array>
#include <cstdint>
#include <string_view>

// The subset of RTF that the reader understands: its control words, special characters and
// the hash index through which a control word is looked up.

// Where the text of a group goes.
enum RtfDestination : int {
    DestinationText = 0,
    DestinationColourTable = 1,
    DestinationFontTable = 2,
    DestinationSkipped = 3,
};

// Indices into the keyword table; the order is the table's and must not change.
enum RtfKeyword : int {
    KwBold,
    KwStrike,
    KwUnderline,
    KwUnderlineNone,
    KwItalic,
    KwPlain,
    KwDefaultFont,
    KwFont,
    KwFontSize,
    KwColour,
    KwFontTable,
    KwColourTable,
    KwBinary,
    KwPar,
    KwPage,
    KwLine,
    KwAlignLeft,
    KwAlignCentre,
    KwAlignRight,
    KwFirstIndent,
    KwLeftIndent,
    KwRightIndent,
    KwTabStop,
    KwTabCentre,
    KwTabRight,
    KwParagraphDefaults,
    KwSection,
    KwColumns,
    KwColumnGap,
    KwColumnBreak,
    KwSectionNoBreak,
    KwSectionPageBreak,
    KwSectionColumnBreak,
    KwBackslash,
    KwOpenBrace,
    KwCloseBrace,
    KwTab,
    KwEmDash,
    KwEnDash,
    KwBullet,
    KwLeftQuote,
    KwRightQuote,
    KwLeftDoubleQuote,
    KwRightDoubleQuote,
    KwFirstDestination,  // rows from here on skip their whole group
    KwStarDestination = 75,
    KwNone = 76,
};

inline constexpr int RtfKeywordCount = 76;
inline constexpr int RtfKeywordSlots = 521;

extern const std::array<std::string_view, RtfKeywordCount> RtfKeywordTable;

struct SpecialChar {
    int CommandId;  // the editor command that inserts it
    int Keyword;    // KwNone when only the command reaches it
    unsigned char Byte;
};
extern const std::array<SpecialChar, 11> SpecialCharTable;

using RtfKeywordIndexTable = std::array<std::uint8_t, RtfKeywordSlots>;

int RtfKeywordHash(std::string_view word);
RtfKeywordIndexTable BuildRtfKeywordIndex();
// The index, built on first use; later calls only read it.
const RtfKeywordIndexTable& RtfKeywordIndex();
// The keyword index of a control word or symbol, KwNone when it is not in the table.
int LookUpRtfKeyword(std::string_view word);
// The code page 1252 byte a special-character keyword stands for, or 0.
unsigned char SpecialCharForKeyword(int keyword);
