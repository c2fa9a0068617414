#pragma once
#include <array>
#include <memory>

#include "propview/PVWButtons.h"
#include "propview/PVWCombo.h"
#include "propview/PVWEdit.h"
#include "propview/PVWUpDown.h"
#include "propview/PropertiesViewWindows.h"

class GridViewWindows;
class LayoutViewWindows;

// The "Layout View Properties" tool window: the layouts' zoom, the unit of their dialogs and
// ruler, and the schema warnings. Each change is an undo step of its own; "Save as defaults"
// makes the values every crossword's defaults without one.
class LayoutViewPropertiesViewWindows : public PropertiesViewWindows {
public:
    enum : int {
        kDialogId = 9790,
        kZoom50 = 3460,
        kZoom75 = 3470,
        kZoom100 = 3490,
        kZoom150 = 3480,
        kZoomText = 6110,
        kZoomArrows = 6120,
        kUnits = 2720,
        kSchemaWarnings = 12510,
        kSaveDefaults = 960,
    };
    static constexpr int kZoomRadioCount = 4;

    LayoutViewPropertiesViewWindows(ui::Window* parent, LayoutViewWindows* layoutView, GridViewWindows* gridView,
                                    const char* settingsName);

    // Sets every control from the crossword's settings.
    void Refresh();

    void OnClicked(PVWControl& control, int id) override;
    void OnSelectionChanged(int index, int id) override;
    bool OnDeltaPos(int delta, int id) override;

protected:
    void SetupWindow() override;

private:
    void BeginChange();

    LayoutViewWindows* layoutView_;
    GridViewWindows* gridView_;
    std::array<std::unique_ptr<PVWRadioButton>, kZoomRadioCount> zoomRadios_;
    PVWEdit zoomText_;
    PVWArrows zoomArrows_;
    PVWEnumeration units_;
    PVWCheckBox schemaWarnings_;
    PVWPushButton saveDefaults_;
};
