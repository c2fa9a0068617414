#include "shell/GridAboutBoxViewWindows.h"

// The About box, with the version the build stamps in and the project's links.

#include <string>

#include "persist/ProjectLinks.h"
#include "platform/ui/TemplateRegistration.h"

namespace {

using ui::ControlKind;
using ui::Rect;
using A = GridAboutBoxViewWindows;

ui::DialogTemplate AboutTemplate() {
    return ui::DialogTemplate{
        A::kDialogId,
        "About Lorivane",
        Rect{0, 0, 220, 106},
        {},
        false,
        {
            {ControlKind::Static, A::kIcon, "", Rect{10, 8, 30, 28}, ui::StyleProgramIcon},
            {ControlKind::Static, A::kTitleLine, "Lorivane Crossword Construction", Rect{36, 10, 210, 20}},
            {ControlKind::Static, A::kVersionLine, AboutVersionLine(), Rect{36, 22, 210, 32}},
            {ControlKind::Static, A::kEmailLabel, "&Email support:", Rect{10, 42, 64, 52}},
            {ControlKind::Edit, A::kEmailSupport, "", Rect{66, 41, 210, 53}, ui::StyleReadOnly},
            {ControlKind::Static, A::kHomeLabel, "&Home page:", Rect{10, 60, 64, 70}},
            {ControlKind::Edit, A::kHomePage, "", Rect{66, 59, 210, 71}, ui::StyleReadOnly},
            {ControlKind::PushButton, ui::IdOk, "&OK", Rect{85, 84, 135, 98}, ui::StyleDefault},
        },
    };
}

const ui::TemplateRegistration kAboutTemplateRegistration(AboutTemplate);

}  // namespace

std::string AboutVersionLine() { return "Version " LV_VERSION; }

GridAboutBoxViewWindows::GridAboutBoxViewWindows(ui::Window* parent, PropertyViewHost* view)
    : PropertiesViewWindows("About", parent, view, AboutTemplate(), false, false),
      homePage_(this, kHomePage, links::HomePage, true),
      emailSupport_(this, kEmailSupport, links::SupportMail, true) {}

// The box opens with the focus on OK, so that Enter closes it; the links take Enter once tabbed to.
void GridAboutBoxViewWindows::SetupWindow() {
    PropertiesViewWindows::SetupWindow();
    Item(ui::IdOk).SetFocus();
}
