// What edits keep and take under a user's keys and mouse on a shown dialog: the selection that
// stays when a button takes the focus, the caret keys of read-only text, the scroll bar a
// multi-line edit's style asks for, the face a disabled edit shows, and the undo history kept
// through the edit's own menu and through its text shown back to it.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPalette>
#include <QScrollBar>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Clipboard.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/Testing.h"
#include "platform/ui/WindowCore.h"

namespace {

using ui::ControlKind;
using ui::Rect;

enum : int {
    kAnswer = 301,
    kLookup = 302,
    kShownAnswer = 303,
    kNotes = 304,
    kShownNotes = 305,
    kLong = 306,
    kPlainLong = 307,
    kGreyed = 308,
    kFixedLine = 309,
    kFixedNotes = 310,
    kFixedRich = 311,
};

ui::DialogTemplate EditsTemplate() {
    return ui::DialogTemplate{
        601,
        "Edits",
        Rect{0, 0, 250, 200},
        {},
        false,
        {
            {ControlKind::Edit, kAnswer, "appletree", Rect{7, 7, 110, 19}},
            {ControlKind::PushButton, kLookup, "&Lookup", Rect{120, 7, 170, 21}},
            {ControlKind::Edit, kShownAnswer, "appletree", Rect{7, 25, 110, 37}, ui::StyleNoHideSel},
            {ControlKind::MultiLineEdit, kNotes, "appletree", Rect{7, 43, 110, 70}},
            {ControlKind::MultiLineEdit, kShownNotes, "appletree", Rect{120, 43, 240, 70}, ui::StyleNoHideSel},
            {ControlKind::MultiLineEdit, kLong, "short", Rect{7, 76, 110, 110}, ui::StyleVScroll},
            {ControlKind::MultiLineEdit, kPlainLong, "short", Rect{120, 76, 240, 110}},
            {ControlKind::Edit, kGreyed, "greyed", Rect{7, 116, 110, 128}, ui::StyleDisabled},
            {ControlKind::Edit, kFixedLine, "", Rect{120, 116, 240, 128}, ui::StyleReadOnly},
            {ControlKind::MultiLineEdit, kFixedNotes, "", Rect{7, 134, 110, 190}, ui::StyleReadOnly},
            {ControlKind::RichEdit, kFixedRich, "", Rect{120, 134, 240, 190}, ui::StyleReadOnly},
        }};
}

// Remembers the answer's selection as the button's click finds it.
class LookupDialog : public ui::Dialog {
public:
    LookupDialog() : Dialog(nullptr, EditsTemplate()) {}

    bool OnNotify(int id, ui::Notification what, ui::NotifyData& data) override {
        if (id == kLookup && what == ui::Notification::Clicked) atClick.push_back(Item(kAnswer).EditSelection());
        return Dialog::OnNotify(id, what, data);
    }

    std::vector<std::pair<int, int>> atClick;
};

class EditControls : public ::testing::Test {
protected:
    void SetUp() override {
        ui::test::EnsureApplication();
        dialog.Create();
        dialog.Show();
    }

    bool PressKeys(int id, int key, unsigned keyState, int times) {
        for (int n = 0; n < times; ++n)
            if (!ui::test::PressKey(dialog, id, key, keyState)) return false;
        return true;
    }

    // Selects part of the edit's text with the keys: the caret to the start, then Shift+Right.
    void SelectByKeys(int id, int characters) {
        ASSERT_TRUE(ui::test::PressKey(dialog, id, ui::KeyHome, ui::ControlHeld));
        ASSERT_TRUE(PressKeys(id, ui::KeyRight, ui::ShiftHeld, characters));
    }

    // The pixels inside the control drawn in a selection's colour, with or without the focus.
    int SelectionPixels(int id) {
        const ui::Image shown = dialog.Grab();
        const QPalette& system = QApplication::palette();
        std::vector<ui::Colour> marks;
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            const QColor c = system.color(group, QPalette::Highlight);
            marks.push_back(ui::Rgb(c.red(), c.green(), c.blue()));
        }
        const Rect bounds = dialog.Item(id).Bounds();
        int count = 0;
        for (int y = bounds.top + 2; y < bounds.bottom - 2; ++y) {
            for (int x = bounds.left + 2; x < bounds.right - 2; ++x)
                count += std::find(marks.begin(), marks.end(), shown.Pixel(x, y)) != marks.end() ? 1 : 0;
        }
        return count;
    }

    LookupDialog dialog;
};

TEST_F(EditControls, AButtonClickedAfterASelectionByKeysFindsItInTheEdit) {
    ASSERT_TRUE(ui::test::Click(dialog, kAnswer));
    SelectByKeys(kAnswer, 5);
    ASSERT_TRUE(ui::test::Click(dialog, kLookup));
    EXPECT_EQ(dialog.atClick, (std::vector<std::pair<int, int>>{{0, 5}}));
    EXPECT_EQ(dialog.Item(kAnswer).EditSelection(), (std::pair<int, int>{0, 5}));
    // Given the focus back by the program, the edit shows the selection it kept.
    dialog.Item(kAnswer).SetFocus();
    EXPECT_EQ(dialog.Item(kAnswer).EditSelection(), (std::pair<int, int>{0, 5}));
}

TEST_F(EditControls, TabIntoAnEditSelectsAllAndAClickPutsTheCaretWhereItLands) {
    ASSERT_TRUE(ui::test::Click(dialog, kShownAnswer));
    SelectByKeys(kShownAnswer, 5);
    ASSERT_TRUE(ui::test::Click(dialog, kLookup));
    ASSERT_TRUE(ui::test::LeaveControl(dialog, kLookup));
    ASSERT_TRUE(dialog.Item(kShownAnswer).HasFocus());
    EXPECT_TRUE(dialog.Item(kShownAnswer).IsAllSelected());
    ASSERT_TRUE(ui::test::Click(dialog, kLookup));
    ASSERT_TRUE(ui::test::Click(dialog, kShownAnswer));
    const auto [start, end] = dialog.Item(kShownAnswer).EditSelection();
    EXPECT_EQ(start, end);
    EXPECT_GT(start, 0);
}

// An edit shows its selection only while it has the focus, unless its style keeps it shown; either
// way the selection is there when the focus comes back.
TEST_F(EditControls, AnEditWithoutTheFocusShowsItsSelectionOnlyWhenItsStyleSaysSo) {
    const struct {
        int id;
        bool shownWithoutFocus;
    } cases[] = {{kAnswer, false}, {kShownAnswer, true}, {kNotes, false}, {kShownNotes, true}};
    for (const auto& c : cases) {
        ASSERT_TRUE(ui::test::PressKey(dialog, c.id, ui::KeyEnd, ui::ControlHeld)) << c.id;
        SelectByKeys(c.id, 5);
        EXPECT_GT(SelectionPixels(c.id), 0) << c.id;
        ASSERT_TRUE(ui::test::Click(dialog, kLookup)) << c.id;
        EXPECT_EQ(SelectionPixels(c.id) > 0, c.shownWithoutFocus) << c.id;
        dialog.Item(c.id).SetFocus();
        EXPECT_GT(SelectionPixels(c.id), 0) << c.id << " kept its selection";
    }
}

// Read-only text takes the caret keys, selects with Shift and copies, and no key changes it.
TEST_F(EditControls, ReadOnlyTextMovesItsCaretSelectsAndCopiesByTheKeys) {
    const struct {
        int id;
        const char* text;
        const char* lastLine;
        bool pages;
    } cases[] = {{kFixedLine, "one two three four", "one two three four", false},
                 {kFixedNotes, "one two\nthree four", "three four", true},
                 {kFixedRich, "one two\nthree four", "three four", true}};
    for (const auto& c : cases) {
        dialog.Item(c.id).SetText(c.text);
        ASSERT_TRUE(ui::test::PressKey(dialog, c.id, ui::KeyEnd, ui::ControlHeld)) << c.id;
        ASSERT_TRUE(PressKeys(c.id, ui::KeyLeft, ui::ShiftHeld, 4)) << c.id;
        ASSERT_TRUE(ui::test::PressKey(dialog, c.id, 'C', ui::ControlHeld)) << c.id;
        EXPECT_EQ(ui::ClipboardText(), "four") << c.id;
        ASSERT_TRUE(ui::test::PressKey(dialog, c.id, ui::KeyHome, ui::ShiftHeld)) << c.id;
        ASSERT_TRUE(ui::test::PressKey(dialog, c.id, ui::KeyInsert, ui::ControlHeld)) << c.id;
        EXPECT_EQ(ui::ClipboardText(), c.lastLine) << c.id;
        ASSERT_TRUE(ui::test::PressKey(dialog, c.id, ui::KeyHome, ui::ControlHeld)) << c.id;
        ASSERT_TRUE(PressKeys(c.id, ui::KeyRight, ui::ShiftHeld, 3)) << c.id;
        ASSERT_TRUE(ui::test::PressKey(dialog, c.id, 'C', ui::ControlHeld)) << c.id;
        EXPECT_EQ(ui::ClipboardText(), "one") << c.id;
        if (c.pages) {
            // A page down from the first line reaches the last, where Shift+End takes the rest.
            ASSERT_TRUE(ui::test::PressKey(dialog, c.id, ui::KeyPageDown, ui::ShiftHeld)) << c.id;
            ASSERT_TRUE(ui::test::PressKey(dialog, c.id, ui::KeyEnd, ui::ShiftHeld)) << c.id;
            ASSERT_TRUE(ui::test::PressKey(dialog, c.id, 'C', ui::ControlHeld)) << c.id;
            EXPECT_EQ(ui::ClipboardText(), "one two\nthree four") << c.id;
        }
        ASSERT_TRUE(ui::test::TypeInFocus(dialog, "x")) << c.id;
        for (const int key : {int{ui::KeyDelete}, int{ui::KeyBack}, int{'V'}, int{'X'}}) {
            const unsigned state = key == 'V' || key == 'X' ? ui::ControlHeld : ui::NoKeys;
            ASSERT_TRUE(ui::test::PressKey(dialog, c.id, key, state)) << c.id;
        }
        EXPECT_EQ(dialog.Item(c.id).Text(), c.text) << c.id;
    }
}

TEST_F(EditControls, AMultiLineEditShowsItsScrollBarAlwaysWhenItsStyleSaysSo) {
    const auto barShown = [&](int id) {
        auto* area = qobject_cast<QAbstractScrollArea*>(dialog.Item(id).Core().widget.data());
        return area != nullptr && area->verticalScrollBar()->isVisible();
    };
    EXPECT_TRUE(barShown(kLong));
    EXPECT_FALSE(barShown(kPlainLong));
}

TEST_F(EditControls, ADisabledEditShowsTheButtonFaceColour) {
    const auto inside = [&](int id) {
        const Rect bounds = dialog.Item(id).Bounds();
        return dialog.Grab().Pixel(bounds.right - 4, bounds.bottom - 4);
    };
    const QColor face = QApplication::palette().color(QPalette::Button);
    const ui::Colour faceColour = ui::Rgb(face.red(), face.green(), face.blue());
    EXPECT_EQ(inside(kGreyed), faceColour);
    dialog.Item(kAnswer).Enable(false);
    EXPECT_EQ(inside(kAnswer), faceColour);
    dialog.Item(kAnswer).Enable(true);
    EXPECT_NE(inside(kAnswer), faceColour);
}

// A window that stores each edit's text as the edit loses the focus and shows it back, and that
// reads a rich edit's modified flag at each change and clears it, as the property windows do.
enum : int { kStoredLine = 321, kStoredNotes = 322, kStoredRich = 323, kOther = 324 };

class StoringDialog : public ui::Dialog {
public:
    StoringDialog()
        : Dialog(nullptr, ui::DialogTemplate{602,
                                             "Stored",
                                             Rect{0, 0, 200, 120},
                                             {},
                                             false,
                                             {
                                                 {ControlKind::Edit, kStoredLine, "", Rect{7, 7, 190, 19}},
                                                 {ControlKind::MultiLineEdit, kStoredNotes, "", Rect{7, 25, 190, 50}},
                                                 {ControlKind::RichEdit, kStoredRich, "", Rect{7, 56, 190, 90}},
                                                 {ControlKind::PushButton, kOther, "&Other", Rect{7, 96, 57, 110}},
                                             }}) {}

    bool OnNotify(int id, ui::Notification what, ui::NotifyData& data) override {
        if (what == ui::Notification::FocusLost || what == ui::Notification::FocusGained) ++focusChanges;
        if (what == ui::Notification::FocusLost) ShowBack(id);
        if (what == ui::Notification::Changed && id == kStoredRich) {
            ui::RichEdit rich(Item(id));
            changesSeenModified += rich.IsModified() ? 1 : 0;
            rich.SetModified(false);
        }
        return Dialog::OnNotify(id, what, data);
    }

    int focusChanges = 0;
    int changesSeenModified = 0;

private:
    void ShowBack(int id) {
        if (id == kStoredRich) {
            ui::RichEdit rich(Item(id));
            rich.SetRuns(rich.Runs(), rich.ParagraphLooks());
        } else if (id != kOther) {
            Item(id).SetText(Item(id).Text());
        }
    }
};

// Undo from an edit's own menu takes back the typing: opening the menu is no focus change for the
// window. Text shown back to the edit as it was keeps the history for Ctrl+Z, and a rich edit whose
// modified flag is cleared at each change still takes back a whole run of typing at once.
TEST(StoredEdits, UndoTakesBackTheTypingThroughTheEditsMenuAndAfterTheTextIsShownBack) {
    ui::test::EnsureApplication();
    for (const int id : {kStoredLine, kStoredNotes, kStoredRich}) {
        StoringDialog dialog;
        dialog.Create();
        dialog.Show();
        dialog.Item(id).SetText("apple");
        ASSERT_TRUE(ui::test::PressKey(dialog, id, ui::KeyEnd, ui::ControlHeld)) << id;
        ASSERT_TRUE(ui::test::TypeInFocus(dialog, " pie")) << id;
        dialog.focusChanges = 0;
        ASSERT_TRUE(ui::test::ChooseFromContextMenu(dialog, id, 'U')) << id;
        EXPECT_EQ(dialog.Item(id).Text(), "apple") << id;
        EXPECT_EQ(dialog.focusChanges, 0) << id;
        ASSERT_TRUE(dialog.Item(id).HasFocus()) << id;
        ASSERT_TRUE(ui::test::PressKey(dialog, id, ui::KeyEnd, ui::ControlHeld)) << id;
        ASSERT_TRUE(ui::test::TypeInFocus(dialog, " tart")) << id;
        ASSERT_TRUE(ui::test::Click(dialog, kOther)) << id;
        ASSERT_TRUE(ui::test::PressKey(dialog, id, 'Z', ui::ControlHeld)) << id;
        EXPECT_EQ(dialog.Item(id).Text(), "apple") << id;
    }
    StoringDialog dialog;
    dialog.Create();
    dialog.Show();
    ASSERT_TRUE(ui::test::PressKey(dialog, kStoredRich, ui::KeyEnd, ui::ControlHeld));
    ASSERT_TRUE(ui::test::TypeInFocus(dialog, "sea creature"));
    EXPECT_EQ(dialog.changesSeenModified, 12) << "every typed letter reported as the user's";
}

// An edit of every kind holds its limit whichever way text arrives: typed, pasted by Ctrl+V or by
// the edit's menu, dropped from another program, or pasted and put in at the caret by the program.
// What it takes is the start of what arrived, the text it had stays, and one Ctrl+Z takes the whole
// addition back.
TEST(EditLimits, NoWayOfAddingTextGetsPastTheLimitOfAnyKindOfEdit) {
    enum : int { kLine = 401, kLines = 402, kRich = 403, kCombo = 404 };
    constexpr int kLimit = 10;
    const std::string had = "abc";
    const std::string arriving = "0123456789012345678901234567890123456789";
    const std::string taken = had + arriving.substr(0, kLimit - had.size());
    ui::test::EnsureApplication();
    ui::Dialog dialog(nullptr, ui::DialogTemplate{602,
                                                  "Limits",
                                                  Rect{0, 0, 250, 160},
                                                  {},
                                                  false,
                                                  {
                                                      {ControlKind::Edit, kLine, "", Rect{7, 7, 240, 19}},
                                                      {ControlKind::MultiLineEdit, kLines, "", Rect{7, 25, 240, 60}},
                                                      {ControlKind::RichEdit, kRich, "", Rect{7, 66, 240, 100}},
                                                      {ControlKind::ComboBox, kCombo, "", Rect{7, 106, 240, 150}},
                                                  }});
    dialog.Create();
    dialog.Show();
    struct Way {
        const char* name;
        std::function<bool(int id)> add;
        bool atTheEnd = true;  // a drop lands where the mouse lets go
    };
    const Way ways[] = {
        {"typed", [&](int) { return ui::test::TypeInFocus(dialog, arriving); }},
        {"Ctrl+V", [&](int id) { return ui::test::PressKey(dialog, id, 'V', ui::ControlHeld); }},
        {"the menu's Paste", [&](int id) { return ui::test::ChooseFromContextMenu(dialog, id, 'P'); }},
        {"dropped", [&](int id) { return ui::test::DropText(dialog, id, arriving); }, false},
        {"the program's paste",
         [&](int id) {
             dialog.Item(id).PasteClipboard();
             return true;
         }},
    };
    for (const int id : {kLine, kLines, kRich, kCombo}) {
        dialog.Item(id).SetLimit(kLimit);
        for (const Way& way : ways) {
            SCOPED_TRACE(std::to_string(id) + " " + way.name);
            ASSERT_TRUE(ui::SetClipboardText(arriving, std::nullopt));
            dialog.Item(id).SetText(had);
            ASSERT_TRUE(ui::test::PressKey(dialog, id, ui::KeyEnd));
            ASSERT_TRUE(way.add(id));
            const std::string text = dialog.Item(id).Text();
            if (way.atTheEnd) {
                EXPECT_EQ(text, taken);
            } else {
                EXPECT_EQ(text.size(), static_cast<std::size_t>(kLimit)) << text;
                EXPECT_NE(text.find(had), std::string::npos) << text;
            }
            ASSERT_TRUE(ui::test::PressKey(dialog, id, 'Z', ui::ControlHeld));
            EXPECT_EQ(dialog.Item(id).Text(), had);
        }
    }
    dialog.Item(kRich).SetText(had);
    ASSERT_TRUE(ui::test::PressKey(dialog, kRich, ui::KeyEnd));
    ui::RichEdit(dialog.Item(kRich)).ReplaceSelection(arriving);
    EXPECT_EQ(dialog.Item(kRich).Text(), taken);
}

}  // namespace
