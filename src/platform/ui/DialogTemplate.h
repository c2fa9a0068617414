#pragma once
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/TitleBar.h"

namespace ui {

enum class ControlKind {
    Static,
    Edit,
    MultiLineEdit,
    CheckBox,
    RadioButton,
    PushButton,
    GroupBox,
    ComboBox,      // an edit with a drop-down list
    DropDownList,  // a drop-down list only
    ListBox,
    UpDown,
    TabControl,
    ListView,  // report view with columns
    ProgressBar,
    RichEdit,    // formatted text; see platform/ui/RichEdit.h
    DatePicker,  // a date in the locale's long format with a drop-down calendar
    IconList,    // items as large icons with their labels below, one selected; labels edited in place
    TreeView,    // items under items; see platform/ui/TreeView.h
};

// Style bits of a control template.
enum ControlStyle : unsigned {
    StyleNone = 0,
    StyleDefault = 1u << 0,  // the default push button (Enter)
    StyleGroup = 1u << 1,    // starts a group of radio buttons
    StyleReadOnly = 1u << 2,
    StyleNumber = 1u << 3,      // edit takes digits only
    StyleThreeState = 1u << 4,  // check box with an indeterminate state
    StyleAutoCheck = 1u << 5,   // check box or radio button changes its state on a click
    StylePushLike = 1u << 6,
    StyleSort = 1u << 7,         // list and combo keep their items sorted
    StyleExtendedSel = 1u << 8,  // list box with several selected items
    StyleNotify = 1u << 9,       // static reports clicks (link style)
    StyleDisabled = 1u << 10,
    StyleHidden = 1u << 11,
    StyleSetBuddyInt = 1u << 12,  // up-down writes its position into its buddy
    StyleOwnerDraw = 1u << 13,    // push button face painted by the layer from a swatch or sample
    StyleCentre = 1u << 14,
    StyleRight = 1u << 15,
    StyleBitmap = 1u << 16,             // radio button shown as a face with the picture registered for its id
    StyleMovableColumns = 1u << 17,     // list view: the user drags column headers to new places
    StyleEnterDoubleClicks = 1u << 18,  // list view: Enter reports a double click on the focused row
    StyleDateCheckBox = 1u << 19,       // date picker: a check box says whether the date counts
    StyleWarningIcon = 1u << 20,        // static: the desktop's warning icon in place of a text
    StyleMultipleSel = 1u << 21,        // list box: each click takes its item in or out of the selection
    StyleProgramIcon = 1u << 22,        // static: the program's icon in place of a text
    StyleNoHideSel = 1u << 23,          // edit: the selection stays shown while another control has the focus
    StyleVScroll = 1u << 24,            // multi-line edit: the vertical scroll bar shows whether needed or not
    StyleBorderless = 1u << 25,         // edit: drawn without its frame, as a line of text on the dialog
    StyleTop = 1u << 26,                // static: the text starts at the top of its box, not its middle
};

struct ControlTemplate {
    ControlKind kind = ControlKind::Static;
    int id = 0;
    std::string text;
    Rect dialogUnits;  // left, top, right, bottom in dialog units
    unsigned style = StyleNone;
    int buddyId = 0;  // up-down: the edit it drives
};

struct DialogFont {
    std::string face = "Tahoma";
    int pointSize = 8;
};

struct DialogTemplate {
    int resourceId = 0;
    std::string caption;
    Rect dialogUnits;  // client size in dialog units (left and top ignored)
    DialogFont font;
    bool resizable = false;
    std::vector<ControlTemplate> controls;
    TitleBar titleBar = TitleBar::SystemMenu;
};

// Command ids of the standard buttons.
enum StandardId : int {
    IdOk = 1,
    IdCancel = 2,
    IdAbort = 3,
    IdRetry = 4,
    IdIgnore = 5,
    IdYes = 6,
    IdNo = 7,
    IdHelp = 9,
};

}  // namespace ui
