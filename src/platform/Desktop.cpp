#include "platform/Desktop.h"

// The hooks through which the engine reaches the desktop (prompts, clipboard, problem reports, web
// links), held as atomic function pointers so that the low-memory prompt can run inside the
// allocation-failure handler and tests without windows fall back to standard error.

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <string_view>

namespace platform {
namespace {

std::atomic<RetryPrompt> retryPrompt{nullptr};
std::atomic<ClipboardWriter> clipboardWriter{nullptr};
std::atomic<ProblemReporter> problemReporter{nullptr};
std::atomic<bool> promptShowing{false};
std::atomic<UrlOpener> urlOpener{nullptr};
std::atomic<BusyIndicator> busyIndicator{nullptr};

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

namespace {

constexpr int kDdeNoConnection = 2;

bool StartsWithScheme(const std::string& address, std::string_view scheme) {
    if (address.size() <= scheme.size()) return false;
    return std::equal(scheme.begin(), scheme.end(), address.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace

void SetUrlOpener(UrlOpener opener) { urlOpener = opener; }

bool OpenWebAddress(const std::string& address, const UrlTaken& taken) {
    if (!StartsWithScheme(address, "http://") && !StartsWithScheme(address, "https://")) return false;
    const UrlOpener opener = urlOpener;
    return opener != nullptr && opener(address, taken);
}

BusyIndicator SetBusyIndicator(BusyIndicator indicator) { return busyIndicator.exchange(indicator); }

// The scope closes through the indicator it opened with, so that one replaced meanwhile still
// hears the close of every scope it heard open.
BusyScope::BusyScope() : indicator_(busyIndicator) {
    if (indicator_ != nullptr) indicator_(true);
}

BusyScope::~BusyScope() {
    if (indicator_ != nullptr) indicator_(false);
}

int DdeExecute(const std::string&, const std::string&, const std::string&) { return kDdeNoConnection; }

bool SendCommandToWindow(const std::string&, int, const std::string&) { return false; }

}  // namespace platform
