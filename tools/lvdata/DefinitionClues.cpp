#include "DefinitionClues.h"

// The definition clues shipped in the clue database, made from WordNet's glosses: a gloss that
// gives its answer away is passed over, and every clue carries one old date so that no quarantine
// hides it from a new user.

#include "ShippedDictionaries.h"
#include "WordRules.h"

#include "clues/KZDatabaseList.h"
#include "clues/SqlStatement.h"
#include "platform/CodePage.h"
#include "platform/Files.h"

#include <libstemmer.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string_view>

namespace {

// The clue column is declared varchar(256).
constexpr std::size_t kLongestClue = 255;

constexpr const char* kDescription = "Definition clues from the glosses of WordNet 3.0";

// Words too slight to give an answer away.
constexpr std::size_t kShortestTellingWord = 3;
constexpr const char* kSlightWords[] = {"the", "and"};

// Endings a stem takes beside its inflections (heard, kindness), and those that replace a final y.
constexpr const char* kDerivations[] = {"d", "ly", "ness", "ment", "ments", "ion", "ions", "ful", "less", "y"};
constexpr const char* kYDerivations[] = {"ily", "iness"};

// The word first, then its base forms and the stems its derivational endings leave.
std::vector<std::string> Forms(const std::string& word) {
    std::vector<std::string> forms = {word};
    const std::vector<std::string> bases = BaseForms(word);
    forms.insert(forms.end(), bases.begin(), bases.end());
    for (const char* ending : kDerivations)
        if (word.ends_with(ending) && word.size() > std::string_view(ending).size() + 2) {
            const std::string stem = word.substr(0, word.size() - std::string_view(ending).size());
            forms.push_back(stem);
            forms.push_back(stem + 'e');
        }
    for (const char* ending : kYDerivations)
        if (word.ends_with(ending) && word.size() > std::string_view(ending).size() + 2)
            forms.push_back(word.substr(0, word.size() - std::string_view(ending).size()) + 'y');
    return forms;
}

// An answer's forms, and the noun an -ily adverb's adjective is often made from (EASILY, EASY and
// EASE): a guess that only a clue word spelled so can match, never one hidden in an answer.
std::vector<std::string> AnswerForms(const std::string& word) {
    std::vector<std::string> forms = Forms(word);
    for (const char* ending : kYDerivations)
        if (word.ends_with(ending) && word.size() > std::string_view(ending).size() + 2)
            forms.push_back(word.substr(0, word.size() - std::string_view(ending).size()) + 'e');
    return forms;
}

bool SameStem(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    return std::any_of(a.begin(), a.end(), [&](const std::string& form) {
        return form.size() >= kShortestTellingWord && std::find(b.begin(), b.end(), form) != b.end();
    });
}

// Words that begin with this many letters in common share their root: CERTAINTY and CERTAIN,
// BIGOTRY and BIGOT, ABLATIVE and ABLATE, whatever prefix they share.
constexpr std::size_t kSharedBeginning = 5;

// The parts of a closed compound have at least this many letters each: SCRIPT and WRITER.
constexpr std::size_t kShortestCompoundPart = 3;

// Snowball's English stemmer; the texts are in code page 1252, which Latin-1 covers for letters.
std::string Stem(const std::string& word) {
    static const std::unique_ptr<sb_stemmer, decltype(&sb_stemmer_delete)> stemmer(
        sb_stemmer_new("english", "ISO_8859_1"), sb_stemmer_delete);
    if (!stemmer) return word;
    const sb_symbol* stem =
        sb_stemmer_stem(stemmer.get(), reinterpret_cast<const sb_symbol*>(word.data()), static_cast<int>(word.size()));
    if (stem == nullptr) return word;
    return std::string(reinterpret_cast<const char*>(stem), static_cast<std::size_t>(sb_stemmer_length(stemmer.get())));
}

// Four letters in common tell as well (CHORAL and CHORUS, DUCHY and DUCHESS, COLOUR and COLOR),
// unless they are a common Latin prefix that unrelated words share (INDELICATE and INDECENT).
constexpr std::size_t kSharedRoot = 4;
constexpr std::string_view kCommonPrefixes[] = {"inte", "inde", "comp", "comm", "cont", "cons", "conv", "conf",
                                                "conc", "dist", "disc", "disp", "supp", "prot", "prop", "pres",
                                                "pred", "prod", "proc", "tran", "over", "unde", "repr", "reco",
                                                "reac", "coun", "cert", "carr", "appr", "inst", "infl"};

bool ShareBeginning(const std::string& a, const std::string& b) {
    if (a.size() >= kSharedBeginning && b.size() >= kSharedBeginning &&
        a.compare(0, kSharedBeginning, b, 0, kSharedBeginning) == 0)
        return true;
    if (a.size() < kSharedRoot || b.size() < kSharedRoot || a.compare(0, kSharedRoot, b, 0, kSharedRoot) != 0)
        return false;
    const std::string_view root(a.data(), kSharedRoot);
    return std::find(std::begin(kCommonPrefixes), std::end(kCommonPrefixes), root) == std::end(kCommonPrefixes);
}

// Prefixes and suffixes hide a shared root of three letters as well: LAW in UNLAWFUL, JOY in
// REJOICE, ALPS beside ALPINE, CENSORSHIP beside UNCENSORED. A word's cores are what is left when
// at most one prefix and up to kSuffixesStripped suffixes come off, with the spellings a stem takes
// before a suffix (JOY and JOI-, HUMBLE and HUMIL-).
constexpr std::string_view kStrippedPrefixes[] = {"un",   "in",    "im",  "ir", "il", "dis", "de", "re",  "non", "mis",
                                                  "over", "under", "pre", "en", "em", "out", "bi", "tri", "mal"};
constexpr std::string_view kStrippedSuffixes[] = {"ful", "less", "ness", "ship", "ity", "ism", "ist", "ine", "ive",
                                                  "ed",  "ing",  "es",   "s",    "ly",  "ise", "ize", "e"};
// Endings that only inflect: a word without them is still the word.
constexpr std::string_view kInflections[] = {"s", "es", "ed", "ing"};
// A plural s follows none of these: PRESS, BUS and AXIS keep theirs.
constexpr std::string_view kNoPluralBefore = "siu";
constexpr std::size_t kSuffixesStripped = 2;
constexpr std::size_t kShortestCore = 3;
// A prefix comes off only where this much is left: DESIGN keeps its stem, IMPRESS gives PRESS.
constexpr std::size_t kShortestRemainder = 4;

struct Core {
    std::string text;
    bool whole = false;     // the word itself, less an inflection: a real word of the text
    bool prefixed = false;  // a prefix came off
};

template <std::size_t N>
bool IsOneOf(std::string_view word, const std::string_view (&words)[N]) {
    return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

// The spellings a stem takes before a suffix: a final y as i, a final -ble as -bil, -mble as -mil
// and -mber as -mer (ABLE and ABILITY, HUMBLE and HUMILITY, NUMBER and NUMERIC), and a final v as
// the f it voices in a short stem (LIVING and LIFE, HALVE and HALF; IMPROVED keeps its v).
constexpr std::size_t kLongestVoicedStem = 4;

void AddSpellings(const Core& core, std::vector<Core>& cores) {
    cores.push_back(core);
    const std::string& text = core.text;
    if (text.ends_with('v') && text.size() <= kLongestVoicedStem && !core.prefixed)
        cores.push_back({text.substr(0, text.size() - 1) + 'f', core.whole, core.prefixed});
    if (text.ends_with("mber")) cores.push_back({text.substr(0, text.size() - 3) + "er", false, core.prefixed});
    if (text.ends_with('y')) cores.push_back({text.substr(0, text.size() - 1) + 'i', core.whole, core.prefixed});
    if (text.ends_with("mble")) cores.push_back({text.substr(0, text.size() - 3) + "il", false, core.prefixed});
    if (text.ends_with("ble")) cores.push_back({text.substr(0, text.size() - 2) + "il", false, core.prefixed});
}

void AddStripped(const Core& core, std::size_t suffixesLeft, std::vector<Core>& cores) {
    AddSpellings(core, cores);
    if (suffixesLeft == 0) return;
    for (std::string_view suffix : kStrippedSuffixes) {
        if (!core.text.ends_with(suffix) || core.text.size() < suffix.size() + kShortestCore) continue;
        const std::size_t before = core.text.size() - suffix.size() - 1;
        if (suffix == "s" && kNoPluralBefore.find(core.text[before]) != std::string_view::npos) continue;
        const Core stripped{core.text.substr(0, core.text.size() - suffix.size()),
                            core.whole && IsOneOf(suffix, kInflections), core.prefixed};
        AddStripped(stripped, suffixesLeft - 1, cores);
    }
}

std::vector<Core> Cores(const std::string& word) {
    std::vector<Core> cores;
    AddStripped({word, true, false}, kSuffixesStripped, cores);
    for (std::string_view prefix : kStrippedPrefixes)
        if (word.starts_with(prefix) && word.size() >= prefix.size() + kShortestRemainder)
            AddStripped({word.substr(prefix.size()), false, true}, kSuffixesStripped, cores);
    return cores;
}

// Little words that begin many others: FOR is no root of FORAGE, nor ALL of OVERALL's meaning.
constexpr std::string_view kLittleWords[] = {"the", "and", "all", "any", "are", "can", "for", "has", "her", "his",
                                             "its", "may", "not", "one", "our", "out", "was", "who", "how", "why",
                                             "per", "off", "but", "yet", "nor", "via", "own", "too"};

// Two cores share a root when they are the same (of three letters only where one of them is a
// word of the text, so CANINE and CANAL, both cut down to CAN, do not), or when a word of three
// letters begins what is left of the other word after its prefix (JOY and REJOICE).
bool ShareRoot(const Core& a, const Core& b) {
    const Core& shorter = a.text.size() <= b.text.size() ? a : b;
    const Core& longer = &shorter == &a ? b : a;
    if (shorter.text.size() < kShortestCore || !longer.text.starts_with(shorter.text)) return false;
    const bool little = shorter.text.size() == kShortestCore && IsOneOf(shorter.text, kLittleWords);
    if (little) return false;
    if (longer.text.size() == shorter.text.size())
        return shorter.text.size() > kShortestCore || shorter.whole || longer.whole;
    return shorter.whole && longer.prefixed;
}

bool ShareRoot(const std::vector<Core>& a, const std::vector<Core>& b) {
    return std::any_of(a.begin(), a.end(), [&](const Core& x) {
        return std::any_of(b.begin(), b.end(), [&](const Core& y) { return ShareRoot(x, y); });
    });
}

// A root opens a word after a prefix or a combining form as well as at its start, so a word less
// one of these opens with it: CONURBATION and URBAN, UNCONSCIONABLE and CONSCIENCE, REACTION and
// ACTIVE, SUBFAMILIES and FAMILY.
constexpr std::string_view kRootPrefixes[] = {"un",  "in",   "im",    "ir",    "il",    "dis",   "de",  "re",  "non",
                                              "mis", "over", "under", "pre",   "en",    "em",    "out", "con", "com",
                                              "ex",  "sub",  "pro",   "inter", "trans", "super", "anti"};
// A combining form of this many letters ends in i or o: AGRI- and CULTIVATING, CYTO- and PROTO-.
constexpr std::size_t kShortestCombiningForm = 4;
constexpr std::size_t kLongestCombiningForm = 5;
constexpr std::string_view kCombiningFormEnds = "io";

// What is left after a prefix or a combining form opens a root only where a root is left before
// its ending: SYNDICATION and PUBLICATION share no more than -CATION, while URB is left of
// CONURBATION.
constexpr std::string_view kEndings[] = {"ation", "ition", "tion", "sion", "ion", "ment", "ness", "able", "ible",
                                         "ity",   "ance",  "ence", "ous",  "ive", "ing",  "al",   "ic"};

bool KeepsARoot(std::string_view rest) {
    std::size_t longest = 0;
    for (std::string_view ending : kEndings)
        if (rest.ends_with(ending)) longest = std::max(longest, ending.size());
    return rest.size() >= longest + kShortestCore;
}

void AddRest(const std::string& word, std::size_t cut, std::vector<std::string>& openings) {
    const std::string rest = word.substr(cut);
    if (KeepsARoot(rest)) openings.push_back(rest);
}

// What a root may open: the word's cores (its suffixes off, its stem's spellings) and what is left
// after a prefix or a combining form.
std::vector<std::string> Openings(const std::string& word, const std::vector<Core>& cores) {
    std::vector<std::string> openings;
    for (const Core& core : cores) openings.push_back(core.text);
    for (std::string_view prefix : kRootPrefixes)
        if (word.starts_with(prefix) && word.size() >= prefix.size() + kShortestRemainder)
            AddRest(word, prefix.size(), openings);
    for (std::size_t length = kShortestCombiningForm; length <= kLongestCombiningForm; ++length)
        if (word.size() >= length + kSharedBeginning &&
            kCombiningFormEnds.find(word[length - 1]) != std::string_view::npos)
            AddRest(word, length, openings);
    return openings;
}

bool ShareOpening(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    return std::any_of(a.begin(), a.end(), [&](const std::string& x) {
        return std::any_of(b.begin(), b.end(), [&](const std::string& y) { return ShareBeginning(x, y); });
    });
}

// A run of this many letters that two words share tells when it is a root, not the ending or the
// learned prefix both words happen to take: BERRY of MULBERRY and BLACKBERRY, ABILIT of
// REHABILITATION and DISABILITIES, but not ABILITY of CAPABILITY and PROBABILITY, nor INTER of
// INTERVIEW and INTERNATIONAL.
constexpr std::size_t kSharedRun = 5;
constexpr std::string_view kRunEndings[] = {
    "ability", "ibility", "ation", "ition", "ication", "isation", "ization", "ality", "ity",   "iness", "ness",
    "ment",    "ous",     "ive",   "ative", "ingly",   "ing",     "ism",     "ist",   "istic", "ic",    "ical",
    "ology",   "ologist", "ship",  "able",  "ible",    "ance",    "ence",    "ency",  "ancy",  "tion",  "sion",
    "ion",     "al",      "ial",   "ly",    "ise",     "ize",     "ate",     "ator",  "or",    "er",    "ed",
    "en",      "ure",     "ture",  "itude", "ent",     "ant",     "es",      "s"};
constexpr std::string_view kRunPrefixes[] = {
    "inter",   "intra",  "trans", "super", "under", "counter", "over",  "micro", "macro", "multi",  "hyper",
    "electro", "contra", "extra", "ultra", "photo", "thermo",  "hydro", "semi",  "anti",  "pseudo", "re",
    "dis",     "un",     "in",    "non",   "sub",   "pre",     "con",   "com",   "de",    "ex"};
// A prefix or an ending is one only where this much is left beside it.
constexpr std::size_t kShortestRunRest = 3;
// Endings come off one after another: RELATION and SHIP of RELATIONSHIP.
constexpr std::size_t kEndingsStripped = 3;

std::size_t EndingStart(std::string_view word) {
    for (std::size_t round = 0; round < kEndingsStripped; ++round) {
        std::size_t longest = 0;
        for (std::string_view ending : kRunEndings)
            if (word.ends_with(ending) && word.size() >= ending.size() + kShortestRunRest)
                longest = std::max(longest, ending.size());
        if (longest == 0) break;
        word.remove_suffix(longest);
    }
    return word.size();
}

std::size_t PrefixEnd(std::string_view word) {
    std::size_t end = 0;
    for (std::string_view prefix : kRunPrefixes)
        if (word.starts_with(prefix) && word.size() >= prefix.size() + kShortestRunRest)
            end = std::max(end, prefix.size());
    return end;
}

// The letters of a run at start that lie after the word's prefix and before its endings.
std::size_t RootLetters(std::string_view word, std::size_t start, std::size_t length) {
    const std::size_t from = std::max(start, PrefixEnd(word));
    const std::size_t to = std::min(start + length, EndingStart(word));
    return to > from ? to - from : 0;
}

// A root begins a word, or follows its prefix or a word it is compounded with (BLACK of
// BLACKBERRY); a run that begins inside both words is a rhyme (BRITTLE and LITTLE).
constexpr std::size_t kShortestFirstPart = 3;

bool BeginsAPart(std::string_view word, std::size_t start, const IsWord& isWord) {
    return start == 0 || start == PrefixEnd(word) ||
           (start >= kShortestFirstPart && isWord && isWord(std::string(word.substr(0, start))));
}

bool IsRootRun(std::string_view word, std::size_t start, std::size_t length, const IsWord& isWord) {
    return RootLetters(word, start, length) >= kSharedRun && BeginsAPart(word, start, isWord);
}

bool ShareRun(std::string_view a, std::string_view b, const IsWord& isWord) {
    if (a.size() < kSharedRun || b.size() < kSharedRun) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < b.size(); ++j) {
            if (a[i] != b[j] || (i > 0 && j > 0 && a[i - 1] == b[j - 1])) continue;
            std::size_t length = 0;
            while (i + length < a.size() && j + length < b.size() && a[i + length] == b[j + length]) ++length;
            if (length >= kSharedRun && (IsRootRun(a, i, length, isWord) || IsRootRun(b, j, length, isWord)))
                return true;
        }
    return false;
}

// A root of three letters tells when each word of five letters or more is the root and a known
// suffix, with an inflection or a prefix besides: MOTOR and MOTION, POLES and BIPOLAR.
constexpr std::size_t kStemLetters = 3;
constexpr std::size_t kShortestStemmedWord = 5;
constexpr std::string_view kStemEndings[] = {"or",    "er",  "ion",  "ar",   "e",    "al",  "ic",  "ive", "ure",
                                             "ity",   "ent", "ant",  "ous",  "ile",  "ary", "ory", "ate", "ation",
                                             "ition", "ial", "ency", "ance", "ence", "ing", "ed",  "ish", "ist"};
// Prefixes that leave a word whole (BI- of BIPOLAR); RE- of RELATION is none.
constexpr std::string_view kStemPrefixes[] = {"un", "non", "dis", "bi", "tri"};

void AddThreeLetterStems(std::string_view word, std::vector<std::string>& stems) {
    if (word.size() < kShortestStemmedWord) return;
    std::vector<std::string_view> texts = {word};
    if (word.ends_with('s') && !word.ends_with("ss")) texts.push_back(word.substr(0, word.size() - 1));
    if (word.ends_with("es")) texts.push_back(word.substr(0, word.size() - 2));
    for (std::string_view text : texts)
        for (std::string_view ending : kStemEndings)
            if (text.size() == kStemLetters + ending.size() && text.ends_with(ending))
                stems.emplace_back(text.substr(0, kStemLetters));
}

std::vector<std::string> ThreeLetterStems(const std::string& word) {
    std::vector<std::string> stems;
    AddThreeLetterStems(word, stems);
    for (std::string_view prefix : kStemPrefixes)
        if (word.starts_with(prefix)) AddThreeLetterStems(std::string_view(word).substr(prefix.size()), stems);
    return stems;
}

bool ShareThreeLetterStem(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    return std::any_of(a.begin(), a.end(), [&](const std::string& stem) {
        return !IsOneOf(stem, kLittleWords) && std::find(b.begin(), b.end(), stem) != b.end();
    });
}

// One answer word with what a clue word may not share with it: its forms, its stem, its irregular
// forms, the words derived from it and a number's other word, and the same for the parts of a
// closed compound.
struct AnswerWord {
    std::string word;
    std::vector<std::string> forms;
    std::string stem;
    std::vector<Core> cores;
    std::vector<std::string> openings;
    std::vector<std::string> related;
    std::vector<std::string> stems;
    bool split = false;  // a part of a split that only happens to give two words
};

bool IsTellingWord(const std::string& word) {
    return word.size() >= kShortestTellingWord &&
           std::find(std::begin(kSlightWords), std::end(kSlightWords), word) == std::end(kSlightWords);
}

std::vector<std::string> WordsFrom(const WordsOf& words, const std::string& word) {
    return words ? words(word) : std::vector<std::string>{};
}

std::string_view OtherNumberWord(std::string_view word);

// Words made from one another by a change of vowel, a new ending on a changed stem or a clipping,
// which share too little of their spelling for the other rules and which WordNet does not join:
// HEATEDLY "Hotly", PRIDE ONESELF "Feel proud of", DEPTH "How deep", PUSH-BIKE "A bicycle".
struct ChangedStem {
    std::string_view word;
    std::string_view other;
};
constexpr ChangedStem kChangedStems[] = {
    {"hot", "heat"},          {"proud", "pride"},        {"long", "length"},     {"strong", "strength"},
    {"broad", "breadth"},     {"deep", "depth"},         {"wide", "width"},      {"high", "height"},
    {"foul", "filth"},        {"hale", "health"},        {"whole", "heal"},      {"whole", "health"},
    {"bleed", "blood"},       {"feed", "food"},          {"sell", "sale"},       {"full", "fill"},
    {"gold", "gild"},         {"lose", "loss"},          {"wise", "wisdom"},     {"true", "truth"},
    {"slow", "sloth"},        {"prove", "proof"},        {"live", "life"},       {"grass", "graze"},
    {"glass", "glaze"},       {"choose", "choice"},      {"sit", "seat"},        {"drink", "drench"},
    {"see", "sight"},         {"fly", "flight"},         {"give", "gift"},       {"stink", "stench"},
    {"freeze", "frost"},      {"merry", "mirth"},        {"young", "youth"},     {"lend", "loan"},
    {"die", "dead"},          {"dead", "death"},         {"lease", "lessor"},    {"lease", "lessee"},
    {"matter", "material"},   {"heir", "inherit"},       {"drink", "drunken"},   {"language", "linguistic"},
    {"language", "linguist"}, {"bike", "bicycle"},       {"female", "feminine"}, {"pus", "purulent"},
    {"voice", "vocal"},       {"ambassador", "embassy"},
};

// The changed stems of the word and of what is left of it once its affixes come off (HEATEDLY:
// HEAT, HOT; INSIGHT: SIGHT, SEE).
void AddChangedStems(const std::vector<Core>& cores, std::vector<std::string>& related) {
    for (const Core& core : cores)
        for (const ChangedStem& pair : kChangedStems) {
            if (core.text == pair.word) related.emplace_back(pair.other);
            if (core.text == pair.other) related.emplace_back(pair.word);
        }
}

void AddAnswerWord(const std::string& word, const Lexicon& lexicon, bool split, std::vector<AnswerWord>& words) {
    std::vector<std::string> related = WordsFrom(lexicon.irregularForms, word);
    if (const std::string_view number = OtherNumberWord(word); !split && !number.empty()) related.emplace_back(number);
    const std::vector<std::string> derived = WordsFrom(lexicon.derivedWords, word);
    related.insert(related.end(), derived.begin(), derived.end());
    const std::vector<std::string> variants = WordsFrom(lexicon.spellingVariants, word);
    related.insert(related.end(), variants.begin(), variants.end());
    std::vector<Core> cores = Cores(word);
    AddChangedStems(cores, related);
    std::vector<std::string> openings = Openings(word, cores);
    words.push_back({word, AnswerForms(word), Stem(word), std::move(cores), std::move(openings), std::move(related),
                     ThreeLetterStems(word), split});
}

// A clue word with its forms, the bases of an irregular form among them (SOLD: SELL), and its
// cores, those of the irregular bases counting as words of the text.
struct ClueWord {
    std::string word;
    std::vector<std::string> forms;  // its own first, then its irregular bases
    std::size_t ownForms = 0;
    std::string stem;
    std::vector<Core> cores;
    std::vector<std::string> openings;
    std::vector<std::string> stems;
    std::vector<std::string> derived;  // the words made from it or that it is made from
};

ClueWord MakeClueWord(const std::string& word, const Lexicon& lexicon) {
    ClueWord clueWord{word,
                      Forms(word),
                      0,
                      Stem(word),
                      Cores(word),
                      {},
                      ThreeLetterStems(word),
                      WordsFrom(lexicon.derivedWords, word)};
    clueWord.ownForms = clueWord.forms.size();
    for (const std::string& irregular : WordsFrom(lexicon.irregularForms, word)) {
        clueWord.forms.push_back(irregular);
        AddStripped({irregular, true, false}, kSuffixesStripped, clueWord.cores);
    }
    clueWord.openings = Openings(word, clueWord.cores);
    return clueWord;
}

// The clue word or a regular form of it, not one of its irregular forms or bases.
bool IsOwnForm(const ClueWord& clue, const std::string& word) {
    const auto own = clue.forms.begin() + static_cast<std::ptrdiff_t>(clue.ownForms);
    return word.size() >= kShortestTellingWord && std::find(clue.forms.begin(), own, word) != own;
}

// A strong verb's past participle changes its vowel and adds -N or -EN (SHEAR and SHORN, SPEAK and
// SPOKEN, FREEZE and FROZEN): a word so ending, less the ending, with the same consonants in the
// same order as a core of the other word, at least this many, and the same first letter, is a
// form of it.
constexpr std::size_t kShortestSkeleton = 3;
constexpr std::string_view kParticipleEndings[] = {"en", "n"};
constexpr std::string_view kSkeletonVowels = "aeiouy";

std::string Skeleton(std::string_view word) {
    std::string consonants;
    for (const char letter : word)
        if (kSkeletonVowels.find(letter) == std::string_view::npos) consonants += letter;
    return consonants.size() >= kShortestSkeleton ? std::string(word.substr(0, 1)) + consonants : std::string();
}

// The skeletons of the word's cores and stem.
std::vector<std::string> Skeletons(const std::string& stem, const std::vector<Core>& cores) {
    std::vector<std::string> skeletons = {Skeleton(stem)};
    for (const Core& core : cores) skeletons.push_back(Skeleton(core.text));
    std::erase(skeletons, std::string());
    return skeletons;
}

bool IsStrongParticipleOf(const std::string& participle, const std::vector<std::string>& skeletons) {
    return std::any_of(std::begin(kParticipleEndings), std::end(kParticipleEndings), [&](std::string_view ending) {
        // What is left ends in a consonant: POSITION and FICTION are no participles.
        const std::string_view rest = std::string_view(participle).substr(0, participle.size() - ending.size());
        if (!participle.ends_with(ending) || rest.empty() ||
            kSkeletonVowels.find(rest.back()) != std::string_view::npos)
            return false;
        const std::string skeleton = Skeleton(rest);
        return !skeleton.empty() && std::find(skeletons.begin(), skeletons.end(), skeleton) != skeletons.end();
    });
}

bool IsStrongParticiple(const AnswerWord& answer, const ClueWord& clue) {
    return IsStrongParticipleOf(clue.word, Skeletons(answer.stem, answer.cores)) ||
           IsStrongParticipleOf(answer.word, Skeletons(clue.stem, clue.cores));
}

// A clipping opens the word it is cut from (VIBES "Vibraphone", GYM "Gymnasium"): a word of this
// many letters or more, less a plural's s and a final e, opening a longer word. Only a clue of one
// word, a synonym, is taken for one: in a longer clue, COME and PART open COMPLETE and PARALYSIS.
constexpr std::size_t kShortestClipping = 4;
constexpr std::size_t kShortestClippedOpening = 3;

bool IsClipping(const std::string& clipped, const std::string& word) {
    if (clipped.size() < kShortestClipping || word.size() <= clipped.size()) return false;
    std::string opening = clipped;
    if (opening.ends_with('s')) opening.pop_back();
    if (opening.ends_with('e')) opening.pop_back();
    return opening.size() >= kShortestClippedOpening && word.starts_with(opening);
}

bool Tells(const AnswerWord& answer, const ClueWord& clue, const IsWord& isWord) {
    const auto isClueForm = [&](const std::string& word) {
        return word.size() >= kShortestTellingWord &&
               std::find(clue.forms.begin(), clue.forms.end(), word) != clue.forms.end();
    };
    return (answer.word[0] == clue.word[0] && SameStem(answer.forms, clue.forms)) ||
           (answer.stem.size() >= kShortestTellingWord && answer.stem == clue.stem) ||
           ShareBeginning(answer.word, clue.word) || clue.word.find(answer.word) != std::string::npos ||
           ShareRoot(answer.cores, clue.cores) || ShareOpening(answer.openings, clue.openings) ||
           std::any_of(answer.related.begin(), answer.related.end(), isClueForm) ||
           ShareRun(answer.word, clue.word, isWord) || ShareThreeLetterStem(answer.stems, clue.stems) ||
           IsStrongParticiple(answer, clue) ||
           std::any_of(clue.derived.begin(), clue.derived.end(), [&](const std::string& word) {
               return !answer.split && word.size() >= kShortestTellingWord &&
                      (std::find(answer.forms.begin(), answer.forms.end(), word) != answer.forms.end() ||
                       std::any_of(answer.cores.begin(), answer.cores.end(),
                                   [&](const Core& core) { return core.prefixed && core.text == word; }));
           });
}

// A root of three letters tells where an answer word is the root with no more than a short prefix
// before it (ANION: ION, ANEW: NEW, MEGATON: TON) or a suffix after it (ARTY: ART, RACIST: RAC-,
// TIDAL: TID-); the clue word, or the first word of a closed compound in the clue, is the root or
// the root with a suffix (ARTISTIC, RACE, TIDEWATER). Other endings leave unrelated words apart:
// CANINE and CANAL.
constexpr std::size_t kShortRoot = 3;
constexpr std::string_view kShortRootPrefixes[] = {"a",   "an",   "bi",   "co",   "de",   "ex",   "in",
                                                   "re",  "un",   "non",  "pre",  "mis",  "out",  "sub",
                                                   "tri", "demi", "semi", "hemi", "mega", "kilo", "giga"};
constexpr std::string_view kShortRootSuffixes[] = {"s",   "es", "y",   "ic", "ist",   "ish",   "istic", "e",
                                                   "ied", "ed", "ing", "er", "ative", "ation", "able",  "al"};

std::string ShortRoot(const std::string& clueWord) {
    if (clueWord.size() == kShortRoot) return clueWord;
    if (clueWord.size() > kShortRoot && IsOneOf(std::string_view(clueWord).substr(kShortRoot), kShortRootSuffixes))
        return clueWord.substr(0, kShortRoot);
    return {};
}

bool ShortRootTells(const std::string& clueWord, const std::vector<std::string>& answerWords) {
    const std::string root = ShortRoot(clueWord);
    if (root.empty() || IsOneOf(root, kLittleWords)) return false;
    return std::any_of(answerWords.begin(), answerWords.end(), [&](const std::string& word) {
        if (word.size() <= kShortRoot) return false;
        const std::string_view text(word);
        return (text.starts_with(root) && IsOneOf(text.substr(kShortRoot), kShortRootSuffixes)) ||
               (text.ends_with(root) && IsOneOf(text.substr(0, text.size() - kShortRoot), kShortRootPrefixes));
    });
}

// A clue word this long, or a form of it, hides in the answer's letters only when it is the
// answer's root: FREQUENT in INFREQUENT, LARGE in ENLARGE, SLEEP in ASLEEP.
constexpr std::size_t kShortestHiddenWord = 4;

bool HidesInAnswer(const std::string& letters, const std::vector<std::string>& clueForms, const std::string& clueStem) {
    const auto hides = [&](const std::string& form) {
        return form.size() >= kShortestHiddenWord && letters.find(form) != std::string::npos;
    };
    return hides(clueStem) || std::any_of(clueForms.begin(), clueForms.end(), hides);
}

// The answer's letters in lower case, its blanks, hyphens and apostrophes dropped.
std::string LowerLetters(const std::string& answer) {
    std::string letters;
    for (const std::string& word : TextWords(answer)) letters += word;
    return letters;
}

std::string AnswerLetters(const std::string& answer, const LetterMapping& mapping) {
    std::string letters;
    for (char c : answer)
        if (const unsigned char letter = mapping[static_cast<unsigned char>(c)]) letters += static_cast<char>(letter);
    return letters;
}

bool InsertClues(sqlite3* db, const LetterMapping& mapping, const std::vector<std::string>& answers,
                 const WordNet& wordnet, const WordExclusion& exclusion, const ReviewedSenses& reviewed,
                 const IsWord& inUse, ClueDatabaseCounts& counts, std::string& error) {
    SqlStatement insert(db,
                        "insert or ignore into clue (entryLetters,entryClue,entryNotes,entryComment,entryFull,"
                        "entryCrosswordId,entryModified) values (?,?,'','',?,0,?)");
    if (!insert.IsPrepared()) {
        error = SqlError(db);
        return false;
    }
    // A synonym clues an answer only where the list holds it too, as a word solvers know, and it
    // shows use.
    const std::set<std::string> listed(answers.begin(), answers.end());
    const IsWord known = [&](const std::string& word) { return listed.count(word) > 0 && (!inUse || inUse(word)); };
    for (const std::string& answer : answers) {
        if (exclusion.Excludes(answer)) continue;
        // Answers of the same letters share a row for the same clue: only rows written count.
        std::size_t written = 0;
        for (const std::string& clue : DefinitionClues(answer, wordnet, exclusion, reviewed, known)) {
            if (!insert.Reset() || !insert.Bind(1, AnswerLetters(answer, mapping)) || !insert.Bind(2, clue) ||
                !insert.Bind(3, answer) || !insert.Bind(4, std::string(kDefinitionClueDate)) || !insert.RunToEnd()) {
                error = SqlError(db);
                return false;
            }
            written += static_cast<std::size_t>(SqlChanges(db));
        }
        counts.clues += written;
        if (written > 0) ++counts.answers;
    }
    if (insert.Finish()) return true;
    error = SqlError(db);
    return false;
}

// Asides in parentheses that speak of other words ("(`rick' and `wrick' are British)") are notes,
// not definition, and so is a trade name ("(trade name Kotex)"); the blank before one goes with it.
constexpr std::string_view kTradeNameAside = "(trade name";

std::string WithoutAsides(std::string text) {
    for (std::size_t open = text.find('('); open != std::string::npos; open = text.find('(', open)) {
        const std::size_t close = text.find(')', open);
        if (close == std::string::npos) break;
        if (text.find('`', open) < close || text.compare(open, kTradeNameAside.size(), kTradeNameAside) == 0) {
            const std::size_t from = open > 0 && text[open - 1] == ' ' ? open - 1 : open;
            text.erase(from, close + 1 - from);
            open = from;
        } else {
            open = close;
        }
    }
    return text;
}

// A defining part that ends in these trails off: "...: e.g.", "...such as", "...as in".
constexpr std::string_view kDanglingAbbreviations[] = {"e.g.", "e.g", "i.e.", "i.e"};
constexpr std::string_view kDanglingAfterWord[] = {"as", "in"};

// Words that hedge a definition; with one word after them they are a note, not a definition.
constexpr std::string_view kHedges[] = {"usually",    "often",    "sometimes", "especially",  "typically",
                                        "generally",  "chiefly",  "mainly",    "mostly",      "commonly",
                                        "frequently", "normally", "formerly",  "occasionally"};
constexpr std::size_t kLongestHedgedFragment = 2;
constexpr std::string_view kTaxonomyNotes[] = {"placed", "classified", "included", "considered"};
// A note of where the naturalists put a thing opens with these words before its verb ("In some
// classifications placed in the genus Nerodia", "Formerly classified as"): it never says what the
// thing is.
constexpr std::string_view kTaxonomyNoteOpenings[] = {
    "in", "some", "many", "other", "older", "classifications", "classification", "also", "now"};
bool IsTaxonomyNote(const std::vector<std::string>& words) {
    const auto note =
        std::find_if(words.begin(), words.end(), [](const std::string& word) { return IsOneOf(word, kTaxonomyNotes); });
    return note != words.end() && note != words.begin() && std::all_of(words.begin(), note, [](const std::string& w) {
               return IsOneOf(w, kHedges) || IsOneOf(w, kTaxonomyNoteOpenings);
           });
}

// A finite verb this near the start, before any word that opens a clause, makes a sentence: "meat
// is browned before stewing", "the population is divided into subpopulations".
constexpr std::size_t kSentenceReach = 4;
constexpr std::string_view kFiniteVerbs[] = {"is", "are", "was", "were", "has"};
// A sentence spoken to the reader is an example, though short phrases say it ("You bet"); and a
// label of what the word is said of defines nothing ("As of a photograph").
constexpr std::string_view kAddressedReader = "you";
constexpr std::size_t kLongestAddressedPhrase = 2;
constexpr std::string_view kLabelOpening[] = {"as", "of"};
// A note that says what the word refers to defines nothing of it: "Referring to the degree to which
// a certain quality is present".
constexpr std::string_view kReferring = "referring";
// Words of a label in brackets that says how or how often a word is used, not where.
constexpr std::string_view kRegisterWords[] = {
    "informal",   "formal",     "plural",      "singular",     "usage",     "figurative", "figuratively", "slang",
    "colloquial", "archaic",    "obsolete",    "literary",     "humorous",  "dialect",    "british",      "scottish",
    "irish",      "australian", "canadian",    "chiefly",      "usually",   "often",      "sometimes",    "especially",
    "rare",       "rarely",     "capitalized", "nontechnical", "technical", "used",       "euphemism"};
constexpr std::string_view kClauseOpeners[] = {"who",  "whom", "whose", "which",   "that", "where", "when",
                                               "what", "if",   "as",    "whether", "how",  "why",   "than"};

// Words a gloss uses for a vulgar, slurring or pejorative sense, for an expletive, and for sex acts
// and organs.
constexpr std::string_view kVulgarWords[] = {
    "slur",       "obscene",     "vulgar",       "vulgarism",    "disparaging", "disparagingly", "derogatory",
    "insulting",  "penis",       "vagina",       "vulva",        "genital",     "genitals",      "genitalia",
    "anus",       "anal",        "coitus",       "copulate",     "copulation",  "orgasm",        "masturbation",
    "masturbate", "pornography", "pornographic", "erotic",       "erotica",     "pejorative",    "expletive",
    "expletives", "prostitute",  "prostitutes",  "prostitution", "brothel",     "promiscuity",   "promiscuous"};
constexpr std::pair<std::string_view, std::string_view> kVulgarPairs[] = {
    {"offensive", "term"},
    {"offensive", "terms"},
    {"offensive", "name"},
    {"offensive", "word"},
    {"sometimes", "offensive"},
    {"slang", "for"},
    {"slang", "term"},
    {"slang", "terms"},
    {"sexual", "intercourse"},
    {"sexual", "activity"},
    {"sexual", "activities"},
    {"sexual", "arousal"},
    {"sexual", "gratification"},
    {"sexual", "pleasure"},
    {"sexual", "desire"},
    {"sexual", "stimulation"},
    {"sexual", "intimacy"},
    {"sexually", "arousing"},
    {"street", "name"},
    {"street", "names"},
    {"informal", "intensifiers"},
    // A gloss that calls a person worthless or despicable is an insult, whatever the word.
    {"worthless", "person"},
    {"worthless", "people"},
    {"despicable", "person"},
    {"contemptible", "person"},
    {"stupid", "foolish"}};

// A comparison with no head noun ("Taller than Abronia elliptica", "Smaller than and often
// included in...") is the tail of a sister species' definition; "Larger than normal" defines.
constexpr std::string_view kComparedWord = "than";

bool IsBareComparison(const std::string& definingPart) {
    const std::size_t first = definingPart.find(' ');
    if (first == std::string::npos) return false;
    const std::string_view rest = std::string_view(definingPart).substr(first + 1);
    if (!rest.starts_with(kComparedWord) || rest.size() <= kComparedWord.size() + 1 ||
        rest[kComparedWord.size()] != ' ')
        return false;
    const std::string_view compared = rest.substr(kComparedWord.size() + 1);
    const unsigned char initial = static_cast<unsigned char>(compared[0]);
    return std::isupper(initial) || std::isdigit(initial) || compared.starts_with("and ");
}

// A noun's gloss that opens with "at" defines a phrase the noun stands in ("at the moment":
// "At this time"), not the noun.
constexpr int kNounPart = 0;
constexpr int kVerbPart = 1;
constexpr int kAdjectivePart = 2;
constexpr int kAdverbPart = 3;

// A usage label names a kind of thing in a few words ("of a function or curve"); a longer phrase
// after "of" is a definition ("of a light brown to brownish orange color"), as is one that goes
// on with these ("of or relating to", "of the greatest importance", "of your own free will").
constexpr std::size_t kLongestUsageLabel = 7;
constexpr std::string_view kDefiningAfterOf[] = {"or", "the", "your", "one", "its", "their", "his", "her"};

// What a gloss of each part of speech opens with. An article opens a noun's; "the" before a
// superlative or one of these is an adjective's ("The least possible", "The same throughout").
constexpr std::string_view kArticles[] = {"a", "an", "the"};
constexpr std::string_view kAdjectivalAfterThe[] = {"same", "least", "most", "very", "only"};
constexpr std::string_view kSuperlative = "est";
// An adjective before these or alone glosses an adjective ("Not easy to believe", "Incapable of
// being resisted", "Improper"); these open an adverb's gloss as prepositions do ("Prior to a
// specified time", "Contrary to plan").
constexpr std::string_view kAfterAnAdjective[] = {"of", "to", "and", "or", "in", "for", "with", "enough"};
constexpr std::string_view kPrepositionalAdjectives[] = {"prior",      "contrary",     "due",      "next",
                                                         "close",      "according",    "previous", "subsequent",
                                                         "regardless", "irrespective", "near",     "like"};
// A noun's gloss that opens with where a thing lives or comes from, or with a participle and a
// preposition, names no kind of thing: "Of southern and eastern United States", "Native to eastern
// Asia", "Caused by a flavivirus", "Grown for its thickened edible root", "Eaten fresh as shell
// beans".
constexpr std::string_view kPlaceOpenings[] = {"of", "from"};
constexpr std::string_view kNative = "native";
constexpr std::string_view kPrepositions[] = {
    "by",      "from",       "of",      "with",   "to",      "for",     "in",       "into",   "on",
    "off",     "along",      "since",   "near",   "as",      "at",      "after",    "under",  "throughout",
    "about",   "during",     "over",    "around", "through", "between", "among",    "within", "upon",
    "against", "especially", "chiefly", "mainly", "mostly",  "usually", "primarily"};
constexpr std::string_view kParticipleEnding = "ed";
constexpr std::string_view kPresentParticipleEnding = "ing";
constexpr std::string_view kVerbalEndings[] = {"ing", "ed"};

// Two words or more that each open with a capital name a thing, as a noun does: an adjective glossed "Roman
// Catholic" (BEATIFIED) is given the field its sense holds in, not a definition.
bool IsName(std::string_view text) {
    if (text.find(' ') == std::string_view::npos) return false;
    for (std::size_t at = 0;; ++at) {
        if (std::isupper(static_cast<unsigned char>(text[at])) == 0) return false;
        at = text.find(' ', at);
        if (at == std::string_view::npos) return true;
    }
}

bool IsVerbal(std::string_view word) {
    return std::any_of(std::begin(kVerbalEndings), std::end(kVerbalEndings),
                       [&](std::string_view ending) { return word.ends_with(ending); });
}

// The defining part's text up to its first blank, after a subject label in brackets.
std::string FirstWord(const std::string& definingPart) {
    std::string_view text(definingPart);
    if (text.starts_with('(') && text.find(") ") != std::string_view::npos) text.remove_prefix(text.find(") ") + 2);
    return std::string(text.substr(0, text.find(' ')));
}

// The text of a defining part after a subject label: "(of quantities) imprecise", "Math: determine".
std::string_view TextAfterLabel(std::string_view text) {
    if (text.starts_with('(') && text.find(')') != std::string_view::npos) text.remove_prefix(text.find(')') + 1);
    const std::size_t colon = text.find(": ");
    if (colon != std::string_view::npos && text.substr(0, colon).find(' ') == std::string_view::npos)
        text.remove_prefix(colon + 2);
    return text;
}

std::vector<std::string> WordsAfterLabel(const std::string& definingPart) {
    return TextWords(TextAfterLabel(definingPart));
}

// An irregular form of a verb: SUNG, DUG, EATEN (the exception lists also pair adjectives with
// their comparatives, EASY with EASIER).
bool IsVerbForm(const std::string& word, const SenseCounts& senses, const WordsOf& irregularForms) {
    const std::vector<std::string> bases = WordsFrom(irregularForms, word);
    return std::any_of(bases.begin(), bases.end(),
                       [&](const std::string& base) { return senses(base, kVerbPart) > 0; });
}

bool MainlyAdjective(const std::string& word, const SenseCounts& senses) {
    return senses(word, kAdjectivePart) > senses(word, kAdverbPart) && !word.ends_with("ly") && !IsVerbal(word) &&
           !IsOneOf(word, kPrepositionalAdjectives) && !IsOneOf(word, kPrepositions);
}

bool AdjectiveGlossesAdverb(const std::vector<std::string>& words, const SenseCounts& senses) {
    const std::size_t at = words[0] == "not" ? 1 : 0;
    if (at >= words.size() || !MainlyAdjective(words[at], senses)) return false;
    return at + 1 == words.size() || IsOneOf(words[at + 1], kAfterAnAdjective);
}

bool OnlyANoun(const std::string& word, const SenseCounts& senses, const WordsOf& irregularForms) {
    return senses(word, kNounPart) > 0 && senses(word, kVerbPart) == 0 && senses(word, kAdjectivePart) == 0 &&
           senses(word, kAdverbPart) == 0 && !IsVerbal(word) && !IsVerbForm(word, senses, irregularForms) &&
           !IsOneOf(word, kPrepositions);
}

bool NounGlossesAdjective(const std::vector<std::string>& words, const SenseCounts& senses,
                          const WordsOf& irregularForms) {
    if (words[0] == "a" || words[0] == "an") return true;
    if (words[0] == "the")
        return words.size() < 2 || (!words[1].ends_with(kSuperlative) && !IsOneOf(words[1], kAdjectivalAfterThe));
    return OnlyANoun(words[0], senses, irregularForms);
}

// An adjective's gloss that is only a usage label names what the word is said of and no quality:
// "Of persons", "Of weather or climate", "Of reasoning"; "Of great mass", "Of or relating to
// cats", "Of communication that proceeds rapidly" and "Of blush color" define.
constexpr std::size_t kLongestBareLabel = 4;
constexpr std::string_view kColorWords[] = {"color", "colour"};

bool IsBareUsageLabel(const std::string& definingPart, const std::vector<std::string>& words,
                      const SenseCounts& senses) {
    if (!definingPart.starts_with("Of ") || words.size() < 2 || words.size() > kLongestBareLabel ||
        IsOneOf(words[1], kDefiningAfterOf) || IsOneOf(words.back(), kColorWords))
        return false;
    return std::none_of(words.begin() + 1, words.end(), [&](const std::string& word) {
        return IsOneOf(word, kClauseOpeners) || senses(word, kAdjectivePart) > senses(word, kNounPart);
    });
}

// The most noun senses of the word or of a base it is a plural of.
std::size_t NounSenses(const std::string& word, const SenseCounts& senses) {
    std::size_t most = senses(word, kNounPart);
    for (const std::string& base : BaseForms(word, kNounPart)) most = std::max(most, senses(base, kNounPart));
    return most;
}

bool IsNoun(const std::string& word, const SenseCounts& senses) { return NounSenses(word, senses) > 0; }

bool IsPastParticiple(const std::string& word, const SenseCounts& senses, const WordsOf& irregularForms) {
    return (word.ends_with(kParticipleEnding) || IsVerbForm(word, senses, irregularForms)) &&
           !word.ends_with(kPresentParticipleEnding) && !IsNoun(word, senses);
}

// The participle may take one word that is no noun before its preposition: "Eaten fresh as".
// A noun glossed by an adjective and its complement, by a cause or by a verb's infinitive names no
// kind of thing either: "Free from obscurity", "Devoid of passion", "Similar to Tilletia caries",
// "Causing to become limp", "To break off a military action". The adjective is one mainly:
// "Perennial of Europe" and "Sound of rapid vibration" name one.
constexpr std::size_t kAdjectiveShare = 4;
constexpr std::string_view kAdjectiveComplements[] = {"of", "to", "in", "for", "with", "from"};
constexpr std::string_view kCausing = "causing";
constexpr std::string_view kInfinitive = "to";
// A verb of what a thing holds opens no definition of the thing: "Comprises genera Hamamelis...",
// "Consists of one carpel"; its participle glosses the adjective a noun is made from (GREASINESS
// "Consisting of or covered with oil").
constexpr std::string_view kHoldingVerbs[] = {"comprises",  "consists",   "contains",  "includes",
                                              "comprising", "consisting", "containing"};
// Nor does where a living thing is met or what it does there: "Occurs in some mollusks...",
// "Ranges from Central America to...", "Found in shallow waters off the coast of Florida" (FOUND is
// a noun too, so it passes for no participle).
constexpr std::string_view kHabitVerbs[] = {"occurs", "lives", "inhabits", "ranges", "breeds", "feeds", "found"};
// Nor does what the thing has or does, with no kind of thing before it: "With handle and usually
// cylindrical", "Practices one branch of medicine".
constexpr std::string_view kFeatureOpenings[] = {"with", "without", "having", "practices"};

// Quantities and comparisons open a noun's gloss as adjectives do: "All of the offspring",
// "Larger of two tall birds", "One to whom something is addressed".
constexpr std::string_view kQuantities[] = {"all",   "larger", "smaller", "most",    "many",    "some", "half",
                                            "each",  "any",    "both",    "either",  "neither", "more", "less",
                                            "fewer", "longer", "shorter", "several", "one"};

// A range of two adjectives ("Small to medium-sized tree", "Dry to sweet amber wine") opens a noun
// phrase.
bool OpensARange(const std::vector<std::string>& words, const SenseCounts& senses) {
    return words.size() > 2 && words[1] == "to" && senses(words[2], kAdjectivePart) > 0;
}

// Before "to" and a noun an adjective that is one mainly takes its complement, where a noun takes an
// infinitive: "Contrary to conscience or morality", but "Right to vote", "Signal to turn the lights out".
bool TakesAComplementOfTo(const std::vector<std::string>& words, const SenseCounts& senses) {
    return words.size() > 2 && words[1] == kInfinitive && senses(words[2], kVerbPart) == 0;
}

bool IsAdjectiveHead(const std::string& firstWord, const std::vector<std::string>& words, const SenseCounts& senses) {
    const std::string& head = words[0];
    const std::size_t adjective = senses(head, kAdjectivePart);
    const std::size_t share = TakesAComplementOfTo(words, senses) ? 1 : kAdjectiveShare;
    if (adjective <= share * NounSenses(head, senses) || adjective <= senses(head, kAdverbPart) ||
        head.ends_with("ly") || IsVerbal(head) || IsOneOf(head, kPrepositions) || IsOneOf(head, kQuantities) ||
        firstWord.find_first_of("-0123456789") != std::string::npos || OpensARange(words, senses))
        return false;
    return words.size() == 1 || IsOneOf(words[1], kAdjectiveComplements);
}

// A noun's gloss that opens with a preposition is an adverb's or an adjective's: "In a decomposed
// state", "Beyond human control or responsibility", "Before any deductions". A phrase closed by a comma
// or a colon sets the scene for the noun phrase after it: "In a vessel with two hulls, an enclosed area".
// "Of", "from", "to", "with" and "at" are read on their own terms; "down" and "past" open noun phrases.
constexpr std::string_view kAdverbialPrepositions[] = {
    "in",         "on",     "by",      "about",   "before",  "after",  "beyond", "under",
    "among",      "below",  "beneath", "between", "near",    "inside", "out",    "over",
    "through",    "within", "during",  "against", "upon",    "into",   "across", "behind",
    "throughout", "toward", "towards", "until",   "despite", "amid",   "beside", "via"};

bool OpensAnAdverbialPhrase(std::string_view text, const std::vector<std::string>& words) {
    return IsOneOf(words[0], kAdverbialPrepositions) && text.find_first_of(",:") == std::string_view::npos;
}

// A noun's gloss of nothing but adjectives, adverbs and the words that join them glosses the
// adjective the noun is made from: "Intentionally vague or ambiguous", "Not mentally or physically
// healthy", "Less than adequate". A word that is a noun too, or a gerund, may head a noun phrase.
constexpr std::string_view kJoiningWords[] = {"and", "or", "but", "nor", "not", "than"};

bool IsOnlyAModifier(const std::string& word, const SenseCounts& senses) {
    return (senses(word, kAdjectivePart) > 0 || senses(word, kAdverbPart) > 0) && !IsNoun(word, senses) &&
           !word.ends_with(kPresentParticipleEnding);
}

bool HoldsOnlyModifiers(const std::vector<std::string>& words, const SenseCounts& senses) {
    return std::all_of(words.begin(), words.end(), [&](const std::string& word) {
        return IsOneOf(word, kJoiningWords) || IsOnlyAModifier(word, senses);
    });
}

bool NamesNoKind(const std::string& firstWord, const std::vector<std::string>& words, const SenseCounts& senses,
                 const WordsOf& irregularForms) {
    if (IsOneOf(words[0], kPlaceOpenings) || words[0] == kCausing || words[0] == kInfinitive ||
        IsOneOf(words[0], kHoldingVerbs) || IsOneOf(words[0], kHabitVerbs) || IsOneOf(words[0], kFeatureOpenings) ||
        IsAdjectiveHead(firstWord, words, senses))
        return true;
    if (words.size() < 2) return false;
    if (words[0] == kNative) return words[1] == "to";
    // An adverb may come first: "Widely distributed between the Mississippi and the Rockies".
    const bool adverb = words[0].ends_with("ly") && senses(words[0], kAdverbPart) > 0 && !IsOneOf(words[0], kHedges);
    const std::size_t participle = adverb && words.size() > 2 ? 1 : 0;
    if (!IsPastParticiple(words[participle], senses, irregularForms)) return false;
    std::size_t at = participle + 1;
    if (!IsOneOf(words[at], kPrepositions) && !IsNoun(words[at], senses) && words.size() > at + 1) ++at;
    return IsOneOf(words[at], kPrepositions);
}

// A gloss may open with a note on which of the word's senses it gives ("primarily temporal sense;
// being or indicating a relatively great duration", "temporal sense; intermediate between past and
// future", "extended meanings; ..."): the definition follows it. NOUS "common sense" is a definition.
std::string WithoutSenseNote(const std::string& text) {
    static const std::regex note(
        R"(^ *(?:(?:(?:primarily|chiefly|mainly) \w+|\w+al) sense|extended meanings?); *(.*)$)", std::regex::icase);
    std::smatch match;
    return std::regex_match(text, match, note) ? match[1].str() : text;
}

// A note that only places a plant in a genus or a family says nothing a solver can reach: "Any of
// several plants of the genus Baptisia", "A plant of the genus Valerianella", nor does one feature of
// it after "having" ("A plant of the genus Besseya having fluffy spikes of flowers"). A clause or a
// participle tells what the plant does ("having flowers that open in late afternoon", "having fleshy
// roots yielding a nutritious starch"), and a word for a kind of plant says what it is ("Any of
// several trees of the genus Populus").
constexpr std::string_view kFeatureTail = " having ";
bool IsGenusNote(const std::string& definingPart) {
    static const std::regex note(
        R"(^(?:An? |Any |Any of (?:several|various|numerous|many) )plants? of the (?:genus|family) [A-Z][a-z]+(.*)$)");
    std::smatch match;
    if (!std::regex_match(definingPart, match, note)) return false;
    const std::string tail = match[1].str();
    if (tail.empty()) return true;
    if (!tail.starts_with(kFeatureTail)) return false;
    const std::vector<std::string> words = TextWords(tail);
    return std::none_of(words.begin() + 1, words.end(), [](const std::string& word) {
        return IsOneOf(word, kClauseOpeners) || word.ends_with(kPresentParticipleEnding);
    });
}

// A region named by the states it takes in is a note on a place's name, not what the compass word
// means: "Of a region of the United States generally including Kentucky, West Virginia" says
// nothing of EAST-CENTRAL a solver can reach, and its list is cut short.
bool IsRegionNote(const std::string& definingPart) {
    static const std::regex note(R"(^Of (?:a|the) region of .+ (?:generally|usually|often) including .+$)");
    return std::regex_match(definingPart, note);
}

bool DefinesAPhrase(const WordNet::Synset& synset) {
    return synset.part == kNounPart && synset.gloss.starts_with("at ");
}

}  // namespace

std::string DefiningPart(const std::string& gloss) {
    std::string text = WithoutAsides(gloss.substr(0, gloss.find('"')));
    text = WithoutSenseNote(text);
    text = text.substr(0, std::min(text.find('`'), text.find(';')));
    const auto trailing = [](char c) { return c == ' ' || c == ';' || c == ':' || c == ',' || c == '('; };
    while (!text.empty() && trailing(text.back())) text.pop_back();
    const std::size_t first = text.find_first_not_of(' ');
    text.erase(0, first == std::string::npos ? text.size() : first);
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

bool IsFragment(const std::string& definingPart) {
    const std::vector<std::string> words = TextWords(definingPart);
    if (words.empty()) return true;
    const bool hedged = IsOneOf(words[0], kHedges);
    if (words[0] == "used" || (hedged && words.size() <= kLongestHedgedFragment) || IsBareComparison(definingPart) ||
        (words.size() > 1 && words[0] == kReferring && words[1] == "to"))
        return true;
    if ((hedged && words[1] == "used") || IsTaxonomyNote(words) || IsGenusNote(definingPart) ||
        IsRegionNote(definingPart))
        return true;
    if ((words[0] == kAddressedReader && words.size() > kLongestAddressedPhrase) ||
        (words.size() >= std::size(kLabelOpening) &&
         std::equal(std::begin(kLabelOpening), std::end(kLabelOpening), words.begin())))
        return true;
    for (std::size_t at = 1; at < words.size() && at <= kSentenceReach; ++at) {
        if (IsOneOf(words[at], kClauseOpeners)) return false;
        if (IsOneOf(words[at], kFiniteVerbs)) return true;
    }
    return false;
}

bool ReadsAsAnotherPart(const std::string& definingPart, int part, const SenseCounts& senses,
                        const WordsOf& irregularForms) {
    const std::vector<std::string> words = WordsAfterLabel(definingPart);
    if (words.empty()) return false;
    if (part != kNounPart && IsName(definingPart)) return true;
    switch (part) {
        case kNounPart:
            return OpensAnAdverbialPhrase(TextAfterLabel(definingPart), words) || HoldsOnlyModifiers(words, senses) ||
                   NamesNoKind(FirstWord(definingPart), words, senses, irregularForms);
        case kVerbPart:
            return IsOneOf(words[0], kArticles);
        case kAdjectivePart:
            return NounGlossesAdjective(words, senses, irregularForms) || IsBareUsageLabel(definingPart, words, senses);
        case kAdverbPart:
            return IsOneOf(words[0], kArticles) || AdjectiveGlossesAdverb(words, senses);
        default:
            return false;
    }
}

bool IsCutShort(const std::string& gloss) {
    const std::string text = WithoutAsides(gloss.substr(0, gloss.find('"')));
    if (text.find('`') < text.find(';')) return true;
    const std::string definingPart = DefiningPart(gloss);
    const std::vector<std::string> words = TextWords(definingPart);
    if (words.empty()) return false;
    const std::string_view part(definingPart);
    const std::size_t last = words.size() - 1;
    return std::count(part.begin(), part.end(), '(') > std::count(part.begin(), part.end(), ')') ||
           IsOneOf(words[last], kArticles) ||
           std::any_of(std::begin(kDanglingAbbreviations), std::end(kDanglingAbbreviations),
                       [&](std::string_view end) { return part.ends_with(end); }) ||
           (last > 0 && IsOneOf(words[last], kDanglingAfterWord) &&
            (words[last - 1] == "such" || words[last - 1] == "as"));
}

bool IsVulgarGloss(const std::string& gloss) {
    const std::vector<std::string> words = TextWords(gloss);
    for (std::size_t at = 0; at < words.size(); ++at) {
        if (IsOneOf(words[at], kVulgarWords)) return true;
        if (at + 1 == words.size()) break;
        for (const auto& [first, second] : kVulgarPairs)
            if (words[at] == first && words[at + 1] == second) return true;
    }
    return false;
}

void ReviewedSenses::Add(std::vector<std::pair<std::string, std::string>> senses) {
    for (auto& [key, opening] : senses) senses_.emplace(std::move(key), std::move(opening));
}

bool ReviewedSenses::Names(const std::string& answer, const std::string& gloss) const {
    const auto [first, last] = senses_.equal_range(WordNetLemmaKey(answer));
    return std::any_of(first, last, [&](const auto& sense) {
        return sense.second == kEverySense || gloss.compare(0, sense.second.size(), sense.second) == 0;
    });
}

bool ReviewedSenses::NamesEverySense(const std::string& answer) const {
    const auto [first, last] = senses_.equal_range(WordNetLemmaKey(answer));
    return std::any_of(first, last, [](const auto& sense) { return sense.second == kEverySense; });
}

std::vector<std::string> ReviewedSenses::WordsStruckWhole() const {
    std::vector<std::string> words;
    for (const auto& [key, opening] : senses_)
        if (opening == kEverySense) words.push_back(key);
    return words;
}

namespace {

std::vector<std::pair<std::string, std::string>> ReviewedLines(std::istream& in) {
    std::vector<std::pair<std::string, std::string>> senses;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t colon = line.find(": ");
        if (line.empty() || line[0] == '#' || colon == std::string::npos) continue;
        senses.emplace_back(WordNetLemmaKey(line.substr(0, colon)), line.substr(colon + 2));
    }
    return senses;
}

}  // namespace

ReviewedSenses ParseReviewedSenses(std::istream& in) {
    ReviewedSenses reviewed;
    reviewed.Add(ReviewedLines(in));
    return reviewed;
}

bool ReadReviewedSenses(const std::string& path, ReviewedSenses& senses) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<std::pair<std::string, std::string>> lines = ReviewedLines(in);
    if (in.bad()) return false;
    senses.Add(std::move(lines));
    return true;
}

namespace {

// An answer word of two or three letters and no vowel is an abbreviation (SQ, FT, CT); a clue word
// that opens with its first letter and holds its letters in order spells it out (SQUARE, FOOT).
constexpr std::size_t kLongestAbbreviation = 3;
constexpr std::string_view kVowels = "aeiouy";

bool SpellsOut(const std::string& clueWord, const std::vector<std::string>& answerWords) {
    return std::any_of(answerWords.begin(), answerWords.end(), [&](const std::string& word) {
        if (word.size() < 2 || word.size() > kLongestAbbreviation || word.find_first_of(kVowels) != std::string::npos ||
            clueWord.size() <= word.size() || clueWord[0] != word[0])
            return false;
        std::size_t at = 0;
        for (char letter : word) {
            at = clueWord.find(letter, at);
            if (at == std::string::npos) return false;
            ++at;
        }
        return true;
    });
}

// A closed compound in the clue names what its last word names: PACK of BACKPACK tells PACKER,
// PLANE of AIRPLANE tells DEPLANE. The head tells only by opening the answer word, with or without
// a prefix, or by being a form of it: THING of SOMETHING is no THINNING, nor MINES of DETERMINES
// any MIND, and WELL of FAREWELL shares no more than BETTER with GOOD.
constexpr std::size_t kShortestHead = 4;

bool HeadTells(const AnswerWord& answer, const ClueWord& head) {
    std::vector<std::string> heads = BaseForms(head.word);
    heads.push_back(head.word);
    const auto opensWith = [&](const std::string& text) {
        return std::any_of(heads.begin(), heads.end(), [&](const std::string& form) {
            return form.size() >= kShortestHead && text.starts_with(form);
        });
    };
    return std::any_of(answer.forms.begin(), answer.forms.end(), opensWith) ||
           std::any_of(answer.openings.begin(), answer.openings.end(), opensWith) ||
           std::any_of(answer.related.begin(), answer.related.end(),
                       [&](const std::string& word) { return IsOwnForm(head, word); });
}

// The first word and the head of a closed compound, or nothing where the word is none; the head
// may be an irregular form (BEDRIDDEN: BED, RIDDEN).
struct CompoundParts {
    std::string first;
    std::string head;
};

CompoundParts SplitCompound(const std::string& word, const Lexicon& lexicon) {
    if (!lexicon.isWord) return {};
    const auto isHead = [&](const std::string& head) {
        const std::vector<std::string> bases = WordsFrom(lexicon.irregularForms, head);
        return lexicon.isWord(head) || std::any_of(bases.begin(), bases.end(), lexicon.isWord);
    };
    for (std::size_t at = kShortestCompoundPart; at + kShortestHead <= word.size(); ++at) {
        std::string first = word.substr(0, at);
        std::string head = word.substr(at);
        if (lexicon.isWord(first) && isHead(head)) return {std::move(first), std::move(head)};
    }
    return {};
}

// Whether the word is the part joined to a rest, before or after it, that passes the test, which
// is told whether the part leads.
using RestTest = std::function<bool(const std::string& rest, bool partLeads)>;

bool JoinsPart(std::string_view word, std::string_view part, const RestTest& restTells) {
    return (word.starts_with(part) && restTells(std::string(word.substr(part.size())), true)) ||
           (word.ends_with(part) && restTells(std::string(word.substr(0, word.size() - part.size())), false));
}

// A phrase's word of two letters tells when a clue word is it and another word: UP of GO UP in
// "upward", IN of IN-TRAY in "incoming", ON of FROWN ON in "upon".
bool JoinsShortPhraseWord(const std::string& clueWord, const std::vector<std::string>& answerWords,
                          const IsWord& isWord) {
    constexpr std::size_t kShortPhraseWord = 2;
    if (!isWord) return false;
    return std::any_of(answerWords.begin(), answerWords.end(), [&](const std::string& word) {
        return word.size() == kShortPhraseWord && clueWord.size() >= 2 * kShortPhraseWord &&
               JoinsPart(clueWord, word, [&](const std::string& rest, bool) { return isWord(rest); });
    });
}

// A particle in the clue tells an answer word it opens before another word (UPHOLD "Stand up for",
// BYWORD "… by …") or that ends in UP (ROUNDUP), or that it joins to a place adverb (THEREIN "In
// that"). Other words end in ON and BY by chance (LOTION, HOBBY), and IN and TO join so many words
// by chance that only the adverbs count for them.
constexpr std::string_view kLeadingParticles[] = {"up", "on", "by"};
constexpr std::string_view kTrailingParticle = "up";
constexpr std::string_view kPlaceAdverbs[] = {"here", "there", "where"};

bool JoinsClueParticle(const std::string& clueWord, const std::vector<std::string>& answerWords, const IsWord& isWord) {
    constexpr std::size_t kParticle = 2;
    if (clueWord.size() != kParticle || !isWord) return false;
    const RestTest restTells = [&](const std::string& rest, bool particleLeads) {
        const bool joins = particleLeads ? IsOneOf(clueWord, kLeadingParticles) : clueWord == kTrailingParticle;
        return IsOneOf(rest, kPlaceAdverbs) || (joins && isWord(rest));
    };
    return std::any_of(answerWords.begin(), answerWords.end(), [&](const std::string& word) {
        return word.size() >= kParticle + kShortestCompoundPart && JoinsPart(word, clueWord, restTells);
    });
}

// A genus, family or order named in the clue tells an answer word it opens with, in its first
// three letters or its first three consonants: LARCH "… of the genus Larix", TREFOIL "… of the
// genus Trifolium".
constexpr std::size_t kTaxonLetters = 3;

std::string FirstConsonants(std::string_view word) {
    std::string consonants;
    for (char letter : word)
        if (kVowels.find(letter) == std::string_view::npos && consonants.size() < kTaxonLetters) consonants += letter;
    return consonants;
}

bool NamesAnswersTaxon(const std::string& clue, const std::vector<std::string>& answerWords) {
    static const std::regex taxon(R"(\b(?:genus|family|order) ([A-Z][a-z]+))");
    for (std::sregex_iterator at(clue.begin(), clue.end(), taxon), end; at != end; ++at) {
        std::string name = (*at)[1].str();
        name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
        const std::string nameConsonants = FirstConsonants(name);
        const bool tells = std::any_of(answerWords.begin(), answerWords.end(), [&](const std::string& word) {
            if (word.size() <= kTaxonLetters || word[0] != name[0]) return false;
            const std::string consonants = FirstConsonants(word);
            return word.compare(0, kTaxonLetters, name, 0, kTaxonLetters) == 0 ||
                   (consonants.size() == kTaxonLetters && consonants == nameConsonants);
        });
        if (tells) return true;
    }
    return false;
}

// Words of one synset that differ by one letter changed, added or dropped, or by two letters side
// by side in the other order, are spellings of one word (DISC and DISK, COLOUR and COLOR, FIBRE and
// FIBER), where they are this long.
constexpr std::size_t kShortestVariant = 4;

bool DifferByOneLetter(std::string_view a, std::string_view b) {
    if (a.size() < b.size()) std::swap(a, b);
    if (a.size() - b.size() > 1) return false;
    const auto [left, right] = std::mismatch(b.begin(), b.end(), a.begin());
    const std::size_t at = static_cast<std::size_t>(left - b.begin());
    if (at == b.size()) return a.size() != b.size();
    const std::size_t skip = a.size() == b.size() ? 1 : 0;
    return a.substr(at + 1) == b.substr(at + skip);
}

bool DifferByTwoLettersSwapped(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    const auto at = static_cast<std::size_t>(std::mismatch(a.begin(), a.end(), b.begin()).first - a.begin());
    return at + 1 < a.size() && a[at] == b[at + 1] && a[at + 1] == b[at] && a.substr(at + 2) == b.substr(at + 2);
}

std::vector<std::string> SpellingVariants(const std::string& word, const WordNet& wordnet) {
    std::vector<std::string> variants;
    if (word.size() < kShortestVariant) return variants;
    for (const WordNet::Sense& sense : wordnet.Senses(word))
        for (const std::string& other : sense.synset->words) {
            const std::string lower = LowerLetters(other);
            if (lower.size() == other.size() && lower != word &&
                (DifferByOneLetter(lower, word) || DifferByTwoLettersSwapped(lower, word)) &&
                std::find(variants.begin(), variants.end(), lower) == variants.end())
                variants.push_back(lower);
        }
    return variants;
}

}  // namespace

Lexicon WordNetLexicon(const WordNet& wordnet) {
    return {[&wordnet](const std::string& word) { return WordNetKnows(word, wordnet); },
            [&wordnet](const std::string& word) { return wordnet.IrregularForms(word); },
            [&wordnet](const std::string& word) { return wordnet.DerivedWords(word); },
            [&wordnet](const std::string& word) { return SpellingVariants(word, wordnet); }};
}

SenseCounts WordNetSenseCounts(const WordNet& wordnet) {
    return [&wordnet](const std::string& word, int part) {
        const std::vector<WordNet::Sense> senses = wordnet.Senses(word);
        return static_cast<std::size_t>(std::count_if(
            senses.begin(), senses.end(), [&](const WordNet::Sense& sense) { return sense.synset->part == part; }));
    };
}

namespace {

// Number words and the values they name, cardinal and ordinal, so that a clue that writes the
// answer's number in figures ("12 items" for TWELVE, "Position 20" for TWENTIETH) gives it away.
struct NumberWord {
    std::string_view cardinal;
    std::string_view ordinal;
    long value;
};
constexpr NumberWord kNumberWords[] = {
    {"one", "first", 1},
    {"two", "second", 2},
    {"three", "third", 3},
    {"four", "fourth", 4},
    {"five", "fifth", 5},
    {"six", "sixth", 6},
    {"seven", "seventh", 7},
    {"eight", "eighth", 8},
    {"nine", "ninth", 9},
    {"ten", "tenth", 10},
    {"eleven", "eleventh", 11},
    {"twelve", "twelfth", 12},
    {"thirteen", "thirteenth", 13},
    {"fourteen", "fourteenth", 14},
    {"fifteen", "fifteenth", 15},
    {"sixteen", "sixteenth", 16},
    {"seventeen", "seventeenth", 17},
    {"eighteen", "eighteenth", 18},
    {"nineteen", "nineteenth", 19},
    {"twenty", "twentieth", 20},
    {"thirty", "thirtieth", 30},
    {"forty", "fortieth", 40},
    {"fifty", "fiftieth", 50},
    {"sixty", "sixtieth", 60},
    {"seventy", "seventieth", 70},
    {"eighty", "eightieth", 80},
    {"ninety", "ninetieth", 90},
    {"hundred", "hundredth", 100},
    {"thousand", "thousandth", 1000},
    {"million", "millionth", 1000000},
    {"billion", "billionth", 1000000000},
    {"dozen", "", 12},
};
// A hyphened number pairs a ten from twenty on with a unit (TWENTY-ONE, NINETY-NINTH).
constexpr long kTen = 10;
constexpr long kFirstPairedTen = 20;
constexpr long kHundred = 100;
// The decades of a life are their ten's word with -IES for its -Y (THIRTY, THIRTIES).
constexpr std::string_view kDecadesEnding = "ies";
constexpr long kNotANumber = -1;

long NumberWordValue(std::string_view word) {
    for (const NumberWord& number : kNumberWords)
        if (word == number.cardinal || (!number.ordinal.empty() && word == number.ordinal)) return number.value;
    return kNotANumber;
}

// The other of a number's two words where they are plainly one word (THIRD and THREE, FIFTH and
// FIVE); ONE and FIRST, TWO and SECOND are words apart.
std::string_view OtherNumberWord(std::string_view word) {
    constexpr long kFirstAlike = 3;
    for (const NumberWord& number : kNumberWords) {
        if (number.value < kFirstAlike || number.ordinal.empty()) continue;
        if (word == number.cardinal) return number.ordinal;
        if (word == number.ordinal) return number.cardinal;
    }
    return {};
}

// The value a number word or a hyphened pair of them names; the decades of a life are named for
// their first year (THIRTIES "between 30 and 40").
long NumberValue(const std::string& answer) {
    const std::string key = WordNetLemmaKey(answer);
    const std::size_t hyphen = key.find('-');
    if (hyphen == std::string::npos && key.ends_with(kDecadesEnding)) {
        const long tens = NumberWordValue(key.substr(0, key.size() - kDecadesEnding.size()) + 'y');
        return tens >= kFirstPairedTen && tens < kHundred ? tens : kNotANumber;
    }
    if (hyphen == std::string::npos) return NumberWordValue(key);
    const long tens = NumberWordValue(std::string_view(key).substr(0, hyphen));
    const long unit = NumberWordValue(std::string_view(key).substr(hyphen + 1));
    const bool pairs = tens >= kFirstPairedTen && tens < kHundred && tens % kTen == 0 && unit >= 1 && unit < kTen;
    return pairs ? tens + unit : kNotANumber;
}

// Whether the text writes the value in figures, with or without thousands commas; a figure in a
// fraction (1/60 of a minute) writes no number of its own.
bool WritesInFigures(const std::string& text, long value) {
    static const std::regex figures(R"(\d{1,3}(?:,\d{3})+|\d+)");
    const std::string written = std::to_string(value);
    for (std::sregex_iterator at(text.begin(), text.end(), figures), end; at != end; ++at) {
        const std::size_t from = static_cast<std::size_t>(at->position());
        const std::size_t to = from + static_cast<std::size_t>(at->length());
        if ((from > 0 && text[from - 1] == '/') || (to < text.size() && text[to] == '/')) continue;
        std::string digits = at->str();
        std::erase(digits, ',');
        if (digits == written) return true;
    }
    return false;
}

// An answer's words with what a clue word may not share with them.
struct AnswerParts {
    std::vector<std::string> texts;
    std::vector<AnswerWord> words;
    std::string letters;
};

AnswerParts MakeAnswerParts(const std::string& answer, const Lexicon& lexicon) {
    AnswerParts parts{TextWords(answer), {}, LowerLetters(answer)};
    for (const std::string& word : parts.texts) {
        if (!IsTellingWord(word)) continue;
        AddAnswerWord(word, lexicon, false, parts.words);
        for (std::size_t at = kShortestCompoundPart; at + kShortestCompoundPart <= word.size(); ++at) {
            const std::string first = word.substr(0, at);
            const std::string second = word.substr(at);
            if (!lexicon.isWord || !lexicon.isWord(first) || !lexicon.isWord(second)) continue;
            // A split that only happens to give two words (CON and SONANT) must not bring in
            // what they are derived from.
            for (const std::string& part : {first, second})
                if (IsTellingWord(part)) AddAnswerWord(part, Lexicon{}, true, parts.words);
        }
    }
    return parts;
}

bool WordTells(const std::string& word, const AnswerParts& answer, const Lexicon& lexicon) {
    const ClueWord clueWord = MakeClueWord(word, lexicon);
    // The clue word's changed stem hides in the answer as the word itself would: ELONGATION "…
    // length".
    std::vector<std::string> changedStems;
    AddChangedStems(clueWord.cores, changedStems);
    if (HidesInAnswer(answer.letters, clueWord.forms, clueWord.stem) ||
        HidesInAnswer(answer.letters, changedStems, {}) || ShortRootTells(word, answer.texts) ||
        SpellsOut(word, answer.texts) || JoinsClueParticle(word, answer.texts, lexicon.isWord))
        return true;
    const CompoundParts parts = SplitCompound(word, lexicon);
    if (!parts.first.empty() && ShortRootTells(parts.first, answer.texts)) return true;
    const std::optional<ClueWord> headWord =
        parts.head.empty() ? std::nullopt : std::optional<ClueWord>(MakeClueWord(parts.head, lexicon));
    return std::any_of(answer.words.begin(), answer.words.end(), [&](const AnswerWord& answerWord) {
        return Tells(answerWord, clueWord, lexicon.isWord) || (headWord && HeadTells(answerWord, *headWord));
    });
}

}  // namespace

bool GivesAnswerAway(const std::string& clue, const std::string& answer, const Lexicon& lexicon) {
    if (const long value = NumberValue(answer); value != kNotANumber && WritesInFigures(clue, value)) return true;
    const AnswerParts parts = MakeAnswerParts(answer, lexicon);
    if (NamesAnswersTaxon(clue, parts.texts)) return true;
    const bool phrase = parts.texts.size() > 1;
    const std::vector<std::string> clueWords = TextWords(clue);
    if (clueWords.size() == 1 && std::any_of(parts.texts.begin(), parts.texts.end(), [&](const std::string& text) {
            return IsClipping(clueWords.front(), text) || IsClipping(text, clueWords.front());
        }))
        return true;
    for (const std::string& word : clueWords) {
        // A short answer tells as a word of its own (BE in "Be identical or equivalent to"), but not as
        // the preposition a clue's phrase needs (IN "A position of favour with those in power").
        const bool answersWord = std::find(parts.texts.begin(), parts.texts.end(), word) != parts.texts.end();
        if (answersWord && (phrase || !IsOneOf(word, kPrepositions))) return true;
        if (phrase && JoinsShortPhraseWord(word, parts.texts, lexicon.isWord)) return true;
        // A clue word tells in its other spellings too: LITER of CENTILITRE, FETUS of FOETAL. Those
        // that change its first or last letter, other than by a swap (LITER and LITRE), are mostly
        // other words (AROUND and ROUND, WHITE and WHITEN), which would tell what the clue word
        // does not.
        std::vector<std::string> variants = WordsFrom(lexicon.spellingVariants, word);
        std::erase_if(variants, [&](const std::string& variant) {
            return variant.front() != word.front() ||
                   (variant.back() != word.back() && !DifferByTwoLettersSwapped(variant, word));
        });
        if (WordTells(word, parts, lexicon) ||
            std::any_of(variants.begin(), variants.end(),
                        [&](const std::string& variant) { return WordTells(variant, parts, lexicon); }))
            return true;
    }
    return false;
}

bool IsUsageLabel(const std::string& gloss, const IsWord& isAdjective) {
    // A subject label may come first: "(especially of medicine) of disease or anything resembling a
    // disease; attacking or affecting many individuals".
    const std::vector<std::string> words = WordsAfterLabel(DefiningPart(gloss));
    if (words.size() < 2 || words.size() > kLongestUsageLabel || words.front() != "of") return false;
    const std::size_t quote = std::min(gloss.find('"'), gloss.size());
    const std::size_t semicolon = gloss.find(';');
    if (semicolon >= quote || TextWords(gloss.substr(semicolon + 1, quote - semicolon - 1)).empty()) return false;
    const std::string& named = words[1];
    if (IsOneOf(named, kDefiningAfterOf)) return false;
    return named == "a" || named == "an" || !isAdjective(named);
}

namespace {

// A sense gives no clue when WordNet marks it, its gloss or the reviewed list calls it vulgar, it
// is a noun standing in a phrase, a naturalists' taxon or the number a Roman numeral writes.
// The longest answer that a symbol or a code shares its letters with: BE, ME, SOD.
constexpr std::size_t kLongestCodeAnswer = 3;

// The short form keeps the first letter of the longer word and the rest of its letters in order:
// Be of beryllium, ME of Maine, SOD of superoxide dismutase.
bool ShortensWord(const std::string& key, const std::string& longer) {
    return longer.size() > key.size() && KeepsFirstLetterInOrder(key, longer);
}

// A chemical element's synset holds its atomic number: COPPER, Cu, ATOMIC NUMBER 29. Its symbol
// need not spell out its name (Cu of cuprum, Fe of ferrum).
bool IsChemicalElement(const WordNet::Synset& synset) {
    return std::any_of(synset.words.begin(), synset.words.end(),
                       [](const std::string& word) { return word.starts_with("atomic number "); });
}

// A short answer in lower case is an ordinary word, which a solver never reads as the symbol or
// code that the synset writes with capitals and spells out in a longer word: BE is no beryllium,
// ME no Maine; MAY, written so in its month's synset alone, keeps that sense.
bool IsCodeSense(const WordNet::Synset& synset, const std::string& answer) {
    if (answer.size() > kLongestCodeAnswer || HasCapital(answer)) return false;
    const std::string key = WordNetLemmaKey(answer);
    const auto written = std::find_if(synset.words.begin(), synset.words.end(),
                                      [&](const std::string& word) { return WordNetLemmaKey(word) == key; });
    if (written == synset.words.end() || !HasCapital(*written)) return false;
    return IsChemicalElement(synset) ||
           std::any_of(synset.words.begin(), synset.words.end(),
                       [&](const std::string& word) { return ShortensWord(key, WordNetLemmaKey(word)); });
}

// A sense past the answer's first clue gives one only where the concordance met the answer in it
// this often: a word's second and third clues otherwise come from its rare senses and a specialist's
// (CHIP as the float of a log line, OCCLUDED as absorbed), which no solver reaches.
constexpr int kLeastTagsOfALaterClue = 3;
// The same count is the evidence that a sense is the one a solver reads the word in.

bool IsLivingKind(const WordNet::Synset& synset) {
    return synset.part == kNounPart && (synset.file == WordNet::kNounAnimal || synset.file == WordNet::kNounPlant);
}

// The kinds of sense where a specialist's meaning of an everyday word lives: what a grammarian,
// a doctor or a mathematician calls by it (CONCORD, agreement of inflections; VEGETATION, a growth
// on the heart valves; CONSTANT, a number), and what the word relates to (GENIAL, of the chin). A
// thing, a stuff, a person or a body of people an untagged sense names is one a solver reaches
// (AVENUE, a wide street; BALLAST, gravel; BANK, the institution).
bool IsAbstractKind(const WordNet::Synset& synset) {
    constexpr WordNet::File kAbstract[] = {WordNet::kAdjectivePertaining, WordNet::kNounCognition,
                                           WordNet::kNounCommunication,   WordNet::kNounQuantity,
                                           WordNet::kNounRelation,        WordNet::kNounState};
    const bool noun = synset.part == kNounPart;
    return std::any_of(std::begin(kAbstract), std::end(kAbstract), [&](WordNet::File file) {
        return synset.file == file && (noun || file == WordNet::kAdjectivePertaining);
    });
}

bool HeadsSynset(const std::string& key, const WordNet::Synset& synset) {
    return !synset.words.empty() && WordNetLemmaKey(synset.words.front()) == key;
}

// An animal or a plant that an everyday word also names (WINDOWPANE the flounder, BUGLE the herb):
// a naturalist's sense, which a solver never reaches while the concordance met the word as a noun
// of another kind. The order of untagged senses says nothing of use (CUB is first a young animal),
// nor does a tagged verb (COCK, the bird, beside cocking a gun).
bool IsNaturalistsSense(const WordNet::Sense& sense, const std::vector<WordNet::Sense>& answerSenses) {
    return IsLivingKind(*sense.synset) &&
           std::any_of(answerSenses.begin(), answerSenses.end(), [&](const WordNet::Sense& s) {
               return s.tags >= kLeastTagsOfALaterClue && s.synset->part == kNounPart && !IsLivingKind(*s.synset);
           });
}

// The synset writes the answer with a capital.
bool WritesAsAName(const WordNet::Synset& synset, const std::string& key) {
    return std::any_of(synset.words.begin(), synset.words.end(), [&](const std::string& written) {
        return WordNetLemmaKey(written) == key && HasCapital(written);
    });
}

// The synset writes the answer as a name (SIN the Akkadian moon god) while the answer, in lower
// case, is tagged in an everyday sense: a solver reads the word, not the name it looks like.
bool IsLookalikeName(const WordNet::Sense& sense, const std::string& answer, bool tagged) {
    return tagged && !HasCapital(answer) && WritesAsAName(*sense.synset, WordNetLemmaKey(answer));
}

// A sense the concordance never tagged is one a solver cannot reach when the answer is read
// otherwise: of its senses a paper prints (answerSenses) it has tagged ones, none of which this
// sense is made from and, for a noun or a verb, of other kinds of thing than this one, where the
// answer does not head the sense's synset or the sense is of an abstract kind (AGUE, a fever, not
// the acute accent; UNSEEN, not observed, not the otherworld; EXEMPLARY, worthy of imitation, not
// serving to warn; GENIAL, friendly, not of the chin; CONCORD, harmony, not grammatical agreement;
// but MISTRUST the feeling, made from the verb, and AVENUE, a wide street); or, in which the answer is only another
// name for what the synset's first word names, it has none tagged but heads a synset of its own (PUFF ADDER the viper,
// not the hognose snake; SECOND HAND, not a go-between); or it is the plural of a noun in use (AIDES, of AIDE, not
// Hades). Naturalists' senses and names that only look like the answer are out of reach too.
bool IsUnreachableSense(const WordNet::Sense& sense, const std::string& answer,
                        const std::vector<WordNet::Sense>& answerSenses, const WordNet& wordnet) {
    const std::string key = WordNetLemmaKey(answer);
    const std::vector<std::string>& words = sense.synset->words;
    // The count list meets senses the index does not mark (MUNCH, chew noisily).
    if (sense.tagged || sense.tags > 0 || words.empty()) return false;
    const auto isTagged = [](const WordNet::Sense& s) { return s.tagged; };
    const bool tagged = std::any_of(answerSenses.begin(), answerSenses.end(), isTagged);
    // A word that heads a synset of its own in lower case is read as that word, tagged or not: QUICHE
    // the tart, not the Quiche people. MAY, written so only beside HAWTHORN, is still the month.
    const bool written = std::any_of(answerSenses.begin(), answerSenses.end(), [&](const WordNet::Sense& s) {
        return HeadsSynset(key, *s.synset) && !WritesAsAName(*s.synset, key);
    });
    if (IsNaturalistsSense(sense, answerSenses) || IsLookalikeName(sense, answer, tagged || written)) return true;
    if (tagged) {
        const std::size_t position =
            std::find_if(words.begin(), words.end(), [&](const std::string& w) { return WordNetLemmaKey(w) == key; }) -
            words.begin() + 1;
        const bool derived = std::any_of(sense.synset->derivations.begin(), sense.synset->derivations.end(),
                                         [&](const WordNet::Derivation& d) { return d.source == position; });
        // Adjectives and adverbs share one file each, which tells no kinds of thing apart.
        const bool sameKind = std::any_of(answerSenses.begin(), answerSenses.end(), [&](const WordNet::Sense& s) {
            return s.tagged && s.synset->part == sense.synset->part && s.synset->file == sense.synset->file &&
                   (s.synset->part == kNounPart || s.synset->part == kVerbPart);
        });
        return !derived && !sameKind && (!HeadsSynset(key, *sense.synset) || IsAbstractKind(*sense.synset));
    }
    if (HeadsSynset(key, *sense.synset)) return false;
    if (std::any_of(answerSenses.begin(), answerSenses.end(),
                    [&](const WordNet::Sense& s) { return HeadsSynset(key, *s.synset); }))
        return true;
    if (sense.synset->part != kNounPart) return false;
    const std::vector<std::string> bases = BaseForms(key, kNounPart);
    return std::any_of(bases.begin(), bases.end(), [&](const std::string& base) {
        const std::vector<WordNet::Sense> baseSenses = wordnet.Senses(base);
        return base != key && std::any_of(baseSenses.begin(), baseSenses.end(), isTagged);
    });
}

// The lexicographer files of a person and of the things whose names are also said of people.
constexpr std::uint32_t kNounArtifact = 6;
constexpr std::uint32_t kNounPerson = 18;
constexpr std::uint32_t kThingFiles[] = {WordNet::kNounAnimal,   kNounArtifact,        WordNet::kNounBody,
                                         WordNet::kNounFood,     WordNet::kNounObject, WordNet::kNounPlant,
                                         WordNet::kNounSubstance};

// The kinds of person that are name-calling: a word for one of them that names a thing too is that
// thing said of a person as an insult (FRUITCAKE a crackpot, VIXEN a malicious woman, PINHEAD a
// dunce). A word that only names the person (BUSYBODY, DUNCE) describes; the thing's name insults.
constexpr std::string_view kNameCallingKinds[] = {"unwelcome person", "simpleton", "eccentric", "idler",
                                                  "weakling",         "coward"};
// Hypernym chains of persons are short; this bounds the walk should one loop.
constexpr std::size_t kDeepestPersonKind = 16;

bool IsNameCallingKind(const WordNet::Synset& synset, const WordNet& wordnet, std::size_t depth = 0) {
    if (depth > kDeepestPersonKind) return false;
    return std::any_of(synset.hypernyms.begin(), synset.hypernyms.end(), [&](const auto& pointer) {
        const WordNet::Synset* kind = wordnet.At(pointer.first, pointer.second);
        return kind != nullptr && ((!kind->words.empty() && IsOneOf(kind->words.front(), kNameCallingKinds)) ||
                                   IsNameCallingKind(*kind, wordnet, depth + 1));
    });
}

bool IsThing(const WordNet::Synset& synset) {
    return synset.part == kNounPart &&
           std::find(std::begin(kThingFiles), std::end(kThingFiles), synset.file) != std::end(kThingFiles);
}

bool NamesAThing(const std::vector<WordNet::Sense>& answerSenses) {
    return std::any_of(answerSenses.begin(), answerSenses.end(),
                       [](const WordNet::Sense& s) { return IsThing(*s.synset); });
}

// A thing's name said of a person as an insult, in a sense the concordance never met: a paper
// clues the thing (VIXEN the fox, SHREW the mammal), or nothing.
bool IsThingNameAsInsult(const WordNet::Sense& sense, const std::vector<WordNet::Sense>& answerSenses,
                         const WordNet& wordnet) {
    return !sense.tagged && sense.synset->part == kNounPart && sense.synset->file == kNounPerson &&
           NamesAThing(answerSenses) && IsNameCallingKind(*sense.synset, wordnet);
}

// A word that has the answer's letters with one more inside them or after them (GUILD beside GILD,
// PLUMB beside PLUM) is another word. A letter before them makes a word of its own (AWAKE, ALONE),
// a closing R, S or Y another form (FREELANCER, UPWARDS, FULLY) and a doubled letter another
// spelling of the same word (WHIZZ).
constexpr std::string_view kFormEndings = "rsy";
bool HasOneLetterMore(const std::string& word, const std::string& answer) {
    if (word.size() != answer.size() + 1 || answer.size() < kShortestVariant) return false;
    const auto [left, right] = std::mismatch(answer.begin(), answer.end(), word.begin());
    const std::size_t at = static_cast<std::size_t>(left - answer.begin());
    return at > 0 && std::isalpha(static_cast<unsigned char>(word[at])) && word[at] != word[at - 1] &&
           !(at == answer.size() && kFormEndings.find(word[at]) != std::string_view::npos) &&
           word.compare(at + 1, std::string::npos, answer, at) == 0;
}

// A word spelt like the answer but for one vowel for another (PUMMEL and POMMEL; Y, which ends
// DEPENDENCE and DEPENDENCY alike, is no vowel here) is another word that WordNet gives the
// answer's spelling as a variant.
constexpr std::string_view kPlainVowels = "aeiou";

bool DiffersInOneVowel(const std::string& word, const std::string& answer) {
    if (word.size() != answer.size() || word.size() < kShortestVariant) return false;
    const auto [left, right] = std::mismatch(word.begin(), word.end(), answer.begin());
    if (left == word.end()) return false;
    const std::size_t at = static_cast<std::size_t>(left - word.begin());
    return kPlainVowels.find(word[at]) != std::string_view::npos &&
           kPlainVowels.find(answer[at]) != std::string_view::npos &&
           word.compare(at + 1, std::string::npos, answer, at + 1) == 0;
}

// A sense the answer shares with a word spelt like it but for a vowel, or with a letter more, that
// comes before it in the synset is that word's sense, held beside it as a variant: POMMEL "strike
// with the fist" is PUMMEL's, GILD "social club" GUILD's. Where the answer has a sense without that word, a solver
// reads it there (the knob).
bool IsLookalikesSense(const WordNet::Sense& sense, const std::string& answer,
                       const std::vector<WordNet::Sense>& answerSenses) {
    const std::string key = LowerLetters(answer);
    const std::vector<std::string>& words = sense.synset->words;
    const auto at =
        std::find_if(words.begin(), words.end(), [&](const std::string& w) { return LowerLetters(w) == key; });
    const auto lookalike = std::find_if(words.begin(), at, [&](const std::string& w) {
        return !HasCapital(w) && (DiffersInOneVowel(LowerLetters(w), key) || HasOneLetterMore(LowerLetters(w), key));
    });
    if (lookalike == at) return false;
    return std::any_of(answerSenses.begin(), answerSenses.end(), [&](const WordNet::Sense& s) {
        return std::find(s.synset->words.begin(), s.synset->words.end(), *lookalike) == s.synset->words.end();
    });
}

// A short lower-case answer in a sense where it stands for the word that heads the synset: an
// abbreviation with no vowel (LB for POUND), or the word cut to two letters (IN for INCH) where the
// concordance met the answer as a word of its own (IN the adverb), which is how a solver reads it.
// Longer cuts are words in their own right: PRO, GAS, BAR.
constexpr std::size_t kLongestCutWord = 2;
bool IsShortFormSense(const WordNet::Sense& sense, const std::string& answer,
                      const std::vector<WordNet::Sense>& answerSenses) {
    const std::string key = WordNetLemmaKey(answer);
    if (key.size() > kLongestCodeAnswer || HasCapital(answer)) return false;
    const auto standsForHead = [&](const WordNet::Synset& synset) {
        return !synset.words.empty() && !HeadsSynset(key, synset) &&
               ShortensWord(key, WordNetLemmaKey(synset.words.front()));
    };
    if (key.find_first_of(kVowels) == std::string::npos)
        return !sense.synset->words.empty() && !HeadsSynset(key, *sense.synset);
    return key.size() <= kLongestCutWord && standsForHead(*sense.synset) &&
           std::any_of(answerSenses.begin(), answerSenses.end(),
                       [&](const WordNet::Sense& s) { return s.tagged && !standsForHead(*s.synset); });
}

// A taxon of the naturalists (MYRTLE FAMILY, "family Myrtaceae"), whose gloss lists what it
// holds ("Trees and shrubs yielding a fragrant oil") and defines it for no solver.
bool IsTaxon(const WordNet::Synset& synset) {
    constexpr std::string_view kRanks[] = {"family ", "genus ", "order ", "class ", "phylum ", "suborder "};
    return synset.part == kNounPart && std::any_of(synset.words.begin(), synset.words.end(), [&](const std::string& w) {
               return std::any_of(std::begin(kRanks), std::end(kRanks),
                                  [&](std::string_view rank) { return w.starts_with(rank); });
           });
}

// The gloss calls the word's use in this sense rare, archaic, obsolete, dated or old-fashioned, in a
// label or in an aside on the answer: "the act of sprinkling water in baptism (rare)", "(`base' is
// archaic in this sense)", "archaic terms for a wedding". A solver does not read the word so; a
// thing that is obsolete ("an obsolete firearm") and an aside on another word of the synset
// (COMMODIOUS "large and roomy (`convenient' is archaic in this sense)") are no such sense.
bool IsDatedSense(const std::string& gloss, const std::string& answer) {
    static const std::regex dated(
        R"((?:\((?:rare|archaic|obsolete|dated|old-fashioned)\b[^)]*\))|)"
        R"((?:`([^']*)' (?:is|are) (?:[^)]* )?(?:rare|archaic|obsolete|dated|old-fashioned)\b)|)"
        R"((?:^(?:an? )?(?:rare|archaic|obsolete|dated|old-fashioned) (?:terms?|words?|names?) for\b))",
        std::regex::icase);
    const std::string text = gloss.substr(0, gloss.find('"'));
    for (auto match = std::sregex_iterator(text.begin(), text.end(), dated); match != std::sregex_iterator(); ++match)
        if (!(*match)[1].matched || WordNetLemmaKey((*match)[1].str()) == WordNetLemmaKey(answer)) return true;
    return false;
}

bool SenseGivesNoClue(const WordNet::Sense& sense, const std::string& answer, const WordExclusion& exclusion,
                      const ReviewedSenses& reviewed) {
    const std::string& gloss = sense.synset->gloss;
    return exclusion.IsMarked(sense, answer) || IsVulgarGloss(gloss) || reviewed.Names(answer, gloss) ||
           IsDatedSense(gloss, answer) || DefinesAPhrase(*sense.synset) || IsNumeralSense(answer, *sense.synset) ||
           IsCodeSense(*sense.synset, answer) || IsTaxon(*sense.synset);
}

// A solver reads the word in the synset's sense: the concordance met it so, or met it in no sense
// at all (DUPLICITY, CAD). HAVE, a rich person, heads its synset but is met as a verb.
bool IsReadInSense(const std::string& word, const WordNet::Synset& synset, const WordNet& wordnet) {
    const std::vector<WordNet::Sense> senses = wordnet.Senses(word);
    return std::none_of(senses.begin(), senses.end(), [](const WordNet::Sense& s) { return s.tagged; }) ||
           std::any_of(senses.begin(), senses.end(),
                       [&](const WordNet::Sense& s) { return s.synset == &synset && s.tagged; });
}

// The concordance met the word in the synset's sense.
bool IsTaggedInSense(const std::string& word, const WordNet::Synset& synset, const WordNet& wordnet) {
    const std::vector<WordNet::Sense> senses = wordnet.Senses(word);
    return std::any_of(senses.begin(), senses.end(),
                       [&](const WordNet::Sense& s) { return s.synset == &synset && s.tagged; });
}

// A lone word names the answer's sense only where one of the two is met in it, or where it is a word
// in use with no other sense, which a solver who knows it knows in this one: a rare synonym (WILD
// CRANBERRY "Mountain box") or a common word's rare sense (PREGNANT CHAD "Dimple") is a second
// puzzle.
// Another word of a sense's synset defines the answer in one word or phrase where the synset is
// its first sense and the word is read in it, so that a solver reads it in that meaning: CLOTHES
// "Apparel", INBORN "Congenital".
std::optional<std::string> SynonymClue(const std::string& answer, const WordNet::Sense& sense, const WordNet& wordnet,
                                       const WordExclusion& exclusion, const Lexicon& lexicon, const IsWord& known) {
    const std::string key = WordNetLemmaKey(answer);
    const WordNet::Synset& synset = *sense.synset;
    for (const std::string& word : synset.words) {
        if (WordNetLemmaKey(word) == key || HasCapital(word) || wordnet.SenseNumber(word, synset) != 1 ||
            !IsReadInSense(word, synset, wordnet) || (known && !known(word)) ||
            !(sense.tagged || IsTaggedInSense(word, synset, wordnet) || wordnet.Senses(word).size() == 1))
            continue;
        std::string clue = platform::Cp1252FromUtf8(word, '?');
        if (clue.find_first_of("?0123456789") != std::string::npos || GivesAnswerAway(clue, answer, lexicon) ||
            GivesAnswerAway(answer, clue, lexicon) || exclusion.Excludes(clue) || exclusion.HoldsExcludedWord(clue))
            continue;
        clue[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(clue[0])));
        return clue;
    }
    return std::nullopt;
}

// A label that names a subject (law, baseball, Greek mythology) says where the sense holds; a
// register (informal, usually plural), an adjective (nautical) or what the word is said of ("of a
// liquid") says how the word is used.
bool IsSubjectField(const std::string& label, const SenseCounts& senses) {
    const std::vector<std::string> words = TextWords(label);
    return !words.empty() && words.front() != "of" &&
           std::none_of(words.begin(), words.end(),
                        [&](const std::string& word) {
                            return IsOneOf(word, kRegisterWords) || senses(word, kNounPart) == 0;
                        }) &&
           senses(words.back(), kAdjectivePart) == 0;
}

// The field opens the gloss in brackets, "(law) a written order", or before a colon, "math: determine
// the length of".
bool OpensWithSubjectField(const WordNet::Synset& synset, const SenseCounts& senses) {
    const std::string definingPart = DefiningPart(synset.gloss);
    const std::size_t close = definingPart.find(')');
    if (definingPart.starts_with('(') && close != std::string::npos)
        return IsSubjectField(definingPart.substr(1, close - 1), senses);
    const std::size_t colon = definingPart.find(": ");
    return colon != std::string::npos && definingPart.find(' ') > colon &&
           IsSubjectField(definingPart.substr(0, colon), senses);
}

}  // namespace

// The institutions and times a field may be, which take the article: the Roman Catholic Church, the
// Old Testament, the Middle Ages; Greek mythology and Great Britain take none.
constexpr std::string_view kFieldsWithArticle[] = {"church", "testament", "ages"};

std::string LabelInWords(const std::string& definingPart, const SenseCounts& senses) {
    const std::size_t close = definingPart.find(')');
    if (!definingPart.starts_with('(') || close == std::string::npos) return definingPart;
    const std::string label = definingPart.substr(1, close - 1);
    std::string rest = definingPart.substr(close + 1);
    rest.erase(0, std::min(rest.find_first_not_of(' '), rest.size()));
    if (rest.empty()) return definingPart;
    if (IsSubjectField(label, senses))
        return (IsOneOf(TextWords(label).back(), kFieldsWithArticle) ? "In the " : "In ") + label + ", " + rest;
    rest[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0])));
    return rest;
}

namespace {

// The concordance met the answer in the sense, by the index or by the count list.
bool IsMet(const WordNet::Sense& sense) { return sense.tagged || sense.tags > 0; }

// A word that opens the phrase naming a kind of person stands in for the phrase there (FLAK for FLAK
// CATCHER, the publicist); a solver reads it so only where it has no sense of its own. Of things
// the cut is the word's own noun (the SUBCONSCIOUS, an ADRENAL).
bool IsPhraseCutSense(const WordNet::Sense& sense, const std::string& answer,
                      const std::vector<WordNet::Sense>& answerSenses) {
    const std::string key = WordNetLemmaKey(answer);
    const auto cut = [&](const WordNet::Synset& synset) {
        return !synset.words.empty() && WordNetLemmaKey(synset.words.front()).starts_with(key + '_');
    };
    return key.find('_') == std::string::npos && !IsMet(sense) && sense.synset->part == kNounPart &&
           sense.synset->file == kNounPerson && cut(*sense.synset) &&
           std::any_of(answerSenses.begin(), answerSenses.end(),
                       [&](const WordNet::Sense& s) { return !cut(*s.synset); });
}

// A sense that a subject field labels is a specialist's: MOUSETRAP "(American football) a play in
// which...", ATLAS "(Greek mythology) a Titan...", RECTIFY "math: determine the length of". A
// solver reaches it where the concordance met the word so, or where the word has no fit sense
// outside a field that it reads first: a noun's thing, or a verb's, an adjective's or an adverb's
// sense of the same part.
bool IsSpecialistsSense(const WordNet::Sense& sense, const std::vector<WordNet::Sense>& fitSenses,
                        const SenseCounts& senses) {
    const int part = sense.synset->part;
    return !IsMet(sense) && OpensWithSubjectField(*sense.synset, senses) &&
           std::any_of(fitSenses.begin(), fitSenses.end(), [&](const WordNet::Sense& s) {
               return s.synset != sense.synset && s.synset->part == part && (part != kNounPart || IsThing(*s.synset)) &&
                      !OpensWithSubjectField(*s.synset, senses);
           });
}

// A gloss that labels the words for a thing rather than saying what it is: "Alternative names for
// the body of a human being", "Terms referring to the Judeo-Christian God", "Informal terms for
// money", "Trade name for...". Such a synset gathers words that are said for the thing in passing
// (FLESH for the body, LORD for God), which no solver reads as defined by it.
bool LabelsWords(const std::string& definingPart) {
    static const std::regex label(
        R"(^(?:(?![a-z-]+ing )[a-z-]+ ){0,3}(?:terms?|names?|words?) (?:for|referring to|used for)\b)",
        std::regex::icase);
    return std::regex_search(definingPart, label);
}

// Words about the word rather than its meaning: "Short for dividend". What they are said of is the
// definition.
std::string WithoutWordingAbout(const std::string& clue) {
    static const std::regex about(
        R"(^(?:an? )?(?:informal |colloquial )?(?:short|shortened form|abbreviation) (?:for|of) (.+)$)",
        std::regex::icase);
    std::smatch match;
    if (!std::regex_match(clue, match, about)) return clue;
    std::string rest = match[1].str();
    rest[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0])));
    return rest;
}

// The answer's main sense is unsettled where WordNet gives its part of speech two senses, of two
// kinds of thing, both in reach, and the concordance met neither often: HYACINTH the gem or the
// flower, MESCAL the cactus or the spirit, SHIRTTAIL the addendum or the shirt's tail. WordNet's
// order between two is then no evidence of which a solver knows, so the answer gets no clue rather
// than the wrong one; with more senses the first is the lexicographers' choice among many (CHIP,
// ATLAS). Adjectives and adverbs share one file each, which tells no kinds apart.
constexpr std::ptrdiff_t kUnsettledSenses = 2;
template <typename InReach>
bool IsUnsettled(const WordNet::Sense& main, const std::vector<WordNet::Sense>& senses, const InReach& inReach) {
    if (main.tags >= kLeastTagsOfALaterClue || (main.synset->part != kNounPart && main.synset->part != kVerbPart))
        return false;
    const auto ofPart = [&](const WordNet::Sense& s) { return s.synset->part == main.synset->part; };
    if (std::count_if(senses.begin(), senses.end(), ofPart) != kUnsettledSenses) return false;
    return std::any_of(senses.begin(), senses.end(), [&](const WordNet::Sense& s) {
        return s.synset != main.synset && ofPart(s) && s.synset->file != main.synset->file && inReach(s);
    });
}

// A lower-case answer that WordNet writes only with a capital, as a name or a symbol, is another
// word to a solver when it is short or a form of another word: CU is no copper, ATE no goddess,
// BADE no language, LENT no season. Longer words keep their name (PHARAOH, DHARMA, MULLAH).
constexpr std::size_t kLongestNameLookalike = 3;

bool IsNameLookalike(const std::string& answer, const std::vector<WordNet::Sense>& answerSenses, const WordNet& wordnet,
                     const SenseCounts& senses) {
    const std::string key = WordNetLemmaKey(answer);
    if (HasCapital(answer) || key.find_first_of("_-") != std::string::npos || answerSenses.empty() ||
        !std::all_of(answerSenses.begin(), answerSenses.end(),
                     [&](const WordNet::Sense& sense) { return WritesAsAName(*sense.synset, key); }))
        return false;
    if (LowerLetters(answer).size() <= kLongestNameLookalike) return true;
    const std::vector<std::string> irregular = wordnet.IrregularForms(key);
    const auto formOf = [&](int part) {
        std::vector<std::string> bases = BaseForms(key, part);
        bases.insert(bases.end(), irregular.begin(), irregular.end());
        return std::any_of(bases.begin(), bases.end(),
                           [&](const std::string& base) { return base != key && senses(base, part) > 0; });
    };
    return formOf(kNounPart) || formOf(kVerbPart);
}

// A phrase that names a living thing names a kind of what its last word names (RED FOX a fox), so
// where one of its senses is such an animal or plant, an animal or a plant of another kind that the
// concordance never met it as is out of a solver's reach: RED FOX is no weedy annual. Said of other
// things a phrase is often figurative (HOT SPOT, FIFTH WHEEL). The kind is looked for this far up.
constexpr std::size_t kDeepestHeadKind = 3;

bool IsKindOf(const WordNet::Synset& synset, const std::string& head, const WordNet& wordnet, std::size_t depth = 0) {
    if (depth == kDeepestHeadKind) return false;
    return std::any_of(synset.hypernyms.begin(), synset.hypernyms.end(), [&](const auto& pointer) {
        const WordNet::Synset* kind = wordnet.At(pointer.first, pointer.second);
        return kind != nullptr &&
               (std::any_of(kind->words.begin(), kind->words.end(),
                            [&](const std::string& word) { return WordNetLemmaKey(word) == head; }) ||
                IsKindOf(*kind, head, wordnet, depth + 1));
    });
}

bool IsOffHeadSense(const WordNet::Sense& sense, const std::string& answer,
                    const std::vector<WordNet::Sense>& answerSenses, const WordNet& wordnet) {
    const std::vector<std::string> words = TextWords(answer);
    if (words.size() < 2 || IsMet(sense) || !IsLivingKind(*sense.synset)) return false;
    const std::string& head = words.back();
    return !IsKindOf(*sense.synset, head, wordnet) &&
           std::any_of(answerSenses.begin(), answerSenses.end(), [&](const WordNet::Sense& s) {
               return IsLivingKind(*s.synset) && IsKindOf(*s.synset, head, wordnet);
           });
}

// A philosopher's or a logician's doctrine takes an everyday word for its name (SENSATIONALISM the
// ethical doctrine that feeling is the criterion of good, TAUTOLOGY the necessarily true statement):
// a sense WordNet files under philosophy, or a field of it, which the concordance never met, gives
// way to the word's sense of the same part outside them (needless repetition), or to none where that
// sense gives no clue: a solver still reads the word so (lurid reporting). A word that is only the
// doctrine keeps it (EXISTENTIALISM). The sciences' senses are often the
// everyday ones (MUTATION, ONLINE, DELUSION) and keep their place.
constexpr const char* kDoctrinesField = "philosophy";

bool IsPhilosophyTopic(const WordNet::Synset& synset, const WordNet& wordnet) {
    return std::any_of(synset.topics.begin(), synset.topics.end(), [&](const auto& pointer) {
        const WordNet::Synset* topic = wordnet.At(pointer.first, pointer.second);
        return topic != nullptr && (HeadsSynset(kDoctrinesField, *topic) || IsKindOf(*topic, kDoctrinesField, wordnet));
    });
}

bool IsPhilosophersSense(const WordNet::Sense& sense, const std::vector<WordNet::Sense>& answerSenses,
                         const WordNet& wordnet, const SenseCounts& senses) {
    return !IsMet(sense) && IsPhilosophyTopic(*sense.synset, wordnet) &&
           std::any_of(answerSenses.begin(), answerSenses.end(), [&](const WordNet::Sense& s) {
               return s.synset != sense.synset && s.synset->part == sense.synset->part &&
                      !IsPhilosophyTopic(*s.synset, wordnet) && !OpensWithSubjectField(*s.synset, senses);
           });
}

// A thing of the horse-drawn age that the answer names beside a thing of the same kind outside it is
// history to a solver, who reads the word in the other: LORRY is a truck, not "A large low horse-drawn
// wagon without sides". A word only for such a thing keeps it (HANSOM, SURREY).
constexpr std::string_view kHorseDrawn = "horse-drawn";

bool IsOfTheHorseDrawnAge(const WordNet::Synset& synset) {
    return DefiningPart(synset.gloss).find(kHorseDrawn) != std::string::npos;
}

bool IsHorseDrawnSense(const WordNet::Sense& sense, const std::vector<WordNet::Sense>& answerSenses) {
    return !IsMet(sense) && IsOfTheHorseDrawnAge(*sense.synset) &&
           std::any_of(answerSenses.begin(), answerSenses.end(), [&](const WordNet::Sense& s) {
               return s.synset->part == sense.synset->part && s.synset->file == sense.synset->file &&
                      !IsOfTheHorseDrawnAge(*s.synset);
           });
}

// A plural answer in a synset that also holds its singular before it (SOPS after SOP, BOUNDS after
// BOUNDARY and BOUND) shares a gloss written for the singular: "Piece of solid food for dipping in a
// liquid" clues SOP. Where the plural comes first (CUSTOMS, PLAUDITS, the MASSES) the gloss is its
// own. A plurale tantum has no singular in its synset (TROUSERS, SCISSORS: "An edge tool having two
// crossed pivoting blades") and keeps its gloss; a word ending in a doubled S is no plural (CANVASS
// beside CANVAS).
constexpr std::string_view kNoPluralEnding = "ss";

bool IsPluralForm(const std::string& word, const SenseCounts& senses) {
    if (word.ends_with(kNoPluralEnding)) return false;
    const std::vector<std::string> bases = BaseForms(word, kNounPart);
    return std::any_of(bases.begin(), bases.end(),
                       [&](const std::string& base) { return senses(base, kNounPart) > 0; });
}

bool IsSingularsSense(const WordNet::Sense& sense, const std::string& answer) {
    const std::string key = WordNetLemmaKey(answer);
    if (sense.synset->part != kNounPart || key.ends_with(kNoPluralEnding)) return false;
    const std::vector<std::string>& words = sense.synset->words;
    const auto at =
        std::find_if(words.begin(), words.end(), [&](const std::string& word) { return WordNetLemmaKey(word) == key; });
    const std::vector<std::string> bases = BaseForms(key, kNounPart);
    return std::any_of(words.begin(), at, [&](const std::string& word) {
        return std::find(bases.begin(), bases.end(), WordNetLemmaKey(word)) != bases.end();
    });
}

// A clue reads as plural when a word before its first link (a preposition, a relative, a
// conjunction) is a plural noun, "Small balls or strips of boiled or steamed dough", "Edible glands
// of an animal", "Tinned goods", or when it opens "Any of": such a clue fits a plural answer.
constexpr std::string_view kHeadEnds[] = {"of",   "for",  "in",   "on",     "at",     "to",   "by",
                                          "with", "from", "as",   "that",   "which",  "who",  "whose",
                                          "or",   "and",  "used", "having", "during", "under"};
bool ReadsAsPlural(const std::string& clue, const SenseCounts& senses) {
    const std::vector<std::string> words = TextWords(clue);
    if (words.size() > 1 && words[0] == "any" && words[1] == "of") return true;
    const auto end =
        std::find_if(words.begin(), words.end(), [](const std::string& word) { return IsOneOf(word, kHeadEnds); });
    return std::any_of(words.begin(), end, [&](const std::string& word) { return IsPluralForm(word, senses); });
}

// A clue of one plural noun defines the plural, not a singular answer: SCRIBE "Journalists" (from
// "informal terms for journalists"), POOCH "Dogs".
bool IsLonePlural(const std::string& clue, const std::string& answer, const SenseCounts& senses) {
    const std::vector<std::string> words = TextWords(clue);
    if (words.size() != 1 || senses(words[0], kNounPart) > 0) return false;
    const auto isNoun = [&](const std::string& base) { return base != words[0] && senses(base, kNounPart) > 0; };
    const std::vector<std::string> bases = BaseForms(words[0], kNounPart);
    const std::vector<std::string> answerBases = BaseForms(WordNetLemmaKey(answer), kNounPart);
    return std::any_of(bases.begin(), bases.end(), isNoun) &&
           std::none_of(answerBases.begin(), answerBases.end(),
                        [&](const std::string& base) { return base != WordNetLemmaKey(answer); });
}

// Examples after a colon that name the answer ("Feline mammal usually having thick soft fur and no
// ability to roar: domestic cats") are cut, where what goes before the colon defines on its own: a
// thing of a few words, not a label that places the sense ("In insects", "For Chinese dishes",
// "According to Christian ethics") or a single word ("Baseball").
constexpr std::size_t kFewestDefiningWords = 3;
constexpr std::string_view kPlacingOpeners[] = {"according", "often"};

std::string WithoutTellingExamples(const std::string& clue, const std::string& answer, const Lexicon& lexicon) {
    const std::size_t colon = clue.find(": ");
    if (colon == std::string::npos || !GivesAnswerAway(clue, answer, lexicon)) return clue;
    std::string head = clue.substr(0, colon);
    const std::vector<std::string> words = TextWords(head);
    const bool defines = words.size() >= kFewestDefiningWords && !IsOneOf(words[0], kPlacingOpeners) &&
                         !IsOneOf(words[0], kPrepositions) && !IsFragment(head);
    return defines && !GivesAnswerAway(head, answer, lexicon) ? head : clue;
}

}  // namespace

std::vector<std::string> DefinitionClues(const std::string& answer, const WordNet& wordnet,
                                         const WordExclusion& exclusion, const ReviewedSenses& reviewed,
                                         const IsWord& known) {
    std::vector<std::string> clues;
    const Lexicon lexicon = WordNetLexicon(wordnet);
    const SenseCounts senses = WordNetSenseCounts(wordnet);
    const auto isAdjective = [&senses](const std::string& word) { return senses(word, kAdjectivePart) > 0; };
    const std::vector<WordNet::Sense> answerSenses = wordnet.Senses(answer);
    if (reviewed.NamesEverySense(answer) || IsNameLookalike(answer, answerSenses, wordnet, senses)) return clues;
    // A solver reads the answer in its senses that a paper prints: TIT the bird, not the breast.
    std::vector<WordNet::Sense> fitSenses = answerSenses;
    std::erase_if(fitSenses, [&](const WordNet::Sense& s) { return SenseGivesNoClue(s, answer, exclusion, reviewed); });
    // WordNet orders senses by part of speech before use, so the concordance's counts lead: LONG is
    // first the adjective, IN the preposition's adverb, not the inch.
    std::vector<WordNet::Sense> byUse = answerSenses;
    std::stable_sort(byUse.begin(), byUse.end(),
                     [](const WordNet::Sense& a, const WordNet::Sense& b) { return a.tags > b.tags; });
    // Senses a solver does not read the answer in, whose gloss and whose synonyms alike clue nothing.
    const auto outOfReach = [&](const WordNet::Sense& sense) {
        return SenseGivesNoClue(sense, answer, exclusion, reviewed) || IsThingNameAsInsult(sense, fitSenses, wordnet) ||
               IsSpecialistsSense(sense, fitSenses, senses) ||
               IsPhilosophersSense(sense, answerSenses, wordnet, senses) ||
               IsLookalikesSense(sense, answer, fitSenses) || IsPhraseCutSense(sense, answer, fitSenses) ||
               IsShortFormSense(sense, answer, fitSenses) || IsHorseDrawnSense(sense, fitSenses);
    };
    const auto inReach = [&](const WordNet::Sense& sense) {
        return !outOfReach(sense) && !IsUnreachableSense(sense, answer, fitSenses, wordnet) &&
               !IsOffHeadSense(sense, answer, fitSenses, wordnet);
    };
    // The answer's main sense is the one a solver reads it in. Where the concordance met the answer
    // in it, another sense of its part of speech that it never met clues nothing, even where the
    // main sense gives no clue (its gloss names the answer, or says nothing a clue can use): ABOUND
    // is never "in a state of movement", met only as "be plentiful". Where it met the answer in no
    // sense, WordNet's first is no evidence (CIRRUS opens with a tendril, not the cloud), and the
    // word as another part of speech is read in that part's own senses. A sense of another part that
    // a subject field labels is a specialist's, which a solver who knows the met sense never reaches
    // (DRIP, met as the verb, is no architect's projection over a window).
    const auto main = std::find_if(byUse.begin(), byUse.end(), inReach);
    if (main == byUse.end() || IsUnsettled(*main, byUse, inReach)) return clues;
    const auto mayClue = [&](const WordNet::Sense& sense) {
        return sense.synset == main->synset || IsMet(sense) || !IsMet(*main) ||
               (sense.synset->part != main->synset->part && !OpensWithSubjectField(*sense.synset, senses));
    };
    for (const WordNet::Sense& sense : byUse) {
        if (clues.size() == kCluesPerAnswer) break;
        if (!clues.empty() && sense.tags < kLeastTagsOfALaterClue) continue;
        const std::string& gloss = sense.synset->gloss;
        if (!mayClue(sense) || !inReach(sense) || IsCutShort(gloss) || IsUsageLabel(gloss, isAdjective)) continue;
        const std::string definingPart = platform::Cp1252FromUtf8(DefiningPart(gloss), '?');
        if (definingPart.empty() || IsFragment(definingPart) || LabelsWords(definingPart) ||
            ReadsAsAnotherPart(definingPart, sense.synset->part, senses, lexicon.irregularForms))
            continue;
        const std::string clue =
            WithoutTellingExamples(WithoutWordingAbout(LabelInWords(definingPart, senses)), answer, lexicon);
        // A label with nothing after it defines nothing: "(of persons)".
        if (clue.starts_with('(') || clue.size() > kLongestClue || GivesAnswerAway(clue, answer, lexicon) ||
            exclusion.HoldsExcludedWord(clue) ||
            (sense.synset->part == kNounPart && IsLonePlural(clue, answer, senses)) ||
            (IsSingularsSense(sense, answer) && !ReadsAsPlural(clue, senses)))
            continue;
        if (std::find(clues.begin(), clues.end(), clue) == clues.end()) clues.push_back(clue);
    }
    if (!clues.empty()) return clues;
    for (const WordNet::Sense& sense : answerSenses) {
        if (outOfReach(sense) || !mayClue(sense)) continue;
        std::optional<std::string> synonym = SynonymClue(answer, sense, wordnet, exclusion, lexicon, known);
        if (synonym && (!IsSingularsSense(sense, answer) || ReadsAsPlural(*synonym, senses))) {
            clues.push_back(std::move(*synonym));
            break;
        }
    }
    return clues;
}

bool WriteDefinitionClues(const std::string& path, const std::vector<std::string>& answers, const WordNet& wordnet,
                          const WordExclusion& exclusion, const ReviewedSenses& reviewed, ClueDatabaseCounts& counts,
                          std::string& error, const IsWord& inUse) {
    // The reserved name keeps the working name unique; SQLite makes its file beside it, since it
    // takes an existing empty file for no database.
    const std::filesystem::path target(path);
    std::string prefix = ".";
    prefix += target.filename().string();
    prefix += '-';
    const std::optional<platform::TemporaryFile> reserved =
        platform::TemporaryFile::Create(target.parent_path().string(), prefix);
    if (!reserved) {
        error = "cannot make a file beside " + path;
        return false;
    }
    const std::string working = reserved->Path() + ".lvc";
    bool written = false;
    {
        KZDatabaseList::Database database(0, working, false, nullptr);
        sqlite3* db = database.Open(true, kDescription, error);
        if (db != nullptr && KZDatabaseList::Database::Begin(db, error)) {
            written = InsertClues(db, database.mapping, answers, wordnet, exclusion, reviewed, inUse, counts, error);
            std::string ignored;
            written = KZDatabaseList::Database::End(db, written, written ? error : ignored) && written;
        }
    }
    if (written && !platform::RenameFile(working, path)) {
        error = "cannot rename the finished file to " + path;
        written = false;
    }
    if (!written) platform::RemoveFile(working);
    return written;
}
