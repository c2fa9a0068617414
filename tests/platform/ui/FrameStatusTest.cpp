// The frame's status bar: the hints of its menus' items, greyed ones too, and a message longer than
// the bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/DecoratedFrame.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Testing.h"

namespace {

constexpr int kCut = 501;
constexpr int kPaste = 502;
constexpr int kCopy = 503;
constexpr int kWidth = 400;
constexpr int kHeight = 300;

std::string HintOf(int id) { return "what " + std::to_string(id) + " does\ntip"; }

// Paste is greyed, between two commands that are not.
class HintFrame : public ui::DecoratedFrame {
public:
    HintFrame() : DecoratedFrame("Frame") {
        SetStatusPanes(1);
        SetCommandStrings(HintOf);
        SetMenuBar(ui::Menu({{"&Edit", 0, {{"Cu&t", kCut}, {"&Paste", kPaste}, {"&Copy", kCopy}}}}));
        Resize(kWidth, kHeight);
        Show(true);
        ui::PumpWaitingMessages();
    }

    void OnCommandState(ui::CommandState& state) override { state.enabled = state.id != kPaste; }
    std::string Message() const { return StatusText(0); }
};

class FrameStatus : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ui::test::EnsureApplication(); }
};

// The mouse or the keys on a greyed item show what it does, and the hint of the item highlighted
// before it goes: the status bar never tells of an item that is not highlighted.
TEST_F(FrameStatus, AGreyedMenuItemShowsItsHintAndTheLastItemsHintDoesNotStay) {
    HintFrame frame;
    ASSERT_TRUE(ui::test::ClickMenuTitle(frame, 0));
    for (const int id : {kCut, kPaste, kCopy, kPaste}) {
        ASSERT_TRUE(ui::test::RestOnMenuItem(id)) << id;
        EXPECT_EQ(frame.Message(), frame.HintText(id)) << "the mouse on " << id;
        // The greyed item shows the highlight too, where the keys go on from.
        EXPECT_TRUE(ui::test::ShowsColour(ui::test::ShownMenu(), ui::test::HighlightColour())) << id;
    }
    ASSERT_TRUE(ui::test::RestOnMenuItem(kCut));
    ASSERT_TRUE(ui::test::PressMenuKey(frame, ui::KeyDown));
    EXPECT_EQ(frame.Message(), frame.HintText(kPaste)) << "Down from Cut";
    ASSERT_TRUE(ui::test::PressMenuKey(frame, ui::KeyDown));
    EXPECT_EQ(frame.Message(), frame.HintText(kCopy)) << "Down from Paste";
    // Picked, the greyed item runs nothing and the menu stays.
    ASSERT_TRUE(ui::test::PressMenuKey(frame, ui::KeyUp));
    ASSERT_TRUE(ui::test::PressMenuKey(frame, ui::KeyReturn));
    EXPECT_TRUE(ui::test::PopupMenuOpen());
    ASSERT_TRUE(ui::test::PressMenuKey(frame, ui::KeyEscape));
}

// A message wider than the screen is cut to its pane: the frame keeps its width and may still be
// made as narrow as before, and a short message afterwards finds it as it was.
TEST_F(FrameStatus, AMessageWiderThanTheScreenIsCutToItsPaneAndNeverWidensTheFrame) {
    HintFrame frame;
    const ui::Rect before = frame.WindowRect();
    const int narrowest = ui::test::NarrowestWidth(frame);
    for (const std::string& message : {std::string(2000, 'W'), std::string("Light: 1a (3) = CAT")}) {
        frame.SetStatusText(0, message);
        ui::PumpWaitingMessages();
        EXPECT_EQ(frame.Message(), message);
        EXPECT_EQ(frame.WindowRect().Width(), before.Width()) << message.size();
        EXPECT_EQ(ui::test::NarrowestWidth(frame), narrowest) << message.size();
        EXPECT_TRUE(ui::test::FrameOnScreen(frame)) << message.size();
    }
}

}  // namespace
