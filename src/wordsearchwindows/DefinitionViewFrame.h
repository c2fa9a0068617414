#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dictionary/Definition.h"
#include "platform/ui/DecoratedFrame.h"
#include "platform/ui/ToolBar.h"
#include "wordsearchwindows/DefinitionViewWindows.h"

// A top-level window of its own for definitions: the definition view between a toolbar and a
// one-message status bar. Frames are numbered from 1, remember their place on the screen per
// number, and hide when closed so that the next lookup can use them again.
class DefinitionViewFrame : public ui::DecoratedFrame, public DefinitionFrameSite {
public:
    // The frame's window is made at once, not shown.
    DefinitionViewFrame(DefinitionViewHost* host, int number);
    ~DefinitionViewFrame() override;

    // Hands everything to the view, then shows the frame (restored when minimised) as the active
    // window.
    void ShowDefinitions(const std::vector<Definition>& definitions, const std::string& word,
                         const std::string* preferredPath = nullptr, const std::string* keySuffix = nullptr);
    // The view shows its definition again in the profile's present fonts and colour.
    void RefreshDefinition();

    void SetCaptionWord(const std::string& word) override;
    void SetStatusMessage(const std::string& text) override;
    // Stores the frame's normal place, hides it and gives the focus back.
    void CloseFrame() override;

    int Number() const { return number_; }
    const std::string& CaptionSuffix() const { return captionSuffix_; }
    const std::string& PlacementName() const { return placementName_; }
    DefinitionViewWindows& View() { return *view_; }
    ui::ToolBar& ButtonBar() { return *toolBar_; }

    // Called whenever the frame becomes the active window: the main frame keeps their order by it.
    void SetActivationListener(std::function<void(DefinitionViewFrame*)> listener) { activated_ = std::move(listener); }

    bool OnCommand(int id) override;
    void OnCommandState(ui::CommandState& state) override;
    void OnActivate(bool active) override;
    void OnCloseRequest() override { CloseFrame(); }

private:
    void BuildToolBar();
    void PlaceAtStart();

    DefinitionViewHost* host_;
    int number_;
    std::string captionSuffix_;
    std::string placementName_;
    std::unique_ptr<DefinitionViewWindows> view_;
    std::unique_ptr<ui::ToolBar> toolBar_;
    std::function<void(DefinitionViewFrame*)> activated_;
};
