#pragma once
#include <optional>
#include <string>

namespace platform {

// What the basics ask of the desktop. The window layer installs these at start-up, so that the
// engine and its tests need no window system; until then each falls back as stated. Plain
// function pointers: the low-memory prompt runs inside the allocation-failure handler, where
// nothing may allocate before the prompt is shown.

// Shows a Retry/Cancel question with a warning icon; true for Retry.
using RetryPrompt = bool (*)(const char* caption, const char* text);
void SetRetryPrompt(RetryPrompt prompt);
// Without a prompt, or when the prompt is already showing, the text goes to standard error and
// the answer is Cancel.
bool AskRetry(const char* caption, const char* text);

// Puts 1252 text on the clipboard, with an optional display form next to it; false on failure.
using ClipboardWriter = bool (*)(const std::string& text, const std::optional<std::string>& displayText);
void SetClipboardWriter(ClipboardWriter writer);
// False when no clipboard is installed.
bool PutTextOnClipboard(const std::string& text, const std::optional<std::string>& displayText);

// Tells the user about trouble that must not go unnoticed (a damaged settings file, say).
using ProblemReporter = void (*)(const std::string& text);
void SetProblemReporter(ProblemReporter reporter);
// Without a reporter the text goes to standard error.
void ReportProblem(const std::string& text);

}  // namespace platform
