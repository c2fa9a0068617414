// Keyboard editing of the grid view: keys, typing and the keyboard light drag.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "gridedit/GridViewWindows.h"
#include "platform/ui/Notification.h"

namespace {

// Turns key presses, typed characters and Alt+arrow drags into selection changes, text edits and
// light moves. A key press goes through TakeKey, and the view scrolls afterwards if the key moved
// the selection; typed characters come in separately through OnChar and go to the selected cells
// or, failing those, to the first selected light at typingPosition_. A keyboard drag lives in
// drag_ across several presses: KeyboardDrag starts and extends it, and letting go of Alt applies
// it in FinishKeyboardDrag. The mouse code uses the same drag_, so its `by` field must be checked
// before a drag is touched.
constexpr int kGridViewHelpTopic = 11370;

bool IsArrow(int key) { return key == ui::KeyLeft || key == ui::KeyRight || key == ui::KeyUp || key == ui::KeyDown; }

// Rows grow downwards, so Up is -1. A key that is no arrow gives no step.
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
    // With a view from 100 of 200 pixels, 280 to 330 needs 30 more. Something larger than the
    // view, 110 to 400, moves it by 10 and not 100, so its start stays in sight.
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

// A current cell goes before the current light. In a light it is the cell at the caret, or the
// light's first cell when the caret has no cell of its own.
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
    // The box is in picture pixels, unscrolled, as is ScrollPosition(). With an origin of 10, a
    // border of 2 and cells 20 wide, column 3 starts at 72.
    const ui::Rect box = ui::Rect::FromSize(
        gridOrigin_ + Dimension(BorderWidth).GetScaled(xScale_) + cell->Column() * width,
        gridOrigin_ + Dimension(BorderHeight).GetScaled(yScale_) + cell->Row() * height, width, height);
    const ui::Point at = ScrollPosition();
    const ui::Size view = ViewSize();
    const int dx = ShowingShift(box.left, box.right, at.x, view.width);
    const int dy = ShowingShift(box.top, box.bottom, at.y, view.height);
    if (dx != 0 || dy != 0) ScrollTo(ui::Point{at.x + dx, at.y + dy});
}

// The result says whether the key was used here; false leaves it to the caller.
bool GridViewWindows::TakeKey(int key, unsigned keyState) {
    const bool ctrl = (keyState & ui::ControlHeld) != 0;
    const bool shift = (keyState & ui::ShiftHeld) != 0;
    const bool alt = (keyState & ui::AltHeld) != 0;
    // This must come before the switch and the arrow code below, which pay no heed to Alt and
    // would move the selection instead.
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
            // During a fill Enter is still taken, but blocks nothing.
            if (!IsFilling()) CmBlock();
            return true;
        case ui::KeyEscape:
            CancelDrag();
            return true;
        case ui::KeySpace:
            // A plain space is left untaken, since it is a character that OnChar accepts for
            // typing.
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
            // With a light selected, Home and End move the caret to its start or past its last
            // letter. With Ctrl, or without a light, they jump through the grid.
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
        // Nine past F1 is F10: Shift+F10 opens the same menu as the Apps key.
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
    // An arrow along the light moves the caret; one across it, or any with Ctrl, goes on to
    // MoveSelection.
    if (light != nullptr && !ctrl && (light->IsAcross() ? step.column != 0 : step.row != 0)) {
        // Typing positions count along the light's own direction. In a light that runs right to
        // left, the Right arrow has a step of 1 but takes the caret from 3 to 2.
        const bool backwards = light->Dx() + light->Dy() < 0;
        const int position = typingPosition_ + (backwards ? -1 : 1) * (step.column + step.row);
        // The position after the last letter is allowed. A step beyond either end falls through
        // and leaves the light by MoveSelection.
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
    // Selected cells get the same '\b' that Backspace gives them in TypeCharacter, so the two keys
    // act alike there.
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
    // Delete is a Backspace typed one place further on. With the caret at 2 in HOUSE, the '\b'
    // goes in at 3 and takes the U, while typingPosition_ stays at 2.
    CheckpointUndo("Light Typing");
    // The letter goes and the rest closes up in either typing mode: overwriting only decides
    // what a typed letter does, and a Backspace that overwrites merely steps back.
    light->TypeCharacter(typingPosition_ + 1, true, '\b');
    grid.Update();
    CheckpointUndo(nullptr);
}

void GridViewWindows::OnChar(char character, unsigned keyState) {
    // Where char is signed, an accented letter is negative and would fail the test for 32 and
    // above; code 201, for one, would read as -55.
    const auto c = static_cast<unsigned char>(character);
    const bool ctrl = (keyState & ui::ControlHeld) != 0;
    // While a fill runs, characters edit nothing but steer it: Escape abandons it, and a printable
    // character or Backspace asks for the next step.
    if (IsFilling()) {
        if (ctrl) return;
        if (c == 27)
            pendingStepCode_ = FillStepCode::Abandon;
        else if (c >= 32 || c == 8)
            pendingStepCode_ = FillStepCode::Next;
        return;
    }
    // Other control characters are dropped. Holding Ctrl enters the character as it is, without
    // mapping.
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
        // Backspace must reach the cell unmapped, as EnterLetter is given it as a command and not
        // as a letter.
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
    // Backspace at the start is ignored quietly, which also keeps typingPosition_ from going below
    // 0; a letter typed past the end beeps.
    if (character == '\b' && typingPosition_ == 0) return;
    if (character != '\b' && typingPosition_ >= light->LetterCount()) {
        Beep();
        return;
    }
    char c = character;
    if (map && c != '\b') c = light->MapLetterCode(c);
    CheckpointUndo("Light Typing");
    light->TypeCharacter(typingPosition_, IsInsertMode(), c);
    // The caret follows the edit but stops after the last letter. In a full light of five letters,
    // typing at 4 takes it to 5, where the next letter beeps.
    if (c == '\b')
        --typingPosition_;
    else if (typingPosition_ < light->TextLength())
        ++typingPosition_;
    if (light->IsComplete()) EndTyping();
    // The caret is kept over the update and put back, so a refresh of the view cannot shift it
    // during typing. EndTyping comes first, so its effect on the caret is kept.
    const int position = typingPosition_;
    ViewedGrid()->Update();
    typingPosition_ = position;
    CheckpointUndo(nullptr);
    InvalidateRect(SelectionRect());
}

// Nothing selected, the new light starts at the cell the keys work at, wherever the pointer rests.
std::optional<GridViewWindows::Drag> GridViewWindows::KeyboardDragAtSelection(bool ctrl) const {
    // The caret chooses the drag. In a light from column 2 to 6, a caret at 2 moves the first end,
    // at 6 or past it the last end, and between them the whole light; Ctrl moves the whole light
    // from anywhere. For an end, `start` holds the end that stays fixed.
    if (selectedCells_.empty() && !selectedLights_.empty()) {
        Light* light = selectedLights_.front();
        const Extent e = light->Extent();
        const Cr first{e.x1, e.y1};
        const Cr last{e.x2, e.y2};
        int inner = 0;
        const Cell* caret = light->CellAtOffset(typingPosition_, &inner);
        const Cr at = caret ? Cr{caret->Column(), caret->Row()} : last;
        const Cr direction{light->Dx(), light->Dy()};
        if (at == first && !ctrl)
            return Drag{DragBy::Keyboard, DragMode::MoveFirstEnd, light, last, first, {}, direction};
        // Here the grab offset holds the caret's position, which FinishKeyboardDrag puts back
        // after the move.
        if (!(at == last) || ctrl)
            return Drag{DragBy::Keyboard, DragMode::MoveWhole, light, first, last, {typingPosition_, 0}, direction};
        return Drag{DragBy::Keyboard, DragMode::MoveLastEnd, light, first, last, {}, direction};
    }
    const Cell* cell = !selectedCells_.empty() ? selectedCells_.front() : KeyCell();
    if (cell == nullptr) return std::nullopt;
    const Cr at{cell->Column(), cell->Row()};
    return Drag{DragBy::Keyboard, DragMode::Create, nullptr, at, at, {}, {}};
}

void GridViewWindows::KeyboardDrag(int key, unsigned keyState) {
    EndTyping();
    if ((drag_ && drag_->by == DragBy::Mouse) || IsFilling()) return;
    // Ctrl counts at the first press alone, as later presses extend the drag already held.
    if (!drag_) drag_ = KeyboardDragAtSelection((keyState & ui::ControlHeld) != 0);
    if (!drag_) return;
    const Grid& grid = *ViewedGrid();
    Drag& drag = *drag_;
    const Cr k = ArrowStep(key);
    if (drag.mode == DragMode::MoveWhole) {
        // Both ends must stay inside the grid, or the light does not move at all.
        const Cr s{drag.start.column + k.column, drag.start.row + k.row};
        const Cr e{drag.end.column + k.column, drag.end.row + k.row};
        if (grid.Inside(s.column, s.row) && grid.Inside(e.column, e.row)) {
            drag.start = s;
            drag.end = e;
        }
    } else {
        const int a = drag.end.column, b = drag.end.row, c = drag.start.column, d = drag.start.row;
        // An arrow across the line swings it round its fixed start at the same length: from (2,3)
        // to (6,3), Down puts the end at (2,7). An arrow along it changes the length by one.
        if (drag.direction.column != 0 && a != c) {
            drag.end = k.row != 0 ? Cr{c, d + std::abs(a - c) * k.row} : Cr{a + k.column, b};
        } else if (drag.direction.row == 0 || b == d) {
            drag.end = Cr{a + k.column, b + k.row};
        } else {
            drag.end = k.column != 0 ? Cr{c + std::abs(b - d) * k.column, d} : Cr{a, b + k.row};
        }
        // A swing can reach outside the grid, so the end is held at the edge. The inner max keeps
        // the bounds in order for a grid without cells.
        drag.end.column = std::clamp(drag.end.column, 0, std::max(0, grid.Width() - 1));
        drag.end.row = std::clamp(drag.end.row, 0, std::max(0, grid.Height() - 1));
    }
    // Besides redrawing, this sets drag.direction through DragOutlineRects, which the next press
    // and FinishKeyboardDrag both read.
    DrawDragOutline(nullptr);
}

void GridViewWindows::OnKeyUp(int key, unsigned) {
    if (key == ui::KeyAlt && drag_ && drag_->by == DragBy::Keyboard) FinishKeyboardDrag();
}

void GridViewWindows::FinishKeyboardDrag() {
    if (!drag_) return;
    ClosePendingOutline();
    // The drag is taken out of drag_ before any question or grid change. The question box can take
    // the focus, and OnFocusLost would otherwise cancel a drag still held.
    const Drag drag = *std::exchange(drag_, std::nullopt);
    if (IsFilling()) return;
    Grid& grid = *ViewedGrid();
    const Extent extent = DragExtent(drag);
    if (drag.mode == DragMode::Create) {
        // No direction means the end never left its start, so nothing is added. A direction with
        // equal ends means it went out and came back, which needs the user's consent for a single
        // cell.
        if (drag.direction != Cr{0, 0} && (!(drag.start == drag.end) || AskSingleCell())) {
            CheckpointUndo("Add Light");
            grid.AddLight(extent);
            SetCurrentCell(grid.CellAt(drag.end.column, drag.end.row), SelectionChange::Replace);
            CheckpointUndo(nullptr);
        }
    } else if (drag.light != nullptr && !IsAreaDrag(drag.mode)) {
        CheckpointUndo("Move Light");
        Light* light = drag.light;
        int caret = 0;
        if (drag.mode == DragMode::MoveWhole) {
            caret = drag.grabOffset.column;
            light = grid.MoveLight(light, extent, Grid::MoveAdjustment::CoverImages);
        } else if (drag.start == drag.end && !AskSingleCell()) {
            caret = drag.mode == DragMode::MoveLastEnd ? light->TextLength() : 0;
        } else if (drag.mode == DragMode::MoveFirstEnd) {
            light = grid.MoveLight(light, extent, Grid::MoveAdjustment::EndMirrorsStart);
        } else {
            light = grid.MoveLight(light, extent, Grid::MoveAdjustment::StartMirrorsEnd);
            if (light != nullptr) caret = light->TextLength();
        }
        // MoveLight may hand back a null light, so its result replaces the old pointer and is
        // tested before use.
        if (light != nullptr)
            SetCurrentLight(light, caret, SelectionChange::Replace);
        else
            JumpSelection(-1, -1);
        CheckpointUndo(nullptr);
    }
}
