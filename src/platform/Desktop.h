#pragma once
#include <functional>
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

// Heard once, from the event loop, when the desktop has said whether a browser took an address
// handed over: a desktop may take seconds to tell, so the answer comes after the handing over.
using UrlTaken = std::function<void(bool taken)>;
// Hands a web address to the user's browser; false when it could not be handed over at all, when
// `taken` is never heard.
using UrlOpener = bool (*)(const std::string& address, const UrlTaken& taken);
void SetUrlOpener(UrlOpener opener);
// Only http and https addresses are handed over: anything else (a file: address, a path, a
// command) could make the desktop run something, so it is refused. False without an opener.
bool OpenWebAddress(const std::string& address, const UrlTaken& taken = {});

// The busy cursor over the program's windows while long work runs. The window layer installs the
// indicator, which hears true as each scope opens and false as it closes (scopes nest); without one
// a scope shows nothing. Setting answers the indicator it replaced.
using BusyIndicator = void (*)(bool busy);
BusyIndicator SetBusyIndicator(BusyIndicator indicator);

// Shows the busy cursor while the object lives.
class BusyScope {
public:
    BusyScope();
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    BusyIndicator indicator_;
};

// Sends the command text to a DDE server. There is no DDE on this desktop: no server is ever
// there, which the sender learns from the result 2 (could not connect).
int DdeExecute(const std::string& service, const std::string& topic, const std::string& command);

// Puts the word on the clipboard and sends a command to the top-level window titled exactly so. Windows of other
// programs cannot be addressed here, so no such window is ever found and the result is false.
bool SendCommandToWindow(const std::string& title, int command, const std::string& word);

}  // namespace platform
