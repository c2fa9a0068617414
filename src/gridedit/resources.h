#pragma once
#include <string>
#include <vector>

#include "platform/ui/Menu.h"

namespace gridedit {

constexpr int kLightMenu = 6200;
constexpr int kCellMenu = 6210;

// The grid view's string table: the text of an id, empty when there is none.
std::string LoadString(int id);

// The context menus of the grid view: 6200 for selected lights, 6210 for selected cells.
std::vector<ui::MenuTemplate> ContextMenu(int id);

}  // namespace gridedit
