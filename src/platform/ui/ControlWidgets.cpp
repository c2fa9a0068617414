// The toolkit widgets behind each kind of control, and what the user's actions on them raise.
#include <QAbstractScrollArea>
#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <type_traits>

#include "platform/ui/Control.h"
#include "platform/ui/ControlWidgets.h"
#include "platform/ui/QtText.h"

namespace ui::detail {

void ShowReadOnly(QWidget& edit, bool readOnly) {
    QPalette palette = edit.palette();
    const QColor face = QApplication::palette().color(QPalette::Button);
    const QColor shown = readOnly ? face : QApplication::palette().color(QPalette::Base);
    palette.setColor(QPalette::Active, QPalette::Base, shown);
    palette.setColor(QPalette::Inactive, QPalette::Base, shown);
    palette.setColor(QPalette::Disabled, QPalette::Base, face);
    edit.setPalette(palette);
}

void SetTextReadOnly(QWidget& edit, bool readOnly) {
    // The toolkit's read-only switch leaves a single-line edit its caret keys but lets the other
    // editors be selected by the mouse alone.
    constexpr Qt::TextInteractionFlags kReadOnlyText = Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;
    if (auto* line = qobject_cast<QLineEdit*>(&edit)) {
        line->setReadOnly(readOnly);
    } else if (auto* multi = qobject_cast<QPlainTextEdit*>(&edit)) {
        multi->setReadOnly(readOnly);
        if (readOnly) multi->setTextInteractionFlags(kReadOnlyText);
    } else if (auto* rich = qobject_cast<QTextEdit*>(&edit)) {
        rich->setReadOnly(readOnly);
        if (readOnly) rich->setTextInteractionFlags(kReadOnlyText);
    }
}

void RefreshSelectionLook(const ControlCore& core) {
    QWidget* edit = core.widget;
    const bool keepsSelection =
        core.kind == ControlKind::Edit || core.kind == ControlKind::MultiLineEdit || core.kind == ControlKind::RichEdit;
    if (edit == nullptr || !keepsSelection) return;
    const bool shown = edit->hasFocus() || (core.style & StyleNoHideSel) != 0;
    const QPalette& system = QApplication::palette();
    QPalette look = edit->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        look.setBrush(group, QPalette::Highlight,
                      shown ? system.brush(group, QPalette::Highlight) : look.brush(group, QPalette::Base));
        look.setBrush(group, QPalette::HighlightedText,
                      shown ? system.brush(group, QPalette::HighlightedText) : look.brush(group, QPalette::Text));
    }
    edit->setPalette(look);
}

bool ControlCore::Notify(Notification what, NotifyData& data) const { return !codeChange && Raise(what, data); }

bool ControlCore::Notify(Notification what) const {
    NotifyData data;
    return Notify(what, data);
}

bool ControlCore::NotifyTextChange() const {
    if (codeChange && !everyTextChange) return false;
    NotifyData data;
    return Raise(Notification::Changed, data);
}

bool ControlCore::Raise(Notification what, NotifyData& data) const {
    return owner != nullptr &&
           RunReportingMemory(owner, [this, what, &data] { return owner->OnNotify(id, what, data); });
}

namespace {

// A report list shows each row on one line: a line break in a cell's text shows as a space, so that
// a text with breaks makes no row taller (the rows all take the first row's height).
QString OnOneLine(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

}  // namespace

RowModel::RowModel(ControlCore& core) : core_(core) {}

int RowModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return virtualRows >= 0 ? virtualRows : static_cast<int>(stored.size());
}

int RowModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(titles.size());
}

QVariant RowModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::BackgroundRole) {
        const std::optional<Colour> colour = backgrounds[static_cast<std::size_t>(index.column())];
        if (!colour) return {};
        return ToQColor(*colour);
    }
    if (role != Qt::DisplayRole) return {};
    return OnOneLine(ToQt(Text(index.row(), index.column())));
}

QVariant RowModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section >= static_cast<int>(titles.size()))
        return {};
    return titles[static_cast<std::size_t>(section)];
}

std::string RowModel::Text(int row, int column) const {
    if (row < 0 || column < 0 || row >= rowCount({}) || column >= columnCount({})) return {};
    if (virtualRows >= 0) {
        NotifyData data;
        data.index = row;
        data.column = column;
        if (core_.owner != nullptr) core_.owner->OnNotify(core_.id, Notification::ItemTextNeeded, data);
        return data.text;
    }
    const auto& cells = stored[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)] : std::string();
}

void RowModel::Reset() {
    beginResetModel();
    endResetModel();
}

void RowModel::BeginInsert(int row) { beginInsertRows({}, row, row); }
void RowModel::EndInsert() { endInsertRows(); }
void RowModel::AddTitle(const QString& title) {
    const int column = static_cast<int>(titles.size());
    beginInsertColumns({}, column, column);
    titles.push_back(title);
    backgrounds.emplace_back();
    endInsertColumns();
}
void RowModel::RemoveColumn(int column) {
    beginRemoveColumns({}, column, column);
    titles.erase(titles.begin() + column);
    backgrounds.erase(backgrounds.begin() + column);
    for (auto& cells : stored) {
        if (static_cast<std::size_t>(column) < cells.size()) cells.erase(cells.begin() + column);
    }
    endRemoveColumns();
}

namespace {

// Sees keys and focus of a control before the control does.
class ControlFilter : public QObject {
public:
    ControlFilter(ControlCore& core, QObject* parent) : QObject(parent), core_(core) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::FocusIn:
                // The toolkit shows a dialog by handing its last focused control a focus-in of its
                // own, while the window is not yet active and the program may give another control
                // the focus: taken, it would leave a caret blinking in a box that types nothing.
                // Only the control that has the focus takes one.
                if (!core_.widget->hasFocus()) return true;
                RefreshSelectionLook(core_);
                if (!ForPopup(*event)) core_.Notify(Notification::FocusGained);
                break;
            case QEvent::FocusOut:
                RefreshSelectionLook(core_);
                if (!ForPopup(*event)) core_.Notify(Notification::FocusLost);
                break;
            case QEvent::KeyPress:
                return Key(static_cast<QKeyEvent&>(*event));
            case QEvent::ContextMenu:
                return ContextMenu(static_cast<QContextMenuEvent&>(*event), watched != core_.widget.data());
            case QEvent::MouseButtonPress:
            case QEvent::MouseMove:
            case QEvent::MouseButtonRelease:
                Mouse(static_cast<QMouseEvent&>(*event));
                break;
            default:
                break;
        }
        return false;
    }

private:
    // A menu or list the control opens over itself takes the keys while it is open and gives them
    // back as it closes: the window's focus never left the control, and a window that stores an
    // edit's text when it loses the focus must leave the edit as it was for the menu's Undo.
    static bool ForPopup(const QEvent& event) {
        return static_cast<const QFocusEvent&>(event).reason() == Qt::PopupFocusReason;
    }

    // An edit pressed and released without the mouse moving more than 2 pixels counts as clicked.
    void Mouse(const QMouseEvent& event) {
        if (core_.kind != ControlKind::Edit) return;
        const QPoint at = event.position().toPoint();
        if (event.type() == QEvent::MouseButtonPress && event.button() == Qt::LeftButton) {
            pressedAt_ = at;
        } else if (event.type() == QEvent::MouseMove && pressedAt_ &&
                   (std::abs(at.x() - pressedAt_->x()) > 2 || std::abs(at.y() - pressedAt_->y()) > 2)) {
            pressedAt_.reset();
        } else if (event.type() == QEvent::MouseButtonRelease && event.button() == Qt::LeftButton && pressedAt_) {
            pressedAt_.reset();
            core_.Notify(Notification::Clicked);
        }
    }

    // A scrolling control's viewport asks first. A request its owner leaves goes on to the control's
    // own menu (an edit's Undo, Cut, Copy and Paste), passing the control itself on the way, where
    // the owner is not asked twice.
    bool ContextMenu(const QContextMenuEvent& event, bool inViewport) {
        const std::pair<QPoint, quint64> request{event.globalPos(), event.timestamp()};
        if (!inViewport && event.reason() == QContextMenuEvent::Mouse && viewportAsked_ == request) return false;
        if (inViewport) viewportAsked_ = request;
        NotifyData data;
        data.point = Point{event.globalPos().x(), event.globalPos().y()};
        data.index = event.reason() == QContextMenuEvent::Keyboard ? 1 : 0;
        return core_.Notify(Notification::ContextMenu, data);
    }

    // Shift+F10 is the keyboard's other request for a context menu, answered as the Menu key is.
    bool AskForContextMenu() {
        QWidget* widget = core_.widget.data();
        if (widget == nullptr) return false;
        const QPoint middle = widget->rect().center();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, middle, widget->mapToGlobal(middle));
        QApplication::sendEvent(widget, &request);
        return true;
    }

    bool Key(const QKeyEvent& key) {
        NotifyData data;
        const bool keypadMinus = key.key() == Qt::Key_Minus && (key.modifiers() & Qt::KeypadModifier) != 0;
        data.key = keypadMinus ? KeySubtract : VirtualKeyOf(key.key());
        data.keyState = KeyStateOf(key.modifiers());
        if (data.key == 0) return false;
        if (data.key == KeyF10 && data.keyState == ShiftHeld) return AskForContextMenu();
        TurnPageKeyIntoCtrlTab(data);
        // Accelerators come before the control, as the message loop translates them first, but for
        // an edit's own editing keys.
        const Control focus(core_);
        if (core_.owner != nullptr && core_.owner->TranslateAccelerator(data.key, data.keyState, &focus)) return true;
        if (core_.Notify(Notification::KeyDown, data)) return true;
        if (StepsUpDown(data)) return true;
        if (EditsByKey(data)) return true;
        if (data.key == KeyReturn && data.keyState == NoKeys && (core_.style & StyleEnterDoubleClicks) != 0) {
            NotifyData row;
            auto* view = qobject_cast<QAbstractItemView*>(core_.widget.data());
            row.index = view != nullptr && view->currentIndex().isValid() ? view->currentIndex().row() : -1;
            core_.Notify(Notification::DoubleClicked, row);
            return true;
        }
        // F1 and Ctrl+Tab go to the dialog whatever control has the focus.
        const bool helpKey = data.key == KeyF1 || (data.key == KeyTab && (data.keyState & ControlHeld) != 0);
        if (helpKey && core_.owner != nullptr) return core_.owner->OnKeyDown(data.key, data.keyState);
        return false;
    }

    // In a dialog of tabs Ctrl+Page Down and Ctrl+Page Up turn the pages as Ctrl+Tab and
    // Ctrl+Shift+Tab do, whichever control has the focus: they are those keys from here on.
    void TurnPageKeyIntoCtrlTab(NotifyData& key) const {
        const bool pageKey = key.key == KeyPageDown || key.key == KeyPageUp;
        if (!pageKey || key.keyState != ControlHeld || !InDialogOfTabs()) return;
        key.keyState = key.key == KeyPageUp ? ControlHeld | ShiftHeld : ControlHeld;
        key.key = KeyTab;
    }

    bool InDialogOfTabs() const {
        const QWidget* dialog = core_.widget ? core_.widget->parentWidget() : nullptr;
        return dialog != nullptr && dialog->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
    }

    // Ctrl+K deletes from the caret to the end of the line and Ctrl+Y redoes in every edit that takes
    // typing, whichever keys the desktop's scheme gives the toolkit's editors.
    bool EditsByKey(const NotifyData& key) {
        const bool deleteToEnd = key.key == 'K';
        if (key.keyState != ControlHeld || (!deleteToEnd && key.key != 'Y')) return false;
        QWidget* widget = core_.widget;
        if (auto* combo = qobject_cast<QComboBox*>(widget)) widget = combo->lineEdit();
        if (auto* line = qobject_cast<QLineEdit*>(widget)) {
            if (line->isReadOnly()) return false;
            if (!deleteToEnd) {
                line->redo();
            } else if (const int from = line->cursorPosition(); from < line->text().size()) {
                line->setSelection(from, static_cast<int>(line->text().size()) - from);
                line->del();
            }
            return true;
        }
        if (auto* multi = qobject_cast<QPlainTextEdit*>(widget)) return EditsByKey(*multi, deleteToEnd);
        if (auto* rich = qobject_cast<QTextEdit*>(widget)) return EditsByKey(*rich, deleteToEnd);
        return false;
    }

    // At the end of a line Ctrl+K joins the next line to it.
    template <class Editor>
    static bool EditsByKey(Editor& editor, bool deleteToEnd) {
        if (editor.isReadOnly()) return false;
        if (!deleteToEnd) {
            editor.redo();
            return true;
        }
        QTextCursor cursor = editor.textCursor();
        cursor.clearSelection();
        if (!cursor.atBlockEnd())
            cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        else
            cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        editor.setTextCursor(cursor);
        return true;
    }

    // Up and Down in an up-down's buddy press the up-down's arrows, each key and each repeat of a
    // held key once, while the up-down is enabled.
    bool StepsUpDown(const NotifyData& key) {
        ControlCore* upDown = core_.upDown;
        if (upDown == nullptr || key.keyState != NoKeys || (key.key != KeyUp && key.key != KeyDown)) return false;
        if (upDown->widget && upDown->widget->isEnabled()) UserSpin(*upDown, key.key == KeyUp ? 1 : -1);
        return true;
    }

    ControlCore& core_;
    std::optional<QPoint> pressedAt_;
    std::optional<std::pair<QPoint, quint64>> viewportAsked_;
};

class ClickLabel : public QLabel {
public:
    ClickLabel(ControlCore& core, QWidget* parent) : QLabel(parent), core_(core) {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if ((core_.style & StyleNotify) != 0 && rect().contains(event->position().toPoint())) {
            core_.Notify(Notification::Clicked);
        }
        QLabel::mouseReleaseEvent(event);
    }

private:
    ControlCore& core_;
};

// Where a check box or radio button shows its caption: beside the indicator, wrapped at word
// boundaries into as many lines as the control is tall, as dialog templates lay them out.
QRect CaptionArea(const QAbstractButton& button, QStyleOptionButton& option) {
    const bool radio = qobject_cast<const QRadioButton*>(&button) != nullptr;
    return button.style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option,
                                          &button);
}

constexpr int kCaptionFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;

// Paints the indicator through the style and the caption wrapped into the control's height.
template <class Button>
void PaintWrappedCaption(Button& button, QStyle::ControlElement element) {
    QStylePainter painter(&button);
    QStyleOptionButton option;
    button.InitOption(option);
    const QString text = option.text;
    option.text.clear();
    painter.drawControl(element, option);
    option.text = text;
    painter.drawItemText(CaptionArea(button, option), kCaptionFlags, button.palette(), button.isEnabled(), text,
                         QPalette::WindowText);
}

class CheckButton : public QCheckBox {
public:
    CheckButton(const ControlCore& core, QWidget* parent) : QCheckBox(parent), core_(core) {}
    void InitOption(QStyleOptionButton& option) const { this->initStyleOption(&option); }

protected:
    void paintEvent(QPaintEvent*) override { PaintWrappedCaption(*this, QStyle::CE_CheckBox); }
    void nextCheckState() override {
        if ((core_.style & StyleAutoCheck) == 0) return;
        if (checkState() == Qt::Unchecked)
            setCheckState(Qt::Checked);
        else if (checkState() == Qt::Checked && isTristate())
            setCheckState(Qt::PartiallyChecked);
        else
            setCheckState(Qt::Unchecked);
    }

private:
    const ControlCore& core_;
};

// The step an arrow key takes through a group of buttons: back for Up and Left, on for Down and
// Right, none for any other key or with Ctrl, Alt or Shift held.
int ArrowStep(const QKeyEvent& key) {
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return 0;
    switch (key.key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            return -1;
        case Qt::Key_Down:
        case Qt::Key_Right:
            return 1;
        default:
            return 0;
    }
}

// The button of the group an arrow reaches from this one: the next shown and enabled button in
// the step's direction, round the group's ends; null when no other one can take the focus.
ControlCore* NextInGroup(const ControlCore& from, int step) {
    const std::vector<ControlCore*>& group = from.radioGroup;
    const auto at = std::find(group.begin(), group.end(), &from);
    if (at == group.end()) return nullptr;
    const auto size = static_cast<std::ptrdiff_t>(group.size());
    const std::ptrdiff_t here = at - group.begin();
    for (std::ptrdiff_t n = 1; n < size; ++n) {
        ControlCore* other = group[static_cast<std::size_t>(((here + step * n) % size + size) % size)];
        if (other->widget && other->widget->isVisible() && other->widget->isEnabled()) return other;
    }
    return nullptr;
}

// A radio button checks itself and clears the rest of its group only when it checks on a click.
// The arrow keys move the focus through the group and press the button they reach as a click
// does, so that an automatic group checks it and its owner hears the same notification.
template <class Button>
class GroupedRadio : public Button {
public:
    GroupedRadio(const ControlCore& core, QWidget* parent) : Button(parent), core_(core) {
        this->setCheckable(true);
        this->setAutoExclusive(false);
    }
    void InitOption(QStyleOptionButton& option) const { this->initStyleOption(&option); }

protected:
    // A picture face paints as the push button it is; a caption wraps as the radio's own text.
    void paintEvent(QPaintEvent* event) override {
        if constexpr (std::is_same_v<Button, QRadioButton>)
            PaintWrappedCaption(*this, QStyle::CE_RadioButton);
        else
            Button::paintEvent(event);
    }
    void nextCheckState() override {
        if ((core_.style & StyleAutoCheck) == 0) return;
        for (ControlCore* other : core_.radioGroup) {
            if (other != &core_ && other->widget)
                static_cast<QAbstractButton*>(other->widget.data())->setChecked(false);
        }
        this->setChecked(true);
    }
    void keyPressEvent(QKeyEvent* event) override {
        const int step = ArrowStep(*event);
        if (step == 0) {
            Button::keyPressEvent(event);
            return;
        }
        event->accept();
        ControlCore* next = NextInGroup(core_, step);
        if (next == nullptr) return;
        auto* button = static_cast<QAbstractButton*>(next->widget.data());
        button->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        if (!button->isChecked()) button->click();
    }
    // Radio buttons report double clicks, as those with the notify style do on the system.
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        Button::mouseDoubleClickEvent(event);
        NotifyData data;
        core_.Notify(Notification::DoubleClicked, data);
    }

private:
    const ControlCore& core_;
};

using RadioButton = GroupedRadio<QRadioButton>;

// A bitmap radio button: a face that stays pressed while checked, showing the picture of its id.
class BitmapRadio : public GroupedRadio<QPushButton> {
public:
    BitmapRadio(const ControlCore& core, QWidget* parent) : GroupedRadio<QPushButton>(core, parent) {
        setAutoDefault(false);
        if (const Image* picture = FindBitmap(core.id)) {
            const QImage image = ToQImage(*picture);
            setIcon(QIcon(QPixmap::fromImage(image)));
            setIconSize(image.size());
        }
    }
};

// The dotted frame inside a push button that has the focus. The style draws the default button
// and the focused one with the same outline, so without it the default button looks the same
// whether the focus is on it or not.
void PaintFocusFrame(QPushButton& button) {
    if (!button.hasFocus()) return;
    constexpr int kInset = 4;
    QPainter painter(&button);
    painter.setPen(QPen(button.palette().color(QPalette::ButtonText), 1, Qt::DotLine));
    painter.drawRect(button.rect().adjusted(kInset, kInset, -kInset - 1, -kInset - 1));
}

class PushButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override {
        QPushButton::paintEvent(event);
        PaintFocusFrame(*this);
    }
};

// An owner-drawn push button: a raised face holding a colour swatch or a font sample.
class FaceButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    std::optional<QColor> swatch;
    struct Sample {
        QString text;
        QFont font;
        QColor textColour;
        QColor background;
    };
    std::optional<Sample> sample;

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.text.clear();
        painter.drawControl(QStyle::CE_PushButtonBevel, option);
        const QRect inner = rect().adjusted(4, 4, -4, -4);
        if (swatch) painter.fillRect(inner, *swatch);
        if (sample) {
            painter.fillRect(inner, sample->background);
            painter.setFont(sample->font);
            painter.setPen(sample->textColour);
            painter.drawText(inner, Qt::AlignCenter | Qt::TextSingleLine, sample->text);
        }
        painter.end();
        PaintFocusFrame(*this);
    }
};

// A single-line edit as dialogs have it: the selection stays when the focus leaves, the whole text
// is selected when Tab or a label's letter brings the focus in, and a read-only edit shows the caret
// that its keys move.
class LineEdit : public QLineEdit {
public:
    LineEdit(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
        connect(this, &QLineEdit::cursorPositionChanged, this, [this] {
            if (isReadOnly()) update();
        });
    }

protected:
    void focusInEvent(QFocusEvent* event) override {
        const Qt::FocusReason reason = event->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
            selectAll();
        QLineEdit::focusInEvent(event);
    }

    // Ctrl+Home and Ctrl+End go to the ends of the text, as Home and End do on its one line.
    void keyPressEvent(QKeyEvent* event) override {
        using Keys = QKeySequence;
        if (event->matches(Keys::MoveToStartOfDocument) || event->matches(Keys::SelectStartOfDocument)) {
            home(event->matches(Keys::SelectStartOfDocument));
        } else if (event->matches(Keys::MoveToEndOfDocument) || event->matches(Keys::SelectEndOfDocument)) {
            end(event->matches(Keys::SelectEndOfDocument));
        } else {
            QLineEdit::keyPressEvent(event);
        }
    }

    // The toolkit keeps the selection only when another window or a popup takes the focus.
    void focusOutEvent(QFocusEvent* event) override {
        if (event->reason() == Qt::PopupFocusReason) {
            QLineEdit::focusOutEvent(event);
            return;
        }
        QFocusEvent keeping(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QLineEdit::focusOutEvent(&keeping);
    }

    // The toolkit draws no caret in read-only text.
    void paintEvent(QPaintEvent* event) override {
        QLineEdit::paintEvent(event);
        if (!isReadOnly() || !hasFocus()) return;
        QPainter painter(this);
        const QRect caret = cursorRect();
        painter.fillRect(QRect(caret.center().x(), caret.top(), 1, caret.height()), palette().color(QPalette::Text));
    }
};

// The arrows of an up-down never take the focus: a press on one puts it in the buddy edit, where
// Up and Down press the arrows from the keyboard. An arrow held down steps again and again.
class UpDownWidget : public QWidget {
public:
    UpDownWidget(ControlCore& core, QWidget* parent) : QWidget(parent) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        for (const int delta : {+1, -1}) {
            auto* arrow = new QToolButton(this);
            arrow->setArrowType(delta > 0 ? Qt::UpArrow : Qt::DownArrow);
            arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            arrow->setFocusPolicy(Qt::NoFocus);
            arrow->setAutoRepeat(true);
            QObject::connect(arrow, &QToolButton::pressed, [&core] { FocusBuddy(core); });
            QObject::connect(arrow, &QToolButton::clicked, [&core, delta] { UserSpin(core, delta); });
            layout->addWidget(arrow);
        }
    }

private:
    static void FocusBuddy(const ControlCore& core) {
        ControlCore* buddy = core.buddyId != 0 && core.findSibling ? core.findSibling(core.buddyId) : nullptr;
        QWidget* edit = buddy != nullptr ? buddy->widget.data() : nullptr;
        if (edit != nullptr && edit->isEnabled() && !edit->hasFocus()) edit->setFocus(Qt::OtherFocusReason);
    }
};

class TabBar : public QTabBar {
public:
    TabBar(ControlCore& core, QWidget* parent) : QTabBar(parent), core_(core) {
        setFocusPolicy(Qt::StrongFocus);
        setDrawBase(true);
        // Each tab is as wide as its label and the row starts at the control's left edge. Stretched
        // across a page-sized control, the labels would sit mid-way along it, where a window opened
        // centred over the dialog hides every one of them and the edges between the tabs.
        setExpanding(false);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        const int tab = tabAt(event->position().toPoint());
        if (event->button() == Qt::LeftButton && tab >= 0 && tab != currentIndex()) UserSelectTab(core_, tab);
        event->accept();
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        NotifyData data;
        data.index = currentIndex();
        core_.Notify(Notification::DoubleClicked, data);
        event->accept();
    }
    void keyPressEvent(QKeyEvent* event) override {
        const int key = VirtualKeyOf(event->key());
        const int step = (key == KeyLeft || key == KeyUp) ? -1 : (key == KeyRight || key == KeyDown) ? 1 : 0;
        const int tab = currentIndex() + step;
        if (step == 0) {
            event->ignore();
            return;
        }
        if (tab >= 0 && tab < count()) UserSelectTab(core_, tab);
        event->accept();
    }
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }

private:
    ControlCore& core_;
};

// A header whose items the owner draws: lines in the light and dark button colours, then a title.
class DrawnHeader : public QHeaderView {
public:
    explicit DrawnHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}
    HeaderItemDrawer drawer;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        pressed_ = logicalIndexAt(event->position().toPoint());
        QHeaderView::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        pressed_ = -1;
        QHeaderView::mouseReleaseEvent(event);
    }
    void paintSection(QPainter* painter, const QRect& rect, int section) const override {
        const Rect item{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
        const std::optional<HeaderItemDrawing> drawing =
            drawer ? drawer(section, item, section == pressed_, fontMetrics().averageCharWidth()) : std::nullopt;
        if (!drawing) {
            QHeaderView::paintSection(painter, rect, section);
            return;
        }
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = rect;
        option.section = section;
        style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
        painter->save();
        for (const HeaderLine& line : drawing->lines) {
            // A flat cap leaves the end point out, so lines joined end to start paint each corner once.
            painter->setPen(
                QPen(palette().color(line.light ? QPalette::Light : QPalette::Dark), 1, Qt::SolidLine, Qt::FlatCap));
            painter->drawLine(line.from.x, line.from.y, line.to.x, line.to.y);
        }
        const Rect& area = drawing->titleArea;
        if (area.left < area.right) {
            const QRect titleRect(area.left, area.top, area.Width(), area.Height());
            painter->setClipRect(titleRect);
            painter->setPen(palette().color(QPalette::ButtonText));
            painter->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, ToQt(drawing->title));
        }
        painter->restore();
    }

private:
    int pressed_ = -1;
};

// The text of a multi-line or rich edit, null for other controls.
QTextDocument* DocumentOf(QWidget* widget) {
    if (auto* multi = qobject_cast<QPlainTextEdit*>(widget)) return multi->document();
    if (auto* rich = qobject_cast<QTextEdit*>(widget)) return rich->document();
    return nullptr;
}

QTextCursor CaretOf(QWidget* widget) {
    if (auto* multi = qobject_cast<QPlainTextEdit*>(widget)) return multi->textCursor();
    if (auto* rich = qobject_cast<QTextEdit*>(widget)) return rich->textCursor();
    return {};
}

// A key that would type a character into a multi-line or rich edit already at its limit is
// refused, as the system refuses it: nothing changes and there is nothing to undo.
class FullEditKeys : public QObject {
public:
    FullEditKeys(ControlCore& core, QWidget* edit) : QObject(edit), core_(core) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || core_.textLimit <= 0) return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (!Types(key)) return false;
        const QTextCursor caret = CaretOf(static_cast<QWidget*>(watched));
        const int length = caret.document()->characterCount() - 1;
        return length - (caret.selectionEnd() - caret.selectionStart()) >= core_.textLimit;
    }

private:
    static bool Types(const QKeyEvent& key) {
        if ((key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0) return false;
        if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) return true;
        const QString text = key.text();
        return !text.isEmpty() && text.front() >= QChar(u' ');
    }

    ControlCore& core_;
};

// Whatever else the user adds to a multi-line or rich edit beyond its limit is taken back at once,
// as part of the same undo step, however it arrived: pasted by key or by the edit's menu, dropped,
// or put in by the program at the caret. A text the program sets whole stays whole.
void HoldAdditionsToLimit(ControlCore& core, QWidget* edit, QTextDocument* document) {
    edit->installEventFilter(new FullEditKeys(core, edit));
    QObject::connect(document, &QTextDocument::contentsChange, document,
                     [&core, document](int position, int, int added) {
                         const int length = document->characterCount() - 1;
                         const int over = length - core.textLimit;
                         if (core.codeChange || core.textLimit <= 0 || added <= 0 || over <= 0) return;
                         // What a change adds may count the closing paragraph mark, which is no text.
                         const int end = std::min(position + added, length);
                         const int start = std::max(position, end - over);
                         if (start >= end) return;
                         QTextCursor cursor(document);
                         cursor.joinPreviousEditBlock();
                         cursor.setPosition(start);
                         cursor.setPosition(end, QTextCursor::KeepAnchor);
                         cursor.removeSelectedText();
                         cursor.endEditBlock();
                     });
}

}  // namespace

void SetTextLimit(ControlCore& core, int characters) {
    // A single-line edit holds its limit itself, also against a longer text set from code.
    constexpr int kMostInALine = 32767;
    QWidget* widget = core.widget;
    if (auto* combo = qobject_cast<QComboBox*>(widget)) widget = combo->lineEdit();
    if (auto* line = qobject_cast<QLineEdit*>(widget)) line->setMaxLength(characters > 0 ? characters : kMostInALine);
    core.textLimit = std::max(characters, 0);
}

namespace {

void Setup(QWidget* widget, ControlCore& core, const QRect& pixels) {
    core.widget = widget;
    if (QTextDocument* document = DocumentOf(widget)) HoldAdditionsToLimit(core, widget, document);
    widget->setGeometry(pixels);
    auto* filter = new ControlFilter(core, widget);
    widget->installEventFilter(filter);
    // Lists take the mouse in their viewport.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) area->viewport()->installEventFilter(filter);
    if ((core.style & StyleDisabled) != 0) widget->setEnabled(false);
    if ((core.style & StyleHidden) != 0) widget->setVisible(false);
    RefreshSelectionLook(core);
}

QWidget* MakeStatic(ControlCore& core, QWidget* parent, const ControlTemplate& t) {
    auto* label = new ClickLabel(core, parent);
    if ((t.style & StyleWarningIcon) != 0) {
        const QStyle* style = label->style();
        const int side = style->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, label);
        label->setPixmap(style->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, label).pixmap(side, side));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    if ((t.style & StyleProgramIcon) != 0) {
        const int side = label->style()->pixelMetric(QStyle::PM_LargeIconSize, nullptr, label);
        label->setPixmap(QApplication::windowIcon().pixmap(side, side));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    label->setTextFormat(Qt::PlainText);
    // Static texts of a template wrap at word boundaries, as their rectangles expect.
    label->setWordWrap(true);
    label->setText(WithoutMnemonic(ToQt(t.text)));
    if ((t.style & StyleTop) != 0) label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if ((t.style & StyleCentre) != 0) label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    if ((t.style & StyleRight) != 0) label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    core.text = t.text;
    return label;
}

QWidget* MakeEdit(ControlCore& core, QWidget* parent, const ControlTemplate& t) {
    auto* edit = new LineEdit(ToQt(t.text), parent);
    SetTextReadOnly(*edit, (t.style & StyleReadOnly) != 0);
    ShowReadOnly(*edit, edit->isReadOnly());
    edit->setFrame((t.style & StyleBorderless) == 0);
    if ((t.style & StyleNumber) != 0) {
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    }
    // The toolkit tells the user's changes apart from the program's only on single-line edits.
    QObject::connect(edit, &QLineEdit::textEdited, [&core] {
        if (!core.everyTextChange) core.Notify(Notification::Changed);
    });
    QObject::connect(edit, &QLineEdit::textChanged, [&core] {
        if (core.everyTextChange) core.NotifyTextChange();
    });
    return edit;
}

QWidget* MakeMultiLineEdit(ControlCore& core, QWidget* parent, const ControlTemplate& t) {
    auto* edit = new QPlainTextEdit(ToQt(t.text), parent);
    // A dialog's tab stop like any other: Tab and Shift+Tab move the focus on, Enter starts a line.
    edit->setTabChangesFocus(true);
    SetTextReadOnly(*edit, (t.style & StyleReadOnly) != 0);
    ShowReadOnly(*edit, edit->isReadOnly());
    if ((t.style & StyleVScroll) != 0) edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QObject::connect(edit, &QPlainTextEdit::textChanged, [&core] { core.NotifyTextChange(); });
    return edit;
}

QWidget* MakeButton(ControlCore& core, QWidget* parent, const ControlTemplate& t) {
    QAbstractButton* button = nullptr;
    if (t.kind == ControlKind::CheckBox) {
        auto* box = new CheckButton(core, parent);
        box->setTristate((t.style & StyleThreeState) != 0);
        button = box;
    } else if (t.kind == ControlKind::RadioButton && (t.style & StyleBitmap) != 0) {
        button = new BitmapRadio(core, parent);
    } else if (t.kind == ControlKind::RadioButton) {
        button = new RadioButton(core, parent);
    } else {
        QPushButton* push = (t.style & StyleOwnerDraw) != 0 ? static_cast<QPushButton*>(new FaceButton(parent))
                                                            : new PushButton(parent);
        push->setAutoDefault(false);
        push->setDefault((t.style & StyleDefault) != 0);
        button = push;
    }
    if ((t.style & StylePushLike) != 0) button->setCheckable(true);
    if ((t.style & StyleBitmap) == 0) button->setText(ToQt(t.text));
    QObject::connect(button, &QAbstractButton::clicked, [&core] { core.Notify(Notification::Clicked); });
    return button;
}

QWidget* MakeCombo(ControlCore& core, QWidget* parent, const ControlTemplate& t) {
    auto* combo = new QComboBox(parent);
    combo->setEditable(t.kind == ControlKind::ComboBox);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // What is typed stays as typed: the system's combo boxes complete nothing from their lists.
    if (combo->isEditable()) combo->setCompleter(nullptr);
    QObject::connect(combo, &QComboBox::activated, [&core](int index) {
        NotifyData data;
        data.index = index;
        core.Notify(Notification::SelectionChanged, data);
    });
    if (combo->lineEdit() != nullptr) {
        combo->lineEdit()->setText(ToQt(t.text));
        QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, [&core] { core.Notify(Notification::Changed); });
    }
    return combo;
}

void ReportListActions(ControlCore& core, QListWidget* list) {
    QObject::connect(list, &QListWidget::itemSelectionChanged, [&core, list] {
        NotifyData data;
        data.index = list->currentRow();
        core.Notify(Notification::SelectionChanged, data);
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, [&core, list](QListWidgetItem* item) {
        NotifyData data;
        data.index = list->row(item);
        core.Notify(Notification::DoubleClicked, data);
    });
}

// A list box shows where Space and the arrows act: while it has the focus, a dotted frame round
// its caret row, selected or not. The style's own mark of the caret row is a faint tint that
// vanishes into the highlight of a selected row.
class CaretRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem plain(option);
        plain.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, plain, index);
        if ((option.state & QStyle::State_HasFocus) == 0) return;
        const bool selected = (option.state & QStyle::State_Selected) != 0;
        painter->save();
        painter->setPen(
            QPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text), 1, Qt::DotLine));
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
};

// A list with nothing selected takes Down or Up on its caret row, the first one: the
// toolkit moves the caret from there without selecting it, past the row or nowhere at all.
class ListBoxWidget : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const bool arrow = event->key() == Qt::Key_Down || event->key() == Qt::Key_Up;
        const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (arrow && plain && selectionMode() == SingleSelection && count() > 0 && selectedItems().isEmpty()) {
            setCurrentRow(std::max(currentRow(), 0), QItemSelectionModel::ClearAndSelect);
            return;
        }
        QListWidget::keyPressEvent(event);
    }
};

QWidget* MakeListBox(ControlCore& core, QWidget* parent, const ControlTemplate& t) {
    auto* list = new ListBoxWidget(parent);
    list->setItemDelegate(new CaretRowDelegate(list));
    if ((t.style & StyleMultipleSel) != 0)
        list->setSelectionMode(QAbstractItemView::MultiSelection);
    else if ((t.style & StyleExtendedSel) != 0)
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    else
        list->setSelectionMode(QAbstractItemView::SingleSelection);
    ReportListActions(core, list);
    return list;
}

// An edited label stands only when the owner takes it. The selected item shows the highlight only
// while the list has the focus, and the button face without it, so that the user sees where the
// keys go.
class LabelDelegate : public QStyledItemDelegate {
public:
    LabelDelegate(ControlCore& core, QObject* parent) : QStyledItemDelegate(parent), core_(core) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem shown(option);
        if (option.widget != nullptr && !option.widget->hasFocus()) {
            shown.palette.setColor(QPalette::Highlight, option.palette.color(QPalette::Button));
            shown.palette.setColor(QPalette::HighlightedText, option.palette.color(QPalette::ButtonText));
        }
        QStyledItemDelegate::paint(painter, shown, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        auto* edit = qobject_cast<QLineEdit*>(editor);
        if (edit == nullptr) return;
        NotifyData data;
        data.index = index.row();
        data.text = FromQt(edit->text());
        if (core_.Notify(Notification::LabelEdited, data)) model->setData(index, edit->text());
    }

private:
    ControlCore& core_;
};

QWidget* MakeIconList(ControlCore& core, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setViewMode(QListView::IconMode);
    list->setMovement(QListView::Static);
    list->setResizeMode(QListView::Adjust);
    list->setWordWrap(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    list->setItemDelegate(new LabelDelegate(core, list));
    ReportListActions(core, list);
    return list;
}

QWidget* MakeListView(ControlCore& core, QWidget* parent, const ControlTemplate& t) {
    auto* view = new QTreeView(parent);
    auto* model = new RowModel(core);
    model->setParent(view);
    core.rows = model;
    view->setHeader(new DrawnHeader(view));
    view->setModel(model);
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    const bool extended = (t.style & StyleExtendedSel) != 0;
    view->setSelectionMode(extended ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    view->header()->setStretchLastSection(false);
    view->header()->setSectionsMovable((t.style & StyleMovableColumns) != 0);
    // Taking the header and the model leaves its sections unclickable; report lists sort by them.
    view->header()->setSectionsClickable(true);
    if (extended) {
        QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, [&core, view] {
            NotifyData data;
            data.index = view->currentIndex().isValid() ? view->currentIndex().row() : -1;
            core.Notify(Notification::SelectionChanged, data);
        });
    }
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged,
                     [&core](const QModelIndex& current) {
                         NotifyData data;
                         data.index = current.isValid() ? current.row() : -1;
                         core.Notify(Notification::SelectionChanged, data);
                     });
    QObject::connect(view, &QTreeView::doubleClicked, [&core](const QModelIndex& index) {
        NotifyData data;
        data.index = index.row();
        core.Notify(Notification::DoubleClicked, data);
    });
    QObject::connect(view->header(), &QHeaderView::sectionClicked, [&core](int section) {
        NotifyData data;
        data.column = section;
        core.Notify(Notification::ColumnClicked, data);
    });
    return view;
}

// Templates may list a group box after the controls it frames, which puts it over them; like the
// frames of the desktop the templates come from, it only draws and lets every press through.
QWidget* MakeGroupBox(QWidget* parent, const ControlTemplate& t) {
    auto* group = new QGroupBox(ToQt(t.text), parent);
    group->setAttribute(Qt::WA_TransparentForMouseEvents);
    return group;
}

QWidget* MakeWidget(ControlCore& core, QWidget* parent, const ControlTemplate& t) {
    switch (t.kind) {
        case ControlKind::Static:
            return MakeStatic(core, parent, t);
        case ControlKind::Edit:
            return MakeEdit(core, parent, t);
        case ControlKind::MultiLineEdit:
            return MakeMultiLineEdit(core, parent, t);
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
        case ControlKind::PushButton:
            return MakeButton(core, parent, t);
        case ControlKind::GroupBox:
            return MakeGroupBox(parent, t);
        case ControlKind::ComboBox:
        case ControlKind::DropDownList:
            return MakeCombo(core, parent, t);
        case ControlKind::ListBox:
            return MakeListBox(core, parent, t);
        case ControlKind::UpDown:
            return new UpDownWidget(core, parent);
        case ControlKind::TabControl:
            return new TabBar(core, parent);
        case ControlKind::ListView:
            return MakeListView(core, parent, t);
        case ControlKind::IconList:
            return MakeIconList(core, parent);
        case ControlKind::DatePicker:
            return new DatePickerWidget(core, parent);
        case ControlKind::ProgressBar:
            return new QProgressBar(parent);
        case ControlKind::RichEdit:
            return MakeRichEdit(core, parent, t);
        case ControlKind::TreeView:
            return MakeTreeView(core, parent);
    }
    return new QWidget(parent);
}

}  // namespace

std::unique_ptr<ControlCore> CreateControl(QWidget* dialog, Window& owner, const ControlTemplate& control,
                                           const QRect& pixels) {
    auto core = std::make_unique<ControlCore>();
    core->owner = &owner;
    core->id = control.id;
    core->kind = control.kind;
    core->style = control.style;
    core->buddyId = control.buddyId;
    QWidget* widget = MakeWidget(*core, dialog, control);
    QRect area = pixels;
    if (control.kind == ControlKind::ComboBox || control.kind == ControlKind::DropDownList) {
        area.setHeight(std::min(pixels.height(), widget->sizeHint().height()));
    }
    Setup(widget, *core, area);
    return core;
}

namespace {

// The date of a picker, with its check box where the style gives one, as one tab stop: Tab and
// Shift+Tab leave it rather than walk its fields. Left and Right move between the fields (as the
// locale's long format shows them), Left from the first going on to the check box; a separator
// typed moves on as Right does, and none of them leaves the control. F4 and Alt+Down open its
// calendar; Up and Down step the field at the caret; digits typed into a field set it.
class DateEdit : public QDateEdit {
public:
    DateEdit(QCheckBox* box, QWidget* parent) : QDateEdit(parent), box_(box) {}

    // The toolkit opens the calendar only on a press of the arrow: the keys press it.
    void OpenCalendar() {
        QStyleOptionComboBox option;
        option.initFrom(this);
        option.editable = true;
        option.subControls = QStyle::SC_All;
        const QRect arrow = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
        const QPointF at = arrow.center();
        QMouseEvent press(QEvent::MouseButtonPress, at, mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(this, &press);
    }

    static bool OpensCalendar(const QKeyEvent& event) {
        const Qt::KeyboardModifiers held = event.modifiers() & ~Qt::KeypadModifier;
        return (event.key() == Qt::Key_F4 && held == Qt::NoModifier) ||
               ((event.key() == Qt::Key_Down || event.key() == Qt::Key_Up) && held == Qt::AltModifier);
    }

protected:
    // The toolkit's date walks its fields with Tab; here only Tab leaves the control.
    bool event(QEvent* event) override {
        const QScopedValueRollback tabbing(tabbing_, IsTab(*event));
        return QDateEdit::event(event);
    }

    // Asked by Tab, and by the toolkit's date for a separator typed or Ctrl with an arrow.
    bool focusNextPrevChild(bool next) override {
        if (tabbing_) return QWidget::focusNextPrevChild(next);
        MoveField(next);
        return true;
    }

    void keyPressEvent(QKeyEvent* event) override {
        const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
        const bool arrow = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right;
        if (OpensCalendar(*event)) {
            OpenCalendar();
        } else if (arrow && held == Qt::NoModifier) {
            MoveField(event->key() == Qt::Key_Right);
        } else {
            QDateEdit::keyPressEvent(event);
            return;
        }
        event->accept();
    }

private:
    static bool IsTab(const QEvent& event) {
        if (event.type() != QEvent::KeyPress) return false;
        const auto& key = static_cast<const QKeyEvent&>(event);
        return (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) &&
               (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0;
    }

    // The field before or after the one at the caret, selected; before the first comes the check
    // box, after the last nothing.
    void MoveField(bool next) {
        const int field = currentSectionIndex() + (next ? 1 : -1);
        if (field < 0 && box_ != nullptr && box_->isEnabled()) {
            // A key moved the focus: the window frames it, as after Tab.
            box_->setFocus(Qt::ShortcutFocusReason);
        } else if (field >= 0 && field < sectionCount()) {
            QDateEdit::focusNextPrevChild(next);  // the toolkit's own step selects the field reached
        }
    }

    QCheckBox* box_;
    bool tabbing_ = false;
};

// The check box of a date picker, a part of the control that Tab passes over: Left from the date's
// first field reaches it and Right goes back there, Space ticks it, Left, Up and Down stay in it,
// F4 and Alt+Down open the calendar, and Tab leaves the control whichever way it goes.
class DateCheckBox : public QCheckBox {
public:
    explicit DateCheckBox(QWidget* parent) : QCheckBox(parent) { setFocusPolicy(Qt::ClickFocus); }

    void SetDate(DateEdit* date) { date_ = date; }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (DateEdit::OpensCalendar(*event)) {
            date_->OpenCalendar();
        } else if (plain && event->key() == Qt::Key_Right) {
            date_->setFocus(Qt::TabFocusReason);
        } else if (!(plain &&
                     (event->key() == Qt::Key_Left || event->key() == Qt::Key_Up || event->key() == Qt::Key_Down))) {
            QCheckBox::keyPressEvent(event);
            return;
        }
        event->accept();
    }

    // The date behind the box is the same tab stop: Tab passes over it.
    bool focusNextPrevChild(bool next) override {
        if (!next) return QCheckBox::focusNextPrevChild(false);
        const Qt::FocusPolicy policy = date_->focusPolicy();
        date_->setFocusPolicy(Qt::ClickFocus);
        const bool moved = QCheckBox::focusNextPrevChild(true);
        date_->setFocusPolicy(policy);
        return moved;
    }

private:
    DateEdit* date_ = nullptr;
};

// The locale's long date without the weekday's name. The toolkit takes the name for a second day
// field, which a typed day or year contradicts, so that no date could be typed.
QString LongDateFormatToType() {
    QString format = QLocale::system().dateFormat(QLocale::LongFormat);
    static const QRegularExpression weekday(QStringLiteral("d{3,}[^dMy']*"));
    static const QRegularExpression trailing(QStringLiteral("[\\s,]+$"));
    format.remove(weekday);
    format.remove(trailing);
    return format;
}

}  // namespace

DatePickerWidget::DatePickerWidget(ControlCore& core, QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    DateCheckBox* checkBox = nullptr;
    if ((core.style & StyleDateCheckBox) != 0) {
        checkBox = new DateCheckBox(this);
        box = checkBox;
        layout->addWidget(box);
        QObject::connect(box, &QCheckBox::clicked, [&core] { core.Notify(Notification::Changed); });
    }
    auto* date = new DateEdit(box, this);
    edit = date;
    if (checkBox != nullptr) checkBox->SetDate(date);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(LongDateFormatToType());
    layout->addWidget(edit, 1);
    setFocusProxy(edit);
    QObject::connect(edit, &QDateEdit::dateChanged, [&core] { core.Notify(Notification::Changed); });
}

void UserClick(ControlCore& control) {
    if (auto* picker = dynamic_cast<DatePickerWidget*>(control.widget.data())) {
        if (picker->box != nullptr) picker->box->click();
    } else if (auto* button = qobject_cast<QAbstractButton*>(control.widget.data())) {
        button->click();
    } else if (control.kind == ControlKind::Edit ||
               (control.kind == ControlKind::Static && (control.style & StyleNotify) != 0)) {
        control.Notify(Notification::Clicked);
    }
}

namespace {

// The edit an up-down with the set-buddy-integer style reads and writes; null without the style.
ControlCore* NumberBuddy(const ControlCore& control) {
    if ((control.style & StyleSetBuddyInt) == 0 || !control.findSibling) return nullptr;
    ControlCore* buddy = control.findSibling(control.buddyId);
    return buddy != nullptr && qobject_cast<QLineEdit*>(buddy->widget.data()) != nullptr ? buddy : nullptr;
}

// The buddy's number is where the arrows start from, whatever the user typed or the owner set
// there; text that is no number within the range leaves the position as it was.
void TakeBuddyNumber(ControlCore& control, const ControlCore& buddy) {
    bool isNumber = false;
    const int shown = qobject_cast<QLineEdit*>(buddy.widget.data())->text().trimmed().toInt(&isNumber);
    if (isNumber && shown >= std::min(control.low, control.high) && shown <= std::max(control.low, control.high))
        control.position = shown;
}

}  // namespace

void UserSpin(ControlCore& control, int delta) {
    ControlCore* buddy = NumberBuddy(control);
    if (buddy != nullptr) TakeBuddyNumber(control, *buddy);
    NotifyData asked;
    asked.delta = delta;
    asked.index = control.position;
    if (control.Notify(Notification::DeltaPos, asked)) return;
    const int next =
        std::clamp(control.position + delta, std::min(control.low, control.high), std::max(control.low, control.high));
    if (next == control.position) return;
    control.position = next;
    if (buddy != nullptr) {
        // The user moved the number in the buddy: it reports the change as its own (an edit that
        // reports every change has done so already).
        qobject_cast<QLineEdit*>(buddy->widget.data())->setText(QString::number(next));
        if (!buddy->everyTextChange) buddy->Notify(Notification::Changed);
    }
    NotifyData moved;
    moved.index = next;
    control.Notify(Notification::PositionChanged, moved);
}

namespace {

// The group's tab stop takes the focus from Tab as well as from a click; the others from a click
// and from the arrows only.
void MarkTabStop(const std::vector<ControlCore*>& group) {
    if (group.empty()) return;
    const auto checked = std::find_if(group.begin(), group.end(), [](const ControlCore* member) {
        const auto* button = qobject_cast<const QAbstractButton*>(member->widget.data());
        return button != nullptr && button->isChecked();
    });
    const ControlCore* stop = checked != group.end() ? *checked : group.front();
    for (ControlCore* member : group) {
        if (member->widget) member->widget->setFocusPolicy(member == stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

}  // namespace

void KeepOneTabStop(ControlCore& radio) {
    auto* button = qobject_cast<QAbstractButton*>(radio.widget.data());
    if (button == nullptr) return;
    QObject::connect(button, &QAbstractButton::toggled, button, [&radio] { MarkTabStop(radio.radioGroup); });
    MarkTabStop(radio.radioGroup);
}

void UserSelectTab(ControlCore& control, int index) {
    auto* tabs = qobject_cast<QTabBar*>(control.widget.data());
    if (tabs == nullptr || index < 0 || index >= tabs->count()) return;
    NotifyData leaving;
    leaving.index = tabs->currentIndex();
    if (control.Notify(Notification::TabChanging, leaving)) return;
    tabs->setCurrentIndex(index);
    NotifyData chosen;
    chosen.index = index;
    control.Notify(Notification::TabChanged, chosen);
}

QRect CaptionExtent(const QWidget* widget) {
    const QFontMetrics metrics(widget->font());
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->text().isEmpty()) return {};
        const int flags = static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        return metrics.boundingRect(label->contentsRect(), flags, label->text()) & label->contentsRect();
    }
    const auto buttonExtent = [&](const auto& button, QStyle::SubElement indicator) {
        QStyleOptionButton option;
        button.InitOption(option);
        const QRect area = CaptionArea(button, option);
        const QRect text = button.text().isEmpty() ? QRect() : metrics.boundingRect(area, kCaptionFlags, button.text());
        return (button.style()->subElementRect(indicator, &option, &button) | text) & button.rect();
    };
    if (const auto* check = dynamic_cast<const CheckButton*>(widget))
        return buttonExtent(*check, QStyle::SE_CheckBoxIndicator);
    if (const auto* radio = dynamic_cast<const RadioButton*>(widget))
        return buttonExtent(*radio, QStyle::SE_RadioButtonIndicator);
    if (qobject_cast<const QPushButton*>(widget) != nullptr) return widget->rect();
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget);
        edit != nullptr && !edit->isEnabled() && !edit->text().isEmpty())
        return edit->rect();
    return {};
}

QRect ShownGroupTitle(const QGroupBox* group) {
    if (group->title().isEmpty()) return {};
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.textAlignment = group->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
}

bool CaptionFits(const ControlCore& control) { return CaptionFits(control.widget.data()); }

bool CaptionFits(const QWidget* widget) {
    if (widget == nullptr) return true;
    const QFontMetrics metrics(widget->font());
    const auto fitsIn = [&metrics](const QRect& area, int flags, const QString& text) {
        const QRect needed = metrics.boundingRect(QRect(0, 0, area.width(), area.height()), flags, text);
        return needed.width() <= area.width() && needed.height() <= area.height();
    };
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        const int flags = Qt::AlignLeft | Qt::AlignTop | (label->wordWrap() ? Qt::TextWordWrap : 0);
        return fitsIn(label->contentsRect(), flags, label->text());
    }
    if (const auto* check = dynamic_cast<const CheckButton*>(widget)) {
        QStyleOptionButton option;
        check->InitOption(option);
        return fitsIn(CaptionArea(*check, option), kCaptionFlags, check->text());
    }
    if (const auto* radio = dynamic_cast<const RadioButton*>(widget)) {
        QStyleOptionButton option;
        radio->InitOption(option);
        return fitsIn(CaptionArea(*radio, option), kCaptionFlags, radio->text());
    }
    if (const auto* push = qobject_cast<const QPushButton*>(widget)) {
        // One line inside the frame and margins the style draws around the caption.
        QStyleOptionButton option;
        option.initFrom(push);
        option.rect = push->rect();
        option.text = push->text();
        const QRect area = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
        return fitsIn(area, Qt::AlignCenter | Qt::TextShowMnemonic, push->text());
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget); edit != nullptr && !edit->isEnabled()) {
        // A disabled edit cannot be scrolled to what it cuts off. The line edit keeps a small
        // margin of its own on either side of its text.
        constexpr int kEditMargins = 4;
        const QMargins margins = edit->textMargins();
        const int room = edit->contentsRect().width() - margins.left() - margins.right() - kEditMargins;
        return metrics.horizontalAdvance(edit->text()) <= room;
    }
    return true;
}

void SetFaceSwatch(QWidget* widget, std::optional<Colour> colour) {
    if (auto* face = dynamic_cast<FaceButton*>(widget)) {
        face->sample.reset();
        face->swatch.reset();
        if (colour) face->swatch = ToQColor(*colour);
        face->update();
    }
}

void SetFaceSample(QWidget* widget, const QString& text, const QFont& font, Colour textColour, Colour background) {
    if (auto* face = dynamic_cast<FaceButton*>(widget)) {
        face->swatch.reset();
        face->sample = FaceButton::Sample{text, font, ToQColor(textColour), ToQColor(background)};
        face->update();
    }
}

HeaderTitle ShownHeaderTitle(const QHeaderView* header, int section) {
    const int width = header->sectionSize(section);
    if (const auto* drawn = dynamic_cast<const DrawnHeader*>(header); drawn != nullptr && drawn->drawer) {
        const Rect item{0, 0, width, header->height()};
        const std::optional<HeaderItemDrawing> drawing =
            drawn->drawer(section, item, false, header->fontMetrics().averageCharWidth());
        if (drawing) return {ToQt(drawing->title), std::max(drawing->titleArea.Width(), 0)};
    }
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    return {header->model()->headerData(section, Qt::Horizontal).toString(), width - margins};
}

void SetHeaderDrawer(QWidget* widget, HeaderItemDrawer drawer) {
    if (auto* view = qobject_cast<QTreeView*>(widget)) {
        if (auto* header = dynamic_cast<DrawnHeader*>(view->header())) {
            header->drawer = std::move(drawer);
            header->viewport()->update();
        }
    }
}

int CellWidthFor(const QTreeView* view, const QString& text) {
    // Measured as the list's items measure themselves: the style lays the text out at the font's
    // fractional widths and rounds up, which can be a pixel wider than the text's advance.
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.font = view->font();
    option.fontMetrics = view->fontMetrics();
    option.text = text;
    option.features = QStyleOptionViewItem::HasDisplay;
    return view->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), view).width();
}

}  // namespace ui::detail
