/*
 * Values travel in a circle: a handler applies one change to grid_, then UpdateControls rereads
 * the grid and refills the controls, so the grid holds the truth and not the window. The exception
 * is the Across/Down pair, whose check marks alone say which direction's gimmick is shown and
 * edited. The click, typing and selection handlers return early without a grid or while filling_
 * is set, which EnableControls(false) does. Tables pair control ids with settings, and the refill
 * and the handlers loop over them.
 */
#include "gridedit/FillingPropertiesViewWindows.h"

// The Filling tool window over the grid's dictionaries, fill settings, restriction patterns and
// gimmick, each change applied at once as one undo step and all of it disabled while a fill runs,
// so that nothing changes under the filler.

#include <iterator>

#include "document/Grid.h"
#include "gridedit/DictionaryListViewWindows.h"
#include "gridedit/GridViewWindows.h"
#include "gridedit/ToolWindowSupport.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/TemplateRegistration.h"

namespace {

using F = FillingPropertiesViewWindows;
using ui::ControlKind;
using ui::Rect;

constexpr const char* kUndoLabel = "Filling Property Change";
// ApplyEdit cuts the gimmick's letters and keywords to this length; the two patterns are stored
// whole.
constexpr std::size_t kLongestGimmickLetters = 1000;

// These arrays say which controls belong to which tab. The pages overlap in the template: the
// dictionary caption and the pattern caption both start at 12, 24. So a control added to the
// template must also be listed with its tab to come and go with it.
const int kDictionaryTab[] = {F::kDictionaryCaption, F::kDictionary,     F::kChangeDictionary, F::kOwnDown,
                              F::kDownCaption,       F::kDownDictionary, F::kChangeDown,       F::kInteractive};
const int kSettingsTab[] = {
    F::kOwnBeeps,     F::kBeeps,      F::kOwnFirstWord,    F::kFirstWord,    F::kOwnDuplicates,    F::kDuplicates,
    F::kOwnResultBox, F::kResultBox,  F::kOwnMaximumFills, F::kMaximumFills, F::kMaximumFillsSpin, F::kOwnNormal,
    F::kNormal,       F::kNormalSpin, F::kOwnUnch,         F::kUnch,         F::kUnchSpin,         F::kSaveDefaults};
const int kRestrictionTab[] = {F::kPatternCaption, F::kPattern, F::kOwnDownPattern, F::kDownPatternCaption,
                               F::kDownPattern};
// The bare numbers are the ids of the "Type" group box and of the labels "Letters:", "From:",
// "To:" and "Keyword:" in the template. They are listed so that they go with the page, though
// nothing else addresses them.
const int kGimmickTab[] = {F::kSeparateGimmick,
                           F::kAcross,
                           F::kDown,
                           7210,
                           F::kNoGimmick,
                           F::kReversible,
                           F::kLatent,
                           F::kMisprint,
                           F::kSubstitution,
                           F::kPlayfair,
                           F::kLatentDistributed,
                           7250,
                           F::kLatentLetters,
                           F::kAllOccurrences,
                           F::kConsecutive,
                           F::kInOrder,
                           F::kMisprintDistributed,
                           8820,
                           F::kMisprintFrom,
                           8840,
                           F::kMisprintTo,
                           7760,
                           F::kSubstitutionKey,
                           7660,
                           F::kPlayfairKey};

// Close and Help are in none of the arrays, since they sit below the tab control and serve all the
// pages.
const TabInfo kTabs[] = {
    {8600, 8610, static_cast<int>(std::size(kDictionaryTab)), kDictionaryTab},
    {8580, 8590, static_cast<int>(std::size(kSettingsTab)), kSettingsTab},
    {8920, 8930, static_cast<int>(std::size(kRestrictionTab)), kRestrictionTab},
    {8620, 8630, static_cast<int>(std::size(kGimmickTab)), kGimmickTab},
};

// The order of the texts is the order of the setting's values: ShowSettings selects an entry by
// the value and OnSelectionChanged stores the entry's index. Reordering one of these four arrays
// would change what an already stored value means.
const int kBeepTexts[] = {6970, 6980, 6990};
const int kFirstWordTexts[] = {4130, 4140};
const int kDuplicateTexts[] = {6020, 6030};
const int kResultTexts[] = {9700, 9690};

// A check box saying whether the document overrides a setting, and the setting.
struct OverrideBox {
    int check;
    GridSetting setting;
};
// GridSetting::StartManual is absent on purpose from this table and the next: its check box is the
// value itself, with no second box for the override, so ShowSettings and ApplyClick handle it by
// name.
constexpr OverrideBox kOverrideBoxes[] = {
    {F::kOwnNormal, GridSetting::NormalCommonality},
    {F::kOwnUnch, GridSetting::UnchCommonality},
    {F::kOwnFirstWord, GridSetting::FirstWordRandom},
    {F::kOwnDuplicates, GridSetting::DuplicatesAllowed},
    {F::kOwnBeeps, GridSetting::BellMode},
    {F::kOwnMaximumFills, GridSetting::MaximumSolutions},
    {F::kOwnResultBox, GridSetting::ResultDialog},
};
// The value controls of the settings, with their up-downs (0 for enumerations).
struct ValueControl {
    int value;
    // Zero also decides how the control is treated: UpdateFromGrid sets no range for it,
    // ShowSettings selects an entry instead of writing a number, and ApplyEdit passes it over,
    // leaving it to OnSelectionChanged.
    int spin;
    GridSetting setting;
};
// A new setting needs a row here and one in kOverrideBoxes. If it has an up-down, ValueEdit must
// know its id too, because an id unknown there ends up at maximumFills_.
constexpr ValueControl kValueControls[] = {
    {F::kNormal, F::kNormalSpin, GridSetting::NormalCommonality},
    {F::kUnch, F::kUnchSpin, GridSetting::UnchCommonality},
    {F::kMaximumFills, F::kMaximumFillsSpin, GridSetting::MaximumSolutions},
    {F::kBeeps, 0, GridSetting::BellMode},
    {F::kFirstWord, 0, GridSetting::FirstWordRandom},
    {F::kDuplicates, 0, GridSetting::DuplicatesAllowed},
    {F::kResultBox, 0, GridSetting::ResultDialog},
};

ui::DialogTemplate FillingTemplate() {
    constexpr unsigned check = ui::StyleAutoCheck;
    constexpr unsigned radio = ui::StyleAutoCheck;
    // The group style marks where a radio group begins. "None" carries it, so the types don't join
    // the group of Across and Down that comes before them.
    constexpr unsigned firstRadio = ui::StyleAutoCheck | ui::StyleGroup;
    return ui::DialogTemplate{
        F::kDialogId,
        "Filling Properties",
        Rect{0, 0, 320, 285},
        {},
        false,
        {
            {ControlKind::TabControl, TabbyPropertiesViewWindows::kTabControlId, "", Rect{4, 4, 316, 262}},
            {ControlKind::Static, F::kDictionaryCaption, "Diction&aries:", Rect{12, 24, 250, 34}},
            {ControlKind::DropDownList, F::kDictionary, "", Rect{12, 35, 250, 140}},
            {ControlKind::PushButton, F::kChangeDictionary, "Chan&ge...", Rect{256, 34, 308, 48}},
            {ControlKind::CheckBox, F::kOwnDown, "&Use different dictionaries for down lights", Rect{12, 56, 250, 66},
             check},
            {ControlKind::Static, F::kDownCaption, "Down light dictionaries:", Rect{12, 72, 250, 82}},
            {ControlKind::DropDownList, F::kDownDictionary, "", Rect{12, 83, 250, 188}},
            {ControlKind::PushButton, F::kChangeDown, "Change...", Rect{256, 82, 308, 96}},
            {ControlKind::CheckBox, F::kInteractive, "Use in&teractive filling", Rect{12, 104, 250, 114}, check},
            {ControlKind::CheckBox, F::kOwnBeeps, "B&eeps:", Rect{12, 26, 118, 36}, check},
            {ControlKind::DropDownList, F::kBeeps, "", Rect{122, 24, 230, 80}},
            {ControlKind::CheckBox, F::kOwnFirstWord, "First wor&d:", Rect{12, 42, 118, 52}, check},
            {ControlKind::DropDownList, F::kFirstWord, "", Rect{122, 40, 230, 96}},
            {ControlKind::CheckBox, F::kOwnDuplicates, "Du&plicates:", Rect{12, 58, 118, 68}, check},
            {ControlKind::DropDownList, F::kDuplicates, "", Rect{122, 56, 230, 112}},
            {ControlKind::CheckBox, F::kOwnResultBox, "Result bo&x:", Rect{12, 74, 118, 84}, check},
            {ControlKind::DropDownList, F::kResultBox, "", Rect{122, 72, 230, 128}},
            {ControlKind::CheckBox, F::kOwnMaximumFills, "Maximum &fills:", Rect{12, 90, 118, 100}, check},
            {ControlKind::Edit, F::kMaximumFills, "", Rect{122, 88, 158, 100}},
            {ControlKind::UpDown, F::kMaximumFillsSpin, "", Rect{158, 88, 168, 100}, ui::StyleSetBuddyInt,
             F::kMaximumFills},
            {ControlKind::CheckBox, F::kOwnNormal, "&Normal commonality:", Rect{12, 106, 118, 116}, check},
            {ControlKind::Edit, F::kNormal, "", Rect{122, 104, 158, 116}},
            {ControlKind::UpDown, F::kNormalSpin, "", Rect{158, 104, 168, 116}, ui::StyleSetBuddyInt, F::kNormal},
            {ControlKind::CheckBox, F::kOwnUnch, "Unch commonal&ity:", Rect{12, 122, 118, 132}, check},
            {ControlKind::Edit, F::kUnch, "", Rect{122, 120, 158, 132}},
            {ControlKind::UpDown, F::kUnchSpin, "", Rect{158, 120, 168, 132}, ui::StyleSetBuddyInt, F::kUnch},
            {ControlKind::PushButton, F::kSaveDefaults, "&Save as defaults", Rect{12, 142, 100, 156}},
            {ControlKind::Static, F::kPatternCaption, "", Rect{12, 24, 300, 34}},
            {ControlKind::Edit, F::kPattern, "", Rect{12, 35, 308, 47}},
            {ControlKind::CheckBox, F::kOwnDownPattern, "Use a different QEL pattern for do&wn lights",
             Rect{12, 54, 300, 64}, check},
            {ControlKind::Static, F::kDownPatternCaption, "QEL pattern for down lights:", Rect{12, 70, 300, 80}},
            {ControlKind::Edit, F::kDownPattern, "", Rect{12, 81, 308, 93}},
            {ControlKind::CheckBox, F::kSeparateGimmick, "Use a different gimmic&k for across and down lights",
             Rect{12, 24, 300, 34}, check},
            // The direction buttons are one pair that the window checks itself, so that both can
            // show checked while the grid has one gimmick for both directions.
            {ControlKind::RadioButton, F::kAcross, "Across", Rect{20, 38, 70, 48}, ui::StyleGroup},
            {ControlKind::RadioButton, F::kDown, "Down", Rect{74, 38, 124, 48}},
            {ControlKind::GroupBox, 7210, "Type", Rect{12, 52, 308, 256}},
            // The six types are one group, in the tab order before the options below each of them.
            {ControlKind::RadioButton, F::kNoGimmick, "N&one", Rect{20, 64, 140, 74}, firstRadio},
            {ControlKind::RadioButton, F::kReversible, "Re&versible", Rect{20, 78, 140, 88}, radio},
            {ControlKind::RadioButton, F::kLatent, "&Latent letters", Rect{20, 92, 140, 102}, radio},
            {ControlKind::RadioButton, F::kMisprint, "&Misprint", Rect{20, 148, 140, 158}, radio},
            {ControlKind::RadioButton, F::kSubstitution, "Su&bstitution cipher", Rect{20, 190, 140, 200}, radio},
            {ControlKind::RadioButton, F::kPlayfair, "Pla&yfair cipher", Rect{20, 220, 140, 230}, radio},
            {ControlKind::CheckBox, F::kLatentDistributed, "Distribute to the lights a letter at a time",
             Rect{34, 104, 300, 114}, check},
            {ControlKind::Static, 7250, "Letters:", Rect{34, 118, 78, 128}},
            {ControlKind::Edit, F::kLatentLetters, "", Rect{80, 116, 220, 128}},
            {ControlKind::CheckBox, F::kAllOccurrences, "All occurrences", Rect{34, 132, 122, 142}, check},
            {ControlKind::CheckBox, F::kConsecutive, "Consecutive", Rect{126, 132, 204, 142}, check},
            {ControlKind::CheckBox, F::kInOrder, "In order", Rect{208, 132, 284, 142}, check},
            {ControlKind::CheckBox, F::kMisprintDistributed, "Distribute to the lights a letter at a time",
             Rect{34, 160, 300, 170}, check},
            {ControlKind::Static, 8820, "From:", Rect{34, 174, 64, 184}},
            {ControlKind::Edit, F::kMisprintFrom, "", Rect{66, 172, 114, 184}},
            {ControlKind::Static, 8840, "To:", Rect{122, 174, 142, 184}},
            {ControlKind::Edit, F::kMisprintTo, "", Rect{144, 172, 192, 184}},
            {ControlKind::Static, 7760, "Keyword:", Rect{34, 204, 78, 214}},
            {ControlKind::Edit, F::kSubstitutionKey, "", Rect{80, 202, 220, 214}},
            {ControlKind::Static, 7660, "Keyword:", Rect{34, 234, 78, 244}},
            {ControlKind::Edit, F::kPlayfairKey, "", Rect{80, 232, 220, 244}},
            {ControlKind::PushButton, ui::IdCancel, "&Close", Rect{211, 266, 261, 280}},
            {ControlKind::PushButton, kHelpButtonId, "&Help", Rect{266, 266, 316, 280}},
        }};
}

const ui::TemplateRegistration kFillingTemplateRegistration(FillingTemplate);

}  // namespace

FillingPropertiesViewWindows::FillingPropertiesViewWindows(ui::Window* parent, GridViewWindows* view,
                                                           const char* settingsName)
    : TabbyPropertiesViewWindows(kTabs, static_cast<int>(std::size(kTabs)), static_cast<int>(std::size(kTabs)),
                                 settingsName, parent, view, FillingTemplate(), true),
      view_(view),
      beeps_(this, kBeeps, static_cast<int>(std::size(kBeepTexts)), kBeepTexts),
      firstWord_(this, kFirstWord, static_cast<int>(std::size(kFirstWordTexts)), kFirstWordTexts),
      duplicates_(this, kDuplicates, static_cast<int>(std::size(kDuplicateTexts)), kDuplicateTexts),
      resultBox_(this, kResultBox, static_cast<int>(std::size(kResultTexts)), kResultTexts) {}

// Both combos start with the same lists from the profile, added without being selected; the
// current choice is made later, when ShowDictionaries adds the grid's own lists.
void FillingPropertiesViewWindows::SetupWindow() {
    TabbyPropertiesViewWindows::SetupWindow();
    for (const std::string& spec : view_->Profile().LoadDictionaryList()) {
        dictionary_.AddItem(spec, false);
        downDictionary_.AddItem(spec, false);
    }
}

// A null grid detaches the window: the controls keep what they show, but the handlers that would
// change a grid return early from then on. With a grid, the up-downs get their ranges before
// UpdateControls fills in the values.
void FillingPropertiesViewWindows::UpdateFromGrid(Grid* grid) {
    grid_ = grid;
    if (grid_ == nullptr) return;
    ShowDownDictionaries(grid_->DownDictionaryText().has_value());
    for (const ValueControl& control : kValueControls) {
        if (control.spin == 0) continue;
        int minimum = 0;
        int limit = 0;
        grid_->SettingBounds(static_cast<int>(control.setting), &minimum, &limit);
        // SettingBounds gives a limit just past the largest value, while the range includes its
        // top. Bounds of 0 and 101 thus become a range of 0 to 100.
        Item(control.spin).SetRange(minimum, limit - 1);
    }
    UpdateControls();
}

// filling_ must be set before the refill, since UpdateControls and ShowDownDictionaries both test
// it. The refill after enabling is needed because many controls depend on the grid's state: a
// cipher's keyword edit, for instance, is enabled only while that cipher is the gimmick's type.
void FillingPropertiesViewWindows::EnableControls(bool enable) {
    filling_ = !enable;
    TabbyPropertiesViewWindows::EnableControls(enable);
    if (enable) UpdateControls();
}

void FillingPropertiesViewWindows::OnTabChanged() {
    TabbyPropertiesViewWindows::OnTabChanged();
    if (grid_ != nullptr) {
        // UpdateControls sets the check box for a down list but not the enabling of the controls
        // under it, which is why ShowDownDictionaries follows.
        UpdateControls();
        ShowDownDictionaries(grid_->DownDictionaryText().has_value());
    }
    FocusFirstControl();
}

// The state comes as an argument instead of being read from the grid, because OnClicked calls this
// with the box's new state before the grid has been changed. Testing filling_ here keeps the three
// controls off during a fill even when there is a down list.
void FillingPropertiesViewWindows::ShowDownDictionaries(bool hasDownList) {
    dictionaryCaption_.SetText(LoadResourceString(hasDownList ? 6920 : 6910));
    for (int id : {kDownCaption, kDownDictionary, kChangeDown}) Item(id).Enable(hasDownList && !filling_);
}

// ShowPatterns and ShowGimmick enable controls by the grid's state without looking at filling_, so
// the disabling at the end has to come after them.
void FillingPropertiesViewWindows::UpdateControls() {
    if (grid_ == nullptr) return;
    ShowSettings();
    ShowDictionaries();
    ShowPatterns();
    ShowGimmick();
    // A refill while a fill runs leaves everything as the fill's start made it: disabled.
    if (filling_) TabbyPropertiesViewWindows::EnableControls(false);
}

// The box and the value are read separately: the box shows whether the setting is overridden,
// while the value is shown in either case, so a clear box still stands beside a filled control.
void FillingPropertiesViewWindows::ShowSettings() {
    for (const OverrideBox& box : kOverrideBoxes)
        Item(box.check).SetCheck(grid_->Setting(box.setting).IsOverridden() ? ui::Checked : ui::Unchecked);
    for (const ValueControl& control : kValueControls) {
        const int value = grid_->SettingValue(control.setting);
        if (control.spin != 0)
            ValueEdit(control.value).SetInt(value);
        else
            Item(control.value).SetSelection(value);
    }
    interactive_.Item().SetCheck(grid_->SettingValue(GridSetting::StartManual) != 0 ? ui::Checked : ui::Unchecked);
}

// Any id other than kNormal and kUnch gives maximumFills_, so this may be called only for a value
// control with an up-down. ShowSettings makes sure of that by testing spin first.
PVWEdit& FillingPropertiesViewWindows::ValueEdit(int id) {
    return id == kNormal ? normal_ : id == kUnch ? unch_ : maximumFills_;
}

// The across list may be null, and then its combo keeps its selection. Otherwise its text is also
// offered in the down combo, unselected, so that the same list can be picked there.
void FillingPropertiesViewWindows::ShowDictionaries() {
    if (const KZDictionaryList* across = grid_->DictionaryList(true)) {
        dictionary_.AddItem(across->Spec(), true);
        downDictionary_.AddItem(across->Spec(), false);
    }
    const MaybeText& down = grid_->DownDictionaryText();
    ownDown_.Item().SetCheck(down ? ui::Checked : ui::Unchecked);
    // The down text can be present while no list object exists for it; the box is then checked but
    // no entry is selected.
    if (down && grid_->DictionaryList(false) != nullptr)
        downDictionary_.AddItem(grid_->DictionaryList(false)->Spec(), true);
    else
        downDictionary_.ClearSelection();
}

// Whether a down pattern exists, not whether it has any text, decides the check box, the enabling
// of the edit and the wording of the caption.
void FillingPropertiesViewWindows::ShowPatterns() {
    const MaybeText& across = grid_->Pattern(true);
    const MaybeText& down = grid_->Pattern(false);
    pattern_.SetText(across.value_or(""));
    downPattern_.SetText(down.value_or(""));
    ownDownPattern_.Item().SetCheck(down ? ui::Checked : ui::Unchecked);
    for (int id : {kDownPatternCaption, kDownPattern}) Item(id).Enable(down.has_value());
    patternCaption_.SetText(LoadResourceString(down ? 9020 : 9010));
}

// Testing the Down button alone would not do: while both directions share one gimmick, ShowGimmick
// checks Across and Down together, and every edit must then go to the across side. ShowGimmick,
// ApplyClick and ApplyEdit all choose their direction through this.
bool FillingPropertiesViewWindows::EditsDown() const {
    return Item(kSeparateGimmick).Check() == ui::Checked && Item(kDown).Check() == ui::Checked;
}

// Works in three stages: settle the direction buttons, read that direction's gimmick, then fill
// and enable the controls of its type. Edits belonging to the other types are blanked and
// disabled, so letters are never shown under a type that doesn't use them.
void FillingPropertiesViewWindows::ShowGimmick() {
    const bool separate = grid_->HasSeparateDownGimmick();
    separateGimmick_.Item().SetCheck(separate ? ui::Checked : ui::Unchecked);
    Item(kAcross).Enable(separate);
    Item(kDown).Enable(separate);
    if (!separate) {
        Item(kAcross).SetCheck(ui::Checked);
        Item(kDown).SetCheck(ui::Checked);
    } else if (Item(kAcross).Check() == Item(kDown).Check()) {
        // Equal marks are left over from a shared gimmick, or the pair was never set, so editing
        // starts with across. Unequal marks are the user's choice of direction and must survive
        // the refill.
        Item(kAcross).SetCheck(ui::Checked);
        Item(kDown).SetCheck(ui::Unchecked);
    }
    // Read only now, since EditsDown goes by the check marks settled just above.
    const bool across = !EditsDown();
    const int type = grid_->GimmickType(across);
    const std::string letters = grid_->GimmickLetters(0, across).value_or("");
    const bool distributed = !grid_->GimmickUndistributed(across);
    // Shows is asked instead of comparing type numbers, because the latent-letters gimmick covers
    // a range of types that all belong to one button.
    for (const GimmickRadio& radio : kGimmickRadios) {
        Item(radio.id).SetCheck(radio.Shows(type) ? ui::Checked : ui::Unchecked);
    }
    const bool latent = IsLatentLetters(type);
    // A latent type is kGimmickLatentFirst plus its option bits. For example, kGimmickLatentFirst
    // + (kLatentConsecutive | kLatentInOrder) unpacks to those two boxes checked and "All
    // occurrences" clear. ApplyClick packs the bits the same way.
    const int options = latent ? type - kGimmickLatentFirst : 0;
    latentLetters_.SetText(latent ? letters : "");
    const auto show = [this](int id, bool on) { Item(id).SetCheck(on ? ui::Checked : ui::Unchecked); };
    show(kLatentDistributed, latent && distributed);
    show(kAllOccurrences, latent && (options & kLatentAllOccurrences) != 0);
    show(kConsecutive, latent && (options & kLatentConsecutive) != 0);
    show(kInOrder, latent && (options & kLatentInOrder) != 0);
    const bool misprint = type == kGimmickMisprint;
    // Misprint is the one type with two texts: slot 0 holds the "From" letters and slot 1 the "To"
    // letters.
    misprintFrom_.SetText(misprint ? letters : "");
    misprintTo_.SetText(misprint ? grid_->GimmickLetters(1, across).value_or("") : "");
    show(kMisprintDistributed, misprint && distributed);
    substitutionKey_.SetText(type == kGimmickSubstitution ? letters : "");
    playfairKey_.SetText(type == kGimmickPlayfair ? letters : "");
    for (int id : {kLatentDistributed, kLatentLetters, kAllOccurrences}) Item(id).Enable(latent);
    // Order and adjacency matter only where one light takes several letters. "AB" kept together
    // enables both boxes; a single "A", or "AB" distributed a letter at a time, disables them.
    const bool ordered = latent && !distributed && letters.size() > 1;
    Item(kConsecutive).Enable(ordered);
    Item(kInOrder).Enable(ordered);
    for (int id : {kMisprintDistributed, kMisprintFrom, kMisprintTo}) Item(id).Enable(misprint);
    Item(kSubstitutionKey).Enable(type == kGimmickSubstitution);
    Item(kPlayfairKey).Enable(type == kGimmickPlayfair);
}

// ---- Changes ----

void FillingPropertiesViewWindows::OnClicked(PVWControl&, int id) {
    if (grid_ == nullptr || filling_) return;
    // Only the default branch wraps its change in ApplyChange. The dictionary cases hand the
    // change to the view, and Across and Down change nothing but the window's own state.
    switch (id) {
        case kChangeDictionary:
        case kChangeDown:
            ChangeDictionaries(id == kChangeDictionary);
            break;
        case kOwnDown: {
            // The box has the automatic check style, so by now it already shows the state after
            // the click.
            const bool checked = Item(kOwnDown).Check() == ui::Checked;
            const KZDictionaryList* across = grid_->DictionaryList(true);
            ShowDownDictionaries(checked);
            // Checking the box starts the down list as a copy of the across list. Clearing it, or
            // having no across list to copy, passes an empty MaybeText, which stands for no down
            // list at all.
            view_->SetDictionaries(nullptr, false,
                                   checked && across != nullptr ? MaybeText(across->Spec()) : MaybeText());
            break;
        }
        case kAcross:
        case kDown:
            // The UpdateControls call after the switch reads this pair through EditsDown, so the
            // click brings up the gimmick of the chosen direction.
            Item(id).SetCheck(ui::Checked);
            Item(id == kAcross ? kDown : kAcross).SetCheck(ui::Unchecked);
            break;
        default: {
            const bool checked = Item(id).Check() == ui::Checked;
            ApplyChange(kUndoLabel, [&] { ApplyClick(id, checked); });
            break;
        }
    }
    UpdateControls();
}

// Runs inside ApplyChange, so whatever it does belongs to one undo step, and it relies on
// OnClicked having checked grid_. The id is tried against each table in turn; one that matches
// nothing passes through without effect.
void FillingPropertiesViewWindows::ApplyClick(int id, bool checked) {
    const bool across = !EditsDown();
    for (const OverrideBox& box : kOverrideBoxes)
        if (box.check == id) grid_->Setting(box.setting).SetOverridden(checked);
    for (const GimmickRadio& radio : kGimmickRadios) {
        if (radio.id != id) continue;
        const int current = grid_->GimmickType(across);
        // The latent button stands for a whole range of types. Clicking it when the gimmick is
        // already latent must not touch the type, or the chosen options would be lost; coming from
        // another type, it starts with the last of the range.
        if (id != kLatent)
            grid_->SetGimmick(radio.type, true, across);
        else if (!IsLatentLetters(current))
            grid_->SetGimmick(kGimmickLatentLast, true, across);
    }
    const int bit = id == kAllOccurrences ? kLatentAllOccurrences
                    : id == kConsecutive  ? kLatentConsecutive
                    : id == kInOrder      ? kLatentInOrder
                                          : 0;
    // Zero means the click was on none of the three option boxes.
    if (bit != 0) {
        const int type = grid_->GimmickType(across);
        // Options start from 0 if the type isn't latent yet. Only the clicked bit changes: with
        // "All occurrences" and "In order" set, clearing "In order" leaves kGimmickLatentFirst +
        // kLatentAllOccurrences.
        int options = IsLatentLetters(type) ? type - kGimmickLatentFirst : 0;
        options = checked ? options | bit : options & ~bit;
        grid_->SetGimmick(kGimmickLatentFirst + options, true, across);
    }
    switch (id) {
        case kSaveDefaults:
            view_->Profile().SaveFillingModel();
            break;
        case kInteractive:
            // Clearing the box stores an override of 0 instead of dropping the override, so the
            // document keeps its own answer either way.
            grid_->Setting(GridSetting::StartManual).SetOverride(checked ? 1 : 0);
            break;
        case kOwnDownPattern:
            // Checking the box stores an empty pattern, which is not the same as none: the next
            // refill finds a pattern present, keeps the box checked and enables the edit for
            // typing.
            grid_->SetPattern(checked ? MaybeText("") : MaybeText(), false);
            break;
        case kSeparateGimmick:
            grid_->SetSeparateDownGimmick(checked, true);
            break;
        case kLatentDistributed:
        case kMisprintDistributed:
            // The grid keeps the opposite of what the boxes say, hence the negation. One flag
            // serves both boxes, as only one of the two types can be in use in a direction.
            grid_->SetGimmickUndistributed(!checked, true, across);
            break;
        default:
            break;
    }
}

// Without a current list the dialog starts with an empty selection, and so with its OK button
// disabled. Unless it ends with OK, the grid's dictionaries stay as they are.
void FillingPropertiesViewWindows::ChangeDictionaries(bool across) {
    const KZDictionaryList* current = grid_->DictionaryList(across);
    DictionaryListViewWindows dialog(this, view_, current != nullptr ? current->Spec() : std::string(),
                                     kDictionaryFiles | kClueDatabaseFiles);
    EnableOtherWindows(false);
    const int result = dialog.Execute();
    // The other windows are enabled again before the result is looked at, so the early return on
    // cancel can't leave them disabled.
    EnableOtherWindows(true);
    if (result != ui::IdOk) return;
    view_->SetDictionaries(nullptr, across, MaybeText(dialog.Selection()));
    ShowDownDictionaries(grid_->DownDictionaryText().has_value());
}

void FillingPropertiesViewWindows::OnEditKillFocus(PVWControl&, int) {
    // Forgetting the edit ends its undo step: typing again, even in the same edit, starts a new
    // one.
    lastEdit_ = 0;
    // An edit shows nothing new while it reports its own typing: left, a number beyond its
    // setting's range shows the value the setting took.
    if (grid_ != nullptr && !filling_) ShowSettings();
}

void FillingPropertiesViewWindows::OnEditChanged(PVWControl&, int id) {
    if (grid_ == nullptr || filling_) return;
    // Typing in one edit is one undo step; the first character in another edit starts the next.
    const bool newStep = id != lastEdit_;
    lastEdit_ = id;
    // The checkpoint has to come before ApplyEdit, while the grid still holds the old value.
    // Typing "25" takes it at the "2" only; the "5" finds lastEdit_ unchanged and joins the same
    // step, so one undo takes back both digits.
    if (newStep) view_->CheckpointUndo(kUndoLabel);
    ApplyEdit(id);
    if (newStep) view_->CheckpointUndo(nullptr);
    view_->PropertyChanged();
    UpdateControls();
}

// An arrow click is handled as typing in the field beside it, so both can share one undo step.
// OnEditChanged ignores its control argument and goes by the id, which is why maximumFills_ can be
// passed for each of the up-downs.
void FillingPropertiesViewWindows::OnUpDownChanged(int id) {
    for (const ValueControl& control : kValueControls)
        if (control.spin == id) OnEditChanged(maximumFills_, control.value);
}

void FillingPropertiesViewWindows::ApplyEdit(int id) {
    const bool across = !EditsDown();
    const auto text = [this](int edit) { return Item(edit).Text().substr(0, kLongestGimmickLetters); };
    // The setting gets the number as typed. The edit may go on showing one beyond the range until
    // it loses the focus, when OnEditKillFocus puts in the value that was taken.
    for (const ValueControl& control : kValueControls)
        if (control.value == id && control.spin != 0)
            grid_->Setting(control.setting).SetOverride(ParseLeadingInt(Item(id).Text()));
    switch (id) {
        // These four edits can share slot 0 because a gimmick has one type at a time and
        // ShowGimmick enables only the edits of that type.
        case kLatentLetters:
        case kPlayfairKey:
        case kSubstitutionKey:
        case kMisprintFrom:
            grid_->SetGimmickLetters(0, text(id), true, across);
            break;
        case kMisprintTo:
            grid_->SetGimmickLetters(1, text(id), true, across);
            break;
        case kPattern:
            grid_->SetPattern(Item(kPattern).Text(), true);
            break;
        case kDownPattern:
            grid_->SetPattern(Item(kDownPattern).Text(), false);
            break;
        default:
            break;
    }
}

void FillingPropertiesViewWindows::OnSelectionChanged(int index, int id) {
    if (grid_ == nullptr || filling_) return;
    if (id == kDictionary || id == kDownDictionary) {
        // Null means that no entry is selected; the grid then keeps its list.
        const std::string* chosen = (id == kDictionary ? dictionary_ : downDictionary_).GetSelectedValue();
        if (chosen != nullptr) view_->SetDictionaries(nullptr, id == kDictionary, MaybeText(*chosen));
    } else {
        // Only the enumerations are matched here. Their index is stored directly as the setting's
        // value, which ties it to the order of the text arrays at the top.
        for (const ValueControl& control : kValueControls)
            if (control.value == id && control.spin == 0)
                ApplyChange(kUndoLabel, [&] { grid_->Setting(control.setting).SetOverride(index); });
    }
    UpdateControls();
}

// Needs neither a grid nor a pause in filling, since it changes what the combos offer and not the
// document. A valid list is added without being selected, so the current choice stays.
void FillingPropertiesViewWindows::OnDictionaryChanged(const std::string& spec, bool valid) {
    for (PVWCombo* combo : {&dictionary_, &downDictionary_}) {
        if (valid)
            combo->AddItem(spec, false);
        else
            combo->RemoveItem(spec);
    }
}

// The history is read from the across combo, so it must be saved before clear empties the combos.
void FillingPropertiesViewWindows::StoreDictionaryHistory(bool clear) {
    std::vector<MaybeText> entries;
    for (int i = 0; i < dictionary_.Count(); ++i) entries.emplace_back(*dictionary_.GetItemValue(i));
    view_->Profile().SaveDictionaryList(entries);
    if (clear) {
        dictionary_.Clear();
        downDictionary_.Clear();
    }
}
