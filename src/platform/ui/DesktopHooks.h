#pragma once
#include <string>

#include "platform/Desktop.h"

namespace ui {

// Connects the basics' desktop requests (the low-memory prompt, the clipboard, problem reports)
// to this window layer. The program's entry calls it once the application object exists, with the
// name the user knows the program by: it titles the problem reports.
void InstallDesktopHooks(const std::string& programName);

// The web address opener installed: the desktop's own opener, whose exit status, whenever it comes,
// says whether a browser took the address.
bool OpenInBrowser(const std::string& address, const platform::UrlTaken& taken);

}  // namespace ui
