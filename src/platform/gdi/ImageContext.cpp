#include "platform/gdi/ImageContext.h"

// A bitmap with a painter and a device context held together, so that a caller can draw a picture
// for export, the clipboard or a test with no window and take the image once done.

#include <QImage>
#include <optional>

#include "platform/gdi/PainterContext.h"
#include "platform/ui/QtText.h"

namespace gdi {

struct ImageContext::Impl {
    QImage image;
    std::optional<QPainter> painter;
    std::optional<PainterContext> context;
};

ImageContext::ImageContext(int width, int height, Colour fill, const TextMeasure* measure,
                           std::optional<DeviceCaps> caps)
    : impl_(std::make_unique<Impl>()) {
    impl_->image = QImage(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    impl_->image.fill(ui::detail::ToQColor(fill));
    impl_->painter.emplace(&impl_->image);
    impl_->context.emplace(*impl_->painter, measure, caps);
}

ImageContext::~ImageContext() = default;

DeviceContext& ImageContext::Context() { return *impl_->context; }

ui::Image ImageContext::Finish() {
    impl_->context.reset();
    if (impl_->painter) impl_->painter->end();
    impl_->painter.reset();
    const QImage& shot = impl_->image;
    ui::Image image(shot.width(), shot.height());
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb p = shot.pixel(x, y);
            image.SetPixel(x, y, ui::Rgb(qRed(p), qGreen(p), qBlue(p)));
        }
    }
    return image;
}

}  // namespace gdi
