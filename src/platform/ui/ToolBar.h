#pragma once
// A frame's toolbar on the toolkit's main-window toolbar areas: docked along one of the frame's
// four edges, in lines, or floating in a small window of its own. Its buttons send their commands
// to the frame and follow the frame's enabler whenever the program is idle, and whenever a long
// operation pumps the waiting messages between its steps.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

namespace ui {

class DecoratedFrame;

// The edge a toolbar is docked on, by its stored number; Floating is none.
enum class ToolBarArea : int { Floating = 0, Top = 1, Bottom = 2, Left = 3, Right = 4 };

class ToolBar {
public:
    // Command: pressed and released; Exclusive: one of a radio group; NonExclusive: a toggle.
    enum ButtonKind : int { Command = 0, Exclusive = 1, NonExclusive = 2 };

    ToolBar(DecoratedFrame& frame, const std::string& caption);
    ~ToolBar();
    ToolBar(const ToolBar&) = delete;
    ToolBar& operator=(const ToolBar&) = delete;

    // The glyph is the bitmap registered for the id, else the named icon of the desktop's theme.
    void AddButton(int id, ButtonKind kind, const std::string& iconName, const std::string& toolTip);
    void AddSeparator();
    // A blank gap along a horizontal bar: the space between the buttons on either side of it grows
    // by exactly that many pixels.
    void AddSeparator(int width);
    // The width of a dialog window's frame in the desktop's style: the unit some bars' gaps are
    // measured in.
    static int DialogFrameWidth();
    // The side of the glyphs in pixels (16 unless set).
    void SetGlyphSize(int pixels);
    // A toolbar that is not movable stays where it was docked.
    void SetMovable(bool movable);
    // A drop-down list (editable: with an edit of at most textLimit characters, 0 for no limit). The
    // frame's OnNotify hears of the user's choices under the combo's id: SelectionChanged with the
    // item's index and text for an item taken from the list, FocusLost with the edit's text when
    // the edit is left; KeyDown for each key pressed in it (answering true takes the key); and
    // ListClosed when its list closes, with a choice or without one.
    void AddCombo(int id, int width, bool editable, int textLimit);
    void AddComboItem(int id, const std::string& text, int data);
    int ComboItemData(int id, int index) const;
    std::vector<std::string> ComboItems(int id) const;
    // Chooses the item silently; -1 chooses none.
    void SelectComboItem(int id, int index);
    // Shows the text, silently: the item that has exactly it selected, else in the edit, or in a
    // list-only box as its text while no item is chosen.
    void SetComboText(int id, const std::string& text);
    std::string ComboText(int id) const;

    // Docks the toolbar on the edge: after the toolbars already there, on a line of its own when
    // newLine is set.
    void Dock(ToolBarArea area, bool newLine);
    // Docks it on the other's edge just before the other, in the other's line.
    void DockBefore(ToolBar& other);
    // Docks it on the other's edge just after the other: in the other's line, or at the start of a
    // line of its own that the rest of the other's line follows.
    void DockAfter(ToolBar& other, bool newLine);
    // Shows a hidden toolbar again where it was: in its line, or floating.
    void Show();
    // Floats it in a window with that screen rectangle.
    void Float(const Rect& screen);
    void Hide();
    // Told when the user hides the bar (a close request to its floating window, or the toolkit's
    // menu of the frame's bars), while it still shows where it was.
    void OnUserClosing(std::function<void()> closing);
    bool IsShown() const;
    ToolBarArea Area() const;
    // The toolbar's window on the screen (its floating window while it floats).
    Rect ScreenRect() const;
    // Its size with every button shown: its length along its edge.
    Size PreferredSize() const;
    // How long a line of the edge it is docked on may be without squeezing its toolbars: the
    // frame's width for the top and bottom edges, the height between their lines for the others.
    int EdgeLength() const;

    void UpdateStates();
    // Every toolbar alive follows its frame's enabler: a long operation that pumps the waiting
    // messages between its steps never leaves the program idle, yet its Stop must be clickable.
    static void UpdateAllStates();
    std::vector<int> ButtonIds() const;
    bool HasIcon(int id) const;
    bool IsButtonEnabled(int id) const;
    bool IsButtonChecked(int id) const;
    std::string ButtonToolTip(int id) const;
    // Where the button lies in the bar's window; empty when the bar has no such button.
    Rect ButtonRect(int id) const;
    // A click on the button, as the user's.
    bool Click(int id);
    // The mouse entering the button, and leaving the toolbar, as the user's.
    void HoverButton(int id);
    void LeaveBar();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ui
