#include "platform/gdi/BarScroller.h"

// The toolkit's bars hold any int, but the scroller keeps the 0 to 32767 scale the program's
// windows were written against, and moves by pixels where the bars would move by their own steps.

#include <algorithm>
#include <optional>

namespace gdi::detail {

namespace {

// While it lives, changes to the widget schedule no repaint of it, when so asked: what changed
// shows at the widget's next paint for another reason.
class HeldRepaint {
public:
    HeldRepaint(QWidget& widget, bool redraw)
        : widget_(redraw ? nullptr : &widget), wasHeld_(widget.testAttribute(Qt::WA_UpdatesDisabled)) {
        if (widget_ != nullptr) widget_->setAttribute(Qt::WA_UpdatesDisabled, true);
    }
    ~HeldRepaint() {
        if (widget_ != nullptr) widget_->setAttribute(Qt::WA_UpdatesDisabled, wasHeld_);
    }
    HeldRepaint(const HeldRepaint&) = delete;
    HeldRepaint& operator=(const HeldRepaint&) = delete;

private:
    QWidget* widget_;
    bool wasHeld_;
};

std::optional<ScrollCode> CodeOf(int action) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            return ScrollCode::LineUp;
        case QAbstractSlider::SliderSingleStepAdd:
            return ScrollCode::LineDown;
        case QAbstractSlider::SliderPageStepSub:
            return ScrollCode::PageUp;
        case QAbstractSlider::SliderPageStepAdd:
            return ScrollCode::PageDown;
        case QAbstractSlider::SliderToMinimum:
            return ScrollCode::Top;
        case QAbstractSlider::SliderToMaximum:
            return ScrollCode::Bottom;
        case QAbstractSlider::SliderMove:
            return ScrollCode::ThumbTrack;
        default:
            return std::nullopt;
    }
}

}  // namespace

BarScroller::BarScroller(QAbstractScrollArea& area, std::function<void()> moved, Taker takes)
    : area_(area), moved_(std::move(moved)), takes_(std::move(takes)), scroller_(this, 1, 1, 0, 0) {
    for (const ScrollAxis axis : {ScrollAxis::Horizontal, ScrollAxis::Vertical}) {
        QScrollBar* bar = Bar(axis);
        connections_.push_back(QObject::connect(bar, &QAbstractSlider::actionTriggered,
                                                [this, axis](int action) { OnAction(axis, action); }));
        connections_.push_back(QObject::connect(bar, &QAbstractSlider::valueChanged,
                                                [this, axis](int value) { OnValueChanged(axis, value); }));
    }
}

// The bars outlive this: the area takes them down after its members.
BarScroller::~BarScroller() {
    for (const QMetaObject::Connection& connection : connections_) QObject::disconnect(connection);
}

void BarScroller::SetRange(long width, long height) {
    scroller_.SetRange(width, height);
    scroller_.SetScrollPos();
}

void BarScroller::Resized() {
    scroller_.SetPageSize();
    scroller_.SetBarRange();
    scroller_.ScrollTo(scroller_.XPos, scroller_.YPos);
    scroller_.SetScrollPos();
}

ui::Size BarScroller::ClientSize() const {
    const QSize size = area_.viewport()->size();
    return ui::Size{size.width(), size.height()};
}

QScrollBar* BarScroller::Bar(ScrollAxis axis) const {
    return axis == ScrollAxis::Horizontal ? area_.horizontalScrollBar() : area_.verticalScrollBar();
}

bool BarScroller::HasBar(ScrollAxis axis) const {
    const Qt::ScrollBarPolicy policy =
        axis == ScrollAxis::Horizontal ? area_.horizontalScrollBarPolicy() : area_.verticalScrollBarPolicy();
    return policy != Qt::ScrollBarAlwaysOff;
}

int BarScroller::BarMinimum(ScrollAxis axis) const { return ScaleOf(axis).minimum; }
int BarScroller::BarMaximum(ScrollAxis axis) const { return ScaleOf(axis).maximum; }

void BarScroller::SetBarRange(ScrollAxis axis, int minimum, int maximum, bool redraw) {
    Scale& scale = ScaleOf(axis);
    scale.minimum = minimum;
    scale.maximum = maximum;
    ApplyScale(axis, redraw);
}

void BarScroller::SetBarPage(ScrollAxis axis, int page, bool redraw) {
    ScaleOf(axis).page = page;
    ApplyScale(axis, redraw);
}

// The toolkit's bar counts the thumb's positions, its page outside them: a page at the end of the
// scale leaves the thumb at maximum - page.
void BarScroller::ApplyScale(ScrollAxis axis, bool redraw) {
    const Scale& scale = ScaleOf(axis);
    QScrollBar* bar = Bar(axis);
    const HeldRepaint held(*bar, redraw);
    settingBars_ = true;
    bar->setPageStep(scale.page);
    bar->setRange(scale.minimum, std::max(scale.minimum, scale.maximum - scale.page));
    settingBars_ = false;
}

int BarScroller::BarPosition(ScrollAxis axis) const { return Bar(axis)->value(); }

void BarScroller::SetBarPosition(ScrollAxis axis, int position, bool redraw) {
    QScrollBar* bar = Bar(axis);
    const HeldRepaint held(*bar, redraw);
    settingBars_ = true;
    bar->setValue(position);
    settingBars_ = false;
}

void BarScroller::ScrollContents(long, long) {
    moved_();
    scroller_.SetScrollPos();
}

void BarScroller::Scroll(ScrollAxis axis, ScrollCode code, int thumb) {
    if (takes_ && takes_(axis, code)) return;
    if (axis == ScrollAxis::Horizontal)
        scroller_.HScroll(code, thumb);
    else
        scroller_.VScroll(code, thumb);
}

// Called with the thumb already where the bar's own step would put it: a step goes back to where
// the thumb was, for the scroller to step in pixels and place the thumb again.
void BarScroller::OnAction(ScrollAxis axis, int action) {
    const std::optional<ScrollCode> code = CodeOf(action);
    if (!code) return;
    QScrollBar* bar = Bar(axis);
    const int thumb = bar->sliderPosition();
    if (*code != ScrollCode::ThumbTrack) bar->setSliderPosition(bar->value());
    Scroll(axis, *code, thumb);
}

// A value set without an action (the bar's "scroll here", say) is a thumb released there.
void BarScroller::OnValueChanged(ScrollAxis axis, int value) {
    if (!settingBars_) Scroll(axis, ScrollCode::ThumbPosition, value);
}

}  // namespace gdi::detail
