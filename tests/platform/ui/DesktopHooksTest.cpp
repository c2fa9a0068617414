#include "platform/ui/DesktopHooks.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "../ScopedEnvironment.h"
#include "../TestFolder.h"
#include "platform/Desktop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Testing.h"

namespace {

// A web address goes to the desktop's opener, whose exit status says whether a browser took it:
// a desktop without one makes the opener fail, and that is a failed lookup, not a silent one. The
// opener may take seconds to say so; the handing over does not wait for it, and its answer is
// heard from the event loop whenever it comes.
TEST(DesktopHooks, AWebAddressNoBrowserTakesIsToldWhenTheOpenerEnds) {
    ui::test::EnsureApplication();
    ui::InstallDesktopHooks("Lorivane");
    TestFolder folder;
    ScopedEnvironment environment;
    ASSERT_TRUE(environment.Set("PATH", folder.Path().string() + ":" + std::getenv("PATH")));
    const std::string opener = folder / "xdg-open";
    for (const auto& [script, taken] :
         {std::pair{"exit 3", false}, std::pair{"sleep 1.2; exit 3", false}, std::pair{"sleep 1.2; exit 0", true}}) {
        std::ofstream(opener) << "#!/bin/sh\n" << script << "\n";
        ASSERT_EQ(::chmod(opener.c_str(), 0755), 0);
        std::optional<bool> heard;
        ASSERT_TRUE(platform::OpenWebAddress("https://example.org/?q=STONE", [&](bool t) { heard = t; })) << script;
        EXPECT_FALSE(heard) << "handed over without waiting: " << script;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!heard && std::chrono::steady_clock::now() < limit) ui::WaitForMessages();
        EXPECT_EQ(heard, std::optional<bool>(taken)) << script;
    }
    std::filesystem::remove(opener);
    ASSERT_TRUE(environment.Set("PATH", folder.Path().string()));
    EXPECT_FALSE(platform::OpenWebAddress("https://example.org/")) << "no opener at all";
}

}  // namespace
