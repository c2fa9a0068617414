// Pelmarsh's imports, export, new databases, compacting and small dialogs, offscreen, through the
// main window as a user works them.
#include "../FullFileSystem.h"
#include "../ProgramFolderListing.h"
#include "../clues/ClueTesting.h"
#include "../persist/SettingsFixture.h"
#include "ClueMaintTesting.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "cluemaint/AboutForm.h"
#include "cluemaint/ClueDatabaseForm.h"
#include "cluemaint/ClueEditor.h"
#include "cluemaint/ClueTextFile.h"
#include "cluemaint/CompactDatabaseForm.h"
#include "cluemaint/CrosswordInfoForm.h"
#include "cluemaint/ImportCrosswordFiles.h"
#include "cluemaint/ImportDatabaseFile.h"
#include "cluemaint/ImportTextFile.h"
#include "cluemaint/NewForm.h"
#include "cluemaint/PropertiesForm.h"
#include "persist/FileUtilities.h"
#include "persist/Persist.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Help.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Testing.h"

using namespace testing_clues;
using namespace cluemaint;

namespace {

// Binary mode keeps carriage returns and line feeds as the test wrote them. The stream closes
// within the statement, so a form can read the file straight afterwards. The folder must exist
// already.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Whether the picture holds more than one colour.
bool IsDrawn(const ui::Image& image) {
    // Comparing with the top left pixel is enough: if no pixel differs from it, the picture has
    // one colour. A picture without pixels counts as not drawn.
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (image.Pixel(x, y) != image.Pixel(0, 0)) return true;
    return false;
}

// The expectation does not end the function, so the picture is saved even when it is blank and can
// be looked at after a failure.
void Screenshot(ui::Window& window, const std::string& name) {
    const ui::Image image = window.Grab();
    EXPECT_TRUE(IsDrawn(image)) << name;
    ui::test::SavePng(image, std::string(LV_TEST_TMP_DIR) + "/" + name + ".png");
}

// Opens the main window on a fixture database of five clues and works it through menu commands. A
// command that opens a modal dialog returns once the dialog has closed, so what is to happen
// inside is handed to WhenModal first, and the results are checked after the command. Message
// boxes are answered from a list, in the order they appear, and kept for comparison.
class PelmarshDialogsTest : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        ui::test::EnsureApplication();
        {
            // The main window as wide as on a common desktop, which the test screen is not.
            Persist settings(Persist::kWrite);
            // The settings are named after the form, as in ClueDatabaseFormWidth. They are
            // written, and the Persist object is gone, before the window is made and placed.
            for (const auto& [name, value] :
                 {std::pair{"Left", "0"}, {"Top", "0"}, {"Width", "1260"}, {"Height", "560"}})
                settings.WriteString(std::string("ClueDatabaseForm") + name, value);
        }
        form_ = std::make_unique<TClueDatabaseForm>();
        form_->ShowPlaced();
        // The two arguments are the database's path and the search; "*" lists the whole database,
        // which the count of five below confirms.
        form_->FormCreate({path_, "*"});
        ASSERT_EQ(Model().RowCount(), 5);
    }
    void TearDown() override {
        // The window goes first, while the settings of the base fixture still stand, because
        // closing a form stores its position.
        form_.reset();
        SettingsFixture::TearDown();
    }

    ClueDatabaseModel& Model() { return form_->Model(); }

    // The answers of the rows the window lists.
    std::vector<std::string> Answers() {
        std::vector<std::string> answers;
        for (const auto& row : Model().Rows()) answers.push_back(row.entryFull);
        return answers;
    }

    // The New dialog's mapping file chosen as a user chooses it: Change... and the file picked in
    // the chooser, whose title comes back.
    static std::string ChooseMapping(ui::Dialog& dialog, const std::string& mapping) {
        // The title stays empty if no chooser opens, so a caller that compares it also learns
        // whether the button worked. The answers apply until this function returns.
        std::string title;
        ui::test::AnswerFileDialogs files([&](ui::FileDialogKind, ui::FileRequest& request) {
            title = request.title;
            request.path = mapping;
            return true;
        });
        // This has to be EXPECT: googletest's ASSERT returns without a value, which a function
        // returning a string does not allow.
        EXPECT_TRUE(ui::test::Click(dialog, TNewForm::MappingChange));
        return title;
    }

    // The text import through the menu: the file, separator and columns typed, then OK.
    void ImportText(const std::string& path, int separatorButton = TImportTextFile::CommaButton,
                    bool cancelAfter = false) {
        // An import read to its end closes the dialog on OK, while one that is refused leaves it
        // open. Tests of refused files pass cancelAfter, so that the dialog ends and the menu
        // command can return.
        ui::test::WhenModal([&](ui::Dialog& dialog) {
            EXPECT_EQ(dialog.Text(), "Import Text File");
            ui::test::Type(dialog, TImportTextFile::TextFileBox, path);
            ui::test::Click(dialog, separatorButton);
            ui::test::Click(dialog, ui::IdOk);
            if (cancelAfter) ui::test::Click(dialog, ui::IdCancel);
        });
        // A failure here returns from this helper and not from the test that called it.
        ASSERT_TRUE(ui::test::Command(*form_, ImportTextFile));
    }

    // The status bar's texts while the work ran, each once, and whether the window was drawn
    // whenever a text of the progress showed.
    struct ProgressShown {
        std::string prefix;
        std::vector<std::string> texts;
        // Starts true and can only turn false, so it also stays true when no progress showed at
        // all. The tests therefore require a number of counts besides.
        bool drawn = true;
    };

    ProgressShown WatchProgress(const std::string& prefix, const std::function<void()>& work) {
        ProgressShown shown{prefix, {}, true};
        // The look is taken at each pass of the message loop, so it sees a text only if the work
        // lets messages through. It ends with this function.
        ui::test::AtEachPass look([&] {
            const std::string text = form_->StatusText(0);
            // A text is left out when it equals the one before it; if it comes back after another
            // text, it is stored again.
            if (!shown.texts.empty() && shown.texts.back() == text) return;
            shown.texts.push_back(text);
            // The prefix is sought at position 0, so other status texts are recorded without a
            // look at the screen.
            if (text.rfind(prefix, 0) == 0) shown.drawn = shown.drawn && IsDrawn(ui::test::ShownOnScreen(*form_));
        });
        work();
        return shown;
    }

    // The numbers the progress's texts count, in the order shown; each of its texts ends in end.
    static std::vector<int> Counts(const ProgressShown& shown, const std::string& end) {
        std::vector<int> counts;
        for (const std::string& text : shown.texts) {
            if (text.rfind(shown.prefix, 0) != 0) continue;
            EXPECT_TRUE(text.ends_with(end)) << text;
            // stoi reads the digits at the start and stops at the first other character: after the
            // prefix, "500 of 2500 clues" gives 500. It throws if no number follows the prefix.
            counts.push_back(std::stoi(text.substr(shown.prefix.size())));
        }
        return counts;
    }

    // Declared before path_, which is built from it, since members are initialised in the order of
    // their declaration.
    std::string folder_ = MakeTestFolder();
    std::string path_ = MakeFixtureDatabase(folder_ + "/clues.lvc");
    std::unique_ptr<TClueDatabaseForm> form_;
};

}  // namespace

TEST_F(PelmarshDialogsTest, ATextImportWithoutGoodLinesLeavesTheRowsAsTheyWere) {
    // The bytes before the imports are compared again further down: an import changes the list in
    // memory, and the file has to wait for a save.
    const std::vector<unsigned char> database = ReadBytes(path_);
    struct Case {
        const char* name;
        std::string bytes;
        const char* text;
        const char* caption;
    };
    // None of these files has a line that can be kept. The two long ones meet different limits:
    // one character past kLongestClueLine makes a line refused, while 70000 characters pass the
    // 65534 that can be read as a line. The text with null bytes gives its length, because a plain
    // C string would end at the first of them. An expected text that starts with a blank follows
    // the file's path.
    const Case cases[] = {
        {"control", "bad\x7f\nans,clue\n",
         "Clue import failed at line 1: it holds the control character 127, which no clue may hold",
         "Clue Import Error"},
        {"long", std::string(kLongestClueLine + 1, 'x') + "\n",
         "Clue import failed at line 1: it is longer than 32768 characters", "Clue Import Error"},
        {"huge-first", std::string(70000, 'x') + "\n",
         "Clues couldn't be imported from the file\n\nLine 1 is longer than 65534 characters.", "Clue Import Error"},
        {"utf16 without a mark", std::string("a\0b\0", 4), " doesn't seem to be an ANSI text file", "Invalid File"},
        {"no clue", "just one field\n,,,\nabc\n",
         "Clue import failed at lines 1, 2 and 3: they lack an answer or a clue, which every stored clue needs",
         "Clue Import Error"},
        {"greek", "ans,\xCE\xB1\n",
         "Clue import failed at line 1: it holds characters that the clue database cannot store", "Clue Import Error"},
    };
    for (const Case& c : cases) {
        const std::string file = folder_ + "/" + c.name + ".txt";
        WriteText(file, c.bytes);
        ui::test::AnswerMessageBoxes boxes({ui::IdOk});
        // The last argument presses Cancel after OK, since these imports leave the dialog open.
        ImportText(file, TImportTextFile::CommaButton, true);
        ASSERT_EQ(boxes.Shown().size(), 1U) << c.name;
        const std::string expected = c.text[0] == ' ' ? file + c.text : c.text;
        EXPECT_EQ(boxes.Shown()[0].text, expected);
        EXPECT_EQ(boxes.Shown()[0].caption, c.caption);
        // Five rows, unmodified: the list is not emptied for an import that yields nothing.
        EXPECT_EQ(Model().RowCount(), 5) << c.name;
        EXPECT_FALSE(Model().Modified()) << c.name;
    }
    {
        ui::test::AnswerMessageBoxes boxes({ui::IdOk});
        // No file of this name was written, so the import has to report that it cannot use it and
        // must not take it for an empty one.
        ImportText(folder_ + "/missing.txt", TImportTextFile::CommaButton, true);
        ASSERT_EQ(boxes.Shown().size(), 1U);
        EXPECT_EQ(boxes.Shown()[0].caption, "Invalid File");
    }
    EXPECT_EQ(ReadBytes(path_), database);

    WriteText(folder_ + "/good.txt", "Cat-nap:Doze\nOtter:River animal\n");
    ImportText(folder_ + "/good.txt", TImportTextFile::ColonButton);
    // Two and not seven: the imported rows take the place of those listed before.
    EXPECT_EQ(Model().RowCount(), 2);
    EXPECT_EQ(form_->StatusText(0), "2 clues imported");
    EXPECT_TRUE(Model().Modified());
    // The model counts as modified by now, yet the file on disk is still the same, as nothing has
    // been saved.
    EXPECT_EQ(ReadBytes(path_), database);

    // A UTF-8 file, with its byte-order mark, as desktop editors save one.
    WriteText(folder_ + "/utf8.txt", "\xEF\xBB\xBF\xC3\xA9p\xC3\xA9\x65:Fencing sword\n");
    ui::test::AnswerMessageBoxes discard({ui::IdNo});  // the rows of the import before go unsaved
    ImportText(folder_ + "/utf8.txt", TImportTextFile::ColonButton);
    ASSERT_EQ(discard.Shown().size(), 1U);
    EXPECT_EQ(discard.Shown()[0].caption, "Save Required");
    ASSERT_EQ(Model().RowCount(), 1);
    // Each two-byte UTF-8 letter has become one byte, E9, and the byte-order mark is not part of
    // the answer. The final e is written as an escape because a plain e after \xE9 would be read
    // as one more hexadecimal digit.
    EXPECT_EQ(Model().Rows()[0].entryFull, "\xE9p\xE9\x65");
}

// The good lines of a text import are kept, also when other lines are refused: an import read to
// the end closes and names the lines it passed over; one stopped at a line stays open, and the rows
// read before that line are the window's once it closes. A save then stores them.
TEST_F(PelmarshDialogsTest, ATextImportKeepsTheRowsOfItsGoodLines) {
    const std::string good = "ans,clue\n";
    struct Case {
        const char* name;
        std::string bytes;
        bool staysOpen;
        const char* text;
        std::vector<std::string> answers;
    };
    const Case cases[] = {
        {"control",
         good + good + good + good + good + good + "bad\x7f\nlast,one\n",
         true,
         "Clue import failed at line 7: it holds the control character 127, which no clue may hold\n\nThe 6 clues "
         "read before line 7 are kept in the list.",
         {"ans", "ans", "ans", "ans", "ans", "ans"}},
        {"huge-later",
         good + std::string(70000, 'x') + "\nlast,one\n",
         true,
         "Clue import didn't complete successfully\n\nLine 2 is longer than 65534 characters.\n\nThe clue read "
         "before line 2 is kept in the list.",
         {"ans"}},
        {"greek",
         "alpha,\xCE\xB1\nbeta,b\n",
         false,
         "Clue import failed at line 1: it holds characters that the clue database cannot store\n\n1 clue imported.",
         {"beta"}},
        {"carriage returns",
         "ant,Worker\rbee,Drone\rlone field\r",
         false,
         "Clue import failed at line 3: it lacks an answer or a clue, which every stored clue needs\n\n2 clues "
         "imported.",
         {"ant", "bee"}},
        {"no clue",
         "GOOD,A fine clue\njust one field\n,,,\nabc\n",
         false,
         "Clue import failed at lines 2, 3 and 4: they lack an answer or a clue, which every stored clue needs\n\n"
         "1 clue imported.",
         {"GOOD"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = folder_ + "/" + c.name + ".txt";
        WriteText(file, c.bytes);
        // The rows of the case before go unsaved.
        ui::test::AnswerMessageBoxes boxes(Model().Modified() ? std::vector<int>{ui::IdNo, ui::IdOk}
                                                              : std::vector<int>{ui::IdOk});
        // Taken from the dialog right after OK and compared outside, because the handler leaves
        // early when the dialog has closed.
        bool leftOpen = false;
        ui::test::WhenModal([&](ui::Dialog& dialog) {
            ui::test::Type(dialog, TImportTextFile::TextFileBox, file);
            ui::test::Click(dialog, TImportTextFile::CommaButton);
            ui::test::Click(dialog, ui::IdOk);
            leftOpen = dialog.IsVisible();
            // A dialog that closed needs no Cancel, and its rows are checked below, after the
            // command has returned.
            if (!leftOpen) return;
            // The box said the rows read are kept in the list: the window shows them already.
            EXPECT_EQ(Answers(), c.answers);
            EXPECT_EQ(form_->Text(), "clues.lvc [Save Required] - Pelmarsh");
            // CountText picks the singular or the plural, so the same line serves for "1 clue
            // imported" and "6 clues imported".
            EXPECT_EQ(form_->StatusText(0), CountText(static_cast<int>(c.answers.size()), "imported"));
            ui::test::Click(dialog, ui::IdCancel);
        });
        // Opens the import by its menu and the letter T, where ImportText sends the command
        // directly, so the menu's own path is covered as well.
        ASSERT_TRUE(ui::test::ClickMenuTitle(*form_, 2));
        ASSERT_TRUE(ui::test::PressMenuKey(*form_, 'T'));
        EXPECT_EQ(leftOpen, c.staysOpen);
        // Has to stop the test here, because back() on an empty vector is undefined.
        ASSERT_FALSE(boxes.Shown().empty());
        // The last box is the one about the import: from the second case on, the question about
        // saving the earlier rows comes before it.
        EXPECT_EQ(boxes.Shown().back().text, c.text);
        EXPECT_EQ(boxes.Shown().back().caption, "Clue Import Error");
        EXPECT_EQ(Answers(), c.answers);
        EXPECT_TRUE(Model().Modified());
        EXPECT_EQ(form_->StatusText(0), CountText(static_cast<int>(c.answers.size()), "imported"));
    }
    ASSERT_TRUE(ui::test::ClickMenuTitle(*form_, 0));
    ASSERT_TRUE(ui::test::PressMenuKey(*form_, 'S'));
    EXPECT_FALSE(Model().Modified());
    // The rows of the earlier cases were given up by answering No, so the list that is saved holds
    // the last case's one clue.
    EXPECT_EQ(RunSql(path_, "select entryFull from clue where entryLetters='GOOD'"), std::vector<std::string>{"GOOD"});
}

TEST_F(PelmarshDialogsTest, EachModeKeepsItsOwnSettingsAlsoAfterCancel) {
    // The values are typed and the dialog is then cancelled; the settings read below show that
    // Cancel keeps them as well.
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        ui::test::Type(dialog, TImportTextFile::TextFileBox, "/some/in.txt");
        ui::test::Click(dialog, TImportTextFile::OtherButton);
        ui::test::Type(dialog, TImportTextFile::SeparatorBox, ";");
        ui::test::Type(dialog, TImportTextFile::ClueColumn, "7");
        ui::test::Click(dialog, ui::IdCancel);
    });
    ASSERT_TRUE(ui::test::Command(*form_, ImportTextFile));
    {
        // The inner block ends this reading object before the next dialogs store settings of their
        // own.
        Persist settings(Persist::kRead);
        std::string separator;
        int clue = 0;
        EXPECT_TRUE(settings.ReadString("ClueDBPortTextSeparator0", separator));
        EXPECT_EQ(separator, ";");
        EXPECT_TRUE(settings.ReadInteger("ClueDBPortTextClueColumn0", clue));
        EXPECT_EQ(clue, 7);
        // The names end in 0 for the import and in 1 for the export. No export has been opened
        // yet, so its separator is absent.
        EXPECT_FALSE(settings.ReadString("ClueDBPortTextSeparator1", separator));
    }
    // Export shows its own separator, and the import's absent values as they last stood, but never
    // offers the file the clues came from as the one to write them to.
    ASSERT_TRUE(ui::test::Choose(form_->Client(), ClueGrid, 0));
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        EXPECT_EQ(dialog.Text(), "Export Text File");
        EXPECT_EQ(dialog.Item(TImportTextFile::TextFileBox).Text(), "");
        EXPECT_FALSE(dialog.Item(ui::IdOk).IsEnabled());
        // The export starts with its own comma and not with the import's semicolon, while the clue
        // column 7, which it has no value for, comes from the import.
        EXPECT_EQ(dialog.Item(TImportTextFile::SeparatorBox).Text(), ",");
        EXPECT_EQ(dialog.Item(TImportTextFile::CommaButton).Check(), ui::Checked);
        EXPECT_EQ(dialog.Item(TImportTextFile::ClueColumn).Text(), "7");
        EXPECT_FALSE(dialog.Item(TImportTextFile::DateLastUsed).IsVisible());
        ui::test::Click(dialog, ui::IdCancel);
    });
    ASSERT_TRUE(ui::test::Command(*form_, ExportTextFile));
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        // Closing the export dialog with an empty file box and a comma has not changed what the
        // import remembers.
        EXPECT_EQ(dialog.Item(TImportTextFile::TextFileBox).Text(), "/some/in.txt");
        EXPECT_EQ(dialog.Item(TImportTextFile::OtherButton).Check(), ui::Checked);
        EXPECT_EQ(dialog.Item(TImportTextFile::SeparatorBox).Text(), ";");
        EXPECT_TRUE(dialog.Item(TImportTextFile::SeparatorBox).IsEnabled());
        ui::test::Click(dialog, ui::IdCancel);
    });
    ASSERT_TRUE(ui::test::Command(*form_, ImportTextFile));
}

// After an export, an import without a file of its own keeps the file the box showed; the export
// itself started empty, and goes on offering its own file.
TEST_F(PelmarshDialogsTest, AnImportWithoutAFileOfItsOwnKeepsTheFileTheExportShowed) {
    const std::string out = folder_ + "/out.txt";
    // An export writes the selected rows, so there has to be a selection before the dialog opens.
    Model().SelectAll();
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        EXPECT_EQ(dialog.Item(TImportTextFile::TextFileBox).Text(), "");
        ui::test::Type(dialog, TImportTextFile::TextFileBox, out);
        ui::test::Click(dialog, ui::IdOk);
    });
    ASSERT_TRUE(ui::test::Command(*form_, ExportTextFile));
    ASSERT_TRUE(std::filesystem::exists(out));
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        EXPECT_EQ(dialog.Text(), "Import Text File");
        // No import has run yet in this test, so the path can only have come from the export.
        EXPECT_EQ(dialog.Item(TImportTextFile::TextFileBox).Text(), out);
        EXPECT_TRUE(dialog.Item(ui::IdOk).IsEnabled());
        ui::test::Click(dialog, ui::IdCancel);
    });
    ASSERT_TRUE(ui::test::Command(*form_, ImportTextFile));
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        EXPECT_EQ(dialog.Item(TImportTextFile::TextFileBox).Text(), out);
        ui::test::Click(dialog, ui::IdCancel);
    });
    ASSERT_TRUE(ui::test::Command(*form_, ExportTextFile));
}

// From the keyboard alone: Up in the Answer box steps its column, Down in the Separator group
// chooses the next separator, and both are what the dialog keeps.
TEST_F(PelmarshDialogsTest, TheArrowKeysStepAColumnAndChooseASeparator) {
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        // The starting value matters for the sum below: column 1 and three presses of Up make 4.
        ASSERT_EQ(dialog.Item(TImportTextFile::AnswerColumn).Text(), "1");
        ASSERT_TRUE(ui::test::PressAltLetterInFocus(dialog, 'a'));
        for (int n = 0; n < 3; ++n) ASSERT_TRUE(ui::test::PressKeyInFocus(dialog, ui::KeyUp));
        EXPECT_EQ(dialog.Item(TImportTextFile::AnswerColumn).Text(), "4");
        ASSERT_TRUE(ui::test::PressAltLetterInFocus(dialog, 's'));
        // The letter of the group moves the focus to the button that is checked, here the comma,
        // so Down goes on from there to the colon.
        ASSERT_TRUE(dialog.Item(TImportTextFile::CommaButton).HasFocus());
        ASSERT_TRUE(ui::test::PressKeyInFocus(dialog, ui::KeyDown));
        EXPECT_EQ(dialog.Item(TImportTextFile::ColonButton).Check(), ui::Checked);
        // Choosing a button also writes its character into the separator box, and it is this text
        // that is stored.
        EXPECT_EQ(dialog.Item(TImportTextFile::SeparatorBox).Text(), ":");
        ui::test::Click(dialog, ui::IdCancel);
    });
    ASSERT_TRUE(ui::test::Command(*form_, ImportTextFile));
    // Read after the dialog has closed, since that is when its values are stored.
    Persist settings(Persist::kRead);
    std::string separator;
    int answer = 0;
    EXPECT_TRUE(settings.ReadString("ClueDBPortTextSeparator0", separator));
    EXPECT_EQ(separator, ":");
    EXPECT_TRUE(settings.ReadInteger("ClueDBPortTextAnswerColumn0", answer));
    EXPECT_EQ(answer, 4);
}

TEST_F(PelmarshDialogsTest, ExportAsksBeforeReplacingAndWritesTheSelectedRows) {
    const std::string out = folder_ + "/out.txt";
    WriteText(out, "keep\n");
    Model().SelectAll();
    // One answer for each press of OK: No to the first question, Yes to the second.
    ui::test::AnswerMessageBoxes boxes({ui::IdNo, ui::IdYes});
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        ui::test::Type(dialog, TImportTextFile::TextFileBox, out);
        ui::test::Click(dialog, ui::IdOk);
        // Saying No brings the user back to the dialog, where another file could be named, and
        // does not end the export.
        EXPECT_TRUE(dialog.IsVisible());
        ui::test::Click(dialog, ui::IdOk);
    });
    ASSERT_TRUE(ui::test::Command(*form_, ExportTextFile));
    ASSERT_EQ(boxes.Shown().size(), 2U);
    EXPECT_EQ(boxes.Shown()[0].text, out + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(boxes.Shown()[0].caption, "Overwrite File");
    // Binary mode keeps the carriage returns, which the expected line ends with.
    std::ifstream in(out, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The empty third field keeps its place between two commas, so that the columns after it do
    // not move.
    EXPECT_NE(text.find("cat,Pet,,feline\r\n"), std::string::npos) << text;
}

TEST_F(PelmarshDialogsTest, StopPressedDuringTheHarvestHandsBackWhatWasFound) {
    const std::string tree = folder_ + "/tree";
    std::filesystem::create_directories(tree);
    // Three documents with one clue each, so the number of rows tells how many documents were
    // read.
    for (const char* name : {"a", "b", "c"})
        WriteText(tree + "/" + name + ".lvm",
                  std::string("[Lorivane 60]\n[Light 0 0 5 0]\nClue=Clue ") + name + "\nAnswer=" + name + "\n");

    // A window whose timer presses Stop: it fires inside the walk's message pump.
    class StopPresser : public ui::Dialog {
    public:
        explicit StopPresser(TImportCrosswordFiles& import)
            : ui::Dialog(nullptr, ui::DialogTemplate{0, "", ui::Rect{0, 0, 10, 10}, {}, false, {}}), import_(import) {
            // The window is created without being shown; it is there because a timer needs a
            // window to report to.
            Create();
        }
        void OnTimer(int id) override {
            // A timer goes on firing until it is killed, and one press is wanted.
            KillTimer(id);
            fired = true;
            // Progress() is tested first, because it gives null while there is no progress window;
            // in that case pressed stays false and the test fails below.
            pressed = import_.Progress() && ui::test::Click(*import_.Progress(), ui::IdCancel);
        }
        TImportCrosswordFiles& import_;
        bool pressed = false;
        bool fired = false;
    };

    TImportCrosswordFiles import(form_.get(), Model());
    StopPresser presser(import);
    std::vector<KZDatabaseList::ClueRow> rows;
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        ui::test::Type(dialog, TImportCrosswordFiles::FolderBox, tree);
        // Set right before OK, so that its message is still waiting when the walk first lets
        // messages through. Set much earlier, it could fire before there is a Stop button.
        presser.SetTimer(1, 0);
        ui::test::Click(dialog, ui::IdOk);
    });
    // Stop is no Cancel: the dialog still ends with OK and hands over the rows found up to then.
    EXPECT_EQ(import.Execute(rows), ui::IdOk);
    EXPECT_TRUE(presser.fired);
    EXPECT_TRUE(presser.pressed);
    // The walk ends after the first document, whose row is kept; b and c are not reached.
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].entryFull, "a");

    // Without Stop every document counts; a missing folder is refused with the dialog left open.
    ui::test::AnswerMessageBoxes boxes({ui::IdOk});
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        ui::test::Type(dialog, TImportCrosswordFiles::FolderBox, folder_ + "/none");
        // The first OK meets the missing folder and leaves the dialog open, so the same dialog can
        // take the right folder and a second OK.
        ui::test::Click(dialog, ui::IdOk);
        ui::test::Type(dialog, TImportCrosswordFiles::FolderBox, tree);
        ui::test::Click(dialog, ui::IdOk);
    });
    ASSERT_TRUE(ui::test::Command(*form_, ImportCrosswordFiles));
    ASSERT_EQ(boxes.Shown().size(), 1U);
    EXPECT_EQ(boxes.Shown()[0].text, folder_ + "/none does not exist.");
    EXPECT_EQ(boxes.Shown()[0].caption, "Invalid Folder");
    EXPECT_EQ(Model().RowCount(), 3);
    EXPECT_EQ(form_->StatusText(0), "3 clues imported");
    // The progress window kept its size and state as well as its place.
    const Persist settings(Persist::kRead);
    // Position is not checked here; these three values show that the progress window stores more
    // than where it stood.
    for (const char* value : {"Width", "Height", "Maximized"}) {
        std::string text;
        EXPECT_TRUE(settings.ReadString(std::string("SearchProgress") + value, text)) << value;
    }
}

// "Search subfolders" as the setter leaves it: checked, the documents of the folders below come
// too; cleared, only the folder's own.
TEST_F(PelmarshDialogsTest, SearchSubfoldersReadsTheFoldersBelowOnlyWhenChecked) {
    const std::string tree = folder_ + "/tree";
    std::filesystem::create_directories(tree + "/below");
    WriteText(tree + "/top.lvm", "[Lorivane 60]\n[Light 0 0 5 0]\nClue=Summit\nAnswer=top\n");
    WriteText(tree + "/below/deep.lvm", "[Lorivane 60]\n[Light 0 0 5 0]\nClue=Profound\nAnswer=deep\n");
    for (const bool subfolders : {true, false}) {
        SCOPED_TRACE(subfolders);
        TImportCrosswordFiles import(form_.get(), Model());
        std::vector<KZDatabaseList::ClueRow> rows;
        ui::test::WhenModal([&](ui::Dialog& dialog) {
            ui::test::Type(dialog, TImportCrosswordFiles::FolderBox, tree);
            // The box may start in either state, and a click turns it over, so it is clicked just
            // when its state differs from the one wanted.
            if ((dialog.Item(TImportCrosswordFiles::IncludeSubfolders).Check() == ui::Checked) != subfolders)
                ui::test::Click(dialog, TImportCrosswordFiles::IncludeSubfolders);
            ui::test::Click(dialog, ui::IdOk);
        });
        ASSERT_EQ(import.Execute(rows), ui::IdOk);
        std::vector<std::string> entries;
        for (const auto& row : rows) entries.push_back(row.entryFull);
        // Sorted so that the comparison is about which documents were read and not about their
        // order.
        std::sort(entries.begin(), entries.end());
        const std::vector<std::string> expected =
            subfolders ? std::vector<std::string>{"deep", "top"} : std::vector<std::string>{"top"};
        EXPECT_EQ(entries, expected);
    }
}

// Saving many imported clues shows in the status bar how far it got while the window keeps being
// painted, then says it is done; the database holds every clue and is sound (sqlite3 judges).
TEST_F(PelmarshDialogsTest, SavingManyCluesShowsItsProgressAndThenThatItIsDone) {
    constexpr int kClues = 2500;
    std::string lines;
    for (int i = 0; i < kClues; ++i) {
        // Answers of letters alone, one for each clue.
        std::string answer;
        // Writes i + 1 in base 26, lowest digit first, so different numbers give different
        // answers: 0 gives "b", and 25 gives "ab". Starting from i + 1 matters, as 0 would give an
        // empty answer, and a line without an answer is refused.
        for (int n = i + 1; n > 0; n /= 26) answer += static_cast<char>('a' + n % 26);
        lines += answer + ",Clue number " + std::to_string(i) + "\n";
    }
    WriteText(folder_ + "/many.txt", lines);
    ImportText(folder_ + "/many.txt");
    // Must hold before the save is watched, because the counts below are measured against this
    // number.
    ASSERT_EQ(Model().RowCount(), kClues);
    ASSERT_EQ(form_->StatusText(0), std::to_string(kClues) + " clues imported");

    const ProgressShown shown =
        WatchProgress("Saving changes to the database: ", [&] { ASSERT_TRUE(ui::test::Command(*form_, FileSave)); });
    // The texts seen while the save worked: each says how many clues of all were saved, more each time.
    const std::vector<int> counts = Counts(shown, " of " + std::to_string(kClues) + " clues");
    // Counts skips texts without the prefix, so equal sizes mean that no other text came in
    // between.
    ASSERT_EQ(counts.size(), shown.texts.size()) << "no other text showed while the save worked";
    ASSERT_GE(counts.size(), 3U) << "the save let the window paint while it worked";
    // is_sorted would accept equal neighbours, but WatchProgress does not store the same text
    // twice running, and the total in the text is fixed. Together this means the number grows from
    // one text to the next.
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
    EXPECT_EQ(counts.back(), kClues);
    EXPECT_TRUE(shown.drawn);
    EXPECT_EQ(form_->StatusText(0), "Changes saved to the database");
    EXPECT_FALSE(Model().Modified());
    // Imported clues are stored as rich text.
    EXPECT_EQ(Sqlite3(path_, "select count(*) from clue where entryClue like '%Clue number %'"),
              std::to_string(kClues) + "\n");
    EXPECT_EQ(Sqlite3(path_, "pragma integrity_check"), "ok\n");
}

// A long text import says in the status bar below its dialog which line of all it has read, more
// each time, while the windows keep being painted, then how many clues it imported.
TEST_F(PelmarshDialogsTest, ImportingManyLinesShowsHowFarItReadAndThenWhatItImported) {
    // Enough lines for the import to show its progress several times; the test needs three
    // different counts at the least.
    constexpr int kLines = 12000;
    std::string lines;
    for (int i = 0; i < kLines; ++i)
        lines += "answer" + std::to_string(i % 7) + ",Clue number " + std::to_string(i) + "\n";
    WriteText(folder_ + "/many.txt", lines);
    const ProgressShown shown =
        WatchProgress("Importing clues from the text file: line ", [&] { ImportText(folder_ + "/many.txt"); });
    const std::vector<int> counts = Counts(shown, " of " + std::to_string(kLines));
    // Unlike the saving test, this one lets other status texts appear while the work runs and
    // looks just at those with the prefix.
    ASSERT_GE(counts.size(), 3U) << "the import let the windows paint while it read";
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
    EXPECT_EQ(counts.back(), kLines);
    EXPECT_TRUE(shown.drawn);
    EXPECT_EQ(form_->StatusText(0), std::to_string(kLines) + " clues imported");
    EXPECT_EQ(Model().RowCount(), kLines);
}

// A file that is no clue database is named in the program's own words, as File > Open names it.
TEST_F(PelmarshDialogsTest, AFailedDatabaseImportNamesTheFileAndKeepsTheRows) {
    // Plain text under the extension of a clue database, so the name cannot give away that the
    // import must fail.
    WriteText(folder_ + "/text.lvc", "not a database, only text\n");
    const std::vector<unsigned char> source = ReadBytes(folder_ + "/text.lvc");
    const std::vector<unsigned char> database = ReadBytes(path_);
    ui::test::AnswerMessageBoxes boxes({ui::IdOk});
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        // With no file named there is nothing to import, so OK may not be enabled while the box is
        // empty.
        EXPECT_FALSE(dialog.Item(ui::IdOk).IsEnabled() &&
                     dialog.Item(TImportDatabaseFile::DatabaseFile).Text().empty());
        ui::test::Type(dialog, TImportDatabaseFile::DatabaseFile, folder_ + "/text.lvc");
        ui::test::Click(dialog, ui::IdOk);
        // The failure leaves the dialog open for another choice, which is why Cancel has to end it
        // here.
        EXPECT_TRUE(dialog.IsVisible());
        ui::test::Click(dialog, ui::IdCancel);
    });
    ASSERT_TRUE(ui::test::Command(*form_, ImportClueDatabase));
    ASSERT_EQ(boxes.Shown().size(), 1U);
    EXPECT_EQ(boxes.Shown()[0].text,
              folder_ + "/text.lvc is not a Lorivane Clue Database, or it is damaged (file is not a database).");
    EXPECT_EQ(boxes.Shown()[0].caption, "Clue Database Access Failed");
    EXPECT_EQ(Model().RowCount(), 5);
    EXPECT_FALSE(Model().Modified());
    // Neither file may change: the one that was refused is still the text it was, and the open
    // database has not been written to.
    EXPECT_EQ(ReadBytes(folder_ + "/text.lvc"), source);
    EXPECT_EQ(ReadBytes(path_), database);
}

TEST_F(PelmarshDialogsTest, NewChecksTheNameAndReportsADamagedMappingFile) {
    // The dot is refused along with the characters a path cannot take; the form adds the extension
    // .lvc itself, as the paths below show.
    EXPECT_FALSE(IsValidDatabaseName("my clues.2024"));
    for (const char c : std::string("\\\"<>:/|.*?")) EXPECT_FALSE(IsValidDatabaseName(std::string("a") + c)) << c;
    EXPECT_TRUE(IsValidDatabaseName("my clues"));

    WriteText(folder_ + "/bad.kzm", "a=A\n\n");
    ui::test::AnswerMessageBoxes boxes({ui::IdOk, ui::IdOk});
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        EXPECT_EQ(dialog.Item(TNewForm::MappingBox).Text(), ProgramFolder() + "default.kzm");
        ui::test::Type(dialog, TNewForm::FolderBox, folder_);
        ui::test::Type(dialog, TNewForm::DatabaseBox, "my clues.2024");
        // This OK is refused for the name alone. The dialog stays, and the name is typed again
        // before the mapping file is put to the test.
        ui::test::Click(dialog, ui::IdOk);
        ui::test::Type(dialog, TNewForm::DatabaseBox, "my clues");
        ChooseMapping(dialog, folder_ + "/bad.kzm");
        ui::test::Click(dialog, ui::IdOk);
    });
    ASSERT_TRUE(ui::test::Command(*form_, FileNew));
    ASSERT_EQ(boxes.Shown().size(), 2U);
    EXPECT_EQ(boxes.Shown()[0].text, "my clues.2024 includes invalid characters.");
    EXPECT_EQ(boxes.Shown()[0].caption, "Invalid Characters In Database Name");
    EXPECT_EQ(boxes.Shown()[1].text,
              "Alphabet mapping file error at line 2: a line is a character and =, then the "
              "letter it stands for or nothing");
    EXPECT_EQ(boxes.Shown()[1].caption, "Clue Database Creation Failed");
    // A mapping file that cannot be used must not leave a half-made database behind.
    EXPECT_FALSE(std::filesystem::exists(folder_ + "/my clues.lvc"));
    EXPECT_TRUE(Model().IsOpen()) << "the database that was open stays open";

    ui::test::WhenModal([&](ui::Dialog& dialog) {
        // The name starts empty again, while the folder is not typed a second time: the path
        // checked below shows that it was remembered.
        EXPECT_EQ(dialog.Item(TNewForm::DatabaseBox).Text(), "");
        ui::test::Type(dialog, TNewForm::DatabaseBox, "my clues");
        ChooseMapping(dialog, ProgramFolder() + "default.kzm");
        ui::test::Click(dialog, ui::IdOk);
    });
    ASSERT_TRUE(ui::test::Command(*form_, FileNew));
    EXPECT_TRUE(Model().IsOpen());
    EXPECT_EQ(Model().Databases().GetPath(0), folder_ + "/my clues.lvc");
    // The default mapping gives the accented letter as a plain E, raises the others to capitals
    // and drops the hyphens.
    EXPECT_EQ(Model().AnswerLetters("caf\xE9-au-lait"), "CAFEAULAIT");
}

// The mapping file's box takes no typing: the file is chosen by its Change... button, whose chooser
// says what it chooses. A New that fails leaves the database that was open open, with the rows it
// showed.
TEST_F(PelmarshDialogsTest, NewTakesAChosenMappingFileAndAFailedNewKeepsTheOpenDatabase) {
    WriteText(folder_ + "/bad.kzm", "a=A\n\n");
    WriteText(folder_ + "/hyphen.kzm", "-=\n");
    std::string chooserTitle;
    ui::test::AnswerMessageBoxes boxes({ui::IdOk});
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        // Remembered because the box has to show this same text after the attempt to type into it.
        const std::string offered = dialog.Item(TNewForm::MappingBox).Text();
        ui::test::Type(dialog, TNewForm::MappingBox, folder_ + "/bad.kzm");
        EXPECT_EQ(dialog.Item(TNewForm::MappingBox).Text(), offered) << "typing changes nothing";
        EXPECT_TRUE(ui::test::Type(dialog, TNewForm::FolderBox, folder_));
        EXPECT_TRUE(ui::test::Type(dialog, TNewForm::DatabaseBox, "typed"));
        chooserTitle = ChooseMapping(dialog, folder_ + "/bad.kzm");
        EXPECT_EQ(dialog.Item(TNewForm::MappingBox).Text(), folder_ + "/bad.kzm");
        ui::test::Click(dialog, ui::IdOk);
    });
    ASSERT_TRUE(ui::test::Command(*form_, FileNew));
    EXPECT_EQ(chooserTitle, "Alphabet Mapping File");
    ASSERT_EQ(boxes.Shown().size(), 1U);
    EXPECT_EQ(boxes.Shown()[0].text.rfind("Alphabet mapping file error at line 2", 0), 0U) << boxes.Shown()[0].text;
    EXPECT_FALSE(std::filesystem::exists(folder_ + "/typed.lvc"));
    ASSERT_TRUE(Model().IsOpen());
    // The path, the rows and the title together show that the old database was not closed and
    // opened again as an empty one.
    EXPECT_EQ(Model().Databases().GetPath(0), path_);
    EXPECT_EQ(Model().RowCount(), 5);
    EXPECT_EQ(form_->Text(), "clues.lvc - Pelmarsh");

    ui::test::WhenModal([&](ui::Dialog& dialog) {
        // The folder is left as it stands from the first attempt, so name and mapping are enough.
        EXPECT_TRUE(ui::test::Type(dialog, TNewForm::DatabaseBox, "typed"));
        ChooseMapping(dialog, folder_ + "/hyphen.kzm");
        ui::test::Click(dialog, ui::IdOk);
    });
    ASSERT_TRUE(ui::test::Command(*form_, FileNew));
    ASSERT_TRUE(Model().IsOpen());
    EXPECT_EQ(Model().Databases().GetPath(0), folder_ + "/typed.lvc");
    // This mapping has a line for the hyphen and none for x or y, and these pass through
    // unchanged. The default mapping would have given capitals, so the result also tells which
    // file was used.
    EXPECT_EQ(Model().AnswerLetters("x-y"), "xy") << "the chosen mapping drops hyphens";
}

// A mapping file that cannot make a database is reported with its line and what is wrong there.
TEST_F(PelmarshDialogsTest, AMappingFileErrorSaysWhatIsWrongWithTheLine) {
    const struct {
        const char* name;
        const char* text;
        const char* message;
    } cases[] = {
        {"polish.kzm", "a=A\n\xC5\x82=l\n",
         "Alphabet mapping file error at line 2: it holds a character that the clue database cannot store"},
        {"blank.kzm", "a=A\nb=B\n\n",
         "Alphabet mapping file error at line 3: a line is a character and =, then the letter it stands for or "
         "nothing"},
        {"missing.kzm", nullptr, "Alphabet mapping file error at line 0: the file cannot be read"},
    };
    for (const auto& c : cases) {
        const std::string mapping = folder_ + "/" + c.name;
        if (c.text) WriteText(mapping, c.text);
        ui::test::AnswerMessageBoxes boxes({ui::IdOk});
        ui::test::WhenModal([&](ui::Dialog& dialog) {
            ui::test::Type(dialog, TNewForm::FolderBox, folder_);
            ui::test::Type(dialog, TNewForm::DatabaseBox, "mapped");
            ChooseMapping(dialog, mapping);
            ui::test::Click(dialog, ui::IdOk);
        });
        ASSERT_TRUE(ui::test::Command(*form_, FileNew)) << c.name;
        ASSERT_EQ(boxes.Shown().size(), 1U) << c.name;
        EXPECT_EQ(boxes.Shown()[0].text, c.message);
        EXPECT_EQ(boxes.Shown()[0].caption, "Clue Database Creation Failed");
        // The same name serves for the three cases, so a file left by one of them would also
        // disturb the next.
        EXPECT_FALSE(std::filesystem::exists(folder_ + "/mapped.lvc")) << c.name;
    }
}

// On a fresh account with no documents folder, a new database, a text import into it, saving and
// compacting write nothing into the program folder: the database is made in the home folder.
TEST_F(PelmarshDialogsTest, AFreshAccountsWorkWritesNothingIntoTheProgramFolder) {
    const std::string programFolder = ProgramFolder();
    // Listed before anything is done, for comparison with a second listing at the end.
    const program_folder_test::Listing before = program_folder_test::ListFolder(programFolder);
    // Puts a home folder of its own in place for as long as this object lives, which is until the
    // end of the test.
    program_folder_test::FreshHome fresh(folder_ + "/home");
    const std::string home = folder_ + "/home/";
    ui::test::AnswerMessageBoxes boxes;
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        // No folder is typed: the one the dialog offers is what the test is about.
        ui::test::Type(dialog, TNewForm::DatabaseBox, "my clues");
        ui::test::Click(dialog, ui::IdOk);
    });
    ASSERT_TRUE(ui::test::Command(*form_, FileNew));
    ASSERT_TRUE(Model().IsOpen());
    EXPECT_EQ(Model().Databases().GetPath(0), home + "my clues.lvc");
    WriteText(home + "import.txt", "\xC3\xA9p\xC3\xA9\x65,Fencing sword\n");
    ImportText(home + "import.txt");
    EXPECT_EQ(Model().RowCount(), 1);
    ASSERT_TRUE(ui::test::Command(*form_, FileSave));
    ASSERT_TRUE(ui::test::Command(*form_, FileCompact));
    // front() is safe to write here although the list should be empty, since googletest evaluates
    // the message just when the expectation fails.
    EXPECT_TRUE(boxes.Shown().empty()) << boxes.Shown().front().caption << ": " << boxes.Shown().front().text;
    EXPECT_EQ(program_folder_test::Changes(before, program_folder_test::ListFolder(programFolder)),
              std::vector<std::string>{});
}

// Every text of the main window and of each form its menus open shows whole, with the values
// they start with, the list's rows at the columns' first widths included; each shows the
// program's icon in its title bar.
TEST_F(PelmarshDialogsTest, EveryFormShowsItsTextsWholeAndTheProgramsIcon) {
    constexpr int kIconSide = 32;
    // The call returns the texts that are cut off, so an empty list is the good result and a
    // failure prints the texts concerned.
    EXPECT_EQ(ui::test::ClippedTextsOnScreen(ui::test::ListRows::Checked), std::vector<std::string>{})
        << "the main window";
    EXPECT_TRUE(IsDrawn(form_->Icon(kIconSide))) << "the main window";
    // Crossword Info works on the chosen clue, so a row is chosen before the commands run.
    ASSERT_TRUE(ui::test::Choose(form_->Client(), ClueGrid, 0));
    for (const int command : {FileNew, FileInfo, ClueCrosswordInfo, ImportCrosswordFiles, ImportTextFile,
                              ImportClueDatabase, ExportTextFile, HelpAbout}) {
        // Without this flag a command that opened no dialog would pass, because the checks inside
        // the handler would not run.
        bool shown = false;
        ui::test::WhenModal([&](ui::Dialog& dialog) {
            shown = true;
            EXPECT_EQ(ui::test::ClippedTextsOnScreen(ui::test::ListRows::Checked), std::vector<std::string>{})
                << dialog.Text();
            EXPECT_TRUE(IsDrawn(dialog.Icon(kIconSide))) << dialog.Text();
            // Ends the dialog directly, which works alike for these forms whatever buttons they
            // have.
            dialog.EndDialog(ui::IdCancel);
        });
        ASSERT_TRUE(ui::test::Command(*form_, command)) << command;
        EXPECT_TRUE(shown) << command;
    }
    // The clue editor, on a stored clue and on a new one, with its date.
    TClueEditor editor(*form_);
    // The main window now uses this local editor, so the two commands below open it where the test
    // can reach it.
    form_->SetEditor(&editor);
    for (const int command : {ClueOpen, ClueAdd}) {
        ASSERT_TRUE(ui::test::Command(*form_, command)) << command;
        ASSERT_TRUE(editor.IsVisible()) << command;
        EXPECT_EQ(ui::test::ClippedTextsOnScreen(ui::test::ListRows::Checked), std::vector<std::string>{})
            << editor.Text();
        EXPECT_TRUE(IsDrawn(editor.Icon(kIconSide))) << editor.Text();
        // The editor is not modal, so it is closed by its button before the next command uses it
        // again.
        ASSERT_TRUE(ui::test::Click(editor, TClueEditor::CloseButton));
    }
    // The editor dies at the end of this test and the main window later, in TearDown, so the
    // window must not keep its address.
    form_->SetEditor(nullptr);
    TCompactDatabaseForm compact(*form_);
    // Run shows the form, calls the given work and then shows the outcome. That allows both states
    // to be looked at without compacting a real database.
    compact.Run([&](std::string&) {
        EXPECT_EQ(ui::test::ClippedTextsOnScreen(ui::test::ListRows::Checked), std::vector<std::string>{})
            << "compacting";
        return true;
    });
    EXPECT_EQ(ui::test::ClippedTextsOnScreen(ui::test::ListRows::Checked), std::vector<std::string>{}) << "compacted";
    // The form stays after the work and keeps the main window disabled until OK is pressed.
    ui::test::Click(compact, ui::IdOk);
}

TEST_F(PelmarshDialogsTest, CompactingShowsItsMessageFirstThenTheOutcome) {
    TCompactDatabaseForm compact(*form_);
    // These checks run as the work itself, so they see the window as a user does during a long
    // compacting. OK, Escape and the title bar must not offer a way out, since the work cannot be
    // broken off.
    compact.Run([&](std::string&) {
        EXPECT_TRUE(compact.IsVisible());
        EXPECT_FALSE(compact.HasTitleBarButtons());
        EXPECT_EQ(compact.Item(TCompactDatabaseForm::Message).Text(), "Compacting in progress. Please wait.");
        EXPECT_FALSE(compact.Item(ui::IdOk).IsEnabled());
        EXPECT_FALSE(form_->IsEnabled());
        EXPECT_TRUE(IsDrawn(compact.Grab()));
        ui::test::PressKey(compact, 0, ui::KeyEscape);
        EXPECT_TRUE(compact.IsVisible());
        // The result decides the message that follows: true leads to the text about success.
        return true;
    });
    EXPECT_EQ(compact.Item(TCompactDatabaseForm::Message).Text(), "Compacting completed successfully.");
    // The main window is still locked while the outcome is shown; pressing OK gives it back.
    EXPECT_FALSE(form_->IsEnabled());
    ASSERT_TRUE(ui::test::Click(compact, ui::IdOk));
    EXPECT_FALSE(compact.IsVisible());
    EXPECT_TRUE(form_->IsEnabled());

    // A file with deleted rows gets smaller.
    RunSql(path_,
           "create table filler(x); with recursive n(i) as (select 1 union all select i+1 from n where i<3000) "
           "insert into filler select randomblob(200) from n; drop table filler;");
    // SQLite keeps the pages of a dropped table as free space in the file. The 3000 blobs of 200
    // bytes, some 600,000 bytes, are what compacting can give back.
    const auto before = std::filesystem::file_size(path_);
    TCompactDatabaseForm real(*form_);
    real.Compact(Model().Databases(), 0);
    EXPECT_EQ(real.Item(TCompactDatabaseForm::Message).Text(), "Compacting completed successfully.");
    ui::test::Click(real, ui::IdOk);
    EXPECT_LT(std::filesystem::file_size(path_), before);
    // Besides being smaller, the rewritten file has to be a sound database.
    EXPECT_EQ(RunSql(path_, "pragma integrity_check"), std::vector<std::string>{"ok"});
}

TEST_F(PelmarshDialogsTest, CompactingAReadOnlyDatabaseShowsSqlitesRefusal) {
    std::string error;
    // Opened again in read-only mode, so that SQLite itself refuses the work when the form
    // attempts it.
    ASSERT_TRUE(Model().OpenDatabase(path_, ClueDatabaseModel::OpenReadOnly, nullptr, "", error)) << error;
    TCompactDatabaseForm compact(*form_);
    compact.Compact(Model().Databases(), 0);
    EXPECT_EQ(compact.Item(TCompactDatabaseForm::Message).Text(), "Compacting failed because:");
    // The reason is SQLite's own wording, so the test asks for a text and does not fix what it
    // says.
    EXPECT_FALSE(compact.Item(TCompactDatabaseForm::Supplementary).Text().empty());
    ui::test::Click(compact, ui::IdOk);
}

// SQLite's "database or disk is full" says neither which: the window says the disk is full first.
TEST_F(PelmarshDialogsTest, CompactingOnAFullDiskSaysTheDiskIsFull) {
    FullFileSystem disk(folder_ + "/disk", {path_});
    // Making the small disk can be refused on the machine the test runs on; the test is then
    // skipped with the reason and does not fail.
    if (!disk.Mounted()) GTEST_SKIP() << disk.Refusal();
    std::string error;
    ASSERT_TRUE(Model().OpenDatabase(disk / "clues.lvc", ClueDatabaseModel::OpenReadWrite, nullptr, "", error))
        << error;
    // Read from the copy on the full disk and not from path_, because that copy is the database
    // being compacted.
    const std::vector<unsigned char> before = ReadBytes(disk / "clues.lvc");
    TCompactDatabaseForm compact(*form_);
    compact.Compact(Model().Databases(), 0);
    EXPECT_EQ(compact.Item(TCompactDatabaseForm::Message).Text(), "Compacting failed because:");
    EXPECT_EQ(compact.Item(TCompactDatabaseForm::Supplementary).Text(),
              "The disk is full; SQLite says: database or disk is full.");
    ui::test::Click(compact, ui::IdOk);
    // Compacting that fails halfway has to leave the database byte for byte as it was.
    EXPECT_TRUE(ReadBytes(disk / "clues.lvc") == before);
}

TEST_F(PelmarshDialogsTest, DatabaseInfoShowsALongDescriptionWholeAndWritesOnlyAChange) {
    const std::string longText(300, 'd');
    // Written past the form, straight into the database, so that the form finds a long text it did
    // not store itself.
    RunSql(path_, "update info set description='" + longText + "'");
    const std::vector<unsigned char> before = ReadBytes(path_);
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        EXPECT_EQ(dialog.Item(TPropertiesForm::DescriptionBox).Text(), longText);
        EXPECT_EQ(dialog.Item(TPropertiesForm::CluesBox).Text(), "5");
        EXPECT_EQ(dialog.Item(TPropertiesForm::DatabaseBox).Text(), path_);
        Screenshot(dialog, "pelmarsh-database-info");
        // OK without a change: the bytes compared below show that nothing was written.
        ui::test::Click(dialog, ui::IdOk);
    });
    ASSERT_TRUE(ui::test::Command(*form_, FileInfo));
    EXPECT_EQ(ReadBytes(path_), before);

    ui::test::WhenModal([&](ui::Dialog& dialog) {
        // Twenty characters more than the limit are typed; the database then holds the first
        // kDescriptionLimit of them.
        ui::test::Type(dialog, TPropertiesForm::DescriptionBox, std::string(kDescriptionLimit + 20, 'n'));
        ui::test::Click(dialog, ui::IdOk);
    });
    ASSERT_TRUE(ui::test::Command(*form_, FileInfo));
    EXPECT_EQ(RunSql(path_, "select description from info"),
              std::vector<std::string>{std::string(kDescriptionLimit, 'n')});

    ui::test::WhenModal([&](ui::Dialog& dialog) {
        ui::test::Type(dialog, TPropertiesForm::DescriptionBox, "escaped");
        // Escape gives up the typed text, so the query below has to find the description of the
        // step before.
        ui::test::PressKey(dialog, TPropertiesForm::DescriptionBox, ui::KeyEscape);
    });
    ASSERT_TRUE(ui::test::Command(*form_, FileInfo));
    EXPECT_EQ(RunSql(path_, "select description from info"),
              std::vector<std::string>{std::string(kDescriptionLimit, 'n')});

    // A read-only database: the description cannot be typed into and OK writes nothing.
    std::string error;
    // Opening anew replaces the writable database in the model, so the form has to take its state
    // from this one.
    ASSERT_TRUE(Model().OpenDatabase(path_, ClueDatabaseModel::OpenReadOnly, nullptr, "", error)) << error;
    const std::vector<unsigned char> readOnly = ReadBytes(path_);
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        ui::test::Type(dialog, TPropertiesForm::DescriptionBox, "typed");
        EXPECT_EQ(dialog.Item(TPropertiesForm::DescriptionBox).Text(), std::string(kDescriptionLimit, 'n'));
        ui::test::Click(dialog, ui::IdOk);
    });
    // No answer is prepared, because OK on a read-only database must not lead to a message.
    ui::test::AnswerMessageBoxes boxes;
    ASSERT_TRUE(ui::test::Command(*form_, FileInfo));
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(ReadBytes(path_), readOnly);
}

TEST_F(PelmarshDialogsTest, CrosswordInfoMarksTheCrosswordChangedAndKeepsAnAddedOne) {
    TCrosswordInfoForm info(form_.get());
    KZDatabaseList::CrosswordRow stored;
    stored.displayName = "week1";
    stored.crosswordFile = "/puzzles/week1.lvm";
    stored.crosswordTitle = "Morning";
    // A copy that differs in its state alone, so a different outcome can only come from that
    // state.
    KZDatabaseList::CrosswordRow added = stored;
    added.state = KZDatabaseList::kAdd;
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        EXPECT_EQ(dialog.Text(), "week1 - Crossword Info");
        EXPECT_EQ(dialog.Item(TCrosswordInfoForm::CrosswordBox).Text(), "/puzzles/week1.lvm");
        Screenshot(dialog, "pelmarsh-crossword-info");
        ui::test::Click(dialog, ui::IdOk);
    });
    EXPECT_EQ(info.Edit(stored), ui::IdOk);
    // OK marks the crossword as changed although nothing was typed.
    EXPECT_EQ(stored.state, KZDatabaseList::kChanged);
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        ui::test::Type(dialog, TCrosswordInfoForm::TitleBox, "Dawn");
        ui::test::Click(dialog, ui::IdOk);
    });
    EXPECT_EQ(info.Edit(added), ui::IdOk);
    // kAdd has to survive the edit: the crossword is still to be added, and kChanged would hide
    // that.
    EXPECT_EQ(added.state, KZDatabaseList::kAdd);
    EXPECT_EQ(added.crosswordTitle, "Dawn");

    // Through the window: the rows of the crossword need a save, which stores the new title.
    Model().SelectOnly(0);
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        ui::test::Type(dialog, TCrosswordInfoForm::TitleBox, "Renamed");
        ui::test::Click(dialog, ui::IdOk);
    });
    ASSERT_TRUE(ui::test::Command(*form_, ClueCrosswordInfo));
    EXPECT_EQ(form_->StatusText(0), "Crossword information updated");
    ASSERT_TRUE(ui::test::Command(*form_, FileSave));
    // The new title is in one record, so the save changed one crossword and did not spread the
    // title to others.
    EXPECT_EQ(RunSql(path_, "select count(*) from crossword where crosswordTitle='Renamed'"),
              std::vector<std::string>{"1"});
}

// Each form the menus open keeps its position, size and maximised state when it closes; the
// about box keeps only its position.
TEST_F(PelmarshDialogsTest, FormsKeepTheirPositionSizeAndStateWhenClosed) {
    ASSERT_TRUE(ui::test::Choose(form_->Client(), ClueGrid, 0));
    // The second value is the start of the names under which the form stores its place, as in
    // NewFormLeft.
    const std::pair<int, const char*> forms[] = {
        {FileNew, "NewForm"},
        {FileInfo, "PropertiesForm"},
        {ClueCrosswordInfo, "CrosswordInfoForm"},
        {ImportCrosswordFiles, "ImportCrosswordFiles"},
        {ImportTextFile, "ImportTextFile"},
        {ImportClueDatabase, "ImportDatabaseFile"},
        {HelpAbout, "AboutForm"},
    };
    for (const auto& [command, name] : forms) {
        // Escape is a way to close that these forms share, and it shows that the place is kept
        // when a form is cancelled.
        ui::test::WhenModal([](ui::Dialog& dialog) { ui::test::PressKey(dialog, 0, ui::KeyEscape); });
        ASSERT_TRUE(ui::test::Command(*form_, command)) << name;
        const Persist settings(Persist::kRead);
        const bool aboutBox = std::string(name) == "AboutForm";
        for (const char* value : {"Left", "Top", "Width", "Height", "Maximized"}) {
            std::string text;
            const bool positionOnly = std::string(value) == "Left" || std::string(value) == "Top";
            // ReadString tells whether the value exists. For the about box that is expected of
            // Left and Top and not of Width, Height and Maximized; for the other forms it is
            // expected of all five.
            EXPECT_EQ(settings.ReadString(std::string(name) + value, text), positionOnly || !aboutBox) << name << value;
        }
    }
}

TEST_F(PelmarshDialogsTest, AboutShowsTheProgramAndItsLinksGoToTheDesktop) {
    // Collects the addresses handed to the desktop, so that the clicks can be compared with what
    // they would open.
    ui::test::RecordDesktopUrls urls;
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        EXPECT_EQ(dialog.Text(), "About Pelmarsh");
        Screenshot(dialog, "pelmarsh-about");
        // The program's picture is on screen beside its name: its square is not one flat colour.
        ui::PumpWaitingPaints();
        // Taken after the waiting paints have run, since pixels read earlier could be those of a
        // window not yet drawn.
        const ui::Image shown = ui::test::ShownOnScreen(dialog);
        const ui::Rect picture = dialog.Item(TAboutForm::Picture).Bounds();
        ASSERT_GT(picture.right, picture.left);
        // The picture has to end above the first link, so its square holds nothing of the link's
        // text.
        ASSERT_LE(picture.bottom, dialog.Item(TAboutForm::MailSupportLink).Bounds().top);
        bool pictureDrawn = false;
        // Both loops stop at the edge of the grabbed image as well, so that no pixel outside it is
        // asked for when the picture reaches beyond.
        for (int y = picture.top; y < std::min(picture.bottom, shown.Height()); ++y)
            for (int x = picture.left; x < std::min(picture.right, shown.Width()); ++x)
                pictureDrawn = pictureDrawn || shown.Pixel(x, y) != shown.Pixel(picture.left, picture.top);
        EXPECT_TRUE(pictureDrawn);
        for (const int link : {TAboutForm::MailSupportLink, TAboutForm::HomePageLink}) {
            EXPECT_TRUE(dialog.Item(link).IsLinkLook()) << link;
            EXPECT_NE(dialog.Item(link).Font().underline, 0) << link << ": drawn as a link";
        }
        // A click on a link leaves the box open, so the second link can be clicked and Escape is
        // still needed.
        ui::test::Click(dialog, TAboutForm::MailSupportLink);
        ui::test::Click(dialog, TAboutForm::HomePageLink);
        ui::test::PressKey(dialog, 0, ui::KeyEscape);
    });
    ASSERT_TRUE(ui::test::Command(*form_, HelpAbout));
    // The addresses come in the order of the clicks. In the mail address the blanks of the subject
    // are written %20, as a URL requires.
    EXPECT_EQ(urls.Urls(),
              (std::vector<std::string>{
                  std::string("mailto:") + kSupportAddress + "?subject=Lorivane%20Support%20Request", kHomePage}));
}

// The addresses are reached by the keys, to be copied: the box opens with OK focused, Tab goes
// round the two addresses and OK, and each label's letter gives its address the focus with the
// whole text selected; no key types into an address or opens it, and Enter still presses OK.
TEST_F(PelmarshDialogsTest, AboutsAddressesAreReachedByTheKeysAndCopied) {
    using A = TAboutForm;
    ui::test::RecordDesktopUrls urls;
    bool closed = false;
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        const auto focused = [&](int id) { return dialog.Item(id).HasFocus(); };
        EXPECT_TRUE(focused(ui::IdOk));
        // Three presses make one round and end at OK, where it began. The casts give the list one
        // type, as the ids come from different places.
        for (const int next : {int(A::MailSupportLink), int(A::HomePageLink), int(ui::IdOk)}) {
            ASSERT_TRUE(ui::test::PressKeyInFocus(dialog, ui::KeyTab));
            EXPECT_TRUE(focused(next)) << next;
        }
        const struct {
            char letter;
            int id;
            std::string text;
        } cases[] = {{'e', A::MailSupportLink, kSupportAddress}, {'p', A::HomePageLink, kHomePage}};
        for (const auto& c : cases) {
            ASSERT_TRUE(ui::test::PressAltLetterInFocus(dialog, c.letter)) << c.letter;
            ASSERT_TRUE(focused(c.id)) << c.letter;
            // The selection is what makes the copy below work at once: Ctrl+C takes the selected
            // text.
            EXPECT_TRUE(dialog.Item(c.id).IsAllSelected()) << c.letter;
            ASSERT_TRUE(ui::test::PressKeyInFocus(dialog, 'C', ui::ControlHeld));
            EXPECT_EQ(ui::ClipboardText(), c.text);
            ui::test::TypeInFocus(dialog, "x");
            ui::test::PressKeyInFocus(dialog, ui::KeySpace);
            // The letter and the blank were typed while the whole text was selected; a box that
            // took typing would have replaced the address with them.
            EXPECT_EQ(dialog.Item(c.id).Text(), c.text);
        }
        // The focus is still in the second address at this point, so this shows that Enter reaches
        // OK from there.
        ASSERT_TRUE(ui::test::PressKeyInFocus(dialog, ui::KeyReturn));
        closed = !dialog.IsVisible();
    });
    ASSERT_TRUE(ui::test::Command(*form_, HelpAbout));
    EXPECT_TRUE(closed);
    // No address was opened along the way, neither by the blank nor by Enter.
    EXPECT_EQ(urls.Urls(), std::vector<std::string>{});
}

TEST_F(PelmarshDialogsTest, EachFormsHelpButtonAndF1ShowItsOwnPage) {
    // One help object serves the whole program, so its state outlasts a test. The unknown contexts
    // are therefore cleared before the checks, and the book is set back at the end.
    ui::Help& help = ui::Help::Instance();
    help.SetBook(ui::Help::PelmarshBook);
    help.ForgetUnknownContexts();
    struct Case {
        int command;
        int helpButton;
        const char* topic;
    };
    // Import and export of text are one form in two modes, so they share the help button's id and
    // the page.
    const Case cases[] = {
        {FileNew, TNewForm::HelpButton, "pelmarsh-database.html#t107"},
        {FileInfo, TPropertiesForm::HelpButton, "pelmarsh-database.html#t108"},
        {ClueCrosswordInfo, TCrosswordInfoForm::HelpButton, "pelmarsh-editor.html#t102"},
        {ImportCrosswordFiles, TImportCrosswordFiles::HelpButton, "pelmarsh-import.html#t105"},
        {ImportTextFile, TImportTextFile::HelpButton, "pelmarsh-import.html#t106"},
        {ExportTextFile, TImportTextFile::HelpButton, "pelmarsh-import.html#t106"},
        {ImportClueDatabase, TImportDatabaseFile::HelpButton, "pelmarsh-import.html#t104"},
    };
    Model().SelectOnly(0);
    for (const Case& c : cases) {
        std::string byButton;
        std::string byKey;
        ui::test::WhenModal([&](ui::Dialog& dialog) {
            EXPECT_TRUE(ui::test::Click(dialog, c.helpButton)) << c.topic;
            byButton = help.ShownTopic();
            // Closed in between, so that F1 has to open the page itself and cannot find the one
            // the button left.
            help.CloseWindow();
            EXPECT_TRUE(ui::test::PressKey(dialog, 0, ui::KeyF1));
            byKey = help.ShownTopic();
            help.CloseWindow();
            ui::test::Click(dialog, ui::IdCancel);
        });
        ASSERT_TRUE(ui::test::Command(*form_, c.command)) << c.topic;
        EXPECT_EQ(byButton, c.topic);
        EXPECT_EQ(byKey, c.topic);
    }
    std::string about;
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        ui::test::PressKey(dialog, 0, ui::KeyF1);
        about = help.ShownTopic();
        ui::test::PressKey(dialog, 0, ui::KeyEscape);
    });
    ASSERT_TRUE(ui::test::Command(*form_, HelpAbout));
    EXPECT_EQ(about, "pelmarsh.html#t100");
    // With no dialog open, F1 in the list leads to the page about the main window.
    ASSERT_TRUE(ui::test::PressKey(form_->Client(), ClueGrid, ui::KeyF1));
    EXPECT_EQ(help.ShownTopic(), "pelmarsh-window.html#t103");
    // Stays empty when the forms asked for help on subjects the book knows, whatever page was
    // shown.
    EXPECT_TRUE(help.UnknownContexts().empty());
    help.CloseWindow();
    // Puts back the book that other tests may count on, as the help object lives on.
    help.SetBook(ui::Help::LorivaneBook);
}

// A modal dialog that ends, with or without its progress window shown over it, leaves the main
// window taking the keys with the focus where it was: the list the search left it in.
TEST_F(PelmarshDialogsTest, AfterAnImportTheMainWindowTakesTheKeysAgain) {
    const std::string tree = folder_ + "/tree";
    std::filesystem::create_directories(tree);
    WriteText(tree + "/a.lvm", "[Lorivane 60]\n[Light 0 0 5 0]\nClue=Still water\nAnswer=lake\n");
    ASSERT_TRUE(ui::test::Choose(form_->Client(), ClueGrid, 0));
    // Lets waiting messages about focus and activation arrive first, so that the starting state is
    // settled before it is checked.
    ui::PumpWaitingMessages();
    ASSERT_TRUE(form_->IsActive());
    // OK runs the harvest with its progress window, while Cancel ends the dialog without one; the
    // window has to come back the same in both cases.
    for (const int button : {ui::IdOk, ui::IdCancel}) {
        SCOPED_TRACE(button);
        // The first round leaves unsaved rows, so the second may be asked whether to save them;
        // the answer is No.
        ui::test::AnswerMessageBoxes boxes({ui::IdNo});
        ui::test::WhenModal([&](ui::Dialog& dialog) {
            ui::test::Type(dialog, TImportCrosswordFiles::FolderBox, tree);
            ui::test::Click(dialog, button);
        });
        ASSERT_TRUE(ui::test::ClickMenuTitle(*form_, 2));
        ASSERT_TRUE(ui::test::PressMenuKey(*form_, 'C'));
        EXPECT_EQ(ui::test::DropModalSteps(), 0U);
        // Focus and activation can still be under way when the command returns, so the waiting
        // messages are handled before the checks.
        ui::PumpWaitingMessages();
        EXPECT_TRUE(form_->IsActive());
        EXPECT_TRUE(form_->Client().Item(ClueGrid).HasFocus());
    }
}
