/*
 * Turns a ";"-separated text into an ordered list of shared dictionary objects and answers
 * questions about entry i by asking that object. Create obtains one pointer for each path, already
 * registered or newly made, and Release gives them back when the Handle goes. The per-entry
 * methods reach their object through DictionaryAt, whose bounds check throws for an index outside
 * the list. Bytes become symbol indexes through AlphabetIndex: indexes below AlphabetSize are
 * letters, those from there up to SymbolCount are other symbols, and the normalising and scoring
 * methods build on that split.
 */
#include "dictionary/KZDictionaryList.h"

// Lists of dictionaries over one registry for the whole program, with use counts, so that a file
// named by several crosswords, views and searches is loaded once and dropped when the last list
// naming it goes.

#include "dictionary/DatabaseDictionary.h"
#include "dictionary/KZDictionary.h"

#include <algorithm>

namespace {

using Registry = std::vector<std::unique_ptr<KZDictionaryList::Dictionary>>;

// The registry holds pointers to the dictionaries, not the objects themselves, so the raw pointers
// kept in lists stay good when the vector grows or another entry is erased.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

KZDictionaryList::Dictionary* Obtain(const std::string& path) {
    Registry& registry = TheRegistry();
    // Paths compare as the file system does: on this system letter case makes another file.
    for (const auto& dictionary : registry) {
        if (dictionary->Path() == path) {
            dictionary->AddUse();
            return dictionary.get();
        }
    }
    // A clue database converts nothing until it is first refreshed.
    if (path.ends_with(".lvc")) {
        registry.push_back(std::make_unique<KZDictionaryList::DatabaseDictionary>(path));
    } else {
        registry.push_back(std::make_unique<KZDictionaryList::Dictionary>(path));
        // The object stays registered however the load turns out; IsValid and FirstInvalid tell
        // later whether it can be read.
        registry.back()->Load(true);
    }
    return registry.back().get();
}

}  // namespace

std::pair<std::int32_t, std::int32_t> KZDictionaryList::QuarantineDays{kNotSet, kNotSet};

// Entry numbers follow the order of the text. "a;b" gives "a" at 0 and "b" at 1, while "a;a" gives
// two entries for one object and counts two uses. An empty text gives an empty list, but an empty
// piece, as after the last ";" in "a;", is an entry with an empty path.
KZDictionaryList::Handle KZDictionaryList::Create(const std::string& spec) {
    Handle list(new KZDictionaryList(spec));
    if (spec.empty()) return list;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = spec.find(';', start);
        // For the last piece end is npos, and substr cuts the oversized count at the end of the
        // text.
        list->dictionaries_.push_back(Obtain(spec.substr(start, end - start)));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return list;
}

void KZDictionaryList::Release(KZDictionaryList* list) {
    if (!list) return;
    Registry& registry = TheRegistry();
    for (Dictionary* dictionary : list->dictionaries_) {
        // The pointer is compared by address before it is used: after ReleaseAll the object is
        // gone, the search finds nothing and DropUse is not called. An object listed twice is
        // dropped twice and erased only when its count reaches 0.
        const auto found = std::find_if(registry.begin(), registry.end(),
                                        [dictionary](const auto& d) { return d.get() == dictionary; });
        // A clue database stays with its converted file, to be found again without converting.
        if (found != registry.end() && dictionary->DropUse() == 0 && !dynamic_cast<DatabaseDictionary*>(dictionary))
            registry.erase(found);
    }
    delete list;
}

// Use counts are ignored and clue databases go too. A list that is still alive may afterwards only
// be released, since its pointers lead to deleted objects.
void KZDictionaryList::ReleaseAll() { TheRegistry().clear(); }

int KZDictionaryList::RegisteredCount() { return static_cast<int>(TheRegistry().size()); }

const std::string* KZDictionaryList::FirstInvalid() const {
    for (int i = 0; i < Count(); ++i) {
        if (!IsValid(i)) return &Path(i);
    }
    return nullptr;
}

bool KZDictionaryList::IsValid(int i) const {
    std::string discarded;
    return DictionaryAt(i).Info(discarded, kValidityCheck);
}

const std::string& KZDictionaryList::Damage(int i) const { return DictionaryAt(i).Damage(); }

bool KZDictionaryList::Refresh(int i) const { return DictionaryAt(i).Refresh(); }

const std::string& KZDictionaryList::Path(int i) const { return DictionaryAt(i).Path(); }

std::string KZDictionaryList::Name(int i) const { return DictionaryAt(i).Name(); }

// Only the last extension goes: "a.b.c" becomes "a.b". A name without a dot, or whose only dot
// comes first, stays whole.
std::string KZDictionaryList::Title(int i) const {
    const std::string name = Name(i);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string KZDictionaryList::DateText(int i) const { return DictionaryAt(i).DateText(); }

std::string KZDictionaryList::Description(int i) const { return DictionaryAt(i).Description(); }

bool KZDictionaryList::Info(int i, std::string& text, int flags) const { return DictionaryAt(i).Info(text, flags); }

bool KZDictionaryList::IsDatabase(int i) const {
    return dynamic_cast<const DatabaseDictionary*>(&DictionaryAt(i)) != nullptr;
}

int KZDictionaryList::LengthSlots(int i) const { return DictionaryAt(i).Slots(); }

bool KZDictionaryList::HasDefinitions(int i) const {
    return DictionaryAt(i).DefinitionBound(1) < DictionaryAt(i).DefinitionBound(2);
}

void KZDictionaryList::Statistics(int i, std::int64_t& headwords, std::int64_t& definitions, int& shortest,
                                  int& longest) const {
    DictionaryAt(i).Statistics(headwords, definitions, shortest, longest);
}

// A length outside the slots counts as 0 words, so callers need not check it first.
std::uint32_t KZDictionaryList::WordCount(int i, int length) const {
    const Dictionary& dictionary = DictionaryAt(i);
    return length >= 0 && length < dictionary.Slots() ? dictionary.SlotValue(kzd::kWordCount, length) : 0;
}

std::uint32_t KZDictionaryList::WordListOffset(int i, int length) const {
    const Dictionary& dictionary = DictionaryAt(i);
    return length >= 0 && length < dictionary.Slots() ? dictionary.SlotValue(kzd::kWordList, length) : 0;
}

unsigned char KZDictionaryList::Letter(int i, int index) const { return DictionaryAt(i).Letter(index); }

int KZDictionaryList::AlphabetSize(int i) const { return DictionaryAt(i).AlphabetSize(); }

int KZDictionaryList::SymbolCount(int i) const { return DictionaryAt(i).SymbolCount(); }

const CharacterMap& KZDictionaryList::SymbolTable(int i) const { return DictionaryAt(i).CanonicalChars(); }

// Symbols that are not letters give kNoIndex, just as unknown bytes do.
int KZDictionaryList::LetterIndex(int i, unsigned char byte) const {
    const Dictionary& dictionary = DictionaryAt(i);
    const int index = dictionary.AlphabetIndex(byte);
    return index < dictionary.AlphabetSize() ? index : Dictionary::kNoIndex;
}

// An unknown byte comes back unchanged, which relies on kNoIndex not being below SymbolCount.
unsigned char KZDictionaryList::CanonicalChar(int i, unsigned char byte) const {
    const Dictionary& dictionary = DictionaryAt(i);
    const int index = dictionary.AlphabetIndex(byte);
    return index < dictionary.SymbolCount() ? dictionary.Letter(index) : byte;
}

int KZDictionaryList::LetterScore(int i, int row, int index) const { return DictionaryAt(i).Score(row, index); }

// Unknown characters are left out, so the result can be shorter than the text.
std::string KZDictionaryList::Normalise(int i, const std::string& text) const {
    const Dictionary& dictionary = DictionaryAt(i);
    std::string normalised;
    for (char c : text) {
        const int index = dictionary.AlphabetIndex(static_cast<unsigned char>(c));
        if (index != Dictionary::kNoIndex) normalised += static_cast<char>(dictionary.Letter(index));
    }
    return normalised;
}

// Adds up the letter scores by position for a word of this length. In "a.b" the dot holds position
// 1 without a score, so scores of 12 for "a" and -5 for "b" give 7. One score of -128 rules out
// the whole word.
std::int32_t KZDictionaryList::Commonality(int i, const std::string& text) const {
    constexpr int kFree = -1;
    constexpr std::size_t kMaxRead = 1000;
    const Dictionary& dictionary = DictionaryAt(i);
    std::vector<int> positions;
    for (std::size_t k = 0; k < text.size() && k < kMaxRead; ++k) {
        const auto c = static_cast<unsigned char>(text[k]);
        const int index = dictionary.AlphabetIndex(c);
        // The dot is tested first, so it is a free position even if the dictionary has it as a
        // symbol. Unknown characters take no position and do not count towards the length.
        if (c == '.')
            positions.push_back(kFree);
        else if (index != Dictionary::kNoIndex)
            positions.push_back(index);
    }
    const auto length = static_cast<int>(positions.size());
    if (length >= dictionary.Slots() || WordCount(i, length) == 0) return kCannotOccur;
    std::int32_t sum = 0;
    for (int p = 0; p < length; ++p) {
        // Free positions must be passed over before Score is asked, as kFree is no column; symbols
        // beyond the letters add nothing but still count in the length.
        if (positions[p] == kFree || positions[p] >= dictionary.AlphabetSize()) continue;
        const int score = dictionary.Score(kzd::ScoreRow(length, p), positions[p]);
        if (score == -128) return kCannotOccur;
        sum += score;
    }
    return sum;
}
