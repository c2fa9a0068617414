#include "platform/gdi/DeviceContext.h"

#include <cstdlib>

namespace gdi {

namespace {

int Magnitude(const LogFont& font) { return std::abs(font.height) > 0 ? std::abs(font.height) : 16; }

}  // namespace

int FixedTextMeasure::Width(const LogFont& font, std::string_view text) const {
    const int each = font.width > 0 ? font.width : (Magnitude(font) + 1) / 2;
    return each * static_cast<int>(text.size());
}

FontMetrics FixedTextMeasure::Metrics(const LogFont& font) const {
    const int height = Magnitude(font);
    const int ascent = (height * 4 + 2) / 5;
    return FontMetrics{height, ascent, height - ascent};
}

DeviceContext::~DeviceContext() = default;

void DeviceContext::LineTo(Point point) {
    const Point line[2] = {state_.position, point};
    Polyline(line);
    state_.position = point;
}

Point DeviceContext::TextOrigin(Point point, int width, const FontMetrics& metrics, int yDirection) const {
    Point origin = point;
    switch (state_.align & kHorizontalAlign) {
        case AlignRight:
            origin.x -= width;
            break;
        case AlignCentre:
            origin.x -= width / 2;
            break;
        default:
            break;
    }
    switch (state_.align & kVerticalAlign) {
        case AlignBottom:
            origin.y -= yDirection * metrics.descent;
            break;
        case AlignBaseline:
            break;
        default:
            origin.y += yDirection * metrics.ascent;
            break;
    }
    return origin;
}

}  // namespace gdi
