/*
 * Builds shared drawing operations from primitives that each device supplies, such as FillRect,
 * Polyline, TextOut and TextExtent. Several methods change state_ for a moment, call a primitive
 * and put the state back, so a device must read the pen and background mode from the current state
 * at each call. RegionRects needs no device: it cuts two lists of rectangles into disjoint pieces,
 * which FillRegion fills one by one. FixedTextMeasure works by arithmetic alone.
 */
#include "platform/gdi/DeviceContext.h"

// What every device context can do in terms of its own primitives: positioned and clipped text,
// thick lines as square-ended strokes, regions as rectangles, and the fixed text measure that lets
// tests lay out text without fonts.

#include <algorithm>
#include <cstdlib>

namespace gdi {

namespace {

// The sign of the height is dropped, and a height of 0 counts as 16.
int Magnitude(const LogFont& font) { return std::abs(font.height) > 0 ? std::abs(font.height) : 16; }

}  // namespace

int FixedTextMeasure::Width(const LogFont& font, std::string_view text) const {
    // A width set in the font wins; otherwise half the height, rounded up: height -13 gives 7 a
    // byte, so "abc" is 21 wide.
    const int each = font.width > 0 ? font.width : (Magnitude(font) + 1) / 2;
    return each * static_cast<int>(text.size());
}

FontMetrics FixedTextMeasure::Metrics(const LogFont& font) const {
    const int height = Magnitude(font);
    // Rounded to the nearest: height 16 gives ascent 13. The descent is the rest, 3, so the two
    // add up to the height.
    const int ascent = (height * 4 + 2) / 5;
    return FontMetrics{height, ascent, height - ascent};
}

DesignMetrics FixedTextMeasure::Design(const LogFont&) const {
    DesignMetrics design;
    design.emSquare = kEmSquare;
    design.advances.fill(kEmSquare / 2);
    design.ascent = kEmSquare * 4 / 5;
    design.descent = kEmSquare - design.ascent;
    return design;
}

DeviceContext::~DeviceContext() = default;

void DeviceContext::TextOutAtPosition(std::string_view cp1252, const Rect* box, bool opaque) {
    const State before = state_;
    if (box != nullptr && opaque) FillRect(*box, Brush::Solid(state_.background));
    if (box != nullptr) {
        SaveState();
        IntersectClip(*box);
    }
    // Any background wanted has been filled above, so TextOut must not paint its own.
    state_.backgroundMode = BackgroundMode::Transparent;
    TextOut(state_.position, cp1252);
    if (box != nullptr) RestoreState();
    const int width = TextExtent(cp1252).width;
    // Without a box nothing else brings the background mode back. The position then moves by the
    // full width, even where the box cut the text: from x 10, text 30 wide ends at 40.
    state_ = before;
    state_.position.x += width;
}

std::string DeviceContext::Elided(std::string_view cp1252, int width) const {
    constexpr char kEllipsis = '\x85';
    if (TextExtent(cp1252).width <= width) return std::string(cp1252);
    // The longest head that still fits with the ellipsis after it.
    std::size_t low = 0;
    std::size_t high = cp1252.size();
    while (low < high) {
        // Rounded up so that the search ends: with low 4 and high 5, rounding down would try 4 for
        // ever. The search relies on longer heads not being narrower.
        const std::size_t middle = (low + high + 1) / 2;
        if (TextExtent(std::string(cp1252.substr(0, middle)) + kEllipsis).width <= width)
            low = middle;
        else
            high = middle - 1;
    }
    // When not even one character fits beside it, the ellipsis comes back alone, though it may be
    // wider than the width asked for.
    return std::string(cp1252.substr(0, low)) + kEllipsis;
}

void DeviceContext::FillLine(const Rect& rect, const Brush& brush, LineRun run, Size /*thinnest*/) {
    const int left = std::min(rect.left, rect.right), right = std::max(rect.left, rect.right);
    const int top = std::min(rect.top, rect.bottom), bottom = std::max(rect.top, rect.bottom);
    if (brush.hollow || left == right || top == bottom) return;
    const bool down = RunsDown(run, right - left, bottom - top);
    std::array<Point, 2> ends;
    int thickness = 0;
    if (down) {
        const int middle = (left + right) / 2;
        ends = {Point{middle, top}, Point{middle, bottom}};
        thickness = right - left;
    } else {
        const int middle = (top + bottom) / 2;
        ends = {Point{left, middle}, Point{right, middle}};
        thickness = bottom - top;
    }
    const Pen saved = state_.pen;
    // Flat ends keep the stroke inside the rectangle's length. A rectangle from (10, 0) to (14,
    // 100) running down becomes a line from (12, 0) to (12, 100), 4 thick.
    state_.pen = Pen{PenStyle::Solid, thickness, brush.colour, true};
    Polyline(ends);
    state_.pen = saved;
}

void DeviceContext::FillRegion(std::span<const Rect> include, std::span<const Rect> exclude, const Brush& brush) {
    for (const Rect& rect : RegionRects(include, exclude)) FillRect(rect, brush);
}

namespace {

// Right and bottom edges are outside, so touching rectangles share no point. RegionRects tests
// just a cell's top left corner, which is enough because no edge runs through a cell.
bool Covers(std::span<const Rect> rects, int x, int y) {
    return std::any_of(rects.begin(), rects.end(),
                       [&](const Rect& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; });
}

std::vector<int> Edges(std::span<const Rect> include, std::span<const Rect> exclude, bool vertical) {
    std::vector<int> edges;
    for (auto list : {include, exclude})
        for (const Rect& r : list) {
            edges.push_back(vertical ? r.top : r.left);
            edges.push_back(vertical ? r.bottom : r.right);
        }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    return edges;
}

}  // namespace

// Include (0, 0, 10, 10) without (4, 4, 6, 10) has cuts at x 0, 4, 6, 10 and y 0, 4, 10. The upper
// band gives one run, 0 to 10; the lower gives 0 to 4 and 6 to 10, which match nothing above, so
// three rectangles result.
std::vector<Rect> RegionRects(std::span<const Rect> include, std::span<const Rect> exclude) {
    // The plane is cut at every edge; each band's covered cells join into runs, and a run that
    // continues one of the band above grows that rectangle downwards.
    const std::vector<int> xs = Edges(include, exclude, false);
    const std::vector<int> ys = Edges(include, exclude, true);
    std::vector<Rect> result;
    std::vector<std::size_t> open;  // rectangles that reach the bottom of the previous band
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
        std::vector<std::size_t> next;
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            if (!Covers(include, xs[i], ys[j]) || Covers(exclude, xs[i], ys[j])) continue;
            std::size_t k = i;
            while (k + 2 < xs.size() && Covers(include, xs[k + 1], ys[j]) && !Covers(exclude, xs[k + 1], ys[j])) ++k;
            const Rect run{xs[i], ys[j], xs[k + 1], ys[j + 1]};
            // Growing needs the same left and right edges, or the rectangle would cover cells
            // outside the run. Indices are kept because push_back may move the elements.
            const auto above = std::find_if(open.begin(), open.end(), [&](std::size_t r) {
                return result[r].left == run.left && result[r].right == run.right && result[r].bottom == run.top;
            });
            if (above != open.end()) {
                result[*above].bottom = run.bottom;
                next.push_back(*above);
            } else {
                result.push_back(run);
                next.push_back(result.size() - 1);
            }
            i = k;
        }
        open = std::move(next);
    }
    return result;
}

void DeviceContext::LineTo(Point point) {
    const Point line[2] = {state_.position, point};
    Polyline(line);
    state_.position = point;
}

Point DeviceContext::TextOrigin(Point point, int width, const FontMetrics& metrics, int yDirection) const {
    Point origin = point;
    // The masked value is compared whole, since centre contains the bit of right and baseline that
    // of bottom. The result lies on the baseline: centred and bottom-aligned at (100, 50), width
    // 30, descent 3 and yDirection 1 give (85, 47).
    switch (state_.align & kHorizontalAlign) {
        case AlignRight:
            origin.x -= width;
            break;
        case AlignCentre:
            origin.x -= width / 2;
            break;
        default:
            break;
    }
    switch (state_.align & kVerticalAlign) {
        case AlignBottom:
            origin.y -= yDirection * metrics.descent;
            break;
        case AlignBaseline:
            break;
        default:
            origin.y += yDirection * metrics.ascent;
            break;
    }
    return origin;
}

}  // namespace gdi
