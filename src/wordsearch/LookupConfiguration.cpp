/*
 * Loads sixteen entry slots, four for each style, from the settings when the object is built and
 * fills gaps from a built-in table before the first save. A lookup goes from Lookup through Walk,
 * which picks one enabled entry, to Run, which encodes the word and hands it over. Walk, MenuItems
 * and ValidateDefault share ForEachEnabled, so menu positions and command numbers agree as long as
 * the entries don't change between building the menu and running a command. The default is
 * remembered by label, not by position, so it has to be checked again after entries are edited.
 */
#include "wordsearch/LookupConfiguration.h"

// The external lookup methods with their built-in entries: a word is handed to its method (a web
// search, a program, a DDE server or a window) encoded as that target needs, and the methods are
// saved as one group, so that the Lookup Methods dialog can edit them freely until Save.

#include <cstdio>
#include <cstdlib>

#include "persist/FileUtilities.h"
#include "persist/Persist.h"
#include "platform/Desktop.h"

namespace {

constexpr const char* kTestWordName = "LookupTestWord";
constexpr const char* kDefaultLabelName = "LookupDefaultLabel";
constexpr const char* kEntryPlaceholder = "{entry}";
constexpr const char* kHexEncoding = "1";
constexpr const char* kPlainEncoding = "0";

// The position is the slot within the style, counted from 0. The argument means what the style
// makes of it: a DDE topic or a command number here, and empty for web entries.
struct BuiltInEntry {
    LookupStyle style;
    int position;
    const char* label;
    const char* target;
    const char* argument;
};

// Used until the user first saves; only the web entries start enabled.
constexpr BuiltInEntry kBuiltInEntries[] = {
    {LookupStyle::WebAddress, 0, "&Google", "https://www.google.com/search?q=%22{entry}%22", ""},
    {LookupStyle::WebAddress, 1, "&OneLook", "https://www.onelook.com/?w={entry}&ls=a", ""},
    {LookupStyle::WebAddress, 2, "&Wikipedia", "https://en.wikipedia.org/wiki/{entry}", ""},
    {LookupStyle::DdeExecute, 0, "&Chambers", "CompLex", "WinWord"},
    {LookupStyle::DdeExecute, 1, "O&xford Compendium", "Oxford", "WinWord"},
    {LookupStyle::DdeExecute, 2, "&AND Compendium", "CompLex3", "WinWord6"},
    {LookupStyle::DdeExecute, 3, "S&horter Oxford", "NewSOED", "WinWord6"},
    {LookupStyle::WindowMessage, 0, "A&merican Heritage", "The American Heritage Dictionary", "2026"},
};

// Null for a slot without a built-in entry, such as web slot 3 or any RunProgram slot.
const BuiltInEntry* FindBuiltIn(LookupStyle style, int position) {
    for (const auto& row : kBuiltInEntries)
        if (row.style == style && row.position == position) return &row;
    return nullptr;
}

// Slots count from 0 but setting names from 1: "LookupDDELabel" with position 0 gives
// "LookupDDELabel1".
std::string NumberedName(const char* name, int position) { return name + std::to_string(position + 1); }

// A local static is constructed on first use, so the order in which source files initialise their
// globals doesn't matter.
std::unique_ptr<LookupConfiguration>& TheInstance() {
    static std::unique_ptr<LookupConfiguration> instance;
    return instance;
}

// Spelled out as ranges because isalnum depends on the locale and could let accented bytes through
// unencoded.
bool IsAsciiLetterOrDigit(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string HexBytes(const std::string& word, const char* format) {
    std::string out;
    char digits[3];
    for (const char c : word) {
        // The cast matters where char is signed: byte E9 would otherwise widen to ffffffe9 and be
        // cut to "ff" by the three-byte buffer.
        std::snprintf(digits, sizeof digits, format, static_cast<unsigned char>(c));
        out += digits;
    }
    return out;
}

}  // namespace

// Works on bytes, not characters: "ice cream" becomes "ice%20cream", and '%' itself becomes "%25".
std::string EncodeWebWord(const std::string& word) {
    std::string out;
    for (const char c : word) {
        if (IsAsciiLetterOrDigit(static_cast<unsigned char>(c)))
            out += c;
        else
            out += '%' + HexBytes(std::string(1, c), "%02x");
    }
    return out;
}

// After a match at position 7 the search resumes at 0, the last place where another
// seven-character placeholder fits without overlapping. A match below 7 leaves no such room and
// ends the loop.
std::string ExpandWebTarget(const std::string& target, const std::string& word) {
    const std::string encoded = EncodeWebWord(word);
    const std::string placeholder = kEntryPlaceholder;
    std::string out = target;
    // From the end backwards, so that inserted text is never searched again.
    for (auto at = out.rfind(placeholder); at != std::string::npos;
         at = at < placeholder.size() ? std::string::npos : out.rfind(placeholder, at - placeholder.size()))
        out.replace(at, placeholder.size(), encoded);
    return out;
}

std::string HexWord(const std::string& word) { return HexBytes(word, "%02X"); }

// Creates a new object, read afresh from the settings, if DeleteInstance has run. References
// obtained before that call are then invalid.
LookupConfiguration& LookupConfiguration::Instance() {
    auto& instance = TheInstance();
    if (!instance) instance = std::make_unique<LookupConfiguration>();
    return *instance;
}

void LookupConfiguration::DeleteInstance() { TheInstance().reset(); }

// The rows must stand in the order of LookupStyle, since styles_ is indexed by the enum's value.
// Save uses the same names, so changing one here orphans what users have stored.
LookupConfiguration::LookupConfiguration()
    : styles_{{
          {"LookupWebSearchEnabled", "LookupWebSearchLabel", "LookupWebSearchScript", nullptr, {}},
          {"LookupDDEEnabled", "LookupDDELabel", "LookupDDEService", "DDETopic", {}},
          {"LookupMessageEnabled", "LookupMessageLabel", "LookupMessageWindow", "MessageCommand", {}},
          {"LookupExecEnabled", "LookupExecLabel", "LookupExecProgram", "ExecEncoding", {}},
      }} {
    const Persist settings(SettingsRootKey, Persist::kRead);
    // The test word is written only by Save, so the built-in entries apply until the first save.
    const bool firstRun = !settings.ReadString(kTestWordName, testWord);
    for (int s = 0; s < kStyleCount; ++s) {
        const auto style = static_cast<LookupStyle>(s);
        auto& names = styles_[s];
        for (int n = 0; n < kEntriesPerStyle; ++n) {
            // After the first save row stays null, so a missing setting no longer brings a
            // built-in entry back.
            const BuiltInEntry* row = firstRun ? FindBuiltIn(style, n) : nullptr;
            auto& entry = names.entries[n];
            if (!settings.ReadString(NumberedName(names.labelName, n), entry.label) && row) entry.label = row->label;
            if (!settings.ReadString(NumberedName(names.targetName, n), entry.target) && row)
                entry.target = row->target;
            // A program entry without a stored encoding gets the plain one even after the first
            // save; the other styles depend on the built-in row.
            if (names.argumentName && !settings.ReadString(NumberedName(names.argumentName, n), entry.argument)) {
                if (style == LookupStyle::RunProgram)
                    entry.argument = kPlainEncoding;
                else if (row)
                    entry.argument = row->argument;
            }
            entry.enabled = 0;
            // A slot without a label stays disabled whatever is stored for it. With a label but no
            // stored flag, it starts enabled if it is a built-in web entry.
            if (!entry.label.empty() && !settings.ReadDword(NumberedName(names.enabledName, n), entry.enabled))
                entry.enabled = row && style == LookupStyle::WebAddress ? 1 : 0;
            // Any non-zero stored value becomes 1, because EnabledCount adds the flags up.
            entry.enabled = entry.enabled != 0 ? 1 : 0;
        }
    }
    if (!settings.ReadString(kDefaultLabelName, defaultLabel) && firstRun) defaultLabel = kBuiltInEntries[0].label;
}

// Visits in style order, then slot order, until visit returns true; the result tells whether it
// was stopped. Menu command numbers follow from this order, so changing it renumbers them.
template <typename Visit>
bool LookupConfiguration::ForEachEnabled(Visit visit) const {
    for (int s = 0; s < kStyleCount; ++s)
        for (const auto& entry : styles_[s].entries)
            if (entry.enabled != 0 && visit(static_cast<LookupStyle>(s), entry)) return true;
    return false;
}

int LookupConfiguration::EnabledCount() const {
    int count = 0;
    for (const auto& style : styles_)
        for (const auto& entry : style.entries) count += entry.enabled;
    return count;
}

// With nothing enabled the default label ends up empty, which Walk takes as "any entry will do".
void LookupConfiguration::ValidateDefault() {
    if (ForEachEnabled([&](LookupStyle, const LookupEntry& e) { return e.label == defaultLabel; })) return;
    std::string first;
    ForEachEnabled([&](LookupStyle, const LookupEntry& e) {
        first = e.label;
        return true;
    });
    defaultLabel = first;
}

std::vector<LookupConfiguration::MenuItem> LookupConfiguration::MenuItems() {
    ValidateDefault();
    std::vector<MenuItem> items;
    ForEachEnabled([&](LookupStyle, const LookupEntry& e) {
        const bool isDefault = e.label == defaultLabel;
        // The size is read before the item is added, so the first item gets kFirstMenuCommand + 0,
        // matching the count k in Walk.
        items.push_back({isDefault ? e.label + kDefaultShortcutText : e.label,
                         kFirstMenuCommand + static_cast<int>(items.size()), isDefault});
        return false;
    });
    return items;
}

// An empty result means no entry was run, while false means that one was run and failed. Lookup
// falls back to another entry only in the first case.
std::optional<bool> LookupConfiguration::Walk(const std::string& word, int command,
                                              const LateFailure& failedLater) const {
    int k = 0;
    std::optional<bool> result;
    ForEachEnabled([&](LookupStyle style, const LookupEntry& entry) {
        const bool chosen = command == kDefaultCommand ? defaultLabel.empty() || entry.label == defaultLabel
                                                       : kFirstMenuCommand + k == command;
        // Counts entries that are then passed over too, or later commands would shift:
        // kFirstMenuCommand + 2 must mean the third enabled entry.
        ++k;
        // A web entry without an address can't run. With an empty default label the walk goes on
        // to the next enabled entry; for a menu command nothing else matches.
        if (!chosen || (style == LookupStyle::WebAddress && entry.target.empty())) return false;
        result = Run(style, entry, word, failedLater);
        return true;
    });
    return result;
}

bool LookupConfiguration::Run(LookupStyle style, const LookupEntry& entry, const std::string& word,
                              const LateFailure& failedLater) {
    switch (style) {
        case LookupStyle::WebAddress:
            // The callback is captured by value because it may be called after Run has returned. A
            // true result here can therefore still be followed by failedLater.
            return platform::OpenWebAddress(ExpandWebTarget(entry.target, word), [failedLater](bool taken) {
                if (!taken && failedLater) failedLater();
            });
        case LookupStyle::DdeExecute:
            return platform::DdeExecute(entry.target, entry.argument, word) == 0;
        case LookupStyle::WindowMessage:
            // The stored argument is text; atoi turns one that doesn't start with a number into 0.
            return platform::SendCommandToWindow(entry.target, std::atoi(entry.argument.c_str()), word);
        case LookupStyle::RunProgram:
            // Any flag other than "1" passes the word unencoded.
            return LaunchProgram(entry.target, {entry.argument == kHexEncoding ? HexWord(word) : word});
    }
    return false;
}

// Not const, because a default that finds nothing to run is cleared. It stays empty until
// ValidateDefault, and so MenuItems, names an entry again.
bool LookupConfiguration::Lookup(const std::string& word, int command, const LateFailure& failedLater) {
    if (const auto result = Walk(word, command, failedLater)) return *result;
    if (command != kDefaultCommand) return false;
    // The default names no enabled entry: forget it, so the first enabled entry runs.
    defaultLabel.clear();
    return Walk(word, command, failedLater).value_or(false);
}

// Writes disabled and empty slots as well, so that a cleared entry overwrites its earlier
// settings.
void LookupConfiguration::Save() const {
    Persist settings(SettingsRootKey, Persist::kWrite);
    for (const auto& style : styles_) {
        for (int n = 0; n < kEntriesPerStyle; ++n) {
            const auto& entry = style.entries[n];
            settings.WriteDword(NumberedName(style.enabledName, n), entry.enabled);
            settings.WriteString(NumberedName(style.labelName, n), entry.label);
            settings.WriteString(NumberedName(style.targetName, n), entry.target);
            if (style.argumentName) settings.WriteString(NumberedName(style.argumentName, n), entry.argument);
        }
    }
    // Storing the test word also ends the first-run state: from the next construction on, the
    // built-in table is ignored.
    settings.WriteString(kTestWordName, testWord);
    settings.WriteString(kDefaultLabelName, defaultLabel);
}
