#include "gridedit/ClueWorkshopActions.h"

// What the Clue Workshop does beyond its window: a wordplay row or an earlier clue copied into a
// light as one undo step, and the crossword or the clue maintainer started on a clue with an
// argument vector, so that no path or answer can turn into a command.

#include "document/Grid.h"
#include "gridedit/GridViewWindows.h"
#include "persist/FileUtilities.h"
#include "richtext/TextConversions.h"

namespace clue_workshop {

void CopyWordplayToLight(GridViewWindows& view, Light& light, const std::string& rowText, CopyTarget target) {
    view.CheckpointUndo(kCopyUndoLabel);
    const std::string rtf = TextToRtf(rowText);
    if (target != CopyTarget::ExplanationOnly) light.SetClue(rtf, false);
    if (target != CopyTarget::ClueOnly) light.SetExplanation(rtf, false);
    view.PropertyChanged();
}

void CopyEarlierClueToLight(GridViewWindows& view, Light& light, const KZDatabaseList::ClueRow& row) {
    constexpr int kClueField = 1;
    constexpr int kNotesField = 2;
    view.CheckpointUndo(kCopyUndoLabel);
    light.SetClue(row.FieldText(kClueField), false);
    light.SetExplanation(row.FieldText(kNotesField), false);
    light.SetComment(row.entryComment);
    view.PropertyChanged();
}

bool CanOpenCrossword(const KZDatabaseList::ClueRow& row) { return row.crosswordId != 0; }

bool OpenCrossword(const std::string& program, const Grid& grid, const KZDatabaseList::ClueRow& row) {
    if (!CanOpenCrossword(row)) return false;
    const KZDatabaseList::CrosswordRow crossword = grid.ClueDatabaseCrosswordRow(row.databaseIndex, row.crosswordId);
    return LaunchProgram(program, {crossword.crosswordFile});
}

bool StartClueMaintainer(const std::string& program, const Grid& grid, const KZDatabaseList::ClueRow& row) {
    return LaunchProgram(program, {grid.ClueDatabasePath(row.databaseIndex), row.entryFull});
}

}  // namespace clue_workshop
