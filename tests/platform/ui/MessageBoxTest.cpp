// A message box is wide enough for the window manager to show its caption whole in the title bar,
// however short its text.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTimer>

#include <string>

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

}  // namespace
