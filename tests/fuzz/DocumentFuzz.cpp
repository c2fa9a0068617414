// The native document and template reader: the input opened as a document, written back and
// read again (the reader must take whatever its writer wrote), an edit undone (the document
// must be as before), and the same file read as a layout template.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "dictionary/KZDictionaryList.h"
#include "document/Grid.h"
#include "document/HeadlessGridView.h"
#include "document/NewCrosswordContext.h"

namespace {

std::string Written(Grid& grid) {
    std::ostringstream out;
    grid.WriteNative(out, Grid::WriteComplete);
    return out.str();
}

void ReadBack(const std::string& text) {
    Grid grid;
    HeadlessGridView view(&grid);
    std::istringstream in(text);
    fuzz::Check((grid.ReadNative(&in, 0, 0, 0) & 0x3F) == 0, "a written document is refused");
}

void EditAndUndo(Grid& grid) {
    if (grid.Lights().empty()) return;
    const std::string before = Written(grid);
    Grid::SelectionState selection;
    selection.fillShown = grid.CurrentFill();  // as the view records it
    grid.Checkpoint(selection, "Clue Change");
    grid.Lights().front()->SetClue(std::string("changed"), false);
    grid.RemoveFills();
    grid.Checkpoint(selection, nullptr);
    grid.Undo(selection);
    fuzz::Check(Written(grid) == before, "undo did not restore the document");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteScratchFile("fuzz.lvm", data, size);
    {
        Grid grid;
        HeadlessGridView view(&grid);
        const int result = grid.Open(path, false, NewCrosswordContext{}, false);
        if ((result & 0x3F) == 0) {
            const std::string text = Written(grid);
            ReadBack(text);
            EditAndUndo(grid);
        }
        grid.LoadLayout(path, true);
    }
    KZDictionaryList::ReleaseAll();
    return 0;
}
