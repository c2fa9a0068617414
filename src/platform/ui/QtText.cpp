/*
 * Converts values between the program's own types and Qt's, with no state kept between calls. Text
 * passes through UTF-8 both ways, and the font functions use the same two text conversions for the
 * face name. Pictures are copied pixel by pixel as opaque RGB, so transparency is lost.
 */
#include "platform/ui/QtText.h"

// The one place where the window layer turns 1252 text, font records, pictures and colours into the
// toolkit's forms and back, so that no other file of the layer converts text by hand.

#include <algorithm>

#include "platform/CodePage.h"

namespace ui::detail {

QString ToQt(std::string_view cp1252) { return QString::fromStdString(platform::Utf8From1252(cp1252)); }

std::string FromQt(const QString& text) { return platform::Cp1252FromUtf8(text.toStdString()); }

// A height is taken as pixels whatever its sign, and 0 leaves Qt's default size. A weight of 0 or
// less becomes 400; others are held within 100 to 900.
QFont ToQFont(const platform::LogFont& font) {
    QFont q(ToQt(font.faceName));
    if (font.height != 0) q.setPixelSize(font.height < 0 ? -font.height : font.height);
    const int weight = font.weight <= 0 ? 400 : std::clamp(static_cast<int>(font.weight), 100, 900);
    q.setWeight(static_cast<QFont::Weight>(weight));
    q.setItalic(font.italic != 0);
    q.setUnderline(font.underline != 0);
    q.setStrikeOut(font.strikeOut != 0);
    return q;
}

platform::LogFont FromQFont(const QFont& q) {
    platform::LogFont font;
    font.SetFaceName(FromQt(q.family()));
    // A font sized in points has no pixel size, so one is worked out at 96 dots per inch: 9 points
    // give 12.
    const int pixels = q.pixelSize() > 0 ? q.pixelSize() : static_cast<int>(q.pointSizeF() * 96.0 / 72.0 + 0.5);
    font.height = -pixels;
    font.weight = q.weight();
    font.italic = q.italic() ? 1 : 0;
    font.underline = q.underline() ? 1 : 0;
    font.strikeOut = q.strikeOut() ? 1 : 0;
    return font;
}

QString WithoutMnemonic(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skips the mark and copies what follows unexamined, so "&&" gives '&'. A lone '&' at the
        // end stays.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
        out.append(text[i]);
    }
    return out;
}

QImage ToQImage(const Image& image) {
    QImage out(image.Width(), image.Height(), QImage::Format_RGB32);
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const Colour c = image.Pixel(x, y);
            out.setPixel(x, y, qRgb(RedOf(c), GreenOf(c), BlueOf(c)));
        }
    }
    return out;
}

Image FromQImage(const QImage& picture) {
    const QImage shot = picture.convertToFormat(QImage::Format_RGB32);
    Image image(shot.width(), shot.height());
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb p = shot.pixel(x, y);
            image.SetPixel(x, y, Rgb(qRed(p), qGreen(p), qBlue(p)));
        }
    }
    return image;
}

QString WithFullYear(QString format) {
    // Without the check, "yyyy" would grow to eight letters.
    if (!format.contains(QStringLiteral("yyyy"))) format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

QColor ToQColor(Colour colour) { return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)); }

Colour FromQColor(const QColor& colour) { return Rgb(colour.red(), colour.green(), colour.blue()); }

}  // namespace ui::detail
