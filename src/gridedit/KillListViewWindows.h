#pragma once
#include <string>

#include "platform/ui/DialogTemplate.h"
#include "propview/PVWButtons.h"
#include "propview/PVWEdit.h"
#include "propview/PropertiesViewWindows.h"

class GridViewWindows;
class Grid;
class KillList;

// The modal Kill List Maintenance dialog: the killed words of the crossword, words to add, and
// whether the list lives in the crossword or in a kill file that crosswords share.
class KillListViewWindows : public PropertiesViewWindows {
public:
    // The dialog template this window is built from.
    static ui::DialogTemplate Template();
    enum : int {
        kAdd = 920,
        kDelete = 930,
        kAdditions = 940,
        kOwnList = 6250,
        kSharedFile = 6260,
        kBrowse = 6150,
        kFile = 6140,
        kRebuild = 6270,
        kWords = 910,
    };
    // Additions longer than this are not words a kill list keeps.
    static constexpr std::size_t kLongestWord = 32;
    // The word lengths a rebuild keeps.
    static constexpr int kShortestRebuilt = 1;
    static constexpr int kLongestRebuilt = 31;
    // Follows the chosen path in the question asked before an existing file becomes the kill file.
    static constexpr const char* kChangeFileQuestion =
        " will be changed\nwhen killed words for this grid are merged in.\n\nAre you sure you want to update this "
        "file?";

    KillListViewWindows(GridViewWindows* view, Grid& grid, KillList& killList);

    void OnClicked(PVWControl& control, int id) override;
    bool OnNotify(int controlId, ui::Notification what, ui::NotifyData& data) override;

protected:
    void SetupWindow() override;

private:
    void Refresh();
    void UpdateButtons();
    void UpdateAdd();
    void TakeUndoStep();
    bool AddWords();
    bool DeleteWords();
    bool ChooseFile();
    bool ConfirmChangingFile(const std::string& path);
    bool DetachFile();
    bool Rebuild();
    bool LeavesFileStateAsItIs(int radioId) const;

    PVWPushButton add_{this, kAdd};
    PVWPushButton delete_{this, kDelete};
    PVWRadioButton ownList_{this, kOwnList};
    PVWRadioButton sharedFile_{this, kSharedFile};
    PVWPushButton browse_{this, kBrowse};
    PVWEdit file_{this, kFile};
    PVWPushButton rebuild_{this, kRebuild};
    bool undoStepTaken_ = false;
    GridViewWindows* view_;
    Grid& grid_;
    KillList& killList_;
};
