// A message box is wide enough for the window manager to show its caption whole in the title bar,
// however short its text, and draws its pictures from the program's icon theme.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QStyle>
#include <QTimer>

#include <string>

#include "platform/Desktop.h"
#include "platform/ui/DesktopHooks.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Testing.h"

namespace {

// The window's icon and its minimise, maximise and close buttons sit beside the caption, each at
// least a line's height wide.
constexpr int kTitleBarButtons = 4;

TEST(MessageBoxCaption, AShortTextLeavesRoomForTheWholeCaption) {
    ui::test::EnsureApplication();
    const std::string caption = "Clue Database Access Failed";
    int width = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        width = box->width();
        box->done(QMessageBox::Ok);
    });
    ui::MessageBox(nullptr, "file is not a database", caption, ui::ButtonsOk | ui::IconExclamation);
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    EXPECT_GE(width, metrics.horizontalAdvance(QString::fromStdString(caption)) + kTitleBarButtons * metrics.height());
}

// A box naming a path of thousands of characters, or a word as long, fits the screen with its
// buttons.
TEST(MessageBoxSize, ABoxNamingAVeryLongPathFitsTheScreen) {
    ui::test::EnsureApplication();
    std::string path;
    while (path.size() < 10000) path += "/folder" + std::to_string(path.size());
    path += "/crossword.lvm";
    for (const std::string& text : {path + "\n\ncannot be found.", "Unknown key " + std::string(10000, 'w')}) {
        ui::test::AnswerMessageBoxes boxes({ui::IdOk}, ui::test::AnswerMessageBoxes::Showing::OnScreen);
        ui::MessageBox(nullptr, text, "Dictionary Not Found", ui::ButtonsOk | ui::IconExclamation);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        const ui::test::ShownMessageBox& box = boxes.Shown()[0];
        EXPECT_GT(box.workArea.Height(), 0);
        EXPECT_LE(box.frame.Width(), box.workArea.Width());
        EXPECT_LE(box.frame.Height(), box.workArea.Height());
    }
}

// Each kind of box shows the icon theme's picture for it, and its Help button takes the theme's
// help glyph where the desktop puts glyphs on buttons. Without the theme the style falls back on
// its own built-in pictures, whose help glyph looks like a picture that failed to load.
TEST(MessageBoxIcons, EachKindShowsTheIconThemesPicture) {
    ui::test::EnsureApplication();
    const struct {
        unsigned style;
        const char* themeName;
    } kinds[] = {{ui::IconStop, "dialog-error"},
                 {ui::IconQuestion, "dialog-question"},
                 {ui::IconExclamation, "dialog-warning"},
                 {ui::IconInformation, "dialog-information"}};
    for (const auto& kind : kinds) {
        QImage shown;
        QString helpGlyph;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shown = box->iconPixmap().toImage();
            const QAbstractButton* help = box->button(QMessageBox::Help);
            ASSERT_NE(help, nullptr);
            helpGlyph = box->style()->standardIcon(QStyle::SP_DialogHelpButton, nullptr, help).name();
            box->done(QMessageBox::Ok);
        });
        ui::MessageBox(nullptr, "The clue database is damaged.", "Clue Database Access Failed",
                       ui::ButtonsOk | kind.style);
        ASSERT_FALSE(shown.isNull()) << kind.themeName;
        const QImage theme = QIcon::fromTheme(QString::fromLatin1(kind.themeName)).pixmap(shown.size()).toImage();
        ASSERT_FALSE(theme.isNull()) << kind.themeName << ": the program's icon theme gives no picture";
        EXPECT_EQ(shown, theme.convertToFormat(shown.format())) << kind.themeName;
        EXPECT_EQ(helpGlyph.toStdString(), "help-contents") << kind.themeName;
    }
}

// A problem the basics report, such as a settings lock that cannot be taken, is titled with the
// name the user knows the program by, not its file's.
TEST(MessageBoxCaption, AProblemReportIsTitledWithTheProgramsName) {
    ui::test::EnsureApplication();
    ui::InstallDesktopHooks("Lorivane");
    ui::test::AnswerMessageBoxes boxes({ui::IdOk});
    platform::ReportProblem("Settings cannot be saved");
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, "Lorivane");
    EXPECT_EQ(boxes.Shown()[0].text, "Settings cannot be saved");
    EXPECT_EQ(boxes.Shown()[0].style & ui::IconExclamation, ui::IconExclamation);
}

}  // namespace
