/*
 * Gives program code one way to read and change a dialog control, whichever Qt widget stands
 * behind it. The Control methods work on a shared ControlCore: they cast its widget to the type
 * they can serve, and where the cast fails they do nothing or return a neutral value such as -1, 0
 * or an empty string. Setters that could look like a user's edit hold a CodeChange guard while
 * they touch the widget. List views differ from the other lists in that their rows live in a
 * RowModel, either stored as text or merely counted, and the tree view draws from that. Methods
 * that use the widget without a cast need it to exist.
 */
#include "platform/ui/Control.h"

// A dialog control addressed by id, whatever widget stands behind it: text, checks, selections,
// lists and fonts set silently, so that filling a dialog from its data never reads as a user's
// change.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolTip>
#include <QTreeView>
#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/Letters1252.h"
#include "platform/ui/ControlWidgets.h"
#include "platform/ui/Image.h"
#include "platform/ui/QtText.h"

namespace ui {

namespace {

// Marks what follows as the program's own change, so that no notification leaves the control.
class CodeChange {
public:
    // The earlier flag is kept and put back rather than cleared, so guards can nest: when AddItem
    // or ClearItems calls another guarded method, the inner guard's end leaves the outer one still
    // in force.
    explicit CodeChange(detail::ControlCore& core) : core_(core), was_(core.codeChange) { core.codeChange = true; }
    ~CodeChange() { core_.codeChange = was_; }
    CodeChange(const CodeChange&) = delete;
    CodeChange& operator=(const CodeChange&) = delete;

private:
    detail::ControlCore& core_;
    bool was_;
};

// Null when the widget is of another type or gone, which is why callers test the result instead of
// looking at the control's kind. Subclasses match too, so a test for QAbstractButton takes in
// check boxes and push buttons.
template <class W>
W* As(const detail::ControlCore& core) {
    return qobject_cast<W*>(core.widget.data());
}

// A single-line edit, or the edit of a combo box that has one.
QLineEdit* LineEditOf(const detail::ControlCore& core) {
    if (auto* edit = As<QLineEdit>(core)) return edit;
    auto* combo = As<QComboBox>(core);
    return combo != nullptr ? combo->lineEdit() : nullptr;
}

// A control with no text to edit, a combo box without an edit included, counts as read-only, so no
// text-changing key is claimed for it.
bool IsReadOnlyText(const detail::ControlCore& core) {
    if (auto* edit = LineEditOf(core)) return edit->isReadOnly();
    if (auto* multi = As<QPlainTextEdit>(core)) return multi->isReadOnly();
    if (auto* rich = As<QTextEdit>(core)) return rich->isReadOnly();
    return true;
}

// One key with the exact modifiers it needs. The state is compared as a whole, so Ctrl+Shift+C
// does not match the Ctrl+C entry. Entries with changesText set are refused in a read-only edit.
struct EditingKey {
    int key;
    unsigned keyState;
    bool changesText;
};

// The caret keys (Home, End, Left, Right, with Shift and Ctrl) are the edit's too.
constexpr EditingKey kEditingKeys[] = {
    {'A', ControlHeld, false},    {'C', ControlHeld, false}, {KeyInsert, ControlHeld, false},
    {'X', ControlHeld, true},     {'V', ControlHeld, true},  {'Z', ControlHeld, true},
    {'Y', ControlHeld, true},     {'K', ControlHeld, true},  {KeyInsert, ShiftHeld, true},
    {KeyDelete, ShiftHeld, true}, {KeyDelete, NoKeys, true}, {KeyBack, NoKeys, true},
};

// Shift and Ctrl are let through because they extend the selection or move by words; with Alt held
// the key is left to others.
bool IsCaretKey(int key, unsigned keyState) {
    const bool caret = key == KeyHome || key == KeyEnd || key == KeyLeft || key == KeyRight;
    return caret && (keyState & AltHeld) == 0;
}

// The date picker has no meta-object of its own for qobject_cast to tell it apart.
detail::DatePickerWidget* PickerOf(const detail::ControlCore& core) {
    return dynamic_cast<detail::DatePickerWidget*>(core.widget.data());
}

// Where a sorted list puts a new item: before the first that compares greater, letter case ignored.
int SortedPlace(const std::vector<std::string>& items, const std::string& text) {
    // The scan relies on the items being in order already. An equal item does not stop it, so
    // equals keep the order they were added in: "BEE" put into "Ant", "bee", "Cat" passes the
    // first two and gets index 2. Text greater than all the items gets the index past the end.
    const auto place = std::find_if(items.begin(), items.end(), [&](const std::string& item) {
        return platform::CompareIgnoreCase1252(text, item) < 0;
    });
    return static_cast<int>(place - items.begin());
}

// The group's one tab stop and its arrows start from the focused button: a button checked from
// code takes the focus from another button of its group, so that the focus never rests on a button
// the group left unchecked. Focus elsewhere in the window stays.
void TakeFocusWithinGroup(const detail::ControlCore& radio) {
    QWidget* button = radio.widget;
    // Asks the window, not the application, for its focus widget, so the answer holds while the
    // window is inactive as well. A disabled or hidden button is passed over below, since it could
    // not take the focus.
    const QWidget* focus = button->window()->focusWidget();
    if (focus == nullptr || focus == button || !button->isEnabled() || button->isHidden()) return;
    const auto& group = radio.radioGroup;
    if (std::any_of(group.begin(), group.end(),
                    [focus](const detail::ControlCore* member) { return member->widget.data() == focus; }))
        button->setFocus(Qt::OtherFocusReason);
}

// Copies the texts in index order so that SortedPlace can search them, whatever widget holds them.
// The whole list is copied for each sorted insertion.
std::vector<std::string> ItemsOf(const Control& control) {
    std::vector<std::string> items;
    for (int i = 0; i < control.ItemCount(); ++i) items.push_back(control.ItemText(i));
    return items;
}

}  // namespace

// Tells whether an edit should get the key itself. Caret keys pass even in a read-only edit; the
// others must be in the table, and those that change text also need an edit that can be written.
// In a read-only edit Ctrl+C gives true and Ctrl+V false.
bool IsEditingKey(int key, unsigned keyState, bool readOnly) {
    if (IsCaretKey(key, keyState)) return true;
    const auto* found = std::find_if(std::begin(kEditingKeys), std::end(kEditingKeys), [&](const EditingKey& each) {
        return each.key == key && each.keyState == keyState;
    });
    return found != std::end(kEditingKeys) && (!found->changesText || !readOnly);
}

int Control::Id() const { return core_->id; }
ControlKind Control::Kind() const { return core_->kind; }

// The label keeps the given text in the core, because what it shows has been through
// WithoutMnemonic and could not be turned back; Text returns the kept copy. A combo box without an
// edit is left as it is, since its text comes from the chosen item.
void Control::SetText(const std::string& text) {
    CodeChange quiet(*core_);
    const QString q = detail::ToQt(text);
    if (auto* label = As<QLabel>(*core_)) {
        core_->text = text;
        label->setText(detail::WithoutMnemonic(q));
    } else if (auto* edit = As<QLineEdit>(*core_)) {
        // A window that shows back what an edit holds leaves its undo history, caret and selection.
        if (edit->text() != q) edit->setText(q);
    } else if (auto* multi = As<QPlainTextEdit>(*core_)) {
        // Setting the text of a plain text edit resets its caret and undo history, so equal text
        // is not set again, as with the single-line edit above.
        if (multi->toPlainText() != q) multi->setPlainText(q);
    } else if (auto* rich = As<QTextEdit>(*core_)) {
        rich->setPlainText(q);
    } else if (auto* button = As<QAbstractButton>(*core_)) {
        button->setText(q);
    } else if (auto* group = As<QGroupBox>(*core_)) {
        group->setTitle(q);
    } else if (auto* combo = As<QComboBox>(*core_)) {
        if (combo->lineEdit() != nullptr && combo->lineEdit()->text() != q) combo->lineEdit()->setText(q);
    }
}

std::string Control::Text() const {
    if (As<QLabel>(*core_) != nullptr) return core_->text;
    if (auto* edit = As<QLineEdit>(*core_)) return detail::FromQt(edit->text());
    if (auto* multi = As<QPlainTextEdit>(*core_)) return detail::FromQt(multi->toPlainText());
    if (auto* rich = As<QTextEdit>(*core_)) return detail::FromQt(rich->toPlainText());
    if (auto* button = As<QAbstractButton>(*core_)) return detail::FromQt(button->text());
    if (auto* group = As<QGroupBox>(*core_)) return detail::FromQt(group->title());
    if (auto* combo = As<QComboBox>(*core_)) return detail::FromQt(combo->currentText());
    return {};
}

// Unlike the text and list setters this raises no CodeChange, so the change is reported. The
// notification goes out after the widget has changed, with index 1 for shown and 0 for hidden, and
// a call that changes nothing sends none.
void Control::Show(bool show) {
    // Only the control's own hiding and showing count, not its dialog's.
    if (core_->widget->isHidden() == !show) return;
    core_->widget->setVisible(show);
    NotifyData data;
    data.index = show ? 1 : 0;
    core_->Notify(Notification::VisibilityChanged, data);
}
// Reads the control's own state, so a shown control in a window not yet open counts as visible.
// IsEnabled differs: Qt reports a widget as disabled while a parent is.
bool Control::IsVisible() const { return !core_->widget->isHidden(); }
void Control::Enable(bool enable) { core_->widget->setEnabled(enable); }
bool Control::IsEnabled() const { return core_->widget->isEnabled(); }

void Control::SetFocus() { core_->widget->setFocus(Qt::OtherFocusReason); }

// The focus may rest on a child, such as the edit inside a combo box, and that counts as the
// control's own. As the window is asked, the result can be true while another window is active.
bool Control::HasFocus() const {
    const QWidget* focus = core_->widget->window()->focusWidget();
    return focus != nullptr && (focus == core_->widget || core_->widget->isAncestorOf(focus));
}

// Relative to the parent widget. Width and height are passed rather than QRect's right and bottom,
// which Qt places one pixel short of the edge.
Rect Control::Bounds() const {
    const QRect r = core_->widget->geometry();
    return Rect::FromSize(r.x(), r.y(), r.width(), r.height());
}

void Control::SetBounds(const Rect& client) {
    core_->widget->setGeometry(client.left, client.top, client.Width(), client.Height());
}

void Control::SetToolTip(const std::string& tip) { core_->widget->setToolTip(detail::ToQt(tip)); }
std::string Control::ToolTip() const { return detail::FromQt(core_->widget->toolTip()); }

void Control::SetFont(const platform::LogFont& font) {
    core_->widget->setFont(detail::ToQFont(font));
    // Tells a layout that the size hint may have changed with the font; the update then redraws
    // the control.
    core_->widget->updateGeometry();
    core_->widget->update();
}

platform::LogFont Control::Font() const { return detail::FromQFont(core_->widget->font()); }

int Control::TextLineHeight() const { return QFontMetrics(core_->widget->font()).height(); }

void Control::SetTextColour(Colour colour) {
    QWidget& widget = *core_->widget;
    QPalette palette = widget.palette();
    const QColor shown = detail::ToQColor(colour);
    // Widgets draw their text with different roles: edits and lists with Text, labels with
    // WindowText, buttons with ButtonText. Setting all three makes one call work for each of them,
    // and TextColour can read back Text alone.
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(role, shown);
    widget.setPalette(palette);
    // Runs after the palette is in place, so that it sees the new colours.
    detail::RefreshSelectionLook(*core_);
}

Colour Control::TextColour() const { return detail::FromQColor(core_->widget->palette().color(QPalette::Text)); }

bool Control::CaptionFits() const { return detail::CaptionFits(*core_); }

void Control::SetLinkLook(bool link) {
    QWidget* widget = core_->widget;
    const bool fits = As<QLabel>(*core_) != nullptr || As<QLineEdit>(*core_) != nullptr;
    // The look is applied whatever style the template gave: a static made to take clicks there is
    // drawn plain until it is made a link.
    if (!fits) return;
    core_->linkLook = link;
    // The notify style goes with the look in both directions: taking the link away also clears a
    // notify bit that was there before.
    core_->style = link ? (core_->style | StyleNotify) : (core_->style & ~static_cast<unsigned>(StyleNotify));
    QFont font = widget->font();
    font.setUnderline(link);
    widget->setFont(font);
    // Only an address, shown in an edit, takes the link colour; a static that takes clicks, a figure
    // that opens a list say, keeps the text colour and is told by its underline and the hand.
    if (As<QLineEdit>(*core_) != nullptr) {
        QPalette palette = widget->palette();
        // The colour comes from the application's palette both ways, so a colour given earlier
        // through SetTextColour is lost here. Likewise a later SetFont replaces the font that
        // carries the underline.
        palette.setColor(QPalette::Text, QApplication::palette().color(link ? QPalette::Link : QPalette::Text));
        widget->setPalette(palette);
    }
    widget->setCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool Control::IsLinkLook() const { return core_->linkLook; }

namespace {

// As much of the path's start as fits, an ellipsis, and the last component whole: the file name
// stays even when nothing else of the path fits beside it.
QString CompactPath(const QString& path, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(path) <= width) return path;
    // Starting the search at size - 2 skips a slash that ends the path. For "/data/books/", 12
    // characters long, it starts at 10 and finds the slash at 5, so the tail is "/books/" and not
    // a bare slash.
    const qsizetype cut = path.lastIndexOf(QLatin1Char('/'), path.size() - 2);
    // With no folder to shorten, the name itself is elided in the middle.
    if (cut < 0) return metrics.elidedText(path, Qt::ElideMiddle, width);
    const QString ellipsis(QChar(0x2026));
    const QString tail = path.mid(cut);
    // Drops one character at a time from the end of the folder part until the result fits.
    // "/data/books/a.txt" is cut at 11, so the candidates run "/data/books…/a.txt",
    // "/data/book…/a.txt" and so on down to "/…/a.txt".
    for (qsizetype head = cut; head > 0; --head) {
        const QString shortened = path.left(head) + ellipsis + tail;
        if (metrics.horizontalAdvance(shortened) <= width) return shortened;
    }
    // Returned even when it is wider than the room given, so the edit may clip it.
    return ellipsis + tail;
}

}  // namespace

// The edit then holds the shortened text, and that is what Text returns, so a caller that needs
// the path must keep it. The fit is worked out once from the present width and font; after a
// resize or a font change the path has to be set again.
void Control::SetCompactPath(const std::string& path) {
    auto* edit = As<QLineEdit>(*core_);
    if (edit == nullptr) return;
    const int width = edit->contentsRect().width() - edit->textMargins().left() - edit->textMargins().right() - 4;
    CodeChange quiet(*core_);
    // An edit narrower than its margins gives a negative width, which is raised to 0 here.
    edit->setText(CompactPath(detail::ToQt(path), edit->fontMetrics(), std::max(width, 0)));
}

// Three kinds of control take a check: a date picker with a box, a check box with its third state,
// and other buttons, for which Indeterminate counts as checked. The picker is tried first because
// its widget is not itself a button.
void Control::SetCheck(int state) {
    CodeChange quiet(*core_);
    if (auto* picker = PickerOf(*core_); picker != nullptr && picker->box != nullptr) {
        picker->box->setChecked(state == Checked);
        return;
    }
    auto* button = As<QAbstractButton>(*core_);
    if (button == nullptr) return;
    if (auto* box = qobject_cast<QCheckBox*>(button)) {
        box->setCheckState(state == Checked         ? Qt::Checked
                           : state == Indeterminate ? Qt::PartiallyChecked
                                                    : Qt::Unchecked);
    } else {
        // Checking a button of an automatic group from code clears the rest of it, as a click does,
        // so that a group set again from a stored choice never shows two buttons checked.
        const bool checksGroup = state != Unchecked && (core_->style & StyleAutoCheck) != 0;
        // Needs the automatic style and a state other than Unchecked; without the style a button
        // changes alone. The cast in the loop relies on radioGroup holding buttons and nothing
        // else, and members whose widget is gone are skipped.
        if (checksGroup) {
            for (detail::ControlCore* other : core_->radioGroup) {
                if (other != core_ && other->widget)
                    static_cast<QAbstractButton*>(other->widget.data())->setChecked(false);
            }
        }
        button->setChecked(state != Unchecked);
        // Comes after the button is checked, so the focus moves to a button that already shows its
        // new state.
        if (checksGroup) TakeFocusWithinGroup(*core_);
    }
}

bool Control::ChecksItself() const { return (core_->style & StyleAutoCheck) != 0; }

// Reads the focus policy as it stands now, so the answer moves from button to button as the
// group's tab stop does.
bool Control::IsGroupTabStop() const {
    return core_->kind == ControlKind::RadioButton && (core_->widget->focusPolicy() & Qt::TabFocus) != 0;
}

int Control::Check() const {
    // A picker without a box has a date that cannot be switched off, so it reads as checked.
    if (auto* picker = PickerOf(*core_))
        return picker->box == nullptr || picker->box->isChecked() ? Checked : Unchecked;
    auto* button = As<QAbstractButton>(*core_);
    if (button == nullptr) return Unchecked;
    if (auto* box = qobject_cast<QCheckBox*>(button)) {
        const Qt::CheckState state = box->checkState();
        return state == Qt::Checked ? Checked : state == Qt::PartiallyChecked ? Indeterminate : Unchecked;
    }
    return button->isChecked() ? Checked : Unchecked;
}

// Changes how the button is drawn; Qt sends no pressed or clicked signal for it.
void Control::SetPressed(bool pressed) {
    if (auto* button = As<QAbstractButton>(*core_)) button->setDown(pressed);
}

bool Control::IsPressed() const {
    auto* button = As<QAbstractButton>(*core_);
    return button != nullptr && button->isDown();
}

bool Control::IsDefault() const {
    auto* button = As<QPushButton>(*core_);
    return button != nullptr && button->isDefault();
}

void Control::ReportEveryTextChange() { core_->everyTextChange = true; }

void Control::SetLimit(int characters) { detail::SetTextLimit(*core_, characters); }

void Control::SetReadOnly(bool readOnly) {
    QWidget& edit = *core_->widget;
    detail::SetTextReadOnly(edit, readOnly);
    // The read-only look is applied to single-line and plain text edits; a rich text edit or a
    // combo box gets the state without it.
    if (As<QLineEdit>(*core_) != nullptr || As<QPlainTextEdit>(*core_) != nullptr) detail::ShowReadOnly(edit, readOnly);
    detail::RefreshSelectionLook(*core_);
}

// The tests are not exclusive branches, but a widget matches one of them at most, as the three
// edit classes do not derive from one another.
void Control::SelectAll() {
    if (auto* edit = LineEditOf(*core_)) edit->selectAll();
    if (auto* multi = As<QPlainTextEdit>(*core_)) multi->selectAll();
    if (auto* rich = As<QTextEdit>(*core_)) rich->selectAll();
}

// An empty edit counts as wholly selected, since both texts are empty. For several lines the
// lengths are compared, not the texts, because Qt's selected text has a paragraph separator where
// the plain text has a line feed. A rich text edit gives false.
bool Control::IsAllSelected() const {
    if (auto* edit = LineEditOf(*core_)) return edit->selectedText() == edit->text();
    if (auto* multi = As<QPlainTextEdit>(*core_))
        return multi->textCursor().selectedText().size() == multi->toPlainText().size();
    return false;
}

void Control::SetEditSelection(int start, int end) {
    auto* edit = LineEditOf(*core_);
    if (edit == nullptr) return;
    // Both ends are brought into the text, and the end is never before the start. In "abcde" the
    // pair 3, 1 becomes 3, 3, a bare caret, and 0, 100 becomes 0, 5. An end of -1 therefore
    // selects nothing rather than everything to the end.
    start = std::clamp(start, 0, static_cast<int>(edit->text().size()));
    end = std::clamp(end, start, static_cast<int>(edit->text().size()));
    edit->setSelection(start, end - start);
}

void Control::CutSelection() {
    if (auto* edit = LineEditOf(*core_)) edit->cut();
}

// No CodeChange is raised here or in CutSelection, so the new text is treated as the user's own
// edit.
void Control::PasteClipboard() {
    if (auto* edit = LineEditOf(*core_)) edit->paste();
    if (auto* multi = As<QPlainTextEdit>(*core_)) multi->paste();
    if (auto* rich = As<QTextEdit>(*core_)) rich->paste();
}

// Lets a window leave a key to the focused edit before using it as a shortcut of its own. Controls
// without text own no keys.
bool Control::OwnsEditingKey(int key, unsigned keyState) const {
    const bool edit =
        LineEditOf(*core_) != nullptr || As<QPlainTextEdit>(*core_) != nullptr || As<QTextEdit>(*core_) != nullptr;
    return edit && IsEditingKey(key, keyState, IsReadOnlyText(*core_));
}

std::pair<int, int> Control::EditSelection() const {
    if (auto* multi = As<QPlainTextEdit>(*core_)) {
        const QTextCursor cursor = multi->textCursor();
        return {cursor.selectionStart(), cursor.selectionEnd()};
    }
    auto* edit = LineEditOf(*core_);
    if (edit == nullptr) return {0, 0};
    // Qt gives -1 as the selection start when nothing is selected, so the caret's place is
    // returned as an empty range instead. A rich text edit has no branch here and gives 0, 0.
    if (!edit->hasSelectedText()) return {edit->cursorPosition(), edit->cursorPosition()};
    return {edit->selectionStart(), edit->selectionEnd()};
}

// Compares without regard to letter case and returns the first match, so of "Red" and "RED" the
// earlier one is found.
int Control::FindExact(const std::string& text) const {
    for (int i = 0; i < ItemCount(); ++i) {
        if (platform::EqualsIgnoreCase1252(ItemText(i), text)) return i;
    }
    return -1;
}

// Returns the index the item ended up at: the end, or its sorted place when the control has the
// sort style. A caller that goes on to set the item's data must use this index and not the count.
int Control::AddItem(const std::string& text) {
    int index = ItemCount();
    if ((core_->style & StyleSort) != 0) index = SortedPlace(ItemsOf(*this), text);
    if (core_->kind == ControlKind::ListView) {
        CodeChange quiet(*core_);
        detail::RowModel& rows = *core_->rows;
        // The model has to announce the insertion before its rows change and close it afterwards,
        // or the view's indexes and selection no longer fit. The new row has its first cell alone;
        // SetRowText adds the others.
        rows.BeginInsert(index);
        rows.stored.insert(rows.stored.begin() + index, std::vector<std::string>{text});
        rows.EndInsert();
        return index;
    }
    InsertItem(index, text);
    return index;
}

// Keeps the index it is given, even in a sorted control. Row models have no branch here, as
// AddItem puts their rows in itself.
void Control::InsertItem(int index, const std::string& text) {
    CodeChange quiet(*core_);
    const QString q = detail::ToQt(text);
    if (auto* combo = As<QComboBox>(*core_)) {
        // Qt selects the first item put into an empty combo box and copies it into the edit. Text
        // typed there is saved first, and put back below once the selection has been cleared.
        const QString edited = combo->lineEdit() != nullptr ? combo->lineEdit()->text() : QString();
        const int selected = combo->currentIndex();
        combo->insertItem(index, q);
        // A combo shows no item until one is chosen; an insertion does not choose one.
        if (selected < 0) combo->setCurrentIndex(-1);
        if (combo->lineEdit() != nullptr && selected < 0) combo->lineEdit()->setText(edited);
    } else if (auto* list = As<QListWidget>(*core_)) {
        list->insertItem(index, q);
        if (core_->kind == ControlKind::IconList) {
            // Qt moves an index out of range to the nearest end when it inserts, so the same clamp
            // finds the item just added.
            QListWidgetItem* item = list->item(std::clamp(index, 0, list->count() - 1));
            item->setFlags(item->flags() | Qt::ItemIsEditable);
        }
    } else if (auto* tabs = As<QTabBar>(*core_)) {
        tabs->insertTab(index, q);
    }
}

void Control::DeleteItem(int index) {
    CodeChange quiet(*core_);
    // An index out of range is ignored. Stored rows can be deleted one by one, but rows set by
    // SetRowCount are a mere number with nothing to erase.
    if (index < 0 || index >= ItemCount()) return;
    if (auto* combo = As<QComboBox>(*core_))
        combo->removeItem(index);
    else if (auto* list = As<QListWidget>(*core_))
        delete list->takeItem(index);
    else if (auto* tabs = As<QTabBar>(*core_))
        tabs->removeTab(index);
    else if (core_->rows != nullptr && core_->rows->virtualRows < 0) {
        core_->rows->stored.erase(core_->rows->stored.begin() + index);
        core_->rows->Reset();
    }
}

// Tab bars have no call that clears them, so they are emptied from the end, which moves no
// remaining tab. A control without items has a count of 0 and skips the loop.
void Control::ClearItems() {
    CodeChange quiet(*core_);
    if (auto* combo = As<QComboBox>(*core_))
        combo->clear();
    else if (auto* list = As<QListWidget>(*core_))
        list->clear();
    else if (core_->rows != nullptr) {
        core_->rows->stored.clear();
        core_->rows->Reset();
    } else {
        while (ItemCount() > 0) DeleteItem(ItemCount() - 1);
    }
}

int Control::ItemCount() const {
    if (auto* combo = As<QComboBox>(*core_)) return combo->count();
    if (auto* list = As<QListWidget>(*core_)) return list->count();
    if (auto* tabs = As<QTabBar>(*core_)) return tabs->count();
    if (core_->rows != nullptr) return core_->rows->rowCount({});
    return 0;
}

std::string Control::ItemText(int index) const {
    if (index < 0 || index >= ItemCount()) return {};
    if (auto* combo = As<QComboBox>(*core_)) return detail::FromQt(combo->itemText(index));
    if (auto* list = As<QListWidget>(*core_)) return detail::FromQt(list->item(index)->text());
    if (auto* tabs = As<QTabBar>(*core_)) return detail::FromQt(tabs->tabText(index));
    if (core_->rows != nullptr) return core_->rows->Text(index, 0);
    return {};
}

void Control::SetItemText(int index, const std::string& text) {
    CodeChange quiet(*core_);
    if (auto* list = As<QListWidget>(*core_); list != nullptr && index >= 0 && index < list->count())
        list->item(index)->setText(detail::ToQt(text));
}

void Control::SetSelection(int index) {
    CodeChange quiet(*core_);
    // An index past the end means no selection, like -1. A tab bar ignores that and keeps its
    // current tab.
    if (index >= ItemCount()) index = -1;
    if (auto* combo = As<QComboBox>(*core_)) {
        combo->setCurrentIndex(index);
    } else if (auto* list = As<QListWidget>(*core_)) {
        list->clearSelection();
        list->setCurrentRow(index);
    } else if (auto* tabs = As<QTabBar>(*core_)) {
        if (index >= 0) tabs->setCurrentIndex(index);
    } else if (auto* view = As<QTreeView>(*core_)) {
        // Cleared separately, because for -1 the index made next is invalid and would select
        // nothing in its place.
        view->selectionModel()->clearSelection();
        const QModelIndex at = core_->rows->index(index, 0);
        view->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
}

int Control::Selection() const {
    if (auto* combo = As<QComboBox>(*core_)) return combo->currentIndex();
    if (auto* list = As<QListWidget>(*core_)) {
        const int row = list->currentRow();
        // The current row may be unselected, for SetFocusedItem moves it without selecting, so it
        // counts here only when it is selected too.
        return row >= 0 && list->item(row)->isSelected() ? row : -1;
    }
    if (auto* tabs = As<QTabBar>(*core_)) return tabs->currentIndex();
    if (auto* view = As<QTreeView>(*core_)) {
        const QModelIndexList rows = view->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.front().row();
    }
    return -1;
}

// Changes one row and leaves the rest of the selection alone, where SetSelection replaces it.
void Control::SetItemSelected(int index, bool selected) {
    CodeChange quiet(*core_);
    if (auto* list = As<QListWidget>(*core_); list != nullptr && index >= 0 && index < list->count()) {
        list->item(index)->setSelected(selected);
    } else if (auto* view = As<QTreeView>(*core_); view != nullptr && index >= 0 && index < RowCount()) {
        view->selectionModel()->select(
            core_->rows->index(index, 0),
            (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows);
    }
}

bool Control::IsItemSelected(int index) const {
    if (auto* view = As<QTreeView>(*core_))
        return index >= 0 && index < RowCount() && view->selectionModel()->isRowSelected(index, {});
    auto* list = As<QListWidget>(*core_);
    return list != nullptr && index >= 0 && index < list->count() && list->item(index)->isSelected();
}

// Serves list views; other controls give an empty result. Qt keeps the selection as ranges in no
// set order and may hold several for one row, so the rows are sorted and repeats removed.
std::vector<int> Control::SelectedItems() const {
    std::vector<int> rows;
    if (auto* view = As<QTreeView>(*core_)) {
        for (const QItemSelectionRange& range : view->selectionModel()->selection()) {
            for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(row);
        }
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// Replaces the selection, and an empty list clears it. The rows should be in ascending order for
// the runs to form: 2, 3, 4, 7 makes the ranges 2 to 4 and 7. A run with an end outside the rows
// is left out whole.
void Control::SetSelectedItems(const std::vector<int>& rows) {
    auto* view = As<QTreeView>(*core_);
    if (view == nullptr) return;
    CodeChange quiet(*core_);
    // Runs of neighbouring rows become one range each, so that selecting every row of a long list
    // stays cheap.
    QItemSelection selection;
    const int last = core_->rows->columnCount({}) - 1;
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t end = i + 1;
        while (end < rows.size() && rows[end] == rows[end - 1] + 1) ++end;
        if (rows[i] >= 0 && rows[end - 1] < RowCount())
            selection.select(core_->rows->index(rows[i], 0), core_->rows->index(rows[end - 1], std::max(last, 0)));
        i = end;
    }
    view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int Control::FocusedItem() const {
    if (auto* list = As<QListWidget>(*core_)) {
        // A list box's caret rests on its first row until something moves it.
        const int row = list->currentRow();
        return row >= 0 ? row : list->count() > 0 ? 0 : -1;
    }
    auto* view = As<QTreeView>(*core_);
    return view != nullptr && view->currentIndex().isValid() ? view->currentIndex().row() : -1;
}

// Moves the caret without touching the selection, which is what NoUpdate asks for. A row out of
// range leaves the caret where it is.
void Control::SetFocusedItem(int row) {
    if (row < 0 || row >= RowCount()) return;
    CodeChange quiet(*core_);
    if (auto* list = As<QListWidget>(*core_)) {
        list->setCurrentRow(row, QItemSelectionModel::NoUpdate);
    } else if (auto* view = As<QTreeView>(*core_)) {
        view->selectionModel()->setCurrentIndex(core_->rows->index(row, 0), QItemSelectionModel::NoUpdate);
    }
}

void Control::SetItemImage(int index, int bitmapId) {
    auto* list = As<QListWidget>(*core_);
    if (list == nullptr || index < 0 || index >= list->count()) return;
    QListWidgetItem* item = list->item(index);
    // The id is stored beside the icon because an icon cannot be traced back to it. ItemImage
    // returns it even when no bitmap was found, and 0 for an item that was never given one.
    item->setData(Qt::UserRole, bitmapId);
    const Image* picture = FindBitmap(bitmapId);
    item->setIcon(picture != nullptr ? QIcon(QPixmap::fromImage(detail::ToQImage(*picture))) : QIcon());
}

int Control::ItemImage(int index) const {
    auto* list = As<QListWidget>(*core_);
    if (list == nullptr || index < 0 || index >= list->count()) return 0;
    return list->item(index)->data(Qt::UserRole).toInt();
}

Rect Control::ItemRect(int index) const {
    auto* list = As<QListWidget>(*core_);
    if (list == nullptr || index < 0 || index >= list->count()) return {};
    const QRect r = list->visualItemRect(list->item(index));
    // Qt gives the rectangle relative to the viewport, which lies inside the list's frame. With a
    // frame of 1 pixel an item at 0, 0 is reported at 1, 1.
    const QPoint topLeft = list->viewport()->mapTo(list, r.topLeft());
    return Rect::FromSize(topLeft.x(), topLeft.y(), r.width(), r.height());
}

void Control::SetItemToolTip(int index, const std::string& tip) {
    if (auto* tabs = As<QTabBar>(*core_); tabs != nullptr && index >= 0 && index < tabs->count()) {
        tabs->setTabToolTip(index, detail::ToQt(tip));
    }
}

namespace {

// Asks the list for the tip of the row the mouse rests on when the toolkit wants one.
class RowTipFilter : public QObject {
public:
    // The viewport is the parent and deletes the filter with itself. Since the list owns the
    // viewport, the reference to the list stays valid for the filter's life.
    RowTipFilter(QListWidget& list, std::function<std::string(int)> tips)
        : QObject(list.viewport()), list_(list), tips_(std::move(tips)) {
        setObjectName(QStringLiteral("rowTips"));
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ToolTip) return false;
        const auto* help = static_cast<QHelpEvent*>(event);
        const QListWidgetItem* item = list_.itemAt(help->pos());
        // Away from the items the callback is asked with row -1, so it must accept that, and an
        // empty answer hides the tip. It must also be callable, as it is not tested first.
        const QString tip = detail::ToQt(tips_(item != nullptr ? list_.row(item) : -1));
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, list_.viewport(), list_.visualItemRect(item));
        return true;
    }

private:
    QListWidget& list_;
    std::function<std::string(int)> tips_;
};

}  // namespace

// Calling again replaces the callback: the earlier filter is found by its object name and deleted,
// which also uninstalls it, so two filters never compete for one event. It sits on the viewport
// because tip events arrive there, in the coordinates itemAt expects.
void Control::SetRowToolTips(std::function<std::string(int row)> tips) {
    auto* list = As<QListWidget>(*core_);
    if (list == nullptr) return;
    QWidget* rows = list->viewport();
    delete rows->findChild<QObject*>(QStringLiteral("rowTips"), Qt::FindDirectChildrenOnly);
    rows->installEventFilter(new RowTipFilter(*list, std::move(tips)));
}

std::string Control::ItemToolTip(int index) const {
    auto* tabs = As<QTabBar>(*core_);
    return tabs != nullptr && index >= 0 && index < tabs->count() ? detail::FromQt(tabs->tabToolTip(index))
                                                                  : std::string();
}

void Control::SetTopIndex(int index) {
    if (auto* list = As<QListWidget>(*core_); list != nullptr && index >= 0 && index < list->count()) {
        list->scrollToItem(list->item(index), QAbstractItemView::PositionAtTop);
    }
}

int Control::TopIndex() const {
    auto* list = As<QListWidget>(*core_);
    if (list == nullptr) return -1;
    // Probes a point just inside the viewport's corner. An empty list gives 0, while a control
    // that is no list gives -1.
    const QListWidgetItem* top = list->itemAt(1, 1);
    return top != nullptr ? list->row(top) : 0;
}

// Measures the first row, so it speaks for the whole list when the rows are equally high. An empty
// list gives 0.
int Control::ItemHeight() const {
    auto* list = As<QListWidget>(*core_);
    if (list == nullptr || list->count() == 0) return 0;
    return list->visualItemRect(list->item(0)).height();
}

void Control::SetRange(int low, int high) {
    core_->low = low;
    core_->high = high;
    if (auto* bar = As<QProgressBar>(*core_)) bar->setRange(low, high);
    // Sets the old position again so that it is clamped to the new limits: with position 80 a
    // range of 0 to 50 leaves 50.
    SetPosition(core_->position);
}

int Control::RangeLow() const { return core_->low; }
int Control::RangeHigh() const { return core_->high; }

void Control::SetPosition(int position) {
    // The limits are put in order first, because std::clamp needs the lower one first and a range
    // may be given as 100 to 0. The position is kept in the core, so it works for controls without
    // a progress bar too.
    core_->position = std::clamp(position, std::min(core_->low, core_->high), std::max(core_->low, core_->high));
    if (auto* bar = As<QProgressBar>(*core_)) bar->setValue(core_->position);
}

int Control::Position() const { return core_->position; }

void Control::AddColumn(const std::string& title, int width) {
    auto* view = As<QTreeView>(*core_);
    if (view == nullptr) return;
    // The title has to be in the model before the width is set, as the header has no section to
    // resize until then. The new column is the last, at titles.size() - 1.
    core_->rows->AddTitle(detail::ToQt(title));
    view->header()->resizeSection(static_cast<int>(core_->rows->titles.size()) - 1, width);
}

void Control::DeleteColumn(int column) {
    if (core_->rows == nullptr || column < 0 || column >= ColumnCount()) return;
    // The selection loses the column's cells on the way, which is no change of the chosen rows.
    CodeChange quiet(*core_);
    core_->rows->RemoveColumn(column);
}

void Control::SetColumnWidth(int column, int width) {
    if (auto* view = As<QTreeView>(*core_); view != nullptr && column >= 0 && column < ColumnCount()) {
        view->header()->resizeSection(column, width);
    }
}

int Control::ColumnWidth(int column) const {
    auto* view = As<QTreeView>(*core_);
    return view != nullptr && column >= 0 && column < ColumnCount() ? view->header()->sectionSize(column) : 0;
}

int Control::CellWidthFor(const std::string& text) const {
    auto* view = As<QTreeView>(*core_);
    return view != nullptr ? detail::CellWidthFor(view, detail::ToQt(text)) : 0;
}

Size Control::HeaderTextSize(const std::string& text) const {
    auto* view = As<QTreeView>(*core_);
    if (view == nullptr) return {};
    const QFontMetrics metrics = view->header()->fontMetrics();
    return Size{metrics.horizontalAdvance(detail::ToQt(text)), metrics.height()};
}

// Gives the column's own number, not its place on screen, so the result stays right after columns
// have been moved. Beyond the last column it is -1.
int Control::ColumnAt(int x) const {
    auto* view = As<QTreeView>(*core_);
    return view != nullptr ? view->header()->logicalIndexAt(x) : -1;
}

// The rectangle is that of the row's cell in column 0, not of the full width. The mapping adds
// what lies above and left of the rows, the header included, so the result is in the control's own
// coordinates.
Rect Control::RowRect(int row) const {
    auto* view = As<QTreeView>(*core_);
    if (view == nullptr || row < 0 || row >= RowCount()) return {};
    const QRect r = view->visualRect(core_->rows->index(row, 0));
    if (!r.isValid()) return {};
    const QPoint topLeft = view->viewport()->mapTo(view, r.topLeft());
    return Rect::FromSize(topLeft.x(), topLeft.y(), r.width(), r.height());
}

// For use around a batch of changes; switching updates on again makes Qt repaint the control.
void Control::SetRedraw(bool redraw) { core_->widget->setUpdatesEnabled(redraw); }

int Control::ColumnCount() const { return core_->rows != nullptr ? static_cast<int>(core_->rows->titles.size()) : 0; }

// Turns the list into one that knows a number of rows and stores no text for them. From then on
// virtualRows is 0 or more, so SetRowText and DeleteItem leave the rows alone. A negative count is
// taken as 0.
void Control::SetRowCount(int rows) {
    if (core_->rows == nullptr) return;
    CodeChange quiet(*core_);
    core_->rows->virtualRows = std::max(rows, 0);
    core_->rows->Reset();
}

int Control::RowCount() const { return ItemCount(); }

std::string Control::RowText(int row, int column) const {
    return core_->rows != nullptr ? core_->rows->Text(row, column) : std::string();
}

void Control::SetRowText(int row, int column, const std::string& text) {
    detail::RowModel* rows = core_->rows;
    if (rows == nullptr || rows->virtualRows >= 0 || row < 0 || row >= static_cast<int>(rows->stored.size()) ||
        column < 0) {
        return;
    }
    auto& cells = rows->stored[static_cast<std::size_t>(row)];
    // A row is as long as its last written cell. Writing column 3 of a row with one cell makes it
    // four cells long, the ones between empty.
    if (cells.size() <= static_cast<std::size_t>(column)) cells.resize(static_cast<std::size_t>(column) + 1);
    cells[static_cast<std::size_t>(column)] = text;
    const QModelIndex at = rows->index(row, column);
    emit rows->dataChanged(at, at);
}

// Repaints rows and header without resetting the model, so selection and scroll position stay. It
// suits rows whose text is supplied on demand and has changed.
void Control::RefreshRows() {
    if (auto* view = As<QTreeView>(*core_)) {
        view->viewport()->update();
        view->header()->viewport()->update();
    }
}

void Control::EnsureVisible(int row) {
    if (auto* view = As<QTreeView>(*core_)) view->scrollTo(core_->rows->index(row, 0));
}

void Control::SetHeaderDrawer(HeaderItemDrawer drawer) { detail::SetHeaderDrawer(core_->widget, std::move(drawer)); }

// Entry n is the number of the column shown at place n, the form SetColumnOrder takes back.
std::vector<int> Control::ColumnOrder() const {
    std::vector<int> order;
    if (auto* view = As<QTreeView>(*core_)) {
        for (int place = 0; place < ColumnCount(); ++place) order.push_back(view->header()->logicalIndex(place));
    }
    return order;
}

void Control::SetColumnOrder(const std::vector<int>& order) {
    auto* view = As<QTreeView>(*core_);
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    // Sorted, a valid order reads 0, 1, 2 and so on. A repeat or a gap, as in 0, 0, 2, fails at
    // its first wrong place, and the header is left as it was.
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        if (sorted[i] != static_cast<int>(i)) return;
    }
    if (view == nullptr || static_cast<int>(order.size()) != ColumnCount()) return;
    QHeaderView* header = view->header();
    // Fills the places from the left, so a later move never disturbs one already filled. For the
    // order 2, 0, 1 the first step brings column 2 to the front, and 0 and 1 then already stand
    // where they belong.
    for (int place = 0; place < ColumnCount(); ++place)
        header->moveSection(header->visualIndex(order[static_cast<std::size_t>(place)]), place);
}

// No colour takes the column's own background away. The index relies on the model keeping one
// background entry for each title.
void Control::SetColumnBackground(int column, std::optional<Colour> colour) {
    detail::RowModel* rows = core_->rows;
    if (rows == nullptr || column < 0 || column >= ColumnCount()) return;
    rows->backgrounds[static_cast<std::size_t>(column)] = colour;
    RefreshRows();
}

std::optional<Colour> Control::ColumnBackground(int column) const {
    detail::RowModel* rows = core_->rows;
    if (rows == nullptr || column < 0 || column >= ColumnCount()) return std::nullopt;
    return rows->backgrounds[static_cast<std::size_t>(column)];
}

void Control::SetDate(const Date& date) {
    if (auto* picker = PickerOf(*core_)) {
        CodeChange quiet(*core_);
        picker->edit->setDate(QDate(date.year, date.month, date.day));
    }
}

// Without a date picker a default Date comes back, so the result alone does not show that there
// was none.
Date Control::GetDate() const {
    auto* picker = PickerOf(*core_);
    if (picker == nullptr) return {};
    const QDate date = picker->edit->date();
    return Date{date.year(), date.month(), date.day()};
}

Rect Control::HeaderItemRect(int column) const {
    auto* view = As<QTreeView>(*core_);
    if (view == nullptr || column < 0 || column >= ColumnCount()) return {};
    const QHeaderView* header = view->header();
    // The position allows for scrolling, so it is negative for a column partly or wholly scrolled
    // off to the left. The rectangle is in the header's coordinates, unlike that of RowRect.
    const int left = header->sectionViewportPosition(column);
    return Rect{left, 0, left + header->sectionSize(column), header->height()};
}

Point Control::ScreenToClient(Point screen) const {
    const QPoint local = core_->widget->mapFromGlobal(QPoint(screen.x, screen.y));
    return Point{local.x(), local.y()};
}

Point Control::ClientToScreen(Point client) const {
    const QPoint global = core_->widget->mapToGlobal(QPoint(client.x, client.y));
    return Point{global.x(), global.y()};
}

void Control::SetSwatch(std::optional<Colour> colour) { detail::SetFaceSwatch(core_->widget, colour); }

void Control::SetSample(const std::string& text, const platform::LogFont& font, Colour textColour, Colour background) {
    detail::SetFaceSample(core_->widget, detail::ToQt(text), detail::ToQFont(font), textColour, background);
}

void Control::ClearFace() { detail::SetFaceSwatch(core_->widget, std::nullopt); }

}  // namespace ui
