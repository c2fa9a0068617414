/*
 * Holds one profile of settings in memory and moves it to and from a Persist key. The constructor
 * reads every value, putting a default in place of what is absent; after that the public fields
 * are used and changed directly, and nothing goes back to the settings until Save is called for a
 * group. Tables of value names and member pointers drive both reading and writing, so the two stay
 * in step. The definition dictionaries are kept as a resolved path and turned into a list only on
 * first request. ExpandPattern needs nothing but the two expansion strings.
 */
#include "wordsearch/QELViewProfileWindows.h"

// The word search's settings that outlive its window, with their built-in defaults, read from and
// saved to the settings a group at a time, and the expansion of the '@' and '#' pattern macros that
// the grid's fills use too.

#include <utility>

#include "dictionary/PatternVariables.h"
#include "persist/FileUtilities.h"
#include "persist/Persist.h"

namespace {

constexpr const char* DefaultExpansionAt = "[aeiou]";
constexpr const char* DefaultExpansionHash = "[^aeiou]";
constexpr const char* CourierFont = "0,0,0,-16,0,0,0,400,0,0,0,0,0,0,0,49,Courier New";
constexpr const char* CourierItalicFont = "0,0,0,-16,0,0,0,400,255,0,0,0,0,0,0,49,Courier New";
constexpr const char* CourierPrintingFont = "0,0,0,-13,0,0,0,400,0,0,0,0,0,0,0,49,Courier New";
constexpr const char* DefinitionFont = "0,0,0,-16,0,0,0,400,0,0,0,0,3,2,1,18,Times New Roman";
constexpr const char* DefinitionHighlightFont = "255,0,0,-16,0,0,0,400,255,0,0,0,3,2,1,18,Times New Roman";
constexpr Colour White = ui::Rgb(255, 255, 255);

// A stored number read as a flag: absent gives the default, any non-zero value means on.
bool ReadFlag(const Persist& key, std::string_view name, bool fallback) {
    // Seeded with the default because the result of ReadDword is not looked at: an absent value
    // leaves the seed standing.
    int value = fallback ? 1 : 0;
    key.ReadDword(name, value);
    return value != 0;
}

std::string ReadText(const Persist& key, std::string_view name, const char* fallback) {
    std::string text;
    // The fallback is used only when the read reports failure, so an empty string that was read
    // successfully stays empty.
    return key.ReadString(name, text) ? text : fallback;
}

// The flags of one group, by value name, in the order Save writes them.
struct FlagSetting {
    // The same name serves reading and writing; renaming one orphans the value users have already
    // stored.
    const char* name;
    bool QELViewProfileWindows::*field;
};
// The constructor and Save both loop over this table, so a new flag needs only a row here and a
// member whose initializer is its default.
constexpr FlagSetting ResultFlags[] = {
    {"ViewShowAnnotations", &QELViewProfileWindows::viewShowAnnotations},
    {"ViewShowBalances", &QELViewProfileWindows::viewShowBalances},
    {"ViewDoubleClick", &QELViewProfileWindows::viewDoubleClick},
    {"OutputLower", &QELViewProfileWindows::outputLower},
    {"OutputUpper", &QELViewProfileWindows::outputUpper},
    {"OutputPunctuation", &QELViewProfileWindows::outputPunctuation},
    {"OutputWhitespace", &QELViewProfileWindows::outputWhitespace},
};
constexpr FlagSetting SortingFlags[] = {
    {"ViewSorting", &QELViewProfileWindows::viewSorting},
    {"ViewSortingAscending", &QELViewProfileWindows::viewSortingAscending},
    {"ViewLengthGrouping", &QELViewProfileWindows::viewLengthGrouping},
};

struct FontSetting {
    const char* name;
    const char* fallback;
    FontRecord QELViewProfileWindows::*field;
};
constexpr FontSetting Fonts[] = {
    {"FontPattern", CourierFont, &QELViewProfileWindows::fontPattern},
    {"FontOutput", CourierFont, &QELViewProfileWindows::fontOutput},
    {"FontOutputAnnotation", CourierItalicFont, &QELViewProfileWindows::fontOutputAnnotation},
    {"FontPrinting", CourierPrintingFont, &QELViewProfileWindows::fontPrinting},
};
constexpr FontSetting DefinitionFonts[] = {
    {"DefinitionDefaultFont", DefinitionFont, &QELViewProfileWindows::definitionDefaultFont},
    {"DefinitionHighlightFont", DefinitionHighlightFont, &QELViewProfileWindows::definitionHighlightFont},
};

}  // namespace

// keyPath_ must be set before the body runs, since LoadPatternSettings reads from it. Each flag
// passes its own current value as the fallback, which at this point is the initializer in the
// class.
QELViewProfileWindows::QELViewProfileWindows(std::string keyPath) : keyPath_(std::move(keyPath)) {
    LoadPatternSettings();
    const Persist key(keyPath_, Persist::kRead);
    for (const FlagSetting& flag : ResultFlags) this->*flag.field = ReadFlag(key, flag.name, this->*flag.field);
    for (const FlagSetting& flag : SortingFlags) this->*flag.field = ReadFlag(key, flag.name, this->*flag.field);
    int sense = 0;
    // A stored sense outside -1 to 1 is ignored and the initial 0 stays; a stored 5, for example,
    // gives smart grouping.
    if (key.ReadDword("ViewLengthGroupingSense", sense) && sense >= -1 && sense <= 1) viewLengthGroupingSense = sense;
    int multiple = QELSuppressDuplicates;
    key.ReadDword("ViewMultipleDictionaries", multiple);
    // A number outside the enum falls back to 0, which is QELSuppressDuplicates; a stored 3
    // therefore suppresses duplicates.
    viewMultipleDictionaries = multiple >= QELSuppressDuplicates && multiple <= QELActiveOnly ? multiple : 0;
    for (const FontSetting& font : Fonts) key.ReadFont(font.name, font.fallback, this->*font.field);
    // White has to go in before the read, because the member itself starts at 0 and the result of
    // ReadColour is not checked.
    definitionBackgroundColour = White;
    key.ReadColour("DefinitionBackgroundColor", definitionBackgroundColour);
    for (const FontSetting& font : DefinitionFonts) key.ReadFont(font.name, font.fallback, this->*font.field);
    SetDefinitionDictionaries(ReadText(key, "ViewDefinitionDictionary", DefaultDefinitionDictionary));
}

// The follower is compared with the leading font as it was before the change, so the caller must
// keep that old copy. With an old height of -16 and a new one of -20, a follower at -16 moves to
// -20 while one at -13 stays. An italic follower of an upright font likewise stays italic.
void FollowFont(const FontRecord& oldLead, const FontRecord& newLead, FontRecord& follower) {
    const platform::LogFont& from = oldLead.font;
    const platform::LogFont& to = newLead.font;
    platform::LogFont& font = follower.font;
    const auto follow = [](auto& value, const auto& old, const auto& now) {
        if (value == old) value = now;
    };
    follow(font.height, from.height, to.height);
    follow(font.weight, from.weight, to.weight);
    follow(font.italic, from.italic, to.italic);
    follow(font.underline, from.underline, to.underline);
    follow(font.strikeOut, from.strikeOut, to.strikeOut);
    follow(font.charSet, from.charSet, to.charSet);
    follow(font.faceName, from.faceName, to.faceName);
}

void QELViewProfileWindows::SetDefinitionDictionaries(const std::string& spec) {
    // Dropping the list makes the next DefinitionDictionaries call build one from the new path. A
    // reference obtained before this call should not be used after it.
    definitionSpec_ = ResolveProgramPath(spec);
    definitionDictionaries_.reset();
}

KZDictionaryList& QELViewProfileWindows::DefinitionDictionaries() const {
    if (!definitionDictionaries_) definitionDictionaries_ = KZDictionaryList::Create(definitionSpec_);
    return *definitionDictionaries_;
}

// The key may differ from the profile's own, and only the four pattern values are replaced; the
// other settings keep what they hold.
void QELViewProfileWindows::LoadPatternSettings(std::string_view keyPath) {
    const Persist key(keyPath, Persist::kRead);
    expansionAt = ReadText(key, "ExpansionAt", DefaultExpansionAt);
    expansionHash = ReadText(key, "ExpansionHash", DefaultExpansionHash);
    // This flag is not a member of the profile but is declared outside it, so loading here changes
    // it for whatever else uses it.
    PatternVariablesExclusive = ReadFlag(key, "VariablesExclusive", true);
    ignoreUnusedPunctuation = ReadFlag(key, "IgnoreUnusedPunctuation", true);
}

void QELViewProfileWindows::Save(int group) const {
    Persist key(keyPath_, Persist::kWrite);
    switch (group) {
        case QELPatternGroup:
            key.WriteString("ExpansionAt", expansionAt);
            key.WriteString("ExpansionHash", expansionHash);
            key.WriteDword("VariablesExclusive", PatternVariablesExclusive ? 1 : 0);
            key.WriteDword("IgnoreUnusedPunctuation", ignoreUnusedPunctuation ? 1 : 0);
            break;
        case QELResultGroup:
            for (const FlagSetting& flag : ResultFlags) key.WriteDword(flag.name, this->*flag.field ? 1 : 0);
            break;
        case QELSortingGroup:
            for (const FlagSetting& flag : SortingFlags) key.WriteDword(flag.name, this->*flag.field ? 1 : 0);
            key.WriteDword("ViewLengthGroupingSense", viewLengthGroupingSense);
            break;
        case QELDictionaryGroup:
            key.WriteDword("ViewMultipleDictionaries", viewMultipleDictionaries);
            // The text comes from the list rather than from definitionSpec_, so saving this group
            // builds the list if no lookup has done so yet.
            key.WriteString("ViewDefinitionDictionary", DefinitionDictionaries().Spec());
            break;
        case QELAppearanceGroup:
            for (const FontSetting& font : Fonts) key.WriteFont(font.name, this->*font.field);
            key.WriteColour("DefinitionBackgroundColor", definitionBackgroundColour);
            for (const FontSetting& font : DefinitionFonts) key.WriteFont(font.name, this->*font.field);
            break;
        default:
            break;
    }
}

std::string QELViewProfileWindows::ExpandPattern(const QELViewProfileWindows& profile, std::string_view pattern) {
    std::string expanded;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // A macro with an empty expansion falls through and stays as the character itself. A
        // backslash is copied together with the character after it, and the extra step of i keeps
        // that character from being expanded: with the default expansions, \@# becomes \@[^aeiou].
        // A backslash at the very end has no partner and is copied alone.
        if (c == '@' && !profile.expansionAt.empty())
            expanded += profile.expansionAt;
        else if (c == '#' && !profile.expansionHash.empty())
            expanded += profile.expansionHash;
        else if (c == '\\' && i + 1 < pattern.size())
            expanded.append(pattern.substr(i++, 2));
        else
            expanded += c;
    }
    return expanded;
}
