#include "fill/WordPropagation.h"

#include "document/Gimmick.h"
#include "fill/Farm.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

// The word-level pruning that runs beside the letter search, in a file of its own because it
// keeps its own per-slot words and trail; the header tells how the bit sets, counts and undo work.

namespace {
constexpr int kBlockBits = 64;
constexpr unsigned char kUnspelled = Gimmick::kNoLetter;
constexpr int kLongestWord = FillerLargeMemory::SlotLexicon::kLetterBytes;
// FNV-1a; words with equal hashes are still compared letter by letter.
constexpr std::uint32_t kHashBasis = 2166136261u;
constexpr std::uint32_t kHashPrime = 16777619u;
// A slot with at most this many words left keeps them counted: fewer are dearer to count than to
// cut as bits, and a slot with more almost always has every letter at every crossing.
constexpr int kCountedWords = 128;
// The blocks of bits in a cache line. The sets' memory starts on a line, and each letter's blocks
// start on one of their own, so that the wide operations of a cut split fewer loads across two.
constexpr int kLineBlocks = 8;

// Writes the letter paths of a lexicon's node graph, `levels` letters each, in the graph's order,
// from `out` on and no further than `end`.
void CollectPaths(const std::uint32_t* node, int depth, int levels, unsigned char* prefix, unsigned char*& out,
                  const unsigned char* end) {
    for (const std::uint32_t* e = node + 1;; ++e) {
        prefix[depth] = static_cast<unsigned char>(*e & 0xffu);
        if (depth + 1 < levels)
            CollectPaths(e - (*e >> 9), depth + 1, levels, prefix, out, end);
        else if (end - out >= levels)
            out = std::copy(prefix, prefix + levels, out);
        if (*e & Farm::kLastEntry) break;
    }
}

// The set bits of a word, without the library call a build for any x86-64 makes of the builtin.
int Bits(std::uint64_t word) {
#ifdef __POPCNT__
    return __builtin_popcountll(word);
#else
    constexpr std::uint64_t kPairs = 0x5555555555555555u;
    constexpr std::uint64_t kNibbles = 0x3333333333333333u;
    constexpr std::uint64_t kBytes = 0x0f0f0f0f0f0f0f0fu;
    constexpr std::uint64_t kSum = 0x0101010101010101u;
    constexpr int kTopByte = 56;
    word -= (word >> 1) & kPairs;
    word = (word & kNibbles) + ((word >> 2) & kNibbles);
    return static_cast<int>((((word + (word >> 4)) & kBytes) * kSum) >> kTopByte);
#endif
}

std::array<std::uint64_t, 4> Letter(unsigned letter) {
    std::array<std::uint64_t, 4> mask{};
    mask[letter / kBlockBits] = std::uint64_t{1} << (letter % kBlockBits);
    return mask;
}

std::array<std::uint64_t, 4>& operator|=(std::array<std::uint64_t, 4>& mask, const std::array<std::uint64_t, 4>& more) {
    for (std::size_t k = 0; k < mask.size(); ++k) mask[k] |= more[k];
    return mask;
}

// The letters of the first mask that the second lacks.
std::array<std::uint64_t, 4> Without(const std::array<std::uint64_t, 4>& mask,
                                     const std::array<std::uint64_t, 4>& less) {
    std::array<std::uint64_t, 4> rest{};
    for (std::size_t k = 0; k < mask.size(); ++k) rest[k] = mask[k] & ~less[k];
    return rest;
}

// The letters both masks have.
std::array<std::uint64_t, 4> Common(const std::array<std::uint64_t, 4>& mask,
                                    const std::array<std::uint64_t, 4>& other) {
    std::array<std::uint64_t, 4> both{};
    for (std::size_t k = 0; k < mask.size(); ++k) both[k] = mask[k] & other[k];
    return both;
}

// Without the library's byte comparison the array's == makes of it.
bool Empty(const std::array<std::uint64_t, 4>& mask) { return (mask[0] | mask[1] | mask[2] | mask[3]) == 0; }

// Most alphabets fit the first word, so the others are skipped while empty.
int Size(const std::array<std::uint64_t, 4>& mask) {
    int size = 0;
    for (const std::uint64_t part : mask)
        if (part != 0) size += Bits(part);
    return size;
}

// Adds slot s to a set of slots kept as bits.
void AddSlot(std::uint64_t* set, int s) {
    constexpr auto kSetBits = static_cast<std::size_t>(kBlockBits);
    const auto at = static_cast<std::size_t>(s);
    set[at / kSetBits] |= std::uint64_t{1} << (at % kSetBits);
}

bool Has(const std::array<std::uint64_t, 4>& mask, unsigned letter) {
    return (mask[letter / kBlockBits] >> (letter % kBlockBits)) & 1u;
}

void AddLetter(std::array<std::uint64_t, 4>& mask, unsigned letter) {
    mask[letter / kBlockBits] |= std::uint64_t{1} << (letter % kBlockBits);
}

// Calls visit with each letter of the mask, in order.
template <class Visit>
void ForEachLetter(const std::array<std::uint64_t, 4>& mask, Visit visit) {
    for (std::size_t part = 0; part < mask.size(); ++part)
        for (std::uint64_t bits = mask[part]; bits != 0; bits &= bits - 1)
            visit(static_cast<unsigned>(part * kBlockBits + static_cast<std::size_t>(__builtin_ctzll(bits))));
}

// Calls visit with the number of each word whose bit is set in the blocks from first to one
// before end, in order.
template <class Visit>
void ForEachWord(const std::uint64_t* blocks, int first, int end, Visit visit) {
    for (int k = first; k < end; ++k)
        for (std::uint64_t bits = blocks[k]; bits != 0; bits &= bits - 1) visit(k * kBlockBits + __builtin_ctzll(bits));
}

// The first block from first to one before end in which both sets have a word, or end. Most
// letters a large set lacks are read to the end, so the blocks are read a run at a time, which the
// compiler turns into wide operations, with one test a run.
int FirstShared(const std::uint64_t* bits, const std::uint64_t* column, int first, int end) {
    constexpr int kRun = 8;
    int k = first;
    for (; k + kRun <= end; k += kRun) {
        std::uint64_t any = 0;
        for (int i = 0; i < kRun; ++i) any |= bits[k + i] & column[k + i];
        if (any != 0) break;
    }
    for (; k < end; ++k)
        if ((bits[k] & column[k]) != 0) return k;
    return end;
}

// How many words have their bit set in the blocks from first to one before end.
int CountWords(const std::uint64_t* blocks, int first, int end) {
    int count = 0;
    for (int k = first; k < end; ++k) count += Bits(blocks[k]);
    return count;
}

// Sorts the pairs by their first member, pairs with equal ones kept in their order: a pass for each
// of three digits, lowest first, where a comparison sort of a large lexicon's words took a third of
// ranking them.
void SortByFirst(std::pair<std::uint32_t, int>* begin, std::pair<std::uint32_t, int>* end,
                 std::vector<std::pair<std::uint32_t, int>>& sorted) {
    constexpr int kDigitBits = 11;
    constexpr std::uint32_t kDigitMask = (std::uint32_t{1} << kDigitBits) - 1;
    constexpr int kKeyBits = 32;
    sorted.resize(static_cast<std::size_t>(end - begin));
    std::vector<std::size_t> starts(std::size_t{kDigitMask} + 1);
    std::pair<std::uint32_t, int>* from = begin;
    std::pair<std::uint32_t, int>* to = sorted.data();
    for (int shift = 0; shift < kKeyBits; shift += kDigitBits) {
        std::fill(starts.begin(), starts.end(), 0);
        for (const auto* pair = from; pair != from + (end - begin); ++pair)
            ++starts[(pair->first >> shift) & kDigitMask];
        std::size_t sum = 0;
        for (std::size_t& start : starts) sum += std::exchange(start, sum);
        for (const auto* pair = from; pair != from + (end - begin); ++pair)
            to[starts[(pair->first >> shift) & kDigitMask]++] = *pair;
        std::swap(from, to);
    }
    if (from != begin) std::copy(from, from + (end - begin), begin);
}

// The loops that cut a slot's bits by its letters' columns take most of a cut's time, and a build
// for any x86-64 gives them operations of two blocks; on a processor that has wider ones, they take
// those, chosen once as the program loads.
#if defined(__x86_64__) && defined(__GNUC__)
#define LV_WIDEST_OPERATIONS __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define LV_WIDEST_OPERATIONS
#endif

// Takes the column's words out of n blocks of bits.
LV_WIDEST_OPERATIONS void Drop(std::uint64_t* bits, const std::uint64_t* column, int n) {
    for (int k = 0; k < n; ++k) bits[k] &= ~column[k];
}

// Adds the column's words to n blocks of bits.
LV_WIDEST_OPERATIONS void Join(std::uint64_t* bits, const std::uint64_t* column, int n) {
    for (int k = 0; k < n; ++k) bits[k] |= column[k];
}

// Narrows the blocks from lo to one before hi to those from the first holding a word to the last.
void Narrow(const std::uint64_t* blocks, int& lo, int& hi) {
    while (lo < hi && blocks[lo] == 0) ++lo;
    while (hi > lo && blocks[hi - 1] == 0) --hi;
}

}  // namespace

// The words of one lexicon as letter paths; for each level, letter and block of 64 words the
// words of the block with that letter there, the blocks of a letter side by side so that a cut
// reads each of its letters' words in one run rather than a few words from every block's letters;
// and for each level and letter how many words have it and the first and one past the last block
// holding any.
struct WordPropagation::Words {
    // The paths go into `memory`, PathBytes(lexicon) bytes of the propagation's.
    Words(const FillerLargeMemory::SlotLexicon& lexicon, unsigned char* memory)
        : levels(lexicon.LevelCount()), paths(memory) {
        std::vector<unsigned char> prefix(static_cast<std::size_t>(levels));
        unsigned char* end = memory;
        CollectPaths(lexicon.root, 0, levels, prefix.data(), end, memory + PathBytes(lexicon));
        count = static_cast<int>(static_cast<std::size_t>(end - memory) / static_cast<std::size_t>(levels));
        Spell(lexicon);
        blocks = (count + kBlockBits - 1) / kBlockBits;
        stride = (blocks + kLineBlocks - 1) / kLineBlocks * kLineBlocks;
        letters = end == memory ? 1 : *std::max_element(memory, end) + 1;
        for (int letter = 0; letter < letters; ++letter) alphabet |= Letter(static_cast<unsigned>(letter));
    }
    // A compiled lexicon's paths take this many bytes.
    static std::size_t PathBytes(const FillerLargeMemory::SlotLexicon& lexicon) {
        return static_cast<std::size_t>(lexicon.LevelCount()) * static_cast<std::size_t>(lexicon.paths);
    }
    // The words of each level, block and letter take this many words of bits.
    std::size_t SetWords() const {
        return static_cast<std::size_t>(levels) * static_cast<std::size_t>(stride) * static_cast<std::size_t>(letters);
    }
    // Writes the sets into `memory`, SetWords() words of zeros, with the counts and spans.
    void Index(std::uint64_t* memory) {
        sets = memory;
        counts.assign(static_cast<std::size_t>(levels * letters), 0);
        spans.assign(static_cast<std::size_t>(levels * letters), {blocks, 0});
        for (int level = 0; level < levels; ++level)
            for (int w = 0; w < count; ++w) {
                const unsigned letter = Path(w)[level];
                const int at = level * letters + static_cast<int>(letter);
                ++counts[static_cast<std::size_t>(at)];
                const int k = w / kBlockBits;
                sets[At(level, letter) + static_cast<std::size_t>(k)] |= std::uint64_t{1} << (w % kBlockBits);
                std::pair<int, int>& span = spans[static_cast<std::size_t>(at)];
                span = {std::min(span.first, k), k + 1};
            }
        lettersAt.assign(static_cast<std::size_t>(levels), LetterMask{});
        for (int level = 0; level < levels; ++level)
            for (int letter = 0; letter < letters; ++letter)
                if (Having(level, static_cast<unsigned>(letter)) > 0)
                    AddLetter(lettersAt[static_cast<std::size_t>(level)], static_cast<unsigned>(letter));
    }

    const unsigned char* Path(int w) const {
        return paths + static_cast<std::size_t>(w) * static_cast<std::size_t>(levels);
    }
    // Per block: the words of the block with the letter at the level.
    const std::uint64_t* Column(int level, unsigned letter) const { return sets + At(level, letter); }
    std::size_t At(int level, unsigned letter) const {
        return (static_cast<std::size_t>(level) * static_cast<std::size_t>(letters) + letter) *
               static_cast<std::size_t>(stride);
    }
    // How many words have the letter at the level.
    int Having(int level, unsigned letter) const {
        return letter < static_cast<unsigned>(letters) ? counts[static_cast<std::size_t>(level * letters) + letter] : 0;
    }
    // The first and one past the last block holding a word with the letter at the level.
    std::pair<int, int> Span(int level, unsigned letter) const {
        return spans[static_cast<std::size_t>(level * letters) + letter];
    }

    // Which path spells which word, when the lexicon says: for a light with unchecked letters
    // the lexicon's words, for one without the paths themselves in the light's order.
    void Spell(const FillerLargeMemory::SlotLexicon& lexicon) {
        const std::size_t spelledBytes = static_cast<std::size_t>(lexicon.length) * static_cast<std::size_t>(count);
        const bool says = lexicon.spells ? lexicon.spelled.size() == spelledBytes : levels == lexicon.length;
        if (!says || !lexicon.IsPlain() || lexicon.length > kLongestWord) return;
        spelled = lexicon.spelled;
        positions.assign(static_cast<std::size_t>(lexicon.length), -1);
        for (int level = 0; level < levels; ++level)
            positions[static_cast<std::size_t>(lexicon.levels[static_cast<std::size_t>(level)])] = level;
        length = lexicon.length;
    }
    // Word w as the letters of the light, when its path spells one word only.
    bool SpellInto(int w, unsigned char* word) const {
        const unsigned char* path = Path(w);
        const unsigned char* whole =
            spelled.empty() ? nullptr : spelled.data() + static_cast<std::size_t>(w) * static_cast<std::size_t>(length);
        for (int k = 0; k < length; ++k) {
            const int level = positions[static_cast<std::size_t>(k)];
            word[k] = level >= 0 ? path[level] : whole[k];
            if (word[k] == kUnspelled) return false;
        }
        return true;
    }
    std::uint32_t Hash(const unsigned char* word) const {
        std::uint32_t hash = kHashBasis;
        for (int k = 0; k < length; ++k) hash = (hash ^ word[k]) * kHashPrime;
        return hash;
    }
    // The word whose path spells the given word alone, or -1.
    int Find(const unsigned char* word, int wordLength) const {
        if (wordLength != length || length == 0) return -1;
        const std::uint32_t hash = Hash(word);
        std::array<unsigned char, kLongestWord> other{};
        const auto* last = byHash + hashed;
        for (const auto* at = std::lower_bound(byHash, last, std::make_pair(hash, 0)); at != last && at->first == hash;
             ++at)
            if (SpellInto(at->second, other.data()) && std::equal(word, word + length, other.data())) return at->second;
        return -1;
    }

    int levels;
    const unsigned char* paths;  // word w's letter at level l: paths[w * levels + l], in the propagation's memory
    // Which words spell one word, when the lexicon says: the light's length (0 when it does not
    // say), the level of each of its letters (-1 unchecked), per word the whole word when some
    // letters are unchecked, and the words that spell one word by a hash of it, sorted.
    int length = 0;
    std::vector<int> positions;
    std::vector<unsigned char> spelled;
    const std::pair<std::uint32_t, int>* byHash = nullptr;  // in the propagation's memory
    int hashed = 0;
    int count = 0;
    int blocks = 0;
    int stride = 0;                          // the blocks each letter's words take in the sets, whole lines of them
    int letters = 1;                         // one past the largest letter of any word
    LetterMask alphabet{};                   // every letter below that
    std::vector<int> counts;                 // per level and letter, over every word
    std::uint64_t* sets = nullptr;           // per level, letter and block, in the propagation's memory
    std::vector<std::pair<int, int>> spans;  // per level and letter
    std::vector<LetterMask> lettersAt;       // per level: the letters some word has there
    // Per word, once an exploring search needs it: how common its letters are where they stand,
    // for the exploring search to try first the words that leave their crossings the most words;
    // and the index of the words that spell one word. Both go into the propagation's memory, room
    // for `count` of each, zeroed; `sorted` is room for sorting the index.
    const float* commonness = nullptr;
    void Rank(float* memory, std::pair<std::uint32_t, int>* index, std::vector<std::pair<std::uint32_t, int>>& sorted) {
        // Each level and letter's weight is taken once, not once for every word that has it.
        std::vector<float> weights(counts.size());
        std::transform(counts.begin(), counts.end(), weights.begin(),
                       [](int having) { return std::log1p(static_cast<float>(having)); });
        for (int w = 0; w < count; ++w) {
            const unsigned char* path = Path(w);
            for (int level = 0; level < levels; ++level)
                memory[w] += weights[static_cast<std::size_t>(level * letters) + path[level]];
        }
        commonness = memory;
        std::array<unsigned char, kLongestWord> word{};
        for (int w = 0; w < count && length > 0; ++w)
            if (SpellInto(w, word.data())) index[hashed++] = {Hash(word.data()), w};
        // In order of hash, then word, as the words came in order.
        SortByFirst(index, index + hashed, sorted);
        byHash = index;
    }
};

WordPropagation::WordPropagation(const std::vector<std::unique_ptr<Slot>>& slots, const std::vector<FillCell>& table,
                                 bool distinctWords)
    : distinctWords_(distinctWords) {
    static_assert(kCountedWords <= std::numeric_limits<Tally>::max());
    std::map<const Slot*, int> number;
    // Each compiled lexicon once, in the order its first slot comes; its paths in one piece of
    // memory with the others', megabytes written through at once.
    const auto compiled = [](const Slot& slot) {
        const FillerLargeMemory::SlotLexicon* lexicon = slot.lexicon;
        return lexicon != nullptr && lexicon->root != nullptr && lexicon->LevelCount() > 0 ? lexicon : nullptr;
    };
    std::map<const FillerLargeMemory::SlotLexicon*, Words*> built;
    std::vector<const FillerLargeMemory::SlotLexicon*> lexicons;
    std::size_t pathBytes = 0;
    for (const auto& slot : slots)
        if (const auto* lexicon = compiled(*slot); lexicon != nullptr && built.emplace(lexicon, nullptr).second) {
            lexicons.push_back(lexicon);
            pathBytes += Words::PathBytes(*lexicon);
        }
    paths_.resize(pathBytes);
    pathBytes = 0;
    for (const auto* lexicon : lexicons) {
        words_.push_back(std::make_unique<Words>(*lexicon, paths_.data() + pathBytes));
        built[lexicon] = words_.back().get();
        pathBytes += Words::PathBytes(*lexicon);
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const Slot* slot = slots[i].get();
        const FillerLargeMemory::SlotLexicon* lexicon = compiled(*slot);
        if (lexicon == nullptr) continue;
        const Words* words = built[lexicon];
        number[slot] = static_cast<int>(slots_.size());
        fillerSlots_.push_back(i);
        SlotState state;
        state.words = words;
        state.links.resize(static_cast<std::size_t>(words->levels));
        state.lost.resize(static_cast<std::size_t>(words->levels));
        state.isStale.assign(static_cast<std::size_t>(words->levels), 0);
        state.live.resize(static_cast<std::size_t>(std::min(words->count, kCountedWords)));
        slots_.push_back(std::move(state));
    }
    // Every lexicon's sets in one piece of memory, megabytes written through at once.
    std::size_t setWords = 0;
    for (const auto& words : words_) setWords += words->SetWords();
    sets_.assign(setWords, 0);
    setWords = 0;
    for (const auto& words : words_) {
        words->Index(sets_.data() + setWords);
        setWords += words->SetWords();
    }
    // A slot's level at a crossing: the crossing's place among the slot's crossings in search order.
    const auto levelOf = [](const Slot& slot, int order) {
        int level = 0;
        for (const FillCell* q : slot.crossings) level += q->order >= 0 && q->order < order;
        return level;
    };
    for (const auto& [slot, s] : number)
        for (const FillCell* q : slot->crossings) {
            const Slot* other = q->slot[0] == slot ? q->slot[1] : q->slot[0];
            const auto found = number.find(other);
            SlotState& state = State(s);
            const int level = levelOf(*slot, q->order);
            if (q->order < 0 || level >= state.words->levels) continue;
            Link& link = state.links[static_cast<std::size_t>(level)];
            link.order = q->order;
            const int otherLevel = found == number.end() ? 0 : levelOf(*other, q->order);
            if (found != number.end() && otherLevel < State(found->second).words->levels) {
                link.other = found->second;
                link.otherLevel = otherLevel;
            }
        }
    entries_.resize(table.size());
    for (std::size_t c = 0; c + 1 < table.size(); ++c)
        for (std::size_t d = 0; d < 2; ++d) {
            const auto found = number.find(table[c].slot[d]);
            if (found == number.end()) continue;
            entries_[c].slot[d] = found->second;
            entries_[c].level[d] = levelOf(*table[c].slot[d], table[c].order);
        }
    for (std::size_t s = 0; s < slots_.size(); ++s) {
        const Words* words = slots_[s].words;
        if (words->length == 0) continue;
        auto group =
            std::find_if(wordSlots_.begin(), wordSlots_.end(), [&](const auto& g) { return g.first == words; });
        if (group == wordSlots_.end()) group = wordSlots_.insert(wordSlots_.end(), {words, {}});
        group->second.push_back(static_cast<int>(s));
    }
    queued_.assign(slots_.size(), 0);
    setWords_ = std::max<std::size_t>(1, (slots_.size() + kSetBits - 1) / kSetBits);
    causes_.assign(slots_.size() * setWords_, 0);
    std::size_t levels = 0;
    for (SlotState& state : slots_) {
        state.pendingAt = levels;
        levels += static_cast<std::size_t>(state.words->levels);
    }
    pending_.assign(levels * setWords_, 0);
    conflict_.assign(setWords_, 0);
    holders_.assign(setWords_, 0);
}

WordPropagation::~WordPropagation() = default;

void WordPropagation::Save(int s) {
    SlotState& state = State(s);
    if (state.stamp == stamp_) return;
    trail_.push_back({s, state.counted, state.liveCount, state.lo, state.hi, state.from, state.stamp});
    if (state.counted) {
        // The counts of a level set since are read no more until the search backs up past it, and
        // then they are as they were when it was set: they are left as they are, and the counting
        // and the trail skip them.
        while (state.from < state.words->levels && state.links[static_cast<std::size_t>(state.from)].order < setBelow_)
            ++state.from;
        savedCounts_.insert(savedCounts_.end(), state.counts.begin() + state.from * state.words->letters,
                            state.counts.end());
        savedPresent_.insert(savedPresent_.end(), state.present.begin() + state.from, state.present.end());
    } else {
        savedBits_.insert(savedBits_.end(), state.bits.begin() + state.lo, state.bits.begin() + state.hi);
        savedPresent_.insert(savedPresent_.end(), state.gone.begin(), state.gone.end());
    }
    savedCauses_.insert(savedCauses_.end(), Causes(s), Causes(s) + setWords_);
    state.stamp = stamp_;
}

// The slot's own letters are a cause of what it drops from now on.
void WordPropagation::TakeOwn(int s) {
    Save(s);
    AddSlot(Causes(s), s);
}

// What the crossings lost at the revised levels rests on is a cause of what the slot drops there.
void WordPropagation::TakePending(int s) {
    Save(s);
    std::uint64_t* causes = Causes(s);
    for (const auto& revised : levels_) {
        std::uint64_t* pending = Pending(s, revised.first);
        for (std::size_t k = 0; k < setWords_; ++k) causes[k] |= std::exchange(pending[k], 0);
    }
}

// The slot has no word left: its causes, with its own letters when a letter of it ran it out,
// become the failure's.
bool WordPropagation::Fail(int s, bool ownLetter) {
    std::copy_n(Causes(s), setWords_, conflict_.begin());
    if (ownLetter) AddSlot(conflict_.data(), s);
    return false;
}

// The crossing's lost letters at the level leave the slot no word: the failure rests on them and
// on the slot's causes; what the other revised levels lost is forgotten.
bool WordPropagation::FailAt(int s, int level) {
    Fail(s, false);
    AddSlots(conflict_.data(), Pending(s, level));
    for (const auto& revised : levels_) std::fill_n(Pending(s, revised.first), setWords_, 0);
    return false;
}

// Turns the slot's bits into live words and their counts, and tells the crossing slots at unset
// levels which letters it lacks there.
void WordPropagation::Count(int s) {
    SlotState& state = State(s);
    const Words& words = *state.words;
    state.counted = true;
    state.from = 0;
    while (state.from < words.levels && state.links[static_cast<std::size_t>(state.from)].order < setBelow_)
        ++state.from;
    state.liveCount = 0;
    ForEachWord(state.bits.data(), state.lo, state.hi,
                [&](int w) { state.live[static_cast<std::size_t>(state.liveCount++)] = w; });
    Recount(state);
    for (int level = state.from; level < words.levels; ++level)
        LetterLost(s, level, Without(words.alphabet, state.present[static_cast<std::size_t>(level)]));
}

// The counts and letters of the slot's live words, from `from` on. The sizes and arrays are read
// into locals first: a count is a byte, which the compiler must otherwise take to overwrite any of
// them.
void WordPropagation::Recount(SlotState& state) {
    const Words& words = *state.words;
    const int from = state.from;
    const int levels = words.levels;
    const int letters = words.letters;
    Tally* counts = state.counts.data();
    LetterMask* present = state.present.data();
    std::fill(counts + from * letters, counts + levels * letters, 0);
    Spend(state.liveCount * (levels - from));
    const int* live = state.live.data();
    const int n = state.liveCount;
    if (letters <= kBlockBits) {
        // The alphabet fits a word of bits: a level at a time, its letters gathered in a register.
        const unsigned char* paths = words.paths;
        const auto width = static_cast<std::size_t>(levels);
        for (int level = from; level < levels; ++level) {
            Tally* having = counts + level * letters;
            const unsigned char* column = paths + level;
            std::uint64_t low = 0;
            for (int i = 0; i < n; ++i) {
                const unsigned letter = column[static_cast<std::size_t>(live[i]) * width];
                ++having[letter];
                low |= std::uint64_t{1} << letter;
            }
            present[level] = LetterMask{low, 0, 0, 0};
        }
        return;
    }
    std::fill(present + from, present + levels, LetterMask{});
    for (int i = 0; i < n; ++i) {
        const unsigned char* path = words.Path(live[i]);
        for (int level = from; level < levels; ++level) {
            const unsigned letter = path[level];
            ++counts[level * letters + static_cast<int>(letter)];
            AddLetter(present[level], letter);
        }
    }
}

// After the slot's bits were cut: narrows their span and counts the slot once few words are left;
// false when none is.
bool WordPropagation::Settle(int s) {
    SlotState& state = State(s);
    Narrow(state.bits.data(), state.lo, state.hi);
    Spend(state.hi - state.lo);
    int left = 0;
    for (int k = state.lo; k < state.hi && left <= kCountedWords; ++k)
        left += Bits(state.bits[static_cast<std::size_t>(k)]);
    if (left == 0) return false;
    if (left <= kCountedWords) Count(s);
    return true;
}

void WordPropagation::LetterLost(int s, int level, const LetterMask& letters) {
    const Link& link = State(s).links[static_cast<std::size_t>(level)];
    if (link.other < 0 || link.order < setBelow_ || Empty(letters)) return;
    SlotState& other = State(link.other);
    std::uint64_t* pending = Pending(link.other, link.otherLevel);
    AddSlots(pending, Causes(s));
    AddSlot(pending, s);
    const auto at = static_cast<std::size_t>(link.otherLevel);
    if (!other.isStale[at]) other.stale.push_back(link.otherLevel);
    other.isStale[at] = 1;
    for (std::size_t k = 0; k < letters.size(); ++k) other.lost[at][k] |= letters[k];
    Push(link.other);
}

// Drops every live word of the counted slot that `keep` rejects, `dropping` of them when that is
// known (else -1); false when none is left. The counts follow by taking out the dropped words or,
// when fewer are kept, by counting the kept ones anew; a letter left without words ends its
// support in the crossing slot.
template <class Keep>
bool WordPropagation::Filter(int s, int dropping, Keep keep) {
    Save(s);
    SlotState& state = State(s);
    const Words& words = *state.words;
    const int before = state.liveCount;
    Spend(before);
    int* live = state.live.data();
    int kept = before;
    // Once as many words as will go are found, the rest all stay.
    const int last = dropping < 0 ? 0 : before - dropping;
    const unsigned char* paths = words.paths;
    const auto width = static_cast<std::size_t>(words.levels);
    // Whether a word goes follows no pattern a branch could predict: a word that goes trades places
    // with the last one kept so far, and one that stays with itself, the place picked by arithmetic.
    for (int i = before; i-- > 0 && kept > last;) {
        const int word = live[i];
        const int goes = keep(paths + static_cast<std::size_t>(word) * width) ? 0 : 1;
        kept -= goes;
        const int to = i + (kept - i) * goes;
        live[i] = live[to];
        live[to] = word;
    }
    state.liveCount = kept;
    if (state.liveCount == 0) return false;
    const int dropped = before - state.liveCount;
    if (dropped == 0) return true;
    if (dropped <= state.liveCount) {
        // The letters whose counts reach zero, gathered per level and told once.
        const int from = state.from;
        const int levels = words.levels;
        const int letters = words.letters;
        Tally* counts = state.counts.data();
        previous_.assign(static_cast<std::size_t>(levels - from), LetterMask{});
        Spend(dropped * (levels - from));
        LetterMask* gone = previous_.data();
        if (letters <= kBlockBits) {
            // The alphabet fits a word of bits: a level at a time, its letters gathered in a register.
            for (int level = from; level < levels; ++level) {
                Tally* having = counts + level * letters;
                const unsigned char* column = paths + level;
                std::uint64_t none = 0;
                for (int i = kept; i < before; ++i) {
                    const unsigned letter = column[static_cast<std::size_t>(live[i]) * width];
                    none |= std::uint64_t{--having[letter] == 0} << letter;
                }
                gone[level - from][0] = none;
            }
        } else {
            for (int i = kept; i < before; ++i) {
                const unsigned char* path = words.Path(live[i]);
                for (int level = from; level < levels; ++level) {
                    const unsigned letter = path[level];
                    const bool none = --counts[level * letters + static_cast<int>(letter)] == 0;
                    gone[level - from][letter / kBlockBits] |= std::uint64_t{none} << (letter % kBlockBits);
                }
            }
        }
        for (int level = from; level < levels; ++level) {
            const LetterMask& lost = gone[level - from];
            if (Empty(lost)) continue;
            state.present[static_cast<std::size_t>(level)] =
                Without(state.present[static_cast<std::size_t>(level)], lost);
            LetterLost(s, level, lost);
        }
        return true;
    }
    previous_.assign(state.present.begin() + state.from, state.present.end());
    Recount(state);
    for (int level = state.from; level < words.levels; ++level)
        LetterLost(s, level,
                   Without(previous_[static_cast<std::size_t>(level - state.from)],
                           state.present[static_cast<std::size_t>(level)]));
    return true;
}

// Drops the slot's words without the letter at the level; false when none is left.
bool WordPropagation::Restrict(int s, int level, unsigned letter) {
    SlotState& state = State(s);
    const Words& words = *state.words;
    if (words.Having(level, letter) == 0) return Fail(s, true);
    if (state.counted) {
        // A level set before the slot was counted has no counts.
        const int having =
            level < state.from ? -1 : state.counts[static_cast<std::size_t>(level * words.letters) + letter];
        if (having == 0) return Fail(s, true);
        if (having == state.liveCount) return true;
        TakeOwn(s);
        return Filter(s, state.liveCount - having,
                      [level, letter](const unsigned char* path) { return path[level] == letter; }) ||
               Fail(s, true);
    }
    // A letter already cut at the level has no words left there.
    if (Has(state.gone[static_cast<std::size_t>(level)], letter)) return Fail(s, true);
    TakeOwn(s);
    const auto [first, last] = words.Span(level, letter);
    std::uint64_t* bits = state.bits.data();
    const std::uint64_t* column = words.Column(level, letter);
    Spend(state.hi - state.lo);
    for (int k = state.lo; k < state.hi; ++k) bits[k] = k < first || k >= last ? 0 : bits[k] & column[k];
    return Settle(s) || Fail(s, true);
}

// Drops the slot's words whose letter at a stale level the crossing slot has lost; false when
// none is left. A counted slot first looks whether it has any such word at each level.
bool WordPropagation::Revise(int s) {
    SlotState& state = State(s);
    levels_.clear();
    for (const int level : state.stale) {
        const auto at = static_cast<std::size_t>(level);
        state.isStale[at] = 0;
        const LetterMask lost = state.lost[at];
        state.lost[at] = {};
        // A slot drops only the lost letters it may still have.
        const LetterMask drop = state.links[at].order < setBelow_ ? LetterMask{}
                                : state.counted                   ? Common(lost, state.present[at])
                                                                  : Without(lost, state.gone[at]);
        if (!Empty(drop))
            levels_.emplace_back(level, drop);
        else
            std::fill_n(Pending(s, level), setWords_, 0);
    }
    state.stale.clear();
    if (levels_.empty()) return true;
    if (state.counted) {
        // The counts tell how many words each level drops, and so whether one drops them all.
        const auto dropping = [&](int level, const LetterMask& lost) {
            int words = 0;
            for (std::size_t part = 0; part < lost.size(); ++part)
                for (std::uint64_t bits = lost[part]; bits != 0; bits &= bits - 1)
                    words += state.counts[static_cast<std::size_t>(level * state.words->letters) + part * kBlockBits +
                                          static_cast<std::size_t>(__builtin_ctzll(bits))];
            return words;
        };
        int dropped = 0;  // by the last level counted, which is the only one when there is one
        for (const auto& [level, lost] : levels_) {
            dropped = dropping(level, lost);
            if (dropped == state.liveCount) return FailAt(s, level);
        }
        TakePending(s);
        if (state.words->letters <= kBlockBits) {
            // The alphabet fits a word of bits: each level's lost letters are read from a register.
            lowLevels_.clear();
            for (const auto& [level, lost] : levels_) lowLevels_.emplace_back(level, lost[0]);
            if (lowLevels_.size() == 1) {
                const auto [level, lost] = lowLevels_.front();
                return Filter(s, dropped,
                              [level = level, lost = lost](const unsigned char* path) {
                                  return ((lost >> path[level]) & 1u) == 0;
                              }) ||
                       Fail(s, false);
            }
            // Every level is read, without a branch on each, as few levels are revised at once.
            return Filter(s, -1,
                          [this](const unsigned char* path) {
                              std::uint64_t lost = 0;
                              for (const auto& [level, letters] : lowLevels_) lost |= letters >> path[level];
                              return (lost & 1u) == 0;
                          }) ||
                   Fail(s, false);
        }
        if (levels_.size() == 1) {
            const auto [level, lost] = levels_.front();
            return Filter(
                       s, dropped,
                       [level = level, lost = lost](const unsigned char* path) { return !Has(lost, path[level]); }) ||
                   Fail(s, false);
        }
        return Filter(s, -1,
                      [this](const unsigned char* path) {
                          for (const auto& [level, lost] : levels_)
                              if (Has(lost, path[level])) return false;
                          return true;
                      }) ||
               Fail(s, false);
    }
    TakePending(s);
    for (const auto& [level, lost] : levels_) state.gone[static_cast<std::size_t>(level)] |= lost;
    Cut(state);
    return Settle(s) || Fail(s, false);
}

// Cuts the words with a lost letter at any of the revised levels from the slot's bits: at each
// level through the lost letters, or the letters left when they are fewer. Each letter's words are
// read in one run over the blocks that hold any, in wide operations.
void WordPropagation::Cut(SlotState& state) {
    const Words& words = *state.words;
    std::uint64_t* bits = state.bits.data();
    for (const auto& [level, lost] : levels_) {
        const LetterMask left = Without(words.alphabet, state.gone[static_cast<std::size_t>(level)]);
        const bool keep = cutThrough == CutThrough::FewerLetters ? Size(left) * 2 < std::max(1, Size(lost))
                                                                 : cutThrough == CutThrough::LettersLeft;
        const int lo = state.lo;
        const int hi = state.hi;
        if (keep) kept_.assign(static_cast<std::size_t>(hi - lo), 0);
        std::uint64_t* with = kept_.data();
        for (std::size_t part = 0; part < lost.size(); ++part)
            for (std::uint64_t letters = (keep ? left : lost)[part]; letters != 0; letters &= letters - 1) {
                const auto letter = static_cast<unsigned>(part * kBlockBits + __builtin_ctzll(letters));
                if (words.Having(level, letter) == 0) continue;
                const std::uint64_t* column = words.Column(level, letter);
                const auto [first, last] = words.Span(level, letter);
                const int begin = std::max(first, lo);
                const int end = std::min(last, hi);
                if (begin >= end) continue;
                Spend(end - begin);
                if (keep)
                    Join(with + (begin - lo), column + begin, end - begin);
                else
                    Drop(bits + begin, column + begin, end - begin);
            }
        if (keep) {
            Spend(hi - lo);
            for (int k = lo; k < hi; ++k) bits[k] &= with[k - lo];
        }
    }
}

// Slots with few words are revised first: they are cheap to revise and the likeliest to run out
// of words, and a slot with many words then takes every letter its crossings lost in one cut.
void WordPropagation::Push(int s) {
    if (queued_[static_cast<std::size_t>(s)]) return;
    queued_[static_cast<std::size_t>(s)] = 1;
    (State(s).counted ? queue_ : wideQueue_).push_back(s);
}

// Forgets the slots still queued from the heads of the queues on, and what they were to revise.
void WordPropagation::ClearQueue(std::size_t head, std::size_t wideHead) {
    for (auto [q, from] : {std::pair{&queue_, head}, std::pair{&wideQueue_, wideHead}}) {
        for (std::size_t i = from; i < q->size(); ++i) {
            const int s = (*q)[i];
            queued_[static_cast<std::size_t>(s)] = 0;
            SlotState& state = State(s);
            for (const int level : state.stale) {
                std::fill_n(Pending(s, level), setWords_, 0);
                state.isStale[static_cast<std::size_t>(level)] = 0;
                state.lost[static_cast<std::size_t>(level)] = {};
            }
            state.stale.clear();
        }
        q->clear();
    }
}

bool WordPropagation::Run() {
    std::size_t head = 0;
    std::size_t wideHead = 0;
    for (;;) {
        int s = -1;
        if (head < queue_.size())
            s = queue_[head++];
        else if (wideHead < wideQueue_.size())
            s = wideQueue_[wideHead++];
        else
            break;
        queued_[static_cast<std::size_t>(s)] = 0;
        if (!Revise(s)) {
            ClearQueue(head, wideHead);
            return false;
        }
    }
    queue_.clear();
    wideQueue_.clear();
    return true;
}

bool WordPropagation::Start() {
    trail_.clear();
    savedBits_.clear();
    savedCounts_.clear();
    savedPresent_.clear();
    savedCauses_.clear();
    std::fill(causes_.begin(), causes_.end(), 0);
    ++stamp_;
    setBelow_ = 0;
    for (SlotState& state : slots_) {
        const Words& words = *state.words;
        state.bits.assign(static_cast<std::size_t>(words.blocks), ~std::uint64_t{0});
        if (words.count % kBlockBits != 0) state.bits.back() = (std::uint64_t{1} << (words.count % kBlockBits)) - 1;
        state.lo = 0;
        state.hi = words.blocks;
        state.counted = false;
        state.counts.resize(words.counts.size());
        state.present.resize(static_cast<std::size_t>(words.levels));
        state.gone.assign(static_cast<std::size_t>(words.levels), LetterMask{});
        state.stamp = stamp_;
    }
    bool consistent = true;
    for (std::size_t s = 0; s < slots_.size() && consistent; ++s) consistent = Settle(static_cast<int>(s));
    if (consistent) return Run();
    ClearQueue(0, 0);
    return false;
}

bool WordPropagation::Assign(std::size_t c, unsigned letter) {
    ++stamp_;
    setBelow_ = static_cast<int>(c) + 1;
    for (std::size_t d = 0; d < 2; ++d) {
        const int s = entries_[c].slot[d];
        if (s >= 0 && !Restrict(s, entries_[c].level[d], letter)) {
            ClearQueue(0, 0);
            return false;
        }
    }
    return Run();
}

void WordPropagation::Undo(const Mark& mark) {
    while (trail_.size() > mark.trail) {
        const Saved& saved = trail_.back();
        SlotState& state = State(saved.slot);
        if (saved.counted) {
            const auto size = static_cast<std::ptrdiff_t>(state.counts.size()) - state.from * state.words->letters;
            std::copy(savedCounts_.end() - size, savedCounts_.end(), state.counts.end() - size);
            savedCounts_.resize(savedCounts_.size() - static_cast<std::size_t>(size));
            const auto levels = static_cast<std::ptrdiff_t>(state.present.size()) - state.from;
            std::copy(savedPresent_.end() - levels, savedPresent_.end(), state.present.end() - levels);
            savedPresent_.resize(savedPresent_.size() - static_cast<std::size_t>(levels));
            state.liveCount = saved.liveCount;
            state.from = saved.from;
        } else {
            const auto size = static_cast<std::ptrdiff_t>(saved.hi - saved.lo);
            std::copy(savedBits_.end() - size, savedBits_.end(), state.bits.begin() + saved.lo);
            savedBits_.resize(savedBits_.size() - static_cast<std::size_t>(size));
            const auto levels = static_cast<std::ptrdiff_t>(state.gone.size());
            std::copy(savedPresent_.end() - levels, savedPresent_.end(), state.gone.begin());
            savedPresent_.resize(savedPresent_.size() - static_cast<std::size_t>(levels));
            state.counted = false;
            state.lo = saved.lo;
            state.hi = saved.hi;
        }
        std::copy(savedCauses_.end() - static_cast<std::ptrdiff_t>(setWords_), savedCauses_.end(), Causes(saved.slot));
        savedCauses_.resize(savedCauses_.size() - setWords_);
        state.stamp = saved.stamp;
        trail_.pop_back();
    }
    setBelow_ = mark.setBelow;
}

// The live words of every slot are the start. A slot keeps its words as bits while it has many,
// as a list once few are left, and with them the letters they have at each level. A slot that
// takes a word keeps only it; each slot that loses letters at a level makes the slot crossing there
// drop the words with those letters, until nothing changes; the first slot left without words ends
// that branch. Live words are never fewer than a fill may use, so "no fill" is sure; "a fill" may
// rest on words the propagation has yet to drop or on a word used twice.
WordPropagation::Outlook WordPropagation::Explore(std::int64_t& budget) {
    work_ = budget;
    exploreBits_.clear();
    exploreList_.clear();
    exploreMasks_.clear();
    exploreTrail_.clear();
    exploreSets_.assign(slots_.size(), {});
    exploreChosen_.assign(slots_.size(), 0);
    exploreQueued_.assign(slots_.size(), 0);
    exploreQueue_.clear();
    exploreWeights_.resize(slots_.size(), 1.0);
    std::fill(holders_.begin(), holders_.end(), 0);
    exploreBasis_.assign(slots_.size() * setWords_, 0);
    for (std::size_t s = 0; s < slots_.size(); ++s) AddSlot(Basis(static_cast<int>(s)), static_cast<int>(s));
    explorePendingBasis_.assign(slots_.size() * setWords_, 0);
    exploreFailed_.assign(setWords_, 0);
    exploreBasisTrail_.clear();
    RankWords();
    // A slot's levels take the places in the letters yet to drop that they take among the causes.
    explorePending_.assign(pending_.size() / setWords_, LetterMask{});
    for (std::size_t s = 0; s < slots_.size(); ++s) {
        const SlotState& state = slots_[s];
        const Words& words = *state.words;
        ExploredSet& set = exploreSets_[s];
        if (state.counted) {
            set.sparse = true;
            set.list = exploreList_.size();
            work_ -= state.liveCount;
            exploreList_.insert(exploreList_.end(), state.live.begin(), state.live.begin() + state.liveCount);
            std::sort(exploreList_.begin() + static_cast<std::ptrdiff_t>(set.list), exploreList_.end());
            set.count = state.liveCount;
        } else {
            set.bits = exploreBits_.size();
            work_ -= words.blocks;
            exploreBits_.resize(exploreBits_.size() + static_cast<std::size_t>(words.blocks), 0);
            std::copy(state.bits.begin() + state.lo, state.bits.begin() + state.hi,
                      exploreBits_.begin() + static_cast<std::ptrdiff_t>(set.bits) + state.lo);
            set.count = CountWords(exploreBits_.data() + set.bits, state.lo, state.hi);
            MakeSparse(static_cast<int>(s), set);
        }
        if (set.count == 0) {
            std::copy_n(Causes(static_cast<int>(s)), setWords_, conflict_.begin());
            return Outlook::NoFill;
        }
        if (set.sparse) {
            FindLetters(static_cast<int>(s), set);
        } else {
            // Reading a large set's letters costs more than most searches that start here; every
            // letter will do until the set changes, when the letters it never had count as lost.
            set.masks = exploreMasks_.size();
            exploreMasks_.resize(exploreMasks_.size() + static_cast<std::size_t>(words.levels), words.alphabet);
        }
    }
    // The propagation left the live words consistent, as far as it revised them, but it does not
    // see a word that two slots would repeat.
    bool distinct = true;
    for (std::size_t s = 0; s < slots_.size() && distinct; ++s) distinct = DropRepeats(static_cast<int>(s));
    const Outlook outlook = SettleExplored(distinct) ? ExploreFrom() : Outlook::NoFill;
    // The proof read the words of only some slots as they were at the start; it rests on what theirs
    // rest on, and on the words of only those slots that took a word from one of them.
    if (outlook == Outlook::NoFill) {
        std::fill(conflict_.begin(), conflict_.end(), 0);
        ForEachSlot(exploreFailed_.data(),
                    [&](std::size_t s) { AddSlots(conflict_.data(), Causes(static_cast<int>(s))); });
        for (std::size_t k = 0; k < setWords_; ++k) holders_[k] &= exploreFailed_[k];
    }
    budget = work_;
    return outlook;
}

// Each slot the search chose holds the one word it took for the fill.
void WordPropagation::FoundLetters(std::vector<unsigned char>& letters) const {
    letters.assign(entries_.size(), kNoLetter);
    for (std::size_t c = 0; c < entries_.size(); ++c)
        for (std::size_t d = 0; d < 2; ++d) {
            const int s = entries_[c].slot[d];
            if (s < 0) continue;
            const ExploredSet& set = exploreSets_[static_cast<std::size_t>(s)];
            if (!set.sparse || set.count != 1) continue;
            letters[c] = slots_[static_cast<std::size_t>(s)].words->Path(exploreList_[set.list])[entries_[c].level[d]];
            break;
        }
}

// Every lexicon's ranks and index once, in memory shared as their paths are.
void WordPropagation::RankWords() {
    if (ranked_) return;
    ranked_ = true;
    std::size_t count = 0;
    for (const auto& words : words_) count += static_cast<std::size_t>(words->count);
    commonness_.resize(count);
    byHash_.resize(count);
    std::vector<std::pair<std::uint32_t, int>> sorted;
    count = 0;
    for (const auto& words : words_) {
        words->Rank(commonness_.data() + count, byHash_.data() + count, sorted);
        count += static_cast<std::size_t>(words->count);
    }
}

// Once few words are left, a list of them is read faster than the bits.
void WordPropagation::MakeSparse(int s, ExploredSet& set) {
    constexpr int kSparseWords = 128;
    if (set.sparse || set.count > kSparseWords) return;
    const Words& words = *State(s).words;
    const std::size_t list = exploreList_.size();
    work_ -= words.blocks;
    ForEachWord(exploreBits_.data() + set.bits, 0, words.blocks, [&](int w) { exploreList_.push_back(w); });
    set.sparse = true;
    set.list = list;
}

// The letters the set's words have at each level; of those a set's masks at hadAt had, if given
// (a place, as the masks' stack grows here), and none of those dropped from it, if given.
void WordPropagation::FindLetters(int s, ExploredSet& set, std::size_t hadAt, const LetterMask* dropped) {
    const Words& words = *State(s).words;
    set.masks = exploreMasks_.size();
    exploreMasks_.resize(exploreMasks_.size() + static_cast<std::size_t>(words.levels), LetterMask{});
    LetterMask* masks = exploreMasks_.data() + set.masks;
    const LetterMask* had = hadAt == kAllLetters ? nullptr : exploreMasks_.data() + hadAt;
    if (set.sparse) {
        work_ -= set.count;
        for (int i = 0; i < set.count; ++i) {
            const unsigned char* path = words.Path(exploreList_[set.list + static_cast<std::size_t>(i)]);
            for (int level = 0; level < words.levels; ++level) AddLetter(masks[level], path[level]);
        }
        return;
    }
    SetLetters(words, exploreBits_.data() + set.bits, had, dropped, masks);
}

// The letters of a set kept as bits, each level's of those it had: the set's own words are read a
// block at a time, up to readWordsAtMost of them and while a block still finds enough new letters,
// each block's letters gathered per level first so that a word costs no look-up of which of its
// letters are still sought, which finds the common letters at once; then the blocks of each letter still missing are
// read from there on up to the first that shares a word with the set. The work counted for a letter is the blocks of
// its words before the first that holds a word of the set, all of them when none does, however it was found, so that
// the exploring search's budget runs out where it would.
void WordPropagation::SetLetters(const Words& words, const std::uint64_t* bits, const LetterMask* had,
                                 const LetterMask* dropped, LetterMask* masks) {
    const int levels = words.levels;
    const int letters = words.letters;
    sought_.resize(static_cast<std::size_t>(levels));
    int missing = 0;
    for (int level = 0; level < levels; ++level) {
        const auto at = static_cast<std::size_t>(level);
        sought_[at] = had == nullptr ? words.lettersAt[at] : Common(words.lettersAt[at], had[level]);
        if (dropped != nullptr) sought_[at] = Without(sought_[at], dropped[level]);
        // Every word has a letter at each level, so a set left one there has it, unread.
        if (Size(sought_[at]) == 1) {
            masks[level] = std::exchange(sought_[at], LetterMask{});
            continue;
        }
        missing += Size(sought_[at]);
    }
    firstBlocks_.assign(static_cast<std::size_t>(levels * letters), -1);
    int* firstBlock = firstBlocks_.data();
    // The set's words lie in the blocks from lo to one before hi: no other block shares a word with it.
    int lo = 0;
    int hi = words.blocks;
    Narrow(bits, lo, hi);
    int k = lo;  // the blocks before it are read whole
    for (int read = 0; k < hi && missing > 0 && read < readWordsAtMost;) {
        const int found = ReadBlock(words, bits, k, masks, firstBlock);
        missing -= found;
        read += Bits(bits[k]);
        ++k;
        // A letter still missing costs a scan of its blocks, cheaper than reading the letters of a
        // few words: once a block finds fewer letters than it read over kLettersReadPerScan, the
        // scans take over.
        if (found * kLettersReadPerScan < Bits(bits[k - 1]) * levels) break;
    }
    for (int level = 0; level < levels; ++level)
        ForEachLetter(sought_[static_cast<std::size_t>(level)], [&](unsigned letter) {
            const auto [first, end] = words.Span(level, letter);
            int& at = firstBlock[level * letters + static_cast<int>(letter)];
            if (at < 0) {
                const int stop = std::min(end, hi);
                at = FirstShared(bits, words.Column(level, letter), std::max(first, k), stop);
                if (at < stop)
                    AddLetter(masks[level], letter);
                else
                    at = end;
            }
            work_ -= at - first;
        });
}

// Reads the words of the set's block k: each letter sought that none of the blocks before had at
// its level takes k as its first block and joins the masks. Gives how many letters it found. A
// block's letters are gathered per level first, as single words of bits when the alphabet fits one.
int WordPropagation::ReadBlock(const Words& words, const std::uint64_t* bits, int k, LetterMask* masks,
                               int* firstBlock) {
    const int levels = words.levels;
    const int letters = words.letters;
    blockLetters_.resize(static_cast<std::size_t>(levels));
    LetterMask* inBlock = blockLetters_.data();
    std::fill_n(inBlock, levels, LetterMask{});
    if (letters <= kBlockBits) {
        lowLetters_.assign(static_cast<std::size_t>(levels), 0);
        std::uint64_t* low = lowLetters_.data();
        for (std::uint64_t left = bits[k]; left != 0; left &= left - 1) {
            const unsigned char* path = words.Path(k * kBlockBits + __builtin_ctzll(left));
            for (int level = 0; level < levels; ++level) low[level] |= std::uint64_t{1} << path[level];
        }
        for (int level = 0; level < levels; ++level) inBlock[level][0] = low[level];
    } else {
        for (std::uint64_t left = bits[k]; left != 0; left &= left - 1) {
            const unsigned char* path = words.Path(k * kBlockBits + __builtin_ctzll(left));
            for (int level = 0; level < levels; ++level) AddLetter(inBlock[level], path[level]);
        }
    }
    int found = 0;
    for (int level = 0; level < levels; ++level) {
        const LetterMask fresh =
            Without(Common(inBlock[level], sought_[static_cast<std::size_t>(level)]), masks[level]);
        ForEachLetter(fresh, [&](unsigned letter) {
            firstBlock[level * letters + static_cast<int>(letter)] = k;
            ++found;
        });
        masks[level] |= fresh;
    }
    return found;
}

WordPropagation::Outlook WordPropagation::ExploreFrom() {
    int s = -1;
    double fewest = 0;
    for (std::size_t k = 0; k < slots_.size(); ++k) {
        const double score = exploreSets_[k].count / exploreWeights_[k];
        if (!exploreChosen_[k] && (s < 0 || score < fewest)) {
            s = static_cast<int>(k);
            fewest = score;
        }
    }
    if (s < 0) return Outlook::Fill;
    const Words& words = *State(s).words;
    const std::size_t bitsSize = exploreBits_.size();
    const std::size_t listSize = exploreList_.size();
    const std::size_t masksSize = exploreMasks_.size();
    const ExploredSet own = exploreSets_[static_cast<std::size_t>(s)];
    exploreChosen_[static_cast<std::size_t>(s)] = 1;
    const auto tryWord = [&](int w) {
        const std::size_t trail = exploreTrail_.size();
        ExploredSet one;
        one.sparse = true;
        one.list = exploreList_.size();
        one.count = 1;
        exploreList_.push_back(w);
        FindLetters(s, one);
        const Outlook below = SettleExplored(Changed(s, one)) ? ExploreFrom() : Outlook::NoFill;
        if (below != Outlook::NoFill) return below;
        for (; exploreTrail_.size() > trail; exploreTrail_.pop_back()) {
            const int changed = exploreTrail_.back().first;
            exploreSets_[static_cast<std::size_t>(changed)] = exploreTrail_.back().second;
            const auto saved = exploreBasisTrail_.end() - static_cast<std::ptrdiff_t>(setWords_);
            std::copy(saved, exploreBasisTrail_.end(), Basis(changed));
            exploreBasisTrail_.erase(saved, exploreBasisTrail_.end());
        }
        exploreBits_.resize(bitsSize);
        exploreList_.resize(listSize);
        exploreMasks_.resize(masksSize);
        return Outlook::NoFill;
    };
    std::vector<int> candidates;
    if (own.sparse) {
        candidates.assign(exploreList_.begin() + static_cast<std::ptrdiff_t>(own.list),
                          exploreList_.begin() + static_cast<std::ptrdiff_t>(own.list) + own.count);
    } else {
        ForEachWord(exploreBits_.data() + own.bits, 0, words.blocks, [&](int w) { candidates.push_back(w); });
    }
    work_ -= static_cast<std::int64_t>(candidates.size()) + words.blocks;
    std::stable_sort(candidates.begin(), candidates.end(), [&](int a, int b) {
        return words.commonness[static_cast<std::size_t>(a)] > words.commonness[static_cast<std::size_t>(b)];
    });
    for (const int w : candidates) {
        if (--work_ < 0) return Outlook::Unknown;
        const Outlook below = tryWord(w);
        if (below != Outlook::NoFill) return below;
    }
    exploreChosen_[static_cast<std::size_t>(s)] = 0;
    return Outlook::NoFill;
}

// Once slot s is left with a word that its letters spell alone, no other slot may take that word;
// false when one is so left without words. What they lose rests on s's words as well as on their
// own, and on s's letters even once it is closed. Only slots with few words drop it now: one with
// many keeps its letters whichever word goes, and if it takes the word, s loses it in turn.
bool WordPropagation::DropRepeats(int s) {
    const ExploredSet& set = exploreSets_[static_cast<std::size_t>(s)];
    const Words& words = *State(s).words;
    if (!distinctWords_ || set.count != 1 || !set.sparse || words.length == 0) return true;
    // Not a member: what the slots lose here may leave another with one word, which recurses.
    std::array<unsigned char, kLongestWord> word{};
    if (!words.SpellInto(exploreList_[set.list], word.data())) return true;
    for (const auto& [other, members] : wordSlots_) {
        if (other->length != words.length) continue;
        work_ -= static_cast<std::int64_t>(members.size());
        int v = -1;
        for (const int k : members) {
            const ExploredSet& from = exploreSets_[static_cast<std::size_t>(k)];
            if (k == s || !from.sparse) continue;
            if (v < 0) v = other->Find(word.data(), words.length);
            if (v < 0) break;
            ExploredSet kept = WithoutWord(k, v);
            if (kept.count == from.count) continue;
            if (kept.count > 0) FindLetters(k, kept, from.masks);
            AddSlot(holders_.data(), s);
            if (!Changed(k, kept, Basis(s))) return false;
        }
    }
    return true;
}

// The list of slot s without word v (the same list when it lacks v).
WordPropagation::ExploredSet WordPropagation::WithoutWord(int s, int v) {
    const ExploredSet& set = exploreSets_[static_cast<std::size_t>(s)];
    const auto begin = exploreList_.begin() + static_cast<std::ptrdiff_t>(set.list);
    work_ -= set.count;
    if (std::find(begin, begin + set.count, v) == begin + set.count) return set;
    ExploredSet kept = set;
    kept.list = exploreList_.size();
    for (int i = 0; i < set.count; ++i) {
        const int word = exploreList_[set.list + static_cast<std::size_t>(i)];
        if (word != v) exploreList_.push_back(word);
    }
    kept.count = set.count - 1;
    return kept;
}

// Slot s takes the set, its words now resting on rests as well, and the slots crossing it where it
// lost letters are to drop the words with them; false when the set is empty.
bool WordPropagation::Changed(int s, const ExploredSet& set, const std::uint64_t* rests) {
    const auto at = static_cast<std::size_t>(s);
    const ExploredSet old = exploreSets_[at];
    exploreTrail_.emplace_back(s, old);
    exploreSets_[at] = set;
    std::uint64_t* basis = Basis(s);
    exploreBasisTrail_.insert(exploreBasisTrail_.end(), basis, basis + setWords_);
    if (rests != nullptr) AddSlots(basis, rests);
    if (set.count == 0) {
        exploreWeights_[at] += 1;
        AddSlots(exploreFailed_.data(), basis);
        return false;
    }
    const SlotState& state = State(s);
    for (int level = 0; level < state.words->levels; ++level) {
        const LetterMask lost = Without(exploreMasks_[old.masks + static_cast<std::size_t>(level)],
                                        exploreMasks_[set.masks + static_cast<std::size_t>(level)]);
        const Link& link = state.links[static_cast<std::size_t>(level)];
        if (Empty(lost) || link.other < 0) continue;
        explorePending_[State(link.other).pendingAt + static_cast<std::size_t>(link.otherLevel)] |= lost;
        AddSlots(PendingBasis(link.other), basis);
        QueueExplored(link.other);
    }
    return DropRepeats(s);
}

void WordPropagation::QueueExplored(int s) {
    if (exploreQueued_[static_cast<std::size_t>(s)]) return;
    exploreQueued_[static_cast<std::size_t>(s)] = 1;
    exploreQueue_.push_back(s);
}

// Each queued slot drops the words with the letters its crossings lost, until nothing changes;
// false when a slot is left without words, or when the change that queued them had failed already.
// Either way the queue is left empty: letters still pending belong to a branch given up, and must
// not reach the next word tried.
bool WordPropagation::SettleExplored(bool consistent) {
    // In the order queued: a slot waits while the others drop their words, and takes every letter
    // they cost it in one revision, where taking the latest first revised each slot again for each
    // crossing that lost a letter, some hundreds of revisions for each word the search tried.
    for (std::size_t head = 0; head < exploreQueue_.size();) {
        const int s = exploreQueue_[head++];
        const auto at = static_cast<std::size_t>(s);
        exploreQueued_[at] = 0;
        LetterMask* pending = explorePending_.data() + State(s).pendingAt;
        const int levels = State(s).words->levels;
        if (consistent) {
            ExploredSet kept = DropPending(s, pending);
            if (kept.count < exploreSets_[at].count) {
                if (kept.count > 0) FindLetters(s, kept, exploreSets_[at].masks, pending);
                consistent = Changed(s, kept, PendingBasis(s));
            }
        }
        std::fill(pending, pending + levels, LetterMask{});
        std::fill_n(PendingBasis(s), setWords_, 0);
    }
    exploreQueue_.clear();
    return consistent;
}

// The set of slot s without the words that have a pending letter at its level.
WordPropagation::ExploredSet WordPropagation::DropPending(int s, const LetterMask* pending) {
    const Words& words = *State(s).words;
    const ExploredSet& set = exploreSets_[static_cast<std::size_t>(s)];
    ExploredSet kept;
    if (set.sparse) {
        kept.sparse = true;
        kept.list = exploreList_.size();
        work_ -= set.count;
        // Only the levels with letters pending can drop a word, most often one or two of them.
        pendingLevels_.clear();
        for (int level = 0; level < words.levels; ++level)
            if (!Empty(pending[level])) pendingLevels_.emplace_back(level, pending[level]);
        for (int i = 0; i < set.count; ++i) {
            const int w = exploreList_[set.list + static_cast<std::size_t>(i)];
            const unsigned char* path = words.Path(w);
            if (std::none_of(pendingLevels_.begin(), pendingLevels_.end(),
                             [path](const auto& level) { return Has(level.second, path[level.first]); }))
                exploreList_.push_back(w);
        }
        kept.count = static_cast<int>(exploreList_.size() - kept.list);
        return kept;
    }
    kept.bits = exploreBits_.size();
    exploreBits_.insert(exploreBits_.end(), exploreBits_.begin() + static_cast<std::ptrdiff_t>(set.bits),
                        exploreBits_.begin() + static_cast<std::ptrdiff_t>(set.bits) + words.blocks);
    std::uint64_t* bits = exploreBits_.data() + kept.bits;
    // The work counted is that of every block of each letter's words; only the blocks from the
    // set's first word to its last can lose any.
    int lo = 0;
    int hi = words.blocks;
    Narrow(bits, lo, hi);
    const LetterMask* had = exploreMasks_.data() + set.masks;
    for (int level = 0; level < words.levels; ++level) {
        if (Empty(pending[level])) continue;
        const LetterMask drop = Common(pending[level], had[level]);
        const LetterMask keep = Without(Common(had[level], words.alphabet), pending[level]);
        if (Size(keep) < Size(drop)) {
            KeepOnly(words, level, keep, bits, lo, hi);
            continue;
        }
        ForEachLetter(drop, [&](unsigned letter) {
            const auto [first, end] = words.Span(level, letter);
            const std::uint64_t* column = words.Column(level, letter);
            work_ -= end - first;
            const int from = std::max(first, lo);
            const int stop = std::min(end, hi);
            if (from < stop) Drop(bits + from, column + from, stop - from);
        });
    }
    work_ -= words.blocks;
    kept.count = CountWords(bits, lo, hi);
    MakeSparse(s, kept);
    return kept;
}

// Most of the set's letters at the level go, as when its crossing took a word: the words with one
// of those left are fewer to read than those to drop.
void WordPropagation::KeepOnly(const Words& words, int level, const LetterMask& keep, std::uint64_t* bits, int lo,
                               int hi) {
    if (lo >= hi) return;
    kept_.assign(static_cast<std::size_t>(hi - lo), 0);
    ForEachLetter(keep, [&](unsigned letter) {
        const auto [first, end] = words.Span(level, letter);
        const std::uint64_t* column = words.Column(level, letter);
        work_ -= end - first;
        const int from = std::max(first, lo);
        const int stop = std::min(end, hi);
        if (from < stop) Join(kept_.data() + (from - lo), column + from, stop - from);
    });
    work_ -= hi - lo;
    for (int k = lo; k < hi; ++k) bits[k] &= kept_[static_cast<std::size_t>(k - lo)];
}
