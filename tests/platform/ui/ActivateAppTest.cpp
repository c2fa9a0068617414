#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/DecoratedFrame.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Testing.h"

namespace {

constexpr ui::Point kInside{4, 4};

// A frame that keeps what it heard of the program's activation.
class ActivationFrame : public ui::DecoratedFrame {
public:
    explicit ActivationFrame(const std::string& caption) : DecoratedFrame(caption, 0) { Resize(320, 240); }
    void OnActivateApp(bool active) override { heard.push_back(active); }

    std::vector<bool> heard;
};

ui::DialogTemplate OwnedTemplate() {
    return ui::DialogTemplate{600, "Owned", ui::Rect{0, 0, 120, 60},
                              {},  false,   {{ui::ControlKind::Edit, 101, "", ui::Rect{7, 30, 110, 42}}}};
}

class ActivateAppTest : public ::testing::Test {
protected:
    // Before the fixture's windows are made.
    static void SetUpTestSuite() { ui::test::EnsureApplication(); }

    void SetUp() override {
        frame.Show();
        owned.Create();
        owned.Show();
        ASSERT_TRUE(ui::test::ClickIn(frame, kInside));
        ui::PumpWaitingMessages();
        frame.heard.clear();
    }

    ActivationFrame frame{"Frame"};
    ui::Dialog owned{&frame, OwnedTemplate()};
};

TEST_F(ActivateAppTest, AFrameHearsTheProgramLoseAndRegainTheKeysButNotTheMovesBetweenItsWindows) {
    ASSERT_TRUE(ui::test::ClickIn(owned, kInside));
    ASSERT_TRUE(ui::test::ClickIn(frame, kInside));
    ui::PumpWaitingMessages();
    EXPECT_TRUE(frame.heard.empty()) << "the keys stayed in the program";

    ui::test::ActivateAnotherProgram();
    ui::PumpWaitingMessages();
    EXPECT_FALSE(frame.IsActive());
    EXPECT_EQ(frame.heard, std::vector<bool>{false});

    ASSERT_TRUE(ui::test::ClickIn(owned, kInside));
    ui::PumpWaitingMessages();
    EXPECT_EQ(frame.heard, (std::vector<bool>{false, true}));
    EXPECT_TRUE(owned.IsActive());
}

// Raised without activation, a frame comes up under the window the user is in: one it owns stays
// above it as the window system keeps it, another is put back on top; neither loses the keys.
TEST_F(ActivateAppTest, RaisingWithoutActivatingLeavesTheActiveWindowOnTopWithTheKeys) {
    ActivationFrame other("Other");
    other.Show();
    struct Case {
        const char* name;
        ui::Window& active;
        int activeRaises;
    };
    const Case cases[] = {{"owned", owned, 0}, {"another frame", other, 1}};
    for (const Case& c : cases) {
        ASSERT_TRUE(ui::test::ClickIn(c.active, kInside)) << c.name;
        ui::test::RecordRaisedWindows raised;
        frame.RaiseWithoutActivating();
        ui::PumpWaitingMessages();
        EXPECT_EQ(raised.Count(frame), 1) << c.name;
        EXPECT_EQ(raised.Count(c.active), c.activeRaises) << c.name;
        EXPECT_TRUE(raised.Above(c.active, frame)) << c.name;
        EXPECT_TRUE(c.active.IsActive()) << c.name;
        EXPECT_FALSE(frame.IsActive()) << c.name;
    }
}

}  // namespace
