#include "platform/Process.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "TestFolder.h"

namespace {

// Waits for the recorder's output; the program runs on its own, so its file appears later.
std::string WaitForFile(const std::string& path) {
    for (int i = 0; i < 3000 && !std::filesystem::exists(path); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(StartProgram, PassesEveryArgumentExactly) {
    TestFolder folder;
    const std::string out = folder / "argv.txt";
    const std::vector<std::string> arguments = {out,  "a b",     "say \"hi\"",     "",        "trailing\\",
                                                "\"", "caf\xE9", "--flag=\"x y\"", "$HOME;|&"};
    ASSERT_TRUE(platform::StartProgram(LV_ARGV_RECORDER, arguments));
    EXPECT_EQ(WaitForFile(out),
              "3:a b\n8:say \"hi\"\n0:\n9:trailing\\\n1:\"\n5:caf\xC3\xA9\n12:--flag=\"x y\"\n8:$HOME;|&\n");
}

TEST(StartProgram, ReportsAProgramThatCannotStart) {
    TestFolder folder;
    EXPECT_FALSE(platform::StartProgram(folder / "no-such-program", {}));
    EXPECT_FALSE(platform::StartProgram("lorivane-no-such-program-on-path", {}));
    EXPECT_FALSE(platform::StartProgram("", {}));
}

// A program that ends at once in failure did not do what it was started for; one that runs on is
// left to run.
TEST(StartProgram, ReportsAProgramThatEndsAtOnceInFailure) {
    EXPECT_FALSE(platform::StartProgram("false", {}));
    EXPECT_FALSE(platform::StartProgram("sh", {"-c", "exit 3"}));
    EXPECT_FALSE(platform::StartProgram("sh", {"-c", "kill -TERM $$"}));
    EXPECT_TRUE(platform::StartProgram("true", {}));
    EXPECT_TRUE(platform::StartProgram("sleep", {"5"}));
}

// A watched program is asked how it ended without waiting: it says nothing while it runs, however
// long, and then whether it succeeded, as often as asked.
TEST(WatchedProgram, TellsHowItEndedWhenAskedAfterItEnds) {
    const struct {
        const char* script;
        bool succeeded;
    } cases[] = {{"sleep 1; exit 3", false}, {"sleep 1; exit 0", true}, {"sleep 1; kill -TERM $$", false}};
    for (const auto& c : cases) {
        std::optional<platform::WatchedProgram> program = platform::WatchedProgram::Start("sh", {"-c", c.script});
        ASSERT_TRUE(program) << c.script;
        EXPECT_FALSE(program->Ended()) << "still running: " << c.script;
        std::optional<bool> ended;
        for (int i = 0; i < 3000 && !ended; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ended = program->Ended();
        }
        EXPECT_EQ(ended, std::optional<bool>(c.succeeded)) << c.script;
        EXPECT_EQ(program->Ended(), ended) << c.script;
    }
    TestFolder folder;
    EXPECT_FALSE(platform::WatchedProgram::Start(folder / "no-such-program", {}));
    EXPECT_FALSE(platform::WatchedProgram::Start("", {}));
}

}  // namespace
