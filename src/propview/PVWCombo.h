#pragma once
#include <string>
#include <vector>

#include "propview/PVWControl.h"

// A drop-down list of string-table texts whose selected index is the value.
class PVWEnumeration : public PVWControl {
public:
    // ids: string ids of the items in order; the array outlives the control.
    PVWEnumeration(PropertiesViewWindows* owner, int controlId, int count, const int* ids);

    int GetSelection() const { return Item().Selection(); }
    void SetSelection(int index) { Item().SetSelection(index); }
    void ClearSelection() { Item().SetSelection(-1); }

    void SetupWindow() override;
    bool Handle(ui::Notification what, ui::NotifyData& data) override;

private:
    int count_;
    const int* ids_;
};

// A combo box of values (paths, or paths joined by ';') shown by their file titles.
class PVWCombo : public PVWControl {
public:
    PVWCombo(PropertiesViewWindows* owner, int controlId, int limit = 0);

    // Adds the value unless an item has it (letter case ignored); makeCurrent moves it to the top
    // and selects it.
    void AddItem(const std::string& value, bool makeCurrent);
    void RemoveItem(const std::string& value);
    void Clear();
    // Null when the index is outside the items, or (GetSelectedValue) nothing is selected.
    const std::string* GetItemValue(int index) const;
    const std::string* GetSelectedValue() const;
    void ClearSelection();
    bool IsUnselected() const { return unselected_; }
    std::string GetText() const { return Item().Text(); }
    std::string GetItemText(int index) const { return Item().ItemText(index); }
    int Count() const { return static_cast<int>(values_.size()); }

    void SetupWindow() override;
    bool Handle(ui::Notification what, ui::NotifyData& data) override;

private:
    int limit_;
    bool unselected_ = true;
    std::vector<std::string> values_;  // one per item, in item order
};

// The file titles of the ';'-separated paths, joined again with ';'.
std::string FileTitlesText(const std::string& value);
