#pragma once
#include <memory>
#include <string>

#include "platform/ui/Colour.h"
#include "platform/ui/Image.h"

namespace ui {

// The program's one application object: owns the toolkit for the whole run.
class Application {
public:
    Application(int& argc, char** argv);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs the message loop until the last top-level window closes; returns the exit code.
    int Run();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A top-level window with a caption and a plain background.
class FrameWindow {
public:
    explicit FrameWindow(const std::string& caption);
    ~FrameWindow();
    FrameWindow(const FrameWindow&) = delete;
    FrameWindow& operator=(const FrameWindow&) = delete;

    void Show();
    void Resize(int width, int height);
    void SetBackground(Colour colour);
    std::string Text() const;

    // What the window shows now, as a picture.
    Image Grab() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ui
