/*
 * Checks how the filler compiles a light's words into a graph of letters, how it packs letters
 * into keys, and when two slots share one lexicon. The graph tests enter words by hand through
 * Lexicon, compile them with a filler whose alphabet is set first, and walk the result with Paths
 * and RootLetters. Levels are positions in the light in search order, so a path spells only the
 * letters at those positions. The sharing tests compile nothing: they attach crossings to slots
 * and look at the lexicon list after AssignLexicon.
 */
#include "FillTesting.h"

#include "dictionary/KZDictionaryList.h"
#include "fill/FillerLargeMemory.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

using namespace fill_testing;

namespace {

using Lexicons = std::vector<std::unique_ptr<FillerLargeMemory::SlotLexicon>>;

// Every letter path from a node down to the terminal, the letters as text 'A' + index.
void Paths(const std::uint32_t* node, int depth, int levels, std::string& prefix, std::set<std::string>& out) {
    if (depth == levels) {
        EXPECT_EQ(node[0], 0u) << "a path of " << levels << " letters ends at the terminal";
        out.insert(prefix);
        return;
    }
    // Entries start at 1, since word 0 is the one tested for the terminal. The flagged entry is
    // still visited before the loop ends, so a node must have at least one entry to get here.
    for (int j = 1;; ++j) {
        const std::uint32_t entry = node[j];
        prefix.push_back(static_cast<char>('A' + (entry & 0xff)));
        // The letter is in the low 8 bits, and from bit 9 up stands the distance back from the
        // entry itself, not from the node. With j = 2 and a distance of 6 the child is at node -
        // 4.
        Paths(node + j - (entry >> 9), depth + 1, levels, prefix, out);
        prefix.pop_back();
        if (entry & Farm::kLastEntry) break;
    }
}

// The letters of the root node in order.
std::string RootLetters(const std::uint32_t* root) {
    std::string letters;
    for (int j = 1;; ++j) {
        letters.push_back(static_cast<char>('A' + (root[j] & 0xff)));
        if (root[j] & Farm::kLastEntry) break;
    }
    return letters;
}

class SlotLexiconTest : public ::testing::Test {
protected:
    void TearDown() override { KZDictionaryList::ReleaseAll(); }

    // A lexicon of `light` with owned entries, words given as letters 'A' + index.
    static std::unique_ptr<FillerLargeMemory::SlotLexicon> Lexicon(
        Light* light, const std::vector<int>& levels, const std::vector<std::pair<int, std::string>>& words) {
        // Each word needs one letter for every cell of the light, because length comes from the
        // light and not from the word.
        auto lexicon = std::make_unique<FillerLargeMemory::SlotLexicon>();
        lexicon->light = light;
        lexicon->length = light->LetterCount();
        lexicon->dictionaries = light->Dictionaries();
        lexicon->levels = levels;
        lexicon->SetSource(nullptr);
        for (const auto& [dictionary, word] : words) {
            std::vector<unsigned char> letters;
            for (char c : word) letters.push_back(static_cast<unsigned char>(c - 'A'));
            // The buffer lives for one round of the loop only, so the entry must not depend on it
            // afterwards.
            lexicon->AddEntry(dictionary, letters.data());
        }
        return lexicon;
    }
};

// The rows follow one pattern: the bits are the binary width of the alphabet size itself, at most
// 8, and the letters are 29 / bits rounded down. So 31 needs 5 bits and gives 5 letters, 32 needs
// 6 and gives 4, and 256 stays at 8 bits with 3 letters.
TEST(KeyPacking, BitsPerLetterAndLettersPerKeyFollowTheAlphabetSize) {
    struct Case {
        int alphabet;
        int bits;
        int letters;
    };
    const Case cases[] = {{1, 1, 29}, {2, 2, 14},  {26, 5, 5},  {31, 5, 5}, {32, 6, 4},
                          {40, 6, 4}, {128, 8, 3}, {255, 8, 3}, {256, 8, 3}};
    Grid grid;
    FillerLargeMemory filler(grid, nullptr, {});
    for (const Case& c : cases) {
        filler.SetKeyPacking(c.alphabet);
        EXPECT_EQ(filler.BitsPerLetter(), c.bits) << c.alphabet;
        EXPECT_EQ(filler.LettersPerKey(), c.letters) << c.alphabet;
    }
}

// Two across lights of eight cells crossed by down lights; slots are given crossings by hand
// with the positions each test names, as the cell ordering would have placed them.
class SharingTest : public SlotLexiconTest {
protected:
    void SetUp() override {
        // Each row gives the first cell, the last cell and the step: {5, 0, 5, 2, 0, 1} runs down
        // column 5 from row 0 to row 2.
        BarredGrid(grid_, 8, 3,
                   {{0, 0, 7, 0, 1, 0},
                    {0, 2, 7, 2, 1, 0},
                    {2, 0, 2, 2, 0, 1},
                    {5, 0, 5, 2, 0, 1},
                    {6, 0, 6, 2, 0, 1},
                    {7, 0, 7, 2, 0, 1}});
        grid_.SetDictionary(WordList({"abcdefgh", "abc"}), false);
    }

    // Adds crossings with rising order numbers that run on across calls and slots. Both across
    // lights start in column 0, so a column is also the position in the light. The slots hold
    // plain pointers, which stay valid as records_ grows because each record has its own
    // allocation.
    void Place(FillerLargeMemory::Slot& slot, int row, const std::vector<int>& columns) {
        for (int column : columns) {
            records_.push_back(std::make_unique<FillerLargeMemory::FillCell>());
            records_.back()->cell = grid_.CellAt(column, row);
            records_.back()->order = order_++;
            slot.crossings.push_back(records_.back().get());
        }
    }

    Grid grid_;
    std::vector<std::unique_ptr<FillerLargeMemory::FillCell>> records_;
    int order_ = 0;
};

// The levels 2, 5 are the start of 2, 5, 7, so the second slot joins the first one's lexicon and
// lengthens its list instead of adding a lexicon.
TEST_F(SharingTest, LevelListsOfWhichOneIsAPrefixShareOneLexicon) {
    FillerLargeMemory::Slot top(LightAt(grid_, 0, 0, true));
    FillerLargeMemory::Slot bottom(LightAt(grid_, 0, 2, true));
    Place(top, 0, {2, 5});
    Place(bottom, 2, {2, 5, 7});
    Lexicons lexicons;
    top.AssignLexicon(lexicons);
    bottom.AssignLexicon(lexicons);
    ASSERT_EQ(lexicons.size(), 1u);
    EXPECT_EQ(top.lexicon, bottom.lexicon);
    EXPECT_EQ(lexicons[0]->levels, (std::vector<int>{2, 5, 7}));
    EXPECT_EQ(lexicons[0]->shareCount, 2);
    EXPECT_EQ(top.LexiconSharingCost(lexicons), 0);
}

TEST_F(SharingTest, DifferentPositionsMakeTwoLexiconsAndALeavingSlotDropsItsOwn) {
    FillerLargeMemory::Slot top(LightAt(grid_, 0, 0, true));
    FillerLargeMemory::Slot bottom(LightAt(grid_, 0, 2, true));
    Place(top, 0, {2, 5});
    Place(bottom, 2, {2, 6});
    Lexicons lexicons;
    top.AssignLexicon(lexicons);
    bottom.AssignLexicon(lexicons);
    ASSERT_EQ(lexicons.size(), 2u);
    EXPECT_NE(top.lexicon, bottom.lexicon);
    // Similar lexicons that do not compare equal cost one.
    EXPECT_EQ(bottom.LexiconSharingCost(lexicons), 0);
    // Record 3 is the bottom slot's crossing in column 6. With a negative order it is expected to
    // drop out of the levels, and the new crossing in column 5 turns 2, 6 into 2, 5, which equals
    // the top slot's list.
    records_[3]->order = -3;
    Place(bottom, 2, {5});
    bottom.AssignLexicon(lexicons);
    ASSERT_EQ(lexicons.size(), 1u);
    EXPECT_EQ(lexicons[0]->shareCount, 2);
}

TEST_F(SlotLexiconTest, TheRootListsLettersOfThePreferredDictionaryFirst) {
    Grid grid;
    BarredGrid(grid, 2, 1, {{0, 0, 1, 0, 1, 0}});
    grid.SetDictionary(WordList({"ab"}, "first") + ";" + WordList({"ba"}, "second"), false);
    FillerLargeMemory filler(grid, nullptr, {});
    filler.SetAlphabet("AB");
    // The words of dictionary 1 go in first and start with the alphabetically earlier letter, so
    // neither entry order nor the alphabet could give the expected "BA"; only the rank of
    // dictionary 0 does.
    auto lexicon = Lexicon(grid.Lights().front(), {0, 1}, {{1, "AA"}, {1, "AB"}, {0, "BA"}, {0, "BB"}});
    ASSERT_TRUE(filler.Compile(*lexicon));
    ASSERT_NE(lexicon->root, nullptr);
    EXPECT_EQ(RootLetters(lexicon->root), "BA");
    // Under a letter every dictionary's words stay.
    std::set<std::string> paths;
    std::string prefix;
    Paths(lexicon->root, 0, 2, prefix, paths);
    EXPECT_EQ(paths, (std::set<std::string>{"AA", "AB", "BA", "BB"}));
}

TEST_F(SlotLexiconTest, NodeGraphHoldsExactlyTheDistinctLevelPaths) {
    Grid grid;
    BarredGrid(grid, 5, 1, {{0, 0, 4, 0, 1, 0}});
    grid.SetDictionary(WordList({"abcde"}, "one") + ";" + WordList({"edcba"}, "two"), false);
    FillerLargeMemory filler(grid, nullptr, {});
    filler.SetAlphabet("ABCDE");
    // Levels at positions 3, 0 and 4: position 1 and 2 letters are unchecked and do not count.
    const std::vector<int> levels{3, 0, 4};
    std::vector<std::pair<int, std::string>> words;
    std::set<std::string> expected;
    // A fixed seed and wrapping unsigned arithmetic give the same 60 words on every run. They use
    // only A to D, so many of the at most 64 paths repeat across both dictionaries.
    unsigned seed = 7;
    for (int k = 0; k < 60; ++k) {
        std::string word;
        for (int p = 0; p < 5; ++p) {
            seed = seed * 1103515245u + 12345u;
            word.push_back(static_cast<char>('A' + (seed >> 16) % 4));
        }
        words.push_back({k % 2, word});
        // The path takes letters in level order, not in word order: ABCDA gives D, A, A.
        expected.insert(std::string{word[3], word[0], word[4]});
    }
    auto lexicon = Lexicon(grid.Lights().front(), levels, words);
    ASSERT_TRUE(filler.Compile(*lexicon));
    std::set<std::string> paths;
    std::string prefix;
    Paths(lexicon->root, 0, 3, prefix, paths);
    EXPECT_EQ(paths, expected);
}

TEST_F(SlotLexiconTest, EqualPathsCollapseAndNoLevelsGiveTheTerminal) {
    Grid grid;
    BarredGrid(grid, 3, 1, {{0, 0, 2, 0, 1, 0}});
    grid.SetDictionary(WordList({"abc"}), false);
    FillerLargeMemory filler(grid, nullptr, {});
    filler.SetAlphabet("ABC");
    // All three words have B at position 1, the only level, so they end up as one root entry.
    auto same = Lexicon(grid.Lights().front(), {1}, {{0, "ABC"}, {0, "CBA"}, {0, "BBB"}});
    ASSERT_TRUE(filler.Compile(*same));
    EXPECT_EQ(RootLetters(same->root), "B");
    auto none = Lexicon(grid.Lights().front(), {}, {{0, "ABC"}, {0, "CBA"}});
    ASSERT_TRUE(filler.Compile(*none));
    // With no level there is nothing to choose, so the root is the terminal itself, at the very
    // start of the farm's current unit.
    EXPECT_EQ(none->root, filler.NodeFarm().CurrentUnit().words);
    auto empty = Lexicon(grid.Lights().front(), {0}, {});
    // Having no words is not a failure to compile: the result is still true, and unfillable
    // carries the news.
    ASSERT_TRUE(filler.Compile(*empty));
    EXPECT_TRUE(empty->unfillable);
}

}  // namespace
