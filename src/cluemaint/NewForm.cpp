/*
 * Gathers what a new clue database needs and leaves it in members for the caller to read; no
 * database file is written here. The constructor loads the remembered values and SetupWindow puts
 * them in the controls. A change to the folder, name or mapping box runs FileNameChanged, which
 * rebuilds path_ and enables or disables OK. OK goes through Create, whose checks must pass before
 * it calls Destroy, and Destroy copies the controls back into the members and the settings.
 */
#include "cluemaint/NewForm.h"

// The Create New Clue Database dialog, checking that the name makes a file name on any desktop and
// handing back what the main window makes the database from.

#include "cluemaint/AlphabetMapping.h"
#include "cluemaint/FormPlacement.h"
#include "persist/FileUtilities.h"
#include "persist/Persist.h"
#include "platform/Files.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TemplateRegistration.h"

namespace {

using N = TNewForm;

const char* const kFormName = "NewForm";
const char* const kDatabaseExtension = ".lvc";
// The full stop is refused too, so a name such as grid.old fails the check and the extension added
// by FileNameChanged is the only one in the file name.
const char* const kRefusedCharacters = "\\\"<>:/|.*?";

// Strips slashes and backslashes from the end, as FileNameChanged puts its own slash between
// folder and name: /data// becomes /data. The size test keeps a lone / as it is.
std::string WithoutTrailingSeparator(std::string folder) {
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    return folder;
}

// OK starts disabled because the name box opens empty. The mapping box is read-only, so a new
// mapping file comes from the chooser, not from typing.
ui::DialogTemplate NewTemplate() {
    using ui::ControlKind;
    using ui::Rect;
    return ui::DialogTemplate{
        107,
        "Create New Clue Database",
        Rect{0, 0, 262, 132},
        {},
        false,
        {
            {ControlKind::Static, N::FolderLabel, "Create in &folder:", Rect{7, 9, 65, 17}},
            {ControlKind::Edit, N::FolderBox, "", Rect{67, 7, 200, 19}},
            {ControlKind::PushButton, N::FolderBrowse, "&Browse...", Rect{205, 6, 255, 20}},
            {ControlKind::Static, N::DatabaseLabel, "Database &name:", Rect{7, 27, 65, 35}},
            {ControlKind::Edit, N::DatabaseBox, "", Rect{67, 25, 200, 37}},
            {ControlKind::Static, N::DescriptionLabel, "&Description:", Rect{7, 45, 65, 53}},
            {ControlKind::MultiLineEdit, N::DescriptionBox, "", Rect{67, 43, 255, 85}},
            {ControlKind::Static, N::MappingLabel, "&Mapping file:", Rect{7, 93, 65, 101}},
            {ControlKind::Edit, N::MappingBox, "", Rect{67, 91, 200, 103}, ui::StyleReadOnly},
            {ControlKind::PushButton, N::MappingChange, "Ch&ange...", Rect{205, 90, 255, 104}},
            {ControlKind::PushButton, ui::IdOk, "&OK", Rect{97, 112, 147, 126}, ui::StyleDefault | ui::StyleDisabled},
            {ControlKind::PushButton, ui::IdCancel, "&Cancel", Rect{151, 112, 201, 126}},
            {ControlKind::PushButton, N::HelpButton, "&Help", Rect{205, 112, 255, 126}},
        }};
}

const ui::TemplateRegistration kNewTemplateRegistration(NewTemplate);

}  // namespace

bool IsValidDatabaseName(const std::string& name) {
    return name.find_first_of(kRefusedCharacters) == std::string::npos;
}

TNewForm::TNewForm(ui::Window* parent) : ui::Dialog(parent, NewTemplate()) {
    Persist settings(Persist::kRead);
    if (!settings.ReadString("ClueDBNewFolder", folder_)) folder_ = DocumentsFolder();
    folder_ = WithoutTrailingSeparator(folder_);
    settings.ReadString("ClueDBNewDescription", description_);
    if (!settings.ReadString("ClueDBNewMapping", mapping_)) mapping_ = ShippedAlphabetMapping();
    // A mapping file that has gone since it was stored leaves the box empty, which holds OK
    // disabled until another file is chosen.
    if (!platform::FileExists(mapping_)) mapping_.clear();
}

void TNewForm::SetupWindow() {
    SetHints(*this, {
                        {FolderBox, "The folder where the database will be created"},
                        {FolderBrowse, "Change the folder"},
                        {DatabaseBox, "The name of the Lorivane Clue Database file"},
                        {DescriptionBox, "An arbitrary description for the clue database"},
                        {MappingBox, "The file showing which characters are alphabetical"},
                        {MappingChange, "Change the mapping file"},
                        {ui::IdOk, "Create the new clue database and close the window"},
                        {HelpButton, "Show detailed help on this window"},
                    });
    Persist settings(Persist::kRead);
    RestorePlacement(*this, settings, kFormName, true);
    Item(FolderBox).SetText(folder_);
    Item(DescriptionBox).SetText(description_);
    Item(MappingBox).SetText(mapping_);
    Item(DatabaseBox).SetText("");
    // Comes after the boxes are filled, since it reads them: it drops the path of an earlier
    // showing and disables OK for the empty name.
    FileNameChanged();
    Item(DatabaseBox).SetFocus();
}

// The controls are read before the base class ends the dialog. The id is not looked at, so the
// values are remembered whichever way the dialog closes.
void TNewForm::Destroy(int id) {
    folder_ = Item(FolderBox).Text();
    description_ = Item(DescriptionBox).Text();
    mapping_ = Item(MappingBox).Text();
    Persist settings(Persist::kWrite);
    settings.WriteString("ClueDBNewFolder", folder_);
    settings.WriteString("ClueDBNewDescription", description_);
    settings.WriteString("ClueDBNewMapping", mapping_);
    SavePlacement(*this, settings, kFormName, true);
    ui::Dialog::Destroy(id);
}

// With folder /data and name crosswords the path is /data/crosswords.lvc. It is rebuilt even while
// a box is empty, so path_ names a usable file only while OK is enabled.
void TNewForm::FileNameChanged() {
    const std::string folder = Item(FolderBox).Text();
    const std::string name = Item(DatabaseBox).Text();
    path_ = folder + "/" + name + kDatabaseExtension;
    Item(ui::IdOk).Enable(!folder.empty() && !name.empty() && !Item(MappingBox).Text().empty());
}

void TNewForm::Create() {
    const std::string folder = Item(FolderBox).Text();
    const std::string name = Item(DatabaseBox).Text();
    const unsigned warning = ui::ButtonsOk | ui::IconExclamation;
    if (!platform::FolderExists(folder)) {
        ui::MessageBox(this, folder + " does not exist.", "Invalid Folder", warning);
        return;
    }
    // Tested before the path is looked up, since a name like a/b would point into another folder.
    if (!IsValidDatabaseName(name)) {
        ui::MessageBox(this, name + " includes invalid characters.", "Invalid Characters In Database Name", warning);
        return;
    }
    // No is the default button, and any answer but Yes leaves the dialog open with its text
    // intact. Yes deletes nothing here; the old file is still there when the dialog closes.
    if (platform::FileExists(path_) &&
        ui::MessageBox(this, path_ + " already exists.\nDo you want to replace it?", "Overwrite File",
                       ui::ButtonsYesNo | ui::DefaultButton2 | ui::IconExclamation) != ui::IdYes)
        return;
    Destroy(ui::IdOk);
}

bool TNewForm::OnCommand(int id) {
    switch (id) {
        case HelpButton:
            return ShowFormHelp(*this);
        case ui::IdOk:
            // The command counts as handled even when OK is disabled, so that an incomplete form
            // neither closes nor falls through to the base class.
            if (Item(ui::IdOk).IsEnabled()) Create();
            return true;
        case FolderBrowse: {
            ui::FileRequest request;
            request.title = "Clue Database Folder";
            request.folder = Item(FolderBox).Text();
            if (ui::ChooseFile(this, ui::FileDialogKind::Folder, request))
                Item(FolderBox).SetText(WithoutTrailingSeparator(request.path));
            FileNameChanged();
            return true;
        }
        case MappingChange: {
            ui::FileRequest request;
            request.title = "Alphabet Mapping File";
            request.filter = "Alphabet mapping files (*.kzm)|*.kzm|All Files (*.*)|*.*";
            request.defaultExtension = "kzm";
            request.path = Item(MappingBox).Text();
            if (ui::ChooseFile(this, ui::FileDialogKind::Open, request)) Item(MappingBox).SetText(request.path);
            FileNameChanged();
            return true;
        }
        default:
            return ui::Dialog::OnCommand(id);
    }
}

bool TNewForm::OnKeyDown(int key, unsigned keyState) {
    return FormHelpKey(*this, key) || ui::Dialog::OnKeyDown(key, keyState);
}

bool TNewForm::OnNotify(int id, ui::Notification what, ui::NotifyData& data) {
    // The description is left out, as neither the path nor the state of OK depends on it.
    if (what == ui::Notification::Changed && (id == FolderBox || id == DatabaseBox || id == MappingBox)) {
        FileNameChanged();
        return true;
    }
    return ui::Dialog::OnNotify(id, what, data);
}
