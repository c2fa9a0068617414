#include "platform/ui/Help.h"

// The program's own help window over the HTML pages shipped beside it: a context id is looked up in
// the book's table, and an id with no page is reported and kept for tests, so that a missing page
// is never passed over in silence.

#include <QDesktopServices>
#include <QFile>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/ProgramFolder.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Notification.h"
#include "platform/ui/QtText.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {

constexpr int kWindowWidth = 720;
constexpr int kWindowHeight = 560;

// One help window for the run, made on first use; closing it by its title bar only hides it.
QPointer<QTextBrowser>& HelpWindow() {
    static QPointer<QTextBrowser> window;
    return window;
}

QTextBrowser& OpenHelpWindow() {
    QPointer<QTextBrowser>& window = HelpWindow();
    if (window.isNull()) {
        window = new QTextBrowser();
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
    window.setSource(url);
    window.show();
    window.raise();
    window.activateWindow();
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

void Help::CloseWindow() {
    // Gone at once: a window left for the toolkit to take down at exit outlives what it needs.
    delete HelpWindow().data();
}

}  // namespace ui
