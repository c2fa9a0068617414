#include "platform/ui/TemplateRegistration.h"

namespace ui {

namespace {

// Made on first use: registrations run while the program's statics are built, in no set order.
std::vector<TemplateRegistration::Maker>& Makers() {
    static std::vector<TemplateRegistration::Maker> makers;
    return makers;
}

}  // namespace

TemplateRegistration::TemplateRegistration(Maker make) { Makers().push_back(make); }

std::vector<DialogTemplate> RegisteredTemplates() {
    std::vector<DialogTemplate> templates;
    for (const TemplateRegistration::Maker make : Makers()) templates.push_back(make());
    return templates;
}

}  // namespace ui
