// F1 pressed in a popup menu open under the main frame: the popup's own topic, or its highlighted
// command's, and never the topic of the frame's menu bar that was last open.
#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

#include "../TestFolder.h"
#include "platform/ui/DecoratedFrame.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Help.h"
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

// The frame shows the help window itself, as the programs' frames do: the page comes up beside the
// menu, which stays open and goes on taking the keys.
class HelpShowingFrame : public ui::DecoratedFrame {
public:
    HelpShowingFrame() : DecoratedFrame("Frame") {}

    void OnMenuHelp(int context) override {
        ui::Help::Instance().Show(this, context);
        shown.push_back(ui::Help::Instance().ShownTopic());
        menuOpenWithHelp.push_back(ui::test::PopupMenuOpen());
    }

    std::vector<std::string> shown;
    std::vector<bool> menuOpenWithHelp;
};

TEST_F(MenuHelp, F1ShowsTheHighlightedItemsPageAndTheMenuStaysOpenForMoreKeys) {
    TestFolder pages;
    std::ofstream(pages / ui::Help::LorivaneBook) << kCut << " edit.html cut\n" << kCopy << " edit.html copy\n";
    std::ofstream(pages / "edit.html") << "<p id=\"cut\">Cut</p><p id=\"copy\">Copy</p>";
    const std::string programPages = ui::Help::Instance().Folder();
    ui::Help::Instance().SetFolder(pages.Path().string());
    HelpShowingFrame showing;
    showing.Show(true);
    PressInMenu(showing, EditMenu(), {ui::KeyDown, ui::KeyDown, ui::KeyF1, ui::KeyDown, ui::KeyF1, ui::KeyUp});
    EXPECT_EQ(showing.shown, (std::vector<std::string>{"edit.html#cut", "edit.html#copy"}));
    EXPECT_EQ(showing.menuOpenWithHelp, (std::vector<bool>{true, true}));
    ui::Help::Instance().CloseWindow();
    ui::Help::Instance().SetFolder(programPages);
}

// Home and End go to the first and last item of the menu they are pressed in, a submenu as well
// as the menu it opened from; Enter then picks that item.
TEST_F(MenuHelp, HomeAndEndGoToTheFirstAndLastItemOfTheOpenMenu) {
    const ui::Menu menu(
        {{"&Symbols", 0, {{"&Bullet", kFirstSymbol}, {"&Dash", kFirstSymbol + 1}, {"&Star", kFirstSymbol + 2}}},
         {"Cu&t", kCut},
         {"&Copy", kCopy}});
    const struct {
        std::vector<int> keys;
        int picked;
    } cases[] = {
        {{ui::KeyEnd, ui::KeyReturn}, kCopy},
        {{ui::KeyEnd, ui::KeyHome, ui::KeyDown, ui::KeyReturn}, kCut},
        {{ui::KeyDown, ui::KeyRight, ui::KeyEnd, ui::KeyReturn}, kFirstSymbol + 2},
        {{ui::KeyDown, ui::KeyRight, ui::KeyEnd, ui::KeyHome, ui::KeyReturn}, kFirstSymbol},
    };
    for (const auto& c : cases) {
        std::size_t pressed = 0;
        ui::test::AtEachPass press([&] {
            if (!ui::test::PopupMenuOpen()) return;
            ui::test::PressKeyInFocus(tool, pressed < c.keys.size() ? c.keys[pressed++] : ui::KeyEscape);
        });
        const ui::Rect client = tool.ClientScreenRect();
        ui::Menu shown = menu;
        EXPECT_EQ(shown.Track(tool, ui::Point{client.left + 10, client.top + 10}), c.picked) << c.picked;
        EXPECT_EQ(pressed, c.keys.size()) << c.picked;
    }
}

}  // namespace
