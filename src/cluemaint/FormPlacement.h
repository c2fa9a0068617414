#pragma once
// Pelmarsh's forms keep their place on the screen as five texts named after the form.
#include <string>

class Persist;
namespace ui {
class Window;
}

// Restores the stored position (and, with a window state, size and maximised state); false
// when no position is stored, leaving the window as it was.
bool RestorePlacement(ui::Window& window, Persist& settings, const std::string& form, bool withState);
void SavePlacement(const ui::Window& window, Persist& settings, const std::string& form, bool withState);
