#pragma once
#include <string>

#include "platform/ui/Geometry.h"

namespace ui {

// What a control tells its owner. Raised for what the user does, never for a change made from code.
enum class Notification {
    Clicked,  // button, link static, or an edit pressed and released in one place
    Changed,  // edit or combo edit text changed by the user
    FocusGained,
    FocusLost,
    SelectionChanged,  // list, combo, list view item
    DoubleClicked,     // list box, list view, tab control
    DeltaPos,          // up-down about to move by delta; answering true keeps it where it is
    PositionChanged,   // up-down moved (after DeltaPos was not refused)
    ColumnClicked,     // list view header
    ItemTextNeeded,    // virtual list view asks for row, column; the owner fills text
    TabChanging,       // the user is about to leave the current tab; answering true keeps it
    TabChanged,
    KeyDown,            // a key reached the control; answering true consumes it
    VisibilityChanged,  // the control itself was hidden (index 0) or shown again (index 1)
    ContextMenu,        // right button or menu key: point on the screen, index 1 when from the keyboard
    CharTyped,          // a rich edit is about to take a typed character (key: its byte); true consumes it
    LinkClicked,        // a rich edit's web or mail link was clicked; text: the address
    LabelEdited,        // an icon list's label edit ended: index and text; answering true keeps the text
    ItemExpanded,       // a tree's group was opened (delta 1) or closed (delta 0); index: its handle
    ListClosed,         // a toolbar combo's drop-down list closed, with a choice or without one
};

enum KeyState : unsigned {
    NoKeys = 0,
    ShiftHeld = 1,
    ControlHeld = 2,
    AltHeld = 4,
};

// Virtual key codes the programs handle, as the key events carry them.
enum Key : int {
    KeyBack = 8,
    KeyTab = 9,
    KeyReturn = 13,
    KeyAlt = 18,
    KeyEscape = 27,
    KeySpace = 32,
    KeyPageUp = 33,
    KeyPageDown = 34,
    KeyEnd = 35,
    KeyHome = 36,
    KeyLeft = 37,
    KeyUp = 38,
    KeyRight = 39,
    KeyDown = 40,
    KeyInsert = 45,
    KeyDelete = 46,
    KeyApps = 93,
    KeySubtract = 109,  // the minus key of the numeric keypad
    KeyF1 = 112,
    KeyF4 = 115,
    KeyF5 = 116,
    KeyF6 = 117,
    KeyF10 = 121,
};

struct NotifyData {
    int index = -1;  // item, tab or row
    int column = -1;
    int delta = 0;  // DeltaPos
    int key = 0;    // KeyDown: a Key value or an upper-case letter or digit
    unsigned keyState = NoKeys;
    std::string text;  // ItemTextNeeded: the owner's answer
    Point point;       // ContextMenu: where, in screen pixels
};

}  // namespace ui
