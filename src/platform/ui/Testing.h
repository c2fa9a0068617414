#pragma once
// What a user can do, as calls for tests: every action presses and releases the mouse at the on-screen
// point of what it names, or presses keys into the window with the focus, once the window is shown and
// laid out, so the owner sees exactly what a user's hand raises.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Colour.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Control.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Notification.h"

namespace ui {
class Dialog;
class Menu;
class Window;
}  // namespace ui

namespace ui::test {

// Starts the toolkit once for a test program; later calls do nothing.
void EnsureApplication();

// Each answers false (and does nothing) when a user could not do it: the window is not on screen, or
// the control is hidden, disabled, empty, or its point is scrolled away or covered by another widget.
// Whether a click at the middle of the control would reach it now; nothing is pressed.
bool Reachable(Dialog& dialog, int id);
// Buttons, edits, statics (only those that notify report it) and combo boxes' typing areas: a left
// click at the middle.
bool Click(Dialog& dialog, int id);
bool Type(Dialog& dialog, int id, const std::string& text);         // replaces the text, key by key
bool TypeAtCaret(Dialog& dialog, int id, const std::string& text);  // rich edits: types where the caret is
bool ClickAtCharacter(Dialog& dialog, int id, int position);        // rich edits: a left click on that character
// Rich edits: the left button pressed on that character, and released there.
bool PressAtCharacter(Dialog& dialog, int id, int position);
bool ReleaseAtCharacter(Dialog& dialog, int id, int position);
// Rich edits: a left double click on that character, with Shift or Ctrl held as the key state says.
bool DoubleClickAtCharacter(Dialog& dialog, int id, int position, unsigned keyState = NoKeys);
bool Choose(Dialog& dialog, int id, int index);  // list, combo, tab, list view row, tree item in display order
bool DoubleClick(Dialog& dialog, int id, int index);
// Icon list: edits the item's label in place to the text and ends the edit with Enter.
bool EditLabel(Dialog& dialog, int id, int index, const std::string& text);
// List or list view that takes many rows: Ctrl+click adds the row or takes it out.
bool ChooseMore(Dialog& dialog, int id, int index);
bool PickDate(Dialog& dialog, int id, const Date& date);  // date picker: a day chosen in its calendar
bool Spin(Dialog& dialog, int id, int delta);             // up-down arrow: +1 up, -1 down
// A list view's column header, scrolled into view first by its scroll bar when beyond the right edge.
bool ClickColumn(Dialog& dialog, int id, int column);
bool RightClickColumn(Dialog& dialog, int id, int column);
// A list view's horizontal scroll bar: a click on the arrow at its right end, a step to the right.
bool ClickRightScrollArrow(Dialog& dialog, int id);
// The control gets the focus as by Tab, then the key goes in; id 0: to whatever in the dialog has it.
bool PressKey(Dialog& dialog, int id, int key, unsigned keyState = NoKeys);
// A key pressed while the frame's menus are open (the menu bar's popups take it); a letter picks the
// item it underlines.
bool PressMenuKey(Window& frame, int key);
// A left click on a title of the frame's menu bar, counted from 0: true once its popup is open.
bool ClickMenuTitle(Window& frame, int title);
// The items of the popup menu open on the screen now, as it shows them (separators left out);
// empty while none is open.
struct ShownMenuItem {
    enum class Mark { None, Tick, Bullet };
    std::string text;
    bool bold = false;
    bool enabled = true;
    Mark mark = Mark::None;
};
std::vector<ShownMenuItem> OpenMenuItems();
// The mouse comes to rest on the item of the popup menu open now that runs the command, greyed or
// not; false when that menu shows no such item.
bool RestOnMenuItem(int id);
// What the popup menu open now shows; empty while none is open.
Image ShownMenu();
bool LeaveControl(Dialog& dialog, int id);  // the focus moves on to the next control by Tab
bool TabTo(Dialog& dialog, int id);         // the control takes the focus as Tab gives it
// A right click at a point of the control in its client pixels (those of ScreenToClient, a list view's
// header included). The point is put on the screen only once the window is shown where the window
// manager placed it, as a hand aims at what it sees: a screen point read earlier may be left behind.
bool RightClick(Dialog& dialog, int id, Point client);
// A right click at the middle of the control, then the key pressed in the menu that opens there (a
// letter picks the item it underlines); false when no menu opened.
bool ChooseFromContextMenu(Dialog& dialog, int id, int key);
// Date pickers: for each of its fields in turn, the date set to start, the focus given as by Tab,
// Right pressed to reach the field, the text typed there and Tab to leave; the dates it then held,
// empty when a user could not do it.
std::vector<Date> DatesTypedIntoEachField(Dialog& dialog, int id, const Date& start, const std::string& text);
// Edits: the text dragged from another program and dropped at the middle of the typing area; false
// when the edit refuses it.
bool DropText(Dialog& dialog, int id, const std::string& text);
// List views: the mouse moved to, or a button pressed at, a point of the rows' area (below the header).
bool MoveMouse(Dialog& dialog, int id, Point rows, bool buttonDown = false);
// The tip a user reads after resting the mouse at a point of the control (its client pixels): the
// mouse moves there and the toolkit is asked for the tip as its timer asks; empty when none shows.
std::string ToolTipAt(Dialog& dialog, int id, Point client);
// The tip a window shows with the mouse resting at a point of its client area; empty for none.
std::string ToolTipIn(Window& window, Point client);
// The same for a mouse that already rests at the point, asked without moving it: the tip after a
// change the mouse did not make.
std::string ToolTipWhereTheMouseRests(Window& window, Point client);
bool PressMouse(Dialog& dialog, int id, Point rows, bool right = false);
// The program's windows shown on the screen now, frames and dialogs, each once.
std::vector<Window*> ShownWindows();
// A menu command picked, through the window's enabler: false when it is greyed. A direct call, as the
// toolkit's menus are the toolkit's own.
bool Command(Window& window, int id);
// Windows that paint themselves: a left click at a point of the client area (with Shift or Ctrl held
// as the key state says), a double click, and keys pressed or typed while the window has the focus.
bool ClickIn(Window& window, Point client, unsigned keyState = NoKeys);
// Dialog controls that the program paints itself: a left click or double click at a point of the
// control's client area, inside any edge, where its owner paints; false for a point outside it.
bool ClickInControl(Dialog& dialog, int id, Point client);
bool DoubleClickInControl(Dialog& dialog, int id, Point client);
bool DoubleClickIn(Window& window, Point client);
bool RightClickIn(Window& window, Point client);
bool MoveMouseIn(Window& window, Point client);  // no button held
// A drag with the left button: pressed at a client point, moved while held, then released. A point
// may lie outside the window: the window that took the press still hears of it, as the window system
// tells the window holding the mouse.
bool PressIn(Window& window, Point client);
bool MoveHeldIn(Window& window, Point client);
bool ReleaseIn(Window& window, Point client);
bool PressKeyIn(Window& window, int key, unsigned keyState = NoKeys);
bool TypeIn(Window& window, const std::string& text);
// Keys pressed or typed into whatever has the focus in the window, or into the list or menu open
// over it, as a user goes on typing without clicking anywhere.
bool PressKeyInFocus(Window& window, int key, unsigned keyState = NoKeys);
// A key held down over whatever has the focus in the window: pressed, sent again by the keyboard's
// auto-repeat the given number of times, then let go.
bool HoldKeyInFocus(Window& window, int key, int repeats);
// A modifier key held down while the window has the focus, keys pressed with it held (with the
// key state's other modifiers), and the modifier let go: Alt through Alt+arrows.
bool HoldDownKeyIn(Window& window, int key);
bool PressKeyWhileHeldIn(Window& window, int key, unsigned keyState);
bool LetGoKeyIn(Window& window, int key);
// Alt and a letter, digit or sign into whatever has the focus in the window, carrying the character the
// keyboard types with it, as the window system sends it.
bool PressAltLetterInFocus(Window& window, char letter);
bool TypeInFocus(Window& window, const std::string& text);
// A frame's toolbar combo box: an item chosen from its list, its list opened by a click on the
// arrow, or a text typed into its edit and ended with a key (Enter unless told).
bool ChooseOnToolBar(Window& frame, int comboId, int index);
bool OpenToolBarList(Window& frame, int comboId);
bool TypeOnToolBar(Window& frame, int comboId, const std::string& text, int endKey = KeyReturn);
// A frame's toolbar named by its caption: dragged by its handle to a screen point and dropped there,
// as a user moves a bar; a right click on its handle; a close request from the window manager to
// its floating window (false while it does not float).
bool DragToolBar(Window& frame, const std::string& caption, Point screen);
bool RightClickToolBar(Window& frame, const std::string& caption);
bool CloseFloatingToolBar(Window& frame, const std::string& caption);
// A button of a window's toolbar (a frame's or a preview's): a left click on it.
bool ClickBarButton(Window& window, int id);
// The mouse moved onto a button of a window's toolbar and rested there: the tip then shown, empty
// for none. The frame sees the button highlighted as a user's mouse would show it.
std::string RestOnBarButton(Window& window, int id);
// Turns the mouse wheel over a window by notches: positive towards the user (down the page); across,
// the tilting wheel: positive to the right.
bool Wheel(Window& window, int notches);
bool WheelAcross(Window& window, int notches);
// A scrolling window's bar as the screen shows it, in the points ClickIn takes; empty while hidden.
// The window scrolls, or holds the area that does.
Rect ShownScrollBar(Window& window, bool vertical);
// The same bar's track between its arrows, as the bar lays it out, and the blocks on the track that
// stand out from the track's colour, read from the screen's pixels along the bar's middle: where a
// user sees the thumb. A bar that shows where its page is shows one block, over its thumb.
struct ShownBarParts {
    Rect bar;
    Rect track;
    std::vector<Rect> thumbs;
};
ShownBarParts ShownScrollBarParts(Window& window, bool vertical);

// The user clicks a window of another program: the window system takes the keys from this program's
// windows, so that none of them is active until the user comes back to one of them.
void ActivateAnotherProgram();
// The Caps Lock and Num Lock state the window system reports where it has no keyboard of its own (the
// offscreen platform tests run on), as though the user had set the locks in another program.
void SetKeyboardLocks(bool capsLock, bool numLock);

// While it lives, records each of the program's windows brought to the top of the screen's stacking
// order, whatever asked for it, in the order it happened.
class RecordRaisedWindows {
public:
    RecordRaisedWindows();
    ~RecordRaisedWindows();
    RecordRaisedWindows(const RecordRaisedWindows&) = delete;
    RecordRaisedWindows& operator=(const RecordRaisedWindows&) = delete;

    // How often the window was brought to the top.
    int Count(const Window& window) const;
    // Whether upper stands above lower on the screen as far as the recorded raises and the window
    // system's rule tell: a dialog or tool window it owns stays above it, else the one brought up
    // later is above.
    bool Above(const Window& upper, const Window& lower) const;

private:
    struct Recorder;
    std::unique_ptr<Recorder> recorder_;
};

// While it lives, the desktop shows another colour scheme, as when the user picks one: the program's
// palette takes the button face colour given and every window hears of the change as it hears of the
// window system's, before the constructor returns; the scheme before comes back at its end.
class OtherSystemColours {
public:
    explicit OtherSystemColours(Colour buttonFace);
    ~OtherSystemColours();
    OtherSystemColours(const OtherSystemColours&) = delete;
    OtherSystemColours& operator=(const OtherSystemColours&) = delete;

private:
    struct Before;
    std::unique_ptr<Before> before_;
};

// Whether the window's frame, title bar included, lies within a screen's work area; for a window
// larger than the area, whether its top left corner does, so that the title bar can be reached.
bool FrameOnScreen(const Window& window);
// The narrowest a hand can drag the window's edge to, in pixels: what its contents leave room for.
int NarrowestWidth(const Window& window);

// The help window as a hand uses it: a click on the first link with the text, notches of the mouse
// wheel over the page (positive down the page), a key pressed in it, and its title bar's close
// button. Each answers false when a user could not do it: the window is closed, or another window
// takes the input.
bool ClickHelpLink(const std::string& text);
bool WheelHelp(int notches);
bool PressKeyInHelp(int key);
bool CloseHelpWindow();
// The close request a window manager sends when the title bar's close button is clicked; false
// when the window is not shown.
bool CloseFromTitleBar(Window& window);

struct HelpWindowState {
    bool shown = false;
    bool onScreen = false;  // its whole frame lies within a screen's work area
    bool active = false;    // it is the window that takes the keys
    int scrolled = 0;       // how far down its page is scrolled, in pixels
};
HelpWindowState HelpWindowNow();

// What the screen shows of the window now, as it was last painted: nothing is painted anew for the
// picture, so a part that was not repainted after a change still shows what it showed before.
Image ShownOnScreen(const Window& window);
// The same for a dialog control's client area, inside any edge: its size is the area as shown.
Image ShownOnScreen(const Dialog& dialog, int id);
// The first row of a picture, from the top, that holds ink: a point at most half as light as the
// picture's top-left corner, as text is and the faint lines of a frame are not. The height when none.
int FirstInkRow(const Image& shown);
// Whether any point of the picture has exactly the colour.
bool ShowsColour(const Image& shown, Colour colour);
// The colours the desktop draws links and the highlight in.
Colour LinkColour();
Colour HighlightColour();

// The texts that the windows on screen cut off: captions of statics, check boxes, radio and push
// buttons, the text of disabled single-line edits, and the titles of list views' columns at their
// widths; with rows, also the texts of the list views' rows on screen, for lists whose columns are
// meant to hold their texts whole (not those whose texts run as long as they come).
// Each entry names the window, the text and the room it had.
enum class ListRows { Skipped, Checked };
std::vector<std::string> ClippedTextsOnScreen(ListRows rows = ListRows::Skipped);
// The same for one dialog on screen, its list rows left out. Every modal run a test steps into is
// looked at this way as it first shows: each text it cuts off fails the running test.
std::vector<std::string> ClippedTextsOf(const Dialog& dialog);

// The next modal run calls step once it is on screen; the step ends it (a click on OK, for example).
void WhenModal(std::function<void(Dialog&)> step);
// The next colour, font, file or print dialog shows on the screen (while no answerer is set) and
// calls step once it is there; the step acts on it through the calls below and ends it.
void WhenCommonDialog(std::function<void()> step);
// On the colour, font or file dialog on the screen: a click on its push button with that caption
// (the mnemonic's '&' left out), a choice of an item in its list that the label names ("Color:"),
// and keys typed wherever its focus is ("\n" is Enter); false when no such dialog is there.
bool ClickInCommonDialog(const std::string& caption);
bool ChooseInCommonDialog(const std::string& label, int index);
bool TypeInCommonDialog(const std::string& text);
// The captions of the buttons a hand could press in the colour, font, file or print dialog on the
// screen now: shown and enabled, the mnemonic's '&' left out.
std::vector<std::string> ButtonsOfferedInCommonDialog();
// Every entry that the lists of the colour, font or file dialog on the screen offer now.
std::vector<std::string> ListedInCommonDialog();
// Makes the font in the file available to this program alone, as if installed; false when the file
// holds no font.
bool AddFontFile(const std::string& path);
// The texts that a rich edit shows as links.
std::vector<std::string> LinksShownIn(Dialog& dialog, int id);
// The title bar's text of that dialog; empty when none is there.
std::string CommonDialogTitle();
// Where that dialog stands on the screen, frame and all, in screen pixels; empty when none is there.
Rect CommonDialogFrame();

// Drops the steps that no modal run has taken, answering how many there were: a test that waits for
// a dialog that must not come checks that its step is still there.
std::size_t DropModalSteps();

struct ShownMessageBox {
    std::string text;
    std::string caption;
    unsigned style = 0;
    // For boxes put on screen: the box's frame and the work area of its screen, in screen pixels.
    Rect frame;
    Rect workArea;
    // The title of the box's owner window as the box appeared, empty without an owner.
    std::string ownerTitle;
};

// While it lives, message boxes are answered with the given ids in turn and recorded; a box beyond the
// answers counts as unexpected and is answered with IdCancel. OnScreen puts each box on screen first,
// laid out and painted as a user would see it, and records where it stood.
class AnswerMessageBoxes {
public:
    enum class Showing { No, OnScreen };
    explicit AnswerMessageBoxes(std::vector<int> answers = {}, Showing showing = Showing::No);
    bool PutsOnScreen() const { return showing_ == Showing::OnScreen; }
    ~AnswerMessageBoxes();
    AnswerMessageBoxes(const AnswerMessageBoxes&) = delete;
    AnswerMessageBoxes& operator=(const AnswerMessageBoxes&) = delete;

    const std::vector<ShownMessageBox>& Shown() const { return shown_; }
    int Unexpected() const { return unexpected_; }
    int Answer(const ShownMessageBox& box);

private:
    std::vector<int> answers_;
    Showing showing_;
    std::vector<ShownMessageBox> shown_;
    int unexpected_ = 0;
};

// While it lives, colour (font) dialogs call the answerer instead of showing: it may change the request
// as the user would and answers whether OK was pressed.
class AnswerColourDialogs {
public:
    explicit AnswerColourDialogs(std::function<bool(ColourRequest&)> answer);
    ~AnswerColourDialogs();
    AnswerColourDialogs(const AnswerColourDialogs&) = delete;
    AnswerColourDialogs& operator=(const AnswerColourDialogs&) = delete;
};

class AnswerFileDialogs {
public:
    explicit AnswerFileDialogs(std::function<bool(FileDialogKind, FileRequest&)> answer);
    ~AnswerFileDialogs();
    AnswerFileDialogs(const AnswerFileDialogs&) = delete;
    AnswerFileDialogs& operator=(const AnswerFileDialogs&) = delete;
};

class AnswerFontDialogs {
public:
    explicit AnswerFontDialogs(std::function<bool(FontRequest&)> answer);
    ~AnswerFontDialogs();
    AnswerFontDialogs(const AnswerFontDialogs&) = delete;
    AnswerFontDialogs& operator=(const AnswerFontDialogs&) = delete;
};

// While it lives, popup menus call the answerer instead of showing (after the enabler ran); it answers
// the id the user picks, 0 for none.
class AnswerPopupMenus {
public:
    explicit AnswerPopupMenus(std::function<int(const Menu&)> answer);
    // Also told the screen point the menu would open at.
    explicit AnswerPopupMenus(std::function<int(const Menu&, Point)> answer);
    ~AnswerPopupMenus();
    AnswerPopupMenus(const AnswerPopupMenus&) = delete;
    AnswerPopupMenus& operator=(const AnswerPopupMenus&) = delete;
};

// Whether a popup menu is open on the screen now (one that no answerer took).
bool PopupMenuOpen();
// Whether a combo box's list is dropped down on the screen now.
bool DropDownListOpen();

// While it lives, urls meant for the desktop's handlers are recorded instead of opened.
class RecordDesktopUrls {
public:
    RecordDesktopUrls();
    ~RecordDesktopUrls();
    RecordDesktopUrls(const RecordDesktopUrls&) = delete;
    RecordDesktopUrls& operator=(const RecordDesktopUrls&) = delete;

    const std::vector<std::string>& Urls() const { return urls_; }

private:
    std::vector<std::string> urls_;
};

// While it lives, the step runs at each pass of the event loop, also at the passes a long operation
// lets through while it works: what a user would see on the screen meanwhile.
class AtEachPass {
public:
    explicit AtEachPass(std::function<void()> step);
    ~AtEachPass();
    AtEachPass(const AtEachPass&) = delete;
    AtEachPass& operator=(const AtEachPass&) = delete;

private:
    struct Timer;
    std::unique_ptr<Timer> timer_;
};

// Writes the picture as a PNG file; false when it cannot be written.
bool SavePng(const Image& image, const std::string& path);

}  // namespace ui::test
