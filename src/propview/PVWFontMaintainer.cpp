#include "propview/PVWFontMaintainer.h"

namespace {

constexpr std::size_t kFontTextLimit = 1000;

}  // namespace

ui::LogFont ToLogFont(const LogicalFont& font) {
    ui::LogFont out;
    out.height = font.height;
    out.width = font.width;
    out.escapement = font.escapement;
    out.orientation = font.orientation;
    out.weight = font.weight;
    out.italic = font.italic;
    out.underline = font.underline;
    out.strikeOut = font.strikeOut;
    out.charSet = font.charSet;
    out.outPrecision = font.outPrecision;
    out.clipPrecision = font.clipPrecision;
    out.quality = font.quality;
    out.pitchAndFamily = font.pitchAndFamily;
    out.faceName = font.FaceName();
    return out;
}

LogicalFont FromLogFont(const ui::LogFont& font) {
    LogicalFont out;
    out.height = font.height;
    out.width = font.width;
    out.escapement = font.escapement;
    out.orientation = font.orientation;
    out.weight = font.weight;
    out.italic = font.italic;
    out.underline = font.underline;
    out.strikeOut = font.strikeOut;
    out.charSet = font.charSet;
    out.outPrecision = font.outPrecision;
    out.clipPrecision = font.clipPrecision;
    out.quality = font.quality;
    out.pitchAndFamily = font.pitchAndFamily;
    out.SetFaceName(font.faceName);
    return out;
}

void PVWFontMaintainer::SetFontRecord(const FontRecord& record) { record_ = record; }

void PVWFontMaintainer::SetFromText(const std::string& text) {
    FontRecord record;
    ParseFontRecord(std::string_view(text).substr(0, kFontTextLimit), record);
    SetFontRecord(record);
}

void PVWFontMaintainer::ApplyTo(ui::Control control) const {
    if (record_) control.SetFont(ToLogFont(record_->font));
}

bool PVWFontMaintainer::GetHeight(int& height) const {
    if (!record_) return false;
    height = record_->font.height;
    return true;
}
