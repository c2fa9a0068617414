#include <gtest/gtest.h>

#include "ExportTesting.h"
#include "FillTesting.h"
#include "export/ExportTexts.h"

namespace {
using namespace export_testing;
using fill_testing::LightAt;

TEST(GridTextArt, GoldenFiles) {
    Document one;
    OneSquare(one.grid);
    const std::string art = exporting::GridTextArt(one.grid, true, true);
    EXPECT_EQ(art, "+----+\r\n|1   |\r\n|  A |\r\n+----+\r\n");
    ExpectGolden(art, "textart-1x1.txt");
    Document five;
    Barred5x5(five.grid);
    ExpectGolden(exporting::GridTextArt(five.grid, true, true), "textart-5x5.txt");
}

TEST(GridTextArt, NumbersAndLettersOnlyWhenAsked) {
    Document one;
    OneSquare(one.grid);
    EXPECT_EQ(exporting::GridTextArt(one.grid, false, false), "+----+\r\n|    |\r\n|    |\r\n+----+\r\n");
    // A given letter shows even in the puzzle.
    one.grid.CellAt(0, 0)->SetText("A", RenewNothing);
    one.grid.CellAt(0, 0)->SetTextBlank(true);
    EXPECT_EQ(exporting::GridTextArt(one.grid, false, false), "+----+\r\n|    |\r\n|  A |\r\n+----+\r\n");
}

TEST(AnswerList, GoldenFile) {
    Document five;
    Barred5x5(five.grid);
    std::string list = "kept\r\n";
    exporting::WriteAnswerList(five.grid, list);
    EXPECT_EQ(list.substr(0, 6), "kept\r\n");
    ExpectGolden(list.substr(6), "answers-5x5.txt");
}

TEST(AcrossText, GoldenFile) {
    Document five;
    Barred5x5(five.grid);
    std::string text;
    ASSERT_TRUE(exporting::WriteAcrossText(five.grid, text, nullptr));
    ExpectGolden(text, "across-5x5.txt");
}

// The <GRID> and <REBUS> sections of the text.
std::string GridAndRebus(const std::string& text) {
    const std::size_t start = text.find("<GRID>");
    return text.substr(start, text.find("<ACROSS>") - start);
}

// A grid of one across light whose squares show the texts, circled where the flag says.
std::string AcrossGridOf(const std::vector<std::pair<std::string, bool>>& squares, bool* written = nullptr) {
    Document document;
    Grid& grid = document.grid;
    const int width = static_cast<int>(squares.size());
    fill_testing::BarredGrid(grid, width, 1, {Extent{0, 0, width - 1, 0, 1, 0}});
    Light* light = LightAt(grid, 0, 0, true);
    // A square holds as many letters as its text has places.
    for (int x = 0; x < width; ++x)
        grid.CellAt(x, 0)->SetText(std::string(squares[static_cast<std::size_t>(x)].first.size(), '.'), 0);
    light->ReplaceText(std::nullopt, RenewOwn);
    for (int x = 0; x < width; ++x) {
        light->SetCellLetters(grid.CellAt(x, 0), squares[static_cast<std::size_t>(x)].first, RenewOwn);
        grid.CellAt(x, 0)->SetMarker(squares[static_cast<std::size_t>(x)].second ? 1 : 0);
    }
    grid.Refresh();
    std::string text;
    const bool ok = exporting::WriteAcrossText(grid, text, nullptr);
    if (written) *written = ok;
    return ok ? GridAndRebus(text) : text;
}

TEST(AcrossText, RebusSymbolsAreNeverSharedNorShownAlone) {
    const struct {
        std::vector<std::pair<std::string, bool>> squares;
        const char* sections;
    } cases[] = {
        // Ordinary rebus squares from the front, circled ones from the back; a text seen before
        // keeps its symbol.
        {{{"TH", false}, {"ER", true}, {"TH", true}, {"A", false}},
         "<GRID>\r\n0z0A\r\n<REBUS>\r\nMARK;\r\nz:ER:E\r\n0:TH:T\r\n"},
        // A circled letter stands for itself in lower case, and a digit for itself, so neither is
        // a symbol.
        {{{"Z", true}, {"0", false}, {"QU", true}, {"IN", false}},
         "<GRID>\r\nz0y1\r\n<REBUS>\r\nMARK;\r\n1:IN:I\r\ny:QU:Q\r\n"},
        // A text first met in an ordinary square keeps its symbol in a circled one, which
        // therefore shows no circle: no MARK line.
        {{{"TH", false}, {"TH", true}, {"A", false}}, "<GRID>\r\n00A\r\n<REBUS>\r\n0:TH:T\r\n"},
        // An unknown letter is X; no rebus, no circle, no section.
        {{{".", false}, {"B", false}}, "<GRID>\r\nXB\r\n"},
    };
    for (const auto& each : cases) EXPECT_EQ(AcrossGridOf(each.squares), each.sections) << each.sections;
}

TEST(AcrossText, ARunOutPoolFailsAndWritesNothing) {
    std::vector<std::pair<std::string, bool>> squares;
    for (int i = 0; i < 44; ++i)
        squares.emplace_back(std::string("R") + static_cast<char>('A' + i % 26) + (i < 26 ? "" : "X"), false);
    bool written = true;
    EXPECT_EQ(AcrossGridOf(squares, &written), "");
    EXPECT_FALSE(written);
    squares.pop_back();
    AcrossGridOf(squares, &written);
    EXPECT_TRUE(written);
}

TEST(AcrossTagMacroText, UserMacrosByTheTagsName) {
    Document document;
    Sample3x3(document);
    Grid& grid = document.grid;
    grid.AddMacro("Author");
    grid.SetMacro("Author", "A {Lbrace}setter{Rbrace}");
    const struct {
        const char* tag;
        const char* text;
    } cases[] = {
        {"<AUTHOR>", "A {setter}"}, {"<TITLE>", ""}, {"<A>", ""}, {"", ""},
        {"<PUZZLE>", ""},  // the built-in layout macros are not asked
    };
    for (const auto& each : cases) EXPECT_EQ(exporting::AcrossTagMacroText(grid, each.tag), each.text) << each.tag;
}

}  // namespace
