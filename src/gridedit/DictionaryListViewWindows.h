#pragma once
#include <string>
#include <utility>

#include "propview/PVWButtons.h"
#include "propview/PVWPathList.h"
#include "propview/PropertiesViewWindows.h"

// The modal dialog that chooses an ordered list of dictionary files, clue databases or both, and the
// quarantine days under which clue databases serve as dictionaries. The days apply while it is open
// and stay only when it ends with OK.
class DictionaryListViewWindows : public PropertiesViewWindows {
public:
    enum : int { kBrowse = 7860 };

    // selection: the ';'-separated paths chosen so far; kinds: a FileKind mask (4, 8 or 12).
    DictionaryListViewWindows(ui::Window* parent, PropertyViewHost* view, const std::string& selection, int kinds);

    // The chosen paths, to be read after the dialog ended with OK.
    std::string Selection() const { return selection_; }

    void OnClicked(PVWControl& control, int id) override;
    void OnEditChanged(PVWControl& control, int id) override;
    void OnUpDownChanged(int id) override;
    void OnPathListChanged(int kinds, const std::string& spec) override;
    bool OnNotify(int controlId, ui::Notification what, ui::NotifyData& data) override;

protected:
    void SetupWindow() override;
    void Destroy(int id) override;

private:
    const char* FolderSetting() const;

    int kinds_;
    std::string folder_;
    std::string selection_;
    PVWPathList pathList_;
    PVWPushButton browse_{this, kBrowse};
    PVWPushButton promote_{this, PVWPathList::kPromote};
    PVWPushButton demote_{this, PVWPathList::kDemote};
    PVWPushButton add_{this, PVWPathList::kAdd};
    PVWPushButton remove_{this, PVWPathList::kRemove};
    PVWPushButton properties_{this, PVWPathList::kProperties};
    std::pair<int, int> savedQuarantineDays_;
};
