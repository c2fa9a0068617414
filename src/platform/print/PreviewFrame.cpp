/*
 * PreviewFrame builds one top-level window and keeps its toolkit parts in Impl, where bar buttons
 * and text gadgets are found by their ids. Key, wheel, resize and close events reach Impl's event
 * filter, which passes them to the frame's handlers and scrolling calls; a triggered button ends
 * in OnCommand. PageScroll turns the scroller's position into an offset of the page area. RunModal
 * shows the window and spins an event loop of its own until Close quits it. ClickButton, PressKey,
 * TurnWheel and HoverButton drive the same paths from code.
 */
#include "platform/print/PreviewFrame.h"

// The print preview's window on the toolkit: the bar of toggles, gadgets and buttons, the scrolling
// client and the hint line, run modally. The caller keeps the pages and their commands, so that
// each preview only says what its bar holds.

#include <QActionGroup>
#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <map>
#include <optional>
#include <utility>

#include "platform/gdi/BarScroller.h"
#include "platform/ui/Notification.h"
#include "platform/ui/QtText.h"
#include "platform/ui/WindowCore.h"

namespace print {

namespace {

// The breeze theme's action glyphs, looked up by name in its folders: the toolkit's own theme
// lookup keeps a cache that must not outlive the application object, which it may do in tests.
constexpr const char* kIconFolder = "/usr/share/icons/breeze/actions/";
// Tried in this order, so a 22 pixel glyph wins over the other sizes when several exist.
constexpr const char* kIconSizes[] = {"22", "24", "16", "32"};
constexpr int kGadgetPointSize = 10;
// The toolkit's wheel angle for one notch: 15 degrees in eighths of a degree.
constexpr int kWheelNotch = 120;
// Pixels a bar's arrow or a notch of the wheel moves the page.
constexpr int kLineStep = 20;
// The keys a test can press, as the toolkit names them.
constexpr std::pair<int, int> kKeys[] = {
    {ui::KeyEscape, Qt::Key_Escape}, {ui::KeyPageUp, Qt::Key_PageUp}, {ui::KeyPageDown, Qt::Key_PageDown},
    {ui::KeyEnd, Qt::Key_End},       {ui::KeyHome, Qt::Key_Home},     {ui::KeyLeft, Qt::Key_Left},
    {ui::KeyUp, Qt::Key_Up},         {ui::KeyRight, Qt::Key_Right},   {ui::KeyDown, Qt::Key_Down},
};

// Set by WhenModal and used up by the next RunModal, whichever frame that belongs to.
std::optional<std::function<void(PreviewFrame&)>> modalStep;

QIcon ThemeIcon(const std::string& name) {
    for (const char* size : kIconSizes) {
        const QString path = QString::fromLatin1(kIconFolder) + QString::fromLatin1(size) + QLatin1Char('/') +
                             QString::fromStdString(name) + QStringLiteral(".svg");
        if (QFileInfo::exists(path)) return QIcon(path);
    }
    // An icon missing in each size is no error: the button keeps its text and gets an empty icon.
    return QIcon();
}

// The scrolling client: the area that holds the page view lies in the viewport, moved as the
// scroller moves.
class PageScroll : public QAbstractScrollArea {
public:
    // The area is declared before bars, so it already exists whenever the scroller calls Follow.
    explicit PageScroll(QWidget* parent)
        : QAbstractScrollArea(parent), area(new QWidget(viewport())), bars(*this, [this] { Follow(); }) {
        area->setAutoFillBackground(true);
        bars.Scroller().XLine = kLineStep;
        bars.Scroller().YLine = kLineStep;
    }

    QWidget* const area;
    gdi::detail::BarScroller bars;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QAbstractScrollArea::resizeEvent(event);
        bars.Resized();
    }
    // Deliberately empty: the area is moved by Follow from the scroller's position, and the base
    // class's reaction to its own bars is not wanted.
    void scrollContentsBy(int, int) override {}

private:
    // Scrolling down moves the area up: at position (0, 300) it lies at (0, -300) in the viewport,
    // which shows the part from 300 pixels on.
    void Follow() {
        const MyScroller& scroller = bars.Scroller();
        area->move(-static_cast<int>(scroller.XPos), -static_cast<int>(scroller.YPos));
    }
};

// The client as a window of its own, so that the page view can be its child.
class ClientWindow : public ui::Window {
public:
    ClientWindow(ui::Window* parent, QWidget* widget) : ui::Window(parent) { Core().Attach(widget); }
};

}  // namespace

// A QObject, because the toolkit accepts nothing else as an event filter. The bar, scroll area and
// hint are children of frame, which deletes them; client is owned here. loop is set only while
// RunModal is running.
struct PreviewFrame::Impl : public QObject {
    explicit Impl(PreviewFrame& owner) : owner(owner) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress: {
                const auto* key = static_cast<QKeyEvent*>(event);
                const int vk = ui::detail::VirtualKeyOf(key->key());
                // A code of 0 means the key has no virtual key here. A press that OnKeyDown takes
                // stops at this point; others go on to the widget.
                if (vk != 0 && owner.OnKeyDown(vk, ui::detail::KeyStateOf(key->modifiers()))) return true;
                break;
            }
            case QEvent::Wheel: {
                // One line a notch: towards the user scrolls down.
                const auto* wheel = static_cast<QWheelEvent*>(event);
                owner.ScrollLines(wheel->angleDelta().y() < 0 ? 1 : -1);
                // Consumed, so that the scroll area does not move its own bars for the same turn.
                return true;
            }
            case QEvent::Resize:
                // The filter also sits on the frame, the scroll area and the page area. Their
                // sizes are not the client's, and counting the page area would call OnSize again
                // whenever SetScrollRange resizes it.
                if (watched == scroll->viewport()) owner.OnSize(owner.ClientSize());
                break;
            case QEvent::Close:
                if (watched == frame) {
                    // The toolkit must not close the window itself: Close runs OnClosing first,
                    // then hides the frame and ends the modal loop.
                    event->ignore();
                    owner.Close();
                    return true;
                }
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

    // Registers the button under its id and returns the action, so that AddToggleGroup can make it
    // checkable. A second button with the same id takes over the entry in both maps.
    QAction* AddAction(const PreviewButton& button) {
        QAction* action = bar->addAction(ThemeIcon(button.icon), ui::detail::ToQt(button.toolTip));
        action->setToolTip(ui::detail::ToQt(button.toolTip));
        action->setStatusTip(ui::detail::ToQt(button.hint));
        action->setData(button.id);
        hints[button.id] = button.hint;
        actions[button.id] = action;
        // The id is copied into both handlers because button belongs to the caller and may be gone
        // when they run. The hint is looked up at the time of hovering.
        QObject::connect(action, &QAction::hovered,
                         [this, id = button.id] { hint->setText(ui::detail::ToQt(hints[id])); });
        QObject::connect(action, &QAction::triggered, [this, id = button.id] { owner.OnCommand(id); });
        return action;
    }

    PreviewFrame& owner;
    QWidget* frame = nullptr;
    QToolBar* bar = nullptr;
    PageScroll* scroll = nullptr;
    QLabel* hint = nullptr;
    std::unique_ptr<ClientWindow> client;
    std::map<int, QAction*> actions;
    std::map<int, std::string> hints;
    std::map<int, QLabel*> gadgets;
    QEventLoop* loop = nullptr;
};

PreviewFrame::PreviewFrame(ui::Window* parent, const std::string& caption)
    : ui::Window(parent), impl_(std::make_unique<Impl>(*this)) {
    Impl& d = *impl_;
    // Qt::Window makes it a top-level window even when it has a parent widget.
    d.frame = new QWidget(ui::detail::ParentWidget(parent), Qt::Window);
    Core().Attach(d.frame);
    d.frame->setWindowTitle(ui::detail::ToQt(caption));
    // Blocks input to the application's other windows while the frame is shown; the waiting itself
    // is done by the loop in RunModal.
    d.frame->setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(d.frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    d.bar = new QToolBar(d.frame);
    // Set on the bar before any gadget exists: the labels are its children and inherit the font,
    // and AddTextGadget measures their width with it.
    QFont font = d.bar->font();
    font.setPointSize(kGadgetPointSize);
    d.bar->setFont(font);
    d.scroll = new PageScroll(d.frame);
    d.hint = new QLabel(d.frame);
    layout->addWidget(d.bar);
    // The stretch of 1 gives the page all the height that the bar and the hint line leave.
    layout->addWidget(d.scroll, 1);
    layout->addWidget(d.hint);
    d.client = std::make_unique<ClientWindow>(this, d.scroll->area);
    // Installed last, because the filter reads frame and scroll, which must be set by then. All
    // four widgets are watched, since a key or wheel event goes to whichever of them has the focus
    // or lies under the pointer.
    for (QObject* watched : std::initializer_list<QObject*>{d.frame, d.scroll, d.scroll->viewport(), d.scroll->area})
        watched->installEventFilter(&d);
}

// The client goes first, while the frame that holds its widget still exists. The frame is not
// deleted by Impl, so the filter is taken off it before Impl disappears.
PreviewFrame::~PreviewFrame() {
    impl_->client.reset();
    if (impl_->frame) impl_->frame->removeEventFilter(impl_.get());
}

// The buttons exclude one another: pressing one releases the rest. If pressedId matches none of
// them, the group starts with nothing pressed. Setting the initial state does not trigger the
// action, so OnCommand is not called for it.
void PreviewFrame::AddToggleGroup(const std::vector<PreviewButton>& buttons, int pressedId) {
    auto* group = new QActionGroup(impl_->bar);
    group->setExclusive(true);
    for (const PreviewButton& button : buttons) {
        QAction* action = impl_->AddAction(button);
        action->setCheckable(true);
        action->setChecked(button.id == pressedId);
        group->addAction(action);
    }
}

// An empty widget of fixed width, which leaves a plain gap without a separator line.
void PreviewFrame::AddSeparator(int width) {
    auto* gap = new QWidget(impl_->bar);
    gap->setFixedWidth(width);
    impl_->bar->addWidget(gap);
}

void PreviewFrame::AddTextGadget(int id, int characters) {
    auto* label = new QLabel(impl_->bar);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A minimum, not a limit: 8 characters at an average of 7 pixels reserve 56, and a longer text
    // may still widen the label.
    label->setMinimumWidth(label->fontMetrics().averageCharWidth() * characters);
    impl_->bar->addWidget(label);
    impl_->gadgets[id] = label;
}

void PreviewFrame::AddCommandButton(const PreviewButton& button) { impl_->AddAction(button); }

// An id that was not added is ignored; GadgetText answers it with an empty string.
void PreviewFrame::SetGadgetText(int id, const std::string& text) {
    if (const auto found = impl_->gadgets.find(id); found != impl_->gadgets.end())
        found->second->setText(ui::detail::ToQt(text));
}

std::string PreviewFrame::GadgetText(int id) const {
    const auto found = impl_->gadgets.find(id);
    return found != impl_->gadgets.end() ? ui::detail::FromQt(found->second->text()) : std::string();
}

// Changes the tool tip alone; the hint line keeps the text given when the button was added.
void PreviewFrame::SetButtonToolTip(int id, const std::string& text) {
    if (const auto found = impl_->actions.find(id); found != impl_->actions.end())
        found->second->setToolTip(ui::detail::ToQt(text));
}

std::string PreviewFrame::ButtonToolTip(int id) const {
    const auto found = impl_->actions.find(id);
    return found != impl_->actions.end() ? ui::detail::FromQt(found->second->toolTip()) : std::string();
}

// False for an unknown id as well as for a command button, which is not checkable.
bool PreviewFrame::IsPressed(int id) const {
    const auto found = impl_->actions.find(id);
    return found != impl_->actions.end() && found->second->isChecked();
}

bool PreviewFrame::IsButtonEnabled(int id) const {
    const auto found = impl_->actions.find(id);
    return found != impl_->actions.end() && found->second->isEnabled();
}

// Each button starts from a fresh CommandState carrying its id, and OnCommandState decides whether
// it is enabled. No other part of the answer is used here.
void PreviewFrame::UpdateButtons() {
    for (const auto& [id, action] : impl_->actions) {
        ui::CommandState state;
        state.id = id;
        OnCommandState(state);
        action->setEnabled(state.enabled);
    }
}

std::string PreviewFrame::HintText() const { return ui::detail::FromQt(impl_->hint->text()); }

ui::Window& PreviewFrame::Client() { return *impl_->client; }

// The viewport's size, so the scroll bars are already left out.
ui::Size PreviewFrame::ClientSize() const {
    const QSize size = impl_->scroll->viewport()->size();
    return ui::Size{size.width(), size.height()};
}

// One bar is always shown and the other always hidden, so a change of range does not make a bar
// appear and alter the client size.
void PreviewFrame::SetScrollBars(bool across) {
    impl_->scroll->setHorizontalScrollBarPolicy(across ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    impl_->scroll->setVerticalScrollBarPolicy(across ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
}

// The area and the range are set together, so that the scroller covers exactly the page area it
// moves.
void PreviewFrame::SetScrollRange(ui::Size area) {
    impl_->scroll->area->resize(area.width, area.height);
    impl_->scroll->bars.SetRange(area.width, area.height);
}

void PreviewFrame::SetScrollRedraw(bool redraw) { impl_->scroll->bars.Scroller().SetRedraw(redraw); }

ui::Point PreviewFrame::ScrollPosition() const {
    const MyScroller& scroller = impl_->scroll->bars.Scroller();
    return ui::Point{static_cast<int>(scroller.XPos), static_cast<int>(scroller.YPos)};
}

void PreviewFrame::ScrollTo(ui::Point position) { impl_->scroll->bars.Scroller().ScrollTo(position.x, position.y); }

void PreviewFrame::ScrollLines(int lines) {
    MyScroller& scroller = impl_->scroll->bars.Scroller();
    // A line is the scroller's YLine, 20 pixels: from 100, three lines ask for 160 and minus one
    // for 80. The horizontal position stays.
    scroller.ScrollTo(scroller.XPos, scroller.YPos + static_cast<long>(lines) * scroller.YLine);
}

int PreviewFrame::ScrollBarWidth() const { return impl_->scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

int PreviewFrame::RunModal(bool maximised) {
    QEventLoop loop;
    // Published before the frame is shown, so that Close can end the loop from any handler that
    // runs inside it.
    impl_->loop = &loop;
    if (maximised)
        impl_->frame->showMaximized();
    else
        impl_->frame->show();
    if (modalStep) {
        // The step is moved out and the slot emptied before it runs, so a preview opened by the
        // step does not run it again, and the step may register another. The zero timer holds it
        // back until the loop is running.
        auto step = std::move(*modalStep);
        modalStep.reset();
        QTimer::singleShot(0, [this, step] { step(*this); });
    }
    loop.exec();
    // The loop is a local object, so the pointer must not survive this call.
    impl_->loop = nullptr;
    return 0;
}

void PreviewFrame::Close() {
    // A frame that is not visible has nothing to close, so a repeated call does not run OnClosing
    // twice.
    if (impl_->frame == nullptr || !impl_->frame->isVisible()) return;
    // Runs while the window is still on screen; only afterwards is it hidden and exec in RunModal
    // released.
    OnClosing();
    impl_->frame->hide();
    if (impl_->loop) impl_->loop->quit();
}

bool PreviewFrame::ClickButton(int id) {
    // The enabled states are refreshed first, so the click is judged by the present state. An
    // unknown or disabled button returns false and sends no command.
    UpdateButtons();
    const auto found = impl_->actions.find(id);
    if (found == impl_->actions.end() || !found->second->isEnabled()) return false;
    found->second->trigger();
    return true;
}

// The press goes to the viewport and so through the event filter, as a real one would. A key
// missing from the table sends nothing.
void PreviewFrame::PressKey(int key) {
    for (const auto& [virtualKey, qtKey] : kKeys) {
        if (virtualKey != key) continue;
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
        QApplication::sendEvent(impl_->scroll->viewport(), &press);
    }
}

// A positive count turns away from the user: 1 gives an angle of 120 and scrolls up, -1 gives -120
// and scrolls down by one line.
void PreviewFrame::TurnWheel(int notches) {
    QWidget* viewport = impl_->scroll->viewport();
    const QPointF centre(viewport->width() / 2.0, viewport->height() / 2.0);
    QWheelEvent wheel(centre, viewport->mapToGlobal(centre), QPoint(), QPoint(0, notches * kWheelNotch), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
}

void PreviewFrame::HoverButton(int id) {
    // Raises the action's hovered signal, which puts the button's hint on the hint line.
    if (const auto found = impl_->actions.find(id); found != impl_->actions.end()) found->second->hover();
}

// A new step replaces one still waiting, and an empty function withdraws it.
void PreviewFrame::WhenModal(std::function<void(PreviewFrame&)> step) {
    if (step)
        modalStep = std::move(step);
    else
        modalStep.reset();
}

}  // namespace print
