#pragma once
#include <vector>

#include "platform/ui/DialogTemplate.h"

namespace gridedit {

// Every dialog template of the grid editor's windows, so that checks can walk them all; a new
// dialog adds its template here.
std::vector<ui::DialogTemplate> DialogTemplates();

}  // namespace gridedit
