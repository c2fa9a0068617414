// Where the focus is as a dialog opens, and which box of a dialog shows a caret, as the screen shows it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QStyleHints>
#include <QWidget>

#include <vector>

#include "platform/ui/Dialog.h"
#include "platform/ui/Testing.h"

namespace {

enum : int { kName = 101, kNotes = 102 };

ui::DialogTemplate NotesTemplate() {
    using ui::ControlKind;
    using ui::Rect;
    return ui::DialogTemplate{600,
                              "Notes",
                              Rect{0, 0, 200, 100},
                              {},
                              false,
                              {
                                  {ControlKind::Edit, kName, "", Rect{7, 7, 150, 19}},
                                  {ControlKind::RichEdit, kNotes, "", Rect{7, 24, 150, 70}},
                                  {ControlKind::PushButton, ui::IdCancel, "Cancel", Rect{145, 80, 195, 94}},
                              }};
}

void Pump(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// How the box looks over two blinks of a caret.
std::vector<QImage> LooksOverTime(QWidget& box) {
    const int flash = std::max(QGuiApplication::styleHints()->cursorFlashTime(), 200);
    std::vector<QImage> looks;
    for (int i = 0; i < 5; ++i) {
        looks.push_back(box.grab().toImage());
        Pump(flash / 4);
    }
    return looks;
}

// A modeless dialog closed while a box had the focus, shown again with the focus given to another
// box: only that one shows a caret; the box that had the focus before does not blink beside it.
TEST(DialogFocus, ShownAgainOnlyTheBoxWithTheFocusShowsACaret) {
    ui::test::EnsureApplication();
    ui::Dialog dialog(nullptr, NotesTemplate());
    dialog.Create();
    dialog.Show();
    ASSERT_TRUE(ui::test::TypeAtCaret(dialog, kNotes, "seen"));
    ASSERT_TRUE(ui::test::ClickAtCharacter(dialog, kNotes, 2));
    QPointer<QWidget> notes = QApplication::focusWidget();
    ASSERT_NE(notes, nullptr);
    ASSERT_TRUE(ui::test::PressKey(dialog, kNotes, ui::KeyEscape));
    ASSERT_FALSE(dialog.IsVisible());

    dialog.Show();
    dialog.Item(kName).SetFocus();
    QElapsedTimer clock;
    clock.start();
    while (!dialog.Item(kName).HasFocus() && clock.elapsed() < 5000) Pump(20);
    ASSERT_TRUE(dialog.Item(kName).HasFocus());
    ASSERT_FALSE(notes->hasFocus());
    const std::vector<QImage> looks = LooksOverTime(*notes);
    for (const QImage& look : looks) EXPECT_EQ(look, looks.front()) << "a caret blinks in the box without the focus";
}

// A dialog whose setup gives the focus to none of its controls opens on its first tab stop, as Tab
// gives it: a leading button, though a default button follows it; an edit, with its whole text
// selected, after a label that takes no focus.
TEST(DialogFocus, ADialogOpensOnItsFirstTabStop) {
    using ui::ControlKind;
    using ui::Rect;
    enum : int { kPreset = 201, kLabel = 202, kValue = 203 };
    const ui::ControlTemplate preset{ControlKind::PushButton, kPreset, "None", Rect{7, 7, 60, 21}};
    const ui::ControlTemplate label{ControlKind::Static, kLabel, "&Location:", Rect{7, 7, 60, 17}};
    const ui::ControlTemplate value{ControlKind::Edit, kValue, "/home/setter/words.kzd", Rect{62, 7, 190, 19},
                                    ui::StyleReadOnly};
    const ui::ControlTemplate ok{ControlKind::PushButton, ui::IdOk, "OK", Rect{90, 80, 140, 94}, ui::StyleDefault};
    struct Case {
        std::vector<ui::ControlTemplate> controls;
        int first;
    };
    const std::vector<Case> cases = {{{preset, value, ok}, kPreset}, {{label, value, ok}, kValue}};
    ui::test::EnsureApplication();
    for (const Case& c : cases) {
        ui::Dialog dialog(nullptr, ui::DialogTemplate{601, "Opening", Rect{0, 0, 200, 100}, {}, false, c.controls});
        int focused = 0;
        bool allSelected = false;
        ui::test::WhenModal([&](ui::Dialog& shown) {
            focused = shown.FocusedItem();
            allSelected = shown.Item(kValue).IsAllSelected();
            shown.EndDialog(ui::IdCancel);
        });
        dialog.Execute();
        EXPECT_EQ(focused, c.first);
        EXPECT_EQ(allSelected, c.first == kValue);
    }
}

// A dialog given the focus by the program hands it to one of its controls, so that the keys work
// at once: the first that Tab reaches, later the one that had the focus last.
TEST(DialogFocus, ADialogGivenTheFocusHandsItToAControl) {
    ui::test::EnsureApplication();
    ui::Dialog dialog(nullptr, NotesTemplate());
    dialog.Create();
    dialog.Show();
    dialog.SetFocus();
    EXPECT_TRUE(dialog.Item(kName).HasFocus());
    ASSERT_TRUE(ui::test::TypeInFocus(dialog, "cat"));
    EXPECT_EQ(dialog.Item(kName).Text(), "cat");

    ASSERT_TRUE(ui::test::TabTo(dialog, ui::IdCancel));
    dialog.SetFocus();
    EXPECT_TRUE(dialog.Item(ui::IdCancel).HasFocus());
    dialog.Show(false);
}

}  // namespace
