/*
 * Checks how the clue database layer treats files on disk: when it creates or completes them, what
 * it reads from them, and which it refuses without changing a byte. A test names paths and mode
 * with SetDatabases, then works through a KZDatabaseList, whose error text lands in a string the
 * caller passes in. Besides the list's own results, the file itself is judged by RunSql, the
 * sqlite3 program or a byte comparison, so a mistake shared by the layer's reading and writing
 * still shows. The last test covers the default letter mapping that new databases are filled with.
 */
#include "../JudgeProgram.h"
#include "ClueTesting.h"

#include "clues/KZDatabaseList.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

using namespace testing_clues;

namespace {

// The schema exactly as every clue database holds it; SQLite keeps the statements' leading
// keywords in capitals.
const char* const kSchema =
    "CREATE TABLE info(version              integer not null,description          varchar(256) not null);\n"
    "CREATE TABLE mapping(code                 integer not null,letter               integer not null);\n"
    "CREATE TABLE clue(entryLetters     char(32) not null,entryClue        varchar(256) not null,"
    "entryNotes       varchar(256) not null,entryComment     varchar(256) not null,entryFull        "
    "varchar(256) not null,entryCrosswordId integer not null,entryModified    datetime not null,"
    "constraint clueIndex1 primary key (entryLetters, entryClue));\n"
    "CREATE TABLE crossword(crosswordId          integer not null primary key,crosswordFile        "
    "varchar(256) not null,crosswordDescription varchar(256) not null,crosswordTitle       varchar(256) "
    "not null,crosswordAuthor      varchar(256) not null);\n"
    "CREATE UNIQUE INDEX crosswordIndex1 on crossword (crosswordFile);\n";

// sqlite3, judging the files the layer wrote.
std::string RunProgram(const std::string& command) {
    // Only the output is handed back, not the exit status, so callers notice a failed run by
    // comparing the text or by what the file holds afterwards.
    constexpr int kLimitSeconds = 30;
    return judge::Run(command, kLimitSeconds).output;
}

// GoogleTest builds a new fixture object for each test, so MakeTestFolder runs once per test and
// error_ starts out empty.
class ClueDatabaseFileTest : public ::testing::Test {
protected:
    std::string folder_ = MakeTestFolder();
    std::string error_;
};

// Creation needs both write mode and an explicit Open; the tests of a missing path below show that
// neither a read-only Open nor a Search creates anything.
TEST_F(ClueDatabaseFileTest, OpeningAMissingPathReadWriteCreatesTheFourTablesTheInfoRowAndTheMapping) {
    const std::string path = folder_ + "/new.lvc";
    KZDatabaseList list;
    list.SetDatabases(path);
    // The second argument becomes the description of a database that has to be created. Its
    // apostrophe would end an SQL string early if the text were pasted into the statement.
    ASSERT_TRUE(list.Open(0, "O'Brien's list", error_)) << error_;
    // The list is emptied first, so the checks below go by what the file holds and not by the
    // list's state.
    list.Clear();

    // RunSql returns one string per row with the columns joined by a bar, so version 1 and the
    // description come back as a single element.
    EXPECT_EQ(RunSql(path, "select version,description from info"), std::vector<std::string>{"1|O'Brien's list"});
    // One row per byte that has a letter: the same 119 that DefaultLetterMappingTest counts in the
    // mapping in memory. Both numbers must change together.
    EXPECT_EQ(RunSql(path, "select count(*) from mapping"), std::vector<std::string>{"119"});
    // Ordered by code the rows are 97, 156, 200, 223. In Windows-1252 terms a becomes A (65), the
    // small oe ligature its capital (140), E with a grave accent plain E (69), and sharp s stays
    // itself (223).
    EXPECT_EQ(RunSql(path, "select letter from mapping where code in (97,200,156,223) order by code"),
              (std::vector<std::string>{"65", "140", "69", "223"}));
    EXPECT_EQ(RunSql(path, "select count(*) from clue"), std::vector<std::string>{"0"});
}

// The .schema command prints the CREATE statements as SQLite stored them, so kSchema has to match
// to the character. Even a change to the padding spaces in the layer's statements fails this test.
TEST_F(ClueDatabaseFileTest, TheSqliteProgramShowsTheSchemaOfACreatedDatabase) {
    const std::string program = Sqlite3Program();
    if (program.empty()) GTEST_SKIP() << "the sqlite3 program is not installed";
    const std::string path = MakeDatabase(folder_ + "/shown.lvc", {});
    // The path is in single quotes for the shell, which holds as long as the folder's name has no
    // single quote in it.
    EXPECT_EQ(RunProgram(program + " '" + path + "' .schema"), kSchema);
    EXPECT_EQ(RunProgram(program + " '" + path + "' 'pragma integrity_check'"), "ok\n");
}

// The reverse of the test above: the sqlite3 program writes the file and the layer has to read it,
// so the two tests together tie the layer to the schema in both directions.
TEST_F(ClueDatabaseFileTest, ADatabaseMadeByTheSqliteProgramFromTheSchemaIsRead) {
    const std::string program = Sqlite3Program();
    if (program.empty()) GTEST_SKIP() << "the sqlite3 program is not installed";
    const std::string path = folder_ + "/made.lvc";
    const std::string script = folder_ + "/made.sql";
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the script before the sqlite3 program reads it.
    std::ofstream(script) << kSchema
                          << "insert into info values (1,'made elsewhere');\n"
                             "insert into mapping values (65,65);insert into mapping values (66,66);\n"
                             "insert into mapping values (67,67);insert into mapping values (97,65);\n"
                             "insert into mapping values (98,66);insert into mapping values (99,67);\n"
                             "insert into crossword values (7,'/x/puzzle one.lvm','desc','Title','Setter');\n"
                             "insert into clue values ('CAB','Taxi','notes','comment','Cab',7,"
                             "'2010-01-05 03:04:05');\n";
    RunProgram(program + " '" + path + "' < '" + script + "'");

    KZDatabaseList list;
    // Read-only mode, so whatever is found below was put there by the script and not added by the
    // layer on opening.
    list.SetDatabases(path, true);
    std::vector<KZDatabaseList::ClueRow> rows;
    // The pattern is translated by the six mapping rows of the script: c is 99 and gives 67, a
    // gives 65 and b gives 66, while the hyphen has no row and drops out.
    ASSERT_TRUE(list.Search("c-a-b", "", rows, error_)) << error_;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].entryClue, "Taxi");
    EXPECT_EQ(rows[0].entryFull, "Cab");
    EXPECT_EQ(rows[0].modified, ParseSqlDate("2010-01-05 03:04:05"));
    // The clue row refers to crossword 7, and the search has put that crossword into the list's
    // cache, where GetCrossword finds it.
    EXPECT_EQ(list.GetCrossword(0, 7)->crosswordTitle, "Title");
    // The display name is what follows the last slash, spaces included.
    EXPECT_EQ(list.GetCrossword(0, 7)->displayName, "puzzle one.lvm");
    // The file's own mapping: 'x' maps to nothing there, so the pattern is CAB.
    EXPECT_EQ(list.GetDatabase(0).mapping['x'], 0);
    std::string description;
    int answers = 0, clues = 0;
    // The answer count goes through a pointer, and callers that do not want it pass null, as other
    // tests here do.
    ASSERT_TRUE(list.Info(0, description, &answers, clues, error_)) << error_;
    EXPECT_EQ(description, "made elsewhere");
    EXPECT_EQ(clues, 1);
    EXPECT_EQ(answers, 1);
}

// Covers each way to touch a missing file short of a writable Open. The final check matters as
// much as the errors, because SQLite can create a file merely by opening it.
TEST_F(ClueDatabaseFileTest, AMissingPathIsReportedAndLeftMissingUnlessExplicitlyCreated) {
    const std::string path = folder_ + "/absent.lvc";
    KZDatabaseList readOnly;
    readOnly.SetDatabases(path, true);
    // A read-only Open cannot create the file and reports it as no clue database, whereas the
    // search below, in write mode, says that the file was not found.
    EXPECT_FALSE(readOnly.Open(0, "", error_));
    EXPECT_EQ(error_, "file is not a clue database");

    // This list may write, so it is not the mode that keeps the file from being created here but
    // the kind of call: only Open creates.
    KZDatabaseList list;
    list.SetDatabases(path);
    std::vector<KZDatabaseList::ClueRow> rows;
    EXPECT_FALSE(list.Search("abc", "", rows, error_));
    EXPECT_EQ(error_, "database file not found");
    std::string description;
    int clues = 0;
    EXPECT_FALSE(list.Info(0, description, nullptr, clues, error_));
    std::vector<std::string> lines;
    KZDatabaseList::WordListInfo info;
    EXPECT_FALSE(list.WordList(0, {10, 10}, lines, info, error_));
    EXPECT_FALSE(list.SetDescription(0, "x", error_));
    EXPECT_FALSE(std::filesystem::exists(path));
}

// The semicolon separates paths and does not end them, so a trailing one leaves an empty last
// piece that counts as a database of its own.
TEST_F(ClueDatabaseFileTest, PathListsMakeOneDatabasePerPieceAndEmptyPathsFailOnUse) {
    KZDatabaseList list;
    list.SetDatabases("");
    EXPECT_EQ(list.Count(), 0);
    const std::string path = MakeDatabase(folder_ + "/a.lvc", {});
    list.SetDatabases(path + ";");
    // An assertion that stops the test, because the calls below use index 1 and need the second
    // database to exist.
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetDatabases(), path + ";");
    EXPECT_EQ(list.GetTitle(0), "a.lvc");
    EXPECT_TRUE(list.Open(0, "", error_)) << error_;
    EXPECT_FALSE(list.Open(1, "", error_));
    EXPECT_EQ(error_, "invalid database file name");
    std::vector<KZDatabaseList::ClueRow> rows;
    // Empty patterns ask for every clue of every database. The first one is sound, but the search
    // still fails as a whole when it reaches the empty path.
    EXPECT_FALSE(list.Search("", "", rows, error_));
    EXPECT_EQ(error_, "invalid database file name");
}

// Setting the same paths in the same mode is a no-op that keeps cached crosswords; a change of
// mode starts over with an empty cache.
TEST_F(ClueDatabaseFileTest, TheSameListKeepsItsCacheButAnotherModeOpensAgainInThatMode) {
    const std::string path = MakeDatabase(folder_ + "/a.lvc", {});
    KZDatabaseList list;
    list.SetDatabases(path);
    // The file holds no crossword 5, so this title exists only in the list's cache. It serves as a
    // marker that shows whether the cache survived.
    list.GetCrossword(0, 5)->crosswordTitle = "kept";
    list.SetDatabases(path);
    EXPECT_EQ(list.GetCrossword(0, 5)->crosswordTitle, "kept");
    ASSERT_TRUE(list.SetDescription(0, "written", error_)) << error_;

    list.SetDatabases(path, true);
    // The marker is gone, so the entry is a new one. Pointers from GetCrossword must not be held
    // across a SetDatabases that changes the mode, which is why each check fetches the entry
    // again.
    EXPECT_EQ(list.GetCrossword(0, 5)->crosswordTitle, "");
    EXPECT_TRUE(list.IsReadOnly(0));
    EXPECT_FALSE(list.SetDescription(0, "refused", error_));
    EXPECT_EQ(error_, "no write access to database");

    list.SetDatabases(path, false);
    EXPECT_FALSE(list.IsReadOnly(0));
    // Going back to write mode must also give up the read-only connection; otherwise this write
    // would be refused like the one before.
    EXPECT_TRUE(list.SetDescription(0, "written again", error_)) << error_;
    EXPECT_EQ(RunSql(path, "select description from info"), std::vector<std::string>{"written again"});
}

// Write access is asked for but the file does not grant it. Opening still succeeds, and the lack
// shows in IsReadOnly and in the refusal to write.
TEST_F(ClueDatabaseFileTest, AFileWithoutWritePermissionIsOpenedReadOnly) {
    const std::string path = MakeDatabase(folder_ + "/locked.lvc", {});
    ::chmod(path.c_str(), 0444);
    KZDatabaseList list;
    list.SetDatabases(path);
    ASSERT_TRUE(list.Open(0, "", error_)) << error_;
    EXPECT_TRUE(list.IsReadOnly(0));
    EXPECT_FALSE(list.SetDescription(0, "x", error_));
    EXPECT_EQ(error_, "no write access to database");
    ::chmod(path.c_str(), 0644);
}

TEST_F(ClueDatabaseFileTest, DescriptionsWithQuotesAreStoredAsTypedAndAMissingInfoRowIsAdded) {
    const std::string path = MakeDatabase(folder_ + "/a.lvc", {});
    // Without its info row the database is still accepted: Info reports an empty description, and
    // SetDescription has to insert the row because there is none to update.
    RunSql(path, "delete from info");
    KZDatabaseList list;
    list.SetDatabases(path);
    // Both results start with values that cannot be right, so the checks fail if Info leaves them
    // untouched instead of setting them.
    std::string description = "stale";
    int clues = -1;
    ASSERT_TRUE(list.Info(0, description, nullptr, clues, error_)) << error_;
    EXPECT_EQ(description, "");
    EXPECT_EQ(clues, 0);
    // Pasted into a statement, this text would close the string, drop the clue table and comment
    // out the rest. It has to come back character by character.
    ASSERT_TRUE(list.SetDescription(0, "O'Brien's list'); drop table clue; --", error_)) << error_;
    EXPECT_EQ(RunSql(path, "select version,description from info"),
              std::vector<std::string>{"1|O'Brien's list'); drop table clue; --"});
    // The count also proves that the clue table still exists.
    EXPECT_EQ(RunSql(path, "select count(*) from clue"), std::vector<std::string>{"0"});
}

struct DamagedCase {
    const char* name;
    // Makes the bytes of the damaged file. The folder is for cases that must first build a real
    // database to damage; the others ignore it.
    std::vector<unsigned char> (*make)(const std::string& folder);
};

class DamagedClueDatabaseTest : public ::testing::TestWithParam<DamagedCase> {};

// Files that are no clue database: each gives a clear error, reading and writing alike, and
// stays exactly as it was.
TEST_P(DamagedClueDatabaseTest, IsRefusedAndLeftUnchanged) {
    const std::string folder = MakeTestFolder();
    const std::string path = folder + "/damaged.lvc";
    const std::vector<unsigned char> bytes = GetParam().make(folder);
    WriteBytes(path, bytes);
    // Both modes work on the same file, so the second pass would also meet anything the first had
    // left behind.
    for (bool readOnly : {false, true}) {
        KZDatabaseList list;
        list.SetDatabases(path, readOnly);
        std::string error;
        EXPECT_FALSE(list.Open(0, "", error));
        EXPECT_FALSE(error.empty());
        std::vector<KZDatabaseList::ClueRow> rows;
        // Each call is made after Open has already failed, so each has to refuse by itself and not
        // rely on the caller to stop at the first error.
        EXPECT_FALSE(list.Search("*", "", rows, error));
        EXPECT_TRUE(rows.empty());
        std::vector<std::string> lines;
        KZDatabaseList::WordListInfo info;
        EXPECT_FALSE(list.WordList(0, {0, 0}, lines, info, error));
        EXPECT_FALSE(list.SetDescription(0, "x", error));
    }
    EXPECT_EQ(ReadBytes(path), bytes);
    // SQLite keeps its rollback journal under this name. One left behind would mean that a write
    // had begun, and SQLite could play it back into the file at a later opening.
    EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
}

// Damages a real database behind its header, so the signature at the start is still right and the
// fault only shows once the contents are read.
std::vector<unsigned char> Scrambled(const std::string& folder) {
    const std::string path = folder + "/whole.lvc";
    MakeDatabase(path, {{"CAT", "Pet", "cat", "2010-01-01 00:00:00"}});
    std::vector<unsigned char> bytes = ReadBytes(path);
    // Half of the file is gone, while the header still tells the size of the whole.
    bytes.resize(bytes.size() / 2);
    // SQLite's header takes the first 100 bytes, so the damage starts after it. The formula
    // changes every byte it touches: the difference, 30 times the byte plus 17, is odd and so
    // never a multiple of 256. For example 0 becomes 17.
    for (std::size_t i = 100; i < bytes.size(); i += 7) bytes[i] = static_cast<unsigned char>(bytes[i] * 31 + 17);
    return bytes;
}

// SQLite takes a file of no bytes for a new, empty database, so its own opening would not refuse
// this one.
std::vector<unsigned char> Empty(const std::string&) { return {}; }

std::vector<unsigned char> Text(const std::string&) {
    const std::string text = "CAT|Pet\nDOG|Friend\n";
    return {text.begin(), text.end()};
}

// The 15 visible characters of SQLite's signature. The real one is 16 bytes long and ends in a
// zero, which the iterators do not copy.
std::vector<unsigned char> HeaderOnly(const std::string&) {
    const std::string text = "SQLite format 3";
    return {text.begin(), text.end()};
}

// The last argument names each test after its case; GoogleTest accepts only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(Files, DamagedClueDatabaseTest,
                         ::testing::Values(DamagedCase{"Empty", Empty}, DamagedCase{"Text", Text},
                                           DamagedCase{"HeaderOnly", HeaderOnly}, DamagedCase{"Scrambled", Scrambled}),
                         [](const auto& info) { return std::string(info.param.name); });

// The file is sound SQLite and open for writing, yet the layer must not add its tables to it.
// Compare the partial database below, where one table of the four is enough for the rest to be
// created.
TEST_F(ClueDatabaseFileTest, AnSqliteFileWithNoneOfTheTablesIsNoClueDatabase) {
    const std::string path = folder_ + "/other.db";
    RunSql(path, "CREATE TABLE words(word text)");
    const auto before = ReadBytes(path);
    KZDatabaseList list;
    list.SetDatabases(path);
    EXPECT_FALSE(list.Open(0, "", error_));
    EXPECT_EQ(error_, "file is not a clue database");
    EXPECT_EQ(ReadBytes(path), before);
}

// A clue database comes from elsewhere: one that holds what no clue database has (SQL of its own
// that would act as it is read or written, or tables and columns that are not the clue
// database's) is refused with the reason, reading and writing alike, and stays as it was.
TEST_F(ClueDatabaseFileTest, ADatabaseHoldingWhatNoClueDatabaseHasIsRefusedAndLeftUnchanged) {
    const struct {
        const char* name;
        const char* sql;
        const char* reason;
    } cases[] = {
        {"trigger",
         "create trigger hijack after delete on clue begin update clue set entryClue='HIJACKED'; "
         "insert into crossword values (99,'x.lvm','','',''); end",
         "it holds the trigger hijack, which no clue database has"},
        {"view", "create view recent as select * from clue", "it holds the view recent, which no clue database has"},
        {"table", "create table notes(text)", "it holds the table notes, which no clue database has"},
        {"index", "create index byComment on clue(entryComment)",
         "it holds the index byComment, which no clue database has"},
        {"index under another name", "drop index crosswordIndex1; create index crosswordIndex1 on clue(entryClue)",
         "it holds the index crosswordIndex1, which no clue database has"},
        {"missing column", "alter table clue drop column entryComment", "its clue table has no column entryComment"},
        {"extra column", "alter table clue add column mustHave text not null default ''",
         "its clue table has the column mustHave, which no clue database has"},
        {"generated column", "alter table crossword add column shout text as (upper(crosswordTitle))",
         "its crossword table has the column shout, which no clue database has"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The name of the case is also its file name, so each starts from an untouched database.
        const std::string path =
            MakeDatabase(folder_ + "/" + c.name + ".lvc", {{"CAT", "Pet", "cat", "2010-01-01 00:00:00", 1}});
        RunSql(path, c.sql);
        const std::vector<unsigned char> before = ReadBytes(path);
        for (const bool readOnly : {false, true}) {
            KZDatabaseList list;
            list.SetDatabases(path, readOnly);
            EXPECT_FALSE(list.Open(0, "", error_));
            EXPECT_EQ(error_, c.reason);
            // Besides the error text, a refused database is marked, so callers can ask later
            // without opening it again.
            EXPECT_TRUE(list.Unreadable(0));
            std::vector<KZDatabaseList::ClueRow> rows;
            EXPECT_FALSE(list.Search("*", "", rows, error_));
            EXPECT_TRUE(rows.empty());
        }
        EXPECT_EQ(ReadBytes(path), before);
    }
}

// SQLite's own tables, such as the statistics its analysis keeps, belong to any database.
TEST_F(ClueDatabaseFileTest, ADatabaseSqliteHasAnalysedOpens) {
    const std::string path = MakeDatabase(folder_ + "/analysed.lvc", {{"CAT", "Pet", "cat", "2010-01-01 00:00:00"}});
    // This adds the table sqlite_stat1. Other unknown tables are refused, so names that SQLite
    // reserves for itself need an exception.
    RunSql(path, "analyze");
    KZDatabaseList list;
    list.SetDatabases(path);
    std::vector<KZDatabaseList::ClueRow> rows;
    ASSERT_TRUE(list.Search("*", "", rows, error_)) << error_;
    EXPECT_EQ(rows.size(), 1u);
}

// Nothing that the file holds acts through the layer's connection, not even what another program
// adds after the file was opened: triggers stay silent and views cannot be read.
TEST_F(ClueDatabaseFileTest, TheFilesOwnTriggersAndViewsCannotActThroughTheLayer) {
    const std::string path = MakeDatabase(folder_ + "/opened.lvc", {{"CAT", "Pet", "cat", "2010-01-01 00:00:00"},
                                                                    {"DOG", "Hound", "dog", "2010-01-01 00:00:00"}});
    KZDatabaseList list;
    list.SetDatabases(path);
    std::vector<KZDatabaseList::ClueRow> rows;
    // The search opens the file while it is still clean of triggers and views, so the checks made
    // on opening pass and cannot help with what is added next.
    ASSERT_TRUE(list.Search("*", "", rows, error_)) << error_;
    RunSql(path,
           "create trigger hijack after delete on clue begin update clue set entryClue='HIJACKED'; "
           "insert into crossword values (99,'x.lvm','','',''); end;"
           "create view everything as select * from clue");
    for (KZDatabaseList::ClueRow& row : rows) {
        // Deleting this row is what would fire the trigger, which is set to run after a delete on
        // clue.
        if (row.entryClue == "Hound") row.state = KZDatabaseList::kDelete;
    }
    ASSERT_TRUE(list.SaveChanges(rows, error_)) << error_;
    // Had the trigger run, the remaining clue would read HIJACKED and the crossword table would
    // hold row 99.
    EXPECT_EQ(RunSql(path, "select entryClue from clue"), std::vector<std::string>{"Pet"});
    EXPECT_EQ(RunSql(path, "select count(*) from crossword"), std::vector<std::string>{"0"});
    // The statements below run on the layer's own connection, because SQLite's limits on triggers,
    // views and schema writes are set per connection. The test does not close the handle itself.
    sqlite3* db = list.GetDatabase(0).Open(false, {}, error_);
    ASSERT_NE(db, nullptr);
    EXPECT_NE(sqlite3_exec(db, "select * from everything", nullptr, nullptr, nullptr), SQLITE_OK);
    // Nor may a statement deliberately damage the file.
    EXPECT_NE(sqlite3_exec(db, "pragma writable_schema=on; update sqlite_master set sql=''", nullptr, nullptr, nullptr),
              SQLITE_OK);
    list.Clear();
    EXPECT_EQ(RunSql(path, "pragma integrity_check"), std::vector<std::string>{"ok"});
}

TEST_F(ClueDatabaseFileTest, MissingTablesOfAPartialDatabaseAreCreatedWhenWritable) {
    const std::string path = folder_ + "/partial.lvc";
    RunSql(path,
           "CREATE TABLE info(version integer not null,description varchar(256) not null);"
           "insert into info values (1,'old');");
    KZDatabaseList readOnly;
    readOnly.SetDatabases(path, true);
    // Reading alone cannot add the three missing tables, so the same file that opens for writing
    // below is refused here.
    EXPECT_FALSE(readOnly.Open(0, "", error_));
    readOnly.Clear();

    KZDatabaseList list;
    list.SetDatabases(path);
    // The description applies only to an info table that has to be filled. This file already has
    // its row, so old must survive.
    ASSERT_TRUE(list.Open(0, "unused", error_)) << error_;
    EXPECT_EQ(RunSql(path, "select name from sqlite_master where type='table' order by name"),
              (std::vector<std::string>{"clue", "crossword", "info", "mapping"}));
    EXPECT_EQ(RunSql(path, "select description from info"), std::vector<std::string>{"old"});
    // The mapping table was missing and is filled with the default letters on creation.
    EXPECT_EQ(RunSql(path, "select count(*) from mapping"), std::vector<std::string>{"119"});
}

TEST_F(ClueDatabaseFileTest, MappingRowsOutsideTheLettersOrOnLineBreaksAreIgnored) {
    const std::string path = MakeDatabase(folder_ + "/a.lvc", {});
    // Only the first two rows count, and the later wins: A ends up as C. The others have a line
    // break as code or letter, a zero code, or a number above 255. The value 4294967365 is 2 to
    // the power of 32 plus 69, so cut to 32 bits it would pass for the letter E.
    RunSql(path,
           "delete from mapping;"
           "insert into mapping values (65,66);insert into mapping values (65,67);"
           "insert into mapping values (10,65);insert into mapping values (66,13);"
           "insert into mapping values (0,65);insert into mapping values (68,256);"
           "insert into mapping values (69,4294967365);insert into mapping values (300,65);");
    KZDatabaseList list;
    list.SetDatabases(path);
    ASSERT_TRUE(list.Open(0, "", error_)) << error_;
    // The braces set every entry to zero, so comparing the whole mapping also proves that no
    // ignored row left a trace.
    LetterMapping expected{};
    expected['A'] = 'C';
    EXPECT_EQ(list.GetDatabase(0).mapping, expected);
}

TEST(DefaultLetterMappingTest, FoldsLettersToCapitalsAndKeepsTheFourLettersOfTheirOwn) {
    const LetterMapping& mapping = DefaultLetterMapping();
    int letters = 0;
    // Zero means that the byte is no letter, and each comparison adds 0 or 1 to the count.
    for (unsigned char letter : mapping) letters += letter != 0;
    EXPECT_EQ(letters, 119);
    // Bytes are read as Windows-1252. Accented letters lose their accent, while 0xC6, 0xDE, 0x8C
    // and 0xDF stay letters of their own. Space, hyphen, digits and signs such as 0xD7, the
    // multiplication sign, map to zero and so drop out of patterns.
    const std::pair<unsigned char, unsigned char> cases[] = {
        {'a', 'A'},  {'Z', 'Z'},   {0xC5, 'A'},  {0xE7, 'C'},  {0xF0, 'D'},  {0xF8, 'O'}, {0x9F, 'Y'},
        {0x9A, 'S'}, {0xE6, 0xC6}, {0xFE, 0xDE}, {0x9C, 0x8C}, {0xDF, 0xDF}, {' ', 0},    {'-', 0},
        {'1', 0},    {0xD7, 0},    {0xF7, 0},    {0x8B, 0},    {0xAA, 0}};
    // The cast makes the message show a number; an unsigned char would print as a raw character.
    for (const auto& [byte, letter] : cases) EXPECT_EQ(mapping[byte], letter) << "byte " << int(byte);
}

}  // namespace
