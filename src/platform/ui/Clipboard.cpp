#include "platform/ui/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <memory>

#include "platform/CodePage.h"

namespace ui {
namespace {

QString FromCp1252(const std::string& text) { return QString::fromStdString(platform::Utf8From1252(text)); }

std::string ToCp1252(const QString& text) { return platform::Cp1252FromUtf8(text.toStdString()); }

}  // namespace

bool SetClipboardText(const std::string& text, const std::optional<std::string>& displayText) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) return false;
    auto data = std::make_unique<QMimeData>();
    data->setText(FromCp1252(text));
    if (displayText) data->setData(kDisplayTextMimeType, FromCp1252(*displayText).toUtf8());
    clipboard->setMimeData(data.release());  // the clipboard takes ownership
    return true;
}

std::string ClipboardText() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? ToCp1252(clipboard->text()) : std::string();
}

std::optional<std::string> ClipboardDisplayText() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (data == nullptr || !data->hasFormat(kDisplayTextMimeType)) return std::nullopt;
    return ToCp1252(QString::fromUtf8(data->data(kDisplayTextMimeType)));
}

}  // namespace ui
