/*
 * Keeps what a view asks of its host in public lists and a counter, in the order it was asked, for
 * a test to read afterwards. Stored settings go through Persist under the same root that
 * RegistryRoot gives the view, so a test can prepare them or look at what the view wrote. ViewTest
 * joins the two: its SetUp names a fresh settings file before the test's body runs, so a fixture
 * built on it must call that SetUp first.
 */
#pragma once
// A grid view stand-in that records what the property views ask of it, and a fixture that gives each
// test the window layer and a settings file of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "persist/Persist.h"
#include "platform/ui/Testing.h"
#include "propview/PropertyViewHost.h"

class FakeHost : public PropertyViewHost {
public:
    static constexpr const char* kRoot = "Software\\Tests\\Lorivane";

    // An id the test has not put into strings gives an empty text.
    std::string LoadResourceString(int id) override {
        const auto found = strings.find(id);
        return found == strings.end() ? std::string() : found->second;
    }
    std::string RegistryRoot() override { return kRoot; }
    void ShowHelp(int topic) override { helpTopics.push_back(topic); }
    void EnableToolWindows(bool enable, PropertiesViewWindows*) override { enables.push_back(enable); }
    void HandleFocusKey(int key, ui::Window*) override { focusKeys.push_back(key); }
    void SetActiveDialog(PropertiesViewWindows*) override {}
    // A null label is recorded as "(after)", since a std::string cannot be made from a null
    // pointer.
    void CheckpointUndo(const char* label) override { undo.push_back(label != nullptr ? label : "(after)"); }
    void PropertyChanged() override {
        // Counted before afterChange runs, so the hook already sees the new number; an unset hook
        // is skipped, as calling it would throw.
        ++refreshes;
        if (afterChange) afterChange();
    }
    void OpenUrl(const std::string& url) override { opened.push_back(url); }
    void ShowLookupSetup(ui::Window*) override { enablesAtLookupSetup.push_back(enables); }
    bool LookupWord(const LookupOwner&, int command, const std::string& word, const std::string&,
                    const std::string&) override {
        lookups.emplace_back(command, word);
        return false;
    }

    static std::string ReadText(const std::string& name) {
        std::string text;
        Persist(kRoot, Persist::kRead).ReadString(name, text);
        return text;
    }
    static void WriteText(const std::string& name, const std::string& text) {
        Persist(kRoot, Persist::kWrite).WriteString(name, text);
    }
    // Tells a number that is not stored, nullopt, from a stored 0.
    static std::optional<int> ReadNumber(const std::string& name) {
        int value = 0;
        return Persist(kRoot, Persist::kRead).ReadDword(name, value) ? std::optional<int>(value) : std::nullopt;
    }

    std::map<int, std::string> strings;
    std::vector<int> helpTopics;
    std::vector<bool> enables;
    std::vector<std::vector<bool>> enablesAtLookupSetup;  // what had been asked of the others when it ran
    std::vector<int> focusKeys;
    std::vector<std::string> undo;
    std::vector<std::string> opened;
    std::vector<std::pair<int, std::string>> lookups;  // command and word
    int refreshes = 0;
    // What the view does after a change, as the grid view shows its tool windows again.
    std::function<void()> afterChange;
};

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::test::EnsureApplication();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        // Names of parameterised tests contain slashes, which would split the folder's name into
        // several levels.
        std::replace(name.begin(), name.end(), '/', '_');
        folder_ = std::filesystem::path(LV_TEST_TMP_DIR) / ("views." + name);
        // Clears what a run that broke off may have left.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        ::setenv("LORIVANE_SETTINGS_FILE", (folder_ / "settings").c_str(), 1);
    }
    // The views local to a test's body are gone by now, so nothing they write on closing comes
    // after the removal.
    void TearDown() override { std::filesystem::remove_all(folder_); }

    FakeHost host;

private:
    std::filesystem::path folder_;
};
