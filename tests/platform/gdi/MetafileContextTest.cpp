/*
 * Records drawings as Windows and enhanced metafiles and reads the bytes back as a player would.
 * The first kind is read in 16-bit words: ReadRecords checks the header, then walks from record to
 * record by their sizes, and the tests compare function numbers and parameters. The enhanced kind
 * is read at byte offsets by LongIn. In both, the header's totals have to agree with the records
 * found.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/gdi/EnhancedMetafileContext.h"
#include "platform/gdi/WindowsMetafileContext.h"

namespace {
using namespace gdi;

// The parameters keep the order of the file, which for most calls is the reverse of the call's:
// last argument first.
struct MetafileRecord {
    std::uint16_t function = 0;
    std::vector<std::int16_t> parameters;
};

// The index counts words, not bytes, and the low byte comes first. With at(), a damaged size ends
// in an exception instead of a read past the end.
std::uint16_t WordAt(const std::vector<std::uint8_t>& bytes, std::size_t index) {
    return static_cast<std::uint16_t>(bytes.at(2 * index) | (bytes.at(2 * index + 1) << 8));
}
std::uint32_t LongAt(const std::vector<std::uint8_t>& bytes, std::size_t index) {
    return WordAt(bytes, index) | (static_cast<std::uint32_t>(WordAt(bytes, index + 1)) << 16);
}

// Reads the records back as a player walks them, checking the header's totals on the way.
std::vector<MetafileRecord> ReadRecords(const std::vector<std::uint8_t>& bytes, int* objects) {
    EXPECT_EQ(bytes.size() % 2, 0u);
    EXPECT_EQ(WordAt(bytes, 0), 1);       // in memory
    EXPECT_EQ(WordAt(bytes, 1), 9);       // header words
    EXPECT_EQ(WordAt(bytes, 2), 0x0300);  // version
    EXPECT_EQ(LongAt(bytes, 3), bytes.size() / 2);
    *objects = WordAt(bytes, 5);
    std::uint32_t largest = 0;
    std::vector<MetafileRecord> records;
    // Starts right after the nine header words. A record's size is in words and includes its own
    // three leading ones, two for the size and one for the function; the rest are parameters.
    for (std::size_t at = 9; at < bytes.size() / 2;) {
        const std::uint32_t size = LongAt(bytes, at);
        EXPECT_GE(size, 3u);
        largest = std::max(largest, size);
        MetafileRecord record;
        record.function = WordAt(bytes, at + 2);
        for (std::size_t i = 3; i < size; ++i)
            record.parameters.push_back(static_cast<std::int16_t>(WordAt(bytes, at + i)));
        records.push_back(record);
        at += size;
    }
    // A player may set aside its buffer by this figure, so it must be the size of the largest
    // record, in words.
    EXPECT_EQ(LongAt(bytes, 6), largest);
    EXPECT_EQ(records.back().function, 0);  // the end record
    return records;
}

TEST(WindowsMetafileContext, RecordsDrawingWithObjectsMadeOncePerValue) {
    FixedTextMeasure measure;
    WindowsMetafileContext dc(measure);
    dc.SetMapping(MappingMode::Anisotropic, {2880, 1440}, {2880, 1440}, {0, 0});
    dc.FillRect({0, 0, 100, 50}, Brush::Solid(ui::Rgb(255, 0, 0)));
    // The same colour as the fill before, so this must use the first brush again and not make
    // another.
    dc.FillRect({100, 0, 200, 50}, Brush::Solid(ui::Rgb(255, 0, 0)));
    dc.SelectPen(Pen{PenStyle::Solid, 20, ui::Rgb(0, 0, 0)});
    dc.SelectBrush(Brush::Hollow());
    dc.Rectangle({10, 20, 30, 40});
    const std::array<Point, 3> line = {Point{1, 2}, Point{3, 4}, Point{5, 6}};
    dc.Polyline(line);
    LogFont font;
    font.height = -200;
    font.SetFaceName("Arial");
    dc.SelectFont(font);
    dc.SetTextAlign(AlignCentre | AlignBaseline);
    dc.SaveState();
    dc.IntersectClip({0, 0, 50, 50});
    // Three characters, an odd number, so that the padding of the text to whole words is tested
    // too.
    dc.TextOut({25, 30}, "Ab\xE9");
    dc.RestoreState();
    dc.TextOut({25, 30}, "Ab");
    int objects = 0;
    const std::vector<MetafileRecord> records = ReadRecords(dc.Finish(), &objects);
    std::map<std::uint16_t, int> counts;
    for (const MetafileRecord& record : records) ++counts[record.function];
    EXPECT_EQ(objects, 5);         // two pens, two brushes and the font
    EXPECT_EQ(counts[0x02FA], 2);  // pens
    EXPECT_EQ(counts[0x02FC], 2);  // brushes
    EXPECT_EQ(counts[0x02FB], 1);  // the font, made once though selected twice
    EXPECT_EQ(counts[0x041B], 3);  // rectangles
    EXPECT_EQ(counts[0x0521], 2);  // texts
    // Every saved state must be restored again, including any pairs that the context writes on its
    // own.
    EXPECT_EQ(counts[0x001E], counts[0x0127]);
    // Gives the first record of a kind, so the rectangle compared below is the first fill, and the
    // text is the one of three characters.
    const auto find = [&](std::uint16_t function) {
        return *std::find_if(records.begin(), records.end(),
                             [&](const MetafileRecord& r) { return r.function == function; });
    };
    EXPECT_EQ(find(0x0103).parameters, std::vector<std::int16_t>({8}));
    // The window's extent, height before width.
    EXPECT_EQ(find(0x020C).parameters, std::vector<std::int16_t>({1440, 2880}));
    // Bottom, right, top, left. The fill to 100 and 50 is written as 101 and 51, because a
    // rectangle drawn without an outline comes out one unit smaller at the right and bottom.
    EXPECT_EQ(find(0x041B).parameters, std::vector<std::int16_t>({51, 101, 0, 0}));
    // Unlike the others, the points stand in their natural order, after their count.
    EXPECT_EQ(find(0x0325).parameters, std::vector<std::int16_t>({3, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(find(0x012E).parameters, std::vector<std::int16_t>({AlignCentre | AlignBaseline}));
    const MetafileRecord text = find(0x0521);
    // The length, then the characters two to a word with the first in the low byte, a zero filling
    // up the last word, then y and x.
    EXPECT_EQ(text.parameters,
              std::vector<std::int16_t>({3, 'A' | ('b' << 8), static_cast<std::int16_t>(0xE9), 30, 25}));
}

// A viewer keeps a stroke at any resolution, where a thin filled rectangle may vanish.
TEST(WindowsMetafileContext, ALineIsAStrokeOfItsThicknessWithFlatEnds) {
    FixedTextMeasure measure;
    WindowsMetafileContext dc(measure);
    dc.SetMapping(MappingMode::Anisotropic, {2880, 1440}, {2880, 1440}, {0, 0});
    const Brush black = Brush::Solid(ui::Rgb(0, 0, 0));
    dc.FillLine({100, 0, 111, 1440}, black, LineRun::Down, {11, 11});
    // Given with its top and bottom exchanged: the thickness is still 33, and the middle, 716.5,
    // becomes 716.
    dc.FillLine({0, 733, 2880, 700}, black, LineRun::Across, {11, 11});
    int objects = 0;
    std::vector<MetafileRecord> pens, lines;
    for (const MetafileRecord& record : ReadRecords(dc.Finish(), &objects)) {
        if (record.function == 0x02FA) pens.push_back(record);
        if (record.function == 0x0325) lines.push_back(record);
    }
    ASSERT_EQ(pens.size(), 2u);
    // 0x0200 is the flat end cap, which keeps the stroke from reaching beyond the rectangle's
    // length. Then come the width, an unused word and the colour in two words.
    EXPECT_EQ(pens[0].parameters, std::vector<std::int16_t>({0x0200, 11, 0, 0, 0}));
    EXPECT_EQ(pens[1].parameters, std::vector<std::int16_t>({0x0200, 33, 0, 0, 0}));
    ASSERT_EQ(lines.size(), 2u);
    // The stroke runs down the middle of the rectangle, 100 + 11 / 2 = 105, from its top to its
    // bottom.
    EXPECT_EQ(lines[0].parameters, std::vector<std::int16_t>({2, 105, 0, 105, 1440}));
    EXPECT_EQ(lines[1].parameters, std::vector<std::int16_t>({2, 0, 716, 2880, 716}));
}

TEST(WindowsMetafileContext, LargeDrawingsAreDividedNotWrapped) {
    FixedTextMeasure measure;
    // Coordinates are divided by 2. 60000 does not fit a signed 16-bit word and would wrap to
    // -5536; halved, it is 30000.
    WindowsMetafileContext dc(measure, 2);
    dc.SetMapping(MappingMode::Anisotropic, {60000, 1000}, {60000, 1000}, {0, 0});
    dc.SelectBrush(Brush::Hollow());
    dc.Rectangle({0, 0, 60000, 1000});
    dc.Rectangle({0, 0, 200000, 1000});
    int objects = 0;
    std::vector<std::vector<std::int16_t>> rectangles;
    for (const MetafileRecord& record : ReadRecords(dc.Finish(), &objects)) {
        if (record.function == 0x020C) {
            EXPECT_EQ(record.parameters, std::vector<std::int16_t>({500, 30000}));
        }
        if (record.function == 0x041B) rectangles.push_back(record.parameters);
    }
    // 200000 is still 100000 after the division, so it is held at 32767, the largest value a word
    // can take.
    EXPECT_EQ(rectangles, (std::vector<std::vector<std::int16_t>>{{500, 30000, 0, 0}, {500, 32767, 0, 0}}));
}

}  // namespace

namespace {

// Unlike LongAt, takes an offset in bytes, the unit in which an enhanced metafile gives its sizes
// and offsets.
std::uint32_t LongIn(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return bytes.at(offset) | (bytes.at(offset + 1) << 8) | (bytes.at(offset + 2) << 16) |
           (static_cast<std::uint32_t>(bytes.at(offset + 3)) << 24);
}

TEST(EnhancedMetafileContext, HeaderRecordsAndDescription) {
    gdi::FixedTextMeasure measure;
    // The frame is one inch by half an inch in hundredths of a millimetre. The length is passed
    // because the description contains zero characters: 8 + 1 + 4 + 1 = 14. Without it the string
    // would end after the first part.
    gdi::EnhancedMetafileContext dc(measure, {2540, 1270}, std::string("Lorivane\0Name\0", 14));
    dc.SetMapping(gdi::MappingMode::Twips, {}, {}, {0, 0});
    dc.FillRect({0, 0, 1440, -720}, gdi::Brush::Solid(ui::Rgb(0, 0, 0)));
    dc.TextOut({10, -10}, "A\xE9");
    const std::vector<std::uint8_t> bytes = dc.Finish();
    EXPECT_EQ(LongIn(bytes, 0), 1u);             // the header record
    EXPECT_EQ(LongIn(bytes, 40), 0x464D4520u);   // " EMF"
    EXPECT_EQ(LongIn(bytes, 48), bytes.size());  // its whole size
    EXPECT_EQ(LongIn(bytes, 32), 2540u);         // the frame, 0.01 mm
    EXPECT_EQ(LongIn(bytes, 36), 1270u);
    EXPECT_EQ(LongIn(bytes, 60), 14u);         // description characters
    EXPECT_EQ(bytes[LongIn(bytes, 64)], 'L');  // at its offset, in UTF-16
    EXPECT_EQ(bytes[LongIn(bytes, 64) + 1], 0);
    // Walk the records: each size a multiple of four, the last the end record.
    std::size_t at = 0;
    std::uint32_t records = 0, type = 0;
    while (at < bytes.size()) {
        type = LongIn(bytes, at);
        const std::uint32_t size = LongIn(bytes, at + 4);
        ASSERT_EQ(size % 4, 0u);
        // A size of zero would keep the walk on the same record for ever, so the test stops here.
        ASSERT_GT(size, 0u);
        at += size;
        ++records;
    }
    // The last record must end exactly where the bytes do, with nothing left over.
    EXPECT_EQ(at, bytes.size());
    EXPECT_EQ(type, 14u);
    // The header's count includes the header record itself, as the walk from offset 0 does.
    EXPECT_EQ(LongIn(bytes, 52), records);
}

}  // namespace
