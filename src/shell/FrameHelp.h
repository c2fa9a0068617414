#pragma once
// The help contexts of the main frame's menus and the Help menu's links.
#include <span>

#include "platform/ui/Menu.h"

namespace framehelp {

// A popup's help context is that of the first row whose item the popup holds.
struct PopupContext {
    int item;
    int context;
};

// The grid mode's popups and context menus.
std::span<const PopupContext> GridPopupContexts();
// The layout modes' popups and context menus.
std::span<const PopupContext> LayoutPopupContexts();
// 0 when no row's item is in the popup (or its submenus).
int PopupContextOf(const ui::Menu& popup, std::span<const PopupContext> table);
// The context F1 shows for a highlighted menu id: the document's fields share one topic.
int MenuHelpTopic(int highlighted);

constexpr int QuickStartTopic = 4820;

}  // namespace framehelp
