#pragma once
#include "propview/PVWControl.h"

// A bound up-down: reports when a change has ended (its buddy already shows the new position).
class PVWUpDown : public PVWControl {
public:
    PVWUpDown(PropertiesViewWindows* owner, int controlId) : PVWControl(owner, controlId) {}

    bool Handle(ui::Notification what, ui::NotifyData& data) override;
};

// A pair of arrows with the range -1 to 1 at 0; the view sees each click as OnDeltaPos.
class PVWArrows : public PVWControl {
public:
    PVWArrows(PropertiesViewWindows* owner, int controlId) : PVWControl(owner, controlId) {}

    void SetupWindow() override;
    bool Handle(ui::Notification, ui::NotifyData&) override { return false; }
};
