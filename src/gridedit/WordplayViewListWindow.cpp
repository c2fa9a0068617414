#include "gridedit/WordplayViewListWindow.h"

#include "gridedit/WordplayViewWindows.h"

void WordplayViewListWindow::DrawRow(gdi::DeviceContext& dc, const RowState& row) { window_.DrawRow(dc, row); }

void WordplayViewListWindow::OnMouseMove(ui::Point point, bool buttonDown) {
    if (buttonDown) window_.UpdatePieceFromMouse(point);
    window_.UpdateTooltip(point);
}

void WordplayViewListWindow::OnMouseDown(ui::Point point) { window_.UpdatePieceFromMouse(point); }
