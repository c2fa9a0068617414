/*
 * Shows a frame filled with one colour and reads that colour back from its picture at (60, 40),
 * the middle of the 120 by 80 asked for.
 */
#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/Testing.h"

namespace {

TEST(WindowSmoke, TopLevelWindowPaintsItsBackground) {
    ui::test::EnsureApplication();

    ui::FrameWindow frame("Lorivane");
    frame.Resize(120, 80);
    frame.SetBackground(ui::Rgb(200, 30, 40));
    frame.Show();

    const ui::Image shot = frame.Grab();
    ASSERT_GE(shot.Width(), 120);
    ASSERT_GE(shot.Height(), 80);
    EXPECT_EQ(shot.Pixel(60, 40), ui::Rgb(200, 30, 40));
    EXPECT_EQ(frame.Text(), "Lorivane");
}

}  // namespace
