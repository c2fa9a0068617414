/*
 * Rows arrive through AddWordplayRow, Finish drops repeated texts and sorts, and SortRows sorts
 * again for another column arrangement. A row's text and codes run in parallel, one code per
 * character, and the bracketed form of both is built in one pass so that an index into one fits
 * the other. WordplayRunAt and WordplayPieces cut the codes into runs, and WordplayRowContext
 * looks such a run up in the text, so its start and length must be measured with the same bracket
 * setting that is passed to Set.
 */
#include "wordplay/WordplayRows.h"

// The wordplay rows of the Clue Workshop with their code characters: the treatment names, the
// bracketing of deleted letters, the pieces a row is made of and the sort by the shown columns, so
// that the window only shows what is decided here.

#include <algorithm>
#include <cctype>

namespace {

// Indexed by the treatment's value, so the order must follow WordplayTreatment. A missing name
// would leave a null pointer at the end of the table.
const char* const kTreatmentNames[kWordplayTreatmentCount] = {
    "Reversal",      "Anagram",           "Head Deletion",   "Middle Deletion",   "Tail Deletion",
    "Ends Deletion", "Deletion",          "Alternation",     "Charade",           "Container",
    "Substitution",  "Contained Anagram", "Partial Anagram", "Augmented Anagram", "Multiple Anagram",
};

// The notation texts in indicator-table order.
const char* const kNotationTexts[WordplayRowContext::kNotationTables] = {" + ", " in ", "<", "*"};

// The cast matters because tolower is undefined for negative values, which a plain char may hold.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool IsGap(char code) { return code == wordplay_code::kSeparator || code == wordplay_code::kBlank; }

// Builds text and codes together, bracketing each run of deleted letters.
void Bracketed(const WordplayRow& row, std::string& text, std::string& codes) {
    const std::size_t n = std::min(row.text.size(), row.codes.size());
    for (std::size_t i = 0; i < n; ++i) {
        const bool deleted = row.codes[i] == wordplay_code::kDeleted;
        // A bracket opens only where a deleted run begins and closes only where it ends: "stop"
        // with codes "EeeE" becomes "(s)to(p)" with codes "EEEeeEEE".
        const bool opens = deleted && (i == 0 || row.codes[i - 1] != wordplay_code::kDeleted);
        if (opens) {
            text += '(';
            codes += wordplay_code::kDeleted;
        }
        text += row.text[i];
        codes += row.codes[i];
        if (deleted && (i + 1 == n || row.codes[i + 1] != wordplay_code::kDeleted)) {
            text += ')';
            codes += wordplay_code::kDeleted;
        }
    }
}

// Smaller first when ascending, greater first when descending; 0 when equal.
int Compare(int a, int b, bool descending) {
    if (a == b) return 0;
    return (a < b) != descending ? -1 : 1;
}

}  // namespace

std::string WordplayTreatmentName(int treatment) {
    if (treatment < 0 || treatment >= kWordplayTreatmentCount) return {};
    return kTreatmentNames[treatment];
}

std::string WordplayRowText(const WordplayRow& row, bool brackets) {
    if (!brackets) return row.text;
    std::string text, codes;
    Bracketed(row, text, codes);
    return text;
}

std::string WordplayRowCodes(const WordplayRow& row, bool brackets) {
    if (!brackets) return row.codes;
    std::string text, codes;
    Bracketed(row, text, codes);
    return codes;
}

WordplayColumnUsage DefaultWordplayColumns() {
    WordplayColumnUsage columns;
    for (int p = 0; p < kWordplayColumnCount; ++p) columns[static_cast<std::size_t>(p)] = {p, false};
    return columns;
}

bool WordplayRowLess(const WordplayColumnUsage& columns, const WordplayRow& a, const WordplayRow& b) {
    // Position 0 is never consulted. A position holding any other kind than Pieces or Type leaves
    // result at 0 and passes the decision on.
    for (std::size_t p = 1; p < columns.size(); ++p) {
        int result = 0;
        if (columns[p].kind == kPiecesColumn) result = Compare(a.pieces, b.pieces, columns[p].descending);
        if (columns[p].kind == kTypeColumn) result = Compare(a.treatment, b.treatment, columns[p].descending);
        if (result != 0) return result < 0;
    }
    return a.order < b.order;
}

void WordplayRowContext::Set(const WordplayRow& row, int pieceStart, int pieceLength, bool brackets) {
    const std::string text = WordplayRowText(row, brackets);
    const std::string codes = WordplayRowCodes(row, brackets);
    start = pieceStart;
    length = pieceLength;
    indicator = kNoIndicator;
    // A start outside the codes gives code 0 and an empty piece. Lowering makes a deleted letter
    // count as part of its word.
    code = pieceStart >= 0 && std::size_t(pieceStart) < codes.size() ? Lower(codes[std::size_t(pieceStart)]) : 0;
    piece = pieceStart >= 0 && std::size_t(pieceStart) < text.size()
                ? text.substr(std::size_t(pieceStart), std::size_t(std::max(0, pieceLength)))
                : std::string();
    // The brackets are only display; without them the piece is the whole dictionary word, deleted
    // letters included.
    if (code == wordplay_code::kWord && brackets) std::erase_if(piece, [](char c) { return c == '(' || c == ')'; });
    // The piece may come with or without the blanks around it: both "in" and " in " select table
    // 1.
    for (int i = 0; i < kNotationTables; ++i) {
        if (piece == kNotationTexts[i] || " " + piece + " " == kNotationTexts[i]) indicator = i;
    }
    // Runs last, so for these four treatments it overrides a notation match: a tail deletion, 4,
    // opens table 6. The general kDeletion lies outside the range.
    if (row.treatment >= kHeadDeletion && row.treatment <= kEndsDeletion) {
        indicator = row.treatment + kDeletionTableOffset;
    }
}

bool WordplayRowContext::Differs(const WordplayRowContext& other) const {
    return indicator != other.indicator || code != other.code || piece != other.piece || start != other.start ||
           length != other.length;
}

WordplayPiece WordplayRunAt(const std::string& codes, int position) {
    const int n = static_cast<int>(codes.size());
    if (position < 0 || position >= n) return {};
    const char code = Lower(codes[std::size_t(position)]);
    // Widens from position in both directions, so any position inside a run gives the same result:
    // in "bbsee", 3 and 4 both give {3, 2}.
    int first = position;
    while (first > 0 && Lower(codes[std::size_t(first - 1)]) == code) --first;
    int last = position + 1;
    while (last < n && Lower(codes[std::size_t(last)]) == code) ++last;
    return {first, last - first};
}

std::vector<WordplayPiece> WordplayPieces(const std::string& codes) {
    std::vector<WordplayPiece> pieces;
    for (int i = 0; i < static_cast<int>(codes.size());) {
        const WordplayPiece run = WordplayRunAt(codes, i);
        if (!IsGap(codes[std::size_t(i)])) pieces.push_back(run);
        // Jumps past the whole run, gap or not. A run holds at least the character at i, so the
        // loop always advances.
        i = run.start + run.length;
    }
    return pieces;
}

void WordplayRows::AddWordplayRow(std::string text, std::string codes, int treatment, int pieces, int order) {
    if (order == kFoundOrder) order = static_cast<int>(rows_.size());
    rows_.push_back({std::move(text), std::move(codes), treatment, order, pieces});
}

void WordplayRows::Finish(const WordplayColumnUsage& columns) {
    // The sort brings equal texts together, as unique needs, and its stability leaves the earliest
    // added row first, which is the one kept. The text order is only temporary; SortRows replaces
    // it.
    std::stable_sort(rows_.begin(), rows_.end(), WordplayRow::TextLess);
    rows_.erase(std::unique(rows_.begin(), rows_.end(), WordplayRow::TextEquals), rows_.end());
    SortRows(columns);
}

void WordplayRows::SortRows(const WordplayColumnUsage& columns) {
    std::stable_sort(rows_.begin(), rows_.end(),
                     [&](const WordplayRow& a, const WordplayRow& b) { return WordplayRowLess(columns, a, b); });
}
