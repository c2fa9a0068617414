/*
 * Writes dictionary files through a dialog that is at once the window and the record source of the
 * builder. Save runs the whole build inside the click: Build fills a temporary file with what the
 * derived dialog's ReadRecord hands it, either a plain word list or an existing dictionary less
 * its killed words. state_ links the two sides: it must be kBuilding before the first record is
 * asked for, Cancel changes it from within a pumped message, and KeepReading then makes ReadRecord
 * answer kCancelled. current_ picks the dictionary being read and has to be set before its build
 * starts.
 */
#include "gridedit/KZDictionarySaveDialog.h"

// The dialog that saves words as a dictionary file or rebuilds dictionaries in place: it feeds the
// builder its records and shows its progress, letting Cancel through every few thousand records,
// and replaces a file only with a complete new one, keeping the old as a backup.

#include <cstring>

#include "dictionary/InputEngine.h"
#include "dictionary/KZDictionaryList.h"
#include "dictionary/KillList.h"
#include "persist/FileUtilities.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/ui/Application.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TemplateRegistration.h"

namespace {

using S = KZDictionarySaveDialog;

// Room a record keeps free at the end of the builder's buffer.
constexpr std::size_t kRecordReserve = 10;
constexpr std::size_t kLongestTargetPath = 260;
constexpr int kFullPercentage = 100;
constexpr const char* kSpecialCharacters = ":;|+\\";

// A Rect holds left, top, right and bottom edges, not sizes: Save runs from 138 to 188 and is 50
// wide. The list box has no sort style, so a position in it is also the dictionary's index in
// source_, which SaveAll relies on.
ui::DialogTemplate SaveTemplate(const std::string& caption) {
    using ui::ControlKind;
    using ui::Rect;
    return ui::DialogTemplate{
        5810,
        caption,
        Rect{0, 0, 305, 146},
        {},
        false,
        {
            {ControlKind::GroupBox, S::kGroup, "&Dictionaries", Rect{7, 4, 150, 116}},
            {ControlKind::ListBox, S::kDictionaries, "", Rect{14, 16, 143, 110}, ui::StyleMultipleSel},
            {ControlKind::Static, S::kFileLabel, "&File:", Rect{157, 8, 250, 18}},
            {ControlKind::Edit, S::kFile, "", Rect{157, 19, 298, 31}},
            {ControlKind::PushButton, S::kChange, "Ch&ange...", Rect{248, 34, 298, 48}},
            {ControlKind::Static, S::kDescriptionLabel, "D&escription:", Rect{157, 52, 250, 62}},
            {ControlKind::Edit, S::kDescription, "", Rect{157, 63, 298, 75}},
            {ControlKind::Static, S::kStatus, "", Rect{7, 120, 298, 130}},
            {ControlKind::PushButton, ui::IdOk, "&Save", Rect{138, 131, 188, 145}, ui::StyleDefault},
            {ControlKind::PushButton, ui::IdCancel, "&Cancel", Rect{193, 131, 243, 145}},
            {ControlKind::PushButton, kHelpButtonId, "&Help", Rect{248, 131, 298, 145}},
        }};
}

const ui::TemplateRegistration kSaveTemplateRegistration([] { return SaveTemplate(""); });

// Copies the record text and a line feed into the builder's buffer, leaving its reserve free.
void PutRecord(const std::string& text, char* buffer, int capacity) {
    // With a capacity of 100 at most 90 characters are copied, so the line feed lands at 90 at the
    // latest and the terminator at 91. Longer text is cut.
    const std::size_t room =
        static_cast<std::size_t>(capacity) > kRecordReserve ? static_cast<std::size_t>(capacity) - kRecordReserve : 0;
    const std::size_t length = std::min(text.size(), room);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\n';
    buffer[length + 1] = '\0';
}

}  // namespace

std::string EscapeRecordText(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        // strchr also finds the zero that ends the set, so a zero character needs its own test to
        // stay unescaped. A+B becomes A\+B.
        if (std::strchr(kSpecialCharacters, c) != nullptr && c != '\0') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// ---- The dialog ----

KZDictionarySaveDialog::KZDictionarySaveDialog(ui::Window* parent, PropertyViewHost* view, const std::string& caption,
                                               KZDictionaryList* source, int index, const std::string& target,
                                               const std::string& description, int shortest, int longest)
    : PropertiesViewWindows("DictionaryOpen", parent, view, SaveTemplate(caption), false, false),
      source_(source),
      index_(index),
      current_(index),
      shortest_(shortest),
      longest_(longest),
      target_(target),
      description_(description) {}

void KZDictionarySaveDialog::SetupWindow() {
    PropertiesViewWindows::SetupWindow();
    if (IsRebuild()) {
        ui::Control list = Item(kDictionaries);
        // targets_ and descriptions_ grow in step with the list box, because OnSelectionChange
        // looks them up by list position; they must be filled before it is called.
        for (int i = 0; i < source_->Count(); ++i) {
            list.AddItem(source_->Name(i));
            targets_.push_back(source_->Path(i));
            descriptions_.push_back(source_->Description(i));
        }
        if (list.ItemCount() > 0) list.SetItemSelected(0, true);
        OnSelectionChange();
    } else {
        for (int id : {kGroup, kDictionaries, kFileLabel, kFile, kChange}) Item(id).Enable(false);
        // The file was chosen before: the box names it.
        file_.SetText(platform::FileNameOfPath(target_));
        descriptionEdit_.SetText(source_->Name(index_) + LoadResourceString(5900) + description_);
    }
    UpdateState();
}

std::vector<int> KZDictionarySaveDialog::SelectedEntries() const {
    std::vector<int> selected;
    const ui::Control list = Item(kDictionaries);
    for (int i = 0; i < list.ItemCount(); ++i)
        if (list.IsItemSelected(i)) selected.push_back(i);
    return selected;
}

// Works the state out afresh from mode and selection, whatever it was before. That is how a failed
// or cancelled build gets back to kReady, after which Cancel closes the dialog again.
void KZDictionarySaveDialog::UpdateState() {
    if (!IsRebuild()) {
        state_ = kReady;
    } else if (SelectedEntries().empty()) {
        state_ = kNothingToSave;
        status_.SetText("Select the dictionaries to be rebuilt");
    } else {
        state_ = kReady;
        status_.SetText("Use Save to continue with the current settings");
    }
    Item(ui::IdOk).Enable(state_ == kReady);
}

void KZDictionarySaveDialog::OnSelectionChange() {
    if (!IsRebuild()) return;
    // The boxes still hold the entry that was current until now, so their text is stored before
    // the new selection is read. With several entries selected, or none, currentEntry_ is -1 and
    // the boxes go blank. Selecting entry 2 and then adding entry 4 stores the edits to 2, and
    // both are built with their stored values.
    if (currentEntry_ >= 0) {
        targets_.at(static_cast<std::size_t>(currentEntry_)) = file_.GetText();
        descriptions_.at(static_cast<std::size_t>(currentEntry_)) = descriptionEdit_.GetText();
    }
    const std::vector<int> selected = SelectedEntries();
    currentEntry_ = selected.size() == 1 ? selected.front() : -1;
    const bool current = currentEntry_ >= 0;
    file_.SetText(current ? targets_.at(static_cast<std::size_t>(currentEntry_)) : std::string());
    descriptionEdit_.SetText(current ? descriptions_.at(static_cast<std::size_t>(currentEntry_)) : std::string());
    for (int id : {kFileLabel, kDescriptionLabel, kFile, kDescription, kChange}) Item(id).Enable(current);
    UpdateState();
}

bool KZDictionarySaveDialog::OnNotify(int controlId, ui::Notification what, ui::NotifyData& data) {
    if (controlId == kDictionaries && what == ui::Notification::SelectionChanged) {
        OnSelectionChange();
        return true;
    }
    return PropertiesViewWindows::OnNotify(controlId, what, data);
}

void KZDictionarySaveDialog::OnClicked(PVWControl&, int id) {
    if (id != kChange) return;
    ui::FileRequest request;
    request.title = "Create Expurgated Dictionary";
    request.filter = "QEL&Lorivane Dictionary (KZD)|*.kzd|All Files (*.*)|*.*";
    request.defaultExtension = "kzd";
    request.folderMustExist = true;
    request.path = file_.GetText().substr(0, kLongestTargetPath);
    if (ui::ChooseFile(this, ui::FileDialogKind::Save, request)) file_.SetText(request.path);
}

bool KZDictionarySaveDialog::OnCommand(int id) {
    if (id == ui::IdOk) {
        // The command is swallowed in the other states too, so that a Save arriving through the
        // messages pumped during a build doesn't start a second one inside it.
        if (state_ == kReady) Save();
        return true;
    }
    return PropertiesViewWindows::OnCommand(id);
}

void KZDictionarySaveDialog::Destroy(int id) {
    // Cancel during a build stops the build; the dialog stays.
    if (state_ == kBuilding) {
        state_ = kCancelAsked;
        return;
    }
    // Build is still running further down the stack, and the window has to outlive it.
    if (state_ == kCancelAsked) return;
    PropertiesViewWindows::Destroy(id);
}

void KZDictionarySaveDialog::Save() {
    // In rebuild mode this stores the text still in the boxes, which SaveAll reads from targets_
    // and descriptions_. It also resets state_, so it must come before kBuilding is set, or
    // KeepReading would stop the build at its first record.
    OnSelectionChange();
    Item(kDescription).Enable(false);
    Item(ui::IdOk).Enable(false);
    Item(ui::IdCancel).SetFocus();
    state_ = kBuilding;
    const bool saved = SaveAll();
    if (state_ == kBuilding && saved) {
        // Set before the window closes, as the caller learns the outcome from GetState after
        // Execute.
        state_ = kFinished;
        PropertiesViewWindows::Destroy(ui::IdOk);
        return;
    }
    Item(kDescription).Enable(!IsRebuild() || currentEntry_ >= 0);
    UpdateState();
}

bool KZDictionarySaveDialog::SaveAll() {
    if (!IsRebuild()) return SaveDictionary(target_, descriptionEdit_.GetText());
    // Every selected dictionary is rebuilt: a kill list is only cleared once none keeps its words.
    bool saved = true;
    // The loop ends at the first failure: if the second of three fails, the first stays replaced
    // and the third is not touched.
    for (int entry : SelectedEntries()) {
        current_ = entry;
        saved = SaveDictionary(targets_.at(static_cast<std::size_t>(entry)),
                               descriptions_.at(static_cast<std::size_t>(entry)));
        if (!saved) break;
    }
    current_ = index_;
    return saved;
}

bool KZDictionarySaveDialog::SaveDictionary(const std::string& target, const std::string& description) {
    bool saved = false;
    // Each failing check leaves its text in the status line, which the message box at the end
    // repeats. The temporary file is made in the target's own folder, so that ReplaceTarget only
    // has to rename it there.
    if (!source_->Refresh(current_)) {
        Message("\"%s\" is not a valid dictionary\n", source_->Path(current_));
    } else if (IsRebuild() && source_->HasDefinitions(current_)) {
        // A rebuild writes words and annotations only: the definitions would be lost.
        Message("\"%s\" holds definitions and cannot be rebuilt\n", source_->Path(current_));
    } else if (auto built = platform::TemporaryFile::Create(platform::FolderOfPath(target), "lvkzd"); !built) {
        Message("Couldn't create a new file beside \"%s\"\n", target);
    } else {
        built->Close();
        building_ = built->Path();
        buildingTarget_ = target;
        // ReplaceTarget runs only if Build returned true, so a build that stops halfway leaves the
        // old dictionary in place. Keep is reached only after the rename has worked.
        saved = DictionaryMaintainer::Build(source_->SymbolTable(current_), built->Path(), description, shortest_,
                                            longest_, kFullPercentage, false) &&
                ReplaceTarget(built->Path(), target);
        building_.clear();
        if (saved) built->Keep();
    }
    if (!saved) ui::MessageBox(this, status_.GetText(), "Dictionary Save Failed", ui::IconExclamation);
    return saved;
}

bool KZDictionarySaveDialog::ReplaceTarget(const std::string& built, const std::string& target) {
    // The backup comes first, as after the rename the target's name stands for the new dictionary.
    if (platform::FileExists(target)) BackupFile(target);
    if (platform::RenameFile(built, target)) return true;
    Message("Couldn't update \"%s\"\n", target);
    return false;
}

void KZDictionarySaveDialog::Progress(const std::string& format, const std::string& argument) {
    // Message ends here too, so the status line holds the latest text from either, and
    // SaveDictionary takes its failure text from it.
    std::string line = FormatLine(format, argument);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    status_.SetText(line);
}

// The build's messages name the file it writes, which the setter never sees: they name the
// dictionary it becomes.
void KZDictionarySaveDialog::Message(const std::string& format, const std::string& argument) {
    // Without the test for an empty building_, an empty argument outside a build would match it
    // and be replaced by the last target.
    Progress(format, !building_.empty() && argument == building_ ? buildingTarget_ : argument);
}

bool KZDictionarySaveDialog::KeepReading(int index) {
    // Pumps at records 4096, 8192 and so on. state_ is read after the pump, so a Cancel handled
    // there takes effect with this very record.
    if (index > 0 && index % kPumpInterval == 0) ui::PumpWaitingMessages();
    return state_ == kBuilding;
}

// ---- Save mode: a list of words ----

KZDictionarySaveQELDialog::KZDictionarySaveQELDialog(ui::Window* parent, PropertyViewHost* view,
                                                     const DictionarySaveEntries& entries, KZDictionaryList* source,
                                                     int index, const std::string& target,
                                                     const std::string& description, int shortest, int longest)
    : KZDictionarySaveDialog(parent, view, "Save QEL&Lorivane Dictionary", source, index, target, description, shortest,
                             longest),
      entries_(entries) {}

int KZDictionarySaveQELDialog::ReadRecord(char* buffer, int capacity, int index, int, int) {
    if (!KeepReading(index)) return kCancelled;
    // A call without a buffer is answered as a record but takes none: next_ stays, and the word
    // goes to the next call that brings a buffer.
    if (buffer == nullptr) return kRecord;
    if (next_ >= entries_.Count()) return kEndOfInput;
    PutRecord(EscapeRecordText(entries_.KeyText(next_++)), buffer, capacity);
    return kRecord;
}

// ---- Rebuild mode: the dictionaries without the killed words ----

KZDictionarySaveKillDialog::KZDictionarySaveKillDialog(ui::Window* parent, PropertyViewHost* view,
                                                       KZDictionaryList* source, KillList& killList, int shortest,
                                                       int longest)
    : KZDictionarySaveDialog(parent, view, "Rebuild QEL&Lorivane Dictionaries", source, -1, "", "", shortest, longest),
      killList_(killList) {}

// Defined here because the header only forward-declares the two classes held by unique_ptr, and
// deleting them needs their complete types.
KZDictionarySaveKillDialog::~KZDictionarySaveKillDialog() = default;

void KZDictionarySaveKillDialog::Rewind() {
    engine_ = std::make_unique<InputEngine>(Source(), CurrentIndex());
    // A lastLength_ of -1 means that no length is open, so the next NextRecord goes through
    // StartLength, which also replaces the killed_ made here.
    length_ = 1;
    lastLength_ = -1;
    killed_ = std::make_unique<KZDictionaryKillList>(Source(), CurrentIndex(), killList_, length_);
}

int KZDictionarySaveKillDialog::ReadRecord(char* buffer, int capacity, int index, int, int) {
    if (!KeepReading(index)) return kCancelled;
    if (buffer == nullptr) return kRecord;
    const int result = engine_ ? NextRecord(buffer, capacity) : kEndOfInput;
    if (result != kRecord) {
        // Without an engine, later calls answer kEndOfInput until Rewind makes a new one.
        // lastLength_ is 32 by then, so NextRecord would otherwise read on past the end.
        engine_.reset();
        killed_.reset();
    }
    return result;
}

// Moves to the next length that has words; false past the last one.
bool KZDictionarySaveKillDialog::StartLength() {
    // With words of 3 and 5 letters only, lengths 1 and 2 are skipped and 3 is started; the next
    // search passes 4 and starts 5, and the last one runs up to 33 and returns false.
    if (lastLength_ < 0) lastLength_ = kLongestServed;
    while (length_ <= lastLength_ && !engine_->Start(length_)) ++length_;
    if (length_ > lastLength_) return false;
    killed_ = std::make_unique<KZDictionaryKillList>(Source(), CurrentIndex(), killList_, length_);
    return true;
}

int KZDictionarySaveKillDialog::NextRecord(char* buffer, int capacity) {
    for (;;) {
        if (lastLength_ < 0 && !StartLength()) return kEndOfInput;
        const unsigned char* letters = engine_->Next();
        // The end mark closes one length, not the dictionary.
        if (letters[0] == WordRecord::kEnd) {
            ++length_;
            lastLength_ = -1;
            continue;
        }
        if (killed_->Contains(letters)) continue;
        // Both parts are escaped before they are joined, which leaves the separator as the only
        // bare '+': the word AB with the annotation x+y gives AB+x\+y.
        std::string record = EscapeRecordText(engine_->RawText());
        if (const char* annotation = engine_->Annotation(); annotation != nullptr && *annotation != '\0')
            record += "+" + EscapeRecordText(annotation);
        PutRecord(record, buffer, capacity);
        return kRecord;
    }
}
