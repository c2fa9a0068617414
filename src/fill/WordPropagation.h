#pragma once

#include "fill/FillerLargeMemory.h"
#include "platform/Memory.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// Arc consistency over whole words, kept at every level of the letter search. A slot with many
// words left keeps them as a bit set, cut by whole sets of words at a time; it is not asked which
// letters it still has, since a slot with many words almost always has them all. Once few are
// left it keeps them in one array, live words first, with the number of live words for each of its
// levels and letters: a word whose letter at an unset crossing the crossing slot no longer has is
// dropped, and the counts it leaves at zero drop words of the slots crossing there in turn, until
// nothing changes; the slots crossing a slot that lost letters cut their words with those letters
// too, counted or not. Counted slots are revised before the others: they are cheap to revise and
// the likeliest to run out, and a slot with many words then takes every letter its crossings lost
// in one cut of its bits. A slot left without words means that no fill lies below. The work is
// paid per word dropped, or per word kept when fewer are, so the levels deep in the search, where
// few words are left, cost little. On backtrack the dropped words become live again by moving the live
// boundary back; counts, letters and bit sets are copied back from the trail.
//
// Each slot also keeps the slots whose letters and words its lost words rest on: itself, once a
// letter of it is set, and every crossing slot whose lost letters dropped some of its words, with
// what that one's rest on. A slot left without words so names every slot through which the letters
// that caused it reached it; the search may jump back past every level that sets a letter in none
// of those still open, as no other letter there could bring a word back.
//
// Unless lights may repeat a word, the exploring search also takes from every other slot the word
// of a slot left with one word that its letters spell alone; a proof that uses that rests as well
// on the slot that holds the word, open or not, which ForEachHolder names.
class WordPropagation {
public:
    using Slot = FillerLargeMemory::Slot;
    using FillCell = FillerLargeMemory::FillCell;

    using Mark = FillerLargeMemory::PropagationMark;

    WordPropagation(const std::vector<std::unique_ptr<Slot>>& slots, const std::vector<FillCell>& table,
                    bool distinctWords);
    ~WordPropagation();
    WordPropagation(const WordPropagation&) = delete;
    WordPropagation& operator=(const WordPropagation&) = delete;

    // Every word of every slot, made consistent; false when some slot has none left.
    bool Start();
    Mark Now() const { return {trail_.size(), setBelow_}; }
    // Entry c takes the letter; false when no fill agrees with it and the letters before it.
    bool Assign(std::size_t c, unsigned letter);
    void Undo(const Mark& mark);
    // The work Start and Assign have done so far, in words read and blocks of bits cut, the units
    // the exploring search counts its budget in.
    std::uint64_t Work() const { return propagationWork_; }
    // What a search of the words still live finds, within a budget of work (words read and blocks
    // of bits scanned, about a nanosecond each): it takes the slot with the fewest words first, so
    // it meets a region that cannot be filled long before a search in fixed order would, however
    // far below the region lies. With no fill, ForEachCause names the slots it rests on; the budget
    // is left with the work not done, below zero when the search ran out of it.
    enum class Outlook { Fill, NoFill, Unknown };
    Outlook Explore(std::int64_t& budget);
    // After Explore found a fill: the letter it gives each entry of the search's table, kNoLetter
    // where it gives none.
    static constexpr unsigned char kNoLetter = 0xff;
    void FoundLetters(std::vector<unsigned char>& letters) const;
    // After Assign answered false, or Explore found no fill: calls visit with the place in the
    // filler's slots of each slot whose letters the failure rests on.
    template <class Visit>
    void ForEachCause(Visit visit) const {
        ForEachIn(conflict_, visit);
    }
    // After Explore found no fill: whether the proof took a word from a slot for repeating
    // another's, and each slot whose word it so took from others.
    bool RestsOnRepeats() const {
        return std::any_of(holders_.begin(), holders_.end(), [](std::uint64_t set) { return set != 0; });
    }
    template <class Visit>
    void ForEachHolder(Visit visit) const {
        ForEachIn(holders_, visit);
    }

    // The exploring search finds the letters of a set kept as bits by reading about this many of its
    // words, and the letters still missing then by reading each one's blocks; any number counts the
    // same work. Tests set it to compare reading none of the words with reading all.
    static inline int readWordsAtMost = 1024;
    // A cut at a level goes through the letters lost there, or through the letters left when they
    // are fewer; both leave the same words. Tests take one way throughout to compare them.
    enum class CutThrough { FewerLetters, LostLetters, LettersLeft };
    static inline CutThrough cutThrough = CutThrough::FewerLetters;

private:
    static constexpr std::size_t kSetBits = 64;  // slots per word of a set of slots
    // Sets of slots as bits, setWords_ words each: visit gets each slot of the set by its place here.
    template <class Visit>
    void ForEachSlot(const std::uint64_t* set, Visit visit) const {
        for (std::size_t k = 0; k < setWords_; ++k)
            for (std::uint64_t bits = set[k]; bits != 0; bits &= bits - 1)
                visit(k * kSetBits + static_cast<std::size_t>(__builtin_ctzll(bits)));
    }
    template <class Visit>
    void ForEachIn(const std::vector<std::uint64_t>& set, Visit visit) const {
        ForEachSlot(set.data(), [&](std::size_t s) { visit(fillerSlots_[s]); });
    }
    // Adds the slots of from to set.
    void AddSlots(std::uint64_t* set, const std::uint64_t* from) const {
        for (std::size_t k = 0; k < setWords_; ++k) set[k] |= from[k];
    }
    struct Words;
    using LetterMask = std::array<std::uint64_t, 4>;
    // A counted slot has few words, so a byte holds any of its counts, and saving them on the trail
    // copies a quarter of what whole numbers would.
    using Tally = std::uint8_t;
    // What a slot's level crosses: the entry's place in the search order and the other slot there.
    struct Link {
        int order = 0;
        int other = -1;
        int otherLevel = 0;
    };
    struct SlotState {
        const Words* words = nullptr;
        std::vector<Link> links;  // per level
        bool counted = false;
        // While not counted: the live words as bits, in the blocks from lo to one before hi.
        std::vector<std::uint64_t> bits;
        int lo = 0;
        int hi = 0;
        std::vector<LetterMask> gone;  // per level: the letters already cut from the bits
        // While counted: the live words first, then the dropped ones, latest first.
        std::vector<int> live;
        int liveCount = 0;
        int from = 0;                     // the first level unset when the slot was counted or last saved
        std::vector<Tally> counts;        // per level from `from` on and letter: live words with the letter there
        std::vector<LetterMask> present;  // per level from `from` on: the letters live words have there
        // Levels whose crossing slot lost letters since the last revision, and those letters.
        std::vector<int> stale;
        std::vector<LetterMask> lost;
        std::vector<char> isStale;
        std::size_t pendingAt = 0;  // where its levels' pending causes start, in sets
        std::uint64_t stamp = 0;
    };
    struct Saved {
        int slot;
        bool counted;
        int liveCount;
        int lo;
        int hi;
        int from;
        std::uint64_t stamp;
    };
    struct EntrySlots {
        int slot[2] = {-1, -1};
        int level[2] = {-1, -1};
    };

    SlotState& State(int s) { return slots_[static_cast<std::size_t>(s)]; }
    void Save(int s);
    void Count(int s);
    void Recount(SlotState& state);
    std::uint64_t* Causes(int s) { return causes_.data() + static_cast<std::size_t>(s) * setWords_; }
    std::uint64_t* Pending(int s, int level) {
        return pending_.data() + (State(s).pendingAt + static_cast<std::size_t>(level)) * setWords_;
    }
    void TakeOwn(int s);
    void TakePending(int s);
    bool Fail(int s, bool ownLetter);
    bool FailAt(int s, int level);
    bool Settle(int s);
    void LetterLost(int s, int level, const LetterMask& letters);
    template <class Keep>
    bool Filter(int s, int dropping, Keep keep);
    bool Restrict(int s, int level, unsigned letter);
    bool Revise(int s);
    void Cut(SlotState& state);
    bool Run();
    void Push(int s);
    void ClearQueue(std::size_t head, std::size_t wideHead);

    // The exploring search: each slot's words as bits or as a list, with the letters they have at
    // each level, on stacks that the search cuts back on its way up; which slots hold a word; the
    // letters each slot's levels are yet to drop; and how often each slot was left without words,
    // which makes it be taken sooner.
    struct ExploredSet {
        std::size_t bits = 0;
        std::size_t list = 0;
        std::size_t masks = 0;
        int count = 0;
        bool sparse = false;
    };
    Outlook ExploreFrom();
    bool DropRepeats(int s);
    ExploredSet WithoutWord(int s, int v);
    void MakeSparse(int s, ExploredSet& set);
    static constexpr std::size_t kAllLetters = ~std::size_t{0};
    // A set's letters, of those it had and without those it dropped.
    void FindLetters(int s, ExploredSet& set, std::size_t hadAt = kAllLetters, const LetterMask* dropped = nullptr);
    void SetLetters(const Words& words, const std::uint64_t* bits, const LetterMask* had, const LetterMask* dropped,
                    LetterMask* masks);
    int ReadBlock(const Words& words, const std::uint64_t* bits, int k, LetterMask* masks, int* firstBlock);
    // Scanning one letter's blocks for the set costs about as much as reading this many letters of its words.
    static constexpr int kLettersReadPerScan = 16;
    std::vector<std::uint64_t> lowLetters_;  // scratch: per level, one block's letters when they fit a word
    std::vector<int> firstBlocks_;           // scratch: per level and letter, the first block of a word with it
    std::vector<LetterMask> sought_;         // scratch: per level, the letters whose first block is sought
    std::vector<LetterMask> blockLetters_;   // scratch: per level, the letters of one block's words
    std::vector<std::pair<int, LetterMask>> pendingLevels_;  // scratch: the levels with letters to drop
    bool Changed(int s, const ExploredSet& set, const std::uint64_t* rests = nullptr);
    void QueueExplored(int s);
    bool SettleExplored(bool consistent);
    ExploredSet DropPending(int s, const LetterMask* pending);
    void KeepOnly(const Words& words, int level, const LetterMask& keep, std::uint64_t* bits, int lo, int hi);
    std::vector<std::uint64_t> exploreBits_;
    std::vector<int> exploreList_;
    std::vector<LetterMask> exploreMasks_;
    std::vector<ExploredSet> exploreSets_;
    std::vector<std::pair<int, ExploredSet>> exploreTrail_;
    std::vector<LetterMask> explorePending_;
    std::vector<char> exploreChosen_;
    std::vector<char> exploreQueued_;
    std::vector<int> exploreQueue_;
    std::vector<double> exploreWeights_;
    // The exploring search's proof, as sets of slots (setWords_ words each) whose words at the start
    // it rests on: per slot, those its words rest on, and those the letters pending for it rest on;
    // those every branch that ended so far rests on; and the sets the trail's changes replaced, in
    // order. A word the search takes adds nothing: what ends a branch below it rests on it only
    // through the letters it cost the crossings, and the set it was taken from is already theirs.
    std::vector<std::uint64_t> exploreBasis_;
    std::vector<std::uint64_t> explorePendingBasis_;
    std::vector<std::uint64_t> exploreFailed_;
    std::vector<std::uint64_t> exploreBasisTrail_;
    std::uint64_t* Basis(int s) { return exploreBasis_.data() + static_cast<std::size_t>(s) * setWords_; }
    std::uint64_t* PendingBasis(int s) { return explorePendingBasis_.data() + static_cast<std::size_t>(s) * setWords_; }
    std::int64_t work_ = 0;  // what is left of the exploring search's budget
    std::uint64_t propagationWork_ = 0;
    void Spend(int units) { propagationWork_ += static_cast<std::uint64_t>(units); }

    // The words of each lexicon; their letter paths, sets, ranks and index in memory of the
    // propagation's, megabytes each, a lexicon's after another's.
    template <class T>
    using Memory = std::vector<T, platform::LargeBufferAllocator<T>>;
    std::vector<std::unique_ptr<Words>> words_;
    Memory<unsigned char> paths_;
    Memory<std::uint64_t> sets_;
    Memory<float> commonness_;
    Memory<std::pair<std::uint32_t, int>> byHash_;
    bool ranked_ = false;
    void RankWords();
    std::vector<SlotState> slots_;
    std::vector<EntrySlots> entries_;
    std::vector<Saved> trail_;
    std::vector<std::uint64_t> savedBits_;  // the bit sets of the trail's uncounted slots, in order
    std::vector<Tally> savedCounts_;        // the counts of the trail's counted slots, in order
    std::vector<LetterMask> savedPresent_;  // their letters, or the letters cut from their bits, in order
    // Sets of slots as bits, setWords_ words each: per slot, the slots its dropped words rest on;
    // per slot and level, the slots that the letters it is yet to revise there rest on.
    std::size_t setWords_ = 0;
    std::vector<std::uint64_t> causes_;
    std::vector<std::uint64_t> pending_;
    std::vector<std::uint64_t> savedCauses_;  // the trail's causes, in order
    std::vector<std::uint64_t> conflict_;     // the causes of the last failure
    std::vector<std::uint64_t> holders_;      // the slots whose words the last exploring search took from others
    bool distinctWords_ = true;
    // The slots of each lexicon that says which word each path spells.
    std::vector<std::pair<const Words*, std::vector<int>>> wordSlots_;
    std::vector<std::size_t> fillerSlots_;  // per slot: its place among the filler's slots
    std::vector<std::uint64_t> kept_;       // scratch: per block, the words a cut keeps at a level
    std::vector<LetterMask> previous_;  // scratch: per level, the letters a slot had before a revision, or lost in it
    std::vector<int> queue_;            // counted slots to revise
    std::vector<int> wideQueue_;        // slots with many words to revise
    std::vector<char> queued_;
    std::vector<std::pair<int, LetterMask>> levels_;        // scratch: what a revision drops
    std::vector<std::pair<int, std::uint64_t>> lowLevels_;  // scratch: the same, when the alphabet fits a word
    int setBelow_ = 0;
    std::uint64_t stamp_ = 1;
};
