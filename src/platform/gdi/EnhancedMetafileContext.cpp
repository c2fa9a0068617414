/*
 * Turns drawing calls into the byte stream of an enhanced metafile. Each shape method first has
 * the pen and brush it needs selected, and text its font and settings, then appends its own record
 * to body_ through Record, which also counts it. The inherited Select and SetOnce remember what
 * was last recorded, so creations, selections and settings go out only when something differs.
 * Finish must come last: it closes body_ with the end record and puts in front a header whose
 * size, record count and handle count are known only then.
 */
#include "platform/gdi/EnhancedMetafileContext.h"

// The enhanced metafile writer, record by record, so that pictures for other programs are made
// without a toolkit and come out the same on every machine; each pen, brush and font is created
// once and selected again by index.

#include <algorithm>
#include <cstring>

#include "platform/CodePage.h"

namespace gdi {
namespace {

// Record types of the enhanced metafile format.
enum : std::uint32_t {
    kHeader = 1,
    kPolygon = 3,
    kPolyline = 4,
    kSetWindowExt = 9,
    kSetWindowOrg = 10,
    kSetViewportOrg = 12,
    kEof = 14,
    kSetMapMode = 17,
    kSetBkMode = 18,
    kSetTextAlign = 22,
    kSetTextColor = 24,
    kSetBkColor = 25,
    kIntersectClipRect = 30,
    kSaveDc = 33,
    kRestoreDc = 34,
    kSelectObject = 37,
    kCreatePen = 38,
    kCreateBrushIndirect = 39,
    kEllipse = 42,
    kRectangle = 43,
    kRoundRect = 44,
    kExtCreateFontIndirectW = 82,
    kExtTextOutW = 84,
};

constexpr std::uint32_t kSignature = 0x464D4520;  // " EMF"
constexpr std::uint32_t kVersion = 0x10000;
constexpr std::uint32_t kHeaderSize = 108;  // with both header extensions
constexpr std::uint32_t kMapText = 1, kMapTwips = 6, kMapAnisotropic = 8;
constexpr std::uint32_t kPenSolid = 0, kPenDot = 2, kPenNull = 5, kPenFlatEnds = 0x0200;
constexpr std::uint32_t kBrushSolid = 0, kBrushNull = 1;
constexpr std::uint32_t kTransparent = 1, kOpaque = 2;
constexpr std::uint32_t kCompatibleGraphics = 1;
constexpr std::uint32_t kRestoreLatest = 0xFFFFFFFF;
constexpr std::uint32_t kTextOutFixedBytes = 76;  // up to the string
// The reference screen: 1024 x 768 pixels at 96 dots an inch.
constexpr int kDeviceWidth = 1024, kDeviceHeight = 768, kDeviceDpi = 96;
constexpr int kHundredthsPerInch = 2540;

// Keeps the bit pattern of a negative number, as the format's signed fields expect: -1 becomes
// 0xFFFFFFFF.
std::uint32_t Long(int value) { return static_cast<std::uint32_t>(value); }

void PutLong(std::vector<std::uint8_t>& out, std::uint32_t value) {
    // Lowest byte first whatever the machine's own byte order, so kSignature goes out as 20 45 4D
    // 46, a space and then EMF.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xff));
}

// UTF-16 code units packed two to a long, the last padded with a zero.
void PushUtf16(std::vector<std::uint32_t>& longs, const std::u16string& text) {
    // The earlier unit goes in the low half, which PutLong writes first. "ABC" becomes 0x00420041
    // and 0x00000043.
    for (std::size_t i = 0; i < text.size(); i += 2)
        longs.push_back(text[i] | (i + 1 < text.size() ? static_cast<std::uint32_t>(text[i + 1]) << 16 : 0u));
}

std::u16string Utf16Of1252(std::string_view text) {
    std::u16string wide;
    // The cast to unsigned char keeps bytes from 0x80 up from turning negative where char is
    // signed. Each byte gives exactly one unit, which TextOut relies on when it writes one advance
    // per byte.
    for (const char c : text) wide += static_cast<char16_t>(platform::UnicodeOf1252(static_cast<unsigned char>(c)));
    return wide;
}

}  // namespace

EnhancedMetafileContext::EnhancedMetafileContext(const TextMeasure& measure, Size frame, const std::string& description)
    : MetafileContext(measure), frame_(frame), description_(Utf16Of1252(description)) {}

void EnhancedMetafileContext::Record(std::uint32_t type, const Longs& parameters) {
    PutLong(body_, type);
    // The size counts the type and the size field themselves, 8 bytes, so a selection with its
    // single handle takes 12. Parameters are whole longs, which keeps every record a multiple of 4
    // bytes as the format demands.
    PutLong(body_, static_cast<std::uint32_t>(8 + 4 * parameters.size()));
    for (const std::uint32_t value : parameters) PutLong(body_, value);
    ++records_;
}

// The definition, without its handle, is the key in the map, so two equal pens share one object.
// The maps outlive a restore while the remembered selection does not: afterwards the object is
// selected again but not created again.
void EnhancedMetafileContext::Use(std::map<Longs, std::uint32_t>& objects, std::optional<std::uint32_t>& selected,
                                  std::uint32_t createType, const Longs& definition) {
    // Object 0 stands for the metafile itself: handles count from 1.
    const auto make = [&] {
        // One counter serves pens, brushes and fonts, because they share a single handle table in
        // the metafile. The order of creation therefore fixes the numbers.
        const std::uint32_t handle = ++objectCount_;
        Longs parameters = {handle};
        parameters.insert(parameters.end(), definition.begin(), definition.end());
        Record(createType, parameters);
        return handle;
    };
    // Select calls make only for an unknown definition, and before the selection, so the creation
    // record always precedes the first use of its handle.
    Select(objects, selected, definition, make, [&](std::uint32_t handle) { Record(kSelectObject, {handle}); });
}

void EnhancedMetafileContext::UsePen(const Pen& pen) {
    const std::uint32_t style = pen.style == PenStyle::Null  ? kPenNull
                                : pen.style == PenStyle::Dot ? kPenDot
                                                             : kPenSolid;
    const std::uint32_t ends = pen.flatEnds ? kPenFlatEnds : 0;
    // The width is stored as a point of which only x counts, hence the 0 before the colour.
    Use(pens_, pen_, kCreatePen, {style | ends, Long(pen.width), 0, pen.colour});
}

void EnhancedMetafileContext::UseBrush(const Brush& brush) {
    // A hollow brush has its colour set to 0, so that hollow brushes of different colours are one
    // definition and one object. The last value is the hatch, unused by these two styles.
    Use(brushes_, brush_, kCreateBrushIndirect,
        {brush.hollow ? kBrushNull : kBrushSolid, brush.hollow ? 0u : brush.colour, 0});
}

void EnhancedMetafileContext::UseFont(const LogFont& font) {
    Longs definition = {Long(font.height), Long(font.width), Long(font.escapement), Long(font.orientation),
                        Long(font.weight)};
    // Four one-byte fields share a long, the first in the lowest byte. The character set is
    // widened before the shift because a value of 128 or more moved up 24 bits would not fit a
    // signed int.
    definition.push_back(font.italic | (font.underline << 8) | (font.strikeOut << 16) |
                         (static_cast<std::uint32_t>(font.charSet) << 24));
    definition.push_back(font.outPrecision | (font.clipPrecision << 8) | (font.quality << 16) |
                         (static_cast<std::uint32_t>(font.pitchAndFamily) << 24));
    std::u16string face = Utf16Of1252(font.faceName);
    // The name field has a fixed length: a shorter name is filled with zeros and a longer one cut.
    // This also gives all definitions the same length as map keys.
    face.resize(LogFont::kFaceNameSize, u'\0');
    PushUtf16(definition, face);
    Use(fonts_, font_, kExtCreateFontIndirectW, definition);
}

void EnhancedMetafileContext::PushRect(Longs& longs, const Rect& rect) const {
    for (const int value : {rect.left, rect.top, rect.right, rect.bottom}) longs.push_back(Long(value));
}

void EnhancedMetafileContext::FillRect(const Rect& rect, const Brush& brush) {
    // The null pen and the given brush go through the same memory as the current ones, so the next
    // outlined shape finds the difference and selects its own pen again.
    UsePen(Pen{PenStyle::Null, 0, 0});
    UseBrush(brush);
    // Without a pen a rectangle leaves out its right and bottom edges: one unit more covers them.
    Longs box;
    PushRect(box, Rect{rect.left, rect.top, rect.right + 1, rect.bottom + 1});
    Record(kRectangle, box);
}

void EnhancedMetafileContext::Rectangle(const Rect& rect) {
    UsePen(CurrentPen());
    UseBrush(CurrentBrush());
    Longs box;
    PushRect(box, rect);
    Record(kRectangle, box);
}

void EnhancedMetafileContext::RoundRect(const Rect& rect, Size corner) {
    UsePen(CurrentPen());
    UseBrush(CurrentBrush());
    Longs box;
    PushRect(box, rect);
    box.push_back(Long(corner.width));
    box.push_back(Long(corner.height));
    Record(kRoundRect, box);
}

void EnhancedMetafileContext::Ellipse(const Rect& rect) {
    UsePen(CurrentPen());
    UseBrush(CurrentBrush());
    Longs box;
    PushRect(box, rect);
    Record(kEllipse, box);
}

// Shared by polygons and polylines, whose records have the same layout: bounding box, point count,
// then the points. No points means no record, and the check must come first because the box starts
// from points[0]. Points (5,1) and (2,8) give the box 2, 1, 5, 8.
void EnhancedMetafileContext::Poly(std::uint32_t type, std::span<const Point> points) {
    if (points.empty()) return;
    Rect bounds{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Point& p : points) {
        bounds.left = std::min(bounds.left, p.x);
        bounds.top = std::min(bounds.top, p.y);
        bounds.right = std::max(bounds.right, p.x);
        bounds.bottom = std::max(bounds.bottom, p.y);
    }
    Longs parameters;
    PushRect(parameters, bounds);
    parameters.push_back(static_cast<std::uint32_t>(points.size()));
    for (const Point& p : points) {
        parameters.push_back(Long(p.x));
        parameters.push_back(Long(p.y));
    }
    Record(type, parameters);
}

void EnhancedMetafileContext::Polygon(std::span<const Point> points) {
    UsePen(CurrentPen());
    UseBrush(CurrentBrush());
    Poly(kPolygon, points);
}

void EnhancedMetafileContext::Polyline(std::span<const Point> points) {
    // An open line has no inside to fill, so the brush is left as it is.
    UsePen(CurrentPen());
    Poly(kPolyline, points);
}

void EnhancedMetafileContext::TextOut(Point point, std::string_view cp1252) {
    // The font and the settings must be recorded before the text, since the player draws each
    // record with the state it has reached.
    UseFont(Font());
    const auto record = [this](std::uint32_t type) {
        return [this, type](std::uint32_t value) { Record(type, {value}); };
    };
    SetOnce(textColour_, Current().textColour, record(kSetTextColor));
    const std::uint32_t mode = Current().backgroundMode == BackgroundMode::Opaque ? kOpaque : kTransparent;
    SetOnce(backgroundMode_, mode, record(kSetBkMode));
    // The colour matters only behind opaque text. One changed while the mode is transparent is
    // picked up by the next opaque text, as background_ still holds the last recorded value.
    if (mode == kOpaque) SetOnce(background_, Current().background, record(kSetBkColor));
    SetOnce(align_, Current().align, record(kSetTextAlign));
    const std::u16string text = Utf16Of1252(cp1252);
    const auto count = static_cast<std::uint32_t>(text.size());
    // Bytes of the string rounded up to whole longs, matching what PushUtf16 appends: 3 characters
    // take 6 bytes and are stored in 8.
    const std::uint32_t stringBytes = (2 * count + 3) / 4 * 4;
    Longs parameters(4, 0);  // bounds: not computed
    parameters.push_back(kCompatibleGraphics);
    const float scale = 1.0f;
    std::uint32_t scaleBits = 0;
    static_assert(sizeof scale == sizeof scaleBits);
    // The field holds a float, so its bits are copied; a cast would store the integer 1 instead.
    std::memcpy(&scaleBits, &scale, sizeof scale);
    parameters.push_back(scaleBits);
    parameters.push_back(scaleBits);
    parameters.push_back(Long(point.x));
    parameters.push_back(Long(point.y));
    parameters.push_back(count);
    // Offsets count from the start of the record, type and size included. The fixed part is 8
    // bytes of those and 17 longs, 76 in all, so a value added or removed here changes
    // kTextOutFixedBytes too.
    parameters.push_back(kTextOutFixedBytes);                // the string follows the fixed part
    parameters.push_back(0);                                 // options
    parameters.insert(parameters.end(), 4, 0);               // clipping rectangle: none
    parameters.push_back(kTextOutFixedBytes + stringBytes);  // the advances follow the string
    PushUtf16(parameters, text);
    // Each character is measured alone and its advance written out, so spacing follows the given
    // measure and not the player's font.
    for (std::size_t i = 0; i < cp1252.size(); ++i) parameters.push_back(Long(TextWidth(cp1252.substr(i, 1))));
    Record(kExtTextOutW, parameters);
}

void EnhancedMetafileContext::SetMapping(MappingMode mode, Size windowExtent, Size, Point windowOrigin) {
    const std::uint32_t mapMode = mode == MappingMode::Anisotropic ? kMapAnisotropic
                                  : mode == MappingMode::Twips     ? kMapTwips
                                                                   : kMapText;
    // The mode goes first because a window extent has no effect in the fixed modes. Any mode other
    // than the two tested is recorded as text mapping, and the viewport extent is not recorded.
    Record(kSetMapMode, {mapMode});
    if (mode == MappingMode::Anisotropic) Record(kSetWindowExt, {Long(windowExtent.width), Long(windowExtent.height)});
    Record(kSetWindowOrg, {Long(windowOrigin.x), Long(windowOrigin.y)});
}

void EnhancedMetafileContext::SetViewportOrigin(Point origin) {
    Record(kSetViewportOrg, {Long(origin.x), Long(origin.y)});
}

void EnhancedMetafileContext::IntersectClip(const Rect& rect) {
    Longs box;
    PushRect(box, rect);
    Record(kIntersectClipRect, box);
}

void EnhancedMetafileContext::RecordSave() { Record(kSaveDc, {}); }

// The value is -1 as a long, one level back, which pairs each restore with the latest save.
void EnhancedMetafileContext::RecordRestore() { Record(kRestoreDc, {kRestoreLatest}); }

std::vector<std::uint8_t> EnhancedMetafileContext::Finish() {
    // No palette entries, their offset, and the record's size repeated as its last long: 8 + 3 * 4
    // = 20. It goes through Record so that the header counts it.
    Record(kEof, {0, 16, 20});
    Longs description;
    PushUtf16(description, description_);
    const auto headerBytes = static_cast<std::uint32_t>(kHeaderSize + 4 * description.size());
    const auto total = static_cast<std::uint32_t>(headerBytes + body_.size());
    // From 0.01 mm to reference pixels, cut to a whole number: 2540 gives 96.
    const auto pixels = [](int hundredths) { return hundredths * kDeviceDpi / kHundredthsPerInch; };
    // 1024 * 2540 / 96 is 27093 hundredths, so 270 mm; the height comes to 203 mm.
    const int millimetresWide = kDeviceWidth * kHundredthsPerInch / kDeviceDpi / 100;
    const int millimetresHigh = kDeviceHeight * kHundredthsPerInch / kDeviceDpi / 100;
    // These 25 longs follow the type and size, 27 in all, which makes the 108 bytes of
    // kHeaderSize. The order is fixed by the format. The record count adds one for the header,
    // which never passes through Record.
    Longs header = {0,
                    0,
                    Long(pixels(frame_.width)),
                    Long(pixels(frame_.height)),  // bounds
                    0,
                    0,
                    Long(frame_.width),
                    Long(frame_.height),  // frame
                    kSignature,
                    kVersion,
                    total,
                    records_ + 1,
                    (objectCount_ + 1),  // handles, with the reserved one; no reserved half
                    static_cast<std::uint32_t>(description_.size()),
                    kHeaderSize,
                    0,  // palette entries
                    Long(kDeviceWidth),
                    Long(kDeviceHeight),
                    Long(millimetresWide),
                    Long(millimetresHigh),
                    0,
                    0,
                    0,  // no pixel format, not OpenGL
                    Long(millimetresWide * 1000),
                    Long(millimetresHigh * 1000)};
    // The description must start right after the fixed part, since the header gives kHeaderSize as
    // its offset.
    header.insert(header.end(), description.begin(), description.end());
    std::vector<std::uint8_t> bytes;
    PutLong(bytes, kHeader);
    PutLong(bytes, headerBytes);
    for (const std::uint32_t value : header) PutLong(bytes, value);
    bytes.insert(bytes.end(), body_.begin(), body_.end());
    // Only the bytes are dropped; the counters and object maps keep their values, so one context
    // serves for one metafile.
    body_.clear();
    return bytes;
}

}  // namespace gdi
