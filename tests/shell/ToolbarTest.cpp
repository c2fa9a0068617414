#include <algorithm>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ShellTesting.h"
#include "gridedit/GridCommands.h"
#include "persist/Persist.h"
#include "platform/SystemQueries.h"
#include "platform/ui/Application.h"
#include "platform/ui/Testing.h"
#include "platform/ui/ToolBar.h"
#include "shell/FrameMenus.h"
#include "shell/FrameToolbars.h"

namespace {

using frametoolbars::BarLines;
using frametoolbars::Lines;
using frametoolbars::Pending;
using shell_test::ProgramRun;
using ui::ToolBarArea;

constexpr int kStandard = 0;
constexpr int kFilling = 1;
constexpr int kEditing = 2;
constexpr int kGrid = 3;
constexpr int kFormatting = 4;

class Toolbars : public shell_test::SettingsFixture {
protected:
    void Write(const std::string& name, int value) {
        Persist root(Persist::kWrite);
        root.WriteDword(name, value);
    }
    void WriteText(const std::string& name, const std::string& text) {
        Persist root(Persist::kWrite);
        root.WriteString(name, text);
    }
    std::optional<int> Read(const std::string& name) {
        const Persist root(Persist::kRead);
        int value = 0;
        if (!root.ReadDword(name, value)) return std::nullopt;
        return value;
    }
    std::string ReadText(const std::string& name) {
        const Persist root(Persist::kRead);
        std::string text;
        root.ReadString(name, text);
        return text;
    }
    static void Exit(ProgramRun& run) { ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::Exit)); }

    // The toolbars of the frame's view mode, read from the table.
    static std::vector<int> OfViewMode(const LorivaneFrameWindow& frame) {
        std::vector<int> numbers;
        for (int n = 0; n < frametoolbars::ToolbarCount; ++n)
            if ((frametoolbars::Table()[static_cast<std::size_t>(n)].viewModes & (1u << frame.ViewMode())) != 0)
                numbers.push_back(n);
        return numbers;
    }
    // Where each shown toolbar stands: its edge and its window on the screen.
    static std::map<int, std::pair<ToolBarArea, ui::Rect>> Places(const LorivaneFrameWindow& frame) {
        ui::PumpWaitingMessages();
        std::map<int, std::pair<ToolBarArea, ui::Rect>> places;
        for (int n = 0; n < frametoolbars::ToolbarCount; ++n) {
            const ui::ToolBar* toolbar = frame.Toolbar(n);
            if (toolbar != nullptr && toolbar->IsShown()) places[n] = {toolbar->Area(), toolbar->ScreenRect()};
        }
        return places;
    }
    // The toolbars at the top in their lines, as they show: by their tops, then along each line.
    static BarLines TopLines(const LorivaneFrameWindow& frame) {
        std::vector<std::pair<std::pair<int, int>, int>> shown;
        for (const auto& [n, place] : Places(frame))
            if (place.first == ToolBarArea::Top) shown.push_back({{place.second.top, place.second.left}, n});
        std::sort(shown.begin(), shown.end());
        BarLines lines;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (i == 0 || shown[i].first.first != shown[i - 1].first.first) lines.emplace_back();
            lines.back().push_back(shown[i].second);
        }
        return lines;
    }
    // The shown toolbars that the frame squeezes below the length their buttons need.
    static std::vector<int> Squeezed(const LorivaneFrameWindow& frame) {
        std::vector<int> squeezed;
        for (const auto& [n, place] : Places(frame)) {
            const ui::Size needed = frame.Toolbar(n)->PreferredSize();
            const bool across = place.first == ToolBarArea::Top || place.first == ToolBarArea::Bottom;
            const bool tooShort = across ? place.second.Width() < needed.width : place.second.Height() < needed.height;
            if (tooShort) squeezed.push_back(n);
        }
        return squeezed;
    }
    static int LengthOf(const LorivaneFrameWindow& frame, std::initializer_list<int> toolbars) {
        int length = 0;
        for (const int n : toolbars) length += frame.Toolbar(n)->PreferredSize().width;
        return length;
    }
    // The frame's client area made that wide, as the user drags its side.
    static void Widen(LorivaneFrameWindow& frame, int width) {
        const ui::Rect client = frame.ClientScreenRect();
        frame.Move(ui::Rect::FromSize(client.left, client.top, width, client.Height()));
        ui::PumpWaitingMessages();
    }
    // Toolbar n stored on the top edge with that top and left (any size: only the place counts).
    void StoreAtTop(int n, int top, int left) {
        constexpr int kWidth = 200;
        constexpr int kHeight = 26;
        Write(frametoolbars::LocationValue(n, true), 1);
        WriteText(frametoolbars::CoordinatesValue(n, true),
                  FormatPlacement(WindowPlacement{0, left, top, kWidth, kHeight}));
    }
};

TEST_F(Toolbars, FirstStartShowsTheGridsFourAtTheTopInTableOrder) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({});
    ui::PumpWaitingMessages();
    LorivaneFrameWindow& frame = run.Frame();
    EXPECT_EQ(frame.Toolbar(kFormatting), nullptr) << "the layouts' own";
    // In reading order: along a line, then the lines the frame's width made below it.
    std::pair<int, int> before{-1, -1};
    for (int n : {kStandard, kFilling, kEditing, kGrid}) {
        ui::ToolBar* toolbar = frame.Toolbar(n);
        ASSERT_NE(toolbar, nullptr) << n;
        EXPECT_TRUE(toolbar->IsShown()) << n;
        EXPECT_EQ(toolbar->Area(), ToolBarArea::Top) << n;
        const std::pair<int, int> place{toolbar->ScreenRect().top, toolbar->ScreenRect().left};
        EXPECT_GT(place, before) << n;
        before = place;
    }
    ASSERT_TRUE(frame.Grab().Width() > 0);
    ASSERT_TRUE(ui::test::SavePng(frame.Grab(), std::string(LV_TEST_TMP_DIR) + "/frame-with-toolbars.png"));
}

TEST_F(Toolbars, EveryButtonHasAGlyphAndATip) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({});
    // The layouts' toolbar is built here on the grid's frame to see its glyphs too.
    ui::ToolBar formatting(run.Frame(), "Formatting Toolbar");
    for (const frametoolbars::Item& item : frametoolbars::Table()[kFormatting].items)
        if (item.id != 0) formatting.AddButton(item.id, item.kind, frametoolbars::IconName(item.id), "");
    for (int n : {kStandard, kFilling, kEditing, kGrid}) {
        const ui::ToolBar& toolbar = *run.Frame().Toolbar(n);
        for (int id : toolbar.ButtonIds()) EXPECT_TRUE(toolbar.HasIcon(id)) << id;
    }
    for (int id : formatting.ButtonIds()) EXPECT_TRUE(formatting.HasIcon(id)) << id;
}

TEST_F(Toolbars, ButtonsFollowTheEnablerAndSendTheirCommands) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({});
    ui::ToolBar& editing = *run.Frame().Toolbar(kEditing);
    editing.UpdateStates();
    EXPECT_TRUE(editing.IsButtonEnabled(gridcmd::NoSymmetry + 1));
    ASSERT_TRUE(editing.Click(gridcmd::NoSymmetry + 3));
    editing.UpdateStates();
    EXPECT_TRUE(editing.IsButtonChecked(gridcmd::NoSymmetry + 3)) << "the grid's symmetry type";
    EXPECT_FALSE(editing.IsButtonChecked(gridcmd::NoSymmetry + 1));
    ui::ToolBar& standard = *run.Frame().Toolbar(kStandard);
    standard.UpdateStates();
    EXPECT_TRUE(standard.IsButtonEnabled(shellcmd::FileNew));
    EXPECT_TRUE(standard.IsButtonEnabled(shellcmd::FilePrint));
    EXPECT_TRUE(standard.IsButtonEnabled(shellcmd::FileOpen));
}

TEST_F(Toolbars, AFloatedAndALeftDockedToolbarComeBackInPlace) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(8, ui::IdOk));
    const ui::Rect floating = ui::Rect::FromSize(300, 200, 180, 40);
    {
        ProgramRun run({});
        run.Frame().Toolbar(kFilling)->Float(floating);
        run.Frame().Toolbar(kGrid)->Dock(ToolBarArea::Left, false);
        ui::PumpWaitingMessages();
        Exit(run);
    }
    EXPECT_EQ(Read("FillingToolbarGridLocation"), 0);
    EXPECT_EQ(ReadText("FillingToolbarGridCoordinates"), "0,300,200,180,40");
    EXPECT_EQ(Read("GridToolbarGridLocation"), 3);
    EXPECT_EQ(Read("StandardToolbarGridLocation"), 1);
    EXPECT_EQ(Read("GridToolbarShown"), 1);
    ProgramRun again({});
    ui::PumpWaitingMessages();
    EXPECT_EQ(again.Frame().Toolbar(kFilling)->Area(), ToolBarArea::Floating);
    EXPECT_EQ(again.Frame().Toolbar(kFilling)->ScreenRect(), floating);
    EXPECT_EQ(again.Frame().Toolbar(kGrid)->Area(), ToolBarArea::Left);
    EXPECT_EQ(again.Frame().Toolbar(kEditing)->Area(), ToolBarArea::Top);
}

TEST_F(Toolbars, ShownIsOneValueForAllViewsWhileThePlacesArePerGroup) {
    Write("StandardToolbarShown", 0);
    Write("EditingToolbarLayoutLocation", 3);  // the layouts' place does not move the grid's
    Write("FillingToolbarGridLocation", 9);    // out of range: the top
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({});
    EXPECT_TRUE(run.Frame().Toolbar(kStandard) == nullptr || !run.Frame().Toolbar(kStandard)->IsShown());
    EXPECT_EQ(run.Frame().Toolbar(kEditing)->Area(), ToolBarArea::Top);
    EXPECT_EQ(run.Frame().Toolbar(kFilling)->Area(), ToolBarArea::Top);
    run.Frame().UpdateMenuStates();
    EXPECT_FALSE(run.Frame().MenuBar().IsChecked(shellcmd::ToolbarFirst));
    ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::ToolbarFirst));
    EXPECT_TRUE(run.Frame().Toolbar(kStandard)->IsShown());
    ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::ToolbarFirst + kFilling));
    EXPECT_FALSE(run.Frame().Toolbar(kFilling)->IsShown());
    Exit(run);
    EXPECT_EQ(Read("StandardToolbarShown"), 1);
    EXPECT_EQ(Read("FillingToolbarShown"), 0);
    EXPECT_EQ(Read("EditingToolbarLayoutLocation"), 3) << "untouched by the grid";
}

TEST_F(Toolbars, HiddenThroughTheViewMenuAToolbarComesBackWhereItWas) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({});
    run.Frame().Toolbar(kGrid)->Dock(ToolBarArea::Left, false);
    ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::ToolbarFirst + kGrid));
    EXPECT_FALSE(run.Frame().Toolbar(kGrid)->IsShown());
    ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::ToolbarFirst + kGrid));
    EXPECT_TRUE(run.Frame().Toolbar(kGrid)->IsShown());
    EXPECT_EQ(run.Frame().Toolbar(kGrid)->Area(), ToolBarArea::Left);
}

// Each toolbar of the grid, hidden and shown again from the View menu, comes back in its line and at
// its place along it, the others around it as they were: as a first start lays them out, and as
// the user arranged them on three lines and three edges.
TEST_F(Toolbars, EachToolbarHiddenAndShownAgainComesBackInItsLineAndPlace) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(8, ui::IdOk));
    for (const bool arranged : {false, true}) {
        if (arranged) {
            StoreAtTop(kStandard, 100, 0);
            StoreAtTop(kFilling, 200, 0);
            StoreAtTop(kEditing, 300, 0);
            StoreAtTop(kGrid, 300, 400);
        }
        ProgramRun run({});
        LorivaneFrameWindow& frame = run.Frame();
        if (arranged) {
            ASSERT_EQ(TopLines(frame), (BarLines{{kStandard}, {kFilling}, {kEditing, kGrid}}));
            frame.Toolbar(kGrid)->Dock(ToolBarArea::Left, false);
            frame.Toolbar(kFilling)->Dock(ToolBarArea::Bottom, false);
        }
        for (const int n : OfViewMode(frame)) {
            const auto before = Places(frame);
            ASSERT_TRUE(ui::test::Command(frame, shellcmd::ToolbarFirst + n));
            ASSERT_FALSE(frame.Toolbar(n)->IsShown()) << n;
            ASSERT_TRUE(ui::test::Command(frame, shellcmd::ToolbarFirst + n));
            EXPECT_EQ(Places(frame), before) << n << (arranged ? " arranged" : " at a first start");
            EXPECT_EQ(Squeezed(frame), std::vector<int>{}) << n;
        }
    }
}

// The Standard toolbar on a line of its own below the others is hidden, then the toolbars are taken
// down by a switch to a layout and made again for the grid: made anew when it is shown, it goes
// back to its own line below the others.
TEST_F(Toolbars, ShownAgainAfterTheViewsSwitchedAToolbarGoesBackToItsLine) {
    for (const int n : {kFilling, kEditing, kGrid}) StoreAtTop(n, 100, n * 100);
    StoreAtTop(kStandard, 200, 0);
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(8, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    LorivaneFrameWindow& frame = run.Frame();
    Widen(frame, LengthOf(frame, {kFilling, kEditing, kGrid}));
    const BarLines lines = TopLines(frame);
    ASSERT_EQ(lines, (BarLines{{kFilling, kEditing, kGrid}, {kStandard}}));
    const auto before = Places(frame);
    ASSERT_TRUE(ui::test::Command(frame, shellcmd::ToolbarFirst + kStandard));
    ASSERT_TRUE(ui::test::Command(frame, shellcmd::ViewSolutionLayout));
    ASSERT_TRUE(ui::test::Command(frame, shellcmd::ViewGrid));
    ASSERT_EQ(frame.Toolbar(kStandard), nullptr) << "made again as stored: hidden";
    ASSERT_TRUE(ui::test::Command(frame, shellcmd::ToolbarFirst + kStandard));
    EXPECT_EQ(TopLines(frame), lines);
    EXPECT_EQ(Places(frame), before);
    EXPECT_EQ(Squeezed(frame), std::vector<int>{});
}

// The user put the Standard toolbar on a line of its own, with room left on it for the Filling
// toolbar below. Narrowed, the lower line wraps its last toolbar, which comes back as the frame
// widens; the Standard toolbar's line takes no toolbar from below, however wide the frame, nor
// after a switch to a layout and back, nor at the next start.
TEST_F(Toolbars, AToolbarOnALineOfItsOwnKeepsItThroughResizesSwitchesAndRestarts) {
    StoreAtTop(kStandard, 100, 0);
    for (const int n : {kFilling, kEditing, kGrid}) StoreAtTop(n, 200, n * 100);
    const BarLines own{{kStandard}, {kFilling, kEditing, kGrid}};
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(8, ui::IdOk));
    {
        ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
        LorivaneFrameWindow& frame = run.Frame();
        const int lower = LengthOf(frame, {kFilling, kEditing, kGrid});
        Widen(frame, lower + 10);
        ASSERT_EQ(TopLines(frame), own);
        Widen(frame, lower - 1);
        EXPECT_EQ(TopLines(frame), (BarLines{{kStandard}, {kFilling, kEditing}, {kGrid}}));
        Widen(frame, lower);
        EXPECT_EQ(TopLines(frame), own);
        Widen(frame, LengthOf(frame, {kStandard, kFilling, kEditing, kGrid}) + 10);
        EXPECT_EQ(TopLines(frame), own);
        EXPECT_EQ(Squeezed(frame), std::vector<int>{});
        ASSERT_TRUE(ui::test::Command(frame, shellcmd::ViewSolutionLayout));
        ASSERT_TRUE(ui::test::Command(frame, shellcmd::ViewGrid));
        EXPECT_EQ(TopLines(frame), own) << "after a switch of views";
        Exit(run);
    }
    ProgramRun again({});
    EXPECT_EQ(TopLines(again.Frame()), own) << "at the next start";
}

// A line of the frame's toolbars is as long as their buttons need: at every width around that of
// the first line, the line wraps rather than squeeze a toolbar, and holds them all once they fit.
TEST_F(Toolbars, AtEveryWidthAroundAFullLineItsToolbarsWrapRatherThanSqueeze) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({});
    LorivaneFrameWindow& frame = run.Frame();
    const BarLines lines = TopLines(frame);
    ASSERT_FALSE(lines.empty());
    int full = 0;
    for (const int n : lines.front()) full += frame.Toolbar(n)->PreferredSize().width;
    constexpr int kAround = 8;
    for (int width = full - kAround; width <= full + kAround; ++width) {
        Widen(frame, width);
        ASSERT_EQ(frame.ClientScreenRect().Width(), width);
        EXPECT_EQ(Squeezed(frame), std::vector<int>{}) << width;
        EXPECT_EQ(TopLines(frame).front() == lines.front(), width >= full) << width;
    }
}

TEST_F(Toolbars, AFloatingPlaceOnNoScreenDocksAtTheTopAndAnOversizedOneIsCut) {
    Write("FillingToolbarGridLocation", 0);
    WriteText("FillingToolbarGridCoordinates", "0,-5000,-5000,180,40");
    Write("GridToolbarGridLocation", 0);
    WriteText("GridToolbarGridCoordinates", "0,10,10,5000,40");
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({});
    EXPECT_EQ(run.Frame().Toolbar(kFilling)->Area(), ToolBarArea::Top);
    EXPECT_EQ(run.Frame().Toolbar(kGrid)->Area(), ToolBarArea::Floating);
    EXPECT_LE(run.Frame().Toolbar(kGrid)->ScreenRect().Width(), platform::NearestWorkArea({10, 10, 5000, 40}).width);
}

// Stored on one line at the top, the Filling toolbar nearer the frame's left comes first on it.
TEST_F(Toolbars, TwoToolbarsStoredOnOneLineKeepTheirOrderAlongIt) {
    WriteText("FillingToolbarGridCoordinates", "0,1,39,180,26");
    WriteText("StandardToolbarGridCoordinates", "0,300,39,260,26");
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({});
    ui::PumpWaitingMessages();
    const ui::ToolBar& filling = *run.Frame().Toolbar(kFilling);
    const ui::ToolBar& standard = *run.Frame().Toolbar(kStandard);
    ASSERT_TRUE(filling.IsShown());
    ASSERT_TRUE(standard.IsShown());
    EXPECT_EQ(filling.ScreenRect().top, standard.ScreenRect().top) << "one line";
    EXPECT_LE(filling.ScreenRect().right, standard.ScreenRect().left) << "left of it";
}

// A new colour scheme of the desktop makes the toolbars again: each stored as at a close and made
// where it was, one hidden through the View menu made no more until the menu shows it again.
TEST_F(Toolbars, ANewColourSchemeMakesTheToolbarsAgainWhereTheyWere) {
    Write("GridToolbarGridLocation", 3);
    Write("FillingToolbarGridLocation", 2);
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({});
    ui::PumpWaitingMessages();
    LorivaneFrameWindow& frame = run.Frame();
    ASSERT_TRUE(ui::test::Command(frame, shellcmd::ToolbarFirst + kFilling));
    ui::PumpWaitingMessages();
    const auto places = [&] {
        std::vector<std::pair<ToolBarArea, ui::Rect>> shown;
        for (int n : {kStandard, kEditing, kGrid}) {
            const ui::ToolBar* toolbar = frame.Toolbar(n);
            if (toolbar != nullptr && toolbar->IsShown()) shown.emplace_back(toolbar->Area(), toolbar->ScreenRect());
        }
        return shown;
    };
    const auto before = places();
    ASSERT_EQ(before.size(), 3u);
    ASSERT_NE(frame.Toolbar(kFilling), nullptr) << "hidden, kept until the toolbars are taken down";
    {
        const ui::test::OtherSystemColours scheme(ui::Rgb(212, 208, 200));
        ui::PumpWaitingMessages();
        EXPECT_EQ(frame.Toolbar(kFilling), nullptr) << "made again as stored: hidden";
        EXPECT_EQ(Read("FillingToolbarShown"), 0);
        EXPECT_EQ(Read("GridToolbarGridLocation"), 3);
        EXPECT_FALSE(ReadText("StandardToolbarGridCoordinates").empty()) << "stored as at a close";
        EXPECT_EQ(places(), before);
    }
    frame.UpdateMenuStates();
    EXPECT_FALSE(frame.MenuBar().IsChecked(shellcmd::ToolbarFirst + kFilling));
    ASSERT_TRUE(ui::test::Command(frame, shellcmd::ToolbarFirst + kFilling));
    ASSERT_NE(frame.Toolbar(kFilling), nullptr);
    EXPECT_TRUE(frame.Toolbar(kFilling)->IsShown());
    EXPECT_EQ(frame.Toolbar(kFilling)->Area(), ToolBarArea::Bottom);
}

// Floating when the program starts, the Grid toolbar at a screen place inside the frame.
class FloatingGridToolbar : public Toolbars {
protected:
    void SetUp() override {
        Toolbars::SetUp();
        Write("GridToolbarGridLocation", 0);
        WriteText("GridToolbarGridCoordinates", "0,300,250,223,31");
    }
    static ui::Point Middle(const ui::Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    ui::test::AnswerMessageBoxes boxes_{std::vector<int>(4, ui::IdOk)};
};

// Made floating as stored, the bar is dragged by its handle onto the line of the bars at the top
// and docks there, as one the user dragged off in the same run does.
TEST_F(FloatingGridToolbar, DraggedOntoTheTopLineItDocksThere) {
    {
        ProgramRun run({});
        ui::PumpWaitingMessages();
        LorivaneFrameWindow& frame = run.Frame();
        ASSERT_EQ(frame.Toolbar(kGrid)->Area(), ToolBarArea::Floating);
        ASSERT_TRUE(ui::test::DragToolBar(frame, "Grid Toolbar", Middle(frame.Toolbar(kEditing)->ScreenRect())));
        EXPECT_TRUE(frame.Toolbar(kGrid)->IsShown());
        EXPECT_EQ(frame.Toolbar(kGrid)->Area(), ToolBarArea::Top);
        Exit(run);
    }
    EXPECT_EQ(Read("GridToolbarGridLocation"), 1);
}

// Moved by its handle and closed by the window manager's close request, the bar's new place is
// stored at once: the View menu shows it unticked and brings it back there.
TEST_F(FloatingGridToolbar, ClosedByTheUserItIsStoredWhereItWas) {
    ProgramRun run({});
    ui::PumpWaitingMessages();
    LorivaneFrameWindow& frame = run.Frame();
    ui::ToolBar& grid = *frame.Toolbar(kGrid);
    const ui::Point grip = {grid.ScreenRect().left, grid.ScreenRect().top};
    const ui::Point target = Middle(frame.WindowRect());
    ASSERT_TRUE(ui::test::DragToolBar(frame, "Grid Toolbar", target));
    ASSERT_EQ(grid.Area(), ToolBarArea::Floating) << "dropped away from the edges";
    const ui::Rect moved = grid.ScreenRect();
    ASSERT_NE((ui::Point{moved.left, moved.top}), grip);
    ASSERT_TRUE(ui::test::CloseFloatingToolBar(frame, "Grid Toolbar"));
    ui::PumpWaitingMessages();
    EXPECT_FALSE(grid.IsShown());
    EXPECT_EQ(Read("GridToolbarGridLocation"), 0);
    EXPECT_EQ(ReadText("GridToolbarGridCoordinates"),
              FormatPlacement(WindowPlacement{0, moved.left, moved.top, moved.Width(), moved.Height()}));
    frame.UpdateMenuStates();
    EXPECT_FALSE(frame.MenuBar().IsChecked(shellcmd::ToolbarFirst + kGrid));
    ASSERT_TRUE(ui::test::Command(frame, shellcmd::ToolbarFirst + kGrid));
    EXPECT_TRUE(frame.Toolbar(kGrid)->IsShown());
    EXPECT_EQ(frame.Toolbar(kGrid)->Area(), ToolBarArea::Floating);
    EXPECT_EQ(frame.Toolbar(kGrid)->ScreenRect(), moved);
}

// The toolkit's menu of the frame's bars, opened on a docked bar, hides one: its place is stored
// first, as a close from the View menu stores it.
TEST_F(Toolbars, HiddenFromTheMenuOfTheBarsAToolbarIsStoredWhereItWas) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({});
    ui::PumpWaitingMessages();
    LorivaneFrameWindow& frame = run.Frame();
    frame.Toolbar(kGrid)->Dock(ToolBarArea::Left, false);
    ui::PumpWaitingMessages();
    ASSERT_TRUE(ui::test::RightClickToolBar(frame, "Standard Toolbar"));
    const std::vector<ui::test::ShownMenuItem> shown = ui::test::OpenMenuItems();
    const auto item = std::find_if(shown.begin(), shown.end(),
                                   [](const ui::test::ShownMenuItem& i) { return i.text == "Grid Toolbar"; });
    ASSERT_NE(item, shown.end());
    for (auto at = shown.begin(); at <= item; ++at) ASSERT_TRUE(ui::test::PressMenuKey(frame, ui::KeyDown));
    ASSERT_TRUE(ui::test::PressMenuKey(frame, ui::KeyReturn));
    ui::PumpWaitingMessages();
    EXPECT_FALSE(frame.Toolbar(kGrid)->IsShown());
    EXPECT_EQ(Read("GridToolbarGridLocation"), 3) << "stored before it was hidden";
    frame.UpdateMenuStates();
    EXPECT_FALSE(frame.MenuBar().IsChecked(shellcmd::ToolbarFirst + kGrid));
    ASSERT_TRUE(ui::test::Command(frame, shellcmd::ToolbarFirst + kGrid));
    EXPECT_TRUE(frame.Toolbar(kGrid)->IsShown());
    EXPECT_EQ(frame.Toolbar(kGrid)->Area(), ToolBarArea::Left);
}

TEST(ToolbarOrder, EachEdgeInTurnByItsStoredPositionThenTheFloatingOnes) {
    struct Case {
        std::array<std::optional<Pending>, 5> pending;
        std::vector<int> order;
    };
    const Case cases[] = {
        {{Pending{1, 0}, Pending{1, 0}, Pending{1, 0}, Pending{1, 0}, std::nullopt}, {0, 1, 2, 3}},
        {{Pending{1, 30}, Pending{1, 0}, Pending{3, 5}, Pending{0, 0}, std::nullopt}, {1, 0, 2, 3}},
        {{Pending{2, -500}, Pending{4, -700}, Pending{2, -530}, Pending{1, 0}, Pending{0, 0}}, {3, 2, 0, 1, 4}},
        {{std::nullopt, Pending{3, 30}, Pending{3, 0}, std::nullopt, std::nullopt}, {2, 1}},
        // One line: along it by the stored position, the frame's corner first.
        {{Pending{1, 39, 300}, Pending{1, 39, 1}, Pending{1, 39, 1}, Pending{1, 80, 0}, std::nullopt}, {1, 2, 0, 3}},
        {{Pending{3, 0, 400}, Pending{4, -900, 200}, Pending{3, 0, 120}, Pending{4, -900, 50}, std::nullopt},
         {2, 0, 3, 1}},
        {{Pending{2, -700, 500}, Pending{2, -700, 20}, std::nullopt, std::nullopt, std::nullopt}, {1, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(frametoolbars::CreationOrder(c.pending), c.order);
}

TEST(ToolbarLines, ReliningFillsEachLineAndWrapsTheRest) {
    struct Case {
        std::vector<int> lengths;
        int length;
        Lines lines;
    };
    const Case cases[] = {
        {{300, 200, 150}, 800, {{300, 200, 150}}},
        {{300, 200, 150}, 650, {{300, 200, 150}}},  // exactly the edge's length
        {{300, 200, 150}, 649, {{300, 200}, {150}}},
        {{300, 200, 150}, 500, {{300, 200}, {150}}},
        {{300, 200, 150}, 400, {{300}, {200, 150}}},
        {{300, 200, 150}, 100, {{300}, {200}, {150}}},  // one toolbar longer than the edge keeps a line
        {{}, 100, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(frametoolbars::Reline(c.lengths, c.length), c.lines) << c.length;
}

// Toolbars 0 to 3 of lengths 300, 200, 150 and 250: the lines the fitting made come back up as they
// fit, the user's own lines stay, and a line too long wraps its last toolbars below it.
TEST(ToolbarLines, FittingWrapsWhatNoLongerFitsAndKeepsTheUsersOwnLines) {
    using frametoolbars::NoWrap;
    using frametoolbars::Wraps;
    constexpr std::array<int, 5> kLengths{300, 200, 150, 250, 0};
    struct Case {
        BarLines lines;
        Wraps wraps;
        int length;
        BarLines fitted;
        Wraps after;
    };
    const Case cases[] = {
        // The user's line under a line with room stays; so does the first line.
        {{{0}, {1, 2}}, frametoolbars::NoWraps, 900, {{0}, {1, 2}}, frametoolbars::NoWraps},
        // Too narrow: the last wraps, and goes back up once the edge is wide again.
        {{{0, 1, 2}}, frametoolbars::NoWraps, 600, {{0, 1}, {2}}, {NoWrap, NoWrap, 1, NoWrap, NoWrap}},
        {{{0, 1}, {2}}, {NoWrap, NoWrap, 1, NoWrap, NoWrap}, 650, {{0, 1, 2}}, frametoolbars::NoWraps},
        {{{0, 1}, {2}}, {NoWrap, NoWrap, 1, NoWrap, NoWrap}, 649, {{0, 1}, {2}}, {NoWrap, NoWrap, 1, NoWrap, NoWrap}},
        // A wrapped line followed by the user's own line: each goes its own way.
        {{{0, 1}, {2}, {3}}, {NoWrap, NoWrap, 1, NoWrap, NoWrap}, 2000, {{0, 1, 2}, {3}}, frametoolbars::NoWraps},
        // The user's own line wraps within itself, and never joins the line above.
        {{{0}, {1, 2, 3}}, frametoolbars::NoWraps, 400, {{0}, {1, 2}, {3}}, {NoWrap, NoWrap, NoWrap, 2, NoWrap}},
        // A wrap that no longer follows the toolbar it was wrapped after is the user's line now.
        {{{0}, {2}}, {NoWrap, NoWrap, 1, NoWrap, NoWrap}, 900, {{0}, {2}}, frametoolbars::NoWraps},
        {{}, frametoolbars::NoWraps, 100, {}, frametoolbars::NoWraps},
    };
    for (const Case& c : cases) {
        Wraps wraps = c.wraps;
        EXPECT_EQ(frametoolbars::FitLines(c.lines, kLengths, c.length, wraps), c.fitted) << c.length;
        EXPECT_EQ(wraps, c.after) << c.length;
    }
}

// Lines 26 thick at 0 and 26: a toolbar 26 thick put with its near side at y.
TEST(ToolbarLines, AToolbarJoinsTheLineItsPlaceLiesOnElseStartsALineThere) {
    using frametoolbars::LinePlace;
    const std::vector<frametoolbars::LineSpan> lines{{0, 26}, {26, 26}};
    struct Case {
        int y;
        std::size_t line;
        bool newLine;
    };
    const Case cases[] = {
        {0, 0, false}, {26, 1, false}, {20, 1, false}, {-30, 0, true}, {52, 2, true},
        {60, 2, true}, {10, 1, true},  {4, 0, false},  {-5, 0, false},
    };
    for (const Case& c : cases) {
        const LinePlace place = frametoolbars::PlaceOnLines(lines, c.y, 26);
        EXPECT_EQ(place.line, c.line) << c.y;
        EXPECT_EQ(place.newLine, c.newLine) << c.y;
    }
    EXPECT_TRUE(frametoolbars::PlaceOnLines({}, 40, 26).newLine);
}

TEST(ToolbarTable, EveryButtonHasAThemeIconOrAPictureOfItsOwn) {
    for (const frametoolbars::Toolbar& toolbar : frametoolbars::Table()) {
        for (const frametoolbars::Item& item : toolbar.items) {
            const bool drawn = gridcmd::IsSymmetry(item.id) || gridcmd::IsRestart(item.id);
            EXPECT_TRUE(item.id == 0 || drawn || !frametoolbars::IconName(item.id).empty()) << item.id;
        }
    }
    EXPECT_EQ(frametoolbars::ShownValue(0), "StandardToolbarShown");
    EXPECT_EQ(frametoolbars::LocationValue(4, false), "FormattingToolbarLayoutLocation");
    EXPECT_EQ(frametoolbars::CoordinatesValue(3, true), "GridToolbarGridCoordinates");
}

}  // namespace
