/*
 * Checks that a frame's CAPS and NUM indicators match the keyboard's lock state at three moments:
 * on construction, after a key press, and on return from another program. Each test sets the locks
 * through the test helper, triggers one of these moments, then compares both indicators with the
 * expected pair.
 */
#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/DecoratedFrame.h"
#include "platform/ui/Testing.h"

namespace {

constexpr ui::Point kInside{4, 4};

struct Locks {
    bool caps;
    bool num;
};

class KeyboardLocksTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ui::test::EnsureApplication(); }
    // Lock state outlives a test's frame, so both go off here; the coming-back test expects
    // {false, false} without setting it first.
    void TearDown() override { ui::test::SetKeyboardLocks(false, false); }

    static Locks Shown(ui::DecoratedFrame& frame) {
        const ui::MultiStatusBar& bar = frame.StatusBar();
        return {bar.IsModeIndicatorOn(ui::MultiStatusBar::CapsLock),
                bar.IsModeIndicatorOn(ui::MultiStatusBar::NumLock)};
    }
    // Shown and clicked, so that it has the keys.
    static void Activate(ui::DecoratedFrame& frame) {
        frame.Resize(320, 240);
        frame.Show();
        ASSERT_TRUE(ui::test::ClickIn(frame, kInside));
        ui::PumpWaitingMessages();
    }
    static void ExpectShown(ui::DecoratedFrame& frame, Locks expected, const char* when) {
        const Locks shown = Shown(frame);
        EXPECT_EQ(shown.caps, expected.caps) << "CAPS " << when;
        EXPECT_EQ(shown.num, expected.num) << "NUM " << when;
    }
};

TEST_F(KeyboardLocksTest, LocksSetBeforeTheStartShowAtOnce) {
    for (const Locks locks : {Locks{true, false}, Locks{false, true}, Locks{true, true}, Locks{false, false}}) {
        ui::test::SetKeyboardLocks(locks.caps, locks.num);
        ui::DecoratedFrame frame("Locks");
        // The frame is neither shown nor given messages before this check, so construction alone
        // must have read the locks.
        ExpectShown(frame, locks, "at start");
    }
}

// The keyboard is the one to say: a key seen by the program shows its locks as they are now, whatever
// was shown before.
TEST_F(KeyboardLocksTest, TheIndicatorsFollowTheKeyboardAfterEachKey) {
    ui::test::SetKeyboardLocks(true, false);
    ui::DecoratedFrame frame("Locks");
    // A fatal assertion inside Activate only leaves that helper; this wrapper ends the test too.
    ASSERT_NO_FATAL_FAILURE(Activate(frame));
    ExpectShown(frame, {true, false}, "shown");

    // The repeated {false, true} catches an indicator that flips on each key instead of reading
    // the state.
    for (const Locks locks : {Locks{false, true}, Locks{false, true}, Locks{true, true}}) {
        ui::test::SetKeyboardLocks(locks.caps, locks.num);
        ASSERT_TRUE(ui::test::PressKeyIn(frame, 'A'));
        ExpectShown(frame, locks, "after a key");
    }
}

TEST_F(KeyboardLocksTest, LocksChangedInAnotherProgramShowOnComingBack) {
    ui::DecoratedFrame frame("Locks");
    ASSERT_NO_FATAL_FAILURE(Activate(frame));
    ExpectShown(frame, {false, false}, "shown");

    ui::test::ActivateAnotherProgram();
    // Changed while the frame is inactive, with no key sent to it, so only the return can update
    // the indicators.
    ui::test::SetKeyboardLocks(true, true);
    ASSERT_TRUE(ui::test::ClickIn(frame, kInside));
    ui::PumpWaitingMessages();
    ExpectShown(frame, {true, true}, "back in the frame");
}

}  // namespace
