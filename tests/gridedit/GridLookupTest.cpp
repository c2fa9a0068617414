/*
 * Runs the grid view's lookup commands on a word typed into a light and checks where the word ends
 * up: in a recorded browser call, a failure message, a modal dialog or a definition frame. The
 * fixtures build the view, the word and, for definitions, a small dictionary; the tests then
 * adjust the shared LookupConfiguration, run a command by its id and read back the result. Answers
 * to message boxes and dialogs are set up before the command that raises them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../dictionary/DictionaryTesting.h"
#include "../platform/RecordingUrlOpener.h"
#include "GridViewTestSupport.h"
#include "dictionary/KZDictionaryList.h"
#include "gridedit/GridCommands.h"
#include "platform/ui/MessageBox.h"
#include "wordsearch/LookupConfiguration.h"
#include "wordsearchwindows/DefinitionViewFrame.h"
#include "wordsearchwindows/ExternalLookupViewWindows.h"

namespace {

using gridedit_test::ViewFixture;

// A grid whose first across light holds a word, selected, with the lookups' first-run entries.
struct LookupFixture : ViewFixture {
    LookupFixture() : ViewFixture(gridedit_test::kSmallBlocked) {
        // The configuration is one shared instance, so it is dropped here and again in the
        // destructor; otherwise entries a test changes would carry over into the next one.
        LookupConfiguration::DeleteInstance();
        Light* light = grid.CellAt(0, 2)->GetLight(true);
        view->SetCurrentLight(light, 0, GridViewWindows::SelectionChange::Replace);
        Type("STONE");
        // Selects the light again from position 0, whatever typing did to the selection, so each
        // test starts from the same state.
        view->SetCurrentLight(light, 0, GridViewWindows::SelectionChange::Replace);
    }
    ~LookupFixture() { LookupConfiguration::DeleteInstance(); }
    // A false return from CmCommandEnable counts as not enabled, whatever the state holds.
    bool Enabled(int id) {
        ui::CommandState state;
        state.id = id;
        return view->CmCommandEnable(state) && state.enabled;
    }
    std::vector<std::string> Opened() const { return browser.Opened(); }

    RecordingUrlOpener browser;
};

constexpr const char* kFailure = "Dictionary Lookup Failure";

}  // namespace

TEST(GridLookup, TheSelectedLightsWordGoesToTheChosenMethod) {
    LookupFixture f;
    for (int id : {LookupConfiguration::kDefaultCommand, LookupConfiguration::kFirstMenuCommand,
                   LookupConfiguration::kLastMenuCommand})
        EXPECT_TRUE(f.Enabled(id)) << id;
    f.view->RunCommand(LookupConfiguration::kDefaultCommand);
    // Menu commands count the enabled entries from zero, so + 2 reaches the third web entry, while
    // the default command uses the one that puts the word in quotes (%22).
    f.view->RunCommand(LookupConfiguration::kFirstMenuCommand + 2);
    EXPECT_EQ(f.Opened(), (std::vector<std::string>{"https://www.google.com/search?q=%22STONE%22",
                                                    "https://en.wikipedia.org/wiki/STONE"}));
    // With no light selected there is no word to look up, so the command is disabled.
    f.view->SelectLights({}, 0);
    EXPECT_FALSE(f.Enabled(LookupConfiguration::kDefaultCommand));
}

TEST(GridLookup, ATargetThatIsNoWebAddressOpensNothingAndIsReported) {
    LookupFixture f;
    LookupConfiguration::Instance().Style(LookupStyle::WebAddress).entries[0].target = "file:///etc/{entry}";
    auto& dde = LookupConfiguration::Instance().Style(LookupStyle::DdeExecute).entries[0];
    dde.enabled = 1;
    // One answer for each of the two lookups that fail below.
    ui::test::AnswerMessageBoxes boxes({ui::IdOk, ui::IdOk});
    f.view->RunCommand(LookupConfiguration::kFirstMenuCommand);
    f.view->RunCommand(LookupConfiguration::kFirstMenuCommand +
                       3);  // after the three web entries: the DDE one, with no server
    EXPECT_TRUE(f.Opened().empty());
    ASSERT_EQ(boxes.Shown().size(), 2u);
    for (const auto& box : boxes.Shown()) {
        EXPECT_EQ(box.caption, kFailure);
        // Searching backwards from position 0 can only match at the start, so this checks the
        // opening sentence and leaves any detail after it free.
        EXPECT_EQ(box.text.rfind("Lookup in the selected external dictionary application failed.", 0), 0u);
        EXPECT_EQ(box.style & ui::IconInformation, ui::IconInformation);
    }
}

// A program that cannot start, or ends at once in failure, is a failed lookup.
TEST(GridLookup, AProgramThatFailsIsReported) {
    LookupFixture f;
    for (auto& entry : LookupConfiguration::Instance().Style(LookupStyle::WebAddress).entries) entry.enabled = 0;
    auto& program = LookupConfiguration::Instance().Style(LookupStyle::RunProgram).entries[0];
    // With the web entries disabled, this program becomes the first enabled entry, which is why
    // kFirstMenuCommand runs it.
    program.enabled = 1;
    for (const char* target : {"false", "/no/such/lookup-program"}) {
        program.target = target;
        // Created afresh for each target, so Shown() holds only the box that target caused.
        ui::test::AnswerMessageBoxes boxes({ui::IdOk});
        f.view->RunCommand(LookupConfiguration::kFirstMenuCommand);
        ASSERT_EQ(boxes.Shown().size(), 1u) << target;
        EXPECT_EQ(boxes.Shown()[0].caption, kFailure) << target;
    }
}

TEST(GridLookup, WithNoMethodEnabledTheUserIsAskedFirst) {
    LookupFixture f;
    for (auto& entry : LookupConfiguration::Instance().Style(LookupStyle::WebAddress).entries) entry.enabled = 0;
    ui::test::WhenModal([](ui::Dialog& d) {
        EXPECT_EQ(d.Text(), "External Lookup - STONE");
        EXPECT_FALSE(d.Item(ui::IdOk).IsEnabled());
        // A failed ASSERT here leaves only the lambda, not the test.
        ASSERT_TRUE(ui::test::Click(d, ui::IdCancel));
    });
    f.view->RunCommand(LookupConfiguration::kDefaultCommand);
    EXPECT_TRUE(f.Opened().empty());

    // Enabling one in Setup lets OK run the default on the word.
    ui::test::WhenModal([](ui::Dialog& d) {
        // The handler for Setup has to be in place before the click on kSetup opens that dialog.
        ui::test::WhenModal([](ui::Dialog& setup) {
            ASSERT_TRUE(ui::test::Click(setup, 13230));
            // Closing Setup with IdCancel keeps the entry just enabled: OK in the outer dialog
            // then runs it.
            ASSERT_TRUE(ui::test::Click(setup, ui::IdCancel));
        });
        ASSERT_TRUE(ui::test::Click(d, ExternalLookupViewWindows::kSetup));
        ASSERT_TRUE(ui::test::Click(d, ui::IdOk));
    });
    // No entry stands behind this command while all are disabled, so it leads to the same dialog
    // as the default command.
    f.view->RunCommand(LookupConfiguration::kFirstMenuCommand + 5);
    EXPECT_EQ(f.Opened(), std::vector<std::string>{"https://www.onelook.com/?w=STONE&ls=a"});
}

namespace {

// The light's word with a definition in a fixture dictionary of the word search's.
struct DefinedLookupFixture : LookupFixture {
    DefinedLookupFixture() {
        testing_dictionary::VectorSource source({"STONE|A small piece of rock.\n"});
        path = testing_dictionary::MakeTestFolder() + "/stones.kzd";
        // The result is kept for the tests to assert on, because gtest's fatal assertions cannot
        // be used in a constructor.
        built = testing_dictionary::BuildDictionary(source, path);
        view->WordSearchProfile().SetDefinitionDictionaries(path);
    }
    // Runs before the base destructors, so the dictionaries are released while the view still
    // exists.
    ~DefinedLookupFixture() { KZDictionaryList::ReleaseAll(); }

    std::string path;
    bool built = false;
};

}  // namespace

TEST(GridLookup, ALightsWordWithDefinitionsShowsThemInFrameOneThenInANewFrame) {
    DefinedLookupFixture f;
    ASSERT_TRUE(f.built);
    for (int id : {gridcmd::Lookup, gridcmd::LookupInNewWindow}) EXPECT_TRUE(f.Enabled(id)) << id;
    f.view->RunCommand(gridcmd::Lookup);
    // Passing false fetches the frame in use: number 1 here, and number 2 once LookupInNewWindow
    // has run.
    DefinitionViewFrame& first = f.view->DefinitionWindow(false);
    EXPECT_EQ(first.Number(), 1);
    EXPECT_TRUE(first.IsVisible());
    EXPECT_EQ(first.Text(), "STONE - Definition [1]");
    EXPECT_EQ(first.View().DefinitionText().PlainText(), "A small piece of rock.");
    f.view->RunCommand(gridcmd::LookupInNewWindow);
    DefinitionViewFrame& second = f.view->DefinitionWindow(false);
    EXPECT_EQ(second.Number(), 2);
    EXPECT_TRUE(first.IsVisible());
    // The word search's own lookup commands are the grid's.
    EXPECT_FALSE(f.view->LookupWord(f.view.get(), 7490, "stone"));
    // The word passed in is looked up as given, in lower case, and lands in the second frame
    // rather than the first.
    EXPECT_EQ(second.View().History().Current(), "stone");
    EXPECT_TRUE(f.Opened().empty());
}

TEST(GridLookup, AWordWithoutDefinitionsOffersTheDefaultExternalLookup) {
    DefinedLookupFixture f;
    ASSERT_TRUE(f.built);
    ui::test::WhenModal([](ui::Dialog& d) {
        EXPECT_EQ(d.Item(ExternalLookupViewWindows::kMessage).Text(),
                  "No definition for \"quartz\" could be found in the Lorivane dictionaries.\n\n"
                  "Would you like to try an external search?");
        ASSERT_TRUE(ui::test::Click(d, ui::IdOk));
    });
    // The dictionary holds only STONE, so this word finds nothing; accepting the offer sends it,
    // not the light's word, to the default method.
    f.view->LookupWord(f.view.get(), 4060, "quartz");
    EXPECT_EQ(f.Opened(), std::vector<std::string>{"https://www.google.com/search?q=%22quartz%22"});
}
