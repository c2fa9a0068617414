/*
 * Builds a fresh clue database for a test by running an SQL script through the SQLite library, and
 * queries a database file through the separate sqlite3 program.
 */
#include "ClueMaintTesting.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "../JudgeProgram.h"
#include "../clues/ClueTesting.h"

std::string MakeFixtureDatabase(const std::string& path) {
    // Starts from no file, since objects left by an earlier run could make the script's statements
    // fail.
    std::filesystem::remove(path);
    std::ifstream in(std::string(LV_FIXTURES_DIR) + "/cluemaint/clues.sql");
    std::stringstream script;
    script << in.rdbuf();
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    char* message = nullptr;
    if (sqlite3_exec(db, script.str().c_str(), nullptr, nullptr, &message) != SQLITE_OK)
        ADD_FAILURE() << "fixture script failed: " << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
    return path;
}

std::string Sqlite3(const std::string& path, const std::string& sql) {
    const std::string program = testing_clues::Sqlite3Program();
    if (program.empty()) return "(no sqlite3)";
    constexpr int kLimitSeconds = 20;
    // The shell sees the SQL inside double quotes, so string literals in it need single quotes.
    return judge::Run(program + " '" + path + "' \"" + sql + "\"", kLimitSeconds).output;
}
