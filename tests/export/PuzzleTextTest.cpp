/*
 * Checks how the export flags decide which parts and pictures go into the puzzle text. One test
 * takes the flag bits apart by kind. The others go through a helper that fills three layout macros
 * and answers each request for a picture with a short tag such as [0n], so the output itself shows
 * which kind and numbers choice reached the callback.
 */
#include <gtest/gtest.h>

#include "ExportTesting.h"
#include "export/PuzzleText.h"

namespace {
using namespace export_testing;
using namespace exporting;

TEST(ExportContentFlags, PartsAndNumbersByKind) {
    // The bits do not follow the order of the kinds: kind 1 has 0x10 and 0x20, kind 2 has 0x04 and
    // 0x08. Kinds outside 0 to 2 match nothing, even with all six bits set.
    const struct {
        int flags, kind;
        bool part, numbers;
    } cases[] = {
        {0x01, 0, true, false},  {0x02, 0, false, true},   {0x10, 1, true, false},
        {0x20, 1, false, true},  {0x04, 2, true, false},   {0x08, 2, false, true},
        {0x3f, 3, false, false}, {0x3f, -1, false, false}, {0x3e, 0, false, true},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(WantsPart(each.flags, each.kind), each.part) << each.flags << " " << each.kind;
        EXPECT_EQ(WantsNumbers(each.flags, each.kind), each.numbers) << each.flags << " " << each.kind;
    }
}

// The layouts of the three parts, each picture named by its part and numbers flag.
std::string PuzzleText(int flags, OutputMode mode) {
    Document document;
    Sample3x3(document);
    Grid& grid = document.grid;
    // {Grid} stands for a picture, while {Lbrace} and {Rbrace} give literal braces that are not
    // taken as a field.
    grid.SetMacro("_puzzle", "Puzzle {Grid} and {Grid} {Lbrace}x{Rbrace}");
    grid.SetMacro("_publication", "Solution {Grid}");
    grid.SetMacro("_solution", "Full, no grid");
    return WritePuzzleText(grid, flags, mode, [](int kind, bool numbers) {
        return "[" + std::to_string(kind) + (numbers ? "n" : "") + "]";
    });
}

TEST(WritePuzzleText, EachGridFieldTakesItsOwnPartsPicture) {
    // 0x02 asks for numbers in kind 0 only, so its tags carry the n and the one of kind 1 does
    // not.
    const std::string plain = PuzzleText(0x01 | 0x02 | 0x10 | 0x04, OutputPlainText);
    EXPECT_NE(plain.find("Puzzle [0n] and [0n] {x}"), std::string::npos) << plain;
    EXPECT_NE(plain.find("Solution [1]"), std::string::npos) << plain;
    EXPECT_NE(plain.find("Full, no grid"), std::string::npos) << plain;
    EXPECT_LT(plain.find("Solution"), plain.find("Full"));
    EXPECT_EQ(plain.find('\x07'), std::string::npos);

    const std::string solutionOnly = PuzzleText(0x10 | 0x20, OutputPlainText);
    EXPECT_NE(solutionOnly.find("Solution [1n]"), std::string::npos) << solutionOnly;
    EXPECT_EQ(solutionOnly.find("Puzzle"), std::string::npos);
}

TEST(WritePuzzleText, RtfKeepsEscapedBracesAndStartsPartsOnNewPages) {
    const std::string rtf = PuzzleText(0x01 | 0x10, OutputRtfGroup);
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u) << rtf;
    // Bare braces delimit groups in RTF, so literal ones need the backslash.
    EXPECT_NE(rtf.find("Puzzle [0] and [0] \\{x\\}"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\sect\\sectd\\sbkpage Solution [1]"), std::string::npos) << rtf;
}

TEST(WritePuzzleText, NothingWantedIsAnEmptyDocument) {
    EXPECT_EQ(PuzzleText(0, OutputPlainText), "");
    // With no part chosen the RTF opening is still written, whereas plain text is empty.
    EXPECT_EQ(PuzzleText(0, OutputRtfGroup).rfind("{\\rtf1", 0), 0u);
}

}  // namespace
