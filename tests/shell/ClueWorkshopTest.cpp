#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "../clues/ClueTesting.h"
#include "../dictionary/DictionaryTesting.h"
#include "../platform/RecordingUrlOpener.h"
#include "FillTesting.h"
#include "PdfTesting.h"
#include "ShellTesting.h"
#include "dictionary/KZDictionaryList.h"
#include "document/Grid.h"
#include "gridedit/FillingPropertiesViewWindows.h"
#include "gridedit/GridCommands.h"
#include "gridedit/TableViewWindows.h"
#include "gridedit/WordplayPropertiesViewWindows.h"
#include "gridedit/WordplayViewWindows.h"
#include "persist/FileUtilities.h"
#include "persist/Persist.h"
#include "platform/gdi/RecordingContext.h"
#include "platform/print/PreviewFrame.h"
#include "platform/print/Printer.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Help.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Testing.h"
#include "propview/PVWPathList.h"
#include "richtext/Outputter.h"
#include "wordsearch/LookupConfiguration.h"
#include "wordsearchwindows/DefinitionFrames.h"
#include "wordsearchwindows/PrintPreviewWindowQEL.h"

namespace {

using shell_test::ProgramRun;
using W = WordplayViewWindows;

class ClueWorkshop : public shell_test::SettingsFixture {
protected:
    // The wordplay dictionary and a clue database with two earlier clues of CAT, one of them from a
    // crossword.
    void SetUp() override {
        SettingsFixture::SetUp();
        const std::string words =
            fill_testing::WordList({"cat", "act", "tac", "at", "ta", "bat", "chart", "acts", "heat"}, "wordplay");
        Persist key(SettingsRootKey, Persist::kWrite);
        key.WriteString("WordplayWordplayDictionary", words);
        database =
            testing_clues::MakeDatabase(Path("clues.lvc"), {{"CAT", "Pet", "cat", "2010-01-05 03:04:05", 3, "feline"},
                                                            {"CAT", "Whip", "cat", "2011-01-05 03:04:05", 0}});
        testing_clues::RunSql(database,
                              "insert into crossword values (3,'/puzzles/week 3.lvm','Week','Third','Setter')");
    }

    // The Clue Workshop of the run, opened by its command over the fixture clue database, set as a
    // crossword's ClueDatabase= line sets it.
    W& Open(ProgramRun& run) {
        run.grid.SetClueDatabases(database);
        EXPECT_TRUE(ui::test::Command(run.Frame(), gridcmd::ClueWorkshop));
        return run.View().ClueWorkshopWindow();
    }

    // The workshop opened on the run's first across light and worked on CAT, whose earlier clues
    // it shows first.
    W& OpenOnCat(ProgramRun& run) {
        run.SelectFirstAcross();
        W& window = Open(run);
        Work(window, "CAT");
        EXPECT_EQ(window.ShownPage(), kEarlierCluesPage);
        return window;
    }

    static void Work(W& window, const std::string& answer) {
        EXPECT_TRUE(ui::test::Type(window, W::kAnswer, answer));
        EXPECT_TRUE(ui::test::Click(window, W::kStart));
    }

    static std::string Plain(const MaybeText& rtf) {
        if (!rtf) return {};
        std::string text = ConvertRtf(*rtf, OutputPlainText);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        return text;
    }

    std::string database;
};

TEST_F(ClueWorkshop, EarlierCluesComeFirstAndEachCopyIsOneStep) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    run.SelectFirstAcross();
    W& window = Open(run);
    ASSERT_TRUE(window.IsViewShown());
    Work(window, "CAT");
    EXPECT_TRUE(boxes.Shown().empty());

    // Page 0 first, the clues in date order; Open Crossword only for the clue of a crossword.
    EXPECT_EQ(window.ShownPage(), kEarlierCluesPage);
    ASSERT_EQ(window.EarlierClues().size(), 2u);
    EXPECT_EQ(window.CellText(kEarlierCluesPage, 0, 0), "Pet");
    EXPECT_EQ(window.CellText(kEarlierCluesPage, 0, 2), "clues.lvc");
    EXPECT_GT(window.Wordplay().Count(), 0u);
    ASSERT_TRUE(ui::test::Choose(window, W::kList, 1));
    EXPECT_FALSE(window.IsCommandEnabled(W::kOpenCrossword));
    EXPECT_TRUE(window.IsCommandEnabled(W::kClueMaintainer));
    ASSERT_TRUE(ui::test::Choose(window, W::kList, 0));
    EXPECT_TRUE(window.IsCommandEnabled(W::kOpenCrossword));
    EXPECT_FALSE(window.IsCommandEnabled(W::kPrintPreview));
    ASSERT_TRUE(ui::test::SavePng(window.Grab(), LV_TEST_TMP_DIR + "/clue-workshop-clues.png"));

    Light* light = run.grid.CellAt(0, 0)->GetLight(true);
    ASSERT_TRUE(window.OnCommand(W::kCopyToLight));
    EXPECT_EQ(Plain(light->Clue()), "Pet");
    EXPECT_EQ(light->Comment(), MaybeText("feline"));
    EXPECT_EQ(run.grid.UndoDescription(), "Copy To Light");

    // Page 1: Copy To Clue sets the clue only, deleted letters in brackets.
    ASSERT_TRUE(ui::test::Choose(window, TabbyPropertiesViewWindows::kTabControlId, kWordplayPage));
    EXPECT_EQ(window.ShownPage(), kWordplayPage);
    int chart = -1;
    for (int row = 0; row < static_cast<int>(window.Wordplay().Count()); ++row)
        if (window.Wordplay()[std::size_t(row)].text == "chart") chart = row;
    ASSERT_GE(chart, 0);
    EXPECT_EQ(window.CellText(kWordplayPage, chart, 2), "Alternation");
    ASSERT_TRUE(ui::test::Choose(window, W::kList, chart));
    const MaybeText explanation = light->Explanation();
    ASSERT_TRUE(window.OnCommand(W::kCopyToClue));
    EXPECT_EQ(Plain(light->Clue()), "c(h)a(r)t");
    EXPECT_EQ(light->Explanation(), explanation);
    EXPECT_EQ(run.grid.UndoDescription(), "Copy To Light");
    ASSERT_TRUE(ui::test::SavePng(window.Grab(), LV_TEST_TMP_DIR + "/clue-workshop-wordplay.png"));
}

// An empty list of earlier clues says why where the setter looks: in the list, naming the answer,
// and how a new clue database, empty at first, comes to hold clues. A list with rows says nothing.
TEST_F(ClueWorkshop, AnEmptyListOfEarlierCluesSaysWhy) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    W& window = OpenOnCat(run);
    EXPECT_EQ(window.List().ShownEmptyText(), "");
    database = testing_clues::MakeDatabase(Path("new.lvc"), {});
    run.grid.SetClueDatabases(database);
    Work(window, "CAT");
    EXPECT_TRUE(window.EarlierClues().empty());
    EXPECT_EQ(window.List().ShownEmptyText(),
              "No earlier clue of CAT in this crossword's clue databases. A new clue database holds none: store "
              "your finished crosswords in it with Pelmarsh (Import > Crossword Files), and their clues are "
              "offered here.");
    ASSERT_TRUE(ui::test::Choose(window, TabbyPropertiesViewWindows::kTabControlId, kWordplayPage));
    EXPECT_EQ(window.List().ShownEmptyText(), "") << "the wordplay rows";
    EXPECT_TRUE(boxes.Shown().empty());
}

// A clue database that cannot be searched is told once, as a search that failed, naming its file
// once and what is wrong with it; the wordplay is still shown. Devices and pipes are never opened,
// and a link that leads back to itself is named as the dictionaries name one.
TEST_F(ClueWorkshop, AFailedSearchIsToldOnceNamingTheFile) {
    const std::string fifo = Path("pipe.lvc");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string view = testing_clues::MakeDatabase(Path("view.lvc"), {});
    testing_clues::RunSql(view, "drop table clue; create view clue as select 1 as entryLetters");
    const std::string loop = Path("loop.lvc");
    ASSERT_EQ(::symlink(loop.c_str(), loop.c_str()), 0);
    const std::string notAFile =
        "\n\ncannot be searched for earlier clues: it is not a Lorivane Clue Database, or it is damaged (a device, "
        "pipe or folder, not a file).";
    const struct {
        std::string path;
        std::string why;  // the whole text after the path, or its start when it ends in "("
    } cases[] = {
        {fifo, notAFile},
        {"/dev/zero", notAFile},
        {loop,
         "\n\ncannot be searched for earlier clues: it is a symbolic link that leads back to itself, not to a "
         "file."},
        {view, "\n\ncannot be searched for earlier clues: it is not a Lorivane Clue Database, or it is damaged ("},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.path);
        ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
        ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
        run.SelectFirstAcross();
        database = each.path;
        W& window = Open(run);
        const std::size_t before = boxes.Shown().size();
        Work(window, "CAT");
        ASSERT_EQ(boxes.Shown().size(), before + 1);
        const ui::test::ShownMessageBox& box = boxes.Shown().back();
        EXPECT_EQ(box.caption, "Clue Database Search Failed");
        if (each.why.ends_with("("))
            EXPECT_EQ(box.text.find(each.path + each.why), 0u) << box.text;
        else
            EXPECT_EQ(box.text, each.path + each.why);
        EXPECT_EQ(box.text.find(each.path, 1), std::string::npos) << box.text;
        EXPECT_EQ(box.text.find("\n\n", each.path.size() + 2), std::string::npos) << box.text;
        EXPECT_GT(window.Wordplay().Count(), 0u);
    }
}

// Enter in the answer box starts the search, and the focus then moves to the rows: the answer box
// it leaves finds the answer just remembered and must not start the search again, so each search
// tells its failure once.
// Another program holding the clue database: the search waits for it with the program's windows
// still served, as a timer of another window goes on firing, and then names the database.
TEST_F(ClueWorkshop, AWaitForAHeldDatabaseKeepsTheWindowsServedAndNamesTheDatabase) {
    class Ticker : public ui::Dialog {
    public:
        Ticker() : ui::Dialog(nullptr, ui::DialogTemplate{0, "", ui::Rect{0, 0, 10, 10}, {}, false, {}}) { Create(); }
        void OnTimer(int) override { ++ticks; }
        int ticks = 0;
    };
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    W& window = Open(run);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(database.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
    Ticker ticker;
    constexpr int kTimer = 1;
    constexpr int kTickMilliseconds = 20;
    ticker.SetTimer(kTimer, kTickMilliseconds);
    Work(window, "CAT");
    ticker.KillTimer(kTimer);
    sqlite3_exec(holder, "rollback", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    // The wait lasts seconds: a pump now and then would give a tick or two.
    constexpr int kServedTicks = 10;
    EXPECT_GT(ticker.ticks, kServedTicks);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown().front().text,
              database + "\n\ncannot be searched for earlier clues: it cannot be read (database is locked).");
}

TEST_F(ClueWorkshop, EachSearchByEnterTellsAFailureOnce) {
    const std::string fifo = Path("pipe.lvc");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(8, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    run.SelectFirstAcross();
    database = fifo;
    W& window = Open(run);
    for (int search = 1; search <= 3; ++search) {
        const std::size_t before = boxes.Shown().size();
        ASSERT_TRUE(ui::test::Type(window, W::kAnswer, "CAT"));
        ASSERT_TRUE(ui::test::PressKey(window, W::kAnswer, ui::KeyReturn));
        ASSERT_EQ(boxes.Shown().size(), before + 1) << "search " << search;
        EXPECT_EQ(boxes.Shown().back().caption, "Clue Database Search Failed");
    }
}

TEST_F(ClueWorkshop, F5AndF6MoveAmongItsReferenceTables) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    run.SelectFirstAcross();
    W& window = Open(run);
    window.ShowTable(kAnagramTable, "");
    window.ShowTable(kAbbreviationTable, "");
    TableViewWindows& anagrams = *window.TableWindow(kAnagramTable);
    TableViewWindows& abbreviations = *window.TableWindow(kAbbreviationTable);
    ASSERT_TRUE(ui::test::Click(window, W::kStart));
    ASSERT_TRUE(window.IsActive());

    ASSERT_TRUE(ui::test::PressKey(window, 0, ui::KeyF5));
    EXPECT_TRUE(abbreviations.IsActive()) << "F5: the table brought up last";
    ASSERT_TRUE(ui::test::PressKey(abbreviations, 0, ui::KeyF6));
    EXPECT_TRUE(anagrams.IsActive()) << "F6: the next table";
    ASSERT_TRUE(ui::test::PressKey(anagrams, 0, ui::KeyF6));
    EXPECT_TRUE(abbreviations.IsActive()) << "F6 again: round to the first";
    ASSERT_TRUE(ui::test::PressKey(abbreviations, 0, ui::KeyF5));
    EXPECT_TRUE(window.IsActive()) << "F5 in a table: back to the Clue Workshop";
    ASSERT_TRUE(ui::test::PressKey(window, 0, ui::KeyF5));
    EXPECT_FALSE(window.IsActive()) << "F5 again: on to the main window";
}

// A reference table opens with its list taking the keys: End goes to its last row at once, with
// no Tab first.
TEST_F(ClueWorkshop, AReferenceTableOpensWithItsListTakingTheKeys) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    run.SelectFirstAcross();
    W& window = Open(run);
    window.ShowTable(kAnagramTable, "");
    TableViewWindows& table = *window.TableWindow(kAnagramTable);
    const ui::Control list = table.Item(TableViewWindows::kList);
    ASSERT_GT(list.ItemCount(), 1);
    EXPECT_TRUE(list.HasFocus());
    ASSERT_TRUE(ui::test::PressKeyInFocus(table, ui::KeyEnd));
    EXPECT_EQ(list.Selection(), list.ItemCount() - 1);
}

TEST_F(ClueWorkshop, F1InAReferenceTableShowsThatTablesOwnHelp) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    run.SelectFirstAcross();
    W& window = Open(run);
    for (const auto& [table, topic] : {std::pair{kAnagramTable, "clue-workshop.html#t12313"},
                                       std::pair{kAbbreviationTable, "clue-workshop.html#t12319"}}) {
        window.ShowTable(table, "");
        TableViewWindows& shown = *window.TableWindow(table);
        ASSERT_TRUE(ui::test::PressKey(shown, TableViewWindows::kList, ui::KeyF1));
        EXPECT_EQ(ui::Help::Instance().ShownTopic(), topic) << IndicatorTableTitle(table);
        ui::Help::Instance().CloseWindow();
    }
}

TEST_F(ClueWorkshop, TheAnswerBoxShowsItsTextInTheAnswerFontsColour) {
    Persist(SettingsRootKey, Persist::kWrite)
        .WriteString("WordplayAnswerFont", "255,0,0,-15,0,0,0,700,0,0,0,0,3,2,1,49,Courier New");
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    W& window = Open(run);
    ASSERT_TRUE(ui::test::Type(window, W::kAnswer, "WMWMWM"));
    EXPECT_GT(shell_test::RedPixels(window.Grab(), window.Item(W::kAnswer).Bounds()), 20);
}

TEST_F(ClueWorkshop, TheAnswerHistoryKeepsWholeAnswers) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    W& window = Open(run);
    for (const char* answer : {"CATS", "HEAT", "CAT"}) {
        Work(window, answer);
    }
    EXPECT_EQ(window.History().Entries(), (std::vector<std::string>{"CAT", "HEAT", "CATS"}));
    EXPECT_EQ(window.Item(W::kAnswer).Text(), "CAT");
    EXPECT_EQ(window.ShownPage(), kWordplayPage);  // the first answer had no earlier clues
    EXPECT_EQ(window.EarlierClues().size(), 2u);
    EXPECT_TRUE(boxes.Shown().empty());
}

// Ctrl+A in the answer box selects the box's text, so that the next answer typed replaces it: by
// Select All while the list has rows, by the box itself while it has none (Select All is then
// disabled).
TEST_F(ClueWorkshop, CtrlAInTheAnswerBoxSelectsItsTextWithOrWithoutRows) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    W& window = Open(run);
    const struct {
        const char* answer;
        bool rows;
    } cases[] = {{"CAT", true}, {"QQQ", false}};
    for (const auto& c : cases) {
        ASSERT_TRUE(ui::test::Type(window, W::kAnswer, c.answer)) << c.answer;
        ASSERT_TRUE(ui::test::PressKey(window, W::kAnswer, ui::KeyReturn)) << c.answer;
        EXPECT_EQ(window.Item(W::kList).RowCount() > 0, c.rows) << c.answer << ": rows in the list shown";
        EXPECT_EQ(window.IsCommandEnabled(W::kSelectAll), c.rows) << c.answer;
        const auto [start, end] = window.Item(W::kAnswer).EditSelection();
        ASSERT_EQ(start, end) << c.answer << ": the caret after the typing, nothing selected";
        ASSERT_TRUE(ui::test::PressKey(window, W::kAnswer, 'A', ui::ControlHeld)) << c.answer;
        EXPECT_EQ(window.Item(W::kAnswer).EditSelection(),
                  std::make_pair(0, static_cast<int>(std::string(c.answer).size())))
            << c.answer;
        ASSERT_TRUE(ui::test::TypeInFocus(window, "HEAT")) << c.answer;
        EXPECT_EQ(window.Item(W::kAnswer).Text(), "HEAT") << c.answer << ": the typing replaces the answer";
    }
}

// The answer box's cut and paste, which no menu or key of the window offers, answer only there.
TEST_F(ClueWorkshop, CutAndPasteWorkInTheAnswerBoxAlone) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    W& window = Open(run);
    ASSERT_TRUE(ui::test::Type(window, W::kAnswer, "STONE"));
    EXPECT_FALSE(ui::test::Command(window, W::kCutAnswer)) << "nothing selected";
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(ui::test::PressKey(window, W::kAnswer, ui::KeyLeft, ui::ShiftHeld));
    ASSERT_TRUE(ui::test::Command(window, W::kCutAnswer));
    EXPECT_EQ(ui::ClipboardText(), "ONE");
    EXPECT_EQ(window.Item(W::kAnswer).Text(), "ST");
    ASSERT_TRUE(ui::test::PressKey(window, W::kAnswer, ui::KeyHome));
    ASSERT_TRUE(ui::test::Command(window, W::kPasteAnswer));
    EXPECT_EQ(window.Item(W::kAnswer).Text(), "ONEST");

    ASSERT_TRUE(ui::test::PressKey(window, W::kAnswer, ui::KeyReturn));
    ASSERT_TRUE(ui::test::LeaveControl(window, W::kAnswer));
    ASSERT_FALSE(window.Item(W::kAnswer).HasFocus());
    EXPECT_FALSE(ui::test::Command(window, W::kPasteAnswer));
    EXPECT_FALSE(ui::test::Command(window, W::kCutAnswer));
    EXPECT_EQ(window.Item(W::kAnswer).Text(), "ONEST");
}

}  // namespace

namespace {

using P = WordplayPropertiesViewWindows;

TEST_F(ClueWorkshop, OptionsRefuseAnInvalidDictionaryAndSaveTheirPageOnly) {
    const std::string bad = Path("bad.kzd");
    std::ofstream(bad) << "not a dictionary";
    {
        Persist key(SettingsRootKey, Persist::kWrite);
        key.WriteString("WordplayPropertiesWordplayDictionary0", bad);
    }
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    W& window = Open(run);
    const std::string dictionary = window.FinderInput().dictionaries->Spec();
    run.grid.ClearUndo();

    ui::test::WhenModal([&](ui::Dialog& d) {
        EXPECT_FALSE(d.Item(P::kSaveDefaults).IsVisible());    // the Databases page
        EXPECT_EQ(d.Item(P::kDatabases).Text(), "clues.lvc");  // the combo shows file titles
        EXPECT_TRUE(ui::test::Choose(d, TabbyPropertiesViewWindows::kTabControlId, P::kDictionaryPage));
        EXPECT_TRUE(d.Item(P::kSaveDefaults).IsVisible());
        const int entry = d.Item(P::kDictionary).FindExact("bad.kzd");
        EXPECT_GE(entry, 0);
        ui::test::Choose(d, P::kDictionary, entry);
        EXPECT_EQ(d.Item(P::kDictionary).FindExact("bad.kzd"), -1);
        EXPECT_TRUE(ui::test::Choose(d, TabbyPropertiesViewWindows::kTabControlId, P::kWordplayPage));
        EXPECT_TRUE(ui::test::Type(d, P::kMaxPieces, "3"));
        EXPECT_TRUE(ui::test::Click(d, P::kSaveDefaults));
        EXPECT_TRUE(ui::test::Type(d, P::kMaxPieces, "9"));
        ui::test::Click(d, ui::IdOk);
    });
    ASSERT_TRUE(ui::test::Click(window, W::kSetup));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, "Dictionary File Error");
    EXPECT_EQ(boxes.Shown()[0].text, bad + "\n\nis not a valid QEL&Lorivane Dictionary File.");
    EXPECT_EQ(window.FinderInput().dictionaries->Spec(), dictionary);
    EXPECT_EQ(window.FinderInput().maxPieces, WordplayFinderInput::kMaxPieces);  // 9 typed, kept to 6
    EXPECT_NE(run.grid.UndoDescription(), "Clue Database Change");               // the list did not change
    const Persist key(SettingsRootKey, Persist::kRead);
    int maxPieces = 0;
    EXPECT_TRUE(key.ReadDword("WordplayMaxPieces", maxPieces));
    EXPECT_EQ(maxPieces, 3);
    int brackets = 0;
    EXPECT_FALSE(key.ReadDword("WordplayDisplayBrackets", brackets));
}

// The arrows beside Maximum pieces, clicked or pressed as Up and Down in the box, step the number
// in its box and stop at 2 and 4.
TEST_F(ClueWorkshop, TheMaximumPiecesArrowsStepTheBoxBetweenTwoAndFour) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    W& window = Open(run);
    std::vector<std::string> shown;
    ui::test::WhenModal([&](ui::Dialog& d) {
        EXPECT_TRUE(ui::test::Choose(d, TabbyPropertiesViewWindows::kTabControlId, P::kWordplayPage));
        EXPECT_TRUE(ui::test::Type(d, P::kMaxPieces, "3"));
        for (const int delta : {+1, +1, -1, -1, -1}) {
            EXPECT_TRUE(ui::test::Spin(d, P::kMaxPiecesSpin, delta));
            shown.push_back(d.Item(P::kMaxPieces).Text());
        }
        for (const int key : {ui::KeyUp, ui::KeyUp, ui::KeyUp, ui::KeyDown}) {
            EXPECT_TRUE(ui::test::PressKey(d, P::kMaxPieces, key));
            shown.push_back(d.Item(P::kMaxPieces).Text());
        }
        ui::test::Click(d, ui::IdOk);
    });
    ASSERT_TRUE(ui::test::Click(window, W::kSetup));
    EXPECT_EQ(shown, (std::vector<std::string>{"4", "4", "3", "2", "2", "3", "4", "4", "3"}));
    EXPECT_EQ(window.FinderInput().maxPieces, 3);
}

// The dictionary the workshop starts with, by default or as an earlier version stored it with a
// backslash, is shown with '/' between its folders where its place is shown, and stored so when
// saved as the default.
TEST_F(ClueWorkshop, TheWorkshopsDictionaryIsShownAndStoredWithSlashes) {
    const std::string expected = ProgramFolder() + "Dictionaries/Core English.kzd";
    for (const std::string stored : {"", "Dictionaries\\Core English.kzd"}) {
        {
            Persist key(SettingsRootKey, Persist::kWrite);
            if (stored.empty())
                key.DeleteValue("WordplayWordplayDictionary");
            else
                key.WriteString("WordplayWordplayDictionary", stored);
        }
        ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
        ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
        W& window = Open(run);
        std::string location;
        ui::test::WhenModal([&](ui::Dialog& d) {
            EXPECT_TRUE(ui::test::Choose(d, TabbyPropertiesViewWindows::kTabControlId, P::kDictionaryPage));
            location = d.Item(P::kLocation).Text();
            EXPECT_TRUE(ui::test::Click(d, P::kSaveDefaults));
            ui::test::Click(d, ui::IdOk);
        });
        ASSERT_TRUE(ui::test::Click(window, W::kSetup)) << stored;
        EXPECT_EQ(location, expected) << stored;
        EXPECT_TRUE(boxes.Shown().empty()) << stored;
        const Persist key(SettingsRootKey, Persist::kRead);
        for (const char* name : {"WordplayWordplayDictionary", "WordplayPropertiesWordplayDictionary0"}) {
            std::string value;
            EXPECT_TRUE(key.ReadString(name, value)) << name;
            EXPECT_EQ(value, expected) << name << " after " << stored;
        }
    }
}

TEST_F(ClueWorkshop, OptionsChangeTheClueDatabasesAsOneStep) {
    const std::string other =
        testing_clues::MakeDatabase(Path("other.lvc"), {{"DOG", "Pet", "dog", "2010-01-05 03:04:05"}});
    {
        Persist key(SettingsRootKey, Persist::kWrite);
        key.WriteString("WordplayPropertiesClueDatabase0", other);
    }
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    W& window = Open(run);
    run.grid.ClearUndo();
    ui::test::WhenModal([&](ui::Dialog& d) {
        ui::test::Choose(d, P::kDatabases, d.Item(P::kDatabases).FindExact("other.lvc"));
        ui::test::Click(d, ui::IdOk);
    });
    ASSERT_TRUE(ui::test::Click(window, W::kSetup));
    EXPECT_EQ(run.grid.ClueDatabasePaths(), other);
    EXPECT_EQ(run.grid.UndoDescription(), "Clue Database Change");
}

// The quarantine days a crossword states are the ones its Database List shows and the Workshop
// colours earlier clues by; a value typed there is the one Ctrl+S saves.
TEST_F(ClueWorkshop, TheDatabaseListShowsAndChangesTheCrosswordsQuarantineDays) {
    const std::string document = Path("quarantined.lvm");
    std::ofstream(document, std::ios::binary) << "[Lorivane 60]\n[Grid 3 1]\nClueDatabase=" << database
                                              << "\nQuarantineDays=250\nAnswerQuarantineDays=60\n[Light 0 0 3 0]\n";
    ProgramRun run({document});
    ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::ClueWorkshop));
    W& window = run.View().ClueWorkshopWindow();
    EXPECT_EQ(KZDictionaryList::QuarantineDays, std::make_pair(250, 60)) << "the days the Workshop reads";
    std::string shownClueDays;
    std::string shownAnswerDays;
    ui::test::WhenModal([&](ui::Dialog& properties) {
        ui::test::WhenModal([&](ui::Dialog& list) {
            shownClueDays = list.Item(PVWPathList::kClueDays).Text();
            shownAnswerDays = list.Item(PVWPathList::kAnswerDays).Text();
            EXPECT_TRUE(ui::test::Type(list, PVWPathList::kClueDays, "30"));
            ui::test::Click(list, ui::IdOk);
        });
        EXPECT_TRUE(ui::test::Click(properties, P::kChangeDatabases));
        ui::test::Click(properties, ui::IdOk);
    });
    ASSERT_TRUE(ui::test::Click(window, W::kSetup));
    EXPECT_EQ(shownClueDays, "250");
    EXPECT_EQ(shownAnswerDays, "60");
    ASSERT_TRUE(ui::test::PressKeyIn(run.View(), 'S', ui::ControlHeld));
    const std::string saved = shell_test::ReadWhole(document);
    EXPECT_NE(saved.find("\nQuarantineDays=30\nAnswerQuarantineDays=60\n"), std::string::npos) << saved;
}

}  // namespace

namespace {

int RowOf(const W& window, const std::string& text) {
    for (std::size_t row = 0; row < window.Wordplay().Count(); ++row)
        if (window.Wordplay()[row].text == text) return static_cast<int>(row);
    return -1;
}

TEST_F(ClueWorkshop, PiecesOpenTheirReferenceTables) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    run.SelectFirstAcross();
    W& window = Open(run);
    Work(window, "CAT");
    ASSERT_TRUE(ui::test::Choose(window, TabbyPropertiesViewWindows::kTabControlId, kWordplayPage));

    // act*: the word first, then Ctrl+Right to the anagram sign and its table.
    ASSERT_TRUE(ui::test::Choose(window, W::kList, RowOf(window, "act*")));
    EXPECT_EQ(window.Piece().piece, "act");
    EXPECT_FALSE(window.IsCommandEnabled(W::kIndicators));
    ASSERT_TRUE(ui::test::PressKey(window, W::kList, ui::KeyRight, ui::ControlHeld));
    EXPECT_EQ(window.Piece().piece, "*");
    ASSERT_TRUE(window.OnCommand(W::kIndicators));
    ASSERT_NE(window.TableWindow(kAnagramTable), nullptr);
    EXPECT_EQ(window.TableWindow(kAnagramTable)->Text(), "Anagram Indicators");
    EXPECT_EQ(window.TableWindow(kAnagramTable)->Item(TableViewWindows::kList).ColumnCount(), 2);
    ASSERT_TRUE(ui::test::PressKey(window, W::kList, ui::KeyRight, ui::ControlHeld));
    EXPECT_EQ(window.Piece().piece, "");  // past the last piece

    // Keys that step rows start at the row's first piece, also where the row stays: Home on the
    // first row, End on the last.
    for (const int key : {ui::KeyHome, ui::KeyEnd}) {
        ASSERT_TRUE(ui::test::PressKey(window, W::kList, key));
        ASSERT_TRUE(ui::test::PressKey(window, W::kList, ui::KeyRight, ui::ControlHeld));
        ASSERT_GT(window.Piece().start, 0) << key << ": the row's second piece";
        ASSERT_TRUE(ui::test::PressKey(window, W::kList, key));
        EXPECT_EQ(window.Piece().start, 0) << key;
        EXPECT_GT(window.Piece().length, 0) << key;
    }

    // C + at: the abbreviation opens the abbreviation table filtered by it.
    ASSERT_TRUE(ui::test::Choose(window, W::kList, RowOf(window, "C + AT")));
    EXPECT_EQ(window.Piece().code, wordplay_code::kAbbreviation);
    ASSERT_TRUE(window.OnCommand(W::kIndicators));
    const TableViewWindows* abbreviations = window.TableWindow(kAbbreviationTable);
    ASSERT_NE(abbreviations, nullptr);
    ASSERT_FALSE(abbreviations->Table().rows.empty());
    for (const auto& row : abbreviations->Table().rows) EXPECT_EQ(row.front(), "C");

    // Enter in the list copies the row into the light as clue and explanation.
    ASSERT_TRUE(ui::test::Choose(window, W::kList, RowOf(window, "tac<")));
    ASSERT_TRUE(ui::test::PressKey(window, W::kList, ui::KeyReturn));
    const Light* light = run.grid.CellAt(0, 0)->GetLight(true);
    EXPECT_EQ(Plain(light->Clue()), "tac<");
    EXPECT_EQ(Plain(light->Explanation()), "tac<");
}

}  // namespace

namespace {

// Right-clicks the header item and picks the command from the menu shown; the menu's item texts
// come back.
std::vector<std::string> HeaderCommand(W& window, int column, int command) {
    std::vector<std::string> texts;
    ui::test::AnswerPopupMenus menus([&](const ui::Menu& menu) {
        for (int i = 0; i < menu.ItemCount(); ++i) {
            texts.push_back(menu.TextAt(i));
            if (const ui::Menu* popup = menu.SubMenuAt(i))
                for (int j = 0; j < popup->ItemCount(); ++j) texts.push_back("  " + popup->TextAt(j));
        }
        return command;
    });
    EXPECT_TRUE(ui::test::RightClickColumn(window, W::kList, column));
    return texts;
}

std::vector<int> ShownKinds(const WorkshopColumns& columns) {
    std::vector<int> kinds;
    for (int p = 0; p < columns.shown; ++p) kinds.push_back(columns.usage[std::size_t(p)].kind);
    return kinds;
}

TEST_F(ClueWorkshop, ColumnCommandsAndDirectionsAreSavedAndReadBack) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    {
        ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
        W& window = Open(run);
        Work(window, "CAT");
        ASSERT_EQ(window.ShownPage(), kEarlierCluesPage);
        EXPECT_EQ(window.GetColumnTitle(1), "Answer");
        EXPECT_EQ(window.GetSortState(0), 0);  // never an arrow on the first column

        HeaderCommand(window, 3, W::kDescendingSort);  // Date
        EXPECT_EQ(window.GetSortState(3), -1);
        EXPECT_EQ(window.CellText(kEarlierCluesPage, 0, 0), "Whip");  // the later clue first
        HeaderCommand(window, 2, W::kPromote);                        // Database before Answer
        EXPECT_EQ(ShownKinds(window.Columns(kEarlierCluesPage)), (std::vector<int>{0, 4, 3, 5}));
        const std::vector<std::string> offered = HeaderCommand(window, 2, W::kRemoveColumn);  // Answer
        EXPECT_EQ(offered, (std::vector<std::string>{"D&emote", "&Promote", "", "&Ascending Sort", "&Descending Sort",
                                                     "", "Remove Column", "Add Column", "  Notes", "  Comment",
                                                     "  File", "  Description", "  Title", "  Author"}));
        EXPECT_EQ(window.Item(W::kList).ColumnCount(), 3);
        const std::vector<std::string> added = HeaderCommand(window, 0, W::kAddColumnFirst + 2);
        EXPECT_EQ(added.back(), "  Author");
        EXPECT_EQ(ShownKinds(window.Columns(kEarlierCluesPage)), (std::vector<int>{0, 3, 4, 5}));  // Answer at 1
        EXPECT_EQ(window.GetColumnTitle(1), "Answer");
        EXPECT_EQ(window.Item(W::kList).ColumnCount(), 4);

        ASSERT_TRUE(ui::test::Choose(window, TabbyPropertiesViewWindows::kTabControlId, kWordplayPage));
        ASSERT_TRUE(ui::test::ClickColumn(window, W::kList, 2));  // Type, descending
        HeaderCommand(window, 2, W::kPromote);
        EXPECT_EQ(ShownKinds(window.Columns(kWordplayPage)), (std::vector<int>{0, 2, 1}));
        ASSERT_TRUE(ui::test::Click(window, ui::IdCancel));
    }
    const Persist key(SettingsRootKey, Persist::kRead);
    int value = -1;
    EXPECT_TRUE(key.ReadDword("WordplayClueingColumnDescending3", value));
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(key.ReadDword("WordplayClueingColumnShown4", value));
    EXPECT_EQ(value, 0);

    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    W& window = Open(run);
    EXPECT_EQ(ShownKinds(window.Columns(kEarlierCluesPage)), (std::vector<int>{0, 3, 4, 5}));
    EXPECT_TRUE(window.Columns(kEarlierCluesPage).usage[3].descending);
    EXPECT_FALSE(window.Columns(kEarlierCluesPage).usage[1].descending);
    EXPECT_EQ(ShownKinds(window.Columns(kWordplayPage)), (std::vector<int>{0, 2, 1}));
    EXPECT_TRUE(window.Columns(kWordplayPage).usage[1].descending);
    EXPECT_TRUE(boxes.Shown().empty());
}

std::vector<int> ColumnWidths(const ui::Control& list) {
    std::vector<int> widths;
    for (int column = 0; column < list.ColumnCount(); ++column) widths.push_back(list.ColumnWidth(column));
    return widths;
}

// Removing a column by its header's menu leaves the other columns as wide as they were, each with
// its own kind, and the chosen clue chosen.
TEST_F(ClueWorkshop, RemoveColumnKeepsTheOtherColumnsWidthsAndTheChosenClue) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    W& window = Open(run);
    Work(window, "CAT");
    ASSERT_EQ(window.ShownPage(), kEarlierCluesPage);
    ASSERT_EQ(window.EarlierClues().size(), 2u);
    ASSERT_TRUE(ui::test::Choose(window, W::kList, 1));
    const ui::Control list = window.Item(W::kList);
    const std::vector<int> before = ColumnWidths(list);
    ASSERT_EQ(before.size(), 4u);

    HeaderCommand(window, 1, W::kRemoveColumn);  // Answer
    EXPECT_EQ(ShownKinds(window.Columns(kEarlierCluesPage)), (std::vector<int>{0, 4, 5}));
    EXPECT_EQ(ColumnWidths(list), (std::vector<int>{before[0], before[2], before[3]}));
    EXPECT_EQ(list.SelectedItems(), std::vector<int>{1});
    EXPECT_EQ(list.FocusedItem(), 1);
    EXPECT_TRUE(window.IsCommandEnabled(W::kClueMaintainer));

    HeaderCommand(window, 2, W::kRemoveColumn);  // Date, the last
    EXPECT_EQ(ShownKinds(window.Columns(kEarlierCluesPage)), (std::vector<int>{0, 4}));
    EXPECT_EQ(ColumnWidths(list), (std::vector<int>{before[0], before[2]}));
    EXPECT_EQ(list.SelectedItems(), std::vector<int>{1});
    EXPECT_TRUE(boxes.Shown().empty());
}

// Closing the program closes its tool windows as their own Close buttons do: a moved workshop and
// its sort direction, and a moved Filling window, come back so at the next start.
TEST_F(ClueWorkshop, WhatTheToolWindowsKeepAtClosingOutlivesTheProgramsClose) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(8, ui::IdOk));
    const std::string document = CopyFixture("shell/fifteen.lvm", "fifteen.lvm");
    // Where the window manager put each window for the user's drag: down, where the screen has
    // room for the wide workshop.
    const auto moved = [](ui::Window& window) {
        const ui::Rect at = window.ClientScreenRect();
        window.Move(ui::Rect::FromSize(at.left, at.top + 23, at.Width(), at.Height()));
        return window.GetPlacement().normal;
    };
    ui::Rect workshopPlace;
    ui::Rect fillingPlace;
    {
        ProgramRun run({document});
        W& window = Open(run);
        Work(window, "CAT");
        ASSERT_EQ(window.ShownPage(), kEarlierCluesPage);
        ASSERT_TRUE(ui::test::ClickColumn(window, W::kList, 1));  // Answer
        ASSERT_EQ(window.GetSortState(1), -1);
        workshopPlace = moved(window);
        ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::FillingProperties));
        fillingPlace = moved(run.View().FillingWindow());
        ASSERT_TRUE(ui::test::CloseFromTitleBar(run.Frame()));
        ASSERT_TRUE(run.Frame().IsClosed());
        EXPECT_FALSE(window.IsVisible());
        EXPECT_FALSE(run.View().FillingWindow().IsVisible());
    }
    const Persist key(SettingsRootKey, Persist::kRead);
    int descending = 0;
    EXPECT_TRUE(key.ReadDword("WordplayClueingColumnDescending1", descending));
    EXPECT_EQ(descending, 1);

    ProgramRun run({document});
    ASSERT_NE(run.Frame().GetToolWindow(LorivaneFrameWindow::FillingSlot, false), nullptr) << "open at the close";
    EXPECT_EQ(run.View().FillingWindow().GetPlacement().normal, fillingPlace);
    W& window = Open(run);
    EXPECT_EQ(window.GetPlacement().normal, workshopPlace);
    EXPECT_EQ(window.GetSortState(1), -1);
    EXPECT_EQ(boxes.Unexpected(), 0);
}

// The text runs a row was drawn with, each with its colour.
std::vector<std::pair<std::string, ui::Colour>> Runs(const gdi::RecordingContext& dc) {
    std::vector<std::pair<std::string, ui::Colour>> runs;
    for (const auto& call : dc.Calls())
        if (call.op == gdi::RecordingContext::Op::TextOut) runs.emplace_back(call.text, call.colour);
    return runs;
}

// A clue longer than its column at the column's width shows where it is cut; a short one whole.
TEST_F(ClueWorkshop, ALongClueEndsWithAnEllipsisWhereItsColumnCutsIt) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    const std::string longClue =
        "Domestic animal that some say has nine lives and always lands on its feet when it falls from a wall";
    database = testing_clues::MakeDatabase(Path("long.lvc"), {{"CAT", longClue, "cat", "2010-01-05 03:04:05", 0},
                                                              {"CAT", "Pet", "cat", "2011-01-05 03:04:05", 0}});
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    W& window = Open(run);
    const gdi::FixedTextMeasure fixed;
    window.SetTextMeasure(&fixed);
    Work(window, "CAT");
    ASSERT_EQ(window.EarlierClues().size(), 2u);
    const ui::Control list = window.Item(W::kList);
    const ui::Rect bounds{0, 0, list.ColumnWidth(0) + list.ColumnWidth(1), 16};
    const platform::LogFont& font = window.Appearance().resultFont.font;
    std::vector<std::string> shown;
    for (int row = 0; row < 2; ++row) {
        gdi::RecordingContext dc;
        window.DrawRow(dc, {row, bounds, false, false});
        const auto runs = Runs(dc);
        ASSERT_FALSE(runs.empty());
        shown.push_back(runs.front().first);
        // The text starts a little inside the column and ends within it.
        EXPECT_LT(fixed.Width(font, shown.back()), list.ColumnWidth(0) - 2) << shown.back();
    }
    const std::size_t longRow = window.CellText(kEarlierCluesPage, 0, 0) == longClue ? 0 : 1;
    ASSERT_FALSE(shown[longRow].empty());
    EXPECT_EQ(shown[longRow].back(), '\x85');
    EXPECT_EQ(longClue.rfind(shown[longRow].substr(0, shown[longRow].size() - 1), 0), 0u);
    EXPECT_EQ(shown[1 - longRow], "Pet");
}

// Clues and database names longer than their columns' first widths are shown whole while the list
// has room beside its columns; a clue longer than that room takes the room and is cut at its end.
TEST_F(ClueWorkshop, TheClueAndDatabaseColumnsWidenToTheirTextsWithinTheList) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    const std::string clue = "Domestic animal that some say has nine lives and always lands on its feet";
    const std::string longestClue = clue + " when it falls " + std::string(200, 'x');
    const std::string name = "clues kept for the weekly prize crossword.lvc";
    const std::string longNamed = testing_clues::MakeDatabase(
        Path(name),
        {{"CAT", clue, "cat", "2010-01-05 03:04:05", 0}, {"DOG", longestClue, "dog", "2011-01-05 03:04:05", 0}});
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    // The columns are first made for the fixture's database, whose name is short.
    W& window = Open(run);
    run.grid.ClueDatabases().SetDatabases(longNamed);
    constexpr int kWideWindow = 1400;
    const ui::Rect at = window.WindowRect();
    window.Move(ui::Rect{at.left, at.top, at.left + kWideWindow, at.bottom});
    const gdi::FixedTextMeasure fixed;
    window.SetTextMeasure(&fixed);
    const ui::Control list = window.Item(W::kList);
    const auto columnsWidth = [&] {
        int width = 0;
        for (int p = 0; p < list.ColumnCount(); ++p) width += list.ColumnWidth(p);
        return width;
    };
    // The texts of the first row as drawn across every column.
    const auto drawn = [&] {
        gdi::RecordingContext dc;
        window.DrawRow(dc, {0, ui::Rect{0, 0, columnsWidth(), 16}, false, false});
        std::vector<std::string> texts;
        for (const auto& [text, colour] : Runs(dc)) texts.push_back(text);
        return texts;
    };

    Work(window, "CAT");
    ASSERT_EQ(window.EarlierClues().size(), 1u);
    ASSERT_EQ(window.CellText(kEarlierCluesPage, 0, 2), name);
    std::vector<std::string> texts = drawn();
    EXPECT_NE(std::find(texts.begin(), texts.end(), clue), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), name), texts.end());
    EXPECT_LE(columnsWidth(), window.List().RowsWidth());

    Work(window, "DOG");
    ASSERT_EQ(window.EarlierClues().size(), 1u);
    texts = drawn();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front().back(), '\x85');
    EXPECT_NE(std::find(texts.begin(), texts.end(), name), texts.end());
    EXPECT_EQ(columnsWidth(), window.List().RowsWidth());
}

TEST_F(ClueWorkshop, RowsAreDrawnInTheirColoursAndPiecesFollowTheMouse) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    W& window = Open(run);
    const gdi::FixedTextMeasure fixed;
    window.SetTextMeasure(&fixed);
    Work(window, "CAT");
    const WorkshopAppearance& look = window.Appearance();
    const ui::Rect bounds{0, 0, 900, 16};

    // Earlier clues inside the clue quarantine stand on the quarantined colour.
    for (const int days : {100000, KZDictionaryList::kNotSet}) {
        KZDictionaryList::QuarantineDays.first = days;
        gdi::RecordingContext dc;
        window.DrawRow(dc, {0, bounds, false, false});
        ASSERT_FALSE(dc.Calls().empty());
        EXPECT_EQ(dc.Calls().front().colour, days == KZDictionaryList::kNotSet ? look.background : look.quarantined);
    }
    KZDictionaryList::QuarantineDays.first = KZDictionaryList::kNotSet;

    // Without brackets the deleted letters of an alternation are drawn in the deletion colour.
    ASSERT_TRUE(ui::test::Choose(window, TabbyPropertiesViewWindows::kTabControlId, kWordplayPage));
    const int chart = RowOf(window, "chart");
    ASSERT_GE(chart, 0);
    ASSERT_TRUE(ui::test::Choose(window, W::kList, chart));
    gdi::RecordingContext dc;
    window.DrawRow(dc, {chart, bounds, true, true});
    const auto runs = Runs(dc);
    ASSERT_EQ(runs.size(), 7u);
    const std::vector<std::pair<std::string, ui::Colour>> word = {{"c", look.background},
                                                                  {"h", look.elision},
                                                                  {"a", look.background},
                                                                  {"r", look.elision},
                                                                  {"t", look.background}};
    EXPECT_EQ(std::vector(runs.begin(), runs.begin() + 5), word);  // selected: the text on the font colour
    EXPECT_EQ(runs[5].first, window.CellText(kWordplayPage, chart, 1));
    EXPECT_EQ(runs.back().first, "Alternation");
    // The selected piece, the whole word, is underlined.
    const auto underline = std::find_if(dc.Calls().begin(), dc.Calls().end(), [](const auto& call) {
        return call.op == gdi::RecordingContext::Op::FillRect && call.rect.Height() == 1;
    });
    ASSERT_NE(underline, dc.Calls().end());
    EXPECT_EQ(underline->rect.left, 4);
    EXPECT_EQ(underline->rect.right, 4 + fixed.Width(look.resultFont.font, "chart"));
    EXPECT_EQ(underline->rect.top, 14);

    // A click on the anagram sign of another row selects the row with that piece, which offers its
    // table under a link cursor.
    const int anagram = RowOf(window, "act*");
    window.Item(W::kList).EnsureVisible(anagram);
    const ui::Rect row = window.List().RowBounds(anagram);
    ASSERT_LT(row.top, row.bottom);
    const int sign = row.left + 2 + fixed.Width(look.resultFont.font, "act") + 1;
    ASSERT_TRUE(ui::test::PressMouse(window, W::kList, ui::Point{sign, row.top + 2}));
    EXPECT_EQ(window.Item(W::kList).SelectedItems(), std::vector<int>{anagram});
    EXPECT_EQ(window.Piece().piece, "*");
    // The row menu names the piece's table.
    std::vector<std::string> offered;
    {
        ui::test::AnswerPopupMenus menus([&](const ui::Menu& menu) {
            for (int i = 0; i < menu.ItemCount(); ++i) offered.push_back(menu.TextAt(i));
            return 0;
        });
        const ui::Rect inList = window.Item(W::kList).RowRect(anagram);
        // On the anagram sign, where the press keeps the piece it chose.
        const int onSign = inList.left + sign - row.left;
        ASSERT_TRUE(ui::test::RightClick(window, W::kList, ui::Point{onSign, inList.top + 2}));
    }
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(offered.front(), "Anagram &Indicators...");
    EXPECT_EQ(offered[1], "&Lookup...\tCtrl+Enter");  // the sign is no word to look up
    ASSERT_TRUE(ui::test::MoveMouse(window, W::kList, ui::Point{sign, row.top + 2}));
    EXPECT_EQ(window.Piece().indicator, kAnagramTable);
    EXPECT_TRUE(window.List().HasLinkCursor());
    EXPECT_EQ(window.List().ToolTip(), "");
    ASSERT_TRUE(ui::test::MoveMouse(window, W::kList, ui::Point{row.left + 5, row.top + 2}));
    EXPECT_FALSE(window.List().HasLinkCursor());
    EXPECT_EQ(window.Piece().piece, "*");  // without a button the piece stays
    // With one row selected the piece is what is copied; with two, the rows' texts.
    ASSERT_TRUE(window.OnCommand(W::kCopyToClipboard));
    EXPECT_EQ(ui::ClipboardText(), "*");
    ASSERT_TRUE(ui::test::ChooseMore(window, W::kList, chart));
    ASSERT_TRUE(window.OnCommand(W::kCopyToClipboard));
    const std::string both = anagram < chart ? "act*\r\nc(h)a(r)t" : "c(h)a(r)t\r\nact*";
    EXPECT_EQ(ui::ClipboardText(), both);
    ASSERT_TRUE(ui::test::Choose(window, W::kList, anagram));

    // A cell too narrow for its text shows it as a tip.
    ui::Control list = window.Item(W::kList);
    list.SetColumnWidth(2, 20);
    const int typeX = row.left + list.ColumnWidth(0) + list.ColumnWidth(1) + 5;
    ASSERT_TRUE(ui::test::MoveMouse(window, W::kList, ui::Point{typeX, row.top + 2}));
    EXPECT_EQ(window.List().ToolTip(), "Anagram");
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(ClueWorkshop, TheAppearancePageSavesFontsColoursAndBrackets) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    W& window = Open(run);
    const ui::Colour green = ui::Rgb(0, 128, 0);
    const ui::Colour notation = ui::Rgb(10, 20, 30);
    ui::test::AnswerFontDialogs fonts([&](ui::FontRequest& request) {
        request.font.height = -20;
        request.colour = green;
        return true;
    });
    ui::test::AnswerColourDialogs colours([&](ui::ColourRequest& request) {
        request.colour = notation;
        return true;
    });
    ui::test::WhenModal([&](ui::Dialog& d) {
        EXPECT_TRUE(ui::test::Choose(d, TabbyPropertiesViewWindows::kTabControlId, P::kAppearancePage));
        EXPECT_TRUE(ui::test::Click(d, P::kResultFont));
        EXPECT_TRUE(ui::test::Click(d, P::kNotation));
        EXPECT_TRUE(ui::test::Click(d, P::kBrackets));
        EXPECT_TRUE(ui::test::Click(d, P::kSaveDefaults));
        ui::test::Click(d, ui::IdOk);
    });
    ASSERT_TRUE(ui::test::Click(window, W::kSetup));
    EXPECT_EQ(window.Appearance().resultFont.textColour, green);
    EXPECT_EQ(window.Appearance().resultFont.font.height, -20);
    EXPECT_EQ(window.Appearance().notation, notation);
    EXPECT_TRUE(window.Appearance().brackets);
    EXPECT_EQ(window.Appearance().answerFont, WorkshopAppearance::DefaultFont());

    const Persist key(SettingsRootKey, Persist::kRead);
    std::string text;
    EXPECT_TRUE(key.ReadString("WordplayWordplayNotationColor", text));
    EXPECT_EQ(text, "10,20,30");
    EXPECT_TRUE(key.ReadString("WordplayWordplayFont", text));
    EXPECT_EQ(text.rfind("0,128,0,-20,", 0), 0u) << text;
    EXPECT_TRUE(key.ReadString("WordplayAnswerFont", text));
    EXPECT_EQ(text, WorkshopAppearance::kDefaultFont);
    int brackets = 0;
    EXPECT_TRUE(key.ReadDword("WordplayDisplayBrackets", brackets));
    EXPECT_EQ(brackets, 1);
    int maxPieces = 0;
    EXPECT_FALSE(key.ReadDword("WordplayMaxPieces", maxPieces));  // another page's value
    EXPECT_TRUE(boxes.Shown().empty());
}

// The words of a text in reading order: each line from left to right, lines down.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// What a printout of rows reads: each row's text as copying gives it, deleted letters bracketed,
// and nothing of the other columns.
std::vector<std::string> PrintedWords(const W& window, const std::vector<int>& rows) {
    std::vector<std::string> words;
    for (const int row : rows) {
        const std::vector<std::string> read = Words(window.RowText(row));
        words.insert(words.end(), read.begin(), read.end());
    }
    return words;
}

std::vector<std::string> PdfWords(const std::string& pdf) {
    std::vector<std::string> words;
    for (const std::string& page : shell_test::PdfPageTexts(pdf)) {
        const std::vector<std::string> read = Words(page);
        words.insert(words.end(), read.begin(), read.end());
    }
    return words;
}

TEST_F(ClueWorkshop, RowsPrintAsTheirTextAndTheSelectionAlone) {
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    run.SelectFirstAcross();
    W& window = Open(run);
    Work(window, "CAT");
    const std::string pdf = Path("wordplay.pdf");
    print::PrintRequest request;
    print::AnswerPrintDialogs printDialog([&](print::PrintRequest& asked) {
        request = asked;
        asked.outputFile = pdf;
        return true;
    });

    // Page 0: its menu offers no printing, yet Ctrl+P prints the earlier clues.
    ASSERT_EQ(window.ShownPage(), kEarlierCluesPage);
    EXPECT_FALSE(window.IsCommandEnabled(W::kPrintPreview));
    ASSERT_TRUE(ui::test::PressKey(window, W::kList, 'P', ui::ControlHeld));
    EXPECT_EQ(PdfWords(pdf), PrintedWords(window, {0, 1}));

    // Page 1: every wordplay row once, as its wordplay alone, in list order.
    ASSERT_TRUE(ui::test::Choose(window, TabbyPropertiesViewWindows::kTabControlId, kWordplayPage));
    const int count = static_cast<int>(window.Wordplay().Count());
    ASSERT_GE(count, 3);
    EXPECT_TRUE(window.IsCommandEnabled(W::kPrint));
    EXPECT_TRUE(window.IsCommandEnabled(W::kPrintPreview));
    ASSERT_TRUE(ui::test::PressKey(window, W::kList, 'P', ui::ControlHeld));
    EXPECT_FALSE(request.selection) << "one selected row still prints them all";
    std::vector<int> all(static_cast<std::size_t>(count));
    for (int row = 0; row < count; ++row) all[std::size_t(row)] = row;
    const std::vector<std::string> read = PdfWords(pdf);
    EXPECT_EQ(read, PrintedWords(window, all));
    EXPECT_NE(std::find(read.begin(), read.end(), "c(h)a(r)t"), read.end()) << "deleted letters bracketed";
    std::filesystem::copy_file(pdf, std::string(LV_TEST_TMP_DIR) + "/clue-workshop-wordplay.pdf",
                               std::filesystem::copy_options::overwrite_existing);

    // Neither the number of pieces nor the type prints beside the wordplay.
    const std::string type = window.CellText(kWordplayPage, 0, 2);
    ASSERT_FALSE(type.empty());
    for (const std::string& page : shell_test::PdfPageTexts(pdf)) EXPECT_EQ(page.find(type), std::string::npos) << page;

    // Two selected rows: the dialog starts with the selection, and only those print.
    ASSERT_TRUE(ui::test::Choose(window, W::kList, 0));
    ASSERT_TRUE(ui::test::ChooseMore(window, W::kList, 2));
    ASSERT_TRUE(window.OnCommand(W::kPrint));
    EXPECT_TRUE(request.selectionOffered);
    EXPECT_TRUE(request.selection);
    EXPECT_EQ(PdfWords(pdf), PrintedWords(window, {0, 2}));

    // The preview starts on the selection and switches to all rows.
    bool shown = false;
    print::PreviewFrame::WhenModal([&](print::PreviewFrame& frame) {
        shown = true;
        auto& preview = static_cast<PrintPreviewWindowQEL&>(frame);
        EXPECT_TRUE(preview.IsPressed(PrintPreviewWindowQEL::kSelectedResults));
        EXPECT_EQ(preview.GadgetText(PrintPreviewWindowQEL::kPageText), "Page 1 of 1");
        EXPECT_TRUE(preview.ClickButton(PrintPreviewWindowQEL::kAllResults));
        EXPECT_TRUE(preview.IsPressed(PrintPreviewWindowQEL::kAllResults));
        preview.Close();
    });
    ASSERT_TRUE(window.OnCommand(W::kPrintPreview));
    print::PreviewFrame::WhenModal({});
    EXPECT_TRUE(shown);
}

}  // namespace

namespace {

// A point of a row's first piece in the list's client pixels, for a click there: the pieces follow
// the mouse.
ui::Point FirstPiecePoint(const W& window, int row) {
    constexpr int kIntoThePiece = 6;
    const ui::Rect rect = window.Item(W::kList).RowRect(row);
    return ui::Point{rect.left + kIntoThePiece, (rect.top + rect.bottom) / 2};
}

// Ctrl+Enter in the answer box looks its word up on either page, only its selection when part of
// it is selected. On the wordplay page the selected row's piece, when it is a word or an
// abbreviation, goes to Lookup (Ctrl+Enter), Lookup in New Window (Shift+Ctrl+Enter), the default
// external lookup (Ctrl+Alt+Enter) and the row menu's External Lookup submenu; a piece that is
// neither, like the earlier clues, leaves every lookup disabled.
TEST_F(ClueWorkshop, TheAnswerAndTheWordsOfAWordplayAreLookedUp) {
    LookupConfiguration::DeleteInstance();
    RecordingUrlOpener browser;
    testing_dictionary::VectorSource source({"ACT|To do something.\n", "CAT|A small feline.\n", "CATS|Felines.\n"});
    const std::string definitions = Path("definitions.kzd");
    ASSERT_TRUE(testing_dictionary::BuildDictionary(source, definitions));
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    run.View().WordSearchProfile().SetDefinitionDictionaries(definitions);
    W& window = Open(run);
    Work(window, "CAT");
    ASSERT_EQ(window.ShownPage(), kEarlierCluesPage);
    DefinitionFrames& frames = run.Frame().DefinitionWindows();
    const auto titles = [&] {
        std::vector<std::string> shown;
        for (int i = 0; i < frames.Count(); ++i) shown.push_back(frames.Frame(i).Text());
        return shown;
    };

    // The earlier clues have no word to look up; Ctrl+Enter there neither looks up nor starts anew.
    ASSERT_TRUE(ui::test::Choose(window, W::kList, 1));
    for (const int id : {int(W::kLookup), int(W::kLookupInNewWindow), kDefaultExternalLookupCommand})
        EXPECT_FALSE(window.IsCommandEnabled(id)) << id;
    ASSERT_TRUE(ui::test::PressKey(window, W::kList, ui::KeyReturn, ui::ControlHeld));
    EXPECT_EQ(frames.Count(), 0);
    EXPECT_EQ(window.Item(W::kList).SelectedItems(), std::vector<int>{1}) << "Start would select the first row";
    // The answer box looks its own word up all the same.
    ASSERT_TRUE(ui::test::PressKey(window, W::kAnswer, ui::KeyReturn, ui::ControlHeld));
    ASSERT_EQ(frames.Count(), 1);
    EXPECT_EQ(frames.Frame(0).Text(), "CAT - Definition [1]");

    // The wordplay page: the word of the selected row.
    ASSERT_TRUE(ui::test::Choose(window, TabbyPropertiesViewWindows::kTabControlId, kWordplayPage));
    ASSERT_TRUE(ui::test::Choose(window, W::kList, RowOf(window, "act*")));
    ASSERT_EQ(window.Piece().piece, "act");
    EXPECT_EQ(window.GetLookupWord(), "act");
    ASSERT_TRUE(ui::test::PressKey(window, W::kList, ui::KeyReturn, ui::ControlHeld));
    EXPECT_EQ(titles(), std::vector<std::string>{"act - Definition [1]"});
    ASSERT_TRUE(ui::test::PressKey(window, W::kList, ui::KeyReturn, ui::ControlHeld | ui::ShiftHeld));
    EXPECT_EQ(titles(), (std::vector<std::string>{"act - Definition [1]", "act - Definition [2]"}));
    ASSERT_TRUE(ui::test::PressKey(window, W::kList, ui::KeyReturn, ui::ControlHeld | ui::AltHeld));
    EXPECT_EQ(browser.Opened(), std::vector<std::string>{"https://www.google.com/search?q=%22act%22"});

    // The row's menu names the piece in its lookups and lists the lookup methods, then its setup.
    std::vector<std::string> texts;
    std::vector<std::string> methods;
    bool lookupsEnabled = false;
    {
        ui::test::AnswerPopupMenus menus([&](const ui::Menu& menu) {
            for (int i = 0; i < menu.ItemCount(); ++i) {
                texts.push_back(menu.TextAt(i));
                if (const ui::Menu* popup = menu.SubMenuAt(i))
                    for (int j = 0; j < popup->ItemCount(); ++j) methods.push_back(popup->TextAt(j));
            }
            lookupsEnabled = menu.IsEnabled(W::kLookup) && menu.IsEnabled(W::kLookupInNewWindow) &&
                             menu.IsEnabled(kLookupSetupCommand);
            return kFirstExternalLookupCommand + 2;
        });
        ASSERT_TRUE(ui::test::RightClick(window, W::kList, FirstPiecePoint(window, RowOf(window, "act*"))));
    }
    EXPECT_TRUE(lookupsEnabled);
    ASSERT_GE(texts.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 1, texts.begin() + 6),
              (std::vector<std::string>{"&Lookup \"act\"...\tCtrl+Enter",
                                        "Lookup \"act\" in &New Window...\tShift+Ctrl+Enter", "&External Lookup", "",
                                        "&Setup..."}));
    ASSERT_GE(methods.size(), 3u);
    EXPECT_EQ(methods.back(), "&Setup...");
    EXPECT_EQ(browser.Opened().back(), "https://en.wikipedia.org/wiki/act");

    // Ctrl+Right to the anagram sign: nothing to look up.
    ASSERT_TRUE(ui::test::PressKey(window, W::kList, ui::KeyRight, ui::ControlHeld));
    ASSERT_EQ(window.Piece().piece, "*");
    EXPECT_EQ(window.GetLookupWord(), "");
    for (const int id : {int(W::kLookup), int(W::kLookupInNewWindow), kDefaultExternalLookupCommand})
        EXPECT_FALSE(window.IsCommandEnabled(id)) << id;
    const std::size_t opened = browser.Opened().size();
    for (const unsigned keyState :
         {unsigned{ui::ControlHeld}, ui::ControlHeld | ui::ShiftHeld, ui::ControlHeld | ui::AltHeld})
        ASSERT_TRUE(ui::test::PressKey(window, W::kList, ui::KeyReturn, keyState));
    EXPECT_EQ(browser.Opened().size(), opened);
    EXPECT_EQ(titles(), (std::vector<std::string>{"act - Definition [1]", "act - Definition [2]"}));

    // The answer box with part of its text selected looks up that part.
    ASSERT_TRUE(ui::test::Type(window, W::kAnswer, "CATSUP"));
    ASSERT_TRUE(ui::test::PressKey(window, W::kAnswer, ui::KeyHome));
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(ui::test::PressKey(window, W::kAnswer, ui::KeyRight, ui::ShiftHeld));
    EXPECT_EQ(window.GetLookupWord(), "CATS");
    ASSERT_TRUE(ui::test::PressKey(window, W::kAnswer, ui::KeyReturn, ui::ControlHeld));
    const std::vector<std::string> after = titles();
    EXPECT_EQ(std::count_if(after.begin(), after.end(),
                            [](const std::string& title) { return title.rfind("CATS - Definition", 0) == 0; }),
              1);
    EXPECT_TRUE(boxes.Shown().empty());
    LookupConfiguration::DeleteInstance();
}

// The part of the tab row beside a window opened over the workshop, in the workshop's client
// pixels: from the bar's left edge to the window's frame; the row runs from the bar's top down to
// the list, which lies over the rest of the bar. The window first stands where the window manager
// puts it, centred across the workshop and over its top; the platform the tests run on has no
// window manager and leaves every window in the screen's corner.
ui::Rect TabRowInSight(const W& window, ui::Window& over) {
    const ui::Rect workshop = window.ClientScreenRect();
    const ui::Rect shown = over.ClientScreenRect();
    over.Move(ui::Rect::FromSize((workshop.left + workshop.right - shown.Width()) / 2, workshop.top, shown.Width(),
                                 shown.Height()));
    const ui::Rect bar = window.Item(TabbyPropertiesViewWindows::kTabControlId).Bounds();
    const ui::Rect list = window.Item(W::kList).Bounds();
    const ui::Rect frame = over.WindowRect();
    // The window must lie over the row and leave part of it beside it, or there is nothing to judge.
    EXPECT_LT(frame.top - workshop.top, list.top) << over.Text();
    EXPECT_GT(frame.bottom - workshop.top, bar.top) << over.Text();
    EXPECT_GT(frame.left - workshop.left, bar.left) << over.Text();
    EXPECT_LT(frame.left - workshop.left, bar.right) << over.Text();
    return ui::Rect{bar.left, bar.top, std::min(bar.right, frame.left - workshop.left), list.top};
}

// How many pixels of the area are drawn as dark as text: the tabs' faces and edges are lighter.
int InkIn(const ui::Image& image, const ui::Rect& area) {
    constexpr int kInk = 96;
    int ink = 0;
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, image.Height()); ++y)
        for (int x = std::max(area.left, 0); x < std::min(area.right, image.Width()); ++x) {
            const ui::Colour c = image.Pixel(x, y);
            if (std::max({ui::RedOf(c), ui::GreenOf(c), ui::BlueOf(c)}) < kInk) ++ink;
        }
    return ink;
}

// A window the workshop opens over itself, centred on it by the window manager, leaves its tab
// labels in sight: the tabs start at the bar's left edge, so the part of the bar beside the window
// shows a label, not only the faces of tabs stretched under it.
TEST_F(ClueWorkshop, TheTabLabelsStayInSightBesideAWindowItOpens) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    W& window = Open(run);
    Work(window, "CAT");
    ASSERT_TRUE(ui::test::Choose(window, TabbyPropertiesViewWindows::kTabControlId, kWordplayPage));
    const std::string where = LV_TEST_TMP_DIR + "/clue-workshop-under-";

    bool optionsSeen = false;
    ui::test::WhenModal([&](ui::Dialog& options) {
        optionsSeen = true;
        const ui::Image shown = window.Grab();
        EXPECT_GT(InkIn(shown, TabRowInSight(window, options)), 0) << "beside the options";
        EXPECT_TRUE(ui::test::SavePng(shown, where + "options.png"));
        ui::test::Click(options, ui::IdCancel);
    });
    ASSERT_TRUE(ui::test::Click(window, W::kSetup));
    ASSERT_TRUE(optionsSeen);

    // A double click on the abbreviation C opens its table.
    const int row = RowOf(window, "C + AT");
    ASSERT_GE(row, 0);
    ASSERT_TRUE(ui::test::Choose(window, W::kList, row));
    const ui::Point onPiece = window.Item(W::kList).ClientToScreen(FirstPiecePoint(window, row));
    const ui::Rect client = window.ClientScreenRect();
    ASSERT_TRUE(ui::test::DoubleClickIn(window, ui::Point{onPiece.x - client.left, onPiece.y - client.top}));
    TableViewWindows* table = window.TableWindow(kAbbreviationTable);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->IsVisible());
    const ui::Image shown = window.Grab();
    EXPECT_GT(InkIn(shown, TabRowInSight(window, *table)), 0) << "beside the abbreviations";
    EXPECT_TRUE(ui::test::SavePng(shown, where + "table.png"));
    EXPECT_TRUE(boxes.Shown().empty());
}

// Drags the right edge of a list view's header item to the right by the pixels, as a hand does on
// the screen; the column's width after the drag comes back.
int WidenColumn(ui::Dialog& dialog, int listId, int column, int pixels) {
    const ui::Control list = dialog.Item(listId);
    const ui::Rect item = list.HeaderItemRect(column);
    const ui::Point origin = list.ScreenToClient(ui::Point{0, 0});
    const ui::Rect client = dialog.ClientScreenRect();
    const ui::Point edge{item.right - 1 - origin.x - client.left, (item.top + item.bottom) / 2 - origin.y - client.top};
    EXPECT_TRUE(ui::test::PressIn(dialog, edge));
    EXPECT_TRUE(ui::test::MoveHeldIn(dialog, ui::Point{edge.x + pixels / 2, edge.y}));
    EXPECT_TRUE(ui::test::MoveHeldIn(dialog, ui::Point{edge.x + pixels, edge.y}));
    EXPECT_TRUE(ui::test::ReleaseIn(dialog, ui::Point{edge.x + pixels, edge.y}));
    return list.ColumnWidth(column);
}

// However a reference table closes, by its own close box, with the workshop's Close button or with
// the program's File > Exit, it keeps its placement and column widths under its title.
TEST_F(ClueWorkshop, EveryWayAReferenceTableClosesKeepsItsPlaceAndColumnWidths) {
    enum class Closing { TableCloseBox, WorkshopClose, ProgramExit };
    const std::pair<Closing, const char*> closings[] = {{Closing::TableCloseBox, "the table's close box"},
                                                        {Closing::WorkshopClose, "the workshop's Close"},
                                                        {Closing::ProgramExit, "File > Exit"}};
    constexpr int kWider = 40;
    constexpr int kLower = 30;
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(8, ui::IdOk));
    const std::string document = CopyFixture("shell/fifteen.lvm", "fifteen.lvm");
    for (const auto& [closing, name] : closings) {
        {
            Persist key(SettingsRootKey, Persist::kWrite);
            key.DeleteValue("AbbreviationColumnWidth0");
            key.DeleteValue("AbbreviationPosition");
        }
        ProgramRun run({document});
        W& window = Open(run);
        Work(window, "CAT");
        ASSERT_TRUE(ui::test::Choose(window, TabbyPropertiesViewWindows::kTabControlId, kWordplayPage));
        const int row = RowOf(window, "C + AT");
        ASSERT_TRUE(ui::test::Choose(window, W::kList, row));
        const ui::Point onPiece = window.Item(W::kList).ClientToScreen(FirstPiecePoint(window, row));
        const ui::Rect client = window.ClientScreenRect();
        ASSERT_TRUE(ui::test::DoubleClickIn(window, ui::Point{onPiece.x - client.left, onPiece.y - client.top}));
        TableViewWindows* table = window.TableWindow(kAbbreviationTable);
        ASSERT_NE(table, nullptr) << name;
        ASSERT_TRUE(table->IsVisible()) << name;

        const int before = table->Item(TableViewWindows::kList).ColumnWidth(0);
        const int widened = WidenColumn(*table, TableViewWindows::kList, 0, kWider);
        ASSERT_EQ(widened, before + kWider) << name;
        // Where the window manager put the table for the user's drag.
        const ui::Rect at = table->ClientScreenRect();
        table->Move(ui::Rect::FromSize(at.left, at.top + kLower, at.Width(), at.Height()));
        const ui::Rect place = table->GetPlacement().normal;

        switch (closing) {
            case Closing::TableCloseBox:
                ASSERT_TRUE(ui::test::CloseFromTitleBar(*table));
                break;
            case Closing::WorkshopClose:
                ASSERT_TRUE(ui::test::Click(window, ui::IdCancel));
                EXPECT_FALSE(window.IsVisible());
                break;
            case Closing::ProgramExit:
                ASSERT_TRUE(ui::test::ClickMenuTitle(run.Frame(), 0));
                ASSERT_TRUE(ui::test::PressMenuKey(run.Frame(), 'X'));
                ASSERT_TRUE(run.Frame().IsClosed());
                break;
        }
        EXPECT_FALSE(table->IsVisible()) << name;

        const Persist key(SettingsRootKey, Persist::kRead);
        int width = 0;
        EXPECT_TRUE(key.ReadDword("AbbreviationColumnWidth0", width)) << name;
        EXPECT_EQ(width, widened) << name;
        std::string position;
        EXPECT_TRUE(key.ReadString("AbbreviationPosition", position)) << name;
        EXPECT_EQ(ParsePlacement(position), (WindowPlacement{0, place.left, place.top, place.Width(), place.Height()}))
            << name;
    }
    EXPECT_EQ(boxes.Unexpected(), 0);
}

}  // namespace

// A row chosen on the Wordplay Wizard page belongs to that answer: after a search for another
// answer, the page shows its first row chosen when the setter turns back to it.
TEST_F(ClueWorkshop, ANewSearchForgetsTheRowChosenForTheAnswerBefore) {
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    ProgramRun run({CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
    W& window = OpenOnCat(run);
    ASSERT_TRUE(ui::test::Choose(window, TabbyPropertiesViewWindows::kTabControlId, kWordplayPage));
    const int chosen = static_cast<int>(window.Wordplay().Count()) - 1;
    ASSERT_GT(chosen, 0);
    ASSERT_TRUE(ui::test::Choose(window, W::kList, chosen));
    ASSERT_TRUE(ui::test::Choose(window, TabbyPropertiesViewWindows::kTabControlId, kEarlierCluesPage));
    Work(window, "HEAT");
    ASSERT_GT(window.Wordplay().Count(), 0u);
    ASSERT_TRUE(ui::test::Choose(window, TabbyPropertiesViewWindows::kTabControlId, kWordplayPage));
    EXPECT_EQ(window.Item(W::kList).SelectedItems(), std::vector<int>{0});
}
