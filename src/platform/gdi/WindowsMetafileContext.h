#pragma once
// A device context that records what is drawn on it as a Windows metafile (the 16-bit format of
// clipboards, placeable metafile files and RTF pictures). No toolkit is involved: pens, brushes
// and fonts become objects of the metafile, made once per distinct value, and text is measured
// with the measure it is given, in the logical units of the drawing.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/gdi/DeviceContext.h"

namespace gdi {

class WindowsMetafileContext : public DeviceContext {
public:
    // Every coordinate, extent, pen width and font height is divided by divisor when recorded,
    // so that a drawing larger than 16 bits still fits; coordinates beyond 16 bits are clamped.
    explicit WindowsMetafileContext(const TextMeasure& measure, int divisor = 1);

    void FillRect(const Rect& rect, const Brush& brush) override;
    void Rectangle(const Rect& rect) override;
    void RoundRect(const Rect& rect, Size corner) override;
    void Ellipse(const Rect& rect) override;
    void Polygon(std::span<const Point> points) override;
    void Polyline(std::span<const Point> points) override;
    // A metafile cannot invert what lies beneath: the focus outline is not recorded.
    void FocusRect(const Rect&) override {}
    void TextOut(Point point, std::string_view cp1252) override;
    Size TextExtent(std::string_view cp1252) const override;
    FontMetrics Metrics() const override { return measure_.Metrics(Font()); }
    DesignMetrics DesignFontMetrics() const override { return measure_.Design(Font()); }
    DeviceCaps Capabilities() const override { return DeviceCaps{}; }
    void SetMapping(MappingMode mode, Size windowExtent, Size viewportExtent, Point windowOrigin) override;
    void SetViewportOrigin(Point origin) override;
    void IntersectClip(const Rect& rect) override;
    void SaveState() override;
    void RestoreState() override;

    // The metafile's bits: the header, the records and the end record. Drawing after this
    // starts nothing new.
    std::vector<std::uint8_t> Finish();

private:
    using Words = std::vector<std::uint16_t>;
    void Record(std::uint16_t function, const Words& parameters);
    std::int16_t Scaled(int value) const;
    void PushPoint(Words& words, Point point) const;  // x, y
    Words RectWords(const Rect& rect) const;          // bottom, right, top, left
    void UsePen(const Pen& pen);
    void UseBrush(const Brush& brush);
    void UseFont(const LogFont& font);
    // The object for the key, made the first time; selected when it is not already.
    void Select(std::map<std::vector<std::uint16_t>, std::uint16_t>& objects, std::optional<std::uint16_t>& selected,
                std::uint16_t createFunction, const Words& definition);

    const TextMeasure& measure_;
    int divisor_;
    std::vector<std::uint16_t> body_;
    std::uint32_t largestRecord_ = 0;
    std::uint16_t objectCount_ = 0;
    std::map<Words, std::uint16_t> pens_, brushes_, fonts_;
    std::optional<std::uint16_t> pen_, brush_, font_;
    // What the text calls last set, so that unchanged values are not recorded again.
    std::optional<std::uint32_t> textColour_, background_;
    std::optional<std::uint16_t> backgroundMode_, align_;
};

}  // namespace gdi
