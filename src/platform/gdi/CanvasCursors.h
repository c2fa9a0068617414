#pragma once
// The toolkit cursor of each shape a canvas shows.
#include <QCursor>

#include "platform/gdi/CanvasWindow.h"

namespace gdi::detail {

// The same object for a shape each time, so that the cursor a window shows reads back as its shape.
const QCursor& CursorOf(CursorShape shape);

}  // namespace gdi::detail
