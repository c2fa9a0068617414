#pragma once
#include <string>
#include <vector>

#include "platform/gdi/DeviceContext.h"

namespace gdi {

// A device context that keeps its drawing calls instead of drawing: tests read them back, and
// writers of picture formats replay them. Text is measured with fixed metrics.
class RecordingContext : public DeviceContext {
public:
    enum class Op {
        FillRect,
        FillLine,
        Rectangle,
        RoundRect,
        Ellipse,
        Polygon,
        Polyline,
        FocusRect,
        TextOut,
        Mapping,
        Viewport,
        Clip
    };

    struct Call {
        Op op = Op::FillRect;
        Rect rect;
        std::vector<Point> points;
        std::string text;
        Colour colour = 0;    // fill colour, or the text colour of a text
        Pen pen;              // outlines: the pen in use
        Brush brush;          // outlines: the brush in use
        LogFont font;         // texts: the font in use
        unsigned align = 0;   // texts: the alignment in use
        bool opaque = false;  // texts: drawn on a box of the background colour
        Colour background = 0;
    };

    void FillRect(const Rect& rect, const Brush& brush) override;
    // Kept as the rectangle it covers, with the line's colour.
    void FillLine(const Rect& rect, const Brush& brush, LineRun run, Size thinnest) override;
    void Rectangle(const Rect& rect) override;
    void RoundRect(const Rect& rect, Size corner) override;
    void Ellipse(const Rect& rect) override;
    void Polygon(std::span<const Point> points) override;
    void Polyline(std::span<const Point> points) override;
    void FocusRect(const Rect& rect) override;
    void TextOut(Point point, std::string_view cp1252) override;
    Size TextExtent(std::string_view cp1252) const override;
    FontMetrics Metrics() const override;
    DesignMetrics DesignFontMetrics() const override { return measure_.Design(Font()); }
    DeviceCaps Capabilities() const override { return caps_; }
    void SetCapabilities(const DeviceCaps& caps) { caps_ = caps; }
    void SetMapping(MappingMode mode, Size windowExtent, Size viewportExtent, Point windowOrigin) override;
    void SetViewportOrigin(Point origin) override;
    void IntersectClip(const Rect& rect) override;

    const std::vector<Call>& Calls() const { return calls_; }
    void Clear() { calls_.clear(); }
    MappingMode Mapping() const { return mapping_; }

private:
    Call Outline(Op op, const Rect& rect) const;

    std::vector<Call> calls_;
    FixedTextMeasure measure_;
    MappingMode mapping_ = MappingMode::Text;
    DeviceCaps caps_;
};

}  // namespace gdi
