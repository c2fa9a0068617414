#pragma once
#include <functional>
#include <string>
#include <vector>

#include "document/MaybeText.h"
#include "platform/ui/DialogTemplate.h"
#include "propview/PVWButtons.h"
#include "propview/PVWColourButton.h"
#include "propview/PVWCombo.h"
#include "propview/PVWEdit.h"
#include "propview/PVWUpDown.h"
#include "propview/RichBase.h"
#include "propview/TabbyPropertiesViewWindows.h"
#include "richtext/CharFormat.h"

class Grid;
class GridViewWindows;
class Light;

// The "Light" tool window: shows the lights selected in the grid view and applies every change to all
// of them at once, each as one undo step. The clue and explanation reach the lights when the editing
// ends: a bound edit losing the focus, Next and Previous, a tab change, or ApplyPendingText.
class LightPropertiesViewWindows : public TabbyPropertiesViewWindows {
public:
    // The dialog template this window is built from.
    static ui::DialogTemplate Template();
    enum : int {
        kDialogId = 3640,
        kClue = 7020,
        kExplanation = 7050,
        kNoClue = 7090,
        kNoExplanation = 7100,
        kAnswer = 7190,
        kLookup = 4740,
        kGridEntry = 3290,
        kDecoupled = 7180,
        kComment = 13530,
        kOwnEnumeration = 7000,
        kEnumeration = 7010,
        kWorkshop = 8500,
        kOwnNumber = 2160,
        kNumber = 2170,
        kNumberSpin = 11380,
        kRemoveNumber = 11390,
        kOwnClueNumber = 13500,
        kClueNumber = 13520,
        kOwnPattern = 8310,
        kPattern = 8300,
        kOwnHighlight = 11600,
        kHighlight = 11590,
        kOwnBackground = 2120,
        kBackground = 1990,
        kOwnFont = 3580,
        kFont = 3320,
        kNoGimmick = 7220,
        kReversible = 12980,
        kLatent = 7230,
        kMisprint = 8800,
        kSubstitution = 7740,
        kPlayfair = 7640,
        kLatentLetters = 7240,
        kAllOccurrences = 8950,
        kConsecutive = 8940,
        kInOrder = 8960,
        kMisprintFrom = 8810,
        kMisprintTo = 8830,
        kSubstitutionKey = 7750,
        kPlayfairKey = 7650,
        kOwnGimmick = 8640,
        kNext = 7030,
        kOwnDictionary = 6930,
        kDictionary = 6940,
        kChangeDictionaries = 6950,
        kGimmickTabIndex = 5,
        kPrevious = 7040,
    };

    LightPropertiesViewWindows(ui::Window* parent, GridViewWindows* view, const char* settingsName, Grid* grid);

    // Refills every control from the selected lights.
    void UpdateControls(bool focusFirst);
    // Stores the clue or explanation being typed in the selected lights; the frame calls it before
    // saving, closing, undoing or filling, so that nothing typed is lost or left behind.
    void ApplyPendingText();
    void LookupAnswer();

    void EnableControls(bool enable) override;
    void OnClicked(PVWControl& control, int id) override;
    void OnEditKillFocus(PVWControl& control, int id) override;
    void OnEditChanged(PVWControl& control, int id) override;
    void OnTabChanged() override;
    void OnColourChosen(Colour& colour, int id) override;
    void OnFontChosen(FontRecord& font, int id) override;
    void OnSelectionChanged(int index, int id) override;
    void OnDictionaryChanged(const std::string& spec, bool valid) override;
    void StoreDictionaryHistory(bool clear) override;

    RichBase& ClueEditor() { return clueEdit_; }
    RichBase& ExplanationEditor() { return explanationEdit_; }
    const PVWCombo& DictionaryCombo() const { return dictionary_; }

    // The character format the clue editors work in.
    const CharFormat& ClueFormat() const { return clueFormat_; }

protected:
    void SetupWindow() override;

private:
    const std::vector<Light*>& Lights() const;
    void ChangeLights(const std::function<void(Light&)>& change);
    void ApplyClick(int id, bool checked);
    void ApplyTyping(int id, const std::string& text);
    void TakeClueFormat(const RichBase& editor);
    void SetClueEditText(RichBase& editor, const std::string& rtf);
    std::string GetClueEditText(RichBase& editor);
    void FillTexts();
    void FillNumbers();
    void FillClues();
    void FillAppearance();
    int ShownGimmickType() const;
    void FillGimmicks();
    void FillDictionaries();
    void ShowDictionarySpec(const std::string& spec, bool first);
    void ChooseDictionaries(const MaybeText& spec);
    void ApplyGimmickChoice(int id);
    void SetTitle();
    void ClearControls();

    GridViewWindows* view_;
    Grid* grid_;
    int editingId_ = 0;
    PVWPushButton workshop_;
    PVWPushButton next_;
    PVWPushButton previous_;
    PVWPushButton lookup_;
    PVWCheckBox ownDictionary_;
    PVWPushButton changeDictionaries_;
    PVWCombo dictionary_;
    PVWCheckBox ownNumber_;
    PVWEdit number_;
    PVWUpDown numberSpin_;
    PVWPushButton removeNumber_;
    PVWCheckBox ownClueNumber_;
    PVWEdit clueNumber_;
    PVWCheckBox ownEnumeration_;
    PVWEdit enumeration_;
    PVWEdit answer_;
    PVWCheckBox decoupled_;
    PVWEdit gridEntry_;
    PVWCheckBox noClue_;
    PVWCheckBox noExplanation_;
    PVWEdit comment_;
    PVWCheckBox ownHighlight_;
    PVWColourButton highlight_;
    PVWCheckBox ownBackground_;
    PVWColourButton background_;
    PVWCheckBox ownFont_;
    PVWFontButton font_;
    PVWCheckBox ownPattern_;
    PVWEdit pattern_;
    PVWRadioButton noGimmick_;
    PVWRadioButton reversible_;
    PVWRadioButton latent_;
    PVWRadioButton misprint_;
    PVWRadioButton substitution_;
    PVWRadioButton playfair_;
    PVWEdit latentLetters_;
    PVWCheckBox allOccurrences_;
    PVWCheckBox consecutive_;
    PVWCheckBox inOrder_;
    PVWEdit misprintFrom_;
    PVWEdit misprintTo_;
    PVWEdit substitutionKey_;
    PVWEdit playfairKey_;
    PVWCheckBox ownGimmick_;
    RichBase clueEdit_;
    RichBase explanationEdit_;
    CharFormat clueFormat_;
};
