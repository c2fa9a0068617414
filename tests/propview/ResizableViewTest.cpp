/*
 * Checks how a resizable properties view lays its controls out again when its window changes size.
 * TableView puts four controls at known pixel positions and registers an anchor record for three
 * of them; the cases then move the window and compare the bounds with sums done by hand. A
 * parameterised set leaves the window's size alone and asks a single record where it would place
 * its control.
 */
#include <gtest/gtest.h>

#include <memory>

#include "FakeHost.h"
#include "platform/ui/Testing.h"
#include "propview/PropertiesViewWindows.h"

namespace {

using ui::ControlKind;
using ui::Rect;

enum : int { kList = 100, kMiddle = 101, kPinned = 102 };

ui::DialogTemplate TableTemplate() {
    ui::DialogTemplate resource;
    resource.resourceId = 630;
    resource.caption = "Table";
    resource.dialogUnits = Rect{0, 0, 200, 150};
    resource.resizable = true;
    resource.controls = {{ControlKind::ListView, kList, "", Rect{5, 5, 190, 100}},
                         {ControlKind::Static, kMiddle, "mid", Rect{90, 110, 110, 120}},
                         {ControlKind::PushButton, ui::IdOk, "OK", Rect{150, 130, 190, 144}},
                         {ControlKind::PushButton, kPinned, "Pin", Rect{5, 130, 45, 144}}};
    return resource;
}

// The controls are placed in pixels in LayoutControls, so the cases below do not depend on the font.
class TableView : public PropertiesViewWindows {
public:
    explicit TableView(FakeHost& host) : PropertiesViewWindows("Table", nullptr, &host, TableTemplate(), true, false) {}

    // Order matters: the window and the controls get their bounds first, because each record is
    // built from the client rectangle and the control as they stand, and later layouts are
    // reckoned from that pair.
    void LayoutControls() override {
        // The geometry the cases below reason about, set as the dialog resource would give it.
        Move(Rect::FromSize(10, 10, 300, 200));
        Item(kList).SetBounds(Rect::FromSize(10, 10, 280, 100));
        Item(kMiddle).SetBounds(Rect::FromSize(130, 120, 40, 20));
        Item(ui::IdOk).SetBounds(Rect::FromSize(240, 160, 50, 24));
        Item(kPinned).SetBounds(Rect::FromSize(10, 160, 50, 24));
        const Rect client = ClientRect();
        AddMoveableControl(std::make_unique<MoveableControl>(client, Item(kList), Stretch, Stretch));
        AddMoveableControl(std::make_unique<MoveableControl>(client, Item(kMiddle), Centre, Centre));
        // No record follows for kPinned, which is how a control comes to stay put when the window
        // grows.
        AddMoveableControl(std::make_unique<MoveableControl>(client, Item(ui::IdOk), FarEdge, FarEdge));
    }
};

class ResizableViewTest : public ViewTest {};

TEST_F(ResizableViewTest, AnchoredControlsFollowTheClientArea) {
    TableView view(host);
    view.ShowView();
    ASSERT_TRUE(view.IsResizable());
    // The window grows by 100 by 50. The list gains both amounts, right 290 + 100 and bottom 110 +
    // 50; OK moves by the whole growth, kMiddle by half of it, 50 and 25.
    view.Move(Rect::FromSize(10, 10, 400, 250));
    EXPECT_EQ(view.Item(kList).Bounds(), (Rect{10, 10, 390, 160}));
    EXPECT_EQ(view.Item(ui::IdOk).Bounds(), Rect::FromSize(340, 210, 50, 24));
    EXPECT_EQ(view.Item(kMiddle).Bounds(), Rect::FromSize(180, 145, 40, 20));
    EXPECT_EQ(view.Item(kPinned).Bounds(), Rect::FromSize(10, 160, 50, 24));
}

TEST_F(ResizableViewTest, CentreKeepsTheDistanceFromTheMiddleWithOddWidths) {
    TableView view(host);
    view.ShowView();
    view.Move(Rect::FromSize(10, 10, 401, 200));
    // The growth of 101 halves to 50.5, and 181 is 130 + 51, so the half pixel goes to the right.
    EXPECT_EQ(view.Item(kMiddle).Bounds().left, 181);
}

TEST_F(ResizableViewTest, ShrinkingBelowTheResourceSizeMovesAndSqueezesWithoutAMinimum) {
    TableView view(host);
    view.ShowView();
    view.Move(Rect::FromSize(10, 10, 250, 200));
    EXPECT_EQ(view.Item(ui::IdOk).Bounds().left, 190);
    EXPECT_EQ(view.Item(kList).Bounds(), (Rect{10, 10, 240, 110}));
}

TEST_F(ResizableViewTest, EveryLayoutStartsFromTheResourceGeometry) {
    TableView view(host);
    view.ShowView();
    view.Move(Rect::FromSize(10, 10, 600, 400));
    // Back at the first size, each control must return to exactly its first bounds, with nothing
    // left over from the larger layout.
    view.Move(Rect::FromSize(10, 10, 300, 200));
    EXPECT_EQ(view.Item(kList).Bounds(), Rect::FromSize(10, 10, 280, 100));
    EXPECT_EQ(view.Item(ui::IdOk).Bounds(), Rect::FromSize(240, 160, 50, 24));
}

struct Anchor {
    PropertiesViewWindows::AnchorMode mode;
    int client;
    int left;
    int right;
};

class AnchoringOneAxis : public ViewTest, public ::testing::WithParamInterface<Anchor> {};

// A control at x 130, width 40, in a client area 300 wide.
TEST_P(AnchoringOneAxis, PlacesAsTheModeComputes) {
    TableView view(host);
    // Create is enough without showing the window: kMiddle has its pixel bounds by the time it
    // returns, as the expected top of 120 needs.
    view.Create();
    const PropertiesViewWindows::MoveableControl record(Rect{0, 0, 300, 200}, view.Item(kMiddle), GetParam().mode,
                                                        PropertiesViewWindows::Fixed);
    const Rect placed = record.Place(ui::Size{GetParam().client, 200});
    EXPECT_EQ(placed.left, GetParam().left);
    EXPECT_EQ(placed.right, GetParam().right);
    EXPECT_EQ(placed.top, 120);
}

// Stretch at 150 carries the right edge to 170 - 150 = 20, left of the left edge at 130: Place
// does not clamp, so its caller can get an inverted rectangle.
INSTANTIATE_TEST_SUITE_P(Modes, AnchoringOneAxis,
                         ::testing::Values(Anchor{PropertiesViewWindows::Fixed, 500, 130, 170},
                                           Anchor{PropertiesViewWindows::Centre, 401, 181, 221},
                                           Anchor{PropertiesViewWindows::FarEdge, 400, 230, 270},
                                           Anchor{PropertiesViewWindows::Stretch, 400, 130, 270},
                                           Anchor{PropertiesViewWindows::Stretch, 150, 130, 20}));

}  // namespace
