#include "propview/PVWButtons.h"

#include "propview/PropertiesViewWindows.h"

void PVWPushButton::FlashPressed() {
    ui::Control button = Item();
    button.SetPressed(true);
    button.SetPressed(false);
}

bool PVWPushButton::Handle(ui::Notification what, ui::NotifyData&) {
    if (what != ui::Notification::Clicked) return false;
    Owner()->OnClicked(*this, Id());
    return true;
}

bool PVWCheckBox::Handle(ui::Notification what, ui::NotifyData&) {
    if (what != ui::Notification::Clicked) return false;
    Owner()->OnClicked(*this, Id());
    return true;
}

PVWRadioButton::PVWRadioButton(PropertiesViewWindows* owner, int controlId, bool) : PVWControl(owner, controlId) {}

bool PVWRadioButton::Handle(ui::Notification what, ui::NotifyData&) {
    if (what != ui::Notification::Clicked) return false;
    if (Item().Check() == ui::Checked) Owner()->OnClicked(*this, Id());
    return true;
}

void MergeCheckState(ui::Control box, bool first, int state) {
    if (!first && box.Check() != state) state = ui::Indeterminate;
    box.SetCheck(state);
}
