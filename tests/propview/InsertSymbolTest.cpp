#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeHost.h"
#include "platform/gdi/ImageContext.h"
#include "platform/ui/Notification.h"
#include "platform/ui/Testing.h"
#include "propview/InsertSymbolViewWindows.h"
#include "propview/RichBase.h"

namespace {

using I = InsertSymbolViewWindows;

constexpr ui::Colour kWhite = ui::Rgb(255, 255, 255);

platform::LogFont Arial() {
    platform::LogFont font;
    font.SetFaceName("Arial");
    return font;
}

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
    // Paints the grid into an area of that size, as the display control does.
    static void Paint(I& dialog, int width, int height) {
        gdi::ImageContext image(width, height, kWhite);
        dialog.PaintCharacters(image.Context(), ui::Rect{0, 0, width, height});
    }
    static ui::Point Centre(const ui::Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

    std::string typed;
};

TEST_F(InsertSymbolTest, TheCodePagesCharactersFillFifteenRowsAndTheFirstIsSelected) {
    Run([](I& dialog) {
        EXPECT_FALSE(dialog.Item(I::kInsert).IsEnabled()) << "nothing is selected before the first paint";
        Paint(dialog, 420, 380);
        EXPECT_EQ(dialog.First(), 32);
        EXPECT_EQ(dialog.End(), 256);
        EXPECT_EQ(dialog.Rows(), 15);
        EXPECT_EQ(dialog.Selected(), 32);
        EXPECT_TRUE(dialog.Item(I::kInsert).IsEnabled());
        gdi::ImageContext image(420, 380, kWhite);
        dialog.PaintCharacters(image.Context(), ui::Rect{0, 0, 420, 380});
        const ui::Image shot = image.Finish();
        ASSERT_TRUE(ui::test::SavePng(shot, LV_TEST_TMP_DIR + "/insert-symbol.png"));
        const ui::Rect first = dialog.CharacterCell(32);
        EXPECT_NE(shot.Pixel(first.left + 2, first.top + 2), kWhite) << "the selected character's cell is highlighted";
        const ui::Rect a = dialog.CharacterCell('A');
        int ink = 0;
        for (int y = a.top + 1; y < a.bottom; ++y)
            for (int x = a.left + 1; x < a.right; ++x) ink += shot.Pixel(x, y) != kWhite ? 1 : 0;
        EXPECT_GT(ink, 5) << "the letter is drawn in its cell";
        // The last row holds 14 characters: its fifteenth cell is empty.
        EXPECT_EQ(dialog.CharacterCell(255).left, dialog.CharacterCell(45).left);
        EXPECT_EQ(dialog.CharacterCell(255).top, dialog.CharacterCell(242).top);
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
        Paint(dialog, 420, 380);
        for (const Case& c : cases) {
            dialog.CharacterClicked(Centre(dialog.CharacterCell(c.from)));
            ASSERT_EQ(dialog.Selected(), c.from);
            dialog.MoveSelection(c.key);
            EXPECT_EQ(dialog.Selected(), c.to) << c.from << " key " << c.key;
        }
    });
}

// The character area takes the focus as the dialog opens, so the arrow keys pressed for real move
// the selected character.
TEST_F(InsertSymbolTest, TheArrowKeysMoveTheSelectionFromTheOpenedDialog) {
    Run([](I& dialog) {
        Paint(dialog, 420, 380);
        ASSERT_EQ(dialog.Selected(), 32);
        EXPECT_TRUE(dialog.Item(I::kDisplay).HasFocus());
        ASSERT_TRUE(ui::test::PressKeyInFocus(dialog, ui::KeyRight));
        EXPECT_EQ(dialog.Selected(), 33);
        ASSERT_TRUE(ui::test::PressKeyInFocus(dialog, ui::KeyDown));
        EXPECT_EQ(dialog.Selected(), 33 + I::kColumns);
    });
}

TEST_F(InsertSymbolTest, AnAreaTooLowForTheFontShowsNothingAndInsertStaysDisabled) {
    Run([](I& dialog) {
        Paint(dialog, 420, 111);
        EXPECT_EQ(dialog.First(), -1);
        EXPECT_EQ(dialog.Selected(), -1);
        EXPECT_FALSE(dialog.Item(I::kInsert).IsEnabled());
    });
    // Cells whose fonts differ give no font at all.
    Run(
        [](I& dialog) {
            Paint(dialog, 420, 380);
            EXPECT_EQ(dialog.End(), -1);
            EXPECT_FALSE(dialog.Item(I::kInsert).IsEnabled());
        },
        std::nullopt);
}

TEST_F(InsertSymbolTest, InsertTypesThePickedCharacterEachTimeAndAnEmptyCellPicksNothing) {
    Run([](I& dialog) {
        Paint(dialog, 420, 380);
        dialog.CharacterClicked(Centre(dialog.CharacterCell(0xE9)));
        ASSERT_TRUE(ui::test::Click(dialog, I::kInsert));
        ASSERT_TRUE(ui::test::Click(dialog, I::kInsert));
        dialog.CharacterDoubleClicked();
        // The fifteenth cell of the last row holds no character.
        const ui::Rect lastRow = dialog.CharacterCell(255);
        const ui::Rect firstColumn = dialog.CharacterCell(46);
        dialog.CharacterClicked({firstColumn.left + 2, lastRow.top + 2});
        EXPECT_EQ(dialog.Selected(), -1);
        dialog.CharacterDoubleClicked();
        Paint(dialog, 420, 380);
    });
    EXPECT_EQ(typed, "\xE9\xE9\xE9");
}

}  // namespace
