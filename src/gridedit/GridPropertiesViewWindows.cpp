/*
 * Shows the grid's settings and the view's appearance on five tabs and writes user actions back
 * through ApplyChange. Clicks and list choices go through ChangeGrid, which also recalculates the
 * grid, while colors, fonts and cell sizes change the view's appearance or dimensions and then
 * refresh the view. UpdateControls is the path back from the data to the controls and remembers
 * its grid, so that a change of tab can refill them. Scaling depends on a snapshot first taken in
 * SetupWindow; a size change leaves it alone, and it is renewed where the user sets new
 * proportions.
 */
#include "gridedit/GridPropertiesViewWindows.h"

// The Grid Properties tool window over the grid's appearance and editing settings, each change one
// undo step; a change of cell size scales the other dimensions and the fonts from a snapshot, so
// that repeated changes keep the proportions instead of drifting.

#include <cmath>

#include "document/Grid.h"
#include "gridedit/GridDimensionsViewWindows.h"
#include "gridedit/GridViewWindows.h"
#include "gridedit/SymmetryGlyphs.h"
#include "gridedit/ToolWindowSupport.h"
#include "platform/ui/TemplateRegistration.h"
#include "propview/MeasurementUnit.h"

namespace {

using ui::ControlKind;
using ui::Rect;
using G = GridPropertiesViewWindows;

constexpr const char* kUndoLabel = "Grid Property Change";
constexpr int kAppearanceTab = 7280;
constexpr int kNumberingTab = 8340;
constexpr int kEditingTab = 7270;
constexpr int kAnswersTab = 7720;
constexpr int kGroupCell = 10310;
constexpr int kGroupEnumeration = 7370;
constexpr int kGroupAnswer = 7710;
constexpr int kBarsLabel = 2790;
constexpr int kCellSizeLimit = 13;
// The first setting that scales with the cell size: the page and layout settings before it keep theirs.
constexpr int kFirstScaled = CellWidth;

const int kAppearanceIds[] = {
    G::kOwnBackground, G::kBackground, G::kOwnForeground,    G::kForeground,     G::kOwnBlockType,    G::kBlockType,
    kGroupCell,        G::kScaleAll,   G::kOwnCellWidth,     G::kCellWidth,      G::kCellWidthArrows, G::kCellWidthUnit,
    G::kOwnCellHeight, G::kCellHeight, G::kCellHeightArrows, G::kCellHeightUnit, G::kOwnNumberFont,   G::kNumberFont,
    G::kOwnTextFont,   G::kTextFont,   G::kOtherDimensions};
const int kNumberingIds[] = {G::kOwnNumbering, G::kNumbering, G::kOwnNumberPosition, G::kNumberPosition};
// The numbers 610 to 619 are the ids of the ten symmetry types, the same as NoSymmetry to
// LastSymmetry in GridCommands.h.
const int kEditingIds[] = {
    kBarsLabel, G::kBars, G::kOwnReversed, G::kReversed, G::kOwnSymmetry, 610, 611, 612, 613, 614, 615, 616, 617,
    618,        619};
const int kEnumerationIds[] = {G::kHyphens,       G::kSpaces,      G::kWordDigits,    G::kWordsSpelled, G::kLengthOnly,
                               G::kNoEnumeration, G::kLightLength, kGroupEnumeration, G::kCustomized};
// The Customized box is listed here and among the enumeration ids: one control serves both tabs,
// and CurrentTabLabel decides which setting it stands for.
const int kAnswerIds[] = {G::kAnswerAsGrid,   G::kAnswerPunctuated, G::kAnswerUnchanged, G::kAnswerTitle,
                          G::kAnswerSentence, kGroupAnswer,         G::kCustomized};

// The position in this table is the tab index, which CurrentTabLabel turns back into a label id. A
// new tab also needs a case in the save branch of ApplyClick, or it falls into the default one
// that saves the numbering.
const TabInfo kTabs[] = {
    {kAppearanceTab, 7450, static_cast<int>(std::size(kAppearanceIds)), kAppearanceIds},
    {kNumberingTab, 8350, static_cast<int>(std::size(kNumberingIds)), kNumberingIds},
    {kEditingTab, 7440, static_cast<int>(std::size(kEditingIds)), kEditingIds},
    {G::kEnumerationsTab, 7460, static_cast<int>(std::size(kEnumerationIds)), kEnumerationIds},
    {kAnswersTab, 7730, static_cast<int>(std::size(kAnswerIds)), kAnswerIds},
};

// Item string ids of the drop-down lists.
const int kBlockTypeNames[] = {3611, 3612};
// As in the other name lists, an item's position is the value stored in the grid setting.
const int kNumberingNames[] = {27001, 27002, 27003};
const int kNumberPositionNames[] = {27004, 27005};
const int kBarsNames[] = {27006, 27007};
// The same two strings as for the bars, in the opposite order, so index 0 here shows the text that
// index 1 shows there.
const int kReversedNames[] = {27007, 27006};

// The enumeration style buttons: the value with the light-length box clear, and checked.
struct EnumerationButton {
    int id;
    int plain;
    int lightLength;
};
// The styles 2, 3 and 4 have light-length forms exactly three higher, 5, 6 and 7, and ApplyClick
// relies on that distance. The other three buttons hold the same value twice because the box makes
// no difference to them. With the box checked, kWordsSpelled stores 6.
const EnumerationButton kEnumerationButtons[] = {
    {G::kHyphens, 0, 0},      {G::kSpaces, 1, 1},     {G::kWordDigits, 2, 5},
    {G::kWordsSpelled, 3, 6}, {G::kLengthOnly, 4, 7}, {G::kNoEnumeration, 8, 8},
};
// The position in this array is the AnswerStyle value, both when it is shown and when it is
// stored.
const int kAnswerButtons[] = {G::kAnswerAsGrid, G::kAnswerPunctuated, G::kAnswerUnchanged, G::kAnswerTitle,
                              G::kAnswerSentence};

// Controls of different tabs overlap on purpose, since they take turns in the same area. A new
// control must also be added to its tab's id array above, unless it belongs below the tabs like
// the save and close buttons.
ui::DialogTemplate GridTemplate() {
    // The color and font buttons are owner-drawn and have no caption here; their faces come from
    // the color or font set in UpdateControls.
    const unsigned face = ui::StyleOwnerDraw;
    const unsigned radio = ui::StyleAutoCheck;
    const unsigned box = ui::StyleAutoCheck;
    ui::DialogTemplate dialog{G::kDialogId, "Grid Properties", Rect{0, 0, 300, 224}, {}, false, {}};
    dialog.controls = {
        {ControlKind::TabControl, TabbyPropertiesViewWindows::kTabControlId, "", Rect{4, 4, 296, 202}},
        // Appearance
        {ControlKind::CheckBox, G::kOwnBackground, "Bac&kground color:", Rect{12, 26, 92, 36}, box},
        {ControlKind::PushButton, G::kBackground, "", Rect{94, 24, 140, 37}, face},
        {ControlKind::CheckBox, G::kOwnForeground, "&Foreground color:", Rect{150, 26, 230, 36}, box},
        {ControlKind::PushButton, G::kForeground, "", Rect{232, 24, 278, 37}, face},
        {ControlKind::CheckBox, G::kOwnBlockType, "Bl&ock type:", Rect{12, 44, 92, 54}, box},
        {ControlKind::DropDownList, G::kBlockType, "", Rect{94, 42, 180, 90}},
        {ControlKind::GroupBox, kGroupCell, "Cell", Rect{8, 60, 292, 112}},
        {ControlKind::CheckBox, G::kScaleAll, "Scale &all dimensions and fonts equally", Rect{14, 72, 200, 82}, box},
        {ControlKind::CheckBox, G::kOwnCellWidth, "Cell &width:", Rect{14, 84, 70, 94}, box},
        {ControlKind::Edit, G::kCellWidth, "", Rect{72, 83, 110, 95}},
        {ControlKind::UpDown, G::kCellWidthArrows, "", Rect{110, 83, 120, 95}},
        {ControlKind::Static, G::kCellWidthUnit, "", Rect{124, 85, 200, 95}},
        {ControlKind::CheckBox, G::kOwnCellHeight, "Cell h&eight:", Rect{14, 98, 70, 108}, box},
        {ControlKind::Edit, G::kCellHeight, "", Rect{72, 97, 110, 109}},
        {ControlKind::UpDown, G::kCellHeightArrows, "", Rect{110, 97, 120, 109}},
        {ControlKind::Static, G::kCellHeightUnit, "", Rect{124, 99, 200, 109}},
        {ControlKind::CheckBox, G::kOwnNumberFont, "&Number font:", Rect{12, 120, 80, 130}, box},
        {ControlKind::PushButton, G::kNumberFont, "", Rect{82, 116, 290, 140}, face},
        {ControlKind::CheckBox, G::kOwnTextFont, "&Text font:", Rect{12, 148, 80, 158}, box},
        {ControlKind::PushButton, G::kTextFont, "", Rect{82, 144, 290, 168}, face},
        {ControlKind::PushButton, G::kOtherDimensions, "Other &dimensions...", Rect{12, 176, 100, 190}},
        // Numbering
        {ControlKind::CheckBox, G::kOwnNumbering, "A&utomatic numbering:", Rect{12, 28, 120, 38}, box},
        {ControlKind::DropDownList, G::kNumbering, "", Rect{122, 26, 220, 80}},
        {ControlKind::CheckBox, G::kOwnNumberPosition, "Auto&matic nu&mber position:", Rect{12, 46, 120, 56}, box},
        {ControlKind::DropDownList, G::kNumberPosition, "", Rect{122, 44, 220, 90}},
        // Editing
        {ControlKind::Static, kBarsLabel, "&Bars:", Rect{24, 28, 100, 38}},
        {ControlKind::DropDownList, G::kBars, "", Rect{102, 26, 200, 80}},
        {ControlKind::CheckBox, G::kOwnReversed, "Re&versed lights:", Rect{12, 46, 100, 56}, box},
        {ControlKind::DropDownList, G::kReversed, "", Rect{102, 44, 200, 90}},
        {ControlKind::CheckBox, G::kOwnSymmetry, "S&ymmetry:", Rect{12, 66, 100, 76}, box},
    };
    // The buttons sit 26 units apart, so type 9 spans 246 to 270 and still fits the tab.
    // StyleGroup on the first one alone makes them a single radio group; the enumeration and
    // answer buttons start groups of their own in the same way.
    for (int type = 0; type < gridedit::kSymmetryTypeCount; ++type) {
        const int left = 12 + 26 * type;
        dialog.controls.push_back({ControlKind::RadioButton, G::kFirstSymmetry + type, "",
                                   Rect{left, 80, left + 24, 98},
                                   radio | ui::StyleBitmap | (type == 0 ? ui::StyleGroup : 0u)});
    }
    dialog.controls.insert(
        dialog.controls.end(),
        {
            // Enumerations
            {ControlKind::GroupBox, kGroupEnumeration, "Enumeration style (examples based on Mason-Dixon Line)",
             Rect{8, 22, 292, 130}},
            {ControlKind::RadioButton, G::kHyphens, "Hyphens and spaces shown (5-5,4)", Rect{14, 34, 280, 44},
             radio | ui::StyleGroup},
            {ControlKind::RadioButton, G::kSpaces, "Spaces shown (10,4)", Rect{14, 46, 280, 56}, radio},
            {ControlKind::RadioButton, G::kWordDigits, "Length with number of words shown as digits (14, 2 words)",
             Rect{14, 58, 280, 68}, radio},
            {ControlKind::RadioButton, G::kWordsSpelled, "Length with number of words spelled out (14, two words)",
             Rect{14, 70, 280, 80}, radio},
            {ControlKind::RadioButton, G::kLengthOnly, "Length shown (14)", Rect{14, 82, 280, 92}, radio},
            {ControlKind::RadioButton, G::kNoEnumeration, "No enumerations shown", Rect{14, 94, 280, 104}, radio},
            {ControlKind::CheckBox, G::kLightLength, "Show the light length rather than the answer length",
             Rect{14, 110, 280, 120}, box},
            // Answers
            {ControlKind::GroupBox, kGroupAnswer, "Answer style (examples based on white-faced black Spanish)",
             Rect{8, 22, 292, 110}},
            {ControlKind::RadioButton, G::kAnswerAsGrid, "As in the grid (WHITEFACEDBLACKSPANISH)",
             Rect{14, 34, 280, 44}, radio | ui::StyleGroup},
            {ControlKind::RadioButton, G::kAnswerPunctuated,
             "As in the grid, but with punctuation (WHITE-FACED BLACK SPANISH)", Rect{14, 46, 280, 56}, radio},
            {ControlKind::RadioButton, G::kAnswerUnchanged, "Unchanged (white-faced black Spanish)",
             Rect{14, 58, 280, 68}, radio},
            {ControlKind::RadioButton, G::kAnswerTitle, "In title case (White-Faced Black Spanish)",
             Rect{14, 70, 280, 80}, radio},
            {ControlKind::RadioButton, G::kAnswerSentence, "In sentence case (White-faced black Spanish)",
             Rect{14, 82, 280, 92}, radio},
            {ControlKind::CheckBox, G::kCustomized, "Customized", Rect{14, 140, 120, 150}, box},
            // On no tab
            {ControlKind::PushButton, G::kSaveDefaults, "&Save as defaults", Rect{8, 206, 88, 220}},
            {ControlKind::PushButton, kSecondCloseId, "&Close", Rect{186, 206, 238, 220}},
            {ControlKind::PushButton, kHelpButtonId, "&Help", Rect{242, 206, 294, 220}},
        });
    return dialog;
}

const ui::TemplateRegistration kGridTemplateRegistration(GridTemplate);

}  // namespace

// The comma expression registers the symmetry glyphs before the template is built and handed to
// the base class. The constructor body would be too late for that, as the base class is
// initialized first. The settings are written to document_, while grid_ is the grid last passed to
// UpdateControls.
GridPropertiesViewWindows::GridPropertiesViewWindows(ui::Window* parent, GridViewWindows* view,
                                                     const char* settingsName, Grid* grid)
    : TabbyPropertiesViewWindows(kTabs, static_cast<int>(std::size(kTabs)), static_cast<int>(std::size(kTabs)),
                                 settingsName, parent, view, (gridedit::RegisterSymmetryGlyphs(), GridTemplate()),
                                 true),
      view_(view),
      document_(grid),
      ownBackground_(this, kOwnBackground),
      background_(this, kBackground, kOwnBackground),
      ownForeground_(this, kOwnForeground),
      foreground_(this, kForeground, kOwnForeground),
      ownBlockType_(this, kOwnBlockType),
      blockType_(this, kBlockType, 2, kBlockTypeNames),
      scaleAll_(this, kScaleAll),
      ownCellWidth_(this, kOwnCellWidth),
      cellWidth_(this, kCellWidth, kCellSizeLimit),
      cellWidthArrows_(this, kCellWidthArrows),
      ownCellHeight_(this, kOwnCellHeight),
      cellHeight_(this, kCellHeight, kCellSizeLimit),
      cellHeightArrows_(this, kCellHeightArrows),
      ownNumberFont_(this, kOwnNumberFont),
      numberFont_(this, kNumberFont, kOwnNumberFont, "123"),
      ownTextFont_(this, kOwnTextFont),
      textFont_(this, kTextFont, kOwnTextFont, "ABC"),
      otherDimensions_(this, kOtherDimensions),
      ownNumbering_(this, kOwnNumbering),
      numbering_(this, kNumbering, 3, kNumberingNames),
      ownNumberPosition_(this, kOwnNumberPosition),
      numberPosition_(this, kNumberPosition, 2, kNumberPositionNames),
      bars_(this, kBars, 2, kBarsNames),
      ownReversed_(this, kOwnReversed),
      reversed_(this, kReversed, 2, kReversedNames),
      ownSymmetry_(this, kOwnSymmetry),
      lightLength_(this, kLightLength),
      customized_(this, kCustomized),
      saveDefaults_(this, kSaveDefaults),
      close_(this, kSecondCloseId) {
    // The radio buttons of all three groups share one vector, which keeps the wrappers alive;
    // their state is read and set through Item with the control id.
    for (int type = 0; type < gridedit::kSymmetryTypeCount; ++type)
        buttons_.push_back(std::make_unique<PVWRadioButton>(this, kFirstSymmetry + type, true));
    for (const EnumerationButton& b : kEnumerationButtons)
        buttons_.push_back(std::make_unique<PVWRadioButton>(this, b.id));
    for (int id : kAnswerButtons) buttons_.push_back(std::make_unique<PVWRadioButton>(this, id));
}

void GridPropertiesViewWindows::SetupWindow() {
    TabbyPropertiesViewWindows::SetupWindow();
    for (int type = 0; type < gridedit::kSymmetryTypeCount; ++type) AddToolTip(kFirstSymmetry + type);
    for (int id : {kBackground, kForeground, kNumberFont, kTextFont}) AddToolTip(id);
    // Without a stored value the scaling box starts out checked.
    Item(kScaleAll).SetCheck(ReadSettingInt("KeepAspectRatio", 1) != 0 ? ui::Checked : ui::Unchecked);
    // The first snapshot has to exist before a cell size can change, because ScaleOthers measures
    // its ratio against it.
    SnapshotSettings();
}

GridDimension& GridPropertiesViewWindows::Setting(GridSetting setting) { return document_->Setting(setting); }

// Before the window exists the first tab is assumed, and an index outside the table gives the
// Appearance tab.
int GridPropertiesViewWindows::CurrentTabLabel() const {
    const int tab = IsCreated() ? SelectedTab() : 0;
    return tab >= 0 && tab < static_cast<int>(std::size(kTabs)) ? kTabs[tab].labelId : kAppearanceTab;
}

// Records the sizes and fonts that count as the current proportions. The array is indexed by
// setting number from 0, so it also holds the settings before kFirstScaled, which ScaleOthers
// skips. Sizes and fonts are taken together so that one ratio fits both.
void GridPropertiesViewWindows::SnapshotSettings() {
    for (int i = 0; i < kSnapshotCount; ++i) snapshot_.at(static_cast<std::size_t>(i)) = view_->GetIntSetting(i);
    numberFontSnapshot_ = view_->Appearance().numberFont.Get();
    textFontSnapshot_ = view_->Appearance().textFont.Get();
}

void GridPropertiesViewWindows::UpdateControls(Grid* grid) {
    // The grid is remembered even when the window is not created yet or the pointer is null, so
    // that OnTabChanged refills from the latest one.
    grid_ = grid;
    if (grid == nullptr || !IsCreated()) return;
    const auto showFlag = [this](int box, bool overridden) {
        Item(box).SetCheck(overridden ? ui::Checked : ui::Unchecked);
    };
    const auto showSetting = [&](int box, PVWEnumeration& list, GridSetting setting) {
        // A box id of 0 means that the setting has no override box, as with the bars.
        if (box != 0) showFlag(box, grid->Setting(setting).IsOverridden());
        list.SetSelection(grid->SettingValue(setting));
    };
    showSetting(kOwnNumbering, numbering_, GridSetting::NumbersOff);
    showSetting(kOwnNumberPosition, numberPosition_, GridSetting::NumbersTopLeft);
    showSetting(0, bars_, GridSetting::CheckingType);
    showSetting(kOwnReversed, reversed_, GridSetting::DirectionUnnormalised);
    showSetting(kOwnBlockType, blockType_, GridSetting::BlockHole);
    showFlag(kOwnSymmetry, grid->Setting(GridSetting::SymmetryType).IsOverridden());
    const int symmetry = grid->SettingValue(GridSetting::SymmetryType);
    // Each button is set explicitly, so the old choice is cleared along with showing the new one.
    for (int type = 0; type < gridedit::kSymmetryTypeCount; ++type)
        Item(kFirstSymmetry + type).SetCheck(type == symmetry ? ui::Checked : ui::Unchecked);

    GridViewAppearance& look = view_->Appearance();
    showFlag(kOwnBackground, look.background.IsOverridden());
    background_.SetColour(look.background.Get());
    showFlag(kOwnForeground, look.foreground.IsOverridden());
    foreground_.SetColour(look.foreground.Get());
    const MeasurementUnit unit = view_->GetIntSetting(UnitType);
    const std::string unitName = LoadResourceString(MeasurementUnitNameId(unit));
    showFlag(kOwnCellWidth, view_->Dimension(CellWidth).IsOverridden());
    cellWidth_.SetTwips(unit, view_->GetIntSetting(CellWidth));
    showFlag(kOwnCellHeight, view_->Dimension(CellHeight).IsOverridden());
    cellHeight_.SetTwips(unit, view_->GetIntSetting(CellHeight));
    Item(kCellWidthUnit).SetText(unitName);
    Item(kCellHeightUnit).SetText(unitName);
    // Both font buttons receive the same pair of divisors, obtained for a zoom of 100, so the two
    // samples are drawn to the same scale.
    double xDivisor = 1, yDivisor = 1;
    view_->ScaleForZoom(100, &xDivisor, &yDivisor);
    showFlag(kOwnNumberFont, look.numberFont.IsOverridden());
    numberFont_.SetFont(look.numberFont.Get(), look.background.Get(), xDivisor, yDivisor);
    showFlag(kOwnTextFont, look.textFont.IsOverridden());
    textFont_.SetFont(look.textFont.Get(), look.background.Get(), xDivisor, yDivisor);

    const int style = grid->SettingValue(GridSetting::EnumerationStyle);
    for (const EnumerationButton& b : kEnumerationButtons) {
        // A button is chosen if either of its forms matches: style 6 selects kWordsSpelled, and
        // the light-length box below then tells it apart from style 3.
        const bool chosen = b.plain == style || b.lightLength == style;
        Item(b.id).SetCheck(chosen ? ui::Checked : ui::Unchecked);
    }
    Item(kLightLength).SetCheck(style >= 5 && style <= 7 ? ui::Checked : ui::Unchecked);
    // Only the word-count and length styles have a light-length form; the box stays off on other tabs.
    if (Item(kLightLength).IsVisible()) Item(kLightLength).Enable(style >= 2 && style <= 7 && !view_->IsFilling());
    const int answer = grid->SettingValue(GridSetting::AnswerStyle);
    for (int i = 0; i < static_cast<int>(std::size(kAnswerButtons)); ++i)
        Item(kAnswerButtons[i]).SetCheck(i == answer ? ui::Checked : ui::Unchecked);
    // The shared Customized box reports the enumeration setting on its own tab and the answer
    // setting elsewhere, so it has to be refreshed when the tab changes.
    const GridSetting customized =
        CurrentTabLabel() == kEnumerationsTab ? GridSetting::EnumerationStyle : GridSetting::AnswerStyle;
    showFlag(kCustomized, grid->Setting(customized).IsOverridden());
}

void GridPropertiesViewWindows::EnableControls(bool enable) {
    TabbyPropertiesViewWindows::EnableControls(enable);
    // The save button belongs to no tab's id list, so it is switched here next to the base class's
    // own work.
    Item(kSaveDefaults).Enable(enable);
}

// The base class switches the tab first, and then the controls are refilled from the remembered
// grid. The refill is what gives the shared Customized box its meaning for the new tab. Focus
// moves last, when the controls have their final state.
void GridPropertiesViewWindows::OnTabChanged() {
    TabbyPropertiesViewWindows::OnTabChanged();
    // A refill while a fill runs leaves the controls as the fill set them.
    if (view_->IsFilling()) EnableControls(false);
    UpdateControls(grid_);
    FocusFirstControl();
}

// Runs the change and the recalculation inside one ApplyChange, so that the results of
// recalculating belong to the same undo step as the setting that caused them.
template <class Fn>
void GridPropertiesViewWindows::ChangeGrid(Fn&& change) {
    ApplyChange(kUndoLabel, [&] {
        change();
        document_->Recalculate();
    });
}

void GridPropertiesViewWindows::OnClicked(PVWControl&, int id) {
    // A click on the scaling box, whether it checks or clears it, makes the present sizes and
    // fonts the new reference for later scaling.
    if (id == kScaleAll) {
        SnapshotSettings();
        return;
    }
    if (id == kOtherDimensions) {
        // The other windows are disabled while the modal dialog runs and must be enabled again on
        // the way out, whatever the result.
        EnableOtherWindows(false);
        GridDimensionsViewWindows dimensions(this, view_);
        // OK may have changed individual sizes. Without a new snapshot the next change of cell
        // size would scale the old ones and overwrite them.
        if (dimensions.Execute() == ui::IdOk) SnapshotSettings();
        EnableOtherWindows(true);
        return;
    }
    if (id == kSecondCloseId) {
        // The button passes its own id, not IdCancel, so Destroy skips the check for a focused
        // size edit and closes at once.
        Destroy(kSecondCloseId);
        return;
    }
    // The box has already toggled itself, so this is the new state. It is read before the change
    // starts and passed along.
    const bool checked = Item(id).Check() == ui::Checked;
    ChangeGrid([&] { ApplyClick(id, checked); });
}

// Runs inside the ChangeGrid step and tries the id in turn against the override boxes, the single
// controls, the enumeration buttons, the answer buttons and the symmetry range. An id that matches
// none of them changes nothing. Override boxes only switch the flag; a value is stored when the
// user picks one.
void GridPropertiesViewWindows::ApplyClick(int id, bool checked) {
    static const std::pair<int, GridSetting> kOverrideBoxes[] = {
        {kOwnBlockType, GridSetting::BlockHole},           {kOwnNumbering, GridSetting::NumbersOff},
        {kOwnNumberPosition, GridSetting::NumbersTopLeft}, {kOwnReversed, GridSetting::DirectionUnnormalised},
        {kOwnSymmetry, GridSetting::SymmetryType},
    };
    for (const auto& [box, setting] : kOverrideBoxes) {
        if (box != id) continue;
        Setting(setting).SetOverridden(checked);
        return;
    }
    GridViewAppearance& look = view_->Appearance();
    switch (id) {
        case kOwnCellWidth:
        case kOwnCellHeight:
            view_->Dimension(id == kOwnCellWidth ? CellWidth : CellHeight).SetOverridden(checked);
            return;
        case kOwnBackground:
            look.background.SetOverridden(checked);
            return;
        case kOwnForeground:
            look.foreground.SetOverridden(checked);
            return;
        case kOwnNumberFont:
            look.numberFont.SetOverridden(checked);
            return;
        case kOwnTextFont:
            look.textFont.SetOverridden(checked);
            return;
        case kCustomized: {
            const GridSetting setting =
                CurrentTabLabel() == kEnumerationsTab ? GridSetting::EnumerationStyle : GridSetting::AnswerStyle;
            Setting(setting).SetOverridden(checked);
            return;
        }
        case kLightLength: {
            int v = document_->SettingValue(GridSetting::EnumerationStyle);
            // Moves between the two forms of a style by three: clearing the box turns 6 into 3,
            // and checking it turns 4 into 7. Styles 0, 1 and 8 have no second form and keep their
            // value, though they are still stored as an override.
            if (!checked && v > 4 && v <= 7)
                v -= 3;
            else if (checked && v > 1 && v < 5)
                v += 3;
            Setting(GridSetting::EnumerationStyle).SetOverride(v);
            return;
        }
        case kSaveDefaults: {
            GridViewProfileWindows& profile = view_->Profile();
            // What is saved depends on the tab in front; the default branch serves the Numbering
            // tab.
            switch (CurrentTabLabel()) {
                case kEditingTab:
                    profile.SaveChecking();
                    break;
                case kAppearanceTab:
                    profile.SaveColoursAndFonts();
                    profile.SaveGridDimensions();
                    break;
                case kEnumerationsTab:
                    profile.SaveModelValue(static_cast<int>(GridSetting::EnumerationStyle));
                    break;
                case kAnswersTab:
                    profile.SaveModelValue(static_cast<int>(GridSetting::AnswerStyle));
                    break;
                default:
                    profile.SaveNumbering();
                    break;
            }
            return;
        }
        default:
            break;
    }
    // The light-length box picks the form to store, so it keeps its meaning when the user moves
    // between styles: with the box checked, kLengthOnly stores 7 instead of 4.
    for (const EnumerationButton& b : kEnumerationButtons) {
        if (b.id == id) {
            Setting(GridSetting::EnumerationStyle)
                .SetOverride(Item(kLightLength).Check() == ui::Checked ? b.lightLength : b.plain);
            return;
        }
    }
    for (int i = 0; i < static_cast<int>(std::size(kAnswerButtons)); ++i) {
        if (kAnswerButtons[i] == id) {
            Setting(GridSetting::AnswerStyle).SetOverride(i);
            return;
        }
    }
    // The symmetry type is the distance from the first button, so the ids must stay consecutive.
    if (id >= kFirstSymmetry && id < kFirstSymmetry + gridedit::kSymmetryTypeCount)
        Setting(GridSetting::SymmetryType).SetOverride(id - kFirstSymmetry);
}

// The item index is stored unchanged as the setting's value and turns the override on. The name
// arrays at the top therefore have to list their items in value order.
void GridPropertiesViewWindows::OnSelectionChanged(int index, int id) {
    static const std::pair<int, GridSetting> kLists[] = {
        {kBlockType, GridSetting::BlockHole},           {kBars, GridSetting::CheckingType},
        {kNumbering, GridSetting::NumbersOff},          {kReversed, GridSetting::DirectionUnnormalised},
        {kNumberPosition, GridSetting::NumbersTopLeft},
    };
    ChangeGrid([&] {
        for (const auto& [list, setting] : kLists) {
            if (list == id) Setting(setting).SetOverride(index);
        }
    });
}

// An id other than kBackground is taken as the foreground. The grid's own settings are not
// touched, so refreshing the view is enough and nothing is recalculated.
void GridPropertiesViewWindows::OnColourChosen(Colour& colour, int id) {
    ApplyChange(kUndoLabel, [&] {
        (id == kBackground ? view_->Appearance().background : view_->Appearance().foreground).SetOverride(colour);
    });
    view_->UpdateView();
}

void GridPropertiesViewWindows::OnFontChosen(FontRecord& font, int id) {
    ApplyChange(kUndoLabel, [&] {
        (id == kNumberFont ? view_->Appearance().numberFont : view_->Appearance().textFont).SetOverride(font);
    });
    // The chosen font becomes the new reference. With the old snapshot, the next scaled size
    // change would replace it by a scaled copy of the previous font.
    SnapshotSettings();
    view_->UpdateView();
}

bool GridPropertiesViewWindows::OnDeltaPos(int delta, int id) {
    const int setting = id == kCellWidthArrows ? CellWidth : CellHeight;
    const int step = ArrowStep(view_->GetIntSetting(UnitType));
    // The cell size must change before ScaleOthers runs, because the ratio is read from the view's
    // new value. Doing both in one ApplyChange lets a single undo restore the cell and everything
    // scaled with it.
    ApplyChange(kUndoLabel, [&] {
        view_->Dimension(setting).AdjustOverride(delta < 0 ? -step : step);
        ScaleOthers(setting);
    });
    view_->UpdateView();
    return true;
}

// With always false, an unchanged size returns early, so that merely passing through the edit
// creates no undo step and no override. With always true, the size is stored as an override even
// if it equals the current one.
void GridPropertiesViewWindows::ApplyCellSize(int editId, bool always) {
    const int setting = editId == kCellWidth ? CellWidth : CellHeight;
    const PVWEdit& edit = editId == kCellWidth ? cellWidth_ : cellHeight_;
    // The edit is read in the unit currently set in the view, the same one that UpdateControls
    // used to fill it.
    const int twips = edit.GetTwips(view_->GetIntSetting(UnitType));
    if (!always && twips == view_->GetIntSetting(setting)) return;
    ApplyChange(kUndoLabel, [&] {
        view_->Dimension(setting).SetOverride(twips);
        ScaleOthers(setting);
    });
    view_->UpdateView();
}

void GridPropertiesViewWindows::OnEditKillFocus(PVWControl&, int id) { ApplyCellSize(id, false); }

// Scales from the snapshot, not from the current sizes, so rounding does not add up. With cells
// going from 300 to 100 twips, a rule of 1 becomes 0; back at 300 the ratio is 1 and the rule is 1
// again, whereas scaling the 0 would leave it at 0.
void GridPropertiesViewWindows::ScaleOthers(int index) {
    if (!IsCreated() || Item(kScaleAll).Check() != ui::Checked) return;
    const int base = snapshot_.at(static_cast<std::size_t>(index));
    // A size of 0 in the snapshot gives no ratio to scale by, so the other dimensions are left as
    // they are.
    if (base == 0) return;
    const double ratio = static_cast<double>(view_->GetIntSetting(index)) / base;
    // The page and layout settings before the grid dimensions keep their values.
    for (int i = kFirstScaled; i < kSnapshotCount; ++i) {
        // The changed dimension already has its new value. The other cell dimension is scaled like
        // the rest, which keeps the shape of the cell.
        if (i == index) continue;
        // Each scaled dimension becomes an override, even one that showed its default before. With
        // a ratio of 1.25 a size of 30 gives 37.5 and is stored as 38.
        view_->Dimension(i).SetOverride(
            static_cast<int>(std::lround(snapshot_.at(static_cast<std::size_t>(i)) * ratio)));
    }
    // The font is taken by value, so the snapshot stays unscaled. The conversion to int cuts
    // toward zero, and subtracting 0.5 rounds a negative height to the nearest: -13 at 1.25 gives
    // -16.25, then -16.75, and ends as -16. A width of 0 stays 0.
    const auto scaled = [ratio](FontRecord font) {
        font.font.height = static_cast<int>(font.font.height * ratio - 0.5);
        font.font.width = static_cast<int>(font.font.width * ratio + 0.5);
        return font;
    };
    view_->Appearance().textFont.SetOverride(scaled(textFontSnapshot_));
    view_->Appearance().numberFont.SetOverride(scaled(numberFontSnapshot_));
}

void GridPropertiesViewWindows::CloseWindow(int id) {
    // An OK that arrives while a size edit has the focus applies that size and keeps the window
    // open, so the user can confirm a number and go on editing. Otherwise the base class handles
    // the id.
    if (id == ui::IdOk) {
        for (int edit : {kCellWidth, kCellHeight}) {
            if (Item(edit).HasFocus()) {
                ApplyCellSize(edit, true);
                return;
            }
        }
    }
    TabbyPropertiesViewWindows::CloseWindow(id);
}

void GridPropertiesViewWindows::Destroy(int id) {
    // Cancel in a size edit gives up just the typed number: the stored size is shown again and the
    // window stays open. A second Cancel does the same while the focus remains there.
    if (id == ui::IdCancel && IsCreated()) {
        const MeasurementUnit unit = view_->GetIntSetting(UnitType);
        for (int edit : {kCellWidth, kCellHeight}) {
            if (!Item(edit).HasFocus()) continue;
            (edit == kCellWidth ? cellWidth_ : cellHeight_)
                .SetTwips(unit, view_->GetIntSetting(edit == kCellWidth ? CellWidth : CellHeight));
            return;
        }
    }
    // The state of the scaling box has to be saved before the base class destroys the window that
    // holds it. The base class receives IdCancel whatever id came in.
    WriteSettingInt("KeepAspectRatio", IsCreated() && Item(kScaleAll).Check() == ui::Checked ? 1 : 0);
    TabbyPropertiesViewWindows::Destroy(ui::IdCancel);
}
