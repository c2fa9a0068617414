/*
 * Declares a window that shows and edits the settings of one grid view without storing them
 * itself. UpdateControls and UpdateZoomText bring the view's state into the controls, while the
 * overridden handlers send user input back to the view. Both updates may be called before the
 * window is created, when they do nothing.
 */
#pragma once
#include <memory>
#include <vector>

#include "propview/PVWButtons.h"
#include "propview/PVWColourButton.h"
#include "propview/PVWCombo.h"
#include "propview/PVWEdit.h"
#include "propview/PVWUpDown.h"
#include "propview/PropertiesViewWindows.h"

class GridViewWindows;

// The "Grid View Properties" tool window: zoom, units, the editing view's colours, direction arrows
// and the redisplay frequency while filling; each change one undo step "Grid View Property Change".
class ViewPropertiesViewWindows : public PropertiesViewWindows {
public:
    enum : int {
        kDialogId = 980,
        kZoom50 = 3460,
        kZoom75 = 3470,
        kZoom100 = 3490,
        kZoom150 = 3480,
        kWholeGrid = 6100,
        kZoomText = 6110,
        kZoomArrows = 6120,
        kUnits = 2720,
        kArrowsNever = 2100,
        kArrowsOutOfRange = 2110,
        kArrowsAlways = 2040,
        kSlow = 2080,
        kMedium = 2070,
        kFast = 2060,
        kSaveDefaults = 960,
    };

    ViewPropertiesViewWindows(ui::Window* parent, GridViewWindows* view, const char* settingsName);

    void UpdateControls();
    void UpdateZoomText();

    void ShowView() override;
    void OnClicked(PVWControl& control, int id) override;
    bool OnDeltaPos(int delta, int id) override;
    void OnColourChosen(Colour& colour, int id) override;
    void OnSelectionChanged(int index, int id) override;

private:
    template <class Fn>
    void ChangeView(Fn&& change);

    // Used by the handlers without a null check, so it must outlive the window.
    GridViewWindows* view_;
    std::vector<std::unique_ptr<PVWRadioButton>> radios_;
    PVWEdit zoomText_;
    PVWArrows zoomArrows_;
    PVWEnumeration units_;
    // Same order as the colour table in the .cpp, which is indexed in parallel.
    std::vector<std::unique_ptr<PVWColourButton>> colours_;
    PVWPushButton saveDefaults_;
};
