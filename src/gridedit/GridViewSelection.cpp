// Keyboard moves of the selection and the block command of the grid view.
#include <algorithm>
#include <array>

#include "gridedit/CutList.h"
#include "gridedit/GridCommands.h"
#include "gridedit/GridStatisticsViewWindows.h"
#include "gridedit/GridViewWindows.h"

namespace {

// Ctrl moves the current light or cell and leaves the selection as it is.
GridViewWindows::SelectionChange SelectionChangeFor(unsigned keyState) {
    return (keyState & ui::ControlHeld) != 0 ? GridViewWindows::SelectionChange::None
                                             : GridViewWindows::SelectionChange::Replace;
}

// The first and the last light of each direction (across first), taking the lights in the order
// of their first cells, row by row.
struct LightEnds {
    std::array<Light*, 2> first{};
    std::array<Light*, 2> last{};
};

// A direction without lights leaves both its entries null, so callers must be ready to fall back
// to the other direction.
LightEnds FindLightEnds(const Grid& grid) {
    LightEnds ends;
    for (int row = 0; row < grid.Height(); ++row) {
        for (int column = 0; column < grid.Width(); ++column) {
            const Cell* cell = grid.CellAt(column, row);
            for (Light* light : cell->Lights()) {
                // A light is met in each of its cells. Counting it only at its first cell makes
                // the order that of the starting cells, not of the cells it passes through.
                if (light->Cells().front() != cell) continue;
                const std::size_t kind = light->IsAcross() ? 0 : 1;
                if (ends.first[kind] == nullptr) ends.first[kind] = light;
                ends.last[kind] = light;
            }
        }
    }
    return ends;
}

}  // namespace

Light* GridViewWindows::LightAt(int column, int row, bool across) const {
    const Cell* cell = ViewedGrid()->CellAt(column, row);
    return cell ? cell->GetLight(across) : nullptr;
}

// A current cell takes precedence over a current light. Typing is ended first, before the current
// cell or light is read.
void GridViewWindows::MoveSelection(bool wrap, int dc, int dr, unsigned keyState) {
    EndTyping();
    const SelectionChange change = SelectionChangeFor(keyState);
    Grid& grid = *ViewedGrid();
    const int width = grid.Width();
    const int height = grid.Height();
    if (width <= 0 || height <= 0) return;
    // With wrap, leaving a row at its side also changes the row. In a grid 10 wide, a step right
    // from column 9 of row 3 leads to column 0 of row 4, without wrap to column 0 of row 3. Past
    // the top or bottom the row comes back at the opposite edge.
    const auto step = [&](int& column, int& row, bool* verticalWrap) {
        column += dc;
        row += dr;
        if (column < 0) {
            column = width - 1;
            if (wrap) --row;
        } else if (column >= width) {
            column = 0;
            if (wrap) ++row;
        }
        if (row < 0) {
            row = height - 1;
            if (verticalWrap) *verticalWrap = true;
        } else if (row >= height) {
            row = 0;
            if (verticalWrap) *verticalWrap = true;
        }
    };
    if (currentCell_ != nullptr) {
        int column = currentCell_->Column();
        int row = currentCell_->Row();
        step(column, row, nullptr);
        SetCurrentCell(grid.CellAt(column, row), change);
    } else if (currentLight_ != nullptr) {
        MoveSelectionOfLight(wrap, dc, dr, change);
    } else {
        // With nothing current the sign is turned round: a step right or down passes -1, -1 and
        // lands on the first light, while a step left or up passes 1, 1 and enters from the far
        // end.
        JumpSelection(-(dc + dr), -(dc + dr), keyState);
    }
}

void GridViewWindows::MoveSelectionOfLight(bool wrap, int dc, int dr, SelectionChange change) {
    Grid& grid = *ViewedGrid();
    const Light& current = *currentLight_;
    bool across = current.IsAcross();
    // Two searches follow. Moving along the light's own direction, or with wrap, walks cell by
    // cell to the next light start. Moving across it looks for the nearest light of the same
    // direction in the neighbouring lines.
    const bool along = wrap || (across ? dc != 0 : dr != 0);
    int column = current.Cells().front()->Column();
    int row = current.Cells().front()->Row();
    const int cellCount = grid.Width() * grid.Height();
    if (along) {
        // The bound allows a wrapped walk to pass through the grid once for each direction, with a
        // little to spare, and ends the loop when no light start is met.
        for (int steps = 0; steps < 2 * cellCount + 2; ++steps) {
            bool verticalWrap = false;
            column += dc;
            row += dr;
            if (column < 0) {
                column = grid.Width() - 1;
                if (wrap) --row;
            } else if (column >= grid.Width()) {
                column = 0;
                if (wrap) ++row;
            }
            if (row < 0)
                row = grid.Height() - 1, verticalWrap = true;
            else if (row >= grid.Height())
                row = 0, verticalWrap = true;
            // Passing the top or bottom edge changes the direction searched, so a forward walk
            // goes from the last across light to the first down light and later back again.
            if (wrap && verticalWrap) across = !across;
            Light* light = LightAt(column, row, across);
            if (light != nullptr && light->Cells().front() == grid.CellAt(column, row)) {
                // Going backward enters the light at the end of its text, going forward at its
                // beginning, so that moving on continues from the side it came from.
                SetCurrentLight(light, dc + dr < 0 ? light->TextLength() : 0, change);
                return;
            }
        }
        return;
    }
    const Cell* middle = current.Cells().at(current.Cells().size() / 2);
    // The distance between probes follows the light's own cell step. It must be at least 1: with 0
    // each probe would hit the same cell, and the loop below would never leave the grid.
    const int s = std::max(1, std::abs(across ? current.Dx() : current.Dy()));
    int line = across ? middle->Row() : middle->Column();
    const int centre = across ? middle->Column() : middle->Row();
    const int limit = across ? grid.Height() : grid.Width();
    // With single steps, as many tries as there are lines visit each line once and end on the
    // light's own line, so the search cannot run on for ever.
    for (int tries = 0; tries < limit; ++tries) {
        // Past the grid's edge the search goes on from the other edge, as rows and columns wrap.
        line = (line + (across ? dr : dc) + limit) % limit;
        // Probes spread out from the middle of the light. With centre 7 and step 1 they visit 7,
        // then 6 and 8, then 5 and 9, so the nearest hit wins and a tie goes to the lower side.
        for (int k = 0;; ++k) {
            bool inside = false;
            for (int offset : {-k * s, k * s}) {
                const int probe = centre + offset;
                const int c = across ? probe : line;
                const int r = across ? line : probe;
                if (!grid.Inside(c, r)) continue;
                inside = true;
                if (Light* light = LightAt(c, r, across)) {
                    SetCurrentLight(light, 0, change);
                    return;
                }
            }
            // One side may leave the grid long before the other, so the line is given up only when
            // both probes are outside.
            if (!inside) break;
        }
    }
}

// The signs choose the target. Cells jump to a corner. For lights, a negative horizontal value
// goes to the ends of the whole grid, otherwise the jump stays within the current direction until
// its end is reached.
void GridViewWindows::JumpSelection(int horizontal, int vertical, unsigned keyState) {
    EndTyping();
    SelectionChange change = SelectionChangeFor(keyState);
    Grid& grid = *ViewedGrid();
    if (currentCell_ != nullptr || grid.HasNoLights()) {
        SetCurrentCell(grid.CellAt(horizontal >= 0 ? grid.Width() - 1 : 0, vertical < 0 ? 0 : grid.Height() - 1),
                       change);
        return;
    }
    const auto [first, last] = FindLightEnds(grid);
    Light* target = nullptr;
    if (horizontal < 0) {
        // This jump replaces the selection even with Ctrl held. It goes to the first across light
        // or the last down light, and uses the other direction where the preferred one has no
        // lights.
        change = SelectionChange::Replace;
        target = vertical < 0 ? (first[0] ? first[0] : first[1]) : (last[1] ? last[1] : last[0]);
    } else {
        const std::size_t kind = currentLight_ != nullptr && !currentLight_->IsAcross() ? 1 : 0;
        const std::size_t other = 1 - kind;
        // A second jump from an end carries on in the other direction: from the first across light
        // it goes back to the last down light, and from the last across light on to the first down
        // light.
        if (vertical < 0)
            target = first[kind] == currentLight_ && first[other] ? last[other] : first[kind];
        else
            target = last[kind] == currentLight_ && first[other] ? first[other] : last[kind];
        // The current direction may have no lights at all. As a grid without lights has returned
        // above, one of these two is set.
        if (target == nullptr) target = first[0] ? first[0] : first[1];
    }
    SetCurrentLight(target, 0, change);
}

// The first across light is preferred to the first down light, wherever the two lie. Without
// lights the selection stays as it was.
void GridViewWindows::SelectFirstLight() {
    EndTyping();
    const LightEnds ends = FindLightEnds(*ViewedGrid());
    Light* first = ends.first[0] != nullptr ? ends.first[0] : ends.first[1];
    if (first != nullptr) SetCurrentLight(first, 0, SelectionChange::Replace);
}

void GridViewWindows::CmSelectArea(int id) {
    // A drag already under way keeps its state; arming a new one over it would lose its start and
    // mode.
    if (drag_) return;
    const DragMode mode = id == gridcmd::SelectLightsWithinArea ? DragMode::AreaLights : DragMode::AreaCells;
    // INT_MAX as the start marks a drag that is armed but has no point yet. TrackAreaSelection
    // relies on this value to recognise the first point.
    drag_ = Drag{DragBy::Mouse, mode, nullptr, {INT_MAX, INT_MAX}, {INT_MAX, INT_MAX}, {}, {}};
    // The armed area shows the cross until the drag ends or is cancelled.
    SetCursorShape(gdi::CursorShape::Cross);
}

void GridViewWindows::TrackAreaSelection(int x, int y, unsigned keyState) {
    const bool area = drag_ && drag_->by == DragBy::Mouse && IsAreaDrag(drag_->mode);
    const bool started = area && drag_->start.column != INT_MAX;
    // INT_MAX for both coordinates is the call that cancels the drag. The saved selection is put
    // back only if a first point was taken, because before that nothing was saved or changed.
    if (x == INT_MAX && y == INT_MAX) {
        if (started) {
            if (!areaSavedLights_.empty())
                SelectLights(areaSavedLights_, areaSavedTypingPosition_);
            else if (!areaSavedCells_.empty())
                SelectCells(areaSavedCells_);
        }
        drag_.reset();
        UpdateMouseFeedback(lastMouse_.x, lastMouse_.y);
        return;
    }
    if (!area) return;
    Drag& drag = *drag_;
    // After this shift the first cell begins at 0, 0, so cell edges below are plain multiples of
    // the cell size.
    x -= gridOrigin_ + Dimension(BorderWidth).GetScaled(xScale_);
    y -= gridOrigin_ + Dimension(BorderHeight).GetScaled(yScale_);
    if (!started) {
        drag.start = drag.end = Cr{x, y};
        // The selection is copied once, at the first point. Each later move builds its result from
        // these copies, so cells drop out again when the rectangle shrinks, and Ctrl adds to what
        // was selected before the drag.
        areaSavedLights_ = selectedLights_;
        areaSavedCells_ = selectedCells_;
        areaSavedTypingPosition_ = typingPosition_;
    } else {
        drag.end = Cr{x, y};
    }
    const bool adding = (keyState & ui::ControlHeld) != 0;
    std::vector<Light*> lights = adding ? areaSavedLights_ : std::vector<Light*>{};
    std::vector<Cell*> cells = adding ? areaSavedCells_ : std::vector<Cell*>{};
    const int left = std::min(drag.start.column, drag.end.column), right = std::max(drag.start.column, drag.end.column);
    const int top = std::min(drag.start.row, drag.end.row), bottom = std::max(drag.start.row, drag.end.row);
    const int cw = Dimension(CellWidth).GetScaled(xScale_);
    const int ch = Dimension(CellHeight).GetScaled(yScale_);
    Grid& grid = *ViewedGrid();
    for (int row = 0; row < grid.Height(); ++row) {
        for (int column = 0; column < grid.Width(); ++column) {
            // The strict comparisons leave out cells that are merely touched. With cells 30 wide,
            // a rectangle from 30 to 45 takes column 1 but not column 0, while a single point at
            // 40 still takes column 1.
            if (!(column * cw < right && (column + 1) * cw > left && row * ch < bottom && (row + 1) * ch > top))
                continue;
            Cell* cell = grid.CellAt(column, row);
            if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
            for (Light* light : cell->Lights())
                if (std::find(lights.begin(), lights.end(), light) == lights.end()) lights.push_back(light);
        }
    }
    // The mode is copied because drag refers into drag_, and the second test is made after
    // SelectLights has already run.
    const DragMode mode = drag.mode;
    if (mode == DragMode::AreaLights && !lights.empty()) SelectLights(lights, 0);
    if (mode == DragMode::AreaCells && !cells.empty()) SelectCells(cells);
}

// The kinds form a ring: 0 is the cell, 1 its across light and 2 its down light. Step 1 from the
// cell gives 1, step 1 from a down light gives 3 and so 0, and step -1 from the cell gives 2.
void GridViewWindows::CycleSelectionKind(int step) {
    EndTyping();
    Cell* cell = nullptr;
    int k = 0;
    if (currentCell_ != nullptr) {
        if (currentCell_->LightCount() == 0) return;
        cell = currentCell_;
        k = step;
    } else if (currentLight_ != nullptr) {
        int inner = 0;
        cell = currentLight_->CellAtOffset(typingPosition_, &inner);
        // A typing position behind the last letter has no cell of its own, so the last cell of the
        // light stands in for it.
        if (cell == nullptr) cell = currentLight_->Cells().back();
        k = step + (currentLight_->IsAcross() ? 1 : 2);
    } else {
        return;
    }
    if (k < 0) k = 2;
    if (k > 2) k = 0;
    if (k != 0) {
        Light* light = cell->GetLight(k == 1);
        // A cell with one light offers that light for either direction. If it is the current one
        // already, the choice falls through to the cell, so the cycle does not stick.
        if (light == nullptr) light = cell->GetOtherLight(nullptr);
        if (light != nullptr && light != currentLight_) {
            SetCurrentLight(light, light->LetterOffset(0, cell), SelectionChange::Replace);
            return;
        }
    }
    SetCurrentCell(cell, SelectionChange::Replace);
}

void GridViewWindows::SelectLightsByDictionary(const std::string& name) {
    std::vector<Light*> lights;
    for (Light* light : ViewedGrid()->Lights()) {
        if (light->FillDictionaryName() == name) lights.push_back(light);
    }
    if (!lights.empty()) SelectLights(lights, 0);
}

// The criteria beyond the Select commands are the links of the statistics window that count them.
void GridViewWindows::SelectByCriterion(int criterion, int value) {
    using Stats = GridStatisticsViewWindows;
    Grid& grid = *ViewedGrid();
    std::vector<Cell*> cells;
    std::vector<Light*> lights;
    // One status call answers three criteria: the return value tells of a run that is too long,
    // while the state written through the pointer is 2 for overunched and 0 for underunched.
    const auto unch = [](const Light& light, int* state) {
        bool runTooLong = false;
        int unches = 0, length = 0;
        light.UnchStatus(&runTooLong, state, &unches, &length);
        return runTooLong;
    };
    const auto lightMatches = [&](const Light& light) {
        int state = 1;
        switch (criterion) {
            case gridcmd::SelectAcrossLights:
                return light.IsAcross();
            case gridcmd::SelectDownLights:
                return !light.IsAcross();
            case Stats::kConsecutive:
                return unch(light, &state);
            case Stats::kOverunched:
                unch(light, &state);
                return state == 2;
            case Stats::kUnderunched:
                unch(light, &state);
                return state == 0;
            case Stats::kLengths:
                return light.LetterCount() == value;
            // A criterion that no case names matches each light, so this is also how all lights
            // get selected.
            default:
                return true;
        }
    };
    const auto contains = [&](const std::string& text) {
        // Here the value is a character code, whereas for the lengths criterion the same parameter
        // is a letter count.
        return text.find(static_cast<char>(value)) != std::string::npos;
    };
    const auto cellMatches = [&](const Cell& cell) {
        switch (criterion) {
            case gridcmd::SelectAllCells:
                return true;
            case Stats::kUnused:
                return cell.LightCount() == 0;
            case Stats::kUnchecked:
                return cell.LightCount() == 1;
            case Stats::kChecked:
                return cell.LightCount() == 2;
            case Stats::kLetters:
                return contains(cell.GetDisplayText());
            case Stats::kCommitted:
                return contains(cell.GetLetters().value_or(std::string()));
            default:
                return false;
        }
    };
    // This list must agree with the cases of cellMatches. A cell criterion left out here would be
    // taken for a light criterion and reach the default above, selecting all lights.
    const bool cellCriterion = criterion == gridcmd::SelectAllCells || criterion == Stats::kUnused ||
                               criterion == Stats::kUnchecked || criterion == Stats::kChecked ||
                               criterion == Stats::kLetters || criterion == Stats::kCommitted;
    for (int row = 0; row < grid.Height(); ++row) {
        for (int column = 0; column < grid.Width(); ++column) {
            Cell* cell = grid.CellAt(column, row);
            if (cellCriterion) {
                if (cellMatches(*cell)) cells.push_back(cell);
                continue;
            }
            for (Light* light : cell->Lights())
                if (lightMatches(*light) && std::find(lights.begin(), lights.end(), light) == lights.end())
                    lights.push_back(light);
        }
    }
    if (!cells.empty())
        SelectCells(cells);
    else if (!lights.empty())
        SelectLights(lights, 0);
}

std::string GridViewWindows::SelectedLightsText() const {
    std::vector<std::string> labels;
    for (Light* light : selectedLights_) labels.push_back(light->Label(false));
    return CutList(labels, " ");
}

// Rows and columns are stored from 0 and shown from 1, so the top left cell reads "row 1, col 1".
std::string GridViewWindows::SelectedCellsText() const {
    std::vector<std::string> places;
    for (const Cell* cell : selectedCells_)
        places.push_back("row " + std::to_string(cell->Row() + 1) + ", col " + std::to_string(cell->Column() + 1));
    return CutList(places, "; ");
}

// Returns false only when selected cells differ in font; the result then holds the first cell's
// font. For lights just the first one counts, at its typing position, and with nothing selected
// the general text font is returned.
bool GridViewWindows::SelectionFont(FontRecord* font) const {
    *font = appearance_.textFont.Get();
    if (!selectedLights_.empty()) {
        int inner = 0;
        const Cell* cell = selectedLights_.front()->CellAtOffset(typingPosition_, &inner);
        if (cell != nullptr && cell->FindTextFont() != nullptr) *font = *cell->FindTextFont();
        return true;
    }
    for (std::size_t i = 0; i < selectedCells_.size(); ++i) {
        const FontRecord* own = selectedCells_[i]->FindTextFont();
        const FontRecord each = own != nullptr ? *own : appearance_.textFont.Get();
        if (i == 0)
            *font = each;
        else if (!(each == *font))
            return false;
    }
    return true;
}

bool GridViewWindows::CanToggleBlocks(bool* allBlocks) const {
    int lightCells = 0;
    int lightless = 0;
    for (const Cell* cell : selectedCells_) (cell->LightCount() > 0 ? lightCells : lightless)++;
    *allBlocks = false;
    // Equal answers mean either an empty selection or a mixture of cells with and without lights;
    // neither has one clear direction for the toggle.
    if ((lightCells > 0) == (lightless > 0)) return false;
    *allBlocks = lightless > 0;
    // Cells with lights may be toggled whatever the bars, but cells without lights only while bars
    // are suppressed.
    return lightCells > 0 || ViewedGrid()->BarsSuppressed();
}

void GridViewWindows::CmBlock() {
    if (IsFilling()) return;
    Grid& grid = *ViewedGrid();
    if (selectedLights_.empty()) {
        bool allBlocks = false;
        if (selectedCells_.empty() || !CanToggleBlocks(&allBlocks)) return;
        CheckpointUndo("Block Cell");
        // The places are copied first, so the loop that changes the grid does not walk
        // selectedCells_ or hold cell pointers meanwhile.
        std::vector<std::pair<int, int>> positions;
        for (const Cell* cell : selectedCells_) positions.emplace_back(cell->Column(), cell->Row());
        for (const auto& [column, row] : positions) grid.BlockCell(column, row, allBlocks);
        return;
    }
    CheckpointUndo("Block Light");
    Light* nearest = nullptr;
    std::size_t i = selectedLights_.size();
    while (i > 0) {
        --i;
        nearest = grid.BlockLight(selectedLights_[i]);
        // Blocking a light may shorten the selection, so the index is brought back into range. If
        // four entries are left to visit but only two remain selected, i becomes 2 and the next
        // pass takes entry 1.
        if (selectedLights_.size() < i) i = selectedLights_.size();
    }
    // Only the result of the last call counts here. If it gave no light to move to, the selection
    // goes to the first cell instead.
    if (nearest != nullptr)
        SetCurrentLight(nearest, 0, SelectionChange::Replace);
    else
        SelectFirstCell();
    CheckpointUndo(nullptr);
}
