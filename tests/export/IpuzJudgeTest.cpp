// The ipuz the writer produces, read by a third-party parser from npm (tests/export/ipuz-judge,
// pinned by its lockfile and installed by scripts/install-deps): it must find the document's size,
// blocks, circles, solution and clue lists.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "../JudgeProgram.h"
#include "ExportTesting.h"
#include "FillTesting.h"
#include "richtext/Outputter.h"
#include "richtext/TextConversions.h"

namespace {
using namespace export_testing;

const std::string kJudge = LV_JUDGE_DIR + "/judge.mjs";
constexpr int kJudgeTimeLimit = 60;

// What the judge prints for a document, made from the grid itself.
std::string Expected(Document& document) {
    const Grid& grid = document.grid;
    // The result is compared with the judge's output as one string, so the order of the sections,
    // the spaces and the line ends all have to match what the script prints.
    std::string text = "size " + std::to_string(grid.Width()) + " " + std::to_string(grid.Height()) + "\n";
    std::string circles;
    for (int y = 0; y < grid.Height(); ++y) {
        text += "blocks ";
        for (int x = 0; x < grid.Width(); ++x) {
            const Cell& cell = *grid.CellAt(x, y);
            // A square that belongs to a light is open. Of the rest, a nonzero block-hole value
            // marks a hole and zero a block.
            text += cell.LightCount() > 0 ? '.' : cell.GetBlockHole() != 0 ? '_' : '#';
            if (cell.Marker() == 1)
                circles += (circles.empty() ? "" : " ") + std::to_string(x) + "," + std::to_string(y);
        }
        text += "\n";
    }
    text += "circles " + circles + "\n";
    for (int y = 0; y < grid.Height(); ++y) {
        text += "solution [";
        for (int x = 0; x < grid.Width(); ++x) {
            const Cell& cell = *grid.CellAt(x, y);
            if (x > 0) text += ",";
            // Squares outside every light have no letter to compare: a hole is null, a block the
            // word "#block". An open square with an unknown letter gives an empty string.
            if (cell.LightCount() == 0)
                text += cell.GetBlockHole() != 0 ? "null" : "\"#block\"";
            else
                text += "\"" + (cell.GetLetterState() == LetterUnknown ? std::string() : cell.GetDisplayText()) + "\"";
        }
        text += "]\n";
    }
    // All across clues come before the down clues, each group in reading order of the first
    // squares.
    for (const bool across : {true, false})
        for (int y = 0; y < grid.Height(); ++y)
            for (int x = 0; x < grid.Width(); ++x)
                for (const Light* light : grid.CellAt(x, y)->Lights()) {
                    // A light is met again at each of its squares, so it is written only at its
                    // first one. Lights without a clue are left out.
                    if (light->IsAcross() != across || light->Cells().front() != grid.CellAt(x, y) || !light->Clue())
                        continue;
                    const std::string& clue = *light->Clue();
                    std::string html = IsRtf(clue) ? ConvertRtf(clue, OutputHtml) : EscapeText(clue, OutputHtml);
                    // The expected text has plain quotation marks where the conversion to HTML
                    // writes an entity. The search goes on from the place just replaced.
                    for (std::size_t at = html.find("&quot;"); at != std::string::npos; at = html.find("&quot;", at))
                        html.replace(at, 6, "\"");
                    text += std::string(across ? "Across " : "Down ") + light->NumberText(true, nullptr) + " " + html +
                            "\n";
                }
    return text;
}

// The judge's lines for the file; the path is the test's own, so it goes on the command line quoted.
std::string Judge(const std::string& path) {
    const judge::Outcome outcome = judge::Run(std::string("node '") + kJudge + "' '" + path + "'", kJudgeTimeLimit);
    // This text can never equal an expected one, which begins with "size", so a missing node fails
    // the comparison with a readable message.
    return outcome.status < 0 ? "cannot start node" : outcome.output;
}

std::string WriteToFile(Document& document, const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(LV_TEST_TMP_DIR) / "ipuz-judge";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / name).string();
    // Binary mode keeps the bytes as written. The unnamed stream closes at the end of the
    // statement, so the file is complete before the judge opens it.
    std::ofstream(path, std::ios::binary) << WriteIpuz(document);
    return path;
}

TEST(IpuzJudge, AThirdPartyParserReadsWhatTheDocumentHolds) {
    // Stops here with instructions when the parser is absent, before two long text differences
    // could hide the reason.
    ASSERT_TRUE(std::filesystem::exists(LV_JUDGE_DIR + "/node_modules/@xwordly/xword-parser"))
        << "the ipuz judge is not installed: run scripts/install-deps";
    Document five;
    Sample5x5(five, fill_testing::WordList({"QUICK", "BROWN", "FOXES", "JUMPS", "OVER", "THE", "LAZY", "DOGS"}));
    EXPECT_EQ(Judge(WriteToFile(five, "five.ipuz")), Expected(five));
    Document fifteen;
    Sample15x15(fifteen);
    EXPECT_EQ(Judge(WriteToFile(fifteen, "fifteen.ipuz")), Expected(fifteen));
}

}  // namespace
