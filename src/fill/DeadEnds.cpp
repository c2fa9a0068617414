#include "fill/DeadEnds.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace {
constexpr std::size_t kFirstTableSize = 1024;
constexpr int kHalfShift = 32;
constexpr std::uint64_t kLow = 0xffffffffu;
constexpr std::uint64_t kLoweredBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kSlotMask = 0x7fffffffu;
// Hashing by multiplication and a shift, the multiplier an odd number near 2^64 / golden ratio.
constexpr std::uint64_t kMultiplier = 0x9e3779b97f4a7c15u;
constexpr int kMixShift = 29;
// A record's words before its slots, and between its state's words and its marks.
constexpr std::size_t kHead = 2;
constexpr std::size_t kMiddle = 1;
constexpr std::size_t kSlotsPerWord = 2;
// A level keeps this many shapes at most. The search below a level rests on much the same slots
// each time, so a few shapes answer nearly every state a whole record of them would.
constexpr std::size_t kShapesPerLevel = 8;
// The shapes take at most this share of the budget (one part in so many).
constexpr std::size_t kShapeShare = 16;

std::uint64_t Pack(std::uint32_t high, std::uint32_t low) {
    return (static_cast<std::uint64_t>(high) << kHalfShift) | low;
}

std::uint64_t Mix(std::uint64_t h, std::uint64_t w) {
    h = (h ^ w) * kMultiplier;
    return h ^ (h >> kMixShift);
}
}  // namespace

DeadEnds::DeadEnds(std::size_t budgetBytes) : budget_(budgetBytes) {
    const auto placeBits = static_cast<int>(std::bit_width(GenerationBudget() / sizeof(std::uint64_t) + 1));
    const std::uint64_t mask = placeBits >= kHalfShift ? kLow : (std::uint64_t{1} << placeBits) - 1;
    young_.placeMask = old_.placeMask = static_cast<std::uint32_t>(mask);
}

std::uint32_t DeadEnds::Generation::Tag(std::uint64_t hash) const {
    return static_cast<std::uint32_t>(hash >> kHalfShift) & ~placeMask;
}

// A state's hash mixes its level, its packed slots and its words, in that order: the seed is the
// hash of the first two.
std::uint64_t DeadEnds::Seed(int level, const std::vector<std::uint64_t>& slots) {
    std::uint64_t h = static_cast<std::uint64_t>(level) * kMultiplier;
    for (const std::uint64_t s : slots) h = Mix(h, s);
    return h;
}

std::uint64_t DeadEnds::Hash(std::uint64_t seed, const std::vector<std::uint64_t>& words) {
    std::uint64_t h = seed;
    for (const std::uint64_t w : words) h = Mix(h, w);
    return h;
}

DeadEnds::KeptShape::KeptShape(int level, const Shape& shape) : slots(shape) {
    PackSlots(shape, packed);
    seed = Seed(level, packed);
}

std::uint64_t DeadEnds::Encode(const Mark& mark) {
    return (mark.lowered ? kLoweredBit : 0) | (static_cast<std::uint64_t>(mark.slot & kSlotMask) << kHalfShift) |
           static_cast<std::uint32_t>(mark.value);
}

DeadEnds::Mark DeadEnds::Decode(std::uint64_t word) {
    return {static_cast<std::uint32_t>((word >> kHalfShift) & kSlotMask), (word & kLoweredBit) != 0,
            static_cast<int>(static_cast<std::uint32_t>(word & kLow))};
}

void DeadEnds::PackSlots(const Shape& shape, std::vector<std::uint64_t>& packed) {
    packed.assign((shape.size() + kSlotsPerWord - 1) / kSlotsPerWord, 0);
    for (std::size_t k = 0; k < shape.size(); ++k)
        packed[k / kSlotsPerWord] |= static_cast<std::uint64_t>(shape[k]) << (kHalfShift * (k % kSlotsPerWord));
}

std::size_t DeadEnds::RecordSize(std::size_t slots, std::size_t words, std::size_t marks) {
    return kHead + slots + words + kMiddle + marks;
}

std::size_t DeadEnds::Generation::Locate(std::uint64_t hash, int level, const std::vector<std::uint64_t>& slots,
                                         const std::vector<std::uint64_t>& words) const {
    if (table.empty()) return kNone;
    const std::size_t mask = table.size() - 1;
    const std::uint64_t sized = Pack(static_cast<std::uint32_t>(level), static_cast<std::uint32_t>(words.size()));
    const std::uint32_t tag = Tag(hash);
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const std::uint32_t entry = table[at];
        if (entry == 0) return kNone;
        if ((entry & ~placeMask) != tag) continue;
        const std::size_t place = (entry & placeMask) - 1;
        const std::uint64_t* record = records.data() + place;
        if (record[0] == hash && record[1] == sized && std::equal(slots.begin(), slots.end(), record + kHead) &&
            std::equal(words.begin(), words.end(), record + kHead + slots.size()))
            return place;
    }
}

void DeadEnds::Generation::Grow() {
    std::vector<std::uint32_t> larger(std::max(kFirstTableSize, table.size() * 2), 0);
    const std::size_t mask = larger.size() - 1;
    for (const std::uint32_t entry : table) {
        if (entry == 0) continue;
        std::size_t at = records[(entry & placeMask) - 1] & mask;
        while (larger[at] != 0) at = (at + 1) & mask;
        larger[at] = entry;
    }
    table.swap(larger);
}

void DeadEnds::Generation::Clear() {
    records.clear();
    table.assign(table.size(), 0);
    count = 0;
}

// The young generation becomes the old one, its records' memory kept for the next young one.
void DeadEnds::Age() {
    std::swap(young_, old_);
    young_.Clear();
}

// Each generation may take half of what the shapes' share leaves.
std::size_t DeadEnds::GenerationBudget() const { return (budget_ - budget_ / kShapeShare) / 2; }

// Whether the young generation has no room for a record of the size, and so must age first.
bool DeadEnds::Full(std::size_t size) const {
    // The table doubles once it is half full.
    const std::size_t table = (young_.count + 1) * 2 > young_.table.size()
                                  ? std::max(kFirstTableSize, young_.table.size()) * sizeof(std::uint32_t)
                                  : 0;
    return young_.Bytes() + table + size * sizeof(std::uint64_t) > GenerationBudget();
}

void DeadEnds::MakeRoom(std::size_t size) {
    if (Full(size)) Age();
    // The records' memory is set aside once, so that it is never copied as it grows.
    if (young_.records.capacity() == 0) young_.records.reserve(GenerationBudget() / sizeof(std::uint64_t));
}

const DeadEnds::Shapes* DeadEnds::ShapesAt(int level) const {
    const auto at = static_cast<std::size_t>(level);
    return at < shapes_.size() && !shapes_[at].empty() ? &shapes_[at] : nullptr;
}

// A shape counts against the shapes' share as its slots.
std::size_t DeadEnds::ShapeBytes(const KeptShape& shape) {
    return sizeof(Shape) + shape.slots.size() * sizeof(std::uint32_t);
}

bool DeadEnds::KeepShape(int level, const Shape& shape) {
    const auto at = static_cast<std::size_t>(level);
    if (at >= shapes_.size()) shapes_.resize(at + 1);
    Shapes& shapes = shapes_[at];
    const auto found =
        std::find_if(shapes.begin(), shapes.end(), [&](const KeptShape& kept) { return kept.slots == shape; });
    if (found != shapes.end()) {
        Promote(level, static_cast<std::size_t>(found - shapes.begin()));
        return true;
    }
    // The least used shape makes way; its records are found no more and age out.
    KeptShape kept(level, shape);
    const std::size_t dropped = shapes.size() == kShapesPerLevel ? ShapeBytes(shapes.back()) : 0;
    if (shapeBytes_ - dropped + ShapeBytes(kept) > budget_ / kShapeShare) return false;
    if (dropped != 0) shapes.pop_back();
    shapeBytes_ = shapeBytes_ - dropped + ShapeBytes(kept);
    shapes.insert(shapes.begin(), std::move(kept));
    return true;
}

void DeadEnds::Promote(int level, std::size_t k) {
    Shapes& shapes = shapes_[static_cast<std::size_t>(level)];
    std::rotate(shapes.begin(), shapes.begin() + static_cast<std::ptrdiff_t>(k),
                shapes.begin() + static_cast<std::ptrdiff_t>(k + 1));
}

bool DeadEnds::FindKey(int level, const KeptShape& shape, const std::vector<std::uint64_t>& words, int& result) {
    const std::vector<std::uint64_t>& packed = shape.packed;
    const std::uint64_t hash = Hash(shape.seed, words);
    std::size_t at = young_.Locate(hash, level, packed, words);
    if (at == kNone) {
        const std::size_t old = old_.Locate(hash, level, packed, words);
        if (old == kNone) return false;
        const std::size_t marks = old_.records[old + kHead + packed.size() + words.size()] & kLow;
        const std::size_t size = RecordSize(packed.size(), words.size(), marks);
        // Aging clears the generation the record is in, so it is copied aside first.
        const bool full = Full(size);
        if (full)
            scratch_.assign(old_.records.begin() + static_cast<std::ptrdiff_t>(old),
                            old_.records.begin() + static_cast<std::ptrdiff_t>(old + size));
        MakeRoom(size);
        const std::uint64_t* record = full ? scratch_.data() : old_.records.data() + old;
        at = young_.records.size();
        young_.Insert(hash, [&](Records& records) { records.insert(records.end(), record, record + size); });
        peakBytes_ = std::max(peakBytes_, Bytes());
    }
    const std::size_t tailAt = at + kHead + packed.size() + words.size();
    const std::uint64_t tail = young_.records[tailAt];
    result = static_cast<int>(static_cast<std::uint32_t>(tail >> kHalfShift));
    foundMarks_ = tail & kLow;
    found_ = young_.records.data() + tailAt + kMiddle;
    return true;
}

void DeadEnds::Add(int level, const std::vector<std::uint32_t>& slots, const std::vector<std::uint64_t>& words,
                   int result, const std::vector<Mark>& marks) {
    if (level < 0 || slots.size() != words.size()) return;
    PackSlots(slots, packed_);
    if (RecordSize(packed_.size(), words.size(), marks.size()) * sizeof(std::uint64_t) > GenerationBudget()) return;
    if (!KeepShape(level, slots)) return;
    const std::uint64_t hash = Hash(Seed(level, packed_), words);
    MakeRoom(RecordSize(packed_.size(), words.size(), marks.size()));
    // Written straight into the records' memory, set aside for it.
    young_.Insert(hash, [&](Records& records) {
        records.push_back(hash);
        records.push_back(Pack(static_cast<std::uint32_t>(level), static_cast<std::uint32_t>(words.size())));
        records.insert(records.end(), packed_.begin(), packed_.end());
        records.insert(records.end(), words.begin(), words.end());
        records.push_back(Pack(static_cast<std::uint32_t>(result), static_cast<std::uint32_t>(marks.size())));
        for (const Mark& mark : marks) records.push_back(Encode(mark));
    });
    peakBytes_ = std::max(peakBytes_, Bytes());
}
