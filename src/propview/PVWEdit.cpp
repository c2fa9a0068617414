#include "propview/PVWEdit.h"

// The bound edits and statics: texts set through an edit's set operations never report back as a change,
// numbers are read from the start of a text, and statics can act as links.

#include "propview/PropertiesViewWindows.h"

namespace {

constexpr std::size_t kCompactPathLimit = 519;
constexpr std::size_t kNumberLimit = 30;

}  // namespace

PVWEdit::PVWEdit(PropertiesViewWindows* owner, int controlId, int limit)
    : PVWControl(owner, controlId), limit_(limit) {}

void PVWEdit::SetupWindow() {
    // Only the set operations here are the program's own: any other change of the text, typed or
    // made by code that goes round them, reaches the owner.
    Item().ReportEveryTextChange();
    if (limit_ > 0) Item().SetLimit(limit_ - 1);
}

template <class Set>
void PVWEdit::SetQuietly(Set set) {
    // A handler that sets the text of the edit whose change it is handling has no effect.
    if (setting_) return;
    setting_ = true;
    set(Item());
    setting_ = false;
}

void PVWEdit::SetText(const std::string& text) {
    SetQuietly([&](ui::Control edit) { edit.SetText(text); });
}

std::string PVWEdit::GetText() const { return Item().Text(); }

int PVWEdit::GetInt() const { return ParseLeadingInt(std::string_view(GetText()).substr(0, kNumberLimit)); }

void PVWEdit::SetCompactPath(const std::string& path) {
    SetQuietly([&](ui::Control edit) { edit.SetCompactPath(path.substr(0, kCompactPathLimit)); });
}

bool PVWEdit::Handle(ui::Notification what, ui::NotifyData&) {
    if (what == ui::Notification::Changed) {
        if (!setting_) {
            setting_ = true;
            Owner()->OnEditChanged(*this, Id());
            setting_ = false;
        }
        return true;
    }
    if (what == ui::Notification::FocusLost) {
        Owner()->OnEditKillFocus(*this, Id());
        return true;
    }
    return false;
}

PVWStatic::PVWStatic(PropertiesViewWindows* owner, int controlId, int) : PVWControl(owner, controlId) {}

bool PVWStatic::Handle(ui::Notification what, ui::NotifyData&) {
    if (what != ui::Notification::Clicked) return false;
    Owner()->OnStaticClicked(*this, Id());
    return true;
}
