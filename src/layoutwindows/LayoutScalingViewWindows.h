#pragma once
#include <memory>

#include "platform/ui/Geometry.h"
#include "propview/MeasurementUnit.h"
#include "propview/PVWButtons.h"
#include "propview/PVWEdit.h"
#include "propview/PVWUpDown.h"
#include "propview/PropertiesViewWindows.h"

class GridViewWindows;

// The "Grid Scaling" dialog: the grid picture of one layout either takes its natural size, scaled
// down where it must fit, or a fixed width and height, with or without its aspect ratio. OK
// records the choice as the step "Change Grid Scaling". Enter and Escape inside a size edit only
// settle or restore that edit.
class LayoutScalingViewWindows : public PropertiesViewWindows {
public:
    enum : int {
        kDialogId = 10160,
        kFit = 10360,
        kFixed = 10370,
        kKeepAspect = 10240,
        kWidth = 10180,
        kWidthArrows = 10190,
        kWidthUnit = 10200,
        kHeight = 10210,
        kHeightArrows = 10220,
        kHeightUnit = 10230,
        kOk = 10260,
        kCancel = kSecondCloseId,
    };
    // Half an inch: the smallest picture either way.
    static constexpr int kMinimumTwips = 720;
    static constexpr int kEditLimit = 13;  // twelve characters

    // maxGrid: the column width and the page height the layout's last pagination left the picture.
    LayoutScalingViewWindows(ui::Window* parent, GridViewWindows* gridView, int layoutKind, ui::Size maxGrid);

    // Brings the edit's value (kWidth or kHeight) within the limits, and the other one with it
    // while the ratio is kept.
    void Constrain(int id);
    void ShowWidth(int twips);
    void ShowHeight(int twips);
    // Twips an arrow click adds in a unit.
    static int ArrowStep(MeasurementUnit unit);

    void OnClicked(PVWControl& control, int id) override;
    void OnEditKillFocus(PVWControl& control, int id) override;
    void OnEditChanged(PVWControl& control, int id) override;
    bool OnDeltaPos(int delta, int id) override;

protected:
    void SetupWindow() override;
    void CloseWindow(int id) override;
    void Destroy(int id) override;

private:
    void CheckFixed();
    bool KeepsAspect() const;

    GridViewWindows* gridView_;
    int layoutKind_;
    MeasurementUnit unit_;
    ui::Size max_;
    ui::Size base_;
    int shownWidth_ = 0;
    int shownHeight_ = 0;
    PVWRadioButton fit_;
    PVWRadioButton fixed_;
    PVWCheckBox keepAspect_;
    PVWEdit width_;
    PVWArrows widthArrows_;
    PVWStatic widthUnit_;
    PVWEdit height_;
    PVWArrows heightArrows_;
    PVWStatic heightUnit_;
    PVWPushButton ok_;
    PVWPushButton cancel_;
};
