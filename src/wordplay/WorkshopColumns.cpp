/*
 * Holds each page's columns as one list of kinds and directions whose first entries, up to a
 * count, are the shown ones. Clicks and menu choices edit that list, ClueRowLess and the wordplay
 * sort read it by position, and ReadWorkshopColumns and WriteWorkshopColumns carry it to and from
 * numbered settings. Position 0 is special: it cannot be removed or inserted at, and it takes no
 * part in sorting. A separate small class keeps the recently used answers.
 */
#include "wordplay/WorkshopColumns.h"

// The Clue Workshop's column arrangement on both pages, as the user changes it by clicks and menus,
// and its storage in the settings; hidden columns keep their place in the sort, so hiding a column
// never reorders the rows.

#include "persist/Persist.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>

namespace {

// Indexed by EarlierClueColumn, so titles and kinds must stay in the same order.
const std::array<const char*, kEarlierClueColumnCount> kClueTitles = {
    "Clue", "Notes", "Comment", "Answer", "Database", "Date", "File", "Description", "Title", "Author"};
const std::array<const char*, kWordplayColumnCount> kWordplayTitles = {"Wordplay", "Pieces", "Type"};

// The settings keys of each page.
struct PageKeys {
    const char* shown;
    const char* usage;
    const char* descending;
};
const PageKeys kKeys[2] = {{"ClueingColumnShown", "ClueingColumnUsage", "ClueingColumnDescending"},
                           {"WordplayColumnShown", "WordplayColumnUsage", "WordplayColumnDescending"}};

// Decides for a position whose shown setting is absent. Comparing a position with kinds works
// because by default position p holds kind p; on the earlier-clues page this shows 0, 3, 4 and 5.
bool ShownByDefault(int page, int position) {
    return page == kWordplayPage || position == kClueColumn || position == kAnswerColumn ||
           position == kDatabaseColumn || position == kDateColumn;
}

std::string Name(const std::string& prefix, const char* key, int position) {
    return prefix + key + std::to_string(position);
}

int ReadNumber(const Persist& settings, const std::string& name, int fallback) {
    int value = fallback;
    // Whatever a failed read leaves in value is ignored.
    return settings.ReadDword(name, value) ? value : fallback;
}

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

template <typename T>
int Compare(const T& a, const T& b) {
    // Uses only the less-than operator, so one template serves both the texts and the numbers
    // compared below.
    return a < b ? -1 : b < a ? 1 : 0;
}

int CompareKind(int kind, const KZDatabaseList::ClueRow& a, const KZDatabaseList::ClueRow& b,
                const KZDatabaseList::CrosswordRow& ca, const KZDatabaseList::CrosswordRow& cb) {
    switch (kind) {
        case kClueColumn:
            return Compare(a.entryClue, b.entryClue);
        case kNotesColumn:
            return Compare(a.entryNotes, b.entryNotes);
        case kCommentColumn:
            return Compare(a.entryComment, b.entryComment);
        case kAnswerColumn:
            return Compare(a.entryLetters, b.entryLetters);
        case kDatabaseColumn:
            return Compare(a.databaseIndex, b.databaseIndex);
        case kDateColumn:
            return Compare(a.modified, b.modified);
        case kFileColumn:
            return Compare(ca.displayName, cb.displayName);
        case kDescriptionColumn:
            return Compare(ca.crosswordDescription, cb.crosswordDescription);
        case kTitleColumn:
            return Compare(ca.crosswordTitle, cb.crosswordTitle);
        case kAuthorColumn:
            return Compare(ca.crosswordAuthor, cb.crosswordAuthor);
        // An unknown kind counts as equal, so the sort moves on to the next position.
        default:
            return 0;
    }
}

}  // namespace

WorkshopColumns WorkshopColumns::Defaults(int page) {
    WorkshopColumns columns;
    const int n = KindCount(page);
    for (int p = 0; p < n; ++p) columns.usage.push_back({p, false});
    columns.shown = n;
    return columns;
}

WordplayColumnUsage WorkshopColumns::Wordplay() const {
    WordplayColumnUsage wordplay = DefaultWordplayColumns();
    // Copies by position and includes the ones not shown; a position missing from usage keeps its
    // default.
    for (std::size_t p = 0; p < wordplay.size() && p < usage.size(); ++p) wordplay[p] = usage[p];
    return wordplay;
}

void WorkshopColumns::ReverseDirection(int position) {
    if (position < 0 || position >= shown) return;
    for (int p = 0; p < shown; ++p) {
        // Positions beyond the shown ones keep their direction even when position 0 reverses the
        // rest.
        if (position == 0 || p == position) usage[std::size_t(p)].descending = !usage[std::size_t(p)].descending;
    }
}

void WorkshopColumns::SwapPositions(int first) {
    if (first < 0 || first + 1 >= shown) return;
    std::swap(usage[std::size_t(first)], usage[std::size_t(first + 1)]);
}

bool WorkshopColumns::RemovePosition(int position) {
    // Removing position 1 from the ten default kinds leaves 0, 2, 3 and so on to 9, then 9 again,
    // with nine shown.
    if (position < 1 || position >= shown) return false;
    // The last position keeps what it held: the removed kind is not kept anywhere.
    std::copy(usage.begin() + position + 1, usage.end(), usage.begin() + position);
    --shown;
    return true;
}

std::vector<int> WorkshopColumns::HiddenKinds(int page) const {
    std::set<int> held;
    // Only shown positions count, so a kind that is still stored beyond them is offered.
    for (int p = 0; p < shown; ++p) held.insert(usage[std::size_t(p)].kind);
    std::vector<int> hidden;
    for (int kind = 0; kind < KindCount(page); ++kind)
        if (!held.contains(kind)) hidden.push_back(kind);
    return hidden;
}

void WorkshopColumns::InsertKind(int position, int kind) {
    const int n = static_cast<int>(usage.size());
    // A position equal to shown is allowed and appends after the last shown column. When all
    // positions are shown there is no room for another.
    if (position < 1 || position > shown || shown >= n) return;
    // Copying from the back keeps the overlapping entries intact. The last entry falls off:
    // inserting kind 1 at position 1 into 0, 2 to 9, 9 gives 0 to 9 again.
    std::copy_backward(usage.begin() + position, usage.end() - 1, usage.end());
    usage[std::size_t(position)] = {kind, false};
    ++shown;
}

std::string WorkshopColumnTitle(int page, int kind) {
    if (kind < 0 || kind >= WorkshopColumns::KindCount(page)) return {};
    return page == kEarlierCluesPage ? kClueTitles[std::size_t(kind)] : kWordplayTitles[std::size_t(kind)];
}

WorkshopColumns ReadWorkshopColumns(const Persist& settings, const std::string& prefix, int page) {
    const PageKeys& keys = kKeys[page == kEarlierCluesPage ? 0 : 1];
    const int n = WorkshopColumns::KindCount(page);
    WorkshopColumns columns = WorkshopColumns::Defaults(page);
    columns.shown = 0;
    std::set<int> used;
    for (int p = 0; p < n; ++p) {
        // Hidden positions are skipped before their kind is read, and the shown ones close up to
        // the left. With no settings, the earlier-clues page starts with kinds 0, 3, 4, 5.
        if (ReadNumber(settings, Name(prefix, keys.shown, p), ShownByDefault(page, p) ? 1 : 0) == 0) continue;
        // Position 0 is fixed to the first kind whatever its usage setting holds.
        const int kind = p == 0 ? 0 : ReadNumber(settings, Name(prefix, keys.usage, p), p);
        if (kind < 0 || kind >= n || used.contains(kind)) {
            // Emptying the set makes the check after the loop fail and so brings the defaults
            // back. For stored kinds 0, 3, 3 the loop stops with two counted, and the result shows
            // kinds 0 and 1.
            used.clear();
            break;
        }
        used.insert(kind);
        const bool descending = ReadNumber(settings, Name(prefix, keys.descending, p), 0) != 0;
        columns.usage[std::size_t(columns.shown++)] = {kind, descending};
    }
    if (!used.contains(0) || (page == kWordplayPage && static_cast<int>(used.size()) < n)) {
        const int shown = columns.shown;
        columns = WorkshopColumns::Defaults(page);
        columns.shown = shown;
    }
    return columns;
}

void WriteWorkshopColumns(Persist& settings, const std::string& prefix, int page, const WorkshopColumns& columns) {
    const PageKeys& keys = kKeys[page == kEarlierCluesPage ? 0 : 1];
    std::set<int> held;
    int p = 0;
    for (; p < columns.shown && p < static_cast<int>(columns.usage.size()); ++p) {
        const ColumnUsage& usage = columns.usage[std::size_t(p)];
        settings.WriteDword(Name(prefix, keys.usage, p), usage.kind);
        settings.WriteDword(Name(prefix, keys.descending, p), usage.descending ? 1 : 0);
        settings.WriteDword(Name(prefix, keys.shown, p), 1);
        held.insert(usage.kind);
    }
    if (page != kEarlierCluesPage) return;
    // Continues at the position after the shown ones. The zero shown flags are needed: an absent
    // flag at position 4 or 5 would read back as shown, and one left from a wider arrangement
    // would still hold 1.
    for (int kind = 0; kind < kEarlierClueColumnCount; ++kind) {
        if (held.contains(kind)) continue;
        settings.WriteDword(Name(prefix, keys.usage, p), kind);
        settings.WriteDword(Name(prefix, keys.descending, p), 0);
        settings.WriteDword(Name(prefix, keys.shown, p), 0);
        ++p;
    }
}

bool ClueRowLess(const WorkshopColumns& columns, const CrosswordLookup& crossword, const KZDatabaseList::ClueRow& a,
                 const KZDatabaseList::ClueRow& b) {
    // Both crossword rows are fetched for every comparison, whichever columns are used. Without a
    // lookup they are empty, so the file, description, title and author kinds compare equal.
    const KZDatabaseList::CrosswordRow ca = crossword ? crossword(a) : KZDatabaseList::CrosswordRow{};
    const KZDatabaseList::CrosswordRow cb = crossword ? crossword(b) : KZDatabaseList::CrosswordRow{};
    // Runs over all of usage, not just the shown part. A kind that appears twice is harmless,
    // since it has already compared equal.
    for (std::size_t p = 1; p < columns.usage.size(); ++p) {
        const int result = CompareKind(columns.usage[p].kind, a, b, ca, cb);
        if (result != 0) return (result < 0) != columns.usage[p].descending;
    }
    // The clue text breaks ties in ascending order, whatever direction position 0 has.
    return a.entryClue < b.entryClue;
}

void AnswerHistory::Use(const std::string& answer) {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const std::string& e) { return EqualIgnoringCase(e, answer); });
    // Removing one match is enough, because each use removes the older spelling before adding the
    // new one.
    if (found != entries_.end()) entries_.erase(found);
    entries_.insert(entries_.begin(), answer);
}
