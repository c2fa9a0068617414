#pragma once
#include <memory>
#include <string>

#include "platform/gdi/DeviceContext.h"
#include "platform/ui/Control.h"

namespace gdi {

// A report list view whose rows the program paints through a device context, all at one height.
// It also follows the mouse over the rows: the owner hears of moves and presses before the list
// acts on them, and can show a tooltip that follows the mouse and a link cursor. Points and row
// bounds are in pixels of the rows' area, below the header.
class OwnerDrawList {
public:
    struct RowState {
        int row = -1;
        Rect bounds;  // the whole row, all columns, as scrolled
        bool selected = false;
        bool focused = false;
    };

    OwnerDrawList();
    virtual ~OwnerDrawList();
    OwnerDrawList(const OwnerDrawList&) = delete;
    OwnerDrawList& operator=(const OwnerDrawList&) = delete;

    // Takes over the painting of the list view's rows and follows the mouse over them.
    void Attach(const ui::Control& list);
    bool IsAttached() const;
    void SetRowHeight(int pixels);
    // The area without rows is filled with this colour.
    void SetBackground(Colour colour);
    // Text is drawn and measured with this measure; none: with the screen's fonts.
    void SetTextMeasure(const TextMeasure* measure);
    const TextMeasure& Measure() const;
    void Repaint();
    // The row under a point, -1 for none.
    int RowAt(Point point) const;
    // The bounds of a row as DrawRow gets them (empty when the row is not on screen).
    Rect RowBounds(int row) const;
    // The width the rows are seen in, room kept for a vertical scroll bar that may come.
    int RowsWidth() const;
    // Shown at the mouse and moved with it; an empty text hides it.
    void SetToolTip(const std::string& text);
    const std::string& ToolTip() const;
    void SetLinkCursor(bool link);
    bool HasLinkCursor() const;
    // Shown across the list, wrapped, while it has no rows: why it has none, where the setter
    // looks for them. An empty text shows nothing.
    void SetEmptyText(const std::string& text);
    // The text the empty list shows on screen; empty while it has rows or no text.
    std::string ShownEmptyText() const;

    virtual void DrawRow(DeviceContext& dc, const RowState& row) = 0;
    virtual void OnMouseMove(Point, bool /*buttonDown*/) {}
    virtual void OnMouseDown(Point) {}

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace gdi
