#pragma once
#include "platform/ui/Control.h"
#include "platform/ui/Notification.h"

class PropertiesViewWindows;

// A control of a property view's dialog, bound by id, that reports what the user does to its view
// through the view's typed operations. Bound controls are members of their view; they are built
// before the view's window and reach their control once it exists.
class PVWControl {
public:
    PVWControl(PropertiesViewWindows* owner, int controlId);
    virtual ~PVWControl();
    PVWControl(const PVWControl&) = delete;
    PVWControl& operator=(const PVWControl&) = delete;

    int Id() const { return id_; }
    PropertiesViewWindows* Owner() const { return owner_; }
    // The dialog control; only while the view's window exists.
    ui::Control Item() const;

    // The view's window now exists: the control takes its starting state.
    virtual void SetupWindow() {}
    // A notification of the control; true when handled (and, for vetoable ones, refused).
    virtual bool Handle(ui::Notification what, ui::NotifyData& data) = 0;

private:
    PropertiesViewWindows* owner_;
    int id_;
};
