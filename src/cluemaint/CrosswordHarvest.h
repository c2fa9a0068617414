#pragma once
// Clues gathered from a folder tree of crossword documents: every light with answer letters and a
// clue becomes a new clue row, one per answer and clue, the most recently modified document's
// winning. The documents are only read; the open database is reached through two callbacks.
#include "clues/KZDatabaseList.h"

#include <sys/types.h>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CrosswordHarvest {
public:
    using ClueRow = KZDatabaseList::ClueRow;
    // Answer text to the open database's answer letters.
    using AnswerLetters = std::function<std::string(const std::string&)>;
    // The crossword id of a document: description, title, author, path.
    using FindOrAddCrossword =
        std::function<int(const std::string&, const std::string&, const std::string&, const std::string&)>;
    // Reports a subfolder entered or a document read (the other is null); false once stopped.
    using Progress = std::function<bool(const std::string* folder, const std::string* file)>;

    CrosswordHarvest(AnswerLetters answerLetters, FindOrAddCrossword findOrAddCrossword);

    void Clear();
    // Walks the folder, its subfolders first when asked, in name order; each folder once, so a
    // link back to an ancestor ends. False once the progress report said stop.
    bool ScanFolder(const std::string& folder, bool includeSubfolders, const Progress& progress);
    // Reads one document dated date into the harvest; a file that is no document, or cannot be
    // read, is passed over and listed among the skipped.
    void ReadCrosswordFile(const std::string& path, platform::FileTime date);
    // False, and nothing taken, for a text that is no document.
    bool ReadCrosswordText(std::string_view text, const std::string& path, platform::FileTime date);

    std::size_t Count() const { return rows_.size(); }
    // The files named as documents that were passed over, each with the reason, in reading order.
    const std::vector<std::pair<std::string, std::string>>& Skipped() const { return skipped_; }
    // The rows in key order: answer letters, then clue, byte by byte.
    std::vector<ClueRow> Rows() const;

private:
    struct Document;

    void FinishLight(Document& document);

    AnswerLetters answerLetters_;
    FindOrAddCrossword findOrAddCrossword_;
    std::map<std::string, ClueRow> rows_;  // std::string compares bytes as unsigned values
    std::set<std::pair<dev_t, ino_t>> visited_;
    std::vector<std::pair<std::string, std::string>> skipped_;
};

// The lines that tell the setter which files an import passed over and why; empty for none.
std::string SkippedFilesReport(const std::vector<std::pair<std::string, std::string>>& skipped);

// A file's last-modification day in local time, at midnight, as clue rows store dates.
platform::FileTime ModificationDay(const std::string& path);
