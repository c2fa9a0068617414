#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// What the letter search has shown to hold no fill: states of the search, each as its level and
// the words still open to the slots that cross both above and below it, with what the search did
// on its way back from there (the depth it returned and the back-jump marks it left), so that the
// same state met again is answered without a search.
//
// The records take a fixed budget of memory. They are kept in two generations: new records go
// into the young one, and once it holds half the budget the old one is dropped and the young one
// becomes old. A record found in the old generation is copied into the young one, so records that
// keep being used outlive those that are not.
class DeadEnds {
public:
    // A back-jump mark the search left: the slot, and either the value it set or the value the
    // slot's mark was lowered to when it was lower.
    struct Mark {
        std::uint32_t slot;
        bool lowered;
        int value;
    };

    explicit DeadEnds(std::size_t budgetBytes);

    // The record of the state, when there is one: the depth returned, and the marks through Marks.
    bool Find(int level, const std::vector<std::uint64_t>& words, int& result);
    void Add(int level, const std::vector<std::uint64_t>& words, int result, const std::vector<Mark>& marks);
    // The marks of the record Find found last.
    template <class Visit>
    void ForEachMark(Visit visit) const {
        for (std::size_t k = 0; k < foundMarks_; ++k) visit(Decode(found_[k]));
    }
    std::size_t Bytes() const { return young_.Bytes() + old_.Bytes(); }
    std::size_t PeakBytes() const { return peakBytes_; }

private:
    struct Generation {
        std::vector<std::uint64_t> records;  // per record: hash, level and size, words, result and mark count, marks
        std::vector<std::uint32_t> table;    // open addressing: a record's place in records plus one, or 0
        std::size_t count = 0;
        std::size_t Bytes() const {
            return records.size() * sizeof(std::uint64_t) + table.size() * sizeof(std::uint32_t);
        }
        // The place of the record of the state in records, or none.
        std::size_t Locate(std::uint64_t hash, int level, const std::vector<std::uint64_t>& words) const;
        void Insert(std::uint64_t hash, const std::uint64_t* record, std::size_t size);
        void Grow();
        void Clear();
    };
    static constexpr std::size_t kNone = ~std::size_t{0};

    static std::uint64_t Hash(int level, const std::vector<std::uint64_t>& words);
    static std::uint64_t Encode(const Mark& mark);
    static Mark Decode(std::uint64_t word);
    void Age();
    // Makes room in the young generation for a record of the size, the old one dropped when it must.
    void MakeRoom(std::size_t size);

    std::size_t budget_;
    std::size_t peakBytes_ = 0;
    Generation young_;
    Generation old_;
    std::vector<std::uint64_t> scratch_;
    const std::uint64_t* found_ = nullptr;
    std::size_t foundMarks_ = 0;
};
