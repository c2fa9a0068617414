/*
 * Drives the program's main window with key presses, menu picks, commands and dropped files, then
 * checks the grid document, the files on disk, the boxes shown and the menus. A typical test
 * copies a fixture into its own folder, queues answers for message boxes, starts a run with
 * command-line arguments, types into the first across light and then saves, closes or looks at the
 * menus. The queue has to exist before the run, because start-up may already show notices. A queue
 * made later takes over while it lives, so the boxes of one step are counted apart from those of
 * start-up.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "../FileSizeLimit.h"
#include "../FullFileSystem.h"
#include "../ProgramFolderListing.h"
#include "ShellTesting.h"
#include "document/Grid.h"
#include "document/NewCrosswordContext.h"
#include "export/GridExportViewWindows.h"
#include "export/GridOutputWindows.h"
#include "gridedit/GridCommands.h"
#include "gridedit/GridViewWindows.h"
#include "persist/FileUtilities.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/ReplacementFile.h"
#include "platform/ui/Application.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Testing.h"
#include "shell/FrameMenus.h"
#include "shell/LorivaneApp.h"
#include "shell/PuzzleTypes.h"
#include "wordsearch/LookupConfiguration.h"

namespace {

using shell_test::ProgramRun;
using shell_test::ReadWhole;

// The boxes a start-up with the stock puzzle types may show about their layout templates, and about
// the dictionaries they name, which a test's folders do not hold and the opening crossword tells.
bool OnlyLayoutNotices(const ui::test::AnswerMessageBoxes& boxes) {
    // True as well when no box was shown at all. One box with another caption, such as "Crossword
    // File Save", makes it false, so a test using this also proves that no unexpected box came up.
    return std::all_of(boxes.Shown().begin(), boxes.Shown().end(), [](const ui::test::ShownMessageBox& box) {
        return box.caption == "Layout File Read" || box.caption == "Dictionary Not Found";
    });
}

// Adds nothing to its base; it gives the tests their suite name. The base supplies folder_, the
// folder the tests put their files in.
class Frame : public shell_test::SettingsFixture {};

// A full round trip: type, undo, redo, save under a new name, exit, then read the new file with a
// separate Grid, so the check rests on what reached the disk and not on the run's own memory.
TEST_F(Frame, TypesUndoesRedoesSavesUnderANewNameAndReadsItBack) {
    const std::string document = CopyFixture("shell/fifteen.lvm", "fifteen.lvm");
    const std::string saved = Path("typed.lvm");
    // Four OK answers cover the notices of start-up. The test doesn't count them; it checks their
    // captions at the end.
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({document});
    ASSERT_EQ(run.grid.Width(), 15);
    EXPECT_EQ(run.Frame().Text(), "fifteen - Lorivane");

    run.SelectFirstAcross();
    run.Type("CAT");
    EXPECT_EQ(run.RowLetters(0, 4), "CAT-");
    EXPECT_EQ(run.MenuText(shellcmd::Undo), "&Undo Light Typing\tCtrl+Z");
    EXPECT_EQ(run.MenuText(shellcmd::Redo), "&Redo \tCtrl+Y");

    // One undo empties all three cells, because letters typed in a row make a single history step.
    // The step's name moves from the Undo item to the Redo item.
    ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::Undo));
    EXPECT_EQ(run.RowLetters(0, 4), "----");
    EXPECT_EQ(run.MenuText(shellcmd::Redo), "&Redo Light Typing\tCtrl+Y");
    ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::Redo));
    EXPECT_EQ(run.RowLetters(0, 4), "CAT-");
    EXPECT_EQ(run.Frame().ViewMode(), shellcmd::GridMode);

    // Stands in for the user in the file dialog: it fills in the path and returns true for OK. It
    // must be in place before Save As is sent.
    ui::test::AnswerFileDialogs files([&](ui::FileDialogKind kind, ui::FileRequest& request) {
        EXPECT_EQ(kind, ui::FileDialogKind::Save);
        request.path = saved;
        return true;
    });
    ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::FileSaveAs));
    // Three effects of a successful Save As: the edit no longer counts as unsaved, the caption
    // takes the new file's name without its extension, and Exit then closes with no question. A
    // question would add a box with another caption and fail OnlyLayoutNotices.
    EXPECT_FALSE(run.grid.IsModified());
    EXPECT_EQ(run.Frame().Text(), "typed - Lorivane");
    ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::Exit));
    EXPECT_TRUE(run.Frame().IsClosed());
    EXPECT_TRUE(OnlyLayoutNotices(boxes));
    // The document was opened from this copy but saved elsewhere, so the copy must still match the
    // fixture byte for byte.
    EXPECT_EQ(ReadWhole(document), ReadWhole(LV_FIXTURES_DIR + "/shell/fifteen.lvm"));

    Grid reread;
    // Only the low six bits of the result decide here whether the file opened; anything set above
    // them does not fail the test.
    ASSERT_EQ(reread.Open(saved, false, NewCrosswordContext{}, false) & 0x3F, 0);
    // CellAt takes the column first and then the row: C, A and T stand at 0, 1 and 2 of row 0, and
    // column 3 must have no letter at all.
    EXPECT_EQ(reread.CellAt(0, 0)->GetLetters().value_or(""), "C");
    EXPECT_EQ(reread.CellAt(1, 0)->GetLetters().value_or(""), "A");
    EXPECT_EQ(reread.CellAt(2, 0)->GetLetters().value_or(""), "T");
    EXPECT_FALSE(reread.CellAt(3, 0)->GetLetters().has_value());
}

TEST_F(Frame, SaveAsStartsInTheDocumentsFolderOrInTheDocumentsOwnFolder) {
    // The user's documents folder, or the home folder where there is none: never the program's.
    program_folder_test::FreshHome fresh(folder_ / "home");
    const std::string documents = DocumentsFolder();
    // The fresh home has no documents folder in it, so the answer falls back to the home folder
    // itself, with a closing slash. The later comparison with the dialog's folder needs that slash
    // too.
    ASSERT_EQ(documents, (folder_ / "home").string() + "/");
    ui::test::AnswerMessageBoxes layoutNotices(std::vector<int>(4, ui::IdOk));
    std::vector<ui::FileRequest> asked;
    // Notes what the dialog would have started with, then returns false as a user who cancels.
    // CmFileSaveAs therefore reports false in both runs and nothing is written.
    ui::test::AnswerFileDialogs files([&](ui::FileDialogKind, ui::FileRequest& request) {
        asked.push_back(request);
        return false;
    });
    {
        // The block ends this run before the next one starts, so the two requests land in asked in
        // a known order: untitled first, titled second.
        ProgramRun untitled({});
        ASSERT_FALSE(untitled.grid.FilePath());
        EXPECT_FALSE(untitled.Frame().CmFileSaveAs());
    }
    const std::string document = CopyFixture("shell/fifteen.lvm", "fifteen.lvm");
    {
        ProgramRun titled({document});
        EXPECT_FALSE(titled.Frame().CmFileSaveAs());
    }
    ASSERT_EQ(asked.size(), 2u);
    // Without a file there is a starting folder but no proposed name. With a file the dialog
    // starts in that file's folder and proposes its full path.
    EXPECT_EQ(asked[0].folder, documents);
    EXPECT_EQ(asked[0].path, "");
    EXPECT_EQ(platform::FolderOfPath(asked[1].path), platform::FolderOfPath(document));
    EXPECT_EQ(asked[1].folder, platform::FolderOfPath(document));
    EXPECT_EQ(asked[1].path, document);
}

// Closes twice with the same unsaved edit. Cancel has to leave the window open and the edit alive,
// otherwise the second close would have nothing to ask about.
TEST_F(Frame, ClosingAModifiedDocumentAsksAndCancelKeepsTheProgramOpen) {
    const std::string document = CopyFixture("shell/fifteen.lvm", "fifteen.lvm");
    ui::test::AnswerMessageBoxes layoutNotices(std::vector<int>(2, ui::IdOk));
    ProgramRun run({document});
    run.SelectFirstAcross();
    run.Type("DOG");
    {
        // Takes over from layoutNotices for this block only, so that exactly one box, the
        // question, is counted.
        ui::test::AnswerMessageBoxes boxes({ui::IdCancel});
        run.Frame().OnCloseRequest();
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, "Do you want to save the changes you made to fifteen?");
        EXPECT_EQ(boxes.Shown()[0].caption, "Lorivane");
        EXPECT_EQ(boxes.Shown()[0].style, ui::ButtonsYesNoCancel | ui::IconExclamation);
        EXPECT_FALSE(run.Frame().IsClosed());
        EXPECT_TRUE(run.Frame().IsVisible());
    }
    {
        ui::test::AnswerMessageBoxes boxes({ui::IdNo});
        run.Frame().OnCloseRequest();
        EXPECT_EQ(boxes.Shown().size(), 1u);
        EXPECT_TRUE(run.Frame().IsClosed());
    }
    // Neither Cancel nor No may write: DOG must not have reached the file.
    EXPECT_EQ(ReadWhole(document), ReadWhole(LV_FIXTURES_DIR + "/shell/fifteen.lvm"));
}

// A link beside the document, named as a temporary file might be, is never written through.
TEST_F(Frame, AnsweringYesSavesBeforeClosing) {
    const std::string document = CopyFixture("shell/fifteen.lvm", "fifteen.lvm");
    const std::string other = CopyFixture("shell/fifteen.lvm", "other.lvm");
    // Were a save to write its text to the document's name plus ".saving", the bytes would go
    // through the link into other.lvm. The checks at the end compare other.lvm with the fixture
    // and make sure the link is still a link.
    std::filesystem::create_symlink(other, document + ".saving");
    ui::test::AnswerMessageBoxes boxes({ui::IdYes});
    ProgramRun run({document});
    run.SelectFirstAcross();
    run.Type("EMU");
    run.Frame().OnCloseRequest();
    EXPECT_TRUE(run.Frame().IsClosed());
    Grid reread;
    ASSERT_EQ(reread.Open(document, false, NewCrosswordContext{}, false) & 0x3F, 0);
    // Looks at the last letter of EMU, column 2, which is there only if the whole word was typed
    // before the save.
    EXPECT_EQ(reread.CellAt(2, 0)->GetLetters().value_or(""), "U");
    EXPECT_EQ(ReadWhole(other), ReadWhole(LV_FIXTURES_DIR + "/shell/fifteen.lvm"));
    EXPECT_TRUE(std::filesystem::is_symlink(document + ".saving"));
}

TEST_F(Frame, AnUntitledDocumentIsNamedUntitledInTheQuestion) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(3, ui::IdOk));
    ProgramRun run({});
    run.SelectFirstAcross();
    run.Type("A");
    // Queued after start-up, so the notices have gone to boxes and the question is the only box
    // counted here.
    ui::test::AnswerMessageBoxes question({ui::IdCancel});
    run.Frame().OnCloseRequest();
    ASSERT_EQ(question.Shown().size(), 1u);
    EXPECT_EQ(question.Shown()[0].text, "Do you want to save the changes you made to [Untitled]?");
}

// While it lives, Save As is told a path where a folder stands: the finished text cannot replace
// it, so the save fails.
struct BlockedSaveAs {
    // The answering function holds this object's address and reads path when the dialog comes up.
    // The object must therefore stay where it was made and outlive the save under test.
    explicit BlockedSaveAs(std::string where)
        : path(std::move(where)), files([this](ui::FileDialogKind, ui::FileRequest& request) {
              request.path = path;
              return true;
          }) {
        // The folder is what makes the save fail: a file cannot be renamed over a directory. It
        // has to exist before Save As runs.
        std::filesystem::create_directories(path);
    }
    // Declared before files so that it is already built when the dialog answers are installed;
    // members are initialised in the order of declaration.
    const std::string path;
    ui::test::AnswerFileDialogs files;
};

TEST_F(Frame, ASaveThatFailsKeepsTheDocumentAndTellsSo) {
    const std::string document = CopyFixture("shell/fifteen.lvm", "fifteen.lvm");
    ui::test::AnswerMessageBoxes layoutNotices(std::vector<int>(2, ui::IdOk));
    ProgramRun run({document});
    run.SelectFirstAcross();
    run.Type("OWL");
    const BlockedSaveAs target(Path("blocked.lvm"));
    const std::string& blocked = target.path;
    ui::test::AnswerMessageBoxes boxes({ui::IdOk});
    EXPECT_FALSE(run.Frame().CmFileSaveAs());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, "Crossword File Save");
    // rfind with start 0 finds a match at the front or not at all, so this says that the text
    // begins with the path. The reason that follows is left open.
    EXPECT_EQ(boxes.Shown()[0].text.rfind(blocked, 0), 0u);
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
    // Looks for temporary files beside the target, whose names would contain ".blocked.lvm". The
    // folder itself is "blocked.lvm" with no dot in front, so it does not match.
    for (const auto& entry : std::filesystem::directory_iterator(platform::FolderOfPath(blocked)))
        EXPECT_EQ(entry.path().filename().string().find(".blocked.lvm"), std::string::npos) << "left behind";
    EXPECT_TRUE(run.grid.IsModified());
    // A Save As that failed must not take over the new name: the document stays bound to its first
    // file, and a plain Save would still go there.
    EXPECT_EQ(*run.grid.FilePath(), document);
}

TEST_F(Frame, ASaveOnAFullDiskSaysWhyAndKeepsTheEarlierFile) {
    const std::string document = CopyFixture("shell/fifteen.lvm", "fifteen.lvm");
    ui::test::AnswerMessageBoxes layoutNotices(std::vector<int>(2, ui::IdOk));
    ProgramRun run({document});
    run.SelectFirstAcross();
    run.Type("OWL");
    ui::test::AnswerMessageBoxes boxes({ui::IdOk});
    {
        // Files may grow to one byte while this object lives. The block is kept to the key press
        // alone so that the checks after it run without the limit.
        const FileSizeLimit full(1);
        // True means that the view took the key, not that the save worked; the failure shows in
        // the box.
        ASSERT_TRUE(ui::test::PressKeyIn(run.View(), 'S', ui::ControlHeld));
    }
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, "Crossword File Save");
    EXPECT_EQ(boxes.Shown()[0].text,
              document + "\n\nThe crossword could not be saved: " + FileSizeLimit::Reason() + ".");
    EXPECT_EQ(ReadWhole(document), ReadWhole(LV_FIXTURES_DIR + "/shell/fifteen.lvm"));
    // A temporary file here would begin with ".fifteen.lvm". The document's own name has no
    // leading dot, so rfind gives npos for it and the check passes.
    for (const auto& entry : std::filesystem::directory_iterator(platform::FolderOfPath(document)))
        EXPECT_NE(entry.path().filename().string().rfind(".fifteen.lvm", 0), 0u) << "left behind";
    EXPECT_TRUE(run.grid.IsModified());
}

// The fifteen by fifteen fixture with a comment long enough to make its file about that many bytes.
std::string LargeCrossword(const std::string& path, std::size_t bytes) {
    const std::string fixture = ReadWhole(LV_FIXTURES_DIR + "/shell/fifteen.lvm");
    // Has to match a line of the fixture byte for byte, newline included, because the comment is
    // inserted straight after it.
    const std::string light = "[Light 0 0 15 0]\n";
    std::string text = fixture;
    // The file grows by the eight characters of "Comment=", the text and one newline: 120,000
    // bytes asked for add 120,009 to the fixture's own size.
    text.insert(text.find(light) + light.size(), "Comment=" + std::string(bytes, 'c') + "\n");
    // Binary mode keeps the newlines as they are. The stream is a temporary that closes at the end
    // of this statement, so the file is complete before a run opens it.
    std::ofstream(path, std::ios::binary) << text;
    return text;
}

// The names in a folder, sorted.
std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    // A directory iterator gives names in no fixed order; sorting lets a test compare the result
    // with a written-out list.
    std::sort(names.begin(), names.end());
    return names;
}

// Save As by keys, to the path the file dialog is given.
void SaveAsByKeys(ProgramRun& run, const std::string& path) {
    // The answer lives only until this function returns, so the dialog has to open and close
    // within the menu key press below.
    ui::test::AnswerFileDialogs files([&](ui::FileDialogKind, ui::FileRequest& request) {
        request.path = path;
        return true;
    });
    // A failed ASSERT leaves this helper but not the test that called it. The caller goes on, and
    // its own checks on the file and the boxes then fail too.
    ASSERT_TRUE(ui::test::PressKeyIn(run.View(), 'F', ui::AltHeld));
    ASSERT_TRUE(ui::test::PressMenuKey(run.Frame(), 'A'));
}

// Ctrl+S of crosswords from a hundred kilobytes to megabytes where files may grow to a hundred
// kilobytes: the system refuses each write partway. The box names the file and the reason, the
// earlier file keeps its bytes, nothing is left beside it, and the edit is still there for Save As
// to put elsewhere.
TEST_F(Frame, LargeCrosswordsRefusedPartwayKeepTheirFilesAndTheEditForSaveAs) {
    // That is 102,400 bytes, below even the smallest crossword of 120,000 and more, so none of the
    // saves can finish. With a larger limit, or a smaller first size, the save would succeed and
    // the expected box would not appear.
    constexpr rlim_t kLimit = 100 * 1024;
    constexpr std::size_t kSizes[] = {120'000, 650'000, 3'000'000};
    std::vector<std::string> documents;
    for (const std::size_t size : kSizes) {
        documents.push_back(Path("large" + std::to_string(size) + ".lvm"));
        // All the files are written before any limit is set, since making them under the limit
        // would fail as well.
        LargeCrossword(documents.back(), size);
    }
    ui::test::AnswerMessageBoxes layoutNotices(std::vector<int>(2, ui::IdOk));
    // The first crossword comes in by the command line; the others are opened in the same run with
    // Ctrl+O, so a failed save must also leave the run fit to open another file.
    ProgramRun run({documents.front()});
    for (const std::string& document : documents) {
        SCOPED_TRACE(document);
        // From the second pass on, the crossword before still has its unsaved OWL, so Ctrl+O asks
        // first. The queue starts with No for that question, followed by two OKs for notices the
        // opening may show.
        if (document != documents.front()) {
            // The edit before is given up: No to the question whether to save it.
            ui::test::AnswerMessageBoxes question({ui::IdNo, ui::IdOk, ui::IdOk});
            ui::test::AnswerFileDialogs files([&](ui::FileDialogKind, ui::FileRequest& request) {
                request.path = document;
                return true;
            });
            ASSERT_TRUE(ui::test::PressKeyIn(run.View(), 'O', ui::ControlHeld));
            ASSERT_EQ(*run.grid.FilePath(), document);
        }
        // Read before the typing and the save, as the bytes the refused save must leave alone.
        const std::string earlier = ReadWhole(document);
        run.SelectFirstAcross();
        ASSERT_TRUE(ui::test::TypeIn(run.View(), "OWL"));
        ui::test::AnswerMessageBoxes boxes({ui::IdOk});
        {
            // The limit covers the save alone and is lifted at the end of the block, before the
            // next pass opens its file and before the final Save As.
            const FileSizeLimit limited(kLimit);
            ASSERT_TRUE(ui::test::PressKeyIn(run.View(), 'S', ui::ControlHeld));
        }
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].caption, "Crossword File Save");
        EXPECT_EQ(boxes.Shown()[0].text,
                  document + "\n\nThe crossword could not be saved: " + FileSizeLimit::Reason() + ".");
        // The comparison is made inside EXPECT_TRUE because a failing EXPECT_EQ would print both
        // texts, up to three megabytes each.
        EXPECT_TRUE(ReadWhole(document) == earlier) << "the earlier file changed";
        // The crosswords are named like "large120000.lvm"; a leftover temporary file would have a
        // dot in front and so begin with ".large".
        for (const std::string& name : NamesIn(folder_.string()))
            EXPECT_NE(name.rfind(".large", 0), 0u) << "left behind";
        EXPECT_TRUE(run.grid.IsModified());
    }

    const std::string elsewhere = Path("elsewhere.lvm");
    // The run still holds the last and largest crossword with its edit. With the limit gone the
    // same document must save in full, which shows that the three failures did no harm to it.
    SaveAsByKeys(run, elsewhere);
    EXPECT_FALSE(run.grid.IsModified());
    Grid reread;
    ASSERT_EQ(reread.Open(elsewhere, false, NewCrosswordContext{}, false) & 0x3F, 0);
    EXPECT_EQ(reread.CellAt(0, 0)->GetLetters().value_or(""), "O");
}

// Save As of a crossword of megabytes onto a small disk with no room left.
TEST_F(Frame, ASaveAsOntoAFullDiskKeepsTheFileThereAndTheEdit) {
    const std::string document = Path("large.lvm");
    LargeCrossword(document, 3'000'000);
    const std::string fixture = LV_FIXTURES_DIR + "/shell/fifteen.lvm";
    // The small disk is given a copy of the fixture, so Save As has an earlier file to replace and
    // the test can tell whether that file survived.
    const FullFileSystem disk(folder_ / "disk", {fixture});
    // Mounting may be refused on the machine that runs the tests. The test is then skipped with
    // the reason instead of failing.
    if (!disk.Mounted()) GTEST_SKIP() << disk.Refusal();
    ui::test::AnswerMessageBoxes layoutNotices(std::vector<int>(2, ui::IdOk));
    ProgramRun run({document});
    run.SelectFirstAcross();
    ASSERT_TRUE(ui::test::TypeIn(run.View(), "OWL"));
    const std::string target = disk / "fifteen.lvm";
    {
        ui::test::AnswerMessageBoxes boxes({ui::IdOk});
        // The helper's file dialog names a file that already exists on the full disk. The one box
        // expected is the failure notice.
        SaveAsByKeys(run, target);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].caption, "Crossword File Save");
        EXPECT_EQ(boxes.Shown()[0].text,
                  target + "\n\nThe crossword could not be saved: " + FullFileSystem::Reason() + ".");
    }
    EXPECT_EQ(ReadWhole(target), ReadWhole(fixture));
    // NamesIn sorts, so the ballast file comes first and the fixture second. A third name would be
    // a temporary file left on the disk.
    EXPECT_EQ(NamesIn((folder_ / "disk").string()),
              (std::vector<std::string>{FullFileSystem::kBallast, "fifteen.lvm"}));
    EXPECT_TRUE(run.grid.IsModified());
    EXPECT_EQ(*run.grid.FilePath(), document);
}

// Another run of the program saved the same crossword since this one opened it. Save asks before
// replacing what that run wrote: No keeps it and the edit, Yes replaces it; a later save, with
// nothing new on disk, asks nothing.
TEST_F(Frame, ASaveOverACrosswordSavedByAnotherRunSinceAsksFirst) {
    const std::string document = CopyFixture("shell/fifteen.lvm", "fifteen.lvm");
    ui::test::AnswerMessageBoxes layoutNotices(std::vector<int>(2, ui::IdOk));
    ProgramRun run({document});
    run.SelectFirstAcross();
    ASSERT_TRUE(ui::test::TypeIn(run.View(), "OWL"));
    // The other run's version is the file's bytes with one more line, so it differs both from what
    // this run opened and from what it would write.
    const std::string theirs = ReadWhole(document) + "[Light 1 1 3 1]\n";
    ASSERT_TRUE(ReplacementFile::WriteWhole(document, theirs));
    const std::string question = document +
                                 " has been changed on disk since it was opened or last saved.\n"
                                 "Do you want to replace it?";
    // No has to come first: it leaves the file and the edit as they were, so the next Ctrl+S meets
    // the same situation and asks again. After Yes there is nothing left to ask.
    for (const int answer : {ui::IdNo, ui::IdYes}) {
        ui::test::AnswerMessageBoxes boxes({answer});
        ASSERT_TRUE(ui::test::PressKeyIn(run.View(), 'S', ui::ControlHeld));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].caption, "Crossword File Save");
        EXPECT_EQ(boxes.Shown()[0].text, question);
        // The second of the two buttons is No, so pressing Enter without reading keeps the other
        // run's work.
        EXPECT_EQ(boxes.Shown()[0].style, ui::ButtonsYesNo | ui::IconExclamation | ui::DefaultButton2);
        // After No the file still equals theirs and the grid is still modified, so both
        // comparisons are true on both sides; after Yes both are false.
        EXPECT_EQ(ReadWhole(document) == theirs, answer == ui::IdNo);
        EXPECT_EQ(run.grid.IsModified(), answer == ui::IdNo);
    }
    // A new edit gives the save something to write. The file on disk is now the one this run wrote
    // itself, so the save must go through with no box.
    ASSERT_TRUE(ui::test::TypeIn(run.View(), "CAT"));
    ui::test::AnswerMessageBoxes none;
    ASSERT_TRUE(ui::test::PressKeyIn(run.View(), 'S', ui::ControlHeld));
    EXPECT_TRUE(none.Shown().empty());
    EXPECT_FALSE(run.grid.IsModified());
}

// Two runs on one crossword, this one reaching it through a symbolic link. The other, a process
// of its own, saves the crossword by its own name as every save does, a fresh file renamed over
// it; this run's save asks before replacing it, and Yes writes the crossword itself, the link
// staying the setter's second name for it.
TEST_F(Frame, ASaveThroughALinkAsksAboutAnotherProcessesSaveAndKeepsTheLink) {
    const std::string document = CopyFixture("shell/fifteen.lvm", "fifteen.lvm");
    const std::string link = (folder_ / "second name.lvm").string();
    std::filesystem::create_symlink(document, link);
    ui::test::AnswerMessageBoxes layoutNotices(std::vector<int>(2, ui::IdOk));
    // Opened by the link's name, so that name, and not the name of the file behind it, is the
    // run's file path and appears in the question.
    ProgramRun run({link});
    run.SelectFirstAcross();
    ASSERT_TRUE(ui::test::TypeIn(run.View(), "OWL"));
    const std::string theirs = ReadWhole(document) + "[Light 1 1 3 1]\n";
    const std::string written = (folder_ / "theirs.lvm").string();
    std::ofstream(written, std::ios::binary) << theirs;
    // Both names are in one folder, so mv renames: the document's name now stands for a different
    // file, and the link, which holds only the name, leads to that one. The single quotes keep
    // blanks in the folder's path from splitting it.
    ASSERT_EQ(std::system(("mv '" + written + "' '" + document + "'").c_str()), 0);
    ui::test::AnswerMessageBoxes boxes({ui::IdYes});
    ASSERT_TRUE(ui::test::PressKeyIn(run.View(), 'S', ui::ControlHeld));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text,
              link + " has been changed on disk since it was opened or last saved.\nDo you want to replace it?");
    // symlink_status looks at the link itself. Plain status would follow it and report the
    // crossword, so a link replaced by a regular file could not be told apart.
    EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(link)));
    // Read by the document's own name: the save must have gone through the link to the file behind
    // it.
    EXPECT_NE(ReadWhole(document), theirs);
    EXPECT_FALSE(run.grid.IsModified());
    ui::test::AnswerMessageBoxes none;
    // Typed after the Yes, so this save has a change to write. A box here would mean the run had
    // not taken note of its own last save through the link.
    ASSERT_TRUE(ui::test::TypeIn(run.View(), "CAT"));
    ASSERT_TRUE(ui::test::PressKeyIn(run.View(), 'S', ui::ControlHeld));
    EXPECT_TRUE(none.Shown().empty()) << "nothing new on disk";
}

// The Edit menu's Undo and Redo items as they show when the menu is clicked open.
struct UndoItems {
    ui::test::ShownMenuItem undo;
    ui::test::ShownMenuItem redo;
};

UndoItems OpenEditMenu(ProgramRun& run) {
    // Titles are counted from 0, so 0 is File and 1 is Edit.
    constexpr int kEditTitle = 1;
    UndoItems items;
    EXPECT_TRUE(ui::test::ClickMenuTitle(run.Frame(), kEditTitle));
    const std::vector<ui::test::ShownMenuItem> shown = ui::test::OpenMenuItems();
    EXPECT_GE(shown.size(), 2u);
    // Undo and Redo are the first two items. The size is tested again because EXPECT_GE does not
    // stop the function, and ASSERT cannot be used in one that returns a value; with fewer items
    // the result stays empty and the caller's checks fail.
    if (shown.size() >= 2) items = {shown[0], shown[1]};
    // The menu is shut again and the waiting messages are handled before returning, so that the
    // caller's next keys go to the view and not to the menu.
    EXPECT_TRUE(ui::test::PressMenuKey(run.Frame(), ui::KeyEscape));
    EXPECT_TRUE(ui::test::PressKeyInFocus(run.Frame(), ui::KeyEscape));
    ui::PumpWaitingMessages();
    return items;
}

// File > Save or Save As picked from the menu with the mouse and the item's underlined letter.
void PickFromFileMenu(ProgramRun& run, int letter) {
    ASSERT_TRUE(ui::test::ClickMenuTitle(run.Frame(), 0));
    // Takes 'S' and 'A' for the two saves, and also 'X' for Exit, which the save on close uses.
    ASSERT_TRUE(ui::test::PressMenuKey(run.Frame(), letter));
    ui::PumpWaitingMessages();
}

// What is on disk is where the history starts: after a save, by any route, neither Undo nor Redo
// can take the document anywhere, and the keys change nothing. Redo is tried after an Undo made
// before the save.
TEST_F(Frame, ASavedDocumentHasNothingToUndoOrRedo) {
    enum class Route { SaveKey, SaveItem, SaveAsItem, SaveOnClose };
    struct Case {
        const char* name;
        Route route;
        // True leaves a step waiting for Redo at the time of the save. The other cases leave one
        // waiting for Undo, so between them both halves of the history are tried.
        bool undoFirst;
    };
    const Case cases[] = {{"Ctrl+S", Route::SaveKey, false},
                          {"Ctrl+S after an undo", Route::SaveKey, true},
                          {"File > Save", Route::SaveItem, false},
                          {"File > Save As", Route::SaveAsItem, true},
                          {"Yes to saving on Exit", Route::SaveOnClose, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Copied anew in each pass, because the pass before may have saved its letters into this
        // file.
        const std::string document = CopyFixture("shell/fifteen.lvm", "fifteen.lvm");
        ui::test::AnswerMessageBoxes layoutNotices(std::vector<int>(2, ui::IdOk));
        ProgramRun run({document});
        run.SelectFirstAcross();
        ASSERT_TRUE(ui::test::TypeIn(run.View(), "CAT"));
        ASSERT_EQ(run.RowLetters(0, 4), "CAT-");
        ASSERT_EQ(OpenEditMenu(run).undo.text, "&Undo Light Typing\tCtrl+Z");
        if (c.undoFirst) {
            ASSERT_TRUE(ui::test::PressKeyIn(run.View(), 'Z', ui::ControlHeld));
            ASSERT_EQ(run.RowLetters(0, 4), "----");
            ASSERT_TRUE(OpenEditMenu(run).redo.enabled);
        }
        // What the row must go on showing: "CAT-" or, in the cases that undo first, "----".
        const std::string expected = run.RowLetters(0, 4);
        // In place for every route, though only Save As opens the dialog.
        ui::test::AnswerFileDialogs files([&](ui::FileDialogKind, ui::FileRequest& request) {
            request.path = Path("saved.lvm");
            return true;
        });
        switch (c.route) {
            case Route::SaveKey:
                ASSERT_TRUE(ui::test::PressKeyIn(run.View(), 'S', ui::ControlHeld));
                break;
            case Route::SaveItem:
                PickFromFileMenu(run, 'S');
                break;
            case Route::SaveAsItem:
                PickFromFileMenu(run, 'A');
                break;
            case Route::SaveOnClose: {
                ui::test::AnswerMessageBoxes question({ui::IdYes});
                PickFromFileMenu(run, 'X');
                ASSERT_EQ(question.Shown().size(), 1u);
                EXPECT_TRUE(run.Frame().IsClosed());
                // The window is closed, so the Edit menu can no longer be clicked open and the
                // grid is asked directly: 0 means no step either way.
                EXPECT_EQ(run.grid.UndoState(), 0);
                // Goes on to the next case of the loop, past the checks below, which need an open
                // window to click and type in.
                continue;
            }
        }
        EXPECT_FALSE(run.grid.IsModified());
        EXPECT_EQ(run.Frame().Text().find("[Save Required]"), std::string::npos);
        const UndoItems after = OpenEditMenu(run);
        // With no step to name, the item keeps its bare verb and the blank before the tab.
        EXPECT_EQ(after.undo.text, "&Undo \tCtrl+Z");
        EXPECT_FALSE(after.undo.enabled);
        EXPECT_EQ(after.redo.text, "&Redo \tCtrl+Y");
        EXPECT_FALSE(after.redo.enabled);
        // A history that outlived the save would show here: Ctrl+Z would take CAT out, or Ctrl+Y
        // would bring it back after the earlier undo.
        for (int key : {'Z', 'Y'}) {
            ASSERT_TRUE(ui::test::PressKeyIn(run.View(), key, ui::ControlHeld));
            EXPECT_EQ(run.RowLetters(0, 4), expected);
        }
        EXPECT_FALSE(run.grid.IsModified());
    }
}

// Nothing was saved, so nothing of the history is lost: Undo still takes the typing back.
TEST_F(Frame, ASaveThatFailsKeepsTheUndoHistory) {
    const std::string document = CopyFixture("shell/fifteen.lvm", "fifteen.lvm");
    ui::test::AnswerMessageBoxes layoutNotices(std::vector<int>(2, ui::IdOk));
    ProgramRun run({document});
    run.SelectFirstAcross();
    ASSERT_TRUE(ui::test::TypeIn(run.View(), "OWL"));
    // Makes the Save As chosen from the menu fail, by leading it to a path where a folder already
    // stands.
    const BlockedSaveAs target(Path("blocked.lvm"));
    ui::test::AnswerMessageBoxes boxes({ui::IdOk});
    PickFromFileMenu(run, 'A');
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, "Crossword File Save");
    EXPECT_TRUE(run.grid.IsModified());
    const UndoItems after = OpenEditMenu(run);
    EXPECT_EQ(after.undo.text, "&Undo Light Typing\tCtrl+Z");
    EXPECT_TRUE(after.undo.enabled);
    // The enabled item alone could mislead, so the key is pressed as well and must really empty
    // the cells.
    ASSERT_TRUE(ui::test::PressKeyIn(run.View(), 'Z', ui::ControlHeld));
    EXPECT_EQ(run.RowLetters(0, 4), "----");
}

// Puzzle type 0 as a type of the user's own that starts from the template in the folder.
void SaveStockGridType(const std::string& folder, const std::string& title) {
    // Has to be saved before the run starts, since the start-up looks the type up to choose its
    // opening document.
    NewCrosswordContext type;
    puzzletypes::PuzzleTypeKey(SettingsRootKey, type, 0);
    type.name = "Mine";
    type.StockGrid = 1;
    // Folder and title together name the template: "templates" with "Stock" stands for
    // templates/Stock.lvt, as the test with a real template lays it out.
    type.folders[NewCrosswordContext::TemplateKind] = folder;
    type.names[NewCrosswordContext::TemplateKind] = title;
    puzzletypes::SaveContext(type, 5);
}

TEST_F(Frame, StartingWithoutADocumentOpensAnEmptyOneWhenTheStockTemplateIsMissing) {
    // The folder "no-templates" is never made, so the template cannot be found and the start-up
    // has to fall back to an empty grid.
    SaveStockGridType(Path("no-templates"), "Missing");
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({});
    EXPECT_EQ(run.grid.Width(), 15);
    EXPECT_EQ(run.grid.Height(), 15);
    EXPECT_FALSE(run.grid.FilePath().has_value());
    // An empty grid of 15 by 15 has one across light for each row and one down light for each
    // column: 15 + 15 = 30.
    EXPECT_EQ(run.grid.Lights().size(), 30u);
    // Filling in the opening grid must not count as an edit, or closing an untouched window would
    // ask about saving.
    EXPECT_FALSE(run.grid.IsModified());
    EXPECT_TRUE(OnlyLayoutNotices(boxes));
    EXPECT_EQ(run.Frame().Text(), "[Untitled] - Lorivane");
}

TEST_F(Frame, StartingWithoutADocumentOpensTheStockTemplateAsAnUntitledDocument) {
    const std::string templates = Path("templates");
    std::filesystem::create_directories(templates);
    // The fixture under a template's extension, so the template opened is a real crossword of
    // known shape.
    std::filesystem::copy_file(LV_FIXTURES_DIR + "/shell/fifteen.lvm", templates + "/Stock.lvt");
    SaveStockGridType(templates, "Stock");
    ui::test::AnswerMessageBoxes boxes;
    ProgramRun run({});
    // The type names no dictionary: it takes the shipped ones of its built-in type, and nothing is told.
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_FALSE(run.grid.FilePath().has_value());
    EXPECT_EQ(run.grid.CellAt(0, 0)->GetLight(true)->Cells().size(), 15u);
    // Entry 0 is the newest of the recent files. A template opened as a new document has no path
    // of its own and must not be listed there.
    EXPECT_EQ(FileHistory::Instance(true).GetEntry(0), "");
}

TEST_F(Frame, ADocumentThatFailsToLoadIsReportedAndAnEmptyDocumentOpens) {
    const std::string damaged = CopyFixture("document/not-native.lvm", "not-native.lvm");
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(3, ui::IdOk));
    ProgramRun run({damaged});
    ASSERT_FALSE(boxes.Shown().empty());
    // The report of the damaged file comes before any notice that the empty opening document
    // brings, so it is the first box.
    EXPECT_EQ(boxes.Shown()[0].caption, "Crossword File Open");
    EXPECT_EQ(boxes.Shown()[0].text, damaged + "\n\nFile isn't a Lorivane file");
    EXPECT_EQ(boxes.Shown()[0].style, ui::IconExclamation);
    EXPECT_FALSE(run.grid.FilePath().has_value());
    EXPECT_EQ(run.grid.Width(), 15);
}

// The run's exporter comes with the main window and serves File > Export until the application goes,
// the frame closed by then; the document, which outlives them all, is left with no exporter and
// refuses an export instead of reaching one that is gone.
TEST_F(Frame, TheExporterLastsFromTheMainWindowToTheApplicationsEndAndTheDocumentOutlivesIt) {
    const std::string document = CopyFixture("shell/fifteen.lvm", "fifteen.lvm");
    ui::test::AnswerMessageBoxes layoutNotices(std::vector<int>(4, ui::IdOk));
    // This test builds the application object by hand instead of through ProgramRun, to control
    // when it ends. The toolkit has to be ready before that.
    ui::test::EnsureApplication();
    // Declared before app and held outside it, so that the grid is still alive after the
    // application is gone.
    Grid grid;
    auto app = std::make_unique<LorivaneApp>(&grid, std::vector<std::string>{document});
    // The exporter does not exist until InitMainWindow has run, and the grid has none registered
    // either.
    EXPECT_EQ(app->Exporter(), nullptr);
    EXPECT_EQ(grid.RegisteredOutput(), nullptr);
    LorivaneFrameWindow& frame = app->InitMainWindow();
    ASSERT_NE(app->Exporter(), nullptr);
    EXPECT_EQ(grid.RegisteredOutput(), app->Exporter());
    app->InitInstance();

    // Set up before Ctrl+E, because the dialog is modal: the key press does not return until the
    // dialog has been filled in and closed by these steps.
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        // The buttons for the formats are numbered in the order of the format values, so the first
        // id plus the value gives the button.
        ui::test::Click(dialog, GridExportViewWindows::kFirstFormat + static_cast<int>(ExportAnswerList));
        ui::test::Click(dialog, GridExportViewWindows::kFile);
        ui::test::Type(dialog, GridExportViewWindows::kOutputFile, Path("answers.txt"));
        ui::test::Click(dialog, ui::IdOk);
    });
    ASSERT_TRUE(ui::test::PressKeyIn(frame.GridView(), 'E', ui::ControlHeld));
    // The answer list starts with the heading, a CR LF line end, then the clue number 1 and a tab.
    // Only this opening is checked.
    EXPECT_EQ(ReadWhole(Path("answers.txt")).rfind("ACROSS\r\n1\t", 0), 0u);

    ASSERT_TRUE(ui::test::PressKeyIn(frame.GridView(), 'F', ui::AltHeld));
    ASSERT_TRUE(ui::test::PressMenuKey(frame, 'X'));
    ASSERT_TRUE(frame.IsClosed());
    // Closing the window must not take the exporter away; that happens with the application
    // itself, in the reset below.
    EXPECT_EQ(grid.RegisteredOutput(), app->Exporter());

    // Ends the application while the grid lives on. The grid must drop its pointer at this point,
    // or the next export would use a destroyed object. The frame is not touched after this line.
    app.reset();
    EXPECT_EQ(grid.RegisteredOutput(), nullptr);
    GridOutputRequest request;
    request.outputPath = Path("after.txt");
    request.format = ExportAnswerList;
    EXPECT_FALSE(grid.Output(request));
    EXPECT_FALSE(std::filesystem::exists(Path("after.txt")));
    EXPECT_EQ(grid.Width(), 15);
    EXPECT_TRUE(OnlyLayoutNotices(layoutNotices));
}

TEST_F(Frame, APathWithBlanksGivenAsSeveralArgumentsOpensAsOne) {
    const std::string document = CopyFixture("shell/fifteen.lvm", "with blank.lvm");
    const std::string folder = folder_.string();
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(2, ui::IdOk));
    // The two arguments are joined again with one blank: "with" and "blank.lvm" give "with
    // blank.lvm". Neither part is a file by itself.
    ProgramRun run({folder + "/with", "blank.lvm"});
    ASSERT_TRUE(run.grid.FilePath().has_value());
    EXPECT_EQ(*run.grid.FilePath(), document);
    EXPECT_TRUE(OnlyLayoutNotices(boxes));
}

// A command-line path names the file by its full path, "." and ".." steps taken out, so that the
// file is one entry of the recent files however it was given.
TEST_F(Frame, ACommandLinePathWithDotStepsOpensUnderTheFilesOneFullName) {
    std::filesystem::create_directories(folder_ / "my folder");
    const std::string document = CopyFixture("shell/fifteen.lvm", "my folder/x y.lvm");
    const std::string folder = folder_.string();
    struct Case {
        std::filesystem::path startIn;
        std::vector<std::string> arguments;
    };
    // The first and third cases reach the file by a detour: "../my folder/./x y.lvm" started in
    // "my folder" leads back to "x y.lvm" there. The second is relative and also split at the
    // blank.
    const Case cases[] = {
        {folder_ / "my folder", {"../my folder/./x y.lvm"}},
        {folder_ / "my folder", {"./x", "y.lvm"}},  // unquoted, so several arguments
        {folder_, {folder + "/my folder/.././my folder//x y.lvm"}},
    };
    const std::filesystem::path before = std::filesystem::current_path();
    // Six answers for three runs, two for the notices of each.
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(6, ui::IdOk));
    for (const Case& c : cases) {
        // The current folder belongs to the whole process. It must be set before the run starts,
        // because relative arguments are completed from it.
        std::filesystem::current_path(c.startIn);
        // The current folder as the system gives it, any link on the test folder's way resolved.
        const std::string expected =
            c.startIn == folder_ ? document : std::filesystem::current_path().string() + "/x y.lvm";
        ProgramRun run(c.arguments);
        // Put back at once, before the first ASSERT, so that a failure here cannot leave later
        // tests in another folder.
        std::filesystem::current_path(before);
        ASSERT_TRUE(run.grid.FilePath().has_value()) << c.arguments.front();
        EXPECT_EQ(*run.grid.FilePath(), expected) << c.arguments.front();
        // The newest entry has to be the cleaned path and the next one empty; a second spelling of
        // the same file would show up as an extra entry.
        EXPECT_EQ(FileHistory::Instance(true).GetEntry(0), expected) << c.arguments.front();
        EXPECT_EQ(FileHistory::Instance(true).GetEntry(1), "") << c.arguments.front();
    }
    EXPECT_TRUE(OnlyLayoutNotices(boxes));
}

TEST_F(Frame, RedoWithNothingToRedoDoesNothing) {
    const std::string document = CopyFixture("shell/fifteen.lvm", "fifteen.lvm");
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(2, ui::IdOk));
    ProgramRun run({document});
    run.SelectFirstAcross();
    run.Type("AB");
    // False because the item is disabled. The next line calls the handler directly, past that
    // check, and even then nothing may change.
    EXPECT_FALSE(ui::test::Command(run.Frame(), shellcmd::Redo));
    run.Frame().OnCommand(shellcmd::Redo);
    EXPECT_EQ(run.Frame().ViewMode(), shellcmd::GridMode);
    EXPECT_EQ(run.RowLetters(0, 3), "AB-");
    // 1 means there is a step to undo and none to redo: the typed AB is still there as it was.
    EXPECT_EQ(run.grid.UndoState(), 1);
}

TEST_F(Frame, TheUndoAndRedoKeysGoThroughTheEnabler) {
    const std::string document = CopyFixture("shell/fifteen.lvm", "fifteen.lvm");
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(2, ui::IdOk));
    ProgramRun run({document});
    run.SelectFirstAcross();
    run.Type("ASH");
    ASSERT_TRUE(ui::test::PressKeyIn(run.View(), 'Z', ui::ControlHeld));
    EXPECT_EQ(run.RowLetters(0, 3), "---");
    ASSERT_TRUE(ui::test::PressKeyIn(run.View(), 'Y', ui::ControlHeld));
    EXPECT_EQ(run.RowLetters(0, 3), "ASH");
    // A second redo finds nothing to redo: the key is taken and nothing changes.
    ASSERT_TRUE(ui::test::PressKeyIn(run.View(), 'Y', ui::ControlHeld));
    EXPECT_EQ(run.RowLetters(0, 3), "ASH");
    EXPECT_EQ(run.Frame().ViewMode(), shellcmd::GridMode);
}

TEST_F(Frame, TheViewsStatusTextsAndCaptionReachTheFrame) {
    const std::string document = CopyFixture("shell/fifteen.lvm", "fifteen.lvm");
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(2, ui::IdOk));
    ProgramRun run({document});
    run.SelectFirstAcross();
    // Compares the pane with the view's own text instead of fixed words, so the wording can
    // change. The check that follows it makes sure the two are not equal merely by being empty.
    EXPECT_EQ(run.Frame().StatusText(LorivaneFrameWindow::MessagePane), run.View().StatusText());
    EXPECT_FALSE(run.View().StatusText().empty());
    EXPECT_EQ(run.Frame().StatusText(LorivaneFrameWindow::FillCountPane), run.View().FillCountText());
    EXPECT_EQ(run.Frame().StatusText(LorivaneFrameWindow::SizePane), run.View().SizeText());
    run.Type("X");
    // The first unsaved letter puts the mark between the file's name and the program's, where a
    // save later takes it out again.
    EXPECT_EQ(run.Frame().Text(), "fifteen [Save Required] - Lorivane");
    // The view's checkpoint went through the frame: the step carries the frame's view mode.
    EXPECT_EQ(run.grid.UndoDescription(), "Light Typing");
}

// A plain TEST, as it needs no settings and no folder. It depends on the build having put the
// second program beside this one.
TEST(ClueMaintainer, IsStartedFromTheProgramFolderWhereTheBuildPutIt) {
    EXPECT_TRUE(platform::FileExists(ClueMaintainerPath())) << ClueMaintainerPath();
    EXPECT_EQ(platform::FolderOfPath(ClueMaintainerPath()), ProgramFolder());
}

TEST_F(Frame, CommandsWithoutTheirSubsystemArePresentAndDisabled) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(3, ui::IdOk));
    ProgramRun run({});
    // The menus are read without being opened, so their states have to be brought up to date by
    // hand first.
    run.Frame().UpdateMenuStates();
    const ui::Menu& bar = run.Frame().MenuBar();
    // Other tests rely on this order by index: File is 0, Edit is 1 and Tools is 7.
    const std::vector<std::string> titles = {"&File", "&Edit",    "&View",  "&Grid", "&Light",
                                             "&Cell", "F&illing", "&Tools", "&Help"};
    ASSERT_EQ(bar.ItemCount(), static_cast<int>(titles.size()));
    for (int i = 0; i < bar.ItemCount(); ++i) EXPECT_EQ(bar.TextAt(i), titles[static_cast<std::size_t>(i)]);
    EXPECT_FALSE(bar.IsEnabled(shellcmd::ToolbarLast)) << "the Formatting toolbar is the layouts'";
    EXPECT_FALSE(ui::test::Command(run.Frame(), shellcmd::ToolbarLast));
    // These must be usable with an untouched, untitled document. The failure message gives the
    // command's number, since the loop covers them all.
    const int enabled[] = {shellcmd::FileNew,
                           shellcmd::FileExport,
                           shellcmd::FileOpen,
                           shellcmd::FilePrint,
                           shellcmd::PrintPreview,
                           shellcmd::PageSetup,
                           shellcmd::FileSave,
                           shellcmd::FileSaveAs,
                           shellcmd::ViewPuzzleLayout,
                           shellcmd::ViewSolutionLayout,
                           shellcmd::ViewFullSolutionLayout,
                           shellcmd::ViewGrid,
                           shellcmd::ClueMaintainer,
                           shellcmd::Exit,
                           gridcmd::BlockCell,
                           gridcmd::SelectLightsWithinArea,
                           gridcmd::Fill,
                           gridcmd::Reflect,
                           gridcmd::KillList,
                           gridcmd::SelectAllLights,
                           shellcmd::HelpContents,
                           shellcmd::HelpAbout,
                           shellcmd::ToolbarFirst,
                           shellcmd::LookupSetup,
                           shellcmd::FieldProperties,
                           shellcmd::SwitchLayout};
    for (int id : enabled) EXPECT_TRUE(bar.IsEnabled(id)) << id;
    EXPECT_TRUE(bar.IsChecked(shellcmd::ViewGrid));
    // Nothing has been typed yet, so there is no step to take back.
    EXPECT_FALSE(bar.IsEnabled(shellcmd::Undo));
}

TEST_F(Frame, TheExternalLookupMenuListsTheEnabledMethodsBeforeSetup) {
    // The configuration is one shared instance. Dropping it here keeps out what an earlier test
    // left, and dropping it again at the end keeps this test's from the next.
    LookupConfiguration::DeleteInstance();
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(3, ui::IdOk));
    ProgramRun run({});
    run.Frame().UpdateMenuStates();
    const ui::Menu& tools = *run.Frame().MenuBar().SubMenuAt(7);
    const ui::Menu* lookups = nullptr;
    // Found by its text, as its place within Tools is not fixed here. The loop stops at the first
    // match and leaves null when there is none.
    for (int i = 0; i < tools.ItemCount() && lookups == nullptr; ++i)
        if (tools.TextAt(i) == "&External Lookup") lookups = tools.SubMenuAt(i);
    ASSERT_NE(lookups, nullptr);
    // Three lookup methods at 0 to 2, a separator at 3 and the set-up command at 4.
    ASSERT_EQ(lookups->ItemCount(), 5);
    EXPECT_EQ(lookups->TextAt(0), "&Google\tCtrl+Alt+Enter");
    EXPECT_TRUE(lookups->IsChecked(LookupConfiguration::kFirstMenuCommand));
    EXPECT_EQ(lookups->TextAt(2), "&Wikipedia");
    // Command ids follow the items, so the first id plus 2 is the item at position 2.
    EXPECT_FALSE(lookups->IsEnabled(LookupConfiguration::kFirstMenuCommand + 2)) << "no light is selected";
    EXPECT_TRUE(lookups->IsSeparatorAt(3));
    EXPECT_EQ(lookups->IdAt(4), shellcmd::LookupSetup);
    LookupConfiguration::DeleteInstance();
}

// Opened from the menu bar with the keys, Tools > External Lookup shows the default method
// marked with a bullet, not a tick, and only that one.
void ExpectOnlyTheDefaultLookupBulleted(LorivaneFrameWindow& frame, const std::string& mode) {
    // Sent to whatever has the focus and not to the grid view, because the layout modes show
    // another view. The mode text only labels a failure.
    ASSERT_TRUE(ui::test::PressKeyInFocus(frame, 'T', ui::AltHeld)) << mode;
    ASSERT_TRUE(ui::test::PressMenuKey(frame, 'E')) << mode;
    const std::vector<ui::test::ShownMenuItem> shown = ui::test::OpenMenuItems();
    ASSERT_GE(shown.size(), 2u) << mode;
    using Mark = ui::test::ShownMenuItem::Mark;
    EXPECT_EQ(shown.front().text, "&Google\tCtrl+Alt+Enter") << mode;
    EXPECT_EQ(shown.front().mark, Mark::Bullet) << mode;
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_EQ(shown[i].mark, Mark::None) << mode << ": " << shown[i].text;
    // Two menus are open, Tools and the one inside it, so two Escapes are needed before the next
    // mode's keys can get through.
    ASSERT_TRUE(ui::test::PressMenuKey(frame, ui::KeyEscape));
    ASSERT_TRUE(ui::test::PressMenuKey(frame, ui::KeyEscape));
}

TEST_F(Frame, TheDefaultLookupShowsABullet) {
    LookupConfiguration::DeleteInstance();
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(3, ui::IdOk));
    ProgramRun run({});
    ExpectOnlyTheDefaultLookupBulleted(run.Frame(), "grid");
    LookupConfiguration::DeleteInstance();
}

// The layout view answers for the lookup items in the layout modes; the mark stays the menu's own.
TEST_F(Frame, TheDefaultLookupKeepsItsBulletInEveryLayoutMode) {
    LookupConfiguration::DeleteInstance();
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    const std::pair<char, int> switches[] = {
        {'P', shellcmd::ViewPuzzleLayout},
        {'S', shellcmd::ViewSolutionLayout},
        {'Y', shellcmd::ViewFullSolutionLayout},
        {'G', shellcmd::ViewGrid},
    };
    for (const auto& [key, view] : switches) {
        ASSERT_TRUE(ui::test::PressKeyInFocus(run.Frame(), key, ui::ControlHeld | ui::AltHeld)) << key;
        ui::PumpWaitingMessages();
        // The mode is the distance of its command from ViewPuzzleLayout, which is mode 0, so the
        // four view commands have to keep their order and stay without gaps to the view modes.
        ASSERT_EQ(run.Frame().ViewMode(), view - shellcmd::ViewPuzzleLayout) << key;
        ExpectOnlyTheDefaultLookupBulleted(run.Frame(), std::string("Ctrl+Alt+") + key);
    }
    LookupConfiguration::DeleteInstance();
}

TEST_F(Frame, RecentFilesStandBetweenTheSeparatorsBeforeExit) {
    const std::string first = CopyFixture("shell/fifteen.lvm", "first.lvm");
    const std::string second = CopyFixture("shell/fifteen.lvm", "second.lvm");
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(6, ui::IdOk));
    ProgramRun run({first});
    // Dropping a file opens it in place of the first one. Nothing was typed, so no question about
    // saving comes up.
    run.Frame().OnDropFiles({second});
    EXPECT_EQ(*run.grid.FilePath(), second);
    run.Frame().UpdateMenuStates();
    const ui::Menu& file = *run.Frame().MenuBar().SubMenuAt(0);
    // Positions are counted back from Exit: 4 before is a separator, 3 before the newest file, 2
    // before the older one, 1 before the closing separator.
    const int exit = file.PositionOf(shellcmd::Exit);
    ASSERT_EQ(file.IdAt(exit - 3), shellcmd::RecentFirst);
    EXPECT_TRUE(file.IsSeparatorAt(exit - 4));
    EXPECT_EQ(file.TextAt(exit - 3), "&1 " + DisplayFilePath(second));
    EXPECT_EQ(file.TextAt(exit - 2), "&2 " + DisplayFilePath(first));
    EXPECT_TRUE(file.IsSeparatorAt(exit - 1));

    // RecentFirst + 1 is the second entry, the older file, so the run goes back to first.lvm.
    ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::RecentFirst + 1));
    EXPECT_EQ(*run.grid.FilePath(), first);
}

TEST_F(Frame, ADroppedGridTemplateOpensAsAnUntitledDocument) {
    const std::string stock = CopyFixture("shell/fifteen.lvm", "stock.lvt");
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({});
    run.Frame().OnDropFiles({stock});
    EXPECT_FALSE(run.grid.FilePath().has_value());
    // In an empty grid this cell would lie in a light both ways. Having none here shows that the
    // template's pattern was loaded and not the grid the run began with.
    EXPECT_EQ(run.grid.CellAt(1, 1)->GetLight(true), nullptr);
    EXPECT_EQ(FileHistory::Instance(true).GetEntry(0), "");
    EXPECT_TRUE(OnlyLayoutNotices(boxes));
}

TEST_F(Frame, TheMainWindowWithAFifteenByFifteenDocumentIsDrawn) {
    const std::string document = CopyFixture("shell/fifteen.lvm", "fifteen.lvm");
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(2, ui::IdOk));
    ProgramRun run({document});
    run.SelectFirstAcross();
    run.Type("SHELL");
    run.Frame().Resize(760, 640);
    // Lets the resize and the repainting it causes take place before the picture is taken.
    ui::PumpWaitingMessages();
    const ui::Image shot = run.Frame().Grab();
    ASSERT_GT(shot.Width(), 0);
    ASSERT_TRUE(ui::test::SavePng(shot, LV_TEST_TMP_DIR + "/lorivane-main.png"));
    std::set<ui::Colour> colours;
    int dark = 0;
    // Every second pixel in both directions is enough: an image of 760 by 640 gives 380 x 320 =
    // 121,600 samples.
    for (int y = 0; y < shot.Height(); y += 2) {
        for (int x = 0; x < shot.Width(); x += 2) {
            colours.insert(shot.Pixel(x, y));
            dark += shot.Pixel(x, y) == ui::Rgb(0, 0, 0) ? 1 : 0;
        }
    }
    // A window that was not painted would be about one colour. More than three colours and over
    // 100 black samples show that something was drawn, without tying the test to exact pixels or
    // fonts.
    EXPECT_GT(colours.size(), 3u);
    EXPECT_GT(dark, 100);
}

}  // namespace
