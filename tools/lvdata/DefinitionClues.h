#pragma once

#include "WordExclusion.h"
#include "WordNet.h"

#include <cstddef>
#include <functional>
#include <istream>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The clue database of definition clues: for each answer that WordNet glosses, up to three clues
// made from the defining parts of its glosses. Every clue is dated one fixed old date, so no
// quarantine ever hides it.

inline constexpr std::size_t kCluesPerAnswer = 3;
inline constexpr const char* kDefinitionClueDate = "2000-01-01 00:00:00";

// The definition a gloss opens with: the text before its quoted examples and before the first
// semicolon (what follows is a note: "often tactile"), without the asides that name other words
// ("(`rick' is British)"), trimmed, with a capital first letter.
std::string DefiningPart(const std::string& gloss);

// The defining part is no definition: an example sentence ("Meat is browned before stewing", "You
// advance to the next round"), a hedge with a single word ("Usually coiled"), a note on use ("Used
// in polite request", "As of a photograph"), a note of what the word refers to ("Referring to a
// quantity"), a comparison with a sister species that names no
// kind of thing ("Taller than Abronia elliptica") or a note that only places a plant in a genus, with
// one feature at most ("Any of several plants of the genus Baptisia", "A plant of the genus Besseya
// having fluffy spikes of flowers") or a region named by the states it takes in ("Of a region of the
// United States generally including Kentucky, West Virginia").
bool IsFragment(const std::string& definingPart);

// The gloss's defining part was cut short: a quoted word it needs was left off ("Silence
// (someone) by uttering `shush!'", "Informal abbreviation of `gentleman'"), or it trails off in an
// article, an unclosed aside, "e.g.", "such as" or "as in".
bool IsCutShort(const std::string& gloss);

// The gloss names its sense a vulgarism, a slur, a pejorative, an expletive or a drug's street name
// in words ("offensive term for", "obscene terms for", "vulgar slang for", "(often pejorative)",
// "Street names for heroin") or speaks of sex acts and organs, which no family paper clues.
bool IsVulgarGloss(const std::string& gloss);

// Senses that give no clue though nothing marks them: reviewed lists of lines "word: the gloss's
// opening words". One names the vulgar use of an ordinary word (TIT for a breast, RETARD for a
// person); the other the senses whose clue puzzle editors struck, which WordNet's data cannot tell
// apart from fair ones: a synonym's sense the word does not share (PROTAGONIST "A person who backs
// a politician"), a specialist's sense of an everyday word (KILLER BEE the banker), a clue of the
// wrong part of speech (HORRIBLY "Of a dreadful kind"). A line "word: *" names every sense: the
// word's main sense today is unfit, so a solver reads none of its others (MOLEST).
inline constexpr const char* kEverySense = "*";
class ReviewedSenses {
public:
    ReviewedSenses() = default;
    // Each a lemma key and a gloss opening.
    void Add(std::vector<std::pair<std::string, std::string>> senses);
    bool Names(const std::string& answer, const std::string& gloss) const;
    bool NamesEverySense(const std::string& answer) const;
    // The lemma keys of the words named in every sense.
    std::vector<std::string> WordsStruckWhole() const;

private:
    // Looked up for every sense of every answer, from lists of thousands of lines.
    std::multimap<std::string, std::string> senses_;  // lemma key to gloss opening
};

// Adds the file's senses to those already read; false when the file cannot be read. Lines without a
// colon and a blank are passed over.
bool ReadReviewedSenses(const std::string& path, ReviewedSenses& senses);
ReviewedSenses ParseReviewedSenses(std::istream& in);

// What a dictionary knows of words: whether a text is one (for the parts of closed compounds),
// a word's irregular forms and bases (MICE and MOUSE, SOLD and SELL), the words made from a word
// or that it is made from (FIERINESS: FIERY, FIRE), and the other spellings of a word (DISC: DISK,
// COLOUR: COLOR). Each may be left empty: it knows none.
using IsWord = std::function<bool(const std::string&)>;
using WordsOf = std::function<std::vector<std::string>(const std::string&)>;
struct Lexicon {
    IsWord isWord;
    WordsOf irregularForms;
    WordsOf derivedWords;
    WordsOf spellingVariants;
};
Lexicon WordNetLexicon(const WordNet& wordnet);

// How many senses WordNet gives a word as a part of speech (0 noun, 1 verb, 2 adjective, 3 adverb).
using SenseCounts = std::function<std::size_t(const std::string&, int)>;
SenseCounts WordNetSenseCounts(const WordNet& wordnet);

// The defining part of a sense of this part of speech reads as another part's gloss or as no
// definition of its part: an adverb glossed by an article and a noun ("The item at the end") or by
// an adjective ("Not easy to believe"), an adjective by an article and a noun or a word that is
// only a noun ("Unwillingness to do something contrary to your custom"), a verb by an article, a
// noun by a prepositional phrase, an adjective and its complement or nothing but modifiers ("In a
// decomposed state", "Contrary to conscience or morality", "Intentionally vague or ambiguous"), and
// a noun by where it lives, a participle and a preposition, an infinitive or what it holds, naming
// no kind of thing ("Of southern and eastern United States", "Eaten fresh as shell beans or dried",
// "To break off a military action", "Consists of one carpel", "Consisting of or covered with oil"),
// and any part but a noun by a name, whose words each open with a capital ("Roman Catholic"). The
// opening subject label,
// "(of quantities)" or "Math:", is passed over.
bool ReadsAsAnotherPart(const std::string& definingPart, int part, const SenseCounts& senses,
                        const WordsOf& irregularForms);

// The clue a defining part gives with the label in brackets that opens it turned into words or
// dropped: a subject field says where the sense holds ("(law) a written order": "In law, a written
// order"), while a register, an adjective or what the word is said of is dropped ("(usually plural)
// a wage", "(nautical) a line", "(of a liquid) agitated vigorously": "Agitated vigorously").
std::string LabelInWords(const std::string& definingPart, const SenseCounts& senses);

// The clue gives its answer away: it holds one of the answer's words (of three letters or more,
// less "the" and "and"; of a phrase, any of its words however short: UP of WELL UP, AT of SHINE
// AT) or an obvious form of one: the same stem with a common ending, the same Snowball stem
// (KINDNESS and KIND), the same first five letters (CERTAINTY and CERTAIN), an irregular form
// (MICE of MOUSE) or a word derived from it (FLUTE of FLAUTIST). The parts of a closed compound
// answer count as its words (SCRIPTWRITER: SCRIPT, WRITER), where the lexicon knows both.
// Prefixes and suffixes hide no word either: a clue word of four letters or more, or a form of
// it, inside the answer's letters (INFREQUENT "Not frequent", UNLIMITED "Having no limits"), or
// an answer word inside a clue word (ORB "Move in an orbit"), tells too; so does a root of three
// letters or more that both keep once common prefixes and suffixes come off (UNLAWFUL "Defiant of
// law", REJOICE "Express great joy", HUMILITY "Being humble", OUTSELL "Be sold more"), and a root
// of three letters that an answer word adds only a short prefix or a suffix to (ANION "ion",
// ARTY-CRAFTY "artistic", FIXATIVE "fixes"), and a clue word that spells out an abbreviation (SQ YD
// "square"). A root that opens both words once a prefix or a combining form comes off tells
// (CONURBATION "urban", AGRICULTURALIST "cultivating", ACTIVE "reaction"), as does the last word of
// a closed compound in the clue that opens an answer word (PACKER "backpack"), a stem's spelling
// before a suffix (NUMERIC "numbers") and another spelling of an answer word or a clue word (DISC
// "disk", CENTILITRE "liter"). A stem with a changed vowel (HEATEDLY "Hotly"), a root after a
// learned prefix (DEMIGOD "god") or opening a closed compound in the clue (SICK-ABED "Bedridden"),
// a phrase's word of two letters joined to another (GO UP "upward"), a particle joined to an
// answer word (UPHOLD "up") and the genus the answer is named for (TREFOIL "Trifolium") tell too.
bool GivesAnswerAway(const std::string& clue, const std::string& answer, const Lexicon& lexicon);

// The gloss opens with a usage label rather than a definition ("of adjectives; placed before the
// nouns they modify", "of a shirt; not buttoned at the neck"): "of" and the things the word is
// said of, an article or a word that is no adjective, with a definition after the semicolon.
// "Of great mass" and "of or relating to the stars" define.
bool IsUsageLabel(const std::string& gloss, const IsWord& isAdjective);

// The clues for one answer, its senses taken in the order the concordance met them most (WordNet's
// order among equals), a second or third only from a sense met often. None at all for an answer the
// vulgar senses name whole, or a lower-case one WordNet writes only as a name or a symbol that is
// short or a form of another word (CU, BADE). A gloss gives none when it is cut short, when its
// defining part gives the answer away, is a fragment, reads as another part of speech's gloss, is
// longer than a clue may be, repeats an earlier clue or holds a word that is left out, or when its
// sense is marked as a slur or an obscenity, is called rare, archaic or dated, is a lone plural
// noun for a noun's sense, is the gloss of a plural answer's singular listed before it in the
// synset that does not read as plural (SOPS "Piece of solid food"; DUMPLINGS "Small balls..." keeps
// it), is vulgar by its gloss or is named by the vulgar
// senses, is a noun's sense glossed as a phrase it stands in ("At this time"), opens with a usage
// label, or is the number a Roman numeral writes (XXXVIII; XI keeps its Greek letter). Nor does a
// sense a solver does not read the answer in: an untagged specialist's sense under a subject field
// of a word that names a thing outside any (MOUSETRAP the play), an untagged sense filed under
// philosophy or logic of a word with a sense of that part outside them (TAUTOLOGY the logician's
// truth, SENSATIONALISM the ethical doctrine), a thing's name said of a person as
// an insult (VIXEN the woman), an unmet sense under a subject field of another part than the met
// main sense (DRIP the architect's projection beside the verb), an unmet horse-drawn vehicle beside
// a thing of the same kind outside that age (LORRY the wagon beside the truck), the sense of a word spelt like it but
// for a vowel or with a letter more (POMMEL, PUMMEL's "strike"; GILD, GUILD's club), a person a phrase the answer opens
// names (FLAK for FLAK CATCHER), or a short answer standing for another word (IN the inch, LB); nor does any word of
// such a sense's synset clue it (FRUITCAKE "Crackpot"). An answer no
// gloss clues is clued by another word of one of its senses, the first in sense order whose own
// first sense that is, that gives the answer away in neither direction, is no excluded word and
// that known holds where it is given (CLOTHES "Apparel").
std::vector<std::string> DefinitionClues(const std::string& answer, const WordNet& wordnet,
                                         const WordExclusion& exclusion, const ReviewedSenses& reviewed = {},
                                         const IsWord& known = {});

struct ClueDatabaseCounts {
    std::size_t answers = 0;
    std::size_t clues = 0;
};

// Writes the database whole through the clue-database layer, under a fresh name renamed into
// place; false with the reason in error, leaving no file behind. Answers that are left out get
// no clues; a synonym clues an answer only where the answers hold it too and it shows use (inUse,
// where given).
bool WriteDefinitionClues(const std::string& path, const std::vector<std::string>& answers, const WordNet& wordnet,
                          const WordExclusion& exclusion, const ReviewedSenses& reviewed, ClueDatabaseCounts& counts,
                          std::string& error, const IsWord& inUse = {});
