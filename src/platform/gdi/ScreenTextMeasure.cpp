#include "platform/gdi/ScreenTextMeasure.h"

// Text measured in the screen's fonts through a one-pixel image, so that layouts and lists can ask
// for widths without a window of their own.

#include "platform/gdi/ImageContext.h"

namespace gdi {

// A one-pixel picture drawn in the screen's fonts answers every question.
struct ScreenTextMeasure::Impl {
    ImageContext image{1, 1, ui::Rgb(255, 255, 255)};

    DeviceContext& With(const LogFont& font) {
        DeviceContext& dc = image.Context();
        dc.SelectFont(font);
        return dc;
    }
};

ScreenTextMeasure::ScreenTextMeasure() : impl_(std::make_unique<Impl>()) {}

ScreenTextMeasure::~ScreenTextMeasure() = default;

int ScreenTextMeasure::Width(const LogFont& font, std::string_view text) const {
    return impl_->With(font).TextExtent(text).width;
}

FontMetrics ScreenTextMeasure::Metrics(const LogFont& font) const { return impl_->With(font).Metrics(); }

DesignMetrics ScreenTextMeasure::Design(const LogFont& font) const { return impl_->With(font).DesignFontMetrics(); }

}  // namespace gdi
