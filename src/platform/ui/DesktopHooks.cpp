#include "platform/ui/DesktopHooks.h"

// The window layer's answers to the engine's desktop hooks, installed once the application exists,
// so that the engine reports problems and asks about memory without depending on windows.

#include <QApplication>
#include <QUrl>

#include <cstdio>

#include "platform/CodePage.h"
#include "platform/Desktop.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/LowMemoryPrompt.h"
#include "platform/ui/MessageBox.h"

namespace ui {
namespace {

std::string& ProgramName() {
    static std::string name;
    return name;
}

void ShowProblem(const std::string& text) {
    if (QApplication::instance() == nullptr) {
        std::fprintf(stderr, "%s\n", text.c_str());
        return;
    }
    MessageBox(nullptr, text, ProgramName(), IconExclamation);
}

}  // namespace

// Through the desktop's own opener: one that finds no browser fails, which the toolkit's opener
// would not tell.
bool OpenInBrowser(const std::string& address, const platform::UrlTaken& taken) {
    const QUrl url(QString::fromStdString(platform::Utf8From1252(address)), QUrl::StrictMode);
    return url.isValid() && StartDesktopOpener(address, taken);
}

void InstallDesktopHooks(const std::string& programName) {
    ProgramName() = programName;
    platform::SetRetryPrompt(ShowRetryPrompt);
    platform::SetClipboardWriter(SetClipboardText);
    platform::SetProblemReporter(ShowProblem);
    platform::SetUrlOpener(OpenInBrowser);
}

}  // namespace ui
