#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ShellTesting.h"
#include "platform/ui/Testing.h"

namespace {

using shell_test::ProgramRun;

class NewUser : public shell_test::SettingsFixture {};

}  // namespace

// A first start with nothing set up: the current puzzle type's stock grid and layout open without
// a box, and Fill fills it from the dictionary that ships beside the program.
TEST_F(NewUser, FillsTheStockTemplateFromTheShippedDictionary) {
    ui::test::AnswerMessageBoxes boxes;
    ProgramRun run({});
    EXPECT_TRUE(boxes.Shown().empty()) << boxes.Shown().front().caption << ": " << boxes.Shown().front().text;
    ASSERT_EQ(run.grid.Width(), 15);
    ASSERT_FALSE(run.grid.Lights().empty());
    ASSERT_NE(run.grid.DictionaryList(true), nullptr);
    EXPECT_NE(run.grid.DictionaryList(true)->Spec().find("US Puzzle.kzd"), std::string::npos);
    run.grid.Setting(GridSetting::MaximumSolutions).SetOverride(1);
    run.grid.Setting(GridSetting::ResultDialog).SetOverride(0);
    // A first word chosen by the clock would make the run's length a matter of luck.
    run.grid.Setting(GridSetting::FirstWordRandom).SetOverride(0);
    ASSERT_TRUE(ui::test::Command(run.Frame(), 1700));
    EXPECT_EQ(run.Frame().StatusText(LorivaneFrameWindow::MessagePane), "1 fill found");
    EXPECT_TRUE(boxes.Shown().empty());
}
