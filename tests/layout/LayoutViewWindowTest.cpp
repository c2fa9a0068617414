#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "../richtext/DocumentBuilder.h"
#include "FillTesting.h"
#include "LayoutTesting.h"
#include "dictionary/KZDictionaryList.h"
#include "layout/LayoutCommands.h"
#include "layout/LayoutViewWindows.h"
#include "platform/ui/Notification.h"
#include "platform/ui/Testing.h"

using namespace layout_testing;

// The font configuration keeps its caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

struct RecordingViewHost : LayoutViewHost {
    void CheckpointUndo(const char* label, std::int32_t, std::int32_t) override {
        if (label != nullptr) labels.emplace_back(label);
    }
    void ShowLayoutStatus(const layout::LayoutStatus& shown, bool) override { status = shown; }
    void ShowLayoutContextMenu(int menuId, ui::Point) override { menus.push_back(menuId); }
    void SelectLightsFromLayout(const std::vector<Light*>& lights) override { selected = lights; }
    void SetLayoutGridSize(int kind, int width, int height) override {
        labels.emplace_back("Change Grid Scaling");
        sizes.push_back({kind, width, height});
    }
    struct Size {
        int kind, width, height;
        friend bool operator==(const Size&, const Size&) = default;
    };
    std::vector<std::string> labels;
    std::vector<Size> sizes;
    std::vector<int> menus;
    std::vector<Light*> selected;
    layout::LayoutStatus status;
};

// A title, a grid picture twice as wide as high and the clue lists, in a window of its own.
struct ViewFixture : ::testing::Test {
    ViewFixture() {
        fill_testing::BlockedGrid(grid, {"...", ".#.", "..."});
        grid.SetMacro("_puzzle", "{\\rtf1 {\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Title\\par \\{Grid\\}\\par \\{Across\\}}");
        for (Light* light : grid.Lights()) light->SetClue(std::string("Clue"), false);
        source.natural = {2000, 1000};
        view.Move({0, 0, 700, 600});
        view.Show(true);
        view.SetLayout(layout::Puzzle, 0, 0);
    }
    ~ViewFixture() override { KZDictionaryList::ReleaseAll(); }

    ui::Point Client(ui::Point viewPoint) const {
        const ui::Point scroll = view.ScrollPosition();
        return {viewPoint.x - scroll.x, viewPoint.y - scroll.y};
    }
    std::string Text() { return Flatten(view.Model().Document()); }
    // Selects the grid picture alone, as a click on it does, and paints.
    void SelectPicture() {
        const auto at = static_cast<std::int32_t>(Text().find('\x07'));
        view.Model().Select(at, at + 1);
        view.RefreshView();
        view.Grab();  // paints, which measures the picture's box
    }

    struct Application {
        Application() { ui::test::EnsureApplication(); }
    } application;
    Grid grid;
    FakeGridSource source{8640, 12960};
    RecordingViewHost host;
    LayoutViewWindows view{nullptr, grid, source, host};
};

TEST_F(ViewFixture, DraggingTheCornerOfAWidePictureKeepsItsShape) {
    SelectPicture();
    ASSERT_EQ(view.Model().GridSelection(), 2);
    const ui::Rect grid0 = view.Model().GridRect();
    ASSERT_NEAR(grid0.Width(), 2 * grid0.Height(), 1);
    const ui::Point corner{grid0.right, grid0.bottom};
    view.OnMouseDown(gdi::MouseButton::Left, Client(corner), ui::NoKeys);
    ASSERT_EQ(view.DragHandle(), 4);
    view.OnMouseMove(Client({corner.x + 100, corner.y + 10}), ui::NoKeys);
    const ui::Rect dragged = view.DragRect();
    EXPECT_EQ(dragged.left, grid0.left);
    EXPECT_EQ(dragged.top, grid0.top);
    EXPECT_EQ(dragged.Width(), grid0.Width() + 100);
    EXPECT_NEAR(dragged.Height(), grid0.Height() + 50, 1);
    view.OnMouseUp(gdi::MouseButton::Left, Client({corner.x + 100, corner.y + 10}), ui::NoKeys);
    ASSERT_EQ(host.sizes.size(), 1u);
    const double xScale = view.Model().XScale();
    const double yScale = view.Model().YScale();
    EXPECT_EQ(host.sizes[0],
              (RecordingViewHost::Size{layout::Puzzle, static_cast<int>(std::lround(dragged.Width() * xScale)),
                                       static_cast<int>(std::lround(dragged.Height() * yScale))}));
    EXPECT_EQ(host.labels.back(), "Change Grid Scaling");
}

TEST_F(ViewFixture, AHandleDragStaysWithinItsLimitsAndEscapeChangesNothing) {
    SelectPicture();
    const ui::Rect grid0 = view.Model().GridRect();
    view.OnMouseDown(gdi::MouseButton::Left, Client({grid0.right, grid0.top + grid0.Height() / 2}), ui::NoKeys);
    ASSERT_EQ(view.DragHandle(), 5) << "the right edge";
    view.OnMouseMove(Client({grid0.left - 500, grid0.top}), ui::NoKeys);
    const int minimum = static_cast<int>(std::lround(LayoutViewWindows::kMinimumGridTwips / view.Model().XScale()));
    EXPECT_EQ(view.DragRect().Width(), minimum);
    view.OnMouseMove(Client({grid0.left + 5000, grid0.top}), ui::NoKeys);
    EXPECT_LE(view.DragRect().Width() * view.Model().XScale(), view.Model().MaxGridSize().width + 1);
    EXPECT_TRUE(view.OnKeyDown(ui::KeyEscape, ui::NoKeys));
    EXPECT_EQ(view.DragHandle(), LayoutViewWindows::kNoHandle);
    view.OnMouseUp(gdi::MouseButton::Left, Client({grid0.left + 5000, grid0.top}), ui::NoKeys);
    EXPECT_TRUE(host.sizes.empty());
    EXPECT_TRUE(host.labels.empty());
}

// After a zoom the picture's old box no longer says where it is: a press there before the next
// paint starts no handle drag.
TEST_F(ViewFixture, ZoomingForgetsThePicturesBoxUntilTheNextPaint) {
    constexpr int kDoubleZoom = 200;
    SelectPicture();
    const ui::Rect grid0 = view.Model().GridRect();
    ASSERT_GT(grid0.Width(), 0);
    view.SetZoom(kDoubleZoom);
    EXPECT_EQ(view.Model().GridRect(), ui::Rect{});
    view.OnMouseDown(gdi::MouseButton::Left, Client({grid0.right, grid0.bottom}), ui::NoKeys);
    EXPECT_EQ(view.DragHandle(), LayoutViewWindows::kNoHandle);
    view.OnMouseUp(gdi::MouseButton::Left, Client({grid0.right, grid0.bottom}), ui::NoKeys);
    EXPECT_TRUE(host.sizes.empty());
}

// A right tab followed by a letter and the grid picture: on the shown window the picture ends at
// the stop, and a click where it is drawn selects it alone.
TEST_F(ViewFixture, TheGridPictureAfterARightTabEndsAtTheStopWhereAClickSelectsIt) {
    constexpr int kStopTwips = 7200;
    grid.SetMacro("_puzzle", "{\\rtf1 {\\fonttbl{\\f0 Arial;}}\\f0\\fs20\\pard\\tqr\\tx7200 A\\tab X\\{Grid\\}\\par}");
    view.Move({0, 0, 900, 600});
    view.SetLayout(layout::Puzzle, 0, 0);
    const ui::Image shot = view.Grab();
    const auto ink = [&](int x, int y) {
        const ui::Colour c = shot.Pixel(x, y);
        return c != layout::LayoutColours::Window && c != layout::LayoutColours::Around;
    };
    // The page's left edge is the column after its black frame, on a row above the text.
    const int above = view.Model().PageRect().top + 4;
    int pageLeft = 0;
    while (pageLeft < shot.Width() && shot.Pixel(pageLeft, above) != layout::LayoutColours::Frame) ++pageLeft;
    ++pageLeft;
    int pageRight = pageLeft;
    while (pageRight < shot.Width() && shot.Pixel(pageRight, above) != layout::LayoutColours::Frame) ++pageRight;
    ASSERT_LT(pageRight, shot.Width()) << "the whole width of the page is shown";
    int rightmost = -1;
    int top = shot.Height();
    int bottom = -1;
    // Down the page as far as its frame runs, short of the scroll bar below.
    for (int y = above; y < shot.Height() && shot.Pixel(pageLeft - 1, y) == layout::LayoutColours::Frame; ++y)
        for (int x = pageLeft; x < pageRight; ++x)
            if (ink(x, y)) {
                rightmost = std::max(rightmost, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    const int stop = pageLeft + static_cast<int>(std::lround((kMargin + kStopTwips) / view.Model().XScale()));
    EXPECT_NEAR(rightmost + 1, stop, 1) << "the picture's right edge, from the page's left edge " << pageLeft;
    ASSERT_TRUE(ui::test::ClickIn(view, {rightmost - 10, (top + bottom) / 2}));
    const auto picture = static_cast<std::int32_t>(Text().find('\x07'));
    EXPECT_EQ(view.Model().SelectionStart(), picture);
    EXPECT_EQ(view.Model().SelectionEnd(), picture + 1);
}

// The rows drawn in the page's left margin, where nothing but a section's rule is drawn, from
// rows above to rows below a height, each with its colour.
std::vector<std::pair<int, ui::Colour>> MarginRows(const ui::Image& shot, int marginX, int top, int bottom) {
    std::vector<std::pair<int, ui::Colour>> rows;
    for (int y = std::max(0, top); y < std::min(bottom, shot.Height()); ++y)
        if (const ui::Colour c = shot.Pixel(marginX, y); c != layout::LayoutColours::Window) rows.emplace_back(y, c);
    return rows;
}

// The rule above a two-column section of clues takes the selection's colour while the selection
// lies in that section, by a click, by Shift and the arrow keys or by a drag, and gives it back
// when the selection leaves.
TEST_F(ViewFixture, TheSectionsRuleShowsTheSelectionColourWhileTheSelectionIsInTheSection) {
    grid.SetMacro("_puzzle",
                  "{\\rtf1 {\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Title\\par \\{Grid\\}\\par "
                  "\\sect\\sectd\\sbknone\\cols2 \\{Across\\}\\column \\{Down\\}}");
    source.natural = {1000, 500};
    view.SetLayout(layout::Puzzle, 0, 0);
    const auto at = [&](std::int32_t position) {
        const layout::CaretBox caret = view.Model().CaretRect(position);
        return Client({caret.x, caret.baseline - 1});
    };
    const ui::Point title = at(0);
    const ui::Point downClue = at(static_cast<std::int32_t>(Text().rfind("Clue")) + 1);
    // The section's first line, where its rule runs across the page one pixel above and below its top.
    const auto sectionStart = static_cast<std::int32_t>(Text().find("1\tClue"));
    const layout::CaretBox section = view.Model().CaretRect(sectionStart);
    constexpr int kAround = 4;
    const auto rule = [&]() -> std::optional<ui::Colour> {
        const ui::Point margin = Client({view.Model().PageRect().left + 2, section.top});
        const auto rows = MarginRows(ui::test::ShownOnScreen(view), margin.x, margin.y - kAround, margin.y + kAround);
        if (rows.size() != 2 || rows[1].first != rows[0].first + 2 || rows[0].second != rows[1].second)
            return std::nullopt;
        return rows[0].second;
    };
    const ui::Colour grey = layout::LayoutColours::ButtonFace;
    const ui::Colour selected = layout::LayoutColours::Highlight;

    ASSERT_TRUE(ui::test::ClickIn(view, title));
    EXPECT_EQ(rule(), grey) << "the caret in the title, before the section";
    ASSERT_TRUE(ui::test::ClickIn(view, downClue));
    EXPECT_EQ(rule(), selected) << "the caret in the second column";
    ASSERT_TRUE(ui::test::ClickIn(view, title));
    EXPECT_EQ(rule(), grey) << "the caret back in the title";
    // Shift+Down from the title's start: to the grid picture's line, to the section's start, then
    // over the section's first line.
    struct Step {
        ui::Colour colour;
        bool atSectionStart;
        const char* what;
    };
    const Step steps[] = {
        {grey, false, "a selection down to the grid picture"},
        {grey, true, "a selection that ends where the section starts does not take it in"},
        {selected, false, "a selection from the title into the section"},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(ui::test::PressKeyIn(view, ui::KeyDown, ui::ShiftHeld));
        EXPECT_EQ(view.Model().Active() == sectionStart, step.atSectionStart) << view.Model().Active();
        EXPECT_EQ(rule(), step.colour) << step.what;
    }
    ASSERT_TRUE(ui::test::ClickIn(view, title));
    EXPECT_EQ(rule(), grey);
    ASSERT_TRUE(ui::test::PressIn(view, title));
    ASSERT_TRUE(ui::test::MoveHeldIn(view, downClue));
    ASSERT_TRUE(ui::test::ReleaseIn(view, downClue));
    EXPECT_LT(view.Model().SelectionStart(), view.Model().SelectionEnd());
    EXPECT_EQ(rule(), selected) << "a drag from the title into the section";
}

TEST_F(ViewFixture, TypingIsOneStepUntilAClickAndTabStaysInTheLayout) {
    view.Model().Select(2, 2);
    view.OnChar('a', ui::NoKeys);
    view.OnChar('b', ui::NoKeys);
    EXPECT_EQ(Text().substr(0, 7), "Tiabtle");
    EXPECT_EQ(host.labels, std::vector<std::string>{"Typing"});
    const layout::CaretBox caret = view.Model().CaretRect(1);
    view.OnMouseDown(gdi::MouseButton::Left, Client({caret.x, caret.baseline - 1}), ui::NoKeys);
    view.OnMouseUp(gdi::MouseButton::Left, Client({caret.x, caret.baseline - 1}), ui::NoKeys);
    EXPECT_EQ(view.Model().Active(), 1);
    view.OnChar('c', ui::NoKeys);
    EXPECT_EQ(host.labels, (std::vector<std::string>{"Typing", "Typing"}));
    ASSERT_TRUE(ui::test::PressKeyIn(view, ui::KeyTab));
    EXPECT_EQ(Text().substr(0, 4), "Tc\ti") << "one tab, and no second from the key's character";
    view.OnKeyDown(ui::KeyReturn, ui::NoKeys);
    EXPECT_EQ(host.labels.back(), "Insert Paragraph");
}

TEST_F(ViewFixture, KeysMoveTheCaretAndTheContextMenuFollowsIt) {
    view.Model().Select(0, 0);
    view.OnKeyDown(ui::KeyEnd, ui::NoKeys);
    EXPECT_EQ(view.Model().Active(), 5);
    view.OnKeyDown(ui::KeyLeft, ui::ShiftHeld);
    EXPECT_EQ(view.Model().SelectionStart(), 4);
    EXPECT_EQ(view.Model().SelectionEnd(), 5);
    view.OnKeyDown(ui::KeyHome, ui::ControlHeld);
    EXPECT_EQ(view.Model().Active(), 0);
    view.OnKeyDown(ui::KeyDown, ui::NoKeys);
    EXPECT_EQ(view.Model().Active(), 6) << "the grid picture's line";
    view.OnKeyDown(ui::KeyApps, ui::NoKeys);
    EXPECT_EQ(host.menus, std::vector<int>{layoutcmd::InsertFieldMenu});
}

}  // namespace
