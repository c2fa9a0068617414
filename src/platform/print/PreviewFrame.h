#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Window.h"

namespace print {

// A button of the preview's bar: its command id, the icon theme's name for its glyph, the status
// hint and the tooltip.
struct PreviewButton {
    int id = 0;
    std::string icon;
    std::string hint;
    std::string toolTip;
};

// The print preview's frame: a control bar of exclusive toggle groups, text gadgets and command
// buttons over a scrolling client, with a hint line at the bottom. Buttons send their command to
// OnCommand (toggles once they are pressed); keys pressed anywhere in it reach OnKeyDown first;
// OnSize tells the client's new size.
// It runs modally until it is closed.
class PreviewFrame : public ui::Window {
public:
    PreviewFrame(ui::Window* parent, const std::string& caption);
    ~PreviewFrame() override;

    // The bar is built left to right.
    void AddToggleGroup(const std::vector<PreviewButton>& buttons, int pressedId);
    void AddSeparator(int width);
    void AddTextGadget(int id, int characters);
    void AddCommandButton(const PreviewButton& button);
    void SetGadgetText(int id, const std::string& text);
    std::string GadgetText(int id) const;
    void SetButtonToolTip(int id, const std::string& text);
    std::string ButtonToolTip(int id) const;
    bool IsPressed(int id) const;
    bool IsButtonEnabled(int id) const;
    // The enabler over every button of the bar.
    void UpdateButtons();
    // The hint line: the hint of the button under the pointer.
    std::string HintText() const;

    // The scrolling client: the page view's parent, its visible size, which scroll bar it has
    // (across for landscape pages, else down) and the size of what it scrolls over. With redraw
    // off, the bars change without being repainted until they are set again with it on.
    ui::Window& Client();
    ui::Size ClientSize() const;
    void SetScrollBars(bool across);
    void SetScrollRange(ui::Size area);
    void SetScrollRedraw(bool redraw);
    ui::Point ScrollPosition() const;
    void ScrollTo(ui::Point position);
    void ScrollLines(int lines);

    // The width of a scroll bar, in pixels.
    int ScrollBarWidth() const;

    // Shows the frame (maximised when asked) and runs it until it is closed.
    int RunModal(bool maximised);
    void Close();
    // The window is about to go (its placement can still be read).
    virtual void OnClosing() {}

    // What a user does, for tests: a click on a button of the bar (through the enabler), a key
    // pressed with the focus in the client, a turn of the mouse wheel over it, the pointer on a button.
    bool ClickButton(int id);
    void PressKey(int key);
    void TurnWheel(int notches);
    void HoverButton(int id);

    // The next modal run calls step once the frame is on screen; the step ends it. An empty step
    // forgets the one waiting.
    static void WhenModal(std::function<void(PreviewFrame&)> step);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace print
