/*
 * Tests one filler slot by itself: reading its dictionary answers, moving the cursor, clearing,
 * and reordering by commonality. The fixture gives it a single three-cell light and two
 * dictionaries that share a word. The last test goes through a whole filler instead, to see which
 * light is reported as unfillable.
 */
#include "FillTesting.h"

#include "dictionary/KZDictionaryList.h"
#include "fill/FillerLargeMemory.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace fill_testing;

namespace {

using Answer = FillerLargeMemory::DictionaryAnswer;

class FillerSlotTest : public ::testing::Test {
protected:
    void SetUp() override {
        BarredGrid(grid_, 3, 1, {{0, 0, 2, 0, 1, 0}});
        // The semicolon joins two dictionary paths, which become dictionaries 0 and 1; "aaa" is in
        // both.
        grid_.SetDictionary(WordList({"aaa", "abc", "zzz"}, "one") + ";" + WordList({"aaa"}, "two"), false);
    }
    void TearDown() override { KZDictionaryList::ReleaseAll(); }

    Grid grid_;
};

TEST_F(FillerSlotTest, AnswersComeInDictionaryOrderAndAreReadOnce) {
    FillerLargeMemory::Slot slot(grid_.Lights().front());
    EXPECT_EQ(slot.FirstOrder(-1), 10000);
    EXPECT_EQ(slot.LastOrder(INT_MAX), -1);
    ASSERT_TRUE(slot.FindDictionaryAnswers(nullptr, ""));
    std::vector<std::string> found;
    for (const Answer& answer : slot.answers) found.push_back(std::to_string(answer.dictionary) + answer.entry);
    // The leading digit is the dictionary index, so AAA is kept once for each dictionary rather
    // than merged.
    EXPECT_EQ(found, (std::vector<std::string>{"0AAA", "0ABC", "0ZZZ", "1AAA"}));
    // Cutting the list to one answer exposes a second read: it would bring back all four, while
    // the call must succeed and leave the one.
    slot.answers.resize(1);
    EXPECT_TRUE(slot.FindDictionaryAnswers(nullptr, ""));
    EXPECT_EQ(slot.answers.size(), 1u);
}

TEST_F(FillerSlotTest, CursorStopsAtTheLastAnswerAndUnrankedSlotsKeepTheirAnswers) {
    FillerLargeMemory::Slot slot(grid_.Lights().front());
    EXPECT_FALSE(slot.FirstAnswer());
    slot.answers = {Answer{0, "a", "", "A"}, Answer{0, "b", "", "B"}};
    ASSERT_TRUE(slot.FirstAnswer());
    EXPECT_TRUE(slot.NextAnswer());
    // The failed step must not move the cursor past the end; it stays at 1, the last of the two
    // answers.
    EXPECT_FALSE(slot.NextAnswer());
    EXPECT_EQ(slot.answerCursor, 1u);
    slot.ClearAnswers();
    EXPECT_EQ(slot.answers.size(), 2u);
    // With its initial rank the slot kept both answers; once ranked, the same call empties it.
    slot.rank = 0;
    slot.ClearAnswers();
    EXPECT_TRUE(slot.answers.empty());
}

TEST_F(FillerSlotTest, PreferCommonalityStaysWithinTheFirstDictionary) {
    FillerLargeMemory::Slot slot(grid_.Lights().front());
    slot.answers = {Answer{0, "zzz", "", "ZZZ"}, Answer{0, "abc", "", "ABC"}, Answer{1, "aaa", "", "AAA"}};
    const KZDictionaryList& list = *grid_.DictionaryList(true);
    // A target met exactly by the later dictionary's word leaves it where it is.
    slot.PreferCommonality(list.Commonality(1, "aaa"));
    EXPECT_EQ(slot.answers.back().dictionary, 1);
    slot.PreferCommonality(list.Commonality(0, "abc"));
    // "abc" moves up from second place because its own commonality is the target.
    EXPECT_EQ(slot.answers.front().raw, "abc");
}

TEST_F(FillerSlotTest, AnUnfillableLexiconNamesItsLightUnlessItHoldsTheFill) {
    Grid grid;
    BlockedGrid(grid, {"...", "...", "..."});
    grid.SetDictionary(WordList({"abc"}, "short"), false);
    FillerLargeMemory filler(grid, nullptr, {});
    filler.Prepare(grid.Lights(), false);
    EXPECT_EQ(filler.UnfillableLight(0), nullptr);
    // Taking the light from the same slot whose lexicon is marked ties the expected result to that
    // slot.
    Light* last = filler.Slots().back()->light;
    filler.Slots().back()->lexicon->unfillable = true;
    EXPECT_EQ(filler.UnfillableLight(0), last);
    last->SetFill(0, std::string("abc"), std::nullopt, std::string("ABC"), 0);
    EXPECT_NE(filler.UnfillableLight(0), last);
}

}  // namespace
