#pragma once
#include "platform/ui/Geometry.h"

namespace ui {

// Where a top-level window stands when it is not minimised or maximised, and whether it is maximised.
struct Placement {
    bool zoomed = false;
    Rect normal;
};

}  // namespace ui
