#pragma once
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/DialogTemplate.h"
#include "propview/PVWButtons.h"
#include "propview/PVWColourButton.h"
#include "propview/PVWCombo.h"
#include "propview/PVWEdit.h"
#include "propview/PVWUpDown.h"
#include "propview/TabbyPropertiesViewWindows.h"

class Cell;
class Grid;
class GridViewWindows;

// The "Cell" tool window: shows the cells selected in the grid view and applies every change to all
// of them at once, each as one undo step "Cell Property Change"; typing into one edit is one step
// until the focus leaves it.
class CellPropertiesViewWindows : public TabbyPropertiesViewWindows {
public:
    // The dialog template this window is built from.
    static ui::DialogTemplate Template();
    enum : int {
        kDialogId = 3600,
        kOwnText = 2140,
        kText = 2130,
        kTextBlank = 12400,
        kOwnBlockType = 2770,
        kBlockType = 2780,
        kMarker = 14900,
        kFirstEdge = 14830,
        kOwnNumber = 2150,
        kNumber = 2840,
        kNumberSpin = 11810,
        kRemoveNumber = 11820,
        kNumber2 = 2830,
        kNumber3 = 2820,
        kNumber4 = 2810,
        kPattern = 14790,
        kOwnHighlight = 11600,
        kHighlight = 11590,
        kOwnBackground = 2120,
        kBackground = 1990,
        kOwnBlockColour = 14820,
        kBlockColour = 14810,
        kOwnFont = 3580,
        kFont = 3320,
        kNext = 7030,
        kPrevious = 7040,
    };

    CellPropertiesViewWindows(ui::Window* parent, GridViewWindows* view, const char* settingsName, Grid* grid);

    // Refills every control from the selected cells.
    void UpdateControls(bool focusFirst);

    void EnableControls(bool enable) override;
    void OnClicked(PVWControl& control, int id) override;
    void OnEditKillFocus(PVWControl& control, int id) override;
    void OnEditChanged(PVWControl& control, int id) override;
    void OnSelectionChanged(int index, int id) override;
    // Enables what applies to some selected cell, without refilling.
    void OnTabChanged() override;
    void OnColourChosen(Colour& colour, int id) override;
    void OnFontChosen(FontRecord& font, int id) override;

protected:
    void SetupWindow() override;

private:
    const std::vector<Cell*>& Cells() const;
    void ChangeCells(const std::function<void(Cell&)>& change);
    void SetTitle();
    void FillAppearance();
    void FillTexts();
    void FillColours();
    void ApplyClick(int id, bool checked);
    // The Text edit as tall as a line of the font it shows, and the box under it just below.
    void FitTextEdit(const platform::LogFont& font);

    GridViewWindows* view_;
    Grid* grid_;
    int editingId_ = 0;
    int textEditMargin_ = 0;  // the Text edit's height beyond a line of its font at setup
    int textBlankGap_ = 0;    // from the Text edit's bottom to the box under it at setup
    PVWPushButton next_;
    PVWPushButton previous_;
    PVWCheckBox ownBlockType_;
    PVWEnumeration blockType_;
    PVWCheckBox ownNumber_;
    PVWEdit number_;
    PVWUpDown numberSpin_;
    PVWPushButton removeNumber_;
    PVWCheckBox ownText_;
    PVWEdit text_;
    PVWCheckBox textBlank_;
    PVWEdit pattern_;
    PVWEnumeration marker_;
    PVWCheckBox ownHighlight_;
    PVWColourButton highlight_;
    PVWCheckBox ownBackground_;
    PVWColourButton background_;
    PVWCheckBox ownBlockColour_;
    PVWColourButton blockColour_;
    PVWCheckBox ownFont_;
    PVWFontButton font_;
    std::array<std::unique_ptr<PVWEnumeration>, 4> edgeCombos_;
    std::array<std::unique_ptr<PVWEdit>, 3> cornerNumberEdits_;
};
