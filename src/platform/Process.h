#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Starts a program with the given arguments, each passed to it exactly as given (no shell and
// no command line in between), and does not wait for it. A program name without a separator is
// looked up in PATH. The child inherits no open files beyond standard input, output and error,
// and is reaped when it ends. False when the program cannot be started.
bool StartProgram(std::string_view program, const std::vector<std::string>& arguments);

}  // namespace platform
