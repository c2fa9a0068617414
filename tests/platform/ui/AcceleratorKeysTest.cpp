// Which takes a key pressed in a dialog, the window's accelerator or the control with the focus:
// an edit keeps its own editing keys unless the accelerator names that very edit, a key whose
// command is disabled goes on to the control, and any other control lets the accelerator come first.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Clipboard.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Testing.h"

namespace {

using ui::ControlHeld;
using ui::ControlKind;
using ui::NoKeys;
using ui::Rect;
using ui::ShiftHeld;

enum : int {
    kLine = 401,
    kNotes = 402,
    kRich = 403,
    kCombo = 404,
    kFixed = 405,
    kWords = 406,
    kCommand = 480,
};

constexpr const char* kStartText = "alpha beta";
constexpr const char* kNoClip = "none";

ui::DialogTemplate KeysTemplate() {
    return ui::DialogTemplate{602,
                              "Keys",
                              Rect{0, 0, 250, 160},
                              {},
                              false,
                              {
                                  {ControlKind::Edit, kLine, "", Rect{7, 7, 120, 19}},
                                  {ControlKind::ComboBox, kCombo, "", Rect{125, 7, 240, 60}},
                                  {ControlKind::MultiLineEdit, kNotes, "", Rect{7, 25, 120, 55}},
                                  {ControlKind::RichEdit, kRich, "", Rect{125, 25, 240, 55}},
                                  {ControlKind::Edit, kFixed, "", Rect{7, 62, 120, 74}, ui::StyleReadOnly},
                                  {ControlKind::ListBox, kWords, "", Rect{7, 80, 120, 150}},
                              }};
}

// Its one command is enabled or not as the test says, and counted each time it runs.
class KeysDialog : public ui::Dialog {
public:
    KeysDialog() : Dialog(nullptr, KeysTemplate()) {}

    void OnCommandState(ui::CommandState& state) override {
        if (state.id == kCommand) state.enabled = enabled;
    }
    bool OnCommand(int id) override {
        if (id != kCommand) return Dialog::OnCommand(id);
        ++commands;
        return true;
    }

    bool OnKeyDown(int key, unsigned keyState) override {
        left.push_back(key);
        return Dialog::OnKeyDown(key, keyState);
    }

    bool enabled = true;
    int commands = 0;
    std::vector<int> left;  // the keys the controls left to the dialog
};

// A user's hand on the dialog, with the one accelerator it was given; it readies an edit with keys
// pressed while the accelerator is out of the way.
class Hand {
public:
    explicit Hand(KeysDialog& dialog) : dialog_(dialog) {}

    void Accelerate(int key, unsigned keyState, int overEdit = 0) {
        table_ = {{key, keyState, kCommand, overEdit}};
        dialog_.SetAccelerators(table_);
    }
    bool PressAccelerated(int id, int key, unsigned keyState) { return ui::test::PressKey(dialog_, id, key, keyState); }

    void Press(int id, int key, unsigned keyState = NoKeys, int times = 1) {
        Unaccelerated([&] {
            for (int n = 0; n < times; ++n) ASSERT_TRUE(ui::test::PressKey(dialog_, id, key, keyState));
        });
    }
    void TypeX(int id) {
        ASSERT_TRUE(ui::test::TabTo(dialog_, id));
        Unaccelerated([&] { ASSERT_TRUE(ui::test::TypeInFocus(dialog_, "X")); });
    }
    // The start text, nothing selected, the caret after the first word; the clipboard holds no word.
    void Reset(int id) {
        ui::SetClipboardText(kNoClip, std::nullopt);
        dialog_.Item(id).SetText(kStartText);
        Press(id, ui::KeyHome);
        Press(id, ui::KeyRight, NoKeys, 5);
    }
    void SelectLastWord(int id) {
        Press(id, ui::KeyEnd);
        Press(id, ui::KeyLeft, ShiftHeld, 4);
    }

private:
    void Unaccelerated(const std::function<void()>& keys) {
        dialog_.SetAccelerators({});
        keys();
        dialog_.SetAccelerators(table_);
    }

    KeysDialog& dialog_;
    ui::AcceleratorTable table_;
};

// What each editing key does in an edit of the start text: the state the edit is given first, the
// text it leaves (with an "X" typed after the keys that only select or move the caret), what the
// clipboard then holds, and whether a read-only edit has a use for it.
struct EditingKeyCase {
    const char* name;
    int key;
    unsigned keyState;
    std::function<void(Hand&, int id)> before;
    bool typeAfter;
    const char* text;
    const char* clipboard;
    bool readOnlyUse = false;
};

const std::vector<EditingKeyCase>& EditingKeyCases() {
    const auto nothing = [](Hand&, int) {};
    const auto selectLastWord = [](Hand& hand, int id) { hand.SelectLastWord(id); };
    static const std::vector<EditingKeyCase> cases = {
        {"Ctrl+A", 'A', ControlHeld, nothing, true, "X", kNoClip, true},
        {"Ctrl+C", 'C', ControlHeld, selectLastWord, false, kStartText, "beta", true},
        {"Ctrl+X", 'X', ControlHeld, selectLastWord, false, "alpha ", "beta"},
        {"Ctrl+V", 'V', ControlHeld,
         [](Hand& hand, int id) {
             hand.SelectLastWord(id);
             ui::SetClipboardText("gamma", std::nullopt);
         },
         false, "alpha gamma", "gamma"},
        {"Ctrl+Z", 'Z', ControlHeld,
         [](Hand& hand, int id) {
             hand.Press(id, ui::KeyEnd);
             hand.TypeX(id);
         },
         false, kStartText, kNoClip},
        {"Ctrl+Y", 'Y', ControlHeld,
         [](Hand& hand, int id) {
             hand.Press(id, ui::KeyEnd);
             hand.TypeX(id);
             hand.Press(id, 'Z', ControlHeld);
         },
         false, "alpha betaX", kNoClip},
        {"Ctrl+K", 'K', ControlHeld, nothing, false, "alpha", kNoClip},
        {"Delete", ui::KeyDelete, NoKeys, nothing, false, "alphabeta", kNoClip},
        {"Home", ui::KeyHome, NoKeys, nothing, true, "Xalpha beta", kNoClip, true},
        {"End", ui::KeyEnd, NoKeys, nothing, true, "alpha betaX", kNoClip, true},
    };
    return cases;
}

constexpr int kEditKinds[] = {kLine, kNotes, kRich, kCombo};

class AcceleratorKeys : public ::testing::Test {
protected:
    void SetUp() override {
        ui::test::EnsureApplication();
        dialog.Create();
        for (const char* word : {"one", "two", "three"}) dialog.Item(kWords).AddItem(word);
        dialog.Show();
    }

    // The key pressed in the readied edit with its accelerator in place: the edit did what the
    // key does there, and the command did not run.
    void ExpectTheEditActs(const EditingKeyCase& c, int id) {
        hand.Reset(id);
        c.before(hand, id);
        const int commands = dialog.commands;
        ASSERT_TRUE(hand.PressAccelerated(id, c.key, c.keyState));
        if (c.typeAfter) hand.TypeX(id);
        EXPECT_EQ(dialog.Item(id).Text(), c.text);
        EXPECT_EQ(ui::ClipboardText(), c.clipboard);
        EXPECT_EQ(dialog.commands, commands);
    }
    // The same, the command run in its place and the edit left as it was.
    void ExpectTheCommandRuns(const EditingKeyCase& c, int id) {
        hand.Reset(id);
        c.before(hand, id);
        const std::string text = dialog.Item(id).Text();
        const std::string clipboard = ui::ClipboardText();
        const int commands = dialog.commands;
        ASSERT_TRUE(hand.PressAccelerated(id, c.key, c.keyState));
        EXPECT_EQ(dialog.commands, commands + 1);
        EXPECT_EQ(dialog.Item(id).Text(), text);
        EXPECT_EQ(ui::ClipboardText(), clipboard);
    }

    KeysDialog dialog;
    Hand hand{dialog};
};

TEST_F(AcceleratorKeys, EveryKindOfEditKeepsItsEditingKeysBeforeTheWindowsAcceleratorsEnabledOrNot) {
    for (const int id : kEditKinds) {
        for (const EditingKeyCase& c : EditingKeyCases()) {
            SCOPED_TRACE(std::to_string(id) + " " + c.name);
            hand.Accelerate(c.key, c.keyState);
            for (const bool enabled : {true, false}) {
                dialog.enabled = enabled;
                ExpectTheEditActs(c, id);
            }
        }
    }
}

// Ctrl+K that kills the word typed in the box, while there is a word to kill.
TEST_F(AcceleratorKeys, AnAcceleratorGivenForAnEditComesFirstThereWhileItsCommandIsEnabled) {
    for (const int id : kEditKinds) {
        for (const EditingKeyCase& c : EditingKeyCases()) {
            SCOPED_TRACE(std::to_string(id) + " " + c.name);
            hand.Accelerate(c.key, c.keyState, id);
            dialog.enabled = true;
            ExpectTheCommandRuns(c, id);
            dialog.enabled = false;
            ExpectTheEditActs(c, id);
            const int other = id == kLine ? kNotes : kLine;
            dialog.enabled = true;
            ExpectTheEditActs(c, other);
        }
    }
}

TEST_F(AcceleratorKeys, AReadOnlyEditKeepsTheKeysThatChangeNoTextAndLeavesTheOthers) {
    for (const EditingKeyCase& c : EditingKeyCases()) {
        SCOPED_TRACE(c.name);
        hand.Accelerate(c.key, c.keyState);
        dialog.enabled = true;
        if (c.readOnlyUse) {
            hand.Reset(kFixed);
            c.before(hand, kFixed);
            const int commands = dialog.commands;
            ASSERT_TRUE(hand.PressAccelerated(kFixed, c.key, c.keyState));
            EXPECT_EQ(dialog.commands, commands);
            EXPECT_EQ(ui::ClipboardText(), c.clipboard);
        } else {
            ExpectTheCommandRuns(c, kFixed);
        }
        dialog.enabled = false;
        hand.Reset(kFixed);
        const int commands = dialog.commands;
        ASSERT_TRUE(hand.PressAccelerated(kFixed, c.key, c.keyState));
        EXPECT_EQ(dialog.commands, commands);
        EXPECT_EQ(dialog.Item(kFixed).Text(), kStartText);
    }
}

// End in a list: the command's while it is enabled, else the list's, which goes to its last row.
TEST_F(AcceleratorKeys, AnyOtherControlLetsTheAcceleratorComeFirstAndTakesTheKeyOfADisabledCommand) {
    hand.Accelerate(ui::KeyEnd, NoKeys);
    ASSERT_TRUE(ui::test::Choose(dialog, kWords, 0));
    ASSERT_TRUE(hand.PressAccelerated(kWords, ui::KeyEnd, NoKeys));
    EXPECT_EQ(dialog.commands, 1);
    EXPECT_EQ(dialog.Item(kWords).Selection(), 0);
    dialog.enabled = false;
    ASSERT_TRUE(hand.PressAccelerated(kWords, ui::KeyEnd, NoKeys));
    EXPECT_EQ(dialog.commands, 1);
    EXPECT_EQ(dialog.Item(kWords).Selection(), 2);
}

// Ctrl+Enter of a disabled command, which the edit has no use for, goes no further: the dialog's
// own keys never see it, so it presses no default button as Enter does.
TEST_F(AcceleratorKeys, AKeyOfADisabledCommandThatTheControlLeavesGoesNoFurther) {
    hand.Accelerate(ui::KeyReturn, ControlHeld);
    dialog.enabled = false;
    ASSERT_TRUE(hand.PressAccelerated(kLine, ui::KeyReturn, ControlHeld));
    EXPECT_EQ(dialog.commands, 0);
    EXPECT_TRUE(dialog.left.empty());
    ASSERT_TRUE(hand.PressAccelerated(kLine, ui::KeyReturn, NoKeys));
    EXPECT_EQ(dialog.left, std::vector<int>{ui::KeyReturn}) << "Enter alone reaches the dialog";
}

}  // namespace
