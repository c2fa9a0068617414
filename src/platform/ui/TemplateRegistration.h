#pragma once
#include <vector>

#include "platform/ui/DialogTemplate.h"

namespace ui {

// Each dialog template of the programs makes itself known through one of these, kept beside the
// function that builds it, so that a check over every dialog finds a new one with no list to keep.
class TemplateRegistration {
public:
    using Maker = DialogTemplate (*)();
    explicit TemplateRegistration(Maker make);
};

// The templates registered by the code linked into the program, in no particular order.
std::vector<DialogTemplate> RegisteredTemplates();

}  // namespace ui
