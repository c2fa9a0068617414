#pragma once
#include <cstdint>

namespace ui {

// The system's colour value: 0x00BBGGRR.
using Colour = std::uint32_t;

constexpr Colour Rgb(int red, int green, int blue) {
    return static_cast<Colour>((red & 0xff) | ((green & 0xff) << 8) | ((blue & 0xff) << 16));
}
constexpr int RedOf(Colour c) { return static_cast<int>(c & 0xff); }
constexpr int GreenOf(Colour c) { return static_cast<int>((c >> 8) & 0xff); }
constexpr int BlueOf(Colour c) { return static_cast<int>((c >> 16) & 0xff); }

// The desktop's standard colour scheme, which the owner-drawn windows paint with.
namespace syscolour {
constexpr Colour Window = Rgb(255, 255, 255);
constexpr Colour WindowText = Rgb(0, 0, 0);
constexpr Colour Highlight = Rgb(0, 120, 215);
constexpr Colour HighlightText = Rgb(255, 255, 255);
constexpr Colour ButtonFace = Rgb(240, 240, 240);
constexpr Colour ButtonShadow = Rgb(160, 160, 160);
constexpr Colour ButtonHighlight = Rgb(255, 255, 255);
constexpr Colour ButtonText = Rgb(0, 0, 0);
constexpr Colour InfoBackground = Rgb(255, 255, 225);
}  // namespace syscolour

}  // namespace ui
