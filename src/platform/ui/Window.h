#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Notification.h"
#include "platform/ui/Placement.h"
#include "platform/ui/TitleBar.h"

namespace ui {

class Control;

namespace detail {
struct WindowCore;
}

// A window of the program. Subsystem code sees ids and virtual events, never the toolkit.
class Window {
public:
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void Show(bool show = true);
    bool IsVisible() const;
    // Disabling leaves the windows this one owns as they were.
    void Enable(bool enable);
    bool IsEnabled() const;
    void SetText(const std::string& text);
    std::string Text() const;
    Rect ClientRect() const;
    Rect WindowRect() const;        // with the frame the window manager draws around it
    Rect ClientScreenRect() const;  // the client area on the screen
    // The icon its title bar shows, at that side in pixels: its own, else the program's; empty for none.
    Image Icon(int side) const;
    // Places the client area; a window placed over another's client area covers it, title bar too.
    void Move(const Rect& screen);
    // Places the window, frame and all, with its middle over the middle of the owner's frame.
    void CentreOver(const Window& owner);
    void BringToTop();
    // Puts the window at the top of the stacking order, the windows it owns with it, without moving,
    // sizing or activating it. The active window, when the window system does not keep it above this
    // one as a window it owns, is put back on top: the keys and the user's eye stay where they were.
    void RaiseWithoutActivating();
    void SetFocus();
    bool IsActive() const;  // its window is the one that takes the keys
    bool HasWindow() const;

    Placement GetPlacement() const;
    void SetPlacement(const Placement& placement);
    // Whether the user can resize the window (it has a sizing frame).
    bool IsResizable() const;
    void SetResizable(bool resizable);
    bool IsZoomed() const;
    // A window without title-bar buttons (no system menu) cannot be closed from its title bar.
    void SetTitleBar(TitleBar buttons);
    // The buttons the window asks the window manager for.
    TitleBar ShownTitleBar() const;
    bool HasTitleBarButtons() const { return ShownTitleBar() != TitleBar::None; }
    // Paints the window and its controls now, for a caller about to block the message loop.
    void PaintNow();
    bool IsMinimised() const;
    // A minimised window comes back in the state it had before.
    void Restore();

    void SetTimer(int id, int milliseconds);
    void KillTimer(int id);

    Image Grab() const;

    Window* Parent() const { return parent_; }

    // Keys that give commands while the window or one of its controls has the focus.
    void SetAccelerators(AcceleratorTable table) { accelerators_ = std::move(table); }
    const AcceleratorTable& Accelerators() const { return accelerators_; }
    // A key in the table becomes its command, through the enabler; true when the key was used. A key
    // whose command is disabled is left to the control with the focus, as is an editing key of a
    // focused edit other than the accelerator's own (see Accelerator::overEdit).
    bool TranslateAccelerator(int key, unsigned keyState, const Control* focus = nullptr);

    // The events, virtual so that a class chains to its base; each answers whether it handled it.
    virtual bool OnCommand(int id);
    // A command as the user gives it (menu, key): one that runs out of memory is reported, the
    // program goes on.
    bool RunCommand(int id);
    // The enabler: decides whether a command is available, and its check mark, before it shows.
    virtual void OnCommandState(CommandState& state);
    // The window became the active window (true) or stopped being it.
    virtual void OnActivate(bool active);
    virtual bool OnNotify(int controlId, Notification what, NotifyData& data);
    virtual bool OnKeyDown(int key, unsigned keyState);
    virtual void OnSize(Size client);
    virtual void OnTimer(int id);
    // The user asked to close the window (close box); the base does nothing.
    virtual void OnCloseRequest();

    detail::WindowCore& Core() const { return *core_; }

protected:
    explicit Window(Window* parent);

private:
    // A frame's client window is the frame's child, however it was made.
    friend class DecoratedFrame;

    Window* parent_;
    AcceleratorTable accelerators_;
    std::unique_ptr<detail::WindowCore> core_;
};

// Runs a user's action for the window; an action that runs out of memory says so in a message
// box instead of ending the program, and answers true.
bool RunReportingMemory(Window* owner, const std::function<bool()>& action);

}  // namespace ui
