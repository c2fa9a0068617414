#pragma once
// The link between the test framework and the window layer. The framework counts every failed
// check here and says how a failure is reported; the window layer, told of each failure, ends the
// modal windows that would otherwise wait for input no test will give, so that a failed test ends
// at once with a report of what was closed. In the programs neither side is set and nothing happens.
#include <functional>
#include <string>

namespace platform::test {

// The framework's side: a check failed in the running test.
void CountFailure();
// How the window layer's own findings are reported as failures of the running test.
void SetFailureReporter(std::function<void(const std::string&)> report);

// The window layer's side: the failures counted so far, and what to do on each one from now on.
int FailureCount();
void SetFailureHandler(std::function<void()> handler);
// A failure of the running test found by the window layer; to the standard error stream when no
// framework reports them.
void ReportFailure(const std::string& message);

}  // namespace platform::test
