/*
 * Checks two forms in which metafile bytes are written: as hex digits inside an RTF picture group,
 * and as a placeable metafile on disk behind a header. The contents are made-up bytes, since only
 * the wrapping is examined, and the header is read back as 16-bit words. The steps of the file
 * test build on each other: the first write creates the file that the refused writes after it must
 * leave untouched.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ExportTesting.h"
#include "export/MetafileFiles.h"

namespace {
using namespace exporting;

std::vector<std::uint8_t> Bytes(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    // The cast keeps the low eight bits: index 37 gives 259, stored as 3.
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
    return bytes;
}

TEST(RtfPicture, HexLinesOf39Bytes) {
    const std::string opener = "{\\pict\\wmetafile8\\picw2540\\pich1270 \r\n";
    const struct {
        std::size_t bytes;
        // Each byte takes two digits, so a full line of 39 bytes has 78. With 40 bytes one is left
        // over for a second line of 2 digits.
        std::vector<std::size_t> lineLengths;  // hex digits a line
    } cases[] = {{1, {2}}, {39, {78}}, {40, {78, 2}}, {78, {78, 78}}, {79, {78, 78, 2}}};
    for (const auto& each : cases) {
        const std::string picture = RtfPicture(Bytes(each.bytes), 8, 2540, 1270);
        // Asserted rather than expected, because the hex digits are cut out below by the length of
        // the opener.
        ASSERT_EQ(picture.substr(0, opener.size()), opener);
        ASSERT_EQ(picture.back(), '}');
        std::vector<std::size_t> lengths;
        const std::string hex = picture.substr(opener.size(), picture.size() - opener.size() - 1);
        // Splits at each CR LF and counts what follows the last one too. A line end after the
        // final full line would add a length of 0 and fail the cases of 39 and 78 bytes.
        for (std::size_t start = 0;;) {
            const std::size_t end = hex.find("\r\n", start);
            lengths.push_back((end == std::string::npos ? hex.size() : end) - start);
            if (end == std::string::npos) break;
            start = end + 2;
        }
        EXPECT_EQ(lengths, each.lineLengths) << each.bytes;
    }
    EXPECT_EQ(RtfPicture({0x00, 0xab, 0x0f}, 8, 1, 2), "{\\pict\\wmetafile8\\picw1\\pich2 \r\n00ab0f}");
    // No bytes give no picture group at all, not an empty one.
    EXPECT_EQ(RtfPicture({}, 8, 1, 2), "");
}

// Low byte first: 0x34 followed by 0x12 reads as 0x1234. The offset must leave room for two bytes,
// as the index is not checked.
std::uint16_t Word(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

TEST(PlaceableMetafile, HeaderFieldsAndChecksum) {
    const struct {
        int width, height;
        // Both sides shrink by the same factor. For 60000 by 144000 a factor of 4 would leave
        // 36000, still above 32767, so it is 5: 12000 by 28800, at 1440 / 5 = 288 units.
        int right, bottom, unitsPerInch;
    } cases[] = {
        {4320, 2880, 4320, 2880, 1440},
        {32767, 100, 32767, 100, 1440},
        // Over 16 bits: fewer units an inch, so that extents and coordinates fit.
        {32768, 100, 16384, 50, 720},
        {60000, 144000, 12000, 28800, 288},
    };
    for (const auto& each : cases) {
        const std::vector<std::uint8_t> header = PlaceableMetafileHeader(each.width, each.height);
        ASSERT_EQ(header.size(), static_cast<std::size_t>(kPlaceableHeaderSize));
        EXPECT_EQ(Word(header, 0) | (Word(header, 2) << 16), 0x9AC6CDD7u);
        EXPECT_EQ(Word(header, 10), each.right) << each.width;
        EXPECT_EQ(Word(header, 12), each.bottom) << each.height;
        EXPECT_EQ(Word(header, 14), each.unitsPerInch) << each.width;
        EXPECT_EQ(MetafileUnitsPerInch(each.width, each.height), each.unitsPerInch);
        // The checksum is the XOR of the words before it, so including it in the XOR cancels
        // everything to 0.
        std::uint16_t all = 0;
        for (std::size_t offset = 0; offset < header.size(); offset += 2) all ^= Word(header, offset);
        EXPECT_EQ(all, 0) << each.width;
    }
}

TEST(PlaceableMetafile, WrittenWholeOrNotAtAll) {
    const std::filesystem::path folder = std::filesystem::path(LV_TEST_TMP_DIR) / "placeable";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "grid.wmf").string();
    ASSERT_TRUE(WritePlaceableMetafile(Bytes(10), 1440, 720, path));
    EXPECT_EQ(std::filesystem::file_size(path), static_cast<std::uintmax_t>(kPlaceableHeaderSize + 10));
    // No bits, or a folder that is a file: nothing written, the old file kept.
    EXPECT_FALSE(WritePlaceableMetafile({}, 1440, 720, path));
    EXPECT_EQ(std::filesystem::file_size(path), static_cast<std::uintmax_t>(kPlaceableHeaderSize + 10));
    EXPECT_FALSE(WritePlaceableMetafile(Bytes(10), 1440, 720, path + "/inside.wmf"));
    // Only grid.wmf may be in the folder, so a leftover temporary file would fail here.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
}

}  // namespace
