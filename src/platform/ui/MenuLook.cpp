#include "platform/ui/MenuLook.h"

// The style hint that lets a greyed menu item take the highlight, and the highlight drawn behind
// its greyed text.

#include <QPainter>
#include <QStyleOptionMenuItem>

namespace ui::detail {

MenuLook::MenuLook(QStyle* base) : QProxyStyle(base) {}

int MenuLook::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                        QStyleHintReturn* returned) const {
    if (hint == SH_Menu_AllowActiveAndDisabled) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returned);
}

// The desktop's style draws no highlight under a greyed item: the keys would move through the menu
// unseen.
void MenuLook::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                           const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    const bool greyedHighlighted = element == CE_MenuItem && item != nullptr &&
                                   item->menuItemType != QStyleOptionMenuItem::Separator &&
                                   (item->state & State_Selected) != 0 && (item->state & State_Enabled) == 0;
    if (greyedHighlighted) painter->fillRect(item->rect, item->palette.brush(QPalette::Active, QPalette::Highlight));
    QProxyStyle::drawControl(element, option, painter, widget);
}

}  // namespace ui::detail
