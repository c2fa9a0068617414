#include "FillTesting.h"
#include "FillValidator.h"

#include "dictionary/KZDictionaryList.h"
#include "document/HeadlessGridView.h"
#include "fill/FillerLargeMemory.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace fill_testing;

namespace {

// Answers the filler's polls as scripted: the code for the n-th poll (counting from 1), Continue
// otherwise; records the solutions it is told about.
class ScriptedView : public HeadlessGridView {
public:
    explicit ScriptedView(Grid* grid) : HeadlessGridView(grid) {}
    FillStepCode FillProgress(std::int32_t* poll, std::int32_t event, int count, const char*,
                              const std::uint32_t*) override {
        if (poll != nullptr) ++polls;
        if (event < 0 && poll == nullptr) solutions.push_back(count);
        if (poll != nullptr && polls == stopAtPoll) return stopCode;
        if (poll != nullptr && static_cast<int>(solutions.size()) == stopAfterSolutions &&
            ++pollsAfterSolutions == stopAtPollAfterSolutions)
            return stopCode;
        return FillStepCode::Continue;
    }
    int polls = 0;
    int stopAtPoll = -1;
    // Stops at the n-th poll once that many solutions were stored.
    int stopAfterSolutions = -1;
    int stopAtPollAfterSolutions = 1;
    int pollsAfterSolutions = 0;
    FillStepCode stopCode = FillStepCode::Continue;
    std::vector<int> solutions;
};

// The words of the lights as a random letter grid spells them: a fill that certainly exists.
std::vector<std::string> SeedWords(Grid& grid, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::string> letters(static_cast<std::size_t>(grid.Height()));
    for (std::string& row : letters)
        for (int x = 0; x < grid.Width(); ++x) row += static_cast<char>('a' + random() % 26);
    std::vector<std::string> words;
    for (Light* light : grid.Lights()) {
        std::string word;
        for (const Cell* cell : light->Cells()) {
            const MaybeText& known = cell->GetLetters();
            word += known && known->size() == 1 && (*known)[0] != '.'
                        ? static_cast<char>(std::tolower(static_cast<unsigned char>((*known)[0])))
                        : letters[static_cast<std::size_t>(cell->Row())][static_cast<std::size_t>(cell->Column())];
        }
        words.push_back(word);
    }
    return words;
}

// Seed fills for the seeds, plus for each seed word a decoy of the same length.
std::vector<std::string> Lexicon(Grid& grid, const std::vector<unsigned>& seeds) {
    std::set<std::string> all;
    std::mt19937 random(99);
    for (unsigned seed : seeds)
        for (const std::string& word : SeedWords(grid, seed)) {
            all.insert(word);
            std::string decoy = word;
            decoy[random() % decoy.size()] = static_cast<char>('a' + random() % 26);
            all.insert(decoy);
        }
    return {all.begin(), all.end()};
}

fill_validator::Rules RulesOf(const std::vector<std::string>& words) {
    fill_validator::Rules rules;
    for (const std::string& word : words) rules.words.insert(fill_validator::Upper(word));
    return rules;
}

void ExpectSound(Grid& grid, const std::vector<std::string>& words, int n) {
    const auto problems = fill_validator::Check(grid.Lights(), n, RulesOf(words));
    for (const std::string& problem : problems) ADD_FAILURE() << "fill " << n << ": " << problem;
}

int RunFill(Grid& grid, Light** failed) {
    std::vector<Light*> lights = grid.Lights();
    std::string explanation;
    *failed = nullptr;
    return grid.ExplainFailedFill(failed, explanation, lights, 0);
}

std::vector<std::string> Lattice(int size, int step) {
    std::vector<std::string> rows;
    for (int y = 0; y < size; ++y) {
        std::string row;
        for (int x = 0; x < size; ++x) row += (x % step == step - 1 && y % step == step - 1) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

class FillSearchTest : public ::testing::Test {
protected:
    void TearDown() override { KZDictionaryList::ReleaseAll(); }
};

TEST_F(FillSearchTest, FixtureGridsFillAndEveryStoredFillIsSound) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;  // empty for the barred grid
    };
    const std::vector<Case> cases = {
        {"4x4 all checked", {"....", "....", "....", "...."}},
        {"5x5 blocked", {"...#.", ".....", ".#.#.", ".....", ".#..."}},
        {"7x7 barred", {}},
        {"15x15 blocked", Lattice(15, 4)},
    };
    for (const Case& c : cases) {
        Grid grid;
        if (c.rows.empty()) {
            std::vector<Extent> extents;
            for (int y = 0; y < 7; ++y) {
                extents.push_back({0, y, 2, y, 1, 0});
                extents.push_back({3, y, 6, y, 1, 0});
            }
            for (int x = 0; x < 7; ++x) extents.push_back({x, 0, x, 6, 0, 1});
            BarredGrid(grid, 7, 7, extents);
        } else {
            BlockedGrid(grid, c.rows);
        }
        const auto words = Lexicon(grid, {1, 2});
        grid.SetDictionary(WordList(words), false);
        grid.Setting(GridSetting::FirstWordRandom).SetOverride(0);
        Light* failed = nullptr;
        ASSERT_EQ(RunFill(grid, &failed), 1) << c.name;
        EXPECT_EQ(grid.FillCount(), 1) << c.name;
        EXPECT_EQ(grid.CurrentFill(), 0) << c.name;
        ExpectSound(grid, words, 0);
        KZDictionaryList::ReleaseAll();
    }
}

// Two dictionaries put the search on its wide step; the fill it finds must be as sound as the narrow one.
TEST_F(FillSearchTest, TwoDictionariesFillCompletelyOnTheWideStep) {
    const std::vector<std::vector<std::string>> grids = {
        {"....", "....", "....", "...."},
        {"...#.", ".....", ".#.#.", ".....", ".#..."},
        Lattice(11, 4),
    };
    for (const auto& rows : grids) {
        Grid grid;
        BlockedGrid(grid, rows);
        const auto words = Lexicon(grid, {3, 4});
        std::vector<std::string> first;
        std::vector<std::string> second;
        for (std::size_t k = 0; k < words.size(); ++k) (k % 2 == 0 ? first : second).push_back(words[k]);
        grid.SetDictionary(WordList(first, "first") + ";" + WordList(second, "second"), false);
        grid.Setting(GridSetting::FirstWordRandom).SetOverride(0);
        {
            FillerLargeMemory filler(grid, nullptr, {});
            filler.Prepare(grid.Lights(), false);
            ASSERT_EQ(filler.PrepareLexicons(0), FillStepCode::Continue);
            ASSERT_EQ(filler.Step(), FillerLargeMemory::SearchStep::SearchCellWide);
        }
        Light* failed = nullptr;
        ASSERT_EQ(RunFill(grid, &failed), 1) << rows.size() << " rows";
        EXPECT_EQ(grid.FillCount(), 1);
        ExpectSound(grid, words, 0);
        KZDictionaryList::ReleaseAll();
    }
}

// A failed fill tells how many words a light's pattern gave up on; the next fill starts counting afresh.
TEST_F(FillSearchTest, AFailedFillCountsTheWordsALightPatternGaveUpOn) {
    Grid grid;
    BlockedGrid(grid, {std::string(15, '.'), std::string(15, '.')});
    grid.SetDictionary(WordList({"abababababababa", "abcdefghijklmno", "aaaaaaaaaaaaaaz", "ab", "ba"}), false);
    Light* first = grid.Lights().front();
    first->SetPattern(std::string(";(.)(.)(.)(.)(.)(.)(.)(.)(.)(.)(.)(.)(.)(.)z"));
    Light* failed = nullptr;
    EXPECT_EQ(RunFill(grid, &failed), 0);
    EXPECT_EQ(grid.FillWordsGivenUp(), 3);
    first->SetPattern(std::nullopt);
    RunFill(grid, &failed);
    EXPECT_EQ(grid.FillWordsGivenUp(), 0);
}

TEST_F(FillSearchTest, ThreeSolutionsUseDisjointWordsAndTheCountersFollowThem) {
    Grid grid;
    BlockedGrid(grid, {"....", "....", "....", "...."});
    const auto words = Lexicon(grid, {11, 12, 13, 14});
    grid.SetDictionary(WordList(words), false);
    grid.Setting(GridSetting::MaximumSolutions).SetOverride(3);
    ScriptedView view(&grid);
    Light* failed = nullptr;
    ASSERT_EQ(RunFill(grid, &failed), 1);
    EXPECT_EQ(grid.FillCount(), 3);
    EXPECT_EQ(grid.CurrentFill(), 2);
    EXPECT_EQ(view.solutions, (std::vector<int>{1, 2, 3}));
    std::set<std::string> seen;
    for (int n = 0; n < 3; ++n) {
        ExpectSound(grid, words, n);
        for (Light* light : grid.Lights()) EXPECT_TRUE(seen.insert(*light->FillAnswerText(n)).second) << n;
    }
}

TEST_F(FillSearchTest, FewerSolutionsThanAskedShowTheLastOne) {
    Grid grid;
    BlockedGrid(grid, {"...", "...", "..."});
    const auto words = SeedWords(grid, 5);
    grid.SetDictionary(WordList(words), false);
    grid.Setting(GridSetting::MaximumSolutions).SetOverride(3);
    Light* failed = nullptr;
    ASSERT_EQ(RunFill(grid, &failed), 1);
    EXPECT_EQ(grid.FillCount(), 1);
    EXPECT_EQ(grid.CurrentFill(), 0);
    ExpectSound(grid, words, 0);
}

TEST_F(FillSearchTest, KilledWordsAndKnownLettersAreRespected) {
    Grid grid;
    BlockedGrid(grid, {"B...", "....", "....", "...."});
    ScriptedView view(&grid);
    auto words = Lexicon(grid, {21, 22, 23});
    grid.SetDictionary(WordList(words), false);
    // Kill every word of the first seed fill that does not start the grid.
    const auto first = SeedWords(grid, 21);
    fill_validator::Rules rules = RulesOf(words);
    view.Kills().Add(first[1]);
    rules.killed.insert(fill_validator::Upper(first[1]));
    Light* failed = nullptr;
    ASSERT_EQ(RunFill(grid, &failed), 1);
    const auto problems = fill_validator::Check(grid.Lights(), 0, rules);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// The bench checks a fill against the dictionary words its answers use, not a set of the whole
// dictionary: that keeps the fill's words and still refuses one the dictionary lacks.
TEST_F(FillSearchTest, TheCheckOnAFillsOwnWordsKeepsThemAndRefusesAWordTheDictionaryLacks) {
    Grid grid;
    BlockedGrid(grid, {"....", "....", "....", "...."});
    ScriptedView view(&grid);
    const auto words = Lexicon(grid, {21, 22});
    grid.SetDictionary(WordList(words), false);
    Light* failed = nullptr;
    ASSERT_EQ(RunFill(grid, &failed), 1);
    const std::set<std::string> answers = fill_validator::Answers(grid.Lights(), 1);
    fill_validator::Rules rules;
    fill_validator::AddGridDictionaries(grid, rules, &answers);
    EXPECT_EQ(rules.words, answers);
    EXPECT_TRUE(fill_validator::Check(grid.Lights(), 0, rules).empty());
    grid.Lights().front()->SetFill(0, "zzzz", std::nullopt, "ZZZZ", 0);
    const std::set<std::string> unknown = fill_validator::Answers(grid.Lights(), 1);
    fill_validator::Rules refusing;
    fill_validator::AddGridDictionaries(grid, refusing, &unknown);
    const auto problems = fill_validator::Check(grid.Lights(), 0, refusing);
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [](const std::string& problem) {
        return problem.find("ZZZZ is not a dictionary word") != std::string::npos;
    }));
}

TEST_F(FillSearchTest, ALightWithoutWordsOfItsLengthIsNamed) {
    Grid grid;
    BlockedGrid(grid, {"...#", "....", "....", "#..."});
    grid.SetDictionary(WordList({"abcd", "bcde", "cdef", "defa", "efab"}), false);
    Light* failed = nullptr;
    EXPECT_EQ(RunFill(grid, &failed), 0);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->Cells().size(), 3u);
    EXPECT_EQ(grid.FillCount(), 1);
}

TEST_F(FillSearchTest, CrossingsThatNeverAgreeGiveNoFill) {
    Grid grid;
    BlockedGrid(grid, {"...", "...", "..."});
    grid.SetDictionary(WordList({"abc", "def", "ghi", "xyz"}), false);
    Light* failed = nullptr;
    EXPECT_EQ(RunFill(grid, &failed), 0);
    EXPECT_EQ(grid.FillCount(), 1);
    for (Light* light : grid.Lights()) EXPECT_FALSE(light->FillAnswerText(0));
}

TEST_F(FillSearchTest, DuplicatesAreFoundOnlyWhenAllowed) {
    // Every across word reads as a down word too, so a symmetric square is the only fill.
    for (int allowed : {0, 1}) {
        Grid grid;
        BlockedGrid(grid, {"..", ".."});
        grid.SetDictionary(WordList({"ab", "bc"}), false);
        grid.Setting(GridSetting::DuplicatesAllowed).SetOverride(allowed);
        Light* failed = nullptr;
        EXPECT_EQ(RunFill(grid, &failed), allowed) << allowed;
        if (allowed == 1) {
            fill_validator::Rules rules = RulesOf({"ab", "bc"});
            rules.duplicatesAllowed = true;
            EXPECT_TRUE(fill_validator::Check(grid.Lights(), 0, rules).empty());
        }
        KZDictionaryList::ReleaseAll();
    }
}

// A word list may hold one word in two spellings that differ only in case; the dictionary gives
// both the same letters, so a fill that uses both repeats the word.
TEST_F(FillSearchTest, SpellingsThatDifferOnlyInCaseAreOneWord) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<std::string> words;
        int result;
    };
    const std::vector<Case> cases = {
        {"two lights nothing crosses", {"....", "####", "...."}, {"Inst", "inst"}, 0},
        {"two unchecked lights beside a square",
         {"..#....", "..#####", "#######", "....###"},
         {"ab", "cd", "ac", "bd", "Inst", "inst"},
         0},
        {"a third spelling is free", {"....", "####", "...."}, {"Inst", "inst", "Snit"}, 1},
    };
    for (const Case& c : cases) {
        Grid grid;
        BlockedGrid(grid, c.rows);
        grid.SetDictionary(WordList(c.words), false);
        grid.Setting(GridSetting::MaximumSolutions).SetOverride(2);
        Light* failed = nullptr;
        EXPECT_EQ(RunFill(grid, &failed), c.result) << c.name;
        for (int n = 0; n < grid.FillCount(); ++n)
            if (grid.Lights().front()->FillAnswerText(n)) ExpectSound(grid, c.words, n);
        KZDictionaryList::ReleaseAll();
    }
}

TEST_F(FillSearchTest, ARandomFirstWordStillGivesASoundFill) {
    for (unsigned seed : {1u, 2u, 3u}) {
        Grid grid;
        BlockedGrid(grid, Lattice(9, 4));
        const auto words = Lexicon(grid, {31, 32, 33});
        grid.SetDictionary(WordList(words), false);
        grid.Setting(GridSetting::FirstWordRandom).SetOverride(1);
        std::srand(seed);
        Light* failed = nullptr;
        ASSERT_EQ(RunFill(grid, &failed), 1) << seed;
        ExpectSound(grid, words, 0);
        KZDictionaryList::ReleaseAll();
    }
}

TEST_F(FillSearchTest, AbandonAtAPollStopsTheRunAndKeepsNoSolution) {
    Grid grid;
    BlockedGrid(grid, Lattice(15, 4));
    const auto words = Lexicon(grid, {41, 42});
    grid.SetDictionary(WordList(words), false);
    ScriptedView view(&grid);
    view.stopAtPoll = 1;
    view.stopCode = FillStepCode::Abandon;
    Light* failed = nullptr;
    // The grid has more than 64 crossing cells, so the first poll falls before every letter is set.
    const int r = RunFill(grid, &failed);
    EXPECT_EQ(r, 2);
    EXPECT_TRUE(view.solutions.empty());
}

// The user stops the run half way through a fill, the first or one after a solution: the words
// that fill had stored are no fill, so they are dropped and not counted, and the solutions before
// it stay as they were.
TEST_F(FillSearchTest, AFillStoppedHalfWayIsNeitherKeptNorCounted) {
    const struct {
        int solutions;
        int poll;  // a poll of the next fill's search by which some of its lights have words
    } cases[] = {{0, 5}, {1, 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.solutions);
        Grid grid;
        BlockedGrid(grid, Lattice(15, 4));
        const auto words = Lexicon(grid, {41, 42, 43});
        grid.SetDictionary(WordList(words), false);
        grid.Setting(GridSetting::MaximumSolutions).SetOverride(3);
        grid.Setting(GridSetting::FirstWordRandom).SetOverride(0);
        ScriptedView view(&grid);
        view.stopAfterSolutions = c.solutions;
        view.stopAtPollAfterSolutions = c.poll;
        view.stopCode = FillStepCode::Abandon;
        Light* failed = nullptr;
        EXPECT_EQ(RunFill(grid, &failed), 2);
        ASSERT_EQ(static_cast<int>(view.solutions.size()), c.solutions);
        EXPECT_EQ(grid.FillCount(), std::max(c.solutions, 1));
        EXPECT_EQ(grid.CurrentFill(), std::max(c.solutions, 1) - 1);
        for (int n = 0; n < c.solutions; ++n) ExpectSound(grid, words, n);
        for (Light* light : grid.Lights())
            EXPECT_FALSE(light->FillAnswerText(c.solutions).has_value()) << light->Label(false);
    }
}

// A view that asks for polls far apart, as the grid's view does for a search of cheap levels, and
// counts the completions the search makes between two polls (its calls without a poll interval once
// the words are loaded).
class CompletionCountingView : public HeadlessGridView {
public:
    static constexpr std::int32_t kInterval = 1 << 16;
    using HeadlessGridView::HeadlessGridView;
    FillStepCode FillProgress(std::int32_t* poll, std::int32_t event, int, const char* format,
                              const std::uint32_t* memory) override {
        if (format != nullptr && std::string(format).rfind("Finding", 0) == 0) searching = true;
        if (poll != nullptr) {
            *poll = kInterval;
            ++polls;
            since = 0;
        } else if (searching && event == 0 && format == nullptr && memory == nullptr) {
            ++completions;
            most = std::max(most, ++since);
        }
        return FillStepCode::Continue;
    }
    bool searching = false;
    int polls = 0;
    int completions = 0;
    int since = 0;
    int most = 0;
};

// Every string of two letters fits every light of an open square, so every set of letters makes
// words, but most sets repeat a word: the search goes from one failed completion to the next a few
// levels away. Each completion reads the dictionaries, so the view, which Stop, Pause and a limit
// of time go through, must still be asked between them, not only after as many levels as it asked.
TEST_F(FillSearchTest, CompletionsOneAfterAnotherStillLetTheViewBeAsked) {
    constexpr int kSide = 5;
    constexpr int kFewCompletions = 64;
    Grid grid;
    BlockedGrid(grid, std::vector<std::string>(kSide, std::string(kSide, '.')));
    std::vector<std::string> words;
    for (int bits = 0; bits < (1 << kSide); ++bits) {
        std::string word;
        for (int k = 0; k < kSide; ++k) word += (bits >> k) & 1 ? 'b' : 'a';
        words.push_back(word);
    }
    grid.SetDictionary(WordList(words, "binary"), false);
    grid.Setting(GridSetting::FirstWordRandom).SetOverride(0);
    CompletionCountingView view(&grid);
    Light* failed = nullptr;
    EXPECT_EQ(RunFill(grid, &failed), 1);
    ASSERT_GT(view.completions, kFewCompletions) << "the search completed too few fills to show the pace";
    EXPECT_LE(view.most, kFewCompletions) << view.completions << " completions, " << view.polls << " polls";
}

// A 100 x 100 grid gives the search up to 10,000 levels within a stack of 8 MB. A 30 x 30 grid of
// 576 crossing cells filled on a stack scaled down alike (8 MB x 576 / 10,000, less than 512 KB)
// shows that a level stays small enough.
TEST_F(FillSearchTest, TheSearchLevelsFitTheStackOfTheLargestGrid) {
    constexpr int kSize = 30;
    Grid grid;
    std::vector<std::string> rows;
    for (int y = 0; y < kSize; ++y) {
        std::string row;
        for (int x = 0; x < kSize; ++x) row += (x % 5 == 4 || y % 5 == 4) ? '#' : '.';
        rows.push_back(row);
    }
    BlockedGrid(grid, rows);
    grid.SetDictionary(WordList({"abcd", "bcda", "cdab", "dabc"}), false);
    grid.Setting(GridSetting::DuplicatesAllowed).SetOverride(1);
    struct Job {
        Grid* grid;
        int result = -1;
    } job{&grid};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 512 * 1024);
    pthread_t thread;
    ASSERT_EQ(pthread_create(
                  &thread, &attributes,
                  [](void* data) -> void* {
                      auto* j = static_cast<Job*>(data);
                      Light* failed = nullptr;
                      j->result = RunFill(*j->grid, &failed);
                      return nullptr;
                  },
                  &job),
              0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    ASSERT_EQ(job.result, 1);
    fill_validator::Rules rules = RulesOf({"abcd", "bcda", "cdab", "dabc"});
    rules.duplicatesAllowed = true;
    EXPECT_TRUE(fill_validator::Check(grid.Lights(), 0, rules).empty());
}

TEST_F(FillSearchTest, StoredWordsAreKeptWhenTheyCompleteAndDroppedWhenTheyCannot) {
    struct Case {
        const char* name;
        bool completes;
    };
    for (const Case& c : {Case{"a word of a seed fill", true}, Case{"a decoy no fill can hold", false}}) {
        Grid grid;
        BlockedGrid(grid, {"....", "....", "....", "...."});
        auto words = SeedWords(grid, 51);
        const auto second = SeedWords(grid, 52);
        words.insert(words.end(), second.begin(), second.end());
        // A stored word for the first light: the second fill's, or one whose letters nothing crosses.
        const std::string stored = c.completes ? second.front() : "qqqq";
        words.push_back("qqqq");
        grid.SetDictionary(WordList(words), false);
        Light* first = grid.Lights().front();
        first->SetFill(0, stored, std::nullopt, fill_validator::Upper(stored), 0);
        KillListWindows inUse;
        Light* failed = nullptr;
        ASSERT_EQ(grid.RepeatFill(&inUse, &failed, grid.Lights(), 0), 1) << c.name;
        EXPECT_EQ(*first->FillAnswerText(0) == stored, c.completes) << c.name;
        ExpectSound(grid, words, 0);
        KZDictionaryList::ReleaseAll();
    }
}

}  // namespace
