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

Light* GridViewWindows::HitTestDrag(int x, int y) {
    const Grid& grid = *ViewedGrid();
    const int cw = Dimension(CellWidth).GetScaled(xScale_);
    const int ch = Dimension(CellHeight).GetScaled(yScale_);
    x -= gridOrigin_ + Dimension(BorderWidth).GetScaled(xScale_);
    y -= gridOrigin_ + Dimension(BorderHeight).GetScaled(yScale_);
    if (x < 0 || y < 0 || x / cw >= grid.Width() || y / ch >= grid.Height()) {
        dragMode_ = 0;
        return nullptr;
    }
    const Cr pressed{x / cw, y / ch};
    const int ox = x % cw;
    const int oy = y % ch;
    const int t = outlineWidth_ + edgeTolerance_;
    const Cell& cell = *grid.CellAt(pressed.column, pressed.row);
    for (int slot = 0; slot < 2; ++slot) {
        Light* light = cell.LightAt(slot);
        if (light == nullptr) continue;
        const Extent e = light->Extent();
        const int n = light->CellCount();
        const bool across = light->IsAcross();
        const Cr low{std::min(e.x1, e.x2), std::min(e.y1, e.y2)};
        const Cr high{std::max(e.x1, e.x2), std::max(e.y1, e.y2)};
        const bool forwards = (across ? light->Dx() : light->Dy()) > 0;
        if (pressed == low && (across ? ox < t : oy < t)) {
            dragStart_ = across ? Cr{low.column + n - 1, low.row} : Cr{low.column, low.row + n - 1};
            dragMode_ = forwards ? 2 : 3;
        } else if (pressed == high && (across ? ox >= cw - t : oy >= ch - t)) {
            dragStart_ = across ? Cr{high.column - n + 1, high.row} : Cr{high.column, high.row - n + 1};
            dragMode_ = forwards ? 3 : 2;
        } else {
            continue;
        }
        dragEnd_ = pressed;
        dragDirection_ = {0, 0};
        return light;
    }
    for (int slot = 0; slot < 2; ++slot) {
        Light* light = cell.LightAt(slot);
        if (light == nullptr) continue;
        const bool across = light->IsAcross();
        if (across ? (oy < t || oy >= ch - t) : (ox < t || ox >= cw - t)) {
            const Extent e = light->Extent();
            dragStart_ = {e.x1, e.y1};
            dragEnd_ = {e.x2, e.y2};
            grabOffset_ = across ? Cr{pressed.column - e.x1, 0} : Cr{0, pressed.row - e.y1};
            dragMode_ = 4;
            dragDirection_ = {light->Dx(), light->Dy()};
            return light;
        }
    }
    dragMode_ = 1;
    dragStart_ = dragEnd_ = pressed;
    dragDirection_ = {0, 0};
    return nullptr;
}

std::vector<ui::Rect> GridViewWindows::DragOutlineRects() {
    if (dragMode_ == 5 || dragMode_ == 6) return {};
    if (dragEnd_.column < dragStart_.column)
        dragDirection_ = {-1, 0};
    else if (dragEnd_.column > dragStart_.column)
        dragDirection_ = {1, 0};
    else if (dragEnd_.row < dragStart_.row)
        dragDirection_ = {0, -1};
    else if (dragEnd_.row > dragStart_.row)
        dragDirection_ = {0, 1};
    const Extent extent{dragStart_.column, dragStart_.row,        dragEnd_.column,
                        dragEnd_.row,      dragDirection_.column, dragDirection_.row};
    std::vector<Extent> images = ViewedGrid()->SymmetricExtents(extent);
    if (images.empty()) images.push_back(extent);
    if (dragDirection_ != Cr{0, 0}) {
        statusText_ = gridedit::LoadString(dragMode_ == 1   ? 4640
                                           : dragMode_ == 4 ? 4650
                                                            : 4660) +
                      FormatExtent(images.front(), true);
        PublishStatus();
    }
    Grid::NormaliseExtents(images);
    const int cw = Dimension(CellWidth).GetScaled(xScale_);
    const int ch = Dimension(CellHeight).GetScaled(yScale_);
    const int bw = Dimension(BorderWidth).GetScaled(xScale_);
    const int bh = Dimension(BorderHeight).GetScaled(yScale_);
    std::vector<ui::Rect> rects;
    for (std::size_t i = 0; i < images.size(); ++i) {
        const Extent& e = images[i];
        if (i > 0 && e == images.front()) continue;
        const int left = gridOrigin_ + bw + e.x1 * cw + focusInset_ - 1;
        const int top = gridOrigin_ + bh + e.y1 * ch + focusInset_ - 1;
        const bool oneRow = e.y1 == e.y2;
        rects.push_back(
            oneRow ? ui::Rect::FromSize(left, top, (e.x2 - e.x1 + 1) * cw - 2 * focusInset_, ch - 2 * focusInset_)
                   : ui::Rect::FromSize(left, top, cw - 2 * focusInset_, (e.y2 - e.y1 + 1) * ch - 2 * focusInset_));
    }
    return rects;
}

void GridViewWindows::DrawDragOutline(gdi::DeviceContext* dc) {
    for (const ui::Rect& r : shownOutline_) InvalidateRect(ui::Rect{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1});
    shownOutline_ = DragOutlineRects();
    if (dc != nullptr) {
        for (const ui::Rect& r : shownOutline_) dc->FocusRect(r);
        return;
    }
    for (const ui::Rect& r : shownOutline_) InvalidateRect(ui::Rect{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1});
}

void GridViewWindows::ClosePendingOutline() {
    for (const ui::Rect& r : shownOutline_) InvalidateRect(ui::Rect{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1});
    shownOutline_.clear();
}

bool GridViewWindows::AskSingleCell() {
    ui::Help& help = ui::Help::Instance();
    help.SetMessageBoxContext(kSingleCellQuestion);
    const int answer = ui::MessageBox(this, gridedit::LoadString(kSingleCellQuestion), "Create Single Cell Light",
                                      ui::ButtonsYesNo | ui::IconQuestion | ui::DefaultButton2);
    help.SetMessageBoxContext(0);
    return answer == ui::IdYes;
}

void GridViewWindows::CancelDrag() {
    if (dragState_ == 0 || dragMode_ == 0) return;
    ClosePendingOutline();
    TrackAreaSelection(INT_MAX, INT_MAX);
}

void GridViewWindows::OnMouseDown(gdi::MouseButton button, ui::Point client, unsigned keyState) {
    const ui::Point scroll = ScrollPosition();
    const int x = client.x + scroll.x;
    const int y = client.y + scroll.y;
    lastMouse_ = ui::Point{x, y};
    lastClient_ = client;
    SetFocus();
    if (button == gdi::MouseButton::Right) {
        if (dragState_ != 0) return;
        Light* light = HitTestDrag(x, y);
        const SelectionChange change =
            (keyState & ui::ControlHeld) != 0 ? SelectionChange::Toggle : SelectionChange::Replace;
        if (dragMode_ == 1) {
            SetCurrentCell(ViewedGrid()->CellAt(dragStart_.column, dragStart_.row), change);
        } else if (light != nullptr && dragMode_ >= 2 && dragMode_ <= 4) {
            const Cr at = dragMode_ == 4
                              ? Cr{light->Extent().x1 + grabOffset_.column, light->Extent().y1 + grabOffset_.row}
                              : dragEnd_;
            SetCurrentLight(light, light->LetterOffset(0, ViewedGrid()->CellAt(at.column, at.row)), change);
        }
        UpdateMouseFeedback(x, y);
        return;
    }
    if (dragState_ == 1) return;
    if (dragState_ == 2) {
        TrackAreaSelection(x, y, keyState);
        return;
    }
    dragState_ = 2;
    dragLight_ = HitTestDrag(x, y);
    if (dragMode_ != 0) DrawDragOutline(nullptr);
    UpdateMouseFeedback(x, y);
}

// The cursor follows the drag's direction, and the tip naming a light goes while a drag runs.
void GridViewWindows::OnMouseMove(ui::Point client, unsigned keyState) {
    const ui::Point at{client.x + ScrollPosition().x, client.y + ScrollPosition().y};
    lastMouse_ = at;
    lastClient_ = client;
    if (dragState_ == 2 && !IsFilling()) FollowMouseDrag(client, keyState);
    UpdateMouseFeedback(at.x, at.y);
}

void GridViewWindows::FollowMouseDrag(ui::Point client, unsigned keyState) {
    if (dragMode_ == 5 || dragMode_ == 6) {
        if (dragStart_.column != INT_MAX) {
            const ui::Point scroll = ScrollPosition();
            TrackAreaSelection(client.x + scroll.x, client.y + scroll.y, keyState);
        }
        return;
    }
    const Grid& grid = *ViewedGrid();
    const ui::Point scroll = ScrollPosition();
    const int cw = Dimension(CellWidth).GetScaled(xScale_);
    const int ch = Dimension(CellHeight).GetScaled(yScale_);
    const int px = client.x + scroll.x - gridOrigin_ - Dimension(BorderWidth).GetScaled(xScale_);
    const int py = client.y + scroll.y - gridOrigin_ - Dimension(BorderHeight).GetScaled(yScale_);
    const auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    Cr point{std::clamp(floorDiv(px, cw), 0, grid.Width() - 1), std::clamp(floorDiv(py, ch), 0, grid.Height() - 1)};
    if (dragMode_ >= 1 && dragMode_ <= 3) {
        if (std::abs(point.row - dragStart_.row) < std::abs(point.column - dragStart_.column))
            point.row = dragStart_.row;
        else
            point.column = dragStart_.column;
        if (point != dragEnd_) {
            dragEnd_ = point;
            DrawDragOutline(nullptr);
        }
    } else if (dragMode_ == 4) {
        const int spanColumns = dragEnd_.column - dragStart_.column;
        const int spanRows = dragEnd_.row - dragStart_.row;
        Cr first{point.column - grabOffset_.column, point.row - grabOffset_.row};
        const int minColumn = std::max(0, -spanColumns);
        const int maxColumn = grid.Width() - 1 - std::max(0, spanColumns);
        const int minRow = std::max(0, -spanRows);
        const int maxRow = grid.Height() - 1 - std::max(0, spanRows);
        first.column = std::clamp(first.column, minColumn, std::max(minColumn, maxColumn));
        first.row = std::clamp(first.row, minRow, std::max(minRow, maxRow));
        if (first != dragStart_) {
            dragStart_ = first;
            dragEnd_ = Cr{first.column + spanColumns, first.row + spanRows};
            DrawDragOutline(nullptr);
        }
    }
    // A pointer outside the window scrolls the picture after it.
    const ui::Size view = ViewSize();
    const auto overshoot = [](int at, int size) { return at < 0 ? at : at >= size ? at - size + 1 : 0; };
    const int dx = overshoot(client.x, view.width);
    const int dy = overshoot(client.y, view.height);
    if (dx != 0 || dy != 0) ScrollTo(ui::Point{scroll.x + dx, scroll.y + dy});
}

// The click before it has selected what lies under the mouse; the double click shows its
// properties, through the frame's enabler as a menu choice would.
void GridViewWindows::OnDoubleClick(ui::Point, unsigned) {
    ui::Window* frame = frame_ != nullptr ? frame_->CommandWindow() : nullptr;
    if (frame == nullptr) {
        OnCommand(gridcmd::SelectionProperties);
        return;
    }
    ui::CommandState state{gridcmd::SelectionProperties, true, std::nullopt, std::nullopt};
    frame->OnCommandState(state);
    if (state.enabled) frame->RunCommand(gridcmd::SelectionProperties);
}

void GridViewWindows::OnMouseUp(gdi::MouseButton button, ui::Point client, unsigned keyState) {
    if (button == gdi::MouseButton::Right) {
        if (dragState_ == 0) ShowContextMenu(client);
        return;
    }
    if (dragState_ != 2) return;
    ClosePendingOutline();
    dragState_ = 0;
    ApplyMouseDrag(keyState);
    UpdateMouseFeedback(client.x + ScrollPosition().x, client.y + ScrollPosition().y);
    dragLight_ = nullptr;
}

void GridViewWindows::ApplyMouseDrag(unsigned keyState) {
    Grid& grid = *ViewedGrid();
    SelectionChange change = (keyState & ui::ControlHeld) != 0 ? SelectionChange::Toggle : SelectionChange::Replace;
    const bool directed = dragDirection_ != Cr{0, 0};
    if (dragMode_ == 1 && directed) {
        if (dragStart_ == dragEnd_ && !AskSingleCell()) return;
        if (IsFilling()) return;
        CheckpointUndo("Add Light");
        Light* added = grid.AddLight(Extent{dragStart_.column, dragStart_.row, dragEnd_.column, dragEnd_.row,
                                            dragDirection_.column, dragDirection_.row});
        SetCurrentLight(added, 0, SelectionChange::Replace);
        CheckpointUndo(nullptr);
    } else if (dragMode_ == 1) {
        SetCurrentCell(grid.CellAt(dragEnd_.column, dragEnd_.row), change);
    } else if ((dragMode_ == 2 || dragMode_ == 3) && dragLight_ != nullptr) {
        const Extent old = dragLight_->Extent();
        Extent moved = old;
        if (directed) {
            moved = dragMode_ == 3 ? Extent{dragStart_.column, dragStart_.row,        dragEnd_.column,
                                            dragEnd_.row,      dragDirection_.column, dragDirection_.row}
                                   : Extent{dragEnd_.column, dragEnd_.row,           dragStart_.column,
                                            dragStart_.row,  -dragDirection_.column, -dragDirection_.row};
        }
        if (!(moved == old) && dragStart_ == dragEnd_ && !AskSingleCell()) moved = old;
        const bool changed = !(moved == old) && !IsFilling();
        Light* light = dragLight_;
        int position = dragMode_ == 3 ? light->TextLength() : 0;
        if (changed) {
            SetCurrentLight(light, position, SelectionChange::Replace);
            CheckpointUndo("Move Light");
            light = grid.MoveLight(
                light, moved,
                dragMode_ == 2 ? Grid::MoveAdjustment::EndMirrorsStart : Grid::MoveAdjustment::StartMirrorsEnd);
            change = SelectionChange::Replace;
            if (light != nullptr && dragMode_ == 3) position = light->TextLength();
        }
        if (light != nullptr)
            SetCurrentLight(light, position, change);
        else
            JumpSelection(-1, -1);
        if (changed) CheckpointUndo(nullptr);
    } else if (dragMode_ == 4 && dragLight_ != nullptr) {
        Light* light = dragLight_;
        const int index = std::abs(grabOffset_.column + grabOffset_.row);
        const int position =
            index < light->CellCount() ? light->LetterOffset(0, light->Cells()[static_cast<std::size_t>(index)]) : 0;
        const Extent moved{dragStart_.column, dragStart_.row,        dragEnd_.column,
                           dragEnd_.row,      dragDirection_.column, dragDirection_.row};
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

std::string GridViewWindows::DescribeLight(Light& light) const {
    std::string text = light.Label(true);
    if (const MaybeText& clue = light.Clue(); clue && !clue->empty()) {
        std::string plain = ConvertRtf(*clue, OutputPlainText);
        std::erase_if(plain, [](char c) { return static_cast<unsigned char>(c) < 32; });
        const std::size_t paren = text.rfind('(');
        text.insert(paren == std::string::npos ? 0 : paren, plain + ' ');
    }
    if (const std::string answer = ShownAnswer(light); !answer.empty()) text += " = " + answer;
    if (const std::string code = light.GimmickCode(); !code.empty()) text += " {" + code + "}";
    // A fill the grid no longer shows as it is, typed over, is not named by its dictionary.
    std::string comment = ShowsItsFill(light) ? light.FillComment() : std::string();
    if (comment.empty()) comment = light.Comment().value_or(std::string());
    if (!comment.empty()) text += " [" + comment + "]";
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

gdi::CursorShape GridViewWindows::CursorShapeOf(int cursor) const {
    for (const auto& [id, shape] : kCursorShapes)
        if (id == cursor) return shape;
    const bool area = dragState_ == 2 && (dragMode_ == 5 || dragMode_ == 6);
    return area ? gdi::CursorShape::Cross : gdi::CursorShape::Arrow;
}

bool GridViewWindows::UpdateMouseFeedback(int x, int y) {
    std::string text;
    int cursor = 0;
    const auto endCursor = [&](const Light& light, bool modeTwo) {
        if (light.IsAcross()) return (light.Dx() > 0) == modeTwo ? 700 : 740;
        return (light.Dy() > 0) == modeTwo ? 760 : 720;
    };
    if (dragState_ == 0) {
        Light* light = HitTestDrag(x, y);
        if (light != nullptr) text = DescribeLight(*light);
        if (dragMode_ == 1)
            cursor = 790;
        else if ((dragMode_ == 2 || dragMode_ == 3) && light)
            cursor = endCursor(*light, dragMode_ == 2);
        else if (dragMode_ == 4 && light)
            cursor = light->IsAcross() ? 1520 : 1500;
    } else if (dragMode_ >= 1 && dragMode_ <= 3) {
        if (dragDirection_.column != 0)
            cursor = dragDirection_.column < 0 ? 700 : 740;
        else if (dragDirection_.row != 0)
            cursor = dragDirection_.row < 0 ? 760 : 720;
        else
            cursor = dragLight_ ? endCursor(*dragLight_, dragMode_ == 2) : 790;
    } else if (dragMode_ == 4) {
        cursor = dragDirection_.column != 0 ? 1520 : 1500;
    }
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
    if (text == tooltipText_) return false;
    tooltipText_ = text;
    SetToolTip(text);
    return true;
}

void GridViewWindows::ShowContextMenu(std::optional<ui::Point> client) {
    const int id = !selectedLights_.empty() ? gridedit::kLightMenu : !selectedCells_.empty() ? gridedit::kCellMenu : 0;
    if (id == 0) return;
    ui::Point at;
    if (client) {
        at = *client;
    } else {
        const ui::Rect r = SelectionRect();
        const ui::Point scroll = ScrollPosition();
        at = ui::Point{r.right - outlineWidth_ - scroll.x, r.bottom - outlineWidth_ - scroll.y};
    }
    ui::Menu menu(gridedit::ContextMenu(id));
    menu.Track(Parent() != nullptr ? *Parent() : static_cast<ui::Window&>(*this), ClientToScreen(at));
}

void GridViewWindows::OnFocusLost() { CancelDrag(); }

bool GridViewWindows::OnCommand(int id) {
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
            if (IsFilling()) return true;
            if (!selectedLights_.empty())
                ShowLightWindow();
            else if (!selectedCells_.empty())
                ShowCellWindow();
            else
                ShowAppearanceWindow();
            return true;
        default:
            return RunCommand(id) || gdi::CanvasWindow::OnCommand(id);
    }
}
