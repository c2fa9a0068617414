/*
 * Checks the working parts behind a definition display as plain functions and values, without a
 * window. A history of looked-up words is moved through by position, found definitions are laid
 * out as tree rows under their dictionaries, and a word is located in a text by its letters. Menu
 * wording and the placing of the splitter between tree and text are checked the same way. Expected
 * rows, ranges and pixels are written out as literals, so a changed rule shows up as a changed
 * number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wordsearch/DefinitionDisplay.h"

namespace {

// The form is copied into Headword before it is moved into Forms; the other way round Headword
// would get a moved-from string.
Definition Record(int dictionary, std::string path, std::string form, std::string suffix) {
    Definition d;
    d.DictionaryIndex = dictionary;
    d.Path = std::move(path);
    d.Headword = form;
    d.Forms = {std::move(form)};
    d.FormSuffixes = {std::move(suffix)};
    return d;
}

// PlanDefinitionTree calls this for the group titles, so the tests need no real dictionary behind
// a path.
std::string NameOf(const Definition& d) { return d.Path == "/a.kzd" ? "First" : "Second"; }

}  // namespace

TEST(DefinitionHistory, ALookupAfterBackDropsWhatLayAhead) {
    DefinitionHistory history;
    // Positions count from 1, and an empty history has none to move to.
    EXPECT_FALSE(history.MoveTo(1));
    history.Add("one");
    history.Add("two");
    EXPECT_FALSE(history.CanGoForward());
    EXPECT_TRUE(history.MoveTo(history.Position() - 1));
    EXPECT_FALSE(history.CanGoBack());
    // Added while "one" is on show, so "two" is dropped and the length stays 2 instead of growing
    // to 3.
    history.Add("three");
    EXPECT_EQ(history.Length(), 2);
    EXPECT_EQ(history.Current(), "three");
    ASSERT_TRUE(history.MoveTo(1));
    EXPECT_EQ(history.Current(), "one");
    // Moving to the position already on show answers false, just as a position past the end does.
    EXPECT_FALSE(history.MoveTo(1));
    EXPECT_FALSE(history.MoveTo(3));
}

TEST(DefinitionHistory, GoToOffersTenEntriesAroundTheWordOnShow) {
    DefinitionHistory history;
    for (int i = 1; i <= 15; ++i) history.Add("w" + std::to_string(i));
    // The window starts five before the position, held between 1 and 6 so that ten of the 15
    // entries fit: 8 gives 3, 3 would give -2 and becomes 1, 15 would give 10 and becomes 6.
    const struct { int position, first; } cases[] = {{15, 6}, {3, 1}, {8, 3}, {11, 6}};
    for (const auto& c : cases) {
        history.MoveTo(c.position);
        EXPECT_EQ(history.FirstGoToPosition(), c.first) << c.position;
        const auto entries = history.GoToEntries();
        ASSERT_EQ(entries.size(), 10u);
        // The number in the text is the place in the menu, not the position in the history; the
        // tenth takes 0 as its access key. The tenth command is likewise the same wherever the
        // window starts.
        EXPECT_EQ(entries[0].text, "&1 w" + std::to_string(c.first));
        EXPECT_EQ(entries[9].text, "1&0 w" + std::to_string(c.first + 9));
        EXPECT_EQ(entries[9].command, 12679);
        EXPECT_TRUE(entries[c.position - c.first].current);
    }
    DefinitionHistory shortOne;
    shortOne.Add("a");
    shortOne.Add("b");
    EXPECT_EQ(shortOne.GoToEntries().size(), 2u);
    EXPECT_TRUE(shortOne.GoToEntries()[1].current);
}

TEST(DefinitionTree, GroupsInListOrderAndTheBestMatchChosen) {
    // Dictionaries and suffixes arrive mixed, so the row order below can only come from the
    // planning.
    std::vector<Definition> found = {Record(1, "/b.kzd", "bank", " 1"), Record(0, "/a.kzd", "bank", " 2"),
                                     Record(0, "/a.kzd", "bank", " 1"), Record(1, "/b.kzd", "bank", " 2")};
    auto plan = PlanDefinitionTree(found, "bank", nullptr, NameOf);
    std::vector<std::string> texts;
    for (const auto& row : plan.rows) texts.push_back((row.group ? "+" : "") + row.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"+First", "bank 1", "bank 2", "+Second", "bank 1", "bank 2"}));
    // Rows count the group lines and currentDefinition does not: row 1 is definition 0, and row 5
    // further down is definition 3.
    EXPECT_EQ(plan.chosenRow, 1);
    EXPECT_EQ(plan.currentDefinition, 0);

    // The key "bank2" from a cross-reference in the second dictionary prefers its "bank 2".
    const std::string preferred = "/b.kzd";
    plan = PlanDefinitionTree(found, "bank2", &preferred, NameOf);
    EXPECT_EQ(plan.chosenRow, 5);
    EXPECT_EQ(plan.currentDefinition, 3);
    // Without a preferred path the same key settles on "bank 2" of the first dictionary, row 2.
    plan = PlanDefinitionTree(found, "bank2", nullptr, NameOf);
    EXPECT_EQ(plan.chosenRow, 2);

    std::vector<Definition> none;
    EXPECT_EQ(PlanDefinitionTree(none, "x", nullptr, NameOf).chosenRow, -1);
}

TEST(DefinitionTree, StepsWrapAround) {
    EXPECT_EQ(SteppedRow(5, 1, 6), 0);
    EXPECT_EQ(SteppedRow(0, -1, 6), 5);
    EXPECT_EQ(SteppedRow(2, 1, 6), 3);
    // With no rows there is nothing to step to, and the answer is -1.
    EXPECT_EQ(SteppedRow(0, 1, 0), -1);
}

TEST(WordRanges, TheWordByItsLettersButNotInsideALongerOne) {
    const struct {
        const char* text;
        const char* word;
        std::vector<std::pair<int, int>> ranges;
    } cases[] = {
        {"an ice cream, or icecream", "icecream", {{3, 12}, {17, 25}}},
        {"Ice-Cream", "icecream", {{0, 9}}},
        {"icecreams and nicecream", "icecream", {}},
        {"ice creamy", "icecream", {}},
        {"Caf\xe9 and cafe", "cafe", {{0, 4}, {9, 13}}},
        {"bank2 is a bank", "bank", {{0, 4}, {11, 15}}},
        {"anything", "--", {}},
    };
    // Ranges are byte offsets with the end left out: "ice cream" at 3 to 11 is {3, 12}. Spaces,
    // hyphens, case and accents are passed over, a following letter rules a match out but a digit
    // does not, and a word without letters matches nothing.
    for (const auto& c : cases) EXPECT_EQ(WordRanges(c.text, c.word), c.ranges) << c.text;
    EXPECT_EQ(WithoutCarriageReturns("a\r\nb\r\n"), "a\nb\n");
}

TEST(DefinitionMenus, TheWordGoesAfterLookup) {
    EXPECT_EQ(LookupItemText("&Lookup\tCtrl+Enter", "bank"), "&Lookup \"bank\"\tCtrl+Enter");
    // The quoted word follows "Lookup" itself, ahead of the rest of the wording and of the tab
    // that starts the shortcut.
    EXPECT_EQ(LookupItemText("Lookup in &New Window...\tShift+Ctrl+Enter", "bank"),
              "Lookup \"bank\" in &New Window...\tShift+Ctrl+Enter");
    EXPECT_EQ(LookupItemText("&Lookup\tCtrl+Enter", ""), "&Lookup\tCtrl+Enter");
}

TEST(DefinitionSplitter, TreeAndTextKeepEightGaps) {
    // Tree 4..100, text 108..400: a gap of 8, so each keeps at least 64 pixels.
    EXPECT_EQ(DraggedSplitter(200, 4, 100, 108, 400), 204);
    // The result is the text's left edge, 4 past the pointer. At 340 the text would start at 344
    // and keep only 56 pixels, so the drag is refused and the present 108 stays.
    EXPECT_EQ(DraggedSplitter(340, 4, 100, 108, 400), 108);
    EXPECT_EQ(DraggedSplitter(70, 4, 100, 108, 400), 108);
    EXPECT_EQ(DraggedSplitter(72, 4, 100, 108, 400), 76);
    const struct { int stored, placed; } cases[] = {{200, 200}, {-50, 76}, {0, 76}, {5000, 336}, {336, 336}};
    // A stored position is pulled to the nearest limit instead of being refused: at least 4 + 64 +
    // 8 = 76, at most 400 - 64 = 336.
    for (const auto& c : cases) EXPECT_EQ(ClampedSplitter(c.stored, 4, 100, 108, 400), c.placed) << c.stored;
}
