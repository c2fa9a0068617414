/*
 * Asks for a folder, has it scanned for crossword files and gives the caller the clue rows that
 * were found. Execute notes the caller's vector, OK leads through OnCommand to Harvest, and
 * Harvest starts the scan, which calls ShowProgress as it goes. ShowProgress updates the second
 * window, lets waiting input through and answers whether to go on. The visibility of that window
 * is the stop signal between the two dialogs, so it must be shown before the scan starts. The
 * folder, the check box and both windows' placements are kept in the settings.
 */
#include "cluemaint/ImportCrosswordFiles.h"

// The Import Crossword Files dialog and its progress window, which stays live while the folder walk
// runs so that Stop can end it early.

#include "cluemaint/ClueDatabaseModel.h"
#include "cluemaint/FormPlacement.h"
#include "persist/FileUtilities.h"
#include "persist/Persist.h"
#include "platform/Files.h"
#include "platform/ui/Application.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TemplateRegistration.h"

namespace {

// These two names tell the stored placements of the two windows apart; changing one loses the
// place users have stored under it.
const char* const kFormName = "ImportCrosswordFiles";
const char* const kProgressName = "SearchProgress";

ui::DialogTemplate ProgressTemplate() {
    using ui::ControlKind;
    using ui::Rect;
    using P = TSearchProgress;
    // The button marked Stop carries IdCancel, so it needs no command handler of its own:
    // cancelling reaches the Destroy override below.
    return ui::DialogTemplate{
        109,
        "Searching for Crosswords",
        Rect{0, 0, 260, 84},
        {},
        false,
        {
            {ControlKind::Static, P::FolderLabel, "Currently searching folder:", Rect{7, 9, 95, 17}},
            {ControlKind::Edit, P::FolderBox, "", Rect{97, 7, 253, 19}, ui::StyleReadOnly},
            {ControlKind::Static, P::CrosswordLabel, "Last crossword searched:", Rect{7, 25, 95, 33}},
            {ControlKind::Edit, P::CrosswordBox, "", Rect{97, 23, 253, 35}, ui::StyleReadOnly},
            {ControlKind::Static, P::CluesLabel, "Number of clues found:", Rect{7, 41, 95, 49}},
            {ControlKind::Edit, P::CluesBox, "", Rect{97, 39, 150, 51}, ui::StyleReadOnly},
            {ControlKind::PushButton, ui::IdCancel, "&Stop", Rect{105, 62, 155, 76}, ui::StyleDefault},
        }};
}

const ui::TemplateRegistration kProgressTemplateRegistration(ProgressTemplate);

ui::DialogTemplate ImportTemplate() {
    using ui::ControlKind;
    using ui::Rect;
    using D = TImportCrosswordFiles;
    // OK starts disabled and is enabled once the folder box has text.
    return ui::DialogTemplate{
        105,
        "Import Crossword Files",
        Rect{0, 0, 262, 80},
        {},
        false,
        {
            {ControlKind::GroupBox, D::FolderGroup, "&Folder", Rect{7, 4, 255, 50}},
            {ControlKind::Edit, D::FolderBox, "", Rect{13, 18, 196, 30}},
            {ControlKind::PushButton, D::FolderBrowse, "&Browse...", Rect{200, 17, 249, 31}},
            {ControlKind::CheckBox, D::IncludeSubfolders, "&Search subfolders", Rect{13, 36, 120, 46},
             ui::StyleAutoCheck},
            {ControlKind::PushButton, ui::IdOk, "&OK", Rect{97, 58, 147, 72}, ui::StyleDefault | ui::StyleDisabled},
            {ControlKind::PushButton, ui::IdCancel, "&Cancel", Rect{151, 58, 201, 72}},
            {ControlKind::PushButton, D::HelpButton, "&Help", Rect{205, 58, 255, 72}},
        }};
}

const ui::TemplateRegistration kImportTemplateRegistration(ImportTemplate);

}  // namespace

// Create comes first because the hints and the placement need the window and its controls to
// exist. The window is not shown here; Harvest does that when a scan begins.
TSearchProgress::TSearchProgress(ui::Window* parent) : ui::Dialog(parent, ProgressTemplate()) {
    Create();
    SetHints(*this, {{FolderBox, "The folder currently being searched"},
                     {CrosswordBox, "The location of the last Lorivane Crossword file to be searched"},
                     {CluesBox, "The total number of clues found"},
                     {ui::IdCancel, "Stop the search process"}});
    Persist settings(Persist::kRead);
    RestorePlacement(*this, settings, kProgressName, true);
}

// F1 is tried first, and the base class sees the key only when it was something else.
bool TSearchProgress::OnKeyDown(int key, unsigned keyState) {
    return FormHelpKey(*this, key) || ui::Dialog::OnKeyDown(key, keyState);
}

// The placement is saved here and not in Destroy, because Destroy merely hides the window, which
// may be shown again for a later scan.
TSearchProgress::~TSearchProgress() {
    Persist settings(Persist::kWrite);
    SavePlacement(*this, settings, kProgressName, true);
}

// A null folder or file leaves its box as it was, so a call that reports just a new file keeps the
// current folder on show. The count is rewritten on each call.
void TSearchProgress::Report(const std::string* folder, const std::string* file, std::size_t clues) {
    if (folder) Item(FolderBox).SetText(*folder);
    if (file) Item(CrosswordBox).SetText(FileTitle(*file));
    Item(CluesBox).SetText(std::to_string(clues));
}

// Replaces the base behaviour without calling it, so the window survives and ShowProgress can
// still ask whether it is visible. The parent is enabled before the hide because Windows passes
// activation to another window when the active one disappears, and a disabled parent couldn't take
// it.
void TSearchProgress::Destroy(int) {
    if (Parent()) Parent()->Enable(true);
    Show(false);
}

// The harvest gets two callbacks into the model, one for an answer's letters and one for a
// crossword's entry in the database list. Both hold the model by reference, so it must outlive
// this dialog.
TImportCrosswordFiles::TImportCrosswordFiles(ui::Window* parent, ClueDatabaseModel& model)
    : ui::Dialog(parent, ImportTemplate()),
      model_(model),
      harvest_([&model](const std::string& answer) { return model.AnswerLetters(answer); },
               [&model](const std::string& description, const std::string& title, const std::string& author,
                        const std::string& file) {
                   return model.Databases().FindOrAddCrossword(description, title, author, file);
               }) {
    Persist settings(Persist::kRead);
    settings.ReadString("ClueDBImportCrosswordFolder", folder_);
    int include = 1;
    settings.ReadInteger("ClueDBImportCrosswordIncludeSubfolders", include);
    includeSubfolders_ = include != 0;
}

// The progress window goes before the dialog's window, its parent.
TImportCrosswordFiles::~TImportCrosswordFiles() { progress_.reset(); }

// Only the address of rows is kept, so the vector must live until Execute returns.
int TImportCrosswordFiles::Execute(std::vector<KZDatabaseList::ClueRow>& rows) {
    rows_ = &rows;
    return ui::Dialog::Execute();
}

void TImportCrosswordFiles::SetupWindow() {
    SetHints(*this, {
                        {FolderBox, "The folder where the Lorivane Crossword files are located"},
                        {FolderBrowse, "Change the folder"},
                        {IncludeSubfolders, "Whether the folders below the one specified should be searched"},
                        {ui::IdOk, "Start importing clues from Lorivane Crossword files and close the window"},
                        {ui::IdCancel, "Close the window without importing clues"},
                        {HelpButton, "Show detailed help on this window"},
                    });
    Persist settings(Persist::kRead);
    RestorePlacement(*this, settings, kFormName, true);
    Item(FolderBox).SetText(folder_);
    Item(IncludeSubfolders).SetCheck(includeSubfolders_ ? ui::Checked : ui::Unchecked);
    // A remembered folder makes OK usable at once; with none, OK waits for text in the box.
    Item(ui::IdOk).Enable(!folder_.empty());
    Item(FolderBox).SetFocus();
}

// The controls are read before the base class closes the window. The choices are stored whichever
// id closes the dialog, so they are not tied to a completed import.
void TImportCrosswordFiles::Destroy(int id) {
    folder_ = Item(FolderBox).Text();
    includeSubfolders_ = Item(IncludeSubfolders).Check() == ui::Checked;
    Persist settings(Persist::kWrite);
    settings.WriteString("ClueDBImportCrosswordFolder", folder_);
    settings.WriteInteger("ClueDBImportCrosswordIncludeSubfolders", includeSubfolders_ ? 1 : 0);
    SavePlacement(*this, settings, kFormName, true);
    ui::Dialog::Destroy(id);
}

// Returns false to end the scan. Visibility is tested twice: first in case the window is already
// hidden, then again after the message pump, since that is where a click on Stop is handled.
// Without the pump the click would wait until the scan was over.
bool TImportCrosswordFiles::ShowProgress(const std::string* folder, const std::string* file) {
    if (!progress_->IsVisible()) return false;
    progress_->Report(folder, file, harvest_.Count());
    ui::PumpWaitingMessages();
    return progress_->IsVisible();
}

void TImportCrosswordFiles::Harvest() {
    const std::string folder = Item(FolderBox).Text();
    if (!platform::FolderExists(folder)) {
        ui::MessageBox(this, folder + " does not exist.", "Invalid Folder", ui::ButtonsOk | ui::IconExclamation);
        return;
    }
    // Drops what an earlier scan gathered, so that its rows are not handed over a second time.
    harvest_.Clear();
    // A child of this dialog's window, so that it takes input while the dialog is modal.
    if (!progress_) progress_ = std::make_unique<TSearchProgress>(this);
    progress_->Item(TSearchProgress::FolderBox).SetText(folder);
    progress_->Show();
    // The scan pumps messages, so without this a second OK could enter Harvest again while the
    // first is still running.
    Enable(false);
    harvest_.ScanFolder(
        folder, Item(IncludeSubfolders).Check() == ui::Checked,
        [this](const std::string* subfolder, const std::string* file) { return ShowProgress(subfolder, file); });
    // Needed after a scan that ran to its end; after Stop the progress window has already enabled
    // the dialog. It again comes before the hide.
    Enable(true);
    progress_->Show(false);
    if (const std::string skipped = SkippedFilesReport(harvest_.Skipped()); !skipped.empty())
        ui::MessageBox(this, skipped, "Import Crossword Files", ui::ButtonsOk | ui::IconInformation);
    *rows_ = harvest_.Rows();
    // A scan ended by Stop also comes this way: the harvest's rows are handed over and the dialog
    // closes with IdOk.
    Destroy(ui::IdOk);
}

bool TImportCrosswordFiles::OnCommand(int id) {
    switch (id) {
        case HelpButton:
            return ShowFormHelp(*this);
        case ui::IdOk:
            // The button's state is checked here too, so an IdOk command that arrives while the
            // folder box is empty does nothing.
            if (Item(ui::IdOk).IsEnabled()) Harvest();
            return true;
        case FolderBrowse: {
            ui::FileRequest request;
            request.title = "Choose the folder to look in";
            request.folder = Item(FolderBox).Text();
            // The box changes only when a folder was chosen; cancelling the chooser leaves the
            // typed text alone.
            if (ui::ChooseFile(this, ui::FileDialogKind::Folder, request)) Item(FolderBox).SetText(request.path);
            Item(ui::IdOk).Enable(!Item(FolderBox).Text().empty());
            return true;
        }
        default:
            return ui::Dialog::OnCommand(id);
    }
}

bool TImportCrosswordFiles::OnKeyDown(int key, unsigned keyState) {
    return FormHelpKey(*this, key) || ui::Dialog::OnKeyDown(key, keyState);
}

// Keeps OK in step with typing in the folder box. Whether the folder exists is left to Harvest, so
// a half-typed path raises no message.
bool TImportCrosswordFiles::OnNotify(int id, ui::Notification what, ui::NotifyData& data) {
    if (id == FolderBox && what == ui::Notification::Changed) {
        Item(ui::IdOk).Enable(!Item(FolderBox).Text().empty());
        return true;
    }
    return ui::Dialog::OnNotify(id, what, data);
}
