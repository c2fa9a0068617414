#include "platform/ui/Image.h"

namespace ui {

Image::Image(int width, int height, Colour fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

}  // namespace ui
