#pragma once
#include "propview/PVWEdit.h"
#include "propview/PropertiesViewWindows.h"

class GridViewWindows;

// The modal "Grid Resize" dialog: how many columns and rows to add on which side of the selected
// cell, or to delete from it. It only answers; the grid view's command does the resizing.
class GridResizeViewWindows : public PropertiesViewWindows {
public:
    enum : int {
        kDialogId = 680,
        kAddLeft = 3060,
        kAddRight = 3030,
        kDeleteColumns = 3090,
        kAddAbove = 3070,
        kAddBelow = 3050,
        kDeleteRows = 3040,
        kColumnCount = 3270,
        kRowCount = 3110,
        kColumnSpin = 3260,
        kRowSpin = 3100,
    };
    struct Result {
        int columns = 0;       // > 0 adds, < 0 deletes
        int columnsAfter = 0;  // 1: to the right of the selection
        int rows = 0;
        int rowsAfter = 0;  // 1: below the selection
    };

    explicit GridResizeViewWindows(GridViewWindows* view);

    // Valid after the dialog ended with OK.
    const Result& GetResult() const { return result_; }

protected:
    void SetupWindow() override;
    void CloseWindow(int id) override;

private:
    PVWEdit columnCount_;
    PVWEdit rowCount_;
    Result result_;
};
