#pragma once
// The Clue Workshop's result list: rows painted by the window, one height for all, and the mouse
// over them reported to the window before the list acts on it.

#include "platform/gdi/OwnerDrawList.h"

class WordplayViewWindows;

class WordplayViewListWindow : public gdi::OwnerDrawList {
public:
    explicit WordplayViewListWindow(WordplayViewWindows& window) : window_(window) {}

    void DrawRow(gdi::DeviceContext& dc, const RowState& row) override;
    void OnMouseMove(ui::Point point, bool buttonDown) override;
    void OnMouseDown(ui::Point point) override;

private:
    WordplayViewWindows& window_;
};
