#pragma once
#include <string>

#include "propview/PVWControl.h"

// A hidden button shows no caption, so that its mnemonic does nothing; the caption it had when first
// hidden comes back whenever it is shown.
class HiddenCaption {
public:
    // True when the notification was the button's hiding or showing.
    bool Handle(ui::Control button, ui::Notification what, const ui::NotifyData& data);

private:
    std::string caption_;
};

// A bound push button: reports each click.
class PVWPushButton : public PVWControl {
public:
    PVWPushButton(PropertiesViewWindows* owner, int controlId) : PVWControl(owner, controlId) {}

    // Shows the button pressed and released, when the view does its action for another control.
    void FlashPressed();

    bool Handle(ui::Notification what, ui::NotifyData& data) override;

private:
    HiddenCaption hiddenCaption_;
};

// A bound check box: reports every click; the view sets the state it shows.
class PVWCheckBox : public PVWControl {
public:
    PVWCheckBox(PropertiesViewWindows* owner, int controlId) : PVWControl(owner, controlId) {}

    bool Handle(ui::Notification what, ui::NotifyData& data) override;

private:
    HiddenCaption hiddenCaption_;
};

// A bound radio button: reports a click only when the button is checked afterwards, or, where its
// owner checks it, every click.
class PVWRadioButton : public PVWControl {
public:
    PVWRadioButton(PropertiesViewWindows* owner, int controlId, bool bitmap = false);

    bool Handle(ui::Notification what, ui::NotifyData& data) override;

private:
    HiddenCaption hiddenCaption_;
};

// Fills a check box from the items of a selection in turn: it keeps the first item's state and turns
// indeterminate as soon as a later item differs.
void MergeCheckState(ui::Control box, bool first, int state);
