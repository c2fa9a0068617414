/*
 * Builds the dictionaries and grids that the fill tests run on. Word lists become dictionary files
 * whose paths are handed back for Grid::SetDictionary. A grid gets its cells and setting overrides
 * first, then its lights, then a Refresh; LightAt can then pick out a light without relying on the
 * order of Lights().
 */
#include "FillTesting.h"

#include "DictionaryTesting.h"

#include <gtest/gtest.h>

namespace fill_testing {

std::string WordList(const std::vector<std::string>& words, const std::string& name) {
    const std::string path = testing_dictionary::MakeTestFolder() + "/" + name + ".kzd";
    testing_dictionary::VectorSource source(testing_dictionary::WordRecords(words));
    // EXPECT rather than ASSERT, since gtest allows ASSERT only in functions returning void; the
    // path is returned even after a failed build.
    EXPECT_TRUE(testing_dictionary::BuildDictionary(source, path));
    return path;
}

void BlockedGrid(Grid& grid, const std::vector<std::string>& rows) {
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows[0].size());
    grid.AllocateCells(width, height);
    grid.Setting(GridSetting::CheckingType).SetOverride(1);
    grid.Setting(GridSetting::SymmetryType).SetOverride(0);
    const auto open = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height &&
               rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] != '#';
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // A run starts at an open cell with none before it and one after it, so a single cell
            // makes no light. In the row ".#.." cell 0 is skipped, while x = 2 starts a light that
            // ends at 3.
            if (open(x, y) && !open(x - 1, y) && open(x + 1, y)) {
                int end = x;
                while (open(end + 1, y)) ++end;
                grid.CreateLights({{x, y, end, y, 1, 0}});
            }
            if (open(x, y) && !open(x, y - 1) && open(x, y + 1)) {
                int end = y;
                while (open(x, end + 1)) ++end;
                grid.CreateLights({{x, y, x, end, 0, 1}});
            }
        }
    grid.Refresh();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            if (c == '#' || c == '.') continue;
            // Letters go in through a light, so this pass has to follow the one that creates them,
            // and a lettered cell must lie in a run of two or more.
            Light* light = grid.CellAt(x, y)->GetLight(true) ? grid.CellAt(x, y)->GetLight(true)
                                                             : grid.CellAt(x, y)->GetLight(false);
            light->SetCellLetters(grid.CellAt(x, y), std::string(1, c), RenewNothing);
            grid.Refresh();
        }
}

void BarredGrid(Grid& grid, int width, int height, const std::vector<Extent>& lights) {
    grid.AllocateCells(width, height);
    grid.Setting(GridSetting::CheckingType).SetOverride(0);
    grid.Setting(GridSetting::SymmetryType).SetOverride(0);
    for (const Extent& e : lights) grid.CreateLights({e});
    grid.Refresh();
}

Light* LightAt(Grid& grid, int x, int y, bool across) {
    for (Light* light : grid.Lights())
        if (light->IsAcross() == across && light->Cells().front() == grid.CellAt(x, y)) return light;
    return nullptr;
}

}  // namespace fill_testing
