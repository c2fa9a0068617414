#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../dictionary/DictionaryTesting.h"
#include "../platform/RecordingUrlOpener.h"
#include "ShellTesting.h"
#include "gridedit/CellPropertiesViewWindows.h"
#include "gridedit/GridCommands.h"
#include "gridedit/LightPropertiesViewWindows.h"
#include "gridedit/WordplayViewWindows.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Testing.h"
#include "wordsearch/LookupConfiguration.h"
#include "wordsearchwindows/DefinitionFrames.h"
#include "wordsearchwindows/DefinitionViewFrame.h"
#include "wordsearchwindows/LookupPropertiesViewWindows.h"
#include "wordsearchwindows/QELViewWindows.h"

namespace {

using shell_test::ProgramRun;

class GridKeys : public shell_test::SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        LookupConfiguration::DeleteInstance();
    }
    void TearDown() override {
        LookupConfiguration::DeleteInstance();
        SettingsFixture::TearDown();
    }

    // Every letter of the grid row by row, '#' for a cell that no light passes.
    static std::string AllLetters(Grid& grid) {
        std::string letters;
        for (int row = 0; row < grid.Height(); ++row) {
            for (int column = 0; column < grid.Width(); ++column) {
                const Cell* cell = grid.CellAt(column, row);
                const bool lit = cell->GetLight(true) != nullptr || cell->GetLight(false) != nullptr;
                letters += lit ? cell->GetDisplayText() + "|" : "#";
            }
        }
        return letters;
    }
    // The first across light of the fixture, made current from its first cell with Ctrl+Tab and
    // given a word by typing.
    static void TypeIntoFirstAcross(ProgramRun& run, const std::string& word) {
        ASSERT_TRUE(ui::test::PressKeyIn(run.View(), ui::KeyHome, ui::ControlHeld));
        ASSERT_TRUE(ui::test::PressKeyIn(run.View(), ui::KeyTab, ui::ControlHeld));
        ASSERT_EQ(run.View().SelectedLights().size(), 1u);
        ASSERT_TRUE(run.View().SelectedLights().front()->IsAcross());
        for (char c : word) ASSERT_TRUE(ui::test::PressKeyIn(run.View(), c));
    }
    // A point of the selected light's upper side in its eighth cell, where no down light crosses:
    // a press there takes the whole light.
    static ui::Point SideOfSelectedLight(GridViewWindows& view) {
        const ui::Rect light = view.SelectionRect();
        const int cell = light.Width() / 15;
        const ui::Point scroll = view.ScrollPosition();
        return {light.left + 7 * cell + cell / 2 - scroll.x, light.top + 1 - scroll.y};
    }
};

TEST_F(GridKeys, AltEnterCtrlEnterAndADoubleClickOpenAndLookUpWithoutChangingACell) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    RecordingUrlOpener browser;
    testing_dictionary::VectorSource source({"CROSSWORDPUZZLE|A puzzle of crossing words.\n"});
    const std::string definitions = Path("definitions.kzd");
    ASSERT_TRUE(testing_dictionary::BuildDictionary(source, definitions));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    GridViewWindows& view = run.View();
    view.WordSearchProfile().SetDefinitionDictionaries(definitions);
    TypeIntoFirstAcross(run, "CROSSWORDPUZZLE");
    const std::string letters = AllLetters(run.grid);
    const std::size_t steps = run.grid.UndoStepCount();
    const std::string undo = run.grid.UndoDescription();

    ASSERT_TRUE(ui::test::PressKeyIn(view, ui::KeyReturn, ui::AltHeld));
    LightPropertiesViewWindows& light = view.LightWindow();
    EXPECT_TRUE(light.IsViewShown()) << "Alt+Enter shows the selected light's properties";
    EXPECT_EQ(run.Frame().GetToolWindow(LorivaneFrameWindow::LightSlot, false), &light);
    ASSERT_TRUE(ui::test::Click(light, ui::IdCancel));

    ASSERT_TRUE(ui::test::PressKeyIn(view, ui::KeyReturn, ui::ControlHeld));
    DefinitionFrames& frames = run.Frame().DefinitionWindows();
    ASSERT_EQ(frames.Count(), 1) << "Ctrl+Enter looks the light's word up";
    EXPECT_TRUE(frames.Frame(0).IsVisible());
    EXPECT_NE(frames.Frame(0).Text().find("CROSSWORDPUZZLE"), std::string::npos) << frames.Frame(0).Text();
    ASSERT_TRUE(ui::test::PressKeyIn(view, ui::KeyReturn, ui::ControlHeld | ui::AltHeld));
    ASSERT_EQ(browser.Opened().size(), 1u) << "the default external lookup";
    EXPECT_NE(browser.Opened().front().find("CROSSWORDPUZZLE"), std::string::npos) << browser.Opened().front();

    EXPECT_FALSE(light.IsViewShown());
    ASSERT_TRUE(ui::test::DoubleClickIn(view, SideOfSelectedLight(view)));
    EXPECT_TRUE(light.IsViewShown()) << "a double click shows the light's properties";
    ASSERT_EQ(view.SelectedLights().size(), 1u);
    EXPECT_EQ(view.SelectedLights().front(), run.grid.CellAt(0, 0)->GetLight(true));

    EXPECT_EQ(AllLetters(run.grid), letters);
    EXPECT_EQ(run.grid.UndoStepCount(), steps);
    EXPECT_EQ(run.grid.UndoDescription(), undo);
    EXPECT_EQ(run.RowLetters(0, 15), "CROSSWORDPUZZLE");

    // A plain Enter still blocks the light.
    view.SetFocus();
    ASSERT_TRUE(ui::test::PressKeyIn(view, ui::KeyReturn));
    EXPECT_EQ(run.grid.UndoDescription(), "Block Light");
}

// A browser refused only after the desktop's opener has run a while (a loaded machine) is still
// told: Ctrl+Alt+Enter and the Lookup Methods dialog's Test lookup hand the word over at once, and
// the failure comes when the opener ends, over windows that went on taking input meanwhile.
TEST_F(GridKeys, AWebLookupTheOpenerRefusesLateIsToldWhenItEnds) {
    constexpr const char* kFailure = "Dictionary Lookup Failure";
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    const ui_test::SlowFailingOpener opener(folder_);
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    TypeIntoFirstAcross(run, "CROSSWORDPUZZLE");

    ASSERT_TRUE(ui::test::PressKeyIn(run.View(), ui::KeyReturn, ui::ControlHeld | ui::AltHeld));
    EXPECT_TRUE(boxes.Shown().empty()) << "the opener is still running";
    ASSERT_TRUE(ui_test::WaitForBoxes(boxes, 1)) << "the opener's failure is told when it ends";
    EXPECT_EQ(boxes.Shown().back().caption, kFailure);

    bool toldOverTheDialog = false;
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        ASSERT_TRUE(ui::test::Click(dialog, LookupPropertiesViewWindows::kTestLookup));
        EXPECT_EQ(boxes.Shown().size(), 1u) << "the opener is still running";
        ASSERT_TRUE(ui::test::Type(dialog, LookupPropertiesViewWindows::kTestWord, "stone"))
            << "the dialog takes keys meanwhile";
        toldOverTheDialog = ui_test::WaitForBoxes(boxes, 2);
        ASSERT_TRUE(ui::test::Click(dialog, ui::IdCancel));
    });
    ASSERT_TRUE(ui::test::PressKeyIn(run.View(), 'T', ui::AltHeld));
    ASSERT_TRUE(ui::test::PressMenuKey(run.Frame(), 'E'));
    ASSERT_TRUE(ui::test::PressMenuKey(run.Frame(), 'S'));
    EXPECT_TRUE(toldOverTheDialog);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown().back().caption, kFailure);
    EXPECT_EQ(boxes.Shown().back().text.rfind("Lookup in the selected external dictionary application failed.", 0), 0u);
    EXPECT_EQ(opener.Handed(),
              "https://www.google.com/search?q=%22CROSSWORDPUZZLE%22\n"
              "https://www.google.com/search?q=%22example%22\n");
}

// Highlighted in the View menu, Show Graticule says what it shows: the guide lines between cells.
TEST_F(GridKeys, ShowGraticuleHighlightedTellsOfTheGuideLinesBetweenCells) {
    constexpr int kViewTitle = 2;
    constexpr int kFromTheEnd = 3;  // Show Graticule, Show Numbers, Properties
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    ASSERT_TRUE(ui::test::ClickMenuTitle(run.Frame(), kViewTitle));
    const std::vector<ui::test::ShownMenuItem> shown = ui::test::OpenMenuItems();
    ASSERT_GE(shown.size(), static_cast<std::size_t>(kFromTheEnd));
    ASSERT_EQ(shown[shown.size() - kFromTheEnd].text, "Show G&raticule");
    for (int up = 0; up < kFromTheEnd; ++up) ASSERT_TRUE(ui::test::PressMenuKey(run.Frame(), ui::KeyUp));
    EXPECT_EQ(run.Frame().StatusText(LorivaneFrameWindow::MessagePane),
              "Show or hide the guide lines between the cells of the grid");
    ASSERT_TRUE(ui::test::PressMenuKey(run.Frame(), ui::KeyEscape));
}

// The Edit menu, clicked open, offers the two lookups of the selected light's word under their keys;
// picked by their underlined letters they open a definition window, and a new one, without a step
// to undo. Highlighted, each tells what it does; with a cell selected instead of a light both are
// greyed and their letters pick nothing.
TEST_F(GridKeys, TheEditMenuLooksUpTheSelectedLightsWord) {
    constexpr int kEditTitle = 1;
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    testing_dictionary::VectorSource source({"CROSSWORDPUZZLE|A puzzle of crossing words.\n"});
    const std::string definitions = Path("definitions.kzd");
    ASSERT_TRUE(testing_dictionary::BuildDictionary(source, definitions));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    LorivaneFrameWindow& frame = run.Frame();
    run.View().WordSearchProfile().SetDefinitionDictionaries(definitions);
    TypeIntoFirstAcross(run, "CROSSWORDPUZZLE");
    const std::size_t steps = run.grid.UndoStepCount();
    DefinitionFrames& frames = frame.DefinitionWindows();

    struct Item {
        const char* text;
        int letter;
        const char* hint;
    };
    const Item items[] = {
        {"&Lookup...\tCtrl+Enter", 'L', "Look up the selected light's word in the definition dictionaries"},
        {"Lookup in &New Window...\tShift+Ctrl+Enter", 'N', "Look up the selected light's word in a new window"},
    };
    for (std::size_t n = 0; n < std::size(items); ++n) {
        const Item& item = items[n];
        SCOPED_TRACE(item.text);
        ASSERT_TRUE(ui::test::ClickMenuTitle(frame, kEditTitle));
        const std::vector<ui::test::ShownMenuItem> shown = ui::test::OpenMenuItems();
        ASSERT_GE(shown.size(), std::size(items));
        const ui::test::ShownMenuItem& at = shown[shown.size() - std::size(items) + n];
        EXPECT_EQ(at.text, item.text) << "the lookups end the Edit menu";
        EXPECT_TRUE(at.enabled);
        // Up in a menu just opened highlights its last item.
        for (std::size_t up = n; up < std::size(items); ++up) ASSERT_TRUE(ui::test::PressMenuKey(frame, ui::KeyUp));
        EXPECT_EQ(frame.StatusText(LorivaneFrameWindow::MessagePane), item.hint);
        ASSERT_TRUE(ui::test::PressMenuKey(frame, item.letter));
        ui::PumpWaitingMessages();
        ASSERT_EQ(frames.Count(), static_cast<int>(n + 1)) << "a definition window for each pick";
        EXPECT_TRUE(frames.Frame(static_cast<int>(n)).IsVisible());
        EXPECT_NE(frames.Frame(static_cast<int>(n)).Text().find("CROSSWORDPUZZLE"), std::string::npos)
            << frames.Frame(static_cast<int>(n)).Text();
    }
    EXPECT_EQ(run.grid.UndoStepCount(), steps);
    EXPECT_TRUE(boxes.Shown().empty());

    ASSERT_TRUE(ui::test::ClickIn(run.View(), run.CellMiddle(2, 1)));
    ASSERT_TRUE(run.View().SelectedLights().empty());
    ASSERT_EQ(run.View().SelectedCells().size(), 1u);
    for (const Item& item : items) {
        SCOPED_TRACE(item.text);
        ASSERT_TRUE(ui::test::ClickMenuTitle(frame, kEditTitle));
        const std::vector<ui::test::ShownMenuItem> shown = ui::test::OpenMenuItems();
        const auto found = std::find_if(shown.begin(), shown.end(),
                                        [&](const ui::test::ShownMenuItem& each) { return each.text == item.text; });
        ASSERT_NE(found, shown.end());
        EXPECT_FALSE(found->enabled) << "no light is selected";
        ASSERT_TRUE(ui::test::PressMenuKey(frame, item.letter));
        ui::PumpWaitingMessages();
        EXPECT_EQ(frames.Count(), static_cast<int>(std::size(items)));
        if (!ui::test::OpenMenuItems().empty()) {
            ASSERT_TRUE(ui::test::PressMenuKey(frame, ui::KeyEscape));
        }
        ASSERT_TRUE(ui::test::PressKeyInFocus(frame, ui::KeyEscape));
        ui::PumpWaitingMessages();
    }
}

// Delete takes the letter after the caret and closes the gap in the typing mode the view starts
// in, overwriting, as it does inserting; with nothing after the caret it changes nothing and leaves
// no step to undo.
TEST_F(GridKeys, DeleteRemovesTheLetterAfterTheCaretWhenOverwritingToo) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    GridViewWindows& view = run.View();
    TypeIntoFirstAcross(run, "CROSSWORDPUZZLE");
    ASSERT_FALSE(view.IsInsertMode()) << "typing starts overwriting";
    const Light* down = run.grid.CellAt(2, 0)->GetLight(false);
    ASSERT_TRUE(ui::test::PressKeyIn(view, ui::KeyHome));
    ASSERT_TRUE(ui::test::PressKeyIn(view, ui::KeyRight));
    ASSERT_TRUE(ui::test::PressKeyIn(view, ui::KeyRight));
    const std::size_t steps = run.grid.UndoStepCount();

    ASSERT_TRUE(ui::test::PressKeyIn(view, ui::KeyDelete));
    EXPECT_EQ(run.RowLetters(0, 15), "CRSSWORDPUZZLE-");
    EXPECT_EQ(view.TypingPosition(), 2) << "the caret stays";
    EXPECT_EQ(down->Letters().substr(0, 1), "S") << "the crossing light takes the letter that closed up";
    EXPECT_EQ(run.grid.UndoStepCount(), steps + 1);
    EXPECT_EQ(run.grid.UndoDescription(), "Light Typing");
    ASSERT_TRUE(ui::test::PressKeyIn(view, ui::KeyDelete));
    EXPECT_EQ(run.RowLetters(0, 15), "CRSWORDPUZZLE--");
    EXPECT_EQ(run.grid.UndoStepCount(), steps + 1) << "a run of typing is one step";

    ASSERT_TRUE(ui::test::PressKeyIn(view, ui::KeyEnd));
    const std::size_t atEnd = run.grid.UndoStepCount();
    ASSERT_TRUE(ui::test::PressKeyIn(view, ui::KeyDelete));
    EXPECT_EQ(run.RowLetters(0, 15), "CRSWORDPUZZLE--");
    EXPECT_EQ(run.grid.UndoStepCount(), atEnd) << "nothing after the caret: no step";

    ASSERT_TRUE(ui::test::PressKeyIn(view, 'Z', ui::ControlHeld));
    EXPECT_EQ(run.RowLetters(0, 15), "CROSSWORDPUZZLE");
}

TEST_F(GridKeys, ADoubleClickOnACellShowsTheCellWindow) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    GridViewWindows& view = run.View();
    // The middle of the cell below the third one: on a down light, away from its ends and sides.
    ASSERT_TRUE(ui::test::DoubleClickIn(view, run.CellMiddle(2, 1)));
    ASSERT_EQ(view.SelectedCells().size(), 1u);
    EXPECT_EQ(view.SelectedCells().front(), run.grid.CellAt(2, 1));
    EXPECT_TRUE(view.CellWindow().IsViewShown());
    EXPECT_FALSE(view.LightWindow().IsViewShown());
    EXPECT_EQ(run.Frame().GetToolWindow(LorivaneFrameWindow::CellSlot, false), &view.CellWindow());
}

// A point of a cell of the fifteen-square fixture, moved from its middle by fractions of a cell:
// -1 and 1 are near its left or top and right or bottom edges.
ui::Point NearCellEdge(ProgramRun& run, int column, int row, int dx, int dy) {
    const ui::Point middle = run.CellMiddle(column, row);
    const int reach = (run.CellMiddle(1, 0).x - run.CellMiddle(0, 0).x) / 2 - 2;
    return {middle.x + dx * reach, middle.y + dy * reach};
}

// Resting over the grid, the cursor tells what a press would do: start a light, move one of a
// light's ends (pointing the way that end goes), or move the light whole; while a fill runs three
// cursors of its own take their places.
TEST_F(GridKeys, TheCursorShowsWhatAPressWouldDoAndAFillHasThreeOfItsOwn) {
    using gdi::CursorShape;
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    GridViewWindows& view = run.View();
    // Across lights on the even rows, down lights on the even columns.
    const struct {
        const char* what;
        ui::Point at;
        CursorShape shape;
        CursorShape filling;
    } cases[] = {
        {"a cell's middle", NearCellEdge(run, 1, 2, 0, 0), CursorShape::Create, CursorShape::FillingCreate},
        {"an across light's left end", NearCellEdge(run, 0, 2, -1, 0), CursorShape::EndLeft,
         CursorShape::FillingAcross},
        {"its right end", NearCellEdge(run, 14, 2, 1, 0), CursorShape::EndRight, CursorShape::FillingAcross},
        {"a down light's top end", NearCellEdge(run, 2, 0, 0, -1), CursorShape::EndTop, CursorShape::FillingDown},
        {"its bottom end", NearCellEdge(run, 2, 14, 0, 1), CursorShape::EndBottom, CursorShape::FillingDown},
        {"an across light's side", NearCellEdge(run, 1, 2, 0, -1), CursorShape::MoveAcross, CursorShape::FillingAcross},
        {"a down light's side", NearCellEdge(run, 2, 1, -1, 0), CursorShape::MoveDown, CursorShape::FillingDown},
    };
    for (const bool filling : {false, true}) {
        view.SetFillingState(filling);
        for (const auto& c : cases) {
            ASSERT_TRUE(ui::test::MoveMouseIn(view, c.at)) << c.what;
            EXPECT_EQ(view.ShownCursor(), filling ? c.filling : c.shape) << c.what << (filling ? ", filling" : "");
        }
    }
    view.SetFillingState(false);
}

// A light drawn with the mouse: the cursor points the way the new light runs as the drag turns,
// and no tip names a light while the button is held.
TEST_F(GridKeys, ADragPointsTheCursorTheWayTheLightRunsAndShowsNoTip) {
    using gdi::CursorShape;
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    GridViewWindows& view = run.View();
    const ui::Point start = NearCellEdge(run, 5, 4, 0, 0);
    ASSERT_TRUE(ui::test::MoveMouseIn(view, NearCellEdge(run, 5, 4, 0, -1)));
    EXPECT_FALSE(ui::test::ToolTipWhereTheMouseRests(view, NearCellEdge(run, 5, 4, 0, -1)).empty());
    ASSERT_TRUE(ui::test::MoveMouseIn(view, start));
    ASSERT_TRUE(ui::test::PressIn(view, start));
    const struct {
        int column;
        int row;
        CursorShape shape;
    } steps[] = {{8, 4, CursorShape::EndRight},
                 {5, 9, CursorShape::EndBottom},
                 {1, 4, CursorShape::EndLeft},
                 {5, 0, CursorShape::EndTop}};
    for (const auto& step : steps) {
        const ui::Point at = NearCellEdge(run, step.column, step.row, 0, 0);
        ASSERT_TRUE(ui::test::MoveHeldIn(view, at));
        EXPECT_EQ(view.ShownCursor(), step.shape) << step.column << "," << step.row;
        EXPECT_EQ(ui::test::ToolTipWhereTheMouseRests(view, at), "") << step.column << "," << step.row;
    }
    ASSERT_TRUE(ui::test::PressKeyIn(view, ui::KeyEscape));
    ASSERT_TRUE(ui::test::ReleaseIn(view, NearCellEdge(run, 5, 0, 0, 0)));
    EXPECT_EQ(view.ShownCursor(), CursorShape::Create) << "the drag was left";
    EXPECT_TRUE(boxes.Shown().empty());
}

// The tip naming the light under a mouse that rests where it is follows a change made from the
// keyboard: the answer typed into the light.
TEST_F(GridKeys, TheTipUnderAStillMouseFollowsAChange) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    GridViewWindows& view = run.View();
    // The lower side of the first across light, where no down light crosses.
    const ui::Point side = NearCellEdge(run, 1, 0, 0, 1);
    ASSERT_TRUE(ui::test::MoveMouseIn(view, side));
    const std::string before = ui::test::ToolTipWhereTheMouseRests(view, side);
    ASSERT_FALSE(before.empty());
    // Finding the point made the first across light current.
    ASSERT_EQ(view.SelectedLights().size(), 1u);
    ASSERT_EQ(view.SelectedLights().front(), run.grid.CellAt(0, 0)->GetLight(true));
    for (char c : std::string("CROSSWORDPUZZLE")) ASSERT_TRUE(ui::test::PressKeyIn(view, c));
    const std::string after = ui::test::ToolTipWhereTheMouseRests(view, side);
    EXPECT_NE(after, before);
    EXPECT_NE(after.find("CROSSWORDPUZZLE"), std::string::npos) << after << " / " << view.TooltipText();
}

TEST_F(GridKeys, AnAreaSelectionShowsTheCrossFromTheCommandUntilTheAreaIsTakenOrLeft) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    GridViewWindows& view = run.View();
    const ui::Point cell = run.CellMiddle(2, 1);
    ASSERT_TRUE(ui::test::MoveMouseIn(view, cell));
    EXPECT_NE(view.ShownCursor(), gdi::CursorShape::Cross);
    for (const int command : {gridcmd::SelectLightsWithinArea, gridcmd::SelectCellsWithinArea}) {
        ASSERT_TRUE(ui::test::Command(run.Frame(), command));
        EXPECT_EQ(view.ShownCursor(), gdi::CursorShape::Cross) << command;
        ASSERT_TRUE(ui::test::MoveMouseIn(view, run.CellMiddle(3, 1)));
        EXPECT_EQ(view.ShownCursor(), gdi::CursorShape::Cross) << command << ": while the mouse looks for the area";
        ASSERT_TRUE(ui::test::ClickIn(view, cell));
        ASSERT_TRUE(ui::test::MoveMouseIn(view, run.CellMiddle(3, 1)));
        EXPECT_NE(view.ShownCursor(), gdi::CursorShape::Cross) << command << ": the area was taken";
    }
    ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::SelectCellsWithinArea));
    ASSERT_TRUE(ui::test::PressKeyIn(view, ui::KeyEscape));
    EXPECT_NE(view.ShownCursor(), gdi::CursorShape::Cross) << "Escape leaves the area";
}

// The Light window's button opens the Clue Workshop in its slot, on the window's one light.
TEST_F(GridKeys, TheLightWindowsClueWorkshopButtonOpensTheWorkshopOnItsLight) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    GridViewWindows& view = run.View();
    TypeIntoFirstAcross(run, "CROSSWORDPUZZLE");
    ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::LightProperties));
    ASSERT_TRUE(ui::test::Click(view.LightWindow(), LightPropertiesViewWindows::kWorkshop));
    WordplayViewWindows& workshop = view.ClueWorkshopWindow();
    EXPECT_TRUE(workshop.IsViewShown());
    EXPECT_EQ(run.Frame().GetToolWindow(LorivaneFrameWindow::ClueWorkshopSlot, false), &workshop);
    const std::string label = view.SelectedLights().front()->Label(false);
    EXPECT_EQ(workshop.Text().rfind(label, 0), 0u) << workshop.Text();
    std::string answer = workshop.Item(WordplayViewWindows::kAnswer).Text();
    for (char& c : answer) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(answer, "CROSSWORDPUZZLE");
}

// Edit > Copy by the menu's keys copies each selected light as the grid shows it: the top light's
// uncommitted fill, a phrase, and the bottom light's committed phrase, both without the space
// the dictionaries' alphabet leaves out.
TEST_F(GridKeys, CopyTakesTheLightsAnswersAsTheGridShowsThem) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    const std::string document = Path("phrases.lvm");
    std::ofstream(document, std::ios::binary) << "[Lorivane 60]\n[Grid 15 3]\nFills=2\nFill=0\n"
                                                 "[Light 0 0 15 0]\nFillAnswer0=crossword puzzle\n"
                                                 "FillText0=CROSSWORDPUZZLE\n"
                                                 "[Light 0 2 15 2]\nAnswer=Maltese language\nText=MALTESELANGUAGE\n";
    ProgramRun run({document});
    GridViewWindows& view = run.View();
    const auto shownRow = [&](int row) {
        std::string letters;
        for (int column = 0; column < run.grid.Width(); ++column)
            letters += run.grid.CellAt(column, row)->GetDisplayText();
        return letters;
    };
    ASSERT_EQ(run.grid.CellAt(0, 0)->GetLight(true)->Status(), 2) << "the top light shows its fill";
    ASSERT_TRUE(ui::test::PressKeyIn(view, ui::KeyHome, ui::ControlHeld));
    ASSERT_TRUE(ui::test::PressKeyIn(view, ui::KeyTab, ui::ControlHeld));
    ASSERT_TRUE(ui::test::PressKeyIn(view, ui::KeyDown, ui::ControlHeld));
    ASSERT_TRUE(ui::test::PressKeyIn(view, ui::KeySpace, ui::ControlHeld));
    ASSERT_EQ(view.SelectedLights().size(), 2u);

    ASSERT_TRUE(ui::test::PressKeyIn(view, 'E', ui::AltHeld));
    ASSERT_TRUE(ui::test::PressMenuKey(run.Frame(), 'C'));
    EXPECT_EQ(ui::ClipboardText(), "CROSSWORDPUZZLE\r\nMALTESELANGUAGE");
    for (int row : {0, 2}) {
        std::string shown = shownRow(row);
        for (char& c : shown) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_NE(ui::ClipboardText().find(shown), std::string::npos) << shown;
    }
}

// Tools > Word Search needs no light: a grid of blocks only opens the window by the menu's keys.
TEST_F(GridKeys, WordSearchOpensOnAGridWithoutLights) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    const std::string document = Path("blocks.lvm");
    std::ofstream(document, std::ios::binary) << "[Lorivane 60]\n[Grid 3 3]\n";
    ProgramRun run({document});
    ASSERT_TRUE(run.grid.Lights().empty());
    ASSERT_TRUE(ui::test::PressKeyIn(run.View(), 'T', ui::AltHeld));
    ASSERT_TRUE(ui::test::PressMenuKey(run.Frame(), 'W'));
    EXPECT_TRUE(run.View().WordSearchWindow().IsViewShown());
}

// Light > Properties with a cell selected selects the first light before the window shows it, and
// Cell > Properties with a light selected the top-left cell: neither window opens empty.
TEST_F(GridKeys, PropertiesOfTheOtherKindSelectTheFirstOfTheirKindToShow) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    GridViewWindows& view = run.View();
    ASSERT_TRUE(ui::test::PressKeyIn(view, ui::KeyHome, ui::ControlHeld));
    ASSERT_TRUE(ui::test::PressKeyIn(view, ui::KeyRight));
    ASSERT_TRUE(ui::test::PressKeyIn(view, ui::KeyRight));
    ASSERT_TRUE(ui::test::PressKeyIn(view, ui::KeyDown));
    ASSERT_EQ(view.SelectedCells(), std::vector<Cell*>{run.grid.CellAt(2, 1)});

    ASSERT_TRUE(ui::test::PressKeyIn(view, 'L', ui::AltHeld));
    ASSERT_TRUE(ui::test::PressMenuKey(run.Frame(), 'P'));
    Light* first = run.grid.CellAt(0, 0)->GetLight(true);
    ASSERT_EQ(view.SelectedLights(), std::vector<Light*>{first});
    LightPropertiesViewWindows& light = view.LightWindow();
    EXPECT_TRUE(light.IsViewShown());
    EXPECT_EQ(light.Text().rfind(first->Label(false), 0), 0u) << light.Text();
    EXPECT_TRUE(light.Item(LightPropertiesViewWindows::kAnswer).IsEnabled());

    ASSERT_TRUE(ui::test::PressKeyIn(view, 'C', ui::AltHeld));
    ASSERT_TRUE(ui::test::PressMenuKey(run.Frame(), 'P'));
    ASSERT_EQ(view.SelectedCells(), std::vector<Cell*>{run.grid.CellAt(0, 0)});
    CellPropertiesViewWindows& cell = view.CellWindow();
    EXPECT_TRUE(cell.IsViewShown());
    EXPECT_EQ(cell.Text(), "row 1, col 1 - Cell Properties");
}

}  // namespace
