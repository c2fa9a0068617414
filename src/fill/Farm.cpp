#include "fill/Farm.h"

#include <bit>

// The node store's allocation and sharing: a new node is hashed and, when the current block
// already holds an equal one, that one is returned, so the compiled word lists stay small.

namespace {
constexpr std::uint32_t kEntryBits = 0x1ff;

std::uint32_t ChildIndex(std::uint32_t position, std::uint32_t entry) { return position - (entry >> 9); }
}  // namespace

Farm::Unit::Unit(std::uint32_t size) : words(new std::uint32_t[size]), size(size) { words[0] = 0; }

Farm::Unit& Farm::CurrentUnit() {
    if (units_.empty()) units_.push_back(std::make_unique<Unit>(kFirstUnitWords));
    return *units_.back();
}

void Farm::Reset() {
    for (std::vector<Stored>& bucket : buckets_) std::vector<Stored>().swap(bucket);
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

int Farm::NodeHash(const std::uint32_t* node) { return static_cast<int>(BucketOf(FullHash(node))); }

bool Farm::Matches(const Unit& unit, std::uint32_t index, const std::uint32_t* node, bool byLetter) const {
    const std::uint32_t* stored = unit.words.get() + index;
    if (stored[0] != node[0]) return false;
    for (std::uint32_t j = 1;; ++j) {
        if (ChildIndex(index + j, stored[j]) != node[j] >> 9) return false;
        if (byLetter && (stored[j] & kEntryBits) != (node[j] & kEntryBits)) return false;
        if (node[j] & kLastEntry) return !byLetter || (stored[j] & kLastEntry);
        if (stored[j] & kLastEntry) return false;
    }
}

int Farm::InternNode(const std::uint32_t* node, bool byLetter) {
    Unit& unit = CurrentUnit();
    // A node that matches has the same entries as this one (its mask decides its letters when
    // they are not compared), so the same full hash: only those are read from the unit.
    const std::uint32_t hash = FullHash(node);
    std::vector<Stored>& bucket = buckets_[BucketOf(hash)];
    for (const Stored& stored : bucket)
        if (stored.hash == hash && Matches(unit, static_cast<std::uint32_t>(stored.index), node, byLetter))
            return stored.index;
    if (unit.fill > unit.Full()) return -1;
    const std::uint32_t i = unit.fill;
    unit.words[i] = node[0];
    std::uint32_t j = 1;
    for (;; ++j) {
        unit.words[i + j] = ((i + j - (node[j] >> 9)) << 9) | (node[j] & kEntryBits);
        if (node[j] & kLastEntry) break;
    }
    unit.fill = i + j + 1;
    if (bucket.size() % 32 == 0) bucket.reserve(bucket.size() + 32);
    bucket.push_back({static_cast<int>(i), hash});
    return static_cast<int>(i);
}
