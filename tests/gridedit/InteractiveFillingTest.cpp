// Stepped filling through the real Interactive Filling window, and its setup dialog, on the 5 x 5
// fixture: three across and three down lights of five letters that cross at nine cells.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>

#include "../platform/RecordingUrlOpener.h"
#include "FillTesting.h"
#include "FillValidator.h"
#include "GridViewTestSupport.h"
#include "InteractiveScript.h"
#include "dictionary/KZDictionaryList.h"
#include "fill/InteractiveFillingFrame.h"
#include "gridedit/InteractiveFillingPropertiesViewWindows.h"
#include "gridedit/RunningPropertiesViewWindows.h"
#include "platform/Desktop.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Help.h"
#include "platform/ui/Menu.h"
#include "wordsearch/LookupConfiguration.h"

namespace {

using gridedit_test::InteractiveScript;
using gridedit_test::ViewFixture;
using R = RunningPropertiesViewWindows;
using I = InteractiveFillingPropertiesViewWindows;
using Step = InteractiveScript::Step;

// The one fill of the fixture, each answer with a hyphen so that its text differs from its letters.
struct Answer {
    // Column and row of the light's first cell, counted from 0. {2, 0, false, "CR-HSM"} starts at
    // the C of the top row and runs down column 2, so its letters C, R, H, S, M are the third
    // letters of the five kSolution rows.
    int x;
    int y;
    bool across;
    const char* answer;
};
// Where an across and a down entry cross, they must agree: FG-HIJ across row 2 and AP-FQK down
// column 0 share the F. The answers must also differ from one another, because each is a key in
// the fixture's lights map.
constexpr Answer kAnswers[] = {
    {0, 0, true, "AB-CDE"},  {0, 2, true, "FG-HIJ"},  {0, 4, true, "KL-MNO"},
    {0, 0, false, "AP-FQK"}, {2, 0, false, "CR-HSM"}, {4, 0, false, "ET-JUO"},
};

// The six answers without their hyphens, laid out as grid rows with '#' for a block. An edit to
// kAnswers has to be carried over here by hand.
const std::vector<std::string> kSolution = {"ABCDE", "P#R#T", "FGHIJ", "Q#S#U", "KLMNO"};

// Drops hyphens and nothing else, so "AB-CDE" becomes "ABCDE". It gives the form that cells hold
// and a user types, while the list and the stored fill use the hyphenated answer.
std::string Letters(const std::string& answer) {
    std::string letters;
    for (char c : answer)
        if (c != '-') letters += c;
    return letters;
}

// A test first hands its steps to script.Play and then calls Fill, which runs the fill to its end,
// with one step played at each stop. Steps mostly write what they see into the test's locals, and
// the expectations on those follow Fill, since before it nothing has been recorded.
class InteractiveFilling : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::string> records;
        for (const Answer& a : kAnswers) records.push_back(a.answer);
        // None of the six answers contains a Z, so this word can cross none of them. It gives the
        // list a row that is never the wanted one.
        records.push_back("ZZZZZ");
        f.grid.SetDictionary(fill_testing::WordList(records, "square"), false);
        // These settings are pinned because the tests depend on the course of the run: they expect
        // stops at the window, read solution 0, and pick some rows by position.
        f.grid.Setting(GridSetting::StartManual).SetOverride(1);
        f.grid.Setting(GridSetting::MaximumSolutions).SetOverride(1);
        f.grid.Setting(GridSetting::FirstWordRandom).SetOverride(0);
        f.grid.Setting(GridSetting::ResultDialog).SetOverride(0);
        for (const Answer& a : kAnswers) {
            // The light is found by its position, then entered in both maps. The window names its
            // current slot by label, so wanted leads from that text to the answer, and lights
            // leads from the answer back to the light for checks on the grid. The pointers belong
            // to f.grid.
            Light* light = fill_testing::LightAt(f.grid, a.x, a.y, a.across);
            wanted[light->Label(false)] = a.answer;
            lights[a.answer] = light;
        }
    }
    void TearDown() override {
        // The view goes before the dictionaries are released; the grid, a part of f, lives on
        // until the fixture itself is destroyed. A test may already have reset the view, in which
        // case this line does nothing.
        f.view.reset();
        KZDictionaryList::ReleaseAll();
    }

    // Goes through f.view, so it must not be called after a test has reset the view.
    R& Window() { return f.view->GetInteractiveFillingWindow(); }
    // The same six words also fill the grid mirrored about its diagonal, with APFQK across the top
    // and ABCDE down the side. Looking the answer up by the slot's label keeps a run on the way to
    // kSolution. at() throws if the window shows a label that SetUp did not enter.
    std::string Wanted(R& window) { return wanted.at(window.Item(R::kCurrent).Text()); }
    // Compares the text of column 0, hyphens included, and gives -1 when the word is not listed.
    // Callers assert on that before they use the row.
    static int RowOf(R& window, const std::string& answer) {
        const ui::Control list = window.Item(R::kList);
        for (int i = 0; i < list.RowCount(); ++i)
            if (list.RowText(i, 0) == answer) return i;
        return -1;
    }
    // Chooses the stop's wanted word in the list and goes on with the button.
    Step Choose(int button) {
        // The step keeps the button by value and the fixture by pointer, so it can be stored and
        // played later. A failing ASSERT leaves this lambda only, not the test, and the button is
        // then not clicked.
        return [this, button](R& window) {
            const int row = RowOf(window, Wanted(window));
            ASSERT_GE(row, 0) << Wanted(window);
            ASSERT_TRUE(ui::test::Choose(window, R::kList, row));
            ui::test::Click(window, button);
        };
    }
    // An empty string means that the light has no answer in solution 0, which is how a test
    // recognises a fill that was abandoned.
    std::string Stored(const std::string& answer) { return lights.at(answer)->FillAnswerText(0).value_or(""); }
    // Returns the filler's own result, which the tests expect to be 1 for a completed fill and 2
    // for an abandoned one. The call comes back after the last stop, so the steps have been played
    // by then. The failed light and the explanation are required by the call but not used.
    int Fill() {
        std::vector<Light*> all = f.grid.Lights();
        std::string explanation;
        Light* failed = nullptr;
        // The filling state has to enclose the whole run and be taken back before the window's run
        // is ended below.
        f.view->SetFillingState(true);
        const int result = f.grid.ExplainFailedFill(&failed, explanation, all, 0);
        f.view->SetFillingState(false);
        if (Window().IsViewShown()) Window().EndRun();
        return result;
    }

    ViewFixture f{gridedit_test::kSmallBlocked};
    std::map<std::string, std::string> wanted;  // by the light's label
    std::map<std::string, Light*> lights;       // by the answer
    InteractiveScript script;
};

TEST_F(InteractiveFilling, ATypedWordSelectsItsRowAndTheLastSlotFinishes) {
    std::string typedAnswer;
    // The two start values differ, so the comparison after the run cannot succeed if the first
    // step never got as far as setting them.
    int selectedAfterTyping = -1;
    int typedRow = -2;
    std::string finishCaption;
    std::string lastNextLabel = "unset";
    std::vector<Step> steps = {[&](R& window) {
        typedAnswer = Wanted(window);
        typedRow = RowOf(window, typedAnswer);
        // The hyphen has to go before the loop below, which shifts 'A'..'Z' to 'a'..'z' and would
        // garble any other character. "AB-CDE" is typed as "abcde", so the match must ignore both
        // case and hyphen.
        std::string lower = Letters(typedAnswer);
        for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
        ASSERT_TRUE(ui::test::Type(window, R::kWord, lower));
        // No row is chosen here: the selection read next can come only from the typing.
        selectedAfterTyping = window.Item(R::kList).Selection();
        ui::test::SavePng(window.Grab(), LV_TEST_TMP_DIR + "/interactive-filling.png");
        ui::test::Click(window, R::kNext);
    }};
    // Four plain steps between the typed one and the last make six, one for each light. No light
    // is completed by its crossings alone, as its second and fourth cells belong to no other
    // light, so all six need a stop.
    for (int i = 1; i < 5; ++i) steps.push_back(Choose(R::kNext));
    steps.push_back([&](R& window) {
        // Caption and label are read before the button is pressed, because the press ends the run.
        // Choose only builds a step, and the second pair of brackets plays it at once.
        finishCaption = window.Item(R::kNext).Text();
        lastNextLabel = window.Item(R::kNextLight).Text();
        Choose(R::kNext)(window);
    });
    // The steps hold references to the locals above, which therefore have to outlive Fill.
    script.Play(Window(), steps);
    EXPECT_EQ(Fill(), 1);
    EXPECT_FALSE(script.Overran());
    EXPECT_EQ(script.Played(), 6u);
    EXPECT_EQ(selectedAfterTyping, typedRow) << "the typed word is a listed entry";
    // The ampersand marks the access key in the caption and is part of the text that is read back.
    EXPECT_EQ(finishCaption, "Fi&nish");
    EXPECT_EQ(lastNextLabel, "");
    for (const Answer& a : kAnswers) EXPECT_EQ(Stored(a.answer), a.answer) << "the row's answer, not the typed text";
    EXPECT_EQ(fill_validator::Rows(f.grid, 0), kSolution);
    EXPECT_FALSE(Window().IsVisible());
}

TEST_F(InteractiveFilling, KillingTheLastVisibleRowStepsBack) {
    std::string first;
    std::string killed;
    std::string afterKill;
    int visible = -1;
    // Accepting a word at the first stop leaves the next slot one candidate. With ABCDE across the
    // top, for example, the light down from its C can take only CR-HSM out of the seven words.
    script.Play(Window(), {[&](R& window) {
                               first = window.Item(R::kCurrent).Text();
                               Choose(R::kNext)(window);
                           },
                           [&](R& window) {
                               visible = window.Item(R::kList).RowCount();
                               killed = Wanted(window);
                               // Row 0 is taken without a search, as the list should hold just
                               // that row. The check on the row count and the one that the kill
                               // list contains the wanted word confirm it after the run.
                               ASSERT_TRUE(ui::test::Choose(window, R::kList, 0));
                               ui::test::Click(window, R::kKill);
                           },
                           [&](R& window) {
                               // Having no row left, the fill returns to the slot before, so this
                               // third step finds the first slot's label again. Abandon then ends
                               // the run, hence the result 2.
                               afterKill = window.Item(R::kCurrent).Text();
                               ui::test::Click(window, R::kAbandon);
                           }});
    EXPECT_EQ(Fill(), 2);
    EXPECT_EQ(visible, 1);
    EXPECT_EQ(afterKill, first) << "back at the first slot";
    EXPECT_TRUE(f.view->ViewKillList().Contains(killed));
}

// A kill takes the killed row out of the list and selects the row after it: the box and the grid's
// preview show that row's word, and the next Kill, here by its key, kills that word.
TEST_F(InteractiveFilling, AfterAKillTheWordShownIsTheNextRowsAndTheNextKillKillsIt) {
    std::string firstKilled;
    std::string selectedAfter;
    std::string boxAfter;
    std::string previewAfter;
    script.Play(Window(), {[&](R& window) {
                    const ui::Control list = window.Item(R::kList);
                    ASSERT_TRUE(ui::test::Choose(window, R::kList, 0));
                    firstKilled = window.Item(R::kWord).Text();
                    ASSERT_TRUE(ui::test::Click(window, R::kKill));
                    // A negative selection means that no row is selected, and RowText below needs
                    // a real row.
                    ASSERT_GE(list.Selection(), 0);
                    selectedAfter = list.RowText(list.Selection(), 0);
                    boxAfter = window.Item(R::kWord).Text();
                    // Reads the letters from the grid's light rather than from the window, to show
                    // that the preview followed the selection. They carry no hyphen, so the check
                    // compares them with Letters(selectedAfter).
                    previewAfter = lights.at(Wanted(window))->Letters();
                    ui::test::SavePng(window.Grab(), LV_TEST_TMP_DIR + "/interactive-filling-after-kill.png");
                    // Sent to whichever control has the focus after the click on Kill, so the key
                    // has to work without the list or the box being focused first.
                    ASSERT_TRUE(ui::test::PressKeyInFocus(window, 'K', ui::ControlHeld));
                    ui::test::Click(window, R::kAbandon);
                }});
    EXPECT_EQ(Fill(), 2);
    // If both words were the same, a single kill would satisfy both checks on the kill list below.
    ASSERT_NE(selectedAfter, firstKilled);
    EXPECT_EQ(boxAfter, selectedAfter);
    EXPECT_EQ(previewAfter, Letters(selectedAfter));
    const KillList& kills = f.view->ViewKillList();
    EXPECT_TRUE(kills.Contains(firstKilled));
    EXPECT_TRUE(kills.Contains(selectedAfter)) << "the second Kill kills the word the box showed";
}

// The list as the busy cursor opened and closed: whether the application showed the wait cursor
// then, and how many rows the list held.
struct BusyMoment {
    bool opening;
    bool waitCursor;
    int rows;
    // Lets whole vectors of moments be compared in one expectation, which checks their number and
    // order as well.
    bool operator==(const BusyMoment&) const = default;
};
// The indicator hook is a plain function and cannot capture anything, so what WatchBusy needs and
// records is kept at namespace scope.
std::vector<BusyMoment> busyMoments;
// Points at a local of the step that sets it, so it is valid only while that step runs; the step
// puts the old indicator back before it ends.
const ui::Control* watchedList = nullptr;
platform::BusyIndicator shownIndicator = nullptr;

// Stands in for the real indicator and passes each call on to it. When opening, it forwards first
// and records afterwards; when closing, it records first. Both records thus fall inside the time
// the wait cursor is up, and the other order would find it hidden.
void WatchBusy(bool busy) {
    if (busy) shownIndicator(true);
    busyMoments.push_back({busy, ui::IsWaitCursorShown(), watchedList->RowCount()});
    if (!busy) shownIndicator(false);
}

TEST_F(InteractiveFilling, TheListIsRefreshedUnderTheWaitCursor) {
    int before = 0;
    script.Play(Window(), {[&](R& window) {
                    const ui::Control list = window.Item(R::kList);
                    before = list.RowCount();
                    ASSERT_TRUE(ui::test::Choose(window, R::kList, 0));
                    watchedList = &list;
                    // Installed after the row has been chosen and removed before Abandon, so that
                    // only the refresh caused by Kill is recorded. The call returns the indicator
                    // it replaces, which WatchBusy forwards to and which is put back below.
                    shownIndicator = platform::SetBusyIndicator(WatchBusy);
                    ui::test::Click(window, R::kKill);
                    platform::SetBusyIndicator(shownIndicator);
                    ui::test::Click(window, R::kAbandon);
                }});
    EXPECT_EQ(Fill(), 2);
    // Exactly one opening and one closing are expected. From a list of seven rows they would be
    // {true, true, 7} and {false, true, 6}.
    const std::vector<BusyMoment> refreshing = {{true, true, before}, {false, true, before - 1}};
    EXPECT_EQ(busyMoments, refreshing) << "the killed row leaves the list while the wait cursor shows";
    EXPECT_FALSE(ui::IsWaitCursorShown());
}

TEST_F(InteractiveFilling, ClosingTheWindowAbandonsTheFill) {
    // No word has been accepted at this point, so afterwards every light must be without an
    // answer.
    script.Play(Window(), {[](R& window) { window.OnCloseRequest(); }});
    EXPECT_EQ(Fill(), 2);
    EXPECT_EQ(script.Played(), 1u);
    for (const Answer& a : kAnswers) EXPECT_EQ(Stored(a.answer), "");
    EXPECT_FALSE(Window().IsVisible());
}

// The grid's letter cells as rows, each shown by the pick; '#' where no light passes.
std::vector<std::string> GridRows(Grid& grid, char (*pick)(const Cell&)) {
    // Starts with every cell as '#' and overwrites those that a light passes through. A cell where
    // two lights cross is written twice with the same letter, which does no harm.
    std::vector<std::string> rows(static_cast<std::size_t>(grid.Height()),
                                  std::string(static_cast<std::size_t>(grid.Width()), '#'));
    for (Light* light : grid.Lights())
        for (const Cell* cell : light->Cells())
            rows[static_cast<std::size_t>(cell->Row())][static_cast<std::size_t>(cell->Column())] = pick(*cell);
    return rows;
}

// The letter a cell shows, a previewed one in lower case.
char Drawn(const Cell& cell) {
    // A cell with no text becomes '.', which tolower leaves as it is. A previewed A gives 'a' and
    // a committed one 'A', so a preview left behind shows up as a difference even where its letter
    // is the right one.
    const std::string shown = cell.GetDisplayText();
    const char letter = shown.empty() ? '.' : shown.front();
    return cell.GetLetterState() == LetterPreviewed ? static_cast<char>(std::tolower(letter)) : letter;
}

// The preview letter a cell keeps, shown or hidden under a fill.
char Preview(const Cell& cell) { return cell.PreviewLetter(); }

// The user accepts a word, previews one at the next stop and leaves the run there: every stop's
// previews go, each stop's put back in the reverse order of their placing, and the grid shows no
// letter but the committed words.
TEST_F(InteractiveFilling, LeavingTheRunAfterAnAcceptedWordLeavesTheGridAsItWas) {
    const std::vector<std::string> before = GridRows(f.grid, Drawn);
    // Ties the picture made by Drawn to the fixture's own notation, '.' for an empty cell and '#'
    // for a block, so that before can serve as the expected empty grid.
    ASSERT_EQ(before, gridedit_test::kSmallBlocked);
    // Each entry gives a way to leave the second stop, the result of the fill and the grid
    // expected afterwards. Continue comes last because it leaves the solution in the grid, while
    // the other two must hand an empty grid to the next pass.
    const struct {
        const char* way;
        std::function<void(R&)> leave;
        int result;
        std::vector<std::string> drawn;
    } ways[] = {
        {"Abandon", [](R& window) { ui::test::Click(window, R::kAbandon); }, 2, before},
        {"the title bar's close button", [](R& window) { ui::test::CloseFromTitleBar(window); }, 2, before},
        {"Continue", [this](R& window) { Choose(R::kContinue)(window); }, 1, kSolution},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        std::vector<std::string> previewed;
        // The first step accepts a word; the second selects a row without accepting it, which puts
        // a preview in the grid, and takes its picture before leaving.
        script.Play(Window(), {Choose(R::kNext), [&](R& window) {
                                   const int row = RowOf(window, Wanted(window));
                                   ASSERT_GE(row, 0);
                                   ASSERT_TRUE(ui::test::Choose(window, R::kList, row));
                                   previewed = GridRows(f.grid, Drawn);
                                   way.leave(window);
                               }});
        EXPECT_EQ(Fill(), way.result);
        EXPECT_EQ(script.Played(), 2u);
        EXPECT_NE(previewed, before) << "the stops showed their words";
        EXPECT_EQ(GridRows(f.grid, Drawn), way.drawn);
        // This looks at the stored preview letters instead of the drawn ones. After Continue the
        // committed letters would hide a leftover preview from the check above.
        EXPECT_EQ(GridRows(f.grid, Preview), before) << "no preview is left under the fill either";
    }
}

TEST_F(InteractiveFilling, ContinueLetsTheFillerFinishAValidFill) {
    // One accepted word is enough: it settles which way round the six words lie, and the crossing
    // letters force the other five.
    script.Play(Window(), {Choose(R::kContinue)});
    EXPECT_EQ(Fill(), 1);
    EXPECT_EQ(script.Played(), 1u);
    EXPECT_FALSE(Window().IsVisible());
    EXPECT_EQ(fill_validator::Rows(f.grid, 0), kSolution);
}

// Enter in the list accepts the row, as its menu's Accept says: the word is taken and the fill stops
// at the next slot, where Continue would have run on to the end.
TEST_F(InteractiveFilling, EnterInTheListAcceptsTheRowAndStopsAtTheNextSlot) {
    std::string first;
    std::string second;
    script.Play(Window(), {[&](R& window) {
                               first = window.Item(R::kCurrent).Text();
                               const int row = RowOf(window, Wanted(window));
                               ASSERT_GE(row, 0);
                               // Home goes to row 0 and each Down moves one row on, so row 2 is
                               // reached by Home, Down, Down. Using keys alone keeps the focus in
                               // the list for the Return that follows.
                               ASSERT_TRUE(ui::test::PressKey(window, R::kList, ui::KeyHome));
                               for (int i = 0; i < row; ++i)
                                   ASSERT_TRUE(ui::test::PressKey(window, R::kList, ui::KeyDown));
                               ASSERT_TRUE(ui::test::PressKey(window, R::kList, ui::KeyReturn));
                           },
                           [&](R& window) {
                               // That this step is played at all shows that the fill stopped
                               // again. A run on to the end would have left the count of played
                               // steps at 1.
                               second = window.Item(R::kCurrent).Text();
                               ui::test::Click(window, R::kAbandon);
                           }});
    EXPECT_EQ(Fill(), 2);
    EXPECT_EQ(script.Played(), 2u);
    EXPECT_NE(second, first);
    EXPECT_NE(second, "");
}

TEST_F(InteractiveFilling, TheAnswerHeaderTurnsEveryColumnAndTheHeaderMenuMovesOne) {
    std::vector<int> statesAfterClick;
    std::vector<int> kindsAfterPromote;
    int asked = 0;
    script.Play(
        Window(), {[&](R& window) {
            InteractiveFillingOptions& options = InteractiveFillingOptions::Current();
            // Puts the shared options into a known state: slot i holds column kind i, ascending.
            // The reference stays on the live options, so the kinds read after Promote show its
            // effect.
            for (int i = 0; i < R::kColumnSlots; ++i) options.columns[std::size_t(i)] = {i, false};
            ASSERT_TRUE(ui::test::ClickColumn(window, R::kList, 0));
            // The expected 0, -1, -1, -1 shows that one click on the answer's header turned the
            // other columns too, though their headers were not clicked.
            for (int column = 0; column < 4; ++column) statesAfterClick.push_back(window.GetSortState(column));
            ui::test::AnswerPopupMenus menus([&](const ui::Menu& menu) {
                ++asked;
                EXPECT_TRUE(menu.IsEnabled(R::kPromote));
                EXPECT_TRUE(menu.IsChecked(R::kDescending));
                // The returned command is what the menu reports as chosen. Promote moves the third
                // column one place to the left, so the kinds 0, 1, 2, 3 become 0, 2, 1, 3.
                return R::kPromote;
            });
            // The header item of the third column.
            ui::test::RightClickColumn(window, R::kList, 2);
            for (const auto& column : options.columns) kindsAfterPromote.push_back(column.kind);
            // Below the header, the row menu: the selected row's word can be looked up.
            ui::test::AnswerPopupMenus rowMenu([&](const ui::Menu& menu) {
                ++asked;
                EXPECT_TRUE(menu.IsEnabled(R::kAccept));
                EXPECT_TRUE(menu.IsEnabled(R::kCopy));
                EXPECT_TRUE(menu.IsEnabled(R::kLookupCommand));
                EXPECT_TRUE(menu.IsEnabled(R::kLookupNewWindow));
                // Returning 0 closes the menu with no command chosen, so the run is still at this
                // stop for the lookup below.
                return 0;
            });
            const ui::Rect row = window.Item(R::kList).RowRect(2);
            ui::test::RightClick(window, R::kList, ui::Point{(row.left + row.right) / 2, (row.top + row.bottom) / 2});
            // The fixture words have no definitions, so Lookup offers the external lookup.
            ui::test::WhenModal([&](ui::Dialog& d) {
                // The handler is set up before the click on Lookup, since that click does not
                // return until the dialog has closed. Together with the two menus it brings asked
                // to 3.
                ++asked;
                // rfind with position 0 matches only at the start of the text, so this checks the
                // beginning of the message without fixing the word that follows.
                EXPECT_EQ(d.Item(12840).Text().rfind("No definition for \"", 0), 0u) << d.Item(12840).Text();
                ui::test::Click(d, ui::IdCancel);
            });
            EXPECT_TRUE(window.Item(R::kLookup).IsEnabled());
            ui::test::Click(window, R::kLookup);
            ui::test::Click(window, R::kAbandon);
        }});
    EXPECT_EQ(Fill(), 2);
    EXPECT_EQ(statesAfterClick, (std::vector<int>{0, -1, -1, -1}));
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(kindsAfterPromote, (std::vector<int>{0, 2, 1, 3, 4, 5, 6}));
}

TEST_F(InteractiveFilling, TheRowMenuLooksTheSelectedWordUpByAnExternalMethod) {
    // The lookup configuration is shared by the whole process. Dropping it here and again at the
    // end keeps this test apart from whatever other tests set in it.
    LookupConfiguration::DeleteInstance();
    std::vector<std::string> offered;
    std::string chosenWord;
    RecordingUrlOpener browser;
    ui::test::AnswerMessageBoxes boxes;
    script.Play(Window(), {[&](R& window) {
                    chosenWord = Wanted(window);
                    const int row = RowOf(window, chosenWord);
                    ASSERT_GE(row, 0);
                    ASSERT_TRUE(ui::test::Choose(window, R::kList, row));
                    ui::test::AnswerPopupMenus menus([&](const ui::Menu& menu) {
                        // The lookup methods sit in a submenu, so the items of the row menu are
                        // searched for one. Its texts are kept for comparison after the run, and
                        // its first command is returned as the choice.
                        for (int i = 0; i < menu.ItemCount(); ++i) {
                            const ui::Menu* lookups = menu.SubMenuAt(i);
                            if (lookups == nullptr) continue;
                            for (int j = 0; j < lookups->ItemCount(); ++j) offered.push_back(lookups->TextAt(j));
                            EXPECT_TRUE(lookups->IsEnabled(LookupConfiguration::kFirstMenuCommand));
                        }
                        return LookupConfiguration::kFirstMenuCommand;
                    });
                    const ui::Control list = window.Item(R::kList);
                    const ui::Rect at = list.RowRect(row);
                    ASSERT_TRUE(ui::test::RightClick(window, R::kList, ui::Point{at.left + 5, at.top + 2}));
                    ui::test::Click(window, R::kAbandon);
                }});
    EXPECT_EQ(Fill(), 2);
    const std::vector<LookupConfiguration::MenuItem> methods = LookupConfiguration::Instance().MenuItems();
    ASSERT_FALSE(methods.empty());
    // With three methods, for instance, the submenu would have five items. The size is asserted
    // before the loop below indexes offered by method.
    ASSERT_EQ(offered.size(), methods.size() + 2) << "the methods, a separator and Setup";
    for (std::size_t i = 0; i < methods.size(); ++i) EXPECT_EQ(offered[i], methods[i].text);
    EXPECT_EQ(offered.back(), "&Setup...");
    EXPECT_TRUE(boxes.Shown().empty());
    ASSERT_EQ(browser.Opened().size(), 1u);
    // The address must carry the word in its encoded form, and of the row selected in the list,
    // hyphen included.
    EXPECT_NE(browser.Opened().front().find(EncodeWebWord(chosenWord)), std::string::npos) << browser.Opened().front();
    LookupConfiguration::DeleteInstance();
}

// ---- The setup dialog ----

struct Slots {
    // Kinds and directions are kept as separate vectors, since the setup dialog may reorder the
    // kinds while each slot's direction has to stay put.
    std::vector<int> kinds;
    std::vector<bool> descending;
    // Counts the answer column as well, so it is 1 when no optional column is chosen and 7 when
    // all six are.
    int shown;
};

Slots Current() {
    const InteractiveFillingOptions& options = InteractiveFillingOptions::Current();
    Slots slots{{}, {}, options.shownColumns};
    for (const auto& column : options.columns) {
        slots.kinds.push_back(column.kind);
        slots.descending.push_back(column.descending);
    }
    return slots;
}

TEST_F(InteractiveFilling, SetupClosesGapsAppendsNewColumnsAndKeepsEachSlotsDirection) {
    R& window = Window();
    // In the first case the slots show kinds 0 to 4. Items 0, 2 and 3 stand for kinds 1, 3 and 4,
    // so kind 2 drops out, the later ones close up and it becomes the first hidden one: 0, 1, 3,
    // 4, then 2, 5, 6, with four shown.
    const struct {
        const char* what;
        std::vector<int> kinds;     // slot kinds before
        int shown;                  // columns shown before
        std::vector<int> selected;  // list items selected at OK (kind - 1)
        std::vector<int> expectedKinds;
        int expectedShown;
    } cases[] = {
        {"a middle column goes", {0, 1, 2, 3, 4, 5, 6}, 5, {0, 2, 3}, {0, 1, 3, 4, 2, 5, 6}, 4},
        {"a hidden column is appended", {0, 1, 2, 3, 4, 5, 6}, 3, {0, 1, 5}, {0, 1, 2, 6, 3, 4, 5}, 4},
        {"none leaves the answer alone", {0, 3, 1, 2, 4, 5, 6}, 4, {}, {0, 3, 1, 2, 4, 5, 6}, 1},
        {"all six show seven columns", {0, 1, 2, 3, 4, 5, 6}, 2, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5, 6}, 7},
    };
    // Uneven on purpose: had the directions moved along with their columns, the first case would
    // end as false, true, true, false and so on, and the comparison would fail.
    const std::vector<bool> directions = {false, true, false, true, false, false, true};
    for (const auto& c : cases) {
        InteractiveFillingOptions& options = InteractiveFillingOptions::Current();
        for (std::size_t i = 0; i < c.kinds.size(); ++i) options.columns[i] = {c.kinds[i], bool(directions[i])};
        options.shownColumns = c.shown;
        // Registered before Execute, which runs the dialog and returns only once it is closed. The
        // items are all cleared first, so the result doesn't depend on what the dialog had
        // preselected.
        ui::test::WhenModal([&](ui::Dialog& d) {
            for (int i = 0; i < I::kOptionalColumns; ++i) d.Item(I::kColumns).SetItemSelected(i, false);
            for (int item : c.selected) d.Item(I::kColumns).SetItemSelected(item, true);
            ui::test::Click(d, ui::IdOk);
        });
        InteractiveFillingPropertiesViewWindows(&window, f.view.get()).Execute();
        const Slots after = Current();
        EXPECT_EQ(after.kinds, c.expectedKinds) << c.what;
        EXPECT_EQ(after.shown, c.expectedShown) << c.what;
        EXPECT_EQ(after.descending, directions) << c.what << ": the directions stay with the slots";
    }
}

TEST_F(InteractiveFilling, AClickInTheColumnListTakesOneColumnInOrOutAndLeavesTheRest) {
    std::vector<bool> selected;
    ui::test::WhenModal([&](ui::Dialog& d) {
        ui::Control list = d.Item(I::kColumns);
        // Starts with items 0, 1 and 2 selected. The click on 4 adds it and the click on 1 removes
        // it, leaving 0, 2 and 4; a list that allows one selection would end with a single item.
        for (int i = 0; i < I::kOptionalColumns; ++i) list.SetItemSelected(i, i < 3);
        ui::test::Choose(d, I::kColumns, 4);
        ui::test::Choose(d, I::kColumns, 1);
        for (int i = 0; i < I::kOptionalColumns; ++i) selected.push_back(list.IsItemSelected(i));
        ui::test::Click(d, ui::IdCancel);
    });
    InteractiveFillingPropertiesViewWindows(&Window(), f.view.get()).Execute();
    EXPECT_EQ(selected, (std::vector<bool>{true, false, true, false, true, false}));
}

TEST_F(InteractiveFilling, SevenColumnsChosenInSetupComeBackWhenTheWindowIsMadeAgain) {
    int columns = 0;
    script.Play(Window(), {[&](R& window) {
                    ui::test::WhenModal([](ui::Dialog& d) {
                        for (int i = 0; i < I::kOptionalColumns; ++i) d.Item(I::kColumns).SetItemSelected(i, true);
                        ui::test::Click(d, ui::IdOk);
                    });
                    ui::test::Click(window, R::kSetup);
                    columns = window.Item(R::kList).ColumnCount();
                    ui::test::Click(window, R::kAbandon);
                }});
    EXPECT_EQ(Fill(), 2);
    EXPECT_EQ(columns, 7);
    f.view.reset();
    // Clears the value in memory, so that the 7 found below must have been read back when the new
    // window was made. From here on f has no view, and the test works with the second fixture.
    InteractiveFillingOptions::Current().shownColumns = 0;
    ViewFixture again(gridedit_test::kSmallBlocked);
    EXPECT_EQ(again.view->GetInteractiveFillingWindow().Item(R::kList).ColumnCount(), 7);
    EXPECT_EQ(InteractiveFillingOptions::Current().shownColumns, 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(again.view->GetInteractiveFillingWindow().GetColumnTitle(i).empty(), false) << i;
}

// Ctrl+C copies the row's word from the list, and from the Selected word edit only what is
// selected there, as an edit's own Ctrl+C does.
TEST_F(InteractiveFilling, CtrlCInTheWordEditCopiesTheEditsSelection) {
    std::string word;
    std::string fromList = "unset";
    std::string fromEdit = "unset";
    script.Play(Window(), {[&](R& window) {
                    ASSERT_TRUE(ui::test::Choose(window, R::kList, RowOf(window, Wanted(window))));
                    ASSERT_TRUE(ui::test::PressKey(window, R::kList, 'C', ui::ControlHeld));
                    fromList = ui::ClipboardText();
                    word = window.Item(R::kWord).Text();
                    // Home and two Shift+Right select the first two characters, for example "AB"
                    // of "AB-CDE". The whole word is still on the clipboard from the list, so a
                    // copy that did nothing would be noticed.
                    ASSERT_TRUE(ui::test::PressKey(window, R::kWord, ui::KeyHome));
                    ASSERT_TRUE(ui::test::PressKey(window, R::kWord, ui::KeyRight, ui::ShiftHeld));
                    ASSERT_TRUE(ui::test::PressKey(window, R::kWord, ui::KeyRight, ui::ShiftHeld));
                    ASSERT_TRUE(ui::test::PressKey(window, R::kWord, 'C', ui::ControlHeld));
                    fromEdit = ui::ClipboardText();
                    ui::test::Click(window, R::kAbandon);
                }});
    Fill();
    EXPECT_EQ(fromList, word);
    // With two characters or fewer, the edit's selection would be the whole word, and the last
    // check could not tell the two copies apart.
    ASSERT_GT(word.size(), 2u);
    EXPECT_EQ(fromEdit, word.substr(0, 2));
}

// In the Selected word box Ctrl+K kills the box's word while Kill is enabled. A typed word that
// fits the light but no row leaves Copy and Kill disabled, and the box's own keys act: Ctrl+C copies
// what Ctrl+A selected, Ctrl+K deletes from the caret to the end.
TEST_F(InteractiveFilling, CtrlKInTheWordBoxKillsWhileKillIsEnabledAndTheBoxsKeysActWhenNoRowMatches) {
    std::string killed;
    std::string copied;
    std::string left;
    script.Play(Window(), {[&](R& window) {
                    ASSERT_TRUE(ui::test::Choose(window, R::kList, 0));
                    killed = window.Item(R::kWord).Text();
                    ASSERT_TRUE(ui::test::PressKey(window, R::kWord, 'K', ui::ControlHeld));
                    // Five letters, as the light needs, but no word in the list is made of them,
                    // so the selection goes and Kill is disabled.
                    ASSERT_TRUE(ui::test::Type(window, R::kWord, "qqqqq"));
                    ASSERT_LT(window.Item(R::kList).Selection(), 0);
                    ASSERT_TRUE(ui::test::PressKey(window, R::kWord, 'A', ui::ControlHeld));
                    ASSERT_TRUE(ui::test::PressKey(window, R::kWord, 'C', ui::ControlHeld));
                    copied = ui::ClipboardText();
                    // Home also drops the selection made by Ctrl+A, and Right sets the caret
                    // behind the first q. Ctrl+K then removes the remaining four, which leaves
                    // "q".
                    ASSERT_TRUE(ui::test::PressKey(window, R::kWord, ui::KeyHome));
                    ASSERT_TRUE(ui::test::PressKey(window, R::kWord, ui::KeyRight));
                    ASSERT_TRUE(ui::test::PressKey(window, R::kWord, 'K', ui::ControlHeld));
                    left = window.Item(R::kWord).Text();
                    ui::test::Click(window, R::kAbandon);
                }});
    Fill();
    EXPECT_TRUE(f.view->ViewKillList().Contains(killed));
    EXPECT_EQ(copied, "qqqqq");
    EXPECT_EQ(left, "q");
}

// F1 while the word list's menu or the column titles' menu is open shows that menu's own topic.
TEST_F(InteractiveFilling, F1WithTheRowOrTheHeaderMenuOpenShowsItsTopic) {
    ui::Help& help = ui::Help::Instance();
    std::vector<std::string> topics;
    script.Play(Window(), {[&](R& window) {
                    // Opening a menu keeps rightClick from returning until the menu closes, so the
                    // keys are sent from a callback that runs while it is open. Passes before the
                    // menu appears are skipped, and pressed limits the work to one pass per menu.
                    // The Escape is what lets rightClick return.
                    const auto pressF1InTheMenuOf = [&](const std::function<bool()>& rightClick) {
                        bool pressed = false;
                        ui::test::AtEachPass open([&] {
                            if (pressed || !ui::test::PopupMenuOpen()) return;
                            pressed = true;
                            ui::test::PressMenuKey(window, ui::KeyF1);
                            topics.push_back(help.ShownTopic());
                            ui::test::PressMenuKey(window, ui::KeyEscape);
                        });
                        EXPECT_TRUE(rightClick());
                    };
                    const ui::Rect row = window.Item(R::kList).RowRect(2);
                    const ui::Point inRow{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
                    pressF1InTheMenuOf([&] { return ui::test::RightClick(window, R::kList, inRow); });
                    pressF1InTheMenuOf([&] { return ui::test::RightClickColumn(window, R::kList, 1); });
                    ui::test::Click(window, R::kAbandon);
                }});
    Fill();
    EXPECT_EQ(topics, (std::vector<std::string>{"interactive-filling.html#t7940", "interactive-filling.html#t7950"}));
    // The help object is shared by the whole process, so its window would otherwise stay open into
    // later tests.
    help.CloseWindow();
}

}  // namespace
