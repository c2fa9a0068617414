#include "platform/ui/Window.h"

// The base of every window on the toolkit: geometry, placement, timers and accelerators in the
// program's terms, virtual keys mapped from the toolkit's, and a framed window brought back on
// screen once the window manager tells its frame.

#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/QtText.h"
#include "platform/ui/WindowCore.h"

namespace ui {

namespace detail {

WindowCore::~WindowCore() {
    timers.clear();
    delete widget.data();
}

void WindowCore::Attach(QWidget* created) {
    delete widget.data();
    widget = created;
    if (created != nullptr) created->setProperty(kWindowProperty, QVariant::fromValue(static_cast<void*>(&owner)));
}

QWidget* ParentWidget(Window* parent) {
    return parent != nullptr && parent->HasWindow() ? parent->Core().widget.data() : nullptr;
}

bool KeptAbove(const QWindow* window, const QWindow* owner) {
    if (owner == nullptr) return false;
    for (; window != nullptr && window->type() != Qt::Window; window = window->transientParent())
        if (window->transientParent() == owner) return true;
    return false;
}

namespace {

// The window last given the keys while no window had them, until the window system says where they
// went: it hands them over a moment later, and another window claiming them meanwhile (one enabled
// again as the dialog that disabled it ends, say) must not take them from the dialog's owner.
QPointer<QWidget> keysPromised;

// The promised window asks for the keys once more, while none of the program's windows has them.
void AskForPromisedKeys() {
    const QPointer<QWidget> owed = std::exchange(keysPromised, nullptr);
    const QWidget* active = QApplication::activeWindow();
    if (owed && owed->isVisible() && owed->isEnabled() && (active == nullptr || !active->isVisible()))
        owed->activateWindow();
}

void FollowWhereTheKeysWent() {
    static const QMetaObject::Connection settled =
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, [](const QWindow* focus) {
            if (focus != nullptr) keysPromised.clear();
        });
}

}  // namespace

void TakeKeysIfUnclaimed(QWidget& window) {
    QWidget& top = *window.window();
    const QWidget* active = QApplication::activeWindow();
    if (!top.isVisible() || !top.isEnabled() || (active != nullptr && active->isVisible())) return;
    FollowWhereTheKeysWent();
    if (keysPromised && keysPromised != &top && keysPromised->isVisible() && keysPromised->isEnabled()) return;
    keysPromised = &top;
    top.activateWindow();
    // While the toolkit still counts a window just hidden (a search window over the dialog that
    // ended, say) as the one with the focus, it asks the X server for the keys itself, stamped with
    // the time of the last event it saw: older than the focus change the hiding made, the request
    // is dropped. Once that window is gone, the promised window asks again, through the window
    // manager this time.
    if (QWindow* focus = QGuiApplication::focusWindow(); focus != nullptr && !focus->isVisible())
        QObject::connect(focus, &QObject::destroyed, &top, AskForPromisedKeys,
                         static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
}

int VirtualKeyOf(int qtKey) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return KeyF1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
        case Qt::Key_Backspace:
            return KeyBack;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return KeyTab;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return KeyReturn;
        case Qt::Key_Escape:
            return KeyEscape;
        case Qt::Key_Space:
            return KeySpace;
        case Qt::Key_End:
            return KeyEnd;
        case Qt::Key_Home:
            return KeyHome;
        case Qt::Key_Left:
            return KeyLeft;
        case Qt::Key_Up:
            return KeyUp;
        case Qt::Key_Right:
            return KeyRight;
        case Qt::Key_Down:
            return KeyDown;
        case Qt::Key_Delete:
            return KeyDelete;
        case Qt::Key_Insert:
            return KeyInsert;
        case Qt::Key_PageUp:
            return KeyPageUp;
        case Qt::Key_PageDown:
            return KeyPageDown;
        case Qt::Key_Alt:
            return KeyAlt;
        case Qt::Key_Menu:
            return KeyApps;
        default:
            return 0;
    }
}

unsigned KeyStateOf(Qt::KeyboardModifiers modifiers) {
    unsigned state = NoKeys;
    if (modifiers & Qt::ShiftModifier) state |= ShiftHeld;
    if (modifiers & Qt::ControlModifier) state |= ControlHeld;
    if (modifiers & Qt::AltModifier) state |= AltHeld;
    return state;
}

}  // namespace detail

namespace {

QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }
Rect FromQRect(const QRect& r) { return Rect::FromSize(r.x(), r.y(), r.width(), r.height()); }

}  // namespace

Window::Window(Window* parent) : parent_(parent), core_(std::make_unique<detail::WindowCore>(*this)) {}

Window::~Window() = default;

bool Window::HasWindow() const { return !core_->widget.isNull(); }

namespace {

// A window placed by its client area at the screen's edge has its title bar above the screen once
// the window manager frames it: the frame is moved into the work area, its top left corner kept
// in view when it is larger. Nothing happens while the window has no frame yet.
void KeepFrameOnScreen(QWidget& window) {
    QWindow* handle = window.windowHandle();
    const QScreen* screen = window.screen();
    if (handle == nullptr || screen == nullptr || handle->frameMargins().isNull()) return;
    if (window.isMaximized() || window.isFullScreen()) return;
    const QRect area = screen->availableGeometry();
    const QRect frame = window.frameGeometry();
    const QPoint at(std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width())),
                    std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height())));
    if (at != frame.topLeft()) window.move(at);
}

// The window manager frames a window after it is shown and tells its frame's size when it gets
// to it, which may be after the window is first exposed; and the toolkit may take the place it
// asked for as the window's until the window manager's own answer arrives. So from the first
// exposure on, the frame is looked at for a while and brought on screen whenever it is off it.
// Without a window manager there is never a frame.
class FrameOnScreenWhenExposed : public QObject {
public:
    explicit FrameOnScreenWhenExposed(QWidget& window) : QObject(window.windowHandle()), window_(&window) {
        poll_.setInterval(kPollMilliseconds);
        connect(&poll_, &QTimer::timeout, this, &FrameOnScreenWhenExposed::Look);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && window_ && window_->windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            Look();
            poll_.start();
        }
        return false;
    }

private:
    static constexpr int kPollMilliseconds = 50;
    static constexpr int kPolls = 60;

    void Look() {
        if (window_) KeepFrameOnScreen(*window_);
        if (!window_ || ++looks_ >= kPolls) {
            poll_.stop();
            deleteLater();
        }
    }

    QPointer<QWidget> window_;
    QTimer poll_;
    int looks_ = 0;
};

void KeepFrameOnScreenWhenFramed(QWidget& window) {
    if (window.windowHandle() == nullptr) return;
    KeepFrameOnScreen(window);
    window.windowHandle()->installEventFilter(new FrameOnScreenWhenExposed(window));
}

// Every window with a frame of its own as it is shown: the program's, and the toolkit's dialogs
// (files, colours, fonts, message boxes), which the toolkit centres over their owners however
// near the screen's edge that puts their title bars.
class ShownFramesOnScreen : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
        auto& widget = static_cast<QWidget&>(*watched);
        const Qt::WindowType type = widget.windowType();
        if (widget.isWindow() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool))
            KeepFrameOnScreenWhenFramed(widget);
        return false;
    }
};

}  // namespace

void detail::KeepShownFramesOnScreen(QApplication& application) {
    application.installEventFilter(new ShownFramesOnScreen(&application));
}

namespace {

// A dialog opened for one control of a window stands over that control, not over the window: as it
// shows, its middle is put over the control's middle, and the whole of it within the work area of
// the control's screen.
class CentredOverControl : public QObject {
public:
    static constexpr const char* kName = "centredOverControl";

    CentredOverControl(QWidget& dialog, QWidget& control) : QObject(&dialog), control_(&control) {
        setObjectName(QString::fromLatin1(kName));
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == parent() && control_) Place(static_cast<QWidget&>(*watched));
        return false;
    }

private:
    void Place(QWidget& dialog) const {
        const QRect over(control_->mapToGlobal(QPoint(0, 0)), control_->size());
        const QSize size = dialog.frameGeometry().size();
        QPoint at = over.center() - QPoint(size.width() / 2, size.height() / 2);
        if (const QScreen* screen = control_->screen()) {
            const QRect area = screen->availableGeometry();
            at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - size.width())));
            at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - size.height())));
        }
        dialog.move(at);
    }

    QPointer<QWidget> control_;
};

}  // namespace

void detail::CentreOverWhenShown(QWidget& dialog, QWidget& control) {
    // A dialog opened again for another control follows that one alone.
    for (QObject* before :
         dialog.findChildren<QObject*>(QString::fromLatin1(CentredOverControl::kName), Qt::FindDirectChildrenOnly))
        delete before;
    dialog.installEventFilter(new CentredOverControl(dialog, control));
}

void Window::Show(bool show) {
    if (!HasWindow()) return;
    QWidget& widget = *core_->widget;
    // A window shown again stands where its frame stood. Left to itself, the toolkit can have the
    // window manager put the frame where the client area was: a title bar lower after each reopening.
    // Only a window that was framed before knows its frame apart from its client area.
    if (show && widget.isWindow() && widget.isHidden() && widget.frameGeometry() != widget.geometry())
        widget.move(widget.frameGeometry().topLeft());
    widget.setVisible(show);
}

bool Window::IsVisible() const { return HasWindow() && core_->widget->isVisible(); }

void Window::Enable(bool enable) {
    if (!HasWindow()) return;
    QWidget& widget = *core_->widget;
    // The toolkit moves the focus off disabled controls; a window enabled again gives it back to
    // the control that had it, so the user goes on where they were, and takes the keys when the
    // window that held them while it was disabled has gone.
    if (!enable && widget.isWindow() && widget.isEnabled()) core_->focusWhileDisabled = widget.focusWidget();
    if (enable) {
        widget.setEnabled(true);
        if (QWidget* focus = std::exchange(core_->focusWhileDisabled, nullptr); focus && focus->isVisible())
            focus->setFocus(Qt::OtherFocusReason);
        if (widget.isWindow()) detail::TakeKeysIfUnclaimed(widget);
        return;
    }
    // Disabling a window leaves the windows it owns (a progress window over a dialog, say) usable
    // unless they were disabled themselves, the focus on the control that had it: they are how the
    // user stops what the owner is busy with.
    std::vector<std::pair<QWidget*, QPointer<QWidget>>> owned;
    for (QObject* child : widget.children()) {
        auto* window = qobject_cast<QWidget*>(child);
        if (window && window->isWindow() && !window->testAttribute(Qt::WA_ForceDisabled))
            owned.emplace_back(window, window->focusWidget());
    }
    widget.setEnabled(false);
    for (const auto& [window, focus] : owned) {
        window->setEnabled(true);
        if (focus) focus->setFocus(Qt::OtherFocusReason);
    }
}

bool Window::IsEnabled() const { return HasWindow() && core_->widget->isEnabled(); }

void Window::SetText(const std::string& text) {
    if (HasWindow()) core_->widget->setWindowTitle(detail::ToQt(text));
}

std::string Window::Text() const { return HasWindow() ? detail::FromQt(core_->widget->windowTitle()) : std::string(); }

Rect Window::ClientRect() const {
    if (!HasWindow()) return {};
    return Rect{0, 0, core_->widget->width(), core_->widget->height()};
}

Rect Window::WindowRect() const { return HasWindow() ? FromQRect(core_->widget->frameGeometry()) : Rect{}; }

Image Window::Icon(int side) const {
    if (!HasWindow()) return {};
    const QIcon icon = core_->widget->window()->windowIcon();
    return icon.isNull() ? Image{} : detail::FromQImage(icon.pixmap(side, side).toImage());
}

Rect Window::ClientScreenRect() const {
    if (!HasWindow()) return {};
    const QWidget& w = *core_->widget;
    return FromQRect(QRect(w.mapToGlobal(QPoint(0, 0)), w.size()));
}

void Window::Move(const Rect& screen) {
    if (HasWindow()) core_->widget->setGeometry(ToQRect(screen));
}

void Window::CentreOver(const Window& owner) {
    if (!HasWindow() || !owner.HasWindow()) return;
    QWidget& window = *core_->widget;
    const QRect frame = window.frameGeometry();
    window.move(owner.core_->widget->frameGeometry().center() - QPoint(frame.width() / 2, frame.height() / 2));
}

void Window::BringToTop() {
    if (!HasWindow()) return;
    core_->widget->raise();
    core_->widget->activateWindow();
}

void Window::RaiseWithoutActivating() {
    if (!IsVisible()) return;
    QWidget& top = *core_->widget->window();
    top.raise();
    QWidget* active = QApplication::activeWindow();
    if (active == nullptr || active == &top) return;
    if (!detail::KeptAbove(active->windowHandle(), top.windowHandle())) active->raise();
}

bool Window::IsActive() const { return HasWindow() && core_->widget->isActiveWindow(); }

namespace {

// A control of the dialog that can take the focus now: shown, enabled and reached by Tab or a click.
bool TakesFocus(const QWidget& dialog, const QWidget* control) {
    return control != nullptr && control != &dialog && dialog.isAncestorOf(control) && control->isVisibleTo(&dialog) &&
           control->isEnabled() && control->focusPolicy() != Qt::NoFocus;
}

// The control a dialog given the focus hands it to, so that the keys work at once: the one that had
// it last, else the first that Tab reaches; none for a dialog of no such control.
QWidget* FocusOfDialog(QWidget& dialog) {
    if (TakesFocus(dialog, dialog.focusWidget())) return dialog.focusWidget();
    return detail::FirstTabStop(dialog);
}

}  // namespace

QWidget* detail::FirstTabStop(QWidget& dialog) {
    for (QWidget* widget = dialog.nextInFocusChain(); widget != &dialog; widget = widget->nextInFocusChain()) {
        const bool stop = (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget->focusProxy() == nullptr;
        if (stop && TakesFocus(dialog, widget)) return widget;
    }
    return nullptr;
}

void Window::SetFocus() {
    if (!HasWindow()) return;
    QWidget& widget = *core_->widget;
    QWidget* control = qobject_cast<QDialog*>(&widget) != nullptr ? FocusOfDialog(widget) : nullptr;
    (control != nullptr ? control : &widget)->setFocus(Qt::OtherFocusReason);
}

Placement Window::GetPlacement() const {
    Placement placement;
    if (!HasWindow()) return placement;
    const QWidget& w = *core_->widget;
    placement.zoomed = w.isMaximized();
    placement.normal = FromQRect(placement.zoomed ? w.normalGeometry() : w.geometry());
    return placement;
}

void Window::SetPlacement(const Placement& placement) {
    if (!HasWindow()) return;
    QWidget& w = *core_->widget;
    if (w.isMaximized()) w.showNormal();
    w.setGeometry(ToQRect(placement.normal));
    if (placement.zoomed && w.isVisible()) w.showMaximized();
}

bool Window::IsResizable() const { return HasWindow() && core_->widget->minimumSize() != core_->widget->maximumSize(); }

void Window::SetResizable(bool resizable) {
    if (!HasWindow()) return;
    QWidget& w = *core_->widget;
    if (resizable) {
        w.setMinimumSize(0, 0);
        w.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        w.setFixedSize(w.size());
    }
}

void Window::SetTitleBar(TitleBar buttons) {
    if (!HasWindow()) return;
    QWidget& w = *core_->widget;
    const bool visible = w.isVisible();
    Qt::WindowFlags flags =
        w.windowFlags() & ~(Qt::CustomizeWindowHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                            Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint);
    switch (buttons) {
        case TitleBar::SystemMenu:
            flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            break;
        case TitleBar::MinMaxBoxes:
            flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                     Qt::WindowMinMaxButtonsHint;
            break;
        case TitleBar::None:
            flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
            break;
    }
    if (flags == w.windowFlags()) return;
    w.setWindowFlags(flags);
    // Changing the flags hides a shown window.
    if (visible) w.show();
}

TitleBar Window::ShownTitleBar() const {
    if (!HasWindow()) return TitleBar::None;
    const Qt::WindowFlags flags = core_->widget->windowFlags();
    if ((flags & Qt::CustomizeWindowHint) != 0 || (flags & Qt::WindowCloseButtonHint) == 0) return TitleBar::None;
    return (flags & Qt::WindowMinMaxButtonsHint) == Qt::WindowMinMaxButtonsHint ? TitleBar::MinMaxBoxes
                                                                                : TitleBar::SystemMenu;
}

void Window::PaintNow() {
    if (HasWindow() && core_->widget->isVisible()) core_->widget->repaint();
}

bool Window::IsZoomed() const { return HasWindow() && core_->widget->isMaximized(); }

bool Window::IsMinimised() const { return HasWindow() && core_->widget->isMinimized(); }

void Window::Restore() {
    if (!IsMinimised()) return;
    QWidget& w = *core_->widget;
    w.setWindowState(w.windowState() & ~Qt::WindowMinimized);
}

void Window::SetTimer(int id, int milliseconds) {
    auto& timer = core_->timers[id];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        QObject::connect(timer.get(), &QTimer::timeout, [this, id] { OnTimer(id); });
    }
    timer->start(milliseconds);
}

void Window::KillTimer(int id) {
    const auto found = core_->timers.find(id);
    if (found == core_->timers.end()) return;
    // The timer may be the one whose event is running now: let the loop delete it.
    found->second->stop();
    found->second.release()->deleteLater();
    core_->timers.erase(found);
}

Image Window::Grab() const { return HasWindow() ? detail::FromQImage(core_->widget->grab().toImage()) : Image{}; }

bool Window::TranslateAccelerator(int key, unsigned keyState, const Control* focus) {
    for (const Accelerator& accelerator : accelerators_) {
        if (accelerator.key != key || accelerator.keyState != keyState) continue;
        const bool overFocus = accelerator.overEdit != 0 && focus != nullptr && focus->Id() == accelerator.overEdit;
        if (focus != nullptr && focus->OwnsEditingKey(key, keyState) && !overFocus) return false;
        CommandState state{accelerator.command, true, std::nullopt, std::nullopt};
        OnCommandState(state);
        if (!state.enabled) return false;
        RunCommand(accelerator.command);
        return true;
    }
    return false;
}

bool Window::OnCommand(int) { return false; }

bool Window::RunCommand(int id) {
    return RunReportingMemory(this, [this, id] { return OnCommand(id); });
}

bool RunReportingMemory(Window* owner, const std::function<bool()>& action) {
    try {
        return action();
    } catch (const std::bad_alloc&) {
        MessageBox(owner, "There is not enough memory to complete this command.", "Not Enough Memory", IconStop);
        return true;
    }
}
void Window::OnCommandState(CommandState&) {}
void Window::OnActivate(bool) {}
bool Window::OnNotify(int, Notification, NotifyData&) { return false; }
bool Window::OnKeyDown(int, unsigned) { return false; }
void Window::OnSize(Size) {}
void Window::OnTimer(int) {}
void Window::OnCloseRequest() {}

}  // namespace ui
