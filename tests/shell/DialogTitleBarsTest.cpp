// Every dialog template of both programs, as registered beside the code that builds it: the window
// it builds asks the window manager for the title-bar buttons its template gives, no more.

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Dialog.h"
#include "platform/ui/TemplateRegistration.h"
#include "platform/ui/Testing.h"

namespace {

const char* NameOf(ui::TitleBar buttons) {
    switch (buttons) {
        case ui::TitleBar::SystemMenu:
            return "system menu";
        case ui::TitleBar::MinMaxBoxes:
            return "minimise and maximise boxes";
        case ui::TitleBar::None:
            return "no buttons";
    }
    return "?";
}

TEST(DialogTitleBars, EachWindowAsksForTheButtonsItsTemplateGives) {
    ui::test::EnsureApplication();
    for (const ui::DialogTemplate& source : ui::RegisteredTemplates()) {
        ui::Dialog dialog(nullptr, source);
        dialog.Create();
        EXPECT_STREQ(NameOf(dialog.ShownTitleBar()), NameOf(source.titleBar))
            << source.resourceId << " " << source.caption;
    }
}

}  // namespace
