#pragma once

#include "clues/KZDatabaseList.h"

#include <string>
#include <utility>
#include <vector>

// Helpers of the clue database tests: a private folder, direct SQL on a file, and clue rows
// written as another program would write them.
namespace testing_clues {

// A fresh folder of the running test under the build tree.
std::string MakeTestFolder();

// Runs SQL on the file with SQLite itself; the rows of the last statement, columns joined by '|'.
std::vector<std::string> RunSql(const std::string& path, const std::string& sql);

struct StoredClue {
    StoredClue(std::string letters, std::string clue, std::string full, std::string modified, int crosswordId = 0,
               std::string comment = {})
        : letters(std::move(letters)),
          clue(std::move(clue)),
          full(std::move(full)),
          modified(std::move(modified)),
          crosswordId(crosswordId),
          comment(std::move(comment)) {}

    std::string letters;
    std::string clue;
    std::string full;
    std::string modified;  // "YYYY-MM-DD HH:MM:SS"
    int crosswordId = 0;
    std::string comment;
};

// Creates a clue database through the layer, then stores the clues directly.
std::string MakeDatabase(const std::string& path, const std::vector<StoredClue>& clues);
void AddClues(const std::string& path, const std::vector<StoredClue>& clues);

// The date text of now less the days and seconds.
std::string DaysAgoText(double days);

// The sqlite3 command-line program, empty when it is not installed.
std::string Sqlite3Program();

std::vector<unsigned char> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes);

}  // namespace testing_clues
