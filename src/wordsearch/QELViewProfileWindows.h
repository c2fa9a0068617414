#pragma once
// Every setting of the word search that outlives its window: the pattern macros '@' and '#' and
// the pattern options (which documents carry too), result filtering, annotation, sorting and
// grouping, how several dictionaries are searched, the definition dictionaries, and the fonts and
// colour of the word search, its printout and the definition windows. One profile serves the
// whole program; "Save as defaults" writes one group at a time.

#include <string>
#include <string_view>

#include "dictionary/KZDictionaryList.h"
#include "persist/SettingValues.h"

// The groups "Save as defaults" writes, in the order of the options dialog's tabs.
enum QELProfileGroup { QELPatternGroup, QELResultGroup, QELSortingGroup, QELDictionaryGroup, QELAppearanceGroup };

// How the word search treats several dictionaries.
enum QELMultipleDictionaries { QELSuppressDuplicates = 0, QELIndependent = 1, QELActiveOnly = 2 };

// A font that follows another (the annotation font the results font, the highlight font the
// definition font): each of its height, weight, italic, underline, strike-out, character set and
// face that equalled the old leading font's takes the new leading font's; the rest stays.
void FollowFont(const FontRecord& oldLead, const FontRecord& newLead, FontRecord& follower);

class QELViewProfileWindows {
public:
    // The definition dictionary used when the settings name none, beside the program.
    static constexpr const char* DefaultDefinitionDictionary = "Dictionaries/English Definitions.kzd";

    // Reads every value under the key; a missing key or value gives its default. Never fails.
    explicit QELViewProfileWindows(std::string keyPath);
    QELViewProfileWindows(const QELViewProfileWindows&) = delete;
    QELViewProfileWindows& operator=(const QELViewProfileWindows&) = delete;

    // The four pattern values as the settings hold them; a document's own values are discarded.
    void LoadPatternSettings(std::string_view keyPath);
    void LoadPatternSettings() { LoadPatternSettings(keyPath_); }
    // Writes one group's values under the profile's key; any other number writes nothing.
    void Save(int group) const;
    // The pattern with '@' and '#' replaced by their expansions, which are never rescanned.
    static std::string ExpandPattern(const QELViewProfileWindows& profile, std::string_view pattern);

    // Built on first use: a view makes its profile at once, and most never look a word up.
    KZDictionaryList& DefinitionDictionaries() const;
    void SetDefinitionDictionaries(const std::string& spec);
    const std::string& KeyPath() const { return keyPath_; }

    std::string expansionAt;
    std::string expansionHash;
    bool ignoreUnusedPunctuation = true;

    bool viewShowAnnotations = true;
    bool viewShowBalances = true;
    bool viewDoubleClick = false;
    bool outputLower = true;
    bool outputUpper = true;
    bool outputPunctuation = true;
    bool outputWhitespace = true;

    bool viewSorting = false;
    bool viewSortingAscending = true;
    bool viewLengthGrouping = true;
    int viewLengthGroupingSense = 0;  // -1 descending, 0 smart, 1 ascending

    int viewMultipleDictionaries = QELSuppressDuplicates;

    FontRecord fontPattern;
    FontRecord fontOutput;
    FontRecord fontOutputAnnotation;
    FontRecord fontPrinting;
    Colour definitionBackgroundColour = 0;
    FontRecord definitionDefaultFont;
    FontRecord definitionHighlightFont;

private:
    std::string keyPath_;
    std::string definitionSpec_;
    mutable KZDictionaryList::Handle definitionDictionaries_;
};
