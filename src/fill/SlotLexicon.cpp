/*
 * Describes, shares, sorts and compiles the word lists of the slots. A slot builds a key of its
 * dictionaries, length, known letters and crossing order, and AssignLexicon attaches it to an
 * equal lexicon or adds a new one. Once filled through SetSource or AddEntry, the entries are
 * sorted by the letters at lexicon.levels, so that words with a common beginning lie together.
 * Compile then reads them through NextDiffering, and BuildNode turns each run of equal beginnings
 * into one node. SetKeyPacking has to come before sorting, and levels must not change between
 * sorting and compiling.
 */
#include "fill/FillerLargeMemory.h"

#include "dictionary/KZDictionaryList.h"
#include "document/Gimmick.h"
#include "document/Grid.h"

#include <algorithm>
#include <cctype>
#include <cstring>

// The word lists of the slots: slots that want the same words share one lexicon, whose entries are
// sorted in the order the search reaches their letters and compiled into shared nodes, so a list
// that several lights want is read and compiled once.

namespace {
// The low half of an entry's value holds its dictionary, the high half its packed sort key.
constexpr std::uint64_t kDictionaryBits = 0xffffffffu;

int Sign(long long value) { return (value > 0) - (value < 0); }

// Clamped so that a comparison stays inside the fixed letters array, whatever the length.
std::size_t LetterBytes(int length) {
    return static_cast<std::size_t>(std::clamp(length, 0, FillerLargeMemory::SlotLexicon::kLetterBytes));
}

// The place of the first '.' in the cell's text: "A.B" gives 1, a cell without text 0, and a text
// without a dot its full size.
int FirstUnknown(const Cell* cell) {
    const MaybeText& letters = cell->GetLetters();
    if (!letters) return 0;
    const std::size_t dot = letters->find('.');
    return static_cast<int>(dot == std::string::npos ? letters->size() : dot);
}
}  // namespace

// Negative below the light's answer lengths, positive above them, 0 within. For lengths 3 to 5, 1
// gives -2 and 7 gives 2.
int FillerLargeMemory::SlotLexicon::LevelOffset(int at) const {
    int shortest = 0;
    int longest = 0;
    light->AnswerLengthRange(&shortest, &longest);
    if (at < shortest) return at - shortest;
    if (at > longest) return at - longest;
    return 0;
}

// True when an entry is the answer itself, letter for letter: one possible length, equal to the
// lexicon's, and no gimmick.
bool FillerLargeMemory::SlotLexicon::IsPlain() const {
    int shortest = 0;
    int longest = 0;
    light->AnswerLengthRange(&shortest, &longest);
    return shortest == length && longest == length && light->Gimmick(nullptr) == kGimmickNone;
}

// A list is borrowed, so it must stay in place and unchanged while entries are read. Null switches
// to owned entries, and repeating it keeps those gathered so far, which lets a gimmick light
// collect several lengths.
void FillerLargeMemory::SlotLexicon::SetSource(EntryList* list) {
    if (list != nullptr) {
        sharedBegin = sharedCursor = list->data();
        sharedEnd = list->data() + list->size();
        return;
    }
    if (hasOwned) return;
    hasOwned = true;
    owned.reserve(10000);
    // -1 marks the owned entries as not yet sorted; NextEntry sorts them at the first read, so
    // additions belong before it.
    ownedCursor = -1;
}

void FillerLargeMemory::SlotLexicon::AddEntry(int dictionary, const unsigned char* entryLetters) {
    // The caller reuses its buffer, so the letters are copied. Each copy has its own allocation,
    // whose address holds while both vectors grow.
    auto copy = std::make_unique<unsigned char[]>(static_cast<std::size_t>(std::max(length, 1)));
    std::memcpy(copy.get(), entryLetters, static_cast<std::size_t>(length));
    owned.push_back({copy.get(), static_cast<std::uint64_t>(dictionary)});
    ownedLetters.push_back(std::move(copy));
}

const unsigned char* FillerLargeMemory::SlotLexicon::NextEntry(FillerLargeMemory& filler) {
    if (hasOwned) {
        if (ownedCursor < 0) {
            filler.SortEntries(*this, owned);
            ownedCursor = 0;
        }
        if (ownedCursor >= static_cast<int>(owned.size())) return nullptr;
        return owned[static_cast<std::size_t>(ownedCursor++)].letters;
    }
    if (sharedCursor == nullptr || sharedCursor >= sharedEnd) return nullptr;
    return (sharedCursor++)->letters;
}

void FillerLargeMemory::SlotLexicon::Rewind() {
    // A cursor of -1 is left as it is, or the pending sort would be skipped.
    if (hasOwned && ownedCursor > 0) ownedCursor = 0;
    sharedCursor = sharedBegin;
}

FillerLargeMemory::SlotLexicon FillerLargeMemory::Slot::DescribeLexicon() const {
    SlotLexicon key;
    int previous = -1;
    while (key.LevelCount() < SlotLexicon::kMaxLevels) {
        const FillCell* next = nullptr;
        // Picks the crossing with the next higher search order, so the levels follow the order in
        // which the search fills cells; crossings with a negative order get no level.
        for (const FillCell* q : crossings)
            if (q->order >= 0 && q->order > previous && (next == nullptr || q->order < next->order)) next = q;
        if (next == nullptr) break;
        // The level's letter position in the light: where the cell starts plus the letters already
        // known in it.
        key.levels.push_back(light->LetterOffset(0, next->cell) + FirstUnknown(next->cell));
        previous = next->order;
    }
    key.dictionaries = light->Dictionaries();
    key.length = light->LetterCount();
    // Zeroed first, since lexicons are compared by these bytes.
    key.letters.fill(0);
    key.unfillable = light->EncodeLetters(0, key.letters.data(), SlotLexicon::kLetterBytes) != 0;
    key.light = light;
    return key;
}

void FillerLargeMemory::Slot::AssignLexicon(std::vector<std::unique_ptr<SlotLexicon>>& lexicons) {
    // The old lexicon is released first, so one that no other slot holds is gone before the search
    // for a match.
    if (lexicon != nullptr && --lexicon->shareCount == 0)
        lexicons.erase(
            std::find_if(lexicons.begin(), lexicons.end(), [&](const auto& x) { return x.get() == lexicon; }));
    lexicon = nullptr;
    SlotLexicon key = DescribeLexicon();
    for (const auto& x : lexicons)
        if (CompareLexicons(key, *x) == 0) {
            ++x->shareCount;
            // Equal lexicons may differ in how many levels they have. The longer list is kept
            // because it serves both: {0, 2} joined by {0, 2, 4} becomes {0, 2, 4}.
            if (key.levels.size() > x->levels.size()) x->levels = key.levels;
            lexicon = x.get();
            return;
        }
    lexicons.push_back(std::make_unique<SlotLexicon>(std::move(key)));
    lexicon = lexicons.back().get();
}

// Gives 1 when some lexicon has the same length, letters and dictionaries but none can be shared.
// It gives 0 both when one can be shared and when nothing similar exists.
int FillerLargeMemory::Slot::LexiconSharingCost(const std::vector<std::unique_ptr<SlotLexicon>>& lexicons) const {
    const SlotLexicon key = DescribeLexicon();
    int cost = 0;
    for (const auto& x : lexicons) {
        const bool similar = x->length == key.length &&
                             std::memcmp(x->letters.data(), key.letters.data(), LetterBytes(key.length)) == 0 &&
                             CompareSpecs(x->dictionaries, key.dictionaries) == 0;
        if (!similar) continue;
        if (CompareLexicons(*x, key) == 0) return 0;
        cost = 1;
    }
    return cost;
}

int FillerLargeMemory::CompareSpecs(const KZDictionaryList* a, const KZDictionaryList* b) {
    if (a == b) return 0;  // lights that share a list: the cell order asks this for every pair
    // Without a list the spec counts as empty. The comparison ignores case, and a spec that begins
    // another comes first: "ab" against "ABC" gives -1.
    const std::string& x = a ? a->Spec() : std::string();
    const std::string& y = b ? b->Spec() : std::string();
    for (std::size_t k = 0; k < x.size() && k < y.size(); ++k) {
        const int cx = std::tolower(static_cast<unsigned char>(x[k]));
        const int cy = std::tolower(static_cast<unsigned char>(y[k]));
        if (cx != cy) return cx - cy;
    }
    return Sign(static_cast<long long>(x.size()) - static_cast<long long>(y.size()));
}

int FillerLargeMemory::CompareLexicons(const SlotLexicon& a, const SlotLexicon& b) {
    if (const int c = CompareSpecs(a.dictionaries, b.dictionaries)) return c;
    if (const int c = a.light->CompareRestriction(*b.light)) return c;
    if (a.length != b.length) return Sign(static_cast<long long>(a.length) - b.length);
    if (const int c = std::memcmp(a.letters.data(), b.letters.data(), LetterBytes(a.length))) return c;
    if (const int c = a.light->CompareGimmick(*b.light)) return c;
    // Only the levels both have are compared, so a lexicon whose levels begin another's counts as
    // equal to it.
    const std::size_t shorter = std::min(a.levels.size(), b.levels.size());
    for (std::size_t k = 0; k < shorter; ++k)
        if (a.levels[k] != b.levels[k]) return Sign(static_cast<long long>(a.levels[k]) - b.levels[k]);
    return 0;
}

// Takes the fewest bits whose range exceeds the alphabet size, then as many letters as fit in 29
// bits. 26 letters need 5 bits, so 5 letters go into a key; 32 letters need 6, so 4 do.
void FillerLargeMemory::SetKeyPacking(int alphabetSize) {
    bitsPerLetter_ = 8;
    for (int b = 1; b <= 8; ++b)
        if (alphabetSize < (1 << b)) {
            bitsPerLetter_ = b;
            break;
        }
    lettersPerKey_ = 29 / bitsPerLetter_;
}

// Needs sorting_ set. The packed key decides first, then the letters at the levels that did not
// fit into it, then the dictionary.
bool FillerLargeMemory::EntryLess(const NormalLexiconSourceEntry& a, const NormalLexiconSourceEntry& b) const {
    if ((a.value >> 32) != (b.value >> 32)) return (a.value >> 32) < (b.value >> 32);
    for (std::size_t l = static_cast<std::size_t>(lettersPerKey_); l < sorting_->levels.size(); ++l) {
        const auto at = static_cast<std::size_t>(sorting_->levels[l]);
        if (a.letters[at] != b.letters[at]) return a.letters[at] < b.letters[at];
    }
    return (a.value & kDictionaryBits) < (b.value & kDictionaryBits);
}

void FillerLargeMemory::SortEntries(SlotLexicon& lexicon, EntryList& list) {
    sorting_ = &lexicon;
    const std::size_t k = std::min(static_cast<std::size_t>(lettersPerKey_), lexicon.levels.size());
    for (NormalLexiconSourceEntry& entry : list) {
        std::uint64_t key = 0;
        // Earlier levels land in higher bits, so comparing keys compares letters in search order.
        // With 5 bits, codes 3 and 1 give 3 * 32 + 1 = 97.
        for (std::size_t l = 0; l < k; ++l)
            key = (key << bitsPerLetter_) | entry.letters[static_cast<std::size_t>(lexicon.levels[l])];
        // Only the key half is replaced, so a list sorted before for another lexicon can be sorted
        // again without losing its dictionaries.
        entry.value = (key << 32) | (entry.value & kDictionaryBits);
    }
    // Stable, so that entries alike in every compared letter keep their reading order.
    if (lexicon.levels.size() > static_cast<std::size_t>(lettersPerKey_))
        std::stable_sort(list.begin(), list.end(), [this](const auto& a, const auto& b) { return EntryLess(a, b); });
    else
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.value < b.value; });
    sorting_ = nullptr;
    // With one dictionary the letter order is final; with several, groups holding words of a
    // preferred dictionary are moved forward.
    if (lexicon.dictionaries == nullptr || lexicon.dictionaries->Count() < 2 || list.size() < 2) return;
    EntryList ordered;
    ordered.reserve(list.size());
    std::size_t p = 0;
    OrderByDictionary(list, 0, p, lexicon.levels, 0, ordered);
    list.swap(ordered);
}

// Writes the run of entries at p that agree in the first depth letters. Next letters found in
// dictionary a come first, the others follow by their lowest dictionary. With a = 0 and letters A,
// B, C, D from dictionaries 1, 0, 2, 1 the order is B, A, D, C. Groups move whole, so equal
// beginnings stay together, as BuildNode needs.
void FillerLargeMemory::OrderByDictionary(const EntryList& e, int a, std::size_t& p, const std::vector<int>& levels,
                                          int depth, EntryList& out) const {
    const auto letterAt = [&](std::size_t i, int level) {
        return e[i].letters[levels[static_cast<std::size_t>(level)]];
    };
    const auto samePrefix = [&](std::size_t i, std::size_t j, int count) {
        for (int l = 0; l < count; ++l)
            if (letterAt(i, l) != letterAt(j, l)) return false;
        return true;
    };
    const auto dictionary = [&](std::size_t i) { return static_cast<std::uint32_t>(e[i].value & kDictionaryBits); };
    const std::size_t first = p;
    const int count = static_cast<int>(levels.size());
    if (depth == count) {
        for (; p < e.size() && samePrefix(p, first, count); ++p) out.push_back(e[p]);
        return;
    }
    struct Aside {
        std::size_t start;
        std::uint32_t lowest;
    };
    std::vector<Aside> aside;
    while (p < e.size() && samePrefix(p, first, depth)) {
        const std::size_t start = p;
        bool preferred = false;
        std::uint32_t lowest = dictionary(p);
        for (; p < e.size() && samePrefix(p, start, depth + 1); ++p) {
            preferred = preferred || dictionary(p) == static_cast<std::uint32_t>(a);
            lowest = std::min(lowest, dictionary(p));
        }
        std::size_t q = start;
        if (preferred)
            OrderByDictionary(e, a, q, levels, depth + 1, out);
        else
            aside.push_back({start, lowest});
    }
    std::stable_sort(aside.begin(), aside.end(), [](const Aside& x, const Aside& y) { return x.lowest < y.lowest; });
    // A group without the preferred dictionary is ordered inside by its own lowest one instead.
    for (const Aside& group : aside) {
        std::size_t q = group.start;
        OrderByDictionary(e, static_cast<int>(group.lowest), q, levels, depth + 1, out);
    }
}

// Moves to the next entry whose path differs from the one in buffer, and sets position to the
// first level that changed. Position is -1 before the first entry and again after the last.
bool FillerLargeMemory::NextDiffering(SlotLexicon& lexicon, unsigned char* buffer, int& position) {
    const int count = lexicon.LevelCount();
    const auto length = static_cast<std::size_t>(lexicon.length);
    while (const unsigned char* entry = lexicon.NextEntry(*this)) {
        int i = 0;
        if (position >= 0) {
            while (i < count && entry[lexicon.levels[static_cast<std::size_t>(i)]] == buffer[i]) ++i;
            if (i == count) {
                // Words with the same path share one spelled word, in which letters that differ
                // are blanked. With levels 0 and 2, CAT and CUT leave C and T and a kNoLetter
                // between them.
                if (lexicon.spells) {
                    unsigned char* word = lexicon.spelled.data() + lexicon.spelled.size() - length;
                    for (std::size_t k = 0; k < length; ++k)
                        if (word[k] != entry[k]) word[k] = Gimmick::kNoLetter;
                }
                continue;
            }
        }
        for (int l = i; l < count; ++l) buffer[l] = entry[lexicon.levels[static_cast<std::size_t>(l)]];
        if (lexicon.spells) lexicon.spelled.insert(lexicon.spelled.end(), entry, entry + length);
        position = i;
        return true;
    }
    position = -1;
    return false;
}

// Builds the node for the words that share the first depth letters of buffer and returns its
// place, or a negative value on failure. Each path's end reads the next entry, so on return
// position tells the callers which level goes on.
int FillerLargeMemory::BuildNode(SlotLexicon& lexicon, unsigned char* buffer, int& position, int depth) {
    if (depth == lexicon.LevelCount()) {
        ++lexicon.paths;
        NextDiffering(lexicon, buffer, position);
        return 0;
    }
    // Left unset: the store reads only the mask and the entries written, and clearing a whole
    // node for every one built cost a third of compiling the words.
    std::array<std::uint32_t, 258> node;
    // Above 32 letters c & 31 no longer tells letters apart, so the mask is set full and rules
    // none out.
    std::uint32_t mask = alphabet_.size() > 32 ? 0xffffffffu : 0;
    std::size_t k = 0;
    do {
        const unsigned char c = buffer[depth];
        mask |= 1u << (c & 31);
        const int child = BuildNode(lexicon, buffer, position, depth + 1);
        if (child < 0) return child;
        // The letter takes the low 8 bits and the child starts at bit 9. Place 0 is kept for the
        // mask, so entries begin at 1.
        if (k < 256) node[++k] = c | (static_cast<std::uint32_t>(child) << 9);
    } while (position == depth);
    node[k] |= Farm::kLastEntry;
    node[0] = mask;
    return farm_.InternNode(node.data(), step_ == SearchStep::SearchCellWide);
}

// False means only that a node could not be stored, and the caller may rewind and try again. An
// empty list counts as done, with the lexicon marked unfillable.
bool FillerLargeMemory::Compile(SlotLexicon& lexicon) {
    std::array<unsigned char, SlotLexicon::kMaxLevels + 1> buffer{};
    int position = -1;
    // Whole words are recorded only when some letters have no level; otherwise the path already
    // holds them all.
    lexicon.spells = lexicon.LevelCount() < lexicon.length && lexicon.IsPlain();
    // A retry reads the entries from the start, so what an earlier attempt gathered is dropped.
    lexicon.spelled.clear();
    lexicon.paths = 0;
    if (!NextDiffering(lexicon, buffer.data(), position)) {
        lexicon.unfillable = true;
        return true;
    }
    Farm::Unit& unit = farm_.CurrentUnit();
    const int r = BuildNode(lexicon, buffer.data(), position, 0);
    if (r < 0) return false;
    lexicon.root = unit.words + r;
    return true;
}
