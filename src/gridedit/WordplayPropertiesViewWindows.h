/*
 * Carries the workshop's choices into a dialog and back out of it. The constructor takes a
 * WordplayOptions by const reference and the dialog keeps its own in options_, so the caller's
 * object is not touched while pages are edited. The caller runs the dialog and, once that has
 * ended in OK, reads Values(), a reference into the dialog that is good only while the dialog
 * lives. The clue databases have no place in WordplayOptions: they are kept apart in
 * clueDatabases_.
 */
#pragma once
// The Clue Workshop Options dialog: the crossword's clue databases, the Wordplay Wizard's
// dictionary, whether deleted letters are bracketed and the most pieces of a solution. It edits
// copies; the Clue Workshop takes them after OK, and the crossword's clue databases change then
// (one undo step, only when they differ). Save as defaults writes the page shown.

#include <string>

#include "dictionary/KZDictionaryList.h"
#include "gridedit/WorkshopAppearance.h"
#include "propview/PVWButtons.h"
#include "propview/PVWColourButton.h"
#include "propview/PVWCombo.h"
#include "propview/PVWEdit.h"
#include "propview/PVWUpDown.h"
#include "propview/TabbyPropertiesViewWindows.h"

class Grid;
class GridViewWindows;
class WordplayViewWindows;

// The workshop's Setup fills this from its dictionary list, its finder and its appearance, and
// after OK puts the three members back in the same places.
struct WordplayOptions {
    std::string dictionarySpec;
    // May lie outside the permitted range when the dialog hands it back; the workshop passes it
    // through ClampMaxPieces before its finder uses it.
    int maxPieces = 4;
    WorkshopAppearance appearance;
};

class WordplayPropertiesViewWindows : public TabbyPropertiesViewWindows {
public:
    // The ids tie the control members below to the controls of the dialog. A font or colour button
    // takes two of them, its own and that of its label, so a new button of either kind needs a
    // pair here.
    enum : int {
        kDialogId = 10400,
        kDatabasesLabel = 14400,
        kDatabases = 14410,
        kChangeDatabases = 14500,
        kLocationLabel = 13750,
        kLocation = 13740,
        kModifiedLabel = 13760,
        kModified = 13370,
        kDictionary = 2270,
        kChangeDictionary = 2260,
        kDescriptionLabel = 12200,
        kDescription = 4400,
        kEntriesLabel = 12210,
        kEntries = 4410,
        kShortestLabel = 12220,
        kShortest = 4610,
        kLongestLabel = 12230,
        kLongest = 4620,
        kBrackets = 12360,
        kMaxPiecesLabel = 12240,
        kMaxPieces = 10870,
        kMaxPiecesSpin = 10880,
        kSaveDefaults = 10410,
        kClueingGroup = 14690,
        kWordplayGroup = 14700,
        kAnswerFontLabel = 4810,
        kAnswerFont = 4790,
        kResultFontLabel = 4800,
        kResultFont = 4780,
        kOutputFontLabel = 5710,
        kOutputFont = 5700,
        kBackgroundLabel = 2120,
        kBackground = 12550,
        kQuarantinedLabel = 14620,
        kQuarantined = 14610,
        kNotationLabel = 12260,
        kNotation = 12250,
        kElisionLabel = 12280,
        kElision = 12270,
        kAbbreviationLabel = 12330,
        kAbbreviation = 12320,
    };
    enum Page { kDatabasesPage = 0, kDictionaryPage = 1, kAppearancePage = 2, kWordplayPage = 3 };

    WordplayPropertiesViewWindows(WordplayViewWindows* workshop, GridViewWindows* view, Grid* grid,
                                  const WordplayOptions& options);

    // After OK: the values chosen, MaxPieces as typed.
    const WordplayOptions& Values() const { return options_; }

    void OnClicked(PVWControl& control, int id) override;
    void OnSelectionChanged(int index, int id) override;
    void OnTabChanged() override;
    void OnColourChosen(Colour& colour, int id) override;
    void OnFontChosen(FontRecord& font, int id) override;
    std::string LoadResourceString(int id) override;

protected:
    void SetupWindow() override;
    void Destroy(int id) override;

private:
    void ShowDictionaryInfo();
    void ShowAppearance();
    void SetDictionary(const std::string& path);
    void ReadHistory(PVWCombo& combo, const char* key);
    void WriteHistory(PVWCombo& combo, const char* key);

    // Plain pointers, none of them deleted through a smart pointer here. Setup creates the dialog
    // as a local variable of the workshop's own method, so the workshop outlives it.
    WordplayViewWindows* workshop_;
    GridViewWindows* view_;
    Grid* grid_;
    WordplayOptions options_;
    // A list of the dialog's own. After OK the workshop creates its list anew from dictionarySpec
    // and does not take this one over.
    KZDictionaryList::Handle dictionaries_;
    std::string clueDatabases_;
    PVWCombo databases_{this, kDatabases};
    PVWCombo dictionary_{this, kDictionary};
    PVWPushButton changeDatabases_{this, kChangeDatabases};
    PVWPushButton changeDictionary_{this, kChangeDictionary};
    PVWPushButton saveDefaults_{this, kSaveDefaults};
    PVWEdit maxPieces_{this, kMaxPieces};
    PVWUpDown maxPiecesSpin_{this, kMaxPiecesSpin};
    PVWCheckBox brackets_{this, kBrackets};
    PVWFontButton answerFont_{this, kAnswerFont, kAnswerFontLabel, "answer"};
    PVWFontButton resultFont_{this, kResultFont, kResultFontLabel, "wordplay"};
    PVWFontButton outputFont_{this, kOutputFont, kOutputFontLabel, "wordplay"};
    PVWColourButton background_{this, kBackground, kBackgroundLabel};
    PVWColourButton quarantined_{this, kQuarantined, kQuarantinedLabel};
    PVWColourButton notation_{this, kNotation, kNotationLabel};
    PVWColourButton elision_{this, kElision, kElisionLabel};
    PVWColourButton abbreviation_{this, kAbbreviation, kAbbreviationLabel};
};
