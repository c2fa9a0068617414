/*
 * Runs long random sequences of edits on a grid and checks after each one that cells and lights
 * still refer to each other correctly. RandomExtent supplies places for lights to be added or
 * moved to, and LinkFault describes every broken link it finds, or returns an empty text. The test
 * drives both from one seeded generator, so a failure reported with its seed and step can be
 * repeated in the same build.
 */
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "GridTestSupport.h"
#include "document/Grid.h"

namespace {
using testing_support::ExtentText;
using testing_support::FullGrid;

// The links between cells and lights: each light's cells run along its step and know
// their index in it; each cell holds at most one light of each direction, and only lights
// of the grid that hold it.
std::string LinkFault(const Grid& grid) {
    std::ostringstream fault;
    const std::vector<Light*> lights = grid.Lights();
    for (const Light* light : lights) {
        const Extent e = light->Extent();
        if (light->CellCount() < 1) fault << "empty light\n";
        for (int i = 0; i < light->CellCount(); ++i) {
            const Cell* cell = light->Cells()[i];
            if (cell->IndexIn(light) != i) fault << "index of cell " << i << " in " << ExtentText(e) << '\n';
            // Compares the cell itself, not its contents, with the one the extent leads to. A
            // light from 4,3 with step -1,0 must have the cell at 3,3 as its cell 1.
            if (cell != grid.CellAt(e.x1 + i * e.dx, e.y1 + i * e.dy))
                fault << "gap in " << ExtentText(e) << " at cell " << cell->Column() << ',' << cell->Row() << '\n';
        }
    }
    for (int y = 0; y < grid.Height(); ++y)
        for (int x = 0; x < grid.Width(); ++x) {
            const Cell& cell = *grid.CellAt(x, y);
            int across = 0;
            int count = 0;
            for (const Light* light : cell.Lights()) {
                ++count;
                across += light->IsAcross() ? 1 : 0;
                // Looks the pointer up among the grid's lights without following it any further.
                if (std::find(lights.begin(), lights.end(), light) == lights.end())
                    fault << "cell " << x << ',' << y << " holds a light the grid does not\n";
            }
            // What is left after taking the across lights from the count are the down lights, and
            // each direction may have one at most.
            if (across > 1 || count - across > 1) fault << "cell " << x << ',' << y << " light slots\n";
        }
    return fault.str();
}

Extent RandomExtent(std::mt19937& random, const Grid& grid) {
    // A count of zero or less gives 0 without drawing a number, which avoids a remainder by zero.
    const auto pick = [&](int n) { return n <= 0 ? 0 : static_cast<int>(random() % n); };
    const bool across = pick(2) == 0;
    const int length = 2 + pick(4);
    const int x = pick(grid.Width());
    const int y = pick(grid.Height());
    const int step = pick(4) == 0 ? -1 : 1;
    Extent e = across ? Extent{x, y, x + length - 1, y, 1, 0} : Extent{x, y, x, y + length - 1, 0, 1};
    // The far end is cut to the grid while it is still the second end, before any reversal. In a
    // grid 9 wide, a start at 7 with length 4 would end at 10 and is cut to 8; a start at 8 leaves
    // a single cell, so one-cell extents are tried as well.
    e.x2 = std::min(e.x2, grid.Width() - 1);
    e.y2 = std::min(e.y2, grid.Height() - 1);
    if (step < 0) e.Reverse();
    return e;
}

TEST(ModelConsistency, RandomEditsKeepCellsAndLightsLinked) {
    for (int checking : {0, 1}) {
        for (unsigned seed = 1; seed <= 8; ++seed) {
            Grid grid;
            FullGrid(grid, 9, 8, checking == 1);
            // Seed 1 gives 7919 without checking and 7920 with it, so the two kinds of grid get
            // different sequences. In all there are 16 runs of 80 steps.
            std::mt19937 random(seed * 7919 + checking);
            const auto pick = [&](int n) { return static_cast<int>(random() % n); };
            for (int step = 0; step < 80; ++step) {
                // Both settings are drawn anew before each edit, so one sequence mixes edits made
                // under different symmetries.
                grid.Setting(GridSetting::SymmetryType).SetOverride(pick(10));
                grid.Setting(GridSetting::DirectionUnnormalised).SetOverride(pick(2));
                // The lights are fetched again at each step, because an earlier edit may have
                // deleted some and a kept pointer could be stale. The test for an empty list also
                // keeps pick from being called with 0, which it does not guard against.
                std::vector<Light*> lights = grid.Lights();
                Light* light = lights.empty() ? nullptr : lights[pick(static_cast<int>(lights.size()))];
                std::ostringstream op;
                // Draws 0 to 10, so the default branch is one edit in eleven. If an edit that
                // needs a light is drawn when there is none, the step changes only the settings
                // and its name in the message stays empty.
                switch (pick(11)) {
                    case 0:
                        op << "block";
                        grid.BlockCell(pick(grid.Width()), pick(grid.Height()), pick(2) == 0);
                        break;
                    case 1: {
                        const Extent e = RandomExtent(random, grid);
                        op << "add " << ExtentText(e);
                        grid.AddLight(e);
                        break;
                    }
                    case 2:
                        if (light) {
                            const Extent e = RandomExtent(random, grid);
                            op << "move " << ExtentText(e);
                            grid.MoveLight(light, e, static_cast<Grid::MoveAdjustment>(pick(3)));
                        }
                        break;
                    case 3:
                        if (light) {
                            op << "reverse";
                            grid.ReverseLight(light);
                        }
                        break;
                    case 4:
                        if (light) {
                            op << "delete";
                            grid.DeleteLight(light);
                        }
                        break;
                    case 5:
                        if (light) {
                            op << "block light";
                            grid.BlockLight(light);
                        }
                        break;
                    case 6:
                        if (light) {
                            op << "type";
                            // The index runs from 0 to 5, so it can lie beyond the end of a short
                            // light.
                            light->TypeCharacter(pick(6), pick(2) == 0, static_cast<char>('A' + pick(26)));
                            grid.Refresh();
                        }
                        break;
                    case 7: {
                        op << "resize";
                        // The amounts run from -2 to 2, zero included, and the places from 0 up to
                        // and including the full width or height.
                        grid.Resize(pick(5) - 2, pick(grid.Width() + 1), pick(5) - 2, pick(grid.Height() + 1));
                        break;
                    }
                    case 8: {
                        op << "transpose";
                        Grid::SelectionState s;
                        grid.Transpose(pick(2) == 0 ? Grid::Transposition::Rotate : Grid::Transposition::Reflect, s);
                        break;
                    }
                    case 9:
                        op << "cell text";
                        // The text is empty, Q or QU, which covers clearing a cell and putting two
                        // letters in one.
                        grid.CellAt(pick(grid.Width()), pick(grid.Height()))
                            ->ReplaceText(1, std::string("QU").substr(0, pick(3)), RenewOwn);
                        grid.Refresh();
                        break;
                    default:
                        op << "restart";
                        grid.Restart(pick(6));
                        break;
                }
                // Stops the whole test at the first fault, since further edits would start from
                // broken links and hide which edit caused it.
                ASSERT_EQ(LinkFault(grid), "")
                    << "checking " << checking << " seed " << seed << " step " << step << ": " << op.str();
            }
        }
    }
}

}  // namespace
