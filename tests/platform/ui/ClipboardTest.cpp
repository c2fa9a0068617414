/*
 * Checks the clipboard functions against the real Qt clipboard: plain text with an optional
 * display form, and rich text under its two MIME types. The platform-level call works only once
 * the desktop hooks are installed, while the ui functions are called directly.
 */
#include "platform/ui/Clipboard.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/Desktop.h"
#include "platform/ui/DesktopHooks.h"
#include "platform/ui/Testing.h"

namespace {

TEST(Clipboard, CarriesTextAndDisplayFormIn1252) {
    ui::test::EnsureApplication();
    platform::SetClipboardWriter(nullptr);  // as before the program's start installs its hooks
    EXPECT_FALSE(platform::PutTextOnClipboard("x", std::nullopt));
    ui::InstallDesktopHooks("Lorivane");
    // The literals are split because a hex escape takes in every hex digit after it, and the c, a
    // and f of the word are hex digits.
    ASSERT_TRUE(
        platform::PutTextOnClipboard("\x93"
                                     "caf\xE9\x94",
                                     std::string("CAF\xC9")));
    EXPECT_EQ(ui::ClipboardText(),
              "\x93"
              "caf\xE9\x94");
    EXPECT_EQ(ui::ClipboardDisplayText(), "CAF\xC9");

    ASSERT_TRUE(ui::SetClipboardText("plain", std::nullopt));
    EXPECT_EQ(ui::ClipboardText(), "plain");
    // New text without a display form also clears the one left by the earlier call.
    EXPECT_FALSE(ui::ClipboardDisplayText());
}

TEST(Clipboard, RichTextTravelsUnderBothTypesAndIsReadNoFurtherThanItsSize) {
    ui::test::EnsureApplication();
    ASSERT_TRUE(ui::SetClipboardRichText("plain", "{\\rtf1 rich}"));
    EXPECT_EQ(ui::ClipboardText(), "plain");
    EXPECT_EQ(ui::ClipboardRtf(), "{\\rtf1 rich}");
    const QMimeData* ours = QGuiApplication::clipboard()->mimeData();
    EXPECT_TRUE(ours->hasFormat("text/rtf"));
    EXPECT_TRUE(ours->hasFormat("application/rtf"));

    // Another program's data: a zero inside it ends the text, and without one its size does.
    const char withZero[] = "{\\rtf1 a}\0tail";
    auto data = std::make_unique<QMimeData>();
    // The size drops only the literal's own terminator, so the inner zero and the tail after it
    // are both in the data.
    data->setData("application/rtf", QByteArray(withZero, sizeof withZero - 1));
    // The clipboard takes ownership of the data, hence release().
    QGuiApplication::clipboard()->setMimeData(data.release());
    EXPECT_EQ(ui::ClipboardRtf(), "{\\rtf1 a}");
    data = std::make_unique<QMimeData>();
    data->setData("text/rtf", QByteArray("{\\rtf1 b}xyz", 9));
    QGuiApplication::clipboard()->setMimeData(data.release());
    EXPECT_EQ(ui::ClipboardRtf(), "{\\rtf1 b}");
    EXPECT_FALSE(ui::ClipboardHasText());
}

}  // namespace
