// F1 pressed in a popup menu open under the main frame: the popup's own topic, or its highlighted
// command's, and never the topic of the frame's menu bar that was last open.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "platform/ui/DecoratedFrame.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Testing.h"

namespace {

constexpr int kCut = 501;
constexpr int kCopy = 502;
constexpr int kFirstSymbol = 510;
constexpr int kPopupContext = 700;
constexpr int kOwnMenuId = 800;
constexpr int kMenuBarContext = 900;

class RecordingFrame : public ui::DecoratedFrame {
public:
    RecordingFrame() : DecoratedFrame("Frame") {}

    int PopupHelpContext(const ui::Menu& popup) const override {
        return popup.PositionOf(kCut) >= 0 ? kPopupContext : kMenuBarContext;
    }
    void OnMenuHelp(int context) override { asked.push_back(context); }

    std::vector<int> asked;
};

ui::Menu EditMenu() {
    return ui::Menu(
        {{"&Symbols", 0, {{"&Bullet", kFirstSymbol}, {"&Dash", kFirstSymbol + 1}}}, {"Cu&t", kCut}, {"&Copy", kCopy}});
}

ui::DialogTemplate ToolTemplate() { return ui::DialogTemplate{700, "Tool", ui::Rect{0, 0, 120, 60}, {}, false, {}}; }

class MenuHelp : public ::testing::Test {
protected:
    void SetUp() override {
        frame.SetMenuBar(ui::Menu({{"&Edit", 0, {{"&Find", 601}}}}));
        frame.Show(true);
        tool.Create();
        tool.Show();
    }

    // Opens the menu on the owner and presses the keys into it one at a time, as a hand does;
    // a menu still open after them is closed with Escape.
    void PressInMenu(ui::Window& owner, ui::Menu menu, const std::vector<int>& keys, const ui::MenuHelp& help = {}) {
        std::size_t pressed = 0;
        ui::test::AtEachPass press([&] {
            if (!ui::test::PopupMenuOpen()) return;
            ui::test::PressKeyInFocus(owner, pressed < keys.size() ? keys[pressed++] : ui::KeyEscape);
        });
        const ui::Rect client = owner.ClientScreenRect();
        menu.Track(owner, ui::Point{client.left + 10, client.top + 10}, help);
        EXPECT_EQ(pressed, keys.size());
    }

    struct Application {
        Application() { ui::test::EnsureApplication(); }
    } application;
    RecordingFrame frame;
    ui::Dialog tool{&frame, ToolTemplate()};
};

TEST_F(MenuHelp, AToolWindowsMenuAnswersF1WithItsOwnTopicsInItsSubmenusToo) {
    const struct {
        std::vector<int> keys;
        int topic;
    } cases[] = {
        {{ui::KeyF1}, kOwnMenuId},
        {{ui::KeyDown, ui::KeyDown, ui::KeyF1}, kCut},
        {{ui::KeyDown, ui::KeyRight, ui::KeyF1}, kFirstSymbol},
    };
    for (const auto& c : cases) {
        std::vector<int> shown;
        PressInMenu(tool, EditMenu(), c.keys, ui::MenuHelp{kOwnMenuId, [&](int topic) { shown.push_back(topic); }});
        EXPECT_EQ(shown, std::vector<int>{c.topic}) << c.topic;
    }
    EXPECT_TRUE(frame.asked.empty()) << "the frame kept out of the tool window's menu";
}

TEST_F(MenuHelp, AContextMenuOfTheFrameShowsItsOwnContextOrItsHighlightedCommand) {
    ASSERT_TRUE(frame.HighlightMenuItem(601, false));
    frame.CloseMenus();
    PressInMenu(frame, EditMenu(), {ui::KeyF1});
    PressInMenu(frame, EditMenu(), {ui::KeyDown, ui::KeyDown, ui::KeyDown, ui::KeyF1});
    PressInMenu(frame, EditMenu(), {ui::KeyDown, ui::KeyRight, ui::KeyDown, ui::KeyF1});
    EXPECT_EQ(frame.asked, (std::vector<int>{kPopupContext, kCopy, kFirstSymbol + 1}));
}

}  // namespace
