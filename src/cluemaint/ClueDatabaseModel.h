#pragma once
// What Pelmarsh's main window shows and edits, without the window: the open clue database, the
// clue rows in display order with their selection, the sort, the column layout, the recent
// databases, the caption and the status text. The window only draws this state and hands the
// user's commands to it, so every rule here is tested without a screen.
#include "clues/KZDatabaseList.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class Persist;

// What a column of the clue list shows.
enum ClueColumnKind : int {
    ColumnAnswer,
    ColumnClue,
    ColumnExplanation,
    ColumnComment,
    ColumnDate,
    ColumnAction,
    ColumnTitle,
    ColumnAuthor,
    ColumnFile,
    ColumnDescription,
    ClueColumnKinds
};

const char* ClueColumnCaption(int kind);
// The crossword columns are drawn on a gray background.
inline bool IsCrosswordColumn(int kind) { return kind >= ColumnTitle; }

// The fields the clue editor changed, as it hands them to ApplyRows.
enum ClueEditFields : unsigned {
    EditClue = 0x02,
    EditExplanation = 0x04,
    EditComment = 0x08,
    EditAnswer = 0x10,
    EditDate = 0x20,
};

// Calendar dates of clue rows, taken and given without any time-zone conversion.
struct CalendarDate {
    int year = 2000;
    int month = 1;
    int day = 1;
    bool operator==(const CalendarDate&) const = default;
};
std::optional<CalendarDate> CalendarDateOf(platform::FileTime time);
// Midnight of the date; 0 for a date that names no day.
platform::FileTime FileTimeOfDate(const CalendarDate& date);

// The kind and width of each column position.
struct ColumnLayout {
    std::array<int, ClueColumnKinds> kinds{};
    std::array<int, ClueColumnKinds> widths{};

    // Stored kinds are used only when they are 0 to 9 each once; the widths apply to the
    // positions whatever the kinds. A width not stored shares out the client's width, but is never
    // less than the kind's least width (its title's room).
    static ColumnLayout Read(const Persist& settings, int clientWidth,
                             const std::function<int(int kind)>& leastWidth = {});
    void Write(Persist& settings) const;
};

// The databases opened most recently, newest first; ten are shown and kept.
class RecentDatabases {
public:
    static constexpr int kShown = 10;

    void Read(const Persist& settings);
    void Write(Persist& settings) const;
    void Add(const std::string& path);
    const std::vector<std::string>& Paths() const { return paths_; }
    // The File menu's caption of entry i (from 0): "&1 path" ... "1&0 path".
    std::string MenuText(int i) const;

private:
    std::vector<std::string> paths_;
};

// Whether row a (of crossword ca) goes before row b (of crossword cb) when sorting by the kind in
// that direction: by the kind's key, then by answer letters and clue. A strict weak ordering in
// both directions, so equal rows are never each before the other.
bool CompareClueRows(const KZDatabaseList::ClueRow& a, const KZDatabaseList::CrosswordRow& ca,
                     const KZDatabaseList::ClueRow& b, const KZDatabaseList::CrosswordRow& cb, ClueColumnKind kind,
                     bool ascending);

// "1 clue found", "12 clues imported".
std::string CountText(int count, const std::string& verb);

// What could not be done to a clue database.
enum class ClueDatabaseAction { Open, Search, Save, ReadInfo, SaveDescription, SearchForImport };
// The message for an action on database n of the list that failed with the error: the file, then
// what could not be done in the program's words, the layer's or SQLite's own reason closing it. A
// file that holds no clue database, or a damaged one, is called so whatever the action.
std::string ClueDatabaseFailure(const KZDatabaseList& list, int n, ClueDatabaseAction action, const std::string& error);

class ClueDatabaseModel {
public:
    enum OpenMode { OpenReadWrite = 0, OpenReadOnly = 1, OpenCreate = 2 };
    enum Answer { AnswerYes, AnswerNo, AnswerCancel };
    // Asks the user a yes, no or cancel question: text and caption.
    using Question = std::function<Answer(const std::string&, const std::string&)>;
    using DateText = std::function<std::string(const CalendarDate&)>;
    using ClueRow = KZDatabaseList::ClueRow;

    ClueDatabaseModel();

    KZDatabaseList& Databases() { return databases_; }
    bool IsOpen() const { return databases_.Count() > 0; }
    bool IsWritable() const { return IsOpen() && !databases_.IsReadOnly(0); }
    // The answer's letters under the open database's mapping; empty with none open.
    std::string AnswerLetters(const std::string& answer) const {
        return IsOpen() ? databases_.MapToLetters(0, answer) : std::string();
    }

    // False with the error text when the file could not be opened; no database is open then.
    bool OpenDatabase(const std::string& path, OpenMode mode, const LetterMapping* mapping,
                      const std::string& description, std::string& error);
    // Replaces the rows with the clues whose answers match; the rows stay empty on failure, and the
    // status says that the search failed. The rows and the status are emptied first, and emptied is
    // told so before the search starts, which may wait on a database another program holds.
    bool Search(const std::string& pattern, std::string& error, const std::function<void()>& emptied = {});
    bool SaveChanges(std::string& error, const KZDatabaseList::SaveProgress& progress = {});
    void CloseDatabase();
    // The rows an import handed back replace the rows; a non-empty list needs a save. An import
    // gathers its rows in a list of its own, so one that failed without rows leaves the rows as
    // they were.
    void TakeImportedRows(std::vector<ClueRow> rows);
    // Gathers the clues of another database (opened read-only) whose answers and comments match
    // the patterns (empty: any) as new rows in the open database's letters, each crossword
    // registered once; false with the search's error text.
    bool ImportDatabase(const std::string& path, const std::string& answerPattern, const std::string& commentPattern,
                        std::vector<ClueRow>& rows, std::string& error);
    // File > New once the dialog is done: reads the mapping file and makes the new database beside
    // the path, renaming it over any old file only when complete, and opens it in place of the open
    // one. False with a message and its caption when no database was made; the database that was
    // open is open then, its shown rows kept while it was never closed.
    bool NewDatabase(const std::string& path, const std::string& mappingPath, const std::string& description,
                     std::string& error, std::string& caption);
    // True when the caller may go on to replace or discard the rows; false with an error text
    // when the user chose to save and the save failed, false without one on Cancel.
    bool QuerySave(const Question& ask, std::string& error);

    const std::vector<ClueRow>& Rows() const { return rows_; }
    int RowCount() const { return static_cast<int>(rows_.size()); }

    void Select(int row, bool selected);
    void SelectOnly(int row);
    void SelectAll();
    void ClearSelection();
    bool IsSelected(int row) const;
    std::vector<int> SelectedRows() const;
    int SelectedCount() const;

    // The row the clue editor opens on: the first selected row with the texts and the date that
    // differ among the selected rows blanked.
    ClueRow OpenRow() const;
    void ApplyRows(const ClueRow& row, bool newClue, unsigned fields);
    void DeleteSelected();
    // The crossword all selected rows belong to, when there is one.
    std::optional<int> SelectedCrossword() const;
    std::string SelectedCrosswordFile();
    // Crossword Info's edited copy of the selected rows' crossword: when a text differs, the
    // crossword is registered again (changed) and the unchanged selected rows marked changed.
    bool UpdateCrossword(const KZDatabaseList::CrosswordRow& edited);

    // Enablers.
    bool CanAdd() const { return IsWritable(); }
    bool CanOpenRows() const { return IsWritable() && SelectedCount() > 0; }
    bool CanSelectAll() const { return !rows_.empty(); }
    bool CanOpenCrossword() const { return SelectedCrossword().has_value(); }
    bool CanEditCrossword() const { return IsWritable() && SelectedCrossword().has_value(); }
    bool CanExport() const { return SelectedCount() > 0; }
    bool CanSave() const { return modified_; }
    bool CanSearch(const std::string& answer) const { return IsOpen() && !answer.empty(); }

    // A click on the header of a column of that kind: a new kind sorts ascending, the same kind
    // turns the direction round.
    void ClickColumn(ClueColumnKind kind);
    ClueColumnKind SortKind() const { return sortKind_; }
    bool Ascending() const { return ascending_; }

    std::string ColumnText(int row, ClueColumnKind kind);
    void SetDateText(DateText dateText) { dateText_ = std::move(dateText); }

    bool Modified() const { return modified_; }
    // Stores the flag and re-sorts the rows, the selection moving with them.
    void UpdateCaption(bool modified);
    std::string Caption() const;
    const std::string& Status() const { return status_; }
    void SetStatus(std::string status) { status_ = std::move(status); }

    RecentDatabases& Recent() { return recent_; }

private:
    void Sort();
    // Puts the rows at those places (ascending) back in order, the others being in order; false
    // (nothing done) when a whole sort is the better way.
    bool Reinsert(const std::vector<int>& touched);
    const KZDatabaseList::CrosswordRow& CrosswordOf(const ClueRow& row);
    void ReplaceRows(std::vector<ClueRow> rows);

    KZDatabaseList databases_;
    std::vector<ClueRow> rows_;
    std::vector<char> selected_;  // beside rows_, moved with them
    ClueColumnKind sortKind_ = ColumnAnswer;
    bool ascending_ = true;
    bool modified_ = false;
    std::string status_;
    RecentDatabases recent_;
    DateText dateText_;
};
