/*
 * Most of the work passes to a PVWPathList, which receives the button, double-click and selection
 * events; a changed list comes back through OnPathListChanged, which keeps selection_ and the OK
 * button in step. The starting folder comes from a setting that depends on the kinds of file, and
 * browsing to another folder stores it right away. The day fields write straight to the static
 * KZDictionaryList::QuarantineDays, so the constructor keeps the old pair for Destroy to put back.
 */
#include "gridedit/DictionaryListViewWindows.h"

// The dialog that chooses an ordered list of dictionaries and clue databases. The quarantine days
// under which databases serve as dictionaries apply at once while it is open, and stay only when it
// ends with OK.

#include "dictionary/KZDictionaryList.h"
#include "persist/FileUtilities.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/TemplateRegistration.h"
#include "propview/BrowseForFolder.h"

namespace {

using P = PVWPathList;

ui::DialogTemplate DictionaryListTemplate() {
    using ui::ControlKind;
    using ui::Rect;
    return ui::DialogTemplate{
        7820,
        "",
        Rect{0, 0, 380, 179},
        {},
        false,
        {
            {ControlKind::Static, 13700, "&Selected files:", Rect{7, 6, 150, 16}},
            {ControlKind::ListBox, P::kSelected, "", Rect{7, 17, 160, 128}},
            {ControlKind::PushButton, P::kPromote, "&Promote", Rect{166, 17, 214, 31}},
            {ControlKind::PushButton, P::kDemote, "&Demote", Rect{166, 35, 214, 49}},
            {ControlKind::PushButton, P::kAdd, "< &Add", Rect{166, 59, 214, 73}},
            {ControlKind::PushButton, P::kRemove, "> &Remove", Rect{166, 77, 214, 91}},
            {ControlKind::PushButton, P::kProperties, "Prop&erties...", Rect{166, 101, 214, 115}},
            {ControlKind::Static, 13710, "O&ther files:", Rect{220, 6, 373, 16}},
            {ControlKind::ListBox, P::kOther, "", Rect{220, 17, 373, 128}, ui::StyleSort},
            {ControlKind::Static, 13720, "Other &files folder:", Rect{7, 136, 90, 146}},
            {ControlKind::Edit, P::kFolder, "", Rect{92, 134, 318, 146}, ui::StyleReadOnly},
            {ControlKind::PushButton, DictionaryListViewWindows::kBrowse, "&Browse...", Rect{323, 133, 373, 147}},
            {ControlKind::GroupBox, P::kQuarantineGroup, "&Quarantine days", Rect{7, 150, 204, 178}},
            {ControlKind::Static, P::kClueLabel, "Clue:", Rect{14, 164, 40, 174}},
            {ControlKind::Edit, P::kClueDays, "", Rect{42, 162, 78, 174}, ui::StyleNumber},
            {ControlKind::UpDown, P::kClueSpin, "", Rect{78, 162, 88, 174}, ui::StyleSetBuddyInt, P::kClueDays},
            {ControlKind::Static, P::kAnswerLabel, "Answer:", Rect{96, 164, 136, 174}},
            {ControlKind::Edit, P::kAnswerDays, "", Rect{138, 162, 174, 174}, ui::StyleNumber},
            {ControlKind::UpDown, P::kAnswerSpin, "", Rect{174, 162, 184, 174}, ui::StyleSetBuddyInt, P::kAnswerDays},
            {ControlKind::PushButton, ui::IdOk, "&OK", Rect{213, 161, 263, 175}, ui::StyleDefault},
            {ControlKind::PushButton, ui::IdCancel, "&Cancel", Rect{268, 161, 318, 175}},
            {ControlKind::PushButton, kHelpButtonId, "&Help", Rect{323, 161, 373, 175}},
        }};
}

const ui::TemplateRegistration kDictionaryListTemplateRegistration(DictionaryListTemplate);

}  // namespace

// The quarantine pair is copied here, before any control exists that could change the shared one,
// so Destroy has the true earlier value.
DictionaryListViewWindows::DictionaryListViewWindows(ui::Window* parent, PropertyViewHost* view,
                                                     const std::string& selection, int kinds)
    : PropertiesViewWindows("DictionaryList", parent, view, DictionaryListTemplate(), false, true),
      kinds_(kinds),
      selection_(selection),
      pathList_(this, kinds, 0),
      savedQuarantineDays_(KZDictionaryList::QuarantineDays) {
    // A mask with both kinds counts as dictionaries, so only databases alone start from the
    // documents folder.
    if ((kinds & kDictionaryFiles) != 0)
        folder_ = ReadSettingString(FolderSetting(), ResolveProgramPath("Dictionaries"));
    else
        folder_ = ReadSettingString(FolderSetting(), DocumentsFolder());
    // One trailing separator is dropped, so "Words/" becomes "Words"; a lone "/" has size 1 and
    // stays, since cutting it would leave an empty path.
    if (folder_.size() > 1 && (folder_.back() == '/' || folder_.back() == '\\')) folder_.pop_back();
    folder_ = ResolveProgramPath(folder_);
}

// Compares the whole mask, so a dialog for both kinds shares its folder with the dictionaries. The
// constructor body already calls this, which works because kinds_ is set in the initialiser list.
const char* DictionaryListViewWindows::FolderSetting() const {
    return kinds_ == kClueDatabaseFiles ? "ClueDatabaseFolder" : "DictionaryFolder";
}

void DictionaryListViewWindows::SetupWindow() {
    PropertiesViewWindows::SetupWindow();
    AddToolTip(P::kSelected);
    AddToolTip(P::kOther);
    pathList_.SetSelectedPaths(selection_);
    pathList_.SetFolder(folder_);
    // The buttons are updated for each list only after both lists have their contents.
    pathList_.UpdateButtons(P::kSelected);
    pathList_.UpdateButtons(P::kOther);
    Item(ui::IdOk).Enable(!selection_.empty());
    const int caption = kinds_ == kDictionaryFiles ? 14940 : kinds_ == kClueDatabaseFiles ? 14930 : 14950;
    SetText(LoadResourceString(caption));
}

void DictionaryListViewWindows::OnClicked(PVWControl&, int id) {
    if (id != kBrowse) {
        pathList_.OnButton(id);
        return;
    }
    // The picker works on a copy, so cancelling it leaves folder_, the list and the stored setting
    // as they were.
    std::string folder = folder_;
    if (!BrowseForFolder(this, "Select the folder where your files are stored", folder)) return;
    folder_ = folder;
    pathList_.SetFolder(folder_);
    WriteSettingString(FolderSetting(), folder_);
}

// Both day values are read together whichever field changed, because the shared setting is one
// pair.
void DictionaryListViewWindows::OnEditChanged(PVWControl&, int id) {
    if (id == P::kClueDays || id == P::kAnswerDays) KZDictionaryList::QuarantineDays = pathList_.GetQuarantineDays();
}

void DictionaryListViewWindows::OnUpDownChanged(int id) {
    if (id == P::kClueSpin || id == P::kAnswerSpin) KZDictionaryList::QuarantineDays = pathList_.GetQuarantineDays();
}

// An emptied list turns OK off again, so the dialog can't be accepted with nothing chosen.
void DictionaryListViewWindows::OnPathListChanged(int, const std::string& spec) {
    selection_ = spec;
    Item(ui::IdOk).Enable(!selection_.empty());
}

// Returns true just for the two list events handled here; other events of the lists, and those of
// other controls, go on to the base class.
bool DictionaryListViewWindows::OnNotify(int controlId, ui::Notification what, ui::NotifyData& data) {
    if (controlId == P::kSelected || controlId == P::kOther) {
        if (what == ui::Notification::SelectionChanged) {
            pathList_.UpdateButtons(controlId);
            return true;
        }
        if (what == ui::Notification::DoubleClicked) {
            pathList_.OnListDoubleClick(controlId);
            return true;
        }
    }
    return PropertiesViewWindows::OnNotify(controlId, what, data);
}

// Any id but OK counts as cancelling. The old days go back before the base class ends the window,
// so whatever runs after that already sees them.
void DictionaryListViewWindows::Destroy(int id) {
    if (id != ui::IdOk) KZDictionaryList::QuarantineDays = savedQuarantineDays_;
    PropertiesViewWindows::Destroy(id);
}
