#pragma once
#include <string>

#include "document/GridView.h"
#include "propview/PVWButtons.h"
#include "propview/PVWEdit.h"
#include "propview/PVWFontMaintainer.h"
#include "propview/PVWListWindow.h"
#include "propview/PropertiesViewWindows.h"

class Grid;
class GridViewWindows;
struct InteractiveFillingFrame;

// The Interactive Filling window: while a fill steps, it lists the candidates of the slot the
// filler stopped at, lets the user preview, type, kill or choose a word, and hands the decision back
// to the filler. Run waits for that decision in a loop of its own, with the rest of the program
// disabled.
class RunningPropertiesViewWindows : public PropertiesViewWindows {
public:
    enum : int {
        kFrame = 4720,
        kStatus = 2200,
        kCurrent = 4530,
        kNextCaption = 8230,
        kNextLight = 4540,
        kNext = 4510,
        kBack = 4520,
        kList = 4450,
        kWordGroup = 7930,
        kWord = 4550,
        kLookup = 4740,
        kKill = 920,
        kSetup = 3340,
        kContinue = 1,
        kAbandon = 2,
    };
    // Commands of the list's menus and accelerators.
    enum : int {
        kAccept = 7960,
        kLookupCommand = 7970,
        kLookupNewWindow = 13040,
        kKillCommand = 7980,
        kCopy = 11400,
        kAscending = 7990,
        kDescending = 8000,
        kPromote = 8010,
        kDemote = 8020,
        kExternalLookupSetup = 5140,
        kRowMenu = 7940,
        kHeaderMenu = 7950,
        // What the lookups ask of the grid view: the dictionaries, in the last or a new window.
        kDictionaryLookup = 4060,
        kDictionaryLookupNewWindow = 12940,
    };
    enum RunningState { kIdle = 0, kRunning = 1, kClosedWhileRunning = 2 };
    static constexpr int kColumnSlots = 7;
    static constexpr int kDefaultShownColumns = 4;

    RunningPropertiesViewWindows(ui::Window* parent, GridViewWindows* view, Grid* grid);
    ~RunningPropertiesViewWindows() override;

    // Shows the stop's candidates and waits for the user's decision.
    FillStepCode Run(InteractiveFillingFrame* frame, int slotIndex);
    // The fill ended: the window goes.
    void EndRun();
    void CopySelectedWord();
    // The program is closing during a step: the run is abandoned.
    void AbandonRun();
    bool IsWaiting() const { return frame_ != nullptr && stepResult_ == 0; }
    PVWFontMaintainer& Font() { return font_; }
    // Shows that many list columns, the slots' kinds in order.
    void SetColumnCount(int count);

    void ShowView() override;
    void HideView() override;
    void OnClicked(PVWControl& control, int id) override;
    void OnEditChanged(PVWControl& control, int id) override;
    int GetSortState(int column) override;
    std::string GetColumnTitle(int column) override;
    std::string GetLookupWord() override;
    void LayoutControls() override;
    bool OnCommand(int id) override;
    void OnCommandState(ui::CommandState& state) override;
    bool OnNotify(int controlId, ui::Notification what, ui::NotifyData& data) override;

protected:
    void SetupWindow() override;
    void Destroy(int id) override;

private:
    void CopyFromFocus();
    void ReadSettings();
    void WriteSettings();
    void FillList();
    void FitColumns();
    void Refresh();
    void SelectRow(int row);
    void WordChanged(bool typed);
    void OnRowSelected(int row);
    // Selects the selected row and shows its word in the box and the grid; without one, the light's
    // letters when they are complete.
    void ShowChosenWord();
    void KillWord();
    void Setup();
    std::string CellText(int row, int column) const;
    void ShowContextMenu(ui::Point screen, bool keyboard);
    void SetDescending(int slot, bool descending);
    void SwapSlots(int first);
    int VisibleRows() const;

    PVWFontMaintainer font_;
    int runningState_ = kIdle;
    int headerColumn_ = -1;
    int stepResult_ = 0;
    InteractiveFillingFrame* frame_ = nullptr;
    int selectedRow_ = -1;
    // The width the window last gave each column, 0 for one the user sized: those it widens to
    // their texts while the user leaves them alone.
    std::vector<int> fittedWidths_;
    PVWStatic status_{this, kStatus};
    PVWStatic current_{this, kCurrent};
    PVWStatic nextLight_{this, kNextLight};
    PVWPushButton next_{this, kNext};
    PVWPushButton back_{this, kBack};
    PVWListWindow list_{this, kList};
    PVWEdit word_{this, kWord};
    PVWPushButton lookup_{this, kLookup};
    PVWPushButton kill_{this, kKill};
    PVWPushButton setup_{this, kSetup};
    PVWPushButton continue_{this, kContinue};
    GridViewWindows* view_;
    Grid* grid_;
};
