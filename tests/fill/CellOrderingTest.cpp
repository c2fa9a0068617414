/*
 * Checks the order in which the filler is to place a grid's cells. Dump writes the cell orders,
 * the slots and the cell table as one text, and the table of cases compares that text with a
 * complete expected dump, so a change in any of the three shows. The other tests read the same
 * records directly, for a start light and for a grid with a known letter and a light left out.
 * Each test calls Prepare first and reads the records only afterwards.
 */
#include "FillTesting.h"

#include "dictionary/KZDictionaryList.h"
#include "fill/FillerLargeMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

using namespace fill_testing;

namespace {

std::string Dump(FillerLargeMemory& filler, Grid& grid) {
    std::ostringstream out;
    for (int y = 0; y < grid.Height(); ++y) {
        // Orders from 0 up are places in the cell table. In the expected dumps -2 marks a cell
        // that lies in just one light, and -1 a block or a cell in no light.
        for (int x = 0; x < grid.Width(); ++x) out << filler.CellRecord(x, y).order << ' ';
        out << '\n';
    }
    for (const auto& slot : filler.Slots()) {
        const Extent e = slot->light->Extent();
        // Ranks in the expected dumps follow the entry that gives a slot its last crossing cell:
        // in the 4 x 4 grid 3,0d ends with entry 3, 2,0d with entry 7 and 0,0a with entry 9, hence
        // ranks 0, 1 and 2.
        out << "slot " << e.x1 << ',' << e.y1 << (slot->light->IsAcross() ? 'a' : 'd') << " rank " << slot->rank
            << " comp " << slot->component << '\n';
    }
    for (const auto& entry : filler.CellTable()) {
        // The closing record has to end the loop here, because the code below follows both slot
        // pointers of a record unconditionally.
        if (entry.last) break;
        out << "entry " << entry.order << " at " << entry.cell->Column() << ',' << entry.cell->Row();
        for (int d = 0; d < 2; ++d) {
            // In the expected dumps slot 0 is the one with more cells placed so far, or the across
            // one on a tie: at entry 6 of the 4 x 4 grid 2,0d has two and 0,2a one.
            const auto* s = entry.slot[d];
            const auto* v = entry.lookAhead[d];
            out << " s" << d << "=" << s->light->Extent().x1 << ',' << s->light->Extent().y1
                << (s->light->IsAcross() ? 'a' : 'd');
            // The look-ahead is the slot crossing this one at its next cell, given when it already
            // has a placed cell and gets no other before that. At entry 4 of the 4 x 4 grid 2,0d
            // goes on to (2,1), where 0,1a already holds (3,1). At entry 9 0,0d has none, since
            // entry 10 adds to 0,1a before (0,1) is reached.
            if (v)
                out << " la" << d << "=" << v->light->Extent().x1 << ',' << v->light->Extent().y1
                    << (v->light->IsAcross() ? 'a' : 'd');
        }
        out << '\n';
    }
    return out.str();
}

struct Case {
    const char* name;
    std::function<void(Grid&)> draw;
    const char* expected;
};

// Worked out by hand from the ordering criteria: with nothing known and no words, the column
// further right and then the higher row decide the first cell; cells touching placed cells, the
// start light, completing slots, neighbours in a slot, shareable lexicons and the smaller
// region follow.
const Case kCases[] = {
    {"all-checked 4 x 4",
     [](Grid& grid) {
         BlockedGrid(grid, {"....", "....", "....", "...."});
     },
     "9 8 4 0 \n"
     "11 10 5 1 \n"
     "14 12 6 2 \n"
     "15 13 7 3 \n"
     "slot 3,0d rank 0 comp 0\n"
     "slot 2,0d rank 1 comp 0\n"
     "slot 0,0a rank 2 comp 0\n"
     "slot 0,1a rank 3 comp 0\n"
     "slot 1,0d rank 4 comp 0\n"
     "slot 0,2a rank 5 comp 0\n"
     "slot 0,0d rank 6 comp 0\n"
     "slot 0,3a rank 7 comp 0\n"
     "entry 0 at 3,0 s0=0,0a s1=3,0d\n"
     "entry 1 at 3,1 s0=3,0d s1=0,1a\n"
     "entry 2 at 3,2 s0=3,0d s1=0,2a\n"
     "entry 3 at 3,3 s0=3,0d s1=0,3a\n"
     "entry 4 at 2,0 s0=0,0a s1=2,0d la1=0,1a\n"
     "entry 5 at 2,1 s0=0,1a s1=2,0d la1=0,2a\n"
     "entry 6 at 2,2 s0=2,0d la0=0,3a s1=0,2a\n"
     "entry 7 at 2,3 s0=2,0d s1=0,3a\n"
     "entry 8 at 1,0 s0=0,0a s1=1,0d la1=0,1a\n"
     "entry 9 at 0,0 s0=0,0a s1=0,0d\n"
     "entry 10 at 1,1 s0=0,1a la0=0,0d s1=1,0d la1=0,2a\n"
     "entry 11 at 0,1 s0=0,1a s1=0,0d\n"
     "entry 12 at 1,2 s0=0,2a la0=0,0d s1=1,0d la1=0,3a\n"
     "entry 13 at 1,3 s0=1,0d s1=0,3a\n"
     "entry 14 at 0,2 s0=0,2a s1=0,0d la1=0,3a\n"
     "entry 15 at 0,3 s0=0,3a s1=0,0d\n"},
    {"blocked 5 x 5",
     [](Grid& grid) {
         // Only the nine cells with even column and row lie in two lights, so the orders run from
         // 0 to 8.
         BlockedGrid(grid, {".....", ".#.#.", ".....", ".#.#.", "....."});
     },
     "4 -2 3 -2 0 \n"
     "-2 -1 -2 -1 -2 \n"
     "7 -2 5 -2 1 \n"
     "-2 -1 -2 -1 -2 \n"
     "8 -2 6 -2 2 \n"
     "slot 4,0d rank 0 comp 0\n"
     "slot 0,0a rank 1 comp 0\n"
     "slot 2,0d rank 2 comp 0\n"
     "slot 0,2a rank 3 comp 0\n"
     "slot 0,0d rank 4 comp 0\n"
     "slot 0,4a rank 5 comp 0\n"
     "entry 0 at 4,0 s0=0,0a s1=4,0d\n"
     "entry 1 at 4,2 s0=4,0d s1=0,2a\n"
     "entry 2 at 4,4 s0=4,0d s1=0,4a\n"
     "entry 3 at 2,0 s0=0,0a s1=2,0d la1=0,2a\n"
     "entry 4 at 0,0 s0=0,0a s1=0,0d\n"
     "entry 5 at 2,2 s0=0,2a la0=0,0d s1=2,0d la1=0,4a\n"
     "entry 6 at 2,4 s0=2,0d s1=0,4a\n"
     "entry 7 at 0,2 s0=0,2a s1=0,0d la1=0,4a\n"
     "entry 8 at 0,4 s0=0,4a s1=0,0d\n"},
    {"barred 7 x 7 in two regions",
     [](Grid& grid) {
         // Each row gives a light's first cell, last cell and step: {5, 2, 5, 6, 0, 1} runs down
         // column 5 from row 2 to row 6. The two groups of lights share no cell, and component 0
         // takes orders 0 and 1 before component 1 takes 2 to 5.
         BarredGrid(grid, 7, 7,
                    {{0, 0, 3, 0, 1, 0},
                     {0, 0, 0, 3, 0, 1},
                     {3, 0, 3, 3, 0, 1},
                     {0, 3, 3, 3, 1, 0},
                     {5, 2, 6, 2, 1, 0},
                     {5, 2, 5, 6, 0, 1},
                     {4, 6, 6, 6, 1, 0}});
     },
     "4 -2 -2 2 -1 -1 -1 \n"
     "-2 -1 -1 -2 -1 -1 -1 \n"
     "-2 -1 -1 -2 -1 0 -2 \n"
     "5 -2 -2 3 -1 -2 -1 \n"
     "-1 -1 -1 -1 -1 -2 -1 \n"
     "-1 -1 -1 -1 -1 -2 -1 \n"
     "-1 -1 -1 -1 -2 1 -2 \n"
     "slot 5,2a rank 0 comp 0\n"
     "slot 5,2d rank 1 comp 0\n"
     "slot 4,6a rank 2 comp 0\n"
     "slot 3,0d rank 3 comp 1\n"
     "slot 0,0a rank 4 comp 1\n"
     "slot 0,0d rank 5 comp 1\n"
     "slot 0,3a rank 6 comp 1\n"
     "entry 0 at 5,2 s0=5,2a s1=5,2d\n"
     "entry 1 at 5,6 s0=5,2d s1=4,6a\n"
     "entry 2 at 3,0 s0=0,0a s1=3,0d\n"
     "entry 3 at 3,3 s0=3,0d s1=0,3a\n"
     "entry 4 at 0,0 s0=0,0a s1=0,0d la1=0,3a\n"
     "entry 5 at 0,3 s0=0,3a s1=0,0d\n"},
};

TEST(CellOrdering, OrderRanksComponentsAndLookAheadOfSmallGrids) {
    for (const Case& c : kCases) {
        Grid grid;
        c.draw(grid);
        FillerLargeMemory filler(grid, nullptr, {});
        const int n = filler.Prepare(grid.Lights(), false);
        EXPECT_EQ(Dump(filler, grid), c.expected) << c.name;
        // The returned count is also the index of the closing record: 16, 9 and 6 for the three
        // grids.
        EXPECT_EQ(filler.CellTable().at(static_cast<std::size_t>(n)).last, 1) << c.name;
    }
}

TEST(CellOrdering, AStartLightHasItsCellsPlacedFirst) {
    Grid grid;
    BlockedGrid(grid, {"....", "....", "....", "...."});
    std::vector<Light*> lights = grid.Lights();
    Light* start = LightAt(grid, 0, 2, true);
    std::erase(lights, start);
    // The start light has to come first in the list when Prepare is passed true; it is erased
    // above so that it is not listed twice.
    lights.insert(lights.begin(), start);
    FillerLargeMemory filler(grid, nullptr, {});
    filler.Prepare(lights, true);
    for (int x = 0; x < 4; ++x) EXPECT_LT(filler.CellRecord(x, 2).order, 4) << x;
    EXPECT_EQ(filler.Slots().front()->light, start);
    EXPECT_EQ(filler.Slots().front()->rank, 0);
}

TEST(CellOrdering, KnownLettersAndLightsLeftOutMakeNoCrossings) {
    Grid grid;
    BlockedGrid(grid, {"A...", "....", "....", "...."});
    std::vector<Light*> lights = grid.Lights();
    Light* kept = LightAt(grid, 0, 3, true);
    std::erase(lights, kept);
    FillerLargeMemory filler(grid, nullptr, {});
    filler.Prepare(lights, false);
    // A known letter needs no placing and gets -1, as a block does.
    EXPECT_EQ(filler.CellRecord(0, 0).order, -1);
    // With the bottom across light left out, only the down light through this cell is being
    // filled, so it counts as a cell in one light.
    EXPECT_EQ(filler.CellRecord(1, 3).order, -2);
    struct Expected {
        int x;
        int y;
        bool across;
        bool fullyChecked;
        std::size_t crossings;
    };
    // Across slots are crossed by filled down lights in every cell; down slots run into the light
    // left out, and the known A takes (0, 0) out of both lights' crossings.
    const Expected expected[] = {{0, 0, true, true, 3},   {0, 0, false, false, 2}, {1, 0, false, false, 3},
                                 {2, 0, false, false, 3}, {3, 0, false, false, 3}, {0, 1, true, true, 4},
                                 {0, 2, true, true, 4}};
    // Equal sizes, together with finding each expected light below, show that the light left out
    // got no slot.
    ASSERT_EQ(filler.Slots().size(), std::size(expected));
    for (const Expected& e : expected) {
        const Light* light = LightAt(grid, e.x, e.y, e.across);
        const auto found = std::find_if(filler.Slots().begin(), filler.Slots().end(),
                                        [&](const auto& slot) { return slot->light == light; });
        ASSERT_NE(found, filler.Slots().end()) << e.x << ',' << e.y;
        EXPECT_EQ((*found)->fullyChecked, e.fullyChecked) << e.x << ',' << e.y;
        EXPECT_EQ((*found)->crossings.size(), e.crossings) << e.x << ',' << e.y;
    }
}

}  // namespace
