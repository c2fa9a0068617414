#pragma once

#include "platform/Files.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

// What a write to a database opened read-only, or to a file without write permission, reports.
inline constexpr const char* kNoWriteAccessMessage = "no write access to database";

// Entry c is the letter that byte c stands for in an answer, 0 when the byte is left out.
using LetterMapping = std::array<unsigned char, 256>;

// The clue databases of one crossword: SQLite files of earlier clues, named by a ";"-separated
// path list and opened on first use. Failures come back as false with a text in the caller's
// error string; nothing is thrown or shown here. Values never enter SQL text: every statement
// binds them as parameters.
class KZDatabaseList {
public:
    enum ClueRowState { kUnchanged = 0, kChanged = 1, kDelete = 2, kAdd = 3 };
    // Crossword ids from here on exist only in memory until the next save.
    static constexpr int kFirstProvisionalId = 1 << 24;

    struct ClueRow {
        int state = kUnchanged;
        std::string entryLetters;
        std::string entryClue;
        std::string entryNotes;
        std::string entryComment;
        std::string entryFull;
        std::string keyLetters;  // the key the row was read with
        std::string keyClue;
        int crosswordId = 0;
        platform::FileTime modified = 0;
        int databaseIndex = 0;

        // The key differs from the one the row was loaded or last saved with.
        bool KeyChanged() const { return entryLetters != keyLetters || entryClue != keyClue; }
        void CommitKey() {
            keyLetters = entryLetters;
            keyClue = entryClue;
        }

        // String n of the row (0 entryLetters, 1 entryClue, 2 entryNotes, 3 entryComment,
        // 4 entryFull, 5 keyLetters, 6 keyClue); a plain text that is not empty comes back as an
        // RTF document, so every caller gets formatted text. Other numbers give an empty text.
        std::string FieldText(int n) const;
    };

    struct CrosswordRow {
        int state = kUnchanged;
        std::string displayName;
        std::string crosswordDescription;
        std::string crosswordTitle;
        std::string crosswordAuthor;
        std::string crosswordFile;
    };

    // A database read as a word list: its description and counts.
    struct WordListInfo {
        static constexpr std::int32_t kUnread = INT32_MIN;

        std::string description;
        std::int32_t cluesAvailable = kUnread;
        std::int32_t cluesQuarantined = kUnread;
        std::int32_t answersAvailable = kUnread;
        std::int32_t answersQuarantined = kUnread;

        void Reset(const std::string& text);
        std::string ClueCountText() const;
        std::string AnswerCountText() const;
    };

    // Clue and answer quarantine days; kNoQuarantineDays (persist/FileUtilities.h) for none.
    using QuarantineDays = std::pair<std::int32_t, std::int32_t>;

    class Database;

    KZDatabaseList();
    virtual ~KZDatabaseList();
    KZDatabaseList(const KZDatabaseList&) = delete;
    KZDatabaseList& operator=(const KZDatabaseList&) = delete;

    void Clear();
    // An unchanged list in an unchanged mode keeps its connections and caches; anything else
    // builds the list anew. Every piece between ";" is a database, empty ones included.
    void SetDatabases(const std::string& spec, bool readOnly = false, const LetterMapping* mapping = nullptr);
    std::string GetDatabases() const;
    int Count() const { return static_cast<int>(databases_.size()); }
    const std::string& GetPath(int n) const;
    std::string GetTitle(int n) const;
    bool IsReadOnly(int n) const;
    Database& GetDatabase(int n) const { return *databases_.at(static_cast<std::size_t>(n)); }

    // Opens database n now, creating a missing file (with the description) unless read-only.
    bool Open(int n, const std::string& description, std::string& error);
    // Whether the last open of database n failed on what the file holds: it is no SQLite database, it
    // is damaged, it has none of a clue database's tables, or it is no plain file at all.
    bool Unreadable(int n) const;
    // Every database in list order; a failure stops the search and names the database in failed.
    bool Search(const std::string& answerPattern, const std::string& commentPattern, std::vector<ClueRow>& rows,
                std::string& error, int* failed = nullptr);
    // A clue of the answer at random from the first database that has one, older than the days;
    // one whose clue text is not among taken where the answer has such a clue.
    bool RandomClue(const std::string& answer, std::int32_t days, ClueRow& row, std::string& error,
                    const std::set<std::string>& taken = {});
    bool WordList(int n, QuarantineDays days, std::vector<std::string>& lines, WordListInfo& info, std::string& error);
    bool SetDescription(int n, const std::string& text, std::string& error);
    CrosswordRow* GetCrossword(int n, int crosswordId);
    // The description, the clue count and, when answers is given, the number of distinct answers.
    bool Info(int n, std::string& description, int* answers, int& clues, std::string& error);

    // What the clue maintainer changes; the operations without an index work on the first database.
    std::string MapToLetters(int n, const std::string& text) const;
    int FindOrAddCrossword(const std::string& description, const std::string& title, const std::string& author,
                           const std::string& file);
    // How far a save got: the rows handled so far of all the rows, told after each row, once
    // before the first and again once the changes are committed.
    using SaveProgress = std::function<void(std::size_t handled, std::size_t total)>;
    bool SaveChanges(std::vector<ClueRow>& rows, std::string& error, const SaveProgress& progress = {});
    bool Compact(int n, std::string& error);

private:
    std::vector<std::unique_ptr<Database>> databases_;
    bool readOnly_ = false;  // the mode the list was set in
};

// One clue database file.
class KZDatabaseList::Database {
public:
    Database(int index, std::string path, bool readOnly, const LetterMapping* mapping);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the file on first use, creating it when allowed; the connection, or null.
    sqlite3* Open(bool allowCreate, const std::string& description, std::string& error);
    // Open with creation: what the explicit creation paths use.
    bool Check(const std::string& description, std::string& error);
    // "begin" and "commit" or "rollback" on the connection.
    static bool Begin(sqlite3* db, std::string& error);
    static bool End(sqlite3* db, bool commit, std::string& error);

    bool Search(const std::string& answerPattern, const std::string& commentPattern, std::vector<ClueRow>& rows,
                std::string& error);
    bool RandomClue(const std::string& answer, std::int32_t days, ClueRow& row, std::string& error,
                    const std::set<std::string>& taken);
    bool WordList(QuarantineDays days, std::vector<std::string>& lines, WordListInfo& info, std::string& error);
    bool SetDescription(const std::string& text, std::string& error);
    bool Info(std::string& description, int* answers, int& clues, std::string& error);
    CrosswordRow* GetCrossword(int crosswordId);

    // Registers a crossword in the cache only: a stored one of the same file is marked changed when
    // its texts differ, an unknown one gets a provisional id (kFirstProvisionalId and up).
    int FindOrAddCrossword(const std::string& description, const std::string& title, const std::string& author,
                           const std::string& file);
    // Writes the rows' changes in one transaction, each crossword's under a savepoint of its own
    // when it has something to write, and once committed brings the rows and the cache up to
    // date; at the first failure the crosswords written before it are committed and the rest keep
    // their states.
    bool SaveChanges(std::vector<ClueRow>& rows, std::string& error, const SaveProgress& progress);
    // The statements of one save, prepared once.
    class SaveStatements;
    // The changes of one crossword's rows (indexes into rows) inside the caller's transaction;
    // handled is told of each row once it is written.
    bool WriteChanges(SaveStatements& sql, std::vector<ClueRow>& rows, const std::vector<std::size_t>& members,
                      int crosswordId, int& finalId, std::string& error, const std::function<void()>& handled);
    bool Compact(std::string& error);

    // The LIKE or "=" condition (with a leading blank) and its bound value for a user pattern;
    // an empty condition when the pattern sets none.
    std::pair<std::string, std::string> PatternCondition(const std::string& pattern) const;

    LetterMapping mapping;
    std::string path;
    bool readOnly = false;
    bool unreadable = false;  // see KZDatabaseList::Unreadable
    int index = 0;
    std::map<int, std::unique_ptr<CrosswordRow>> crosswords;

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };

    // WriteChanges under the crossword's savepoint, released after success and rolled back after
    // a failure.
    bool WriteCrossword(SaveStatements& sql, std::vector<ClueRow>& rows, const std::vector<std::size_t>& members,
                        int crosswordId, int& finalId, std::string& error, const std::function<void()>& handled);
    // The crossword's own row: its changed texts written, a new one inserted under the next free
    // id, a provisional one matched to a stored row of its file; stored tells whether it was there.
    bool WriteCrosswordRow(SaveStatements& sql, const CrosswordRow& crossword, int crosswordId, int& finalId,
                           bool& stored, std::string& error);
    bool CheckSchema(sqlite3* db, bool allowCreate, const std::string& description, std::string& error);
    // Fails with the text, the file being unreadable: what it holds is no clue database.
    bool Refuse(std::string& error, const std::string& text);
    bool CreateTables(sqlite3* db, const std::array<bool, 4>& present, const std::string& description,
                      std::string& error);
    bool ReadMapping(sqlite3* db, std::string& error);
    bool SearchRows(sqlite3* db, const std::string& answerPattern, const std::string& commentPattern,
                    std::vector<ClueRow>& rows, std::string& error);
    void CacheCrossword(int id, const std::string* columns);

    std::unique_ptr<sqlite3, Closer> connection_;
};

// The reason an error text gives, without the database file that SQLite's messages open with.
std::string ErrorReason(const std::string& error);

// SQLite's busy handler for clue databases: another process holding the file is waited for in
// steps of 50 milliseconds, about five seconds in all, before the statement gives up (0). The
// wait hook, when one is set, runs at every step: a program keeps its windows painted with it.
int ClueDatabaseBusyHandler(void* database, int earlierCalls);
void SetClueDatabaseWaitHook(void (*hook)());

// The default letter mapping of clue databases: letters folded to unaccented capitals.
const LetterMapping& DefaultLetterMapping();

// "YYYY-MM-DD HH:MM:SS" in UTC; empty when the time cannot be converted.
std::string FormatSqlDate(platform::FileTime time);
// The time of such a text; 0 for any other text or an impossible date.
platform::FileTime ParseSqlDate(const std::string& text);
