#include "platform/Desktop.h"

#include <atomic>
#include <cstdio>

namespace platform {
namespace {

std::atomic<RetryPrompt> retryPrompt{nullptr};
std::atomic<ClipboardWriter> clipboardWriter{nullptr};
std::atomic<ProblemReporter> problemReporter{nullptr};
std::atomic<bool> promptShowing{false};

void WriteToStandardError(const char* caption, const char* text) {
    std::fprintf(stderr, "%s%s%s\n", caption, *caption != '\0' ? ": " : "", text);
}

}  // namespace

void SetRetryPrompt(RetryPrompt prompt) { retryPrompt = prompt; }

bool AskRetry(const char* caption, const char* text) {
    const RetryPrompt prompt = retryPrompt;
    if (prompt == nullptr || promptShowing.exchange(true)) {
        WriteToStandardError(caption, text);
        return false;
    }
    const bool retry = prompt(caption, text);
    promptShowing = false;
    return retry;
}

void SetClipboardWriter(ClipboardWriter writer) { clipboardWriter = writer; }

bool PutTextOnClipboard(const std::string& text, const std::optional<std::string>& displayText) {
    const ClipboardWriter writer = clipboardWriter;
    return writer != nullptr && writer(text, displayText);
}

void SetProblemReporter(ProblemReporter reporter) { problemReporter = reporter; }

void ReportProblem(const std::string& text) {
    const ProblemReporter reporter = problemReporter;
    if (reporter != nullptr) {
        reporter(text);
    } else {
        WriteToStandardError("", text.c_str());
    }
}

}  // namespace platform
