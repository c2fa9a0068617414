// The grid view's lookups: a word's definitions shown in a definition window, or the word sent to an
// external lookup method, asking first when no method is enabled or no definition was found, and
// reporting a lookup that could not be handed over or was refused once handed over.

#include <string>
#include <vector>

#include "gridedit/GridViewWindows.h"
#include "platform/ui/MessageBox.h"
#include "wordsearch/LookupConfiguration.h"
#include "wordsearchwindows/DefinitionFrames.h"
#include "wordsearchwindows/ExternalLookupViewWindows.h"
#include "wordsearchwindows/LookupMenu.h"
#include "wordsearchwindows/LookupPropertiesViewWindows.h"

namespace {

constexpr int kLookupFailedText = 6380;
constexpr const char* kLookupFailedCaption = "Dictionary Lookup Failure";
constexpr std::size_t kLongestWord = 256;
constexpr int kCompleteAnswer = 2;
constexpr int kDictionaryLookup = 4060;
constexpr int kDictionaryLookupInNewWindow = 12940;
constexpr int kWordSearchLookup = 7490;
constexpr int kWordSearchLookupInNewWindow = 12640;

}  // namespace

bool GridViewWindows::LookupWord(const LookupOwner& owner, int command, const std::string& word,
                                 const std::string& preferredPath, const std::string& keySuffix) {
    LookupConfiguration& config = LookupConfiguration::Instance();
    // The word search's Lookup and Lookup in New Window are the grid's.
    if (command == kWordSearchLookup) command = kDictionaryLookup;
    if (command == kWordSearchLookupInNewWindow) command = kDictionaryLookupInNewWindow;
    const bool dictionaryLookup = command == kDictionaryLookup || command == kDictionaryLookupInNewWindow;
    if (dictionaryLookup) {
        std::vector<Definition> definitions;
        FindDefinitions(word, definitions);
        if (!definitions.empty()) {
            const bool newWindow = command == kDictionaryLookupInNewWindow;
            DefinitionWindow(newWindow).ShowDefinitions(definitions, word,
                                                        preferredPath.empty() ? nullptr : &preferredPath,
                                                        keySuffix.empty() ? nullptr : &keySuffix);
            return newWindow;
        }
    }
    if (dictionaryLookup || config.EnabledCount() < 1) {
        ExternalLookupViewWindows ask(owner.window, this, word, dictionaryLookup);
        if (owner.over) ask.OpenOver(*owner.over);
        if (ask.Execute() != ui::IdOk) return false;
        command = LookupConfiguration::kDefaultCommand;
    }
    const std::string failed = LoadResourceString(kLookupFailedText);
    // A browser that is refused later is told over whatever window is active then: this view may be
    // gone by the time the desktop answers.
    const auto failedLater = [failed] { ui::MessageBox(nullptr, failed, kLookupFailedCaption, ui::IconInformation); };
    if (!config.Lookup(word, command, failedLater))
        ui::MessageBox(this, failed, kLookupFailedCaption, ui::IconInformation);
    return false;
}

void GridViewWindows::CmLookup(int id) {
    if (!CheckDictionariesAskedFor() || selectedLights_.size() != 1) return;
    Light* light = selectedLights_.front();
    std::string word;
    if (light->AnswerText(word, kLongestWord, kCompleteAnswer) == 0 || word.empty()) word = light->Text().value_or("");
    if (!word.empty()) LookupWord(this, id, word);
}

void GridViewWindows::FindDefinitions(const std::string& word, std::vector<Definition>& definitions) {
    WordSearchProfile().DefinitionDictionaries().FindDefinitions(word, definitions);
}

DefinitionViewFrame& GridViewWindows::DefinitionWindow(bool newWindow) {
    if (frame_ != nullptr) {
        if (DefinitionViewFrame* frame = frame_->GetDefinitionFrame(newWindow)) return *frame;
    }
    if (!ownDefinitionFrames_) ownDefinitionFrames_ = std::make_unique<DefinitionFrames>(this);
    return ownDefinitionFrames_->Get(newWindow);
}

bool GridViewWindows::NextWordSearchResult(ui::Window* owner, int direction, bool test) {
    if (!wordSearchWindow_ || !wordSearchWindow_->IsVisible()) return false;
    return wordSearchWindow_->StepResult(owner, direction, test);
}

void GridViewWindows::FocusActiveDialog() {
    if (activeDialog_ != nullptr && activeDialog_->IsEnabled() && activeDialog_->IsVisible()) {
        activeDialog_->BringToTop();
        activeDialog_->SetFocus();
        return;
    }
    BringToTop();
    SetFocus();
}

void GridViewWindows::FillLookupMenu(ui::Menu& popup) { BuildLookupMenu(popup, true); }

void GridViewWindows::ShowLookupSetup(ui::Window* owner) {
    LookupPropertiesViewWindows setup(owner, this);
    setup.Execute();
}
