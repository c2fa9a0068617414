#pragma once
// The toolkit's scroll bars of a scroll area, driven by a MyScroller: positions and ranges in pixels
// of any size, the bars on their 0 to 32767 scale.
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <functional>
#include <vector>

#include "platform/gdi/MyScroller.h"

namespace gdi::detail {

// The area's own scrolling is left unused: every step, page, drag and click on a bar goes to the
// scroller, which moves in pixels and sets the bars back to the value it shows for the position.
// The contents are the owner's: moved is called after each change of the position. A request that
// takes answers true is the owner's to carry out, and the scroller leaves it.
class BarScroller : public ScrollTarget {
public:
    using Taker = std::function<bool(ScrollAxis, ScrollCode)>;
    BarScroller(QAbstractScrollArea& area, std::function<void()> moved, Taker takes = {});
    ~BarScroller() override;
    BarScroller(const BarScroller&) = delete;
    BarScroller& operator=(const BarScroller&) = delete;

    MyScroller& Scroller() { return scroller_; }
    const MyScroller& Scroller() const { return scroller_; }
    void SetRange(long width, long height);
    void ScrollTo(long x, long y);
    // After the area's client changed size.
    void Resized();

    bool Exists() const override { return true; }
    ui::Size ClientSize() const override;
    bool HasBar(ScrollAxis axis) const override;
    int BarMinimum(ScrollAxis axis) const override;
    int BarMaximum(ScrollAxis axis) const override;
    void SetBarRange(ScrollAxis axis, int minimum, int maximum, bool redraw) override;
    int BarPosition(ScrollAxis axis) const override;
    void SetBarPosition(ScrollAxis axis, int position, bool redraw) override;
    void SetBarPage(ScrollAxis axis, int page, bool redraw) override;
    void ScrollContents(long dx, long dy) override;

private:
    // A bar's scale as the scroller sets it: the thumb, a page long, runs over minimum to maximum.
    struct Scale {
        int minimum = 0;
        int maximum = 0;
        int page = 1;
    };

    QScrollBar* Bar(ScrollAxis axis) const;
    Scale& ScaleOf(ScrollAxis axis) { return axis == ScrollAxis::Horizontal ? across_ : down_; }
    const Scale& ScaleOf(ScrollAxis axis) const { return axis == ScrollAxis::Horizontal ? across_ : down_; }
    void ApplyScale(ScrollAxis axis, bool redraw);
    void OnAction(ScrollAxis axis, int action);
    void OnValueChanged(ScrollAxis axis, int value);
    void Scroll(ScrollAxis axis, ScrollCode code, int thumb);

    QAbstractScrollArea& area_;
    std::function<void()> moved_;
    Taker takes_;
    MyScroller scroller_;
    std::vector<QMetaObject::Connection> connections_;
    Scale across_;
    Scale down_;
    // Set while the bars are set from here: their changes are no user's.
    bool settingBars_ = false;
};

}  // namespace gdi::detail
