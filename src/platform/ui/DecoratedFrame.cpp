#include "platform/ui/DecoratedFrame.h"

// The main window on the toolkit: menu bar, client, accelerators and the status bar whose panes,
// mode indicators and progress box a long operation rearranges and gives back in their order.

#include <algorithm>
#include <optional>

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>
#include <QWindow>

#include "platform/ui/KeyboardLocks.h"
#include "platform/ui/QtText.h"
#include "platform/ui/WindowCore.h"

namespace ui {

namespace {

class FrameWidget : public QMainWindow {
public:
    explicit FrameWidget(DecoratedFrame& owner) : owner_(owner) {
        qApp->installEventFilter(this);
        // Queued: the toolkit tells the state before the window that took the keys counts as active.
        connect(
            qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { owner_.OnActivateApp(state == Qt::ApplicationActive); },
            Qt::QueuedConnection);
    }

protected:
    // The lock indicators are read again after every key wherever it went: a lock key may turn its
    // lock on its press or its release. Each key reaches a window of the program once, before the
    // widgets it is passed on to.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool isKey = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
        if (isKey && watched->isWindowType()) owner_.ShowKeyboardLocks();
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_F1 && IsOwnMenu(watched)) {
                owner_.OnMenuHelp(HighlightedCommand(static_cast<QMenu&>(*watched)).value_or(owner_.MenuHelpContext()));
                return true;
            }
        }
        // A title's hint goes once the bar is left with no menu open: by the mouse, or by Escape.
        const bool left = event->type() == QEvent::Leave || event->type() == QEvent::FocusOut;
        if (left && watched == menuBar() && QApplication::activePopupWidget() == nullptr) owner_.OnMenuSelect(0);
        return QMainWindow::eventFilter(watched, event);
    }
    // The toolkit tells each top window of a new application palette once; the palette change
    // every widget then hears also follows a palette set on that widget alone.
    bool event(QEvent* event) override {
        const bool handled = QMainWindow::event(event);
        if (event->type() == QEvent::ApplicationPaletteChange) owner_.OnSystemColoursChanged();
        return handled;
    }
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        owner_.OnCloseRequest();
    }
    void changeEvent(QEvent* event) override {
        QMainWindow::changeEvent(event);
        if (event->type() != QEvent::ActivationChange) return;
        // The locks may have changed while another program had the keys.
        if (isActiveWindow()) owner_.ShowKeyboardLocks();
        owner_.OnActivate(isActiveWindow());
    }
    void resizeEvent(QResizeEvent* event) override {
        QMainWindow::resizeEvent(event);
        if (!isMinimized()) owner_.OnFrameSized(isMaximized());
        owner_.OnSize(Size{width(), height()});
    }
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (event->mimeData()->hasUrls()) event->acceptProposedAction();
    }
    void dropEvent(QDropEvent* event) override {
        std::vector<std::string> paths;
        for (const QUrl& url : event->mimeData()->urls())
            if (url.isLocalFile()) paths.push_back(detail::FromQt(url.toLocalFile()));
        event->acceptProposedAction();
        owner_.OnDropFiles(paths);
    }

private:
    // The command under the highlight of the menu the key went to: the help follows the highlight
    // in every menu of the frame, those it tracks as well as its menu bar's.
    static std::optional<int> HighlightedCommand(const QMenu& menu) {
        const QAction* highlighted = menu.activeAction();
        if (highlighted == nullptr || highlighted->menu() != nullptr || highlighted->isSeparator()) return std::nullopt;
        const int id = highlighted->data().toInt();
        return id != 0 ? std::optional<int>(id) : std::nullopt;
    }

    // A menu of this frame's menu bar, or one it tracks with no help of its own: its chain of parents
    // reaches the frame.
    bool IsOwnMenu(QObject* watched) const {
        if (qobject_cast<QMenu*>(watched) == nullptr || watched->property(detail::kMenuHelpProperty).isValid())
            return false;
        for (QObject* parent = watched->parent(); parent != nullptr; parent = parent->parent())
            if (parent == this) return true;
        return false;
    }

    DecoratedFrame& owner_;
};

FrameWidget& WidgetOf(const DecoratedFrame& frame) { return static_cast<FrameWidget&>(*frame.Core().widget); }

// The frame's accelerators come first for every key pressed in the frame's window or in a toolbar
// floating off it, whatever has the focus there, a toolbar's edit too, as the frame translates its
// keys before it hands them on; a key whose command is disabled goes on to the focus.
class AcceleratorKeys : public QObject {
public:
    AcceleratorKeys(DecoratedFrame& owner, QWidget& frame) : QObject(&frame), owner_(owner), frame_(frame) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !IsFrameWindow(watched)) return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const int virtualKey = detail::VirtualKeyOf(key.key());
        return virtualKey != 0 && owner_.TranslateAccelerator(virtualKey, detail::KeyStateOf(key.modifiers()));
    }

private:
    bool IsFrameWindow(const QObject* watched) const {
        const auto* window = qobject_cast<const QWindow*>(watched);
        if (window == nullptr) return false;
        if (window == frame_.windowHandle()) return true;
        const QList<QToolBar*> bars = frame_.findChildren<QToolBar*>();
        return std::any_of(bars.begin(), bars.end(),
                           [window](const QToolBar* bar) { return bar->isWindow() && bar->windowHandle() == window; });
    }

    DecoratedFrame& owner_;
    QWidget& frame_;
};

// The painted box of a progress gadget.
class ProgressBox : public QWidget {
public:
    explicit ProgressBox(const ProgressGadget& gadget) : gadget_(gadget) {
        setObjectName(QStringLiteral("progress"));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return QSize(gadget_.Side(), gadget_.Side()); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The recessed border, then a frame two pixels inside it.
        int left = 0, top = 0, right = width(), bottom = height();
        painter.fillRect(left, top, right - left, 1, palette().dark());
        painter.fillRect(left, top, 1, bottom - top, palette().dark());
        painter.fillRect(left, bottom - 1, right - left, 1, palette().light());
        painter.fillRect(right - 1, top, 1, bottom - top, palette().light());
        left += 3, top += 3, right -= 3, bottom -= 3;
        const QColor frame = detail::ToQColor(gadget_.FrameColour());
        painter.fillRect(left, top, 1, bottom - top, frame);
        painter.fillRect(left, top, right - left, 1, frame);
        painter.fillRect(right - 1, top, 1, bottom - top, frame);
        painter.fillRect(left, bottom - 1, right - left, 1, frame);
        left += 1, top += 1, right -= 1, bottom -= 1;
        if (right <= left || bottom <= top) return;
        const int phase = gadget_.Phase();
        if (phase == ProgressGadget::FullPhase) {
            painter.fillRect(left, top, right - left, bottom - top, detail::ToQColor(gadget_.FullColour()));
            return;
        }
        // The second colour travels from the top to the left, the bottom and the right.
        const QColor first = detail::ToQColor(phase < 2 ? gadget_.SecondColour() : gadget_.FirstColour());
        const QColor second = detail::ToQColor(phase < 2 ? gadget_.FirstColour() : gadget_.SecondColour());
        if (phase % 2 == 0) {
            const int middle = top + (bottom - top) / 2;
            painter.fillRect(left, top, right - left, middle - top, first);
            painter.fillRect(left, middle, right - left, bottom - middle, second);
        } else {
            const int middle = left + (right - left) / 2;
            painter.fillRect(left, top, middle - left, bottom - top, first);
            painter.fillRect(middle, top, right - middle, bottom - top, second);
        }
    }

private:
    const ProgressGadget& gadget_;
};

// The submenus a menu shows now, at every depth.
std::vector<QMenu*> SubMenusOf(const QMenu& menu) {
    std::vector<QMenu*> menus;
    for (QAction* action : menu.actions()) {
        QMenu* sub = action->menu();
        if (sub == nullptr) continue;
        menus.push_back(sub);
        for (QMenu* deeper : SubMenusOf(*sub)) menus.push_back(deeper);
    }
    return menus;
}

const char* ModeText(unsigned mode) {
    switch (mode) {
        case MultiStatusBar::CapsLock:
            return "CAPS";
        case MultiStatusBar::NumLock:
            return "NUM";
        default:
            return "OVR";
    }
}

// A popup's nested popups are built with it, so the frame hears of them opening with it, each
// after the popup that holds it.
void AnnounceOpening(DecoratedFrame& frame, Menu& popup) {
    frame.OnMenuOpening(popup);
    for (int i = 0; i < popup.ItemCount(); ++i)
        if (Menu* nested = popup.SubMenuAt(i)) AnnounceOpening(frame, *nested);
}

}  // namespace

// ---- Progress gadget ----

ProgressGadget::ProgressGadget(int id, Colour frame, Colour first, Colour second, Colour full)
    : id_(id), frame_(frame), first_(first), second_(second), full_(full), box_(std::make_unique<ProgressBox>(*this)) {}

ProgressGadget::~ProgressGadget() = default;

void ProgressGadget::SetPhase(int n) {
    if (n >= 0 && n < FullPhase)
        phase_ = n % 4;
    else
        phase_ = n == FullPhase ? FullPhase : 0;
    box_->update(box_->rect().adjusted(2, 2, -2, -2));
}

int ProgressGadget::Side() const { return 2 + box_->fontMetrics().height() + 2; }

QWidget* ProgressGadget::Widget() const { return box_.get(); }

// ---- Status bar ----

struct MultiStatusBar::Gadget {
    std::string name;
    QWidget* widget = nullptr;
    unsigned mode = 0;
};

MultiStatusBar::MultiStatusBar(QStatusBar* bar, unsigned modeBits) : bar_(bar), wantsGrip_((modeBits & SizeGrip) != 0) {
    bar_->setFont(QApplication::font("QMenu"));
    for (unsigned mode : {CapsLock, NumLock, Overtype}) {
        if ((modeBits & mode) == 0) continue;
        auto* label = new QLabel(bar_);
        label->setObjectName(QString::fromLatin1(ModeText(mode)));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setAlignment(Qt::AlignCenter);
        label->setFixedWidth(label->fontMetrics().horizontalAdvance(QString::fromLatin1(ModeText(mode))) + 8);
        bar_->addPermanentWidget(label);
        gadgets_.push_back({ModeText(mode), label, mode});
        ++modeCount_;
    }
    // The grip comes with the frame's first restored size.
    bar_->setSizeGripEnabled(false);
}

MultiStatusBar::~MultiStatusBar() = default;

QWidget* MultiStatusBar::PaneWidget(int pane) const {
    const std::string name = "pane" + std::to_string(pane);
    for (const Gadget& gadget : gadgets_)
        if (gadget.name == name) return gadget.widget;
    return nullptr;
}

namespace {

// A box fits its text, so the message keeps the room; empty, it is still seen as a box.
void FitBox(QLabel& box) {
    constexpr int kEmptyRoomInCharacters = 2;
    const bool empty = box.text().isEmpty() && box.frameShape() != QFrame::NoFrame;
    box.setMinimumWidth(empty ? box.fontMetrics().averageCharWidth() * kEmptyRoomInCharacters + 2 * box.frameWidth()
                              : 0);
}

}  // namespace

// A pane after the message: a recessed box, its text centred.
QLabel* MultiStatusBar::MakeTextPane(int pane, const std::string& text) {
    constexpr int kPadding = 2;
    auto* label = new QLabel(detail::ToQt(text), bar_);
    label->setObjectName(QStringLiteral("pane%1").arg(pane));
    if (pane == 0) {
        // The message takes the room the other gadgets leave and is cut at its end: a long one
        // never widens the frame, which would leave its title bar and its edges off the screen.
        label->setSizePolicy(QSizePolicy::Ignored, label->sizePolicy().verticalPolicy());
        return label;
    }
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    label->setMargin(kPadding);
    FitBox(*label);
    return label;
}

void MultiStatusBar::SetTextPanes(int count) {
    for (auto it = gadgets_.begin(); it != gadgets_.end();) {
        if (it->name.rfind("pane", 0) != 0) {
            ++it;
            continue;
        }
        delete it->widget;
        it = gadgets_.erase(it);
    }
    texts_.assign(static_cast<std::size_t>(std::max(count, 0)), std::string());
    for (int i = 0; i < count; ++i) {
        QLabel* label = MakeTextPane(i, {});
        if (i == 0)
            bar_->insertWidget(0, label, 1);
        else
            bar_->insertPermanentWidget(i, label);
        gadgets_.insert(gadgets_.begin() + i, Gadget{"pane" + std::to_string(i), label, 0});
    }
}

void MultiStatusBar::SetText(int pane, const std::string& text) {
    if (pane < 0) return;
    if (pane >= static_cast<int>(texts_.size())) texts_.resize(static_cast<std::size_t>(pane) + 1);
    texts_[static_cast<std::size_t>(pane)] = text;
    if (auto* label = static_cast<QLabel*>(PaneWidget(pane))) {
        label->setText(detail::ToQt(text));
        FitBox(*label);
    }
}

std::string MultiStatusBar::Text(int pane) const {
    if (pane < 0 || pane >= static_cast<int>(texts_.size())) return {};
    return texts_[static_cast<std::size_t>(pane)];
}

void MultiStatusBar::SetModeIndicator(ModeBits mode, bool on) {
    modesOn_ = on ? modesOn_ | mode : modesOn_ & ~static_cast<unsigned>(mode);
    auto found = [&](const std::vector<Gadget>& list) -> QLabel* {
        for (const Gadget& gadget : list)
            if (gadget.mode == mode) return static_cast<QLabel*>(gadget.widget);
        return nullptr;
    };
    QLabel* label = found(gadgets_);
    if (label == nullptr) label = found(stored_);
    if (label != nullptr) label->setText(on ? QString::fromLatin1(ModeText(mode)) : QString());
}

bool MultiStatusBar::IsModeIndicatorOn(ModeBits mode) const { return (modesOn_ & mode) != 0; }

void MultiStatusBar::InsertBeforeModeArea(Gadget gadget) {
    const int modeArea = modeCount_ - (hasGrip_ ? 1 : 0);
    const int position = static_cast<int>(gadgets_.size()) - modeArea;
    bar_->insertPermanentWidget(position, gadget.widget);
    gadget.widget->show();
    gadgets_.insert(gadgets_.begin() + position, std::move(gadget));
}

void MultiStatusBar::ShowModeGadgets(bool show) {
    if (show) {
        for (Gadget& gadget : stored_) {
            InsertBeforeModeArea(std::move(gadget));
            ++modeCount_;
        }
        stored_.clear();
        return;
    }
    const int modeArea = modeCount_ - (hasGrip_ ? 1 : 0);
    for (int n = 0, index = static_cast<int>(gadgets_.size()) - 1; n < modeArea && index >= 0; ++n, --index) {
        const Gadget& gadget = gadgets_[static_cast<std::size_t>(index)];
        if (gadget.mode == 0) continue;
        bar_->removeWidget(gadget.widget);
        stored_.push_back(gadget);
        gadgets_.erase(gadgets_.begin() + index);
        --modeCount_;
    }
}

void MultiStatusBar::FrameSized(int sizeType) {
    if (!wantsGrip_) return;
    if (sizeType == SizeMaximised && hasGrip_) {
        hasGrip_ = false;
        --modeCount_;
    } else if (sizeType == SizeRestored && !hasGrip_) {
        hasGrip_ = true;
        ++modeCount_;
    } else {
        return;
    }
    bar_->setSizeGripEnabled(hasGrip_);
}

void MultiStatusBar::InsertTextPane(int pane) {
    if (pane < 0 || PaneWidget(pane) != nullptr) return;
    QLabel* label = MakeTextPane(pane, Text(pane));
    InsertBeforeModeArea({"pane" + std::to_string(pane), label, 0});
}

void MultiStatusBar::RemoveTextPane(int pane) {
    QWidget* label = PaneWidget(pane);
    if (label == nullptr) return;
    gadgets_.erase(std::find_if(gadgets_.begin(), gadgets_.end(), [&](const Gadget& g) { return g.widget == label; }));
    delete label;
}

ProgressGadget& MultiStatusBar::InsertProgressGadget(std::unique_ptr<ProgressGadget> gadget) {
    RemoveProgressGadget();
    progress_ = std::move(gadget);
    InsertBeforeModeArea({"progress", progress_->Widget(), 0});
    return *progress_;
}

ProgressGadget* MultiStatusBar::FindProgressGadget() const { return progress_.get(); }

void MultiStatusBar::RemoveProgressGadget() {
    if (!progress_) return;
    for (auto it = gadgets_.begin(); it != gadgets_.end(); ++it) {
        if (it->widget != progress_->Widget()) continue;
        bar_->removeWidget(it->widget);
        gadgets_.erase(it);
        break;
    }
    progress_.reset();
}

Rect MultiStatusBar::PaneBounds(int pane) const {
    const QWidget* label = PaneWidget(pane);
    if (label == nullptr || !label->isVisible()) return {};
    const QPoint at = label->mapTo(label->window(), QPoint(0, 0));
    return Rect::FromSize(at.x(), at.y(), label->width(), label->height());
}

std::vector<std::string> MultiStatusBar::GadgetNames() const {
    std::vector<std::string> names;
    for (const Gadget& gadget : gadgets_) names.push_back(gadget.name);
    if (hasGrip_) names.emplace_back("grip");
    return names;
}

// ---- Frame ----

DecoratedFrame::DecoratedFrame(const std::string& caption, unsigned statusModes) : Window(nullptr) {
    auto* widget = new FrameWidget(*this);
    widget->setWindowTitle(detail::ToQt(caption));
    auto* bar = new QStatusBar(widget);
    widget->setStatusBar(bar);
    statusBar_ = std::make_unique<MultiStatusBar>(bar, statusModes);
    Core().Attach(widget);
    new AcceleratorKeys(*this, *widget);
    ShowKeyboardLocks();
}

DecoratedFrame::~DecoratedFrame() {
    statusBar_.reset();
    // The client belongs to its own object: the frame's widget must not take it down.
    if (client_ != nullptr && client_->HasWindow() && HasWindow()) {
        QWidget* central = WidgetOf(*this).takeCentralWidget();
        if (central != nullptr) central->setParent(nullptr);
    }
}

void DecoratedFrame::Resize(int width, int height) { Core().widget->resize(width, height); }

void DecoratedFrame::SetClient(Window* client) {
    FrameWidget& frame = WidgetOf(*this);
    if (client_ != nullptr && client_->HasWindow()) {
        QWidget* old = frame.takeCentralWidget();
        if (old != nullptr) {
            old->hide();
            old->setParent(nullptr);
        }
    }
    client_ = client;
    // The client's windows (its tool windows, menus and keys) reach the frame through it.
    if (client_ != nullptr) client_->parent_ = this;
    if (client_ != nullptr && client_->HasWindow()) {
        QWidget* widget = client_->Core().widget.data();
        // A window of its own (a dialog made as the frame's) becomes a plain child in the middle.
        if (widget->isWindow()) widget->setParent(&frame, Qt::Widget);
        // The frame is resized by the grip at the end of its status bar; a dialog's own grip would lie
        // over the bottom right corner of whatever the dialog shows there.
        if (auto* dialog = qobject_cast<QDialog*>(widget)) dialog->setSizeGripEnabled(false);
        frame.setCentralWidget(widget);
        widget->show();
    }
}

// A decoration sits in a dock of its own without a title, which the user cannot move or close.
void DecoratedFrame::InsertTopDecoration(Window& decoration, int height) {
    if (!decoration.HasWindow()) return;
    FrameWidget& frame = WidgetOf(*this);
    auto* dock = new QDockWidget(&frame);
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setTitleBarWidget(new QWidget(dock));
    QWidget* widget = decoration.Core().widget.data();
    // The height is the client area's: a framed window adds its frame.
    const auto* framed = qobject_cast<QFrame*>(widget);
    widget->setFixedHeight(height + (framed != nullptr ? 2 * framed->frameWidth() : 0));
    dock->setWidget(widget);
    frame.addDockWidget(Qt::TopDockWidgetArea, dock);
    widget->show();
}

void DecoratedFrame::RemoveDecoration(Window& decoration) {
    if (!decoration.HasWindow() || !HasWindow()) return;
    QWidget* widget = decoration.Core().widget.data();
    auto* dock = qobject_cast<QDockWidget*>(widget->parentWidget());
    if (dock == nullptr) return;
    widget->hide();
    widget->setParent(nullptr);
    WidgetOf(*this).removeDockWidget(dock);
    delete dock;
}

void DecoratedFrame::SetMenuBar(const Menu& menu) {
    menuBar_ = menu;
    RebuildMenuBar();
}

void DecoratedFrame::UpdateMenuStates() {
    for (int i = 0; i < menuBar_.ItemCount(); ++i)
        if (Menu* popup = menuBar_.SubMenuAt(i)) AnnounceOpening(*this, *popup);
    menuBar_.UpdateStates(*this);
}

void DecoratedFrame::OnMenuOpening(Menu&) {}

void DecoratedFrame::RebuildMenuBar() {
    QMenuBar* bar = WidgetOf(*this).menuBar();
    bar->clear();
    // A title highlighted, by the mouse or the keys, shows its popup's hint.
    QObject::disconnect(bar, &QMenuBar::hovered, nullptr, nullptr);
    QObject::connect(bar, &QMenuBar::hovered, bar, [this, bar](QAction* title) {
        const qsizetype index = bar->actions().indexOf(title);
        if (index >= 0) ShowPopupHint(static_cast<int>(index));
    });
    for (int i = 0; i < menuBar_.ItemCount(); ++i) {
        if (menuBar_.SubMenuAt(i) == nullptr) continue;
        QMenu* popup = bar->addMenu(detail::ToQt(menuBar_.TextAt(i)));
        const int title = static_cast<int>(bar->actions().size()) - 1;
        QObject::connect(popup, &QMenu::aboutToShow, popup, [this, popup, i, title] {
            RefillPopup(*popup, i);
            ShowPopupHint(title);
        });
        QObject::connect(popup, &QMenu::aboutToHide, popup, [this] { OnMenuSelect(0); });
        QObject::connect(popup, &QMenu::hovered, popup,
                         [this](QAction* action) { OnMenuSelect(action->data().toInt()); });
        QObject::connect(popup, &QMenu::triggered, popup, [this](QAction* action) {
            const int id = action->data().toInt();
            if (id != 0 && menuBar_.IsEnabled(id)) RunCommand(id);
        });
    }
}

void DecoratedFrame::InstallAccelerators(const AcceleratorTable& table) { SetAccelerators(table); }

void DecoratedFrame::RefillPopup(QMenu& popup, int index) {
    Menu* model = menuBar_.SubMenuAt(index);
    if (model == nullptr) return;
    AnnounceOpening(*this, *model);
    if (const int context = PopupHelpContext(*model); context != 0) popupHelp_ = context;
    menuHelp_ = popupHelp_;
    model->UpdateStates(*this);
    // Clearing drops the actions only; the submenus of the last filling are child widgets.
    for (QMenu* old : popup.findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) old->deleteLater();
    popup.clear();
    detail::FillMenu(popup, *model);
    // The submenus made by the filling report their highlight too.
    for (QMenu* menu : SubMenusOf(popup))
        QObject::connect(menu, &QMenu::hovered, menu,
                         [this](QAction* action) { OnMenuSelect(action->data().toInt()); });
}

void DecoratedFrame::SetStatusPanes(int count) { statusBar_->SetTextPanes(count); }

void DecoratedFrame::SetStatusText(int pane, const std::string& text) {
    // While a hint is shown the message waits for the menus to close.
    if (pane == 0 && showingHint_) {
        savedMessage_ = text;
        return;
    }
    statusBar_->SetText(pane, text);
}

std::string DecoratedFrame::StatusText(int pane) const { return statusBar_->Text(pane); }

void DecoratedFrame::SetCommandStrings(std::function<std::string(int)> strings) {
    commandStrings_ = std::move(strings);
}

std::string DecoratedFrame::HintText(int id) const {
    if (!commandStrings_ || id == 0) return {};
    const std::string text = commandStrings_(id);
    return text.substr(0, text.find('\n'));
}

std::string DecoratedFrame::ToolTipText(int id) const {
    if (!commandStrings_ || id == 0) return {};
    const std::string text = commandStrings_(id);
    const std::size_t newline = text.find('\n');
    return newline == std::string::npos ? std::string() : text.substr(newline + 1);
}

void DecoratedFrame::OnMenuSelect(int id) {
    menuHelp_ = id != 0 ? id : popupHelp_;
    if (id != 0) {
        ShowMenuHint(HintText(id));
    } else {
        EndMenuHint();
    }
}

void DecoratedFrame::EndMenuHint() {
    if (!showingHint_) return;
    showingHint_ = false;
    statusBar_->SetText(0, savedMessage_);
}

void DecoratedFrame::ShowMenuHint(const std::string& hint) {
    if (!showingHint_) savedMessage_ = statusBar_->Text(0);
    showingHint_ = true;
    statusBar_->SetText(0, hint);
}

// A frame whose titles have no hints leaves the status bar as it was.
void DecoratedFrame::ShowPopupHint(int title) {
    if (const std::string hint = PopupHint(title); !hint.empty()) ShowMenuHint(hint);
}

int DecoratedFrame::PopupHelpContext(const Menu&) const { return 0; }

std::string DecoratedFrame::PopupHint(int) const { return {}; }

void DecoratedFrame::OnMenuHelp(int) {}

void DecoratedFrame::OnPopupTracked(const Menu& popup) {
    if (const int context = PopupHelpContext(popup); context != 0) popupHelp_ = context;
    menuHelp_ = popupHelp_;
}

void DecoratedFrame::OnTrackedMenuSelect(const Menu& popup, int id) {
    if (id == 0) {
        EndMenuHint();
    } else if (const std::string hint = TrackedItemHint(popup, id); !hint.empty()) {
        ShowMenuHint(hint);
    }
}

std::string DecoratedFrame::TrackedItemHint(const Menu&, int id) const { return HintText(id); }

bool DecoratedFrame::HighlightMenuItem(int id, bool highlight) {
    const QList<QAction*> titles = WidgetOf(*this).menuBar()->actions();
    for (int i = 0, index = 0; i < menuBar_.ItemCount(); ++i) {
        if (menuBar_.SubMenuAt(i) == nullptr) continue;
        if (index >= titles.size()) return false;
        QMenu* shown = titles.at(index++)->menu();
        if (shown == nullptr) continue;
        QMenu& popup = *shown;
        RefillPopup(popup, i);
        std::vector<QMenu*> menus = SubMenusOf(popup);
        menus.insert(menus.begin(), &popup);
        for (QMenu* menu : menus) {
            for (QAction* action : menu->actions()) {
                if (action->data().toInt() != id || action->isSeparator()) continue;
                if (highlight) action->hover();
                return true;
            }
        }
    }
    return false;
}

void DecoratedFrame::CloseMenus() { OnMenuSelect(0); }

void DecoratedFrame::ShowKeyboardLocks() {
    if (!statusBar_) return;
    const detail::KeyboardLocks locks = detail::CurrentKeyboardLocks();
    statusBar_->SetModeIndicator(MultiStatusBar::CapsLock, locks.capsLock);
    statusBar_->SetModeIndicator(MultiStatusBar::NumLock, locks.numLock);
}

void DecoratedFrame::OnFrameSized(bool maximised) {
    if (statusBar_) statusBar_->FrameSized(maximised ? MultiStatusBar::SizeMaximised : MultiStatusBar::SizeRestored);
}

void DecoratedFrame::AcceptFiles(bool accept) { Core().widget->setAcceptDrops(accept); }

void DecoratedFrame::OnActivateApp(bool) {}

void DecoratedFrame::OnSystemColoursChanged() {}

void DecoratedFrame::OnDropFiles(const std::vector<std::string>&) {}

void DecoratedFrame::Destroy() {
    if (HasWindow()) Core().widget->hide();
}

}  // namespace ui
