/*
 * Lets the user change the title, author and description held in a caller's crossword row. Edit
 * stores a pointer to the row and runs the dialog; SetupWindow fills the boxes from it, and
 * Destroy copies the edited texts back only when the form closes with OK. The window's place is
 * read from the settings at the start and saved at each close.
 */
#include "cluemaint/CrosswordInfoForm.h"

// The Crossword Info form, editing the title, author and description of the crossword a clue came
// from.

#include "cluemaint/FormPlacement.h"
#include "persist/Persist.h"
#include "platform/ui/TemplateRegistration.h"

namespace {

using F = TCrosswordInfoForm;

// Both the restoring and the saving use this name; a change would lose the place already stored.
const char* const kFormName = "CrosswordInfoForm";

ui::DialogTemplate InfoTemplate() {
    using ui::ControlKind;
    using ui::Rect;
    return ui::DialogTemplate{102,
                              "Crossword Info",
                              Rect{0, 0, 262, 98},
                              {},
                              false,
                              {
                                  {ControlKind::Static, F::CrosswordLabel, "Crossword:", Rect{7, 9, 55, 17}},
                                  {ControlKind::Edit, F::CrosswordBox, "", Rect{57, 7, 255, 19}, ui::StyleReadOnly},
                                  {ControlKind::Static, F::TitleLabel, "Title:", Rect{7, 27, 55, 35}},
                                  {ControlKind::Edit, F::TitleBox, "", Rect{57, 25, 255, 37}},
                                  {ControlKind::Static, F::AuthorLabel, "Author:", Rect{7, 45, 55, 53}},
                                  {ControlKind::Edit, F::AuthorBox, "", Rect{57, 43, 255, 55}},
                                  {ControlKind::Static, F::DescriptionLabel, "Description:", Rect{7, 63, 55, 71}},
                                  {ControlKind::Edit, F::DescriptionBox, "", Rect{57, 61, 255, 73}},
                                  {ControlKind::PushButton, ui::IdOk, "&OK", Rect{97, 78, 147, 92}, ui::StyleDefault},
                                  {ControlKind::PushButton, ui::IdCancel, "&Cancel", Rect{151, 78, 201, 92}},
                                  {ControlKind::PushButton, F::HelpButton, "&Help", Rect{205, 78, 255, 92}},
                              }};
}

const ui::TemplateRegistration kInfoTemplateRegistration(InfoTemplate);

}  // namespace

TCrosswordInfoForm::TCrosswordInfoForm(ui::Window* parent) : ui::Dialog(parent, InfoTemplate()) {}

// row_ must be set before Execute, since SetupWindow and Destroy use it without a test, and the
// row must outlive the dialog.
int TCrosswordInfoForm::Edit(KZDatabaseList::CrosswordRow& row) {
    row_ = &row;
    return Execute();
}

void TCrosswordInfoForm::SetupWindow() {
    SetHints(*this, {
                        {CrosswordBox, "The location of the Lorivane Crossword file"},
                        {TitleBox, "The title of the crossword"},
                        {AuthorBox, "The compiler of the crossword"},
                        {DescriptionBox, "The description of the crossword"},
                        {ui::IdOk, "Save the changed data and close the window"},
                        {ui::IdCancel, "Close the window without saving any changed data"},
                        {HelpButton, "Show detailed help on this window"},
                    });
    Persist settings(Persist::kRead);
    RestorePlacement(*this, settings, kFormName, true);
    Item(CrosswordBox).SetText(row_->crosswordFile);
    Item(TitleBox).SetText(row_->crosswordTitle);
    Item(AuthorBox).SetText(row_->crosswordAuthor);
    Item(DescriptionBox).SetText(row_->crosswordDescription);
    SetText(row_->displayName + " - Crossword Info");
    // The first edit box is read-only, so the focus goes to the first one that can be changed.
    Item(TitleBox).SetFocus();
}

bool TCrosswordInfoForm::OnCommand(int id) {
    return id == HelpButton ? ShowFormHelp(*this) : ui::Dialog::OnCommand(id);
}

// F1 is taken first; for other keys FormHelpKey is false and the base class gets them.
bool TCrosswordInfoForm::OnKeyDown(int key, unsigned keyState) {
    return FormHelpKey(*this, key) || ui::Dialog::OnKeyDown(key, keyState);
}

void TCrosswordInfoForm::Destroy(int id) {
    if (id == ui::IdOk) {
        // The boxes are read before the base class closes the window. The file path is read-only
        // and is not copied back.
        row_->crosswordTitle = Item(TitleBox).Text();
        row_->crosswordAuthor = Item(AuthorBox).Text();
        row_->crosswordDescription = Item(DescriptionBox).Text();
        // Only an unchanged row becomes changed: one marked kAdd would otherwise lose its mark as
        // new. OK marks the row even when no text was edited.
        if (row_->state == KZDatabaseList::kUnchanged) row_->state = KZDatabaseList::kChanged;
    }
    Persist settings(Persist::kWrite);
    // Saved on Cancel too, and while the window still exists to be measured.
    SavePlacement(*this, settings, kFormName, true);
    ui::Dialog::Destroy(id);
}
