/*
 * Runs the program on a copied fixture document and checks its status bar: the gadgets it holds,
 * the pixels it paints and the text in its panes. A test usually installs message box answers,
 * starts a ProgramRun, acts through the view, a menu, a toolbar or a key, and then reads the
 * result back from the frame. Fill tests switch the filling state on and off and expect the bar to
 * return to its earlier gadget list. Hint tests highlight commands or rest the mouse on them and
 * compare the message pane with a literal or with the frame's HintText. Menus are closed between
 * steps, because an open menu holds the message pane.
 */
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ShellTesting.h"
#include "gridedit/GridCommands.h"
#include "gridedit/LightPropertiesViewWindows.h"
#include "layout/LayoutCommands.h"
#include "platform/ui/Application.h"
#include "platform/ui/DecoratedFrame.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Image.h"
#include "platform/ui/Testing.h"
#include "platform/ui/ToolBar.h"
#include "shell/FrameMenus.h"

namespace {

using shell_test::ProgramRun;

// Holds static helpers only, so the tests share no state through it beyond what SettingsFixture
// sets up.
class StatusBar : public shell_test::SettingsFixture {
protected:
    // The count is clamped to the list's size, so asking for more names than there are gives the
    // whole list instead of stepping before its start. With seven names and a count of 3 the
    // result begins at the fifth.
    static std::vector<std::string> Tail(const std::vector<std::string>& names, std::size_t count) {
        return {names.end() - static_cast<std::ptrdiff_t>(std::min(count, names.size())), names.end()};
    }
    static bool Has(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // One progress report of a running fill that asks for the display at once, with the fill
    // number it brought.
    static void Report(GridViewWindows& view, int fillNumber = 0) {
        // A fill number of 0 moves the progress box on by one phase, while 1 makes it full, as the
        // first test checks.
        view.FillProgress(nullptr, -1, fillNumber, nullptr, nullptr);
    }
    // The commands of a menu and its submenus, read from the menu itself.
    static std::vector<int> Commands(const ui::Menu& menu) {
        // Recurses into each submenu where it stands, so the ids keep menu order. A submenu's own
        // id is not collected, nor are separators and items whose id is 0.
        std::vector<int> ids;
        for (int at = 0; at < menu.ItemCount(); ++at) {
            if (const ui::Menu* sub = menu.SubMenuAt(at)) {
                const std::vector<int> more = Commands(*sub);
                ids.insert(ids.end(), more.begin(), more.end());
            } else if (!menu.IsSeparatorAt(at) && menu.IdAt(at) != 0) {
                ids.push_back(menu.IdAt(at));
            }
        }
        return ids;
    }
    // Each item of the frame's menu bar highlighted, and the mouse rested on each button of the
    // toolbars that takes it: each says what it does on the status bar, and each button shows its tip.
    static void ExpectEveryCommandDescribed(LorivaneFrameWindow& frame, const std::vector<int>& toolbars,
                                            const std::string& mode) {
        constexpr auto kMessage = LorivaneFrameWindow::MessagePane;
        const std::vector<int> items = Commands(frame.MenuBar());
        // Without a lower bound on the count, an empty walk would let the loop below pass with
        // nothing checked.
        EXPECT_GT(items.size(), 40u) << mode << ": the walk found the menus";
        for (const int id : items) {
            // A failed ASSERT leaves only this helper; the calling test carries on with its next
            // line.
            ASSERT_TRUE(frame.HighlightMenuItem(id)) << mode << ' ' << id;
            EXPECT_FALSE(frame.StatusText(kMessage).empty()) << mode << ": menu item " << id;
            // Closes the menus before the next item, so that each highlight starts with none open.
            frame.CloseMenus();
        }
        for (const int n : toolbars) {
            ui::ToolBar* toolbar = frame.Toolbar(n);
            ASSERT_NE(toolbar, nullptr) << mode << ' ' << n;
            // Brings the enabled states up to date first, since the loop decides from
            // IsButtonEnabled which buttons to rest on.
            toolbar->UpdateStates();
            for (const int id : toolbar->ButtonIds()) {
                EXPECT_FALSE(frame.ToolTipText(id).empty()) << mode << ": button " << id;
                EXPECT_FALSE(frame.HintText(id).empty()) << mode << ": button " << id;
                // A greyed button does not take the mouse.
                if (!toolbar->IsButtonEnabled(id)) continue;
                // Greyed buttons were checked above for having a tip and a hint. An enabled one
                // must also show them: the tip as the mouse rests on it, the hint in the message
                // pane.
                EXPECT_EQ(ui::test::RestOnBarButton(frame, id), frame.ToolTipText(id)) << mode << ": button " << id;
                EXPECT_EQ(frame.StatusText(kMessage), frame.HintText(id)) << mode << ": button " << id;
            }
            // Takes the mouse off this bar before the next toolbar, or the next caller, starts.
            toolbar->LeaveBar();
        }
    }
    // Compares exact colours and stops at the first match, so a single pixel is enough. It proves
    // something only for a colour that nothing else in the image uses.
    static bool Shows(const ui::Image& image, ui::Colour colour) {
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x)
                if (image.Pixel(x, y) == colour) return true;
        return false;
    }
};

TEST_F(StatusBar, AFillShowsItsProgressInTheBoxWhereTheModeIndicatorsWere) {
    // Declared before the run, so the four OK answers are in place while the program starts and
    // are released only after the run has been destroyed.
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    ui::MultiStatusBar& bar = run.Frame().GetStatusBar();
    // Kept whole for the last check, which wants the same gadgets in the same order once the fill
    // has ended.
    const std::vector<std::string> before = bar.GadgetNames();
    ASSERT_EQ(before, (std::vector<std::string>{"pane0", "pane1", "pane2", "CAPS", "NUM", "OVR", "grip"}));
    // The box takes the grid's filling colours, here ones nothing else on the frame has.
    const ui::Colour searching = ui::Rgb(3, 5, 201);
    const ui::Colour found = ui::Rgb(7, 199, 11);
    run.View().ViewColourSetting(MainBranchFillingColor).SetOverride(searching);
    run.View().ViewColourSetting(SideBranchFillingColor).SetOverride(found);
    // Shows that the colour is absent before the fill, so finding it later can only come from the
    // progress box.
    EXPECT_FALSE(Shows(run.Frame().Grab(), searching));

    // Starting the filling state swaps CAPS, NUM and OVR for the progress box and the elapsed time
    // pane; the grip stays last.
    run.View().SetFillingState(true);
    ui::ProgressGadget* progress = bar.FindProgressGadget();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(Tail(bar.GadgetNames(), 3), (std::vector<std::string>{"progress", "pane3", "grip"}));
    EXPECT_EQ(run.Frame().StatusText(LorivaneFrameWindow::ElapsedPane), "00:00");
    EXPECT_FALSE(Has(bar.GadgetNames(), "CAPS"));
    EXPECT_TRUE(Shows(run.Frame().Grab(), searching));

    std::vector<int> phases;
    // Five reports are one more than a full turn: the phase starts at 0, goes through 1, 2 and 3,
    // wraps to 0 and reaches 1 again.
    for (int i = 0; i < 5; ++i) {
        Report(run.View());
        phases.push_back(progress->Phase());
    }
    EXPECT_EQ(phases, (std::vector<int>{1, 2, 3, 0, 1}));
    // A report that brings a fill number fills the box in the found colour, whatever quarter it
    // had reached.
    Report(run.View(), 1);
    EXPECT_EQ(progress->Phase(), ui::ProgressGadget::FullPhase);
    EXPECT_TRUE(Shows(run.Frame().Grab(), found));
    // The report after a full box starts the turn again at 0, not at 1.
    Report(run.View());
    EXPECT_EQ(progress->Phase(), 0);

    // The bar gives up its progress gadget here, so the progress pointer must not be used below
    // this line.
    run.View().SetFillingState(false);
    EXPECT_EQ(bar.FindProgressGadget(), nullptr);
    EXPECT_EQ(bar.GadgetNames(), before);
}

// The fill count and size panes, and a fill's elapsed time, are recessed boxes that keep their room
// when empty: dark along the top and left, light along the bottom and right.
TEST_F(StatusBar, TheCountSizeAndTimePanesAreRecessedBoxesThatFitTheirTextShownEmptyToo) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    LorivaneFrameWindow& frame = run.Frame();
    ui::MultiStatusBar& bar = frame.GetStatusBar();
    // Samples one pixel on each edge of the pane in a fresh grab of the frame. Right and bottom
    // lie one past the box, hence the - 1. The top and bottom samples sit two columns in from the
    // last one: in a box from 100 to 160 they are taken at column 157, and the right edge at 159.
    const auto expectRecessed = [&](int pane) {
        const ui::Rect box = bar.PaneBounds(pane);
        // Ensures that the box is wide enough for the sampled columns to lie inside it. On failure
        // only the lambda returns.
        ASSERT_GT(box.Width(), 10) << pane << ": shown";
        const ui::Image image = frame.Grab();
        const int middle = (box.top + box.bottom) / 2;
        const ui::Colour top = image.Pixel(box.right - 3, box.top);
        const ui::Colour left = image.Pixel(box.left, middle);
        const ui::Colour bottom = image.Pixel(box.right - 3, box.bottom - 1);
        const ui::Colour right = image.Pixel(box.right - 1, middle);
        EXPECT_EQ(top, left) << pane;
        EXPECT_EQ(bottom, right) << pane;
        EXPECT_NE(top, bottom) << pane << ": a recessed edge";
    };
    // The pane must be empty here, or the check would not show that an empty box keeps its room.
    ASSERT_EQ(frame.StatusText(LorivaneFrameWindow::FillCountPane), "");
    expectRecessed(LorivaneFrameWindow::FillCountPane);
    expectRecessed(LorivaneFrameWindow::SizePane);
    const int emptyWidth = bar.PaneBounds(LorivaneFrameWindow::FillCountPane).Width();
    frame.SetStatusText(LorivaneFrameWindow::FillCountPane, "Fill 12 of 20");
    // The messages are pumped before the pane is measured, so that layout work waiting in the
    // queue is done.
    ui::PumpWaitingMessages();
    EXPECT_GT(bar.PaneBounds(LorivaneFrameWindow::FillCountPane).Width(), emptyWidth) << "the box fits its text";
    EXPECT_EQ(ui::test::ClippedTextsOnScreen(), std::vector<std::string>{});

    // The elapsed time pane is on the bar only during a fill, so its edges can be checked only
    // between these two calls.
    run.View().SetFillingState(true);
    expectRecessed(LorivaneFrameWindow::ElapsedPane);
    run.View().SetFillingState(false);
}

TEST_F(StatusBar, PhasesTurnInQuartersAndTenFillsTheBox) {
    // The gadget is made on its own, without a ProgramRun, so the application has to be set up
    // here.
    ui::test::EnsureApplication();
    ui::ProgressGadget gadget(0, 0, 1, 2, 3);
    // Below ten the phase is the remainder by four, so 9 gives 1. Ten is kept as the full box.
    // Past ten the remainder no longer counts: 11 gives 0, not 3, and so does a negative number.
    const std::vector<std::pair<int, int>> table = {{0, 0}, {3, 3}, {4, 0}, {9, 1}, {10, 10}, {11, 0}, {-1, 0}};
    for (const auto& [n, phase] : table) {
        gadget.SetPhase(n);
        EXPECT_EQ(gadget.Phase(), phase) << n;
    }
}

TEST_F(StatusBar, HidingTheIndicatorsTwiceTakesNothingMoreAndShowingRestoresTheirOrder) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    ui::MultiStatusBar& bar = run.Frame().GetStatusBar();
    const std::vector<std::string> before = bar.GadgetNames();
    bar.ShowModeGadgets(false);
    EXPECT_EQ(bar.ModeIndicatorCount(), 1);
    // A second hide must find nothing left to take. If it removed gadgets by count alone, the grip
    // would go next.
    bar.ShowModeGadgets(false);
    EXPECT_EQ(bar.ModeIndicatorCount(), 1);
    EXPECT_EQ(bar.GadgetNames().back(), "grip");
    // Showing puts the indicators back before the grip, not after it, as the comparison with the
    // first list proves.
    bar.ShowModeGadgets(true);
    EXPECT_EQ(bar.GadgetNames(), before);
    EXPECT_EQ(bar.ModeIndicatorCount(), 4);
}

TEST_F(StatusBar, AMaximisedFrameHasNoSizeGripUntilItIsRestored) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    LorivaneFrameWindow& frame = run.Frame();
    ASSERT_TRUE(frame.GetStatusBar().HasSizeGrip());
    // Taken before maximising and passed in both placements, so that restoring goes back to the
    // same rectangle.
    const ui::Rect normal = frame.WindowRect();
    frame.SetPlacement(ui::Placement{true, normal});
    ui::PumpWaitingMessages();
    ASSERT_TRUE(frame.IsZoomed());
    EXPECT_FALSE(frame.GetStatusBar().HasSizeGrip());
    frame.SetPlacement(ui::Placement{false, normal});
    ui::PumpWaitingMessages();
    EXPECT_TRUE(frame.GetStatusBar().HasSizeGrip());
}

TEST_F(StatusBar, TheOvertypeIndicatorFollowsTheView) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    // The starting mode is read, not assumed, so the test holds whichever mode the view opens in.
    const bool overtype = !run.View().IsInsertMode();
    EXPECT_EQ(run.Frame().GetStatusBar().IsModeIndicatorOn(ui::MultiStatusBar::Overtype), overtype);
    // One press of Insert flips the mode, and the indicator must follow without any further update
    // call.
    run.View().OnKeyDown(ui::KeyInsert, ui::NoKeys);
    EXPECT_EQ(run.Frame().GetStatusBar().IsModeIndicatorOn(ui::MultiStatusBar::Overtype), !overtype);
}

TEST_F(StatusBar, AHighlightedMenuItemShowsItsHintUntilTheMenuCloses) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    LorivaneFrameWindow& frame = run.Frame();
    // Selecting a light gives the message pane some text, so the hint has something to replace.
    run.SelectFirstAcross();
    const std::string message = frame.StatusText(LorivaneFrameWindow::MessagePane);
    ASSERT_FALSE(message.empty());

    ASSERT_TRUE(frame.HighlightMenuItem(shellcmd::FileOpen));
    EXPECT_EQ(frame.StatusText(LorivaneFrameWindow::MessagePane),
              "Opens an existing crossword, grid template or layout template");
    EXPECT_EQ(frame.ToolTipText(shellcmd::FileOpen), "Open");
    // A message the view publishes meanwhile waits for the menu to close.
    run.View().SetCurrentLight(run.grid.CellAt(0, 0)->GetLight(false), 0, GridViewWindows::SelectionChange::Replace);
    // The view has its new text at once, while the frame still shows menu hints. After closing,
    // the pane must show this text and not the one from before the menu opened.
    const std::string later = run.View().StatusText();
    ASSERT_TRUE(frame.HighlightMenuItem(gridcmd::SelectAllCells));
    EXPECT_EQ(frame.StatusText(LorivaneFrameWindow::MessagePane), "Select every cell in the grid");
    frame.CloseMenus();
    EXPECT_EQ(frame.StatusText(LorivaneFrameWindow::MessagePane), later);
}

TEST_F(StatusBar, GridHtmlPropertiesShowsItsHint) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    LorivaneFrameWindow& frame = run.Frame();
    ASSERT_TRUE(frame.HighlightMenuItem(gridcmd::HTMLProperties));
    EXPECT_EQ(frame.StatusText(LorivaneFrameWindow::MessagePane), "Change the way HTML is generated for the crossword");
    frame.CloseMenus();
}

// Every item of each menu of the menu bar, read from the menus, greyed or not, shows its hint as the
// mouse comes to rest on it, whatever item the mouse rested on before.
TEST_F(StatusBar, TheMouseOnEachMenuItemGreyedOrNotShowsItsHint) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    LorivaneFrameWindow& frame = run.Frame();
    ui::PumpWaitingMessages();
    // Refreshes the greying that IsEnabled reports below, on which the count of greyed items
    // depends.
    frame.UpdateMenuStates();
    const ui::Menu& bar = frame.MenuBar();
    int greyed = 0;
    for (int title = 0; title < bar.ItemCount(); ++title) {
        const ui::Menu* popup = bar.SubMenuAt(title);
        ASSERT_NE(popup, nullptr) << title;
        ASSERT_TRUE(ui::test::ClickMenuTitle(frame, title)) << title;
        for (int at = 0; at < popup->ItemCount(); ++at) {
            const int id = popup->IdAt(at);
            // Submenus are passed over, not entered, so this walk covers the items that stand
            // directly in each popup.
            if (popup->IsSeparatorAt(at) || popup->SubMenuAt(at) != nullptr || id == 0) continue;
            if (!popup->IsEnabled(id)) ++greyed;
            ASSERT_TRUE(ui::test::RestOnMenuItem(id)) << id;
            // Compared with HintText, so the test needs no list of wordings. A hint left over from
            // the item before would differ and fail.
            EXPECT_EQ(frame.StatusText(LorivaneFrameWindow::MessagePane), frame.HintText(id)) << id;
        }
        // Closes this popup before the next title is clicked.
        ASSERT_TRUE(ui::test::PressMenuKey(frame, ui::KeyEscape));
    }
    // Without at least one greyed item the walk would not have tested the greyed case at all.
    EXPECT_GT(greyed, 0) << "the walk met greyed items";
}

// Abandon Fill, greyed while no fill runs, tells the user that the fills already found stay.
TEST_F(StatusBar, AbandonFillsHintSaysTheFillsFoundStay) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    LorivaneFrameWindow& frame = run.Frame();
    frame.UpdateMenuStates();
    const ui::Menu& bar = frame.MenuBar();
    // Looks for the popup that holds the command, wherever it stands. PositionOf is negative when
    // a popup lacks it, and the loop stops at the item count if none has it, which the assertion
    // then reports.
    int title = 0;
    while (title < bar.ItemCount() &&
           (bar.SubMenuAt(title) == nullptr || bar.SubMenuAt(title)->PositionOf(gridcmd::AbandonFill) < 0))
        ++title;
    ASSERT_LT(title, bar.ItemCount());
    ASSERT_TRUE(ui::test::ClickMenuTitle(frame, title));
    ASSERT_TRUE(ui::test::RestOnMenuItem(gridcmd::AbandonFill));
    // Copied while the menu is still open, because closing it gives the pane back to the view's
    // message.
    const std::string hint = frame.StatusText(LorivaneFrameWindow::MessagePane);
    ASSERT_TRUE(ui::test::PressMenuKey(frame, ui::KeyEscape));
    EXPECT_EQ(hint.find("as it was"), std::string::npos) << hint;
    EXPECT_NE(hint.find("stay"), std::string::npos) << hint;
}

// A clue longer than the screen is wide, shown in the status bar as the light's description, is cut
// to the message pane: the frame keeps its width and may be made as narrow as before, also once
// the clue is short again.
TEST_F(StatusBar, ALongLightDescriptionNeverWidensTheFrame) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    LorivaneFrameWindow& frame = run.Frame();
    ui::PumpWaitingMessages();
    // Both widths are measured before the clue is typed, as the figures the frame must still have
    // after the long clue and after the short one.
    const int width = frame.WindowRect().Width();
    const int narrowest = ui::test::NarrowestWidth(frame);
    ASSERT_TRUE(ui::test::Command(frame, gridcmd::LightProperties));
    using L = LightPropertiesViewWindows;
    L& light = run.View().LightWindow();
    ASSERT_TRUE(ui::test::ClickAtCharacter(light, L::kClue, 0));
    ASSERT_TRUE(ui::test::TypeInFocus(light, std::string(300, 'w')));
    // The light is described again as it is selected again.
    const auto selectAgain = [&] {
        // Going to the next light and back ends on the same light, now described with the clue as
        // it stands.
        ASSERT_TRUE(ui::test::Click(light, L::kNext));
        ASSERT_TRUE(ui::test::Click(light, L::kPrevious));
        ui::PumpWaitingMessages();
    };
    selectAgain();
    // The pane's text keeps all 300 letters; only the drawing is cut. This also proves that the
    // long clue reached the bar before the widths are compared.
    ASSERT_NE(frame.StatusText(LorivaneFrameWindow::MessagePane).find(std::string(300, 'w')), std::string::npos);
    EXPECT_EQ(frame.WindowRect().Width(), width);
    EXPECT_EQ(ui::test::NarrowestWidth(frame), narrowest);
    EXPECT_TRUE(ui::test::FrameOnScreen(frame));
    ASSERT_TRUE(ui::test::ClickAtCharacter(light, L::kClue, 0));
    // Selects the whole clue so that one Delete empties it.
    ASSERT_TRUE(ui::test::PressKeyInFocus(light, 'A', ui::ControlHeld));
    ASSERT_TRUE(ui::test::PressKeyInFocus(light, ui::KeyDelete));
    selectAgain();
    // Three letters are enough to look for, since a remnant of the long clue would contain them.
    EXPECT_EQ(frame.StatusText(LorivaneFrameWindow::MessagePane).find("www"), std::string::npos);
    EXPECT_EQ(frame.WindowRect().Width(), width);
    EXPECT_EQ(ui::test::NarrowestWidth(frame), narrowest);
}

// Every menu item and toolbar button of the grid and of the layouts, the view's as well as the
// frame's, read from the menus and toolbars themselves.
TEST_F(StatusBar, EveryMenuItemAndToolbarButtonHasAHintAndEveryButtonATip) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    ui::PumpWaitingMessages();
    ExpectEveryCommandDescribed(run.Frame(), {0, 1, 2, 3}, "grid");
    // This key switches from the grid to the layouts, which have toolbar 4. Toolbar 0 is checked
    // in both modes, and the menus are read afresh by the second call.
    ASSERT_TRUE(ui::test::PressKeyIn(run.View(), 'P', ui::ControlHeld | ui::AltHeld));
    ASSERT_NE(run.Frame().Toolbar(4), nullptr) << "the layouts' toolbars";
    ui::PumpWaitingMessages();
    ExpectEveryCommandDescribed(run.Frame(), {0, 4}, "layout");
}

// The File menu's print and layout items and the Grid menu's geometry items, highlighted, tell what
// they do in the status bar.
TEST_F(StatusBar, TheFilesPrintAndLayoutItemsAndTheGridsGeometryItemsShowTheirHints) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    LorivaneFrameWindow& frame = run.Frame();
    const std::pair<int, const char*> hints[] = {
        {shellcmd::SwitchLayout, "Select a different layout template"},
        {shellcmd::FilePrint, "Print the crossword"},
        {shellcmd::PrintPreview, "View the crossword as it will appear when printed"},
        {shellcmd::FieldProperties, "Change fields used in the crossword"},
        {gridcmd::Reflect, "Reflect the grid in the main diagonal"},
        {gridcmd::Rotate, "Rotate the grid 90 degrees anticlockwise"},
        {gridcmd::Resize, "Add or delete columns or rows"},
    };
    // The wordings are literals, so a hint changed in the program must be changed in the table
    // too.
    for (const auto& [id, hint] : hints) {
        ASSERT_TRUE(frame.HighlightMenuItem(id)) << id;
        EXPECT_EQ(frame.StatusText(LorivaneFrameWindow::MessagePane), hint);
        frame.CloseMenus();
    }
}

// The grid's Insert Any Character and the layout's Paragraph, highlighted, say what they do.
TEST_F(StatusBar, InsertAnyCharacterAndParagraphShowTheirHints) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    LorivaneFrameWindow& frame = run.Frame();
    ASSERT_TRUE(frame.HighlightMenuItem(gridcmd::InsertAnyCharacter));
    EXPECT_EQ(frame.StatusText(LorivaneFrameWindow::MessagePane),
              "Insert any character from those available in the font");
    frame.CloseMenus();
    // Paragraph is a layout command, so the view has to change to the layouts before it can be
    // highlighted.
    ASSERT_TRUE(ui::test::PressKeyIn(run.View(), 'P', ui::ControlHeld | ui::AltHeld));
    ui::PumpWaitingMessages();
    ASSERT_TRUE(frame.HighlightMenuItem(layoutcmd::Paragraph));
    EXPECT_EQ(frame.StatusText(LorivaneFrameWindow::MessagePane), "Format the current or selected paragraphs");
    frame.CloseMenus();
}

}  // namespace
