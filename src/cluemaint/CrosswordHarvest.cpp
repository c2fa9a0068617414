/*
 * Collects clue rows from crossword documents into one map that grows across scans until Clear
 * empties it. ScanFolder walks the tree and hands each matching file to ReadCrosswordFile, which
 * loads the bytes and passes them to ReadCrosswordText. That gathers prefixed lines into a
 * Document, and FinishLight turns them into a row whenever a light ends. A refused file is listed
 * in skipped_ and the walk goes on; only the progress callback stops it.
 */
#include "cluemaint/CrosswordHarvest.h"

// The gathering of clues from a folder tree of crossword documents, read without being changed and
// without entering hidden entries: one row per answer and clue, the newest document's winning.

#include "cluemaint/ClueDatabaseModel.h"
#include "persist/FileUtilities.h"
#include "platform/Paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

constexpr std::string_view kDocumentHeader = "[Lorivane 60]";
constexpr std::string_view kDocumentExtension = ".lvm";
constexpr std::string_view kLightStart = "[Light ";
constexpr const char* kNotADocument = "it is not a Lorivane crossword";
constexpr const char* kUnreadable = "it could not be read";

// What a line prefix feeds; tried in this order.
enum Feed { FeedDescription, FeedTitle, FeedAuthor, FeedLight, FeedClue, FeedNotes, FeedComment, FeedAnswer };
// Matching is case-sensitive, at the very start of the line. No prefix here begins another; one
// that extends an existing prefix would have to stand before it.
constexpr std::pair<std::string_view, Feed> kPrefixes[] = {
    {"Description=", FeedDescription}, {"#Title=", FeedTitle},  {"#Author=", FeedAuthor},
    {kLightStart, FeedLight},          {"Clue=", FeedClue},     {"Explanation=", FeedNotes},
    {"Comment=", FeedComment},         {"Answer=", FeedAnswer},
};

// A text split over several lines of one prefix is rejoined with a blank: "Clue=Bird" then
// "Clue=of prey" gives "Bird of prey".
void Join(std::string& field, std::string_view more) {
    if (!field.empty()) field += ' ';
    field += more;
}

bool IsHidden(const std::string& name) { return !name.empty() && name.front() == '.'; }

// The names in the folder in byte order, "." and ".." and hidden ones left out.
std::vector<std::string> ListFolder(const std::string& folder) {
    std::vector<std::string> names;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(platform::SystemPath(folder).c_str()), ::closedir);
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir.get())) {
        std::string name = platform::PathFromSystem(entry->d_name);
        if (!IsHidden(name)) names.push_back(std::move(name));
    }
    // readdir promises no order; sorting makes the walk repeatable, and with it which document
    // wins among equal dates.
    std::sort(names.begin(), names.end());
    return names;
}

bool StatPath(const std::string& path, struct stat& status) {
    return ::stat(platform::SystemPath(path).c_str(), &status) == 0;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace

// What the reader keeps while it goes through one document.
struct CrosswordHarvest::Document {
    std::string path;
    std::string description;
    std::string title;
    std::string author;
    int crosswordId = 0;
    ClueRow row;
};

CrosswordHarvest::CrosswordHarvest(AnswerLetters answerLetters, FindOrAddCrossword findOrAddCrossword)
    : answerLetters_(std::move(answerLetters)), findOrAddCrossword_(std::move(findOrAddCrossword)) {}

// visited_ must go with the rows, or a new scan of the same folder would return at once with
// nothing.
void CrosswordHarvest::Clear() {
    rows_.clear();
    visited_.clear();
    skipped_.clear();
}

std::vector<CrosswordHarvest::ClueRow> CrosswordHarvest::Rows() const {
    std::vector<ClueRow> rows;
    rows.reserve(rows_.size());
    for (const auto& [key, row] : rows_) rows.push_back(row);
    return rows;
}

bool CrosswordHarvest::ScanFolder(const std::string& folder, bool includeSubfolders, const Progress& progress) {
    struct stat status {};
    // Device and inode identify a folder whatever path or link led to it, as stat follows links. A
    // folder seen before, or one that cannot be examined, returns true because false would stop
    // the whole walk.
    if (!StatPath(folder, status) || !visited_.insert({status.st_dev, status.st_ino}).second) return true;
    const std::vector<std::string> names = ListFolder(folder);
    bool going = true;
    if (includeSubfolders) {
        for (auto name = names.begin(); going && name != names.end(); ++name) {
            const std::string path = JoinPath(folder, *name);
            if (!StatPath(path, status) || !S_ISDIR(status.st_mode)) continue;
            // The report comes before the descent, so a stop here leaves the subfolder unread, and
            // the false travels up through each caller.
            going = progress(&path, nullptr) && ScanFolder(path, includeSubfolders, progress);
        }
    }
    for (auto name = names.begin(); going && name != names.end(); ++name) {
        const std::string path = JoinPath(folder, *name);
        if (!EndsWithIgnoreCase(*name, kDocumentExtension) || !StatPath(path, status) || !S_ISREG(status.st_mode))
            continue;
        ReadCrosswordFile(path, ModificationDay(path));
        going = progress(nullptr, &path);
    }
    return going;
}

void CrosswordHarvest::ReadCrosswordFile(const std::string& path, platform::FileTime date) {
    std::ifstream in(platform::SystemPath(path), std::ios::binary);
    const std::string text =
        in ? std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) : std::string();
    // An unopened file also leaves the text empty, so this test must come first, or the file would
    // be listed as no document.
    if (!in || in.bad())
        skipped_.emplace_back(path, kUnreadable);
    else if (!ReadCrosswordText(text, path, date))
        skipped_.emplace_back(path, kNotADocument);
}

bool CrosswordHarvest::ReadCrosswordText(std::string_view text, const std::string& path, platform::FileTime date) {
    Document document;
    document.path = path;
    document.row.state = KZDatabaseList::kAdd;
    document.row.modified = date;
    std::size_t at = 0;
    bool first = true;
    while (at < text.size()) {
        // Without a last line feed the line runs to the end of the text, and at then passes the
        // end and stops the loop. A header ended by CR LF has feed at 14, loses its CR to become
        // 13 bytes, and the next line starts at 15.
        const std::size_t feed = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, feed - at);
        if (feed < text.size() && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        at = feed + 1;
        if (first && line != kDocumentHeader) return false;
        first = false;
        const auto prefix = std::find_if(std::begin(kPrefixes), std::end(kPrefixes),
                                         [line](const auto& p) { return line.starts_with(p.first); });
        if (prefix == std::end(kPrefixes)) continue;
        const std::string_view rest = line.substr(prefix->first.size());
        switch (prefix->second) {
            case FeedDescription:
                Join(document.description, rest);
                break;
            case FeedTitle:
                Join(document.title, rest);
                break;
            case FeedAuthor:
                Join(document.author, rest);
                break;
            case FeedLight:
                // The heading closes the light gathered so far, so its own fields start from an
                // empty row.
                FinishLight(document);
                break;
            case FeedClue:
                Join(document.row.entryClue, rest);
                break;
            case FeedNotes:
                Join(document.row.entryNotes, rest);
                break;
            case FeedComment:
                Join(document.row.entryComment, rest);
                break;
            case FeedAnswer:
                Join(document.row.entryFull, rest);
                break;
        }
    }
    if (first) return false;
    // No heading follows the last light, so it is finished here.
    FinishLight(document);
    return true;
}

// With 12 skipped files the text gives the count, ten lines with path and reason, then "and 2
// more".
std::string SkippedFilesReport(const std::vector<std::pair<std::string, std::string>>& skipped) {
    constexpr std::size_t kNamedFiles = 10;
    if (skipped.empty()) return {};
    std::string report =
        skipped.size() == 1 ? "One file was passed over:" : std::to_string(skipped.size()) + " files were passed over:";
    for (std::size_t i = 0; i < skipped.size() && i < kNamedFiles; ++i)
        report += "\n" + skipped[i].first + ": " + skipped[i].second;
    if (skipped.size() > kNamedFiles) report += "\nand " + std::to_string(skipped.size() - kNamedFiles) + " more";
    return report;
}

void CrosswordHarvest::FinishLight(Document& document) {
    ClueRow& row = document.row;
    row.entryLetters = answerLetters_(row.entryFull);
    if (!row.entryLetters.empty() && !row.entryClue.empty()) {
        // The crossword is looked up at the first light with both answer letters and a clue, so a
        // document without one never reaches the callback. Title, author and description lines
        // after that light come too late for it.
        if (document.crosswordId == 0)
            document.crosswordId =
                findOrAddCrossword_(document.description, document.title, document.author, document.path);
        row.crosswordId = document.crosswordId;
        // The line feed keeps the two parts distinct, and the clue holds none since lines are
        // split there. It sorts below letters, so ART comes before ARTS.
        const std::string key = row.entryLetters + '\n' + row.entryClue;
        const auto found = rows_.find(key);
        // Among equal answers and clues the newest document wins; on equal dates the first read.
        if (found == rows_.end())
            rows_.emplace(key, row);
        else if (found->second.modified < row.modified)
            found->second = row;
    }
    // Cleared for dropped lights too, or their text would run into the next one. The state, date
    // and crossword id stay for the whole document.
    for (std::string* field : {&row.entryLetters, &row.entryClue, &row.entryNotes, &row.entryComment, &row.entryFull})
        field->clear();
}

// Gives 0 when the file cannot be examined. tm_year counts from 1900 and tm_mon from 0, so 124 and
// 2 become year 2024 and month 3. Documents saved on the same day get equal dates, and the first
// read then wins.
platform::FileTime ModificationDay(const std::string& path) {
    struct stat status {};
    std::tm local{};
    if (!StatPath(path, status) || !::localtime_r(&status.st_mtime, &local)) return 0;
    return FileTimeOfDate(CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
}
