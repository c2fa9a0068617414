/*
 * Pairs each window with a toolkit widget and passes calls both ways. Events enter CanvasWidget,
 * which turns them into client points, key numbers and key-state bits and calls the owner's
 * virtual handlers. Calls the other way go through Widget(), which gives null when there is no
 * widget; the methods then do nothing or answer with a default. The scroll position is held by the
 * scroller inside bars_, and painting and ScrollPosition both read it there. On destruction the
 * window cuts the widget's pointer back before its base class is torn down.
 */
#include "platform/gdi/CanvasWindow.h"

// The scrolling custom window that the grid, layout and preview views draw in: a toolkit scroll
// area whose paint, mouse and key events are turned into the device-context calls and client points
// the views were written against, and which goes quiet once its owner is gone.

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScreen>
#include <QToolTip>
#include <QWheelEvent>
#include <utility>

#include "platform/gdi/BarScroller.h"
#include "platform/gdi/CanvasCursors.h"
#include "platform/gdi/PainterContext.h"
#include "platform/ui/QtText.h"
#include "platform/ui/WindowCore.h"

namespace gdi {

namespace {

unsigned KeyStateOf(const QInputEvent& event) { return ui::detail::KeyStateOf(event.modifiers()); }

constexpr unsigned kNotTyping = ui::ControlHeld | ui::AltHeld;
constexpr char kEscapeCharacter = 27;
constexpr char kEnterCharacter = '\r';
constexpr char kTabCharacter = '\t';

// The character a key that is no letter types besides its key-down; 0 for none.
char ControlCharacterOf(int key) {
    switch (key) {
        case ui::KeyEscape:
            return kEscapeCharacter;
        case ui::KeyReturn:
            return kEnterCharacter;
        case ui::KeyTab:
            return kTabCharacter;
        default:
            return 0;
    }
}

// Mouse events of a scroll area carry viewport coordinates, so the scroll position is not in the
// point. Fractions are rounded: 10.6 becomes 11.
Point ClientOf(const QMouseEvent& event) {
    const QPoint p = event.position().toPoint();
    return Point{p.x(), p.y()};
}

// The handlers below use owner_ without a test, because event() and viewportEvent() let nothing
// through to them once it is null. The scroll callback is called by bars_ and not through those
// two, so it makes the test itself.
class CanvasWidget : public QAbstractScrollArea {
public:
    CanvasWidget(CanvasWindow& owner, QWidget* parent)
        : QAbstractScrollArea(parent),
          owner_(&owner),
          bars_(
              *this, [this] { viewport()->update(); },
              [this](ScrollAxis axis, ScrollCode code) {
                  return axis == ScrollAxis::Vertical && owner_ != nullptr && owner_->OnVerticalScroll(code);
              }) {
        setFrameShape(QFrame::StyledPanel);
        setFrameShadow(QFrame::Sunken);
        setFocusPolicy(Qt::StrongFocus);
        viewport()->setMouseTracking(true);
        // The toolkit does not erase before a paint, so OnPaint has to cover the whole clip it is
        // given.
        viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
        viewport()->setFocusProxy(this);
    }

    // The window is going: events that arrive while the toolkit takes the widget down reach nobody.
    void Detach() { owner_ = nullptr; }
    bool event(QEvent* event) override { return owner_ != nullptr ? QAbstractScrollArea::event(event) : false; }
    bool viewportEvent(QEvent* event) override {
        return owner_ != nullptr ? QAbstractScrollArea::viewportEvent(event) : false;
    }

    MyScroller& Scroller() { return bars_.Scroller(); }
    const MyScroller& Scroller() const { return bars_.Scroller(); }
    void SetRange(Size picture) { bars_.SetRange(picture.width, picture.height); }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(viewport());
        PainterContext dc(painter, owner_->Measure());
        const Point scroll = owner_->ScrollPosition();
        // The scroll position becomes the window origin, and the dirty rectangle is shifted by as
        // much: scrolled to (100, 40), a dirty corner at (10, 20) reaches OnPaint as (110, 60).
        dc.SetMapping(MappingMode::Text, {}, {}, scroll);
        const QRect r = event->rect();
        owner_->OnPaint(dc, Rect::FromSize(r.x() + scroll.x, r.y() + scroll.y, r.width(), r.height()));
    }
    void resizeEvent(QResizeEvent* event) override {
        QAbstractScrollArea::resizeEvent(event);
        bars_.Resized();
        owner_->OnSize(Size{viewport()->width(), viewport()->height()});
    }
    // The scroller repaints as it moves.
    void scrollContentsBy(int, int) override {}
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
            owner_->OnMouseDown(event->button() == Qt::LeftButton ? MouseButton::Left : MouseButton::Right,
                                ClientOf(*event), KeyStateOf(*event));
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
            owner_->OnMouseUp(event->button() == Qt::LeftButton ? MouseButton::Left : MouseButton::Right,
                              ClientOf(*event), KeyStateOf(*event));
    }
    void mouseMoveEvent(QMouseEvent* event) override { owner_->OnMouseMove(ClientOf(*event), KeyStateOf(*event)); }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        // The second press of a double click comes here in place of a press, so the owner hears
        // OnDoubleClick and then OnMouseUp, with no second OnMouseDown.
        if (event->button() == Qt::LeftButton) owner_->OnDoubleClick(ClientOf(*event), KeyStateOf(*event));
    }
    // The tilting wheel is a message of its own, which these windows leave alone: it scrolls nothing.
    void wheelEvent(QWheelEvent* event) override {
        const QPoint delta = event->angleDelta();
        if (delta.y() == 0 && delta.x() != 0) return;
        // Only the sign of the vertical angle counts: -120 and -360 both go one line down.
        owner_->ScrollLines(delta.y() < 0 ? 1 : -1);
    }
    bool focusNextPrevChild(bool) override { return false; }  // Tab belongs to the picture
    // A key passes up to three stages: PreProcessKey may take it, OnKeyDown may handle it, and
    // what is left may be typed through OnChar. A key that translates to 0 skips the first two but
    // can still type its text.
    void keyPressEvent(QKeyEvent* event) override {
        const int key = ui::detail::VirtualKeyOf(event->key());
        const unsigned state = KeyStateOf(*event);
        if (key != 0 && owner_->PreProcessKey(key, state)) return;
        const bool handled = key != 0 && owner_->OnKeyDown(key, state);
        // Escape, Enter and Tab come as characters too, after the key-down handler whatever it did,
        // as the keyboard delivers them; with Ctrl or Alt held they are no typing.
        if (const char control = ControlCharacterOf(key); control != 0 && (state & kNotTyping) == 0)
            owner_->OnChar(control, state);
        if (handled) return;
        const std::string text = ui::detail::FromQt(event->text());
        // Taken as unsigned so that codes above 127 pass the test for 32 and up: byte 0xE9 is 233
        // here, but would be negative as a signed char. Empty or longer text gives 0 and types
        // nothing.
        const auto c = text.size() == 1 ? static_cast<unsigned char>(text[0]) : 0;
        // A character with Alt alone held is a mnemonic of the window around, not typing.
        const bool mnemonic = (state & (ui::AltHeld | ui::ControlHeld)) == ui::AltHeld;
        // An Enter left unhandled has the text 13, which fails here, so it is not typed a second
        // time and goes on to the parent. With Ctrl and Alt both held, as AltGr reports itself on
        // Windows, a character still passes.
        if ((c >= 32 || c == 8) && !mnemonic) {
            owner_->OnChar(static_cast<char>(c), state);
            return;
        }
        // A key the window leaves goes on to its parent: a dialog's accelerators, Enter and Escape.
        event->ignore();
    }
    void keyReleaseEvent(QKeyEvent* event) override {
        // A held key repeats its key-down, but the owner hears one OnKeyUp, at the real release.
        if (event->isAutoRepeat()) return;
        const int key = ui::detail::VirtualKeyOf(event->key());
        if (key != 0) owner_->OnKeyUp(key, KeyStateOf(*event));
    }
    void focusInEvent(QFocusEvent* event) override {
        QAbstractScrollArea::focusInEvent(event);
        owner_->OnFocusGained();
    }
    void focusOutEvent(QFocusEvent* event) override {
        QAbstractScrollArea::focusOutEvent(event);
        owner_->OnFocusLost();
    }

private:
    // Declared before bars_ so that it is set before the callbacks given to bars_ can run.
    CanvasWindow* owner_;
    detail::BarScroller bars_;
};

// The cast is unchecked. It holds because the CanvasWindow constructor attaches a CanvasWidget, so
// no other kind of window may be passed.
CanvasWidget* Widget(const ui::Window& window) {
    return window.HasWindow() ? static_cast<CanvasWidget*>(window.Core().widget.data()) : nullptr;
}

}  // namespace

CanvasWindow::CanvasWindow(ui::Window* parent) : ui::Window(parent) {
    Core().Attach(new CanvasWidget(*this, ui::detail::ParentWidget(parent)));
}

void CanvasWindow::SetSunkenEdge() {
    if (CanvasWidget* w = Widget(*this)) w->setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

void CanvasWindow::TakeNoFocus() {
    if (CanvasWidget* w = Widget(*this)) w->setFocusPolicy(Qt::NoFocus);
}

// Has to happen here: once the base destructor runs, the CanvasWindow part is gone, and an event
// reaching a handler would call into it.
CanvasWindow::~CanvasWindow() {
    if (CanvasWidget* w = Widget(*this)) w->Detach();
}

void CanvasWindow::Invalidate() {
    if (CanvasWidget* w = Widget(*this)) w->viewport()->update();
}

// Takes client points: with the window scrolled to (100, 40), picture point (110, 60) is passed as
// (10, 20). An empty or inverted rectangle repaints nothing.
void CanvasWindow::Invalidate(const Rect& client) {
    if (client.Width() <= 0 || client.Height() <= 0) return;
    if (CanvasWidget* w = Widget(*this))
        w->viewport()->update(client.left, client.top, client.Width(), client.Height());
}

void CanvasWindow::UpdateNow() {
    if (CanvasWidget* w = Widget(*this)) w->viewport()->repaint();
}

bool CanvasWindow::HasFocus() const {
    const CanvasWidget* w = Widget(*this);
    return w != nullptr && w->hasFocus();
}

void CanvasWindow::SetScrollRange(Size picture) {
    if (CanvasWidget* w = Widget(*this)) w->SetRange(picture);
}

void CanvasWindow::SetLineSteps(Size steps) {
    if (CanvasWidget* w = Widget(*this)) {
        // A step of zero would make ScrollLines stand still and a negative one would turn it
        // round, hence the floor of 1.
        w->Scroller().XLine = std::max(1, steps.width);
        w->Scroller().YLine = std::max(1, steps.height);
    }
}

Point CanvasWindow::ScrollPosition() const {
    const CanvasWidget* w = Widget(*this);
    return w ? Point{static_cast<int>(w->Scroller().XPos), static_cast<int>(w->Scroller().YPos)} : Point{};
}

void CanvasWindow::ScrollTo(Point position) {
    if (CanvasWidget* w = Widget(*this)) w->Scroller().ScrollTo(position.x, position.y);
}

void CanvasWindow::ScrollLines(int lines) {
    if (CanvasWidget* w = Widget(*this)) {
        MyScroller& scroller = w->Scroller();
        scroller.ScrollTo(scroller.XPos, scroller.YPos + static_cast<long>(lines) * scroller.YLine);
    }
}

void CanvasWindow::SetCursorShape(CursorShape shape) {
    if (CanvasWidget* w = Widget(*this)) w->viewport()->setCursor(detail::CursorOf(shape));
}

// Compares the viewport's cursor with that of each shape in turn, which also makes any cursor on
// the way that was not made yet. A cursor that matches none reads as Arrow.
CursorShape CanvasWindow::ShownCursor() const {
    const CanvasWidget* w = Widget(*this);
    if (w == nullptr) return CursorShape::Arrow;
    const QCursor shown = w->viewport()->cursor();
    for (const CursorShape shape : kAllCursorShapes)
        if (detail::CursorOf(shape) == shown) return shape;
    return CursorShape::Arrow;
}

void CanvasWindow::SetToolTip(const std::string& text) {
    CanvasWidget* w = Widget(*this);
    if (w == nullptr) return;
    QWidget* area = w->viewport();
    const QString tip = ui::detail::ToQt(text);
    area->setToolTip(tip);
    // A tip on the screen over the window takes the new text at once, or goes with none.
    if (!QToolTip::isVisible() || !area->underMouse()) return;
    if (tip.isEmpty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(QCursor::pos(), tip, area);
    }
}

ui::Point CanvasWindow::ClientToScreen(ui::Point client) const {
    const CanvasWidget* w = Widget(*this);
    if (w == nullptr) return client;
    const QPoint p = w->viewport()->mapToGlobal(QPoint(client.x, client.y));
    return ui::Point{p.x(), p.y()};
}

Size CanvasWindow::ViewSize() const {
    const CanvasWidget* w = Widget(*this);
    return w ? Size{w->viewport()->width(), w->viewport()->height()} : Size{};
}

Size CanvasWindow::ScreenPixelsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return Size{96, 96};
    // Adding a half before the cut rounds to the nearest whole: 119.6 gives 120, not 119.
    return Size{static_cast<int>(screen->logicalDotsPerInchX() + 0.5),
                static_cast<int>(screen->logicalDotsPerInchY() + 0.5)};
}

void CanvasWindow::Beep() { QApplication::beep(); }

// Defaults for windows that override only what they need: events are dropped, and the two that
// answer say false, so that a key goes on to OnKeyDown and the bar keeps the scroller's steps.
void CanvasWindow::OnPaint(DeviceContext&, const Rect&) {}
void CanvasWindow::OnMouseDown(MouseButton, Point, unsigned) {}
void CanvasWindow::OnMouseUp(MouseButton, Point, unsigned) {}
void CanvasWindow::OnMouseMove(Point, unsigned) {}
void CanvasWindow::OnDoubleClick(Point, unsigned) {}
bool CanvasWindow::PreProcessKey(int, unsigned) { return false; }
void CanvasWindow::OnKeyUp(int, unsigned) {}
void CanvasWindow::OnChar(char, unsigned) {}
void CanvasWindow::OnFocusGained() {}
void CanvasWindow::OnFocusLost() {}
bool CanvasWindow::OnVerticalScroll(ScrollCode) { return false; }

}  // namespace gdi
