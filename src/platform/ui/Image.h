#pragma once
#include <cstddef>
#include <vector>

#include "platform/ui/Colour.h"

namespace ui {

// A picture in memory, one colour per pixel, rows from the top.
class Image {
public:
    Image() = default;
    Image(int width, int height, Colour fill = Rgb(255, 255, 255));

    int Width() const { return width_; }
    int Height() const { return height_; }
    Colour Pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    void SetPixel(int x, int y, Colour c) { pixels_[static_cast<std::size_t>(y) * width_ + x] = c; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Colour> pixels_;
};

// The program's pictures by resource id: a bitmap button shows the one that bears its id. Register
// them before the dialogs that show them are built.
void RegisterBitmap(int id, Image image);
// The picture registered for the id; null when there is none.
const Image* FindBitmap(int id);

}  // namespace ui
