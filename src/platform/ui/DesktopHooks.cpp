#include "platform/ui/DesktopHooks.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

#include "platform/CodePage.h"
#include "platform/Desktop.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/LowMemoryPrompt.h"

namespace ui {
namespace {

void ShowProblem(const std::string& text) {
    if (QApplication::instance() == nullptr) {
        std::fprintf(stderr, "%s\n", text.c_str());
        return;
    }
    QMessageBox::warning(QApplication::activeWindow(), QApplication::applicationDisplayName(),
                         QString::fromStdString(platform::Utf8From1252(text)));
}

}  // namespace

void InstallDesktopHooks() {
    platform::SetRetryPrompt(ShowRetryPrompt);
    platform::SetClipboardWriter(SetClipboardText);
    platform::SetProblemReporter(ShowProblem);
}

}  // namespace ui
