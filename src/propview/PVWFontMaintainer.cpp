#include "propview/PVWFontMaintainer.h"

// A font record with the font made from it for a control that shows its text in a chosen font, read
// from its stored text form with a bound on its length.

namespace {

constexpr std::size_t kFontTextLimit = 1000;

}  // namespace

void PVWFontMaintainer::SetFontRecord(const FontRecord& record) { record_ = record; }

void PVWFontMaintainer::SetFromText(const std::string& text) {
    FontRecord record;
    ParseFontRecord(std::string_view(text).substr(0, kFontTextLimit), record);
    SetFontRecord(record);
}

void PVWFontMaintainer::ApplyTo(ui::Control control) const {
    if (record_) control.SetFont(record_->font);
}

bool PVWFontMaintainer::GetHeight(int& height) const {
    if (!record_) return false;
    height = record_->font.height;
    return true;
}
