// The grid view's side of dictionaries, clue databases and the kill list: setting them for the grid
// or the selected lights and checking them before a fill, with a problem reported once until the
// settings change, so that the same warning does not return at every command.
#include <string>
#include <utility>

#include "dictionary/KZDictionaryList.h"
#include "gridedit/FillingPropertiesViewWindows.h"
#include "gridedit/GridViewWindows.h"
#include "gridedit/LightPropertiesViewWindows.h"
#include "platform/Files.h"
#include "platform/ui/MessageBox.h"

namespace {

// What the dictionary settings are now: a problem already reported stays quiet until this changes.
std::string DictionarySettings(const Grid& grid) {
    std::string settings = grid.DictionarySpec(true).value_or("") + '\n' + grid.DownDictionaryText().value_or("");
    for (const Light* light : grid.Lights()) settings += '\n' + light->DictionaryText().value_or("");
    return settings;
}

// Why a kill file was let go, by KillList status; a status not listed is a file that could not
// be read or written.
int KillFileProblemString(int status) {
    constexpr int kCannotBeAccessed = 6520;
    constexpr int kTooManyEntries = 6530;
    constexpr int kNotAKillFile = 6550;
    constexpr int kCharactersNotKept = 6555;
    switch (status) {
        case KillList::kTooManyWords:
            return kTooManyEntries;
        case KillList::kNotAKillFile:
            return kNotAKillFile;
        case KillList::kLostCharacters:
            return kCharactersNotKept;
        default:
            return kCannotBeAccessed;
    }
}

constexpr const char* kFolderText = "\n\nis a folder, not a QEL&Lorivane Dictionary File";
constexpr const char* kLinkLoopText = "\n\nis a symbolic link that leads back to itself, not to a file";
constexpr const char* kDamagedTitle = "Damaged Dictionary";

// Why the dictionary at path is damaged, as read when it was opened; empty when it is not.
std::string DamageOf(const std::string& path) {
    const KZDictionaryList::Handle opened = KZDictionaryList::Create(path);
    return opened->Count() == 1 ? opened->Damage(0) : std::string();
}

// The opening of the message about the dictionary at path and its title, given the texts for a
// file that cannot be found and for one that is no dictionary.
std::pair<std::string, const char*> DictionaryProblem(const std::string& path, const std::string& notFoundText,
                                                      const std::string& invalidText) {
    // A folder is there but is no dictionary: saying it cannot be found would send the setter
    // looking for a file that is not missing.
    if (platform::FolderExists(path)) return {path + kFolderText, "Invalid Dictionary"};
    if (platform::IsSymbolicLinkLoop(path)) return {path + kLinkLoopText, "Invalid Dictionary"};
    if (!platform::FileExists(path)) return {path + notFoundText, "Dictionary Not Found"};
    // A file cut short or altered says so, so that the setter looks for a sound copy rather than
    // at the dictionary settings.
    if (const std::string damage = DamageOf(path); !damage.empty())
        return {path + "\n\nis a damaged QEL&Lorivane Dictionary File (" + damage + ")", kDamagedTitle};
    return {path + invalidText, "Invalid Dictionary"};
}

}  // namespace

void GridViewWindows::SetDictionaries(const std::vector<Light*>* lights, bool across, const MaybeText& spec) {
    Grid& grid = *ViewedGrid();
    if (lights != nullptr) {
        CheckpointUndo("Change Light Dictionary");
        for (Light* light : *lights) light->SetDictionary(spec, Light::SettingChange::Edit);
    } else if (across) {
        CheckpointUndo("Change Dictionary");
        grid.SetDictionary(spec, true);
    } else {
        CheckpointUndo("Change Down Dictionary");
        grid.SetDownDictionary(spec, true);
    }
    reportedDictionaryProblem_.clear();
    UpdateToolWindows();
    // The setter asked for another across list: one that cannot be read gives way to the default.
    CheckDictionaries(lights == nullptr && across);
    if (spec && (lightWindow_ || fillingWindow_)) {
        const KZDictionaryList::Handle chosen = KZDictionaryList::Create(*spec);
        const bool valid = chosen->FirstInvalid() == nullptr;
        if (lightWindow_) lightWindow_->OnDictionaryChanged(*spec, valid);
        if (fillingWindow_) fillingWindow_->OnDictionaryChanged(*spec, valid);
    }
}

KZDictionaryList* GridViewWindows::CurrentDictionaryList() const {
    if (selectedLights_.size() == 1) return selectedLights_.front()->Dictionaries();
    return ViewedGrid()->DictionaryList(true);
}

bool GridViewWindows::CheckDictionaries(bool mayFallBack) {
    Grid& grid = *ViewedGrid();
    const MaybeText fallback =
        mayFallBack ? MaybeText(frame_ != nullptr ? frame_->DefaultDictionarySpec() : std::string()) : std::nullopt;
    for (int pass = 0; pass < 2; ++pass) {
        std::string path;
        Light* light = nullptr;
        const std::string settings = DictionarySettings(grid);
        const int code = grid.CheckDictionaries(fallback, &path, &light);
        if (code == 0) return true;
        // Typing and lookups ask on every key: the same problem under the same settings was told.
        const std::string problem = settings + '\n' + std::to_string(code) + path;
        if (problem == reportedDictionaryProblem_) return false;
        reportedDictionaryProblem_ = problem;
        auto [text, title] = DictionaryProblem(path, LoadResourceString(13070), LoadResourceString(10430));
        text += LoadResourceString(code == 1 ? 13830 : 13840);
        if (code == 4) text += LoadResourceString(7800) + light->Label(false);
        if (code == 3) text += LoadResourceString(7810);
        ui::MessageBox(nullptr, text, title, ui::IconExclamation);
        if (code != 1) return false;
    }
    return false;
}

// A command the user gives once, not on every key as typing asks: its failure is told each time.
bool GridViewWindows::CheckDictionariesAskedFor() {
    reportedDictionaryProblem_.clear();
    return CheckDictionaries();
}

bool GridViewWindows::CheckKillList(ui::Window* owner) {
    const std::string reason = killList_.FailureReason();
    const int status = killList_.TakeStatus();
    if (status != KillList::kFine) {
        std::string problem = LoadResourceString(KillFileProblemString(status));
        // The system's reason, where it gave one, ends the problem's first sentence.
        if (const std::size_t stop = problem.find('.'); !reason.empty() && stop != std::string::npos)
            problem.insert(stop, ": " + reason);
        const std::string text = "Kill list file " + killList_.FileName().value_or("") + problem;
        ui::MessageBox(owner, text, "Kill File Access Problems", ui::IconStop);
        killList_.SetFileName(std::nullopt);
        return true;
    }
    if (killList_.Count() > 9000)
        ui::MessageBox(owner, LoadResourceString(6540), "Kill List Full", ui::IconExclamation);
    return false;
}

void GridViewWindows::SetClueDatabases(const std::string& spec) {
    Grid& grid = *ViewedGrid();
    if (spec == grid.ClueDatabases().GetDatabases()) return;
    CheckpointUndo("Clue Database Change");
    grid.SetClueDatabases(spec);
}
