/*
 * Edits a width and height in twips, shown in the layout's unit, and writes them to the document
 * on closing with OK. Sizes shown at setup, typed or stepped with the arrows go through Constrain,
 * which reads an edit back, limits it by kMinimumTwips and max_ and, while the ratio is kept,
 * derives the other side from base_. ShowWidth and ShowHeight fill the edits and remember the
 * value for Escape. CloseWindow records the result, with 0 by 0 standing for the natural size, and
 * Destroy leaves without recording.
 */
#include "layoutwindows/LayoutScalingViewWindows.h"

// The Grid Scaling dialog for one layout's grid picture, natural or fixed in size, with the sizes
// kept within what the last pagination left for the picture and the aspect ratio held when asked.

#include <algorithm>

#include "document/GridViewAppearance.h"
#include "gridedit/GridViewWindows.h"
#include "platform/ui/TemplateRegistration.h"

namespace {

using ui::ControlKind;
using ui::Rect;
using S = LayoutScalingViewWindows;

constexpr const char* kKeepAspectSetting = "KeepAspectRatio";
// Fine units move by a twelfth of a point, inches by a hundred-and-sixtieth of an inch.
constexpr int kMetricStep = 5;
constexpr int kInchStep = 9;

ui::DialogTemplate ScalingTemplate() {
    ui::DialogTemplate dialog{S::kDialogId, "Grid Scaling", Rect{0, 0, 214, 130}, {}, false, {}};
    auto& c = dialog.controls;
    c.push_back({ControlKind::RadioButton, S::kFit, "&Scale the grid if necessary to make it fit", Rect{8, 8, 206, 18},
                 ui::StyleAutoCheck | ui::StyleGroup});
    c.push_back({ControlKind::RadioButton, S::kFixed, "Set a &fixed size for the scaled grid", Rect{8, 22, 206, 32},
                 ui::StyleAutoCheck});
    c.push_back({ControlKind::CheckBox, S::kKeepAspect, "&Keep aspect ratio", Rect{20, 38, 140, 48},
                 ui::StyleAutoCheck | ui::StyleGroup});
    c.push_back({ControlKind::Static, 10170, "&Width:", Rect{20, 56, 56, 66}});
    c.push_back({ControlKind::Edit, S::kWidth, "", Rect{58, 54, 110, 66}});
    c.push_back({ControlKind::UpDown, S::kWidthArrows, "", Rect{110, 54, 120, 66}});
    c.push_back({ControlKind::Static, S::kWidthUnit, "", Rect{124, 56, 206, 66}});
    c.push_back({ControlKind::Static, 10211, "&Height:", Rect{20, 74, 56, 84}});
    c.push_back({ControlKind::Edit, S::kHeight, "", Rect{58, 72, 110, 84}});
    c.push_back({ControlKind::UpDown, S::kHeightArrows, "", Rect{110, 72, 120, 84}});
    c.push_back({ControlKind::Static, S::kHeightUnit, "", Rect{124, 74, 206, 84}});
    // OK and Cancel have ids of their own instead of IdOk and IdCancel, which lets CloseWindow and
    // Destroy tell a click on them from Enter and Escape in an edit.
    c.push_back({ControlKind::PushButton, S::kOk, "&OK", Rect{44, 106, 94, 120}});
    c.push_back({ControlKind::PushButton, S::kCancel, "&Cancel", Rect{100, 106, 150, 120}});
    c.push_back({ControlKind::PushButton, kHelpButtonId, "&Help", Rect{156, 106, 206, 120}});
    return dialog;
}

const ui::TemplateRegistration kScalingTemplateRegistration(ScalingTemplate);

// Gives value * numerator / denominator rounded to the nearest whole twip: 1000 with 2 and 3 gives
// 667. The product is formed as a double because two sizes in twips can overflow an int. A
// denominator of 0 or less returns the value unchanged, so an empty base side cannot cause a
// division by zero.
int Scaled(int value, int numerator, int denominator) {
    return denominator > 0 ? static_cast<int>(static_cast<double>(numerator) * value / denominator + 0.5) : value;
}

}  // namespace

// The unit is read once here, so all conversions in the dialog agree. The ratio in base_ is filled
// in by SetupWindow.
LayoutScalingViewWindows::LayoutScalingViewWindows(ui::Window* parent, GridViewWindows* gridView, int layoutKind,
                                                   ui::Size maxGrid)
    : PropertiesViewWindows("GridScaling", parent, gridView, ScalingTemplate(), false, false),
      gridView_(gridView),
      layoutKind_(layoutKind),
      unit_(gridView->GetIntSetting(LayoutUnitType)),
      max_(maxGrid),
      fit_(this, kFit),
      fixed_(this, kFixed),
      keepAspect_(this, kKeepAspect),
      width_(this, kWidth, kEditLimit),
      widthArrows_(this, kWidthArrows),
      widthUnit_(this, kWidthUnit),
      height_(this, kHeight, kEditLimit),
      heightArrows_(this, kHeightArrows),
      heightUnit_(this, kHeightUnit),
      ok_(this, kOk),
      cancel_(this, kCancel) {}

int LayoutScalingViewWindows::ArrowStep(MeasurementUnit unit) {
    return unit == 1 || unit == 2 ? kInchStep : kMetricStep;
}

void LayoutScalingViewWindows::SetupWindow() {
    PropertiesViewWindows::SetupWindow();
    const std::string unitName = LoadResourceString(MeasurementUnitNameId(unit_));
    widthUnit_.SetText(unitName);
    heightUnit_.SetText(unitName);
    // A fixed size of 0 is no size: the picture takes its natural one, so the dialog says so.
    const GridDimension& fixedWidth = gridView_->Dimension(BlankWidth + layoutKind_);
    const bool fixed = fixedWidth.IsOverridden() && fixedWidth.Get() > 0;
    Item(fixed ? kFixed : kFit).SetCheck(ui::Checked);
    Item(fixed ? kFit : kFixed).SetCheck(ui::Unchecked);
    keepAspect_.Item().SetCheck(ReadSettingInt(kKeepAspectSetting, 1) != 0 ? ui::Checked : ui::Unchecked);
    // Has to be set before the first Constrain, which takes the ratio from it.
    base_ = gridView_->LayoutGridExtent(layoutKind_);
    ShowWidth(base_.width);
    ShowHeight(base_.height);
    Constrain(kWidth);
    // With the ratio kept, the call for the width has already settled the height as well.
    if (!KeepsAspect()) Constrain(kHeight);
}

bool LayoutScalingViewWindows::KeepsAspect() const { return Item(kKeepAspect).Check() == ui::Checked; }

void LayoutScalingViewWindows::ShowWidth(int twips) {
    width_.SetTwips(unit_, twips);
    // Keeps the exact twips, independent of how the edit rounds them for display.
    shownWidth_ = twips;
}

void LayoutScalingViewWindows::ShowHeight(int twips) {
    height_.SetTwips(unit_, twips);
    shownHeight_ = twips;
}

// The height is the width's mirror image: the two edits, maxima and base sides swap roles.
void LayoutScalingViewWindows::Constrain(int id) {
    const bool width = id == kWidth;
    PVWEdit& edit = width ? width_ : height_;
    const int max = width ? max_.width : max_.height;
    const int otherMax = width ? max_.height : max_.width;
    const int base = width ? base_.width : base_.height;
    const int otherBase = width ? base_.height : base_.width;
    const auto show = [&](bool ofWidth, int twips) {
        if (ofWidth)
            ShowWidth(twips);
        else
            ShowHeight(twips);
    };
    // Works on the text in the edit, so a caller with a new value must show it first.
    const int typed = edit.GetTwips(unit_);
    int value = typed < kMinimumTwips ? kMinimumTwips : std::min(typed, max);
    // Example: base 4000 by 2000, maxima 5000 by 1500, width 4000. The derived height 2000 is cut
    // to 1500, and the width is worked back from it to 3000, so both fit and the ratio holds.
    if (KeepsAspect()) {
        const int derived = Scaled(value, otherBase, base);
        const int kept = std::min(std::max(derived, kMinimumTwips), otherMax);
        show(!width, kept);
        if (kept != derived) value = Scaled(kept, base, otherBase);
    }
    // A value that needed no change is not written back, which leaves the user's own text as
    // typed.
    if (value != typed) show(width, value);
}

void LayoutScalingViewWindows::CheckFixed() {
    Item(kFixed).SetCheck(ui::Checked);
    Item(kFit).SetCheck(ui::Unchecked);
}

void LayoutScalingViewWindows::OnClicked(PVWControl&, int id) {
    switch (id) {
        case kFit: {
            // The size is limited for display only: while this button is checked, CloseWindow
            // stores 0 by 0 and not these numbers.
            const ui::Size natural = gridView_->GridExtent(1.0, 1.0);
            ShowWidth(natural.width);
            ShowHeight(natural.height);
            Constrain(kWidth);
            if (!KeepsAspect()) Constrain(kHeight);
            break;
        }
        case kKeepAspect:
            // Ticking the box takes the ratio from the sizes now shown, so 3000 by 1500 holds 2 to
            // 1 from then on. Clearing it leaves base_ alone.
            if (KeepsAspect()) base_ = {width_.GetTwips(unit_), height_.GetTwips(unit_)};
            break;
        case kOk:
            CloseWindow(kOk);
            break;
        case kCancel:
            // Passing kCancel and not IdCancel skips the restoring of a focused edit, so the
            // button closes the dialog at once.
            Destroy(kCancel);
            break;
        default:
            break;
    }
}

// Limits wait until the focus leaves; applied at each keystroke they would raise a half-typed
// number to the minimum.
void LayoutScalingViewWindows::OnEditKillFocus(PVWControl&, int id) {
    if (id == kWidth || id == kHeight) Constrain(id);
}

void LayoutScalingViewWindows::OnEditChanged(PVWControl&, int id) {
    if (id == kWidth || id == kHeight) CheckFixed();
}

bool LayoutScalingViewWindows::OnDeltaPos(int delta, int id) {
    const int editId = id == kWidthArrows ? kWidth : kHeight;
    PVWEdit& edit = editId == kWidth ? width_ : height_;
    // The sign of delta gives the direction and its size is ignored: 1440 twips become 1449 or
    // 1431 in units 1 and 2.
    const int step = delta < 0 ? -ArrowStep(unit_) : ArrowStep(unit_);
    const int sum = edit.GetTwips(unit_) + step;
    if (editId == kWidth)
        ShowWidth(sum);
    else
        ShowHeight(sum);
    // Runs after the new sum is shown, since it reads the edit.
    Constrain(editId);
    CheckFixed();
    return true;
}

// Enter (IdOk) inside a size edit only settles that edit; the OK button always applies.
void LayoutScalingViewWindows::CloseWindow(int id) {
    // An OK click can arrive while an edit still has the focus, so that edit is limited before its
    // value is stored.
    for (const int editId : {kWidth, kHeight}) {
        if (!Item(editId).HasFocus()) continue;
        Constrain(editId);
        if (id == ui::IdOk) return;
    }
    if (Item(kFit).Check() == ui::Checked)
        gridView_->SetLayoutGridSize(layoutKind_, 0, 0);
    else
        gridView_->SetLayoutGridSize(layoutKind_, width_.GetTwips(unit_), height_.GetTwips(unit_));
    WriteSettingInt(kKeepAspectSetting, KeepsAspect() ? 1 : 0);
    // Calls the base class directly, because this class's own Destroy would end the dialog as
    // cancelled.
    PropertiesViewWindows::Destroy(ui::IdOk);
}

// Escape (IdCancel) inside a size edit puts back what the dialog showed there last.
void LayoutScalingViewWindows::Destroy(int id) {
    if (id == ui::IdCancel) {
        if (Item(kWidth).HasFocus()) {
            ShowWidth(shownWidth_);
            return;
        }
        if (Item(kHeight).HasFocus()) {
            ShowHeight(shownHeight_);
            return;
        }
    }
    // Reached by the Cancel button and by Escape outside the edits; either way the result is
    // IdCancel.
    PropertiesViewWindows::Destroy(ui::IdCancel);
}
