// fillbench: times the filler's preparation (cell order, lexicon loading and compiling) on
// generated grids over a dictionary.
//
//   fillbench time DICT.kzd     a table of grid size, crossing cells, lexicons, Farm size and times
//   fillbench build LIST OUT    builds a dictionary from a word list first (one word a line)

#include "dictionary/RecordFileSource.h"
#include "document/Grid.h"
#include "fill/FillerLargeMemory.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// A blocked grid of the size with a block wherever row and column are both 3 more than a multiple
// of 4,
// and every run of two or more cells made a light.
void LatticeGrid(Grid& grid, int size) {
    grid.AllocateCells(size, size);
    grid.Setting(GridSetting::CheckingType).SetOverride(1);
    grid.Setting(GridSetting::SymmetryType).SetOverride(0);
    const auto open = [size](int x, int y) { return x >= 0 && y >= 0 && x < size && y < size && !(x % 4 == 3 && y % 4 == 3); };
    std::vector<Extent> extents;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            if (open(x, y) && !open(x - 1, y) && open(x + 1, y)) {
                int end = x;
                while (open(end + 1, y) && end - x < 14) ++end;
                extents.push_back({x, y, end, y, 1, 0});
            }
            if (open(x, y) && !open(x, y - 1) && open(x, y + 1)) {
                int end = y;
                while (open(x, end + 1) && end - y < 14) ++end;
                extents.push_back({x, y, x, end, 0, 1});
            }
        }
    for (const Extent& e : extents) grid.CreateLights({e});
    grid.Refresh();
}

int Time(const std::string& dictionary) {
    std::printf("%6s %9s %9s %12s %10s %10s %10s\n", "size", "crossings", "lexicons", "farm bytes", "order s",
                "alphabet s", "load s");
    for (int size : {7, 11, 15, 23}) {
        Grid grid;
        LatticeGrid(grid, size);
        if (!grid.SetDictionary(dictionary, false)) {
            std::cerr << "fillbench: cannot read \"" << dictionary << "\"\n";
            return 1;
        }
        FillerLargeMemory filler(grid, nullptr, {});
        Clock::time_point start = Clock::now();
        const int crossings = filler.Prepare(grid.Lights(), false);
        const double order = Seconds(start);
        start = Clock::now();
        filler.PrepareLexicons(0);
        const double alphabet = Seconds(start);
        start = Clock::now();
        Light* failed = nullptr;
        filler.FindSolutions(&failed);
        const double load = Seconds(start);
        std::printf("%6d %9d %9zu %12u %10.3f %10.3f %10.3f\n", size, crossings, filler.Lexicons().size(),
                    filler.FarmBytes(), order, alphabet, load);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "time") return Time(args[1]);
    if (args.size() == 3 && args[0] == "build") {
        RecordFileSource source(args[1]);
        if (!source.IsOpen()) return 1;
        return source.Build(LettersOnlyMap(), args[2], "fillbench", 1, 31, 100, false) ? 0 : 1;
    }
    std::cerr << "usage: fillbench time DICT.kzd | fillbench build LIST OUT.kzd\n";
    return 2;
}
