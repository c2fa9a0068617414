#include "platform/ui/Image.h"

// Pictures in memory and the table of bitmaps by resource id, held as plain pixels so that the
// pictures the program registers at start-up need no toolkit until a dialog shows them.

#include <map>
#include <utility>

namespace ui {

namespace {

std::map<int, Image>& Bitmaps() {
    static std::map<int, Image> bitmaps;
    return bitmaps;
}

}  // namespace

Image::Image(int width, int height, Colour fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

void RegisterBitmap(int id, Image image) { Bitmaps().insert_or_assign(id, std::move(image)); }

const Image* FindBitmap(int id) {
    const auto found = Bitmaps().find(id);
    return found == Bitmaps().end() ? nullptr : &found->second;
}

}  // namespace ui
