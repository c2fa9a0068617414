#include "platform/ui/Help.h"

// The program's own help window over the HTML pages shipped beside it: a context id is looked up in
// the book's table, and an id with no page is reported and kept for tests, so that a missing page
// is never passed over in silence.

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/ProgramFolder.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Notification.h"
#include "platform/ui/QtText.h"
#include "platform/ui/TestHooks.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowCore.h"

namespace ui {

namespace {

constexpr int kWindowWidth = 720;
constexpr int kWindowHeight = 560;

// One help window for the run, made on first use; closing it by its title bar only hides it.
QPointer<QTextBrowser>& HelpWindow() {
    static QPointer<QTextBrowser> window;
    return window;
}

// The window that takes the input now: a modal dialog or message box, else the owner's window,
// else the active one.
QWidget* InputWindow(Window* owner) {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* widget = detail::ParentWidget(owner)) return widget->window();
    return QApplication::activeWindow();
}

// The help window belongs to the window that takes the input: the window manager keeps it above
// that window, and a modal run counts it as its own, so that it takes clicks, keys and the wheel
// while a dialog or message box is open. True when it changed hands.
bool Attach(QTextBrowser& help, QWidget* over) {
    help.winId();
    QWindow* handle = help.windowHandle();
    QWindow* parent = over != nullptr && over != &help ? over->windowHandle() : nullptr;
    if (handle == nullptr || handle->transientParent() == parent) return false;
    handle->setTransientParent(parent);
    return true;
}

// Opens against the right-hand side of the work area of the screen it is asked from, no larger
// than that area leaves room for with the frame the window manager puts round the windows.
void Place(QTextBrowser& help, QWidget* over) {
    const QScreen* screen = over != nullptr ? over->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    QMargins frame;
    if (over != nullptr) {
        const QRect outer = over->frameGeometry();
        const QRect inner = over->geometry();
        frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    }
    const QSize size(std::min(kWindowWidth, area.width() - frame.left() - frame.right()),
                     std::min(kWindowHeight, area.height() - frame.top() - frame.bottom()));
    const QSize outer = size.grownBy(frame);
    const QPoint corner(area.right() + 1 - outer.width(), area.top() + (area.height() - outer.height()) / 2);
    // The client area's place, which the toolkit keeps the same before and after the window is framed.
    help.setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), size));
}

// A window of the program's like its dialogs, so that the window manager keeps it above the
// program's other windows as it does an owned window, with all the buttons of a main window. Opened
// from an open menu it is a tool window until it closes: the toolkit closes the open menus when any
// other kind of window shows, and the menu goes on while its page is read.
void SetKind(QTextBrowser& help, bool besideMenu) {
    const Qt::WindowFlags flags = (besideMenu ? Qt::Tool : Qt::Dialog) | Qt::WindowTitleHint |
                                  Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    if (help.windowFlags() != flags) help.setWindowFlags(flags);
}

QTextBrowser& OpenHelpWindow() {
    QPointer<QTextBrowser>& window = HelpWindow();
    if (window.isNull()) {
        window = new QTextBrowser();
        SetKind(*window, false);
        window->setWindowTitle(QStringLiteral("Help"));
        window->resize(kWindowWidth, kWindowHeight);
        // Pages of the help folder open in place; web links go to the desktop's browser and any
        // other kind of link does nothing, so a page can never make the program run something.
        window->setOpenLinks(false);
        QTextBrowser* browser = window.data();
        QObject::connect(browser, &QTextBrowser::anchorClicked, browser, [browser](const QUrl& url) {
            const QString scheme = url.scheme().toLower();
            if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                scheme == QLatin1String("mailto")) {
                QDesktopServices::openUrl(url);
            } else if (url.isRelative() || url.isLocalFile()) {
                browser->setSource(browser->source().resolved(url));
            }
        });
        // Escape puts the help away, as it does a dialog of the program's.
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), browser);
        escape->setContext(Qt::WindowShortcut);
        QObject::connect(escape, &QShortcut::activated, browser, &QWidget::close);
        // A dialog or message box that opens while the help is up takes the help along, so that
        // reading on does not wait for the box to close: the help stays above the windows behind
        // the box, and the box above the help.
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, browser, [browser](QWindow*) {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || !browser->isVisible() || !Attach(*browser, modal)) return;
            browser->raise();
            modal->raise();
        });
    }
    return *window;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

Help& Help::Instance() {
    static Help help;
    return help;
}

Help::Help() : folder_(platform::ProgramFolder() + "help") {}

void Help::SetFolder(const std::string& folder) {
    folder_ = folder;
    table_.clear();
    loaded_ = false;
}

void Help::SetBook(const std::string& tableName) {
    book_ = tableName;
    table_.clear();
    loaded_ = false;
}

void Help::LoadTable() {
    loaded_ = true;
    std::ifstream in(folder_ + "/" + book_);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        int id = 0;
        HelpTopic topic;
        if (line.empty() || line.front() == '#' || !(fields >> id >> topic.page)) continue;
        fields >> topic.anchor;
        table_[id] = topic;
    }
}

std::optional<HelpTopic> Help::TopicOf(int id) {
    if (!loaded_) LoadTable();
    const auto found = table_.find(id);
    if (found == table_.end()) return std::nullopt;
    return found->second;
}

bool Help::Exists(const HelpTopic& topic) const {
    if (topic.page.empty() || topic.page.find('/') != std::string::npos) return false;
    const std::string path = folder_ + "/" + topic.page;
    if (!QFile::exists(detail::ToQt(path))) return false;
    if (topic.anchor.empty()) return true;
    const std::string page = ReadFile(path);
    return page.find("id=\"" + topic.anchor + "\"") != std::string::npos ||
           page.find("name=\"" + topic.anchor + "\"") != std::string::npos;
}

bool Help::OpenContentsInBrowser(const OpenerEnded& ended) {
    const std::optional<HelpTopic> contents = TopicOf(ContentsTopic);
    if (!contents || !Exists(*contents)) return false;
    // A url of plain ASCII, whatever letters the folder's path holds.
    const QUrl url = QUrl::fromLocalFile(detail::ToQt(folder_ + "/" + contents->page));
    return StartDesktopOpener(url.toString(QUrl::FullyEncoded).toStdString(), ended);
}

bool Help::Show(Window* owner, int id) {
    const HelpTopic contents = TopicOf(ContentsTopic).value_or(HelpTopic{});
    HelpTopic topic = TopicOf(id).value_or(HelpTopic{});
    if (!Exists(topic)) {
        if (id != ContentsTopic) {
            unknown_.push_back(id);
            std::cerr << "help: no page for context " << id << " in " << book_ << ", showing the contents\n";
        }
        topic = contents;
    }
    if (!Exists(topic)) {
        MessageBox(owner, "Help library not found", "Can't open help", IconExclamation);
        return false;
    }
    QUrl url = QUrl::fromLocalFile(detail::ToQt(folder_ + "/" + topic.page));
    if (!topic.anchor.empty()) url.setFragment(detail::ToQt(topic.anchor));
    QTextBrowser& window = OpenHelpWindow();
    // F1 in an open menu leaves the menu open, taking the keys: the page comes up beside it, and
    // the next F1 shows the page of the item then highlighted.
    const bool menuOpen = qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr;
    if (!window.isVisible()) SetKind(window, menuOpen);
    QWidget* over = InputWindow(owner);
    Attach(window, over);
    if (!window.isVisible()) Place(window, over);
    window.setSource(url);
    window.setAttribute(Qt::WA_ShowWithoutActivating, menuOpen);
    window.show();
    window.raise();
    if (!menuOpen) window.activateWindow();
    return true;
}

void Help::ShowForMessageBox(Window* owner) {
    if (messageBoxContext_ != 0) {
        Show(owner, messageBoxContext_);
    } else if (owner == nullptr || !owner->OnKeyDown(KeyF1, NoKeys)) {
        Show(owner, ContentsTopic);
    }
}

std::string Help::ShownTopic() const {
    const QPointer<QTextBrowser>& window = HelpWindow();
    if (window.isNull() || !window->isVisible()) return {};
    const QUrl source = window->source();
    std::string shown = detail::FromQt(source.fileName());
    if (source.hasFragment()) shown += "#" + detail::FromQt(source.fragment());
    return shown;
}

QTextBrowser* detail::HelpBrowser() { return HelpWindow().data(); }

void Help::CloseWindow() {
    // Gone at once: a window left for the toolkit to take down at exit outlives what it needs.
    delete HelpWindow().data();
}

}  // namespace ui
