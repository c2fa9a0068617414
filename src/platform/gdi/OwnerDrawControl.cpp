/*
 * Turns the paint and mouse events of one widget into calls of the owner's virtual methods. Attach
 * installs an event filter on the widget; from then on the filter answers painting, moves, presses
 * and double clicks itself and leaves other events to the widget. Capture, cursor and focus calls
 * go straight to the widget, which is held by a pointer that turns null when the toolkit destroys
 * it, so without a widget they change nothing on screen.
 */
#include "platform/gdi/OwnerDrawControl.h"

// An event filter that lends a plain dialog control to the program's own painting and mouse
// handling, so that a sample or swatch drawn through a device context can also be recorded or
// exported as drawn.

#include <QEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>

#include "platform/gdi/PainterContext.h"
#include "platform/ui/WindowCore.h"

namespace gdi {

namespace {

// Paints the control through its owner and hands the owner its mouse events.
class Painting : public QObject {
public:
    explicit Painting(OwnerDrawControl& owner) : owner_(owner) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
            case QEvent::Paint: {
                // A control with an edge keeps it: the owner paints what lies inside.
                const QRect inside = Inside(*widget);
                {
                    // This painter has to end before the one for the edge begins, since a widget
                    // takes one active painter at a time; the inner block sees to that.
                    QPainter painter(widget);
                    // Puts the owner's origin at the inner corner: with a 2-pixel edge, a 100 by
                    // 40 control gives the owner 0, 0 to 96, 36, starting at widget pixel 2, 2.
                    painter.translate(inside.topLeft());
                    PainterContext dc(painter);
                    owner_.Paint(dc, Rect{0, 0, inside.width(), inside.height()});
                }
                if (auto* frame = qobject_cast<QFrame*>(widget); frame != nullptr && frame->frameWidth() > 0) {
                    QPainter painter(widget);
                    QStyleOptionFrame option;
                    option.initFrom(frame);
                    option.frameShape = frame->frameShape();
                    option.state |= QStyle::State_Sunken;
                    option.lineWidth = frame->lineWidth();
                    option.midLineWidth = frame->midLineWidth();
                    frame->style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, frame);
                }
                // Keeps the widget's own paint code from running and drawing over the owner's
                // face.
                return true;
            }
            case QEvent::MouseMove:
                owner_.OnMouseMove(PointOf(*widget, static_cast<QMouseEvent&>(*event)));
                return true;
            case QEvent::MouseButtonPress:
                if (static_cast<QMouseEvent&>(*event).button() == Qt::LeftButton)
                    owner_.OnMouseDown(PointOf(*widget, static_cast<QMouseEvent&>(*event)));
                return true;
            // The toolkit sends this in place of the second press, so a double click reaches the
            // owner as one OnMouseDown and then one OnDoubleClick.
            case QEvent::MouseButtonDblClick:
                if (static_cast<QMouseEvent&>(*event).button() == Qt::LeftButton)
                    owner_.OnDoubleClick(PointOf(*widget, static_cast<QMouseEvent&>(*event)));
                return true;
            default:
                return false;
        }
    }

private:
    static QRect Inside(const QWidget& widget) {
        const auto* frame = qobject_cast<const QFrame*>(&widget);
        return frame != nullptr ? frame->contentsRect() : widget.rect();
    }
    // Points inside the edge, where the owner paints.
    static Point PointOf(const QWidget& widget, const QMouseEvent& event) {
        // Uses the same inner corner as painting, so a point matches what was drawn there; under
        // capture it can be negative or beyond the face.
        const QPoint at = event.position().toPoint() - Inside(widget).topLeft();
        return Point{at.x(), at.y()};
    }

    OwnerDrawControl& owner_;
};

}  // namespace

struct OwnerDrawControl::Impl {
    QPointer<QWidget> widget;
    std::unique_ptr<Painting> painting;
    bool hand = false;
};

OwnerDrawControl::OwnerDrawControl() : impl_(std::make_unique<Impl>()) {}

OwnerDrawControl::~OwnerDrawControl() {
    // Comes before the widget is let go, because a grab left behind would keep taking the mouse
    // for a control without an owner.
    ReleaseMouse();
    if (impl_->widget) impl_->widget->removeEventFilter(impl_->painting.get());
}

void OwnerDrawControl::Attach(const ui::Control& control) {
    if (impl_->widget) impl_->widget->removeEventFilter(impl_->painting.get());
    impl_->widget = control.Core().widget;
    if (!impl_->widget) return;
    if (!impl_->painting) impl_->painting = std::make_unique<Painting>(*this);
    // Without tracking, moves arrive only while a button is held.
    impl_->widget->setMouseTracking(true);
    impl_->widget->installEventFilter(impl_->painting.get());
}

bool OwnerDrawControl::IsAttached() const { return !impl_->widget.isNull(); }

void OwnerDrawControl::Repaint() {
    if (impl_->widget) impl_->widget->update();
}

void OwnerDrawControl::CaptureMouse() {
    // Only a window on screen can hold the mouse.
    if (impl_->widget && impl_->widget->isVisible() && !HasCapture()) impl_->widget->grabMouse();
}

void OwnerDrawControl::ReleaseMouse() {
    // Lets go only of a grab this widget holds, so a call without capture changes nothing for
    // other widgets.
    if (HasCapture()) impl_->widget->releaseMouse();
}

bool OwnerDrawControl::HasCapture() const { return impl_->widget && QWidget::mouseGrabber() == impl_->widget.data(); }

void OwnerDrawControl::SetHandCursor(bool hand) {
    impl_->hand = hand;
    if (impl_->widget) impl_->widget->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool OwnerDrawControl::HasHandCursor() const { return impl_->hand; }

void OwnerDrawControl::TakeFocus() {
    if (impl_->widget) impl_->widget->setFocusPolicy(Qt::StrongFocus);
}

void OwnerDrawControl::SetSunkenEdge() {
    if (auto* frame = qobject_cast<QFrame*>(impl_->widget.data()))
        frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}

}  // namespace gdi
