#pragma once

#include "clues/KZDatabaseList.h"
#include "wordplay/WordplayRows.h"

#include <functional>
#include <string>
#include <vector>

class Persist;

// The Clue Workshop's two pages of columns: which kind each position shows, its sort direction,
// and how many positions are shown. Positions beyond the shown ones keep their kinds and still
// take part in sorting.

// The column kinds of the earlier-clues page.
enum EarlierClueColumn {
    kClueColumn = 0,
    kNotesColumn = 1,
    kCommentColumn = 2,
    kAnswerColumn = 3,
    kDatabaseColumn = 4,
    kDateColumn = 5,
    kFileColumn = 6,
    kDescriptionColumn = 7,
    kTitleColumn = 8,
    kAuthorColumn = 9,
};
inline constexpr int kEarlierClueColumnCount = 10;

enum WorkshopPage { kEarlierCluesPage = 0, kWordplayPage = 1 };

struct WorkshopColumns {
    std::vector<ColumnUsage> usage;
    int shown = 0;

    // Before any settings: every position its own kind, ascending, all shown.
    static WorkshopColumns Defaults(int page);
    static int KindCount(int page) {
        return page == kEarlierCluesPage ? kEarlierClueColumnCount : kWordplayColumnCount;
    }
    WordplayColumnUsage Wordplay() const;

    // A header click: position 0 reverses every shown position, another only itself.
    void ReverseDirection(int position);
    // Exchanges positions first and first + 1; Promote of column c swaps c - 1, Demote c.
    void SwapPositions(int first);
    // Takes the shown position out; the positions after it move one place to the left.
    bool RemovePosition(int position);
    // The kinds no shown position holds, in ascending order: what Add Column offers.
    std::vector<int> HiddenKinds(int page) const;
    // Shows kind, ascending, at position; the positions from there move one place to the right.
    void InsertKind(int position, int kind);
};

// The column title of a kind of the page; empty outside its kinds.
std::string WorkshopColumnTitle(int page, int kind);

// Reads a page's columns under the settings' names prefix + key + position. Settings that name a
// kind twice or out of range, or leave out the first kind (or, on the wordplay page, any kind),
// put every position back to its own kind; the number shown stays as counted.
WorkshopColumns ReadWorkshopColumns(const Persist& settings, const std::string& prefix, int page);
// Writes the shown positions and, on the earlier-clues page, the kinds no shown position holds.
void WriteWorkshopColumns(Persist& settings, const std::string& prefix, int page, const WorkshopColumns& columns);

// The earlier-clues order: positions 1 to 9 of the page, shown or not, each in its direction, then
// the clue text. crossword gives the crossword row of a clue (an empty row when unknown).
using CrosswordLookup = std::function<KZDatabaseList::CrosswordRow(const KZDatabaseList::ClueRow&)>;
bool ClueRowLess(const WorkshopColumns& columns, const CrosswordLookup& crossword, const KZDatabaseList::ClueRow& a,
                 const KZDatabaseList::ClueRow& b);

// The answers worked on since the program started, latest first. An answer already held
// (compared whole, ignoring case) moves to the top as typed.
class AnswerHistory {
public:
    void Use(const std::string& answer);
    const std::vector<std::string>& Entries() const { return entries_; }

private:
    std::vector<std::string> entries_;
};
