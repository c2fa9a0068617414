/*
 * Runs a tabbed dialog on working copies: the constructor copies the options and opens the
 * dictionary list, SetupWindow shows them, and the handlers change the copies. Destroy collects
 * what still lives in the controls before the base class closes the window. Two things do not wait
 * for OK: Save as defaults goes to the workshop at once, and the two drop-down histories are
 * stored however the dialog closes. The clue databases travel separately from the options, read
 * from the grid and handed to the view.
 */
#include "gridedit/WordplayPropertiesViewWindows.h"

// The Clue Workshop Options dialog, editing copies of the clue databases, the wizard's dictionary
// and the wordplay settings, which the workshop takes only after OK, so that Cancel leaves the
// crossword untouched.

#include <cstdint>
#include <utility>

#include "document/Grid.h"
#include "gridedit/DictionaryListViewWindows.h"
#include "gridedit/GridViewWindows.h"
#include "gridedit/WordplayViewWindows.h"
#include "platform/StringTable.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TemplateRegistration.h"
#include "propview/PVWPathList.h"
#include "wordplay/WordplayFinder.h"

namespace {

using P = WordplayPropertiesViewWindows;

// Appended directly to the file's path, hence the leading blank line.
constexpr const char* kInvalidText = "\n\nis not a valid QEL&Lorivane Dictionary File.";
constexpr const char* kInvalidTitle = "Dictionary File Error";
// Setting names under which ReadHistory and WriteHistory keep the entries of the two combo boxes,
// numbered from 0.
constexpr const char* kDatabaseHistory = "ClueDatabase";
constexpr const char* kDictionaryHistory = "WordplayDictionary";
// The up-down's range; typing is not limited by it.
constexpr int kSpinLowest = 2;
constexpr int kSpinHighest = 4;

// The id lists name the controls belonging to each tab page. Pages share the same area, so a
// control has to be in the list of its page: "Clue databases:" and "Location:", for instance, both
// stand at 14, 28. Save as defaults, OK, Cancel and Help are in no list because they sit below the
// tabs.
const int kDatabaseIds[] = {P::kDatabasesLabel, P::kDatabases, P::kChangeDatabases};
const int kDictionaryIds[] = {P::kLocationLabel, P::kLocation,         P::kModifiedLabel,    P::kModified,
                              P::kDictionary,    P::kChangeDictionary, P::kDescriptionLabel, P::kDescription,
                              P::kEntriesLabel,  P::kEntries,          P::kShortestLabel,    P::kShortest,
                              P::kLongestLabel,  P::kLongest};
const int kAppearanceIds[] = {P::kClueingGroup,      P::kWordplayGroup, P::kAnswerFontLabel,  P::kAnswerFont,
                              P::kOutputFontLabel,   P::kOutputFont,    P::kQuarantinedLabel, P::kQuarantined,
                              P::kResultFontLabel,   P::kResultFont,    P::kBackgroundLabel,  P::kBackground,
                              P::kNotationLabel,     P::kNotation,      P::kElisionLabel,     P::kElision,
                              P::kAbbreviationLabel, P::kAbbreviation,  P::kBrackets};
// The answer box is drawn on the window colour and printouts on white paper.
constexpr Colour kWindowColour = ui::syscolour::Window;
constexpr Colour kPaperColour = ui::Rgb(255, 255, 255);

// Control ids serve as string ids here: SetupWindow adds a tip for each row, and
// LoadResourceString finds the text by the same id.
const platform::StringEntry kTips[] = {
    {P::kAnswerFont, "Click to change the font and text color used in the pattern entry box"},
    {P::kResultFont, "Click to change the font and text color used to display results"},
    {P::kOutputFont, "Click to change the font and text color used for printed results"},
    {P::kBackground, "Click to change the wordplay background color"},
    {P::kQuarantined, "Click to change the special color used for quarantined clues"},
    {P::kNotation, "Click to change the wordplay notation color"},
    {P::kElision, "Click to change the wordplay deletion color"},
    {P::kAbbreviation, "Click to change the wordplay abbreviation color"},
};
const int kWordplayIds[] = {P::kMaxPiecesLabel, P::kMaxPieces, P::kMaxPiecesSpin};

// Taking the counts from the arrays keeps them right when a page gains or loses a control.
const TabInfo kTabs[] = {
    {14480, 14490, int(std::size(kDatabaseIds)), kDatabaseIds},
    {12160, 12170, int(std::size(kDictionaryIds)), kDictionaryIds},
    {12180, 12190, int(std::size(kAppearanceIds)), kAppearanceIds},
    {12140, 12150, int(std::size(kWordplayIds)), kWordplayIds},
};

// Controls of all four pages are laid out together, overlapping inside the tab control. The
// up-down for the maximum pieces names the edit box as its buddy, so its arrows write the number
// there. The brackets check box has no auto-check style, which is why OnClicked flips it by hand.
ui::DialogTemplate OptionsTemplate() {
    using ui::ControlKind;
    using ui::Rect;
    constexpr unsigned readOnly = ui::StyleReadOnly;
    return ui::DialogTemplate{
        P::kDialogId,
        "Clue Workshop Options",
        Rect{0, 0, 324, 188},
        {},
        false,
        {
            {ControlKind::TabControl, TabbyPropertiesViewWindows::kTabControlId, "", Rect{7, 7, 317, 162}},
            {ControlKind::Static, P::kDatabasesLabel, "Clue databases:", Rect{14, 28, 80, 38}},
            {ControlKind::ComboBox, P::kDatabases, "", Rect{14, 40, 254, 120}},
            {ControlKind::PushButton, P::kChangeDatabases, "Chan&ge...", Rect{258, 39, 310, 53}},
            {ControlKind::Static, P::kLocationLabel, "Location:", Rect{14, 28, 64, 38}},
            {ControlKind::Edit, P::kLocation, "", Rect{66, 26, 310, 38}, readOnly},
            {ControlKind::Static, P::kModifiedLabel, "Modified:", Rect{14, 44, 64, 54}},
            {ControlKind::Edit, P::kModified, "", Rect{66, 42, 310, 54}, readOnly},
            {ControlKind::ComboBox, P::kDictionary, "", Rect{14, 60, 254, 140}},
            {ControlKind::PushButton, P::kChangeDictionary, "Chan&ge...", Rect{258, 59, 310, 73}},
            {ControlKind::Static, P::kDescriptionLabel, "Description:", Rect{14, 80, 64, 90}},
            {ControlKind::MultiLineEdit, P::kDescription, "", Rect{66, 78, 310, 136}, readOnly},
            {ControlKind::Static, P::kEntriesLabel, "Entries:", Rect{14, 144, 44, 154}},
            {ControlKind::Edit, P::kEntries, "", Rect{46, 142, 100, 154}, readOnly},
            {ControlKind::Static, P::kShortestLabel, "Shortest:", Rect{110, 144, 150, 154}},
            {ControlKind::Edit, P::kShortest, "", Rect{152, 142, 180, 154}, readOnly},
            {ControlKind::Static, P::kLongestLabel, "Longest:", Rect{190, 144, 230, 154}},
            {ControlKind::Edit, P::kLongest, "", Rect{232, 142, 260, 154}, readOnly},
            {ControlKind::GroupBox, P::kClueingGroup, "Clueing", Rect{12, 24, 156, 156}},
            {ControlKind::Static, P::kAnswerFontLabel, "&Answer font:", Rect{18, 40, 72, 50}},
            {ControlKind::PushButton, P::kAnswerFont, "", Rect{74, 36, 150, 54}, ui::StyleOwnerDraw},
            {ControlKind::Static, P::kOutputFontLabel, "&Printout font:", Rect{18, 60, 72, 70}},
            {ControlKind::PushButton, P::kOutputFont, "", Rect{74, 56, 150, 74}, ui::StyleOwnerDraw},
            {ControlKind::Static, P::kQuarantinedLabel, "&Quarantined background:", Rect{18, 84, 114, 94}},
            {ControlKind::PushButton, P::kQuarantined, "", Rect{116, 82, 150, 96}, ui::StyleOwnerDraw},
            {ControlKind::GroupBox, P::kWordplayGroup, "Wordplay", Rect{162, 24, 314, 156}},
            {ControlKind::Static, P::kResultFontLabel, "&Result font:", Rect{168, 40, 220, 50}},
            {ControlKind::PushButton, P::kResultFont, "", Rect{222, 36, 308, 54}, ui::StyleOwnerDraw},
            {ControlKind::Static, P::kBackgroundLabel, "Result &background:", Rect{168, 60, 264, 70}},
            {ControlKind::PushButton, P::kBackground, "", Rect{266, 58, 308, 72}, ui::StyleOwnerDraw},
            {ControlKind::Static, P::kNotationLabel, "&Notation color:", Rect{168, 78, 264, 88}},
            {ControlKind::PushButton, P::kNotation, "", Rect{266, 76, 308, 90}, ui::StyleOwnerDraw},
            {ControlKind::Static, P::kElisionLabel, "&Deletion color:", Rect{168, 96, 264, 106}},
            {ControlKind::PushButton, P::kElision, "", Rect{266, 94, 308, 108}, ui::StyleOwnerDraw},
            {ControlKind::Static, P::kAbbreviationLabel, "Abbre&viation color:", Rect{168, 114, 264, 124}},
            {ControlKind::PushButton, P::kAbbreviation, "", Rect{266, 112, 308, 126}, ui::StyleOwnerDraw},
            {ControlKind::CheckBox, P::kBrackets, "Display deletions in brac&kets", Rect{168, 134, 308, 146}},
            {ControlKind::Static, P::kMaxPiecesLabel, "&Maximum pieces:", Rect{14, 30, 80, 40}},
            {ControlKind::Edit, P::kMaxPieces, "", Rect{82, 28, 110, 40}, ui::StyleNumber},
            {ControlKind::UpDown, P::kMaxPiecesSpin, "", Rect{110, 28, 120, 40}, ui::StyleSetBuddyInt, P::kMaxPieces},
            {ControlKind::PushButton, P::kSaveDefaults, "&Save as defaults", Rect{7, 168, 87, 182}},
            {ControlKind::PushButton, ui::IdOk, "&OK", Rect{157, 168, 207, 182}, ui::StyleDefault},
            {ControlKind::PushButton, ui::IdCancel, "&Cancel", Rect{212, 168, 262, 182}},
            {ControlKind::PushButton, kHelpButtonId, "&Help", Rect{267, 168, 317, 182}},
        }};
}

const ui::TemplateRegistration kOptionsTemplateRegistration(OptionsTemplate);

}  // namespace

// The options are copied, so edits do not reach the caller's object. The dictionary list is opened
// from the caller's spec at once, because ShowDictionaryInfo needs it during setup.
WordplayPropertiesViewWindows::WordplayPropertiesViewWindows(WordplayViewWindows* workshop, GridViewWindows* view,
                                                             Grid* grid, const WordplayOptions& options)
    : TabbyPropertiesViewWindows(kTabs, 4, 4, "WordplayProperties", workshop, view, OptionsTemplate(), false),
      workshop_(workshop),
      view_(view),
      grid_(grid),
      options_(options),
      dictionaries_(KZDictionaryList::Create(options.dictionarySpec)) {}

void WordplayPropertiesViewWindows::SetupWindow() {
    // The base setup comes first, as the lines after it work on the created controls.
    TabbyPropertiesViewWindows::SetupWindow();
    Item(kMaxPiecesSpin).SetRange(kSpinLowest, kSpinHighest);
    maxPieces_.SetInt(options_.maxPieces);
    Item(kBrackets).SetCheck(options_.appearance.brackets ? ui::Checked : ui::Unchecked);
    for (const platform::StringEntry& tip : kTips) AddToolTip(tip.id);
    ShowAppearance();
    // Histories go in before the current values, which are then added with true where history
    // entries pass false, so that the current choice is dealt with last.
    ReadHistory(databases_, kDatabaseHistory);
    ReadHistory(dictionary_, kDictionaryHistory);
    clueDatabases_ = grid_->ClueDatabasePaths();
    databases_.AddItem(clueDatabases_, true);
    ShowDictionaryInfo();
    // Called by hand so that Save as defaults is shown or hidden correctly for the page the dialog
    // opens on.
    OnTabChanged();
}

std::string WordplayPropertiesViewWindows::LoadResourceString(int id) {
    // Ids outside the tip table fall through to the base class, which keeps the shared strings
    // working.
    if (const char* text = platform::FindString(kTips, id)) return text;
    return TabbyPropertiesViewWindows::LoadResourceString(id);
}

// Redraws all font and colour samples from options_.appearance, so handlers just change the copy
// and call this. The brackets flag is left out: after setup the check box itself holds it until
// Destroy or Save as defaults reads it.
void WordplayPropertiesViewWindows::ShowAppearance() {
    const WorkshopAppearance& a = options_.appearance;
    answerFont_.SetFont(a.answerFont, kWindowColour, 1, 1);
    resultFont_.SetFont(a.resultFont, a.background, 1, 1);
    outputFont_.SetFont(a.outputFont, kPaperColour, 1, 1);
    background_.SetColour(a.background);
    quarantined_.SetColour(a.quarantined);
    notation_.SetColour(a.notation);
    elision_.SetColour(a.elision);
    abbreviation_.SetColour(a.abbreviation);
}

// An id matching none of the three buttons leaves the fonts as they were, and the refresh is then
// harmless.
void WordplayPropertiesViewWindows::OnFontChosen(FontRecord& font, int id) {
    WorkshopAppearance& a = options_.appearance;
    if (id == kAnswerFont) a.answerFont = font;
    if (id == kResultFont) a.resultFont = font;
    if (id == kOutputFont) a.outputFont = font;
    ShowAppearance();
}

void WordplayPropertiesViewWindows::OnColourChosen(Colour& colour, int id) {
    WorkshopAppearance& a = options_.appearance;
    // Maps each button to the field it edits through a member pointer, so a click on kElision
    // writes a.elision alone. A new colour needs a row here and a line in ShowAppearance.
    const std::pair<int, Colour WorkshopAppearance::*> buttons[] = {
        {kBackground, &WorkshopAppearance::background},     {kQuarantined, &WorkshopAppearance::quarantined},
        {kNotation, &WorkshopAppearance::notation},         {kElision, &WorkshopAppearance::elision},
        {kAbbreviation, &WorkshopAppearance::abbreviation},
    };
    for (const auto& [button, member] : buttons)
        if (button == id) a.*member = colour;
    // The result font's sample stands on the background colour.
    ShowAppearance();
}

// Reads entries 0, 1, 2 and so on until one is empty. A missing entry also yields the empty
// default, which ends the loop; an empty string therefore cannot be a history entry.
void WordplayPropertiesViewWindows::ReadHistory(PVWCombo& combo, const char* key) {
    for (int n = 0;; ++n) {
        const std::string value = ReadSettingStringIndexed(key, n, "");
        if (value.empty()) return;
        combo.AddItem(value, false);
    }
}

// Stores the items in order, then an empty entry as end mark. If five were stored before and three
// remain, entry 3 becomes empty and ReadHistory stops there, although entry 4 still holds old
// text. The combo is emptied afterwards, so nothing may read its items after this call.
void WordplayPropertiesViewWindows::WriteHistory(PVWCombo& combo, const char* key) {
    int n = 0;
    for (; n < combo.Count(); ++n) WriteSettingStringIndexed(key, n, *combo.GetItemValue(n));
    WriteSettingStringIndexed(key, n, "");
    combo.Clear();
}

// Describes the first dictionary of the list; further ones in the spec are not shown. Called at
// setup and after SetDictionary has accepted a new list.
void WordplayPropertiesViewWindows::ShowDictionaryInfo() {
    dictionary_.AddItem(dictionaries_->Spec(), true);
    const bool any = dictionaries_->Count() > 0;
    // The location appears even for a dictionary that is not valid, so the user can see which file
    // is meant. With an empty list it is blank.
    Item(kLocation).SetText(any ? dictionaries_->Path(0) : std::string());
    // Cleared before the early return, or the details of the previous dictionary would stay beside
    // the new location.
    for (int id : {int(kModified), int(kDescription), int(kEntries), int(kShortest), int(kLongest)})
        Item(id).SetText("");
    if (!any || !dictionaries_->IsValid(0)) return;
    Item(kModified).SetText(dictionaries_->DateText(0));
    Item(kDescription).SetText(dictionaries_->Description(0));
    // Statistics fills all four numbers, but the count of definitions has no field in the dialog.
    std::int64_t headwords = 0, definitions = 0;
    int shortest = 0, longest = 0;
    dictionaries_->Statistics(0, headwords, definitions, shortest, longest);
    Item(kEntries).SetText(std::to_string(headwords));
    Item(kShortest).SetText(std::to_string(shortest));
    Item(kLongest).SetText(std::to_string(longest));
}

// Opens the candidate as a separate list and swaps it in only when its first dictionary is valid.
// On failure the dictionary in use stays as it was, the path leaves the drop-down so that it is
// not stored in the history, and a message names the file.
void WordplayPropertiesViewWindows::SetDictionary(const std::string& path) {
    KZDictionaryList::Handle chosen = KZDictionaryList::Create(path);
    if (chosen->Count() > 0 && chosen->IsValid(0)) {
        // Must precede ShowDictionaryInfo, which reads dictionaries_; chosen is empty after the
        // move.
        dictionaries_ = std::move(chosen);
        ShowDictionaryInfo();
        return;
    }
    dictionary_.RemoveItem(path);
    ui::MessageBox(this, path + kInvalidText, kInvalidTitle, ui::IconExclamation);
}

// Serves both combo boxes, told apart by id. A null selection leaves the current value alone.
void WordplayPropertiesViewWindows::OnSelectionChanged(int, int id) {
    if (id == kDatabases) {
        if (const std::string* chosen = databases_.GetSelectedValue()) {
            // Copied into the member before AddItem, so the combo is not handed a reference
            // obtained from its own selection.
            clueDatabases_ = *chosen;
            databases_.AddItem(clueDatabases_, true);
        }
    } else if (id == kDictionary) {
        // The temporary copy keeps the path usable in SetDictionary, which on failure removes that
        // very item from the combo and then still needs the text for its message.
        if (const std::string* chosen = dictionary_.GetSelectedValue()) SetDictionary(std::string(*chosen));
    }
}

void WordplayPropertiesViewWindows::OnClicked(PVWControl& control, int id) {
    switch (id) {
        case kBrackets:
            Item(kBrackets).SetCheck(Item(kBrackets).Check() == ui::Checked ? ui::Unchecked : ui::Checked);
            return;
        case kChangeDatabases: {
            // Starts from the working copy, not the grid, so earlier changes in this dialog are
            // kept. A cancelled list dialog changes nothing.
            DictionaryListViewWindows dialog(this, view_, clueDatabases_, kClueDatabaseFiles);
            if (dialog.Execute() == ui::IdOk) {
                clueDatabases_ = dialog.Selection();
                databases_.AddItem(clueDatabases_, true);
            }
            return;
        }
        case kChangeDictionary: {
            ui::FileRequest request;
            request.title = "Dictionary File Selection";
            request.filter = "Dictionary File (*.kzd)|*.kzd|All Files|*.*";
            request.defaultExtension = "kzd";
            // The chooser opens on the current spec. Its answer goes through the same check in
            // SetDictionary as a pick from the drop-down, since All Files lets any file be chosen.
            request.path = dictionaries_->Spec();
            if (ui::ChooseFile(this, ui::FileDialogKind::Open, request)) SetDictionary(request.path);
            return;
        }
        // Saves just the page being shown, and at once, so a later Cancel does not take it back.
        // The databases page has no branch here.
        case kSaveDefaults:
            if (SelectedTab() == kWordplayPage) workshop_->SaveMaxPieces(maxPieces_.GetInt());
            if (SelectedTab() == kDictionaryPage) workshop_->SaveDictionary(dictionaries_->Spec());
            if (SelectedTab() == kAppearancePage) {
                // The check box state goes into a temporary copy, because options_.appearance does
                // not follow the box while the dialog is open.
                WorkshopAppearance appearance = options_.appearance;
                appearance.brackets = Item(kBrackets).Check() == ui::Checked;
                workshop_->SaveAppearance(appearance);
            }
            return;
        default:
            TabbyPropertiesViewWindows::OnClicked(control, id);
    }
}

void WordplayPropertiesViewWindows::OnTabChanged() {
    TabbyPropertiesViewWindows::OnTabChanged();
    // The databases page has nothing to save as a default, so the button is hidden there.
    Item(kSaveDefaults).Show(SelectedTab() != kDatabasesPage);
}

// Runs for OK and Cancel alike, and gathers everything before the base call, after which the
// controls can no longer be relied on. Clearing the combos first loses nothing: the chosen values
// are held in clueDatabases_ and dictionaries_.
void WordplayPropertiesViewWindows::Destroy(int id) {
    WriteHistory(databases_, kDatabaseHistory);
    WriteHistory(dictionary_, kDictionaryHistory);
    // The number of pieces and the brackets flag have lived only in their controls since setup, so
    // this is where they reach options_.
    options_.maxPieces = maxPieces_.GetInt();
    options_.appearance.brackets = Item(kBrackets).Check() == ui::Checked;
    options_.dictionarySpec = dictionaries_->Spec();
    // The databases bypass options_ and go directly to the view, so this step needs its own test
    // for OK; without it, Cancel would still change them.
    if (id == ui::IdOk) view_->SetClueDatabases(clueDatabases_);
    TabbyPropertiesViewWindows::Destroy(id);
}
