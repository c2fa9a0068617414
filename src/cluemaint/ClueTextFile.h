#pragma once
// The clue text file: one clue per line of 8-bit text, fields parted by one chosen separator,
// a field in double quotes when it would not read back as written. Pelmarsh imports rows from
// such files and exports its selected rows to them.
#include "clues/KZDatabaseList.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The longest line an import accepts, in bytes, and the longest it reads at all.
inline constexpr std::size_t kLongestClueLine = 32768;
inline constexpr std::size_t kLongestReadLine = 65534;

// Which field (from 0) holds each part of a row; -1 when the file has no such field.
struct ClueTextColumns {
    int answer = 0;
    int clue = 1;
    int notes = 2;
    int comment = 3;
};

// The fields of one line, read by the format's rules (leading blanks skipped, quoted fields with
// doubled quotes, trailing blanks of unquoted fields removed).
std::vector<std::string> SplitClueLine(std::string_view line, char separator);
// Whether the import takes the line: tab, 32 to 126 and 128 to 255 only, and not too long.
bool IsAcceptedClueLine(std::string_view line);
// The field as an export writes it: line breaks and other refused bytes become blanks, and the
// field is quoted when it would not read back as written.
std::string QuoteTextField(const std::string& text, char separator);

// False for a file that cannot be opened, or whose first bytes hold a NUL without a UTF-16
// byte-order mark (UTF-16 without its mark, or no text at all). Windows-1252, UTF-8 and UTF-16
// with its mark import.
bool IsImportableTextFile(const std::string& path);

// Plain clue text to the stored form (RTF); RTF and empty text stay as they are.
std::string TextToStoredClue(const std::string& text);
// A stored clue or explanation as plain text.
std::string StoredClueToText(const std::string& stored);

struct ClueTextImport {
    enum Outcome { Complete, BadLine, Incomplete, Unreadable };
    Outcome outcome = Complete;
    int line = 0;  // the line that stopped the import (from 1): refused, or too long to read
    // Why a bad line was refused: the first byte the import does not take, or -1 when the line
    // was longer than an import takes.
    int refusedByte = -1;
    // Lines passed over while the others import: those of a Unicode file holding characters
    // that the clue database's code page cannot hold, and those without an answer or without a
    // clue, which the database could not store.
    std::vector<int> lostLines;
    std::vector<int> partlessLines;
    std::vector<KZDatabaseList::ClueRow> rows;

    // The message that reports a failed import, or the lines it passed over, and what it kept;
    // empty when every line imported.
    std::string Message() const;
};

// How far an import got: the lines read so far of all the lines of the text, told once before the
// first line and after each line.
using ClueTextProgress = std::function<void(std::size_t line, std::size_t lines)>;

// Reads the file (Windows-1252, or UTF-8 or UTF-16 converted to it) into new rows (state add)
// dated modified; the rows of the lines before a failure are kept in the result, and so are the
// rows of the good lines around the ones passed over. Blank lines are passed over silently. A
// line ends at a line feed, a carriage return or the two together, as lines end in documents.
ClueTextImport ImportClueText(const std::string& path, char separator, const ClueTextColumns& columns,
                              platform::FileTime modified,
                              const std::function<std::string(const std::string&)>& answerLetters,
                              const ClueTextProgress& progress = {});
// The same over text already in memory; lostLines (ascending) are the lines that lost characters
// on their way into 1252.
ClueTextImport ImportClueText(std::string_view text, char separator, const ClueTextColumns& columns,
                              platform::FileTime modified,
                              const std::function<std::string(const std::string&)>& answerLetters,
                              const std::vector<int>& lostLines = {}, const ClueTextProgress& progress = {});

// One exported line, without its line end.
std::string ExportClueLine(const KZDatabaseList::ClueRow& row, char separator, const ClueTextColumns& columns);
// Writes the rows to the file, whole or not at all; false when it could not be written, with the
// system's reason in failure when given.
bool ExportClueText(const std::string& path, const std::vector<KZDatabaseList::ClueRow>& rows, char separator,
                    const ClueTextColumns& columns, std::string* failure = nullptr);
