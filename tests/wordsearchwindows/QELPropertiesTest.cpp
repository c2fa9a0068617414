/*
 * Drives the word search options dialog with simulated clicks, typing, font choices and menu
 * picks, and checks where each change lands: in the profile's fields, in the stored settings, in
 * the host's undo list or in the owner's callbacks. The fixture gives each test a new profile and
 * dialog, and the callbacks at most count their calls. Tests that use a control on a named page
 * choose its tab first, and they look for stored settings only after a click on Save Defaults.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../propview/FakeHost.h"
#include "dictionary/PatternVariables.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Testing.h"
#include "wordsearchwindows/QELPropertiesViewWindows.h"

namespace {

using Q = QELPropertiesViewWindows;

class QELOptions : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        profile = std::make_unique<QELViewProfileWindows>(FakeHost::kRoot);
        // Three callbacks count their calls, so a test can tell which kind of notice a change
        // sent; the other two do nothing, the fourth answering nullopt whatever it is asked.
        Q::Owner owner{[this] { ++revalidations; }, [] {}, [this] { ++fontApplications; },
                       [](ui::Window*, const std::string&) { return std::nullopt; }, [this] { ++definitionRefreshes; }};
        dialog = std::make_unique<Q>(nullptr, &host, *profile, owner);
        dialog->ShowView();
    }
    void TearDown() override {
        // The dialog was built on a reference to the profile, so it goes first.
        dialog.reset();
        profile.reset();
        // This flag is no member of the fixture and outlives it. One test switches it off, while
        // others count on it being on at the start.
        PatternVariablesExclusive = true;
        KZDictionaryList::ReleaseAll();
        ViewTest::TearDown();
    }
    // A failed ASSERT returns from this helper alone; the calling test is marked as failed but
    // runs on.
    void ShowTab(int tab) { ASSERT_TRUE(ui::test::Choose(*dialog, TabbyPropertiesViewWindows::kTabControlId, tab)); }

    std::unique_ptr<QELViewProfileWindows> profile;
    std::unique_ptr<Q> dialog;
    int revalidations = 0;
    int fontApplications = 0;
    int definitionRefreshes = 0;
};

}  // namespace

// Each page, as a click on its tab shows it, cuts none of its texts.
TEST_F(QELOptions, EveryPageShowsItsTextsWhole) {
    const int pages = dialog->Item(TabbyPropertiesViewWindows::kTabControlId).ItemCount();
    // With no pages the loop would check nothing and the test would still pass.
    ASSERT_GT(pages, 0);
    for (int page = 0; page < pages; ++page) {
        ShowTab(page);
        // Comparing with an empty list, not just testing for emptiness, makes a failure print the
        // clipped texts.
        EXPECT_EQ(ui::test::ClippedTextsOf(*dialog), std::vector<std::string>{}) << "page " << page;
    }
}

TEST_F(QELOptions, SortingAndGroupingAreNeverBothOff) {
    ShowTab(QELSortingGroup);
    profile->viewSorting = false;
    // With grouping alone on, the click that turns it off would leave neither, so sorting has to
    // come on by itself.
    profile->viewLengthGrouping = true;
    ASSERT_TRUE(ui::test::Click(*dialog, Q::kGrouping));
    EXPECT_FALSE(profile->viewLengthGrouping);
    EXPECT_TRUE(profile->viewSorting);
    EXPECT_EQ(dialog->Item(Q::kSorting).Check(), ui::Checked);
    // The controls follow the new values: the grouping sense goes grey with grouping, the sorting
    // direction wakes with sorting.
    EXPECT_FALSE(dialog->Item(Q::kSenseSmart).IsEnabled());
    EXPECT_TRUE(dialog->Item(Q::kSortingAscending).IsEnabled());
    // Two fields changed, but one click asks for one revalidation.
    EXPECT_EQ(revalidations, 1);
}

TEST_F(QELOptions, ATypedExpansionIsSavedWithOneUndoStepAndThePatternValues) {
    ASSERT_TRUE(ui::test::Type(*dialog, Q::kAt, "[xyz]"));
    ASSERT_TRUE(ui::test::Click(*dialog, Q::kSaveDefaults));
    EXPECT_EQ(profile->expansionAt, "[xyz]");
    // One undo step shows as two entries, its name before the change and the mark after it.
    EXPECT_EQ(host.undo, (std::vector<std::string>{"Pattern Property Change", "(after)"}));
    EXPECT_EQ(FakeHost::ReadText("ExpansionAt"), "[xyz]");
    EXPECT_EQ(FakeHost::ReadText("ExpansionHash"), "[^aeiou]");
    EXPECT_EQ(FakeHost::ReadNumber("VariablesExclusive"), 1);
    // A number that was not written reads as nullopt, so this shows that the save left the setting
    // alone.
    EXPECT_EQ(FakeHost::ReadNumber("OutputLower"), std::nullopt);
}

TEST_F(QELOptions, ExclusiveVariablesIsAnUndoStepAndIgnoringPunctuationIsNot) {
    ASSERT_TRUE(ui::test::Click(*dialog, Q::kIgnorePunctuation));
    EXPECT_FALSE(profile->ignoreUnusedPunctuation);
    // This has to be checked before the next click, which adds an undo step of its own.
    EXPECT_TRUE(host.undo.empty());
    ASSERT_TRUE(ui::test::Click(*dialog, Q::kExclusive));
    EXPECT_FALSE(PatternVariablesExclusive);
    EXPECT_EQ(host.undo.front(), "Pattern Property Change");
    // Both clicks revalidate, 1 + 1, though only the second can be undone.
    EXPECT_EQ(revalidations, 2);
}

TEST_F(QELOptions, AppearanceSavesOnlyFontsAndTheResultsFaceCarriesOver) {
    ShowTab(QELAppearanceGroup);
    // Answers the font dialogs of both clicks below; it changes the face alone, and true accepts
    // the choice.
    ui::test::AnswerFontDialogs fonts([](ui::FontRequest& request) {
        request.font.SetFaceName("Liberation Sans");
        return true;
    });
    ASSERT_TRUE(ui::test::Click(*dialog, Q::kResultsFont));
    EXPECT_EQ(profile->fontOutput.font.faceName, "Liberation Sans");
    EXPECT_EQ(profile->fontOutputAnnotation.font.faceName, "Liberation Sans");
    // Only the face is taken over: the annotation font still has its italic, which the handler
    // never sets.
    EXPECT_EQ(profile->fontOutputAnnotation.font.italic, 255);
    EXPECT_EQ(fontApplications, 1);
    EXPECT_EQ(definitionRefreshes, 0);
    // The definition windows take up a new definition font at once.
    ASSERT_TRUE(ui::test::Click(*dialog, Q::kDefinitionFont));
    EXPECT_EQ(definitionRefreshes, 1);
    ASSERT_TRUE(ui::test::SavePng(dialog->Grab(), LV_TEST_TMP_DIR + "/word-search-options.png"));
    ASSERT_TRUE(ui::test::Click(*dialog, Q::kSaveDefaults));
    EXPECT_NE(FakeHost::ReadText("FontOutput").find("Liberation Sans"), std::string::npos);
    EXPECT_EQ(FakeHost::ReadText("ExpansionAt"), "");
    EXPECT_EQ(FakeHost::ReadNumber("ViewSorting"), std::nullopt);
}

TEST_F(QELOptions, RadiosSetTheirValues) {
    ShowTab(QELDictionaryGroup);
    ASSERT_TRUE(ui::test::Click(*dialog, Q::kActiveOnly));
    EXPECT_EQ(profile->viewMultipleDictionaries, QELActiveOnly);
    ShowTab(QELSortingGroup);
    ASSERT_TRUE(ui::test::Click(*dialog, Q::kSenseDescending));
    EXPECT_EQ(profile->viewLengthGroupingSense, -1);
}

// "@ becomes" and "# becomes" store their text as they lose the focus and are shown again after the
// change: their own menu, whose opening stores nothing, undoes the typing, and its Undo takes back
// a cut or a paste.
TEST_F(QELOptions, TheExpansionEditsMenuUndoesTheTypingAndTakesBackACutOrAPaste) {
    host.afterChange = [this] { dialog->Refresh(); };
    const struct {
        const char* act;
        int key;
        bool selectAll;
        const char* after;  // what the edit holds, "" before the typed "xy"
    } acts[] = {{"undo", 'U', false, ""}, {"cut", 'T', true, nullptr}, {"paste", 'P', false, "xyq"}};
    for (const int id : {Q::kAt, Q::kHash}) {
        for (const auto& act : acts) {
            SCOPED_TRACE(std::string(act.act) + " in " + std::to_string(id));
            const std::string before = dialog->Item(id).Text();
            // Set anew each round, because the cut of the round before puts its own text on the
            // clipboard and the paste expects "q".
            ASSERT_TRUE(ui::SetClipboardText("q", std::nullopt));
            // The caret goes behind the old text, so that "xy" is appended to it.
            ASSERT_TRUE(ui::test::PressKey(*dialog, id, ui::KeyEnd));
            ASSERT_TRUE(ui::test::TypeInFocus(*dialog, "xy"));
            if (act.selectAll) {
                ASSERT_TRUE(ui::test::PressKeyInFocus(*dialog, 'A', ui::ControlHeld));
            }
            ASSERT_TRUE(ui::test::ChooseFromContextMenu(*dialog, id, act.key));
            // From "abc", the typing makes "abcxy"; then Undo leaves "abc", the cut of the whole
            // text leaves nothing, and the paste leaves "abcxyq".
            EXPECT_EQ(dialog->Item(id).Text(), act.after != nullptr ? before + act.after : std::string());
            if (act.key != 'U') {
                ASSERT_TRUE(ui::test::ChooseFromContextMenu(*dialog, id, 'U'));
                // Undo takes back the cut or the paste alone, so the typed "xy" stays: "abcxy" in
                // the same example.
                EXPECT_EQ(dialog->Item(id).Text(), before + "xy");
            }
            ASSERT_TRUE(ui::test::PressKey(*dialog, id, ui::KeyEnd));
            for (int n = 0; n < static_cast<int>(dialog->Item(id).Text().size() - before.size()); ++n)
                ASSERT_TRUE(ui::test::PressKeyInFocus(*dialog, ui::KeyBack));
            ASSERT_TRUE(ui::test::LeaveControl(*dialog, id));
        }
    }
}
