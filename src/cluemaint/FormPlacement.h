#pragma once
// What Pelmarsh's forms share: they keep their place on the screen as five texts named after the
// form, their controls carry hints, and F1 or their Help button shows the form's help page.
#include <initializer_list>
#include <optional>
#include <string>

#include "platform/ui/Placement.h"

class Persist;
namespace ui {
class Dialog;
class Window;
}  // namespace ui

struct ControlHint {
    int id;
    const char* hint;
};
void SetHints(ui::Dialog& dialog, std::initializer_list<ControlHint> hints);

// A form's help context is its template's id: shows that page. Always true, so that a form's
// command and key handlers can answer with it.
bool ShowFormHelp(ui::Dialog& form);
// F1 in a form shows its page; true when the key was F1.
bool FormHelpKey(ui::Dialog& form, int key);

// Restores the stored position (and, with a window state, size and maximised state) and returns
// it; none when no position is stored, leaving the window as it was. A window maximises only once
// shown, so a form stored maximised is given the placement again when it shows.
std::optional<ui::Placement> RestorePlacement(ui::Window& window, Persist& settings, const std::string& form,
                                              bool withState);
void SavePlacement(const ui::Window& window, Persist& settings, const std::string& form, bool withState);
