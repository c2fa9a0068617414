/*
 * Drawing calls map logical coordinates through mapping_ into the painter's and draw with a pen,
 * brush or font passed in or taken from the state the base class keeps. Text goes the other way as
 * well: it is measured with the font at device size and the result divided back to logical units,
 * so callers lay out in the units they draw in. Rectangles are snapped to whole units, while
 * FillLine chooses between a stroke for vector engines and snapped pixels for the rest. SaveState
 * and RestoreState must be paired, as they keep the base state, the mapping and the painter in
 * step.
 */
#include "platform/gdi/PainterContext.h"

// The device context on a toolkit painter, the one every window, image, preview and printed page
// draws through: mapping modes turned into the painter's coordinates, fonts made at the mapped
// height, and thick lines kept at their given width on pixels and vectors alike.

#include <QFontMetrics>
#include <QPaintEngine>
#include <QPolygonF>
#include <QRawFont>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <tuple>
#include <utility>

#include "platform/ui/QtText.h"

namespace gdi {

namespace {

constexpr double kTwipsPerInch = 1440.0;

QPolygonF ToPolygon(std::span<const Point> points, const std::function<QPointF(Point)>& map) {
    QPolygonF polygon;
    // Half a unit, added after mapping, moves each point to the middle of its pixel: 10 becomes
    // 10.5, and a one-unit pen covers pixel 10 and not the border between two.
    for (const Point& p : points) polygon << map(p) + QPointF(0.5, 0.5);
    return polygon;
}

}  // namespace

PainterContext::PainterContext(QPainter& painter, const TextMeasure* measure, std::optional<DeviceCaps> caps)
    : painter_(painter), measure_(measure), caps_(caps) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
}

QPointF PainterContext::ToDevice(Point point) const {
    return QPointF((point.x - mapping_.origin.x) * mapping_.scaleX + mapping_.viewport.x,
                   (point.y - mapping_.origin.y) * mapping_.scaleY + mapping_.viewport.y);
}

// Corners are put in order, since a negative scale swaps top and bottom. Rounding edges, not
// sizes, lets two rectangles that share a logical edge share the device edge too, without gap or
// overlap.
QRectF PainterContext::ToDevice(const Rect& rect) const {
    const QPointF a = ToDevice(Point{rect.left, rect.top});
    const QPointF b = ToDevice(Point{rect.right, rect.bottom});
    const QPointF topLeft(std::round(std::min(a.x(), b.x())), std::round(std::min(a.y(), b.y())));
    const QPointF bottomRight(std::round(std::max(a.x(), b.x())), std::round(std::max(a.y(), b.y())));
    return QRectF(topLeft, bottomRight);
}

LogFont PainterContext::DeviceFont() const {
    LogFont font = Font();
    // The absolute scale keeps the sign of the height as given: -240 at a scale of -1/15 becomes
    // -16, not 16.
    font.height = static_cast<int>(std::lround(font.height * std::abs(mapping_.scaleY)));
    font.width = static_cast<int>(std::lround(font.width * std::abs(mapping_.scaleX)));
    return font;
}

void PainterContext::UseOutline() {
    const Pen& pen = CurrentPen();
    if (pen.style == PenStyle::Null) {
        painter_.setPen(Qt::NoPen);
    } else {
        // The width is in logical units like every other length drawn here, so that a ring on a
        // picture mapped from twips is as thin as the rules beside it; never below one unit.
        const double width = pen.width * (std::abs(mapping_.scaleX) + std::abs(mapping_.scaleY)) / 2;
        QPen q(ui::detail::ToQColor(pen.colour));
        q.setWidthF(std::max(1.0, width));
        q.setStyle(pen.style == PenStyle::Dot ? Qt::DotLine : Qt::SolidLine);
        q.setJoinStyle(Qt::MiterJoin);
        painter_.setPen(q);
    }
    const Brush& brush = CurrentBrush();
    if (brush.hollow)
        painter_.setBrush(Qt::NoBrush);
    else
        painter_.setBrush(ui::detail::ToQColor(brush.colour));
}

void PainterContext::FillRect(const Rect& rect, const Brush& brush) {
    if (brush.hollow) return;
    const QRectF device = ToDevice(rect);
    // Rounding can leave a thin rectangle without area: one from 0 to 5 at 1/15 spans 0 to 0.33
    // and is dropped. FillLine keeps such a line visible on pixels.
    if (device.isEmpty()) return;
    painter_.fillRect(device, ui::detail::ToQColor(brush.colour));
}

bool PainterContext::DrawsVectors() const {
    const QPaintEngine* engine = painter_.paintEngine();
    if (engine == nullptr) return false;
    const QPaintEngine::Type type = engine->type();
    return type == QPaintEngine::Pdf || type == QPaintEngine::Picture || type == QPaintEngine::SVG;
}

void PainterContext::FillLine(const Rect& rect, const Brush& brush, LineRun run, Size thinnest) {
    if (brush.hollow) return;
    if (DrawsVectors()) {
        // The stroke goes through the toolkit pen, whose width is in device units: mapping the
        // line's ends and width here keeps it the thickness it was given.
        const QPointF a = ToDevice(Point{rect.left, rect.top});
        const QPointF b = ToDevice(Point{rect.right, rect.bottom});
        const QRectF line = QRectF(a, b).normalized();
        if (line.isEmpty()) return;
        const bool down = RunsDown(run, line.width(), line.height());
        QPen pen(ui::detail::ToQColor(brush.colour), down ? line.width() : line.height(), Qt::SolidLine, Qt::FlatCap);
        painter_.save();
        painter_.setPen(pen);
        if (down)
            painter_.drawLine(QPointF(line.center().x(), line.top()), QPointF(line.center().x(), line.bottom()));
        else
            painter_.drawLine(QPointF(line.left(), line.center().y()), QPointF(line.right(), line.center().y()));
        painter_.restore();
        return;
    }
    // On pixels: the line in the painter's device pixels, widened by the factor that brings the
    // thinnest line of the drawing to one pixel, then snapped to whole pixels, one at least.
    const QTransform toPixels = painter_.combinedTransform();
    const QPointF a = toPixels.map(ToDevice(Point{rect.left, rect.top}));
    const QPointF b = toPixels.map(ToDevice(Point{rect.right, rect.bottom}));
    QRectF pixels = QRectF(a, b).normalized();
    if (pixels.isEmpty()) return;
    // Widths are divided by the thinnest line's width in pixels, around the middle, so that lines
    // keep their proportions. With thinnest 0.5, a line from 10 to 11.5 becomes 9.25 to 12.25, and
    // snapping makes that 9 to 12. At zero, or from one pixel on, nothing is widened.
    const auto widen = [](double low, double high, double thinnest) {
        if (thinnest <= 0.0 || thinnest >= 1.0) return std::pair{low, high};
        const double middle = (low + high) / 2;
        const double half = (high - low) / thinnest / 2;
        return std::pair{middle - half, middle + half};
    };
    // A line from 10.1 to 10.4 rounds to 10 at both ends; it then gets the pixel its middle lies
    // in, 10 to 11.
    const auto snap = [](double low, double high) {
        double first = std::round(low);
        double last = std::round(high);
        if (last <= first) {
            first = std::floor((low + high) / 2);
            last = first + 1;
        }
        return std::pair{first, last};
    };
    double left = pixels.left(), right = pixels.right(), top = pixels.top(), bottom = pixels.bottom();
    // Widened across its thickness only, so a line keeps its length; a run that is neither Across
    // nor Down is widened both ways.
    if (run != LineRun::Across)
        std::tie(left, right) = widen(left, right, std::abs(thinnest.width * mapping_.scaleX * toPixels.m11()));
    if (run != LineRun::Down)
        std::tie(top, bottom) = widen(top, bottom, std::abs(thinnest.height * mapping_.scaleY * toPixels.m22()));
    std::tie(left, right) = snap(left, right);
    std::tie(top, bottom) = snap(top, bottom);
    painter_.save();
    // The rectangle is already in pixels, and the painter's transform would be applied a second
    // time.
    painter_.resetTransform();
    painter_.fillRect(QRectF(QPointF(left, top), QPointF(right, bottom)), ui::detail::ToQColor(brush.colour));
    painter_.restore();
}

void PainterContext::Rectangle(const Rect& rect) {
    UseOutline();
    const QRectF device = ToDevice(rect);
    if (device.isEmpty()) return;
    // Right and bottom are exclusive: for a device rectangle from 0 to 20 the outline runs from
    // 0.5 to 19.5, so a one-unit pen covers pixels 0 and 19.
    painter_.drawRect(device.adjusted(0.5, 0.5, -0.5, -0.5));
}

void PainterContext::RoundRect(const Rect& rect, Size corner) {
    UseOutline();
    const QRectF device = ToDevice(rect);
    if (device.isEmpty()) return;
    painter_.drawRoundedRect(device.adjusted(0.5, 0.5, -0.5, -0.5), std::abs(corner.width * mapping_.scaleX) / 2,
                             std::abs(corner.height * mapping_.scaleY) / 2);
}

void PainterContext::Ellipse(const Rect& rect) {
    UseOutline();
    const QRectF device = ToDevice(rect);
    if (device.isEmpty()) return;
    // Read back from the painter, so UseOutline has to come first. A pen 3 wide insets by 1.5, and
    // the whole stroke stays within the rectangle.
    const double inset = painter_.pen().style() == Qt::NoPen ? 0.0 : painter_.pen().widthF() / 2;
    painter_.drawEllipse(device.adjusted(inset, inset, -inset, -inset));
}

void PainterContext::Polygon(std::span<const Point> points) {
    UseOutline();
    painter_.drawPolygon(ToPolygon(points, [this](Point p) { return ToDevice(p); }));
}

void PainterContext::Polyline(std::span<const Point> points) {
    UseOutline();
    painter_.drawPolyline(ToPolygon(points, [this](Point p) { return ToDevice(p); }));
}

void PainterContext::FocusRect(const Rect& rect) {
    const QRectF device = ToDevice(rect);
    if (device.isEmpty()) return;
    painter_.save();
    // White combined by exclusive-or inverts what lies below, so drawing the same rectangle a
    // second time takes it away again.
    painter_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    QPen pen(Qt::white);
    pen.setStyle(Qt::DotLine);
    pen.setWidth(1);
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(device.adjusted(0.5, 0.5, -0.5, -0.5));
    painter_.restore();
}

void PainterContext::TextOut(Point point, std::string_view cp1252) {
    const LogFont device = DeviceFont();
    const QString text = ui::detail::ToQt(cp1252);
    const QFont font = ui::detail::ToQFont(device);
    // Metrics and width are in logical units, as TextOrigin works before mapping; only the font
    // itself is at device size.
    const FontMetrics metrics = Metrics();
    const int width = TextExtent(cp1252).width;
    const int yDirection = mapping_.scaleY < 0 ? -1 : 1;
    const QPointF at = ToDevice(TextOrigin(point, width, metrics, yDirection));
    const double deviceWidth = std::abs(width * mapping_.scaleX);
    const double ascent = std::abs(metrics.ascent * mapping_.scaleY);
    const double height = std::abs(metrics.height * mapping_.scaleY);
    if (Current().backgroundMode == BackgroundMode::Opaque)
        painter_.fillRect(QRectF(at.x(), at.y() - ascent, deviceWidth, height),
                          ui::detail::ToQColor(Current().background));
    painter_.setFont(font);
    painter_.setPen(ui::detail::ToQColor(Current().textColour));
    painter_.drawText(at, text);
}

Size PainterContext::TextExtent(std::string_view cp1252) const {
    const LogFont device = DeviceFont();
    int width = 0;
    int height = 0;
    if (measure_ != nullptr) {
        width = measure_->Width(device, cp1252);
        height = measure_->Metrics(device).height;
    } else {
        const QFontMetrics metrics(ui::detail::ToQFont(device));
        width = metrics.horizontalAdvance(ui::detail::ToQt(cp1252));
        height = metrics.height();
    }
    return Size{static_cast<int>(std::lround(width / std::abs(mapping_.scaleX))),
                static_cast<int>(std::lround(height / std::abs(mapping_.scaleY)))};
}

FontMetrics PainterContext::Metrics() const {
    const LogFont device = DeviceFont();
    FontMetrics m;
    if (measure_ != nullptr) {
        m = measure_->Metrics(device);
    } else {
        const QFontMetrics metrics(ui::detail::ToQFont(device));
        m = FontMetrics{metrics.height(), metrics.ascent(), metrics.descent()};
    }
    const double s = std::abs(mapping_.scaleY);
    // Each value is rounded by itself, so ascent and descent need not add up to height: 16, 13 and
    // 3 at scale 2 give 8, 7 and 2.
    return FontMetrics{static_cast<int>(std::lround(m.height / s)), static_cast<int>(std::lround(m.ascent / s)),
                       static_cast<int>(std::lround(m.descent / s))};
}

DesignMetrics PainterContext::DesignFontMetrics() const {
    if (measure_ != nullptr) return measure_->Design(Font());
    QFont font = ui::detail::ToQFont(Font());
    const int em = static_cast<int>(std::lround(QRawFont::fromFont(font).unitsPerEm()));
    DesignMetrics design;
    if (em > 0) {
        // At a pixel size equal to the em square one pixel is one design unit, so the advances
        // below come out in design units; without a known em the font keeps its own size.
        font.setPixelSize(em);
        design.emSquare = em;
    }
    const QFontMetrics metrics(font);
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        design.advances[static_cast<std::size_t>(byte)] =
            metrics.horizontalAdvance(ui::detail::ToQt(std::string_view(&c, 1)));
    }
    design.ascent = metrics.ascent();
    design.descent = metrics.descent();
    design.leading = std::max(0, metrics.leading());
    return design;
}

DeviceCaps PainterContext::Capabilities() const {
    // Caps given by the caller win over the painter's device, and the twips scale below follows
    // them too.
    if (caps_) return *caps_;
    const QPaintDevice* device = painter_.device();
    DeviceCaps caps;
    caps.logPixelsX = device->logicalDpiX();
    caps.logPixelsY = device->logicalDpiY();
    caps.horzRes = device->width();
    caps.vertRes = device->height();
    return caps;
}

void PainterContext::SetMapping(MappingMode mode, Size windowExtent, Size viewportExtent, Point windowOrigin) {
    mapping_.origin = windowOrigin;
    switch (mode) {
        case MappingMode::Text:
            mapping_.scaleX = mapping_.scaleY = 1.0;
            break;
        case MappingMode::Twips:
            mapping_.scaleX = Capabilities().logPixelsX / kTwipsPerInch;
            // Negative because y runs upwards in this mode. At 96 pixels per inch the scales are
            // 1/15 and -1/15, so 1440 units are 96 pixels.
            mapping_.scaleY = -Capabilities().logPixelsY / kTwipsPerInch;
            break;
        case MappingMode::Anisotropic:
            // Avoids a division by zero; the scales stay as they were, though the new origin is
            // already in force.
            if (windowExtent.width == 0 || windowExtent.height == 0) return;
            mapping_.scaleX = static_cast<double>(viewportExtent.width) / windowExtent.width;
            mapping_.scaleY = static_cast<double>(viewportExtent.height) / windowExtent.height;
            break;
    }
}

void PainterContext::IntersectClip(const Rect& rect) { painter_.setClipRect(ToDevice(rect), Qt::IntersectClip); }

void PainterContext::SaveState() {
    DeviceContext::SaveState();
    savedMappings_.push_back(mapping_);
    painter_.save();
}

void PainterContext::RestoreState() {
    // A restore without a save is ignored as a whole, so base state, mapping and painter stay at
    // the same depth.
    if (savedMappings_.empty()) return;
    DeviceContext::RestoreState();
    mapping_ = savedMappings_.back();
    savedMappings_.pop_back();
    painter_.restore();
}

}  // namespace gdi
