#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GridViewTestSupport.h"
#include "gridedit/GridCommands.h"
#include "gridedit/KillListViewWindows.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"

namespace {

using gridedit_test::ViewFixture;
using K = KillListViewWindows;

std::vector<std::string> ListedWords(ui::Dialog& dialog) {
    std::vector<std::string> words;
    const ui::Control list = dialog.Item(K::kWords);
    for (int i = 0; i < list.ItemCount(); ++i) words.push_back(list.ItemText(i));
    return words;
}

TEST(KillListDialog, AddingWordsSkipsKnownLongAndEmptyLinesAsOneUndoStep) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    f.view->ViewKillList().Add("ALPHA");
    std::vector<std::string> shown;
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        EXPECT_FALSE(dialog.Item(K::kAdd).IsEnabled()) << "nothing to add yet";
        EXPECT_FALSE(dialog.Item(K::kDelete).IsEnabled());
        EXPECT_EQ(dialog.Item(K::kOwnList).Check(), ui::Checked);
        ASSERT_TRUE(
            ui::test::Type(dialog, K::kAdditions, "BRAVO\r\nALPHA\r\n\r\n" + std::string(33, 'X') + "\r\nCHARLIE"));
        ASSERT_TRUE(ui::test::Click(dialog, K::kAdd));
        ASSERT_TRUE(ui::test::Type(dialog, K::kAdditions, "DELTA"));
        ASSERT_TRUE(ui::test::Click(dialog, K::kAdd));
        shown = ListedWords(dialog);
        ui::test::Click(dialog, ui::IdOk);
    });
    f.view->RunCommand(gridcmd::KillList);
    EXPECT_EQ(shown, (std::vector<std::string>{"ALPHA", "BRAVO", "CHARLIE", "DELTA"}));
    EXPECT_EQ(f.view->ViewKillList().Count(), 4);
    EXPECT_EQ(f.grid.UndoStepCount(), 1u) << "both additions join one step";
    EXPECT_EQ(f.grid.UndoDescription(), "Kill List Changes");
    Grid::SelectionState selection;
    f.grid.Undo(selection);
    EXPECT_FALSE(f.view->ViewKillList().Contains("BRAVO"));
}

TEST(KillListDialog, DeletingSelectedWordsWithAKillFileRecordsNoUndoStep) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    const std::string file = LV_TEST_TMP_DIR "/kill-dialog-" + std::to_string(getpid()) + ".txt";
    std::ofstream(file) << "ALPHA\nBRAVO\nCHARLIE\n";
    f.view->ViewKillList().SetFileName(file);
    std::vector<std::string> shown;
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        EXPECT_EQ(dialog.Item(K::kSharedFile).Check(), ui::Checked);
        EXPECT_TRUE(dialog.Item(K::kBrowse).IsEnabled());
        dialog.Item(K::kWords).SetItemSelected(0, true);
        dialog.Item(K::kWords).SetItemSelected(2, true);
        ASSERT_TRUE(ui::test::Choose(dialog, K::kWords, 2));
        dialog.Item(K::kWords).SetItemSelected(0, true);
        ASSERT_TRUE(ui::test::Click(dialog, K::kDelete));
        shown = ListedWords(dialog);
        ui::test::Click(dialog, ui::IdOk);
    });
    f.view->RunCommand(gridcmd::KillList);
    EXPECT_EQ(shown, std::vector<std::string>{"BRAVO"});
    EXPECT_EQ(f.grid.UndoStepCount(), 0u);
    std::ifstream in(file);
    std::string first;
    in >> first;
    EXPECT_EQ(first, "BRAVO") << "the file holds what is left";
    std::filesystem::remove(file);
}

}  // namespace
