#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The external lookup methods: up to four entries in each of four styles that send a word outside
// the program (a web search in the browser, a DDE server, a window message, a program started
// with the word as its argument). One instance serves the whole run. The Lookup Methods dialog
// edits it in memory; only Save writes it to the settings.

enum class LookupStyle { WebAddress, DdeExecute, WindowMessage, RunProgram };

class LookupConfiguration {
public:
    static constexpr int kStyleCount = 4;
    static constexpr int kEntriesPerStyle = 4;
    static constexpr int kFirstMenuCommand = 13120;  // + k runs the k-th enabled entry
    static constexpr int kLastMenuCommand = 13131;
    static constexpr int kDefaultCommand = 12710;  // Ctrl+Alt+Enter
    static constexpr int kSetupCommand = 5140;
    static constexpr const char* kDefaultShortcutText = "\tCtrl+Alt+Enter";

    struct LookupEntry {
        int enabled = 0;
        std::string label;     // may hold an '&' mnemonic
        std::string target;    // address template, DDE service, window title or program path
        std::string argument;  // DDE topic, command number or encoding flag ("1" hexadecimal)
    };

    struct LookupStyleEntries {
        const char* enabledName;
        const char* labelName;
        const char* targetName;
        const char* argumentName;  // null when the style has no argument
        std::array<LookupEntry, kEntriesPerStyle> entries;
    };

    // One item of an External Lookup menu.
    struct MenuItem {
        std::string text;
        int command = 0;
        bool isDefault = false;
    };

    // Created by the first call, from the settings; destroyed at exit or by DeleteInstance.
    static LookupConfiguration& Instance();
    static void DeleteInstance();

    LookupConfiguration();  // reads the settings

    // Told, from the event loop, when a web lookup handed over is refused later: the desktop may
    // take seconds to say that no browser took the address.
    using LateFailure = std::function<void()>;
    // Runs the entry the command chooses on the word; true when the lookup was handed over.
    bool Lookup(const std::string& word, int command, const LateFailure& failedLater = {});
    int EnabledCount() const;
    // Makes the default label name an enabled entry (the first one when it names none).
    void ValidateDefault();
    // The enabled entries in menu order, the default marked and showing its shortcut; validates
    // the default first.
    std::vector<MenuItem> MenuItems();
    void Save() const;

    LookupStyleEntries& Style(LookupStyle style) { return styles_[static_cast<int>(style)]; }
    const LookupStyleEntries& Style(LookupStyle style) const { return styles_[static_cast<int>(style)]; }

    std::string testWord = "example";
    std::string defaultLabel;

private:
    template <typename Visit>
    bool ForEachEnabled(Visit visit) const;
    // The chosen entry's result, nothing when no entry ran.
    std::optional<bool> Walk(const std::string& word, int command, const LateFailure& failedLater) const;
    static bool Run(LookupStyle style, const LookupEntry& entry, const std::string& word,
                    const LateFailure& failedLater);

    std::array<LookupStyleEntries, kStyleCount> styles_;
};

// The word for a web address: ASCII letters and digits stay, every other byte becomes '%' and
// two lower-case hexadecimal digits.
std::string EncodeWebWord(const std::string& word);
// The target with every "{entry}" replaced by the encoded word.
std::string ExpandWebTarget(const std::string& target, const std::string& word);
// Every byte as two upper-case hexadecimal digits ("abc" gives "616263").
std::string HexWord(const std::string& word);
