#pragma once
// The toolkit side of windows and controls, shared by the window layer's own sources only.
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/Window.h"

namespace ui::detail {

struct WindowCore {
    explicit WindowCore(Window& owner) : owner(owner) {}
    ~WindowCore();
    WindowCore(const WindowCore&) = delete;
    WindowCore& operator=(const WindowCore&) = delete;

    // Takes ownership of the window's widget.
    void Attach(QWidget* created);

    Window& owner;
    QPointer<QWidget> widget;
    std::map<int, std::unique_ptr<QTimer>> timers;
    // The control that had the focus when the window was disabled, which gets it back on enabling.
    QPointer<QWidget> focusWhileDisabled;
};

QWidget* ParentWidget(Window* parent);

// The first control of the dialog that Tab reaches, by the toolkit's own test of a stop: shown,
// enabled and taking the focus by Tab; none when the dialog has no such control.
QWidget* FirstTabStop(QWidget& dialog);

// Gives the keys to the window when no shown window of the program has them: the window that had
// them has just gone, and a window manager may leave them with no window at all.
void TakeKeysIfUnclaimed(QWidget& window);

// Whether the window system keeps the window above the owner: it is a dialog or tool window made
// for the owner, or for such a window of the owner's, however deep. A plain top-level window is
// never kept above another, whatever the toolkit was told of it.
bool KeptAbove(const QWindow* window, const QWindow* owner);

// The property of a window's widget that holds its window object, for the test entries to find.
inline constexpr const char* kWindowProperty = "lvWindow";

// The property of a tracked menu that answers F1 itself, with the help context as its value.
inline constexpr const char* kMenuHelpProperty = "menuHelpContext";

// Brings the frame of every window with a frame of its own that the application shows from now on
// inside the screen's work area once the window manager has framed it: the program's own windows
// and the toolkit's dialogs alike.
void KeepShownFramesOnScreen(QApplication& application);

// The menu's items as the toolkit's actions, each action carrying its command id.
void FillMenu(QMenu& menu, const Menu& source);

// Each time the dialog shows, it is put with its middle over the middle of the control (a control
// of another window), kept within the screen's work area; in place of any control it followed before.
void CentreOverWhenShown(QWidget& dialog, QWidget& control);

// Virtual key code of a toolkit key, 0 when the system has none for it.
int VirtualKeyOf(int qtKey);
unsigned KeyStateOf(Qt::KeyboardModifiers modifiers);

class RowModel;

struct ControlCore {
    Window* owner = nullptr;
    int id = 0;
    ControlKind kind = ControlKind::Static;
    unsigned style = StyleNone;
    int buddyId = 0;
    QPointer<QWidget> widget;
    std::string text;         // statics: the text as set, with its '&'
    bool codeChange = false;  // a setter is at work: raise nothing
    int textLimit = 0;        // multi-line and rich edits: the most characters the user may make; 0 for none
    bool linkLook = false;    // statics and edits drawn as a link
    int low = 0;
    int high = 100;
    int position = 0;
    std::vector<ControlCore*> radioGroup;  // radio buttons of the same group, this one included
    ControlCore* upDown = nullptr;         // edits: the up-down that names this edit its buddy
    RowModel* rows = nullptr;              // list views
    std::function<ControlCore*(int)> findSibling;
    // Edits: the program's changes of the text are raised as well.
    bool everyTextChange = false;

    bool Notify(Notification what, NotifyData& data) const;
    bool Notify(Notification what) const;
    // A change of an edit's text: raised unless a setter made it, whatever made it where the edit
    // reports every change.
    bool NotifyTextChange() const;

private:
    bool Raise(Notification what, NotifyData& data) const;
};

// Builds the control of a template as a child of the dialog's widget.
std::unique_ptr<ControlCore> CreateControl(QWidget* dialog, Window& owner, const ControlTemplate& control,
                                           const QRect& pixels);

// The object name of a toolbar's combo box, by which the test entries find it.
inline QString ToolBarComboName(int id) { return QStringLiteral("toolBarCombo%1").arg(id); }

// What a user's action does to a control; the test entries and the toolkit's events both use these.
void UserClick(ControlCore& control);
void UserSpin(ControlCore& control, int delta);
void UserSelectTab(ControlCore& control, int index);

// Makes Tab reach the radio button's group once, at whichever of its buttons is checked (the first
// while none is), from now on as the checks change.
void KeepOneTabStop(ControlCore& radio);

}  // namespace ui::detail
