/*
 * Content enters through SetText, which chooses between the RTF loader and the plain-text loader.
 * Both load inside Quietly, so the setting flag is up while the edit changes and the Changed
 * branch of Handle keeps silent. Handle turns the control's notifications into calls on the owner
 * or into the hooks of a derived editor. The same flag is up while a change is being reported, so
 * a setter called from the owner's OnEditChanged does nothing.
 */
#include "propview/PVWRichEdit.h"

// The bound rich edit of the property views: RTF or plain text in and out through the program's own
// reader and writer, font records turned into character formats, and the user's changes reported
// but never the program's.

#include "propview/PropertiesViewWindows.h"
#include "richtext/RichBaseLogic.h"
#include "richtext/RichEditTransfer.h"

// The default format goes in first and the same format is handed to the reader, so the runs are
// interpreted against the base the edit now has.
void SetRichEditRtf(ui::RichEdit edit, const std::string& text, const CharFormat* defaultFormat) {
    edit.SetDefaultFormat(ToTextFormat(CompleteCharFormat(defaultFormat)));
    const RichContent content = RtfToRichContent(text, defaultFormat);
    edit.SetRuns(content.runs, content.paragraphs);
}

// Without a default format the edit gives everything it holds, so that paragraph formats survive
// an edit; under one it gives only how its characters differ from it.
std::string GetRichEditRtf(ui::RichEdit edit, const CharFormat* defaultFormat) {
    if (defaultFormat == nullptr) return RichContentToRtf(RichContent{edit.Runs(), edit.ParagraphLooks()});
    return RichRunsToRtf(edit.Runs(), defaultFormat);
}

// The mask names the attributes the result defines. At 96 pixels per inch one pixel is 1440 / 96 =
// 15 twips, and the factor is negative because a negative font height means character height: -13
// gives 195.5, cut to 195. A resolution of zero or less counts as 96.
CharFormat FontRecordToCharFormat(const FontRecord& record, int pixelsPerInch) {
    const platform::LogFont& font = record.font;
    CharFormat format;
    format.Mask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_SIZE | CFM_FACE | CFM_OFFSET;
    format.SetEffect(CFM_BOLD, CFE_BOLD, font.weight == 700);
    format.SetEffect(CFM_ITALIC, CFE_ITALIC, font.italic != 0);
    format.SetEffect(CFM_UNDERLINE, CFE_UNDERLINE, font.underline != 0);
    format.SetEffect(CFM_STRIKEOUT, CFE_STRIKEOUT, font.strikeOut != 0);
    format.SetFace(font.faceName);
    format.PitchAndFamily = font.pitchAndFamily;
    const double perPixel = -1440.0 / (pixelsPerInch > 0 ? pixelsPerInch : 96);
    format.Height = static_cast<std::int32_t>(font.height * perPixel + 0.5);
    format.CharSet = font.charSet;
    format.Mask |= CFM_CHARSET | CFM_COLOR;
    format.TextColour = record.textColour;
    // With the automatic-colour effect set, a rich edit ignores the text colour, so it is cleared
    // for the record's colour to show.
    format.SetEffect(CFM_COLOR, CFE_AUTOCOLOR, false);
    return format;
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

// The selection is collapsed to the start before the format is read, so it describes one position
// and not a mixed range; the whole text then goes in as a single run under it.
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

// An empty edit is answered before the writer runs, so callers can test for "" instead of meeting
// RTF without text.
std::string PVWRichEdit::GetRtfText() const {
    if (Edit().Length() == 0) return "";
    return GetRichEditRtf(Edit(), nullptr);
}

// An existing selection is kept, so a menu opened by a right click can still act on it.
void PVWRichEdit::PlaceCaretAt(ui::Point screen) {
    Item().SetFocus();
    const auto [start, end] = Edit().Selection();
    if (start != end) return;
    const int at = Edit().PositionAt(screen);
    Edit().SetSelection(at, at);
}

std::string PVWRichEdit::WordAtCaret(std::string& digits) const {
    const auto [start, end] = Edit().Selection();
    return WordIn(start, end, digits);
}

std::string PVWRichEdit::WordAtPoint(ui::Point screen, std::string& digits) const {
    const int at = Edit().PositionAt(screen);
    // At or beyond the end there is no word, not the last one.
    if (at >= Edit().Length()) {
        digits.clear();
        return {};
    }
    return WordIn(at, at, digits);
}

// Builds one underline flag per character, so a text offset indexes the flags directly: a plain
// run "ab" followed by an underlined "cd" gives false, false, true, true.
std::string PVWRichEdit::WordIn(int start, int end, std::string& digits) const {
    std::vector<bool> underlined;
    for (const ui::RichRun& run : Edit().Runs())
        underlined.insert(underlined.end(), run.text.size(), run.format.underline);
    return WordAt(GetText(), start, end, digits, underlined);
}

bool PVWRichEdit::Handle(ui::Notification what, ui::NotifyData& data) {
    switch (what) {
        case ui::Notification::Changed:
            if (!setting_ && Edit().IsModified()) {
                setting_ = true;
                Owner()->OnEditChanged(*this, Id());
                setting_ = false;
            }
            // Clearing the flag after program changes too keeps a later Changed from taking an old
            // modification for the user's.
            Edit().SetModified(false);
            return true;
        case ui::Notification::FocusLost:
            Owner()->OnEditKillFocus(*this, Id());
            return true;
        case ui::Notification::SelectionChanged:
            if (Id() == PropertiesViewWindows::kFieldValueEdit) SelectionChanged();
            return true;
        case ui::Notification::KeyDown:
            return KeyDown(data.key);
        case ui::Notification::CharTyped:
            return CharTyped(static_cast<char>(data.key));
        case ui::Notification::ContextMenu: {
            const bool fromKey = data.index == 1;
            // Focus and caret move before the menu opens, because the view's lookup commands take
            // their word from the focused editor's caret.
            if (!fromKey) PlaceCaretAt(data.point);
            Owner()->ShowRichEditMenu(*this, fromKey ? nullptr : &data.point);
            return true;
        }
        case ui::Notification::DoubleClicked:
            return Owner()->OnRichEditDoubleClick(*this, Item().ScreenToClient(data.point), data.keyState);
        case ui::Notification::LinkClicked:
            // Only web and mail addresses ever reach the desktop.
            if (ui::IsOpenableLink(data.text)) Owner()->OnOpenLink(Id(), data.text);
            return true;
        default:
            return false;
    }
}
