#include "propview/PVWUpDown.h"

// The bound up-down control and the bare pair of arrows, whose clicks the view takes as steps
// rather than as a value.

#include "propview/PropertiesViewWindows.h"

bool PVWUpDown::Handle(ui::Notification what, ui::NotifyData&) {
    if (what != ui::Notification::PositionChanged) return false;
    Owner()->OnUpDownChanged(Id());
    return true;
}

void PVWArrows::SetupWindow() {
    ui::Control arrows = Item();
    arrows.SetRange(-1, 1);
    arrows.SetPosition(0);
}
