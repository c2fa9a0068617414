/*
 * Feeds short template texts and one stock file to TemplatePreview and checks the size,
 * description, statistics and cell flags it works out. Most tests go through Read, which puts the
 * text in a stream and checks whether it was accepted. The custom grid test uses no text and
 * builds its cells from a size and a pattern number.
 */
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "persist/FileUtilities.h"
#include "shell/TemplatePreview.h"

namespace {

using P = TemplatePreview;

// Five columns by four rows, so the last cell is (4, 3). Tests append their own lines to this.
constexpr const char* kHeader = "[Lorivane 60]\r\n[Grid 5 4]\r\n";

// Returns the preview even when reading fails, so that a caller can look at what a refused
// template leaves behind.
TemplatePreview Read(const std::string& text, bool expected = true) {
    std::istringstream in(text);
    TemplatePreview preview;
    EXPECT_EQ(preview.Read(in), expected) << text;
    return preview;
}

TEST(TemplatePreview, TheStockTemplateCountsItsLightsByLength) {
    std::ifstream in(ProgramFolder() + "/Stock Blocked Grids/15x15 34 answers.lvt", std::ios::binary);
    ASSERT_TRUE(in);
    TemplatePreview preview;
    ASSERT_TRUE(preview.Read(in));
    EXPECT_EQ(preview.Columns(), 15);
    EXPECT_EQ(preview.Rows(), 15);
    EXPECT_TRUE(preview.Statistics().starts_with("34 answers:\n")) << preview.Statistics();
    EXPECT_EQ(preview.CheckingType(), 1);
}

TEST(TemplatePreview, LightsMarkTheirCellsAndJoinThemAlongTheirRun) {
    // A light gives its start column and row, then its end column and row, and the end cell is not
    // part of it. From 0 to 3 it covers columns 0, 1 and 2.
    const TemplatePreview p =
        Read(std::string(kHeader) + "Description=Small\r\n[Light 0 0 3 0]\r\n[Light 4 3 1 3]\r\n[Light 4 0 4 3]\r\n");
    EXPECT_EQ(p.Description(), "Small");
    EXPECT_FALSE(p.UnchModel().has_value());
    EXPECT_FALSE(p.CheckingType().has_value());
    EXPECT_EQ(p.Cell(0, 0), P::LightCell | P::LeftBoundary | P::TopBoundary);
    EXPECT_EQ(p.Cell(1, 0), P::LightCell | P::TopBoundary);
    EXPECT_EQ(p.Cell(3, 0), P::LeftBoundary | P::TopBoundary) << "one past the end is not the light's";
    // Running left from 4 to 1: its first cell in reading order is 2.
    EXPECT_EQ(p.Cell(2, 3), P::LightCell | P::LeftBoundary | P::TopBoundary);
    EXPECT_EQ(p.Cell(4, 3), P::LightCell | P::TopBoundary) << "it starts at 4";
    EXPECT_EQ(p.Cell(1, 3), P::LeftBoundary | P::TopBoundary) << "and stops before 1";
    EXPECT_EQ(p.Cell(3, 3), P::LightCell | P::TopBoundary);
    // Second cell of the light running down: it is joined to the cell above, so it has no top
    // boundary but keeps its left one.
    EXPECT_EQ(p.Cell(4, 1), P::LightCell | P::LeftBoundary);
    EXPECT_EQ(p.Statistics(), "3 answers:\n 3 of length 3");
}

TEST(TemplatePreview, BlockHolesBeforeAndInsideCellSections) {
    // Before any cell section BlockHole sets every cell; inside one it sets that cell alone.
    const TemplatePreview all = Read(
        std::string(kHeader) + "UnchModel=2,1,3\r\nCheckingType=0\r\nBlockHole=1\r\n[Cell 1 1]\r\nBlockHole=0\r\n");
    EXPECT_EQ(all.UnchModel(), "2,1,3");
    EXPECT_EQ(all.CheckingType(), 0);
    EXPECT_EQ(all.Cell(0, 0) & P::Hole, P::Hole);
    EXPECT_EQ(all.Cell(1, 1) & P::Hole, 0);
    // Cell 9 9 lies outside the grid, and its setting must neither fail the read nor reach another
    // cell.
    const TemplatePreview one =
        Read(std::string(kHeader) + "BlockHole=0\r\n[Cell 2 3]\r\nBlockHole=1\r\n[Cell 9 9]\r\nBlockHole=1\r\n");
    EXPECT_EQ(one.Cell(0, 0) & P::Hole, 0);
    EXPECT_EQ(one.Cell(2, 3) & P::Hole, P::Hole);
}

TEST(TemplatePreview, LightsThatAreNotStraightOrLeaveTheGridAreSkipped) {
    const char* const lights[] = {
        "[Light 0 0 3 3]",           // oblique
        "[Light 0 0 0 0]",           // no cell at all
        "[Light 0 0 9 0]",           // runs off the grid
        "[Light -3 0 2 0]",          // starts off it
        "[Light 0 0 2147483647 0]",  // a walk that would never end
        "[Light 0 0 -2147483647 0]",
        "[Light 1 2]",  // too few numbers
    };
    for (const char* light : lights) {
        // The read still succeeds: a bad light is dropped without making the template invalid.
        const TemplatePreview p = Read(std::string(kHeader) + light + "\r\n");
        EXPECT_EQ(p.Statistics(), "0 answers:") << light;
        for (int row = 0; row < p.Rows(); ++row)
            for (int column = 0; column < p.Columns(); ++column)
                EXPECT_EQ(p.Cell(column, row) & P::LightCell, 0) << light;
    }
}

TEST(TemplatePreview, ABadHeaderIsAnInvalidTemplate) {
    // In turn: no text, sections in the wrong order, no columns, and one column over the limit of
    // 100.
    for (const char* text : {"", "[Grid 5 5]\r\n[Lorivane 60]\r\n", "[Lorivane 60]\r\n[Grid 0 5]\r\n",
                             "[Lorivane 60]\r\n[Grid 101 5]\r\n"}) {
        const TemplatePreview p = Read(text, false);
        EXPECT_TRUE(p.IsEmpty()) << text;
        EXPECT_EQ(p.Description(), "-- TEMPLATE INVALID --") << text;
    }
}

TEST(TemplatePreview, CustomGridsFollowTheStartingPattern) {
    TemplatePreview p;
    // Pattern 2 clears the cells whose row and column, counted from one, are both even, such as
    // (1, 1) counted from zero.
    p.MakeCustom(13, 13, 2);
    ASSERT_EQ(p.Columns(), 13);
    for (int row = 0; row < 13; ++row)
        for (int column = 0; column < 13; ++column)
            EXPECT_EQ(p.Cell(column, row) == 0, (row + 1) % 2 == 0 && (column + 1) % 2 == 0) << column << "," << row;
    p.MakeCustom(15, 15, 0);
    EXPECT_EQ(p.Cell(7, 7), 0);
    p.MakeCustom(15, 15, 1);
    EXPECT_EQ(p.Cell(7, 7), P::LightCell);
    // A size outside 1 to 100 in either direction also clears the grid made by the call before.
    for (const auto& [columns, rows] : {std::pair{0, 5}, std::pair{101, 5}, std::pair{5, 0}, std::pair{5, 101}}) {
        p.MakeCustom(columns, rows, 1);
        EXPECT_TRUE(p.IsEmpty()) << columns << " x " << rows;
    }
}

}  // namespace
