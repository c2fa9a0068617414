#pragma once
#include <vector>

#include "platform/ui/Menu.h"

// The menu bar of the layout modes (File, Edit, View, Insert, Format, Tools and Help), its keys,
// and the layout view's context menus by their resource numbers.
std::vector<ui::MenuTemplate> LayoutModeMenu();
ui::AcceleratorTable LayoutModeAccelerators();
std::vector<ui::MenuTemplate> LayoutContextMenu(int menuId);
// Whether a popup is one of the Insert Field menus, whose user fields are filled in as it opens.
bool IsInsertFieldMenu(const ui::Menu& popup);
