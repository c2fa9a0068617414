/*
 * Keeps one group of a dialog's controls usable at a time, following the selected index of the tab
 * control. A click, an arrow key handled by PVWTabs and SwitchTab all end in OnTabChanged, which
 * hides the other groups and then shows the selected one. Labels, tips and control ids come from a
 * TabInfo table that is kept by pointer, so it must outlive the view. Tab i belongs to group i,
 * but tabs and groups are counted separately, and the table needs an entry for every index below
 * either count.
 */
#include "propview/TabbyPropertiesViewWindows.h"

// Tabbed property views: each tab shows and enables its own group of the dialog's controls, arrow
// keys cycle the tabs round, and the focus goes to the first control of the tab shown, so that the
// hidden groups can never take a key.

#include <algorithm>
#include <vector>

namespace {

// Made for steps of one: with four tabs, 4 becomes 0 and -1 becomes 3. An empty tab control would
// give -1 for a step back, which SwitchTab rules out beforehand.
int Wrapped(int tab, int count) {
    if (tab < 0) return count - 1;
    if (tab >= count) return 0;
    return tab;
}

bool IsCheckBoxKind(ui::ControlKind kind) {
    return kind == ui::ControlKind::CheckBox || kind == ui::ControlKind::RadioButton;
}

}  // namespace

// The owner is kept a second time under its own type, because OnTabChanged is not an operation of
// the base view.
PVWTabs::PVWTabs(TabbyPropertiesViewWindows* owner, int controlId) : PVWControl(owner, controlId), tabbyOwner_(owner) {}

bool PVWTabs::Handle(ui::Notification what, ui::NotifyData& data) {
    switch (what) {
        case ui::Notification::TabChanged:
            tabbyOwner_->OnTabChanged();
            return true;
        case ui::Notification::DoubleClicked:
            tabbyOwner_->OnTabsDoubleClick();
            return true;
        case ui::Notification::KeyDown:
            break;
        default:
            return false;
    }
    // The dialog's own keys pass (the view took F4, F5 and F6 before the tabs saw them); arrows cycle
    // round, asking the view first; the rest do nothing.
    const bool dialogKey = data.key == ui::KeyTab || data.key == ui::KeyF1 || data.key == ui::KeyEscape ||
                           data.key == ui::KeyReturn || (data.keyState & ui::AltHeld) != 0;
    if (dialogKey) return false;
    const int step = (data.key == ui::KeyLeft || data.key == ui::KeyUp)      ? -1
                     : (data.key == ui::KeyRight || data.key == ui::KeyDown) ? 1
                                                                             : 0;
    if (step == 0) return true;
    ui::Control tabs = Item();
    ui::NotifyData leaving;
    leaving.index = tabs.Selection();
    // The view is asked with the index of the tab about to be left, and true from it keeps that
    // tab. The key counts as handled either way.
    if (tabbyOwner_->OnNotify(Id(), ui::Notification::TabChanging, leaving)) return true;
    tabs.SetSelection(Wrapped(tabs.Selection() + step, tabs.ItemCount()));
    tabbyOwner_->OnTabChanged();
    return true;
}

TabbyPropertiesViewWindows::TabbyPropertiesViewWindows(const TabInfo* table, int tabCount, int groupCount,
                                                       const char* settingsName, ui::Window* parent,
                                                       PropertyViewHost* gridView, const ui::DialogTemplate& resource,
                                                       bool modeless)
    : PropertiesViewWindows(settingsName, parent, gridView, resource, modeless, false),
      tabs_(this, kTabControlId),
      tabInfo_(table),
      tabCount_(tabCount),
      groupCount_(groupCount) {}

void TabbyPropertiesViewWindows::SetupWindow() {
    PropertiesViewWindows::SetupWindow();
    ui::Control tabs = Item(kTabControlId);
    for (int i = 0; i < tabCount_; ++i) {
        tabs.InsertItem(tabs.ItemCount(), LoadResourceString(tabInfo_[i].labelId));
        tabs.SetItemToolTip(i, LoadResourceString(tabInfo_[i].tipId));
    }
    // A modeless view gets its groups from ShowView instead, which applies them again at each
    // showing.
    if (!IsModeless()) OnTabChanged();
}

void TabbyPropertiesViewWindows::ShowView() {
    PropertiesViewWindows::ShowView();
    OnTabChanged();
}

void TabbyPropertiesViewWindows::OnTabChanged() {
    const int selected = SelectedTab();
    // Hiding comes first so that a control listed in two groups survives: one in groups 0 and 2 is
    // hidden with group 2 and then shown again when tab 0 is selected. With no selection, or a tab
    // beyond the groups, everything listed stays hidden.
    for (int i = 0; i < groupCount_; ++i) {
        if (i != selected) ShowTabControls(i, false);
    }
    if (selected >= 0 && selected < groupCount_) ShowTabControls(selected, true);
}

// Showing also enables every listed control that exists, so a view that wants some of them
// disabled has to do that afterwards. Ids the dialog lacks are skipped.
void TabbyPropertiesViewWindows::ShowTabControls(int tab, bool show) {
    const TabInfo& info = tabInfo_[tab];
    for (int i = 0; i < info.count; ++i) {
        if (!HasItem(info.ids[i])) continue;
        ui::Control control = Item(info.ids[i]);
        control.Show(show);
        control.Enable(show);
    }
}

// Touches the selected group alone; enabling the others would let hidden controls take keys again.
void TabbyPropertiesViewWindows::EnableTabControls(bool enable) {
    const int selected = SelectedTab();
    if (selected < 0 || selected >= groupCount_) return;
    const TabInfo& info = tabInfo_[selected];
    for (int i = 0; i < info.count; ++i) {
        if (HasItem(info.ids[i])) Item(info.ids[i]).Enable(enable);
    }
}

void TabbyPropertiesViewWindows::EnableControls(bool enable) {
    EnableTabControls(enable);
    Item(kTabControlId).Enable(enable);
}

bool TabbyPropertiesViewWindows::SwitchTab(int step) {
    ui::Control tabs = Item(kTabControlId);
    // False tells the caller that no tab was switched, because the tabs are disabled or there are
    // none.
    if (!tabs.IsEnabled() || tabs.ItemCount() == 0) return false;
    tabs.SetSelection(Wrapped(tabs.Selection() + step, tabs.ItemCount()));
    OnTabChanged();
    return true;
}

void TabbyPropertiesViewWindows::ShowHelp() {
    const int selected = SelectedTab();
    // The label's string id serves as the help topic too, so the two numberings must stay in step.
    if (selected >= 0 && selected < tabCount_) ShowHelpTopic(tabInfo_[selected].labelId);
}

void TabbyPropertiesViewWindows::AddToolTip(int controlId) {
    if (!HasItem(controlId)) return;
    const std::string text = LoadResourceString(controlId);
    const auto newline = text.find('\n');
    // The string resource with the control's own id may hold two texts parted by a newline, and
    // the tip is the second: "Opens a file\nOpen" shows "Open". Without a newline the whole string
    // is the tip.
    Item(controlId).SetToolTip(newline == std::string::npos ? text : text.substr(newline + 1));
}

// Walks the dialog's ids from the one after the given control, wrapping at the end and leaving out
// the control itself: from position 3 of five it tries 4, 0, 1, 2. It returns 0 when the id is
// unknown or nothing can take the focus.
int TabbyPropertiesViewWindows::NextTabStop(int controlId) const {
    const std::vector<int> ids = ItemIds();
    const auto at = std::find(ids.begin(), ids.end(), controlId);
    if (at == ids.end()) return 0;
    const std::size_t start = static_cast<std::size_t>(at - ids.begin());
    for (std::size_t step = 1; step < ids.size(); ++step) {
        const ui::Control control = Item(ids[(start + step) % ids.size()]);
        const ui::ControlKind kind = control.Kind();
        // A radio group is one stop, at its checked button, as Tab takes it.
        const bool focusable = kind != ui::ControlKind::Static && kind != ui::ControlKind::GroupBox &&
                               (kind != ui::ControlKind::RadioButton || control.IsGroupTabStop());
        if (focusable && control.IsVisible() && control.IsEnabled()) return control.Id();
    }
    return 0;
}

void TabbyPropertiesViewWindows::FocusFirstControl() {
    int target = NextTabStop(kTabControlId);
    if (target != 0 && IsCheckBoxKind(Item(target).Kind())) {
        // A leading check box that switches a group on is passed over, except in a run of check boxes.
        const int next = NextTabStop(target);
        // IsCheckBoxKind counts radio buttons too, hence the separate test for them. A check box
        // before an edit or a radio group yields the focus to it; one before another check box
        // keeps it.
        if (next != 0 && (Item(next).Kind() == ui::ControlKind::RadioButton || !IsCheckBoxKind(Item(next).Kind()))) {
            target = next;
        }
    }
    if (target != 0) Item(target).SetFocus();
    SelectFocusedEditText();
}

// Moves the focus on once a control has been disabled, since a disabled control takes no keys. It
// does not test whether that control had the focus, so it should be called just for one that did.
void TabbyPropertiesViewWindows::FocusNextIfDisabled(int controlId) {
    if (!HasItem(controlId) || Item(controlId).IsEnabled()) return;
    if (const int next = NextTabStop(controlId)) Item(next).SetFocus();
}

void TabbyPropertiesViewWindows::SelectFocusedEditText() {
    for (const int id : ItemIds()) {
        ui::Control control = Item(id);
        // Just single-line edits are selected; a multi-line edit keeps its caret and selection.
        if (control.Kind() == ui::ControlKind::Edit && control.HasFocus()) control.SelectAll();
    }
}
