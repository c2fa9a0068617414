#pragma once
#include <memory>
#include <string>

#include "platform/Desktop.h"
#include "platform/ui/Colour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Window.h"

namespace ui {

// The program's one application object: owns the toolkit for the whole run.
class Application {
public:
    // A program that shows no window runs on the toolkit's offscreen platform, with a display or
    // without one.
    enum class Screen { Shown, None };
    Application(int& argc, char** argv, Screen screen = Screen::Shown);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs the message loop until the last top-level window closes or Quit; returns the exit code.
    int Run();
    // Ends Run's loop and every loop waiting inside it; outside Run there is no loop to end.
    static void Quit(int exitCode = 0);
    // The icon every window of the program carries unless it has one of its own.
    static void SetProgramIcon(const Image& picture);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// True in a program started with no screen, where no one can answer a box or a chooser: each
// tells its text on the standard error instead, and takes the answer that goes no further.
bool RunsWithoutScreen();
// A box's caption and text on one line of the standard error, after the program's name.
void TellWithoutScreen(const std::string& caption, const std::string& text);

// Handles the input and painting that are waiting, then returns: long operations call it between
// steps. What runs inside may re-enter the caller, which guards itself.
void PumpWaitingMessages();

// Handles the painting and the window system's notices that are waiting but holds back keys and
// mouse input until the next full pump: a long operation that takes no orders while it works keeps
// its windows drawn with it.
void PumpWaitingPaints();

// Waits until input, a timer or painting arrives, then handles all that is waiting: the loop of a
// window that waits for the user inside a running command.
void WaitForMessages();

// The hourglass over the program's windows while the object lives; objects may nest. The one busy
// cursor of the basics, which the application object shows.
using WaitCursor = platform::BusyScope;
bool IsWaitCursorShown();

// Opens a url, or a file by its path, with the desktop's handler; false when none took it.
bool OpenWithDesktop(const std::string& urlOrPath);
// Opens a web page (http or https only) with the desktop's handler; false for anything else.
bool OpenLink(const std::string& url);
// Starts the desktop's mail program on a message to the address with the subject; false when the
// address is no plain mail address or no handler took it.
bool SendMailTo(const std::string& address, const std::string& subject);

// A top-level window with a caption and a plain background.
class FrameWindow : public Window {
public:
    explicit FrameWindow(const std::string& caption);

    void Resize(int width, int height);
    void SetBackground(Colour colour);
};

}  // namespace ui
