#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../clues/ClueTesting.h"
#include "FillTesting.h"
#include "ShellTesting.h"
#include "gridedit/TableViewWindows.h"
#include "gridedit/WordplayPropertiesViewWindows.h"
#include "gridedit/WordplayViewWindows.h"
#include "persist/Persist.h"
#include "platform/ui/Testing.h"
#include "richtext/Outputter.h"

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

    // The Clue Workshop of the run, opened by its command over the fixture clue database.
    W& Open(ProgramRun& run) {
        run.grid.ClueDatabases().SetDatabases(database);
        EXPECT_TRUE(ui::test::Command(run.Frame(), GridViewWindows::kClueWorkshopCommand));
        return run.View().ClueWorkshopWindow();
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
    EXPECT_FALSE(window.IsCommandEnabled(W::kPrint));
    ASSERT_TRUE(ui::test::SavePng(window.Grab(), LV_TEST_TMP_DIR "/clue-workshop-clues.png"));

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
    ASSERT_TRUE(ui::test::SavePng(window.Grab(), LV_TEST_TMP_DIR "/clue-workshop-wordplay.png"));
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
