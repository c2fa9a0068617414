/*
 * Keeps drop-down rows and the values behind them in step. The enumeration fills its rows once
 * from string ids and reports the chosen index. The path combo holds the full values in a vector
 * parallel to its rows: each insertion, move and deletion is made in both at the same index, so a
 * row number from the control can index the vector. Both pass the user's choices to the owner, and
 * both need the view's window to exist before they touch their control.
 */
#include "propview/PVWCombo.h"

// The bound drop-down lists: one of string-table texts whose index is the value, and one of paths
// shown by their file titles, so that a list of dictionaries or templates reads by name while the
// full path stays the value.

#include "platform/Letters1252.h"
#include "platform/Paths.h"
#include "propview/PropertiesViewWindows.h"

PVWEnumeration::PVWEnumeration(PropertiesViewWindows* owner, int controlId, int count, const int* ids)
    : PVWControl(owner, controlId), count_(count), ids_(ids) {}

void PVWEnumeration::SetupWindow() {
    ui::Control combo = Item();
    // The order of the ids is the order of the items, whatever the list's own sorting.
    for (int i = 0; i < count_; ++i) combo.InsertItem(i, Owner()->LoadResourceString(ids_[i]));
}

bool PVWEnumeration::Handle(ui::Notification what, ui::NotifyData& data) {
    if (what != ui::Notification::SelectionChanged) return false;
    Owner()->OnSelectionChanged(data.index, Id());
    return true;
}

std::string FileTitlesText(const std::string& value) {
    std::string titles;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = value.find(';', start);
        // Testing start rather than the text built so far keeps empty parts: ";b.kzd" stays
        // ";b.kzd" and does not lose its leading separator.
        if (start > 0) titles += ';';
        titles += platform::FileNameOfPath(
            std::string_view(value).substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return titles;
}

PVWCombo::PVWCombo(PropertiesViewWindows* owner, int controlId, int limit)
    : PVWControl(owner, controlId), limit_(limit) {}

void PVWCombo::SetupWindow() {
    // The limit is one more than the characters allowed: 260 lets 259 be typed, and 0 sets no
    // limit.
    if (limit_ > 0) Item().SetLimit(limit_ - 1);
}

void PVWCombo::AddItem(const std::string& value, bool makeCurrent) {
    ui::Control combo = Item();
    // The search counts down, so found ends at -1 when no item has the value.
    int found = static_cast<int>(values_.size()) - 1;
    while (found >= 0 && !platform::EqualsIgnoreCase1252(values_[static_cast<std::size_t>(found)], value)) --found;
    if (found >= 0 && !makeCurrent) return;
    // An item already in row 0 needs no move and goes straight on to being selected.
    if (found > 0) {
        std::string kept = std::move(values_[static_cast<std::size_t>(found)]);
        values_.erase(values_.begin() + found);
        combo.DeleteItem(found);
        values_.insert(values_.begin(), std::move(kept));
        combo.InsertItem(0, FileTitlesText(value));
    } else if (found < 0 && makeCurrent) {
        values_.insert(values_.begin(), value);
        combo.InsertItem(0, FileTitlesText(value));
    } else if (found < 0) {
        // The control picks the row, which need not be the last, so the value goes in at the index
        // it returns.
        const int index = combo.AddItem(FileTitlesText(value));
        values_.insert(values_.begin() + index, value);
    }
    if (makeCurrent) {
        combo.SetSelection(0);
        unselected_ = false;
    }
}

void PVWCombo::RemoveItem(const std::string& value) {
    // Going from the end keeps the indexes still to be visited valid after an erase.
    for (int i = static_cast<int>(values_.size()) - 1; i >= 0; --i) {
        if (platform::EqualsIgnoreCase1252(values_[static_cast<std::size_t>(i)], value)) {
            values_.erase(values_.begin() + i);
            Item().DeleteItem(i);
        }
    }
}

void PVWCombo::Clear() {
    values_.clear();
    Item().ClearItems();
    unselected_ = true;
}

// The pointer leads into the vector, so it holds only until items are next added, removed or
// cleared.
const std::string* PVWCombo::GetItemValue(int index) const {
    return index >= 0 && index < Count() ? &values_[static_cast<std::size_t>(index)] : nullptr;
}

const std::string* PVWCombo::GetSelectedValue() const { return GetItemValue(Item().Selection()); }

void PVWCombo::ClearSelection() {
    Item().SetSelection(-1);
    unselected_ = true;
}

bool PVWCombo::Handle(ui::Notification what, ui::NotifyData& data) {
    if (what == ui::Notification::SelectionChanged) {
        // The owner is told first, so during this call IsUnselected() still gives the state before
        // the choice.
        Owner()->OnSelectionChanged(data.index, Id());
        unselected_ = false;
        return true;
    }
    if (what == ui::Notification::KeyDown && data.key == ui::KeyReturn && (data.keyState & ui::ControlHeld) != 0) {
        return Owner()->OnCtrlEnter(Id());
    }
    return false;
}
