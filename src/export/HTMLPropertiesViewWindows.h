#pragma once
#include <string>

#include "propview/PVWButtons.h"
#include "propview/PVWEdit.h"
#include "propview/PropertiesViewWindows.h"

class GridViewWindows;

// The modal "HTML Properties" dialog: the fifteen templates of the HTML export, each shown as it
// is in force for the crossword, customised for it alone, saved as every crossword's default or
// set back to the built-in text. The texts live in the grid view's appearance; all changes of one
// opening are one undo step.
class HTMLPropertiesViewWindows : public PropertiesViewWindows {
public:
    enum : int {
        kDialogId = 6290,
        kTemplates = 6300,
        kText = 6310,
        kSaveDefault = 6320,
        kBuiltIn = 6330,
        kCustomized = 6340,
    };
    static constexpr int kTypingLimit = 1000;

    HTMLPropertiesViewWindows(ui::Window* parent, GridViewWindows* view);

protected:
    void SetupWindow() override;
    void Destroy(int id) override;
    void OnClicked(PVWControl& control, int id) override;
    void OnEditChanged(PVWControl& control, int id) override;
    bool OnNotify(int controlId, ui::Notification what, ui::NotifyData& data) override;

private:
    void SelectProperty();
    void StoreValue();
    void BeginChange();
    bool Customized() { return Item(kCustomized).Check() == ui::Checked; }

    GridViewWindows* view_;
    PVWEdit text_;
    PVWCheckBox customized_;
    PVWPushButton saveDefault_, builtIn_;
    int shown_ = -1;
    bool changeBegun_ = false;
    std::string typed_;  // the text before the last keystroke, to hold typing to the limit
};
