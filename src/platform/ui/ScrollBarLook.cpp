#include "platform/ui/ScrollBarLook.h"

// Draws the scroll bars' track and thumb over what the desktop's style draws of their arrows.

#include <QPainter>
#include <QStyleOptionSlider>

namespace ui::detail {

namespace {

// How much darker than a button's face the thumb is, and the pressed thumb.
constexpr int kThumbDarkness = 125;
constexpr int kPressedThumbDarkness = 145;

void DrawTrack(const QStyleOptionSlider& bar, const QRect& track, QPainter& painter) {
    painter.fillRect(track, bar.palette.color(QPalette::Light));
}

// A block framed in the shadow colour, its lower and right inner edge darker than its face: every
// line of it is darker than the track, so that no line of the track's colour splits it in two.
void DrawThumb(const QStyleOptionSlider& bar, const QRect& thumb, QPainter& painter) {
    if (thumb.width() <= 2 || thumb.height() <= 2) return;
    const bool pressed =
        (bar.activeSubControls & QStyle::SC_ScrollBarSlider) != 0 && (bar.state & QStyle::State_Sunken) != 0;
    const QColor face = bar.palette.color(QPalette::Button).darker(pressed ? kPressedThumbDarkness : kThumbDarkness);
    painter.fillRect(thumb, face);
    painter.setPen(bar.palette.color(QPalette::Dark));
    const QRect inner = thumb.adjusted(1, 1, -1, -1);
    painter.drawLine(inner.bottomLeft(), inner.bottomRight());
    painter.drawLine(inner.topRight(), inner.bottomRight());
    painter.setPen(bar.palette.color(QPalette::Shadow));
    painter.drawRect(thumb.adjusted(0, 0, -1, -1));
}

}  // namespace

ScrollBarLook::ScrollBarLook() = default;

void ScrollBarLook::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                       const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || bar == nullptr) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    painter->save();
    DrawTrack(*bar, subControlRect(control, bar, SC_ScrollBarGroove, widget), *painter);
    if (bar->maximum > bar->minimum)
        DrawThumb(*bar, subControlRect(control, bar, SC_ScrollBarSlider, widget), *painter);
    painter->restore();
    QStyleOptionSlider arrows = *bar;
    arrows.subControls = bar->subControls & (SC_ScrollBarSubLine | SC_ScrollBarAddLine);
    QProxyStyle::drawComplexControl(control, &arrows, painter, widget);
}

}  // namespace ui::detail
