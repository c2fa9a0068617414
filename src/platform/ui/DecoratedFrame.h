#pragma once
#include <string>
#include <vector>

#include "platform/ui/Menu.h"
#include "platform/ui/Window.h"

namespace ui {

// A main window with a menu bar, a client window filling its middle and a status bar of text panes
// at the bottom. Its menus run the window's enabler before they open and send the chosen command to
// OnCommand; its accelerators work wherever the focus is inside it.
class DecoratedFrame : public Window {
public:
    explicit DecoratedFrame(const std::string& caption);
    ~DecoratedFrame() override;

    void Resize(int width, int height);
    // The window fills the frame's middle; the frame does not own it.
    void SetClient(Window* client);
    Window* Client() const { return client_; }

    void SetMenuBar(const Menu& menu);
    Menu& MenuBar() { return menuBar_; }
    // Runs the enabler over every command of the menu bar, as opening each popup would.
    void UpdateMenuStates();
    // A popup of the menu bar is about to open: the frame may change its items first.
    virtual void OnMenuOpening(Menu& popup);

    void InstallAccelerators(const AcceleratorTable& table);

    // Pane 0 stretches; the others keep to their text.
    void SetStatusPanes(int count);
    void SetStatusText(int pane, const std::string& text);
    std::string StatusText(int pane) const;

    // Files dropped from the desktop reach OnDropFiles.
    void AcceptFiles(bool accept);
    virtual void OnDropFiles(const std::vector<std::string>& paths);

    // Takes the window off the screen for good (after the close was agreed).
    void Destroy();

private:
    void RebuildMenuBar();

    Window* client_ = nullptr;
    Menu menuBar_{std::vector<MenuTemplate>{}};
    std::vector<std::string> statusTexts_;
};

}  // namespace ui
