#include "propview/PVWRichEdit.h"

#include "propview/PropertiesViewWindows.h"
#include "richtext/RichBaseLogic.h"
#include "richtext/RichEditTransfer.h"

void SetRichEditRtf(ui::RichEdit edit, const std::string& text, const CharFormat* defaultFormat) {
    edit.SetDefaultFormat(ToTextFormat(CompleteCharFormat(defaultFormat)));
    edit.SetRuns(RtfToRichRuns(text, defaultFormat));
}

std::string GetRichEditRtf(ui::RichEdit edit, const CharFormat* defaultFormat) {
    return RichRunsToRtf(edit.Runs(), defaultFormat);
}

PVWRichEdit::PVWRichEdit(PropertiesViewWindows* owner, int controlId, bool readOnly)
    : PVWControl(owner, controlId), readOnly_(readOnly) {}

void PVWRichEdit::SetupWindow() {
    Item().SetReadOnly(readOnly_);
    Clear();
}

void PVWRichEdit::SetText(const std::string& text) {
    if (text.size() >= 6 && text.compare(0, 5, "{\\rtf") == 0) {
        SetRtfText(text, nullptr);
    } else {
        SetPlainText(text);
    }
}

void PVWRichEdit::SetRtfText(const std::string& text, const CharFormat* defaultFormat) {
    Quietly([&] { SetRichEditRtf(Edit(), text, defaultFormat); });
}

void PVWRichEdit::SetPlainText(const std::string& text) {
    Quietly([&] {
        ui::RichEdit edit = Edit();
        ui::TextFormat typing;
        edit.SetSelection(0, 0);
        edit.SelectionFormat(typing);
        edit.SetRuns({ui::RichRun{text, typing}});
    });
}

void PVWRichEdit::Clear() {
    Quietly([&] { SetRichEditRtf(Edit(), "", nullptr); });
}

std::string PVWRichEdit::GetText() const { return Edit().PlainText(); }

std::string PVWRichEdit::GetRtfText() const {
    if (Edit().Length() == 0) return "";
    return GetRichEditRtf(Edit(), nullptr);
}

void PVWRichEdit::PlaceCaretAt(ui::Point screen) {
    Item().SetFocus();
    const auto [start, end] = Edit().Selection();
    if (start != end) return;
    const int at = Edit().PositionAt(screen);
    Edit().SetSelection(at, at);
}

std::string PVWRichEdit::WordAtCaret(std::string& digits) const {
    const auto [start, end] = Edit().Selection();
    return WordAt(GetText(), start, end, digits);
}

bool PVWRichEdit::Handle(ui::Notification what, ui::NotifyData& data) {
    switch (what) {
    case ui::Notification::Changed:
        if (!setting_ && Edit().IsModified()) {
            setting_ = true;
            Owner()->OnEditChanged(*this, Id());
            setting_ = false;
        }
        Edit().SetModified(false);
        return true;
    case ui::Notification::FocusLost: Owner()->OnEditKillFocus(*this, Id()); return true;
    case ui::Notification::SelectionChanged: SelectionChanged(); return true;
    case ui::Notification::KeyDown: return KeyDown(data.key);
    case ui::Notification::CharTyped: return CharTyped(static_cast<char>(data.key));
    case ui::Notification::ContextMenu: {
        const bool fromKey = data.index == 1;
        if (!fromKey) PlaceCaretAt(data.point);
        Owner()->ShowRichEditMenu(*this, fromKey ? nullptr : &data.point);
        return true;
    }
    case ui::Notification::LinkClicked:
        // Only web and mail addresses ever reach the desktop.
        if (ui::IsOpenableLink(data.text)) Owner()->OnOpenLink(Id(), data.text);
        return true;
    default: return false;
    }
}
