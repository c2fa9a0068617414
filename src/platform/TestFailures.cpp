#include "platform/TestFailures.h"

// Function-local statics, so that a test program's framework may count a failure before any window
// code has run; the programs never set them.

#include <iostream>
#include <utility>

namespace platform::test {

namespace {

int& Failures() {
    static int failures = 0;
    return failures;
}

std::function<void()>& Handler() {
    static std::function<void()> handler;
    return handler;
}

std::function<void(const std::string&)>& Reporter() {
    static std::function<void(const std::string&)> reporter;
    return reporter;
}

}  // namespace

void CountFailure() {
    ++Failures();
    if (Handler()) Handler()();
}

void SetFailureReporter(std::function<void(const std::string&)> report) { Reporter() = std::move(report); }

int FailureCount() { return Failures(); }

void SetFailureHandler(std::function<void()> handler) { Handler() = std::move(handler); }

void ReportFailure(const std::string& message) {
    if (Reporter())
        Reporter()(message);
    else
        std::cerr << message << '\n';
}

}  // namespace platform::test
