/*
 * Tests whether a dictionary word can stand in a light with some letters known, and builds the
 * entry it would put there. Construction turns the gimmick's letters into alphabet indexes of one
 * dictionary and builds the cipher tables; Match then sends each word to the matcher for the type.
 * A matcher writes its first entry and leaves further ones in alternatives_, which NextEntry hands
 * out until it returns kNoFit. Match empties that list, so take the alternatives before the next
 * word. With a null entry pointer Match writes nothing and just returns the result.
 */
#include "document/Gimmick.h"

#include "dictionary/KZDictionary.h"
#include "document/Cell.h"
#include "document/Light.h"

#include <algorithm>

// The gimmicks a light can carry (substitution and Playfair ciphers, misprints, latent letters,
// reversals): how each one turns a dictionary word into the letters it puts into the grid. The
// one-light search and the grid-wide filler both ask here, so a word fits the same way in both.

namespace {

constexpr int kAlphabetLetters = 26;
constexpr int kSquareLetters = 25;
constexpr int kSquareSide = 5;
constexpr std::uint16_t kPairUnknown = 0xFFFF;
// Removals tried for one word by the latent-letter search.
constexpr long kRemovalBudget = 200000;

}  // namespace

GimmickSpec Gimmick::SpecOfLight(const Light& light) {
    GimmickSpec spec;
    spec.type = light.Gimmick(&spec.letters);
    if (spec.letters.size() > kMaxLetters) spec.letters.resize(kMaxLetters);
    for (const Cell* cell : light.Cells()) {
        // The flags run by letter position, not by cell: a cell holding ABC adds three false ones.
        // Only a cell of at most one letter that another light crosses can carry the misprint.
        const int letters = cell->GetTextLength();
        const bool place = letters <= 1 && cell->LightCount() > 1;
        const int advance = place ? 1 : letters;
        for (int k = 0; k < advance; ++k) spec.misprintPlaces.push_back(place);
    }
    return spec;
}

Gimmick::Gimmick(const unsigned char* current, int lightLength, const Light& light, int index)
    : Gimmick(current, lightLength, SpecOfLight(light), light.Dictionaries(), index) {}

Gimmick::Gimmick(const unsigned char* current, int lightLength, const GimmickSpec& spec, KZDictionaryList* list,
                 int index)
    : list_(list), index_(index), lightLength_(std::clamp(lightLength, 0, int(kMaxLetters))) {
    current_.assign(current, current + lightLength_);
    Prepare(spec);
}

Gimmick::~Gimmick() = default;

void Gimmick::Prepare(const GimmickSpec& spec) {
    type_ = spec.type;
    // A light without a readable list of that many dictionaries only compares letters.
    if (list_ == nullptr || index_ < 0 || index_ >= list_->Count()) {
        type_ = kGimmickNone;
        return;
    }
    const KZDictionaryList::Dictionary& dictionary = list_->DictionaryAt(index_);
    for (std::size_t i = 0; i < spec.letters.size() && i < kMaxLetters; ++i) {
        const int letter = dictionary.AlphabetIndex(static_cast<unsigned char>(spec.letters[i]));
        // A letter missing from the dictionary's alphabet is dropped, but a misprint keeps its
        // place as kUnknown: there the first letter is the one replaced and the second the one
        // printed, and an unknown one stands for any letter.
        if (letter != KZDictionaryList::Dictionary::kNoIndex)
            letters_.push_back(static_cast<unsigned char>(letter));
        else if (type_ == kGimmickMisprint)
            letters_.push_back(kUnknown);
    }
    alphabetSize_ = dictionary.AlphabetSize();
    symbolCount_ = dictionary.SymbolCount();
    if (type_ == kGimmickMisprint) misprintPlaces_ = spec.misprintPlaces;
    if (type_ == kGimmickSubstitution || type_ == kGimmickPlayfair) PrepareCipher();
}

// The cipher alphabet: the keyword's letters A to Z (for Playfair each once), then the letters
// A to Z not yet used, Playfair leaving out the first of J and Q that is still free.
void Gimmick::MapLetters(const std::array<unsigned char, 256>& map, int size) {
    // Moves the stored letters from the old numbering of the symbols to the one in map. The range
    // checks need the old symbolCount_, so it changes last. Alternatives still waiting are not
    // translated, so call this between words.
    if (substitutionReady_) {
        std::array<unsigned char, 256> substitution;
        substitution.fill(kNoLetter);
        // Both the plain letter and its cipher letter are renumbered: with 2 enciphered as 7,
        // map[2] = 0 and map[7] = 3, the new table has 3 at place 0.
        for (int x = 0; x < symbolCount_; ++x)
            if (substitution_[std::size_t(x)] < symbolCount_)
                substitution[map[std::size_t(x)]] = map[substitution_[std::size_t(x)]];
        substitution_ = substitution;
    }
    for (unsigned char& letter : letters_)
        if (letter < symbolCount_) letter = map[letter];
    for (unsigned char& letter : current_)
        if (letter < symbolCount_) letter = map[letter];
    squarePosition_.fill(-1);
    if (type_ == kGimmickPlayfair && letters_.size() >= kSquareLetters) {
        for (int k = kSquareLetters; k-- > 0;) squarePosition_[letters_[std::size_t(k)]] = k;
    }
    // The cached pairs hold letters in the old numbering.
    for (auto& table : pairs_) table.reset();
    symbolCount_ = std::min(size, int(kUnknown));
    alphabetSize_ = symbolCount_;
}

// Replaces the keyword in letters_ by the full cipher alphabet. The keyword BAD gives B A D C E F
// and so on, so a substitution turns A into B, B into A, C into D and D into C.
void Gimmick::PrepareCipher() {
    const KZDictionaryList::Dictionary& dictionary = list_->DictionaryAt(index_);
    std::array<int, kAlphabetLetters> indexOf{};
    std::array<bool, kAlphabetLetters> available{};
    for (int k = 0; k < kAlphabetLetters; ++k) {
        indexOf[k] = dictionary.AlphabetIndex(static_cast<unsigned char>('A' + k));
        available[k] = indexOf[k] != KZDictionaryList::Dictionary::kNoIndex;
    }
    auto plainLetter = [&](unsigned char index) {
        const auto it = std::find(indexOf.begin(), indexOf.end(), index);
        return it == indexOf.end() ? -1 : int(it - indexOf.begin());
    };
    const bool playfair = type_ == kGimmickPlayfair;
    std::vector<unsigned char> cipher;
    for (unsigned char index : letters_) {
        const int k = plainLetter(index);
        // A substitution keeps repeated keyword letters, so BOOK makes 4 + 23 = 27 letters and the
        // resize below drops the last, Z.
        if (k < 0 || (playfair && !available[k])) continue;
        cipher.push_back(index);
        available[k] = false;
    }
    // If the keyword uses J, Q is left out instead; if it uses both, neither is, and the square
    // takes the first 25 of the 26 letters.
    bool leftOut = !playfair;
    for (int k = 0; k < kAlphabetLetters; ++k) {
        if (!available[k]) continue;
        if (!leftOut && (k == 'J' - 'A' || k == 'Q' - 'A')) {
            leftOut = true;
            continue;
        }
        cipher.push_back(static_cast<unsigned char>(indexOf[k]));
    }
    letters_ = cipher;
    if (!playfair && letters_.size() >= kAlphabetLetters) {
        letters_.resize(kAlphabetLetters);
        substitution_.fill(kNoLetter);
        for (int k = 0; k < kAlphabetLetters; ++k) {
            letters_.push_back(static_cast<unsigned char>(indexOf[k]));
            substitution_[std::size_t(indexOf[k])] = letters_[std::size_t(k)];
        }
        substitutionReady_ = true;
    }
    squarePosition_.fill(-1);
    if (playfair && letters_.size() >= kSquareLetters) {
        for (int k = kSquareLetters; k-- > 0;) squarePosition_[letters_[std::size_t(k)]] = k;
    }
}

// An unknown on either side agrees, and so does a position past the light's end, so agreement says
// nothing about the word's length.
bool Gimmick::Agrees(int position, unsigned char letter) const {
    if (position >= lightLength_) return true;
    const unsigned char known = current_[std::size_t(position)];
    return known == kUnknown || letter == kUnknown || known == letter;
}

bool Gimmick::EntryAgrees(Letters entry) const {
    for (std::size_t j = 0; j < entry.size(); ++j) {
        if (!Agrees(int(j), entry[j])) return false;
    }
    return true;
}

bool Gimmick::IsUnconstrained() const {
    return type_ == kGimmickNone &&
           std::all_of(current_.begin(), current_.end(), [](unsigned char c) { return c == kUnknown; });
}

void Gimmick::CopyWordEntry(const unsigned char* word, int length, unsigned char* entry) const {
    for (int j = 0; j < lightLength_; ++j) entry[j] = j < length ? word[j] : kUnknown;
}

// Writes exactly lightLength_ symbols, so out needs that much room whatever the length of the
// entry.
int Gimmick::Finish(Letters entry, int result, unsigned char* out) const {
    if (out && result != kNoFit) {
        for (int j = 0; j < lightLength_; ++j)
            out[j] = std::size_t(j) < entry.size() ? entry[std::size_t(j)] : kUnknown;
    }
    return result;
}

// Stored entries are brought to the light's length, because NextEntry copies them whole into the
// caller's buffer.
void Gimmick::Push(const Entry& entry) {
    Entry padded(std::size_t(lightLength_), kUnknown);
    std::copy_n(entry.begin(), std::min(entry.size(), padded.size()), padded.begin());
    alternatives_.push_back(padded);
}

// Entries come out last in, first out, so the matchers that build theirs from the end of the word
// backwards yield the earliest place first.
int Gimmick::NextEntry(unsigned char* entry) {
    if (alternatives_.empty()) return kNoFit;
    if (entry) std::copy(alternatives_.back().begin(), alternatives_.back().end(), entry);
    alternatives_.pop_back();
    return kFits;
}

int Gimmick::Match(const unsigned char* word, int length, unsigned char* entry) {
    ClearAlternatives();
    const int m = std::clamp(length, 0, int(kMaxLetters));
    switch (type_) {
        case kGimmickNone:
            return MatchPlain(word, m, entry);
        case kGimmickReversible:
            return MatchReversible(word, m, entry);
        case kGimmickSubstitution:
            return MatchSubstitution(word, m, entry);
        case kGimmickPlayfair:
            return MatchPlayfair(word, m, entry);
        case kGimmickMisprint:
            return MatchMisprint(word, m, entry);
        default:
            break;
    }
    if (type_ < kGimmickLatentFirst || type_ > kGimmickLatentLast || letters_.empty()) return kNoFit;
    const int options = type_ - kGimmickLatentFirst;
    if ((options & kLatentConsecutive) || letters_.size() == 1) return MatchLatentBlocks(word, m, entry);
    return MatchLatentRemovals(word, m, entry);
}

int Gimmick::MatchPlain(const unsigned char* word, int m, unsigned char* out) {
    const Letters entry(word, static_cast<std::size_t>(m));
    if (!EntryAgrees(entry)) return kNoFit;
    return Finish(entry, m == lightLength_ ? kFits : kIncomplete, out);
}

int Gimmick::MatchReversible(const unsigned char* word, int m, unsigned char* out) {
    const Entry forwards(word, word + m);
    const Entry backwards(forwards.rbegin(), forwards.rend());
    const bool forwardsFits = EntryAgrees(forwards);
    const bool backwardsFits = EntryAgrees(backwards);
    if (!forwardsFits && !backwardsFits) return kNoFit;
    // A palindrome yields one entry, not two; when both directions fit, the forward entry is
    // returned and the reversed one waits for NextEntry.
    if (forwardsFits && backwardsFits && backwards != forwards) Push(backwards);
    return Finish(forwardsFits ? forwards : backwards, m == lightLength_ ? kFits : kIncomplete, out);
}

int Gimmick::MatchSubstitution(const unsigned char* word, int m, unsigned char* out) {
    if (!substitutionReady_) return kNoFit;
    Entry entry(std::size_t(m), kUnknown);
    bool complete = m == lightLength_;
    for (int j = 0; j < m; ++j) {
        // A symbol outside the dictionary's range has no cipher letter: it stays unknown in the
        // entry and keeps the result from being kFits.
        if (word[j] >= symbolCount_) {
            complete = false;
            continue;
        }
        entry[std::size_t(j)] = substitution_[word[j]];
        const unsigned char known = j < lightLength_ ? current_[std::size_t(j)] : kUnknown;
        if (known != kUnknown && entry[std::size_t(j)] != known) return kNoFit;
    }
    return Finish(entry, complete ? kFits : kIncomplete, out);
}

// Both letters of a pair enciphered, the first in the high byte; kPairUnknown when the pair
// cannot be enciphered (equal letters, or a letter outside the square).
std::uint16_t Gimmick::PlayfairPair(unsigned char a, unsigned char b) {
    std::unique_ptr<PairTable>& table = pairs_[a];
    if (!table) {
        table = std::make_unique<PairTable>();
        table->fill(0);
    }
    // The cache stores the result plus 1, leaving 0 for a pair not worked out yet. kPairUnknown
    // plus 1 wraps round to 0, so such a pair is worked out again each time.
    std::uint16_t& cached = (*table)[b];
    if (cached != 0) return std::uint16_t(cached - 1);
    std::uint16_t result = kPairUnknown;
    const int pa = squarePosition_[a];
    const int pb = squarePosition_[b];
    if (a != b && pa >= 0 && pb >= 0) {
        int ra = pa / kSquareSide, ca = pa % kSquareSide;
        int rb = pb / kSquareSide, cb = pb % kSquareSide;
        // In one row each letter moves one to the right, in one column one down, both wrapping
        // round; otherwise the two swap columns. Places 3 and 4 become 4 and 0, and places 0 and 7
        // become 2 and 5.
        if (ra == rb) {
            ca = (ca + 1) % kSquareSide;
            cb = (cb + 1) % kSquareSide;
        } else if (ca == cb) {
            ra = (ra + 1) % kSquareSide;
            rb = (rb + 1) % kSquareSide;
        } else {
            std::swap(ca, cb);
        }
        result = std::uint16_t((letters_[std::size_t(ra * kSquareSide + ca)] << 8) |
                               letters_[std::size_t(rb * kSquareSide + cb)]);
    }
    cached = std::uint16_t(result + 1);
    return result;
}

int Gimmick::MatchPlayfair(const unsigned char* word, int m, unsigned char* out) {
    if (letters_.size() < kSquareLetters) return kNoFit;
    Entry entry(std::size_t(m), kUnknown);
    // Letters are enciphered two by two, so a word of 7 letters has its last one left unknown and
    // is never complete.
    bool complete = m == lightLength_ && m % 2 == 0;
    for (int j = 0; j + 1 < m; j += 2) {
        const std::uint16_t pair = PlayfairPair(word[j], word[j + 1]);
        if (pair == kPairUnknown) {
            complete = false;
            continue;
        }
        entry[std::size_t(j)] = static_cast<unsigned char>(pair >> 8);
        entry[std::size_t(j) + 1] = static_cast<unsigned char>(pair & 0xFF);
    }
    if (!EntryAgrees(entry)) return kNoFit;
    return Finish(entry, complete ? kFits : kIncomplete, out);
}

bool Gimmick::MisprintPlace(int p) const {
    return std::size_t(p) < misprintPlaces_.size() && misprintPlaces_[std::size_t(p)];
}

int Gimmick::MatchMisprint(const unsigned char* word, int m, unsigned char* out) {
    const unsigned char from = letters_.size() > 0 ? letters_[0] : kUnknown;
    const unsigned char to = letters_.size() > 1 ? letters_[1] : kUnknown;
    if (from == kUnknown && to == kUnknown) return kNoFit;
    const int common = std::min(m, lightLength_);
    int difference = -1;
    for (int j = 0; j < common; ++j) {
        const unsigned char known = current_[std::size_t(j)];
        if (known == kUnknown || known == word[j]) continue;
        // One known letter may differ from the word, at a misprint place and equal to the printed
        // letter if one is named: with A printed as O, CAT fits a light with C and O known, as
        // COT.
        if (difference >= 0 || !MisprintPlace(j) || (to != kUnknown && known != to)) return kNoFit;
        difference = j;
    }
    if (difference >= 0) {
        if (from != kUnknown && word[difference] != from) return kNoFit;
        Entry entry(word, word + m);
        entry[std::size_t(difference)] = current_[std::size_t(difference)];
        return Finish(entry, kFits, out);
    }
    return MisprintCandidates(word, m, common, out);
}

// A word that agrees with every known letter: each misprint place, last first, gives the word
// with the misprinted letter there, or with every other letter when it may become any. A known
// letter there must be the one misprinted to; when that may be any, a known letter already
// agrees with the word, so the place has no misprint left to make.
int Gimmick::MisprintCandidates(const unsigned char* word, int m, int common, unsigned char* out) {
    const unsigned char from = letters_.size() > 0 ? letters_[0] : kUnknown;
    const unsigned char to = letters_.size() > 1 ? letters_[1] : kUnknown;
    for (int p = common; p-- > 0;) {
        const unsigned char known = current_[std::size_t(p)];
        if (!MisprintPlace(p) || (from != kUnknown && word[p] != from) || (known != kUnknown && known != to)) continue;
        // A place where the word already has the printed letter offers no misprint, unless the
        // gimmick names the same letter twice.
        if (to != kUnknown && word[p] == to && to != from) continue;
        if (!out) return kFits;
        Entry entry(word, word + m);
        if (to != kUnknown) {
            entry[std::size_t(p)] = to;
            Push(entry);
            continue;
        }
        // Places and letters both count down, so NextEntry starts at the first possible place in
        // the word with the lowest letter.
        for (int letter = alphabetSize_; letter-- > 0;) {
            if (letter == word[p] || !Agrees(p, static_cast<unsigned char>(letter))) continue;
            entry[std::size_t(p)] = static_cast<unsigned char>(letter);
            Push(entry);
        }
    }
    return NextEntry(out);
}

// The caller must leave letters_.size() symbols from at onwards. Without the order option sorted
// copies are compared, so repeats count: latent AAB matches ABA but not ABB.
bool Gimmick::BlockAt(const unsigned char* word, int at) const {
    const std::size_t k = letters_.size();
    if ((type_ - kGimmickLatentFirst) & kLatentInOrder) return std::equal(letters_.begin(), letters_.end(), word + at);
    std::vector<unsigned char> block(word + at, word + at + k);
    std::vector<unsigned char> latent = letters_;
    std::sort(block.begin(), block.end());
    std::sort(latent.begin(), latent.end());
    return block == latent;
}

int Gimmick::MatchLatentBlocks(const unsigned char* word, int m, unsigned char* out) {
    const int k = static_cast<int>(letters_.size());
    const bool all = (type_ - kGimmickLatentFirst) & kLatentAllOccurrences;
    std::vector<int> blocks;
    for (int i = 0; i + k <= m;) {
        if (BlockAt(word, i)) {
            blocks.push_back(i);
            // A block starting one place on would hold the same letters only if the symbol after
            // this block equalled its first one, and then removing either leaves the same entry:
            // AB or BA taken from ABA leaves A. With all occurrences the blocks must not overlap,
            // hence the step k.
            i += all ? k : 2;
        } else {
            ++i;
        }
    }
    auto without = [&](auto removed) {
        Entry entry;
        for (int j = 0; j < m; ++j) {
            if (!removed(j)) entry.push_back(word[j]);
        }
        return entry;
    };
    if (!all && blocks.size() > 1) {
        for (std::size_t b = blocks.size(); b-- > 0;) {
            const int start = blocks[b];
            const Entry entry = without([&](int j) { return j >= start && j < start + k; });
            if (!EntryAgrees(entry)) continue;
            // Each entry here is k shorter than the word, so the first that agrees settles the
            // length for all.
            if (!out) return int(entry.size()) == lightLength_ ? kFits : kNoFit;
            Push(entry);
        }
        return NextEntry(out);
    }
    // Reached with at most one block, or with all of them to be removed together: ABCAB without AB
    // leaves C.
    const Entry entry = without([&](int j) {
        return std::any_of(blocks.begin(), blocks.end(), [&](int start) { return j >= start && j < start + k; });
    });
    if (!EntryAgrees(entry)) return kNoFit;
    return Finish(entry, int(entry.size()) == lightLength_ ? kFits : kIncomplete, out);
}

int Gimmick::MatchLatentRemovals(const unsigned char* word, int m, unsigned char* out) {
    const int k = static_cast<int>(letters_.size());
    const bool all = (type_ - kGimmickLatentFirst) & kLatentAllOccurrences;
    const int beyond = m - (lightLength_ + k);
    // Rounds remove k letters each, so the surplus must be a multiple of k: with k = 3 and a light
    // of 4, a word of 10 can lose two rounds, while a word of 9 cannot fit.
    if (all && beyond > 0 && beyond % k != 0) return kNoFit;
    mostRemoved_ = -1;
    work_ = 0;
    std::vector<bool> removed(std::size_t(m), false);
    EnumerateRemovals(word, m, removed, 0, -1, 0);
    if (!out) return mostRemoved_ >= 0 && m == lightLength_ + mostRemoved_ ? kFits : kNoFit;
    return NextEntry(out);
}

// One latent letter after another, each removed at every occurrence still in the word (after
// the previous removal of the round when they are in order); with all occurrences, each
// complete round is followed by another.
void Gimmick::EnumerateRemovals(const unsigned char* word, int m, std::vector<bool>& removed, std::size_t j, int last,
                                int count) {
    // The step count runs over all removals of one word; once past the budget the search stops
    // quietly and the entries found so far stand.
    if (++work_ > kRemovalBudget) return;
    if (j == letters_.size()) {
        ConsiderRemoval(word, m, removed, count);
        // The next round starts again at the beginning of the word but sees only letters not yet
        // removed, which ends the recursion when one of the latent letters runs out.
        if ((type_ - kGimmickLatentFirst) & kLatentAllOccurrences) EnumerateRemovals(word, m, removed, 0, -1, count);
        return;
    }
    const bool inOrder = (type_ - kGimmickLatentFirst) & kLatentInOrder;
    // Without order, different paths can remove the same places; ConsiderRemoval drops the
    // repeats.
    for (int p = inOrder ? last + 1 : 0; p < m; ++p) {
        if (removed[std::size_t(p)] || word[p] != letters_[j]) continue;
        removed[std::size_t(p)] = true;
        EnumerateRemovals(word, m, removed, j + 1, p, count + 1);
        // The marks are shared by the whole recursion, so each is taken back before the next place
        // is tried.
        removed[std::size_t(p)] = false;
    }
}

void Gimmick::ConsiderRemoval(const unsigned char* word, int m, const std::vector<bool>& removed, int count) {
    Entry entry;
    for (int p = 0; p < m; ++p) {
        if (!removed[std::size_t(p)]) entry.push_back(word[p]);
    }
    // Agreement is tested before mostRemoved_ rises, so a longer removal that clashes with the
    // light does not displace a shorter one.
    if (count < mostRemoved_ || !EntryAgrees(entry)) return;
    // An entry that removes more cancels those removing less, even if its own length is wrong: for
    // all occurrences of latent AB, ABABC leaves ABC and then C, and if C agrees, ABC no longer
    // fits a light of 3.
    if (count > mostRemoved_) {
        alternatives_.clear();
        mostRemoved_ = count;
    }
    if (int(entry.size()) == lightLength_ &&
        std::find(alternatives_.begin(), alternatives_.end(), entry) == alternatives_.end())
        alternatives_.push_back(entry);
}
