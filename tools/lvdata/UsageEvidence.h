#pragma once

#include "WordExclusion.h"
#include "WordNet.h"

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Whether a fill word or phrase shows that people use it; a word list holding it is no such sign,
// for the lists hold abbreviations, computing terms and inflections nobody writes.
//
// A word shows use when a graded word list places it, in the form it has, among the words of
// everyday size for the list's variety (its forms are graded apart: DOCUMENTATIONS and PRYINGS sit
// far above DOCUMENTATION and PRYING), or when the frequency list of real usage writes it, in lower
// case, a few times at least. The graded lists grade some forms with their base, so a comparative
// or a plural of an uncounted noun that WordNet does not list (ANCIENTER, THYMUSES, SIXTEENS)
// shows use only when the frequency list writes it. A word the frequency list never writes needs a
// grade among the graded lists' core words, or to be a form of a written word of that grade
// (TOGGLED, not CULOTTE or CALORIFIC), where the list's grids can spare the rest; the American list,
// whose grids are larger, keeps such words up to a wider grade. A word that neither WordNet nor the frequency
// list knows needs a grade among the commonest words, for the graded lists hold abbreviations and
// programmers' words (YEST, KEYBINDING) among everyday ones. A word of three letters or fewer in lower case
// needs WordNet to write it so too, or the frequency list to count it very often: ERG and NIT, not
// ACC, ETC or BPS. A word that only the other variety's graded list holds (LICENCE in American
// English, CALDRON in British) shows no use in that variety. A name shows use when the frequency
// list writes it with its capital often enough: well-known names, not those nobody knows.
//
// A phrase shows use when WordNet's concordance tagged it in running text, or it is two words used
// often that WordNet gives several senses (HOT DOG, BLIND SPOT), not as plants or animals, and each
// of its words shows use or is a word of grammar. Descriptions (CAPITAL OF CAMEROON, FIRST VISUAL AREA,
// EDIBLE-PODDED PEA) were never tagged. A noun phrase that labels a category (TOILET FACILITY, a
// kind of facility with kinds of its own) is a description though tagged, and so is a phrase that
// ends in a word of grammar and is no verb (COMPARABLE TO, IMPLICIT IN), ends in two (WALK OUT OF),
// had only one sense tagged (MELT OFF), or holds only words of grammar (BE ON).
// The American list takes too, untagged, the compound nouns of daily life that WordNet names first in
// a synset and another gloss uses, of two of the commonest words (APPLE JUICE, FIRE ENGINE).
//
// The British lists ask more of a phrase, for British solvers meet WordNet's American phrases as
// strangers: a noun phrase that the concordance tagged once, in its one sense, and that
// no other gloss uses, is a rarer name of what its synset names otherwise when the synset holds one
// of the phrase's own words (DETERGENT BUILDER beside BUILDER, SPECTATOR PUMP beside SPECTATOR) or a
// name written before it that the concordance tagged more often (BIRTH PREVENTION after
// BIRTH CONTROL, TELEGRAPH OPERATOR after TELEGRAPHER). And a word whose every sense, and every sense of the
// word it is a form of, is a term of baseball or American football is an American's (STRIKEOUT,
// GROUNDERS, HOME PLATE); cricket's words of the same spelling are known words.
// Nor do they keep the plurals nobody writes that the graded lists grade with their nouns: of a
// seldom written woman's title (MILLIONAIRESSES), of a noun people use uncounted (COUNTRYSIDES), and
// of an adjective whose noun is spelt with a letter more (CHORALS beside CHORALES).
//
// Nor does a rare regular past of a verb whose irregular past people write many times as often
// (WAKED beside WOKE), nor a verb and a noun that WordNet's glosses only ever write before a
// preposition (GIVE VENT, said as GIVE VENT TO). The American list's wider grades admit words the
// frequency list never writes; of those, the forms and untagged agent nouns of rare verbs, which the
// concordance hardly tagged and whose other forms people seldom write (ASSEVERATING, INSTRUMENTING,
// PETTIFOGGER), and terms of a field or names of plants and animals above the core grade
// (MONOCOTYLEDON) show no use. Nor do its hardly written plurals, comparisons and participles of
// words people seldom use so (CAPARISONS, UNDERGROUNDS, SCUMMING), nor, but for names, a phrase of
// one piece of evidence, tagged once or used by one other gloss (TIRE TOOL), or one naming only what
// the sciences name that no two other glosses use (TARGET CELL), nor its unwritten qualities and
// comparisons of adjectives outside the commonest grades (BRAWNINESS, TAWNIER) or the rarer of two
// spellings of a word (ANEURISM); short entries, which the largest grids need, stay.
//
// The British lists take too the phrases that a list of British usage names (CAR PARK, TEA TOWEL,
// ZEBRA CROSSING), though WordNet does not hold them or the concordance never met them, when each
// of their words shows use; such a phrase is common when each of its words is of the core grade.
//
// The reviewed list of known words adds what the sources miss, each with its reason, and their
// inflections.
//
// How often words are used, each under its lower case: those the frequency list writes in lower
// case and those it writes with a capital.
struct WordCounts {
    std::unordered_map<std::string, long> lowerCase;
    std::unordered_map<std::string, long> capitalised;
};

// A graded word list: the size grade of each word of a variety (a lower grade is a commoner word),
// and the words that only the other variety's list holds. Keys are lower case.
struct SizeGrades {
    std::unordered_map<std::string, int> grade;
    std::unordered_set<std::string> otherVarietyOnly;
};

// How far up the graded lists a variety's words show use. A word of the everyday grade or below
// shows use; one the frequency list never writes needs the unwritten grade, or to be a form of a
// written word of the core grade (TOGGLED of TOGGLE).
struct GradeLimits {
    int everyday;
    int unwritten;
};
// The graded lists' core words: above this grade, words the frequency list never writes are mostly
// ones a solver has never met (CULOTTE, CALORIFIC, APPOINTIVE at 50), while those at it are plain
// forms of everyday words (FORAGES, TRAWLED).
inline constexpr int kCoreWordGrade = 35;
// The British lists: the frequency list counts American speech, so it cannot tell a British word
// from a rare one, and words up to 55 stay; unwritten ones need a core grade.
inline constexpr GradeLimits kBritishGrades = {55, kCoreWordGrade};
// The American list fills 21 by 21 grids, which lose fills without the unwritten words of grades
// 40 and 50 (PRIMACY, STARTUPS, AQUIFERS). Its words of grade 55 that American speech seldom uses
// are mostly British (BODGE, SKIVE, NEWSAGENT, CLINGFILM, CONKER) and need the frequency list.
inline constexpr GradeLimits kAmericanGrades = {50, 50};

class UsageEvidence {
public:
    // Known words show use whatever the sources say, but for the other variety's words and
    // fragments; rejected entries, written exactly as a list writes them, show none. The variety's
    // solvers decide which rules of the other variety's words and rarer names apply; the British
    // usage list's phrases count for British solvers alone.
    UsageEvidence(const WordNet& wordnet, WordCounts counts, SizeGrades grades,
                  const std::vector<std::string>& known = {}, const std::vector<std::string>& rejected = {},
                  GradeLimits limits = kBritishGrades, Variety variety = Variety::British,
                  const std::vector<std::string>& britishUsage = {});

    bool Shows(const std::string& word) const;
    // Of a word that shows use, whether its evidence is strong enough for the British list of
    // common words that fills prefer; the weaker ones stand behind it among the rarer words. A
    // name, a known word and its forms, and a word of the commonest grades are common. A form that
    // WordNet does not list (FAUNAS, KOSHERED, PORTERHOUSES) needs the frequency list to write the
    // form itself a few times, however common its base; a British spelling counts as the American
    // one (MANOEUVRED as MANEUVERED). Another word needs the frequency list to
    // write it often, or at all when it is of the core grade (not ORTHOGONALITY), or the
    // concordance to have tagged it (not QUAHOG or THIAMINE). A phrase needs the concordance to
    // have tagged it twice, WordNet to name it by two words used often (BLIND SPOT), or another
    // synset's gloss to use it (TENNIS COURT): SHOVE ALONG and SELF-CONCEITED were tagged once;
    // a phrase of British usage needs each of its words of the core grade (KITCHEN ROLL; not ICE
    // LOLLY).
    bool ShowsCommonUse(const std::string& word) const;
    // A reader named the word itself (not a form of it) among the known words.
    bool IsKnown(const std::string& word) const { return known_.count(WordNetLemmaKey(word)) != 0; }
    // The frequency list counts the word, in either case, as often as the commonest abbreviations
    // are not: IT, US and WHO are words as well.
    bool IsCommon(const std::string& word) const;
    // How often the frequency list writes the lemma key's word in either case, in lower case and
    // with its capital.
    long Count(const std::string& key) const;
    long LowerCaseCount(const std::string& key) const;
    long CapitalisedCount(const std::string& key) const;

private:
    bool ShowsWordUse(const std::string& key, bool lowerCase) const;
    bool ShowsShortWordUse(const std::string& key) const;
    bool ShowsNameUse(const std::string& key) const;
    bool IsGradedAtMost(const std::string& key, int grade) const;
    // A reader named the word among the known words, or its base when it is no form nobody writes.
    bool IsKnownOrFormOfKnown(const std::string& key) const;
    // WordNet lists no sense of the word but one of a base of it: a plural, a verb form or a
    // comparison.
    bool IsUnlistedForm(const std::string& key) const;
    // How often the frequency list writes the word in lower case, or its American spelling when it
    // is a British one: MANEUVERED for MANOEUVRED.
    long SpokenCount(const std::string& key) const;
    // How often the concordance tagged the lemma, over all its senses.
    int Tags(const std::string& key) const;
    // An inflection WordNet does not list of a base it does, other than a verb form, the plural of
    // a noun that counts or a comparison English makes (BAGELS, LOPPED, GRUMPIEST): ANCIENTER,
    // ABSTRACTNESSES.
    bool IsOddForm(const std::string& key) const;
    // A plural WordNet does not list of a noun with a sense that is a number: SIXTEENS, HUNDREDS
    // (TWENTIES, a decade, it lists).
    bool IsNumberForm(const std::string& key) const;
    // An inflection of a base that the frequency list writes and the graded lists place among
    // their core words: TOGGLED of TOGGLE, not HIED of HIE.
    bool IsFormOfWrittenCoreWord(const std::string& key) const;
    // A form WordNet does not list of a rare verb, and no plural or comparison (INSTRUMENTING,
    // ASSEVERATING, SHEERING; not OUTWITS beside OUTWITTED), or an untagged noun of one who does
    // what a rare verb says (JABBERER; not HOARDER).
    bool IsRareFormOrAgent(const std::string& key) const;
    bool IsAgentOfRareVerb(const std::string& key, const std::vector<WordNet::Sense>& senses) const;
    // A noun in -ER or -OR of one who does what a seldom used verb says, only that, and never tagged
    // (DAWDLER), or its plural, unwritten too (JABBERERS).
    bool IsUnwrittenAgentNoun(const std::string& key) const;
    // The plural of a noun in -ESS that names a person only: TEMPTRESSES, PRIORESSES.
    bool IsFemininePlural(const std::string& key) const;
    // Such a plural that the frequency list hardly writes, of a title it seldom writes:
    // MILLIONAIRESSES, SEDUCTRESSES; not HEIRESSES or GOVERNESSES.
    bool IsRareFemininePlural(const std::string& key) const;
    // The nouns the word may be a plural or other form of.
    std::vector<std::string> NounBases(const std::string& key) const;
    // A plural WordNet does not list and the frequency list never writes, above the commonest
    // grades and no form of a verb the concordance met, of nouns the list writes often that name only
    // qualities, feelings, thoughts, places, substances, phenomena or processes, which people use
    // uncounted: COUNTRYSIDES, PEPS, MANURES.
    bool IsUncountedNounPlural(const std::string& key) const;
    // A plural WordNet does not list and the frequency list hardly writes, of an adjective and no
    // verb whose noun senses are all spelt with a letter more by a word that is only a noun: CHORALS
    // beside CHORALES, DINKIES beside DINKEYS.
    bool IsPluralOfAdjectiveSpeltAsNoun(const std::string& key) const;
    // The synset's word is a noun only, spelt as the noun with one letter more: CHORALE of CHORAL.
    bool IsNounSpeltWithALetterMore(const std::string& word, const std::string& noun) const;
    // Some candidate is a verb, and each is rare: the concordance tagged it less than twice and
    // the frequency list writes its pasts and participles, other than the word, less than five
    // times, and the verb itself as often only when it is a noun or an adjective too.
    bool OfRareVerbsOnly(const std::vector<std::string>& candidates, const std::string& word) const;
    // How often the frequency list writes the verb's regular pasts and present participles other
    // than the form, whichever way English spells them (DITHERED, DITHERING; OUTWITTED).
    long WrittenVerbForms(const std::string& verb, const std::string& form) const;
    // A regular past of a verb whose irregular past the frequency list writes many times as often:
    // WAKED beside WOKE, not DREAMED beside DREAMT or LIGHTED beside LIT.
    bool IsRareRegularPast(const std::string& key) const;
    // Every sense of the word is a term of a field (law, computing) or the name of a plant or an
    // animal, and nothing shows it in everyday use: the concordance never tagged it, the frequency
    // list never writes it and the graded lists place it above their core words (MONOCOTYLEDON).
    bool IsSpecialistTerm(const std::string& key) const;
    // A plural, comparison or verb form that WordNet does not list and the frequency list hardly
    // writes, of a word people seldom use in that part of speech.
    bool IsRareForm(const std::string& key) const;
    // A verb's form of the same letters is in use when the concordance met the verb: COPES, NESTLES,
    // AWES.
    bool IsFormOfTaggedVerb(const std::string& key) const;
    // A plural or comparison of nouns and adjectives above the core grade that the frequency list
    // seldom writes, or of a noun the concordance met only as another part of speech, and no form of
    // a verb it met: CAPARISONS, SOUPIER, UNDERGROUNDS; not COPES.
    bool IsFormOfSeldomSaidWord(const std::string& key) const;
    // A past or present participle of verbs the concordance never tagged as verbs and whose other
    // forms the frequency list seldom writes, each of them a noun or an adjective too: SCANTED,
    // SCUMMING, BEGGARED; not REFEREED.
    bool IsFormOfUnusedVerb(const std::string& key) const;
    // How often the concordance tagged the lemma in its senses of the part of speech.
    int TagsAs(const std::string& key, int part) const;
    // A phrase that at most one other gloss uses and that names only terms of the sciences, plants
    // or animals (TARGET CELL, TIME CONSTANT), or a noun or adjective phrase that the concordance
    // tagged at most once and at most one other gloss uses, and that is no name WordNet gives several
    // senses nor an everyday compound (TIRE TOOL, LINE DOUBLE).
    bool IsThinlyEvidencedPhrase(const std::string& key, const std::vector<std::string>& parts) const;
    // An untagged noun of a quality in -NESS or -ITY above the core grade, or a comparison of
    // adjectives outside the commonest grades, that the frequency list never writes: BRAWNINESS,
    // TAWNIER.
    bool IsUnwrittenQualityOrComparison(const std::string& key) const;
    // An untagged word every sense of which has a spelling of the same length, first and last letter
    // but for one letter that people write several times as often: ANEURISM beside ANEURYSM.
    bool IsRarerSpelling(const std::string& key) const;
    // Every sense of the phrase is a noun of a kind the sciences name: a quantity, a substance, a
    // process, a part of the body, a plant or an animal.
    bool NamesOnlyScienceOrNature(const std::string& key) const;
    // WordNet lists the form as an irregular past or participle of the verb: WOKE of WAKE.
    bool IsIrregularPast(const std::string& form, const std::string& verb) const;
    // A verb and a noun that WordNet's examples only ever write before a preposition: GIVE VENT
    // is said as GIVE VENT TO; TAKE PLACE and MAKE SENSE stand alone.
    bool IsCutIdiom(const std::string& key, const std::vector<std::string>& parts) const;
    // A sense of the lemma is a number, written in digits too: SIXTEEN.
    bool IsNumber(const std::string& key) const;
    // name: the phrase is a name of names, whose words may show use as names.
    bool ShowsPhraseUse(const std::string& key, const std::vector<std::string>& parts, bool name) const;
    bool IsNamedByWordNet(const std::string& key, const std::vector<std::string>& parts) const;
    // A compound noun of daily life that WordNet names first in a synset and another gloss uses, of
    // two of the commonest words: APPLE JUICE, FIRE ENGINE; not PHYSICAL PROCESS.
    bool IsEverydayCompound(const std::string& key, const std::vector<std::string>& parts) const;
    bool HasSeveralSensesNoneALivingKind(const std::string& key) const;
    bool HasPart(const std::string& key, int part) const;
    bool WritesInLowerCase(const std::string& key) const;
    // A noun phrase each of whose senses is a kind with kinds of its own, named as a kind of what
    // its last word names: HEAD COVERING, a covering; TOILET FACILITY, a facility. Such a label
    // of a category is a description a solver never says; ICE CREAM, a frozen dessert, and SEA
    // LION, an eared seal, are names.
    bool IsCategoryLabel(const std::string& key, const std::vector<std::string>& parts) const;
    // Only the other variety's graded list holds the word or the base it is a form of: CHILLI,
    // AEONS and COLOURS in American English, CALDRON in British.
    bool IsOtherVarietyWord(const std::string& key) const;
    // A piece that no solver takes for an entry of its own, whoever listed it: a phrase cut off at a
    // word of grammar that is no verb and its particle (RELATED TO, OUT OF, USED TO), a verb and a
    // preposition that needs its object, tagged in fewer than two senses (CONFORM TO, STAY AT), a phrase of
    // syllables (FA LA), or a name that WordNet writes only inside one or two longer names and the
    // frequency list seldom writes (DALAI of DALAI LAMA, STATEN, KUBLAI, FALKLAND).
    bool IsFragment(const std::string& word, const std::string& key) const;
    bool IsNameFragment(const std::string& key) const;
    // A noun phrase tagged once, in its one sense, used by no other gloss, whose synset
    // holds one of its words or a name before it that the concordance tagged more often.
    bool IsRarerName(const std::string& key, const std::vector<std::string>& parts) const;
    // The gloss of a synset that does not hold the phrase uses it.
    bool IsUsedInOtherGlosses(const std::string& key) const;
    // How many synsets that do not hold the phrase use it in their glosses.
    std::size_t OtherGlossUses(const std::string& key) const;
    // A phrase that the British usage list names, for British solvers: CAR PARK.
    bool IsBritishUsage(const std::string& key) const;
    // Such a phrase each of whose words but words of grammar is of the core grade.
    bool IsCommonBritishUsage(const std::string& key, const std::vector<std::string>& parts) const;
    // A name of names that the glosses of several other synsets use: WEST VIRGINIA, GRAND CANYON.
    bool IsNameOtherGlossesUse(const std::string& key) const;
    // Every sense of the word and of each base of it is a term of an American sport.
    bool IsAmericanSportWord(const std::string& key) const;
    bool IsAmericanSportSense(const WordNet::Synset& synset) const;
    // How often the concordance tagged the lemma in the synset.
    int TagsIn(const std::string& key, const WordNet::Synset& synset) const;
    // Indexes the glosses' runs of words that are phrases of at most longest words.
    void IndexGlossUses(const std::unordered_set<std::string>& phrases, std::size_t longest);

    const WordNet& wordnet_;
    WordCounts counts_;
    SizeGrades grades_;
    GradeLimits limits_;
    bool british_;
    // A phrase lemma's key, its words joined by blanks, to the synsets whose glosses use it.
    std::unordered_map<std::string, std::vector<const WordNet::Synset*>> glossUses_;
    // Lemma key of a word to how many lemmas of several words WordNet writes it in.
    std::unordered_map<std::string, int> phraseWords_;
    std::set<std::string> known_;         // lemma keys
    std::set<std::string> rejected_;      // as written
    std::set<std::string> britishUsage_;  // the British usage list's lemma keys, hyphens as blanks
};

// A frequency list in JSON, an array of objects each with a "word" and its "count". False when the
// file cannot be read or is no such array; other values in the array are passed over.
bool ParseJsonWordCounts(const std::string& text, WordCounts& counts);
bool ReadJsonWordCounts(const std::string& path, WordCounts& counts);

// The graded lists of a folder, one JSON array of words for each variety and grade, named
// VARIETY-words-GRADE.json: the grades of the common and own-variety files and the words of the
// other variety's files that neither holds. False when a file of the common or either variety
// cannot be read, or none is found.
bool ReadSizeGrades(const std::string& folder, std::string_view variety, std::string_view otherVariety,
                    SizeGrades& grades);
