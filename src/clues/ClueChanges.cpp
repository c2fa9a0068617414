// Writing the clue maintainer's changes: rows edited in memory reach the file only here, one
// transaction per crossword. Every value is bound. A crossword's stored rows for an answer are
// matched to the rows being saved one to one, so that a crossword holding two clues for one answer
// (as a harvest of a puzzle with a repeated answer gives) keeps both and saves again cleanly.
#include "clues/KZDatabaseList.h"

#include "clues/SqlStatement.h"
#include "persist/FileUtilities.h"

#include <sqlite3.h>

#include <algorithm>
#include <initializer_list>
#include <map>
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

// Runs one statement with its values; false with SQLite's message.
bool Run(sqlite3* db, const char* sql, std::initializer_list<SqlValue> values, std::string& error) {
    SqlStatement statement(db, sql);
    if (!statement.IsPrepared() || !BindAll(statement, values) || !statement.RunToEnd() || !statement.Finish()) {
        error = SqlError(db);
        return false;
    }
    return true;
}

// One stored clue of the crossword being written, for one answer. Claimed once a row of the save
// matched it or wrote it, so that no second row of the save touches it.
struct StoredClue {
    std::string clue;
    std::string notes;
    std::string comment;
    std::string full;
    bool claimed = false;

    bool SameTexts(const ClueRow& row) const {
        return clue == row.entryClue && notes == row.entryNotes && comment == row.entryComment && full == row.entryFull;
    }
};

// The stored clues of one crossword, read answer by answer as the save needs them.
class StoredClues {
public:
    StoredClues(sqlite3* db, int crosswordId, bool stored) : db_(db), crosswordId_(crosswordId), stored_(stored) {}

    std::vector<StoredClue>* For(const std::string& letters, std::string& error) {
        auto found = byLetters_.find(letters);
        if (found != byLetters_.end()) return &found->second;
        std::vector<StoredClue>& clues = byLetters_[letters];
        if (!stored_) return &clues;
        SqlStatement query(db_,
                           "select entryClue,entryNotes,entryComment,entryFull from clue where entryCrosswordId=? "
                           "and entryLetters=?");
        int step = BindAll(query, {crosswordId_, letters}) ? query.Step() : SQLITE_ERROR;
        for (; step == SQLITE_ROW; step = query.Step())
            clues.push_back({query.Text(0), query.Text(1), query.Text(2), query.Text(3)});
        if (step != SQLITE_DONE || !query.Finish()) {
            error = SqlError(db_);
            return nullptr;
        }
        return &clues;
    }

    // A stored clue deleted by its key is no longer there for later rows to match.
    void Forget(const std::string& letters, const std::string& clue) {
        auto found = byLetters_.find(letters);
        if (found == byLetters_.end()) return;
        std::erase_if(found->second, [&](const StoredClue& stored) { return stored.clue == clue; });
    }

private:
    sqlite3* db_;
    int crosswordId_;
    bool stored_;
    std::map<std::string, std::vector<StoredClue>> byLetters_;
};

StoredClue* FirstUnclaimed(std::vector<StoredClue>& clues, const auto& accept) {
    const auto found =
        std::find_if(clues.begin(), clues.end(), [&](const StoredClue& c) { return !c.claimed && accept(c); });
    return found == clues.end() ? nullptr : &*found;
}

// The stored clue that a changed or new row replaces: a changed row's own loaded clue, else any
// stored clue of the answer that no other row of the save matched or wrote; null when none is left.
StoredClue* ReplacedClue(std::vector<StoredClue>& clues, const ClueRow& row) {
    if (row.state == KZDatabaseList::kChanged && row.keyLetters == row.entryLetters) {
        if (StoredClue* own = FirstUnclaimed(clues, [&](const StoredClue& c) { return c.clue == row.keyClue; }))
            return own;
    }
    return FirstUnclaimed(clues, [](const StoredClue&) { return true; });
}

StoredClue TextsOf(const ClueRow& row) {
    return {row.entryClue, row.entryNotes, row.entryComment, row.entryFull, true};
}

// Writes a changed or new row that equals none of its crossword's stored clues for the answer.
bool WriteRow(sqlite3* db, const ClueRow& row, int finalId, std::vector<StoredClue>& clues, std::string& error) {
    StoredClue* replaced = ReplacedClue(clues, row);
    const SqlValue date = DateValue(row.modified);
    // The same clue stored under another crossword, or under none, only has its date refreshed.
    if (!Run(db, "update clue set entryModified=? where entryLetters=? and entryClue=? and entryCrosswordId!=?",
             {date, row.entryLetters, row.entryClue, finalId}, error))
        return false;
    if (SqlChanges(db) > 0) {
        if (!replaced) return true;
        // This crossword's older clue for the answer gives way to the one kept elsewhere.
        if (!Run(db, "delete from clue where entryCrosswordId=? and entryLetters=? and entryClue=?",
                 {finalId, row.entryLetters, replaced->clue}, error))
            return false;
        replaced->claimed = true;
        return true;
    }
    int changes = 0;
    if (finalId == 0) {
        if (!Run(db,
                 "update clue set entryNotes=?,entryComment=?,entryFull=?,entryModified=? where entryLetters=? and "
                 "entryClue=?",
                 {row.entryNotes, row.entryComment, row.entryFull, date, row.entryLetters, row.entryClue}, error))
            return false;
        changes = SqlChanges(db);
    } else if (replaced) {
        if (!Run(db,
                 "update clue set entryClue=?,entryNotes=?,entryComment=?,entryFull=?,entryModified=? where "
                 "entryCrosswordId=? and entryLetters=? and entryClue=?",
                 {row.entryClue, row.entryNotes, row.entryComment, row.entryFull, date, finalId, row.entryLetters,
                  replaced->clue},
                 error))
            return false;
        changes = SqlChanges(db);
    }
    if (changes > 0) {
        if (replaced) *replaced = TextsOf(row);
        return true;
    }
    if (!Run(db,
             "insert into clue (entryLetters,entryClue,entryNotes,entryComment,entryFull,entryCrosswordId,"
             "entryModified) values (?,?,?,?,?,?,?)",
             {row.entryLetters, row.entryClue, row.entryNotes, row.entryComment, row.entryFull, finalId, date}, error))
        return false;
    clues.push_back(TextsOf(row));
    return true;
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
    std::vector<bool> removed(rows.size());
    std::size_t handled = 0;
    const auto tell = [&, total = rows.size()](std::size_t more) {
        handled += more;
        if (progress) progress(handled, total);
    };
    tell(0);
    bool ok = true;
    for (const auto& [id, members] : groups) {
        const auto cached = crosswords.find(id);
        if (!HasWork(rows, members, cached == crosswords.end() || id == 0 ? nullptr : cached->second.get())) {
            tell(members.size());
            continue;
        }
        if (!Begin(db, error)) {
            ok = false;
            break;
        }
        int finalId = 0;
        std::string endError;
        const bool written = WriteChanges(db, rows, members, id, finalId, error, [&] { tell(1); });
        if (!End(db, written, endError)) {
            if (written) error = endError;
            ok = false;
            break;
        }
        if (!written) {
            ok = false;
            break;
        }
        tell(0);  // the commit can take as long as many rows: the window paints once it is done
        if (IsProvisional(id)) {
            auto provisional = crosswords.extract(id);
            if (!crosswords.count(finalId)) crosswords[finalId] = std::move(provisional.mapped());
        }
        if (finalId > 0) GetCrossword(finalId)->state = kUnchanged;
        for (const std::size_t i : members) {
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

bool KZDatabaseList::Database::WriteChanges(sqlite3* db, std::vector<ClueRow>& rows,
                                            const std::vector<std::size_t>& members, int crosswordId, int& finalId,
                                            std::string& error, const std::function<void()>& handled) {
    finalId = 0;
    bool stored = false;
    if (crosswordId > 0) {
        const CrosswordRow& crossword = *GetCrossword(crosswordId);
        bool changed = crossword.state == kChanged;
        stored = crossword.state != kAdd;
        finalId = crosswordId;
        if (!stored) {
            SqlStatement query(db,
                               "select crosswordId,crosswordDescription,crosswordTitle,crosswordAuthor from crossword "
                               "where crosswordFile=?");
            const int step = BindAll(query, {crossword.crosswordFile}) ? query.Step() : SQLITE_ERROR;
            if (step == SQLITE_ROW) {
                stored = true;
                finalId = static_cast<int>(query.Int64(0));
                changed = query.Text(1) != crossword.crosswordDescription ||
                          query.Text(2) != crossword.crosswordTitle || query.Text(3) != crossword.crosswordAuthor;
            }
            if ((step != SQLITE_ROW && step != SQLITE_DONE) || !query.Finish()) {
                error = SqlError(db);
                return false;
            }
        }
        if (stored && changed &&
            !Run(db,
                 "update crossword set crosswordDescription=?,crosswordTitle=?,crosswordAuthor=? where crosswordId=?",
                 {crossword.crosswordDescription, crossword.crosswordTitle, crossword.crosswordAuthor, finalId}, error))
            return false;
        if (!stored) {
            SqlStatement next(db, "select max(crosswordId)+1 from crossword");
            const int step = next.Step();
            // An empty table gives NULL: the first crossword is number 1.
            if (step == SQLITE_ROW) finalId = next.Text(0).empty() ? 1 : static_cast<int>(next.Int64(0));
            if (step != SQLITE_ROW || !next.Finish()) {
                error = SqlError(db);
                return false;
            }
            if (!Run(db,
                     "insert into crossword (crosswordId,crosswordDescription,crosswordTitle,crosswordAuthor,"
                     "crosswordFile) values (?,?,?,?,?)",
                     {finalId, crossword.crosswordDescription, crossword.crosswordTitle, crossword.crosswordAuthor,
                      crossword.crosswordFile},
                     error))
                return false;
        }
    }
    StoredClues storedClues(db, finalId, stored);
    for (const std::size_t i : members) {
        const ClueRow& row = rows[i];
        if ((row.state == kChanged || row.state == kAdd) && !row.entryClue.empty() && !row.entryLetters.empty()) {
            std::vector<StoredClue>* clues = storedClues.For(row.entryLetters, error);
            if (!clues) return false;
            if (StoredClue* same = FirstUnclaimed(*clues, [&](const StoredClue& c) { return c.SameTexts(row); })) {
                same->claimed = true;
            } else if (!WriteRow(db, row, finalId, *clues, error)) {
                return false;
            }
        }
        if (row.state == kDelete || (row.state == kChanged && row.KeyChanged())) {
            if (!Run(db, "delete from clue where entryLetters=? and entryClue=?", {row.keyLetters, row.keyClue}, error))
                return false;
            storedClues.Forget(row.keyLetters, row.keyClue);
        }
        handled();
    }
    return true;
}
