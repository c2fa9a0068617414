/*
 * Drives a three-tab cell view through the UI test helpers and checks that the shown control
 * group, the selected index, the focus and the help topic stay in step. A table of tab records and
 * a dialog template feed a small subclass that can refuse a tab change and counts double-clicks.
 * Each test builds its own view over the fixture's host, creates or shows it, and then sends keys,
 * clicks or direct calls. Tab changes are judged by one helper that walks the whole tab table, so
 * a group left visible fails just as one left hidden does.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FakeHost.h"
#include "platform/ui/Testing.h"
#include "propview/PVWEdit.h"
#include "propview/TabbyPropertiesViewWindows.h"

namespace {

using ui::ControlKind;
using ui::Rect;

enum : int { kTextOn = 2140, kText = 2130, kColour = 2150, kShaded = 2160, kNumberOn = 2170, kNumberAuto = 2180 };

// The order of ids matters to FocusFirstControl: this group has a check box followed by an edit,
// while the numbering group has two check boxes and no edit.
const int kTextIds[] = {kTextOn, kText};
const int kLookIds[] = {kColour, kShaded};
const int kNumberIds[] = {kNumberOn, kNumberAuto};
// A row holds the label's string id, the tip's string id, the number of controls and their ids.
// The first id doubles as the help topic, so F1 on tab 1 reports 8380. The count must match its
// array, because the checks below index ids with it.
const TabInfo kTabs[] = {{8360, 8390, 2, kTextIds}, {8380, 8410, 2, kLookIds}, {8370, 8400, 2, kNumberIds}};

// The three groups share the band from y 25 to 37, so two groups shown together would overlap. OK
// and Close are in no tab's list, which is why the tests expect them to be untouched by tab
// handling.
ui::DialogTemplate CellTemplate() {
    return ui::DialogTemplate{
        3600,
        "Cell",
        Rect{0, 0, 200, 120},
        {},
        false,
        {
            {ControlKind::TabControl, TabbyPropertiesViewWindows::kTabControlId, "", Rect{5, 5, 195, 18}},
            {ControlKind::CheckBox, kTextOn, "&Text:", Rect{10, 25, 60, 35}, ui::StyleThreeState},
            {ControlKind::Edit, kText, "", Rect{65, 25, 190, 37}},
            {ControlKind::Edit, kColour, "", Rect{10, 25, 60, 37}},
            {ControlKind::CheckBox, kShaded, "&Shaded", Rect{65, 25, 120, 35}},
            {ControlKind::CheckBox, kNumberOn, "&Number", Rect{10, 25, 60, 35}},
            {ControlKind::CheckBox, kNumberAuto, "&Automatic", Rect{65, 25, 120, 35}},
            {ControlKind::PushButton, ui::IdOk, "OK", Rect{100, 100, 145, 114}, ui::StyleDefault},
            {ControlKind::PushButton, ui::IdCancel, "Close", Rect{150, 100, 195, 114}},
        }};
}

class CellTabs : public TabbyPropertiesViewWindows {
public:
    CellTabs(FakeHost& host, bool modeless)
        : TabbyPropertiesViewWindows(kTabs, 3, 3, "Cell", nullptr, &host, CellTemplate(), modeless) {}

    // Returning true for TabChanging refuses the change. Other notifications must be passed on, or
    // the base class would lose its own handling of them.
    bool OnNotify(int id, ui::Notification what, ui::NotifyData& data) override {
        if (what == ui::Notification::TabChanging) return keepTab;
        return TabbyPropertiesViewWindows::OnNotify(id, what, data);
    }
    void OnTabsDoubleClick() override { ++doubleClicks; }

    PVWEdit text{this, kText};
    bool keepTab = false;
    int doubleClicks = 0;
};

class TabbedViewTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        // A control's string has two parts split by a line feed; the tool tip test expects only
        // the part after it.
        host.strings = {{8360, "Text"},
                        {8380, "Appearance"},
                        {8370, "Numbering"},
                        {8390, "The text that should appear in the cell"},
                        {8410, "The appearance of the cell in the grid"},
                        {8400, "How the cell is numbered"},
                        {kText, "Cell text\nThe text shown in the cell"}};
    }

    // Exactly the selected tab's group is shown and enabled.
    static void ExpectOnlyGroup(CellTabs& view, int tab) {
        // Walks all the groups, not just the selected one. With tab 2 selected, the four controls
        // of tabs 0 and 1 must be both hidden and disabled.
        for (int i = 0; i < 3; ++i) {
            for (int k = 0; k < kTabs[i].count; ++k) {
                const ui::Control control = view.Item(kTabs[i].ids[k]);
                EXPECT_EQ(control.IsVisible(), i == tab) << "control " << control.Id();
                EXPECT_EQ(control.IsEnabled(), i == tab) << "control " << control.Id();
            }
        }
        EXPECT_EQ(view.SelectedTab(), tab);
    }
};

TEST_F(TabbedViewTest, TabsCarryTheirLabelsAndTipsAndShowOnlyTheFirstGroup) {
    CellTabs view(host, false);
    view.Create();
    const ui::Control tabs = view.Item(TabbyPropertiesViewWindows::kTabControlId);
    ASSERT_EQ(tabs.ItemCount(), 3);
    EXPECT_EQ(tabs.ItemText(1), "Appearance");
    EXPECT_EQ(tabs.ItemToolTip(2), "How the cell is numbered");
    ExpectOnlyGroup(view, 0);
    EXPECT_TRUE(view.Item(ui::IdOk).IsVisible());
}

TEST_F(TabbedViewTest, ChoosingATabShowsItsGroupUnlessTheViewRefuses) {
    CellTabs view(host, true);
    view.ShowView();
    ExpectOnlyGroup(view, 0);
    ASSERT_TRUE(ui::test::Choose(view, TabbyPropertiesViewWindows::kTabControlId, 2));
    ExpectOnlyGroup(view, 2);
    view.keepTab = true;
    // The result is ignored here because the refusal is judged by what stays on screen: group 2,
    // not group 1.
    ui::test::Choose(view, TabbyPropertiesViewWindows::kTabControlId, 1);
    ExpectOnlyGroup(view, 2);
}

TEST_F(TabbedViewTest, CtrlTabCyclesRoundAndIsRefusedWhileTheTabsAreDisabled) {
    CellTabs view(host, true);
    view.ShowView();
    // The key goes to the edit inside the page, so the view itself has to catch it. Going back
    // from tab 0 wraps to 2, and the forward step below wraps from 2 to 0.
    ui::test::PressKey(view, kText, ui::KeyTab, ui::ControlHeld | ui::ShiftHeld);
    ExpectOnlyGroup(view, 2);
    ui::test::PressKey(view, TabbyPropertiesViewWindows::kTabControlId, ui::KeyTab, ui::ControlHeld);
    ExpectOnlyGroup(view, 0);
    view.Item(TabbyPropertiesViewWindows::kTabControlId).Enable(false);
    EXPECT_FALSE(view.SwitchTab(1));
    EXPECT_EQ(view.SelectedTab(), 0);
}

TEST_F(TabbedViewTest, ArrowKeysOnTheTabsWrapAskFirstAndOtherKeysDoNothing) {
    CellTabs view(host, true);
    view.ShowView();
    const int tabs = TabbyPropertiesViewWindows::kTabControlId;
    ui::test::PressKey(view, tabs, ui::KeyLeft);
    ExpectOnlyGroup(view, 2);
    ui::test::PressKey(view, tabs, ui::KeyDown);
    ExpectOnlyGroup(view, 0);
    // Run from tab 0, where a handled End key would show up as a jump to the last tab.
    ui::test::PressKey(view, tabs, ui::KeyEnd);
    ExpectOnlyGroup(view, 0);
    view.keepTab = true;
    ui::test::PressKey(view, tabs, ui::KeyRight);
    ExpectOnlyGroup(view, 0);
}

TEST_F(TabbedViewTest, HelpIsTheSelectedTabsTopic) {
    CellTabs view(host, true);
    view.ShowView();
    view.SwitchTab(1);
    ui::test::PressKey(view, kColour, ui::KeyF1);
    EXPECT_EQ(host.helpTopics, std::vector<int>{8380});
}

TEST_F(TabbedViewTest, HiddenViewKeepsItsTabAndReappliesItOnShow) {
    CellTabs view(host, true);
    view.ShowView();
    view.SwitchTab(1);
    view.text.SetText("kept");
    // Cancel only hides this modeless view, so the same object can be shown again with tab 1 and
    // the edit's text intact.
    ui::test::Click(view, ui::IdCancel);
    EXPECT_FALSE(view.IsVisible());
    view.ShowView();
    ExpectOnlyGroup(view, 1);
    EXPECT_EQ(view.text.GetText(), "kept");
}

TEST_F(TabbedViewTest, EnableControlsTouchesOnlyTheShownGroupAndTheTabs) {
    CellTabs view(host, true);
    view.ShowView();
    view.EnableControls(false);
    EXPECT_FALSE(view.Item(kText).IsEnabled());
    EXPECT_FALSE(view.Item(TabbyPropertiesViewWindows::kTabControlId).IsEnabled());
    EXPECT_TRUE(view.Item(ui::IdOk).IsEnabled());
}

TEST_F(TabbedViewTest, FirstControlPassesOverALeadingSwitchBoxAndSelectsTheEditText) {
    CellTabs view(host, true);
    view.ShowView();
    view.text.SetText("abc");
    view.FocusFirstControl();
    EXPECT_TRUE(view.Item(kText).HasFocus());
    EXPECT_TRUE(view.Item(kText).IsAllSelected());

    // The numbering group has no edit to move on to, so its leading check box takes the focus
    // after all.
    view.SwitchTab(2);
    view.FocusFirstControl();
    EXPECT_TRUE(view.Item(kNumberOn).HasFocus());
}

TEST_F(TabbedViewTest, ControlTipsComeFromTheirStrings) {
    CellTabs view(host, true);
    view.ShowView();
    view.AddToolTip(kText);
    EXPECT_EQ(view.Item(kText).ToolTip(), "The text shown in the cell");
}

TEST_F(TabbedViewTest, DoubleClickOnTheTabsGoesToTheView) {
    CellTabs view(host, true);
    view.ShowView();
    ui::test::DoubleClick(view, TabbyPropertiesViewWindows::kTabControlId, 0);
    EXPECT_EQ(view.doubleClicks, 1);
}

}  // namespace
