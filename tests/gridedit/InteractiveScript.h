#pragma once
// A user for the Interactive Filling window: while the window waits for a decision inside a fill,
// a timer of its own plays the next scripted step on it; a run that outlasts the script is
// abandoned, so a test never waits for ever.
#include <functional>
#include <vector>

#include "gridedit/RunningPropertiesViewWindows.h"
#include "platform/ui/Application.h"
#include "platform/ui/Testing.h"

namespace gridedit_test {

class InteractiveScript : public ui::FrameWindow {
public:
    using Step = std::function<void(RunningPropertiesViewWindows&)>;
    static constexpr int kTimer = 1;
    static constexpr int kInterval = 1;

    InteractiveScript() : ui::FrameWindow("script") {}

    // Starts playing on the window once it waits.
    void Play(RunningPropertiesViewWindows& window, std::vector<Step> script) {
        window_ = &window;
        steps_ = std::move(script);
        next_ = 0;
        SetTimer(kTimer, kInterval);
    }
    std::size_t Played() const { return next_; }
    bool Overran() const { return overran_; }

    void OnTimer(int) override {
        if (window_ == nullptr || !window_->IsWaiting()) return;
        if (next_ < steps_.size()) {
            steps_[next_++](*window_);
            return;
        }
        overran_ = true;
        ui::test::Click(*window_, RunningPropertiesViewWindows::kAbandon);
    }

private:
    RunningPropertiesViewWindows* window_ = nullptr;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    bool overran_ = false;
};

}  // namespace gridedit_test
