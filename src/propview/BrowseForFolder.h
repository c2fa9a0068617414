#pragma once
#include <string>

namespace ui {
class Window;
}

// The folder picker, starting in the given folder when there is one. A chosen folder replaces
// the text and gives true; cancelling gives false and leaves the text.
bool BrowseForFolder(ui::Window* owner, const std::string& title, std::string& folder);
