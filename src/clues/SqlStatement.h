#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>

// One prepared SQLite statement, finalized when the object goes whether or not its rows were
// read to the end. Values are bound, never pasted into the SQL text.
class SqlStatement {
public:
    SqlStatement(sqlite3* db, const char* sql);
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    bool IsPrepared() const { return statement_ != nullptr; }
    // Parameters count from 1.
    bool Bind(int parameter, const std::string& text);
    bool Bind(int parameter, int value);
    bool BindNull(int parameter);
    // Makes the statement ready to run again with new values.
    bool Reset();
    // SQLITE_ROW, SQLITE_DONE, or the failure code.
    int Step();
    // Steps until the end; false unless every step gave a row or the end.
    bool RunToEnd();
    // Finalizes now; false when SQLite reports a failure.
    bool Finish();

    // The column's text, "" when it is NULL.
    std::string Text(int column) const;
    int Int(int column) const;
    std::int64_t Int64(int column) const;

private:
    sqlite3_stmt* statement_ = nullptr;
};

// SQLite's message for the connection's last failure, after the database file it concerns: the
// message alone ("database or disk is full") does not say which of the setter's files is meant.
// A write the system refused for a full disk or a file size limit is named as such first.
std::string SqlError(sqlite3* db);
// The rows that the connection's last insert, update or delete changed.
int SqlChanges(sqlite3* db);
// Runs SQL text that holds no values; false with SQLite's message in error.
bool SqlExecute(sqlite3* db, const char* sql, std::string& error);
