#pragma once
#include "platform/gdi/DeviceContext.h"

// Small grid pictures for the buttons no theme icon fits. The ten symmetry types (commands and
// bitmap buttons 610 to 619): black cells of a seed pattern and the images the type makes of it, so
// each picture shows what the type keeps symmetric; both the Grid Properties window and the Editing
// toolbar use them. The six starting patterns (10140 to 10145): the blocks the pattern leaves.
namespace gridedit {

constexpr int kSymmetryTypeCount = 10;
constexpr int kFirstSymmetryId = 610;
// The picture is square: 5 cells of 3 pixels and the lines between them.
constexpr int kSymmetryGlyphSize = 16;

// Draws the picture of the type with its top left corner at origin.
void DrawSymmetryGlyph(gdi::DeviceContext& dc, int type, gdi::Point origin);

// Registers the ten pictures as the bitmaps 610 to 619; later calls do nothing.
void RegisterSymmetryGlyphs();

constexpr int kPatternCount = 6;
constexpr int kFirstPatternId = 10140;
// Registers the six pattern pictures as the bitmaps 10140 to 10145; later calls do nothing.
void RegisterPatternGlyphs();

// The three puzzle classes (bitmaps 13620 to 13622): a fully checked blocked grid, a blocked grid
// with alternate checking and a barred grid, as larger pictures of 9 x 9 cells.
constexpr int kPuzzleClassCount = 3;
constexpr int kFirstPuzzleClassId = 13620;
constexpr int kPuzzleClassGlyphSize = 37;
void RegisterPuzzleClassGlyphs();

}  // namespace gridedit
