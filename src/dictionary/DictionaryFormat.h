#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Fixed facts of the .kzd dictionary file shared by the builder and the readers.
namespace kzd {

constexpr int kMaxSlots = 32;  // length slots: words of 1..31 letters
constexpr int kMaxWordLength = kMaxSlots - 1;
constexpr int kMaxCodeLength = 32;
constexpr int kMaxInnerNodes = 255;  // a full tree over 256 leaves
constexpr int kMaxSymbols = 254;     // A and B stay below this
constexpr std::size_t kDescriptionSize = 1000;
constexpr std::size_t kDescriptionSizeV0 = 80;
constexpr std::size_t kCodeEntrySize = 8;
constexpr std::size_t kCodeTableSize = 256 * kCodeEntrySize;

// Every byte of a definition string is combined with this value, and the value itself ends the
// string. Any non-zero byte would do; it is fixed for all dictionaries.
constexpr unsigned char kDefinitionConstant = 0xA5;

// Last entry of an entry-list group or an occurrence list.
constexpr std::uint32_t kLastEntryBit = 0x80000000u;
// An occurrence reference for a word whose list was dropped or never kept.
constexpr std::uint32_t kNoOccurrenceList = 0x7FFFFFFFu;

constexpr char kMagicV1[4] = {'K', 'Z', 'D', '1'};
constexpr char kUnfinishedMagic[4] = {' ', ' ', ' ', ' '};

constexpr unsigned char kEndOfText = 0;
constexpr unsigned char kAnnotationSeparator = 10;

// Offsets of the version 1 header fields for n length slots.
constexpr std::size_t SlotsOffset() { return 4; }
constexpr std::size_t DefinitionBoundsOffset() { return 6; }
constexpr std::size_t SlotTableOffset(int n, int table) { return 18 + std::size_t(4) * n * table; }
constexpr std::size_t DescriptionOffset(int n) { return 18 + std::size_t(20) * n; }
constexpr std::size_t AlphabetOffset(int n) { return DescriptionOffset(n) + kDescriptionSize; }
constexpr std::size_t CodeTableOffset(int n) { return AlphabetOffset(n) + 4; }
constexpr std::size_t ScoreCountOffset(int n) { return CodeTableOffset(n) + kCodeTableSize; }
constexpr std::size_t ScoreRowsOffset(int n) { return ScoreCountOffset(n) + 2; }

// Slot tables of the version 1 header, in file order.
enum SlotTable { kExtraTable = 0, kEntryList = 1, kEntryCount = 2, kWordList = 3, kWordCount = 4 };

constexpr int ScoreRowCount(int slots) { return slots * (slots - 1) / 2; }
constexpr int ScoreRow(int length, int position) { return length * (length - 1) / 2 + position; }

inline std::uint16_t ReadU16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

inline std::uint32_t ReadU32(const unsigned char* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

inline void PutU16(unsigned char* p, std::uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

inline void PutU32(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

}  // namespace kzd
