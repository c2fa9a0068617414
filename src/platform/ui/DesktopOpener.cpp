#include "platform/ui/DesktopOpener.h"

// The desktop's opener (xdg-open) started as a watched program, whose ending a timer of the event
// loop asks for, so that neither the windows nor a thread of their own wait on it.

#include <QCoreApplication>
#include <QTimer>

#include <memory>
#include <optional>
#include <utility>

#include "platform/Process.h"
#include "platform/ui/MessageBox.h"

namespace ui {
namespace {

constexpr const char* kDesktopOpener = "xdg-open";
// How often the loop asks whether the opener has ended: often enough that a failure is told at
// once to the eye, seldom enough to cost nothing.
constexpr int kWatchMilliseconds = 50;

}  // namespace

bool StartDesktopOpener(const std::string& address, OpenerEnded ended) {
    std::optional<platform::WatchedProgram> started = platform::WatchedProgram::Start(kDesktopOpener, {address});
    if (!started) return false;
    auto opener = std::make_shared<platform::WatchedProgram>(std::move(*started));
    // Owned by the application, so that a watch still running when the program ends goes with it
    // (the opener is then reaped by the watched program's own thread).
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, timer, [timer, opener, ended = std::move(ended)] {
        const std::optional<bool> taken = opener->Ended();
        if (!taken) return;
        timer->stop();
        timer->deleteLater();
        // The teller may show a box and run a loop of its own: it runs from a copy, off the timer.
        const OpenerEnded tell = ended;
        if (tell) tell(*taken);
    });
    timer->start(kWatchMilliseconds);
    return true;
}

void OpenOrTell(const std::function<bool(const OpenerEnded&)>& open, const std::string& caption,
                const std::string& failure) {
    const auto tell = [caption, failure] { MessageBox(nullptr, failure, caption, IconExclamation); };
    if (!open([tell](bool taken) {
            if (!taken) tell();
        }))
        tell();
}

}  // namespace ui
