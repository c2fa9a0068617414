/*
 * Checks that a layout model turns a small filled crossword into the expected text and list of
 * text pieces under three layouts. The fixture builds the grid, gives its lights clues,
 * explanations, enumerations and answers, and shares that grid with one model. A test picks a
 * layout with SetLayout, compares the flattened document with a literal string, then compares the
 * model's instances, copied into plain records, with a table of ranges. SetLayout has to come
 * before these reads, because text and records both follow the chosen layout.
 */
#include <gtest/gtest.h>

#include "../richtext/DocumentBuilder.h"
#include "FillTesting.h"
#include "LayoutTesting.h"
#include "dictionary/KZDictionaryList.h"
#include "layout/LayoutModel.h"
#include "layout/LayoutText.h"
#include "layout/LayoutViewPrintContext.h"

using namespace layout_testing;
using layout::LayoutModel;

namespace {

// Plain copy of one model instance, so that whole lists compare with ==. The range is half-open
// over the flattened text: {19,24} covers "Alpha" in the puzzle layout, and equal ends mark a
// piece with no text.
struct Record {
    std::uint32_t start, end;
    // In the expected tables kind 1 marks a light's own data, with item 0 for number, 1 clue, 2
    // explanation, 3 enumeration and 4 answer.
    int kind, item;
    std::string owner;  // the light's label, or empty
    friend bool operator==(const Record&, const Record&) = default;
};
// GoogleTest finds this by argument-dependent lookup and prints readable fields when a comparison
// fails.
std::ostream& operator<<(std::ostream& out, const Record& r) {
    return out << '{' << r.start << ',' << r.end << ",k" << r.kind << ",i" << r.item << ',' << r.owner << '}';
}

// A 5 x 5 crossword under the fixture template: 1, 4 and 5 across, 1, 2 and 3 down. 4 across has
// no clue, 5 across no explanation, 3 down no enumeration.
struct ModelFixture : ::testing::Test {
    ModelFixture() {
        fill_testing::BlockedGrid(grid, {".....", ".#.#.", ".....", ".#.#.", "....."});
        grid.LoadLayout(std::string(LV_FIXTURES_DIR) + "/layout/fixture.lvl", false);
        // x and y are the zero-based column and row of the light's first cell: {0, 2, true} is 4
        // across.
        const struct {
            int x, y;
            bool across;
            MaybeText clue, explanation, enumeration;
        } lights[] = {
            {0, 0, true, std::string("Alpha"), std::string("Why A"), std::string("5")},
            {0, 2, true, std::nullopt, std::string("Why D"), std::string("5")},
            {0, 4, true, std::string("Echo"), std::nullopt, std::string("5")},
            {0, 0, false, std::string("Delta"), std::string("Why 1"), std::string("5")},
            {2, 0, false, std::string("Bravo"), std::string("Why 2"), std::string("2,3")},
            {4, 0, false, std::string("Charlie"), std::string("Why 3"), std::string("")},
        };
        for (const auto& l : lights) {
            Light* light = fill_testing::LightAt(grid, l.x, l.y, l.across);
            light->SetClue(l.clue, false);
            light->SetExplanation(l.explanation, false);
            light->SetEnumeration(l.enumeration);
        }
        grid.Refresh();
        // These answers cross at column 2, row 0, with P in one and B in the other. The
        // publication text expects both in full, so neither may overwrite the other.
        fill_testing::LightAt(grid, 0, 0, true)->SetAnswer(std::string("ALPHA"));
        fill_testing::LightAt(grid, 2, 0, false)->SetAnswer(std::string("Br-vo"));
    }
    // The body runs before members are destroyed, so the lists are released while grid and model
    // still exist.
    ~ModelFixture() override { KZDictionaryList::ReleaseAll(); }

    std::vector<Record> Records() const {
        std::vector<Record> records;
        // Keeps the model's order, which the vector comparison checks too. A piece without an
        // owner gets an empty label.
        for (const auto& r : model.Instances())
            records.push_back({r->start, r->end, r->kind, r->item, r->owner ? r->owner->Label(false) : ""});
        return records;
    }

    Grid grid;
    FakeGridSource source{8640, 12960};
    gdi::RecordingContext dc;
    // Declared last because it is constructed from the three members above, which must already
    // exist.
    LayoutModel model{grid, source, dc};
};

TEST_F(ModelFixture, PuzzleListsLightsWithCluesAndKeepsAPlaceForTheOthers) {
    model.SetLayout(layout::Puzzle);
    EXPECT_EQ(Flatten(model.Document()),
              "Fixture\n\x07\nAcross\n1\tAlpha [5]\n5\tEcho [5]\nDown\n1\tDelta [5]\n2\tBravo [2,3]\n3\tCharlie\n");
    EXPECT_TRUE(model.Document().HoldsAcrossList);
    EXPECT_TRUE(model.Document().HoldsDownList);
    EXPECT_TRUE(model.Document().HoldsGridPicture);
    // Pieces of the macro, the title field, then each listed light's line: its schema pieces
    // around number, clue and the enumeration's own pieces; 4 across keeps an empty clue.
    const std::vector<Record> expected{
        {0, 0, 0, 0, ""},     {0, 7, 0, 7, ""},     {7, 17, 0, 0, ""},    {17, 17, 0, 4, "1X"}, {17, 18, 1, 0, "1X"},
        {18, 19, 0, 4, "1X"}, {19, 24, 1, 1, "1X"}, {24, 24, 0, 4, "1X"}, {24, 26, 0, 3, "1X"}, {26, 27, 1, 3, "1X"},
        {27, 28, 0, 3, "1X"}, {28, 29, 0, 4, "1X"}, {29, 29, 1, 1, "4X"}, {29, 29, 0, 4, "5X"}, {29, 30, 1, 0, "5X"},
        {30, 31, 0, 4, "5X"}, {31, 35, 1, 1, "5X"}, {35, 35, 0, 4, "5X"}, {35, 37, 0, 3, "5X"}, {37, 38, 1, 3, "5X"},
        {38, 39, 0, 3, "5X"}, {39, 40, 0, 4, "5X"}, {40, 45, 0, 0, ""},   {45, 45, 0, 4, "1Y"}, {45, 46, 1, 0, "1Y"},
        {46, 47, 0, 4, "1Y"}, {47, 52, 1, 1, "1Y"}, {52, 52, 0, 4, "1Y"}, {52, 54, 0, 3, "1Y"}, {54, 55, 1, 3, "1Y"},
        {55, 56, 0, 3, "1Y"}, {56, 57, 0, 4, "1Y"}, {57, 57, 0, 4, "2Y"}, {57, 58, 1, 0, "2Y"}, {58, 59, 0, 4, "2Y"},
        {59, 64, 1, 1, "2Y"}, {64, 64, 0, 4, "2Y"}, {64, 66, 0, 3, "2Y"}, {66, 69, 1, 3, "2Y"}, {69, 70, 0, 3, "2Y"},
        {70, 71, 0, 4, "2Y"}, {71, 71, 0, 4, "3Y"}, {71, 72, 1, 0, "3Y"}, {72, 73, 0, 4, "3Y"}, {73, 80, 1, 1, "3Y"},
        {80, 80, 1, 3, "3Y"}, {80, 80, 0, 4, "3Y"}, {80, 81, 0, 4, "3Y"}, {81, 81, 0, 0, ""},
    };
    // 4 across adds only {29,29}, so 5 across starts at 29 as well. 3 down keeps an empty
    // enumeration at {80,80} but has no bracket pieces like 2 down's {64,66} and {69,70}.
    EXPECT_EQ(Records(), expected);
}

TEST_F(ModelFixture, SolutionsListLightsWithExplanationsInTheirSchemas) {
    model.SetLayout(layout::Publication);
    // Down lights come first here. A light without an answer is still listed, as in "3 .", where
    // the answer is the empty {17,17}.
    EXPECT_EQ(Flatten(model.Document()), "\x07\n1 .\t2 Br-vo.\t3 .\t1 ALPHA.\t4 .\t\n");
    EXPECT_FALSE(model.Document().HoldsDownList == 0);
    const std::vector<Record> publication{
        {0, 2, 0, 1, ""},     {2, 2, 0, 5, "1Y"},   {2, 3, 1, 0, "1Y"},   {3, 4, 0, 5, "1Y"},   {4, 4, 1, 4, "1Y"},
        {4, 6, 0, 5, "1Y"},   {6, 6, 0, 5, "2Y"},   {6, 7, 1, 0, "2Y"},   {7, 8, 0, 5, "2Y"},   {8, 13, 1, 4, "2Y"},
        {13, 15, 0, 5, "2Y"}, {15, 15, 0, 5, "3Y"}, {15, 16, 1, 0, "3Y"}, {16, 17, 0, 5, "3Y"}, {17, 17, 1, 4, "3Y"},
        {17, 19, 0, 5, "3Y"}, {19, 19, 0, 1, ""},   {19, 19, 0, 5, "1X"}, {19, 20, 1, 0, "1X"}, {20, 21, 0, 5, "1X"},
        {21, 26, 1, 4, "1X"}, {26, 28, 0, 5, "1X"}, {28, 28, 0, 5, "4X"}, {28, 29, 1, 0, "4X"}, {29, 30, 0, 5, "4X"},
        {30, 30, 1, 4, "4X"}, {30, 32, 0, 5, "4X"}, {32, 32, 0, 1, ""},   {32, 32, 1, 2, "5X"},
    };
    EXPECT_EQ(Records(), publication);
    // Reuses the same model: offsets restart at 0 and no publication pieces may remain.
    model.SetLayout(layout::Solution);
    EXPECT_EQ(Flatten(model.Document()), "By Tester\n1: Why A4: Why D\n");
    EXPECT_FALSE(model.Document().HoldsGridPicture);
    EXPECT_FALSE(model.Document().HoldsDownList);
    const std::vector<Record> solution{
        {0, 3, 0, 2, ""},     {3, 9, 0, 8, ""},     {9, 10, 0, 2, ""},    {10, 10, 0, 6, "1X"}, {10, 11, 1, 0, "1X"},
        {11, 13, 0, 6, "1X"}, {13, 18, 1, 2, "1X"}, {18, 18, 0, 6, "1X"}, {18, 18, 0, 6, "4X"}, {18, 19, 1, 0, "4X"},
        {19, 21, 0, 6, "4X"}, {21, 26, 1, 2, "4X"}, {26, 26, 0, 2, ""},   {26, 26, 0, 6, "4X"}, {26, 26, 1, 2, "5X"},
    };
    // 5 across has no explanation, so only an empty {26,26} stands for it; down lights are absent
    // although they have explanations.
    EXPECT_EQ(Records(), solution);
}

}  // namespace
