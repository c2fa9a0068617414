// fillbench: fills a grid in the native format from dictionaries and prints every solution.
//
//   fillbench GRID DICT.kzd... [--solutions N] [--random-seed S] [--no-propagation]
//             [--propagation-after VISITS] [--no-remembering] [--remembering-after VISITS]
//             [--remembering-budget MB] [--whole-states] [--no-exploring] [--exploring-after VISITS]
//             [--exploring-after-work WORK] [--exploring-budget WORK] [--cpu-time] [--cpu-limit SECONDS]
//   fillbench GRID --deck DECK
//
// Each solution is printed as the grid's rows of letters ('#' where no light passes), then one line
// of figures: milliseconds to this solution, search steps, node-store bytes. A last line "search: V
// visited, C cut, R remembered, M record bytes, P peak kB, B record budget, E explored" counts the
// search levels entered, the branches that word propagation or the exploring search cut (none with
// --no-propagation), the levels answered from the filler's record of states that hold no fill (none
// with --no-remembering), the most memory that record took, the process's peak resident memory, the
// bytes the record may take at most, and the exploring searches asked (none with --no-exploring).
// --propagation-after and --remembering-after start propagation or the record after that many
// search levels instead of the filler's own number (0: from the first level on); --exploring-after
// asks the exploring search of every letter once a fill's search has entered that many levels,
// whatever its share of the time, which the filler itself never does (never before propagation);
// --exploring-after-work starts the exploring search, within the filler's share of the work, once a
// fill's search has done that many units of work instead of the filler's own number (whichever of
// the levels and the work comes first); --exploring-budget gives each
// exploring search that many units of work instead of the filler's own budget;
// --remembering-budget gives the record that many megabytes instead of the filler's own budget;
// --whole-states keys each record on the words of every slot crossing its level rather than of the
// slots its search read, to show what the narrower records gain.
// --cpu-time gives the milliseconds as the process's processor time, which a busy machine disturbs
// less than the clock; --cpu-limit ends the search after that much processor time and prints only
// the figures of the solutions found by then, then "stopped at the limit at T ms" with the
// processor time it stopped at. Every printed fill is checked first (crossings agree, dictionary
// words, no repeats or killed words). Exit status: 0 filled, 4 no fill exists, 3 a printed fill
// failed the check, 5 stopped at the limit, 1 unreadable input, 2 usage.
//
// --deck fills nothing: it writes the grid's lights as a deck for another filler's batch mode, a
// line per light naming its cells in order, so that both fill the same grid.

#include "FillValidator.h"

#include "dictionary/KZDictionaryList.h"
#include "document/Cell.h"
#include "document/HeadlessGridView.h"
#include "document/Light.h"
#include "document/NativeFormat.h"
#include "fill/FillerLargeMemory.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kMegabyteShift = 20;

// The last line: the search's figures and the process's peak resident memory.
void PrintSearchFigures() {
    const auto& figures = FillerLargeMemory::figures;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf(
        "search: %llu visited, %llu cut, %llu remembered, %llu record bytes, %ld peak kB, %llu record budget, "
        "%llu explored\n",
        static_cast<unsigned long long>(figures.visited), static_cast<unsigned long long>(figures.cut),
        static_cast<unsigned long long>(figures.remembered), static_cast<unsigned long long>(figures.memoryBytes),
        usage.ru_maxrss, static_cast<unsigned long long>(FillerLargeMemory::rememberingBudget),
        static_cast<unsigned long long>(figures.explored));
}

// Counts the search's steps from its polls and keeps the time of each solution and the largest
// node store reported. It paces the polls as the grid view does, so the figures measure the
// search rather than the polling. With a limit it abandons the search once the process has used
// that much processor time.
class BenchView : public HeadlessGridView {
public:
    BenchView(Grid* grid, bool processorTime, double limitMilliseconds)
        : HeadlessGridView(grid), processorTime_(processorTime), limit_(limitMilliseconds) {}
    FillStepCode FillProgress(std::int32_t* poll, std::int32_t event, int, const char*,
                              const std::uint32_t* memory) override {
        if (poll != nullptr) {
            steps += static_cast<std::uint64_t>(*poll);
            pacer_.Adapt(poll, 1 + static_cast<std::uint32_t>(WallMilliseconds()));
            if (limit_ > 0 && ProcessorMilliseconds() > limit_) Stop();
        }
        if (memory != nullptr && *memory > peakBytes) peakBytes = *memory;
        if (poll == nullptr && event < 0) solutions.push_back({Milliseconds(), steps, peakBytes});
        return FillStepCode::Continue;
    }
    void Start() {
        start_ = Clock::now();
        processorStart_ = ProcessorMilliseconds();
    }
    double Milliseconds() const {
        return processorTime_ ? ProcessorMilliseconds() - processorStart_ : WallMilliseconds();
    }
    struct Figures {
        double milliseconds;
        std::uint64_t steps;
        std::uint32_t bytes;
    };
    std::uint64_t steps = 0;
    std::uint32_t peakBytes = 0;
    std::vector<Figures> solutions;
    static constexpr int kStoppedStatus = 5;

private:
    // Abandoning would leave the filler to explain the failed fill, a search of its own, so the
    // figures found by then are printed and the program ends here.
    [[noreturn]] void Stop() const {
        for (const auto& f : solutions)
            std::printf("%.1f %llu %u\n", f.milliseconds, static_cast<unsigned long long>(f.steps), f.bytes);
        std::printf("stopped at the limit at %.0f ms\n", ProcessorMilliseconds() - processorStart_);
        PrintSearchFigures();
        std::fflush(stdout);
        std::_Exit(kStoppedStatus);
    }
    double WallMilliseconds() const { return std::chrono::duration<double, std::milli>(Clock::now() - start_).count(); }
    static double ProcessorMilliseconds() {
        return 1000.0 * static_cast<double>(std::clock()) / static_cast<double>(CLOCKS_PER_SEC);
    }

    FillPollPacer pacer_;
    bool processorTime_;
    double limit_;
    Clock::time_point start_ = Clock::now();
    double processorStart_ = 0;
};

int Read(Grid& grid, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Grid::OpenFailed;
    return grid.ReadNative(&in, 0, 0, 0);
}

// Each cell is named by its row and column; a cell two lights share has one name in both.
bool WriteDeck(Grid& grid, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const Light* light : grid.Lights()) {
        std::string line;
        for (const Cell* cell : light->Cells())
            line +=
                (line.empty() ? "" : " ") + ("r" + std::to_string(cell->Row()) + "c" + std::to_string(cell->Column()));
        out << line << '\n';
    }
    out.close();
    return static_cast<bool>(out);
}

int Usage() {
    std::cerr << "usage: fillbench GRID DICT.kzd... [--solutions N] [--random-seed S] [--no-propagation]\n"
                 "                 [--propagation-after VISITS] [--no-remembering] [--remembering-after VISITS]\n"
                 "                 [--remembering-budget MB] [--whole-states] [--no-exploring]\n"
                 "                 [--exploring-after VISITS] [--exploring-after-work WORK] [--exploring-budget WORK]\n"
                 "                 [--cpu-time] [--cpu-limit SECONDS]\n"
                 "       fillbench GRID --deck DECK\n";
    return 2;
}

// The options that start a pruning after that many search levels, and the filler's number each sets.
const std::map<std::string, std::uint64_t*> kAfterLevels = {
    {"--propagation-after", &FillerLargeMemory::visitsBeforePropagation},
    {"--remembering-after", &FillerLargeMemory::visitsBeforeRemembering},
    {"--exploring-after", &FillerLargeMemory::exploreAfterLevels}};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> dictionaries;
    std::string gridPath;
    int solutions = 1;
    long seed = -1;
    bool processorTime = false;
    double limitMilliseconds = 0;
    std::string deck;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--solutions" || arg == "--random-seed") && i + 1 < argc) {
            char* end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || value < 0) return Usage();
            if (arg == "--solutions")
                solutions = static_cast<int>(std::min(value, 10L));
            else
                seed = value;
        } else if (const auto levels = kAfterLevels.find(arg); levels != kAfterLevels.end() && i + 1 < argc) {
            char* end = nullptr;
            const char* text = argv[++i];
            *levels->second = std::strtoull(text, &end, 10);
            if (*end != '\0' || *text == '-') return Usage();
        } else if (arg == "--exploring-after-work" && i + 1 < argc) {
            char* end = nullptr;
            const char* text = argv[++i];
            FillerLargeMemory::exploreAfterWork = std::strtoull(text, &end, 10);
            if (*end != '\0' || *text == '-') return Usage();
        } else if (arg == "--exploring-budget" && i + 1 < argc) {
            char* end = nullptr;
            const long long value = std::strtoll(argv[++i], &end, 10);
            if (*end != '\0' || value <= 0) return Usage();
            FillerLargeMemory::exploreBudget = value;
        } else if (arg == "--remembering-budget" && i + 1 < argc) {
            char* end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || value <= 0) return Usage();
            FillerLargeMemory::rememberingBudget = static_cast<std::size_t>(value) << kMegabyteShift;
        } else if (arg == "--no-exploring") {
            FillerLargeMemory::explore = false;
        } else if (arg == "--no-remembering") {
            FillerLargeMemory::remember = false;
        } else if (arg == "--whole-states") {
            FillerLargeMemory::narrowRecords = false;
        } else if (arg == "--cpu-limit" && i + 1 < argc) {
            char* end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || value <= 0) return Usage();
            limitMilliseconds = 1000.0 * static_cast<double>(value);
        } else if (arg == "--deck" && i + 1 < argc) {
            deck = argv[++i];
        } else if (arg == "--cpu-time") {
            processorTime = true;
        } else if (arg == "--no-propagation") {
            FillerLargeMemory::propagate = false;
        } else if (gridPath.empty()) {
            gridPath = arg;
        } else {
            dictionaries.push_back(arg);
        }
    }
    if (gridPath.empty() || dictionaries.empty() == deck.empty() || solutions < 1) return Usage();
    Grid grid;
    BenchView view(&grid, processorTime, limitMilliseconds);
    if (Read(grid, gridPath) & Grid::LoadFailures) {
        std::cerr << "fillbench: cannot read the grid \"" << gridPath << "\"\n";
        return 1;
    }
    if (!deck.empty()) {
        if (WriteDeck(grid, deck)) return 0;
        std::cerr << "fillbench: cannot write the deck \"" << deck << "\"\n";
        return 1;
    }
    std::string spec;
    for (const std::string& d : dictionaries) spec += (spec.empty() ? "" : ";") + d;
    grid.SetDictionary(spec, false);
    grid.Setting(GridSetting::MaximumSolutions).SetOverride(solutions);
    grid.Setting(GridSetting::StartManual).SetOverride(0);
    grid.Setting(GridSetting::FirstWordRandom).SetOverride(seed >= 0 ? 1 : 0);
    if (seed >= 0) std::srand(static_cast<unsigned>(seed));
    std::vector<Light*> lights = grid.Lights();
    Light* failed = nullptr;
    std::string explanation;
    view.Start();
    const int result = grid.ExplainFailedFill(&failed, explanation, lights, 0);
    const double total = view.Milliseconds();
    if (result != 1) {
        std::printf("no fill%s%s\n%.1f %llu %u\n", failed ? " at " : "", failed ? failed->Label(false).c_str() : "",
                    total, static_cast<unsigned long long>(view.steps), view.peakBytes);
        PrintSearchFigures();
        return 4;
    }
    // The check reads only the dictionary words the fills use, as a set of the whole dictionary
    // took a twentieth of the process's time on a grid that fills within a second.
    fill_validator::Rules rules;
    const int fills = std::min(grid.FillCount(), static_cast<int>(view.solutions.size()));
    const std::set<std::string> answers = fill_validator::Answers(grid.Lights(), fills);
    fill_validator::AddGridDictionaries(grid, rules, &answers);
    int status = 0;
    for (int n = 0; n < grid.FillCount() && n < static_cast<int>(view.solutions.size()); ++n) {
        for (const std::string& problem : fill_validator::Check(grid.Lights(), n, rules)) {
            std::cerr << "fillbench: fill " << n + 1 << ": " << problem << '\n';
            status = 3;
        }
        for (const std::string& row : fill_validator::Rows(grid, n)) std::printf("%s\n", row.c_str());
        const auto& f = view.solutions[static_cast<std::size_t>(n)];
        std::printf("%.1f %llu %u\n", f.milliseconds, static_cast<unsigned long long>(f.steps), f.bytes);
    }
    PrintSearchFigures();
    return status;
}
