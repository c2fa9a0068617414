#include "ExportTesting.h"

#include <fstream>
#include <sstream>

#include "FillTesting.h"
#include "export/IpuzFormat.h"
#include "richtext/Outputter.h"
#include "richtext/TextConversions.h"

namespace export_testing {

using fill_testing::LightAt;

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
    LightAt(grid, 0, 4, true)->SetText("QR");
    LightAt(grid, 2, 4, true)->SetText("STU");
    Cell& hash = *grid.CellAt(4, 2);
    hash.GetLight(true)->SetCellLetters(&hash, "#", 1);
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
    given.SetText("Q", 0);
    given.SetTextBlank(true);
    document.view.SetCellTextColour(&red, &given);
    Light* decoupled = LightAt(grid, 4, 0, false);
    decoupled->SetTextDecoupled(true);
    decoupled->SetAnswerText("ICE CREAM");
    LightAt(grid, 0, 0, true)
        ->SetClue(SimpleHtmlToRtf("<b>Bold</b>, <i>italic</i> and <u>underlined</u>", false), false);
    LightAt(grid, 0, 2, true)->SetClue("Caf\xE9 \"noir\" & cream", false);
    grid.AddMacro("Title");
    grid.SetMacro("Title", "Five \"by\" five");
    grid.AddMacro("Copyright");
    grid.SetMacro("Copyright", "\xA9 2026 Setter");
    grid.AddMacro("IpuzKind");
    grid.SetMacro("IpuzKind", std::string(ipuz::CrosswordKind) + "\r\n\r\nhttp://example.org/barred#1");
    grid.Refresh();
}

void Sample15x15(Document& document) {
    constexpr int kSide = 15;
    std::vector<std::string> rows;
    for (int y = 0; y < kSide; ++y) {
        std::string row;
        for (int x = 0; x < kSide; ++x)
            row += (y % 2 == 1 && x % 2 == 1) ? '#' : static_cast<char>('A' + (x * 7 + y * 3) % 26);
        rows.push_back(row);
    }
    Grid& grid = document.grid;
    fill_testing::BlockedGrid(grid, rows);
    // The two lights through the rebus square take their letters again, square by square.
    Cell& rebus = *grid.CellAt(4, 4);
    rebus.SetText("..", 0);
    for (int slot = 0; slot < 2; ++slot) {
        Light* light = rebus.LightAt(slot);
        light->ReplaceText(std::nullopt, 1);
        for (Cell* cell : light->Cells()) {
            const char letter = rows[static_cast<std::size_t>(cell->Row())][static_cast<std::size_t>(cell->Column())];
            light->SetCellLetters(cell, cell == &rebus ? "TH" : std::string(1, letter), 1);
        }
    }
    int number = 0;
    for (Light* light : grid.Lights()) light->SetClue("Clue " + std::to_string(++number), false);
    grid.Refresh();
}

std::string WriteIpuz(Document& document) {
    std::string text;
    document.grid.WriteIpuz(document.view, text);
    return text;
}

int ReadIpuz(Document& document, const std::string& text) {
    std::istringstream in(text);
    const int result = document.grid.ReadIpuz(in);
    document.grid.Refresh();
    return result;
}

std::string Summary(const Grid& grid) {
    std::string summary;
    for (int y = 0; y < grid.Height(); ++y) {
        for (int x = 0; x < grid.Width(); ++x) {
            const Cell& cell = *grid.CellAt(x, y);
            const std::string shown = cell.GetLetters().value_or(".");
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
                for (int slot = 0; slot < 2; ++slot) {
                    const Light* light = grid.CellAt(x, y)->LightAt(slot);
                    if (light == nullptr || light->IsAcross() != across || light->Cells().front() != grid.CellAt(x, y))
                        continue;
                    summary += light->NumberText(false, nullptr) + (across ? "A " : "D ") + light->Letters() + " " +
                               ConvertRtf(light->Clue().value_or("-"), OutputPlainText) + "\n";
                }
    }
    return summary;
}

std::string FixturePath(const std::string& name) { return std::string(LV_FIXTURES_DIR) + "/export/" + name; }

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace export_testing
