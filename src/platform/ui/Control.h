#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/LogFont.h"
#include "platform/ui/Colour.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Geometry.h"

namespace ui {

namespace detail {
struct ControlCore;
}

// A calendar day as date pickers show it.
struct Date {
    int year = 2000;
    int month = 1;
    int day = 1;
    bool operator==(const Date&) const = default;
};

// Check states of check boxes and radio buttons.
enum CheckState : int { Unchecked = 0, Checked = 1, Indeterminate = 2 };

// One line of a header item that the owner draws (see ListView header drawing).
struct HeaderLine {
    Point from;
    Point to;  // not painted, as a line's end point
    bool light = true;
};

struct HeaderItemDrawing {
    std::vector<HeaderLine> lines;
    Rect titleArea;
    std::string title;
};

// Asked for each header item while it paints: its index, rectangle, whether it is pressed and the
// header font's average character width; none leaves the item to the header's own painting.
using HeaderItemDrawer =
    std::function<std::optional<HeaderItemDrawing>(int column, const Rect& item, bool pressed, int averageCharWidth)>;

// Whether an edit uses the key itself: the caret keys, Delete and Backspace, select all, the
// clipboard's keys, undo, redo, and Ctrl+K deleting to the end of the line; in a read-only edit
// only those that change no text.
bool IsEditingKey(int key, unsigned keyState, bool readOnly = false);

// A control of a dialog, addressed by id. Every setter is silent: no notification reaches the owner
// (an edit told to report every text change excepted).
class Control {
public:
    explicit Control(detail::ControlCore& core) : core_(&core) {}

    int Id() const;
    ControlKind Kind() const;

    // All kinds.
    void SetText(const std::string& text);
    std::string Text() const;
    void Show(bool show);
    bool IsVisible() const;  // shown, whether or not its dialog is on screen
    void Enable(bool enable);
    bool IsEnabled() const;
    void SetFocus();
    bool HasFocus() const;
    Rect Bounds() const;  // in the dialog's client pixels
    void SetBounds(const Rect& client);
    void SetToolTip(const std::string& tip);
    std::string ToolTip() const;
    // Shows the control's text in that font (height in pixels).
    void SetFont(const platform::LogFont& font);
    platform::LogFont Font() const;
    // The height of a line of text in the font the control shows, in pixels.
    int TextLineHeight() const;
    // Draws the control's text (an edit's, a combo's edit's) in that colour.
    void SetTextColour(Colour colour);
    Colour TextColour() const;
    // Statics, check boxes, radio buttons, push buttons and disabled single-line edits: whether the
    // caption or text shows whole inside the control's rectangle, measured with the font it is
    // drawn in (others: always true).
    bool CaptionFits() const;
    // Statics: a link looks underlined under a hand cursor and reports clicks.
    void SetLinkLook(bool link);
    bool IsLinkLook() const;
    // Edits: shows a path with its middle replaced by an ellipsis so that it fits; the file name stays.
    void SetCompactPath(const std::string& path);

    // Check boxes, radio buttons and the check box of a date picker.
    void SetCheck(int state);
    int Check() const;
    // Whether a click checks the button (or turns the check box) by itself, not left to its owner.
    bool ChecksItself() const;
    // Radio buttons: whether Tab stops at this one, its group's one stop (the checked button, else
    // the group's first).
    bool IsGroupTabStop() const;
    // Push buttons: shown pressed (true) or released.
    void SetPressed(bool pressed);
    bool IsPressed() const;
    bool IsDefault() const;

    // Edits (the selection calls also reach the edit of a combo box).
    // Single- and multi-line edits: from now on every change of the text is reported, the setters'
    // as well as the user's, so that an owner that tells its own changes apart sees the rest.
    void ReportEveryTextChange();
    void SetLimit(int characters);
    void SetReadOnly(bool readOnly);
    void SelectAll();
    bool IsAllSelected() const;
    // The selected characters [start, end); with nothing selected both are the caret's place.
    void SetEditSelection(int start, int end);
    std::pair<int, int> EditSelection() const;
    // Edits: the selection moved to the clipboard, and the clipboard's text typed over the selection.
    void CutSelection();
    void PasteClipboard();
    // Whether the key is one of the edit's own (IsEditingKey); false for a control that is no edit.
    bool OwnsEditingKey(int key, unsigned keyState) const;

    // Lists, combos and tab controls: items by index.
    int AddItem(const std::string& text);
    void InsertItem(int index, const std::string& text);
    void DeleteItem(int index);
    void ClearItems();
    int ItemCount() const;
    std::string ItemText(int index) const;
    void SetItemText(int index, const std::string& text);  // list boxes and icon lists
    // The first item whose text is exactly the given one, letter case ignored; -1 for none.
    int FindExact(const std::string& text) const;
    void SetSelection(int index);  // -1 selects nothing
    int Selection() const;
    // Extended-selection list boxes and list views.
    void SetItemSelected(int index, bool selected);
    bool IsItemSelected(int index) const;
    // List views: the selected rows in ascending order, and setting them all at once.
    std::vector<int> SelectedItems() const;
    void SetSelectedItems(const std::vector<int>& rows);
    // List views and list boxes: the row with the focus rectangle (the caret), -1 for none; setting
    // it leaves the selection alone.
    int FocusedItem() const;
    void SetFocusedItem(int row);
    // Icon lists: the item shows the picture registered for the bitmap id (platform/ui/Image.h).
    void SetItemImage(int index, int bitmapId);
    int ItemImage(int index) const;
    // Icon lists: the item's rectangle in the list's client pixels.
    Rect ItemRect(int index) const;
    void SetItemToolTip(int index, const std::string& tip);  // tab controls
    // List boxes: the tip of the row the mouse rests on, asked for each time a tip is wanted; the
    // row is -1 below the last row.
    void SetRowToolTips(std::function<std::string(int row)> tips);
    std::string ItemToolTip(int index) const;
    void SetTopIndex(int index);
    int TopIndex() const;
    int ItemHeight() const;

    // Up-downs and progress bars.
    void SetRange(int low, int high);
    int RangeLow() const;
    int RangeHigh() const;
    void SetPosition(int position);
    int Position() const;

    // Report list views.
    void AddColumn(const std::string& title, int width);
    void DeleteColumn(int column);
    int ColumnCount() const;
    void SetColumnWidth(int column, int width);
    int ColumnWidth(int column) const;
    // The size of a line of text in the font of the list's column titles.
    Size HeaderTextSize(const std::string& text) const;
    // The width a column needs to show the text of a row whole, its margins included.
    int CellWidthFor(const std::string& text) const;
    // The column under a point of the header (client pixels of the list), -1 for none.
    int ColumnAt(int x) const;
    // The row's rectangle in the list's client pixels (empty when the row is not on screen).
    Rect RowRect(int row) const;
    // Off: changes are not painted until it is turned on again.
    void SetRedraw(bool redraw);
    void SetRowCount(int rows);  // virtual rows: their texts are asked for (ItemTextNeeded)
    int RowCount() const;
    std::string RowText(int row, int column) const;
    void SetRowText(int row, int column, const std::string& text);  // kept rows only
    void RefreshRows();
    void EnsureVisible(int row);
    void SetHeaderDrawer(HeaderItemDrawer drawer);
    // The column shown at each place from the left (columns counted in the order added); setting
    // an order that is not a permutation of the columns changes nothing.
    std::vector<int> ColumnOrder() const;
    void SetColumnOrder(const std::vector<int>& order);
    // The background of every cell of a column; none gives back the list's own.
    void SetColumnBackground(int column, std::optional<Colour> colour);
    std::optional<Colour> ColumnBackground(int column) const;

    // Date pickers.
    void SetDate(const Date& date);
    Date GetDate() const;
    Rect HeaderItemRect(int column) const;
    // A screen point in the control's client pixels (a list view's header included).
    Point ScreenToClient(Point screen) const;
    Point ClientToScreen(Point client) const;

    // Owner-drawn push buttons: a colour swatch, a font sample, or a blank face (both empty).
    void SetSwatch(std::optional<Colour> colour);
    void SetSample(const std::string& text, const platform::LogFont& font, Colour textColour, Colour background);
    void ClearFace();

    detail::ControlCore& Core() const { return *core_; }

private:
    detail::ControlCore* core_;
};

}  // namespace ui
