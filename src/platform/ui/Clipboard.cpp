#include "platform/ui/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <cstring>
#include <memory>

#include "platform/CodePage.h"

namespace ui {
namespace {

QString FromCp1252(const std::string& text) { return QString::fromStdString(platform::Utf8From1252(text)); }

std::string ToCp1252(const QString& text) { return platform::Cp1252FromUtf8(text.toStdString()); }

constexpr const char* kRtfMimeTypes[] = {"text/rtf", "application/rtf"};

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

bool SetClipboardRichText(const std::string& text, const std::string& rtf) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) return false;
    auto data = std::make_unique<QMimeData>();
    if (!text.empty()) data->setText(FromCp1252(text));
    if (!rtf.empty())
        for (const char* type : kRtfMimeTypes)
            data->setData(type, QByteArray(rtf.data(), static_cast<qsizetype>(rtf.size())));
    clipboard->setMimeData(data.release());
    return true;
}

std::optional<std::string> ClipboardRtf() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (data == nullptr) return std::nullopt;
    for (const char* type : kRtfMimeTypes) {
        if (!data->hasFormat(type)) continue;
        // Another program's data need not end in a zero: its size is the limit.
        const QByteArray bytes = data->data(type);
        const auto size = static_cast<std::size_t>(bytes.size());
        const void* zero = std::memchr(bytes.constData(), 0, size);
        const std::size_t length =
            zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - bytes.constData()) : size;
        return std::string(bytes.constData(), length);
    }
    return std::nullopt;
}

bool ClipboardHasText() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data != nullptr && data->hasText();
}

std::optional<std::string> ClipboardDisplayText() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (data == nullptr || !data->hasFormat(kDisplayTextMimeType)) return std::nullopt;
    return ToCp1252(QString::fromUtf8(data->data(kDisplayTextMimeType)));
}

}  // namespace ui
