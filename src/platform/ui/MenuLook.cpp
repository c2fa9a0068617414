#include "platform/ui/MenuLook.h"

// The one style hint that lets a greyed menu item take the highlight.

namespace ui::detail {

MenuLook::MenuLook(QStyle* base) : QProxyStyle(base) {}

int MenuLook::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                        QStyleHintReturn* returned) const {
    if (hint == SH_Menu_AllowActiveAndDisabled) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returned);
}

}  // namespace ui::detail
