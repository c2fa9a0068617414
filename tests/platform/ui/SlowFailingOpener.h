#pragma once
// A desktop opener that takes its time and then fails, and a wait for the boxes that tell of it:
// for the commands of both programs that hand an address to the desktop without holding the windows.
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../ScopedEnvironment.h"
#include "platform/Desktop.h"
#include "platform/ui/Application.h"
#include "platform/ui/DesktopHooks.h"
#include "platform/ui/Testing.h"

namespace ui_test {

// While it lives, web addresses go to the desktop's opener as in the program, and that opener is a
// script in the folder, first on the PATH: it writes down the address it is handed, runs on longer
// than the opener of a loaded machine may, then fails as one that finds no program to take it.
class SlowFailingOpener {
public:
    explicit SlowFailingOpener(const std::filesystem::path& folder) : handed_(folder / "handed.txt") {
        platform::SetUrlOpener(ui::OpenInBrowser);
        const std::filesystem::path opener = folder / "xdg-open";
        std::ofstream(opener) << "#!/bin/sh\necho \"$1\" >> '" << handed_.string() << "'\nsleep 1.2\nexit 4\n";
        ::chmod(opener.c_str(), 0755);
        environment_.Set("PATH", folder.string() + ":" + std::getenv("PATH"));
    }
    ~SlowFailingOpener() { platform::SetUrlOpener(nullptr); }
    SlowFailingOpener(const SlowFailingOpener&) = delete;
    SlowFailingOpener& operator=(const SlowFailingOpener&) = delete;
    // The addresses handed over so far, one a line.
    std::string Handed() const {
        std::ifstream in(handed_);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    ScopedEnvironment environment_;
    std::filesystem::path handed_;
};

// Runs the event loop until the boxes shown number `count`, for 20 seconds at most; whether they do.
inline bool WaitForBoxes(const ui::test::AnswerMessageBoxes& boxes, std::size_t count) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (boxes.Shown().size() < count && std::chrono::steady_clock::now() < limit) ui::WaitForMessages();
    return boxes.Shown().size() == count;
}

}  // namespace ui_test
