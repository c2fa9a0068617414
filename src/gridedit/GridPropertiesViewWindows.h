#pragma once
#include <array>
#include <memory>
#include <vector>

#include "document/Grid.h"
#include "persist/SettingValues.h"
#include "propview/PVWButtons.h"
#include "propview/PVWColourButton.h"
#include "propview/PVWCombo.h"
#include "propview/PVWEdit.h"
#include "propview/PVWUpDown.h"
#include "propview/TabbyPropertiesViewWindows.h"

class GridViewWindows;

// The "Grid Properties" tool window: the document's grid appearance and editing settings, each
// change one undo step "Grid Property Change". A cell-size change can scale the other grid
// dimensions and both fonts from a snapshot, so that repeated changes keep the proportions.
class GridPropertiesViewWindows : public TabbyPropertiesViewWindows {
public:
    enum : int {
        kDialogId = 3630,
        kOwnBackground = 2120,
        kBackground = 1990,
        kOwnForeground = 2220,
        kForeground = 2210,
        kOwnBlockType = 2770,
        kBlockType = 2780,
        kScaleAll = 10320,
        kOwnCellWidth = 1010,
        kCellWidth = 1020,
        kCellWidthArrows = 1030,
        kCellWidthUnit = 10330,
        kOwnCellHeight = 1040,
        kCellHeight = 1050,
        kCellHeightArrows = 1060,
        kCellHeightUnit = 10340,
        kOwnNumberFont = 3310,
        kNumberFont = 3300,
        kOwnTextFont = 3580,
        kTextFont = 3320,
        kOtherDimensions = 880,
        kOwnNumbering = 2850,
        kNumbering = 2860,
        kOwnNumberPosition = 2870,
        kNumberPosition = 2960,
        kBars = 2800,
        kOwnReversed = 2900,
        kReversed = 2880,
        kOwnSymmetry = 2950,
        kFirstSymmetry = 610,
        kHyphens = 7300,
        kSpaces = 7310,
        kWordDigits = 7320,
        kWordsSpelled = 7330,
        kLengthOnly = 7340,
        kNoEnumeration = 7350,
        kLightLength = 7360,
        kAnswerAsGrid = 7680,
        kAnswerPunctuated = 7690,
        kAnswerUnchanged = 7700,
        kAnswerTitle = 13730,
        kAnswerSentence = 14330,
        kCustomized = 10060,
        kSaveDefaults = 2230,
        kEnumerationsTab = 7290,
    };
    static constexpr int kSnapshotCount = 32;

    GridPropertiesViewWindows(ui::Window* parent, GridViewWindows* view, const char* settingsName, Grid* grid);

    // Stores the grid and refills every control from the current values.
    void UpdateControls(Grid* grid);
    // The base of proportional scaling: settings 0 to 31 and both fonts as they are now.
    void SnapshotSettings();

    void EnableControls(bool enable) override;
    void OnClicked(PVWControl& control, int id) override;
    void OnEditKillFocus(PVWControl& control, int id) override;
    bool OnDeltaPos(int delta, int id) override;
    void OnColourChosen(Colour& colour, int id) override;
    void OnFontChosen(FontRecord& font, int id) override;
    void OnSelectionChanged(int index, int id) override;
    void OnTabChanged() override;

protected:
    void SetupWindow() override;
    // Enter in a cell-size edit applies it and keeps the window open.
    void CloseWindow(int id) override;
    // Escape in a cell-size edit takes back what was typed and keeps the window open.
    void Destroy(int id) override;

private:
    // After a change of CellWidth or CellHeight: the other grid dimensions and the fonts follow.
    void ScaleOthers(int index);
    void ApplyCellSize(int editId, bool always);
    void ApplyClick(int id, bool checked);
    int CurrentTabLabel() const;
    GridDimension& Setting(GridSetting setting);
    // Every change: one undo step, then the document is recalculated and the views refresh.
    template <class Fn>
    void ChangeGrid(Fn&& change);

    GridViewWindows* view_;
    Grid* document_;        // the view's document
    Grid* grid_ = nullptr;  // the grid last shown
    std::array<int, kSnapshotCount> snapshot_{};
    FontRecord numberFontSnapshot_;
    FontRecord textFontSnapshot_;
    PVWCheckBox ownBackground_;
    PVWColourButton background_;
    PVWCheckBox ownForeground_;
    PVWColourButton foreground_;
    PVWCheckBox ownBlockType_;
    PVWEnumeration blockType_;
    PVWCheckBox scaleAll_;
    PVWCheckBox ownCellWidth_;
    PVWEdit cellWidth_;
    PVWArrows cellWidthArrows_;
    PVWCheckBox ownCellHeight_;
    PVWEdit cellHeight_;
    PVWArrows cellHeightArrows_;
    PVWCheckBox ownNumberFont_;
    PVWFontButton numberFont_;
    PVWCheckBox ownTextFont_;
    PVWFontButton textFont_;
    PVWPushButton otherDimensions_;
    PVWCheckBox ownNumbering_;
    PVWEnumeration numbering_;
    PVWCheckBox ownNumberPosition_;
    PVWEnumeration numberPosition_;
    PVWEnumeration bars_;
    PVWCheckBox ownReversed_;
    PVWEnumeration reversed_;
    PVWCheckBox ownSymmetry_;
    std::vector<std::unique_ptr<PVWControl>> buttons_;  // symmetry, enumeration and answer styles
    PVWCheckBox lightLength_;
    PVWCheckBox customized_;
    PVWPushButton saveDefaults_;
    PVWPushButton close_;
};
