/*
 * Turns a rule saying which cells are black into a small bitmap for each button picture. Symmetry
 * types and starting patterns hand such a rule to one painter of 5 by 5 cells; puzzle classes have
 * a painter of 9 by 9 cells, which also lays bars over the cell borders for the barred class. Each
 * register function returns at once when the lowest id of its set is found; otherwise it draws the
 * whole set, each picture in a fresh ImageContext, and registers the finished images.
 */
#include "gridedit/SymmetryGlyphs.h"

// The small grid pictures drawn by the program for the symmetry types, starting patterns and puzzle
// classes, because no theme icon shows what a symmetry keeps; each is drawn once and registered as
// the bitmap its buttons show.

#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "document/Grid.h"
#include "platform/gdi/ImageContext.h"
#include "platform/ui/Image.h"

namespace gridedit {

namespace {

constexpr int kCells = 5;
constexpr int kLast = kCells - 1;
// Together with kCells this fixes the glyph size: 5 cells of 3 pixels and one closing line make
// 16, so a change here needs one in kSymmetryGlyphSize.
constexpr int kCellPixels = 3;
constexpr ui::Colour kLine = ui::Rgb(128, 128, 128);
constexpr ui::Colour kWhite = ui::Rgb(255, 255, 255);
constexpr ui::Colour kBlack = ui::Rgb(0, 0, 0);

using CellPoint = std::pair<int, int>;  // column, row

// Two black cells whose images differ for every type, so that no two pictures look alike.
const CellPoint kSeed[] = {{0, 1}, {1, 1}};

enum Image { R180, R90, R270, MV, MH, MD, MA };

// Each case keeps both coordinates within 0 to kLast. The seed cell (0, 1) goes to (4, 3) under
// R180, to (1, 4) under R90 and to (1, 0) under MD, which swaps column and row.
CellPoint Map(Image image, CellPoint c) {
    const auto [x, y] = c;
    switch (image) {
        case R180:
            return {kLast - x, kLast - y};
        case R90:
            return {y, kLast - x};
        case R270:
            return {kLast - y, x};
        case MV:
            return {kLast - x, y};
        case MH:
            return {x, kLast - y};
        case MD:
            return {y, x};
        case MA:
            return {kLast - y, kLast - x};
    }
    return c;
}

// The images each type makes on a square grid.
std::vector<Image> ImagesOf(int type) {
    // Each list must be complete, since the caller maps only the seed cells and never maps an
    // image again: type 2 names all three turns, not just R90. Type 0 falls to the default and
    // shows the seed alone.
    switch (type) {
        case 1:
            return {R180};
        case 2:
            return {R180, R90, R270};
        case 3:
            return {MV};
        case 4:
            return {R180, MD, MA};
        case 5:
            return {R180, MV, MH};
        case 6:
            return {R180, MV, MH, R90, R270, MD, MA};
        case 7:
            return {MD};
        case 8:
            return {MH};
        case 9:
            return {MA};
        default:
            return {};
    }
}

}  // namespace

namespace {

void DrawCellGlyph(gdi::DeviceContext& dc, const std::function<bool(int, int)>& isBlack, gdi::Point origin) {
    const int size = kSymmetryGlyphSize;
    // The whole square takes the line colour first, and the cells painted over it leave the lines
    // standing. At origin 0 the last cell covers pixels 13 and 14, which leaves pixel 15 as the
    // closing line.
    dc.FillRect(gdi::Rect{origin.x, origin.y, origin.x + size, origin.y + size}, gdi::Brush::Solid(kLine));
    for (int row = 0; row < kCells; ++row) {
        for (int column = 0; column < kCells; ++column) {
            const int left = origin.x + 1 + column * kCellPixels;
            const int top = origin.y + 1 + row * kCellPixels;
            // Each cell leaves its right and bottom pixel to the line after it.
            dc.FillRect(gdi::Rect{left, top, left + kCellPixels - 1, top + kCellPixels - 1},
                        gdi::Brush::Solid(isBlack(column, row) ? kBlack : kWhite));
        }
    }
}

}  // namespace

void DrawSymmetryGlyph(gdi::DeviceContext& dc, int type, gdi::Point origin) {
    // The set absorbs cells that several images share. For type 6 the seed (0, 1) gives eight
    // cells but (1, 1) only four, so twelve are black.
    std::set<CellPoint> black(std::begin(kSeed), std::end(kSeed));
    for (const Image image : ImagesOf(type)) {
        for (const CellPoint& seed : kSeed) black.insert(Map(image, seed));
    }
    DrawCellGlyph(
        dc,
        [&](int column, int row) {
            return black.contains({column, row});
        },
        origin);
}

void RegisterPatternGlyphs() {
    if (ui::FindBitmap(kFirstPatternId) != nullptr) return;
    for (int pattern = 0; pattern < kPatternCount; ++pattern) {
        gdi::ImageContext picture(kSymmetryGlyphSize, kSymmetryGlyphSize, kWhite);
        DrawCellGlyph(
            picture.Context(),
            [pattern](int column, int row) {
                // Grid is asked with numbers from 1, while the painter counts from 0. A cell is
                // black only where the pattern chose neither its row nor its column.
                return !Grid::PatternRowChosen(pattern, row + 1) && !Grid::PatternColumnChosen(pattern, column + 1);
            },
            gdi::Point{0, 0});
        ui::RegisterBitmap(kFirstPatternId + pattern, picture.Finish());
    }
}

namespace {

constexpr int kClassCells = 9;
constexpr int kClassCellPixels = 4;

// Blocks of the fully checked grid: '#' a block, symmetric under a half turn.
const char* const kCheckedBlocks[kClassCells] = {
    "....#....", "....#....", ".........", "##.....##", "...#.#...", "##.....##", ".........", "....#....", "....#....",
};

// Bars of the barred grid: a cell and whether the bar stands on its right (else below it).
struct Bar {
    int column;
    int row;
    bool right;
};
constexpr Bar kBars[] = {{2, 0, true}, {5, 1, false}, {0, 3, false}, {3, 4, true},
                         {4, 4, true}, {8, 5, false}, {3, 7, false}, {5, 8, true}};

bool IsClassBlock(int puzzleClass, int column, int row) {
    switch (puzzleClass) {
        case 0:
            return kCheckedBlocks[row][column] == '#';
        case 1:
            // Counted from 0, the odd rows and columns are 1, 3, 5 and 7, so 16 single blocks
            // stand apart from each other and off the edge.
            return row % 2 == 1 && column % 2 == 1;
        default:
            return false;
    }
}

ui::Image PuzzleClassGlyph(int puzzleClass) {
    gdi::ImageContext picture(kPuzzleClassGlyphSize, kPuzzleClassGlyphSize, kWhite);
    gdi::DeviceContext& dc = picture.Context();
    dc.FillRect(gdi::Rect{0, 0, kPuzzleClassGlyphSize, kPuzzleClassGlyphSize}, gdi::Brush::Solid(kLine));
    for (int row = 0; row < kClassCells; ++row) {
        for (int column = 0; column < kClassCells; ++column) {
            const int left = 1 + column * kClassCellPixels;
            const int top = 1 + row * kClassCellPixels;
            dc.FillRect(gdi::Rect{left, top, left + kClassCellPixels - 1, top + kClassCellPixels - 1},
                        gdi::Brush::Solid(IsClassBlock(puzzleClass, column, row) ? kBlack : kWhite));
        }
    }
    // Bars come after the cells because each is 3 pixels thick around a line of 1 pixel and so
    // covers a pixel of the cells on both sides. The bar right of cell (2, 0) covers x 11 to 13
    // around the line at 12, and y 0 to 4. One on the outer right or bottom edge would run past
    // the picture, so kBars keeps to inner borders.
    if (puzzleClass == 2) {
        for (const Bar& bar : kBars) {
            const int left = bar.right ? (bar.column + 1) * kClassCellPixels - 1 : bar.column * kClassCellPixels;
            const int top = bar.right ? bar.row * kClassCellPixels : (bar.row + 1) * kClassCellPixels - 1;
            const int width = bar.right ? 3 : kClassCellPixels + 1;
            const int height = bar.right ? kClassCellPixels + 1 : 3;
            dc.FillRect(gdi::Rect{left, top, left + width, top + height}, gdi::Brush::Solid(kBlack));
        }
    }
    return picture.Finish();
}

}  // namespace

void RegisterPuzzleClassGlyphs() {
    if (ui::FindBitmap(kFirstPuzzleClassId) != nullptr) return;
    for (int puzzleClass = 0; puzzleClass < kPuzzleClassCount; ++puzzleClass)
        ui::RegisterBitmap(kFirstPuzzleClassId + puzzleClass, PuzzleClassGlyph(puzzleClass));
}

void RegisterSymmetryGlyphs() {
    if (ui::FindBitmap(kFirstSymmetryId) != nullptr) return;
    for (int type = 0; type < kSymmetryTypeCount; ++type) {
        gdi::ImageContext picture(kSymmetryGlyphSize, kSymmetryGlyphSize, kWhite);
        DrawSymmetryGlyph(picture.Context(), type, gdi::Point{0, 0});
        ui::RegisterBitmap(kFirstSymmetryId + type, picture.Finish());
    }
}

}  // namespace gridedit
