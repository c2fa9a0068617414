#include "ShippedDictionaries.h"

// The word collections of the shipped dictionaries, with WordNet's phrases added where the list
// holds all their words, and the builder records made of them, with definitions for the one
// dictionary that carries them.

#include "platform/CodePage.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <regex>
#include <set>

namespace {

bool StartsWithCapital(const std::string& word) { return !word.empty() && HasCapital(word.substr(0, 1)); }

// A synset of a number holds the number written in digits too: "3", "three", "iii".
bool IsNumber(const WordNet::Synset& synset) {
    return std::any_of(synset.words.begin(), synset.words.end(), [](const std::string& word) {
        return std::all_of(word.begin(), word.end(),
                           [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    });
}

// XI is a Greek letter and MIX a word: WordNet gives them senses that are no number, and writes
// them so; IV is no word for being the capitals of intravenous feeding too.
bool IsWordOfItsOwn(const std::string& word, const WordNet& wordnet) {
    const std::string key = WordNetLemmaKey(word);
    const std::vector<WordNet::Sense> senses = wordnet.Senses(word);
    return std::any_of(senses.begin(), senses.end(), [&](const WordNet::Sense& s) {
        return !IsNumber(*s.synset) &&
               std::any_of(s.synset->words.begin(), s.synset->words.end(), [&](const std::string& written) {
                   return WordNetLemmaKey(written) == key && !IsWrittenInCapitals(written);
               });
    });
}

// The letters of a phrase's words' first letters: RPM for "revolutions per minute".
std::string Initials(const std::string& phrase) {
    std::string initials;
    for (const std::string& part : PhraseParts(phrase)) initials += part[0];
    return WordNetLemmaKey(initials);
}

constexpr std::string_view kVowels = "aeiou";
// A word that WordNet writes only in capitals is still a word when it is a form of a base this long.
constexpr std::size_t kShortestCountedBase = 3;
// Y is a vowel but first: GYM and SYNC are words cut short, YR a contraction.
constexpr char kLaterVowel = 'y';

// The word keeps the first letter of a longer one and some of its consonants but no vowel: yr for
// year, hr for hour; AD and GYM are words cut short, which solvers use.
bool IsContraction(const std::string& key, const std::string& longer) {
    return !key.empty() && key.find_first_of(kVowels) == std::string::npos &&
           key.find(kLaterVowel, 1) == std::string::npos && KeepsFirstLetterInOrder(key, longer);
}

// The name is the opening of a longer word (Dec of December), not the first word of a longer name
// (Rio of Rio de Janeiro, Abe of Abe Lincoln). A short form leaves off at least three letters, and
// no fewer than it keeps: a name that lacks only an ending of the longer word is a word of its own
// (KOREA of Korean Peninsula, MILAN of Milano, TED of Teddy boy, ARAB of Arabian).
bool IsCutFrom(const std::string& key, const std::string& longer) {
    constexpr std::size_t kShortestCutOff = 3;
    if (!longer.starts_with(key) || longer.size() <= key.size() ||
        !std::isalpha(static_cast<unsigned char>(longer[key.size()])))
        return false;
    const std::size_t end = std::min(longer.find_first_of("_-", key.size()), longer.size());
    const std::size_t cutOff = end - key.size();
    return cutOff >= kShortestCutOff && cutOff >= key.size();
}

// No English word of two letters lacks a vowel: such a pair is a unit's or a title's short form
// (lb, Dr, St, Lt, Pl) or a piece that the frequency list counts from contractions and misread
// subtitles (ll of I'll; ln and ls, In and Is with a lower-case L). Y counts as a vowel here (MY).
constexpr std::size_t kVowellessShortForm = 2;
constexpr std::string_view kVowelsWithY = "aeiouy";

bool IsVowellessPair(const std::string& key) {
    return key.size() == kVowellessShortForm && key.find_first_of(kVowelsWithY) == std::string::npos;
}

// A title said before a name, whose short form's full stop subtitles cut off so that the frequency
// list counts the short form as a name: a word for a person that the frequency list writes with
// its capital this often and more often than without (GENERAL, CAPTAIN). A word for a person it
// writes this often in any case is one whose clipping's plural is a short form too (BROTHER).
constexpr long kTitleUses = 1000;

// WordNet writes the word with a capital in some sense: a name of its own.
bool WordNetWritesAsName(const std::string& key, const WordNet& wordnet) {
    for (const WordNet::Sense& sense : wordnet.Senses(key))
        for (const std::string& word : sense.synset->words)
            if (WordNetLemmaKey(word) == key && StartsWithCapital(word)) return true;
    return false;
}

// WordNet writes the word in lower case for a kind of person: a word, not a name, for a given
// name's clipping is a name itself (Dan of DANIEL, Eli of ELIJAH).
bool NamesAPerson(const std::string& key, const WordNet& wordnet) {
    for (const WordNet::Sense& sense : wordnet.Senses(key))
        for (const std::string& word : sense.synset->words)
            if (sense.synset->file == WordNet::kNounPerson && WordNetLemmaKey(word) == key && !HasCapital(word))
                return true;
    return false;
}

bool IsTitle(const std::string& key, const WordNet& wordnet, const UsageEvidence& evidence) {
    const long capitalised = evidence.CapitalisedCount(key);
    return capitalised >= kTitleUses && capitalised > evidence.LowerCaseCount(key) && NamesAPerson(key, wordnet);
}

// Some word that the test takes opens with the key and leaves off at least three letters, and no
// fewer than the key keeps, as a short form does.
bool IsCutFromAny(const std::string& key, const WordNet& wordnet, const std::function<bool(const std::string&)>& test) {
    const std::vector<std::string> longer = wordnet.LemmasOpening(key);
    return std::any_of(longer.begin(), longer.end(),
                       [&](const std::string& l) { return IsCutFrom(key, l) && test(l); });
}

// A capitalised word that is no name of WordNet's and that is cut from a title (Gen of GENERAL), or
// the plural of such a clipping of a word for a person that the frequency list writes often, the
// clipping itself never written as a name (Bros of BROTHER): short forms that the frequency list
// counted as names. A plural of a name is no such plural (Pats).
bool IsTitleShortForm(const std::string& word, const WordNet& wordnet, const UsageEvidence& evidence) {
    const std::string key = WordNetLemmaKey(word);
    if (!StartsWithCapital(word) || word.find_first_of(" -'") != std::string::npos || WordNetWritesAsName(key, wordnet))
        return false;
    if (IsCutFromAny(key, wordnet, [&](const std::string& l) { return IsTitle(l, wordnet, evidence); })) return true;
    const std::string singular = key.substr(0, key.size() - 1);
    return key.ends_with('s') && evidence.CapitalisedCount(singular) == 0 && !WordNetWritesAsName(singular, wordnet) &&
           IsCutFromAny(singular, wordnet, [&](const std::string& l) {
               return evidence.Count(l) >= kTitleUses && NamesAPerson(l, wordnet);
           });
}

// The entry's letters in lower case, without the blanks, hyphens and apostrophes between its words.
std::string LettersOf(const std::string& entry) {
    std::string letters;
    for (const char c : entry)
        if (c != ' ' && c != '-' && c != '\'')
            letters += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return letters;
}

bool SolverKnows(const std::string& word, const WordList& common, const WordNet& wordnet) {
    return common.known.count(word) > 0 || WordNetKnows(word, wordnet);
}

}  // namespace

bool KeepsFirstLetterInOrder(const std::string& key, const std::string& longer) {
    if (key.empty() || longer.empty() || longer[0] != key[0]) return false;
    std::size_t at = 0;
    for (const char letter : key) {
        at = longer.find(letter, at);
        if (at == std::string::npos) return false;
        ++at;
    }
    return true;
}

bool IsAbbreviation(const std::string& word, const WordNet& wordnet) {
    if (word.find_first_of(" -") != std::string::npos) return false;
    const std::string key = WordNetLemmaKey(word);
    bool written = false;
    for (const WordNet::Sense& sense : wordnet.Senses(word)) {
        const std::vector<std::string>& words = sense.synset->words;
        // The numeral sense of cd is no word either: candela and cadmium decide.
        if (IsNumber(*sense.synset) || std::find(words.begin(), words.end(), word) == words.end()) continue;
        written = true;
        const bool shortened = std::any_of(words.begin(), words.end(), [&](const std::string& other) {
            const std::string otherKey = WordNetLemmaKey(other);
            // Only a name is cut short (Dec); a lower-case word that begins a longer one is a word of
            // its own (SKEET, SKEET SHOOTING).
            return otherKey.size() > key.size() && ((HasCapital(word.substr(0, 1)) && IsCutFrom(key, otherKey)) ||
                                                    Initials(other) == key || IsContraction(key, otherKey));
        });
        if (!shortened) return false;
    }
    if (written) return true;
    // A form WordNet does not list is an abbreviation when each of its bases is one: YRS of yr.
    std::vector<std::string> bases = BaseForms(key);
    std::erase_if(bases, [&](const std::string& base) { return base == key || wordnet.Senses(base).empty(); });
    return !bases.empty() && std::all_of(bases.begin(), bases.end(),
                                         [&](const std::string& base) { return IsAbbreviation(base, wordnet); });
}

bool IsWrittenOnlyInCapitals(const std::string& word, const WordNet& wordnet) {
    const std::string key = WordNetLemmaKey(word);
    bool written = false;
    for (const WordNet::Sense& sense : wordnet.Senses(key))
        for (const std::string& synonym : sense.synset->words)
            if (WordNetLemmaKey(synonym) == key) {
                if (!IsWrittenInCapitals(synonym)) return false;
                written = true;
            }
    if (!written) return false;
    // AIDS is a form of aid too; RES of re and INS of in are too rare to count.
    const std::vector<std::string> bases = BaseForms(key);
    return std::none_of(bases.begin(), bases.end(), [&](const std::string& base) {
        return base != key && base.size() >= kShortestCountedBase && !wordnet.Senses(base).empty() &&
               !IsWrittenOnlyInCapitals(base, wordnet);
    });
}

bool IsShortForm(const std::string& word, const WordNet& wordnet, const UsageEvidence& evidence) {
    if (IsWrittenInCapitals(word) || (IsRomanNumeral(word) && !IsWordOfItsOwn(word, wordnet))) return true;
    // The rules for short forms take some words for abbreviations: names that begin a longer synonym
    // (TOGO beside TOGOLESE REPUBLIC, BRIT beside BRITISHER) and words that WordNet writes only as
    // initials (POW) though the word lists hold them in lower case (pow, the sound of a blow). A
    // reader who knew the word as written decides.
    return !evidence.IsKnown(word) && (IsAbbreviation(word, wordnet) || IsVowellessPair(WordNetLemmaKey(word)) ||
                                       IsTitleShortForm(word, wordnet, evidence) ||
                                       (IsWrittenOnlyInCapitals(word, wordnet) && !evidence.IsCommon(word)));
}

bool IsFillWord(const std::string& word, const WordNet& wordnet, const UsageEvidence& evidence) {
    return !IsShortForm(word, wordnet, evidence) && evidence.Shows(word);
}

bool IsRomanNumeral(std::string_view word) {
    static const std::regex numeral("m{0,4}(cm|cd|d?c{0,3})(xc|xl|l?x{0,3})(ix|iv|v?i{0,3})", std::regex::icase);
    return !word.empty() && std::regex_match(word.begin(), word.end(), numeral);
}

bool IsNumeralSense(const std::string& word, const WordNet::Synset& synset) {
    return IsRomanNumeral(word) && IsNumber(synset);
}

bool IsWrittenInCapitals(std::string_view word) {
    if (word.ends_with('s')) word.remove_suffix(1);
    constexpr std::size_t kShortestAbbreviation = 2;
    return word.size() >= kShortestAbbreviation &&
           std::all_of(word.begin(), word.end(), [](char c) { return HasCapital(std::string_view(&c, 1)); });
}

bool ReadUsPuzzleWords(const std::string& largeList, const std::string& commonList, const WordNet& wordnet,
                       const std::vector<std::string>& known, WordList& list, std::size_t& phrases) {
    WordList large;
    WordList common;
    if (!ReadWordList(largeList, true, large) || !ReadWordList(commonList, true, common)) return false;
    common.known.insert(known.begin(), known.end());
    list.skipped = large.skipped;
    for (const std::string& word : large.words)
        if (SolverKnows(word, common, wordnet))
            list.Add(word);
        else
            ++list.skipped;
    phrases = AddPhrases(list, wordnet, true);
    return true;
}

std::size_t AddPhrases(WordList& list, const WordNet& wordnet, bool keepCapitals) {
    std::size_t added = 0;
    std::set<std::string> words;
    for (const std::string& word : list.known) words.insert(WordNetLemmaKey(word));
    for (const WordNet::Synset& synset : wordnet.Synsets()) {
        for (const std::string& lemma : synset.words) {
            if (lemma.find_first_of(" -") == std::string::npos) continue;
            const std::optional<std::string> phrase = ShippedWord(lemma, keepCapitals);
            if (!phrase) continue;
            const std::vector<std::string> parts = PhraseParts(*phrase);
            // The list holds a phrase's words in either case (WORLD SERIES, UNCLE SAM), and a phrase
            // of names alone needs none of them (LOS ANGELES): the evidence of use asks whether a
            // solver knows it (GRAN CASA, a name and a name, is no phrase one does).
            const bool names = std::all_of(parts.begin(), parts.end(), StartsWithCapital);
            const bool known = names || std::all_of(parts.begin(), parts.end(), [&](const std::string& p) {
                                   return words.count(WordNetLemmaKey(p)) > 0;
                               });
            if (known && list.Add(*phrase)) ++added;
        }
    }
    return added;
}

std::size_t AddBritishPhrases(WordList& list, const std::vector<std::string>& usage, const WordList& held) {
    std::set<std::string> words;
    std::set<std::string> letters;
    for (const std::string& word : held.words) {
        if (!HasCapital(word)) words.insert(word);
        letters.insert(LettersOf(word));
    }
    for (const std::string& word : list.words) letters.insert(LettersOf(word));
    std::size_t added = 0;
    for (const std::string& entry : usage) {
        const std::optional<std::string> phrase = ShippedWord(entry, false);
        if (!phrase || phrase->find_first_of(" -") == std::string::npos) continue;
        const std::vector<std::string> parts = PhraseParts(*phrase);
        // No list holds a word of one letter (A, G), which the evidence of use judges.
        if (std::all_of(parts.begin(), parts.end(),
                        [&](const std::string& p) { return p.size() < kShortestWord || words.count(p) > 0; }) &&
            letters.insert(LettersOf(*phrase)).second && list.Add(*phrase))
            ++added;
    }
    return added;
}

std::size_t AddKnownWords(WordList& list, const WordNet& wordnet, const std::vector<std::string>& known,
                          bool keepCapitals) {
    std::set<std::string> keys;
    for (const std::string& word : known) keys.insert(WordNetLemmaKey(word));
    std::size_t added = 0;
    for (const WordNet::Synset& synset : wordnet.Synsets())
        for (const std::string& lemma : synset.words)
            if (keys.count(WordNetLemmaKey(lemma)))
                if (const std::optional<std::string> word = ShippedWord(lemma, keepCapitals); word && list.Add(*word))
                    ++added;
    return added;
}

std::size_t AddUnheldKnownWords(WordList& list, const WordNet& wordnet, const std::vector<std::string>& known) {
    std::set<std::string> held;
    for (const std::string& word : list.words) held.insert(WordNetLemmaKey(word));
    std::size_t added = 0;
    for (const std::string& word : known) {
        const std::optional<std::string> shipped = ShippedWord(word, true);
        if (shipped && !held.count(WordNetLemmaKey(*shipped)) && wordnet.Senses(*shipped).empty() && list.Add(*shipped))
            ++added;
    }
    return added;
}

WordList CoreEnglishWords(const std::string& commonList, const WordNet& wordnet) {
    WordList list;
    if (ReadWordList(commonList, false, list)) AddPhrases(list, wordnet, false);
    return list;
}

std::vector<std::string> WordRecords(const std::vector<std::string>& words) {
    std::vector<std::string> records;
    records.reserve(words.size());
    for (const std::string& word : words) records.push_back(EscapedEntry(word) + '\n');
    return records;
}

std::vector<std::string> DefinitionRecords(const WordNet& wordnet) {
    std::vector<std::string> records;
    for (const WordNet::Synset& synset : wordnet.Synsets()) {
        std::string entries;
        for (const std::string& lemma : synset.words) {
            const std::optional<std::string> word = ShippedWord(lemma, true);
            if (!word) continue;
            const int sense = wordnet.SenseNumber(lemma, synset);
            entries += EscapedEntry(*word) + (sense > 0 ? "++" + std::to_string(sense) : "") + ':';
        }
        if (entries.empty()) continue;
        std::string gloss = platform::Cp1252FromUtf8(synset.gloss, '?');
        std::replace(gloss.begin(), gloss.end(), '\n', ' ');
        records.push_back(entries + "|(" + WordNet::kParts[synset.part] + ") " + gloss + '\n');
    }
    return records;
}
