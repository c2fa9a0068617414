#include "clues/SqlStatement.h"

#include "platform/Paths.h"

#include <cerrno>

// A prepared statement that finalizes itself and binds every value, so that no caller can paste a
// value into SQL text or leak a statement on an early return.

SqlStatement::SqlStatement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
}

SqlStatement::~SqlStatement() { sqlite3_finalize(statement_); }

bool SqlStatement::Bind(int parameter, const std::string& text) {
    return statement_ && sqlite3_bind_text(statement_, parameter, text.data(), static_cast<int>(text.size()),
                                           SQLITE_TRANSIENT) == SQLITE_OK;
}

bool SqlStatement::Bind(int parameter, int value) {
    return statement_ && sqlite3_bind_int(statement_, parameter, value) == SQLITE_OK;
}

bool SqlStatement::BindNull(int parameter) {
    return statement_ && sqlite3_bind_null(statement_, parameter) == SQLITE_OK;
}

bool SqlStatement::Reset() {
    return statement_ && sqlite3_reset(statement_) == SQLITE_OK && sqlite3_clear_bindings(statement_) == SQLITE_OK;
}

int SqlStatement::Step() { return statement_ ? sqlite3_step(statement_) : SQLITE_MISUSE; }

bool SqlStatement::RunToEnd() {
    int result = Step();
    while (result == SQLITE_ROW) result = Step();
    return result == SQLITE_DONE;
}

bool SqlStatement::Finish() {
    const int result = sqlite3_finalize(statement_);
    statement_ = nullptr;
    return result == SQLITE_OK;
}

std::string SqlStatement::Text(int column) const {
    const auto* text = sqlite3_column_text(statement_, column);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

int SqlStatement::Int(int column) const { return sqlite3_column_int(statement_, column); }

std::int64_t SqlStatement::Int64(int column) const { return sqlite3_column_int64(statement_, column); }

namespace {

// SQLite names a write the system refused by what it was doing ("disk I/O error"), or by two
// causes at once ("database or disk is full"): the program says which, SQLite's words after.
std::string SqlCause(sqlite3* db) {
    const std::string message = sqlite3_errmsg(db);
    constexpr int kPrimaryCode = 0xFF;
    const int code = sqlite3_errcode(db) & kPrimaryCode;
    const int system = sqlite3_system_errno(db);
    const std::string sqliteSays = "; SQLite says: " + message;
    if (code == SQLITE_FULL || (code == SQLITE_IOERR && system == ENOSPC)) return "the disk is full" + sqliteSays;
    if (code == SQLITE_IOERR && system == EFBIG)
        return "the file would grow past the size limit the system sets for this program" + sqliteSays;
    return message;
}

}  // namespace

std::string SqlError(sqlite3* db) {
    const char* file = sqlite3_db_filename(db, "main");
    const std::string message = SqlCause(db);
    if (file == nullptr || *file == '\0') return message;
    return platform::PathFromSystem(file) + "\n\n" + message;
}

int SqlChanges(sqlite3* db) { return sqlite3_changes(db); }

bool SqlExecute(sqlite3* db, const char* sql, std::string& error) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    error = SqlError(db);
    return false;
}
