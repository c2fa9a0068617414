#pragma once
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdlib>
#include <memory>
#include <string>

#include "../document/GridTestSupport.h"
#include "gridedit/GridViewWindows.h"
#include "platform/ui/Testing.h"

namespace gridedit_test {

// A grid view at a fixed zoom: 96 pixels per inch at 100 percent, 15 twips a pixel, so a cell of
// 500 twips is 33 pixels, rules 1, bars 4 and borders 2, the grid starting 4 pixels in.
struct ViewFixture {
    Grid grid;
    std::unique_ptr<GridViewWindows> view;

    explicit ViewFixture(const std::vector<std::string>& rows, int symmetry = 0) {
        // The profile may write the settings: each test keeps its own file, shared by the views it
        // makes and by no other test, whatever order the tests run in and whichever process runs them.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string settings = LV_TEST_TMP_DIR + "/gridedit-settings-" + std::to_string(getpid()) + "-" +
                                     test->test_suite_name() + "." + test->name() + ".lvs";
        setenv("LORIVANE_SETTINGS_FILE", settings.c_str(), 1);
        ui::test::EnsureApplication();
        testing_support::BlockedGrid(grid, rows);
        grid.Setting(GridSetting::SymmetryType).SetOverride(symmetry);
        view = std::make_unique<GridViewWindows>(&grid);
        view->SetScreenResolution({96, 96});
        view->Dimension(ZoomMode).SetOverride(0);
        view->Dimension(ZoomFactor).SetOverride(100);
        view->Move(ui::Rect{0, 0, 260, 260});
        view->UpdateGeometry();
    }

    // The middle of a cell, in client pixels.
    static ui::Point Middle(int column, int row) { return ui::Point{6 + 33 * column + 16, 6 + 33 * row + 16}; }

    void Click(ui::Point at, unsigned keyState = ui::NoKeys) {
        view->OnMouseDown(gdi::MouseButton::Left, at, keyState);
        view->OnMouseUp(gdi::MouseButton::Left, at, keyState);
    }
    void Drag(ui::Point from, ui::Point to) {
        view->OnMouseDown(gdi::MouseButton::Left, from, ui::NoKeys);
        view->OnMouseMove(to, ui::NoKeys);
        view->OnMouseUp(gdi::MouseButton::Left, to, ui::NoKeys);
    }
    void Type(const std::string& text) {
        for (char c : text) view->OnChar(c, ui::NoKeys);
    }
    std::string RowLetters(int row) const {
        std::string letters;
        for (int column = 0; column < grid.Width(); ++column)
            letters += grid.CellAt(column, row)->GetLetters().value_or(std::string(1, '-'));
        return letters;
    }
};

inline const std::vector<std::string> kSmallBlocked = {".....", ".#.#.", ".....", ".#.#.", "....."};

}  // namespace gridedit_test
