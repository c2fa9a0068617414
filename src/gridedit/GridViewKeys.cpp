// Keyboard editing of the grid view: keys, typing and the keyboard light drag.
#include <algorithm>
#include <cstdlib>

#include "gridedit/GridViewWindows.h"
#include "platform/ui/Notification.h"

namespace {

constexpr int kGridViewHelpTopic = 11370;

bool IsArrow(int key) { return key == ui::KeyLeft || key == ui::KeyRight || key == ui::KeyUp || key == ui::KeyDown; }

GridViewWindows::Cr ArrowStep(int key) {
    switch (key) {
        case ui::KeyLeft:
            return {-1, 0};
        case ui::KeyRight:
            return {1, 0};
        case ui::KeyUp:
            return {0, -1};
        case ui::KeyDown:
            return {0, 1};
        default:
            return {0, 0};
    }
}

// The keys that move the selection or the caret about the grid, Alt+arrows being a drag.
bool MovesSelection(int key, unsigned keyState) {
    if (IsArrow(key)) return (keyState & ui::AltHeld) == 0;
    return key == ui::KeyTab || key == ui::KeyPageUp || key == ui::KeyPageDown || key == ui::KeyHome ||
           key == ui::KeyEnd;
}

// How far a view from `from` of `size` pixels must move to show `start` to `end`, the start first.
int ShowingShift(int start, int end, int from, int size) {
    if (start < from) return start - from;
    if (end > from + size) return std::min(end - (from + size), start - from);
    return 0;
}

}  // namespace

// A key that moved the selection takes the view with it, just far enough to show where it went.
bool GridViewWindows::OnKeyDown(int key, unsigned keyState) {
    const bool taken = TakeKey(key, keyState);
    if (taken && MovesSelection(key, keyState)) ScrollKeyCellIntoView();
    return taken;
}

const Cell* GridViewWindows::KeyCell() const {
    if (currentCell_ != nullptr) return currentCell_;
    if (currentLight_ == nullptr || currentLight_->Cells().empty()) return nullptr;
    int inner = 0;
    const Cell* cell = currentLight_->CellAtOffset(typingPosition_, &inner);
    return cell != nullptr ? cell : currentLight_->Cells().front();
}

void GridViewWindows::ScrollKeyCellIntoView() {
    const Cell* cell = KeyCell();
    if (cell == nullptr) return;
    const int width = Dimension(CellWidth).GetScaled(xScale_);
    const int height = Dimension(CellHeight).GetScaled(yScale_);
    const ui::Rect box = ui::Rect::FromSize(
        gridOrigin_ + Dimension(BorderWidth).GetScaled(xScale_) + cell->Column() * width,
        gridOrigin_ + Dimension(BorderHeight).GetScaled(yScale_) + cell->Row() * height, width, height);
    const ui::Point at = ScrollPosition();
    const ui::Size view = ViewSize();
    const int dx = ShowingShift(box.left, box.right, at.x, view.width);
    const int dy = ShowingShift(box.top, box.bottom, at.y, view.height);
    if (dx != 0 || dy != 0) ScrollTo(ui::Point{at.x + dx, at.y + dy});
}

bool GridViewWindows::TakeKey(int key, unsigned keyState) {
    const bool ctrl = (keyState & ui::ControlHeld) != 0;
    const bool shift = (keyState & ui::ShiftHeld) != 0;
    const bool alt = (keyState & ui::AltHeld) != 0;
    if (alt && IsArrow(key)) {
        KeyboardDrag(key, keyState);
        return true;
    }
    Light* light = selectedLights_.empty() ? nullptr : selectedLights_.front();
    switch (key) {
        case ui::KeyInsert:
            insertToggle_ = !insertToggle_;
            PublishStatus();
            return true;
        case ui::KeyReturn:
            // With Ctrl or Alt, Enter is one of the frame's accelerators (properties, lookups).
            if (ctrl || alt) return false;
            if (!IsFilling()) CmBlock();
            return true;
        case ui::KeyEscape:
            CancelDrag();
            return true;
        case ui::KeySpace:
            if (!ctrl) return false;
            if (currentCell_ != nullptr)
                SetCurrentCell(currentCell_, SelectionChange::Toggle);
            else if (currentLight_ != nullptr)
                SetCurrentLight(currentLight_, 0, SelectionChange::Toggle);
            return true;
        case ui::KeyPageUp:
            JumpSelection(1, -1, keyState);
            return true;
        case ui::KeyPageDown:
            JumpSelection(1, 1, keyState);
            return true;
        case ui::KeyHome:
        case ui::KeyEnd:
            if (light != nullptr && !ctrl)
                SetCurrentLight(light, key == ui::KeyHome ? 0 : light->TextLength(), SelectionChange::Replace);
            else
                JumpSelection(-1, key == ui::KeyHome ? -1 : 1, keyState);
            return true;
        case ui::KeyDelete:
            DeleteAfterCaret();
            return true;
        case ui::KeyApps:
            ShowContextMenu(std::nullopt);
            return true;
        case ui::KeyF1:
            ShowHelp(kGridViewHelpTopic);
            return true;
        case ui::KeyF1 + 9:
            if (!shift) return false;
            ShowContextMenu(std::nullopt);
            return true;
        case ui::KeyTab:
            if (ctrl)
                CycleSelectionKind(shift ? -1 : 1);
            else
                MoveSelection(true, shift ? -1 : 1, 0, keyState);
            return true;
        default:
            break;
    }
    if (!IsArrow(key)) return false;
    const Cr step = ArrowStep(key);
    if (light != nullptr && !ctrl && (light->IsAcross() ? step.column != 0 : step.row != 0)) {
        const bool backwards = light->Dx() + light->Dy() < 0;
        const int position = typingPosition_ + (backwards ? -1 : 1) * (step.column + step.row);
        if (position >= 0 && position <= light->TextLength()) {
            SetCurrentLight(light, position, SelectionChange::Replace);
            return true;
        }
    }
    MoveSelection(false, step.column, step.row, keyState);
    return true;
}

void GridViewWindows::DeleteAfterCaret() {
    if (IsFilling()) return;
    Grid& grid = *ViewedGrid();
    if (!selectedCells_.empty()) {
        CheckpointUndo("Cell Typing");
        for (Cell* cell : selectedCells_) cell->EnterLetter('\b');
        grid.UpdateCells();
        return;
    }
    if (selectedLights_.empty()) return;
    Light* light = selectedLights_.front();
    // Nothing after the caret: nothing to remove, and nothing to undo.
    if (typingPosition_ >= static_cast<int>(light->Text().value_or("").size())) return;
    CheckpointUndo("Light Typing");
    // The letter goes and the rest closes up in either typing mode: overwriting only decides
    // what a typed letter does, and a Backspace that overwrites merely steps back.
    light->TypeCharacter(typingPosition_ + 1, true, '\b');
    grid.Update();
    CheckpointUndo(nullptr);
}

void GridViewWindows::OnChar(char character, unsigned keyState) {
    const auto c = static_cast<unsigned char>(character);
    const bool ctrl = (keyState & ui::ControlHeld) != 0;
    if (IsFilling()) {
        if (ctrl) return;
        if (c == 27)
            pendingStepCode_ = FillStepCode::Abandon;
        else if (c >= 32 || c == 8)
            pendingStepCode_ = FillStepCode::Next;
        return;
    }
    if (c >= 32 || c == 8) TypeCharacter(character, !ctrl);
}

void GridViewWindows::TypeCharacter(char character, bool map) {
    if (IsFilling()) return;
    if (selectedCells_.empty()) {
        TypeIntoLight(character, map);
        return;
    }
    CheckpointUndo("Cell Typing");
    char c = character;
    for (Cell* cell : selectedCells_) {
        if (map && c != '\b') c = cell->NormaliseLetter(c);
        cell->EnterLetter(c);
    }
    ViewedGrid()->UpdateCells();
}

void GridViewWindows::TypeIntoLight(char character, bool map) {
    if (selectedLights_.empty()) {
        Beep();
        return;
    }
    Light* light = selectedLights_.front();
    if (character == '\b' && typingPosition_ == 0) return;
    if (character != '\b' && typingPosition_ >= light->LetterCount()) {
        Beep();
        return;
    }
    char c = character;
    if (map && c != '\b') c = light->MapLetterCode(c);
    CheckpointUndo("Light Typing");
    light->TypeCharacter(typingPosition_, IsInsertMode(), c);
    if (c == '\b')
        --typingPosition_;
    else if (typingPosition_ < light->TextLength())
        ++typingPosition_;
    if (light->IsComplete()) EndTyping();
    const int position = typingPosition_;
    ViewedGrid()->Update();
    typingPosition_ = position;
    CheckpointUndo(nullptr);
    InvalidateRect(SelectionRect());
}

void GridViewWindows::KeyboardDrag(int key, unsigned keyState) {
    EndTyping();
    if (dragState_ == 2 || IsFilling()) return;
    const Grid& grid = *ViewedGrid();
    const bool ctrl = (keyState & ui::ControlHeld) != 0;
    if (dragState_ == 0) {
        if (!selectedCells_.empty()) {
            dragLight_ = nullptr;
            dragMode_ = 1;
            dragStart_ = dragEnd_ = Cr{selectedCells_.front()->Column(), selectedCells_.front()->Row()};
            dragDirection_ = {0, 0};
        } else if (!selectedLights_.empty()) {
            Light* light = selectedLights_.front();
            dragLight_ = light;
            const Extent e = light->Extent();
            const Cr first{e.x1, e.y1};
            const Cr last{e.x2, e.y2};
            int inner = 0;
            const Cell* caret = light->CellAtOffset(typingPosition_, &inner);
            const Cr at = caret ? Cr{caret->Column(), caret->Row()} : last;
            if (at == first && !ctrl) {
                dragMode_ = 2;
                dragStart_ = last;
                dragEnd_ = first;
            } else if (!(at == last) || ctrl) {
                dragMode_ = 4;
                dragStart_ = first;
                dragEnd_ = last;
                grabOffset_ = {typingPosition_, 0};
            } else {
                dragMode_ = 3;
                dragStart_ = first;
                dragEnd_ = last;
            }
            dragDirection_ = {light->Dx(), light->Dy()};
        }
    }
    dragState_ = 1;
    const Cr k = ArrowStep(key);
    if (dragMode_ == 4) {
        const Cr s{dragStart_.column + k.column, dragStart_.row + k.row};
        const Cr e{dragEnd_.column + k.column, dragEnd_.row + k.row};
        if (grid.Inside(s.column, s.row) && grid.Inside(e.column, e.row)) {
            dragStart_ = s;
            dragEnd_ = e;
        }
    } else {
        const int a = dragEnd_.column, b = dragEnd_.row, c = dragStart_.column, d = dragStart_.row;
        if (dragDirection_.column != 0 && a != c) {
            dragEnd_ = k.row != 0 ? Cr{c, d + std::abs(a - c) * k.row} : Cr{a + k.column, b};
        } else if (dragDirection_.row == 0 || b == d) {
            dragEnd_ = Cr{a + k.column, b + k.row};
        } else {
            dragEnd_ = k.column != 0 ? Cr{c + std::abs(b - d) * k.column, d} : Cr{a, b + k.row};
        }
        dragEnd_.column = std::clamp(dragEnd_.column, 0, std::max(0, grid.Width() - 1));
        dragEnd_.row = std::clamp(dragEnd_.row, 0, std::max(0, grid.Height() - 1));
    }
    DrawDragOutline(nullptr);
}

void GridViewWindows::OnKeyUp(int key, unsigned) {
    if (key == ui::KeyAlt && dragState_ == 1) FinishKeyboardDrag();
}

void GridViewWindows::FinishKeyboardDrag() {
    ClosePendingOutline();
    dragState_ = 0;
    if (IsFilling()) {
        dragLight_ = nullptr;
        return;
    }
    Grid& grid = *ViewedGrid();
    const Extent extent{dragStart_.column, dragStart_.row,        dragEnd_.column,
                        dragEnd_.row,      dragDirection_.column, dragDirection_.row};
    if (dragMode_ == 1) {
        if (dragDirection_ != Cr{0, 0} && (!(dragStart_ == dragEnd_) || AskSingleCell())) {
            CheckpointUndo("Add Light");
            grid.AddLight(extent);
            SetCurrentCell(grid.CellAt(dragEnd_.column, dragEnd_.row), SelectionChange::Replace);
            CheckpointUndo(nullptr);
        }
    } else if (dragMode_ >= 2 && dragMode_ <= 4 && dragLight_ != nullptr) {
        CheckpointUndo("Move Light");
        Light* light = dragLight_;
        int caret = 0;
        if (dragMode_ == 4) {
            caret = grabOffset_.column;
            light = grid.MoveLight(light, extent, Grid::MoveAdjustment::CoverImages);
        } else if (dragStart_ == dragEnd_ && !AskSingleCell()) {
            caret = dragMode_ == 3 ? light->TextLength() : 0;
        } else if (dragMode_ == 2) {
            light = grid.MoveLight(light,
                                   Extent{dragEnd_.column, dragEnd_.row, dragStart_.column, dragStart_.row,
                                          -dragDirection_.column, -dragDirection_.row},
                                   Grid::MoveAdjustment::EndMirrorsStart);
        } else {
            light = grid.MoveLight(light, extent, Grid::MoveAdjustment::StartMirrorsEnd);
            if (light != nullptr) caret = light->TextLength();
        }
        if (light != nullptr)
            SetCurrentLight(light, caret, SelectionChange::Replace);
        else
            JumpSelection(-1, -1);
        CheckpointUndo(nullptr);
    }
    dragLight_ = nullptr;
}
