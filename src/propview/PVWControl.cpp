#include "propview/PVWControl.h"

#include "propview/PropertiesViewWindows.h"

PVWControl::PVWControl(PropertiesViewWindows* owner, int controlId) : owner_(owner), id_(controlId) {
    owner_->Bind(*this);
}

PVWControl::~PVWControl() { owner_->Unbind(*this); }

ui::Control PVWControl::Item() const { return owner_->Item(id_); }
