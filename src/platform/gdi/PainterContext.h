#pragma once
// The toolkit side of drawing, shared by the drawing layer's own sources only.
#include <QPainter>
#include <optional>
#include <vector>

#include "platform/gdi/DeviceContext.h"

namespace gdi {

// Draws through a toolkit painter: the window and image targets. Fonts are toolkit fonts of the
// record's face at the mapped height; a measure, when given, replaces the toolkit's metrics.
// A printer, or a preview that draws a printer's page, gives its capabilities: twips then map at
// its resolution, and the painter's own transformation takes the page onto the window.
class PainterContext : public DeviceContext {
public:
    explicit PainterContext(QPainter& painter, const TextMeasure* measure = nullptr,
                            std::optional<DeviceCaps> caps = std::nullopt);

    void FillRect(const Rect& rect, const Brush& brush) override;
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
    DesignMetrics DesignFontMetrics() const override;
    DeviceCaps Capabilities() const override;
    void SetMapping(MappingMode mode, Size windowExtent, Size viewportExtent, Point windowOrigin) override;
    void SetViewportOrigin(Point origin) override { mapping_.viewport = origin; }
    void IntersectClip(const Rect& rect) override;
    void SaveState() override;
    void RestoreState() override;

private:
    QPointF ToDevice(Point point) const;
    QRectF ToDevice(const Rect& rect) const;
    // Where the painter records instead of filling pixels (a PDF or a picture).
    bool DrawsVectors() const;
    LogFont DeviceFont() const;
    void UseOutline();

    QPainter& painter_;
    const TextMeasure* measure_;
    std::optional<DeviceCaps> caps_;
    struct Mapping {
        double scaleX = 1.0;
        double scaleY = 1.0;
        Point origin;
        Point viewport;
    };
    Mapping mapping_;
    std::vector<Mapping> savedMappings_;
};

}  // namespace gdi
