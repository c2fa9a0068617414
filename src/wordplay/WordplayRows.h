#pragma once

#include <array>
#include <climits>
#include <cstddef>
#include <string>
#include <vector>

// The wordplay suggestions of the Clue Workshop: one row per way of building the answer, with a
// code character per text character that says how the character is drawn and which piece it
// belongs to. The window owns one WordplayRows; the finder fills it.

// How a row builds the answer; the value is stored in each row and names the Type column.
enum WordplayTreatment {
    kReversal = 0,
    kAnagram = 1,
    kHeadDeletion = 2,
    kMiddleDeletion = 3,
    kTailDeletion = 4,
    kEndsDeletion = 5,
    kDeletion = 6,
    kAlternation = 7,
    kCharade = 8,
    kContainer = 9,
    kSubstitution = 10,
    kContainedAnagram = 11,
    kPartialAnagram = 12,
    kAugmentedAnagram = 13,
    kMultipleAnagram = 14,
};
inline constexpr int kWordplayTreatmentCount = 15;

// The treatment's name; empty outside 0 to 14.
std::string WordplayTreatmentName(int treatment);

// Code characters of a row.
namespace wordplay_code {
inline constexpr char kWord = 'e';
inline constexpr char kDeleted = 'E';
inline constexpr char kAbbreviation = 'b';
inline constexpr char kNotation = 'n';
inline constexpr char kSeparator = 's';
inline constexpr char kBlank = ' ';
}  // namespace wordplay_code

struct WordplayRow {
    std::string text;
    std::string codes;  // as long as text
    int treatment = 0;
    int order = 0;
    int pieces = 0;

    static bool TextLess(const WordplayRow& a, const WordplayRow& b) { return a.text < b.text; }
    static bool TextEquals(const WordplayRow& a, const WordplayRow& b) { return a.text == b.text; }
};

// The displayed text and its aligned codes: with brackets, every run of deleted letters is put
// in parentheses that carry the deleted code, so they belong to their word's piece.
std::string WordplayRowText(const WordplayRow& row, bool brackets);
std::string WordplayRowCodes(const WordplayRow& row, bool brackets);

// The column kinds of the wordplay page.
enum WordplayColumn { kWordplayColumn = 0, kPiecesColumn = 1, kTypeColumn = 2 };
inline constexpr int kWordplayColumnCount = 3;

struct ColumnUsage {
    int kind = 0;
    bool descending = false;
};
using WordplayColumnUsage = std::array<ColumnUsage, kWordplayColumnCount>;

// The positions' own kinds, all ascending: the state before any settings are read.
WordplayColumnUsage DefaultWordplayColumns();

// The list's order: the Pieces and Type kinds at positions 1 and 2, each in its direction, then
// the order the row was found in.
bool WordplayRowLess(const WordplayColumnUsage& columns, const WordplayRow& a, const WordplayRow& b);

// The selected piece of a wordplay row: its text, code, where it lies in the displayed text and
// the indicator table it opens (0 to 7, kNoIndicator for none).
struct WordplayRowContext {
    static constexpr int kNoIndicator = 10;
    // Indicator tables of the notation texts " + ", " in ", "<" and "*"; the deletions add 2 to
    // their treatment.
    static constexpr int kNotationTables = 4;
    static constexpr int kDeletionTableOffset = 2;

    int indicator = kNoIndicator;
    char code = 0;
    std::string piece;
    int start = 0;
    int length = 0;

    void Set(const WordplayRow& row, int pieceStart, int pieceLength, bool brackets);
    void Clear() { *this = WordplayRowContext{}; }
    bool Differs(const WordplayRowContext& other) const;
};

// The pieces of a displayed row: maximal runs of codes equal when case is ignored, leaving out
// separators and blanks. Each is {start, length}.
struct WordplayPiece {
    int start = 0;
    int length = 0;
};
std::vector<WordplayPiece> WordplayPieces(const std::string& codes);

// The run of equal codes (case ignored) that holds position, {start, length}.
WordplayPiece WordplayRunAt(const std::string& codes, int position);

// The rows of one finder run, in the order the list shows them.
class WordplayRows {
public:
    static constexpr int kFoundOrder = INT_MAX;

    // An order of kFoundOrder becomes the number of rows held, so rows keep the order they
    // were found in.
    void AddWordplayRow(std::string text, std::string codes, int treatment, int pieces, int order = kFoundOrder);
    void ClearWordplayRows() { rows_.clear(); }
    // Sorts by text, keeps one row per text, then sorts in the list's order.
    void Finish(const WordplayColumnUsage& columns);
    void SortRows(const WordplayColumnUsage& columns);

    std::size_t Count() const { return rows_.size(); }
    const WordplayRow& operator[](std::size_t i) const { return rows_[i]; }
    const std::vector<WordplayRow>& Rows() const { return rows_; }

private:
    std::vector<WordplayRow> rows_;
};
