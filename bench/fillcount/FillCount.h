#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Counting every fill of a grid, and bounding how many fills can share no word, over the same
// candidate words the filler uses. A grid is reduced to lights (lists of cell numbers) and each
// light's candidate letter strings, so the counter needs neither documents nor dictionaries.
namespace fill_count {

using Count = unsigned __int128;
using Clock = std::chrono::steady_clock;

struct Problem {
    std::vector<std::vector<int>> lights;         // each light's cells, numbered from 0
    std::vector<std::vector<std::string>> words;  // each light's candidates, as long as the light
    bool repeatsAllowed = false;                  // one word may fill two lights of one fill
};

// One fill: the word of each light.
using Fill = std::vector<std::string>;

struct CountResult {
    Count fills = 0;              // when stopped, the fills of the part of the search done: fewer than all
    bool overflow = false;        // the count passed 2^128 - 1 and is not exact
    bool stopped = false;         // the time limit ended the count before it was done
    std::uint64_t nodes = 0;      // subproblems entered
    std::uint64_t splits = 0;     // subproblems that fell into parts sharing no cell or word
    std::uint64_t cacheHits = 0;  // subproblems answered from the store of counted ones
    double done = 0;              // the share of the search done when it stopped, weighing each branch alike
};

struct Limits {
    std::optional<Clock::time_point> deadline;
    std::size_t cacheBytes = std::size_t{1} << 30;  // the store is emptied when it grows past this
    std::function<void(double done)> progress;      // told the share done now and then
    std::chrono::seconds progressEvery{30};
};

// The number of fills, by propagation, splitting into independent parts and a store of counted
// subproblems keyed by their lights and remaining candidates. Stopped at the deadline, it gives the
// fills it finished counting, a proven lower bound.
CountResult CountFills(const Problem& problem, const Limits& limits);

// An estimate of the number of fills from random probes down the count's search, for grids whose
// exact count is out of reach: the mean is unbiased, its standard error shows how far to trust it.
struct Estimate {
    double mean = 0;
    double standardError = 0;
    int probes = 0;  // as many as asked unless the deadline came first
};

Estimate EstimateFills(const Problem& problem, int probes, unsigned seed,
                       const std::optional<Clock::time_point>& deadline);

// The number of fills by plain backtracking, light by light; calls visit on each fill when given.
Count EnumerateFills(const Problem& problem, void (*visit)(const Fill&, void*) = nullptr, void* context = nullptr);

// The first fill the search meets that uses none of the excluded words, or none. With a seed the
// candidates are tried in a shuffled order. nullopt also when the deadline passed (see timedOut).
std::optional<Fill> FindFill(const Problem& problem, const std::set<std::string>& excluded,
                             const std::optional<Clock::time_point>& deadline, bool* timedOut = nullptr,
                             unsigned seed = 0);

// What is wrong with the fill, one line a fault; empty when it is a fill of the problem.
std::vector<std::string> CheckFill(const Problem& problem, const Fill& fill);

// Bounds on the largest set of fills no two of which share a word.
struct DisjointBounds {
    std::vector<Fill> fills;  // a set of fills sharing no word: the lower bound is its size
    std::size_t upper = 0;
    std::string upperReason;                   // the light or length the upper bound comes from
    std::vector<std::size_t> wordsInSomeFill;  // per light: its words proven or not disproven in a fill
    std::size_t undecided = 0;                 // light words whose test the time limit cut short (counted as in a fill)
    bool exact() const { return fills.size() == upper; }
};

struct DisjointLimits {
    std::optional<Clock::time_point> deadline;
    std::chrono::milliseconds perWord{2000};  // the most one light word's test may take
    int greedyRuns = 20;                      // greedy sets tried with shuffled candidates; the largest is kept
};

DisjointBounds BoundDisjointFills(const Problem& problem, const DisjointLimits& limits);

std::string ToDecimal(Count value);

}  // namespace fill_count
