#pragma once
// A grid view stand-in for the definition windows over small dictionaries built for the test, and
// a fixture that gives each test the window layer and a settings file of its own.
#include <string>
#include <tuple>
#include <vector>

#include "../dictionary/DictionaryTesting.h"
#include "../propview/FakeHost.h"
#include "dictionary/KZDictionaryList.h"
#include "wordsearch/QELViewProfileWindows.h"
#include "wordsearchwindows/DefinitionViewHost.h"

namespace definition_test {

// Two fixture dictionaries: the first with two senses of bank (numbered in their headwords' notes)
// and a text that writes ice cream apart, the second with ice cream as one headword.
inline const std::vector<std::string> kFirstRecords = {
    "ICECREAM|Sweet ice cream, not nice creamery or icecreams.\n",
    "BANK++1|The side of a river; compare bank2.\n",
    "BANK++2|A place that keeps money.\n",
};
inline const std::vector<std::string> kSecondRecords = {
    "ICE CREAM|A frozen dessert.\n",
};

struct Lookup {
    int command;
    std::string word;
    std::string preferredPath;
    std::string keySuffix;
    bool operator==(const Lookup&) const = default;
};

class DefinitionHost : public DefinitionViewHost {
public:
    static constexpr Colour kHighlight = ui::Rgb(255, 0, 0);

    explicit DefinitionHost(const std::string& spec) : profile(FakeHost::kRoot) {
        profile.SetDefinitionDictionaries(spec);
        profile.definitionHighlightFont.textColour = kHighlight;
    }

    std::string LoadResourceString(int) override { return {}; }
    std::string RegistryRoot() override { return FakeHost::kRoot; }
    void ShowHelp(int) override {}
    void EnableToolWindows(bool, PropertiesViewWindows*) override {}
    void HandleFocusKey(int key, ui::Window*) override { focusKeys.push_back(key); }
    void SetActiveDialog(PropertiesViewWindows* view) override { active = view; }
    void CheckpointUndo(const char*) override {}
    void PropertyChanged() override {}
    void OpenUrl(const std::string&) override {}
    bool LookupWord(const LookupOwner&, int command, const std::string& word, const std::string& preferredPath,
                    const std::string& keySuffix) override {
        lookups.push_back({command, word, preferredPath, keySuffix});
        return command == 12640;
    }
    QELViewProfileWindows& WordSearchProfile() override { return profile; }
    KZDictionaryList* CurrentDictionaryList() const override { return nullptr; }
    void FindDefinitions(const std::string& word, std::vector<Definition>& definitions) override {
        profile.DefinitionDictionaries().FindDefinitions(word, definitions);
    }
    bool NextWordSearchResult(ui::Window*, int direction, bool test) override {
        if (!test) steps.push_back(direction);
        return resultsToStep;
    }
    void FocusActiveDialog() override { ++focusReturns; }
    ui::Window* MainWindow() override { return nullptr; }

    std::vector<Definition> Find(const std::string& word) {
        std::vector<Definition> definitions;
        FindDefinitions(word, definitions);
        return definitions;
    }

    QELViewProfileWindows profile;
    std::vector<Lookup> lookups;
    std::vector<int> focusKeys;
    std::vector<int> steps;
    PropertiesViewWindows* active = nullptr;
    bool resultsToStep = false;
    int focusReturns = 0;
};

// The fixture dictionaries, built once per test in a folder of its own.
struct FixtureDictionaries {
    FixtureDictionaries() {
        const std::string folder = testing_dictionary::MakeTestFolder();
        first = folder + "/alpha.kzd";
        second = folder + "/beta.kzd";
        testing_dictionary::VectorSource a(kFirstRecords);
        testing_dictionary::VectorSource b(kSecondRecords);
        built = testing_dictionary::BuildDictionary(a, first) && testing_dictionary::BuildDictionary(b, second);
    }
    ~FixtureDictionaries() { KZDictionaryList::ReleaseAll(); }
    std::string Spec() const { return first + ";" + second; }

    std::string first;
    std::string second;
    bool built = false;
};

}  // namespace definition_test
