// What each style of a control does under a user's hand on a shown dialog: up-downs that step the
// number in their buddy, links and the plain texts beside them, lists whose clicks toggle their
// items, edits that show they take no typing, edits drawn as plain lines, and an icon list that shows
// whether it has the focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QFont>
#include <QFontMetrics>
#include <QPalette>
#include <QWidget>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Testing.h"
#include "platform/ui/WindowCore.h"

namespace {

using ui::ControlKind;
using ui::Notification;
using ui::Rect;

enum : int {
    kNumber = 201,
    kNumberSpin = 202,
    kSteps = 203,
    kStepsSpin = 204,
    kLink = 205,
    kFigure = 206,
    kColumns = 207,
    kWords = 208,
    kShown = 209,
    kWritable = 210,
    kTypes = 211,
    kPlainLine = 212,
    kChoices = 213,
    kTopText = 214,
    kMiddleText = 215,
};

ui::DialogTemplate StylesTemplate() {
    return ui::DialogTemplate{
        600,
        "Styles",
        Rect{0, 0, 240, 240},
        {},
        false,
        {
            {ControlKind::Edit, kNumber, "", Rect{7, 7, 50, 19}},
            {ControlKind::UpDown, kNumberSpin, "", Rect{50, 7, 60, 19}, ui::StyleSetBuddyInt, kNumber},
            {ControlKind::Edit, kSteps, "7", Rect{70, 7, 110, 19}},
            {ControlKind::UpDown, kStepsSpin, "", Rect{110, 7, 120, 19}, ui::StyleNone, kSteps},
            {ControlKind::Static, kLink, "Total cells", Rect{7, 25, 80, 35}, ui::StyleNotify},
            {ControlKind::Static, kFigure, "15", Rect{90, 25, 130, 35}},
            {ControlKind::ListBox, kColumns, "", Rect{7, 40, 110, 100}, ui::StyleMultipleSel},
            {ControlKind::ListBox, kWords, "", Rect{120, 40, 230, 100}, ui::StyleExtendedSel},
            {ControlKind::Edit, kShown, "shown", Rect{7, 110, 110, 124}, ui::StyleReadOnly},
            {ControlKind::Edit, kWritable, "typed", Rect{120, 110, 230, 124}},
            {ControlKind::IconList, kTypes, "", Rect{7, 127, 230, 148}},
            {ControlKind::Edit, kPlainLine, "a line", Rect{7, 152, 110, 162}, ui::StyleReadOnly | ui::StyleBorderless},
            {ControlKind::ListBox, kChoices, "", Rect{7, 166, 230, 196}},
            {ControlKind::Static, kTopText, "From the top", Rect{7, 200, 110, 236}, ui::StyleTop},
            {ControlKind::Static, kMiddleText, "In the middle", Rect{120, 200, 230, 236}},
        }};
}

struct Seen {
    int id;
    Notification what;
    int value;  // the delta asked for, or the index reported
    friend bool operator==(const Seen&, const Seen&) = default;
};

class RecordingDialog : public ui::Dialog {
public:
    RecordingDialog() : Dialog(nullptr, StylesTemplate()) {}

    bool OnNotify(int id, Notification what, ui::NotifyData& data) override {
        if (what == Notification::DeltaPos || what == Notification::PositionChanged || what == Notification::Clicked)
            seen.push_back({id, what, what == Notification::DeltaPos ? data.delta : data.index});
        return Dialog::OnNotify(id, what, data);
    }

    std::vector<Seen> seen;
};

class ControlStyles : public ::testing::Test {
protected:
    void SetUp() override {
        ui::test::EnsureApplication();
        dialog.Create();
        dialog.Show();
    }
    QWidget& Widget(int id) { return *dialog.Item(id).Core().widget; }
    std::vector<int> Selected(int id) {
        std::vector<int> rows;
        const ui::Control list = dialog.Item(id);
        for (int i = 0; i < list.ItemCount(); ++i)
            if (list.IsItemSelected(i)) rows.push_back(i);
        return rows;
    }
    RecordingDialog dialog;
};

TEST_F(ControlStyles, AnUpDownStepsTheNumberTypedInItsBuddy) {
    dialog.Item(kNumberSpin).SetRange(1, 32767);
    ASSERT_TRUE(ui::test::Type(dialog, kNumber, "15"));
    ASSERT_TRUE(ui::test::Spin(dialog, kNumberSpin, +1));
    EXPECT_EQ(dialog.Item(kNumber).Text(), "16");
    EXPECT_EQ(dialog.Item(kNumberSpin).Position(), 16);
    dialog.Item(kNumber).SetText("40");
    ASSERT_TRUE(ui::test::Spin(dialog, kNumberSpin, -1));
    EXPECT_EQ(dialog.Item(kNumber).Text(), "39") << "a number the owner set counts as well";
}

TEST_F(ControlStyles, AnUpDownStopsAtTheEndsOfItsRange) {
    dialog.Item(kNumberSpin).SetRange(2, 4);
    ASSERT_TRUE(ui::test::Type(dialog, kNumber, "3"));
    ASSERT_TRUE(ui::test::Spin(dialog, kNumberSpin, +3));
    EXPECT_EQ(dialog.Item(kNumber).Text(), "4");
    ASSERT_TRUE(ui::test::Spin(dialog, kNumberSpin, -5));
    EXPECT_EQ(dialog.Item(kNumber).Text(), "2");
    // A number outside the range is no place to start from: the arrows go on from where they were.
    dialog.Item(kNumber).SetText("9");
    ASSERT_TRUE(ui::test::Spin(dialog, kNumberSpin, +1));
    EXPECT_EQ(dialog.Item(kNumber).Text(), "3");
}

TEST_F(ControlStyles, AnUpDownWithoutTheBuddyStyleLeavesItsBuddyToTheOwner) {
    dialog.Item(kStepsSpin).SetRange(-1, 1);
    ASSERT_TRUE(ui::test::Spin(dialog, kStepsSpin, +1));
    EXPECT_EQ(dialog.Item(kSteps).Text(), "7");
    EXPECT_EQ(dialog.seen, (std::vector<Seen>{{kStepsSpin, Notification::DeltaPos, 1},
                                              {kStepsSpin, Notification::PositionChanged, 1}}));
}

TEST_F(ControlStyles, ALinkLooksLikeOneAndTakesClicksWhileAPlainFigureIgnoresThem) {
    ui::Control link = dialog.Item(kLink);
    const QColor plainText = Widget(kLink).palette().color(QPalette::WindowText);
    link.SetLinkLook(true);
    EXPECT_TRUE(link.IsLinkLook());
    EXPECT_TRUE(Widget(kLink).font().underline());
    EXPECT_EQ(Widget(kLink).palette().color(QPalette::WindowText), plainText) << "only an address is coloured";
    EXPECT_EQ(Widget(kLink).cursor().shape(), Qt::PointingHandCursor);
    ASSERT_TRUE(ui::test::Click(dialog, kLink));
    ASSERT_TRUE(ui::test::Click(dialog, kFigure));
    EXPECT_EQ(dialog.seen, (std::vector<Seen>{{kLink, Notification::Clicked, -1}}));

    link.SetLinkLook(false);
    EXPECT_FALSE(Widget(kLink).font().underline());
    EXPECT_EQ(Widget(kLink).palette().color(QPalette::WindowText), plainText);
    EXPECT_EQ(Widget(kLink).cursor().shape(), Qt::ArrowCursor);
    ASSERT_TRUE(ui::test::Click(dialog, kLink));
    EXPECT_EQ(dialog.seen.size(), 1u) << "a text that is no link takes no click";
}

// On the screen an address shown in an edit takes the link colour; a static that takes clicks, as
// the figures of a statistics window do, is underlined in the text colour.
TEST_F(ControlStyles, OnlyAnAddressIsDrawnInTheLinkColour) {
    const struct {
        int id;
        bool coloured;
    } cases[] = {{kLink, false}, {kPlainLine, true}};
    for (const auto& c : cases) {
        dialog.Item(c.id).SetLinkLook(true);
        ui::PumpWaitingMessages();
        EXPECT_EQ(ui::test::ShowsColour(ui::test::ShownOnScreen(dialog, c.id), ui::test::LinkColour()), c.coloured)
            << c.id;
    }
}

TEST_F(ControlStyles, EachClickInAMultipleSelectionListTogglesItsItemAlone) {
    for (const int id : {kColumns, kWords}) {
        for (const char* title : {"Dictionary", "Fillability", "Annotation", "Weakest"}) dialog.Item(id).AddItem(title);
        for (const int row : {0, 1, 2}) dialog.Item(id).SetItemSelected(row, true);
    }
    ASSERT_TRUE(ui::test::Choose(dialog, kColumns, 3));
    EXPECT_EQ(Selected(kColumns), (std::vector<int>{0, 1, 2, 3}));
    ASSERT_TRUE(ui::test::Choose(dialog, kColumns, 1));
    EXPECT_EQ(Selected(kColumns), (std::vector<int>{0, 2, 3}));
    // An extended list takes a plain click as the whole new selection.
    ASSERT_TRUE(ui::test::Choose(dialog, kWords, 3));
    EXPECT_EQ(Selected(kWords), std::vector<int>{3});
}

// An icon list shows its selected item in the highlight colour while it has the focus, and in the
// button face colour while another control has it, so that the user sees where the keys go.
TEST_F(ControlStyles, AnIconListHighlightsItsSelectionOnlyWithTheFocus) {
    ui::Control types = dialog.Item(kTypes);
    for (const char* name : {"Blocked", "Barred"}) types.AddItem(name);
    const QColor highlight = QApplication::palette().color(QPalette::Highlight);
    const auto highlighted = [&] {
        const Rect bounds = types.Bounds();
        const ui::Image shot = dialog.Grab();
        int count = 0;
        for (int y = bounds.top; y < bounds.bottom; ++y)
            for (int x = bounds.left; x < bounds.right; ++x)
                count += shot.Pixel(x, y) == ui::Rgb(highlight.red(), highlight.green(), highlight.blue()) ? 1 : 0;
        return count;
    };
    ASSERT_TRUE(ui::test::Choose(dialog, kTypes, 1));
    EXPECT_GT(highlighted(), 0);
    ASSERT_TRUE(ui::test::TabTo(dialog, kWritable));
    EXPECT_EQ(highlighted(), 0);
    EXPECT_EQ(types.Selection(), 1) << "the selection stays";
    ASSERT_TRUE(ui::test::PressKeyInFocus(dialog, ui::KeyTab));
    ASSERT_TRUE(types.HasFocus());
    EXPECT_GT(highlighted(), 0);
}

TEST_F(ControlStyles, AReadOnlyEditIsDrawnInTheButtonFaceColour) {
    const auto inside = [&](int id) {
        const Rect bounds = dialog.Item(id).Bounds();
        return dialog.Grab().Pixel(bounds.right - 4, bounds.bottom - 4);
    };
    const ui::Colour writable = inside(kWritable);
    const QColor face = QApplication::palette().color(QPalette::Button);
    EXPECT_EQ(inside(kShown), ui::Rgb(face.red(), face.green(), face.blue()));
    EXPECT_NE(inside(kShown), writable);
    dialog.Item(kWritable).SetReadOnly(true);
    EXPECT_EQ(inside(kWritable), inside(kShown));
    dialog.Item(kWritable).SetReadOnly(false);
    EXPECT_EQ(inside(kWritable), writable);
}

// A borderless edit is drawn as a line of text on the dialog: its outline is the dialog's face just
// outside it, where a framed edit draws its frame.
TEST_F(ControlStyles, ABorderlessEditDrawsNoFrame) {
    const ui::Image shown = dialog.Grab();
    const auto framePixels = [&](int id) {
        const Rect bounds = dialog.Item(id).Bounds();
        const ui::Colour outside = shown.Pixel(bounds.left - 1, bounds.top - 1);
        int count = 0;
        for (int x = bounds.left; x < bounds.right; ++x) {
            count += shown.Pixel(x, bounds.top) != outside ? 1 : 0;
            count += shown.Pixel(x, bounds.bottom - 1) != outside ? 1 : 0;
        }
        for (int y = bounds.top; y < bounds.bottom; ++y) count += shown.Pixel(bounds.left, y) != outside ? 1 : 0;
        return count;
    };
    EXPECT_EQ(framePixels(kPlainLine), 0);
    EXPECT_GT(framePixels(kShown), 0);
}

// A static's text of fewer lines than its box holds starts at the box's top with the top style and
// sits in the middle of the box without it.
TEST_F(ControlStyles, ATopStaticStartsItsTextAtTheTopOfItsBoxAndAPlainOneInTheMiddle) {
    ui::PumpWaitingPaints();
    const auto firstInkRow = [&](int id) { return ui::test::FirstInkRow(ui::test::ShownOnScreen(dialog, id)); };
    const int lineHeight = QFontMetrics(Widget(kTopText).font()).height();
    ASSERT_GT(dialog.Item(kTopText).Bounds().Height(), 3 * lineHeight);
    EXPECT_LT(firstInkRow(kTopText), lineHeight);
    EXPECT_GT(firstInkRow(kMiddleText), lineHeight);
    EXPECT_LT(firstInkRow(kMiddleText), dialog.Item(kMiddleText).Bounds().Height() / 2);
}

// A list box frames its caret row while it has the focus, selected or not, so that a keyboard user
// sees where Space and the arrows act: in a multiple-selection list the arrows move the caret and
// leave the selection, and a single-selection list given the focus with nothing selected puts its
// caret on the first row unselected.
TEST_F(ControlStyles, AListBoxShowsItsCaretRowSelectedOrNot) {
    for (const int id : {kColumns, kChoices})
        for (const char* title : {"Dictionary", "Fillability", "Annotation"}) dialog.Item(id).AddItem(title);
    // The pixels along the row's top and bottom edges that stand out from the row's face, as a
    // frame a user sees does: far from the face's colour, not a tint of it.
    const auto framePixels = [&](int id, int row) {
        const Rect r = dialog.Item(id).ItemRect(row);
        const Rect list = dialog.Item(id).Bounds();
        const ui::Image shown = dialog.Grab();
        const auto at = [&](int x, int y) { return shown.Pixel(list.left + x, list.top + y); };
        const ui::Colour face = at(r.right - 6, (r.top + r.bottom) / 2);
        const auto standsOut = [face](ui::Colour pixel) {
            constexpr int kClearDifference = 192;  // summed over the three channels
            int difference = 0;
            for (const int shift : {0, 8, 16})
                difference += std::abs(int((pixel >> shift) & 0xff) - int((face >> shift) & 0xff));
            return difference >= kClearDifference;
        };
        int count = 0;
        for (int x = r.left; x < r.right; ++x) count += standsOut(at(x, r.top)) + standsOut(at(x, r.bottom - 1));
        return count;
    };
    const struct {
        const char* what;
        int id;
        std::vector<int> keys;
        int caret;
        bool selected;
    } cases[] = {
        {"a multiple-selection list's caret moved past its selection", kColumns, {ui::KeyDown}, 1, false},
        {"a single-selection list given the focus with nothing selected", kChoices, {}, 0, false},
        {"a single-selection list's caret on its selection", kChoices, {ui::KeyDown, ui::KeyDown}, 1, true},
    };
    dialog.Item(kColumns).SetItemSelected(0, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(ui::test::TabTo(dialog, c.id));
        for (const int key : c.keys) ASSERT_TRUE(ui::test::PressKeyInFocus(dialog, key));
        ASSERT_EQ(dialog.Item(c.id).FocusedItem(), c.caret);
        ASSERT_EQ(dialog.Item(c.id).IsItemSelected(c.caret), c.selected);
        EXPECT_GT(framePixels(c.id, c.caret), dialog.Item(c.id).ItemRect(c.caret).Width() / 4)
            << "framed with the focus";
        EXPECT_EQ(framePixels(c.id, c.caret + 1), 0) << "the row after it is not";
        ASSERT_TRUE(ui::test::TabTo(dialog, kWritable));
        EXPECT_EQ(framePixels(c.id, c.caret), 0) << "no frame without the focus";
    }
}

}  // namespace
