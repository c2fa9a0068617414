#include "platform/ui/Testing.h"

// The test side of the window layer: the one application a test program starts, with the toolkit's
// statics made early so that they outlive it; the hooks through which tests answer message boxes,
// common dialogs and popup menus; and the search for captions that do not fit on screen.

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QInputDevice>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QOpenGLContext>
#include <QPalette>
#include <QPixmapCache>
#include <QPointer>
#include <QPointingDevice>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeView>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/TestFailures.h"
#include "platform/ui/Application.h"
#include "platform/ui/ControlWidgets.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Menu.h"
#include "platform/ui/QtText.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/TestHooks.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowCore.h"

namespace ui {

namespace {

std::deque<std::function<void(Dialog&)>>& ModalSteps() {
    static std::deque<std::function<void(Dialog&)>> steps;
    return steps;
}

std::deque<std::function<void()>>& CommonDialogSteps() {
    static std::deque<std::function<void()>> steps;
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

std::optional<std::function<int(const Menu&, Point)>>& CurrentMenuAnswerer() {
    static std::optional<std::function<int(const Menu&, Point)>> answerer;
    return answerer;
}

std::optional<std::function<bool(FontRequest&)>>& CurrentFontAnswerer() {
    static std::optional<std::function<bool(FontRequest&)>> answerer;
    return answerer;
}

// How many modal steps are running now, one inside another.
int& RunningSteps() {
    static int running = 0;
    return running;
}

// Closes the innermost modal window, reporting it as left open by a failure.
void CloseModalWindow(QWidget& modal) {
    platform::test::ReportFailure("the modal window \"" + detail::FromQt(modal.windowTitle()) +
                                  "\" was still open after the failure above; it is closed so that the test ends");
    if (auto* dialog = qobject_cast<QDialog*>(&modal))
        dialog->done(IdCancel);
    else
        modal.close();
}

// Closes modal windows from the innermost out while the keep-going test says so.
void CloseModalWindows(const std::function<bool(const QWidget&)>& closeIt) {
    for (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && closeIt(*modal);) {
        CloseModalWindow(*modal);
        QWidget* next = QApplication::activeModalWidget();
        if (next == modal) break;  // it refused to go
        modal = next;
    }
}

// A failure outside any step (in a timer of the test, say) while modal windows are open: once the
// code that failed returns to the event loop, the windows open at the failure and still open are
// closed. Inside a step the step's own run does it when the step returns.
void OnTestFailure() {
    std::vector<QPointer<QWidget>> open;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->isModal()) open.emplace_back(top);
    if (open.empty()) return;
    QTimer::singleShot(0, qApp, [open] {
        if (RunningSteps() > 0) return;
        CloseModalWindows(
            [&open](const QWidget& modal) { return std::find(open.begin(), open.end(), &modal) != open.end(); });
    });
}

}  // namespace

namespace detail {

void RunModalStep(Dialog& dialog, const std::function<void(Dialog&)>& step) {
    const int failuresBefore = platform::test::FailureCount();
    // Every dialog a test answers is looked at as it first stands before the user.
    for (const std::string& clipped : test::ClippedTextsOf(dialog))
        platform::test::ReportFailure("cut off: " + clipped);
    ++RunningSteps();
    step(dialog);
    --RunningSteps();
    const QPointer<QWidget> widget = dialog.Core().widget.data();
    if (platform::test::FailureCount() == failuresBefore || widget == nullptr || !widget->isVisible()) return;
    // The step failed and left its dialog waiting: it and whatever the step opened above it go.
    bool reached = false;
    CloseModalWindows([&](const QWidget& modal) {
        if (reached) return false;
        reached = &modal == widget;
        return true;
    });
}

std::function<void()> TakeCommonDialogStep() {
    if (CommonDialogSteps().empty()) return {};
    auto step = std::move(CommonDialogSteps().front());
    CommonDialogSteps().pop_front();
    // A step that fails leaves no dialog waiting for a hand.
    return [step = std::move(step)] {
        const int failuresBefore = platform::test::FailureCount();
        ++RunningSteps();
        step();
        --RunningSteps();
        if (platform::test::FailureCount() != failuresBefore)
            CloseModalWindows([](const QWidget& modal) { return qobject_cast<const QDialog*>(&modal) != nullptr; });
    };
}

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

std::function<int(const Menu&, Point)>* PopupMenuAnswerer() {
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
    // And the per-thread stores of the font engines and of the drawing contexts, which the fonts of
    // popups and the windows the toolkit keeps drop at the end.
    static_cast<void>(QFontMetrics(QApplication::font()).height());
    static_cast<void>(QOpenGLContext::currentContext());
    std::atexit([] { application.reset(); });
    platform::test::SetFailureHandler(OnTestFailure);
}

std::vector<Window*> ShownWindows() {
    std::vector<Window*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        void* window = widget->property(detail::kWindowProperty).value<void*>();
        if (window != nullptr && widget->isVisible()) shown.push_back(static_cast<Window*>(window));
    }
    return shown;
}

bool Command(Window& window, int id) {
    CommandState state{id, true, std::nullopt, std::nullopt};
    window.OnCommandState(state);
    return state.enabled && window.OnCommand(id);
}

AnswerPopupMenus::AnswerPopupMenus(std::function<int(const Menu&)> answer) {
    CurrentMenuAnswerer() = [answer = std::move(answer)](const Menu& menu, Point) { return answer(menu); };
}

AnswerPopupMenus::AnswerPopupMenus(std::function<int(const Menu&, Point)> answer) {
    CurrentMenuAnswerer() = std::move(answer);
}

AnswerPopupMenus::~AnswerPopupMenus() { CurrentMenuAnswerer().reset(); }

bool PopupMenuOpen() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }

bool DropDownListOpen() {
    // A combo box's list drops down in a popup of its own, a child of the box.
    const QWidget* popup = QApplication::activePopupWidget();
    return popup != nullptr && popup->isVisible() && qobject_cast<const QComboBox*>(popup->parentWidget()) != nullptr;
}

void WhenModal(std::function<void(Dialog&)> step) { ModalSteps().push_back(std::move(step)); }

void WhenCommonDialog(std::function<void()> step) { CommonDialogSteps().push_back(std::move(step)); }

std::size_t DropModalSteps() {
    return std::exchange(ModalSteps(), {}).size() + std::exchange(CommonDialogSteps(), {}).size();
}

AnswerMessageBoxes::AnswerMessageBoxes(std::vector<int> answers, Showing showing)
    : answers_(std::move(answers)), showing_(showing) {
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

struct AtEachPass::Timer {
    QTimer timer;
};

AtEachPass::AtEachPass(std::function<void()> step) : timer_(std::make_unique<Timer>()) {
    QObject::connect(&timer_->timer, &QTimer::timeout, std::move(step));
    timer_->timer.start(0);
}

AtEachPass::~AtEachPass() = default;

bool SavePng(const Image& image, const std::string& path) {
    return detail::ToQImage(image).save(QString::fromStdString(path), "PNG");
}

namespace {

// The cells of a report list's rows on screen whose texts are longer than their columns leave them.
void AddClippedCells(const QTreeView* view, const std::string& where, std::vector<std::string>& clipped) {
    const QAbstractItemModel* model = view->model();
    if (model == nullptr || view->header()->isHidden()) return;
    const int bottom = view->viewport()->height();
    for (QModelIndex row = view->indexAt(QPoint(1, 1)); row.isValid() && view->visualRect(row).top() < bottom;
         row = view->indexBelow(row)) {
        for (int column = 0; column < model->columnCount(); ++column) {
            if (view->isColumnHidden(column) || view->columnWidth(column) == 0) continue;
            const QModelIndex cell = model->index(row.row(), column);
            const QString text = model->data(cell, Qt::DisplayRole).toString();
            if (detail::CellWidthFor(view, text) <= view->columnWidth(column)) continue;
            clipped.push_back(where + "row " + std::to_string(row.row()) + " \"" + detail::FromQt(text) + "\" in " +
                              std::to_string(view->columnWidth(column)) + " pixels");
        }
    }
}

QString TextOf(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
    return {};
}

// A control by its text, or where it is when it has none (a face that shows a colour or a font).
std::string NameOf(const QWidget* widget, const QRect& drawn) {
    const QString text = TextOf(widget);
    if (!text.isEmpty()) return "\"" + detail::FromQt(text) + "\"";
    return std::string(widget->metaObject()->className()) + " at " + std::to_string(drawn.left()) + "," +
           std::to_string(drawn.top());
}

// A shown group box in the window's pixels, with what it draws over the dialog: its frame's lines
// and its title, and the panel within, which lets what lies under it show through.
struct PlacedGroup {
    const QGroupBox* group;
    QRect box;
    QImage drawn;
};

std::vector<PlacedGroup> ShownGroups(const QWidget* top) {
    std::vector<PlacedGroup> groups;
    for (QGroupBox* group : top->findChildren<QGroupBox*>()) {
        if (group->window() != top || !group->isVisibleTo(top)) continue;
        QImage drawn(group->size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        group->render(&drawn, QPoint(), QRegion(), QWidget::RenderFlags());
        groups.push_back({group, QRect(group->mapTo(top, QPoint(0, 0)), group->size()), std::move(drawn)});
    }
    return groups;
}

// Whether the group box draws its lines or title anywhere in the area (window pixels).
bool InkWithin(const PlacedGroup& placed, const QRect& area) {
    // The panel within the frame is all but clear; the lines and the title's letters are not.
    constexpr int kInkAlpha = 24;
    const QRect local = (area & placed.box).translated(-placed.box.topLeft());
    for (int y = local.top(); y <= local.bottom(); ++y)
        for (int x = local.left(); x <= local.right(); ++x)
            if (qAlpha(placed.drawn.pixel(x, y)) >= kInkAlpha) return true;
    return false;
}

// A group box's title cut at its sides, and each caption that a group box's frame or title runs
// through: what stands in a group lies clear of its lines, below its title.
void AddCrossedFrames(const QWidget* top, const std::string& where, std::vector<std::string>& clipped) {
    const std::vector<PlacedGroup> groups = ShownGroups(top);
    for (const PlacedGroup& placed : groups) {
        const QRect title = detail::ShownGroupTitle(placed.group);
        if (!title.isNull() && !placed.group->rect().contains(title)) {
            clipped.push_back(where + "group \"" + detail::FromQt(placed.group->title()) + "\" in " +
                              std::to_string(placed.box.width()) + " pixels");
        }
    }
    for (const QWidget* widget : top->findChildren<QWidget*>()) {
        if (widget->window() != top || !widget->isVisibleTo(top)) continue;
        const QRect extent = detail::CaptionExtent(widget);
        if (extent.isEmpty()) continue;
        const QRect drawn = extent.translated(widget->mapTo(top, QPoint(0, 0)));
        for (const PlacedGroup& placed : groups) {
            if (!InkWithin(placed, drawn)) continue;
            clipped.push_back(where + NameOf(widget, drawn) + " crossed by the frame of \"" +
                              detail::FromQt(placed.group->title()) + "\"");
        }
    }
}

void AddClippedTexts(const QWidget* top, test::ListRows rows, std::vector<std::string>& clipped) {
    const std::string where = detail::FromQt(top->windowTitle()) + ": ";
    AddCrossedFrames(top, where, clipped);
    for (const QWidget* widget : top->findChildren<QWidget*>()) {
        // A dialog's controls count under the dialog's own window, not also under its owner's.
        if (widget->window() != top || !widget->isVisibleTo(top)) continue;
        if (!detail::CaptionFits(widget)) {
            clipped.push_back(where + "\"" + detail::FromQt(TextOf(widget)) + "\" in " +
                              std::to_string(widget->width()) + " pixels");
        }
        const auto* view = qobject_cast<const QTreeView*>(widget);
        if (view != nullptr && rows == test::ListRows::Checked) AddClippedCells(view, where, clipped);
        const auto* header = qobject_cast<const QHeaderView*>(widget);
        if (header == nullptr || header->orientation() != Qt::Horizontal || header->model() == nullptr) continue;
        const QFontMetrics metrics(header->font());
        for (int section = 0; section < header->count(); ++section) {
            if (header->isSectionHidden(section)) continue;
            const detail::HeaderTitle title = detail::ShownHeaderTitle(header, section);
            if (metrics.horizontalAdvance(title.text) <= title.room) continue;
            clipped.push_back(where + "column \"" + detail::FromQt(title.text) + "\" in " +
                              std::to_string(header->sectionSize(section)) + " pixels");
        }
    }
}

// Whether the frame lies within a screen's work area. A frame larger than the area may be let off
// with its top left corner inside, so that its title bar can still be reached.
bool FrameInWorkArea(const Rect& frame, bool largerMayStickOut) {
    for (const platform::ScreenArea& area : ScreenWorkAreas()) {
        const bool wide = largerMayStickOut && frame.Width() > area.width;
        const bool tall = largerMayStickOut && frame.Height() > area.height;
        if (frame.left >= area.left && frame.top >= area.top && (wide || frame.right <= area.left + area.width) &&
            (tall || frame.bottom <= area.top + area.height))
            return true;
    }
    return false;
}

}  // namespace

bool FrameOnScreen(const Window& window) { return FrameInWorkArea(window.WindowRect(), true); }

int NarrowestWidth(const Window& window) {
    if (!window.HasWindow()) return 0;
    const QWidget& widget = *window.Core().widget;
    return widget.minimumSizeHint().expandedTo(widget.minimumSize()).width();
}

namespace {

const QWidget* TopOf(const Window& window) { return window.HasWindow() ? window.Core().widget->window() : nullptr; }

}  // namespace

// The toolkit tells a window that it was raised or lowered; the program only ever raises.
struct RecordRaisedWindows::Recorder : QObject {
    Recorder() { qApp->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ZOrderChange && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            raised.push_back(watched);
        return false;
    }
    // The latest place of the window in the record, -1 when it was never raised.
    std::ptrdiff_t LastRaise(const Window& window) const {
        const QObject* widget = TopOf(window);
        const auto found = std::find(raised.rbegin(), raised.rend(), widget);
        return widget == nullptr || found == raised.rend() ? -1 : std::distance(found, raised.rend()) - 1;
    }

    std::vector<const QObject*> raised;
};

RecordRaisedWindows::RecordRaisedWindows() : recorder_(std::make_unique<Recorder>()) {}

RecordRaisedWindows::~RecordRaisedWindows() = default;

int RecordRaisedWindows::Count(const Window& window) const {
    const QObject* widget = TopOf(window);
    return widget == nullptr ? 0
                             : static_cast<int>(std::count(recorder_->raised.begin(), recorder_->raised.end(), widget));
}

bool RecordRaisedWindows::Above(const Window& upper, const Window& lower) const {
    if (!upper.HasWindow() || !lower.HasWindow()) return false;
    if (detail::KeptAbove(TopOf(upper)->windowHandle(), TopOf(lower)->windowHandle())) return true;
    return recorder_->LastRaise(upper) > recorder_->LastRaise(lower);
}

struct OtherSystemColours::Before {
    QPalette palette = QApplication::palette();
};

OtherSystemColours::OtherSystemColours(Colour buttonFace) : before_(std::make_unique<Before>()) {
    QPalette palette = before_->palette;
    const QColor face = detail::ToQColor(buttonFace);
    palette.setColor(QPalette::Button, face);
    palette.setColor(QPalette::Window, face);
    QApplication::setPalette(palette);
    QCoreApplication::processEvents();
}

OtherSystemColours::~OtherSystemColours() {
    QApplication::setPalette(before_->palette);
    QCoreApplication::processEvents();
}

HelpWindowState HelpWindowNow() {
    // As the user sees it once the window system has answered the program's requests.
    QCoreApplication::processEvents();
    const QTextBrowser* help = detail::HelpBrowser();
    if (help == nullptr || !help->isVisible()) return {};
    const QRect frame = help->frameGeometry();
    return HelpWindowState{
        true, FrameInWorkArea(Rect{frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1}, false),
        QApplication::activeWindow() == help, help->verticalScrollBar()->value()};
}

namespace {

// An area of a shown widget, in its own pixels, as the screen shows it; empty while it is hidden.
Image GrabShown(const QWidget* widget, const QRect& area) {
    const QWidget* top = widget->window();
    if (!widget->isVisible() || top->screen() == nullptr) return {};
    const QPoint at = widget->mapTo(top, area.topLeft());
    return detail::FromQImage(
        top->screen()->grabWindow(top->winId(), at.x(), at.y(), area.width(), area.height()).toImage());
}

}  // namespace

namespace {

// The window's bar: the window scrolls, or holds the area that does.
QScrollBar* ShownBar(Window& window, bool vertical) {
    if (!window.HasWindow() || !window.Core().widget->isVisible()) return nullptr;
    QWidget* widget = window.Core().widget;
    auto* area = qobject_cast<QAbstractScrollArea*>(widget);
    if (area == nullptr) area = widget->findChild<QAbstractScrollArea*>();
    if (area == nullptr) return nullptr;
    QScrollBar* bar = vertical ? area->verticalScrollBar() : area->horizontalScrollBar();
    return bar->isVisibleTo(widget) ? bar : nullptr;
}

Rect InWindow(const Window& window, const QWidget& part, const QRect& area) {
    const QPoint at = part.mapTo(window.Core().widget, area.topLeft());
    return Rect::FromSize(at.x(), at.y(), area.width(), area.height());
}

// The track as the bar's style lays it out for the bar's state now.
QRect TrackOf(const QScrollBar& bar) {
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    option.subControls = QStyle::SC_All;
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, &bar);
}

// How much darker than the track's palest point a point is that stands out from it.
constexpr int kStandsOut = 12;

int Lightness(Colour colour) { return (299 * RedOf(colour) + 587 * GreenOf(colour) + 114 * BlueOf(colour)) / 1000; }

}  // namespace

Rect ShownScrollBar(Window& window, bool vertical) {
    const QScrollBar* bar = ShownBar(window, vertical);
    return bar != nullptr ? InWindow(window, *bar, bar->rect()) : Rect{};
}

ShownBarParts ShownScrollBarParts(Window& window, bool vertical) {
    const QScrollBar* bar = ShownBar(window, vertical);
    if (bar == nullptr) return {};
    const QRect track = TrackOf(*bar);
    ShownBarParts parts{InWindow(window, *bar, bar->rect()), InWindow(window, *bar, track), {}};
    const Image shown = GrabShown(bar, track);
    const int length = vertical ? shown.Height() : shown.Width();
    const auto at = [&](int along) {
        return Lightness(vertical ? shown.Pixel(shown.Width() / 2, along) : shown.Pixel(along, shown.Height() / 2));
    };
    int palest = 0;
    for (int along = 0; along < length; ++along) palest = std::max(palest, at(along));
    for (int along = 0; along < length;) {
        if (palest - at(along) < kStandsOut) {
            ++along;
            continue;
        }
        const int start = along;
        while (along < length && palest - at(along) >= kStandsOut) ++along;
        const QRect block =
            vertical ? QRect(0, start, track.width(), along - start) : QRect(start, 0, along - start, track.height());
        parts.thumbs.push_back(InWindow(window, *bar, block.translated(track.topLeft())));
    }
    return parts;
}

Image ShownOnScreen(const Window& window) {
    if (!window.HasWindow()) return {};
    const QWidget* widget = window.Core().widget;
    return GrabShown(widget, widget->rect());
}

Image ShownMenu() {
    const auto* menu = qobject_cast<const QMenu*>(QApplication::activePopupWidget());
    return menu != nullptr ? GrabShown(menu, menu->rect()) : Image();
}

Image ShownOnScreen(const Dialog& dialog, int id) {
    if (!dialog.HasWindow() || !dialog.HasItem(id)) return {};
    const QWidget* widget = dialog.Item(id).Core().widget;
    const auto* frame = qobject_cast<const QFrame*>(widget);
    return GrabShown(widget, frame != nullptr ? frame->contentsRect() : widget->rect());
}

int FirstInkRow(const Image& shown) {
    if (shown.Height() == 0) return 0;
    const int inkAtMost = Lightness(shown.Pixel(0, 0)) / 2;
    for (int y = 0; y < shown.Height(); ++y)
        for (int x = 0; x < shown.Width(); ++x)
            if (Lightness(shown.Pixel(x, y)) <= inkAtMost) return y;
    return shown.Height();
}

bool ShowsColour(const Image& shown, Colour colour) {
    for (int y = 0; y < shown.Height(); ++y)
        for (int x = 0; x < shown.Width(); ++x)
            if (shown.Pixel(x, y) == colour) return true;
    return false;
}

Colour LinkColour() { return detail::FromQColor(QApplication::palette().color(QPalette::Link)); }

Colour HighlightColour() { return detail::FromQColor(QApplication::palette().color(QPalette::Highlight)); }

std::vector<std::string> ClippedTextsOf(const Dialog& dialog) {
    std::vector<std::string> clipped;
    if (dialog.HasWindow() && dialog.Core().widget->isVisible())
        AddClippedTexts(dialog.Core().widget.data(), ListRows::Skipped, clipped);
    return clipped;
}

std::vector<std::string> ClippedTextsOnScreen(ListRows rows) {
    std::vector<std::string> clipped;
    for (const QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible()) AddClippedTexts(top, rows, clipped);
    }
    return clipped;
}

}  // namespace test

}  // namespace ui
