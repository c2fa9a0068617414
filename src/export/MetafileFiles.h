#pragma once
// The files and texts made of a recorded Windows metafile: the placeable metafile file and the
// RTF picture group.
#include <cstdint>
#include <string>
#include <vector>

namespace exporting {

inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kPlaceableHeaderSize = 22;

// The logical units per inch of a picture of the size in twips: 1440, or 1440 divided by the
// smallest whole divisor that brings both sides within 16 bits.
int MetafileUnitsPerInch(int widthTwips, int heightTwips);

// The 22-byte header of a placeable metafile whose picture is the size in twips; its extents are
// in the units of MetafileUnitsPerInch and its checksum makes the XOR of its eleven words 0.
std::vector<std::uint8_t> PlaceableMetafileHeader(int widthTwips, int heightTwips);

// Writes the header and the metafile's bits, whole or not at all; the system's reason for a failed
// write goes to failure when given.
bool WritePlaceableMetafile(const std::vector<std::uint8_t>& bits, int widthTwips, int heightTwips,
                            const std::string& path, std::string* failure = nullptr);

// "{\pict\wmetafile8\picwW\pichH " and the bits in lower-case hex, 39 bytes a line, then "}";
// empty without bits. The size is in 0.01 mm.
std::string RtfPicture(const std::vector<std::uint8_t>& bits, int mappingMode, int width, int height);

}  // namespace exporting
