// The judges' runner: a judge that ignores TERM, with a worker holding its output, is killed a
// grace after its limit and fails the test by name; one that finishes gives its output and status.
#include "JudgeProgram.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>

namespace {

TEST(JudgeProgram, AJudgeThatFinishesGivesItsOutputAndStatus) {
    const judge::Outcome outcome = judge::Run("echo verdict; exit 3", 30);
    EXPECT_EQ(outcome.output, "verdict\n");
    ASSERT_TRUE(WIFEXITED(outcome.status));
    EXPECT_EQ(WEXITSTATUS(outcome.status), 3);
    EXPECT_FALSE(outcome.hung);
}

TEST(JudgeProgram, AJudgeThatIgnoresTermIsKilledWithItsWorkerAndNamed) {
    // The launcher and its worker both ignore TERM, and the worker holds the output open.
    const std::string command = "trap '' TERM; (trap '' TERM; sleep 600) & echo started; sleep 600";
    constexpr int kLimit = 1;
    constexpr int kGrace = 1;
    constexpr auto kMost = std::chrono::seconds(kLimit + kGrace + 5);
    judge::Outcome outcome;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_NONFATAL_FAILURE(outcome = judge::Run(command, kLimit, kGrace), "A judge hung past its limit of 1 s");
    EXPECT_LT(std::chrono::steady_clock::now() - start, kMost);
    EXPECT_TRUE(outcome.hung);
    EXPECT_EQ(outcome.output, "started\n");
    EXPECT_TRUE(WIFSIGNALED(outcome.status));
}

}  // namespace
