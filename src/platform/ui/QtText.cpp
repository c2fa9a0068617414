#include "platform/ui/QtText.h"

#include <algorithm>
#include <array>

namespace ui::detail {

namespace {

// Code points of the bytes 0x80 to 0x9F; 0 marks the five bytes the code page leaves undefined,
// which pass through as the C1 control of the same number.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t CodePointOf(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0 && kHighControls[byte - 0x80] != 0) return kHighControls[byte - 0x80];
    return byte;
}

char ByteOf(char16_t unit) {
    if (unit < 0x80 || (unit >= 0xA0 && unit < 0x100)) return static_cast<char>(unit);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == unit) return static_cast<char>(0x80 + i);
    }
    if (unit < 0xA0 && kHighControls[unit - 0x80] == 0) return static_cast<char>(unit);
    return '?';
}

}  // namespace

QString ToQt(std::string_view cp1252) {
    QString text;
    text.reserve(static_cast<qsizetype>(cp1252.size()));
    for (const char c : cp1252) text.append(QChar(CodePointOf(static_cast<unsigned char>(c))));
    return text;
}

std::string FromQt(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) out.push_back(ByteOf(c.unicode()));
    return out;
}

}  // namespace ui::detail

namespace ui::detail {

QFont ToQFont(const LogFont& font) {
    QFont q(ToQt(font.faceName));
    if (font.height != 0) q.setPixelSize(font.height < 0 ? -font.height : font.height);
    const int weight = font.weight <= 0 ? 400 : std::clamp(static_cast<int>(font.weight), 100, 900);
    q.setWeight(static_cast<QFont::Weight>(weight));
    q.setItalic(font.italic != 0);
    q.setUnderline(font.underline != 0);
    q.setStrikeOut(font.strikeOut != 0);
    return q;
}

LogFont FromQFont(const QFont& q) {
    LogFont font;
    font.faceName = FromQt(q.family()).substr(0, 31);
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
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
        out.append(text[i]);
    }
    return out;
}

}  // namespace ui::detail
