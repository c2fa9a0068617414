// fillrun: the fill benchmark. Builds a dictionary from each large word list, then runs fillbench
// on every grid of the folder several times (random first word off, then on with several seeds)
// and prints per grid and dictionary: milliseconds to the first solution and to the last of the
// asked number (median and spread), steps and peak node-store bytes; for a grid without a fill,
// the time to failure. With --stock it runs the same on every stock template shipped in the build's
// program folder, each with its puzzle type's shipped dictionaries. It also prints the search
// levels entered and the branches word propagation cut (largest of the runs); --no-propagation
// runs the search without it, to compare. With --compare it measures nothing: it fills each grid
// with propagation from the first level on and without it, for one and for five solutions, the
// first word not random and random, and prints how many of those fills differ, which they never
// may.
//
//   fillrun GRID_FOLDER [--solutions N] [--no-propagation | --compare]
//   fillrun --stock [--solutions N] [--no-propagation | --compare]
//
// Each run is limited to a minute (through the timeout program); runs over it are counted but
// left out of the figures.

#include "BenchSupport.h"

#include "dictionary/RecordFileSource.h"
#include "persist/FileUtilities.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Run {
    int status = -1;
    std::vector<double> milliseconds;  // per solution, or the time to failure
    unsigned long long steps = 0;
    unsigned bytes = 0;
    unsigned long long visited = 0;
    unsigned long long cut = 0;
};

// The figure lines of fillbench's output: three numbers on a line of their own.
Run Parse(const bench::ChildResult& child) {
    Run run;
    run.status = child.status;
    std::istringstream in(child.output);
    std::string line;
    while (std::getline(in, line)) {
        if (std::sscanf(line.c_str(), "search: %llu visited, %llu cut", &run.visited, &run.cut) == 2) continue;
        std::istringstream fields(line);
        double ms = 0;
        unsigned long long steps = 0;
        unsigned bytes = 0;
        std::string rest;
        if (!(fields >> ms >> steps >> bytes) || (fields >> rest)) continue;
        run.milliseconds.push_back(ms);
        run.steps = steps;
        run.bytes = std::max(run.bytes, bytes);
    }
    return run;
}

std::string Spread(std::vector<double> values) {
    if (values.empty()) return "-";
    std::sort(values.begin(), values.end());
    char text[64];
    std::snprintf(text, sizeof text, "%.1f [%.1f-%.1f]", values[values.size() / 2], values.front(), values.back());
    return text;
}

void PrintHeader() {
    std::printf("%-34s %-28s %6s %24s %24s %12s %12s %12s %12s %s\n", "grid", "dictionary", "runs",
                "first ms (median [range])", "last ms (median [range])", "steps", "node bytes", "visited", "cut",
                "note");
}

// Runs fillbench on the grid with the dictionaries, first word not random and then with several
// seeds, and prints one line of figures.
void Measure(const std::string& fillbench, const std::string& grid, const std::vector<std::string>& dictionaries,
             const std::string& dictionaryName, const std::vector<std::string>& options) {
    std::vector<double> first, last;
    unsigned long long steps = 0;
    unsigned long long visited = 0;
    unsigned long long cut = 0;
    unsigned bytes = 0;
    int runs = 0;
    std::string note;
    for (long seed : {-1L, 1L, 2L, 3L, 4L}) {
        // A run may search for long on a hard grid; the benchmark gives each one a minute.
        std::vector<std::string> arguments{"timeout", "60", fillbench, grid};
        arguments.insert(arguments.end(), dictionaries.begin(), dictionaries.end());
        arguments.insert(arguments.end(), options.begin(), options.end());
        if (seed >= 0) arguments.insert(arguments.end(), {"--random-seed", std::to_string(seed)});
        const Run run = Parse(bench::RunChild(arguments, true));
        ++runs;
        if (run.status == 124) note = "some runs over 60 s (left out)";
        if (run.milliseconds.empty()) continue;
        first.push_back(run.milliseconds.front());
        last.push_back(run.milliseconds.back());
        steps = std::max(steps, run.steps);
        visited = std::max(visited, run.visited);
        cut = std::max(cut, run.cut);
        bytes = std::max(bytes, run.bytes);
        if (run.status == 4) note = "no fill: times are to failure";
        if (run.status == 3) note = "A FILL FAILED THE CHECK";
        if (run.status != 0 && run.status != 3 && run.status != 4 && run.status != 124) note = "fillbench failed";
    }
    std::printf("%-34s %-28s %6d %24s %24s %12llu %12u %12llu %12llu %s\n", std::filesystem::path(grid).stem().c_str(),
                dictionaryName.c_str(), runs, Spread(first).c_str(), Spread(last).c_str(), steps, bytes, visited, cut,
                note.c_str());
    std::fflush(stdout);
}

// The fills of fillbench's output: every line but the figure lines.
std::string Fills(const std::string& output) {
    std::istringstream in(output);
    std::string fills;
    std::string line;
    while (std::getline(in, line)) {
        double ms = 0;
        unsigned long long steps = 0;
        unsigned bytes = 0;
        char rest = 0;
        if (std::sscanf(line.c_str(), "%lf %llu %u %c", &ms, &steps, &bytes, &rest) == 3) continue;
        if (line.rfind("search:", 0) == 0) continue;
        fills += line + '\n';
    }
    return fills;
}

// Fills the grid with propagation from the first level on and without it, for one and for five
// solutions, the first word not random and random, and prints how many of the pairs differ.
void Compare(const std::string& fillbench, const std::string& grid, const std::vector<std::string>& dictionaries,
             const std::string& dictionaryName) {
    int compared = 0;
    int differing = 0;
    int over = 0;
    for (const char* solutions : {"1", "5"})
        for (long seed : {-1L, 1L}) {
            std::vector<std::string> arguments{"timeout", "60", fillbench, grid};
            arguments.insert(arguments.end(), dictionaries.begin(), dictionaries.end());
            arguments.insert(arguments.end(), {"--solutions", solutions});
            if (seed >= 0) arguments.insert(arguments.end(), {"--random-seed", std::to_string(seed)});
            std::vector<std::string> on = arguments;
            on.insert(on.end(), {"--propagation-after", "0"});
            arguments.push_back("--no-propagation");
            const bench::ChildResult with = bench::RunChild(on, true);
            const bench::ChildResult without = bench::RunChild(arguments, true);
            if (with.status == 124 || without.status == 124) {
                ++over;
                continue;
            }
            ++compared;
            if (with.status != without.status || Fills(with.output) != Fills(without.output)) ++differing;
        }
    std::printf("%-34s %-28s %8d %8d %8d %s\n", std::filesystem::path(grid).stem().c_str(), dictionaryName.c_str(),
                compared, differing, over, differing > 0 ? "FILLS DIFFER" : "");
    std::fflush(stdout);
}

using GridAction = std::function<void(const std::string& grid, const std::vector<std::string>& dictionaries,
                                      const std::string& dictionaryName)>;

std::vector<std::string> GridsIn(const std::filesystem::path& folder, const std::string& extension) {
    std::vector<std::string> grids;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == extension) grids.push_back(entry.path().string());
    std::sort(grids.begin(), grids.end());
    return grids;
}

// The stock template folders and the shipped dictionaries their puzzle types fill from.
struct StockType {
    const char* folder;
    std::vector<std::string> dictionaries;
};

int MeasureStock(const std::filesystem::path& programFolder, const GridAction& measure) {
    const std::vector<StockType> types = {
        {"Stock Grids", {"Dictionaries/US Puzzle.kzd"}},
        {"Stock Blocked Grids", {"Dictionaries/Core English.kzd", "Dictionaries/Edited English.kzd"}},
        {"Stock Barred Grids", {"Dictionaries/Core English.kzd", "Dictionaries/Edited English.kzd"}},
        {"Stock Definition Type Grids", {"Databases/Definition Clues.lvc"}},
    };
    for (const StockType& type : types) {
        std::vector<std::string> dictionaries;
        std::string names;
        for (const std::string& d : type.dictionaries) {
            dictionaries.push_back((programFolder / d).string());
            if (!names.empty()) names += '+';
            names += std::filesystem::path(d).stem().string();
        }
        if (!std::filesystem::is_directory(programFolder / type.folder)) {
            std::cerr << "fillrun: no folder \"" << type.folder << "\" in the program folder\n";
            return 1;
        }
        for (const std::string& grid : GridsIn(programFolder / type.folder, ".lvt")) measure(grid, dictionaries, names);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string solutions = "3";
    bool propagate = true;
    bool compare = false;
    bool understood = argc >= 2;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--solutions" && i + 1 < argc)
            solutions = argv[++i];
        else if (arg == "--no-propagation")
            propagate = false;
        else if (arg == "--compare")
            compare = true;
        else
            understood = false;
    }
    if (!understood || (compare && !propagate)) {
        std::cerr << "usage: fillrun GRID_FOLDER [--solutions N] [--no-propagation | --compare]\n"
                     "       fillrun --stock [--solutions N] [--no-propagation | --compare]\n";
        return 2;
    }
    std::vector<std::string> options{"--solutions", solutions};
    if (!propagate) options.push_back("--no-propagation");
    const std::filesystem::path programFolder = ProgramFolder();
    const std::string fillbench = (std::filesystem::path(bench::SelfPath()).parent_path() / "fillbench").string();
    const GridAction action = [&](const std::string& grid, const std::vector<std::string>& dictionaries,
                                  const std::string& name) {
        if (compare)
            Compare(fillbench, grid, dictionaries, name);
        else
            Measure(fillbench, grid, dictionaries, name, options);
    };
    if (compare)
        std::printf("%-34s %-28s %8s %8s %8s\n", "grid", "dictionary", "compared", "differ", "over 60 s");
    else
        PrintHeader();
    if (std::string(argv[1]) == "--stock") return MeasureStock(programFolder, action);
    const std::vector<std::string> grids = GridsIn(argv[1], ".lvm");
    // The shipped puzzle dictionary, then dictionaries built from the large word lists.
    for (const std::string& grid : grids)
        action(grid, {(programFolder / "Dictionaries/US Puzzle.kzd").string()}, "US Puzzle");
    bench::WorkFolder work("fillrun");
    for (const std::string& list : bench::LargeWordLists()) {
        const std::string name = std::filesystem::path(list).filename().string();
        const std::string letters = work.File(name + ".txt");
        const std::string dictionary = work.File(name + ".kzd");
        bench::WriteLettersOnly(list, letters, 2, 21);
        bench::ReportingSource source("fillrun", letters);
        if (!source.IsOpen() || !source.Build(LettersOnlyMap(), dictionary, "fillrun", 1, 31, 100, false)) {
            std::cerr << "fillrun: cannot build a dictionary from " << list << '\n';
            return 1;
        }
        for (const std::string& grid : grids) action(grid, {dictionary}, name);
    }
    return 0;
}
