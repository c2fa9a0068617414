// Writing the clue maintainer's changes: rows edited in memory reach the file only here, in one
// transaction with a savepoint per crossword. Every value is bound, and each statement is prepared
// once for the whole save. A crossword's stored rows for an answer are matched to the rows being
// saved one to one, so that a crossword holding two clues for one answer (as a harvest of a puzzle
// with a repeated answer gives) keeps both and saves again cleanly; the match looks a clue up by its
// text, so that a save takes time in proportion to its rows however many share an answer.
#include "clues/KZDatabaseList.h"

#include "clues/SqlStatement.h"
#include "persist/FileUtilities.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <map>
#include <memory>
#include <unordered_map>
#include <variant>

namespace {

using ClueRow = KZDatabaseList::ClueRow;

// A value bound to a statement: a text, a number, or NULL.
using SqlValue = std::variant<std::string, int, std::monostate>;

// The date of a row as bound: its text, or NULL for a time that cannot be a date.
SqlValue DateValue(platform::FileTime time) {
    std::string text = FormatSqlDate(time);
    if (text.empty()) return std::monostate{};
    return text;
}

bool BindAll(SqlStatement& statement, std::initializer_list<SqlValue> values) {
    int parameter = 1;
    for (const SqlValue& value : values) {
        const bool bound = std::visit(
            [&](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>)
                    return statement.BindNull(parameter);
                else
                    return statement.Bind(parameter, v);
            },
            value);
        if (!bound) return false;
        ++parameter;
    }
    return true;
}

// The statements of a save, in the order of kSaveSql.
enum SaveSql : std::size_t {
    kSavepoint,
    kRelease,
    kRollBackToSavepoint,
    kFindCrossword,
    kUpdateCrossword,
    kNextCrosswordId,
    kInsertCrossword,
    kStoredOfAnswer,
    kRefreshElsewhere,
    kDeleteReplaced,
    kUpdateUnfiled,
    kUpdateFiled,
    kInsertClue,
    kDeleteKey,
    kSaveSqlCount
};

constexpr const char* kSaveSql[kSaveSqlCount] = {
    "savepoint crossword",
    "release crossword",
    "rollback to crossword",
    "select crosswordId,crosswordDescription,crosswordTitle,crosswordAuthor from crossword where crosswordFile=?",
    "update crossword set crosswordDescription=?,crosswordTitle=?,crosswordAuthor=? where crosswordId=?",
    "select max(crosswordId)+1 from crossword",
    "insert into crossword (crosswordId,crosswordDescription,crosswordTitle,crosswordAuthor,crosswordFile) values "
    "(?,?,?,?,?)",
    "select entryClue,entryNotes,entryComment,entryFull from clue where entryCrosswordId=? and entryLetters=?",
    "update clue set entryModified=? where entryLetters=? and entryClue=? and entryCrosswordId!=?",
    "delete from clue where entryCrosswordId=? and entryLetters=? and entryClue=?",
    "update clue set entryNotes=?,entryComment=?,entryFull=?,entryModified=? where entryLetters=? and entryClue=?",
    "update clue set entryClue=?,entryNotes=?,entryComment=?,entryFull=?,entryModified=? where entryCrosswordId=? "
    "and entryLetters=? and entryClue=?",
    "insert into clue (entryLetters,entryClue,entryNotes,entryComment,entryFull,entryCrosswordId,entryModified) "
    "values (?,?,?,?,?,?,?)",
    "delete from clue where entryLetters=? and entryClue=?",
};

// One stored clue of the crossword being written, for one answer.
struct StoredClue {
    std::string clue;
    std::string notes;
    std::string comment;
    std::string full;

    bool SameTexts(const ClueRow& row) const {
        return clue == row.entryClue && notes == row.entryNotes && comment == row.entryComment && full == row.entryFull;
    }
};

// The stored clues of the crossword being written for one answer that no row of the save has
// matched or written yet, in the order the file gave them. The key makes each clue text of an
// answer unique, so a clue is found by its text; a claimed clue is there for no later row.
class UnclaimedClues {
public:
    void Add(StoredClue clue) {
        byClue_.emplace(clue.clue, inOrder_.size());
        inOrder_.push_back(std::move(clue));
        claimed_.push_back(false);
    }

    const StoredClue* WithClue(const std::string& clue) const {
        const auto found = byClue_.find(clue);
        return found == byClue_.end() ? nullptr : &inOrder_[found->second];
    }

    const StoredClue* First() {
        while (first_ < inOrder_.size() && claimed_[first_]) ++first_;
        return first_ < inOrder_.size() ? &inOrder_[first_] : nullptr;
    }

    void Claim(const std::string& clue) {
        const auto found = byClue_.find(clue);
        if (found == byClue_.end()) return;
        claimed_[found->second] = true;
        byClue_.erase(found);
    }

private:
    std::vector<StoredClue> inOrder_;
    std::vector<bool> claimed_;
    std::unordered_map<std::string, std::size_t> byClue_;
    std::size_t first_ = 0;  // no clue before it is unclaimed
};

}  // namespace

// The statements a save runs, each prepared on its first use and run again with new values for
// the rest of the save: a save of many rows spends its time writing them, not reading SQL.
class KZDatabaseList::Database::SaveStatements {
public:
    explicit SaveStatements(sqlite3* db) : db_(db) {}

    // The statement, ready to step with the values bound; null with SQLite's message. The caller
    // that reads rows resets it when done, so that no statement stays open.
    SqlStatement* Ready(std::size_t which, std::initializer_list<SqlValue> values, std::string& error) {
        std::unique_ptr<SqlStatement>& statement = statements_[which];
        if (!statement) statement = std::make_unique<SqlStatement>(db_, kSaveSql[which]);
        if (statement->IsPrepared() && statement->Reset() && BindAll(*statement, values)) return statement.get();
        error = SqlError(db_);
        return nullptr;
    }

    // Runs the statement with its values to its end; false with SQLite's message.
    bool Run(std::size_t which, std::initializer_list<SqlValue> values, std::string& error) {
        SqlStatement* statement = Ready(which, values, error);
        if (!statement) return false;
        return Finished(*statement, statement->RunToEnd(), error);
    }

    // Resets a statement whose rows were read; false with SQLite's message when reading failed.
    bool Finished(SqlStatement& statement, bool read, std::string& error) {
        if (read && statement.Reset()) return true;
        error = SqlError(db_);
        return false;
    }

    // The rows the last statement run changed.
    int Changes() const { return SqlChanges(db_); }

private:
    sqlite3* db_;
    std::array<std::unique_ptr<SqlStatement>, kSaveSqlCount> statements_;
};

namespace {

using SaveStatements = KZDatabaseList::Database::SaveStatements;

// The stored clues of one crossword that the save has not claimed, read answer by answer as the
// save needs them.
class StoredClues {
public:
    StoredClues(SaveStatements& sql, int crosswordId, bool stored)
        : sql_(sql), crosswordId_(crosswordId), stored_(stored) {}

    UnclaimedClues* For(const std::string& letters, std::string& error) {
        const auto found = byLetters_.find(letters);
        if (found != byLetters_.end()) return &found->second;
        UnclaimedClues& clues = byLetters_[letters];
        if (!stored_) return &clues;
        SqlStatement* query = sql_.Ready(kStoredOfAnswer, {crosswordId_, letters}, error);
        if (!query) return nullptr;
        int step = query->Step();
        for (; step == SQLITE_ROW; step = query->Step())
            clues.Add({query->Text(0), query->Text(1), query->Text(2), query->Text(3)});
        return sql_.Finished(*query, step == SQLITE_DONE, error) ? &clues : nullptr;
    }

    // A stored clue deleted by its key is no longer there for later rows to match.
    void Forget(const std::string& letters, const std::string& clue) {
        const auto found = byLetters_.find(letters);
        if (found != byLetters_.end()) found->second.Claim(clue);
    }

private:
    SaveStatements& sql_;
    int crosswordId_;
    bool stored_;
    std::unordered_map<std::string, UnclaimedClues> byLetters_;
};

// The stored clue that a changed or new row replaces: a changed row's own loaded clue, else the
// first stored clue of the answer that no other row of the save matched or wrote; null when none
// is left.
const StoredClue* ReplacedClue(UnclaimedClues& clues, const ClueRow& row) {
    if (row.state == KZDatabaseList::kChanged && row.keyLetters == row.entryLetters) {
        if (const StoredClue* own = clues.WithClue(row.keyClue)) return own;
    }
    return clues.First();
}

// Writes a changed or new row that equals none of its crossword's stored clues for the answer.
bool WriteRow(SaveStatements& sql, const ClueRow& row, int finalId, UnclaimedClues& clues, std::string& error) {
    const StoredClue* replaced = ReplacedClue(clues, row);
    const SqlValue date = DateValue(row.modified);
    // The same clue stored under another crossword, or under none, only has its date refreshed.
    if (!sql.Run(kRefreshElsewhere, {date, row.entryLetters, row.entryClue, finalId}, error)) return false;
    if (sql.Changes() > 0) {
        if (!replaced) return true;
        // This crossword's older clue for the answer gives way to the one kept elsewhere.
        if (!sql.Run(kDeleteReplaced, {finalId, row.entryLetters, replaced->clue}, error)) return false;
        clues.Claim(replaced->clue);
        return true;
    }
    int changes = 0;
    if (finalId == 0) {
        if (!sql.Run(kUpdateUnfiled,
                     {row.entryNotes, row.entryComment, row.entryFull, date, row.entryLetters, row.entryClue}, error))
            return false;
        changes = sql.Changes();
    } else if (replaced) {
        if (!sql.Run(kUpdateFiled,
                     {row.entryClue, row.entryNotes, row.entryComment, row.entryFull, date, finalId, row.entryLetters,
                      replaced->clue},
                     error))
            return false;
        changes = sql.Changes();
    }
    if (changes > 0) {
        if (replaced) clues.Claim(replaced->clue);
        return true;
    }
    return sql.Run(kInsertClue,
                   {row.entryLetters, row.entryClue, row.entryNotes, row.entryComment, row.entryFull, finalId, date},
                   error);
}

bool IsProvisional(int crosswordId) { return crosswordId >= KZDatabaseList::kFirstProvisionalId; }

}  // namespace

std::string KZDatabaseList::MapToLetters(int n, const std::string& text) const {
    const LetterMapping& mapping = GetDatabase(n).mapping;
    std::string letters;
    for (const char c : text) {
        if (const unsigned char letter = mapping[static_cast<unsigned char>(c)]) letters += static_cast<char>(letter);
    }
    return letters;
}

int KZDatabaseList::FindOrAddCrossword(const std::string& description, const std::string& title,
                                       const std::string& author, const std::string& file) {
    return GetDatabase(0).FindOrAddCrossword(description, title, author, file);
}

bool KZDatabaseList::SaveChanges(std::vector<ClueRow>& rows, std::string& error, const SaveProgress& progress) {
    return GetDatabase(0).SaveChanges(rows, error, progress);
}

bool KZDatabaseList::Compact(int n, std::string& error) { return GetDatabase(n).Compact(error); }

int KZDatabaseList::Database::FindOrAddCrossword(const std::string& description, const std::string& title,
                                                 const std::string& author, const std::string& file) {
    int lastId = 0;
    CrosswordRow* entry = nullptr;
    for (const auto& [id, row] : crosswords) {
        lastId = id;
        if (row->crosswordFile == file) {
            entry = row.get();
            break;
        }
    }
    if (!entry) {
        lastId = IsProvisional(lastId) ? lastId + 1 : kFirstProvisionalId;
        entry = GetCrossword(lastId);
        entry->state = kAdd;
    } else if (!IsProvisional(lastId) && (entry->crosswordDescription != description ||
                                          entry->crosswordTitle != title || entry->crosswordAuthor != author)) {
        entry->state = kChanged;
    }
    entry->displayName = FileTitle(file);
    entry->crosswordDescription = description;
    entry->crosswordTitle = title;
    entry->crosswordAuthor = author;
    entry->crosswordFile = file;
    return lastId;
}

bool KZDatabaseList::Database::Compact(std::string& error) {
    sqlite3* db = Open(false, {}, error);
    return db && SqlExecute(db, "vacuum", error);
}

namespace {

// Whether saving the crossword's rows writes anything at all.
bool HasWork(const std::vector<ClueRow>& rows, const std::vector<std::size_t>& members,
             const KZDatabaseList::CrosswordRow* crossword) {
    if (crossword && crossword->state != KZDatabaseList::kUnchanged) return true;
    return std::any_of(members.begin(), members.end(),
                       [&](std::size_t i) { return rows[i].state != KZDatabaseList::kUnchanged; });
}

}  // namespace

bool KZDatabaseList::Database::SaveChanges(std::vector<ClueRow>& rows, std::string& error,
                                           const SaveProgress& progress) {
    if (rows.empty()) return true;
    sqlite3* db = Open(false, {}, error);
    if (!db) return false;
    if (readOnly) {
        error = kNoWriteAccessMessage;
        return false;
    }
    // Crosswords in ascending order of their ids before the save: none, stored, provisional.
    std::map<int, std::vector<std::size_t>> groups;
    for (std::size_t i = 0; i < rows.size(); ++i) groups[rows[i].crosswordId].push_back(i);
    std::size_t handled = 0;
    const auto tell = [&, total = rows.size()](std::size_t more) {
        handled += more;
        if (progress) progress(handled, total);
    };
    tell(0);
    // One transaction for the whole save, as each commit waits for the disk; inside it each
    // crossword's changes stand or fall together, so that a failure keeps the crosswords before it.
    if (!Begin(db, error)) return false;
    std::vector<std::pair<int, int>> written;  // the crossword id before the save and the final one
    bool ok = true;
    {
        SaveStatements sql(db);
        for (const auto& [id, members] : groups) {
            const auto cached = crosswords.find(id);
            if (!HasWork(rows, members, cached == crosswords.end() || id == 0 ? nullptr : cached->second.get())) {
                tell(members.size());
                continue;
            }
            int finalId = 0;
            ok = WriteCrossword(sql, rows, members, id, finalId, error, [&] { tell(1); });
            if (!ok) break;
            written.emplace_back(id, finalId);
        }
    }
    std::string endError;
    if (!End(db, true, endError)) {
        if (ok) error = endError;
        return false;
    }
    tell(0);  // the commit can take as long as many rows: the window paints once it is done
    std::vector<bool> removed(rows.size());
    for (const auto& [id, finalId] : written) {
        if (IsProvisional(id)) {
            auto provisional = crosswords.extract(id);
            if (!crosswords.count(finalId)) crosswords[finalId] = std::move(provisional.mapped());
        }
        if (finalId > 0) GetCrossword(finalId)->state = kUnchanged;
        for (const std::size_t i : groups[id]) {
            ClueRow& row = rows[i];
            if (row.state == kDelete) {
                removed[i] = true;
                continue;
            }
            row.state = kUnchanged;
            row.crosswordId = finalId;
            row.CommitKey();
        }
    }
    std::size_t at = 0;
    std::erase_if(rows, [&](const ClueRow&) { return removed[at++]; });
    return ok;
}

bool KZDatabaseList::Database::WriteCrossword(SaveStatements& sql, std::vector<ClueRow>& rows,
                                              const std::vector<std::size_t>& members, int crosswordId, int& finalId,
                                              std::string& error, const std::function<void()>& handled) {
    if (!sql.Run(kSavepoint, {}, error)) return false;
    if (WriteChanges(sql, rows, members, crosswordId, finalId, error, handled)) return sql.Run(kRelease, {}, error);
    // The crossword's failed statement keeps its message whatever the rollback says.
    std::string ignored;
    if (sql.Run(kRollBackToSavepoint, {}, ignored)) sql.Run(kRelease, {}, ignored);
    return false;
}

bool KZDatabaseList::Database::WriteChanges(SaveStatements& sql, std::vector<ClueRow>& rows,
                                            const std::vector<std::size_t>& members, int crosswordId, int& finalId,
                                            std::string& error, const std::function<void()>& handled) {
    finalId = 0;
    bool stored = false;
    if (crosswordId > 0 && !WriteCrosswordRow(sql, *GetCrossword(crosswordId), crosswordId, finalId, stored, error))
        return false;
    StoredClues storedClues(sql, finalId, stored);
    for (const std::size_t i : members) {
        const ClueRow& row = rows[i];
        if ((row.state == kChanged || row.state == kAdd) && !row.entryClue.empty() && !row.entryLetters.empty()) {
            UnclaimedClues* clues = storedClues.For(row.entryLetters, error);
            if (!clues) return false;
            if (const StoredClue* same = clues->WithClue(row.entryClue); same && same->SameTexts(row)) {
                clues->Claim(row.entryClue);
            } else if (!WriteRow(sql, row, finalId, *clues, error)) {
                return false;
            }
        }
        if (row.state == kDelete || (row.state == kChanged && row.KeyChanged())) {
            if (!sql.Run(kDeleteKey, {row.keyLetters, row.keyClue}, error)) return false;
            storedClues.Forget(row.keyLetters, row.keyClue);
        }
        handled();
    }
    return true;
}

bool KZDatabaseList::Database::WriteCrosswordRow(SaveStatements& sql, const CrosswordRow& crossword, int crosswordId,
                                                 int& finalId, bool& stored, std::string& error) {
    bool changed = crossword.state == kChanged;
    stored = crossword.state != kAdd;
    finalId = crosswordId;
    if (!stored) {
        SqlStatement* query = sql.Ready(kFindCrossword, {crossword.crosswordFile}, error);
        if (!query) return false;
        const int step = query->Step();
        if (step == SQLITE_ROW) {
            stored = true;
            finalId = static_cast<int>(query->Int64(0));
            changed = query->Text(1) != crossword.crosswordDescription || query->Text(2) != crossword.crosswordTitle ||
                      query->Text(3) != crossword.crosswordAuthor;
        }
        if (!sql.Finished(*query, step == SQLITE_ROW || step == SQLITE_DONE, error)) return false;
    }
    if (stored && changed)
        return sql.Run(kUpdateCrossword,
                       {crossword.crosswordDescription, crossword.crosswordTitle, crossword.crosswordAuthor, finalId},
                       error);
    if (stored) return true;
    SqlStatement* next = sql.Ready(kNextCrosswordId, {}, error);
    if (!next) return false;
    const int step = next->Step();
    // An empty table gives NULL: the first crossword is number 1.
    if (step == SQLITE_ROW) finalId = next->Text(0).empty() ? 1 : static_cast<int>(next->Int64(0));
    if (!sql.Finished(*next, step == SQLITE_ROW, error)) return false;
    return sql.Run(kInsertCrossword,
                   {finalId, crossword.crosswordDescription, crossword.crosswordTitle, crossword.crosswordAuthor,
                    crossword.crosswordFile},
                   error);
}
