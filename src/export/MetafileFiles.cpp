/*
 * Turns the bits of a recorded metafile into a placeable file or an RTF picture. The header and
 * its extents share one scale, taken from MetafileUnitsPerInch, so a reader recovers the true size
 * from the two together. Empty bits produce neither a file nor a picture.
 */
#include "export/MetafileFiles.h"

// The placeable metafile file and the RTF picture made of a recorded metafile, with the units
// chosen so that a large grid still fits in 16 bits, and the file written whole or not at all.

#include <algorithm>
#include <cstdio>

#include "platform/ReplacementFile.h"

namespace exporting {
namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr int kLargestCoordinate = 32767;
// Makes 78 hex digits a line.
constexpr std::size_t kHexBytesPerLine = 39;

// Low byte first, so the key's low word 0xCDD7 is stored as D7 CD; only the low 16 bits of the
// value are kept.
void PutWord(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xff));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xff));
}

}  // namespace

// Tries the divisors of 1440 upwards and takes the first that fits. For 40000 twips, 1 is too
// small, and 2 gives 20000, so the answer is 720.
int MetafileUnitsPerInch(int widthTwips, int heightTwips) {
    const int largest = std::max(widthTwips, heightTwips);
    for (int divisor = 1; divisor <= kTwipsPerInch; ++divisor)
        if (kTwipsPerInch % divisor == 0 && largest / divisor <= kLargestCoordinate) return kTwipsPerInch / divisor;
    return 1;
}

std::vector<std::uint8_t> PlaceableMetafileHeader(int widthTwips, int heightTwips) {
    // Exact, because the units per inch always divide 1440.
    const int divisor = kTwipsPerInch / MetafileUnitsPerInch(widthTwips, heightTwips);
    std::vector<std::uint8_t> header;
    header.reserve(kPlaceableHeaderSize);
    PutWord(header, kPlaceableKey & 0xffff);
    PutWord(header, kPlaceableKey >> 16);
    PutWord(header, 0);  // metafile handle
    PutWord(header, 0);  // left
    PutWord(header, 0);  // top
    PutWord(header, static_cast<std::uint32_t>(widthTwips / divisor));
    PutWord(header, static_cast<std::uint32_t>(heightTwips / divisor));
    PutWord(header, static_cast<std::uint32_t>(MetafileUnitsPerInch(widthTwips, heightTwips)));
    PutWord(header, 0);  // reserved
    PutWord(header, 0);
    std::uint32_t checksum = 0;
    // Covers the ten words written so far, each reassembled low byte first.
    for (std::size_t i = 0; i < header.size(); i += 2)
        checksum ^= static_cast<std::uint32_t>(header[i] | (header[i + 1] << 8));
    PutWord(header, checksum);
    return header;
}

bool WritePlaceableMetafile(const std::vector<std::uint8_t>& bits, int widthTwips, int heightTwips,
                            const std::string& path, std::string* failure) {
    // Returns before touching the file, and failure is left as it was.
    if (bits.empty()) return false;
    std::vector<std::uint8_t> bytes = PlaceableMetafileHeader(widthTwips, heightTwips);
    bytes.insert(bytes.end(), bits.begin(), bits.end());
    return ReplacementFile::WriteWhole(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), failure);
}

std::string RtfPicture(const std::vector<std::uint8_t>& bits, int mappingMode, int width, int height) {
    if (bits.empty()) return {};
    std::string out = "{\\pict\\wmetafile" + std::to_string(mappingMode) + "\\picw" + std::to_string(width) + "\\pich" +
                      std::to_string(height) + " \r\n";
    static constexpr char kDigits[] = "0123456789abcdef";
    for (std::size_t i = 0; i < bits.size(); ++i) {
        // The test for i > 0 avoids an empty line ahead of the first digits.
        if (i > 0 && i % kHexBytesPerLine == 0) out += "\r\n";
        out += kDigits[bits[i] >> 4];
        out += kDigits[bits[i] & 0xf];
    }
    return out + "}";
}

}  // namespace exporting
