/*
 * Shape and text calls first put the objects they need in place through UsePen, UseBrush and
 * UseFont, then append a record to body_ through Record, which also tracks the longest record for
 * the header. A pen, brush or font is described as a list of words, and that list is the key its
 * object index is kept under. Coordinates pass through Scaled on the way. Finish comes last: it
 * adds the end record, puts the header in front and empties body_.
 */
#include "platform/gdi/WindowsMetafileContext.h"

// The 16-bit Windows metafile writer, record by record, which RTF pictures and the clipboard need;
// a drawing larger than 16 bits is divided down and clamped, never wrapped round.

#include <algorithm>
#include <limits>

namespace gdi {
namespace {

// Record functions of the Windows metafile format.
enum : std::uint16_t {
    kEof = 0x0000,
    kSaveDc = 0x001E,
    kSetBkMode = 0x0102,
    kSetMapMode = 0x0103,
    kRestoreDc = 0x0127,
    kSelectObject = 0x012D,
    kSetTextAlign = 0x012E,
    kSetBkColor = 0x0201,
    kSetTextColor = 0x0209,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kSetViewportOrg = 0x020D,
    kCreatePenIndirect = 0x02FA,
    kCreateFontIndirect = 0x02FB,
    kCreateBrushIndirect = 0x02FC,
    kPolygon = 0x0324,
    kPolyline = 0x0325,
    kIntersectClipRect = 0x0416,
    kEllipse = 0x0418,
    kRectangle = 0x041B,
    kTextOut = 0x0521,
    kRoundRect = 0x061C,
};

// Mapping modes, pen and brush styles and background modes as the format numbers them.
constexpr std::uint16_t kMapText = 1;
constexpr std::uint16_t kMapTwips = 6;
constexpr std::uint16_t kMapAnisotropic = 8;
constexpr std::uint16_t kPenSolid = 0;
constexpr std::uint16_t kPenDot = 2;
constexpr std::uint16_t kPenNull = 5;
constexpr std::uint16_t kPenFlatEnds = 0x0200;
constexpr std::uint16_t kBrushSolid = 0;
constexpr std::uint16_t kBrushNull = 1;
constexpr std::uint16_t kTransparent = 1;
constexpr std::uint16_t kOpaque = 2;
constexpr std::uint16_t kRestoreLatest = 0xFFFF;  // -1: the state saved last
constexpr std::uint16_t kMetafileVersion = 0x0300;
constexpr std::uint16_t kMemoryMetafile = 1;
constexpr std::uint16_t kHeaderWords = 9;
constexpr std::uint32_t kRecordHeaderWords = 3;

// The low word goes first, as the format stores 32-bit values: 0x00123456 becomes 0x3456, then
// 0x0012.
void PushLong(std::vector<std::uint16_t>& words, std::uint32_t value) {
    words.push_back(static_cast<std::uint16_t>(value & 0xffff));
    words.push_back(static_cast<std::uint16_t>(value >> 16));
}

// Bytes packed two to a word, low byte first, the last word padded with a zero.
void PushBytes(std::vector<std::uint16_t>& words, std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const auto low = static_cast<std::uint8_t>(bytes[i]);
        const auto high = i + 1 < bytes.size() ? static_cast<std::uint8_t>(bytes[i + 1]) : std::uint8_t{0};
        // The bytes 'A', 'B', 'C' become 0x4241 and 0x0043. The padding hides the true length, so
        // a caller that needs it writes it separately, as TextOut does.
        words.push_back(static_cast<std::uint16_t>(low | (high << 8)));
    }
}

// Going through the signed type keeps the two's complement bits of a negative value: -1 becomes
// 0xFFFF.
std::uint16_t Word(int value) { return static_cast<std::uint16_t>(static_cast<std::int16_t>(value)); }

}  // namespace

// A divisor below 1 is taken as 1, which keeps Scaled from dividing by zero or mirroring the
// drawing.
WindowsMetafileContext::WindowsMetafileContext(const TextMeasure& measure, int divisor)
    : MetafileContext(measure), divisor_(std::max(1, divisor)) {}

// Divides first and clamps afterwards, so a suitable divisor saves a large value from the limit:
// 100000 is stored as 25000 with divisor 4, but as 32767 with divisor 1. The division drops the
// fraction towards zero.
std::int16_t WindowsMetafileContext::Scaled(int value) const {
    const int scaled = value / divisor_;
    return static_cast<std::int16_t>(std::clamp(scaled, static_cast<int>(std::numeric_limits<std::int16_t>::min()),
                                                static_cast<int>(std::numeric_limits<std::int16_t>::max())));
}

void WindowsMetafileContext::PushPoint(Words& words, Point point) const {
    words.push_back(Word(Scaled(point.x)));
    words.push_back(Word(Scaled(point.y)));
}

WindowsMetafileContext::Words WindowsMetafileContext::RectWords(const Rect& rect) const {
    return {Word(Scaled(rect.bottom)), Word(Scaled(rect.right)), Word(Scaled(rect.top)), Word(Scaled(rect.left))};
}

// The size counts words and includes the record's own header, two words of size and one of
// function: a rectangle with its four parameters is 7 words long.
void WindowsMetafileContext::Record(std::uint16_t function, const Words& parameters) {
    const auto size = static_cast<std::uint32_t>(kRecordHeaderWords + parameters.size());
    PushLong(body_, size);
    body_.push_back(function);
    body_.insert(body_.end(), parameters.begin(), parameters.end());
    largestRecord_ = std::max(largestRecord_, size);
}

// Pens, brushes and fonts each have their own map and selection but share objectCount_, since the
// format numbers all objects in one table. If the first pen gets index 0 and a brush is made next,
// the brush gets 1.
void WindowsMetafileContext::Use(std::map<Words, std::uint32_t>& objects, std::optional<std::uint32_t>& selected,
                                 std::uint16_t createFunction, const Words& definition) {
    // A new object takes the lowest free slot; none is ever deleted, so that is the next one.
    const auto make = [&] {
        // The create record is written before the index is handed out, so the order of create
        // records in the file matches the numbering.
        Record(createFunction, definition);
        return static_cast<std::uint32_t>(objectCount_++);
    };
    Select(objects, selected, definition, make,
           [&](std::uint32_t index) { Record(kSelectObject, {static_cast<std::uint16_t>(index)}); });
}

void WindowsMetafileContext::UsePen(const Pen& pen) {
    const std::uint16_t style = pen.style == PenStyle::Null  ? kPenNull
                                : pen.style == PenStyle::Dot ? kPenDot
                                                             : kPenSolid;
    // The style and the end caps share one word: a dotted pen with flat ends is 0x0202.
    const std::uint16_t ends = pen.flatEnds ? kPenFlatEnds : 0;
    Words definition = {static_cast<std::uint16_t>(style | ends), Word(Scaled(pen.width)), 0};
    PushLong(definition, pen.colour);
    Use(pens_, pen_, kCreatePenIndirect, definition);
}

void WindowsMetafileContext::UseBrush(const Brush& brush) {
    // A hollow brush is written with colour 0 whatever colour it carries, so all hollow brushes
    // have the same definition and can share one object.
    Words definition = {brush.hollow ? kBrushNull : kBrushSolid};
    PushLong(definition, brush.hollow ? 0 : brush.colour);
    definition.push_back(0);  // hatch
    Use(brushes_, brush_, kCreateBrushIndirect, definition);
}

// Height and width are lengths and are scaled, a negative height keeping its sign; the angles and
// the weight are not lengths and go in as they are.
void WindowsMetafileContext::UseFont(const LogFont& font) {
    Words definition = {Word(Scaled(font.height)), Word(Scaled(font.width)), Word(font.escapement),
                        Word(font.orientation), Word(font.weight)};
    const std::uint8_t flags[8] = {font.italic,       font.underline,     font.strikeOut, font.charSet,
                                   font.outPrecision, font.clipPrecision, font.quality,   font.pitchAndFamily};
    // The length is given explicitly because a flag of zero would otherwise end the string early.
    PushBytes(definition, std::string_view(reinterpret_cast<const char*>(flags), sizeof flags));
    std::string face = font.faceName;
    // The face name takes a fixed number of bytes in the record: shorter names are filled with
    // zeros and longer ones cut. Equal fonts therefore give equal keys.
    face.resize(LogFont::kFaceNameSize, '\0');
    PushBytes(definition, face);
    Use(fonts_, font_, kCreateFontIndirect, definition);
}

void WindowsMetafileContext::FillRect(const Rect& rect, const Brush& brush) {
    // With divisor 4, a right edge of 40 is recorded as (40 + 4) / 4 = 11 instead of 10. Adding
    // the divisor rather than 1 makes the extra unit survive the division.
    UsePen(Pen{PenStyle::Null, 0, 0});
    UseBrush(brush);
    // Without a pen a rectangle leaves out its right and bottom edges: one unit more covers them.
    Record(kRectangle, RectWords(Rect{rect.left, rect.top, rect.right + divisor_, rect.bottom + divisor_}));
}

void WindowsMetafileContext::Rectangle(const Rect& rect) {
    // The context's own pen and brush are asked for before each shape, because FillRect may have
    // left its null pen and fill brush selected in the metafile.
    UsePen(CurrentPen());
    UseBrush(CurrentBrush());
    Record(kRectangle, RectWords(rect));
}

void WindowsMetafileContext::RoundRect(const Rect& rect, Size corner) {
    UsePen(CurrentPen());
    UseBrush(CurrentBrush());
    // Parameters stand in the reverse of the usual argument order: corner height, corner width,
    // then the box from bottom to left.
    Words words = {Word(Scaled(corner.height)), Word(Scaled(corner.width))};
    const Words box = RectWords(rect);
    words.insert(words.end(), box.begin(), box.end());
    Record(kRoundRect, words);
}

void WindowsMetafileContext::Ellipse(const Rect& rect) {
    UsePen(CurrentPen());
    UseBrush(CurrentBrush());
    Record(kEllipse, RectWords(rect));
}

void WindowsMetafileContext::Polygon(std::span<const Point> points) {
    UsePen(CurrentPen());
    UseBrush(CurrentBrush());
    // The point count leads, and the points follow as x, y, unlike the y-first order of the
    // rectangle and origin records.
    Words words = {static_cast<std::uint16_t>(points.size())};
    for (const Point& point : points) PushPoint(words, point);
    Record(kPolygon, words);
}

void WindowsMetafileContext::Polyline(std::span<const Point> points) {
    // An open line has no inside, so no brush is selected.
    UsePen(CurrentPen());
    Words words = {static_cast<std::uint16_t>(points.size())};
    for (const Point& point : points) PushPoint(words, point);
    Record(kPolyline, words);
}

void WindowsMetafileContext::TextOut(Point point, std::string_view cp1252) {
    UseFont(Font());
    // Both helpers return a writer for one record function, which SetOnce receives along with the
    // remembered and the wanted value. The inner lambda copies function, since the outer parameter
    // is gone by the time the writer runs.
    const auto colourRecord = [&](std::uint16_t function) {
        return [this, function](std::uint32_t colour) {
            Words words;
            PushLong(words, colour);
            Record(function, words);
        };
    };
    const auto wordRecord = [&](std::uint16_t function) {
        return [this, function](std::uint32_t value) { Record(function, {static_cast<std::uint16_t>(value)}); };
    };
    SetOnce(textColour_, Current().textColour, colourRecord(kSetTextColor));
    const std::uint16_t mode = Current().backgroundMode == BackgroundMode::Opaque ? kOpaque : kTransparent;
    SetOnce(backgroundMode_, mode, wordRecord(kSetBkMode));
    // The background colour has no effect on transparent text, so it is left out until opaque text
    // needs it.
    if (mode == kOpaque) SetOnce(background_, Current().background, colourRecord(kSetBkColor));
    SetOnce(align_, Current().align, wordRecord(kSetTextAlign));
    // The count is in bytes, without the padding: a text of 5 characters takes 3 words but is
    // announced as 5.
    Words words = {static_cast<std::uint16_t>(cp1252.size())};
    PushBytes(words, cp1252);
    // The position follows the text in this record, y before x.
    words.push_back(Word(Scaled(point.y)));
    words.push_back(Word(Scaled(point.x)));
    Record(kTextOut, words);
}

// The viewport extent is not recorded. Modes other than anisotropic and twips are written as text
// mode.
void WindowsMetafileContext::SetMapping(MappingMode mode, Size windowExtent, Size, Point windowOrigin) {
    const std::uint16_t mapMode = mode == MappingMode::Anisotropic ? kMapAnisotropic
                                  : mode == MappingMode::Twips     ? kMapTwips
                                                                   : kMapText;
    Record(kSetMapMode, {mapMode});
    Record(kSetWindowOrg, {Word(Scaled(windowOrigin.y)), Word(Scaled(windowOrigin.x))});
    // The fixed modes ignore a window extent, so it is written for the anisotropic mode alone.
    if (mode == MappingMode::Anisotropic)
        Record(kSetWindowExt, {Word(Scaled(windowExtent.height)), Word(Scaled(windowExtent.width))});
}

void WindowsMetafileContext::SetViewportOrigin(Point origin) {
    Record(kSetViewportOrg, {Word(Scaled(origin.y)), Word(Scaled(origin.x))});
}

void WindowsMetafileContext::IntersectClip(const Rect& rect) { Record(kIntersectClipRect, RectWords(rect)); }

void WindowsMetafileContext::RecordSave() { Record(kSaveDc, {}); }

void WindowsMetafileContext::RecordRestore() { Record(kRestoreDc, {kRestoreLatest}); }

std::vector<std::uint8_t> WindowsMetafileContext::Finish() {
    // The end record has to be in body_ before the header is built, because the total size and the
    // longest record both count it.
    Record(kEof, {});
    Words header = {kMemoryMetafile, kHeaderWords, kMetafileVersion};
    // The total is in words and includes the 9 of the header: a body of 100 words gives 109.
    PushLong(header, static_cast<std::uint32_t>(kHeaderWords + body_.size()));
    header.push_back(objectCount_);
    PushLong(header, largestRecord_);
    header.push_back(0);  // members
    std::vector<std::uint8_t> bytes;
    bytes.reserve(2 * (header.size() + body_.size()));
    // Words are split low byte first, so the result does not depend on the byte order of the
    // machine.
    for (const Words* part : {&header, &body_})
        for (const std::uint16_t word : *part) {
            bytes.push_back(static_cast<std::uint8_t>(word & 0xff));
            bytes.push_back(static_cast<std::uint8_t>(word >> 8));
        }
    body_.clear();
    return bytes;
}

}  // namespace gdi
