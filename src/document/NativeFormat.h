#pragma once
#include <array>
#include <iosfwd>
#include <string>
#include <string_view>

// The format version a document's first line names; no other is read.
inline constexpr int kNativeVersion = 60;

// The keywords of the native text format of documents, templates and undo snapshots. Ids
// 0-15 are the GridSetting indexes; keywords written with a leading '#' take a decimal index
// between the keyword and the '='.
enum NativeKeyword : int {
    KwBlockHole = 8,
    KwLorivane = 16,
    KwGrid,
    KwLight,
    KwCell,
    KwNumber,
    KwNumber2,
    KwNumber3,
    KwNumber4,
    KwNorthDashes,
    KwEastDashes,
    KwSouthDashes,
    KwWestDashes,
    KwNorthWeight,
    KwEastWeight,
    KwSouthWeight,
    KwWestWeight,
    KwMarkerType,
    KwClueNumber,
    KwText,
    KwTextDirty,
    KwTextDecoupled,
    KwTextBlank,
    KwAnswer,
    KwComment,
    KwEnumeration,
    KwNoClue,
    KwClue,
    KwNoExplanation,
    KwExplanation,
    KwGimmick,
    KwGimmickLetters,
    KwGimmickLetters1,
    KwGimmickUndistributed,
    KwDownGimmick,
    KwDownGimmickLetters,
    KwDownGimmickLetters1,
    KwDownGimmickUndistributed,
    KwDescription,
    KwKill,
    KwKillFile,
    KwUnchModel,
    KwDictionary,
    KwDownDictionary,
    KwClueDatabase,
    KwFills,
    KwFill,
    KwQuarantineDays,
    KwAnswerQuarantineDays,
    KwPattern,
    KwDownPattern,
    KwFillAnswer,
    KwFillAnnotation,
    KwFillText,
    KwFillDictionary,
    NativeKeywordCount
};

extern const std::array<const char*, NativeKeywordCount> NativeKeywords;

// Matches a line against the table in order: a line that starts with '[' as a section header
// (keyword then a blank), any other as a key (keyword then '='). The value is the rest of the
// line after the blank or '='; index is the decimal number after a '#' keyword (0 when none).
// -1 when nothing matches.
int MatchKeyword(const char* const* table, int count, std::string_view line, std::string_view* value, int* index);
int MatchKeyword(std::string_view line, std::string_view* value, int* index);

// Reads one line of any length, without its end: a line feed, a carriage return or both, as the
// writer breaks texts, so no value read holds a line break. The writer ends every line, so a last
// line without its end was cut off: it is not read, and false comes back with what is left of it
// in line (empty when the data ended with a whole line) for the caller to tell the cut.
bool ReadNativeLine(std::istream& in, std::string& line);

// The decimal integers at the start of the text, one after another, blanks between them skipped;
// returns how many were read (at most count). Each number stops at its first non-digit.
int ParseNativeInts(std::string_view text, int* values, int count);

// key=line for each line of the text; line breaks are CR, LF, CR LF or LF CR, a pair counting
// once. A text that ends with a break ends with an empty key= line.
void WriteNativeText(std::ostream& out, std::string_view key, std::string_view text);
void WriteNativeInt(std::ostream& out, std::string_view key, long long value);
// The keyword without its '#', the index, '=', the value.
void WriteNativeIndexedText(std::ostream& out, int keyword, int index, std::string_view text);
void WriteNativeIndexedInt(std::ostream& out, int keyword, int index, int value);

// The text with every line break made CR LF.
std::string NormaliseLineBreaks(std::string_view text);

// Checks the two header lines; 0 with the size, or the LoadResult bit of the failure.
int ReadNativeHeader(std::istream& in, int* width, int* height);
