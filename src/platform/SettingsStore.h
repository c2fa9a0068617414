#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// The settings registry of both programs: a tree of keys holding named values, kept in one text
// file. Names are 1252 text; key and value names compare without regard to letter case, and a
// key or value keeps the spelling it was created with. Key paths separate their names with '\'.

using SettingBytes = std::vector<std::uint8_t>;
// A text, a 32-bit number or binary data.
using SettingValue = std::variant<std::string, std::uint32_t, SettingBytes>;

class SettingsKey {
public:
    SettingsKey() = default;
    explicit SettingsKey(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }

    const SettingValue* FindValue(std::string_view name) const;
    void SetValue(std::string_view name, SettingValue value);
    void DeleteValue(std::string_view name);

    // A key below this one by relative path; nullptr when some part of it is missing.
    const SettingsKey* FindKey(std::string_view path) const;
    // Finds or makes every key along the path.
    SettingsKey& CreateKey(std::string_view path);
    // Removes the key with everything below it.
    void DeleteKey(std::string_view path);

    void ForEachValue(const std::function<void(const std::string&, const SettingValue&)>& visit) const;
    const std::vector<SettingsKey>& Subkeys() const { return subkeys_; }

private:
    struct NamedValue {
        std::string name;
        SettingValue value;
    };

    const SettingsKey* FindSubkey(std::string_view name) const;
    SettingsKey* FindSubkey(std::string_view name);

    std::string name_;
    std::map<std::string, NamedValue> values_;  // by the name in lower case
    std::vector<SettingsKey> subkeys_;          // ordered by the name in lower case
};

// The file's text form of a tree, and back. Parsing fails on anything it does not recognise,
// with the line and the reason in `error`.
std::string FormatSettings(const SettingsKey& top);
bool ParseSettings(std::string_view text, SettingsKey& top, std::string& error);

// The settings file. Reading takes the file as the last complete write left it; every change
// takes a lock that all processes share, reads the file afresh, applies the change and replaces
// the file in one step, so two programs changing different values both keep theirs.
//
// A file that cannot be read or parsed is never overwritten: it is reported once (through
// ReportProblem) and moved aside under a new name next to it, and the store starts afresh.
// When it cannot be moved aside, changes fail and the file stays as it is.
class SettingsStore {
public:
    // The file named by LORIVANE_SETTINGS_FILE, else lorivane/settings in the user's
    // configuration folder, as the operating system names it.
    static std::string DefaultPath();

    // A program without windows works from the built-in defaults alone: from this call on, every
    // store of the process keeps one tree in memory, starting empty, and reads, locks, writes or
    // moves aside no file.
    static void KeepInMemory();

    explicit SettingsStore(std::string systemPath) : path_(std::move(systemPath)) {}
    SettingsStore() : SettingsStore(DefaultPath()) {}

    // The whole tree; empty when the file is missing or had to be moved aside.
    SettingsKey Load() const;

    // False when the change could not be written.
    bool Update(const std::function<void(SettingsKey&)>& change) const;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace platform
