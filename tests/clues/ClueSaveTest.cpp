/*
 * Saves edited clue rows through KZDatabaseList into real SQLite files and reads the tables back
 * with plain SQL. The usual path is SetDatabases, then Search to load the rows and the crossword
 * cache, then edits that set a row's state or register a crossword, then SaveChanges. A successful
 * save resets the states and replaces provisional crossword ids by stored ones, so the same rows
 * can be edited and saved again. Most cases sit in one table of edits and expected lines; separate
 * tests cover failed saves, locking, progress reports and the cost of a large import.
 */
#include "../FileSizeLimit.h"
#include "ClueTesting.h"

#include "clues/KZDatabaseList.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>

#include <gtest/gtest.h>

using namespace testing_clues;
using ClueRow = KZDatabaseList::ClueRow;

namespace {

// The column order fixes the layout of the expected lines: letters, clue, notes, comment, full
// answer, crossword id, date. In "CAT|Pet|||cat|1|..." the notes and the comment are empty.
const char* const kClueColumns =
    "select entryLetters,entryClue,entryNotes,entryComment,entryFull,entryCrosswordId,entryModified from clue "
    "order by entryLetters,entryClue";
// The file comes second in the stored row but last in a call of FindOrAddCrossword: ("Dh", "Th",
// "Ah", "h.lvm") is read back as "4|h.lvm|Dh|Th|Ah".
const char* const kCrosswordColumns = "select * from crossword order by crosswordId";

// Later than the stored dates, so a refreshed or newly inserted row can be told from an untouched
// one.
const platform::FileTime kUsed = ParseSqlDate("2020-05-06 00:00:00");

// Two stored crosswords, a third without clues, and clues with and without a crossword.
std::string MakeSaveDatabase(const std::string& file) {
    const std::string path = MakeDatabase(file, {{"CAT", "Pet", "cat", "2010-01-01 00:00:00", 1},
                                                 {"CAT", "Purrer", "cat", "2011-01-01 00:00:00", 2},
                                                 {"DOG", "Hound", "dog", "2012-01-01 00:00:00", 1},
                                                 {"EMU", "Bird", "emu", "2013-01-01 00:00:00"}});
    // The ids 1 to 3 are given outright, so the next free id is 4; the expected lines of the new
    // crosswords rely on it.
    RunSql(path,
           "insert into crossword values (1,'a.lvm','Da','Ta','Aa');insert into crossword values "
           "(2,'b.lvm','Db','Tb','Ab');insert into crossword values (3,'c.lvm','Dc','Tc','Ac')");
    return path;
}

const std::vector<std::string> kStoredClues = {
    "CAT|Pet|||cat|1|2010-01-01 00:00:00", "CAT|Purrer|||cat|2|2011-01-01 00:00:00",
    "DOG|Hound|||dog|1|2012-01-01 00:00:00", "EMU|Bird|||emu|0|2013-01-01 00:00:00"};
const std::vector<std::string> kStoredCrosswords = {"1|a.lvm|Da|Ta|Aa", "2|b.lvm|Db|Tb|Ab", "3|c.lvm|Dc|Tc|Ac"};

// Finds a row by its present clue text, so a row whose clue was edited must be looked up under the
// new text. The reference points into the vector and holds only until rows grows.
ClueRow& RowOf(std::vector<ClueRow>& rows, const std::string& clue) {
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const ClueRow& r) { return r.entryClue == clue; });
    EXPECT_NE(found, rows.end()) << clue;
    return *found;
}

ClueRow NewRow(const std::string& letters, const std::string& clue, int crosswordId, const std::string& notes = {}) {
    ClueRow row;
    row.state = KZDatabaseList::kAdd;
    row.entryLetters = letters;
    row.entryClue = clue;
    row.entryNotes = notes;
    // The full answer is the letters in capitals, which is why inserted rows are expected as
    // "GNU|Beast|||GNU" while stored ones end in small letters.
    row.entryFull = letters;
    row.crosswordId = crosswordId;
    row.modified = kUsed;
    return row;
}

// Marks the row for the next save and hands it back, so that a case can alter a field in the same
// expression.
ClueRow& Change(ClueRow& row) {
    row.state = KZDatabaseList::kChanged;
    return row;
}

using Edit = std::function<void(KZDatabaseList&, std::vector<ClueRow>&)>;

// Two clues for one answer, as a harvest of a crossword that uses the answer twice gives them.
void HarvestTwoAsps(KZDatabaseList& list, std::vector<ClueRow>& rows) {
    // The first harvest gets a provisional id. After a save the cache knows h.lvm under its stored
    // id 4, so a second harvest brings rows that are already in the file and adds neither clues
    // nor a crossword.
    const int id = list.FindOrAddCrossword("Dh", "Th", "Ah", "h.lvm");
    rows.push_back(NewRow("ASP", "Snake", id));
    rows.push_back(NewRow("ASP", "Viper", id));
}

struct SaveCase {
    const char* name;
    Edit edit;
    Edit again;  // a second change saved after the first, when given
    std::vector<std::string> clues;
    // A case that leaves this out expects the crossword table to stay as it was made.
    std::vector<std::string> crosswords = kStoredCrosswords;
};

// Builds the expected table from the stored lines. A removed line must match in full, date
// included, or it stays in. The final sort compares whole lines, which agrees with the queries'
// order only while no answer is the beginning of another: '|' sorts after the letters, so "CATS|x"
// would come before "CAT|x". Crossword ids must likewise keep to one digit.
std::vector<std::string> With(std::vector<std::string> lines, const std::vector<std::string>& added,
                              const std::vector<std::string>& removed = {}) {
    for (const auto& line : removed) std::erase(lines, line);
    lines.insert(lines.end(), added.begin(), added.end());
    std::sort(lines.begin(), lines.end());
    return lines;
}

// 323 characters with an apostrophe in the folder name, longer than the classic Windows path limit
// of 260.
const std::string kLongPath = "C:\\Puzzles\\O'Neill\\" + std::string(300, 'x') + ".lvm";

// An empty second edit means one save. In the case of the replaced clue, CAT/Pet is added for
// crossword 2 while it is stored under crossword 1: the stored Pet gets the new date and keeps its
// crossword, and Purrer, the clue crossword 2 had for CAT, is removed.
std::vector<SaveCase> SaveCases() {
    return {
        {"nothing changed writes nothing", [](auto&, auto&) {}, {}, kStoredClues},
        {"a new clue without a crossword is inserted",
         [](auto&, auto& rows) { rows.push_back(NewRow("GNU", "Beast", 0)); },
         {},
         With(kStoredClues, {"GNU|Beast|||GNU|0|2020-05-06 00:00:00"})},
        {"a new clue stored elsewhere only refreshes the stored date",
         [](auto&, auto& rows) { rows.push_back(NewRow("DOG", "Hound", 0, "not stored")); },
         {},
         With(kStoredClues, {"DOG|Hound|||dog|1|2020-05-06 00:00:00"}, {"DOG|Hound|||dog|1|2012-01-01 00:00:00"})},
        {"a clue kept under another crossword replaces this crossword's clue for the answer",
         [](auto&, auto& rows) { rows.push_back(NewRow("CAT", "Pet", 2)); },
         {},
         With(kStoredClues, {"CAT|Pet|||cat|1|2020-05-06 00:00:00"},
              {"CAT|Pet|||cat|1|2010-01-01 00:00:00", "CAT|Purrer|||cat|2|2011-01-01 00:00:00"})},
        {"a new clue equal to a stored one of its crossword writes nothing",
         [](auto&, auto& rows) {
             // NewRow would give the full answer as "CAT", which differs from the stored "cat".
             // The date still differs, but for a clue with a crossword a date alone is not
             // written.
             ClueRow row = NewRow("CAT", "Pet", 1);
             row.entryFull = "cat";
             rows.push_back(row);
         },
         {},
         kStoredClues},
        {"a changed clue text is updated in place",
         [](auto&, auto& rows) { Change(RowOf(rows, "Pet")).entryClue = "Tabby"; },
         {},
         With(kStoredClues, {"CAT|Tabby|||cat|1|2010-01-01 00:00:00"}, {"CAT|Pet|||cat|1|2010-01-01 00:00:00"})},
        {"a changed comment alone is updated in place",
         [](auto&, auto& rows) { Change(RowOf(rows, "Pet")).entryComment = "Seen in week 3"; },
         {},
         With(kStoredClues, {"CAT|Pet||Seen in week 3|cat|1|2010-01-01 00:00:00"},
              {"CAT|Pet|||cat|1|2010-01-01 00:00:00"})},
        {"a changed answer is stored under its new key and the old key goes",
         [](auto&, auto& rows) {
             // The clue, crossword and date stay, so the same row must turn up under WOLF with
             // nothing left under DOG.
             ClueRow& row = Change(RowOf(rows, "Hound"));
             row.entryLetters = "WOLF";
             row.entryFull = "wolf";
         },
         {},
         With(kStoredClues, {"WOLF|Hound|||wolf|1|2012-01-01 00:00:00"}, {"DOG|Hound|||dog|1|2012-01-01 00:00:00"})},
        {"a deleted row goes, and one already gone deletes nothing",
         [](auto&, auto& rows) {
             RowOf(rows, "Purrer").state = KZDatabaseList::kDelete;
             RowOf(rows, "Bird").state = KZDatabaseList::kDelete;
             // Copied after its state was set, so the list holds two deletions of one stored row.
             // The second finds nothing in the file, and the save must still succeed.
             const ClueRow twice = RowOf(rows, "Bird");
             rows.push_back(twice);
         },
         {},
         With(kStoredClues, {}, {"CAT|Purrer|||cat|2|2011-01-01 00:00:00", "EMU|Bird|||emu|0|2013-01-01 00:00:00"})},
        {"a new date alone is written only for a clue without a crossword",
         [](auto&, auto& rows) {
             // Pet belongs to crossword 1 and keeps its date of 2010; Bird has no crossword and
             // takes the new one.
             Change(RowOf(rows, "Pet")).modified = kUsed;
             Change(RowOf(rows, "Bird")).modified = kUsed;
         },
         {},
         With(kStoredClues, {"EMU|Bird|||emu|0|2020-05-06 00:00:00"}, {"EMU|Bird|||emu|0|2013-01-01 00:00:00"})},
        {"a provisional crossword of a stored file takes the stored id",
         [](auto& list, auto& rows) {
             // Crossword 3 has no clues, so the search did not read it and registering its file
             // gives a provisional id. The save recognises c.lvm and uses id 3 instead of
             // inserting a crossword 4.
             rows.push_back(NewRow("GNU", "Beast", list.FindOrAddCrossword("Dc", "Tc", "Ac", "c.lvm")));
         },
         {},
         With(kStoredClues, {"GNU|Beast|||GNU|3|2020-05-06 00:00:00"})},
        {"new crosswords are numbered after the highest stored id, in the order registered",
         [](auto& list, auto& rows) {
             // n.lvm is registered first and gets 4, m.lvm gets 5: neither the file name nor the
             // description decides the order.
             rows.push_back(NewRow("GNU", "Beast", list.FindOrAddCrossword("Dn", "Tn", "An", "n.lvm")));
             rows.push_back(NewRow("YAK", "Ox", list.FindOrAddCrossword("Dm", "Tm", "Am", "m.lvm")));
         },
         {},
         With(kStoredClues, {"GNU|Beast|||GNU|4|2020-05-06 00:00:00", "YAK|Ox|||YAK|5|2020-05-06 00:00:00"}),
         With(kStoredCrosswords, {"4|n.lvm|Dn|Tn|An", "5|m.lvm|Dm|Tm|Am"})},
        {"two clues for one answer in one crossword are both stored and save again unchanged", HarvestTwoAsps,
         HarvestTwoAsps,
         With(kStoredClues, {"ASP|Snake|||ASP|4|2020-05-06 00:00:00", "ASP|Viper|||ASP|4|2020-05-06 00:00:00"}),
         With(kStoredCrosswords, {"4|h.lvm|Dh|Th|Ah"})},
        {"a change to one of two clues for one answer touches that clue only", HarvestTwoAsps,
         [](auto&, auto& rows) { Change(RowOf(rows, "Viper")).entryNotes = "Adder"; },
         With(kStoredClues, {"ASP|Snake|||ASP|4|2020-05-06 00:00:00", "ASP|Viper|Adder||ASP|4|2020-05-06 00:00:00"}),
         With(kStoredCrosswords, {"4|h.lvm|Dh|Th|Ah"})},
        {"quotes and long paths are stored as they are",
         [](auto& list, auto& rows) {
             // Apostrophes stand in the clue, the description, the author and the path, so a value
             // pasted unescaped into SQL text would break the statement.
             rows.push_back(NewRow("GNU", "It's", list.FindOrAddCrossword("D'x", "T", "O'Neill", kLongPath)));
         },
         {},
         With(kStoredClues, {"GNU|It's|||GNU|4|2020-05-06 00:00:00"}),
         With(kStoredCrosswords, {"4|" + kLongPath + "|D'x|T|O'Neill"})},
        {"a stored crossword that the search did not read, registered again, takes its new author",
         [](auto& list, auto& rows) {
             // The file identifies the crossword, so id 3 stays and the author given here
             // overwrites the stored "Ac".
             rows.push_back(NewRow("GNU", "Beast", list.FindOrAddCrossword("Dc", "Tc", "New author", "c.lvm")));
         },
         {},
         With(kStoredClues, {"GNU|Beast|||GNU|3|2020-05-06 00:00:00"}),
         {"1|a.lvm|Da|Ta|Aa", "2|b.lvm|Db|Tb|Ab", "3|c.lvm|Dc|Tc|New author"}},
        {"crossword info changed by a registration is written",
         [](auto& list, auto& rows) {
             list.FindOrAddCrossword("New description", "Ta", "Aa", "a.lvm");
             // The row is marked but nothing in it differs, so the clue table must stay the same
             // while crossword 1 takes its new description.
             Change(RowOf(rows, "Pet"));
         },
         {},
         kStoredClues,
         {"1|a.lvm|New description|Ta|Aa", "2|b.lvm|Db|Tb|Ab", "3|c.lvm|Dc|Tc|Ac"}},
    };
}

// The state of rows after a complete save: nothing pending, stored ids in place of provisional
// ones, and a key that counts as the stored one, so that a later edit is compared with what is now
// in the file.
void ExpectSaved(const std::vector<ClueRow>& rows) {
    for (const ClueRow& row : rows) {
        EXPECT_EQ(row.state, KZDatabaseList::kUnchanged) << row.entryClue;
        EXPECT_LT(row.crosswordId, KZDatabaseList::kFirstProvisionalId) << row.entryClue;
        EXPECT_FALSE(row.KeyChanged()) << row.entryClue;
    }
}

class ClueSaveTest : public ::testing::Test {
protected:
    // Reads all the clues. Tests that only need the crossword cache filled call it too and drop
    // the result, so SetDatabases must come first.
    std::vector<ClueRow> Load() {
        std::vector<ClueRow> rows;
        EXPECT_TRUE(list_.Search("*", "", rows, error_)) << error_;
        return rows;
    }

    std::string folder_ = MakeTestFolder();
    // Members are initialised in the order they are declared, so folder_ has to stand above this
    // line.
    std::string path_ = MakeSaveDatabase(folder_ + "/clues.lvc");
    KZDatabaseList list_;
    std::string error_;
};

TEST_F(ClueSaveTest, EachChangeReachesTheFileAsItShould) {
    const std::vector<SaveCase> cases = SaveCases();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const SaveCase& c = cases[i];
        SCOPED_TRACE(c.name);
        // A file and a list of its own for each case keep rows, cached crosswords and ids from
        // carrying over to the next.
        const std::string path = MakeSaveDatabase(folder_ + "/case" + std::to_string(i) + ".lvc");
        KZDatabaseList list;
        list.SetDatabases(path);
        std::vector<ClueRow> rows;
        ASSERT_TRUE(list.Search("*", "", rows, error_)) << error_;
        // Both edits work on the same rows, so the second starts from what the first save left in
        // them, not from a new search.
        for (const Edit& edit : {c.edit, c.again}) {
            // Calling an empty std::function would throw.
            if (!edit) continue;
            edit(list, rows);
            ASSERT_TRUE(list.SaveChanges(rows, error_)) << error_;
            ExpectSaved(rows);
        }
        EXPECT_EQ(RunSql(path, kClueColumns), c.clues);
        EXPECT_EQ(RunSql(path, kCrosswordColumns), c.crosswords);
        // SQLite answers with the single row "ok" when tables and indexes agree, which the two
        // queries above would not show.
        EXPECT_EQ(RunSql(path, "pragma integrity_check"), std::vector<std::string>{"ok"});
    }
}

TEST_F(ClueSaveTest, DeletedRowsLeaveTheListAndProvisionalCrosswordsTheCache) {
    list_.SetDatabases(path_);
    std::vector<ClueRow> rows = Load();
    RowOf(rows, "Purrer").state = KZDatabaseList::kDelete;
    HarvestTwoAsps(list_, rows);
    ASSERT_TRUE(list_.SaveChanges(rows, error_)) << error_;
    // Four stored rows, less Purrer, plus the two harvested ones.
    EXPECT_EQ(rows.size(), 5u);
    EXPECT_EQ(RowOf(rows, "Snake").crosswordId, 4);
    const auto& cache = list_.GetDatabase(0).crosswords;
    // The save moves the cache entry from its provisional id to the stored id 4; left under the
    // old key, the crossword would be found with an id that is not in the file.
    EXPECT_EQ(cache.count(KZDatabaseList::kFirstProvisionalId), 0u);
    ASSERT_EQ(cache.count(4), 1u);
    EXPECT_EQ(cache.at(4)->crosswordFile, "h.lvm");
    EXPECT_EQ(cache.at(4)->state, KZDatabaseList::kUnchanged);
}

TEST_F(ClueSaveTest, RegistrationGivesProvisionalIdsAndMarksChangedStoredCrosswords) {
    list_.SetDatabases(path_);
    Load();
    // Description, title and author are the same in these three calls, so the file name alone
    // decides whether an id is new or repeated.
    EXPECT_EQ(list_.FindOrAddCrossword("x", "y", "z", "new1.lvm"), KZDatabaseList::kFirstProvisionalId);
    EXPECT_EQ(list_.FindOrAddCrossword("x", "y", "z", "new2.lvm"), KZDatabaseList::kFirstProvisionalId + 1);
    EXPECT_EQ(list_.FindOrAddCrossword("x", "y", "z", "new1.lvm"), KZDatabaseList::kFirstProvisionalId);
    EXPECT_EQ(list_.FindOrAddCrossword("Da", "Ta", "Aa", "a.lvm"), 1);
    EXPECT_EQ(list_.GetCrossword(0, 1)->state, KZDatabaseList::kUnchanged);
    // Another author for a known file keeps the id and marks the crossword for writing; the
    // identical registration before it left the state unchanged.
    EXPECT_EQ(list_.FindOrAddCrossword("Da", "Ta", "Other", "a.lvm"), 1);
    EXPECT_EQ(list_.GetCrossword(0, 1)->state, KZDatabaseList::kChanged);
    EXPECT_EQ(list_.GetCrossword(0, KZDatabaseList::kFirstProvisionalId)->state, KZDatabaseList::kAdd);
}

// A time that cannot be a date: the schema keeps dates mandatory, so SQLite refuses the row.
constexpr platform::FileTime kNoDate = platform::FileTime{8} * 1000000000000000000;  // past the year 9999

TEST_F(ClueSaveTest, AFailedCrosswordRollsBackAloneAndIsWrittenByALaterSave) {
    list_.SetDatabases(path_);
    std::vector<ClueRow> rows = Load();
    // Three groups for the save: no crossword, crossword 2 with one good and one bad row, and
    // crossword 3. The first is committed, the second is rolled back as a whole, and the third is
    // not written.
    rows.push_back(NewRow("GNU", "Beast", 0));
    rows.push_back(NewRow("YAK", "Horned", 2));
    rows.push_back(NewRow("YAK", "Ox", 2));
    rows.push_back(NewRow("ZEBU", "Cattle", 3));
    RowOf(rows, "Ox").modified = kNoDate;
    EXPECT_FALSE(list_.SaveChanges(rows, error_));
    // The message is the path, an empty line and SQLite's own text.
    EXPECT_EQ(error_, path_ + "\n\nNOT NULL constraint failed: clue.entryModified");
    EXPECT_EQ(RowOf(rows, "Beast").state, KZDatabaseList::kUnchanged);
    // Horned is valid but shares the transaction with Ox, so it must go back to pending; marked as
    // saved, it would be left out of the next save and lost.
    EXPECT_EQ(RowOf(rows, "Horned").state, KZDatabaseList::kAdd);
    EXPECT_EQ(RowOf(rows, "Ox").state, KZDatabaseList::kAdd);
    EXPECT_EQ(RowOf(rows, "Cattle").state, KZDatabaseList::kAdd);
    EXPECT_EQ(RunSql(path_, "select entryClue from clue where entryLetters in ('GNU','YAK','ZEBU')"),
              std::vector<std::string>{"Beast"});

    // With the date mended the same rows are saved again. Beast is no longer pending, so the three
    // others are what remains to be written.
    RowOf(rows, "Ox").modified = kUsed;
    ASSERT_TRUE(list_.SaveChanges(rows, error_)) << error_;
    ExpectSaved(rows);
    EXPECT_EQ(RunSql(path_, "select entryClue from clue where entryLetters in ('GNU','YAK','ZEBU') order by 1"),
              (std::vector<std::string>{"Beast", "Cattle", "Horned", "Ox"}));
}

TEST_F(ClueSaveTest, AFailedCommitIsRolledBackAndTheRowsStayPending) {
    list_.SetDatabases(path_);
    std::vector<ClueRow> rows = Load();
    rows.push_back(NewRow("GNU", "Beast", 0));
    // A deferred constraint fails at the commit, which SQLite then leaves open: another program
    // gave the clues a column that refers to a crossword that is not there.
    RunSql(path_,
           "alter table clue add column guard integer references crossword(crosswordId) deferrable initially "
           "deferred default 999");
    std::string ignored;
    // SQLite keeps foreign_keys per connection and normally has it off, so it must be switched on
    // in the list's own connection, the one the save uses. A new row then takes the default 999,
    // passes the insert and fails at the commit.
    sqlite3* db = list_.GetDatabase(0).Open(false, {}, ignored);
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(sqlite3_exec(db, "pragma foreign_keys=on", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(list_.SaveChanges(rows, error_));
    EXPECT_NE(error_.find("FOREIGN KEY"), std::string::npos) << error_;
    // Nonzero means that no transaction is open: the failed commit was followed by a rollback, and
    // a later save can begin a new one.
    EXPECT_TRUE(sqlite3_get_autocommit(db));
    EXPECT_EQ(RowOf(rows, "Beast").state, KZDatabaseList::kAdd);
    EXPECT_TRUE(RunSql(path_, "select * from clue where entryLetters='GNU'").empty());
}

// The window paints at each report, and a commit can take as long as many rows: the last report
// comes once every row is in the file, not before the last commit.
TEST_F(ClueSaveTest, TheLastReportComesOnceEveryRowIsInTheFile) {
    list_.SetDatabases(path_);
    std::vector<ClueRow> rows = Load();
    rows.push_back(NewRow("GNU", "Beast", 0));
    rows.push_back(NewRow("YAK", "Ox", 2));
    const char* const added = "select entryClue from clue where entryLetters in ('GNU','YAK') order by 1";
    std::vector<std::string> inTheFile;
    // The query runs inside the report itself, so it shows what the file holds at that moment. The
    // two rows belong to different groups, no crossword and crossword 2, and the second commit
    // must be over as well.
    ASSERT_TRUE(list_.SaveChanges(rows, error_, [&](std::size_t handled, std::size_t total) {
        if (handled == total) inTheFile = RunSql(path_, added);
    })) << error_;
    EXPECT_EQ(inTheFile, (std::vector<std::string>{"Beast", "Ox"}));
}

// What a connection ran: statements, those run on a statement prepared for that run, the SQL
// texts, and the steps of full scans of a table.
struct StatementCount {
    int runs = 0;
    int freshlyPrepared = 0;
    std::set<std::string> texts;
    std::int64_t fullScanSteps = 0;

    // SQLite calls this for the profile event when a statement finishes, with the statement as the
    // third argument. The run counter is read without a reset, as its value of 1 marks a first
    // run; the scan counter is reset, so that a reused statement does not add its earlier steps
    // again.
    static int Take(unsigned, void* context, void* statement, void*) {
        auto& count = *static_cast<StatementCount*>(context);
        auto* stmt = static_cast<sqlite3_stmt*>(statement);
        ++count.runs;
        // The statement has run once when this run was its first.
        if (sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_RUN, 0) == 1) ++count.freshlyPrepared;
        // A set, so a text that was prepared again counts once here but twice in freshlyPrepared,
        // which is how the test notices it.
        count.texts.insert(sqlite3_sql(stmt));
        count.fullScanSteps += sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_FULLSCAN_STEP, 1);
        return 0;
    }
};

// A large import saves in time linear in its rows: every statement is prepared once for the whole
// save, whatever the rows, and no statement scans a table, for rows of one answer in one crossword
// as much as for rows spread over crosswords.
TEST_F(ClueSaveTest, ASaveOfManyRowsPreparesEachStatementOnceAndScansNoTable) {
    constexpr int kRowsEach = 1500;
    list_.SetDatabases(path_);
    std::vector<ClueRow> rows = Load();
    // One update and one deletion among the insertions bring their statements into the count as
    // well.
    Change(RowOf(rows, "Pet")).entryNotes = "Kept at home";
    RowOf(rows, "Hound").state = KZDatabaseList::kDelete;
    const int harvested = list_.FindOrAddCrossword("Dh", "Th", "Ah", "h.lvm");
    // Three shapes of import, 1500 rows each: one answer without a crossword, one answer in a new
    // crossword, and one answer in a stored crossword.
    for (int i = 0; i < kRowsEach; ++i) {
        rows.push_back(NewRow("CAT", "Clue " + std::to_string(i), 0));
        rows.push_back(NewRow("DOG", "Harvested clue " + std::to_string(i), harvested));
        rows.push_back(NewRow("CAT", "Filed clue " + std::to_string(i), 1));
    }
    std::string ignored;
    sqlite3* db = list_.GetDatabase(0).Open(false, {}, ignored);
    ASSERT_NE(db, nullptr);
    StatementCount count;
    // Set after the search, so the counts cover the save alone.
    sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE, StatementCount::Take, &count);
    const bool saved = list_.SaveChanges(rows, error_);
    // The trace ends before the first assertion that can leave the test: the connection belongs to
    // list_ and outlives count, which the callback writes to.
    sqlite3_trace_v2(db, 0, nullptr, nullptr);
    ASSERT_TRUE(saved) << error_;
    ExpectSaved(rows);
    EXPECT_GT(count.runs, 3 * kRowsEach);
    EXPECT_EQ(count.freshlyPrepared, static_cast<int>(count.texts.size()));
    EXPECT_EQ(count.fullScanSteps, 0);
    // Crossword 0 has the 1500 new clues and Bird; crossword 1 has 1500 and Pet, as Hound was
    // deleted; crossword 2 keeps Purrer; the harvested crossword got id 4.
    EXPECT_EQ(RunSql(path_, "select entryCrosswordId,count(*) from clue group by 1 order by 1"),
              (std::vector<std::string>{"0|" + std::to_string(kRowsEach + 1), "1|" + std::to_string(kRowsEach + 1),
                                        "2|1", "4|" + std::to_string(kRowsEach)}));
    EXPECT_EQ(RunSql(path_, "select entryNotes from clue where entryClue='Pet'"),
              std::vector<std::string>{"Kept at home"});
}

TEST_F(ClueSaveTest, AReadOnlyDatabaseRefusesTheSaveAndStaysUntouched) {
    // Comparing bytes also catches a write that would leave the clues looking the same.
    const std::vector<unsigned char> before = ReadBytes(path_);
    list_.SetDatabases(path_, true);
    std::vector<ClueRow> rows = Load();
    Change(RowOf(rows, "Pet")).entryClue = "Tabby";
    EXPECT_FALSE(list_.SaveChanges(rows, error_));
    EXPECT_EQ(error_, "no write access to database");
    // The edit stays pending in the list, so the refusal does not lose it.
    EXPECT_EQ(RowOf(rows, "Tabby").state, KZDatabaseList::kChanged);
    list_.Clear();
    EXPECT_EQ(ReadBytes(path_), before);
}

// A full disk: the message names the database as well as SQLite's reason, and nothing is lost.
TEST_F(ClueSaveTest, ADatabaseThatCannotGrowIsNamedInTheMessage) {
    const std::vector<unsigned char> before = ReadBytes(path_);
    list_.SetDatabases(path_);
    std::vector<ClueRow> rows = Load();
    // 200 clues of more than 200 characters need over 40,000 bytes, so the file would have to
    // grow.
    for (int i = 0; i < 200; ++i)
        rows.push_back(NewRow("GNU", "Beast number " + std::to_string(i) + std::string(200, 'x'), 0));
    {
        // Holds the file at its present size until the end of this block, so the checks below run
        // without the limit.
        const FileSizeLimit full(before.size());
        EXPECT_FALSE(list_.SaveChanges(rows, error_));
    }
    const std::string named = path_ + "\n\n";
    // rfind from position 0 can match only at the start, so this tests that the message begins
    // with the path.
    EXPECT_EQ(error_.rfind(named, 0), 0u) << error_;
    EXPECT_GT(error_.size(), named.size()) << "and SQLite's reason";
    list_.Clear();
    // Counts the four clues from before the save and leaves out the new ones.
    EXPECT_EQ(RunSql(path_, "select count(*) from clue where entryLetters<>'GNU'"), std::vector<std::string>{"4"});
}

// Another program holding the database: the wait runs the program's hook at every step, where
// Pelmarsh keeps its window painted, and the message that ends it names the database.
TEST_F(ClueSaveTest, AWaitForAHeldDatabaseRunsTheWaitHook) {
    list_.SetDatabases(path_);
    std::vector<ClueRow> rows = Load();
    rows.push_back(NewRow("GNU", "Beast", 0));
    // A second connection with an exclusive transaction keeps the list's connection from writing
    // until the rollback below.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
    // Static, so that the lambda can count without capturing anything; the reset below is for a
    // test run repeated in the same process.
    static int waits = 0;
    waits = 0;
    SetClueDatabaseWaitHook([] { ++waits; });
    EXPECT_FALSE(list_.SaveChanges(rows, error_));
    // Removed before the checks, so that later tests do not run it.
    SetClueDatabaseWaitHook(nullptr);
    sqlite3_exec(holder, "rollback", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    // More than one call shows that the hook runs at repeated steps of the wait and not just once.
    EXPECT_GT(waits, 1);
    EXPECT_EQ(error_.rfind(path_ + "\n\n", 0), 0u) << error_;
}

TEST_F(ClueSaveTest, ATimeThatCannotBeADateIsBoundAsNull) {
    list_.SetDatabases(path_);
    std::vector<ClueRow> rows = Load();
    ClueRow row = NewRow("GNU", "Beast", 0);
    row.modified = kNoDate;
    rows.push_back(row);
    // SQLite refuses the row rather than store a wrong date.
    EXPECT_FALSE(list_.SaveChanges(rows, error_));
    EXPECT_NE(error_.find("NOT NULL"), std::string::npos) << error_;
    EXPECT_EQ(RowOf(rows, "Beast").state, KZDatabaseList::kAdd);
}

TEST_F(ClueSaveTest, MapToLettersDropsWhatTheMappingLeavesOut) {
    list_.SetDatabases(path_);
    Load();
    EXPECT_EQ(list_.MapToLetters(0, "Ice-cream"), "ICECREAM");
    // Text without a single letter gives an empty answer.
    EXPECT_EQ(list_.MapToLetters(0, "-- !"), "");
}

TEST_F(ClueSaveTest, CompactKeepsTheClues) {
    // No search comes first: compacting needs no loaded rows.
    list_.SetDatabases(path_);
    ASSERT_TRUE(list_.Compact(0, error_)) << error_;
    EXPECT_EQ(RunSql(path_, kClueColumns), kStoredClues);
}

}  // namespace
