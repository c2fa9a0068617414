/*
 * Checks how a sortable list header is laid out and how a click on it travels through a view. The
 * first tests call the drawing function alone and compare coordinates, with no window open. The
 * last one opens a small view whose list holds no text of its own: the view supplies each cell on
 * request, sorts its rows when a column is clicked, and answers the header's question about which
 * arrow to draw. That arrow is then looked for in the pixels of the painted window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FakeHost.h"
#include "platform/ui/Testing.h"
#include "propview/PVWListWindow.h"
#include "propview/PropertiesViewWindows.h"

namespace {

using ui::HeaderLine;
using ui::Point;
using ui::Rect;

// The sorted column's title ends one header height before the right edge, 100 - 21 = 79, which
// leaves a square at that end for the arrow.
TEST(SortArrow, UpArrowOfATwentyOnePixelHeader) {
    const ui::HeaderItemDrawing d = DrawSortedHeaderItem(Rect{0, 0, 100, 21}, true, 6, 1, "Word");
    ASSERT_EQ(d.lines.size(), 3u);
    EXPECT_EQ(d.lines[0].from, (Point{86, 6}));
    EXPECT_EQ(d.lines[0].to, (Point{90, 14}));
    EXPECT_EQ(d.lines[1].to, (Point{81, 14}));
    EXPECT_TRUE(d.lines[1].light);
    EXPECT_EQ(d.lines[2].from, (Point{82, 13}));
    EXPECT_EQ(d.lines[2].to, (Point{86, 5}));
    EXPECT_FALSE(d.lines[2].light);
    EXPECT_EQ(d.titleArea, (Rect{6, 0, 79, 21}));
    EXPECT_EQ(d.title, "Word");
}

// With false as the second argument the numbers fit a rectangle moved one pixel left and up, from
// {0, 1, 101, 22} to {-1, 0, 100, 21}: the title then starts at -1 + 6 = 5 and ends at 100 - 21 =
// 79.
TEST(SortArrow, DownArrowAndTheUnpressedShift) {
    const ui::HeaderItemDrawing d = DrawSortedHeaderItem(Rect{0, 1, 101, 22}, false, 6, -1, "Word");
    ASSERT_EQ(d.lines.size(), 3u);
    EXPECT_EQ(d.lines[0].from, (Point{90, 8}));
    EXPECT_EQ(d.lines[0].to, (Point{85, 15}));
    EXPECT_EQ(d.lines[1].from, (Point{85, 14}));
    EXPECT_EQ(d.lines[2].to, (Point{90, 6}));
    EXPECT_EQ(d.titleArea, (Rect{5, 0, 79, 21}));
}

TEST(SortArrow, NoArrowLeavesTheWidthAndANarrowColumnHasNoTitle) {
    const ui::HeaderItemDrawing plain = DrawSortedHeaderItem(Rect{0, 0, 100, 21}, true, 6, 0, "Word");
    EXPECT_TRUE(plain.lines.empty());
    EXPECT_EQ(plain.titleArea, (Rect{6, 0, 100, 21}));
    // The arrow's square would end the title at 25 - 21 = 4, left of its start at 6, so no text
    // fits and the title comes back empty.
    const ui::HeaderItemDrawing narrow = DrawSortedHeaderItem(Rect{0, 0, 25, 21}, true, 6, 1, "Word");
    EXPECT_EQ(narrow.title, "");
}

enum : int { kList = 700 };

ui::DialogTemplate ResultsTemplate() {
    ui::DialogTemplate resource;
    resource.resourceId = 700;
    resource.caption = "Results";
    resource.dialogUnits = Rect{0, 0, 200, 120};
    resource.controls = {{ui::ControlKind::ListView, kList, "", Rect{5, 5, 195, 115}}};
    return resource;
}

// A view that sorts its rows by the clicked column, turning the order round on a second click.
class SortedView : public PropertiesViewWindows {
public:
    explicit SortedView(FakeHost& host)
        : PropertiesViewWindows("Results", nullptr, &host, ResultsTemplate(), false, false) {}

    // The base class runs first, since the columns are added to the control it sets up. The list
    // is given only a row count; its texts are fetched later through ItemTextNeeded.
    void SetupWindow() override {
        PropertiesViewWindows::SetupWindow();
        ui::Control view = list.Item();
        view.AddColumn("Word", 120);
        view.AddColumn("Score", 60);
        list.SetHeaderOwnerDraw(2);
        view.SetRowCount(static_cast<int>(rows.size()));
    }
    bool OnNotify(int id, ui::Notification what, ui::NotifyData& data) override {
        if (id == kList && what == ui::Notification::ItemTextNeeded) {
            const auto& row = rows[static_cast<std::size_t>(data.index)];
            data.text = data.column == 0 ? row.first : std::to_string(row.second);
            return true;
        }
        if (id == kList && what == ui::Notification::ColumnClicked) {
            // The sorted column starts as -1, which no click can match, so the first click on a
            // column sorts upwards and only a repeated click turns the direction.
            direction = data.column == column ? -direction : 1;
            column = data.column;
            std::stable_sort(rows.begin(), rows.end(), [this](const auto& a, const auto& b) {
                const bool less = column == 0 ? a.first < b.first : a.second < b.second;
                // The descending order swaps the operands instead of negating less: a negated test
                // would call equal rows smaller than each other, which std::stable_sort does not
                // allow.
                const bool more = column == 0 ? b.first < a.first : b.second < a.second;
                return direction > 0 ? less : more;
            });
            list.Item().RefreshRows();
            return true;
        }
        return PropertiesViewWindows::OnNotify(id, what, data);
    }
    int GetSortState(int c) override { return c == column ? direction : 0; }
    std::string GetColumnTitle(int c) override { return c == 0 ? "Word" : "Score"; }

    PVWListWindow list{this, kList};
    std::vector<std::pair<std::string, int>> rows{{"OTTER", 3}, {"ANT", 9}, {"MOLE", 5}};
    int column = -1;
    int direction = 1;
};

class ListWindowTest : public ViewTest {};

TEST_F(ListWindowTest, SortsByTheClickedColumnAndDrawsItsArrow) {
    SortedView view(host);
    view.Create();
    view.Show();
    ui::Control list = view.list.Item();
    // Scores upwards are 3, 5, 9, so OTTER leads and ANT ends; the second click turns that round.
    // Clicking the other column starts upwards again, although the direction was -1 by then.
    ui::test::ClickColumn(view, kList, 1);
    EXPECT_EQ(list.RowText(0, 0), "OTTER");
    EXPECT_EQ(list.RowText(2, 1), "9");
    ui::test::ClickColumn(view, kList, 1);
    EXPECT_EQ(list.RowText(0, 0), "ANT");
    EXPECT_EQ(view.GetSortState(1), -1);
    ui::test::ClickColumn(view, kList, 0);
    EXPECT_EQ(list.RowText(0, 0), "ANT");
    EXPECT_EQ(list.RowText(2, 0), "OTTER");
    EXPECT_EQ(view.GetSortState(0), 1);

    // The arrow is painted: the header's right end of the sorted column changes when it goes.
    const ui::Image sorted = view.Grab();
    // No column matches -1, so GetSortState answers 0 and the arrow goes while the rows keep their
    // order. Only the square at the header's right end is compared.
    view.column = -1;
    list.RefreshRows();
    const ui::Image unsorted = view.Grab();
    const Rect item = list.HeaderItemRect(0);
    const Rect at = list.Bounds();
    int differing = 0;
    for (int y = at.top; y < at.top + item.Height(); ++y) {
        for (int x = at.left + item.right - item.Height(); x < at.left + item.right; ++x) {
            if (sorted.Pixel(x, y) != unsorted.Pixel(x, y)) ++differing;
        }
    }
    EXPECT_GT(differing, 4);
}

}  // namespace
