/*
 * Checks the undo history of a grid: which content, selection, labels and fill come back when
 * steps are undone and redone. A labelled checkpoint opens a step and keeps the state before the
 * change; a checkpoint with a null label then gives that step the selection to show after a redo.
 * Undo and Redo take the selection by reference and overwrite it with the stored one. UndoState
 * tells what is on offer: 0 nothing, 1 undo, 2 redo, 3 both.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "GridTestSupport.h"
#include "NativeTesting.h"
#include "document/Grid.h"

using namespace testing_support;

namespace {

// The column number serves as a marker: a different one at each checkpoint shows which checkpoint
// a restored selection came from.
Grid::SelectionState Selection(int column) {
    Grid::SelectionState selection;
    selection.columns = {column};
    return selection;
}

// An edit as the frame makes it: a checkpoint with the label, the change, a checkpoint without.
void Edit(Grid& grid, const char* label, const std::string& clue, int before, int after) {
    grid.Checkpoint(Selection(before), label);
    grid.Lights()[0]->SetClue(clue, false);
    grid.Checkpoint(Selection(after), nullptr);
}

// A missing clue reads as "-", which keeps it apart from an empty one.
std::string Clue(Grid& grid) { return grid.Lights()[0]->Clue().value_or("-"); }

class Undo : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        FullGrid(grid, 4, 4, true);
        // Set before the first checkpoint, so "start" is the text that undoing all steps must lead
        // back to.
        grid.Lights()[0]->SetClue(std::string("start"), false);
    }
    Grid grid;
};

TEST_F(Undo, UndoingOneOfTwoEditsOffersBothWays) {
    Edit(grid, "A", "after A", 1, 2);
    Edit(grid, "B", "after B", 3, 4);
    // Column 9 is used by no checkpoint, so finding 3 afterwards proves that Undo replaced the
    // selection with the one from before edit B. Redo then yields 4, the one from after it.
    Grid::SelectionState selection = Selection(9);
    grid.Undo(selection);
    EXPECT_EQ(Clue(grid), "after A");
    EXPECT_EQ(selection.columns, std::vector<int>{3});
    EXPECT_EQ(grid.UndoDescription(), "A");
    EXPECT_EQ(grid.RedoDescription(), "B");
    EXPECT_EQ(grid.UndoState(), 3);

    grid.Redo(selection);
    EXPECT_EQ(Clue(grid), "after B");
    EXPECT_EQ(selection.columns, std::vector<int>{4});
    EXPECT_EQ(grid.UndoState(), 1);
}

TEST_F(Undo, ANewEditAfterUndoDropsTheRedoPartAndRelabels) {
    Edit(grid, "A", "after A", 1, 2);
    Edit(grid, "B", "after B", 3, 4);
    Grid::SelectionState selection = Selection(9);
    grid.Undo(selection);
    // The new step takes the place of the undone B, so A and C remain: two steps, nothing to redo,
    // and undoing C leads to "after A" with column 5.
    Edit(grid, "C", "after C", 5, 6);
    EXPECT_EQ(grid.UndoState(), 1);
    EXPECT_EQ(grid.UndoStepCount(), 2u);
    EXPECT_EQ(grid.UndoDescription(), "C");
    grid.Undo(selection);
    EXPECT_EQ(Clue(grid), "after A");
    EXPECT_EQ(selection.columns, std::vector<int>{5});
}

TEST_F(Undo, UndoingAllTheWayLeavesOnlyRedo) {
    Edit(grid, "A", "after A", 1, 2);
    Edit(grid, "B", "after B", 3, 4);
    Grid::SelectionState selection;
    grid.Undo(selection);
    grid.Undo(selection);
    EXPECT_EQ(Clue(grid), "start");
    EXPECT_EQ(grid.UndoState(), 2);
    EXPECT_EQ(grid.UndoDescription(), "");
    EXPECT_EQ(grid.RedoDescription(), "A");
    grid.Undo(selection);  // nothing older: the document stays
    EXPECT_EQ(Clue(grid), "start");
    grid.Redo(selection);
    grid.Redo(selection);
    EXPECT_EQ(Clue(grid), "after B");
    EXPECT_EQ(grid.RedoDescription(), "");
}

TEST_F(Undo, ConsecutiveTypingCheckpointedOnceIsOneStep) {
    grid.Checkpoint(Selection(0), "Light Typing");
    // The three unlabelled checkpoints open no step; they keep renewing the selection after the
    // one step, so Redo ends at column 3, the length of "ABC".
    for (const char* typed : {"A", "AB", "ABC"}) {
        grid.Lights()[0]->SetText(std::string(typed));
        grid.Checkpoint(Selection(static_cast<int>(std::string(typed).size())), nullptr);
    }
    EXPECT_EQ(grid.UndoStepCount(), 1u);
    Grid::SelectionState selection;
    grid.Undo(selection);
    EXPECT_FALSE(grid.Lights()[0]->Text().has_value());
    grid.Redo(selection);
    EXPECT_EQ(grid.Lights()[0]->Text(), "ABC");
    EXPECT_EQ(selection.columns, std::vector<int>{3});
}

TEST_F(Undo, TheViewLetsGoOfItsCellsBeforeItRedraws) {
    RecordingView view(&grid);
    Edit(grid, "A", "after A", 1, 2);
    // The edit itself may have recorded events, so they are dropped to leave those of Undo.
    view.events.clear();
    Grid::SelectionState selection;
    grid.Undo(selection);
    const auto geometry = std::find(view.events.begin(), view.events.end(), "geometry");
    ASSERT_NE(geometry, view.events.end());
    EXPECT_NE(std::find(geometry, view.events.end(), "changed"), view.events.end());
    // Searching the range before the first "geometry" returns its end, geometry itself, when no
    // "changed" came earlier.
    EXPECT_EQ(std::find(view.events.begin(), geometry, "changed"), geometry);
}

TEST_F(Undo, TheShownFillComesFromTheSelection) {
    grid.SetFillCounters(0, 3);
    Grid::SelectionState selection;
    // The grid's own counter says fill 0 while the selection says 2. Undo shows 2, so a checkpoint
    // stores the selection's value.
    selection.fillShown = 2;
    grid.Checkpoint(selection, "Fill");
    grid.Lights()[0]->SetClue(std::string("x"), false);
    grid.Undo(selection);
    EXPECT_EQ(grid.CurrentFill(), 2);
    EXPECT_EQ(grid.FillCount(), 3);
}

// Redo brings back the fill that was shown when Undo took the step away, whichever fill the
// setter had stepped to after the step's last checkpoint.
TEST_F(Undo, RedoShowsTheFillThatUndoTookAway) {
    Grid::SelectionState selection;
    grid.Checkpoint(selection, "Fill");
    grid.SetFillCounters(2, 3);
    grid.Checkpoint(selection, nullptr);
    grid.SetFillCounters(1, 3);  // stepped back one fill: no undo step of its own
    // Undo also reads the selection it is given: the 1 passed in here is what Redo later shows,
    // although the unlabelled checkpoint was made with another value.
    selection.fillShown = grid.CurrentFill();
    grid.Undo(selection);
    EXPECT_EQ(selection.fillShown, 0);
    grid.Redo(selection);
    EXPECT_EQ(selection.fillShown, 1);
    EXPECT_EQ(grid.CurrentFill(), 1);
}

TEST_F(Undo, ModifiedFlagFollowsStepsAndClearing) {
    grid.SetModified(false);
    grid.Checkpoint(Selection(0), "A");
    EXPECT_TRUE(grid.IsModified());
    grid.ClearUndo();
    EXPECT_FALSE(grid.IsModified());
    EXPECT_EQ(grid.UndoState(), 0);
    grid.Checkpoint(Selection(0), nullptr);  // no step to take the selection: nothing happens
    EXPECT_EQ(grid.UndoState(), 0);
}

TEST_F(Undo, SnapshotsBeyondTheByteLimitTrimTheOldestSteps) {
    // The byte total is static and so shared between grids, hence the comparison with its value at
    // the start.
    const std::size_t before = Grid::SavedState::TotalBytes();
    grid.Lights()[0]->SetClue(std::string(600000, 'x'), false);
    // Each snapshot holds the whole document, a little over 600,000 bytes, even though nothing
    // changes between them. Three fit under the limit; the fourth pushes out step "1", and the
    // newest label stays "4".
    for (const char* label : {"1", "2", "3", "4"}) grid.Checkpoint(Selection(0), label);
    EXPECT_EQ(grid.UndoStepCount(), 3u);
    EXPECT_EQ(grid.UndoDescription(), "4");
    const std::size_t step = WriteText(grid).size();
    EXPECT_EQ(Grid::SavedState::TotalBytes() - before, 3 * step);
    grid.ClearUndo();
    EXPECT_EQ(Grid::SavedState::TotalBytes(), before);
}

TEST_F(Undo, AClueOfSeventyThousandCharactersIsRestoredWhole) {
    std::string clue;
    // The words add up to 61,890 characters, so the resize pads with 'z' to 70,000, a length
    // beyond the 65,535 that 16 bits can hold.
    for (int i = 0; i < 7000; ++i) clue += "word " + std::to_string(i % 10000).substr(0, 4);
    clue.resize(70000, 'z');
    grid.Lights()[0]->SetClue(clue, false);
    Edit(grid, "Clear Clue", "", 0, 0);
    Grid::SelectionState selection;
    grid.Undo(selection);
    EXPECT_EQ(grid.Lights()[0]->Clue(), clue);
}

// A light read with an empty answer line is a light without an answer, as the writer leaves it
// out: to be looked up again. Undo, and a second reading, give it back exactly as it was read.
TEST_F(Undo, ALightReadWithAnEmptyAnswerIsRestoredExactly) {
    for (const char* last : {"Answer=", "Answer=\n", "Text=AB\nAnswer=\n", "Answer=\nTextDirty=1\n"}) {
        SCOPED_TRACE(last);
        Grid read;
        // Only the low six bits of the load result must be clear; higher bits may be set.
        ASSERT_EQ(ReadText(read, std::string("[Lorivane 60]\n[Grid 5 1]\n[Light 0 0 5 0]\n") + last) & 0x3F, 0);
        EXPECT_TRUE(read.Lights()[0]->TextDirty());
        const std::string before = WriteText(read);
        Grid again;
        ReadText(again, before);
        EXPECT_EQ(WriteText(again), before);
        Grid::SelectionState selection;
        read.Checkpoint(selection, "Clue Change");
        read.Lights()[0]->SetClue(std::string("changed"), false);
        // The fills are removed within the same step as the clue change, so one Undo has to bring
        // back both for the written text to match.
        read.RemoveFills();
        read.Checkpoint(selection, nullptr);
        read.Undo(selection);
        EXPECT_EQ(WriteText(read), before);
    }
}

}  // namespace
