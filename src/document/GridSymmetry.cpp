/*
 * Maps runs of cells, each held as two ends and a step, to their symmetric counterparts.
 * SymmetricExtents picks the images for the current symmetry type and returns the given run first,
 * followed by its images. AdjustExtentForMove works from that list, which is why its loops leave
 * out index 0.
 */
#include "document/Grid.h"

#include <algorithm>

// The grid's symmetry: the images of a run of cells under each rotation and mirror a symmetry
// type asks for, and the fitting of a moved light to its own image when it crosses an axis. The
// editing commands and the view's drag feedback both ask here, so what is shown is what is made.

namespace {
// SymmetricExtents sorts by these values, so their order decides which image AdjustExtentForMove
// tries first.
enum Image { R180, R90, R270, MV, MH, MD, MA };

// The first end maps to the first end, so an image may run backwards: on a 15 by 15 grid R180
// turns (0,0)-(4,0) with step (1,0) into (14,14)-(10,14) with step (-1,0). R90, R270, MD and MA
// swap x and y, so they need w == h to stay inside the grid.
Extent MapImage(Image image, const Extent& e, int w, int h) {
    switch (image) {
        case R180:
            return {w - 1 - e.x1, h - 1 - e.y1, w - 1 - e.x2, h - 1 - e.y2, -e.dx, -e.dy};
        case R90:
            return {e.y1, w - 1 - e.x1, e.y2, w - 1 - e.x2, e.dy, -e.dx};
        case R270:
            return {h - 1 - e.y1, e.x1, h - 1 - e.y2, e.x2, -e.dy, e.dx};
        case MV:
            return {w - 1 - e.x1, e.y1, w - 1 - e.x2, e.y2, -e.dx, e.dy};
        case MH:
            return {e.x1, h - 1 - e.y1, e.x2, h - 1 - e.y2, e.dx, -e.dy};
        case MD:
            return {e.y1, e.x1, e.y2, e.x2, e.dy, e.dx};
        case MA:
            return {h - 1 - e.y1, w - 1 - e.x1, h - 1 - e.y2, w - 1 - e.x2, -e.dy, -e.dx};
    }
    return e;
}

// The images each symmetry type calls for, in the order they are produced; the second
// list applies only to square grids.
struct SymmetryImages {
    std::vector<Image> always;
    std::vector<Image> square;
};

SymmetryImages ImagesOf(int type) {
    switch (type) {
        case 1:
            return {{R180}, {}};
        case 2:
            return {{R180}, {R90, R270}};
        case 3:
            return {{MV}, {}};
        case 4:
            return {{R180}, {MD, MA}};
        case 5:
            return {{R180, MV, MH}, {}};
        case 6:
            return {{R180, MV, MH}, {R90, R270, MD, MA}};
        case 7:
            return {{}, {MD}};
        case 8:
            return {{MH}, {}};
        case 9:
            return {{}, {MA}};
        default:
            return {};
    }
}
}  // namespace

std::vector<Extent> Grid::SymmetricExtents(const Extent& extent) const {
    const int type = SettingValue(GridSetting::SymmetryType);
    const bool square = width_ == height_;
    SymmetryImages images = ImagesOf(type);
    std::vector<Image> order = images.always;
    if (square) order.insert(order.end(), images.square.begin(), images.square.end());
    std::sort(order.begin(), order.end());
    // An image that falls on the run itself is still added, so callers must expect duplicates.
    std::vector<Extent> result{extent};
    for (Image image : order) result.push_back(MapImage(image, extent, width_, height_));
    if (ReversedLightsSuppressed()) NormaliseExtents(result);
    return result;
}

// Swapping one coordinate is enough for a straight run, as its other one is the same at both ends.
void Grid::NormaliseExtents(std::vector<Extent>& extents) {
    for (Extent& e : extents) {
        if (e.dx < 0) {
            std::swap(e.x1, e.x2);
            e.dx = -e.dx;
        }
        if (e.dy < 0) {
            std::swap(e.y1, e.y2);
            e.dy = -e.dy;
        }
    }
}

// Tests the first end only, along the run's own direction: with height 15 a down run matches at y1
// = 7, and an even size never matches. Type 3 does not flip y and type 8 does not flip x.
bool Grid::IsOnSymmetryAxis(const Extent& extent) const {
    const int type = SettingValue(GridSetting::SymmetryType);
    if (type == 0 || type == 7 || type == 9) return false;
    if (extent.dy != 0) return type != 3 && 2 * extent.y1 + 1 == height_;
    return type != 8 && 2 * extent.x1 + 1 == width_;
}

Extent Grid::AdjustExtentForMove(const Extent& extent, MoveAdjustment adjustment) const {
    if (adjustment == MoveAdjustment::AsGiven) return extent;
    const bool fromStart = adjustment == MoveAdjustment::EndMirrorsStart;
    if (fromStart || adjustment == MoveAdjustment::StartMirrorsEnd) {
        const int cx = fromStart ? extent.x1 : extent.x2;
        const int cy = fromStart ? extent.y1 : extent.y2;
        const Extent c{cx, cy, cx, cy, extent.dx, extent.dy};
        const std::vector<Extent> images = SymmetricExtents(c);
        // With type 1 and width 15, a run 3 to 12 in the middle row that keeps its start has its
        // image at 11, so it becomes 3 to 11.
        for (std::size_t i = images.size(); i-- > 1;) {
            const Extent& image = images[i];
            if (!extent.Contains(image.x1, image.y1) || image.IsAcross() != extent.IsAcross()) continue;
            // A down run in the middle column is its own image under MV; accepting that would cut
            // it to one cell.
            if (image == c && !IsOnSymmetryAxis(c)) continue;
            Extent result = extent;
            if (!fromStart) {
                result.x1 = image.x1;
                result.y1 = image.y1;
            } else {
                result.x2 = image.x1;
                result.y2 = image.y1;
            }
            return result;
        }
    }
    // Also reached when no image of the fixed end lies within the run. Without images the run
    // returns unchanged.
    Extent merged = extent;
    const std::vector<Extent> images = SymmetricExtents(extent);
    for (std::size_t i = images.size(); i-- > 1;) merged.Merge(images[i]);
    return merged;
}
