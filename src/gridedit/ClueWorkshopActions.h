#pragma once
// What the Clue Workshop does to the crossword and to other programs: copying a wordplay row or
// an earlier clue into a light as one undo step, and starting the crossword a clue came from or
// the clue maintainer on the clue, each with an argument vector so that any path or answer
// arrives as exactly one argument.

#include <string>

#include "clues/KZDatabaseList.h"

class Grid;
class GridViewWindows;
class Light;

namespace clue_workshop {

inline constexpr const char* kCopyUndoLabel = "Copy To Light";

enum class CopyTarget { Both, ClueOnly, ExplanationOnly };

// The wordplay row's text (deleted letters bracketed) as an RTF clue and/or explanation.
void CopyWordplayToLight(GridViewWindows& view, Light& light, const std::string& rowText, CopyTarget target);
// The earlier clue's clue, notes and comment become the light's clue, explanation and comment.
void CopyEarlierClueToLight(GridViewWindows& view, Light& light, const KZDatabaseList::ClueRow& row);

// Open Crossword needs a clue that came from a crossword.
bool CanOpenCrossword(const KZDatabaseList::ClueRow& row);
// Starts the program (this one's own executable) on the clue's crossword file.
bool OpenCrossword(const std::string& program, const Grid& grid, const KZDatabaseList::ClueRow& row);
// Starts the clue maintainer with the clue's database path and its answer.
bool StartClueMaintainer(const std::string& program, const Grid& grid, const KZDatabaseList::ClueRow& row);

}  // namespace clue_workshop
