#include <gtest/gtest.h>

#include "ExportTesting.h"
#include "FillTesting.h"

namespace {
using namespace export_testing;

struct Outcome {
    int bits = 0;
    std::string report;
};

Outcome Read(Document& document, const std::string& text) {
    const int bits = ReadIpuz(document, text);
    return {bits, document.grid.UnrecognisedPartsText()};
}

// The reader's answers to small texts: the result bit and, for warnings, the report lines; for
// failures the report is the parser's text, of which only the start is compared.
TEST(IpuzReader, SmallTextsGiveTheirResultAndReports) {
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
        {R"({"dimensions":{"width":0,"height":3}})", 0x20, ""},
        {R"({"dimensions":{"width":101,"height":3}})", 0x20, ""},
        {R"({"dimensions":{"width":"015","height":3}})", 0x20, ""},
        {R"({"dimensions":{"width":15.0,"height":3}})", 0x20, ""},
        {R"({"dimensions":{"width":99999999999999999999,"height":3}})", 0x20, ""},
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
    for (const char* text : {R"({"kind":"x"})", R"({"a":})", R"({"puzzle":[[true]]})"}) {
        EXPECT_NE(ReadIpuz(document, text) & 0x30, 0) << text;
        EXPECT_EQ(Summary(document.grid), before) << text;
    }
}

TEST(IpuzReader, AGridLargerThanTheLimitIsRefusedWithItsSize) {
    std::string rows;
    for (int i = 0; i < 101; ++i) rows += std::string(i ? "," : "") + "[0]";
    Document document;
    const Outcome outcome = Read(document, "{\"puzzle\":[" + rows + "]}");
    EXPECT_EQ(outcome.bits, 0x20);
    EXPECT_EQ(outcome.report, "A grid of 1 x 101 squares is larger than 100 x 100");
}

// One square with the style, read back from the grid.
Cell& StyledSquare(Document& document, const std::string& style) {
    EXPECT_EQ(ReadIpuz(document, R"({"puzzle":[[{"cell":1,"style":)" + style + "}]]}") & 0x30, 0) << style;
    return *document.grid.CellAt(0, 0);
}

TEST(IpuzReader, ColoursByHexInEitherCaseOrByNumber) {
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
    Colour text = 0;
    ASSERT_EQ(ReadIpuz(document, R"({"puzzle":[[{"cell":1,"value":"A","style":{"colortext":1}}]]})"), 0);
    ASSERT_TRUE(document.view.CellTextColour(*document.grid.CellAt(0, 0), &text));
    EXPECT_EQ(text, ui::Rgb(0, 0, 0xff));
}

TEST(IpuzReader, NamedStylesApplyByName) {
    Document document;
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
    EXPECT_EQ(grid.EdgeValue(cell, North), 3);
    EXPECT_EQ(grid.EdgeValue(cell, South), 3);
    EXPECT_EQ(grid.EdgeValue(cell, West), 8);
    EXPECT_EQ(grid.EdgeValue(cell, East), 0);
}

TEST(IpuzReader, TextsArriveInTheCodePage) {
    Document document;
    ASSERT_EQ(ReadIpuz(document, ReadFile(FixturePath("outside-1252.ipuz"))), 0);
    EXPECT_EQ(document.grid.MacroText("Title", false, 0),
              "L\xF3"
              "dz ? \x97 caf\xE9");
    EXPECT_EQ(Summary(document.grid), "\xC9\x8A\n1A \xC9\x8A Se\xF1or \x93quoted\x94 - minus\n");
}

TEST(IpuzReader, ClueArraysTakeTheNumberAndTheLastText) {
    Document document;
    ASSERT_EQ(
        ReadIpuz(document, R"({"puzzle":[[1,0]],"solution":[["A","B"]],"clues":{"Across":[[1,"first","second"]]}})"),
        0);
    EXPECT_EQ(Summary(document.grid), "AB\n1A AB second\n");
}

}  // namespace
