/*
 * Drives dialogs as a user would, through the ui::test helpers, and checks what their controls
 * then hold and which notifications and commands reach the owner. Most tests share one sample
 * template and a recording dialog that logs what it is told before the base class acts on it, so a
 * test acts first and then compares the log. The shared fixture creates and shows that dialog anew
 * for each test, while tests of modal runs, timers and menus build their own. Answerers for
 * message boxes, popup menus, files and modal dialogs must be in place before the call that would
 * wait for a user. Later parts cover menus, accelerators, key previews, commands that throw,
 * links, and captions cut by a group box.
 */
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Testing.h"

namespace {

using ui::ControlKind;
using ui::Notification;

// Each control is found by its id, and a button's id is also the command it sends: a click on
// kApply arrives in OnCommand as 115.
enum : int {
    kName = 101,
    kNotes = 102,
    kBold = 103,
    kAuto = 104,
    kLeft = 105,
    kCentre = 106,
    kRight = 107,
    kOther = 108,
    kKind = 109,
    kWords = 110,
    kCount = 111,
    kCountSpin = 112,
    kTabs = 113,
    kResults = 114,
    kApply = 115,
    kLabel = 116,
};

// The order of the list matters. A radio group starts at a button with StyleGroup and runs to the
// next one, so Left, Centre and Right form one group and Other stands alone. The name edit is the
// first to take the focus, which the up-down test relies on when it expects a FocusLost from it.
ui::DialogTemplate SampleTemplate() {
    using ui::Rect;
    return ui::DialogTemplate{
        500,
        "Sample",
        Rect{0, 0, 260, 200},
        {},
        false,
        {
            {ControlKind::Static, kLabel, "&Name:", Rect{7, 7, 40, 17}},
            {ControlKind::Edit, kName, "", Rect{45, 7, 150, 19}},
            {ControlKind::MultiLineEdit, kNotes, "", Rect{7, 24, 150, 50}},
            {ControlKind::CheckBox, kBold, "&Bold", Rect{160, 13, 220, 23}, ui::StyleThreeState},
            {ControlKind::CheckBox, kAuto, "&Auto", Rect{160, 25, 220, 35}, ui::StyleAutoCheck},
            {ControlKind::RadioButton, kLeft, "Left", Rect{160, 37, 220, 47}, ui::StyleGroup | ui::StyleAutoCheck},
            {ControlKind::RadioButton, kCentre, "Centre", Rect{160, 49, 220, 59}, ui::StyleAutoCheck},
            {ControlKind::RadioButton, kRight, "Right", Rect{160, 61, 220, 71}, ui::StyleAutoCheck},
            {ControlKind::RadioButton, kOther, "Other", Rect{160, 73, 220, 83}, ui::StyleGroup | ui::StyleAutoCheck},
            {ControlKind::DropDownList, kKind, "", Rect{7, 55, 100, 120}},
            {ControlKind::ListBox, kWords, "", Rect{7, 72, 100, 120}, ui::StyleExtendedSel | ui::StyleSort},
            {ControlKind::Edit, kCount, "", Rect{105, 72, 140, 84}, ui::StyleNumber},
            {ControlKind::UpDown, kCountSpin, "", Rect{140, 72, 150, 84}, ui::StyleSetBuddyInt, kCount},
            {ControlKind::TabControl, kTabs, "", Rect{105, 90, 250, 104}},
            {ControlKind::ListView, kResults, "", Rect{7, 125, 250, 175}},
            {ControlKind::PushButton, ui::IdOk, "OK", Rect{90, 180, 140, 194}, ui::StyleDefault},
            {ControlKind::PushButton, ui::IdCancel, "Cancel", Rect{145, 180, 195, 194}},
            {ControlKind::PushButton, kApply, "&Apply", Rect{200, 180, 250, 194}},
            // Listed after the boxes it frames, so it lies over them: their clicks must still reach them.
            {ControlKind::GroupBox, -1, "Style", Rect{156, 1, 224, 86}},
        }};
}

// One logged notification. The defaulted comparison covers all three fields, so a whole log can be
// compared with an expected list, order included. The index field holds -1 where a notification
// concerns no item, as with a click on a button.
struct Seen {
    int id;
    Notification what;
    int index;
    friend bool operator==(const Seen&, const Seen&) = default;
};

// Records what reaches the owner, and answers DeltaPos and TabChanging as told.
class RecordingDialog : public ui::Dialog {
public:
    RecordingDialog() : Dialog(nullptr, SampleTemplate()) {}

    // Text requests are answered and focus, key and visibility notices are passed on before the
    // log is reached. What remains is logged first and then either answered from the flags or
    // handed to the base class.
    bool OnNotify(int id, Notification what, ui::NotifyData& data) override {
        // Kept out of the log, because how often a list asks for texts depends on what it draws.
        // The answer names the cell, so row 998, column 1 gives "row 998 col 1" and a test can
        // tell which cell was asked for.
        if (what == Notification::ItemTextNeeded) {
            data.text = "row " + std::to_string(data.index) + " col " + std::to_string(data.column);
            return true;
        }
        // These would turn up in nearly any action and upset tests that compare the whole log.
        // FocusLost is not among them, so it is logged and has to be expected.
        if (what == Notification::FocusGained || what == Notification::KeyDown ||
            what == Notification::VisibilityChanged) {
            return Dialog::OnNotify(id, what, data);
        }
        if (what == Notification::ContextMenu) menuAsked.push_back(data.point);
        // One number stands for whichever field the notification fills: the step for DeltaPos, the
        // column for a header click, otherwise the item index.
        seen.push_back({id, what,
                        what == Notification::DeltaPos        ? data.delta
                        : what == Notification::ColumnClicked ? data.column
                                                              : data.index});
        // True refuses the step and leaves the position as it was; false lets the up-down move.
        if (what == Notification::DeltaPos) return refuseSpin;
        // True keeps the current tab, and TabChanged then does not follow.
        if (what == Notification::TabChanging) return keepTab;
        return Dialog::OnNotify(id, what, data);
    }
    // Logged before the base class acts, so a command is on record even when it closes the dialog
    // or when CanClose refuses it.
    bool OnCommand(int id) override {
        commands.push_back(id);
        return Dialog::OnCommand(id);
    }
    // The base class asks this for OK and not for Cancel, so a dialog that answers false can still
    // be left.
    bool CanClose() override { return canClose; }

    std::vector<Seen> seen;
    std::vector<ui::Point> menuAsked;  // on the screen
    std::vector<int> commands;
    bool refuseSpin = false;
    bool keepTab = false;
    bool canClose = true;
};

// The dialog member is constructed with the fixture, before SetUp runs and so before
// EnsureApplication. Create and Show must therefore stay in SetUp, after that call.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::test::EnsureApplication();
        dialog.Create();
        // A user acts only on a dialog on the screen.
        dialog.Show();
    }
    // Picks one kind of notification out of the log in the order it came, for tests where others,
    // such as a FocusLost, may lie between.
    std::vector<Seen> Of(Notification what) const {
        std::vector<Seen> out;
        for (const Seen& s : dialog.seen) {
            if (s.what == what) out.push_back(s);
        }
        return out;
    }
    RecordingDialog dialog;
};

// The filter string alternates names and patterns, parted by bars. A name that already shows its
// pattern stays as it is; "Pictures" with "*.png;*.jpg" gains "(*.png *.jpg)", with the semicolon
// turned into a space.
TEST(FileFilterNames, ShowEachTypesPatternsOnce) {
    EXPECT_EQ(ui::FileFilterNames("Lorivane Crossword (*.lvm)|*.lvm|Pictures|*.png;*.jpg|All Files (*.*)|*.*"),
              (std::vector<std::string>{"Lorivane Crossword (*.lvm)", "Pictures (*.png *.jpg)", "All Files (*.*)"}));
}

// The template's 260 by 200 units measure the client area, not the window with its frame. Expected
// values are converted by the dialog itself, because the pixels in a dialog unit depend on the
// font.
TEST_F(DialogTest, ControlsStandWhereTheirDialogUnitsPutThem) {
    const ui::Rect expected = dialog.DialogUnitsToPixels(ui::Rect{45, 7, 150, 19});
    EXPECT_EQ(dialog.Item(kName).Bounds(), expected);
    EXPECT_GT(dialog.DialogUnitsToPixelsX(4), 0);
    EXPECT_EQ(dialog.ClientRect().Width(), dialog.DialogUnitsToPixelsX(260));
    EXPECT_EQ(dialog.ClientRect().Height(), dialog.DialogUnitsToPixelsY(200));
    EXPECT_FALSE(dialog.IsResizable());
}

TEST_F(DialogTest, TypingReportsEachChangeAndSettingFromCodeReportsNone) {
    dialog.Item(kName).SetText("from code");
    dialog.Item(kNotes).SetText("notes from code");
    EXPECT_TRUE(dialog.seen.empty());

    // Typing replaces the text set from code instead of adding to it, and each character counts as
    // a change: "ab" gives two.
    ASSERT_TRUE(ui::test::Type(dialog, kName, "ab"));
    EXPECT_EQ(dialog.Item(kName).Text(), "ab");
    EXPECT_EQ(Of(Notification::Changed).size(), 2u);

    ASSERT_TRUE(ui::test::Type(dialog, kNotes, "x"));
    EXPECT_EQ(dialog.Item(kNotes).Text(), "x");
    EXPECT_EQ(Of(Notification::Changed).back().id, kNotes);
}

// Bytes 0x80, 0x93 and 0x94 are printable in code page 1252 but control codes in Latin-1, so a
// conversion that mixed up the two would fail here. In such literals a hex escape runs on through
// every following hex digit; the letters q and t end it.
TEST_F(DialogTest, TextCrossesTheBoundaryAsCodePage1252) {
    const std::string text = "caf\xe9 \x80 \x93quoted\x94";
    dialog.Item(kName).SetText(text);
    EXPECT_EQ(dialog.Item(kName).Text(), text);
    ASSERT_TRUE(ui::test::Type(dialog, kNotes, "\xe9t\xe9"));
    EXPECT_EQ(dialog.Item(kNotes).Text(), "\xe9t\xe9");
}

// A refused character is dropped without ending the typing: from "4x2" the x goes and the 2 still
// follows the 4.
TEST_F(DialogTest, NumberEditTakesDigitsOnly) {
    ASSERT_TRUE(ui::test::Type(dialog, kCount, "4x2"));
    EXPECT_EQ(dialog.Item(kCount).Text(), "42");
}

// Bold has three states but no StyleAutoCheck, so a click only reports itself and the mark stays
// as set. Auto has the style and changes by itself. Both report the click in the same way.
TEST_F(DialogTest, CheckBoxWithoutAutoKeepsItsStateForTheOwnerToSet) {
    dialog.Item(kBold).SetCheck(ui::Indeterminate);
    ASSERT_TRUE(ui::test::Click(dialog, kBold));
    EXPECT_EQ(dialog.Item(kBold).Check(), ui::Indeterminate);
    ASSERT_TRUE(ui::test::Click(dialog, kAuto));
    EXPECT_EQ(dialog.Item(kAuto).Check(), ui::Checked);
    EXPECT_EQ(Of(Notification::Clicked),
              (std::vector<Seen>{{kBold, Notification::Clicked, -1}, {kAuto, Notification::Clicked, -1}}));
}

TEST_F(DialogTest, RadioButtonsClearOnlyTheirOwnGroup) {
    dialog.Item(kOther).SetCheck(ui::Checked);
    dialog.Item(kLeft).SetCheck(ui::Checked);
    ASSERT_TRUE(ui::test::Click(dialog, kRight));
    EXPECT_EQ(dialog.Item(kLeft).Check(), ui::Unchecked);
    EXPECT_EQ(dialog.Item(kRight).Check(), ui::Checked);
    EXPECT_EQ(dialog.Item(kOther).Check(), ui::Checked);
    // A click on the button already checked leaves it checked, since a group is not cleared by its
    // own choice, yet it is reported like the first. That makes two clicks in the log.
    ASSERT_TRUE(ui::test::Click(dialog, kRight));
    EXPECT_EQ(dialog.Item(kRight).Check(), ui::Checked);
    EXPECT_EQ(Of(Notification::Clicked).size(), 2u);
}

// The helpers return false when a user could not reach the control, so a failed action here is the
// expected outcome, and nothing may reach the owner.
TEST_F(DialogTest, DisabledOrHiddenControlsTakeNoUserAction) {
    dialog.Item(kApply).Enable(false);
    EXPECT_FALSE(ui::test::Click(dialog, kApply));
    dialog.Item(kName).Show(false);
    EXPECT_FALSE(ui::test::Type(dialog, kName, "x"));
    EXPECT_TRUE(dialog.seen.empty());
}

TEST_F(DialogTest, ChoosingAnItemReportsItsIndexAndCodeSelectionIsSilent) {
    ui::Control kind = dialog.Item(kKind);
    kind.AddItem("Across");
    kind.AddItem("Down");
    // Filling a list chooses nothing: the selection stays -1 until code or the user sets it.
    EXPECT_EQ(kind.Selection(), -1);
    kind.SetSelection(0);
    EXPECT_TRUE(dialog.seen.empty());
    ASSERT_TRUE(ui::test::Choose(dialog, kKind, 1));
    EXPECT_EQ(kind.Selection(), 1);
    EXPECT_EQ(Of(Notification::SelectionChanged), (std::vector<Seen>{{kKind, Notification::SelectionChanged, 1}}));
}

// The end of a selection is exclusive: 5 to 9 in "crossword" covers "word", and 3 to 3 is a bare
// caret. FindExact ignores case but wants the whole text, so "down" finds item 1 while "Dow" finds
// nothing.
TEST_F(DialogTest, EditSelectionAndExactFind) {
    dialog.Item(kName).SetText("crossword");
    dialog.Item(kName).SetEditSelection(5, 9);
    EXPECT_EQ(dialog.Item(kName).EditSelection(), (std::pair<int, int>{5, 9}));
    dialog.Item(kName).SetEditSelection(3, 3);
    EXPECT_EQ(dialog.Item(kName).EditSelection(), (std::pair<int, int>{3, 3}));
    ui::Control kind = dialog.Item(kKind);
    kind.AddItem("Across");
    kind.AddItem("Down");
    EXPECT_EQ(kind.FindExact("down"), 1);
    EXPECT_EQ(kind.FindExact("Dow"), -1);
}

// Indexes refer to the sorted order and not to the order of adding. "fig" is added last but stands
// at 1, so the double click on row 1 lands on it.
TEST_F(DialogTest, SortedListKeepsOrderAndExtendedSelection) {
    ui::Control words = dialog.Item(kWords);
    for (const char* w : {"pear", "Apple", "fig"}) words.AddItem(w);
    EXPECT_EQ(words.ItemText(0), "Apple");
    EXPECT_EQ(words.ItemText(1), "fig");
    EXPECT_EQ(words.ItemText(2), "pear");
    words.SetItemSelected(0, true);
    words.SetItemSelected(2, true);
    EXPECT_TRUE(words.IsItemSelected(0));
    EXPECT_FALSE(words.IsItemSelected(1));
    EXPECT_TRUE(dialog.seen.empty());
    ASSERT_TRUE(ui::test::DoubleClick(dialog, kWords, 1));
    EXPECT_EQ(Of(Notification::DoubleClicked).back(), (Seen{kWords, Notification::DoubleClicked, 1}));
}

// At the top of its range 0 to 5 the up-down still asks with DeltaPos but goes nowhere, so no
// PositionChanged follows. A step that is let through from 5 to 4 is reported in a fixed order:
// the question, the buddy's Changed, then the new position. Setting the position from code adds
// nothing to the log.
TEST_F(DialogTest, UpDownAsksBeforeMovingAndWritesItsBuddy) {
    ui::Control spin = dialog.Item(kCountSpin);
    spin.SetRange(0, 5);
    spin.SetPosition(5);
    ASSERT_TRUE(ui::test::Spin(dialog, kCountSpin, +1));
    EXPECT_EQ(spin.Position(), 5);
    ASSERT_TRUE(ui::test::Spin(dialog, kCountSpin, -1));
    EXPECT_EQ(spin.Position(), 4);
    EXPECT_EQ(dialog.Item(kCount).Text(), "4");
    // The first press takes the focus from the edit that had it to the up-down's buddy.
    EXPECT_EQ(dialog.seen, (std::vector<Seen>{{kName, Notification::FocusLost, -1},
                                              {kCountSpin, Notification::DeltaPos, 1},
                                              {kCountSpin, Notification::DeltaPos, -1},
                                              {kCount, Notification::Changed, -1},
                                              {kCountSpin, Notification::PositionChanged, 4}}));
    // The owner now refuses, so the helper still presses the arrow and returns true while the
    // position stays at 4.
    dialog.refuseSpin = true;
    ASSERT_TRUE(ui::test::Spin(dialog, kCountSpin, -1));
    EXPECT_EQ(spin.Position(), 4);
}

// Both attempts ask with TabChanging, but only the one let through gives TabChanged: two
// questions, one change. The refused attempt must leave the first tab selected.
TEST_F(DialogTest, TabChangeCanBeRefusedAndCodeSelectionIsSilent) {
    ui::Control tabs = dialog.Item(kTabs);
    tabs.AddItem("Text");
    tabs.AddItem("Appearance");
    tabs.SetSelection(0);
    EXPECT_TRUE(dialog.seen.empty());
    dialog.keepTab = true;
    ASSERT_TRUE(ui::test::Choose(dialog, kTabs, 1));
    EXPECT_EQ(tabs.Selection(), 0);
    dialog.keepTab = false;
    ASSERT_TRUE(ui::test::Choose(dialog, kTabs, 1));
    EXPECT_EQ(tabs.Selection(), 1);
    EXPECT_EQ(Of(Notification::TabChanged), (std::vector<Seen>{{kTabs, Notification::TabChanged, 1}}));
    EXPECT_EQ(Of(Notification::TabChanging).size(), 2u);
}

TEST_F(DialogTest, VirtualListAsksForTextsAndReportsColumnClicks) {
    ui::Control results = dialog.Item(kResults);
    results.AddColumn("Word", 80);
    results.AddColumn("Score", 40);
    // Giving a row count without adding items makes the list hold no texts of its own. RowText
    // then goes through the owner's ItemTextNeeded answer, even for row 998, which need not be in
    // view.
    results.SetRowCount(1000);
    EXPECT_EQ(results.RowCount(), 1000);
    EXPECT_EQ(results.RowText(998, 1), "row 998 col 1");
    ASSERT_TRUE(ui::test::ClickColumn(dialog, kResults, 1));
    ASSERT_TRUE(ui::test::Choose(dialog, kResults, 3));
    EXPECT_EQ(Of(Notification::ColumnClicked), (std::vector<Seen>{{kResults, Notification::ColumnClicked, 1}}));
    EXPECT_EQ(Of(Notification::SelectionChanged), (std::vector<Seen>{{kResults, Notification::SelectionChanged, 3}}));
    EXPECT_EQ(results.Selection(), 3);
}

TEST_F(DialogTest, ListColumnsCanBeSizedFoundAndRemovedAndRowsAskForMenus) {
    dialog.Show();
    ui::Control results = dialog.Item(kResults);
    results.AddColumn("Word", 80);
    results.AddColumn("Score", 40);
    results.AddColumn("Source", 60);
    results.AddItem("EAGLE");
    results.SetRowText(0, 2, "big.kzd");
    // The new width decides the lookup below: with the first column 100 wide, x = 120 falls in the
    // second, which covers 100 to 139. At the old width of 80 it would fall in the third, which
    // then began at 120.
    results.SetColumnWidth(0, 100);
    EXPECT_EQ(results.ColumnWidth(0), 100);
    EXPECT_EQ(results.ColumnAt(120), 1);
    // Texts move with their columns, so what was set in column 2 is read from column 1 once the
    // middle one is gone.
    results.DeleteColumn(1);
    EXPECT_EQ(results.ColumnCount(), 2);
    EXPECT_EQ(results.RowText(0, 1), "big.kzd");
    const ui::Rect row = results.RowRect(0);
    EXPECT_GT(row.Height(), 0);
    const ui::Rect list = results.Bounds();
    ASSERT_TRUE(ui::test::RightClick(dialog, kResults, ui::Point{list.Width() / 2, list.Height() / 2}));
    EXPECT_EQ(Of(Notification::ContextMenu).size(), 1u);
}

// A window manager may still move a window it has just shown. A right click aimed at a point of a
// list lands there wherever the window went since, and one on a header item lands on that item.
TEST_F(DialogTest, RightClicksLandWhereTheListShowsThePointOrTheHeaderItem) {
    constexpr int kMoved = 40;
    ui::Control results = dialog.Item(kResults);
    results.AddColumn("Word", 80);
    results.AddColumn("Score", 40);
    results.AddItem("EAGLE");
    const ui::Rect row = results.RowRect(0);
    // Given in the list's own coordinates, so it means the same place in the row however far the
    // window moves.
    const ui::Point inRow{row.left + 10, (row.top + row.bottom) / 2};
    const ui::Rect frame = dialog.WindowRect();
    // The messages of the move are not pumped here, so the clicks below have to find the list's
    // place for themselves. A screen position remembered from before would be 40 pixels off both
    // ways.
    dialog.Move(ui::Rect::FromSize(frame.left + kMoved, frame.top + kMoved, frame.Width(), frame.Height()));
    ASSERT_TRUE(ui::test::RightClick(dialog, kResults, inRow));
    ASSERT_TRUE(ui::test::RightClickColumn(dialog, kResults, 1));
    ASSERT_EQ(dialog.menuAsked.size(), 2u);
    // The owner is told the point on the screen. Converted back through the list's present place,
    // it equals the point aimed at only if the click followed the move.
    EXPECT_EQ(results.ScreenToClient(dialog.menuAsked[0]), inRow);
    const ui::Point onHeader = results.ScreenToClient(dialog.menuAsked[1]);
    EXPECT_EQ(results.ColumnAt(onHeader.x), 1);
    // The header lies above the first row, so a click on it must have a smaller y than the row's
    // top.
    EXPECT_LT(onHeader.y, row.top);
}

// Taking a column out leaves the others as the user sized them and the chosen row chosen, whether
// the column is the first, one in the middle or the last.
TEST_F(DialogTest, RemovingAListColumnKeepsTheOtherWidthsAndTheChosenRow) {
    ui::Control results = dialog.Item(kResults);
    const std::vector<int> widths{90, 40, 70, 55};
    for (const int width : widths) results.AddColumn("Column", width);
    for (const char* word : {"EAGLE", "HERON", "SWIFT"}) results.AddItem(word);
    // Column 0 already holds the word from AddItem. The other cells spell out their place as 10 *
    // row + column, so "12" is row 1, column 2, and shows where it came from after columns have
    // shifted.
    for (int row = 0; row < 3; ++row)
        for (int column = 1; column < 4; ++column) results.SetRowText(row, column, std::to_string(10 * row + column));
    ASSERT_TRUE(ui::test::Choose(dialog, kResults, 1));
    // Drops the report of the user's own choice, so the last check sees only notices caused by
    // removing columns, of which there should be none.
    dialog.seen.clear();

    struct Step {
        int removed;
        std::vector<int> widths;
        std::vector<std::string> secondRow;
    };
    // The steps build on one another, and each index counts the columns left at that point. From
    // 90, 40, 70, 55, removing 1 leaves 90, 70, 55; removing 2 takes the last and leaves 90, 70;
    // removing 0 leaves 70. Row 1 ends with "12" alone, so the item's first text goes with the
    // first column.
    for (const Step& step :
         {Step{1, {90, 70, 55}, {"HERON", "12", "13"}}, Step{2, {90, 70}, {"HERON", "12"}}, Step{0, {70}, {"12"}}}) {
        results.DeleteColumn(step.removed);
        std::vector<int> shown;
        std::vector<std::string> texts;
        for (int column = 0; column < results.ColumnCount(); ++column) {
            shown.push_back(results.ColumnWidth(column));
            texts.push_back(results.RowText(1, column));
        }
        EXPECT_EQ(shown, step.widths) << "column " << step.removed << " removed";
        EXPECT_EQ(texts, step.secondRow) << "column " << step.removed << " removed";
        // Selected rows, current selection and focused row are read separately, since a list
        // rebuilt around its columns could restore one and lose another.
        EXPECT_EQ(results.SelectedItems(), std::vector<int>{1}) << "column " << step.removed << " removed";
        EXPECT_EQ(results.Selection(), 1) << "column " << step.removed << " removed";
        EXPECT_EQ(results.FocusedItem(), 1) << "column " << step.removed << " removed";
    }
    EXPECT_TRUE(Of(Notification::SelectionChanged).empty());
}

// Rows made with AddItem keep their texts, and the owner is not asked: this dialog would otherwise
// answer "row 0 col 0". A row past the end reads as empty text.
TEST_F(DialogTest, KeptRowsHoldTheirTexts) {
    ui::Control results = dialog.Item(kResults);
    results.AddColumn("Word", 80);
    results.AddColumn("Score", 40);
    results.AddItem("EAGLE");
    results.SetRowText(0, 1, "12");
    EXPECT_EQ(results.RowText(0, 0), "EAGLE");
    EXPECT_EQ(results.RowText(0, 1), "12");
    EXPECT_EQ(results.RowText(1, 0), "");
}

TEST_F(DialogTest, ApplyButtonArrivesAsItsCommand) {
    ASSERT_TRUE(ui::test::Click(dialog, kApply));
    EXPECT_EQ(dialog.commands, std::vector<int>{kApply});
}

TEST_F(DialogTest, EnterPressesTheDefaultButtonAndEscapeCancels) {
    dialog.Show();
    ASSERT_TRUE(ui::test::PressKey(dialog, 0, ui::KeyReturn));
    // Shown again so that Escape finds the dialog on the screen whatever OK did to it. The id 0 in
    // these presses belongs to no control of the template.
    dialog.Show();
    ASSERT_TRUE(ui::test::PressKey(dialog, 0, ui::KeyEscape));
    EXPECT_EQ(dialog.commands, (std::vector<int>{ui::IdOk, ui::IdCancel}));
}

// A narrow dialog with a long caption is made wide enough for its title bar to show the caption
// whole; a dialog whose caption fits keeps the width its template gives it.
TEST(DialogTitle, ANarrowDialogWidensForItsCaption) {
    ui::test::EnsureApplication();
    // Returns the width the dialog got and the width its 120 template units come to, both measured
    // on the same dialog. The dialog is never shown, so the widening has to happen in Create.
    const auto width = [](const std::string& caption) {
        ui::Dialog dialog(nullptr, ui::DialogTemplate{620, caption, ui::Rect{0, 0, 120, 60}, {}, false, {}});
        dialog.Create();
        return std::pair(dialog.ClientRect().Width(), dialog.DialogUnitsToPixelsX(120));
    };
    const auto [shortWidth, shortUnits] = width("Grid");
    EXPECT_EQ(shortWidth, shortUnits);
    const auto [longWidth, longUnits] = width("Interactive Filling Properties of the Crossword");
    EXPECT_GT(longWidth, longUnits);
}

TEST(ModalDialog, ExecuteReturnsTheClosingIdAndAsksCanCloseOnlyForOk) {
    ui::test::EnsureApplication();
    RecordingDialog refusing;
    refusing.canClose = false;
    // Execute does not return until the dialog ends, so the user's part is handed over beforehand
    // and runs once the dialog is up. The Cancel click works only because the refused OK left it
    // open.
    ui::test::WhenModal([&](ui::Dialog& d) {
        ui::test::Click(d, ui::IdOk);  // refused: still open
        ui::test::Click(d, ui::IdCancel);
    });
    EXPECT_EQ(refusing.Execute(), ui::IdCancel);

    RecordingDialog accepting;
    ui::test::WhenModal([](ui::Dialog& d) {
        ui::test::Type(d, kName, "done");
        ui::test::Click(d, ui::IdOk);
    });
    EXPECT_EQ(accepting.Execute(), ui::IdOk);
    // The controls can still be read after Execute has returned, which is how a caller collects
    // what was entered.
    EXPECT_EQ(accepting.Item(kName).Text(), "done");
}

// A program that closes its main window while no message loop runs (a test driving the windows)
// asks to quit with no loop to end; a dialog shown after that still waits for its answer.
TEST(ModalDialog, AQuitOutsideTheMessageLoopLeavesLaterDialogsWaiting) {
    ui::test::EnsureApplication();
    // Asked for before any loop runs. If the request stayed pending, the Execute below would end
    // at once instead of waiting for OK.
    ui::Application::Quit(0);
    RecordingDialog dialog;
    ui::test::WhenModal([](ui::Dialog& d) {
        ui::test::Type(d, kName, "answered");
        ui::test::Click(d, ui::IdOk);
    });
    EXPECT_EQ(dialog.Execute(), ui::IdOk);
    EXPECT_EQ(dialog.Item(kName).Text(), "answered");
}

// Ends itself during setup, before the modal loop has begun, to show that the result given there
// is kept.
class QuittingDialog : public RecordingDialog {
protected:
    void SetupWindow() override { EndDialog(ui::IdAbort); }
};

// No WhenModal answer is set up, so if Execute entered its loop after the early end, nothing in
// this test would close the dialog.
TEST(ModalDialog, DialogThatEndsWhileSettingUpReturnsWithoutRunning) {
    ui::test::EnsureApplication();
    QuittingDialog dialog;
    EXPECT_EQ(dialog.Execute(), ui::IdAbort);
    EXPECT_FALSE(dialog.IsVisible());
}

// Cancel hides a modeless dialog without destroying it. The second Show therefore needs no new
// Create and finds the typed text in place.
TEST(ModelessDialog, CancelHidesAndKeepsTheContents) {
    ui::test::EnsureApplication();
    RecordingDialog dialog;
    dialog.Create();
    dialog.Show();
    ui::test::Type(dialog, kName, "kept");
    ui::test::Click(dialog, ui::IdCancel);
    EXPECT_FALSE(dialog.IsVisible());
    dialog.Show();
    EXPECT_EQ(dialog.Item(kName).Text(), "kept");
}

// A window hidden while it took the keys and shown again takes them at the next key, as a window
// system activates a window shown again.
TEST(ModelessDialog, ShownAgainItTakesTheKeysAtOnce) {
    ui::test::EnsureApplication();
    RecordingDialog dialog;
    dialog.Create();
    dialog.Show();
    ASSERT_TRUE(ui::test::Type(dialog, kName, "a"));
    ASSERT_TRUE(dialog.IsActive());
    // Cancel hides the window while it is the active one; the typing after the next Show works
    // only if the window becomes active again.
    ASSERT_TRUE(ui::test::Click(dialog, ui::IdCancel));
    dialog.Show();
    ASSERT_TRUE(ui::test::Type(dialog, kNotes, "b"));
    EXPECT_TRUE(dialog.IsActive());
    EXPECT_EQ(dialog.Item(kNotes).Text(), "b");
    EXPECT_EQ(dialog.Item(kName).Text(), "a");
}

// One answer is supplied for two boxes. The second box is still recorded but counts as unexpected
// and gets IdCancel, although it has only an OK button, so a surplus box cannot hold up a test.
TEST(MessageBoxes, AnswererRecordsEachBoxAndCountsUnexpectedOnes) {
    ui::test::EnsureApplication();
    ui::test::AnswerMessageBoxes answers({ui::IdNo});
    EXPECT_EQ(ui::MessageBox(nullptr, "Save changes?", "Lorivane", ui::ButtonsYesNoCancel | ui::IconQuestion),
              ui::IdNo);
    EXPECT_EQ(ui::MessageBox(nullptr, "Again?", "Lorivane", ui::ButtonsOk), ui::IdCancel);
    ASSERT_EQ(answers.Shown().size(), 2u);
    EXPECT_EQ(answers.Shown()[0].text, "Save changes?");
    EXPECT_EQ(answers.Shown()[0].style, ui::ButtonsYesNoCancel | ui::IconQuestion);
    EXPECT_EQ(answers.Unexpected(), 1);
}

class TickingDialog : public RecordingDialog {
public:
    // A timer repeats until it is killed, so it is stopped at its first tick and one entry is all
    // that should appear.
    void OnTimer(int id) override {
        ticks.push_back(id);
        KillTimer(id);
    }
    std::vector<int> ticks;
};

TEST(Timers, TimerReachesItsWindowThroughThePump) {
    ui::test::EnsureApplication();
    TickingDialog dialog;
    dialog.Create();
    dialog.SetTimer(7, 0);
    // Pumps until the first tick but at most 100 times, so a timer that never fires fails the test
    // instead of hanging it. The extra pump afterwards would bring out a second tick if killing
    // the timer had not worked.
    for (int i = 0; i < 100 && dialog.ticks.empty(); ++i) ui::PumpWaitingMessages();
    ui::PumpWaitingMessages();
    EXPECT_EQ(dialog.ticks, std::vector<int>{7});
}

}  // namespace

namespace {

enum : int { kCut = 9001, kCopy = 9002, kBoldCommand = 8450, kRecent = 9100 };

// A dialog whose enabler greys Cut and checks Bold.
class CommandDialog : public RecordingDialog {
public:
    // Called for a command before it is shown or carried out. Commands it leaves alone keep their
    // defaults, which is why Copy counts as enabled without being named here.
    void OnCommandState(ui::CommandState& state) override {
        if (state.id == kCut) state.enabled = cutEnabled;
        if (state.id == kBoldCommand) state.checked = true;
    }
    bool cutEnabled = false;
};

// An empty entry is a separator and an entry with children is a submenu with id 0. The positions
// are Cut 0, Copy 1, separator 2 and Format 3. The key after the tab is part of the item's text;
// the keys themselves are set with SetAccelerators.
ui::Menu EditMenu() {
    return ui::Menu(
        {{"Cu&t\tCtrl+X", kCut}, {"&Copy\tCtrl+C", kCopy}, {}, {"&Format", 0, {{"&Bold\tCtrl+B", kBoldCommand}}}});
}

TEST(Menus, EditsByIdAndPosition) {
    ui::Menu menu = EditMenu();
    ASSERT_EQ(menu.ItemCount(), 4);
    EXPECT_EQ(menu.IdAt(1), kCopy);
    EXPECT_TRUE(menu.IsSeparatorAt(2));
    EXPECT_EQ(menu.IdAt(3), 0);
    ASSERT_NE(menu.SubMenuAt(3), nullptr);
    // Inserting at 2 pushes the separator to 3 and Format to 4, which is why the submenu is looked
    // up at 4 from here on.
    menu.InsertBefore(2, kRecent, "&1 big.kzd");
    EXPECT_EQ(menu.IdAt(2), kRecent);
    EXPECT_TRUE(menu.Modify(kRecent, kRecent + 1, "&1 small.kzd"));
    EXPECT_EQ(menu.TextAt(2), "&1 small.kzd");
    // Finding by id reaches into submenus: Bold lies inside Format. The second attempt returns
    // false because the item is gone.
    EXPECT_TRUE(menu.DeleteById(kBoldCommand));
    EXPECT_EQ(menu.SubMenuAt(4)->ItemCount(), 0);
    EXPECT_FALSE(menu.DeleteById(kBoldCommand));
    menu.DeleteAt(0);
    EXPECT_EQ(menu.IdAt(0), kCopy);
    // A position past the end gives -1, distinct from the 0 of a submenu.
    EXPECT_EQ(menu.IdAt(99), -1);
}

TEST(Menus, TrackRunsTheEnablerAndSendsOnlyAnEnabledChoice) {
    ui::test::EnsureApplication();
    CommandDialog dialog;
    dialog.Create();
    ui::Menu menu = EditMenu();
    std::vector<bool> seenEnabled;
    // Runs in place of the user once the enabler has set the items, so it sees them as a user
    // would. It picks Cut both times: while greyed, Track returns 0 and sends nothing; once
    // enabled, Track returns the id and the command arrives once.
    ui::test::AnswerPopupMenus answer([&](const ui::Menu& shown) {
        seenEnabled = {shown.IsEnabled(kCut), shown.IsEnabled(kCopy), shown.IsChecked(kBoldCommand)};
        return kCut;
    });
    EXPECT_EQ(menu.Track(dialog, ui::Point{10, 10}), 0);
    EXPECT_EQ(seenEnabled, (std::vector<bool>{false, true, true}));
    dialog.cutEnabled = true;
    EXPECT_EQ(menu.Track(dialog, ui::Point{10, 10}), kCut);
    EXPECT_EQ(dialog.commands, std::vector<int>{kCut});
}

// Ctrl+B gives its command both with the name edit named and with id 0, hence two entries. Ctrl+X
// belongs to a greyed command and adds none. A command given directly through the helper obeys the
// same enabler.
TEST(Accelerators, KeysGiveCommandsBeforeTheFocusedControlUnlessGreyed) {
    ui::test::EnsureApplication();
    CommandDialog dialog;
    dialog.Create();
    dialog.Show();
    dialog.SetAccelerators({{'B', ui::ControlHeld, kBoldCommand}, {'X', ui::ControlHeld, kCut}});
    ui::test::PressKey(dialog, kName, 'B', ui::ControlHeld);
    ui::test::PressKey(dialog, kName, 'X', ui::ControlHeld);
    ui::test::PressKey(dialog, 0, 'B', ui::ControlHeld);
    EXPECT_EQ(dialog.commands, (std::vector<int>{kBoldCommand, kBoldCommand}));
    EXPECT_FALSE(ui::test::Command(dialog, kCut));
    EXPECT_TRUE(ui::test::Command(dialog, ui::IdCancel));
}

// Takes F4 before its controls see it, and notes each key it is shown and each key left to it.
class PreviewingDialog : public CommandDialog {
public:
    // True takes the key and ends its journey; false lets it go on to the accelerators and the
    // focused control.
    bool PreProcessKey(int key, unsigned) override {
        previewed.push_back(key);
        return key == ui::KeyF4;
    }
    // Reached only by keys that neither the preview, an accelerator nor the focused control has
    // used.
    bool OnKeyDown(int key, unsigned keyState) override {
        left.push_back(key);
        return CommandDialog::OnKeyDown(key, keyState);
    }
    std::vector<int> previewed;
    std::vector<int> left;
};

// Each key pressed in the dialog is shown to it once, before the focused control and the
// accelerators: one it takes goes no further, even where a control has a use for it (a drop-down
// list's F4); one it leaves goes on as before.
TEST(PreviewedKeys, TheDialogSeesEachKeyOnceBeforeItsControlsAndAccelerators) {
    ui::test::EnsureApplication();
    PreviewingDialog dialog;
    dialog.Create();
    for (const char* kind : {"plain", "bold"}) dialog.Item(kKind).AddItem(kind);
    dialog.Show();
    // F4 is given a command on purpose: an empty command log then proves that the preview comes
    // before the accelerators as well as before the controls.
    dialog.SetAccelerators({{ui::KeyF4, ui::NoKeys, kCopy}, {'B', ui::ControlHeld, kBoldCommand}});
    // The drop-down list would open on F4, while the edit and the list view stand for other kinds
    // of control. The log is cleared each round so that a key shown twice to the dialog would be
    // noticed.
    for (const int id : {kKind, kName, kResults}) {
        dialog.previewed.clear();
        ASSERT_TRUE(ui::test::PressKey(dialog, id, ui::KeyF4)) << id;
        EXPECT_FALSE(ui::test::DropDownListOpen()) << id;
        EXPECT_EQ(dialog.previewed, std::vector<int>{ui::KeyF4}) << id;
    }
    EXPECT_TRUE(dialog.commands.empty()) << "F4 was taken before the accelerators";
    EXPECT_TRUE(dialog.left.empty());

    dialog.previewed.clear();
    ASSERT_TRUE(ui::test::PressKey(dialog, kName, ui::KeyF6));
    EXPECT_EQ(dialog.previewed, std::vector<int>{ui::KeyF6});
    EXPECT_EQ(dialog.left, std::vector<int>{ui::KeyF6}) << "the edit left it to the dialog";
    ASSERT_TRUE(ui::test::PressKey(dialog, kName, 'B', ui::ControlHeld));
    EXPECT_EQ(dialog.commands, std::vector<int>{kBoldCommand});

    // Alt+Down is not taken by the preview and opens the list, which shows that the list stayed
    // shut above because F4 was taken and not because it cannot open.
    ASSERT_TRUE(ui::test::PressKey(dialog, kKind, ui::KeyDown, ui::AltHeld));
    EXPECT_TRUE(ui::test::DropDownListOpen());
    ASSERT_TRUE(ui::test::PressKeyInFocus(dialog, ui::KeyEscape));
    EXPECT_FALSE(ui::test::DropDownListOpen());
    EXPECT_TRUE(dialog.IsVisible()) << "Escape closed the list alone";
}

// A command that runs out of memory, given from a menu, a key or a button, is reported and the
// program goes on.
class ExhaustedDialog : public CommandDialog {
public:
    // Throws before the base class sees the command. Each of the three ids is given by its own
    // route: Copy from the menu, Bold from a key and Apply from a button. Other commands, such as
    // Cancel, still work.
    bool OnCommand(int id) override {
        if (id == kCopy || id == kBoldCommand || id == kApply) throw std::bad_alloc();
        return CommandDialog::OnCommand(id);
    }
};

TEST(Commands, ACommandThatRunsOutOfMemoryIsReportedAndTheProgramGoesOn) {
    ui::test::EnsureApplication();
    ExhaustedDialog dialog;
    dialog.Create();
    dialog.Show();
    dialog.SetAccelerators({{'B', ui::ControlHeld, kBoldCommand}});
    // Parentheses give three copies of IdOk, one answer for each report; braces would make a list
    // of the two numbers instead.
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(3, ui::IdOk));
    ui::test::AnswerPopupMenus answer([](const ui::Menu&) { return kCopy; });
    // Track still returns the chosen id although the command threw, so the exception was dealt
    // with before it came back to the caller.
    EXPECT_EQ(EditMenu().Track(dialog, ui::Point{10, 10}), kCopy);
    ui::test::PressKey(dialog, 0, 'B', ui::ControlHeld);
    ui::test::Click(dialog, kApply);
    ASSERT_EQ(boxes.Shown().size(), 3u);
    for (const ui::test::ShownMessageBox& box : boxes.Shown()) EXPECT_EQ(box.caption, "Not Enough Memory");
    EXPECT_TRUE(ui::test::Command(dialog, ui::IdCancel));
}

TEST(FileDialogs, AnswererChoosesThePath) {
    ui::test::EnsureApplication();
    // The answerer writes the path into the caller's request and returns true for a choice. False
    // stands for a cancelled dialog, as the Open request below gets. Folder "/tmp/words" and
    // extension "lvt" combine to "/tmp/words/grid.lvt".
    ui::test::AnswerFileDialogs answer([](ui::FileDialogKind kind, ui::FileRequest& request) {
        if (kind != ui::FileDialogKind::Save) return false;
        request.path = request.folder + "/grid." + request.defaultExtension;
        return true;
    });
    ui::FileRequest request{"Save As", "Grids (*.lvt)|*.lvt", 1, "lvt", "/tmp/words", "", true};
    ASSERT_TRUE(ui::ChooseFile(nullptr, ui::FileDialogKind::Save, request));
    EXPECT_EQ(request.path, "/tmp/words/grid.lvt");
    EXPECT_FALSE(ui::ChooseFile(nullptr, ui::FileDialogKind::Open, request));
}

TEST_F(DialogTest, EditClickedWhenPressedAndReleasedInOnePlace) {
    ASSERT_TRUE(ui::test::Click(dialog, kName));
    EXPECT_EQ(Of(Notification::Clicked), (std::vector<Seen>{{kName, Notification::Clicked, -1}}));
}

}  // namespace

TEST_F(DialogTest, AReadOnlyMultiLineEditIsDrawnInTheButtonFaceColour) {
    dialog.Show();
    const ui::Rect notes = dialog.Item(kNotes).Bounds();
    // Takes a new picture at each call and reads a pixel six in from the lower right corner,
    // inside the frame and in an edit with no text, so the background alone is compared.
    const auto inside = [&] { return dialog.Grab().Pixel(notes.right - 6, notes.bottom - 6); };
    const ui::Colour writable = inside();
    dialog.Item(kNotes).SetReadOnly(true);
    EXPECT_NE(inside(), writable);
    dialog.Item(kNotes).SetReadOnly(false);
    EXPECT_EQ(inside(), writable);
}

// The limit of 10 binds typing only: the 14 characters from code are kept whole, while 16 typed
// ones stop after the tenth. Typing a line break splits the line, and "line\none" fits with 8
// characters.
TEST_F(DialogTest, MultiLineEditsHoldTypingToTheirLimitButTakeLongerTextFromCode) {
    dialog.Item(kNotes).SetLimit(10);
    const std::string stored(14, 's');
    dialog.Item(kNotes).SetText(stored);
    EXPECT_EQ(dialog.Item(kNotes).Text(), stored);
    ASSERT_TRUE(ui::test::Type(dialog, kNotes, "abcdefghijklmnop"));
    EXPECT_EQ(dialog.Item(kNotes).Text(), "abcdefghij");
    ASSERT_TRUE(ui::test::Type(dialog, kNotes, "line\none"));
    EXPECT_EQ(dialog.Item(kNotes).Text(), "line\none");
}

TEST_F(DialogTest, AWindowWithoutTitleBarButtonsStaysShownAndPaintsAtOnce) {
    dialog.Show();
    EXPECT_TRUE(dialog.HasTitleBarButtons());
    // Changing the title bar must not hide a window already shown, so visibility is checked right
    // after the change.
    dialog.SetTitleBar(ui::TitleBar::None);
    EXPECT_FALSE(dialog.HasTitleBarButtons());
    EXPECT_TRUE(dialog.IsVisible());
    dialog.Item(kLabel).SetText("Painted");
    dialog.PaintNow();
    EXPECT_GT(dialog.Grab().Width(), 0);
    dialog.SetTitleBar(ui::TitleBar::SystemMenu);
    EXPECT_TRUE(dialog.HasTitleBarButtons());
}

// The window manager's close request ends a dialog only while its title bar has buttons.
TEST_F(DialogTest, ADialogWithoutTitleBarButtonsCannotBeClosedFromItsTitleBar) {
    dialog.Show();
    dialog.SetTitleBar(ui::TitleBar::None);
    // True says only that the request was delivered, not that the dialog closed; whether it did is
    // read from IsVisible.
    ASSERT_TRUE(ui::test::CloseFromTitleBar(dialog));
    EXPECT_TRUE(dialog.IsVisible());
    dialog.SetTitleBar(ui::TitleBar::SystemMenu);
    ASSERT_TRUE(ui::test::CloseFromTitleBar(dialog));
    EXPECT_FALSE(dialog.IsVisible());
}

// The scheme is matched without regard to case, and an accepted address is passed on as written.
// Local files, bare paths and script addresses are refused and leave no entry in the recorded
// list.
TEST(DesktopLinks, OnlyWebPagesAndMailMessagesReachTheDesktop) {
    ui::test::EnsureApplication();
    ui::test::RecordDesktopUrls urls;
    EXPECT_TRUE(ui::OpenLink("https://example.org/support"));
    EXPECT_TRUE(ui::OpenLink("HTTP://example.org"));
    EXPECT_FALSE(ui::OpenLink("file:///etc/passwd"));
    EXPECT_FALSE(ui::OpenLink("/usr/bin/xterm"));
    EXPECT_FALSE(ui::OpenLink("javascript:alert(1)"));
    // The subject is percent-encoded as UTF-8, so the single byte E9 becomes %C3%A9, and the
    // ampersand becomes %26 because a bare one would begin another mail field. An address with its
    // own question mark is refused for a like reason.
    EXPECT_TRUE(ui::SendMailTo("help@example.org", "Support Request & more? 100% caf\xE9"));
    EXPECT_FALSE(ui::SendMailTo("help@example.org?cc=x@y.z", "s"));
    EXPECT_FALSE(ui::SendMailTo("no address", "s"));
    EXPECT_EQ(urls.Urls(),
              (std::vector<std::string>{
                  "https://example.org/support", "HTTP://example.org",
                  "mailto:help@example.org?subject=Support%20Request%20%26%20more%3F%20100%25%20caf%C3%A9"}));
}

TEST_F(DialogTest, DisablingAWindowLeavesTheWindowsItOwnsUsable) {
    // Owned by the fixture's dialog but local to the test, so it is destroyed before its owner.
    ui::Dialog owned(&dialog, SampleTemplate());
    owned.Create();
    dialog.Show();
    owned.Show();
    dialog.Enable(false);
    EXPECT_FALSE(ui::test::Click(dialog, kApply));
    EXPECT_TRUE(owned.IsEnabled());
    EXPECT_TRUE(ui::test::Click(owned, kApply));
    dialog.Enable(true);
    EXPECT_TRUE(ui::test::Click(dialog, kApply));
}

namespace {

// A group box with one radio button in it, or below it, each in dialog units.
ui::DialogTemplate FramedTemplate(const std::string& title, int groupRight, int radioTop) {
    constexpr int kGroupTop = 4;
    constexpr int kGroupBottom = 50;
    constexpr int kRadioHeight = 10;
    return ui::DialogTemplate{
        600,
        "Framed",
        ui::Rect{0, 0, 200, 80},
        {},
        false,
        {
            {ControlKind::GroupBox, -1, title, ui::Rect{6, kGroupTop, groupRight, kGroupBottom}},
            {ControlKind::RadioButton, kLeft, "Left", ui::Rect{12, radioTop, 60, radioTop + kRadioHeight},
             ui::StyleGroup | ui::StyleAutoCheck},
        }};
}

// A group box's title or frame running through a caption cuts it as surely as a narrow rectangle.
TEST(ClippedTexts, AGroupsFrameOrTitleOverACaptionCutsIt) {
    ui::test::EnsureApplication();
    const struct {
        const char* title;
        int groupRight;
        int radioTop;
        std::vector<std::string> clipped;
    } cases[] = {
        {"Style", 194, 16, {}},
        {"Style", 194, 14, {"Framed: \"Left\" crossed by the frame of \"Style\""}},
        {"Style", 194, 5, {"Framed: \"Left\" crossed by the frame of \"Style\""}},
        {"Style", 194, 45, {"Framed: \"Left\" crossed by the frame of \"Style\""}},
        {"Style", 194, 60, {}},
        {"", 194, 8, {}},
        {"A title much wider than its group box", 40, 16, {"Framed: group \"A title much wider than its group box\""}},
    };
    for (const auto& c : cases) {
        ui::Dialog dialog(nullptr, FramedTemplate(c.title, c.groupRight, c.radioTop));
        dialog.Create();
        dialog.Show();
        std::vector<std::string> clipped = ui::test::ClippedTextsOf(dialog);
        // The room a title had depends on the font: the text says which title.
        for (std::string& entry : clipped) {
            // Cuts the entry just after the title's closing quote and drops the measured room.
            // Entries about a crossing contain no such part and stay whole.
            if (const auto room = entry.find("\" in "); room != std::string::npos) entry.resize(room + 1);
        }
        EXPECT_EQ(clipped, c.clipped) << c.title << " over a radio button at " << c.radioTop;
    }
}

}  // namespace
