#pragma once
// The drawing surface every painter of the program draws on: pens, brushes, fonts, text and
// mapping modes, as one interface over painting (windows, images) and recording.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/LogFont.h"
#include "platform/ui/Colour.h"
#include "platform/ui/Geometry.h"

namespace gdi {

using platform::LogFont;
using ui::Colour;
using ui::Point;
using ui::Rect;
using ui::Size;

enum class PenStyle { Solid, Dot, Null };

struct Pen {
    PenStyle style = PenStyle::Solid;
    int width = 1;
    Colour colour = 0;
    // The ends are cut square at the end points instead of rounded past them.
    bool flatEnds = false;
    friend bool operator==(const Pen&, const Pen&) = default;
};

// A solid brush of one colour, or the hollow brush that fills nothing.
struct Brush {
    bool hollow = false;
    Colour colour = 0;
    static Brush Solid(Colour colour) { return Brush{false, colour}; }
    static Brush Hollow() { return Brush{true, 0}; }
    friend bool operator==(const Brush&, const Brush&) = default;
};

// Where a text output point lies on the text, as the system's alignment flags combine.
enum TextAlign : unsigned {
    AlignLeft = 0,
    AlignRight = 2,
    AlignCentre = 6,
    AlignTop = 0,
    AlignBottom = 8,
    AlignBaseline = 24,
};
constexpr unsigned kHorizontalAlign = 6;
constexpr unsigned kVerticalAlign = 24;

enum class BackgroundMode { Transparent, Opaque };

// Which way a line of a drawing runs: its thickness lies across it (a spot is as thick as long).
enum class LineRun { Across, Down, Spot };

// Whether a line of that extent runs down the page: a spot runs the way it is longer.
constexpr bool RunsDown(LineRun run, double width, double height) {
    return run == LineRun::Down || (run == LineRun::Spot && height > width);
}

// Text (one unit a pixel, y down), twips (1440 a logical inch, y up) and anisotropic (the window
// extent spread over the viewport extent).
enum class MappingMode { Text, Twips, Anisotropic };

struct FontMetrics {
    int height = 0;
    int ascent = 0;
    int descent = 0;
};

// What a device tells of itself: dots per inch, the printable area in device units and where
// that area starts on the paper.
struct DeviceCaps {
    static constexpr int kScreenDpi = 96;
    int logPixelsX = kScreenDpi;
    int logPixelsY = kScreenDpi;
    int horzRes = 0;
    int vertRes = 0;
    int physicalOffsetX = 0;
    int physicalOffsetY = 0;
};

// A font at its design size, in font units: the em square (0 when the font has no design size,
// and the values are then at the font's own height), the advances of the 256 code page bytes,
// ascent, descent and the leading outside them. Layouts measure with these so that they break
// lines alike at every zoom and on paper.
struct DesignMetrics {
    int emSquare = 0;
    std::array<int, 256> advances{};
    int ascent = 0;
    int descent = 0;
    int leading = 0;
};

// Measures text in a font whose height is in device pixels.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual int Width(const LogFont& font, std::string_view text) const = 0;
    virtual FontMetrics Metrics(const LogFont& font) const = 0;
    virtual DesignMetrics Design(const LogFont& font) const = 0;
};

// Widths and metrics from the font height alone, the same on every machine: each character is
// half the height wide, the ascent four fifths of it.
class FixedTextMeasure : public TextMeasure {
public:
    static constexpr int kEmSquare = 1000;
    int Width(const LogFont& font, std::string_view text) const override;
    FontMetrics Metrics(const LogFont& font) const override;
    DesignMetrics Design(const LogFont& font) const override;
};

// The drawing surface every painter works through. Coordinates are logical units of the
// current mapping; the selected pen, brush and font work as the system's do.
class DeviceContext {
public:
    virtual ~DeviceContext();

    virtual void SelectFont(const LogFont& font) { state_.font = font; }
    void SelectPen(const Pen& pen) { state_.pen = pen; }
    void SelectBrush(const Brush& brush) { state_.brush = brush; }
    void SetTextColour(Colour colour) { state_.textColour = colour; }
    void SetBackground(Colour colour, BackgroundMode mode) {
        state_.background = colour;
        state_.backgroundMode = mode;
    }
    void SetTextAlign(unsigned align) { state_.align = align; }
    const LogFont& Font() const { return state_.font; }
    const Pen& CurrentPen() const { return state_.pen; }
    const Brush& CurrentBrush() const { return state_.brush; }
    Colour Background() const { return state_.background; }

    void MoveTo(Point point) { state_.position = point; }
    void LineTo(Point point);

    // Fills [left, right) x [top, bottom) without the pen.
    virtual void FillRect(const Rect& rect, const Brush& brush) = 0;
    // A line of a drawing (a rule, a bar, an outline) given as the rectangle it covers. Vector
    // devices record it as a stroke of its thickness, which viewers keep at any resolution; this
    // default does so. Devices with pixels keep it at least one pixel thick, widening every line
    // alike when the thinnest line of the drawing (thinnest, logical units on each axis) would be
    // thinner, so that the lines keep their ratio.
    virtual void FillLine(const Rect& rect, const Brush& brush, LineRun run, Size thinnest);
    // Outlined with the pen (inside the rectangle) and filled with the brush.
    virtual void Rectangle(const Rect& rect) = 0;
    virtual void RoundRect(const Rect& rect, Size corner) = 0;
    virtual void Ellipse(const Rect& rect) = 0;
    virtual void Polygon(std::span<const Point> points) = 0;
    virtual void Polyline(std::span<const Point> points) = 0;
    // The dotted focus outline: drawn over what lies beneath so that it shows on any colour.
    virtual void FocusRect(const Rect& rect) = 0;
    virtual void TextOut(Point point, std::string_view cp1252) = 0;
    virtual Size TextExtent(std::string_view cp1252) const = 0;
    virtual FontMetrics Metrics() const = 0;
    // The selected font at its design size.
    virtual DesignMetrics DesignFontMetrics() const = 0;
    virtual DeviceCaps Capabilities() const = 0;
    // Text written at the current position on the current alignment, which then moves past it;
    // with a box, opaque text fills the box with the background colour first and the text is
    // kept inside it.
    void TextOutAtPosition(std::string_view cp1252, const Rect* box = nullptr, bool opaque = false);
    // The text as it fits in that width in the selected font: whole, or cut with an ellipsis at
    // its end so that a reader sees it goes on.
    std::string Elided(std::string_view cp1252, int width) const;
    Point Position() const { return state_.position; }
    // Fills (union of include) minus (union of exclude).
    void FillRegion(std::span<const Rect> include, std::span<const Rect> exclude, const Brush& brush);
    // windowOrigin is the logical point that lands on the viewport origin, which is the device's
    // corner until SetViewportOrigin moves it.
    virtual void SetMapping(MappingMode mode, Size windowExtent, Size viewportExtent, Point windowOrigin) = 0;
    // Where the window origin lands, in device units.
    virtual void SetViewportOrigin(Point origin) = 0;
    virtual void IntersectClip(const Rect& rect) = 0;
    virtual void SaveState() { saved_.push_back(state_); }
    virtual void RestoreState() {
        if (saved_.empty()) return;
        state_ = saved_.back();
        saved_.pop_back();
    }

protected:
    struct State {
        LogFont font;
        Pen pen;
        Brush brush = Brush::Solid(ui::Rgb(255, 255, 255));
        Colour textColour = 0;
        Colour background = ui::Rgb(255, 255, 255);
        BackgroundMode backgroundMode = BackgroundMode::Opaque;
        unsigned align = AlignLeft | AlignTop;
        Point position;
    };
    const State& Current() const { return state_; }
    // Where text drawn at point with the current alignment starts, and its baseline, in logical units.
    Point TextOrigin(Point point, int width, const FontMetrics& metrics, int yDirection) const;

private:
    State state_;
    std::vector<State> saved_;
};

// The rectangles that cover (union of include) minus (union of exclude), without overlaps.
std::vector<Rect> RegionRects(std::span<const Rect> include, std::span<const Rect> exclude);

}  // namespace gdi
