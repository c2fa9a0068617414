/*
 * Plays a user's steps on the kill list dialog and checks what they do to the list shown, the
 * view's words, the kill file and the undo steps. Each test queues its steps with WhenModal before
 * it runs the KillList command, because the command opens a modal dialog and returns only when
 * that closes; the steps therefore end with a click on IdOk. What the dialog showed is copied into
 * locals of the test while it is open and compared afterwards. Words kept in the crossword's own
 * list change through undo steps, while words kept in a kill file also go to disk, so tests with a
 * file read it back. File dialogs and message boxes are answered by objects that must live until
 * the command has returned.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>

#include "GridViewTestSupport.h"
#include "gridedit/GridCommands.h"
#include "gridedit/KillListViewWindows.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"

namespace {

using gridedit_test::ViewFixture;
using K = KillListViewWindows;

// Reads the rows from top to bottom, so comparing the result with a vector checks the order of the
// words as well as their presence. It needs the dialog still open and is therefore called inside
// the modal steps.
std::vector<std::string> ListedWords(ui::Dialog& dialog) {
    std::vector<std::string> words;
    const ui::Control list = dialog.Item(K::kWords);
    for (int i = 0; i < list.ItemCount(); ++i) words.push_back(list.ItemText(i));
    return words;
}

// Of the five lines typed first, only two are taken: ALPHA is already listed, one line is empty
// and the 33 letters are too long, which leaves BRAVO and CHARLIE. With ALPHA from before and
// DELTA from the second click the list holds four words.
TEST(KillListDialog, AddingWordsSkipsKnownLongAndEmptyLinesAsOneUndoStep) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    f.view->ViewKillList().Add("ALPHA");
    // The modal steps fill this while the dialog exists; the comparison comes after the command
    // returns, when there is no list control left to read.
    std::vector<std::string> shown;
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        EXPECT_FALSE(dialog.Item(K::kAdd).IsEnabled()) << "nothing to add yet";
        EXPECT_FALSE(dialog.Item(K::kDelete).IsEnabled());
        EXPECT_EQ(dialog.Item(K::kOwnList).Check(), ui::Checked);
        ASSERT_TRUE(
            ui::test::Type(dialog, K::kAdditions, "BRAVO\r\nALPHA\r\n\r\n" + std::string(33, 'X') + "\r\nCHARLIE"));
        ASSERT_TRUE(ui::test::Click(dialog, K::kAdd));
        // A second click on Add in the same opening of the dialog is what puts the joining of undo
        // steps to the test: two clicks, still one step.
        ASSERT_TRUE(ui::test::Type(dialog, K::kAdditions, "DELTA"));
        ASSERT_TRUE(ui::test::Click(dialog, K::kAdd));
        shown = ListedWords(dialog);
        ui::test::Click(dialog, ui::IdOk);
    });
    f.view->RunCommand(gridcmd::KillList);
    EXPECT_EQ(shown, (std::vector<std::string>{"ALPHA", "BRAVO", "CHARLIE", "DELTA"}));
    EXPECT_EQ(f.view->ViewKillList().Count(), 4);
    // The count is the whole history of the grid, so it also shows that the ALPHA added straight
    // to the list before the dialog opened recorded no step.
    EXPECT_EQ(f.grid.UndoStepCount(), 1u) << "both additions join one step";
    EXPECT_EQ(f.grid.UndoDescription(), "Kill List Changes");
    Grid::SelectionState selection;
    // One Undo has to take back the first click's words too. BRAVO came with the first click and
    // DELTA with the second, so a step that held only the last click would leave BRAVO in the
    // list.
    f.grid.Undo(selection);
    EXPECT_FALSE(f.view->ViewKillList().Contains("BRAVO"));
}

// The dialog opens 302 by 205 dialog units, its Close and Help buttons inside it.
TEST(KillListDialog, OpensAtItsSizeWithItsButtonsInside) {
    // The sizes are taken inside the steps and compared after the command, and the dialog is
    // closed without a change.
    ViewFixture f(gridedit_test::kSmallBlocked);
    ui::Size client;
    ui::Size expected;
    bool inside = false;
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        client = {dialog.ClientRect().Width(), dialog.ClientRect().Height()};
        // The pixel size of a dialog unit depends on the dialog's font, so the expected size can
        // only be worked out by the open dialog itself and is no fixed pair of numbers.
        expected = {dialog.DialogUnitsToPixelsX(302), dialog.DialogUnitsToPixelsY(205)};
        // Bounds and ClientRect share the client area's coordinates, so the button's bottom edge
        // can be held directly against the client height.
        inside = dialog.Item(kHelpButtonId).Bounds().bottom <= client.height;
        ui::test::Click(dialog, ui::IdOk);
    });
    f.view->RunCommand(gridcmd::KillList);
    EXPECT_EQ(client.width, expected.width);
    EXPECT_EQ(client.height, expected.height);
    EXPECT_TRUE(inside);
}

// With a kill file attached a deletion goes to the file and not into the crossword's history,
// hence the count of 0 undo steps and the look into the file at the end.
TEST(KillListDialog, DeletingSelectedWordsWithAKillFileRecordsNoUndoStep) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    // The process number in the name keeps test processes that run at the same time from writing
    // each other's file.
    const std::string file = LV_TEST_TMP_DIR + "/kill-dialog-" + std::to_string(getpid()) + ".txt";
    // The stream is a temporary, closed at the end of this statement, so the three words are on
    // disk before SetFileName reads them.
    std::ofstream(file) << "ALPHA\nBRAVO\nCHARLIE\n";
    f.view->ViewKillList().SetFileName(file);
    std::vector<std::string> shown;
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        EXPECT_EQ(dialog.Item(K::kSharedFile).Check(), ui::Checked);
        EXPECT_TRUE(dialog.Item(K::kBrowse).IsEnabled());
        dialog.Item(K::kWords).SetItemSelected(0, true);
        dialog.Item(K::kWords).SetItemSelected(2, true);
        // Choose plays a plain click, which leaves row 2 as the only one selected, so row 0 has to
        // be selected again after it. Delete then finds rows 0 and 2, ALPHA and CHARLIE, and BRAVO
        // stays.
        ASSERT_TRUE(ui::test::Choose(dialog, K::kWords, 2));
        dialog.Item(K::kWords).SetItemSelected(0, true);
        ASSERT_TRUE(ui::test::Click(dialog, K::kDelete));
        shown = ListedWords(dialog);
        ui::test::Click(dialog, ui::IdOk);
    });
    f.view->RunCommand(gridcmd::KillList);
    EXPECT_EQ(shown, std::vector<std::string>{"BRAVO"});
    EXPECT_EQ(f.grid.UndoStepCount(), 0u);
    // Reading stops at the first word. ALPHA stood first before the deletion, so finding BRAVO
    // there shows that the file was written anew and not just the list on the screen.
    std::ifstream in(file);
    std::string first;
    in >> first;
    EXPECT_EQ(first, "BRAVO") << "the file holds what is left";
    std::filesystem::remove(file);
}

// Delete is offered while any word is selected, wherever it stands in the list, and only then; the
// words are selected by clicks as a hand does, Ctrl+click taking one out again.
TEST(KillListDialog, DeleteIsOfferedWhileAnyWordIsSelected) {
    // One row of the table: the words put in the list, the clicks on it and whether Delete should
    // then be enabled.
    struct Case {
        const char* name;
        std::vector<std::string> words;
        std::vector<int> clicks;  // rows clicked, the first plainly, the others with Ctrl
        bool offered;
    };
    const std::vector<std::string> three = {"ALPHA", "BRAVO", "CHARLIE"};
    // The clicks {0, 0} select the first word and then, with Ctrl, take it out again, so the list
    // has been clicked twice and yet nothing is selected.
    for (const Case& c : {Case{"the first word", three, {0}, true}, Case{"the last word", three, {2}, true},
                          Case{"the only word", {"ALPHA"}, {0}, true},
                          Case{"none, the one chosen taken out again", three, {0, 0}, false}}) {
        SCOPED_TRACE(c.name);
        ViewFixture f(gridedit_test::kSmallBlocked);
        for (const std::string& word : c.words) f.view->ViewKillList().Add(word);
        // Starts as the opposite of what is expected, so the comparison at the end fails if the
        // modal steps never get as far as reading the button.
        bool offered = !c.offered;
        ui::test::WhenModal([&](ui::Dialog& dialog) {
            for (std::size_t k = 0; k < c.clicks.size(); ++k)
                ASSERT_TRUE(k == 0 ? ui::test::Choose(dialog, K::kWords, c.clicks[k])
                                   : ui::test::ChooseMore(dialog, K::kWords, c.clicks[k]));
            offered = dialog.Item(K::kDelete).IsEnabled();
            ui::test::Click(dialog, ui::IdOk);
        });
        f.view->RunCommand(gridcmd::KillList);
        EXPECT_EQ(offered, c.offered);
    }
}

// Opens in binary mode so that line ends come back exactly as written and two readings can be
// compared byte for byte. A file that can't be opened gives an empty string.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Choosing a file that is already there asks first: No offers the file dialog again and, when that is
// cancelled, leaves the file and the crossword's own list alone; Yes merges the crossword's words in.
TEST(KillListDialog, ChoosingAnExistingFileAsksBeforeChangingIt) {
    // Each answer gets its own fixture and a freshly written file, since the Yes run changes both
    // the list and the file.
    for (const int answer : {ui::IdNo, ui::IdYes}) {
        SCOPED_TRACE(answer == ui::IdYes ? "Yes" : "No");
        ViewFixture f(gridedit_test::kSmallBlocked);
        f.view->ViewKillList().Add("ALPHA");
        const std::string file = LV_TEST_TMP_DIR + "/kill-exists-" + std::to_string(getpid()) + ".txt";
        const std::string before = "BRAVO\r\nCHARLIE\r\n";
        std::ofstream(file, std::ios::binary) << before;
        int fileDialogs = 0;
        // Counts how often the file dialog is shown. The first showing names the existing file,
        // the second returns false, which stands for Cancel; without that a No would be followed
        // by the same file and the same question again.
        ui::test::AnswerFileDialogs files([&](ui::FileDialogKind, ui::FileRequest& request) {
            if (++fileDialogs > 1) return false;  // the second time round the user cancels
            request.path = file;
            return true;
        });
        // Holds a single answer because a single question is expected; the size of Shown is
        // asserted before its first entry is read.
        ui::test::AnswerMessageBoxes boxes({answer});
        std::vector<std::string> shown;
        int shared = ui::Unchecked;
        ui::test::WhenModal([&](ui::Dialog& dialog) {
            ASSERT_TRUE(ui::test::Click(dialog, K::kSharedFile));
            shown = ListedWords(dialog);
            shared = dialog.Item(K::kSharedFile).Check();
            ui::test::Click(dialog, ui::IdOk);
        });
        f.view->RunCommand(gridcmd::KillList);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].caption, "Kill File Exists");
        EXPECT_EQ(boxes.Shown()[0].text, file +
                                             " will be changed\nwhen killed words for this grid are merged in.\n\n"
                                             "Are you sure you want to update this file?");
        // The style is compared whole. DefaultButton2 makes No the button that Enter presses, so
        // an overhasty Enter leaves the file as it is.
        EXPECT_EQ(boxes.Shown()[0].style, ui::ButtonsYesNo | ui::IconExclamation | ui::DefaultButton2);
        if (answer == ui::IdNo) {
            EXPECT_EQ(fileDialogs, 2) << "No shows the file dialog again";
            EXPECT_EQ(FileBytes(file), before);
            // FileName is an optional, empty while the words live in the crossword, so this checks
            // that no file was attached.
            EXPECT_FALSE(f.view->ViewKillList().FileName());
            EXPECT_EQ(shared, ui::Unchecked);
            EXPECT_EQ(shown, std::vector<std::string>{"ALPHA"});
            EXPECT_EQ(f.grid.UndoStepCount(), 0u);
        } else {
            EXPECT_EQ(fileDialogs, 1);
            EXPECT_EQ(f.view->ViewKillList().FileName(), file);
            EXPECT_EQ(shared, ui::Checked);
            // ALPHA came from the crossword and the other two from the file: the merge works in
            // both directions, and the list shows the union.
            EXPECT_EQ(shown, (std::vector<std::string>{"ALPHA", "BRAVO", "CHARLIE"}));
            // Only the presence of each word is checked, so the order of the words and the line
            // ends in the rewritten file are left open.
            const std::string after = FileBytes(file);
            for (const char* word : {"ALPHA", "BRAVO", "CHARLIE"})
                EXPECT_NE(after.find(word), std::string::npos) << word << " in " << after;
            EXPECT_EQ(f.grid.UndoDescription(), "Kill List Changes");
        }
        std::filesystem::remove(file);
    }
}

TEST(KillListDialog, ANewFileIsMadeWithoutAQuestion) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    f.view->ViewKillList().Add("ALPHA");
    const std::string file = LV_TEST_TMP_DIR + "/kill-new-" + std::to_string(getpid()) + ".txt";
    // A file left by an earlier run under the same name would bring up the question about an
    // existing file, so it is removed first; removing a file that isn't there is no error.
    std::filesystem::remove(file);
    ui::test::AnswerFileDialogs files([&](ui::FileDialogKind, ui::FileRequest& request) {
        EXPECT_TRUE(request.mayNameNewFile);
        request.path = file;
        return true;
    });
    // Given no answers, this only records the boxes shown, and the empty record at the end proves
    // that no question was asked.
    ui::test::AnswerMessageBoxes boxes;
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        ASSERT_TRUE(ui::test::Click(dialog, K::kSharedFile));
        ui::test::Click(dialog, ui::IdOk);
    });
    f.view->RunCommand(gridcmd::KillList);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(f.view->ViewKillList().FileName(), file);
    EXPECT_NE(FileBytes(file).find("ALPHA"), std::string::npos);
    std::filesystem::remove(file);
}

// Where the words live changes only by a click on the radio button not yet checked: a click on the one
// already checked asks for no file, takes no undo step and leaves the crossword unchanged.
TEST(KillListDialog, OnlyTheUncheckedSharingButtonActs) {
    // The radio names the button clicked, and acts tells whether that click should change
    // anything, which is the case just where the button isn't checked yet.
    struct Case {
        const char* name;
        bool fileAttached;
        int radio;
        bool acts;
    };
    for (const Case& c : {Case{"own list, own list clicked", false, K::kOwnList, false},
                          Case{"kill file, shared file clicked", true, K::kSharedFile, false},
                          Case{"kill file, own list clicked", true, K::kOwnList, true}}) {
        SCOPED_TRACE(c.name);
        ViewFixture f(gridedit_test::kSmallBlocked);
        const std::string file = LV_TEST_TMP_DIR + "/kill-radio-" + std::to_string(getpid()) + ".txt";
        std::ofstream(file, std::ios::binary) << "ALPHA\r\n";
        if (c.fileAttached) f.view->ViewKillList().SetFileName(file);
        // Attaching the file may already have marked the grid as modified, so the mark is cleared
        // here and whatever is found at the end comes from the click.
        f.grid.SetModified(false);
        const std::string before = FileBytes(file);
        int fileDialogs = 0;
        ui::test::AnswerFileDialogs files([&](ui::FileDialogKind, ui::FileRequest&) {
            ++fileDialogs;
            return false;
        });
        int own = ui::Unchecked;
        int shared = ui::Unchecked;
        ui::test::WhenModal([&](ui::Dialog& dialog) {
            // Guards the table itself: the button must start out checked in exactly the cases
            // where its click is expected to do nothing.
            ASSERT_EQ(dialog.Item(c.radio).Check() == ui::Checked, !c.acts);
            ASSERT_TRUE(ui::test::Click(dialog, c.radio));
            own = dialog.Item(K::kOwnList).Check();
            shared = dialog.Item(K::kSharedFile).Check();
            ui::test::Click(dialog, ui::IdOk);
        });
        f.view->RunCommand(gridcmd::KillList);
        EXPECT_EQ(fileDialogs, 0);
        // A file stays attached only if there was one and the click did nothing. That holds for
        // the second case alone; in the third the click on the own list detaches it.
        const bool attached = c.fileAttached && !c.acts;
        EXPECT_EQ(f.view->ViewKillList().FileName().has_value(), attached);
        EXPECT_EQ(own, attached ? ui::Unchecked : ui::Checked);
        EXPECT_EQ(shared, attached ? ui::Checked : ui::Unchecked);
        EXPECT_EQ(f.grid.UndoStepCount(), c.acts ? 1u : 0u);
        EXPECT_EQ(f.grid.IsModified(), c.acts) << "the title says [Save Required] only after a change";
        if (c.acts) {
            EXPECT_EQ(f.grid.UndoDescription(), "Kill List Changes");
        }
        if (c.fileAttached) {
            EXPECT_TRUE(f.view->ViewKillList().Contains("ALPHA")) << "the words stay";
        }
        // Detaching must not touch the file either: the words are kept in the crossword, and the
        // file stays byte for byte as it was for whoever else shares it.
        EXPECT_EQ(FileBytes(file), before);
        std::filesystem::remove(file);
    }
}

// The chooser takes a typed path at once, in its file name field: a new file's name, then, with
// that file chosen, the name of another.
TEST(KillListDialog, TheKillFileChooserTakesATypedPathAtOnce) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    f.view->ViewKillList().Add("ALPHA");
    const std::string first = LV_TEST_TMP_DIR + "/kill-typed-" + std::to_string(getpid()) + ".txt";
    const std::string second = LV_TEST_TMP_DIR + "/kill-typed-again-" + std::to_string(getpid()) + ".txt";
    // Both names must be new, as an existing file would bring up the question about changing it,
    // and this test expects no message box.
    for (const std::string& path : {first, second}) std::filesystem::remove(path);
    ui::test::AnswerMessageBoxes boxes;
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        for (const auto& [button, path] : {std::pair{K::kSharedFile, first}, std::pair{K::kBrowse, second}}) {
            // The trailing line feed plays Enter, which accepts the typed name. The step is queued
            // before the click because the click returns only once the chooser has closed. The
            // path is captured under another name since structured bindings can't be captured
            // directly before C++20.
            ui::test::WhenCommonDialog([&typed = path] { EXPECT_TRUE(ui::test::TypeInCommonDialog(typed + "\n")); });
            ASSERT_TRUE(ui::test::Click(dialog, button));
            // Tells how many queued steps were never played; one left over would mean that the
            // chooser didn't open.
            EXPECT_EQ(ui::test::DropModalSteps(), 0u) << "the chooser came";
            EXPECT_EQ(f.view->ViewKillList().FileName(), path) << "typed into the file name";
        }
        ui::test::Click(dialog, ui::IdOk);
    });
    f.view->RunCommand(gridcmd::KillList);
    EXPECT_TRUE(boxes.Shown().empty());
    for (const std::string& path : {first, second}) std::filesystem::remove(path);
}

// A kill file is written where it is named, so a name in a folder that is not there is refused while
// the file dialog is still open, by the shared-file button and by Browse alike; Cancel then changes nothing.
TEST(KillListDialog, TheKillFileChooserRefusesAFileInAFolderThatIsNotThere) {
    const std::string folder = LV_TEST_TMP_DIR + "/kill-no-folder-" + std::to_string(getpid());
    const std::string attached = LV_TEST_TMP_DIR + "/kill-attached-" + std::to_string(getpid()) + ".txt";
    for (const int button : {K::kSharedFile, K::kBrowse}) {
        SCOPED_TRACE(button == K::kBrowse ? "Browse" : "shared file");
        ViewFixture f(gridedit_test::kSmallBlocked);
        // The folder must be missing at the start of each round, and the check at the end that it
        // still doesn't exist then shows that the chooser didn't make it.
        std::filesystem::remove_all(folder);
        // Stays empty for the shared-file button, where no file is attached, and holds the
        // attached path for Browse. At the end it is compared with FileName as a whole, so one
        // line covers both cases.
        std::optional<std::string> before;
        if (button == K::kBrowse) {
            std::ofstream(attached, std::ios::binary) << "ALPHA\r\n";
            f.view->ViewKillList().SetFileName(attached);
            before = attached;
        } else {
            f.view->ViewKillList().Add("ALPHA");
        }
        f.grid.SetModified(false);
        const std::string bytes = before ? FileBytes(attached) : std::string();
        // The refusal comes as a message box while the typed Enter is still being handled, so its
        // answer has to be ready before the chooser opens.
        ui::test::AnswerMessageBoxes boxes({ui::IdOk});
        std::string stillOpen;
        ui::test::WhenModal([&](ui::Dialog& dialog) {
            ui::test::WhenCommonDialog([&] {
                EXPECT_TRUE(ui::test::TypeInCommonDialog(folder + "/kill.txt\n"));
                // Reading the title after the refused Enter shows that the chooser is still there;
                // only then is it cancelled.
                stillOpen = ui::test::CommonDialogTitle();
                EXPECT_TRUE(ui::test::ClickInCommonDialog("Cancel"));
            });
            ASSERT_TRUE(ui::test::Click(dialog, button));
            EXPECT_EQ(ui::test::DropModalSteps(), 0u) << "the chooser came";
            ui::test::Click(dialog, ui::IdOk);
        });
        f.view->RunCommand(gridcmd::KillList);
        EXPECT_EQ(stillOpen, "Kill File Selection");
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].caption, "Kill File Selection");
        EXPECT_EQ(boxes.Shown()[0].text, "The folder \"" + folder + "\" does not exist.\nChoose a folder that does.");
        EXPECT_EQ(f.view->ViewKillList().FileName(), before);
        EXPECT_TRUE(f.view->ViewKillList().Contains("ALPHA"));
        EXPECT_EQ(f.grid.UndoStepCount(), 0u);
        EXPECT_FALSE(f.grid.IsModified());
        EXPECT_FALSE(std::filesystem::exists(folder));
        if (before) {
            EXPECT_EQ(FileBytes(attached), bytes) << "the attached file is left alone";
        }
    }
    // Only the Browse round writes this file, and it is removed once after the loop.
    std::filesystem::remove(attached);
}

}  // namespace
