#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeHost.h"
#include "platform/ui/Application.h"
#include "platform/ui/Notification.h"
#include "platform/ui/Testing.h"
#include "propview/InsertSymbolViewWindows.h"
#include "propview/RichBase.h"

namespace {

using I = InsertSymbolViewWindows;

constexpr ui::Colour kWhite = ui::Rgb(255, 255, 255);
// A sixteenth of this height, less the margin, is below the smallest font the grid shows.
constexpr int kTooLowForTheFont = 111;

platform::LogFont Arial() {
    platform::LogFont font;
    font.SetFaceName("Arial");
    return font;
}

ui::Point Centre(const ui::Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The dialog opened over nothing, typing into a string; each test acts while it runs.
struct InsertSymbolTest : ViewTest {
    void Run(const std::function<void(I&)>& step, std::optional<platform::LogFont> font = Arial()) {
        I dialog(
            nullptr, &host, [font] { return font; }, [this](char c) { typed += c; });
        ui::test::WhenModal([&](ui::Dialog&) {
            step(dialog);
            dialog.EndDialog(ui::IdCancel);
        });
        dialog.Execute();
    }
    // What the character area shows once its waiting paint is done: the area as shown, in whose
    // pixels the dialog reports its cells.
    static ui::Image Shown(I& dialog) {
        ui::PumpWaitingPaints();
        return ui::test::ShownOnScreen(dialog, I::kDisplay);
    }
    static bool ClickOn(I& dialog, int character) {
        return ui::test::ClickInControl(dialog, I::kDisplay, Centre(dialog.CharacterCell(character)));
    }
    static bool DoubleClickOn(I& dialog, int character) {
        return ui::test::DoubleClickInControl(dialog, I::kDisplay, Centre(dialog.CharacterCell(character)));
    }
    // The dialog's bottom edge moved up by that many pixels (down for fewer than none), as a drag does.
    static void Lower(I& dialog, int by) {
        ui::Rect client = dialog.ClientScreenRect();
        client.bottom -= by;
        dialog.Move(client);
    }

    std::string typed;
};

TEST_F(InsertSymbolTest, TheCodePagesCharactersFillFifteenRowsAndTheFirstIsSelected) {
    Run([](I& dialog) {
        const ui::Image shot = Shown(dialog);
        EXPECT_EQ(dialog.First(), 32);
        EXPECT_EQ(dialog.End(), 256);
        EXPECT_EQ(dialog.Rows(), 15);
        EXPECT_EQ(dialog.Selected(), 32);
        EXPECT_TRUE(dialog.Item(I::kInsert).IsEnabled());
        ASSERT_TRUE(ui::test::SavePng(shot, LV_TEST_TMP_DIR + "/insert-symbol.png"));
        // The grid fills the area as shown.
        EXPECT_EQ(dialog.CharacterCell(32 + I::kColumns - 1).right, shot.Width());
        EXPECT_EQ(dialog.CharacterCell(255).bottom, shot.Height());
        const ui::Rect first = dialog.CharacterCell(32);
        EXPECT_NE(shot.Pixel(first.left + 2, first.top + 2), kWhite) << "the selected character's cell is highlighted";
        const ui::Rect a = dialog.CharacterCell('A');
        int ink = 0;
        for (int y = a.top + 1; y < a.bottom; ++y)
            for (int x = a.left + 1; x < a.right; ++x) ink += shot.Pixel(x, y) != kWhite ? 1 : 0;
        EXPECT_GT(ink, 5) << "the letter is drawn in its cell";
        // The last row holds 14 characters: its fifteenth cell is empty, and white as the area is.
        EXPECT_EQ(dialog.CharacterCell(255).left, dialog.CharacterCell(45).left);
        EXPECT_EQ(dialog.CharacterCell(255).top, dialog.CharacterCell(242).top);
        const ui::Point empty{Centre(dialog.CharacterCell(46)).x, Centre(dialog.CharacterCell(255)).y};
        EXPECT_EQ(shot.Pixel(empty.x, empty.y), kWhite) << "the empty cell after the last character";
    });
}

TEST_F(InsertSymbolTest, TheArrowsWrapRoundTheGridAndItsShortLastRow) {
    struct Case {
        int from;
        int key;
        int to;
    };
    const Case cases[] = {
        {33, ui::KeyUp, 243},   {46, ui::KeyUp, 241},   {243, ui::KeyDown, 33},
        {241, ui::KeyDown, 46}, {32, ui::KeyLeft, 255}, {255, ui::KeyRight, 32},
    };
    Run([&](I& dialog) {
        Shown(dialog);
        for (const Case& c : cases) {
            ASSERT_TRUE(ClickOn(dialog, c.from));
            ASSERT_EQ(dialog.Selected(), c.from);
            ASSERT_TRUE(ui::test::PressKeyInFocus(dialog, c.key));
            EXPECT_EQ(dialog.Selected(), c.to) << c.from << " key " << c.key;
        }
    });
}

// The character area takes the focus as the dialog opens, so the arrow keys pressed for real move
// the selected character.
TEST_F(InsertSymbolTest, TheArrowKeysMoveTheSelectionFromTheOpenedDialog) {
    Run([](I& dialog) {
        Shown(dialog);
        ASSERT_EQ(dialog.Selected(), 32);
        EXPECT_TRUE(dialog.Item(I::kDisplay).HasFocus());
        ASSERT_TRUE(ui::test::PressKeyInFocus(dialog, ui::KeyRight));
        EXPECT_EQ(dialog.Selected(), 33);
        ASSERT_TRUE(ui::test::PressKeyInFocus(dialog, ui::KeyDown));
        EXPECT_EQ(dialog.Selected(), 33 + I::kColumns);
    });
}

// On the buttons the arrows are the buttons' own: the selected character stays where it was.
TEST_F(InsertSymbolTest, TheArrowsMoveNothingWhileAButtonHasTheFocus) {
    Run([](I& dialog) {
        Shown(dialog);
        ASSERT_TRUE(ClickOn(dialog, 'A'));
        for (const int button :
             {static_cast<int>(I::kInsert), static_cast<int>(ui::IdCancel), static_cast<int>(kHelpButtonId)}) {
            for (const int key : {ui::KeyRight, ui::KeyDown, ui::KeyLeft, ui::KeyUp}) {
                ASSERT_TRUE(ui::test::PressKey(dialog, button, key)) << button;
                EXPECT_EQ(dialog.Selected(), 'A') << button << " key " << key;
            }
        }
    });
}

// Insert is enabled only while a painted grid has a character picked.
TEST_F(InsertSymbolTest, AnAreaTooLowForTheFontShowsNothingAndInsertStaysDisabled) {
    Run([](I& dialog) {
        const int by = Shown(dialog).Height() - kTooLowForTheFont;
        Lower(dialog, by);
        const ui::Image low = Shown(dialog);
        ASSERT_EQ(low.Height(), kTooLowForTheFont);
        EXPECT_EQ(dialog.First(), -1);
        EXPECT_EQ(dialog.Selected(), -1);
        EXPECT_FALSE(dialog.Item(I::kInsert).IsEnabled());
        ASSERT_TRUE(ui::test::ClickInControl(dialog, I::kDisplay, {low.Width() / 2, low.Height() / 2}));
        EXPECT_EQ(dialog.Selected(), -1) << "an empty area picks nothing";
        Lower(dialog, -by);
        Shown(dialog);
        EXPECT_EQ(dialog.Selected(), 32) << "the grid shows again with its first character picked";
        EXPECT_TRUE(dialog.Item(I::kInsert).IsEnabled());
    });
    // Cells whose fonts differ give no font at all.
    Run(
        [](I& dialog) {
            Shown(dialog);
            EXPECT_EQ(dialog.End(), -1);
            EXPECT_FALSE(dialog.Item(I::kInsert).IsEnabled());
        },
        std::nullopt);
}

TEST_F(InsertSymbolTest, InsertTypesThePickedCharacterEachTimeAndAnEmptyCellPicksNothing) {
    Run([](I& dialog) {
        Shown(dialog);
        ASSERT_TRUE(ClickOn(dialog, 0xE9));
        ASSERT_EQ(dialog.Selected(), 0xE9);
        ASSERT_TRUE(ui::test::Click(dialog, I::kInsert));
        ASSERT_TRUE(ui::test::Click(dialog, I::kInsert));
        ASSERT_TRUE(DoubleClickOn(dialog, 0xE9));
        // The fifteenth cell of the last row holds no character.
        const ui::Point empty{Centre(dialog.CharacterCell(46)).x, Centre(dialog.CharacterCell(255)).y};
        ASSERT_TRUE(ui::test::ClickInControl(dialog, I::kDisplay, empty));
        Shown(dialog);
        // The click took the selection away, so the paint that followed fell back to the first character.
        EXPECT_EQ(dialog.Selected(), dialog.First());
        ASSERT_TRUE(ui::test::DoubleClickInControl(dialog, I::kDisplay, empty));
        Shown(dialog);
    });
    EXPECT_EQ(typed, "\xE9\xE9\xE9");
}

}  // namespace
