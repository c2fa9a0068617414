#pragma once
// How the program's menus answer the mouse and the keys: greyed items are highlighted too.
#include <QProxyStyle>

namespace ui::detail {

// A greyed menu item takes the highlight as the mouse or the arrow keys reach it, as on the desktop
// the program was made for, so that the status bar tells what the command would do; the toolkit's
// own menus pass over such an item without a word, leaving the last item's hint standing.
class MenuLook : public QProxyStyle {
public:
    explicit MenuLook(QStyle* base);
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

}  // namespace ui::detail
