#pragma once
#include <string>

#include "platform/ui/Control.h"
#include "propview/PVWControl.h"

// How one header item of a sorted list is drawn: the title, indented by an average character width,
// and at the right end a raised triangle pointing up (sortState above 0) or down (below 0).
ui::HeaderItemDrawing DrawSortedHeaderItem(const ui::Rect& item, bool pressed, int averageCharWidth, int sortState,
                                           const std::string& title);

// A report list view whose header items show the titles and sort arrows its view gives.
class PVWListWindow : public PVWControl {
public:
    PVWListWindow(PropertiesViewWindows* owner, int controlId) : PVWControl(owner, controlId) {}

    // Header items 0 to columns - 1 are drawn from the view's GetColumnTitle and GetSortState.
    void SetHeaderOwnerDraw(int columns);

    bool Handle(ui::Notification, ui::NotifyData&) override { return false; }
};
