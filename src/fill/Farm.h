#pragma once

#include "platform/Memory.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The store of the filler's word-graph nodes: large blocks of 32-bit words filled from the front
// and never moved, and a hash table of the nodes of the current block so that equal nodes are shared.
// A node is a letter mask word and one entry per letter: bits 0-7 the letter, bit 8 set on the
// last entry, bits 9-31 the distance back to the child node.
//
// The first block is small and every later one full-sized: most grids' word lists fit the small
// one, and a checked build writes the whole of a block's memory when it is taken and again when it
// is freed, which for the full size cost the many short fills of the tests most of their time.
class Farm {
public:
    static constexpr std::uint32_t kUnitWords = 0x2000000 / 4;
    static constexpr std::uint32_t kFirstUnitWords = kUnitWords / 32;
    // A unit takes no node above its size less this margin, which holds any node (at most 257 words).
    static constexpr std::uint32_t kNodeMargin = 1025;
    static constexpr std::uint32_t kLastEntry = 0x100;
    // The hash table's first size; it doubles once half full.
    static constexpr std::size_t kFirstTableSize = 1024;

    // A block of nodes, written from the front as the word lists compile; only what is written of
    // it is ever taken from the system.
    struct Unit {
        explicit Unit(std::uint32_t size);
        ~Unit();
        Unit(const Unit&) = delete;
        Unit& operator=(const Unit&) = delete;
        std::uint32_t* words;
        std::uint32_t fill = 1;  // word 0 is the empty terminal
        std::uint32_t size;
        // Above this fill index the unit takes no node.
        std::uint32_t Full() const { return size - kNodeMargin; }
    };

    Farm() = default;
    Farm(const Farm&) = delete;
    Farm& operator=(const Farm&) = delete;

    Unit& CurrentUnit();
    // Starts a new unit of the full size.
    void Reset();
    // Whether the current unit is empty and of the full size: a word list that does not fit it
    // fits no unit.
    bool Fresh();
    long long BytesUsed() const;
    int UnitCount() const { return static_cast<int>(units_.size()); }

    // Stores a node whose entries hold absolute child indexes, or finds its equal; the node's
    // index in the current unit, -1 when the unit is full. `byLetter` compares the letters too,
    // as nodes whose masks cannot tell their letters apart need.
    int InternNode(const std::uint32_t* node, bool byLetter);

private:
    // The table holds per node of the current unit its index (never 0, the terminal's) in the low
    // bits and bits of its hash above them, so that a probe passes over other nodes without
    // reading the unit; open addressing, one array, so that a lookup reads one place of it rather
    // than a list of its own.
    static constexpr int kIndexBits = 23;
    static constexpr std::uint32_t kIndexMask = (std::uint32_t{1} << kIndexBits) - 1;
    static_assert(kUnitWords <= kIndexMask + 1, "a node's index fits below its hash bits");
    static std::uint32_t FullHash(const std::uint32_t* node);
    // The hash of the node stored at the index, as FullHash gave it when it was built.
    static std::uint32_t StoredHash(const Unit& unit, std::uint32_t index);
    std::size_t Place(std::uint32_t hash) const;
    static std::uint32_t Tag(std::uint32_t hash) { return hash & ~kIndexMask; }
    bool Matches(const Unit& unit, std::uint32_t index, const std::uint32_t* node, bool byLetter) const;
    void Grow(const Unit& unit);

    std::vector<std::unique_ptr<Unit>> units_;
    std::vector<std::uint32_t, platform::LargeBufferAllocator<std::uint32_t>> table_;
    std::size_t stored_ = 0;
    int tableBits_ = 0;
};
