#include "platform/ui/LowMemoryPrompt.h"

// The Retry/Cancel box shown when memory runs out, kept in a file of its own because it runs inside
// the allocation-failure handler and must need as little as possible.

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

#include "platform/CodePage.h"
#include "platform/ui/Application.h"

namespace ui {

bool ShowRetryPrompt(const char* caption, const char* text) {
    if (QApplication::instance() == nullptr || RunsWithoutScreen()) {
        std::fprintf(stderr, "%s: %s\n", caption, text);
        return false;
    }
    QMessageBox box(QMessageBox::Warning, QString::fromStdString(platform::Utf8From1252(caption)),
                    QString::fromStdString(platform::Utf8From1252(text)), QMessageBox::Retry | QMessageBox::Cancel);
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(QMessageBox::Retry);
    return box.exec() == QMessageBox::Retry;
}

}  // namespace ui
