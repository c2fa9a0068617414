// What a user's hand does, for tests: mouse presses and releases at the on-screen point of a control,
// its row, item, header section or character, and keys to the focused widget. Every event goes in
// through the window system's entry, so the toolkit routes it as a real one: to the widget under
// the point, past modal windows and open popups, and through the shortcut handling first. An action
// refuses, as a user's click would land elsewhere, when its window is not on screen or the point is
// hidden, outside the control or covered by another widget.
#include <qpa/qplatformdrag.h>
#include <qpa/qwindowsysteminterface.h>
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionToolBar>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

#include "platform/ui/ControlWidgets.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/KeyboardLocks.h"
#include "platform/ui/QtText.h"
#include "platform/ui/TestHooks.h"
#include "platform/ui/Testing.h"
#include "platform/ui/WindowCore.h"

namespace ui::test {

namespace {

constexpr int kExposeWaitMilliseconds = 5000;
// Longer than the toolkit takes to hide a tip that is no longer wanted.
constexpr int kTipGoneMilliseconds = 400;

// The control a user could act on now, or null.
detail::ControlCore* Usable(Dialog& dialog, int id) {
    if (!dialog.HasItem(id)) return nullptr;
    const Control control = dialog.Item(id);
    if (!control.IsVisible() || !control.IsEnabled()) return nullptr;
    return &control.Core();
}

// Whether a modal window other than the widget's own (or one it opened) takes the input now. A
// window that belongs to the modal one (made transient for it) takes input as the modal one does.
bool BlockedByModal(const QWidget* top) {
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return false;
    for (const QWidget* w = top; w != nullptr; w = w->parentWidget()) {
        if (w == modal) return false;
    }
    const QWindow* modalWindow = modal->windowHandle();
    const QWindow* window = top->windowHandle();
    return modalWindow == nullptr || window == nullptr || !modalWindow->isAncestorOf(window);
}

// The window that holds the widget, once it is on screen and laid out; null when it is not shown.
QWindow* ShownWindow(QWidget* widget) {
    QWidget* top = widget->window();
    if (!top->isVisible() || !QTest::qWaitForWindowExposed(top, kExposeWaitMilliseconds)) return nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return BlockedByModal(top) ? nullptr : top->windowHandle();
}

// Where a press at a point of the widget enters its window, or none when a user could not press there.
struct Spot {
    QWindow* window = nullptr;
    QPoint at;
};

std::optional<Spot> Reach(QWidget* widget, QPoint local) {
    if (widget == nullptr || !widget->isVisible() || !widget->isEnabled() || widget->width() <= 0 ||
        widget->height() <= 0)
        return std::nullopt;
    QWindow* window = ShownWindow(widget);
    if (window == nullptr || !widget->rect().contains(local)) return std::nullopt;
    QWidget* top = widget->window();
    const QPoint at = widget->mapTo(top, local);
    const QWidget* hit = top->childAt(at);
    if (hit == nullptr) hit = top;
    // Whatever lies over the point takes the press: a covering widget, or a parent clipping it away.
    if (hit != widget && !widget->isAncestorOf(hit)) return std::nullopt;
    return Spot{window, at};
}

// The window is brought to the front as a click on it would, so that its keys reach it.
QWindow* ActiveWindowOf(QWidget* widget) {
    QWindow* window = widget->isVisible() ? ShownWindow(widget) : nullptr;
    if (window == nullptr) return nullptr;
    QWidget* top = widget->window();
    if (QApplication::activeWindow() != top && QApplication::activePopupWidget() == nullptr) {
        // The screenless platform keeps a window hidden while active as its focus window and tells
        // nobody when that window is activated again: shown again, it would never become the active
        // one. A window system ends the old activation before it starts the new one.
        if (QGuiApplication::focusWindow() == window)
            QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
                nullptr, Qt::ActiveWindowFocusReason);
        top->activateWindow();
        // Waiting for the window's own activation would not do: a window kept above another counts as
        // active while that one is, and the keys would still go to the other.
        static_cast<void>(
            QTest::qWaitFor([top] { return QApplication::activeWindow() == top; }, kExposeWaitMilliseconds));
    }
    return window;
}

bool MouseAt(QWidget* widget, QPoint local, QTest::MouseAction action, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const std::optional<Spot> spot = Reach(widget, local);
    // The press brings its window to the front, as the window manager does.
    if (!spot || ActiveWindowOf(widget) == nullptr) return false;
    QTest::mouseEvent(action, spot->window, button, modifiers, spot->at);
    return true;
}

bool ClickAt(QWidget* widget, QPoint local, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return MouseAt(widget, local, QTest::MouseClick, Qt::LeftButton, modifiers);
}

bool ClickMiddle(QWidget* widget) { return widget != nullptr && ClickAt(widget, widget->rect().center()); }

// The menu key asks for the context menu of the focused widget, at its middle, as the window
// system does; the screenless platform of the tests has no window system to do it.
void AskForContextMenu() {
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr || QGuiApplication::platformName() != QStringLiteral("offscreen")) return;
    const QPoint middle = focused->rect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, middle, focused->mapToGlobal(middle));
    QApplication::sendEvent(focused, &request);
}

bool KeyInto(QWidget* widget, int qtKey, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
    QWindow* window = ActiveWindowOf(widget);
    if (window == nullptr) return false;
    // Tab types a tab character as a keyboard's Tab does, so an editor that takes it shows so.
    const bool typesTab = qtKey == Qt::Key_Tab && text.isEmpty() && (modifiers & Qt::ControlModifier) == 0;
    QTest::sendKeyEvent(QTest::Click, window, static_cast<Qt::Key>(qtKey), typesTab ? QStringLiteral("\t") : text,
                        modifiers);
    if (qtKey == Qt::Key_Menu) AskForContextMenu();
    return true;
}

// The key a character is typed with; the toolkit's codes for Latin-1 are the capital's code point.
int KeyOfCharacter(QChar c) {
    constexpr char16_t kLastLatin1 = 0xff;
    const char16_t upper = c.toUpper().unicode();
    return upper <= kLastLatin1 ? upper : 0;
}

void TypeKeys(QWidget* focused, const std::string& text) {
    for (const QChar c : detail::ToQt(text)) {
        if (c == QLatin1Char('\n'))
            KeyInto(focused, Qt::Key_Return, Qt::NoModifier);
        else
            KeyInto(focused, KeyOfCharacter(c), Qt::NoModifier, QString(c));
    }
}

int QtKeyOf(int key) {
    if (key >= 'A' && key <= 'Z') return Qt::Key_A + (key - 'A');
    if (key >= '0' && key <= '9') return Qt::Key_0 + (key - '0');
    if (key >= KeyF1 && key < KeyF1 + 24) return Qt::Key_F1 + (key - KeyF1);
    switch (key) {
        case KeyBack:
            return Qt::Key_Backspace;
        case KeyTab:
            return Qt::Key_Tab;
        case KeyReturn:
            return Qt::Key_Return;
        case KeyEscape:
            return Qt::Key_Escape;
        case KeySpace:
            return Qt::Key_Space;
        case KeyPageUp:
            return Qt::Key_PageUp;
        case KeyPageDown:
            return Qt::Key_PageDown;
        case KeyEnd:
            return Qt::Key_End;
        case KeyHome:
            return Qt::Key_Home;
        case KeyLeft:
            return Qt::Key_Left;
        case KeyUp:
            return Qt::Key_Up;
        case KeyRight:
            return Qt::Key_Right;
        case KeyDown:
            return Qt::Key_Down;
        case KeyDelete:
            return Qt::Key_Delete;
        case KeyInsert:
            return Qt::Key_Insert;
        case KeySubtract:
            return Qt::Key_Minus;
        case KeyApps:
            return Qt::Key_Menu;
        case KeyAlt:
            return Qt::Key_Alt;
        default:
            return 0;
    }
}

Qt::KeyboardModifiers ModifiersOf(unsigned keyState) {
    Qt::KeyboardModifiers modifiers;
    if ((keyState & ShiftHeld) != 0) modifiers |= Qt::ShiftModifier;
    if ((keyState & ControlHeld) != 0) modifiers |= Qt::ControlModifier;
    if ((keyState & AltHeld) != 0) modifiers |= Qt::AltModifier;
    return modifiers;
}

// Check boxes and radio buttons are clicked on their box, push buttons and the rest in the middle.
QPoint ClickPointOf(QAbstractButton& button) {
    const bool check = qobject_cast<QCheckBox*>(&button) != nullptr;
    const bool radio = qobject_cast<QRadioButton*>(&button) != nullptr;
    if (!check && !radio) return button.rect().center();
    QStyleOptionButton option;
    option.initFrom(&button);
    const QStyle::SubElement box = check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator;
    return button.style()->subElementRect(box, &option, &button).center();
}

// Rows of a view are scrolled into sight first, as a user would before clicking one.
QPoint RowPoint(QAbstractItemView& view, const QModelIndex& index) {
    view.scrollTo(index);
    return view.visualRect(index).center();
}

// The leftmost column a user sees in a report list view.
int FirstShownColumn(const QTreeView& view) {
    const QHeaderView& header = *view.header();
    for (int visual = 0; visual < header.count(); ++visual) {
        const int logical = header.logicalIndex(visual);
        if (!header.isSectionHidden(logical) && header.sectionSize(logical) > 0) return logical;
    }
    return 0;
}

// The row's item of a list, list view or tree in display order, scrolled into sight: the view's
// viewport and the point in it; none when there is no such row.
struct RowSpot {
    QWidget* area = nullptr;
    QPoint point;
};

std::optional<RowSpot> RowSpotOf(detail::ControlCore& control, int index) {
    if (index < 0) return std::nullopt;
    QWidget* widget = control.widget;
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
        if (index >= list->count()) return std::nullopt;
        return RowSpot{list->viewport(), RowPoint(*list, list->model()->index(index, 0))};
    }
    if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
        QTreeWidgetItemIterator it(tree);
        for (int n = 0; n < index && *it != nullptr; ++n) ++it;
        if (*it == nullptr) return std::nullopt;
        tree->scrollToItem(*it);
        return RowSpot{tree->viewport(), tree->visualItemRect(*it).center()};
    }
    if (auto* view = qobject_cast<QTreeView*>(widget)) {
        if (control.rows == nullptr || index >= control.rows->rowCount({})) return std::nullopt;
        return RowSpot{view->viewport(), RowPoint(*view, control.rows->index(index, FirstShownColumn(*view)))};
    }
    return std::nullopt;
}

// The middle of the drop-down arrow of a combo box, or of a date edit that drops a calendar.
QPoint DropArrowOf(QWidget& widget, bool editable) {
    QStyleOptionComboBox option;
    option.initFrom(&widget);
    option.editable = editable;
    option.subControls = QStyle::SC_All;
    return widget.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &widget).center();
}

// Opens the combo's list with a click on its arrow, moves to the item with the arrow keys and takes
// it with Enter, as a user choosing without the mouse wheel does.
bool ChooseInCombo(QComboBox& combo, int index) {
    if (index < 0 || index >= combo.count()) return false;
    if (!ClickAt(&combo, combo.isEditable() ? DropArrowOf(combo, true) : combo.rect().center())) return false;
    QAbstractItemView* list = combo.view();
    if (list == nullptr || !list->isVisible()) return false;
    KeyInto(list, Qt::Key_Home, Qt::NoModifier);
    for (int n = 0; n < index; ++n) KeyInto(list, Qt::Key_Down, Qt::NoModifier);
    KeyInto(list, Qt::Key_Return, Qt::NoModifier);
    return !list->isVisible();
}

// Gives the widget the focus as the Tab key does when a user reaches it, unless the focus is in it.
void FocusAsByTab(QWidget* widget) {
    const QWidget* focused = widget->window()->focusWidget();
    if (focused != widget && !widget->isAncestorOf(focused)) widget->setFocus(Qt::TabFocusReason);
}

// Selects the whole text of an edit with the keys, so that what is typed next replaces it.
void SelectAllByKeys(QWidget* edit) {
    if (qobject_cast<QLineEdit*>(edit) != nullptr) {
        KeyInto(edit, Qt::Key_Home, Qt::NoModifier);
        KeyInto(edit, Qt::Key_End, Qt::ShiftModifier);
    } else {
        KeyInto(edit, Qt::Key_Home, Qt::ControlModifier);
        KeyInto(edit, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    }
}

// An edit's typing area and whether it takes typing; null when it is no edit.
QWidget* TypingArea(QWidget* widget, bool& readOnly) {
    if (auto* combo = qobject_cast<QComboBox*>(widget)) widget = combo->lineEdit();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        readOnly = edit->isReadOnly();
        return edit;
    }
    if (auto* multi = qobject_cast<QPlainTextEdit*>(widget)) {
        readOnly = multi->isReadOnly();
        return multi->viewport();
    }
    if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
        readOnly = rich->isReadOnly();
        return rich->viewport();
    }
    return nullptr;
}

}  // namespace

bool Reachable(Dialog& dialog, int id) {
    detail::ControlCore* control = Usable(dialog, id);
    return control != nullptr && Reach(control->widget, control->widget->rect().center()).has_value();
}

bool Click(Dialog& dialog, int id) {
    detail::ControlCore* control = Usable(dialog, id);
    if (control == nullptr) return false;
    QWidget* widget = control->widget;
    if (auto* picker = dynamic_cast<detail::DatePickerWidget*>(widget)) {
        return picker->box != nullptr && ClickAt(picker->box, ClickPointOf(*picker->box));
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return ClickAt(button, ClickPointOf(*button));
    // A combo box with an edit is clicked in its typing area, which puts the caret there.
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo != nullptr && combo->lineEdit() != nullptr)
        return ClickMiddle(combo->lineEdit());
    // A hand may click any text; only a static that notifies reports it.
    const bool clickable = control->kind == ControlKind::Edit || control->kind == ControlKind::Static;
    return clickable && ClickMiddle(widget);
}

bool Type(Dialog& dialog, int id, const std::string& text) {
    detail::ControlCore* control = Usable(dialog, id);
    if (control == nullptr) return false;
    bool readOnly = false;
    QWidget* area = TypingArea(control->widget, readOnly);
    if (area == nullptr || readOnly || !ClickMiddle(area)) return false;
    SelectAllByKeys(area);
    if (text.empty()) KeyInto(area, Qt::Key_Delete, Qt::NoModifier);
    TypeKeys(area, text);
    return true;
}

namespace {

// Where a mouse press on a rich edit's character lands: its viewport and the point just right of
// the character's centre.
std::optional<RowSpot> PointAtCharacter(Dialog& dialog, int id, int position) {
    detail::ControlCore* control = Usable(dialog, id);
    auto* rich = control != nullptr ? qobject_cast<QTextEdit*>(control->widget.data()) : nullptr;
    if (rich == nullptr) return std::nullopt;
    QTextCursor at(rich->document());
    at.setPosition(std::clamp(position, 0, rich->document()->characterCount() - 1));
    const QRect box = rich->cursorRect(at);
    return RowSpot{rich->viewport(), QPoint(box.center().x() + 1, box.center().y())};
}

}  // namespace

bool ClickAtCharacter(Dialog& dialog, int id, int position) {
    const std::optional<RowSpot> spot = PointAtCharacter(dialog, id, position);
    return spot && ClickAt(spot->area, spot->point);
}

bool PressAtCharacter(Dialog& dialog, int id, int position) {
    const std::optional<RowSpot> spot = PointAtCharacter(dialog, id, position);
    return spot && MouseAt(spot->area, spot->point, QTest::MousePress);
}

bool ReleaseAtCharacter(Dialog& dialog, int id, int position) {
    const std::optional<RowSpot> spot = PointAtCharacter(dialog, id, position);
    return spot && MouseAt(spot->area, spot->point, QTest::MouseRelease);
}

bool DoubleClickAtCharacter(Dialog& dialog, int id, int position, unsigned keyState) {
    const std::optional<RowSpot> spot = PointAtCharacter(dialog, id, position);
    return spot && MouseAt(spot->area, spot->point, QTest::MouseDClick, Qt::LeftButton, ModifiersOf(keyState));
}

bool TypeAtCaret(Dialog& dialog, int id, const std::string& text) {
    detail::ControlCore* control = Usable(dialog, id);
    auto* rich = control != nullptr ? qobject_cast<QTextEdit*>(control->widget.data()) : nullptr;
    if (rich == nullptr || rich->isReadOnly() || ActiveWindowOf(rich) == nullptr) return false;
    FocusAsByTab(rich);
    TypeKeys(rich, text);
    return true;
}

bool Choose(Dialog& dialog, int id, int index) {
    detail::ControlCore* control = Usable(dialog, id);
    if (control == nullptr) return false;
    if (auto* combo = qobject_cast<QComboBox*>(control->widget.data())) return ChooseInCombo(*combo, index);
    if (auto* tabs = qobject_cast<QTabBar*>(control->widget.data())) {
        if (index < 0 || index >= tabs->count()) return false;
        return ClickAt(tabs, tabs->tabRect(index).center());
    }
    const std::optional<RowSpot> spot = RowSpotOf(*control, index);
    return spot && ClickAt(spot->area, spot->point);
}

bool DoubleClick(Dialog& dialog, int id, int index) {
    detail::ControlCore* control = Usable(dialog, id);
    if (control == nullptr) return false;
    std::optional<RowSpot> spot = RowSpotOf(*control, index);
    if (auto* tabs = qobject_cast<QTabBar*>(control->widget.data()); tabs != nullptr && index < tabs->count()) {
        spot = RowSpot{tabs, tabs->tabRect(std::max(index, 0)).center()};
    } else if (!spot && control->rows == nullptr && qobject_cast<QAbstractItemView*>(control->widget) == nullptr) {
        spot = RowSpot{control->widget, control->widget->rect().center()};
    }
    return spot && MouseAt(spot->area, spot->point, QTest::MouseDClick);
}

bool EditLabel(Dialog& dialog, int id, int index, const std::string& text) {
    detail::ControlCore* control = Usable(dialog, id);
    auto* list = control != nullptr ? qobject_cast<QListWidget*>(control->widget.data()) : nullptr;
    if (list == nullptr || index < 0 || index >= list->count() ||
        (list->item(index)->flags() & Qt::ItemIsEditable) == 0)
        return false;
    // A click on an item already chosen would start a slow edit of its own: the user goes on with F2.
    const bool chosen = list->currentRow() == index && list->item(index)->isSelected();
    if (chosen ? ActiveWindowOf(list) == nullptr : !Choose(dialog, id, index)) return false;
    FocusAsByTab(list);
    // F2 opens the label's editor on the chosen item, which then has the focus.
    KeyInto(list, Qt::Key_F2, Qt::NoModifier);
    QLineEdit* editor = nullptr;
    for (QLineEdit* each : list->viewport()->findChildren<QLineEdit*>())
        if (each->isVisible()) editor = each;
    if (editor == nullptr) return false;
    SelectAllByKeys(editor);
    if (text.empty()) KeyInto(editor, Qt::Key_Delete, Qt::NoModifier);
    TypeKeys(editor, text);
    KeyInto(editor, Qt::Key_Return, Qt::NoModifier);
    return true;
}

bool ChooseMore(Dialog& dialog, int id, int index) {
    detail::ControlCore* control = Usable(dialog, id);
    auto* view = control != nullptr ? qobject_cast<QAbstractItemView*>(control->widget.data()) : nullptr;
    const bool takesMany = view != nullptr && (view->selectionMode() == QAbstractItemView::ExtendedSelection ||
                                               view->selectionMode() == QAbstractItemView::MultiSelection);
    if (!takesMany) return false;
    const std::optional<RowSpot> spot = RowSpotOf(*control, index);
    return spot && ClickAt(spot->area, spot->point, Qt::ControlModifier);
}

bool PickDate(Dialog& dialog, int id, const Date& date) {
    detail::ControlCore* control = Usable(dialog, id);
    auto* picker = control != nullptr ? dynamic_cast<detail::DatePickerWidget*>(control->widget.data()) : nullptr;
    // A click on the arrow drops the calendar; Page Up and Down step months, the arrows days, Enter takes it.
    if (picker == nullptr || !ClickAt(picker->edit, DropArrowOf(*picker->edit, true))) return false;
    const QDate wanted(date.year, date.month, date.day);
    const QDate shown = picker->edit->date();
    const int months = (wanted.year() - shown.year()) * 12 + (wanted.month() - shown.month());
    QWidget* popup = QApplication::activePopupWidget();
    auto* calendar = popup != nullptr ? popup->findChild<QCalendarWidget*>() : nullptr;
    if (calendar == nullptr || !wanted.isValid()) return false;
    for (int n = 0; n < std::abs(months); ++n) KeyInto(calendar, months > 0 ? Qt::Key_PageDown : Qt::Key_PageUp, {});
    const qint64 days = calendar->selectedDate().daysTo(wanted);
    for (qint64 n = 0; n < std::abs(days); ++n) KeyInto(calendar, days > 0 ? Qt::Key_Right : Qt::Key_Left, {});
    KeyInto(calendar, Qt::Key_Return, Qt::NoModifier);
    return picker->edit->date() == wanted;
}

bool Spin(Dialog& dialog, int id, int delta) {
    detail::ControlCore* control = Usable(dialog, id);
    if (control == nullptr || control->kind != ControlKind::UpDown) return false;
    const QList<QToolButton*> arrows = control->widget->findChildren<QToolButton*>();
    const auto wanted = delta > 0 ? Qt::UpArrow : Qt::DownArrow;
    const auto arrow =
        std::find_if(arrows.begin(), arrows.end(), [wanted](QToolButton* b) { return b->arrowType() == wanted; });
    if (arrow == arrows.end()) return false;
    for (int n = 0; n < std::abs(delta); ++n) {
        if (!ClickMiddle(*arrow)) return false;
    }
    return true;
}

namespace {

// Columns beyond a list's right edge are brought into view as a hand does: clicks on the
// horizontal scroll bar's track at its right end, each a page, a bounded number of them. The
// track end lies two arrows' widths in, clear of the arrow and of a window's size grip over it.
constexpr int kMostScrollClicks = 100;
constexpr int kTrackEndArrows = 2;

void ScrollColumnIntoView(QTreeView& view, int column) {
    const QHeaderView& header = *view.header();
    QScrollBar* bar = view.horizontalScrollBar();
    const auto hidden = [&] {
        return header.sectionViewportPosition(column) + header.sectionSize(column) / 2 >= header.viewport()->width();
    };
    const QPoint trackEnd(bar->width() - kTrackEndArrows * bar->height(), bar->height() / 2);
    for (int click = 0; click < kMostScrollClicks && hidden() && bar->isVisible() && bar->value() < bar->maximum();
         ++click) {
        if (!ClickAt(bar, trackEnd)) return;
    }
}

// A click with the button at the middle of a list view's header item, scrolled into view first.
bool ClickHeaderItem(Dialog& dialog, int id, int column, Qt::MouseButton button) {
    detail::ControlCore* control = Usable(dialog, id);
    auto* view = control != nullptr ? qobject_cast<QTreeView*>(control->widget.data()) : nullptr;
    if (view == nullptr || column < 0 || column >= view->header()->count()) return false;
    QHeaderView& header = *view->header();
    if (header.isSectionHidden(column)) return false;
    ScrollColumnIntoView(*view, column);
    const QPoint middle(header.sectionViewportPosition(column) + header.sectionSize(column) / 2,
                        header.viewport()->height() / 2);
    return MouseAt(header.viewport(), middle, QTest::MouseClick, button);
}

}  // namespace

bool ClickColumn(Dialog& dialog, int id, int column) { return ClickHeaderItem(dialog, id, column, Qt::LeftButton); }

bool RightClickColumn(Dialog& dialog, int id, int column) {
    return ClickHeaderItem(dialog, id, column, Qt::RightButton);
}

bool ClickRightScrollArrow(Dialog& dialog, int id) {
    detail::ControlCore* control = Usable(dialog, id);
    auto* view = control != nullptr ? qobject_cast<QAbstractScrollArea*>(control->widget.data()) : nullptr;
    if (view == nullptr) return false;
    QScrollBar* bar = view->horizontalScrollBar();
    // The arrow is as wide as the bar is high, at the bar's right end.
    return ClickAt(bar, QPoint(bar->width() - bar->height() / 2, bar->height() / 2));
}

namespace {

// A caption as it reads, without the '&' of its mnemonic.
QString Plain(const QString& caption) {
    QString plain = caption;
    plain.remove(QLatin1Char('&'));
    return plain;
}

}  // namespace

bool ClickInCommonDialog(const std::string& caption) {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr) return false;
    const QString wanted = Plain(detail::ToQt(caption));
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        if (button->isVisible() && Plain(button->text()) == wanted) return ClickMiddle(button);
    return false;
}

std::vector<std::string> ButtonsOfferedInCommonDialog() {
    std::vector<std::string> captions;
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr) return captions;
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        if (button->isVisible() && button->isEnabled()) captions.push_back(detail::FromQt(Plain(button->text())));
    return captions;
}

std::vector<std::string> LinksShownIn(Dialog& dialog, int id) {
    detail::ControlCore* control = Usable(dialog, id);
    auto* rich = control != nullptr ? qobject_cast<QTextEdit*>(control->widget.data()) : nullptr;
    std::vector<std::string> links;
    if (rich == nullptr) return links;
    for (const QTextEdit::ExtraSelection& shown : rich->extraSelections()) {
        if (shown.format.fontUnderline()) links.push_back(detail::FromQt(shown.cursor.selectedText()));
    }
    return links;
}

std::string CommonDialogTitle() {
    const QWidget* dialog = QApplication::activeModalWidget();
    return dialog != nullptr ? detail::FromQt(dialog->windowTitle()) : std::string();
}

Rect CommonDialogFrame() {
    const QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr) return {};
    const QRect frame = dialog->frameGeometry();
    return Rect::FromSize(frame.x(), frame.y(), frame.width(), frame.height());
}

bool ChooseInCommonDialog(const std::string& label, int index) {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr) return false;
    const QString wanted = Plain(detail::ToQt(label));
    for (QLabel* named : dialog->findChildren<QLabel*>()) {
        auto* combo = qobject_cast<QComboBox*>(named->buddy());
        if (combo != nullptr && Plain(named->text()) == wanted) return ChooseInCombo(*combo, index);
    }
    return false;
}

std::vector<std::string> ListedInCommonDialog() {
    std::vector<std::string> entries;
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr) return entries;
    for (const QAbstractItemView* list : dialog->findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* model = list->model();
        if (!list->isVisible() || model == nullptr) continue;
        for (int row = 0; row < model->rowCount(); ++row)
            entries.push_back(detail::FromQt(model->index(row, 0).data().toString()));
    }
    return entries;
}

bool AddFontFile(const std::string& path) { return QFontDatabase::addApplicationFont(detail::ToQt(path)) >= 0; }

bool TypeInCommonDialog(const std::string& text) {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr || !dialog->isVisible()) return false;
    TypeKeys(dialog, text);
    return true;
}

bool ClickMenuTitle(Window& frame, int title) {
    auto* main = qobject_cast<QMainWindow*>(frame.Core().widget.data());
    QMenuBar* bar = main != nullptr ? main->menuBar() : nullptr;
    if (bar == nullptr || !bar->isVisible() || title < 0 || title >= bar->actions().size()) return false;
    if (!ClickAt(bar, bar->actionGeometry(bar->actions().at(title)).center())) return false;
    return QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, kExposeWaitMilliseconds);
}

std::vector<ShownMenuItem> OpenMenuItems() {
    std::vector<ShownMenuItem> items;
    const auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr || !menu->isVisible()) return items;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        // The style draws a checked action of an exclusive group as a bullet.
        const bool bullet = action->actionGroup() != nullptr && action->actionGroup()->isExclusive();
        const auto mark = !action->isChecked() ? ShownMenuItem::Mark::None
                          : bullet             ? ShownMenuItem::Mark::Bullet
                                               : ShownMenuItem::Mark::Tick;
        items.push_back({detail::FromQt(action->text()), action->font().bold(), action->isEnabled(), mark});
    }
    return items;
}

bool PressMenuKey(Window& frame, int key) {
    const QList<QMenu*> menus = frame.Core().widget->findChildren<QMenu*>();
    const int qtKey = QtKeyOf(key);
    if (menus.isEmpty() || qtKey == 0) return false;
    // A letter key types its character as well, which is what picks an item by its underlined letter.
    const QString text = key >= 'A' && key <= 'Z' ? QString(QChar(key - 'A' + 'a')) : QString();
    if (auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget())) return KeyInto(open, qtKey, {}, text);
    // A direct call: with no menu on screen the key goes straight to the menu bar's first popup, as
    // a test that marks an item with the frame's own call needs.
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
    QApplication::sendEvent(menus.front(), &press);
    return true;
}

bool PressKey(Dialog& dialog, int id, int key, unsigned keyState) {
    QWidget* target = nullptr;
    if (id == 0) {
        target = dialog.Core().widget;
        QWidget* focused = target != nullptr ? target->window()->focusWidget() : nullptr;
        if (focused != nullptr && (focused == target || target->isAncestorOf(focused))) target = focused;
    } else if (detail::ControlCore* control = Usable(dialog, id)) {
        target = control->widget;
    }
    const int qtKey = QtKeyOf(key);
    if (target == nullptr || qtKey == 0 || ActiveWindowOf(target) == nullptr) return false;
    FocusAsByTab(target);
    const int sent = (qtKey == Qt::Key_Tab && (keyState & ShiftHeld) != 0) ? Qt::Key_Backtab : qtKey;
    const Qt::KeyboardModifiers keypad = key == KeySubtract ? Qt::KeypadModifier : Qt::NoModifier;
    return KeyInto(target, sent, ModifiersOf(keyState) | keypad);
}

bool TabTo(Dialog& dialog, int id) {
    detail::ControlCore* control = Usable(dialog, id);
    if (control == nullptr || ActiveWindowOf(control->widget) == nullptr) return false;
    FocusAsByTab(control->widget);
    return true;
}

bool LeaveControl(Dialog& dialog, int id) {
    detail::ControlCore* control = Usable(dialog, id);
    if (control == nullptr || ActiveWindowOf(control->widget) == nullptr) return false;
    QWidget* widget = control->widget;
    FocusAsByTab(widget);
    // The next control in the Tab order takes the focus.
    for (QWidget* next = widget->nextInFocusChain(); next != widget; next = next->nextInFocusChain()) {
        const bool inside = next == widget || widget->isAncestorOf(next);
        if (!inside && next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus) != 0) {
            next->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

bool RightClick(Dialog& dialog, int id, Point client) {
    detail::ControlCore* control = Usable(dialog, id);
    if (control == nullptr) return false;
    QWidget* widget = control->widget;
    const QPoint local(client.x, client.y);
    // The press lands on whatever part of the control is under the point: a view's rows or header.
    QWidget* part = widget->childAt(local);
    if (part == nullptr) part = widget;
    return MouseAt(part, part->mapFrom(widget, local), QTest::MouseClick, Qt::RightButton);
}

bool ChooseFromContextMenu(Dialog& dialog, int id, int key) {
    detail::ControlCore* control = Usable(dialog, id);
    if (control == nullptr) return false;
    const QPoint middle = control->widget->rect().center();
    bool pressed = false;
    const auto press = [&] {
        if (!pressed && PopupMenuOpen()) pressed = PressMenuKey(dialog, key);
    };
    {
        // A menu the program runs holds the click until it closes; the toolkit's own menus open and
        // let the click return.
        AtEachPass inTheMenu(press);
        if (!RightClick(dialog, id, Point{middle.x(), middle.y()})) return false;
    }
    press();
    return pressed;
}

std::vector<Date> DatesTypedIntoEachField(Dialog& dialog, int id, const Date& start, const std::string& text) {
    // A day, a month, a year and perhaps a weekday's name: Right from the last stays there.
    constexpr int kMostDateFields = 4;
    std::vector<Date> typed;
    for (int field = 0; field < kMostDateFields; ++field) {
        dialog.Item(id).SetDate(start);
        if (!TabTo(dialog, id)) return {};
        for (int step = 0; step < field; ++step)
            if (!PressKeyInFocus(dialog, KeyRight)) return {};
        if (!TypeInFocus(dialog, text) || !PressKeyInFocus(dialog, KeyTab)) return {};
        typed.push_back(dialog.Item(id).GetDate());
    }
    return typed;
}

bool DropText(Dialog& dialog, int id, const std::string& text) {
    detail::ControlCore* control = Usable(dialog, id);
    bool readOnly = false;
    QWidget* area = control != nullptr ? TypingArea(control->widget, readOnly) : nullptr;
    const std::optional<Spot> spot = area != nullptr ? Reach(area, area->rect().center()) : std::nullopt;
    if (!spot) return false;
    QMimeData dragged;
    dragged.setText(detail::ToQt(text));
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    // The window system tells the window of the drag over the point, then of the drop there.
    if (!QWindowSystemInterface::handleDrag(spot->window, &dragged, spot->at, actions, Qt::LeftButton, Qt::NoModifier)
             .isAccepted())
        return false;
    return QWindowSystemInterface::handleDrop(spot->window, &dragged, spot->at, actions, Qt::LeftButton, Qt::NoModifier)
        .isAccepted();
}

namespace {

// The rows' area of a report list view, or null.
QWidget* RowsArea(Dialog& dialog, int id) {
    detail::ControlCore* control = Usable(dialog, id);
    auto* view = control != nullptr ? qobject_cast<QTreeView*>(control->widget.data()) : nullptr;
    return view != nullptr ? view->viewport() : nullptr;
}

}  // namespace

namespace {

// The mouse moved over a point of the widget, as the window system reports it.
bool MoveOver(QWidget* widget, QPoint local, bool buttonDown) {
    const std::optional<Spot> spot = widget != nullptr ? Reach(widget, local) : std::nullopt;
    if (!spot) return false;
    const QPointF global = spot->window->mapToGlobal(spot->at);
    const Qt::MouseButtons buttons = buttonDown ? Qt::LeftButton : Qt::NoButton;
    qt_handleMouseEvent(spot->window, spot->at, global, buttons, Qt::NoButton, QEvent::MouseMove, Qt::NoModifier,
                        ++QTest::lastMouseTimestamp);
    QCoreApplication::processEvents();
    return true;
}

}  // namespace

bool MoveMouse(Dialog& dialog, int id, Point rows, bool buttonDown) {
    return MoveOver(RowsArea(dialog, id), QPoint(rows.x, rows.y), buttonDown);
}

bool RestOnMenuItem(int id) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr || !menu->isVisible()) return false;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && action->menu() == nullptr && action->data().toInt() == id)
            return MoveOver(menu, menu->actionGeometry(action).center(), false);
    }
    return false;
}

namespace {

// The mouse moves to the point of the widget, and the part of it under the point (a list's rows
// area, say) is asked for its tip as the toolkit's timer asks once the mouse has rested.
enum class Mouse { Moves, Rests };

std::string TipAt(QWidget* widget, QPoint local, Mouse mouse = Mouse::Moves) {
    QWidget* part = widget->childAt(local);
    if (part == nullptr) part = widget;
    const QPoint at = part->mapFrom(widget, local);
    if (mouse == Mouse::Moves && !MoveOver(part, at, false)) return {};
    QHelpEvent rest(QEvent::ToolTip, at, part->mapToGlobal(at));
    QApplication::sendEvent(part, &rest);
    // A tip that is no longer wanted takes a moment to go.
    QTest::qWait(kTipGoneMilliseconds);
    return QToolTip::isVisible() ? detail::FromQt(QToolTip::text()) : std::string();
}

}  // namespace

std::string ToolTipAt(Dialog& dialog, int id, Point client) {
    detail::ControlCore* control = Usable(dialog, id);
    return control != nullptr ? TipAt(control->widget, QPoint(client.x, client.y)) : std::string();
}

std::string ToolTipIn(Window& window, Point client) {
    return window.HasWindow() ? TipAt(window.Core().widget, QPoint(client.x, client.y)) : std::string();
}

std::string ToolTipWhereTheMouseRests(Window& window, Point client) {
    return window.HasWindow() ? TipAt(window.Core().widget, QPoint(client.x, client.y), Mouse::Rests) : std::string();
}

bool PressMouse(Dialog& dialog, int id, Point rows, bool right) {
    QWidget* area = RowsArea(dialog, id);
    return area != nullptr &&
           MouseAt(area, QPoint(rows.x, rows.y), QTest::MouseClick, right ? Qt::RightButton : Qt::LeftButton);
}

namespace {

// A press at a client point of a window lands on whatever part of it is there: a scrolling
// window's viewport, say.
bool MouseIn(Window& window, Point client, QTest::MouseAction action, Qt::MouseButton button,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    if (!window.HasWindow()) return false;
    QWidget* widget = window.Core().widget;
    const QPoint local(client.x, client.y);
    QWidget* part = widget->childAt(local);
    if (part == nullptr) part = widget;
    return MouseAt(part, part->mapFrom(widget, local), action, button, modifiers);
}

}  // namespace

namespace {

// A press at a client point of a control: a point inside its edge, as its owner is told of it.
bool MouseInControl(Dialog& dialog, int id, Point client, QTest::MouseAction action) {
    detail::ControlCore* control = Usable(dialog, id);
    if (control == nullptr) return false;
    QWidget* widget = control->widget;
    const auto* frame = qobject_cast<const QFrame*>(widget);
    const QRect inside = frame != nullptr ? frame->contentsRect() : widget->rect();
    const QPoint at = inside.topLeft() + QPoint(client.x, client.y);
    // A point on the edge or beyond it lies outside the client area.
    return inside.contains(at) && MouseAt(widget, at, action);
}

}  // namespace

bool ClickInControl(Dialog& dialog, int id, Point client) {
    return MouseInControl(dialog, id, client, QTest::MouseClick);
}

bool DoubleClickInControl(Dialog& dialog, int id, Point client) {
    return MouseInControl(dialog, id, client, QTest::MouseDClick);
}

bool ClickIn(Window& window, Point client, unsigned keyState) {
    return MouseIn(window, client, QTest::MouseClick, Qt::LeftButton, ModifiersOf(keyState));
}

bool DoubleClickIn(Window& window, Point client) { return MouseIn(window, client, QTest::MouseDClick, Qt::LeftButton); }

bool RightClickIn(Window& window, Point client) { return MouseIn(window, client, QTest::MouseClick, Qt::RightButton); }

bool MoveMouseIn(Window& window, Point client) {
    if (!window.HasWindow()) return false;
    QWidget* widget = window.Core().widget;
    const QPoint local(client.x, client.y);
    QWidget* part = widget->childAt(local);
    if (part == nullptr) part = widget;
    return MoveOver(part, part->mapFrom(widget, local), false);
}

bool PressIn(Window& window, Point client) { return MouseIn(window, client, QTest::MousePress, Qt::LeftButton); }

namespace {

// The left button's move or release at a client point, wherever it lies, through the window system's
// path: the widget that took the press receives it.
bool HeldMouseIn(Window& window, Point client, QEvent::Type type) {
    if (!window.HasWindow()) return false;
    QWidget* widget = window.Core().widget;
    QWindow* shown = widget->isVisible() ? ShownWindow(widget) : nullptr;
    if (shown == nullptr) return false;
    const QPoint at = widget->mapTo(widget->window(), QPoint(client.x, client.y));
    const bool release = type == QEvent::MouseButtonRelease;
    qt_handleMouseEvent(shown, at, shown->mapToGlobal(at), release ? Qt::NoButton : Qt::LeftButton,
                        release ? Qt::LeftButton : Qt::NoButton, type, Qt::NoModifier, ++QTest::lastMouseTimestamp);
    QCoreApplication::processEvents();
    return true;
}

}  // namespace

bool MoveHeldIn(Window& window, Point client) { return HeldMouseIn(window, client, QEvent::MouseMove); }

bool ReleaseIn(Window& window, Point client) { return HeldMouseIn(window, client, QEvent::MouseButtonRelease); }

bool PressKeyIn(Window& window, int key, unsigned keyState) {
    const int qtKey = QtKeyOf(key);
    if (!window.HasWindow() || qtKey == 0) return false;
    QWidget* widget = window.Core().widget;
    if (!widget->isVisible() || !widget->isEnabled() || ActiveWindowOf(widget) == nullptr) return false;
    FocusAsByTab(widget);
    const Qt::KeyboardModifiers keypad = key == KeySubtract ? Qt::KeypadModifier : Qt::NoModifier;
    // A letter or digit key without Ctrl or Alt types its character too, as the keyboard does.
    QString text;
    const bool typing = (keyState & (ControlHeld | AltHeld)) == 0;
    if (typing && key >= 'A' && key <= 'Z') text = QChar((keyState & ShiftHeld) != 0 ? key : key - 'A' + 'a');
    if (typing && key >= '0' && key <= '9' && (keyState & ShiftHeld) == 0) text = QChar(key);
    return KeyInto(widget, qtKey, ModifiersOf(keyState) | keypad, text);
}

bool TypeIn(Window& window, const std::string& text) {
    if (!window.HasWindow()) return false;
    QWidget* widget = window.Core().widget;
    if (!widget->isVisible() || !widget->isEnabled() || ActiveWindowOf(widget) == nullptr) return false;
    FocusAsByTab(widget);
    TypeKeys(widget, text);
    return true;
}

namespace {

QComboBox* ToolBarCombo(Window& frame, int comboId) {
    return frame.HasWindow() ? frame.Core().widget->findChild<QComboBox*>(detail::ToolBarComboName(comboId)) : nullptr;
}

}  // namespace

bool PressKeyInFocus(Window& window, int key, unsigned keyState) {
    const int qtKey = QtKeyOf(key);
    if (!window.HasWindow() || qtKey == 0) return false;
    const int sent = (qtKey == Qt::Key_Tab && (keyState & ShiftHeld) != 0) ? Qt::Key_Backtab : qtKey;
    // A list dropped down or a menu open over the window holds the keyboard, as the window system
    // gives it the keys.
    QWidget* popup = QApplication::activePopupWidget();
    return KeyInto(popup != nullptr ? popup : window.Core().widget.data(), sent, ModifiersOf(keyState));
}

bool HoldKeyInFocus(Window& window, int key, int repeats) {
    const int qtKey = QtKeyOf(key);
    if (!window.HasWindow() || qtKey == 0) return false;
    QWindow* shown = ActiveWindowOf(window.Core().widget);
    if (shown == nullptr) return false;
    QTest::simulateEvent(shown, true, qtKey, Qt::NoModifier, QString(), false);
    for (int n = 0; n < repeats; ++n) QTest::simulateEvent(shown, true, qtKey, Qt::NoModifier, QString(), true);
    QTest::simulateEvent(shown, false, qtKey, Qt::NoModifier, QString(), false);
    return true;
}

namespace {

// One key's press or release as the window system sends it, without the modifiers' own presses
// and releases that the test library's key clicks add around a key.
bool SimulateKeyIn(Window& window, int key, bool press, Qt::KeyboardModifiers modifiers) {
    const int qtKey = QtKeyOf(key);
    if (!window.HasWindow() || qtKey == 0) return false;
    QWidget* widget = window.Core().widget;
    if (!widget->isVisible() || !widget->isEnabled()) return false;
    QWindow* shown = ActiveWindowOf(widget);
    if (shown == nullptr) return false;
    FocusAsByTab(widget);
    QTest::simulateEvent(shown, press, qtKey, modifiers, QString(), false);
    return true;
}

}  // namespace

// A modifier's own press already carries its modifier, and its release no longer does.
bool HoldDownKeyIn(Window& window, int key) {
    return SimulateKeyIn(window, key, true, key == KeyAlt ? Qt::AltModifier : Qt::NoModifier);
}

bool PressKeyWhileHeldIn(Window& window, int key, unsigned keyState) {
    return SimulateKeyIn(window, key, true, ModifiersOf(keyState)) &&
           SimulateKeyIn(window, key, false, ModifiersOf(keyState));
}

bool LetGoKeyIn(Window& window, int key) { return SimulateKeyIn(window, key, false, Qt::NoModifier); }

bool PressAltLetterInFocus(Window& window, char letter) {
    // The toolkit's codes for printable ASCII are the characters, capitals for letters.
    const int qtKey = std::toupper(static_cast<unsigned char>(letter));
    if (!window.HasWindow() || std::isgraph(qtKey) == 0) return false;
    const QString typed(QChar::fromLatin1(static_cast<char>(std::tolower(static_cast<unsigned char>(letter)))));
    return KeyInto(window.Core().widget, qtKey, Qt::AltModifier, typed);
}

bool TypeInFocus(Window& window, const std::string& text) {
    if (!window.HasWindow() || ActiveWindowOf(window.Core().widget) == nullptr) return false;
    TypeKeys(window.Core().widget, text);
    return true;
}

bool ChooseOnToolBar(Window& frame, int comboId, int index) {
    QComboBox* combo = ToolBarCombo(frame, comboId);
    return combo != nullptr && ChooseInCombo(*combo, index);
}

bool OpenToolBarList(Window& frame, int comboId) {
    QComboBox* combo = ToolBarCombo(frame, comboId);
    if (combo == nullptr || !ClickAt(combo, DropArrowOf(*combo, combo->isEditable()))) return false;
    return combo->view() != nullptr && combo->view()->isVisible();
}

bool TypeOnToolBar(Window& frame, int comboId, const std::string& text, int endKey) {
    QComboBox* combo = ToolBarCombo(frame, comboId);
    if (combo == nullptr || combo->lineEdit() == nullptr || !ClickMiddle(combo->lineEdit())) return false;
    QLineEdit* edit = combo->lineEdit();
    SelectAllByKeys(edit);
    if (text.empty()) KeyInto(edit, Qt::Key_Delete, Qt::NoModifier);
    TypeKeys(edit, text);
    return KeyInto(edit, QtKeyOf(endKey), Qt::NoModifier);
}

namespace {

QToolButton* BarButton(Window& window, int id) {
    if (!window.HasWindow()) return nullptr;
    for (QToolButton* button : window.Core().widget->findChildren<QToolButton*>()) {
        const QAction* action = button->defaultAction();
        if (action != nullptr && action->data().toInt() == id && qobject_cast<QToolBar*>(button->parentWidget()))
            return button;
    }
    return nullptr;
}

}  // namespace

namespace {

QToolBar* FrameToolBar(Window& frame, const std::string& caption) {
    if (!frame.HasWindow()) return nullptr;
    auto* bar = frame.Core().widget->findChild<QToolBar*>(detail::ToQt(caption));
    return bar != nullptr && bar->isVisible() ? bar : nullptr;
}

// The middle of the bar's handle, where the style draws it.
QPoint HandleMiddle(const QToolBar& bar) {
    QStyleOptionToolBar option;
    option.initFrom(&bar);
    option.features = QStyleOptionToolBar::Movable;
    if (bar.orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
    return bar.style()->subElementRect(QStyle::SE_ToolBarHandle, &option, &bar).center();
}

// The left button held over a screen point, or let go there: the window system tells the window
// the bar lies in now, which hands it on to the bar holding the mouse.
void HeldMouseAt(QToolBar& bar, QPoint screen, QEvent::Type type) {
    QWindow* window = bar.window()->windowHandle();
    if (window == nullptr) return;
    const QPoint at = window->mapFromGlobal(screen);
    const bool release = type == QEvent::MouseButtonRelease;
    qt_handleMouseEvent(window, at, screen, release ? Qt::NoButton : Qt::LeftButton,
                        release ? Qt::LeftButton : Qt::NoButton, type, Qt::NoModifier, ++QTest::lastMouseTimestamp);
    QCoreApplication::processEvents();
}

}  // namespace

bool DragToolBar(Window& frame, const std::string& caption, Point screen) {
    constexpr int kSteps = 8;
    constexpr int kSettleMilliseconds = 20;
    constexpr int kDropMilliseconds = 1000;
    QToolBar* bar = FrameToolBar(frame, caption);
    if (bar == nullptr) return false;
    const QPoint handle = HandleMiddle(*bar);
    const QPoint from = bar->mapToGlobal(handle);
    if (!MouseAt(bar, handle, QTest::MousePress)) return false;
    const QPoint to(screen.x, screen.y);
    for (int step = 1; step <= kSteps; ++step) {
        HeldMouseAt(*bar, from + (to - from) * step / kSteps, QEvent::MouseMove);
        QTest::qWait(kSettleMilliseconds);
    }
    HeldMouseAt(*bar, to, QEvent::MouseButtonRelease);
    // A bar dropped on an edge slides into its gap before it is docked there.
    QTest::qWait(kDropMilliseconds);
    return true;
}

bool RightClickToolBar(Window& frame, const std::string& caption) {
    QToolBar* bar = FrameToolBar(frame, caption);
    return bar != nullptr && MouseAt(bar, HandleMiddle(*bar), QTest::MouseClick, Qt::RightButton);
}

bool ClickBarButton(Window& window, int id) {
    QToolButton* button = BarButton(window, id);
    return button != nullptr && ClickMiddle(button);
}

std::string RestOnBarButton(Window& window, int id) {
    QToolButton* button = BarButton(window, id);
    const QPoint middle = button != nullptr ? button->rect().center() : QPoint();
    if (button == nullptr || !MoveOver(button, middle, false)) return {};
    QHelpEvent rest(QEvent::ToolTip, middle, button->mapToGlobal(middle));
    QApplication::sendEvent(button, &rest);
    QTest::qWait(kTipGoneMilliseconds);
    return QToolTip::isVisible() ? detail::FromQt(QToolTip::text()) : std::string();
}

namespace {

bool WheelOver(QWidget* target, int notches, Qt::Orientation orientation = Qt::Vertical) {
    constexpr int kNotch = 120;
    // A scrolling window takes the mouse through its viewport.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(target)) target = area->viewport();
    const QPoint middle = target->rect().center();
    if (!Reach(target, middle)) return false;
    for (int n = 0; n < std::abs(notches); ++n) {
        const int delta = notches > 0 ? -kNotch : kNotch;
        const QPoint angle = orientation == Qt::Vertical ? QPoint(0, delta) : QPoint(delta, 0);
        QWheelEvent wheel(middle, target->mapToGlobal(middle), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(target, &wheel);
    }
    return true;
}

QTextBrowser* ShownHelp() {
    QTextBrowser* help = detail::HelpBrowser();
    return help != nullptr && help->isVisible() && ShownWindow(help) != nullptr ? help : nullptr;
}

}  // namespace

bool Wheel(Window& window, int notches) { return window.HasWindow() && WheelOver(window.Core().widget, notches); }

bool WheelAcross(Window& window, int notches) {
    return window.HasWindow() && WheelOver(window.Core().widget, notches, Qt::Horizontal);
}

bool ClickHelpLink(const std::string& text) {
    QTextBrowser* help = ShownHelp();
    if (help == nullptr) return false;
    const QTextCursor found = help->document()->find(detail::ToQt(text));
    if (found.isNull()) return false;
    // The middle of the link's first character, where the pointer turns into a hand.
    QTextCursor first(help->document());
    first.setPosition(found.selectionStart());
    const QRect before = help->cursorRect(first);
    first.setPosition(found.selectionStart() + 1);
    const QRect after = help->cursorRect(first);
    const QPoint point((before.left() + after.left()) / 2, before.center().y());
    return ClickAt(help->viewport(), point);
}

bool WheelHelp(int notches) {
    QTextBrowser* help = ShownHelp();
    return help != nullptr && WheelOver(help, notches);
}

bool PressKeyInHelp(int key) {
    QTextBrowser* help = ShownHelp();
    const int qtKey = QtKeyOf(key);
    return help != nullptr && qtKey != 0 && KeyInto(help, qtKey, {});
}

namespace {

// What the window system sends when the title bar's close button is clicked.
bool SendTitleBarClose(const QWidget& window) {
    if (window.windowHandle() == nullptr) return false;
    QCloseEvent close;
    QCoreApplication::sendEvent(window.windowHandle(), &close);
    return true;
}

}  // namespace

bool CloseHelpWindow() {
    QTextBrowser* help = ShownHelp();
    return help != nullptr && SendTitleBarClose(*help->window());
}

bool CloseFromTitleBar(Window& window) {
    return window.HasWindow() && window.Core().widget->isVisible() && SendTitleBarClose(*window.Core().widget);
}

bool CloseFloatingToolBar(Window& frame, const std::string& caption) {
    QToolBar* bar = FrameToolBar(frame, caption);
    return bar != nullptr && bar->isWindow() && SendTitleBarClose(*bar);
}

namespace {

// The window a user has in front: the modal one if any, else one that is shown.
QWindow* FrontWindow() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal->windowHandle();
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->isVisible() && (window->type() == Qt::Window || window->type() == Qt::Dialog)) return window;
    return nullptr;
}

}  // namespace

void ActivateAnotherProgram() {
    using Sync = QWindowSystemInterface::SynchronousDelivery;
    // What the window system told before arrives first.
    QCoreApplication::processEvents();
    // The user leaves from a window of the program: when none has the focus (the one that had it was
    // closed, or nothing was clicked yet), it is first in the one in front.
    if (QGuiApplication::focusWindow() == nullptr)
        if (QWindow* front = FrontWindow())
            QWindowSystemInterface::handleWindowActivated<Sync>(front, Qt::ActiveWindowFocusReason);
    // As the window system tells it when another program's window takes the focus: none of ours has it.
    QWindowSystemInterface::handleWindowActivated<Sync>(nullptr, Qt::ActiveWindowFocusReason);
    QCoreApplication::processEvents();
}

void SetKeyboardLocks(bool capsLock, bool numLock) { detail::SetStandInKeyboardLocks({capsLock, numLock}); }

}  // namespace ui::test
