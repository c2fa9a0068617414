/*
 * Controls register by id with Bind; OnNotify looks the sender up and lets its Handle translate
 * the event into a call back on the view, whose default operations here mostly do nothing.
 * SetupWindow prepares the bound controls, records the anchors and only then restores the saved
 * placement, because anchors are measured against the size the view has at that moment. OnSize
 * later places controls from those records. Closing saves the placement first, then hides a
 * modeless view or destroys a modal one. Settings, help, links and lookups go through the host,
 * gridView_.
 */
#include "propview/PropertiesViewWindows.h"

// The base of every property dialog and tool window: binding controls by id, routing their
// notifications to typed operations, anchoring controls as the view is resized, and keeping its
// placement in the settings, so that each derived view only says what its controls mean.

#include <algorithm>
#include <iterator>
#include <utility>

#include "persist/Persist.h"
#include "platform/SystemQueries.h"
#include "platform/ui/Placement.h"
#include "propview/PVWControl.h"
#include "propview/RichBase.h"

namespace {

// RestorePlacement reads these five numbers back in the same order, so both must change together.
// A normal window at 100, 50 of 640 by 480 becomes "0,100,50,640,480".
std::string FormatPlacement(int zoomed, int left, int top, int width, int height) {
    return std::to_string(zoomed) + "," + std::to_string(left) + "," + std::to_string(top) + "," +
           std::to_string(width) + "," + std::to_string(height);
}

// Measures the distance that stays constant when the area grows; AnchorSpan is its inverse and
// must treat each mode the same way. With far 400, a FarEdge control at 300 keeps 100, a Stretch
// control from 10 to 310 keeps 90, and a Centre control at 160 keeps 200 - 160 = 40.
int AnchorOffset(PropertiesViewWindows::AnchorMode mode, int far, int start, int size) {
    switch (mode) {
        case PropertiesViewWindows::Stretch:
            return far - (start + size);
        case PropertiesViewWindows::FarEdge:
            return far - start;
        case PropertiesViewWindows::Centre:
            return (far + 1) / 2 - start;
        case PropertiesViewWindows::Fixed:
            break;
    }
    return 0;
}

// The new start and end of a control along one axis of a client area reaching to far.
std::pair<int, int> AnchorSpan(PropertiesViewWindows::AnchorMode mode, int offset, int far, int start, int size) {
    // Growing the area from 400 to 500 moves a FarEdge control at 300 to 400, lets a Stretch
    // control from 10 to 310 end at 410, and moves a Centre control at 160 to 210. The half is
    // rounded as in AnchorOffset, so an unchanged size gives back the original position.
    switch (mode) {
        case PropertiesViewWindows::Centre:
            return {(far + 1) / 2 - offset, (far + 1) / 2 - offset + size};
        case PropertiesViewWindows::FarEdge:
            return {far - offset, far - offset + size};
        case PropertiesViewWindows::Stretch:
            return {start, far - offset};
        case PropertiesViewWindows::Fixed:
            break;
    }
    return {start, start + size};
}

constexpr int kIndexedKeyLimit = 999;

// The number is appended before the cut, so the limit holds for the finished name; "Col" with 3
// gives "Col3".
std::string IndexedKey(const std::string& key, int n) { return (key + std::to_string(n)).substr(0, kIndexedKeyLimit); }

}  // namespace

// The client area and the control's bounds must belong to the same moment, since the offsets are
// the difference between them.
PropertiesViewWindows::MoveableControl::MoveableControl(const ui::Rect& client, const ui::Control& control,
                                                        AnchorMode xMode, AnchorMode yMode)
    : xMode(xMode), yMode(yMode), controlId(control.Id()), original(control.Bounds()) {
    xOffset = AnchorOffset(xMode, client.right, original.left, original.Width());
    yOffset = AnchorOffset(yMode, client.bottom, original.top, original.Height());
}

// Works from the original bounds, not the present ones, so repeated resizing adds up no rounding
// errors.
ui::Rect PropertiesViewWindows::MoveableControl::Place(ui::Size client) const {
    const auto [left, right] = AnchorSpan(xMode, xOffset, client.width, original.left, original.Width());
    const auto [top, bottom] = AnchorSpan(yMode, yOffset, client.height, original.top, original.Height());
    return ui::Rect{left, top, right, bottom};
}

// A null settings name becomes an empty string. Tool tips are active from the start only in a
// modal view; a modeless one gets them in ShowView.
PropertiesViewWindows::PropertiesViewWindows(const char* settingsName, ui::Window* parent, PropertyViewHost* gridView,
                                             const ui::DialogTemplate& resource, bool modeless, bool tooltips)
    : Dialog(parent, resource),
      gridView_(gridView),
      modeless_(modeless),
      settingsName_(settingsName != nullptr ? settingsName : ""),
      tooltipsWanted_(tooltips),
      tooltipShown_(tooltips && !modeless) {}

PropertiesViewWindows::~PropertiesViewWindows() = default;

// Stores a plain pointer without taking ownership, so the control must stay alive until it is
// unbound or replaced. A second control with the same id takes the place of the first.
void PropertiesViewWindows::Bind(PVWControl& control) { bound_[control.Id()] = &control; }

void PropertiesViewWindows::Unbind(const PVWControl& control) {
    const auto found = bound_.find(control.Id());
    // The pointer is compared as well as the id, so unbinding a control that has been replaced
    // leaves its successor bound.
    if (found != bound_.end() && found->second == &control) bound_.erase(found);
}

void PropertiesViewWindows::SetupWindow() {
    Dialog::SetupWindow();
    for (const auto& [id, control] : bound_) control->SetupWindow();
    LayoutControls();
    RestorePlacement();
}

// The window is created on the first call only; later calls bring back the one HideView left.
// Raising the tooltip flag adds no tips by itself, it only lets AddToolTip work.
void PropertiesViewWindows::ShowView() {
    if (!IsCreated()) Create();
    if (tooltipsWanted_ && !tooltipShown_) tooltipShown_ = true;
    Show(true);
    BringToTop();
    viewState_ = Shown;
}

void PropertiesViewWindows::HideView() {
    if (tooltipShown_) {
        // Tips are removed one by one and their ids forgotten, so after the next ShowView they
        // have to be added again through AddToolTip.
        for (const int id : tipControls_) Item(id).SetToolTip("");
        tipControls_.clear();
        tooltipShown_ = false;
    }
    viewState_ = Hidden;
    Show(false);
}

void PropertiesViewWindows::EnableControls(bool enable) {
    for (const int id : ItemIds()) {
        // Cancel, help and the second close button keep their state, so a view with disabled
        // controls can still be left.
        if (id != ui::IdCancel && id != kHelpButtonId && id != kSecondCloseId) Item(id).Enable(enable);
    }
}

void PropertiesViewWindows::OnClicked(PVWControl&, int) {}
void PropertiesViewWindows::OnStaticClicked(PVWControl&, int) {}
void PropertiesViewWindows::OnEditKillFocus(PVWControl&, int) {}
void PropertiesViewWindows::OnEditChanged(PVWControl&, int) {}
void PropertiesViewWindows::OnUpDownChanged(int) {}
bool PropertiesViewWindows::OnDeltaPos(int, int) { return false; }
void PropertiesViewWindows::OnTabsDoubleClick() {}
void PropertiesViewWindows::OnColourChosen(Colour&, int) {}
void PropertiesViewWindows::OnFontChosen(FontRecord&, int) {}
void PropertiesViewWindows::OnSelectionChanged(int, int) {}

// False means not consumed: PVWRichEdit::Handle passes the answer on, and OnNotify then gives the
// event to the dialog.
bool PropertiesViewWindows::OnRichEditDoubleClick(PVWRichEdit&, ui::Point, unsigned) { return false; }
bool PropertiesViewWindows::OnCtrlEnter(int) { return false; }
bool PropertiesViewWindows::SwitchTab(int) { return false; }

void PropertiesViewWindows::OnOpenLink(int, const std::string& url) {
    if (!url.empty()) gridView_->OpenUrl(url);
}

int PropertiesViewWindows::GetSortState(int) { return 0; }
std::string PropertiesViewWindows::GetColumnTitle(int) { return "wrong"; }

void PropertiesViewWindows::EnableOtherWindows(bool enable) { gridView_->EnableToolWindows(enable, this); }

std::string PropertiesViewWindows::LoadResourceString(int id) { return gridView_->LoadResourceString(id); }

void PropertiesViewWindows::ShowHelp() { ShowHelpTopic(ResourceId()); }

void PropertiesViewWindows::ShowHelpTopic(int topic) { gridView_->ShowHelp(topic); }

// The control id doubles as the id of its string resource. Nothing happens while tips are inactive
// or the control does not exist; otherwise the id is remembered for HideView to clear.
void PropertiesViewWindows::AddToolTip(int controlId) {
    if (!tooltipShown_ || !HasItem(controlId)) return;
    // The text before the first newline is the status-bar hint; the tip follows it.
    const std::string text = LoadResourceString(controlId);
    const auto newline = text.find('\n');
    Item(controlId).SetToolTip(newline == std::string::npos ? text : text.substr(newline + 1));
    tipControls_.push_back(controlId);
}

void PropertiesViewWindows::LayoutControls() {}

// Old records are dropped first; otherwise OnSize would place a control twice, once from each
// measurement.
void PropertiesViewWindows::ReanchorControls() {
    moveableControls_.clear();
    LayoutControls();
}

void PropertiesViewWindows::AddMoveableControl(std::unique_ptr<MoveableControl> control) {
    moveableControls_.push_back(std::move(control));
}

// Takes the client area and the control's bounds as they are now, so a control must be in its
// intended place before it is anchored.
void PropertiesViewWindows::Anchor(int controlId, AnchorMode xMode, AnchorMode yMode) {
    AddMoveableControl(std::make_unique<MoveableControl>(ClientRect(), Item(controlId), xMode, yMode));
}

// Each value opens the key for itself and closes it again; nothing is cached, and a value that cannot
// be read gives the default.
int PropertiesViewWindows::ReadSettingInt(const std::string& key, int defaultValue) {
    const Persist settings(gridView_->RegistryRoot(), Persist::kRead);
    int value = defaultValue;
    return settings.ReadDword(SettingName(key), value) ? value : defaultValue;
}

void PropertiesViewWindows::WriteSettingInt(const std::string& key, int value) {
    Persist settings(gridView_->RegistryRoot(), Persist::kWrite);
    settings.WriteDword(SettingName(key), value);
}

std::string PropertiesViewWindows::ReadSettingString(const std::string& key, const std::string& defaultValue) {
    const Persist settings(gridView_->RegistryRoot(), Persist::kRead);
    std::string value;
    return settings.ReadString(SettingName(key), value) ? value : defaultValue;
}

void PropertiesViewWindows::WriteSettingString(const std::string& key, const std::string& value) {
    Persist settings(gridView_->RegistryRoot(), Persist::kWrite);
    settings.WriteString(SettingName(key), value);
}

int PropertiesViewWindows::ReadSettingIntIndexed(const std::string& key, int n, int defaultValue) {
    return ReadSettingInt(IndexedKey(key, n), defaultValue);
}

void PropertiesViewWindows::WriteSettingIntIndexed(const std::string& key, int n, int value) {
    WriteSettingInt(IndexedKey(key, n), value);
}

std::string PropertiesViewWindows::ReadSettingStringIndexed(const std::string& key, int n,
                                                            const std::string& defaultValue) {
    return ReadSettingString(IndexedKey(key, n), defaultValue);
}

void PropertiesViewWindows::WriteSettingStringIndexed(const std::string& key, int n, const std::string& value) {
    WriteSettingString(IndexedKey(key, n), value);
}

void PropertiesViewWindows::SelectAndCentreListItem(int listId, int index) {
    ui::Control list = Item(listId);
    const int height = list.Bounds().Height();
    const int itemHeight = list.ItemHeight();
    // Half the visible rows are put above the item: a list 200 high with rows of 20 gives 200 / 40
    // = 5, so index 12 sets the top to 7. Index 3 would give -2, and the top is left alone.
    // Testing the row height first avoids a division by zero.
    if (itemHeight > 0 && index - height / (2 * itemHeight) >= 0) list.SetTopIndex(index - height / (2 * itemHeight));
    list.SetSelection(index);
}

// Any id other than kRichEditMenuId installs an empty accelerator table and also makes
// ShowRichEditMenu return at once, so menu and shortcuts are switched together.
void PropertiesViewWindows::SetRichEditMenu(int resourceId) {
    richEditMenuId_ = resourceId;
    SetAccelerators(resourceId == kRichEditMenuId ? RichEditAccelerators() : ui::AcceleratorTable{});
}

void PropertiesViewWindows::ShowRichEditMenu(PVWRichEdit& edit, const ui::Point* screen) {
    if (richEditMenuId_ != kRichEditMenuId) return;
    ui::Menu popup(RichEditMenuTemplate());
    // Only a RichBase adapts the menu; a plain rich edit shows the template's own items.
    if (auto* editor = dynamic_cast<RichBase*>(&edit)) editor->SetupContextMenu(popup);
    for (int i = 0; i < popup.ItemCount(); ++i) {
        ui::Menu* lookups = popup.SubMenuAt(i);
        // The lookup submenu is recognised by its last item, the setup command, so that command
        // has to stay last in the template for the host to fill the menu.
        if (lookups != nullptr && lookups->PositionOf(kLookupSetupCommand) == lookups->ItemCount() - 1)
            gridView_->FillLookupMenu(*lookups);
    }
    // From the keyboard the menu opens at the end of the selection, where the user is looking.
    const ui::Point at = screen != nullptr ? *screen : edit.Edit().ScreenPointOf(edit.Edit().Selection().second);
    popup.Track(*this, at, ui::MenuHelp{richEditMenuId_, [this](int topic) { ShowHelpTopic(topic); }});
}

// Null when the focus is outside the bound RichBase editors; callers have to check for it.
RichBase* PropertiesViewWindows::FocusedRichBase() const {
    for (const auto& [id, control] : bound_) {
        auto* editor = dynamic_cast<RichBase*>(control);
        if (editor != nullptr && editor->Item().HasFocus()) return editor;
    }
    return nullptr;
}

// The trailing digits that WordAtCaret splits off are dropped here, so only the word is looked up.
std::string PropertiesViewWindows::GetLookupWord() {
    RichBase* editor = FocusedRichBase();
    if (editor == nullptr) return "";
    std::string digits;
    return editor->WordAtCaret(digits);
}

// The order decides who gets a command: help and lookups belong to the view, then the focused
// editor is asked, and the dialog comes last. OnCommandState follows the same order for the lookup
// and editor commands.
bool PropertiesViewWindows::OnCommand(int id) {
    if (id == kHelpButtonId) {
        ShowHelp();
        return true;
    }
    if (id == kLookupSetupCommand) {
        // The other tool windows are disabled for the duration of the setup call and enabled again
        // once it returns.
        EnableOtherWindows(false);
        gridView_->ShowLookupSetup(this);
        EnableOtherWindows(true);
        return true;
    }
    if (IsExternalLookupCommand(id)) {
        // Without a word nothing is looked up, yet the command still counts as handled and does
        // not reach the dialog.
        if (const std::string word = GetLookupWord(); !word.empty()) gridView_->LookupWord(this, id, word);
        return true;
    }
    RichBase* editor = FocusedRichBase();
    const bool fieldCommand =
        id >= RichBase::kFirstFieldCommand && id < RichBase::kFirstFieldCommand + RichBase::kMaxFieldCommands;
    if (editor != nullptr && editor->DoCommand(id)) return true;
    // A field command that no editor took is swallowed, so its id is never passed to the dialog as
    // a command of its own.
    if (fieldCommand) return true;
    return Dialog::OnCommand(id);
}

void PropertiesViewWindows::OnCommandState(ui::CommandState& state) {
    if (state.id == kLookupSetupCommand) {
        state.enabled = true;
        return;
    }
    if (IsExternalLookupCommand(state.id)) {
        // The same word test as in OnCommand, so a lookup is offered only when it would find
        // something to send.
        state.enabled = !GetLookupWord().empty();
        return;
    }
    if (RichBase* editor = FocusedRichBase(); editor != nullptr && editor->EnableCommand(state)) return;
    Dialog::OnCommandState(state);
}

bool PropertiesViewWindows::OnNotify(int controlId, ui::Notification what, ui::NotifyData& data) {
    // Arrow steps go to the view before the bound control is asked, which is why PVWArrows can
    // decline every notification; the view's answer is returned as the result.
    if (what == ui::Notification::DeltaPos) return OnDeltaPos(data.delta, controlId);
    const auto found = bound_.find(controlId);
    if (found != bound_.end() && found->second->Handle(what, data)) return true;
    return Dialog::OnNotify(controlId, what, data);
}

bool PropertiesViewWindows::OnKeyDown(int key, unsigned keyState) {
    if (key == ui::KeyF1) {
        ShowHelp();
        return true;
    }
    if (key == ui::KeyTab && (keyState & ui::ControlHeld) != 0) {
        // Shift reverses the direction. The key is consumed whatever SwitchTab answers, so
        // Ctrl+Tab does not reach the dialog in a view without tabs.
        SwitchTab((keyState & ui::ShiftHeld) != 0 ? -1 : +1);
        return true;
    }
    return Dialog::OnKeyDown(key, keyState);
}

// The tool-window keys are the view's from whatever control has the focus, even one that has a
// use of its own for them, as a combo box drops its list on F4.
bool PropertiesViewWindows::PreProcessKey(int key, unsigned keyState) {
    if (key == ui::KeyF4 || key == ui::KeyF5 || key == ui::KeyF6) {
        gridView_->HandleFocusKey(key, Parent());
        return true;
    }
    return Dialog::PreProcessKey(key, keyState);
}

void PropertiesViewWindows::OnSize(ui::Size client) {
    for (const auto& record : moveableControls_) Item(record->controlId).SetBounds(record->Place(client));
}

void PropertiesViewWindows::OnActivate(bool active) {
    // Modal views and minimised windows do not become the host's active dialog.
    if (active && modeless_ && !IsMinimised()) gridView_->SetActiveDialog(this);
}

// The placement is saved while the window still exists. A modeless view is only hidden, so its
// window and the contents of its controls remain for the next ShowView, and id is not used.
void PropertiesViewWindows::Destroy(int id) {
    SavePlacement();
    if (modeless_) {
        HideView();
    } else {
        Dialog::Destroy(id);
    }
}

void PropertiesViewWindows::CloseView() { Destroy(ui::IdCancel); }

void PropertiesViewWindows::CloseWithProgram() {
    StoreDictionaryHistory(true);
    // Set before CloseView, so code that runs during the closing can already see that the program
    // is ending.
    closedWithProgram_ = true;
    CloseView();
}

void PropertiesViewWindows::SavePlacement() {
    if (!HasWindow()) return;
    const ui::Placement placement = GetPlacement();
    const ui::Rect& r = placement.normal;
    // The normal rectangle is stored even for a maximised window, with the flag beside it, so
    // un-maximising after a restore still has a size to return to.
    WriteSettingString("Position", FormatPlacement(placement.zoomed ? 1 : 0, r.left, r.top, r.Width(), r.Height()));
}

// With no stored text, or a rectangle that is on no monitor, the view stays where it is. The
// tokens are read in separate statements because each call takes the next number.
void PropertiesViewWindows::RestorePlacement() {
    const std::string text = ReadSettingString("Position", "");
    if (text.empty()) return;
    CommaTokens tokens(std::string_view(text).substr(0, 511));
    const int zoomed = NextTokenInt(tokens);
    const int left = NextTokenInt(tokens);
    int top = NextTokenInt(tokens);
    int width = NextTokenInt(tokens);
    int height = NextTokenInt(tokens);
    if (!platform::IsPlacementOnMonitor({left, top, width, height})) return;
    const ui::Placement current = GetPlacement();
    // Applied after the monitor test, which sees the stored value; a top of -20 becomes 0, keeping
    // the title bar reachable.
    top = std::max(top, 0);
    // A view of fixed size takes only its position from the settings, so an old stored size cannot
    // distort its layout.
    if (!IsResizable()) {
        width = current.normal.Width();
        height = current.normal.Height();
    }
    // A stored maximised state is applied only when the view is already visible; a hidden one gets
    // just the normal rectangle.
    SetPlacement(ui::Placement{zoomed == 1 && IsVisible(), ui::Rect::FromSize(left, top, width, height)});
}

// Removes each colon and ampersand wherever it stands, so "&Name:" becomes "Name" and "A&&B"
// becomes "AB".
std::string LabelToDialogTitle(const std::string& label) {
    std::string title;
    std::copy_if(label.begin(), label.end(), std::back_inserter(title), [](char c) { return c != ':' && c != '&'; });
    return title;
}

// Returns a reference to one static set, so callers share it and a colour changed through it stays
// changed until the program ends.
ui::CustomColours& CustomColours() {
    static ui::CustomColours colours = {0x000000, 0xFFFFFF, 0x7F7F7F, 0xC0C0C0, 0x00007F, 0x007F00, 0x007F7F, 0x7F0000,
                                        0x7F007F, 0x7F7F00, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00};
    return colours;
}
