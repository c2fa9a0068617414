#include "propview/PVWUpDown.h"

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
