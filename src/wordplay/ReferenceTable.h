#pragma once

#include <iosfwd>
#include <set>
#include <string>
#include <vector>

class KZDictionaryList;

// The reference tables of cryptic-clue material shipped beside the programs: tab-separated text
// files whose first line is the window caption, the second unused, the third the column titles
// and every further line a row keyed by its first field.

// The tables by the indicator-table number a wordplay piece carries; 8 is unused.
enum IndicatorTable {
    kCharadeTable = 0,
    kContainerTable = 1,
    kReversalTable = 2,
    kAnagramTable = 3,
    kHeadDeletionTable = 4,
    kMiddleDeletionTable = 5,
    kTailDeletionTable = 6,
    kEndsDeletionTable = 7,
    kAbbreviationTable = 9,
    kIndicatorTableCount = 10,
};

// The table's title ("Charade" ... "Abbreviation"); empty for a number that names no table.
std::string IndicatorTableTitle(int table);
// The table's file in the program folder: its title followed by ".txt".
std::string ReferenceTablePath(int table);

// The fields of a line: from its start, each up to the next TAB, ending at the end of the line or
// at the first empty field after the first.
std::vector<std::string> ReferenceTableFields(const std::string& line);

struct ReferenceTable {
    std::string caption;               // kept when the file cannot be opened
    std::vector<std::string> columns;  // from the first load; later loads keep them
    std::vector<std::vector<std::string>> rows;
    std::string filter;
    int sortColumn = -1;
    bool descending = false;

    // Re-reads the file, keeping only the rows whose key equals the filter byte for byte (every
    // row when the filter is empty). A missing file leaves the list empty.
    void Load(const std::string& path, const std::string& newFilter);
    void Load(std::istream& in, const std::string& newFilter);
    // A click on a column header: the sort column reverses, another column sorts ascending.
    void OnColumnClick(int column);
    void Sort();
};

// Compares two rows as unsigned bytes by the sort column, then by every column from the first;
// negated when descending.
int CompareReferenceRows(const std::vector<std::string>& a, const std::vector<std::string>& b, int sortColumn,
                         int columnCount, bool descending);

// The abbreviations the Wordplay Wizard may use: every letter of dictionary 0's alphabet and the
// keys of the abbreviation table, in the dictionary's letter form. Empty when dictionary 0 is
// not valid; a missing table adds nothing.
std::set<std::string> LoadAbbreviations(const KZDictionaryList& dictionaries, const std::string& tablePath);
