#include "DefinitionClues.h"
#include "WordExclusion.h"
#include "WordNet.h"
#include "WordNetSample.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// The usage terms, a synset marked by each, words marked in some senses only, a lexical mark on
// one word of a synset, and a mark by a usage term that does not exclude.
const char* const kNounData =
    "00000010 10 n 03 obscenity 0 smut 0 vulgarism 0 000 | an offensive or indecent word or phrase\n"
    "00000011 10 n 01 ethnic_slur 0 000 | a slur on someone's race or language\n"
    "00000012 10 n 02 disparagement 0 derogation 0 000 | a communication that belittles somebody\n"
    "00000013 10 n 01 colloquialism 0 000 | a colloquial expression\n"
    "00000020 18 n 02 wop 0 dago 0 001 ;u 00000011 n 0000 | (ethnic slur) offensive term for a person of "
    "Italian descent\n"
    "00000021 18 n 02 cock 0 prick 0 001 ;u 00000010 n 0000 | obscene terms for penis\n"
    "00000022 05 n 01 cock 0 000 | adult male chicken\n"
    "00000023 18 n 02 Jerry 0 Kraut 0 001 ;u 00000012 n 0000 | offensive term for a person of German descent\n"
    "00000024 06 n 01 jerry-built 0 000 | a house built cheaply\n"
    "00000025 04 n 02 screwing 0 fucking 0 001 ;u 00000010 n 0000 | slang for sexual intercourse\n"
    "00000026 06 n 01 screw 0 000 | a simple machine of the inclined-plane type\n"
    "00000027 18 n 02 blighter 0 fool 0 001 ;u 00000013 n 0000 | a person held in mild contempt\n"
    "00000028 27 n 02 gook 0 goo 0 001 ;u 00000011 n 0100 | any thick, sticky substance\n"
    "00000029 13 n 01 spice 0 000 | aromatic substance used as flavoring\n"
    "00000030 13 n 01 dessert 0 000 | the course that a fuck of a cook serves last\n"
    "00000031 13 n 01 dish 0 000 | a particular item of prepared food\n"
    "00000032 18 n 01 sheeny 0 001 ;u 00000011 n 0000 | (ethnic slur) offensive term for a Jew\n"
    "00000033 22 n 02 defecation 0 shitting 0 000 | the elimination of fecal waste\n"
    "00000034 04 n 01 work 0 000 | activity directed toward making something\n"
    "00000035 06 n 01 the 0 000 | an invented lemma, so that a compound of three letters may be tried\n"
    "00000036 06 n 01 spoon 0 000 | a piece of cutlery\n"
    "00000037 06 n 01 teas 0 000 | an invented lemma that makes TEASPOON a compound of TEAS\n"
    "00000038 06 n 01 whorehouse 0 000 | a building where prostitutes are available\n"
    "00000039 06 n 01 house 0 000 | a dwelling\n"
    "00000050 07 n 01 sluttish 0 000 | an invented noun for an adjective that WordNet does not mark\n"
    "00000051 18 n 02 chink 0 Chinaman 0 000 | (ethnic slur) offensive term for a person of Chinese descent\n"
    "00000052 07 n 01 chink 0 000 | a narrow opening\n"
    "00000053 07 n 01 stink 0 000 | an offensive odor\n"
    "00000054 18 n 01 runt 0 000 | disparaging terms for small people\n";
const char* const kNounIndex =
    "cock n 2 1 @ 2 0 00000022 00000021\n"
    "dago n 1 1 @ 1 0 00000020\n"
    "dessert n 1 1 @ 1 0 00000030\n"
    "dish n 2 1 @ 2 1 00000030 00000031\n"
    "fool n 1 1 @ 1 0 00000027\n"
    "fucking n 1 1 @ 1 0 00000025\n"
    "chink n 2 1 @ 2 0 00000052 00000051\n"
    "chinaman n 1 1 @ 1 0 00000051\n"
    "house n 1 1 @ 1 0 00000039\n"
    "runt n 1 1 @ 1 0 00000054\n"
    "sluttish n 1 1 @ 1 0 00000050\n"
    "stink n 1 1 @ 1 0 00000053\n"
    "whorehouse n 1 1 @ 1 0 00000038\n"
    "goo n 1 1 @ 1 0 00000028\n"
    "gook n 1 1 @ 1 0 00000028\n"
    "blighter n 1 1 @ 1 0 00000027\n"
    "jerry n 1 1 @ 1 0 00000023\n"
    "jerry-built n 1 1 @ 1 0 00000024\n"
    "kraut n 1 1 @ 1 0 00000023\n"
    "prick n 1 1 @ 1 0 00000021\n"
    "screw n 1 1 @ 1 0 00000026\n"
    "screwing n 1 1 @ 1 0 00000025\n"
    "sheeny n 1 1 @ 1 0 00000032\n"
    "shitting n 1 1 @ 1 0 00000033\n"
    "spoon n 1 1 @ 1 0 00000036\n"
    "teas n 1 1 @ 1 0 00000037\n"
    "the n 1 1 @ 1 0 00000035\n"
    "work n 1 1 @ 1 0 00000034\n"
    "spice n 1 1 @ 1 0 00000029\n"
    "wop n 1 1 @ 1 0 00000020\n";

const char* const kVerbData =
    "00000040 35 v 01 screw 0 000 00 | turn like a screw\n"
    "00000041 30 v 01 spice 0 000 00 | add herbs to\n"
    "00000042 30 v 01 sheeny 0 000 00 | an invented verb sense beside the slur\n";
const char* const kVerbIndex =
    "screw v 1 0 1 0 00000040\n"
    "sheeny v 1 0 1 0 00000042\n"
    "spice v 1 0 1 0 00000041\n";

// The offensive lists as the exclusion reads them, the reviewed one and the second one together.
const std::vector<std::string> kReviewed = {"fuck", "fucking", "spic", "anal intercourse", "shit", "cocksucking",
                                            "poon", "rapist",  "cock", "blow job"};
const std::vector<std::string> kKept = {"jerry", "cock", "teaspoon"};

// The concordance met DISH as food often enough for a second clue.
const char* const kCounts =
    "dish%1:13:00:: 1 6\n"
    "dish%1:13:01:: 2 4\n";

WordNet Sample() { return ReadWordNetSample(kNounData, kNounIndex, kVerbData, kVerbIndex, kCounts); }

struct ExclusionCase {
    const char* word;
    bool excluded;
};

const ExclusionCase kExclusionCases[] = {
    // Every sense marked: the lemma, its inflections, phrases made from it, in any case.
    {"wop", true},
    {"Wops", true},
    {"dagoes", true},
    {"Kraut", true},
    {"wop shop", true},
    {"prick", true},
    // The reviewed list: its words, their forms and phrases holding them, whatever WordNet says.
    {"fuck", true},
    {"fucked", true},
    {"fucks", true},
    {"fuck up", true},
    {"fucking", true},
    {"spic", true},
    {"spics", true},
    {"anal intercourse", true},
    {"Anal Intercourse", true},
    // Every sense of one part of speech marked: the word is mainly the slur.
    {"sheeny", true},
    {"sheenies", true},
    // An inflection of a listed word, though WordNet has it as a lemma of its own.
    {"shitting", true},
    {"shits", true},
    // A phrase written closed as a listed word, and a listed phrase written closed.
    {"cock sucking", true},
    {"blowjob", true},
    // Closed compounds of a listed word and a word WordNet knows, each of four letters or more.
    {"shitwork", true},
    {"therapist", false},
    // The keep list gives back a marked first name, a listed ordinary word and a compound.
    {"Jerry", false},
    {"jerries", false},
    {"cocks", false},
    {"teaspoon", false},
    // A lexical mark names one word of its synset only.
    {"gook", true},
    {"goo", false},
    // A sense without the mark keeps the word; a form or phrase that is a word of its own stays,
    // as does a form of a word of the part of speech the ending inflects.
    {"jerry-built", false},
    {"screwing", false},
    {"screw", false},
    {"spices", false},
    {"spiced", false},
    {"screwings", true},
    // Other usage terms do not exclude.
    {"blighter", false},
    {"fool", false},
    {"cat", false},
    {"dish", false},
};

TEST(WordExclusionTest, LeavesOutWhatWordNetMarksAndTheListsNameButWhatTheKeepListGivesBack) {
    const WordNet wordnet = Sample();
    const WordExclusion exclusion(wordnet, kReviewed, kKept);
    for (const ExclusionCase& c : kExclusionCases) EXPECT_EQ(exclusion.Excludes(c.word), c.excluded) << c.word;
}

// The forms and derivatives of offensive words and their compounds, with ordinary words that look
// like them, and the words of glosses that call them offensive.
const ExclusionCase kFormCases[] = {
    {"whorehouse", true},   {"whorehouses", true},  {"whorish", true},    {"slutty", true},   {"sluttish", true},
    {"sluttishness", true}, {"bullshitters", true}, {"bollocking", true}, {"spicy", false},   {"spiced", false},
    {"housed", false},      {"chink", true},        {"Chinks", true},     {"Chinaman", true}, {"runt", false},
    {"runts", false},       {"stink", false},
};

TEST(WordExclusionTest, FormsDerivativesAndGlossedSlursLeaveButTheKeepListsWordsStay) {
    const WordNet wordnet = Sample();
    const std::vector<std::string> offensive = {"slut", "whore", "bullshit", "bollocks", "spic"};
    const std::vector<std::string> keepList = {"runt", "chink (British)", "fanny (American)"};
    const WordExclusion american(wordnet, offensive, EntriesFor(keepList, Variety::American));
    for (const ExclusionCase& c : kFormCases) EXPECT_EQ(american.Excludes(c.word), c.excluded) << c.word;
    const WordExclusion british(wordnet, offensive, EntriesFor(keepList, Variety::British));
    EXPECT_FALSE(british.Excludes("chink"));
    EXPECT_FALSE(british.Excludes("chinks"));
    EXPECT_TRUE(british.Excludes("Chinaman"));
    // A form that a list names itself stays only as the plural or when the keep list names it.
    const WordExclusion named(wordnet, offensive, EntriesFor({"chink (British)", "chinked"}, Variety::British),
                              {"chinks", "chinking", "chinked"});
    EXPECT_FALSE(named.Excludes("chinks"));
    EXPECT_TRUE(named.Excludes("chinking"));
    EXPECT_FALSE(named.Excludes("chinked"));
}

// Derivatives that replace the root's last vowel by a learned suffix leave with it; a name that
// looks like one stays.
const ExclusionCase kLearnedDerivativeCases[] = {
    {"pornographer", true}, {"pornographers", true}, {"pedophilia", true}, {"paedophilia", true},
    {"masturbator", true},  {"masturbatory", true},  {"orgasmic", true},   {"incestuous", true},
    {"negroid", true},      {"Mongolia", false},     {"spicy", false},     {"whorish", true},
};

TEST(WordExclusionTest, LearnedDerivativesOfAnOffensiveWordLeaveButNamesThatLookLikeThemStay) {
    const WordNet wordnet = Sample();
    const std::vector<std::string> offensive = {"pornography", "pedophile", "paedophile", "masturbate", "orgasm",
                                                "incest",      "negro",     "mongol",     "whore",      "spic"};
    const WordExclusion exclusion(wordnet, offensive);
    for (const ExclusionCase& c : kLearnedDerivativeCases) EXPECT_EQ(exclusion.Excludes(c.word), c.excluded) << c.word;
}

// A first name has no plural in a grid: JERRIES is the slur, with its capital too.
// A struck word's learned forms: its synonym that holds it whole, a word WordNet makes from it and a
// compound it defines by the synonym's irregular plural; beside them the kept sperm whale's wax, a
// hormone the gland makes and an invented ordinary word that opens the same.
const char* const kLearnedNouns =
    "00000100 08 n 02 sperm 0 spermatozoon 0 000 | the male reproductive cell\n"
    "00000101 06 n 01 spermicide 0 000 | a contraceptive agent that kills spermatozoa\n"
    "00000102 27 n 01 spermaceti 0 000 | a wax from the oil of sperm whales; used in candles\n"
    "00000103 05 n 01 sperm_whale 0 000 | a large toothed whale\n"
    "00000104 08 n 01 testicle 0 001 + 00000105 n 0101 | a male reproductive gland\n"
    "00000105 08 n 01 testicular 0 001 + 00000104 n 0101 | an invented noun made from the gland\n"
    "00000106 27 n 01 testosterone 0 000 | a hormone the testicles produce\n"
    "00000107 04 n 01 testicate 0 000 | an invented act of testing, made of nothing struck\n";
const char* const kLearnedNounIndex =
    "sperm n 1 0 1 0 00000100\n"
    "sperm_whale n 1 0 1 0 00000103\n"
    "spermaceti n 1 0 1 0 00000102\n"
    "spermatozoon n 1 0 1 0 00000100\n"
    "spermicide n 1 0 1 0 00000101\n"
    "testicle n 1 1 + 1 0 00000104\n"
    "testicate n 1 0 1 0 00000107\n"
    "testicular n 1 1 + 1 0 00000105\n"
    "testosterone n 1 0 1 0 00000106\n";

TEST(WordExclusionTest, AStruckWordsLearnedFormsLeaveWithItButNotWordsItOnlyDefines) {
    WordNet wordnet = ReadWordNetSample(kLearnedNouns, kLearnedNounIndex, "", "");
    std::istringstream exceptions("spermatozoa spermatozoon\n");
    wordnet.ReadExceptions(exceptions);
    const WordExclusion exclusion(wordnet, {"sperm", "testicle"}, {"sperm whale"});
    for (const char* word : {"spermatozoon", "spermatozoa", "spermicide", "spermicides", "testicular"})
        EXPECT_TRUE(exclusion.Excludes(word)) << word;
    for (const char* word : {"spermaceti", "sperm whale", "testosterone", "testicate"})
        EXPECT_FALSE(exclusion.Excludes(word)) << word;
}

// Terms of abuse of SCUMBAG's kind: a noun defined as filth or vulgar joined to BAG or BALL, with its
// plural; a plain word's bag and a foul word's other compound stay.
TEST(WordExclusionTest, AFoulWordJoinedToBagOrBallIsATermOfAbuse) {
    const WordNet wordnet = ReadWordNetSample(
        "00000110 07 n 01 sleaze 0 000 | tastelessness by being cheap and vulgar\n"
        "00000111 14 n 01 dirt 0 000 | the state of being covered with unclean things\n"
        "00000112 19 n 01 wind 0 000 | air moving from high pressure to low\n",
        "dirt n 1 0 1 0 00000111\nsleaze n 1 0 1 0 00000110\nwind n 1 0 1 0 00000112\n", "", "");
    const WordExclusion exclusion(wordnet, {});
    for (const char* word : {"sleazebag", "sleazebags", "sleazeball", "dirtball", "dirtballs"})
        EXPECT_TRUE(exclusion.Excludes(word)) << word;
    for (const char* word : {"windbag", "windbags", "dirtpile", "bag", "ball"})
        EXPECT_FALSE(exclusion.Excludes(word)) << word;
}

TEST(WordExclusionTest, AWordKeptAsANameStaysOnlyWithItsCapitalAndNotInItsForms) {
    const WordNet wordnet = Sample();
    const WordExclusion exclusion(wordnet, kReviewed, {"jerry (name)"});
    EXPECT_FALSE(exclusion.Excludes("Jerry"));
    EXPECT_FALSE(exclusion.Excludes("Jerry Lewis"));
    EXPECT_TRUE(exclusion.Excludes("Jerries"));
    EXPECT_TRUE(exclusion.Excludes("jerry"));
    EXPECT_TRUE(exclusion.Excludes("jerries"));
    EXPECT_TRUE(exclusion.Excludes("jerry can"));
}

// Verbs in -ize and -ise made from an offensive word leave with their forms and nouns, and so do
// adverbs in -ly made from an offensive adjective; a word in -ly of an offensive noun is no adverb
// of it (PIMPLY).
const ExclusionCase kVerbAndAdverbCases[] = {
    {"bastardize", true}, {"bastardized", true}, {"bastardizing", true}, {"bastardization", true},
    {"bastardise", true}, {"bastardised", true}, {"rectally", true},     {"lewdly", true},
    {"bawdily", true},    {"pimply", false},     {"spicily", false},
};

TEST(WordExclusionTest, VerbsAndAdverbsMadeFromAnOffensiveWordLeaveWithIt) {
    WordNet wordnet = Sample();
    std::istringstream adjectiveData(
        "00000060 00 a 01 rectal 0 000 | of or relating to the rectum\n"
        "00000061 00 a 01 lewd 0 000 | suggestive of or tending to moral looseness\n"
        "00000062 00 a 01 bawdy 0 000 | humorously vulgar\n"
        "00000063 00 a 01 spicy 0 000 | having strong flavor\n");
    std::istringstream adjectiveIndex(
        "bawdy a 1 0 1 0 00000062\nlewd a 1 0 1 0 00000061\nrectal a 1 0 1 0 00000060\nspicy a 1 0 1 0 00000063\n");
    wordnet.ReadData(adjectiveData, 2);
    wordnet.ReadIndex(adjectiveIndex, 2);
    const WordExclusion exclusion(wordnet, {"bastard", "rectal", "lewd", "bawdy", "pimp", "spic"});
    for (const ExclusionCase& c : kVerbAndAdverbCases) EXPECT_EQ(exclusion.Excludes(c.word), c.excluded) << c.word;
}

TEST(WordExclusionTest, AKeepListWordMarkedForAVarietyStaysInThatVarietysListsAlone) {
    const std::vector<std::string> keepList = {"cock", "fag (British)", "fanny (American)"};
    EXPECT_EQ(EntriesFor(keepList, Variety::American), (std::vector<std::string>{"cock", "fanny"}));
    EXPECT_EQ(EntriesFor(keepList, Variety::British), (std::vector<std::string>{"cock", "fag"}));
    EXPECT_EQ(EntriesFor(keepList, Variety::Any), (std::vector<std::string>{"cock", "fag", "fanny"}));
}

struct GlossCase {
    const char* gloss;
    bool offensive;
};

const GlossCase kGlossCases[] = {
    {"(ethnic slur) offensive term for a person of Chinese descent", true},
    {"an offensive and insulting term for any Black African", true},
    {"vulgar slang for anus", true},
    {"obscene terms for feces", true},
    {"disparaging terms for the common people", true},
    {"a Latin American (disparaging) term for foreigners", true},
    {"(offensive British slang) term used by the British to refer to people of color", true},
    {"a United States term for Blacks that is now considered offensive", true},
    {"(sometimes offensive) a homeless boy who has been abandoned", true},
    {"derogatory term for a person who is fanatically dedicated to some activity", true},
    {"an offensive odor", false},
    {"(American football) a play by the offensive team", false},
    {"a swift and violent military offensive with intensive aerial bombardment", false},
    {"pretentious or showy or vulgar display", false},
    {"a rude or vulgar fool", false},
};

TEST(WordExclusionTest, AGlossCallsItsWordsOffensiveByNamingThemSo) {
    for (const GlossCase& c : kGlossCases) EXPECT_EQ(GlossCallsOffensive(c.gloss), c.offensive) << c.gloss;
}

TEST(WordExclusionTest, AWordListIsReadAsJsonOrAsTheArrayAJavaScriptModuleExports) {
    std::vector<std::string> words;
    EXPECT_TRUE(ParseJsonWordList("[\"one\", 2, \"two\"]", words));
    EXPECT_TRUE(ParseJsonWordList("module.exports = [\"three\", \"four\"];\n", words));
    EXPECT_EQ(words, (std::vector<std::string>{"one", "two", "three", "four"}));
    for (const char* damaged : {"module.exports = ];[", "module.exports = [\"open\";", "{\"a\": 1}", ""})
        EXPECT_FALSE(ParseJsonWordList(damaged, words)) << damaged;
}

TEST(WordExclusionTest, CluesSkipMarkedSensesAndGlossesHoldingExcludedWords) {
    const WordNet wordnet = Sample();
    const WordExclusion exclusion(wordnet, kReviewed);
    EXPECT_EQ(DefinitionClues("cock", wordnet, exclusion), std::vector<std::string>{"Adult male chicken"});
    EXPECT_EQ(DefinitionClues("dish", wordnet, exclusion),
              std::vector<std::string>{"A particular item of prepared food"});
    const WordExclusion nothingExcluded(wordnet, {});
    EXPECT_EQ(DefinitionClues("dish", wordnet, nothingExcluded).size(), 2u);
}

struct AwayCase {
    const char* clue;
    const char* answer;
    bool givesAway;
};

const AwayCase kAwayCases[] = {
    {"Having white streaks", "white-streaked", true},
    {"Marked with streaks", "white-streaked", true},
    {"Frozen dessert containing cream and sugar", "ice cream", true},
    {"A cat of the kind that lives in houses", "cat", true},
    {"Cats and dogs", "cat", true},
    {"Running quickly", "run", true},
    {"The state of being kind", "kindness", true},
    {"In a happy manner", "happily", true},
    {"The act of singing", "singer", true},
    {"Made bigger", "big", true},
    {"The range within which a voice can be heard", "hearing", true},
    {"Feline mammal", "cat", false},
    {"A warship of the line", "man of war", true},
    {"Rock music and the like", "rock and roll", true},
    {"Music of the fifties", "rock and roll", false},
    // The same stem, the same first five letters, a part of a closed compound.
    {"Something that is certain", "certainty", true},
    {"Subject to change", "changeable", true},
    {"A narrow-minded person's beliefs, typical of a bigot", "bigotry", true},
    {"A political ideology favoring conservatism", "conservative", true},
    {"A person who jumps from aircraft using a parachute", "parachutist", true},
    {"An earnest and sincere feeling", "sincerity", true},
    {"Tending to ablate or wear away", "ablative", true},
    {"Someone who writes scripts", "scriptwriter", true},
    {"A stock broker's business", "brokerage firm", true},
    {"Kind acts", "kindness", true},
    // A clue word of four letters or more inside the answer, or an answer word inside a clue word:
    // prefixes and suffixes hide neither.
    {"Not frequent", "infrequent", true},
    {"Make larger", "enlarge", true},
    {"Without pain", "painlessly", true},
    {"Having no limits", "unlimited", true},
    {"Move in an orbit", "orb", true},
    {"In a state of sleep", "asleep", true},
    {"Showing care", "car", true},
    {"Goods carried by a vehicle", "car", true},
    {"Single voice", "sing", true},
    {"Sincerely felt", "sin", true},
    // Four letters in common but a common Latin prefix.
    {"Related to or written for a chorus or choir", "choral", true},
    {"Any material used for its color", "colour", true},
    {"Verging on the indecent", "indelicate", false},
    // Ordinary clues stay: a word of the same meaning, four letters in common, a part that is
    // no telling word.
    {"A competition", "contest", false},
    {"Something that is sure", "certainty", false},
    {"Someone who treats the mind", "therapist", false},
    {"A large bird of the coast", "seagull", false},
    {"Goods moved by a vehicle", "car", false},
};

// The words of the compound answers above, as WordNet knows them.
bool IsSampleWord(const std::string& word) {
    return word == "script" || word == "writer" || word == "the" || word == "rapist" || word == "broker" ||
           word == "age";
}

TEST(WordExclusionTest, AClueGivesItsAnswerAwayByAWordOfItOrAnObviousForm) {
    for (const AwayCase& c : kAwayCases)
        EXPECT_EQ(GivesAnswerAway(c.clue, c.answer, Lexicon{IsSampleWord, {}, {}, {}}), c.givesAway)
            << c.clue << " / " << c.answer;
}

}  // namespace
