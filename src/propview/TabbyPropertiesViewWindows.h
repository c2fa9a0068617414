#pragma once
#include "propview/PVWControl.h"
#include "propview/PropertiesViewWindows.h"

// One tab of a tabbed view: its label and tooltip strings and the ids of the controls it shows.
struct TabInfo {
    int labelId;  // also the tab's help topic
    int tipId;
    int count;
    const int* ids;
};

class TabbyPropertiesViewWindows;

// The tab control of a tabbed view: arrow keys cycle the tabs round, other keys do nothing, a double
// click goes to the view.
class PVWTabs : public PVWControl {
public:
    PVWTabs(TabbyPropertiesViewWindows* owner, int controlId);

    bool Handle(ui::Notification what, ui::NotifyData& data) override;

private:
    TabbyPropertiesViewWindows* tabbyOwner_;
};

// A property view whose tab control shows and enables one group of the dialog's controls at a time.
class TabbyPropertiesViewWindows : public PropertiesViewWindows {
public:
    static constexpr int kTabControlId = 8030;

    TabbyPropertiesViewWindows(const TabInfo* table, int tabCount, int groupCount, const char* settingsName,
                               ui::Window* parent, PropertyViewHost* gridView, const ui::DialogTemplate& resource,
                               bool modeless);

    void ShowView() override;
    void EnableControls(bool enable) override;
    bool SwitchTab(int step) override;
    void ShowHelp() override;
    void AddToolTip(int controlId) override;
    // Hides and disables every other tab's group, then shows and enables the selected one's.
    virtual void OnTabChanged();

    void ShowTabControls(int tab, bool show);
    void EnableTabControls(bool enable);
    void FocusFirstControl();
    void FocusNextIfDisabled(int controlId);
    void SelectFocusedEditText();
    int SelectedTab() const { return Item(kTabControlId).Selection(); }

protected:
    void SetupWindow() override;

private:
    // The next control after the given one that could take the focus, in template order; 0 for none.
    int NextTabStop(int controlId) const;

    PVWTabs tabs_;
    const TabInfo* tabInfo_;
    int tabCount_;
    int groupCount_;
};
