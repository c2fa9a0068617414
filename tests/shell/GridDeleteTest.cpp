// A grid right after each kind of edit that takes a light off cells looks and selects as the same
// grid read back from its file: no light is left where the painter or the selection moves miss it.
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../document/GridTestSupport.h"
#include "ShellTesting.h"

namespace {

using shell_test::ProgramRun;

class GridDelete : public shell_test::SettingsFixture {
protected:
    // A barred grid with a light along every row and column: every down light starts on 1a.
    std::string WriteBarredGrid() {
        Grid grid;
        testing_support::FullGrid(grid, 5, 5, false);
        const std::string path = Path("barred.lvm");
        std::ofstream out(path, std::ios::binary);
        grid.WriteNative(out, Grid::WriteComplete);
        return path;
    }
};

ui::Point CellPoint(GridViewWindows& view, int column, int row, int dy = 0) {
    const int cw = view.Dimension(CellWidth).GetScaled(view.XScale());
    const int ch = view.Dimension(CellHeight).GetScaled(view.YScale());
    const ui::Point scroll = view.ScrollPosition();
    const int left = view.GridOrigin() + view.Dimension(BorderWidth).GetScaled(view.XScale()) - scroll.x;
    const int top = view.GridOrigin() + view.Dimension(BorderHeight).GetScaled(view.YScale()) - scroll.y;
    return {left + column * cw + cw / 2, top + row * ch + (dy == 0 ? ch / 2 : dy > 0 ? ch - 2 : 1)};
}

std::string SelectionText(GridViewWindows& view) {
    std::string text;
    for (Light* light : view.SelectedLights()) text += light->Label(true) + "; ";
    for (const Cell* cell : view.SelectedCells())
        text += std::to_string(cell->Column()) + ',' + std::to_string(cell->Row()) + "; ";
    return text;
}

// What the view shows and selects as a hand steps through the lights from the top-left cell.
struct Looks {
    std::vector<std::string> selections;
    std::vector<ui::Image> pictures;
};

Looks LookThrough(GridViewWindows& view) {
    Looks looks;
    const auto look = [&] {
        looks.selections.push_back(SelectionText(view));
        looks.pictures.push_back(ui::test::ShownOnScreen(view));
    };
    EXPECT_TRUE(ui::test::ClickIn(view, CellPoint(view, 0, 0)));
    look();
    const std::vector<std::pair<int, unsigned>> keys = {
        {ui::KeyTab, ui::ControlHeld}, {ui::KeyPageUp, ui::NoKeys},    {ui::KeyPageDown, ui::NoKeys},
        {ui::KeyPageDown, ui::NoKeys}, {ui::KeyHome, ui::ControlHeld}, {ui::KeyEnd, ui::ControlHeld},
    };
    for (const auto& [key, state] : keys) {
        EXPECT_TRUE(ui::test::PressKeyIn(view, key, state));
        look();
    }
    return looks;
}

struct DeleteKind {
    const char* name;
    std::function<void(ProgramRun&)> act;
    const char* undo;
};

// 1a made the only selection, by a press on the lower side of its middle cell.
void SelectOneAcross(GridViewWindows& view) {
    ASSERT_TRUE(ui::test::ClickIn(view, CellPoint(view, 2, 0, 1)));
    ASSERT_EQ(view.SelectedLights().size(), 1u);
    ASSERT_EQ(view.SelectedLights().front()->Label(false), "1a");
}

// 1a alone selected, then a command of the Light menu by its keys.
void FromLightMenu(ProgramRun& run, char key) {
    SelectOneAcross(run.View());
    ASSERT_TRUE(ui::test::PressKeyIn(run.View(), 'L', ui::AltHeld));
    ASSERT_TRUE(ui::test::PressMenuKey(run.Frame(), key));
}

TEST_F(GridDelete, AfterEveryKindOfDeleteTheGridLooksAndSelectsAsReadBackFromItsFile) {
    const std::vector<DeleteKind> kinds = {
        {"Light > Delete", [](ProgramRun& run) { FromLightMenu(run, 'D'); }, "Delete Light"},
        {"Light > Block", [](ProgramRun& run) { FromLightMenu(run, 'B'); }, "Block Light"},
        {"Enter on a cell of 1a",
         [](ProgramRun& run) {
             ASSERT_TRUE(ui::test::ClickIn(run.View(), CellPoint(run.View(), 1, 0)));
             ASSERT_TRUE(ui::test::PressKeyIn(run.View(), ui::KeyReturn));
         },
         "Block Cell"},
        {"1a's first end dragged in",
         [](ProgramRun& run) {
             GridViewWindows& view = run.View();
             const ui::Point firstEnd{
                 CellPoint(view, 0, 0).x - view.Dimension(CellWidth).GetScaled(view.XScale()) / 2 + 1,
                 CellPoint(view, 0, 0).y};
             ASSERT_TRUE(ui::test::PressIn(view, firstEnd));
             ASSERT_TRUE(ui::test::MoveHeldIn(view, CellPoint(view, 2, 0)));
             ASSERT_TRUE(ui::test::ReleaseIn(view, CellPoint(view, 2, 0)));
         },
         "Move Light"},
    };
    for (const DeleteKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const std::string path = WriteBarredGrid();
        Looks edited;
        {
            ProgramRun run({path});
            kind.act(run);
            ASSERT_EQ(run.grid.UndoDescription(), kind.undo);
            ASSERT_TRUE(ui::test::PressKeyIn(run.View(), 'S', ui::ControlHeld));
            edited = LookThrough(run.View());
        }
        ProgramRun reopened({path});
        const Looks read = LookThrough(reopened.View());
        EXPECT_EQ(edited.selections, read.selections);
        ASSERT_EQ(edited.pictures.size(), read.pictures.size());
        for (std::size_t i = 0; i < read.pictures.size(); ++i)
            EXPECT_TRUE(shell_test::SamePicture(edited.pictures[i], read.pictures[i]))
                << "after step " << i << ", selecting " << read.selections[i];
    }
}

}  // namespace
