/*
 * Shows the words of a kill list beside the choice of where the list is kept, and applies each
 * edit at once. Clicks that change something go through OnClicked, whose actions return whether
 * the display must be rebuilt from killList_ or only the buttons need updating. Word edits keep
 * one order: an undo step unless the list writes a file, then Reload, the edits and Flush. The
 * list box is sorted, so its items are matched to killList_ by their text and not by position. The
 * changes share a single undo step, guarded by undoStepTaken_.
 */
#include "gridedit/KillListViewWindows.h"

// The Kill List Maintenance dialog: adding and deleting killed words, choosing, detaching or
// rebuilding a shared kill file, each change taken as an undo step of the crossword.

#include <sstream>
#include <vector>

#include "dictionary/KillList.h"
#include "document/Grid.h"
#include "gridedit/GridViewWindows.h"
#include "gridedit/KZDictionarySaveDialog.h"
#include "persist/FileUtilities.h"
#include "platform/Files.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TemplateRegistration.h"

namespace {

// The frames and the label of the template; no code addresses them.
enum LabelId : int { kKillListFrame = 111, kAdditionsFrame = 105, kSharingFrame = 107, kFileLabel = -1 };

ui::DialogTemplate KillListTemplate() {
    using ui::ControlKind;
    using ui::Rect;
    return ui::DialogTemplate{
        900,
        "Kill List Maintenance",
        Rect{0, 0, 302, 205},
        {},
        false,
        {
            {ControlKind::GroupBox, kKillListFrame, "&Kill list", Rect{7, 4, 147, 182}},
            {ControlKind::ListBox, KillListViewWindows::kWords, "", Rect{14, 16, 140, 158},
             ui::StyleSort | ui::StyleExtendedSel},
            {ControlKind::PushButton, KillListViewWindows::kDelete, "&Delete", Rect{14, 162, 64, 176}},
            {ControlKind::GroupBox, kAdditionsFrame, "Addi&tions", Rect{154, 4, 295, 84}},
            {ControlKind::MultiLineEdit, KillListViewWindows::kAdditions, "", Rect{161, 16, 288, 62}},
            {ControlKind::PushButton, KillListViewWindows::kAdd, "&Add", Rect{161, 66, 211, 80}, ui::StyleDefault},
            {ControlKind::GroupBox, kSharingFrame, "Kill &file sharing", Rect{154, 88, 295, 182}},
            {ControlKind::RadioButton, KillListViewWindows::kOwnList, "Associate kill list with this crossword only",
             Rect{161, 100, 288, 110}, ui::StyleGroup | ui::StyleAutoCheck},
            {ControlKind::RadioButton, KillListViewWindows::kSharedFile,
             "Save kill list in a file that can be shared with other crosswords", Rect{161, 112, 288, 130},
             ui::StyleAutoCheck},
            {ControlKind::Static, kFileLabel, "File:", Rect{161, 136, 180, 146}},
            {ControlKind::Edit, KillListViewWindows::kFile, "", Rect{182, 134, 288, 146}, ui::StyleReadOnly},
            {ControlKind::PushButton, KillListViewWindows::kBrowse, "&Browse...", Rect{238, 149, 288, 161}},
            {ControlKind::PushButton, KillListViewWindows::kRebuild,
             "&Rebuild dictionaries with killed words removed...", Rect{161, 164, 288, 178}},
            {ControlKind::PushButton, ui::IdOk, "&Close", Rect{190, 188, 240, 202}},
            {ControlKind::PushButton, kHelpButtonId, "&Help", Rect{245, 188, 295, 202}},
        }};
}

const ui::TemplateRegistration kKillListTemplateRegistration(KillListTemplate);

}  // namespace

ui::DialogTemplate KillListViewWindows::Template() { return KillListTemplate(); }

KillListViewWindows::KillListViewWindows(GridViewWindows* view, Grid& grid, KillList& killList)
    : PropertiesViewWindows("KillList", view, view, KillListTemplate(), false, false),
      view_(view),
      grid_(grid),
      killList_(killList) {}

void KillListViewWindows::SetupWindow() {
    PropertiesViewWindows::SetupWindow();
    Refresh();
    UpdateAdd();
}

// Rebuilds the display from killList_. Clearing the box also drops its selection, so UpdateButtons
// has to follow the refill and finds nothing to delete. Whether a file name is set decides both
// radio buttons and Browse.
void KillListViewWindows::Refresh() {
    ui::Control words = Item(kWords);
    words.ClearItems();
    killList_.Rewind();
    while (const char* word = killList_.Next()) words.AddItem(word);
    UpdateButtons();
    const std::optional<std::string> name = killList_.FileName();
    file_.SetCompactPath(name.value_or(""));
    Item(kOwnList).SetCheck(name ? ui::Unchecked : ui::Checked);
    Item(kSharedFile).SetCheck(name ? ui::Checked : ui::Unchecked);
    Item(kBrowse).Enable(name.has_value());
}

void KillListViewWindows::UpdateButtons() {
    const ui::Control words = Item(kWords);
    bool selected = false;
    for (int i = 0; i < words.ItemCount() && !selected; ++i) selected = words.IsItemSelected(i);
    Item(kDelete).Enable(selected);
    const KZDictionaryList* dictionaries = grid_.DictionaryList(true);
    // A rebuild needs a dictionary list without invalid entries or databases, and at least one
    // killed word. The loop tests rebuildable first, so a null list is never dereferenced, and the
    // first database ends the search.
    bool rebuildable = dictionaries != nullptr && dictionaries->FirstInvalid() == nullptr && killList_.Count() > 0;
    for (int i = 0; rebuildable && i < dictionaries->Count(); ++i) rebuildable = !dictionaries->IsDatabase(i);
    Item(kRebuild).Enable(rebuildable);
}

void KillListViewWindows::UpdateAdd() { Item(kAdd).Enable(!Item(kAdditions).Text().empty()); }

// Has to be called before the change it covers. The first call makes the checkpoint and later ones
// return at once, so undoing goes back to the state before the first change.
void KillListViewWindows::TakeUndoStep() {
    if (undoStepTaken_) return;
    undoStepTaken_ = true;
    view_->CheckpointUndo("Kill List Changes");
}

bool KillListViewWindows::AddWords() {
    if (!killList_.WritesFile()) TakeUndoStep();
    // Reload comes before the edits, so that they go into the list as just read and Flush follows
    // with both. Its result is passed on to OnClicked: after a reread the box may lack words, and
    // adding the new ones to it is not enough.
    const bool reread = killList_.Reload();
    std::istringstream lines(Item(kAdditions).Text());
    std::string line;
    while (std::getline(lines, line)) {
        // getline splits at the line feed only, so a box holding CAT and DOG on two lines can
        // yield CAT with a carriage return at its end.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Contains sees the words added by earlier lines as well, so a word typed twice is entered
        // once. Lines that are empty or too long are passed over without a message.
        if (line.empty() || line.size() > kLongestWord || killList_.Contains(line)) continue;
        if (killList_.Add(line)) Item(kWords).AddItem(line);
    }
    killList_.Flush();
    Item(kAdditions).SetText("");
    UpdateAdd();
    return reread;
}

bool KillListViewWindows::DeleteWords() {
    if (!killList_.WritesFile()) TakeUndoStep();
    const bool reread = killList_.Reload();
    ui::Control words = Item(kWords);
    // Runs from the end because deleting an item moves the later ones up: with items 1 and 3
    // selected, 3 goes first and 1 keeps its place. The word is removed from killList_ first,
    // while the item still holds its text.
    for (int i = words.ItemCount() - 1; i >= 0; --i) {
        if (!words.IsItemSelected(i)) continue;
        killList_.Remove(words.ItemText(i));
        words.DeleteItem(i);
    }
    killList_.Flush();
    UpdateButtons();
    return reread;
}

bool KillListViewWindows::ChooseFile() {
    ui::FileRequest request;
    request.title = "Kill File Selection";
    request.filter = "Text File (*.txt)|*.txt|All Files|*.*";
    request.defaultExtension = "txt";
    request.overwritePrompt = false;
    request.mayNameNewFile = true;
    request.folderMustExist = true;
    const std::optional<std::string> current = killList_.FileName();
    if (current)
        request.path = *current;
    else
        request.folder = DocumentsFolder();
    // Refusing to change an existing file reopens the file dialog with the path just chosen;
    // cancelling that dialog is the way out without a change.
    while (ui::ChooseFile(this, ui::FileDialogKind::Open, request)) {
        if (!platform::FileExists(request.path) || ConfirmChangingFile(request.path)) {
            TakeUndoStep();
            killList_.SetFileName(request.path);
            break;
        }
    }
    // True even after a cancel: the click has already checked the shared-file button, and only
    // Refresh sets the radio buttons back to what killList_ says.
    return true;
}

// The chosen file takes the crossword's words and is written back as a kill file, so a file that
// is already there is only changed when the user agrees; No offers the file dialog again.
bool KillListViewWindows::ConfirmChangingFile(const std::string& path) {
    // No is the default button, and any answer other than Yes leaves the file alone.
    return ui::MessageBox(this, path + kChangeFileQuestion, "Kill File Exists",
                          ui::ButtonsYesNo | ui::IconExclamation | ui::DefaultButton2) == ui::IdYes;
}

bool KillListViewWindows::Rebuild() {
    KZDictionarySaveKillDialog rebuild(this, view_, grid_.DictionaryList(true), killList_, kShortestRebuilt,
                                       kLongestRebuilt);
    rebuild.Execute();
    // A rebuild that was cancelled or failed leaves the kill list as it is, since its words may
    // still be in the dictionaries.
    if (rebuild.GetState() != KZDictionarySaveDialog::kFinished) return false;
    const int answer = ui::MessageBox(
        this, "The dictionaries have been created with the killed words removed.\nDo you want to clear the kill list?",
        "Clear Kill List", ui::ButtonsYesNo | ui::IconQuestion);
    if (answer != ui::IdYes) return false;
    TakeUndoStep();
    const bool reread = killList_.Reload();
    ui::Control words = Item(kWords);
    // Removes the words shown in the box rather than emptying killList_. A word that only the
    // Reload brought in therefore stays killed, and appears once the true result leads to Refresh.
    for (int i = words.ItemCount() - 1; i >= 0; --i) {
        killList_.Remove(words.ItemText(i));
        words.DeleteItem(i);
    }
    killList_.Flush();
    return reread;
}

// The undo step is taken even if the list writes a file, because here the link to the file itself
// changes.
bool KillListViewWindows::DetachFile() {
    TakeUndoStep();
    killList_.SetFileName(std::nullopt);
    return true;
}

// A bound radio button reports every click that leaves it checked, a click on the one already checked
// too; here only a click that moves the words to or from a kill file is a change the user made.
bool KillListViewWindows::LeavesFileStateAsItIs(int radioId) const {
    const bool attached = killList_.FileName().has_value();
    // Without a file a click on kOwnList changes nothing, and with one a click on kSharedFile
    // doesn't; acting on them would take an undo step or open the file dialog for no reason.
    // Browse is not held back, so an attached file can be exchanged for another.
    return (radioId == kOwnList && !attached) || (radioId == kSharedFile && attached);
}

void KillListViewWindows::OnClicked(PVWControl& control, int id) {
    if (LeavesFileStateAsItIs(id)) return;
    bool refresh = false;
    switch (id) {
        case kAdd:
            refresh = AddWords();
            break;
        case kDelete:
            refresh = DeleteWords();
            break;
        case kSharedFile:
        case kBrowse:
            refresh = ChooseFile();
            break;
        case kOwnList:
            refresh = DetachFile();
            break;
        case kRebuild:
            refresh = Rebuild();
            break;
        default:
            PropertiesViewWindows::OnClicked(control, id);
            return;
    }
    // Called after every action handled above, even if refresh is already true, so it must not be
    // joined to it in a condition that could skip the call.
    if (view_->CheckKillList(this)) refresh = true;
    if (refresh)
        Refresh();
    else
        UpdateButtons();
}

bool KillListViewWindows::OnNotify(int controlId, ui::Notification what, ui::NotifyData& data) {
    if (controlId == kWords && what == ui::Notification::SelectionChanged) {
        UpdateButtons();
        return true;
    }
    if (controlId == kWords && what == ui::Notification::DoubleClicked) {
        // A double click takes the same path as the Delete button, so it deletes the whole
        // selection and gets the same check and update afterwards.
        delete_.FlashPressed();
        OnClicked(delete_, kDelete);
        return true;
    }
    if (controlId == kAdditions && what == ui::Notification::Changed) {
        UpdateAdd();
        return true;
    }
    return PropertiesViewWindows::OnNotify(controlId, what, data);
}
