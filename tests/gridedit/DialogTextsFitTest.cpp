// Every caption of every dialog template shows whole: the dialog units, the dialog font and the
// wrapping of long captions together must leave no static, check box, radio button or button text
// clipped, measured with the font the program really draws in.

#include <gtest/gtest.h>

#include <string>

#include "gridedit/DialogTemplates.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Testing.h"

namespace {

bool HasCaption(ui::ControlKind kind) {
    return kind == ui::ControlKind::Static || kind == ui::ControlKind::CheckBox ||
           kind == ui::ControlKind::RadioButton || kind == ui::ControlKind::PushButton;
}

// The program's other dialogs join this list as their templates land (Pelmarsh has none yet).
std::vector<ui::DialogTemplate> EveryDialogTemplate() { return gridedit::DialogTemplates(); }

TEST(DialogTexts, EveryCaptionFitsItsRectangle) {
    ui::test::EnsureApplication();
    const std::vector<ui::DialogTemplate> templates = EveryDialogTemplate();
    ASSERT_FALSE(templates.empty());
    for (const ui::DialogTemplate& source : templates) {
        ui::Dialog dialog(nullptr, source);
        dialog.Create();
        const std::string shot = LV_TEST_TMP_DIR + "/dialog-" + std::to_string(source.resourceId) + ".png";
        EXPECT_TRUE(ui::test::SavePng(dialog.Grab(), shot));
        for (const ui::ControlTemplate& control : source.controls) {
            if (!HasCaption(control.kind) || control.text.empty()) continue;
            const ui::Control item = dialog.Item(control.id);
            const ui::Rect bounds = item.Bounds();
            EXPECT_TRUE(item.CaptionFits()) << source.caption << ": \"" << control.text << "\" in " << bounds.Width()
                                            << "x" << bounds.Height() << " pixels";
        }
    }
}

}  // namespace
