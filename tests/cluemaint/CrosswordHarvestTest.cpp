/*
 * Runs CrosswordHarvest over a small tree of documents and checks the rows it gathers, the
 * crosswords it registers, the order of its reports and the files it passes over. SetUp opens a
 * fixture database and writes the tree. Harvest() then scans it, with callbacks that lead into the
 * open model, and keeps reports and skipped files in the fixture for the tests to compare. The
 * database must be open before a scan, because letters and crossword ids come from it. The last
 * test feeds text straight to the harvest, with no database at all.
 */
#include "../clues/ClueTesting.h"
#include "../document/NativeTesting.h"
#include "ClueMaintTesting.h"

#include "cluemaint/ClueDatabaseModel.h"
#include "cluemaint/CrosswordHarvest.h"
#include "document/HeadlessGridView.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

using namespace testing_clues;
using ClueRow = KZDatabaseList::ClueRow;
namespace fs = std::filesystem;

namespace {

// The file date decides between two documents that hold the same answer and clue, so the tests
// depend on kNew being later than kOld.
const CalendarDate kOld{2020, 3, 1};
const CalendarDate kNew{2021, 6, 15};

void WriteDocument(const std::string& path, const std::string& text, const CalendarDate& date) {
    fs::create_directories(fs::path(path).parent_path());
    // The temporary stream closes at the end of this statement, before the date is set below; a
    // write after that would move the modification time to now.
    std::ofstream(path, std::ios::binary) << text;
    // Midday, so that the local day is the date in every time zone the tests run in.
    std::tm local{};
    // std::tm counts years from 1900 and months from 0, so 15 June 2021 becomes 121, 5 and 15.
    local.tm_year = date.year - 1900;
    local.tm_mon = date.month - 1;
    local.tm_mday = date.day;
    local.tm_hour = 12;
    // A negative value lets mktime work out whether daylight saving time holds on that day.
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    const struct timespec times[2] = {{when, 0}, {when, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// The body starts on the third line, and these two lines end in a bare line feed even where the
// body uses carriage returns.
std::string Doc(const std::string& body) { return "[Lorivane 60]\n[Grid 5 5]\n" + body; }

// Joins five texts with bars so that one comparison covers them; empty ones stay visible, as in
// "OTTER|Two lines|||Otter", which has neither notes nor comment.
std::string Summary(const ClueRow& row) {
    return row.entryLetters + "|" + row.entryClue + "|" + row.entryNotes + "|" + row.entryComment + "|" + row.entryFull;
}

// A harvest into an open clue database, as the main window runs it.
class CrosswordHarvestTest : public testing_support::DocumentFixture {
protected:
    void SetUp() override {
        testing_support::DocumentFixture::SetUp();
        ASSERT_TRUE(model_.OpenDatabase(database_, ClueDatabaseModel::OpenReadWrite, nullptr, "", error_)) << error_;
        MakeTree();
    }

    // The tree: two documents of one clue at different dates, a hidden folder and document, a
    // wrong header, a header with a blank after it, a subfolder and a link back to the root.
    void MakeTree() {
        // Four lights, two rows: "Cat-nap" and "Otter" count, while the light without an answer
        // and the one whose answer "---" has no letters give nothing. The second title comes after
        // the first light, to show which of the two is registered.
        WriteDocument(root_ + "/a.lvm",
                      Doc("Description=First\n#Title=Early\n[Light 0 0 5 0]\nClue=Sleep\nAnswer=Cat-nap\n"
                          "Explanation=old\n[Light 0 0 0 5]\n#Title=Late\nClue=Two\nClue=lines\nAnswer=Otter\n"
                          "[Light 1 1 1 4]\nClue=No answer\n[Light 2 2 2 4]\nAnswer=---\nClue=Dropped\n"),
                      kOld);
        // The extension is in capitals, the answer comes last and has no line end, and "CAT NAP"
        // has the same letters as "Cat-nap" in a.lvm.
        WriteDocument(root_ + "/sub/b.LVM",
                      Doc("#Author=Setter\n[Light 0 0 5 0]\nExplanation=new\nClue=Sleep\nComment=c\nAnswer=CAT NAP"),
                      kNew);
        WriteDocument(root_ + "/sub/c.lvm", Doc("[Light 0 0 5 0]\r\nClue=Sleep\r\nAnswer=catnap\r\nComment=later\r\n"),
                      kNew);
        WriteDocument(root_ + "/.hidden/d.lvm", Doc("[Light 0 0 5 0]\nClue=Hidden\nAnswer=Secret\n"), kNew);
        WriteDocument(root_ + "/.e.lvm", Doc("[Light 0 0 5 0]\nClue=Hidden\nAnswer=Secret\n"), kNew);
        WriteDocument(root_ + "/f.lvm", "[Lorivane 59]\n[Light 0 0 5 0]\nClue=Wrong\nAnswer=Version\n", kNew);
        WriteDocument(root_ + "/g.lvm", "[Lorivane 60] \n[Light 0 0 5 0]\nClue=Wrong\nAnswer=Blank\n", kNew);
        WriteDocument(root_ + "/h.txt", Doc("[Light 0 0 5 0]\nClue=Not\nAnswer=Document\n"), kNew);
        fs::create_symlink(root_, root_ + "/sub/loop");
        // And one written by the document model.
        Grid grid;
        HeadlessGridView view(&grid);
        // A failed assertion here leaves MakeTree alone, but it is fatal, so googletest does not
        // go on to the test's body.
        ASSERT_EQ(testing_support::ReadText(grid, testing_support::FixtureText("every-line.lvm")), 0);
        WriteDocument(root_ + "/model.lvm", testing_support::WriteText(grid), kOld);
    }

    // A negative stopAfter lets the scan run to its end. With 3, the first two reports return true
    // and the third returns false, which stops it.
    std::vector<ClueRow> Harvest(bool subfolders, int stopAfter = -1) {
        CrosswordHarvest harvest(
            [this](const std::string& answer) { return Letters(answer); },
            [this](const std::string& d, const std::string& t, const std::string& a, const std::string& f) {
                return model_.Databases().FindOrAddCrossword(d, t, a, f);
            });
        int reports = 0;
        harvest.ScanFolder(root_, subfolders, [&](const std::string* folder, const std::string* file) {
            // A report carries a folder or a file; file is read when folder is null, so one of the
            // two must be set.
            reports_.push_back(folder ? "folder " + *folder : "file " + *file);
            return stopAfter < 0 || ++reports < stopAfter;
        });
        skipped_ = harvest.Skipped();
        return harvest.Rows();
    }

    std::string Letters(const std::string& answer) { return model_.Databases().MapToLetters(0, answer); }

    // Members are initialised in the order they are declared, so folder_ has to stand before root_
    // and database_, which are built from it.
    std::string folder_ = MakeTestFolder();
    std::string root_ = folder_ + "/tree";
    std::string database_ = MakeFixtureDatabase(folder_ + "/clues.lvc");
    ClueDatabaseModel model_;
    std::string error_;
    std::vector<std::string> reports_;
    std::vector<std::pair<std::string, std::string>> skipped_;
};

}  // namespace

TEST_F(CrosswordHarvestTest, GathersOneRowPerAnswerAndClueTheNewestWinning) {
    // model.lvm is read last and yet gives the first row: the three come by their letters, ABCDE,
    // CATNAP, OTTER, and not in the order of reading.
    std::vector<ClueRow> rows = Harvest(true);
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(Summary(rows[0]),
              "ABCDE|First line of the clue second line|{\\rtf1 {\\b Bold} explanation}|A comment|ABC DE");
    const KZDatabaseList::CrosswordRow* model = model_.Databases().GetCrossword(0, rows[0].crosswordId);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->crosswordTitle, "A puzzle");
    EXPECT_EQ(model->crosswordAuthor, "Someone and a friend");
    // From here on rows[0] is CATNAP and rows[1] is OTTER.
    rows.erase(rows.begin());
    // b.LVM and c.lvm share the newer date: the first read (b) wins over c and over the older a.
    EXPECT_EQ(Summary(rows[0]), "CATNAP|Sleep|new|c|CAT NAP");
    EXPECT_EQ(rows[0].modified, FileTimeOfDate(kNew));
    EXPECT_EQ(Summary(rows[1]), "OTTER|Two lines|||Otter");
    EXPECT_EQ(rows[1].modified, FileTimeOfDate(kOld));
    for (const ClueRow& row : rows) EXPECT_EQ(row.state, KZDatabaseList::kAdd);

    // Each document is registered once, at its first light that counts, with the texts before it.
    const KZDatabaseList::CrosswordRow* b = model_.Databases().GetCrossword(0, rows[0].crosswordId);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->crosswordFile, root_ + "/sub/b.LVM");
    EXPECT_EQ(b->crosswordAuthor, "Setter");
    const KZDatabaseList::CrosswordRow* a = model_.Databases().GetCrossword(0, rows[1].crosswordId);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->crosswordFile, root_ + "/a.lvm");
    // "Late" stands after the light that registered the document, so it comes too late to be its
    // title.
    EXPECT_EQ(a->crosswordTitle, "Early");
    EXPECT_EQ(a->crosswordDescription, "First");

    // Subfolders before the folder's own documents, in name order; the link back ends at once.
    const std::vector<std::string> expected = {"folder " + root_ + "/sub",     "folder " + root_ + "/sub/loop",
                                               "file " + root_ + "/sub/b.LVM", "file " + root_ + "/sub/c.lvm",
                                               "file " + root_ + "/a.lvm",     "file " + root_ + "/f.lvm",
                                               "file " + root_ + "/g.lvm",     "file " + root_ + "/model.lvm"};
    // The hidden folder, the hidden document and h.txt are not reported, whereas f.lvm and g.lvm
    // are, although they give no rows.
    EXPECT_EQ(reports_, expected);
}

// Every file named as a document that gave nothing is named, with the reason; a file named
// otherwise is no crossword the setter meant and goes unmentioned.
TEST_F(CrosswordHarvestTest, TheFilesPassedOverAreNamedWithTheReason) {
    WriteDocument(root_ + "/locked.lvm", Doc("[Light 0 0 5 0]\nClue=Shut\nAnswer=Locked\n"), kNew);
    ::chmod((root_ + "/locked.lvm").c_str(), 0);
    Harvest(false);
    std::vector<std::pair<std::string, std::string>> expected = {{root_ + "/f.lvm", "it is not a Lorivane crossword"},
                                                                 {root_ + "/g.lvm", "it is not a Lorivane crossword"}};
    // Root can read a file whatever its mode, so the locked one is expected for other users alone.
    // Index 2 puts it after f and g, in name order.
    if (::geteuid() != 0) expected.insert(expected.begin() + 2, {root_ + "/locked.lvm", "it could not be read"});
    EXPECT_EQ(skipped_, expected);
    // rfind from position 0 matches at the start or not at all, so this checks how the report
    // begins.
    EXPECT_EQ(SkippedFilesReport(skipped_).rfind(std::to_string(expected.size()) + " files were passed over:\n" +
                                                     root_ + "/f.lvm: it is not a Lorivane crossword\n",
                                                 0),
              0u)
        << SkippedFilesReport(skipped_);
    EXPECT_EQ(SkippedFilesReport({}), "");
}

TEST_F(CrosswordHarvestTest, WithoutSubfoldersOnlyTheFoldersOwnDocumentsAreRead) {
    const std::vector<ClueRow> rows = Harvest(false);
    ASSERT_EQ(rows.size(), 3U);
    // With sub left out, a.lvm is the one source of this clue, and its older text stands, without
    // a comment.
    EXPECT_EQ(Summary(rows[1]), "CATNAP|Sleep|old||Cat-nap");
    EXPECT_EQ(rows[1].modified, FileTimeOfDate(kOld));
}

TEST_F(CrosswordHarvestTest, StoppingHandsBackWhatWasFound) {
    // The third report is b.LVM, after the folders sub and sub/loop. Its row is kept although that
    // report stops the scan.
    const std::vector<ClueRow> rows = Harvest(true, 3);
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(Summary(rows[0]), "CATNAP|Sleep|new|c|CAT NAP");
    EXPECT_EQ(reports_.size(), 3U);
}

TEST_F(CrosswordHarvestTest, SavingStoresCluesAndCrosswordsAndASecondHarvestAddsNothing) {
    ASSERT_TRUE(model_.Search("*", error_)) << error_;
    // RunSql gives one string for a row, so the size is the number of clues before the import.
    const std::size_t before = RunSql(database_, "select * from clue").size();
    model_.TakeImportedRows(Harvest(true));
    ASSERT_TRUE(model_.SaveChanges(error_)) << error_;
    EXPECT_EQ(RunSql(database_, "select count(*) from clue"), std::vector<std::string>{std::to_string(before + 3)});
    EXPECT_EQ(RunSql(database_,
                     "select crosswordTitle, crosswordAuthor from crossword where crosswordFile like "
                     "'%/b.LVM' or crosswordFile like '%/a.lvm' order by crosswordFile"),
              (std::vector<std::string>{"Early|", "|Setter"}));

    // Harvest appends to reports_, so the first scan's reports are dropped before the second.
    reports_.clear();
    model_.TakeImportedRows(Harvest(true));
    ASSERT_TRUE(model_.SaveChanges(error_)) << error_;
    EXPECT_EQ(RunSql(database_, "select count(*) from clue"), std::vector<std::string>{std::to_string(before + 3)});
    // The three are a.lvm, b.LVM and model.lvm; c.lvm gave no row of its own and so is not
    // registered.
    EXPECT_EQ(RunSql(database_, "select count(*) from crossword where crosswordFile like '%tree%'"),
              std::vector<std::string>{"3"});
}

TEST(CrosswordHarvestText, ALastAnswerLineWithoutLineEndCountsAndOtherFilesAreSkipped) {
    CrosswordHarvest harvest(
        [](const std::string& answer) { return answer; },
        [](const std::string&, const std::string&, const std::string&, const std::string&) { return 1; });
    // An answer before the first light counts as well, so this text gives two rows: FIRST, and
    // LAST from a line without an end.
    harvest.ReadCrosswordText("[Lorivane 60]\nClue=Before any light\nAnswer=FIRST\n[Light 1]\nClue=c\nAnswer=LAST", "p",
                              5);
    harvest.ReadCrosswordText("", "p", 5);
    harvest.ReadCrosswordText("[Lorivane 60]", "p", 5);
    // The header has to start at the first byte: with an x before it the text gives nothing, like
    // the empty text and the bare header above.
    harvest.ReadCrosswordText("x[Lorivane 60]\nClue=c\nAnswer=NOT", "p", 5);
    const std::vector<ClueRow> rows = harvest.Rows();
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].entryLetters, "FIRST");
    EXPECT_EQ(rows[1].entryLetters, "LAST");
    // A file that cannot be opened leaves the rows gathered so far as they are.
    harvest.ReadCrosswordFile("/no/such/file.lvm", 5);
    EXPECT_EQ(harvest.Count(), 2U);
}
