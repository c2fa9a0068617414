#include "platform/ui/DecoratedFrame.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QShortcut>
#include <QStatusBar>
#include <QUrl>

#include "platform/ui/QtText.h"
#include "platform/ui/WindowCore.h"

namespace ui {

namespace {

class FrameWidget : public QMainWindow {
public:
    explicit FrameWidget(DecoratedFrame& owner) : owner_(owner) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        owner_.OnCloseRequest();
    }
    void changeEvent(QEvent* event) override {
        QMainWindow::changeEvent(event);
        if (event->type() == QEvent::ActivationChange) owner_.OnActivate(isActiveWindow());
    }
    void resizeEvent(QResizeEvent* event) override {
        QMainWindow::resizeEvent(event);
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
    DecoratedFrame& owner_;
};

FrameWidget& WidgetOf(const DecoratedFrame& frame) { return static_cast<FrameWidget&>(*frame.Core().widget); }

// The toolkit's key for a virtual key code: letters, digits and function keys.
int QtKeyOf(int key) {
    if (key >= 'A' && key <= 'Z') return Qt::Key_A + (key - 'A');
    if (key >= '0' && key <= '9') return Qt::Key_0 + (key - '0');
    if (key >= KeyF1 && key < KeyF1 + 24) return Qt::Key_F1 + (key - KeyF1);
    return 0;
}

QKeyCombination CombinationOf(const Accelerator& accelerator) {
    Qt::KeyboardModifiers modifiers;
    if ((accelerator.keyState & ShiftHeld) != 0) modifiers |= Qt::ShiftModifier;
    if ((accelerator.keyState & ControlHeld) != 0) modifiers |= Qt::ControlModifier;
    if ((accelerator.keyState & AltHeld) != 0) modifiers |= Qt::AltModifier;
    return QKeyCombination(modifiers, static_cast<Qt::Key>(QtKeyOf(accelerator.key)));
}

}  // namespace

DecoratedFrame::DecoratedFrame(const std::string& caption) : Window(nullptr) {
    auto* widget = new FrameWidget(*this);
    widget->setWindowTitle(detail::ToQt(caption));
    widget->setStatusBar(new QStatusBar(widget));
    Core().Attach(widget);
}

DecoratedFrame::~DecoratedFrame() {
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
    if (client_ != nullptr && client_->HasWindow()) {
        frame.setCentralWidget(client_->Core().widget.data());
        client_->Core().widget->show();
    }
}

void DecoratedFrame::SetMenuBar(const Menu& menu) {
    menuBar_ = menu;
    RebuildMenuBar();
}

void DecoratedFrame::UpdateMenuStates() {
    for (int i = 0; i < menuBar_.ItemCount(); ++i)
        if (Menu* popup = menuBar_.SubMenuAt(i)) OnMenuOpening(*popup);
    menuBar_.UpdateStates(*this);
}

void DecoratedFrame::OnMenuOpening(Menu&) {}

void DecoratedFrame::RebuildMenuBar() {
    QMenuBar* bar = WidgetOf(*this).menuBar();
    bar->clear();
    for (int i = 0; i < menuBar_.ItemCount(); ++i) {
        if (menuBar_.SubMenuAt(i) == nullptr) continue;
        QMenu* popup = bar->addMenu(detail::ToQt(menuBar_.TextAt(i)));
        QObject::connect(popup, &QMenu::aboutToShow, popup, [this, popup, i] {
            Menu* model = menuBar_.SubMenuAt(i);
            if (model == nullptr) return;
            OnMenuOpening(*model);
            model->UpdateStates(*this);
            popup->clear();
            detail::FillMenu(*popup, *model);
        });
        QObject::connect(popup, &QMenu::triggered, popup, [this](QAction* action) {
            const int id = action->data().toInt();
            if (id != 0 && menuBar_.IsEnabled(id)) OnCommand(id);
        });
    }
}

void DecoratedFrame::InstallAccelerators(const AcceleratorTable& table) {
    SetAccelerators(table);
    QWidget& frame = *Core().widget;
    for (QShortcut* old : frame.findChildren<QShortcut*>(Qt::FindDirectChildrenOnly)) delete old;
    for (const Accelerator& accelerator : table) {
        if (QtKeyOf(accelerator.key) == 0) continue;
        auto* shortcut = new QShortcut(QKeySequence(CombinationOf(accelerator)), &frame);
        shortcut->setContext(Qt::WindowShortcut);
        const int key = accelerator.key;
        const unsigned keyState = accelerator.keyState;
        QObject::connect(shortcut, &QShortcut::activated, &frame, [this, key, keyState] {
            TranslateAccelerator(key, keyState);
        });
    }
}

void DecoratedFrame::SetStatusPanes(int count) {
    QStatusBar* bar = WidgetOf(*this).statusBar();
    for (QLabel* label : bar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) delete label;
    statusTexts_.assign(static_cast<std::size_t>(std::max(count, 0)), std::string());
    for (int i = 0; i < count; ++i) {
        auto* label = new QLabel(bar);
        label->setObjectName(QStringLiteral("pane%1").arg(i));
        if (i == 0) bar->addWidget(label, 1);
        else bar->addPermanentWidget(label);
    }
}

void DecoratedFrame::SetStatusText(int pane, const std::string& text) {
    if (pane < 0 || pane >= static_cast<int>(statusTexts_.size())) return;
    statusTexts_[static_cast<std::size_t>(pane)] = text;
    QStatusBar* bar = WidgetOf(*this).statusBar();
    if (auto* label = bar->findChild<QLabel*>(QStringLiteral("pane%1").arg(pane))) {
        label->setText(detail::ToQt(text));
        label->setVisible(pane == 0 || !text.empty());
    }
}

std::string DecoratedFrame::StatusText(int pane) const {
    if (pane < 0 || pane >= static_cast<int>(statusTexts_.size())) return {};
    return statusTexts_[static_cast<std::size_t>(pane)];
}

void DecoratedFrame::AcceptFiles(bool accept) { Core().widget->setAcceptDrops(accept); }

void DecoratedFrame::OnDropFiles(const std::vector<std::string>&) {}

void DecoratedFrame::Destroy() {
    if (HasWindow()) Core().widget->hide();
}

}  // namespace ui
