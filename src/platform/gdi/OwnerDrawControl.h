#pragma once
#include <memory>

#include "platform/gdi/DeviceContext.h"
#include "platform/ui/Control.h"

namespace gdi {

// A dialog control whose face the program paints through a device context (an owner-drawn static),
// so that what it draws can also go to a recording context. It reports the mouse moving over it and
// pressing on it, and can hold the mouse capture under the hand cursor.
class OwnerDrawControl {
public:
    OwnerDrawControl();
    virtual ~OwnerDrawControl();
    OwnerDrawControl(const OwnerDrawControl&) = delete;
    OwnerDrawControl& operator=(const OwnerDrawControl&) = delete;

    // Takes over the painting and the mouse of the control, once its dialog exists.
    void Attach(const ui::Control& control);
    bool IsAttached() const;
    // Paints the face again at the next pass of the event loop.
    void Repaint();
    // Every mouse event goes to this control until it releases the capture.
    void CaptureMouse();
    void ReleaseMouse();
    bool HasCapture() const;
    void SetHandCursor(bool hand);
    bool HasHandCursor() const;
    // The control takes the focus by Tab and by a click, and keys it does not use go on to its
    // dialog; with the edge, it is drawn sunken and the owner paints inside the edge.
    void TakeFocus();
    void SetSunkenEdge();

    // rect: the control's client rectangle.
    virtual void Paint(DeviceContext& dc, const Rect& rect) = 0;
    // Points in the control's client pixels.
    virtual void OnMouseMove(Point) {}
    virtual void OnMouseDown(Point) {}
    virtual void OnDoubleClick(Point) {}

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace gdi
