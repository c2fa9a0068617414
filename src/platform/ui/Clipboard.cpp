/*
 * Puts text, RTF, pictures and raw forms on the toolkit's clipboard and reads them back. Each
 * setter fills a new QMimeData and hands it over in one call, so what one setter placed is gone
 * after the next: forms that belong together must go in the same call. The readers keep no state
 * and ask for the current contents every time, since another program may have replaced them in
 * between. A missing clipboard object makes a setter return false and a reader report nothing.
 */
#include "platform/ui/Clipboard.h"

// The clipboard in the system's 1252 text: plain text, RTF under both of its types, pictures, and
// the program's own display form carried beside the plain text, converted at this border so that no
// caller handles Unicode.

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <cstring>
#include <memory>

#include "platform/CodePage.h"
#include "platform/ui/Image.h"
#include "platform/ui/QtText.h"

namespace ui {
namespace {

// Both directions pass through UTF-8, the form the code page functions and QString share.
QString FromCp1252(const std::string& text) { return QString::fromStdString(platform::Utf8From1252(text)); }

std::string ToCp1252(const QString& text) { return platform::Cp1252FromUtf8(text.toStdString()); }

// Writing stores the RTF under both names; reading tries them in this order and takes the first
// one present.
constexpr const char* kRtfMimeTypes[] = {"text/rtf", "application/rtf"};

}  // namespace

bool SetClipboardText(const std::string& text, const std::optional<std::string>& displayText) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) return false;
    auto data = std::make_unique<QMimeData>();
    data->setText(FromCp1252(text));
    // The display form travels as UTF-8 bytes, which ClipboardDisplayText decodes; the two must
    // change together.
    if (displayText) data->setData(kDisplayTextMimeType, FromCp1252(*displayText).toUtf8());
    clipboard->setMimeData(data.release());  // the clipboard takes ownership
    return true;
}

bool SetClipboardForms(const std::vector<ClipboardForm>& forms, const Image* picture) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) return false;
    auto data = std::make_unique<QMimeData>();
    for (const ClipboardForm& form : forms) {
        // Only plain text is converted; the bytes of other types go out untouched. When two forms
        // name the same type, the later one replaces the earlier.
        if (form.mimeType == "text/plain")
            data->setText(FromCp1252(form.bytes));
        else
            data->setData(QString::fromStdString(form.mimeType), QByteArray::fromStdString(form.bytes));
    }
    if (picture) data->setImageData(detail::ToQImage(*picture));
    clipboard->setMimeData(data.release());  // the clipboard takes ownership
    return true;
}

std::optional<std::string> ClipboardFormBytes(const std::string& mimeType) {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (data == nullptr || !data->hasFormat(QString::fromStdString(mimeType))) return std::nullopt;
    // Going through text() lets the toolkit decode the stored text before it becomes 1252; the raw
    // bytes below would come back in the clipboard's own encoding.
    if (mimeType == "text/plain") return ToCp1252(data->text());
    return data->data(QString::fromStdString(mimeType)).toStdString();
}

std::optional<Image> ClipboardImage() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (data == nullptr || !data->hasImage()) return std::nullopt;
    const QImage image = qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32);
    Image picture(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb rgb = image.pixel(x, y);
            // The channels are taken apart and rebuilt because the byte orders differ: pure red is
            // 0xffff0000 as QRgb but 0x000000ff as Colour.
            picture.SetPixel(x, y, Rgb(qRed(rgb), qGreen(rgb), qBlue(rgb)));
        }
    return picture;
}

std::string ClipboardText() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? ToCp1252(clipboard->text()) : std::string();
}

bool SetClipboardRichText(const std::string& text, const std::string& rtf) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) return false;
    auto data = std::make_unique<QMimeData>();
    // With both strings empty the data holds no form, so the call empties the clipboard and still
    // returns true.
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
        // Ten bytes with a zero at index 6 give a length of 6, and without a zero all 10. A zero
        // at index 0 gives an empty string, which is still a value and not nullopt.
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
