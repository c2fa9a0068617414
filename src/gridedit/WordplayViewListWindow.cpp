#include "gridedit/WordplayViewListWindow.h"

// The Clue Workshop's owner-drawn result list, handing its painting and the mouse over its rows to
// the workshop window, which knows the pieces each row is made of.

#include "gridedit/WordplayViewWindows.h"

void WordplayViewListWindow::DrawRow(gdi::DeviceContext& dc, const RowState& row) { window_.DrawRow(dc, row); }

void WordplayViewListWindow::OnMouseMove(ui::Point point, bool buttonDown) {
    if (buttonDown) window_.UpdatePieceFromMouse(point);
    window_.UpdateTooltip(point);
}

void WordplayViewListWindow::OnMouseDown(ui::Point point) { window_.UpdatePieceFromMouse(point); }
