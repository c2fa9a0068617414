/*
 * Fills an edit window from a clue row, notes which fields the user touches, and hands those
 * fields back to the host as a row. Edit loads the boxes and clears changes_; change notifications
 * then set bits in it through Track, and UpdateApply decides from them whether Apply is enabled.
 * Apply and QueryClose both rely on that button's state, so whatever alters changes_ has to be
 * followed by UpdateApply while the window stays open. Menu and keyboard commands for the two rich
 * text boxes meet in OnCommand. The display format is the baseline against which clue texts are
 * read and written, and it is loaded in the constructor and stored in the destructor.
 */
#include "cluemaint/ClueEditor.h"

// The Clue Editor, a modeless window for writing a new clue or changing the selected ones, with the
// display format stored as a fixed little-endian record, so that the settings read the same on
// every machine.

#include <cstdlib>
#include <utility>

#include "cluemaint/ClueDatabaseModel.h"
#include "cluemaint/FormPlacement.h"
#include "persist/Persist.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Help.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/TemplateRegistration.h"
#include "richtext/RichBaseLogic.h"
#include "richtext/RichEditTransfer.h"

namespace {

const char* const kFormName = "ClueEditor";
const char* const kCaption = "Clue Editor";
const char* const kChangedCaption = "Clue Changed";
// 160 twips at 20 to the point is an 8-point font.
constexpr int kDefaultHeightTwips = 160;
constexpr int kTwipsPerPoint = 20;
constexpr int kScreenDpi = 96;  // font dialogs take heights in the pixels of a 96-dot screen
constexpr int kPointsPerInch = 72;
// Stands in the date picker when a row carries no date; whether a date counts is told by the
// picker's check box, not by this value.
const CalendarDate kNoDate{2000, 1, 1};

// The characters of the Insert Special Character submenu, by their code page 1252 codes.
struct SpecialCharacter {
    const char* caption;
    unsigned char code;
};
constexpr SpecialCharacter kSpecialCharacters[] = {
    {"Tab\tCtrl+Alt+Tab", 9},          {"Cop&yright Symbol\tCtrl+Alt+A", 169}, {"E&n Dash\tCtrl+Num -", 150},
    {"E&m Dash\tCtrl+Alt+Num -", 151}, {"B&ullet\tCtrl+Alt+B", 149},           {"&Open Single Quote", 145},
    {"C&lose Single Quote", 146},      {"St&raight Single Quote", 39},         {"Op&en Double Quote", 147},
    {"Clo&se Double Quote", 148},      {"Str&aight Double Quote", 34},
};

// The date picker has a check box of its own, and the editor reads that box as whether there is a
// date to apply. Apply is the default button, which is why the rich boxes hand a plain Enter to it
// in OnNotify.
ui::DialogTemplate EditorTemplate() {
    using ui::ControlKind;
    using ui::Rect;
    using E = TClueEditor;
    return ui::DialogTemplate{
        101,
        kCaption,
        Rect{0, 0, 280, 222},
        {},
        false,
        {
            {ControlKind::Static, E::AnswerLabel, "Ans&wer:", Rect{7, 9, 45, 17}},
            {ControlKind::Edit, E::AnswerBox, "", Rect{50, 7, 273, 19}},
            {ControlKind::GroupBox, E::ClueGroup, "Cl&ue", Rect{7, 24, 273, 82}},
            {ControlKind::RichEdit, E::ClueBox, "", Rect{12, 35, 268, 77}},
            {ControlKind::GroupBox, E::ExplanationGroup, "E&xplanation", Rect{7, 86, 273, 144}},
            {ControlKind::RichEdit, E::ExplanationBox, "", Rect{12, 97, 268, 139}},
            {ControlKind::Static, E::CommentLabel, "Co&mment:", Rect{7, 152, 45, 160}},
            {ControlKind::Edit, E::CommentBox, "", Rect{50, 150, 273, 162}},
            {ControlKind::Static, E::DateLabel, "&Date last used:", Rect{7, 171, 62, 179}},
            {ControlKind::DatePicker, E::DateLastUsed, "", Rect{64, 168, 200, 181}, ui::StyleDateCheckBox},
            {ControlKind::PushButton, E::ApplyButton, "&Apply", Rect{7, 200, 57, 214}, ui::StyleDefault},
            {ControlKind::PushButton, E::CloseButton, "&Close", Rect{62, 200, 112, 214}},
            {ControlKind::PushButton, E::HelpButton, "&Help", Rect{117, 200, 167, 214}},
            {ControlKind::PushButton, E::DisplayFontButton, "Display &Font...", Rect{203, 200, 273, 214}},
        }};
}

const ui::TemplateRegistration kEditorTemplateRegistration(EditorTemplate);

// Writes the low byte first by shifting, so the machine's own byte order plays no part: 160 is
// stored as A0 00 00 00. Signed fields are cast to unsigned by the caller and cast back after
// GetLE.
void PutLE(DisplayFormatRecord& record, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) record[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

std::uint32_t GetLE(const DisplayFormatRecord& record, std::size_t at) {
    std::uint32_t value = 0;
    // Starts at the highest byte, so that each shift makes room for the next lower one.
    for (int i = 3; i >= 0; --i) value = (value << 8) | record[at + i];
    return value;
}

// Offsets of the record's fields.
enum RecordField : std::size_t {
    // Offsets into the stored settings: six 4-byte numbers from 0 to 23, two single bytes, then 32
    // bytes of face name from 26 to 57. Moving one would make settings already stored read back
    // wrongly.
    kSizeAt = 0,
    kMaskAt = 4,
    kEffectsAt = 8,
    kHeightAt = 12,
    kOffsetAt = 16,
    kColourAt = 20,
    kCharSetAt = 24,
    kPitchAt = 25,
    kFaceAt = 26,
    kFaceSize = 32,
};

// Takes the height's absolute value, since font heights may be negative, and rounds to the nearest
// point: -11 pixels gives (11 * 72 + 48) / 96 = 8 points.
int PointsOfPixels(std::int32_t height) { return (std::abs(height) * kPointsPerInch + kScreenDpi / 2) / kScreenDpi; }

// The result is negative, which in a Windows logical font asks for the character height rather
// than the cell height. Adding 720, half of the 1440 twips in an inch, rounds to the nearest
// pixel: 160 twips gives -(15360 + 720) / 1440 = -11, which PointsOfPixels turns back into 8
// points.
std::int32_t PixelsOfTwips(int twips) { return -(twips * kScreenDpi + 720) / 1440; }

ui::Date ToDate(const CalendarDate& date) { return ui::Date{date.year, date.month, date.day}; }

// Both of the editor's font dialogs offer outline fonts only, and the text colour beside the font.
ui::FontRequest FontRequestFor(const CharFormat& format) {
    ui::FontRequest request;
    request.font = CharFormatToLogFont(format, kScreenDpi, 100);
    request.colour = EffectiveTextColour(format);
    request.offerColour = true;
    request.scalableOnly = true;
    return request;
}

}  // namespace

DisplayFormatRecord PackDisplayFormat(const CharFormat& format) {
    // Zeroed first, so that the bytes after a short face name are zeros and end it.
    DisplayFormatRecord record{};
    PutLE(record, kSizeAt, kDisplayFormatRecordSize);
    PutLE(record, kMaskAt, format.Mask);
    PutLE(record, kEffectsAt, format.Effects);
    PutLE(record, kHeightAt, static_cast<std::uint32_t>(format.Height));
    PutLE(record, kOffsetAt, static_cast<std::uint32_t>(format.Offset));
    PutLE(record, kColourAt, format.TextColour);
    record[kCharSetAt] = format.CharSet;
    record[kPitchAt] = format.PitchAndFamily;
    // At most 31 bytes of the name are kept, which leaves the last byte of the field as a zero; a
    // longer name is cut.
    const std::string face = format.FaceName.substr(0, kFaceSize - 1);
    std::copy(face.begin(), face.end(), record.begin() + kFaceAt);
    return record;
}

CharFormat UnpackDisplayFormat(const DisplayFormatRecord& record) {
    CharFormat format;
    format.Mask = GetLE(record, kMaskAt);
    format.Effects = GetLE(record, kEffectsAt);
    format.Height = static_cast<std::int32_t>(GetLE(record, kHeightAt));
    format.Offset = static_cast<std::int32_t>(GetLE(record, kOffsetAt));
    format.TextColour = GetLE(record, kColourAt);
    format.CharSet = record[kCharSetAt];
    format.PitchAndFamily = record[kPitchAt];
    const auto face = record.begin() + kFaceAt;
    // Stops at the first zero or after 31 bytes, so a record whose name field has no terminator is
    // still read within its bounds.
    format.FaceName.assign(face, std::find(face, face + (kFaceSize - 1), '\0'));
    return format;
}

// The general defaults are set first and then overridden, so the order matters: the height, face,
// pitch and character set given here must come last.
CharFormat DefaultDisplayFormat() {
    CharFormat format;
    SetDefaultCharFormat(format);
    format.Height = kDefaultHeightTwips;
    format.SetFace("Tahoma");
    format.PitchAndFamily = 0;
    format.CharSet = 0;
    return format;
}

TClueEditor::TClueEditor(ClueEditorHost& host) : ui::Dialog(host.EditorOwner(), EditorTemplate()), host_(host) {
    Persist settings(Persist::kRead);
    int smart = 1;
    // Smart quotes are on unless the settings say otherwise, since smart starts at 1.
    settings.ReadInteger("ClueDBSmartQuotes", smart);
    smartQuotes_ = smart != 0;
    DisplayFormatRecord record;
    // The record is unpacked only after a successful read; otherwise displayFormat_ stays as it
    // was and the uninitialised record is not looked at.
    if (settings.ReadBinary("ClueDBDisplayFont", record.data(), record.size()))
        displayFormat_ = UnpackDisplayFormat(record);
    Create();
    SetHints(*this, {
                        {AnswerBox, "The answer which the clue leads to"},
                        {ClueBox, "The clue for the specified answer"},
                        {ExplanationBox, "The explanation of the clue"},
                        {CommentBox, "Arbitrary text associated with the clue"},
                        {DateLastUsed, "The date the clue was last used in a crossword"},
                        {ApplyButton, "Save the changes to the clue"},
                        {CloseButton, "Close the window"},
                        {HelpButton, "Show detailed help on this window"},
                        {DisplayFontButton, "The font used for the Clue and Explanation boxes"},
                    });
    // Done after Create, because the boxes must exist before they can be given a format.
    for (const int box : {ClueBox, ExplanationBox})
        ui::RichEdit(Item(box)).SetDefaultFormat(ToTextFormat(displayFormat_));
    placement_ = RestorePlacement(*this, settings, kFormName, true);
    // With a stored placement the window counts as placed, and the first Edit does not centre it.
    placed_ = placement_.has_value();
}

// The smart quotes choice and the display font live only in memory while the editor exists; this
// is where they reach the settings.
TClueEditor::~TClueEditor() {
    Persist settings(Persist::kWrite);
    settings.WriteInteger("ClueDBSmartQuotes", smartQuotes_ ? 1 : 0);
    const DisplayFormatRecord record = PackDisplayFormat(displayFormat_);
    settings.WriteBinary("ClueDBDisplayFont", record.data(), record.size());
    // A window never placed has no place of its own to keep: it opens over the main window again.
    if (placed_) SavePlacement(*this, settings, kFormName, true);
}

// Loads a row and shows the window. Whatever was in the boxes is overwritten without a question,
// so a caller that must keep unapplied changes has to settle them through QueryClose first.
void TClueEditor::Edit(const KZDatabaseList::ClueRow& row, bool newClue) {
    newClue_ = newClue;
    Item(AnswerBox).SetText(row.entryFull);
    Item(CommentBox).SetText(row.entryComment);
    const struct {
        int box;
        const std::string& text;
    } boxes[] = {{ClueBox, row.entryClue}, {ExplanationBox, row.entryNotes}};
    for (const auto& box : boxes) {
        ui::RichEdit edit(Item(box.box));
        // The default format is set before the runs, and the same format is passed to the RTF
        // reader, because stored texts state only their differences from it. StoredText uses it
        // again on the way out.
        edit.SetDefaultFormat(ToTextFormat(displayFormat_));
        edit.SetRuns(RtfToRichRuns(box.text, &displayFormat_));
    }
    // A modified time of 0 means no date. The picker then shows 1 January 2000, unticked for an
    // existing clue but ticked for a new one, since UpdateApply demands a date there.
    const std::optional<CalendarDate> date = row.modified ? CalendarDateOf(row.modified) : std::nullopt;
    Item(DateLastUsed).SetDate(ToDate(date.value_or(kNoDate)));
    Item(DateLastUsed).SetCheck(date || newClue ? ui::Checked : ui::Unchecked);
    SetText(row.entryFull.empty() ? kCaption : row.entryFull + " - " + kCaption);
    // Cleared only after the boxes, the date and the check box are filled, so that bits set by
    // change notifications during the filling are not taken for the user's edits.
    changes_ = 0;
    UpdateApply();
    // The exchange marks the window as placed at its first showing, so later calls leave it where
    // the user put it, and the destructor will save its place.
    if (!std::exchange(placed_, true) && host_.EditorOwner() != nullptr) CentreOver(*host_.EditorOwner());
    Show();
    // A maximised placement is applied once the window is visible, and the exchange empties
    // placement_ so that a later Edit does not maximise the window again.
    if (placement_ && placement_->zoomed) SetPlacement(*std::exchange(placement_, std::nullopt));
    Item(ClueBox).SetFocus();
}

// Sets or clears one ClueEditFields bit. With EditClue (0x02) and EditDate (0x20) set, changes_ is
// 0x22; unticking the date brings it back to 0x02.
void TClueEditor::Track(unsigned field, bool changed) {
    changes_ = changed ? (changes_ | field) : (changes_ & ~field);
    UpdateApply();
}

// Apply needs at least one change, a non-empty answer and a non-empty clue; a new clue also needs
// its date ticked. An existing clue may be applied with the date unticked, which leaves EditDate
// out of the changes.
void TClueEditor::UpdateApply() {
    const bool dated = !newClue_ || Item(DateLastUsed).Check() == ui::Checked;
    Item(ApplyButton)
        .Enable(changes_ != 0 && !Item(AnswerBox).Text().empty() && ui::RichEdit(Item(ClueBox)).Length() > 0 && dated);
}

// A box's content as stored: RTF that states only how it differs from the display format.
std::string TClueEditor::StoredText(int box) const {
    const ui::RichEdit edit(Item(box));
    // An empty box gives an empty string, not RTF without text.
    return edit.Length() == 0 ? std::string() : RichRunsToRtf(edit.Runs(), &displayFormat_);
}

void TClueEditor::Apply() {
    // Enter in a rich box and QueryClose come here without a click on the button, so the button's
    // state is checked as the single test of whether the contents can be applied.
    if (!Item(ApplyButton).IsEnabled()) return;
    KZDatabaseList::ClueRow row;
    // A new clue sends all its fields. For existing rows only the changed ones are filled in, and
    // changes_ tells the host which those are: an empty text whose bit is set was emptied by the
    // user, while one without its bit means nothing.
    if (newClue_ || (changes_ & EditClue)) row.entryClue = StoredText(ClueBox);
    if (newClue_ || (changes_ & EditExplanation)) row.entryNotes = StoredText(ExplanationBox);
    if (newClue_ || (changes_ & EditAnswer)) {
        row.entryFull = Item(AnswerBox).Text();
        // The letters are derived from the answer by the host, so they are set together with it
        // and under the same condition.
        row.entryLetters = host_.AnswerLetters(row.entryFull);
    }
    if (newClue_ || (changes_ & EditComment)) row.entryComment = Item(CommentBox).Text();
    if ((newClue_ || (changes_ & EditDate)) && Item(DateLastUsed).Check() == ui::Checked) {
        const ui::Date date = Item(DateLastUsed).GetDate();
        row.modified = FileTimeOfDate({date.year, date.month, date.day});
    }
    host_.ApplyRows(row, newClue_, changes_);
    if (newClue_) {
        // Ready for the next clue of the same answer.
        Item(ClueBox).SetFocus();
        ui::RichEdit clue(Item(ClueBox));
        // Selecting the whole clue lets the next typing replace it, while the answer and the other
        // boxes keep their contents.
        clue.SetSelection(0, clue.Length());
    }
    // Cleared after ApplyRows, which needs the bits. Apply then stays disabled until something is
    // changed again.
    changes_ = 0;
    UpdateApply();
}

// Unapplied changes are never dropped without a question.
bool TClueEditor::QueryClose() {
    if (changes_ == 0) return true;
    if (Item(ApplyButton).IsEnabled()) {
        const int answer = ui::MessageBox(this, "Do you want to save the changes you made?", kChangedCaption,
                                          ui::ButtonsYesNoCancel | ui::IconQuestion);
        if (answer == ui::IdYes) Apply();
        return answer != ui::IdCancel;
    }
    return ui::MessageBox(this, "The changes you made will be discarded.", kChangedCaption,
                          ui::ButtonsOkCancel | ui::IconExclamation) == ui::IdOk;
}

// Hides the window rather than destroying it, so Edit can show it again. Clearing changes_ keeps
// discarded edits from raising the question a second time.
void TClueEditor::Close() {
    if (!QueryClose()) return;
    changes_ = 0;
    Show(false);
    host_.EditorClosed();
}

void TClueEditor::ChooseDisplayFont() {
    ui::FontRequest request = FontRequestFor(displayFormat_);
    // The display format keeps the pitch alone of its font's pitch and family.
    request.font.pitchAndFamily &= platform::LogFont::kPitchBits;
    // Rounds the height to whole points before the dialog shows it: 165 twips becomes 175 / 20 *
    // 20 = 160, and 170 becomes 180. Without a valid size in the mask the height from
    // FontRequestFor stands.
    if (displayFormat_.Mask & CFM_SIZE)
        request.font.height = PixelsOfTwips((displayFormat_.Height + 10) / kTwipsPerPoint * kTwipsPerPoint);
    if (!ui::ChooseFont(this, request)) return;
    // Reached only when the dialog is accepted, so Cancel leaves the format untouched. The size is
    // passed as points times ten.
    FontDataToCharFormat(request.font, PointsOfPixels(request.font.height) * 10, request.colour, displayFormat_);
    displayFormat_.PitchAndFamily &= platform::LogFont::kPitchBits;
    // The new look marks nothing as changed: the default format is set silently.
    for (const int box : {ClueBox, ExplanationBox})
        ui::RichEdit(Item(box)).SetDefaultFormat(ToTextFormat(displayFormat_));
}

// Serves bold, italic and underline through a pointer to the member of TextFormat. The effect is
// switched off only when the whole selection has it; a partly bold selection first becomes all
// bold, and the next toggle makes none of it bold. Only the given part is applied, so the rest of
// the formatting stays mixed as it was.
void TClueEditor::ToggleEffect(bool ui::TextFormat::*effect, unsigned part) {
    ui::RichEdit edit(Item(TargetBox()));
    ui::TextFormat format;
    const unsigned shared = edit.SelectionFormat(format);
    format.*effect = !((shared & part) && format.*effect);
    edit.ApplyToSelection(format, part);
}

void TClueEditor::ChooseSelectionFont() {
    ui::RichEdit edit(Item(TargetBox()));
    ui::TextFormat format;
    edit.SelectionFormat(format);
    ui::FontRequest request = FontRequestFor(ToCharFormat(format));
    // A selection without a colour of its own starts the dialog at the window's text colour.
    request.colour = format.colour.value_or(WindowTextColour);
    if (!ui::ChooseFont(this, request)) return;
    // Starts from the selection's format, so that what the font dialog does not cover is carried
    // over before all parts are applied.
    CharFormat chosen = ToCharFormat(format);
    FontDataToCharFormat(request.font, PointsOfPixels(request.font.height) * 10, request.colour, chosen);
    edit.ApplyToSelection(ToTextFormat(chosen), ui::PartAll);
}

ui::Menu TClueEditor::RichEditMenu() const {
    std::vector<ui::MenuTemplate> special;
    for (const SpecialCharacter& c : kSpecialCharacters) {
        // The command id carries the character code, so OnCommand gets the character back by
        // subtraction and needs no entry of its own for each: the bullet is MenuInsertFirst + 149.
        special.push_back({c.caption, MenuInsertFirst + c.code});
        // Separators follow Tab and Bullet, which splits the submenu into Tab, the symbols and the
        // quotes.
        if (c.code == 9 || c.code == 149) special.push_back({});
    }
    ui::Menu menu({{"Insert &Special Character", 0, special},
                   {"S&mart Quotes", MenuSmartQuotes},
                   {},
                   {"&Undo\tCtrl+Z", MenuUndo},
                   {},
                   {"Cu&t\tCtrl+X", MenuCut},
                   {"&Copy\tCtrl+C", MenuCopy},
                   {"&Paste\tCtrl+V", MenuPaste},
                   {},
                   {"&Bold\tCtrl+B", MenuBold},
                   {"&Italics\tCtrl+I", MenuItalics},
                   {"&Underline\tCtrl+U", MenuUnderline},
                   {},
                   {"Font...\tCtrl+F", MenuFont}});
    menu.SetHelpContext(cluemaint::EditorMenuHelpContext);
    return menu;
}

void TClueEditor::OnCommandState(ui::CommandState& state) {
    const ui::RichEdit edit(Item(TargetBox()));
    ui::TextFormat format;
    const unsigned shared = edit.SelectionFormat(format);
    const auto [start, end] = edit.Selection();
    switch (state.id) {
        case MenuSmartQuotes:
            state.checked = smartQuotes_;
            break;
        case MenuUndo:
            state.enabled = edit.CanUndo();
            break;
        case MenuCut:
        case MenuCopy:
            state.enabled = start != end;
            break;
        case MenuPaste:
            state.enabled = edit.CanPaste();
            break;
        case MenuBold:
            // An effect is ticked only when the whole selection shares it, the same test by which
            // ToggleEffect decides to switch it off.
            state.checked = (shared & ui::PartBold) && format.bold;
            break;
        case MenuItalics:
            state.checked = (shared & ui::PartItalic) && format.italic;
            break;
        case MenuUnderline:
            state.checked = (shared & ui::PartUnderline) && format.underline;
            break;
        default:
            break;
    }
}

bool TClueEditor::OnKeyDown(int key, unsigned keyState) {
    if (key != ui::KeyF1) return ui::Dialog::OnKeyDown(key, keyState);
    ui::Help::Instance().Show(this, cluemaint::EditorHelpContext);
    return true;
}

bool TClueEditor::OnCommand(int id) {
    ui::RichEdit edit(Item(TargetBox()));
    // Codes 1 to 255 are inserted as a single code page 1252 byte, replacing the selection; code 0
    // is left out by the strict comparison.
    if (id > MenuInsertFirst && id <= MenuInsertFirst + 255) {
        edit.ReplaceSelection(std::string(1, static_cast<char>(id - MenuInsertFirst)));
        return true;
    }
    switch (id) {
        case ApplyButton:
            Apply();
            return true;
        case CloseButton:
            Close();
            return true;
        case DisplayFontButton:
            ChooseDisplayFont();
            return true;
        case HelpButton:
            ui::Help::Instance().Show(this, cluemaint::EditorHelpContext);
            return true;
        case MenuSmartQuotes:
            smartQuotes_ = !smartQuotes_;
            return true;
        case MenuUndo:
            edit.Undo();
            return true;
        case MenuCut:
            edit.Cut();
            return true;
        case MenuCopy:
            edit.Copy();
            return true;
        case MenuPaste:
            edit.Paste();
            return true;
        case MenuBold:
            ToggleEffect(&ui::TextFormat::bold, ui::PartBold);
            return true;
        case MenuItalics:
            ToggleEffect(&ui::TextFormat::italic, ui::PartItalic);
            return true;
        case MenuUnderline:
            ToggleEffect(&ui::TextFormat::underline, ui::PartUnderline);
            return true;
        case MenuFont:
            ChooseSelectionFont();
            return true;
        default:
            return ui::Dialog::OnCommand(id);
    }
}

bool TClueEditor::OnNotify(int id, ui::Notification what, ui::NotifyData& data) {
    using ui::Notification;
    const bool richBox = id == ClueBox || id == ExplanationBox;
    // Does not return, so the base class still gets the focus notification. target_ keeps the rich
    // box last used.
    if (richBox && what == Notification::FocusGained) target_ = id;
    if (what == Notification::Changed) {
        switch (id) {
            case AnswerBox: {
                const std::string answer = Item(AnswerBox).Text();
                SetText(answer.empty() ? kCaption : answer + " - " + kCaption);
                Track(EditAnswer, true);
                return true;
            }
            case ClueBox:
                Track(EditClue, true);
                return true;
            case ExplanationBox:
                Track(EditExplanation, true);
                return true;
            case CommentBox:
                Track(EditComment, true);
                return true;
            case DateLastUsed:
                // Unlike the texts, the date can take its change back: unticking it clears
                // EditDate, and the date of existing rows is then not sent.
                Track(EditDate, Item(DateLastUsed).Check() == ui::Checked);
                return true;
            default:
                break;
        }
    }
    if (richBox && what == Notification::ContextMenu) {
        // Set here too, so that the menu's commands go to the box that was right-clicked.
        target_ = id;
        RichEditMenu().Track(*this, data.point);
        return true;
    }
    if (richBox && what == Notification::CharTyped && smartQuotes_ && (data.key == '\'' || data.key == '"')) {
        target_ = id;
        ui::RichEdit edit(Item(id));
        const std::string text = edit.PlainText();
        const int caret = edit.Selection().first;
        // The character before the caret decides between an opening and a closing quote; 0 stands
        // for the start of the text.
        const char previous = caret > 0 && caret <= static_cast<int>(text.size()) ? text[caret - 1] : 0;
        const char quote = ChooseSmartQuote(static_cast<char>(data.key), previous);
        // When ChooseSmartQuote gives 0 the typed character itself goes in. Returning true reports
        // the key as handled, as the quote is already inserted.
        edit.ReplaceSelection(std::string(1, quote != 0 ? quote : static_cast<char>(data.key)));
        return true;
    }
    if (richBox && what == Notification::KeyDown) {
        target_ = id;
        // Plain Enter is the default button's, Apply, as from any box of the editor: it starts no line,
        // and does nothing while Apply is disabled.
        if (data.keyState == ui::NoKeys && data.key == ui::KeyReturn) {
            Apply();
            return true;
        }
        const unsigned control = ui::ControlHeld;
        const unsigned controlAlt = ui::ControlHeld | ui::AltHeld;
        // The key state is compared as a whole, so Ctrl+Alt+B gives the bullet and not bold, and
        // Ctrl+Shift+B matches nothing. Combinations not listed, such as Ctrl+Z, give 0 and go on
        // to the base class.
        const int command = data.keyState == control && data.key == 'B'                  ? MenuBold
                            : data.keyState == control && data.key == 'I'                ? MenuItalics
                            : data.keyState == control && data.key == 'U'                ? MenuUnderline
                            : data.keyState == control && data.key == 'F'                ? MenuFont
                            : data.keyState == controlAlt && data.key == 'A'             ? MenuInsertFirst + 169
                            : data.keyState == controlAlt && data.key == 'B'             ? MenuInsertFirst + 149
                            : data.keyState == controlAlt && data.key == ui::KeyTab      ? MenuInsertFirst + 9
                            : data.keyState == control && data.key == ui::KeySubtract    ? MenuInsertFirst + 150
                            : data.keyState == controlAlt && data.key == ui::KeySubtract ? MenuInsertFirst + 151
                                                                                         : 0;
        if (command != 0) return OnCommand(command);
    }
    return ui::Dialog::OnNotify(id, what, data);
}
