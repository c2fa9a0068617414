// A toolbar's gaps: a gap of a given width parts the buttons on either side of it by exactly that
// many pixels more than two buttons side by side.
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

}  // namespace
