// Every failed check of a test is counted for the window layer (platform/TestFailures.h), which then
// closes the modal windows the failure left waiting, and what the window layer finds is reported as a
// failure of the running test. Linked into every test program.
#include <gtest/gtest.h>

#include "platform/TestFailures.h"

namespace {

class FailureCounter : public testing::EmptyTestEventListener {
    void OnTestPartResult(const testing::TestPartResult& result) override {
        if (result.failed()) platform::test::CountFailure();
    }
};

struct FailureLink {
    FailureLink() {
        // The framework owns the listener from here on.
        testing::UnitTest::GetInstance()->listeners().Append(new FailureCounter);
        platform::test::SetFailureReporter([](const std::string& message) { ADD_FAILURE() << message; });
    }
} const kFailureLink;

}  // namespace
