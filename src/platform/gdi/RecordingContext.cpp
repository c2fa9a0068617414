/*
 * Each drawing call becomes a Call appended to calls_, in order of arrival. It carries copies of
 * the colours, pen, brush or font in force at that moment, so a later selection does not change
 * what was kept. Shapes take the selected pen and brush through Outline, while fills take the
 * brush they are handed. Mapping, viewport and clip changes join the same list, so a reader can
 * tell which calls they precede.
 */
#include "platform/gdi/RecordingContext.h"

// A device context that writes down what is drawn instead of drawing it, so that tests can check
// what a painter did and picture writers can replay it, with text measured by fixed metrics.

namespace gdi {

RecordingContext::Call RecordingContext::Outline(Op op, const Rect& rect) const {
    Call call;
    call.op = op;
    call.rect = rect;
    call.pen = Current().pen;
    call.brush = Current().brush;
    call.colour = Current().brush.colour;
    return call;
}

void RecordingContext::FillRect(const Rect& rect, const Brush& brush) {
    Call call;
    call.op = Op::FillRect;
    call.rect = rect;
    call.brush = brush;
    call.colour = brush.colour;
    calls_.push_back(std::move(call));
}

// FillRect builds and appends the call, and only its kind is changed afterwards, so back() has to
// be read straight after that append.
void RecordingContext::FillLine(const Rect& rect, const Brush& brush, LineRun /*run*/, Size /*thinnest*/) {
    FillRect(rect, brush);
    calls_.back().op = Op::FillLine;
}

void RecordingContext::Rectangle(const Rect& rect) { calls_.push_back(Outline(Op::Rectangle, rect)); }

void RecordingContext::RoundRect(const Rect& rect, Size corner) {
    Call call = Outline(Op::RoundRect, rect);
    // The corner size has no field of its own: it travels as the single point, width in x and
    // height in y.
    call.points = {Point{corner.width, corner.height}};
    calls_.push_back(std::move(call));
}

void RecordingContext::Ellipse(const Rect& rect) { calls_.push_back(Outline(Op::Ellipse, rect)); }

void RecordingContext::Polygon(std::span<const Point> points) {
    // The rectangle stays empty; the shape is in the points alone.
    Call call = Outline(Op::Polygon, {});
    call.points.assign(points.begin(), points.end());
    calls_.push_back(std::move(call));
}

void RecordingContext::Polyline(std::span<const Point> points) {
    Call call = Outline(Op::Polyline, {});
    call.points.assign(points.begin(), points.end());
    calls_.push_back(std::move(call));
}

void RecordingContext::FocusRect(const Rect& rect) {
    Call call;
    call.op = Op::FocusRect;
    call.rect = rect;
    calls_.push_back(std::move(call));
}

void RecordingContext::TextOut(Point point, std::string_view cp1252) {
    Call call;
    call.op = Op::TextOut;
    call.points = {point};
    // The text is copied because the view may not outlive this call.
    call.text = std::string(cp1252);
    call.colour = Current().textColour;
    call.font = Current().font;
    call.align = Current().align;
    call.opaque = Current().backgroundMode == BackgroundMode::Opaque;
    call.background = Current().background;
    calls_.push_back(std::move(call));
}

// Measuring adds no call to the list.
Size RecordingContext::TextExtent(std::string_view cp1252) const {
    return Size{measure_.Width(Current().font, cp1252), measure_.Metrics(Current().font).height};
}

FontMetrics RecordingContext::Metrics() const { return measure_.Metrics(Current().font); }

void RecordingContext::SetMapping(MappingMode mode, Size windowExtent, Size viewportExtent, Point windowOrigin) {
    mapping_ = mode;
    Call call;
    call.op = Op::Mapping;
    // Not a true rectangle: left and top hold the window origin, right and bottom the window
    // extent. An origin of (10, 20) with an extent of 300 by 400 is kept as 10, 20, 300, 400.
    call.rect = Rect{windowOrigin.x, windowOrigin.y, windowExtent.width, windowExtent.height};
    call.points = {Point{viewportExtent.width, viewportExtent.height}};
    calls_.push_back(std::move(call));
}

void RecordingContext::SetViewportOrigin(Point origin) {
    Call call;
    call.op = Op::Viewport;
    call.points = {origin};
    calls_.push_back(std::move(call));
}

void RecordingContext::IntersectClip(const Rect& rect) {
    Call call;
    call.op = Op::Clip;
    call.rect = rect;
    calls_.push_back(std::move(call));
}

}  // namespace gdi
