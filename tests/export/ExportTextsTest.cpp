#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ExportTesting.h"
#include "FillTesting.h"
#include "export/ExportTexts.h"

namespace {
using namespace export_testing;
using fill_testing::LightAt;

// The text against a golden file; a mismatch leaves what was made beside the test's files.
void ExpectGolden(const std::string& text, const std::string& name) {
    const std::string golden = ReadFile(FixturePath(name));
    if (text == golden) return;
    const std::filesystem::path made = std::filesystem::path(LV_TEST_TMP_DIR) / "export-golden" / name;
    std::filesystem::create_directories(made.parent_path());
    std::ofstream(made, std::ios::binary) << text;
    ADD_FAILURE() << name << " differs; made: " << made;
}

void SetLetters(Light* light, const std::string& letters) { light->SetText(letters); }

// One square that is a light of its own.
void OneSquare(Grid& grid) {
    fill_testing::BarredGrid(grid, 1, 1, {Extent{0, 0, 0, 0, 1, 0}});
    SetLetters(LightAt(grid, 0, 0, true), "A");
    grid.Refresh();
}

// A 5 x 5 barred grid: blocks at the four inner corners and the centre, the bottom right inner
// corner a hole, a bar splitting the bottom row, a five-digit number, the rebus "STAR" in the top
// right square, a circle, clues of one and of two lines and the Across text's macros.
void Barred5x5(Grid& grid) {
    fill_testing::BarredGrid(grid, 5, 5,
                             {Extent{0, 0, 4, 0, 1, 0}, Extent{0, 2, 1, 2, 1, 0}, Extent{3, 2, 4, 2, 1, 0},
                              Extent{0, 4, 1, 4, 1, 0}, Extent{2, 4, 4, 4, 1, 0}, Extent{0, 0, 0, 4, 0, 1},
                              Extent{4, 0, 4, 4, 0, 1}, Extent{2, 0, 2, 1, 0, 1}, Extent{2, 3, 2, 4, 0, 1}});
    grid.CellAt(3, 3)->SetBlockHole(1);
    grid.CellAt(2, 4)->SetNumberText(0, "12345");
    SetLetters(LightAt(grid, 0, 0, false), "LOVED");
    SetLetters(LightAt(grid, 2, 0, false), "VI");
    SetLetters(LightAt(grid, 0, 2, true), "VA");
    SetLetters(LightAt(grid, 3, 2, true), "AO");
    SetLetters(LightAt(grid, 2, 3, false), "RE");
    SetLetters(LightAt(grid, 0, 4, true), "DE");
    SetLetters(LightAt(grid, 2, 4, true), "EAS");
    Cell& rebus = *grid.CellAt(4, 0);
    rebus.SetText("....", 0);
    for (int slot = 0; slot < 2; ++slot) {
        Light* light = rebus.LightAt(slot);
        light->ReplaceText(std::nullopt, 1);
        const std::string letters = light->IsAcross() ? "LOVE" : "SOLS";
        int i = 0;
        for (Cell* cell : light->Cells())
            light->SetCellLetters(cell,
                                  cell == &rebus ? "STAR" : std::string(1, letters[static_cast<std::size_t>(i++)]), 1);
    }
    grid.CellAt(2, 0)->SetMarker(1);
    LightAt(grid, 0, 0, true)->SetClue("Adored, in a way", false);
    LightAt(grid, 0, 0, false)->SetClue("Cherished\r\nand kept", false);
    LightAt(grid, 2, 4, true)->SetClue("", false);
    LightAt(grid, 0, 0, true)->SetExplanation("Anagram", false);
    grid.AddMacro("Title");
    grid.SetMacro("Title", "Five\r\nby five");
    grid.AddMacro("Notepad");
    grid.SetMacro("Notepad", "First line\r\nSecond {Lbrace}line{Rbrace}");
    grid.Refresh();
}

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
    one.grid.CellAt(0, 0)->SetText("A", 0);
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
    light->ReplaceText(std::nullopt, 1);
    for (int x = 0; x < width; ++x) {
        light->SetCellLetters(grid.CellAt(x, 0), squares[static_cast<std::size_t>(x)].first, 1);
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
