#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Colour.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Window.h"

class QLabel;
class QMenu;
class QStatusBar;
class QWidget;

namespace ui {

class DecoratedFrame;

// The square box in the status bar that turns a quarter step on every progress report of a long
// operation and is filled whole when the operation found what it looked for.
class ProgressGadget {
public:
    static constexpr int FullPhase = 10;

    ProgressGadget(int id, Colour frame, Colour first, Colour second, Colour full);
    ~ProgressGadget();
    ProgressGadget(const ProgressGadget&) = delete;
    ProgressGadget& operator=(const ProgressGadget&) = delete;

    // 0 to 9 give the quarter n modulo 4, 10 the full box, anything above starts again at 0.
    void SetPhase(int n);
    int Phase() const { return phase_; }
    int Id() const { return id_; }
    Colour FrameColour() const { return frame_; }
    Colour FirstColour() const { return first_; }
    Colour SecondColour() const { return second_; }
    Colour FullColour() const { return full_; }
    // The side of the square: the base's height, the bar font's height and two more pixels.
    int Side() const;
    QWidget* Widget() const;

private:
    int id_;
    int phase_ = 0;
    Colour frame_;
    Colour first_;
    Colour second_;
    Colour full_;
    std::unique_ptr<QWidget> box_;
};

// The frame's status bar: a stretching message pane, text panes, the keyboard mode indicators and
// the size grip at the end. A long operation takes the mode indicators out and puts its own gadgets
// in their place; they come back in their former order.
class MultiStatusBar {
public:
    // The mode indicators, by their bits.
    enum ModeBits : unsigned { CapsLock = 2, NumLock = 4, Overtype = 16, SizeGrip = 64 };
    enum SizeType { SizeRestored = 0, SizeMaximised = 2 };

    MultiStatusBar(QStatusBar* bar, unsigned modeBits);
    ~MultiStatusBar();
    MultiStatusBar(const MultiStatusBar&) = delete;
    MultiStatusBar& operator=(const MultiStatusBar&) = delete;

    // Text panes 0 to count - 1 come first; pane 0 stretches, the others are recessed boxes that fit
    // their text centred, shown empty too. A pane beyond them keeps its text until it is inserted.
    void SetTextPanes(int count);
    void SetText(int pane, const std::string& text);
    std::string Text(int pane) const;

    void SetModeIndicator(ModeBits mode, bool on);
    bool IsModeIndicatorOn(ModeBits mode) const;
    void ShowModeGadgets(bool show);
    // The mode indicators at the end of the bar, the size grip counted.
    int ModeIndicatorCount() const { return modeCount_; }
    bool HasSizeGrip() const { return hasGrip_; }
    // The frame was maximised or restored: the grip goes or comes back.
    void FrameSized(int sizeType);

    // A gadget given no sibling goes just before the mode indicators; the bar owns it.
    void InsertTextPane(int pane);
    void RemoveTextPane(int pane);
    ProgressGadget& InsertProgressGadget(std::unique_ptr<ProgressGadget> gadget);
    ProgressGadget* FindProgressGadget() const;
    void RemoveProgressGadget();
    // Names the gadgets shown from left to right: "pane<n>", "progress", "CAPS", "NUM", "OVR", "grip".
    std::vector<std::string> GadgetNames() const;
    // Where a text pane stands in its frame's pixels; empty when it is not shown.
    Rect PaneBounds(int pane) const;

private:
    struct Gadget;
    QLabel* MakeTextPane(int pane, const std::string& text);
    void InsertBeforeModeArea(Gadget gadget);
    QWidget* PaneWidget(int pane) const;

    QStatusBar* bar_;
    std::vector<Gadget> gadgets_;
    std::vector<Gadget> stored_;
    std::unique_ptr<ProgressGadget> progress_;
    std::vector<std::string> texts_;
    unsigned modesOn_ = 0;
    int modeCount_ = 0;
    bool wantsGrip_;
    bool hasGrip_ = false;
};

// A main window with a menu bar, a client window filling its middle and a status bar of text panes
// at the bottom. Its menus run the window's enabler before they open and send the chosen command to
// OnCommand; its accelerators work wherever the focus is inside it.
class DecoratedFrame : public Window {
public:
    static constexpr unsigned kAllStatusModes =
        MultiStatusBar::CapsLock | MultiStatusBar::NumLock | MultiStatusBar::Overtype | MultiStatusBar::SizeGrip;
    // statusModes: the mode indicators of the status bar (0: the message pane alone).
    explicit DecoratedFrame(const std::string& caption, unsigned statusModes = kAllStatusModes);
    ~DecoratedFrame() override;

    void Resize(int width, int height);
    // The window fills the frame's middle; the frame does not own it.
    void SetClient(Window* client);
    Window* Client() const { return client_; }
    // A window whose client area has a fixed height, across the frame's top, between the toolbars and the client; the
    // frame does not own it. Remove it before it is destroyed.
    void InsertTopDecoration(Window& decoration, int height);
    void RemoveDecoration(Window& decoration);

    void SetMenuBar(const Menu& menu);
    Menu& MenuBar() { return menuBar_; }
    // Runs the enabler over every command of the menu bar, as opening each popup would.
    void UpdateMenuStates();
    // A popup of the menu bar is about to open: the frame may change its items first.
    virtual void OnMenuOpening(Menu& popup);

    void InstallAccelerators(const AcceleratorTable& table);

    // Pane 0 stretches; the others are recessed boxes that fit their text.
    void SetStatusPanes(int count);
    void SetStatusText(int pane, const std::string& text);
    std::string StatusText(int pane) const;
    MultiStatusBar& StatusBar() { return *statusBar_; }

    // A command's string-table text: its status-bar hint before the first newline, its tooltip
    // after it. Pane 0 shows the hint while the command's menu item is highlighted.
    void SetCommandStrings(std::function<std::string(int)> strings);
    std::string HintText(int id) const;
    std::string ToolTipText(int id) const;
    // The highlight moved to a menu item (0 when the menus closed).
    virtual void OnMenuSelect(int id);
    // Highlights the command's item in its popup of the menu bar, as the mouse would; without
    // highlight only opens the popup that holds it.
    bool HighlightMenuItem(int id, bool highlight = true);
    // The help context of a popup of the menu bar as it opens (0 keeps the one before).
    virtual int PopupHelpContext(const Menu& popup) const;
    // The status-bar hint of the menu bar's title at a position, while it is highlighted or open.
    virtual std::string PopupHint(int title) const;
    // F1 in an open menu: the context is the highlighted command's id, or the popup's context
    // while a popup title, separator or submenu is highlighted.
    virtual void OnMenuHelp(int context);
    int MenuHelpContext() const { return menuHelp_; }
    // A popup menu opens on the frame itself (a context menu): F1 shows its context until an item
    // is highlighted.
    void OnPopupTracked(const Menu& popup);
    // The highlight moved to an item of a popup menu open on the frame (0 when it closed): pane 0
    // shows the item's hint while it is highlighted; an item without one leaves the pane as it is.
    void OnTrackedMenuSelect(const Menu& popup, int id);
    // The hint of an item of a popup menu open on the frame: its command's hint unless told otherwise.
    virtual std::string TrackedItemHint(const Menu& popup, int id) const;
    void CloseMenus();
    // The frame was maximised (true) or restored.
    void OnFrameSized(bool maximised);
    // Caps Lock and Num Lock show the keyboard's locks as the window system holds them now.
    void ShowKeyboardLocks();

    // The program became the one the user works in (true), by a click on any of its windows or by the
    // window manager's switch, or gave that up to another program. Heard once the change has settled.
    virtual void OnActivateApp(bool active);
    // The desktop's colours changed (the user chose another colour scheme): heard once per change,
    // after the frame's own widgets took the new colours.
    virtual void OnSystemColoursChanged();

    // Files dropped from the desktop reach OnDropFiles.
    void AcceptFiles(bool accept);
    virtual void OnDropFiles(const std::vector<std::string>& paths);

    // Takes the window off the screen for good (after the close was agreed).
    void Destroy();

private:
    void RebuildMenuBar();
    void RefillPopup(QMenu& popup, int index);
    void ShowMenuHint(const std::string& hint);
    void EndMenuHint();
    void ShowPopupHint(int title);

    Window* client_ = nullptr;
    Menu menuBar_{std::vector<MenuTemplate>{}};
    std::unique_ptr<MultiStatusBar> statusBar_;
    std::function<std::string(int)> commandStrings_;
    std::string savedMessage_;
    bool showingHint_ = false;
    int popupHelp_ = 0;
    int menuHelp_ = 0;
};

}  // namespace ui
