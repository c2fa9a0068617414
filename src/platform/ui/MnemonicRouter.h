#pragma once
// Alt and a letter or digit in a dialog, for the window layer's own sources.
#include <QWidget>
#include <memory>
#include <vector>

#include "platform/ui/WindowCore.h"

namespace ui::detail {

// Lets Alt and a letter reach the dialog's controls as the templates' captions promise: a label's
// letter puts the focus on the control after it in tab order, a group box's on its first control, a
// button's presses it. The dialog's accelerators come first; a letter nothing owns types nothing.
// The controls are the dialog's, in tab order, and live as long as its widget.
void RouteMnemonics(QWidget& dialog, Window& owner, const std::vector<std::unique_ptr<ControlCore>>& controls);

}  // namespace ui::detail
