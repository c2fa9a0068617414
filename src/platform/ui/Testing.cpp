#include "platform/ui/Testing.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QInputDevice>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmapCache>
#include <QPlainTextEdit>
#include <QPointingDevice>
#include <QStyle>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>

#include "platform/ui/Application.h"
#include "platform/ui/ControlWidgets.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Menu.h"
#include "platform/ui/QtText.h"
#include "platform/ui/TestHooks.h"

// The toolkit's own entry for a key that its shortcut map may take before the widget sees it; the
// toolkit exports it for its own test library.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* receiver, ulong timestamp, int key,
                                               Qt::KeyboardModifiers modifiers, const QString& text = QString(),
                                               bool autoRepeat = false, ushort count = 1);

namespace ui {

namespace {

std::deque<std::function<void(Dialog&)>>& ModalSteps() {
    static std::deque<std::function<void(Dialog&)>> steps;
    return steps;
}

test::AnswerMessageBoxes*& CurrentMessageBoxAnswerer() {
    static test::AnswerMessageBoxes* answerer = nullptr;
    return answerer;
}

std::optional<std::function<bool(ColourRequest&)>>& CurrentColourAnswerer() {
    static std::optional<std::function<bool(ColourRequest&)>> answerer;
    return answerer;
}

std::optional<std::function<bool(FileDialogKind, FileRequest&)>>& CurrentFileAnswerer() {
    static std::optional<std::function<bool(FileDialogKind, FileRequest&)>> answerer;
    return answerer;
}

std::optional<std::function<int(const Menu&)>>& CurrentMenuAnswerer() {
    static std::optional<std::function<int(const Menu&)>> answerer;
    return answerer;
}

std::optional<std::function<bool(FontRequest&)>>& CurrentFontAnswerer() {
    static std::optional<std::function<bool(FontRequest&)>> answerer;
    return answerer;
}

// The control a user could act on now, or null.
detail::ControlCore* Usable(Dialog& dialog, int id) {
    if (!dialog.HasItem(id)) return nullptr;
    const Control control = dialog.Item(id);
    if (!control.IsVisible() || !control.IsEnabled()) return nullptr;
    return &control.Core();
}

void SendKey(QWidget* target, int qtKey, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, text);
    QApplication::sendEvent(target, &release);
}

void TypeKeys(QWidget* target, const std::string& text) {
    for (const QChar c : detail::ToQt(text)) {
        if (c == QLatin1Char('\n'))
            SendKey(target, Qt::Key_Return, Qt::NoModifier);
        else
            SendKey(target, 0, Qt::NoModifier, QString(c));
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
        case KeySubtract:
            return Qt::Key_Minus;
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

}  // namespace

namespace detail {

std::function<void(Dialog&)> TakeModalStep() {
    if (ModalSteps().empty()) return {};
    auto step = std::move(ModalSteps().front());
    ModalSteps().pop_front();
    return step;
}

test::AnswerMessageBoxes* MessageBoxAnswerer() { return CurrentMessageBoxAnswerer(); }

std::function<bool(ColourRequest&)>* ColourAnswerer() {
    return CurrentColourAnswerer() ? &*CurrentColourAnswerer() : nullptr;
}

std::function<bool(FileDialogKind, FileRequest&)>* FileAnswerer() {
    return CurrentFileAnswerer() ? &*CurrentFileAnswerer() : nullptr;
}

std::vector<std::string>*& CurrentUrlRecorder() {
    static std::vector<std::string>* recorder = nullptr;
    return recorder;
}

std::vector<std::string>* DesktopUrlRecorder() { return CurrentUrlRecorder(); }

std::function<int(const Menu&)>* PopupMenuAnswerer() {
    return CurrentMenuAnswerer() ? &*CurrentMenuAnswerer() : nullptr;
}

std::function<bool(FontRequest&)>* FontAnswerer() { return CurrentFontAnswerer() ? &*CurrentFontAnswerer() : nullptr; }

}  // namespace detail

namespace test {

void EnsureApplication() {
    static int argc = 1;
    static char name[] = "lorivane-tests";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<Application> application;
    if (application) return;
    application = std::make_unique<Application>(argc, argv);
    // The toolkit makes its input devices on first use and drops them with its own statics; made now,
    // they outlive the application, which the exit handler below ends first.
    QInputDevice::primaryKeyboard();
    QPointingDevice::primaryPointingDevice();
    // Likewise the icon theme's loader, the icon engines and the cache of the toolbars' glyphs.
    QIcon::fromTheme(QStringLiteral("probe"));
    QIcon(QStringLiteral("probe.svg")).pixmap(1, 1);
    QPixmapCache::cacheLimit();
    std::atexit([] { application.reset(); });
}

bool Click(Dialog& dialog, int id) {
    detail::ControlCore* control = Usable(dialog, id);
    if (control == nullptr) return false;
    detail::UserClick(*control);
    return true;
}

bool Type(Dialog& dialog, int id, const std::string& text) {
    detail::ControlCore* control = Usable(dialog, id);
    if (control == nullptr) return false;
    QWidget* target = control->widget;
    if (auto* combo = qobject_cast<QComboBox*>(target)) target = combo->lineEdit();
    if (auto* edit = qobject_cast<QLineEdit*>(target)) {
        if (edit->isReadOnly()) return false;
        edit->selectAll();
    } else if (auto* multi = qobject_cast<QPlainTextEdit*>(target)) {
        if (multi->isReadOnly()) return false;
        multi->selectAll();
    } else if (auto* rich = qobject_cast<QTextEdit*>(target)) {
        if (rich->isReadOnly()) return false;
        rich->selectAll();
    } else {
        return false;
    }
    if (text.empty()) SendKey(target, Qt::Key_Backspace, Qt::NoModifier);
    TypeKeys(target, text);
    return true;
}

namespace {

// Where a mouse event on a rich edit's character lands: its viewport and the point just right of
// the character's centre.
struct CharacterPoint {
    QWidget* target = nullptr;
    QPointF point;
    QPointF global;
};

std::optional<CharacterPoint> PointAtCharacter(Dialog& dialog, int id, int position) {
    detail::ControlCore* control = Usable(dialog, id);
    auto* rich = control != nullptr ? qobject_cast<QTextEdit*>(control->widget.data()) : nullptr;
    if (rich == nullptr) return std::nullopt;
    QTextCursor at(rich->document());
    at.setPosition(std::clamp(position, 0, rich->document()->characterCount() - 1));
    const QRect box = rich->cursorRect(at);
    CharacterPoint p{rich->viewport(), QPointF(box.center().x() + 1, box.center().y()), {}};
    p.global = p.target->mapToGlobal(p.point);
    return p;
}

}  // namespace

bool ClickAtCharacter(Dialog& dialog, int id, int position) {
    const std::optional<CharacterPoint> p = PointAtCharacter(dialog, id, position);
    if (!p) return false;
    QMouseEvent press(QEvent::MouseButtonPress, p->point, p->global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(p->target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p->point, p->global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(p->target, &release);
    return true;
}

bool DoubleClickAtCharacter(Dialog& dialog, int id, int position, unsigned keyState) {
    const std::optional<CharacterPoint> p = PointAtCharacter(dialog, id, position);
    if (!p) return false;
    Qt::KeyboardModifiers modifiers;
    if ((keyState & ShiftHeld) != 0) modifiers |= Qt::ShiftModifier;
    if ((keyState & ControlHeld) != 0) modifiers |= Qt::ControlModifier;
    QMouseEvent twice(QEvent::MouseButtonDblClick, p->point, p->global, Qt::LeftButton, Qt::LeftButton, modifiers);
    QApplication::sendEvent(p->target, &twice);
    return true;
}

bool TypeAtCaret(Dialog& dialog, int id, const std::string& text) {
    detail::ControlCore* control = Usable(dialog, id);
    if (control == nullptr) return false;
    auto* rich = qobject_cast<QTextEdit*>(control->widget.data());
    if (rich == nullptr || rich->isReadOnly()) return false;
    TypeKeys(rich, text);
    return true;
}

bool Choose(Dialog& dialog, int id, int index) {
    detail::ControlCore* control = Usable(dialog, id);
    if (control == nullptr) return false;
    QWidget* widget = control->widget;
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        if (index < 0 || index >= combo->count()) return false;
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        if (index < 0 || index >= list->count()) return false;
        list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    } else if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
        QTreeWidgetItemIterator it(tree);
        for (int n = 0; n < index && *it != nullptr; ++n) ++it;
        if (index < 0 || *it == nullptr) return false;
        tree->setCurrentItem(*it);
    } else if (auto* view = qobject_cast<QTreeView*>(widget)) {
        if (index < 0 || index >= control->rows->rowCount({})) return false;
        view->selectionModel()->setCurrentIndex(control->rows->index(index, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else if (control->kind == ControlKind::TabControl) {
        detail::UserSelectTab(*control, index);
    } else {
        return false;
    }
    return true;
}

bool DoubleClick(Dialog& dialog, int id, int index) {
    detail::ControlCore* control = Usable(dialog, id);
    if (control == nullptr) return false;
    if (auto* list = qobject_cast<QListWidget*>(control->widget.data())) {
        if (index < 0 || index >= list->count()) return false;
        list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
        emit list->itemDoubleClicked(list->item(index));
        return true;
    }
    NotifyData data;
    data.index = index;
    control->Notify(Notification::DoubleClicked, data);
    return true;
}

bool EditLabel(Dialog& dialog, int id, int index, const std::string& text) {
    detail::ControlCore* control = Usable(dialog, id);
    auto* list = control != nullptr ? qobject_cast<QListWidget*>(control->widget.data()) : nullptr;
    if (list == nullptr || index < 0 || index >= list->count() ||
        (list->item(index)->flags() & Qt::ItemIsEditable) == 0)
        return false;
    list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    // Editors of earlier edits linger until the event loop deletes them.
    const QList<QLineEdit*> earlier = list->viewport()->findChildren<QLineEdit*>();
    list->editItem(list->item(index));
    QLineEdit* editor = nullptr;
    for (QLineEdit* each : list->viewport()->findChildren<QLineEdit*>())
        if (!earlier.contains(each)) editor = each;
    if (editor == nullptr) return false;
    editor->setText(detail::ToQt(text));
    emit list->itemDelegate()->commitData(editor);
    emit list->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

bool ChooseMore(Dialog& dialog, int id, int index) {
    detail::ControlCore* control = Usable(dialog, id);
    auto* view = control != nullptr ? qobject_cast<QTreeView*>(control->widget.data()) : nullptr;
    if (view == nullptr || view->selectionMode() != QAbstractItemView::ExtendedSelection || index < 0 ||
        index >= control->rows->rowCount({}))
        return false;
    view->selectionModel()->setCurrentIndex(control->rows->index(index, 0),
                                            QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
    return true;
}

bool PickDate(Dialog& dialog, int id, const Date& date) {
    detail::ControlCore* control = Usable(dialog, id);
    auto* picker = control != nullptr ? dynamic_cast<detail::DatePickerWidget*>(control->widget.data()) : nullptr;
    if (picker == nullptr || !picker->edit->isEnabled()) return false;
    picker->edit->setDate(QDate(date.year, date.month, date.day));
    return true;
}

bool Spin(Dialog& dialog, int id, int delta) {
    detail::ControlCore* control = Usable(dialog, id);
    if (control == nullptr || control->kind != ControlKind::UpDown) return false;
    detail::UserSpin(*control, delta);
    return true;
}

bool ClickColumn(Dialog& dialog, int id, int column) {
    detail::ControlCore* control = Usable(dialog, id);
    auto* view = control != nullptr ? qobject_cast<QTreeView*>(control->widget.data()) : nullptr;
    if (view == nullptr || column < 0 || column >= view->header()->count()) return false;
    emit view->header()->sectionClicked(column);
    return true;
}

bool PressMenuKey(Window& frame, int key) {
    const QList<QMenu*> menus = frame.Core().widget->findChildren<QMenu*>();
    const int qtKey = QtKeyOf(key);
    if (menus.isEmpty() || qtKey == 0) return false;
    SendKey(menus.front(), qtKey, Qt::NoModifier);
    return true;
}

bool PressKey(Dialog& dialog, int id, int key, unsigned keyState) {
    QWidget* target = nullptr;
    if (id == 0) {
        target = dialog.Core().widget;
    } else if (detail::ControlCore* control = Usable(dialog, id)) {
        target = control->widget;
    }
    const int qtKey = QtKeyOf(key);
    if (target == nullptr || qtKey == 0) return false;
    const int sent = (qtKey == Qt::Key_Tab && (keyState & ShiftHeld) != 0) ? Qt::Key_Backtab : qtKey;
    const Qt::KeyboardModifiers keypad = key == KeySubtract ? Qt::KeypadModifier : Qt::NoModifier;
    SendKey(target, sent, ModifiersOf(keyState) | keypad);
    return true;
}

bool LeaveControl(Dialog& dialog, int id) {
    if (!dialog.HasItem(id)) return false;
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(dialog.Item(id).Core().widget.data(), &out);
    return true;
}

bool RightClick(Dialog& dialog, int id, Point screen) {
    detail::ControlCore* control = Usable(dialog, id);
    if (control == nullptr) return false;
    const QPoint global(screen.x, screen.y);
    QContextMenuEvent event(QContextMenuEvent::Mouse, control->widget->mapFromGlobal(global), global);
    QApplication::sendEvent(control->widget.data(), &event);
    return true;
}

namespace {

bool SendToRows(Dialog& dialog, int id, QEvent::Type type, Point rows, Qt::MouseButton button,
                Qt::MouseButtons buttons) {
    detail::ControlCore* control = Usable(dialog, id);
    auto* view = control != nullptr ? qobject_cast<QTreeView*>(control->widget.data()) : nullptr;
    if (view == nullptr) return false;
    QWidget* area = view->viewport();
    const QPointF local(rows.x, rows.y);
    QMouseEvent event(type, local, area->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(area, &event);
    return true;
}

}  // namespace

bool MoveMouse(Dialog& dialog, int id, Point rows, bool buttonDown) {
    const Qt::MouseButtons buttons = buttonDown ? Qt::LeftButton : Qt::NoButton;
    return SendToRows(dialog, id, QEvent::MouseMove, rows, Qt::NoButton, buttons);
}

bool PressMouse(Dialog& dialog, int id, Point rows, bool right) {
    const Qt::MouseButton button = right ? Qt::RightButton : Qt::LeftButton;
    if (!SendToRows(dialog, id, QEvent::MouseButtonPress, rows, button, button)) return false;
    return SendToRows(dialog, id, QEvent::MouseButtonRelease, rows, button, Qt::NoButton);
}

bool Command(Window& window, int id) {
    CommandState state{id, true, std::nullopt, std::nullopt};
    window.OnCommandState(state);
    return state.enabled && window.OnCommand(id);
}

bool Wheel(Window& window, int notches) {
    if (!window.HasWindow()) return false;
    constexpr int kNotch = 120;
    QWidget* target = window.Core().widget;
    // A scrolling window takes the mouse through its viewport.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(target)) target = area->viewport();
    for (int n = 0; n < std::abs(notches); ++n) {
        QWheelEvent wheel(QPointF(1, 1), QPointF(target->mapToGlobal(QPoint(1, 1))), QPoint(),
                          QPoint(0, notches > 0 ? -kNotch : kNotch), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QCoreApplication::sendEvent(target, &wheel);
    }
    return true;
}

AnswerPopupMenus::AnswerPopupMenus(std::function<int(const Menu&)> answer) {
    CurrentMenuAnswerer() = std::move(answer);
}

AnswerPopupMenus::~AnswerPopupMenus() { CurrentMenuAnswerer().reset(); }

void WhenModal(std::function<void(Dialog&)> step) { ModalSteps().push_back(std::move(step)); }

AnswerMessageBoxes::AnswerMessageBoxes(std::vector<int> answers) : answers_(std::move(answers)) {
    CurrentMessageBoxAnswerer() = this;
}

AnswerMessageBoxes::~AnswerMessageBoxes() {
    if (CurrentMessageBoxAnswerer() == this) CurrentMessageBoxAnswerer() = nullptr;
}

int AnswerMessageBoxes::Answer(const ShownMessageBox& box) {
    const std::size_t index = shown_.size();
    shown_.push_back(box);
    if (index < answers_.size()) return answers_[index];
    ++unexpected_;
    return IdCancel;
}

AnswerColourDialogs::AnswerColourDialogs(std::function<bool(ColourRequest&)> answer) {
    CurrentColourAnswerer() = std::move(answer);
}

AnswerColourDialogs::~AnswerColourDialogs() { CurrentColourAnswerer().reset(); }

AnswerFileDialogs::AnswerFileDialogs(std::function<bool(FileDialogKind, FileRequest&)> answer) {
    CurrentFileAnswerer() = std::move(answer);
}

AnswerFileDialogs::~AnswerFileDialogs() { CurrentFileAnswerer().reset(); }

RecordDesktopUrls::RecordDesktopUrls() { detail::CurrentUrlRecorder() = &urls_; }

RecordDesktopUrls::~RecordDesktopUrls() { detail::CurrentUrlRecorder() = nullptr; }

AnswerFontDialogs::AnswerFontDialogs(std::function<bool(FontRequest&)> answer) {
    CurrentFontAnswerer() = std::move(answer);
}

AnswerFontDialogs::~AnswerFontDialogs() { CurrentFontAnswerer().reset(); }

namespace {

// The widget that takes the window's input, in front of a window that can take it.
QWidget* InputWidget(Window& window) {
    if (!window.HasWindow()) return nullptr;
    QWidget* target = window.Core().widget;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(target)) target = area->viewport();
    if (!target->isVisible() || !target->isEnabled()) return nullptr;
    QWidget* top = target->window();
    if (QApplication::activeWindow() != top) {
        top->activateWindow();
        QApplication::processEvents();
    }
    return target;
}

}  // namespace

bool ClickAt(Window& window, Point client, int clicks) {
    QWidget* target = InputWidget(window);
    const QPoint local(client.x, client.y);
    if (target == nullptr || !target->visibleRegion().contains(local) || clicks < 1 || clicks > 2) return false;
    const QPointF at(local);
    const QPointF global(target->mapToGlobal(local));
    const auto send = [&](QEvent::Type type, Qt::MouseButtons held) {
        QMouseEvent event(type, at, global, Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    if (clicks == 2) {
        send(QEvent::MouseButtonDblClick, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
    }
    return true;
}

bool PressWindowKey(Window& window, int key, unsigned keyState) {
    QWidget* target = InputWidget(window);
    const int qtKey = QtKeyOf(key);
    if (target == nullptr || qtKey == 0) return false;
    target->setFocus(Qt::OtherFocusReason);
    if (QWidget* proxy = target->focusProxy()) target = proxy;
    const Qt::KeyboardModifiers modifiers = ModifiersOf(keyState);
    QString text;
    if (key >= 'A' && key <= 'Z' && (keyState & (ControlHeld | AltHeld)) == 0)
        text = QChar((keyState & ShiftHeld) != 0 ? key : key - 'A' + 'a');
    if (qt_sendShortcutOverrideEvent(target, 0, qtKey, modifiers, text)) return true;
    SendKey(target, qtKey, modifiers, text);
    return true;
}

bool SavePng(const Image& image, const std::string& path) {
    return detail::ToQImage(image).save(QString::fromStdString(path), "PNG");
}

namespace {

void AddClippedTexts(const QWidget* top, std::vector<std::string>& clipped) {
    const std::string where = detail::FromQt(top->windowTitle()) + ": ";
    const auto textOf = [](const QWidget* widget) -> QString {
        if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
        if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
        return {};
    };
    for (const QWidget* widget : top->findChildren<QWidget*>()) {
        // A dialog's controls count under the dialog's own window, not also under its owner's.
        if (widget->window() != top || !widget->isVisibleTo(top)) continue;
        if (!detail::CaptionFits(widget)) {
            clipped.push_back(where + "\"" + detail::FromQt(textOf(widget)) + "\" in " +
                              std::to_string(widget->width()) + " pixels");
        }
        const auto* header = qobject_cast<const QHeaderView*>(widget);
        if (header == nullptr || header->orientation() != Qt::Horizontal || header->model() == nullptr) continue;
        const QFontMetrics metrics(header->font());
        const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int section = 0; section < header->count(); ++section) {
            if (header->isSectionHidden(section)) continue;
            const QString title = header->model()->headerData(section, Qt::Horizontal).toString();
            if (metrics.horizontalAdvance(title) + margins <= header->sectionSize(section)) continue;
            clipped.push_back(where + "column \"" + detail::FromQt(title) + "\" in " +
                              std::to_string(header->sectionSize(section)) + " pixels");
        }
    }
}

}  // namespace

std::vector<std::string> ClippedTextsOnScreen() {
    std::vector<std::string> clipped;
    for (const QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible()) AddClippedTexts(top, clipped);
    }
    return clipped;
}

}  // namespace test

}  // namespace ui
