#pragma once
#include <string>

// The fixture clue database, made afresh from its SQL script at the given path.
std::string MakeFixtureDatabase(const std::string& path);
