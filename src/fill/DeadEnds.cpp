#include "fill/DeadEnds.h"

#include <algorithm>

namespace {
constexpr std::size_t kFirstTableSize = 1024;
constexpr int kHalfShift = 32;
constexpr std::uint64_t kLow = 0xffffffffu;
constexpr std::uint64_t kLoweredBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kSlotMask = 0x7fffffffu;
// Hashing by multiplication and a shift, the multiplier an odd number near 2^64 / golden ratio.
constexpr std::uint64_t kMultiplier = 0x9e3779b97f4a7c15u;
constexpr int kMixShift = 29;
// A record's words before the state's words, and between them and its marks.
constexpr std::size_t kHead = 2;
constexpr std::size_t kMiddle = 1;

std::uint64_t Pack(std::uint32_t high, std::uint32_t low) {
    return (static_cast<std::uint64_t>(high) << kHalfShift) | low;
}
}  // namespace

DeadEnds::DeadEnds(std::size_t budgetBytes) : budget_(budgetBytes) {}

std::uint64_t DeadEnds::Hash(int level, const std::vector<std::uint64_t>& words) {
    std::uint64_t h = static_cast<std::uint64_t>(level) * kMultiplier;
    for (const std::uint64_t w : words) {
        h = (h ^ w) * kMultiplier;
        h ^= h >> kMixShift;
    }
    return h;
}

std::uint64_t DeadEnds::Encode(const Mark& mark) {
    return (mark.lowered ? kLoweredBit : 0) | (static_cast<std::uint64_t>(mark.slot & kSlotMask) << kHalfShift) |
           static_cast<std::uint32_t>(mark.value);
}

DeadEnds::Mark DeadEnds::Decode(std::uint64_t word) {
    return {static_cast<std::uint32_t>((word >> kHalfShift) & kSlotMask), (word & kLoweredBit) != 0,
            static_cast<int>(static_cast<std::uint32_t>(word & kLow))};
}

std::size_t DeadEnds::Generation::Locate(std::uint64_t hash, int level, const std::vector<std::uint64_t>& words) const {
    if (table.empty()) return kNone;
    const std::size_t mask = table.size() - 1;
    const std::uint64_t sized = Pack(static_cast<std::uint32_t>(level), static_cast<std::uint32_t>(words.size()));
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const std::uint32_t entry = table[at];
        if (entry == 0) return kNone;
        const std::uint64_t* record = records.data() + (entry - 1);
        if (record[0] == hash && record[1] == sized && std::equal(words.begin(), words.end(), record + kHead))
            return entry - 1;
    }
}

void DeadEnds::Generation::Insert(std::uint64_t hash, const std::uint64_t* record, std::size_t size) {
    if ((count + 1) * 2 > table.size()) Grow();
    const auto place = static_cast<std::uint32_t>(records.size() + 1);
    records.insert(records.end(), record, record + size);
    const std::size_t mask = table.size() - 1;
    std::size_t at = hash & mask;
    while (table[at] != 0) at = (at + 1) & mask;
    table[at] = place;
    ++count;
}

void DeadEnds::Generation::Grow() {
    std::vector<std::uint32_t> larger(std::max(kFirstTableSize, table.size() * 2), 0);
    const std::size_t mask = larger.size() - 1;
    for (const std::uint32_t entry : table) {
        if (entry == 0) continue;
        std::size_t at = records[entry - 1] & mask;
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

void DeadEnds::MakeRoom(std::size_t size) {
    // The table doubles once it is half full.
    const std::size_t table = (young_.count + 1) * 2 > young_.table.size()
                                  ? std::max(kFirstTableSize, young_.table.size()) * sizeof(std::uint32_t)
                                  : 0;
    if (young_.Bytes() + table + size * sizeof(std::uint64_t) > budget_ / 2) Age();
    // The records' memory is set aside once, so that it is never copied as it grows.
    if (young_.records.capacity() == 0) young_.records.reserve(budget_ / 2 / sizeof(std::uint64_t));
}

bool DeadEnds::Find(int level, const std::vector<std::uint64_t>& words, int& result) {
    const std::uint64_t hash = Hash(level, words);
    std::size_t at = young_.Locate(hash, level, words);
    if (at == kNone) {
        const std::size_t old = old_.Locate(hash, level, words);
        if (old == kNone) return false;
        const std::size_t marks = old_.records[old + kHead + words.size()] & kLow;
        const std::size_t size = kHead + words.size() + kMiddle + marks;
        scratch_.assign(old_.records.begin() + static_cast<std::ptrdiff_t>(old),
                        old_.records.begin() + static_cast<std::ptrdiff_t>(old + size));
        MakeRoom(size);
        at = young_.records.size();
        young_.Insert(hash, scratch_.data(), size);
        peakBytes_ = std::max(peakBytes_, Bytes());
    }
    const std::uint64_t tail = young_.records[at + kHead + words.size()];
    result = static_cast<int>(static_cast<std::uint32_t>(tail >> kHalfShift));
    foundMarks_ = tail & kLow;
    found_ = young_.records.data() + at + kHead + words.size() + kMiddle;
    return true;
}

void DeadEnds::Add(int level, const std::vector<std::uint64_t>& words, int result, const std::vector<Mark>& marks) {
    const std::uint64_t hash = Hash(level, words);
    scratch_.clear();
    scratch_.push_back(hash);
    scratch_.push_back(Pack(static_cast<std::uint32_t>(level), static_cast<std::uint32_t>(words.size())));
    scratch_.insert(scratch_.end(), words.begin(), words.end());
    scratch_.push_back(Pack(static_cast<std::uint32_t>(result), static_cast<std::uint32_t>(marks.size())));
    for (const Mark& mark : marks) scratch_.push_back(Encode(mark));
    if (scratch_.size() * sizeof(std::uint64_t) * 2 > budget_) return;
    MakeRoom(scratch_.size());
    young_.Insert(hash, scratch_.data(), scratch_.size());
    peakBytes_ = std::max(peakBytes_, Bytes());
}
