#include "fill/WordPropagation.h"

#include "fill/Farm.h"

#include <algorithm>
#include <map>

namespace {
constexpr int kBlockBits = 64;
constexpr int kLetters = 256;
constexpr std::size_t kReserveWords = 1024;

// The letter paths of a lexicon's node graph, `levels` letters each, in the graph's order.
void CollectPaths(const std::uint32_t* node, int depth, int levels, std::vector<unsigned char>& prefix,
                  std::vector<unsigned char>& out) {
    for (const std::uint32_t* e = node + 1;; ++e) {
        prefix[static_cast<std::size_t>(depth)] = static_cast<unsigned char>(*e & 0xffu);
        if (depth + 1 == levels)
            out.insert(out.end(), prefix.begin(), prefix.end());
        else
            CollectPaths(e - (*e >> 9), depth + 1, levels, prefix, out);
        if (*e & Farm::kLastEntry) break;
    }
}

}  // namespace

// The words of one lexicon as bit sets: for each level and letter, the words with that letter
// at that level.
struct WordPropagation::Words {
    explicit Words(const FillerLargeMemory::SlotLexicon& lexicon) : levels(lexicon.LevelCount()) {
        paths.reserve(static_cast<std::size_t>(levels) * kReserveWords);
        std::vector<unsigned char> prefix(static_cast<std::size_t>(levels));
        CollectPaths(lexicon.root, 0, levels, prefix, paths);
        count = static_cast<int>(paths.size() / static_cast<std::size_t>(levels));
        blocks = (count + kBlockBits - 1) / kBlockBits;
        index.assign(static_cast<std::size_t>(levels), {});
        for (int level = 0; level < levels; ++level) {
            auto& at = index[static_cast<std::size_t>(level)];
            at.fill(-1);
            for (int w = 0; w < count; ++w) {
                const unsigned letter = paths[static_cast<std::size_t>(w * levels + level)];
                if (at[letter] < 0) {
                    at[letter] = static_cast<int>(sets.size() / static_cast<std::size_t>(blocks));
                    sets.resize(sets.size() + static_cast<std::size_t>(blocks));
                }
                sets[static_cast<std::size_t>(at[letter] * blocks + w / kBlockBits)] |= std::uint64_t{1}
                                                                                        << (w % kBlockBits);
            }
        }
        FindFirsts();
        for (std::size_t k = 0; k * static_cast<std::size_t>(blocks) < sets.size(); ++k) {
            const std::uint64_t* set = sets.data() + k * static_cast<std::size_t>(blocks);
            int first = 0;
            int end = blocks;
            while (first < end && set[first] == 0) ++first;
            while (end > first && set[end - 1] == 0) --end;
            spans.emplace_back(first, end);
        }
    }

    // Each level's letters, and for each level and letter its first word.
    void FindFirsts() {
        masks.assign(static_cast<std::size_t>(levels), {});
        residues.assign(static_cast<std::size_t>(levels * kLetters), 0);
        for (int w = count; w-- > 0;)
            for (int level = 0; level < levels; ++level) {
                const unsigned letter = paths[static_cast<std::size_t>(w * levels + level)];
                masks[static_cast<std::size_t>(level)][letter / kBlockBits] |= std::uint64_t{1}
                                                                               << (letter % kBlockBits);
                residues[static_cast<std::size_t>(level * kLetters) + letter] = w;
            }
    }

    // The first and one past the last block of the words with the letter at the level.
    const std::pair<int, int>& Span(int level, unsigned letter) const {
        return spans[static_cast<std::size_t>(index[static_cast<std::size_t>(level)][letter])];
    }

    // The words with the letter at the level; null when there are none.
    const std::uint64_t* Set(int level, unsigned letter) const {
        if (level >= levels || letter >= kLetters) return nullptr;
        const int k = index[static_cast<std::size_t>(level)][letter];
        return k < 0 ? nullptr : sets.data() + static_cast<std::size_t>(k * blocks);
    }

    int levels;
    std::vector<unsigned char> paths;  // word w's letter at level l: paths[w * levels + l]
    int count = 0;
    int blocks = 0;
    std::vector<std::array<int, kLetters>> index;
    std::vector<std::uint64_t> sets;
    std::vector<std::array<std::uint64_t, 4>> masks;
    std::vector<int> residues;
    std::vector<std::pair<int, int>> spans;
};

WordPropagation::WordPropagation(const std::vector<std::unique_ptr<Slot>>& slots, const std::vector<FillCell>& table) {
    std::map<const Slot*, int> number;
    std::map<const FillerLargeMemory::SlotLexicon*, const Words*> built;
    for (const auto& slot : slots) {
        const FillerLargeMemory::SlotLexicon* lexicon = slot->lexicon;
        if (lexicon == nullptr || lexicon->root == nullptr || lexicon->LevelCount() == 0) continue;
        const Words*& words = built[lexicon];
        if (words == nullptr) {
            words_.push_back(std::make_unique<Words>(*lexicon));
            words = words_.back().get();
        }
        number[slot.get()] = static_cast<int>(slots_.size());
        SlotState state;
        state.words = words;
        slots_.push_back(std::move(state));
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
            if (q->order < 0 || found == number.end()) continue;
            slots_[static_cast<std::size_t>(s)].links.push_back(
                {levelOf(*slot, q->order), q->order, found->second, levelOf(*other, q->order)});
        }
    entries_.resize(table.size());
    for (std::size_t c = 0; c + 1 < table.size(); ++c)
        for (std::size_t d = 0; d < 2; ++d) {
            const auto found = number.find(table[c].slot[d]);
            if (found == number.end()) continue;
            entries_[c].slot[d] = found->second;
            entries_[c].level[d] = levelOf(*table[c].slot[d], table[c].order);
        }
    queued_.assign(slots_.size(), 0);
}

WordPropagation::~WordPropagation() = default;

void WordPropagation::Save(int s) {
    SlotState& state = slots_[static_cast<std::size_t>(s)];
    if (state.stamp == stamp_) return;
    trail_.push_back({s, state.lo, state.hi, state.stamp, state.version,
                      std::vector<std::uint64_t>(state.domain.begin() + state.lo, state.domain.begin() + state.hi),
                      state.masks, state.maskVersions});
    state.stamp = stamp_;
}

// Drops the slot's words without the letter at the level; false when none is left.
bool WordPropagation::Restrict(int s, int level, unsigned letter) {
    Save(s);
    SlotState& state = slots_[static_cast<std::size_t>(s)];
    const std::uint64_t* set = state.words->Set(level, letter);
    if (set == nullptr) {
        state.hi = state.lo;
        return false;
    }
    const auto& [first, end] = state.words->Span(level, letter);
    for (int k = state.lo; k < state.hi; ++k)
        if (k < first || k >= end)
            state.domain[static_cast<std::size_t>(k)] = 0;
        else
            state.domain[static_cast<std::size_t>(k)] &= set[k];
    Shrink(state);
    return state.lo < state.hi;
}

void WordPropagation::Shrink(SlotState& state) {
    while (state.lo < state.hi && state.domain[static_cast<std::size_t>(state.lo)] == 0) ++state.lo;
    while (state.hi > state.lo && state.domain[static_cast<std::size_t>(state.hi - 1)] == 0) --state.hi;
    state.version = ++version_;
}

// The letters the slot's words have at the level, read again only after the words changed. The
// words only shrink until a backtrack restores the mask with them, so only letters of the last
// mask are looked at, each first at the word that showed it last time.
const WordPropagation::LetterMask& WordPropagation::Supported(int s, int level) {
    SlotState& state = slots_[static_cast<std::size_t>(s)];
    LetterMask& mask = state.masks[static_cast<std::size_t>(level)];
    std::uint64_t& read = state.maskVersions[static_cast<std::size_t>(level)];
    if (read == state.version) return mask;
    read = state.version;
    const Words& words = *state.words;
    const std::uint64_t* domain = state.domain.data();
    int* residues = state.residues.data() + static_cast<std::size_t>(level * kLetters);
    for (std::size_t part = 0; part < mask.size(); ++part)
        for (std::uint64_t bits = mask[part]; bits != 0; bits &= bits - 1) {
            const unsigned letter = static_cast<unsigned>(part * kBlockBits + __builtin_ctzll(bits));
            const int w = residues[letter];
            if ((domain[w / kBlockBits] >> (w % kBlockBits)) & 1u) continue;
            const std::uint64_t* set = words.Set(level, letter);
            const auto& [first, end] = words.Span(level, letter);
            // From the block of the lost word on, then the blocks before it: on the way down the
            // words before it had none with the letter already.
            const int low = std::max(state.lo, first);
            const int stop = std::min(state.hi, end);
            const int from = std::clamp(w / kBlockBits, low, std::max(low, stop));
            int k = from;
            while (k < stop && (domain[k] & set[k]) == 0) ++k;
            if (k == stop)
                for (k = low; k < from && (domain[k] & set[k]) == 0;) ++k;
            if (k < stop && (domain[k] & set[k]) != 0)
                residues[letter] = k * kBlockBits + __builtin_ctzll(domain[k] & set[k]);
            else
                mask[part] &= ~(std::uint64_t{1} << (letter % kBlockBits));
        }
    return mask;
}

// Drops the words of the link's other slot whose letter at the crossing no word of `from` has;
// false when the other slot is left without words.
bool WordPropagation::Revise(int from, const Link& link, bool& changed) {
    const LetterMask allowed = Supported(from, link.level);
    const LetterMask& has = Supported(link.other, link.otherLevel);
    changed = false;
    LetterMask drop{};
    bool any = false;
    for (std::size_t k = 0; k < drop.size(); ++k) {
        drop[k] = has[k] & ~allowed[k];
        any = any || drop[k] != 0;
    }
    if (!any) return true;
    Save(link.other);
    SlotState& v = slots_[static_cast<std::size_t>(link.other)];
    for (std::size_t k = 0; k < drop.size(); ++k)
        for (std::uint64_t bits = drop[k]; bits != 0; bits &= bits - 1) {
            const unsigned letter = static_cast<unsigned>(k * kBlockBits + __builtin_ctzll(bits));
            const std::uint64_t* set = v.words->Set(link.otherLevel, letter);
            const auto& [first, end] = v.words->Span(link.otherLevel, letter);
            for (int b = std::max(v.lo, first); b < std::min(v.hi, end); ++b)
                v.domain[static_cast<std::size_t>(b)] &= ~set[b];
        }
    changed = true;
    Shrink(v);
    return v.lo < v.hi;
}

void WordPropagation::Push(int s) {
    if (queued_[static_cast<std::size_t>(s)]) return;
    queued_[static_cast<std::size_t>(s)] = 1;
    queue_.push_back(s);
}

void WordPropagation::ClearQueue() {
    for (const int s : queue_) queued_[static_cast<std::size_t>(s)] = 0;
    queue_.clear();
}

bool WordPropagation::Run() {
    while (!queue_.empty()) {
        const int u = queue_.back();
        queue_.pop_back();
        queued_[static_cast<std::size_t>(u)] = 0;
        for (const Link& link : slots_[static_cast<std::size_t>(u)].links) {
            if (link.order < setBelow_) continue;
            bool changed = false;
            if (!Revise(u, link, changed)) {
                ClearQueue();
                return false;
            }
            if (changed) Push(link.other);
        }
    }
    return true;
}

bool WordPropagation::Start(const std::vector<FillCell>& table, std::size_t c) {
    trail_.clear();
    ++stamp_;
    setBelow_ = static_cast<int>(c);
    for (SlotState& state : slots_) {
        const int count = state.words->count;
        state.domain.assign(static_cast<std::size_t>(state.words->blocks), ~std::uint64_t{0});
        if (count % kBlockBits != 0) state.domain.back() = (std::uint64_t{1} << (count % kBlockBits)) - 1;
        state.lo = 0;
        state.hi = state.words->blocks;
        state.stamp = stamp_;
        state.version = ++version_;
        state.masks = state.words->masks;
        state.maskVersions.assign(static_cast<std::size_t>(state.words->levels), 0);
        state.residues = state.words->residues;
    }
    for (std::size_t k = 0; k < c && k < entries_.size(); ++k)
        for (std::size_t d = 0; d < 2; ++d)
            if (entries_[k].slot[d] >= 0 && !Restrict(entries_[k].slot[d], entries_[k].level[d], table[k].letter))
                return false;
    for (std::size_t s = 0; s < slots_.size(); ++s) Push(static_cast<int>(s));
    return Run();
}

bool WordPropagation::Assign(std::size_t c, unsigned letter) {
    ++stamp_;
    setBelow_ = static_cast<int>(c) + 1;
    for (std::size_t d = 0; d < 2; ++d) {
        const int s = entries_[c].slot[d];
        if (s < 0) continue;
        if (!Restrict(s, entries_[c].level[d], letter)) {
            ClearQueue();
            return false;
        }
        Push(s);
    }
    return Run();
}

void WordPropagation::Undo(const Mark& mark) {
    while (trail_.size() > mark.trail) {
        Saved& saved = trail_.back();
        SlotState& state = slots_[static_cast<std::size_t>(saved.slot)];
        std::copy(saved.blocks.begin(), saved.blocks.end(), state.domain.begin() + saved.lo);
        state.lo = saved.lo;
        state.hi = saved.hi;
        state.stamp = saved.stamp;
        state.version = saved.version;
        state.masks.swap(saved.masks);
        state.maskVersions.swap(saved.maskVersions);
        trail_.pop_back();
    }
    setBelow_ = mark.setBelow;
}
