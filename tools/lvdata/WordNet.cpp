#include "WordNet.h"

// WordNet's database files read into memory: synsets with their words, glosses and usage marks, and
// each lemma's senses. Damaged lines are skipped and counted, so that a bad line in the package
// costs one entry, not the build.

#include "WordRules.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <string_view>

namespace {

constexpr const char* kFileParts[4] = {"noun", "verb", "adj", "adv"};

std::vector<std::string_view> Fields(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && text[at] == ' ') ++at;
        const std::size_t end = std::min(text.find(' ', at), text.size());
        if (end > at) fields.push_back(text.substr(at, end - at));
        at = end;
    }
    return fields;
}

bool Number(std::string_view field, int base, std::uint32_t& value) {
    const char* end = field.data() + field.size();
    const auto [stop, error] = std::from_chars(field.data(), end, value, base);
    return error == std::errc() && stop == end;
}

// An adjective may carry its syntactic marker, "(a)", "(p)" or "(ip)", right after it.
std::string WithoutMarker(std::string_view word) {
    const std::size_t open = word.rfind('(');
    if (open != std::string_view::npos && open > 0 && word.back() == ')') word = word.substr(0, open);
    return std::string(word);
}

std::string Written(std::string_view word) {
    std::string text = WithoutMarker(word);
    for (char& c : text)
        if (c == '_') c = ' ';
    return text;
}

// The part of speech a pointer names: n, v, a or s (an adjective satellite), r.
int PartOfSymbol(std::string_view symbol) {
    if (symbol == "n") return 0;
    if (symbol == "v") return 1;
    if (symbol == "a" || symbol == "s") return 2;
    if (symbol == "r") return 3;
    return -1;
}

// One pointer of a data line: symbol offset part source/target, where source/target is two pairs of
// hex digits, the words the pointer joins numbered from 1 (00 for the whole synset).
struct Pointer {
    std::string_view symbol;
    int part = 0;
    std::uint32_t offset = 0;
    std::size_t source = 0;
    std::size_t target = 0;
};

std::vector<Pointer> Pointers(const std::vector<std::string_view>& fields, std::size_t first) {
    constexpr std::size_t kPointerFields = 4;
    constexpr std::size_t kWordDigits = 2;
    constexpr int kHex = 16;
    std::vector<Pointer> pointers;
    std::uint32_t count = 0;
    if (first >= fields.size() || !Number(fields[first], 10, count)) return pointers;
    for (std::size_t p = 0; p < count; ++p) {
        const std::size_t at = first + 1 + p * kPointerFields;
        if (at + kPointerFields > fields.size()) break;
        Pointer pointer{fields[at], PartOfSymbol(fields[at + 2])};
        const std::string_view words = fields[at + 3];
        std::uint32_t source = 0;
        std::uint32_t target = 0;
        if (pointer.part < 0 || !Number(fields[at + 1], 10, pointer.offset) || words.size() != 2 * kWordDigits ||
            !Number(words.substr(0, kWordDigits), kHex, source) || !Number(words.substr(kWordDigits), kHex, target))
            continue;
        pointer.source = source;
        pointer.target = target;
        pointers.push_back(pointer);
    }
    return pointers;
}

// The usage-domain pointers (";u") mark the synset's words; the derivation pointers ("+") join
// one word to another; a hyponym pointer ("~", "~i") makes the synset a kind with kinds of its own,
// a hypernym pointer ("@", "@i") names what it is a kind of, a topic pointer (";c") a field whose
// term it is (SHORTSTOP of baseball).
void AddPointers(const std::vector<std::string_view>& fields, std::size_t first, WordNet::Synset& synset) {
    for (const Pointer& pointer : Pointers(fields, first)) {
        if (pointer.symbol == "~" || pointer.symbol == "~i") synset.hasHyponyms = true;
        if (pointer.symbol == "@" || pointer.symbol == "@i")
            synset.hypernyms.emplace_back(pointer.part, pointer.offset);
        if (pointer.symbol == ";c") synset.topics.emplace_back(pointer.part, pointer.offset);
        if (pointer.symbol == ";u") synset.usages.push_back({pointer.part, pointer.offset, pointer.source});
        if (pointer.symbol == "+" && pointer.source > 0 && pointer.target > 0)
            synset.derivations.push_back({pointer.source, pointer.part, pointer.offset, pointer.target});
    }
}

// The licence at the head of each file: lines that begin with a blank.
bool IsLicenceLine(const std::string& line) { return !line.empty() && line[0] == ' '; }

}  // namespace

std::string WordNetLemmaKey(const std::string& word) {
    std::string key = word;
    for (char& c : key) {
        if (c == ' ') c = '_';
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

bool WordNet::Read(const std::string& folder) {
    for (const char* part : kFileParts) {
        std::ifstream in(folder + "/" + part + ".exc", std::ios::binary);
        if (!in) return false;
        ReadExceptions(in);
        if (in.bad()) return false;
    }
    for (const char* kind : {"data.", "index."})
        for (int part = 0; part < 4; ++part) {
            std::ifstream in(folder + "/" + kind + kFileParts[part], std::ios::binary);
            if (!in) return false;
            if (kind[0] == 'd')
                ReadData(in, part);
            else
                ReadIndex(in, part);
            if (in.bad()) return false;
        }
    std::ifstream counts(folder + "/cntlist.rev", std::ios::binary);
    if (!counts) return false;
    ReadCounts(counts);
    return !counts.bad();
}

// offset lex_filenum ss_type w_cnt (word lex_id){w_cnt} p_cnt ... | gloss
void WordNet::ReadData(std::istream& in, int part) {
    for (std::string line; std::getline(in, line);) {
        if (IsLicenceLine(line)) continue;
        const std::size_t bar = line.find(" | ");
        const std::vector<std::string_view> fields = Fields(std::string_view(line).substr(0, bar));
        std::uint32_t offset = 0;
        std::uint32_t count = 0;
        if (bar == std::string::npos || fields.size() < 4 || !Number(fields[0], 10, offset) ||
            !Number(fields[3], 16, count) || fields.size() < 4 + 2 * std::size_t(count) || count == 0) {
            ++skipped_;
            continue;
        }
        Synset synset;
        synset.part = part;
        synset.offset = offset;
        if (!Number(fields[1], 10, synset.file)) synset.file = 0;
        for (std::size_t w = 0; w < count; ++w) synset.words.push_back(Written(fields[4 + 2 * w]));
        AddPointers(fields, 4 + 2 * std::size_t(count), synset);
        synset.gloss = line.substr(bar + 3);
        while (!synset.gloss.empty() && (synset.gloss.back() == ' ' || synset.gloss.back() == '\r'))
            synset.gloss.pop_back();
        byOffset_[{part, offset}] = synsets_.size();
        synsets_.push_back(std::move(synset));
    }
}

// lemma pos synset_cnt p_cnt (ptr_symbol){p_cnt} sense_cnt tagsense_cnt (synset_offset){synset_cnt}
void WordNet::ReadIndex(std::istream& in, int part) {
    for (std::string line; std::getline(in, line);) {
        if (IsLicenceLine(line)) continue;
        const std::vector<std::string_view> fields = Fields(line);
        std::uint32_t synsets = 0;
        std::uint32_t pointers = 0;
        if (fields.size() < 4 || !Number(fields[2], 10, synsets) || !Number(fields[3], 10, pointers) ||
            fields.size() != 6 + std::size_t(pointers) + synsets) {
            ++skipped_;
            continue;
        }
        std::uint32_t tagged = 0;
        if (Number(fields[5 + std::size_t(pointers)], 10, tagged)) taggedSenses_[std::string(fields[0])] += int(tagged);
        std::vector<std::size_t>& senses = senses_[std::string(fields[0])];
        std::vector<std::size_t>& partSenses = partSenses_[{std::string(fields[0]), part}];
        std::set<std::size_t>& taggedSynsets = taggedSynsets_[std::string(fields[0])];
        // The index lists a part's senses by how often the concordance tagged them, tagged ones first.
        const std::size_t first = fields.size() - synsets;
        for (std::size_t s = first; s < fields.size(); ++s) {
            std::uint32_t offset = 0;
            const auto found = Number(fields[s], 10, offset) ? byOffset_.find({part, offset}) : byOffset_.end();
            if (found == byOffset_.end()) continue;
            senses.push_back(found->second);
            partSenses.push_back(found->second);
            if (s - first < tagged) taggedSynsets.insert(found->second);
        }
    }
}

// form base... : every base also gives the form, so that the list serves both ways.
void WordNet::ReadExceptions(std::istream& in) {
    for (std::string line; std::getline(in, line);) {
        if (line.ends_with('\r')) line.pop_back();
        const std::vector<std::string_view> fields = Fields(line);
        if (fields.size() < 2) {
            ++skipped_;
            continue;
        }
        const std::string form = Written(fields[0]);
        for (std::size_t b = 1; b < fields.size(); ++b) {
            const std::string base = Written(fields[b]);
            if (base == form) continue;
            irregular_[form].push_back(base);
            irregular_[base].push_back(form);
        }
    }
}

namespace {

// The part of speech a sense key's synset type names: 1 noun, 2 verb, 3 adjective, 4 adverb, 5 an
// adjective satellite.
int PartOfSynsetType(char type) {
    constexpr int kTypes[] = {0, 1, 2, 3, 2};
    return type >= '1' && type <= '5' ? kTypes[type - '1'] : -1;
}

}  // namespace

// lemma%type:file:id:head:head_id sense_number tag_count
void WordNet::ReadCounts(std::istream& in) {
    constexpr std::size_t kCountFields = 3;
    for (std::string line; std::getline(in, line);) {
        if (line.ends_with('\r')) line.pop_back();
        const std::vector<std::string_view> fields = Fields(line);
        const std::size_t percent = fields.empty() ? std::string_view::npos : fields[0].find('%');
        std::uint32_t number = 0;
        std::uint32_t count = 0;
        if (fields.size() != kCountFields || percent == std::string_view::npos || percent == 0 ||
            percent + 1 >= fields[0].size() || !Number(fields[1], 10, number) || !Number(fields[2], 10, count) ||
            number == 0) {
            ++skipped_;
            continue;
        }
        const std::string key(fields[0].substr(0, percent));
        const int part = PartOfSynsetType(fields[0][percent + 1]);
        const auto senses = partSenses_.find({key, part});
        if (senses == partSenses_.end() || number > senses->second.size()) {
            ++skipped_;
            continue;
        }
        tags_[{key, senses->second[number - 1]}] = static_cast<int>(count);
    }
}

std::vector<std::string> WordNet::IrregularForms(const std::string& word) const {
    const auto found = irregular_.find(word);
    return found == irregular_.end() ? std::vector<std::string>{} : found->second;
}

namespace {

// WordNet also joins words of one meaning across parts of speech (SEVERITY and BAD); a word made
// from another keeps its first letter (DEATH and DIE, TALE and TELL), and one made from that keeps
// the word's opening (FIERINESS, FIERY, FIRE; FLAUTIST, FLUTE).
constexpr std::size_t kDirectOpening = 1;
constexpr std::size_t kSharedOpening = 2;
// Of a phrase made from the word, its words this long that keep the word's first letter count
// (BIRTH: BE BORN gives BORN).
constexpr std::size_t kShortestPhraseWord = 4;

// The words one derivation pointer away from the word in any of its senses.
void AddDerived(const WordNet& wordnet, const std::string& word, std::vector<std::string>& derived) {
    const std::string key = WordNetLemmaKey(word);
    for (const WordNet::Sense& sense : wordnet.Senses(key)) {
        const std::vector<std::string>& words = sense.synset->words;
        for (const WordNet::Derivation& derivation : sense.synset->derivations) {
            if (derivation.source > words.size() || WordNetLemmaKey(words[derivation.source - 1]) != key) continue;
            const WordNet::Synset* target = wordnet.At(derivation.part, derivation.offset);
            if (target == nullptr || derivation.target > target->words.size()) continue;
            const std::string other = WordNetLemmaKey(target->words[derivation.target - 1]);
            if (other != key && std::find(derived.begin(), derived.end(), other) == derived.end())
                derived.push_back(other);
        }
    }
}

bool KeepsOpening(const std::string& other, const std::string& key, std::size_t letters) {
    return other != key && other.compare(0, letters, key, 0, letters) == 0;
}

// A phrase stands for its words that keep the word's first letter: BE BORN for BIRTH gives BORN.
void AddKept(const std::string& other, const std::string& key, std::size_t letters, std::vector<std::string>& kept) {
    if (other.find('_') == std::string::npos) {
        if (KeepsOpening(other, key, letters)) kept.push_back(other);
        return;
    }
    std::size_t start = 0;
    for (std::size_t end = other.find('_'); start <= other.size(); end = other.find('_', start)) {
        if (end == std::string::npos) end = other.size();
        const std::string part = other.substr(start, end - start);
        if (part.size() >= kShortestPhraseWord && KeepsOpening(part, key, letters)) kept.push_back(part);
        start = end + 1;
    }
}

}  // namespace

std::vector<std::string> WordNet::DerivedWords(const std::string& word) const {
    std::vector<std::string> linked;
    AddDerived(*this, word, linked);
    const std::size_t firstLink = linked.size();
    for (std::size_t d = 0; d < firstLink; ++d) AddDerived(*this, std::string(linked[d]), linked);
    const std::string key = WordNetLemmaKey(word);
    std::vector<std::string> derived;
    for (std::size_t d = 0; d < linked.size(); ++d)
        AddKept(linked[d], key, d < firstLink ? kDirectOpening : kSharedOpening, derived);
    std::vector<std::string> unique;
    for (const std::string& other : derived)
        if (std::find(unique.begin(), unique.end(), other) == unique.end()) unique.push_back(other);
    return unique;
}

const WordNet::Synset* WordNet::At(int part, std::uint32_t offset) const {
    const auto found = byOffset_.find({part, offset});
    return found == byOffset_.end() ? nullptr : &synsets_[found->second];
}

std::vector<WordNet::Sense> WordNet::Senses(const std::string& lemma) const {
    std::vector<Sense> result;
    const auto found = senses_.find(WordNetLemmaKey(lemma));
    if (found == senses_.end()) return result;
    const auto tagged = taggedSynsets_.find(found->first);
    for (std::size_t s = 0; s < found->second.size(); ++s) {
        const std::size_t synset = found->second[s];
        const auto tags = tags_.find({found->first, synset});
        result.push_back({&synsets_[synset], static_cast<int>(s) + 1,
                          tagged != taggedSynsets_.end() && tagged->second.count(synset) > 0,
                          tags == tags_.end() ? 0 : tags->second});
    }
    return result;
}

int WordNet::SenseNumber(const std::string& word, const Synset& synset) const {
    const auto found = senses_.find(WordNetLemmaKey(word));
    if (found == senses_.end()) return 0;
    for (std::size_t s = 0; s < found->second.size(); ++s)
        if (&synsets_[found->second[s]] == &synset) return static_cast<int>(s) + 1;
    return 0;
}

std::vector<std::string> WordNet::LemmasOpening(const std::string& text) const {
    std::vector<std::string> lemmas;
    for (auto at = senses_.lower_bound(text); at != senses_.end() && at->first.starts_with(text); ++at)
        lemmas.push_back(at->first);
    return lemmas;
}

int WordNet::TaggedSenses(const std::string& lemma) const {
    const auto found = taggedSenses_.find(WordNetLemmaKey(lemma));
    return found == taggedSenses_.end() ? 0 : found->second;
}

bool WordNetKnows(const std::string& word, const WordNet& wordnet) {
    const std::string key = WordNetLemmaKey(word);
    if (!wordnet.Senses(key).empty()) return true;
    for (int part = 0; part < kInflectedParts; ++part)
        for (const std::string& base : BaseForms(key, part)) {
            const std::vector<WordNet::Sense> senses = wordnet.Senses(base);
            if (std::any_of(senses.begin(), senses.end(),
                            [&](const WordNet::Sense& s) { return s.synset->part == part; }))
                return true;
        }
    return false;
}
