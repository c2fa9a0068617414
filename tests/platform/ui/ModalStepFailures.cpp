// Tests that fail on purpose while a modal dialog waits, each run alone by ModalStepFailureTest: a
// failure must close the dialog so that the test ends, rather than leave it waiting for input.
#include <gtest/gtest.h>

#include <QTimer>

#include "platform/ui/Dialog.h"
#include "platform/ui/Testing.h"

namespace {

enum : int { kOpen = 101 };

// A dialog whose Open button should open another dialog, but opens nothing.
class WaitingDialog : public ui::Dialog {
public:
    WaitingDialog()
        : Dialog(nullptr,
                 ui::DialogTemplate{
                     700,
                     "Waiting",
                     ui::Rect{0, 0, 160, 40},
                     {},
                     false,
                     {
                         {ui::ControlKind::PushButton, kOpen, "&Open", ui::Rect{5, 20, 50, 34}},
                         {ui::ControlKind::PushButton, ui::IdOk, "OK", ui::Rect{55, 20, 100, 34}, ui::StyleDefault},
                         {ui::ControlKind::PushButton, ui::IdCancel, "Cancel", ui::Rect{105, 20, 150, 34}},
                     }}) {}

    bool OnCommand(int id) override { return id == kOpen || ui::Dialog::OnCommand(id); }
};

TEST(ModalStepFailures, AnAssertionFailsInTheStep) {
    ui::test::EnsureApplication();
    WaitingDialog dialog;
    ui::test::WhenModal([](ui::Dialog&) { FAIL() << "deliberate failure in a step"; });
    EXPECT_EQ(dialog.Execute(), ui::IdCancel);
}

TEST(ModalStepFailures, TheDialogTheStepWaitedForNeverAppears) {
    ui::test::EnsureApplication();
    WaitingDialog dialog;
    ui::test::WhenModal([](ui::Dialog& waiting) {
        bool opened = false;
        ui::test::WhenModal([&](ui::Dialog& inner) {
            opened = true;
            ui::test::Click(inner, ui::IdOk);
        });
        ASSERT_TRUE(ui::test::Click(waiting, kOpen));
        ASSERT_TRUE(opened) << "deliberate failure: the dialog opened by Open never appeared";
        ui::test::Click(waiting, ui::IdOk);
    });
    EXPECT_EQ(dialog.Execute(), ui::IdCancel);
}

TEST(ModalStepFailures, AnAssertionFailsInATimerWhileADialogWaits) {
    ui::test::EnsureApplication();
    WaitingDialog dialog;
    QTimer::singleShot(0, [] { FAIL() << "deliberate failure in a timer"; });
    EXPECT_EQ(dialog.Execute(), ui::IdCancel);
}

}  // namespace
