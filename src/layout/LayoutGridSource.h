#pragma once
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/Geometry.h"

// What the layouts need of the grid view: its appearance settings (page size, margins, zoom, the
// grid picture sizes), the grid picture's size and its painting.
class LayoutGridSource {
public:
    virtual ~LayoutGridSource() = default;
    virtual int GetIntSetting(int index) const = 0;
    // The grid as painted, in twips at scale 1.0.
    virtual ui::Size GridExtent(double xScale, double yScale) const = 0;
    // The picture's size in a layout kind, in twips: its fixed size, else the natural one.
    virtual ui::Size LayoutGridExtent(int layoutKind) const = 0;
    virtual void PaintGrid(gdi::DeviceContext& dc, bool erase, const ui::Rect& clip, int mode, bool letters,
                           bool numbers, const ui::Colour* page) = 0;
};
