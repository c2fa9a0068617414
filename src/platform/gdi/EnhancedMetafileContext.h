#pragma once
// A device context that records what is drawn on it as an enhanced metafile (the 32-bit format
// of the clipboard's and files' EMF). No toolkit is involved: pens, brushes and fonts become
// objects made once per distinct value, text goes out as UTF-16 measured with the measure it is
// given, and the reference device is a screen of 96 dots an inch.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/MetafileContext.h"

namespace gdi {

class EnhancedMetafileContext : public MetafileContext {
public:
    // frame: the picture's size in 0.01 mm; description: the text the header carries, NULs
    // included (an application name, a NUL, a title, a NUL).
    EnhancedMetafileContext(const TextMeasure& measure, Size frame, const std::string& description);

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

    // The metafile's bytes: the header, the records and the end record.
    std::vector<std::uint8_t> Finish();

protected:
    void RecordSave() override;
    void RecordRestore() override;

private:
    using Longs = std::vector<std::uint32_t>;
    void Record(std::uint32_t type, const Longs& parameters);
    void Use(std::map<Longs, std::uint32_t>& objects, std::optional<std::uint32_t>& selected, std::uint32_t createType,
             const Longs& definition);
    void UsePen(const Pen& pen);
    void UseBrush(const Brush& brush);
    void UseFont(const LogFont& font);
    void PushRect(Longs& longs, const Rect& rect) const;
    void Poly(std::uint32_t type, std::span<const Point> points);

    Size frame_;
    std::u16string description_;
    std::vector<std::uint8_t> body_;
    std::uint32_t records_ = 0;
    std::uint32_t objectCount_ = 0;
    std::map<Longs, std::uint32_t> pens_, brushes_, fonts_;
};

}  // namespace gdi
