/*
 * Binds the controls to the profile mostly through tables: the id lists divide the template's
 * controls among the tabs, and kFlagBoxes and kRadios pair a button with the profile member it
 * shows and sets. Setup fills the controls from the profile; afterwards a click, a finished edit
 * or a chosen font, colour or dictionary stores the value first and then, where another window is
 * concerned, calls back through owner_. The expansions and the exclusive setting go through
 * ApplyChange, while the other settings are written directly. The list of definition dictionaries
 * is kept in the settings as numbered strings that end at the first empty one.
 */
#include "wordsearchwindows/QELPropertiesViewWindows.h"

// The Word Search Options dialog: a modeless tabbed view whose every change applies at once and
// rechecks the search window's pattern where it bears on it, with "Save as defaults" writing only
// the tab shown.

#include <iterator>

#include "dictionary/PatternVariables.h"
#include "platform/StringTable.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/TemplateRegistration.h"

namespace {

using Q = QELPropertiesViewWindows;
using ui::ControlKind;
using ui::Rect;

// Shared by the three settings that go through ApplyChange: the two expansions and the exclusive
// letter variables.
constexpr const char* kUndoLabel = "Pattern Property Change";
// SetupWindow reads the numbered history under this key and StoreDictionaryHistory writes it, both
// counting from 1.
constexpr const char* kHistoryKey = "Dictionary";
constexpr Colour kWindowColour = ui::syscolour::Window;
// A fixed white, unlike kWindowColour, which follows the system, so the print sample has the same
// background under any desktop colours.
constexpr Colour kPrintBackground = ui::Rgb(255, 255, 255);

// The tabs' labels and tooltips.
enum : int {
    // The ids run on from here in pairs of label and tooltip up to kAppearanceTip, 27210; an entry
    // put in between renumbers those after it.
    kPatternTab = 27201,
    kPatternTip,
    kResultTab,
    kResultTip,
    kSortingTab,
    kSortingTip,
    kDictionaryTab,
    kDictionaryTip,
    kAppearanceTab,
    kAppearanceTip,
};

using platform::StringEntry;
// Holds two kinds of id: the tabs' own from the enum above, and those of the seven font and colour
// buttons, whose texts are the tooltips SetupWindow asks for.
const StringEntry kStrings[] = {
    {kPatternTab, "Pattern"},
    {kPatternTip, "How letter variables and macros in patterns are treated"},
    {kResultTab, "Result"},
    {kResultTip, "How results are displayed and filtered"},
    {kSortingTab, "Sorting"},
    {kSortingTip, "How results are sorted"},
    {kDictionaryTab, "Dictionary"},
    {kDictionaryTip, "How multiple dictionaries are handled"},
    {kAppearanceTab, "Appearance"},
    {kAppearanceTip, "What fonts are used in the display and for printing"},
    {Q::kPatternFont, "Click to change the font and text color used in the pattern entry box"},
    {Q::kResultsFont, "Click to change the font and text color used to display results"},
    {Q::kAnnotationFont, "Click to change the font and text color used for the annotations of results"},
    {Q::kPrintFont, "Click to change the font and text color used for printed results"},
    {Q::kBackground, "Click to change the background color of the definition windows"},
    {Q::kDefinitionFont, "Click to change the font and text color used for definitions"},
    {Q::kHighlightFont, "Click to change the font and text color used for the highlighted words of definitions"},
};

// These lists name the labels and group boxes as well as the controls that take input, because the
// tabs share one area of the dialog and everything on it has to belong to a tab.
const int kPatternIds[] = {Q::kAtLabel, Q::kAt, Q::kHashLabel, Q::kHash, Q::kExclusive, Q::kIgnorePunctuation};
const int kResultIds[] = {Q::kAnnotations, Q::kBalances,    Q::kFiltering, Q::kLower,
                          Q::kUpper,       Q::kPunctuation, Q::kPhrases};
const int kSortingIds[] = {Q::kSortingGroup, Q::kSorting,        Q::kSortingAscending, Q::kGroupingGroup,
                           Q::kGrouping,     Q::kSenseAscending, Q::kSenseSmart,       Q::kSenseDescending};
const int kDictionaryIds[] = {Q::kMultipleGroup,   Q::kIndependent, Q::kSuppressDuplicates, Q::kActiveOnly,
                              Q::kDefinitionGroup, Q::kDefinitions, Q::kChangeDefinitions};
const int kAppearanceIds[] = {
    Q::kMainWindowGroup, Q::kPatternFontLabel,       Q::kPatternFont,    Q::kResultsFontLabel,
    Q::kResultsFont,     Q::kAnnotationFontLabel,    Q::kAnnotationFont, Q::kPrintFontLabel,
    Q::kPrintFont,       Q::kDefinitionWindowsGroup, Q::kDefinitionFont, Q::kDefinitionFontLabel,
    Q::kHighlightFont,   Q::kHighlightFontLabel,     Q::kBackground,     Q::kBackgroundLabel};

// In the order of the profile's groups, which "Save as defaults" writes by the tab's index.
const TabInfo kTabs[] = {
    {kPatternTab, kPatternTip, static_cast<int>(std::size(kPatternIds)), kPatternIds},
    {kResultTab, kResultTip, static_cast<int>(std::size(kResultIds)), kResultIds},
    {kSortingTab, kSortingTip, static_cast<int>(std::size(kSortingIds)), kSortingIds},
    {kDictionaryTab, kDictionaryTip, static_cast<int>(std::size(kDictionaryIds)), kDictionaryIds},
    {kAppearanceTab, kAppearanceTip, static_cast<int>(std::size(kAppearanceIds)), kAppearanceIds},
};

// The flags the Result tab's boxes show, by id.
struct FlagBox {
    int id;
    bool QELViewProfileWindows::*flag;
};
// A box listed here needs no code of its own: ShowChecks shows its flag and the default branch of
// OnClicked stores it. The rows reach over the Pattern, Result and Sorting tabs. kSorting and
// kGrouping are listed for showing only, since their clicks have their own case, and kExclusive is
// absent because its flag is not a member of the profile.
constexpr FlagBox kFlagBoxes[] = {
    {Q::kIgnorePunctuation, &QELViewProfileWindows::ignoreUnusedPunctuation},
    {Q::kAnnotations, &QELViewProfileWindows::viewShowAnnotations},
    {Q::kBalances, &QELViewProfileWindows::viewShowBalances},
    {Q::kLower, &QELViewProfileWindows::outputLower},
    {Q::kUpper, &QELViewProfileWindows::outputUpper},
    {Q::kPunctuation, &QELViewProfileWindows::outputPunctuation},
    {Q::kPhrases, &QELViewProfileWindows::outputWhitespace},
    {Q::kSorting, &QELViewProfileWindows::viewSorting},
    {Q::kSortingAscending, &QELViewProfileWindows::viewSortingAscending},
    {Q::kGrouping, &QELViewProfileWindows::viewLengthGrouping},
};

// The radio buttons and the value each stands for.
struct RadioValue {
    int id;
    int QELViewProfileWindows::*field;
    // The button is checked when the field equals this value, and a click on it stores the value
    // in the field.
    int value;
};
// The buttons of a set share one field, so at most one of them matches: a viewLengthGroupingSense
// of 0 checks kSenseSmart and unchecks kSenseAscending (1) and kSenseDescending (-1). A value
// found in no row leaves the whole set unchecked.
constexpr RadioValue kRadios[] = {
    {Q::kSenseAscending, &QELViewProfileWindows::viewLengthGroupingSense, 1},
    {Q::kSenseSmart, &QELViewProfileWindows::viewLengthGroupingSense, 0},
    {Q::kSenseDescending, &QELViewProfileWindows::viewLengthGroupingSense, -1},
    {Q::kIndependent, &QELViewProfileWindows::viewMultipleDictionaries, QELIndependent},
    {Q::kSuppressDuplicates, &QELViewProfileWindows::viewMultipleDictionaries, QELSuppressDuplicates},
    {Q::kActiveOnly, &QELViewProfileWindows::viewMultipleDictionaries, QELActiveOnly},
};

// The pages lie on top of each other: the kAt box and the kAnnotations box both have their top at
// 24. A new control therefore needs an entry here and its id in the list of its tab.
ui::DialogTemplate OptionsTemplate() {
    constexpr unsigned check = ui::StyleAutoCheck;
    // StyleGroup marks where a radio set begins. kSenseAscending and kIndependent carry it, so
    // choosing a grouping sense does not clear the choice about multiple dictionaries; the other
    // buttons of a set must follow its first one directly.
    constexpr unsigned first = ui::StyleAutoCheck | ui::StyleGroup;
    return ui::DialogTemplate{
        Q::kDialogId,
        "Word Search Options",
        Rect{0, 0, 250, 222},
        {},
        false,
        {
            {ControlKind::TabControl, TabbyPropertiesViewWindows::kTabControlId, "", Rect{4, 4, 246, 198}},
            // Pattern
            {ControlKind::Static, Q::kAtLabel, "&@ becomes:", Rect{12, 26, 80, 36}},
            {ControlKind::Edit, Q::kAt, "", Rect{82, 24, 238, 36}},
            {ControlKind::Static, Q::kHashLabel, "&# becomes:", Rect{12, 44, 80, 54}},
            {ControlKind::Edit, Q::kHash, "", Rect{82, 42, 238, 54}},
            {ControlKind::CheckBox, Q::kExclusive, "E&xclusive letter variables", Rect{12, 62, 238, 72}, check},
            {ControlKind::CheckBox, Q::kIgnorePunctuation, "Ignore &unused punctuation", Rect{12, 78, 238, 88}, check},
            // Result
            {ControlKind::CheckBox, Q::kAnnotations, "Sho&w dictionary annotations", Rect{12, 24, 238, 34}, check},
            {ControlKind::CheckBox, Q::kBalances, "Show anagra&m balances", Rect{12, 38, 238, 48}, check},
            {ControlKind::GroupBox, Q::kFiltering, "Filtering", Rect{10, 54, 240, 130}},
            {ControlKind::CheckBox, Q::kLower, "Show words containing only &lower case letters (e.g. tail)",
             Rect{16, 66, 236, 76}, check},
            {ControlKind::CheckBox, Q::kUpper, "Show words containing some &upper case letters (e.g. Charlie)",
             Rect{16, 80, 236, 90}, check},
            {ControlKind::CheckBox, Q::kPunctuation, "Show words containing punc&tuation (e.g. tail-end)",
             Rect{16, 94, 236, 104}, check},
            {ControlKind::CheckBox, Q::kPhrases, "Show phr&ases (e.g. tail-end Charlie)", Rect{16, 108, 236, 118},
             check},
            // Sorting
            {ControlKind::GroupBox, Q::kSortingGroup, "Sorting", Rect{10, 22, 240, 66}},
            {ControlKind::CheckBox, Q::kSorting, "S&ort alphabetically", Rect{16, 34, 236, 44}, check},
            {ControlKind::CheckBox, Q::kSortingAscending, "Ascending", Rect{28, 48, 236, 58}, check},
            {ControlKind::GroupBox, Q::kGroupingGroup, "Length grouping", Rect{10, 70, 240, 142}},
            {ControlKind::CheckBox, Q::kGrouping, "Group &by length", Rect{16, 82, 236, 92}, check},
            {ControlKind::RadioButton, Q::kSenseAscending, "Ascending", Rect{28, 96, 236, 106}, first},
            {ControlKind::RadioButton, Q::kSenseSmart, "Smart", Rect{28, 110, 236, 120}, check},
            {ControlKind::RadioButton, Q::kSenseDescending, "Descending", Rect{28, 124, 236, 134}, check},
            // Dictionary
            {ControlKind::GroupBox, Q::kMultipleGroup, "Multiple dictionar&y searching", Rect{10, 22, 240, 84}},
            {ControlKind::RadioButton, Q::kIndependent, "Search all dictionaries independently", Rect{16, 34, 236, 44},
             first},
            {ControlKind::RadioButton, Q::kSuppressDuplicates,
             "Search all dictionaries and suppress duplicated results", Rect{16, 48, 236, 58}, check},
            {ControlKind::RadioButton, Q::kActiveOnly, "Search active dictionary only", Rect{16, 62, 236, 72}, check},
            {ControlKind::GroupBox, Q::kDefinitionGroup, "Definition dictionaries", Rect{10, 90, 240, 132}},
            {ControlKind::DropDownList, Q::kDefinitions, "", Rect{16, 104, 180, 200}},
            {ControlKind::PushButton, Q::kChangeDefinitions, "Chan&ge...", Rect{186, 103, 236, 117}},
            // Appearance
            {ControlKind::GroupBox, Q::kMainWindowGroup, "Main window", Rect{10, 22, 240, 110}},
            {ControlKind::Static, Q::kPatternFontLabel, "&Pattern font:", Rect{16, 38, 110, 48}},
            {ControlKind::PushButton, Q::kPatternFont, "", Rect{112, 34, 236, 52}, ui::StyleOwnerDraw},
            {ControlKind::Static, Q::kResultsFontLabel, "&Results font:", Rect{16, 56, 110, 66}},
            {ControlKind::PushButton, Q::kResultsFont, "", Rect{112, 52, 236, 70}, ui::StyleOwnerDraw},
            {ControlKind::Static, Q::kAnnotationFontLabel, "R&esults annotation font:", Rect{16, 74, 110, 84}},
            {ControlKind::PushButton, Q::kAnnotationFont, "", Rect{112, 70, 236, 88}, ui::StyleOwnerDraw},
            {ControlKind::Static, Q::kPrintFontLabel, "Pri&ntout font:", Rect{16, 92, 110, 102}},
            {ControlKind::PushButton, Q::kPrintFont, "", Rect{112, 88, 236, 106}, ui::StyleOwnerDraw},
            {ControlKind::GroupBox, Q::kDefinitionWindowsGroup, "Definition windows", Rect{10, 114, 240, 182}},
            {ControlKind::Static, Q::kDefinitionFontLabel, "De&fault font:", Rect{16, 130, 110, 140}},
            {ControlKind::PushButton, Q::kDefinitionFont, "", Rect{112, 126, 236, 144}, ui::StyleOwnerDraw},
            {ControlKind::Static, Q::kHighlightFontLabel, "H&ighlight font:", Rect{16, 148, 110, 158}},
            {ControlKind::PushButton, Q::kHighlightFont, "", Rect{112, 144, 236, 162}, ui::StyleOwnerDraw},
            {ControlKind::Static, Q::kBackgroundLabel, "Bac&kground color:", Rect{16, 166, 110, 176}},
            {ControlKind::PushButton, Q::kBackground, "", Rect{112, 162, 160, 178}, ui::StyleOwnerDraw},
            // Buttons
            {ControlKind::PushButton, Q::kSaveDefaults, "&Save as defaults", Rect{4, 203, 84, 217}},
            {ControlKind::PushButton, ui::IdCancel, "&Close", Rect{142, 203, 192, 217}},
            {ControlKind::PushButton, kHelpButtonId, "&Help", Rect{196, 203, 246, 217}},
        }};
}

// Hands over the function itself during static initialisation; the constructor below calls
// OptionsTemplate again for its own copy.
const ui::TemplateRegistration kOptionsTemplateRegistration(OptionsTemplate);

}  // namespace

// Ties each control member to its template id and gives each font button a sample of the kind of
// text its font is for, such as a dotted pattern. The owner must supply revalidate,
// chooseDictionaries and the two callbacks that apply fonts, as they are called without a test;
// refreshDefinitions is tested first and may be left empty.
QELPropertiesViewWindows::QELPropertiesViewWindows(ui::Window* parent, PropertyViewHost* host,
                                                   QELViewProfileWindows& profile, Owner owner)
    : TabbyPropertiesViewWindows(kTabs, static_cast<int>(std::size(kTabs)), static_cast<int>(std::size(kTabs)),
                                 "QELView", parent, host, OptionsTemplate(), true),
      profile_(profile),
      owner_(std::move(owner)),
      at_(this, kAt),
      hash_(this, kHash),
      exclusive_(this, kExclusive),
      ignorePunctuation_(this, kIgnorePunctuation),
      annotations_(this, kAnnotations),
      balances_(this, kBalances),
      lower_(this, kLower),
      upper_(this, kUpper),
      punctuation_(this, kPunctuation),
      phrases_(this, kPhrases),
      sorting_(this, kSorting),
      sortingAscending_(this, kSortingAscending),
      grouping_(this, kGrouping),
      senseAscending_(this, kSenseAscending),
      senseSmart_(this, kSenseSmart),
      senseDescending_(this, kSenseDescending),
      independent_(this, kIndependent),
      suppressDuplicates_(this, kSuppressDuplicates),
      activeOnly_(this, kActiveOnly),
      definitions_(this, kDefinitions),
      changeDefinitions_(this, kChangeDefinitions),
      patternFont_(this, kPatternFont, kPatternFontLabel, ".l.ea.y"),
      resultsFont_(this, kResultsFont, kResultsFontLabel, "alveary"),
      annotationFont_(this, kAnnotationFont, kAnnotationFontLabel, "1 n."),
      printFont_(this, kPrintFont, kPrintFontLabel, "alveary"),
      definitionFont_(this, kDefinitionFont, kDefinitionFontLabel, "an early dictionary"),
      highlightFont_(this, kHighlightFont, kHighlightFontLabel, "an early dictionary"),
      background_(this, kBackground, kBackgroundLabel),
      saveDefaults_(this, kSaveDefaults) {}

// An id found in kStrings takes precedence over the same id in the base, which answers for the
// rest.
std::string QELPropertiesViewWindows::LoadResourceString(int id) {
    if (const char* text = platform::FindString(kStrings, id)) return text;
    return TabbyPropertiesViewWindows::LoadResourceString(id);
}

void QELPropertiesViewWindows::SetupWindow() {
    // The base goes first because everything below works on controls, and Refresh returns at once
    // while the window is not created.
    TabbyPropertiesViewWindows::SetupWindow();
    for (int id :
         {kBackground, kPatternFont, kResultsFont, kAnnotationFont, kPrintFont, kDefinitionFont, kHighlightFont})
        AddToolTip(id);
    Refresh();
    ShowChecks();
    ShowFonts();
    // The dictionaries in use head the list and are the only item passed with true; the stored
    // history follows them.
    definitions_.AddItem(profile_.DefinitionDictionaries().Spec(), true);
    // The loop has no upper limit of its own. It ends at the first number that reads as empty,
    // either because nothing is stored there or because StoreDictionaryHistory put its end mark
    // there.
    for (int n = 1;; ++n) {
        const std::string entry = ReadSettingStringIndexed(kHistoryKey, n, "");
        if (entry.empty()) break;
        definitions_.AddItem(entry, false);
    }
    UpdateEnabling();
}

void QELPropertiesViewWindows::Refresh() {
    // A call before the window exists can be dropped, since SetupWindow calls this again and shows
    // the values of that time.
    if (!IsCreated()) return;
    at_.SetText(profile_.expansionAt);
    hash_.SetText(profile_.expansionHash);
    // This setting lives in PatternVariablesExclusive, outside the profile, so no row of
    // kFlagBoxes can show it.
    Item(kExclusive).SetCheck(PatternVariablesExclusive ? ui::Checked : ui::Unchecked);
    Item(kIgnorePunctuation).SetCheck(profile_.ignoreUnusedPunctuation ? ui::Checked : ui::Unchecked);
}

// Sets every box and radio button of the two tables from the profile, so it also corrects a box
// whose flag was changed by a click on another one.
void QELPropertiesViewWindows::ShowChecks() {
    for (const FlagBox& box : kFlagBoxes) Item(box.id).SetCheck(profile_.*box.flag ? ui::Checked : ui::Unchecked);
    for (const RadioValue& radio : kRadios)
        Item(radio.id).SetCheck(profile_.*radio.field == radio.value ? ui::Checked : ui::Unchecked);
}

void QELPropertiesViewWindows::ShowFonts() {
    patternFont_.SetFont(profile_.fontPattern, kWindowColour, 1, 1);
    resultsFont_.SetFont(profile_.fontOutput, kWindowColour, 1, 1);
    annotationFont_.SetFont(profile_.fontOutputAnnotation, kWindowColour, 1, 1);
    printFont_.SetFont(profile_.fontPrinting, kPrintBackground, 1, 1);
    // Both definition samples stand on the chosen definition background, so a change of that
    // colour has to come through here as well as a change of font.
    definitionFont_.SetFont(profile_.definitionDefaultFont, profile_.definitionBackgroundColour, 1, 1);
    highlightFont_.SetFont(profile_.definitionHighlightFont, profile_.definitionBackgroundColour, 1, 1);
    background_.SetColour(profile_.definitionBackgroundColour);
}

// The ascending box matters only while results are sorted and the three senses only while they are
// grouped by length, so each follows its own flag. kSorting can serve as the sign of a disabled
// view because this method never changes its state.
void QELPropertiesViewWindows::UpdateEnabling() {
    // Only on its own tab, and not while a search keeps the whole view disabled.
    if (SelectedTab() != QELSortingGroup || !Item(kSorting).IsEnabled()) return;
    Item(kSortingAscending).Enable(profile_.viewSorting);
    for (int id : {kSenseAscending, kSenseSmart, kSenseDescending}) Item(id).Enable(profile_.viewLengthGrouping);
}

// Whatever enables the page, the order buttons follow their own rule.
void QELPropertiesViewWindows::EnableControls(bool enable) {
    // The order matters: UpdateEnabling tests the state in which the base leaves kSorting, then
    // disables the order buttons that do not apply. The other way round, the base would have the
    // last word on them.
    TabbyPropertiesViewWindows::EnableControls(enable);
    UpdateEnabling();
}

void QELPropertiesViewWindows::OnTabChanged() {
    // UpdateEnabling asks for the selected tab, so the base deals with the change first.
    TabbyPropertiesViewWindows::OnTabChanged();
    UpdateEnabling();
}

// Takes over the text typed in one expansion box and returns whether it differed, so that callers
// recheck the pattern only when needed. Any id other than kAt is treated as kHash, so callers must
// pass one of these two.
bool QELPropertiesViewWindows::ApplyExpansion(int id) {
    std::string& value = id == kAt ? profile_.expansionAt : profile_.expansionHash;
    const std::string typed = Item(id).Text();
    // Leaving a box without editing it must not count as a change, so equal text never reaches
    // ApplyChange.
    if (typed == value) return false;
    ApplyChange(kUndoLabel, [&] { value = typed; });
    return true;
}

void QELPropertiesViewWindows::OnEditKillFocus(PVWControl&, int id) {
    // The text is taken when the focus leaves the box, not at each key, so the pattern is not
    // rechecked against a half-typed expansion.
    if ((id == kAt || id == kHash) && ApplyExpansion(id)) owner_.revalidate();
}

void QELPropertiesViewWindows::OnClicked(PVWControl& control, int id) {
    // The boxes switch themselves, so by now the control shows its new state and this is the value
    // to store. Push buttons come through here too, but their cases do not use it.
    const bool checked = Item(id).Check() == ui::Checked;
    switch (id) {
        case kExclusive:
            ApplyChange(kUndoLabel, [&] { PatternVariablesExclusive = checked; });
            break;
        // For example, with sorting on and grouping off, clearing kSorting sets viewSorting to
        // false and then viewLengthGrouping to true. Clearing it while both are on just sets
        // viewLengthGrouping to true again.
        case kSorting:
        case kGrouping: {
            (id == kSorting ? profile_.viewSorting : profile_.viewLengthGrouping) = checked;
            // Never both off: turning one off turns the other on.
            if (!checked) (id == kSorting ? profile_.viewLengthGrouping : profile_.viewSorting) = true;
            // The partner's flag may just have been set without a click on its box, so the boxes
            // are shown again from the profile.
            ShowChecks();
            break;
        }
        // An empty result leaves the dictionaries as they were. Either way the case returns before
        // the common end, so the pattern is not rechecked.
        case kChangeDefinitions: {
            if (const std::optional<std::string> spec =
                    owner_.chooseDictionaries(this, profile_.DefinitionDictionaries().Spec()))
                SetDefinitionDictionaries(*spec);
            return;
        }
        // An expansion box may still hold text that the profile has not received, so both are
        // taken over before saving, whichever tab is shown.
        case kSaveDefaults:
            for (int edit : {kAt, kHash})
                if (ApplyExpansion(edit)) owner_.revalidate();
            profile_.Save(SelectedTab());
            return;
        default: {
            bool handled = false;
            // The ids in the tables are distinct, so at most one row of the two tables matches
            // even though neither loop stops early.
            for (const FlagBox& box : kFlagBoxes) {
                if (box.id != id) continue;
                profile_.*box.flag = checked;
                handled = true;
            }
            // The row supplies the value, so the button's own check state is not consulted.
            for (const RadioValue& radio : kRadios) {
                if (radio.id != id) continue;
                profile_.*radio.field = radio.value;
                handled = true;
            }
            // A button in neither table belongs to the base, and the return keeps such a click
            // from rechecking the pattern.
            if (!handled) {
                TabbyPropertiesViewWindows::OnClicked(control, id);
                return;
            }
        }
    }
    // A click on kSorting or kGrouping may have changed which order buttons apply. On other tabs
    // the call returns at once.
    UpdateEnabling();
    owner_.revalidate();
}

void QELPropertiesViewWindows::OnColourChosen(Colour& colour, int id) {
    if (id != kBackground) return;
    profile_.definitionBackgroundColour = colour;
    // The new colour shows on the colour button and also behind the two definition font samples.
    ShowFonts();
    if (owner_.refreshDefinitions) owner_.refreshDefinitions();
}

void QELPropertiesViewWindows::OnFontChosen(FontRecord& font, int id) {
    switch (id) {
        case kPatternFont:
            profile_.fontPattern = font;
            owner_.applyPatternFont();
            break;
        case kResultsFont:
            // FollowFont is given the old results font, the new one and the annotation font, so it
            // must run before the assignment below; afterwards the old font would be gone and it
            // would see the new one twice.
            FollowFont(profile_.fontOutput, font, profile_.fontOutputAnnotation);
            profile_.fontOutput = font;
            owner_.applyResultFonts();
            break;
        case kAnnotationFont:
            profile_.fontOutputAnnotation = font;
            owner_.applyResultFonts();
            break;
        // Only stored and shown in its sample: this is the one font whose change calls nothing in
        // the owner.
        case kPrintFont:
            profile_.fontPrinting = font;
            break;
        case kDefinitionFont:
            // The same order as for the results font, here with the highlight font as the one that
            // may follow.
            FollowFont(profile_.definitionDefaultFont, font, profile_.definitionHighlightFont);
            profile_.definitionDefaultFont = font;
            break;
        case kHighlightFont:
            profile_.definitionHighlightFont = font;
            break;
        // An unknown id leaves before the samples are redrawn and the definitions refreshed.
        default:
            return;
    }
    ShowFonts();
    // The results, pattern and print fonts do not appear in the definition windows, so only these
    // two refresh them.
    if ((id == kDefinitionFont || id == kHighlightFont) && owner_.refreshDefinitions) owner_.refreshDefinitions();
}

void QELPropertiesViewWindows::OnSelectionChanged(int, int id) {
    if (id != kDefinitions) return;
    // A null pointer means that there is no selected value, and the dictionaries then stay as they
    // are.
    if (const std::string* spec = definitions_.GetSelectedValue()) SetDefinitionDictionaries(*spec);
}

// Both ways of choosing, the list and the Change button, end here. The spec may be a string that
// definitions_ itself holds, so it is not read again once AddItem has been called.
void QELPropertiesViewWindows::SetDefinitionDictionaries(const std::string& spec) {
    profile_.SetDefinitionDictionaries(spec);
    // The item is made from what the profile reports after the change, not from the argument, so
    // the list agrees with the profile.
    definitions_.AddItem(profile_.DefinitionDictionaries().Spec(), true);
}

// Writes the list in the form SetupWindow reads, numbered from 1, and empties it afterwards when
// clear is set.
void QELPropertiesViewWindows::StoreDictionaryHistory(bool clear) {
    // Counts the entries written, apart from the item index, because an item without a value is
    // skipped and must leave no gap. With three items of which the second has no value, entries 1
    // and 2 are written and the end mark goes to 3.
    int n = 1;
    for (int i = 0; i < definitions_.Count(); ++i)
        if (const std::string* value = definitions_.GetItemValue(i))
            WriteSettingStringIndexed(kHistoryKey, n++, *value);
    // Ends the history for the reader. Without it, entries left over from a longer list stored
    // earlier would be read as part of this one; with an empty list the mark goes to 1 and nothing
    // is read back.
    WriteSettingStringIndexed(kHistoryKey, n, "");
    // Comes last, since the loop above reads its values from these items.
    if (clear) definitions_.Clear();
}
