// A canvas over a picture wider than a scroll bar's scale: the bar shows 0 to 32767 and a hand on it
// scrolls the picture in pixels, to its very end; steps and pages move by the window's own pixels.
// And bars set with their repainting held change without being repainted.

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <utility>

#include "platform/gdi/BarScroller.h"
#include "platform/gdi/CanvasWindow.h"
#include "platform/ui/Testing.h"
#include "platform/ui/WindowCore.h"

namespace {

constexpr int kClientWidth = 1000;
constexpr int kWindowHeight = 200;
// More than kBarScale, so bar values and picture pixels differ: 99000 scroll positions share 31767
// bar steps, about three pixels to a step.
constexpr long kWidePicture = 100000;
// Lower than the window, so these tests scroll only across.
constexpr int kLowPicture = 50;
constexpr int kBarScale = 32767;

class CanvasScroll : public ::testing::Test {
protected:
    void SetUp() override {
        canvas.Move(ui::Rect::FromSize(20, 20, kClientWidth, kWindowHeight));
        canvas.Show(true);
        canvas.SetScrollRange(gdi::Size{static_cast<int>(kWidePicture), kLowPicture});
        // The layout has to settle before ViewSize is read, or the frame's width would be worked
        // out from an old size.
        QApplication::processEvents();
        // The frame takes a little of the window: widen it until the client is as wide as wanted.
        const int frame = kClientWidth - canvas.ViewSize().width;
        canvas.Move(ui::Rect::FromSize(20, 20, kClientWidth + frame, kWindowHeight));
        QApplication::processEvents();
        // The expected positions below are computed from kClientWidth, so a client of another
        // width would make them meaningless.
        ASSERT_EQ(canvas.ViewSize().width, kClientWidth);
    }

    QAbstractScrollArea& Area() { return *qobject_cast<QAbstractScrollArea*>(canvas.Core().widget.data()); }
    QScrollBar& Across() { return *Area().horizontalScrollBar(); }

    // A part of the horizontal bar as the style draws it, in the canvas's client points.
    QRect PartOfBar(QStyle::SubControl part) {
        // The style option is filled by hand because QScrollBar keeps its own initStyleOption
        // protected. The values must be the bar's current ones, so a rectangle fetched before a
        // scroll is out of date after it.
        QScrollBar& bar = Across();
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.orientation = Qt::Horizontal;
        option.minimum = bar.minimum();
        option.maximum = bar.maximum();
        option.sliderPosition = bar.sliderPosition();
        option.sliderValue = bar.value();
        option.singleStep = bar.singleStep();
        option.pageStep = bar.pageStep();
        option.subControls = QStyle::SC_All;
        const QRect rect = bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar);
        // subControlRect answers in the bar's own coordinates, while the mouse helpers take points
        // of the canvas.
        return rect.translated(bar.mapTo(&Area(), QPoint(0, 0)));
    }

    // Presses on the thumb, drags it along by the pixels given and lets go.
    void DragThumb(int pixels) {
        // The start is taken from the thumb's present place, so drags can follow one another. A
        // failed ASSERT here leaves only this helper, not the test that called it.
        const QPoint from = PartOfBar(QStyle::SC_ScrollBarSlider).center();
        ASSERT_TRUE(ui::test::PressIn(canvas, {from.x(), from.y()}));
        ASSERT_TRUE(ui::test::MoveHeldIn(canvas, {from.x() + pixels / 2, from.y()}));
        ASSERT_TRUE(ui::test::MoveHeldIn(canvas, {from.x() + pixels, from.y()}));
        ASSERT_TRUE(ui::test::ReleaseIn(canvas, {from.x() + pixels, from.y()}));
    }

    void ClickOnBar(QPoint at) { ASSERT_TRUE(ui::test::ClickIn(canvas, {at.x(), at.y()})); }

    // Members are built in the order they are declared, so the application exists before the
    // canvas makes its widget.
    struct Application {
        Application() { ui::test::EnsureApplication(); }
    } application;
    gdi::CanvasWindow canvas{nullptr};
};

TEST_F(CanvasScroll, AWidePictureShowsOnTheBarsScale) {
    EXPECT_EQ(Across().minimum(), 0);
    EXPECT_EQ(Across().pageStep(), kClientWidth) << "a page is the client's width";
    // The maximum is therefore 32767 - 1000 = 31767, the value the bar has when the picture's end
    // is in view.
    EXPECT_EQ(Across().maximum() + Across().pageStep(), kBarScale) << "the thumb and its page span the scale";
}

TEST_F(CanvasScroll, DraggingTheThumbScrollsToTheMappedPositionAndToTheEnd) {
    DragThumb(kClientWidth / 3);
    const int shown = Across().value();
    ASSERT_GT(shown, 0);
    // The picture's position is derived from the bar's value, so it can only land on pixels that a
    // bar step maps to.
    EXPECT_EQ(canvas.ScrollPosition().x, FromBar(shown, kWidePicture, kClientWidth));
    // The position is mapped back to the bar after the drag; a rounding that did not return the
    // same step would make the thumb jump.
    EXPECT_EQ(Across().value(), shown) << "the thumb stays where it was let go";

    // The drag goes far past the track, so the value stops at 31767. That must map to 99000
    // exactly, as rounding short of it would leave the last pixels out of reach.
    DragThumb(2 * kClientWidth);
    EXPECT_EQ(Across().value(), kBarScale - kClientWidth);
    EXPECT_EQ(canvas.ScrollPosition().x, kWidePicture - kClientWidth) << "the picture's last pixels are in view";

    DragThumb(-2 * kClientWidth);
    EXPECT_EQ(canvas.ScrollPosition().x, 0);
    EXPECT_EQ(Across().value(), 0);
}

TEST_F(CanvasScroll, PagesAndArrowsMoveByTheWindowsPixels) {
    const QRect thumb = PartOfBar(QStyle::SC_ScrollBarSlider);
    // A point on the track beyond the thumb, so the click asks for a page. Taken as 1000 bar
    // steps, the page would move the picture about 3100 pixels and skip most of it.
    ClickOnBar({thumb.right() + kClientWidth / 4, thumb.center().y()});
    EXPECT_EQ(canvas.ScrollPosition().x, kClientWidth) << "one page: the client's width, not the bar's page";
    EXPECT_EQ(Across().value(), ToBar(kClientWidth, kWidePicture, kClientWidth));

    // 25 pixels are only about eight bar steps, so the exact sums show that steps are counted in
    // picture pixels: 1000 + 25 = 1025, then twice back to 975.
    constexpr int kLine = 25;
    canvas.SetLineSteps(gdi::Size{kLine, kLine});
    ClickOnBar(PartOfBar(QStyle::SC_ScrollBarAddLine).center());
    EXPECT_EQ(canvas.ScrollPosition().x, kClientWidth + kLine);
    ClickOnBar(PartOfBar(QStyle::SC_ScrollBarSubLine).center());
    ClickOnBar(PartOfBar(QStyle::SC_ScrollBarSubLine).center());
    EXPECT_EQ(canvas.ScrollPosition().x, kClientWidth - kLine);
}

TEST_F(CanvasScroll, ARangeBelowTheScaleShowsThePositionItself) {
    // 20000 fits within 32767, so no scaling takes place and bar value and picture position are
    // the same number.
    constexpr int kPicture = 20000;
    canvas.SetScrollRange(gdi::Size{kPicture, kLowPicture});
    QApplication::processEvents();
    EXPECT_EQ(Across().maximum() + Across().pageStep(), kPicture);
    DragThumb(kClientWidth / 3);
    ASSERT_GT(Across().value(), 0);
    EXPECT_EQ(canvas.ScrollPosition().x, Across().value());
}

TEST_F(CanvasScroll, ScrollingStaysWithinThePictureAndTheBarFollows) {
    canvas.ScrollTo(gdi::Point{-5, 0});
    EXPECT_EQ(canvas.ScrollPosition().x, 0);
    // 100000 is the picture's width, not a valid position; the last one is 100000 - 1000 = 99000.
    canvas.ScrollTo(gdi::Point{static_cast<int>(kWidePicture), 0});
    EXPECT_EQ(canvas.ScrollPosition().x, kWidePicture - kClientWidth);
    EXPECT_EQ(Across().value(), kBarScale - kClientWidth);
    // A narrower picture keeps the view within it.
    canvas.SetScrollRange(gdi::Size{kClientWidth + 300, kLowPicture});
    // The view stood at 99000 and is pulled back to 1300 - 1000 = 300. This range fits the scale,
    // so the bar shows 300 as well.
    EXPECT_EQ(canvas.ScrollPosition().x, 300);
    EXPECT_EQ(Across().value(), 300);
    canvas.SetScrollRange(gdi::Size{kClientWidth / 2, kLowPicture});
    EXPECT_EQ(canvas.ScrollPosition().x, 0) << "a picture narrower than the window does not scroll";
}

// A picture half as wide again as the window: a thumb longer than the rest of the track, which must
// still read as the one block on it, at the start of the track while the picture's start is shown.
TEST_F(CanvasScroll, TheThumbIsTheOneBlockOnTheTrackAndGoesWhereThePictureIs) {
    canvas.SetScrollRange(gdi::Size{kClientWidth * 3 / 2, kLowPicture});
    QApplication::processEvents();
    // Looks at the bar as it is shown, after pending repaints, instead of asking the style where
    // the thumb should be. The empty rectangle is needed because a failed EXPECT goes on to the
    // next line.
    const auto thumbOnly = [this] {
        QApplication::processEvents();
        const ui::test::ShownBarParts parts = ui::test::ShownScrollBarParts(canvas, false);
        EXPECT_EQ(parts.thumbs.size(), 1u) << "one block shows on the track";
        return std::make_pair(parts.track, parts.thumbs.empty() ? ui::Rect{} : parts.thumbs.front());
    };
    const auto [track, atStart] = thumbOnly();
    EXPECT_EQ(atStart.left, track.left);
    // The window shows 1000 of 1500 pixels, so the thumb takes about two thirds of the track.
    EXPECT_GT(atStart.Width(), track.Width() / 2);
    EXPECT_EQ(atStart.left, PartOfBar(QStyle::SC_ScrollBarSlider).left()) << "the block is the thumb";

    // The part of the track the thumb can still travel. It stands for the 500 pixels the picture
    // can scroll, so half of it is about 250.
    const int room = track.right - atStart.right;
    DragThumb(room / 2);
    const ui::Rect dragged = thumbOnly().second;
    EXPECT_GT(canvas.ScrollPosition().x, 0) << "dragged towards the end, the picture moves on";
    EXPECT_NEAR(dragged.left, track.left + room / 2, 1) << "the thumb stays under the mouse";

    // Clicks midway between the thumb and the track's end. A page of 1000 from about 250 would
    // overshoot, so the position stops at 1500 - 1000 = 500.
    ClickOnBar({(dragged.right + track.right) / 2, dragged.top + dragged.Height() / 2});
    const ui::Rect atEnd = thumbOnly().second;
    EXPECT_EQ(canvas.ScrollPosition().x, kClientWidth / 2) << "a page on, the picture's end shows";
    EXPECT_EQ(atEnd.right, track.right);
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        // False lets the event go on to the widget, so counting does not keep the bar from
        // painting.
        return false;
    }
    int paints = 0;
};

TEST(BarScroller, BarsSetWithRedrawOffChangeWithoutBeingRepainted) {
    ui::test::EnsureApplication();
    QAbstractScrollArea area;
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The scroller is tried on a bare scroll area; with no picture to move, the callback does
    // nothing.
    gdi::detail::BarScroller bars(area, [] {});
    area.resize(kClientWidth / 2, kWindowHeight);
    area.show();
    bars.Resized();
    bars.SetRange(kWidePicture, kLowPicture);
    // Lets the first paints happen before the counter is attached, so that they are not counted.
    QApplication::processEvents();
    QScrollBar& bar = *area.horizontalScrollBar();
    PaintCounter counter(bar);

    bars.Scroller().SetRedraw(false);
    bars.SetRange(kWidePicture / 2, kLowPicture);
    bars.Scroller().ScrollTo(kWidePicture / 4, 0);
    // Gives any repaint that was asked for the chance to arrive; without it a count of zero would
    // prove nothing.
    QApplication::processEvents();
    EXPECT_EQ(bar.value(), ToBar(kWidePicture / 4, kWidePicture / 2, area.viewport()->width()));
    EXPECT_EQ(counter.paints, 0);

    bars.Scroller().SetRedraw(true);
    bars.SetRange(kWidePicture, kLowPicture);
    QApplication::processEvents();
    // Also shows that the counter does see this bar's paints, which gives the zero above its
    // meaning.
    EXPECT_GT(counter.paints, 0);
}

}  // namespace
