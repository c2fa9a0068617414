/*
 * Drives the Light, Cell and View property windows of a grid view as a user would, with clicks,
 * keys and menu choices, and compares the controls with the lights and cells behind them and with
 * the grid's undo steps. Two fixtures open the Light or the Cell window on a selection in a small
 * blocked grid; other tests make their own selection. Controls on a tab are used after that tab
 * has been chosen. Typed comments and cell texts reach the document at once, but a clue is stored
 * only when its editor loses the focus or the view flushes its windows. Changes made to a light or
 * cell directly need a refresh before the window shows them. Steps for a modal dialog are queued
 * before the action that opens it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "../document/NativeTesting.h"
#include "FillTesting.h"
#include "GridViewTestSupport.h"
#include "document/Light.h"
#include "gridedit/CellPropertiesViewWindows.h"
#include "gridedit/GridCommands.h"
#include "gridedit/LightPropertiesViewWindows.h"
#include "gridedit/ToolWindowSupport.h"
#include "gridedit/ViewPropertiesViewWindows.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Help.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/Testing.h"
#include "richtext/Outputter.h"

namespace {

using gridedit_test::ViewFixture;
using L = LightPropertiesViewWindows;
using C = CellPropertiesViewWindows;

// Command numbers sent to the Light window; each one switches its format on or off for what is
// typed next at the caret of the clue editor.
constexpr int kBold = 8450;
constexpr int kItalic = 8460;

// How many different colours a picture holds: a blank window has one or two.
std::size_t ColourCount(const ui::Image& image) {
    // The set keeps each colour once, so its size is the count. The screenshot tests ask for more
    // than 8 colours, which a window without drawn controls would not reach.
    std::set<ui::Colour> colours;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) colours.insert(image.Pixel(x, y));
    }
    return colours.size();
}

// Types a clue of a plain, a bold and an italic run into the Light window's clue editor.
void TypeFormattedClue(L& window) {
    // The format commands act on the editor with the focus, so it is given the focus first. Bold
    // goes on, \"bold\" is typed, bold goes off and italic on, and the result reads back as HTML
    // as: Fish <b>bold</b><i> sly</i>.
    window.ClueEditor().Item().SetFocus();
    ASSERT_TRUE(ui::test::Type(window, L::kClue, "Fish "));
    ASSERT_TRUE(ui::test::Command(window, kBold));
    ASSERT_TRUE(ui::test::TypeAtCaret(window, L::kClue, "bold"));
    ASSERT_TRUE(ui::test::Command(window, kBold));
    ASSERT_TRUE(ui::test::Command(window, kItalic));
    ASSERT_TRUE(ui::test::TypeAtCaret(window, L::kClue, " sly"));
}

// The colour of a button's face near its left edge: a colour button's swatch, or what a font
// button draws its centred sample on.
ui::Colour FaceColour(TabbyPropertiesViewWindows& window, int button) {
    // Lets waiting paint messages through first, otherwise the grabbed picture could still show
    // the button as it was before the last change.
    ui::PumpWaitingMessages();
    const ui::Rect at = window.Item(button).Bounds();
    constexpr int kInsideTheBorder = 5;
    // Takes the pixel 5 to the right of the left edge at half height: past the border, and still
    // left of the centred sample, whose letters would give another colour.
    return window.Grab().Pixel(at.left + kInsideTheBorder, (at.top + at.bottom) / 2);
}

constexpr ui::Colour kChosenHighlight = ui::Rgb(0, 0, 255);

// Items whose highlights differ show the font sample on grey, as the highlight button is grey; a
// highlight chosen for them all then shows behind the sample.
void ExpectTheSampleOnGreyUntilAHighlightIsChosen(TabbyPropertiesViewWindows& window, int highlight, int font) {
    // The colour and font buttons are on tab 1, which has to be in front for its buttons to be
    // painted and clicked.
    ASSERT_TRUE(ui::test::Choose(window, TabbyPropertiesViewWindows::kTabControlId, 1));
    const ui::Colour grey = PVWColourButton::kMixedGrey;
    EXPECT_EQ(FaceColour(window, highlight), grey);
    EXPECT_EQ(FaceColour(window, font), grey) << "not the first item's highlight";
    // Answers the colour dialog that the click below opens; the object has to stay alive until
    // that click has returned.
    ui::test::AnswerColourDialogs colours([](ui::ColourRequest& request) {
        request.colour = kChosenHighlight;
        return true;
    });
    ASSERT_TRUE(ui::test::Click(window, highlight));
    // After the choice the highlights agree again, so the font button must drop its grey as well,
    // although only the highlight button was clicked.
    EXPECT_EQ(FaceColour(window, font), kChosenHighlight);
}

// Opens the Light window on the across light of the top left cell. Tests that want two lights add
// the down light of the same cell, which GetLight(false) gives.
struct LightWindowFixture : ViewFixture {
    LightWindowFixture() : ViewFixture(gridedit_test::kSmallBlocked) {
        light = grid.CellAt(0, 0)->GetLight(true);
        view->SetCurrentLight(light, 0, GridViewWindows::SelectionChange::Replace);
        view->ShowLightWindow();
    }
    L& Window() { return view->LightWindow(); }
    Light* light = nullptr;
};

// Covers the whole way of a formatted clue: typed into the editor, stored as RTF in the light,
// written out with the grid and read into another one. The clue is compared as HTML, so the exact
// RTF wording is left free.
TEST(LightWindow, AFormattedClueIsStoredAsRtfThatReadsBackAndSurvivesSavingAndReloading) {
    LightWindowFixture f;
    TypeFormattedClue(f.Window());
    // Typing alone stores no clue. The editor hands it to the light when the focus leaves, which
    // this call plays.
    ASSERT_TRUE(ui::test::LeaveControl(f.Window(), L::kClue));
    ASSERT_TRUE(f.light->Clue().has_value());
    const std::string rtf = *f.light->Clue();
    EXPECT_EQ(ConvertRtf(rtf, OutputHtml), "Fish <b>bold</b><i> sly</i>") << rtf;
    EXPECT_EQ(f.grid.UndoDescription(), "Light Property Change");

    const std::string saved = testing_support::WriteText(f.grid);
    Grid reloaded;
    testing_support::ReadText(reloaded, saved);
    // The pointers of the fixture belong to the first grid, so the light is looked up anew by its
    // position in the reloaded one.
    const Light* again = reloaded.CellAt(0, 0)->GetLight(true);
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(again->Clue().has_value());
    EXPECT_EQ(ConvertRtf(*again->Clue(), OutputHtml), "Fish <b>bold</b><i> sly</i>");
}

// A flush stores the clue while the caret is still in the editor, so whatever needs the finished
// document needn't wait for the focus to move.
TEST(LightWindow, TheFlushHookStoresTheClueBeingTypedAndTheRefillShowsItBack) {
    LightWindowFixture f;
    TypeFormattedClue(f.Window());
    f.view->FlushToolWindows();
    ASSERT_TRUE(f.light->Clue().has_value());
    EXPECT_EQ(ConvertRtf(*f.light->Clue(), OutputPlainText), "Fish bold sly");
    // A second flush with nothing typed changes nothing and records no step.
    const std::size_t steps = f.grid.UndoStepCount();
    f.view->FlushToolWindows();
    EXPECT_EQ(f.grid.UndoStepCount(), steps);
    // Refills the controls from the light, which shows that the stored RTF gives back the same
    // text in the editor.
    f.Window().UpdateControls(false);
    EXPECT_EQ(f.Window().ClueEditor().GetText(), "Fish bold sly");
}

TEST(LightWindow, TypingInOneEditIsOneUndoStepUntilItLosesTheFocus) {
    LightWindowFixture f;
    // Steps are counted from here, since setting up the fixture may already have recorded some.
    const std::size_t steps = f.grid.UndoStepCount();
    ASSERT_TRUE(ui::test::Type(f.Window(), L::kComment, "abc"));
    // Unlike a clue, a comment is in the light as soon as it is typed, with the focus still in its
    // edit.
    EXPECT_EQ(f.light->Comment(), MaybeText("abc"));
    EXPECT_EQ(f.grid.UndoStepCount(), steps + 1);
    // Leaving the edit closes the undo step. The three letters before it made one step together,
    // and the typing after it starts a second one.
    ASSERT_TRUE(ui::test::LeaveControl(f.Window(), L::kComment));
    ASSERT_TRUE(ui::test::Type(f.Window(), L::kComment, "abcd"));
    EXPECT_EQ(f.grid.UndoStepCount(), steps + 2);
}

TEST(LightWindow, NoClueRemovesTheClueAndDisablesTheEditor) {
    LightWindowFixture f;
    // The clue is set behind the window's back, so the controls have to be refilled before the
    // editor can show it.
    f.light->SetClue(std::string("{\\rtf1 old\\par}"), false);
    f.Window().UpdateControls(false);
    EXPECT_EQ(f.Window().ClueEditor().GetText(), "old");
    ASSERT_TRUE(ui::test::Click(f.Window(), L::kNoClue));
    EXPECT_FALSE(f.light->Clue().has_value());
    EXPECT_FALSE(f.Window().ClueEditor().Item().IsEnabled());
    ASSERT_TRUE(ui::test::Click(f.Window(), L::kNoClue));
    // Unchecking the box gives an empty clue, not the old one: a clue that is there but empty is
    // something other than no clue at all.
    EXPECT_EQ(f.light->Clue(), MaybeText(""));
}

// Compares the values exactly, upper and lower case included, and gives the first match or -1.
// Tests use the -1 to show that a spec is no longer offered.
int ComboIndexOf(const PVWCombo& combo, const std::string& value) {
    for (int i = 0; i < combo.Count(); ++i) {
        if (*combo.GetItemValue(i) == value) return i;
    }
    return -1;
}

TEST(LightWindow, F1ShowsTheHelpOfTheTabInFront) {
    LightWindowFixture f;
    // The help topic belongs to the tab and not to the window, so a tab other than the first is
    // brought to the front before F1.
    ASSERT_TRUE(ui::test::Choose(f.Window(), TabbyPropertiesViewWindows::kTabControlId, 2));
    ASSERT_TRUE(ui::test::PressKey(f.Window(), 0, ui::KeyF1));
    EXPECT_EQ(ui::Help::Instance().ShownTopic(), "light-properties.html#t3645");
    // The help window is one shared instance, so it is closed here and not left open for the tests
    // that follow.
    ui::Help::Instance().CloseWindow();
}

TEST(LightWindow, ChoosingADictionaryGivesTheLightItsOwnListAsOneStepAndUncheckingDropsIt) {
    LightWindowFixture f;
    const std::string shared = fill_testing::WordList({"cat", "dog"}, "shared");
    const std::string own = fill_testing::WordList({"emu", "yak"}, "own");
    // Without a list of lights the spec becomes the one that a light without dictionaries of its
    // own falls back on; the end of the test returns to it.
    f.view->SetDictionaries(nullptr, true, shared);
    const PVWCombo& combo = f.Window().DictionaryCombo();
    ASSERT_NE(combo.GetSelectedValue(), nullptr);
    EXPECT_EQ(*combo.GetSelectedValue(), shared);
    // Only adds the spec to the choices. Passing false at the end of the test takes it out again.
    f.Window().OnDictionaryChanged(own, true);
    EXPECT_EQ(*combo.GetSelectedValue(), shared) << "a spec told as valid is offered, not chosen";

    ASSERT_TRUE(ui::test::Choose(f.Window(), TabbyPropertiesViewWindows::kTabControlId, 3));
    const std::size_t steps = f.grid.UndoStepCount();
    // Looked up and not assumed, because the combo may also hold specs from a history that earlier
    // windows saved.
    const int index = ComboIndexOf(combo, own);
    ASSERT_GE(index, 0);
    ASSERT_TRUE(ui::test::Choose(f.Window(), L::kDictionary, index));
    EXPECT_EQ(f.light->DictionaryText(), MaybeText(own));
    EXPECT_EQ(f.grid.UndoStepCount(), steps + 1);
    EXPECT_EQ(f.grid.UndoDescription(), "Change Light Dictionary");
    EXPECT_EQ(f.Window().Item(L::kOwnDictionary).Check(), ui::Checked);
    // Opens the full list on the light's own dictionaries, one entry, and closes it with OK
    // without a change; the light's text must come out the same.
    ui::test::WhenModal([&](ui::Dialog& list) {
        EXPECT_EQ(list.Text(), "Dictionary and Database List");
        EXPECT_EQ(list.Item(7830).ItemCount(), 1) << "the light's own list";
        ui::test::Click(list, ui::IdOk);
    });
    ASSERT_TRUE(ui::test::Click(f.Window(), L::kChangeDictionaries));
    EXPECT_EQ(f.light->DictionaryText(), MaybeText(own));

    ASSERT_TRUE(ui::test::Click(f.Window(), L::kOwnDictionary));
    // Unchecking removes the light's own text, so the light again resolves to the shared spec, and
    // the combo box follows in the same click.
    EXPECT_FALSE(f.light->DictionaryText().has_value());
    EXPECT_EQ(f.light->Dictionaries()->Spec(), shared);
    EXPECT_EQ(f.Window().Item(L::kOwnDictionary).Check(), ui::Unchecked);
    EXPECT_EQ(f.grid.UndoDescription(), "Change Light Dictionary");

    f.Window().OnDictionaryChanged(own, false);
    EXPECT_EQ(ComboIndexOf(combo, own), -1) << "an invalid spec is no longer offered";
}

TEST(LightWindow, LightsWithDifferentDictionariesLeaveNoneChosenAndTheSameCaseBlindOneStays) {
    LightWindowFixture f;
    const std::string words = fill_testing::WordList({"cat", "dog"});
    const std::string other = fill_testing::WordList({"emu", "yak"}, "other");
    Light* down = f.grid.CellAt(0, 0)->GetLight(false);
    std::vector<Light*> across = {f.light};
    // Only the across light gets this spec; the down light follows the grid, which gets another
    // one on the next line. That makes the two selected lights differ.
    f.view->SetDictionaries(&across, true, words);
    f.grid.SetDictionary(other, true);
    const PVWCombo& combo = f.Window().DictionaryCombo();

    f.view->SelectLights({f.light, down}, 0);
    EXPECT_EQ(combo.GetSelectedValue(), nullptr);
    // One light has its own dictionary and the other has none, so the box is neither checked nor
    // unchecked.
    EXPECT_EQ(f.Window().Item(L::kOwnDictionary).Check(), ui::Indeterminate);

    std::string upper = words;
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    down->SetDictionary(upper, Light::SettingChange::Edit);
    f.Window().UpdateControls(false);
    // Makes sure the spec was stored in capitals as given. If it had been brought back to the
    // first spelling, the check below would pass without any case-blind comparison.
    ASSERT_EQ(down->Dictionaries()->Spec(), upper);
    ASSERT_NE(combo.GetSelectedValue(), nullptr);
    EXPECT_EQ(*combo.GetSelectedValue(), words);
}

TEST(LightWindow, TheDictionaryHistoryIsSavedWhenTheViewGoesAndLoadedByTheNextWindow) {
    // The test never creates this file; telling the window that the spec is valid is enough to get
    // it into the history.
    const std::string spec = LV_TEST_TMP_DIR + "/history.kzd";
    {
        LightWindowFixture f;
        // The closing brace after this destroys the view, and that is when the history is saved.
        // The second fixture must be made after it, or its window would load the history too
        // early.
        f.Window().OnDictionaryChanged(spec, true);
    }
    LightWindowFixture again;
    const PVWCombo& combo = again.Window().DictionaryCombo();
    EXPECT_GE(ComboIndexOf(combo, spec), 0);
}

TEST(LightWindow, AppearanceBoxesFreezeOrDropTheLightsOwnValues) {
    LightWindowFixture f;
    ASSERT_TRUE(ui::test::Choose(f.Window(), TabbyPropertiesViewWindows::kTabControlId, 1));
    // The first click copies the font in use from the view's appearance into the light, so the
    // light looks the same but no longer follows later changes. The second click drops the copy.
    ASSERT_TRUE(ui::test::Click(f.Window(), L::kOwnFont));
    ASSERT_TRUE(f.light->TextFont().has_value());
    EXPECT_EQ(f.light->TextFont()->font, f.view->Appearance().textFont.Get().font);
    EXPECT_EQ(f.Window().Item(L::kOwnFont).Check(), ui::Checked);
    ASSERT_TRUE(ui::test::Click(f.Window(), L::kOwnFont));
    EXPECT_FALSE(f.light->TextFont().has_value());
    const ui::Colour green = ui::Rgb(0, 200, 0);
    ui::test::AnswerColourDialogs colours([&](ui::ColourRequest& request) {
        request.colour = green;
        return true;
    });
    // Choosing a colour makes the highlight the light's own without a click on any box first.
    ASSERT_TRUE(ui::test::Click(f.Window(), L::kHighlight));
    EXPECT_EQ(f.light->HighlightColour(), std::optional<Colour>(green));
    EXPECT_EQ(f.grid.UndoDescription(), "Light Property Change");
}

TEST(LightWindow, TheFontSampleOfLightsWhoseHighlightsDifferIsOnGrey) {
    LightWindowFixture f;
    Light* down = f.grid.CellAt(0, 0)->GetLight(false);
    const Colour red = ui::Rgb(255, 0, 0);
    const Colour green = ui::Rgb(0, 160, 0);
    // The colours are passed by address, and both lights are given one of their own so that
    // neither matches the other or the default.
    f.light->SetHighlightColour(&red);
    down->SetHighlightColour(&green);
    f.view->SelectLights({f.light, down}, 0);
    ExpectTheSampleOnGreyUntilAHighlightIsChosen(f.Window(), L::kHighlight, L::kFont);
    // The helper looks only at the buttons; this checks that the chosen colour also reached the
    // second light, not just the current one.
    EXPECT_EQ(down->HighlightColour(), std::optional<Colour>(kChosenHighlight));
}

TEST(LightWindow, MisprintTakesItsLettersFromTheFromAndToEdits) {
    LightWindowFixture f;
    ASSERT_TRUE(ui::test::Choose(f.Window(), TabbyPropertiesViewWindows::kTabControlId, L::kGimmickTabIndex));
    // The letter edits open up only once Misprint is the chosen gimmick, so the radio has to be
    // clicked before anything can be typed.
    EXPECT_FALSE(f.Window().Item(L::kMisprintFrom).IsEnabled());
    ASSERT_TRUE(ui::test::Click(f.Window(), L::kMisprint));
    ASSERT_TRUE(ui::test::Type(f.Window(), L::kMisprintFrom, "A"));
    ASSERT_TRUE(ui::test::Type(f.Window(), L::kMisprintTo, "E"));
    std::string letters;
    EXPECT_EQ(f.light->Gimmick(&letters), 2);
    // The two edits come back as one string, the From letter before the To letter: A and E give
    // AE. The own-gimmick box has checked itself on the way.
    EXPECT_EQ(letters, "AE");
    EXPECT_EQ(f.Window().Item(L::kOwnGimmick).Check(), ui::Checked);
}

TEST(LightWindow, LatentLetterOptionsAddAndRemoveTheirBits) {
    LightWindowFixture f;
    // The type is a base number plus option bits. 5 has the all-occurrences bit; clicking In order
    // adds 4 and gives 9, and taking out all occurrences removes 1 and gives 8.
    f.light->SetGimmick(5, Light::SettingChange::Edit);
    f.light->SetGimmickLetters(0, std::string("XY"), Light::SettingChange::Edit);
    ASSERT_TRUE(ui::test::Choose(f.Window(), TabbyPropertiesViewWindows::kTabControlId, L::kGimmickTabIndex));
    EXPECT_EQ(f.Window().Item(L::kLatent).Check(), ui::Checked);
    EXPECT_TRUE(f.Window().Item(L::kInOrder).IsEnabled());
    ASSERT_TRUE(ui::test::Click(f.Window(), L::kInOrder));
    EXPECT_EQ(f.light->Gimmick(nullptr), 9);
    ASSERT_TRUE(ui::test::Click(f.Window(), L::kAllOccurrences));
    EXPECT_EQ(f.light->Gimmick(nullptr), 8);
}

// With no light selected nothing of the last light stays on the Gimmicks tab: its letters go and the
// option boxes are cleared, so latent letters chosen next for a light without a gimmick get no options.
TEST(LightWindow, NoLightLeavesNoGimmickLettersOrOptionsBehind) {
    // One row for each edit that can hold gimmick letters. The second letter is empty except for
    // misprints, whose To edit shows it, and shown is the text expected in the named edit.
    const struct {
        const char* name;
        int type;
        const char* letters;
        const char* secondLetter;
        int edit;
        const char* shown;
    } cases[] = {
        {"misprint From", kGimmickMisprint, "E", "A", L::kMisprintFrom, "E"},
        {"misprint To", kGimmickMisprint, "E", "A", L::kMisprintTo, "A"},
        {"latent letters with every option", kGimmickLatentFirst + 7, "XY", "", L::kLatentLetters, "XY"},
        {"substitution cipher", kGimmickSubstitution, "KEY", "", L::kSubstitutionKey, "KEY"},
        {"Playfair cipher", kGimmickPlayfair, "FAIR", "", L::kPlayfairKey, "FAIR"},
    };
    // All letter edits are checked in every case, not just the one the case filled, so letters
    // that slip into another gimmick's edit are found too.
    const int letterEdits[] = {L::kLatentLetters, L::kMisprintFrom, L::kMisprintTo, L::kSubstitutionKey,
                               L::kPlayfairKey};
    const int optionBoxes[] = {L::kAllOccurrences, L::kConsecutive, L::kInOrder};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LightWindowFixture f;
        f.light->SetGimmick(c.type, Light::SettingChange::Edit);
        f.light->SetGimmickLetters(0, std::string(c.letters), Light::SettingChange::Edit);
        if (*c.secondLetter != '\0')
            f.light->SetGimmickLetters(1, std::string(c.secondLetter), Light::SettingChange::Edit);
        ASSERT_TRUE(ui::test::Choose(f.Window(), TabbyPropertiesViewWindows::kTabControlId, L::kGimmickTabIndex));
        // Makes sure the letters were on the tab to begin with; otherwise finding the edits empty
        // afterwards would prove nothing.
        ASSERT_EQ(f.Window().Item(c.edit).Text(), c.shown);
        f.view->SelectLights({}, 0);
        for (int edit : letterEdits) EXPECT_EQ(f.Window().Item(edit).Text(), "") << edit;
        for (int box : optionBoxes) EXPECT_EQ(f.Window().Item(box).Check(), ui::Unchecked) << box;
        Light* down = f.grid.CellAt(0, 0)->GetLight(false);
        f.view->SelectLights({down}, 0);
        // The down light has no gimmick, so it takes its options from the boxes as they stand.
        // After the case with every option, boxes left checked would give the first latent type
        // plus 7 and not the plain first one.
        ASSERT_TRUE(ui::test::Click(f.Window(), L::kLatent));
        EXPECT_EQ(down->Gimmick(nullptr), kGimmickLatentFirst) << "latent letters without options";
    }
}

// A gimmick radio acts only when the click checks it. The radio a light shows checked may be the grid's
// gimmick that the light follows: a click on it leaves the light following, with no undo step.
TEST(LightWindow, OnlyAGimmickRadioNotYetCheckedActs) {
    // Marks a light in the table that gets no gimmick of its own and so takes the grid's.
    constexpr int kFollows = -1;
    struct Case {
        const char* name;
        int gridType;
        std::vector<int> own;  // per selected light, the across one first: its own type, or kFollows
        int radio;
        int after;
        // Tells whether the click should change anything, which also means that the radio must not
        // show checked beforehand.
        bool acts;
    };
    constexpr int kNone = kGimmickNone;
    constexpr int kMisprint = kGimmickMisprint;
    constexpr int kReversible = kGimmickReversible;
    constexpr int kLatentAllOccurrences = kGimmickLatentFirst + 1;
    // The last row selects a light with Reversible and one with None: as they differ, no radio
    // stands for both, and the click gives Reversible to the two of them.
    const Case cases[] = {
        {"grid's misprint followed, Misprint", kMisprint, {kFollows}, L::kMisprint, kMisprint, false},
        {"no gimmick anywhere, None", kNone, {kFollows}, L::kNoGimmick, kNone, false},
        {"own reversible, Reversible", kNone, {kReversible}, L::kReversible, kReversible, false},
        {"own latent letters, Latent", kNone, {kLatentAllOccurrences}, L::kLatent, kLatentAllOccurrences, false},
        {"grid's misprint followed, None", kMisprint, {kFollows}, L::kNoGimmick, kNone, true},
        {"one of two reversible, Reversible", kNone, {kReversible, kNone}, L::kReversible, kReversible, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LightWindowFixture f;
        // This is the gimmick that lights without their own follow. The letters go with the
        // misprint cases and are set in the others as well.
        f.grid.SetGimmick(c.gridType, false, true);
        f.grid.SetGimmickLetters(0, std::string("AE"), false, true);
        std::vector<Light*> lights = {f.light, f.grid.CellAt(0, 0)->GetLight(false)};
        // The table decides how many lights take part: a row with one entry cuts the list down to
        // the across light.
        lights.resize(c.own.size());
        for (std::size_t i = 0; i < lights.size(); ++i) {
            if (c.own[i] == kFollows) continue;
            lights[i]->SetGimmick(c.own[i], Light::SettingChange::Load);
            lights[i]->SetGimmickLetters(0, std::string("XY"), Light::SettingChange::Load);
        }
        f.view->SelectLights(lights, 0);
        ASSERT_TRUE(ui::test::Choose(f.Window(), TabbyPropertiesViewWindows::kTabControlId, L::kGimmickTabIndex));
        ASSERT_EQ(f.Window().Item(c.radio).Check() == ui::Checked, !c.acts);
        // Clears the mark and counts the steps only after the setup, so the checks below see
        // nothing but the effect of the click.
        f.grid.SetModified(false);
        const std::size_t steps = f.grid.UndoStepCount();
        ASSERT_TRUE(ui::test::Click(f.Window(), c.radio));
        EXPECT_EQ(f.grid.UndoStepCount(), c.acts ? steps + 1 : steps);
        EXPECT_EQ(f.grid.IsModified(), c.acts);
        EXPECT_EQ(f.Window().Item(c.radio).Check(), ui::Checked);
        for (std::size_t i = 0; i < lights.size(); ++i) {
            EXPECT_EQ(lights[i]->Gimmick(nullptr), c.after) << i;
            // A click that acts gives every selected light a gimmick of its own, even None, which
            // then overrides the grid's. One that doesn't act must leave a follower following,
            // although its type reads the same either way.
            EXPECT_EQ(lights[i]->HasOwnGimmick(), c.acts || c.own[i] != kFollows) << i;
        }
    }
}

// Goes through the three forms of the title: one light with its label and answer, several with
// their labels only, and none, where just the blank and the window's name remain and Next is
// disabled.
TEST(LightWindow, TheTitleNamesTheLightsAndTheAnswerOfALoneOne) {
    LightWindowFixture f;
    f.light->SetAnswerText(std::string("HELLO"));
    // The answer was set on the light directly, so the window has to be told to build its title
    // again.
    f.view->UpdateToolWindows();
    EXPECT_EQ(f.Window().Text(), f.light->Label(false) + " HELLO - Light Properties");
    Light* down = f.grid.CellAt(0, 0)->GetLight(false);
    f.view->SelectLights({f.light, down}, 0);
    EXPECT_EQ(f.Window().Text(), f.light->Label(false) + " " + down->Label(false) + " - Light Properties");
    f.view->SelectLights({}, 0);
    EXPECT_EQ(f.Window().Text(), " - Light Properties");
    EXPECT_FALSE(f.Window().Item(L::kNext).IsEnabled());
}

// The labels run whole while the text stays within 80 characters, the blank before the next label
// counted: here the text is 80 characters long after "10d", so the blank makes 81 and "..." follows it.
TEST(LightWindow, ManyLightsCutTheTitleWhereTheBlankPassesEightyCharacters) {
    ViewFixture f(std::vector<std::string>(15, std::string(15, '.')));
    std::vector<Light*> lights = {f.grid.CellAt(0, 0)->GetLight(true)};
    for (int row = 1; row < 15; ++row) lights.push_back(f.grid.CellAt(0, row)->GetLight(true));
    // Together with the 15 across lights these make 24, two more than fit, so something is left
    // over for the \"...\" to stand for.
    for (int column : {0, 1, 2, 3, 4, 5, 9, 10, 11}) lights.push_back(f.grid.CellAt(column, 0)->GetLight(false));
    std::string whole;
    // Joins the first 22 labels: 7 of two characters and 15 of three make 59, and the 21 blanks
    // between them bring the text to exactly 80. The assertion below guards that sum, on which the
    // test rests.
    for (std::size_t i = 0; i + 2 < lights.size(); ++i) whole += (i > 0 ? " " : "") + lights[i]->Label(false);
    ASSERT_EQ(whole.size(), 80u) << whole;
    f.view->SelectLights(lights, 0);
    f.view->ShowLightWindow();
    EXPECT_EQ(f.view->LightWindow().Text(), whole + " ... - Light Properties");
}

TEST(LightWindow, DifferingLightsShowAStarAndAChangeReachesThemAll) {
    LightWindowFixture f;
    Light* down = f.grid.CellAt(0, 0)->GetLight(false);
    f.light->SetClue(std::string("{\\rtf1 one\\par}"), false);
    down->SetClue(std::string("{\\rtf1 two\\par}"), false);
    f.view->SelectLights({f.light, down}, 0);
    // The star stands for clues that differ. Typing over it below must leave just the new text in
    // both lights, without the star.
    EXPECT_EQ(f.Window().ClueEditor().GetText(), "*");
    // Both lights do have a clue, if not the same one, so the box is plainly unchecked and not
    // undecided.
    EXPECT_EQ(f.Window().Item(L::kNoClue).Check(), ui::Unchecked);
    ASSERT_TRUE(ui::test::Type(f.Window(), L::kComment, "x"));
    EXPECT_EQ(f.light->Comment(), MaybeText("x"));
    EXPECT_EQ(down->Comment(), MaybeText("x"));
    ASSERT_TRUE(ui::test::Type(f.Window(), L::kClue, "same"));
    // The comment reached both lights at once, but the clue needs the flush, as the focus is still
    // in its editor.
    f.view->FlushToolWindows();
    EXPECT_EQ(ConvertRtf(f.light->Clue().value_or(""), OutputPlainText), "same");
    EXPECT_EQ(ConvertRtf(down->Clue().value_or(""), OutputPlainText), "same");
}

// Runs a lookup that finds no definitions and expects the External Lookup dialog on the word, which
// is cancelled.
void ExpectNoDefinitionFor(const std::string& word, const std::function<void()>& lookup) {
    // Set inside the dialog's steps, so a lookup that never opened the dialog fails at the end and
    // doesn't pass unnoticed.
    bool asked = false;
    ui::test::WhenModal([&](ui::Dialog& d) {
        asked = true;
        // Searching backwards from position 0 can only match at the start, so this asks whether
        // the message begins with that text and leaves the rest of it open.
        EXPECT_EQ(d.Item(12840).Text().rfind("No definition for \"" + word + "\" could be found", 0), 0u)
            << d.Item(12840).Text();
        ASSERT_TRUE(ui::test::Click(d, ui::IdCancel));
    });
    lookup();
    EXPECT_TRUE(asked) << word;
}

TEST(LightWindow, LookupLooksUpTheAnswerOrItsSelectedPart) {
    LightWindowFixture f;
    // Without an answer there is nothing to look up; the button is enabled as soon as one is
    // typed.
    EXPECT_FALSE(f.Window().Item(L::kLookup).IsEnabled());
    ASSERT_TRUE(ui::test::Type(f.Window(), L::kAnswer, "QZXVWK"));
    EXPECT_TRUE(f.Window().Item(L::kLookup).IsEnabled());
    ExpectNoDefinitionFor("QZXVWK", [&] { ASSERT_TRUE(ui::test::Click(f.Window(), L::kLookup)); });
    // Part of the answer selected with the keys is what the button, clicked or pressed by its
    // letter, finds selected when the focus has left the answer for it.
    const auto selectByKeys = [&](int start, int length) {
        // Home puts the caret at the start whatever the click did to it. Then come start steps to
        // the right, and length more with Shift: on QZXVWK, 1 and 3 select ZXV, and 0 and 5 select
        // QZXVW.
        ASSERT_TRUE(ui::test::Click(f.Window(), L::kAnswer));
        ASSERT_TRUE(ui::test::PressKey(f.Window(), L::kAnswer, ui::KeyHome));
        for (int n = 0; n < start; ++n) ASSERT_TRUE(ui::test::PressKey(f.Window(), L::kAnswer, ui::KeyRight));
        for (int n = 0; n < length; ++n)
            ASSERT_TRUE(ui::test::PressKey(f.Window(), L::kAnswer, ui::KeyRight, ui::ShiftHeld));
    };
    selectByKeys(1, 3);
    ExpectNoDefinitionFor("ZXV", [&] { ASSERT_TRUE(ui::test::Click(f.Window(), L::kLookup)); });
    selectByKeys(0, 5);
    ExpectNoDefinitionFor("QZXVW", [&] { ASSERT_TRUE(ui::test::PressAltLetterInFocus(f.Window(), 'l')); });
}

TEST(LightWindow, TheClueEditorsLookupTakesTheWordAtTheCaret) {
    LightWindowFixture f;
    // Clicks into the text and types through the focus, so caret and focus stand as they would for
    // a user.
    ASSERT_TRUE(ui::test::ClickAtCharacter(f.Window(), L::kClue, 0));
    ASSERT_TRUE(ui::test::TypeInFocus(f.Window(), "see qzxvwk7"));
    // From inside the word its trailing digits are split off.
    for (int n = 0; n < 6; ++n) ASSERT_TRUE(ui::test::PressKeyInFocus(f.Window(), ui::KeyLeft));
    // Six steps left from the end of the 11 characters put the caret at 5, between q and z. The
    // lookup takes the whole word around it and drops the 7.
    ExpectNoDefinitionFor("qzxvwk",
                          [&] { ASSERT_TRUE(ui::test::PressKeyInFocus(f.Window(), ui::KeyReturn, ui::ControlHeld)); });
}

// A dialog opened from the clue editor takes the focus from it, and so stores the clue typed so far,
// which the window then shows again: the caret or selection the setter left is where the next key
// goes once the dialog is closed unused.
TEST(LightWindow, ADialogOpenedFromTheClueEditorLeavesItsCaretAndSelectionWhereTheyWere) {
    // Each opener queues the step that cancels its dialog, then sends the key or command and
    // returns whether that was accepted. The queue must be filled first, because the dialog is
    // modal.
    const struct {
        const char* dialog;
        std::function<bool(L&)> openAndCancel;
    } dialogs[] = {
        {"external lookup",
         [](L& window) {
             ui::test::WhenModal(
                 [](ui::Dialog& asked) { ASSERT_TRUE(ui::test::PressKeyInFocus(asked, ui::KeyEscape)); });
             return ui::test::PressKeyInFocus(window, ui::KeyReturn, ui::ControlHeld);
         }},
        {"font",
         [](L& window) {
             ui::test::WhenCommonDialog([] { ASSERT_TRUE(ui::test::ClickInCommonDialog("Cancel")); });
             return ui::test::PressKeyInFocus(window, 'F', ui::ControlHeld);
         }},
        {"any character",
         [](L& window) {
             ui::test::WhenModal(
                 [](ui::Dialog& picker) { ASSERT_TRUE(ui::test::PressKeyInFocus(picker, ui::KeyEscape)); });
             return ui::test::Command(window, 12520);
         }},
    };
    // Keys after typing "see qzxvwk": the caret moved back into the word, or the word selected.
    const struct {
        const char* placing;
        unsigned keyState;
        // The text expected after X is typed. Three steps left from the end of \"see qzxvwk\"
        // stand before vwk: X goes in between there, or, if the steps were made with Shift, takes
        // the place of the selected vwk.
        const char* afterX;
    } placings[] = {{"caret", ui::NoKeys, "see qzxXvwk"}, {"selection", ui::ShiftHeld, "see qzxX"}};
    for (const auto& dialog : dialogs) {
        for (const auto& placing : placings) {
            SCOPED_TRACE(std::string(dialog.dialog) + ", " + placing.placing);
            LightWindowFixture f;
            ASSERT_TRUE(ui::test::ClickAtCharacter(f.Window(), L::kClue, 0));
            ASSERT_TRUE(ui::test::TypeInFocus(f.Window(), "see qzxvwk"));
            for (int n = 0; n < 3; ++n)
                ASSERT_TRUE(ui::test::PressKeyInFocus(f.Window(), ui::KeyLeft, placing.keyState));
            ASSERT_TRUE(dialog.openAndCancel(f.Window()));
            EXPECT_EQ(ui::test::DropModalSteps(), 0u) << "the dialog showed";
            // Proves that the text went to the light and was shown again on the way; only then
            // does an unmoved caret say anything.
            ASSERT_TRUE(f.light->Clue().has_value()) << "the clue went to the light as the focus left";
            EXPECT_TRUE(f.Window().Item(L::kClue).HasFocus());
            ASSERT_TRUE(ui::test::TypeInFocus(f.Window(), "X"));
            EXPECT_EQ(f.Window().ClueEditor().GetText(), placing.afterX);
        }
    }
}

// The clue and explanation editors' own menu acts on what was typed, and its Undo then takes back
// that act alone, or the whole run of typing: opening the menu is no focus change that would store
// the text and show it back.
TEST(LightWindow, TheEditorsMenuActsOnTheTypingAndItsUndoTakesBackTheLastAct) {
    constexpr const char* kTyped = "Pinch sea creature";
    constexpr const char* kFace = "Liberation Serif";
    // Wraps the control as a rich edit to read the format of its selection, so the bold and font
    // checks depend on the text still being selected.
    const auto format = [](L& window, int id) {
        ui::TextFormat shown;
        ui::RichEdit(window.Item(id)).SelectionFormat(shown);
        return shown;
    };
    // The key is the letter that picks the entry in the context menu. The function done tells
    // whether the act shows, and it must give true after the act and false after its undo.
    const struct {
        const char* act;
        int key;
        bool selectAll;
        std::function<bool(L&, int)> done;
    } acts[] = {
        {"undo", 'U', false, [](L& window, int id) { return window.Item(id).Text().empty(); }},
        {"cut", 'T', true,
         [](L& window, int id) { return window.Item(id).Text().empty() && ui::ClipboardText() == kTyped; }},
        {"paste", 'P', false, [](L& window, int id) { return window.Item(id).Text() == std::string(kTyped) + "crab"; }},
        {"bold", 'B', true, [&](L& window, int id) { return format(window, id).bold; }},
        {"font", 'F', true, [&](L& window, int id) { return format(window, id).face == kFace; }},
    };
    for (const int id : {L::kClue, L::kExplanation}) {
        for (const auto& act : acts) {
            SCOPED_TRACE(std::string(act.act) + " in " + std::to_string(id));
            LightWindowFixture f;
            L& window = f.Window();
            // A fresh, known clipboard for each act: paste gets crab, and cut can't pass its check
            // on text left there by an earlier round.
            ui::SetClipboardText("crab", std::nullopt);
            ASSERT_TRUE(ui::test::ClickAtCharacter(window, id, 0));
            ASSERT_TRUE(ui::test::TypeInFocus(window, kTyped));
            if (act.selectAll) {
                ASSERT_TRUE(ui::test::PressKeyInFocus(window, 'A', ui::ControlHeld));
            }
            // Only the font act opens this dialog; for the other acts the answer waits unused.
            ui::test::AnswerFontDialogs fonts([&](ui::FontRequest& request) {
                request.font.SetFaceName(kFace);
                return true;
            });
            ASSERT_TRUE(ui::test::ChooseFromContextMenu(window, id, act.key));
            EXPECT_TRUE(act.done(window, id)) << window.Item(id).Text();
            // Here Undo was itself the act and took back the whole run of typing, so there is
            // nothing further to undo.
            if (act.key == 'U') continue;
            ASSERT_TRUE(window.Item(id).HasFocus());
            ASSERT_TRUE(ui::test::ChooseFromContextMenu(window, id, 'U'));
            // Bold and font never change the text, so for them this line shows that Undo didn't
            // reach back into the typing, while the next one shows that the format itself is gone.
            EXPECT_EQ(window.Item(id).Text(), kTyped);
            EXPECT_FALSE(act.done(window, id));
        }
    }
}

// Where the External Lookup dialog that a lookup opens stands on the screen, frame and all; it is
// cancelled.
ui::Rect AskedFrame(const std::function<void()>& lookup) {
    ui::Rect frame;
    // The frame is read in the dialog's own step, as there is no window left to measure after the
    // click on Cancel.
    ui::test::WhenModal([&frame](ui::Dialog& asked) {
        frame = asked.WindowRect();
        ASSERT_TRUE(ui::test::Click(asked, ui::IdCancel));
    });
    lookup();
    EXPECT_EQ(ui::test::DropModalSteps(), 0u) << "the dialog showed";
    return frame;
}

// The middle of a rectangle on the screen.
ui::Point MiddleOf(const ui::Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The clue editor's lookup key asks over the editor, and the editor has the keys again after; the
// answer's Lookup button, like every lookup not made in an editor, asks as it always did, without
// regard to where the editors stand.
TEST(LightWindow, TheClueEditorsLookupAsksOverTheEditorAndGivesItTheKeysBack) {
    LightWindowFixture f;
    L& window = f.Window();
    const std::vector<platform::ScreenArea> screens = ui::ScreenWorkAreas();
    ASSERT_FALSE(screens.empty());
    const ui::Rect at = window.WindowRect();
    // Puts the window 10 pixels in from the corner of the first work area and keeps its size, so
    // the dialogs are measured from a known place on the screen.
    window.Move(ui::Rect::FromSize(screens[0].left + 10, screens[0].top + 10, at.Width(), at.Height()));
    // Bounds counts from the window's client area and the dialog's frame from the screen, so the
    // client area's screen origin is added before the two are compared. It is a function so that
    // the position is read anew each time.
    const auto editorMiddle = [&window] {
        const ui::Point middle = MiddleOf(window.Item(L::kClue).Bounds());
        return ui::Point{window.ClientScreenRect().left + middle.x, window.ClientScreenRect().top + middle.y};
    };
    // If the editor's middle were close to the window's, a dialog centred on the one couldn't be
    // told from a dialog centred on the other, so at least this distance is demanded first.
    ASSERT_GT(std::abs(editorMiddle().y - MiddleOf(window.WindowRect()).y), 20) << "apart from the window's";

    ASSERT_TRUE(ui::test::Type(window, L::kAnswer, "QZXVWK"));
    const ui::Point byButton = MiddleOf(AskedFrame([&] { ASSERT_TRUE(ui::test::Click(window, L::kLookup)); }));
    // The horizontal and vertical distances are added, so being well off in either direction is
    // enough to show that the button's dialog isn't placed over the editor.
    EXPECT_GT(std::abs(byButton.x - editorMiddle().x) + std::abs(byButton.y - editorMiddle().y), 20);

    ASSERT_TRUE(ui::test::ClickAtCharacter(window, L::kClue, 0));
    ASSERT_TRUE(ui::test::TypeInFocus(window, "see qzxvwk"));
    const ui::Point byKey =
        MiddleOf(AskedFrame([&] { ASSERT_TRUE(ui::test::PressKeyInFocus(window, ui::KeyReturn, ui::ControlHeld)); }));
    // Two pixels are allowed because both middles are halves of whole pixel sizes and may each be
    // rounded.
    EXPECT_NEAR(byKey.x, editorMiddle().x, 2);
    EXPECT_NEAR(byKey.y, editorMiddle().y, 2);
    EXPECT_TRUE(window.Item(L::kClue).HasFocus());
    // The word \"see\" already holds one s and the looked-up word none, so a count of two shows
    // that this key landed in the editor after the dialog closed.
    ASSERT_TRUE(ui::test::TypeInFocus(window, "s"));
    const std::string clue = window.ClueEditor().GetText();
    EXPECT_EQ(std::count(clue.begin(), clue.end(), 's'), 2) << clue;
}

// A colour or font button and the tip the mouse resting on its middle shows.
struct ButtonTip {
    int id;
    const char* tip;
};

// Works for any window with an Item method, so the Light, Cell and View tests share it.
template <typename Window>
void ExpectButtonTips(Window& window, std::span<const ButtonTip> buttons) {
    for (const ButtonTip& button : buttons) {
        const ui::Rect at = window.Item(button.id).Bounds();
        // The point counts from the button's own corner, so half its width and height is its
        // middle wherever the button lies in the window. A failure names the button.
        EXPECT_EQ(ui::test::ToolTipAt(window, button.id, {at.Width() / 2, at.Height() / 2}), button.tip) << button.id;
    }
}

TEST(LightWindow, ColourAndFontButtonsTellWhatTheyChange) {
    LightWindowFixture f;
    // The mouse can only rest on buttons that are in sight, so the tab that holds them is brought
    // to the front.
    ASSERT_TRUE(ui::test::Choose(f.Window(), TabbyPropertiesViewWindows::kTabControlId, 1));
    const ButtonTip buttons[] = {
        {L::kHighlight, "Click to change the color of a 'white' cell in the solution grid only"},
        {L::kBackground, "Click to change the color of a 'white' cell in the blank and solution grids"},
        {L::kFont, "Click to change the text font"},
    };
    ExpectButtonTips(f.Window(), buttons);
}

// The View window's colour buttons tell what they change also after the window was closed with
// its button and opened again by the command.
TEST(ViewWindow, TheColourButtonsKeepTheirTipsWhenTheWindowOpensAgain) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    const ButtonTip buttons[] = {
        {6430, "Click to change the editing cursor color"},
        {12380, "Click to change the window background color"},
    };
    // Both rounds do the same. The first shows the tips of the new window, and the second shows
    // that closing and opening again hasn't lost them.
    for (int showing = 0; showing < 2; ++showing) {
        ASSERT_TRUE(ui::test::Command(*f.view, gridcmd::ViewProperties)) << showing;
        ViewPropertiesViewWindows& window = f.view->ViewWindow();
        ASSERT_TRUE(window.IsViewShown()) << showing;
        ExpectButtonTips(window, buttons);
        // Cancel stands for the window's close button. That the window is really hidden is
        // asserted, or the second round would only look at the first showing again.
        ASSERT_TRUE(ui::test::Click(window, ui::IdCancel)) << showing;
        ASSERT_FALSE(window.IsViewShown()) << showing;
    }
}

TEST(LightWindow, ScreenshotShowsTheWindow) {
    LightWindowFixture f;
    f.light->SetClue(std::string("{\\rtf1 A {\\b bold} clue\\par}"), false);
    f.Window().UpdateControls(false);
    // The refilled controls still have to be painted, so waiting messages are handled before the
    // picture is taken.
    ui::PumpWaitingMessages();
    const ui::Image shot = f.Window().Grab();
    ASSERT_TRUE(ui::test::SavePng(shot, LV_TEST_TMP_DIR + "/light-window.png"));
    EXPECT_GT(ColourCount(shot), 8u);
    EXPECT_NE(f.Window().Text().find(" - Light Properties"), std::string::npos);
}

// Opens the Cell window on a single light cell. CellAt takes the column before the row and counts
// from 0, so (2, 2) is the cell that the title calls row 3, col 3.
struct CellWindowFixture : ViewFixture {
    CellWindowFixture() : ViewFixture(gridedit_test::kSmallBlocked) {
        cell = grid.CellAt(2, 2);
        view->SelectCells({cell});
        view->ShowCellWindow();
    }
    C& Window() { return view->CellWindow(); }
    Cell* cell = nullptr;
};

TEST(CellWindow, AChoiceIsOneUndoStepWithItsLabel) {
    CellWindowFixture f;
    EXPECT_EQ(f.Window().Text(), "row 3, col 3 - Cell Properties");
    const std::size_t steps = f.grid.UndoStepCount();
    // The marker combo is on tab 1. Changing the tab must not record a step itself, as the count
    // was taken before it.
    ASSERT_TRUE(ui::test::Choose(f.Window(), TabbyPropertiesViewWindows::kTabControlId, 1));
    ASSERT_TRUE(ui::test::Choose(f.Window(), C::kMarker, 1));
    EXPECT_EQ(f.cell->Marker(), 1);
    EXPECT_EQ(f.grid.UndoStepCount(), steps + 1);
    EXPECT_EQ(f.grid.UndoDescription(), "Cell Property Change");
}

// The separator before the next cell counts towards the 80 characters, and "..." follows it.
TEST(CellWindow, ManyCellsCutTheTitleAfterTheSeparator) {
    CellWindowFixture f;
    std::vector<Cell*> cells;
    // Each name such as \"row 1, col 1\" has 12 characters and each separator 2. Five names with
    // their separators make 70, still within 80, so the sixth is written whole and brings the text
    // to 82; its separator makes 84, and the seventh cell gives way to \"...\".
    for (int column = 0; column < 5; ++column) cells.push_back(f.grid.CellAt(column, 0));
    cells.push_back(f.grid.CellAt(0, 1));
    cells.push_back(f.grid.CellAt(1, 1));
    f.view->SelectCells(cells);
    EXPECT_EQ(f.Window().Text(),
              "row 1, col 1; row 1, col 2; row 1, col 3; row 1, col 4; row 1, col 5; row 2, col 1; ... - Cell "
              "Properties");
}

TEST(CellWindow, ABarOnTheNorthEdgeIsTheSouthEdgeOfTheCellAbove) {
    CellWindowFixture f;
    ASSERT_TRUE(ui::test::Choose(f.Window(), TabbyPropertiesViewWindows::kTabControlId, 1));
    // Neighbouring cells share the edge between them. The first edge combo is the north one, so
    // entry 3 chosen for cell (2, 2) reads back as -3 on edge 2, the south edge, of the cell above
    // it.
    ASSERT_TRUE(ui::test::Choose(f.Window(), C::kFirstEdge + 0, 3));
    EXPECT_EQ(f.grid.EdgeValue(*f.grid.CellAt(2, 1), 2), -3);
    // The fourth combo is the west edge, which is edge 1, the east one, of the cell to the left;
    // there entry 5 reads back as 2.
    ASSERT_TRUE(ui::test::Choose(f.Window(), C::kFirstEdge + 3, 5));
    EXPECT_EQ(f.grid.EdgeValue(*f.grid.CellAt(1, 2), 1), 2);
}

// The control of the window that has the focus, 0 for none.
int FocusedId(const ui::Dialog& window) {
    // Asks each control in turn. The 0 also covers a focus that has left the window altogether, so
    // callers can tell that from a control.
    for (const int id : window.ItemIds())
        if (window.Item(id).HasFocus()) return id;
    return 0;
}

// Tab goes through the Appearance tab as a reader goes through it: down the rows, left to right
// within a row, then along the buttons under the tabs, and round to the tabs again.
TEST(CellWindow, TabOnTheAppearanceTabFollowsTheLayout) {
    CellWindowFixture f;
    // A block cell with a light cell: every control of the tab is enabled.
    f.view->SelectCells({f.grid.CellAt(1, 1), f.cell});
    C& window = f.Window();
    ASSERT_TRUE(ui::test::Choose(window, TabbyPropertiesViewWindows::kTabControlId, 1));
    // Starts at the tab control itself, so the round recorded below begins and ends at the same
    // place.
    ASSERT_TRUE(ui::test::TabTo(window, TabbyPropertiesViewWindows::kTabControlId));
    std::vector<int> stops;
    // The limit of 40 ends the test even if Tab never comes back to the tabs.
    for (int presses = 0; presses < 40; ++presses) {
        ASSERT_TRUE(ui::test::PressKeyInFocus(window, ui::KeyTab));
        const int id = FocusedId(window);
        if (id == TabbyPropertiesViewWindows::kTabControlId) break;
        stops.push_back(id);
    }
    // Without enough stops the comparison of neighbours below would pass on a nearly empty list.
    ASSERT_GT(stops.size(), 10u);
    EXPECT_EQ(stops.front(), C::kOwnBlockType);
    EXPECT_EQ(stops.back(), kHelpButtonId);
    for (std::size_t i = 1; i < stops.size(); ++i) {
        const ui::Rect before = window.Item(stops[i - 1]).Bounds();
        const ui::Rect at = window.Item(stops[i]).Bounds();
        // Two controls share a row if their heights overlap at all, so edits and boxes of
        // different height still count as neighbours. In a row the next stop must begin right of
        // the previous one; otherwise it must begin at or below its bottom edge.
        const bool sameRow = at.top < before.bottom && before.top < at.bottom;
        EXPECT_TRUE(sameRow ? at.left >= before.right : at.top >= before.bottom)
            << stops[i] << " after " << stops[i - 1];
    }
}

TEST(CellWindow, TypingTheTextIsOneUndoStep) {
    CellWindowFixture f;
    const std::size_t steps = f.grid.UndoStepCount();
    ASSERT_TRUE(ui::test::Type(f.Window(), C::kText, "Q"));
    // The text is in the cell with the focus still in the edit; no flush is needed as for a clue.
    EXPECT_EQ(f.cell->Text(), MaybeText("Q"));
    EXPECT_EQ(f.grid.UndoStepCount(), steps + 1);
    EXPECT_EQ(f.grid.UndoDescription(), "Cell Property Change");
}

TEST(CellWindow, AChosenColourBecomesTheCellsOwnAndTheBoxDropsIt) {
    CellWindowFixture f;
    ASSERT_TRUE(ui::test::Choose(f.Window(), TabbyPropertiesViewWindows::kTabControlId, 1));
    const ui::Colour red = ui::Rgb(255, 0, 0);
    ui::test::AnswerColourDialogs colours([&](ui::ColourRequest& request) {
        request.colour = red;
        return true;
    });
    const std::size_t steps = f.grid.UndoStepCount();
    // The colour dialog's answer makes the background the cell's own and checks the box beside it,
    // all in one step. Unchecking the box then takes the colour away again.
    ASSERT_TRUE(ui::test::Click(f.Window(), C::kBackground));
    EXPECT_EQ(f.cell->BackgroundColour(), std::optional<Colour>(red));
    EXPECT_EQ(f.grid.UndoStepCount(), steps + 1);
    EXPECT_EQ(f.Window().Item(C::kOwnBackground).Check(), ui::Checked);
    ASSERT_TRUE(ui::test::Click(f.Window(), C::kOwnBackground));
    EXPECT_FALSE(f.cell->BackgroundColour().has_value());
    EXPECT_EQ(f.grid.UndoDescription(), "Cell Property Change");
    // A light cell has no block colour to give.
    EXPECT_FALSE(f.Window().Item(C::kOwnBlockColour).IsEnabled());
}

TEST(CellWindow, TheNumberArrowsStepTheNumberTheCellShows) {
    // An open grid 15 wide numbers its top row 1 to 15.
    ViewFixture f(std::vector<std::string>(15, std::string(15, '.')));
    // Column 14 of the top row is the fifteenth cell, so its number is 15.
    Cell* cell = f.grid.CellAt(14, 0);
    f.view->SelectCells({cell});
    f.view->ShowCellWindow();
    C& window = f.view->CellWindow();
    ASSERT_TRUE(ui::test::Choose(window, TabbyPropertiesViewWindows::kTabControlId, 2));
    ASSERT_EQ(window.Item(C::kNumber).Text(), "15");
    ASSERT_TRUE(ui::test::Spin(window, C::kNumberSpin, +1));
    EXPECT_EQ(window.Item(C::kNumber).Text(), "16");
    // The arrow starts from the number the grid gave the cell, and the result is kept as the
    // cell's number text; neither a 1 nor an empty start would give 16.
    EXPECT_EQ(cell->GetNumberText(0), MaybeText("16"));
    EXPECT_EQ(f.grid.UndoDescription(), "Cell Property Change");
}

TEST(CellWindow, HolesDisableTheBlockColourUntilATabChangeEnablesItAgain) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    Cell* block = f.grid.CellAt(1, 1);
    // Makes the block a hole, the state that the refresh below reacts to by disabling the block
    // colour box.
    block->SetBlockHole(1);
    f.view->SelectCells({block});
    f.view->ShowCellWindow();
    C& window = f.view->CellWindow();
    ASSERT_TRUE(ui::test::Choose(window, TabbyPropertiesViewWindows::kTabControlId, 1));
    // The refresh must come after the tab has been chosen, because choosing the tab enables the
    // block colour box again, as the end of this test shows.
    f.view->UpdateToolWindows();
    EXPECT_FALSE(window.Item(C::kOwnBlockColour).IsEnabled());
    EXPECT_FALSE(window.Item(C::kOwnHighlight).IsEnabled());
    // Going to another tab and back enables the block colour box, but not the highlight box: that
    // one has no use for a selection of blocks only.
    ASSERT_TRUE(ui::test::Choose(window, TabbyPropertiesViewWindows::kTabControlId, 0));
    ASSERT_TRUE(ui::test::Choose(window, TabbyPropertiesViewWindows::kTabControlId, 1));
    EXPECT_TRUE(window.Item(C::kOwnBlockColour).IsEnabled());
    EXPECT_FALSE(window.Item(C::kOwnHighlight).IsEnabled());
}

TEST(CellWindow, TheTextEditShowsTheCellsFont) {
    CellWindowFixture f;
    FontRecord font = f.view->Appearance().textFont.Get();
    font.font.SetFaceName("Courier New");
    // The height is in the document's own units and negative, which in a LogFont stands for the
    // height of the characters without the line spacing.
    font.font.height = -300;
    f.cell->SetTextFont(&font);
    f.view->UpdateToolWindows();
    const platform::LogFont shown = f.Window().Item(C::kText).Font();
    EXPECT_EQ(shown.faceName, "Courier New");
    FontRecord scaled = font;
    // Works out the expected height with the same scaling functions, so the test holds at any
    // screen resolution.
    ScaleFontRecord(scaled, ScreenDivisor(true), ScreenDivisor(false));
    EXPECT_EQ(shown.height, scaled.font.height);
    // The sign has to survive the scaling, since a positive height would mean the whole line and
    // give smaller letters.
    EXPECT_LT(shown.height, 0);
}

TEST(CellWindow, ALargeCellFontMakesTheTextEditTallEnoughAndMovesTheBoxBelowIt) {
    CellWindowFixture f;
    const ui::Control text = f.Window().Item(C::kText);
    const int lineBefore = text.TextLineHeight();
    // The space the edit keeps around its line, measured before the change. If a line of 16 stands
    // in an edit of 22, the margin is 6, and a line of 50 then needs an edit of 56.
    const int marginBefore = text.Bounds().Height() - lineBefore;
    ASSERT_TRUE(ui::test::Choose(f.Window(), TabbyPropertiesViewWindows::kTabControlId, 1));
    ui::test::AnswerFontDialogs fonts([](ui::FontRequest& request) {
        request.font.height = -48;  // pixels, as the dialog shows the font
        return true;
    });
    ASSERT_TRUE(ui::test::Click(f.Window(), C::kFont));
    ASSERT_TRUE(f.cell->TextFont().has_value());
    // The text edit is on tab 0 and the font button on tab 1, so the test goes back before it
    // measures.
    ASSERT_TRUE(ui::test::Choose(f.Window(), TabbyPropertiesViewWindows::kTabControlId, 0));
    const int line = text.TextLineHeight();
    // If the line hadn't grown, the check of the height below would hold even for an edit that
    // never changed its size.
    ASSERT_GT(line, lineBefore);
    EXPECT_EQ(text.Bounds().Height(), line + marginBefore) << "a whole line of the font shows";
    EXPECT_GT(f.Window().Item(C::kTextBlank).Bounds().top, text.Bounds().bottom);
    ASSERT_TRUE(ui::test::Click(f.Window(), C::kOwnText));
    ui::PumpWaitingMessages();
    ASSERT_TRUE(ui::test::SavePng(f.Window().Grab(), LV_TEST_TMP_DIR + "/cell-window-large-font.png"));
}

TEST(CellWindow, ColourAndFontButtonsTellWhatTheyChange) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    // With both kinds selected the highlight and background buttons have a light cell to work on
    // and the block colour button has a block.
    f.view->SelectCells({f.grid.CellAt(0, 0), f.grid.CellAt(1, 1)});  // a light cell and a block
    f.view->ShowCellWindow();
    C& window = f.view->CellWindow();
    ASSERT_TRUE(ui::test::Choose(window, TabbyPropertiesViewWindows::kTabControlId, 1));
    const ButtonTip buttons[] = {
        {C::kHighlight, "Click to change the color of a 'white' cell in the solution grid only"},
        {C::kBackground, "Click to change the color of a 'white' cell in the blank and solution grids"},
        {C::kBlockColour, "Click to change the color of a block"},
        {C::kFont, "Click to change the text font"},
    };
    ExpectButtonTips(window, buttons);
}

TEST(CellWindow, TheFontSampleOfCellsWhoseHighlightsDifferIsOnGrey) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    Cell* first = f.grid.CellAt(0, 0);
    Cell* second = f.grid.CellAt(2, 0);
    const Colour red = ui::Rgb(255, 0, 0);
    const Colour green = ui::Rgb(0, 160, 0);
    first->SetHighlightColour(&red);
    second->SetHighlightColour(&green);
    // The window opens on the first cell alone and shows its red highlight. Only then does the
    // second cell join, so the buttons must really change to grey and not just start that way.
    f.view->SelectCells({first});
    f.view->ShowCellWindow();
    f.view->SelectCells({first, second});
    ExpectTheSampleOnGreyUntilAHighlightIsChosen(f.view->CellWindow(), C::kHighlight, C::kFont);
    // Shows that the colour chosen in the helper went to the added cell as well, in place of its
    // green.
    EXPECT_EQ(second->HighlightColour(), std::optional<Colour>(kChosenHighlight));
}

TEST(CellWindow, ScreenshotShowsTheWindow) {
    CellWindowFixture f;
    // Shows the tab with the colour and font buttons, whose painted faces are part of what the
    // picture is meant to hold.
    ASSERT_TRUE(ui::test::Choose(f.Window(), TabbyPropertiesViewWindows::kTabControlId, 1));
    ui::PumpWaitingMessages();
    const ui::Image shot = f.Window().Grab();
    ASSERT_TRUE(ui::test::SavePng(shot, LV_TEST_TMP_DIR + "/cell-window.png"));
    EXPECT_GT(ColourCount(shot), 8u);
}

}  // namespace
