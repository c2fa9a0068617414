#pragma once
#include <array>
#include <string>

#include "layout/LayoutViewPrintContext.h"
#include "layout/PrintOptions.h"
#include "propview/PVWButtons.h"
#include "propview/PVWCombo.h"
#include "propview/PVWEdit.h"
#include "propview/PropertiesViewWindows.h"

class GridViewWindows;

// The modal "Print Crossword" dialog: which layouts to print (or their grids alone), the page
// numbers each will take, the placement of a grid printed alone, the printer's page setup, and on
// "&Print..." the printing itself. The choices are stored when the dialog goes, also after Cancel;
// the grid placement starts from the appearance settings each time and applies to one job.
class GridOutputViewWindows : public PropertiesViewWindows {
public:
    enum : int {
        kDialogId = 1460,
        kTextAndGrid = 14510,
        kGridOnly = 9800,
        kAlignmentLabel = 9830,
        kAlignment = 5040,
        kOffsetXLabel = 3350,
        kOffsetX = 3360,
        kUnitX = 9810,
        kOffsetYLabel = 3370,
        kOffsetY = 3380,
        kUnitY = 9820,
        kPuzzle = 3570,
        kPuzzleNumbers = 5050,
        kSolution = 5020,
        kSolutionNumbers = 5030,
        kFullSolution = 14520,
        kFullSolutionNumbers = 14530,
        kPageSetup = 3340,
    };

    GridOutputViewWindows(ui::Window* parent, GridViewWindows* view, const layout::LayoutViewPrintContext* context);
    ~GridOutputViewWindows() override;

    layout::PrintOptions Options() const { return options_; }

    void OnClicked(PVWControl& control, int id) override;

protected:
    void SetupWindow() override;
    void CloseWindow(int id) override;

private:
    void UpdateControls();
    layout::PrintOptions OptionsFromControls() const;
    bool Print();
    void PageSetup();

    GridViewWindows* view_;
    const layout::LayoutViewPrintContext* context_;
    std::array<std::string, 3> captions_;  // Puzzle, Solution, Full solution as the template has them
    PVWRadioButton textAndGrid_;
    PVWRadioButton gridOnly_;
    PVWEnumeration alignment_;
    PVWEdit offsetX_;
    PVWEdit offsetY_;
    PVWCheckBox puzzle_;
    PVWCheckBox solution_;
    PVWCheckBox fullSolution_;
    PVWPushButton pageSetup_;
    layout::PrintOptions options_;
};

// The layouts and numbers the Print dialog was last left choosing, which Print Preview shows too.
layout::PrintOptions StoredPrintChoices(const std::string& registryRoot);
