/*
 * Two tables drive the dialog: kRows lists the measurement rows and kChoices the drop-down lists,
 * and a table index also serves as the index into edits_ or lists_. SetupWindow fills the controls
 * from the view's GridDimension values, where a checked box stands for an overridden value and a
 * clear one for the default. The handlers for clicks, typing and arrows work on the controls alone
 * and pass a changed row to LinkRows, which compares what the edits currently show. Apply reads
 * the controls back into the view inside a single ApplyChange call.
 */
#include "gridedit/GridDimensionsViewWindows.h"

// The Grid Dimensions dialog for the sizes the Grid Properties window leaves out: edits stay in the
// dialog until OK or Apply writes them as one undo step, and linked rows keep widths and heights
// together and the rule within the bar and border.

#include <algorithm>

#include "gridedit/GridViewWindows.h"
#include "gridedit/ToolWindowSupport.h"
#include "platform/ui/TemplateRegistration.h"

namespace {

using ui::ControlKind;
using ui::Rect;
using D = GridDimensionsViewWindows;

constexpr const char* kUndoLabel = "Grid Dimension Changes";
constexpr int kEditLimit = 13;
constexpr int kRowCount = 14;

// The item order is the stored value: the list index is written to the setting as it stands, so
// reordering these ids would change what saved values mean.
const int kWHNames[] = {27010, 27011};
const int kBarStyleNames[] = {27012, 27013};
const int kAlignmentNames[] = {27014, 27015, 27016};

bool IsRule(int setting) { return setting == RuleWidth || setting == RuleHeight; }
bool IsBar(int setting) { return setting == BarWidth || setting == BarHeight; }
bool IsBorder(int setting) { return setting == BorderWidth || setting == BorderHeight; }

ui::DialogTemplate DimensionsTemplate() {
    ui::DialogTemplate dialog{D::kDialogId, "Grid Dimensions", Rect{0, 0, 260, 226}, {}, false, {}};
    auto& c = dialog.controls;
    // Even rows go in the left column and odd rows in the right, so each pair shares a line: row 5
    // lands at left 132 and top 6 + 16 * 2 = 38.
    for (int row = 0; row < kRowCount; ++row) {
        const D::Row& r = D::kRows[row];
        const int left = row % 2 == 0 ? 6 : 132;
        const int top = 6 + 16 * (row / 2);
        c.push_back(
            {ControlKind::CheckBox, r.check, r.label, Rect{left, top + 1, left + 64, top + 11}, ui::StyleAutoCheck});
        c.push_back({ControlKind::Edit, r.edit, "", Rect{left + 66, top, left + 106, top + 12}});
        c.push_back({ControlKind::UpDown, r.arrows, "", Rect{left + 106, top, left + 116, top + 12}});
    }
    const struct {
        int check;
        int list;
        const char* label;
        int top;
    } choices[] = {{D::kOwnWHIndependent, D::kWHIndependent, "Width/height:", 122},
                   {D::kOwnBarStyle, D::kBarStyle, "Bar style:", 140},
                   {D::kOwnAlignment, D::kAlignment, "Grid alignment:", 158}};
    for (const auto& ch : choices) {
        c.push_back(
            {ControlKind::CheckBox, ch.check, ch.label, Rect{6, ch.top + 1, 80, ch.top + 11}, ui::StyleAutoCheck});
        c.push_back({ControlKind::DropDownList, ch.list, "", Rect{82, ch.top, 170, ch.top + 60}});
    }
    c.push_back({ControlKind::PushButton, ui::IdOk, "&OK", Rect{24, 204, 74, 218}, ui::StyleDefault});
    c.push_back({ControlKind::PushButton, ui::IdCancel, "&Cancel", Rect{80, 204, 130, 218}});
    c.push_back({ControlKind::PushButton, D::kApply, "&Apply", Rect{136, 204, 186, 218}});
    c.push_back({ControlKind::PushButton, kHelpButtonId, "&Help", Rect{192, 204, 242, 218}});
    return dialog;
}

const ui::TemplateRegistration kDimensionsTemplateRegistration(DimensionsTemplate);

}  // namespace

// The order is relied on elsewhere. An even row and the odd one after it form a pair that LinkRows
// finds by flipping the lowest bit, and the bar, rule and border rows must follow the numeric
// order of their settings from BarWidth on.
const GridDimensionsViewWindows::Row GridDimensionsViewWindows::kRows[14] = {
    {GridOffsetX, 1420, 1410, 1400, "Grid offset X:"},
    {GridOffsetY, 1390, 1370, 1380, "Grid offset Y:"},
    {BarWidth, 1070, 1080, 1090, "Bar width:"},
    {BarHeight, 1100, 1110, 1120, "Bar height:"},
    {RuleWidth, 1130, 1140, 1150, "Rule width:"},
    {RuleHeight, 1160, 1170, 1180, "Rule height:"},
    {BorderWidth, 1190, 1200, 1210, "Border width:"},
    {BorderHeight, 1220, 1230, 1240, "Border height:"},
    {BlockOffsetX, 6450, 6460, 6470, "Block offset X:"},
    {BlockOffsetY, 6480, 6490, 6500, "Block offset Y:"},
    {NumberOffsetX, 1250, 1260, 1270, "Number offset X:"},
    {NumberOffsetY, 1280, 1290, 1300, "Number offset Y:"},
    {GlyphOffsetX, 1310, 1320, 1330, "Text offset X:"},
    {GlyphOffsetY, 1340, 1350, 1360, "Text offset Y:"},
};

// The width/height choice has to stay first, because LinkRows reads it through lists_.front(). The
// constructor's name and count arrays follow the same order.
const GridDimensionsViewWindows::Choice GridDimensionsViewWindows::kChoices[3] = {
    {WHIndependent, kOwnWHIndependent, kWHIndependent},
    {BarStyleLopsided, kOwnBarStyle, kBarStyle},
    {GridAlignment, kOwnAlignment, kAlignment},
};

// The unit is read once here, and all conversions between edits and twips use it for as long as
// the dialog lives.
GridDimensionsViewWindows::GridDimensionsViewWindows(ui::Window* parent, GridViewWindows* view)
    : PropertiesViewWindows("Dimensions", parent, view, DimensionsTemplate(), false, false),
      view_(view),
      unit_(view->GetIntSetting(UnitType)),
      apply_(this, kApply) {
    // The wrappers are created in table order so that edits_ can be indexed by row; the boxes'
    // state is read through Item with the control id, not through checks_.
    for (const Row& r : kRows) {
        checks_.push_back(std::make_unique<PVWCheckBox>(this, r.check));
        edits_.push_back(std::make_unique<PVWEdit>(this, r.edit, kEditLimit));
    }
    const int* names[] = {kWHNames, kBarStyleNames, kAlignmentNames};
    const int counts[] = {2, 2, 3};
    for (int i = 0; i < 3; ++i) {
        checks_.push_back(std::make_unique<PVWCheckBox>(this, kChoices[i].check));
        lists_.push_back(std::make_unique<PVWEnumeration>(this, kChoices[i].list, counts[i], names[i]));
    }
}

void GridDimensionsViewWindows::SetupWindow() {
    PropertiesViewWindows::SetupWindow();
    for (const Row& r : kRows) {
        // A range of -1 to 1 around 0 is enough, since OnDeltaPos takes the direction from the
        // arrows and the amount from ArrowStep.
        Item(r.arrows).SetRange(-1, 1);
        Item(r.arrows).SetPosition(0);
    }
    SetText(Text() + " (" + LoadResourceString(MeasurementUnitNameId(unit_)) + ")");
    UpdateControls();
}

// Reloads all rows and choices from the view, replacing anything typed but not applied. After
// Apply this shows the values as they were stored.
void GridDimensionsViewWindows::UpdateControls() {
    for (int i = 0; i < 3; ++i) {
        const GridDimension& value = view_->Dimension(kChoices[i].setting);
        Item(kChoices[i].check).SetCheck(value.IsOverridden() ? ui::Checked : ui::Unchecked);
        lists_.at(static_cast<std::size_t>(i))->SetSelection(value.Get());
    }
    for (int row = 0; row < kRowCount; ++row) {
        const GridDimension& value = view_->Dimension(kRows[row].setting);
        Item(kRows[row].check).SetCheck(value.IsOverridden() ? ui::Checked : ui::Unchecked);
        edits_.at(static_cast<std::size_t>(row))->SetTwips(unit_, value.Get());
    }
}

// A checked box stores the shown value as an override; a clear one just drops the override flag,
// so the text of that row is not read. The view is refreshed once, after all values are written.
void GridDimensionsViewWindows::Apply() {
    ApplyChange(kUndoLabel, [this] {
        for (int row = 0; row < kRowCount; ++row) {
            GridDimension& value = view_->Dimension(kRows[row].setting);
            if (Item(kRows[row].check).Check() == ui::Checked)
                value.SetOverride(Twips(row));
            else
                value.SetOverridden(false);
        }
        for (int i = 0; i < 3; ++i) {
            GridDimension& value = view_->Dimension(kChoices[i].setting);
            // A negative selection index is stored as 0, the first item.
            if (Item(kChoices[i].check).Check() == ui::Checked)
                value.SetOverride(std::max(0, lists_.at(static_cast<std::size_t>(i))->GetSelection()));
            else
                value.SetOverridden(false);
        }
    });
    view_->UpdateView();
}

// Gives -1 for ids outside the rows, such as the drop-down choices, and the handlers use that to
// leave early.
int GridDimensionsViewWindows::RowOf(int id) const {
    for (int row = 0; row < kRowCount; ++row) {
        if (kRows[row].check == id || kRows[row].edit == id || kRows[row].arrows == id) return row;
    }
    return -1;
}

int GridDimensionsViewWindows::Twips(int row) const {
    return edits_.at(static_cast<std::size_t>(row))->GetTwips(unit_);
}

// Copies the text instead of converting through twips, so that both edits show the same digits,
// and marks the target row as overridden.
void GridDimensionsViewWindows::Copy(int from, int to) {
    edits_.at(static_cast<std::size_t>(to))
        ->SetText(edits_.at(static_cast<std::size_t>(from))->GetText().substr(0, 12));
    Item(kRows[to].check).SetCheck(ui::Checked);
}

// The row and the setting may differ: LinkRows shows the changed row's default in its partner's
// edit.
void GridDimensionsViewWindows::ShowDefault(int row, int setting) {
    edits_.at(static_cast<std::size_t>(row))->SetTwips(unit_, view_->Dimension(setting).GetDefault());
}

void GridDimensionsViewWindows::LinkRows(int row) {
    const int setting = kRows[row].setting;
    // A selection other than 1 counts as linked, and it is the list as shown in the dialog that
    // decides, applied or not.
    const bool locked = lists_.front()->GetSelection() != 1;
    if (locked && setting >= BarWidth && setting <= BlockOffsetY) {
        // Flipping the lowest bit swaps the two rows of a pair: 4 gives 5 and 5 gives 4.
        const int partner = row ^ 1;
        if (Item(kRows[row].check).Check() == ui::Checked) {
            Copy(row, partner);
        } else {
            ShowDefault(partner, setting);
            Item(kRows[partner].check).SetCheck(ui::Unchecked);
        }
    }
    // Rows 2 to 7 hold bar, rule and border, width before height.
    const auto rowOf = [](int s) { return s - BarWidth + 2; };
    // Direction 0 checks the width rows 2, 4 and 6, direction 1 the height rows 3, 5 and 7. Both
    // are checked because the pairing above may just have changed the partner. The changed row
    // keeps its value and the others give way: a rule raised to 40 twips lifts a bar of 30 to 40
    // and leaves a border of 60 alone.
    for (const int direction : {0, 1}) {
        const int bar = rowOf(BarWidth) + direction;
        const int rule = rowOf(RuleWidth) + direction;
        const int border = rowOf(BorderWidth) + direction;
        if (IsRule(setting)) {
            if (Twips(bar) < Twips(rule)) Copy(rule, bar);
            if (Twips(border) < Twips(rule)) Copy(rule, border);
        } else if (IsBorder(setting)) {
            // Lowering the border or the bar pulls the rule down with it. A narrower rule cannot
            // break its other bound, so one comparison is enough.
            if (Twips(rule) > Twips(border)) Copy(border, rule);
        } else if (IsBar(setting)) {
            if (Twips(rule) > Twips(bar)) Copy(bar, rule);
        }
    }
}

void GridDimensionsViewWindows::OnClicked(PVWControl&, int id) {
    if (id == kApply) {
        Apply();
        UpdateControls();
        return;
    }
    // Clearing a choice's box puts its default back in the list; checking it keeps the selection
    // and makes it count at the next Apply.
    for (int i = 0; i < 3; ++i) {
        if (kChoices[i].check == id && Item(id).Check() != ui::Checked)
            lists_.at(static_cast<std::size_t>(i))->SetSelection(view_->Dimension(kChoices[i].setting).GetDefault());
    }
    const int row = RowOf(id);
    if (row < 0) return;
    // The default must be shown before LinkRows runs, since the comparisons there read the edits.
    if (Item(id).Check() != ui::Checked) ShowDefault(row, kRows[row].setting);
    LinkRows(row);
}

void GridDimensionsViewWindows::OnEditChanged(PVWControl&, int id) {
    const int row = RowOf(id);
    if (row < 0) return;
    Item(kRows[row].check).SetCheck(ui::Checked);
    LinkRows(row);
}

// Picking an item turns its override on. Rows are not linked again here, so a new width/height
// choice takes effect at the next change of a row.
void GridDimensionsViewWindows::OnSelectionChanged(int, int id) {
    for (const Choice& choice : kChoices) {
        if (choice.list == id) Item(choice.check).SetCheck(ui::Checked);
    }
}

bool GridDimensionsViewWindows::OnDeltaPos(int delta, int id) {
    const int row = RowOf(id);
    if (row < 0) return false;
    const GridDimension& value = view_->Dimension(kRows[row].setting);
    const int step = ArrowStep(unit_);
    // The sum is formed in 64 bits so that a large typed value cannot overflow before it is
    // clamped. The limit itself is excluded: with a limit of 100 the highest value reached is 99.
    const long long moved = static_cast<long long>(Twips(row)) + (delta < 0 ? -step : step);
    const int twips = static_cast<int>(std::clamp<long long>(moved, value.GetMinimum(), value.GetLimit() - 1LL));
    edits_.at(static_cast<std::size_t>(row))->SetTwips(unit_, twips);
    Item(kRows[row].check).SetCheck(ui::Checked);
    LinkRows(row);
    return true;
}

// OK must apply before the base class closes the window, because Apply reads the controls. Other
// ids close without writing.
void GridDimensionsViewWindows::CloseWindow(int id) {
    if (id == ui::IdOk) Apply();
    PropertiesViewWindows::CloseWindow(id);
}
