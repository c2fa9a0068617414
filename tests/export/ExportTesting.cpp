/*
 * Builds the sample crosswords for the export tests and turns grids into text that can be
 * compared. The builders lay out squares and lights first, then set letters, clues, marks and
 * macros, and finish with Refresh. LightAt finds a light by the column and row of its first square
 * and by direction, so a light has to exist before it is filled. WriteIpuz, ReadIpuz and Summary
 * support round trips, and ExpectGolden compares a text with a stored file byte for byte.
 */
#include "ExportTesting.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <sstream>

#include "FillTesting.h"
#include "export/IpuzFormat.h"
#include "richtext/Outputter.h"
#include "richtext/TextConversions.h"

namespace export_testing {

using fill_testing::LightAt;

// In the row strings '#' is a block and '.' an unknown letter. The bottom row W.A is given no clue
// here.
void Sample3x3(Document& document) {
    Grid& grid = document.grid;
    fill_testing::BlockedGrid(grid, {"CAT", "O#E", "W.A"});
    grid.Setting(GridSetting::EnumerationStyle).SetOverride(8);
    LightAt(grid, 0, 0, true)->SetClue("Feline", false);
    LightAt(grid, 0, 0, false)->SetClue("Farm animal", false);
    LightAt(grid, 2, 0, false)->SetClue("Drink with \"milk\"", false);
    grid.Refresh();
}

void Sample5x5(Document& document, const std::string& dictionary) {
    Grid& grid = document.grid;
    fill_testing::BlockedGrid(grid, {"ABCDE", "F#G#H", "IJKLM", "N#O#P", "QRSTU"});
    grid.Setting(GridSetting::CheckingType).SetOverride(0);
    grid.Setting(GridSetting::EnumerationStyle).SetOverride(0);
    grid.SetDictionary(dictionary, false);
    // A bar between the second and third squares of the bottom row splits its light in two.
    grid.CreateLights({Extent{0, 4, 1, 4, 1, 0}});
    grid.CreateLights({Extent{2, 4, 4, 4, 1, 0}});
    // Together the two halves spell QRSTU, the letters the row had before the split, so the
    // crossing down lights still agree.
    LightAt(grid, 0, 4, true)->SetText("QR");
    LightAt(grid, 2, 4, true)->SetText("STU");
    Cell& hash = *grid.CellAt(4, 2);
    // In the row strings '#' would make a block, so the square is built as M and takes '#' as its
    // letter afterwards.
    hash.GetLight(true)->SetCellLetters(&hash, "#", RenewOwn);
    grid.SetEdgeValue(*grid.CellAt(0, 0), East, 5);
    grid.SetEdgeValue(*grid.CellAt(2, 2), South, 6);
    grid.CellAt(2, 0)->SetMarker(1);
    const Colour blue = ui::Rgb(0x20, 0x40, 0xff);
    const Colour pink = ui::Rgb(0xff, 0xc0, 0xcb);
    const Colour red = ui::Rgb(0xc0, 0x00, 0x00);
    grid.CellAt(4, 0)->SetBackgroundColour(&blue);
    grid.CellAt(0, 2)->SetHighlightColour(&pink);
    Cell& corners = *grid.CellAt(2, 4);
    corners.SetNumberText(1, "a");
    corners.SetNumberText(2, "b");
    corners.SetNumberText(3, "c");
    Cell& given = *grid.CellAt(0, 4);
    // A given letter needs both calls: the square's own text and the flag that shows it in the
    // unsolved grid. Q matches the first letter of the light QR.
    given.SetText("Q", RenewNothing);
    given.SetTextBlank(true);
    document.view.SetCellTextColour(&red, &given);
    Light* decoupled = LightAt(grid, 4, 0, false);
    decoupled->SetTextDecoupled(true);
    // Being decoupled, the light can have an answer that does not fit its squares: nine characters
    // with the space, for five squares.
    decoupled->SetAnswerText("ICE CREAM");
    LightAt(grid, 0, 0, true)
        ->SetClue(SimpleHtmlToRtf("<b>Bold</b>, <i>italic</i> and <u>underlined</u>", false), false);
    // \xE9 here and \xA9 below are single bytes, not UTF-8 sequences. A hex escape runs on through
    // any hex digits that follow, so the space after it matters.
    LightAt(grid, 0, 2, true)->SetClue("Caf\xE9 \"noir\" & cream", false);
    grid.AddMacro("Title");
    grid.SetMacro("Title", "Five \"by\" five");
    grid.AddMacro("Copyright");
    grid.SetMacro("Copyright", "\xA9 2026 Setter");
    grid.AddMacro("IpuzKind");
    // Three lines: the crossword kind, an empty line and a second kind.
    grid.SetMacro("IpuzKind", std::string(ipuz::CrosswordKind) + "\r\n\r\nhttp://example.org/barred#1");
    grid.Refresh();
}

void Sample15x15(Document& document) {
    constexpr int kSide = 15;
    std::vector<std::string> rows;
    for (int y = 0; y < kSide; ++y) {
        std::string row;
        // Squares with odd row and odd column are blocks, so even rows and columns run unbroken.
        // Other letters follow from the position: column 4, row 4 gives (28 + 12) % 26 = 14, an
        // 'O', which the rebus then replaces.
        for (int x = 0; x < kSide; ++x)
            row += (y % 2 == 1 && x % 2 == 1) ? '#' : static_cast<char>('A' + (x * 7 + y * 3) % 26);
        rows.push_back(row);
    }
    Grid& grid = document.grid;
    fill_testing::BlockedGrid(grid, rows);
    // The two lights through the rebus square take their letters again, square by square.
    Cell& rebus = *grid.CellAt(4, 4);
    // Each dot is one place for a letter, so the square must get two before "TH" can go in.
    rebus.SetText("..", RenewNothing);
    for (Light* light : rebus.Lights()) {
        // Dropping the text clears the whole light, which was filled with one letter per square,
        // so the loop below writes its other squares again too.
        light->ReplaceText(std::nullopt, RenewOwn);
        for (Cell* cell : light->Cells()) {
            const char letter = rows[static_cast<std::size_t>(cell->Row())][static_cast<std::size_t>(cell->Column())];
            light->SetCellLetters(cell, cell == &rebus ? "TH" : std::string(1, letter), RenewOwn);
        }
    }
    int number = 0;
    // The number counts lights in list order and need not equal the number printed in the grid.
    for (Light* light : grid.Lights()) light->SetClue("Clue " + std::to_string(++number), false);
    grid.Refresh();
}

std::string WriteIpuz(Document& document) {
    std::string text;
    // The view goes along because some of the look is set through it, such as the text colour in
    // Sample5x5.
    document.grid.WriteIpuz(document.view, text);
    return text;
}

int ReadIpuz(Document& document, const std::string& text) {
    std::istringstream in(text);
    const int result = document.grid.ReadIpuz(in);
    // Refreshes whatever the result was, so callers can inspect the grid after a failed read too.
    document.grid.Refresh();
    return result;
}

std::string Summary(const Grid& grid) {
    std::string summary;
    for (int y = 0; y < grid.Height(); ++y) {
        for (int x = 0; x < grid.Width(); ++x) {
            const Cell& cell = *grid.CellAt(x, y);
            const std::string shown = cell.GetLetters().value_or(".");
            // A square in no light prints as block or hole whatever text it holds. A square of a
            // light whose letter is '#' prints like a block.
            if (cell.LightCount() == 0)
                summary += cell.GetBlockHole() != 0 ? '_' : '#';
            else
                summary += shown.size() > 1 ? "[" + shown + "]" : shown;
        }
        summary += '\n';
    }
    for (const bool across : {true, false}) {
        for (int y = 0; y < grid.Height(); ++y)
            for (int x = 0; x < grid.Width(); ++x)
                for (const Light* light : grid.CellAt(x, y)->Lights()) {
                    // A light is met once in each of its squares; accepting it at its first square
                    // alone lists it once, in reading order of the starts.
                    if (light->IsAcross() != across || light->Cells().front() != grid.CellAt(x, y)) continue;
                    summary += light->NumberText(false, nullptr) + (across ? "A " : "D ") + light->Letters() + " " +
                               ConvertRtf(light->Clue().value_or("-"), OutputPlainText) + "\n";
                }
    }
    return summary;
}

std::string FixturePath(const std::string& name) { return std::string(LV_FIXTURES_DIR) + "/export/" + name; }

// Binary mode keeps "\r\n" as stored, which the comparison relies on. A file that cannot be opened
// gives an empty string, so a missing golden file shows up as a difference from any non-empty
// text.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text against a golden file; a mismatch leaves what was made beside the test's files.
void ExpectGolden(const std::string& text, const std::string& name) {
    const std::string golden = ReadFile(FixturePath(name));
    if (text == golden) return;
    const std::filesystem::path made = std::filesystem::path(LV_TEST_TMP_DIR) / "export-golden" / name;
    std::filesystem::create_directories(made.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // failure is reported. The failure is not fatal and the test goes on.
    std::ofstream(made, std::ios::binary) << text;
    ADD_FAILURE() << name << " differs; made: " << made;
}

// One square that is a light of its own.
void OneSquare(Grid& grid) {
    fill_testing::BarredGrid(grid, 1, 1, {Extent{0, 0, 0, 0, 1, 0}});
    LightAt(grid, 0, 0, true)->SetText("A");
    grid.Refresh();
}

// A 5 x 5 barred grid: blocks at the four inner corners and the centre, the bottom right inner
// corner a hole, a bar splitting the bottom row, a five-digit number, the rebus "STAR" in the top
// right square, a circle, clues of one and of two lines and the Across text's macros.
void Barred5x5(Grid& grid) {
    // Squares covered by no extent become the blocks: (1,1), (3,1), (2,2), (1,3) and (3,3). The
    // bottom row's bar falls between columns 1 and 2, where one extent ends and the next begins.
    fill_testing::BarredGrid(grid, 5, 5,
                             {Extent{0, 0, 4, 0, 1, 0}, Extent{0, 2, 1, 2, 1, 0}, Extent{3, 2, 4, 2, 1, 0},
                              Extent{0, 4, 1, 4, 1, 0}, Extent{2, 4, 4, 4, 1, 0}, Extent{0, 0, 0, 4, 0, 1},
                              Extent{4, 0, 4, 4, 0, 1}, Extent{2, 0, 2, 1, 0, 1}, Extent{2, 3, 2, 4, 0, 1}});
    grid.CellAt(3, 3)->SetBlockHole(1);
    grid.CellAt(2, 4)->SetNumberText(0, "12345");
    LightAt(grid, 0, 0, false)->SetText("LOVED");
    LightAt(grid, 2, 0, false)->SetText("VI");
    LightAt(grid, 0, 2, true)->SetText("VA");
    LightAt(grid, 3, 2, true)->SetText("AO");
    LightAt(grid, 2, 3, false)->SetText("RE");
    LightAt(grid, 0, 4, true)->SetText("DE");
    LightAt(grid, 2, 4, true)->SetText("EAS");
    Cell& rebus = *grid.CellAt(4, 0);
    rebus.SetText("....", RenewNothing);
    for (Light* light : rebus.Lights()) {
        light->ReplaceText(std::nullopt, RenewOwn);
        const std::string letters = light->IsAcross() ? "LOVE" : "SOLS";
        int i = 0;
        for (Cell* cell : light->Cells())
            light->SetCellLetters(
                cell, cell == &rebus ? "STAR" : std::string(1, letters[static_cast<std::size_t>(i++)]), RenewOwn);
    }
    grid.CellAt(2, 0)->SetMarker(1);
    LightAt(grid, 0, 0, true)->SetClue("Adored, in a way", false);
    LightAt(grid, 0, 0, false)->SetClue("Cherished\r\nand kept", false);
    LightAt(grid, 2, 4, true)->SetClue("", false);
    LightAt(grid, 0, 0, true)->SetExplanation("Anagram", false);
    grid.AddMacro("Title");
    grid.SetMacro("Title", "Five\r\nby five");
    grid.AddMacro("Notepad");
    // Braces enclose macro names, so literal ones are written as {Lbrace} and {Rbrace}.
    grid.SetMacro("Notepad", "First line\r\nSecond {Lbrace}line{Rbrace}");
    grid.Refresh();
}

}  // namespace export_testing
