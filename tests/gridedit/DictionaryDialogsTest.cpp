// The dialogs that write and choose dictionary files, driven as a user drives them, over
// dictionaries built by the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "../FileSizeLimit.h"
#include "../clues/ClueTesting.h"
#include "DictionaryTesting.h"
#include "GridViewTestSupport.h"
#include "dictionary/DictionaryFormat.h"
#include "dictionary/KZDictionaryList.h"
#include "gridedit/DictionaryListViewWindows.h"
#include "gridedit/GridCommands.h"
#include "gridedit/KZDictionarySaveDialog.h"
#include "gridedit/KillListViewWindows.h"
#include "persist/Persist.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"
#include "propview/PVWPathList.h"
#include "propview/QELDictionaryPropertiesWindows.h"

namespace {

namespace fs = std::filesystem;
using gridedit_test::ViewFixture;
using testing_dictionary::StreamAll;
using testing_dictionary::StreamedWord;
using S = KZDictionarySaveDialog;
using P = PVWPathList;

// The annotation is compared along with the text, so a rebuild that keeps a word but loses its
// annotation fails.
struct Word {
    std::string text;
    std::string annotation;
    bool operator==(const Word&) const = default;
};

// GoogleTest finds this overload by the argument's type and uses it in failure messages, where it
// would otherwise print the raw bytes of the struct.
void PrintTo(const Word& word, std::ostream* out) { *out << '"' << word.text << "\" + \"" << word.annotation << '"'; }

// Sorting makes the result independent of the order in which the dictionary streams its words. It
// goes by text alone, which gives one fixed order as long as no text comes twice.
std::vector<Word> Words(const std::vector<StreamedWord>& streamed) {
    std::vector<Word> words;
    for (const StreamedWord& w : streamed) words.push_back({w.text, w.annotation});
    std::sort(words.begin(), words.end(), [](const Word& a, const Word& b) { return a.text < b.text; });
    return words;
}

// What a dictionary file streams, read from a copy so the registry's view of the file plays no part.
std::vector<Word> StreamCopy(const std::string& path) {
    // copy_file throws if the target exists, so this counts on MakeTestFolder giving a new folder
    // at each call.
    const std::string copy = testing_dictionary::MakeTestFolder() + "/copy.kzd";
    fs::copy_file(path, copy);
    return Words(StreamAll(copy));
}

// A failed build is reported but doesn't stop the test: the path comes back all the same, and the
// steps that use the file then fail too.
std::string Build(const std::string& folder, const std::string& name, const std::vector<std::string>& records) {
    const std::string path = folder + "/" + name;
    testing_dictionary::VectorSource source(records);
    EXPECT_TRUE(testing_dictionary::BuildDictionary(source, path));
    return path;
}

// Words and annotations holding every character the builder reads as structure.
const std::vector<std::string> kSpecialRecords = {
    "RE\\:SET+time\\;out\n",
    "ONE\\+TWO+a\\|b\n",
    "BACK\\\\SLASH+c\\\\d\n",
    "SEMI\\;COLON\n",
    "APPLE+fruit\n",
    "BANANA\n",
    "CHERRY\n",
    "DATE+palm\n",
    "ELDER\n",
    "FIGS\n",
};

// Distinct words of five letters, as many as asked for.
std::vector<std::string> ManyWords(int count) {
    // Writes i as five base-26 digits with A for zero, the lowest digit last: 0 gives AAAAA, 1
    // gives AAAAB and 27 gives AAABB. The words stay distinct up to 26 to the fifth power, about
    // 11.8 million, and come out in alphabetical order.
    std::vector<std::string> words;
    for (int i = 0; i < count; ++i) {
        std::string word(5, 'A');
        for (int k = 0, n = i; k < 5; ++k, n /= 26) word[static_cast<std::size_t>(4 - k)] = char('A' + n % 26);
        words.push_back(word);
    }
    return words;
}

// Directory iteration has no fixed order, hence the sort. Comparing the whole folder is how the
// tests show that no temporary or unexpected backup file was left behind.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class DictionaryDialogs : public ::testing::Test {
protected:
    // The dictionaries released here are held for the whole process, so a list opened by one test
    // could otherwise still be there for the next.
    void TearDown() override { KZDictionaryList::ReleaseAll(); }
    // Call this before the dialog is made. It writes the same setting that Browse stores, so the
    // list starts out offering the files of this folder.
    void UseDictionaryFolder(const std::string& path) {
        Persist settings(f.view->RegistryRoot(), Persist::kWrite);
        settings.WriteString("DictionaryListDictionaryFolder", path);
    }
    ViewFixture f{gridedit_test::kSmallBlocked};
    std::string folder = testing_dictionary::MakeTestFolder();
};

// ---- Rebuild ----

TEST_F(DictionaryDialogs, RebuildThroughTheKillListDropsTheKilledWordsAndKeepsEveryOtherRecordExactly) {
    const std::string path = Build(folder, "special.kzd", kSpecialRecords);
    const std::vector<Word> before = StreamCopy(path);
    // Makes sure the builder took in all the records; a word lost here would otherwise be missing
    // from both sides of the later comparison.
    ASSERT_EQ(before.size(), kSpecialRecords.size());
    f.grid.SetDictionary(path, false);
    // The killed words are a plain one, an annotated one and the last record. Those with escaped
    // characters all stay, so they must survive being written out and built again.
    for (const char* word : {"BANANA", "DATE", "FIGS"}) f.view->ViewKillList().Add(word);
    // The one answer prepared is for the question whether to clear the kill list.
    ui::test::AnswerMessageBoxes boxes({ui::IdYes});
    std::string status;
    // The steps are nested because the dialogs are: Rebuild opens the save dialog and returns when
    // that has closed, so the step for the save dialog has to be queued before the click.
    ui::test::WhenModal([&](ui::Dialog& killDialog) {
        ui::test::WhenModal([&](ui::Dialog& save) {
            EXPECT_EQ(save.Text(), "Rebuild QEL&Lorivane Dictionaries");
            EXPECT_EQ(save.Item(S::kFile).Text(), path);
            EXPECT_TRUE(save.Item(ui::IdOk).IsEnabled());
            ui::test::Click(save, ui::IdOk);
        });
        EXPECT_TRUE(ui::test::Click(killDialog, KillListViewWindows::kRebuild));
        EXPECT_EQ(killDialog.Item(KillListViewWindows::kWords).ItemCount(), 0) << "the list was cleared";
        ui::test::Click(killDialog, ui::IdOk);
    });
    f.view->RunCommand(gridcmd::KillList);
    std::vector<Word> expected;
    // The expected words are taken from the stream made before the rebuild, so the test needs no
    // unescaped copy of the records.
    for (const Word& w : before)
        if (w.text != "BANANA" && w.text != "DATE" && w.text != "FIGS") expected.push_back(w);
    EXPECT_EQ(StreamCopy(path), expected);
    EXPECT_TRUE(fs::exists(folder + "/Backup of special.kzd"));
    // The backup must hold the words as they were, the killed ones included.
    EXPECT_EQ(StreamCopy(folder + "/Backup of special.kzd"), before);
    // One box means that the question about clearing was the only message, with no failure
    // reported.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, "Clear Kill List");
    EXPECT_EQ(f.view->ViewKillList().Count(), 0);
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"Backup of special.kzd", "special.kzd"}));
}

TEST_F(DictionaryDialogs, RebuildWaitsForAKilledWordAndForDictionariesThatAreNoDatabases) {
    const std::string path = Build(folder, "words.kzd", testing_dictionary::WordRecords({"ALPHA", "BRAVO"}));
    const std::string database = folder + "/clues.lvc";
    testing_clues::MakeDatabase(database, {{"ALPHA", "First", "Alpha", "2020-01-01 00:00:00"}});
    for (const bool withDatabase : {false, true}) {
        // The pass before left ALPHA in the kill list, and each pass has to begin with an empty
        // one.
        f.view->ViewKillList().Clear();
        // Dictionaries and clue databases share one list of paths, joined by semicolons.
        f.grid.SetDictionary(withDatabase ? path + ";" + database : path, false);
        // Both start at the opposite of what the first pass expects, so a step that never ran
        // can't pass as a success.
        bool before = true;
        bool after = false;
        ui::test::WhenModal([&](ui::Dialog& d) {
            before = d.Item(KillListViewWindows::kRebuild).IsEnabled();
            ui::test::Type(d, KillListViewWindows::kAdditions, "ALPHA");
            ui::test::Click(d, KillListViewWindows::kAdd);
            after = d.Item(KillListViewWindows::kRebuild).IsEnabled();
            ui::test::Click(d, ui::IdOk);
        });
        f.view->RunCommand(gridcmd::KillList);
        EXPECT_FALSE(before) << "an empty kill list";
        // A killed word is enough when the list holds only dictionaries; with a clue database
        // among them the button stays disabled.
        EXPECT_EQ(after, !withDatabase) << (withDatabase ? "a clue database in the list" : "a killed word");
    }
}

TEST_F(DictionaryDialogs, WithNothingSelectedSaveIsDisabledAndSaysWhy) {
    const std::string path = Build(folder, "words.kzd", testing_dictionary::WordRecords({"ALPHA", "BRAVO"}));
    auto list = KZDictionaryList::Create(path);
    KZDictionarySaveKillDialog dialog(nullptr, f.view.get(), list.get(), f.view->ViewKillList(), 1, 31);
    ui::test::WhenModal([&](ui::Dialog& save) {
        EXPECT_EQ(save.Item(S::kStatus).Text(), "Use Save to continue with the current settings");
        // The only dictionary starts selected: Ctrl+click takes it out.
        ASSERT_TRUE(ui::test::ChooseMore(save, S::kDictionaries, 0));
        EXPECT_FALSE(save.Item(S::kDictionaries).IsItemSelected(0));
        EXPECT_FALSE(save.Item(ui::IdOk).IsEnabled());
        // The choice of file goes together with the selection: with nothing to rebuild there is
        // nothing to name.
        EXPECT_FALSE(save.Item(S::kFile).IsEnabled());
        EXPECT_EQ(save.Item(S::kStatus).Text(), "Select the dictionaries to be rebuilt");
        ui::test::Click(save, ui::IdCancel);
    });
    dialog.Execute();
    EXPECT_EQ(dialog.GetState(), S::kNothingToSave);
}

// Presses Cancel in the save dialog as soon as the build lets messages through.
class CancelDuringBuild : public ui::FrameWindow {
public:
    // The window is there for its timer alone; the tests don't show it.
    CancelDuringBuild() : ui::FrameWindow("clicker") {}
    void OnTimer(int id) override {
        // The Save click lets messages through while it waits for its window: until the build has
        // begun (Save is disabled while it runs), the timer keeps going.
        if (dialog == nullptr || dialog->Item(ui::IdOk).IsEnabled()) return;
        // The timer stops before the click, because a click can let messages through and would
        // then set the timer off again.
        KillTimer(id);
        pressed = ui::test::Click(*dialog, ui::IdCancel);
    }
    // Null until the step hands over the save dialog; OnTimer does nothing before that.
    ui::Dialog* dialog = nullptr;
    // Tells the test that Cancel was really pressed during a build, as a build that ended too soon
    // would leave it false.
    bool pressed = false;
};

TEST_F(DictionaryDialogs, CancelDuringTheBuildLeavesTheTargetByteIdenticalAndNoTemporaryFile) {
    // 9000 words keep the build busy long enough to let messages through, which the timer needs to
    // get its turn.
    const std::string path = Build(folder, "many.kzd", testing_dictionary::WordRecords(ManyWords(9000)));
    const auto bytes = testing_dictionary::ReadBytes(path);
    auto list = KZDictionaryList::Create(path);
    f.view->ViewKillList().Add("AAAAB");
    ui::test::AnswerMessageBoxes boxes({ui::IdOk});
    CancelDuringBuild clicker;
    KZDictionarySaveKillDialog dialog(nullptr, f.view.get(), list.get(), f.view->ViewKillList(), 1, 31);
    ui::test::WhenModal([&](ui::Dialog& save) {
        clicker.dialog = &save;
        // The timer must be running before Save is clicked, since that click comes back only when
        // the build has ended.
        clicker.SetTimer(1, 0);
        ui::test::Click(save, ui::IdOk);
        EXPECT_TRUE(clicker.pressed);
        EXPECT_TRUE(save.IsVisible()) << "a cancelled build keeps the dialog open";
        EXPECT_TRUE(save.Item(ui::IdOk).IsEnabled());
        // The first Cancel ended the build and left the dialog open, so a second one is needed to
        // close it.
        ui::test::Click(save, ui::IdCancel);
    });
    dialog.Execute();
    EXPECT_NE(dialog.GetState(), S::kFinished);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    // A cancelled build is reported in a message box like a failed one, and the single answer
    // prepared above dismisses it.
    EXPECT_EQ(boxes.Shown()[0].caption, "Dictionary Save Failed");
    EXPECT_EQ(testing_dictionary::ReadBytes(path), bytes);
    // Neither a temporary file nor a backup may be left: the backup belongs to a rebuild that went
    // through.
    EXPECT_EQ(Names(folder), std::vector<std::string>{"many.kzd"});
}

// A rebuild the disk refuses names the dictionary with the system's reason, never the fresh file
// it was written to, and leaves the dictionary as it was with no other file beside it.
TEST_F(DictionaryDialogs, ARebuildTheDiskRefusesNamesTheDictionaryAndLeavesItAsItWas) {
    const std::string path = Build(folder, "many.kzd", testing_dictionary::WordRecords(ManyWords(9000)));
    const auto bytes = testing_dictionary::ReadBytes(path);
    // The limit can only stop a file that grows past kBytes. The rebuild drops one word of 9000,
    // so the size of the original tells whether the new file will reach it.
    ASSERT_GT(bytes.size(), FileSizeLimit::kBytes);
    auto list = KZDictionaryList::Create(path);
    f.view->ViewKillList().Add("AAAAB");
    ui::test::AnswerMessageBoxes boxes({ui::IdOk});
    KZDictionarySaveKillDialog dialog(nullptr, f.view.get(), list.get(), f.view->ViewKillList(), 1, 31);
    // Both clicks belong to one step: the failed save leaves the dialog open, and Cancel then
    // closes it.
    ui::test::WhenModal([&](ui::Dialog& save) {
        ui::test::Click(save, ui::IdOk);
        ui::test::Click(save, ui::IdCancel);
    });
    {
        // The limit holds just for the time the dialog runs, so that it doesn't touch the files
        // the test itself makes.
        const FileSizeLimit full;
        dialog.Execute();
    }
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, "Dictionary Save Failed");
    // The message has to name the dictionary the user knows, though the write that failed went to
    // another file.
    EXPECT_EQ(boxes.Shown()[0].text, "Couldn't output \"" + path + "\" - " + FileSizeLimit::Reason());
    EXPECT_EQ(testing_dictionary::ReadBytes(path), bytes);
    EXPECT_EQ(Names(folder), std::vector<std::string>{"many.kzd"});
}

TEST_F(DictionaryDialogs, ADictionaryWithDefinitionsIsRefusedAndLeftAsItWas) {
    // Text after a bar is a definition, unlike the annotation after a plus sign, and a dictionary
    // holding definitions can't be rebuilt by this dialog.
    const std::string path = Build(folder, "defined.kzd", {"ALPHA|the first letter\n", "BRAVO|well done\n"});
    const auto bytes = testing_dictionary::ReadBytes(path);
    auto list = KZDictionaryList::Create(path);
    f.view->ViewKillList().Add("ALPHA");
    ui::test::AnswerMessageBoxes boxes({ui::IdOk});
    KZDictionarySaveKillDialog dialog(nullptr, f.view.get(), list.get(), f.view->ViewKillList(), 1, 31);
    std::string status;
    ui::test::WhenModal([&](ui::Dialog& save) {
        ui::test::Click(save, ui::IdOk);
        // Read after the failed save and before Cancel, to show that the status has gone back from
        // building to ready.
        status = save.Item(S::kStatus).Text();
        ui::test::Click(save, ui::IdCancel);
    });
    dialog.Execute();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, "Dictionary Save Failed");
    // Only the quoted path is looked for; the reason given after it is left open.
    EXPECT_NE(boxes.Shown()[0].text.find("\"" + path + "\""), std::string::npos) << boxes.Shown()[0].text;
    EXPECT_EQ(status, "Use Save to continue with the current settings") << "ready to try again";
    EXPECT_EQ(testing_dictionary::ReadBytes(path), bytes);
    EXPECT_EQ(Names(folder), std::vector<std::string>{"defined.kzd"});
}

// Change, pressed as a hand does, offers a file-save dialog starting in the folder of the file the box
// names: Cancel there leaves the box alone; a bare name typed takes the dictionary extension and goes
// into the box, and Save then writes the rebuilt words to that new file, leaving the source as it was.
TEST_F(DictionaryDialogs, ChangeChoosesTheFileTheRebuiltDictionaryIsWrittenTo) {
    const std::string path = Build(folder, "words.kzd", testing_dictionary::WordRecords({"ALPHA", "BRAVO", "CHARLIE"}));
    const auto bytes = testing_dictionary::ReadBytes(path);
    auto list = KZDictionaryList::Create(path);
    f.view->ViewKillList().Add("BRAVO");
    const struct {
        const char* name;
        std::function<bool(ui::Dialog&)> press;
    } ways[] = {
        {"clicked", [](ui::Dialog& d) { return ui::test::Click(d, S::kChange); }},
        {"alt-a", [](ui::Dialog& d) { return ui::test::PressAltLetterInFocus(d, 'a'); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // The extension isn't typed below, so a file of this name shows that the dialog added it.
        const std::string chosen = folder + "/" + way.name + ".kzd";
        KZDictionarySaveKillDialog dialog(nullptr, f.view.get(), list.get(), f.view->ViewKillList(), 1, 31);
        std::string title;
        std::string afterCancel;
        std::string afterChoice;
        ui::test::WhenModal([&](ui::Dialog& save) {
            // As with the nested dialogs, the step for the file dialog is queued before the press,
            // which returns when the file dialog has closed.
            ui::test::WhenCommonDialog([&] {
                title = ui::test::CommonDialogTitle();
                EXPECT_TRUE(ui::test::ClickInCommonDialog("Cancel"));
            });
            EXPECT_TRUE(way.press(save));
            afterCancel = save.Item(S::kFile).Text();
            // Each step serves one dialog, so the second press needs its own. The line break at
            // the end is the Enter that accepts the name.
            ui::test::WhenCommonDialog(
                [&] { EXPECT_TRUE(ui::test::TypeInCommonDialog(std::string(way.name) + "\n")); });
            EXPECT_TRUE(way.press(save));
            afterChoice = save.Item(S::kFile).Text();
            // A step left over would mean that a press opened no file dialog, and the expectations
            // inside that step would then have gone unchecked.
            EXPECT_EQ(ui::test::DropModalSteps(), 0u) << "the file dialog came both times";
            ui::test::Click(save, ui::IdOk);
        });
        dialog.Execute();
        EXPECT_EQ(title, "Create Expurgated Dictionary");
        EXPECT_EQ(afterCancel, path);
        EXPECT_EQ(afterChoice, chosen);
        EXPECT_EQ(dialog.GetState(), S::kFinished);
        // BRAVO is gone from the new file. The source still holds it, so the second way of
        // pressing begins from the same words as the first.
        EXPECT_EQ(StreamCopy(chosen), (std::vector<Word>{{"ALPHA", ""}, {"CHARLIE", ""}}));
        EXPECT_EQ(testing_dictionary::ReadBytes(path), bytes);
    }
    // A rebuild into a new file replaces nothing, so there is no backup in the folder.
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"alt-a.kzd", "clicked.kzd", "words.kzd"}));
}

// A name in a folder that is not there is refused in the file dialog itself, which stays open; the
// File box keeps what it had.
TEST_F(DictionaryDialogs, ChangeRefusesAFileInAFolderThatIsNotThere) {
    const std::string path = Build(folder, "words.kzd", testing_dictionary::WordRecords({"ALPHA"}));
    auto list = KZDictionaryList::Create(path);
    KZDictionarySaveKillDialog dialog(nullptr, f.view.get(), list.get(), f.view->ViewKillList(), 1, 31);
    ui::test::AnswerMessageBoxes boxes({ui::IdOk});
    std::string stillOpen;
    std::string after;
    ui::test::WhenModal([&](ui::Dialog& save) {
        ui::test::WhenCommonDialog([&] {
            EXPECT_TRUE(ui::test::TypeInCommonDialog(folder + "/missing/clean.kzd\n"));
            // The title can still be read after Enter because the refusal left the file dialog
            // open; the message box was answered in between.
            stillOpen = ui::test::CommonDialogTitle();
            EXPECT_TRUE(ui::test::ClickInCommonDialog("Cancel"));
        });
        EXPECT_TRUE(ui::test::Click(save, S::kChange));
        after = save.Item(S::kFile).Text();
        ui::test::Click(save, ui::IdCancel);
    });
    dialog.Execute();
    EXPECT_EQ(stillOpen, "Create Expurgated Dictionary");
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, "Create Expurgated Dictionary");
    EXPECT_EQ(boxes.Shown()[0].text,
              "The folder \"" + folder + "/missing\" does not exist.\nChoose a folder that does.");
    EXPECT_EQ(after, path);
    // The folder must not be made on the user's behalf either.
    EXPECT_FALSE(fs::exists(folder + "/missing"));
}

// ---- Save mode ----

// A word list standing in for the word search's results.
struct WordEntries : DictionarySaveEntries {
    std::vector<std::string> words;
    int Count() const override { return static_cast<int>(words.size()); }
    // An entry outside 0 to Count() - 1 throws instead of reading past the list, so a dialog that
    // counts wrong makes the test fail.
    std::string KeyText(int entry) const override { return words.at(static_cast<std::size_t>(entry)); }
};

TEST_F(DictionaryDialogs, SaveModeWritesAListOfWordsAsADictionaryThatStreamsThemBack) {
    const std::string source = Build(folder, "source.kzd", testing_dictionary::WordRecords({"ALPHA"}));
    auto list = KZDictionaryList::Create(source);
    WordEntries entries;
    entries.words = ManyWords(5000);
    // The colon is one of the characters the builder reads as structure, so this word streams back
    // whole only if it was escaped on the way out.
    entries.words.push_back("TEA:TIME");
    const std::string target = folder + "/results.kzd";
    KZDictionarySaveQELDialog dialog(nullptr, f.view.get(), entries, list.get(), 0, target, "?????", 1, 31);
    std::string description;
    ui::test::WhenModal([&](ui::Dialog& save) {
        EXPECT_FALSE(save.Item(S::kDictionaries).IsEnabled());
        // This mode shows the bare file name, whereas a rebuild shows the full path in the same
        // box.
        EXPECT_EQ(save.Item(S::kFile).Text(), "results.kzd") << "the file chosen";
        description = save.Item(S::kDescription).Text();
        ui::test::Click(save, ui::IdOk);
    });
    dialog.Execute();
    EXPECT_EQ(dialog.GetState(), S::kFinished);
    // The description offered is made of the source dictionary's file name and the search pattern.
    EXPECT_EQ(description, "source.kzd results with pattern ?????");
    std::vector<Word> expected;
    for (const std::string& w : entries.words) expected.push_back({w, ""});
    // Uses the same order as Words, so that the two lists can be compared entry by entry.
    std::sort(expected.begin(), expected.end(), [](const Word& a, const Word& b) { return a.text < b.text; });
    EXPECT_EQ(StreamCopy(target), expected);
}

// The description is one line: Enter in it presses Save, in both modes, and the new file's header
// holds the line typed.
TEST_F(DictionaryDialogs, EnterInTheDescriptionSavesWithTheLineTyped) {
    const std::string source = Build(folder, "source.kzd", testing_dictionary::WordRecords({"ALPHA", "BRAVO"}));
    auto list = KZDictionaryList::Create(source);
    WordEntries entries;
    entries.words = {"CAT", "DOG"};
    KZDictionarySaveQELDialog save(nullptr, f.view.get(), entries, list.get(), 0, folder + "/results.kzd", "???", 1,
                                   31);
    KZDictionarySaveKillDialog rebuild(nullptr, f.view.get(), list.get(), f.view->ViewKillList(), 1, 31);
    const struct {
        // A reference to the base class lets one loop run both kinds of dialog without copying
        // them.
        KZDictionarySaveDialog& dialog;
        // Save mode writes a new file, while the rebuild goes back into the source dictionary
        // itself.
        std::string written;
    } modes[] = {{save, folder + "/results.kzd"}, {rebuild, source}};
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.written);
        ui::test::WhenModal([](ui::Dialog& dialog) {
            ASSERT_TRUE(ui::test::Type(dialog, S::kDescription, "Pets"));
            ASSERT_TRUE(ui::test::PressKeyInFocus(dialog, ui::KeyReturn));
            // A dialog that took the key for a line break is still open: it is closed unsaved.
            ui::test::Click(dialog, ui::IdCancel);
        });
        mode.dialog.Execute();
        // Tells a save by Enter from the Cancel after it, which would have ended the dialog in
        // another state.
        EXPECT_EQ(mode.dialog.GetState(), S::kFinished);
        const std::string copy = testing_dictionary::MakeTestFolder() + "/copy.kzd";
        // Opening a copy under another path makes sure the description is read from the file; the
        // source is still held open by the list above.
        fs::copy_file(mode.written, copy);
        EXPECT_EQ(KZDictionaryList::Create(copy)->Description(0), "Pets");
    }
}

TEST(DictionaryRecordText, EveryCharacterTheBuilderReadsAsStructureIsEscaped) {
    // Each structure character gets a backslash in front and the backslash itself is doubled, so
    // a:b becomes a\:b and e\f becomes e\\f. Blanks and letter case pass through unchanged.
    EXPECT_EQ(EscapeRecordText("a:b;c|d+e\\f"), "a\\:b\\;c\\|d\\+e\\\\f");
    EXPECT_EQ(EscapeRecordText("PLAIN words"), "PLAIN words");
}

// ---- The dictionary list ----

std::vector<std::string> Items(ui::Dialog& dialog, int id) {
    std::vector<std::string> items;
    for (int i = 0; i < dialog.Item(id).ItemCount(); ++i) items.push_back(dialog.Item(id).ItemText(i));
    return items;
}

TEST_F(DictionaryDialogs, RemovingEverySelectedFileDisablesOkAndAddingOneEnablesItAgain) {
    const std::string a = Build(folder, "a.kzd", testing_dictionary::WordRecords({"ALPHA"}));
    const std::string b = Build(folder, "b.kzd", testing_dictionary::WordRecords({"BRAVO"}));
    UseDictionaryFolder(folder);
    // The files are passed as full paths joined by semicolons; the boxes show just their names.
    DictionaryListViewWindows dialog(nullptr, f.view.get(), a + ";" + b, kDictionaryFiles | kClueDatabaseFiles);
    ui::test::WhenModal([&](ui::Dialog& d) {
        EXPECT_EQ(d.Text(), "Dictionary and Database List");
        EXPECT_EQ(Items(d, P::kSelected), (std::vector<std::string>{"a.kzd", "b.kzd"}));
        EXPECT_TRUE(d.Item(ui::IdOk).IsEnabled());
        ASSERT_TRUE(ui::test::Choose(d, P::kSelected, 1));
        EXPECT_FALSE(d.Item(P::kDemote).IsEnabled()) << "the last one";
        // Promote moves the chosen file up one place, so a, b becomes b, a.
        ASSERT_TRUE(ui::test::Click(d, P::kPromote));
        EXPECT_EQ(Items(d, P::kSelected), (std::vector<std::string>{"b.kzd", "a.kzd"}));
        // The selection follows the file, not the row, so further presses of a button act on the
        // same file.
        EXPECT_EQ(d.Item(P::kSelected).Selection(), 0) << "the promoted file stays selected";
        ASSERT_TRUE(ui::test::Click(d, P::kRemove));
        EXPECT_TRUE(d.Item(ui::IdOk).IsEnabled());
        // No new choice is made in between, so the first removal must have left the remaining file
        // selected.
        ASSERT_TRUE(ui::test::Click(d, P::kRemove));
        EXPECT_TRUE(Items(d, P::kSelected).empty());
        EXPECT_FALSE(d.Item(ui::IdOk).IsEnabled());
        EXPECT_EQ(Items(d, P::kOther), (std::vector<std::string>{"a.kzd", "b.kzd"})) << "back among the folder's files";
        // Row 1 of the other files is b.kzd, as the expectation just above shows.
        ASSERT_TRUE(ui::test::DoubleClick(d, P::kOther, 1));
        EXPECT_EQ(Items(d, P::kSelected), std::vector<std::string>{"b.kzd"}) << "a double click adds";
        EXPECT_TRUE(d.Item(ui::IdOk).IsEnabled());
        ui::test::Click(d, ui::IdOk);
    });
    EXPECT_EQ(dialog.Execute(), ui::IdOk);
    // The result is the full path again, although the box showed only the name.
    EXPECT_EQ(dialog.Selection(), b);
}

// From the keys alone: Down in the other files with nothing selected chooses the only file there,
// which Add then takes.
TEST_F(DictionaryDialogs, DownInTheOtherFilesWithNothingSelectedChoosesTheOnlyFile) {
    const std::string a = Build(folder, "a.kzd", testing_dictionary::WordRecords({"ALPHA"}));
    // This file is not selected for the dialog; being in the folder is what puts it among the
    // other files.
    Build(folder, "b.kzd", testing_dictionary::WordRecords({"BRAVO"}));
    UseDictionaryFolder(folder);
    DictionaryListViewWindows dialog(nullptr, f.view.get(), a, kDictionaryFiles | kClueDatabaseFiles);
    ui::test::WhenModal([&](ui::Dialog& d) {
        ASSERT_EQ(Items(d, P::kOther), std::vector<std::string>{"b.kzd"});
        // A selection of -1 means that no row is chosen, which is why Add starts out disabled.
        ASSERT_EQ(d.Item(P::kOther).Selection(), -1);
        EXPECT_FALSE(d.Item(P::kAdd).IsEnabled());
        ASSERT_TRUE(ui::test::PressKey(d, P::kOther, ui::KeyDown));
        EXPECT_EQ(d.Item(P::kOther).Selection(), 0);
        EXPECT_TRUE(d.Item(P::kAdd).IsEnabled());
        // Alt+A reaches Add from wherever the focus is after the Down key, so the whole way is
        // made without the mouse.
        ASSERT_TRUE(ui::test::PressAltLetterInFocus(d, 'a'));
        EXPECT_EQ(Items(d, P::kSelected), (std::vector<std::string>{"a.kzd", "b.kzd"}));
        ui::test::Click(d, ui::IdCancel);
    });
    dialog.Execute();
}

TEST_F(DictionaryDialogs, TheTipDescribesTheRowUnderTheMouseNotTheSelectedOne) {
    const std::string a = Build(folder, "a.kzd", testing_dictionary::WordRecords({"ALPHA"}));
    const std::string b = Build(folder, "b.kzd", testing_dictionary::WordRecords({"BRAVO", "DELTA"}));
    UseDictionaryFolder(folder);
    // The expected tip is asked of the dictionary list itself, so the test doesn't repeat the
    // wording of the description.
    const KZDictionaryList::Handle both = KZDictionaryList::Create(a + ";" + b);
    std::string described;
    ASSERT_TRUE(both->Info(1, described, kDictionaryFiles | kClueDatabaseFiles));
    // rfind with position 0 is a test for a prefix. It makes sure that index 1 really describes
    // b.kzd, since a tip about a.kzd has to be told apart from it.
    ASSERT_EQ(described.rfind("b.kzd", 0), 0u) << described;
    DictionaryListViewWindows dialog(nullptr, f.view.get(), a + ";" + b, kDictionaryFiles | kClueDatabaseFiles);
    ui::test::WhenModal([&](ui::Dialog& d) {
        // Row 0 is selected while the mouse is over row 1, so a tip that went by the selection
        // would describe the wrong file.
        ASSERT_TRUE(ui::test::Choose(d, P::kSelected, 0));
        const ui::Rect second = d.Item(P::kSelected).ItemRect(1);
        const ui::Point onSecond{second.left + 4, (second.top + second.bottom) / 2};
        EXPECT_EQ(ui::test::ToolTipAt(d, P::kSelected, onSecond), described);
        // One row height below the bottom of the second row, where the list has no entry.
        const ui::Point belowRows{onSecond.x, second.bottom + second.Height()};
        // The point must still lie inside the list box, or the missing tip would prove nothing.
        ASSERT_LT(belowRows.y, d.Item(P::kSelected).Bounds().Height());
        EXPECT_EQ(ui::test::ToolTipAt(d, P::kSelected, belowRows), "") << "no row, no tip";
        ui::test::Click(d, ui::IdCancel);
    });
    dialog.Execute();
}

// A selected file written with the other separator is still the folder's file; a name that differs
// only in letter case is another file.
TEST_F(DictionaryDialogs, TheFolderOffersWhatIsNotSelectedComparingPathsAsTheFileSystemDoes) {
    const std::string a = Build(folder, "a.kzd", testing_dictionary::WordRecords({"ALPHA"}));
    // a.kzd and A.kzd can lie side by side only where the file system tells letter case apart, and
    // the test depends on that.
    Build(folder, "A.kzd", testing_dictionary::WordRecords({"ABLE"}));
    Build(folder, "b.kzd", testing_dictionary::WordRecords({"BRAVO"}));
    UseDictionaryFolder(folder);
    std::string selected = a;
    // Every slash of the path becomes a backslash, so the selected path and the one found in the
    // folder differ as strings.
    std::replace(selected.begin(), selected.end(), '/', '\\');
    DictionaryListViewWindows dialog(nullptr, f.view.get(), selected, kDictionaryFiles | kClueDatabaseFiles);
    ui::test::WhenModal([&](ui::Dialog& d) {
        EXPECT_EQ(Items(d, P::kSelected), std::vector<std::string>{"a.kzd"});
        std::vector<std::string> offered = Items(d, P::kOther);
        // The order in which the folder's files are offered is not what is tested here.
        std::sort(offered.begin(), offered.end());
        EXPECT_EQ(offered, (std::vector<std::string>{"A.kzd", "b.kzd"}));
        ui::test::Click(d, ui::IdCancel);
    });
    dialog.Execute();
}

// The dialog opens 380 by 179 dialog units, its buttons inside it.
TEST_F(DictionaryDialogs, TheListOpensAtItsSizeWithItsButtonsInside) {
    DictionaryListViewWindows dialog(nullptr, f.view.get(), "", kDictionaryFiles | kClueDatabaseFiles);
    ui::test::WhenModal([&](ui::Dialog& d) {
        // The size is worked out from dialog units by the dialog itself, so the test holds for any
        // font the dialog is measured with.
        EXPECT_EQ(d.ClientRect().Width(), d.DialogUnitsToPixelsX(380));
        EXPECT_EQ(d.ClientRect().Height(), d.DialogUnitsToPixelsY(179));
        EXPECT_LE(d.Item(kHelpButtonId).Bounds().bottom, d.ClientRect().Height());
        ui::test::Click(d, ui::IdCancel);
    });
    dialog.Execute();
}

TEST_F(DictionaryDialogs, QuarantineDaysApplyWhileOpenAndStayOnlyWithOk) {
    const std::string database = folder + "/clues.lvc";
    testing_clues::MakeDatabase(database, {{"ALPHA", "First", "Alpha", "2020-01-01 00:00:00"}});
    for (const int closing : {ui::IdCancel, ui::IdOk}) {
        // Both passes start from 5 and 6, so the second doesn't depend on what the first left
        // behind.
        KZDictionaryList::QuarantineDays = {5, 6};
        DictionaryListViewWindows dialog(nullptr, f.view.get(), database, kDictionaryFiles | kClueDatabaseFiles);
        std::pair<int, int> whileOpen;
        ui::test::WhenModal([&](ui::Dialog& d) {
            EXPECT_EQ(d.Item(P::kClueDays).Text(), "5");
            ASSERT_TRUE(ui::test::Type(d, P::kClueDays, "30"));
            ASSERT_TRUE(ui::test::Type(d, P::kAnswerDays, "40"));
            // Taken before the dialog is closed: the typed days must already be in force at this
            // point, with either button.
            whileOpen = KZDictionaryList::QuarantineDays;
            ui::test::Click(d, closing);
        });
        dialog.Execute();
        EXPECT_EQ(whileOpen, std::make_pair(30, 40));
        // OK keeps 30 and 40, while Cancel has to bring back the 5 and 6 from before the dialog
        // opened.
        const auto expected = closing == ui::IdOk ? std::make_pair(30, 40) : std::make_pair(5, 6);
        EXPECT_EQ(KZDictionaryList::QuarantineDays, expected) << "closed with " << closing;
    }
    // The days are static and this fixture's teardown doesn't touch them, so the test puts them
    // back itself.
    KZDictionaryList::QuarantineDays = {KZDictionaryList::kNotSet, KZDictionaryList::kNotSet};
}

// Days never set mean no quarantine at all: the boxes show no number for them.
TEST_F(DictionaryDialogs, QuarantineDaysNeverSetShowNoNumber) {
    KZDictionaryList::QuarantineDays = {KZDictionaryList::kNotSet, KZDictionaryList::kNotSet};
    DictionaryListViewWindows dialog(nullptr, f.view.get(), "", kDictionaryFiles | kClueDatabaseFiles);
    ui::test::WhenModal([&](ui::Dialog& d) {
        EXPECT_EQ(d.Item(P::kClueDays).Text(), "");
        EXPECT_EQ(d.Item(P::kAnswerDays).Text(), "");
        ui::test::Click(d, ui::IdCancel);
    });
    dialog.Execute();
}

TEST_F(DictionaryDialogs, BrowsingWithDictionariesAndDatabasesWritesTheDictionaryFolderSetting) {
    Build(folder, "found.kzd", testing_dictionary::WordRecords({"ALPHA"}));
    // Stands in for the system's folder dialog: it fills in the path and returns true, as if the
    // user had chosen that folder.
    ui::test::AnswerFileDialogs answer([&](ui::FileDialogKind kind, ui::FileRequest& request) {
        EXPECT_EQ(kind, ui::FileDialogKind::Folder);
        EXPECT_EQ(request.title, "Select the folder where your files are stored");
        request.path = folder;
        return true;
    });
    DictionaryListViewWindows dialog(nullptr, f.view.get(), "", kDictionaryFiles | kClueDatabaseFiles);
    std::vector<std::string> offered;
    ui::test::WhenModal([&](ui::Dialog& d) {
        // Nothing is selected yet, so there is no list to accept.
        EXPECT_FALSE(d.Item(ui::IdOk).IsEnabled());
        ASSERT_TRUE(ui::test::Click(d, DictionaryListViewWindows::kBrowse));
        offered = Items(d, P::kOther);
        ui::test::Click(d, ui::IdCancel);
    });
    dialog.Execute();
    EXPECT_EQ(offered, std::vector<std::string>{"found.kzd"});
    // The dialog was closed with Cancel, yet the folder browsed to is kept.
    const Persist settings(f.view->RegistryRoot(), Persist::kRead);
    std::string value;
    EXPECT_TRUE(settings.ReadString("DictionaryListDictionaryFolder", value));
    EXPECT_EQ(value, folder);
    // With both kinds of file allowed, the folder goes under the dictionary setting alone, and the
    // one for clue databases must stay unwritten.
    EXPECT_FALSE(settings.ReadString("DictionaryListClueDatabaseFolder", value));
}

TEST_F(DictionaryDialogs, DefinitionDictionaryListsOfferOnlyDictionariesWithDefinitions) {
    // The folder holds one file of each kind that could be offered by mistake: a dictionary
    // without definitions, a text file and a clue database.
    Build(folder, "plain.kzd", testing_dictionary::WordRecords({"ALPHA"}));
    Build(folder, "defined.kzd", {"BRAVO|well done\n"});
    std::ofstream(folder + "/notes.txt") << "BRAVO\n";
    testing_clues::MakeDatabase(folder + "/clues.lvc", {{"ALPHA", "First", "Alpha", "2020-01-01 00:00:00"}});
    UseDictionaryFolder(folder);
    // Without kClueDatabaseFiles the dialog becomes a list of definition dictionaries, which
    // changes both its caption and what it offers.
    DictionaryListViewWindows dialog(nullptr, f.view.get(), "", kDictionaryFiles);
    std::vector<std::string> offered;
    std::string caption;
    ui::test::WhenModal([&](ui::Dialog& d) {
        offered = Items(d, P::kOther);
        caption = d.Text();
        ui::test::Click(d, ui::IdCancel);
    });
    dialog.Execute();
    EXPECT_EQ(caption, "Definition Dictionary List");
    EXPECT_EQ(offered, std::vector<std::string>{"defined.kzd"});
}

TEST_F(DictionaryDialogs, AnInvalidDictionaryShowsItsPathTheFailureAndNoNumbers) {
    const std::string missing = folder + "/missing.kzd";
    // Create returns a list even for a file that isn't there; the list then carries the failure as
    // its description.
    auto list = KZDictionaryList::Create(missing);
    QELDictionaryPropertiesWindows dialog(nullptr, f.view.get(), list.get(), 0);
    using Q = QELDictionaryPropertiesWindows;
    ui::test::WhenModal([&](ui::Dialog& d) {
        EXPECT_EQ(d.Item(Q::kLocation).Text(), missing);
        EXPECT_EQ(d.Item(Q::kDescription).Text(), list->Description(0));
        // Checked on its own, since two empty descriptions would also have passed the comparison
        // above.
        EXPECT_FALSE(d.Item(Q::kDescription).Text().empty());
        for (int id : {Q::kHeadwords, Q::kDefinitions, Q::kShortest, Q::kLongest}) EXPECT_EQ(d.Item(id).Text(), "");
        EXPECT_EQ(d.Text(), "missing.kzd Properties");
        ui::test::Click(d, ui::IdOk);
    });
    dialog.Execute();
}

// A damaged file shows no numbers; its description is its own when the damage lies past it.
TEST_F(DictionaryDialogs, ADamagedDictionaryShowsTheDescriptionItWasReadWith) {
    const std::string good = Build(folder, "good.kzd", {"ALPHA\n", "BRAVO\n"});
    const auto bytes = testing_dictionary::ReadBytes(good);
    // The slot count is the 16-bit number at offset 4. The place of the alphabet depends on it, so
    // it is read from the good file before anything is damaged.
    const int slots = kzd::ReadU16(&bytes[4]);
    // Each case overwrites one 16-bit number. A wrong slot count stops the reader before it has
    // the description, so a general text stands in for it; a wrong symbol count comes later, when
    // the file's own description has already been read.
    const struct {
        const char* name;
        std::size_t at;
        std::uint16_t value;
        const char* description;
    } cases[] = {
        {"34 length slots", 4, 34, "-- INVALID DICTIONARY FILE --"},
        {"300 symbols", kzd::AlphabetOffset(slots) + 2, 300, "test words"},
    };
    using Q = QELDictionaryPropertiesWindows;
    for (const auto& c : cases) {
        const std::string path = folder + "/damaged " + c.name + ".kzd";
        // Each case starts again from the good bytes, so it holds a single damage.
        auto damaged = bytes;
        kzd::PutU16(&damaged[c.at], c.value);
        testing_dictionary::WriteBytes(path, damaged);
        auto list = KZDictionaryList::Create(path);
        // If the reader accepted the file, the test would not be looking at a damaged dictionary
        // at all.
        ASSERT_FALSE(list->IsValid(0)) << c.name;
        QELDictionaryPropertiesWindows dialog(nullptr, f.view.get(), list.get(), 0);
        std::string description;
        std::vector<std::string> numbers;
        ui::test::WhenModal([&](ui::Dialog& d) {
            description = d.Item(Q::kDescription).Text();
            for (int id : {Q::kHeadwords, Q::kDefinitions, Q::kShortest, Q::kLongest})
                numbers.push_back(d.Item(id).Text());
            ui::test::Click(d, ui::IdOk);
        });
        dialog.Execute();
        EXPECT_EQ(description, c.description) << c.name;
        EXPECT_EQ(numbers, std::vector<std::string>(4, "")) << c.name;
    }
}

TEST_F(DictionaryDialogs, AValidDictionaryShowsItsCounts) {
    // Three headwords, one of them with a definition; the shortest is AB with 2 letters and the
    // longest ABCDE with 5. ABCDE comes before ABCD, so the longest is not simply the last record.
    const std::string path = Build(folder, "counted.kzd", {"AB|x\n", "ABCDE\n", "ABCD\n"});
    auto list = KZDictionaryList::Create(path);
    QELDictionaryPropertiesWindows dialog(nullptr, f.view.get(), list.get(), 0);
    using Q = QELDictionaryPropertiesWindows;
    std::vector<std::string> numbers;
    ui::test::WhenModal([&](ui::Dialog& d) {
        for (int id : {Q::kHeadwords, Q::kDefinitions, Q::kShortest, Q::kLongest}) numbers.push_back(d.Item(id).Text());
        ui::test::Click(d, ui::IdOk);
    });
    dialog.Execute();
    EXPECT_EQ(numbers, (std::vector<std::string>{"3", "1", "2", "5"}));
}

}  // namespace
