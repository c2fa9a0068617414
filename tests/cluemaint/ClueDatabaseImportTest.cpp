/*
 * Runs the import and new-database operations of ClueDatabaseModel on real database files in a
 * test folder, then checks the files with separate SQL queries and byte comparisons.
 * ImportDatabase gathers rows into a vector, TakeImportedRows hands them to the model and
 * SaveChanges writes them, so a test can look at the rows between the steps. MakeSource builds a
 * source whose letter mapping differs from that of the database importing from it. The failure
 * tests check that the open database and the files on disk stay as they were.
 */
#include "../JudgeProgram.h"
#include "../clues/ClueTesting.h"
#include "../persist/SettingsFixture.h"
#include "ClueMaintTesting.h"

#include "cluemaint/ClueDatabaseModel.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

using namespace testing_clues;
using ClueRow = KZDatabaseList::ClueRow;

namespace {

// The unnamed stream is closed when the statement ends, so the text is on disk before the next
// call opens the file.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class ClueDatabaseImportTest : public SettingsFixture {
protected:
    // A source with a mapping of its own, holding the fixture's clues.
    std::string MakeSource() {
        const std::string source = folder_ + "/source.lvc";
        // Only the hyphen is mapped, which gives the source letters unlike those a database with
        // the default mapping would store for the same answers.
        WriteText(folder_ + "/hyphen.kzm", "-=X\n");
        ClueDatabaseModel maker;
        std::string caption;
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be
        // used in a function that returns a string.
        EXPECT_TRUE(maker.NewDatabase(source, folder_ + "/hyphen.kzm", "source", error_, caption)) << error_;
        std::vector<ClueRow> rows;
        EXPECT_TRUE(maker.ImportDatabase(MakeFixtureDatabase(folder_ + "/fixture.lvc"), "", "", rows, error_));
        maker.TakeImportedRows(std::move(rows));
        // The rows are only pending in the model until this call; without it the source file would
        // hold no clues.
        EXPECT_TRUE(maker.SaveChanges(error_)) << error_;
        return source;
    }

    std::string folder_ = MakeTestFolder();
    std::string error_;
};

}  // namespace

TEST_F(ClueDatabaseImportTest, RowsTakeTheOpenDatabasesLettersAndCrosswordsAreRegisteredOnce) {
    const std::string source = MakeSource();
    // The source's mapping names only the hyphen, so its letters keep their case.
    const std::string lowerCase = "select entryLetters from clue where entryLetters <> upper(entryLetters)";
    // Guards the check at the end of the import: if the source had no lower-case letters, finding
    // none in the target would prove nothing.
    ASSERT_FALSE(RunSql(source, lowerCase).empty());

    const std::string target = folder_ + "/target.lvc";
    ClueDatabaseModel model;
    ASSERT_TRUE(model.OpenDatabase(target, ClueDatabaseModel::OpenCreate, nullptr, "", error_)) << error_;
    std::vector<ClueRow> rows;
    ASSERT_TRUE(model.ImportDatabase(source, "", "", rows, error_)) << error_;
    std::set<int> crosswords;
    for (const ClueRow& row : rows) {
        EXPECT_EQ(row.state, KZDatabaseList::kAdd);
        // The letters are worked out anew from the full answer with the open database's mapping,
        // not copied from the source.
        EXPECT_EQ(row.entryLetters, model.Databases().MapToLetters(0, row.entryFull));
        // An id of 0 marks a clue without a crossword. The set counts each crossword once however
        // many clues share it, so the fixture's clues come to 2.
        if (row.crosswordId) crosswords.insert(row.crosswordId);
    }
    EXPECT_EQ(crosswords.size(), 2U);
    // The vector is moved from here and is not read again.
    model.TakeImportedRows(std::move(rows));
    EXPECT_TRUE(model.Modified());
    ASSERT_TRUE(model.SaveChanges(error_)) << error_;
    EXPECT_EQ(RunSql(target, "select count(*) from clue"), RunSql(source, "select count(*) from clue"));
    EXPECT_EQ(RunSql(target, "select crosswordFile from crossword order by crosswordFile"),
              (std::vector<std::string>{"/puzzles/week1.lvm", "/puzzles/week2.lvm"}));
    EXPECT_TRUE(RunSql(target, lowerCase).empty());

    std::vector<ClueRow> only;
    // The pattern and the comment text narrow the import together: the pattern alone fits two of
    // the fixture's clues, and the comment leaves one.
    ASSERT_TRUE(model.ImportDatabase(source, "c.t", "feline", only, error_)) << error_;
    ASSERT_EQ(only.size(), 1U);
    EXPECT_EQ(only[0].entryComment, "feline");
}

// A missing file keeps the layer's message; a file that is no clue database, or a damaged one, is
// named in the program's own words, as File > Open names it.
TEST_F(ClueDatabaseImportTest, AnUnusableSourceIsReportedAndChangesNothing) {
    const std::string target = MakeFixtureDatabase(folder_ + "/target.lvc");
    ClueDatabaseModel model;
    ASSERT_TRUE(model.OpenDatabase(target, ClueDatabaseModel::OpenReadWrite, nullptr, "", error_)) << error_;
    ASSERT_TRUE(model.Search("*", error_));
    // Taken before the failing imports, to show afterwards that the list still has the same rows.
    const int shown = model.RowCount();

    WriteText(folder_ + "/text.lvc", "this is no database at all, just some words of text\n");
    std::vector<unsigned char> damaged = ReadBytes(MakeFixtureDatabase(folder_ + "/damaged.lvc"));
    // SQLite's file header is the first 100 bytes. Leaving it whole keeps the file recognisable as
    // a database, so it fails as malformed and not as "not a database", which is the text file's
    // case. The min keeps the end inside a file shorter than 2000 bytes.
    std::fill(damaged.begin() + 100, damaged.begin() + std::min<std::size_t>(damaged.size(), 2000), 0x5A);
    WriteBytes(folder_ + "/damaged.lvc", damaged);
    const std::vector<unsigned char> targetBytes = ReadBytes(target);
    const std::string kNotClueDatabase = " is not a Lorivane Clue Database, or it is damaged (";
    struct Case {
        std::string path;
        std::string message;
    };
    // The missing file, the plain text and the damaged database fail in different ways, and each
    // message must start with the path and end with the reason in brackets.
    const Case cases[] = {
        {folder_ + "/missing.lvc",
         folder_ + "/missing.lvc\n\nThis clue database couldn't be searched for clues to import (database file not "
                   "found)."},
        {folder_ + "/text.lvc", folder_ + "/text.lvc" + kNotClueDatabase + "file is not a database)."},
        {folder_ + "/damaged.lvc", folder_ + "/damaged.lvc" + kNotClueDatabase + "database disk image is malformed)."}};
    for (const Case& c : cases) {
        const std::vector<unsigned char> before = ReadBytes(c.path);
        std::vector<ClueRow> rows;
        EXPECT_FALSE(model.ImportDatabase(c.path, "", "", rows, error_)) << c.path;
        EXPECT_EQ(error_, c.message) << c.path;
        EXPECT_EQ(ReadBytes(c.path), before);
        // Opening a database can create the file it names. For the missing path this checks that
        // no file has appeared; for the other two the message ends otherwise and the condition is
        // false.
        EXPECT_FALSE(std::filesystem::exists(c.path) && c.message.ends_with("(database file not found)."));
    }
    EXPECT_EQ(model.RowCount(), shown);
    EXPECT_FALSE(model.Modified());
    EXPECT_EQ(ReadBytes(target), targetBytes);
}

TEST_F(ClueDatabaseImportTest, NewDatabasesTakeTheMappingFilesLetters) {
    WriteText(folder_ + "/map.kzm", "b=a\na=A\n-=\nA=B\nB=A\n");
    const std::string path = folder_ + "/new.lvc";
    ClueDatabaseModel model;
    std::string caption;
    ASSERT_TRUE(model.NewDatabase(path, folder_ + "/map.kzm", "A description", error_, caption)) << error_;
    EXPECT_TRUE(model.IsOpen());
    // a goes to A, then B, and stops on coming back to A; b joins the same chain. A and B each
    // return to themselves. So a, b, hyphen, A and B give A, A, nothing, A and B.
    EXPECT_EQ(model.Databases().MapToLetters(0, "ab-AB"), "AAAB");
    // The sqlite3 program reads the stored mapping independently of the model. Where there is
    // none, the test ends here.
    const std::string sqlite3 = Sqlite3Program();
    if (sqlite3.empty()) return;
    const std::string out = folder_ + "/mapping.txt";
    // The codes asked for are those of the hyphen, A, B, a and b, the characters the mapping file
    // names.
    const std::string command = sqlite3 + " " + path +
                                " \"select code||'='||letter from mapping where code in (45,65,66,97,98) "
                                "order by code\" > " +
                                out;
    constexpr int kLimitSeconds = 30;
    ASSERT_EQ(judge::Run(command, kLimitSeconds).status, 0);
    std::ifstream in(out);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Hyphens are dropped (no row); a and b stand for A; A and B for themselves.
    EXPECT_EQ(text, "65=65\n66=66\n97=65\n98=65\n");
    EXPECT_EQ(RunSql(path, "select description from info"), std::vector<std::string>{"A description"});
}

TEST_F(ClueDatabaseImportTest, ADamagedMappingFileOrAFailedCreationLeavesTheOldFile) {
    const std::string old = MakeFixtureDatabase(folder_ + "/old.lvc");
    const std::vector<unsigned char> oldBytes = ReadBytes(old);
    WriteText(folder_ + "/bad.kzm", "a=A\nb=B\nc=C \n");
    ClueDatabaseModel model;
    ASSERT_TRUE(model.OpenDatabase(old, ClueDatabaseModel::OpenReadWrite, nullptr, "", error_));
    std::string caption;
    EXPECT_FALSE(model.NewDatabase(old, folder_ + "/bad.kzm", "", error_, caption));
    // rfind with position 0 finds the text only at the very start, so this compares the beginning
    // and leaves the rest of the message open.
    EXPECT_EQ(error_.rfind("Alphabet mapping file error at line 3", 0), 0U) << error_;
    EXPECT_EQ(caption, "Clue Database Creation Failed");
    EXPECT_TRUE(model.IsOpen()) << "the database that was open stays open";
    EXPECT_FALSE(model.NewDatabase(folder_ + "/other.lvc", folder_ + "/missing.kzm", "", error_, caption));
    EXPECT_EQ(error_.rfind("Alphabet mapping file error at line 0", 0), 0U) << error_;
    EXPECT_EQ(ReadBytes(old), oldBytes);
    EXPECT_FALSE(std::filesystem::exists(folder_ + "/other.lvc"));

    // A folder that takes no new files: the old database stays whole and nothing is left behind.
    WriteText(folder_ + "/good.kzm", "a=A\n");
    ::chmod(folder_.c_str(), 0555);
    // The result is kept and checked only after the folder is writable again, so a failed check
    // cannot leave a folder that later steps are unable to use.
    const bool made = model.NewDatabase(old, folder_ + "/good.kzm", "", error_, caption);
    ::chmod(folder_.c_str(), 0755);
    // The permission bits do not hold root back, so the refusal can only be tested as another
    // user.
    if (::geteuid() == 0) return;
    EXPECT_FALSE(made);
    EXPECT_TRUE(model.IsOpen());
    EXPECT_EQ(ReadBytes(old), oldBytes);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_)) ++files;
    EXPECT_EQ(files, 4);

    // Replacing works once the new database is complete.
    ASSERT_TRUE(model.NewDatabase(old, folder_ + "/good.kzm", "fresh", error_, caption)) << error_;
    // No clue is left: the new database takes the place of the old one and does not add to it.
    EXPECT_EQ(RunSql(old, "select count(*) from clue"), std::vector<std::string>{"0"});
    EXPECT_EQ(RunSql(old, "select description from info"), std::vector<std::string>{"fresh"});
}
