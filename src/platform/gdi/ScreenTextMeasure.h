#pragma once
#include <memory>

#include "platform/gdi/DeviceContext.h"

namespace gdi {

// Widths and metrics of text in the screen's fonts, as the windows draw it.
class ScreenTextMeasure : public TextMeasure {
public:
    ScreenTextMeasure();
    ~ScreenTextMeasure() override;

    int Width(const LogFont& font, std::string_view text) const override;
    FontMetrics Metrics(const LogFont& font) const override;
    DesignMetrics Design(const LogFont& font) const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace gdi
