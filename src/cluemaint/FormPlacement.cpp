/*
 * Carries a window's place to and from the settings under the form's name, and serves hints and
 * help to the dialogs. RestorePlacement and SavePlacement go through the same settings call, so
 * the caller's Persist must be open for reading in the one and for writing in the other.
 */
#include "cluemaint/FormPlacement.h"

// What every Pelmarsh form shares: its place on the screen kept in the settings and restored at the
// next opening, the hints of its controls, and F1 showing its help page.

#include "platform/ui/Dialog.h"

#include "persist/Persist.h"
#include "platform/ui/Help.h"
#include "platform/ui/Window.h"

std::optional<ui::Placement> RestorePlacement(ui::Window& window, Persist& settings, const std::string& form,
                                              bool withState) {
    ui::Placement placement = window.GetPlacement();
    FormBounds bounds;
    bounds.width = placement.normal.Width();
    bounds.height = placement.normal.Height();
    // With nothing restored the window is left as it was, and the empty result lets the caller
    // tell.
    if (!settings.FormPlacement(form, bounds, withState)) return std::nullopt;
    placement.normal = ui::Rect::FromSize(bounds.left, bounds.top, bounds.width, bounds.height);
    placement.zoomed = bounds.state == WindowState::Maximized;
    window.SetPlacement(placement);
    return placement;
}

void SavePlacement(const ui::Window& window, Persist& settings, const std::string& form, bool withState) {
    const ui::Placement placement = window.GetPlacement();
    FormBounds bounds;
    // The normal rectangle is stored even for a maximized window, so its unmaximized size is not
    // lost.
    bounds.left = placement.normal.left;
    bounds.top = placement.normal.top;
    bounds.width = placement.normal.Width();
    bounds.height = placement.normal.Height();
    bounds.state = placement.zoomed ? WindowState::Maximized : WindowState::Normal;
    settings.FormPlacement(form, bounds, withState);
}

void SetHints(ui::Dialog& dialog, std::initializer_list<ControlHint> hints) {
    for (const ControlHint& hint : hints) dialog.Item(hint.id).SetToolTip(hint.hint);
}

// The result is true in all cases, so a handler can return it directly as handled.
bool ShowFormHelp(ui::Dialog& form) {
    ui::Help::Instance().Show(&form, form.ResourceId());
    return true;
}

bool FormHelpKey(ui::Dialog& form, int key) { return key == ui::KeyF1 && ShowFormHelp(form); }
