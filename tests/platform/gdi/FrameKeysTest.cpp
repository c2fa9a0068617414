// A frame's accelerators come before whatever has the focus in the frame, the edit of a toolbar's
// combo box too, and a key whose command is disabled goes on to that control: the frame's client
// window, or the combo's edit.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/CanvasWindow.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/DecoratedFrame.h"
#include "platform/ui/Testing.h"
#include "platform/ui/ToolBar.h"

namespace {

using ui::ControlHeld;

// The four commands must stay consecutive, since KeysFrame tests for them as a range. kSize lies
// outside it, so the combo box stays usable while they are disabled.
enum : int { kUndo = 501, kSelectAll = 502, kCopy = 503, kBold = 504, kSize = 510 };

// Its commands are enabled or not as the test says, and noted as they run.
class KeysFrame : public ui::DecoratedFrame {
public:
    KeysFrame() : DecoratedFrame("Keys", 0) {}

    void OnCommandState(ui::CommandState& state) override {
        if (state.id >= kUndo && state.id <= kBold) state.enabled = enabled;
    }
    // Every command is noted and reported as handled, so ran shows exactly which accelerators
    // fired and in what order.
    bool OnCommand(int id) override {
        ran.push_back(id);
        return true;
    }

    bool enabled = true;
    std::vector<int> ran;
};

// Notes the key-downs that reach it.
class Client : public gdi::CanvasWindow {
public:
    explicit Client(ui::Window* parent) : CanvasWindow(parent) {}

    bool OnKeyDown(int key, unsigned) override {
        heard.push_back(key);
        return false;
    }

    std::vector<int> heard;
};

class FrameKeys : public ::testing::Test {
protected:
    void SetUp() override {
        frame.SetClient(&client);
        bar.AddCombo(kSize, 60, true, 3);
        bar.Dock(ui::ToolBarArea::Top, false);
        frame.InstallAccelerators({{'Z', ControlHeld, kUndo},
                                   {'A', ControlHeld, kSelectAll},
                                   {'C', ControlHeld, kCopy},
                                   {'B', ControlHeld, kBold}});
        frame.Resize(500, 300);
        frame.Show();
        // A known text, so that a copy made by the box instead of the frame would show.
        ui::SetClipboardText("none", std::nullopt);
    }
    // The client is destroyed before the frame, being declared after it, so the frame has to let
    // go of it first.
    void TearDown() override { frame.SetClient(nullptr); }

    struct Application {
        Application() { ui::test::EnsureApplication(); }
    } application;
    KeysFrame frame;
    Client client{&frame};
    ui::ToolBar bar{frame, "Formatting"};
};

TEST_F(FrameKeys, InAToolbarBoxTheFramesAcceleratorsComeFirstAndADisabledOnesKeyIsTheBoxs) {
    ASSERT_TRUE(ui::test::TypeOnToolBar(frame, kSize, "9", ui::KeyEnd));
    for (const int key : {'Z', 'A', 'C', 'B'}) ASSERT_TRUE(ui::test::PressKeyInFocus(frame, key, ControlHeld));
    EXPECT_EQ(frame.ran, (std::vector<int>{kUndo, kSelectAll, kCopy, kBold}));
    EXPECT_EQ(ui::ClipboardText(), "none");
    // Had Ctrl+A reached the box, the 5 would have replaced the 9; had Ctrl+Z, the 9 would be
    // gone. Either way the text would be "5" and not "95".
    ASSERT_TRUE(ui::test::TypeInFocus(frame, "5"));
    EXPECT_EQ(bar.ComboText(kSize), "95") << "the box's text was neither undone nor selected";

    frame.enabled = false;
    // With the commands disabled the box selects its text and copies it, so the 7 typed next
    // replaces the whole of "95", and Ctrl+Z brings it back.
    for (const int key : {'A', 'C'}) ASSERT_TRUE(ui::test::PressKeyInFocus(frame, key, ControlHeld));
    EXPECT_EQ(ui::ClipboardText(), "95");
    ASSERT_TRUE(ui::test::TypeInFocus(frame, "7"));
    EXPECT_EQ(bar.ComboText(kSize), "7");
    ASSERT_TRUE(ui::test::PressKeyInFocus(frame, 'Z', ControlHeld));
    EXPECT_EQ(bar.ComboText(kSize), "95");
    // Still the four from the enabled half: a disabled command's key does not run it.
    EXPECT_EQ(frame.ran.size(), 4u);
}

TEST_F(FrameKeys, TheClientWindowHearsAKeyOnlyWhileItsCommandIsDisabled) {
    // The click moves the focus to the client, which is then where a key goes that the frame does
    // not take.
    ASSERT_TRUE(ui::test::ClickIn(client, {10, 10}));
    ASSERT_TRUE(ui::test::PressKeyInFocus(frame, 'Z', ControlHeld));
    EXPECT_EQ(frame.ran, std::vector<int>{kUndo});
    // Counts only the Z, because the key-down of Ctrl itself may be in the list too.
    EXPECT_EQ(std::count(client.heard.begin(), client.heard.end(), 'Z'), 0);
    frame.enabled = false;
    ASSERT_TRUE(ui::test::PressKeyInFocus(frame, 'Z', ControlHeld));
    EXPECT_EQ(frame.ran, std::vector<int>{kUndo});
    EXPECT_EQ(std::count(client.heard.begin(), client.heard.end(), 'Z'), 1);
}

}  // namespace
