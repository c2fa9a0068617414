/*
 * Sends mouse and keyboard events to the grid view and checks the selection, the lights and the
 * undo steps that follow. The view keeps its drag state between events, so a gesture has to be
 * sent in order: press, moves, then release, or Escape to give it up. A light drawn or turned with
 * the arrow keys is completed by releasing Alt. Points that are not in the middle of a cell are
 * worked out in pixels, with the first cell starting at 6 and each further one 33 on. The undo
 * count shows whether a whole gesture made one step or none.
 */
#include <gtest/gtest.h>

#include "GridViewTestSupport.h"
#include "gridedit/GridCommands.h"
#include "platform/gdi/ImageContext.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Help.h"
#include "propview/InsertSymbolViewWindows.h"

namespace {

using gridedit_test::ViewFixture;

TEST(MouseEditing, ClickInTheMiddleSelectsTheCellAndNearASideTheLight) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    // The middle of a cell stands for the cell itself; a point close to a side stands for the
    // light running along it.
    f.Click(ViewFixture::Middle(2, 2));
    EXPECT_EQ(f.view->CurrentCell(), f.grid.CellAt(2, 2));
    EXPECT_EQ(f.view->SelectedCells(), std::vector<Cell*>{f.grid.CellAt(2, 2)});

    // Near the top side of a cell of the across light of row 2: the whole light.
    f.Click(ui::Point{6 + 33 * 2 + 16, 6 + 33 * 2 + 2});
    Light* across = f.grid.CellAt(2, 2)->GetLight(true);
    EXPECT_EQ(f.view->CurrentLight(), across);
    EXPECT_EQ(f.view->SelectedLights(), std::vector<Light*>{across});
    EXPECT_TRUE(f.view->SelectedCells().empty());
    // The caret goes to the clicked cell: the light starts in column 0, so column 2 is position 2.
    EXPECT_EQ(f.view->TypingPosition(), 2);
    EXPECT_EQ(f.grid.UndoStepCount(), 0u) << "a click is no edit";
}

TEST(MouseEditing, CtrlClickTogglesACellInTheSelection) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    f.Click(ViewFixture::Middle(0, 0));
    f.Click(ViewFixture::Middle(2, 0), ui::ControlHeld);
    EXPECT_EQ(f.view->SelectedCells().size(), 2u);
    // The second Ctrl+click on the same cell takes it out again and leaves the first cell
    // selected.
    f.Click(ViewFixture::Middle(2, 0), ui::ControlHeld);
    EXPECT_EQ(f.view->SelectedCells(), std::vector<Cell*>{f.grid.CellAt(0, 0)});
}

TEST(MouseEditing, DragMakesALightWithItsSymmetricImageAsOneUndoStep) {
    ViewFixture f({"#####", "#####", "#####", "#####", "#####"}, 1);
    // Five across and one down: the column distance wins and the outline stays on the row.
    f.Drag(ViewFixture::Middle(0, 0), ViewFixture::Middle(3, 1));
    ASSERT_NE(f.grid.CellAt(0, 0)->GetLight(true), nullptr);
    // The drag covers three columns but one row, so the light runs along row 0 from column 0 to
    // column 3, four cells in all.
    EXPECT_EQ(f.grid.CellAt(0, 0)->GetLight(true)->CellCount(), 4);
    // With a half turn, cell (x, y) goes to (4 - x, 4 - y), so columns 0 to 3 of row 0 land on
    // columns 4 to 1 of row 4.
    ASSERT_NE(f.grid.CellAt(4, 4)->GetLight(true), nullptr) << "the half-turn image";
    EXPECT_EQ(f.grid.CellAt(4, 4)->GetLight(true)->CellCount(), 4);
    // Both lights belong to one step, so a single Undo cannot leave the grid without its symmetry.
    EXPECT_EQ(f.grid.UndoStepCount(), 1u);
    EXPECT_EQ(f.grid.UndoDescription(), "Add Light");
    EXPECT_EQ(f.view->CurrentLight(), f.grid.CellAt(0, 0)->GetLight(true));
    EXPECT_FALSE(f.view->DragUnderWay());
}

TEST(MouseEditing, DragBackToTheStartAsksAndNoChangesNothing) {
    ViewFixture f({"###", "###", "###"});
    ui::test::AnswerMessageBoxes answers({ui::IdNo});
    f.view->OnMouseDown(gdi::MouseButton::Left, ViewFixture::Middle(0, 0), ui::NoKeys);
    // Moving out to another cell is what makes this a drag and not a click. Coming back then
    // leaves an outline of one cell, which is easily made by accident, so the release asks first.
    f.view->OnMouseMove(ViewFixture::Middle(2, 0), ui::NoKeys);
    f.view->OnMouseMove(ViewFixture::Middle(0, 0), ui::NoKeys);
    f.view->OnMouseUp(gdi::MouseButton::Left, ViewFixture::Middle(0, 0), ui::NoKeys);
    ASSERT_EQ(answers.Shown().size(), 1u);
    EXPECT_EQ(answers.Shown()[0].caption, "Create Single Cell Light");
    // The first 43 characters are the question with its line break; the rest of the text is not
    // checked.
    EXPECT_EQ(answers.Shown()[0].text.substr(0, 43), "Do you want to create a single cell light?\n");
    EXPECT_TRUE(f.grid.HasNoLights());
    EXPECT_EQ(f.grid.UndoStepCount(), 0u);
}

TEST(MouseEditing, HelpInTheSingleCellQuestionShowsItsTopicAndAsksAgain) {
    ViewFixture f({"###", "###", "###"});
    // Help does not settle the question, so it is put a second time and the No after it ends it.
    // That makes two boxes.
    ui::test::AnswerMessageBoxes answers({ui::IdHelp, ui::IdNo});
    f.view->OnMouseDown(gdi::MouseButton::Left, ViewFixture::Middle(0, 0), ui::NoKeys);
    f.view->OnMouseMove(ViewFixture::Middle(2, 0), ui::NoKeys);
    f.view->OnMouseMove(ViewFixture::Middle(0, 0), ui::NoKeys);
    f.view->OnMouseUp(gdi::MouseButton::Left, ViewFixture::Middle(0, 0), ui::NoKeys);
    ASSERT_EQ(answers.Shown().size(), 2u);
    EXPECT_EQ(ui::Help::Instance().ShownTopic(), "grid-view.html#t12960");
    EXPECT_EQ(ui::Help::Instance().MessageBoxContext(), 0) << "only while the question stands";
    EXPECT_TRUE(f.grid.HasNoLights());
    // The help window belongs to a shared instance that lives on after this test, so it is closed
    // here.
    ui::Help::Instance().CloseWindow();
}

TEST(MouseEditing, EscapeDuringADragChangesNothing) {
    ViewFixture f({"###", "###", "###"});
    f.view->OnMouseDown(gdi::MouseButton::Left, ViewFixture::Middle(0, 0), ui::NoKeys);
    f.view->OnMouseMove(ViewFixture::Middle(2, 0), ui::NoKeys);
    f.view->OnKeyDown(ui::KeyEscape, ui::NoKeys);
    // The button is still down when Escape is pressed, so its release arrives after the drag has
    // ended and must not add the light after all.
    f.view->OnMouseUp(gdi::MouseButton::Left, ViewFixture::Middle(2, 0), ui::NoKeys);
    EXPECT_TRUE(f.grid.HasNoLights());
}

TEST(MouseEditing, MovingALightByItsSideStaysInsideTheGrid) {
    ViewFixture f({".....", "#####", "#####", "#####", "#####"});
    // Removes the light of the top row, so the one added next is the only light in the grid.
    f.grid.DestroyAllLights();
    // The extent gives the first cell, the last cell and the step between cells: columns 0 to 2 of
    // row 2, going right.
    f.grid.AddLight(Extent{0, 2, 2, 2, 1, 0});
    f.view->OnMouseDown(gdi::MouseButton::Left, ui::Point{6 + 16, 6 + 33 * 2 + 2}, ui::NoKeys);
    // Stops the test if the press began no drag, because the next line reads the drag through the
    // returned value.
    ASSERT_TRUE(f.view->DragUnderWay());
    ASSERT_EQ(f.view->DragUnderWay()->mode, GridViewWindows::DragMode::MoveWhole);
    // An x of 250 would be column 7 of a grid whose last is 4. The light is three cells long, so
    // it stops with its first cell in column 2 and its last in column 4. The y lies in row 3,
    // which it follows freely.
    f.view->OnMouseMove(ui::Point{250, 6 + 33 * 3 + 16}, ui::NoKeys);
    f.view->OnMouseUp(gdi::MouseButton::Left, ui::Point{250, 6 + 33 * 3 + 16}, ui::NoKeys);
    Light* moved = f.grid.CellAt(4, 3)->GetLight(true);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->Extent(), (Extent{2, 3, 4, 3, 1, 0}));
    EXPECT_EQ(f.grid.UndoDescription(), "Move Light");
}

TEST(MouseEditing, BlockToggleAppliesTheSymmetryAsOneStep) {
    ViewFixture f({".....", ".....", ".....", ".....", "....."}, 1);
    f.Click(ViewFixture::Middle(1, 0));
    f.view->OnKeyDown(ui::KeyReturn, ui::NoKeys);
    // A blocked cell belongs to no light in either direction, so its light count is 0.
    EXPECT_EQ(f.grid.CellAt(1, 0)->LightCount(), 0);
    // Cell (1, 0) turns into (4 - 1, 4 - 0), which is (3, 4).
    EXPECT_EQ(f.grid.CellAt(3, 4)->LightCount(), 0) << "the half-turn image";
    EXPECT_EQ(f.grid.UndoStepCount(), 1u);
    EXPECT_EQ(f.grid.UndoDescription(), "Block Cell");
}

TEST(KeyboardEditing, TypingFillsTheLightAndMovesOnAsOneUndoStep) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    f.view->SetCurrentLight(f.grid.CellAt(0, 2)->GetLight(true), 0, GridViewWindows::SelectionChange::Replace);
    f.Type("ABC");
    EXPECT_EQ(f.RowLetters(2), "ABC--");
    EXPECT_EQ(f.view->TypingPosition(), 3);
    // The three keystrokes join into one step, as they follow each other in the same light.
    EXPECT_EQ(f.grid.UndoStepCount(), 1u);
    EXPECT_EQ(f.grid.UndoDescription(), "Light Typing");

    // Another light in between makes a second step.
    f.view->SetCurrentLight(f.grid.CellAt(0, 0)->GetLight(true), 0, GridViewWindows::SelectionChange::Replace);
    f.Type("Z");
    EXPECT_EQ(f.grid.UndoStepCount(), 2u);
}

TEST(KeyboardEditing, OverwriteAndInsertModes) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    Light* light = f.grid.CellAt(0, 2)->GetLight(true);
    f.view->SetCurrentLight(light, 0, GridViewWindows::SelectionChange::Replace);
    f.Type("VWXYZ");
    EXPECT_EQ(f.RowLetters(2), "VWXYZ");
    f.view->SetCurrentLight(light, 0, GridViewWindows::SelectionChange::Replace);
    f.Type("AB");
    // Only the first two letters are replaced; X, Y and Z stay where they are.
    EXPECT_EQ(f.RowLetters(2), "ABXYZ") << "overwrite at the start";
    EXPECT_EQ(f.view->TypingPosition(), 2);
    // The view starts in overwrite mode, and the Insert key switches it over.
    f.view->OnKeyDown(ui::KeyInsert, ui::NoKeys);
    EXPECT_TRUE(f.view->IsInsertMode());
}

TEST(KeyboardEditing, BackspaceAndDeleteAroundTheCaret) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    Light* light = f.grid.CellAt(0, 2)->GetLight(true);
    f.view->SetCurrentLight(light, 0, GridViewWindows::SelectionChange::Replace);
    f.Type("ABCDE");
    // Switches to insert mode, in which the letters after a removed one are expected to close up
    // rather than leave a gap.
    f.view->OnKeyDown(ui::KeyInsert, ui::NoKeys);
    f.view->SetCurrentLight(light, 3, GridViewWindows::SelectionChange::Replace);
    // The caret at 3 stands after C, so Backspace removes C and steps back to 2.
    f.view->OnChar('\b', ui::NoKeys);
    EXPECT_EQ(f.view->TypingPosition(), 2);
    EXPECT_EQ(light->Text().value_or(""), "ABDE") << "the third letter goes";
    f.view->SetCurrentLight(light, 2, GridViewWindows::SelectionChange::Replace);
    // At 2 the caret now stands before D. Delete removes that letter and leaves the caret in
    // place.
    f.view->OnKeyDown(ui::KeyDelete, ui::NoKeys);
    EXPECT_EQ(f.view->TypingPosition(), 2);
    EXPECT_EQ(light->Text().value_or(""), "ABE") << "the letter after the caret goes";
    f.view->SetCurrentLight(light, 0, GridViewWindows::SelectionChange::Replace);
    // Compares with the count taken just before, as the typing and deleting above have already
    // made steps.
    const std::size_t steps = f.grid.UndoStepCount();
    f.view->OnChar('\b', ui::NoKeys);
    EXPECT_EQ(f.grid.UndoStepCount(), steps) << "Backspace at the start is ignored";
}

TEST(KeyboardEditing, ArrowsMoveTheCaretAlongAndTheSelectionAcross) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    f.view->Show(true);
    Light* light = f.grid.CellAt(0, 2)->GetLight(true);
    f.view->SetCurrentLight(light, 2, GridViewWindows::SelectionChange::Replace);
    ASSERT_TRUE(ui::test::PressKeyIn(*f.view, ui::KeyRight));
    EXPECT_EQ(f.view->TypingPosition(), 3);
    // Up moves to the next row above with an across light: from row 2 to row 0, and from there
    // round to row 4.
    ASSERT_TRUE(ui::test::PressKeyIn(*f.view, ui::KeyUp));
    EXPECT_EQ(f.view->CurrentLight(), f.grid.CellAt(0, 0)->GetLight(true)) << "Up leaves the across light";
    ASSERT_TRUE(ui::test::PressKeyIn(*f.view, ui::KeyUp));
    EXPECT_EQ(f.view->CurrentLight(), f.grid.CellAt(0, 4)->GetLight(true)) << "rows wrap from top to bottom";
    ASSERT_TRUE(ui::test::PressKeyIn(*f.view, ui::KeyDown));
    EXPECT_EQ(f.view->CurrentLight(), f.grid.CellAt(0, 0)->GetLight(true)) << "and from bottom to top";
    // For a down light the roles change: Left and Right leave it, and Right from column 4 comes
    // round to column 0.
    f.view->SetCurrentLight(f.grid.CellAt(4, 0)->GetLight(false), 0, GridViewWindows::SelectionChange::Replace);
    ASSERT_TRUE(ui::test::PressKeyIn(*f.view, ui::KeyRight));
    EXPECT_EQ(f.view->CurrentLight(), f.grid.CellAt(0, 0)->GetLight(false)) << "columns wrap too";

    // With a cell selected instead of a light, the arrow moves one cell at a time, and at the
    // right edge it returns to column 0 of the same row.
    f.Click(ViewFixture::Middle(4, 0));
    ASSERT_TRUE(ui::test::PressKeyIn(*f.view, ui::KeyRight));
    EXPECT_EQ(f.view->CurrentCell(), f.grid.CellAt(0, 0)) << "a cell move wraps within its row";
    ASSERT_TRUE(ui::test::PressKeyIn(*f.view, ui::KeyTab));
    EXPECT_EQ(f.view->CurrentCell(), f.grid.CellAt(1, 0));
}

TEST(KeyboardEditing, TypingIntoSelectedCellsIsOneCellTypingStep) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    f.Click(ViewFixture::Middle(0, 0));
    f.Click(ViewFixture::Middle(4, 4), ui::ControlHeld);
    // One keystroke goes into both selected cells, yet it makes a single step.
    f.Type("Q");
    EXPECT_EQ(f.grid.CellAt(0, 0)->GetLetters().value_or(""), "Q");
    EXPECT_EQ(f.grid.CellAt(4, 4)->GetLetters().value_or(""), "Q");
    EXPECT_EQ(f.grid.UndoStepCount(), 1u);
    EXPECT_EQ(f.grid.UndoDescription(), "Cell Typing");
}

TEST(KeyboardEditing, CtrlAltArrowsDrawALightAndAltReleaseAddsIt) {
    ViewFixture f({"###", "###", "###"});
    f.Click(ViewFixture::Middle(0, 1));
    // Each arrow with Ctrl and Alt held draws the outline one cell further, so two presses from
    // column 0 cover columns 0 to 2.
    f.view->OnKeyDown(ui::KeyRight, ui::ControlHeld | ui::AltHeld);
    f.view->OnKeyDown(ui::KeyRight, ui::ControlHeld | ui::AltHeld);
    // Releasing Alt is enough to add the light, even while Ctrl is still held.
    f.view->OnKeyUp(ui::KeyAlt, ui::ControlHeld);
    Light* added = f.grid.CellAt(0, 1)->GetLight(true);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->CellCount(), 3);
    EXPECT_EQ(f.grid.UndoDescription(), "Add Light");
    EXPECT_EQ(f.view->CurrentCell(), f.grid.CellAt(2, 1));
}

TEST(KeyboardEditing, WhileFillingKeysOnlyRecordRequests) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    f.view->Show(true);
    f.view->SetCurrentLight(f.grid.CellAt(0, 2)->GetLight(true), 0, GridViewWindows::SelectionChange::Replace);
    f.view->SetFillingState(true);
    // During a fill a letter is not entered in the grid. It is kept as a request to go on to the
    // next step.
    ASSERT_TRUE(ui::test::TypeIn(*f.view, "A"));
    EXPECT_EQ(f.view->PendingStepCode(), FillStepCode::Next);
    ASSERT_TRUE(ui::test::PressKeyIn(*f.view, ui::KeyEscape));
    // The later request replaces the earlier one, so Escape still counts after another key.
    EXPECT_EQ(f.view->PendingStepCode(), FillStepCode::Abandon);
    ASSERT_TRUE(ui::test::PressKeyIn(*f.view, ui::KeyReturn));
    ASSERT_TRUE(ui::test::PressKeyIn(*f.view, ui::KeyDelete));
    // Calls the typing method directly, without a key event, to show that it refuses letters
    // itself while a fill is running.
    f.view->TypeCharacter('B', true);
    EXPECT_EQ(f.RowLetters(2), "-----");
    EXPECT_EQ(f.grid.UndoStepCount(), 0u);
    EXPECT_FALSE(f.view->SetFillingState(false));
}

}  // namespace

namespace {

TEST(AreaSelection, CellsWithinTheDraggedAreaAndEscapeRestores) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    f.Click(ViewFixture::Middle(4, 4));
    // The command makes the next press start an area. Without it, the same drag would draw a
    // light.
    ASSERT_TRUE(f.view->OnCommand(gridcmd::SelectCellsWithinArea));
    f.view->OnMouseDown(gdi::MouseButton::Left, ViewFixture::Middle(0, 0), ui::NoKeys);
    f.view->OnMouseMove(ViewFixture::Middle(1, 1), ui::NoKeys);
    // From (0, 0) to (1, 1) is two columns by two rows, so four cells.
    EXPECT_EQ(f.view->SelectedCells().size(), 4u);
    f.view->OnKeyDown(ui::KeyEscape, ui::NoKeys);
    // Escape brings back the selection held before the area began, not an empty one.
    EXPECT_EQ(f.view->SelectedCells(), std::vector<Cell*>{f.grid.CellAt(4, 4)});
    EXPECT_FALSE(f.view->DragUnderWay());
}

TEST(AreaSelection, LightsWithinTheAreaKeepNoRemovedLight) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    Light* first = f.grid.CellAt(0, 0)->GetLight(true);
    f.view->SetCurrentLight(first, 0, GridViewWindows::SelectionChange::Replace);
    f.view->OnCommand(gridcmd::SelectLightsWithinArea);
    f.view->OnMouseDown(gdi::MouseButton::Left, ViewFixture::Middle(0, 4), ui::NoKeys);
    f.view->OnMouseMove(ViewFixture::Middle(1, 4), ui::NoKeys);
    EXPECT_FALSE(f.view->SelectedLights().empty());
    f.grid.DestroyLight(first);  // the light saved when the area began
    f.view->OnKeyDown(ui::KeyEscape, ui::NoKeys);
    // Escape restores the saved selection, which must by now have dropped the destroyed light, or
    // the view would hold a dangling pointer. Only addresses are compared here, so the destroyed
    // light is not read.
    for (const Light* light : f.view->SelectedLights()) EXPECT_NE(light, first);
}

}  // namespace

namespace {

TEST(MouseFeedback, CursorsFollowWhatAPressWouldDo) {
    ViewFixture f({".....", "#####", "#####", "#####", "#####"});
    // No button is pressed in this test. The pointer visits the middle of a black cell, then the
    // left end, the right end and the top side of the across light, and gets a different cursor at
    // each.
    f.view->OnMouseMove(ViewFixture::Middle(2, 3), ui::NoKeys);
    EXPECT_EQ(f.view->CursorId(), 790);
    EXPECT_TRUE(f.view->TooltipText().empty());
    f.view->OnMouseMove(ui::Point{6 + 2, 6 + 16}, ui::NoKeys);
    EXPECT_EQ(f.view->CursorId(), 700) << "the first end of a forward across light";
    EXPECT_FALSE(f.view->TooltipText().empty());
    // Column 4 starts at 138, so this point at 169 is close to the right side of the light's last
    // cell.
    f.view->OnMouseMove(ui::Point{6 + 33 * 4 + 31, 6 + 16}, ui::NoKeys);
    EXPECT_EQ(f.view->CursorId(), 740);
    f.view->OnMouseMove(ui::Point{6 + 33 * 2 + 16, 6 + 2}, ui::NoKeys);
    EXPECT_EQ(f.view->CursorId(), 1520);
}

TEST(MouseFeedback, RightClickNearAnEndSelectsTheLightAndOffersTheLightMenu) {
    ViewFixture f({".....", "#####", "#####", "#####", "#####"});
    std::vector<int> firstIds;
    ui::test::AnswerPopupMenus menus([&](const ui::Menu& menu) {
        // Records the id of the first item, which is enough to tell the light menu from the cell
        // menu.
        firstIds.push_back(menu.IdAt(0));
        return 0;
    });
    const ui::Point nearEnd{6 + 33 * 4 + 31, 6 + 16};
    f.view->OnMouseDown(gdi::MouseButton::Right, nearEnd, ui::NoKeys);
    f.view->OnMouseUp(gdi::MouseButton::Right, nearEnd, ui::NoKeys);
    Light* light = f.grid.CellAt(0, 0)->GetLight(true);
    EXPECT_EQ(f.view->CurrentLight(), light);
    // The light starts in column 0 and was pressed at its end in column 4, so the caret goes to
    // position 4.
    EXPECT_EQ(f.view->TypingPosition(), 4) << "the caret at the grabbed end";
    EXPECT_EQ(firstIds, std::vector<int>{1790});
    f.Click(ViewFixture::Middle(0, 2));
    // The Apps key opens a menu without the mouse, so the menu follows from the selected cell.
    f.view->OnKeyDown(ui::KeyApps, ui::NoKeys);
    EXPECT_EQ(firstIds.back(), 40) << "the cell menu";
}

}  // namespace

namespace {

TEST(KeyboardDrag, AltDownTurnsAnAcrossLightAboutItsLastCell) {
    ViewFixture f({"....#", "#####", "#####", "#####", "#####"});
    // 0 is the value that the Bars Allowed command stores in this setting.
    f.grid.Setting(GridSetting::CheckingType).SetOverride(0);
    Light* light = f.grid.CellAt(0, 0)->GetLight(true);
    ASSERT_EQ(light->CellCount(), 4);
    f.view->SetCurrentLight(light, 0, GridViewWindows::SelectionChange::Replace);
    // The light covers columns 0 to 3 of row 0. Turned about its last cell, (3, 0), it runs down
    // column 3 to row 3 and keeps its four cells.
    f.view->OnKeyDown(ui::KeyDown, ui::AltHeld);
    // The arrow only shapes the outline; the light is moved when Alt is released.
    f.view->OnKeyUp(ui::KeyAlt, ui::NoKeys);
    EXPECT_EQ(f.grid.UndoDescription(), "Move Light");
    Light* moved = f.grid.CellAt(3, 3)->GetLight(false);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->CellCount(), 4);
    EXPECT_EQ(f.grid.CellAt(3, 0)->GetLight(false), moved) << "its last cell stays where it was";
    // The cells it has left belong to no light any more, so they are black again.
    EXPECT_EQ(f.grid.CellAt(0, 0)->LightCount(), 0);
}

}  // namespace

namespace {

TEST(InsertAnyCharacter, ThePickedCharacterIsTypedIntoTheSelectedLight) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    f.view->SetCurrentLight(f.grid.CellAt(0, 2)->GetLight(true), 0, GridViewWindows::SelectionChange::Replace);
    ui::test::WhenModal([](ui::Dialog& shown) {
        // The cast to a reference throws if another dialog has opened, so the test cannot go on
        // with the wrong one.
        auto& dialog = dynamic_cast<InsertSymbolViewWindows&>(shown);
        gdi::ImageContext image(420, 380, ui::Rgb(255, 255, 255));
        // Paints the characters into an image in memory before their cells are asked for below.
        dialog.PaintCharacters(image.Context(), ui::Rect{0, 0, 420, 380});
        for (const char c : {'Q', 'Z'}) {
            const ui::Rect cell = dialog.CharacterCell(c);
            // Clicks the centre of the character's cell, away from the borders with its
            // neighbours.
            dialog.CharacterClicked({(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
            // Insert leaves the dialog open, so a second character can follow from the same
            // opening.
            EXPECT_TRUE(ui::test::Click(dialog, InsertSymbolViewWindows::kInsert));
        }
        dialog.EndDialog(ui::IdCancel);
    });
    ASSERT_TRUE(ui::test::Command(*f.view, gridcmd::InsertAnyCharacter));
    // The caret moved on after Q, so Z went into the next cell. Closing with Cancel did not take
    // either letter back.
    EXPECT_EQ(f.RowLetters(2), "QZ---");
}

}  // namespace
