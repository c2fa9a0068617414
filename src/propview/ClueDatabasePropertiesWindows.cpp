/*
 * Shows one clue database file in a resizable-layout dialog whose template is both registered at
 * startup and handed to the base class by the constructor. The constructor only names the file to
 * the list. SetupWindow opens it as entry 0 and fills the fields, and the description box doubles
 * as the place where a failure is told. An edit sets a flag, which CloseWindow consults on OK
 * before the base class closes the dialog.
 */
#include "propview/ClueDatabasePropertiesWindows.h"

// The properties dialog of a clue database file: its place and counts, read when the dialog opens,
// and its description, written back only when the user changed it, so that merely looking never
// touches the database.

#include "dictionary/KZDictionaryList.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TemplateRegistration.h"

namespace {

using C = ClueDatabasePropertiesWindows;

constexpr const char* kInvalidText = "-- INVALID DATABASE FILE --";
constexpr const char* kUpdateFailedTitle = "Clue Database Update Failed";

// Rectangles give left, top, right and bottom edges, not sizes: OK at 153 to 203 is 50 wide, and
// Cancel starts 5 further on at 208. Help ends at 313, level with the frame, which leaves a margin
// of 7 in the width of 320.
ui::DialogTemplate PropertiesTemplate() {
    using ui::ControlKind;
    using ui::Rect;
    // All four edits start read-only; SetupWindow lifts this for the description alone, once the
    // file is open and found writable.
    constexpr unsigned readOnly = ui::StyleReadOnly;
    // The description's scroll bar shows also while all of it fits.
    constexpr unsigned scrolled = readOnly | ui::StyleVScroll;
    return ui::DialogTemplate{C::kDialogId,
                              " Properties",
                              Rect{0, 0, 320, 190},
                              {},
                              true,
                              {
                                  {ControlKind::GroupBox, C::kFrame, "", Rect{7, 4, 313, 164}},
                                  {ControlKind::Static, -1, "Location:", Rect{14, 16, 64, 26}},
                                  {ControlKind::Edit, C::kLocation, "", Rect{66, 14, 306, 26}, readOnly},
                                  {ControlKind::Static, -1, "Answers:", Rect{14, 32, 64, 42}},
                                  {ControlKind::Edit, C::kAnswers, "", Rect{66, 30, 306, 42}, readOnly},
                                  {ControlKind::Static, -1, "Clues:", Rect{14, 48, 64, 58}},
                                  {ControlKind::Edit, C::kClues, "", Rect{66, 46, 306, 58}, readOnly},
                                  {ControlKind::Static, -1, "&Description:", Rect{14, 64, 64, 74}},
                                  {ControlKind::MultiLineEdit, C::kDescription, "", Rect{66, 62, 306, 158}, scrolled},
                                  {ControlKind::PushButton, ui::IdOk, "OK", Rect{153, 170, 203, 184}, ui::StyleDefault},
                                  {ControlKind::PushButton, ui::IdCancel, "Cancel", Rect{208, 170, 258, 184}},
                                  {ControlKind::PushButton, kHelpButtonId, "&Help", Rect{263, 170, 313, 184}},
                              }};
}

const ui::TemplateRegistration kPropertiesTemplateRegistration(PropertiesTemplate);

}  // namespace

// The caller's wordList picks which of the two readers SetupWindow uses; it is not worked out from
// the file.
ClueDatabasePropertiesWindows::ClueDatabasePropertiesWindows(ui::Window* parent, PropertyViewHost* view,
                                                             const std::string& path, bool wordList)
    : PropertiesViewWindows("DatabaseProperties", parent, view, PropertiesTemplate(), false, false),
      wordList_(wordList) {
    list_.SetDatabases(path, false);
}

void ClueDatabasePropertiesWindows::LayoutControls() {
    Anchor(kFrame, Stretch, Stretch);
    Anchor(kDescription, Stretch, Stretch);
    for (int id : {kLocation, kAnswers, kClues}) Anchor(id, Stretch, Fixed);
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (int id : {int(ui::IdOk), int(ui::IdCancel), int(kHelpButtonId)}) Anchor(id, FarEdge, FarEdge);
}

void ClueDatabasePropertiesWindows::SetupWindow() {
    PropertiesViewWindows::SetupWindow();
    Item(kDescription).SetLimit(kDescriptionLimit);
    // Stays as the text shown when the list does not hold exactly one database, or when opening
    // fails without an error message.
    std::string description = kInvalidText;
    std::string error;
    if (list_.Count() == 1 && list_.Open(0, "", error)) {
        location_.SetText(list_.GetPath(0));
        if (!list_.IsReadOnly(0)) Item(kDescription).SetReadOnly(false);
        // The template's caption begins with a space, so a title "Birds" gives "Birds Properties".
        // Running this twice would put the title in front twice.
        SetText(list_.GetTitle(0) + Text());
        if (wordList_) {
            std::vector<std::string> lines;
            KZDatabaseList::WordListInfo info;
            if (list_.WordList(0, KZDictionaryList::QuarantineDays, lines, info, error)) {
                answers_.SetText(info.AnswerCountText());
                clues_.SetText(info.ClueCountText());
                description = info.description;
            } else {
                description = error;
            }
        } else {
            int answers = 0;
            int clues = 0;
            if (list_.Info(0, description, &answers, clues, error)) {
                answers_.SetLong(answers);
                clues_.SetLong(clues);
            } else {
                // Replaces whatever the description held before, so a failed read shows its reason
                // and leaves both counts unset.
                description = error;
            }
        }
    } else if (!error.empty()) {
        description = error;
    }
    description_.SetText(description);
}

// The flag is not a comparison of texts: typing a letter and deleting it again still counts as an
// edit.
void ClueDatabasePropertiesWindows::OnEditChanged(PVWControl&, int) { edited_ = true; }

void ClueDatabasePropertiesWindows::CloseWindow(int id) {
    std::string error;
    // The tests run left to right, so the write is tried only after the first three hold; Cancel
    // never reaches it. The text is read before the base class closes the window, and a failed
    // write is reported while this window can still own the message box.
    if (id == ui::IdOk && edited_ && list_.Count() == 1 && !list_.SetDescription(0, Item(kDescription).Text(), error))
        ui::MessageBox(this, error, kUpdateFailedTitle, ui::IconExclamation);
    PropertiesViewWindows::CloseWindow(id);
}
