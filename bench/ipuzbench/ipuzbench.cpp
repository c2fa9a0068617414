// ipuzbench: how long opening ipuz files someone sent takes, and how much memory, as their strings,
// rows and squares grow far past what a crossword needs.
//
//   ipuzbench time        makes the files in a temporary folder and opens each in a child process
//                         of its own: seconds, peak memory and CPU seconds of the child, the load
//                         result and the first line of the reader's report
//   ipuzbench read FILE   opens FILE as File > Open does; prints the CPU seconds the process used,
//                         the load result and the report's first line (the child's side of "time")
//   ipuzbench report FILE starts the main window on FILE, as a user starting the program on it,
//                         until the report of what the file left out stands on screen (offscreen,
//                         without the user's settings); prints the CPU seconds, the report box's
//                         size and its lines (the child's side of "time" for the unknown keys)

#include "../common/BenchSupport.h"
#include "document/Grid.h"
#include "document/HeadlessGridView.h"
#include "document/NewCrosswordContext.h"
#include "platform/SettingsStore.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Testing.h"
#include "shell/LorivaneApp.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kMegabyte = std::size_t{1} << 20;
constexpr int kUsage = 2;
// Keys nobody knows in one crossword: far more than any program writes.
constexpr std::size_t kUnknownKeys = 300000;

// A file of one title string of that many bytes.
void WriteLongString(const std::string& path, std::size_t length) {
    std::ofstream out(path, std::ios::binary);
    out << "ipuz({\"title\":\"";
    const std::string block(kMegabyte, 'x');
    for (std::size_t done = 0; done < length; done += block.size())
        out.write(block.data(), static_cast<std::streamsize>(std::min(block.size(), length - done)));
    out << "\"})\r\n";
}

// A puzzle array of width x height squares, with "dimensions" giving another size first when
// declared is not zero.
void WriteGrid(const std::string& path, int width, int height, int declared = 0) {
    std::ofstream out(path, std::ios::binary);
    out << "ipuz({";
    if (declared > 0) out << "\"dimensions\":{\"width\":" << declared << ",\"height\":" << declared << "},";
    std::string row = "[";
    for (int x = 0; x < width; ++x) row += x ? ",0" : "0";
    row += "]";
    out << "\"puzzle\":[";
    for (int y = 0; y < height; ++y) out << (y ? "," : "") << row;
    out << "]})\r\n";
}

// That many clues without content.
void WriteEmptyClues(const std::string& path, std::size_t count) {
    std::ofstream out(path, std::ios::binary);
    out << "ipuz({\"clues\":{\"Across\":[{}";
    for (std::size_t done = 1; done < count; ++done) out << ",{}";
    out << "]}})\r\n";
}

// A crossword with that many keys nobody knows.
void WriteUnknownKeys(const std::string& path, std::size_t count) {
    std::ofstream out(path, std::ios::binary);
    out << "ipuz({\"dimensions\":{\"width\":3,\"height\":3}";
    for (std::size_t n = 0; n < count; ++n) out << ",\"unknown" << n << "\":" << n;
    out << "})\r\n";
}

double CpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

int Report(const std::string& path) {
    platform::SettingsStore::KeepInMemory();
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ui::test::EnsureApplication();
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk), ui::test::AnswerMessageBoxes::Showing::OnScreen);
    Grid grid;
    LorivaneApp app(&grid, {path});
    app.InitMainWindow();
    const double cpu = CpuSeconds();
    const auto report = std::find_if(boxes.Shown().begin(), boxes.Shown().end(),
                                     [](const auto& box) { return box.caption == "Crossword File Open"; });
    if (report == boxes.Shown().end()) return 1;
    std::printf("%9.3f  box %d x %d on %d x %d, %zu lines\n", cpu, report->frame.Width(), report->frame.Height(),
                report->workArea.Width(), report->workArea.Height(),
                static_cast<std::size_t>(std::count(report->text.begin(), report->text.end(), '\n') + 1));
    return 0;
}

int Read(const std::string& path) {
    Grid grid;
    HeadlessGridView view(&grid);
    const int result = grid.Open(path, true, NewCrosswordContext{}, false);
    const std::string report = grid.UnrecognisedPartsText();
    std::printf("%9.3f  0x%02x %s\n", CpuSeconds(), static_cast<unsigned>(result),
                report.substr(0, report.find('\n')).substr(0, 80).c_str());
    return 0;
}

int Time() {
    bench::WorkFolder folder("ipuzbench");
    if (!folder.IsMade()) return 1;
    std::vector<std::string> files;
    for (const std::size_t megabytes : {1, 4, 8, 15, 50}) {
        const std::string name = "string-" + std::to_string(megabytes) + "MB.ipuz";
        // 15 MB and a little: the longest string a file within the limit holds.
        WriteLongString(folder.File(name), megabytes * kMegabyte + (megabytes == 15 ? kMegabyte - 64 : 0));
        files.push_back(name);
    }
    const struct {
        const char* name;
        int width, height, declared;
    } grids[] = {
        {"grid-100x100.ipuz", 100, 100, 0},
        {"grid-2000x2000.ipuz", 2000, 2000, 0},
        {"grid-10000x10000.ipuz", 10000, 10000, 0},
        {"grid-5x5-declared-2000x2000.ipuz", 2000, 2000, 5},
        {"grid-100x100-declared-100x2000.ipuz", 100, 2000, 100},
    };
    for (const auto& each : grids) {
        WriteGrid(folder.File(each.name), each.width, each.height, each.declared);
        files.push_back(each.name);
    }
    // As many clues as the largest grid has lights, and a file of 15 MB of clues.
    for (const std::size_t count : {std::size_t{20000}, 5 * kMegabyte}) {
        const std::string name = "clues-" + std::to_string(count) + ".ipuz";
        WriteEmptyClues(folder.File(name), count);
        files.push_back(name);
    }
    // Keys nobody knows, read as above and then opened as the program opens them, to the report on screen.
    const std::string unknown = "unknown-keys-" + std::to_string(kUnknownKeys) + ".ipuz";
    WriteUnknownKeys(folder.File(unknown), kUnknownKeys);
    files.push_back(unknown);
    std::printf("%-38s %10s %9s %10s %9s  %s\n", "file", "MB", "seconds", "peak MB", "CPU s", "result and report");
    std::vector<std::pair<std::string, const char*>> runs;
    for (const std::string& file : files) runs.emplace_back(file, "read");
    runs.emplace_back(unknown, "report");
    for (const auto& [file, mode] : runs) {
        const std::string path = folder.File(file);
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        const double size = static_cast<double>(in.tellg()) / kMegabyte;
        const bench::ChildResult child = bench::RunChild({bench::SelfPath(), mode, path}, true);
        std::string output = child.output;
        if (!output.empty() && output.back() == '\n') output.pop_back();
        const std::string name = std::string(mode) == "report" ? file + " on screen" : file;
        std::printf("%-38s %10.1f %9.3f %10.1f  %s\n", name.c_str(), size, child.seconds,
                    static_cast<double>(child.peakKilobytes) / 1024, child.status == 0 ? output.c_str() : "failed");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc >= 2 ? argv[1] : "";
    if (mode == "time" && argc == 2) return Time();
    if (mode == "read" && argc == 3) return Read(argv[2]);
    if (mode == "report" && argc == 3) return Report(argv[2]);
    std::cerr << "usage: ipuzbench time | ipuzbench read FILE | ipuzbench report FILE\n";
    return kUsage;
}
