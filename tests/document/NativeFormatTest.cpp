#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <new>
#include <random>
#include <sstream>

#include "NativeTesting.h"
#include "document/HeadlessGridView.h"
#include "document/NativeFormat.h"
#include "document/NewCrosswordContext.h"

using namespace testing_support;

namespace {

const std::string kHeader = "[Lorivane 60]\n[Grid 5 5]\n";

class NativeFormat : public DocumentFixture {};

TEST_F(NativeFormat, EveryKindOfLineReadsAndWritesBackTheSame) {
    Grid grid;
    HeadlessGridView view(&grid);
    const std::string text = FixtureText("every-line.lvm");
    ASSERT_EQ(ReadText(grid, text), 0) << grid.UnrecognisedPartsText();
    EXPECT_EQ(WriteText(grid), text);

    const Light* across = grid.Lights()[0];
    EXPECT_EQ(across->Clue(), "First line of the clue\r\nsecond line");
    EXPECT_EQ(grid.Lights()[1]->Explanation(), "One\r\nTwo\r\n");
    EXPECT_EQ(grid.Macros()[8].value, "Someone\r\nand a friend");
    EXPECT_EQ(grid.EdgeValue(*grid.CellAt(1, 1), North), -2);
    EXPECT_EQ(view.Kills().Count(), 2);
    EXPECT_EQ(view.Appearance().TagText(0), "<table>\r\n<tbody>");
    EXPECT_EQ(grid.CurrentFill(), 1);
    EXPECT_EQ(KZDictionaryList::QuarantineDays.first, 30);
}

TEST_F(NativeFormat, UndoSnapshotsOfTheFixtureRestoreItWhole) {
    Grid grid;
    HeadlessGridView view(&grid);
    const std::string text = FixtureText("every-line.lvm");
    ASSERT_EQ(ReadText(grid, text), 0);
    Grid::SelectionState selection;
    selection.fillShown = 1;
    grid.Checkpoint(selection, "Clear");
    grid.ClearAllLights();
    grid.Undo(selection);
    EXPECT_EQ(WriteText(grid), text);
}

// Documents whose first reading once differed from their rereading (through undo): a blocked
// grid drops the one-cell lights a new light crosses as the setter edits, but a document holds
// both lights it stores; a kill word holding a NUL is no word, as in kill files; a carriage
// return ends a line, as the writer breaks texts there.
TEST_F(NativeFormat, StoredDocumentsSurviveRereadingAndUndo) {
    const struct {
        const char* fixture;
        std::size_t lights;
        int kills;
    } cases[] = {
        {"one-cell-crossing.lvm", 2, 0}, {"kill-word-with-nul.lvm", 0, 1}, {"carriage-return-inside-a-line.lvm", 1, 0}};
    for (const auto& c : cases) {
        Grid grid;
        HeadlessGridView view(&grid);
        ASSERT_EQ(ReadText(grid, FixtureText(c.fixture)) & 0x3F, 0) << c.fixture;
        EXPECT_EQ(grid.Lights().size(), c.lights) << c.fixture;
        EXPECT_EQ(view.Kills().Count(), c.kills) << c.fixture;
        const std::string text = WriteText(grid);
        Grid again;
        HeadlessGridView otherView(&again);
        ASSERT_EQ(ReadText(again, text), 0) << c.fixture;
        EXPECT_EQ(WriteText(again), text) << c.fixture;
        Grid::SelectionState selection;
        grid.Checkpoint(selection, "Clear");
        grid.ClearAllLights();
        grid.Undo(selection);
        EXPECT_EQ(WriteText(grid), text) << c.fixture;
    }
}

// A view whose reading of a profile line runs out of memory, as any allocation of the reader may.
class ExhaustedView : public HeadlessGridView {
public:
    using HeadlessGridView::HeadlessGridView;
    bool ReadGridProfileLine(const std::string& line, NativeReadMode readMode) override {
        if (line.starts_with("Exhausting=")) throw std::bad_alloc();
        return HeadlessGridView::ReadGridProfileLine(line, readMode);
    }
};

TEST_F(NativeFormat, OpeningThatRunsOutOfMemoryLeavesTheDocumentAsItWas) {
    Grid grid;
    ExhaustedView view(&grid);
    const std::string text = FixtureText("every-line.lvm");
    ASSERT_EQ(ReadText(grid, text), 0);
    const std::string path = (folder_ / "exhausting.lvm").string();
    std::ofstream(path, std::ios::binary) << kHeader << "Kill=OTHER\nExhausting=1\n";
    EXPECT_THROW(grid.Open(path, false, NewCrosswordContext{}, false), std::bad_alloc);
    EXPECT_EQ(WriteText(grid), text);
    EXPECT_FALSE(grid.FilePath().has_value());
}

// A file larger than any crossword is refused before it is read, with the reason, and the
// document stays as it was.
TEST_F(NativeFormat, AFileLargerThanAnyCrosswordIsRefusedUnread) {
    Grid grid;
    HeadlessGridView view(&grid);
    const std::string text = FixtureText("every-line.lvm");
    ASSERT_EQ(ReadText(grid, text), 0);
    const std::string path = (folder_ / "huge.lvm").string();
    std::ofstream(path, std::ios::binary) << kHeader << "Description=";
    std::filesystem::resize_file(path, (std::uintmax_t{64} << 20) + 1);
    EXPECT_EQ(grid.Open(path, false, NewCrosswordContext{}, false), Grid::OpenFailed);
    EXPECT_EQ(grid.UnrecognisedPartsText(), "The file is larger than 64 MB, more than any crossword holds");
    EXPECT_EQ(WriteText(grid), text);
}

// Another run of the program saving the same crossword replaces its file; another program may
// rewrite it in place. Either is told apart from the file the document read or last wrote.
TEST_F(NativeFormat, AFileWrittenByAnotherSinceItWasReadOrWrittenIsToldApart) {
    Grid grid;
    HeadlessGridView view(&grid);
    const std::string path = (folder_ / "shared.lvm").string();
    std::ofstream(path, std::ios::binary) << kHeader;
    ASSERT_EQ(grid.Open(path, false, NewCrosswordContext{}, false) & 0x3F, 0);
    EXPECT_FALSE(grid.FileChangedOnDisk());

    std::ofstream(path + ".other", std::ios::binary) << kHeader;
    std::filesystem::rename(path + ".other", path);
    EXPECT_TRUE(grid.FileChangedOnDisk()) << "replaced";
    grid.NoteFileWritten();
    EXPECT_FALSE(grid.FileChangedOnDisk()) << "as the document wrote it";

    std::ofstream(path, std::ios::binary | std::ios::app) << "Description=theirs\n";
    EXPECT_TRUE(grid.FileChangedOnDisk()) << "rewritten in place";
    std::filesystem::remove(path);
    EXPECT_FALSE(grid.FileChangedOnDisk()) << "gone: nothing to lose";

    const std::string elsewhere = (folder_ / "elsewhere.lvm").string();
    std::ofstream(elsewhere, std::ios::binary) << kHeader;
    grid.SetFilePath(elsewhere, false);
    EXPECT_FALSE(grid.FileChangedOnDisk()) << "a file the document never read or wrote";
}

TEST_F(NativeFormat, HeaderFailuresGiveTheirBitsAndLeaveTheGrid) {
    const struct {
        const char* text;
        int result;
    } cases[] = {
        {"", Grid::NotNative},
        {"Lorivane 60\n[Grid 5 5]\n", Grid::NotNative},
        {"[Crossword 60]\n[Grid 5 5]\n", Grid::NotNative},
        {"[Lorivane 59]\n[Grid 5 5]\n", Grid::BadVersion},
        {"[Lorivane x]\n[Grid 5 5]\n", Grid::BadVersion},
        {"[Lorivane 60]\n", Grid::BadHeader},
        {"[Lorivane 60]\n[Grid 0 15]\n", Grid::BadHeader},
        {"[Lorivane 60]\n[Grid 5 101]\n", Grid::BadHeader},
        {"[Lorivane 60]\n[Grid 101 5]\n", Grid::BadHeader},
        {"[Lorivane 60]\n[Grid 5 0]\n", Grid::BadHeader},
        {"[Lorivane 60]\n[Grid 5 100]\n", 0},
        {"[Lorivane 60]\n[Grid 5]\n", Grid::BadHeader},
        {"[Lorivane 60]\nGrid 5 5\n", Grid::BadHeader},
        {"[Lorivane 60]", Grid::NotNative},  // a header line cut off is not read
        {"[Lorivane 60]\n[Grid 5 5]", Grid::BadHeader},
        {"[Lorivane 60]\r\n[Grid 5 5]\r\n", 0},  // the carriage return before a line feed goes
    };
    for (const auto& c : cases) {
        Grid grid;
        grid.AllocateCells(3, 2);
        EXPECT_EQ(ReadText(grid, c.text), c.result) << c.text;
        EXPECT_EQ(grid.Width(), c.result == 0 ? 5 : 3) << c.text;
    }
}

// A crossword of the largest size the grid takes either way opens again as it was saved.
TEST_F(NativeFormat, GridsOfEverySizeAllowedReadBack) {
    const std::pair<int, int> sizes[] = {
        {1, 1}, {Grid::MaxSize, 5}, {5, Grid::MaxSize}, {Grid::MaxSize, Grid::MaxSize}};
    for (const auto& [width, height] : sizes) {
        Grid written;
        written.AllocateCells(width, height);
        Grid read;
        ASSERT_EQ(ReadText(read, WriteText(written)), 0) << width << " x " << height;
        EXPECT_EQ(std::pair(read.Width(), read.Height()), std::pair(width, height));
    }
}

TEST_F(NativeFormat, KeywordsMatchInTableOrderWithTheirIndexes) {
    const struct {
        const char* line;
        int id;
        const char* value;
        int index;
    } cases[] = {
        {"TextDirty=1", KwTextDirty, "1", 0},
        {"Text=AB", KwText, "AB", 0},
        {"Fills=3", KwFills, "3", 0},
        {"Fill=2", KwFill, "2", 0},
        {"FillText2=x=y", KwFillText, "x=y", 2},
        {"FillAnswer=z", KwFillAnswer, "z", 0},
        {"[Number 5]", KwNumber, "5]", 0},
        {"[Light 1 2 3 4]", KwLight, "1 2 3 4]", 0},
        {"Foo=1", -1, "", 0},
        {"Number 5", -1, "", 0},
        {"text=lower", -1, "", 0},
    };
    for (const auto& c : cases) {
        std::string_view value;
        int index = -1;
        const int id = MatchKeyword(c.line, &value, &index);
        EXPECT_EQ(id, c.id) << c.line;
        if (id < 0) continue;
        EXPECT_EQ(value, c.value) << c.line;
        EXPECT_EQ(index, c.index) << c.line;
    }
}

TEST_F(NativeFormat, UnknownLinesAreListedSortedOnceWithTheirSection) {
    Grid grid;
    const int result = ReadText(grid, kHeader +
                                          "Zed=1\nFoo=1\nFoo=2\nloose line\n"
                                          "[Light 0 0 5 0]\nBogus=4\nBogus=5\n[Cell 2 2]\nWeird=3\n");
    EXPECT_EQ(result, Grid::UnrecognisedParts);
    EXPECT_EQ(grid.UnrecognisedPartsText(),
              "Bogus in Light\nFoo in Grid\nWeird in Cell\nZed in Grid\nloose line in Grid");
}

// The writer ends every line: a file whose last line has no break was cut off, and says so; what
// is left of that line is not read, what came before stays. A last line ended by either break is
// whole.
TEST_F(NativeFormat, AFileCutInTheMiddleOfALineSaysSoAndLeavesTheCutLineOut) {
    const struct {
        const char* end;
        int result;
        const char* clue;
    } cases[] = {{"Clue=A clue cut sh", Grid::CutShort, "Before"},
                 {"Clue=A whole clue\r\n", 0, "Before\r\nA whole clue"},
                 {"Clue=A whole clue\n", 0, "Before\r\nA whole clue"},
                 {"Clue=A whole clue\r", 0, "Before\r\nA whole clue"}};
    for (const auto& each : cases) {
        Grid grid;
        EXPECT_EQ(ReadText(grid, kHeader + "[Light 0 0 5 0]\nClue=Before\n" + each.end), each.result) << each.end;
        EXPECT_EQ(grid.Lights().front()->Clue(), each.clue) << each.end;
    }
    // What is left of a cut key or section header is no part of its own: the cut says it all.
    for (const char* end : {"Clu", "FillDictionar", "[Light 0 0", "[Ce"}) {
        Grid grid;
        EXPECT_EQ(ReadText(grid, kHeader + "[Light 0 0 5 0]\nClue=x\n" + end), Grid::CutShort) << end;
        EXPECT_EQ(grid.UnrecognisedPartsText(), "") << end;
    }
}

// A line with no key is named for what it is, not by an empty name.
TEST_F(NativeFormat, LinesWithoutAKeyAreNamedForWhatTheyAre) {
    Grid grid;
    EXPECT_EQ(ReadText(grid, kHeader + "\n[Light 0 0 5 0]\n=loose\n"), Grid::UnrecognisedParts);
    EXPECT_EQ(grid.UnrecognisedPartsText(), "Empty line in Grid\nLine without a key \"=loose\" in Light");
    // Control characters would show as boxes, or as nothing at all.
    Grid control;
    EXPECT_EQ(ReadText(control, kHeader + "[Light 0 0 5 0]\n" + std::string(3, '\0') + "\nA\x01" + "B=1\n"),
              Grid::UnrecognisedParts);
    EXPECT_EQ(control.UnrecognisedPartsText(), "A?B in Light\nLine of unreadable characters in Light");
}

// A file someone sent may hold any number of unknown lines, of any length: the report names the
// first few, each cut short, and counts the rest, so that it fits in a box on a screen.
TEST_F(NativeFormat, TheReportOfManyOrLongUnknownLinesNamesTheFirstAndCountsTheRest) {
    const std::size_t extra = 970;
    std::string body = std::string(Grid::kLongestPartName + 40, 'L') + "=1\n";
    for (std::size_t n = 0; n < Grid::kNamedParts + extra; ++n) body += "Key" + std::to_string(100000 + n) + "=1\n";
    Grid grid;
    EXPECT_EQ(ReadText(grid, kHeader + body), Grid::UnrecognisedParts);
    std::istringstream report(grid.UnrecognisedPartsText());
    std::vector<std::string> lines;
    for (std::string line; std::getline(report, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), Grid::kNamedParts + 1);
    EXPECT_EQ(lines.front(), "Key100000 in Grid");
    EXPECT_EQ(lines[Grid::kNamedParts - 1], "Key" + std::to_string(100000 + Grid::kNamedParts - 1) + " in Grid");
    EXPECT_EQ(lines.back(), "... and " + std::to_string(extra + 1) + " more");
    Grid cut;
    EXPECT_EQ(ReadText(cut, kHeader + body.substr(0, body.find('\n') + 1)), Grid::UnrecognisedParts);
    EXPECT_EQ(cut.UnrecognisedPartsText(), std::string(Grid::kLongestPartName, 'L') + "... in Grid");
}

TEST_F(NativeFormat, BadSectionHeadersSkipTheirLines) {
    const char* headers[] = {
        "[Light 0 0 5 5]",   // not straight
        "[Light 2 2 2 2]",   // no direction
        "[Light 0 0 6 0]",   // beyond the grid
        "[Light -1 0 5 0]",  // before the grid
        "[Light 0 0 5]",     // too few numbers
        "[Light -2147483648 0 2147483647 0]",
        "[Cell 5 0]",
        "[Cell 1]",
    };
    // The report names the section dropped, not the lines that went with it.
    for (const char* header : headers) {
        Grid grid;
        const int result = ReadText(grid, kHeader + header + "\nText=ABC\nClue=x\n");
        EXPECT_EQ(result, Grid::SkippedParts) << header;
        EXPECT_TRUE(grid.HasNoLights()) << header;
        const std::string name(header);
        EXPECT_EQ(grid.UnrecognisedPartsText(), name.substr(1, name.size() - 2)) << header;
    }
    // Many dropped lights are named and counted, as other parts are.
    std::string many;
    for (int n = 0; n < 1000; ++n) many += "[Light 0 " + std::to_string(n + 10) + " 5 0]\nClue=x\n";
    Grid grid;
    EXPECT_EQ(ReadText(grid, kHeader + many), Grid::SkippedParts);
    const std::string report = grid.UnrecognisedPartsText();
    EXPECT_EQ(report.substr(report.rfind('\n') + 1), "... and " + std::to_string(1000 - Grid::kNamedParts) + " more");
    EXPECT_EQ(report.find("Clue"), std::string::npos) << report;
}

// A light stored in several sections is one light, the later lines winning, and the setter is told
// once, however many times it comes.
TEST_F(NativeFormat, ALightStoredTwiceIsOneLightAndIsReported) {
    std::string twice = "[Light 0 0 5 0]\nClue=First\n";
    for (int n = 0; n < 1000; ++n) twice += "[Light 0 0 5 0]\nClue=Again\n";
    Grid grid;
    EXPECT_EQ(ReadText(grid, kHeader + twice + "[Light 0 1 5 1]\nClue=Other\n"), Grid::UnrecognisedParts);
    EXPECT_EQ(grid.Lights().size(), 2u);
    EXPECT_EQ(grid.UnrecognisedPartsText(), "Light 0 0 5 0 given more than once");
}

// A clue or explanation nested deeper than the RTF reader follows would read as an empty or cut
// text: the document keeps it as it was and names it among the parts not read.
TEST_F(NativeFormat, RtfNestedTooDeeplyIsKeptAndReported) {
    const std::string deep = "{\\rtf1 " + std::string(100000, '{') + "x" + std::string(100001, '}');
    const std::string shallow = "{\\rtf1 " + std::string(900, '{') + "x" + std::string(901, '}');
    const std::string escaped = "{\\rtf1 " + std::string(1200, ' ');
    std::string braces;
    for (int n = 0; n < 1200; ++n) braces += "\\{";
    Grid grid;
    EXPECT_EQ(ReadText(grid, kHeader + "[Light 0 0 5 0]\nClue=" + deep + "\nExplanation=" + deep + "\n"),
              Grid::UnrecognisedParts);
    EXPECT_EQ(grid.UnrecognisedPartsText(), "Clue in Light\nExplanation in Light");
    ASSERT_EQ(grid.Lights().size(), 1u);
    EXPECT_EQ(grid.Lights().front()->Clue().value_or(""), deep) << "the text is kept as it was";
    Grid fine;
    EXPECT_EQ(
        ReadText(fine, kHeader + "[Light 0 0 5 0]\nClue=" + shallow + "\nExplanation=" + escaped + braces + "}\n"), 0);
}

TEST_F(NativeFormat, OutOfRangeValuesAreClampedOrRefused) {
    const struct {
        const char* line;
        int fills;
        int fill;
        int clueDays;
        int gimmick;
        int result;
    } cases[] = {
        {"Fills=50\nFill=20", 10, 9, KZDictionaryList::kNotSet, 0, 0},
        {"Fills=0\nFill=-3", 1, 0, KZDictionaryList::kNotSet, 0, 0},
        {"QuarantineDays=5000", 1, 0, 999, 0, 0},
        {"QuarantineDays=-5", 1, 0, 0, 0, 0},
        {"QuarantineDays=2147483647", 1, 0, KZDictionaryList::kNotSet, 0, 0},
        {"Gimmick=12", 1, 0, KZDictionaryList::kNotSet, 12, 0},
        {"Gimmick=13", 1, 0, KZDictionaryList::kNotSet, 0, Grid::UnrecognisedParts},
        {"Gimmick=-1", 1, 0, KZDictionaryList::kNotSet, 0, Grid::UnrecognisedParts},
    };
    for (const auto& c : cases) {
        Grid grid;
        KZDictionaryList::QuarantineDays = {KZDictionaryList::kNotSet, KZDictionaryList::kNotSet};
        EXPECT_EQ(ReadText(grid, kHeader + c.line + "\n"), c.result) << c.line;
        EXPECT_EQ(grid.FillCount(), c.fills) << c.line;
        EXPECT_EQ(grid.CurrentFill(), c.fill) << c.line;
        EXPECT_EQ(KZDictionaryList::QuarantineDays.first, c.clueDays) << c.line;
        EXPECT_EQ(grid.GimmickType(true), c.gimmick) << c.line;
    }
    Grid grid;
    EXPECT_EQ(ReadText(grid, kHeader + "[Light 0 0 5 0]\nGimmick=99\n"), Grid::UnrecognisedParts);
    EXPECT_EQ(grid.Lights()[0]->OwnGimmickType(), 0);
    EXPECT_EQ(grid.UnrecognisedPartsText(), "Gimmick in Light");
}

// Two stored fills are the fewest that the document must count: without its count it would read
// back with one, and the second fill would be lost.
TEST_F(NativeFormat, ADocumentWithTwoStoredFillsReadsBackWithBoth) {
    Grid grid;
    ASSERT_EQ(ReadText(grid, kHeader + "Fills=2\nFill=1\n[Light 0 0 5 0]\nFillAnswer0=ABCDE\nFillAnswer1=VWXYZ\n"), 0);
    const std::string text = WriteText(grid);
    EXPECT_NE(text.find("\nFills=2\nFill=1\n"), std::string::npos) << text;
    Grid again;
    ASSERT_EQ(ReadText(again, text), 0) << text;
    EXPECT_EQ(again.FillCount(), 2);
    EXPECT_EQ(again.CurrentFill(), 1);
    EXPECT_EQ(again.Lights()[0]->FillAnswerText(1).value_or(""), "VWXYZ");
    EXPECT_EQ(WriteText(again), text);
}

TEST_F(NativeFormat, CellKeysStoreEdgesOnTheOwningCell) {
    Grid grid;
    ASSERT_EQ(ReadText(grid,
                       "[Lorivane 60]\n[Grid 6 6]\n[Cell 3 5]\nNorthWeight=2\nWestDashes=3\nEastWeight=9\n"
                       "MarkerType=0\n[Cell 0 0]\nBlockHole=-3\nNorthDashes=8\nWestDashes=9\n"),
              0);
    EXPECT_EQ(grid.CellAt(3, 4)->OwnEdge(South), -2);
    EXPECT_EQ(grid.CellAt(2, 5)->OwnEdge(East), 3);
    EXPECT_EQ(grid.CellAt(3, 5)->OwnEdge(East), 0);
    EXPECT_EQ(grid.CellAt(3, 5)->Marker(), 1);
    EXPECT_EQ(grid.CellAt(0, 0)->BlockType(), -1);
    EXPECT_EQ(grid.CellAt(0, 0)->OwnEdge(North), 8);
    EXPECT_EQ(grid.CellAt(0, 0)->OwnEdge(West), 0);
}

TEST_F(NativeFormat, WriterFormsOfLightsAndAnEmptyDocument) {
    Grid grid;
    grid.AllocateCells(5, 5);
    EXPECT_EQ(WriteText(grid), kHeader + "UnchModel=99\nQuarantineDays=2147483647\nAnswerQuarantineDays=2147483647\n");
    grid.CreateLights({{0, 2, 4, 2, 1, 0}});
    grid.CreateLights({{4, 3, 0, 3, -1, 0}});
    grid.Lights()[0]->SetClue(std::string(), false);
    const std::string text = WriteText(grid, Grid::WriteBasic);
    EXPECT_NE(text.find("[Light 0 2 5 2]\nTextDirty=1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[Light 4 3 -1 3]\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Clue"), std::string::npos) << text;
}

TEST_F(NativeFormat, WriteModesAddMacrosThenTheDocumentsOwnLists) {
    Grid grid;
    HeadlessGridView view(&grid);
    ASSERT_EQ(ReadText(grid, FixtureText("every-line.lvm")), 0);
    const struct {
        NativeWriteMode mode;
        bool macros;
        bool lists;
    } cases[] = {{Grid::WriteBasic, false, false}, {Grid::WriteMacros, true, false}, {Grid::WriteComplete, true, true}};
    for (const auto& c : cases) {
        const std::string text = WriteText(grid, c.mode);
        EXPECT_EQ(text.find("\n#Title=") != std::string::npos, c.macros) << c.mode;
        for (const char* key : {"\nKill=", "\nKillFile=", "\nDictionary=/words/main", "\nQuarantineDays="})
            EXPECT_EQ(text.find(key) != std::string::npos, c.lists) << c.mode << key;
        EXPECT_NE(text.find("\nUnchModel=3 0 0 1 1 1 2\n"), std::string::npos) << c.mode;
    }
}

TEST_F(NativeFormat, CellKeysWithNeighboursTakeTheSharedEdgesFromTheCellsBefore) {
    Grid grid;
    grid.AllocateCells(3, 3);
    grid.SetEdgeValue(*grid.CellAt(1, 1), North, 4);
    grid.SetEdgeValue(*grid.CellAt(1, 1), West, -2);
    grid.SetEdgeValue(*grid.CellAt(1, 1), South, 1);
    const auto keys = [&](bool neighbours) {
        std::ostringstream out;
        grid.WriteCellKeys(out, grid.CellAt(1, 1), neighbours);
        return out.str();
    };
    EXPECT_EQ(keys(false), "SouthDashes=1\n");
    EXPECT_EQ(keys(true), "NorthDashes=4\nSouthDashes=1\nWestWeight=2\n");
}

// The model as written after one reading is what the next reading keeps: lengths without
// restriction are dropped once their limits are clamped to the length.
TEST_F(NativeFormat, UnchModelTextsSettleAfterOnePass) {
    const struct {
        const char* read;
        const char* written;
    } cases[] = {
        {"9 0 5", "9"},
        {"3 0 0 0 7", "3 0 0"},
        {"3 0 0 1 5", "3 0 0 1 2"},
        {"4 2 1", "4 1 1"},
        {"3 0 0 1 1 1 2", "3 0 0 1 1 1 2"},
    };
    for (const auto& each : cases) {
        std::string text = kHeader + "UnchModel=" + each.read + "\n";
        for (int pass = 1; pass <= 2; ++pass) {
            Grid grid;
            ASSERT_EQ(ReadText(grid, text), 0) << each.read;
            text = WriteText(grid);
            const std::size_t start = text.find("UnchModel=");
            ASSERT_NE(start, std::string::npos) << text;
            EXPECT_EQ(text.substr(start, text.find('\n', start) - start), std::string("UnchModel=") + each.written)
                << each.read << " pass " << pass;
        }
    }
}

TEST_F(NativeFormat, ASecondUnchModelIsNotUnderstood) {
    Grid grid;
    EXPECT_EQ(ReadText(grid, kHeader + "UnchModel=2 0 1\nUnchModel=5\n"), Grid::UnrecognisedParts);
    EXPECT_EQ(grid.UnchMaximumRun(), 2);
    EXPECT_EQ(grid.UnrecognisedPartsText(), "UnchModel in Grid");
}

// Lines of any length are read; a last line without its line feed is told as the cut it is and
// left out, here the pattern of the last cell.
TEST_F(NativeFormat, LinesOfAnyLengthAreReadAndTheLastLineWithoutALineFeedIsNot) {
    Grid grid;
    grid.AllocateCells(5, 5);
    grid.CreateLights({{0, 0, 4, 0, 1, 0}});
    const std::string clue = std::string(70000, 'c') + "\r\n" + std::string(66000, 'd');
    grid.Lights()[0]->SetClue(clue, false);
    grid.CellAt(2, 2)->SetPattern(std::string("[XYZ]"));
    std::string text = WriteText(grid);
    ASSERT_EQ(text.back(), '\n');
    text.pop_back();
    ASSERT_TRUE(text.ends_with("\nPattern=[XYZ]"));

    Grid copy;
    EXPECT_EQ(ReadText(copy, text), Grid::CutShort);
    EXPECT_EQ(copy.Lights()[0]->Clue(), clue);
    EXPECT_FALSE(copy.CellAt(2, 2)->Pattern().has_value());
    text += '\n';
    EXPECT_EQ(ReadText(copy, text), 0);
    EXPECT_EQ(copy.CellAt(2, 2)->Pattern(), "[XYZ]");
}

TEST_F(NativeFormat, CarriageReturnLineFeedFilesReadTheSame) {
    const std::string text = FixtureText("every-line.lvm");
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    Grid grid;
    HeadlessGridView view(&grid);
    ASSERT_EQ(ReadText(grid, crlf), 0);
    EXPECT_EQ(WriteText(grid), text);
}

TEST_F(NativeFormat, ALineBreakInAnHtmlTagNeverReadsBackAsAKey) {
    Grid grid;
    HeadlessGridView view(&grid);
    grid.AllocateCells(3, 3);
    view.Appearance().SetTagOverride(2, std::string("<td>\rKill=EVIL\nKillFile=/tmp/x\r\n<b>\n\r"));
    const std::string text = WriteText(grid);

    Grid copy;
    HeadlessGridView copyView(&copy);
    EXPECT_EQ(ReadText(copy, text), 0) << copy.UnrecognisedPartsText();
    EXPECT_EQ(copyView.Kills().Count(), 0);
    EXPECT_FALSE(copyView.Kills().FileSettingMade());
    EXPECT_EQ(copyView.Appearance().TagText(2),
              "<td>\r\nKill=EVIL\r\nKillFile=/tmp/x\r\n<b>\r\n");  // LF CR is one break
}

TEST_F(NativeFormat, KillLinesAndKillFileLines) {
    const std::string file = folder_.string() + "/shared.kill";
    const std::string header = kHeader + "KillFile=" + file + "\n";
    Grid grid;
    KillListWindows kills;
    grid.SetKillList(&kills);
    ASSERT_EQ(ReadText(grid, header + "Kill=ONE\nKill=TWO\n"), 0);
    EXPECT_FALSE(kills.FileName().has_value());  // the crossword's own words detach the file
    EXPECT_EQ(kills.Count(), 2);
    EXPECT_EQ(WriteText(grid).find("Kill=ONE\nKill=TWO\nKillFile=\n"), kHeader.size() + 13) << WriteText(grid);

    ASSERT_EQ(ReadText(grid, header), 0);
    EXPECT_EQ(kills.FileName(), file);
    EXPECT_EQ(WriteText(grid).find("Kill="), std::string::npos);
    EXPECT_NE(WriteText(grid).find("KillFile=" + file + "\n"), std::string::npos);

    kills.Add("THREE");
    ASSERT_EQ(ReadText(grid, header + "KillFile=\n"), 0);
    EXPECT_EQ(kills.Count(), 0);
    EXPECT_TRUE(kills.FileSettingMade());
}

// The crossword only reads its clue databases: those its file names open read-only.
TEST_F(NativeFormat, ClueDatabasesNeedFoldersThatExistAndOpenReadOnly) {
    const std::string folder = std::string(LV_TEST_TMP_DIR) + "/clue-dbs";
    std::filesystem::create_directories(folder);
    const struct {
        std::string paths;
        std::string taken;
    } cases[] = {
        {folder + "/a.lvc;" + folder + "/b.lvc", folder + "/a.lvc;" + folder + "/b.lvc"},
        {"a.lvc", ""},
        {folder + "/a.lvc;/no/such/folder/b.lvc", ""},
    };
    for (const auto& c : cases) {
        Grid grid;
        EXPECT_EQ(ReadText(grid, kHeader + "ClueDatabase=" + c.paths + "\n"), 0) << c.paths;
        EXPECT_EQ(grid.ClueDatabases().GetDatabases(), c.taken) << c.paths;
        for (int n = 0; n < grid.ClueDatabases().Count(); ++n) EXPECT_TRUE(grid.ClueDatabases().IsReadOnly(n)) << n;
    }
}

TEST_F(NativeFormat, ALayoutTemplateGivesOnlyMacrosAndSettings) {
    Grid grid;
    HeadlessGridView view(&grid);
    grid.AllocateCells(4, 4);
    grid.AddMacro("Title");
    grid.SetMacro("Title", "Mine");
    view.Appearance().Dimension(MarginTop).SetOverride(7);
    std::istringstream in(
        "#_puzzle=layout text\n#Title=theirs\n#Footer=x\nMarginLeft=0\nMarginTop=99\n"
        "CellWidth=700\nCheckingType=1\nUnknown line\n[Light 0 0 4 0]\nText=ABCD\n[Cell 1 1]\n"
        "BlockHole=1\n");
    EXPECT_EQ(grid.ReadNativeBody(in, Grid::ReadLayout), 0);
    EXPECT_EQ(grid.MacroText("_puzzle", false, OutputNone), "layout text");
    EXPECT_EQ(grid.MacroText("Title", false, OutputNone), "Mine");
    EXPECT_EQ(grid.MacroText("Footer", false, OutputNone), "x");
    EXPECT_EQ(view.Appearance().Dimension(MarginLeft).Get(), 0);
    EXPECT_EQ(view.Appearance().Dimension(MarginTop).Get(), 7);
    EXPECT_FALSE(view.Appearance().Dimension(CellWidth).IsOverridden());
    EXPECT_FALSE(grid.Setting(GridSetting::CheckingType).IsOverridden());
    EXPECT_TRUE(grid.HasNoLights());
    EXPECT_EQ(grid.CellAt(1, 1)->BlockType(), -1);
}

// Damaged documents: every cut of the fixture and scattered byte changes load with result
// bits and never fault.
TEST_F(NativeFormat, DamagedDocumentsGiveResultBitsNeverFaults) {
    Grid grid;
    HeadlessGridView view(&grid);
    const std::string text = FixtureText("every-line.lvm");
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        const int result = ReadText(grid, text.substr(0, cut));
        EXPECT_EQ(result & ~(0xcf | Grid::CutShort), 0) << cut;
        if (result == 0) WriteText(grid);
    }
    std::mt19937 random(4);
    const char replacements[] = {'\0', '\n', '\r', '[', ']', '=', '#', '-', '9', ' ', '\xff'};
    for (int round = 0; round < 600; ++round) {
        std::string damaged = text;
        for (int change = 0; change < 4; ++change)
            damaged[random() % damaged.size()] = replacements[random() % sizeof replacements];
        const int result = ReadText(grid, damaged);
        EXPECT_EQ(result & ~(0xcf | Grid::CutShort), 0) << round;
        if ((result & 0x3f) == 0) ReadText(grid, WriteText(grid));
    }
}

TEST_F(NativeFormat, DamagedFixturesLoadWithWarnings) {
    const struct {
        const char* file;
        int result;
    } cases[] = {
        {"damaged-sections.lvm", Grid::SkippedParts | Grid::UnrecognisedParts},
        {"damaged-header.lvm", Grid::BadHeader},
        {"not-native.lvm", Grid::NotNative},
    };
    for (const auto& c : cases) {
        Grid grid;
        HeadlessGridView view(&grid);
        EXPECT_EQ(ReadText(grid, FixtureText(c.file)), c.result) << c.file;
    }
}

}  // namespace

// The pattern macros a document carries hold until the next document, which brings back the
// user's own (here none, so the built-in ones).
TEST_F(NativeFormat, ADocumentsPatternMacrosHoldUntilANewDocument) {
    Grid grid;
    HeadlessGridView view(&grid);
    ASSERT_EQ(ReadText(grid, FixtureText("every-line.lvm")), 0);
    std::string expanded;
    bool ignorePunctuation = false;
    view.ExpandPattern(expanded, "c@t#", ignorePunctuation);
    EXPECT_EQ(expanded, "c[AEIOU]t[^AEIOU]");
    grid.Clear();
    view.ExpandPattern(expanded, "c@t#", ignorePunctuation);
    EXPECT_EQ(expanded, "c[aeiou]t[^aeiou]");
}
