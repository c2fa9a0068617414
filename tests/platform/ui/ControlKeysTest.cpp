// The keyboard side of each kind of control, a row per behaviour of src/platform/ui/ControlKeys.md:
// each row gives a control the focus as Tab does on a shown dialog, presses real keys (held ones
// repeating as a keyboard repeats them) or clicks, and checks where the focus went, what the owner
// heard and what the controls show.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Dialog.h"
#include "platform/ui/Testing.h"

namespace {

using ui::ControlKind;
using ui::Notification;
using ui::Rect;

// The numbers only name the controls. Tab and the radio groups go by the order of the entries in
// KeysTemplate, so kZoom, 325, sits there between kFrozenSpin and the Word label.
enum : int {
    kAcross = 301,  // an automatic radio group of four, the second disabled
    kBoth = 302,
    kClockwise = 303,
    kDown = 304,
    kPlainFirst = 305,  // a radio group whose owner checks its buttons itself
    kPlainSecond = 306,
    kLone = 307,  // an automatic radio button alone in its group
    kBox = 308,
    kNumber = 309,
    kNumberSpin = 310,
    kSteps = 311,
    kStepsSpin = 312,
    kFrozen = 313,
    kFrozenSpin = 314,
    kWord = 315,
    kList = 316,
    kDrop = 317,
    kTabs = 318,
    kView = 319,
    kGo = 320,
    kNotes = 321,
    kWordLabel = 322,
    kDate = 323,
    kChange = 324,  // shares its letter with Cancel
    kZoom = 325,    // a read-only number whose arrows name no buddy; the owner moves the number
    kZoomArrows = 326,
    kDated = 327,  // a date picker with its check box
};

// Shared by the radio buttons and check boxes that check themselves on a click or key. The
// kPlainFirst group goes without it, and its expected check therefore stays put.
constexpr unsigned kAuto = ui::StyleAutoCheck;

// The order of the entries is part of the tests. StyleGroup starts a radio group that runs up to
// the next one, a label's letter goes to the edit after it, and kZoomArrows, which names no buddy,
// works on the edit just before it. Rows also count stops: two Tabs from OK pass kDate and land on
// kChange, and two from Cancel pass kDated and go round to kAcross. An entry added or moved here
// can change the expected focus of rows that never name it.
ui::DialogTemplate KeysTemplate() {
    return ui::DialogTemplate{
        610,
        "Keys",
        Rect{0, 0, 300, 200},
        {},
        false,
        {
            {ControlKind::RadioButton, kAcross, "Across", Rect{7, 7, 80, 17}, kAuto | ui::StyleGroup},
            {ControlKind::RadioButton, kBoth, "Both", Rect{7, 19, 80, 29}, kAuto | ui::StyleDisabled},
            {ControlKind::RadioButton, kClockwise, "Clockwise", Rect{7, 31, 80, 41}, kAuto},
            {ControlKind::RadioButton, kDown, "&Down", Rect{7, 43, 80, 53}, kAuto},
            {ControlKind::RadioButton, kPlainFirst, "First", Rect{7, 55, 80, 65}, ui::StyleGroup},
            {ControlKind::RadioButton, kPlainSecond, "Second", Rect{7, 67, 80, 77}},
            {ControlKind::RadioButton, kLone, "Lone", Rect{7, 79, 80, 89}, kAuto | ui::StyleGroup},
            {ControlKind::CheckBox, kBox, "Box", Rect{7, 91, 80, 101}, kAuto},
            {ControlKind::Edit, kNumber, "3", Rect{90, 7, 130, 19}},
            {ControlKind::UpDown, kNumberSpin, "", Rect{130, 7, 140, 19}, ui::StyleSetBuddyInt, kNumber},
            {ControlKind::Edit, kSteps, "7", Rect{90, 25, 130, 37}},
            {ControlKind::UpDown, kStepsSpin, "", Rect{130, 25, 140, 37}, ui::StyleNone, kSteps},
            {ControlKind::Edit, kFrozen, "5", Rect{90, 43, 130, 55}},
            {ControlKind::UpDown, kFrozenSpin, "", Rect{130, 43, 140, 55}, ui::StyleSetBuddyInt | ui::StyleDisabled,
             kFrozen},
            {ControlKind::Edit, kZoom, "100", Rect{90, 87, 130, 99}, ui::StyleReadOnly},
            {ControlKind::UpDown, kZoomArrows, "", Rect{130, 87, 140, 99}},
            {ControlKind::Static, kWordLabel, "&Word:", Rect{90, 75, 140, 83}},
            {ControlKind::Edit, kWord, "crossword", Rect{90, 61, 140, 73}},
            {ControlKind::ListBox, kList, "", Rect{150, 7, 220, 60}},
            {ControlKind::DropDownList, kDrop, "", Rect{150, 65, 220, 120}},
            {ControlKind::ListView, kView, "", Rect{7, 105, 85, 190}, ui::StyleEnterDoubleClicks},
            {ControlKind::TabControl, kTabs, "", Rect{90, 150, 290, 164}},
            {ControlKind::MultiLineEdit, kNotes, "", Rect{150, 125, 290, 145}},
            {ControlKind::PushButton, kGo, "Go", Rect{230, 7, 290, 21}},
            {ControlKind::PushButton, ui::IdOk, "OK", Rect{230, 25, 290, 39}, ui::StyleDefault},
            {ControlKind::DatePicker, kDate, "", Rect{90, 170, 230, 184}},
            {ControlKind::PushButton, kChange, "&Change...", Rect{230, 43, 290, 57}},
            {ControlKind::PushButton, ui::IdCancel, "&Cancel", Rect{230, 61, 290, 75}},
            {ControlKind::DatePicker, kDated, "", Rect{150, 186, 290, 199}, ui::StyleDateCheckBox},
        }};
}

// The defaulted comparison lets a whole list of these be compared at once, so a surplus, absent or
// reordered notification fails a row just as a wrong value does.
struct Heard {
    int id;
    Notification what;
    int value;  // the delta asked for, else the index reported
    friend bool operator==(const Heard&, const Heard&) = default;
};

// Lets a failed comparison print readable entries instead of raw bytes. The kind of notification
// prints as its number in the enumeration.
std::ostream& operator<<(std::ostream& out, const Heard& heard) {
    return out << "{" << heard.id << ", " << static_cast<int>(heard.what) << ", " << heard.value << "}";
}

// Records what a user's action tells the owner and the commands it sends. The bare arrows beside
// the Steps box are answered as an owner that keeps them where they are; the Zoom box's arrows as an
// owner that moves the number itself answers them.
class KeysDialog : public ui::Dialog {
public:
    KeysDialog() : Dialog(nullptr, KeysTemplate()) {}

    // Records first and decides afterwards, so a step the owner refuses is still heard. Kinds not
    // listed pass to the base unrecorded; a row that needs one must have it added here, and then
    // other rows may hear it too.
    bool OnNotify(int id, Notification what, ui::NotifyData& data) override {
        switch (what) {
            case Notification::Clicked:
            case Notification::Changed:
            case Notification::SelectionChanged:
            case Notification::DoubleClicked:
            case Notification::PositionChanged:
            case Notification::TabChanged:
                // For a list, tab control or up-down the index is the new row, tab or position.
                // The rows expect -1 with clicks and with changes to an edit or a date.
                heard.push_back({id, what, data.index});
                break;
            case Notification::DeltaPos:
                // The step is recorded as asked for, before the range is applied: at 5 in a range
                // of 1 to 5 a further Up is still heard as a delta of 1, with no change after it.
                heard.push_back({id, what, data.delta});
                // Returning true answers the request here and keeps it from the base, so the row
                // hears the DeltaPos alone and the Steps box still shows 7.
                if (id == kStepsSpin) return true;
                if (id == kZoomArrows) {
                    // The number lives in the text of the box, and std::stoi throws if that text
                    // does not start with one. The box starts at "100" and is read-only, so this
                    // line is what rewrites it. Two steps up and three down give 100 + 2 - 3 = 99.
                    // The rows expect no Changed from the box, since the text is set from code.
                    Item(kZoom).SetText(std::to_string(std::stoi(Item(kZoom).Text()) + data.delta));
                    return true;
                }
                break;
            default:
                break;
        }
        // The base must still get what was recorded: its handling is what moves the Number box on
        // after a DeltaPos that was not answered above.
        return Dialog::OnNotify(id, what, data);
    }
    // Every id is taken as handled without asking the base, so OK and Cancel go no further than
    // this list. The Escape row can then still look for the focus in the list box after the
    // command has come.
    bool OnCommand(int id) override {
        commands.push_back(id);
        return true;
    }
    // The keys that go to the dialog whichever control has the focus, taken as a tabbed dialog
    // takes them to turn its pages.
    bool OnKeyDown(int key, unsigned keyState) override {
        // Page Down and Page Up are not looked for here. A row that presses them with Ctrl passes
        // only if they arrive already turned into Tab with Ctrl held.
        if (key != ui::KeyTab || (keyState & ui::ControlHeld) == 0) return Dialog::OnKeyDown(key, keyState);
        // Each name ends in a space, so the string keeps both the number and the order of the
        // keys: "Ctrl+Tab Ctrl+Tab Ctrl+Shift+Tab " is three of them.
        pageKeys += (keyState & ui::ShiftHeld) != 0 ? "Ctrl+Shift+Tab " : "Ctrl+Tab ";
        return true;
    }

    // Grows for the life of the dialog. A test that wants to judge only its last key has to clear
    // it first.
    std::vector<Heard> heard;
    std::vector<int> commands;
    std::string pageKeys;
};

// What the user does after giving the first control the focus: a key pressed into the focus, held
// for repeats of the keyboard's auto-repeat, or a click on an up-down's arrow.
struct Act {
    // The fields are alternatives, and Do goes by the first one set, in the order spin, text,
    // altLetter, repeats, then key. The helpers below fill in one kind each; an Act with several
    // set would quietly drop the rest.
    int key = 0;
    unsigned keyState = ui::NoKeys;
    // Counts the repeats after the first press, so the control sees one more than this:
    // Held(KeyDown, 1) takes the Number box from 3 to 2 and then to 1.
    int repeats = 0;
    int spin = 0;        // the up-down whose up arrow is clicked instead of a key
    std::string text;    // typed key by key instead ("\n" is Enter)
    char altLetter = 0;  // pressed with Alt instead
};

// The one helper whose modifier keys reach the press; Do passes keyState on for a plain key and
// for nothing else.
Act Key(int key, unsigned keyState = ui::NoKeys) {
    Act act;
    act.key = key;
    act.keyState = keyState;
    return act;
}
// With repeats at 0 this is the same as a single plain press, since Do asks for more than 0 before
// it holds the key.
Act Held(int key, int repeats) {
    Act act;
    act.key = key;
    act.repeats = repeats;
    return act;
}
Act ClickUpArrow(int upDown) {
    Act act;
    act.spin = upDown;
    return act;
}
// The letter is the one after the ampersand in a control's text, given here in lower case. 'd'
// finds "&Down" and 'w' finds the "&Word:" label and so its edit. 'c' is shared: from the Word box
// three presses go to Change, Cancel and Change again.
Act Alt(char letter) {
    Act act;
    act.altLetter = letter;
    return act;
}
// The text must not be empty, or Do would fall through to pressing key 0. Each character counts as
// a key of its own: "a\nb" makes the Notes box report Changed three times.
Act Typed(const std::string& text) {
    Act act;
    act.text = text;
    return act;
}

using Shown = std::function<std::string(ui::Dialog&)>;

// Walks all three groups in template order, so one string shows both what was checked and what was
// cleared, and that the neighbouring groups were left alone. The text comes with its ampersand, so
// kDown appears as "&Down ". Straight after Prepare the result is "Across First ".
std::string RadiosChecked(ui::Dialog& dialog) {
    std::string checked;
    for (const int id : {kAcross, kBoth, kClockwise, kDown, kPlainFirst, kPlainSecond, kLone})
        if (dialog.Item(id).Check() == ui::Checked) checked += dialog.Item(id).Text() + " ";
    return checked;
}

// Returns a reader, not the text: the id is kept by value and the control is looked up when the
// row is judged, after its keys.
Shown TextOf(int id) {
    return [id](ui::Dialog& dialog) { return dialog.Item(id).Text(); };
}

// Gives the check state as its number; the rows expect "1" for ticked and "0" for not. It serves
// the date picker's own check box as well.
Shown CheckOf(int id) {
    return [id](ui::Dialog& dialog) { return std::to_string(dialog.Item(id).Check()); };
}

// The selected row of a list, as opposed to SelectionOf below, which reads the marked stretch of
// text in an edit.
Shown SelectedOf(int id) {
    return [id](ui::Dialog& dialog) { return std::to_string(dialog.Item(id).Selection()); };
}

// Start and end are positions between characters, so the nine letters of "crossword" wholly
// selected read "0..9".
Shown SelectionOf(int id) {
    return [id](ui::Dialog& dialog) {
        const auto [start, end] = dialog.Item(id).EditSelection();
        return std::to_string(start) + ".." + std::to_string(end);
    };
}

// Month and day are not padded, so expected strings are written "2000-1-2".
Shown DateOf(int id) {
    return [id](ui::Dialog& dialog) {
        const ui::Date date = dialog.Item(id).GetDate();
        return std::to_string(date.year) + "-" + std::to_string(date.month) + "-" + std::to_string(date.day);
    };
}

// Reads the commands from the KeysDialog it was given and ignores the argument, because the list
// is not a member of ui::Dialog. It holds a reference, so the reader must be used while that
// dialog lives. The ids come in the order sent, each followed by a space, and an empty string
// means that no command was sent.
Shown CommandsSent(const KeysDialog& dialog) {
    return [&dialog](ui::Dialog&) {
        std::string sent;
        for (const int id : dialog.commands) sent += std::to_string(id) + " ";
        return sent;
    };
}

// Holds the dialog by reference in the same way, and copies the string only when called, after the
// keys have been pressed.
Shown PageKeysHeard(const KeysDialog& dialog) {
    return [&dialog](ui::Dialog&) { return dialog.pageKeys; };
}

struct Row {
    std::string behaviour;
    // Has to be a place where Tab stops. In a radio group that is the checked button, so rows
    // start at kAcross or kPlainFirst and reach kClockwise or kDown by an arrow or a letter.
    int start;  // takes the focus as by Tab before the acts
    std::vector<Act> acts;
    int focusAfter;
    // The complete list in order, from the dialog's creation on. An empty one claims that nothing
    // was reported at all.
    std::vector<Heard> heard;
    // Takes the dialog and returns the reader. The table is built before any row's dialog exists,
    // so a reader that needs the KeysDialog can be made only once the row runs.
    std::function<Shown(const KeysDialog&)> shown;
    std::string expected;
};

// The index expected where a notification has no row, tab or position to report.
constexpr int kNone = -1;

// Fits a reader that needs nothing but ui::Dialog into the column that wants a maker of readers.
// CommandsSent and PageKeysHeard already have that shape and stand in the table without it.
std::function<Shown(const KeysDialog&)> Always(Shown shown) {
    return [shown](const KeysDialog&) { return shown; };
}

// The expectations rest on the starting state set in Prepare and on the order of KeysTemplate, so
// a change to either has to be followed through these rows.
const std::vector<Row>& Rows() {
    using N = Notification;
    // Built once, on the first call, and kept, so the reference handed out stays good. The rows
    // hold ids and functions but no dialog, which lets every row run on a new one.
    static const std::vector<Row> rows = {
        {"an arrow in an automatic radio group checks the next button, passing a disabled one",
         kAcross,
         {Key(ui::KeyDown)},
         kClockwise,
         {{kClockwise, N::Clicked, kNone}},
         Always(RadiosChecked),
         "Clockwise First "},
        {"Right and Left move through a radio group as Down and Up do",
         kAcross,
         {Key(ui::KeyRight), Key(ui::KeyRight), Key(ui::KeyLeft)},
         kClockwise,
         {{kClockwise, N::Clicked, kNone}, {kDown, N::Clicked, kNone}, {kClockwise, N::Clicked, kNone}},
         Always(RadiosChecked),
         "Clockwise First "},
        {"the arrows go round a radio group's ends",
         kAcross,
         {Key(ui::KeyUp), Key(ui::KeyDown)},
         kAcross,
         {{kDown, N::Clicked, kNone}, {kAcross, N::Clicked, kNone}},
         Always(RadiosChecked),
         "Across First "},
        {"Tab reaches a radio group once, at its checked button",
         kLone,
         {Key(ui::KeyTab, ui::ShiftHeld), Key(ui::KeyTab, ui::ShiftHeld), Key(ui::KeyTab)},
         kPlainFirst,
         {},
         Always(RadiosChecked),
         "Across First "},
        {"the button Tab reaches in a radio group follows its check",
         kAcross,
         {Key(ui::KeyDown), Key(ui::KeyTab), Key(ui::KeyTab, ui::ShiftHeld)},
         kClockwise,
         {{kClockwise, N::Clicked, kNone}},
         Always(RadiosChecked),
         "Clockwise First "},
        {"a radio button's letter checks it with the focus, though Tab passes it over",
         kAcross,
         {Alt('d')},
         kDown,
         {{kDown, N::Clicked, kNone}},
         Always(RadiosChecked),
         "&Down First "},
        {"an arrow in a radio group that is not automatic tells the owner as a click does and checks nothing",
         kPlainFirst,
         {Key(ui::KeyDown)},
         kPlainSecond,
         {{kPlainSecond, N::Clicked, kNone}},
         Always(RadiosChecked),
         "Across First "},
        {"a radio button alone in its group keeps the focus on an arrow",
         kLone,
         {Key(ui::KeyDown), Key(ui::KeyUp)},
         kLone,
         {},
         Always(RadiosChecked),
         "Across First "},
        {"Space in a check box ticks it as a click does",
         kBox,
         {Key(ui::KeySpace)},
         kBox,
         {{kBox, N::Clicked, kNone}},
         Always(CheckOf(kBox)),
         "1"},
        {"Space presses the focused push button",
         kGo,
         {Key(ui::KeySpace)},
         kGo,
         {{kGo, N::Clicked, kNone}},
         CommandsSent,
         std::to_string(kGo) + " "},
        {"Enter presses the focused push button rather than the default one",
         kGo,
         {Key(ui::KeyReturn)},
         kGo,
         {{kGo, N::Clicked, kNone}},
         CommandsSent,
         std::to_string(kGo) + " "},
        {"Enter in an edit presses the default button",
         kWord,
         {Key(ui::KeyReturn)},
         kWord,
         {{ui::IdOk, N::Clicked, kNone}},
         CommandsSent,
         std::to_string(ui::IdOk) + " "},
        {"Escape in any control cancels the dialog",
         kList,
         {Key(ui::KeyEscape)},
         kList,
         {},
         CommandsSent,
         std::to_string(ui::IdCancel) + " "},
        {"Up in an up-down's buddy steps the number as a click on the arrow does, stopping at the range's end",
         kNumber,
         {Key(ui::KeyUp), Key(ui::KeyUp), Key(ui::KeyUp)},
         kNumber,
         {{kNumberSpin, N::DeltaPos, 1},
          {kNumber, N::Changed, kNone},
          {kNumberSpin, N::PositionChanged, 4},
          {kNumberSpin, N::DeltaPos, 1},
          {kNumber, N::Changed, kNone},
          {kNumberSpin, N::PositionChanged, 5},
          {kNumberSpin, N::DeltaPos, 1}},
         Always(TextOf(kNumber)),
         "5"},
        {"Down held in an up-down's buddy steps once for each repeat of the key",
         kNumber,
         {Held(ui::KeyDown, 1)},
         kNumber,
         {{kNumberSpin, N::DeltaPos, -1},
          {kNumber, N::Changed, kNone},
          {kNumberSpin, N::PositionChanged, 2},
          {kNumberSpin, N::DeltaPos, -1},
          {kNumber, N::Changed, kNone},
          {kNumberSpin, N::PositionChanged, 1}},
         Always(TextOf(kNumber)),
         "1"},
        {"Up beside bare arrows asks their owner, who may move the number itself",
         kSteps,
         {Key(ui::KeyUp)},
         kSteps,
         {{kStepsSpin, N::DeltaPos, 1}},
         Always(TextOf(kSteps)),
         "7"},
        {"Up and held Down in the edit before arrows that name no buddy press them for an owner that moves the number",
         kZoom,
         {Key(ui::KeyUp), Key(ui::KeyUp), Held(ui::KeyDown, 2)},
         kZoom,
         {{kZoomArrows, N::DeltaPos, 1},
          {kZoomArrows, N::DeltaPos, 1},
          {kZoomArrows, N::DeltaPos, -1},
          {kZoomArrows, N::DeltaPos, -1},
          {kZoomArrows, N::DeltaPos, -1}},
         Always(TextOf(kZoom)),
         "99"},
        {"a click on arrows that name no buddy puts the focus in the edit before them",
         kWord,
         {ClickUpArrow(kZoomArrows)},
         kZoom,
         {{kZoomArrows, N::DeltaPos, 1}},
         Always(TextOf(kZoom)),
         "101"},
        {"a disabled up-down leaves Up in its buddy alone",
         kFrozen,
         {Key(ui::KeyUp)},
         kFrozen,
         {},
         Always(TextOf(kFrozen)),
         "5"},
        {"a click on an up-down's arrow steps it and puts the focus in its buddy",
         kWord,
         {ClickUpArrow(kNumberSpin)},
         kNumber,
         {{kNumberSpin, N::DeltaPos, 1}, {kNumber, N::Changed, kNone}, {kNumberSpin, N::PositionChanged, 4}},
         Always(TextOf(kNumber)),
         "4"},
        {"Tab passes over an up-down's arrows", kNumber, {Key(ui::KeyTab)}, kSteps, {}, Always(TextOf(kNumber)), "3"},
        {"Home and Shift+End in an edit select its text",
         kWord,
         {Key(ui::KeyHome), Key(ui::KeyEnd, ui::ShiftHeld)},
         kWord,
         {},
         Always(SelectionOf(kWord)),
         "0..9"},
        {"Enter in a multi-line edit starts a line and Tab moves the focus on",
         kNotes,
         {Typed("a\nb"), Key(ui::KeyTab)},
         kGo,
         {{kNotes, N::Changed, kNone}, {kNotes, N::Changed, kNone}, {kNotes, N::Changed, kNone}},
         Always(TextOf(kNotes)),
         "a\nb"},
        {"Down, End and Home move a list box's selection",
         kList,
         {Key(ui::KeyDown), Key(ui::KeyEnd), Key(ui::KeyHome)},
         kList,
         {{kList, N::SelectionChanged, 2}, {kList, N::SelectionChanged, 3}, {kList, N::SelectionChanged, 0}},
         Always(SelectedOf(kList)),
         "0"},
        {"Down in a drop-down list takes the next item",
         kDrop,
         {Key(ui::KeyDown)},
         kDrop,
         {{kDrop, N::SelectionChanged, 1}},
         Always(SelectedOf(kDrop)),
         "1"},
        {"F4 opens a drop-down list, where Down moves and Enter takes the item rather than pressing the default button",
         kDrop,
         {Key(ui::KeyF4), Key(ui::KeyDown), Key(ui::KeyReturn)},
         kDrop,
         {{kDrop, N::SelectionChanged, 1}},
         CommandsSent,
         ""},
        {"Alt+Down opens a drop-down list and Escape then closes the list alone",
         kDrop,
         {Key(ui::KeyDown, ui::AltHeld), Key(ui::KeyEscape)},
         kDrop,
         {},
         CommandsSent,
         ""},
        {"Down and Page Down in a list view move its row; Enter reports a double click where the style asks",
         kView,
         {Key(ui::KeyDown), Key(ui::KeyPageDown), Key(ui::KeyReturn)},
         kView,
         {{kView, N::SelectionChanged, 1}, {kView, N::SelectionChanged, 3}, {kView, N::DoubleClicked, 3}},
         CommandsSent,
         ""},
        {"a label's letter selects the whole text of its edit also when the edit has the focus already",
         kWord,
         {Key(ui::KeyEnd), Alt('w')},
         kWord,
         {},
         Always(SelectionOf(kWord)),
         "0..9"},
        {"a letter two buttons share moves the focus to each in turn and presses neither",
         kWord,
         {Alt('c'), Alt('c'), Alt('c')},
         kChange,
         {},
         CommandsSent,
         ""},
        {"Down on a push button moves the focus to the next control",
         kGo,
         {Key(ui::KeyDown)},
         ui::IdOk,
         {},
         CommandsSent,
         ""},
        {"Up on a check box moves the focus to the previous control",
         kBox,
         {Key(ui::KeyUp)},
         kLone,
         {},
         Always(CheckOf(kBox)),
         "0"},
        {"Tab takes a date picker in one stop",
         ui::IdOk,
         {Key(ui::KeyTab), Key(ui::KeyTab)},
         kChange,
         {},
         Always(DateOf(kDate)),
         "2000-1-2"},
        {"F4 in a date picker opens its calendar, where Down goes a week on and Enter takes the day",
         kDate,
         {Key(ui::KeyF4), Key(ui::KeyDown), Key(ui::KeyReturn)},
         kDate,
         {{kDate, N::Changed, kNone}},
         Always(DateOf(kDate)),
         "2000-1-9"},
        {"Alt+Down in a date picker opens its calendar",
         kDate,
         {Key(ui::KeyDown, ui::AltHeld), Key(ui::KeyRight), Key(ui::KeyReturn)},
         kDate,
         {{kDate, N::Changed, kNone}},
         Always(DateOf(kDate)),
         "2000-1-3"},
        {"Up on a date picker's first field steps that field",
         kDate,
         {Key(ui::KeyUp), Key(ui::KeyUp)},
         kDate,
         {{kDate, N::Changed, kNone}, {kDate, N::Changed, kNone}},
         Always(DateOf(kDate)),
         "2000-1-4"},
        {"Right and Left move between a date picker's fields, stopping at its ends; Up steps the field reached",
         kDate,
         {Key(ui::KeyLeft), Key(ui::KeyRight), Key(ui::KeyRight), Key(ui::KeyRight), Key(ui::KeyRight), Key(ui::KeyUp)},
         kDate,
         {{kDate, N::Changed, kNone}},
         Always(DateOf(kDate)),
         "2001-1-2"},
        {"Right held in a date picker stops at its last field, where Space keeps the focus and Up steps the field",
         kDate,
         {Held(ui::KeyRight, 8), Key(ui::KeySpace), Key(ui::KeyUp)},
         kDate,
         {{kDate, N::Changed, kNone}},
         Always(DateOf(kDate)),
         "2001-1-2"},
        {"Shift+Tab gives a date picker the focus at its last field",
         kChange,
         {Key(ui::KeyTab, ui::ShiftHeld), Key(ui::KeyUp)},
         kDate,
         {{kDate, N::Changed, kNone}},
         Always(DateOf(kDate)),
         "2001-1-2"},
        {"Tab takes a date picker with a check box in one stop",
         ui::IdCancel,
         {Key(ui::KeyTab), Key(ui::KeyTab)},
         kAcross,
         {},
         Always(CheckOf(kDated)),
         "0"},
        {"Shift+Tab takes a date picker with a check box in one stop",
         kAcross,
         {Key(ui::KeyTab, ui::ShiftHeld), Key(ui::KeyTab, ui::ShiftHeld)},
         ui::IdCancel,
         {},
         Always(CheckOf(kDated)),
         "0"},
        {"Left from a date picker's first field reaches its check box, where Space ticks it",
         kDated,
         {Key(ui::KeyLeft), Key(ui::KeySpace)},
         kDated,
         {{kDated, N::Changed, kNone}},
         Always(CheckOf(kDated)),
         "1"},
        {"Left, Up and Down stay in a date picker's check box; Right goes back to its first field",
         kDated,
         {Key(ui::KeyLeft), Key(ui::KeyLeft), Key(ui::KeyUp), Key(ui::KeyDown), Key(ui::KeyRight), Key(ui::KeyUp)},
         kDated,
         {{kDated, N::Changed, kNone}},
         Always(DateOf(kDated)),
         "2000-1-3"},
        {"Alt+Down on a date picker's check box opens its calendar",
         kDated,
         {Key(ui::KeyLeft), Key(ui::KeyDown, ui::AltHeld), Key(ui::KeyRight), Key(ui::KeyReturn)},
         kDated,
         {{kDated, N::Changed, kNone}},
         Always(DateOf(kDated)),
         "2000-1-3"},
        {"Tab from a date picker's check box leaves the picker",
         kDated,
         {Key(ui::KeyLeft), Key(ui::KeyTab)},
         kAcross,
         {},
         Always(CheckOf(kDated)),
         "0"},
        {"Shift+Tab from a date picker's check box leaves the picker",
         kDated,
         {Key(ui::KeyLeft), Key(ui::KeyTab, ui::ShiftHeld)},
         ui::IdCancel,
         {},
         Always(CheckOf(kDated)),
         "0"},
        {"Right on a tab control opens the next tab and stops at the last",
         kTabs,
         {Key(ui::KeyRight), Key(ui::KeyRight), Key(ui::KeyRight), Key(ui::KeyLeft)},
         kTabs,
         {{kTabs, N::TabChanged, 1}, {kTabs, N::TabChanged, 2}, {kTabs, N::TabChanged, 1}},
         CommandsSent,
         ""},
        {"Ctrl+Page Down and Ctrl+Page Up go to a dialog of tabs as Ctrl+Tab and Ctrl+Shift+Tab from an edit",
         kWord,
         {Key(ui::KeyPageDown, ui::ControlHeld), Key(ui::KeyPageUp, ui::ControlHeld)},
         kWord,
         {},
         PageKeysHeard,
         "Ctrl+Tab Ctrl+Shift+Tab "},
        {"Ctrl+Page Down and Ctrl+Page Up go to the dialog from its tab control too, as Ctrl+Tab does",
         kTabs,
         {Key(ui::KeyPageDown, ui::ControlHeld), Key(ui::KeyTab, ui::ControlHeld), Key(ui::KeyPageUp, ui::ControlHeld)},
         kTabs,
         {},
         PageKeysHeard,
         "Ctrl+Tab Ctrl+Tab Ctrl+Shift+Tab "},
    };
    return rows;
}

// Needs the controls to exist, so both callers run it between Create and Show. None of these
// settings may be reported to the owner: the row test compares everything heard since the dialog
// was made and clears nothing in between.
void Prepare(ui::Dialog& dialog) {
    // Gives the automatic group its tab stop. Up from here goes round the end to Down, and Down
    // from here skips the disabled Both to Clockwise.
    dialog.Item(kAcross).SetCheck(ui::Checked);
    // Nothing but code moves this check. An arrow takes the focus to Second and reports a click
    // there, yet RadiosChecked still reads "First ".
    dialog.Item(kPlainFirst).SetCheck(ui::Checked);
    // The box's text is "3" and no position is set, so the first Up must count from the text: 4,
    // then 5, and a third Up is only asked about. Down pressed and repeated once ends at 1, the
    // other limit.
    dialog.Item(kNumberSpin).SetRange(1, 5);
    // The 7 in the Steps box lies outside this range. The arrows serve to ask for one step up or
    // down, and what the box shows is the owner's affair.
    dialog.Item(kStepsSpin).SetRange(-1, 1);
    // The 5 in the box has room on both sides, so a text that stays the same after Up is due to
    // the arrows being disabled and not to the end of the range.
    dialog.Item(kFrozenSpin).SetRange(0, 9);
    for (const char* item : {"ant", "bee", "cat", "dog"}) dialog.Item(kList).AddItem(item);
    // Starting on the second of four makes each key of the row land somewhere new: Down on 2, End
    // on 3 and Home on 0.
    dialog.Item(kList).SetSelection(1);
    for (const char* item : {"one", "two", "three"}) dialog.Item(kDrop).AddItem(item);
    dialog.Item(kDrop).SetSelection(0);
    dialog.Item(kView).AddColumn("Word", 80);
    for (const char* row : {"apple", "pear", "plum", "fig"}) dialog.Item(kView).AddItem(row);
    // From the first of four rows Down goes to 1. Page Down then stops at the last, 3, which is
    // also the row the double click must name.
    dialog.Item(kView).SetSelection(0);
    for (const char* tab : {"First", "Second", "Third"}) dialog.Item(kTabs).AddItem(tab);
    // With three tabs, two Rights reach 1 and 2, the third reports nothing, and Left comes back to
    // 1.
    dialog.Item(kTabs).SetSelection(0);
    // The rows take the day as the picker's first field and the year as its last: two Ups at the
    // first give 2000-1-4, and one Up at the last gives 2001-1-2. In the open calendar Down adds
    // seven days, to 2000-1-9, and Right adds one, to 2000-1-3.
    dialog.Item(kDate).SetDate({2000, 1, 2});  // a Sunday
    // Setting the date is expected to leave the picker's own box unticked: the rows that only pass
    // through it read "0".
    dialog.Item(kDated).SetDate({2000, 1, 2});
}

// Fills the controls before the first Show, so the dialog comes up already in its starting state.
// The caller hides it again at the end.
void ShowPrepared(ui::Dialog& dialog) {
    ui::test::EnsureApplication();
    dialog.Create();
    Prepare(dialog);
    dialog.Show();
}

// False means that the action could not be carried out, which the caller treats as fatal, since
// what follows would judge a state the row never reached.
bool Do(KeysDialog& dialog, const Act& act) {
    if (act.spin != 0) return ui::test::Spin(dialog, act.spin, +1);
    if (!act.text.empty()) return ui::test::TypeInFocus(dialog, act.text);
    if (act.altLetter != 0) return ui::test::PressAltLetterInFocus(dialog, act.altLetter);
    // The modifier keys are not passed here, so a held key is always a bare one.
    if (act.repeats > 0) return ui::test::HoldKeyInFocus(dialog, act.key, act.repeats);
    return ui::test::PressKeyInFocus(dialog, act.key, act.keyState);
}

// A new dialog for each row keeps one row's checks, dates and records out of the next. The ASSERTs
// leave the whole test when a key cannot be pressed, so the remaining rows then do not run; a
// failed EXPECT lets them go on.
TEST(ControlKeys, EachRowOfTheContractHoldsOnAShownDialog) {
    ui::test::EnsureApplication();
    for (const Row& row : Rows()) {
        // Puts the row's sentence into every failure message below, which would otherwise show the
        // same source line for all rows.
        SCOPED_TRACE(row.behaviour);
        KeysDialog dialog;
        dialog.Create();
        Prepare(dialog);
        dialog.Show();
        ASSERT_TRUE(ui::test::TabTo(dialog, row.start));
        for (const Act& act : row.acts) ASSERT_TRUE(Do(dialog, act));
        EXPECT_TRUE(dialog.Item(row.focusAfter).HasFocus());
        // Includes whatever Prepare, Show and TabTo might have reported, so it also checks that
        // setting controls from code and tabbing to the start stay silent.
        EXPECT_EQ(dialog.heard, row.heard);
        // Two calls: the first makes the reader for this dialog, the second lets it read.
        EXPECT_EQ(row.shown(dialog)(dialog), row.expected);
        dialog.Show(false);
    }
}

// The owner of an automatic group checks a button from code each time the dialog is shown, from
// a stored choice: what the user checked the last time is cleared, as a click clears it.
TEST(ControlKeys, CheckingARadioButtonFromCodeClearsTheRestOfItsGroup) {
    KeysDialog dialog;
    ShowPrepared(dialog);
    // Moves the check from Across to Down as a user would, so there is a user's choice for the
    // code below to replace.
    ASSERT_TRUE(ui::test::Click(dialog, kDown));
    dialog.Show(false);
    // Done while the dialog is hidden, so the clearing of Down cannot depend on the group being on
    // screen.
    dialog.Item(kClockwise).SetCheck(ui::Checked);
    dialog.Show();
    EXPECT_EQ(RadiosChecked(dialog), "Clockwise First ");
    // This group lacks the automatic style, so First stays checked beside Second.
    dialog.Item(kPlainSecond).SetCheck(ui::Checked);
    EXPECT_EQ(RadiosChecked(dialog), "Clockwise First Second ") << "a group its owner checks is left to the owner";
    dialog.Show(false);
}

// The owner checks a button of an automatic group from code while the focus rests on another
// button of it, as a dialog set again from a stored choice does: the focus goes with the check, so
// that the arrows and Tab go on from the checked button. Focus elsewhere in the dialog stays.
TEST(ControlKeys, AGroupCheckedFromCodeTakesTheFocusFromItsUncheckedButton) {
    KeysDialog dialog;
    ShowPrepared(dialog);
    ASSERT_TRUE(ui::test::TabTo(dialog, kAcross));
    dialog.Item(kDown).SetCheck(ui::Checked);
    EXPECT_TRUE(dialog.Item(kDown).HasFocus());
    // Tells the two places apart: from Down this reaches Clockwise, while from Across it would go
    // round the end to Down.
    ASSERT_TRUE(ui::test::PressKeyInFocus(dialog, ui::KeyUp));
    EXPECT_TRUE(dialog.Item(kClockwise).HasFocus()) << "Up goes on from the checked button";
    EXPECT_EQ(RadiosChecked(dialog), "Clockwise First ");

    // Shown again after its owner set it from the stored choice, the dialog hands the focus back
    // to the group at its checked button.
    dialog.Show(false);
    // The focus was on Clockwise when the dialog was hidden, so finding it on Across after Show
    // means it followed the check.
    dialog.Item(kAcross).SetCheck(ui::Checked);
    dialog.Show();
    EXPECT_TRUE(dialog.Item(kAcross).HasFocus());
    // Leaves the group backwards and comes in again, since the focus resting on a button does not
    // yet show that Tab would stop there.
    ASSERT_TRUE(ui::test::PressKeyInFocus(dialog, ui::KeyTab, ui::ShiftHeld));
    ASSERT_TRUE(ui::test::PressKeyInFocus(dialog, ui::KeyTab));
    EXPECT_TRUE(dialog.Item(kAcross).HasFocus()) << "the group's tab stop is the checked button";

    ASSERT_TRUE(ui::test::TabTo(dialog, kWord));
    // The same call as above that pulled the focus along, now with the focus in the Word box,
    // outside the group.
    dialog.Item(kDown).SetCheck(ui::Checked);
    EXPECT_TRUE(dialog.Item(kWord).HasFocus()) << "the focus outside the group stays";
    EXPECT_EQ(RadiosChecked(dialog), "&Down First ");
    dialog.Show(false);
}

// A list box with nothing selected takes Down or Up on its caret row, the first one: a list of one
// entry is chosen from the keys as from the mouse, and a longer one does not pass its first entry.
TEST(ControlKeys, AnArrowInAListWithNothingSelectedSelectsTheFirstEntry) {
    // Both arrows run on a list of one and on a longer one, and all expect row 0. Row 1 after Down
    // in the longer list would mean that its first entry had been passed over.
    const struct {
        std::vector<std::string> items;
        int key;
        std::vector<int> heard;  // the rows reported selected
    } cases[] = {
        {{"ant"}, ui::KeyDown, {0}},
        {{"ant"}, ui::KeyUp, {0}},
        {{"ant", "bee", "cat"}, ui::KeyDown, {0}},
        {{"ant", "bee", "cat"}, ui::KeyUp, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.items.size()) + " entries, key " + std::to_string(c.key));
        KeysDialog dialog;
        ShowPrepared(dialog);
        // Removes the four entries and the selection that ShowPrepared set. The entries added next
        // must not bring a selection with them, which the assertion on -1 makes sure of before any
        // key is pressed.
        dialog.Item(kList).ClearItems();
        for (const std::string& item : c.items) dialog.Item(kList).AddItem(item);
        ASSERT_EQ(dialog.Item(kList).Selection(), -1);
        ASSERT_TRUE(ui::test::TabTo(dialog, kList));
        // Drops anything reported while the list was refilled and the focus moved, so that only
        // the arrow is judged.
        dialog.heard.clear();
        ASSERT_TRUE(ui::test::PressKeyInFocus(dialog, c.key));
        // Keeps the list's own selection reports and leaves out other notifications, so the test
        // stays about which rows were selected and how often.
        std::vector<int> heard;
        for (const Heard& each : dialog.heard)
            if (each.id == kList && each.what == Notification::SelectionChanged) heard.push_back(each.value);
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(dialog.Item(kList).Selection(), 0);
        // The next Down moves on as usual.
        ASSERT_TRUE(ui::test::PressKeyInFocus(dialog, ui::KeyDown));
        // The first arrow left a real selection on row 0, so Down now goes to 1, or stays at 0
        // when there is just one entry.
        EXPECT_EQ(dialog.Item(kList).Selection(), c.items.size() > 1 ? 1 : 0);
        dialog.Show(false);
    }
}

// The default button is drawn framed whether it has the focus or not: the focus shows inside it.
TEST(ControlKeys, TheDefaultButtonShowsWhetherItHasTheFocus) {
    KeysDialog dialog;
    ShowPrepared(dialog);
    // Takes a new picture on each call and cuts out the OK button row by row. The right and bottom
    // edges are exclusive. The bounds do not change, so two pictures can be compared pixel by
    // pixel.
    const auto face = [&] {
        const Rect bounds = dialog.Item(ui::IdOk).Bounds();
        std::vector<ui::Colour> pixels;
        const auto grab = dialog.Grab();
        for (int y = bounds.top; y < bounds.bottom; ++y)
            for (int x = bounds.left; x < bounds.right; ++x) pixels.push_back(grab.Pixel(x, y));
        return pixels;
    };
    // Go stands just before OK in the template, so a single Tab gives OK the focus.
    ASSERT_TRUE(ui::test::TabTo(dialog, kGo));
    const std::vector<ui::Colour> away = face();
    ASSERT_TRUE(ui::test::PressKeyInFocus(dialog, ui::KeyTab));
    ASSERT_TRUE(dialog.Item(ui::IdOk).HasFocus());
    // Guards the comparison at the end: without a visible difference here, equal pictures would
    // say nothing about the focus.
    EXPECT_NE(face(), away);
    // The focus goes on to the date picker. The first picture was taken with it on another push
    // button, so OK must look the same whichever kind of control has the focus.
    ASSERT_TRUE(ui::test::PressKeyInFocus(dialog, ui::KeyTab));
    EXPECT_EQ(face(), away);
    dialog.Show(false);
}

enum : int { kOpen = 401, kFirstBox = 402 };

// A dialog whose one button opens another, whose first control is a check box.
ui::DialogTemplate OpenerTemplate() {
    return ui::DialogTemplate{620, "Opener", Rect{0, 0, 120, 40},
                              {},  false,    {{ControlKind::PushButton, kOpen, "Open", Rect{7, 7, 67, 21}}}};
}
// With two controls, two Tabs lead from the check box to Cancel and back, which is how the test
// gets the box drawn after keyboard use.
ui::DialogTemplate OpenedTemplate() {
    return ui::DialogTemplate{621,
                              "Opened",
                              Rect{0, 0, 160, 60},
                              {},
                              false,
                              {{ControlKind::CheckBox, kFirstBox, "Frame me", Rect{7, 7, 100, 19}, kAuto},
                               {ControlKind::PushButton, ui::IdCancel, "Cancel", Rect{100, 40, 150, 54}}}};
}

// Keeps a reference to the dialog it opens, so that dialog has to outlive it; the test declares it
// first for that reason. Show returns at once, and the test goes on with both dialogs on the
// screen.
class Opener : public ui::Dialog {
public:
    explicit Opener(ui::Dialog& opened) : Dialog(nullptr, OpenerTemplate()), opened_(opened) {}
    bool OnCommand(int id) override {
        if (id != kOpen) return Dialog::OnCommand(id);
        opened_.Show();
        return true;
    }

private:
    ui::Dialog& opened_;
};

// The check box as the opened dialog draws it now.
std::vector<ui::Colour> BoxAsDrawn(const ui::Dialog& dialog) {
    const Rect bounds = dialog.Item(kFirstBox).Bounds();
    const auto grab = dialog.Grab();
    std::vector<ui::Colour> pixels;
    for (int y = bounds.top; y < bounds.bottom; ++y)
        for (int x = bounds.left; x < bounds.right; ++x) pixels.push_back(grab.Pixel(x, y));
    return pixels;
}

// A dialog opened from the keyboard frames its first control at once, as it does once Tab has
// gone round; one opened with the mouse shows no frame until a key moves the focus.
TEST(ControlKeys, ADialogOpenedByAKeyShowsTheFocusFrameAtOnce) {
    ui::test::EnsureApplication();
    ui::Dialog opened(nullptr, OpenedTemplate());
    opened.Create();
    Opener opener(opened);
    opener.Create();
    opener.Show();

    ASSERT_TRUE(ui::test::Click(opener, kOpen));
    ASSERT_TRUE(opened.IsVisible());
    ASSERT_TRUE(opened.Item(kFirstBox).HasFocus());
    // Taken before any key is pressed in the opened dialog, as the keys below bring the frame out.
    const std::vector<ui::Colour> byMouse = BoxAsDrawn(opened);
    ASSERT_TRUE(ui::test::PressKeyInFocus(opened, ui::KeyTab));
    ASSERT_TRUE(ui::test::PressKeyInFocus(opened, ui::KeyTab));
    ASSERT_TRUE(opened.Item(kFirstBox).HasFocus());
    const std::vector<ui::Colour> framed = BoxAsDrawn(opened);
    EXPECT_NE(byMouse, framed) << "opened with the mouse, the box shows no frame";
    // The same dialog is hidden and opened a second time, so the pictures of both openings come
    // from one box in one place.
    opened.Show(false);

    ASSERT_TRUE(ui::test::TabTo(opener, kOpen));
    // The press that opens the dialog is itself the keyboard use: no key follows before the
    // picture, which must already equal the one taken after the two Tabs.
    ASSERT_TRUE(ui::test::PressKeyInFocus(opener, ui::KeySpace));
    ASSERT_TRUE(opened.IsVisible());
    ASSERT_TRUE(opened.Item(kFirstBox).HasFocus());
    EXPECT_EQ(BoxAsDrawn(opened), framed);
    opened.Show(false);
    opener.Show(false);
}

// A date is typed into a picker field by field, with or without its check box, whatever order the
// locale's long date puts the fields in: one field takes a typed day, one a typed year of four
// digits, and the date keeps what was typed when Tab leaves it. A date shows no weekday's name,
// which would contradict every typed day.
TEST(ControlKeys, ADateIsTypedIntoAPickerFieldByField) {
    // The pickers are not filled by Prepare here; the starting date is handed to the typing helper
    // together with each text.
    ui::test::EnsureApplication();
    KeysDialog dialog;
    dialog.Create();
    dialog.Show();
    // Day and month both start at 1, so a typed 15 or 3 shows clearly which field took it.
    const ui::Date start{2001, 1, 1};
    const struct {
        const char* typed;
        ui::Date expected;
    } typings[] = {{"15", {2001, 1, 15}}, {"2099", {2099, 1, 1}}, {"3", {2001, 1, 3}}};
    for (const int id : {kDate, kDated}) {
        for (const auto& typing : typings) {
            // Tries the same text in the picker's fields in turn and collects the dates that come
            // out, so the test need not know where the locale puts the day or the year.
            const std::vector<ui::Date> dates = ui::test::DatesTypedIntoEachField(dialog, id, start, typing.typed);
            // One matching date is enough. "15" must give 2001-1-15 from the day's field, "2099"
            // must give 2099-1-1 from the year's, and what the other fields make of the text is
            // not judged.
            EXPECT_NE(std::find(dates.begin(), dates.end(), typing.expected), dates.end()) << id << " " << typing.typed;
        }
    }
}

}  // namespace
