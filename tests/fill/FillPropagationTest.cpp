#include "FillTesting.h"

#include "dictionary/KZDictionaryList.h"
#include "document/HeadlessGridView.h"
#include "fill/FillerLargeMemory.h"
#include "fill/WordPropagation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace fill_testing;

// Word propagation, the exploring search beside it and the record of states that hold no fill may
// only cut branches that hold no fill: with any of them on, every grid must give the same fills in
// the same order as with all off, for one and for several solutions, with the first word chosen at
// random or not.
namespace {

constexpr char kLetters[] = "aeinorst";
constexpr int kRandomWordsPerLength = 60;
// Enough random words that slots of three letters or more start with more words than propagation
// keeps counted, so that their bit sets are cut and counted later.
constexpr int kManyWordsPerLength = 400;
constexpr std::size_t kManyWordsStride = 4;
constexpr int kSeedFills = 6;
const std::uint64_t kVisitsBefore = FillerLargeMemory::visitsBeforePropagation;
const std::uint64_t kVisitsBeforeRemembering = FillerLargeMemory::visitsBeforeRemembering;
const std::size_t kRememberingBudget = FillerLargeMemory::rememberingBudget;
// Every other grid starts propagation from the first level, the others some levels into the
// search, where it takes the letters already set and must back up through them.
constexpr std::uint64_t kVisitsIntoSearch = 20;
// Each fill of a grid costs the filler's fixed set-up, which the sanitizers of the test build make
// slow, so the test takes every eighth grid of the list; LV_FILL_SWEEP=all takes every grid.
std::size_t GridStride() {
    constexpr std::size_t kCiStride = 8;
    const char* sweep = std::getenv("LV_FILL_SWEEP");
    return sweep != nullptr && std::string(sweep) == "all" ? 1 : kCiStride;
}

std::vector<std::vector<std::string>> FixtureGrids() {
    std::ifstream in(std::string(LV_FIXTURES_DIR) + "/fill/random-grids.txt");
    std::vector<std::vector<std::string>> grids;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> rows;
        std::istringstream parts(line);
        for (std::string row; std::getline(parts, row, '/');) rows.push_back(row);
        grids.push_back(rows);
    }
    return grids;
}

// Words over a few letters, so that crossings often agree and the search has work to do: the
// lights' words of a few random letter grids, and random words of every length.
std::vector<std::string> Words(Grid& grid, unsigned seed, int perLength) {
    std::mt19937 random(seed);
    const auto letter = [&] { return kLetters[random() % (sizeof kLetters - 1)]; };
    std::set<std::string> words;
    for (int fill = 0; fill < kSeedFills; ++fill) {
        std::vector<std::string> cells(static_cast<std::size_t>(grid.Height()));
        for (std::string& row : cells)
            for (int x = 0; x < grid.Width(); ++x) row += letter();
        for (Light* light : grid.Lights()) {
            std::string word;
            for (const Cell* cell : light->Cells())
                word += cells[static_cast<std::size_t>(cell->Row())][static_cast<std::size_t>(cell->Column())];
            words.insert(word);
        }
    }
    for (int length = 2; length <= std::max(grid.Width(), grid.Height()); ++length)
        for (int k = 0; k < perLength; ++k) {
            std::string word;
            for (int i = 0; i < length; ++i) word += letter();
            words.insert(word);
        }
    return {words.begin(), words.end()};
}

// Fills every light of the grid as Fill does; returns the filler's result.
int FillAll(Grid& grid) {
    std::vector<Light*> lights = grid.Lights();
    Light* failed = nullptr;
    std::string explanation;
    return grid.ExplainFailedFill(&failed, explanation, lights, 0);
}

// What prunes the search besides back-jumping.
struct Pruning {
    bool propagate = false;
    bool remember = false;
    bool narrow = true;
    bool explore = false;
};

// Propagation and the exploring search without the record, whose answers would hide what the
// exploring search alone cuts.
constexpr Pruning kPropagatingAndExploring{.propagate = true, .remember = false, .narrow = true, .explore = true};

// Every stored fill as its lights' answers, the lights in grid order; a last line with the result.
std::vector<std::string> Fills(const std::vector<std::string>& rows, const std::string& dictionary, int solutions,
                               int seed, Pruning pruning) {
    Grid grid;
    BlockedGrid(grid, rows);
    HeadlessGridView view(&grid);
    grid.SetDictionary(dictionary, false);
    grid.Setting(GridSetting::MaximumSolutions).SetOverride(solutions);
    grid.Setting(GridSetting::FirstWordRandom).SetOverride(seed >= 0 ? 1 : 0);
    if (seed >= 0) std::srand(static_cast<unsigned>(seed));
    FillerLargeMemory::propagate = pruning.propagate;
    FillerLargeMemory::remember = pruning.remember;
    FillerLargeMemory::narrowRecords = pruning.narrow;
    FillerLargeMemory::explore = pruning.explore;
    const int result = FillAll(grid);
    FillerLargeMemory::propagate = true;
    FillerLargeMemory::remember = true;
    FillerLargeMemory::narrowRecords = true;
    FillerLargeMemory::explore = true;
    std::vector<std::string> fills;
    for (int n = 0; n < grid.FillCount(); ++n) {
        std::string words;
        for (Light* light : grid.Lights()) words += light->FillAnswerText(n).value_or("-") + " ";
        fills.push_back(words);
    }
    fills.push_back("result " + std::to_string(result));
    return fills;
}

// Propagation and the exploring search asked of every letter from the first level on, each search
// within the budget given, for as long as it lives.
class ExploringFromTheFirstLevel {
public:
    explicit ExploringFromTheFirstLevel(std::int64_t budget = FillerLargeMemory::exploreBudget) {
        FillerLargeMemory::exploreAfterLevels = 0;
        FillerLargeMemory::visitsBeforePropagation = 0;
        FillerLargeMemory::exploreBudget = budget;
    }
    ~ExploringFromTheFirstLevel() {
        FillerLargeMemory::exploreAfterLevels = after_;
        FillerLargeMemory::visitsBeforePropagation = kVisitsBefore;
        FillerLargeMemory::exploreBudget = budget_;
    }
    ExploringFromTheFirstLevel(const ExploringFromTheFirstLevel&) = delete;
    ExploringFromTheFirstLevel& operator=(const ExploringFromTheFirstLevel&) = delete;

private:
    std::uint64_t after_ = FillerLargeMemory::exploreAfterLevels;
    std::int64_t budget_ = FillerLargeMemory::exploreBudget;
};

// Fills the g-th fixture grid from its own random words, with propagation off and on (with what
// else the pruning names), and expects the same fills.
void ExpectSameFillsOn(const std::vector<std::string>& rows, std::size_t g, int wordsPerLength, Pruning pruning,
                       const std::vector<int>& solutionCounts) {
    std::string dictionary;
    {
        Grid grid;
        BlockedGrid(grid, rows);
        dictionary = WordList(Words(grid, static_cast<unsigned>(g), wordsPerLength), "grid" + std::to_string(g));
    }
    for (int solutions : solutionCounts)
        for (int seed : {-1, static_cast<int>(g)}) {
            const auto off = Fills(rows, dictionary, solutions, seed, {});
            const auto on = Fills(rows, dictionary, solutions, seed, pruning);
            EXPECT_EQ(on, off) << "grid " << g << ", " << solutions << " solutions, seed " << seed
                               << ", propagation after " << FillerLargeMemory::visitsBeforePropagation;
        }
    KZDictionaryList::ReleaseAll();
}

// The same for the fixture grids from every stride-th on; every other grid starts propagation some
// levels into the search.
void ExpectSameFills(std::size_t stride, int wordsPerLength, Pruning pruning = {true, false},
                     const std::vector<int>& solutionCounts = {1, 5}) {
    const auto grids = FixtureGrids();
    ASSERT_FALSE(grids.empty());
    FillerLargeMemory::figures = {};
    for (std::size_t g = 0; g < grids.size(); g += stride) {
        FillerLargeMemory::visitsBeforePropagation = (g / stride) % 2 == 0 ? 0 : kVisitsIntoSearch;
        ExpectSameFillsOn(grids[g], g, wordsPerLength, pruning, solutionCounts);
    }
    FillerLargeMemory::visitsBeforePropagation = kVisitsBefore;
}

TEST(FillPropagationTest, RandomGridsGiveTheSameFillsInTheSameOrder) {
    ExpectSameFills(GridStride(), kRandomWordsPerLength);
    // The fixtures are chosen so that propagation has something to cut, and their few letters
    // make lights complete with words other lights already hold.
    EXPECT_GT(FillerLargeMemory::figures.cut, 0u);
    EXPECT_GT(FillerLargeMemory::figures.repeatCuts, 0u);
}

TEST(FillPropagationTest, SlotsWithManyWordsGiveTheSameFillsInTheSameOrder) {
    ExpectSameFills(GridStride() * kManyWordsStride, kManyWordsPerLength);
    EXPECT_GT(FillerLargeMemory::figures.cut, 0u);
}

// The exploring search asked before every descent: its cuts, and the jumps back their causes
// allow, must leave every fill and its order as they are, for one fill and for ten; and so must a
// budget so small that most of its searches end unanswered.
namespace {
void ExpectSameFillsExploring(std::int64_t budget, int wordsPerLength, std::size_t stride,
                              const std::vector<int>& solutionCounts) {
    const std::uint64_t after = FillerLargeMemory::exploreAfterLevels;
    const std::int64_t ownBudget = FillerLargeMemory::exploreBudget;
    FillerLargeMemory::exploreAfterLevels = 0;
    FillerLargeMemory::exploreBudget = budget;
    ExpectSameFills(stride, wordsPerLength, kPropagatingAndExploring, solutionCounts);
    FillerLargeMemory::exploreAfterLevels = after;
    FillerLargeMemory::exploreBudget = ownBudget;
    EXPECT_GT(FillerLargeMemory::figures.explored, 0u);
}
constexpr int kTenFills = 10;
}  // namespace

TEST(FillPropagationTest, ExploringGivesTheSameFillsInTheSameOrder) {
    ExpectSameFillsExploring(FillerLargeMemory::exploreBudget, kRandomWordsPerLength, GridStride(), {1, kTenFills});
    // The fixtures with few words give it letters to cut.
    EXPECT_GT(FillerLargeMemory::figures.ruledOut, 0u);
}

// With many words, it reads their bit sets.
TEST(FillPropagationTest, ExploringSlotsWithManyWordsGiveTheSameFillsInTheSameOrder) {
    ExpectSameFillsExploring(FillerLargeMemory::exploreBudget, kManyWordsPerLength, GridStride() * kManyWordsStride,
                             {kTenFills});
}

TEST(FillPropagationTest, ExploringOnASmallBudgetGivesTheSameFillsInTheSameOrder) {
    // Half the grids of the sample: the path it takes differs from the full budget's only in how
    // its searches end.
    constexpr std::int64_t kSmallBudget = 1 << 10;
    constexpr std::size_t kHalfTheSample = 2;
    ExpectSameFillsExploring(kSmallBudget, kRandomWordsPerLength, GridStride() * kHalfTheSample, {kTenFills});
    // So small a budget soon makes the letters on the search's path be explored again, and some of
    // them cut long after they were taken, with the search unwinding to them.
    EXPECT_GT(FillerLargeMemory::figures.probeCuts, 0u);
}

// A probe's search may find no fill below a letter for reasons that lie in letters above it alone:
// the search unwinds to the deepest of those, past letters that cut nothing. On this grid of the
// sample, with propagation from the first level and a small budget, one such cut comes.
TEST(FillPropagationTest, AProbesCutUnwindsToTheLetterItRestsOn) {
    constexpr std::size_t kGrid = 16;
    constexpr std::int64_t kSmallBudget = 1 << 10;
    const auto grids = FixtureGrids();
    ASSERT_GT(grids.size(), kGrid);
    FillerLargeMemory::figures = {};
    {
        const ExploringFromTheFirstLevel exploring(kSmallBudget);
        ExpectSameFillsOn(grids[kGrid], kGrid, kRandomWordsPerLength, kPropagatingAndExploring, {kTenFills});
    }
    EXPECT_GT(FillerLargeMemory::figures.probeJumps, 0u);
}

// The exploring search reads the letters of a set with many words from some of its words and then
// from each missing letter's blocks, and must count the same work however many words it reads: on
// a budget that its searches often run out of, each must end where it would, so that the letter
// search enters, cuts and explores the same levels, with the same fills. The fixtures' sets hold a
// few hundred words, so the middle number reads some and not all.
TEST(FillPropagationTest, ReadingLettersFromWordsOrFromBlocksCountsTheSameWork) {
    constexpr std::int64_t kRunningOutBudget = 1 << 14;
    constexpr int kSomeWords = 100;
    const int readWords = WordPropagation::readWordsAtMost;
    std::vector<FillerLargeMemory::SearchFigures> figures;
    for (const int atMost : {0, kSomeWords, std::numeric_limits<int>::max()}) {
        WordPropagation::readWordsAtMost = atMost;
        ExpectSameFillsExploring(kRunningOutBudget, kManyWordsPerLength, GridStride() * kManyWordsStride, {kTenFills});
        figures.push_back(FillerLargeMemory::figures);
    }
    WordPropagation::readWordsAtMost = readWords;
    for (std::size_t k = 1; k < figures.size(); ++k) {
        EXPECT_EQ(figures[k].exploreWork, figures[0].exploreWork) << k;
        EXPECT_EQ(figures[k].explored, figures[0].explored) << k;
        EXPECT_EQ(figures[k].ruledOut, figures[0].ruledOut) << k;
        EXPECT_EQ(figures[k].visited, figures[0].visited) << k;
        EXPECT_EQ(figures[k].cut, figures[0].cut) << k;
    }
    EXPECT_GT(figures[0].ruledOut, 0u);
}

// A cut through the letters left at a level must leave just the words a cut through the letters
// lost leaves: a word it kept by mistake costs no fill, as a later revision drops it, but the
// search enters levels below it that the other way never enters.
TEST(FillPropagationTest, CuttingThroughTheLettersLeftOrLostEntersTheSameLevels) {
    using Way = WordPropagation::CutThrough;
    std::vector<FillerLargeMemory::SearchFigures> figures;
    for (const Way way : {Way::LostLetters, Way::LettersLeft}) {
        WordPropagation::cutThrough = way;
        ExpectSameFills(GridStride() * kManyWordsStride, kManyWordsPerLength, {true, false}, {kTenFills});
        figures.push_back(FillerLargeMemory::figures);
    }
    WordPropagation::cutThrough = Way::FewerLetters;
    EXPECT_EQ(figures[1].visited, figures[0].visited);
    EXPECT_EQ(figures[1].cut, figures[0].cut);
    EXPECT_GT(figures[0].cut, 0u);
}

// Ten fills of fixture grids, the first word random, with the record of states that
// hold no fill and without it, alone and beside propagation, and (for one seed) beside propagation
// with records keyed on every slot crossing their level rather than on the slots read; every other
// grid starts both some
// levels into the search, and every fourth keeps the record in a budget so small that it drops
// records all the time.
TEST(FillPropagationTest, RememberedDeadEndsGiveTheSameFillsInTheSameOrder) {
    constexpr int kSolutions = 10;
    constexpr std::size_t kSmallBudget = 4096;
    const auto grids = FixtureGrids();
    ASSERT_FALSE(grids.empty());
    FillerLargeMemory::figures = {};
    // Ten fills three ways cost more than the other comparisons: the tests take half their sample.
    constexpr std::size_t kSampleShare = 2;
    const std::size_t stride = GridStride() == 1 ? 1 : GridStride() * kSampleShare;
    for (std::size_t g = 0; g < grids.size(); g += stride) {
        const std::uint64_t after = (g / stride) % 2 == 0 ? 0 : kVisitsIntoSearch;
        FillerLargeMemory::visitsBeforePropagation = FillerLargeMemory::visitsBeforeRemembering = after;
        FillerLargeMemory::rememberingBudget = (g / stride) % 4 == 1 ? kSmallBudget : kRememberingBudget;
        std::string dictionary;
        {
            Grid grid;
            BlockedGrid(grid, grids[g]);
            dictionary =
                WordList(Words(grid, static_cast<unsigned>(g), kRandomWordsPerLength), "dead" + std::to_string(g));
        }
        for (int seed : {static_cast<int>(g), static_cast<int>(g) + 1}) {
            const auto plain = Fills(grids[g], dictionary, kSolutions, seed, {});
            const auto remembered = Fills(grids[g], dictionary, kSolutions, seed, {false, true});
            const auto both = Fills(grids[g], dictionary, kSolutions, seed, {true, true});
            EXPECT_EQ(remembered, plain) << "grid " << g << ", seed " << seed << ", record after " << after;
            EXPECT_EQ(both, plain) << "grid " << g << ", seed " << seed << ", record and propagation after " << after;
            if (seed != static_cast<int>(g)) continue;
            const auto whole = Fills(grids[g], dictionary, kSolutions, seed, {true, true, false});
            EXPECT_EQ(whole, plain) << "grid " << g << ", seed " << seed << ", whole states, after " << after;
        }
        KZDictionaryList::ReleaseAll();
    }
    FillerLargeMemory::visitsBeforePropagation = kVisitsBefore;
    FillerLargeMemory::visitsBeforeRemembering = kVisitsBeforeRemembering;
    FillerLargeMemory::rememberingBudget = kRememberingBudget;
    // The fixtures give the record states to answer.
    EXPECT_GT(FillerLargeMemory::figures.remembered, 0u);
}

// The record answers a state only as its search would have: with checkRecords, each state it holds
// an answer for is searched again and the answer compared with the depth the search returned and
// the marks it left, over ten fills of fixture grids, with records keyed on the slots the search
// read and on every slot crossing the level. Without propagation the search below a level reads
// nothing but those slots' words, so the answers must be exact.
TEST(FillPropagationTest, TheRecordAnswersAsTheSearchDoes) {
    constexpr int kSolutions = 10;
    const auto grids = FixtureGrids();
    ASSERT_FALSE(grids.empty());
    FillerLargeMemory::checkRecords = true;
    FillerLargeMemory::visitsBeforeRemembering = 0;
    // The comparisons with propagation take the other half of the sample.
    constexpr std::size_t kSampleShare = 2;
    const std::size_t stride = GridStride() == 1 ? 1 : GridStride() * kSampleShare;
    for (const bool narrow : {true, false}) {
        FillerLargeMemory::figures = {};
        for (std::size_t g = GridStride() / 2; g < grids.size(); g += stride) {
            std::string dictionary;
            {
                Grid grid;
                BlockedGrid(grid, grids[g]);
                dictionary =
                    WordList(Words(grid, static_cast<unsigned>(g), kRandomWordsPerLength), "check" + std::to_string(g));
            }
            Fills(grids[g], dictionary, kSolutions, static_cast<int>(g), {false, true, narrow});
            KZDictionaryList::ReleaseAll();
        }
        EXPECT_GT(FillerLargeMemory::figures.remembered, 0u) << "narrow " << narrow;
        EXPECT_EQ(FillerLargeMemory::figures.differing, 0u)
            << "narrow " << narrow << ", of " << FillerLargeMemory::figures.remembered << " answers";
    }
    FillerLargeMemory::checkRecords = false;
    FillerLargeMemory::visitsBeforeRemembering = kVisitsBeforeRemembering;
}

}  // namespace

namespace {

// A view that asks for the next poll after an interval of levels and notes a figure of the search
// at each poll.
class PollingView : public HeadlessGridView {
public:
    using Figure = std::uint64_t FillerLargeMemory::SearchFigures::*;
    PollingView(Grid* grid, std::int32_t interval, Figure figure)
        : HeadlessGridView(grid), interval_(interval), figure_(figure) {}
    FillStepCode FillProgress(std::int32_t* poll, std::int32_t, int, const char*, const std::uint32_t*) override {
        if (poll != nullptr) {
            noted.push_back(FillerLargeMemory::figures.*figure_);
            *poll = interval_;
        }
        return FillStepCode::Continue;
    }
    std::vector<std::uint64_t> noted;

private:
    std::int32_t interval_;
    Figure figure_;
};

// A fixture grid and words on which the search runs some hundreds of levels past the start.
constexpr std::size_t kPollingGrid = 5;
void PollingGrid(Grid& grid, const std::string& name) {
    const std::vector<std::string> rows = FixtureGrids().at(kPollingGrid);
    std::string dictionary;
    {
        Grid words;
        BlockedGrid(words, rows);
        dictionary = WordList(Words(words, kPollingGrid, kManyWordsPerLength), name);
    }
    BlockedGrid(grid, rows);
    grid.SetDictionary(dictionary, false);
}

}  // namespace

// Propagated levels cost hundreds of times what plain ones do: once propagation starts, the next
// poll (and with it Pause and Stop) must come after about as much time as before, not as many
// levels.
TEST(FillPropagationTest, ThePollAfterPropagationStartsComesSoon) {
    constexpr std::uint64_t kStart = 100;
    // Plain levels to a propagated one, and the fewest levels between polls.
    constexpr int kCostShift = 8;
    constexpr std::uint64_t kFewestLevels = 64;
    // Levels between polls for cheap levels.
    constexpr std::int32_t kInterval = 1 << 14;
    Grid grid;
    PollingGrid(grid, "polls");
    PollingView view(&grid, kInterval, &FillerLargeMemory::SearchFigures::visited);
    grid.Setting(GridSetting::MaximumSolutions).SetOverride(1);
    grid.Setting(GridSetting::FirstWordRandom).SetOverride(0);
    FillerLargeMemory::visitsBeforePropagation = kStart;
    FillerLargeMemory::figures = {};
    FillAll(grid);
    FillerLargeMemory::visitsBeforePropagation = kVisitsBefore;
    KZDictionaryList::ReleaseAll();
    const std::uint64_t soon = kStart + std::max<std::uint64_t>(kInterval >> kCostShift, kFewestLevels);
    ASSERT_GT(FillerLargeMemory::figures.visited, soon) << "the search ended before it could show the pace";
    EXPECT_TRUE(std::any_of(view.noted.begin(), view.noted.end(),
                            [&](std::uint64_t visited) { return visited > kStart && visited <= soon; }))
        << FillerLargeMemory::figures.visited << " levels";
}

// Exploring searches cost far more than levels, and a level's letters may each ask one and be cut,
// many of them small: the work between two polls (and with them Pause and Stop) must stay within
// what the poll interval stands for and about one search's budget.
TEST(FillPropagationTest, ExploringSearchesBetweenTwoPollsDoBoundedWork) {
    constexpr std::int32_t kInterval = 64;
    constexpr std::int64_t kBudget = 1 << 14;
    // A propagated level stands for 2^12 units of an exploring search's work; one search may run
    // past its budget by what the last word it tried set off.
    constexpr std::uint64_t kBound = (std::uint64_t{kInterval} << 12) + 2 * kBudget;
    Grid grid;
    PollingGrid(grid, "explore-polls");
    PollingView view(&grid, kInterval, &FillerLargeMemory::SearchFigures::exploreWork);
    grid.Setting(GridSetting::MaximumSolutions).SetOverride(10);
    grid.Setting(GridSetting::FirstWordRandom).SetOverride(1);
    {
        const ExploringFromTheFirstLevel exploring(kBudget);
        FillerLargeMemory::figures = {};
        std::srand(static_cast<unsigned>(kPollingGrid));
        FillAll(grid);
    }
    KZDictionaryList::ReleaseAll();
    ASSERT_GT(FillerLargeMemory::figures.exploreWork, kBound) << "the searches did too little to show the pace";
    view.noted.push_back(FillerLargeMemory::figures.exploreWork);
    std::uint64_t widest = 0;
    for (std::size_t k = 1; k < view.noted.size(); ++k) widest = std::max(widest, view.noted[k] - view.noted[k - 1]);
    EXPECT_LE(widest, kBound) << view.noted.size() << " polls, " << FillerLargeMemory::figures.explored << " searches";
}

// Levels cost far more on some grids than on others, so the work a fill's search has counted starts
// the exploring search too: at once when no work is asked for, never when more is asked than any
// test does, however many levels the search enters meanwhile.
TEST(FillPropagationTest, ExploringStartsOnceAFillsSearchHasDoneItsWork) {
    const std::uint64_t after = FillerLargeMemory::exploreAfterLevels;
    const std::uint64_t work = FillerLargeMemory::exploreAfterWork;
    FillerLargeMemory::visitsBeforePropagation = 0;
    FillerLargeMemory::exploreAfterLevels = std::numeric_limits<std::uint64_t>::max();
    for (const std::uint64_t wait : {std::uint64_t{0}, std::numeric_limits<std::uint64_t>::max()}) {
        Grid grid;
        PollingGrid(grid, "explore-work");
        HeadlessGridView view(&grid);
        grid.Setting(GridSetting::MaximumSolutions).SetOverride(1);
        grid.Setting(GridSetting::FirstWordRandom).SetOverride(0);
        FillerLargeMemory::exploreAfterWork = wait;
        FillerLargeMemory::figures = {};
        FillAll(grid);
        KZDictionaryList::ReleaseAll();
        EXPECT_EQ(FillerLargeMemory::figures.explored > 0, wait == 0)
            << FillerLargeMemory::figures.explored << " searches after " << wait << " units";
    }
    FillerLargeMemory::visitsBeforePropagation = kVisitsBefore;
    FillerLargeMemory::exploreAfterLevels = after;
    FillerLargeMemory::exploreAfterWork = work;
}

// The exploring searches' share of a search's work follows what their cuts save the letter search:
// a sixteenth of the usual share where they save nothing, about the usual share where they save
// what they take, and where they save far more, as beside stacked full-width lights, twice it and
// no more, so that a search they pay for is not held back and one they do not pay for is not
// swamped.
TEST(FillPropagationTest, TheExploringShareFollowsWhatItsCutsSave) {
    constexpr double kWork = 1ull << 34;
    constexpr double kShare = FillerLargeMemory::kExploreShare;
    constexpr double kTolerance = 0.01;
    struct Case {
        double saved;
        double expected;
    };
    for (const Case& c :
         {Case{0, kShare * FillerLargeMemory::kLeastExploreShare}, Case{kWork, kShare}, Case{1.5 * kWork, 1.5 * kShare},
          Case{64 * kWork, kShare * FillerLargeMemory::kMostExploreShare}})
        EXPECT_NEAR(FillerLargeMemory::ExploreShare(c.saved, kWork), c.expected, kTolerance * kShare)
            << "saved " << c.saved << " of " << kWork;
}

// What the exploring search does rests on counted work, never on time: a fill's search visits the
// same levels, asks the same exploring searches and gives the same fills in the same order however
// often the view polls and however busy the process is. The exploring search starts on its work
// within its share, and a small budget makes the letters on the path be explored again; the runs
// differ only in the view, which polls at its own pace of time, at every level while it burns
// processor time, or seldom, and in a thread that keeps the process's processor clock running
// twice as fast as its search.
namespace {

// A view that asks for the next poll after a fixed interval of levels, and burns processor time at
// each poll.
class LoadedView : public HeadlessGridView {
public:
    LoadedView(Grid* grid, std::int32_t interval, std::chrono::microseconds burn)
        : HeadlessGridView(grid), interval_(interval), burn_(burn) {}
    FillStepCode FillProgress(std::int32_t* poll, std::int32_t, int, const char*, const std::uint32_t*) override {
        if (poll == nullptr) return FillStepCode::Continue;
        *poll = interval_;
        const auto until = std::chrono::steady_clock::now() + burn_;
        while (std::chrono::steady_clock::now() < until) {}
        return FillStepCode::Continue;
    }

private:
    std::int32_t interval_;
    std::chrono::microseconds burn_;
};

// A thread that keeps one more processor busy while it lives.
class BusyThread {
public:
    BusyThread()
        : thread_([this] {
              while (!stop_.load()) {}
          }) {}
    ~BusyThread() {
        stop_ = true;
        thread_.join();
    }
    BusyThread(const BusyThread&) = delete;
    BusyThread& operator=(const BusyThread&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

struct SearchRun {
    std::vector<std::string> fills;
    FillerLargeMemory::SearchFigures figures;
};

enum class Load { None, PollingEveryLevel, PollingSeldomBesideABusyThread };

SearchRun FillUnder(Load load) {
    constexpr int kSolutions = 10;
    constexpr std::uint64_t kWorkBefore = 1 << 16;
    constexpr std::int64_t kBudget = 1 << 10;
    constexpr std::int32_t kSeldom = 1 << 20;
    constexpr std::chrono::microseconds kBurn{20};
    Grid grid;
    PollingGrid(grid, "same-work");
    std::unique_ptr<HeadlessGridView> view;
    std::unique_ptr<BusyThread> busy;
    if (load == Load::None) view = std::make_unique<HeadlessGridView>(&grid);
    if (load == Load::PollingEveryLevel) view = std::make_unique<LoadedView>(&grid, 1, kBurn);
    if (load == Load::PollingSeldomBesideABusyThread) {
        view = std::make_unique<LoadedView>(&grid, kSeldom, std::chrono::microseconds{0});
        busy = std::make_unique<BusyThread>();
    }
    grid.Setting(GridSetting::MaximumSolutions).SetOverride(kSolutions);
    grid.Setting(GridSetting::FirstWordRandom).SetOverride(1);
    std::srand(static_cast<unsigned>(kPollingGrid));
    const std::uint64_t work = FillerLargeMemory::exploreAfterWork;
    const std::int64_t budget = FillerLargeMemory::exploreBudget;
    FillerLargeMemory::visitsBeforePropagation = 0;
    FillerLargeMemory::exploreAfterWork = kWorkBefore;
    FillerLargeMemory::exploreBudget = kBudget;
    FillerLargeMemory::figures = {};
    const int result = FillAll(grid);
    FillerLargeMemory::visitsBeforePropagation = kVisitsBefore;
    FillerLargeMemory::exploreAfterWork = work;
    FillerLargeMemory::exploreBudget = budget;
    SearchRun run{{}, FillerLargeMemory::figures};
    for (int n = 0; n < grid.FillCount(); ++n) {
        std::string words;
        for (Light* light : grid.Lights()) words += light->FillAnswerText(n).value_or("-") + " ";
        run.fills.push_back(words);
    }
    run.fills.push_back("result " + std::to_string(result));
    KZDictionaryList::ReleaseAll();
    return run;
}

}  // namespace

TEST(FillPropagationTest, RunsVisitTheSameLevelsHoweverTheViewPollsAndTheProcessIsLoaded) {
    const SearchRun first = FillUnder(Load::None);
    // The search must have explored on its own, within its share, and probed its path.
    ASSERT_GT(first.figures.explored, 0u);
    ASSERT_GT(first.figures.probeCuts, 0u);
    for (const Load load : {Load::None, Load::PollingEveryLevel, Load::PollingSeldomBesideABusyThread}) {
        const SearchRun again = FillUnder(load);
        const int kind = static_cast<int>(load);
        EXPECT_EQ(again.fills, first.fills) << kind;
        EXPECT_EQ(again.figures.visited, first.figures.visited) << kind;
        EXPECT_EQ(again.figures.explored, first.figures.explored) << kind;
        EXPECT_EQ(again.figures.exploreWork, first.figures.exploreWork) << kind;
        EXPECT_EQ(again.figures.ruledOut, first.figures.ruledOut) << kind;
        EXPECT_EQ(again.figures.probeCuts, first.figures.probeCuts) << kind;
        EXPECT_EQ(again.figures.cut, first.figures.cut) << kind;
    }
}

// A completion that fails, for a repeated word or for answers it cannot assign, jumps back to the
// last cell of a slot the failure rests on; backing up one level instead visits every branch in
// order, so both must give the same fills in the same order. The grids and word lists are those on
// which the jump once passed over the first fill.
TEST(FillPropagationTest, FailedCompletionsJumpBackWithoutPassingOverFills) {
    struct Case {
        std::size_t grid;
        int wordsPerLength;
        std::vector<int> solutionCounts;  // ten fills where backing up one level finds them soon
    };
    const std::vector<Case> cases = {
        {3, kManyWordsPerLength, {1, kTenFills}},    {6, kManyWordsPerLength, {1, kTenFills}},
        {7, kRandomWordsPerLength, {1, kTenFills}},  {19, kManyWordsPerLength, {1, kTenFills}},
        {41, kRandomWordsPerLength, {1, kTenFills}}, {44, kManyWordsPerLength, {1}}};
    const auto grids = FixtureGrids();
    for (const Case& test : cases) {
        std::string dictionary;
        {
            Grid grid;
            BlockedGrid(grid, grids.at(test.grid));
            dictionary = WordList(Words(grid, static_cast<unsigned>(test.grid), test.wordsPerLength),
                                  "grid" + std::to_string(test.grid));
        }
        for (int solutions : test.solutionCounts) {
            const auto jumping = Fills(grids[test.grid], dictionary, solutions, -1, {});
            FillerLargeMemory::jumpFromCompletions = false;
            const auto stepping = Fills(grids[test.grid], dictionary, solutions, -1, {});
            FillerLargeMemory::jumpFromCompletions = true;
            EXPECT_EQ(jumping, stepping) << "grid " << test.grid << ", " << solutions << " solutions";
        }
        KZDictionaryList::ReleaseAll();
    }
}

// Tiny grids over three letters, where lights often have one word left and words often repeat:
// the exploring search asked at every level, beside propagation from the first, must leave every
// fill and its order as they are. Each grid is drawn at random, with a list of random words of
// each length; the sweep draws more of them. Each fill pays the filler's fixed set-up, which the
// sanitizers make slow, so the grids drawn are filled in two tests, a part each, that run side by
// side and each stay well inside the time a test may take.
namespace {
constexpr int kTinyGridParts = 2;

void ExpectSameFillsOnTinyGrids(int part) {
    constexpr char kFew[] = "abc";
    constexpr int kSmallest = 3;
    constexpr int kSizes = 3;
    constexpr int kMostBlocks = 4;
    constexpr int kLongest = 5;
    constexpr int kFewestWordsPerLetter = 2;
    constexpr int kMostWordsPerLetter = 7;
    constexpr int kSampleGrids = 500;
    constexpr int kSweepGrids = 5000;
    const int grids = GridStride() == 1 ? kSweepGrids : kSampleGrids;
    const int first = grids * part / kTinyGridParts;
    const int end = grids * (part + 1) / kTinyGridParts;
    const ExploringFromTheFirstLevel exploring;
    std::mt19937 random(1);
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int g = 0; g < end; ++g) {
        std::vector<std::string> rows(static_cast<std::size_t>(kSmallest + below(kSizes)),
                                      std::string(static_cast<std::size_t>(kSmallest + below(kSizes)), '.'));
        for (int k = below(kMostBlocks); k > 0; --k)
            rows[static_cast<std::size_t>(below(static_cast<int>(rows.size())))]
                [static_cast<std::size_t>(below(static_cast<int>(rows[0].size())))] = '#';
        std::set<std::string> words;
        const int perLetter = kFewestWordsPerLetter + below(kMostWordsPerLetter - kFewestWordsPerLetter + 1);
        for (int length = 2; length <= kLongest; ++length)
            for (int k = 0; k < perLetter * (length - 1); ++k) {
                std::string word;
                for (int i = 0; i < length; ++i) word += kFew[below(sizeof kFew - 1)];
                words.insert(word);
            }
        if (g < first) continue;
        const std::string dictionary = WordList({words.begin(), words.end()}, "tiny" + std::to_string(g));
        for (int solutions : {1, kTenFills})
            EXPECT_EQ(Fills(rows, dictionary, solutions, -1, kPropagatingAndExploring),
                      Fills(rows, dictionary, solutions, -1, {}))
                << "grid " << g << ", " << solutions << " solutions";
        KZDictionaryList::ReleaseAll();
    }
}
}  // namespace

TEST(FillPropagationTest, TinyGridsOverThreeLettersGiveTheSameFillsInTheSameOrder) { ExpectSameFillsOnTinyGrids(0); }

TEST(FillPropagationTest, MoreTinyGridsOverThreeLettersGiveTheSameFillsInTheSameOrder) {
    ExpectSameFillsOnTinyGrids(1);
}

// A grid whose only fill gives two lights one word: unless lights may repeat a word, it has no
// fill and the given figure shows the cut that refused the repeat; once they may, it fills and
// nothing was cut for it.
namespace {
void ExpectRepeatRefused(const std::vector<std::string>& rows, const std::vector<std::string>& words,
                         std::uint64_t FillerLargeMemory::SearchFigures::*figure) {
    for (int allowed : {0, 1}) {
        Grid grid;
        BlockedGrid(grid, rows);
        HeadlessGridView view(&grid);
        grid.SetDictionary(WordList(words), false);
        grid.Setting(GridSetting::DuplicatesAllowed).SetOverride(allowed);
        FillerLargeMemory::figures = {};
        EXPECT_EQ(FillAll(grid) > 0, allowed == 1) << allowed;
        EXPECT_EQ(FillerLargeMemory::figures.*figure > 0, allowed == 0) << allowed;
        KZDictionaryList::ReleaseAll();
    }
}
}  // namespace

// Two lights whose checked letters spell one word each, the same one: the exploring search shows
// at the first letter that no fill lies below, where it once took them for a fill.
TEST(FillPropagationTest, TheExploringSearchRefusesAWordTwoLightsWouldRepeat) {
    const ExploringFromTheFirstLevel exploring;
    ExpectRepeatRefused({"...", "#.#", "..."}, {"cat", "aza"}, &FillerLargeMemory::SearchFigures::ruledOut);
}

// Fully checked lights, the first across and the first down given AB: without the exploring
// search, the letter search cuts the letter that completes the second of them where it sets it,
// rather than leaving the repeat to a completion below.
TEST(FillPropagationTest, TheLetterSearchCutsALetterThatCompletesARepeatedWord) {
    const ExploringFromTheFirstLevel propagating;
    FillerLargeMemory::explore = false;
    ExpectRepeatRefused({"..", ".."}, {"ab", "bc"}, &FillerLargeMemory::SearchFigures::repeatCuts);
    FillerLargeMemory::explore = true;
}

// When the exploring search tries a word and taking it from the other lights leaves one without
// words, the letters that word's crossings were to lose must be forgotten, not laid on the next
// word tried; on these grids and lists they once cut the branch of the first fill.
TEST(FillPropagationTest, ARefusedRepeatLeavesNoLettersPendingForTheNextWord) {
    struct Case {
        std::vector<std::string> rows;
        std::string words;
    };
    const std::vector<Case> cases = {
        {{"..##", "....", "#..."},
         "aa aaa aaaa aaab aaacb aabba ab ababa abac abb abbaa abbbb abbcb abca abcaa abcab ac acac acb acbb "
         "accb acccc baaca bab babaa babab babb bac bba bbab bbacb bbbbb bbbcb bbca bbcb bbcbc bbcc bcb bccab "
         "bcccb ca caaaa caac cac caca cacbb cacc cb cbaa cbab cbabc cbac cbc cc cca ccacb ccbab cccab"},
        {{"..#", "...", "...", "..."},
         "aa aaacb aabab aacbc aba abbaa abbc acac acb baa bab baba bacb bb bbbaa bbbc bbbca bc bcabb bcabc bcbcc bcc "
         "bcccc caac cabb cacc cb cbaab cbab cbabb cbc cbcbc cca ccaab ccabb ccbac ccbc cccb"}};
    const ExploringFromTheFirstLevel exploring;
    for (const Case& test : cases) {
        std::vector<std::string> words;
        std::istringstream list(test.words);
        for (std::string word; list >> word;) words.push_back(word);
        const std::string dictionary = WordList(words);
        EXPECT_EQ(Fills(test.rows, dictionary, 1, -1, kPropagatingAndExploring),
                  Fills(test.rows, dictionary, 1, -1, {}))
            << test.rows.front();
        KZDictionaryList::ReleaseAll();
    }
}
