#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "wordsearchwindows/DefinitionViewFrame.h"

// The definition frames of the program, numbered in the order they were made and never
// renumbered. A lookup goes to the frame activated last among those shown, else to the first
// hidden one, else to a new one; a lookup in a new window never takes a shown frame.
class DefinitionFrames {
public:
    explicit DefinitionFrames(DefinitionViewHost* host) : host_(host) {}
    ~DefinitionFrames();
    DefinitionFrames(const DefinitionFrames&) = delete;
    DefinitionFrames& operator=(const DefinitionFrames&) = delete;

    DefinitionViewFrame& Get(bool newWindow);
    // Told of each frame that comes to the top, shown by a lookup or activated by the user.
    void SetActivationListener(std::function<void(DefinitionViewFrame&)> listener) { listener_ = std::move(listener); }
    // Each shown frame stores its place and hides, as when the user closes it.
    void CloseAll();
    void EnableAll(bool enable);
    // The shown frames show their definitions again in the profile's present fonts and colour.
    void RefreshAll();
    int Count() const { return static_cast<int>(frames_.size()); }
    DefinitionViewFrame& Frame(int index) { return *frames_.at(static_cast<std::size_t>(index)); }

private:
    void Activated(DefinitionViewFrame* frame);

    DefinitionViewHost* host_;
    std::vector<std::unique_ptr<DefinitionViewFrame>> frames_;
    std::vector<DefinitionViewFrame*> activated_;  // the latest first
    std::function<void(DefinitionViewFrame&)> listener_;
};
