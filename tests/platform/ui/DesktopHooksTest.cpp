#include "platform/ui/DesktopHooks.h"

#include <sys/stat.h>

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "../ScopedEnvironment.h"
#include "../TestFolder.h"
#include "platform/Desktop.h"
#include "platform/ui/Testing.h"

namespace {

// A web address goes to the desktop's opener, whose exit status says whether a browser took it:
// a desktop without one makes the opener fail, and that is a failed lookup, not a silent one.
TEST(DesktopHooks, AWebAddressNoBrowserTakesFails) {
    ui::test::EnsureApplication();
    ui::InstallDesktopHooks("Lorivane");
    TestFolder folder;
    ScopedEnvironment environment;
    ASSERT_TRUE(environment.Set("PATH", folder.Path().string()));
    const std::string opener = folder / "xdg-open";
    for (const auto& [exit, opened] : {std::pair{"3", false}, std::pair{"0", true}}) {
        std::ofstream(opener) << "#!/bin/sh\nexit " << exit << "\n";
        ASSERT_EQ(::chmod(opener.c_str(), 0755), 0);
        EXPECT_EQ(platform::OpenWebAddress("https://example.org/?q=STONE"), opened) << exit;
    }
    std::filesystem::remove(opener);
    EXPECT_FALSE(platform::OpenWebAddress("https://example.org/")) << "no opener at all";
}

}  // namespace
