/*
 * Asks for a database file and two patterns, and has the model fetch the matching clues as rows
 * for the caller. Execute notes the caller's vector, SetupWindow fills the boxes from the
 * settings, and OK leads through OnCommand to Import. A successful import moves its rows to the
 * caller and closes the dialog through Destroy, which stores the boxes again; a failed one shows
 * the model's error and leaves the dialog open for another try. OK is enabled only while the
 * database box has text.
 */
#include "cluemaint/ImportDatabaseFile.h"

// The Import Clue Database dialog: clues of another database whose answers and comments match two
// patterns, copied as new rows in the open database's letters.

#include "cluemaint/ClueDatabaseModel.h"
#include "cluemaint/FormPlacement.h"
#include "persist/FileUtilities.h"
#include "persist/Persist.h"
#include "platform/ui/Application.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TemplateRegistration.h"

namespace {

using D = TImportDatabaseFile;

const char* const kFormName = "ImportDatabaseFile";

// The boxes kept in the settings.
constexpr struct {
    // The edit whose text is stored under the setting beside it. SetupWindow and Destroy both walk
    // this table, so a box added here is restored and saved without further code.
    int id;
    const char* setting;
} kStoredBoxes[] = {{D::DatabaseFile, "ClueDBImportDatabaseFile"},
                    {D::AnswerPattern, "ClueDBImportDatabaseAnswer"},
                    {D::CommentPattern, "ClueDBImportDatabaseComment"}};

ui::DialogTemplate ImportTemplate() {
    using ui::ControlKind;
    using ui::Rect;
    // The patterns start empty and do not affect OK, which is disabled here until a database file
    // is named.
    return ui::DialogTemplate{
        104,
        "Import Clue Database",
        Rect{0, 0, 262, 80},
        {},
        false,
        {
            {ControlKind::Static, D::DatabaseLabel, "&Database file:", Rect{7, 9, 65, 17}},
            {ControlKind::Edit, D::DatabaseFile, "", Rect{67, 7, 200, 19}},
            {ControlKind::PushButton, D::DatabaseFileBrowse, "&Change...", Rect{205, 6, 255, 20}},
            {ControlKind::Static, D::AnswerLabel, "&Answer pattern:", Rect{7, 27, 65, 35}},
            {ControlKind::Edit, D::AnswerPattern, "", Rect{67, 25, 200, 37}},
            {ControlKind::Static, D::CommentLabel, "Co&mment pattern:", Rect{7, 45, 65, 53}},
            {ControlKind::Edit, D::CommentPattern, "", Rect{67, 43, 200, 55}},
            {ControlKind::PushButton, ui::IdOk, "&OK", Rect{97, 60, 147, 74}, ui::StyleDefault | ui::StyleDisabled},
            {ControlKind::PushButton, ui::IdCancel, "&Cancel", Rect{151, 60, 201, 74}},
            {ControlKind::PushButton, D::HelpButton, "&Help", Rect{205, 60, 255, 74}},
        }};
}

const ui::TemplateRegistration kImportTemplateRegistration(ImportTemplate);

}  // namespace

// Keeps a reference to the model, which must outlive the dialog. The settings are not read until
// SetupWindow, when there are boxes to put them in.
TImportDatabaseFile::TImportDatabaseFile(ui::Window* parent, ClueDatabaseModel& model)
    : ui::Dialog(parent, ImportTemplate()), model_(model) {}

// The vector is held by address until the dialog ends, so it must outlive this call. Import is the
// one place that writes to it.
int TImportDatabaseFile::Execute(std::vector<KZDatabaseList::ClueRow>& rows) {
    rows_ = &rows;
    return ui::Dialog::Execute();
}

void TImportDatabaseFile::SetupWindow() {
    SetHints(*this, {
                        {DatabaseFile, "The database file where the clues are stored"},
                        {DatabaseFileBrowse, "Change the location of the database file"},
                        {AnswerPattern, "Enter a pattern here to import clues to matching answers only"},
                        {CommentPattern, "Enter a pattern here to import clues with a matching comment only"},
                        {ui::IdOk, "Start importing clues and close the window"},
                        {ui::IdCancel, "Close the window without importing clues"},
                        {HelpButton, "Show detailed help on this window"},
                    });
    Persist settings(Persist::kRead);
    for (const auto& box : kStoredBoxes) {
        std::string text;
        // A box without a stored text keeps the empty text from the template.
        if (settings.ReadString(box.setting, text)) Item(box.id).SetText(text);
    }
    RestorePlacement(*this, settings, kFormName, true);
    // Comes after the loop above, since it depends on the restored file name.
    Item(ui::IdOk).Enable(!Item(DatabaseFile).Text().empty());
    Item(DatabaseFile).SetFocus();
}

// Runs for whichever id closes the dialog, so the boxes are stored even without an import. Their
// texts are read before the base class takes the window down.
void TImportDatabaseFile::Destroy(int id) {
    Persist settings(Persist::kWrite);
    for (const auto& box : kStoredBoxes) settings.WriteString(box.setting, Item(box.id).Text());
    SavePlacement(*this, settings, kFormName, true);
    ui::Dialog::Destroy(id);
}

// Starts the chooser at the file already named, or in the documents folder when the box is empty.
// Cancelling keeps the old text.
void TImportDatabaseFile::Browse() {
    ui::FileRequest request;
    request.title = "Database File";
    request.filter = "Lorivane Clue Database (*.lvc)|*.lvc|Any File (*.*)|*.*";
    request.defaultExtension = "lvc";
    const std::string current = Item(DatabaseFile).Text();
    if (current.empty())
        request.folder = DocumentsFolder();
    else
        request.path = current;
    if (ui::ChooseFile(this, ui::FileDialogKind::Open, request)) Item(DatabaseFile).SetText(request.path);
    Item(ui::IdOk).Enable(!Item(DatabaseFile).Text().empty());
}

// Hands the file and both patterns to the model and closes the dialog only on success.
void TImportDatabaseFile::Import() {
    // The rows are gathered in a local vector first, so a failed import leaves the caller's vector
    // untouched, even if some rows had been found before the error.
    std::vector<KZDatabaseList::ClueRow> found;
    std::string error;
    bool imported = false;
    {
        // The inner block ends the wait cursor before a message box can appear; otherwise the user
        // would answer the error under an hourglass.
        ui::WaitCursor wait;
        imported = model_.ImportDatabase(Item(DatabaseFile).Text(), Item(AnswerPattern).Text(),
                                         Item(CommentPattern).Text(), found, error);
    }
    if (!imported) {
        ui::MessageBox(this, error, "Clue Database Access Failed", ui::ButtonsOk | ui::IconExclamation);
        return;
    }
    *rows_ = std::move(found);
    // The rows must be in the caller's vector by now, since this ends Execute.
    Destroy(ui::IdOk);
}

bool TImportDatabaseFile::OnCommand(int id) {
    switch (id) {
        case HelpButton:
            return ShowFormHelp(*this);
        case ui::IdOk:
            // An IdOk command is ignored while the button is disabled, so Import does not run with
            // an empty file name.
            if (Item(ui::IdOk).IsEnabled()) Import();
            return true;
        case DatabaseFileBrowse:
            Browse();
            return true;
        default:
            return ui::Dialog::OnCommand(id);
    }
}

// The help key takes precedence; other keys keep their usual meaning in the dialog.
bool TImportDatabaseFile::OnKeyDown(int key, unsigned keyState) {
    return FormHelpKey(*this, key) || ui::Dialog::OnKeyDown(key, keyState);
}

// Follows edits of the file name only. The patterns may be left empty, so changes to them go to
// the base class.
bool TImportDatabaseFile::OnNotify(int id, ui::Notification what, ui::NotifyData& data) {
    if (id == DatabaseFile && what == ui::Notification::Changed) {
        Item(ui::IdOk).Enable(!Item(DatabaseFile).Text().empty());
        return true;
    }
    return ui::Dialog::OnNotify(id, what, data);
}
