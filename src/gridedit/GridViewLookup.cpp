// The grid view's lookups: a word sent to an external lookup method, asking first when no method
// is enabled, and reporting a lookup that could not be handed over.

#include <string>
#include <vector>

#include "gridedit/GridViewWindows.h"
#include "platform/ui/MessageBox.h"
#include "wordsearch/ExternalLookupViewWindows.h"
#include "wordsearch/LookupConfiguration.h"
#include "wordsearch/LookupMenu.h"
#include "wordsearch/LookupPropertiesViewWindows.h"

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

bool GridViewWindows::LookupWord(ui::Window* owner, int command, const std::string& word, const std::string&,
                                 const std::string&) {
    LookupConfiguration& config = LookupConfiguration::Instance();
    // The word search's Lookup and Lookup in New Window are the grid's.
    if (command == kWordSearchLookup) command = kDictionaryLookup;
    if (command == kWordSearchLookupInNewWindow) command = kDictionaryLookupInNewWindow;
    const bool dictionaryLookup = command == kDictionaryLookup || command == kDictionaryLookupInNewWindow;
    if (dictionaryLookup) {
        std::vector<Definition> definitions;
        WordSearchProfile().DefinitionDictionaries().FindDefinitions(word, definitions);
        // Found definitions are for the definition windows, which this program does not have yet.
        if (!definitions.empty()) return false;
    }
    if (dictionaryLookup || config.EnabledCount() < 1) {
        ExternalLookupViewWindows ask(owner, this, word, dictionaryLookup);
        if (ask.Execute() != ui::IdOk) return false;
        command = LookupConfiguration::kDefaultCommand;
    }
    if (!config.Lookup(word, command))
        ui::MessageBox(this, LoadResourceString(kLookupFailedText), kLookupFailedCaption, ui::IconInformation);
    return false;
}

void GridViewWindows::CmLookup(int id) {
    if (!CheckDictionaries() || selectedLights_.size() != 1) return;
    Light* light = selectedLights_.front();
    std::string word;
    if (light->AnswerText(word, kLongestWord, kCompleteAnswer) == 0 || word.empty()) word = light->Text().value_or("");
    if (!word.empty()) LookupWord(this, id, word);
}

void GridViewWindows::FillLookupMenu(ui::Menu& popup) { BuildLookupMenu(popup, true); }

void GridViewWindows::ShowLookupSetup(ui::Window* owner) {
    LookupPropertiesViewWindows setup(owner, this);
    setup.Execute();
}
