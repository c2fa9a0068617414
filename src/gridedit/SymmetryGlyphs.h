#pragma once
#include "platform/gdi/DeviceContext.h"

// The pictures of the ten symmetry types (commands and bitmap buttons 610 to 619): a small grid
// whose black cells are a seed pattern and the images the type makes of it, so each picture shows
// what the type keeps symmetric. Both the Grid Properties window and the Editing toolbar use them.
namespace gridedit {

constexpr int kSymmetryTypeCount = 10;
constexpr int kFirstSymmetryId = 610;
// The picture is square: 5 cells of 3 pixels and the lines between them.
constexpr int kSymmetryGlyphSize = 16;

// Draws the picture of the type with its top left corner at origin.
void DrawSymmetryGlyph(gdi::DeviceContext& dc, int type, gdi::Point origin);

// Registers the ten pictures as the bitmaps 610 to 619; later calls do nothing.
void RegisterSymmetryGlyphs();

}  // namespace gridedit
