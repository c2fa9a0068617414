/*
 * Shows the merged properties of the selected lights in a tabbed dialog and writes user changes
 * back to them. UpdateControls carries data from lights to controls through the Fill methods;
 * OnClicked, OnEditChanged and the chosen handlers carry it back, mostly through ChangeLights.
 * Plain edits reach the lights on every keystroke, while the clue and explanation editors wait for
 * ApplyPendingText. The shared editingId_ names the field being typed in: it limits typing to one
 * undo step per field and keeps a refresh from overwriting the rich editors. Pending text goes to
 * whatever is selected when it is stored, so ApplyPendingText has to run before the selection
 * moves.
 */
#include "gridedit/LightPropertiesViewWindows.h"

// The Light tool window: its controls filled from every selected light and each change applied to
// all of them as one undo step. Typed clues are stored when the editing ends or before the frame
// saves, undoes or fills, so that nothing typed is lost.

#include "document/Grid.h"
#include "document/Light.h"
#include "gridedit/DictionaryListViewWindows.h"
#include "gridedit/GridViewWindows.h"
#include "gridedit/ShownAnswer.h"
#include "gridedit/ToolWindowSupport.h"
#include "platform/Letters1252.h"
#include "platform/ui/TemplateRegistration.h"
#include "propview/PVWRichEdit.h"

namespace {

using ui::ControlKind;
using ui::Rect;
using L = LightPropertiesViewWindows;

constexpr const char* kUndoLabel = "Light Property Change";
// Counts chars of the std::string, so longer typing is cut without a message: 1200 chars typed as
// a comment are stored as the first 1000.
constexpr std::size_t kTextLimit = 1000;
constexpr int kDictionaryLookupCommand = 4060;

// Labels and frames of the template that the tabs show and hide with their controls.
enum LabelId : int {
    kAnswerLabel = 7120,
    kGridEntryLabel = 7200,
    kClueFrame = 7130,
    kExplanationFrame = 7140,
    kCommentLabel = 13540,
    kClueNumberLabel = 13510,
    kGimmickTypeFrame = 7210,
    kLatentLettersLabel = 7250,
    kMisprintFromLabel = 8820,
    kMisprintToLabel = 8840,
    kSubstitutionKeyLabel = 7760,
    kPlayfairKeyLabel = 7660,
};

// Controls of different tabs share the same area of the dialog: the highlight, number, dictionary
// and pattern check boxes all have their top left corner at 16, 30. A new control therefore has to
// be listed in the table of its tab, together with its label or frame.
const int kTextTab[] = {kAnswerLabel,    L::kAnswer,    L::kOwnEnumeration, L::kEnumeration,   L::kDecoupled,
                        kGridEntryLabel, L::kGridEntry, L::kNoClue,         kClueFrame,        L::kWorkshop,
                        L::kLookup,      L::kClue,      kExplanationFrame,  L::kNoExplanation, L::kExplanation,
                        L::kComment,     kCommentLabel};
const int kAppearanceTab[] = {L::kOwnHighlight, L::kHighlight, L::kOwnBackground,
                              L::kBackground,   L::kOwnFont,   L::kFont};
const int kNumberTab[] = {L::kOwnNumber,     L::kNumber,       L::kNumberSpin, L::kRemoveNumber,
                          L::kOwnClueNumber, kClueNumberLabel, L::kClueNumber};
const int kDictionaryTab[] = {L::kOwnDictionary, L::kChangeDictionaries, L::kDictionary};
const int kRestrictionTab[] = {L::kOwnPattern, L::kPattern};

const int kGimmickTab[] = {kGimmickTypeFrame,     L::kNoGimmick,       L::kReversible,     L::kLatent,
                           L::kLatentLetters,     kLatentLettersLabel, L::kAllOccurrences, L::kConsecutive,
                           L::kInOrder,           L::kMisprint,        L::kMisprintFrom,   kMisprintFromLabel,
                           L::kMisprintTo,        kMisprintToLabel,    L::kSubstitution,   L::kSubstitutionKey,
                           kSubstitutionKeyLabel, L::kPlayfair,        L::kPlayfairKey,    kPlayfairKeyLabel,
                           L::kOwnGimmick};

// Returned by ShownGimmickType for lights that disagree and for an empty selection. It has to
// differ from every type that Light::Gimmick can return, or a mixed selection would pass for
// lights that agree.
constexpr int kMixedGimmick = 13;

// The counts are computed from the tables, so an id added to a table needs no change here.
const TabInfo kTabs[] = {
    {3641, 3642, static_cast<int>(std::size(kTextTab)), kTextTab},
    {3643, 3644, static_cast<int>(std::size(kAppearanceTab)), kAppearanceTab},
    {3645, 3646, static_cast<int>(std::size(kNumberTab)), kNumberTab},
    {3647, 3648, static_cast<int>(std::size(kDictionaryTab)), kDictionaryTab},
    {3649, 3650, static_cast<int>(std::size(kRestrictionTab)), kRestrictionTab},
    {3651, 3652, static_cast<int>(std::size(kGimmickTab)), kGimmickTab},
};

// Besides building the window, this list drives ClearControls, which looks up the check boxes and
// radio buttons in it. A box added here is therefore unchecked for an empty selection without
// further code.
ui::DialogTemplate LightTemplate() {
    // Boxes with this style do not carry StyleAutoCheck, so a click leaves their state alone and
    // OnClicked reads what was shown before the click. The latent letter options do carry it and
    // are read after they have toggled. Changing the style of a box means reversing the test in
    // its handler as well.
    const unsigned three = ui::StyleThreeState;
    return ui::DialogTemplate{
        L::kDialogId,
        "",
        Rect{0, 0, 320, 238},
        {},
        false,
        {
            {ControlKind::TabControl, TabbyPropertiesViewWindows::kTabControlId, "", Rect{4, 4, 316, 216}},
            {ControlKind::GroupBox, kClueFrame, "Cl&ue", Rect{10, 21, 310, 76}},
            {ControlKind::RichEdit, L::kClue, "", Rect{16, 31, 304, 71}},
            {ControlKind::CheckBox, L::kNoClue, "No clue for this light", Rect{16, 78, 200, 88}, three},
            {ControlKind::PushButton, L::kWorkshop, "Clue work&shop...", Rect{236, 77, 310, 90}},
            {ControlKind::GroupBox, kExplanationFrame, "E&xplanation", Rect{10, 92, 310, 147}},
            {ControlKind::RichEdit, L::kExplanation, "", Rect{16, 102, 304, 142}},
            {ControlKind::CheckBox, L::kNoExplanation, "No explanation for this light", Rect{16, 149, 200, 159}, three},
            {ControlKind::Static, kAnswerLabel, "Ans&wer:", Rect{10, 165, 60, 175}},
            {ControlKind::Edit, L::kAnswer, "", Rect{62, 163, 160, 175}},
            {ControlKind::PushButton, L::kLookup, "&Lookup...", Rect{165, 162, 215, 176}},
            {ControlKind::Static, kGridEntryLabel, "Grid entry:", Rect{10, 181, 60, 191}},
            {ControlKind::Edit, L::kGridEntry, "", Rect{62, 179, 160, 191}},
            {ControlKind::CheckBox, L::kDecoupled, "Answer and grid entry are not linked", Rect{165, 180, 314, 190},
             three},
            {ControlKind::Static, kCommentLabel, "Comm&ent:", Rect{10, 198, 60, 208}},
            {ControlKind::Edit, L::kComment, "", Rect{62, 196, 160, 208}},
            {ControlKind::CheckBox, L::kOwnEnumeration, "Enumer&ation:", Rect{165, 197, 225, 207}, three},
            {ControlKind::Edit, L::kEnumeration, "", Rect{227, 196, 310, 208}},
            {ControlKind::CheckBox, L::kOwnHighlight, "H&ighlight color:", Rect{16, 30, 100, 40}, three},
            {ControlKind::PushButton, L::kHighlight, "", Rect{102, 28, 150, 41}, ui::StyleOwnerDraw},
            {ControlKind::CheckBox, L::kOwnBackground, "Bac&kground color:", Rect{16, 48, 100, 58}, three},
            {ControlKind::PushButton, L::kBackground, "", Rect{102, 46, 150, 59}, ui::StyleOwnerDraw},
            {ControlKind::CheckBox, L::kOwnFont, "Text &font:", Rect{16, 70, 100, 80}, three},
            {ControlKind::PushButton, L::kFont, "", Rect{102, 64, 250, 92}, ui::StyleOwnerDraw},
            {ControlKind::CheckBox, L::kOwnNumber, "Numbe&r:", Rect{16, 30, 80, 40}, three},
            {ControlKind::Edit, L::kNumber, "", Rect{82, 29, 140, 41}},
            {ControlKind::UpDown, L::kNumberSpin, "", Rect{140, 29, 150, 41}, ui::StyleSetBuddyInt, L::kNumber},
            {ControlKind::PushButton, L::kRemoveNumber, "Remove number", Rect{160, 28, 230, 42}},
            {ControlKind::CheckBox, L::kOwnClueNumber, "Grid number and clue number are not linked",
             Rect{16, 48, 250, 58}, three},
            {ControlKind::Static, kClueNumberLabel, "Clue number:", Rect{16, 64, 80, 74}},
            {ControlKind::Edit, L::kClueNumber, "", Rect{82, 62, 140, 74}},
            {ControlKind::CheckBox, L::kOwnDictionary, "&Dictionaries:", Rect{16, 30, 80, 40}, three},
            {ControlKind::DropDownList, L::kDictionary, "", Rect{82, 29, 250, 100}},
            {ControlKind::PushButton, L::kChangeDictionaries, "Chan&ge...", Rect{255, 28, 305, 42}},
            {ControlKind::CheckBox, L::kOwnPattern, "&QEL pattern:", Rect{16, 30, 80, 40}, three},
            {ControlKind::Edit, L::kPattern, "", Rect{82, 29, 300, 41}},
            {ControlKind::GroupBox, kGimmickTypeFrame, "Type", Rect{10, 22, 150, 120}},
            {ControlKind::RadioButton, L::kNoGimmick, "N&one", Rect{16, 34, 140, 44},
             ui::StyleGroup | ui::StyleAutoCheck},
            {ControlKind::RadioButton, L::kReversible, "Re&versible", Rect{16, 48, 140, 58}, ui::StyleAutoCheck},
            {ControlKind::RadioButton, L::kLatent, "&Latent letters", Rect{16, 62, 140, 72}, ui::StyleAutoCheck},
            {ControlKind::RadioButton, L::kMisprint, "&Misprint", Rect{16, 76, 140, 86}, ui::StyleAutoCheck},
            {ControlKind::RadioButton, L::kSubstitution, "Su&bstitution cipher", Rect{16, 90, 140, 100},
             ui::StyleAutoCheck},
            {ControlKind::RadioButton, L::kPlayfair, "Pla&yfair cipher", Rect{16, 104, 140, 114}, ui::StyleAutoCheck},
            {ControlKind::Static, kLatentLettersLabel, "Letters:", Rect{160, 32, 200, 42}},
            {ControlKind::Edit, L::kLatentLetters, "", Rect{202, 30, 304, 42}},
            {ControlKind::CheckBox, L::kAllOccurrences, "All occurrences", Rect{160, 46, 300, 56}, ui::StyleAutoCheck},
            {ControlKind::CheckBox, L::kConsecutive, "Consecutive", Rect{160, 58, 300, 68}, ui::StyleAutoCheck},
            {ControlKind::CheckBox, L::kInOrder, "In order", Rect{160, 70, 300, 80}, ui::StyleAutoCheck},
            {ControlKind::Static, kMisprintFromLabel, "From:", Rect{160, 88, 188, 98}},
            {ControlKind::Edit, L::kMisprintFrom, "", Rect{190, 86, 210, 98}},
            {ControlKind::Static, kMisprintToLabel, "To:", Rect{220, 88, 240, 98}},
            {ControlKind::Edit, L::kMisprintTo, "", Rect{242, 86, 262, 98}},
            {ControlKind::Static, kSubstitutionKeyLabel, "Keyword:", Rect{160, 104, 200, 114}},
            {ControlKind::Edit, L::kSubstitutionKey, "", Rect{202, 102, 304, 114}},
            {ControlKind::Static, kPlayfairKeyLabel, "Keyword:", Rect{160, 120, 200, 130}},
            {ControlKind::Edit, L::kPlayfairKey, "", Rect{202, 118, 304, 130}},
            {ControlKind::CheckBox, L::kOwnGimmick, "Customi&zed", Rect{16, 126, 140, 136}, three},
            {ControlKind::PushButton, L::kPrevious, "< &Previous", Rect{90, 220, 140, 234}},
            {ControlKind::PushButton, L::kNext, "&Next >", Rect{145, 220, 195, 234}},
            {ControlKind::PushButton, ui::IdCancel, "&Close", Rect{200, 220, 250, 234}},
            {ControlKind::PushButton, kHelpButtonId, "&Help", Rect{255, 220, 305, 234}},
        }};
}

const ui::TemplateRegistration kLightTemplateRegistration(LightTemplate);

// A down light without a pattern of its own takes the grid's down pattern, else the across one.
std::string GridPattern(const Grid& grid, bool across) {
    if (!across && grid.Pattern(false)) return *grid.Pattern(false);
    // A grid with neither pattern gives an empty text, which is shown like an empty pattern.
    return grid.Pattern(true).value_or("");
}

// The result always holds a text, even an empty one. Emptying the number field thus gives the
// light an empty number of its own and does not return it to its automatic number.
MaybeText Limited(const std::string& text) { return text.substr(0, kTextLimit); }

}  // namespace

ui::DialogTemplate LightPropertiesViewWindows::Template() { return LightTemplate(); }

// The view and grid pointers are later dereferenced without a null test, so both must be valid for
// as long as the window is in use. Only the view's Frame() may be null, which TakeClueFormat
// allows for.
LightPropertiesViewWindows::LightPropertiesViewWindows(ui::Window* parent, GridViewWindows* view,
                                                       const char* settingsName, Grid* grid)
    : TabbyPropertiesViewWindows(kTabs, static_cast<int>(std::size(kTabs)), static_cast<int>(std::size(kTabs)),
                                 settingsName, parent, view, LightTemplate(), true),
      view_(view),
      grid_(grid),
      workshop_(this, kWorkshop),
      next_(this, kNext),
      previous_(this, kPrevious),
      lookup_(this, kLookup),
      ownDictionary_(this, kOwnDictionary),
      changeDictionaries_(this, kChangeDictionaries),
      dictionary_(this, kDictionary),
      ownNumber_(this, kOwnNumber),
      number_(this, kNumber, 1000),
      numberSpin_(this, kNumberSpin),
      removeNumber_(this, kRemoveNumber),
      ownClueNumber_(this, kOwnClueNumber),
      clueNumber_(this, kClueNumber, 1000),
      ownEnumeration_(this, kOwnEnumeration),
      enumeration_(this, kEnumeration, 1000),
      answer_(this, kAnswer, 1000),
      decoupled_(this, kDecoupled),
      gridEntry_(this, kGridEntry, 1000),
      noClue_(this, kNoClue),
      noExplanation_(this, kNoExplanation),
      comment_(this, kComment),
      ownHighlight_(this, kOwnHighlight),
      highlight_(this, kHighlight, kOwnHighlight),
      ownBackground_(this, kOwnBackground),
      background_(this, kBackground, kOwnBackground),
      ownFont_(this, kOwnFont),
      font_(this, kFont, kOwnFont, "ABC"),
      ownPattern_(this, kOwnPattern),
      pattern_(this, kPattern, 999),
      noGimmick_(this, kNoGimmick),
      reversible_(this, kReversible),
      latent_(this, kLatent),
      misprint_(this, kMisprint),
      substitution_(this, kSubstitution),
      playfair_(this, kPlayfair),
      latentLetters_(this, kLatentLetters, 999),
      allOccurrences_(this, kAllOccurrences),
      consecutive_(this, kConsecutive),
      inOrder_(this, kInOrder),
      misprintFrom_(this, kMisprintFrom, 2),
      misprintTo_(this, kMisprintTo, 2),
      substitutionKey_(this, kSubstitutionKey, 999),
      playfairKey_(this, kPlayfairKey, 999),
      ownGimmick_(this, kOwnGimmick),
      clueEdit_(this, kClue, RichEditorContext(view)),
      explanationEdit_(this, kExplanation, RichEditorContext(view)),
      clueFormat_(DefaultCharFormat()) {
    SetRichEditMenu(kRichEditMenuId);
}

void LightPropertiesViewWindows::SetupWindow() {
    // The base class goes first because the lines below address the child controls through Item.
    TabbyPropertiesViewWindows::SetupWindow();
    Item(kNumberSpin).SetRange(1, 32767);
    for (int button : {kHighlight, kBackground, kFont}) AddToolTip(button);
    // ApplyGimmickChoice reads these boxes when a light becomes latent, so checking them here
    // makes all three options the starting choice. FillGimmicks changes them only when the lights
    // share a latent type.
    for (int box : {kAllOccurrences, kConsecutive, kInOrder}) Item(box).SetCheck(ui::Checked);
    // The entries are added without choosing one; FillDictionaries chooses the one that belongs to
    // the selection. StoreDictionaryHistory writes the same list back.
    for (const std::string& spec : view_->Profile().LoadDictionaryList()) dictionary_.AddItem(spec, false);
}

// This is a reference to the view's own list, not a copy. Code that may alter the selection while
// it walks the lights has to copy the list first, as ChooseDictionaries does.
const std::vector<Light*>& LightPropertiesViewWindows::Lights() const { return view_->SelectedLights(); }

// No undo step is taken here. Callers either run inside ApplyChange or rely on the checkpoint that
// OnEditChanged took when the typing began. The callback must not change the selection, since the
// loop walks the live list.
void LightPropertiesViewWindows::ChangeLights(const std::function<void(Light&)>& change) {
    for (Light* light : Lights()) change(*light);
}

// The editors show and write clues in the format the layout prints them in.
void LightPropertiesViewWindows::TakeClueFormat(const RichBase& editor) {
    // The first selected light decides the direction for the whole selection; with nothing
    // selected the format for down lights is asked for.
    const bool across = !Lights().empty() && Lights().front()->IsAcross();
    if (view_->Frame() != nullptr)
        view_->Frame()->ClueTextFormat(clueFormat_, across, &editor == &explanationEdit_);
    else
        clueFormat_ = DefaultCharFormat();
}

// The format is fetched again on every read and write because both editors share clueFormat_,
// which holds only the format of the editor that was handled last.
void LightPropertiesViewWindows::SetClueEditText(RichBase& editor, const std::string& rtf) {
    TakeClueFormat(editor);
    editor.SetRtfText(rtf, &clueFormat_);
}

std::string LightPropertiesViewWindows::GetClueEditText(RichBase& editor) {
    // An empty editor yields an empty string and not RTF codes around nothing, so an emptied clue
    // is stored as an empty text. That still counts as having a clue; only the "No clue" box takes
    // the clue away.
    if (editor.Edit().Length() == 0) return "";
    TakeClueFormat(editor);
    return GetRichEditRtf(editor.Edit(), &clueFormat_);
}

// The answer and the dictionary appear only for a single light, and the dictionary only if the
// light shows its fill. If the selection text is "1 Across", the answer "CAT" and the dictionary
// "Main", the title starts "1 Across CAT [Main]", followed by the resource text.
void LightPropertiesViewWindows::SetTitle() {
    std::string title = view_->SelectedLightsText();
    if (Lights().size() == 1) {
        if (const std::string answer = ShownAnswer(*Lights().front()); !answer.empty()) {
            title += " " + answer;
            const std::string dictionary = Lights().front()->FillDictionaryName();
            if (!dictionary.empty() && ShowsItsFill(*Lights().front())) title += " [" + dictionary + "]";
        }
    }
    SetText(title + LoadResourceString(340));
}

// Each field gathers one value per light, and a missing value counts as empty. A light without a
// comment and one whose comment is empty therefore agree and are not shown as mixed.
void LightPropertiesViewWindows::FillTexts() {
    MergedText answer, entry, comment, enumeration, pattern;
    bool first = true;
    for (Light* light : Lights()) {
        answer.Add(light->Answer(true).value_or(""));
        entry.Add(light->Text().value_or(""));
        comment.Add(light->Comment().value_or(""));
        enumeration.Add(light->EnumerationText());
        const MaybeText& own = light->Pattern();
        // The field shows the pattern in effect, while the check box beside it tells whether it is
        // the light's own. A light with an own pattern equal to the grid's shows the same text
        // with the box checked.
        pattern.Add(own.value_or(GridPattern(*grid_, light->IsAcross())));
        // The first flag lets the first light set the box afresh; without it the state left by the
        // previous selection would be merged in.
        MergeCheckState(Item(kDecoupled), first, light->TextDecoupled() ? ui::Checked : ui::Unchecked);
        MergeCheckState(Item(kOwnEnumeration), first, light->Enumeration() ? ui::Checked : ui::Unchecked);
        MergeCheckState(Item(kOwnPattern), first, own ? ui::Checked : ui::Unchecked);
        first = false;
    }
    answer.ShowIn(answer_);
    // There has to be one answer to look up: lights with "CAT" and "DOG" disable the button, as
    // does an empty answer.
    Item(kLookup).Enable(!answer.mixed && !answer.value.empty());
    entry.ShowIn(gridEntry_);
    comment.ShowIn(comment_);
    enumeration.ShowIn(enumeration_);
    pattern.ShowIn(pattern_);
}

void LightPropertiesViewWindows::FillAppearance() {
    const GridViewAppearance& look = view_->Appearance();
    MergedColour highlight, background;
    bool first = true;
    for (Light* light : Lights()) {
        MergeCheckState(Item(kOwnHighlight), first, light->HighlightColour() ? ui::Checked : ui::Unchecked);
        // Without a highlight of its own a light shows the view's background colour, the same
        // fallback as for the background below.
        highlight.Add(light->HighlightColour().value_or(look.background.Get()));
        MergeCheckState(Item(kOwnBackground), first, light->BackgroundColour() ? ui::Checked : ui::Unchecked);
        background.Add(light->BackgroundColour().value_or(look.background.Get()));
        MergeCheckState(Item(kOwnFont), first, light->TextFont() ? ui::Checked : ui::Unchecked);
        const FontRecord shown = light->TextFont().value_or(look.textFont.Get());
        // The sample text of the font button is drawn with the merged highlight, so this light's
        // highlight must be added before this point. The first light sets the font and each later
        // one is compared with it: a 10 point and a 12 point light make the button mixed.
        if (first)
            font_.SetFont(shown, highlight.value, ScreenDivisor(true), ScreenDivisor(false));
        else if (!font_.MatchesFont(shown, highlight.value, ScreenDivisor(true), ScreenDivisor(false)))
            font_.SetMixed();
        first = false;
    }
    highlight.ShowIn(highlight_);
    background.ShowIn(background_);
}

// The selected lights' common gimmick type (their own, else the grid's), or mixed when they differ.
int LightPropertiesViewWindows::ShownGimmickType() const {
    int type = kMixedGimmick;
    bool first = true;
    for (const Light* light : Lights()) {
        const int own = light->Gimmick(nullptr);
        // Once lights differ the result stays mixed, because no later type equals kMixedGimmick.
        // No gimmick, misprint, misprint gives none, then mixed, then mixed again.
        type = first || own == type ? own : kMixedGimmick;
        first = false;
    }
    return type;
}

// Fills the gimmick tab from each light's type and letters. The letters mean different things for
// each type, so a light adds them only to the field of its own type and an empty text to the
// others. A latent "AB" selected with a light that has no gimmick therefore shows mixed letters.
void LightPropertiesViewWindows::FillGimmicks() {
    const int type = ShownGimmickType();
    bool first = true;
    MergedText latentLetters, from, to, substitution, playfair;
    std::string lastLetters;
    for (Light* light : Lights()) {
        std::string letters;
        const int own = light->Gimmick(&letters);
        lastLetters = letters;
        latentLetters.Add(IsLatentLetters(own) ? letters : "");
        // The first letter is the misprint's "from" and the second its "to", with a dot marking a
        // letter not given. "A." shows A and an empty field, ".B" an empty field and B, and "AB"
        // both letters.
        from.Add(own == kGimmickMisprint && !letters.empty() && letters[0] != '.' ? letters.substr(0, 1) : "");
        to.Add(own == kGimmickMisprint && letters.size() > 1 && letters[1] != '.' ? letters.substr(1, 1) : "");
        substitution.Add(own == kGimmickSubstitution ? letters : "");
        playfair.Add(own == kGimmickPlayfair ? letters : "");
        MergeCheckState(Item(kOwnGimmick), first, light->HasOwnGimmick() ? ui::Checked : ui::Unchecked);
        first = false;
    }
    for (const GimmickRadio& radio : kGimmickRadios)
        Item(radio.id).SetCheck(radio.Shows(type) ? ui::Checked : ui::Unchecked);
    if (IsLatentLetters(type)) {
        // Latent types are kGimmickLatentFirst plus a sum of option bits, so subtracting the base
        // leaves the bits. The base plus kLatentInOrder checks only "In order". For other types
        // the boxes keep their state, which then serves as the choice for a light that becomes
        // latent.
        const int bits = type - kGimmickLatentFirst;
        Item(kAllOccurrences).SetCheck((bits & kLatentAllOccurrences) != 0 ? ui::Checked : ui::Unchecked);
        Item(kConsecutive).SetCheck((bits & kLatentConsecutive) != 0 ? ui::Checked : ui::Unchecked);
        Item(kInOrder).SetCheck((bits & kLatentInOrder) != 0 ? ui::Checked : ui::Unchecked);
    }
    latentLetters.ShowIn(latentLetters_);
    from.ShowIn(misprintFrom_);
    to.ShowIn(misprintTo_);
    substitution.ShowIn(substitutionKey_);
    playfair.ShowIn(playfairKey_);
    // The rest only enables and disables controls of the gimmick tab. It can be skipped while
    // another tab is shown, since OnTabChanged refreshes everything after a switch.
    if (SelectedTab() != kGimmickTabIndex) return;
    Item(kLatentLetters).Enable(IsLatentLetters(type));
    Item(kAllOccurrences).Enable(IsLatentLetters(type));
    // Order and adjacency need at least two letters: "A" leaves both boxes disabled, "AB" enables
    // them.
    Item(kConsecutive).Enable(IsLatentLetters(type) && lastLetters.size() > 1);
    Item(kInOrder).Enable(IsLatentLetters(type) && lastLetters.size() > 1);
    Item(kMisprintFrom).Enable(type == kGimmickMisprint);
    Item(kMisprintTo).Enable(type == kGimmickMisprint);
    Item(kSubstitutionKey).Enable(type == kGimmickSubstitution);
    Item(kPlayfairKey).Enable(type == kGimmickPlayfair);
}

// Handles the type radio buttons and the latent option boxes. OnClicked calls it inside
// ApplyChange, after it has turned away a click on the type already shown.
void LightPropertiesViewWindows::ApplyGimmickChoice(int id) {
    const int optionBits = (Item(kAllOccurrences).Check() == ui::Checked ? kLatentAllOccurrences : 0) |
                           (Item(kConsecutive).Check() == ui::Checked ? kLatentConsecutive : 0) |
                           (Item(kInOrder).Check() == ui::Checked ? kLatentInOrder : 0);
    ChangeLights([&](Light& light) {
        const int current = light.Gimmick(nullptr);
        switch (id) {
            case kNoGimmick:
                light.SetGimmick(kGimmickNone, Light::SettingChange::Edit);
                break;
            case kReversible:
                light.SetGimmick(kGimmickReversible, Light::SettingChange::Edit);
                break;
            case kLatent:
                // In a mixed selection some lights may be latent already. They keep their own
                // options and only take the type as their own; the others start with the options
                // checked in the dialog.
                if (IsLatentLetters(current))
                    light.SetOwnGimmick(true, Light::SettingChange::Edit);
                else
                    light.SetGimmick(kGimmickLatentFirst + optionBits, Light::SettingChange::Edit);
                light.SetGimmickLetters(0, latentLetters_.GetText(), Light::SettingChange::Edit);
                break;
            case kMisprint:
                light.SetGimmick(kGimmickMisprint, Light::SettingChange::Edit);
                // Slot 0 holds the "from" letter and slot 1 the "to" letter, the order in which
                // FillGimmicks reads them back.
                light.SetGimmickLetters(0, misprintFrom_.GetText(), Light::SettingChange::Edit);
                light.SetGimmickLetters(1, misprintTo_.GetText(), Light::SettingChange::Edit);
                break;
            case kSubstitution:
                light.SetGimmick(kGimmickSubstitution, Light::SettingChange::Edit);
                light.SetGimmickLetters(0, substitutionKey_.GetText(), Light::SettingChange::Edit);
                break;
            case kPlayfair:
                light.SetGimmick(kGimmickPlayfair, Light::SettingChange::Edit);
                light.SetGimmickLetters(0, playfairKey_.GetText(), Light::SettingChange::Edit);
                break;
            default: {
                // An option box of latent letters: its bit goes into or out of the light's type.
                if (!IsLatentLetters(current)) break;
                const int bit = id == kAllOccurrences ? kLatentAllOccurrences
                                : id == kConsecutive  ? kLatentConsecutive
                                                      : kLatentInOrder;
                // The box has toggled by now, so this is the wanted state.
                const bool on = Item(id).Check() == ui::Checked;
                // The new type is worked out from each light's own bits, so options in which the
                // lights differ survive. Unchecking "In order" on a light with all occurrences and
                // in order leaves all occurrences, whatever the other lights have.
                const int options = current - kGimmickLatentFirst;
                light.SetGimmick(kGimmickLatentFirst + (on ? (options | bit) : (options & ~bit)),
                                 Light::SettingChange::Edit);
                break;
            }
        }
    });
}

void LightPropertiesViewWindows::FillNumbers() {
    MergedText number, clueNumber;
    bool first = true;
    for (Light* light : Lights()) {
        const MaybeText& own = light->GetNumberText(0);
        // The automatic number stands in for a missing own number, whereas a missing clue number
        // below is shown as an empty field.
        number.Add(own ? *own : light->NumberText(false, nullptr));
        const MaybeText& ownClue = light->GetNumberText(1);
        clueNumber.Add(ownClue.value_or(""));
        MergeCheckState(Item(kOwnNumber), first, own ? ui::Checked : ui::Unchecked);
        MergeCheckState(Item(kOwnClueNumber), first, ownClue ? ui::Checked : ui::Unchecked);
        first = false;
    }
    number.ShowIn(number_);
    clueNumber.ShowIn(clueNumber_);
    // Unchecked means that no selected light has a clue number of its own. When only some have one
    // the field stays enabled, and typing gives all of them the same number.
    if (Item(kOwnClueNumber).Check() == ui::Unchecked) Item(kClueNumber).Enable(false);
}

void LightPropertiesViewWindows::FillClues() {
    bool first = true;
    for (Light* light : Lights()) {
        // The box is the reverse of the data: a light without a clue checks it, while a clue that
        // is present but empty does not.
        MergeCheckState(Item(kNoClue), first, light->Clue() ? ui::Unchecked : ui::Checked);
        MergeCheckState(Item(kNoExplanation), first, light->Explanation() ? ui::Unchecked : ui::Checked);
        first = false;
    }
    // While any field is being edited the rich editors are left alone. Refilling them would
    // replace clue text that has been typed but not yet stored.
    if (editingId_ != 0) return;
    MergedText clue, explanation;
    for (Light* light : Lights()) {
        clue.Add(light->Clue().value_or(""));
        explanation.Add(light->Explanation().value_or(""));
    }
    const auto show = [&](RichBase& editor, const MergedText& text, int noneBox) {
        if (text.mixed)
            editor.SetMixed();
        else
            SetClueEditText(editor, text.value);
        // This comes after the filling because it overrides it: when none of the lights has a
        // clue, the editor is emptied and disabled. With a mixed box it stays usable.
        if (Item(noneBox).Check() == ui::Checked) {
            editor.Clear();
            editor.Item().Enable(false);
        }
    };
    show(clueEdit_, clue, kNoClue);
    show(explanationEdit_, explanation, kNoExplanation);
}

// Everything is enabled before the Fill methods run, because they disable single controls that do
// not apply. Called the other way round, EnableControls would undo their work. Before the window
// is created there are no controls to fill, so the call does nothing.
void LightPropertiesViewWindows::UpdateControls(bool focusFirst) {
    if (!IsCreated()) return;
    SetTitle();
    if (Lights().empty()) {
        ClearControls();
        EnableControls(false);
        return;
    }
    EnableControls(true);
    FillTexts();
    FillAppearance();
    FillNumbers();
    FillGimmicks();
    FillDictionaries();
    FillClues();
    if (focusFirst) FocusFirstControl();
}

// Nothing of the last lights stays behind: the option boxes too, so that latent letters chosen
// later for a light without them start with no options.
void LightPropertiesViewWindows::ClearControls() {
    for (PVWEdit* edit : {&answer_, &gridEntry_, &comment_, &enumeration_, &number_, &clueNumber_, &pattern_,
                          &latentLetters_, &misprintFrom_, &misprintTo_, &substitutionKey_, &playfairKey_})
        edit->Clear();
    // Text still being typed is not wiped by a refresh that finds nothing selected. The dictionary
    // box is not cleared either, since its entries are the history that StoreDictionaryHistory
    // saves.
    if (editingId_ == 0) {
        clueEdit_.Clear();
        explanationEdit_.Clear();
    }
    for (const ui::ControlTemplate& control : LightTemplate().controls) {
        if (control.kind == ControlKind::CheckBox || control.kind == ControlKind::RadioButton)
            Item(control.id).SetCheck(ui::Unchecked);
    }
    highlight_.Clear();
    background_.Clear();
    font_.Clear();
}

void LightPropertiesViewWindows::EnableControls(bool enable) {
    TabbyPropertiesViewWindows::EnableControls(enable);
    // Next and Previous lie outside the tab pages and are in none of the tab tables, so they are
    // switched here.
    Item(kNext).Enable(enable);
    Item(kPrevious).Enable(enable);
}

void LightPropertiesViewWindows::OnTabChanged() {
    // Storing comes first because it also resets editingId_. Otherwise FillClues would skip the
    // rich editors in the refresh below.
    ApplyPendingText();
    TabbyPropertiesViewWindows::OnTabChanged();
    UpdateControls(true);
}

// Ends the current edit and stores the clue or explanation if that was the field. Other fields
// were stored as they were typed, so for them only the edit ends. Calling it again is harmless,
// and with no light selected the text is dropped.
void LightPropertiesViewWindows::ApplyPendingText() {
    const int id = editingId_;
    // Reset before the lights change, so that a refresh set off by PropertyChanged finds no edit
    // in progress and may fill the editors again. It also makes the next keystroke start a new
    // undo step.
    editingId_ = 0;
    if ((id != kClue && id != kExplanation) || Lights().empty()) return;
    RichBase& editor = id == kClue ? clueEdit_ : explanationEdit_;
    const std::string rtf = GetClueEditText(editor);
    // No checkpoint is needed here: OnEditChanged took one at the first keystroke, before anything
    // was altered.
    ChangeLights([&](Light& light) {
        if (id == kClue)
            light.SetClue(rtf, false);
        else
            light.SetExplanation(rtf, false);
    });
    view_->PropertyChanged();
}

void LightPropertiesViewWindows::OnEditKillFocus(PVWControl&, int) { ApplyPendingText(); }

void LightPropertiesViewWindows::OnClicked(PVWControl&, int id) {
    if (Lights().empty()) return;
    switch (id) {
        case kWorkshop:
            ApplyPendingText();
            view_->OpenClueWorkshop(this);
            return;
        case kLookup:
            LookupAnswer();
            return;
        case kNext:
        case kPrevious:
            // Without this the typed clue would be written to the light that is stepped to instead
            // of the one it was typed for.
            ApplyPendingText();
            view_->StepSelection(id == kNext ? 1 : -1);
            view_->SyncLayoutSelection();
            SelectFocusedEditText();
            return;
        case kOwnDictionary: {
            const KZDictionaryList* current = Lights().front()->Dictionaries();
            const bool own = Item(kOwnDictionary).Check() != ui::Unchecked;
            // The first light decides for all. A checked or mixed box, or a light without a list,
            // passes no spec; an unchecked box passes the list now in effect, so that it becomes
            // the lights' own.
            ChooseDictionaries(own || current == nullptr ? MaybeText() : MaybeText(current->Spec()));
            return;
        }
        case kChangeDictionaries: {
            const KZDictionaryList* current = Lights().front()->Dictionaries();
            DictionaryListViewWindows dialog(this, view_, current != nullptr ? current->Spec() : std::string(),
                                             kDictionaryFiles | kClueDatabaseFiles);
            EnableOtherWindows(false);
            const int result = dialog.Execute();
            // The other windows are enabled again before the result is looked at, so they also
            // come back after a cancel.
            EnableOtherWindows(true);
            if (result == ui::IdOk) ChooseDictionaries(MaybeText(dialog.Selection()));
            return;
        }
        case kRemoveNumber:
            // Removing a number is treated as typing an empty one. The light ends up with an empty
            // number of its own, and OnEditChanged provides the undo step.
            number_.Clear();
            OnEditChanged(number_, kNumber);
            return;
        default:
            break;
    }
    // A bound radio button reports a click on the one already checked too; that leaves the lights as they
    // are, so a light that follows the grid's gimmick goes on following it.
    for (const GimmickRadio& radio : kGimmickRadios)
        if (radio.id == id && radio.Shows(ShownGimmickType())) return;
    const bool gimmick = id == kNoGimmick || id == kReversible || id == kLatent || id == kMisprint ||
                         id == kSubstitution || id == kPlayfair || id == kAllOccurrences || id == kConsecutive ||
                         id == kInOrder;
    if (gimmick) {
        ApplyChange(kUndoLabel, [&] { ApplyGimmickChoice(id); });
        return;
    }
    // This is the state before the click. A mixed box counts as checked, so the first click on it
    // takes the setting away from all lights and the next one gives it to all.
    const bool checked = Item(id).Check() != ui::Unchecked;
    ApplyChange(kUndoLabel, [&] { ApplyClick(id, checked); });
}

// A checked box removes the light's own setting, and an unchecked one creates it from the value
// now in effect. If one of two lights has its own highlight, the box is mixed and a click removes
// that highlight; a further click gives both lights the colour on the button.
void LightPropertiesViewWindows::ApplyClick(int id, bool checked) {
    // These values are read once before the loop, so every light gets the same one.
    const std::string patternText = pattern_.GetText().substr(0, 999);
    const Colour highlight = highlight_.GetColour();
    const Colour background = background_.GetColour();
    const FontRecord viewFont = view_->Appearance().textFont.Get();
    ChangeLights([&](Light& light) {
        switch (id) {
            case kOwnHighlight:
                light.SetHighlightColour(checked ? nullptr : &highlight);
                break;
            case kOwnBackground:
                light.SetBackgroundColour(checked ? nullptr : &background);
                break;
            case kOwnFont:
                light.SetTextFont(checked ? nullptr : &viewFont);
                break;
            case kOwnNumber:
                // Each light starts from its own automatic number, so several lights keep
                // different numbers when the box is checked for all of them.
                light.SetNumberText(0, checked ? MaybeText() : MaybeText(light.NumberText(false, nullptr)));
                break;
            case kOwnClueNumber:
                light.SetNumberText(1, checked ? MaybeText() : MaybeText(light.NumberText(false, nullptr)));
                break;
            case kOwnEnumeration:
                light.SetEnumeration(checked ? MaybeText() : MaybeText(light.EnumerationText()));
                break;
            case kNoClue:
                // Here checked means that there is no clue, so the click supplies an empty one.
                // Clicking the unchecked box removes the clue, including any text it had.
                light.SetClue(checked ? MaybeText("") : MaybeText(), false);
                break;
            case kNoExplanation:
                light.SetExplanation(checked ? MaybeText("") : MaybeText(), false);
                break;
            case kDecoupled:
                light.SetTextDecoupled(!checked);
                break;
            case kOwnPattern:
                light.SetPattern(checked ? MaybeText() : MaybeText(patternText));
                break;
            case kOwnGimmick:
                light.SetOwnGimmick(!checked, Light::SettingChange::Edit);
                break;
            default:
                break;
        }
    });
}

void LightPropertiesViewWindows::OnEditChanged(PVWControl&, int id) {
    if (Lights().empty()) return;
    // The step is taken before the change and only when another field was being edited. Typing
    // "CAT" as an answer changes the lights three times under one step; going on to the comment
    // takes a second.
    if (id != editingId_) view_->CheckpointUndo(kUndoLabel);
    editingId_ = id;
    // Rich text is not stored per keystroke; editingId_ now marks it as pending for
    // ApplyPendingText.
    if (id == kClue || id == kExplanation) return;
    // A new plain edit has to be added both here and in ApplyTyping. An id missing from this list
    // leaves the text empty, and that empty text is what would be applied to the lights.
    const PVWEdit* edits[] = {&number_,       &clueNumber_, &gridEntry_,       &enumeration_,
                              &answer_,       &pattern_,    &comment_,         &latentLetters_,
                              &misprintFrom_, &misprintTo_, &substitutionKey_, &playfairKey_};
    std::string text;
    for (const PVWEdit* edit : edits) {
        if (edit->Id() == id) text = edit->GetText().substr(0, kTextLimit);
    }
    ApplyTyping(id, text);
    if (id == kAnswer) Item(kLookup).Enable(!text.empty());
    view_->PropertyChanged();
}

// The answer, or the part of it that is selected, is looked up in the dictionaries.
void LightPropertiesViewWindows::LookupAnswer() {
    std::string word = answer_.GetText();
    const auto [start, end] = Item(kAnswer).EditSelection();
    // An empty selection looks up the whole answer. With characters 1 to 3 of "CART" selected the
    // word is "AR"; a selection reaching past the end of the text is ignored.
    if (start < end && static_cast<std::size_t>(end) <= word.size())
        word = word.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    if (!word.empty()) view_->LookupWord(this, kDictionaryLookupCommand, word);
}

void LightPropertiesViewWindows::ApplyTyping(int id, const std::string& text) {
    ChangeLights([&](Light& light) {
        switch (id) {
            case kNumber:
                light.SetNumberText(0, Limited(text));
                break;
            case kClueNumber:
                light.SetNumberText(1, Limited(text));
                break;
            case kGridEntry:
                light.ReplaceText(Limited(text), RenewBoth);
                break;
            case kEnumeration:
                light.SetEnumeration(Limited(text));
                break;
            case kAnswer:
                light.SetAnswerText(Limited(text));
                break;
            case kPattern:
                light.SetPattern(Limited(text));
                break;
            case kComment:
                // Unlike the other fields, an emptied comment is removed rather than stored as an
                // empty text.
                light.SetComment(text.empty() ? MaybeText() : MaybeText(text));
                break;
            // These fields can share slot 0 because a light has one gimmick type at a time. Typing
            // changes only the letters, never the type, and FillGimmicks enables only the fields
            // of the type shown.
            case kLatentLetters:
            case kMisprintFrom:
            case kSubstitutionKey:
            case kPlayfairKey:
                light.SetGimmickLetters(0, text, Light::SettingChange::Edit);
                break;
            case kMisprintTo:
                light.SetGimmickLetters(1, text, Light::SettingChange::Edit);
                break;
            default:
                break;
        }
    });
}

void LightPropertiesViewWindows::OnColourChosen(Colour& colour, int id) {
    if (Lights().empty()) return;
    ApplyChange(kUndoLabel, [&] {
        ChangeLights([&](Light& light) {
            // Two colour buttons report here, and any id but the background's is taken as the
            // highlight. Choosing a colour makes it the light's own without a click on the check
            // box.
            if (id == kBackground)
                light.SetBackgroundColour(&colour);
            else
                light.SetHighlightColour(&colour);
        });
    });
}

void LightPropertiesViewWindows::OnFontChosen(FontRecord& font, int) {
    if (Lights().empty()) return;
    ApplyChange(kUndoLabel, [&] { ChangeLights([&](Light& light) { light.SetTextFont(&font); }); });
}

void LightPropertiesViewWindows::FillDictionaries() {
    bool first = true;
    for (Light* light : Lights()) {
        MergeCheckState(Item(kOwnDictionary), first, light->DictionaryText() ? ui::Checked : ui::Unchecked);
        const KZDictionaryList* list = light->Dictionaries();
        if (list != nullptr && !list->Spec().empty()) ShowDictionarySpec(list->Spec(), first);
        first = false;
    }
}

// The first light's spec becomes the chosen entry; a later light with another leaves none chosen.
void LightPropertiesViewWindows::ShowDictionarySpec(const std::string& spec, bool first) {
    if (first) {
        dictionary_.AddItem(spec, true);
        return;
    }
    // Entry 0 is where the first light's spec is expected after AddItem. Case is ignored, so
    // "Main" and "MAIN" count as the same list. Once the choice has been cleared, later lights
    // cannot bring it back.
    const std::string* top = dictionary_.GetItemValue(0);
    if (!dictionary_.IsUnselected() && (top == nullptr || !platform::EqualsIgnoreCase1252(*top, spec)))
        dictionary_.ClearSelection();
}

void LightPropertiesViewWindows::ChooseDictionaries(const MaybeText& spec) {
    // The refill that follows the change may alter the selection being walked.
    std::vector<Light*> lights = Lights();
    view_->SetDictionaries(&lights, true, spec);
    view_->PropertyChanged();
}

void LightPropertiesViewWindows::OnSelectionChanged(int, int id) {
    if (id != kDictionary || Lights().empty()) return;
    const std::string* chosen = dictionary_.GetSelectedValue();
    // The chosen text is copied before ChooseDictionaries runs, because the refresh that follows
    // may rearrange the entries the pointer refers to.
    ChooseDictionaries(chosen != nullptr ? MaybeText(*chosen) : MaybeText());
}

// Keeps the history in step with the dictionaries: a valid spec is added without being chosen for
// the selected lights, and an invalid one is no longer offered.
void LightPropertiesViewWindows::OnDictionaryChanged(const std::string& spec, bool valid) {
    if (valid)
        dictionary_.AddItem(spec, false);
    else
        dictionary_.RemoveItem(spec);
}

void LightPropertiesViewWindows::StoreDictionaryHistory(bool clear) {
    std::vector<MaybeText> entries;
    // The index stays below Count, so each entry exists and can be dereferenced. The order of the
    // box is the order saved and loaded again by SetupWindow.
    for (int i = 0; i < dictionary_.Count(); ++i) entries.emplace_back(*dictionary_.GetItemValue(i));
    view_->Profile().SaveDictionaryList(entries);
    // Clearing has to follow the saving, or an empty list would be stored.
    if (clear) dictionary_.Clear();
}
