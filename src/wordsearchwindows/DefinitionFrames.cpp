#include "wordsearchwindows/DefinitionFrames.h"

// The choice of the definition frame a lookup goes to: the one activated last among those shown,
// else a hidden one to reuse, else a new one, so that lookups do not litter the screen with
// windows.

#include <algorithm>

DefinitionFrames::~DefinitionFrames() = default;

DefinitionViewFrame& DefinitionFrames::Get(bool newWindow) {
    if (!newWindow) {
        for (DefinitionViewFrame* frame : activated_)
            if (frame->IsVisible()) return *frame;
    }
    int number = 1;
    for (const auto& frame : frames_) {
        if (!frame->IsVisible()) return *frame;
        ++number;
    }
    auto made = std::make_unique<DefinitionViewFrame>(host_, number);
    made->SetActivationListener([this](DefinitionViewFrame* frame) { Activated(frame); });
    frames_.push_back(std::move(made));
    return *frames_.back();
}

void DefinitionFrames::Activated(DefinitionViewFrame* frame) {
    std::erase(activated_, frame);
    activated_.insert(activated_.begin(), frame);
    if (listener_) listener_(*frame);
}

void DefinitionFrames::CloseAll() {
    for (const auto& frame : frames_)
        if (frame->IsVisible()) frame->CloseFrame();
}

void DefinitionFrames::EnableAll(bool enable) {
    for (const auto& frame : frames_) frame->Enable(enable);
}

void DefinitionFrames::RefreshAll() {
    for (const auto& frame : frames_)
        if (frame->IsVisible()) frame->RefreshDefinition();
}
