#pragma once

#include "platform/Memory.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// What the letter search has shown to hold no fill: states of the search, each as its level and
// the words still open to the slots the search below it rested on (of those that cross both above
// and below it), with what the search did on its way back from there (the depth it returned and
// the back-jump marks it left), so that a state met again with the same words in those slots is
// answered without a search, whatever the other slots hold.
//
// A level keeps the few sets of slots (its shapes) its latest records were keyed on, the one last
// used first; a state is looked up by each. The records take a fixed budget of memory, the shapes
// a small share of it. The records are kept in two generations: new records go into the young
// one, and once it holds its half of the rest the old one is dropped and the young one becomes
// old. A record found in the old generation is copied into the young one, so records that keep
// being used outlive those that are not.
class DeadEnds {
public:
    // A back-jump mark the search left: the slot, and either the value it set or the value the
    // slot's mark was lowered to when it was lower.
    struct Mark {
        std::uint32_t slot;
        bool lowered;
        int value;
        bool operator==(const Mark&) const = default;
    };

    explicit DeadEnds(std::size_t budgetBytes);

    // The record of a state at the level, looked up by each shape of the level: wordOf(slot) gives
    // the words now open to a slot. On success, the depth returned, the marks through ForEachMark
    // and the record's slots through ForEachSlot.
    template <class WordOf>
    bool Find(int level, WordOf wordOf, int& result) {
        const Shapes* shapes = ShapesAt(level);
        if (shapes == nullptr) return false;
        for (std::size_t k = 0; k < shapes->size(); ++k) {
            key_.clear();
            for (const std::uint32_t slot : (*shapes)[k].slots) key_.push_back(wordOf(slot));
            if (FindKey(level, (*shapes)[k], key_, result)) {
                Promote(level, k);
                foundSlots_ = &shapes->front().slots;
                return true;
            }
        }
        return false;
    }
    // Records that the state at the level, the slots (in the order the level keeps its slots)
    // holding the words, holds no fill.
    void Add(int level, const std::vector<std::uint32_t>& slots, const std::vector<std::uint64_t>& words, int result,
             const std::vector<Mark>& marks);
    // The marks of the record Find found last.
    template <class Visit>
    void ForEachMark(Visit visit) const {
        for (std::size_t k = 0; k < foundMarks_; ++k) visit(Decode(found_[k]));
    }
    // The slots of the record Find found last: the search it stands for read their words.
    template <class Visit>
    void ForEachSlot(Visit visit) const {
        for (const std::uint32_t slot : *foundSlots_) visit(slot);
    }
    std::size_t Bytes() const { return young_.Bytes() + old_.Bytes() + shapeBytes_; }
    std::size_t PeakBytes() const { return peakBytes_; }

private:
    using Shape = std::vector<std::uint32_t>;
    // A shape as a level keeps it: its slots, packed as its records hold them, and the hash of its
    // level and packed slots, from which the hash of each of its states goes on; a lookup by the
    // shape so starts from its words.
    struct KeptShape {
        KeptShape(int level, const Shape& shape);
        Shape slots;
        std::vector<std::uint64_t> packed;
        std::uint64_t seed = 0;
    };
    using Shapes = std::vector<KeptShape>;
    // Megabytes, written through as the search records: in memory of its own, in large pages.
    using Records = std::vector<std::uint64_t, platform::LargeBufferAllocator<std::uint64_t>>;
    struct Generation {
        // per record: hash, level and size, slots two to a word, words, result and mark count, marks
        Records records;
        // Open addressing: a record's place in records plus one in the low bits, or 0, and above
        // them the high bits of its hash, so that a probe reads a record only when they agree.
        std::vector<std::uint32_t> table;
        std::uint32_t placeMask = ~std::uint32_t{0};
        std::size_t count = 0;
        std::uint32_t Tag(std::uint64_t hash) const;
        std::size_t Bytes() const {
            return records.size() * sizeof(std::uint64_t) + table.size() * sizeof(std::uint32_t);
        }
        // The place of the record of the state in records, or none.
        std::size_t Locate(std::uint64_t hash, int level, const std::vector<std::uint64_t>& slots,
                           const std::vector<std::uint64_t>& words) const;
        // Enters the record that write appends to records, which are set aside to hold it.
        template <class Write>
        void Insert(std::uint64_t hash, Write write) {
            if ((count + 1) * 2 > table.size()) Grow();
            const auto place = static_cast<std::uint32_t>(records.size() + 1);
            write(records);
            const std::size_t mask = table.size() - 1;
            std::size_t at = hash & mask;
            while (table[at] != 0) at = (at + 1) & mask;
            table[at] = place | Tag(hash);
            ++count;
        }
        void Grow();
        void Clear();
    };
    static constexpr std::size_t kNone = ~std::size_t{0};

    static std::uint64_t Seed(int level, const std::vector<std::uint64_t>& slots);
    static std::uint64_t Hash(std::uint64_t seed, const std::vector<std::uint64_t>& words);
    static std::uint64_t Encode(const Mark& mark);
    static Mark Decode(std::uint64_t word);
    static void PackSlots(const Shape& shape, std::vector<std::uint64_t>& packed);
    static std::size_t RecordSize(std::size_t slots, std::size_t words, std::size_t marks);
    bool FindKey(int level, const KeptShape& shape, const std::vector<std::uint64_t>& words, int& result);
    const Shapes* ShapesAt(int level) const;
    // Keeps the shape at the level, the one last used first; false when the shapes' share of the
    // budget has no room for it.
    bool KeepShape(int level, const Shape& shape);
    void Promote(int level, std::size_t k);
    static std::size_t ShapeBytes(const KeptShape& shape);
    void Age();
    // Makes room in the young generation for a record of the size, the old one dropped when it must.
    bool Full(std::size_t size) const;
    void MakeRoom(std::size_t size);
    std::size_t GenerationBudget() const;

    std::size_t budget_;
    std::size_t peakBytes_ = 0;
    Generation young_;
    Generation old_;
    std::vector<Shapes> shapes_;  // per level
    std::size_t shapeBytes_ = 0;
    std::vector<std::uint64_t> scratch_;
    std::vector<std::uint64_t> key_;
    std::vector<std::uint64_t> packed_;
    const std::uint64_t* found_ = nullptr;
    std::size_t foundMarks_ = 0;
    const Shape* foundSlots_ = nullptr;
};
