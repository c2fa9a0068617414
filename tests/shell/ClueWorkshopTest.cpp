#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../clues/ClueTesting.h"
#include "FillTesting.h"
#include "ShellTesting.h"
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
    run.grid.ClueDatabases().SetDatabases(database);
    run.SelectFirstAcross();
    ASSERT_TRUE(ui::test::Command(run.Frame(), GridViewWindows::kClueWorkshopCommand));
    W& window = run.View().ClueWorkshopWindow();
    ASSERT_TRUE(window.IsViewShown());
    ASSERT_TRUE(ui::test::Type(window, W::kAnswer, "CAT"));
    ASSERT_TRUE(ui::test::Click(window, W::kStart));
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
    run.grid.ClueDatabases().SetDatabases(database);
    ASSERT_TRUE(ui::test::Command(run.Frame(), GridViewWindows::kClueWorkshopCommand));
    W& window = run.View().ClueWorkshopWindow();
    for (const char* answer : {"CATS", "HEAT", "CAT"}) {
        ASSERT_TRUE(ui::test::Type(window, W::kAnswer, answer));
        ASSERT_TRUE(ui::test::Click(window, W::kStart));
    }
    EXPECT_EQ(window.History().Entries(), (std::vector<std::string>{"CAT", "HEAT", "CATS"}));
    EXPECT_EQ(window.Item(W::kAnswer).Text(), "CAT");
    EXPECT_EQ(window.ShownPage(), kWordplayPage);  // the first answer had no earlier clues
    EXPECT_EQ(window.EarlierClues().size(), 2u);
    EXPECT_TRUE(boxes.Shown().empty());
}

}  // namespace
