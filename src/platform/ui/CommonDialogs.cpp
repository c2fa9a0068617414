#include "platform/ui/CommonDialogs.h"

#include <QColorDialog>
#include <QFontDialog>

#include "platform/ui/QtText.h"
#include "platform/ui/TestHooks.h"
#include "platform/ui/WindowCore.h"

namespace ui {

namespace {

QColor ToQColor(Colour c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }
Colour FromQColor(const QColor& c) { return Rgb(c.red(), c.green(), c.blue()); }

}  // namespace

bool ChooseColour(Window* owner, ColourRequest& request) {
    if (auto* answer = detail::ColourAnswerer()) return (*answer)(request);
    if (request.custom != nullptr) {
        for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, ToQColor((*request.custom)[static_cast<std::size_t>(i)]));
    }
    QColorDialog dialog(ToQColor(request.colour), detail::ParentWidget(owner));
    dialog.setWindowTitle(detail::ToQt(request.title));
    const bool chosen = dialog.exec() == QDialog::Accepted;
    if (request.custom != nullptr) {
        for (int i = 0; i < 16; ++i) (*request.custom)[static_cast<std::size_t>(i)] = FromQColor(QColorDialog::customColor(i));
    }
    if (chosen) request.colour = FromQColor(dialog.selectedColor());
    return chosen;
}

bool ChooseFont(Window* owner, FontRequest& request) {
    if (auto* answer = detail::FontAnswerer()) return (*answer)(request);
    QFontDialog dialog(detail::ToQFont(request.font), detail::ParentWidget(owner));
    dialog.setWindowTitle(detail::ToQt(request.title));
    if (dialog.exec() != QDialog::Accepted) return false;
    const LogFont chosen = detail::FromQFont(dialog.selectedFont());
    // What the toolkit's dialog cannot show is kept as it came in.
    request.font.faceName = chosen.faceName;
    request.font.height = chosen.height;
    request.font.weight = chosen.weight;
    request.font.italic = chosen.italic;
    request.font.underline = chosen.underline;
    request.font.strikeOut = chosen.strikeOut;
    return true;
}

}  // namespace ui
