#pragma once

#include "fill/FillerLargeMemory.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Arc consistency over whole words, kept at every level of the letter search: for each slot the
// words of its lexicon still possible given the letters set so far, as a bit set, and for each
// lexicon level and letter the words with that letter there. A word whose letter at an unset
// crossing no word of the crossing slot allows is dropped, until nothing changes; a slot left
// without words means that no fill lies below. Changes are undone from a trail on backtrack.
class WordPropagation {
public:
    using Slot = FillerLargeMemory::Slot;
    using FillCell = FillerLargeMemory::FillCell;

    using Mark = FillerLargeMemory::PropagationMark;

    WordPropagation(const std::vector<std::unique_ptr<Slot>>& slots, const std::vector<FillCell>& table);
    ~WordPropagation();
    WordPropagation(const WordPropagation&) = delete;
    WordPropagation& operator=(const WordPropagation&) = delete;

    // Every word agreeing with the letters of the table entries before c, made consistent; false
    // when some slot has none left.
    bool Start(const std::vector<FillCell>& table, std::size_t c);
    Mark Now() const { return {trail_.size(), setBelow_}; }
    // Entry c takes the letter; false when no fill agrees with it and the letters before it.
    bool Assign(std::size_t c, unsigned letter);
    void Undo(const Mark& mark);

private:
    struct Words;
    struct Link {
        int level;
        int order;
        int other;
        int otherLevel;
    };
    struct SlotState {
        const Words* words = nullptr;
        std::vector<Link> links;
        std::vector<std::uint64_t> domain;
        int lo = 0;  // the first and one past the last block that may hold a word
        int hi = 0;
        std::uint64_t stamp = 0;
        // Per level, the letters the words have there, and the words' version they were read at.
        std::uint64_t version = 0;
        std::vector<std::array<std::uint64_t, 4>> masks;
        std::vector<std::uint64_t> maskVersions;
        std::vector<int> residues;  // per level and letter: a word that had it there lately
    };
    struct Saved {
        int slot;
        int lo;
        int hi;
        std::uint64_t stamp;
        std::uint64_t version;
        std::vector<std::uint64_t> blocks;
        std::vector<std::array<std::uint64_t, 4>> masks;
        std::vector<std::uint64_t> maskVersions;
    };
    struct EntrySlots {
        std::array<int, 2> slot{-1, -1};
        std::array<int, 2> level{-1, -1};
    };
    using LetterMask = std::array<std::uint64_t, 4>;

    void Save(int s);
    bool Restrict(int s, int level, unsigned letter);
    const LetterMask& Supported(int s, int level);
    void Shrink(SlotState& state);
    bool Revise(int from, const Link& link, bool& changed);
    bool Run();
    void Push(int s);
    void ClearQueue();

    std::vector<std::unique_ptr<Words>> words_;
    std::vector<SlotState> slots_;
    std::vector<EntrySlots> entries_;
    std::vector<Saved> trail_;
    std::vector<int> queue_;
    std::vector<char> queued_;
    int setBelow_ = 0;
    std::uint64_t stamp_ = 1;
    std::uint64_t version_ = 1;
};
