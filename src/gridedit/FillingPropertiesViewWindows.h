/*
 * Declares a tabbed property window that wraps each dialog control in a member object and edits
 * the filling options of one grid. UpdateFromGrid takes the grid to be shown, and the private Show
 * methods are split along the same lines as the control ids: dictionaries, settings, patterns and
 * gimmick. User actions come back through the overridden On... handlers, which identify the
 * control by its id. The members grid_, filling_ and lastEdit_ carry state from one such call to
 * the next.
 */
#pragma once
#include <string>

#include "propview/PVWButtons.h"
#include "propview/PVWCombo.h"
#include "propview/PVWEdit.h"
#include "propview/PVWUpDown.h"
#include "propview/TabbyPropertiesViewWindows.h"

// Forward declarations are enough because the header only uses pointers to these two classes. Code
// that calls through grid_ or view_ needs their full headers.
class Grid;
class GridViewWindows;

// The Filling tool window: the grid's dictionary lists, its filling settings, its restriction
// patterns and its gimmick, each change applied at once under one undo step. While a fill runs its
// controls stay disabled, so nothing changes under the filler.
class FillingPropertiesViewWindows : public TabbyPropertiesViewWindows {
public:
    // The enum is unscoped with an int base, so an id converts to the int that handlers receive
    // and can be a case label there. Each value must stay distinct, since the id alone tells a
    // handler which control sent the event, and must match the id of its control in the dialog
    // template.
    enum : int {
        kDialogId = 3620,
        // Dictionaries.
        kDictionaryCaption = 11430,
        kDictionary = 2270,
        kChangeDictionary = 2260,
        kOwnDown = 6800,
        // This caption has no wrapper member below, unlike kDictionaryCaption, so code that needs
        // it must find the control by id. The same holds for kDownPatternCaption.
        kDownCaption = 6820,
        kDownDictionary = 6810,
        kChangeDown = 6830,
        kInteractive = 4090,
        // Settings.
        kOwnBeeps = 6840,
        kBeeps = 6850,
        kOwnFirstWord = 4100,
        kFirstWord = 4080,
        kOwnDuplicates = 6010,
        kDuplicates = 6000,
        kOwnResultBox = 9670,
        kResultBox = 9680,
        kOwnMaximumFills = 6860,
        kMaximumFills = 6870,
        kMaximumFillsSpin = 6880,
        kOwnNormal = 2180,
        kNormal = 2290,
        kNormalSpin = 2280,
        kOwnUnch = 2190,
        kUnch = 2310,
        kUnchSpin = 2300,
        kSaveDefaults = 780,
        // Restrictions.
        kPatternCaption = 8860,
        kPattern = 8300,
        kOwnDownPattern = 8870,
        kDownPatternCaption = 8890,
        kDownPattern = 8880,
        // Gimmicks.
        kSeparateGimmick = 8970,
        kAcross = 8980,
        kDown = 8990,
        kNoGimmick = 7220,
        kReversible = 12980,
        kLatent = 7230,
        kMisprint = 8800,
        kSubstitution = 7740,
        kPlayfair = 7640,
        kLatentDistributed = 9040,
        kLatentLetters = 7240,
        kAllOccurrences = 8950,
        kConsecutive = 8940,
        kInOrder = 8960,
        kMisprintDistributed = 9030,
        kMisprintFrom = 8810,
        kMisprintTo = 8830,
        kSubstitutionKey = 7750,
        kPlayfairKey = 7650,
    };

    FillingPropertiesViewWindows(ui::Window* parent, GridViewWindows* view, const char* settingsName);

    void UpdateFromGrid(Grid* grid);
    void UpdateControls();

    // These handlers are marked override, so a changed signature in the base class stops the build
    // instead of leaving a handler that is no longer called.
    void EnableControls(bool enable) override;
    void OnClicked(PVWControl& control, int id) override;
    void OnEditKillFocus(PVWControl& control, int id) override;
    void OnEditChanged(PVWControl& control, int id) override;
    void OnUpDownChanged(int id) override;
    void OnSelectionChanged(int index, int id) override;
    void OnDictionaryChanged(const std::string& spec, bool valid) override;
    void StoreDictionaryHistory(bool clear) override;
    void OnTabChanged() override;

protected:
    void SetupWindow() override;

private:
    bool EditsDown() const;
    void ShowDownDictionaries(bool hasDownList);
    void ShowDictionaries();
    void ShowSettings();
    // The edit of a setting with an up-down, by its id: shown through it, so the showing reports nothing.
    PVWEdit& ValueEdit(int id);
    void ShowPatterns();
    void ShowGimmick();
    // The flag reads as across, while EditsDown reads as down. Passing the answer of one to the
    // other therefore needs a negation.
    void ChangeDictionaries(bool across);
    void ApplyClick(int id, bool checked);
    void ApplyEdit(int id);

    // Zero is not the id of any control in the enum, so it can stand for no edit at all.
    int lastEdit_ = 0;
    bool filling_ = false;
    // It has no default value, so the constructor has to set it. The grid pointer after it starts
    // as null, and code that may run before a grid is given must test for that.
    GridViewWindows* view_;
    Grid* grid_ = nullptr;
    // The control members are built in the order declared, each receiving this while the window is
    // still under construction. The base class is complete by then, but members declared further
    // down do not exist yet.
    PVWStatic dictionaryCaption_{this, kDictionaryCaption};
    PVWCombo dictionary_{this, kDictionary};
    PVWPushButton changeDictionary_{this, kChangeDictionary};
    PVWCheckBox ownDown_{this, kOwnDown};
    PVWCombo downDictionary_{this, kDownDictionary};
    PVWPushButton changeDown_{this, kChangeDown};
    PVWCheckBox interactive_{this, kInteractive};
    PVWCheckBox ownBeeps_{this, kOwnBeeps};
    // The PVWEnumeration members have no initialiser here, unlike the controls around them, so any
    // arguments they need must come from the constructor's initialiser list.
    PVWEnumeration beeps_;
    PVWCheckBox ownFirstWord_{this, kOwnFirstWord};
    PVWEnumeration firstWord_;
    PVWCheckBox ownDuplicates_{this, kOwnDuplicates};
    PVWEnumeration duplicates_;
    PVWCheckBox ownResultBox_{this, kOwnResultBox};
    PVWEnumeration resultBox_;
    PVWCheckBox ownMaximumFills_{this, kOwnMaximumFills};
    // Three settings pair an edit with an up-down: maximum fills, normal and unch. ValueEdit
    // returns a reference, so it has no null to give for any other id.
    PVWEdit maximumFills_{this, kMaximumFills};
    PVWUpDown maximumFillsSpin_{this, kMaximumFillsSpin};
    PVWCheckBox ownNormal_{this, kOwnNormal};
    PVWEdit normal_{this, kNormal};
    PVWUpDown normalSpin_{this, kNormalSpin};
    PVWCheckBox ownUnch_{this, kOwnUnch};
    PVWEdit unch_{this, kUnch};
    PVWUpDown unchSpin_{this, kUnchSpin};
    PVWPushButton saveDefaults_{this, kSaveDefaults};
    PVWStatic patternCaption_{this, kPatternCaption};
    PVWEdit pattern_{this, kPattern, 1000};
    PVWCheckBox ownDownPattern_{this, kOwnDownPattern};
    PVWEdit downPattern_{this, kDownPattern, 1000};
    PVWCheckBox separateGimmick_{this, kSeparateGimmick};
    // Two separate choices use radio buttons: this pair for the direction and the six kinds of
    // gimmick after it. They must not act as one group, or picking a kind would clear the
    // direction.
    PVWRadioButton across_{this, kAcross};
    PVWRadioButton down_{this, kDown};
    PVWRadioButton noGimmick_{this, kNoGimmick};
    PVWRadioButton reversible_{this, kReversible};
    PVWRadioButton latent_{this, kLatent};
    PVWRadioButton misprint_{this, kMisprint};
    PVWRadioButton substitution_{this, kSubstitution};
    PVWRadioButton playfair_{this, kPlayfair};
    // Dictionaries and patterns have a second control for down, but the gimmick options exist
    // once. They can therefore show the values of only one direction at a time.
    PVWCheckBox latentDistributed_{this, kLatentDistributed};
    PVWEdit latentLetters_{this, kLatentLetters, 1000};
    PVWCheckBox allOccurrences_{this, kAllOccurrences};
    PVWCheckBox consecutive_{this, kConsecutive};
    PVWCheckBox inOrder_{this, kInOrder};
    PVWCheckBox misprintDistributed_{this, kMisprintDistributed};
    PVWEdit misprintFrom_{this, kMisprintFrom, 1000};
    PVWEdit misprintTo_{this, kMisprintTo, 1000};
    PVWEdit substitutionKey_{this, kSubstitutionKey, 1000};
    PVWEdit playfairKey_{this, kPlayfairKey, 1000};
};
