/*
 * Opens, searches, edits, imports and saves clue databases, holding the clues to show as rows in
 * memory. A search or an import replaces all rows through ReplaceRows, and ApplyRows adds or edits
 * single ones; each row's state then tells SaveChanges what is still to be written. selected_ runs
 * parallel to rows_, one entry per row, so code that inserts, erases or moves a row has to do the
 * same in both. After a change, UpdateCaption sets the modified flag and sorts everything, unless
 * Reinsert has already put the few touched rows in their places.
 */
#include "cluemaint/ClueDatabaseModel.h"

// Pelmarsh's state without a window: the open database, the rows in display order and their
// selection, the sort, the columns, the recent databases and the texts the window shows, so that
// every rule of the program can be tested without a screen.

#include "cluemaint/AlphabetMapping.h"
#include "persist/FileUtilities.h"
#include "persist/Persist.h"
#include "platform/Paths.h"
#include "richtext/Outputter.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <numeric>

namespace {

using ClueRow = KZDatabaseList::ClueRow;

const char* const kNoDatabaseStatus = "Use the File|New or File|Open commands to open a clue database";
const char* const kSearchFailedStatus = "The search failed: no clues are shown";
const char* const kProgramName = "Pelmarsh";
const char* const kCreationFailed = "Clue Database Creation Failed";
const char* const kAccessFailed = "Clue Database Access Failed";

// A fresh private folder beside a file, where the file's replacement is made; removed again with
// whatever it still holds.
class FolderBeside {
public:
    // mkdtemp overwrites the six X's in the pattern itself, which is why the string is built first
    // and passed as writable data. When it fails, systemPath_ stays empty, and both FilePath and
    // the destructor go by that.
    explicit FolderBeside(const std::string& target) {
        std::string pattern =
            platform::SystemPath(platform::FolderOfPath(target) + "." + platform::FileNameOfPath(target) + ".XXXXXX");
        if (::mkdtemp(pattern.data())) systemPath_ = pattern;
    }
    ~FolderBeside() {
        // The error_code form of remove_all keeps a failed removal from throwing out of a
        // destructor.
        std::error_code ignored;
        if (!systemPath_.empty()) std::filesystem::remove_all(systemPath_, ignored);
    }
    // A copy would remove the same folder a second time, or while the other object still needs it.
    FolderBeside(const FolderBeside&) = delete;
    FolderBeside& operator=(const FolderBeside&) = delete;

    // The path of a file of that name inside; empty when the folder could not be made.
    std::string FilePath(const std::string& name) const {
        return systemPath_.empty() ? std::string() : platform::PathFromSystem(systemPath_) + "/" + name;
    }

private:
    // Kept in the system's form of the path, as mkdtemp and std::filesystem take it; FilePath
    // converts it back for the rest of the program.
    std::string systemPath_;
};

// Indexed by ClueColumnKind, so the captions have to stand in the order of that enumeration.
constexpr const char* kCaptions[ClueColumnKinds] = {"Answer", "Clue",  "Explanation", "Comment", "Date",
                                                    "Action", "Title", "Author",      "File",    "Description"};
// Indexed by a row's state number, so the order has to follow the state constants up to kAdd.
// ColumnText checks the range before it looks here.
constexpr const char* kActionTexts[] = {"", "Update", "Delete", "Add"};

std::string PositionName(const char* stem, int position) { return stem + std::to_string(position); }

std::string PlainText(const std::string& stored) { return ConvertRtf(stored, OutputPlainText); }

// Compares byte by byte, with no regard to language or case: "Z" comes before "a".
int CompareTexts(const std::string& a, const std::string& b) { return a.compare(b); }

template <typename T>
int CompareValues(const T& a, const T& b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

}  // namespace

const char* ClueColumnCaption(int kind) { return kind >= 0 && kind < ClueColumnKinds ? kCaptions[kind] : ""; }

// Takes the date apart by way of its SQL text, reading only the leading year, month and day. A
// time with no text, or a text without three numbers, gives no date.
std::optional<CalendarDate> CalendarDateOf(platform::FileTime time) {
    const std::string text = FormatSqlDate(time);
    CalendarDate date;
    if (text.empty() || std::sscanf(text.c_str(), "%d-%d-%d", &date.year, &date.month, &date.day) != 3)
        return std::nullopt;
    return date;
}

// The result is midnight at the start of the day: 5 March 2024 is parsed from "2024-03-05
// 00:00:00".
platform::FileTime FileTimeOfDate(const CalendarDate& date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d 00:00:00", date.year, date.month, date.day);
    return ParseSqlDate(text);
}

// Only a count of one takes the singular: "1 clue found", but "0 clues found" and "2 clues found".
std::string CountText(int count, const std::string& verb) {
    return std::to_string(count) + (count == 1 ? " clue " : " clues ") + verb;
}

namespace {

// The stored text that a column of a text kind sorts by; null for the date and the state.
const std::string* SortText(const ClueRow& row, const KZDatabaseList::CrosswordRow& crossword, ClueColumnKind kind) {
    switch (kind) {
        case ColumnAnswer:
            // Answers sort by their letters alone, although ColumnText shows entryFull in this
            // column.
            return &row.entryLetters;
        case ColumnClue:
            return &row.entryClue;
        case ColumnExplanation:
            return &row.entryNotes;
        case ColumnComment:
            return &row.entryComment;
        case ColumnTitle:
            return &crossword.crosswordTitle;
        case ColumnAuthor:
            return &crossword.crosswordAuthor;
        case ColumnFile:
            return &crossword.displayName;
        case ColumnDescription:
            return &crossword.crosswordDescription;
        default:
            return nullptr;
    }
}

// The date and the state compare as numbers, every other kind as stored text. A kind without a
// sort text makes all rows equal here and leaves the order to the tie-breaks in CompareClueRows.
int CompareKeys(const ClueRow& a, const KZDatabaseList::CrosswordRow& ca, const ClueRow& b,
                const KZDatabaseList::CrosswordRow& cb, ClueColumnKind kind) {
    if (kind == ColumnDate) return CompareValues(a.modified, b.modified);
    if (kind == ColumnAction) return CompareValues(a.state, b.state);
    const std::string* textA = SortText(a, ca, kind);
    const std::string* textB = SortText(b, cb, kind);
    return textA && textB ? CompareTexts(*textA, *textB) : 0;
}

}  // namespace

bool CompareClueRows(const ClueRow& a, const KZDatabaseList::CrosswordRow& ca, const ClueRow& b,
                     const KZDatabaseList::CrosswordRow& cb, ClueColumnKind kind, bool ascending) {
    // Rows with equal keys fall back on the answer's letters and then on the clue, so a column
    // full of repeated values still has a steady order. Descending turns the tie-breaks round as
    // well. Rows equal in all three give false both ways, as std::sort and std::upper_bound
    // require of a comparison.
    int result = CompareKeys(a, ca, b, cb, kind);
    if (result == 0) result = CompareTexts(a.entryLetters, b.entryLetters);
    if (result == 0) result = CompareTexts(a.entryClue, b.entryClue);
    return ascending ? result < 0 : result > 0;
}

// ---- column layout and recent databases ----

ColumnLayout ColumnLayout::Read(const Persist& settings, int clientWidth,
                                const std::function<int(int kind)>& leastWidth) {
    ColumnLayout layout;
    // With ten kinds and a client 800 wide, each column starts at 80 and the clue column at 160.
    // The lower bound of 1 keeps widths above zero while the client has no size yet.
    const int tenth = std::max(clientWidth / ClueColumnKinds, 1);
    for (int n = 0; n < ClueColumnKinds; ++n) {
        layout.kinds[n] = n;
        layout.widths[n] = n == ColumnClue ? 2 * tenth : tenth;
        if (leastWidth) layout.widths[n] = std::max(layout.widths[n], leastWidth(n));
        // The defaults are in place before the stored values are read over them. Both settings are
        // numbered by the column's position, not by its kind.
        settings.ReadInteger(PositionName("ClueDBColumnType", n), layout.kinds[n]);
        settings.ReadInteger(PositionName("ClueDBColumnWidth", n), layout.widths[n]);
    }
    // The kinds are usable only if each number from 0 up occurs exactly once. Sorting a copy shows
    // that: 2, 0, 1 sorts to 0, 1, 2 and passes, while 0, 0, 2 would show one column twice and
    // lose another. A bad set puts the whole order back to the default and leaves the widths
    // alone.
    std::array<int, ClueColumnKinds> sorted = layout.kinds;
    std::sort(sorted.begin(), sorted.end());
    std::array<int, ClueColumnKinds> identity{};
    std::iota(identity.begin(), identity.end(), 0);
    if (sorted != identity) layout.kinds = identity;
    return layout;
}

void ColumnLayout::Write(Persist& settings) const {
    for (int n = 0; n < ClueColumnKinds; ++n) {
        settings.WriteInteger(PositionName("ClueDBColumnType", n), kinds[n]);
        settings.WriteInteger(PositionName("ClueDBColumnWidth", n), widths[n]);
    }
}

void RecentDatabases::Read(const Persist& settings) {
    paths_.clear();
    // The first missing or empty entry ends the list, so the paths have to be stored without gaps,
    // as Write does.
    for (int n = 0; n < kShown; ++n) {
        std::string path;
        if (!settings.ReadString(PositionName("ClueDBFile", n), path) || path.empty()) break;
        paths_.push_back(path);
    }
}

void RecentDatabases::Write(Persist& settings) const {
    // Every slot is written, with empty text past the end of the list; otherwise paths from a
    // longer list saved earlier would come back at the next Read.
    for (int n = 0; n < kShown; ++n)
        settings.WriteString(PositionName("ClueDBFile", n), n < static_cast<int>(paths_.size()) ? paths_[n] : "");
}

// Taking the path out first moves a known database to the front instead of listing it twice. The
// path must not be a reference into paths_ itself, since the erase would change or destroy it
// before the insert.
void RecentDatabases::Add(const std::string& path) {
    std::erase(paths_, path);
    paths_.insert(paths_.begin(), path);
}

std::string RecentDatabases::MenuText(int i) const {
    // The ampersand marks the menu's access key: the first entry reads "&1", and the last slot
    // "1&0", so that its key is the single digit 0. An index past the end of the list throws from
    // at().
    const std::string number = i + 1 == kShown ? "1&0" : "&" + std::to_string(i + 1);
    return number + " " + DisplayFilePath(paths_.at(static_cast<std::size_t>(i)));
}

// ---- the model ----

// SQLite's own words ("database is locked", "file is not a database") mean little to a setter
// alone: the program says what it could not do, and SQLite's words say why.
std::string ClueDatabaseFailure(const KZDatabaseList& list, int n, ClueDatabaseAction action,
                                const std::string& error) {
    struct Words {
        const char* failed;
        const char* after;
    };
    // Indexed by ClueDatabaseAction, so a new action needs its entry at the same place here.
    static constexpr Words kWords[] = {
        {"This clue database couldn't be opened", ""},
        {"This clue database couldn't be searched", ""},
        {"The changes couldn't be saved to this clue database", " Those not saved are still marked in the list."},
        {"The description and counts of this clue database couldn't be read", ""},
        {"The description couldn't be saved to this clue database", ""},
        {"This clue database couldn't be searched for clues to import", ""},
    };
    const std::string reason = " (" + ErrorReason(error) + ").";
    const std::string& path = list.GetPath(n);
    // A file that can't be read as a clue database gets this message whatever was being done,
    // since the action's own words would hide the real cause.
    if (list.Unreadable(n)) return path + " is not a Lorivane Clue Database, or it is damaged" + reason;
    const Words& words = kWords[static_cast<std::size_t>(action)];
    return path + "\n\n" + words.failed + reason + words.after;
}

ClueDatabaseModel::ClueDatabaseModel() : status_(kNoDatabaseStatus) {
    // The date format until another is set: year, month and day with leading zeros, as in
    // 2024-03-05.
    dateText_ = [](const CalendarDate& date) {
        char text[16];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
        return std::string(text);
    };
}

bool ClueDatabaseModel::OpenDatabase(const std::string& path, OpenMode mode, const LetterMapping* mapping,
                                     const std::string& description, std::string& error) {
    // The rows go first because they carry indexes and crossword ids that mean something only in
    // the database they came from.
    ReplaceRows({});
    databases_.SetDatabases(path, mode == OpenReadOnly, mapping);
    bool ok = true;
    if (databases_.Count() > 0 && !databases_.Open(0, description, error)) {
        // The message has to be made before Clear, because it asks the list for the path and for
        // whether the file was unreadable.
        error = ClueDatabaseFailure(databases_, 0, ClueDatabaseAction::Open, error);
        ok = false;
        databases_.Clear();
    }
    if (IsOpen()) {
        // Only a database that really opened joins the recent list; a failed one leaves the model
        // with nothing open.
        recent_.Add(databases_.GetPath(0));
        status_ = databases_.GetTitle(0) + " opened";
    } else {
        status_ = kNoDatabaseStatus;
    }
    UpdateCaption(false);
    return ok;
}

bool ClueDatabaseModel::Search(const std::string& pattern, std::string& error, const std::function<void()>& emptied) {
    ReplaceRows({});
    status_.clear();
    UpdateCaption(false);
    // Called when the old rows are gone but the search has not begun, so the caller can show the
    // empty list during a long search.
    if (emptied) emptied();
    std::vector<ClueRow> found;
    const bool ok = databases_.Search(pattern, "", found, error);
    if (!ok && IsOpen()) error = ClueDatabaseFailure(databases_, 0, ClueDatabaseAction::Search, error);
    ReplaceRows(ok ? std::move(found) : std::vector<ClueRow>{});
    // The rows shown before are gone either way: neither the status nor the caption may speak of them.
    status_ = ok ? CountText(RowCount(), "found") : kSearchFailedStatus;
    UpdateCaption(false);
    if (!ok) return false;
    // This must follow UpdateCaption, which sorts: row 0 is then the first clue in display order,
    // not the first one found.
    if (!rows_.empty()) SelectOnly(0);
    return true;
}

bool ClueDatabaseModel::SaveChanges(std::string& error, const KZDatabaseList::SaveProgress& progress) {
    // The save keeps the order of the rows and only takes out deleted ones: the selection is
    // carried across by walking both lists together, knowing where the rows to delete stood.
    struct ToDelete {
        std::size_t at;
        std::string letters;
        std::string clue;
    };
    std::vector<ToDelete> toDelete;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // The keys are copied because the save may remove the row, and they are needed afterwards
        // to tell whether it did.
        if (rows_[i].state == KZDatabaseList::kDelete) toDelete.push_back({i, rows_[i].keyLetters, rows_[i].keyClue});
    }
    const std::size_t before = rows_.size();
    const bool ok = !IsOpen() || databases_.SaveChanges(rows_, error, progress);
    if (!ok) error = ClueDatabaseFailure(databases_, 0, ClueDatabaseAction::Save, error);
    std::vector<char> selected;
    std::size_t kept = 0;
    auto next = toDelete.begin();
    // i counts the old rows and kept the remaining ones. A marked row is gone unless a row still
    // marked for deletion with the same key stands at kept. With A, B to delete and C, a full save
    // leaves A and C: A's selection is kept, B finds C in its place and is skipped, and C takes
    // its own. If the save failed before removing B, B is still found at 1 and keeps its
    // selection.
    for (std::size_t i = 0; i < before && kept < rows_.size(); ++i) {
        const bool marked = next != toDelete.end() && next->at == i;
        const bool gone = marked && !(rows_[kept].state == KZDatabaseList::kDelete &&
                                      rows_[kept].keyLetters == next->letters && rows_[kept].keyClue == next->clue);
        if (marked) ++next;
        if (gone) continue;
        selected.push_back(selected_[i]);
        ++kept;
    }
    // This has to come before UpdateCaption, since the sort there reads one selection entry for
    // each remaining row.
    selected_ = std::move(selected);
    UpdateCaption(!ok);
    if (ok) status_ = "Changes saved to the database";
    return ok;
}

void ClueDatabaseModel::TakeImportedRows(std::vector<ClueRow> rows) {
    // Asked before the rows are moved away. An import that brought no rows leaves nothing to save.
    const bool any = !rows.empty();
    ReplaceRows(std::move(rows));
    status_ = CountText(RowCount(), "imported");
    UpdateCaption(any);
}

bool ClueDatabaseModel::ImportDatabase(const std::string& path, const std::string& answerPattern,
                                       const std::string& commentPattern, std::vector<ClueRow>& rows,
                                       std::string& error) {
    KZDatabaseList source;
    source.SetDatabases(path, true);
    // An empty pattern means no restriction here, so it is turned into the wildcard that matches
    // everything.
    const auto anyWhenEmpty = [](const std::string& pattern) { return pattern.empty() ? "*" : pattern; };
    if (!source.Search(anyWhenEmpty(answerPattern), anyWhenEmpty(commentPattern), rows, error)) {
        error = ClueDatabaseFailure(source, 0, ClueDatabaseAction::SearchForImport, error);
        return false;
    }
    // Found rows still speak of the source database, so each is turned into a new row of the open
    // one: its letters are made again with the open database's own alphabet mapping, and its
    // crossword is looked up or added there to get a valid id. Id 0 means no crossword and is
    // kept. The list on show changes only when the rows are passed to TakeImportedRows.
    for (ClueRow& row : rows) {
        row.state = KZDatabaseList::kAdd;
        row.entryLetters = databases_.MapToLetters(0, row.entryFull);
        row.keyLetters = row.entryLetters;
        if (row.crosswordId != 0) {
            const KZDatabaseList::CrosswordRow& crossword = *source.GetCrossword(row.databaseIndex, row.crosswordId);
            row.crosswordId = databases_.FindOrAddCrossword(crossword.crosswordDescription, crossword.crosswordTitle,
                                                            crossword.crosswordAuthor, crossword.crosswordFile);
        }
        // Reset last, because the crossword lookup above still needs the index within the source.
        row.databaseIndex = 0;
    }
    return true;
}

bool ClueDatabaseModel::NewDatabase(const std::string& path, const std::string& mappingPath,
                                    const std::string& description, std::string& error, std::string& caption) {
    caption = kCreationFailed;
    LetterMapping mapping{};
    int line = 0;
    MappingFault fault = MappingFault::None;
    if (!ReadAlphabetMapping(mappingPath, mapping.data(), mapping.size(), line, &fault)) {
        error = "Alphabet mapping file error at line " + std::to_string(line) + ": " + MappingFaultText(fault);
        return false;
    }
    // The database is built in a folder next to its destination, which lets a rename put it in
    // place in one step. Until then an existing file at that path is untouched, and a failure
    // leaves nothing behind because the folder goes with this object.
    const FolderBeside beside(path);
    const std::string made = beside.FilePath(platform::FileNameOfPath(path));
    {
        // The inner block ends the maker's life before the file it made is renamed.
        KZDatabaseList maker;
        maker.SetDatabases(made, false, &mapping);
        if (!maker.Open(0, description, error)) {
            caption = kAccessFailed;
            return false;
        }
    }
    // The database open stays open until the new one takes its place, and comes back when that fails.
    const std::string previous = IsOpen() ? databases_.GetPath(0) : std::string();
    // Path and mode are noted before CloseDatabase, which clears the list they are read from.
    const OpenMode previousMode = IsWritable() ? OpenReadWrite : OpenReadOnly;
    CloseDatabase();
    const auto reopen = [&] {
        // An error while reopening is dropped, so the caller still gets the message about the new
        // database.
        std::string ignored;
        if (!previous.empty()) OpenDatabase(previous, previousMode, nullptr, "", ignored);
    };
    if (!platform::RenameFile(made, path)) {
        error = path + " cannot be overwritten.";
        reopen();
        return false;
    }
    if (OpenDatabase(path, OpenReadWrite, nullptr, "", error)) return true;
    caption = kAccessFailed;
    // When the previous database had the same path, the new file has already replaced it and there
    // is nothing to go back to.
    if (previous != path) reopen();
    return false;
}

void ClueDatabaseModel::CloseDatabase() {
    ReplaceRows({});
    databases_.Clear();
    status_ = kNoDatabaseStatus;
    UpdateCaption(false);
}

// The result says whether the caller may go on. Cancel and a failed save both give false, but only
// the failed save fills in error. No leaves the rows and modified_ as they are.
bool ClueDatabaseModel::QuerySave(const Question& ask, std::string& error) {
    if (!modified_) return true;
    switch (ask("Do you want to save the changes to the database?", "Save Required")) {
        case AnswerCancel:
            return false;
        case AnswerYes:
            return SaveChanges(error);
        case AnswerNo:
            break;
    }
    return true;
}

void ClueDatabaseModel::ReplaceRows(std::vector<ClueRow> rows) {
    rows_ = std::move(rows);
    // New rows start unselected, and the two lists are equal in length again.
    selected_.assign(rows_.size(), 0);
}

// ---- selection ----

void ClueDatabaseModel::Select(int row, bool selected) {
    // Rows outside the list are ignored, so SelectOnly(-1) simply clears the selection. The stored
    // values are only 0 and 1, which SelectedCount relies on when it counts the ones.
    if (row >= 0 && row < RowCount()) selected_[static_cast<std::size_t>(row)] = selected;
}

void ClueDatabaseModel::SelectOnly(int row) {
    ClearSelection();
    Select(row, true);
}

void ClueDatabaseModel::SelectAll() { std::fill(selected_.begin(), selected_.end(), 1); }

void ClueDatabaseModel::ClearSelection() { std::fill(selected_.begin(), selected_.end(), 0); }

bool ClueDatabaseModel::IsSelected(int row) const {
    return row >= 0 && row < RowCount() && selected_[static_cast<std::size_t>(row)];
}

// The numbers come out in ascending order; DeleteSelected and Reinsert depend on that when they
// erase from the back.
std::vector<int> ClueDatabaseModel::SelectedRows() const {
    std::vector<int> rows;
    for (int i = 0; i < RowCount(); ++i) {
        if (selected_[static_cast<std::size_t>(i)]) rows.push_back(i);
    }
    return rows;
}

int ClueDatabaseModel::SelectedCount() const {
    return static_cast<int>(std::count(selected_.begin(), selected_.end(), 1));
}

// ---- commands ----

ClueDatabaseModel::ClueRow ClueDatabaseModel::OpenRow() const {
    const std::vector<int> chosen = SelectedRows();
    if (chosen.empty()) return {};
    ClueRow merged = rows_[static_cast<std::size_t>(chosen.front())];
    for (const int i : chosen) {
        const ClueRow& row = rows_[static_cast<std::size_t>(i)];
        for (auto field : {&ClueRow::entryClue, &ClueRow::entryNotes, &ClueRow::entryComment, &ClueRow::entryFull}) {
            if (merged.*field != row.*field) (merged.*field).clear();
        }
        if (merged.modified != row.modified) merged.modified = 0;
    }
    return merged;
}

void ClueDatabaseModel::ApplyRows(const ClueRow& row, bool newClue, unsigned fields) {
    std::vector<int> touched;
    if (newClue) {
        ClueRow added = row;
        added.state = KZDatabaseList::kAdd;
        ClearSelection();
        // The row is put at the end only for the moment; Reinsert or the sort in UpdateCaption
        // moves it to its place.
        rows_.push_back(added);
        selected_.push_back(0);
        status_ = CountText(1, "added");
        touched = {RowCount() - 1};
    } else {
        const std::vector<int> chosen = SelectedRows();
        for (const int i : chosen) {
            ClueRow& target = rows_[static_cast<std::size_t>(i)];
            // Only the flagged fields are copied, so editing the comment of several clues leaves
            // their differing clue texts alone.
            if (fields & EditClue) target.entryClue = row.entryClue;
            if (fields & EditExplanation) target.entryNotes = row.entryNotes;
            if (fields & EditComment) target.entryComment = row.entryComment;
            if (fields & EditAnswer) {
                target.entryFull = row.entryFull;
                target.entryLetters = row.entryLetters;
            }
            if (fields & EditDate) target.modified = row.modified;
            // Only an unchanged row becomes changed. An added row has to stay an addition, and one
            // marked for deletion keeps its mark.
            if (target.state == KZDatabaseList::kUnchanged) target.state = KZDatabaseList::kChanged;
        }
        status_ = CountText(static_cast<int>(chosen.size()), "changed");
        touched = chosen;
    }
    // After a successful Reinsert the order is already right and only the flag is left to set;
    // UpdateCaption would go through all the rows again.
    if (Reinsert(touched))
        modified_ = true;
    else
        UpdateCaption(true);
}

void ClueDatabaseModel::DeleteSelected() {
    const std::vector<int> chosen = SelectedRows();
    // From the back, so that erasing a row doesn't shift the numbers still to come. An added row
    // is not in the database yet and is simply dropped; any other stays in the list, marked, until
    // the save. Afterwards the numbers in chosen may be out of date, so the selection is asked for
    // again before a Reinsert.
    for (auto i = chosen.rbegin(); i != chosen.rend(); ++i) {
        const auto at = static_cast<std::size_t>(*i);
        int& state = rows_[at].state;
        if (state == KZDatabaseList::kAdd) {
            rows_.erase(rows_.begin() + *i);
            selected_.erase(selected_.begin() + *i);
        } else {
            state = KZDatabaseList::kDelete;
        }
    }
    status_ = CountText(static_cast<int>(chosen.size()), "marked for deletion");
    // Only the Action column's order can change; any other stays as it was.
    if (sortKind_ != ColumnAction || Reinsert(SelectedRows()))
        modified_ = !rows_.empty();
    else
        UpdateCaption(!rows_.empty());
}

// Gives an id only when every selected row belongs to the same crossword: 7 and 7 give 7, while 7
// and 9, 7 and 0, or no selection give nothing.
std::optional<int> ClueDatabaseModel::SelectedCrossword() const {
    std::optional<int> common;
    for (const int i : SelectedRows()) {
        const int id = rows_[static_cast<std::size_t>(i)].crosswordId;
        if (id <= 0 || (common && *common != id)) return std::nullopt;
        common = id;
    }
    return common;
}

std::string ClueDatabaseModel::SelectedCrosswordFile() {
    const std::optional<int> id = SelectedCrossword();
    return id && IsOpen() ? databases_.GetCrossword(0, *id)->crosswordFile : std::string();
}

bool ClueDatabaseModel::UpdateCrossword(const KZDatabaseList::CrosswordRow& edited) {
    const std::optional<int> id = SelectedCrossword();
    if (!id || !IsOpen()) return false;
    const KZDatabaseList::CrosswordRow& cached = *databases_.GetCrossword(0, *id);
    // With title, author and description all unchanged there is nothing to store, and the rows
    // aren't marked as needing a save.
    if (cached.crosswordTitle == edited.crosswordTitle && cached.crosswordAuthor == edited.crosswordAuthor &&
        cached.crosswordDescription == edited.crosswordDescription)
        return false;
    databases_.FindOrAddCrossword(edited.crosswordDescription, edited.crosswordTitle, edited.crosswordAuthor,
                                  edited.crosswordFile);
    for (const int i : SelectedRows()) {
        ClueRow& row = rows_[static_cast<std::size_t>(i)];
        if (row.state == KZDatabaseList::kUnchanged) row.state = KZDatabaseList::kChanged;
    }
    status_ = "Crossword information updated";
    // Sorts as well, which matters when the list is ordered by one of the crossword's columns.
    UpdateCaption(true);
    return true;
}

// ---- sorting and texts ----

void ClueDatabaseModel::ClickColumn(ClueColumnKind kind) {
    if (kind == sortKind_) {
        ascending_ = !ascending_;
    } else {
        sortKind_ = kind;
        ascending_ = true;
    }
    // Passes the flag back as it was: only the sort is wanted, since a new order is no change to
    // the database.
    UpdateCaption(modified_);
}

const KZDatabaseList::CrosswordRow& ClueDatabaseModel::CrosswordOf(const ClueRow& row) {
    // Static, so that the reference returned without an open database stays valid after the call.
    static const KZDatabaseList::CrosswordRow none;
    return IsOpen() ? *databases_.GetCrossword(row.databaseIndex, row.crosswordId) : none;
}

// Despite its name it builds no text: Caption does that when asked. It sets the flag and restores
// the order, so rows may have moved when it returns, and row numbers taken before are no longer
// reliable.
void ClueDatabaseModel::UpdateCaption(bool modified) {
    modified_ = modified;
    Sort();
}

bool ClueDatabaseModel::Reinsert(const std::vector<int>& touched) {
    // Many rows are cheaper to sort again; a few are taken out and put back in their places.
    constexpr std::size_t kMostReinserted = 64;
    // False means that nothing was moved and the caller has to sort.
    if (touched.empty() || touched.size() > kMostReinserted || !IsOpen()) return false;
    std::vector<ClueRow> taken;
    std::vector<char> takenSelected;
    // Expects touched in ascending order and goes through it backwards, so the numbers left stay
    // right. All touched rows must be out before the first goes back, because the binary search
    // below works only on rows that are in order.
    for (auto i = touched.rbegin(); i != touched.rend(); ++i) {
        const auto at = static_cast<std::size_t>(*i);
        taken.push_back(std::move(rows_[at]));
        takenSelected.push_back(selected_[at]);
        rows_.erase(rows_.begin() + *i);
        selected_.erase(selected_.begin() + *i);
    }
    for (std::size_t n = 0; n < taken.size(); ++n) {
        const KZDatabaseList::CrosswordRow& crossword = CrosswordOf(taken[n]);
        const auto place =
            std::upper_bound(rows_.begin(), rows_.end(), taken[n], [&](const ClueRow& a, const ClueRow& b) {
                // upper_bound passes the row being placed first and a row of the list second, so a
                // always belongs to the crossword looked up above. The row lands after any that
                // compare equal.
                return CompareClueRows(a, crossword, b, CrosswordOf(b), sortKind_, ascending_);
            });
        // The selection goes in first, as inserting into rows_ may invalidate place.
        selected_.insert(selected_.begin() + (place - rows_.begin()), takenSelected[n]);
        rows_.insert(place, std::move(taken[n]));
    }
    return true;
}

void ClueDatabaseModel::Sort() {
    if (rows_.size() < 2) return;
    // The crossword of each row is looked up once, not at every comparison.
    std::vector<const KZDatabaseList::CrosswordRow*> crosswords;
    crosswords.reserve(rows_.size());
    for (const ClueRow& row : rows_) crosswords.push_back(&CrosswordOf(row));
    const auto before = [&](std::size_t a, std::size_t b) {
        return CompareClueRows(rows_[a], *crosswords[a], rows_[b], *crosswords[b], sortKind_, ascending_);
    };
    // Row numbers are sorted instead of the rows, so that rows_, selected_ and crosswords stay in
    // step during the comparisons and each row is moved only once, at the end.
    std::vector<std::size_t> order(rows_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Most changes leave the order as it was; checking costs far less than sorting.
    if (std::is_sorted(order.begin(), order.end(), before)) return;
    std::sort(order.begin(), order.end(), before);
    std::vector<ClueRow> rows;
    std::vector<char> selected;
    rows.reserve(rows_.size());
    selected.reserve(rows_.size());
    for (const std::size_t i : order) {
        rows.push_back(std::move(rows_[i]));
        selected.push_back(selected_[i]);
    }
    rows_ = std::move(rows);
    selected_ = std::move(selected);
}

// With everything set, it reads "Title (Read-Only) [Save Required] - Pelmarsh"; without an open
// database it is the program's name alone.
std::string ClueDatabaseModel::Caption() const {
    std::string caption;
    if (IsOpen()) {
        caption = databases_.GetTitle(0);
        if (databases_.IsReadOnly(0)) caption += " (Read-Only)";
        if (modified_) caption += " [Save Required]";
        caption += " - ";
    }
    return caption + kProgramName;
}

std::string ClueDatabaseModel::ColumnText(int row, ClueColumnKind kind) {
    if (row < 0 || row >= RowCount()) return {};
    const ClueRow& clue = rows_[static_cast<std::size_t>(row)];
    switch (kind) {
        case ColumnAnswer:
            return clue.entryFull;
        case ColumnDate: {
            // A modified time of 0 means no date and shows as an empty cell, as does one that
            // can't be turned into a calendar date.
            const std::optional<CalendarDate> date = clue.modified ? CalendarDateOf(clue.modified) : std::nullopt;
            return date ? dateText_(*date) : std::string();
        }
        case ColumnAction:
            return clue.state >= 0 && clue.state <= KZDatabaseList::kAdd ? kActionTexts[clue.state] : "";
        default:
            break;
    }
    // The remaining columns show the same text they sort by, except that the sort compares it as
    // stored, with any RTF still in it.
    const std::string* text = SortText(clue, CrosswordOf(clue), kind);
    if (!text) return {};
    // Clues, explanations, titles and authors may be RTF; they show as plain text.
    const bool rich = kind == ColumnClue || kind == ColumnExplanation || kind == ColumnTitle || kind == ColumnAuthor;
    return rich ? PlainText(*text) : *text;
}
