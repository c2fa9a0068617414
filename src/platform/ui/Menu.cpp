#include "platform/ui/Menu.h"

// Menus kept as the program's own tree of items, which the frames edit by id and position, and
// turned into toolkit menus only when shown; the enabler runs first, so a greyed command can never
// be picked.

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <algorithm>

#include "platform/ui/DecoratedFrame.h"
#include "platform/ui/Help.h"
#include "platform/ui/QtText.h"
#include "platform/ui/TestHooks.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowCore.h"

namespace ui {

struct Menu::Item {
    int id = 0;
    std::string text;
    bool separator = false;
    bool enabled = true;
    bool checked = false;
    bool radio = false;
    std::unique_ptr<Menu> popup;

    std::unique_ptr<Item> Copy() const {
        auto copy = std::make_unique<Item>(Item{id, text, separator, enabled, checked, radio, nullptr});
        if (popup) copy->popup = std::make_unique<Menu>(*popup);
        return copy;
    }
};

namespace detail {

namespace {

// Home and End in an open menu go to its first and last item that can be highlighted, as Down and
// Up do in a menu with nothing highlighted yet; the toolkit's menus leave the two keys alone.
class MenuEndKeys : public QObject {
public:
    static MenuEndKeys& Instance() {
        static QPointer<MenuEndKeys> keys;
        if (keys.isNull()) keys = new MenuEndKeys();
        return *keys;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* menu = qobject_cast<QMenu*>(watched);
        if (menu == nullptr || event->type() != QEvent::KeyPress) return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const bool end = key.key() == Qt::Key_End;
        if ((!end && key.key() != Qt::Key_Home) || (key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        menu->setActiveAction(nullptr);
        QKeyEvent step(QEvent::KeyPress, end ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(menu, &step);
        return true;
    }

private:
    MenuEndKeys() : QObject(qApp) {}
};

}  // namespace

void FillMenu(QMenu& menu, const Menu& source) {
    menu.installEventFilter(&MenuEndKeys::Instance());
    for (int i = 0; i < source.ItemCount(); ++i) {
        if (source.IsSeparatorAt(i)) {
            menu.addSeparator();
        } else if (const Menu* popup = source.SubMenuAt(i)) {
            FillMenu(*menu.addMenu(ToQt(source.TextAt(i))), *popup);
        } else {
            const int id = source.IdAt(i);
            QAction* action = menu.addAction(ToQt(source.TextAt(i)));
            action->setData(id);
            action->setEnabled(source.IsEnabled(id));
            action->setCheckable(source.IsChecked(id));
            action->setChecked(source.IsChecked(id));
            // A check in an exclusive group is drawn as a bullet.
            if (source.IsRadioCheck(id) && source.IsChecked(id)) (new QActionGroup(&menu))->addAction(action);
            if (id != 0 && id == source.DefaultItem()) {
                QFont bold = action->font();
                bold.setBold(true);
                action->setFont(bold);
                menu.setDefaultAction(action);
            }
        }
    }
}

}  // namespace detail

Menu::Menu(const std::vector<MenuTemplate>& items) {
    for (const MenuTemplate& entry : items) {
        if (!entry.items.empty()) {
            InsertPopupBefore(ItemCount(), entry.text, Menu(entry.items));
        } else if (entry.id == 0 && entry.text.empty()) {
            InsertSeparatorBefore(ItemCount());
        } else {
            Append(entry.id, entry.text);
        }
    }
}

Menu::~Menu() = default;

Menu::Menu(const Menu& other) : defaultId_(other.defaultId_), helpContext_(other.helpContext_) {
    for (const auto& item : other.items_) items_.push_back(item->Copy());
}

Menu& Menu::operator=(const Menu& other) {
    if (this != &other) {
        Menu copy(other);
        items_ = std::move(copy.items_);
        defaultId_ = other.defaultId_;
        helpContext_ = other.helpContext_;
    }
    return *this;
}

int Menu::IdAt(int position) const {
    if (position < 0 || position >= ItemCount()) return -1;
    const Item& item = *items_[static_cast<std::size_t>(position)];
    return item.separator || item.popup ? 0 : item.id;
}

std::string Menu::TextAt(int position) const {
    return position >= 0 && position < ItemCount() ? items_[static_cast<std::size_t>(position)]->text : std::string();
}

bool Menu::IsSeparatorAt(int position) const {
    return position >= 0 && position < ItemCount() && items_[static_cast<std::size_t>(position)]->separator;
}

Menu* Menu::SubMenuAt(int position) {
    return position >= 0 && position < ItemCount() ? items_[static_cast<std::size_t>(position)]->popup.get() : nullptr;
}

const Menu* Menu::SubMenuAt(int position) const {
    return position >= 0 && position < ItemCount() ? items_[static_cast<std::size_t>(position)]->popup.get() : nullptr;
}

int Menu::PositionOf(int id) const {
    for (int i = 0; i < ItemCount(); ++i) {
        if (IdAt(i) == id) return i;
    }
    return -1;
}

void Menu::InsertBefore(int position, int id, const std::string& text) {
    const auto at = items_.begin() + std::clamp(position, 0, ItemCount());
    items_.insert(at, std::make_unique<Item>(Item{id, text, false, true, false, false, nullptr}));
}

void Menu::InsertPopupBefore(int position, const std::string& text, const Menu& popup) {
    const auto at = items_.begin() + std::clamp(position, 0, ItemCount());
    items_.insert(at, std::make_unique<Item>(Item{0, text, false, true, false, false, std::make_unique<Menu>(popup)}));
}

void Menu::InsertSeparatorBefore(int position) {
    const auto at = items_.begin() + std::clamp(position, 0, ItemCount());
    items_.insert(at, std::make_unique<Item>(Item{0, {}, true, true, false, false, nullptr}));
}

bool Menu::DeleteById(int id) {
    for (auto it = items_.begin(); it != items_.end(); ++it) {
        Item& item = **it;
        if (!item.separator && !item.popup && item.id == id) {
            items_.erase(it);
            return true;
        }
        if (item.popup && item.popup->DeleteById(id)) return true;
    }
    return false;
}

void Menu::DeleteAt(int position) {
    if (position >= 0 && position < ItemCount()) items_.erase(items_.begin() + position);
}

Menu::Item* Menu::Find(int id) {
    for (const auto& item : items_) {
        if (item->popup) {
            if (Item* found = item->popup->Find(id)) return found;
        } else if (!item->separator && item->id == id) {
            return item.get();
        }
    }
    return nullptr;
}

const Menu::Item* Menu::Find(int id) const { return const_cast<Menu*>(this)->Find(id); }

bool Menu::Modify(int id, int newId, const std::string& text) {
    Item* item = Find(id);
    if (item == nullptr) return false;
    item->id = newId;
    item->text = text;
    return true;
}

bool Menu::Enable(int id, bool enable) {
    Item* item = Find(id);
    if (item != nullptr) item->enabled = enable;
    return item != nullptr;
}

bool Menu::Check(int id, bool check) {
    Item* item = Find(id);
    if (item != nullptr) item->checked = check;
    return item != nullptr;
}

bool Menu::SetRadioCheck(int id, bool radio) {
    Item* item = Find(id);
    if (item != nullptr) item->radio = radio;
    return item != nullptr;
}

bool Menu::IsRadioCheck(int id) const {
    const Item* item = Find(id);
    return item != nullptr && item->radio;
}

bool Menu::IsEnabled(int id) const {
    const Item* item = Find(id);
    return item != nullptr && item->enabled;
}

bool Menu::IsChecked(int id) const {
    const Item* item = Find(id);
    return item != nullptr && item->checked;
}

void Menu::UpdateStates(Window& owner) {
    for (const auto& item : items_) {
        if (item->popup) {
            item->popup->UpdateStates(owner);
            continue;
        }
        if (item->separator) continue;
        CommandState state{item->id, item->enabled, item->checked, std::nullopt};
        owner.OnCommandState(state);
        item->enabled = state.enabled;
        if (state.checked) item->checked = *state.checked;
        if (state.text) item->text = *state.text;
    }
}

namespace {

// A point asked for outside every screen (below a row scrolled out of sight, say) is moved onto the
// nearest screen, since the toolkit would open the menu at it only partly shown.
QPoint KeptOnScreen(Point screen, const QWidget* owner) {
    const QPoint asked(screen.x, screen.y);
    const QScreen* shown = QGuiApplication::screenAt(asked);
    if (shown == nullptr) shown = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    if (shown == nullptr) return asked;
    const QRect area = shown->availableGeometry();
    return QPoint(std::clamp(asked.x(), area.left(), area.right()), std::clamp(asked.y(), area.top(), area.bottom()));
}

// F1 while a tracked menu with a help context is open shows that topic for the menu's owner.
class HelpKey : public QObject {
public:
    HelpKey(Window& owner, int context) : owner_(owner), context_(context) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1)
            return QObject::eventFilter(watched, event);
        Help::Instance().Show(&owner_, context_);
        return true;
    }

private:
    Window& owner_;
    int context_;
};

// F1 in an open popup: the topic of the highlighted command, or of the menu itself while nothing,
// a submenu or a separator is highlighted. The menus close and the help follows.
class MenuHelpKey : public QObject {
public:
    MenuHelpKey(int menuId, int& asked) : menuId_(menuId), asked_(asked) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1) return false;
        const auto* menu = qobject_cast<QMenu*>(watched);
        const QAction* highlighted = menu != nullptr ? menu->activeAction() : nullptr;
        const bool command = highlighted != nullptr && highlighted->menu() == nullptr && !highlighted->isSeparator();
        asked_ = command && highlighted->data().toInt() != 0 ? highlighted->data().toInt() : menuId_;
        while (QWidget* open = QApplication::activePopupWidget()) {
            if (!open->close()) break;
        }
        return true;
    }

private:
    int menuId_;
    int& asked_;
};

// The menu and each of its submenus answer F1 through the filter; marked so, the frame's own F1 of
// its menus leaves them alone.
void AnswerHelpKey(QMenu& menu, int context, QObject& filter) {
    std::vector<QMenu*> menus{&menu};
    for (QMenu* submenu : menu.findChildren<QMenu*>()) menus.push_back(submenu);
    for (QMenu* each : menus) {
        each->setProperty(detail::kMenuHelpProperty, context);
        each->installEventFilter(&filter);
    }
}

// A menu open on a frame shows its items' hints on the frame's status bar as they are highlighted.
void ShowHintsOnFrame(QMenu& menu, const Menu& model, DecoratedFrame& frame) {
    std::vector<QMenu*> menus{&menu};
    for (QMenu* submenu : menu.findChildren<QMenu*>()) menus.push_back(submenu);
    for (QMenu* each : menus)
        QObject::connect(each, &QMenu::hovered, each, [&frame, &model](QAction* action) {
            if (const int id = action->data().toInt(); id != 0) frame.OnTrackedMenuSelect(model, id);
        });
}

}  // namespace

int Menu::Track(Window& owner, Point screen, const MenuHelp& help) {
    UpdateStates(owner);
    int chosen = 0;
    const QPoint at = KeptOnScreen(screen, detail::ParentWidget(&owner));
    if (auto* answer = detail::PopupMenuAnswerer()) {
        chosen = (*answer)(*this, Point{at.x(), at.y()});
    } else {
        QMenu menu(detail::ParentWidget(&owner));
        detail::FillMenu(menu, *this);
        int helpTopic = 0;
        MenuHelpKey helpKey(help.menuId, helpTopic);
        HelpKey ownHelp(owner, helpContext_);
        if (help.show) {
            AnswerHelpKey(menu, help.menuId, helpKey);
        } else if (helpContext_ != 0) {
            AnswerHelpKey(menu, helpContext_, ownHelp);
        } else if (auto* frame = dynamic_cast<DecoratedFrame*>(&owner)) {
            // A menu of the frame's own window takes its help context from the frame, as a popup
            // of its menu bar does.
            frame->OnPopupTracked(*this);
        }
        auto* frame = dynamic_cast<DecoratedFrame*>(&owner);
        if (frame != nullptr) ShowHintsOnFrame(menu, *this, *frame);
        if (const QAction* action = menu.exec(at)) chosen = action->data().toInt();
        if (frame != nullptr) frame->OnTrackedMenuSelect(*this, 0);
        if (helpTopic != 0) help.show(helpTopic);
    }
    // A greyed command cannot be chosen.
    if (chosen == 0 || !IsEnabled(chosen)) return 0;
    owner.RunCommand(chosen);
    return chosen;
}

}  // namespace ui
