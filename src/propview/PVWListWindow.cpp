#include "propview/PVWListWindow.h"

// The sort arrows of a report list's header drawn by the program, so that every sorted list in the
// property views shows its sort column and direction the same way.

#include "propview/PropertiesViewWindows.h"

ui::HeaderItemDrawing DrawSortedHeaderItem(const ui::Rect& item, bool pressed, int averageCharWidth, int sortState,
                                           const std::string& title) {
    ui::HeaderItemDrawing drawing;
    ui::Rect r = item;
    r.left += averageCharWidth;
    if (!pressed) r = ui::Rect{r.left - 1, r.top - 1, r.right - 1, r.bottom - 1};
    if (sortState != 0) {
        // The arrow's heights are measured from the header's top edge.
        const int b = (r.bottom - r.top) / 3;
        const int R = r.right;
        const int B = r.bottom;
        const int h3 = (3 * b) / 2;
        const int h5 = (5 * b) / 2;
        const auto line = [&drawing](ui::Point from, ui::Point to, bool light) {
            drawing.lines.push_back(ui::HeaderLine{from, to, light});
        };
        if (sortState > 0) {
            line({R - 2 * b, b - 1}, {R - h3, B - b}, true);
            line({R - h3, B - b}, {R - h5 - 2, B - b}, true);
            line({R - h5 - 1, B - b - 1}, {R - 2 * b, b - 2}, false);
        } else {
            line({R - h3, b + 1}, {R - 2 * b - 1, B - b + 1}, true);
            line({R - 2 * b - 1, B - b}, {R - h5 - 1, b - 1}, false);
            line({R - h5 - 1, b - 1}, {R - h3, b - 1}, false);
        }
        r.right -= 3 * b;
    }
    drawing.titleArea = r;
    if (r.left < r.right) drawing.title = title;
    return drawing;
}

void PVWListWindow::SetHeaderOwnerDraw(int columns) {
    PropertiesViewWindows* owner = Owner();
    Item().SetHeaderDrawer([owner, columns](int column, const ui::Rect& item, bool pressed,
                                            int averageCharWidth) -> std::optional<ui::HeaderItemDrawing> {
        if (column >= columns) return std::nullopt;
        return DrawSortedHeaderItem(item, pressed, averageCharWidth, owner->GetSortState(column),
                                    owner->GetColumnTitle(column));
    });
}
