/*
 * Exercises a list of matches that stores its entries in chunks, keeps them sorted as they arrive,
 * and tracks a selection as ranges of first index and count. Larger random runs are compared with
 * a stable sort, while small lists with known letters show how insertions, searches and selection
 * changes behave. The last tests drive the same selection through keys and mouse buttons, where a
 * drag takes visible effect at once but alters the stored ranges only on release.
 */
#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Notification.h"
#include "wordsearch/MatchList.h"

namespace {

// Reads the entries by index from first to last and copies the keys, so the result does not depend
// on the list.
std::vector<std::string> Keys(const MatchList& list) {
    std::vector<std::string> keys;
    for (int i = 0; i < list.GetCount(); ++i) keys.emplace_back(list.GetEntry(i)->Key());
    return keys;
}

std::vector<int> ChunkCounts(const MatchList& list) {
    std::vector<int> counts;
    for (const auto& chunk : list.Chunks()) counts.push_back(chunk.count);
    return counts;
}

MatchList Sorted(MatchListSortMode mode, const std::vector<std::string>& keys) {
    MatchList list;
    // The mode is set while the list is empty, so each added entry is placed by it. The false asks
    // for no search index.
    list.SetSortMode(mode, false);
    for (const std::string& key : keys) list.AddEntry(key, nullptr, {}, 0);
    return list;
}

// Writes n in base 26 with the lowest letter first, so 27 gives "bbaa". Successive numbers
// therefore do not arrive in alphabetical order, and insertions land all over a sorted list.
std::string Word(int n) {
    std::string word;
    for (int i = 0; i < 4; ++i, n /= 26) word += static_cast<char>('a' + n % 26);
    return word;
}

}  // namespace

TEST(MatchList, UnsortedChunksFillTo512AndSortedChunksSplitInHalves) {
    MatchList unsorted;
    // Unsorted entries are only appended, so a chunk can fill to all 512 places before the next
    // one starts.
    for (int i = 0; i < 512; ++i) unsorted.AddEntry(Word(i), nullptr, {}, i);
    EXPECT_EQ(ChunkCounts(unsorted), (std::vector<int>{512}));
    unsorted.AddEntry("last", nullptr, {}, 0);
    EXPECT_EQ(ChunkCounts(unsorted), (std::vector<int>{512, 1}));

    MatchList sorted;
    sorted.SetSortMode(MatchListKeyAscending, false);
    for (int i = 0; i < 511; ++i) sorted.AddEntry(Word(i), nullptr, {}, i);
    EXPECT_EQ(ChunkCounts(sorted), (std::vector<int>{511}));
    // A sorted chunk splits as soon as it reaches 512, into 256 and 256, which leaves room in both
    // halves for later insertions.
    sorted.AddEntry("zzzz", nullptr, {}, 0);
    EXPECT_EQ(ChunkCounts(sorted), (std::vector<int>{256, 256}));
}

TEST(MatchList, SortModesOrderByLettersOnlyAndKeepArrivalOrderForEqualKeys) {
    const struct {
        MatchListSortMode mode;
        std::vector<std::string> added;
        std::vector<std::string> listed;
    } cases[] = {
        {MatchListKeyAscending, {"cat", "Cat", "CAT"}, {"cat", "Cat", "CAT"}},
        {MatchListFewerLettersKeyAscending, {"bee", "ant", "ox"}, {"ox", "ant", "bee"}},
        {MatchListMoreLettersKeyDescending, {"ox", "ant", "bee"}, {"bee", "ant", "ox"}},
        {MatchListKeyAscending, {"ba", "a-z", "ay"}, {"ay", "a-z", "ba"}},
        {MatchListKeyDescending, {"ay", "ba", "a-z"}, {"ba", "a-z", "ay"}},
        {MatchListFewerLettersKeyDescending, {"bee", "ant", "ox"}, {"ox", "bee", "ant"}},
        {MatchListMoreLettersKeyAscending, {"ox", "bee", "ant"}, {"ant", "bee", "ox"}},
        {MatchListUnsorted, {"bee", "ant", "ox"}, {"bee", "ant", "ox"}},
    };
    // Only letters count, for order and for length alike: "a-z" sorts as "az" between "ay" and
    // "ba", and keys equal by letters stay in the order they were added.
    for (const auto& c : cases) EXPECT_EQ(Keys(Sorted(c.mode, c.added)), c.listed) << c.mode;
}

// Many random insertions per mode: the list holds what a stable sort under the mode's comparison
// gives, no chunk holds more than 511, and reading in order and at random agree.
class MatchListOrder : public ::testing::TestWithParam<int> {};

TEST_P(MatchListOrder, RandomInsertionsGiveAStableSort) {
    const auto mode = static_cast<MatchListSortMode>(GetParam());
    // A fixed seed gives the same words on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<std::string> words;
    const char* shapes[] = {"", "-", " ", "'"};
    for (int i = 0; i < 100000; ++i) {
        // Few base words cut to one to four letters give many equal keys among the 100000, which
        // is what puts the stable order to the test.
        std::string word = Word(static_cast<int>(random() % 3000)).substr(0, 1 + random() % 4);
        if (random() % 5 == 0) word.insert(random() % word.size(), shapes[random() % 4]);
        if (random() % 3 == 0) word[0] = static_cast<char>(word[0] - 'a' + 'A');
        words.push_back(word);
    }
    MatchList list;
    list.SetSortMode(mode, false);
    for (std::size_t i = 0; i < words.size(); ++i) list.AddEntry(words[i], nullptr, {}, static_cast<int>(i));
    std::vector<std::string> expected = words;
    // Entries equal under the mode may still differ in case or punctuation, so comparing the exact
    // keys also reveals equal ones that changed places.
    std::stable_sort(expected.begin(), expected.end(),
                     [&](const std::string& a, const std::string& b) { return CompareMatchKeys(mode, a, b) < 0; });
    ASSERT_EQ(Keys(list), expected);
    // Sorted chunks split on reaching the capacity, so none may be left full.
    for (const auto& chunk : list.Chunks()) EXPECT_LT(chunk.count, MatchList::ChunkCapacity);
    // The comparison above read the entries in sequence; these jumps check that an index is also
    // found without its neighbour having been read before.
    for (int probe = 0; probe < 200; ++probe) {
        const int n = static_cast<int>(random() % words.size());
        EXPECT_EQ(list.GetEntry(n)->Key(), expected[static_cast<std::size_t>(n)]);
    }
    // The expected answer comes from the words themselves under the same comparison, so the hyphen
    // and capitals in the search below must make no difference.
    const bool listed = std::any_of(words.begin(), words.end(),
                                    [&](const std::string& w) { return CompareMatchKeys(mode, w, "tail") == 0; });
    EXPECT_EQ(list.FindEntry("TA-IL", 5), listed);
}

// Range leaves out its end value, hence the + 1 to include the last mode.
INSTANTIATE_TEST_SUITE_P(SortModes, MatchListOrder,
                         ::testing::Range<int>(MatchListKeyAscending, MatchListMoreLettersKeyDescending + 1));

TEST(MatchList, TextsAreCutTo255AndTheKeyWithThem) {
    MatchList list;
    // The key alone is over the limit: 255 of its 260 characters stay, the annotation finds no
    // room, and the key length shrinks to match.
    const std::string key(260, 'k');
    list.AddEntry(key, " annotation", "", 0);
    EXPECT_EQ(std::string(list.GetText(0)), key.substr(0, 255));
    EXPECT_EQ(list.GetKeyLength(0), 255);

    list.AddEntry("tail", " (n)", " +x", 42);
    const char* text = nullptr;
    std::int32_t tag = 0;
    list.SelectAll();
    // The false replaces the selection made by SelectAll, leaving entry 1 as the only one
    // selected.
    list.ChangeSelection(1, 1, MatchList::DragSelect, false, {0, 10});
    // The answer is the length of the key, 4 for "tail", while the text also carries the
    // annotation and the ending.
    EXPECT_EQ(list.GetCurrentEntry(false, text, tag), 4);
    EXPECT_EQ(std::string(text), "tail (n) +x");
    EXPECT_EQ(tag, 42);
}

TEST(MatchList, FindEntryComparesLettersAndNeedsTheIndexWhenUnsorted) {
    MatchList plain;
    plain.AddEntry("tail-end", nullptr, {}, 0);
    // The entry is there, but an unsorted list without an index does not find it.
    EXPECT_FALSE(plain.FindEntry("tail-end", 8));

    MatchList indexed;
    // The index is asked for before anything is added, so both entries get into it.
    indexed.SetSortMode(MatchListUnsorted, true);
    indexed.AddEntry("tail-end", nullptr, {}, 0);
    indexed.AddEntry("TAILEND", nullptr, {}, 0);
    EXPECT_EQ(indexed.GetCount(), 2);
    EXPECT_TRUE(indexed.FindEntry("TAILEND", 7));
    // The whole key has to match; a beginning such as "tail" is not enough.
    EXPECT_FALSE(indexed.FindEntry("tail", 4));

    const MatchList sorted = Sorted(MatchListKeyAscending, {"tail", "tail end", "Charlie"});
    // A sorted list can be searched without an index, and "tail end" is found by its letters
    // alone.
    EXPECT_TRUE(sorted.FindEntry("TAILEND", 7));
    EXPECT_TRUE(sorted.FindEntry("charlie", 7));
    EXPECT_FALSE(sorted.FindEntry("tails", 5));
    EXPECT_FALSE(sorted.FindEntry("zz", 2));
}

TEST(MatchList, AnInsertionShiftsTheSelectionAndGrowsASelectedRun) {
    const struct {
        int insertAt;  // the new entry's sorted position
        std::vector<MatchList::Selection> after;
    } cases[] = {
        {3, {{2, 4}}},
        {2, {{3, 3}}},
        {5, {{2, 3}}},
    };
    for (const auto& c : cases) {
        MatchList list = Sorted(MatchListKeyAscending, {"b", "d", "f", "h", "j", "l"});
        list.ChangeSelection(2, 3, MatchList::DragSelect, false, {0, 0});
        // The existing keys are every second letter from "b", so the letter between two of them
        // lands exactly at insertAt: 3 gives "g", between "f" and "h".
        const std::string key(1, static_cast<char>('a' + 2 * c.insertAt));
        ASSERT_EQ(list.AddEntry(key, nullptr, {}, 0), c.insertAt);
        // Entries 2 to 4 are selected. An insertion at 3 falls inside and joins the run, one at 2
        // pushes the run to 3, and one at 5 lies behind it and changes nothing.
        EXPECT_EQ(std::vector<MatchList::Selection>(list.Ranges().begin(), list.Ranges().end()), c.after) << c.insertAt;
    }
}

TEST(MatchList, TheCaretMovesOnlyWhileADragOrShiftSelectionRuns) {
    for (const bool anchored : {false, true}) {
        MatchList list = Sorted(MatchListKeyAscending, {"b", "d", "f"});
        list.caret = 2;
        if (anchored) list.anchor = 1;
        // Lands at index 0, so everything after it moves down by one. With an anchor set, caret
        // and anchor follow their entries; without one the caret keeps its line number.
        list.AddEntry("a", nullptr, {}, 0);
        EXPECT_EQ(list.caret, anchored ? 3 : 2);
        EXPECT_EQ(list.anchor, anchored ? 2 : -1);
    }
}

TEST(MatchList, SelectionRangesAddAndRemoveWithoutJoining) {
    using Ranges = std::vector<MatchList::Selection>;
    // Ranges are first index and count. Selecting 0 to 9 over {2, 2} and {6, 2} adds only the gaps
    // and leaves neighbours separate; deselecting 3 and 4 out of 0 to 9 splits it into {0, 3} and
    // {5, 5}.
    const struct {
        Ranges start;
        int first, count;
        MatchList::DragMode mode;
        Ranges result;
    } cases[] = {
        {{{0, 2}}, 2, 3, MatchList::DragSelect, {{0, 2}, {2, 3}}},
        {{{0, 10}}, 3, 2, MatchList::DragDeselect, {{0, 3}, {5, 5}}},
        {{{2, 2}, {6, 2}}, 0, 10, MatchList::DragSelect, {{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 2}}},
        {{{2, 4}}, 4, 4, MatchList::DragDeselect, {{2, 2}}},
        {{{2, 4}}, 0, 3, MatchList::DragDeselect, {{3, 3}}},
        {{{2, 4}}, 8, 1, MatchList::DragDeselect, {{2, 4}}},
    };
    for (const auto& c : cases) {
        MatchList list = Sorted(MatchListUnsorted, std::vector<std::string>(12, "w"));
        for (const auto& range : c.start)
            list.ChangeSelection(range.first, range.count, MatchList::DragSelect, true, {});
        // The true keeps the ranges already selected, so the change is made on top of them.
        list.ChangeSelection(c.first, c.count, c.mode, true, {});
        EXPECT_EQ(Ranges(list.Ranges().begin(), list.Ranges().end()), c.result) << c.first << "," << c.count;
    }
}

TEST(MatchList, TheIteratorWalksAndSeeksTheSelectedIndexes) {
    MatchList list = Sorted(MatchListUnsorted, std::vector<std::string>(12, "w"));
    list.ChangeSelection(0, 2, MatchList::DragSelect, true, {});
    // This range touches the first without being joined to it, and the walk below has to cross
    // from one to the other without a gap.
    list.ChangeSelection(2, 3, MatchList::DragSelect, true, {});
    EXPECT_EQ(list.GetSelectedCount(), 5);
    MatchList::SelectionIterator walk(list);
    std::vector<int> seen;
    // Next answers a negative number once the selected entries run out.
    for (int n; (n = walk.Next()) >= 0;) seen.push_back(n);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4}));

    list.ChangeSelection(0, 2, MatchList::DragSelect, false, {});
    list.ChangeSelection(5, 4, MatchList::DragSelect, true, {});
    MatchList::SelectionIterator seek(list);
    // Seek takes a place among the selected entries, counted from 0. The selected ones are 0, 1
    // and 5 to 8, so place 3 is entry 6, and place 6 is one past the last.
    ASSERT_TRUE(seek.Seek(3));
    EXPECT_EQ(seek.Next(), 6);
    EXPECT_FALSE(seek.Seek(6));
}

TEST(MatchList, ChangeSelectionAnswersTheVisibleLinesThatChanged) {
    MatchList list = Sorted(MatchListUnsorted, std::vector<std::string>(40, "w"));
    list.ChangeSelection(5, 10, MatchList::DragSelect, false, {0, 20});
    const auto run = list.ChangeSelection(12, 10, MatchList::DragSelect, false, {10, 10});
    ASSERT_TRUE(run);
    EXPECT_EQ(*run, (MatchList::LineRun{10, 19}));
    // Selecting the same lines again changes nothing, so there is no run to repaint.
    EXPECT_FALSE(list.ChangeSelection(12, 10, MatchList::DragSelect, false, {0, 10}));
}

TEST(MatchList, ADragShowsItsEffectBeforeItIsCommitted) {
    MatchList list = Sorted(MatchListUnsorted, std::vector<std::string>(10, "w"));
    list.ChangeSelection(0, 10, MatchList::DragSelect, false, {});
    list.dragOrigin = 6;
    list.caret = 3;
    list.dragMode = MatchList::DragDeselect;
    // IsSelected already takes the drag from 6 to 3 into account, while the count of 10 still
    // comes from the stored ranges.
    EXPECT_FALSE(list.IsSelected(3));
    EXPECT_FALSE(list.IsSelected(6));
    EXPECT_TRUE(list.IsSelected(7));
    EXPECT_EQ(list.GetSelectedCount(), 10);
}

TEST(MatchList, ClearLeavesOneEmptyChunkAndNothingSelected) {
    // A thousand entries are more than one chunk holds, so the clearing has several chunks to
    // reduce to one.
    MatchList list = Sorted(MatchListKeyAscending, std::vector<std::string>(1000, "w"));
    list.SelectAll();
    list.caret = 4;
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(ChunkCounts(list), (std::vector<int>{0}));
    EXPECT_EQ(list.GetSelectedCount(), 0);
    EXPECT_EQ(list.caret, -1);
    EXPECT_EQ(list.dragMode, MatchList::DragReplace);
}

// The lines shown before a clear are gone whether or not anything was added since: the window
// repaints from the first line.
TEST(MatchList, AClearedListIsToBeRepaintedFromItsFirstLine) {
    MatchList list = Sorted(MatchListKeyAscending, {"cat", "cot"});
    // Takes away what the two additions left pending, so the 0 below can only come from Clear.
    list.TakePendingFrom();
    list.Clear();
    EXPECT_EQ(list.TakePendingFrom(), 0);
    EXPECT_EQ(list.TakePendingFrom(), -1) << "told once";
}

namespace {
std::vector<MatchList::Selection> Selected(const MatchList& list) {
    return {list.Ranges().begin(), list.Ranges().end()};
}
}  // namespace

TEST(MatchListInput, KeysMoveTheCaretAndTheSelectionFollows) {
    MatchList list = Sorted(MatchListUnsorted, std::vector<std::string>(30, "w"));
    EXPECT_TRUE(list.KeyDown(ui::KeyPageDown, false, false, 10));
    EXPECT_EQ(list.caret, 9);
    EXPECT_EQ(Selected(list), (std::vector<MatchList::Selection>{{9, 1}}));
    // Ctrl moves the caret alone; Ctrl+Space then adds the line under it to the selection.
    list.KeyDown(ui::KeyDown, false, true, 10);
    EXPECT_EQ(list.caret, 10);
    EXPECT_EQ(Selected(list), (std::vector<MatchList::Selection>{{9, 1}}));
    list.KeyDown(ui::KeySpace, false, true, 10);
    EXPECT_EQ(list.GetSelectedCount(), 2);
    list.KeyDown(ui::KeyDown, true, false, 10);
    list.KeyDown(ui::KeyDown, true, false, 10);
    EXPECT_EQ(Selected(list), (std::vector<MatchList::Selection>{{10, 3}}));
    list.KeyDown(ui::KeyEnd, false, false, 10);
    EXPECT_EQ(list.caret, 29);
    // At the last entry the caret stays where it is.
    list.KeyDown(ui::KeyDown, false, false, 10);
    EXPECT_EQ(list.caret, 29);
    // False tells the caller that the list has no use for the key.
    EXPECT_FALSE(list.KeyDown('A', false, false, 10));
}

TEST(MatchListInput, ClicksAndDragsSelectAsTheKeysHeldSay) {
    MatchList list = Sorted(MatchListUnsorted, std::vector<std::string>(20, "w"));
    // The arguments are the line, Shift and Ctrl. The selection is compared after ButtonUp, which
    // is what commits it.
    list.ButtonDown(3, false, false);
    list.ButtonUp();
    EXPECT_EQ(Selected(list), (std::vector<MatchList::Selection>{{3, 1}}));
    // Shift+click: exactly the lines from the anchor to the clicked one.
    list.ButtonDown(7, true, false);
    list.ButtonUp();
    EXPECT_EQ(Selected(list), (std::vector<MatchList::Selection>{{3, 5}}));
    // Ctrl+click on a selected line, dragged over its neighbours, deselects them all.
    list.ButtonDown(5, false, true);
    list.DragTo(6);
    EXPECT_FALSE(list.IsSelected(6));
    EXPECT_TRUE(list.IsSelected(7));
    list.ButtonUp();
    EXPECT_EQ(Selected(list), (std::vector<MatchList::Selection>{{3, 2}, {7, 1}}));
    // A drag past the end stops at the last entry; a click below the entries changes nothing.
    list.ButtonDown(18, false, false);
    // The 20 entries end at 19, so the drag covers 18 and 19 only.
    list.DragTo(40);
    list.ButtonUp();
    EXPECT_EQ(Selected(list), (std::vector<MatchList::Selection>{{18, 2}}));
    list.ButtonDown(25, false, false);
    list.ButtonUp();
    EXPECT_EQ(Selected(list), (std::vector<MatchList::Selection>{{18, 2}}));
    // The right button selects an unselected line only.
    EXPECT_FALSE(list.RightButtonDown(19, false, false));
    EXPECT_TRUE(list.RightButtonDown(2, false, false));
    EXPECT_EQ(Selected(list), (std::vector<MatchList::Selection>{{2, 1}}));
}
