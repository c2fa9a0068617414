#pragma once
// The look of every scroll bar of the program: a dark raised thumb on a pale track.
#include <QProxyStyle>

namespace ui::detail {

// The desktop's style for everything but the scroll bars' track and thumb. Its own bars draw the
// thumb paler than the track, so that a thumb longer than the track's rest reads as the track and
// the track's two ends as two thumbs; here the track is the palest part of the bar and the thumb,
// darker and framed, the one block on it.
class ScrollBarLook : public QProxyStyle {
public:
    ScrollBarLook();
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
};

}  // namespace ui::detail
