#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "layout/LayoutGridSource.h"
#include "platform/gdi/DeviceContext.h"
#include "richtext/FormattedTextDocument.h"

// Lays a layout document out on pages. All arithmetic is in layout units (twips x 254) from
// design-size font metrics, so a layout breaks its lines alike at every zoom and on paper; only
// the finished line positions become device units.
namespace layout {

// Twips and points in layout units.
inline constexpr std::int64_t kUnitsPerTwip = 254;
inline constexpr std::int64_t kUnitsPerInch = 365760;

// One laid-out line. Vertical positions and the bounds and x are device units from the page's
// top-left corner; the column's left edge and width stay in layout units.
struct LineIndex {
    std::int32_t page = 0;
    std::int32_t line = 0;
    std::int32_t paragraph = 0;
    std::int32_t firstSegment = 0;
    std::int32_t firstChar = 0;
    std::int32_t endSegment = 0;
    std::int32_t endChar = 0;
    std::int32_t startPos = 0;
    std::int32_t endPos = 0;
    std::int32_t top = 0;
    std::int32_t baseline = 0;
    std::int32_t bottom = 0;
    std::int32_t leftBound = 0;
    std::int32_t x = 0;
    std::int32_t rightBound = 0;
    std::int32_t columnLeft = 0;
    std::int32_t columnWidth = 0;

    bool IsParagraphStart(std::int32_t position) const {
        return firstSegment == 0 && firstChar == 0 && startPos == position;
    }
    // One past the last segment holding a character of the line: a segment the line only reaches
    // the start of belongs to the next line.
    std::size_t SegmentsEnd() const { return static_cast<std::size_t>(endSegment) + (endChar > 0 ? 1 : 0); }
    friend bool operator==(const LineIndex&, const LineIndex&) = default;
};

// One page: its lines in the order they were laid out (a section's first column before its
// second).
struct PageIndex {
    std::vector<std::unique_ptr<LineIndex>> lines;
};
using PageIndexList = std::vector<std::unique_ptr<PageIndex>>;

// The metrics of the character format measured last.
struct FontMetricsCache {
    std::optional<CharFormat> format;
    std::int64_t ascent = 0;
    std::int64_t descent = 0;
    std::array<int, 256> widths{};
    // Layout units per width unit, kept as a fraction so that whole widths stay whole.
    std::int64_t widthNumerator = 0;
    std::int64_t widthDenominator = 1;
};

void MeasureFont(gdi::DeviceContext& dc, const CharFormat& format, FontMetricsCache& cache);
// The width in layout units of count bytes of text from first; 0x1E and 0x1F measure as braces.
double TextWidth(const FontMetricsCache& cache, const std::string& text, std::size_t first, std::size_t count);
// Two formats that look the same for typing.
bool SameCharFormat(const CharFormat& a, const CharFormat& b);

// The page geometry of the appearance settings, in layout units.
struct PageGeometry {
    std::int64_t paperWidth = 0;
    std::int64_t paperHeight = 0;
    std::int64_t marginLeft = 0;
    std::int64_t marginTop = 0;
    std::int64_t marginRight = 0;
    std::int64_t marginBottom = 0;
    static PageGeometry From(const LayoutGridSource& source);
};

// Lays the document out into pages (which must be empty) for a target of xScale and yScale
// twips per device unit, measuring on dc; kind chooses the grid picture's size, and maxGridSize
// receives the largest picture that fits a column and a page, in twips. Returns the document
// length it counted.
std::int32_t Paginate(gdi::DeviceContext& dc, const LayoutGridSource& source, FormattedTextDocument& document,
                      double xScale, double yScale, PageIndexList& pages, int kind, ui::Size* maxGridSize);

// The line whose start is the largest not above position (the last of equals); none without lines.
const LineIndex* FindLine(const PageIndexList& pages, std::int32_t position);

}  // namespace layout
