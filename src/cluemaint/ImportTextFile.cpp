/*
 * Moves clue rows between a delimited text file and the caller's vector, in a direction set by the
 * mode. The constructor creates the window once; each SetMode call then sets the mode, loads that
 * mode's choices into the controls and runs the dialog. OK leads to Run, which checks the file and
 * the columns before it imports into the vector or exports from it. The struct shown_ carries the
 * choices between the settings and the controls, and Destroy writes them back on closing. The mode
 * must be set before the settings are touched, because it is part of their names.
 */
#include "cluemaint/ImportTextFile.h"

// The Import and Export Text File dialog, one dialog in two modes over the clue text file format,
// keeping each mode's choices between openings; an import hands back the rows of the lines it took,
// also when it stopped at a line it refused.

#include <chrono>
#include <cstdlib>
#include <utility>

#include "cluemaint/ClueDatabaseModel.h"
#include "cluemaint/ClueTextFile.h"
#include "cluemaint/FormPlacement.h"
#include "persist/FileUtilities.h"
#include "persist/Persist.h"
#include "platform/Files.h"
#include "platform/ReplacementFile.h"
#include "platform/ui/Application.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TemplateRegistration.h"

namespace {

using E = TImportTextFile;

const char* const kFormName = "ImportTextFile";
// The highest number that fits the two digits allowed below; the two constants must change
// together.
constexpr int kHighestColumn = 99;
constexpr int kColumnDigits = 2;
// Day numbers count from 30 December 1899; 36526 is 1 January 2000.
constexpr int kDefaultDayNumber = 36526;

// The column edits, their up-downs and their settings' names, in the order answer, clue,
// explanation, comment.
struct ColumnControl {
    // The edit holds the number that counts: saving and running both read its text, and the
    // up-down merely changes it.
    int edit;
    int spin;
    const char* setting;
};
constexpr ColumnControl kColumns[] = {
    {E::AnswerColumn, E::AnswerSpin, "ClueDBPortTextAnswerColumn"},
    {E::ClueColumn, E::ClueSpin, "ClueDBPortTextClueColumn"},
    {E::NotesColumn, E::NotesSpin, "ClueDBPortTextNotesColumn"},
    {E::CommentColumn, E::CommentSpin, "ClueDBPortTextCommentColumn"},
};

// Ties a radio button to the character it stands for. OtherButton has no entry, since its
// character comes from the separator box; code that finds no match here falls back to it.
struct SeparatorButton {
    int id;
    char separator;
};
constexpr SeparatorButton kSeparatorButtons[] = {
    {E::CommaButton, ','}, {E::ColonButton, ':'}, {E::VerticalLineButton, '|'}, {E::TabButton, '\t'}};

// The mode's number ends the setting's name, so import and export remember their own choices.
std::string Setting(const char* name, TImportTextFile::Mode mode) {
    // The number is part of the stored name, so renumbering the modes would cut users off from
    // their saved choices. A mode numbered 1, for instance, would keep its separator under
    // ClueDBPortTextSeparator1.
    return name + std::to_string(static_cast<int>(mode));
}

// Adds the days to the starting date and lets the calendar types work out months and leap years.
// Day 0 is 30 December 1899 itself, and day 2 is 1 January 1900.
ui::Date DateOfDayNumber(int day) {
    using namespace std::chrono;
    const year_month_day date{sys_days{1899y / December / 30} + days{day}};
    return ui::Date{int(date.year()), int(unsigned(date.month())), int(unsigned(date.day()))};
}

// The reverse of DateOfDayNumber, so a date survives being saved and loaded: 1 January 1900 gives
// 2 again.
int DayNumberOf(const ui::Date& date) {
    using namespace std::chrono;
    // The type std::chrono::day is written in full because the variable being declared is also
    // called day, and it already hides the type inside its own initializer.
    const sys_days day{year{date.year} / month{unsigned(date.month)} / std::chrono::day{unsigned(date.day)}};
    return int((day - sys_days{1899y / December / 30}).count());
}

ui::DialogTemplate TextFileTemplate() {
    using ui::ControlKind;
    using ui::Rect;
    // Each up-down names the edit it belongs to as its last value, which is how a click reaches
    // the right number. StyleGroup on the first radio button starts the group in which the five
    // exclude one another. The title, the column numbers and the separator given here are starting
    // values that SetMode and LoadSettings replace.
    return ui::DialogTemplate{
        106,
        "Import Text File",
        Rect{0, 0, 262, 168},
        {},
        false,
        {
            {ControlKind::GroupBox, E::TextFileGroup, "&Text file", Rect{7, 4, 255, 34}},
            {ControlKind::Edit, E::TextFileBox, "", Rect{13, 18, 196, 30}},
            {ControlKind::PushButton, E::TextFileBrowse, "&Change...", Rect{200, 17, 249, 31}},
            {ControlKind::GroupBox, E::ColumnsGroup, "Columns", Rect{7, 38, 130, 120}},
            {ControlKind::Static, E::AnswerLabel, "&Answer:", Rect{13, 52, 70, 60}},
            {ControlKind::Edit, E::AnswerColumn, "1", Rect{75, 50, 105, 62}, ui::StyleNumber},
            {ControlKind::UpDown, E::AnswerSpin, "", Rect{105, 50, 115, 62}, ui::StyleSetBuddyInt, E::AnswerColumn},
            {ControlKind::Static, E::ClueLabel, "Cl&ue:", Rect{13, 68, 70, 76}},
            {ControlKind::Edit, E::ClueColumn, "2", Rect{75, 66, 105, 78}, ui::StyleNumber},
            {ControlKind::UpDown, E::ClueSpin, "", Rect{105, 66, 115, 78}, ui::StyleSetBuddyInt, E::ClueColumn},
            {ControlKind::Static, E::NotesLabel, "E&xplanation:", Rect{13, 84, 70, 92}},
            {ControlKind::Edit, E::NotesColumn, "3", Rect{75, 82, 105, 94}, ui::StyleNumber},
            {ControlKind::UpDown, E::NotesSpin, "", Rect{105, 82, 115, 94}, ui::StyleSetBuddyInt, E::NotesColumn},
            {ControlKind::Static, E::CommentLabel, "Co&mment:", Rect{13, 100, 70, 108}},
            {ControlKind::Edit, E::CommentColumn, "4", Rect{75, 98, 105, 110}, ui::StyleNumber},
            {ControlKind::UpDown, E::CommentSpin, "", Rect{105, 98, 115, 110}, ui::StyleSetBuddyInt, E::CommentColumn},
            {ControlKind::GroupBox, E::SeparatorGroup, "&Separator", Rect{137, 38, 255, 120}},
            {ControlKind::RadioButton, E::CommaButton, "Comma", Rect{143, 50, 200, 60},
             ui::StyleGroup | ui::StyleAutoCheck},
            {ControlKind::RadioButton, E::ColonButton, "Colon", Rect{143, 62, 200, 72}, ui::StyleAutoCheck},
            {ControlKind::RadioButton, E::VerticalLineButton, "Vertical line", Rect{143, 74, 220, 84},
             ui::StyleAutoCheck},
            {ControlKind::RadioButton, E::TabButton, "Tab", Rect{143, 86, 200, 96}, ui::StyleAutoCheck},
            {ControlKind::RadioButton, E::OtherButton, "Other", Rect{143, 98, 190, 108}, ui::StyleAutoCheck},
            {ControlKind::Edit, E::SeparatorBox, ",", Rect{195, 97, 215, 109}, ui::StyleDisabled},
            {ControlKind::Static, E::DateLabel, "&Date last used:", Rect{7, 129, 62, 137}},
            {ControlKind::DatePicker, E::DateLastUsed, "", Rect{64, 126, 200, 139}},
            {ControlKind::PushButton, ui::IdOk, "&OK", Rect{97, 148, 147, 162}, ui::StyleDefault},
            {ControlKind::PushButton, ui::IdCancel, "&Cancel", Rect{151, 148, 201, 162}},
            {ControlKind::PushButton, E::HelpButton, "&Help", Rect{205, 148, 255, 162}},
        }};
}

const ui::TemplateRegistration kTextFileTemplateRegistration(TextFileTemplate);

}  // namespace

// The window is created here and not on execution, because SetMode fills and shows or hides
// controls before it runs the dialog. The model is kept by reference and must outlive the dialog;
// progress and keep are moved in.
TImportTextFile::TImportTextFile(ui::Window* parent, ClueDatabaseModel& model, ClueTextProgress progress, KeepRows keep)
    : ui::Dialog(parent, TextFileTemplate()), model_(model), progress_(std::move(progress)), keep_(std::move(keep)) {
    shown_.date = DateOfDayNumber(kDefaultDayNumber);
    Create();
}

// For an export, rows is what gets written; for an import, it receives the result. It is held by
// address while the dialog runs. The mode is stored before LoadSettings, which builds the
// settings' names from it.
int TImportTextFile::SetMode(std::vector<KZDatabaseList::ClueRow>& rows, Mode mode) {
    rows_ = &rows;
    mode_ = mode;
    SetText(mode_ == ImportMode ? "Import Text File" : "Export Text File");
    LoadSettings();
    const bool importing = mode_ == ImportMode;
    // The date is given to imported clues and plays no part in an export, so its label and picker
    // are hidden there.
    Item(DateLabel).Show(importing);
    Item(DateLastUsed).Show(importing);
    UpdateOk();
    Item(TextFileBox).SetFocus();
    return Execute();
}

// Sets up what is the same in both modes; LoadSettings does the rest on each opening.
void TImportTextFile::SetupWindow() {
    SetHints(*this, {
                        {TextFileBox, "The text file where the clues are stored"},
                        {TextFileBrowse, "Change the location of the text file"},
                        {AnswerColumn, "The column number used for the Answer field"},
                        {ClueColumn, "The column number used for the Clue field"},
                        {NotesColumn, "The column number used for the Explanation field (0 means there no column)"},
                        {CommentColumn, "The column number used for the Comment field (0 means there is no column)"},
                        {AnswerSpin, "Change the column number used for the Answer field"},
                        {ClueSpin, "Change the column number used for the Clue field"},
                        {NotesSpin, "Change the column number used for the Explanation field"},
                        {CommentSpin, "Change the column number used for the Comment field"},
                        {ColonButton, "Set the field separator to :"},
                        {VerticalLineButton, "Set the field separator to |"},
                        {TabButton, "Set the field separator to a tab character"},
                        {OtherButton, "Set the field separator to another specified character"},
                        {SeparatorBox, "The character used as a field separator"},
                        {DateLastUsed, "The date when the clues were last used in a crossword"},
                        {ui::IdOk, "Start importing clues and close the window"},
                        {ui::IdCancel, "Close the window without importing clues"},
                        {HelpButton, "Show detailed help on this window"},
                    });
    for (const ColumnControl& column : kColumns) {
        Item(column.edit).SetLimit(kColumnDigits);
        // The range starts at 0 because 0 stands for a column the file does not have.
        Item(column.spin).SetRange(0, kHighestColumn);
    }
    // The separator is a single character, and Run takes just the first one of this box.
    Item(SeparatorBox).SetLimit(1);
}

void TImportTextFile::LoadSettings() {
    Persist settings(Persist::kRead);
    // An export without a file of its own starts with none: offered the file just imported, it
    // would write the clues over where they came from. An import keeps what the box showed.
    if (mode_ == ExportMode) shown_.textFile.clear();
    settings.ReadString(Setting("ClueDBPortTextTextFile", mode_), shown_.textFile);
    std::string separator;
    // A missing or empty separator becomes a comma. The text must not be empty, as its first
    // character is looked at further down.
    if (!settings.ReadString(Setting("ClueDBPortTextSeparator", mode_), separator) || separator.empty())
        separator = ",";
    shown_.separator = separator;
    // The array and kColumns share one order, so index 0 is the answer in both. The numbers are
    // stored as the user sees them, counted from 1.
    for (std::size_t i = 0; i < shown_.columns.size(); ++i)
        settings.ReadInteger(Setting(kColumns[i].setting, mode_), shown_.columns[i]);
    // Starts from the default on each load, so a date left over from the other mode is not taken
    // along.
    int day = kDefaultDayNumber;
    settings.ReadInteger(Setting("ClueDBPortTextDateLastUsed", mode_), day);
    shown_.date = DateOfDayNumber(day);
    RestorePlacement(*this, settings, kFormName, true);

    Item(TextFileBox).SetText(shown_.textFile);
    for (std::size_t i = 0; i < shown_.columns.size(); ++i) {
        // The up-down gets the number first and the edit second, so the edit ends up with the
        // loaded number whatever the up-down wrote into it.
        Item(kColumns[i].spin).SetPosition(shown_.columns[i]);
        Item(kColumns[i].edit).SetText(std::to_string(shown_.columns[i]));
    }
    Item(DateLastUsed).SetDate(shown_.date);
    // Other stands unless the character has a button of its own: a stored tab picks TabButton,
    // while a stored semicolon matches nothing and leaves OtherButton.
    int chosen = OtherButton;
    for (const SeparatorButton& button : kSeparatorButtons) {
        if (separator.front() == button.separator) chosen = button.id;
    }
    Item(chosen).SetCheck(ui::Checked);
    Item(SeparatorBox).SetText(separator);
    // Comes after the separator box is filled, because for Other the box keeps its text and is
    // just enabled for typing.
    ChooseSeparator(chosen);
}

// Takes the choices from the controls into shown_ and stores them under the current mode, so it
// must run while the controls still exist.
void TImportTextFile::SaveSettings() {
    Persist settings(Persist::kWrite);
    shown_.textFile = Item(TextFileBox).Text();
    shown_.separator = Item(SeparatorBox).Text();
    shown_.date = Item(DateLastUsed).GetDate();
    settings.WriteString(Setting("ClueDBPortTextTextFile", mode_), shown_.textFile);
    settings.WriteString(Setting("ClueDBPortTextSeparator", mode_), shown_.separator);
    for (std::size_t i = 0; i < shown_.columns.size(); ++i) {
        const std::string text = Item(kColumns[i].edit).Text();
        // An emptied column box keeps the number it had before: with 3 loaded and the box cleared,
        // 3 is stored again and not 0.
        if (!text.empty()) shown_.columns[i] = std::atoi(text.c_str());
        settings.WriteInteger(Setting(kColumns[i].setting, mode_), shown_.columns[i]);
    }
    // The date goes into the settings as a single day number, the form LoadSettings expects.
    settings.WriteInteger(Setting("ClueDBPortTextDateLastUsed", mode_), DayNumberOf(shown_.date));
    SavePlacement(*this, settings, kFormName, true);
}

// Saving comes before the base class closes the window. It happens for whichever id ends the
// dialog, so choices are remembered without a completed run.
void TImportTextFile::Destroy(int id) {
    SaveSettings();
    ui::Dialog::Destroy(id);
}

// For a button in the table, writes its character into the separator box and locks the box. For
// OtherButton no entry matches, so the text stays and the box opens for typing. The box therefore
// holds the separator in either case, and Run need not ask which button is checked.
void TImportTextFile::ChooseSeparator(int button) {
    for (const SeparatorButton& choice : kSeparatorButtons) {
        if (choice.id == button) Item(SeparatorBox).SetText(std::string(1, choice.separator));
    }
    Item(SeparatorBox).Enable(button == OtherButton);
    UpdateOk();
}

// OK needs both a separator and a file name. Run relies on this when it takes the first character
// of the separator box without testing it.
void TImportTextFile::UpdateOk() {
    Item(ui::IdOk).Enable(!Item(SeparatorBox).Text().empty() && !Item(TextFileBox).Text().empty());
}

void TImportTextFile::Browse() {
    ui::FileRequest request;
    request.title = "Text File";
    request.filter = "Text File (*.txt)|*.txt|Any File (*.*)|*.*";
    request.defaultExtension = "txt";
    // The chooser does not ask about replacing a file because Run does so itself. That also covers
    // a path typed into the box, and spares the user a second question.
    request.overwritePrompt = false;
    const std::string current = Item(TextFileBox).Text();
    if (current.empty())
        request.folder = DocumentsFolder();
    else
        request.path = current;
    // An import picks a file to open and an export one to save; cancelling either leaves the box
    // unchanged.
    if (ui::ChooseFile(this, mode_ == ImportMode ? ui::FileDialogKind::Open : ui::FileDialogKind::Save, request))
        Item(TextFileBox).SetText(request.path);
    UpdateOk();
}

// Turns the column numbers shown to the user into indexes counted from 0. At the first box that
// does not hold a number it says so, puts the focus there and returns false; columns may then be
// partly filled and must not be used.
bool TImportTextFile::ReadColumns(std::array<int, 4>& columns) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const std::string text = Item(kColumns[i].edit).Text();
        // The text is checked before conversion because atoi gives 0 for text that is no number,
        // which would pass as a missing column.
        if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
            ui::MessageBox(this, "'" + text + "' is not a valid column number", "Invalid Column",
                           ui::ButtonsOk | ui::IconExclamation);
            Item(kColumns[i].edit).SetFocus();
            return false;
        }
        // Column 3 becomes index 2, and 0 becomes -1, the index for no column.
        columns[i] = std::atoi(text.c_str()) - 1;
    }
    return true;
}

// Does the import or export. The questions and checks come first, so a return before the work
// begins leaves the dialog open and both the file and the caller's rows unchanged.
void TImportTextFile::Run() {
    const std::string path = Item(TextFileBox).Text();
    // Only a clear Yes goes on. The second button is the default, so pressing Enter without
    // reading keeps the existing file.
    if (mode_ == ExportMode && platform::FileExists(path) &&
        ui::MessageBox(this, path + " already exists.\nDo you want to replace it?", "Overwrite File",
                       ui::ButtonsYesNo | ui::DefaultButton2 | ui::IconExclamation) != ui::IdYes)
        return;
    if (mode_ == ImportMode && !IsImportableTextFile(path)) {
        ui::MessageBox(this, path + " doesn't seem to be an ANSI text file", "Invalid File",
                       ui::ButtonsOk | ui::IconExclamation);
        return;
    }
    std::array<int, 4> indexes{};
    if (!ReadColumns(indexes)) return;
    // The order answer, clue, explanation, comment is that of kColumns, which ReadColumns
    // followed.
    const ClueTextColumns columns{indexes[0], indexes[1], indexes[2], indexes[3]};
    const char separator = Item(SeparatorBox).Text().front();
    std::string failure;
    bool done = false;
    {
        // Lasts for the inner block alone, so the normal pointer is back before the result is
        // reported.
        ui::WaitCursor wait;
        if (mode_ == ImportMode) {
            const ui::Date date = Item(DateLastUsed).GetDate();
            // The chosen date is passed on as a file time, and the model supplies the letters for
            // each answer through the callback.
            ClueTextImport imported = ImportClueText(
                path, separator, columns, FileTimeOfDate({date.year, date.month, date.day}),
                [this](const std::string& answer) { return model_.AnswerLetters(answer); }, progress_);
            // A message does not by itself mean failure: an import read to its end may have kept
            // rows and still name lines.
            failure = imported.Message();
            // Read to its end, the file was imported, but for the lines it names when it kept any;
            // stopped early, the dialog stays open and the rows read so far are kept.
            done = imported.outcome == ClueTextImport::Complete && (failure.empty() || !imported.rows.empty());
            // After an early stop the rows go straight to keep_, when there is one, because the
            // dialog stays open and a second run would overwrite them in the caller's vector. That
            // vector is then cleared, so the same rows don't arrive twice. Without keep_ the
            // partial rows are left in the vector, where the next run replaces them.
            if (!done && keep_ && !imported.rows.empty()) {
                keep_(std::move(imported.rows));
                rows_->clear();
            } else {
                *rows_ = std::move(imported.rows);
            }
        } else if (std::string refused; !ExportClueText(path, *rows_, separator, columns, &refused)) {
            // The export fills refused when it fails, and the text is built into the message for
            // the user.
            failure = FileNotWrittenMessage(path, "Clues couldn't be exported to the text file", refused);
        } else {
            done = true;
        }
    }
    // Shown while the dialog is still open, so it can serve as the message's parent. An import
    // that kept rows but names some lines reports them here and then closes.
    if (!failure.empty())
        ui::MessageBox(this, failure, mode_ == ImportMode ? "Clue Import Error" : "Clue Export Error",
                       ui::ButtonsOk | ui::IconExclamation);
    // Otherwise the dialog stays as it is, and the user can correct the file, the separator or the
    // columns and press OK again.
    if (done) Destroy(ui::IdOk);
}

bool TImportTextFile::OnCommand(int id) {
    switch (id) {
        case HelpButton:
            return ShowFormHelp(*this);
        case ui::IdOk:
            // Run starts only while OK is enabled, which ensures that the separator and the path
            // are not empty.
            if (Item(ui::IdOk).IsEnabled()) Run();
            return true;
        case TextFileBrowse:
            Browse();
            return true;
        default:
            return ui::Dialog::OnCommand(id);
    }
}

bool TImportTextFile::OnKeyDown(int key, unsigned keyState) {
    return FormHelpKey(*this, key) || ui::Dialog::OnKeyDown(key, keyState);
}

bool TImportTextFile::OnNotify(int id, ui::Notification what, ui::NotifyData& data) {
    // The named buttons are recognised as a run of ids from CommaButton to TabButton, so an id
    // placed between them would also be treated as a separator button.
    if (what == ui::Notification::Clicked && (id == OtherButton || (id >= CommaButton && id <= TabButton))) {
        ChooseSeparator(id);
        return true;
    }
    // The two boxes UpdateOk looks at. The column boxes are not followed here; ReadColumns checks
    // them when OK is pressed.
    if (what == ui::Notification::Changed && (id == TextFileBox || id == SeparatorBox)) {
        UpdateOk();
        return true;
    }
    return ui::Dialog::OnNotify(id, what, data);
}
