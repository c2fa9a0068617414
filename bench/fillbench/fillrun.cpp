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
// may. With --seeds N it fills each grid once for every random first word seed from 1 to N, in
// processor time with a limit of a minute a run, and prints per grid how many seeds found a first
// fill within 5 s and all the asked solutions within 30 s, the median and worst times with the
// worst seed, and each seed's times on a line below. With --hard it fills each grid of the folder
// against the large word lists only, the first word not random and with seeds 1 to 3, and with
// --stalled the stock templates and seeds on which the search once stalled, each run in processor
// time with a limit of a minute, and prints a line a run: seconds to the first and the last of the
// asked fills, how many it found, the search levels entered, the branches propagation cut, the
// levels answered from the record of states that hold no fill and the most memory that record
// took, the most it may take (its budget, in megabytes), the run's peak resident memory and the
// exploring searches asked; --no-remembering runs the search without the record, --no-exploring
// without the exploring search, and --remembering-budget gives the record another budget, to show
// what a smaller or larger one loses or gains. With --peer it fills each grid of the folder against
// the large word lists beside the batch mode of Debian's qxw, given the same grid (fillbench writes
// it as a deck) and the same letters-only list: whole processes, ours then the peer's, three times
// over, each with half a minute of processor time; it prints each side's processor seconds to the first
// fill (median and range) and the ratio of the medians, ours over the peer's. The peer's fill counts
// only when it is a fill of the deck's grid from the list, which fillrun checks as fillbench checks
// its own; --runs gives another number of runs a side, and a last line tells on how many grids and
// lists the peer filled, on how many of those ours took at most its time, and the largest ratio.
// --before FILLBENCH adds a third side, another build's fillbench (an earlier filler), run after the
// peer each time, with the ratio of our median over its median and the largest such ratio.
// With --long-lights FOLDER it first draws 15 x 15 grids of long lights, one for each seed from 1 to
// 50 (or --grids FIRST-LAST): up to seed 30 four to six long crossing lights, after it two or three
// stacked full-width lights crossed by one to three full-height ones among lights of 3 to 5
// letters; it prints them and writes them into the folder, and then measures them as it would that
// folder's grids.
//
//   fillrun GRID_FOLDER [--solutions N] [--no-propagation | --compare | --seeds N]
//   fillrun --stock [--solutions N] [--no-propagation | --compare | --seeds N]
//   fillrun GRID_FOLDER --hard [--solutions N] [--no-remembering | --remembering-budget MB]
//           [--no-exploring]
//   fillrun --stalled [--solutions N] [--no-remembering | --remembering-budget MB] [--no-exploring]
//   fillrun GRID_FOLDER --peer [--runs N] [--before FILLBENCH]
//   fillrun --long-lights FOLDER [--grids FIRST-LAST] [any option a grid folder takes]
//
// Each run is limited to a minute (through the timeout program); runs over it are counted but
// left out of the figures.

#include "BenchSupport.h"
#include "LongLightGrids.h"

#include "dictionary/RecordFileSource.h"
#include "persist/FileUtilities.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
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
    unsigned long long remembered = 0;
    unsigned long long recordBytes = 0;
    long peakKb = 0;
    unsigned long long recordBudget = 0;
    unsigned long long explored = 0;
};

// The figure lines of fillbench's output: three numbers on a line of their own.
Run Parse(const bench::ChildResult& child) {
    Run run;
    run.status = child.status;
    std::istringstream in(child.output);
    std::string line;
    while (std::getline(in, line)) {
        if (std::sscanf(line.c_str(),
                        "search: %llu visited, %llu cut, %llu remembered, %llu record bytes, %ld peak kB, %llu record "
                        "budget, %llu explored",
                        &run.visited, &run.cut, &run.remembered, &run.recordBytes, &run.peakKb, &run.recordBudget,
                        &run.explored) >= 2)
            continue;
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

// What a new setter waits for: the first fill soon, and the fills Fill asks for before long.
constexpr double kFirstFillMilliseconds = 5000;
constexpr double kAllFillsMilliseconds = 30000;
constexpr const char* kSeedLimitSeconds = "60";
constexpr int kMegabyteShift = 20;

std::string SecondsText(const Run& run, std::size_t solution) {
    if (run.milliseconds.size() <= solution) return run.status == 4 ? "none" : ">" + std::string(kSeedLimitSeconds);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", run.milliseconds[solution] / 1000);
    return text;
}

// The seed whose run took longest to reach the solution, or did not reach it.
long WorstSeed(const std::vector<Run>& runs, std::size_t solution) {
    long worst = 1;
    double most = -1;
    for (std::size_t k = 0; k < runs.size(); ++k) {
        const double ms = runs[k].milliseconds.size() > solution ? runs[k].milliseconds[solution] : 1e300;
        if (ms > most) {
            most = ms;
            worst = static_cast<long>(k) + 1;
        }
    }
    return worst;
}

// Fills the grid once for each random first word seed and prints the line of figures and the
// line of each seed's seconds to the first and the last solution.
void Seeds(const std::string& fillbench, const std::string& grid, const std::vector<std::string>& dictionaries,
           const std::string& dictionaryName, const std::string& solutions, long seeds) {
    const std::size_t last = static_cast<std::size_t>(std::max(1, std::stoi(solutions))) - 1;
    std::vector<Run> runs;
    std::vector<double> first, all;
    int firstSoon = 0;
    int allSoon = 0;
    for (long seed = 1; seed <= seeds; ++seed) {
        std::vector<std::string> arguments{fillbench, grid};
        arguments.insert(arguments.end(), dictionaries.begin(), dictionaries.end());
        arguments.insert(arguments.end(), {"--solutions", solutions, "--random-seed", std::to_string(seed),
                                           "--cpu-time", "--cpu-limit", kSeedLimitSeconds});
        runs.push_back(Parse(bench::RunChild(arguments, true)));
        const Run& run = runs.back();
        if (!run.milliseconds.empty()) {
            first.push_back(run.milliseconds.front() / 1000);
            firstSoon += run.milliseconds.front() <= kFirstFillMilliseconds;
        }
        if (run.milliseconds.size() > last) {
            all.push_back(run.milliseconds[last] / 1000);
            allSoon += run.milliseconds[last] <= kAllFillsMilliseconds;
        }
    }
    std::printf("%-34s %-28s %5ld %9d %9d %24s %6ld %24s %6ld\n", std::filesystem::path(grid).stem().c_str(),
                dictionaryName.c_str(), seeds, firstSoon, allSoon, Spread(first).c_str(), WorstSeed(runs, 0),
                Spread(all).c_str(), WorstSeed(runs, last));
    std::string each = "    seconds (first/last) by seed:";
    for (std::size_t k = 0; k < runs.size(); ++k)
        each += " " + std::to_string(k + 1) + ":" + SecondsText(runs[k], 0) + "/" + SecondsText(runs[k], last);
    std::printf("%s\n", each.c_str());
    std::fflush(stdout);
}

// Fills the grid for ten solutions (or the asked number) in processor time with a limit of a
// minute, the first word not random (seed -1) or random with the seed, and prints the seconds to
// the first and the last solution, the search's figures and the peak memory.
void Hard(const std::string& fillbench, const std::string& grid, const std::vector<std::string>& dictionaries,
          const std::string& dictionaryName, const std::string& solutions, long seed,
          const std::vector<std::string>& options) {
    std::vector<std::string> arguments{fillbench, grid};
    arguments.insert(arguments.end(), dictionaries.begin(), dictionaries.end());
    arguments.insert(arguments.end(), {"--solutions", solutions, "--cpu-time", "--cpu-limit", kSeedLimitSeconds});
    if (seed >= 0) arguments.insert(arguments.end(), {"--random-seed", std::to_string(seed)});
    arguments.insert(arguments.end(), options.begin(), options.end());
    const Run run = Parse(bench::RunChild(arguments, true));
    const std::size_t last = static_cast<std::size_t>(std::max(1, std::stoi(solutions))) - 1;
    std::printf("%-34s %-28s %5ld %8s %8s %6zu %12llu %10llu %12llu %12llu %10llu %10ld %9llu\n",
                std::filesystem::path(grid).stem().c_str(), dictionaryName.c_str(), seed, SecondsText(run, 0).c_str(),
                SecondsText(run, last).c_str(), run.milliseconds.size(), run.visited, run.cut, run.remembered,
                run.recordBytes, run.recordBudget >> kMegabyteShift, run.peakKb, run.explored);
    std::fflush(stdout);
}

// The peer filler's batch mode, where Debian installs it; a run over its half minute of processor
// time is ended by the limit on the process, as fillbench ends its own. The other runs' minute
// would make the side-by-side runs take an hour where the peer finds no fill.
constexpr const char* kPeerFiller = "/usr/games/qxw";
constexpr const char* kPeerLimitSeconds = "30";
constexpr int kPeerRuns = 3;
constexpr int kNoFillStatus = 4;
constexpr int kLimitStatus = 5;  // fillbench's, at its limit of processor time

constexpr const char* kOverTheLimit = "over the limit";

constexpr const char* kFailedCheck = "FILL FAILED THE CHECK";

struct PeerSide {
    std::vector<double> seconds;
    std::string outcome;  // "filled", or what the last run that did not fill ended with
};

// The peer's fill as it prints it: a line "W<light> <WORD>" per light of the deck, in the deck's
// order. It is a fill of the grid when every light has a word of its length, the lights crossing
// in a cell agree there, every word is in the list and no word fills two lights.
bool IsFillOf(const std::string& output, const std::vector<std::vector<std::string>>& lights,
              const std::set<std::string>& list) {
    std::map<std::size_t, std::string> words;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        std::size_t light = 0;
        char word[64] = {};
        if (std::sscanf(line.c_str(), "W%zu %63s", &light, word) == 2) words[light] = word;
    }
    std::map<std::string, char> cells;
    std::set<std::string> used;
    for (std::size_t light = 0; light < lights.size(); ++light) {
        const auto found = words.find(light);
        if (found == words.end()) return false;
        const std::string& word = found->second;
        if (word.size() != lights[light].size() || !list.count(word) || !used.insert(word).second) return false;
        for (std::size_t k = 0; k < word.size(); ++k)
            if (cells.try_emplace(lights[light][k], word[k]).first->second != word[k]) return false;
    }
    return words.size() == lights.size();
}

// The deck's lights, each the names of its cells in order.
std::vector<std::vector<std::string>> DeckLights(const std::string& deck) {
    std::vector<std::vector<std::string>> lights;
    std::ifstream in(deck);
    for (std::string line; std::getline(in, line);) {
        std::istringstream cells(line);
        std::vector<std::string> light{std::istream_iterator<std::string>(cells), std::istream_iterator<std::string>()};
        if (!light.empty()) lights.push_back(std::move(light));
    }
    return lights;
}

// The list's words in capitals, as both fillers take them.
std::set<std::string> CapitalWords(const std::string& letters) {
    std::set<std::string> words;
    std::ifstream in(letters);
    for (std::string word; std::getline(in, word);) {
        std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::toupper(c); });
        words.insert(word);
    }
    return words;
}

// A side's outcome is "filled" only when every run filled, and "over the limit" once any run was;
// a run whose fill `checked` refuses marks the side for good.
void Tally(PeerSide& side, const bench::ChildResult& child, int stoppedStatus, bool checked = true) {
    side.seconds.push_back(child.processorSeconds);
    if (side.outcome == kOverTheLimit || side.outcome == kFailedCheck) return;
    if (child.status == 0 && !checked) {
        side.outcome = kFailedCheck;
    } else if (child.status == 0) {
        if (side.outcome.empty()) side.outcome = "filled";
    } else {
        side.outcome = child.status == kNoFillStatus   ? "no fill"
                       : child.status == stoppedStatus ? kOverTheLimit
                                                       : "failed (" + std::to_string(child.status) + ")";
    }
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Ours over the peer's, the medians; a side that ran out of time, or printed no fill of the grid,
// makes it a bound, and two make it nothing.
std::string Ratio(const PeerSide& ours, const PeerSide& peer) {
    const bool oursDone = ours.outcome != kOverTheLimit;
    const bool peerDone = peer.outcome != kOverTheLimit && peer.outcome != kFailedCheck;
    if (!oursDone && !peerDone) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%s%.2f",
                  oursDone == peerDone ? ""
                  : oursDone           ? "<"
                                       : ">",
                  Median(ours.seconds) / Median(peer.seconds));
    return text;
}

// What the grids measured beside the peer came to: how many the peer filled, on how many of
// those ours took at most its time, and the largest ratio of those, with its grid and list; with an
// earlier filler, the largest ratio of ours over its time where it filled.
struct PeerSummary {
    int lines = 0;
    int peerFilled = 0;
    int oursAtMost = 0;
    double worst = 0;
    std::string worstLine;
    double worstBefore = 0;
    std::string worstBeforeLine;

    void Add(const std::string& line, const PeerSide& ours, const PeerSide& peer) {
        ++lines;
        if (peer.outcome != "filled") return;
        ++peerFilled;
        const double ratio = OursOver(ours, peer);
        if (ratio <= 1) ++oursAtMost;
        if (ratio > worst) {
            worst = ratio;
            worstLine = line;
        }
    }
    void AddBefore(const std::string& line, const PeerSide& ours, const PeerSide& before) {
        if (before.outcome != "filled") return;
        const double ratio = OursOver(ours, before);
        if (ratio > worstBefore) {
            worstBefore = ratio;
            worstBeforeLine = line;
        }
    }
    void Print() const {
        std::printf("the peer filled %d of %d grid and list pairs; ours took at most its time on %d of them",
                    peerFilled, lines, oursAtMost);
        if (peerFilled > 0) std::printf("; the largest ratio, %.2f, on %s", worst, worstLine.c_str());
        if (!worstBeforeLine.empty())
            std::printf("; over the earlier filler, the largest ratio %.2f, on %s", worstBefore,
                        worstBeforeLine.c_str());
        std::printf("\n");
    }
    // Ours over the limit where the other side filled: a ratio above any the limits allow.
    static constexpr double kOverRatio = 1e9;
    static double OursOver(const PeerSide& ours, const PeerSide& other) {
        return ours.outcome == kOverTheLimit ? kOverRatio : Median(ours.seconds) / Median(other.seconds);
    }
};

// Fills the grid to its first fill with fillbench and with the peer, and with the earlier fillbench
// `before` unless it is empty, alternating whole processes `runs` times, and prints the sides'
// processor seconds and the ratios of ours over theirs.
void Peer(const std::string& fillbench, const std::string& before, const std::string& grid,
          const std::string& dictionary, const std::string& dictionaryName, int runs, PeerSummary& summary) {
    const std::filesystem::path kzd(dictionary);
    const std::string letters = std::filesystem::path(kzd).replace_extension(".txt").string();
    const std::string deck = (kzd.parent_path() / (std::filesystem::path(grid).stem().string() + ".qxd")).string();
    if (bench::RunChild({fillbench, grid, "--deck", deck}).status != 0) {
        std::printf("%-34s %-28s cannot write the deck\n", std::filesystem::path(grid).stem().c_str(),
                    dictionaryName.c_str());
        return;
    }
    // A process that runs past its limit of processor time gets SIGXCPU and so no exit status.
    constexpr int kKilledStatus = -1;
    const std::vector<std::vector<std::string>> lights = DeckLights(deck);
    const std::set<std::string> list = CapitalWords(letters);
    const auto fillOnce = [&](const std::string& program) {
        return bench::RunChild({program, grid, dictionary, "--solutions", "1", "--cpu-limit", kPeerLimitSeconds}, true);
    };
    PeerSide ours, peer, earlier;
    for (int run = 0; run < runs; ++run) {
        Tally(ours, fillOnce(fillbench), kLimitStatus);
        const bench::ChildResult theirs = bench::RunChild(
            {"prlimit", std::string("--cpu=") + kPeerLimitSeconds, kPeerFiller, "-b", "-d", letters, deck}, true);
        Tally(peer, theirs, kKilledStatus, IsFillOf(theirs.output, lights, list));
        if (!before.empty()) Tally(earlier, fillOnce(before), kLimitStatus);
    }
    std::printf("%-34s %-28s %22s %-14s %22s %-14s %9s", std::filesystem::path(grid).stem().c_str(),
                dictionaryName.c_str(), Spread(ours.seconds).c_str(), ours.outcome.c_str(),
                Spread(peer.seconds).c_str(), peer.outcome.c_str(), Ratio(ours, peer).c_str());
    if (!before.empty())
        std::printf(" %22s %-14s %9s", Spread(earlier.seconds).c_str(), earlier.outcome.c_str(),
                    Ratio(ours, earlier).c_str());
    std::printf("\n");
    std::fflush(stdout);
    const std::string line = std::filesystem::path(grid).stem().string() + " " + dictionaryName;
    summary.Add(line, ours, peer);
    if (!before.empty()) summary.AddBefore(line, ours, earlier);
}

void PrintPeerHeader(bool withBefore) {
    std::printf("%-34s %-28s %22s %-14s %22s %-14s %9s", "grid", "dictionary", "ours: first fill s", "",
                "qxw -b: first fill s", "", "ratio");
    if (withBefore) std::printf(" %22s %-14s %9s", "earlier: first fill s", "", "ratio");
    std::printf("\n");
}

void PrintHardHeader() {
    std::printf("%-34s %-28s %5s %8s %8s %6s %12s %10s %12s %12s %10s %10s %9s\n", "grid", "dictionary", "seed",
                "first s", "last s", "fills", "levels", "cut", "remembered", "record B", "budget MB", "peak kB",
                "explored");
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

// The grids of long crossing lights that --long-lights draws, one a seed, unless others are asked.
// Twenty of stacked lights, of which qxw fills more than ten within its half minute with either list.
constexpr unsigned long kStackedGrids = 20;
constexpr unsigned long kGeneratedGrids = long_light_grids::kCrossingSeeds + kStackedGrids;

// "FIRST-LAST" or "LAST" (from 1); false when it is neither.
bool SeedRange(const std::string& text, std::pair<unsigned long, unsigned long>& range) {
    char* end = nullptr;
    const unsigned long first = std::strtoul(text.c_str(), &end, 10);
    if (*end == '\0') {
        range = {1, first};
        return first >= 1;
    }
    if (*end != '-') return false;
    const unsigned long last = std::strtoul(end + 1, &end, 10);
    range = {first, last};
    return *end == '\0' && first >= 1 && last >= first;
}

// Draws the grids of the seeds and writes them into the folder as long-15-SEED.lvm, each checked
// first; prints each grid's rows.
bool WriteLongLightGrids(const std::string& folder, std::pair<unsigned long, unsigned long> seeds) {
    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    for (unsigned long seed = seeds.first; seed <= seeds.second; ++seed) {
        const std::vector<std::string> rows = long_light_grids::Rows(static_cast<unsigned>(seed));
        char name[32];
        std::snprintf(name, sizeof name, "long-15-%02lu.lvm", seed);
        if (rows.empty() || !long_light_grids::IsValid(rows)) {
            std::cerr << "fillrun: no grid of long lights came of seed " << seed << '\n';
            return false;
        }
        if (!long_light_grids::Write(rows, (std::filesystem::path(folder) / name).string())) {
            std::cerr << "fillrun: cannot write " << name << " into " << folder << '\n';
            return false;
        }
        std::printf("%s\n", name);
        for (const std::string& row : rows) std::printf("    %s\n", row.c_str());
    }
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string solutions = "3";
    bool propagate = true;
    bool compare = false;
    bool remember = true;
    bool explore = true;
    bool hard = false;
    bool peer = false;
    int peerRuns = kPeerRuns;
    std::string before;
    std::pair<unsigned long, unsigned long> generated{1, kGeneratedGrids};
    bool gridsGiven = false;
    bool runsGiven = false;
    std::string budget;
    long seeds = 0;
    bool understood = argc >= 2;
    // Generated grids are written into the folder named after the mode, and measured from there.
    const bool longLights = argc >= 3 && std::string(argv[1]) == "--long-lights";
    for (int i = longLights ? 3 : 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--solutions" && i + 1 < argc)
            solutions = argv[++i];
        else if (arg == "--no-propagation")
            propagate = false;
        else if (arg == "--compare")
            compare = true;
        else if (arg == "--no-remembering")
            remember = false;
        else if (arg == "--no-exploring")
            explore = false;
        else if (arg == "--remembering-budget" && i + 1 < argc)
            budget = argv[++i];
        else if (arg == "--hard")
            hard = true;
        else if (arg == "--peer")
            peer = true;
        else if (arg == "--before" && i + 1 < argc)
            before = argv[++i];
        else if (arg == "--runs" && i + 1 < argc)
            runsGiven = (peerRuns = std::atoi(argv[++i])) > 0;
        else if (arg == "--grids" && i + 1 < argc)
            gridsGiven = SeedRange(argv[++i], generated);
        else if (arg == "--seeds" && i + 1 < argc)
            seeds = std::strtol(argv[++i], nullptr, 10);
        else
            understood = false;
    }
    const bool stalled = argc >= 2 && std::string(argv[1]) == "--stalled";
    const bool stock = argc >= 2 && std::string(argv[1]) == "--stock";
    std::error_code unreadable;
    if (understood && longLights && !WriteLongLightGrids(argv[2], generated)) return 1;
    const char* gridFolder = longLights ? argv[2] : argv[1];
    if (understood && !stalled && !stock && !std::filesystem::is_directory(gridFolder, unreadable)) {
        std::cerr << "fillrun: " << gridFolder << " is not a folder of grids\n";
        understood = false;
    }
    if (!understood || seeds < 0 || (compare && (!propagate || seeds > 0)) || (seeds > 0 && !propagate) ||
        (hard && (compare || seeds > 0)) || (stalled && (compare || seeds > 0 || hard)) ||
        (!budget.empty() && (!remember || (!hard && !stalled))) || (!explore && !hard && !stalled) ||
        (peer && (stalled || stock)) || (gridsGiven && !longLights) || (runsGiven && !peer) ||
        (!before.empty() && !peer) ||
        (peer && !longLights && argc != 3 + (runsGiven ? 2 : 0) + (before.empty() ? 0 : 2))) {
        std::cerr << "usage: fillrun GRID_FOLDER [--solutions N] [--no-propagation | --compare | --seeds N]\n"
                     "       fillrun --stock [--solutions N] [--no-propagation | --compare | --seeds N]\n"
                     "       fillrun GRID_FOLDER --hard [--solutions N] [--no-remembering | --remembering-budget MB]\n"
                     "               [--no-exploring]\n"
                     "       fillrun --stalled [--solutions N] [--no-remembering | --remembering-budget MB]\n"
                     "               [--no-exploring]\n"
                     "       fillrun GRID_FOLDER --peer [--runs N] [--before FILLBENCH]\n"
                     "       fillrun --long-lights FOLDER [--grids FIRST-LAST] [any option a grid folder takes]\n";
        return 2;
    }
    std::vector<std::string> options{"--solutions", solutions};
    if (!propagate) options.push_back("--no-propagation");
    if (!remember) options.push_back("--no-remembering");
    if (!explore) options.push_back("--no-exploring");
    if (!budget.empty()) options.insert(options.end(), {"--remembering-budget", budget});
    const std::vector<std::string> hardOptions(options.begin() + 2, options.end());
    const std::filesystem::path programFolder = ProgramFolder();
    const std::string fillbench = (std::filesystem::path(bench::SelfPath()).parent_path() / "fillbench").string();
    PeerSummary summary;
    const GridAction action = [&](const std::string& grid, const std::vector<std::string>& dictionaries,
                                  const std::string& name) {
        if (compare)
            Compare(fillbench, grid, dictionaries, name);
        else if (peer)
            Peer(fillbench, before, grid, dictionaries.front(), name, peerRuns, summary);
        else if (hard)
            for (long seed : {-1L, 1L, 2L, 3L}) Hard(fillbench, grid, dictionaries, name, solutions, seed, hardOptions);
        else if (seeds > 0)
            Seeds(fillbench, grid, dictionaries, name, solutions, seeds);
        else
            Measure(fillbench, grid, dictionaries, name, options);
    };
    if (stalled) {
        // The stock templates and first-word seeds on which the search stalled, for a minute or more
        // or, on the US 78 words template, a third of one; all but the last reach their fills now.
        // On the third and fourth, nearly every completion the letter search reached needed one
        // word in two lights with unchecked cells: EERIE as EERI. and EER.E after the second fill's
        // random first word, PALETTE KNIFE, on the first; EDITORIALISE twice as ED.T.RI.L.SE for
        // the tenth fill on the second. Propagation reads only checked letters; the exploring
        // search now also takes from every other light the word of a light whose letters spell it
        // alone, and so cuts such regions at their top. On the 78 words template, the third fill's
        // search reached 28,000 completions in 20 s that each refused EAR in a second light; the
        // letter search now cuts a letter that completes a light with another light's word where
        // it sets it. On the 21x21 template as first drawn, with longer lights, the tenth fill came
        // after about three minutes (before the record and the exploring search, none came in two
        // and a half): its search spent the first minute in the top left corner, 54 to 65 levels
        // down, where the exploring search of each letter it asked ran out of its budget.
        struct Stalled {
            const char* grid;
            long seed;
            bool american;
        };
        const std::vector<Stalled> runs = {{"Stock Blocked Grids/15x15 30 answers.lvt", 1, false},
                                           {"Stock Barred Grids/36 answer 12x12 A.lvt", 26, false},
                                           {"Stock Barred Grids/38 answer 12x12 B.lvt", 2, false},
                                           {"Stock Barred Grids/36 answer 12x12 A.lvt", 27, false},
                                           {"Stock Grids/15x15 - 78 words - A.lvt", 27, true},
                                           {"Stock Grids/21x21 - 140 words - A.lvt", 6, true}};
        const std::vector<std::string> english = {(programFolder / "Dictionaries/Core English.kzd").string(),
                                                  (programFolder / "Dictionaries/Edited English.kzd").string()};
        const std::vector<std::string> american = {(programFolder / "Dictionaries/US Puzzle.kzd").string()};
        PrintHardHeader();
        for (const Stalled& run : runs)
            Hard(fillbench, (programFolder / run.grid).string(), run.american ? american : english,
                 run.american ? "US Puzzle" : "Core English+Edited English", solutions, run.seed, hardOptions);
        return 0;
    }
    if (compare)
        std::printf("%-34s %-28s %8s %8s %8s\n", "grid", "dictionary", "compared", "differ", "over 60 s");
    else if (hard)
        PrintHardHeader();
    else if (peer)
        PrintPeerHeader(!before.empty());
    else if (seeds > 0)
        std::printf("%-34s %-28s %5s %9s %9s %24s %6s %24s %6s\n", "grid", "dictionary", "seeds", "first<=5s",
                    "all<=30s", "first s (median [range])", "worst", "last s (median [range])", "worst");
    else
        PrintHeader();
    if (stock) return MeasureStock(programFolder, action);
    const std::vector<std::string> grids = GridsIn(gridFolder, ".lvm");
    // The shipped puzzle dictionary, then dictionaries built from the large word lists.
    // The hard grids, and the grids measured beside the peer, against the large word lists only.
    if (!hard && !peer)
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
    if (peer) summary.Print();
    return 0;
}
