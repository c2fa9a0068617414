#pragma once
#include <functional>
#include <string>

#include "propview/PVWButtons.h"
#include "propview/PVWEdit.h"
#include "propview/PropertiesViewWindows.h"
#include "propview/RichBase.h"

class Grid;
class GridViewWindows;

// The "Field Properties" tool window: the crossword's description, its user fields with Add and
// Remove, and the selected field's value, plain or formatted; on request the four light schemas
// too. Every change is an undo step "Field Change"; the value editor's typing is stored when it
// loses the focus, when the formatting box is clicked or before another field is shown.
class GridMacroViewWindows : public PropertiesViewWindows {
public:
    enum : int {
        kDialogId = 10090,
        kDescription = 2940,
        kFieldList = 9240,
        kName = 9280,
        kAdd = 9290,
        kRemove = 9300,
        kShowSchemas = 11640,
        kValue = PropertiesViewWindows::kFieldValueEdit,
        kFormatted = 10450,
        kValueGroup = 9250,
    };
    // The first schema and the first user field among the document's macros.
    static constexpr int kFirstSchema = 3;
    static constexpr int kFirstUserField = 7;
    static constexpr const char* kUndoLabel = "Field Change";

    // refreshLayout rebuilds the layout on show from the document's fields.
    GridMacroViewWindows(ui::Window* parent, GridViewWindows* gridView, const char* settingsName, Grid* grid,
                         std::function<void()> refreshLayout);

    // Refills the description and the list, then selects the field remembered by the last
    // change, else the macro of that index.
    void FillFieldList(int index);
    void ShowFieldValue();
    RichBase& ValueEditor() { return value_; }

    void EnableControls(bool enable) override;
    void OnClicked(PVWControl& control, int id) override;
    void OnEditChanged(PVWControl& control, int id) override;
    void OnEditKillFocus(PVWControl& control, int id) override;
    bool OnNotify(int controlId, ui::Notification what, ui::NotifyData& data) override;

protected:
    void SetupWindow() override;

private:
    std::string SelectedName() const;
    void EnableNameButtons();
    void SetInsertFieldNames(const std::string& name);
    void StoreValue();
    void AddField();
    void RemoveField();

    Grid* grid_;
    GridViewWindows* gridView_;
    std::function<void()> refreshLayout_;
    int currentEdit_ = 0;
    std::string rememberedName_;
    PVWEdit description_;
    PVWEdit name_;
    PVWPushButton add_;
    PVWPushButton remove_;
    PVWCheckBox showSchemas_;
    RichBase value_;
    PVWCheckBox formatted_;
};
