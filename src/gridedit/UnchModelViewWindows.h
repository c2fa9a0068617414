#pragma once
#include <memory>
#include <string>
#include <vector>

#include "propview/PVWButtons.h"
#include "propview/PVWEdit.h"
#include "propview/PropertiesViewWindows.h"

class Grid;
class GridViewWindows;

// The modal "Unch Model" dialog: per light length 1 to 15 the least and most unchecked cells and
// the longest run of them. With a grid it edits the grid's model ("Unch Model Changes"); without
// one it edits the model's text (first the run, then a pair per length) for the new-crossword
// wizard.
class UnchModelViewWindows : public PropertiesViewWindows {
public:
    enum : int {
        kDialogId = 860,
        kLengths = 15,
        kNone = 2350,
        kBlocked = 2370,
        kXimenean = 2360,
        kFullyChecked = 2380,
        kMaximumRun = 2340,
        kApply = 2330,
    };
    static constexpr int MinimumId(int length) { return 2710 - 20 * length; }
    static constexpr int MaximumId(int length) { return 2700 - 20 * length; }

    // Grid mode with a grid; text mode (modelText read at setup, written on OK) without.
    UnchModelViewWindows(ui::Window* parent, GridViewWindows* view, Grid* grid, std::string* modelText);

    void LoadFromGrid();
    void ApplyToGrid();
    void OnClicked(PVWControl& control, int id) override;

protected:
    void SetupWindow() override;
    void CloseWindow(int id) override;

private:
    void ShowModel(int maximumRun, const std::vector<std::pair<int, int>>& limits);

    GridViewWindows* view_;
    Grid* grid_;
    std::string* modelText_;
    std::vector<std::unique_ptr<PVWEdit>> minimumEdits_;
    std::vector<std::unique_ptr<PVWEdit>> maximumEdits_;
    std::vector<std::unique_ptr<PVWPushButton>> presets_;
    PVWEdit maximumRun_;
    PVWPushButton apply_;
};
