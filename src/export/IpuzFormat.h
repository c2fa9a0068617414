#pragma once
// The ipuz dialect that the writer produces and the reader accepts: the table of top-level keys,
// the identifiers, the numbered colours, the JSON string encoding of code-page 1252 text and the
// conversion of what the parser delivers back into 1252.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "persist/SettingValues.h"

namespace ipuz {

// The top-level keys in table order; the index is what the reader's document stores values under.
enum Key : int {
    Copyright,
    Url,
    UniqueId,
    Annotation,
    Date,
    Author,
    Publisher,
    Publication,
    Title,
    Intro,
    Explanation,
    Editor,
    Notes,
    Difficulty,
    Version,
    Kind,
    Origin,
    Dimensions,
    ShowEnumerations,
    Block,
    Empty,
    Styles,
    Puzzle,
    Solution,
    Clues,
};
constexpr int KeyCount = 25;
// Metadata entries up to this one are plain texts; those after it, up to Difficulty, are HTML.
constexpr int LastPlainMetadata = Date;

// The table name: also the name of the user field that carries the value in a document.
const std::string& KeyTableName(int index);
// The ipuz key: the table name without a leading "Ipuz", lower case.
const std::string& IpuzKeyName(int index);
// The index of the key in the table, or -1.
int KeyIndex(std::string_view key);

inline constexpr const char* VersionOne = "http://ipuz.org/v1";
inline constexpr const char* CrosswordKind = "http://ipuz.org/crossword#1";
inline constexpr const char* OriginText = "Lorivane Crossword Construction by Brindle Quill";

// The seven colours a number picks (modulo 7) under "color" and under "colortext".
extern const std::array<Colour, 7> NumberedColours;
extern const std::array<Colour, 7> NumberedTextColours;
inline constexpr Colour Yellow = 0x00FFFF;  // COLORREF: red in the low byte

// Receives the encoder's output piece by piece.
using Sink = std::function<void(std::string_view)>;

// Each byte of the 1252 text as JSON writes it inside a string, without the quotes: printable
// ASCII as itself, control characters and every byte from 0x80 as escapes. Runs of bytes written
// as themselves go to the sink in one piece, each escape as one piece, and the rest after the last
// escape (possibly empty) at the end.
void EncodeJsonString(const Sink& sink, std::string_view text);
std::string EncodeJsonString(std::string_view text);

// UTF-8 (already checked by the parser) to 1252: characters the code page lacks become a plain
// letter where one is obvious (a small table), else '?'; *replaced tells whether any did.
std::string Cp1252FromJson(std::string_view utf8, bool* replaced = nullptr);

// Plain decimal digits as IntToString prints them (no sign, no leading zero, at most 9 digits)
// with a value from 1 to the limit; false otherwise, nothing overflowing on the way.
bool ParseBoundedDecimal(std::string_view text, long long limit, int* value);
// The largest number a square may give: numbers that restart the count, as Grid::Renumber takes
// them, have at most nine digits.
constexpr long long LargestSquareNumber = 999999999;

}  // namespace ipuz
