#include <gtest/gtest.h>

#include "GridViewTestSupport.h"
#include "platform/ui/Application.h"

namespace {

using gridedit_test::ViewFixture;

// Every pixel of the window is painted by the view: no stale colour is left by a resize or zoom.
int Stale(const ui::Image& shot, ui::Colour stale) {
    int count = 0;
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x) count += shot.Pixel(x, y) == stale ? 1 : 0;
    return count;
}

TEST(GridViewWindow, RepaintsWholeAfterResizeAndZoom) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    const ui::Colour stale = ui::Rgb(1, 254, 3);
    f.view->ViewColourSetting(WindowBackgroundColor).SetOverride(ui::Rgb(200, 200, 200));
    f.view->Show();
    f.view->SetCurrentLight(f.grid.CellAt(0, 2)->GetLight(true), 0, GridViewWindows::SelectionChange::Replace);
    f.Type("AB");
    ui::PumpWaitingMessages();
    const ui::Image first = f.view->Grab();
    ASSERT_GT(first.Width(), 0);
    EXPECT_EQ(Stale(first, stale), 0);

    f.view->Move(ui::Rect{0, 0, 420, 300});
    f.view->SetIntSetting(ZoomMode, 1);
    ui::PumpWaitingMessages();
    const ui::Image zoomed = f.view->Grab();
    ASSERT_TRUE(ui::test::SavePng(zoomed, LV_TEST_TMP_DIR + "/grid-window.png"));
    EXPECT_GT(f.view->ZoomInUse(), 100);
    EXPECT_EQ(zoomed.Width(), 420);
    EXPECT_EQ(Stale(zoomed, stale), 0);
    // The block at column 1, row 1 is black at the new zoom, the page grey beyond the grid.
    const int cell = f.view->Dimension(CellWidth).GetScaled(f.view->XScale());
    const int origin = f.view->GridOrigin() + f.view->Dimension(BorderWidth).GetScaled(f.view->XScale());
    EXPECT_EQ(zoomed.Pixel(origin + cell + cell / 2 + 1, origin + cell + cell / 2 + 1), ui::Rgb(0, 0, 0));
    // Right of the grid only the page shows, down the whole height inside the window's sunken edge.
    const int pictureRight = f.view->GridOrigin() + f.view->GridExtent(f.view->XScale(), f.view->YScale()).width;
    int foreign = 0;
    for (int x = pictureRight + 1; x < zoomed.Width() - 4; ++x)
        for (int y = 4; y < zoomed.Height() - 4; ++y) foreign += zoomed.Pixel(x, y) == ui::Rgb(200, 200, 200) ? 0 : 1;
    EXPECT_EQ(foreign, 0);
}

}  // namespace

namespace {

TEST(GridViewWindow, ADragBeyondTheWindowScrollsThePicture) {
    ViewFixture f(std::vector<std::string>(15, std::string(15, '#')));
    f.view->Show();
    f.view->Move(ui::Rect{0, 0, 200, 200});
    f.view->SetIntSetting(ZoomFactor, 100);
    f.view->UpdateGeometry();
    ui::PumpWaitingMessages();
    ASSERT_EQ(f.view->ScrollPosition(), (ui::Point{0, 0}));
    f.view->OnMouseDown(gdi::MouseButton::Left, ViewFixture::Middle(1, 1), ui::NoKeys);
    f.view->OnMouseMove(ui::Point{260, 30}, ui::NoKeys);
    EXPECT_GT(f.view->ScrollPosition().x, 0);
    f.view->OnMouseUp(gdi::MouseButton::Left, ui::Point{260, 30}, ui::NoKeys);
    // The light runs from the pressed cell to the cell under the pointer in the scrolled picture.
    const Light* added = f.grid.CellAt(1, 1)->GetLight(true);
    ASSERT_NE(added, nullptr);
    EXPECT_GT(added->CellCount(), 6);
}

}  // namespace

namespace {

// Each key that moves the selection takes the view along just far enough to show the cell it
// reached, and no key leaves it scrolled away.
TEST(GridViewWindow, KeysThatMoveTheSelectionScrollItIntoView) {
    ViewFixture f(std::vector<std::string>(15, std::string(15, '.')));
    f.view->Show();
    f.view->Move(ui::Rect{0, 0, 200, 200});
    f.view->UpdateGeometry();
    ui::PumpWaitingMessages();
    ASSERT_TRUE(ui::test::ClickIn(*f.view, ViewFixture::Middle(1, 1)));
    const int kCell = f.view->Dimension(CellWidth).GetScaled(f.view->XScale());
    const int origin = f.view->GridOrigin() + f.view->Dimension(BorderWidth).GetScaled(f.view->XScale());
    // The whole cell within the part of the picture the window shows.
    const auto shown = [&] {
        const Cell* cell = f.view->KeyCell();
        const ui::Point at = f.view->ScrollPosition();
        const ui::Size view = f.view->ViewSize();
        const int left = origin + kCell * cell->Column() - at.x;
        const int top = origin + kCell * cell->Row() - at.y;
        return left >= 0 && left + kCell <= view.width && top >= 0 && top + kCell <= view.height;
    };
    ASSERT_NE(f.view->KeyCell(), nullptr);
    ASSERT_TRUE(shown());
    struct Step {
        int key;
        unsigned keyState;
        int presses;
    };
    const Step steps[] = {{ui::KeyRight, ui::NoKeys, 12},   {ui::KeyDown, ui::NoKeys, 12},
                          {ui::KeyTab, ui::NoKeys, 4},      {ui::KeyHome, ui::ControlHeld, 1},
                          {ui::KeyPageDown, ui::NoKeys, 1}, {ui::KeyEnd, ui::ControlHeld, 1},
                          {ui::KeyLeft, ui::NoKeys, 14},    {ui::KeyPageUp, ui::NoKeys, 1}};
    for (const Step& step : steps) {
        for (int i = 0; i < step.presses; ++i) {
            const ui::Point before = f.view->ScrollPosition();
            const Cell* from = f.view->KeyCell();
            ASSERT_TRUE(ui::test::PressKeyIn(*f.view, step.key, step.keyState));
            const Cell* cell = f.view->KeyCell();
            ASSERT_NE(cell, nullptr);
            EXPECT_TRUE(shown()) << "key " << step.key << " to column " << cell->Column() << ", row " << cell->Row();
            // Just far enough: a move to the next cell scrolls by no more than a cell.
            const ui::Point after = f.view->ScrollPosition();
            if (std::abs(cell->Column() - from->Column()) + std::abs(cell->Row() - from->Row()) == 1) {
                EXPECT_LE(std::abs(after.x - before.x) + std::abs(after.y - before.y), kCell) << step.key;
            }
        }
    }
}

}  // namespace
