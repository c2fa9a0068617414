// docbench: reads a crossword document, grid template or layout template and writes it back in
// the native format, and times reading, writing and undo snapshots of a large document.
//
//   docbench FILE        FILE written back (complete mode) to standard output; the load-result
//                        bits and the ignored parts go to standard error
//   docbench time FILE   read, write and undo-snapshot times of FILE; a missing FILE is first
//                        made as a 100 x 100 grid with long RTF clues

#include "document/Grid.h"
#include "document/HeadlessGridView.h"
#include "document/NativeFormat.h"
#include "persist/FileUtilities.h"

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

int Read(Grid& grid, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Grid::OpenFailed;
    if (TemplateKindOfFile(path) != TemplateKind::Layout) return grid.ReadNative(&in, 0, 0, 0);
    // A layout template gives only its macros and its page and layout settings.
    int width = 0;
    int height = 0;
    const int header = ReadNativeHeader(in, &width, &height);
    if (header != 0) return header;
    grid.AllocateCells(width, height);
    return grid.ReadNativeBody(in, Grid::ReadLayout);
}

int WriteBack(const std::string& path) {
    Grid grid;
    HeadlessGridView view(&grid);
    const int result = Read(grid, path);
    std::fprintf(stderr, "load result 0x%02x\n", static_cast<unsigned>(result));
    const std::string ignored = grid.UnrecognisedPartsText();
    if (!ignored.empty()) std::cerr << ignored << '\n';
    if (result & 0x3f) return 1;
    grid.WriteNative(std::cout, Grid::WriteComplete);
    return std::cout.good() ? 0 : 1;
}

std::string LongRtfClue(int number) {
    std::string clue = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}\\f0\\fs24 ";
    for (int line = 0; line < 12; ++line) {
        clue += "Clue " + std::to_string(number) + " line " + std::to_string(line) +
                ": {\\b bold} and {\\i italic} words with a \\cf1 coloured\\cf0  part and a tab\\tab then more text";
        clue += line < 11 ? "\\par\r\n" : "\\par }";
    }
    return clue;
}

void Generate(const std::string& path) {
    Grid grid;
    HeadlessGridView view(&grid);
    grid.AllocateCells(100, 100);
    grid.CreateLightPattern(1);
    int number = 0;
    for (Light* light : grid.Lights()) {
        light->SetClue(LongRtfClue(++number), false);
        light->SetExplanation("Explanation of light " + std::to_string(number), false);
        std::string text;
        for (int i = 0; i < light->CellCount(); ++i) text += static_cast<char>('A' + (i * 7 + number) % 26);
        light->SetText(text);
    }
    for (int y = 0; y < 100; y += 3)
        for (int x = 0; x < 99; x += 4) grid.SetEdgeValue(*grid.CellAt(x, y), East, -1);
    grid.Refresh();
    std::ofstream out(path, std::ios::binary);
    grid.WriteNative(out, Grid::WriteComplete);
}

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The median time of runs of the step, each after the untimed preparations.
template <typename Step, typename... Preparations>
double Median(int runs, Step step, Preparations... preparations) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        (preparations(), ...);
        const Clock::time_point start = Clock::now();
        step();
        times.push_back(Milliseconds(Clock::now() - start));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

int Time(const std::string& path) {
    if (!std::filesystem::exists(path)) Generate(path);
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    const std::string text = std::move(bytes).str();

    Grid grid;
    HeadlessGridView view(&grid);
    int result = 0;
    const double read = Median(9, [&] {
        std::istringstream in(text);
        result = grid.ReadNative(&in, 0, 0, 0);
    });
    std::size_t written = 0;
    const double write = Median(9, [&] {
        std::ostringstream out;
        grid.WriteNative(out, Grid::WriteComplete);
        written = out.str().size();
    });
    Grid::SelectionState selection;
    const double snapshot = Median(9, [&] {
        grid.ClearUndo();
        grid.Checkpoint(selection, "Light Typing");
    });
    const double undo = Median(
        9, [&] { grid.Undo(selection); }, [&] { grid.ClearUndo(); },
        [&] { grid.Checkpoint(selection, "Light Typing"); });
    std::printf("document                size KB  lights  result  read ms  write ms  snapshot ms  undo ms\n");
    std::printf("%-22s %8.0f %7zu    0x%02x %8.1f %9.1f %12.1f %8.1f\n", std::filesystem::path(path).filename().c_str(),
                written / 1024.0, grid.Lights().size(), static_cast<unsigned>(result), read, write, snapshot, undo);
    return result & 0x3f ? 1 : 0;
}

// The view loads its profile as the program does, and may store placements; a settings file of
// docbench's own keeps the user's settings out of it.
class PrivateSettings {
public:
    PrivateSettings()
        : path_(std::filesystem::temp_directory_path() / ("docbench-settings-" + std::to_string(::getpid()))) {
        ::setenv("LORIVANE_SETTINGS_FILE", path_.c_str(), 1);
    }
    ~PrivateSettings() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
        std::filesystem::remove(path_.string() + ".lock", ignored);
    }

private:
    std::filesystem::path path_;
};

}  // namespace

int main(int argc, char** argv) {
    const PrivateSettings settings;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] != "time") return WriteBack(args[0]);
    if (args.size() == 2 && args[0] == "time") return Time(args[1]);
    std::cerr << "usage: docbench FILE | docbench time FILE\n";
    return 2;
}
