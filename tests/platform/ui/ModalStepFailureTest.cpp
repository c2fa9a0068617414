// A test that fails while a modal dialog waits ends at once and says which dialog it closed: each
// case of ModalStepFailures, which fail on purpose, runs as a program of its own under a time limit.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

struct CaseRun {
    int status = -1;
    std::string output;
};

CaseRun RunCase(const std::string& name) {
    // Far beyond what a failing case needs, far below the test runner's own limit.
    const std::string command =
        std::string("timeout 60 '") + LV_MODAL_STEP_FAILURES + "' --gtest_filter=ModalStepFailures." + name + " 2>&1";
    CaseRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
