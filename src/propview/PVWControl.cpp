#include "propview/PVWControl.h"

// The binding of a control to its property view by id, made and undone with the control's lifetime,
// so that no view can be left with a dangling control.

#include "propview/PropertiesViewWindows.h"

PVWControl::PVWControl(PropertiesViewWindows* owner, int controlId) : owner_(owner), id_(controlId) {
    owner_->Bind(*this);
}

PVWControl::~PVWControl() { owner_->Unbind(*this); }

ui::Control PVWControl::Item() const { return owner_->Item(id_); }
