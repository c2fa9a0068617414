#pragma once
#include <optional>
#include <vector>

#include "platform/ui/Geometry.h"

namespace ui {

// Where a top-level window stands when it is not minimised or maximised, and whether it is maximised.
struct Placement {
    bool zoomed = false;
    Rect normal;
};

// The work areas (screen less task bars) of the monitors.
std::vector<Rect> MonitorWorkAreas();

// The work area of the monitor nearest to the rectangle: the one it overlaps most, else the closest;
// none when no monitor is known.
std::optional<Rect> NearestWorkArea(const Rect& area);

}  // namespace ui
