#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../dictionary/DictionaryTesting.h"
#include "../platform/RecordingUrlOpener.h"
#include "FillTesting.h"
#include "ShellTesting.h"
#include "dictionary/KZDictionaryList.h"
#include "gridedit/GridCommands.h"
#include "persist/Persist.h"
#include "platform/gdi/RecordingContext.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Testing.h"
#include "shell/FrameMenus.h"
#include "wordsearch/LookupConfiguration.h"
#include "wordsearchwindows/DefinitionFrames.h"
#include "wordsearchwindows/QELPropertiesViewWindows.h"
#include "wordsearchwindows/QELResults.h"
#include "wordsearchwindows/QELViewWindows.h"

namespace {

using shell_test::ProgramRun;

// Fifteen-letter words that fit the fixture's first across light, from two dictionaries that
// share one of them.
const std::vector<std::string> First = {"abcdefghijklmno", "crosswordpuzzle", "fifteenletterss", "cat"};
const std::vector<std::string> Second = {"crosswordpuzzle", "anotherfifteens", "dog"};
const std::vector<std::string> Third = {"cart", "carton", "cartographer", "cat", "crossword", "cow"};

std::vector<std::string> Keys(MatchList& list) {
    std::vector<std::string> keys;
    for (int i = 0; i < list.GetCount(); ++i) keys.emplace_back(list.GetEntry(i)->Key());
    return keys;
}

class WordSearch : public shell_test::SettingsFixture {};

// The Word Search window by its command, on the first across light, over three word lists.
void SearchTheFirstAcrossInThreeLists(ProgramRun& run) {
    const std::string spec = fill_testing::WordList(First, "first") + ";" + fill_testing::WordList(Second, "second") +
                             ";" + fill_testing::WordList(Third, "third");
    run.View().SetDictionaries(nullptr, true, spec);
    run.SelectFirstAcross();
    ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::WordSearch));
}

}  // namespace

// A sizing frame with minimise and maximise boxes, where the dialogs have the system menu alone.
TEST_F(WordSearch, TheWindowOffersMinimiseAndMaximiseBoxes) {
    ProgramRun run({});
    ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::WordSearch));
    QELViewWindows& window = run.View().WordSearchWindow();
    EXPECT_EQ(window.ShownTitleBar(), ui::TitleBar::MinMaxBoxes);
    EXPECT_TRUE(window.IsResizable());
}

TEST_F(WordSearch, FindsWordsForTheSelectedLightAndCommitsOne) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    ASSERT_NO_FATAL_FAILURE(SearchTheFirstAcrossInThreeLists(run));

    QELViewWindows& window = run.View().WordSearchWindow();
    EXPECT_TRUE(window.IsViewShown());
    ASSERT_EQ(window.PaneCount(), 3);
    EXPECT_EQ(window.PatternText(), "...............");
    // Duplicates are left to the first dictionary that has them.
    EXPECT_EQ(Keys(window.PaneList(0).List()),
              (std::vector<std::string>{"abcdefghijklmno", "crosswordpuzzle", "fifteenletterss"}));
    EXPECT_EQ(Keys(window.PaneList(1).List()), (std::vector<std::string>{"anotherfifteens"}));
    EXPECT_EQ(window.PaneLabel(0).Caption().substr(0, 4), " &1 ");
    EXPECT_NE(window.PaneLabel(1).Caption().find("(1)"), std::string::npos);
    EXPECT_EQ(window.Search().Message(), "4 results found");

    window.PaneList(0).SetFocus();
    window.PaneList(0).List().ChangeSelection(1, 1, MatchList::DragSelect, false, {});
    ASSERT_TRUE(window.IsCommandEnabled(QELViewWindows::kCommit));
    ASSERT_TRUE(window.OnCommand(QELViewWindows::kCommit));
    EXPECT_EQ(run.grid.UndoDescription(), "Set Light Text");
    std::string letters;
    for (int x = 0; x < 15; ++x) letters += run.grid.CellAt(x, 0)->GetDisplayText();
    EXPECT_EQ(letters, "CROSSWORDPUZZLE");

    // A typed pattern searches every pane; the progress bar shows the lengths of the active pane.
    ASSERT_TRUE(ui::test::Type(window, QELViewWindows::kPattern, "c*"));
    ASSERT_TRUE(ui::test::Click(window, QELViewWindows::kSearch));
    EXPECT_EQ(Keys(window.PaneList(0).List()), (std::vector<std::string>{"cat", "crosswordpuzzle"}));
    EXPECT_EQ(Keys(window.PaneList(2).List()),
              (std::vector<std::string>{"cow", "cart", "carton", "crossword", "cartographer"}));
    EXPECT_EQ(window.ProgressBar().Scale().Segments().size(), 2u);
    ASSERT_TRUE(ui::test::SavePng(window.Grab(), LV_TEST_TMP_DIR + "/word-search.png"));
}

TEST_F(WordSearch, ASplitterDragMovesAPaneAndItsSizesAreSaved) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    run.View().SetDictionaries(nullptr, true,
                               fill_testing::WordList(First, "first") + ";" + fill_testing::WordList(Second, "second"));
    ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::WordSearch));
    QELViewWindows& window = run.View().WordSearchWindow();
    ASSERT_EQ(window.PaneCount(), 2);
    const int start = window.PaneStart(1);
    window.DragSplitter(1, start - 40);
    EXPECT_NE(window.PaneStart(1), start);
    const int moved = window.PaneStart(1);
    // Not into the last ten gaps of the pane before it.
    window.DragSplitter(1, window.PaneStart(0) + 2);
    EXPECT_EQ(window.PaneStart(1), moved);
    window.SavePanes();
    std::string saved;
    Persist(Persist::kRead).ReadString("PanesH2", saved);
    EXPECT_FALSE(saved.empty());
    // The next layout, at another size, keeps the proportions the drag gave.
    const int before = window.PaneStart(1) - window.PaneStart(0);
    window.Move({0, 0, 500, 900});
    EXPECT_GT(window.PaneStart(1) - window.PaneStart(0), before);
}

TEST_F(WordSearch, ResultsGoToTheExternalLookupsAndStepAcrossPanes) {
    LookupConfiguration::DeleteInstance();
    RecordingUrlOpener browser;
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    run.View().SetDictionaries(nullptr, true,
                               fill_testing::WordList(First, "first") + ";" + fill_testing::WordList(Second, "second"));
    run.SelectFirstAcross();
    ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::WordSearch));
    QELViewWindows& window = run.View().WordSearchWindow();
    window.PaneList(0).SetFocus();
    window.PaneList(0).List().ChangeSelection(1, 1, MatchList::DragSelect, false, {});
    EXPECT_EQ(window.GetLookupWord(), "crosswordpuzzle");
    ASSERT_TRUE(window.OnCommand(kDefaultExternalLookupCommand));
    ASSERT_TRUE(window.OnCommand(kFirstExternalLookupCommand + 2));
    EXPECT_EQ(browser.Opened(), (std::vector<std::string>{"https://www.google.com/search?q=%22crosswordpuzzle%22",
                                                          "https://en.wikipedia.org/wiki/crosswordpuzzle"}));

    // Down from the first pane's last result goes on to the second pane's first.
    EXPECT_TRUE(window.StepResult(&window, 1, true));
    window.PaneList(0).MoveCaret(ui::KeyEnd, false);
    EXPECT_TRUE(window.StepResult(&window, 1, true));
    // The step looks the result up in the dictionaries; without definitions the user is asked.
    ui::test::WhenModal([](ui::Dialog& d) {
        EXPECT_EQ(d.Text(), "External Lookup - anotherfifteens");
        EXPECT_EQ(d.Item(12840).Text().rfind("No definition for \"anotherfifteens\" could be found", 0), 0u);
        ASSERT_TRUE(ui::test::Click(d, ui::IdOk));
    });
    EXPECT_TRUE(window.StepResult(&window, 1, false));
    EXPECT_EQ(window.GetResult(true), "anotherfifteens");
    EXPECT_EQ(browser.Opened().back(), "https://www.google.com/search?q=%22anotherfifteens%22");
    EXPECT_FALSE(window.StepResult(&window, 1, true)) << "no result after the last pane's last";
    LookupConfiguration::DeleteInstance();
}

TEST_F(WordSearch, ResultsShowTheirDefinitionsInNumberedFramesThatCloseWithTheProgram) {
    testing_dictionary::VectorSource source({"ABCDEFGHIJKLMNO|The letters in order.\n",
                                             "CROSSWORDPUZZLE|A puzzle of crossing words.\n",
                                             "FIFTEENLETTERSS|Fifteen letters in a row.\n"});
    const std::string definitions = Path("definitions.kzd");
    ASSERT_TRUE(testing_dictionary::BuildDictionary(source, definitions));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    run.View().SetDictionaries(nullptr, true, fill_testing::WordList(First, "first"));
    run.View().WordSearchProfile().SetDefinitionDictionaries(definitions);
    run.SelectFirstAcross();
    ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::WordSearch));
    QELViewWindows& window = run.View().WordSearchWindow();
    window.PaneList(0).SetFocus();
    window.PaneList(0).MoveCaret(ui::KeyHome, false);
    window.PaneList(0).MoveCaret(ui::KeyDown, false);
    ASSERT_EQ(window.GetResult(false), "crosswordpuzzle");
    ASSERT_TRUE(ui::test::Command(window, QELViewWindows::kLookup));
    DefinitionFrames& frames = run.Frame().DefinitionWindows();
    ASSERT_EQ(frames.Count(), 1);
    DefinitionViewFrame& first = frames.Frame(0);
    EXPECT_TRUE(first.IsVisible());
    EXPECT_EQ(first.Text(), "crosswordpuzzle - Definition [1]");
    // It carries the program's icon, as the main window does.
    constexpr int kIconSide = 32;
    const ui::Image icon = first.Icon(kIconSide);
    const ui::Image program = run.Frame().Icon(kIconSide);
    ASSERT_EQ(icon.Width(), kIconSide);
    ASSERT_EQ(program.Width(), kIconSide);
    int differing = 0;
    for (int y = 0; y < kIconSide; ++y)
        for (int x = 0; x < kIconSide; ++x) differing += icon.Pixel(x, y) != program.Pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);

    // With frame 1 shown a new window is frame 2; the next result goes to the frame shown last.
    // The lookups act on the list that has the focus, back in the word search.
    window.PaneList(0).SetFocus();
    ASSERT_TRUE(ui::test::Command(window, QELViewWindows::kLookupInNewWindow));
    ASSERT_EQ(frames.Count(), 2);
    DefinitionViewFrame& second = frames.Frame(1);
    EXPECT_EQ(second.Number(), 2);
    ASSERT_TRUE(ui::test::Command(second.View(), DefinitionViewWindows::kNextResult));
    const std::string next = window.GetResult(true);
    EXPECT_NE(next, "crosswordpuzzle");
    EXPECT_EQ(second.Text(), next + " - Definition [2]");
    EXPECT_EQ(first.Text(), "crosswordpuzzle - Definition [1]");

    // Once closed, frame 2 is the one the next new window reuses.
    second.CloseFrame();
    window.PaneList(0).SetFocus();
    ASSERT_TRUE(ui::test::Command(window, QELViewWindows::kLookupInNewWindow));
    EXPECT_EQ(frames.Count(), 2);
    EXPECT_TRUE(second.IsVisible());

    // Closing the program closes them with the tool windows, each storing its place.
    ui::test::AnswerMessageBoxes keepUnsaved({ui::IdNo});
    ASSERT_TRUE(run.Frame().CanClose());
    EXPECT_FALSE(first.IsVisible());
    EXPECT_FALSE(second.IsVisible());
    std::string place;
    EXPECT_TRUE(Persist(Persist::kRead).ReadString("Definition2Position", place));
    EXPECT_EQ(place.substr(0, 2), "0,");
}

namespace {

// The point of a result's line in its list, as a user aims at it.
ui::Point LinePoint(MatchListWindows& list, int line) {
    return ui::Point{8, line * list.LineHeight() + list.LineHeight() / 2};
}

}  // namespace

// A first use by hand, right after the window opens: every step is a click or a key.
TEST_F(WordSearch, AFirstUseByHandSearchesSelectsCopiesSavesAndCommits) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    run.View().SetDictionaries(nullptr, true, fill_testing::WordList(Third, "third"));
    run.SelectFirstAcross();
    ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::WordSearch));
    QELViewWindows& window = run.View().WordSearchWindow();
    ASSERT_TRUE(ui::test::SavePng(window.Grab(), LV_TEST_TMP_DIR + "/word-search-first-open.png"));

    // The pattern box and the length boxes take clicks and typing at once.
    ASSERT_TRUE(ui::test::Type(window, QELViewWindows::kPattern, "cart*"));
    ASSERT_TRUE(ui::test::Type(window, QELViewWindows::kLongest, "6"));
    ASSERT_TRUE(ui::test::PressKey(window, QELViewWindows::kPattern, ui::KeyReturn));
    MatchListWindows& list = window.PaneList(0);
    EXPECT_EQ(Keys(list.List()), (std::vector<std::string>{"cart", "carton"}));
    ASSERT_TRUE(ui::test::Type(window, QELViewWindows::kLongest, "15"));
    ASSERT_TRUE(ui::test::Click(window, QELViewWindows::kSearch));
    ASSERT_EQ(Keys(list.List()), (std::vector<std::string>{"cart", "carton", "cartographer"}));

    // A result clicked, then Ctrl+A and Ctrl+C while the list has the focus.
    ASSERT_TRUE(ui::test::ClickIn(list, LinePoint(list, 1)));
    EXPECT_EQ(window.GetResult(false), "carton");
    ASSERT_TRUE(ui::test::PressKeyIn(list, 'A', ui::ControlHeld));
    EXPECT_EQ(list.List().GetSelectedCount(), 3);
    ASSERT_TRUE(ui::test::PressKeyIn(list, 'C', ui::ControlHeld));
    EXPECT_EQ(ui::ClipboardText(), "cart\r\ncarton\r\ncartographer\r\n");

    // Ctrl+S from the list saves the pane's results.
    const std::string saved = Path("results.txt");
    {
        ui::test::AnswerFileDialogs files([&](ui::FileDialogKind, ui::FileRequest& request) {
            request.path = saved;
            request.filterIndex = 1;
            return true;
        });
        ASSERT_TRUE(ui::test::PressKeyIn(list, 'S', ui::ControlHeld));
    }
    EXPECT_EQ(shell_test::ReadWhole(saved), "cart\ncarton\ncartographer\n");

    // A right click on a result offers what acts on a selection; one on the pane's label the save.
    std::vector<int> offered;
    const auto offers = [&](int id) { return std::find(offered.begin(), offered.end(), id) != offered.end(); };
    {
        ui::test::AnswerPopupMenus menus([&](const ui::Menu& menu) {
            for (int i = 0; i < menu.ItemCount(); ++i) offered.push_back(menu.IdAt(i));
            return 0;
        });
        ASSERT_TRUE(ui::test::RightClickIn(list, LinePoint(list, 0)));
        EXPECT_TRUE(offers(QELViewWindows::kCommit));
        EXPECT_TRUE(offers(QELViewWindows::kSelectAll));
        offered.clear();
        ASSERT_TRUE(ui::test::RightClickIn(window.PaneLabel(0), ui::Point{4, 4}));
        EXPECT_TRUE(offers(QELViewWindows::kSaveResults));
    }

    // A click on the longest and Enter commit it into the light.
    ASSERT_TRUE(ui::test::ClickIn(list, LinePoint(list, 2)));
    ASSERT_TRUE(ui::test::PressKeyIn(list, ui::KeyReturn));
    std::string letters;
    for (int x = 0; x < 12; ++x) letters += run.grid.CellAt(x, 0)->GetDisplayText();
    EXPECT_EQ(letters, "CARTOGRAPHER");
    EXPECT_TRUE(boxes.Shown().empty());
}

// Each pane's label has its number as its mnemonic: Alt and the digit move the focus to that pane's
// list, from the pattern box or from another list; a digit with no pane moves nothing. Shift+F10 in
// a list opens its menu, as the Applications key does.
TEST_F(WordSearch, AltAndAPanesNumberGoToItsListAndShiftF10OpensTheListsMenu) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    ASSERT_NO_FATAL_FAILURE(SearchTheFirstAcrossInThreeLists(run));
    QELViewWindows& window = run.View().WordSearchWindow();
    ASSERT_EQ(window.PaneCount(), 3);
    ASSERT_TRUE(ui::test::PressKey(window, QELViewWindows::kPattern, '2', ui::AltHeld));
    EXPECT_TRUE(window.PaneList(1).HasFocus());
    EXPECT_EQ(window.ActivePane(), 1);
    ASSERT_TRUE(ui::test::PressKeyIn(window.PaneList(1), '3', ui::AltHeld));
    EXPECT_TRUE(window.PaneList(2).HasFocus());
    ASSERT_TRUE(ui::test::PressKeyIn(window.PaneList(2), '1', ui::AltHeld));
    EXPECT_TRUE(window.PaneList(0).HasFocus());
    ASSERT_TRUE(ui::test::PressKeyIn(window.PaneList(0), '4', ui::AltHeld));
    EXPECT_TRUE(window.PaneList(0).HasFocus()) << "there is no fourth pane";

    std::vector<int> offered;
    bool setupStandsApart = false;
    ui::test::AnswerPopupMenus menus([&](const ui::Menu& menu) {
        for (int i = 0; i < menu.ItemCount(); ++i) offered.push_back(menu.IdAt(i));
        const int setup = menu.PositionOf(QELViewWindows::kLookupSetup);
        setupStandsApart = setup >= 2 && menu.IsSeparatorAt(setup - 1) && menu.SubMenuAt(setup - 2) != nullptr;
        return 0;
    });
    ASSERT_TRUE(ui::test::PressKeyIn(window.PaneList(0), ui::KeyF10, ui::ShiftHeld));
    EXPECT_NE(std::find(offered.begin(), offered.end(), QELViewWindows::kCommit), offered.end())
        << "the menu of a list with a result selected";
    EXPECT_TRUE(setupStandsApart) << "a separator between the External Lookup submenu and Setup";
    EXPECT_TRUE(boxes.Shown().empty());
}

// The menu of a list with a result selected holds its commands in their groups, the External
// Lookup submenu going with the two lookups above it.
TEST_F(WordSearch, TheMenuOfSelectedResultsGroupsItsCommands) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    ASSERT_NO_FATAL_FAILURE(SearchTheFirstAcrossInThreeLists(run));
    QELViewWindows& window = run.View().WordSearchWindow();
    std::vector<std::string> items;
    ui::test::AnswerPopupMenus menus([&](const ui::Menu& menu) {
        for (int i = 0; i < menu.ItemCount(); ++i) items.push_back(menu.IsSeparatorAt(i) ? "" : menu.TextAt(i));
        return 0;
    });
    ASSERT_TRUE(ui::test::PressKeyIn(window.PaneList(0), ui::KeyF10, ui::ShiftHeld));
    EXPECT_EQ(items, (std::vector<std::string>{"C&ommit\tEnter", "Co&mmit and Close\tCtrl+W", "",
                                               "&Lookup...\tCtrl+Enter", "Lookup in &New Window...\tShift+Ctrl+Enter",
                                               "&External Lookup", "", "&Setup...", "", "&Copy\tCtrl+C",
                                               "&Select All\tCtrl+A", "", "&Print...\tCtrl+P", "Print Pre&view..."}));
}

// The document rebuilds its lights and dictionary lists on every undo; the word search, closed or
// open, must find them again rather than keep the old ones.
// Alt and a label's letter, pressed in the pattern box, goes to the label's box and leaves the
// pattern as typed; a letter nothing in the window owns types nothing.
TEST_F(WordSearch, AltAndALabelsLetterInThePatternBoxMovesOnAndTypesNothing) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    ASSERT_NO_FATAL_FAILURE(SearchTheFirstAcrossInThreeLists(run));
    QELViewWindows& window = run.View().WordSearchWindow();
    ASSERT_TRUE(ui::test::Type(window, QELViewWindows::kPattern, "c*t"));
    ASSERT_TRUE(ui::test::PressAltLetterInFocus(window, 'r'));
    EXPECT_TRUE(window.Item(QELViewWindows::kShortest).HasFocus());
    EXPECT_EQ(window.PatternText(), "c*t");
    ASSERT_TRUE(ui::test::PressAltLetterInFocus(window, 'a'));
    EXPECT_TRUE(window.Item(QELViewWindows::kPattern).HasFocus());
    ASSERT_TRUE(ui::test::PressAltLetterInFocus(window, 'q'));
    EXPECT_TRUE(window.Item(QELViewWindows::kPattern).HasFocus());
    EXPECT_EQ(window.PatternText(), "c*t");
}

TEST_F(WordSearch, ReopensAfterAnUndoWithTheCrosswordIntact) {
    const struct {
        const char* edit;
        int key;
        const char* undoLabel;
    } cases[] = {
        {"a typed letter", 'C', "Light Typing"},
        {"a blocked light", ui::KeyReturn, "Block Light"},
    };
    for (const auto& c : cases) {
        ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
        ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
        run.View().SetDictionaries(
            nullptr, true, fill_testing::WordList(First, "first") + ";" + fill_testing::WordList(Second, "second"));
        // The first cell is current at the start; Ctrl+Tab makes its across light current.
        ASSERT_TRUE(ui::test::PressKeyIn(run.View(), ui::KeyTab, ui::ControlHeld)) << c.edit;
        ASSERT_EQ(run.View().SelectedLights().size(), 1u) << c.edit;
        ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::WordSearch)) << c.edit;
        QELViewWindows& window = run.View().WordSearchWindow();
        ASSERT_TRUE(ui::test::Click(window, ui::IdCancel)) << c.edit;
        EXPECT_FALSE(window.IsViewShown()) << c.edit;

        ASSERT_TRUE(ui::test::PressKeyIn(run.View(), c.key)) << c.edit;
        EXPECT_EQ(run.grid.UndoDescription(), c.undoLabel) << c.edit;
        ASSERT_TRUE(ui::test::PressKeyIn(run.View(), 'Z', ui::ControlHeld)) << c.edit;
        EXPECT_EQ(run.RowLetters(0, 4), "----") << c.edit;
        ASSERT_NE(run.grid.CellAt(0, 0)->GetLight(true), nullptr) << c.edit;

        ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::WordSearch)) << c.edit;
        EXPECT_TRUE(window.IsViewShown()) << c.edit;
        ASSERT_EQ(window.PaneCount(), 2) << c.edit;
        EXPECT_EQ(window.Search().Message(), "4 results found") << c.edit;
        EXPECT_EQ(run.grid.Lights().size(), 16u) << c.edit;
    }
}

// The length scale labels the ticks it has room for: however wide the bar and large the font, no
// label runs into another, the first length's included, even when the shortest words are few.
TEST_F(WordSearch, TheLengthScalesLabelsNeverRunIntoEachOther) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    std::vector<std::string> words = {"cat"};
    for (char a = 'a'; a <= 'z'; ++a)
        for (const char* tail : {"ble", "rts", "ck", "ndle", "nnery"}) words.push_back(std::string(1, a) + tail);
    run.View().SetDictionaries(nullptr, true, fill_testing::WordList(words, "lengths"));
    ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::WordSearch));
    QELViewWindows& window = run.View().WordSearchWindow();
    ASSERT_TRUE(ui::test::Type(window, QELViewWindows::kPattern, "*"));
    ASSERT_TRUE(ui::test::Click(window, QELViewWindows::kSearch));
    QELProgressBar& bar = window.ProgressBar();
    ASSERT_GE(bar.Scale().Segments().size(), 4u);
    ASSERT_EQ(bar.Scale().Segments().front().length, 3);
    const ui::Rect place = bar.ClientScreenRect();
    constexpr int kHeight = 40;
    for (const int fontHeight : {-11, -16, -24}) {
        platform::LogFont font;
        font.height = fontHeight;
        font.faceName = "Liberation Sans";
        bar.SetFont(font);
        for (int width = 60; width <= 400; width += 3) {
            bar.Move(ui::Rect{place.left, place.top, place.left + width, place.top + kHeight});
            ui::PumpWaitingMessages();
            gdi::RecordingContext dc;
            bar.OnPaint(dc, ui::Rect{0, 0, width, kHeight});
            std::vector<std::pair<int, int>> spans;
            for (const auto& call : dc.Calls()) {
                if (call.op != gdi::RecordingContext::Op::TextOut) continue;
                dc.SelectFont(call.font);
                const int left = call.points.front().x;
                spans.emplace_back(left, left + dc.TextExtent(call.text).width);
            }
            std::sort(spans.begin(), spans.end());
            for (std::size_t k = 1; k < spans.size(); ++k)
                EXPECT_LE(spans[k - 1].second, spans[k].first)
                    << "font " << fontHeight << ", bar " << width << " wide: labels at " << spans[k - 1].first
                    << " and " << spans[k].first;
        }
    }
}

// What the message line tells the user to click is a button the window shows.
TEST_F(WordSearch, TheMessageNamesTheButtonToClick) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    run.View().SetDictionaries(nullptr, true, fill_testing::WordList(Third, "third"));
    ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::WordSearch));
    QELViewWindows& window = run.View().WordSearchWindow();
    ASSERT_TRUE(ui::test::Type(window, QELViewWindows::kPattern, "c*t"));
    const std::string message = window.Item(QELViewWindows::kMessage).Text();
    std::string caption = window.Item(QELViewWindows::kSearch).Text();
    std::erase(caption, '&');
    EXPECT_NE(message.find("click on " + caption + " "), std::string::npos) << message;
    EXPECT_EQ(ui::test::ClippedTextsOnScreen(), std::vector<std::string>{});
}

// An incomplete pattern disables Search, the default button: Enter then leaves the window as it is.
TEST_F(WordSearch, EnterDoesNothingWhileTheDefaultButtonIsDisabled) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    run.View().SetDictionaries(nullptr, true, fill_testing::WordList(Third, "third"));
    ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::WordSearch));
    QELViewWindows& window = run.View().WordSearchWindow();
    ASSERT_TRUE(ui::test::Type(window, QELViewWindows::kPattern, "c[ae"));
    EXPECT_FALSE(window.Item(QELViewWindows::kSearch).IsEnabled());
    ASSERT_TRUE(ui::test::PressKey(window, QELViewWindows::kPattern, ui::KeyReturn));
    EXPECT_TRUE(window.IsViewShown());
    EXPECT_EQ(window.PatternText(), "c[ae");

    // Completed, the pattern searches on Enter.
    ASSERT_TRUE(ui::test::Type(window, QELViewWindows::kPattern, "c[ae]t"));
    ASSERT_TRUE(ui::test::PressKey(window, QELViewWindows::kPattern, ui::KeyReturn));
    EXPECT_TRUE(window.IsViewShown());
    EXPECT_EQ(Keys(window.PaneList(0).List()), (std::vector<std::string>{"cat"}));
}

// F4, F5 and F6 in the word search and its Options window stay among the two and the main window:
// F5 in the options brings up the word search, F5 there the main window, and F5 there again the
// options; F6 in the options cycles the word search's own windows, not the grid's tool windows.
TEST_F(WordSearch, F5AndF6MoveAmongTheWordSearchItsOptionsAndTheMainWindow) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    run.View().SetDictionaries(nullptr, true, fill_testing::WordList(Third, "third"));
    LorivaneFrameWindow& frame = run.Frame();
    ASSERT_TRUE(ui::test::Command(frame, gridcmd::GridProperties));
    run.SelectFirstAcross();
    ASSERT_TRUE(ui::test::Command(frame, gridcmd::WordSearch));
    QELViewWindows& search = run.View().WordSearchWindow();
    ASSERT_TRUE(ui::test::Click(search, QELViewWindows::kSetup));
    QELPropertiesViewWindows& options = search.Properties();
    ASSERT_TRUE(options.IsVisible());
    const auto pressIn = [](ui::Dialog& window, int key) {
        const bool pressed = ui::test::PressKey(window, 0, key);
        ui::PumpWaitingMessages();
        return pressed;
    };

    ASSERT_TRUE(pressIn(options, ui::KeyF6));
    EXPECT_TRUE(options.IsActive()) << "the options are the word search's only window";
    ASSERT_TRUE(pressIn(options, ui::KeyF5));
    EXPECT_TRUE(search.IsActive());
    ASSERT_TRUE(pressIn(search, ui::KeyF5));
    EXPECT_TRUE(frame.IsActive());
    EXPECT_TRUE(run.View().HasFocus());
    ASSERT_TRUE(pressIn(search, ui::KeyF5));
    EXPECT_TRUE(options.IsActive());
    ASSERT_TRUE(pressIn(search, ui::KeyF4));
    EXPECT_TRUE(search.IsActive()) << "F4 is taken and does nothing";
}

// Tab goes from Help straight to the first pane's list: the progress bar and the panes' labels
// only show something and are no stops of their own.
TEST_F(WordSearch, TabGoesFromHelpToTheResultsWithNoStopBetween) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    ASSERT_NO_FATAL_FAILURE(SearchTheFirstAcrossInThreeLists(run));
    QELViewWindows& window = run.View().WordSearchWindow();
    ASSERT_TRUE(ui::test::TabTo(window, kHelpButtonId));
    ASSERT_TRUE(ui::test::PressKeyInFocus(window, ui::KeyTab));
    EXPECT_TRUE(window.PaneList(0).HasFocus());
}

// The dictionary list that the options' Change... button opens is the options' own: closed with
// Escape, it hands the keys back to the options, not to the word search behind them.
TEST_F(WordSearch, TheOptionsTakeTheKeysBackFromTheirDictionaryList) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    run.View().SetDictionaries(nullptr, true, fill_testing::WordList(Third, "third"));
    run.SelectFirstAcross();
    ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::WordSearch));
    QELViewWindows& search = run.View().WordSearchWindow();
    ASSERT_TRUE(ui::test::Click(search, QELViewWindows::kSetup));
    QELPropertiesViewWindows& options = search.Properties();
    ASSERT_TRUE(ui::test::Choose(options, TabbyPropertiesViewWindows::kTabControlId, QELDictionaryGroup));
    bool listShown = false;
    ui::test::WhenModal([&](ui::Dialog& list) {
        listShown = true;
        EXPECT_TRUE(ui::test::PressKey(list, 0, ui::KeyEscape));
    });
    ASSERT_TRUE(ui::test::Click(options, QELPropertiesViewWindows::kChangeDefinitions));
    ui::PumpWaitingMessages();
    ASSERT_TRUE(listShown);
    EXPECT_TRUE(options.IsActive());
    EXPECT_FALSE(search.IsActive());
}

// F4 and F5 are the word search's wherever its focus is, even in the pattern box, whose list
// would otherwise drop down on F4: F4 is taken and does nothing, F5 goes to the main window. The
// box's list still drops down on Alt+Down.
TEST_F(WordSearch, F4AndF5AreTheWindowsFromEveryFocusInIt) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    ASSERT_NO_FATAL_FAILURE(SearchTheFirstAcrossInThreeLists(run));
    QELViewWindows& window = run.View().WordSearchWindow();
    // The pattern box has searched patterns in its list.
    ASSERT_TRUE(ui::test::Type(window, QELViewWindows::kPattern, "c*"));
    ASSERT_TRUE(ui::test::PressKey(window, QELViewWindows::kPattern, ui::KeyReturn));
    ASSERT_GT(window.Item(QELViewWindows::kPattern).ItemCount(), 0);

    struct Focus {
        const char* name;
        std::function<bool(int key)> press;
        std::function<bool()> held;
    };
    const auto inControl = [&window](const char* name, int id) {
        return Focus{name, [&window, id](int key) { return ui::test::PressKey(window, id, key); },
                     [&window, id] { return window.Item(id).HasFocus(); }};
    };
    MatchListWindows& list = window.PaneList(0);
    const Focus cases[] = {
        inControl("pattern", QELViewWindows::kPattern),
        inControl("shortest", QELViewWindows::kShortest),
        {"list", [&list](int key) { return ui::test::PressKeyIn(list, key); }, [&list] { return list.HasFocus(); }},
    };
    for (const Focus& c : cases) {
        ASSERT_TRUE(c.press(ui::KeyF4)) << c.name;
        ui::PumpWaitingMessages();
        EXPECT_FALSE(ui::test::DropDownListOpen()) << c.name;
        if (ui::test::DropDownListOpen()) ui::test::PressKeyInFocus(window, ui::KeyEscape);
        EXPECT_TRUE(window.IsActive()) << c.name;
        EXPECT_TRUE(c.held()) << c.name << ": F4 does nothing";

        ASSERT_TRUE(c.press(ui::KeyF5)) << c.name;
        ui::PumpWaitingMessages();
        EXPECT_TRUE(run.Frame().IsActive()) << c.name;
        EXPECT_TRUE(run.View().HasFocus()) << c.name;
    }

    ASSERT_TRUE(ui::test::PressKey(window, QELViewWindows::kPattern, ui::KeyDown, ui::AltHeld));
    EXPECT_TRUE(ui::test::DropDownListOpen());
    ASSERT_TRUE(ui::test::PressKeyInFocus(window, ui::KeyEscape));
    EXPECT_FALSE(ui::test::DropDownListOpen());
    EXPECT_TRUE(window.IsViewShown()) << "Escape closed the list, not the window";
}

// A pane shows exactly its results on the screen: after searches that find nothing, none of the
// rows an earlier search found are left standing in it.
TEST_F(WordSearch, APaneThatFindsNothingShowsNoRowsOnTheScreen) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    run.View().SetDictionaries(nullptr, true, fill_testing::WordList(Third, "third"));
    ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::WordSearch));
    QELViewWindows& window = run.View().WordSearchWindow();
    MatchListWindows& list = window.PaneList(0);
    for (const char* pattern : {"c*", "zz*", "q*"}) {
        ASSERT_TRUE(ui::test::Type(window, QELViewWindows::kPattern, pattern)) << pattern;
        ASSERT_TRUE(ui::test::Click(window, QELViewWindows::kSearch)) << pattern;
        ui::PumpWaitingMessages();
        const ui::Image shown = ui::test::ShownOnScreen(list);
        ASSERT_GT(shown.Width(), 0) << pattern;
        EXPECT_TRUE(shell_test::SamePicture(shown, list.Grab()))
            << pattern << ": " << list.List().GetCount() << " results";
        ASSERT_TRUE(ui::test::SavePng(shown, LV_TEST_TMP_DIR + "/word-search-pane-shown.png"));
    }
    EXPECT_EQ(window.Search().Message(), "0 results found");
}

// Ctrl+A in the pattern box selects the box's text, so that the next pattern typed replaces it:
// by Select All of the results while the active pane has some, by the box itself while it has
// none (Select All of the results is then disabled). The search takes the focus from the box, so
// the hand clicks back into it first, which leaves the caret there with nothing selected.
TEST_F(WordSearch, CtrlAInThePatternBoxSelectsItsTextWithOrWithoutResults) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    run.View().SetDictionaries(nullptr, true, fill_testing::WordList(Third, "third"));
    ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::WordSearch));
    QELViewWindows& window = run.View().WordSearchWindow();
    const struct {
        const char* pattern;
        bool results;
    } cases[] = {{"cart*", true}, {"zzz*", false}};
    for (const auto& c : cases) {
        ASSERT_TRUE(ui::test::Type(window, QELViewWindows::kPattern, c.pattern)) << c.pattern;
        ASSERT_TRUE(ui::test::PressKey(window, QELViewWindows::kPattern, ui::KeyReturn)) << c.pattern;
        EXPECT_EQ(window.PaneList(0).List().GetCount() > 0, c.results) << c.pattern;
        EXPECT_EQ(window.IsCommandEnabled(QELViewWindows::kSelectAll), c.results) << c.pattern;
        ASSERT_TRUE(ui::test::Click(window, QELViewWindows::kPattern)) << c.pattern;
        const auto [start, end] = window.Item(QELViewWindows::kPattern).EditSelection();
        ASSERT_EQ(start, end) << c.pattern << ": the caret after the click, nothing selected";
        ASSERT_TRUE(ui::test::PressKey(window, QELViewWindows::kPattern, 'A', ui::ControlHeld)) << c.pattern;
        EXPECT_EQ(window.Item(QELViewWindows::kPattern).EditSelection(),
                  std::make_pair(0, static_cast<int>(std::string(c.pattern).size())))
            << c.pattern;
        ASSERT_TRUE(ui::test::TypeInFocus(window, "cat")) << c.pattern;
        EXPECT_EQ(window.Item(QELViewWindows::kPattern).Text(), "cat")
            << c.pattern << ": the typing replaces the pattern";
        EXPECT_EQ(window.PaneList(0).List().GetSelectedCount(), 0) << c.pattern;
    }
}

// While a search runs, the rest of the program takes neither clicks nor keys: a click in the grid
// would select another light, and with it rewrite the pattern and the caption under the run, and a
// letter would edit the crossword. The run ends, is stopped or is closed by the program, and each
// time the grid takes the mouse and the keys again; the closing one takes the window away, so that
// the program's next attempt to close succeeds.
TEST_F(WordSearch, TheRestOfTheProgramWaitsWhileASearchRuns) {
    enum class Leave { Ends, Stopped, Closing };
    const struct {
        const char* name;
        Leave leave;
        const char* message;
    } cases[] = {
        {"ended", Leave::Ends, "6 results found"},
        {"stopped", Leave::Stopped, "Searching paused - click on Resume to continue"},
        {"closed", Leave::Closing, nullptr},
    };
    for (const auto& c : cases) {
        ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
        ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
        run.View().SetDictionaries(nullptr, true, fill_testing::WordList(Third, "third"));
        const ui::Point otherCell = run.CellMiddle(2, 4);
        ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::WordSearch)) << c.name;
        QELViewWindows& window = run.View().WordSearchWindow();
        const std::string caption = window.Text();
        ASSERT_NE(caption, "Word Search") << c.name << ": the caption names the selected light";
        const std::vector<Light*> selected = run.View().SelectedLights();
        const std::string letters = run.RowLetters(0, 15);
        ASSERT_TRUE(ui::test::Type(window, QELViewWindows::kPattern, "*")) << c.name;

        bool acted = false;
        bool clicked = false;
        bool typed = false;
        bool frameClosed = true;
        {
            ui::test::AtEachPass during([&] {
                if (window.Search().State() != QELSearching || acted) return;
                acted = true;
                clicked = ui::test::ClickIn(run.View(), otherCell);
                typed = ui::test::PressKeyIn(run.View(), 'X');
                EXPECT_EQ(window.Text(), caption) << c.name;
                EXPECT_EQ(window.Item(QELViewWindows::kPattern).Text(), "*") << c.name;
                if (c.leave == Leave::Stopped) {
                    EXPECT_TRUE(ui::test::Click(window, QELViewWindows::kSearch)) << c.name;
                }
                if (c.leave == Leave::Closing) frameClosed = run.Frame().CanClose();
            });
            ASSERT_TRUE(ui::test::Click(window, QELViewWindows::kSearch)) << c.name;
        }
        ASSERT_TRUE(acted) << c.name << ": the run let waiting input through";
        EXPECT_FALSE(clicked) << c.name << ": the grid took a click during the run";
        EXPECT_FALSE(typed) << c.name << ": the grid took a key during the run";
        EXPECT_EQ(run.View().SelectedLights(), selected) << c.name;
        EXPECT_EQ(run.RowLetters(0, 15), letters) << c.name;
        EXPECT_EQ(window.Text(), caption) << c.name;
        EXPECT_EQ(window.PatternText(), "*") << c.name;
        if (c.leave == Leave::Closing) {
            EXPECT_FALSE(frameClosed) << "the first attempt to close waits for the run";
            EXPECT_FALSE(window.IsVisible()) << "the run closes the window as it leaves";
        } else {
            EXPECT_EQ(window.Search().Message(), c.message) << c.name;
            EXPECT_TRUE(window.Item(QELViewWindows::kPattern).HasFocus()) << c.name;
        }
        EXPECT_TRUE(ui::test::ClickIn(run.View(), otherCell)) << c.name << ": the grid takes clicks again";
        EXPECT_NE(run.View().SelectedLights(), selected) << c.name;
        if (c.leave == Leave::Closing) {
            ui::test::AnswerMessageBoxes keepUnsaved({ui::IdNo});
            EXPECT_TRUE(run.Frame().CanClose()) << "the next attempt to close succeeds";
        }
    }
}

// A new crossword or another one opened removes every light of the one before: the word search's
// caption no longer names one of them. Neither selects a light, so the pattern box keeps its text.
TEST_F(WordSearch, TheCaptionForgetsTheLightsOfTheCrosswordBefore) {
    const std::string other = CopyFixture("shell/fifteen.lvm", "other.lvm");
    const struct {
        const char* name;
        std::function<void(ProgramRun&)> replace;
    } cases[] = {
        {"File > Open",
         [&](ProgramRun& run) {
             ui::test::AnswerFileDialogs files([&](ui::FileDialogKind, ui::FileRequest& request) {
                 request.path = other;
                 return true;
             });
             ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::FileOpen));
             ASSERT_EQ(run.grid.FilePath().value_or(""), other);
         }},
        {"File > New",
         [](ProgramRun& run) {
             bool shown = false;
             ui::test::WhenModal([&](ui::Dialog& wizard) {
                 shown = true;
                 EXPECT_TRUE(ui::test::Click(wizard, ui::IdOk));
             });
             ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::FileNew));
             ASSERT_TRUE(shown);
             ASSERT_FALSE(run.grid.FilePath().has_value());
         }},
    };
    for (const auto& c : cases) {
        ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdNo));
        ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
        run.View().SetDictionaries(nullptr, true, fill_testing::WordList(Third, "third"));
        run.SelectFirstAcross();
        ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::WordSearch)) << c.name;
        QELViewWindows& window = run.View().WordSearchWindow();
        ASSERT_NE(window.Text(), "Word Search") << c.name;
        const std::string pattern = window.PatternText();
        c.replace(run);
        ASSERT_TRUE(run.View().SelectedLights().empty()) << c.name;
        EXPECT_EQ(window.Text(), "Word Search") << c.name;
        EXPECT_EQ(window.PatternText(), pattern) << c.name;
    }
}

// A crossword opened with the Word Search Options shown brings its own pattern settings into the
// dialog, and opening one without them brings back the defaults.
TEST_F(WordSearch, TheOptionsShowThePatternSettingsOfTheCrosswordOpened) {
    // The changed dictionaries are not saved as the next crossword opens.
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(8, ui::IdNo));
    const std::string plain = CopyFixture("shell/fifteen.lvm", "fifteen.lvm");
    const std::string own = Path("own-expansion.lvm");
    {
        std::ifstream in(plain, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string grid = "[Grid 15 15]\n";
        text.insert(text.find(grid) + grid.size(), "ExpansionAt=[xyz]\n");
        std::ofstream(own, std::ios::binary) << text;
    }
    ProgramRun run({plain});
    run.View().SetDictionaries(nullptr, true, fill_testing::WordList(Third, "third"));
    run.SelectFirstAcross();
    ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::WordSearch));
    QELViewWindows& search = run.View().WordSearchWindow();
    ASSERT_TRUE(ui::test::Click(search, QELViewWindows::kSetup));
    QELPropertiesViewWindows& options = search.Properties();
    ASSERT_EQ(options.Item(QELPropertiesViewWindows::kAt).Text(), "[aeiou]");
    // F5 in the options goes to the word search, F5 there to the main window.
    for (ui::Dialog* from : std::initializer_list<ui::Dialog*>{&options, &search}) {
        ASSERT_TRUE(ui::test::PressKey(*from, 0, ui::KeyF5));
        ui::PumpWaitingMessages();
    }
    for (const auto& [document, expansion] : {std::pair{own, "[xyz]"}, std::pair{plain, "[aeiou]"}}) {
        ASSERT_TRUE(run.Frame().IsActive());
        ASSERT_NO_FATAL_FAILURE(shell_test::OpenByTheFileMenusKeys(run, document));
        EXPECT_EQ(options.Item(QELPropertiesViewWindows::kAt).Text(), expansion) << document;
    }
}

// Each search puts its pattern at the head of the pattern box's list, once; a pattern chosen from
// the list with the box's arrow becomes the pattern and searches again.
TEST_F(WordSearch, SearchedPatternsFillThePatternBoxsList) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    run.View().SetDictionaries(nullptr, true, fill_testing::WordList(Third, "third"));
    ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::WordSearch));
    QELViewWindows& window = run.View().WordSearchWindow();
    for (const char* pattern : {"c*t", "c[ae]t", "cow", "cow"}) {
        ASSERT_TRUE(ui::test::Type(window, QELViewWindows::kPattern, pattern));
        ASSERT_TRUE(ui::test::PressKey(window, QELViewWindows::kPattern, ui::KeyReturn));
    }
    const ui::Control box = window.Item(QELViewWindows::kPattern);
    std::vector<std::string> listed;
    for (int k = 0; k < box.ItemCount(); ++k) listed.push_back(box.ItemText(k));
    EXPECT_EQ(listed, (std::vector<std::string>{"cow", "c[ae]t", "c*t"}));

    ASSERT_TRUE(ui::test::Choose(window, QELViewWindows::kPattern, 2));
    EXPECT_EQ(window.PatternText(), "c*t");
    ASSERT_TRUE(ui::test::PressKey(window, QELViewWindows::kPattern, ui::KeyReturn));
    const std::vector<std::string> found = Keys(window.PaneList(0).List());
    EXPECT_NE(std::find(found.begin(), found.end(), "cart"), found.end());
    EXPECT_EQ(box.ItemCount(), 4);
    EXPECT_EQ(box.ItemText(0), "c*t");
}

// Resting the mouse on the pattern's and the lengths' controls shows what each is for, on a pane's
// label the description of its dictionary; a click on a label gives that pane's list the focus.
TEST_F(WordSearch, TipsTellTheControlsAndTheDictionariesAndALabelClickFocusesItsList) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    ASSERT_NO_FATAL_FAILURE(SearchTheFirstAcrossInThreeLists(run));
    QELViewWindows& window = run.View().WordSearchWindow();
    using W = QELViewWindows;
    for (const int id : {W::kPattern, W::kSearch, W::kLongestSpin, W::kShortestSpin, W::kLongest, W::kShortest}) {
        const ui::Rect bounds = window.Item(id).Bounds();
        const std::string tip = ui::test::ToolTipAt(window, id, {bounds.Width() / 2, bounds.Height() / 2});
        EXPECT_FALSE(tip.empty()) << id;
    }
    const ui::Rect search = window.Item(W::kSearch).Bounds();
    EXPECT_EQ(ui::test::ToolTipAt(window, W::kSearch, {search.Width() / 2, search.Height() / 2}),
              "Click on this button to start, stop and resume searching");
    const ui::Rect progress = window.Item(W::kProgress).Bounds();
    EXPECT_EQ(ui::test::ToolTipIn(window, {progress.left + progress.Width() / 2, progress.top + progress.Height() / 2}),
              "This progress bar also shows the range of lengths that will be shown");

    const std::string description = window.Search().Dictionaries()->Description(1);
    ASSERT_FALSE(description.empty());
    EXPECT_EQ(ui::test::ToolTipIn(window.PaneLabel(1), {4, 4}), description);

    window.PaneList(0).SetFocus();
    ASSERT_EQ(window.ActivePane(), 0);
    ASSERT_TRUE(ui::test::ClickIn(window.PaneLabel(2), {4, 4}));
    EXPECT_TRUE(window.PaneList(2).HasFocus());
    EXPECT_EQ(window.ActivePane(), 2);
}

// The pattern is typed in the colour of the pattern font.
TEST_F(WordSearch, ThePatternBoxShowsItsTextInThePatternFontsColour) {
    Persist(SettingsRootKey, Persist::kWrite)
        .WriteString("FontPattern", "255,0,0,-15,0,0,0,700,0,0,0,0,3,2,1,49,Courier New");
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    run.View().SetDictionaries(nullptr, true, fill_testing::WordList(Third, "third"));
    ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::WordSearch));
    QELViewWindows& window = run.View().WordSearchWindow();
    ASSERT_TRUE(ui::test::Type(window, QELViewWindows::kPattern, "WMWMWM"));
    EXPECT_GT(shell_test::RedPixels(window.Grab(), window.Item(QELViewWindows::kPattern).Bounds()), 20);
}

// Ascending and the length order buttons of the Word Search Options stay greyed while their order
// is off: after a search, after the order is switched, and when the options come back.
TEST_F(WordSearch, TheOrderButtonsStayGreyedWhileTheirOrderIsOff) {
    using Q = QELPropertiesViewWindows;
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    run.View().SetDictionaries(nullptr, true, fill_testing::WordList(Third, "third"));
    ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::WordSearch));
    QELViewWindows& window = run.View().WordSearchWindow();
    ASSERT_TRUE(ui::test::Click(window, QELViewWindows::kSetup));
    Q& options = window.Properties();
    ASSERT_TRUE(ui::test::Choose(options, TabbyPropertiesViewWindows::kTabControlId, QELSortingGroup));
    const auto search = [&] {
        ASSERT_TRUE(ui::test::Type(window, QELViewWindows::kPattern, "c*t"));
        ASSERT_TRUE(ui::test::PressKey(window, QELViewWindows::kPattern, ui::KeyReturn));
        ASSERT_FALSE(Keys(window.PaneList(0).List()).empty());
    };
    const auto enabled = [&](int id) { return options.Item(id).IsEnabled(); };

    // Both orders on, then sorting off.
    for (const int id : {Q::kSorting, Q::kGrouping})
        if (options.Item(id).Check() != ui::Checked) {
            ASSERT_TRUE(ui::test::Click(options, id));
        }
    ASSERT_TRUE(ui::test::Click(options, Q::kSorting));
    ASSERT_NE(options.Item(Q::kSorting).Check(), ui::Checked);
    EXPECT_FALSE(enabled(Q::kSortingAscending));
    search();
    EXPECT_FALSE(enabled(Q::kSortingAscending)) << "after a search";
    EXPECT_TRUE(enabled(Q::kSenseSmart));

    ASSERT_TRUE(ui::test::Click(options, Q::kSorting));
    ASSERT_TRUE(ui::test::Click(options, Q::kGrouping));
    ASSERT_NE(options.Item(Q::kGrouping).Check(), ui::Checked);
    search();
    for (const int id : {Q::kSenseAscending, Q::kSenseSmart, Q::kSenseDescending})
        EXPECT_FALSE(enabled(id)) << id << " after a search";
    EXPECT_TRUE(enabled(Q::kSortingAscending));

    ASSERT_TRUE(ui::test::Click(options, ui::IdCancel));
    ASSERT_TRUE(ui::test::Click(window, QELViewWindows::kSetup));
    EXPECT_FALSE(enabled(Q::kSenseSmart)) << "shown again at the Sorting page";
}

// The Options' font and colour buttons tell what each sets.
TEST_F(WordSearch, TheOptionsFontAndColourButtonsHaveTips) {
    using Q = QELPropertiesViewWindows;
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::WordSearch));
    QELViewWindows& window = run.View().WordSearchWindow();
    ASSERT_TRUE(ui::test::Click(window, QELViewWindows::kSetup));
    Q& options = window.Properties();
    ASSERT_TRUE(ui::test::Choose(options, TabbyPropertiesViewWindows::kTabControlId, QELAppearanceGroup));
    for (const int id : {Q::kPatternFont, Q::kResultsFont, Q::kAnnotationFont, Q::kPrintFont, Q::kBackground,
                         Q::kDefinitionFont, Q::kHighlightFont}) {
        const ui::Rect bounds = options.Item(id).Bounds();
        const std::string tip = ui::test::ToolTipAt(options, id, {bounds.Width() / 2, bounds.Height() / 2});
        EXPECT_EQ(tip.rfind("Click to change the ", 0), 0u) << id << ": " << tip;
    }
}

// Lookup acts on the list that has the focus: with the focus on a length box the active pane's
// selected result is no word to look up.
TEST_F(WordSearch, LookupNeedsTheFocusInTheListOrThePattern) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    ASSERT_NO_FATAL_FAILURE(SearchTheFirstAcrossInThreeLists(run));
    QELViewWindows& window = run.View().WordSearchWindow();
    ASSERT_TRUE(ui::test::ClickIn(window.PaneList(0), {4, 4}));
    ASSERT_EQ(window.PaneList(0).List().GetSelectedCount(), 1);
    EXPECT_TRUE(window.IsCommandEnabled(QELViewWindows::kLookup));
    ASSERT_TRUE(ui::test::PressKey(window, QELViewWindows::kShortest, ui::KeyHome));
    ASSERT_EQ(window.ActivePane(), 0);
    EXPECT_FALSE(window.IsCommandEnabled(QELViewWindows::kLookup));
    EXPECT_FALSE(window.IsCommandEnabled(QELViewWindows::kLookupInNewWindow));
}

// The caret of a list with the focus is framed in dark green.
TEST_F(WordSearch, TheCaretOfTheFocusedListIsFramedInDarkGreen) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    ASSERT_NO_FATAL_FAILURE(SearchTheFirstAcrossInThreeLists(run));
    MatchListWindows& list = run.View().WordSearchWindow().PaneList(0);
    ASSERT_TRUE(ui::test::ClickIn(list, {4, 4}));
    ASSERT_EQ(list.List().caret, 0);
    const ui::Image shot = list.Grab();
    constexpr int kTopRows = 4;
    int green = 0;
    for (int y = 0; y < kTopRows; ++y)
        for (int x = 0; x < shot.Width(); ++x) green += shot.Pixel(x, y) == ui::Rgb(0, 128, 0) ? 1 : 0;
    EXPECT_GT(green, shot.Width() / 2) << "the caret line's top edge";
}

// The arrows beside Shortest and Longest step the lengths in their boxes, and the search takes them.
TEST_F(WordSearch, TheLengthArrowsStepTheShortestAndLongestBoxes) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    run.View().SetDictionaries(nullptr, true, fill_testing::WordList(Third, "third"));
    ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::WordSearch));
    QELViewWindows& window = run.View().WordSearchWindow();
    ASSERT_TRUE(ui::test::Type(window, QELViewWindows::kShortest, "3"));
    ASSERT_TRUE(ui::test::Type(window, QELViewWindows::kLongest, "9"));
    ASSERT_TRUE(ui::test::Spin(window, QELViewWindows::kLongestSpin, -2));
    ASSERT_TRUE(ui::test::Spin(window, QELViewWindows::kShortestSpin, +1));
    EXPECT_EQ(window.Item(QELViewWindows::kShortest).Text(), "4");
    EXPECT_EQ(window.Item(QELViewWindows::kLongest).Text(), "7");
    EXPECT_EQ(window.Search().shortest, 4);
    EXPECT_EQ(window.Search().longest, 7);
}

// Up and Down in Shortest and Longest step them as their arrows do, and the search takes them.
TEST_F(WordSearch, UpAndDownInTheLengthBoxesStepThem) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    run.View().SetDictionaries(nullptr, true, fill_testing::WordList(Third, "third"));
    ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::WordSearch));
    QELViewWindows& window = run.View().WordSearchWindow();
    ASSERT_TRUE(ui::test::Type(window, QELViewWindows::kShortest, "3"));
    ASSERT_TRUE(ui::test::Type(window, QELViewWindows::kLongest, "9"));
    for (int n = 0; n < 2; ++n) ASSERT_TRUE(ui::test::PressKey(window, QELViewWindows::kLongest, ui::KeyDown));
    ASSERT_TRUE(ui::test::PressKey(window, QELViewWindows::kShortest, ui::KeyUp));
    EXPECT_EQ(window.Item(QELViewWindows::kShortest).Text(), "4");
    EXPECT_EQ(window.Item(QELViewWindows::kLongest).Text(), "7");
    EXPECT_EQ(window.Search().shortest, 4);
    EXPECT_EQ(window.Search().longest, 7);
}

// Each key typed into Shortest or Longest checks the pattern with the lengths as the boxes read
// then, settled as leaving the box settles them: clamped to 1..31, an empty box as 1, the typed
// length pulling the other one along. Leaving the box then changes nothing that the check said.
TEST_F(WordSearch, TypingALengthChecksThePatternWithItBeforeTheBoxIsLeft) {
    using W = QELViewWindows;
    struct Typing {
        int box;
        const char* text;
    };
    const struct {
        std::vector<Typing> typed;  // each but the last left by typing the next
        bool searchable;
        const char* shortest;  // the boxes once the last is left
        const char* longest;
    } cases[] = {
        {{{W::kShortest, "5"}}, false, "5", "31"},
        {{{W::kShortest, "3"}}, true, "3", "31"},
        {{{W::kLongest, "2"}}, false, "1", "2"},
        {{{W::kShortest, "40"}}, false, "31", "31"},
        {{{W::kLongest, "0"}}, false, "1", "1"},
        {{{W::kLongest, "3"}, {W::kShortest, "5"}}, false, "5", "5"},
        {{{W::kShortest, "5"}, {W::kLongest, "3"}}, true, "3", "3"},
        {{{W::kShortest, "5"}, {W::kShortest, ""}}, true, "1", "31"},
        {{{W::kLongest, "4"}, {W::kShortest, "40"}, {W::kShortest, "3"}}, true, "3", "4"},
    };
    const std::string excluded = "Shortest/Longest settings stop the pattern being matched";
    for (const auto& test : cases) {
        std::string trace;
        for (const Typing& typing : test.typed)
            trace += (typing.box == W::kShortest ? " shortest '" : " longest '") + std::string(typing.text) + "'";
        SCOPED_TRACE(trace);
        ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
        ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
        run.View().SetDictionaries(nullptr, true, fill_testing::WordList(Third, "third"));
        ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::WordSearch));
        W& window = run.View().WordSearchWindow();
        ASSERT_TRUE(ui::test::Type(window, W::kPattern, "c?t"));
        for (const Typing& typing : test.typed) ASSERT_TRUE(ui::test::Type(window, typing.box, typing.text));
        const int typedBox = test.typed.back().box;
        const auto expectChecked = [&] {
            const std::string message = window.Item(W::kMessage).Text();
            EXPECT_EQ(window.Item(W::kSearch).IsEnabled(), test.searchable) << message;
            if (test.searchable)
                EXPECT_EQ(message.rfind("Pattern is valid", 0), 0u) << message;
            else
                EXPECT_EQ(message, excluded);
        };
        ASSERT_TRUE(window.Item(typedBox).HasFocus());
        EXPECT_EQ(window.Item(typedBox).Text(), test.typed.back().text);
        expectChecked();

        ASSERT_TRUE(ui::test::Click(window, W::kPattern));
        EXPECT_EQ(window.Item(W::kShortest).Text(), test.shortest);
        EXPECT_EQ(window.Item(W::kLongest).Text(), test.longest);
        expectChecked();
    }
}

// Nine panes take the nine label and list ids; a tenth takes the first ones again.
TEST_F(WordSearch, PanesPastTheNinthTakeTheFirstIdsAgain) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    std::string spec;
    for (int n = 0; n < 10; ++n) spec += (n > 0 ? ";" : "") + fill_testing::WordList(First, "list" + std::to_string(n));
    run.View().SetDictionaries(nullptr, true, spec);
    run.SelectFirstAcross();
    ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::WordSearch));
    QELViewWindows& window = run.View().WordSearchWindow();
    ASSERT_EQ(window.PaneCount(), 10);
    const std::vector<std::pair<int, int>> ids = {{0, 0}, {8, 8}, {9, 0}};
    for (const auto& [pane, k] : ids) {
        EXPECT_EQ(window.PaneLabel(pane).Id(), QELViewWindows::kFirstLabelId + k) << pane;
        EXPECT_EQ(window.PaneList(pane).Id(), QELViewWindows::kFirstListId + k) << pane;
    }
}

// A pane's label stands in a sunken edge: dark along its top and left, light along its bottom
// and right, around its face.
TEST_F(WordSearch, APanesLabelIsDrawnSunken) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    ASSERT_NO_FATAL_FAILURE(SearchTheFirstAcrossInThreeLists(run));
    QELViewWindows& window = run.View().WordSearchWindow();
    for (int pane = 0; pane < window.PaneCount(); ++pane) {
        const ui::Image label = ui::test::ShownOnScreen(window.PaneLabel(pane));
        ASSERT_GT(label.Width(), 8) << pane;
        const int w = label.Width();
        const int h = label.Height();
        const ui::Colour face = label.Pixel(w - 4, h / 2);
        const ui::Colour top = label.Pixel(w - 4, 0);
        const ui::Colour left = label.Pixel(0, h / 2);
        const ui::Colour bottom = label.Pixel(w - 4, h - 1);
        const ui::Colour right = label.Pixel(w - 1, h / 2);
        EXPECT_NE(top, face) << pane;
        EXPECT_EQ(left, top) << pane;
        EXPECT_NE(bottom, face) << pane;
        EXPECT_EQ(right, bottom) << pane;
        EXPECT_NE(top, bottom) << pane << ": a sunken edge, not a plain line";
    }
}

namespace {

// A list of results far longer than its pane: five-letter words from "caaaa" on.
std::vector<std::string> ManyWords() {
    constexpr int kWords = 200;
    constexpr int kLetters = 26;
    std::vector<std::string> words;
    for (int i = 0; i < kWords; ++i)
        words.push_back(std::string("ca") + static_cast<char>('a' + i / (kLetters * kLetters)) +
                        static_cast<char>('a' + i / kLetters % kLetters) + static_cast<char>('a' + i % kLetters));
    return words;
}

}  // namespace

// A click in the vertical bar below its thumb turns a page of whole lines, so the top line stays
// whole; the list never scrolls across, has no bar to do so, and the tilting wheel moves nothing.
TEST_F(WordSearch, ALongListPagesByWholeLinesAndNeverScrollsAcross) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    run.View().SetDictionaries(nullptr, true, fill_testing::WordList(ManyWords(), "many"));
    ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::WordSearch));
    QELViewWindows& window = run.View().WordSearchWindow();
    ASSERT_TRUE(ui::test::Type(window, QELViewWindows::kPattern, "ca*"));
    ASSERT_TRUE(ui::test::Click(window, QELViewWindows::kSearch));
    ui::PumpWaitingMessages();
    MatchListWindows& list = window.PaneList(0);
    ASSERT_EQ(list.List().GetCount(), static_cast<int>(ManyWords().size()));
    const int line = list.LineHeight();
    ASSERT_GT(line, 0);
    const int height = list.ViewSize().height;
    ASSERT_LT(height, list.List().GetCount() * line) << "the list must be longer than its pane";

    const ui::Rect down = ui::test::ShownScrollBar(list, true);
    ASSERT_GT(down.Height(), 0) << "the vertical bar shows";
    EXPECT_EQ(ui::test::ShownScrollBar(list, false).Width(), 0) << "no horizontal bar";

    // Low in the trough, well below the thumb at the top and above the bar's down arrow.
    const ui::Point trough{(down.left + down.right) / 2, down.top + down.Height() * 3 / 4};
    const int page = height / line * line;
    ASSERT_TRUE(ui::test::ClickIn(list, trough));
    EXPECT_EQ(list.ScrollPosition().y, page) << "client height " << height << ", line height " << line;
    EXPECT_EQ(list.ScrollPosition().y % line, 0);
    ASSERT_TRUE(ui::test::ClickIn(list, trough));
    EXPECT_EQ(list.ScrollPosition().y, 2 * page);

    // Neither the tilting wheel nor the arrows across move the text sideways.
    const gdi::Point before = list.ScrollPosition();
    ASSERT_TRUE(ui::test::WheelAcross(list, 3));
    ASSERT_TRUE(ui::test::WheelAcross(list, -3));
    EXPECT_EQ(list.ScrollPosition(), before);
    ASSERT_TRUE(ui::test::PressKeyIn(list, ui::KeyRight));
    ASSERT_TRUE(ui::test::PressKeyIn(list, ui::KeyLeft));
    EXPECT_EQ(list.ScrollPosition().x, 0);
    EXPECT_EQ(ui::test::ShownScrollBar(list, false).Width(), 0);
}

// Save Results follows the extension the user typed whatever type the dialog was left at: a name
// ending ".kzd" becomes a dictionary a dictionary reader opens, one ending ".txt" the text of the
// results; a name without either takes the type chosen.
TEST_F(WordSearch, SaveResultsWritesTheTypeTheNameSays) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    ASSERT_NO_FATAL_FAILURE(SearchTheFirstAcrossInThreeLists(run));
    QELViewWindows& window = run.View().WordSearchWindow();
    const struct {
        const char* typed;
        int filter;
        const char* saved;
        bool dictionary;
    } cases[] = {{"words.kzd", QELSaveText, "words.kzd", true},
                 {"words.KZD", QELSaveText, "words.KZD", true},
                 {"list.txt", QELSaveDictionary, "list.txt", false},
                 {"plain", QELSaveDictionary, "plain.kzd", true},
                 {"plain", QELSaveText, "plain.txt", false}};
    for (const auto& c : cases) {
        ui::test::AnswerFileDialogs files([&](ui::FileDialogKind, ui::FileRequest& request) {
            request.path = Path(c.typed);
            request.filterIndex = c.filter;
            return true;
        });
        bool built = false;
        ui::test::WhenModal([&](ui::Dialog& save) {
            built = true;
            ui::test::Click(save, ui::IdOk);
        });
        window.PaneList(0).SetFocus();
        ASSERT_TRUE(ui::test::PressKeyInFocus(window, 'S', ui::ControlHeld)) << c.typed;
        ui::test::DropModalSteps();
        EXPECT_EQ(built, c.dictionary) << c.typed;
        const std::string saved = Path(c.saved);
        ASSERT_TRUE(std::filesystem::exists(saved)) << c.saved;
        const KZDictionaryList::Handle read = KZDictionaryList::Create(saved);
        EXPECT_EQ(read && read->IsValid(0), c.dictionary) << c.saved;
        std::filesystem::remove(saved);
    }
    EXPECT_TRUE(boxes.Shown().empty()) << boxes.Shown().front().text;
}

// A pattern typed only part way is explained under the pattern box, as the help promises, and the
// Search button stays greyed until it is finished.
TEST_F(WordSearch, AnUnfinishedPatternIsExplainedUnderThePatternBox) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    ASSERT_NO_FATAL_FAILURE(SearchTheFirstAcrossInThreeLists(run));
    QELViewWindows& window = run.View().WordSearchWindow();
    const struct {
        const char* typed;
        const char* explained;
    } cases[] = {{";", "Put the letters of the anagram after the ;"},
                 // Doubled, the '&' shows as itself rather than marking the blank after it.
                 {"&", "An && must stand between two patterns"},
                 {"c?t &", "An && must stand between two patterns"},
                 {"!", "A ! must come before the pattern it rules out"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(ui::test::Type(window, QELViewWindows::kPattern, c.typed));
        EXPECT_EQ(window.Item(QELViewWindows::kMessage).Text(), c.explained) << c.typed;
        EXPECT_FALSE(window.Item(QELViewWindows::kSearch).IsEnabled()) << c.typed;
    }
    ASSERT_TRUE(ui::test::Type(window, QELViewWindows::kPattern, "c?t & c*"));
    EXPECT_TRUE(window.Item(QELViewWindows::kSearch).IsEnabled());
}
