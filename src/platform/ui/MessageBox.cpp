#include "platform/ui/MessageBox.h"

// The program's message boxes on the toolkit's: the style bits mapped to buttons and icons, Help
// answered without closing the box, a box made wide enough for its caption, and long paths
// shortened so that the box fits the screen. Tests answer the boxes through a hook, at once or
// once the box is on screen, and see the same Help loop.

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Help.h"
#include "platform/ui/QtText.h"
#include "platform/ui/TestHooks.h"
#include "platform/ui/WindowCore.h"

namespace ui {

namespace {

std::vector<std::pair<int, QMessageBox::StandardButton>> ButtonsOf(unsigned style) {
    switch (style & 0xF) {
        case ButtonsOkCancel:
            return {{IdOk, QMessageBox::Ok}, {IdCancel, QMessageBox::Cancel}};
        case ButtonsAbortRetryIgnore:
            return {{IdAbort, QMessageBox::Abort}, {IdRetry, QMessageBox::Retry}, {IdIgnore, QMessageBox::Ignore}};
        case ButtonsYesNoCancel:
            return {{IdYes, QMessageBox::Yes}, {IdNo, QMessageBox::No}, {IdCancel, QMessageBox::Cancel}};
        case ButtonsYesNo:
            return {{IdYes, QMessageBox::Yes}, {IdNo, QMessageBox::No}};
        case ButtonsRetryCancel:
            return {{IdRetry, QMessageBox::Retry}, {IdCancel, QMessageBox::Cancel}};
        default:
            return {{IdOk, QMessageBox::Ok}};
    }
}

QMessageBox::Icon IconOf(unsigned style) {
    switch (style & 0xF0) {
        case IconStop:
            return QMessageBox::Critical;
        case IconQuestion:
            return QMessageBox::Question;
        case IconExclamation:
            return QMessageBox::Warning;
        case IconInformation:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// F1 anywhere in the box presses its Help button.
class HelpKey : public QObject {
public:
    explicit HelpKey(QAbstractButton* help) : help_(help) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1) return false;
        help_->click();
        return true;
    }

private:
    QAbstractButton* help_;
};

// The window manager draws the caption in its title bar, commonly in bold, beside the window's
// icon and its minimise, maximise and close buttons, each about one and a half lines square; a
// line's height is left at either end for the frame's padding. A box narrower than that has its
// caption cut short by the window manager.
constexpr int kTitleBarButtons = 4;
constexpr double kTitleBarButtonLines = 1.5;
constexpr int kTitleBarPaddingLines = 2;
// A caption too long for that still leaves the box no wider than this share of the screen.
constexpr int kMostScreenShare = 2;

int TitleBarWidth(const QString& caption) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    const double decoration = kTitleBarButtons * kTitleBarButtonLines + kTitleBarPaddingLines;
    return metrics.horizontalAdvance(caption) + static_cast<int>(decoration * metrics.height());
}

// The box sizes itself to its text: an empty row as wide as the title bar needs keeps it from
// being narrower than its caption.
void MakeRoomForCaption(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) return;
    const QScreen* screen = box.screen();
    const int most = screen != nullptr ? screen->availableGeometry().width() / kMostScreenShare : QWIDGETSIZE_MAX;
    grid->addItem(
        new QSpacerItem(std::min(TitleBarWidth(box.windowTitle()), most), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
        grid->rowCount(), 0, 1, grid->columnCount());
}

// A path, or any run of characters without a blank, is never wrapped by the toolkit: a long one
// widens the box past the screen, and wrapped anywhere one of thousands of characters makes it
// taller than the screen, its buttons out of reach. A run longer than kLongestShownRun is shown
// with its middle left out, keeping the folder it starts in and the file's name; what is left is
// broken into lines of at most kLongestLine characters, after a folder's slash where there is one.
constexpr std::size_t kLongestShownRun = 240;
constexpr std::size_t kLongestLine = 48;
constexpr char kEllipsis = '\x85';

std::string BrokenIntoLines(std::string_view run) {
    std::string lines;
    while (run.size() > kLongestLine) {
        const std::size_t slash = run.substr(0, kLongestLine).rfind('/');
        const std::size_t cut = slash != std::string_view::npos && slash > 0 ? slash + 1 : kLongestLine;
        lines.append(run.substr(0, cut)).append(1, '\n');
        run.remove_prefix(cut);
    }
    return lines.append(run);
}

std::string WithLongRunsShortened(const std::string& text) {
    std::string shown;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t blank = std::min(text.find_first_of(" \t\r\n", start), text.size());
        std::string run = text.substr(start, blank - start);
        if (run.size() > kLongestShownRun) {
            const std::size_t kept = kLongestShownRun / 2;
            run = run.substr(0, kept) + kEllipsis + run.substr(run.size() - kept);
        }
        shown += BrokenIntoLines(run);
        if (blank < text.size()) shown += text[blank];
        start = blank + 1;
    }
    return shown;
}

// Help leaves the box standing: the question is asked again once the help is shown.
int AnswerForTest(test::AnswerMessageBoxes& answerer, Window* owner, test::ShownMessageBox shown) {
    if (owner != nullptr && owner->HasWindow()) shown.ownerTitle = owner->Text();
    int answer = IdHelp;
    while ((answer = answerer.Answer(shown)) == IdHelp) Help::Instance().ShowForMessageBox(owner);
    return answer;
}

// With no one to answer, the answer that goes no further: Cancel, No or Abort where the box has it.
int AnswerWithoutScreen(const std::string& text, const std::string& caption, unsigned style) {
    TellWithoutScreen(caption, text);
    const auto buttons = ButtonsOf(style);
    for (const int id : {IdCancel, IdNo, IdAbort})
        for (const auto& [button, standard] : buttons)
            if (button == id) return id;
    return buttons.front().first;
}

Rect RectOf(const QRect& rect) { return Rect::FromSize(rect.x(), rect.y(), rect.width(), rect.height()); }

}  // namespace

int MessageBox(Window* owner, const std::string& text, const std::string& caption, unsigned style) {
    test::AnswerMessageBoxes* answerer = detail::MessageBoxAnswerer();
    if (answerer != nullptr && !answerer->PutsOnScreen())
        return AnswerForTest(*answerer, owner, test::ShownMessageBox{text, caption, style, {}, {}, {}});
    if (RunsWithoutScreen()) return AnswerWithoutScreen(text, caption, style);
    QMessageBox box(IconOf(style), detail::ToQt(caption), detail::ToQt(WithLongRunsShortened(text)),
                    QMessageBox::NoButton, detail::ParentWidget(owner));
    const auto buttons = ButtonsOf(style);
    for (const auto& [id, standard] : buttons) box.addButton(standard);
    QAbstractButton* help = box.addButton(QMessageBox::Help);
    HelpKey helpKey(help);
    MakeRoomForCaption(box);
    box.installEventFilter(&helpKey);
    const std::size_t defaultIndex = (style & DefaultButton3) != 0 ? 2 : (style & DefaultButton2) != 0 ? 1 : 0;
    if (defaultIndex < buttons.size()) box.setDefaultButton(buttons[defaultIndex].second);
    if (answerer != nullptr) {
        box.show();
        box.repaint();
        const QScreen* screen = box.screen();
        const Rect workArea = screen != nullptr ? RectOf(screen->availableGeometry()) : Rect{};
        const test::ShownMessageBox shown{text, caption, style, RectOf(box.frameGeometry()), workArea, {}};
        box.hide();
        return AnswerForTest(*answerer, owner, shown);
    }
    QMessageBox::StandardButton pressed = QMessageBox::Help;
    while (pressed == QMessageBox::Help) {
        box.exec();
        pressed = box.standardButton(box.clickedButton());
        if (pressed == QMessageBox::Help) Help::Instance().ShowForMessageBox(owner);
    }
    for (const auto& [id, standard] : buttons) {
        if (standard == pressed) return id;
    }
    return buttons.size() == 1 ? IdOk : IdCancel;
}

}  // namespace ui
