#pragma once
// The "Word Search Options" dialog: a modeless tabbed view over the word-search profile whose every
// change applies at once, and re-checks the word search window's pattern where it bears on it.
// "Save as defaults" writes the values of the tab shown.

#include <functional>
#include <optional>
#include <string>

#include "propview/PVWButtons.h"
#include "propview/PVWColourButton.h"
#include "propview/PVWCombo.h"
#include "propview/PVWEdit.h"
#include "propview/TabbyPropertiesViewWindows.h"
#include "wordsearch/QELViewProfileWindows.h"

class QELPropertiesViewWindows : public TabbyPropertiesViewWindows {
public:
    enum : int {
        kDialogId = 4310,
        kAtLabel = 11960,
        kAt = 4320,
        kHashLabel = 11970,
        kHash = 4330,
        kExclusive = 10830,
        kIgnorePunctuation = 14880,
        kAnnotations = 13850,
        kBalances = 5780,
        kFiltering = 12060,
        kLower = 12070,
        kUpper = 12071,
        kPunctuation = 12072,
        kPhrases = 12073,
        kSortingGroup = 14000,
        kSorting = 14010,
        kSortingAscending = 14020,
        kGroupingGroup = 13970,
        kGrouping = 13980,
        kSenseAscending = 13992,
        kSenseSmart = 13991,
        kSenseDescending = 13990,
        kMultipleGroup = 12990,
        kIndependent = 6710,
        kSuppressDuplicates = 6700,
        kActiveOnly = 6720,
        kDefinitionGroup = 11430,
        kDefinitions = 2270,
        kChangeDefinitions = 2260,
        kMainWindowGroup = 12810,
        kPatternFontLabel = 4810,
        kPatternFont = 4790,
        kResultsFontLabel = 4800,
        kResultsFont = 4780,
        kAnnotationFontLabel = 12860,
        kAnnotationFont = 12850,
        kPrintFontLabel = 5710,
        kPrintFont = 5700,
        kDefinitionWindowsGroup = 12820,
        kDefinitionFont = 12580,
        kDefinitionFontLabel = 12610,
        kHighlightFont = 12600,
        kHighlightFontLabel = 12630,
        kBackground = 12590,
        kBackgroundLabel = 12620,
        kSaveDefaults = 4340,
    };

    // What the dialog asks of the word search window that owns it.
    struct Owner {
        std::function<void()> revalidate;
        std::function<void()> applyPatternFont;
        std::function<void()> applyResultFonts;
        // The dictionary list dialog on a spec of definition dictionaries, owned by the window given
        // (which takes the keys back when it closes); none when cancelled.
        std::function<std::optional<std::string>(ui::Window* over, const std::string& spec)> chooseDictionaries;
        std::function<void()> refreshDefinitions;
    };

    QELPropertiesViewWindows(ui::Window* parent, PropertyViewHost* host, QELViewProfileWindows& profile, Owner owner);

    // The pattern values, which a document may have brought.
    void Refresh();
    void StoreDictionaryHistory(bool clear) override;
    std::string LoadResourceString(int id) override;

    void OnTabChanged() override;
    void EnableControls(bool enable) override;
    void OnClicked(PVWControl& control, int id) override;
    void OnEditKillFocus(PVWControl& control, int id) override;
    void OnColourChosen(Colour& colour, int id) override;
    void OnFontChosen(FontRecord& font, int id) override;
    void OnSelectionChanged(int index, int id) override;

protected:
    void SetupWindow() override;

private:
    void UpdateEnabling();
    void ShowChecks();
    void ShowFonts();
    void SetDefinitionDictionaries(const std::string& spec);
    bool ApplyExpansion(int id);

    QELViewProfileWindows& profile_;
    Owner owner_;
    PVWEdit at_;
    PVWEdit hash_;
    PVWCheckBox exclusive_;
    PVWCheckBox ignorePunctuation_;
    PVWCheckBox annotations_;
    PVWCheckBox balances_;
    PVWCheckBox lower_;
    PVWCheckBox upper_;
    PVWCheckBox punctuation_;
    PVWCheckBox phrases_;
    PVWCheckBox sorting_;
    PVWCheckBox sortingAscending_;
    PVWCheckBox grouping_;
    PVWRadioButton senseAscending_;
    PVWRadioButton senseSmart_;
    PVWRadioButton senseDescending_;
    PVWRadioButton independent_;
    PVWRadioButton suppressDuplicates_;
    PVWRadioButton activeOnly_;
    PVWCombo definitions_;
    PVWPushButton changeDefinitions_;
    PVWFontButton patternFont_;
    PVWFontButton resultsFont_;
    PVWFontButton annotationFont_;
    PVWFontButton printFont_;
    PVWFontButton definitionFont_;
    PVWFontButton highlightFont_;
    PVWColourButton background_;
    PVWPushButton saveDefaults_;
};
