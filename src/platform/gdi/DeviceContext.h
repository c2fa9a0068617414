#pragma once
// The drawing surface every painter of the program draws on: pens, brushes, fonts, text and
// mapping modes, as one interface over painting (windows, images) and recording.
#include <span>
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

// Text (one unit a pixel, y down), twips (1440 a logical inch, y up) and anisotropic (the window
// extent spread over the viewport extent).
enum class MappingMode { Text, Twips, Anisotropic };

struct FontMetrics {
    int height = 0;
    int ascent = 0;
    int descent = 0;
};

// Measures text in a font whose height is in device pixels.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual int Width(const LogFont& font, std::string_view text) const = 0;
    virtual FontMetrics Metrics(const LogFont& font) const = 0;
};

// Widths and metrics from the font height alone, the same on every machine: each character is
// half the height wide, the ascent four fifths of it.
class FixedTextMeasure : public TextMeasure {
public:
    int Width(const LogFont& font, std::string_view text) const override;
    FontMetrics Metrics(const LogFont& font) const override;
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

    void MoveTo(Point point) { state_.position = point; }
    void LineTo(Point point);

    // Fills [left, right) x [top, bottom) without the pen.
    virtual void FillRect(const Rect& rect, const Brush& brush) = 0;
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
    // The viewport origin stays at the device's corner; windowOrigin is the logical point there.
    virtual void SetMapping(MappingMode mode, Size windowExtent, Size viewportExtent, Point windowOrigin) = 0;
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

}  // namespace gdi
