#pragma once
#include <optional>
#include <string>

#include "persist/SettingValues.h"
#include "platform/ui/Control.h"

// Holds a font record and the font made from it, for a control that shows its text in a chosen font.
class PVWFontMaintainer {
public:
    void SetFontRecord(const FontRecord& record);
    // The text form of a font record (at most its first 1000 characters).
    void SetFromText(const std::string& text);
    // Gives the control the font; nothing before a record was set.
    void ApplyTo(ui::Control control) const;
    // False before a record was set.
    bool GetHeight(int& height) const;
    bool HasFont() const { return record_.has_value(); }
    const std::optional<FontRecord>& Record() const { return record_; }

private:
    std::optional<FontRecord> record_;
};
