#include "UsageEvidence.h"

// The evidence that a fill word is in use: a graded word list, a frequency list of real usage,
// WordNet's concordance and the reviewed list, so that an automatic fill offers only words a solver
// has met.

#include "WordExclusion.h"
#include "WordRules.h"

#include "platform/CodePage.h"

#include <yajl/yajl_tree.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <sstream>
#include <system_error>
#include <unordered_set>
#include <utility>

namespace {

// The graded lists' grades run from 10, the commonest words, up; a word of a grade above 55 is one
// a solver may not know (TROWS, MONITIONS, LUCUBRATES at 60; INURBANE and GYROSE at 70). Three
// letters of that grade are a word (HOW, VIA, YEP) in either variety.
constexpr int kEverydayGrade = 55;

// A word that neither WordNet nor the frequency list knows needs a grade among the commonest words
// (WHEREUPON, TIMESCALE): the graded lists hold abbreviations and programmers' words at everyday
// grades (YEST, CONFIGURABLE, KEYBINDING).
constexpr int kUnknownWordGrade = 20;

// A word of no everyday grade shows use when the frequency list writes it in lower case this often
// (OCCIPITAL, CALDERA); once or twice in 51 million words is a slip or a character's name.
constexpr long kUngradedUses = 5;

// A name shows use when the frequency list writes it with its capital this often: EURIPIDES,
// DISRAELI and MEKONG, not EYSENCK or LANDOWSKA. A short name needs many more, for short
// capitalised entries hide abbreviations and symbols (Tb, Sc, Rte).
constexpr long kNameUses = 5;
constexpr long kShortNameUses = 50;

// A name WordNet holds only inside longer names (DALAI LAMA, STATEN ISLAND) is a piece of one when
// it is in no more than this many of them and the frequency list writes it with its capital less
// often than this; a given name is in many (ALAN, AMY), and a piece people say alone (VEGAS, KONG)
// is written far more.
constexpr int kFragmentNamePhrases = 2;
constexpr long kFragmentNameUses = 100;

// A phrase of syllables (FA LA) has no word longer than this.
constexpr std::size_t kLongestSyllable = 2;

// Words that end no phrase but a verb's: a phrase ending in one is cut off before what it governs
// (RELATED TO, OUT OF, SUCH AS). Particles that make adjectives (FED UP, WELL OFF) are not among
// them.
constexpr std::string_view kGoverningWords[] = {"a",   "an",   "and", "as",  "at", "by",
                                                "for", "from", "of",  "the", "to", "with"};

// A short word is where abbreviations hide (ETC, DEM, BPS, Rte): in lower case it shows use only
// when the frequency list counts it a few times and WordNet writes it so or, for three letters,
// the graded lists place it among everyday words (HOW, VIA, YEP), or when the list writes it so
// very often (AND, THE). Two letters the graded lists hold are mostly letters' plurals (ES, TS).
constexpr std::size_t kLongestShortWord = 3;
constexpr long kShortWordUses = 3;

// Abbreviations are used in speech far less than this (EST 315 times, RES 27); words that WordNet
// writes only as an abbreviation but people use as words far more (LED, IT, WHO).
constexpr long kCommonUses = 1000;

// Prepositions that need their object, also after a verb: a verb and such a preposition alone are
// cut off before its object (CONFORM TO, POKE INTO, STAY AT, ADD TO) unless the concordance tagged
// the phrase in several senses (LOOK AT, THINK OF, RUN INTO), an idiom people say alone. A longer
// phrase is an idiom (LIVE UP TO, DO AWAY WITH, LET GO OF). ON is no such word, for it ends particle
// verbs too (LOG ON, TAKE ON).
constexpr std::string_view kObjectPrepositions[] = {"as", "at",   "for", "from", "into",
                                                    "of", "onto", "to",  "upon", "with"};

// Words of grammar, which a phrase may hold without their own evidence (IN SHORT, LIE IN WAIT),
// and which end no phrase but a verb's (LOOK AT, not COMPARABLE TO).
constexpr std::string_view kGrammarWords[] = {"a",  "an", "and", "as", "at",  "be",  "by", "for", "from", "in",
                                              "it", "of", "off", "on", "out", "the", "to", "up",  "with"};
constexpr int kNoun = 0;
constexpr int kVerb = 1;
constexpr int kAdjective = 2;
constexpr int kAdverb = 3;

// English compares an adjective of one syllable, or of two ending in -y, by -er and -est (FRANKER,
// GRUMPIEST); ABRUPTER, STUBBORNER and WOMANLIER are made, not used.
constexpr std::size_t kComparedSyllables = 1;
constexpr std::size_t kComparedSyllablesInY = 2;
constexpr std::string_view kSyllableVowels = "aeiouy";

// The vowel groups of a word, less a silent final e: RUDE one, GRUMPY two.
std::size_t Syllables(const std::string& word) {
    std::size_t groups = 0;
    bool inVowels = false;
    for (const char letter : word) {
        const bool vowel = kSyllableVowels.find(letter) != std::string_view::npos;
        if (vowel && !inVowels) ++groups;
        inVowels = vowel;
    }
    if (groups > 1 && word.ends_with('e') && !word.ends_with("le")) --groups;
    return groups;
}

bool TakesComparison(const std::string& adjective) {
    const std::size_t syllables = Syllables(adjective);
    return syllables <= kComparedSyllables || (syllables == kComparedSyllablesInY && adjective.ends_with('y'));
}

// A phrase that ends in a word of grammar is a verb and its particle (LAY OFF, SET UP) when the
// concordance tagged this many of its senses; one sense is a chance pairing (MELT OFF).
constexpr int kParticleVerbTags = 2;

// The plural of a number WordNet does not list is in use when the frequency list writes it more
// than once: HUNDREDS, TRIOS and QUARTETS, not SIXTEENS or MYRIADS.
constexpr long kNumberFormUses = 2;

// Nouns of a quality or a process, of Latin form or of a measure take no plural in use:
// DISPARATENESSES, DOCUMENTATIONS, THYMUSES, CEREBELLUMS, BASINFULS.
constexpr std::string_view kUncountedEndings[] = {"ness", "ity", "tion", "ence", "ance", "ism", "us", "um", "ful"};

constexpr std::size_t kVerbAndPreposition = 2;

bool EndsInObjectPreposition(const std::vector<std::string>& parts) {
    return std::find(std::begin(kObjectPrepositions), std::end(kObjectPrepositions), parts.back()) !=
           std::end(kObjectPrepositions);
}

// The letters of a lemma key, less the underscores and hyphens between its words.
std::size_t LettersOf(const std::string& key) {
    return static_cast<std::size_t>(
        std::count_if(key.begin(), key.end(), [](char c) { return c != '_' && c != '-' && c != ' '; }));
}

bool IsGrammarWord(const std::string& word) {
    return std::find(std::begin(kGrammarWords), std::end(kGrammarWords), word) != std::end(kGrammarWords);
}

// A lemma key with its words joined alike, whether by blanks or hyphens: HIRE-PURCHASE is the usage
// list's HIRE PURCHASE.
std::string JoinedKey(std::string key) {
    std::replace(key.begin(), key.end(), '-', '_');
    return key;
}

std::string Spaced(std::string key) {
    std::replace(key.begin(), key.end(), '_', ' ');
    return key;
}

// A phrase of two words that the concordance did not tag is still a name people say when WordNet
// gives it several senses (HOT DOG, BLIND SPOT, FAR CRY) and both its words are used this often:
// in the frequency list's 51 million words, about six times in a million. The names of plants and
// animals (TOWER MUSTARD, WILD BEAN) are a naturalist's, however many senses they have.
constexpr long kOftenUsed = 300;
constexpr std::size_t kNamedPhraseParts = 2;
constexpr std::size_t kSeveralSenses = 2;

// An American solver knows the compound nouns of daily life that WordNet names, though the
// concordance never met them (APPLE JUICE, COMIC STRIP, FIRE ENGINE, GRANDFATHER CLOCK): a noun of two
// words that are among the commonest words and used often, that is the first name of a synset,
// that another synset's gloss uses, and whose every sense is a thing made, a food, an act, an
// event, a message, a person or a possession. Of the kinds WordNet files, the others name states,
// qualities and processes, where such phrases are mostly descriptions (PHYSICAL PROCESS).
constexpr WordNet::File kEverydayCompoundFiles[] = {
    WordNet::kNounAct,  WordNet::kNounArtifact, WordNet::kNounCommunication, WordNet::kNounEvent,
    WordNet::kNounFood, WordNet::kNounPerson,   WordNet::kNounPossession};
constexpr std::size_t kEverydayCompoundParts = 2;

// A phrase tagged no more often than this in its one sense is a rarer name when its synset holds one
// of its words or a name before it tagged more often; ICE CREAM and SOAP OPERA, tagged often, stay.
constexpr int kRarerNameTags = 1;

// The fields whose terms British solvers do not use: WordNet's topics of American sports.
constexpr std::string_view kAmericanSports[] = {"baseball", "American football"};

// A name that the glosses of this many other synsets use is one people know, though the
// concordance never met it: WordNet defines places and people by it (WEST VIRGINIA, GRAND CANYON,
// PEARL HARBOR, SANTA CLAUS).
constexpr std::size_t kNameGlossUses = 3;

// A phrase's words joined by blanks, whatever joined them: the key of its uses in glosses.
std::string GlossKey(const std::vector<std::string>& parts) {
    std::string joined;
    for (const std::string& part : parts) joined += (joined.empty() ? "" : " ") + part;
    return joined;
}

// Strong evidence of use, for the common words fills prefer: in the frequency list's 51 million
// words, a form written at least this often by itself (LUAUS, ANCHORPERSONS and TICKERS once,
// FIFTIETHS and CREMATORIUMS never), a word of the core grade written at all (ORTHOGONALITY and
// FAUNAS never), and any other word written often (THIAMINE 3 times and CARPETBAGGER 5, QUID 161).
constexpr long kCommonFormUses = 5;
constexpr long kCommonCoreWordUses = 1;
constexpr long kCommonWordUses = 10;
// A phrase the concordance tagged once may be a chance pairing (SHOVE ALONG, SAG DOWN) or a
// writer's coinage (SELF-CONCEITED, THROWN AND TWISTED); twice, in one sense or two, it is in use,
// and so is one that WordNet's glosses use to define other things (TENNIS COURT, SQUARE ROOT).
constexpr int kCommonPhraseTags = 2;

// A regular past is a rare variant when its verb's irregular forms are written this many times as
// often: WAKED (18) beside WOKE and WOKEN (over 1,300), not DIVED (22) beside DOVE (284, with the bird).
constexpr long kRareRegularPastShare = 20;
constexpr std::string_view kRegularPastEnding = "ed";
// A verb the concordance tagged once may be a chance (SHEER, of a ship turning); twice, it is in use.
constexpr int kVerbInUseTags = 2;
// A verb whose forms the frequency list writes fewer times than this, and that the concordance
// tagged fewer times than the other, is one people seldom use, and its agent noun rarer still
// unless people write it: DAWDLE (51 uses), JABBER (52, tagged twice), not FORECAST or STUMBLE.
constexpr long kSeldomWrittenVerbUses = 100;
constexpr int kSeldomTaggedVerb = 3;
// The ending of a woman's title (TEMPTRESS, SORCERESS) and of the plural after it.
constexpr std::string_view kFeminineEnding = "ess";
constexpr std::string_view kPluralAfterSibilant = "es";
// The British lists' woman's title is a rare one when the frequency list writes it fewer times than
// this, and its plural then a form nobody writes (MILLIONAIRESS 5 times, SEDUCTRESS 5, POETESS 10;
// not HEIRESS 58 or GOVERNESS 54).
constexpr long kSeldomWrittenTitleUses = 50;
// A noun the frequency list writes this often but never its plural is one people use uncounted when
// every sense of it is a quality, a feeling, a thought, a place, a substance, a phenomenon or a
// process: COUNTRYSIDE 180 times, PEP 178, MANURE 106, but COUNTRYSIDES, PEPS and MANURES never.
// States and things are counted though the list lacks their plurals (TRUCES, LIMBOS, COURTYARDS).
constexpr long kUncountedNounUses = 100;
constexpr WordNet::File kUncountedFiles[] = {WordNet::kNounAttribute, WordNet::kNounCognition,  WordNet::kNounFeeling,
                                             WordNet::kNounLocation,  WordNet::kNounPhenomenon, WordNet::kNounProcess,
                                             WordNet::kNounSubstance};
// Endings of nouns for one who does what a verb says: JABBERER, PREVARICATOR.
constexpr std::string_view kAgentEndings[] = {"er", "or"};
// The endings of the exception lists' plurals, comparisons and present participles, which no past has.
constexpr std::string_view kNoPastEndings[] = {"s", "er", "est", "ing"};
// BED and SPED are no regular pasts of BE and SPE.
constexpr std::size_t kShortestRegularBase = 3;
// A gloss's definition ends where its first example or note starts.
constexpr std::string_view kGlossExamples = ";\"";

// A plural, comparison or verb form that WordNet does not list and the frequency list writes at most
// this often is a form people make, not one they use, unless its word is in use as that part of
// speech: CAPARISONS, UNDERGROUNDS and SCUMMING, not PANORAMAS or REFEREED.
constexpr long kRareFormUses = 2;
// The largest grids need their short entries: without those of six letters or fewer that the rules
// for seldom written forms and thinly evidenced phrases would take (APSES, CODAS, ANTED), the
// 21 by 21 stock grid takes most of its half minute for ten fills on some first words.
constexpr std::size_t kShortestRareForm = 7;
// A noun or adjective above the core grade that the frequency list writes fewer times than this is
// one people seldom say, and they say its plural or comparison less (CAPARISON never, PENOLOGIST
// twice, SOUPY 12 times; not PANORAMA).
constexpr long kSeldomWrittenBaseUses = 50;
// The endings of the forms English makes from a verb alone: SCANTED, SCUMMING.
constexpr std::string_view kVerbOnlyEndings[] = {"ed", "ing"};
// A phrase that the concordance tagged at most once and at most one other gloss uses has one
// piece of evidence where solvers need two: TIRE TOOL, LINE DOUBLE, TELEGRAPH FORM.
constexpr int kThinPhraseTags = 1;
constexpr std::size_t kThinPhraseGlossUses = 1;

// The kinds WordNet files the terms of the sciences under, and the plants and animals: a phrase
// that names only such things is a scientist's or a naturalist's (ABSOLUTE TEMPERATURE, TIME
// CONSTANT, TARGET CELL, SURFACE-ACTIVE AGENT), however often the concordance's textbooks tagged it,
// unless the glosses of other synsets use it.
constexpr WordNet::File kScienceFiles[] = {WordNet::kNounAnimal,    WordNet::kNounAttribute,  WordNet::kNounBody,
                                           WordNet::kNounCognition, WordNet::kNounPhenomenon, WordNet::kNounPlant,
                                           WordNet::kNounProcess,   WordNet::kNounQuantity,   WordNet::kNounRelation,
                                           WordNet::kNounShape,     WordNet::kNounState,      WordNet::kNounSubstance,
                                           WordNet::kNounTime};

// A noun of a quality that the frequency list never writes, the concordance never tagged and the
// graded lists place above their core words is one people make from the adjective, not one they
// use: BRAWNINESS, WIRINESS.
constexpr std::string_view kQualityEndings[] = {"ness", "ity"};
// The endings of an adjective's comparison: TAWNIER, DRABBEST.
constexpr std::string_view kComparisonEndings[] = {"er", "est"};
// A comparison nobody writes is in use when its adjective is among the commonest words: the graded
// lists' first grades (REDDER, not TAWNIER).
constexpr int kComparedWordGrade = 20;
// Another spelling of a synset's word, of its length but for one letter, that people write this many
// times as often is the one they know: ANEURYSM beside ANEURISM, BARBECUE beside BARBEQUE.
constexpr std::size_t kVariantSpellingEdits = 1;
constexpr long kCommonerSpellingFactor = 4;

// The frequency list counts American speech, so it writes a British spelling seldom or never
// (MANOEUVRED, SYMBOLISED, CHANNELLED); the American spelling counts for it, when the American graded
// list holds that spelling as its own. Each pair is a British spelling's letters and the American's.
constexpr std::pair<std::string_view, std::string_view> kAmericanSpellings[] = {
    {"ise", "ize"},     {"isi", "izi"},    {"isa", "iza"},     {"yse", "yze"},  {"our", "or"},
    {"lled", "led"},    {"lling", "ling"}, {"ller", "ler"},    {"tre", "ter"},  {"oeu", "eu"},
    {"ae", "e"},        {"oe", "e"},       {"ogue", "og"},     {"eing", "ing"}, {"oeuvre", "euver"},
    {"oeuvr", "euver"}, {"tred", "tered"}, {"tring", "tering"}};

// The word with every run of from written as to.
std::string Respelt(std::string word, std::string_view from, std::string_view to) {
    for (std::size_t at = word.find(from); at != std::string::npos; at = word.find(from, at + to.size()))
        word.replace(at, from.size(), to);
    return word;
}

// The graded lists' files are named VARIETY-words-GRADE.json.
constexpr std::string_view kGradedFileMiddle = "-words-";
constexpr std::string_view kGradedFileEnd = ".json";

}  // namespace

UsageEvidence::UsageEvidence(const WordNet& wordnet, WordCounts counts, SizeGrades grades,
                             const std::vector<std::string>& known, const std::vector<std::string>& rejected,
                             GradeLimits limits, Variety variety, const std::vector<std::string>& britishUsage)
    : wordnet_(wordnet),
      counts_(std::move(counts)),
      grades_(std::move(grades)),
      limits_(limits),
      british_(variety == Variety::British),
      rejected_(rejected.begin(), rejected.end()) {
    for (const std::string& word : known) known_.insert(WordNetLemmaKey(word));
    if (british_)
        for (const std::string& entry : britishUsage) britishUsage_.insert(JoinedKey(WordNetLemmaKey(entry)));
    std::unordered_set<std::string> phrases;
    std::size_t longest = 0;
    for (const WordNet::Synset& synset : wordnet_.Synsets())
        for (const std::string& lemma : synset.words) {
            const std::vector<std::string> parts = PhraseParts(Spaced(WordNetLemmaKey(lemma)));
            if (parts.size() < 2) continue;
            for (const std::string& part : parts) ++phraseWords_[part];
            phrases.insert(GlossKey(parts));
            longest = std::max(longest, parts.size());
        }
    IndexGlossUses(phrases, longest);
}

void UsageEvidence::IndexGlossUses(const std::unordered_set<std::string>& phrases, std::size_t longest) {
    for (const WordNet::Synset& synset : wordnet_.Synsets()) {
        const std::vector<std::string> words = TextWords(synset.gloss);
        for (std::size_t first = 0; first < words.size(); ++first) {
            std::string run = words[first];
            for (std::size_t last = first + 1; last < words.size() && last - first < longest; ++last) {
                run += ' ' + words[last];
                if (!phrases.count(run)) continue;
                std::vector<const WordNet::Synset*>& uses = glossUses_[run];
                if (uses.empty() || uses.back() != &synset) uses.push_back(&synset);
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

long UsageEvidence::LowerCaseCount(const std::string& key) const {
    const auto found = counts_.lowerCase.find(key);
    return found == counts_.lowerCase.end() ? 0 : found->second;
}

long UsageEvidence::CapitalisedCount(const std::string& key) const {
    const auto found = counts_.capitalised.find(key);
    return found == counts_.capitalised.end() ? 0 : found->second;
}

bool UsageEvidence::IsGradedAtMost(const std::string& key, int grade) const {
    const auto found = grades_.grade.find(key);
    return found != grades_.grade.end() && found->second <= grade;
}

bool UsageEvidence::HasPart(const std::string& key, int part) const {
    const std::vector<WordNet::Sense> senses = wordnet_.Senses(key);
    return std::any_of(senses.begin(), senses.end(), [&](const WordNet::Sense& s) { return s.synset->part == part; });
}

bool UsageEvidence::ShowsShortWordUse(const std::string& key) const {
    // The list writes DAD and HOW with a capital, as it meets them at the start of a line; AND and
    // THE are no lemmas of WordNet's, nor HOW, HID and VIA, which the graded lists hold.
    if (Count(key) < kShortWordUses) return false;
    return WritesInLowerCase(key) || LowerCaseCount(key) >= kCommonUses ||
           (key.size() == kLongestShortWord && IsGradedAtMost(key, kEverydayGrade));
}

bool UsageEvidence::ShowsNameUse(const std::string& key) const {
    return CapitalisedCount(key) >= (key.size() <= kLongestShortWord ? kShortNameUses : kNameUses);
}

bool UsageEvidence::IsOddForm(const std::string& key) const {
    if (!wordnet_.Senses(key).empty()) return false;
    const std::vector<std::string> anyBases = BaseForms(key);
    if (std::none_of(anyBases.begin(), anyBases.end(),
                     [&](const std::string& b) { return !wordnet_.Senses(b).empty(); }))
        return false;
    const std::vector<std::string> verbBases = BaseForms(key, kVerb);
    if (std::any_of(verbBases.begin(), verbBases.end(), [&](const std::string& b) { return HasPart(b, kVerb); }))
        return false;
    const std::vector<std::string> adjectiveBases = BaseForms(key, kAdjective);
    if (std::any_of(adjectiveBases.begin(), adjectiveBases.end(),
                    [&](const std::string& b) { return HasPart(b, kAdjective) && TakesComparison(b); }))
        return false;
    const std::vector<std::string> nounBases = BaseForms(key, kNoun);
    return std::none_of(nounBases.begin(), nounBases.end(), [&](const std::string& base) {
        return HasPart(base, kNoun) && !IsNumber(base) &&
               std::none_of(std::begin(kUncountedEndings), std::end(kUncountedEndings),
                            [&](std::string_view ending) { return base.ends_with(ending); });
    });
}

bool UsageEvidence::IsFormOfWrittenCoreWord(const std::string& key) const {
    const std::vector<std::string> bases = BaseForms(key);
    return std::any_of(bases.begin(), bases.end(), [&](const std::string& base) {
        return base != key && Count(base) > 0 && IsGradedAtMost(base, kCoreWordGrade);
    });
}

bool UsageEvidence::IsNumberForm(const std::string& key) const {
    if (!wordnet_.Senses(key).empty()) return false;
    const std::vector<std::string> bases = BaseForms(key, kNoun);
    return std::any_of(bases.begin(), bases.end(), [&](const std::string& b) { return IsNumber(b); });
}

bool UsageEvidence::IsNumber(const std::string& key) const {
    const std::vector<WordNet::Sense> senses = wordnet_.Senses(key);
    return std::any_of(senses.begin(), senses.end(), [](const WordNet::Sense& sense) {
        return std::any_of(sense.synset->words.begin(), sense.synset->words.end(), [](const std::string& word) {
            return std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
        });
    });
}

bool UsageEvidence::ShowsWordUse(const std::string& key, bool lowerCase) const {
    if (grades_.otherVarietyOnly.count(key)) return false;
    if (!lowerCase) return ShowsNameUse(key);
    if (key.size() <= kLongestShortWord) return ShowsShortWordUse(key);
    // The graded lists grade a form with its base; a comparative or a plural nobody writes
    // (ANCIENTER, THYMUSES) needs the frequency list to show it.
    if (IsNumberForm(key)) return LowerCaseCount(key) >= kNumberFormUses;
    // The graded lists grade a plural with its noun, and the larger British list holds plurals
    // nobody writes.
    if (british_ && (IsRareFemininePlural(key) || IsUncountedNounPlural(key) || IsPluralOfAdjectiveSpeltAsNoun(key)))
        return false;
    if (IsOddForm(key)) return LowerCaseCount(key) > 0;
    if (LowerCaseCount(key) == 0 && !WordNetKnows(key, wordnet_)) return IsGradedAtMost(key, kUnknownWordGrade);
    // The American list's wider grades hold forms and derivatives of verbs nobody uses
    // (ASSEVERATING, PETTIFOGGER): unwritten, they need evidence of their verb, but for the plain
    // forms of a written core word (TOGGLED, TRAWLED).
    if (!british_ && Count(key) == 0 && !IsFormOfWrittenCoreWord(key) && IsRareFormOrAgent(key)) return false;
    // Nor do the nouns of one who does what a seldom used verb says (DAWDLER, JABBERERS), unwritten
    // and above the core grade: people use the verb, if at all.
    if (!british_ && Count(key) == 0 && !IsGradedAtMost(key, kCoreWordGrade) && IsUnwrittenAgentNoun(key)) return false;
    // Nor does an unwritten plural of a woman's title in -ESS: people write TEMPTRESS and SORCERESS,
    // not TEMPTRESSES or SORCERESSES.
    if (!british_ && Count(key) == 0 && IsFemininePlural(key)) return false;
    if (Count(key) == 0)
        return IsGradedAtMost(key, limits_.unwritten) ||
               (IsGradedAtMost(key, limits_.everyday) && IsFormOfWrittenCoreWord(key));
    return IsGradedAtMost(key, limits_.everyday) || LowerCaseCount(key) >= kUngradedUses;
}

bool UsageEvidence::IsUnwrittenAgentNoun(const std::string& key) const {
    // Its plural too, which WordNet does not list: JABBERERS.
    if (wordnet_.Senses(key).empty()) {
        const std::vector<std::string> bases = BaseForms(key, kNoun);
        return std::any_of(bases.begin(), bases.end(),
                           [&](const std::string& base) { return Count(base) == 0 && IsUnwrittenAgentNoun(base); });
    }
    const std::vector<WordNet::Sense> senses = wordnet_.Senses(key);
    if (senses.empty() || Tags(key) > 0 || std::any_of(senses.begin(), senses.end(), [](const WordNet::Sense& sense) {
            return sense.synset->part != kNoun || sense.synset->file != WordNet::kNounPerson;
        }))
        return false;
    for (const std::string_view ending : kAgentEndings) {
        if (!key.ends_with(ending)) continue;
        const std::string stem = key.substr(0, key.size() - ending.size());
        std::vector<std::string> verbs = {stem, stem + "e"};
        if (stem.size() > 1 && stem.back() == stem[stem.size() - 2]) verbs.push_back(stem.substr(0, stem.size() - 1));
        return std::any_of(verbs.begin(), verbs.end(), [&](const std::string& verb) {
            int tags = 0;
            for (const WordNet::Sense& sense : wordnet_.Senses(verb))
                if (sense.synset->part == kVerb) tags += sense.tags;
            return HasPart(verb, kVerb) && tags < kSeldomTaggedVerb &&
                   LowerCaseCount(verb) + WrittenVerbForms(verb, key) < kSeldomWrittenVerbUses;
        });
    }
    return false;
}

bool UsageEvidence::IsFemininePlural(const std::string& key) const {
    if (!key.ends_with(std::string(kFeminineEnding) + std::string(kPluralAfterSibilant))) return false;
    const std::vector<WordNet::Sense> senses = wordnet_.Senses(key.substr(0, key.size() - kPluralAfterSibilant.size()));
    return !senses.empty() && std::all_of(senses.begin(), senses.end(), [](const WordNet::Sense& sense) {
        return sense.synset->part == kNoun && sense.synset->file == WordNet::kNounPerson;
    });
}

bool UsageEvidence::IsRareFemininePlural(const std::string& key) const {
    return LowerCaseCount(key) <= kRareFormUses && IsFemininePlural(key) &&
           Count(key.substr(0, key.size() - kPluralAfterSibilant.size())) < kSeldomWrittenTitleUses;
}

std::vector<std::string> UsageEvidence::NounBases(const std::string& key) const {
    std::vector<std::string> nouns = BaseForms(key, kNoun);
    std::erase_if(nouns, [&](const std::string& base) { return base == key || !HasPart(base, kNoun); });
    return nouns;
}

bool UsageEvidence::IsUncountedNounPlural(const std::string& key) const {
    if (!wordnet_.Senses(key).empty() || Count(key) > 0 || IsGradedAtMost(key, kUnknownWordGrade) ||
        IsFormOfTaggedVerb(key))
        return false;
    const std::vector<std::string> nouns = NounBases(key);
    return !nouns.empty() && std::all_of(nouns.begin(), nouns.end(), [&](const std::string& noun) {
        const std::vector<WordNet::Sense> senses = wordnet_.Senses(noun);
        return LowerCaseCount(noun) >= kUncountedNounUses &&
               std::all_of(senses.begin(), senses.end(), [](const WordNet::Sense& sense) {
                   return sense.synset->part != kNoun ||
                          std::find(std::begin(kUncountedFiles), std::end(kUncountedFiles), sense.synset->file) !=
                              std::end(kUncountedFiles);
               });
    });
}

bool UsageEvidence::IsPluralOfAdjectiveSpeltAsNoun(const std::string& key) const {
    if (!wordnet_.Senses(key).empty() || LowerCaseCount(key) > kRareFormUses) return false;
    const std::vector<std::string> nouns = NounBases(key);
    return !nouns.empty() && std::all_of(nouns.begin(), nouns.end(), [&](const std::string& noun) {
        const std::vector<WordNet::Sense> senses = wordnet_.Senses(noun);
        return HasPart(noun, kAdjective) && !HasPart(noun, kVerb) &&
               std::all_of(senses.begin(), senses.end(), [&](const WordNet::Sense& sense) {
                   return sense.synset->part != kNoun ||
                          std::any_of(sense.synset->words.begin(), sense.synset->words.end(),
                                      [&](const std::string& word) { return IsNounSpeltWithALetterMore(word, noun); });
               });
    });
}

bool UsageEvidence::IsNounSpeltWithALetterMore(const std::string& word, const std::string& noun) const {
    const std::string key = WordNetLemmaKey(word);
    if (key.size() != noun.size() + 1 ||
        !std::all_of(key.begin(), key.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
        return false;
    const auto [nounRest, keyRest] = std::mismatch(noun.begin(), noun.end(), key.begin());
    const std::vector<WordNet::Sense> senses = wordnet_.Senses(key);
    return std::equal(nounRest, noun.end(), keyRest + 1) &&
           std::all_of(senses.begin(), senses.end(),
                       [](const WordNet::Sense& sense) { return sense.synset->part == kNoun; });
}

bool UsageEvidence::IsRareFormOrAgent(const std::string& key) const {
    const std::vector<WordNet::Sense> senses = wordnet_.Senses(key);
    if (!senses.empty()) return IsAgentOfRareVerb(key, senses);
    // A form that may be a plural or a comparison is left to the rules for those.
    for (const int part : {kNoun, kAdjective})
        for (const std::string& base : BaseForms(key, part))
            if (HasPart(base, part)) return false;
    return OfRareVerbsOnly(BaseForms(key, kVerb), key);
}

bool UsageEvidence::IsAgentOfRareVerb(const std::string& key, const std::vector<WordNet::Sense>& senses) const {
    if (wordnet_.TaggedSenses(key) > 0 || std::any_of(senses.begin(), senses.end(), [](const WordNet::Sense& sense) {
            return sense.synset->part != kNoun || sense.synset->file != WordNet::kNounPerson;
        }))
        return false;
    for (const std::string_view ending : kAgentEndings) {
        if (!key.ends_with(ending)) continue;
        const std::string stem = key.substr(0, key.size() - ending.size());
        std::vector<std::string> verbs = {stem, stem + "e"};
        if (stem.size() > 1 && stem.back() == stem[stem.size() - 2]) verbs.push_back(stem.substr(0, stem.size() - 1));
        return OfRareVerbsOnly(verbs, key);
    }
    return false;
}

bool UsageEvidence::OfRareVerbsOnly(const std::vector<std::string>& candidates, const std::string& word) const {
    bool verb = false;
    for (const std::string& candidate : candidates) {
        if (!HasPart(candidate, kVerb)) continue;
        verb = true;
        // A word that is only a verb counts as one where people write it: FORESHADOW, not REEF.
        if (!HasPart(candidate, kNoun) && !HasPart(candidate, kAdjective) &&
            LowerCaseCount(candidate) >= kCommonFormUses)
            return false;
        int tags = 0;
        for (const WordNet::Sense& sense : wordnet_.Senses(candidate))
            if (sense.synset->part == kVerb) tags += sense.tags;
        if (tags >= kVerbInUseTags || WrittenVerbForms(candidate, word) >= kCommonFormUses) return false;
    }
    return verb;
}

long UsageEvidence::WrittenVerbForms(const std::string& verb, const std::string& form) const {
    const std::string stem = verb.substr(0, verb.size() - 1);
    const std::string doubled = verb + verb.back();
    std::set<std::string> forms = {verb + "ed",  verb + "d",     verb + "ing",   stem + "ing",
                                   stem + "ied", doubled + "ed", doubled + "ing"};
    forms.erase(form);
    long written = 0;
    for (const std::string& other : forms) written += LowerCaseCount(other);
    return written;
}

bool UsageEvidence::IsRareRegularPast(const std::string& key) const {
    if (!key.ends_with(kRegularPastEnding) || !wordnet_.Senses(key).empty()) return false;
    const long written = SpokenCount(key);
    for (const std::string& base : BaseForms(key, kVerb)) {
        if (base.size() < kShortestRegularBase || !HasPart(base, kVerb)) continue;
        long irregular = 0;
        for (const std::string& form : wordnet_.IrregularForms(base))
            if (IsIrregularPast(form, base)) irregular += LowerCaseCount(form);
        if (irregular > written * kRareRegularPastShare) return true;
    }
    return false;
}

bool UsageEvidence::IsIrregularPast(const std::string& form, const std::string& verb) const {
    // The exception lists join words both ways and across parts of speech (BEST and GOOD, LOAF and
    // LOAVES, TRUE and TRUER), and list doubled consonants too (KIDDED), which English's rules make.
    const std::vector<std::string> regularBases = BaseForms(form, kVerb);
    return form.front() == verb.front() && wordnet_.Senses(form).empty() &&
           std::none_of(std::begin(kNoPastEndings), std::end(kNoPastEndings),
                        [&](std::string_view ending) { return form.ends_with(ending); }) &&
           std::find(regularBases.begin(), regularBases.end(), verb) == regularBases.end();
}

bool UsageEvidence::IsRareForm(const std::string& key) const {
    if (key.size() < kShortestRareForm || !wordnet_.Senses(key).empty() || LowerCaseCount(key) > kRareFormUses)
        return false;
    return IsFormOfSeldomSaidWord(key) || IsFormOfUnusedVerb(key);
}

bool UsageEvidence::IsFormOfTaggedVerb(const std::string& key) const {
    const std::vector<std::string> verbs = BaseForms(key, kVerb);
    return std::any_of(verbs.begin(), verbs.end(), [&](const std::string& verb) { return TagsAs(verb, kVerb) > 0; });
}

bool UsageEvidence::IsFormOfSeldomSaidWord(const std::string& key) const {
    if (IsFormOfTaggedVerb(key)) return false;
    bool form = false;
    for (const int part : {kNoun, kAdjective})
        for (const std::string& base : BaseForms(key, part)) {
            if (!HasPart(base, part)) continue;
            form = true;
            // A noun the concordance met only as another part of speech is seldom a noun:
            // UNDERGROUNDS, MONTHLIES.
            const bool seldomThatPart = part == kNoun && TagsAs(base, kNoun) == 0 && Tags(base) > 0;
            const bool said = Count(base) >= kSeldomWrittenBaseUses || IsGradedAtMost(base, kCoreWordGrade);
            if (said && !seldomThatPart) return false;
        }
    return form;
}

bool UsageEvidence::IsFormOfUnusedVerb(const std::string& key) const {
    if (std::none_of(std::begin(kVerbOnlyEndings), std::end(kVerbOnlyEndings),
                     [&](std::string_view ending) { return key.ends_with(ending); }))
        return false;
    bool verb = false;
    for (const std::string& base : BaseForms(key, kVerb)) {
        if (!HasPart(base, kVerb)) continue;
        verb = true;
        if (TagsAs(base, kVerb) > 0 || WrittenVerbForms(base, key) >= kCommonFormUses ||
            !(HasPart(base, kNoun) || HasPart(base, kAdjective)))
            return false;
    }
    return verb;
}

int UsageEvidence::TagsAs(const std::string& key, int part) const {
    int tags = 0;
    for (const WordNet::Sense& sense : wordnet_.Senses(key))
        if (sense.synset->part == part) tags += sense.tags;
    return tags;
}

bool UsageEvidence::IsThinlyEvidencedPhrase(const std::string& key, const std::vector<std::string>& parts) const {
    if (LettersOf(key) < kShortestRareForm || OtherGlossUses(key) > kThinPhraseGlossUses) return false;
    if (NamesOnlyScienceOrNature(key)) return true;
    // Idioms of verbs and adverbs (HUNKER DOWN, TO BOOT) are said, though seldom written.
    return !HasPart(key, kVerb) && !HasPart(key, kAdverb) && Tags(key) <= kThinPhraseTags &&
           !IsNamedByWordNet(key, parts) && !IsEverydayCompound(key, parts);
}

bool UsageEvidence::IsUnwrittenQualityOrComparison(const std::string& key) const {
    if (key.size() < kShortestRareForm || PhraseParts(Spaced(key)).size() > 1 || Count(key) > 0 || Tags(key) > 0)
        return false;
    const auto endsIn = [&](std::string_view ending) { return key.ends_with(ending); };
    for (std::string_view ending : kQualityEndings) {
        if (!key.ends_with(ending)) continue;
        // A quality of one of the commonest adjectives is in use: SLIPPERINESS, not BRAWNINESS.
        std::string adjective = key.substr(0, key.size() - ending.size());
        if (adjective.ends_with('i')) adjective.back() = 'y';
        return !IsGradedAtMost(key, kCoreWordGrade) && !IsGradedAtMost(adjective, kComparedWordGrade);
    }
    if (!wordnet_.Senses(key).empty() ||
        std::none_of(std::begin(kComparisonEndings), std::end(kComparisonEndings), endsIn))
        return false;
    bool comparison = false;
    for (const std::string& base : BaseForms(key, kAdjective)) {
        if (!HasPart(base, kAdjective)) continue;
        comparison = true;
        if (IsGradedAtMost(base, kComparedWordGrade) || Count(base) >= kSeldomWrittenBaseUses) return false;
    }
    return comparison;
}

namespace {

// How many letters two words of one length differ in.
std::size_t DifferingLetters(const std::string& a, const std::string& b) {
    std::size_t differ = 0;
    for (std::size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i] ? 1 : 0;
    return differ;
}

}  // namespace

bool UsageEvidence::IsRarerSpelling(const std::string& key) const {
    if (key.size() < kShortestRareForm || PhraseParts(Spaced(key)).size() > 1 || Tags(key) > 0) return false;
    const std::vector<WordNet::Sense> senses = wordnet_.Senses(key);
    const auto commoner = [&](const std::string& other) {
        if (other == key) return false;
        // A changed first or last letter makes another word (CRINKLE, WRINKLE), not a spelling.
        return key.size() == other.size() && key.front() == other.front() && key.back() == other.back() &&
               DifferingLetters(key, other) <= kVariantSpellingEdits &&
               Count(other) >= kCommonerSpellingFactor * std::max(Count(key), 1L);
    };
    return !senses.empty() && std::all_of(senses.begin(), senses.end(), [&](const WordNet::Sense& sense) {
        return std::any_of(sense.synset->words.begin(), sense.synset->words.end(),
                           [&](const std::string& word) { return commoner(WordNetLemmaKey(word)); });
    });
}

bool UsageEvidence::NamesOnlyScienceOrNature(const std::string& key) const {
    const std::vector<WordNet::Sense> senses = wordnet_.Senses(key);
    return !senses.empty() && std::all_of(senses.begin(), senses.end(), [](const WordNet::Sense& sense) {
        return sense.synset->part == kNoun && std::find(std::begin(kScienceFiles), std::end(kScienceFiles),
                                                        sense.synset->file) != std::end(kScienceFiles);
    });
}

bool UsageEvidence::IsSpecialistTerm(const std::string& key) const {
    // A phrase's words and WordNet's field are no evidence of how often people say it: CASE LAW.
    if (PhraseParts(Spaced(key)).size() > 1) return false;
    std::vector<WordNet::Sense> senses = wordnet_.Senses(key);
    if (senses.empty())
        for (const std::string& base : BaseForms(key))
            for (const WordNet::Sense& sense : wordnet_.Senses(base)) senses.push_back(sense);
    // The frequency list of speech writes few terms of a field (FIRMWARE 3 times, LAWMAKER 3) that
    // solvers know, and the graded lists' core words are known: AZALEA, PLANKTON.
    if (senses.empty() || Count(key) > 0 || IsGradedAtMost(key, kCoreWordGrade)) return false;
    return std::all_of(senses.begin(), senses.end(), [&](const WordNet::Sense& sense) {
        const WordNet::Synset& synset = *sense.synset;
        const bool livingKind =
            synset.part == kNoun && (synset.file == WordNet::kNounAnimal || synset.file == WordNet::kNounPlant);
        return !sense.tagged && (livingKind || !synset.topics.empty());
    });
}

bool UsageEvidence::IsCutIdiom(const std::string& key, const std::vector<std::string>& parts) const {
    // A noun alone: OUT, FREE and DEAR are particles and adjectives too (FIGURE OUT, HOLD DEAR).
    if (parts.size() != kVerbAndPreposition || !HasPart(key, kVerb) || !HasPart(parts.back(), kNoun) ||
        HasPart(parts.back(), kAdjective) || HasPart(parts.back(), kAdverb))
        return false;
    const auto isVerb = [&](const std::string& word) {
        const std::vector<std::string> bases = BaseForms(word, kVerb);
        const std::vector<std::string> irregular = wordnet_.IrregularForms(word);
        return word == parts.front() || std::find(bases.begin(), bases.end(), parts.front()) != bases.end() ||
               std::find(irregular.begin(), irregular.end(), parts.front()) != irregular.end();
    };
    // Every definition ends in the preposition (GIVE EXPRESSION OR UTTERANCE TO), and the examples
    // write the phrase, each time before one: MAKE LOVE's examples never write it.
    bool written = false;
    const std::vector<WordNet::Sense> senses = wordnet_.Senses(key);
    const bool cut = std::all_of(senses.begin(), senses.end(), [&](const WordNet::Sense& sense) {
        const std::string& gloss = sense.synset->gloss;
        const std::vector<std::string> definition = TextWords(gloss.substr(0, gloss.find_first_of(kGlossExamples)));
        if (definition.empty() || !EndsInObjectPreposition({definition.back()})) return false;
        const std::vector<std::string> words = TextWords(gloss);
        for (std::size_t at = 1; at < words.size(); ++at) {
            if (words[at] != parts.back() || !isVerb(words[at - 1])) continue;
            if (at + 1 == words.size() || !EndsInObjectPreposition({words[at + 1]})) return false;
            written = true;
        }
        return true;
    });
    return cut && written;
}

bool UsageEvidence::HasSeveralSensesNoneALivingKind(const std::string& key) const {
    const std::vector<WordNet::Sense> senses = wordnet_.Senses(key);
    return senses.size() >= kSeveralSenses && std::none_of(senses.begin(), senses.end(), [](const WordNet::Sense& s) {
               return s.synset->part == kNoun &&
                      (s.synset->file == WordNet::kNounAnimal || s.synset->file == WordNet::kNounPlant);
           });
}

bool UsageEvidence::IsNamedByWordNet(const std::string& key, const std::vector<std::string>& parts) const {
    return parts.size() == kNamedPhraseParts &&
           std::all_of(parts.begin(), parts.end(),
                       [&](const std::string& part) { return Count(part) >= kOftenUsed; }) &&
           HasSeveralSensesNoneALivingKind(key);
}

bool UsageEvidence::IsEverydayCompound(const std::string& key, const std::vector<std::string>& parts) const {
    if (parts.size() != kEverydayCompoundParts || !IsUsedInOtherGlosses(key) ||
        !std::all_of(parts.begin(), parts.end(), [&](const std::string& part) {
            return IsGradedAtMost(part, kUnknownWordGrade) && Count(part) >= kOftenUsed;
        }))
        return false;
    const std::vector<WordNet::Sense> senses = wordnet_.Senses(key);
    const auto everyday = [](const WordNet::Sense& sense) {
        return sense.synset->part == kNoun &&
               std::find(std::begin(kEverydayCompoundFiles), std::end(kEverydayCompoundFiles), sense.synset->file) !=
                   std::end(kEverydayCompoundFiles);
    };
    return !senses.empty() && std::all_of(senses.begin(), senses.end(), everyday) &&
           std::any_of(senses.begin(), senses.end(), [&](const WordNet::Sense& sense) {
               const std::string& first = sense.synset->words.front();
               return !HasCapital(first) && WordNetLemmaKey(first) == key;
           });
}

bool UsageEvidence::ShowsPhraseUse(const std::string& key, const std::vector<std::string>& parts, bool name) const {
    // A British name is no rarer for WordNet's American one beside it (RING ROAD beside BELTWAY).
    const bool britishUsage = IsBritishUsage(key);
    if (british_ && !britishUsage && IsRarerName(key, parts)) return false;
    if (!british_ && !name && IsThinlyEvidencedPhrase(key, parts)) return false;
    // A British name is no description either, though a kind with kinds of its own (ZEBRA CROSSING).
    if ((wordnet_.TaggedSenses(key) == 0 && !britishUsage && !IsNamedByWordNet(key, parts) &&
         !(name && IsNameOtherGlossesUse(key)) && (british_ || !IsEverydayCompound(key, parts))) ||
        (!britishUsage && IsCategoryLabel(key, parts)))
        return false;
    if (IsGrammarWord(parts.back()) && (!HasPart(key, kVerb) || IsGrammarWord(parts[parts.size() - 2]) ||
                                        wordnet_.TaggedSenses(key) < kParticleVerbTags))
        return false;
    bool content = false;
    // A name's words show use as names too: LAS and VEGAS of LAS VEGAS; and those of a name the
    // concordance met need no more, for the frequency list lacks many words that are only ever a
    // name's (LOS ANGELES, RHODE ISLAND, PUERTO RICO).
    const bool met = name && wordnet_.TaggedSenses(key) > 0;
    for (const std::string& part : parts) {
        if (IsGrammarWord(part)) continue;
        if (!ShowsWordUse(part, true) && !(name && (met || ShowsWordUse(part, false)))) return false;
        content = true;
    }
    return content;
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

int UsageEvidence::TagsIn(const std::string& key, const WordNet::Synset& synset) const {
    for (const WordNet::Sense& sense : wordnet_.Senses(key))
        if (sense.synset == &synset) return sense.tags;
    return 0;
}

bool UsageEvidence::IsUsedInOtherGlosses(const std::string& key) const { return OtherGlossUses(key) > 0; }

std::size_t UsageEvidence::OtherGlossUses(const std::string& key) const {
    const auto found = glossUses_.find(GlossKey(PhraseParts(Spaced(key))));
    if (found == glossUses_.end()) return 0;
    const std::vector<WordNet::Sense> senses = wordnet_.Senses(key);
    return static_cast<std::size_t>(
        std::count_if(found->second.begin(), found->second.end(), [&](const WordNet::Synset* synset) {
            return std::none_of(senses.begin(), senses.end(),
                                [&](const WordNet::Sense& sense) { return sense.synset == synset; });
        }));
}

bool UsageEvidence::IsBritishUsage(const std::string& key) const { return britishUsage_.count(JoinedKey(key)) > 0; }

bool UsageEvidence::IsCommonBritishUsage(const std::string& key, const std::vector<std::string>& parts) const {
    return IsBritishUsage(key) && std::all_of(parts.begin(), parts.end(), [&](const std::string& part) {
               return IsGrammarWord(part) || IsGradedAtMost(part, kCoreWordGrade);
           });
}

bool UsageEvidence::IsNameOtherGlossesUse(const std::string& key) const {
    return OtherGlossUses(key) >= kNameGlossUses;
}

bool UsageEvidence::IsRarerName(const std::string& key, const std::vector<std::string>& parts) const {
    const std::vector<WordNet::Sense> senses = wordnet_.Senses(key);
    if (senses.size() != 1 || senses.front().tags > kRarerNameTags || senses.front().synset->part != kNoun)
        return false;
    const WordNet::Synset& synset = *senses.front().synset;
    if (IsUsedInOtherGlosses(key)) return false;
    const int tags = senses.front().tags;
    bool before = true;
    for (const std::string& word : synset.words) {
        const std::string other = WordNetLemmaKey(word);
        if (other == key) {
            before = false;
            continue;
        }
        const int otherTags = TagsIn(other, synset);
        const bool ownWord = std::find(parts.begin(), parts.end(), other) != parts.end();
        if ((ownWord && otherTags >= tags) || (before && otherTags > tags)) return true;
    }
    return false;
}

bool UsageEvidence::IsAmericanSportSense(const WordNet::Synset& synset) const {
    return std::any_of(synset.topics.begin(), synset.topics.end(), [&](const auto& pointer) {
        const WordNet::Synset* topic = wordnet_.At(pointer.first, pointer.second);
        return topic != nullptr && std::any_of(topic->words.begin(), topic->words.end(), [](const std::string& w) {
                   return std::find(std::begin(kAmericanSports), std::end(kAmericanSports), w) !=
                          std::end(kAmericanSports);
               });
    });
}

bool UsageEvidence::IsAmericanSportWord(const std::string& key) const {
    std::vector<WordNet::Sense> senses = wordnet_.Senses(key);
    // A form's base counts in all its senses (SINGLED of the adjective SINGLE, MAJORS of the officer
    // MAJOR), but a comparison's only as an adjective: GROUNDER is no comparison of GROUND.
    for (int part = 0; part < kInflectedParts; ++part)
        for (const std::string& base : BaseForms(key, part))
            for (const WordNet::Sense& sense : wordnet_.Senses(base))
                if (part != kAdjective || sense.synset->part == kAdjective) senses.push_back(sense);
    return !senses.empty() && std::all_of(senses.begin(), senses.end(), [&](const WordNet::Sense& sense) {
        return IsAmericanSportSense(*sense.synset);
    });
}

bool UsageEvidence::WritesInLowerCase(const std::string& key) const {
    const std::vector<WordNet::Sense> senses = wordnet_.Senses(key);
    return std::any_of(senses.begin(), senses.end(), [&](const WordNet::Sense& sense) {
        return std::any_of(sense.synset->words.begin(), sense.synset->words.end(),
                           [&](const std::string& word) { return word == key; });
    });
}

namespace {

// Every word of the phrase but a word of grammar opens with a capital: NEW YORK, LAS VEGAS,
// FOURTH OF JULY, not INDIAN SUMMER.
bool IsNameOfNames(const std::string& phrase) {
    const std::vector<std::string> words = PhraseParts(phrase);
    return std::all_of(words.begin(), words.end(), [](const std::string& word) {
        return !word.empty() && (std::isupper(static_cast<unsigned char>(word[0])) || IsGrammarWord(word));
    });
}

}  // namespace

bool UsageEvidence::IsOtherVarietyWord(const std::string& key) const {
    if (grades_.otherVarietyOnly.count(key)) return true;
    if (grades_.grade.count(key)) return false;
    const std::vector<std::string> bases = BaseForms(key);
    return std::any_of(bases.begin(), bases.end(),
                       [&](const std::string& b) { return grades_.otherVarietyOnly.count(b); });
}

bool UsageEvidence::IsNameFragment(const std::string& key) const {
    const auto phrases = phraseWords_.find(key);
    if (phrases == phraseWords_.end() || phrases->second > kFragmentNamePhrases) return false;
    const auto written = counts_.capitalised.find(key);
    if (written != counts_.capitalised.end() && written->second >= kFragmentNameUses) return false;
    // WordNet names nothing by the word alone, nor by a base of it (LIBYANS, a people's plural).
    // A synonym of a longer name (TAROT of TAROT CARD, GAZA of GAZA STRIP) names a thing.
    if (!wordnet_.Senses(key).empty()) return false;
    const std::vector<std::string> bases = BaseForms(key);
    return std::none_of(bases.begin(), bases.end(), [&](const std::string& b) { return !wordnet_.Senses(b).empty(); });
}

bool UsageEvidence::IsFragment(const std::string& word, const std::string& key) const {
    const std::vector<std::string> parts = PhraseParts(Spaced(key));
    if (parts.size() == 1) return HasCapital(word) && IsNameFragment(key);
    // Hyphened words ending in a particle are nouns (CHECK-IN, LEAN-TO).
    if (word.find('-') != std::string::npos) return false;
    if (HasPart(key, kVerb))
        return (parts.size() == kVerbAndPreposition && EndsInObjectPreposition(parts) &&
                wordnet_.TaggedSenses(key) < kParticleVerbTags) ||
               IsCutIdiom(key, parts);
    const bool syllables = std::all_of(parts.begin(), parts.end(),
                                       [](const std::string& part) { return part.size() <= kLongestSyllable; });
    return syllables ||
           std::find(std::begin(kGoverningWords), std::end(kGoverningWords), parts.back()) != std::end(kGoverningWords);
}

bool UsageEvidence::Shows(const std::string& word) const {
    if (rejected_.count(word)) return false;
    const std::string key = WordNetLemmaKey(word);
    if ((!HasCapital(word) && IsOtherVarietyWord(key)) || IsFragment(word, key)) return false;
    if (IsKnownOrFormOfKnown(key)) return true;
    if (british_ && IsAmericanSportWord(key)) return false;
    if (!HasCapital(word) && IsRareRegularPast(key)) return false;
    if (!british_ && !HasCapital(word) && IsSpecialistTerm(key)) return false;
    if (!british_ && !HasCapital(word) && IsRareForm(key)) return false;
    if (!british_ && !HasCapital(word) && IsUnwrittenQualityOrComparison(key)) return false;
    if (!british_ && !HasCapital(word) && IsRarerSpelling(key)) return false;
    const std::vector<std::string> parts = PhraseParts(Spaced(key));
    return parts.size() > 1 ? ShowsPhraseUse(key, parts, IsNameOfNames(word)) : ShowsWordUse(key, !HasCapital(word));
}

bool UsageEvidence::IsKnownOrFormOfKnown(const std::string& key) const {
    if (known_.count(key)) return true;
    // A known word's forms are known too, but for those nobody writes (BIOLUMINESCENCES).
    const std::vector<std::string> bases = BaseForms(key);
    return std::any_of(bases.begin(), bases.end(), [&](const std::string& b) { return known_.count(b); }) &&
           !IsOddForm(key);
}

bool UsageEvidence::IsUnlistedForm(const std::string& key) const {
    if (!wordnet_.Senses(key).empty()) return false;
    const std::vector<std::string> bases = BaseForms(key);
    return std::any_of(bases.begin(), bases.end(), [&](const std::string& b) { return !wordnet_.Senses(b).empty(); });
}

long UsageEvidence::SpokenCount(const std::string& key) const {
    std::vector<std::string> spellings;
    std::string respeltThroughout = key;
    for (const auto& [british, american] : kAmericanSpellings) {
        spellings.push_back(Respelt(key, british, american));
        respeltThroughout = Respelt(respeltThroughout, british, american);
    }
    spellings.push_back(respeltThroughout);
    for (const std::string& spelling : spellings)
        if (spelling != key && grades_.otherVarietyOnly.count(spelling))
            return LowerCaseCount(key) + LowerCaseCount(spelling);
    return LowerCaseCount(key);
}

int UsageEvidence::Tags(const std::string& key) const {
    const std::vector<WordNet::Sense> senses = wordnet_.Senses(key);
    return std::accumulate(senses.begin(), senses.end(), 0,
                           [](int sum, const WordNet::Sense& sense) { return sum + sense.tags; });
}

bool UsageEvidence::ShowsCommonUse(const std::string& word) const {
    const std::string key = WordNetLemmaKey(word);
    if (HasCapital(word) || IsKnownOrFormOfKnown(key)) return true;
    const std::vector<std::string> parts = PhraseParts(Spaced(key));
    if (parts.size() > 1)
        return Tags(key) >= kCommonPhraseTags || IsNamedByWordNet(key, parts) || IsUsedInOtherGlosses(key) ||
               IsCommonBritishUsage(key, parts);
    if (IsGradedAtMost(key, kUnknownWordGrade)) return true;
    const long count = SpokenCount(key);
    if (IsUnlistedForm(key)) return count >= kCommonFormUses;
    // The concordance's running text is written English, which the frequency list of speech lacks:
    // COMPREHENSIVELY and TABLEAU it tagged.
    return count >= kCommonWordUses || (IsGradedAtMost(key, kCoreWordGrade) && count >= kCommonCoreWordUses) ||
           wordnet_.TaggedSenses(key) > 0;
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

namespace {

// The variety and grade a graded list's file name gives, or false for another file.
bool GradedFile(const std::string& name, std::string& variety, int& grade) {
    const std::size_t middle = name.find(kGradedFileMiddle);
    if (middle == std::string::npos || !name.ends_with(kGradedFileEnd)) return false;
    const std::size_t digits = middle + kGradedFileMiddle.size();
    const std::string number = name.substr(digits, name.size() - kGradedFileEnd.size() - digits);
    if (number.empty() || !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    variety = name.substr(0, middle);
    grade = std::stoi(number);
    return true;
}

}  // namespace

bool ReadSizeGrades(const std::string& folder, std::string_view variety, std::string_view otherVariety,
                    SizeGrades& grades) {
    constexpr std::string_view kCommon = "english";
    std::error_code error;
    std::unordered_set<std::string> other;
    bool found = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::string fileVariety;
        int grade = 0;
        if (!GradedFile(entry.path().filename().string(), fileVariety, grade)) continue;
        const bool own = fileVariety == kCommon || fileVariety == variety;
        if (!own && fileVariety != otherVariety) continue;
        std::vector<std::string> words;
        if (!ReadJsonWordList(entry.path().string(), words)) return false;
        found = true;
        for (const std::string& written : words) {
            const std::string key = WordNetLemmaKey(platform::Cp1252FromUtf8(written, '?'));
            if (!own) {
                other.insert(key);
                continue;
            }
            const auto [at, added] = grades.grade.emplace(key, grade);
            if (!added) at->second = std::min(at->second, grade);
        }
    }
    for (const std::string& key : other)
        if (!grades.grade.count(key)) grades.otherVarietyOnly.insert(key);
    return !error && found;
}
