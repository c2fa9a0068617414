/*
 * Feeds small JSON texts, generated large ones and a fixture file to the ipuz reader and checks
 * its answer from three sides: the result bits, the report of skipped or replaced parts, and the
 * grid that comes out. Bits 0x10 and 0x20 mean that the file was refused, and a refusal must leave
 * the grid untouched; 0x80 and the bit for replaced text come with a file that opened. Most tests
 * are tables run in a loop with a new document for each case, so that no case depends on another.
 */
#include <gtest/gtest.h>

#include "ExportTesting.h"
#include "FillTesting.h"

namespace {
using namespace export_testing;

// What one reading gave: the bits it returned and the text the grid holds about unrecognised
// parts, empty if there is nothing to say.
struct Outcome {
    int bits = 0;
    std::string report;
};

Outcome Read(Document& document, const std::string& text) {
    // The report lives in the grid and is filled by the reading, so the call has to come first.
    const int bits = ReadIpuz(document, text);
    return {bits, document.grid.UnrecognisedPartsText()};
}

// The reader's answers to small texts: the result bit and, for warnings, the report lines; for
// failures the report is the parser's text, of which only the start is compared.
TEST(IpuzReader, SmallTextsGiveTheirResultAndReports) {
    // The text is a std::string because one case has a zero byte inside it. That case gives its
    // length, 15, as a C string would end at the zero. In general 0x10 answers text that is not
    // valid JSON, 0x20 valid JSON whose content is refused, and 0x80 a file opened with something
    // skipped, cut off or given twice. Numbers are judged as written: a width of "15" in quotes
    // passes, while 15.0 and "015" do not.
    const struct {
        std::string text;
        int bits;
        const char* report;
    } cases[] = {
        {R"({"dimensions":{"width":3,"height":3}})", 0, ""},
        {"ipuz({\"dimensions\":{\"width\":3,\"height\":3}})\r\n{garbage", 0, ""},
        {"\xEF\xBB\xBFipuz({\"dimensions\":{\"width\":3,\"height\":3}})", 0, ""},
        {R"({/* a comment */ "dimensions":{"width":3,"height":3}})", 0, ""},
        {R"(ipuz({"dimensions":{"width":3,"height":3})", 0x80, "Unexpected end of file"},
        {R"({"clues":{"Across":[[1,"Cut sh)", 0x80, "Unexpected end of file in ClueArray"},
        {R"({"kind":"http://ipuz.org/crossword#1"})", 0x20, "parse error: client cancelled"},
        {R"({"empty":0})", 0x20, ""},
        {R"({"showenumerations":"yes"})", 0x20, ""},
        {R"({"dimensions":{"width":15,"height":"15"}})", 0, ""},
        {R"({"dimensions":{"width":0,"height":3}})", 0x20,
         "The width 0 in the dimensions is not a whole number of squares from 1 to 100"},
        {R"({"dimensions":{"width":1e308,"height":3}})", 0x20,
         "The width 1e308 in the dimensions is not a whole number of squares from 1 to 100"},
        {R"({"dimensions":{"width":3,"height":-3}})", 0x20,
         "The height -3 in the dimensions is not a whole number of squares from 1 to 100"},
        {R"({"dimensions":{"width":3,"height":3},"dimensions":{"width":50,"height":50}})", 0x20,
         "The dimensions give the width twice"},
        {R"({"dimensions":{"width":3,"height":3,"height":3}})", 0x20, "The dimensions give the height twice"},
        {R"({"title":"First","title":"Second"})", 0x80, "title given twice: the last is kept"},
        {R"({"puzzle":[[0]],"author":"A","puzzle":[[0]]})", 0x80, "puzzle given twice: the last is kept"},
        {R"({"clues":{"Across":[[1,"a"]]},"clues":{"Across":[[1,"b"]]}})", 0x80,
         "clues given twice: the clues of both are read"},
        {R"({"clues":{"Across":[[1,"a"]],"Down":[[1,"b"]],"Across":[[2,"c"]]}})", 0x80,
         "Across given twice in the clues: the clues of both are read"},
        {R"({"clues":{"Across":[[1,"a"]],"Across:Theme":[[2,"c"]]}})", 0, ""},
        {R"({"dimensions":{"width":101,"height":3}})", 0x20, "A grid 101 squares wide is larger than 100 x 100"},
        {R"({"dimensions":{"width":3,"height":"250"}})", 0x20, "A grid 250 squares high is larger than 100 x 100"},
        {R"({"dimensions":{"width":"015","height":3}})", 0x20, "The width 015 in the dimensions"},
        {R"({"dimensions":{"width":15.0,"height":3}})", 0x20, "The width 15.0 in the dimensions"},
        {R"({"dimensions":{"width":99999999999999999999,"height":3}})", 0x20,
         "A grid 999999999... squares wide is larger than 100 x 100"},
        {R"({"dimensions":{"width":3,"height":3,"depth":4}})", 0, ""},
        {R"({"clues":{"Diagonal":[[1,"x"]]}})", 0x80, "Diagonal in Clues"},
        {R"({"puzzle":[[1,["A","B"],0]]})", 0x80, "Multiple values in CrosswordValue"},
        {R"({"puzzle":[[{"style":{"shapebg":"square"}}]]})", 0x80, "square in StyleSpec shapebg"},
        {R"({"puzzle":[[{"style":{"barred":"TX"}}]]})", 0x20, ""},
        {R"({"puzzle":[[{"style":{"color":"f00"}}]]})", 0x20, ""},
        {R"({"puzzle":[[{"style":{"color":4294967296}}]]})", 0x20, ""},
        {R"({"puzzle":[[{"style":{"color":true}}]]})", 0x20, ""},
        {R"({"puzzle":[[{"style":{"border":1,"mark":{"TL":"1","XX":"2"}}}]]})", 0x80,
         "XX in StyleSpec mark\nborder in StyleSpec"},
        {R"({"puzzle":[[{"cell":1,"note":"x"}]],"solution":[[{"value":"A","cell":2}]]})", 0x80,
         "cell in Cell\nnote in Cell"},
        {R"({"foo":1,"foo":[2],"checksum":"x"})", 0x80, "checksum\nfoo"},
        {R"({"clues":{"Across":[{"number":1,"clue":"x","hint":"y"}]}})", 0x80, "hint in Clue"},
        {R"({"puzzle":[[true]]})", 0x20, ""},
        {R"({"puzzle":[[0,1e400]]})", 0x20, "The number 1e400 in the puzzle row 1, column 2 is not a whole number"},
        {R"({"puzzle":[[{"cell":18446744073709551617}]]})", 0x20,
         "The number 184467440... in the puzzle row 1, column 1 is not a whole number from 0 to 999999999"},
        {R"({"puzzle":[[1.5]]})", 0x20, "The number 1.5 in the puzzle row 1, column 1"},
        {R"({"puzzle":[[-1]]})", 0x20, "The number -1 in the puzzle row 1, column 1"},
        {R"({"empty":"-1","puzzle":[[-1,999999999,"18446744073709551617"]]})", 0, ""},
        {R"({"solution":[[1e400]]})", 0, ""},
        {R"({"clues":{"Across":[[null,"x"]]}})", 0x20, ""},
        {R"({"a":})", 0x10, "parse error"},
        {R"({"a":1,})", 0x10, "parse error"},
        {R"({a:1})", 0x10, "lexical error"},
        {std::string("{\"title\":\"a\0b\"}", 15), 0x10, "lexical error"},
        {"{\"title\":\"\xC3\x28\"}", 0x10, "lexical error"},
        {"", 0x10, "The file ends before the ipuz object begins"},
        {"ipuz()", 0x10, ""},
        {"[1,2]", 0x20, ""},
    };
    for (const auto& each : cases) {
        Document document;
        const Outcome outcome = Read(document, each.text);
        EXPECT_EQ(outcome.bits, each.bits) << each.text << "\n" << outcome.report;
        // 0x30 covers both refusal bits. A file that opened must match its report exactly, even
        // when that is empty, while a refusal is compared only by its start, so an empty entry
        // there accepts any text.
        if ((each.bits & 0x30) == 0)
            EXPECT_EQ(outcome.report, each.report) << each.text;
        else
            EXPECT_TRUE(outcome.report.starts_with(each.report)) << each.text << "\n" << outcome.report;
    }
}

TEST(IpuzReader, AFailureLeavesTheGridAsItWas) {
    Document document;
    Sample3x3(document);
    const std::string before = Summary(document.grid);
    // The three texts fail at different stages: an unknown kind, broken JSON, and a bad square
    // after the puzzle has already begun. The last would show a reader that changes the grid while
    // it is still parsing.
    for (const char* text : {R"({"kind":"x"})", R"({"a":})", R"({"puzzle":[[true]]})"}) {
        EXPECT_NE(ReadIpuz(document, text) & 0x30, 0) << text;
        EXPECT_EQ(Summary(document.grid), before) << text;
    }
}

// A grid array of that many rows of that many squares, each square the text given.
std::string GridArray(int width, int height, const std::string& square = "0") {
    // The row is built once and repeated, so GridArray(3, 2) gives [[0,0,0],[0,0,0]]. The comma
    // goes before every element but the first, since a trailing one would be a parse error.
    std::string row = "[";
    for (int x = 0; x < width; ++x) row += (x ? "," : "") + square;
    row += "]";
    std::string rows = "[";
    for (int y = 0; y < height; ++y) rows += (y ? "," : "") + row;
    return rows + "]";
}

// Gives the member without outer braces, so a case can place it before or after the grids it
// limits.
std::string Dimensions(int width, int height) {
    return "\"dimensions\":{\"width\":" + std::to_string(width) + ",\"height\":" + std::to_string(height) + "}";
}

// Grids of growing size, with and without dimensions before or after them: the reader stops at the
// first row or square beyond what a grid can hold or the dimensions give, and says which.
TEST(IpuzReader, GridsLargerThanTheLimitOrTheirDimensionsAreRefused) {
    // Stands for a file that must open, since an empty report in the table could be mistaken for a
    // refusal without text.
    const std::string none = "no refusal";
    // The 2000 by 2000 grid is about 8 million characters, still below the limit on file size, so
    // it is the row check that refuses it. Its first row is already too long, which is why the
    // report speaks of a row and not of the number of rows. Where the dimensions come last, the
    // grid has been read before its limit is known and is still refused: 7 rows against a height
    // of 6. A grid smaller than its dimensions, 3 by 4 in 5 by 5, is accepted.
    const struct {
        std::string text;
        std::string report;
    } cases[] = {
        {"{\"puzzle\":" + GridArray(100, 100) + "}", none},
        {"{\"puzzle\":" + GridArray(1, 101) + "}", "The puzzle has more rows than the 100 a grid can have"},
        {"{\"solution\":" + GridArray(101, 1, "\"A\"") + "}",
         "A row of the solution has more squares than the 100 a grid can have"},
        {"{\"puzzle\":" + GridArray(2000, 2000) + "}",
         "A row of the puzzle has more squares than the 100 a grid can have"},
        {"{\"puzzle\":" + GridArray(50, 2000, "{\"cell\":0}") + "}",
         "The puzzle has more rows than the 100 a grid can have"},
        {"{" + Dimensions(5, 5) + ",\"puzzle\":" + GridArray(5, 5) + "}", none},
        {"{" + Dimensions(5, 5) + ",\"puzzle\":" + GridArray(3, 4) + "}", none},
        {"{" + Dimensions(5, 5) + ",\"puzzle\":" + GridArray(2000, 2000) + "}",
         "A row of the puzzle has more squares than the 5 its dimensions give"},
        {"{" + Dimensions(5, 5) + ",\"solution\":" + GridArray(5, 6) + "}",
         "The solution has more rows than the 5 its dimensions give"},
        {"{\"puzzle\":" + GridArray(6, 5) + "," + Dimensions(5, 5) + "}",
         "A row of the puzzle has more squares than the 5 its dimensions give"},
        {"{\"puzzle\":" + GridArray(5, 5) + ",\"solution\":" + GridArray(5, 7) + "," + Dimensions(5, 6) + "}",
         "The solution has more rows than the 6 its dimensions give"},
    };
    for (const auto& each : cases) {
        Document document;
        const Outcome outcome = Read(document, each.text);
        // Some texts run to millions of characters, so messages show only the first 60.
        const std::string start = each.text.substr(0, 60);
        if (each.report == none) {
            EXPECT_EQ(outcome.bits, 0) << start << "\n" << outcome.report;
        } else {
            EXPECT_EQ(outcome.bits, 0x20) << start;
            EXPECT_EQ(outcome.report, each.report) << start;
        }
    }
}

// Clues as strings, arrays and objects count alike: as many as the largest grid has lights are
// read, one more is refused where it starts.
TEST(IpuzReader, MoreCluesThanTheLargestGridHasLightsAreRefused) {
    // Two lights, one across and one down, for each of the 100 x 100 squares: 20000.
    const int most = 2 * 100 * 100;
    for (const std::string clue : {"\"x\"", "[1,\"x\"]", "{}"}) {
        for (const int count : {most, most + 1}) {
            // The list starts with one clue and the loop adds count - 1 more, each behind its
            // comma.
            std::string clues = clue;
            for (int i = 1; i < count; ++i) clues += "," + clue;
            Document document;
            const Outcome outcome = Read(document, "{\"clues\":{\"Across\":[" + clues + "]}}");
            if (count == most) {
                EXPECT_EQ(outcome.bits, 0) << clue << "\n" << outcome.report;
            } else {
                EXPECT_EQ(outcome.bits, 0x20) << clue;
                EXPECT_EQ(outcome.report, "More than 20000 clues: more than a grid of 100 x 100 squares has lights")
                    << clue;
            }
        }
    }
}

// Files of growing size: long strings are read whole up to the limit on a file's size, and a file
// beyond it is refused before parsing, however its text begins.
TEST(IpuzReader, FilesLargerThanTheLimitAreRefusedBeforeParsing) {
    // 16 shifted by 20 bits is 16777216 bytes, the largest size that still opens.
    constexpr std::size_t kLimit = std::size_t{16} << 20;
    // A thousand characters and a full megabyte, both well within the limit, must arrive uncut.
    for (const std::size_t length : {std::size_t{1000}, std::size_t{1} << 20}) {
        Document document;
        const Outcome outcome = Read(document, "{\"title\":\"" + std::string(length, 'x') + "\"}");
        EXPECT_EQ(outcome.bits, 0) << length << "\n" << outcome.report.substr(0, 200);
        EXPECT_EQ(document.grid.MacroText("Title", false, OutputNone).size(), length);
    }
    const std::string small = "{\"title\":\"x\"}";
    // The same small object filled up with spaces opens at exactly the limit and is refused one
    // byte beyond it. The other two begin as an unfinished string and as no JSON at all. Both must
    // get 0x20 with the size as the reason, and not a parse error, which shows that the size is
    // looked at first.
    const struct {
        std::string front;
        char filling;
        std::size_t size;
        int bits;
    } cases[] = {
        {small, ' ', kLimit, 0},
        {small, ' ', kLimit + 1, 0x20},
        {"{\"title\":\"", 'x', kLimit + 1, 0x20},
        {"garbage", '!', kLimit * 3, 0x20},
    };
    for (const auto& each : cases) {
        std::string text = each.front;
        // Each size is larger than its front, so this only appends the filling character up to the
        // wanted length.
        text.resize(each.size, each.filling);
        Document document;
        const Outcome outcome = Read(document, text);
        EXPECT_EQ(outcome.bits, each.bits) << each.front << " " << each.size;
        EXPECT_EQ(outcome.report, each.bits == 0 ? "" : "The file is larger than 16 MB, more than any crossword needs");
    }
}

// One square with the style, read back from the grid.
Cell& StyledSquare(Document& document, const std::string& style) {
    // The style is pasted in as raw JSON, so it may be an object or a quoted name. Only the
    // refusal bits are checked here; a style that merely causes a warning still passes.
    EXPECT_EQ(ReadIpuz(document, R"({"puzzle":[[{"cell":1,"style":)" + style + "}]]}") & 0x30, 0) << style;
    // The reference points into the document's grid, so the document has to outlive it.
    return *document.grid.CellAt(0, 0);
}

TEST(IpuzReader, ColoursByHexInEitherCaseOrByNumber) {
    // Numbers and hex strings are read differently: the number 2 is green and not an almost black
    // RGB value. 4294967295 is the largest number that fits in 32 bits; one more is refused in the
    // table of small texts above. A highlight without a colour of its own gives yellow.
    const struct {
        const char* style;
        Colour colour;
    } cases[] = {
        {R"({"color":"FF0000"})", ui::Rgb(0xff, 0, 0)},    {R"({"color":"ff0000"})", ui::Rgb(0xff, 0, 0)},
        {R"({"color":2})", ui::Rgb(0, 0xff, 0)},           {R"({"color":4294967295})", ui::Rgb(0, 0xff, 0xff)},
        {R"({"highlight":true})", ui::Rgb(0xff, 0xff, 0)},
    };
    for (const auto& each : cases) {
        Document document;
        const Cell& cell = StyledSquare(document, each.style);
        ASSERT_TRUE(cell.BackgroundColour().has_value()) << each.style;
        EXPECT_EQ(*cell.BackgroundColour(), each.colour) << each.style;
    }
    Document document;
    // Filled in by the view, whose return value says whether the square has a text colour of its
    // own.
    Colour text = 0;
    ASSERT_EQ(ReadIpuz(document, R"({"puzzle":[[{"cell":1,"value":"A","style":{"colortext":1}}]]})"), 0);
    ASSERT_TRUE(document.view.CellTextColour(*document.grid.CellAt(0, 0), &text));
    EXPECT_EQ(text, ui::Rgb(0, 0, 0xff));
}

TEST(IpuzReader, NamedStylesApplyByName) {
    Document document;
    // The third square names a style that is not in the list. That is neither refused nor
    // reported, as the result is 0, and the square stays plain.
    ASSERT_EQ(ReadIpuz(document, R"({"styles":{"ring":{"shapebg":"circle"},"grey":{"color":"808080"}},
        "puzzle":[[{"cell":1,"style":"ring"},{"cell":0,"style":"grey"},{"cell":0,"style":"none"}]]})"),
              0);
    EXPECT_EQ(document.grid.CellAt(0, 0)->Marker(), 1);
    EXPECT_EQ(document.grid.CellAt(1, 0)->BackgroundColour(), ui::Rgb(0x80, 0x80, 0x80));
    EXPECT_EQ(document.grid.CellAt(2, 0)->Marker(), 0);
    EXPECT_FALSE(document.grid.CellAt(2, 0)->BackgroundColour().has_value());
}

TEST(IpuzReader, DashedAndDottedSidesBecomeEdgeMarks) {
    Document document;
    const Cell& cell = StyledSquare(document, R"({"dashed":"TB","dotted":"BL"})");
    const Grid& grid = document.grid;
    // The bottom side is asked for in both lists, and dashed, value 3, wins over dotted, value 8.
    // The left side is only dotted, the top only dashed, and the right side stays at 0.
    EXPECT_EQ(grid.EdgeValue(cell, North), 3);
    EXPECT_EQ(grid.EdgeValue(cell, South), 3);
    EXPECT_EQ(grid.EdgeValue(cell, West), 8);
    EXPECT_EQ(grid.EdgeValue(cell, East), 0);
}

TEST(IpuzReader, TextsArriveInTheCodePage) {
    Document document;
    // Compared for equality, not by mask: replaced text is the only thing that may be reported for
    // this file.
    ASSERT_EQ(ReadIpuz(document, ReadFile(FixturePath("outside-1252.ipuz"))), Grid::ReplacedText);
    EXPECT_EQ(document.grid.ReplacedPartsText(), "Across clue 1\ntitle");
    EXPECT_EQ(document.grid.UnrecognisedPartsText(), "") << "replaced text is no unrecognised part";
    // The literal is split after \xF3 because the following d is itself a hexadecimal digit and
    // would be read as part of the escape. The question mark stands where a character had no place
    // in the code page.
    EXPECT_EQ(document.grid.MacroText("Title", false, OutputNone),
              "L\xF3"
              "dz ? \x97 caf\xE9");
    // The two squares hold one byte each, \xC9 and \x8A, so the letters are in the code page as
    // well, not in UTF-8.
    EXPECT_EQ(Summary(document.grid), "\xC9\x8A\n1A \xC9\x8A Se\xF1or \x93quoted\x94 - minus\n");
}

// Each field whose characters the code page lacks is named among the replaced parts, wherever it
// stands; text the code page holds is no reason to report, and a skipped part is reported as such.
TEST(IpuzReader, FieldsThatLostCharactersAreNamed) {
    const std::string greek = "\xCE\xB1\xCE\xB2\xCE\xB3\xCE\xB4\xCE\xB5";  // five Greek letters in UTF-8
    const struct {
        std::string text;
        std::string replaced;
        std::string unrecognised;
    } cases[] = {
        {R"({"title":")" + greek + R"("})", "title", ""},
        {R"({"title":"a\ud800b"})", "title", ""},
        {R"({"title":"\udc00","clues":{"Across":[[1,"\ud800"]]}})", "Across clue 1\ntitle", ""},
        {R"({"title":"\ud83d\ude00"})", "title", ""},
        {R"({"title":"\\ud800"})", "", ""},
        {R"({"notes":"caf\u00e9 \u201cquoted\u201d"})", "", ""},
        {R"({"clues":{"Across":[[1,")" + greek + R"("]]}})", "Across clue 1", ""},
        {R"({"clues":{"Down":[{"clue":")" + greek + R"(","number":3}]}})", "Down clue 3", ""},
        {R"({"clues":{"Across":["plain",")" + greek + R"("]}})", "Across clue at place 2", ""},
        {R"({"clues":{"Across":[[1,"plain"]],"Down:Hidden":[[2,"\u03a9"]]}})", "Down:Hidden clue 2", ""},
        {R"({"solution":[["A","\u03a9"]]})", "solution row 1, column 2", ""},
        {R"({"puzzle":[[0],[{"cell":1,"value":"\u03a9"}]]})", "puzzle row 2, column 1", ""},
        {R"({"puzzle":[[{"style":{"mark":{"TR":"\u03a9"}}}]]})", "StyleSpec mark TR", ""},
        {R"({"checksum":"\u03a9"})", "", "checksum"},
        {R"({"checksum":1,"title":"\u03a9"})", "title", "checksum"},
    };
    for (const auto& each : cases) {
        Document document;
        const Outcome outcome = Read(document, each.text);
        // The expected bits follow from the two columns, so a case cannot name a part and forget
        // its bit. With both filled, as in the last case, both bits are set.
        const int bits = (each.replaced.empty() ? 0 : Grid::ReplacedText) |
                         (each.unrecognised.empty() ? 0 : Grid::UnrecognisedParts);
        EXPECT_EQ(outcome.bits, bits) << each.text;
        EXPECT_EQ(outcome.report, each.unrecognised) << each.text;
        EXPECT_EQ(document.grid.ReplacedPartsText(), each.replaced) << each.text;
    }
    Document document;
    Read(document, R"({"title":")" + greek + R"("})");
    // Five letters of two bytes each give five question marks: one for each character, not for
    // each byte.
    EXPECT_EQ(document.grid.MacroText("Title", false, OutputNone), "?????") << "the text itself stays in 1252";
}

TEST(IpuzReader, ClueArraysTakeTheNumberAndTheLastText) {
    Document document;
    // Of several texts after the number the last one is kept, and the result 0 shows that dropping
    // "first" is not reported.
    ASSERT_EQ(
        ReadIpuz(document, R"({"puzzle":[[1,0]],"solution":[["A","B"]],"clues":{"Across":[[1,"first","second"]]}})"),
        0);
    EXPECT_EQ(Summary(document.grid), "AB\n1A AB second\n");
}

}  // namespace
