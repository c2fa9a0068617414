#include "platform/ui/Clipboard.h"

#include <gtest/gtest.h>

#include "platform/Desktop.h"
#include "platform/ui/Application.h"
#include "platform/ui/DesktopHooks.h"

namespace {

TEST(Clipboard, CarriesTextAndDisplayFormIn1252) {
    int argc = 1;
    char name[] = "platform_ui_tests";
    char* argv[] = {name, nullptr};
    ui::Application app(argc, argv);

    EXPECT_FALSE(platform::PutTextOnClipboard("x", std::nullopt));  // nothing installed yet
    ui::InstallDesktopHooks();
    ASSERT_TRUE(
        platform::PutTextOnClipboard("\x93"
                                     "caf\xE9\x94",
                                     std::string("CAF\xC9")));
    EXPECT_EQ(ui::ClipboardText(),
              "\x93"
              "caf\xE9\x94");
    EXPECT_EQ(ui::ClipboardDisplayText(), "CAF\xC9");

    ASSERT_TRUE(ui::SetClipboardText("plain", std::nullopt));
    EXPECT_EQ(ui::ClipboardText(), "plain");
    EXPECT_FALSE(ui::ClipboardDisplayText());
}

}  // namespace
