#pragma once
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

}  // namespace platform
