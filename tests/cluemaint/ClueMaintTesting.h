#pragma once
#include <string>

// The fixture clue database, made afresh from its SQL script at the given path.
std::string MakeFixtureDatabase(const std::string& path);

// The sqlite3 program's answer to a query on the file; "(no sqlite3)" without the program.
std::string Sqlite3(const std::string& path, const std::string& sql);
