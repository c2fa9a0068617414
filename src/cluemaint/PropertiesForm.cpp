/*
 * Shows one database of a list it does not own and saves its description on OK. ShowDatabase
 * stores the list and the index, then runs the dialog; SetupWindow and Destroy both work through
 * those two members, so the dialog has to be opened by ShowDatabase and the list has to outlive
 * it. SetupWindow keeps the description as read, and Destroy compares the box with it to decide
 * whether there is anything to write. A failed read or write ends in a message box and is not
 * passed back to the caller.
 */
#include "cluemaint/PropertiesForm.h"

// The Clue Database Information form, showing where the open database is and what it holds, and
// writing its description back only when changed.

#include "cluemaint/ClueDatabaseModel.h"
#include "cluemaint/FormPlacement.h"
#include "persist/Persist.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TemplateRegistration.h"

namespace {

using F = TPropertiesForm;

const char* const kFormName = "PropertiesForm";

// The description is the one box not marked read-only here, as SetupWindow settles that once it
// knows whether the database was read and can be written.
ui::DialogTemplate PropertiesTemplate() {
    using ui::ControlKind;
    using ui::Rect;
    return ui::DialogTemplate{108,
                              "Clue Database Information",
                              Rect{0, 0, 262, 128},
                              {},
                              false,
                              {
                                  {ControlKind::Static, F::DatabaseLabel, "Database:", Rect{7, 9, 55, 17}},
                                  {ControlKind::Edit, F::DatabaseBox, "", Rect{57, 7, 255, 19}, ui::StyleReadOnly},
                                  {ControlKind::Static, F::AnswersLabel, "Answers:", Rect{7, 27, 55, 35}},
                                  {ControlKind::Edit, F::AnswersBox, "", Rect{57, 25, 120, 37}, ui::StyleReadOnly},
                                  {ControlKind::Static, F::CluesLabel, "Clues:", Rect{130, 27, 160, 35}},
                                  {ControlKind::Edit, F::CluesBox, "", Rect{162, 25, 225, 37}, ui::StyleReadOnly},
                                  {ControlKind::Static, F::DescriptionLabel, "&Description:", Rect{7, 45, 55, 53}},
                                  {ControlKind::MultiLineEdit, F::DescriptionBox, "", Rect{57, 43, 255, 100}},
                                  {ControlKind::PushButton, ui::IdOk, "&OK", Rect{97, 108, 147, 122}, ui::StyleDefault},
                                  {ControlKind::PushButton, ui::IdCancel, "&Cancel", Rect{151, 108, 201, 122}},
                                  {ControlKind::PushButton, F::HelpButton, "&Help", Rect{205, 108, 255, 122}},
                              }};
}

const ui::TemplateRegistration kPropertiesTemplateRegistration(PropertiesTemplate);

}  // namespace

TPropertiesForm::TPropertiesForm(ui::Window* parent) : ui::Dialog(parent, PropertiesTemplate()) {}

int TPropertiesForm::ShowDatabase(KZDatabaseList& databases, int n) {
    databases_ = &databases;
    index_ = n;
    return Execute();
}

void TPropertiesForm::ShowAccessError(const std::string& error) {
    ui::MessageBox(this, error, "Clue Database Access Failed", ui::ButtonsOk | ui::IconExclamation);
}

void TPropertiesForm::SetupWindow() {
    SetHints(*this, {
                        {DatabaseBox, "The location of the Lorivane Clue Database file"},
                        {AnswersBox, "The number of different answers in the clue database"},
                        {CluesBox, "The number of clues in the clue database"},
                        {DescriptionBox, "The arbitrary description for the clue database"},
                        {ui::IdOk, "Save the changed data and close the window"},
                        {HelpButton, "Show detailed help on this window"},
                    });
    Persist settings(Persist::kRead);
    RestorePlacement(*this, settings, kFormName, true);
    Item(DatabaseBox).SetText(databases_->GetDatabases());
    std::string error;
    int answers = 0;
    int clues = 0;
    // The same dialog object can show another database later, so the text of the last one is
    // dropped before Info runs and may fail.
    description_.clear();
    const bool read = databases_->Info(index_, description_, &answers, clues, error);
    // A failed read does not stop the setup: after the message the form still opens, with the
    // description locked against editing.
    if (!read) ShowAccessError(ClueDatabaseFailure(*databases_, index_, ClueDatabaseAction::ReadInfo, error));
    // A stored description longer than typing may make is shown whole; the limit holds for typing.
    Item(DescriptionBox).SetLimit(kDescriptionLimit);
    Item(DescriptionBox).SetText(description_);
    Item(DescriptionBox).SetReadOnly(!read || databases_->IsReadOnly(index_));
    Item(AnswersBox).SetText(std::to_string(answers));
    Item(CluesBox).SetText(std::to_string(clues));
    Item(DescriptionBox).SetFocus();
}

bool TPropertiesForm::OnCommand(int id) { return id == HelpButton ? ShowFormHelp(*this) : ui::Dialog::OnCommand(id); }

bool TPropertiesForm::OnKeyDown(int key, unsigned keyState) {
    return FormHelpKey(*this, key) || ui::Dialog::OnKeyDown(key, keyState);
}

// The text and the decision to write are taken before the base class ends the dialog, but the
// writing is done after it, so a failed save is reported and cannot hold the form open.
void TPropertiesForm::Destroy(int id) {
    const std::string text = Item(DescriptionBox).Text();
    // Changing Old to New and pressing OK writes New; Cancel, or OK with Old still in the box,
    // leaves the database untouched.
    const bool write = id == ui::IdOk && text != description_ && !databases_->IsReadOnly(index_);
    Persist settings(Persist::kWrite);
    SavePlacement(*this, settings, kFormName, true);
    ui::Dialog::Destroy(id);
    std::string error;
    if (write && !databases_->SetDescription(index_, text, error))
        ShowAccessError(ClueDatabaseFailure(*databases_, index_, ClueDatabaseAction::SaveDescription, error));
}
