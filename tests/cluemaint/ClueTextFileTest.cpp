/*
 * Checks how clues travel between text files and database rows: splitting a line into fields,
 * quoting fields on export, and importing whole texts with their error messages. Most tests are
 * tables of cases, each pairing an input with the exact result expected. Small import texts are
 * parsed from memory, while tests of encodings, file replacement and round trips write real files
 * in a test folder. Rows hold clue and notes in a stored form, so the checks turn them back into
 * text before comparing.
 */
#include "../JudgeProgram.h"
#include "../clues/ClueTesting.h"

#include "cluemaint/ClueTextFile.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

using namespace testing_clues;
using ClueRow = KZDatabaseList::ClueRow;

namespace {

// One fixed time handed to the imports, so the round trip can compare each row's modified time
// exactly instead of against the clock.
constexpr platform::FileTime kImportDate = 125'000'000'000'000'000;

// Looks each byte up in the default mapping and drops those mapped to zero, so "a" gives "A" and
// "123" gives an empty string. The cast to unsigned char matters for bytes such as \xE9, which
// would be a negative index where char is signed.
std::string Letters(const std::string& answer) {
    std::string letters;
    for (const char c : answer) {
        if (const unsigned char letter = DefaultLetterMapping()[static_cast<unsigned char>(c)]) letters += char(letter);
    }
    return letters;
}

// The string_view picks the overload that parses text in memory; the calls that pass a std::string
// name a file instead.
ClueTextImport Import(const std::string& text, char separator, ClueTextColumns columns = {}) {
    return ImportClueText(std::string_view(text), separator, columns, kImportDate, Letters);
}

// Clue and notes are converted to their stored form, while answer and comment stay as given. The
// letters, state and modified time are left at their defaults, so the round trip checks those
// against values of its own.
ClueRow Row(std::string answer, const std::string& clue, const std::string& notes, std::string comment) {
    ClueRow row;
    row.entryFull = std::move(answer);
    row.entryClue = TextToStoredClue(clue);
    row.entryNotes = TextToStoredClue(notes);
    row.entryComment = std::move(comment);
    return row;
}

// Binary mode keeps returns, line feeds and zero bytes exactly as the case gives them. The
// temporary stream closes at the end of the statement, so the file is complete before anything
// reads it.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Binary mode again, so that a check for "\r\n" sees both bytes.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(ClueTextSplitter, ReadsFieldsByTheFormatsRules) {
    struct Case {
        const char* line;
        char separator;
        std::vector<std::string> fields;
    };
    // A quoted field counts as one only if nothing but blanks stands between its closing quote and
    // the separator or line end; otherwise its quotes are plain text, as in "q" s. Blanks around a
    // field are trimmed, but a tab is kept. An empty last field is dropped, so "a,b," gives two
    // fields and "," gives one empty field, while a quoted empty field still counts. With a blank
    // as separator, a run of blanks separates once.
    const Case cases[] = {
        {"a, b ,c", ',', {"a", "b", "c"}},
        {"\"x\"\"y\",z", ',', {"x\"y", "z"}},
        {"\"q\"   ,r", ',', {"q", "r"}},
        {"\"q\" s,r", ',', {"\"q\" s", "r"}},
        {"\"open,r", ',', {"\"open", "r"}},
        {"a,b,", ',', {"a", "b"}},
        {"a,b,   ", ',', {"a", "b"}},
        {",", ',', {""}},
        {"", ',', {}},
        {"    ", ',', {}},
        {"a,,b", ',', {"a", "", "b"}},
        {"a\t ,b", ',', {"a\t", "b"}},
        {"a  b   c", ' ', {"a", "b", "c"}},
        {"a \"b c\"", ' ', {"a", "b c"}},
        {"\"b c\" a", ' ', {"\"b", "c\"", "a"}},
        {"x\ty\t", '\t', {"x", "y"}},
        {"\"a|b\" | c", '|', {"a|b", "c"}},
        {"\"\"", ',', {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitClueLine(c.line, c.separator), c.fields) << "[" << c.line << "] with " << c.separator;
}

// Quotes are added where the splitter would otherwise read something else: around a separator, a
// leading quote, or a blank at either end. Quotes inside a field that starts with another
// character stay as they are, because the splitter takes them literally.
TEST(ClueTextSplitter, ExportQuotesWhatWouldNotReadBackAndBlanksLineBreaks) {
    struct Case {
        const char* text;
        const char* written;
    };
    // The text "starts with its leading quote has that quote doubled and is then wrapped, which
    // gives three quotes in front and one behind. A return and line feed together become one
    // blank, not two. The bell literal is split because a hex escape takes in all hex digits after
    // it, and the "a" of "and" is one.
    const Case cases[] = {
        {"plain", "plain"},
        {"has \"quotes\" inside", "has \"quotes\" inside"},
        {"a,b", "\"a,b\""},
        {"\"starts", "\"\"\"starts\""},
        {" lead", "\" lead\""},
        {"trail ", "\"trail \""},
        {"one\r\ntwo\rthree\nfour", "one two three four"},
        {"bell\x07"
         "and\x7f"
         "x",
         "bell and x"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(QuoteTextField(c.text, ','), c.written) << c.text;
}

// The four numbers place the answer, clue, notes and comment, and -1 leaves one out. With {0, 2,
// -1, -1} nothing claims column 1, so it is written empty. With {1, 1, 0, 3} answer and clue both
// claim column 1 and the answer wins, while column 2 stays empty.
TEST(ClueTextExport, ColumnsChooseTheFieldsOfEachLine) {
    const ClueRow row = Row("Cat-nap", "Doze", "A little sleep", "note");
    EXPECT_EQ(ExportClueLine(row, ',', {0, 2, -1, -1}), "Cat-nap,,Doze");
    EXPECT_EQ(ExportClueLine(row, ',', {-1, -1, -1, -1}), "");
    EXPECT_EQ(ExportClueLine(row, ':', {1, 1, 0, 3}), "A little sleep:Cat-nap::note");

    const std::string path = MakeTestFolder() + "/out.txt";
    // With no columns chosen, each row still writes its line end, so two rows give two empty
    // lines.
    ASSERT_TRUE(ExportClueText(path, {row, row}, ',', {-1, -1, -1, -1}));
    EXPECT_EQ(ReadText(path), "\r\n\r\n");
}

TEST(ClueTextExport, ExportThenImportGivesBackTheTexts) {
    // Between them the rows hold all four separators, leading and trailing blanks, leading quotes
    // and empty last fields. The last row's clue contains each separator, so it needs quoting on
    // every pass. The tab in the second row's notes must survive even when the tab isn't the
    // separator, unlike other control characters.
    const std::vector<ClueRow> rows = {
        Row("Cat-nap", "Doze, briefly", "\"Cat\" + nap", " padded "),
        Row("a|b:c", "Two\r\nparagraphs", "tab\there", "\"quoted\""),
        Row("solo", "Only a clue", "", ""),
        Row("x", "last,|:\t", "", "ends with blank "),
    };
    const std::string folder = MakeTestFolder();
    for (const char separator : {',', ':', '|', '\t'}) {
        const std::string path = folder + "/round.txt";
        const ClueTextColumns columns{0, 1, 2, 3};
        ASSERT_TRUE(ExportClueText(path, rows, separator, columns));
        const ClueTextImport back = ImportClueText(path, separator, columns, kImportDate, Letters);
        ASSERT_EQ(back.outcome, ClueTextImport::Complete) << back.Message();
        // Fatal on a mismatch, because the loop below indexes both lists with the same i.
        ASSERT_EQ(back.rows.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Row 1 has the line break in its clue. Export writes it as one blank, so that text
            // alone comes back changed.
            const std::string expectedClue = i == 1 ? "Two paragraphs" : StoredClueToText(rows[i].entryClue);
            EXPECT_EQ(back.rows[i].entryFull, rows[i].entryFull) << separator;
            EXPECT_EQ(StoredClueToText(back.rows[i].entryClue), expectedClue) << separator;
            const std::string expectedNotes = StoredClueToText(rows[i].entryNotes);
            EXPECT_EQ(StoredClueToText(back.rows[i].entryNotes), expectedNotes) << separator;
            EXPECT_EQ(back.rows[i].entryComment, rows[i].entryComment) << separator;
            // Letters aren't among the exported columns; the import works them out again from the
            // answer.
            EXPECT_EQ(back.rows[i].entryLetters, Letters(rows[i].entryFull));
            EXPECT_EQ(back.rows[i].state, KZDatabaseList::kAdd);
            EXPECT_EQ(back.rows[i].modified, kImportDate);
        }
    }
}

// An outside reader checks the quoting, so that a mistake shared by this exporter and importer
// can't hide. The test is skipped where python3 is missing.
TEST(ClueTextExport, PythonsCsvReaderReadsTheSameFields) {
    if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    const std::string folder = MakeTestFolder();
    const std::vector<ClueRow> rows = {Row("Cat-nap", "Doze, briefly", "say \"hi\", then", "x"),
                                       Row("b", "\"lead quote", "plain", "comma,here")};
    ASSERT_TRUE(ExportClueText(folder + "/csv.txt", rows, ',', {0, 1, 2, 3}));
    // The empty newline setting hands line ends to the csv module untouched. Joining with "|"
    // shows where the reader split: a comma inside a field stays visible as text.
    const std::string script =
        "import csv,sys\n"
        "with open(sys.argv[1], newline='', encoding='cp1252') as f:\n"
        "    for r in csv.reader(f): print('|'.join(r))\n";
    WriteText(folder + "/read.py", script);
    const std::string command = "python3 " + folder + "/read.py " + folder + "/csv.txt > " + folder + "/fields.txt";
    constexpr int kLimitSeconds = 30;
    ASSERT_EQ(judge::Run(command, kLimitSeconds).status, 0);
    EXPECT_EQ(ReadText(folder + "/fields.txt"),
              "Cat-nap|Doze, briefly|say \"hi\", then|x\nb|\"lead quote|plain|comma,here\n");
}

TEST(ClueTextExport, AFailedWriteLeavesTheOldFileAndNoPartOne) {
    const std::string folder = MakeTestFolder();
    const std::string path = folder + "/keep.txt";
    WriteText(path, "old contents\n");
    EXPECT_FALSE(ExportClueText(folder + "/missing/out.txt", {Row("a", "b", "", "")}, ',', {}));
    // Without write permission on the folder no file can be created in it, though keep.txt itself
    // could still be opened for writing. The export is therefore expected to fail only if it first
    // writes a new file beside the old one.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const bool written = ExportClueText(path, {Row("a", "b", "", "")}, ',', {});
    // Restored before the checks, so the folder can be cleaned up whatever they find.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    // Root isn't held back by permission bits, so the export may succeed there and these two
    // checks would not apply.
    if (::geteuid() != 0) {
        EXPECT_FALSE(written);
        EXPECT_EQ(ReadText(path), "old contents\n");
    }
    // One entry means keep.txt alone: no partial file is left, and the failed first export did not
    // create the "missing" folder. This holds for root too, since a successful export replaces the
    // file under the same name.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
    EXPECT_EQ(files, 1);
}

TEST(ClueTextImport, ReadsLinesIntoNewRows) {
    // The third line holds a blank and a tab and the fourth is empty. Both are skipped without a
    // message, so the outcome is still Complete.
    const ClueTextImport imported = Import("a , b ,c\r\n\"x\"\"y\",z\n \t\n\n", ',');
    ASSERT_EQ(imported.outcome, ClueTextImport::Complete);
    ASSERT_EQ(imported.rows.size(), 2U) << "blank lines are passed over";
    EXPECT_EQ(imported.rows[0].entryFull, "a");
    EXPECT_EQ(imported.rows[0].entryLetters, "A");
    EXPECT_EQ(StoredClueToText(imported.rows[0].entryClue), "b");
    EXPECT_EQ(StoredClueToText(imported.rows[0].entryNotes), "c");
    EXPECT_EQ(imported.rows[0].entryComment, "");
    EXPECT_EQ(imported.rows[1].entryFull, "x\"y");
    EXPECT_EQ(StoredClueToText(imported.rows[1].entryClue), "z");

    // The same numbers that place fields on export pick them on import: the answer comes from
    // field 1 and the clue from field 0.
    const ClueTextImport swapped = Import("clue,ans\n", ',', {1, 0, -1, -1});
    ASSERT_EQ(swapped.rows.size(), 1U);
    EXPECT_EQ(swapped.rows[0].entryFull, "ans");
    EXPECT_EQ(StoredClueToText(swapped.rows[0].entryClue), "clue");
}

// A row without answer letters or clue text cannot be stored, so the lines that would give one
// are passed over and named, and the good lines around them import.
TEST(ClueTextImport, LinesWithoutAnAnswerOrAClueArePassedOverByNumber) {
    const std::string good = "ans,clue\n";
    struct Case {
        std::string text;
        ClueTextColumns columns;
        std::vector<std::string> answers;
        const char* message;
    };
    const Case cases[] = {
        {"GOOD,A fine clue\njust one field\n,,,\nabc",
         {},
         {"GOOD"},
         "Clue import failed at lines 2, 3 and 4: they lack an answer or a clue, which every stored clue needs"
         "\n\n1 clue imported."},
        {"just one field\n,,,\nabc",
         {},
         {},
         "Clue import failed at lines 1, 2 and 3: they lack an answer or a clue, which every stored clue needs"},
        {good + ",a clue without its answer\nlast,one\n",
         {},
         {"ans", "last"},
         "Clue import failed at line 2: it lacks an answer or a clue, which every stored clue needs"
         "\n\n2 clues imported."},
        {good + "123,digits hold no letters\n",
         {},
         {"ans"},
         "Clue import failed at line 2: it lacks an answer or a clue, which every stored clue needs"
         "\n\n1 clue imported."},
        {good + good,
         {0, -1, -1, -1},
         {},
         "Clue import failed at lines 1 and 2: they lack an answer or a clue, which every stored clue needs"},
        {good + "no clue\n" + good + "a\x7f\n" + good,
         {},
         {"ans", "ans"},
         "Clue import failed at line 4: it holds the control character 127, which no clue may hold\n\nClue import "
         "failed at line 2: it lacks an answer or a clue, which every "
         "stored clue needs\n\nThe 2 clues read before line 4 are kept in the list."},
    };
    for (const Case& c : cases) {
        const ClueTextImport imported = Import(c.text, ',', c.columns);
        std::vector<std::string> answers;
        for (const ClueRow& row : imported.rows) answers.push_back(row.entryFull);
        EXPECT_EQ(answers, c.answers) << c.text;
        // The whole message is compared, so singular and plural wording, the order of its parts
        // and the blank lines between them all count. When nothing was imported, the closing count
        // is left out.
        EXPECT_EQ(imported.Message(), c.message);
    }
}

TEST(ClueTextImport, ABadLineStopsTheImportWithTheFormatsMessages) {
    const std::string good = "ans,clue\n";
    struct Case {
        std::string text;
        std::size_t rows;
        const char* message;
    };
    const Case cases[] = {
        {good + good + good + good + good + good +
             "a\x7f"
             "b\n" +
             good,
         6,
         "Clue import failed at line 7: it holds the control character 127, which no clue may hold\n\nThe 6 clues "
         "read before line 7 are kept in the list."},
        {good + std::string(kLongestClueLine + 1, 'x') + "\n", 1,
         "Clue import failed at line 2: it is longer than 32768 characters\n\nThe clue read before line 2 is kept in "
         "the list."},
        {good + good + std::string(70000, 'x') + "\n" + good, 2,
         "Clue import didn't complete successfully\n\nLine 3 is longer than 65534 characters.\n\nThe 2 clues read "
         "before line 3 are kept in the list."},
        {std::string(70000, 'x') + "\n" + good, 0,
         "Clues couldn't be imported from the file\n\nLine 1 is longer than 65534 characters."},
        {std::string(10 << 20, 'x'), 0,
         "Clues couldn't be imported from the file\n\nLine 1 is longer than 65534 characters."},
        {good + "form\ffeed\n", 1,
         "Clue import failed at line 2: it holds the control character 12, which no clue may hold\n\nThe clue read "
         "before line 2 is kept in the list."},
    };
    for (const Case& c : cases) {
        const ClueTextImport imported = Import(c.text, ',');
        EXPECT_EQ(imported.rows.size(), c.rows) << c.message;
        EXPECT_EQ(imported.Message(), c.message);
    }
    // The other side of the limit: "a," plus 32766 characters makes exactly 32768, which still
    // imports.
    EXPECT_EQ(Import("a," + std::string(kLongestClueLine - 2, 'x'), ',').outcome, ClueTextImport::Complete);
}

// Files written with carriage returns alone, or with mixed line ends, import line by line, as
// documents read; a return and a line feed together end one line.
TEST(ClueTextImport, EveryKindOfLineBreakEndsALine) {
    const struct {
        std::string text;
        std::vector<std::string> answers;
        const char* message;
    } cases[] = {
        {"ant,Worker\rbee,Drone\rcat,Pet\r", {"ant", "bee", "cat"}, ""},
        {"ant,Worker\r\nbee,Drone\n\rcat,Pet", {"ant", "bee", "cat"}, ""},
        {"ant,Worker\rlone field\rcat,Pet",
         {"ant", "cat"},
         "Clue import failed at line 2: it lacks an answer or a clue, which every stored clue needs\n\n2 clues "
         "imported."},
    };
    for (const auto& c : cases) {
        const ClueTextImport imported = Import(c.text, ',');
        std::vector<std::string> answers;
        for (const ClueRow& row : imported.rows) answers.push_back(row.entryFull);
        EXPECT_EQ(answers, c.answers) << c.text;
        EXPECT_EQ(imported.Message(), c.message) << c.text;
    }
    const std::string folder = MakeTestFolder();
    WriteText(folder + "/greek.txt", "alpha,a\rbeta,b\rgamma,\xCE\xB3\rdelta,d\r");
    const ClueTextImport greek = ImportClueText(folder + "/greek.txt", ',', {}, kImportDate, Letters);
    EXPECT_EQ(greek.rows.size(), 3U);
    EXPECT_EQ(greek.Message(),
              "Clue import failed at line 3: it holds characters that the clue database cannot store\n\n3 clues "
              "imported.");
}

TEST(ClueTextImport, OnlyTextFilesAreAccepted) {
    const std::string folder = MakeTestFolder();
    struct Case {
        std::string bytes;
        bool accepted;
    };
    // The strings with zero bytes are given explicit lengths, because building them from a plain
    // literal would stop at the first zero. UTF-16 is accepted in either byte order when it begins
    // with its mark; the same kind of text without one is refused. Bytes that aren't valid UTF-8,
    // such as "caf\xE9", are still accepted, as 1252 text.
    const Case cases[] = {
        {"plain,text\n", true},
        {"", true},
        {"\xEF\xBB\xBFwith a mark\n", true},
        {std::string("\xFF\xFE", 2) + std::string("a\0b\0", 4), true},
        {std::string("\xFE\xFF", 2) + std::string("\0a\0b", 4), true},
        {std::string("a\0b\0", 4), false},
        {"\xC3\xA9p\xC3\xA9\x65,sword\n", true},
        {"caf\xE9,\xA3\n", true},
    };
    for (const Case& c : cases) {
        WriteText(folder + "/file.txt", c.bytes);
        EXPECT_EQ(IsImportableTextFile(folder + "/file.txt"), c.accepted) << c.bytes;
    }
    EXPECT_FALSE(IsImportableTextFile(folder + "/missing.txt"));
    // A file that can't be read gives the general message with no line number.
    EXPECT_EQ(ImportClueText(folder + "/missing.txt", ',', {}, kImportDate, Letters).Message(),
              "Clues couldn't be imported from the file");
}

// Unicode files import into the database's 1252; files in 1252 read as they always did.
TEST(ClueTextImport, UnicodeFilesAreConvertedAndWhatCannotBeHeldIsReported) {
    const std::string folder = MakeTestFolder();
    struct Case {
        const char* name;
        std::string bytes;
        std::string answer;
        std::string clue;
    };
    // The final "e" is written \x65 because a plain "e" after \xE9 would be read as another digit
    // of that escape.
    const std::string epee = "\xE9p\xE9\x65";
    // Each file spells the same answer in another encoding, and all must end as the same 1252
    // bytes. The dash E2 80 93 becomes the single byte 96. The UTF-16 case is 14 bytes: two for
    // the mark and two for each of six characters. It has no line end, so the last line must count
    // without one.
    const Case cases[] = {
        {"utf-8", "\xC3\xA9p\xC3\xA9\x65,Fencing sword\n", epee, "Fencing sword"},
        {"utf-8 with a mark", "\xEF\xBB\xBF\xC3\xA9p\xC3\xA9\x65,Sword \xE2\x80\x93 thin\r\n", epee, "Sword \x96 thin"},
        {"utf-16 with a mark", std::string("\xFF\xFE\xE9\0p\0\xE9\0\x65\0,\0x\0", 14), epee, "x"},
        {"1252", epee + ",Caf\xE9 sword\n", epee, "Caf\xE9 sword"},
    };
    for (const Case& c : cases) {
        WriteText(folder + "/clues.txt", c.bytes);
        const ClueTextImport imported = ImportClueText(folder + "/clues.txt", ',', {}, kImportDate, Letters);
        ASSERT_EQ(imported.outcome, ClueTextImport::Complete) << c.name << ": " << imported.Message();
        // Fatal, because the checks below read rows[0].
        ASSERT_EQ(imported.rows.size(), 1U) << c.name;
        EXPECT_EQ(imported.rows[0].entryFull, c.answer) << c.name;
        EXPECT_EQ(StoredClueToText(imported.rows[0].entryClue), c.clue) << c.name;
    }

    // A line is never imported half: one that lost characters is passed over, the others import.
    WriteText(folder + "/greek.txt", "alpha,\xCE\xB1\nbeta,b\ngamma,\xCE\xB3\n");
    const ClueTextImport greek = ImportClueText(folder + "/greek.txt", ',', {}, kImportDate, Letters);
    ASSERT_EQ(greek.rows.size(), 1U);
    EXPECT_EQ(greek.rows[0].entryFull, "beta");
    EXPECT_EQ(greek.Message(),
              "Clue import failed at lines 1 and 3: they hold characters that the clue database "
              "cannot store\n\n1 clue imported.");
    // With its one line passed over, the file gives no rows and the message ends without a count.
    WriteText(folder + "/greek.txt", "alpha,\xCE\xB1\n");
    EXPECT_EQ(ImportClueText(folder + "/greek.txt", ',', {}, kImportDate, Letters).Message(),
              "Clue import failed at line 1: it holds characters that the clue database cannot store");
}
