#pragma once
// A grid view stand-in that records what the property views ask of it.
#include <map>
#include <string>
#include <vector>

#include "propview/PropertyViewHost.h"

class FakeHost : public PropertyViewHost {
public:
    std::string LoadResourceString(int id) override {
        const auto found = strings.find(id);
        return found == strings.end() ? std::string() : found->second;
    }
    std::optional<int> ReadSettingDword(const std::string& name) override {
        const auto found = dwords.find(name);
        return found == dwords.end() ? std::nullopt : std::optional<int>(found->second);
    }
    std::optional<std::string> ReadSettingString(const std::string& name) override {
        const auto found = texts.find(name);
        return found == texts.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    void WriteSettingDword(const std::string& name, int value) override { dwords[name] = value; }
    void WriteSettingString(const std::string& name, const std::string& value) override { texts[name] = value; }
    void ShowHelp(int topic) override { helpTopics.push_back(topic); }
    void EnableToolWindows(bool enable, PropertiesViewWindows*) override { enables.push_back(enable); }
    void HandleFocusKey(int key, ui::Window*) override { focusKeys.push_back(key); }
    void SetActiveDialog(PropertiesViewWindows*) override {}
    void CheckpointUndo(const char* label) override { undo.push_back(label != nullptr ? label : "(after)"); }
    void PropertyChanged() override { ++refreshes; }
    void OpenUrl(const std::string& url) override { opened.push_back(url); }

    std::map<int, std::string> strings;
    std::map<std::string, int> dwords;
    std::map<std::string, std::string> texts;
    std::vector<int> helpTopics;
    std::vector<bool> enables;
    std::vector<int> focusKeys;
    std::vector<std::string> undo;
    std::vector<std::string> opened;
    int refreshes = 0;
};
