// Keys pressed into a shown canvas reach its handlers in the order the keyboard delivers them:
// the key-down first, then the character the key types, Escape, Enter and Tab included. The
// cursors it shows, and a canvas that takes no focus.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/CanvasWindow.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Testing.h"

namespace {

// Writes "down:<key>" and "char:<code>" as the handlers are called; a key in taken or swallowed
// counts as handled by the key-down or by the filter before it.
class RecordingCanvas : public gdi::CanvasWindow {
public:
    RecordingCanvas() : CanvasWindow(nullptr) {}

    bool PreProcessKey(int key, unsigned) override {
        if (key != swallowed) return false;
        heard.push_back("taken:" + std::to_string(key));
        return true;
    }
    bool OnKeyDown(int key, unsigned) override {
        heard.push_back("down:" + std::to_string(key));
        return key == handled;
    }
    void OnChar(char character, unsigned) override {
        heard.push_back("char:" + std::to_string(static_cast<unsigned char>(character)));
    }

    std::vector<std::string> heard;
    int handled = 0;
    int swallowed = 0;
};

class CanvasKeys : public ::testing::Test {
protected:
    void SetUp() override {
        canvas.Move(ui::Rect{40, 40, 240, 200});
        canvas.Show(true);
    }
    std::vector<std::string> Press(int key, unsigned keyState = ui::NoKeys) {
        canvas.heard.clear();
        EXPECT_TRUE(ui::test::PressKeyIn(canvas, key, keyState));
        return canvas.heard;
    }
    struct Application {
        Application() { ui::test::EnsureApplication(); }
    } application;
    RecordingCanvas canvas;
};

TEST_F(CanvasKeys, EscapeEnterAndTabArriveAsCharactersAfterTheirKeyDownWhateverItDid) {
    struct Case {
        int key;
        int character;
    };
    for (const Case c : {Case{ui::KeyEscape, 27}, Case{ui::KeyReturn, 13}, Case{ui::KeyTab, 9}}) {
        const std::vector<std::string> expected{"down:" + std::to_string(c.key), "char:" + std::to_string(c.character)};
        canvas.handled = 0;
        EXPECT_EQ(Press(c.key), expected) << "left by the key-down handler";
        canvas.handled = c.key;
        EXPECT_EQ(Press(c.key), expected) << "taken by the key-down handler";
    }
}

TEST_F(CanvasKeys, WithCtrlOrAltHeldTheseKeysTypeNothing) {
    // The modifier's own key-down comes first.
    EXPECT_EQ(Press(ui::KeyTab, ui::ControlHeld).back(), "down:9");
    EXPECT_EQ(Press(ui::KeyReturn, ui::AltHeld).back(), "down:13");
    EXPECT_EQ(Press(ui::KeyEscape, ui::ControlHeld).back(), "down:27");
}

TEST_F(CanvasKeys, ALetterTheKeyDownTakesTypesNothingAndOneItLeavesIsTyped) {
    EXPECT_EQ(Press('A'), (std::vector<std::string>{"down:65", "char:97"}));
    canvas.handled = 'A';
    EXPECT_EQ(Press('A'), std::vector<std::string>{"down:65"});
}

TEST_F(CanvasKeys, AKeyTakenBeforeItsKeyDownReachesNeitherHandler) {
    canvas.swallowed = ui::KeyTab;
    EXPECT_EQ(Press(ui::KeyTab), std::vector<std::string>{"taken:9"});
}

}  // namespace

namespace {

// Each shape a canvas is given is the one it reads back: no two shapes share a cursor, so the end
// of a light, its way and the three cursors of a fill each look different under the mouse.
TEST_F(CanvasKeys, EachCursorShapeShowsACursorOfItsOwn) {
    for (const gdi::CursorShape shape : gdi::kAllCursorShapes) {
        canvas.SetCursorShape(shape);
        EXPECT_EQ(canvas.ShownCursor(), shape) << static_cast<int>(shape);
    }
}

}  // namespace

namespace {

enum : int { kFirst = 101, kSecond = 102 };

// Two buttons, after which a canvas is placed: the last stop before Tab goes round.
ui::DialogTemplate ButtonsTemplate() {
    return ui::DialogTemplate{620,
                              "Buttons",
                              ui::Rect{0, 0, 200, 100},
                              {},
                              false,
                              {
                                  {ui::ControlKind::PushButton, kFirst, "First", ui::Rect{7, 7, 57, 21}},
                                  {ui::ControlKind::PushButton, kSecond, "Second", ui::Rect{7, 25, 57, 39}},
                              }};
}

// A canvas that only shows something: Tab passes it over, and a click on it leaves the focus
// where it was.
TEST(CanvasFocus, ACanvasThatTakesNoFocusIsPassedByTabAndByAClick) {
    ui::test::EnsureApplication();
    ui::Dialog dialog(nullptr, ButtonsTemplate());
    dialog.Create();
    gdi::CanvasWindow shows(&dialog);
    shows.TakeNoFocus();
    shows.Move(ui::Rect{100, 10, 180, 60});
    shows.Show(true);
    dialog.Show();
    ASSERT_TRUE(ui::test::TabTo(dialog, kSecond));
    ASSERT_TRUE(ui::test::PressKeyInFocus(dialog, ui::KeyTab));
    EXPECT_TRUE(dialog.Item(kFirst).HasFocus());
    ASSERT_TRUE(ui::test::ClickIn(shows, {10, 10}));
    EXPECT_TRUE(dialog.Item(kFirst).HasFocus());
    EXPECT_FALSE(shows.HasFocus());
    dialog.Show(false);
}

}  // namespace
