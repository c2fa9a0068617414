#pragma once
#include <memory>
#include <optional>

#include "platform/gdi/DeviceContext.h"
#include "platform/ui/Image.h"

namespace gdi {

// A picture in memory drawn through a device context: bitmaps for export, the clipboard and tests.
// Given a printer's capabilities, it measures as that printer's context does, without a job.
class ImageContext {
public:
    ImageContext(int width, int height, Colour fill, const TextMeasure* measure = nullptr,
                 std::optional<DeviceCaps> caps = std::nullopt);
    ~ImageContext();
    ImageContext(const ImageContext&) = delete;
    ImageContext& operator=(const ImageContext&) = delete;

    DeviceContext& Context();
    // Ends the drawing and gives the picture; drawing afterwards is not possible.
    ui::Image Finish();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace gdi
