// A test that fails while a modal dialog waits ends at once and says which dialog it closed: each
// case of ModalStepFailures, which fail on purpose, runs as a program of its own under a time limit.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <memory>
#include <string>

#include "../../JudgeProgram.h"

namespace {

struct CaseRun {
    int status = -1;
    std::string output;
};

CaseRun RunCase(const std::string& name) {
    // Far beyond what a failing case needs, far below the test runner's own limit.
    constexpr int kLimitSeconds = 60;
    const judge::Outcome outcome =
        judge::Run(std::string("'") + LV_MODAL_STEP_FAILURES + "' --gtest_filter=ModalStepFailures." + name + " 2>&1",
                   kLimitSeconds);
    CaseRun run;
    run.output = outcome.output;
    run.status = outcome.status >= 0 && WIFEXITED(outcome.status) ? WEXITSTATUS(outcome.status) : -1;
    return run;
}

TEST(ModalStepFailureTest, AFailureWhileAModalDialogWaitsClosesItAndEndsTheTest) {
    constexpr int kTestsFailed = 1;
    const struct {
        const char* name;
        const char* failure;
    } cases[] = {
        {"AnAssertionFailsInTheStep", "deliberate failure in a step"},
        {"TheDialogTheStepWaitedForNeverAppears", "the dialog opened by Open never appeared"},
        {"AnAssertionFailsInATimerWhileADialogWaits", "deliberate failure in a timer"},
    };
    for (const auto& c : cases) {
        const CaseRun run = RunCase(c.name);
        EXPECT_EQ(run.status, kTestsFailed) << c.name << " (124: it waited until killed)\n" << run.output;
        EXPECT_NE(run.output.find(c.failure), std::string::npos) << c.name << "\n" << run.output;
        EXPECT_NE(run.output.find("the modal window \"Waiting\" was still open after the failure above"),
                  std::string::npos)
            << c.name << "\n"
            << run.output;
    }
}

}  // namespace
