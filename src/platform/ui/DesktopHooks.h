#pragma once

namespace ui {

// Connects the basics' desktop requests (the low-memory prompt, the clipboard, problem reports)
// to this window layer. The program's entry calls it once the application object exists.
void InstallDesktopHooks();

}  // namespace ui
