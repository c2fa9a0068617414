#include "FillCount.h"
#include "FillTesting.h"
#include "GridProblem.h"

#include "dictionary/KZDictionaryList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace fill_testing;

namespace {

constexpr int kWordListsPerShape = 8;
constexpr unsigned kPercent = 100;
constexpr unsigned kKeepPercent = 50;
// A thinner share, for the search that tries every set of fills, and the most fills it tries.
constexpr unsigned kThinList = 25;
constexpr std::size_t kMostFillsTried = 80;

class FillCountTest : public ::testing::Test {
protected:
    void TearDown() override { KZDictionaryList::ReleaseAll(); }
};

// Small grid shapes: open, split by blocks into parts that share no cell, with unchecked cells,
// and with a letter already in place.
struct Shape {
    const char* name;
    std::vector<std::string> rows;
};

const std::vector<Shape> kShapes = {
    {"open", {"...", "...", "..."}},           {"two parts", {"..#..", "..#.."}},
    {"three parts", {"..#..#..", "..#..#.."}}, {"unchecked", {"...", ".#.", "..."}},
    {"a letter", {"...", ".B.", "..."}},       {"long", {"....", "#.#.", "...."}},
};

// Words of the lengths the shapes need over three letters, a seeded share (keepPercent) of all of
// them: small enough to enumerate, dense enough that crossings often agree and words often repeat.
std::vector<std::string> SeededWords(unsigned seed, unsigned keepPercent = kKeepPercent) {
    std::mt19937 random(seed);
    std::vector<std::string> words;
    for (std::size_t length = 2; length <= 4; ++length) {
        std::size_t total = 1;
        for (std::size_t k = 0; k < length; ++k) total *= 3;
        for (std::size_t n = 0; n < total; ++n) {
            std::string word;
            for (std::size_t v = n, k = 0; k < length; ++k, v /= 3) word += static_cast<char>('a' + v % 3);
            if (random() % kPercent < keepPercent) words.push_back(word);
        }
    }
    return words;
}

fill_count::GridProblem ShapeProblem(Grid& grid, const Shape& shape, const std::vector<std::string>& words,
                                     bool repeats) {
    BlockedGrid(grid, shape.rows);
    grid.SetDictionary(WordList(words), false);
    grid.Setting(GridSetting::DuplicatesAllowed).SetOverride(repeats ? 1 : 0);
    return fill_count::ProblemOfGrid(grid);
}

TEST_F(FillCountTest, CountEqualsPlainEnumerationOverSmallGrids) {
    for (const Shape& shape : kShapes)
        for (bool repeats : {false, true})
            for (unsigned seed = 1; seed <= kWordListsPerShape; ++seed) {
                Grid grid;
                const fill_count::GridProblem grid_problem = ShapeProblem(grid, shape, SeededWords(seed), repeats);
                ASSERT_EQ(grid_problem.error, "") << shape.name;
                const fill_count::CountResult counted = fill_count::CountFills(grid_problem.problem, {});
                const fill_count::Count enumerated = fill_count::EnumerateFills(grid_problem.problem);
                EXPECT_FALSE(counted.stopped || counted.overflow);
                EXPECT_EQ(fill_count::ToDecimal(counted.fills), fill_count::ToDecimal(enumerated))
                    << shape.name << (repeats ? ", repeats allowed" : "") << ", word list " << seed;
            }
}

// Two lights that share no cell are counted apart and multiplied only when no word may repeat
// between them; with the ban, a word one takes is one the other cannot.
TEST_F(FillCountTest, PartsSharingNoCellStillShareTheBanOnRepeats) {
    struct Case {
        std::vector<std::string> words;
        bool repeats;
        const char* fills;
    };
    const Case cases[] = {
        {{"ab"}, false, "0"}, {{"ab"}, true, "1"}, {{"ab", "ba"}, false, "2"}, {{"ab", "ba"}, true, "4"}};
    for (const Case& c : cases) {
        Grid grid;
        const fill_count::GridProblem grid_problem = ShapeProblem(grid, {"apart", {"..#.."}}, c.words, c.repeats);
        ASSERT_EQ(grid_problem.problem.lights.size(), 2u);
        EXPECT_EQ(fill_count::ToDecimal(fill_count::CountFills(grid_problem.problem, {}).fills), c.fills)
            << c.words.size() << (c.repeats ? " words, repeats allowed" : " words");
    }
}

TEST_F(FillCountTest, LetterInPlaceNarrowsItsLights) {
    Grid grid;
    const fill_count::GridProblem grid_problem = ShapeProblem(grid, kShapes[4], SeededWords(1), false);
    ASSERT_EQ(grid_problem.error, "");
    // The middle cell, numbered row by row.
    constexpr int kMiddle = 4;
    for (std::size_t l = 0; l < grid_problem.problem.lights.size(); ++l)
        for (std::size_t k = 0; k < grid_problem.problem.lights[l].size(); ++k) {
            if (grid_problem.problem.lights[l][k] != kMiddle) continue;
            for (const std::string& word : grid_problem.problem.words[l]) EXPECT_EQ(word[k], 'B') << word;
        }
}

TEST_F(FillCountTest, DeadlineStopsTheCountAtALowerBound) {
    Grid grid;
    const fill_count::GridProblem grid_problem =
        ShapeProblem(grid, {"big", {"....", "....", "....", "...."}}, SeededWords(2, kThinList), true);
    fill_count::Limits limits;
    limits.deadline = fill_count::Clock::now();
    const fill_count::CountResult stopped = fill_count::CountFills(grid_problem.problem, limits);
    const fill_count::CountResult counted = fill_count::CountFills(grid_problem.problem, {});
    EXPECT_TRUE(stopped.stopped);
    EXPECT_FALSE(counted.stopped);
    // Stopped early, the count is the part of the fills it finished: some, not all.
    EXPECT_GT(stopped.fills, 0u);
    EXPECT_LT(stopped.fills, counted.fills);
    EXPECT_GT(stopped.done, 0.0);
    EXPECT_LT(stopped.done, 1.0);
}

bool ShareAWord(const fill_count::Fill& x, const fill_count::Fill& y) {
    return std::any_of(x.begin(), x.end(), [&](const std::string& w) { return std::count(y.begin(), y.end(), w); });
}

TEST_F(FillCountTest, EstimateFromProbesComesNearTheCount) {
    constexpr int kProbes = 400;
    constexpr double kTolerance = 0.2;
    for (const Shape& shape : {kShapes[0], kShapes[5]}) {
        Grid grid;
        const fill_count::GridProblem grid_problem = ShapeProblem(grid, shape, SeededWords(1), false);
        const auto counted = static_cast<double>(fill_count::CountFills(grid_problem.problem, {}).fills);
        const fill_count::Estimate estimate = fill_count::EstimateFills(grid_problem.problem, kProbes, 1, {});
        EXPECT_EQ(estimate.probes, kProbes);
        EXPECT_GT(counted, 0.0) << shape.name;
        EXPECT_NEAR(estimate.mean, counted, kTolerance * counted) << shape.name;
        EXPECT_GT(estimate.standardError, 0.0) << shape.name;
    }
}

// The largest set of fills sharing no word, by trying every set that could still beat the best
// found: small problems only.
void LargestDisjointSet(const std::vector<fill_count::Fill>& open, std::size_t taken, std::size_t& best) {
    best = std::max(best, taken);
    for (std::size_t f = 0; f < open.size() && taken + open.size() - f > best; ++f) {
        std::vector<fill_count::Fill> rest;
        for (std::size_t g = f + 1; g < open.size(); ++g)
            if (!ShareAWord(open[f], open[g])) rest.push_back(open[g]);
        LargestDisjointSet(rest, taken + 1, best);
    }
}

void Collect(const fill_count::Fill& fill, void* context) {
    static_cast<std::vector<fill_count::Fill>*>(context)->push_back(fill);
}

TEST_F(FillCountTest, DisjointBoundsHoldTheLargestSetAndItsFillsAreSound) {
    int exact = 0;
    int tried = 0;
    for (const Shape& shape : kShapes)
        for (unsigned seed = 1; seed <= kWordListsPerShape; ++seed) {
            Grid grid;
            // A thinner list, so that every set of fills can be tried.
            const fill_count::GridProblem grid_problem = ShapeProblem(grid, shape, SeededWords(seed, kThinList), false);
            std::vector<fill_count::Fill> fills;
            fill_count::EnumerateFills(grid_problem.problem, Collect, &fills);
            if (fills.size() > kMostFillsTried) continue;
            ++tried;
            std::size_t largest = 0;
            LargestDisjointSet(fills, 0, largest);
            const fill_count::DisjointBounds bounds = fill_count::BoundDisjointFills(grid_problem.problem, {});
            EXPECT_LE(bounds.fills.size(), largest) << shape.name << ", word list " << seed;
            EXPECT_GE(bounds.upper, largest) << shape.name << ", word list " << seed;
            EXPECT_EQ(bounds.undecided, 0u);
            std::set<std::string> words;
            for (const fill_count::Fill& fill : bounds.fills) {
                EXPECT_EQ(fill_count::CheckFill(grid_problem.problem, fill), std::vector<std::string>{});
                for (const std::string& w : fill) EXPECT_TRUE(words.insert(w).second) << w << " in two fills";
            }
            exact += bounds.exact();
        }
    // Most cases are small enough to try, and the bounds meet on some, so they are not merely
    // sound but close.
    EXPECT_GT(tried, kWordListsPerShape * static_cast<int>(kShapes.size()) / 2);
    EXPECT_GT(exact, 0);
}

TEST_F(FillCountTest, CheckFillNamesEachFault) {
    fill_count::Problem problem;
    problem.lights = {{0, 1}, {0, 2}};
    problem.words = {{"AB", "AC"}, {"AB", "AC"}};
    struct Case {
        fill_count::Fill fill;
        std::size_t faults;
    };
    const Case cases[] = {{{"AB", "AC"}, 0}, {{"AB", "AB"}, 1}, {{"AB", "XC"}, 2}, {{"AB"}, 1}};
    for (const Case& c : cases) EXPECT_EQ(fill_count::CheckFill(problem, c.fill).size(), c.faults) << c.fill.size();
}

}  // namespace
