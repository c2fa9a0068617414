#pragma once
// The window layer's text boundary: the system's code page 1252 text to and from Qt strings.
#include <QString>
#include <string>
#include <string_view>

namespace ui::detail {

QString ToQt(std::string_view cp1252);
std::string FromQt(const QString& text);

}  // namespace ui::detail

#include <QFont>

#include "platform/LogFont.h"

namespace ui::detail {

// Logical font records to and from toolkit fonts (height in pixels).
QFont ToQFont(const platform::LogFont& font);
platform::LogFont FromQFont(const QFont& font);

// A caption with its '&' mnemonic marks taken out ("&&" stays one '&').
QString WithoutMnemonic(const QString& text);

// A locale's date (or date and time) format with the year in full: dates shown span decades, and a
// two-digit year would leave the century to be guessed.
QString WithFullYear(QString format);

}  // namespace ui::detail

#include <QImage>

#include "platform/ui/Image.h"

namespace ui::detail {

// A picture of the program as a toolkit image, and back.
QImage ToQImage(const Image& image);
Image FromQImage(const QImage& picture);

}  // namespace ui::detail

#include <QColor>

#include "platform/ui/Colour.h"

namespace ui::detail {

// Colours as the toolkit's colours, and back; the alpha channel is always opaque.
QColor ToQColor(Colour colour);
Colour FromQColor(const QColor& colour);

}  // namespace ui::detail
