#include "UsageEvidence.h"

// The evidence that a fill word is in use: a frequency list of real usage, WordNet's concordance
// and the reviewed list, so that an automatic fill offers only words a solver has met.

#include "WordRules.h"

#include "platform/CodePage.h"

#include <yajl/yajl_tree.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <utility>

namespace {

// A base shorter than this passes on no evidence to its forms: SIS and UT are words, SISES and
// UTS are not.
constexpr std::size_t kShortestBase = 4;

// A phrase of two words is a name people say only when both words are used this often: in the
// frequency list's 51 million words, about six times in a million.
constexpr long kOftenUsed = 300;
constexpr std::size_t kNamedPhraseParts = 2;
constexpr std::size_t kSeveralSenses = 2;

// A word in lower case that the frequency list has only with a capital, as at the start of a line
// (WHAT, BIENNIAL), counts when used this often; YEST, twice, does not.
constexpr long kCapitalisedUses = 3;

// A short word is where abbreviations hide (ETC, DEM, BPS, Rte): in lower case it shows use only
// when WordNet writes it so and the frequency list counts it a few times, or when the list writes
// it so very often (AND, THE); a short name only when the list writes it with its capital a few
// times.
constexpr std::size_t kLongestShortWord = 3;
constexpr long kShortWordUses = 3;

// Abbreviations are used in speech far less than this (EST 315 times, RES 27); words that WordNet
// writes only as an abbreviation but people use as words far more (LED, IT, WHO).
constexpr long kCommonUses = 1000;

// A phrase of a few everyday words that WordNet files under a kind of thing people name (a game, a
// tool, a job, an illness, an event: SOAP OPERA, LEADING QUESTION, COLD SORE) is a name they say,
// when each of its words is used this often and none is a word of grammar, which descriptions
// need (CAPITAL OF CAMEROON, PRIMARY COLOR FOR LIGHT).
constexpr long kNamePartUses = 100;
constexpr std::size_t kLongestName = 3;
constexpr std::string_view kGrammarWords[] = {"a",    "an", "and", "as", "at",  "by", "for",
                                              "from", "in", "of",  "on", "the", "to", "with"};
// Kinds whose phrases are a taxonomy's, an anatomy's, a chemist's or a map's descriptions
// (EDIBLE-PODDED PEA, FIRST VISUAL AREA, VARIOLA VACCINIA), and adjectives and adverbs, made up
// as freely.
constexpr std::uint32_t kDescribedKinds[] = {
    WordNet::kNounTops,      WordNet::kNounAnimal,   WordNet::kNounBody,       WordNet::kNounFood,
    WordNet::kNounLocation,  WordNet::kNounObject,   WordNet::kNounPhenomenon, WordNet::kNounPlant,
    WordNet::kNounProcess,   WordNet::kNounQuantity, WordNet::kNounRelation,   WordNet::kNounShape,
    WordNet::kNounSubstance,
};
constexpr int kNoun = 0;
constexpr int kVerb = 1;

// The longest phrase looked for in the glosses, in words.
constexpr std::size_t kLongestGlossPhrase = 4;

constexpr int kAdjective = 2;

struct Derivation {
    std::string_view ending;
    std::string_view base;
};

// The adverbs English makes of an adjective: PEEVISHLY, HAPPILY, CAPABLY. Nouns in -ness need
// their own evidence: LOGICALNESS and IRATENESS are made, not used.
constexpr Derivation kAdjectiveDerivations[] = {{"ly", ""}, {"ily", "y"}, {"bly", "ble"}};

// A base passes its evidence on to its forms only when the frequency list counts it this often:
// NUTMEGS for NUTMEG, but not ARRASES for ARRAS nor UPPISHLY for UPPISH.
constexpr long kBaseUses = 10;

// British spellings and the American ones the frequency list counts.
constexpr Derivation kBritishEndings[] = {
    {"ise", "ize"},           {"ised", "ized"}, {"ises", "izes"},   {"ising", "izing"}, {"isation", "ization"},
    {"isations", "izations"}, {"iser", "izer"}, {"isers", "izers"}, {"tre", "ter"},     {"tres", "ters"},
};
constexpr std::string_view kBritishOur = "our";
// REALISE is REALIZE, but SISES is no SIZES.
constexpr std::size_t kShortestBritishStem = 3;

std::string PhraseKey(std::string key) {
    std::replace(key.begin(), key.end(), '-', '_');
    return key;
}

std::string Spaced(std::string key) {
    std::replace(key.begin(), key.end(), '_', ' ');
    return key;
}

}  // namespace

UsageEvidence::UsageEvidence(const WordNet& wordnet, WordCounts counts, const std::vector<std::string>& known)
    : wordnet_(wordnet), counts_(std::move(counts)) {
    for (const std::string& word : known) known_.insert(WordNetLemmaKey(word));
    std::unordered_set<std::string> phrases;
    for (const WordNet::Synset& synset : wordnet.Synsets())
        for (const std::string& word : synset.words)
            if (word.find_first_of(" -") != std::string::npos) phrases.insert(PhraseKey(WordNetLemmaKey(word)));
    for (const WordNet::Synset& synset : wordnet.Synsets()) {
        const std::vector<std::string> words = TextWords(synset.gloss);
        for (std::size_t first = 0; first < words.size(); ++first) {
            std::string phrase = words[first];
            for (std::size_t last = first + 1; last < words.size() && last < first + kLongestGlossPhrase; ++last) {
                phrase += '_' + words[last];
                if (!phrases.count(phrase)) continue;
                const bool own = std::any_of(synset.words.begin(), synset.words.end(), [&](const std::string& w) {
                    return PhraseKey(WordNetLemmaKey(w)) == phrase;
                });
                if (!own) phrasesInGlosses_.insert(phrase);
            }
        }
    }
}

long UsageEvidence::Count(const std::string& key) const {
    long count = 0;
    for (const auto* counts : {&counts_.lowerCase, &counts_.capitalised})
        if (const auto found = counts->find(key); found != counts->end()) count += found->second;
    return count;
}

bool UsageEvidence::IsCounted(const std::string& key, bool lowerCase) const {
    if (counts_.lowerCase.count(key) || wordnet_.TaggedSenses(key) > 0) return true;
    const auto capitalised = counts_.capitalised.find(key);
    return capitalised != counts_.capitalised.end() && (!lowerCase || capitalised->second >= kCapitalisedUses);
}

bool UsageEvidence::IsNumber(const std::string& key) const {
    const std::vector<WordNet::Sense> senses = wordnet_.Senses(key);
    return std::any_of(senses.begin(), senses.end(), [](const WordNet::Sense& sense) {
        return std::any_of(sense.synset->words.begin(), sense.synset->words.end(), [](const std::string& word) {
            return std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
        });
    });
}

bool UsageEvidence::HasPart(const std::string& key, int part) const {
    const std::vector<WordNet::Sense> senses = wordnet_.Senses(key);
    return std::any_of(senses.begin(), senses.end(), [&](const WordNet::Sense& s) { return s.synset->part == part; });
}

bool UsageEvidence::IsRegularForm(const std::string& key, bool lowerCase) const {
    const auto inUse = [&](const std::string& base, int part) {
        return base.size() >= kShortestBase && HasPart(base, part) && IsCounted(base, lowerCase) &&
               Count(base) >= kBaseUses && !(part == kNoun && IsNumber(base));
    };
    // Plurals of nouns and forms of verbs.
    for (int part = 0; part < kAdjective; ++part)
        for (const std::string& base : BaseForms(key, part))
            if (inUse(base, part)) return true;
    return std::any_of(std::begin(kAdjectiveDerivations), std::end(kAdjectiveDerivations), [&](const Derivation& d) {
        if (!key.ends_with(d.ending)) return false;
        return inUse(key.substr(0, key.size() - d.ending.size()) + std::string(d.base), kAdjective);
    });
}

bool UsageEvidence::IsBritishSpelling(const std::string& key, bool lowerCase) const {
    const auto inUse = [&](const std::string& american) {
        return IsCounted(american, lowerCase) || IsRegularForm(american, lowerCase);
    };
    for (const Derivation& ending : kBritishEndings)
        if (key.ends_with(ending.ending) && key.size() >= ending.ending.size() + kShortestBritishStem &&
            inUse(key.substr(0, key.size() - ending.ending.size()) + std::string(ending.base)))
            return true;
    const std::size_t our = key.find(kBritishOur);
    return our != std::string::npos && inUse(std::string(key).erase(our + 1, 1));
}

bool UsageEvidence::ShowsWordUse(const std::string& key, bool lowerCase) const {
    if (key.size() <= kLongestShortWord) {
        if (!lowerCase) {
            // A short name shows use written as a name: the list's rte is no sign of Rte.
            const auto found = counts_.capitalised.find(key);
            return found != counts_.capitalised.end() && found->second >= kShortWordUses;
        }
        // The list writes DAD and ACE with a capital, as it meets them at the start of a line;
        // AND and THE are no lemmas of WordNet's.
        const auto found = counts_.lowerCase.find(key);
        return (Count(key) >= kShortWordUses && WritesInLowerCase(key)) ||
               (found != counts_.lowerCase.end() && found->second >= kCommonUses);
    }
    return IsCounted(key, lowerCase) || IsRegularForm(key, lowerCase) || IsBritishSpelling(key, lowerCase);
}

bool UsageEvidence::ShowsPhraseUse(const std::string& key, const std::vector<std::string>& parts) const {
    if (IsCategoryLabel(key, parts)) return false;
    if (wordnet_.TaggedSenses(key) > 0) return true;
    if (parts.size() != kNamedPhraseParts) return false;
    const bool often =
        std::all_of(parts.begin(), parts.end(), [&](const std::string& part) { return Count(part) >= kOftenUsed; });
    if (often && (wordnet_.Senses(key).size() >= kSeveralSenses || phrasesInGlosses_.count(PhraseKey(key))))
        return true;
    return IsName(key, parts);
}

bool UsageEvidence::IsCategoryLabel(const std::string& key, const std::vector<std::string>& parts) const {
    const std::vector<WordNet::Sense> senses = wordnet_.Senses(key);
    return !senses.empty() && std::all_of(senses.begin(), senses.end(), [&](const WordNet::Sense& s) {
        const WordNet::Synset& synset = *s.synset;
        return synset.part == kNoun && synset.hasHyponyms &&
               std::any_of(synset.hypernyms.begin(), synset.hypernyms.end(), [&](const auto& pointer) {
                   const WordNet::Synset* kind = wordnet_.At(pointer.first, pointer.second);
                   return kind != nullptr && std::any_of(kind->words.begin(), kind->words.end(), [&](const auto& w) {
                              const std::vector<std::string> kindParts = PhraseParts(WordNetLemmaKey(w));
                              return !kindParts.empty() && kindParts.back() == parts.back();
                          });
               });
    });
}

bool UsageEvidence::WritesInLowerCase(const std::string& key) const {
    const std::vector<WordNet::Sense> senses = wordnet_.Senses(key);
    return std::any_of(senses.begin(), senses.end(), [&](const WordNet::Sense& sense) {
        return std::any_of(sense.synset->words.begin(), sense.synset->words.end(),
                           [&](const std::string& word) { return word == key; });
    });
}

bool UsageEvidence::IsName(const std::string& key, const std::vector<std::string>& parts) const {
    if (parts.size() > kLongestName) return false;
    const bool everyday = std::all_of(parts.begin(), parts.end(), [&](const std::string& part) {
        return Count(part) >= kNamePartUses &&
               std::find(std::begin(kGrammarWords), std::end(kGrammarWords), part) == std::end(kGrammarWords);
    });
    const std::vector<WordNet::Sense> senses = wordnet_.Senses(key);
    return everyday && !senses.empty() && std::all_of(senses.begin(), senses.end(), [](const WordNet::Sense& s) {
               return s.synset->part <= kVerb && std::find(std::begin(kDescribedKinds), std::end(kDescribedKinds),
                                                           s.synset->file) == std::end(kDescribedKinds);
           });
}

bool UsageEvidence::Shows(const std::string& word) const {
    const std::string key = WordNetLemmaKey(word);
    const std::vector<std::string> bases = BaseForms(key);
    if (known_.count(key) ||
        std::any_of(bases.begin(), bases.end(), [&](const std::string& b) { return known_.count(b); }))
        return true;
    const std::vector<std::string> parts = PhraseParts(Spaced(key));
    return parts.size() > 1 ? ShowsPhraseUse(key, parts) : ShowsWordUse(key, !HasCapital(word));
}

bool UsageEvidence::IsCommon(const std::string& word) const { return Count(WordNetLemmaKey(word)) >= kCommonUses; }

bool ParseJsonWordCounts(const std::string& text, WordCounts& counts) {
    const std::unique_ptr<yajl_val_s, decltype(&yajl_tree_free)> root(yajl_tree_parse(text.c_str(), nullptr, 0),
                                                                      yajl_tree_free);
    if (!root || !YAJL_IS_ARRAY(root.get())) return false;
    const char* wordPath[] = {"word", nullptr};
    const char* countPath[] = {"count", nullptr};
    for (std::size_t i = 0; i < root->u.array.len; ++i) {
        const yajl_val entry = root->u.array.values[i];
        const yajl_val word = yajl_tree_get(entry, wordPath, yajl_t_string);
        const yajl_val count = yajl_tree_get(entry, countPath, yajl_t_number);
        if (!word || !count || !YAJL_IS_INTEGER(count) || YAJL_GET_INTEGER(count) < 1) continue;
        const std::string written = YAJL_GET_STRING(word);
        const bool capital = std::any_of(written.begin(), written.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
        auto& byCase = capital ? counts.capitalised : counts.lowerCase;
        // The shipped words are in code page 1252, and so are the keys they are looked up by.
        byCase[WordNetLemmaKey(platform::Cp1252FromUtf8(written, '?'))] += static_cast<long>(YAJL_GET_INTEGER(count));
    }
    return true;
}

bool ReadJsonWordCounts(const std::string& path, WordCounts& counts) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return in && ParseJsonWordCounts(text.str(), counts);
}
