#pragma once
#include "clues/KZDatabaseList.h"
#include "propview/PVWEdit.h"
#include "propview/PropertiesViewWindows.h"

// The properties of one clue database file: where it is, how many answers and clues it holds
// (as a word list under the quarantine days when it is offered as a dictionary) and its
// description, which is written back only when the user edited it and pressed OK.
class ClueDatabasePropertiesWindows : public PropertiesViewWindows {
public:
    enum : int {
        kDialogId = 14450,
        kFrame = 14400,
        kLocation = 14410,
        kDescription = 14420,
        kAnswers = 14430,
        kClues = 14440,
    };
    static constexpr int kDescriptionLimit = 256;

    // wordList: show the counts a dictionary conversion sees, under the quarantine days.
    ClueDatabasePropertiesWindows(ui::Window* parent, PropertyViewHost* view, const std::string& path, bool wordList);

    void LayoutControls() override;
    void OnEditChanged(PVWControl& control, int id) override;

protected:
    void SetupWindow() override;
    void CloseWindow(int id) override;

private:
    bool edited_ = false;
    KZDatabaseList list_;
    bool wordList_;
    PVWEdit location_{this, kLocation};
    PVWEdit description_{this, kDescription};
    PVWEdit answers_{this, kAnswers};
    PVWEdit clues_{this, kClues};
};
