#include "platform/ui/Application.h"

// The application object and the waiting loops on the toolkit, with the icon theme the program
// draws its pictures from, and the font faces the program names mapped onto faces installed with
// it so that text measures alike on every desktop; links leave the program only as web pages or
// mail messages.

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QFont>
#include <QIcon>
#include <QMainWindow>
#include <QPalette>
#include <QPixmap>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <cstdio>

#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Links.h"
#include "platform/ui/FocusCues.h"
#include "platform/ui/MenuLook.h"
#include "platform/ui/QtText.h"
#include "platform/ui/ScrollBarLook.h"
#include "platform/ui/TestHooks.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/WindowCore.h"

namespace ui {

namespace {

// The theme and where themes lie are named outright, before the first window or message box: a
// desktop (or a platform without one) that offers no theme of its own still gets the toolbars'
// glyphs, and the style draws the message boxes' and buttons' pictures from the theme instead of
// falling back on its own built-in ones.
void UseIconTheme() {
    constexpr const char* kIconTheme = "breeze";
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& folder : QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                                           QStandardPaths::LocateDirectory))
        if (!paths.contains(folder)) paths.append(folder);
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(QLatin1String(kIconTheme));
}

bool IgnoreFileSizeSignal() {
    platform::TakeFileSizeLimitAsWriteFailure();
    return true;
}

bool withoutScreen = false;

// Whether Run's loop is under way. The toolkit keeps a request to quit made outside it and ends
// every waiting loop started after at once, so a program that drives its windows without Run (a
// test of a frame that closed) would see each later modal dialog end before it showed.
bool loopRunning = false;

// Chosen before the toolkit starts, which reads it once.
bool ChoosePlatform(Application::Screen screen) {
    withoutScreen = screen == Application::Screen::None;
    if (withoutScreen) qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    return true;
}

void ShowBusyCursor(bool busy) {
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

}  // namespace

struct Application::Impl {
    Impl(int& argc, char** argv, Screen screen)
        : fileSizeSignalIgnored(IgnoreFileSizeSignal()), platformChosen(ChoosePlatform(screen)), app(argc, argv) {
        // The faces the program names, on the metric-compatible faces installed with it.
        QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
        QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
        UseIconTheme();
        QApplication::setStyle(new detail::MenuLook(new detail::ScrollBarLook()));
        detail::KeepShownFramesOnScreen(app);
        detail::FollowInputKind(app);
        platform::SetBusyIndicator(ShowBusyCursor);
    }
    ~Impl() { platform::SetBusyIndicator(nullptr); }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    bool fileSizeSignalIgnored;
    bool platformChosen;
    QApplication app;
};

Application::Application(int& argc, char** argv, Screen screen) : impl_(std::make_unique<Impl>(argc, argv, screen)) {}
Application::~Application() = default;

int Application::Run() {
    loopRunning = true;
    const int exitCode = impl_->app.exec();
    loopRunning = false;
    return exitCode;
}

void Application::Quit(int exitCode) {
    if (loopRunning) QCoreApplication::exit(exitCode);
}

void Application::SetProgramIcon(const Image& picture) {
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(detail::ToQImage(picture))));
}

// The toolbars follow their enablers first, so that a click waiting here meets the buttons as the
// operation that pumps has left them.
void PumpWaitingMessages() {
    ToolBar::UpdateAllStates();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool RunsWithoutScreen() { return withoutScreen; }

void TellWithoutScreen(const std::string& caption, const std::string& text) {
    std::string line = caption + ": " + text;
    for (std::size_t gap; (gap = line.find("\n\n")) != std::string::npos;) line.replace(gap, 2, ": ");
    std::replace(line.begin(), line.end(), '\n', ' ');
    const std::string program = QCoreApplication::applicationName().toStdString();
    std::fprintf(stderr, "%s: %s\n", program.c_str(), platform::Utf8From1252(line).c_str());
}

void PumpWaitingPaints() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

void WaitForMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents); }

bool IsWaitCursorShown() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
}

bool OpenWithDesktop(const std::string& urlOrPath) {
    if (urlOrPath.empty()) return false;
    if (auto* recorder = detail::DesktopUrlRecorder()) {
        recorder->push_back(urlOrPath);
        return true;
    }
    return QDesktopServices::openUrl(QUrl::fromUserInput(detail::ToQt(urlOrPath)));
}

namespace {

bool OpenUrl(const std::string& url) {
    if (auto* recorder = detail::DesktopUrlRecorder()) {
        recorder->push_back(url);
        return true;
    }
    return QDesktopServices::openUrl(QUrl(detail::ToQt(url), QUrl::StrictMode));
}

}  // namespace

bool OpenLink(const std::string& url) { return platform::IsWebLink(url) && OpenUrl(url); }

bool SendMailTo(const std::string& address, const std::string& subject) {
    const std::optional<std::string> url = platform::MailToUrl(address, subject);
    return url && OpenUrl(*url);
}

FrameWindow::FrameWindow(const std::string& caption) : Window(nullptr) {
    auto* window = new QMainWindow();
    window->setWindowTitle(detail::ToQt(caption));
    Core().Attach(window);
}

void FrameWindow::Resize(int width, int height) { Core().widget->resize(width, height); }

void FrameWindow::SetBackground(Colour colour) {
    QWidget& window = *Core().widget;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, detail::ToQColor(colour));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
}

}  // namespace ui
