#pragma once
#include <string>

#include "persist/SettingValues.h"
#include "platform/ui/RichEdit.h"
#include "propview/PVWControl.h"
#include "richtext/CharFormat.h"

// The edit loaded from an RTF or plain text, silently, under that default format (built-in when null).
void SetRichEditRtf(ui::RichEdit edit, const std::string& text, const CharFormat* defaultFormat);
// The edit's whole content as RTF: with no default format, paragraph formats included; under one,
// stating only how its characters differ from it.
std::string GetRichEditRtf(ui::RichEdit edit, const CharFormat* defaultFormat);

// A font record as a character format on a screen of that many pixels per inch: the height in twips
// rounded half up, bold only at weight 700, the record's colour (never automatic).
CharFormat FontRecordToCharFormat(const FontRecord& record, int pixelsPerInch);

// The rich-text edit of the property views: takes and gives RTF or plain text, reports the user's
// changes (never the program's) and the loss of the focus, and opens web and mail links.
class PVWRichEdit : public PVWControl {
public:
    PVWRichEdit(PropertiesViewWindows* owner, int controlId, bool readOnly = false);

    // RTF when it starts with "{\rtf" and is longer than that, else plain text.
    void SetText(const std::string& text);
    void SetRtfText(const std::string& text, const CharFormat* defaultFormat);
    void SetPlainText(const std::string& text);
    // "*": the items of a multiple selection differ.
    void SetMixed() { SetPlainText("*"); }
    // Empty, in the built-in default format.
    void Clear();
    std::string GetText() const;
    // "" when empty, else the whole content as RTF.
    std::string GetRtfText() const;
    // The selected text, or the word around the caret with its trailing digits split off; an
    // underlined run at the caret is taken whole.
    std::string WordAtCaret(std::string& digits) const;
    // The same for the character under a screen point; nothing at or beyond the end of the text.
    std::string WordAtPoint(ui::Point screen, std::string& digits) const;
    // The same for the range [start, end) in place of the selection.
    std::string WordIn(int start, int end, std::string& digits) const;

    // Focuses the edit and, when nothing is selected, puts the caret at the character under the point.
    void PlaceCaretAt(ui::Point screen);

    ui::RichEdit Edit() const { return ui::RichEdit(Item()); }
    // The program is setting the text, or a change is being reported.
    bool Setting() const { return setting_; }

    void SetupWindow() override;
    bool Handle(ui::Notification what, ui::NotifyData& data) override;

protected:
    // Hooks for the editor built on it; each answers whether it consumed the event.
    virtual void SelectionChanged() {}
    virtual bool KeyDown(int) { return false; }
    virtual bool CharTyped(char) { return false; }

    // Runs a program-side change with the setting flag up; false when one is already running.
    template <class Change>
    bool Quietly(Change&& change) {
        if (setting_) return false;
        setting_ = true;
        change();
        setting_ = false;
        return true;
    }

private:
    bool readOnly_;
    bool setting_ = false;
};
