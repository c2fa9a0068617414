/*
 * Tests how the filler turns dictionaries into an alphabet and lexicons, and what it reports when
 * it cannot. The tests share an order: lights, dictionary, gimmick or pattern first, then Prepare,
 * PrepareLexicons and, where loaded lexicons or answers are examined, FindSolutions. Lexicon
 * contents are checked by walking the packed nodes back into strings and comparing them with paths
 * worked out directly from the words.
 */
#include "FillTesting.h"

#include "dictionary/KZDictionaryList.h"
#include "document/Gimmick.h"
#include "fill/FillerLargeMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

using namespace fill_testing;

namespace {

// Fifteen words in which, at every position, A stands in eight, B in four, C in two and D in one:
// A is the most common letter everywhere and D the rarest.
const std::vector<std::string> kSkewed = {"aaa", "aab", "aac", "aad", "aba", "abb", "aca", "acb",
                                          "baa", "bac", "bba", "bda", "caa", "cab", "dba"};

// Collects every path of a lexicon by depth-first descent, with prefix holding the letters chosen
// so far. Entries start at index 1 of a node, and a node must have at least one, since the end is
// found by a flag on the last entry and not by a count.
void Paths(const std::uint32_t* node, int depth, int levels, const std::string& alphabet, std::string& prefix,
           std::set<std::string>& out) {
    // Checked before the node is touched, so the child position computed from a last-level entry
    // is never read.
    if (depth == levels) {
        out.insert(prefix);
        return;
    }
    for (int j = 1;; ++j) {
        const std::uint32_t entry = node[j];
        // The low byte is an index into the search alphabet, not a character; at() throws on an
        // index outside it instead of reading past the end.
        prefix.push_back(alphabet.at(entry & 0xff));
        // The child lies back from the entry itself by the value above bit 8. For an entry at
        // position 22 whose shifted value is 7, the child node begins at 15.
        Paths(node + j - (entry >> 9), depth + 1, levels, alphabet, prefix, out);
        prefix.pop_back();
        if (entry & Farm::kLastEntry) break;
    }
}

class LexiconLoadingTest : public ::testing::Test {
protected:
    // Runs after the test body, also when an ASSERT has left it early, so it covers loops that did
    // not reach their own ReleaseAll.
    void TearDown() override { KZDictionaryList::ReleaseAll(); }
};

TEST_F(LexiconLoadingTest, AlphabetOrderFollowsTheRequestedCommonality) {
    struct Case {
        int normalCommonality;
        const char* alphabet;
    };
    // Far above every score the most common letters come first; far below, the rarest.
    const Case cases[] = {{40, "ABCD"}, {-40, "DCBA"}};
    for (const Case& c : cases) {
        Grid grid;
        BlockedGrid(grid, {"...", "...", "..."});
        grid.SetDictionary(WordList(kSkewed), false);
        FillerLargeMemory filler(grid, nullptr, {});
        filler.Prepare(grid.Lights(), false);
        ASSERT_EQ(filler.PrepareLexicons(c.normalCommonality), FillStepCode::Continue);
        EXPECT_EQ(filler.Alphabet(), c.alphabet) << c.normalCommonality;
        // The requested commonality changes the order of the alphabet alone; the search step and
        // the bits per letter are expected to be the same in both cases.
        EXPECT_EQ(filler.Step(), FillerLargeMemory::SearchStep::SearchCell);
        EXPECT_EQ(filler.BitsPerLetter(), 3);
        KZDictionaryList::ReleaseAll();
    }
}

// A light pattern the matcher gives up on leaves words out of the lexicon; the filler counts them.
TEST_F(LexiconLoadingTest, WordsALightPatternGivesUpOnAreCounted) {
    Grid grid;
    BlockedGrid(grid, {std::string(15, '.'), std::string(15, '.')});
    grid.SetDictionary(WordList({"abababababababa", "abcdefghijklmno", "aaaaaaaaaaaaaaz", "ab", "ba"}), false);
    Light* first = grid.Lights().front();
    // The grid has across lights of fifteen cells and down lights of two, so this makes sure that
    // the pattern is put on an across light.
    ASSERT_EQ(first->CellCount(), 15);
    first->SetPattern(std::string(";(.)(.)(.)(.)(.)(.)(.)(.)(.)(.)(.)(.)(.)(.)z"));
    FillerLargeMemory filler(grid, nullptr, {});
    filler.Prepare(grid.Lights(), false);
    ASSERT_EQ(filler.PrepareLexicons(0), FillStepCode::Continue);
    Light* failed = nullptr;
    // The result is ignored, as the test is about the count and not about finding a fill.
    filler.FindSolutions(&failed);
    // The three are the fifteen-letter words; "ab" and "ba" do not have the length of the
    // patterned light.
    EXPECT_EQ(filler.WordsGivenUp(), 3);
}

TEST_F(LexiconLoadingTest, TwoDictionariesSelectTheWideSearchStep) {
    Grid grid;
    BlockedGrid(grid, {"...", "...", "..."});
    grid.SetDictionary(WordList(kSkewed, "one") + ";" + WordList({"xyz"}, "two"), false);
    FillerLargeMemory filler(grid, nullptr, {});
    filler.Prepare(grid.Lights(), false);
    ASSERT_EQ(filler.PrepareLexicons(0), FillStepCode::Continue);
    EXPECT_EQ(filler.Step(), FillerLargeMemory::SearchStep::SearchCellWide);
    // Compared as sets, because the order of the alphabet does not matter here: A to D come from
    // the first dictionary, X to Z from the second.
    EXPECT_EQ(std::set<char>(filler.Alphabet().begin(), filler.Alphabet().end()),
              (std::set<char>{'A', 'B', 'C', 'D', 'X', 'Y', 'Z'}));
}

TEST_F(LexiconLoadingTest, ACipherLightBringsEveryLetterEvenWithoutWordsOfItsLength) {
    for (int gimmick : {kGimmickNone, kGimmickSubstitution, kGimmickPlayfair}) {
        Grid grid;
        BlockedGrid(grid, {"...", "...", "..."});
        // Both words have four letters while every light has three cells, so no word fits and a
        // plain grid ends up with an empty alphabet, yet still gets Continue. With a cipher on one
        // light the letters of the two words, A to E, must all be there.
        grid.SetDictionary(WordList({"abcd", "dcbe"}), false);
        LightAt(grid, 0, 0, true)->SetGimmick(gimmick, Light::SettingChange::Load);
        FillerLargeMemory filler(grid, nullptr, {});
        filler.Prepare(grid.Lights(), false);
        ASSERT_EQ(filler.PrepareLexicons(0), FillStepCode::Continue);
        const std::set<char> letters(filler.Alphabet().begin(), filler.Alphabet().end());
        const std::set<char> expected =
            gimmick == kGimmickNone ? std::set<char>{} : std::set<char>{'A', 'B', 'C', 'D', 'E'};
        EXPECT_EQ(letters, expected) << gimmick;
        KZDictionaryList::ReleaseAll();
    }
}

TEST_F(LexiconLoadingTest, UnencodableLettersFailThePreparation) {
    Grid grid;
    BlockedGrid(grid, {"...", "...", "..."});
    FillerLargeMemory filler(grid, nullptr, {});
    filler.Prepare(grid.Lights(), false);
    // SetDictionary was not called on this grid. That is a different case from a dictionary
    // without words of the right length, which gets Continue.
    EXPECT_EQ(filler.PrepareLexicons(0), FillStepCode::Back);
}

// Every lexicon, once loaded, offers exactly the level paths of the words that fit its light.
TEST_F(LexiconLoadingTest, LoadedLexiconsHoldTheLevelPathsOfTheirCandidates) {
    Grid grid;
    // The lights here have four or two cells, so the three-letter words below must not turn up in
    // any lexicon. The B belongs to the top across and the left down light, which leaves BBBB and
    // BAAB as their candidates.
    BlockedGrid(grid, {"B...", ".#..", "....", "...."});
    grid.SetDictionary(WordList({"ab", "ca", "baa", "bac", "bbbb", "baab", "abab", "aaaa", "cbab", "bab"}), false);
    int reports = 0;
    // The callback has to return Continue for the search to go on; counting its calls shows that
    // it was used at all.
    FillerLargeMemory filler(grid, nullptr, [&](std::int32_t*, std::int32_t, const char*, const std::uint32_t*) {
        ++reports;
        return FillStepCode::Continue;
    });
    filler.Prepare(grid.Lights(), false);
    ASSERT_EQ(filler.PrepareLexicons(0), FillStepCode::Continue);
    Light* failed = nullptr;
    ASSERT_EQ(filler.FindSolutions(&failed), FillStepCode::Continue);
    EXPECT_EQ(failed, nullptr);
    EXPECT_GT(reports, 0);
    // The dictionary again in capitals, the form in which the alphabet and the known letters are
    // compared.
    const std::vector<std::string> words = {"AB", "CA", "BAA", "BAC", "BBBB", "BAAB", "ABAB", "AAAA", "CBAB", "BAB"};
    ASSERT_FALSE(filler.Lexicons().empty());
    for (const auto& lexicon : filler.Lexicons()) {
        ASSERT_NE(lexicon->root, nullptr);
        const std::string letters = lexicon->light->Letters();
        std::set<std::string> expected;
        for (const std::string& word : words) {
            if (word.size() != letters.size()) continue;
            bool fits = true;
            // A '.' in the light's letters accepts anything; a known letter must match at its own
            // position.
            for (std::size_t k = 0; k < word.size(); ++k) fits = fits && (letters[k] == '.' || letters[k] == word[k]);
            if (!fits) continue;
            std::string path;
            // Levels are positions in the word, in the order the lexicon descends. For levels 0,
            // 2, 3 the word BAAB gives the path BAB. Words that agree at all levels share one
            // path, which is why both sides are sets.
            for (int level : lexicon->levels) path.push_back(word[static_cast<std::size_t>(level)]);
            expected.insert(path);
        }
        std::set<std::string> paths;
        std::string prefix;
        Paths(lexicon->root, 0, lexicon->LevelCount(), filler.Alphabet(), prefix, paths);
        EXPECT_EQ(paths, expected) << letters;
    }
}

// A light that may be entered backwards offers both directions of every word; the letters its
// own entries are made of are numbered by the search alphabet like every other lexicon's.
TEST_F(LexiconLoadingTest, AReversibleLightOffersBothDirections) {
    Grid grid;
    // Down lights cross the across light at its cells 0, 1 and 3; cell 2 is uncrossed, which is
    // why three levels are expected for four letters.
    BarredGrid(grid, 4, 3, {{0, 0, 3, 0, 1, 0}, {0, 0, 0, 2, 0, 1}, {1, 0, 1, 2, 0, 1}, {3, 0, 3, 2, 0, 1}});
    // The three-letter words begin with A, B and D, just what the down lights need under ABCD, so
    // a fill exists and FindSolutions can return Continue.
    grid.SetDictionary(WordList({"abcd", "dcca", "bcc", "aab", "dab"}), false);
    Light* across = LightAt(grid, 0, 0, true);
    across->SetGimmick(kGimmickReversible, Light::SettingChange::Load);
    FillerLargeMemory filler(grid, nullptr, {});
    filler.Prepare(grid.Lights(), false);
    ASSERT_EQ(filler.PrepareLexicons(0), FillStepCode::Continue);
    Light* failed = nullptr;
    ASSERT_EQ(filler.FindSolutions(&failed), FillStepCode::Continue);
    const auto& lexicon = *std::find_if(filler.Lexicons().begin(), filler.Lexicons().end(),
                                        [&](const auto& x) { return x->light == across; });
    ASSERT_NE(lexicon->root, nullptr);
    ASSERT_EQ(lexicon->LevelCount(), 3);
    std::set<std::string> expected;
    // Each four-letter word with its reversal. Over positions 0, 1 and 3, DCBA and DCCA both read
    // DCA, so the four entries make three distinct paths.
    for (const std::string word : {"ABCD", "DCBA", "DCCA", "ACCD"}) {
        std::string path;
        for (int level : lexicon->levels) path.push_back(word[static_cast<std::size_t>(level)]);
        expected.insert(path);
    }
    std::set<std::string> paths;
    std::string prefix;
    Paths(lexicon->root, 0, 3, filler.Alphabet(), prefix, paths);
    EXPECT_EQ(paths, expected);
}

TEST_F(LexiconLoadingTest, SlotsOutsideTheSearchGetTheirDictionaryAnswers) {
    Grid grid;
    // The across light ends at x = 2, so the down light at x = 4 meets no other and is the one
    // slot without crossings that find_if looks for.
    BarredGrid(grid, 5, 3, {{0, 0, 2, 0, 1, 0}, {0, 0, 0, 2, 0, 1}, {4, 0, 4, 2, 0, 1}});
    grid.SetDictionary(WordList({"abc", "acb"}), false);
    FillerLargeMemory filler(grid, nullptr, {});
    filler.Prepare(grid.Lights(), false);
    ASSERT_EQ(filler.PrepareLexicons(0), FillStepCode::Continue);
    Light* failed = nullptr;
    EXPECT_EQ(filler.FindSolutions(&failed), FillStepCode::Continue);
    const auto& lone = *std::find_if(filler.Slots().begin(), filler.Slots().end(),
                                     [](const auto& slot) { return slot->crossings.empty(); });
    // The test never asks the slot to read its answers; they have to be there as a result of the
    // filler's own run.
    EXPECT_EQ(lone->answers.size(), 2u);
    EXPECT_EQ(lone->answers[0].entry, "ABC");
}

TEST_F(LexiconLoadingTest, ASlotOutsideTheSearchWithoutWordsIsNamed) {
    Grid grid;
    // The lone light at x = 4 has four cells and the dictionary just three-letter words. The
    // crossing pair can be filled with abc and acb, which share their first letter, so the failure
    // must be put down to the lone light.
    BarredGrid(grid, 5, 4, {{0, 0, 2, 0, 1, 0}, {0, 0, 0, 2, 0, 1}, {4, 0, 4, 3, 0, 1}});
    grid.SetDictionary(WordList({"abc", "acb"}), false);
    FillerLargeMemory filler(grid, nullptr, {});
    filler.Prepare(grid.Lights(), false);
    ASSERT_EQ(filler.PrepareLexicons(0), FillStepCode::Continue);
    Light* failed = nullptr;
    EXPECT_EQ(filler.FindSolutions(&failed), FillStepCode::Back);
    EXPECT_EQ(failed, LightAt(grid, 4, 0, false));
}

}  // namespace
