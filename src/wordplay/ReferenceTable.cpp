/*
 * Turns a tab-separated file into the rows a window shows. Load takes the caption, the column
 * titles and the rows that pass the filter, then sorts them again if a column was chosen earlier;
 * OnColumnClick changes that choice and re-sorts the rows in place. The sort choice and the column
 * titles outlast a reload. LoadAbbreviations reads its file by itself, into a set of normalised
 * letters, and touches no ReferenceTable.
 */
#include "wordplay/ReferenceTable.h"

// The reference tables of clue-writing material shipped beside the programs, read from
// tab-separated files, filtered and sorted for the windows that show them; the abbreviations table
// also feeds the wordplay finder.

#include "dictionary/KZDictionaryList.h"
#include "persist/FileUtilities.h"
#include "platform/Files.h"

#include <algorithm>
#include <optional>
#include <sstream>

namespace {

const char* const kTitles[kIndicatorTableCount] = {
    "Charade",         "Container and Contents", "Reversal",      "Anagram", "Head Deletion",
    "Middle Deletion", "Tail Deletion",          "Ends Deletion", nullptr,   "Abbreviation"};

// A line without its line end; a carriage return before the line feed is dropped.
bool ReadLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

std::string Key(const std::string& line) { return line.substr(0, line.find('\t')); }

// Reduced to -1, 0 or 1 so that CompareReferenceRows can negate it without overflow.
int CompareBytes(const std::string& a, const std::string& b) {
    const int result = a.compare(b);  // char_traits<char> compares as unsigned bytes
    return result < 0 ? -1 : result > 0 ? 1 : 0;
}

// A row too short to have the column reads as empty there, so it sorts first in ascending order.
// The static string keeps the returned reference valid.
const std::string& Cell(const std::vector<std::string>& row, int column) {
    static const std::string empty;
    return column >= 0 && std::size_t(column) < row.size() ? row[std::size_t(column)] : empty;
}

// The table's text in 1252: a table saved in UTF-8 or UTF-16 reads as one saved in 1252, and a
// character 1252 cannot hold shows as '?'. Empty when the file cannot be read.
std::istringstream ReadTableFile(const std::string& path) {
    const std::optional<platform::TextIn1252> text = platform::ReadOutsideTextFile(path);
    return std::istringstream(text ? text->text : std::string());
}

}  // namespace

std::string IndicatorTableTitle(int table) {
    if (table < 0 || table >= kIndicatorTableCount || !kTitles[table]) return {};
    return kTitles[table];
}

std::string ReferenceTablePath(int table) { return ResolveProgramPath(IndicatorTableTitle(table) + ".txt"); }

// An empty field ends the row unless it is the first: a, b, an empty field and c give two fields,
// while an empty line gives one empty field, so the result is never empty.
std::vector<std::string> ReferenceTableFields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        std::string field = line.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        if (!fields.empty() && field.empty()) break;
        fields.push_back(std::move(field));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return fields;
}

void ReferenceTable::Load(const std::string& path, const std::string& newFilter) {
    std::istringstream in = ReadTableFile(path);
    Load(in, newFilter);
}

void ReferenceTable::Load(std::istream& in, const std::string& newFilter) {
    filter = newFilter;
    rows.clear();
    std::string line;
    if (!in || !ReadLine(in, line)) return;
    caption = line;
    // The second line is skipped; if it is missing, the next read fails too and ends the load with
    // no rows.
    ReadLine(in, line);
    if (!ReadLine(in, line)) return;
    // Titles are taken only while there are none, so a later load keeps the first ones and cuts
    // its rows to their number.
    if (columns.empty()) columns = ReferenceTableFields(line);
    while (ReadLine(in, line)) {
        if (!filter.empty() && Key(line) != filter) continue;
        std::vector<std::string> fields = ReferenceTableFields(line);
        if (fields.size() > columns.size()) fields.resize(columns.size());
        rows.push_back(std::move(fields));
    }
    if (sortColumn >= 0) Sort();
}

void ReferenceTable::OnColumnClick(int column) {
    if (column == sortColumn) {
        descending = !descending;
    } else {
        sortColumn = column;
        descending = false;
    }
    Sort();
}

void ReferenceTable::Sort() {
    const int count = static_cast<int>(columns.size());
    std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
        return CompareReferenceRows(a, b, sortColumn, count, descending) < 0;
    });
}

// The columns from the left break ties, and descending reverses the tie-break too: rows (B, 2) and
// (A, 2) sorted on column 1 tie there, then column 0 gives 1, or -1 when descending.
int CompareReferenceRows(const std::vector<std::string>& a, const std::vector<std::string>& b, int sortColumn,
                         int columnCount, bool descending) {
    int result = CompareBytes(Cell(a, sortColumn), Cell(b, sortColumn));
    for (int column = 0; result == 0 && column < columnCount; ++column) {
        result = CompareBytes(Cell(a, column), Cell(b, column));
    }
    return descending ? -result : result;
}

std::set<std::string> LoadAbbreviations(const KZDictionaryList& dictionaries, const std::string& tablePath) {
    std::set<std::string> abbreviations;
    if (dictionaries.Count() == 0 || !dictionaries.Refresh(0)) return abbreviations;
    // Each single letter of the first dictionary's alphabet counts as an abbreviation, whether the
    // table lists it or not.
    for (int i = dictionaries.AlphabetSize(0) - 1; i >= 0; --i) {
        abbreviations.insert(std::string(1, static_cast<char>(dictionaries.Letter(0, i))));
    }
    std::istringstream in = ReadTableFile(tablePath);
    std::string line;
    bool titles = true;
    while (ReadLine(in, line)) {
        // Lines without a tab, such as a caption, are passed over; the first line with one is
        // taken as the titles and dropped, wherever it stands.
        if (line.find('\t') == std::string::npos) continue;
        if (titles) {
            titles = false;
            continue;
        }
        const std::string letters = dictionaries.Normalise(0, Key(line));
        if (!letters.empty()) abbreviations.insert(letters);
    }
    return abbreviations;
}
