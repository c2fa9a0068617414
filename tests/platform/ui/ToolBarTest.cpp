// A toolbar's gaps: a gap of a given width parts the buttons on either side of it by exactly that
// many pixels more than two buttons side by side. Toolbars docked beside one another, in a line or
// on a line of their own, shown again where they were hidden, and the length their edge offers.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/DecoratedFrame.h"
#include "platform/ui/Testing.h"
#include "platform/ui/ToolBar.h"

namespace {

TEST(ToolBarGaps, AGapPartsItsButtonsByItsWidthMoreThanButtonsSideBySide) {
    ui::test::EnsureApplication();
    ui::DecoratedFrame frame("Gaps", 0);
    ui::ToolBar bar(frame, "Gaps");
    constexpr int kWidths[] = {1, 4, 24, 32};
    constexpr int kFirstButton = 100;
    // Two buttons side by side, then a button after each gap.
    int id = kFirstButton;
    bar.AddButton(id++, ui::ToolBar::Command, "go-up", "Up");
    bar.AddButton(id++, ui::ToolBar::Command, "go-up", "Up");
    for (int width : kWidths) {
        bar.AddSeparator(width);
        bar.AddButton(id++, ui::ToolBar::Command, "go-up", "Up");
    }
    bar.Dock(ui::ToolBarArea::Top, false);
    frame.Resize(600, 200);
    frame.Show();
    ui::PumpWaitingMessages();
    const auto space = [&](int left) { return bar.ButtonRect(left + 1).left - bar.ButtonRect(left).right; };
    const int sideBySide = space(kFirstButton);
    int left = kFirstButton + 1;
    for (int width : kWidths) EXPECT_EQ(space(left++), sideBySide + width) << width;
    EXPECT_GT(ui::ToolBar::DialogFrameWidth(), 0);
}

// Three bars on a frame's top edge, each with a few buttons.
class ToolBarLines : public ::testing::Test {
protected:
    static constexpr int kFrameWidth = 700;
    static constexpr int kFrameHeight = 400;

    void SetUp() override {
        ui::test::EnsureApplication();
        frame_ = std::make_unique<ui::DecoratedFrame>("Lines", 0);
        for (int n = 0; n < kBars; ++n) {
            bars_.push_back(std::make_unique<ui::ToolBar>(*frame_, "Bar " + std::to_string(n)));
            for (int i = 0; i <= n; ++i)
                bars_.back()->AddButton(100 * (n + 1) + i, ui::ToolBar::Command, "go-up", "Up");
        }
        frame_->Resize(kFrameWidth, kFrameHeight);
        frame_->Show();
    }
    ui::ToolBar& Bar(int n) { return *bars_.at(static_cast<std::size_t>(n)); }
    ui::Rect At(int n) {
        ui::PumpWaitingMessages();
        return Bar(n).ScreenRect();
    }

    static constexpr int kBars = 3;
    std::unique_ptr<ui::DecoratedFrame> frame_;
    std::vector<std::unique_ptr<ui::ToolBar>> bars_;
};

TEST_F(ToolBarLines, ABarDockedAfterAnotherJoinsItsLineOrStartsTheNextLine) {
    Bar(0).Dock(ui::ToolBarArea::Top, false);
    Bar(1).DockAfter(Bar(0), false);
    EXPECT_EQ(At(1).top, At(0).top);
    EXPECT_EQ(At(1).left, At(0).right);
    Bar(2).DockAfter(Bar(0), true);
    EXPECT_EQ(At(2).top, At(0).bottom) << "a line of its own below";
    EXPECT_EQ(At(2).left, At(0).left);
    EXPECT_EQ(At(1).top, At(2).top) << "the rest of the line follows it";
    EXPECT_EQ(At(1).left, At(2).right);
    Bar(1).DockAfter(Bar(0), false);
    EXPECT_EQ(At(1).top, At(0).top) << "back up after the first";
    Bar(2).DockBefore(Bar(0));
    EXPECT_EQ(At(2).top, At(0).top);
    EXPECT_EQ(At(0).left, At(2).right) << "before it in its line";
}

TEST_F(ToolBarLines, ABarHiddenAndShownAgainGoesBackIntoItsLine) {
    Bar(0).Dock(ui::ToolBarArea::Top, false);
    Bar(1).DockAfter(Bar(0), true);
    Bar(2).DockAfter(Bar(1), false);
    const std::vector<ui::Rect> before{At(0), At(1), At(2)};
    for (int n = 0; n < kBars; ++n) {
        Bar(n).Hide();
        EXPECT_FALSE(Bar(n).IsShown());
        Bar(n).Show();
        EXPECT_EQ((std::vector<ui::Rect>{At(0), At(1), At(2)}), before) << n;
    }
}

TEST_F(ToolBarLines, TheTopEdgeOffersTheFramesWidthAndASideEdgeTheHeightBetweenTheirLines) {
    Bar(0).Dock(ui::ToolBarArea::Top, false);
    Bar(1).Dock(ui::ToolBarArea::Bottom, false);
    Bar(2).Dock(ui::ToolBarArea::Left, false);
    ui::PumpWaitingMessages();
    EXPECT_EQ(Bar(0).EdgeLength(), frame_->ClientRect().Width());
    EXPECT_EQ(Bar(1).EdgeLength(), frame_->ClientRect().Width());
    EXPECT_EQ(Bar(2).EdgeLength(), At(1).top - At(0).bottom);
    EXPECT_GT(Bar(2).EdgeLength(), 0);
}

}  // namespace
