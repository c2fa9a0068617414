#pragma once
#include <memory>
#include <vector>

#include "propview/MeasurementUnit.h"
#include "propview/PVWButtons.h"
#include "propview/PVWCombo.h"
#include "propview/PVWEdit.h"
#include "propview/PropertiesViewWindows.h"

class GridViewWindows;

// The modal "Grid Dimensions" dialog: the sizes and offsets of the grid picture that the Grid
// Properties window does not show. Edits stay in the dialog until OK or Apply writes them all as one
// undo step "Grid Dimension Changes"; linked rows keep widths and heights together and the rule
// never wider than the bar or the border.
class GridDimensionsViewWindows : public PropertiesViewWindows {
public:
    enum : int {
        kDialogId = 1000,
        kApply = 2330,
        kOwnWHIndependent = 2750,
        kWHIndependent = 2760,
        kOwnBarStyle = 2730,
        kBarStyle = 2740,
        kOwnAlignment = 5070,
        kAlignment = 5060,
    };
    // One row: a setting with its check box, edit and arrows.
    struct Row {
        int setting;
        int check;
        int edit;
        int arrows;
        const char* label;
    };
    static const Row kRows[14];

    GridDimensionsViewWindows(ui::Window* parent, GridViewWindows* view);

    void UpdateControls();
    void Apply();
    // Keeps the pair and the rule ordering consistent after that row changed.
    void LinkRows(int row);

    void OnClicked(PVWControl& control, int id) override;
    void OnEditChanged(PVWControl& control, int id) override;
    void OnSelectionChanged(int index, int id) override;
    bool OnDeltaPos(int delta, int id) override;

protected:
    void SetupWindow() override;
    void CloseWindow(int id) override;

private:
    struct Choice {
        int setting;
        int check;
        int list;
    };
    static const Choice kChoices[3];

    int RowOf(int id) const;
    int Twips(int row) const;
    void Copy(int from, int to);
    void ShowDefault(int row, int setting);

    GridViewWindows* view_;
    MeasurementUnit unit_;
    std::vector<std::unique_ptr<PVWCheckBox>> checks_;
    std::vector<std::unique_ptr<PVWEdit>> edits_;
    std::vector<std::unique_ptr<PVWEnumeration>> lists_;
    PVWPushButton apply_;
};
