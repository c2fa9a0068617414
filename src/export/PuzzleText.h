#pragma once
// The puzzle text of the RTF and plain-text exports: the wanted layouts (puzzle, solution, full
// solution) as one document, each part after the first on a new page, each grid field replaced
// by a picture of its own part's grid.
#include <functional>
#include <string>

#include "richtext/Outputter.h"

class Grid;

namespace exporting {

// ExportContentFlags: which parts are wanted and which show numbers in their grids.
bool WantsPart(int contentFlags, int layoutKind);
bool WantsNumbers(int contentFlags, int layoutKind);

// Makes the picture of a part's grid in the text's form: text art for plain text, an RTF picture
// group for RTF.
using GridPictureMaker = std::function<std::string(int layoutKind, bool numbers)>;

// Whether any wanted layout holds text or a grid: without, the puzzle text would be empty pages.
bool HasPuzzleText(Grid& grid, int contentFlags);

// mode is OutputPlainText or OutputRtfGroup (which gives a whole RTF document).
std::string WritePuzzleText(Grid& grid, int contentFlags, OutputMode mode, const GridPictureMaker& picture);

}  // namespace exporting
