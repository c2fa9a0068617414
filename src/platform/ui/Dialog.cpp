#include "platform/ui/Dialog.h"

// Dialogs built from templates in dialog units, modal or kept alive while hidden, with their
// controls addressed by id. A dialog may end itself while it sets up and then never shows, and a
// test can queue a step to run inside the modal loop as a hand would.

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/ui/Application.h"
#include "platform/ui/ControlWidgets.h"
#include "platform/ui/FocusCues.h"
#include "platform/ui/MnemonicRouter.h"
#include "platform/ui/QtText.h"
#include "platform/ui/TestHooks.h"
#include "platform/ui/WindowCore.h"

namespace ui {

namespace {

constexpr const char* kNotShownWithoutScreen = "cancelled: a program that shows no window cannot ask for it";

// Swallows the keys meant for one window until it has been on the screen for a while, wherever its
// focus is: the toolkit hands keys to the focused control and mnemonics to their buttons, not to the
// window. It counts from the window's first painting after it shows, when a user can first see it.
class KeyGuard : public QObject {
public:
    KeyGuard(QWidget* window, int milliseconds) : QObject(window), window_(window), milliseconds_(milliseconds) {
        qApp->installEventFilter(this);
    }
    void Showing() { shown_.invalidate(); }
    void Painted() {
        if (!shown_.isValid()) shown_.start();
    }

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
                break;
            default:
                return false;
        }
        const auto* widget = qobject_cast<const QWidget*>(target);
        return widget != nullptr && widget->window() == window_ &&
               (!shown_.isValid() || shown_.elapsed() < milliseconds_);
    }

private:
    QWidget* window_;
    int milliseconds_;
    QElapsedTimer shown_;
};

// The toolkit hands a key to the focused control, and to the window only when the control leaves it:
// this shows it to the dialog around the focus first. Installed once, before any dialog can guard its
// keys, so that a guard, looked at first, still swallows them.
class KeyPreview : public QObject {
public:
    static void Ensure() {
        static QPointer<KeyPreview> preview;
        if (preview.isNull()) preview = new KeyPreview();
    }

protected:
    bool eventFilter(QObject* target, QEvent* event) override;

private:
    KeyPreview() : QObject(qApp) { qApp->installEventFilter(this); }
};

// The dialog's window: hands its keys, closing and sizing to the dialog object.
class DialogWidget : public QDialog {
public:
    DialogWidget(Dialog& owner, QWidget* parent) : QDialog(parent), owner_(owner) { KeyPreview::Ensure(); }

    bool PreProcess(const QKeyEvent& event) {
        const int key = detail::VirtualKeyOf(event.key());
        return key != 0 && owner_.PreProcessKey(key, detail::KeyStateOf(event.modifiers()));
    }

    void GuardKeys(int milliseconds) {
        delete keyGuard_;
        keyGuard_ = new KeyGuard(this, milliseconds);
    }

protected:
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        detail::ShowFocusCuesIfOpenedByKey(*this);
        if (keyGuard_ != nullptr) keyGuard_->Showing();
        if (focusWidget() == nullptr) FocusFirstStop();
    }
    void paintEvent(QPaintEvent* event) override {
        QDialog::paintEvent(event);
        if (keyGuard_ != nullptr) keyGuard_->Painted();
    }
    void keyPressEvent(QKeyEvent* event) override {
        const int key = detail::VirtualKeyOf(event->key());
        const unsigned keyState = detail::KeyStateOf(event->modifiers());
        if (key != 0 &&
            (owner_.TranslateAccelerator(key, keyState) || InTable(key, keyState) || owner_.OnKeyDown(key, keyState)))
            return;
        if (key == KeyEscape) {
            owner_.OnCommand(IdCancel);
        } else if (key == KeyReturn) {
            Enter();
        } else {
            QWidget::keyPressEvent(event);
        }
    }
    // A key of the window's table whose command is disabled went on to the control with the focus;
    // left by the control, it goes no further: Ctrl+Enter with nothing to look up presses no button.
    bool InTable(int key, unsigned keyState) const {
        const AcceleratorTable& table = owner_.Accelerators();
        return std::any_of(table.begin(), table.end(), [&](const Accelerator& accelerator) {
            return accelerator.key == key && accelerator.keyState == keyState;
        });
    }
    void changeEvent(QEvent* event) override {
        QDialog::changeEvent(event);
        if (event->type() == QEvent::ActivationChange) owner_.OnActivate(isActiveWindow());
    }
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        // Some window managers draw a close button whatever the window asks for: a window without
        // title-bar buttons still cannot be closed from its title bar.
        if (owner_.HasTitleBarButtons()) owner_.OnCloseRequest();
    }
    void resizeEvent(QResizeEvent* event) override {
        QDialog::resizeEvent(event);
        owner_.OnSize(Size{width(), height()});
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            owner_.OnMouseDown(PointOf(*event), detail::KeyStateOf(event->modifiers()));
        QDialog::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        owner_.OnMouseMove(PointOf(*event), (event->buttons() & Qt::LeftButton) != 0);
        QDialog::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            owner_.OnMouseUp(PointOf(*event), detail::KeyStateOf(event->modifiers()));
        QDialog::mouseReleaseEvent(event);
    }
    // The toolkit's own accept and reject paths go through the dialog's commands.
    void reject() override { owner_.OnCommand(IdCancel); }
    void accept() override { owner_.OnCommand(IdOk); }

private:
    static Point PointOf(const QMouseEvent& event) {
        const QPoint at = event.position().toPoint();
        return Point{at.x(), at.y()};
    }

    // A dialog whose setup put the focus nowhere opens on its first tab stop, as Tab would give it
    // (an edit with its whole text selected), not on a default button further on.
    void FocusFirstStop() {
        QWidget* first = detail::FirstTabStop(*this);
        if (first == nullptr) return;
        first->setFocus(Qt::TabFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(first)) edit->selectAll();
    }

    // Enter presses the focused push button, else the default one, else sends OK. A default button
    // that is disabled says the dialog cannot go on yet: Enter then does nothing.
    void Enter() {
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        if (focused != nullptr && focused->isEnabled()) {
            focused->click();
            return;
        }
        bool defaultDisabled = false;
        for (QPushButton* button : findChildren<QPushButton*>()) {
            if (!button->isDefault()) continue;
            if (button->isEnabled() && button->isVisible()) {
                button->click();
                return;
            }
            defaultDisabled = defaultDisabled || !button->isEnabled();
        }
        if (!defaultDisabled) owner_.OnCommand(IdOk);
    }

    Dialog& owner_;
    KeyGuard* keyGuard_ = nullptr;  // a child of the window
};

bool KeyPreview::eventFilter(QObject* target, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(target);
    if (widget == nullptr) return false;
    // Only as the key reaches the focus: a key the focus leaves comes by again on its way up.
    QWidget* window = widget->window();
    QWidget* focus = window->focusWidget();
    if (widget != (focus != nullptr ? focus : window)) return false;
    // A dialog may be the client of a frame: each dialog around the focus sees the key, the
    // innermost first.
    for (QWidget* around = widget; around != nullptr; around = around->isWindow() ? nullptr : around->parentWidget()) {
        auto* dialog = dynamic_cast<DialogWidget*>(around);
        if (dialog != nullptr && dialog->PreProcess(static_cast<const QKeyEvent&>(*event))) return true;
    }
    return false;
}

// Templates were laid out for a narrow dialog face: measured against their average character, the
// captions of every installed regular face run wider than the rectangles allow. The layout keeps
// the template's font (as the system resolves it) for its units and for what the user types and
// lists; captions are drawn in a condensed face of the families the project installs.
constexpr const char* kCaptionFace = "Liberation Sans Narrow";

bool IsCaption(ControlKind kind) {
    return kind == ControlKind::Static || kind == ControlKind::CheckBox || kind == ControlKind::RadioButton ||
           kind == ControlKind::PushButton || kind == ControlKind::GroupBox;
}

// An up-down drives the edit its template names. One that names none stands beside the edit just
// before it in the template and drives that one: Up and Down there press its arrows, and a press on
// an arrow puts the focus there, whether the owner moves the number or the up-down does.
int BuddyOf(const ControlTemplate& upDown, const ControlTemplate* before) {
    if (upDown.kind != ControlKind::UpDown || upDown.buddyId != 0) return upDown.buddyId;
    return before != nullptr && before->kind == ControlKind::Edit ? before->id : 0;
}

// A window manager cuts a caption its title bar cannot hold in the middle. The title bar draws it
// in a bold face beside the icon and the buttons, which take about this many lines of the face.
constexpr int kTitleBarExtraLines = 8;

int TitleBarWidth(const QString& caption) {
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    return metrics.horizontalAdvance(caption) + kTitleBarExtraLines * metrics.height();
}

int MulDiv(int value, int numerator, int denominator) {
    return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

}  // namespace

struct Dialog::Impl {
    DialogTemplate source;
    std::vector<std::unique_ptr<detail::ControlCore>> controls;
    std::map<int, detail::ControlCore*> byId;
    int baseX = 0;
    int baseY = 0;
    bool setUp = false;
    bool running = false;               // a modal run's loop is going
    std::optional<int> endedBeforeRun;  // EndDialog came before the loop started
    int keyGuard = 0;                   // milliseconds after each showing in which keys go nowhere
    QPointer<QWidget> over;             // the control the dialog was opened for, if any
};

Dialog::Dialog(Window* parent, const DialogTemplate& dialogTemplate) : Window(parent), impl_(std::make_unique<Impl>()) {
    impl_->source = dialogTemplate;
}

Dialog::~Dialog() {
    // The controls' widgets go first, while nothing they report can reach a dialog half torn down.
    for (auto& control : impl_->controls) control->owner = nullptr;
    Core().Attach(nullptr);
}

void Dialog::OnMouseDown(Point, unsigned) {}
void Dialog::OnMouseMove(Point, bool) {}
void Dialog::OnMouseUp(Point, unsigned) {}

void Dialog::ShowSizingCursor(bool sizing) {
    if (!HasWindow()) return;
    if (sizing)
        Core().widget->setCursor(Qt::SizeHorCursor);
    else
        Core().widget->unsetCursor();
}

void Dialog::IgnoreKeysAtFirst(int milliseconds) {
    impl_->keyGuard = milliseconds;
    if (impl_->setUp) static_cast<DialogWidget*>(Core().widget.data())->GuardKeys(milliseconds);
}

int Dialog::ResourceId() const { return impl_->source.resourceId; }

bool Dialog::IsCreated() const { return impl_->setUp; }

void Dialog::Build() {
    if (impl_->setUp) return;
    auto* widget = new DialogWidget(*this, detail::ParentWidget(Parent()));
    widget->setMouseTracking(true);
    if (impl_->keyGuard > 0) widget->GuardKeys(impl_->keyGuard);
    Core().Attach(widget);
    const DialogTemplate& source = impl_->source;
    QFont font(detail::ToQt(source.font.face));
    font.setPointSize(source.font.pointSize);
    widget->setFont(font);
    QFont captionFont(QString::fromLatin1(kCaptionFace));
    captionFont.setPointSize(source.font.pointSize);
    const QFontMetrics metrics(font);
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    impl_->baseX = (letters / 26 + 1) / 2;
    impl_->baseY = metrics.height();
    widget->setWindowTitle(detail::ToQt(source.caption));
    SetTitleBar(source.titleBar);

    std::vector<detail::ControlCore*> radios;
    const ControlTemplate* before = nullptr;
    for (const ControlTemplate& control : source.controls) {
        const Rect pixels = DialogUnitsToPixels(control.dialogUnits);
        auto core = detail::CreateControl(widget, *this, control,
                                          QRect(pixels.left, pixels.top, pixels.Width(), pixels.Height()));
        core->buddyId = BuddyOf(control, before);
        before = &control;
        if (IsCaption(control.kind)) core->widget->setFont(captionFont);
        core->findSibling = [this](int id) {
            const auto found = impl_->byId.find(id);
            return found == impl_->byId.end() ? nullptr : found->second;
        };
        if (control.kind == ControlKind::RadioButton) {
            if ((control.style & StyleGroup) != 0) radios.clear();
            radios.push_back(core.get());
            for (detail::ControlCore* member : radios) member->radioGroup = radios;
        } else {
            radios.clear();
        }
        impl_->byId.emplace(control.id, core.get());
        impl_->controls.push_back(std::move(core));
    }
    for (const auto& control : impl_->controls) {
        if (control->kind == ControlKind::RadioButton) detail::KeepOneTabStop(*control);
        const auto buddy = impl_->byId.find(control->buddyId);
        if (control->kind == ControlKind::UpDown && control->buddyId != 0 && buddy != impl_->byId.end())
            buddy->second->upDown = control.get();
    }
    detail::RouteMnemonics(*widget, *this, impl_->controls);
    const int width = DialogUnitsToPixelsX(source.dialogUnits.Width());
    const Size client{source.caption.empty() ? width : std::max(width, TitleBarWidth(detail::ToQt(source.caption))),
                      DialogUnitsToPixelsY(source.dialogUnits.Height())};
    widget->resize(client.width, client.height);
    if (source.resizable) {
        widget->setSizeGripEnabled(true);
    } else {
        widget->setFixedSize(client.width, client.height);
    }
    impl_->setUp = true;
    SetupWindow();
}

void Dialog::Create() {
    modal_ = false;
    Build();
}

int Dialog::Execute() {
    modal_ = true;
    impl_->endedBeforeRun.reset();
    Build();
    // A dialog may end itself while it sets up; then it never shows.
    if (const std::optional<int> ended = std::exchange(impl_->endedBeforeRun, std::nullopt)) return *ended;
    auto* widget = static_cast<QDialog*>(Core().widget.data());
    widget->setWindowModality(Qt::ApplicationModal);
    if (impl_->over) detail::CentreOverWhenShown(*widget, *impl_->over);
    if (auto step = detail::TakeModalStep()) {
        QTimer::singleShot(0, widget, [this, step] { detail::RunModalStep(*this, step); });
    } else if (RunsWithoutScreen()) {
        // No one could fill it in or close it.
        TellWithoutScreen(Text(), kNotShownWithoutScreen);
        return IdCancel;
    }
    impl_->running = true;
    const int result = widget->exec();
    impl_->running = false;
    // The user goes on where the dialog was opened: the owner takes the keys back from it.
    if (QWidget* owner = detail::ParentWidget(Parent())) detail::TakeKeysIfUnclaimed(*owner);
    if (impl_->over) impl_->over->setFocus(Qt::OtherFocusReason);
    return result;
}

void Dialog::OpenOver(Control control) { impl_->over = control.Core().widget; }

void Dialog::EndDialog(int id) {
    if (!HasWindow()) return;
    if (modal_ && !impl_->running) {
        impl_->endedBeforeRun = id;
    } else if (modal_) {
        static_cast<QDialog*>(Core().widget.data())->done(id);
    } else {
        Show(false);
    }
}

Control Dialog::Item(int id) const {
    const auto found = impl_->byId.find(id);
    if (found == impl_->byId.end()) throw std::out_of_range("no control with id " + std::to_string(id));
    return Control(*found->second);
}

bool Dialog::HasItem(int id) const { return impl_->byId.contains(id); }

std::vector<int> Dialog::ItemIds() const {
    std::vector<int> ids;
    for (const auto& control : impl_->controls) ids.push_back(control->id);
    return ids;
}

int Dialog::FocusedItem() const {
    for (const auto& control : impl_->controls)
        if (Control(*control).HasFocus()) return control->id;
    return 0;
}

void Dialog::FocusFirstTabStop() {
    if (QWidget* first = detail::FirstTabStop(*Core().widget)) first->setFocus(Qt::TabFocusReason);
}

int Dialog::DialogUnitsToPixelsX(int units) const { return MulDiv(units, impl_->baseX, 4); }
int Dialog::DialogUnitsToPixelsY(int units) const { return MulDiv(units, impl_->baseY, 8); }

Rect Dialog::DialogUnitsToPixels(const Rect& units) const {
    return Rect{DialogUnitsToPixelsX(units.left), DialogUnitsToPixelsY(units.top), DialogUnitsToPixelsX(units.right),
                DialogUnitsToPixelsY(units.bottom)};
}

bool Dialog::OnCommand(int id) {
    if (id == IdOk) {
        CloseWindow(IdOk);
        return true;
    }
    if (id == IdCancel) {
        Destroy(IdCancel);
        return true;
    }
    return false;
}

bool Dialog::OnNotify(int controlId, Notification what, NotifyData&) {
    if (what == Notification::Clicked && HasItem(controlId) && Item(controlId).Kind() == ControlKind::PushButton) {
        return OnCommand(controlId);
    }
    return false;
}

bool Dialog::PreProcessKey(int, unsigned) { return false; }
bool Dialog::OnKeyDown(int, unsigned) { return false; }

void Dialog::OnCloseRequest() { OnCommand(IdCancel); }

void Dialog::SetupWindow() {}

void Dialog::CloseWindow(int id) {
    if (CanClose()) Destroy(id);
}

bool Dialog::CanClose() { return true; }

void Dialog::Destroy(int id) { EndDialog(id); }

}  // namespace ui
