#include "propview/PVWButtons.h"

// The bound push buttons, check boxes and radio buttons, and the caption a hidden button puts away,
// so that its mnemonic does nothing while it cannot be seen.

#include "propview/PropertiesViewWindows.h"

namespace {

constexpr std::size_t kLongestKeptCaption = 997;

}  // namespace

bool HiddenCaption::Handle(ui::Control button, ui::Notification what, const ui::NotifyData& data) {
    if (what != ui::Notification::VisibilityChanged) return false;
    if (data.index == 0) {
        if (caption_.empty()) {
            const std::string text = button.Text();
            if (text.size() <= kLongestKeptCaption) caption_ = text;
        }
        if (!caption_.empty()) button.SetText("");
    } else if (!caption_.empty()) {
        button.SetText(caption_);
    }
    return true;
}

void PVWPushButton::FlashPressed() {
    ui::Control button = Item();
    button.SetPressed(true);
    button.SetPressed(false);
}

bool PVWPushButton::Handle(ui::Notification what, ui::NotifyData& data) {
    if (hiddenCaption_.Handle(Item(), what, data)) return true;
    if (what != ui::Notification::Clicked) return false;
    Owner()->OnClicked(*this, Id());
    return true;
}

bool PVWCheckBox::Handle(ui::Notification what, ui::NotifyData& data) {
    if (hiddenCaption_.Handle(Item(), what, data)) return true;
    if (what != ui::Notification::Clicked) return false;
    Owner()->OnClicked(*this, Id());
    return true;
}

PVWRadioButton::PVWRadioButton(PropertiesViewWindows* owner, int controlId, bool) : PVWControl(owner, controlId) {}

bool PVWRadioButton::Handle(ui::Notification what, ui::NotifyData& data) {
    if (hiddenCaption_.Handle(Item(), what, data)) return true;
    if (what != ui::Notification::Clicked) return false;
    // A button its owner checks tells of every click: the owner decides what the click checks.
    if (Item().Check() == ui::Checked || !Item().ChecksItself()) Owner()->OnClicked(*this, Id());
    return true;
}

void MergeCheckState(ui::Control box, bool first, int state) {
    if (!first && box.Check() != state) state = ui::Indeterminate;
    box.SetCheck(state);
}
