#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ShellTesting.h"
#include "document/Grid.h"
#include "document/Light.h"
#include "document/NewCrosswordContext.h"
#include "gridedit/CellPropertiesViewWindows.h"
#include "gridedit/GridViewWindows.h"
#include "gridedit/LightPropertiesViewWindows.h"
#include "platform/ui/Testing.h"
#include "richtext/Outputter.h"
#include "shell/FrameMenus.h"
#include "shell/LorivaneApp.h"
#include "shell/LorivaneFrameWindow.h"

namespace {

class ToolWindowFlush : public shell_test::SettingsFixture {};

// "Sly <i>fox</i>" typed into the first across light's clue in the Light window, the caret still in
// the clue.
void TypeFirstClue(shell_test::ProgramRun& run) {
    Light* light = run.grid.CellAt(0, 0)->GetLight(true);
    ASSERT_NE(light, nullptr);
    run.View().SetCurrentLight(light, 0, GridViewWindows::SelectionChange::Replace);
    ASSERT_TRUE(ui::test::Command(run.Frame(), gridcmd::LightProperties));
    LightPropertiesViewWindows& window = run.View().LightWindow();
    ASSERT_TRUE(window.IsViewShown());
    window.ClueEditor().Item().SetFocus();
    ASSERT_TRUE(ui::test::Type(window, LightPropertiesViewWindows::kClue, "Sly "));
    ASSERT_TRUE(ui::test::Command(window, 8460));
    ASSERT_TRUE(ui::test::TypeAtCaret(window, LightPropertiesViewWindows::kClue, "fox"));
}

std::string FirstClue(const Grid& grid) {
    return ConvertRtf(grid.CellAt(0, 0)->GetLight(true)->Clue().value_or(""), OutputHtml);
}

// A clue typed in the Light window and not yet left reaches the light before the document is saved,
// so that the save does not lose it.
TEST_F(ToolWindowFlush, AClueBeingTypedIsSavedWithTheDocument) {
    const std::string document = CopyFixture("shell/fifteen.lvm", "fifteen.lvm");
    const std::string saved = Path("clued.lvm");
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    shell_test::ProgramRun run({document});
    ASSERT_NO_FATAL_FAILURE(TypeFirstClue(run));
    ui::test::AnswerFileDialogs files([&](ui::FileDialogKind, ui::FileRequest& request) {
        request.path = saved;
        return true;
    });
    ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::FileSaveAs));
    Grid reread;
    ASSERT_EQ(reread.Open(saved, false, NewCrosswordContext{}, false) & 0x3F, 0);
    const Light* again = reread.CellAt(0, 0)->GetLight(true);
    ASSERT_TRUE(again != nullptr && again->Clue().has_value());
    EXPECT_EQ(ConvertRtf(*again->Clue(), OutputHtml), "Sly <i>fox</i>");
    EXPECT_EQ(FirstClue(run.grid), "Sly <i>fox</i>");
}

// The same clue reaches the light before an undo, so that Undo takes it back and Redo restores it.
TEST_F(ToolWindowFlush, AClueBeingTypedIsUndoneAndRedone) {
    const std::string document = CopyFixture("shell/fifteen.lvm", "fifteen.lvm");
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    shell_test::ProgramRun run({document});
    ASSERT_NO_FATAL_FAILURE(TypeFirstClue(run));
    ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::Undo));
    EXPECT_NE(FirstClue(run.grid), "Sly <i>fox</i>");
    ASSERT_TRUE(ui::test::Command(run.Frame(), shellcmd::Redo));
    EXPECT_EQ(FirstClue(run.grid), "Sly <i>fox</i>");
}

TEST_F(ToolWindowFlush, TheCellMenusPropertiesCommandShowsTheCellWindow) {
    const std::string document = CopyFixture("shell/fifteen.lvm", "fifteen.lvm");
    ui::test::AnswerMessageBoxes boxes(std::vector<int>(4, ui::IdOk));
    Grid grid;
    ui::test::EnsureApplication();
    auto app = std::make_unique<LorivaneApp>(&grid, std::vector<std::string>{document});
    app->InitMainWindow();
    app->InitInstance();
    GridViewWindows& view = app->Frame()->GridView();
    view.SelectCells({grid.CellAt(1, 0)});
    ASSERT_TRUE(ui::test::Command(*app->Frame(), gridcmd::CellProperties));
    EXPECT_TRUE(view.CellWindow().IsViewShown());
    EXPECT_EQ(view.CellWindow().Text(), "row 1, col 2 - Cell Properties");
}

// The stock layout templates ship beside the program: a document without layout macros opens
// without a notice and takes the puzzle type's, and the Light window writes clues in their format.
TEST_F(ToolWindowFlush, ADocumentWithoutLayoutsTakesTheStockTemplateWithoutANotice) {
    const std::string document = CopyFixture("shell/fifteen.lvm", "fifteen.lvm");
    ui::test::AnswerMessageBoxes boxes(std::vector<int>{});
    Grid grid;
    ui::test::EnsureApplication();
    auto app = std::make_unique<LorivaneApp>(&grid, std::vector<std::string>{document});
    app->InitMainWindow();
    app->InitInstance();
    EXPECT_TRUE(boxes.Shown().empty());
    for (std::size_t index = 0; index < Grid::BuiltInMacroCount; ++index)
        EXPECT_FALSE(grid.Macros()[index].value.empty()) << grid.MacroName(index);
    EXPECT_EQ(grid.MacroText("Title", false, OutputNone), "Crossword");
    LorivaneFrameWindow& frame = *app->Frame();
    CharFormat format;
    EXPECT_TRUE(frame.ClueTextFormat(format, true, false));
    EXPECT_EQ(format.FaceName, "Times New Roman");
    EXPECT_EQ(format.Height, 180);
    GridViewWindows& view = frame.GridView();
    view.SetCurrentLight(grid.CellAt(0, 0)->GetLight(true), 0, GridViewWindows::SelectionChange::Replace);
    ASSERT_TRUE(ui::test::Command(frame, gridcmd::LightProperties));
    EXPECT_EQ(view.LightWindow().ClueFormat().FaceName, "Times New Roman");
    EXPECT_EQ(view.LightWindow().ClueFormat().Height, 180);
}

}  // namespace
