/*
 * Checks how a reference table is read from a text file, filtered, sorted and turned into a set of
 * abbreviations. The fixture writes small files into a folder of its own and the tests compare
 * caption, columns and rows after loading, while other tests read the shipped tables. A table file
 * has its caption on the first line, column titles on the third and rows from the fourth on. Some
 * tests load one object repeatedly and depend on what it keeps from the load before.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DictionaryTesting.h"
#include "dictionary/KZDictionaryList.h"
#include "wordplay/ReferenceTable.h"

using namespace testing_dictionary;

namespace {

class ReferenceTableTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Dictionaries are released before the folder is deleted, because the lists made in a test
        // were opened on files inside it.
        KZDictionaryList::ReleaseAll();
        std::filesystem::remove_all(folder);
    }

    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = folder + "/" + name;
        // Binary mode keeps bytes and line ends as given, and the unnamed stream closes with this
        // statement, so the file is complete when its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::string folder = MakeTestFolder();
};

std::vector<std::string> Column(const ReferenceTable& table, std::size_t column) {
    std::vector<std::string> cells;
    // A row can be shorter than the columns, so a missing cell is given as an empty string.
    for (const auto& row : table.rows) cells.push_back(column < row.size() ? row[column] : "");
    return cells;
}

TEST_F(ReferenceTableTest, EveryShippedTableOpensWithCaptionAndColumns) {
    constexpr std::size_t kFewDozen = 24;
    for (int n = 0; n < kIndicatorTableCount; ++n) {
        if (IndicatorTableTitle(n).empty()) continue;
        SCOPED_TRACE(IndicatorTableTitle(n));
        ReferenceTable table;
        table.Load(ReferenceTablePath(n), "");
        EXPECT_NE(table.caption.find(IndicatorTableTitle(n).substr(0, 7)), std::string::npos) << table.caption;
        EXPECT_EQ(table.columns.size(), 2u);
        EXPECT_GE(table.rows.size(), kFewDozen);
        for (const auto& row : table.rows) EXPECT_EQ(row.size(), table.columns.size()) << row[0];
    }
    EXPECT_EQ(IndicatorTableTitle(8), "");
    EXPECT_EQ(IndicatorTableTitle(kAbbreviationTable), "Abbreviation");
}

TEST_F(ReferenceTableTest, TheAbbreviationTableFiltersByKey) {
    ReferenceTable table;
    table.Load(ReferenceTablePath(kAbbreviationTable), "ST");
    EXPECT_EQ(Column(table, 0), (std::vector<std::string>{"ST", "ST", "ST"}));
    EXPECT_EQ(Column(table, 1), (std::vector<std::string>{"saint", "street", "stone"}));
    table.Load(ReferenceTablePath(kAbbreviationTable), "st");  // case counts
    EXPECT_TRUE(table.rows.empty());
    EXPECT_EQ(table.columns, (std::vector<std::string>{"Abbreviation", "Meaning"}));
}

// An empty first field is kept, so even an empty line gives one field. A later empty field ends
// the line and drops what follows it.
TEST_F(ReferenceTableTest, FieldsEndAtTheFirstEmptyOneAfterTheFirst) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"a\tb\tc", {"a", "b", "c"}}, {"a\t\tc", {"a"}}, {"a\tb\t", {"a", "b"}},
        {"\tb", {"", "b"}},           {"", {""}},        {"solo", {"solo"}},
    };
    for (const auto& [line, fields] : cases) EXPECT_EQ(ReferenceTableFields(line), fields) << line;
}

TEST_F(ReferenceTableTest, ReloadingKeepsColumnsAndSortingBreaksTiesByColumns) {
    const std::string path =
        Write("t.txt", "Caption\r\nunused\r\nKey\tMeaning\r\nB\tz\r\nA\ty\r\nB\ta\tdropped\r\nC\t\tgone\r\n");
    ReferenceTable table;
    table.caption = "before";
    table.Load(path, "");
    EXPECT_EQ(table.caption, "Caption");
    EXPECT_EQ(table.columns, (std::vector<std::string>{"Key", "Meaning"}));
    EXPECT_EQ(table.rows, (std::vector<std::vector<std::string>>{{"B", "z"}, {"A", "y"}, {"B", "a"}, {"C"}}));
    // The two B rows tie in column 0 and column 1 settles them: A y, B a, B z, then C without a
    // second cell.
    table.OnColumnClick(0);
    EXPECT_EQ(Column(table, 1), (std::vector<std::string>{"y", "a", "z", ""}));
    table.OnColumnClick(0);  // the same column again: descending
    EXPECT_EQ(Column(table, 1), (std::vector<std::string>{"", "z", "a", "y"}));
    // Loading into the same object replaces caption and rows but keeps the column titles it
    // already has.
    table.Load(Write("t.txt", "New\n\nOther\tTitles\tHere\nB\tq\n"), "B");
    EXPECT_EQ(table.columns, (std::vector<std::string>{"Key", "Meaning"}));
    EXPECT_EQ(table.rows, (std::vector<std::vector<std::string>>{{"B", "q"}}));
    table.Load(folder + "/missing.txt", "");
    EXPECT_TRUE(table.rows.empty());
    EXPECT_EQ(table.caption, "New");
}

// A table edited and saved in UTF-8 or UTF-16 shows the same as one saved in 1252.
TEST_F(ReferenceTableTest, UnicodeTablesReadAsTheir1252Text) {
    // E9 in 1252 is C3 A9 in UTF-8, and 80 is E2 82 AC. The mark needs a literal of its own,
    // because a hex escape takes in every hex digit after it and would swallow the C of Caption.
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"1252", "Caption\n\nKey\tMeaning\nCaf\xE9\t\x80 price\n"},
        {"utf-8", "Caption\n\nKey\tMeaning\nCaf\xC3\xA9\t\xE2\x82\xAC price\n"},
        {"utf-8 with a mark",
         "\xEF\xBB\xBF"
         "Caption\n\nKey\tMeaning\nCaf\xC3\xA9\t\xE2\x82\xAC price\n"},
    };
    for (const auto& file : files) {
        ReferenceTable table;
        table.Load(Write("u.txt", file.bytes), "");
        EXPECT_EQ(table.caption, "Caption") << file.name;
        ASSERT_EQ(table.rows.size(), 1u) << file.name;
        EXPECT_EQ(table.rows[0], (std::vector<std::string>{"Caf\xE9", "\x80 price"})) << file.name;
    }
    ReferenceTable greek;
    // CE B1 is a Greek alpha, which 1252 cannot hold, so it is read as a question mark.
    greek.Load(Write("g.txt", "Caption\n\nKey\tMeaning\n\xCE\xB1\talpha\n"), "");
    EXPECT_EQ(greek.rows, (std::vector<std::vector<std::string>>{{"?", "alpha"}}));
}

TEST_F(ReferenceTableTest, AbbreviationsHoldTheAlphabetAndTheTableKeys) {
    VectorSource source(WordRecords({"the", "quick", "brown", "fox", "jumps", "over", "a", "lazy", "dog"}));
    ASSERT_TRUE(BuildDictionary(source, folder + "/words.kzd"));
    auto list = KZDictionaryList::Create(folder + "/words.kzd");
    const std::set<std::string> shipped = LoadAbbreviations(*list, ReferenceTablePath(kAbbreviationTable));
    for (const char* member : {"A", "Z", "ST", "CID", "SOH"}) EXPECT_TRUE(shipped.contains(member)) << member;
    EXPECT_FALSE(shipped.contains("Abbreviation"));

    // Keys are reduced to capital letters, so St. becomes ST. The title row, the lines without a
    // tab and the key 9, which has no letters, add nothing.
    const std::string table = Write("a.txt", "Caption\nno tab here\nKey\tMeaning\nSt.\tsaint\nno tab\n9\tnine\n");
    const std::set<std::string> fixture = LoadAbbreviations(*list, table);
    EXPECT_EQ(fixture.size(), 27u);  // the 26 letters and ST
    EXPECT_TRUE(fixture.contains("ST"));
    EXPECT_EQ(LoadAbbreviations(*list, folder + "/missing.txt").size(), 26u);

    // With an invalid dictionary list even the 26 letters are left out, although the table itself
    // is readable.
    auto invalid = KZDictionaryList::Create(Write("bad.kzd", "not a dictionary"));
    EXPECT_TRUE(LoadAbbreviations(*invalid, table).empty());
}

}  // namespace
