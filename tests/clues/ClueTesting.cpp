/*
 * Gives the clue tests direct access to a database file, beside the clue layer. MakeDatabase lets
 * KZDatabaseList create the file with its tables, clears that list, and then has AddClues insert
 * the rows over a connection of its own, so AddClues needs a file that already has the clue table.
 * SQL errors are reported to the running test as non-fatal failures, and the helpers still return.
 */
#include "ClueTesting.h"

#include "platform/Files.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include <gtest/gtest.h>

namespace testing_clues {

// Needs a running test, since current_test_info is null outside one; a fixture's member
// initialisers are early enough. Parameterised tests have slashes in their names, which simply
// become nested folders.
std::string MakeTestFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto path =
        std::filesystem::path(LV_TEST_TMP_DIR) / "clues" / (std::string(info->test_suite_name()) + "." + info->name());
    // Clears what an earlier run left, so no test starts from old files.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path.string();
}

namespace {

int CollectRow(void* context, int columns, char** values, char**) {
    auto* rows = static_cast<std::vector<std::string>*>(context);
    std::string row;
    // A row of ANT and an SQL NULL becomes "ANT|NULL". Streaming a null char pointer into a string
    // is undefined, hence the check.
    for (int c = 0; c < columns; ++c) row += (c ? "|" : "") + std::string(values[c] ? values[c] : "NULL");
    rows->push_back(row);
    // Any other value would make sqlite3_exec stop and report an abort.
    return 0;
}

}  // namespace

std::vector<std::string> RunSql(const std::string& path, const std::string& sql) {
    sqlite3* raw = nullptr;
    sqlite3_open(path.c_str(), &raw);
    // SQLite can hand back a handle even when opening fails, so it is closed in either case.
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close);
    std::vector<std::string> rows;
    char* message = nullptr;
    if (sqlite3_exec(db.get(), sql.c_str(), CollectRow, &rows, &message) != SQLITE_OK) {
        ADD_FAILURE() << "SQL failed: " << (message ? message : "") << "\n" << sql;
        sqlite3_free(message);
    }
    return rows;
}

void AddClues(const std::string& path, const std::vector<StoredClue>& clues) {
    sqlite3* raw = nullptr;
    sqlite3_open(path.c_str(), &raw);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db.get(),
                       "insert into clue (entryLetters,entryClue,entryNotes,entryComment,entryFull,"
                       "entryCrosswordId,entryModified) values (?,?,'',?,?,?,?)",
                       -1, &statement, nullptr);
    for (const StoredClue& clue : clues) {
        // A statement that has been stepped must be reset before new values can be bound.
        sqlite3_reset(statement);
        sqlite3_bind_text(statement, 1, clue.letters.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(statement, 2, clue.clue.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(statement, 3, clue.comment.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(statement, 4, clue.full.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(statement, 5, clue.crosswordId);
        sqlite3_bind_text(statement, 6, clue.modified.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE) << sqlite3_errmsg(db.get());
    }
    // Must come before the connection closes: sqlite3_close refuses while a statement is still
    // open.
    sqlite3_finalize(statement);
}

std::string MakeDatabase(const std::string& path, const std::vector<StoredClue>& clues) {
    KZDatabaseList list;
    list.SetDatabases(path);
    std::string error;
    EXPECT_TRUE(list.Open(0, "test clues", error)) << error;
    list.Clear();
    AddClues(path, clues);
    return path;
}

std::string DaysAgoText(double days) {
    // Fractions work too: 0.5 days is 43200 seconds, then turned into ticks.
    const auto ticks = static_cast<platform::FileTime>(days * 86400.0 * platform::kFileTimeTicksPerSecond);
    return FormatSqlDate(platform::CurrentFileTime() - ticks);
}

std::string Sqlite3Program() {
    return LV_SQLITE3_PROGRAM[0] && std::string(LV_SQLITE3_PROGRAM).find("NOTFOUND") == std::string::npos
               ? LV_SQLITE3_PROGRAM
               : "";
}

std::vector<unsigned char> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, not an error.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testing_clues
