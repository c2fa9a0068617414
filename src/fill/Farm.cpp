#include "fill/Farm.h"

#include <algorithm>
#include <bit>

// The node store's allocation and sharing: a new node is hashed and, when the current block
// already holds an equal one, that one is returned, so the compiled word lists stay small.

namespace {
constexpr std::uint32_t kEntryBits = 0x1ff;

std::uint32_t ChildIndex(std::uint32_t position, std::uint32_t entry) { return position - (entry >> 9); }
}  // namespace

// A full-sized unit takes memory of its own, in large pages; the small first one, which most grids'
// word lists fit, comes from the heap: a large page is cleared whole however little of it is used,
// which cost the fills of many small grids a fifth of their time.
Farm::Unit::Unit(std::uint32_t size)
    : words(size == kUnitWords
                ? static_cast<std::uint32_t*>(platform::AllocateLarge(std::size_t{size} * sizeof(std::uint32_t)))
                : new std::uint32_t[size]),
      size(size) {
    words[0] = 0;
}

Farm::Unit::~Unit() {
    if (size == kUnitWords)
        platform::FreeLarge(words, std::size_t{size} * sizeof(std::uint32_t));
    else
        delete[] words;
}

Farm::Unit& Farm::CurrentUnit() {
    if (units_.empty()) units_.push_back(std::make_unique<Unit>(kFirstUnitWords));
    return *units_.back();
}

void Farm::Reset() {
    decltype(table_)().swap(table_);
    stored_ = 0;
    tableBits_ = 0;
    units_.push_back(std::make_unique<Unit>(kUnitWords));
}

bool Farm::Fresh() {
    const Unit& unit = CurrentUnit();
    return unit.fill == 1 && unit.size == kUnitWords;
}

long long Farm::BytesUsed() const {
    long long bytes = 0;
    for (const auto& unit : units_) bytes += static_cast<long long>(unit->fill) * 4;
    return bytes;
}

std::uint32_t Farm::FullHash(const std::uint32_t* node) {
    std::uint32_t h = 0;
    for (int j = 1;; ++j) {
        h = node[j] ^ std::rotr(h, 3);
        if (node[j] & kLastEntry) break;
    }
    return h;
}

std::uint32_t Farm::StoredHash(const Unit& unit, std::uint32_t index) {
    std::uint32_t h = 0;
    for (std::uint32_t j = index + 1;; ++j) {
        const std::uint32_t entry = unit.words[j];
        h = (((j - (entry >> 9)) << 9) | (entry & kEntryBits)) ^ std::rotr(h, 3);
        if (entry & kLastEntry) break;
    }
    return h;
}

// Fibonacci hashing: the full hash's low bits are mostly letters, so the place takes the high bits
// of its product with an odd number near 2^32 / golden ratio.
std::size_t Farm::Place(std::uint32_t hash) const {
    constexpr std::uint32_t kMultiplier = 0x9e3779b1u;
    constexpr int kWordBits = 32;
    return (hash * kMultiplier) >> (kWordBits - tableBits_);
}

bool Farm::Matches(const Unit& unit, std::uint32_t index, const std::uint32_t* node, bool byLetter) const {
    const std::uint32_t* stored = unit.words + index;
    if (stored[0] != node[0]) return false;
    for (std::uint32_t j = 1;; ++j) {
        if (ChildIndex(index + j, stored[j]) != node[j] >> 9) return false;
        if (byLetter && (stored[j] & kEntryBits) != (node[j] & kEntryBits)) return false;
        if (node[j] & kLastEntry) return !byLetter || (stored[j] & kLastEntry);
        if (stored[j] & kLastEntry) return false;
    }
}

void Farm::Grow(const Unit& unit) {
    decltype(table_) old(std::max(kFirstTableSize, table_.size() * 2), 0);
    old.swap(table_);
    tableBits_ = std::countr_zero(table_.size());
    const std::size_t mask = table_.size() - 1;
    for (const std::uint32_t entry : old) {
        if (entry == 0) continue;
        std::size_t at = Place(StoredHash(unit, entry & kIndexMask));
        while (table_[at] != 0) at = (at + 1) & mask;
        table_[at] = entry;
    }
}

int Farm::InternNode(const std::uint32_t* node, bool byLetter) {
    Unit& unit = CurrentUnit();
    if (table_.empty()) Grow(unit);
    // A node that matches has the same entries as this one (its mask decides its letters when
    // they are not compared), so the same full hash: only those are read from the unit.
    const std::uint32_t hash = FullHash(node);
    const std::uint32_t tag = Tag(hash);
    const std::size_t mask = table_.size() - 1;
    std::size_t at = Place(hash);
    for (; table_[at] != 0; at = (at + 1) & mask) {
        const std::uint32_t entry = table_[at];
        if ((entry & ~kIndexMask) == tag && Matches(unit, entry & kIndexMask, node, byLetter))
            return static_cast<int>(entry & kIndexMask);
    }
    if (unit.fill > unit.Full()) return -1;
    const std::uint32_t i = unit.fill;
    unit.words[i] = node[0];
    std::uint32_t j = 1;
    for (;; ++j) {
        unit.words[i + j] = ((i + j - (node[j] >> 9)) << 9) | (node[j] & kEntryBits);
        if (node[j] & kLastEntry) break;
    }
    unit.fill = i + j + 1;
    table_[at] = i | tag;
    if (++stored_ * 2 > table_.size()) Grow(unit);
    return static_cast<int>(i);
}
