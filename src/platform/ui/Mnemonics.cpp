#include "platform/ui/Mnemonics.h"

// Alt and a letter in the dialogs: the letter each caption marks, the control it leads to, and the
// route that puts the focused dialog's own controls before the window's menus, as the desktop the
// templates come from does: its dialog manager looks at the keys of a dialog's controls first, and
// only a letter the dialog leaves goes on to the menu of the window around it.

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QShortcutEvent>
#include <QStyle>
#include <algorithm>
#include <cctype>
#include <string>

#include "platform/ui/MnemonicRouter.h"
#include "platform/ui/QtText.h"

namespace ui {

std::optional<char> MnemonicOf(std::string_view caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] != '&') return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
        ++i;
    }
    return std::nullopt;
}

namespace detail {

namespace {

using Controls = std::vector<std::unique_ptr<ControlCore>>;

struct RoutedDialog {
    QPointer<QWidget> widget;
    Window* owner = nullptr;
    const Controls* controls = nullptr;
};

struct Owner {
    const RoutedDialog* dialog = nullptr;
    std::size_t index = 0;
};

// The character of Alt and a key, Shift or not: a letter, digit or sign of the keyboard's printable
// ASCII, whose key codes are the (capital) characters themselves; none with Ctrl held.
std::optional<char> LetterOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    constexpr int kFirstSign = 0x21;
    constexpr int kLastSign = 0x7e;
    if ((modifiers & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) != Qt::AltModifier)
        return std::nullopt;
    if (qtKey < kFirstSign || qtKey > kLastSign) return std::nullopt;
    return static_cast<char>(qtKey);
}

std::optional<char> LetterOf(const QKeyEvent& key) { return LetterOf(key.key(), key.modifiers()); }

bool Usable(const QWidget* widget) { return widget != nullptr && widget->isVisible() && widget->isEnabled(); }

std::optional<char> MnemonicOfControl(const ControlCore& control) {
    if (!Usable(control.widget)) return std::nullopt;
    if (control.kind == ControlKind::Static) return MnemonicOf(control.text);
    if (const auto* button = qobject_cast<const QAbstractButton*>(control.widget.data()))
        return MnemonicOf(FromQt(button->text()));
    if (const auto* group = qobject_cast<const QGroupBox*>(control.widget.data()))
        return MnemonicOf(FromQt(group->title()));
    return std::nullopt;
}

// Where the focus goes in a control: the control itself, or its first part that takes Tab.
QWidget* FocusTarget(QWidget* widget) {
    if (!Usable(widget)) return nullptr;
    if ((widget->focusPolicy() & Qt::TabFocus) != 0) return widget;
    for (QWidget* part : widget->findChildren<QWidget*>()) {
        if (Usable(part) && (part->focusPolicy() & Qt::TabFocus) != 0) return part;
    }
    return nullptr;
}

// An up-down's arrows go with its edit: the focus moves to the edit, never to the arrows.
QWidget* FocusTarget(const ControlCore& control) {
    return control.kind == ControlKind::UpDown ? nullptr : FocusTarget(control.widget);
}

// The first control after the one at index in tab order that takes the focus, round the end.
QWidget* NextTabStop(const Controls& controls, std::size_t index) {
    for (std::size_t step = 1; step < controls.size(); ++step) {
        if (QWidget* target = FocusTarget(*controls[(index + step) % controls.size()])) return target;
    }
    return nullptr;
}

// A group box's first control in tab order, one whose corner lies in the box: templates may list
// the box before or after what it frames, and a combo box's rectangle runs down over its list.
QWidget* FirstFramed(const Controls& controls, const QWidget& group) {
    for (const auto& control : controls) {
        QWidget* widget = control->widget;
        if (widget == &group || widget == nullptr || !group.geometry().contains(widget->geometry().topLeft())) continue;
        if (QWidget* target = FocusTarget(*control)) return target;
    }
    return nullptr;
}

// Whether another control of the dialog owns the same letter.
bool Shared(const Controls& controls, const ControlCore& control) {
    const std::optional<char> letter = MnemonicOfControl(control);
    return std::any_of(controls.begin(), controls.end(), [&](const auto& other) {
        return other.get() != &control && MnemonicOfControl(*other) == letter;
    });
}

// Gives the control its focus as a letter does. One that has it already is entered again, so that
// an edit selects its whole text as when the letter brings the focus in from elsewhere.
void Enter(QWidget& target) {
    if (!target.hasFocus()) {
        target.setFocus(Qt::ShortcutFocusReason);
        return;
    }
    QFocusEvent entered(QEvent::FocusIn, Qt::ShortcutFocusReason);
    QApplication::sendEvent(&target, &entered);
}

// A label's letter moves on to the control after it, a group box's to its first control; a
// button's letter presses it, the focus going with the press, but only while no other control
// shares it: a shared letter takes the focus from one owner to the next and presses nothing, so
// that a second press never acts on a button the user did not mean.
void Act(const Owner& owner) {
    const Controls& controls = *owner.dialog->controls;
    const ControlCore& control = *controls[owner.index];
    if (auto* button = qobject_cast<QAbstractButton*>(control.widget.data())) {
        // A radio button that Tab passes over still takes the focus with its letter.
        if (button->focusPolicy() != Qt::NoFocus) button->setFocus(Qt::ShortcutFocusReason);
        if (!Shared(controls, control)) button->click();
        return;
    }
    QWidget* target = control.kind == ControlKind::GroupBox ? FirstFramed(controls, *control.widget) : nullptr;
    if (target == nullptr) target = NextTabStop(controls, owner.index);
    if (target != nullptr) Enter(*target);
}

// The control of the nearest dialog that owns the letter, looked for from the one after the focused
// control round to it, so that pressing a shared letter again goes on to its next owner.
std::optional<Owner> OwnerOf(const std::vector<const RoutedDialog*>& dialogs, const QWidget& focus, char letter) {
    for (const RoutedDialog* dialog : dialogs) {
        const Controls& controls = *dialog->controls;
        std::size_t start = 0;
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const QWidget* widget = controls[i]->widget;
            if (widget != nullptr && (widget == &focus || widget->isAncestorOf(&focus))) start = i + 1;
        }
        for (std::size_t step = 0; step < controls.size(); ++step) {
            const std::size_t index = (start + step) % controls.size();
            if (MnemonicOfControl(*controls[index]) == letter) return Owner{dialog, index};
        }
    }
    return std::nullopt;
}

// Opens the title of the window's menu bar that owns the letter, its first item highlighted as a
// menu opened from the keyboard has it.
void OpenMenuOf(const QWidget& window, char letter) {
    auto* bar = window.findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (bar == nullptr) return;
    for (QAction* title : bar->actions()) {
        if (!title->isVisible() || !title->isEnabled() || MnemonicOf(FromQt(title->text())) != letter) continue;
        bar->setActiveAction(title);
        if (QMenu* menu = title->menu()) {
            const QList<QAction*> items = menu->actions();
            const auto first = std::find_if(items.begin(), items.end(), [](const QAction* item) {
                return !item->isSeparator() && item->isVisible() && item->isEnabled();
            });
            if (first != items.end()) menu->setActiveAction(*first);
        }
        return;
    }
}

// Paints a plain label's caption with its letter underlined, as the toolkit paints a button's; the
// label itself holds the caption without its '&', which is what it measures and reports.
class UnderlinedCaption : public QObject {
public:
    UnderlinedCaption(const ControlCore& control, QLabel& label) : QObject(&label), control_(control), label_(label) {
        label.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Paint || label_.frameWidth() != 0 || !MnemonicOf(control_.text)) return false;
        QPainter painter(&label_);
        const int margin = label_.margin();
        const QRect area = label_.contentsRect().marginsRemoved(QMargins(margin, margin, margin, margin));
        int flags = QStyle::visualAlignment(label_.layoutDirection(), label_.alignment()) | Qt::TextShowMnemonic;
        if (label_.wordWrap()) flags |= Qt::TextWordWrap;
        label_.style()->drawItemText(&painter, area, flags, label_.palette(), label_.isEnabled(), ToQt(control_.text),
                                     label_.foregroundRole());
        return true;
    }

private:
    const ControlCore& control_;
    QLabel& label_;
};

class MnemonicRouter : public QObject {
public:
    MnemonicRouter() : QObject(qApp) { qApp->installEventFilter(this); }

    void Add(QWidget& widget, Window& owner, const Controls& controls) {
        std::erase_if(dialogs_, [](const RoutedDialog& dialog) { return dialog.widget.isNull(); });
        dialogs_.push_back({&widget, &owner, &controls});
    }

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(target);
        if (widget == nullptr) return false;
        switch (event->type()) {
            case QEvent::ShortcutOverride:
                return Override(*widget, static_cast<QKeyEvent&>(*event));
            case QEvent::KeyPress:
                return Press(*widget, static_cast<QKeyEvent&>(*event));
            case QEvent::Shortcut:
                return Shortcut(*widget, static_cast<QShortcutEvent&>(*event));
            default:
                return false;
        }
    }

private:
    // The dialogs around a widget in its own window, the nearest first.
    std::vector<const RoutedDialog*> Around(const QWidget& widget) const {
        std::vector<const RoutedDialog*> around;
        for (const QWidget* w = &widget; w != nullptr; w = w->parentWidget()) {
            for (const RoutedDialog& dialog : dialogs_)
                if (dialog.widget == w) around.push_back(&dialog);
            if (w->isWindow()) break;
        }
        return around;
    }

    // A letter a control of the focused dialog owns is that dialog's, before any shortcut of the
    // window: the toolkit then hands the key to the focus, where Press acts on it.
    bool Override(const QWidget& focus, QKeyEvent& key) const {
        const std::optional<char> letter = LetterOf(key);
        if (!letter || !OwnerOf(Around(focus), focus, *letter)) return false;
        key.accept();
        return true;
    }

    // The dialog's accelerators first, then its controls' letters; a letter nobody owns types nothing.
    bool Press(const QWidget& focus, const QKeyEvent& key) const {
        const std::optional<char> letter = LetterOf(key);
        const std::vector<const RoutedDialog*> around = Around(focus);
        if (!letter || around.empty()) return false;
        const int virtualKey = VirtualKeyOf(key.key());
        const unsigned keyState = KeyStateOf(key.modifiers());
        for (const RoutedDialog* dialog : around)
            if (dialog->owner->TranslateAccelerator(virtualKey, keyState)) return true;
        if (const std::optional<Owner> owner = OwnerOf(around, focus, *letter)) {
            Act(*owner);
            return true;
        }
        return !key.text().isEmpty();
    }

    // The toolkit's own shortcut for a dialog control's letter fires only from outside that dialog
    // (a letter the dialog owns is taken by Override): there the letter belongs to the window's menu,
    // or to nothing, never to a control of a dialog the focus is not in.
    bool Shortcut(const QWidget& receiver, const QShortcutEvent& event) const {
        const QKeySequence& sequence = event.key();
        if (sequence.count() != 1 || Around(receiver).empty()) return false;
        const std::optional<char> letter = LetterOf(sequence[0].key(), sequence[0].keyboardModifiers());
        if (!letter) return false;
        OpenMenuOf(*receiver.window(), *letter);
        return true;
    }

    std::vector<RoutedDialog> dialogs_;
};

}  // namespace

void RouteMnemonics(QWidget& dialog, Window& owner, const Controls& controls) {
    static QPointer<MnemonicRouter> router;
    if (router.isNull()) router = new MnemonicRouter();
    router->Add(dialog, owner, controls);
    for (const auto& control : controls) {
        auto* label = qobject_cast<QLabel*>(control->widget.data());
        if (control->kind == ControlKind::Static && label != nullptr) new UnderlinedCaption(*control, *label);
    }
}

}  // namespace detail

}  // namespace ui
