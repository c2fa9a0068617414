// Every drag of the grid view, by mouse and by keys, gives the same result wherever the pointer
// rests while the edit refreshes the view: off the grid, on the drag's start, over another light.
#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../document/GridTestSupport.h"
#include "ShellTesting.h"
#include "gridedit/GridCommands.h"

namespace {

using shell_test::ProgramRun;
using Mode = GridViewWindows::DragMode;

// Half-turn symmetric, with a light on the axis (row 4, columns 2 to 6) and rows of blocks to
// draw new lights over.
const std::vector<std::string> kGrid = {
    ".........", ".#.#.#.#.", ".........", "#########", "##.....##", "#########", ".........", ".#.#.#.#.", ".........",
};

// Where in a cell a point lies: the middle, or just inside one side, where a press takes a light.
enum class Part { Middle, Top, Left, Right };

// Where the pointer rests while a drag's edit refreshes the view. A mouse drag rests where it is
// let go: off the grid, in the middle of the cell the drag ends on, or on a light's side, each
// point ending the drag on the same cell.
enum class Place { OffGrid, DragStart, OtherLight };
constexpr Place kPlaces[] = {Place::OffGrid, Place::DragStart, Place::OtherLight};

std::string PlaceName(Place place, GridViewWindows::DragBy by) {
    const bool mouse = by == GridViewWindows::DragBy::Mouse;
    switch (place) {
        case Place::OffGrid:
            return mouse ? "let go off the grid" : "resting off the grid";
        case Place::DragStart:
            return mouse ? "let go in the middle of the drag's last cell" : "resting on the drag's start";
        case Place::OtherLight:
            return mouse ? "let go on a light's side" : "resting over another light";
    }
    return {};
}

class GridDrag : public shell_test::SettingsFixture {
protected:
    // The fixture grid written as a document of the test's own, with the given symmetry.
    std::string WriteGrid(int symmetry) {
        Grid grid;
        testing_support::BlockedGrid(grid, kGrid);
        grid.Setting(GridSetting::SymmetryType).SetOverride(symmetry);
        const std::string path = Path("drag.lvm");
        std::ofstream out(path, std::ios::binary);
        grid.WriteNative(out, Grid::WriteComplete);
        return path;
    }
};

int CellWidthOn(GridViewWindows& view) { return view.Dimension(CellWidth).GetScaled(view.XScale()); }
int CellHeightOn(GridViewWindows& view) { return view.Dimension(CellHeight).GetScaled(view.YScale()); }
ui::Point GridCorner(GridViewWindows& view) {
    const ui::Point scroll = view.ScrollPosition();
    return {view.GridOrigin() + view.Dimension(BorderWidth).GetScaled(view.XScale()) - scroll.x,
            view.GridOrigin() + view.Dimension(BorderHeight).GetScaled(view.YScale()) - scroll.y};
}

ui::Point PointIn(GridViewWindows& view, int column, int row, Part part = Part::Middle) {
    const int cw = CellWidthOn(view);
    const int ch = CellHeightOn(view);
    const ui::Point corner = GridCorner(view);
    const int left = corner.x + column * cw;
    const int top = corner.y + row * ch;
    switch (part) {
        case Part::Top:
            return {left + cw / 2, top + 1};
        case Part::Left:
            return {left + 1, top + ch / 2};
        case Part::Right:
            return {left + cw - 2, top + ch / 2};
        case Part::Middle:
            break;
    }
    return {left + cw / 2, top + ch / 2};
}

// A point of the view beside a row of the grid, to its left or right.
ui::Point BesideRow(GridViewWindows& view, int row, bool right) {
    const ui::Point middle = PointIn(view, 0, row);
    const int x = right ? GridCorner(view).x + kGrid.front().size() * CellWidthOn(view) + 3 : GridCorner(view).x - 2;
    return {x, middle.y};
}

// The drag a case began, as the view held it while it was under way.
std::optional<GridViewWindows::Drag> gBegun;

// A point of the grid view: a part of a cell, or beside a row when the column lies outside the grid.
struct Spot {
    int column;
    int row;
    Part part = Part::Middle;
};

ui::Point PointOf(GridViewWindows& view, const Spot& spot) {
    const int columns = static_cast<int>(kGrid.front().size());
    if (spot.column < 0 || spot.column >= columns) return BesideRow(view, spot.row, spot.column >= columns);
    return PointIn(view, spot.column, spot.row, spot.part);
}

void DragWithMouse(GridViewWindows& view, ui::Point from, ui::Point to) {
    ASSERT_TRUE(ui::test::PressIn(view, from));
    ASSERT_TRUE(view.DragUnderWay());
    gBegun = view.DragUnderWay();
    ASSERT_TRUE(ui::test::MoveHeldIn(view, to));
    ASSERT_TRUE(ui::test::ReleaseIn(view, to));
}

// Alt held through the arrows, then let go, as a hand draws with the keys.
void DragWithKeys(GridViewWindows& view, const std::vector<int>& arrows) {
    ASSERT_TRUE(ui::test::HoldDownKeyIn(view, ui::KeyAlt));
    for (int arrow : arrows) ASSERT_TRUE(ui::test::PressKeyWhileHeldIn(view, arrow, ui::AltHeld));
    ASSERT_TRUE(view.DragUnderWay());
    gBegun = view.DragUnderWay();
    ASSERT_TRUE(ui::test::LetGoKeyIn(view, ui::KeyAlt));
    ASSERT_FALSE(view.DragUnderWay());
}

Light* AcrossAt(ProgramRun& run, int column, int row) { return run.grid.CellAt(column, row)->GetLight(true); }

std::string ExtentOf(const Light* light) {
    return light != nullptr ? testing_support::ExtentText(light->Extent()) : std::string("none");
}

// Makes the axis light current with the caret where a press on its top side at that column puts it.
void SelectAxisLight(GridViewWindows& view, int column) {
    ASSERT_TRUE(ui::test::ClickIn(view, PointIn(view, column, 4, Part::Top)));
}

// What a case leaves behind, compared among the places and with what the Parts give.
struct Outcome {
    std::string light;  // the extent of the light the drag made or moved
    std::string current;
    std::string selected;
    int caret = 0;
    std::size_t undoSteps = 0;
    std::string undo;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << "light " << o.light << ", current " << o.current << ", selected " << o.selected << ", caret "
               << o.caret << ", " << o.undoSteps << " undo steps, last \"" << o.undo << '"';
}

std::string CellText(const Cell* cell) {
    return cell != nullptr ? std::to_string(cell->Column()) + ',' + std::to_string(cell->Row()) : std::string("none");
}

std::string CurrentOf(GridViewWindows& view) {
    if (view.CurrentCell() != nullptr) return "cell " + CellText(view.CurrentCell());
    return "light " + ExtentOf(view.CurrentLight());
}

std::string SelectedOf(GridViewWindows& view) {
    std::string selected;
    for (const Light* light : view.SelectedLights()) selected += ExtentOf(light) + "; ";
    for (const Cell* cell : view.SelectedCells()) selected += CellText(cell) + "; ";
    return selected;
}

using Act = std::function<void(ProgramRun&, Place)>;

struct DragCase {
    const char* name;
    Mode mode;
    GridViewWindows::DragBy by;
    int symmetry;
    // Sets up the selection, rests the pointer (or lets the mouse go) at the place, and drags.
    Act act;
    // The light to report, found after the drag.
    std::function<Light*(ProgramRun&)> light;
    Outcome expected;
};

// The pointer rests at the place before the keys: off the grid, on the drag's start cell, or on the
// top side of the across light of row 2, where a press would take that light whole.
void RestPointer(GridViewWindows& view, Place place, int startColumn, int startRow) {
    const ui::Point at = place == Place::OffGrid     ? BesideRow(view, 3, false)
                         : place == Place::DragStart ? PointIn(view, startColumn, startRow)
                                                     : PointIn(view, 5, 2, Part::Top);
    ASSERT_TRUE(ui::test::MoveMouseIn(view, at));
}

// A mouse drag from a point to where the place says, after a letter typed into the axis light when
// asked: the three points given for the places end the drag on the same cell.
Act DragByMouse(bool typeFirst, Spot from, Spot offGrid, Spot middle, Spot overLight) {
    return [=](ProgramRun& run, Place place) {
        GridViewWindows& view = run.View();
        if (typeFirst) {
            SelectAxisLight(view, 4);
            ASSERT_TRUE(ui::test::TypeIn(view, "A"));
        }
        const Spot end = place == Place::OffGrid ? offGrid : place == Place::DragStart ? middle : overLight;
        DragWithMouse(view, PointOf(view, from), PointOf(view, end));
    };
}

// Alt+Right twice from the cell (1, 3), selected by a click, or left current with nothing selected.
Act NewLightByKeys(bool deselect) {
    return [deselect](ProgramRun& run, Place place) {
        GridViewWindows& view = run.View();
        ASSERT_TRUE(ui::test::ClickIn(view, PointIn(view, 1, 3)));
        if (deselect) {
            ASSERT_TRUE(ui::test::PressKeyIn(view, ui::KeySpace, ui::ControlHeld));
            ASSERT_TRUE(view.SelectedCells().empty());
        }
        RestPointer(view, place, 1, 3);
        DragWithKeys(view, {ui::KeyRight, ui::KeyRight});
    };
}

// The axis light selected with the caret at its middle cell, or where a key puts it, then an
// arrow twice with Alt held.
Act AxisLightByKeys(std::optional<int> caretKey, int arrow) {
    return [caretKey, arrow](ProgramRun& run, Place place) {
        GridViewWindows& view = run.View();
        SelectAxisLight(view, 4);
        if (caretKey) {
            ASSERT_TRUE(ui::test::PressKeyIn(view, *caretKey));
        }
        RestPointer(view, place, 2, 4);
        DragWithKeys(view, {arrow, arrow});
    };
}

const Outcome kNewLightOfRow3{"(1,3)-(3,3) 1,0", "cell 3,3", "3,3; ", 0, 1, "Add Light"};

std::vector<DragCase> Cases() {
    using By = GridViewWindows::DragBy;
    return {
        // Row 2's light lies beside the drags' rows: the outline keeps to its row where the
        // columns run further than the rows.
        {"a light's last end dragged out to the grid's edge",
         Mode::MoveLastEnd,
         By::Mouse,
         0,
         DragByMouse(false, {6, 4, Part::Right}, {9, 4}, {8, 4}, {8, 2, Part::Top}),
         [](ProgramRun& run) { return AcrossAt(run, 2, 4); },
         {"(2,4)-(8,4) 1,0", "light (2,4)-(8,4) 1,0", "(2,4)-(8,4) 1,0; ", 6, 1, "Move Light"}},
        {"a letter typed, then the first end of the light on the axis dragged out",
         Mode::MoveFirstEnd,
         By::Mouse,
         1,
         DragByMouse(true, {2, 4, Part::Left}, {-1, 4}, {0, 4}, {0, 2, Part::Top}),
         [](ProgramRun& run) { return AcrossAt(run, 4, 4); },
         {"(0,4)-(8,4) 1,0", "light (0,4)-(8,4) 1,0", "(0,4)-(8,4) 1,0; ", 0, 2, "Move Light"}},
        {"a letter typed, then a new light drawn over blocks",
         Mode::Create,
         By::Mouse,
         0,
         DragByMouse(true, {5, 3}, {9, 3}, {8, 3}, {8, 2, Part::Top}),
         [](ProgramRun& run) { return AcrossAt(run, 5, 3); },
         {"(5,3)-(8,3) 1,0", "light (5,3)-(8,3) 1,0", "(5,3)-(8,3) 1,0; ", 0, 2, "Add Light"}},
        // A whole light follows the pointer both ways and stays inside the grid.
        {"a light moved whole by its side",
         Mode::MoveWhole,
         By::Mouse,
         0,
         DragByMouse(false, {4, 4, Part::Top}, {-1, 4}, {2, 4}, {2, 4, Part::Top}),
         [](ProgramRun& run) { return AcrossAt(run, 0, 4); },
         {"(0,4)-(4,4) 1,0", "light (0,4)-(4,4) 1,0", "(0,4)-(4,4) 1,0; ", 2, 1, "Move Light"}},
        {"the lights of an area armed by the Select menu",
         Mode::AreaLights,
         By::Mouse,
         0,
         [](ProgramRun& run, Place place) {
             GridViewWindows& view = run.View();
             RestPointer(view, place, 0, 0);
             ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::SelectLightsWithinArea));
             DragWithMouse(view, PointIn(view, 0, 0), PointIn(view, 2, 0));
         },
         [](ProgramRun&) { return nullptr; },
         {"none", "light (0,0)-(8,0) 1,0", "(0,0)-(8,0) 1,0; (0,0)-(0,2) 0,1; (2,0)-(2,2) 0,1; ", 0, 0, ""}},
        {"the cells of an area armed by the Select menu",
         Mode::AreaCells,
         By::Mouse,
         0,
         [](ProgramRun& run, Place place) {
             GridViewWindows& view = run.View();
             RestPointer(view, place, 0, 0);
             ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::SelectCellsWithinArea));
             DragWithMouse(view, PointIn(view, 1, 1), PointIn(view, 2, 2));
         },
         [](ProgramRun&) { return nullptr; },
         {"none", "cell 1,1", "1,1; 2,1; 1,2; 2,2; ", 0, 0, ""}},
        {"Alt+Right twice from a selected cell", Mode::Create, By::Keyboard, 0, NewLightByKeys(false),
         [](ProgramRun& run) { return AcrossAt(run, 1, 3); }, kNewLightOfRow3},
        {"Alt+Right twice with nothing selected", Mode::Create, By::Keyboard, 0, NewLightByKeys(true),
         [](ProgramRun& run) { return AcrossAt(run, 1, 3); }, kNewLightOfRow3},
        {"Alt+Left twice with the caret at a light's start",
         Mode::MoveFirstEnd,
         By::Keyboard,
         0,
         AxisLightByKeys(ui::KeyHome, ui::KeyLeft),
         [](ProgramRun& run) { return AcrossAt(run, 0, 4); },
         {"(0,4)-(6,4) 1,0", "light (0,4)-(6,4) 1,0", "(0,4)-(6,4) 1,0; ", 0, 1, "Move Light"}},
        {"Alt+Right twice with the caret at a light's end",
         Mode::MoveLastEnd,
         By::Keyboard,
         0,
         AxisLightByKeys(ui::KeyEnd, ui::KeyRight),
         [](ProgramRun& run) { return AcrossAt(run, 8, 4); },
         {"(2,4)-(8,4) 1,0", "light (2,4)-(8,4) 1,0", "(2,4)-(8,4) 1,0; ", 6, 1, "Move Light"}},
        {"Alt+Left twice with the caret inside a light",
         Mode::MoveWhole,
         By::Keyboard,
         0,
         AxisLightByKeys(std::nullopt, ui::KeyLeft),
         [](ProgramRun& run) { return AcrossAt(run, 0, 4); },
         {"(0,4)-(4,4) 1,0", "light (0,4)-(4,4) 1,0", "(0,4)-(4,4) 1,0; ", 2, 1, "Move Light"}},
    };
}

Outcome RunCase(ProgramRun& run, const DragCase& drag, Place place) {
    GridViewWindows& view = run.View();
    gBegun.reset();
    drag.act(run, place);
    // The drag the case began is of the case's mode, as the view held it under way.
    EXPECT_TRUE(gBegun && gBegun->mode == drag.mode && gBegun->by == drag.by);
    return Outcome{ExtentOf(drag.light(run)), CurrentOf(view),          SelectedOf(view),
                   view.TypingPosition(),     run.grid.UndoStepCount(), run.grid.UndoDescription()};
}

TEST_F(GridDrag, EveryDragGivesTheSameResultWhereverThePointerRests) {
    const std::vector<DragCase> cases = Cases();
    // Every drag the view offers has its case, by mouse and, but for an area, by keys.
    const auto covered = [&](Mode mode, GridViewWindows::DragBy by) {
        return std::any_of(cases.begin(), cases.end(), [&](const DragCase& c) { return c.mode == mode && c.by == by; });
    };
    for (const Mode mode : GridViewWindows::kDragModes) {
        EXPECT_TRUE(covered(mode, GridViewWindows::DragBy::Mouse)) << "drag mode " << static_cast<int>(mode);
        const bool area = mode == Mode::AreaLights || mode == Mode::AreaCells;
        EXPECT_TRUE(area || covered(mode, GridViewWindows::DragBy::Keyboard)) << "drag mode " << static_cast<int>(mode);
    }
    for (const DragCase& drag : cases) {
        for (const Place place : kPlaces) {
            SCOPED_TRACE(std::string(drag.name) + ", the pointer " + PlaceName(place, drag.by));
            const std::string path = WriteGrid(drag.symmetry);
            ProgramRun run({path});
            EXPECT_EQ(RunCase(run, drag, place), drag.expected);
        }
    }
}

}  // namespace
