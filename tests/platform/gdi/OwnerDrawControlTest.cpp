// The test helpers that click an owner-drawn control and picture it work in the pixels its owner
// paints in: inside the sunken edge, where the tests read the owner's own geometry.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/gdi/OwnerDrawControl.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Testing.h"

namespace {

constexpr int kArea = 101;
constexpr ui::Colour kFace = ui::Rgb(20, 140, 60);

ui::DialogTemplate AreaTemplate() {
    return ui::DialogTemplate{
        600, "Area", ui::Rect{0, 0, 160, 120},
        {},  false,  {{ui::ControlKind::Static, kArea, "", ui::Rect{10, 10, 150, 110}, ui::StyleNotify}}};
}

// Fills its face with one colour and records the area and the mouse as its owner is told of them.
class Face : public gdi::OwnerDrawControl {
public:
    void Paint(gdi::DeviceContext& dc, const ui::Rect& rect) override {
        painted = rect;
        dc.FillRect(rect, gdi::Brush::Solid(kFace));
    }
    void OnMouseDown(ui::Point point) override { downs.push_back(point); }
    void OnDoubleClick(ui::Point point) override { doubles.push_back(point); }

    std::optional<ui::Rect> painted;
    std::vector<ui::Point> downs;
    std::vector<ui::Point> doubles;
};

class AreaDialog : public ui::Dialog {
public:
    AreaDialog() : Dialog(nullptr, AreaTemplate()) {}

    Face face;

protected:
    void SetupWindow() override {
        Dialog::SetupWindow();
        face.Attach(Item(kArea));
        face.SetSunkenEdge();
    }
};

class OwnerDrawInput : public ::testing::Test {
protected:
    void SetUp() override {
        ui::test::EnsureApplication();
        dialog.Create();
        dialog.Show();
    }
    ui::Image Shown() {
        ui::PumpWaitingPaints();
        return ui::test::ShownOnScreen(dialog, kArea);
    }
    AreaDialog dialog;
};

TEST_F(OwnerDrawInput, ThePictureIsTheAreaTheOwnerPaintsInsideTheEdge) {
    const ui::Image shot = Shown();
    ASSERT_TRUE(dialog.face.painted.has_value());
    EXPECT_EQ(shot.Width(), dialog.face.painted->Width());
    EXPECT_EQ(shot.Height(), dialog.face.painted->Height());
    EXPECT_LT(shot.Width(), dialog.Item(kArea).Bounds().Width()) << "the edge is left out";
    for (const ui::Point p : {ui::Point{0, 0}, ui::Point{shot.Width() - 1, shot.Height() - 1}})
        EXPECT_EQ(shot.Pixel(p.x, p.y), kFace) << p.x << "," << p.y;
}

TEST_F(OwnerDrawInput, ClicksReachTheOwnerAtTheClientPointsGiven) {
    const ui::Image shot = Shown();
    const ui::Point corner{shot.Width() - 1, shot.Height() - 1};
    ASSERT_TRUE(ui::test::ClickInControl(dialog, kArea, {0, 0}));
    ASSERT_TRUE(ui::test::ClickInControl(dialog, kArea, corner));
    ASSERT_TRUE(ui::test::DoubleClickInControl(dialog, kArea, {7, 5}));
    ASSERT_EQ(dialog.face.downs.size(), 3U) << "a double click presses once, then its second press reports it";
    EXPECT_EQ(dialog.face.downs[0], (ui::Point{0, 0}));
    EXPECT_EQ(dialog.face.downs[1], corner);
    EXPECT_EQ(dialog.face.downs[2], (ui::Point{7, 5}));
    ASSERT_EQ(dialog.face.doubles.size(), 1U);
    EXPECT_EQ(dialog.face.doubles[0], (ui::Point{7, 5}));
    // The edge and what lies beyond it are not the client area.
    EXPECT_FALSE(ui::test::ClickInControl(dialog, kArea, {shot.Width(), 0}));
    EXPECT_FALSE(ui::test::ClickInControl(dialog, kArea, {-1, 0}));
    EXPECT_EQ(dialog.face.downs.size(), 3U);
}

}  // namespace
