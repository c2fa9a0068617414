#include "WordExclusion.h"

// The leaving out of offensive words from what ships: WordNet's usage marks decide for a lemma and
// its forms, two offensive lists cover what WordNet does not mark, and a keep list gives back the
// ordinary words they name, so that no fill or clue offers such a word unasked.

#include "WordRules.h"

#include <yajl/yajl_tree.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <regex>
#include <sstream>

namespace {

// The usage terms whose marks leave a word out; a synset naming one of them is such a term.
constexpr const char* kOffensiveUsages[] = {"vulgarism", "ethnic slur", "disparagement"};

// Glosses that say their words are used to offend: "offensive term for", "vulgar slang for",
// "(ethnic slur)", "(sometimes offensive)", "now considered offensive".
const std::regex kOffensiveGloss(
    "\\b(offensive|obscene|vulgar|disparaging|derogatory)( and [a-z]+)?( british)? "
    "(slang|terms?|names?|words?|expressions?|reference)\\b|\\bethnic slur\\)|\\((sometimes )?(offensive|"
    "disparaging|derogatory)\\b|(regarded|considered) (as )?offensive|\\bslur on\\b",
    std::regex::icase);

// The suffixes that derive a word from another, longest first within a family: SLUTTISH, SLUTTY,
// BULLSHITTERS, BOLLOCKING, WHORISH, and the learned ones that replace a final vowel: PORNOGRAPHER
// of PORNOGRAPHY, PEDOPHILIA of PEDOPHILE, MASTURBATORY, ORGASMIC, INCESTUOUS, NEGROID.
// Verbs in -ize or -ise and their forms and nouns (BASTARDIZED) and adverbs in -ly (RECTALLY,
// BAWDILY) too.
constexpr std::string_view kDerivingSuffixes[] = {
    "ishness", "ishly", "ish",  "iness", "iest", "ier",      "ey",      "y",        "ers",     "er",
    "ings",    "ing",   "ed",   "s",     "ias",  "ia",       "iacs",    "iac",      "ically",  "ical",
    "ics",     "ic",    "ors",  "or",    "ory",  "uously",   "uous",    "ously",    "ous",     "oids",
    "oid",     "ites",  "ite",  "ists",  "ist",  "izations", "ization", "isations", "isation", "izing",
    "ising",   "ized",  "ised", "izes",  "ises", "ize",      "ise",     "ily",      "ly"};
// An adverb in -ly is made from an adjective: PIMPLY and BARFLY are no adverbs of PIMP and BARF.
constexpr std::string_view kAdverbSuffixes[] = {"ily", "ly"};
constexpr int kNounPart = 0;
constexpr int kAdjectivePart = 2;
constexpr std::size_t kShortestDerivingStem = 4;
// The final letters a root drops before a suffix: SLUTT-ISH of SLUT is undoubled apart, BOLLOCK-ING
// is of BOLLOCKS, WHOR-ISH of WHORE, PORNOGRAPH-ER of PORNOGRAPHY, NEGR-OID of NEGRO.
constexpr char kDroppedEndings[] = {'s', 'e', 'y', 'o', 'a'};

// A closed compound counts when both its parts have this many letters: SHITWORK is SHIT and WORK,
// while THERAPIST is no compound of THE and RAPIST.
constexpr std::size_t kShortestCompoundPart = 4;

bool NamesOffensiveUsage(const WordNet::Synset& synset) {
    return std::any_of(synset.words.begin(), synset.words.end(), [](const std::string& word) {
        const std::string key = WordNetLemmaKey(word);
        return std::any_of(std::begin(kOffensiveUsages), std::end(kOffensiveUsages),
                           [&](const char* usage) { return key == WordNetLemmaKey(usage); });
    });
}

std::vector<std::string> PartKeys(const std::string& key) {
    std::string spaced = key;
    std::replace(spaced.begin(), spaced.end(), '_', ' ');
    return PhraseParts(spaced);
}

std::string Closed(const std::string& key) {
    std::string closed;
    std::copy_if(key.begin(), key.end(), std::back_inserter(closed), [](char c) { return c != '_' && c != '-'; });
    return closed;
}

// A learned form opens as its struck word does, less the word's last letters: SPERMATOZOON and
// SPERMICIDE as SPERM, TESTICULAR as TESTICLE less its LE; SPERMATOZOA as SPERMATOZOON less its ON.
constexpr std::size_t kLearnedFormChangedLetters = 2;

std::size_t LearnedOpening(const std::string& word) {
    return std::max(kShortestDerivingStem,
                    word.size() > kLearnedFormChangedLetters ? word.size() - kLearnedFormChangedLetters : 0);
}

// The definition of a gloss: before its examples and the notes after its first semicolon.
std::string Definition(const std::string& gloss) { return gloss.substr(0, gloss.find_first_of(";\"")); }

// The terms of abuse of SCUMBAG's kind: a word for filth or sleaze joined to BAG or BALL, the
// condom and the testicle of the slang they come from, said of a despicable person (SCUMBAG,
// SLEAZEBAG, SLEAZEBALL, DIRTBALL); WINDBAG, ODDBALL and SCREWBALL, of plain words, stay.
constexpr std::string_view kAbusiveHeads[] = {"bag", "ball"};
const std::regex kFoulGloss("\\b(impurities|unclean|filth|filthy|vulgar|feces)\\b", std::regex::icase);

// The mark of a keep list's entry that stays only as a name, written with its capital (MICK): in
// lower case it is the slur.
constexpr std::string_view kKeptAsName = " (name)";

// The endings of a plural.
constexpr std::string_view kPlural = "s";
constexpr std::string_view kPluralAfterSibilant = "es";

}  // namespace

WordExclusion::WordExclusion(const WordNet& wordnet, const std::vector<std::string>& offensive,
                             const std::vector<std::string>& kept, const std::vector<std::string>& named)
    : wordnet_(wordnet) {
    for (const std::string& word : kept)
        if (word.ends_with(kKeptAsName))
            keptNames_.insert(WordNetLemmaKey(word.substr(0, word.size() - kKeptAsName.size())));
        else
            kept_.insert(WordNetLemmaKey(word));
    for (const std::string& word : offensive) {
        AddOffensive(word);
        roots_.insert(WordNetLemmaKey(word));
    }
    AddLearnedForms();
    for (const std::string& word : named) AddOffensive(word);
    for (const WordNet::Synset& synset : wordnet.Synsets())
        if (GlossCallsOffensive(synset.gloss))
            for (const std::string& word : synset.words) AddOffensive(word);
    for (const WordNet::Synset& synset : wordnet.Synsets())
        for (const WordNet::UsageMark& mark : synset.usages)
            if (const WordNet::Synset* term = wordnet.At(mark.part, mark.offset); term && NamesOffensiveUsage(*term))
                terms_.insert(term);
    for (const WordNet::Synset& synset : wordnet.Synsets())
        for (const WordNet::UsageMark& mark : synset.usages) {
            if (!terms_.count(wordnet.At(mark.part, mark.offset))) continue;
            for (const std::string& word : synset.words) {
                const std::string key = WordNetLemmaKey(word);
                if (HasSense(key, synset.part, false) && !HasSense(key, synset.part, true)) allMarked_.insert(key);
            }
        }
}

void WordExclusion::AddOffensive(const std::string& word) {
    const std::string key = WordNetLemmaKey(word);
    offensive_.insert(key);
    offensive_.insert(Closed(key));
    const std::vector<std::string> parts = PartKeys(key);
    if (parts.size() > 1) offensivePhrases_.push_back(parts);
}

bool WordExclusion::IsMarked(const WordNet::Sense& sense, const std::string& lemma) const {
    const std::string key = WordNetLemmaKey(lemma);
    const std::vector<std::string>& words = sense.synset->words;
    return std::any_of(sense.synset->usages.begin(), sense.synset->usages.end(), [&](const WordNet::UsageMark& mark) {
        if (!terms_.count(wordnet_.At(mark.part, mark.offset))) return false;
        return mark.source == 0 || (mark.source <= words.size() && WordNetLemmaKey(words[mark.source - 1]) == key);
    });
}

bool WordExclusion::HasSense(const std::string& key, int part, bool unmarked) const {
    const std::vector<WordNet::Sense> senses = wordnet_.Senses(key);
    return std::any_of(senses.begin(), senses.end(), [&](const WordNet::Sense& s) {
        return (part == kAnyPart || s.synset->part == part) && !(unmarked && IsMarked(s, key));
    });
}

bool WordExclusion::IsKeptByList(const std::string& key) const {
    if (kept_.count(key)) return true;
    // A form that a list names itself (FAGGING of the British FAG) stays only as the plural; the keep
    // list names any other form it gives back (SCREWING).
    const bool named = offensive_.count(key) > 0;
    const std::vector<std::string> bases = BaseForms(key);
    return std::any_of(bases.begin(), bases.end(), [&](const std::string& b) {
        return kept_.count(b) > 0 &&
               (!named || key == b + std::string(kPlural) || key == b + std::string(kPluralAfterSibilant));
    });
}

bool WordExclusion::IsOrdinaryForm(const std::string& key) const {
    // WHOREHOUSES is no ordinary form though WordNet knows WHOREHOUSE unmarked.
    for (int part = 0; part < kInflectedParts; ++part)
        for (const std::string& base : BaseForms(key, part))
            if (!offensive_.count(base) && !allMarked_.count(base) && HasSense(base, part, true) &&
                !IsOffensiveCompound(base))
                return true;
    return false;
}

bool WordExclusion::IsFormOf(const std::set<std::string>& words, const std::string& key) const {
    if (words.count(key)) return true;
    const std::vector<std::string> bases = BaseForms(key);
    // ASSESS is no form of ASSES, which the keep list gives back as ASS's.
    return std::any_of(bases.begin(), bases.end(),
                       [&](const std::string& b) { return words.count(b) > 0 && !IsKeptByList(b); }) &&
           !IsOrdinaryForm(key);
}

bool WordExclusion::IsOffensiveWord(const std::string& key, bool name) const {
    return IsFormOf(offensive_, key) || (!name && IsOffensiveDerivative(key));
}

bool WordExclusion::IsOffensiveDerivative(const std::string& key) const {
    for (const std::string_view suffix : kDerivingSuffixes) {
        if (!key.ends_with(suffix) || key.size() < suffix.size() + kShortestDerivingStem) continue;
        const std::string stem = key.substr(0, key.size() - suffix.size());
        std::vector<std::string> bases = {stem};
        for (const char ending : kDroppedEndings)
            if (stem + ending != key) bases.push_back(stem + ending);
        if (stem[stem.size() - 1] == stem[stem.size() - 2]) bases.push_back(stem.substr(0, stem.size() - 1));
        const bool adverb =
            std::find(std::begin(kAdverbSuffixes), std::end(kAdverbSuffixes), suffix) != std::end(kAdverbSuffixes);
        const bool offensive = std::any_of(bases.begin(), bases.end(), [&](const std::string& b) {
            return roots_.count(b) > 0 && !IsKeptByList(b) && (!adverb || HasSense(b, kAdjectivePart, false));
        });
        if (!offensive) continue;
        const bool ordinary = std::any_of(bases.begin(), bases.end(), [&](const std::string& b) {
            // BITCHIER is BITCHY's, itself made from BITCH.
            return (IsKeptByList(b) || (!offensive_.count(b) && !allMarked_.count(b) &&
                                        (b.size() >= key.size() || !IsOffensiveDerivative(b)))) &&
                   HasSense(b, kAnyPart, true);
        });
        if (!ordinary) return true;
    }
    return false;
}

bool WordExclusion::IsOffensiveCompound(const std::string& key) const {
    if (key.find_first_of("_-") != std::string::npos || key.size() < 2 * kShortestCompoundPart || IsOrdinaryForm(key))
        return false;
    const auto offensiveWith = [&](const std::string& part, const std::string& other) {
        return IsFormOf(roots_, part) && !IsKeptByList(part) && WordNetKnows(other, wordnet_);
    };
    for (std::size_t at = kShortestCompoundPart; at + kShortestCompoundPart <= key.size(); ++at) {
        const std::string first = key.substr(0, at);
        const std::string second = key.substr(at);
        if (offensiveWith(first, second) || offensiveWith(second, first)) return true;
    }
    return false;
}

bool WordExclusion::IsMarkedForm(const std::string& key) const {
    if (allMarked_.count(key)) return !IsOrdinaryForm(key);
    for (int part = 0; part < kInflectedParts; ++part)
        for (const std::string& base : BaseForms(key, part))
            if (allMarked_.count(base) && HasSense(base, part, false))
                return !HasSense(key, kAnyPart, true) && !IsOrdinaryForm(key);
    return false;
}

void WordExclusion::AddLearnedForms() {
    std::set<std::string> family;
    std::copy_if(roots_.begin(), roots_.end(), std::inserter(family, family.end()), [&](const std::string& root) {
        return root.size() >= kShortestDerivingStem && root.find_first_of("_-") == std::string::npos &&
               !IsKeptByList(root) && !IsKeptName(root);
    });
    std::vector<std::string> added;
    for (bool grew = true; grew;) {
        grew = false;
        for (const std::string& word : std::vector<std::string>(family.begin(), family.end()))
            for (const std::string& lemma : wordnet_.LemmasOpening(word.substr(0, LearnedOpening(word))))
                if (!family.count(lemma) && IsLearnedForm(lemma, family)) {
                    family.insert(lemma);
                    added.push_back(lemma);
                    grew = true;
                }
    }
    // SPERMATOZOA leaves with SPERMATOZOON though no rule of English makes it.
    for (const std::string& word : added) {
        AddOffensive(word);
        roots_.insert(word);
        for (const std::string& form : wordnet_.IrregularForms(word)) AddOffensive(form);
    }
}

bool WordExclusion::IsLearnedForm(const std::string& lemma, const std::set<std::string>& family) const {
    if (lemma.find_first_of("_-") != std::string::npos || IsKeptByList(lemma) || IsOrdinaryForm(lemma)) return false;
    const std::vector<WordNet::Sense> senses = wordnet_.Senses(lemma);
    // A name is no learned form: WELSHMAN.
    const bool lowerCase = std::any_of(senses.begin(), senses.end(), [&](const WordNet::Sense& s) {
        return std::find(s.synset->words.begin(), s.synset->words.end(), lemma) != s.synset->words.end();
    });
    if (!lowerCase) return false;
    // The family words whose opening the lemma has, and whether it holds one whole (SPERM of SPERMICIDE).
    std::set<std::string> opening;
    bool whole = false;
    for (const std::string& word : family)
        if (lemma.compare(0, LearnedOpening(word), word, 0, LearnedOpening(word)) == 0) {
            opening.insert(word);
            whole = whole || lemma.starts_with(word);
        }
    return std::all_of(senses.begin(), senses.end(), [&](const WordNet::Sense& sense) {
        return IsMadeFrom(lemma, *sense.synset, opening) ||
               (whole && (IsMainSenseOf(*sense.synset, opening) ||
                          DefinesBy(sense.synset->gloss, family, lemma.substr(0, kShortestDerivingStem))));
    });
}

bool WordExclusion::IsMadeFrom(const std::string& lemma, const WordNet::Synset& synset,
                               const std::set<std::string>& words) const {
    return std::any_of(synset.derivations.begin(), synset.derivations.end(), [&](const WordNet::Derivation& d) {
        const WordNet::Synset* other = wordnet_.At(d.part, d.offset);
        return d.source <= synset.words.size() && WordNetLemmaKey(synset.words[d.source - 1]) == lemma && other &&
               d.target <= other->words.size() && words.count(WordNetLemmaKey(other->words[d.target - 1])) > 0;
    });
}

bool WordExclusion::IsMainSenseOf(const WordNet::Synset& synset, const std::set<std::string>& words) const {
    return std::any_of(words.begin(), words.end(), [&](const std::string& word) {
        const std::vector<WordNet::Sense> senses = wordnet_.Senses(word);
        return !senses.empty() && senses.front().synset == &synset;
    });
}

bool WordExclusion::DefinesBy(const std::string& gloss, const std::set<std::string>& family,
                              const std::string& opening) const {
    const std::vector<std::string> words = TextWords(Definition(gloss));
    // SPERMATOZOA, which WordNet knows only as SPERMATOZOON's plural; SPICY is no form of SPIC.
    const auto ofFamily = [&](const std::string& word) {
        if (!word.starts_with(opening)) return false;
        if (family.count(word)) return true;
        if (!wordnet_.Senses(word).empty() || IsOrdinaryForm(word)) return false;
        std::vector<std::string> bases = BaseForms(word);
        const std::vector<std::string> irregular = wordnet_.IrregularForms(word);
        bases.insert(bases.end(), irregular.begin(), irregular.end());
        return std::any_of(bases.begin(), bases.end(), [&](const std::string& b) { return family.count(b) > 0; });
    };
    for (std::size_t at = 0; at < words.size(); ++at) {
        // SPERMACETI is glossed by the sperm whales it comes from, which the keep list keeps.
        const bool keptPhrase = at + 1 < words.size() && IsKeptByList(words[at] + '_' + words[at + 1]);
        if (!keptPhrase && ofFamily(words[at])) return true;
    }
    return false;
}

bool WordExclusion::IsFoulTermOfAbuse(const std::string& key) const {
    const std::vector<std::string> bases = BaseForms(key);
    return std::any_of(std::begin(kAbusiveHeads), std::end(kAbusiveHeads), [&](std::string_view head) {
        const auto foul = [&](const std::string& word) {
            if (!word.ends_with(head) || word.size() < head.size() + kShortestCompoundPart) return false;
            const std::vector<WordNet::Sense> senses = wordnet_.Senses(word.substr(0, word.size() - head.size()));
            return std::any_of(senses.begin(), senses.end(), [](const WordNet::Sense& s) {
                return s.synset->part == kNounPart && std::regex_search(Definition(s.synset->gloss), kFoulGloss);
            });
        };
        return foul(key) || std::any_of(bases.begin(), bases.end(), foul);
    });
}

bool WordExclusion::HoldsOffensivePhrase(const std::vector<std::string>& parts) const {
    return std::any_of(offensivePhrases_.begin(), offensivePhrases_.end(), [&](const std::vector<std::string>& phrase) {
        return std::search(parts.begin(), parts.end(), phrase.begin(), phrase.end()) != parts.end();
    });
}

bool WordExclusion::IsKeptName(const std::string& key) const {
    // A first name has no plural in a grid: JERRIES and MICKS are the slurs.
    return keptNames_.count(key) > 0;
}

bool WordExclusion::Excludes(const std::string& word) const {
    const std::string key = WordNetLemmaKey(word);
    if (IsKeptByList(key) || (HasCapital(word) && IsKeptName(key))) return false;
    const std::vector<std::string> parts = PartKeys(key);
    // A name is no derivative: MONGOLIA is a country, not a word made from MONGOL.
    const bool name = HasCapital(word);
    const auto offensive = [&](const std::string& k) { return !IsKeptByList(k) && IsOffensiveWord(k, name); };
    if (offensive(key) || (offensive_.count(Closed(key)) && !IsKeptByList(Closed(key))) || HoldsOffensivePhrase(parts))
        return true;
    // A phrase's word written as a name the keep list keeps stays: WELSH PONY, JERRY LEWIS.
    const std::vector<std::string> written = PhraseParts(word);
    const auto anyPart = [&](const std::function<bool(const std::string&)>& unfit) {
        return parts.size() > 1 && std::any_of(written.begin(), written.end(), [&](const std::string& part) {
                   const std::string partKey = WordNetLemmaKey(part);
                   return !(HasCapital(part) && IsKeptName(partKey)) && unfit(partKey);
               });
    };
    if (anyPart(offensive)) return true;
    // Only a single word in lower case is taken for a compound: names are not made of English words.
    if (word == key && (IsOffensiveCompound(key) || IsFoulTermOfAbuse(key))) return true;
    const auto marked = [this](const std::string& k) { return !IsKeptByList(k) && IsMarkedForm(k); };
    return marked(key) || (anyPart(marked) && !HasSense(key, kAnyPart, true));
}

bool WordExclusion::HoldsExcludedWord(const std::string& text) const {
    for (const std::string& word : TextWords(text)) {
        // Glosses repeat their words, so each word is judged once.
        auto verdict = glossWordVerdicts_.find(word);
        if (verdict == glossWordVerdicts_.end()) verdict = glossWordVerdicts_.emplace(word, Excludes(word)).first;
        if (verdict->second) return true;
    }
    return false;
}

bool GlossCallsOffensive(const std::string& gloss) {
    // The definition only: an example may quote a word that is no term of abuse ("a slur on his honor").
    const std::string definition = gloss.substr(0, gloss.find('"'));
    return std::regex_search(definition, kOffensiveGloss);
}

std::vector<std::string> EntriesFor(const std::vector<std::string>& reviewedList, Variety variety) {
    constexpr std::string_view kBritish = " (British)";
    constexpr std::string_view kAmerican = " (American)";
    std::vector<std::string> entries;
    for (const std::string& line : reviewedList) {
        const bool british = line.ends_with(kBritish);
        const bool american = line.ends_with(kAmerican);
        if ((british && variety == Variety::American) || (american && variety == Variety::British)) continue;
        const std::size_t mark = british ? kBritish.size() : american ? kAmerican.size() : 0;
        entries.push_back(line.substr(0, line.size() - mark));
    }
    return entries;
}

bool ReadReviewedList(const std::string& path, std::vector<std::string>& words) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        line = line.substr(0, line.find(':'));
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (!line.empty()) words.push_back(line);
    }
    return !in.bad();
}

bool ParseJsonWordList(const std::string& text, std::vector<std::string>& words) {
    // A JavaScript module's array runs from its first bracket to its last.
    constexpr std::string_view kModule = "module.exports";
    std::string array = text;
    if (text.find(kModule) != std::string::npos) {
        const std::size_t open = text.find('[');
        const std::size_t close = text.rfind(']');
        if (open == std::string::npos || close == std::string::npos || close < open) return false;
        array = text.substr(open, close - open + 1);
    }
    const std::unique_ptr<yajl_val_s, decltype(&yajl_tree_free)> root(yajl_tree_parse(array.c_str(), nullptr, 0),
                                                                      yajl_tree_free);
    if (!root || !YAJL_IS_ARRAY(root.get())) return false;
    for (std::size_t i = 0; i < root->u.array.len; ++i)
        if (const char* word = YAJL_GET_STRING(root->u.array.values[i])) words.push_back(word);
    return true;
}

bool ReadJsonWordList(const std::string& path, std::vector<std::string>& words) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return in && ParseJsonWordList(text.str(), words);
}
