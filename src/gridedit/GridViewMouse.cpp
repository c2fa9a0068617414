// Mouse editing of the grid view: the hit test, light drags with their outline, and clicks.
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "gridedit/GridViewWindows.h"
#include "gridedit/ShownAnswer.h"
#include "gridedit/resources.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Help.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "richtext/Outputter.h"

// Turns mouse positions into drags, and finished drags into selections, new lights and moved
// lights. HitTestDrag works out what a point would grab; a left press stores that in drag_,
// FollowMouseDrag extends it, and the release takes it out and hands it to ApplyMouseDrag. The
// same hit test serves right presses, the cursor and the tip. Drawing the outline also settles the
// drag's direction, so it has to run before a drag is applied. Keyboard drags share drag_, the
// outline and DragExtent, and commands or a loss of focus cancel a drag of either kind.
bool GridViewWindows::IsAreaDrag(DragMode mode) { return mode == DragMode::AreaLights || mode == DragMode::AreaCells; }

// A light's first end dragged gives the light from that end back to its fixed last cell.
Extent GridViewWindows::DragExtent(const Drag& drag) {
    // The direction runs from the fixed start to the moving end, so it is turned round here. A
    // last cell fixed at (6,2) with the first end dragged to (3,2) has direction -1, and gives a
    // light from (3,2) to (6,2) with direction 1.
    if (drag.mode == DragMode::MoveFirstEnd)
        return Extent{drag.end.column, drag.end.row,           drag.start.column,
                      drag.start.row,  -drag.direction.column, -drag.direction.row};
    return Extent{drag.start.column, drag.start.row,        drag.end.column,
                  drag.end.row,      drag.direction.column, drag.direction.row};
}

// Takes picture coordinates, with the scroll position already added. Ends are tried first, then
// sides, and what is left of the cell starts a new light.
GridViewWindows::Drag GridViewWindows::HitTestDrag(int x, int y) const {
    const Grid& grid = *ViewedGrid();
    const int cw = Dimension(CellWidth).GetScaled(xScale_);
    const int ch = Dimension(CellHeight).GetScaled(yScale_);
    x -= gridOrigin_ + Dimension(BorderWidth).GetScaled(xScale_);
    y -= gridOrigin_ + Dimension(BorderHeight).GetScaled(yScale_);
    // Negative positions must be caught before the division, which rounds towards zero: -5 / 20 is
    // 0 and would pass for the first column.
    if (x < 0 || y < 0 || x / cw >= grid.Width() || y / ch >= grid.Height()) return Drag{};
    const Cr pressed{x / cw, y / ch};
    const int ox = x % cw;
    const int oy = y % ch;
    // The width in pixels of the strips along a cell's edges that grab a light.
    const int t = outlineWidth_ + edgeTolerance_;
    const Cell& cell = *grid.CellAt(pressed.column, pressed.row);
    // The ends of all the cell's lights come before any sides, so a corner where the strips
    // overlap takes the end.
    for (Light* light : cell.Lights()) {
        const Extent e = light->Extent();
        const int n = light->CellCount();
        const bool across = light->IsAcross();
        // An extent may run backwards, so the ends are sorted by position first. `forwards` then
        // tells which of them is the light's first.
        const Cr low{std::min(e.x1, e.x2), std::min(e.y1, e.y2)};
        const Cr high{std::max(e.x1, e.x2), std::max(e.y1, e.y2)};
        const bool forwards = (across ? light->Dx() : light->Dy()) > 0;
        // The light's first end is its low end when it runs forwards.
        const auto grabEnd = [&](bool firstEnd, Cr other) {
            const DragMode mode = firstEnd ? DragMode::MoveFirstEnd : DragMode::MoveLastEnd;
            return Drag{DragBy::Mouse, mode, light, other, pressed, {}, {}};
        };
        // The end not grabbed becomes the fixed start, found from the cell count: five cells from
        // column 2 end at column 6. The drag's direction stays empty until the outline is worked
        // out.
        if (pressed == low && (across ? ox < t : oy < t))
            return grabEnd(forwards, across ? Cr{low.column + n - 1, low.row} : Cr{low.column, low.row + n - 1});
        // In a light of one cell both ends are this cell; the strip at the low edge has been tried
        // already, and the opposite strip takes the other end.
        if (pressed == high && (across ? ox >= cw - t : oy >= ch - t))
            return grabEnd(!forwards, across ? Cr{high.column - n + 1, high.row} : Cr{high.column, high.row - n + 1});
    }
    for (Light* light : cell.Lights()) {
        const bool across = light->IsAcross();
        // An across light is held by its top and bottom strips, a down light by its left and right
        // ones, so two lights crossing in a cell can be told apart.
        if (across ? (oy < t || oy >= ch - t) : (ox < t || ox >= cw - t)) {
            const Extent e = light->Extent();
            // Counted from the light's first cell, so it is negative in a light that runs
            // backwards: first cell at column 6, pressed at 4, gives -2.
            const Cr grab = across ? Cr{pressed.column - e.x1, 0} : Cr{0, pressed.row - e.y1};
            return Drag{DragBy::Mouse, DragMode::MoveWhole,       light, {e.x1, e.y1}, {e.x2, e.y2},
                        grab,          {light->Dx(), light->Dy()}};
        }
    }
    // Start and end are the same cell and there is no direction, which ApplyMouseDrag takes as a
    // plain click on the cell if nothing moves.
    return Drag{DragBy::Mouse, DragMode::Create, nullptr, pressed, pressed, {}, {}};
}

std::vector<ui::Rect> GridViewWindows::DragOutlineRects() {
    if (!drag_ || IsAreaDrag(drag_->mode)) return {};
    Drag& drag = *drag_;
    // With equal ends no branch is taken and the last direction stays. That is how a drag that
    // went out and came back differs from a click, and why such a drag asks about a single cell.
    if (drag.end.column < drag.start.column)
        drag.direction = {-1, 0};
    else if (drag.end.column > drag.start.column)
        drag.direction = {1, 0};
    else if (drag.end.row < drag.start.row)
        drag.direction = {0, -1};
    else if (drag.end.row > drag.start.row)
        drag.direction = {0, 1};
    const Extent extent{drag.start.column, drag.start.row,        drag.end.column,
                        drag.end.row,      drag.direction.column, drag.direction.row};
    // The outline shows the light with its symmetric images, or the light alone when there are
    // none.
    std::vector<Extent> images = ViewedGrid()->SymmetricExtents(extent);
    if (images.empty()) images.push_back(extent);
    // The status text is made before the extents are put in order below, so it is given the extent
    // as it came from SymmetricExtents.
    if (drag.direction != Cr{0, 0}) {
        statusText_ = gridedit::LoadString(drag.mode == DragMode::Create      ? 4640
                                           : drag.mode == DragMode::MoveWhole ? 4650
                                                                              : 4660) +
                      FormatExtent(images.front(), true);
        PublishStatus();
    }
    // The sizes below are last minus first, and need extents that run from low to high.
    Grid::NormaliseExtents(images);
    const int cw = Dimension(CellWidth).GetScaled(xScale_);
    const int ch = Dimension(CellHeight).GetScaled(yScale_);
    const int bw = Dimension(BorderWidth).GetScaled(xScale_);
    const int bh = Dimension(BorderHeight).GetScaled(yScale_);
    std::vector<ui::Rect> rects;
    for (std::size_t i = 0; i < images.size(); ++i) {
        const Extent& e = images[i];
        // An image that falls on the first one would give the same rectangle twice.
        if (i > 0 && e == images.front()) continue;
        const int left = gridOrigin_ + bw + e.x1 * cw + focusInset_ - 1;
        const int top = gridOrigin_ + bh + e.y1 * ch + focusInset_ - 1;
        // A single cell counts as one row. Three cells of 20 pixels with an inset of 2 give a
        // width of 3 * 20 - 4 = 56.
        const bool oneRow = e.y1 == e.y2;
        rects.push_back(
            oneRow ? ui::Rect::FromSize(left, top, (e.x2 - e.x1 + 1) * cw - 2 * focusInset_, ch - 2 * focusInset_)
                   : ui::Rect::FromSize(left, top, cw - 2 * focusInset_, (e.y2 - e.y1 + 1) * ch - 2 * focusInset_));
    }
    return rects;
}

// Refreshes the old outline's area and works out the new one. Given a device context it draws at
// once; without one it marks the new area for repainting. The marked areas reach one pixel beyond
// the outline on each side.
void GridViewWindows::DrawDragOutline(gdi::DeviceContext* dc) {
    for (const ui::Rect& r : shownOutline_) InvalidateRect(ui::Rect{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1});
    shownOutline_ = DragOutlineRects();
    if (dc != nullptr) {
        for (const ui::Rect& r : shownOutline_) dc->FocusRect(r);
        return;
    }
    for (const ui::Rect& r : shownOutline_) InvalidateRect(ui::Rect{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1});
}

// The stored rectangles are dropped too, so a later redraw does not go back to an outline that has
// gone.
void GridViewWindows::ClosePendingOutline() {
    for (const ui::Rect& r : shownOutline_) InvalidateRect(ui::Rect{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1});
    shownOutline_.clear();
}

// The help context applies to this question alone and is set back to 0 after it. The second button
// is the default, so pressing Enter answers No.
bool GridViewWindows::AskSingleCell() {
    ui::Help& help = ui::Help::Instance();
    help.SetMessageBoxContext(kSingleCellQuestion);
    const int answer = ui::MessageBox(this, gridedit::LoadString(kSingleCellQuestion), "Create Single Cell Light",
                                      ui::ButtonsYesNo | ui::IconQuestion | ui::DefaultButton2);
    help.SetMessageBoxContext(0);
    return answer == ui::IdYes;
}

void GridViewWindows::CancelDrag() {
    // Escape, a loss of focus and each command come here whether or not a drag is held, so having
    // none is the ordinary case.
    if (!drag_ || drag_->mode == DragMode::None) return;
    ClosePendingOutline();
    // INT_MAX stands in for a position, as no cell is meant. This method does not reset drag_
    // itself.
    TrackAreaSelection(INT_MAX, INT_MAX);
}

void GridViewWindows::OnMouseDown(gdi::MouseButton button, ui::Point client, unsigned keyState) {
    // Mouse positions arrive relative to the window; the hit test and the feedback need them
    // relative to the whole picture.
    const ui::Point scroll = ScrollPosition();
    const int x = client.x + scroll.x;
    const int y = client.y + scroll.y;
    lastMouse_ = ui::Point{x, y};
    lastClient_ = client;
    SetFocus();
    if (button == gdi::MouseButton::Right) {
        // A right press leaves a running drag and the selection alone.
        if (!drag_) SelectAsPressed(HitTestDrag(x, y), keyState);
        UpdateMouseFeedback(x, y);
        return;
    }
    // The left button cannot take over a drag begun with the keys.
    if (drag_ && drag_->by == DragBy::Keyboard) return;
    // A drag already held at a left press gets this point through the area selection, and is not
    // replaced by a new hit test.
    if (drag_) {
        TrackAreaSelection(x, y, keyState);
        return;
    }
    drag_ = HitTestDrag(x, y);
    // The outline shows from the press on, before the mouse has moved. For a grabbed end this also
    // fills in the direction that the hit test left empty.
    if (drag_->mode != DragMode::None) DrawDragOutline(nullptr);
    UpdateMouseFeedback(x, y);
}

// A right press selects what a left press would take: the cell, or the light with the caret at
// the grabbed end or cell.
void GridViewWindows::SelectAsPressed(const Drag& pressed, unsigned keyState) {
    const SelectionChange change =
        (keyState & ui::ControlHeld) != 0 ? SelectionChange::Toggle : SelectionChange::Replace;
    Grid& grid = *ViewedGrid();
    if (pressed.mode == DragMode::Create) {
        SetCurrentCell(grid.CellAt(pressed.start.column, pressed.start.row), change);
    } else if (pressed.light != nullptr) {
        const Extent e = pressed.light->Extent();
        // A whole light is grabbed at its first cell plus the offset: first column 2 and offset 3
        // give column 5. For an end, `end` is the pressed cell itself.
        const Cr at = pressed.mode == DragMode::MoveWhole
                          ? Cr{e.x1 + pressed.grabOffset.column, e.y1 + pressed.grabOffset.row}
                          : pressed.end;
        SetCurrentLight(pressed.light, pressed.light->LetterOffset(0, grid.CellAt(at.column, at.row)), change);
    }
}

// The cursor follows the drag's direction, and the tip naming a light goes while a drag runs.
void GridViewWindows::OnMouseMove(ui::Point client, unsigned keyState) {
    const ui::Point at{client.x + ScrollPosition().x, client.y + ScrollPosition().y};
    lastMouse_ = at;
    lastClient_ = client;
    // During a fill the drag stands still, while the cursor and tip go on following the mouse.
    if (drag_ && drag_->by == DragBy::Mouse && !IsFilling()) FollowMouseDrag(client, keyState);
    UpdateMouseFeedback(at.x, at.y);
}

void GridViewWindows::FollowMouseDrag(ui::Point client, unsigned keyState) {
    Drag& drag = *drag_;
    const ui::Point scroll = ScrollPosition();
    if (IsAreaDrag(drag.mode)) {
        // While the start column is INT_MAX the area has no first corner, so moving the mouse must
        // not stretch it.
        if (drag.start.column != INT_MAX) TrackAreaSelection(client.x + scroll.x, client.y + scroll.y, keyState);
        return;
    }
    const Grid& grid = *ViewedGrid();
    const int cw = Dimension(CellWidth).GetScaled(xScale_);
    const int ch = Dimension(CellHeight).GetScaled(yScale_);
    const int px = client.x + scroll.x - gridOrigin_ - Dimension(BorderWidth).GetScaled(xScale_);
    const int py = client.y + scroll.y - gridOrigin_ - Dimension(BorderHeight).GetScaled(yScale_);
    // Rounds down below zero as well: -5 over 20 gives -1, where plain division gives 0.
    const auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    // A pointer outside the grid counts as being on the nearest edge cell, so the drag goes on
    // there.
    Cr point{std::clamp(floorDiv(px, cw), 0, grid.Width() - 1), std::clamp(floorDiv(py, ch), 0, grid.Height() - 1)};
    if (drag.mode == DragMode::Create || drag.mode == DragMode::MoveFirstEnd || drag.mode == DragMode::MoveLastEnd) {
        // A light is straight, so the longer distance wins: from (2,2), a pointer at (5,3) gives
        // the end (5,2). Equal distances keep the column, giving a down light.
        if (std::abs(point.row - drag.start.row) < std::abs(point.column - drag.start.column))
            point.row = drag.start.row;
        else
            point.column = drag.start.column;
        // Redrawing waits for a change of cell, as most moves stay within one.
        if (point != drag.end) {
            drag.end = point;
            DrawDragOutline(nullptr);
        }
    } else if (drag.mode == DragMode::MoveWhole) {
        // The span is kept, sign included, so the light holds its length and direction as it
        // moves.
        const int spanColumns = drag.end.column - drag.start.column;
        const int spanRows = drag.end.row - drag.start.row;
        Cr first{point.column - drag.grabOffset.column, point.row - drag.grabOffset.row};
        // The first cell is limited so that the last stays inside too. In a grid 15 wide, a span
        // of 4 allows columns 0 to 10, and a span of -4 allows 4 to 14. The inner max below keeps
        // the bounds in order when the light does not fit.
        const int minColumn = std::max(0, -spanColumns);
        const int maxColumn = grid.Width() - 1 - std::max(0, spanColumns);
        const int minRow = std::max(0, -spanRows);
        const int maxRow = grid.Height() - 1 - std::max(0, spanRows);
        first.column = std::clamp(first.column, minColumn, std::max(minColumn, maxColumn));
        first.row = std::clamp(first.row, minRow, std::max(minRow, maxRow));
        if (first != drag.start) {
            drag.start = first;
            drag.end = Cr{first.column + spanColumns, first.row + spanRows};
            DrawDragOutline(nullptr);
        }
    }
    // A pointer outside the window scrolls the picture after it.
    const ui::Size view = ViewSize();
    // How far the pointer is outside: in a view 300 wide, 305 gives 6, -4 gives -4, and a point
    // inside gives 0. The further out it is, the bigger the scroll.
    const auto overshoot = [](int at, int size) { return at < 0 ? at : at >= size ? at - size + 1 : 0; };
    const int dx = overshoot(client.x, view.width);
    const int dy = overshoot(client.y, view.height);
    if (dx != 0 || dy != 0) ScrollTo(ui::Point{scroll.x + dx, scroll.y + dy});
}

// The click before it has selected what lies under the mouse; the double click shows its
// properties, through the frame's enabler as a menu choice would.
void GridViewWindows::OnDoubleClick(ui::Point, unsigned) {
    // Without a frame to ask, the view runs the command itself.
    ui::Window* frame = frame_ != nullptr ? frame_->CommandWindow() : nullptr;
    if (frame == nullptr) {
        OnCommand(gridcmd::SelectionProperties);
        return;
    }
    // The state starts as enabled and the frame may switch it off, in which case the double click
    // does nothing.
    ui::CommandState state{gridcmd::SelectionProperties, true, std::nullopt, std::nullopt};
    frame->OnCommandState(state);
    if (state.enabled) frame->RunCommand(gridcmd::SelectionProperties);
}

void GridViewWindows::OnMouseUp(gdi::MouseButton button, ui::Point client, unsigned keyState) {
    if (button == gdi::MouseButton::Right) {
        // The right press has already selected what lies there, so the menu fits the selection.
        if (!drag_) ShowContextMenu(client);
        return;
    }
    // Letting a button go does not end a keyboard drag; that waits for Alt.
    if (!drag_ || drag_->by != DragBy::Mouse) return;
    ClosePendingOutline();
    // The drag ends here; what applying it refreshes cannot reach it any more.
    const Drag drag = *std::exchange(drag_, std::nullopt);
    ApplyMouseDrag(drag, keyState);
    // The grid may have changed under a mouse that stays still, so the cursor and tip are worked
    // out again, with the scroll position read afresh.
    UpdateMouseFeedback(client.x + ScrollPosition().x, client.y + ScrollPosition().y);
}

void GridViewWindows::ApplyMouseDrag(const Drag& drag, unsigned keyState) {
    Grid& grid = *ViewedGrid();
    SelectionChange change = (keyState & ui::ControlHeld) != 0 ? SelectionChange::Toggle : SelectionChange::Replace;
    // DragOutlineRects gave a direction if the ends ever differed; a Create drag without one is a
    // click.
    const bool directed = drag.direction != Cr{0, 0};
    if (drag.mode == DragMode::Create && directed) {
        if (drag.start == drag.end && !AskSingleCell()) return;
        // Tested after the question, so a fill under way by the time it is answered also stops the
        // new light.
        if (IsFilling()) return;
        CheckpointUndo("Add Light");
        Light* added = grid.AddLight(DragExtent(drag));
        SetCurrentLight(added, 0, SelectionChange::Replace);
        CheckpointUndo(nullptr);
    } else if (drag.mode == DragMode::Create) {
        // A click selects the cell, or toggles it with Ctrl.
        SetCurrentCell(grid.CellAt(drag.end.column, drag.end.row), change);
    } else if ((drag.mode == DragMode::MoveFirstEnd || drag.mode == DragMode::MoveLastEnd) && drag.light != nullptr) {
        const bool lastEnd = drag.mode == DragMode::MoveLastEnd;
        const Extent old = drag.light->Extent();
        // The old extent stands unless there is a real change: an undirected drag keeps it, and so
        // does a No to the single cell. What follows is then a mere selection of the light.
        Extent moved = old;
        if (directed) moved = DragExtent(drag);
        if (!(moved == old) && drag.start == drag.end && !AskSingleCell()) moved = old;
        const bool changed = !(moved == old) && !IsFilling();
        Light* light = drag.light;
        int position = lastEnd ? light->TextLength() : 0;
        if (changed) {
            // The light is selected before the checkpoint and once more after the move, since
            // MoveLight may return a different light or none.
            SetCurrentLight(light, position, SelectionChange::Replace);
            CheckpointUndo("Move Light");
            light = grid.MoveLight(
                light, moved, lastEnd ? Grid::MoveAdjustment::StartMirrorsEnd : Grid::MoveAdjustment::EndMirrorsStart);
            // The light was selected just above, so a Ctrl toggle would take it out of the
            // selection again.
            change = SelectionChange::Replace;
            // Moving the last end can change the length, so the caret's place is read again from
            // the moved light.
            if (light != nullptr && lastEnd) position = light->TextLength();
        }
        if (light != nullptr)
            SetCurrentLight(light, position, change);
        else
            JumpSelection(-1, -1);
        if (changed) CheckpointUndo(nullptr);
    } else if (drag.mode == DragMode::MoveWhole && drag.light != nullptr) {
        Light* light = drag.light;
        // One of the two offsets is 0 and the other may be negative, so the absolute sum counts
        // cells from the light's first in either direction: -2 gives the third cell.
        const int index = std::abs(drag.grabOffset.column + drag.grabOffset.row);
        // The caret goes to the letter of the grabbed cell, which need not have the cell's own
        // number. An index beyond the cells falls back to the start.
        const int position =
            index < light->CellCount() ? light->LetterOffset(0, light->Cells()[static_cast<std::size_t>(index)]) : 0;
        const Extent moved = DragExtent(drag);
        // Pressed and released in place, the extent is unchanged: no move and no checkpoint, just
        // the selection.
        const bool changed = !(moved == light->Extent()) && !IsFilling();
        if (changed) {
            SetCurrentLight(light, position, SelectionChange::Replace);
            CheckpointUndo("Move Light");
            light = grid.MoveLight(light, moved, Grid::MoveAdjustment::CoverImages);
            change = SelectionChange::Replace;
        }
        if (light != nullptr)
            SetCurrentLight(light, position, change);
        else
            JumpSelection(-1, -1);
        if (changed) CheckpointUndo(nullptr);
    }
}

// Builds the tip from the label, clue, answer, gimmick code and comment, leaving out whatever is
// empty.
std::string GridViewWindows::DescribeLight(Light& light) const {
    std::string text = light.Label(true);
    if (const MaybeText& clue = light.Clue(); clue && !clue->empty()) {
        std::string plain = ConvertRtf(*clue, OutputPlainText);
        // Line breaks and other control characters would break up the tip. The cast keeps accented
        // letters, which are negative where char is signed.
        std::erase_if(plain, [](char c) { return static_cast<unsigned char>(c) < 32; });
        // The clue goes in before the last bracket: a label "12 Across (5)" becomes "12 Across
        // Some clue (5)". Without a bracket it goes in front of the label.
        const std::size_t paren = text.rfind('(');
        text.insert(paren == std::string::npos ? 0 : paren, plain + ' ');
    }
    if (const std::string answer = ShownAnswer(light); !answer.empty()) text += " = " + answer;
    if (const std::string code = light.GimmickCode(); !code.empty()) text += " {" + code + "}";
    // A fill the grid no longer shows as it is, typed over, is not named by its dictionary.
    std::string comment = ShowsItsFill(light) ? light.FillComment() : std::string();
    if (comment.empty()) comment = light.Comment().value_or(std::string());
    if (!comment.empty()) text += " [" + comment + "]";
    // Cut to 1000 characters, as clues and comments can be of any length.
    return text.substr(0, 1000);
}

namespace {

// The shape of each of the grid's cursors.
constexpr std::pair<int, gdi::CursorShape> kCursorShapes[] = {
    {790, gdi::CursorShape::Create},          {700, gdi::CursorShape::EndLeft},
    {740, gdi::CursorShape::EndRight},        {760, gdi::CursorShape::EndTop},
    {720, gdi::CursorShape::EndBottom},       {1520, gdi::CursorShape::MoveAcross},
    {1500, gdi::CursorShape::MoveDown},       {11300, gdi::CursorShape::FillingCreate},
    {11310, gdi::CursorShape::FillingAcross}, {11320, gdi::CursorShape::FillingDown},
};

}  // namespace

// An area drag has no cursor number of its own: DragCursor returns 0 for it, which is not in the
// table, and the cross is chosen here.
gdi::CursorShape GridViewWindows::CursorShapeOf(int cursor) const {
    for (const auto& [id, shape] : kCursorShapes)
        if (id == cursor) return shape;
    const bool area = drag_ && drag_->by == DragBy::Mouse && IsAreaDrag(drag_->mode);
    return area ? gdi::CursorShape::Cross : gdi::CursorShape::Arrow;
}

// The cursor of a light's end: the side of the light it points out of.
int GridViewWindows::EndCursor(const Light& light, DragMode mode) {
    // A light running left to right has its first end on the left, and one running backwards has
    // it on the right. Comparing the two flags covers all four cases.
    const bool firstEnd = mode == DragMode::MoveFirstEnd;
    if (light.IsAcross()) return (light.Dx() > 0) == firstEnd ? 700 : 740;
    return (light.Dy() > 0) == firstEnd ? 760 : 720;
}

// Without a drag the feedback shows what a press would do there; it only reads, so the drag that
// a press begins is the press's own.
int GridViewWindows::DragCursor(std::string* text, int x, int y) const {
    if (!drag_) {
        const Drag hit = HitTestDrag(x, y);
        // A light is named when the pointer is on one of its strips; the middle of a cell hits no
        // light and leaves the text empty.
        if (hit.light != nullptr) *text = DescribeLight(*hit.light);
        if (hit.mode == DragMode::Create) return 790;
        if (hit.light == nullptr) return 0;
        if (hit.mode == DragMode::MoveWhole) return hit.light->IsAcross() ? 1520 : 1500;
        return EndCursor(*hit.light, hit.mode);
    }
    const Drag& drag = *drag_;
    // A whole light keeps its direction, so the cursor stays the same for the entire move.
    if (drag.mode == DragMode::MoveWhole) return drag.direction.column != 0 ? 1520 : 1500;
    if (drag.mode != DragMode::Create && drag.mode != DragMode::MoveFirstEnd && drag.mode != DragMode::MoveLastEnd)
        return 0;
    // A dragged end points the way it has been pulled from the fixed start, even when that turns
    // the light round.
    if (drag.direction.column != 0) return drag.direction.column < 0 ? 700 : 740;
    if (drag.direction.row != 0) return drag.direction.row < 0 ? 760 : 720;
    // With no direction yet, a grabbed end keeps the cursor it had before the press, and a new
    // light keeps the one for creating.
    return drag.light != nullptr ? EndCursor(*drag.light, drag.mode) : 790;
}

// Returns whether the tip changed. While a drag runs, DragCursor writes no text, which clears the
// tip.
bool GridViewWindows::UpdateMouseFeedback(int x, int y) {
    std::string text;
    int cursor = DragCursor(&text, x, y);
    // A fill has three cursors in place of seven: the ends and the whole light share one for
    // across and one for down.
    if (IsFilling()) {
        if (cursor == 700 || cursor == 740 || cursor == 1520)
            cursor = 11310;
        else if (cursor == 720 || cursor == 760 || cursor == 1500)
            cursor = 11320;
        else if (cursor == 790)
            cursor = 11300;
    }
    cursorId_ = cursor;
    SetCursorShape(CursorShapeOf(cursor));
    // Setting the same tip again at every mouse move is avoided.
    if (text == tooltipText_) return false;
    tooltipText_ = text;
    SetToolTip(text);
    return true;
}

// The menu is for the selected light, or else the selected cells; with neither there is none.
void GridViewWindows::ShowContextMenu(std::optional<ui::Point> client) {
    const int id = !selectedLights_.empty() ? gridedit::kLightMenu : !selectedCells_.empty() ? gridedit::kCellMenu : 0;
    if (id == 0) return;
    ui::Point at;
    if (client) {
        at = *client;
    } else {
        // Opened from the keyboard, the menu appears at the selection's lower right corner.
        // SelectionRect() is in picture pixels, so the scroll comes off: a right edge of 240, an
        // outline of 2 and a scroll of 100 give 138.
        const ui::Rect r = SelectionRect();
        const ui::Point scroll = ScrollPosition();
        at = ui::Point{r.right - outlineWidth_ - scroll.x, r.bottom - outlineWidth_ - scroll.y};
    }
    ui::Menu menu(gridedit::ContextMenu(id));
    menu.Track(Parent() != nullptr ? *Parent() : static_cast<ui::Window&>(*this), ClientToScreen(at));
}

void GridViewWindows::OnFocusLost() { CancelDrag(); }

bool GridViewWindows::OnCommand(int id) {
    // A command can change the selection or the lights that a held drag refers to, so the drag
    // goes first.
    CancelDrag();
    switch (id) {
        case gridcmd::BlockCell:
        case gridcmd::BlockSelection:
        case gridcmd::BlockLight:
            CmBlock();
            return true;
        case gridcmd::SelectLightsWithinArea:
        case gridcmd::SelectCellsWithinArea:
            CmSelectArea(id);
            return true;
        case gridcmd::LightProperties:
            ShowLightWindow();
            return true;
        case gridcmd::CellProperties:
            ShowCellWindow();
            return true;
        case gridcmd::SelectionProperties:
            // During a fill the command counts as handled, but no window opens.
            if (IsFilling()) return true;
            if (!selectedLights_.empty())
                ShowLightWindow();
            else if (!selectedCells_.empty())
                ShowCellWindow();
            else
                ShowAppearanceWindow();
            return true;
        default:
            // The canvas window's own handler gets what neither the switch nor RunCommand has
            // taken.
            return RunCommand(id) || gdi::CanvasWindow::OnCommand(id);
    }
}
