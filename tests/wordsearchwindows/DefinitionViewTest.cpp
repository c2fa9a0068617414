/*
 * Exercises the definition windows from outside: shown text, tree, status line, history, menus,
 * splitter, toolbar and frame reuse. The host finds a word's definitions in two fixture
 * dictionaries, and ShowDefinitions puts them into a frame; the tests then send commands, keys and
 * mouse clicks and read the controls back. Lookups that the view asks for are recorded by the host
 * and not carried out, so a test that wants to see their outcome calls ShowDefinitions itself.
 * Stepping through the history is different: there the definitions are fetched again by word.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DefinitionTesting.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menu.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/Testing.h"
#include "wordsearch/DefinitionOrder.h"
#include "wordsearchwindows/DefinitionFrames.h"

namespace {

using definition_test::DefinitionHost;
using definition_test::FixtureDictionaries;
using definition_test::Lookup;
using D = DefinitionViewWindows;

class DefinitionViewTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        // An assertion that fails in SetUp keeps the test body from running on dictionaries that
        // could not be built.
        ASSERT_TRUE(dictionaries.built);
    }

    ui::TreeView Tree(DefinitionViewFrame& frame) { return frame.View().Tree(); }
    std::string SelectedText(DefinitionViewFrame& frame) { return Tree(frame).ItemText(Tree(frame).Selected()); }
    // The texts of the runs drawn in the highlight colour.
    std::vector<std::string> Highlighted(DefinitionViewFrame& frame) {
        std::vector<std::string> texts;
        for (const ui::RichRun& run : frame.View().DefinitionText().Runs())
            if (run.format.colour == DefinitionHost::kHighlight) texts.push_back(run.text);
        return texts;
    }
    // Shows the word's definitions in a new frame of its own.
    DefinitionViewFrame& Show(const std::string& word) {
        // Get(false) gives the frame shown last, or a first one when there is none, so a second
        // call within a test would reuse the frame.
        DefinitionViewFrame& frame = frames.Get(false);
        frame.ShowDefinitions(host.Find(word), word);
        return frame;
    }

    // The order of declaration matters: the host needs the dictionaries' paths, and the frames
    // need the host. Destruction goes the other way, so the frames and the host with its profile
    // are gone before the fixture releases the dictionaries.
    FixtureDictionaries dictionaries;
    DefinitionHost host{dictionaries.Spec()};
    DefinitionFrames frames{&host};
};

TEST_F(DefinitionViewTest, TwoDictionariesShowTwoOpenGroupsTheChosenEntryAndTheWordMarked) {
    DefinitionViewFrame& frame = Show("icecream");
    EXPECT_EQ(frame.Number(), 1);
    EXPECT_TRUE(frame.IsVisible());
    EXPECT_EQ(frame.Text(), "icecream - Definition [1]");
    // The blank makes no difference to the lookup, so icecream finds ICECREAM in the first
    // dictionary and ICE CREAM in the second. The display order is group, entry, group, entry.
    const std::vector<ui::TreeView::Item> items = Tree(frame).DisplayOrder();
    ASSERT_EQ(items.size(), 4u);
    std::vector<std::string> texts;
    for (ui::TreeView::Item item : items) texts.push_back(Tree(frame).ItemText(item));
    EXPECT_EQ(texts, (std::vector<std::string>{"alpha.kzd", "ICECREAM", "beta.kzd", "ICE CREAM"}));
    for (ui::TreeView::Item group : {items[0], items[2]}) {
        EXPECT_TRUE(Tree(frame).IsExpanded(group));
        EXPECT_EQ(Tree(frame).ShownImage(group), D::OpenBook);
    }
    EXPECT_EQ(Tree(frame).Selected(), items[1]);
    EXPECT_EQ(Tree(frame).ShownImage(items[1]), D::SelectedPage);
    EXPECT_EQ(Tree(frame).ShownImage(items[3]), D::Page);
    EXPECT_EQ(frame.View().DefinitionText().PlainText(), "Sweet ice cream, not nice creamery or icecreams.");
    // Split by a blank it is found; inside nice creamery and icecreams it is not.
    EXPECT_EQ(Highlighted(frame), std::vector<std::string>{"ice cream"});
    // The caret stands before the marked word with nothing selected: Sweet and its blank take up
    // characters 0 to 5.
    EXPECT_EQ(frame.View().DefinitionText().Selection(), (std::pair<int, int>{6, 6}));
    EXPECT_EQ(frame.StatusText(0), "Definition 1 of 2");
}

TEST_F(DefinitionViewTest, SteppingWrapsAndAGroupShowsItsDictionarysDescription) {
    DefinitionViewFrame& frame = Show("icecream");
    const std::vector<ui::TreeView::Item> items = Tree(frame).DisplayOrder();
    ASSERT_EQ(items.size(), 4u);
    const struct {
        int command;
        ui::TreeView::Item selected;
    } steps[] = {{D::kNextDefinition, items[2]},
                 {D::kNextDefinition, items[3]},
                 {D::kNextDefinition, items[0]},
                 {D::kPreviousDefinition, items[3]},
                 {D::kPreviousDefinition, items[2]}};
    // The walk starts at items[1], the entry chosen on opening. Groups are stops too; from the
    // last item the next is the first, and the other way round going back.
    for (const auto& step : steps) {
        ASSERT_TRUE(ui::test::Command(frame.View(), step.command));
        EXPECT_EQ(Tree(frame).Selected(), step.selected) << step.command;
    }
    EXPECT_EQ(frame.StatusText(0), "Description of beta.kzd");
    ASSERT_TRUE(ui::test::Command(frame.View(), D::kNextDefinition));
    EXPECT_EQ(frame.StatusText(0), "Definition 2 of 2");
    EXPECT_EQ(frame.View().DefinitionText().PlainText(), "A frozen dessert.");
    // Stepping shows a definition without marking the word.
    EXPECT_TRUE(Highlighted(frame).empty());
    // The user's choice in the tree shows that definition.
    ASSERT_TRUE(ui::test::Choose(frame.View(), D::kTree, 1));
    EXPECT_EQ(frame.StatusText(0), "Definition 1 of 2");
}

// The tree is a stop of Tab, and its keys move the selection and show what they reach, as a click does.
TEST_F(DefinitionViewTest, TabReachesTheTreeWhoseKeysShowTheItemTheyReach) {
    DefinitionViewFrame& frame = Show("icecream");
    const std::vector<ui::TreeView::Item> items = Tree(frame).DisplayOrder();
    ASSERT_EQ(items.size(), 4u);
    // Text and tree are the two stops: Shift+Tab from the text comes round to the tree, where the
    // keys below have to start.
    ASSERT_TRUE(frame.View().Item(D::kText).HasFocus());
    ASSERT_TRUE(ui::test::PressKeyInFocus(frame.View(), ui::KeyTab));
    EXPECT_TRUE(frame.View().Item(D::kTree).HasFocus());
    ASSERT_TRUE(ui::test::PressKeyInFocus(frame.View(), ui::KeyTab, ui::ShiftHeld));
    EXPECT_TRUE(frame.View().Item(D::kText).HasFocus());
    ASSERT_TRUE(ui::test::PressKeyInFocus(frame.View(), ui::KeyTab, ui::ShiftHeld));
    ASSERT_TRUE(frame.View().Item(D::kTree).HasFocus());
    const struct {
        int key;
        ui::TreeView::Item selected;
        const char* status;
    } steps[] = {{ui::KeyDown, items[2], "Description of beta.kzd"},
                 {ui::KeyDown, items[3], "Definition 2 of 2"},
                 {ui::KeyHome, items[0], "Description of alpha.kzd"},
                 {ui::KeyEnd, items[3], "Definition 2 of 2"},
                 {ui::KeyUp, items[2], "Description of beta.kzd"}};
    // The walk begins at items[1]. Each key must both move the selection and bring the status up
    // to date, which tells an item on show from one that is merely selected.
    for (const auto& step : steps) {
        ASSERT_TRUE(ui::test::PressKeyInFocus(frame.View(), step.key));
        EXPECT_EQ(Tree(frame).Selected(), step.selected) << step.key;
        EXPECT_EQ(frame.StatusText(0), step.status) << step.key;
    }
}

// Plain Enter has no use in the view: in the text or the tree it leaves the frame open and showing
// what it showed.
TEST_F(DefinitionViewTest, PlainEnterInTheTextOrTheTreeKeepsTheFrameOpen) {
    DefinitionViewFrame& frame = Show("icecream");
    const ui::TreeView::Item selected = Tree(frame).Selected();
    for (const int id : {D::kText, D::kTree}) {
        ASSERT_TRUE(ui::test::PressKey(frame.View(), id, ui::KeyReturn)) << id;
        EXPECT_TRUE(frame.IsVisible()) << id;
        EXPECT_TRUE(frame.View().Item(id).HasFocus()) << id;
        EXPECT_EQ(Tree(frame).Selected(), selected) << id;
        EXPECT_EQ(frame.View().DefinitionText().PlainText(), "Sweet ice cream, not nice creamery or icecreams.") << id;
        // Enter with Ctrl held looks a word up, so this makes sure the plain key is not taken for
        // it.
        EXPECT_TRUE(host.lookups.empty()) << id;
    }
}

TEST_F(DefinitionViewTest, ALookupAfterBackDropsTheWordAheadAndBackspaceGoesBack) {
    DefinitionViewFrame& frame = Show("icecream");
    frame.ShowDefinitions(host.Find("bank"), "bank");
    // The history is icecream, bank with bank on show. Back returns to position 1, and the lookup
    // of ice cream from there replaces bank, so two words remain. Positions count from 1, and the
    // reference taken below follows the later steps.
    ASSERT_TRUE(ui::test::Command(frame.View(), D::kBack));
    EXPECT_EQ(frame.Text(), "icecream - Definition [1]");
    // Going back marks the word again, unlike stepping through the tree.
    EXPECT_EQ(Highlighted(frame), std::vector<std::string>{"ice cream"});
    frame.ShowDefinitions(host.Find("ice cream"), "ice cream");
    const DefinitionHistory& history = frame.View().History();
    ASSERT_EQ(history.Length(), 2);
    EXPECT_EQ(history.Position(), 2);
    EXPECT_FALSE(ui::test::Command(frame.View(), D::kForward));
    ASSERT_TRUE(ui::test::PressKey(frame.View(), D::kText, ui::KeyBack));
    EXPECT_EQ(history.Current(), "icecream");
    EXPECT_FALSE(ui::test::Command(frame.View(), D::kBack));
    ASSERT_TRUE(ui::test::Command(frame.View(), D::kForward));
    EXPECT_EQ(history.Current(), "ice cream");
}

TEST_F(DefinitionViewTest, TheGoToMenuOffersTenEntriesAroundTheWordOnShow) {
    DefinitionViewFrame& frame = Show("icecream");
    // The words w2 to w15 are names for the history alone, all shown with the definitions of bank.
    // With icecream first that makes 15 entries.
    for (int n = 2; n <= 15; ++n) frame.ShowDefinitions(host.Find("bank"), "w" + std::to_string(n));
    // The menu starts five before the current position, but not below 1 and not so late that fewer
    // than ten entries are left: 8 gives 8 - 5 = 3, 3 gives 1, and 15 gives 15 - 9 = 6.
    const struct {
        int position;
        int first;
    } cases[] = {{15, 6}, {3, 1}, {8, 3}};
    // The position moves by Back and Forward, since a new lookup would drop the words ahead.
    for (const auto& c : cases) {
        while (frame.View().History().Position() > c.position) ASSERT_TRUE(ui::test::Command(frame.View(), D::kBack));
        while (frame.View().History().Position() < c.position)
            ASSERT_TRUE(ui::test::Command(frame.View(), D::kForward));
        std::vector<std::string> entries;
        ui::test::AnswerPopupMenus answer([&](const ui::Menu& menu) {
            const ui::Menu* goTo = menu.SubMenuAt(0);
            // The history entries begin two places after Forward. A checked one gets a * here, so
            // that the assertions can find the word on show.
            for (int i = goTo->PositionOf(D::kForward) + 2; i < goTo->ItemCount(); ++i) {
                entries.push_back(goTo->TextAt(i));
                if (goTo->IsChecked(goTo->IdAt(i))) entries.back() += " *";
            }
            return 0;
        });
        ASSERT_TRUE(ui::test::RightClick(frame.View(), D::kText, ui::Point{10, 10}));
        ASSERT_EQ(entries.size(), 10u) << c.position;
        const auto word = [](int n) { return n == 1 ? std::string("icecream") : "w" + std::to_string(n); };
        // Entries are numbered within the menu and not by their place in the history, so at
        // position 15 the first reads &1 w6 and the tenth has 0 as its access key.
        EXPECT_EQ(entries.front(), "&1 " + word(c.first) + (c.first == c.position ? " *" : "")) << c.position;
        EXPECT_EQ(entries.back().substr(0, 4), "1&0 ") << c.position;
        EXPECT_NE(entries[static_cast<std::size_t>(c.position - c.first)].find(" *"), std::string::npos);
    }
}

TEST_F(DefinitionViewTest, AWordWithDigitsInTheTextPrefersTheLabelTheyName) {
    DefinitionViewFrame& frame = Show("bank");
    ASSERT_EQ(frame.View().DefinitionText().PlainText(), "The side of a river; compare bank2.");
    // This is the n of bank2, in the middle of the word, so the view has to find both ends of the
    // word itself and then part the digits from it.
    const int at = static_cast<int>(std::string("The side of a river; compare ba").size());
    ASSERT_TRUE(ui::test::DoubleClickAtCharacter(frame.View(), D::kText, at));
    ASSERT_TRUE(ui::test::DoubleClickAtCharacter(frame.View(), D::kText, at, ui::ShiftHeld));
    EXPECT_EQ(host.lookups, (std::vector<Lookup>{{D::kLookup, "bank", dictionaries.first, "2"},
                                                 {D::kLookupInNewWindow, "bank", dictionaries.first, "2"}}));
    // A lookup that opened a new frame brings the focus back here when that frame closes.
    EXPECT_EQ(host.active, &frame.View());
    // The digits make the key: the second sense is chosen, within the preferred dictionary.
    frame.ShowDefinitions(host.Find("bank"), "bank", &dictionaries.first, &host.lookups[0].keySuffix);
    // Without the suffix the first sense is chosen, as on the first showing above. NaturalCompare
    // leaves open how exactly the headword and its label are written.
    EXPECT_EQ(NaturalCompare(SelectedText(frame), "bank 2"), 0) << SelectedText(frame);
    EXPECT_EQ(frame.View().DefinitionText().PlainText(), "A place that keeps money.");
}

// A double click beyond the end of the text is on no word, even when the text ends in one.
TEST_F(DefinitionViewTest, ADoubleClickBeyondTheEndOfTheTextLooksUpNoWord) {
    DefinitionViewFrame& frame = Show("bank");
    std::vector<Definition> definitions = host.Find("bank");
    for (Definition& d : definitions) d.Text = "Kept in a bank";
    frame.ShowDefinitions(definitions, "bank");
    const std::string text = frame.View().DefinitionText().PlainText();
    ASSERT_EQ(text, "Kept in a bank");
    const int end = static_cast<int>(text.size());
    // The view still asks the host, with an empty word. Two characters before the end is the n of
    // bank, which does find the word.
    ASSERT_TRUE(ui::test::DoubleClickAtCharacter(frame.View(), D::kText, end));
    ASSERT_TRUE(ui::test::DoubleClickAtCharacter(frame.View(), D::kText, end - 2));
    ASSERT_EQ(host.lookups.size(), 2u);
    EXPECT_EQ(host.lookups[0].word, "");
    EXPECT_EQ(host.lookups[1].word, "bank");
}

// The text is read-only yet takes the caret keys, so the lookups from the keyboard reach any word;
// a definition stored with its line ended, as the dictionaries keep them, shows no empty last line
// for Ctrl+End to land on.
TEST_F(DefinitionViewTest, CtrlEndThenCtrlEnterLooksUpTheLastWord) {
    DefinitionViewFrame& frame = Show("bank");
    // The four forms differ in how the line ends, with no newline, one, two or an RTF paragraph,
    // and have to show and look up alike.
    for (const char* stored :
         {"Kept in a vault", "Kept in a vault\n", "Kept in a vault\n\n", "{\\rtf1\\ansi Kept in a vault\\par\n}"}) {
        std::vector<Definition> definitions = host.Find("bank");
        for (Definition& d : definitions) d.Text = stored;
        host.lookups.clear();
        frame.ShowDefinitions(definitions, "bank");
        // After Ctrl+End the caret stands behind the last letter, and the word before it counts,
        // unlike with a double click beyond the end.
        ASSERT_TRUE(ui::test::PressKey(frame.View(), D::kText, ui::KeyEnd, ui::ControlHeld));
        ASSERT_TRUE(ui::test::PressKey(frame.View(), D::kText, ui::KeyReturn, ui::ControlHeld));
        ASSERT_TRUE(ui::test::PressKey(frame.View(), D::kText, ui::KeyHome, ui::ControlHeld));
        ASSERT_TRUE(ui::test::PressKey(frame.View(), D::kText, ui::KeyReturn, ui::ShiftHeld | ui::ControlHeld));
        std::vector<std::pair<int, std::string>> looked;
        for (const Lookup& lookup : host.lookups) looked.emplace_back(lookup.command, lookup.word);
        EXPECT_EQ(looked,
                  (std::vector<std::pair<int, std::string>>{{D::kLookup, "vault"}, {D::kLookupInNewWindow, "Kept"}}))
            << stored;
        EXPECT_EQ(frame.View().DefinitionText().PlainText(), "Kept in a vault") << stored;
    }
}

// From the keyboard the menu opens at the caret, inside the text, wherever the caret was moved.
TEST_F(DefinitionViewTest, ShiftF10OpensTheMenuAtTheCaret) {
    DefinitionViewFrame& frame = Show("icecream");
    ui::RichEdit text = frame.View().DefinitionText();
    for (int key : {ui::KeyHome, ui::KeyEnd}) {
        ASSERT_TRUE(ui::test::PressKey(frame.View(), D::kText, key, ui::ControlHeld));
        // Stays empty when no menu opens, which a plain point at 0, 0 could not tell from a menu
        // opened there.
        std::optional<ui::Point> openedAt;
        {
            ui::test::AnswerPopupMenus menus([&](const ui::Menu&, ui::Point at) {
                openedAt = at;
                return 0;
            });
            ASSERT_TRUE(ui::test::PressKey(frame.View(), D::kText, ui::KeyF10, ui::ShiftHeld));
        }
        ASSERT_TRUE(openedAt.has_value()) << key;
        EXPECT_EQ(*openedAt, text.ScreenPointOf(text.Selection().second)) << key;
        const ui::Rect box = frame.View().Item(D::kText).Bounds();
        // Brought into the text control's own coordinates, which start at 0, 0, so the box serves
        // for its width and height alone.
        const ui::Point inText = frame.View().Item(D::kText).ScreenToClient(*openedAt);
        EXPECT_TRUE(inText.x >= 0 && inText.x < box.Width() && inText.y >= 0 && inText.y < box.Height()) << key;
    }
}

TEST_F(DefinitionViewTest, ALookupFromTheTextWithNoDefinitionOnShowPrefersNoDictionary) {
    DefinitionViewFrame& frame = Show("icecream");
    // A word whose definitions no dictionary gives any more: stepping back to it finds none.
    std::vector<Definition> gone = host.Find("bank");
    for (Definition& d : gone) d.Path = "/nowhere/gone.kzd";
    // The frame shows these definitions as given, but the history goes by the word: Back and
    // Forward have zzzz looked up again, and neither dictionary has it.
    frame.ShowDefinitions(gone, "zzzz");
    ASSERT_TRUE(ui::test::Command(frame.View(), D::kBack));
    ASSERT_TRUE(ui::test::Command(frame.View(), D::kForward));
    EXPECT_TRUE(frame.View().Definitions().empty());
    EXPECT_TRUE(Tree(frame).DisplayOrder().empty());
    // The text and the status stay as they were.
    EXPECT_EQ(frame.View().DefinitionText().PlainText(), "Sweet ice cream, not nice creamery or icecreams.");
    // The caret goes into Sweet. With no entry selected there is no dictionary to prefer, so path
    // and suffix are empty.
    frame.View().DefinitionText().SetSelection(1, 1);
    ASSERT_TRUE(ui::test::Command(frame.View(), D::kLookup));
    EXPECT_EQ(host.lookups, (std::vector<Lookup>{{D::kLookup, "Sweet", "", ""}}));
}

TEST_F(DefinitionViewTest, AStoredSplitterLeavesTreeAndTextEightGapsEach) {
    for (int stored : {-400, 0, 100000}) {
        // Written before the frames are made, so that the new view starts from the stored
        // position; hence a DefinitionFrames of its own for each value. One value lies left of the
        // view, one at its edge and one far to the right.
        Persist(FakeHost::kRoot, Persist::kWrite).WriteDword("DefinitionSplitterPosition", stored);
        DefinitionFrames own(&host);
        DefinitionViewFrame& frame = own.Get(true);
        const ui::Rect tree = frame.View().Item(D::kTree).Bounds();
        const ui::Rect text = frame.View().Item(D::kText).Bounds();
        const int gap = text.left - tree.right;
        EXPECT_GT(gap, 0) << stored;
        EXPECT_GE(tree.Width(), 8 * gap) << stored;
        EXPECT_GE(text.Width(), 8 * gap) << stored;
    }
}

TEST_F(DefinitionViewTest, DraggingTheSplitterMovesTheTextsEdgeWhichTheLayoutThenKeeps) {
    DefinitionViewFrame& frame = Show("icecream");
    D& view = frame.View();
    const ui::Rect tree = view.Item(D::kTree).Bounds();
    const ui::Rect text = view.Item(D::kText).Bounds();
    const int gap = text.left - tree.right;
    // The middle of the gap between tree and text, where the splitter is taken hold of.
    const ui::Point on{tree.right + gap / 2, tree.top + 10};
    EXPECT_TRUE(view.IsOnSplitter(on));
    EXPECT_FALSE(view.IsOnSplitter(ui::Point{tree.left + 2, tree.top + 10}));
    EXPECT_FALSE(view.IsOnSplitter(ui::Point{text.left + 2, text.top + 10}));
    view.OnMouseDown(on, ui::NoKeys);
    view.OnMouseMove(ui::Point{on.x + 30, on.y}, true);
    view.OnMouseUp(ui::Point{on.x + 30, on.y}, ui::NoKeys);
    // The text's edge lands half a gap right of the mouse. With a gap of 6 and the tree ending at
    // 100, the drag goes from 103 to 133, the text starts at 136 and the tree ends at 130.
    const int moved = on.x + 30 + gap / 2;
    EXPECT_EQ(view.Item(D::kText).Bounds().left, moved);
    EXPECT_EQ(view.Item(D::kTree).Bounds().right, moved - gap);
    EXPECT_EQ(FakeHost::ReadNumber("DefinitionSplitterPosition"), moved);
    // Too far right would leave the text narrower than eight gaps: it stays.
    view.OnMouseDown(ui::Point{moved - gap / 2, on.y}, ui::NoKeys);
    // This would leave the text at most one gap wide. The move is ignored as a whole and not cut
    // back to the nearest allowed place.
    view.OnMouseMove(ui::Point{view.Item(D::kText).Bounds().right - gap, on.y}, true);
    EXPECT_EQ(view.Item(D::kText).Bounds().left, moved);
    // The button came up unseen: the next move ends the drag.
    view.OnMouseMove(ui::Point{on.x, on.y}, false);
    // The button is down again here, but without a new OnMouseDown no drag begins.
    view.OnMouseMove(ui::Point{on.x - 20, on.y}, true);
    EXPECT_EQ(view.Item(D::kText).Bounds().left, moved);
    // A wider view keeps the new edge and widens the text.
    const ui::Rect before = view.Item(D::kText).Bounds();
    const ui::Rect client = view.ClientRect();
    view.OnSize(ui::Size{client.Width() + 50, client.Height()});
    EXPECT_EQ(view.Item(D::kText).Bounds().left, moved);
    EXPECT_EQ(view.Item(D::kText).Bounds().right, before.right + 50);
}

TEST_F(DefinitionViewTest, FramesAreNumberedReusedWhenHiddenAndStoreTheirNormalPlace) {
    DefinitionViewFrame& first = Show("icecream");
    DefinitionViewFrame& second = frames.Get(true);
    EXPECT_NE(&second, &first);
    EXPECT_EQ(second.Number(), 2);
    second.ShowDefinitions(host.Find("bank"), "bank");
    EXPECT_EQ(second.Text(), "bank - Definition [2]");
    // A plain lookup goes to the frame shown last.
    EXPECT_EQ(&frames.Get(false), &second);
    // CloseFrame hides the frame and keeps it: a plain lookup then goes to the first, a request
    // for a new window takes the hidden second again, and the count stays at 2.
    second.CloseFrame();
    EXPECT_FALSE(second.IsVisible());
    EXPECT_EQ(host.focusReturns, 1);
    EXPECT_EQ(&frames.Get(false), &first);
    EXPECT_EQ(&frames.Get(true), &second);
    EXPECT_EQ(frames.Count(), 2);

    // Closed while maximised, it stores the place it had before, as a normal window.
    const ui::Rect normal = ui::Rect::FromSize(40, 50, 420, 300);
    second.SetPlacement(ui::Placement{false, normal});
    second.ShowDefinitions(host.Find("bank"), "bank");
    second.SetPlacement(ui::Placement{true, normal});
    second.CloseFrame();
    // After the leading 0 come left, top, width and height, as given to FromSize.
    EXPECT_EQ(FakeHost::ReadText("Definition2Position"), "0,40,50,420,300");
}

TEST_F(DefinitionViewTest, NewDefinitionFontsShowTheDefinitionAgainWithoutTheMark) {
    DefinitionViewFrame& frame = Show("icecream");
    ASSERT_EQ(Highlighted(frame).size(), 1u);
    const Colour green = ui::Rgb(0, 128, 0);
    host.profile.definitionDefaultFont.textColour = green;
    frames.RefreshAll();
    EXPECT_TRUE(Highlighted(frame).empty());
    // A single run means that the whole text has one format, so the mark is gone and not just
    // recoloured.
    const std::vector<ui::RichRun> runs = frame.View().DefinitionText().Runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].format.colour, green);
}

TEST_F(DefinitionViewTest, TheToolbarHasItsGlyphsHintsAndTheViewsCommands) {
    DefinitionViewFrame& frame = Show("icecream");
    ui::ToolBar& bar = frame.ButtonBar();
    EXPECT_EQ(bar.ButtonIds(),
              (std::vector<int>{D::kPreviousResult, D::kNextResult, D::kLookup, 12710, D::kBack, D::kForward}));
    for (int id : bar.ButtonIds()) EXPECT_TRUE(bar.HasIcon(id)) << id;
    EXPECT_EQ(bar.ButtonToolTip(D::kBack), "Back");
    bar.HoverButton(D::kBack);
    EXPECT_EQ(frame.StatusText(0), "See the definition you looked at before the current one");
    bar.LeaveBar();
    EXPECT_EQ(frame.StatusText(0), "Definition 1 of 2");
    // Greyed by their tests: no word search results, nothing behind in the history.
    bar.UpdateStates();
    EXPECT_FALSE(bar.IsButtonEnabled(D::kBack));
    EXPECT_FALSE(bar.IsButtonEnabled(D::kNextResult));
    EXPECT_TRUE(bar.IsButtonEnabled(D::kLookup));
    // The host answers with this flag whether there are results to step through, and records a
    // step when it is not merely asked, so the one click gives the single step of 1.
    host.resultsToStep = true;
    EXPECT_TRUE(bar.Click(D::kNextResult));
    EXPECT_EQ(host.steps, std::vector<int>{1});
    frame.ShowDefinitions(host.Find("bank"), "bank");
    EXPECT_TRUE(bar.Click(D::kBack));
    EXPECT_EQ(frame.View().History().Current(), "icecream");
}

TEST_F(DefinitionViewTest, TheToolbarsGapsAreOneOrEightDialogFrameWidths) {
    DefinitionViewFrame& frame = Show("icecream");
    ui::PumpWaitingMessages();
    const ui::ToolBar& bar = frame.ButtonBar();
    const int b = ui::ToolBar::DialogFrameWidth();
    // Narrow gaps inside the pairs (results, lookups, history), wide ones between the pairs.
    const std::vector<int> ids = bar.ButtonIds();
    std::vector<int> spaces;
    for (std::size_t i = 0; i + 1 < ids.size(); ++i)
        spaces.push_back(bar.ButtonRect(ids[i + 1]).left - bar.ButtonRect(ids[i]).right);
    // Six buttons have five gaps, narrow and wide in turn. A wide one is 8 widths and a narrow one
    // 1, so the difference is 7, at the odd indexes.
    ASSERT_EQ(spaces.size(), 5u);
    // Each gap is counted from the narrow one, so the toolkit's own spacing between items cancels.
    for (std::size_t i = 0; i < spaces.size(); ++i) EXPECT_EQ(spaces[i] - spaces[0], i % 2 == 1 ? 7 * b : 0) << i;
}

TEST_F(DefinitionViewTest, ScreenshotOfADefinitionFrame) {
    DefinitionViewFrame& frame = Show("icecream");
    frame.SetPlacement(ui::Placement{false, ui::Rect::FromSize(0, 0, 640, 360)});
    ui::PumpWaitingMessages();
    EXPECT_TRUE(frame.View().IsVisible());
    EXPECT_GT(frame.View().ClientRect().Width(), 500);
    frame.PaintNow();
    // The picture is saved for viewing and compared with nothing; what can fail is the size of the
    // view or the writing of the file.
    const std::string path = std::string(LV_TEST_TMP_DIR) + "/definition-frame.png";
    ASSERT_TRUE(ui::test::SavePng(frame.Grab(), path));
}

}  // namespace
