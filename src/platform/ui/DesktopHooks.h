#pragma once
#include <string>

namespace ui {

// Connects the basics' desktop requests (the low-memory prompt, the clipboard, problem reports)
// to this window layer. The program's entry calls it once the application object exists, with the
// name the user knows the program by: it titles the problem reports.
void InstallDesktopHooks(const std::string& programName);

}  // namespace ui
