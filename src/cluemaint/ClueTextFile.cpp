#include "cluemaint/ClueTextFile.h"

// The clue text file format: lines split by the chosen separator with quoted fields, imported with
// limits on line length and the lines that lost characters reported, and exported with fields
// quoted wherever they would not read back as written.

#include "cluemaint/ClueDatabaseModel.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/ReplacementFile.h"
#include "richtext/Outputter.h"
#include "richtext/TextConversions.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>

namespace {

constexpr char kBlank = ' ';
constexpr char kQuote = '"';
constexpr char kTab = '\t';
constexpr unsigned char kDelete = 127;
constexpr std::size_t kTestedBytes = 1024;

bool IsAcceptedByte(unsigned char byte) { return byte == kTab || (byte >= 32 && byte != kDelete); }

// Where the line's first byte that the import does not take stands; npos when it takes them all.
std::size_t FirstRefusedByte(std::string_view line) {
    const auto refused =
        std::find_if(line.begin(), line.end(), [](char c) { return !IsAcceptedByte(static_cast<unsigned char>(c)); });
    return refused == line.end() ? std::string_view::npos : static_cast<std::size_t>(refused - line.begin());
}

// The line from `at` up to its line break, and the place after the break: a line feed, a
// carriage return, or a carriage return and line feed together. A last line needs none.
std::string_view NextLine(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    at = end + 1;
    if (end < text.size() && text[end] == '\r' && at < text.size() && text[at] == '\n') ++at;
    return text.substr(start, end - start);
}

// How many lines NextLine finds in `text`, for the progress the import reports.
std::size_t CountLines(std::string_view text) {
    std::size_t lines = 0;
    for (std::size_t at = 0; at < text.size(); NextLine(text, at)) ++lines;
    return lines;
}

// Why the import refused the line that stopped it, after the message's colon.
std::string RefusedLineReason(int refusedByte) {
    if (refusedByte < 0) return "it is longer than " + std::to_string(kLongestClueLine) + " characters";
    return "it holds the control character " + std::to_string(refusedByte) + ", which no clue may hold";
}

std::size_t SkipBlanks(std::string_view line, std::size_t at) {
    while (at < line.size() && line[at] == kBlank) ++at;
    return at;
}

// A quoted field from the opening quote at `at`: its text and the place after it (past the
// separator), or false when it does not end as a quoted field must.
bool ReadQuotedField(std::string_view line, std::size_t at, char separator, std::string& field, std::size_t& next) {
    field.clear();
    std::size_t i = at + 1;
    for (;; ++i) {
        if (i >= line.size()) return false;
        if (line[i] != kQuote) {
            field += line[i];
        } else if (i + 1 < line.size() && line[i + 1] == kQuote) {
            field += kQuote;
            ++i;
        } else {
            break;
        }
    }
    const std::size_t after = SkipBlanks(line, i + 1);
    if (after < line.size() && line[after] != separator) return false;
    next = after + 1;
    return true;
}

bool WouldReadBack(const std::string& text, char separator) {
    if (text.empty()) return true;
    return text.find(separator) == std::string::npos && text.front() != kQuote && text.front() != kBlank &&
           text.back() != kBlank;
}

// Names the first few lines; a file in the wrong code page can have thousands.
std::string LinesFailedMessage(const std::vector<int>& lines, const char* oneHolds, const char* theyHold) {
    constexpr std::size_t kNamedLines = 10;
    std::string named;
    for (std::size_t i = 0; i < lines.size() && i < kNamedLines; ++i) {
        if (i > 0) named += i + 1 == lines.size() ? " and " : ", ";
        named += std::to_string(lines[i]);
    }
    if (lines.size() > kNamedLines) named += " and " + std::to_string(lines.size() - kNamedLines) + " more";
    const bool one = lines.size() == 1;
    return "Clue import failed at line" + std::string(one ? " " : "s ") + named + ": " + (one ? oneHolds : theyHold);
}

bool IsBlankLine(std::string_view line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c == kBlank || c == kTab; });
}

// What became of the good lines' rows when others were refused: an import stopped at a line keeps
// the rows read before it; one read to the end takes the rest, counted as the main window counts
// an import's clues.
std::string KeptRowsText(std::size_t count, int stoppedAt) {
    const bool one = count == 1;
    if (stoppedAt > 0) {
        const std::string clues = one ? "The clue" : "The " + std::to_string(count) + " clues";
        return clues + " read before line " + std::to_string(stoppedAt) + (one ? " is" : " are") + " kept in the list.";
    }
    return CountText(static_cast<int>(count), "imported") + ".";
}

// The new row (state add) of one accepted line, its parts taken from the columns that name a field
// the line has.
KZDatabaseList::ClueRow RowOfLine(std::string_view line, char separator, const ClueTextColumns& columns,
                                  const std::function<std::string(const std::string&)>& answerLetters) {
    const std::vector<std::string> fields = SplitClueLine(line, separator);
    const auto field = [&fields](int index) -> const std::string* {
        return index >= 0 && index < static_cast<int>(fields.size()) ? &fields[static_cast<std::size_t>(index)]
                                                                     : nullptr;
    };
    KZDatabaseList::ClueRow row;
    row.state = KZDatabaseList::kAdd;
    if (const std::string* answer = field(columns.answer)) {
        row.entryFull = *answer;
        row.entryLetters = answerLetters(*answer);
    }
    if (const std::string* clue = field(columns.clue)) row.entryClue = TextToStoredClue(*clue);
    if (const std::string* notes = field(columns.notes)) row.entryNotes = TextToStoredClue(*notes);
    if (const std::string* comment = field(columns.comment)) row.entryComment = *comment;
    return row;
}

}  // namespace

std::vector<std::string> SplitClueLine(std::string_view line, char separator) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    for (;;) {
        at = SkipBlanks(line, at);
        if (at >= line.size()) break;
        std::string field;
        std::size_t next = 0;
        if (line[at] == kQuote && ReadQuotedField(line, at, separator, field, next)) {
            fields.push_back(std::move(field));
            at = next;
            continue;
        }
        const std::size_t end = std::min(line.find(separator, at), line.size());
        std::size_t last = end;
        while (last > at && line[last - 1] == kBlank) --last;
        fields.emplace_back(line.substr(at, last - at));
        if (end >= line.size()) break;
        at = end + 1;
    }
    return fields;
}

bool IsAcceptedClueLine(std::string_view line) {
    return line.size() <= kLongestClueLine && FirstRefusedByte(line) == std::string_view::npos;
}

std::string QuoteTextField(const std::string& text, char separator) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // A CR LF pair is one line break and so one blank.
        if (byte == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        plain += IsAcceptedByte(byte) ? text[i] : kBlank;
    }
    if (WouldReadBack(plain, separator)) return plain;
    std::string quoted(1, kQuote);
    for (const char c : plain) {
        quoted += c;
        if (c == kQuote) quoted += kQuote;
    }
    return quoted + kQuote;
}

bool IsImportableTextFile(const std::string& path) {
    std::ifstream in(platform::SystemPath(path), std::ios::binary);
    if (!in) return false;
    std::array<unsigned char, kTestedBytes> bytes{};
    in.read(reinterpret_cast<char*>(bytes.data()), bytes.size());
    const auto count = static_cast<std::size_t>(in.gcount());
    if (in.bad()) return false;
    const std::string_view start(reinterpret_cast<const char*>(bytes.data()), count);
    const platform::TextEncoding encoding = platform::DetectTextEncoding(start);
    return encoding == platform::TextEncoding::Utf16LittleEndian ||
           encoding == platform::TextEncoding::Utf16BigEndian || start.find('\0') == std::string_view::npos;
}

std::string TextToStoredClue(const std::string& text) { return text.empty() || IsRtf(text) ? text : TextToRtf(text); }

std::string StoredClueToText(const std::string& stored) { return ConvertRtf(stored, OutputPlainText); }

std::string ClueTextImport::Message() const {
    std::vector<std::string> parts;
    const std::string stopped =
        rows.empty() ? "Clues couldn't be imported from the file" : "Clue import didn't complete successfully";
    switch (outcome) {
        case Complete:
            break;
        case BadLine:
            parts.push_back("Clue import failed at line " + std::to_string(line) + ": " +
                            RefusedLineReason(refusedByte));
            break;
        case Incomplete:
            parts.push_back(stopped + "\n\nLine " + std::to_string(line) + " is longer than " +
                            std::to_string(kLongestReadLine) + " characters.");
            break;
        case Unreadable:
            parts.push_back(stopped);
            break;
    }
    if (!lostLines.empty())
        parts.push_back(LinesFailedMessage(lostLines, "it holds characters that the clue database cannot store",
                                           "they hold characters that the clue database cannot store"));
    if (!partlessLines.empty())
        parts.push_back(LinesFailedMessage(partlessLines, "it lacks an answer or a clue, which every stored clue needs",
                                           "they lack an answer or a clue, which every stored clue needs"));
    if (parts.empty()) return {};
    if (!rows.empty()) parts.push_back(KeptRowsText(rows.size(), outcome == Complete ? 0 : line));
    std::string message = parts.front();
    for (std::size_t i = 1; i < parts.size(); ++i) message += "\n\n" + parts[i];
    return message;
}

ClueTextImport ImportClueText(std::string_view text, char separator, const ClueTextColumns& columns,
                              platform::FileTime modified,
                              const std::function<std::string(const std::string&)>& answerLetters,
                              const std::vector<int>& lostLines, const ClueTextProgress& progress) {
    ClueTextImport result;
    auto lost = lostLines.begin();
    const std::size_t lines = CountLines(text);
    const auto tell = [&] {
        if (progress) progress(static_cast<std::size_t>(result.line), lines);
    };
    tell();
    std::size_t at = 0;
    for (; at < text.size(); tell()) {
        const std::string_view line = NextLine(text, at);
        ++result.line;
        if (line.size() > kLongestReadLine) {
            result.outcome = ClueTextImport::Incomplete;
            return result;
        }
        if (!IsAcceptedClueLine(line)) {
            result.outcome = ClueTextImport::BadLine;
            if (const std::size_t refused = FirstRefusedByte(line); refused != std::string_view::npos)
                result.refusedByte = static_cast<unsigned char>(line[refused]);
            return result;
        }
        while (lost != lostLines.end() && *lost < result.line) ++lost;
        if (lost != lostLines.end() && *lost == result.line) {
            result.lostLines.push_back(result.line);
            continue;
        }
        KZDatabaseList::ClueRow row = RowOfLine(line, separator, columns, answerLetters);
        // The database keeps no clue without answer letters and clue text: such a row would be
        // listed as added and never stored.
        if (row.entryLetters.empty() || row.entryClue.empty()) {
            if (!IsBlankLine(line)) result.partlessLines.push_back(result.line);
            continue;
        }
        row.modified = modified;
        result.rows.push_back(std::move(row));
    }
    return result;
}

ClueTextImport ImportClueText(const std::string& path, char separator, const ClueTextColumns& columns,
                              platform::FileTime modified,
                              const std::function<std::string(const std::string&)>& answerLetters,
                              const ClueTextProgress& progress) {
    const std::optional<platform::TextIn1252> text = platform::ReadOutsideTextFile(path, platform::LineEnds::AnyBreak);
    if (!text) {
        ClueTextImport failed;
        failed.outcome = ClueTextImport::Unreadable;
        return failed;
    }
    return ImportClueText(std::string_view(text->text), separator, columns, modified, answerLetters,
                          text->linesWithLostCharacters, progress);
}

std::string ExportClueLine(const KZDatabaseList::ClueRow& row, char separator, const ClueTextColumns& columns) {
    const int width = std::max({columns.answer, columns.clue, columns.notes, columns.comment}) + 1;
    std::string line;
    for (int column = 0; column < width; ++column) {
        if (column > 0) line += separator;
        // When two parts name one column, the first of answer, clue, explanation, comment wins.
        if (column == columns.answer)
            line += QuoteTextField(row.entryFull, separator);
        else if (column == columns.clue)
            line += QuoteTextField(StoredClueToText(row.entryClue), separator);
        else if (column == columns.notes)
            line += QuoteTextField(StoredClueToText(row.entryNotes), separator);
        else if (column == columns.comment)
            line += QuoteTextField(row.entryComment, separator);
    }
    return line;
}

bool ExportClueText(const std::string& path, const std::vector<KZDatabaseList::ClueRow>& rows, char separator,
                    const ClueTextColumns& columns, std::string* failure) {
    std::string text;
    for (const KZDatabaseList::ClueRow& row : rows) text += ExportClueLine(row, separator, columns) + "\r\n";
    return ReplacementFile::WriteWhole(path, text, failure);
}
