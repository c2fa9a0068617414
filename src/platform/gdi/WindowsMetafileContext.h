#pragma once
// A device context that records what is drawn on it as a Windows metafile (the 16-bit format of
// clipboards, placeable metafile files and RTF pictures). No toolkit is involved: pens, brushes
// and fonts become objects of the metafile, made once per distinct value, and text is measured
// with the measure it is given, in the logical units of the drawing.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/gdi/MetafileContext.h"

namespace gdi {

class WindowsMetafileContext : public MetafileContext {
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
    void TextOut(Point point, std::string_view cp1252) override;
    void SetMapping(MappingMode mode, Size windowExtent, Size viewportExtent, Point windowOrigin) override;
    void SetViewportOrigin(Point origin) override;
    void IntersectClip(const Rect& rect) override;

    // The metafile's bits: the header, the records and the end record. Drawing after this
    // starts nothing new.
    std::vector<std::uint8_t> Finish();

protected:
    void RecordSave() override;
    void RecordRestore() override;

private:
    using Words = std::vector<std::uint16_t>;
    void Record(std::uint16_t function, const Words& parameters);
    std::int16_t Scaled(int value) const;
    void PushPoint(Words& words, Point point) const;  // x, y
    Words RectWords(const Rect& rect) const;          // bottom, right, top, left
    void UsePen(const Pen& pen);
    void UseBrush(const Brush& brush);
    void UseFont(const LogFont& font);
    void Use(std::map<Words, std::uint32_t>& objects, std::optional<std::uint32_t>& selected,
             std::uint16_t createFunction, const Words& definition);

    int divisor_;
    std::vector<std::uint16_t> body_;
    std::uint32_t largestRecord_ = 0;
    std::uint16_t objectCount_ = 0;
    std::map<Words, std::uint32_t> pens_, brushes_, fonts_;
};

}  // namespace gdi
