// Files in the shapes that other programs write, and the numbering and clue matching of the grid
// built from a document.
#include <gtest/gtest.h>

#include "ExportTesting.h"

namespace {
using namespace export_testing;

// Each summary gives the grid row by row, then one line per light: number, A or D for the
// direction, its letters and its clue. In the rows '#' is a block, '_' a hole, '.' a square
// without a letter, and brackets hold several letters in one square, as in [TH]7E. A light without
// a number starts with the bare direction letter, as in the diagramless case. One without a clue
// ends in a space.
TEST(IpuzFixtures, OpenWithTheirResultReportsAndGrid) {
    const struct {
        const char* file;
        int bits;
        const char* report;
        const char* summary;
    } cases[] = {
        {"standard-example.ipuz", 0, "",
         "CA#\nBOT\n_LO\n1A CA OK, in Rome\n3A BOT Robot's relative\n5A LO Laugh out loud\n1D CB Taxi\n2D AOL "
         "Exclamation\n4D TO Also\n"},
        {"rebus-and-digits.ipuz", 0, "", "[TH]7E\n1A TH7E Rebus and a digit\n"},
        {"string-numbers.ipuz", 0, "", "AB\nCD\n1A AB Top\n3A CD Bottom\n1D AC Left\n2D BD Right\n"},
        {"other-lists.ipuz", 0x80, "Diagonal:Corner to corner in Clues\nZones in Clues",
         "AB\nCD\n1A AB Top\n3A CD Bottom\n1D AC Left\n2D BD Right\n"},
        {"labelled-directions.ipuz", 0, "", "AB\nCD\n1A AB Top\n3A CD Bottom\n1D AC Left\n2D BD Right\n"},
        {"bars-with-marks.ipuz", 0, "", "PAT\nONE\nAA PA Pa\nCA ONE One\nAD PO Po\nD AN \nBD TE Te\n"},
        {"shaded-cells.ipuz", 0, "", "ON\n1A ON Switched\n"},
        {"null-squares.ipuz", 0, "", "_A_\nBED\n_T_\n2A BED Sleep here\n1D AET Consumed\n"},
        {"custom-empty.ipuz", 0, "", "A.#\n1A A. Two letters\n"},
        {"no-solution.ipuz", 0, "", "..\n..\n1A .. Top\n3A .. Bottom\n1D .. Left\n2D .. Right\n"},
        {"fewer-clues.ipuz", 0, "", "AB\nCD\n1A AB \n3A CD Bottom\n1D AC \n2D BD \n"},
        {"clues-with-cells.ipuz", 0x80, "cells in Clue\ncontinued in Clue",
         "AB\nCD\n1A AB Top\n3A CD Bottom\n1D AC Left\n2D BD \n"},
        {"diagramless.ipuz", 0, "", "AB\nCD\nA AB Top\nA CD Bottom\nD AC Left\nD BD Right\n"},
    };
    // A new document for each file, so neither grid nor report can carry over from the one before.
    for (const auto& each : cases) {
        Document document;
        // The bits are compared exactly: 0 means nothing to report, and 0x80 goes with the files
        // whose report names skipped parts.
        EXPECT_EQ(ReadIpuz(document, ReadFile(FixturePath(each.file))), each.bits) << each.file;
        EXPECT_EQ(document.grid.UnrecognisedPartsText(), each.report) << each.file;
        EXPECT_EQ(Summary(document.grid), each.summary) << each.file;
    }
}

TEST(IpuzFixtures, WhatTheFilesCarryBesideTheLetters) {
    Document example;
    ReadIpuz(example, ReadFile(FixturePath("standard-example.ipuz")));
    EXPECT_EQ(example.grid.CellAt(0, 0)->Marker(), 1);
    EXPECT_EQ(example.grid.CellAt(1, 1)->Marker(), 1);
    // The publisher comes back as RTF, so only its opening is compared. The date in the next line
    // is plain text.
    EXPECT_EQ(example.grid.MacroText("Publisher", false, OutputNone).substr(0, 6), "{\\rtf1");
    EXPECT_EQ(example.grid.MacroText("Date", false, OutputNone), "3/13/2011");
    EXPECT_EQ(example.grid.SettingValue(GridSetting::CheckingType), 1);

    Document bars;
    ReadIpuz(bars, ReadFile(FixturePath("bars-with-marks.ipuz")));
    EXPECT_EQ(bars.grid.SettingValue(GridSetting::CheckingType), 0);
    // The mark is read through the same call as a number, in slot 2. The stored number itself is
    // slot 0 in the numbering tests below.
    EXPECT_EQ(bars.grid.CellAt(0, 1)->GetNumberText(2), "x");

    Document shaded;
    ReadIpuz(shaded, ReadFile(FixturePath("shaded-cells.ipuz")));
    EXPECT_EQ(shaded.grid.CellAt(0, 0)->BackgroundColour(), ui::Rgb(0xff, 0xff, 0));
    EXPECT_EQ(shaded.grid.CellAt(1, 0)->BackgroundColour(), ui::Rgb(0xc0, 0xc0, 0xc0));
    EXPECT_EQ(shaded.grid.CellAt(1, 0)->HighlightColour(), ui::Rgb(0xff, 0, 0));

    Document cells;
    ReadIpuz(cells, ReadFile(FixturePath("clues-with-cells.ipuz")));
    // CellAt takes the column first, so this is the first square of the second row, and true asks
    // for its across light, the one with the clue "Bottom".
    const Light* bottom = cells.grid.CellAt(0, 1)->GetLight(true);
    EXPECT_TRUE(bottom->TextDecoupled());
    EXPECT_EQ(bottom->Enumeration(), "2");

    Document diagramless;
    ReadIpuz(diagramless, ReadFile(FixturePath("diagramless.ipuz")));
    EXPECT_EQ(diagramless.grid.MacroText("IpuzKind", false, OutputNone), "http://ipuz.org/crossword/diagramless#1");
}

// Numbers the grid gives by itself stay automatic; others are stored. Clues go to lights by
// number, the rest in order.
TEST(IpuzNumbering, NumbersAndClueMatching) {
    // The puzzle text is pasted straight after its key, so a case can add further members behind
    // the array, as the second one does with its solution. Matching by number comes first: in "a
    // number out of order" clues 3 and 1 go to their own lights, and "z", which matches none,
    // takes the free light 2. The order of the file counts only for such leftovers.
    const struct {
        const char* name;
        const char* puzzle;
        const char* clues;
        const char* summary;
    } cases[] = {
        {"automatic numbers", R"([[1,2,3],[4,0,0]])",
         R"({"Across":[[1,"a"],[4,"b"]],"Down":[[1,"c"],[2,"d"],[3,"e"]]})",
         "...\n...\n1A ... a\n4A ... b\n1D .. c\n2D .. d\n3D .. e\n"},
        {"seven where the count is four", R"([[1,2],[7,0]],"solution":[["A","B"],["C","D"]])",
         R"({"Across":[[1,"a"],[7,"b"]],"Down":[[1,"c"],[2,"d"]]})", "AB\nCD\n1A AB a\n7A CD b\n1D AC c\n2D BD d\n"},
        {"the empty value takes no number", R"([[0,0],[0,0]])", R"({"Across":[[1,"a"],[3,"b"]]})",
         "..\n..\nA .. a\nA .. b\nD .. \nD .. \n"},
        {"lettered numbers", R"([["A","B"],["C",0]])",
         R"({"Across":[["A","a"],["C","b"]],"Down":[["B","d"],["A","c"]]})",
         "..\n..\nAA .. a\nCA .. b\nAD .. c\nBD .. d\n"},
        {"clues numbered 1, 4, 6", R"([[1,0,0],["#","#","#"],[4,0,0],["#","#","#"],[6,0,0]])",
         R"({"Across":[[6,"six"],[1,"one"],[4,"four"]]})",
         "...\n###\n...\n###\n...\n1A ... one\n4A ... four\n6A ... six\n"},
        {"unmatched clues in order", R"([[1,0],["#","#"],[2,0]])", R"({"Across":[["x","first"],["y","second"]]})",
         "..\n##\n..\n1A .. first\n2A .. second\n"},
        {"unmatched clues fill the gaps", R"([[1,0],["#","#"],[2,0],["#","#"],[3,0]])",
         R"({"Across":[["x","first"],[2,"two"],["y","third"]]})",
         "..\n##\n..\n##\n..\n1A .. first\n2A .. two\n3A .. third\n"},
        {"a number out of order", R"([[1,0],["#","#"],[2,0],["#","#"],[3,0]])",
         R"({"Across":[[3,"three"],[1,"one"],["z","rest"]]})",
         "..\n##\n..\n##\n..\n1A .. one\n2A .. rest\n3A .. three\n"},
        {"an isolated square is a light", R"([[1,"#",2]])", R"({"Across":[[1,"a"],[2,"b"]]})", ".#.\n1A . a\n2A . b\n"},
        {"short rows end in holes", R"([[1,0,0],[2]])", R"({"Across":[[1,"a"]]})", "...\n.__\n1A ... a\n1D .. \n"},
    };
    for (const auto& each : cases) {
        Document document;
        const std::string text = std::string(R"({"puzzle":)") + each.puzzle + R"(,"clues":)" + each.clues + "}";
        // The report is added to the message because a result other than 0 would not say which
        // part was skipped.
        EXPECT_EQ(ReadIpuz(document, text), 0) << each.name << "\n" << document.grid.UnrecognisedPartsText();
        EXPECT_EQ(Summary(document.grid), each.summary) << each.name;
    }
}

TEST(IpuzNumbering, AStoredNumberRestartsTheCount) {
    Document document;
    // Counting alone would give the third square of the top row 2. The file says 7, so 7 is
    // stored, and the next start, in the bottom row, is then 8 by counting and needs nothing
    // stored.
    ASSERT_EQ(ReadIpuz(document, R"({"puzzle":[[1,0,7],["#","#",0],[8,0,0]]})"), 0);
    // The 7 is looked up on the down light, the one that starts at this square and runs through
    // all three rows.
    EXPECT_EQ(document.grid.CellAt(2, 0)->GetLight(false)->GetNumberText(0), "7");
    EXPECT_EQ(document.grid.CellAt(0, 2)->GetComputedNumber(), "8");
    // Slot 0 holds only a number set by hand. It is empty here because the 8 in the file agrees
    // with the count.
    EXPECT_FALSE(document.grid.CellAt(0, 2)->GetLight(true)->GetNumberText(0).has_value());
    // Only numbers of up to nine digits restart the count, as the grid's own numbering does.
    Document huge;
    ASSERT_EQ(ReadIpuz(huge, R"({"puzzle":[[1,0,"99999999999"],["#","#",0],[2,0,0]]})"), 0);
    EXPECT_EQ(huge.grid.CellAt(2, 0)->GetComputedNumber(), "99999999999");
    // The eleven-digit number is kept as text and passed over, so the count goes on from 1 to 2.
    EXPECT_EQ(huge.grid.CellAt(0, 2)->GetComputedNumber(), "2");
    EXPECT_FALSE(huge.grid.CellAt(0, 2)->GetLight(true)->GetNumberText(0).has_value());
}

}  // namespace
