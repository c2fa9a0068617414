#pragma once
#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Starts a program with the given arguments, each passed to it exactly as given (no shell and
// no command line in between). A program name without a separator is looked up in PATH. The
// child inherits no open files beyond standard input, output and error, and is reaped when it
// ends. False when the program cannot be started, or ends in failure (an exit status other than
// 0, or a signal) within the first moment; one still running then is left to run on its own.
bool StartProgram(std::string_view program, const std::vector<std::string>& arguments);

// A program started to run on its own, whose ending is asked for without waiting: a caller that
// must not hold its windows asks now and then, from its own loop.
class WatchedProgram {
public:
    // Starts the program as StartProgram does, without waiting at all; none when it cannot start.
    static std::optional<WatchedProgram> Start(std::string_view program, const std::vector<std::string>& arguments);
    WatchedProgram(WatchedProgram&& other) noexcept;
    WatchedProgram& operator=(WatchedProgram&&) = delete;
    WatchedProgram(const WatchedProgram&) = delete;
    WatchedProgram& operator=(const WatchedProgram&) = delete;
    // A program still running is left to run; a thread of its own collects its exit status.
    ~WatchedProgram();

    // Once it has ended: whether it succeeded (an exit status of 0); none while it still runs.
    std::optional<bool> Ended();

private:
    explicit WatchedProgram(pid_t pid) : pid_(pid) {}
    pid_t pid_;                      // the child until its ending is collected
    std::optional<bool> succeeded_;  // its ending once collected
};

}  // namespace platform
