/*
 * Runs a pair of lists: the selected paths in their order, and the other files of a folder that
 * could join them. Each list box rebuilds its dictionary list from a ';'-joined text whenever its
 * entries change, and keeps its rows at the same indexes. Call SetSelectedPaths before SetFolder,
 * because the folder's list leaves out what is already selected. Button presses move entries
 * between the boxes or within one, then report the selected paths to the owner and refresh the
 * buttons and tips; the two setters do neither.
 */
#include "propview/PVWPathList.h"

// The path lists of the property views: dictionaries, clue databases and kill files shown by name,
// every entry opened as a dictionary before it is shown, with the buttons that add, remove and
// reorder entries and the quarantine days under which databases serve as dictionaries.

#include <algorithm>
#include <vector>

#include "letters/LetterTable.h"
#include "platform/Letters1252.h"
#include "platform/Paths.h"
#include "propview/ClueDatabasePropertiesWindows.h"
#include "propview/ListFolderFiles.h"
#include "propview/PVWEdit.h"
#include "propview/PropertiesViewWindows.h"
#include "propview/QELDictionaryPropertiesWindows.h"

namespace {

// Days that were never set mean no quarantine at all: that is no number of days to show, so its
// box stays empty, and an empty box reads back as unset.
void ShowDays(PVWEdit& edit, int days) {
    if (days == KZDictionaryList::kNotSet)
        edit.Clear();
    else
        edit.SetInt(days);
}

// Text that does not start with a number reads as 0 days, which is not the same as the unset value
// of an empty box.
int ReadDays(const PVWEdit& edit) { return edit.GetText().empty() ? KZDictionaryList::kNotSet : edit.GetInt(); }

struct KindExtension {
    int kind;
    const char* extension;
};
constexpr KindExtension kKindExtensions[] = {
    {kGridTemplateFiles, ".lvt"},
    {kLayoutTemplateFiles, ".lvl"},
    {kDictionaryFiles, ".kzd"},
    {kClueDatabaseFiles, ".lvc"},
};

int CompareLetters(const std::string& a, const std::string& b) {
    return CompareLettersOnly(a.data(), a.size(), b.data(), b.size());
}

std::string Join(const std::vector<std::string>& paths) {
    std::string spec;
    // The separator goes only between paths, so one path gives itself and no paths give an empty
    // text.
    for (const std::string& path : paths) spec += (spec.empty() ? "" : ";") + path;
    return spec;
}

std::vector<std::string> Paths(const KZDictionaryList* list) {
    std::vector<std::string> paths;
    // A box that was never filled has no list yet and counts as empty, so a first InsertPath works
    // on it.
    if (list != nullptr)
        for (int i = 0; i < list->Count(); ++i) paths.push_back(list->Path(i));
    return paths;
}

std::string Extension(const std::string& path) {
    const auto dot = path.rfind('.');
    return dot == std::string::npos ? std::string() : path.substr(dot);
}

// The kinds are bits, so one call can accept several extensions; an empty or unknown extension
// matches none.
bool OfKind(const std::string& extension, int kinds) {
    return std::any_of(std::begin(kKindExtensions), std::end(kKindExtensions), [&](const KindExtension& k) {
        return (kinds & k.kind) != 0 && platform::EqualsIgnoreCase1252(extension, k.extension);
    });
}

}  // namespace

// ---- The list boxes ----

void PVWPathListBox::Replace(const std::string& spec) {
    // The new list is complete before the old one is let go. Code that took List() earlier must
    // take it again after this.
    KZDictionaryList::Handle fresh = KZDictionaryList::Create(spec);
    list_ = std::move(fresh);
}

// The list is first built from the whole spec to learn which entries are valid, and the others are
// dropped. The result is the number of rows left.
int PVWPathListBox::SetPaths(const std::string& spec, bool sorted) {
    Replace(spec);
    std::vector<std::string> valid;
    for (int i = 0; i < list_->Count(); ++i)
        if (list_->IsValid(i)) valid.push_back(list_->Path(i));
    if (sorted)
        std::stable_sort(valid.begin(), valid.end(),
                         [](const std::string& a, const std::string& b) { return CompareLetters(a, b) < 0; });
    const std::string joined = Join(valid);
    // A second build is needed only when an entry was dropped or the order changed; otherwise the
    // first list already matches.
    if (joined != spec) Replace(joined);
    ShowNames();
    return Count();
}

void PVWPathListBox::ShowNames() {
    ui::Control box = owner_->Item(id_);
    box.ClearItems();
    for (int i = 0; i < Count(); ++i) box.InsertItem(i, list_->Name(i));
}

std::string PVWPathListBox::RemoveAt(int index) {
    std::vector<std::string> paths = Paths(list_.get());
    // The checked access throws on an index outside the list, negative ones included, before the
    // list or the box has changed.
    const std::string removed = paths.at(static_cast<std::size_t>(index));
    paths.erase(paths.begin() + index);
    Replace(Join(paths));
    owner_->Item(id_).DeleteItem(index);
    return removed;
}

// A negative index asks for the sorted place: before the first path that compares greater, and so
// after equal ones. This fits a box that SetPaths sorted.
void PVWPathListBox::InsertPath(const std::string& path, int index) {
    std::vector<std::string> paths = Paths(list_.get());
    if (index < 0) {
        const auto place =
            std::find_if(paths.begin(), paths.end(), [&](const std::string& p) { return CompareLetters(path, p) < 0; });
        index = static_cast<int>(place - paths.begin());
    }
    index = std::min(index, static_cast<int>(paths.size()));
    paths.insert(paths.begin() + index, path);
    Replace(Join(paths));
    owner_->Item(id_).InsertItem(index, list_->Name(std::min(index, Count() - 1)));
}

bool PVWPathListBox::HasDatabase() const {
    for (int i = 0; i < Count(); ++i)
        if (list_->IsDatabase(i)) return true;
    return false;
}

// ---- The path list ----

PVWPathList::PVWPathList(PropertiesViewWindows* owner, int kinds, int idOffset)
    : owner_(owner),
      kinds_(kinds),
      idOffset_(idOffset),
      selected_(owner, kSelected + idOffset),
      other_(owner, kOther + idOffset),
      folderEdit_(owner, kFolder + idOffset) {
    // Without quarantine both day edits stay null, so each use of them must test HasQuarantine()
    // first. Their ids take no offset, so two such lists in one view would share the same
    // controls.
    if (!HasQuarantine()) return;
    clueDays_ = std::make_unique<PVWEdit>(owner, kClueDays);
    answerDays_ = std::make_unique<PVWEdit>(owner, kAnswerDays);
}

void PVWPathList::SetSelectedPaths(const std::string& spec) {
    selected_.SetPaths(spec, false);
    if (!HasQuarantine()) return;
    const auto [clue, answer] = KZDictionaryList::QuarantineDays;
    ShowDays(*answerDays_, answer);
    ShowDays(*clueDays_, clue);
    for (int spin : {kClueSpin, kAnswerSpin}) owner_->Item(spin).SetRange(0, kMostQuarantineDays);
}

void PVWPathList::SetFolder(const std::string& folder) {
    folderEdit_.SetCompactPath(folder);
    folder_ = folder;
    // The stored folder ends in a separator so that file names can be appended directly:
    // "D:/words" becomes "D:/words/".
    if (!folder_.empty() && folder_.back() != '/' && folder_.back() != '\\') folder_ += '/';
    std::vector<std::string> kept;
    const KZDictionaryList* chosen = selected_.List();
    for (const std::string& name : ListFolderFiles(folder_ + "*.*")) {
        if (name.find('.') == std::string::npos) continue;
        const std::string path = folder_ + name;
        bool isSelected = false;
        for (int i = 0; chosen != nullptr && i < chosen->Count() && !isSelected; ++i)
            isSelected = platform::SamePath(chosen->Path(i), path);
        // The tests run from cheap to costly: the one below opens the file and reads its
        // statistics.
        if (isSelected || !OfKind(Extension(name), kinds_)) continue;
        // This applies only to a list of nothing but dictionaries; when other kinds are mixed in,
        // a .kzd file without definitions is offered too.
        if (kinds_ == kDictionaryFiles && !IsDefinitionDictionary(path)) continue;
        kept.push_back(path);
    }
    other_.SetPaths(Join(kept), true);
}

// The clue days come first and the answer days second, the order in which SetSelectedPaths unpacks
// them.
std::pair<int, int> PVWPathList::GetQuarantineDays() const {
    if (!HasQuarantine()) return {0, 0};
    return {ReadDays(*clueDays_), ReadDays(*answerDays_)};
}

void PVWPathList::OnButton(int id) {
    // Taking the offset away lets several path lists in one dialog share these cases.
    switch (id - idOffset_) {
        case kPromote:
            MoveSelected(-1);
            break;
        case kDemote:
            MoveSelected(+1);
            break;
        case kAdd:
            AddOther();
            break;
        case kRemove:
            RemoveSelected();
            break;
        case kProperties:
            ShowProperties();
            break;
        default:
            break;
    }
    // The owner is told after every press, even one that changed nothing, such as Promote on the
    // first row.
    ListChanged();
}

void PVWPathList::MoveSelected(int step) {
    const int s = owner_->Item(selected_.Id()).Selection();
    // Both ends are checked before anything is removed, so a move that cannot be made leaves the
    // list as it was.
    if (s < 0 || s + step < 0 || s + step >= selected_.Count()) return;
    // The removal finishes before the insertion reads the list, so the target index fits the
    // shortened list: moving row 1 of 3 down leaves two entries and inserts at 2, the end.
    selected_.InsertPath(selected_.RemoveAt(s), s + step);
    owner_->Item(selected_.Id()).SetSelection(s + step);
}

void PVWPathList::AddOther() {
    int o = owner_->Item(other_.Id()).Selection();
    if (o < 0 || o >= other_.Count()) return;
    selected_.InsertPath(other_.RemoveAt(o), selected_.Count());
    // The selection stays on the same row, now the next entry, so that repeated presses add one
    // after another. After the last of 3 rows is taken, 2 becomes 1; an emptied list gives -1 and
    // no selection.
    if (o >= other_.Count()) o = other_.Count() - 1;
    if (o >= 0) owner_->Item(other_.Id()).SetSelection(o);
}

void PVWPathList::RemoveSelected() {
    int s = owner_->Item(selected_.Id()).Selection();
    if (s < 0 || s >= selected_.Count()) return;
    const std::string path = selected_.RemoveAt(s);
    // An entry goes back to the other list only if it lies in the folder shown there; one from
    // elsewhere leaves both lists.
    if (!folder_.empty() && platform::SamePath(platform::FolderOfPath(path), platform::FolderOfPath(folder_)))
        other_.InsertPath(path, -1);
    if (s >= selected_.Count()) s = selected_.Count() - 1;
    if (s >= 0) owner_->Item(selected_.Id()).SetSelection(s);
}

void PVWPathList::ShowProperties() {
    PVWPathListBox* box = &selected_;
    int index = owner_->Item(selected_.Id()).Selection();
    // The selected list comes first, and the other list is asked only when nothing is selected
    // there.
    if (index < 0) {
        box = &other_;
        index = owner_->Item(other_.Id()).Selection();
    }
    if (index < 0 || index >= box->Count()) return;
    const std::string path = box->List()->Path(index);
    if (platform::EqualsIgnoreCase1252(Extension(path), ".kzd")) {
        QELDictionaryPropertiesWindows(owner_, owner_->GridView(), box->List(), index).Execute();
        return;
    }
    // A clue database offered as a dictionary shows the counts its conversion will see.
    if (platform::EqualsIgnoreCase1252(Extension(path), ".lvc"))
        ClueDatabasePropertiesWindows(owner_, owner_->GridView(), path, (kinds_ & kDictionaryFiles) != 0).Execute();
}

void PVWPathList::ListChanged() {
    owner_->OnPathListChanged(kinds_, selected_.List() != nullptr ? selected_.List()->Spec() : std::string());
    // The selected list goes first, so if both lists have a selection, its own wins and the
    // other's is cleared.
    UpdateButtons(selected_.Id());
    UpdateButtons(other_.Id());
}

// Keeps at most one of the two lists with a selection. The list named by listId keeps its own and
// the other loses it, after which the buttons are set from what remains.
void PVWPathList::UpdateButtons(int listId) {
    ui::Control selectedBox = owner_->Item(selected_.Id());
    ui::Control otherBox = owner_->Item(other_.Id());
    const int o = otherBox.Selection();
    owner_->Item(Id(kAdd)).Enable(o >= 0);
    if (o >= 0 && listId == other_.Id()) selectedBox.SetSelection(-1);
    // This is read after the clearing above, so a choice in the other list turns Promote, Demote
    // and Remove off.
    const int s = selectedBox.Selection();
    if (s >= 0 && listId == selected_.Id()) {
        otherBox.SetSelection(-1);
        owner_->Item(Id(kAdd)).Enable(false);
    }
    owner_->Item(Id(kPromote)).Enable(s >= 1);
    // Demote needs a row below: with 3 entries it is on for rows 0 and 1 and off for row 2.
    owner_->Item(Id(kDemote)).Enable(s >= 0 && s + 1 < selected_.Count());
    owner_->Item(Id(kRemove)).Enable(s >= 0);
    owner_->Item(Id(kProperties)).Enable(s >= 0 || o >= 0);
    if (HasQuarantine()) {
        // The days matter only for databases used as dictionaries, so their controls are on only
        // while the selected list holds one.
        const bool databases = selected_.HasDatabase();
        for (int id : {kQuarantineGroup, kClueLabel, kClueDays, kClueSpin, kAnswerLabel, kAnswerDays, kAnswerSpin})
            owner_->Item(id).Enable(databases);
    }
    UpdateToolTips();
}

// Each row under the mouse describes its entry: name, counts and description, read when the tip
// is wanted, since counting a clue database's answers may convert its word list.
void PVWPathList::UpdateToolTips() {
    for (PVWPathListBox* box : {&selected_, &other_}) {
        // The callback keeps a pointer to the box, not to its list, so it reads the current
        // entries after a rebuild. This object must therefore stay in place for as long as the
        // tips can be asked for.
        owner_->Item(box->Id()).SetRowToolTips([box, kinds = kinds_](int row) {
            std::string text;
            if (row >= 0 && row < box->Count()) box->List()->Info(row, text, kinds);
            return text;
        });
    }
}

void PVWPathList::OnListDoubleClick(int listId) {
    const int button = listId == selected_.Id() ? Id(kRemove) : Id(kAdd);
    // A double click does what the button would do, and nothing while the button is disabled, so
    // it depends on UpdateButtons having run for the current selection.
    if (owner_->Item(button).IsEnabled()) OnButton(button);
}

void PVWPathList::SelectCaretItem(int listId) {
    ui::Control box = owner_->Item(listId);
    // The focused row can differ from the selected one; with no focused row the selection stays
    // and only the buttons are refreshed.
    if (const int row = box.FocusedItem(); row >= 0) box.SetSelection(row);
    UpdateButtons(listId);
}

// Opens the file as a list of its own and asks for its statistics. A file that is not valid, or
// that has headwords but no definitions, gives false.
bool IsDefinitionDictionary(const std::string& path) {
    const KZDictionaryList::Handle list = KZDictionaryList::Create(path);
    if (list->Count() != 1 || !list->IsValid(0)) return false;
    std::int64_t headwords = 0;
    std::int64_t definitions = 0;
    int shortest = 0;
    int longest = 0;
    list->Statistics(0, headwords, definitions, shortest, longest);
    return definitions > 0;
}
