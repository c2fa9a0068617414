#pragma once
#include <string>

#include "persist/SettingValues.h"
#include "propview/MeasurementUnit.h"
#include "propview/PVWControl.h"

// A bound edit: reports every change of its text but those of its own set operations (the user's,
// and code's that goes round them), and the loss of the focus.
class PVWEdit : public PVWControl {
public:
    // limit: 0 none, otherwise at most limit - 1 characters.
    PVWEdit(PropertiesViewWindows* owner, int controlId, int limit = 0);

    void SetText(const std::string& text);
    void SetTextFromString(const std::string& text) { SetText(text); }
    void Clear() { SetText(""); }
    // "*": the items of a multiple selection differ.
    void SetMixed() { SetText("*"); }
    std::string GetText() const;

    void SetInt(int value) { SetText(std::to_string(value)); }
    void SetLong(long value) { SetText(std::to_string(value)); }
    // The number at the start of the first 30 characters; 0 when there is none.
    int GetInt() const;
    int GetTwips(const MeasurementUnit& unit) const { return ParseTwips(unit, GetText()); }
    // A number the user typed that the length holds stays as typed: 12 millimetres, held as 680
    // twips, is not shown back as 11.99444.
    void SetTwips(const MeasurementUnit& unit, int twips) {
        if (!TextHoldsTwips(unit, GetText(), twips)) SetText(FormatTwips(unit, twips));
    }
    void SetCompactPath(const std::string& path);

    void SetupWindow() override;
    bool Handle(ui::Notification what, ui::NotifyData& data) override;

private:
    template <class Set>
    void SetQuietly(Set set);

    int limit_;
    bool setting_ = false;  // the program sets the text, or a change is being reported
};

// A bound static: plain text, and a link look under which it reports clicks.
class PVWStatic : public PVWControl {
public:
    PVWStatic(PropertiesViewWindows* owner, int controlId, int limit = 0);

    void SetText(const std::string& text) { Item().SetText(text); }
    std::string GetText() const { return Item().Text(); }
    void SetInt(int value) { SetText(std::to_string(value)); }
    void SetLong(long value) { SetText(std::to_string(value)); }
    void SetLinkStyle(bool link) { Item().SetLinkLook(link); }
    bool IsLinkStyle() const { return Item().IsLinkLook(); }

    bool Handle(ui::Notification what, ui::NotifyData& data) override;
};
