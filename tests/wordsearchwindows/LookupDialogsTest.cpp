/*
 * Drives the lookup setup dialog and the external search prompt through clicks and typing, then
 * checks their controls against the shared LookupConfiguration. A handler is queued before Execute
 * opens a dialog; it works the controls and closes the dialog, after which the test reads what
 * stayed in the configuration. A recording host takes the lookups, so a test sees which command
 * and word were sent. Expected labels such as &Google come from the configuration's defaults, so
 * each test needs a fresh instance.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../propview/FakeHost.h"
#include "platform/ui/Testing.h"
#include "wordsearch/LookupConfiguration.h"
#include "wordsearchwindows/ExternalLookupViewWindows.h"
#include "wordsearchwindows/LookupPropertiesViewWindows.h"

namespace {

using L = LookupPropertiesViewWindows;
using E = ExternalLookupViewWindows;

// Web entry n's check box and name edit, and DDE entry 1's.
constexpr int kWebCheck[] = {13200, 13230, 13260, 13290};
// The last name id is 20 above its check box where the others are 10 above, so these ids can't be
// computed from kWebCheck.
constexpr int kWebName[] = {13210, 13240, 13270, 13310};
constexpr int kDdeCheck = 5350;
constexpr int kDdeName = 13140;
constexpr int kProgramEncoding = 11200;

struct RecordingHost : FakeHost {
    bool LookupWord(const LookupOwner&, int command, const std::string& word, const std::string&,
                    const std::string&) override {
        lookups.emplace_back(command, word);
        return false;
    }
    std::vector<std::pair<int, std::string>> lookups;
};

class LookupDialogs : public ViewTest {
protected:
    void TearDown() override {
        LookupConfiguration::DeleteInstance();
        ViewTest::TearDown();
    }
    LookupConfiguration& Config() { return LookupConfiguration::Instance(); }
    // Runs the Lookup Methods dialog with the steps, then closes it.
    void RunMethods(const std::function<void(ui::Dialog&)>& steps) {
        // The handler has to be queued before Execute. A failed ASSERT inside steps returns from
        // steps alone, so the Cancel click still comes and the dialog doesn't stay open.
        ui::test::WhenModal([&](ui::Dialog& d) {
            steps(d);
            ASSERT_TRUE(ui::test::Click(d, ui::IdCancel));
        });
        L dialog(nullptr, &recorder);
        dialog.Execute();
    }
    int CheckOf(ui::Dialog& d, int id) { return d.Item(id).Check(); }

    RecordingHost recorder;
};

}  // namespace

TEST_F(LookupDialogs, BoxesShowDisabledDefaultOrEnabledAndCycleOnClicks) {
    RunMethods([&](ui::Dialog& d) {
        EXPECT_EQ(d.Text(), "Lookup Methods");
        // Checked marks the default method, Indeterminate one that is enabled without being the
        // default, and Unchecked a disabled one.
        EXPECT_EQ(CheckOf(d, kWebCheck[0]), ui::Checked);
        EXPECT_EQ(CheckOf(d, kWebCheck[1]), ui::Indeterminate);
        EXPECT_EQ(CheckOf(d, kWebCheck[3]), ui::Unchecked);
        EXPECT_EQ(d.Item(kWebName[2]).Text(), "&Wikipedia");
        EXPECT_EQ(d.Item(kDdeName).Text(), "&Chambers");
        EXPECT_EQ(CheckOf(d, kDdeCheck), ui::Unchecked);
        EXPECT_EQ(d.Item(kProgramEncoding).Selection(), 0);
        EXPECT_EQ(d.Item(L::kTestWord).Text(), "example");
        ui::test::SavePng(d.Grab(), LV_TEST_TMP_DIR + "/lookup-methods.png");

        // A clear box becomes enabled and default; the old default shows enabled only.
        ASSERT_TRUE(ui::test::Click(d, kDdeCheck));
        EXPECT_EQ(CheckOf(d, kDdeCheck), ui::Checked);
        EXPECT_EQ(CheckOf(d, kWebCheck[0]), ui::Indeterminate);
        EXPECT_EQ(Config().defaultLabel, "&Chambers");
        // Again: enabled, and no default until one is needed.
        ASSERT_TRUE(ui::test::Click(d, kDdeCheck));
        // The full cycle from clear is Checked, Indeterminate, Unchecked; losing the default on
        // the second click doesn't hand it to another entry.
        EXPECT_EQ(CheckOf(d, kDdeCheck), ui::Indeterminate);
        EXPECT_EQ(Config().defaultLabel, "");
        EXPECT_EQ(Config().Style(LookupStyle::DdeExecute).entries[0].enabled, 1);
        ASSERT_TRUE(ui::test::Click(d, kDdeCheck));
        EXPECT_EQ(CheckOf(d, kDdeCheck), ui::Unchecked);
        EXPECT_EQ(Config().Style(LookupStyle::DdeExecute).entries[0].enabled, 0);

        // Test lookup picks a default first, then looks the test word up with it.
        ASSERT_TRUE(ui::test::Type(d, L::kTestWord, "stone"));
        ASSERT_TRUE(ui::test::Click(d, L::kTestLookup));
        // The default label was empty after the clicks above, so web entry 0, still enabled, takes
        // it over before the lookup is sent.
        EXPECT_EQ(CheckOf(d, kWebCheck[0]), ui::Checked);
    });
    EXPECT_EQ(recorder.lookups, (std::vector<std::pair<int, std::string>>{{12710, "stone"}}));
    EXPECT_EQ(Config().testWord, "stone");
}

TEST_F(LookupDialogs, NamesEnableTheirEntryAndTheDefaultFollowsItsName) {
    RunMethods([&](ui::Dialog& d) {
        ASSERT_TRUE(ui::test::Type(d, kWebName[3], "&Mine"));
        // Naming a disabled entry enables it but leaves the default where it was, hence
        // Indeterminate and not Checked.
        EXPECT_EQ(CheckOf(d, kWebCheck[3]), ui::Indeterminate);
        EXPECT_EQ(Config().Style(LookupStyle::WebAddress).entries[3].enabled, 1);
        ASSERT_TRUE(ui::test::Type(d, kWebName[3], ""));
        EXPECT_EQ(CheckOf(d, kWebCheck[3]), ui::Unchecked);
        EXPECT_EQ(Config().Style(LookupStyle::WebAddress).entries[3].enabled, 0);

        ASSERT_TRUE(ui::test::Type(d, kWebName[0], "&Search"));
        EXPECT_EQ(CheckOf(d, kWebCheck[0]), ui::Checked);
        // The default is remembered by label, not by position, so renaming its entry from &Google
        // must rewrite the label or the default would be lost.
        EXPECT_EQ(Config().defaultLabel, "&Search");

        // A ticked box with its name cleared is disabled when the dialog closes.
        ASSERT_TRUE(ui::test::Click(d, kWebCheck[3]));
        EXPECT_EQ(Config().Style(LookupStyle::WebAddress).entries[3].enabled, 1);
        ASSERT_TRUE(ui::test::Choose(d, kProgramEncoding, 1));
    });
    EXPECT_EQ(Config().Style(LookupStyle::WebAddress).entries[3].enabled, 0);
    // The chosen encoding's index is stored as text: selection 1 becomes "1".
    EXPECT_EQ(Config().Style(LookupStyle::RunProgram).entries[0].argument, "1");
    std::vector<std::string> texts;
    for (const auto& item : Config().MenuItems()) texts.push_back(item.text);
    // Web entry 3 was disabled on close and the DDE entry was not enabled, so neither adds a line;
    // the renamed entry appears under its new label.
    EXPECT_EQ(texts, (std::vector<std::string>{"&Search\tCtrl+Alt+Enter", "&OneLook", "&Wikipedia"}));
}

TEST_F(LookupDialogs, OnlySaveAsDefaultsOutlivesTheRun) {
    // An enabled entry's box goes clear, then ticked.
    const auto makeOneLookDefault = [](ui::Dialog& d) {
        ASSERT_TRUE(ui::test::Click(d, kWebCheck[1]));
        ASSERT_TRUE(ui::test::Click(d, kWebCheck[1]));
    };
    RunMethods(makeOneLookDefault);
    EXPECT_EQ(Config().defaultLabel, "&OneLook");
    // Dropping the instance stands for ending the program: the next Config() call builds a new one
    // from what was saved.
    LookupConfiguration::DeleteInstance();
    EXPECT_EQ(Config().defaultLabel, "&Google") << "closing saves nothing";

    RunMethods([&](ui::Dialog& d) {
        // The first run's change was lost with its instance, so it has to be made again before
        // saving.
        makeOneLookDefault(d);
        ASSERT_TRUE(ui::test::Click(d, L::kSaveDefaults));
    });
    LookupConfiguration::DeleteInstance();
    EXPECT_EQ(Config().defaultLabel, "&OneLook");
}

TEST(ExternalLookupText, TheWordGoesBetweenTheFirstPairOfQuotes) {
    EXPECT_EQ(WithQuotedWord("for \"\" now \"\"", "stone"), "for \"stone\" now \"\"");
    EXPECT_EQ(WithQuotedWord("no quotes", "stone"), "no quotes");
}

TEST_F(LookupDialogs, ExternalLookupAsksWithTheWordAndOffersOkOnlyWithAMethod) {
    ui::test::WhenModal([&](ui::Dialog& d) {
        EXPECT_EQ(d.Text(), "External Lookup - stone");
        EXPECT_EQ(d.Item(E::kMessage).Text(),
                  "No definition for \"stone\" could be found in the Lorivane dictionaries.\n\nWould you like to "
                  "try an external search?");
        EXPECT_TRUE(d.Item(ui::IdOk).IsEnabled());
        ASSERT_TRUE(ui::test::Click(d, ui::IdOk));
    });
    // The last argument selects the wording: true opens with the failed definition, false goes
    // straight to the offer to search.
    E found(nullptr, &recorder, "stone", true);
    EXPECT_EQ(found.Execute(), ui::IdOk);

    // Taking entries by reference writes into the shared configuration; with the web entries off
    // no method is left, since the others start disabled.
    for (auto& entry : Config().Style(LookupStyle::WebAddress).entries) entry.enabled = 0;
    ui::test::WhenModal([&](ui::Dialog& d) {
        EXPECT_EQ(d.Item(E::kMessage).Text().rfind("No external lookup methods are enabled.", 0), 0u);
        EXPECT_NE(d.Item(E::kMessage).Text().find("search for \"ice cream\"."), std::string::npos);
        EXPECT_FALSE(d.Item(ui::IdOk).IsEnabled());
        // Setup enables one; the text and OK follow.
        ui::test::WhenModal([&](ui::Dialog& setup) {
            ASSERT_TRUE(ui::test::Click(setup, kWebCheck[2]));
            ASSERT_TRUE(ui::test::Click(setup, ui::IdCancel));
        });
        // The click returns only after the nested setup dialog has closed, so its handler must be
        // queued beforehand and the new text can be read at once.
        ASSERT_TRUE(ui::test::Click(d, E::kSetup));
        EXPECT_EQ(d.Item(E::kMessage).Text(), "Would you like to try an external search for \"ice cream\" now?");
        EXPECT_TRUE(d.Item(ui::IdOk).IsEnabled());
        ASSERT_TRUE(ui::test::Click(d, ui::IdCancel));
    });
    E none(nullptr, &recorder, "ice cream", false);
    EXPECT_EQ(none.Execute(), ui::IdCancel);
}
