#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ShellTesting.h"
#include "gridedit/CellPropertiesViewWindows.h"
#include "gridedit/FillingPropertiesViewWindows.h"
#include "gridedit/GridCommands.h"
#include "gridedit/GridPropertiesViewWindows.h"
#include "gridedit/GridStatisticsViewWindows.h"
#include "gridedit/LightPropertiesViewWindows.h"
#include "gridedit/ViewPropertiesViewWindows.h"
#include "layout/LayoutCommands.h"
#include "layout/LayoutViewWindows.h"
#include "persist/Persist.h"
#include "platform/SystemQueries.h"
#include "platform/ui/Application.h"
#include "platform/ui/DialogTemplate.h"
#include "propview/PropertiesViewWindows.h"
#include "shell/FrameMenus.h"
#include "wordsearchwindows/DefinitionViewFrame.h"

namespace {

using shell_test::ProgramRun;

ui::DialogTemplate ToolTemplate(const std::string& caption) {
    return ui::DialogTemplate{900, caption, ui::Rect{0, 0, 120, 60},
                              {},  false,   {{ui::ControlKind::Edit, 101, "", ui::Rect{7, 7, 110, 19}}}};
}

// Tool windows of four slots, made by their makers as the grid view makes its windows: on first
// use, then shown again.
class ToolWindows : public shell_test::SettingsFixture {
protected:
    static constexpr std::array<int, 4> kSlots = {LorivaneFrameWindow::AppearanceSlot, LorivaneFrameWindow::CellSlot,
                                                  LorivaneFrameWindow::LayoutViewSlot, LorivaneFrameWindow::LightSlot};

    struct Tools {
        std::array<std::unique_ptr<PropertiesViewWindows>, 4> windows;
        std::array<int, 4> made{};

        void Register(LorivaneFrameWindow& frame) {
            for (std::size_t i = 0; i < kSlots.size(); ++i) {
                frame.SetToolWindowMaker(kSlots[i], [this, i, &frame]() -> ui::Window* {
                    if (!windows[i]) {
                        windows[i] = std::make_unique<PropertiesViewWindows>(
                            "Tool", frame.GridView().Parent(), &frame.GridView(),
                            ToolTemplate("Tool " + std::to_string(i)), true, false);
                        ++made[i];
                    }
                    windows[i]->ShowView();
                    return windows[i].get();
                });
            }
        }
        PropertiesViewWindows* Of(int slot) const {
            for (std::size_t i = 0; i < kSlots.size(); ++i)
                if (kSlots[i] == slot) return windows[i].get();
            return nullptr;
        }
    };

    static int ReadOpen(const std::string& name) {
        const Persist root(Persist::kRead);
        int value = -1;
        root.ReadDword(name + "ViewOpen", value);
        return value;
    }
    // The View and Light windows opened from the menu, then a definition window over them; null
    // when a window did not open.
    static DefinitionViewFrame* OpenPropertiesAndDefinitions(ProgramRun& run) {
        if (!ui::test::Command(run.Frame(), gridcmd::ViewProperties) ||
            !ui::test::Command(run.Frame(), gridcmd::LightProperties))
            return nullptr;
        DefinitionViewFrame* definitions = run.Frame().GetDefinitionFrame(true);
        definitions->ShowDefinitions({}, "ABC");
        return definitions;
    }
    // The tool window that came to the top last, as the grid view saw it activated.
    static PropertiesViewWindows* Active(ProgramRun& run) {
        ui::PumpWaitingMessages();
        return run.View().ActiveDialog();
    }
};

TEST_F(ToolWindows, TheWindowsOpenAtExitOpenAgainAtTheNextStartButTheLayoutOnesDoNot) {
    const std::string document = CopyFixture("shell/fifteen.lvm", "fifteen.lvm");
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(8, ui::IdOk));
    {
        Tools tools;
        ProgramRun run({document}, [&](LorivaneFrameWindow& frame) { tools.Register(frame); });
        EXPECT_EQ(tools.made, (std::array<int, 4>{0, 0, 0, 0}));
        ASSERT_NE(run.Frame().GetToolWindow(LorivaneFrameWindow::CellSlot, true), nullptr);
        ASSERT_NE(run.Frame().GetToolWindow(LorivaneFrameWindow::LightSlot, true), nullptr);
        ASSERT_NE(run.Frame().GetToolWindow(LorivaneFrameWindow::LayoutViewSlot, true), nullptr);
        ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::Exit));
        ASSERT_TRUE(run.Frame().IsClosed());
        tools.windows = {};
    }
    EXPECT_EQ(ReadOpen("Cell"), 1);
    EXPECT_EQ(ReadOpen("Light"), 1);
    EXPECT_EQ(ReadOpen("LayoutView"), 1);
    EXPECT_EQ(ReadOpen("Appearance"), 0);
    EXPECT_EQ(ReadOpen("Statistics"), 0);

    Tools tools;
    ProgramRun again({document}, [&](LorivaneFrameWindow& frame) { tools.Register(frame); });
    EXPECT_EQ(tools.made, (std::array<int, 4>{0, 1, 0, 1}));
    EXPECT_TRUE(tools.Of(LorivaneFrameWindow::CellSlot)->IsVisible());
    EXPECT_TRUE(tools.Of(LorivaneFrameWindow::LightSlot)->IsVisible());
    EXPECT_EQ(again.Frame().GetToolWindow(LorivaneFrameWindow::LayoutViewSlot, false), nullptr);
    EXPECT_EQ(again.Frame().GetToolWindow(LorivaneFrameWindow::CellSlot, false),
              tools.Of(LorivaneFrameWindow::CellSlot));
}

// Every fixed tool window, each made by its own slot's maker: moved, closed from its title bar and
// shown again, it stands where the user put it; left open at exit, the next start opens it there
// again. Reopened, the windows show the selection the start gives and leave it as it is: the Cell
// window shows the cell the start selects, which the Light window does not turn into a light. The
// layout's own window is opened over a layout, and is not reopened at the start.
TEST_F(ToolWindows, EveryWindowComesBackWhereTheUserPutItShowingTheSelection) {
    constexpr int kCorner = 20;
    constexpr int kStep = 24;
    const std::string document = CopyFixture("shell/fifteen.lvm", "fifteen.lvm");
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(16, ui::IdOk));
    std::map<int, ui::Rect> placed;
    const auto placeAndShowAgain = [&](LorivaneFrameWindow& frame, int slot) {
        const std::string name = LorivaneFrameWindow::ToolSlotName(slot);
        ui::Window* window = frame.GetToolWindow(slot, true);
        ASSERT_NE(window, nullptr) << name;
        // Somewhere else on the screen, the whole window on it, as far as the screen lets it go.
        const ui::Rect at = window->ClientScreenRect();
        const platform::ScreenArea area = platform::NearestWorkArea({at.left, at.top, at.Width(), at.Height()});
        const auto within = [](int place, int from, int room) { return std::max(from, std::min(place, from + room)); };
        window->Move(ui::Rect::FromSize(within(area.left + kCorner + slot * kStep, area.left, area.width - at.Width()),
                                        within(area.top + kCorner + slot * kStep, area.top, area.height - at.Height()),
                                        at.Width(), at.Height()));
        ui::PumpWaitingMessages();
        const ui::Rect moved = window->ClientScreenRect();
        EXPECT_NE(moved, at) << name;
        ASSERT_TRUE(ui::test::CloseFromTitleBar(*window)) << name;
        ui::PumpWaitingMessages();
        EXPECT_FALSE(window->IsVisible()) << name;
        EXPECT_EQ(frame.GetToolWindow(slot, true), window) << name;
        EXPECT_EQ(window->ClientScreenRect(), moved) << name << " shown again";
        placed[slot] = moved;
    };
    std::string selected;
    {
        ProgramRun run({document});
        selected = run.View().SelectedCellsText();
        ASSERT_FALSE(selected.empty()) << "the start selects a cell";
        for (int slot = 0; slot < LorivaneFrameWindow::ToolSlotCount; ++slot)
            if (slot != LorivaneFrameWindow::LayoutViewSlot) placeAndShowAgain(run.Frame(), slot);
        ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::ViewSolutionLayout));
        placeAndShowAgain(run.Frame(), LorivaneFrameWindow::LayoutViewSlot);
        ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::ViewGrid));
        ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::Exit));
    }
    ProgramRun again({document});
    ui::PumpWaitingMessages();
    EXPECT_EQ(again.View().SelectedCellsText(), selected);
    EXPECT_TRUE(again.View().SelectedLights().empty());
    for (const auto& [slot, moved] : placed) {
        const std::string name = LorivaneFrameWindow::ToolSlotName(slot);
        if (slot == LorivaneFrameWindow::LayoutViewSlot) continue;
        EXPECT_EQ(ReadOpen(name), 1) << name;
        const ui::Window* window = again.Frame().GetToolWindow(slot, false);
        ASSERT_NE(window, nullptr) << name;
        EXPECT_TRUE(window->IsVisible()) << name;
        EXPECT_EQ(window->ClientScreenRect(), moved) << name << " at the next start";
    }
    EXPECT_EQ(again.View().CellWindow().Text().rfind(selected, 0), 0u) << again.View().CellWindow().Text();
    // The menu's Properties commands select what their window shows first.
    ASSERT_TRUE(ui::test::Command(again.Frame(), gridcmd::LightProperties));
    EXPECT_EQ(again.View().SelectedLights().size(), 1u) << "the first light";
    ASSERT_TRUE(ui::test::Command(again.Frame(), gridcmd::CellProperties));
    EXPECT_TRUE(again.View().SelectedLights().empty());
    EXPECT_EQ(again.View().SelectedCellsText(), selected) << "the top-left cell";
    EXPECT_EQ(again.Frame().GetToolWindow(LorivaneFrameWindow::LayoutViewSlot, false), nullptr);
    ASSERT_TRUE(ui::test::Command(again.Frame(), shellcmd::ViewSolutionLayout));
    const ui::Window* layoutWindow = again.Frame().GetToolWindow(LorivaneFrameWindow::LayoutViewSlot, true);
    ASSERT_NE(layoutWindow, nullptr);
    EXPECT_EQ(layoutWindow->ClientScreenRect(), placed.at(LorivaneFrameWindow::LayoutViewSlot));
}

TEST_F(ToolWindows, ASlotKeepsItsWindowAndShowsItAgain) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    Tools tools;
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")},
                   [&](LorivaneFrameWindow& frame) { tools.Register(frame); });
    LorivaneFrameWindow& frame = run.Frame();
    EXPECT_EQ(frame.GetToolWindow(LorivaneFrameWindow::CellSlot, false), nullptr);
    ui::Window* cell = frame.GetToolWindow(LorivaneFrameWindow::CellSlot, true);
    tools.Of(LorivaneFrameWindow::CellSlot)->HideView();
    EXPECT_EQ(frame.GetToolWindow(LorivaneFrameWindow::CellSlot, true), cell);
    EXPECT_TRUE(cell->IsVisible());
    EXPECT_EQ(tools.made[1], 1);
    // A slot without a maker stays empty.
    frame.SetToolWindowMaker(LorivaneFrameWindow::FieldsSlot, {});
    EXPECT_EQ(frame.GetToolWindow(LorivaneFrameWindow::FieldsSlot, true), nullptr);
}

TEST_F(ToolWindows, F6CyclesThroughTheShownToolWindowsAndF5ReturnsToTheGrid) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    Tools tools;
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")},
                   [&](LorivaneFrameWindow& frame) { tools.Register(frame); });
    LorivaneFrameWindow& frame = run.Frame();
    frame.GetToolWindow(LorivaneFrameWindow::AppearanceSlot, true);
    frame.GetToolWindow(LorivaneFrameWindow::CellSlot, true);
    frame.GetToolWindow(LorivaneFrameWindow::LightSlot, true);
    PropertiesViewWindows* appearance = tools.Of(LorivaneFrameWindow::AppearanceSlot);
    PropertiesViewWindows* cell = tools.Of(LorivaneFrameWindow::CellSlot);
    PropertiesViewWindows* light = tools.Of(LorivaneFrameWindow::LightSlot);
    ASSERT_EQ(Active(run), light);

    std::vector<PropertiesViewWindows*> order;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(ui::test::PressKeyIn(run.View(), ui::KeyF6));
        order.push_back(Active(run));
    }
    EXPECT_EQ(order, (std::vector<PropertiesViewWindows*>{cell, appearance, light}));

    // Pressed in a tool window the keys do the same.
    ASSERT_TRUE(ui::test::PressKey(*light, 0, ui::KeyF6));
    EXPECT_EQ(Active(run), cell);
    ASSERT_TRUE(ui::test::PressKey(*cell, 0, ui::KeyF5));
    ui::PumpWaitingMessages();
    EXPECT_TRUE(frame.IsActive());
    EXPECT_TRUE(run.View().HasFocus());

    // A hidden window drops out of the cycle.
    appearance->HideView();
    ASSERT_TRUE(ui::test::PressKey(*cell, 0, ui::KeyF6));
    EXPECT_EQ(Active(run), light);
    ASSERT_TRUE(ui::test::PressKey(*light, 0, ui::KeyF6));
    EXPECT_EQ(Active(run), cell);
}

// A definition window opened by a lookup is a tool window to F5 and F6 as the property windows are:
// it came up last, so it is the top-most of them.
TEST_F(ToolWindows, F5AndF6FromTheFrameReachADefinitionWindow) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    LorivaneFrameWindow& frame = run.Frame();
    DefinitionViewFrame* definitions = OpenPropertiesAndDefinitions(run);
    ASSERT_NE(definitions, nullptr);
    ui::Window& view = run.View().ViewWindow();
    ui::Window& light = run.View().LightWindow();
    const auto active = [&]() -> ui::Window* {
        ui::PumpWaitingMessages();
        for (ui::Window* window : {&view, &light, static_cast<ui::Window*>(definitions)})
            if (window->IsActive()) return window;
        return frame.IsActive() ? &frame : nullptr;
    };
    ASSERT_EQ(active(), definitions);

    // Each F6 is pressed in the grid: the top-most goes under the others and the next comes up.
    std::vector<ui::Window*> order;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(ui::test::PressKeyIn(run.View(), ui::KeyF6));
        order.push_back(active());
    }
    EXPECT_EQ(order, (std::vector<ui::Window*>{&light, &view, definitions}));

    // Back at the top, the definition window is the one F5 in the grid brings up.
    ui::test::RecordRaisedWindows raised;
    ASSERT_TRUE(ui::test::PressKeyIn(run.View(), ui::KeyF5));
    EXPECT_EQ(active(), definitions);
    EXPECT_TRUE(raised.Above(*definitions, frame));

    // Once closed it drops out of the cycle.
    ASSERT_TRUE(ui::test::CloseFromTitleBar(*definitions));
    ASSERT_TRUE(ui::test::PressKeyIn(run.View(), ui::KeyF6));
    EXPECT_EQ(active(), &view);
    ASSERT_TRUE(ui::test::PressKeyIn(run.View(), ui::KeyF6));
    EXPECT_EQ(active(), &light);
}

TEST_F(ToolWindows, AToolWindowsModalDialogDisablesTheOthersAndTheFrame) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    Tools tools;
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")},
                   [&](LorivaneFrameWindow& frame) { tools.Register(frame); });
    LorivaneFrameWindow& frame = run.Frame();
    frame.GetToolWindow(LorivaneFrameWindow::CellSlot, true);
    frame.GetToolWindow(LorivaneFrameWindow::LightSlot, true);
    PropertiesViewWindows* cell = tools.Of(LorivaneFrameWindow::CellSlot);
    PropertiesViewWindows* light = tools.Of(LorivaneFrameWindow::LightSlot);

    run.View().EnableToolWindows(false, cell);
    EXPECT_TRUE(cell->IsEnabled());
    EXPECT_FALSE(light->IsEnabled());
    EXPECT_FALSE(frame.IsEnabled());
    run.View().EnableToolWindows(true, cell);
    EXPECT_TRUE(light->IsEnabled());
    EXPECT_TRUE(frame.IsEnabled());

    // The frame's own dialogs leave the frame to the dialog.
    frame.EnableToolWindows(false);
    EXPECT_FALSE(cell->IsEnabled());
    EXPECT_TRUE(frame.IsEnabled());
    frame.EnableToolWindows(true);
}

}  // namespace

namespace {

// The About box and the Lookup Methods dialog leave the tool windows unusable while they are up,
// as the frame's other modal dialogs do.
TEST_F(ToolWindows, TheAboutBoxAndLookupSetupLockTheToolWindows) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::LightProperties));
    LightPropertiesViewWindows& light = run.View().LightWindow();
    ASSERT_TRUE(light.IsEnabled());
    const struct {
        int command;
        int close;
    } cases[] = {{shellcmd::HelpAbout, ui::IdOk}, {shellcmd::LookupSetup, ui::IdCancel}};
    for (const auto& c : cases) {
        bool shown = false;
        bool lightEnabled = true;
        ui::test::WhenModal([&](ui::Dialog& dialog) {
            shown = true;
            lightEnabled = light.IsEnabled();
            ui::test::Click(dialog, c.close);
        });
        ASSERT_TRUE(ui::test::Command(run.Frame(), c.command)) << c.command;
        ASSERT_TRUE(shown) << c.command;
        EXPECT_FALSE(lightEnabled) << c.command;
        EXPECT_TRUE(light.IsEnabled()) << c.command;
    }
}

TEST_F(ToolWindows, TheLightWindowOpensThroughItsSlotAndReopensAtTheNextStart) {
    const std::string document = CopyFixture("shell/fifteen.lvm", "fifteen.lvm");
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(8, ui::IdOk));
    {
        ProgramRun run({document});
        ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::LightProperties));
        EXPECT_EQ(run.Frame().GetToolWindow(LorivaneFrameWindow::LightSlot, false), &run.View().LightWindow());
        EXPECT_TRUE(run.View().LightWindow().IsVisible());
        ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::Exit));
    }
    EXPECT_EQ(ReadOpen("Light"), 1);
    EXPECT_EQ(ReadOpen("Cell"), 0);

    ProgramRun again({document});
    EXPECT_EQ(again.Frame().GetToolWindow(LorivaneFrameWindow::LightSlot, false), &again.View().LightWindow());
    EXPECT_TRUE(again.View().LightWindow().IsVisible());
}

TEST_F(ToolWindows, FillingPropertiesOpensTheFillingWindowInItsSlotAndReopensAtTheNextStart) {
    const std::string document = CopyFixture("shell/fifteen.lvm", "fifteen.lvm");
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(8, ui::IdOk));
    {
        ProgramRun run({document});
        ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::FillingProperties));
        EXPECT_EQ(run.Frame().GetToolWindow(LorivaneFrameWindow::FillingSlot, false), &run.View().FillingWindow());
        EXPECT_TRUE(run.View().FillingWindow().IsVisible());
        EXPECT_EQ(run.View().FillingWindow().Text(), "Filling Properties");
        ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::Exit));
    }
    EXPECT_EQ(ReadOpen("Filling"), 1);

    ProgramRun again({document});
    EXPECT_EQ(again.Frame().GetToolWindow(LorivaneFrameWindow::FillingSlot, false), &again.View().FillingWindow());
    EXPECT_TRUE(again.View().FillingWindow().IsVisible());
}

}  // namespace

namespace {

// The grid's Appearance, Statistics and View windows open through their commands and slots, and
// reopen at the next start like the Light window.
TEST_F(ToolWindows, TheGridWindowsOpenThroughTheirSlotsAndReopenAtTheNextStart) {
    const struct {
        int command;
        int slot;
        const char* name;
        PropertiesViewWindows& (*window)(GridViewWindows&);
    } cases[] = {
        {gridcmd::GridProperties, LorivaneFrameWindow::AppearanceSlot, "Appearance",
         [](GridViewWindows& v) -> PropertiesViewWindows& { return v.AppearanceWindow(); }},
        {gridcmd::Statistics, LorivaneFrameWindow::StatisticsSlot, "Statistics",
         [](GridViewWindows& v) -> PropertiesViewWindows& { return v.StatisticsWindow(); }},
        {gridcmd::ViewProperties, LorivaneFrameWindow::ViewSlot, "View",
         [](GridViewWindows& v) -> PropertiesViewWindows& { return v.ViewWindow(); }},
    };
    const std::string document = CopyFixture("shell/fifteen.lvm", "fifteen.lvm");
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(8, ui::IdOk));
    {
        ProgramRun run({document});
        for (const auto& c : cases) {
            ASSERT_TRUE(ui::test::Command(run.Frame(), c.command)) << c.name;
            EXPECT_EQ(run.Frame().GetToolWindow(c.slot, false), &c.window(run.View())) << c.name;
            EXPECT_TRUE(c.window(run.View()).IsVisible()) << c.name;
        }
        ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::Exit));
    }
    ProgramRun again({document});
    for (const auto& c : cases) {
        EXPECT_EQ(ReadOpen(c.name), 1) << c.name;
        EXPECT_EQ(again.Frame().GetToolWindow(c.slot, false), &c.window(again.View())) << c.name;
        EXPECT_TRUE(c.window(again.View()).IsVisible()) << c.name;
    }
}

}  // namespace

namespace {

// F5 pressed in any of the grid's tool windows gives the keys back to the main window, whose view
// takes the focus.
TEST_F(ToolWindows, F5InAToolWindowActivatesTheMainWindow) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    LorivaneFrameWindow& frame = run.Frame();
    const struct {
        int command;
        int slot;
    } cases[] = {
        {gridcmd::GridProperties, LorivaneFrameWindow::AppearanceSlot},
        {gridcmd::Statistics, LorivaneFrameWindow::StatisticsSlot},
        {gridcmd::ViewProperties, LorivaneFrameWindow::ViewSlot},
    };
    for (const auto& c : cases) ASSERT_TRUE(ui::test::Command(frame, c.command));
    for (const auto& c : cases) {
        auto* window = dynamic_cast<PropertiesViewWindows*>(frame.GetToolWindow(c.slot, false));
        ASSERT_NE(window, nullptr) << c.slot;
        ASSERT_TRUE(ui::test::PressKey(*window, 0, ui::KeyF5)) << c.slot;
        ui::PumpWaitingMessages();
        EXPECT_TRUE(frame.IsActive()) << c.slot;
        EXPECT_FALSE(window->IsActive()) << c.slot;
        EXPECT_TRUE(run.View().HasFocus()) << c.slot;
    }
    // With a layout on show the focus goes to the layout.
    ASSERT_TRUE(ui::test::Command(frame, shellcmd::ViewPuzzleLayout));
    ASSERT_TRUE(ui::test::Command(frame, layoutcmd::Properties));
    auto* layoutWindow =
        dynamic_cast<PropertiesViewWindows*>(frame.GetToolWindow(LorivaneFrameWindow::LayoutViewSlot, false));
    ASSERT_NE(layoutWindow, nullptr);
    ASSERT_TRUE(ui::test::PressKey(*layoutWindow, 0, ui::KeyF5));
    ui::PumpWaitingMessages();
    EXPECT_TRUE(frame.IsActive());
    EXPECT_TRUE(frame.LayoutView().HasFocus());
}

// Back in the frame, the tool window that was active before is no longer the one a closing
// definition window returns to.
TEST_F(ToolWindows, ActivatingTheFrameForgetsTheActiveToolWindow) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::LightProperties));
    LightPropertiesViewWindows& light = run.View().LightWindow();
    ASSERT_EQ(Active(run), &light);
    ASSERT_TRUE(ui::test::PressKey(light, 0, ui::KeyF5));
    ui::PumpWaitingMessages();
    ASSERT_TRUE(run.Frame().IsActive());
    EXPECT_EQ(Active(run), nullptr);
}

// A user who comes back from another program by a click on one of the program's windows finds the
// main window brought up from under the other program's windows, below the window clicked, which
// keeps the keys: a tool window, which the main window owns, and a definition window, which stands
// on its own.
TEST_F(ToolWindows, ComingBackFromAnotherProgramBringsTheMainWindowUpUnderTheWindowClicked) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    LorivaneFrameWindow& frame = run.Frame();
    DefinitionViewFrame* definitions = OpenPropertiesAndDefinitions(run);
    ASSERT_NE(definitions, nullptr);
    const ui::Rect definitionsClient = definitions->ClientRect();
    // Each a point where a click changes nothing: a dialog's margin, the definitions' empty list.
    const struct {
        const char* name;
        ui::Window& window;
        ui::Point at;
    } cases[] = {{"View Properties", run.View().ViewWindow(), {2, 2}},
                 {"Light", run.View().LightWindow(), {2, 2}},
                 {"definitions", *definitions, {definitionsClient.Width() / 2, definitionsClient.Height() / 2}}};
    for (const auto& c : cases) {
        ASSERT_TRUE(c.window.IsVisible()) << c.name;
        ui::test::ActivateAnotherProgram();
        ASSERT_FALSE(frame.IsActive()) << c.name;
        ui::test::RecordRaisedWindows raised;
        ASSERT_TRUE(ui::test::ClickIn(c.window, c.at)) << c.name;
        ui::PumpWaitingMessages();
        EXPECT_EQ(raised.Count(frame), 1) << c.name;
        EXPECT_TRUE(raised.Above(c.window, frame)) << c.name;
        EXPECT_TRUE(c.window.IsActive()) << c.name;
        EXPECT_FALSE(frame.IsActive()) << c.name;
    }
}

// A modal dialog that the user comes back to stays above the main window and keeps the keys.
TEST_F(ToolWindows, ComingBackToAModalDialogLeavesItOverTheMainWindow) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    LorivaneFrameWindow& frame = run.Frame();
    bool shown = false;
    ui::test::WhenModal([&](ui::Dialog& about) {
        shown = true;
        ui::test::ActivateAnotherProgram();
        ui::test::RecordRaisedWindows raised;
        ASSERT_TRUE(ui::test::ClickIn(about, {2, 2}));
        ui::PumpWaitingMessages();
        EXPECT_EQ(raised.Count(frame), 1);
        EXPECT_TRUE(raised.Above(about, frame));
        EXPECT_TRUE(about.IsActive());
        EXPECT_FALSE(frame.IsActive());
        EXPECT_TRUE(ui::test::Click(about, ui::IdOk));
    });
    ASSERT_TRUE(ui::test::Command(frame, shellcmd::HelpAbout));
    EXPECT_TRUE(shown);
}

// The grid's context menu sends its commands to the frame, as the menu bar does: Properties...
// opens the Cell window in its slot, where F6 and the windows saved at exit find it.
TEST_F(ToolWindows, TheGridsContextMenuCommandsGoThroughTheFrame) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    std::vector<int> offered;
    ui::test::AnswerPopupMenus menus([&](const ui::Menu& menu) {
        for (int i = 0; i < menu.ItemCount(); ++i) offered.push_back(menu.IdAt(i));
        return gridcmd::CellProperties;
    });
    const ui::Point cell = run.CellMiddle(1, 0);
    ASSERT_TRUE(ui::test::RightClickIn(run.View(), cell));
    ASSERT_NE(std::find(offered.begin(), offered.end(), gridcmd::CellProperties), offered.end());
    EXPECT_EQ(run.Frame().GetToolWindow(LorivaneFrameWindow::CellSlot, false), &run.View().CellWindow());
    EXPECT_TRUE(run.View().CellWindow().IsVisible());
}

}  // namespace
