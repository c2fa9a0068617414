#include "platform/ui/ToolBar.h"

// A frame's toolbars on the toolkit's dockable bars: buttons and combos that send their commands to
// the frame, glyphs from the program's bitmaps or the icon theme, and the dock edge and line that
// the frame stores between runs.

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <utility>

#include "platform/ui/ControlWidgets.h"
#include "platform/ui/DecoratedFrame.h"
#include "platform/ui/Image.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Notification.h"
#include "platform/ui/QtText.h"
#include "platform/ui/WindowCore.h"

namespace ui {

namespace {

constexpr int kGlyphSize = 16;

std::set<ToolBar*>& LiveBars() {
    static std::set<ToolBar*> bars;
    return bars;
}

// The docked edges and the toolkit's areas.
constexpr std::pair<ToolBarArea, Qt::ToolBarArea> kAreas[] = {
    {ToolBarArea::Top, Qt::TopToolBarArea},
    {ToolBarArea::Bottom, Qt::BottomToolBarArea},
    {ToolBarArea::Left, Qt::LeftToolBarArea},
    {ToolBarArea::Right, Qt::RightToolBarArea},
};

Qt::ToolBarArea QtArea(ToolBarArea area) {
    for (const auto& [edge, qtArea] : kAreas)
        if (edge == area) return qtArea;
    return Qt::TopToolBarArea;
}

// The mouse leaving the toolbar takes a button's hint back out of the status bar.
class HintEnd : public QObject {
public:
    HintEnd(DecoratedFrame& frame, QObject* parent) : QObject(parent), frame_(frame) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Leave) frame_.OnMenuSelect(0);
        return false;
    }

private:
    DecoratedFrame& frame_;
};

// A toolbar combo tells its owner when its list closes, with a choice or without one.
class ToolBarComboBox : public QComboBox {
public:
    ToolBarComboBox(std::function<void()> closed, QWidget* parent) : QComboBox(parent), closed_(std::move(closed)) {}

    // Told once the toolkit is done with the list, so that a choice made in it comes first.
    void hidePopup() override {
        QComboBox::hidePopup();
        QMetaObject::invokeMethod(this, closed_, Qt::QueuedConnection);
    }

private:
    std::function<void()> closed_;
};

// A close request to the bar's floating window is the user closing it: its owner hears of it
// while the bar still shows where it was.
class CloseWatch : public QObject {
public:
    CloseWatch(std::function<void()> closing, QObject* parent) : QObject(parent), closing_(std::move(closing)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close && static_cast<QWidget*>(watched)->isVisible()) closing_();
        return false;
    }

private:
    std::function<void()> closing_;
};

// The keys pressed in a toolbar combo reach its owner first, which may take them: Tab and Escape
// among them, before the toolkit moves the focus on or lets the edit keep them.
class ComboKeys : public QObject {
public:
    ComboKeys(std::function<bool(NotifyData&)> keyDown, QObject* parent)
        : QObject(parent), keyDown_(std::move(keyDown)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        NotifyData data;
        data.key = detail::VirtualKeyOf(key.key());
        data.keyState = detail::KeyStateOf(key.modifiers());
        return data.key != 0 && keyDown_(data);
    }

private:
    std::function<bool(NotifyData&)> keyDown_;
};

QIcon GlyphOf(int id, const std::string& iconName) {
    if (const Image* bitmap = FindBitmap(id)) return QIcon(QPixmap::fromImage(detail::ToQImage(*bitmap)));
    return QIcon::fromTheme(detail::ToQt(iconName));
}

}  // namespace

struct ToolBar::Impl {
    DecoratedFrame& frame;
    QMainWindow& main;
    QPointer<QToolBar> bar;
    std::map<int, QAction*> buttons;
    std::map<int, QComboBox*> combos;
    QActionGroup* exclusive = nullptr;
    QMetaObject::Connection idle;
    std::function<void()> closing;

    void TellClosing() {
        if (closing) closing();
    }

    Impl(DecoratedFrame& owner, QMainWindow& window) : frame(owner), main(window) {}

    // The bars take their new places at once, so that the frame reads where they stand.
    void Relayout() {
        main.layout()->invalidate();
        main.layout()->activate();
    }
};

ToolBar::ToolBar(DecoratedFrame& frame, const std::string& caption)
    : impl_(std::make_unique<Impl>(frame, static_cast<QMainWindow&>(*frame.Core().widget))) {
    impl_->bar = new QToolBar(detail::ToQt(caption), &impl_->main);
    impl_->bar->setObjectName(detail::ToQt(caption));
    impl_->bar->setIconSize(QSize(kGlyphSize, kGlyphSize));
    impl_->bar->hide();
    impl_->bar->installEventFilter(new HintEnd(frame, impl_->bar));
    impl_->bar->installEventFilter(new CloseWatch([this] { impl_->TellClosing(); }, impl_->bar));
    // The toolkit's menu of the frame's bars hides one only once its owner was told.
    QAction* toggle = impl_->bar->toggleViewAction();
    QObject::disconnect(toggle, &QAction::triggered, impl_->bar, nullptr);
    QObject::connect(toggle, &QAction::triggered, impl_->bar, [this](bool shown) {
        if (!shown) impl_->TellClosing();
        impl_->bar->setVisible(shown);
    });
    impl_->exclusive = new QActionGroup(impl_->bar);
    impl_->exclusive->setExclusive(true);
    // The buttons follow the enabler each time the program has nothing else to do.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        impl_->idle = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, impl_->bar,
                                       [this] { UpdateStates(); });
    LiveBars().insert(this);
}

ToolBar::~ToolBar() {
    LiveBars().erase(this);
    QObject::disconnect(impl_->idle);
    if (impl_->bar.isNull()) return;
    impl_->main.removeToolBar(impl_->bar);
    delete impl_->bar.data();
}

void ToolBar::AddButton(int id, ButtonKind kind, const std::string& iconName, const std::string& toolTip) {
    QAction* action = impl_->bar->addAction(GlyphOf(id, iconName), detail::ToQt(toolTip));
    action->setToolTip(detail::ToQt(toolTip));
    action->setData(id);
    action->setEnabled(false);
    action->setCheckable(kind != Command);
    if (kind == Exclusive) impl_->exclusive->addAction(action);
    QObject::connect(action, &QAction::triggered, impl_->bar, [this, id] { impl_->frame.OnCommand(id); });
    // The mouse over a button shows its hint in the frame's status bar until it leaves the bar.
    QObject::connect(action, &QAction::hovered, impl_->bar, [this, id] { impl_->frame.OnMenuSelect(id); });
    impl_->buttons[id] = action;
}

void ToolBar::AddSeparator() { impl_->bar->addSeparator(); }

void ToolBar::AddSeparator(int width) {
    // The bar already leaves its item spacing on each side of the gap: the gap's own widget makes up
    // the rest.
    QToolBar& bar = *impl_->bar;
    auto* gap = new QWidget(&bar);
    gap->setFixedWidth(std::max(0, width - bar.style()->pixelMetric(QStyle::PM_ToolBarItemSpacing, nullptr, &bar)));
    bar.addWidget(gap);
}

int ToolBar::DialogFrameWidth() { return QApplication::style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth); }

void ToolBar::SetGlyphSize(int pixels) { impl_->bar->setIconSize(QSize(pixels, pixels)); }

void ToolBar::SetMovable(bool movable) { impl_->bar->setMovable(movable); }

std::string ToolBar::ButtonToolTip(int id) const {
    const auto found = impl_->buttons.find(id);
    return found != impl_->buttons.end() ? detail::FromQt(found->second->toolTip()) : std::string();
}

Rect ToolBar::ButtonRect(int id) const {
    const auto found = impl_->buttons.find(id);
    const QWidget* button = found != impl_->buttons.end() ? impl_->bar->widgetForAction(found->second) : nullptr;
    if (button == nullptr) return {};
    const QRect place = button->geometry();
    return Rect::FromSize(place.x(), place.y(), place.width(), place.height());
}

void ToolBar::HoverButton(int id) {
    if (const auto found = impl_->buttons.find(id); found != impl_->buttons.end()) found->second->hover();
}

void ToolBar::LeaveBar() {
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(impl_->bar, &leave);
}

void ToolBar::AddCombo(int id, int width, bool editable, int textLimit) {
    auto* combo = new ToolBarComboBox(
        [this, id] {
            NotifyData none;
            impl_->frame.OnNotify(id, Notification::ListClosed, none);
        },
        impl_->bar);
    combo->setObjectName(detail::ToolBarComboName(id));
    combo->setEditable(editable);
    if (editable && textLimit > 0) combo->lineEdit()->setMaxLength(textLimit);
    combo->setFixedWidth(width);
    impl_->bar->addWidget(combo);
    impl_->combos[id] = combo;
    auto* keys = new ComboKeys(
        [this, id](NotifyData& data) { return impl_->frame.OnNotify(id, Notification::KeyDown, data); }, combo);
    combo->installEventFilter(keys);
    if (editable) combo->lineEdit()->installEventFilter(keys);
    QObject::connect(combo, &QComboBox::activated, impl_->bar, [this, id, combo](int index) {
        NotifyData data;
        data.index = index;
        data.text = detail::FromQt(combo->itemText(index));
        impl_->frame.OnNotify(id, Notification::SelectionChanged, data);
    });
    if (!editable) return;
    QObject::connect(combo->lineEdit(), &QLineEdit::editingFinished, impl_->bar, [this, id, combo] {
        NotifyData data;
        data.text = detail::FromQt(combo->lineEdit()->text());
        impl_->frame.OnNotify(id, Notification::FocusLost, data);
    });
}

void ToolBar::AddComboItem(int id, const std::string& text, int data) {
    if (const auto found = impl_->combos.find(id); found != impl_->combos.end())
        found->second->addItem(detail::ToQt(text), data);
}

int ToolBar::ComboItemData(int id, int index) const {
    const auto found = impl_->combos.find(id);
    return found != impl_->combos.end() ? found->second->itemData(index).toInt() : 0;
}

std::vector<std::string> ToolBar::ComboItems(int id) const {
    std::vector<std::string> items;
    const auto found = impl_->combos.find(id);
    if (found == impl_->combos.end()) return items;
    for (int i = 0; i < found->second->count(); ++i) items.push_back(detail::FromQt(found->second->itemText(i)));
    return items;
}

void ToolBar::SelectComboItem(int id, int index) {
    const auto found = impl_->combos.find(id);
    if (found == impl_->combos.end()) return;
    const QSignalBlocker quiet(*found->second);
    found->second->setCurrentIndex(index);
}

void ToolBar::SetComboText(int id, const std::string& text) {
    const auto found = impl_->combos.find(id);
    if (found == impl_->combos.end()) return;
    QComboBox& combo = *found->second;
    const QSignalBlocker quiet(combo);
    const QString shown = detail::ToQt(text);
    combo.setCurrentIndex(combo.findText(shown, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    if (combo.isEditable()) {
        combo.setEditText(shown);
        return;
    }
    // A text that no entry has (a font the text asks for that is not installed) still shows, in
    // the box's own colour, while no entry is chosen.
    combo.setPlaceholderText(shown);
    QPalette palette = combo.palette();
    palette.setColor(QPalette::PlaceholderText, palette.color(QPalette::ButtonText));
    combo.setPalette(palette);
}

std::string ToolBar::ComboText(int id) const {
    const auto found = impl_->combos.find(id);
    if (found == impl_->combos.end()) return {};
    const QComboBox& combo = *found->second;
    return detail::FromQt(combo.currentIndex() < 0 && !combo.isEditable() ? combo.placeholderText()
                                                                          : combo.currentText());
}

void ToolBar::Dock(ToolBarArea area, bool newLine) {
    QToolBar* bar = impl_->bar;
    if (bar->isWindow()) bar->setWindowFlags(Qt::Widget);
    const Qt::ToolBarArea where = QtArea(area);
    bool othersThere = false;
    for (QToolBar* other : impl_->main.findChildren<QToolBar*>())
        if (other != bar && !other->isWindow() && !other->isHidden() && impl_->main.toolBarArea(other) == where)
            othersThere = true;
    impl_->main.removeToolBar(bar);
    if (newLine && othersThere) impl_->main.addToolBarBreak(where);
    impl_->main.addToolBar(where, bar);
    bar->show();
    impl_->Relayout();
}

void ToolBar::DockBefore(ToolBar& other) {
    QToolBar* bar = impl_->bar;
    if (bar->isWindow()) bar->setWindowFlags(Qt::Widget);
    impl_->main.insertToolBar(other.impl_->bar, bar);
    bar->show();
    impl_->Relayout();
}

// The toolkit inserts only before a bar: this one goes before the other, then the other before it.
void ToolBar::DockAfter(ToolBar& other, bool newLine) {
    QToolBar* bar = impl_->bar;
    if (bar->isWindow()) bar->setWindowFlags(Qt::Widget);
    impl_->main.insertToolBar(other.impl_->bar, bar);
    impl_->main.insertToolBar(bar, other.impl_->bar);
    if (newLine) impl_->main.insertToolBarBreak(bar);
    bar->show();
    impl_->Relayout();
}

void ToolBar::Show() {
    impl_->bar->show();
    impl_->Relayout();
}

// The toolkit's own floating state, as a bar dragged off the frame has: it stays one of the frame's
// bars, so that it can be dragged back onto an edge, and its window has no frame of the window
// manager's, so that the place it is given is the place it shows and reports.
void ToolBar::Float(const Rect& screen) {
    QToolBar* bar = impl_->bar;
    if (!bar->isWindow()) impl_->main.addToolBar(Qt::TopToolBarArea, bar);
    bar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    bar->setGeometry(screen.left, screen.top, screen.Width(), screen.Height());
    bar->show();
}

void ToolBar::Hide() {
    impl_->bar->hide();
    impl_->Relayout();
}

void ToolBar::OnUserClosing(std::function<void()> closing) { impl_->closing = std::move(closing); }

bool ToolBar::IsShown() const { return !impl_->bar->isHidden(); }

ToolBarArea ToolBar::Area() const {
    if (impl_->bar->isWindow()) return ToolBarArea::Floating;
    const Qt::ToolBarArea docked = impl_->main.toolBarArea(impl_->bar);
    for (const auto& [edge, qtArea] : kAreas)
        if (qtArea == docked) return edge;
    return ToolBarArea::Top;
}

Rect ToolBar::ScreenRect() const {
    const QToolBar& bar = *impl_->bar;
    const QPoint origin = bar.isWindow() ? bar.geometry().topLeft() : bar.mapToGlobal(QPoint(0, 0));
    return Rect::FromSize(origin.x(), origin.y(), bar.width(), bar.height());
}

Size ToolBar::PreferredSize() const {
    const QSize size = impl_->bar->sizeHint();
    return Size{size.width(), size.height()};
}

int ToolBar::EdgeLength() const {
    const QMainWindow& main = impl_->main;
    // The frame's layout gives the edges the whole window, its margins unused.
    const QRect area = main.rect();
    const Qt::ToolBarArea edge = main.toolBarArea(impl_->bar);
    if (edge == Qt::TopToolBarArea || edge == Qt::BottomToolBarArea) return area.width();
    int top = area.top();
    int bottom = area.bottom() + 1;
    if (const QWidget* menu = main.menuWidget(); menu != nullptr && menu->isVisible())
        top = std::max(top, menu->geometry().bottom() + 1);
    if (const QWidget* status = main.findChild<QStatusBar*>(); status != nullptr && status->isVisible())
        bottom = std::min(bottom, status->geometry().top());
    for (const QToolBar* other : main.findChildren<QToolBar*>()) {
        if (other->isWindow() || other->isHidden()) continue;
        if (main.toolBarArea(other) == Qt::TopToolBarArea) top = std::max(top, other->geometry().bottom() + 1);
        if (main.toolBarArea(other) == Qt::BottomToolBarArea) bottom = std::min(bottom, other->geometry().top());
    }
    return std::max(0, bottom - top);
}

void ToolBar::UpdateStates() {
    for (const auto& [id, action] : impl_->buttons) {
        CommandState state{id, action->isEnabled(), std::nullopt, std::nullopt};
        impl_->frame.OnCommandState(state);
        action->setEnabled(state.enabled);
        if (state.checked) action->setChecked(*state.checked);
    }
}

void ToolBar::UpdateAllStates() {
    for (ToolBar* bar : LiveBars())
        if (!bar->impl_->bar.isNull()) bar->UpdateStates();
}

std::vector<int> ToolBar::ButtonIds() const {
    std::vector<int> ids;
    for (QAction* action : impl_->bar->actions())
        if (impl_->buttons.contains(action->data().toInt())) ids.push_back(action->data().toInt());
    return ids;
}

bool ToolBar::HasIcon(int id) const {
    const auto found = impl_->buttons.find(id);
    return found != impl_->buttons.end() && !found->second->icon().pixmap(kGlyphSize, kGlyphSize).isNull();
}

bool ToolBar::IsButtonEnabled(int id) const {
    const auto found = impl_->buttons.find(id);
    return found != impl_->buttons.end() && found->second->isEnabled();
}

bool ToolBar::IsButtonChecked(int id) const {
    const auto found = impl_->buttons.find(id);
    return found != impl_->buttons.end() && found->second->isChecked();
}

bool ToolBar::Click(int id) {
    UpdateStates();
    const auto found = impl_->buttons.find(id);
    if (found == impl_->buttons.end() || !found->second->isEnabled()) return false;
    found->second->trigger();
    return true;
}

}  // namespace ui
