// fillcount: counts every fill of a grid from dictionaries, exactly, over the candidates the filler
// uses (its words of each light's length, no word twice in a fill unless the grid allows it), and
// bounds the largest set of fills no two of which share a word.
//
//   fillcount GRID DICTIONARY... [--seconds N] [--cache-mb N] [--estimate PROBES] [--count-only]
//             [--disjoint-seconds N] [--per-word-ms N] [--greedy-runs N]
//
// The count propagates crossing letters, splits the grid into parts that share no cell and no
// candidate and multiplies their counts, and keeps the counts of parts already met, keyed by
// their lights and remaining candidates. --seconds stops it; the fills counted by then are a proven lower bound.
// For a grid whose count is out of reach, --estimate first takes that many random paths down the
// same search (within the same time limit) and prints their mean, an unbiased estimate, and its
// standard error. The
// disjoint set's lower bound is the largest of several greedy sets, each fill checked and printed;
// its upper bound is the fewest words any one light holds over all fills (or the words of a
// length over its lights), each word tested by a search with it fixed; a word whose test passed
// --per-word-ms or --disjoint-seconds counts as held, so the bound stays sound.
// Exit status: 0 done, 5 a limit cut the count or a bound short, 1 unreadable input, 2 usage.

#include "FillCount.h"
#include "GridProblem.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int kStoppedStatus = 5;
constexpr long kMegabyte = 1024 * 1024;

struct Options {
    std::string grid;
    std::vector<std::string> dictionaries;
    long countSeconds = 0;
    long disjointSeconds = 600;
    long perWordMs = 2000;
    long greedyRuns = 20;
    long cacheMb = 1024;
    long estimateProbes = 0;
    bool countOnly = false;
};

bool Number(const char* text, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return *end == '\0' && value >= 0;
}

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        long* number = arg == "--seconds"            ? &options.countSeconds
                       : arg == "--disjoint-seconds" ? &options.disjointSeconds
                       : arg == "--per-word-ms"      ? &options.perWordMs
                       : arg == "--greedy-runs"      ? &options.greedyRuns
                       : arg == "--cache-mb"         ? &options.cacheMb
                       : arg == "--estimate"         ? &options.estimateProbes
                                                     : nullptr;
        if (number != nullptr) {
            if (i + 1 >= argc || !Number(argv[++i], *number)) return false;
        } else if (arg == "--count-only") {
            options.countOnly = true;
        } else if (arg.rfind("--", 0) == 0) {
            return false;
        } else if (options.grid.empty()) {
            options.grid = arg;
        } else {
            options.dictionaries.push_back(arg);
        }
    }
    return !options.grid.empty() && !options.dictionaries.empty();
}

double SecondsSince(fill_count::Clock::time_point start) {
    return std::chrono::duration<double>(fill_count::Clock::now() - start).count();
}

std::optional<fill_count::Clock::time_point> After(long seconds) {
    if (seconds <= 0) return std::nullopt;
    return fill_count::Clock::now() + std::chrono::seconds(seconds);
}

void Describe(const fill_count::GridProblem& grid) {
    std::size_t fewest = SIZE_MAX;
    std::size_t most = 0;
    for (const auto& words : grid.problem.words) {
        fewest = std::min(fewest, words.size());
        most = std::max(most, words.size());
    }
    std::printf("lights: %zu, candidates per light: %zu to %zu, repeats %s\n", grid.problem.lights.size(), fewest, most,
                grid.problem.repeatsAllowed ? "allowed" : "forbidden");
}

bool Count(const fill_count::GridProblem& grid, const Options& options) {
    const auto start = fill_count::Clock::now();
    fill_count::Limits limits;
    limits.deadline = After(options.countSeconds);
    limits.cacheBytes = static_cast<std::size_t>(options.cacheMb * kMegabyte);
    limits.progress = [start](double done) {
        std::fprintf(stderr, "fillcount: about %.3g%% of the count done after %.0f s\n", 100 * done,
                     SecondsSince(start));
    };
    const fill_count::CountResult result = fill_count::CountFills(grid.problem, limits);
    const double seconds = SecondsSince(start);
    if (result.stopped)
        std::printf("fills: at least %s (stopped at the limit after %.1f s, about %.3g%% of the search done)\n",
                    fill_count::ToDecimal(result.fills).c_str(), seconds, 100 * result.done);
    else
        std::printf("fills: %s%s\n", fill_count::ToDecimal(result.fills).c_str(),
                    result.overflow ? " (OVERFLOW: over 2^128, not exact)" : "");
    std::printf("count: %.1f s, %llu parts, %llu splits, %llu answered from the store\n", seconds,
                static_cast<unsigned long long>(result.nodes), static_cast<unsigned long long>(result.splits),
                static_cast<unsigned long long>(result.cacheHits));
    std::fflush(stdout);
    return !result.stopped && !result.overflow;
}

// The estimate gets the time the count was given, and its probes.
void EstimateCount(const fill_count::GridProblem& grid, const Options& options) {
    const auto start = fill_count::Clock::now();
    const fill_count::Estimate estimate = fill_count::EstimateFills(
        grid.problem, static_cast<int>(options.estimateProbes), 1, After(options.countSeconds));
    std::printf("estimate: about %.3g fills, standard error %.2g, from %d probes in %.1f s\n", estimate.mean,
                estimate.standardError, estimate.probes, SecondsSince(start));
    std::fflush(stdout);
}

bool Disjoint(const fill_count::GridProblem& grid, const Options& options) {
    const auto start = fill_count::Clock::now();
    fill_count::DisjointLimits limits;
    limits.deadline = After(options.disjointSeconds);
    limits.perWord = std::chrono::milliseconds(options.perWordMs);
    limits.greedyRuns = static_cast<int>(options.greedyRuns);
    const fill_count::DisjointBounds bounds = fill_count::BoundDisjointFills(grid.problem, limits);
    std::printf("word-disjoint fills: at least %zu, at most %zu (%s)%s\n", bounds.fills.size(), bounds.upper,
                bounds.upperReason.c_str(), bounds.exact() ? ": exactly" : "");
    std::printf("disjoint: %.1f s, %zu light words undecided at a limit (counted as in a fill)\n", SecondsSince(start),
                bounds.undecided);
    std::string held = "words in some fill, by light:";
    for (std::size_t l = 0; l < bounds.wordsInSomeFill.size(); ++l)
        held += " " + grid.labels[l] + "=" + std::to_string(bounds.wordsInSomeFill[l]);
    std::printf("%s\n", held.c_str());
    for (std::size_t n = 0; n < bounds.fills.size(); ++n) {
        std::printf("disjoint fill %zu:\n", n + 1);
        for (const std::string& row : fill_count::FillRows(grid, bounds.fills[n])) std::printf("  %s\n", row.c_str());
    }
    return bounds.undecided == 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::cerr
            << "usage: fillcount GRID DICTIONARY... [--seconds N] [--cache-mb N] [--estimate PROBES] [--count-only]\n"
               "                 [--disjoint-seconds N] [--per-word-ms N] [--greedy-runs N]\n";
        return 2;
    }
    const fill_count::GridProblem grid = fill_count::ReadGridProblem(options.grid, options.dictionaries);
    if (!grid.error.empty()) {
        std::cerr << "fillcount: " << grid.error << '\n';
        return 1;
    }
    Describe(grid);
    if (options.estimateProbes > 0) EstimateCount(grid, options);
    bool complete = Count(grid, options);
    if (!options.countOnly) complete = Disjoint(grid, options) && complete;
    return complete ? 0 : kStoppedStatus;
}
