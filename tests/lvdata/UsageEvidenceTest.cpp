#include "ShippedDictionaries.h"
#include "UsageEvidence.h"
#include "WordNet.h"
#include "WordNetSample.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// Nouns and adjectives (read as nouns: the evidence asks only for their part of speech where an
// ending inflects it), phrases tagged and not, and a gloss that uses a phrase.
const char* const kNounData =
    "00000001 05 n 01 nutmeg 0 000 | a spice\n"
    "00000002 05 n 01 sis 0 000 | a sister\n"
    "00000003 05 n 01 ice_cream 0 000 | a frozen dessert\n"
    "00000004 05 n 01 capital_of_Cameroon 0 000 | the capital city\n"
    "00000005 05 n 01 red_tape 0 000 | needless procedure\n"
    "00000006 05 n 01 clerk 0 000 | an office worker lost in red tape\n"
    "00000007 13 n 02 hot_dog 0 frank 0 000 | a sausage\n"
    "00000008 18 n 01 hot_dog 0 000 | a show-off\n"
    "00000009 05 n 01 sea_bream 0 000 | a fish; not the sea bream of a gloss of its own\n"
    "00000010 05 n 01 color 0 000 | a hue\n"
    "00000011 05 n 01 whatsit 0 000 | a thing whose name is forgotten\n"
    "00000012 05 n 01 disparateness 0 000 | the quality of being disparate\n"
    "00000013 05 n 01 size 0 000 | magnitude\n"
    "00000014 05 n 01 arras 0 000 | a wall hanging\n"
    "00000015 05 n 01 erg 0 000 | a unit of work\n"
    "00000016 05 n 02 bits_per_second 0 bps 0 000 | a rate of data\n"
    "00000017 05 n 02 December 0 Dec 0 000 | the last month\n"
    "00000018 05 n 04 Nebraska 0 Cornhusker_State 0 NE 0 Neb 0 000 | a state\n"
    "00000019 05 n 02 beak 0 neb 0 000 | a bird's bill\n"
    "00000020 05 n 02 revolutions_per_minute 0 rpm 0 000 | a rate of rotation\n"
    "00000021 05 n 02 Sunday 0 Sun 0 000 | the first day of the week\n"
    "00000022 05 n 02 sun 0 Sun 0 000 | the star\n"
    "00000023 05 n 02 skeet 0 skeet_shooting 0 000 | shooting at clay targets\n"
    // Abbreviations that WordNet writes in capitals or pairs with the word they shorten, and words
    // cut short that solvers use.
    "00000024 28 n 03 year 0 twelvemonth 0 yr 0 000 | twelve months\n"
    "00000025 14 n 02 Air_Combat_Command 0 ACC 0 000 | a command of an air force\n"
    "00000026 08 n 02 reticuloendothelial_system 0 RES 0 000 | cells that ingest bacteria\n"
    "00000027 10 n 01 re 0 000 | the second note of the scale\n"
    "00000028 26 n 02 acquired_immune_deficiency_syndrome 0 AIDS 0 000 | a disease\n"
    "00000029 04 n 01 aid 0 000 | help\n"
    "00000030 09 n 02 information_technology 0 IT 0 000 | the branch of engineering of computers\n"
    "00000031 27 n 02 perfluorocarbon 0 PFC 0 000 | a greenhouse gas\n"
    "00000032 10 n 02 advertisement 0 ad 0 000 | a public notice\n"
    "00000033 06 n 02 gymnasium 0 gym 0 000 | a room for exercise\n"
    // Phrases of everyday words: names of a show, of an illness and of a part of the brain.
    "00000034 10 n 01 soap_opera 0 000 | a serial drama on television\n"
    "00000035 26 n 01 cold_sore 0 000 | a blister near the mouth\n"
    "00000036 08 n 01 first_visual_area 0 000 | the part of the cortex that receives sight\n"
    "00000037 10 n 01 red_ice_cream_cone 0 000 | four words\n"
    // A numeral whose other senses are an abbreviation and a word in capitals.
    "00000038 23 n 03 four_hundred 0 400 0 cd 0 000 | a number\n"
    "00000039 23 n 03 candle 0 candela 0 cd 0 000 | a unit of light\n"
    "00000040 23 n 03 four 0 4 0 iv 0 000 | a number\n"
    "00000041 04 n 02 intravenous_feeding 0 IV 0 000 | feeding through a vein\n"
    // A category's label, a kind of what its last word names, beside a name of a kind of seal.
    "00000042 06 n 01 toilet_facility 0 002 @ 00000043 n 0000 ~ 00000044 n 0000 | a room with a toilet\n"
    "00000043 06 n 02 facility 0 installation 0 001 ~ 00000042 n 0000 | a building for a purpose\n"
    "00000044 06 n 01 washroom 0 001 @ 00000042 n 0000 | a room for washing\n"
    "00000045 05 n 01 sea_lion 0 002 @ 00000046 n 0000 ~ 00000047 n 0000 | a seal with external ears\n"
    "00000046 05 n 01 eared_seal 0 001 ~ 00000045 n 0000 | a seal with ears\n"
    "00000047 05 n 01 Steller_sea_lion 0 001 @ 00000045 n 0000 | the largest sea lion\n"
    // Lemmas that the frequency list does not count.
    "00000048 06 n 01 tholepin 0 000 | a peg for an oar\n"
    "00000049 05 n 01 auk 0 000 | a diving seabird\n"
    "00000050 23 n 02 sixteen 0 16 0 000 | a number\n"
    "00000051 23 n 02 hundred 0 100 0 000 | a number\n"
    "00000052 08 n 01 thymus 0 000 | a gland\n"
    "00000053 06 n 01 driving_licence 0 000 | a licence to drive\n"
    "00000054 06 n 01 licence 0 000 | a permit\n"
    "00000055 20 n 01 wild_bean 0 000 | a vine of the pea family\n"
    "00000056 20 n 01 wild_bean 0 000 | a twining plant\n"
    "00000057 15 n 02 Rio_de_Janeiro 0 Rio 0 000 | a port city\n"
    // Names beside a longer form that cuts them short or only adds an ending.
    "00000058 28 n 02 September 0 Sept 0 000 | the ninth month\n"
    "00000059 15 n 02 Korea 0 Korean_Peninsula 0 000 | a peninsula of Asia\n"
    "00000060 18 n 02 Ted 0 Teddy_boy 0 000 | a tough youth of the 1950s\n"
    "00000061 18 n 02 Arab 0 Arabian 0 000 | a member of a Semitic people\n";
const char* const kNounIndex =
    "nutmeg n 1 0 1 0 00000001\n"
    "sis n 1 0 1 0 00000002\n"
    "ice_cream n 1 0 1 1 00000003\n"
    "capital_of_cameroon n 1 0 1 0 00000004\n"
    "red_tape n 1 0 1 0 00000005\n"
    "clerk n 1 0 1 0 00000006\n"
    "hot_dog n 2 0 2 0 00000007 00000008\n"
    "sea_bream n 1 0 1 0 00000009\n"
    "color n 1 0 1 0 00000010\n"
    "whatsit n 1 0 1 2 00000011\n"
    "disparateness n 1 0 1 0 00000012\n"
    "size n 1 0 1 0 00000013\n"
    "arras n 1 0 1 0 00000014\n"
    "erg n 1 0 1 0 00000015\n"
    "bps n 1 0 1 0 00000016\n"
    "dec n 1 0 1 0 00000017\n"
    "neb n 2 0 2 0 00000018 00000019\n"
    "rpm n 1 0 1 0 00000020\n"
    "sun n 2 0 2 0 00000022 00000021\n"
    "skeet n 1 0 1 0 00000023\n"
    "year n 1 0 1 0 00000024\n"
    "twelvemonth n 1 0 1 0 00000024\n"
    "yr n 1 0 1 0 00000024\n"
    "acc n 1 0 1 0 00000025\n"
    "res n 1 0 1 0 00000026\n"
    "re n 1 0 1 0 00000027\n"
    "aids n 1 0 1 0 00000028\n"
    "aid n 1 0 1 0 00000029\n"
    "it n 1 0 1 0 00000030\n"
    "pfc n 1 0 1 0 00000031\n"
    "ad n 1 0 1 0 00000032\n"
    "advertisement n 1 0 1 0 00000032\n"
    "gym n 1 0 1 0 00000033\n"
    "gymnasium n 1 0 1 0 00000033\n"
    "soap_opera n 1 0 1 0 00000034\n"
    "cold_sore n 1 0 1 0 00000035\n"
    "first_visual_area n 1 0 1 0 00000036\n"
    "red_ice_cream_cone n 1 0 1 0 00000037\n"
    "cd n 2 0 2 0 00000038 00000039\n"
    "iv n 2 0 2 0 00000040 00000041\n"
    "toilet_facility n 1 0 1 0 00000042\n"
    "facility n 1 0 1 0 00000043\n"
    "washroom n 1 0 1 0 00000044\n"
    "sea_lion n 1 0 1 1 00000045\n"
    "eared_seal n 1 0 1 0 00000046\n"
    "steller_sea_lion n 1 0 1 0 00000047\n"
    "tholepin n 1 0 1 0 00000048\n"
    "auk n 1 0 1 0 00000049\n"
    "sixteen n 1 0 1 0 00000050\n"
    "hundred n 1 0 1 0 00000051\n"
    "thymus n 1 0 1 0 00000052\n"
    "driving_licence n 1 0 1 1 00000053\n"
    "licence n 1 0 1 0 00000054\n"
    "wild_bean n 2 0 2 0 00000055 00000056\n"
    "rio_de_janeiro n 1 0 1 0 00000057\n"
    "rio n 1 0 1 0 00000057\n"
    "september n 1 0 1 0 00000058\n"
    "sept n 1 0 1 0 00000058\n"
    "korea n 1 0 1 0 00000059\n"
    "korean_peninsula n 1 0 1 0 00000059\n"
    "ted n 1 0 1 0 00000060\n"
    "teddy_boy n 1 0 1 0 00000060\n"
    "arab n 1 0 1 0 00000061\n"
    "arabian n 1 0 1 0 00000061\n";
// Verbs and verbs with their particles: tagged in several senses, in one, and ending in two.
const char* const kVerbData =
    "00000020 30 v 01 toggle 0 000 00 | switch\n"
    "00000021 30 v 01 generalize 0 000 00 | draw a general conclusion\n"
    "00000022 30 v 01 lay_off 0 000 00 | dismiss from work\n"
    "00000023 30 v 01 lay_off 0 000 00 | stop\n"
    "00000024 30 v 01 melt_off 0 000 00 | melt away\n"
    "00000025 30 v 01 walk_out_of 0 000 00 | leave in protest\n"
    "00000026 30 v 01 be_on 0 000 00 | be showing\n";
const char* const kVerbIndex =
    "toggle v 1 0 1 0 00000020\n"
    "generalize v 1 0 1 0 00000021\n"
    "lay_off v 2 0 2 2 00000022 00000023\n"
    "melt_off v 1 0 1 1 00000024\n"
    "walk_out_of v 1 0 1 1 00000025\n"
    "be_on v 1 0 1 1 00000026\n";
// Adjectives are read as their own part of speech.
const char* const kAdjectiveData =
    "00000030 00 a 01 unique 0 000 | the single one of its kind\n"
    "00000031 00 a 01 peevish 0 000 | easily irritated\n"
    "00000032 00 a 01 disparate 0 000 | fundamentally different\n"
    "00000033 00 a 01 uppish 0 000 | arrogant\n"
    "00000034 00 a 01 frank 0 000 | open and honest\n"
    "00000035 00 a 01 abrupt 0 000 | sudden\n"
    "00000036 00 a 01 grumpy 0 000 | bad-tempered\n"
    "00000037 00 a 01 comparable_to 0 000 | similar to\n"
    "00000038 00 a 01 ancient 0 000 | very old\n";
const char* const kAdjectiveIndex =
    "unique a 1 0 1 0 00000030\n"
    "peevish a 1 0 1 0 00000031\n"
    "disparate a 1 0 1 0 00000032\n"
    "uppish a 1 0 1 0 00000033\n"
    "frank a 1 0 1 0 00000034\n"
    "abrupt a 1 0 1 0 00000035\n"
    "grumpy a 1 0 1 0 00000036\n"
    "comparable_to a 1 0 1 2 00000037\n"
    "ancient a 1 0 1 0 00000038\n";

constexpr long kRare = 1;
constexpr long kOften = 5000;

WordNet Sample() {
    WordNet wordnet = ReadWordNetSample(kNounData, kNounIndex, kVerbData, kVerbIndex);
    AddAdjectiveSample(wordnet, kAdjectiveData, kAdjectiveIndex);
    return wordnet;
}

constexpr long kTwice = 2;
constexpr long kSeveral = 30;

const std::unordered_map<std::string, long> kLowerCaseCounts = {
    {"nutmeg", kOften},   {"sis", kOften},        {"unique", kOften},    {"peevish", kOften}, {"disparate", kOften},
    {"toggle", kOften},   {"generalize", kOften}, {"color", kOften},     {"red", kOften},     {"tape", kOften},
    {"hot", kOften},      {"dog", kOften},        {"sea", kOften},       {"bream", kOften},   {"capital", kOften},
    {"of", kOften},       {"cameroon", kRare},    {"ice", kOften},       {"cream", kOften},   {"size", kOften},
    {"arras", kRare},     {"uppish", kRare},      {"erg", kOften},       {"etc", kSeveral},   {"acc", kSeveral},
    {"res", kSeveral},    {"yr", kSeveral},       {"yrs", kSeveral},     {"rte", kSeveral},   {"aids", kSeveral},
    {"it", kOften},       {"ad", kOften},         {"gym", kOften},       {"soap", kOften},    {"opera", kOften},
    {"cold", kOften},     {"sore", kOften},       {"first", kOften},     {"visual", kOften},  {"area", kOften},
    {"cone", kOften},     {"the", kOften},        {"cd", kOften},        {"iv", kOften},      {"toilet", kOften},
    {"facility", kOften}, {"sixteen", kOften},    {"whatsit", kSeveral}, {"sixteens", kRare}, {"hundreds", kSeveral},
    {"lay", kOften},      {"ks", kSeveral},       {"melt", kOften},      {"walk", kOften},    {"wild", kOften},
    {"bean", kOften},     {"frank", kOften},      {"grumpy", kOften},
};
// Names, and words the frequency list meets mostly at the start of a line.
const std::unordered_map<std::string, long> kCapitalisedCounts = {
    {"portugal", kSeveral}, {"eysenck", kRare}, {"what", kOften},  {"yest", kTwice}, {"bps", kOften},
    {"sam", kOften},        {"ida", kSeveral},  {"pfc", kSeveral}, {"how", kOften}};

WordCounts Counts() { return {kLowerCaseCounts, kCapitalisedCounts}; }

// A graded list of American English: everyday grades up to 55, rarer ones above; the forms of some
// bases graded with them.
constexpr int kCommonest = 10;
constexpr int kEveryday = 50;
constexpr int kRarer = 60;
constexpr int kRarest = 70;
// The widest grade the British lists take as everyday.
constexpr int kEverydayGrade = 55;

SizeGrades Grades() {
    SizeGrades grades;
    grades.grade = {
        {"nutmeg", kCommonest},    {"nutmegs", kCommonest},   {"toggle", kCommonest},       {"toggled", kEveryday},
        {"toggling", kEveryday},   {"peevishly", kCommonest}, {"uppishly", kRarer},         {"arras", kRarer},
        {"tholepin", kRarest},     {"color", kCommonest},     {"colors", kCommonest},       {"ancient", kCommonest},
        {"ancienter", kCommonest}, {"frank", kCommonest},     {"grumpy", kCommonest},       {"franker", kEveryday},
        {"abrupter", kEveryday},   {"grumpiest", kEveryday},  {"thymus", kEveryday},        {"thymuses", kEveryday},
        {"arrases", kEveryday},    {"sixteens", kEveryday},   {"disparatenesses", kRarest}, {"ice", kCommonest},
        {"cream", kCommonest},     {"sea", kCommonest},       {"lion", kCommonest},         {"driving", kCommonest},
        {"comparable", kEveryday}, {"keybinding", kEveryday}, {"whereupon", kCommonest},    {"how", kCommonest},
        {"ks", kEveryday}};
    grades.otherVarietyOnly = {"colour", "colours", "licence"};
    return grades;
}

struct EvidenceCase {
    const char* word;
    bool shows;
};

const EvidenceCase kEvidenceCases[] = {
    // A word the graded list places among everyday words, in the form it has.
    {"nutmeg", true},
    {"nutmegs", true},
    {"toggled", true},
    {"toggling", true},
    {"peevishly", true},
    {"color", true},
    // A word graded above the everyday grades or not at all, which the frequency list does not
    // write often enough in lower case.
    {"uppishly", false},
    {"arras", false},
    {"tholepin", false},
    {"Yest", false},
    {"yest", false},
    {"pkg", false},
    {"ioctl", false},
    // A word the frequency list never writes, in either case, needs a grade among the core words or
    // to be a form of a written core word (TOGGLED): THYMUS, and ARRASES of the rarer ARRAS, at
    // everyday grades, are words solvers have not met.
    {"thymus", false},
    {"arrases", false},
    // An ungraded word that the frequency list writes often enough.
    {"whatsit", true},
    // A word neither WordNet nor the frequency list knows needs a grade among the commonest.
    {"whereupon", true},
    {"keybinding", false},
    // Short words: WordNet writes ERG, and ETC is no lemma; THE is one of the commonest words.
    {"erg", true},
    {"etc", false},
    {"the", true},
    // A word of three letters the graded lists place among everyday words, which the frequency list
    // writes with a capital; two letters they hold are letters' plurals.
    {"how", true},
    {"ks", false},
    // Forms graded with their base: comparisons English makes pass, those it does not and plurals
    // of uncounted nouns need the frequency list.
    {"franker", true},
    {"grumpiest", true},
    {"ancienter", false},
    {"abrupter", false},
    {"thymuses", false},
    {"disparatenesses", false},
    // A number's plural needs the frequency list to write it more than once.
    {"sixteens", false},
    {"hundreds", true},
    // The other variety's spelling, alone or in a phrase.
    {"colour", false},
    {"colours", false},
    {"driving licence", false},
    // Phrases: tagged by the concordance, or two words used often with several senses, none a
    // plant's nor an animal's; not a category's label, each word in use.
    {"ice cream", true},
    {"sea lion", true},
    {"hot dog", true},
    {"wild bean", false},
    {"red tape", false},
    {"capital of Cameroon", false},
    {"first visual area", false},
    {"toilet facility", false},
    // Phrases ending in words of grammar: a verb with its particle tagged in several senses, but no
    // adjective, nor a verb tagged in one sense, ending in two such words or made only of them.
    {"lay off", true},
    {"comparable to", false},
    {"melt off", false},
    {"walk out of", false},
    {"be on", false},
    // Well-known names: written with their capital often enough, a short one far more often.
    {"Sam", true},
    {"Portugal", true},
    {"Eysenck", false},
    {"Ida", false},
    {"Rte", false},
    // The reviewed known words and their inflections.
    {"hashtag", true},
    {"hashtags", true},
};

TEST(UsageEvidenceTest, AWordOrPhraseShowsUseByItsGradeTheFrequencyListTheConcordanceOrTheKnownWords) {
    const WordNet wordnet = Sample();
    // A known word's plural nobody writes stays out (DISPARATENESSES).
    const UsageEvidence evidence(wordnet, Counts(), Grades(), {"hashtag", "disparateness"});
    for (const EvidenceCase& c : kEvidenceCases) EXPECT_EQ(evidence.Shows(c.word), c.shows) << c.word;
}

// A reviewer's list of known words keeps neither the other variety's spelling nor a piece of a
// longer phrase or name: a phrase cut off before what its last word governs, a phrase of
// syllables, or a name WordNet writes only inside one or two longer ones and the frequency list
// seldom writes. A verb with its particle, a hyphened noun, an adjective with a particle, a given
// name of many bearers and a piece people say alone stay.
TEST(UsageEvidenceTest, KnownWordsKeepNoOtherVarietysSpellingAndNoFragment) {
    const char* const nounData =
        "00000001 18 n 01 Dalai_Lama 0 000 | the chief lama\n"
        "00000002 15 n 01 Las_Vegas 0 000 | a city in Nevada\n"
        "00000003 18 n 01 Amy_Lowell 0 000 | a poet\n"
        "00000004 18 n 01 Amy_Tan 0 000 | a novelist\n"
        "00000005 18 n 01 Amy_Johnson 0 000 | an aviator\n"
        "00000006 04 n 01 check-in 0 000 | arriving and registering\n";
    const char* const nounIndex =
        "amy_johnson n 1 0 1 0 00000005\n"
        "amy_lowell n 1 0 1 0 00000003\n"
        "amy_tan n 1 0 1 0 00000004\n"
        "check-in n 1 0 1 0 00000006\n"
        "dalai_lama n 1 0 1 0 00000001\n"
        "las_vegas n 1 0 1 1 00000002\n";
    const char* const verbData = "00000010 30 v 01 lay_off 0 000 00 | dismiss from work\n";
    const char* const verbIndex = "lay_off v 1 0 1 1 00000010\n";
    const WordNet wordnet = ReadWordNetSample(nounData, nounIndex, verbData, verbIndex);
    const std::vector<std::string> known = {"related to", "out of", "fa la", "lay off", "check-in",
                                            "fed up",     "Dalai",  "Amy",   "Vegas",   "colour"};
    const UsageEvidence evidence(wordnet, {{}, {{"dalai", kSeveral}, {"vegas", kOften}}}, Grades(), known);
    for (const char* word : {"related to", "out of", "fa la", "Dalai", "colour", "colours"})
        EXPECT_FALSE(evidence.Shows(word)) << word;
    for (const char* word : {"lay off", "check-in", "fed up", "Amy", "Vegas"})
        EXPECT_TRUE(evidence.Shows(word)) << word;
}

// A verb and a preposition that needs its object are cut off before it, whoever listed them, unless
// the concordance tagged several senses of the pair (an idiom) or the phrase goes on (LIVE UP TO).
TEST(UsageEvidenceTest, AVerbAndItsPrepositionAloneAreAFragmentUnlessTaggedInSeveralSenses) {
    const char* const verbData =
        "00000011 42 v 01 stay_at 0 000 00 | reside temporarily\n"
        "00000012 42 v 01 conform_to 0 000 00 | observe\n"
        "00000013 35 v 01 poke_into 0 000 00 | enter briefly\n"
        "00000014 39 v 01 look_at 0 000 00 | observe with attention\n"
        "00000015 31 v 01 look_at 0 000 00 | consider\n"
        "00000016 41 v 01 live_up_to 0 000 00 | meet the expectations of\n"
        "00000017 38 v 01 log_on 0 000 00 | enter a computer\n";
    const char* const verbIndex =
        "conform_to v 1 0 1 1 00000012\n"
        "live_up_to v 1 0 1 0 00000016\n"
        "log_on v 1 0 1 1 00000017\n"
        "look_at v 2 0 2 2 00000014 00000015\n"
        "poke_into v 1 0 1 1 00000013\n"
        "stay_at v 1 0 1 1 00000011\n";
    const WordNet wordnet = ReadWordNetSample("", "", verbData, verbIndex);
    const std::vector<std::string> known = {"stay at", "conform to", "poke into", "look at", "live up to", "log on"};
    const UsageEvidence evidence(wordnet, {}, {}, known);
    for (const char* cutOff : {"stay at", "conform to", "poke into"}) EXPECT_FALSE(evidence.Shows(cutOff)) << cutOff;
    for (const char* entry : {"look at", "live up to", "log on"}) EXPECT_TRUE(evidence.Shows(entry)) << entry;
}

// American speech, which the frequency list counts, seldom uses the British words of grade 55
// (BODGE), so the American list needs the list to write them; its grids need the unwritten words of
// grade 50 (THYMUS) that the British lists leave out.
TEST(UsageEvidenceTest, TheAmericanListTakesUnwrittenWordsOfAWiderGradeButSeldomWrittenOnesOfANarrower) {
    const WordNet wordnet = Sample();
    WordCounts counts = Counts();
    counts.lowerCase["bodge"] = kTwice;
    SizeGrades grades = Grades();
    grades.grade["bodge"] = kEverydayGrade;
    const UsageEvidence american(wordnet, counts, grades, {}, {}, kAmericanGrades);
    const UsageEvidence british(wordnet, counts, grades, {}, {}, kBritishGrades);
    EXPECT_FALSE(american.Shows("bodge"));
    EXPECT_TRUE(british.Shows("bodge"));
    EXPECT_TRUE(american.Shows("thymus"));
    EXPECT_FALSE(british.Shows("thymus"));
}

// The British lists' rule for rarer names: a noun phrase that the concordance tagged once, in its
// one sense, that no other gloss uses, and whose synset holds one of its own words or a name before
// it tagged more often, is a name British solvers do not know; the American list keeps it.
const char* const kRarerNameNouns =
    "00000001 27 n 02 builder 0 detergent_builder 0 000 | a substance added to detergents\n"
    "00000002 18 n 02 telegrapher 0 telegraph_operator 0 000 | one who sends telegraphs\n"
    "00000003 04 n 02 birth_control 0 birth_prevention 0 000 | limiting the number of children\n"
    "00000004 04 n 02 nursing 0 health_care 0 000 | the care of the sick\n"
    "00000005 18 n 01 nurse 0 000 | one who gives health care\n"
    "00000006 26 n 02 blind_spot 0 scotoma 0 000 | a gap in the field of vision\n"
    "00000007 14 n 02 dwelling 0 living_quarters 0 000 | a home\n"
    "00000008 26 n 02 blackout 0 power_cut 0 000 | a loss of power\n"
    "00000009 26 n 01 power_cut 0 000 | a cut in a budget for power\n";
const char* const kRarerNameNounIndex =
    "blackout n 1 0 1 1 00000008\n"
    "blind_spot n 1 0 1 1 00000006\n"
    "builder n 1 0 1 1 00000001\n"
    "detergent_builder n 1 0 1 1 00000001\n"
    "birth_control n 1 0 1 1 00000003\n"
    "dwelling n 1 0 1 1 00000007\n"
    "health_care n 1 0 1 1 00000004\n"
    "living_quarters n 1 0 1 1 00000007\n"
    "birth_prevention n 1 0 1 1 00000003\n"
    "nurse n 1 0 1 1 00000005\n"
    "nursing n 1 0 1 1 00000004\n"
    "power_cut n 2 0 2 1 00000008 00000009\n"
    "scotoma n 1 0 1 1 00000006\n"
    "telegraph_operator n 1 0 1 1 00000002\n"
    "telegrapher n 1 0 1 1 00000002\n";
// A verb and its particle beside the verb alone: the rule takes no verb.
const char* const kRarerNameVerbs = "00000010 38 v 02 sag 0 sag_down 0 000 00 | cause to sag\n";
const char* const kRarerNameVerbIndex =
    "sag v 1 0 1 1 00000010\n"
    "sag_down v 1 0 1 1 00000010\n";
const char* const kRarerNameCounts =
    "blackout%1:26:00:: 1 4\n"
    "blind_spot%1:26:00:: 1 1\n"
    "builder%1:27:00:: 1 2\n"
    "detergent_builder%1:27:00:: 1 1\n"
    "birth_control%1:04:00:: 1 12\n"
    "dwelling%1:14:00:: 1 9\n"
    "health_care%1:04:00:: 1 1\n"
    "living_quarters%1:14:00:: 1 2\n"
    "birth_prevention%1:04:00:: 1 1\n"
    "nursing%1:04:00:: 1 5\n"
    "power_cut%1:26:00:: 1 1\n"
    "sag%2:38:00:: 1 3\n"
    "sag_down%2:38:00:: 1 1\n"
    "scotoma%1:26:00:: 1 3\n"
    "telegraph_operator%1:18:00:: 1 1\n"
    "telegrapher%1:18:00:: 1 5\n";

struct RarerNameCase {
    const char* phrase;
    bool british;   // shows use in the British lists
    bool american;  // shows use in the American list, which asks a phrase for a second piece of evidence
};

const RarerNameCase kRarerNameCases[] = {
    // The synset holds one of the phrase's words, tagged as often or more.
    {"detergent builder", false, false},
    // A name before it, tagged more often.
    {"telegraph operator", false, false},
    {"birth prevention", false, false},
    // Another synset's gloss uses the phrase: people write it; the American list asks a phrase
    // tagged once for the glosses of two other synsets.
    {"health care", true, false},
    // Written first, before the name tagged more often; to the American list a name of states
    // alone that no two other glosses use is a scientist's term.
    {"blind spot", true, false},
    // Tagged more than once, or in more than one sense (POWER CUT names states alone).
    {"living quarters", true, true},
    {"power cut", true, false},
    // A verb: its particles are a matter of their own.
    {"sag down", true, true},
};

TEST(UsageEvidenceTest, ANounPhraseTaggedOnceBesideAnOwnWordOrAnEarlierCommonerNameIsNoBritishEntry) {
    const WordNet wordnet =
        ReadWordNetSample(kRarerNameNouns, kRarerNameNounIndex, kRarerNameVerbs, kRarerNameVerbIndex, kRarerNameCounts);
    WordCounts counts;
    for (const char* word : {"detergent", "builder", "telegraph", "operator", "birth", "prevention", "health", "care",
                             "blind", "spot", "living", "quarters", "power", "cut", "sag", "down"})
        counts.lowerCase[word] = kOften;
    const UsageEvidence british(wordnet, counts, {}, {}, {}, kBritishGrades, Variety::British);
    const UsageEvidence american(wordnet, counts, {}, {}, {}, kAmericanGrades, Variety::American);
    for (const RarerNameCase& c : kRarerNameCases) {
        EXPECT_EQ(british.Shows(c.phrase), c.british) << c.phrase;
        EXPECT_EQ(american.Shows(c.phrase), c.american) << c.phrase;
    }
}

// A word whose every sense, and every sense of the word it is a form of, is a term of baseball or
// American football is an American's (GROUNDER, though GROUND looks like its base); a word with a
// sense outside them, or a form of one (MAJORS, SINGLED), or one a reviewer knew from cricket,
// stays in the British lists.
TEST(UsageEvidenceTest, AWordOfAmericanSportsAloneIsNoBritishEntryButCricketsWordsAre) {
    const char* const nounData =
        "00000001 04 n 01 baseball 0 000 | a ball game\n"
        "00000002 04 n 01 American_football 0 000 | a football game\n"
        "00000003 04 n 01 cricket 0 000 | a bat and ball game\n"
        "00000004 18 n 01 shortstop 0 001 ;c 00000001 n 0000 | a fielder\n"
        "00000005 04 n 01 handoff 0 001 ;c 00000002 n 0000 | a pass from hand to hand\n"
        "00000006 18 n 01 batsman 0 001 ;c 00000001 n 0000 | a player who bats\n"
        "00000007 18 n 01 pitcher 0 001 ;c 00000001 n 0000 | a player who pitches\n"
        "00000008 06 n 01 pitcher 0 000 | a jug\n"
        "00000009 18 n 01 bowler 0 001 ;c 00000003 n 0000 | a player who bowls\n"
        "00000010 17 n 01 ground 0 000 | the solid surface of the earth\n"
        "00000011 04 n 01 grounder 0 001 ;c 00000001 n 0000 | a hit along the ground\n"
        "00000012 18 n 01 major 0 000 | an officer\n"
        "00000013 14 n 01 majors 0 001 ;c 00000001 n 0000 | the major leagues\n"
        "00000014 18 n 01 single 0 000 | an unmarried person\n";
    const char* const nounIndex =
        "american_football n 1 0 1 1 00000002\n"
        "baseball n 1 0 1 1 00000001\n"
        "batsman n 1 0 1 1 00000006\n"
        "bowler n 1 0 1 1 00000009\n"
        "cricket n 1 0 1 1 00000003\n"
        "ground n 1 0 1 1 00000010\n"
        "grounder n 1 0 1 1 00000011\n"
        "handoff n 1 0 1 1 00000005\n"
        "major n 1 0 1 1 00000012\n"
        "majors n 1 0 1 1 00000013\n"
        "pitcher n 2 0 2 1 00000007 00000008\n"
        "shortstop n 1 0 1 1 00000004\n"
        "single n 1 0 1 1 00000014\n";
    const char* const verbData = "00000020 38 v 01 single 0 001 ;c 00000001 n 0000 00 | hit a single\n";
    const char* const verbIndex = "single v 1 0 1 1 00000020\n";
    const WordNet wordnet = ReadWordNetSample(nounData, nounIndex, verbData, verbIndex);
    WordCounts counts;
    for (const char* word : {"shortstop", "shortstops", "handoff", "grounder", "grounders", "batsman", "pitcher",
                             "pitchers", "bowler", "majors", "singled"})
        counts.lowerCase[word] = kOften;
    const UsageEvidence british(wordnet, counts, {}, {"batsman"}, {}, kBritishGrades, Variety::British);
    const UsageEvidence american(wordnet, counts, {}, {}, {}, kAmericanGrades, Variety::American);
    for (const char* word : {"shortstop", "shortstops", "handoff", "grounder", "grounders"}) {
        EXPECT_FALSE(british.Shows(word)) << word;
        EXPECT_TRUE(american.Shows(word)) << word;
    }
    for (const char* word : {"batsman", "pitcher", "pitchers", "bowler", "majors", "singled"})
        EXPECT_TRUE(british.Shows(word)) << word;
}

// Core English keeps the entries whose evidence of use is strong; the others stand behind it among
// the rarer British words. Lemmas, forms of them, phrases tagged and not, and a gloss that uses
// one of the phrases.
const char* const kCommonUseNouns =
    "00000001 06 n 01 lorry 0 000 | a goods vehicle\n"
    "00000002 03 n 01 fauna 0 000 | the animals of a region\n"
    "00000003 13 n 01 porterhouse 0 000 | a cut of beef\n"
    "00000004 13 n 01 bagel 0 000 | a ring of bread\n"
    "00000005 07 n 01 orthogonality 0 000 | being at right angles\n"
    "00000006 10 n 01 tattle 0 000 | idle talk\n"
    "00000007 13 n 01 thiamine 0 000 | a vitamin\n"
    "00000008 21 n 01 quid 0 000 | a pound\n"
    "00000009 06 n 01 tableau 0 000 | a scene\n"
    "00000010 06 n 01 tennis_court 0 000 | a court for tennis\n"
    "00000011 06 n 01 net 0 000 | the mesh across a tennis court\n"
    "00000012 06 n 01 mud_digger 0 000 | a machine that digs mud\n"
    "00000013 13 n 02 hot_dog 0 frank 0 000 | a sausage\n"
    "00000014 18 n 01 hot_dog 0 000 | a show-off\n";
const char* const kCommonUseNounIndex =
    "bagel n 1 0 1 0 00000004\n"
    "fauna n 1 0 1 0 00000002\n"
    "hot_dog n 2 0 2 0 00000013 00000014\n"
    "lorry n 1 0 1 0 00000001\n"
    "mud_digger n 1 0 1 1 00000012\n"
    "net n 1 0 1 0 00000011\n"
    "orthogonality n 1 0 1 0 00000005\n"
    "porterhouse n 1 0 1 0 00000003\n"
    "quid n 1 0 1 0 00000008\n"
    "tableau n 1 0 1 1 00000009\n"
    "tattle n 1 0 1 0 00000006\n"
    "tennis_court n 1 0 1 1 00000010\n"
    "thiamine n 1 0 1 0 00000007\n";
const char* const kCommonUseVerbs =
    "00000020 38 v 01 shove_along 0 000 00 | push onward\n"
    "00000021 40 v 01 lay_off 0 000 00 | dismiss from work\n"
    "00000022 30 v 01 kosher 0 000 00 | make fit to eat\n"
    "00000023 38 v 01 manoeuvre 0 000 00 | move skilfully\n"
    "00000024 33 v 01 rival 0 000 00 | be the equal of\n";
const char* const kCommonUseVerbIndex =
    "kosher v 1 0 1 0 00000022\n"
    "lay_off v 1 0 1 1 00000021\n"
    "manoeuvre v 1 0 1 0 00000023\n"
    "rival v 1 0 1 0 00000024\n"
    "shove_along v 1 0 1 1 00000020\n";
const char* const kCommonUseTags =
    "lay_off%2:40:00:: 1 2\n"
    "mud_digger%1:06:00:: 1 1\n"
    "shove_along%2:38:00:: 1 1\n"
    "tableau%1:06:00:: 1 2\n"
    "tennis_court%1:06:00:: 1 1\n";

struct CommonUseCase {
    const char* entry;
    bool common;  // stays in Core English
};

const CommonUseCase kCommonUseCases[] = {
    // A word of the commonest grades, though the frequency list writes it only with a capital.
    {"lorry", true},
    // A form needs the frequency list to write the form itself a few times, however common its base.
    {"faunas", false},
    {"porterhouses", false},
    {"koshered", false},
    {"bagels", true},
    // The frequency list of American speech writes a British spelling as the American one.
    {"manoeuvred", true},
    {"rivalled", false},
    // A word of the core grade needs the frequency list to write it at all; a word above it needs
    // the list to write it often, or the concordance to have tagged it.
    {"orthogonality", false},
    {"tattle", true},
    {"thiamine", false},
    {"quid", true},
    {"tableau", true},
    // A phrase tagged once, in running text and nowhere else, is a chance pairing; one tagged twice,
    // one another gloss uses and one WordNet names by two words used often are in use.
    {"shove along", false},
    {"mud digger", false},
    {"lay off", true},
    {"tennis court", true},
    {"hot dog", true},
    // The known words and their forms, and names, whatever the sources say.
    {"hashtag", true},
    {"hashtags", true},
    {"Portugal", true},
};

TEST(UsageEvidenceTest, CoreEnglishKeepsEntriesWithStrongEvidenceOfUseAndLeavesTheWeakerOnesBehind) {
    const WordNet wordnet =
        ReadWordNetSample(kCommonUseNouns, kCommonUseNounIndex, kCommonUseVerbs, kCommonUseVerbIndex, kCommonUseTags);
    WordCounts counts;
    counts.lowerCase = {{"porterhouses", kRare}, {"koshered", kRare}, {"bagels", kSeveral}, {"tattle", kRare},
                        {"thiamine", kTwice},    {"quid", kOften},    {"hot", kOften},      {"dog", kOften},
                        {"shove", kOften},       {"along", kOften},   {"mud", kOften},      {"digger", kOften},
                        {"tennis", kOften},      {"court", kOften},   {"lay", kOften},      {"maneuvered", kSeveral},
                        {"rivaled", kRare}};
    counts.capitalised = {{"lorry", kSeveral}, {"portugal", kSeveral}};
    SizeGrades grades;
    grades.grade = {{"lorry", kCommonest},      {"orthogonality", kCoreWordGrade}, {"tattle", kCoreWordGrade},
                    {"faunas", kCoreWordGrade}, {"thiamine", kEveryday},           {"quid", kEveryday},
                    {"tableau", kEveryday}};
    grades.otherVarietyOnly = {"maneuvered", "rivaled"};
    const UsageEvidence evidence(wordnet, counts, grades, {"hashtag"}, {}, kBritishGrades, Variety::British);
    for (const CommonUseCase& c : kCommonUseCases) EXPECT_EQ(evidence.ShowsCommonUse(c.entry), c.common) << c.entry;
}

// Words of the American list's wider grades that the frequency list never writes: forms and agent
// nouns of rare verbs, agent nouns of seldom used verbs, plurals of women's titles, and terms of a
// field or names of plants above the core grade show no use;
// their tagged, written or core-grade neighbours do.
const char* const kRareTailNouns =
    "00000001 04 n 01 law 0 000 | the collection of rules of a society\n"
    "00000002 04 n 01 attainder 0 001 ;c 00000001 n 0000 | cancellation of civil rights\n"
    "00000003 04 n 01 verdict 0 001 ;c 00000001 n 0000 | the finding of a jury\n"
    "00000004 20 n 01 monocotyledon 0 000 | a flowering plant with one seed leaf\n"
    "00000005 20 n 01 azalea 0 000 | a flowering shrub\n"
    "00000006 18 n 01 pettifogger 0 000 | a lawyer who quibbles\n"
    "00000007 18 n 01 gawker 0 000 | one who stares\n"
    "00000008 06 n 01 instrument 0 000 | a device for doing work\n"
    "00000009 04 n 01 vent 0 000 | an outlet for feeling\n"
    "00000010 26 n 01 love 0 000 | a strong affection\n"
    "00000011 18 n 01 kid 0 000 | a child\n"
    "00000012 18 n 01 hoarder 0 000 | one who hoards\n"
    "00000013 18 n 01 dawdler 0 000 | someone who moves slowly\n"
    "00000014 18 n 01 forecaster 0 000 | someone who makes forecasts\n"
    "00000015 18 n 01 temptress 0 000 | a woman who tempts\n"
    "00000016 04 n 01 congress 0 000 | a meeting\n";
const char* const kRareTailNounIndex =
    "attainder n 1 0 1 0 00000002\n"
    "congress n 1 0 1 0 00000016\n"
    "dawdler n 1 0 1 0 00000013\n"
    "forecaster n 1 0 1 0 00000014\n"
    "azalea n 1 0 1 0 00000005\n"
    "gawker n 1 0 1 1 00000007\n"
    "hoarder n 1 0 1 0 00000012\n"
    "instrument n 1 0 1 1 00000008\n"
    "kid n 1 0 1 1 00000011\n"
    "law n 1 0 1 1 00000001\n"
    "love n 1 0 1 1 00000010\n"
    "monocotyledon n 1 0 1 0 00000004\n"
    "pettifogger n 1 0 1 0 00000006\n"
    "temptress n 1 0 1 0 00000015\n"
    "vent n 1 0 1 1 00000009\n"
    "verdict n 1 0 1 1 00000003\n";
const char* const kRareTailVerbs =
    "00000020 32 v 01 asseverate 0 000 00 | state categorically\n"
    "00000021 35 v 01 instrument 0 000 00 | equip with instruments\n"
    "00000022 38 v 01 sheer 0 000 00 | turn sharply\n"
    "00000023 29 v 01 squint 0 000 00 | look with the eyes partly closed\n"
    "00000024 29 v 01 wake 0 000 00 | stop sleeping\n"
    "00000025 36 v 01 dream 0 000 00 | have a dream\n"
    "00000026 32 v 01 kid 0 000 00 | tell false tales for fun\n"
    "00000027 32 v 01 give_vent 0 000 00 | give expression or utterance to; "
    "\"She vented her anger\"; \"The graduates gave vent to cheers\"\n"
    "00000028 35 v 01 make_love 0 000 00 | have sexual intercourse with; \"Adam knew Eve\"\n"
    "00000029 31 v 01 keep_track 0 000 00 | keep informed or fully aware; \"I keep track of the markets\"\n"
    "00000030 32 v 01 pettifog 0 000 00 | quibble over trifles\n"
    "00000031 40 v 01 hoard 0 000 00 | save up\n"
    "00000032 41 v 01 outwit 0 000 00 | get the better of\n"
    "00000033 29 v 01 gawk 0 000 00 | stare stupidly\n"
    "00000034 31 v 01 foreshadow 0 000 00 | indicate by signs\n"
    "00000035 35 v 01 toggle 0 000 00 | fasten with a toggle\n"
    "00000036 38 v 01 dawdle 0 000 00 | walk slowly\n"
    "00000037 32 v 01 forecast 0 000 00 | predict in advance\n";
const char* const kRareTailVerbIndex =
    "asseverate v 1 0 1 0 00000020\n"
    "dawdle v 1 0 1 0 00000036\n"
    "forecast v 1 0 1 0 00000037\n"
    "dream v 1 0 1 1 00000025\n"
    "foreshadow v 1 0 1 0 00000034\n"
    "gawk v 1 0 1 0 00000033\n"
    "give_vent v 1 0 1 1 00000027\n"
    "hoard v 1 0 1 0 00000031\n"
    "instrument v 1 0 1 0 00000021\n"
    "keep_track v 1 0 1 1 00000029\n"
    "kid v 1 0 1 1 00000026\n"
    "make_love v 1 0 1 1 00000028\n"
    "outwit v 1 0 1 0 00000032\n"
    "pettifog v 1 0 1 0 00000030\n"
    "sheer v 1 0 1 1 00000022\n"
    "toggle v 1 0 1 0 00000035\n"
    "squint v 1 0 1 1 00000023\n"
    "wake v 1 0 1 1 00000024\n";
const char* const kRareTailTags =
    "dream%2:36:00:: 1 9\n"
    "gawker%1:18:00:: 1 1\n"
    "give_vent%2:32:00:: 1 6\n"
    "keep_track%2:31:00:: 1 2\n"
    "kid%2:32:00:: 1 4\n"
    "make_love%2:35:00:: 1 3\n"
    "sheer%2:38:00:: 1 1\n"
    "squint%2:29:00:: 1 3\n"
    "verdict%1:04:00:: 1 5\n"
    "wake%2:29:00:: 1 7\n";
// WordNet's exception lists: irregular pasts, and a doubled consonant English's rules make.
const char* const kRareTailExceptions =
    "gave give\n"
    "woke wake\n"
    "woken wake\n"
    "dreamt dream\n"
    "kidded kid\n"
    "kidding kid\n";

// An entry and whether it shows use in the American list.
struct AmericanCase {
    const char* entry;
    bool american;
};

const AmericanCase kRareTailCases[] = {
    // Unwritten forms of a verb the concordance never tagged or tagged once, and whose other pasts
    // and participles nobody writes; one of a verb tagged more often, whose past people write or
    // that people write and is only a verb, and an unwritten plural of a noun, stay.
    {"asseverating", false},
    {"instrumenting", false},
    {"sheering", false},
    {"squinting", true},
    {"outwits", true},
    {"foreshadowed", true},
    // A plain form of a written word of the core grade stays, however rare its verb.
    {"toggled", true},
    {"instruments", true},
    // An unwritten agent noun of such a verb that the concordance never tagged; one of a verb in
    // use, and one the concordance tagged, stay.
    {"pettifogger", false},
    {"hoarder", true},
    {"gawker", true},
    // An unwritten agent noun of a verb people seldom write and the concordance never tagged, and
    // its plural; one of a verb people write often stays, but for its plural, which is unwritten
    // like its noun.
    {"dawdler", false},
    {"dawdlers", false},
    {"forecaster", true},
    {"forecasters", false},
    // The unwritten plural of a woman's title; another plural in -ESSES stays.
    {"temptresses", false},
    {"temptress", true},
    {"congresses", true},
    // An unwritten term of a field or plant above the core grade; one tagged, or of a core grade,
    // stays.
    {"attainder", false},
    {"monocotyledon", false},
    {"verdict", true},
    {"azalea", true},
};

struct RegularPastCase {
    const char* entry;
    bool shows;  // in either list
};

const RegularPastCase kRegularPastCases[] = {
    // A regular past written far less often than the verb's irregular one.
    {"waked", false},
    // Both written often; the doubled consonant of KIDDED is a regular form, though listed.
    {"dreamed", true},
    {"kidded", true},
    // A verb and a noun that the definition and every example put before a preposition; a phrase
    // whose examples never write it, or whose definition ends otherwise, stands alone.
    {"give vent", false},
    {"make love", true},
    {"keep track", true},
};

WordNet RareTailSample() {
    WordNet wordnet =
        ReadWordNetSample(kRareTailNouns, kRareTailNounIndex, kRareTailVerbs, kRareTailVerbIndex, kRareTailTags);
    std::istringstream exceptions(kRareTailExceptions);
    wordnet.ReadExceptions(exceptions);
    return wordnet;
}

TEST(UsageEvidenceTest, TheAmericanListLeavesOutUnwrittenFormsAndAgentsOfRareVerbsFieldTermsAndWomensTitles) {
    const WordNet wordnet = RareTailSample();
    WordCounts counts;
    counts.lowerCase = {{"instrument", kOften},   {"vent", kOften},        {"love", kOften},
                        {"sheered", kTwice},      {"outwitted", kSeveral}, {"hoarding", kOften},
                        {"foreshadow", kSeveral}, {"toggle", kSeveral},    {"dawdled", kSeveral},
                        {"dawdling", kSeveral},   {"forecast", kOften},    {"congress", kOften}};
    SizeGrades grades;
    for (const char* word :
         {"asseverating", "instrumenting", "sheering",    "squinting", "outwits",       "foreshadowed", "instruments",
          "pettifogger",  "hoarder",       "gawker",      "attainder", "monocotyledon", "verdict",      "dawdler",
          "dawdlers",     "forecaster",    "forecasters", "temptress", "temptresses",   "congresses"})
        grades.grade[word] = kEveryday;
    grades.grade["toggled"] = kEveryday;
    for (const char* word : {"azalea", "toggle"}) grades.grade[word] = kCoreWordGrade;
    const UsageEvidence american(wordnet, counts, grades, {}, {}, kAmericanGrades, Variety::American);
    for (const AmericanCase& c : kRareTailCases) EXPECT_EQ(american.Shows(c.entry), c.american) << c.entry;
}

// The British lists' plurals nobody writes, which the graded lists grade with their nouns: of a
// woman's title the frequency list seldom writes, of a noun people use uncounted, and of an adjective
// whose noun is spelt with a letter more. The plurals of a title people write, of an animal, a state
// and a thing, and the noun's own plural stay; the American list keeps the nouns' plurals.
const char* const kBritishPluralNouns =
    "00000001 18 n 01 millionairess 0 000 | a woman who is a millionaire\n"
    "00000002 18 n 01 heiress 0 000 | a woman who inherits\n"
    "00000003 05 n 01 lioness 0 000 | a female lion\n"
    "00000004 15 n 01 countryside 0 000 | rural regions\n"
    "00000005 26 n 01 truce 0 000 | a state of peace agreed to by opponents\n"
    "00000006 06 n 01 courtyard 0 000 | an area wholly or partly surrounded by walls\n"
    "00000007 10 n 02 chorale 0 choral 0 000 | a stately hymn tune\n";
const char* const kBritishPluralNounIndex =
    "chorale n 1 0 1 0 00000007\n"
    "choral n 1 0 1 0 00000007\n"
    "countryside n 1 0 1 0 00000004\n"
    "courtyard n 1 0 1 0 00000006\n"
    "heiress n 1 0 1 0 00000002\n"
    "lioness n 1 0 1 0 00000003\n"
    "millionairess n 1 0 1 0 00000001\n"
    "truce n 1 0 1 0 00000005\n";
const char* const kBritishPluralAdjectives = "00000008 00 a 01 choral 0 000 | related to a chorus or choir\n";
const char* const kBritishPluralAdjectiveIndex = "choral a 1 0 1 0 00000008\n";

struct BritishPluralCase {
    const char* entry;
    bool british;
};

const BritishPluralCase kBritishPluralCases[] = {
    {"millionairesses", false}, {"heiresses", true},  {"lionesses", true}, {"countrysides", false},
    {"truces", true},           {"courtyards", true}, {"chorals", false},  {"chorales", true},
};

TEST(UsageEvidenceTest, TheBritishListsLeaveOutPluralsOfRareTitlesUncountedNounsAndAdjectivesSpeltOtherAsNouns) {
    WordNet wordnet = ReadWordNetSample(kBritishPluralNouns, kBritishPluralNounIndex, "", "");
    AddAdjectiveSample(wordnet, kBritishPluralAdjectives, kBritishPluralAdjectiveIndex);
    WordCounts counts;
    counts.lowerCase = {{"millionairess", kSeveral}, {"millionairesses", kRare}, {"heiress", kOften},
                        {"heiresses", kRare},        {"lioness", kSeveral},      {"lionesses", kRare},
                        {"countryside", kOften},     {"truce", kOften},          {"courtyard", kOften},
                        {"choral", kSeveral},        {"chorale", kRare},         {"chorales", kRare}};
    SizeGrades grades;
    for (const BritishPluralCase& c : kBritishPluralCases) grades.grade[c.entry] = kEveryday;
    for (const char* noun : {"countryside", "truce", "courtyard", "chorale", "choral"})
        grades.grade[noun] = kCoreWordGrade;
    const UsageEvidence british(wordnet, counts, grades, {}, {}, kBritishGrades, Variety::British);
    const UsageEvidence american(wordnet, counts, grades, {}, {}, kAmericanGrades, Variety::American);
    for (const BritishPluralCase& c : kBritishPluralCases) EXPECT_EQ(british.Shows(c.entry), c.british) << c.entry;
    for (const char* entry : {"countrysides", "chorals"}) EXPECT_TRUE(american.Shows(entry)) << entry;
}

// Nouns, verbs and adjectives whose forms the frequency list hardly writes: a noun people seldom
// say beside one they say often, a noun the concordance met only as an adjective, nouns whose verbs
// it never met beside one whose verb it met, and a noun whose verb people write.
const char* const kSeldomFormNouns =
    "00000001 06 n 01 caparison 0 000 | a decorative covering for a horse\n"
    "00000002 06 n 01 panorama 0 000 | a wide view\n"
    "00000003 14 n 01 underground 0 000 | a secret group\n"
    "00000004 27 n 01 scum 0 000 | a film of impurities\n"
    "00000005 06 n 01 cope 0 000 | a long cloak worn by a priest\n"
    "00000006 18 n 01 referee 0 000 | an official at a game\n"
    "00000007 06 n 01 apse 0 000 | a domed recess in a church\n";
const char* const kSeldomFormNounIndex =
    "apse n 1 0 1 0 00000007\n"
    "caparison n 1 0 1 0 00000001\n"
    "cope n 1 0 1 0 00000005\n"
    "panorama n 1 0 1 0 00000002\n"
    "referee n 1 0 1 0 00000006\n"
    "scum n 1 0 1 0 00000004\n"
    "underground n 1 0 1 0 00000003\n";
const char* const kSeldomFormVerbs =
    "00000010 35 v 01 scum 0 000 00 | remove the scum from\n"
    "00000011 41 v 01 cope 0 000 00 | deal with a problem\n"
    "00000012 41 v 01 referee 0 000 00 | be the referee of a game\n";
const char* const kSeldomFormVerbIndex =
    "cope v 1 0 1 1 00000011\n"
    "referee v 1 0 1 0 00000012\n"
    "scum v 1 0 1 0 00000010\n";
const char* const kSeldomFormAdjectives =
    "00000020 00 a 01 underground 0 000 | beneath the surface\n"
    "00000021 00 a 01 soupy 0 000 | thick like soup\n"
    "00000022 00 a 01 wary 0 000 | cautious\n";
const char* const kSeldomFormAdjectiveIndex =
    "soupy a 1 0 1 0 00000021\n"
    "underground a 1 0 1 1 00000020\n"
    "wary a 1 0 1 0 00000022\n";
const char* const kSeldomFormTags =
    "cope%2:41:00:: 1 12\n"
    "underground%3:00:00:: 1 7\n";

const AmericanCase kSeldomFormCases[] = {
    // The plural of a noun people seldom say; of one they say often it stays, and so does a short
    // one, which the largest grids need.
    {"caparisons", false},
    {"panoramas", true},
    {"apses", true},
    // The plural of a noun the concordance met only as an adjective, however often written.
    {"undergrounds", false},
    // A comparison of an adjective people seldom say; of one of the core grade it stays.
    {"soupier", false},
    {"warier", true},
    // A participle of a noun's verb that the concordance never met and whose other forms nobody
    // writes; one of a verb it met, or whose other forms people write, stays.
    {"scumming", false},
    {"scummed", false},
    {"coping", true},
    {"copes", true},
    {"refereed", true},
    // The words themselves stay.
    {"caparison", true},
    {"scum", true},
};

TEST(UsageEvidenceTest, TheAmericanListLeavesOutFormsItsSourcesHardlyWriteOfWordsPeopleSeldomUseSo) {
    WordNet wordnet = ReadWordNetSample(kSeldomFormNouns, kSeldomFormNounIndex, kSeldomFormVerbs, kSeldomFormVerbIndex);
    AddAdjectiveSample(wordnet, kSeldomFormAdjectives, kSeldomFormAdjectiveIndex);
    std::istringstream tags(kSeldomFormTags);
    wordnet.ReadCounts(tags);
    WordCounts counts;
    counts.lowerCase = {{"caparison", kTwice},   {"apse", kTwice},       {"panorama", kOften},
                        {"underground", kOften}, {"scum", kOften},       {"soupy", kSeveral / 3},
                        {"wary", kSeveral},      {"referees", kSeveral}, {"refereeing", kSeveral},
                        {"cope", kOften}};
    SizeGrades grades;
    for (const char* word : {"caparison", "caparisons", "apse", "apses", "panorama", "panoramas", "undergrounds",
                             "soupy", "soupier", "warier", "scumming", "scummed", "coping", "copes", "refereed"})
        grades.grade[word] = kEveryday;
    for (const char* word : {"underground", "scum", "wary", "cope"}) grades.grade[word] = kCoreWordGrade;
    const UsageEvidence american(wordnet, counts, grades, {}, {}, kAmericanGrades, Variety::American);
    for (const AmericanCase& c : kSeldomFormCases) EXPECT_EQ(american.Shows(c.entry), c.american) << c.entry;
}

// Phrases with one piece of evidence of use or two: tagged once, tagged twice, used by the glosses of
// other synsets; a name WordNet gives two senses, an everyday compound, terms of the sciences and a
// verb and its particle.
const char* const kThinPhraseNouns =
    "00000001 06 n 01 tire_tool 0 000 | a lever for taking a tire off its rim\n"
    "00000002 06 n 01 fire_engine 0 000 | a truck that carries firefighters\n"
    "00000003 18 n 01 firefighter 0 000 | one who rides a fire engine\n"
    "00000004 13 n 01 hot_dog 0 000 | a sausage in a bun\n"
    "00000005 18 n 01 hot_dog 0 000 | a show-off\n"
    "00000006 04 n 01 health_care 0 000 | the care of the sick\n"
    "00000007 18 n 01 nurse 0 000 | one who gives health care\n"
    "00000008 06 n 01 clinic 0 000 | a place of health care\n"
    "00000009 14 n 01 living_quarters 0 000 | a home\n"
    "00000010 07 n 01 absolute_temperature 0 000 | temperature measured on the absolute scale\n"
    "00000011 28 n 01 time_constant 0 000 | the time a current takes to rise\n"
    "00000012 24 n 01 time_constant 0 000 | the ratio of a circuit's inductance to its resistance\n"
    "00000013 23 n 01 standard_deviation 0 000 | the spread of a distribution\n"
    "00000014 23 n 01 variance 0 000 | the square of the standard deviation\n"
    "00000015 23 n 01 sigma 0 000 | the symbol of a standard deviation\n";
const char* const kThinPhraseNounIndex =
    "absolute_temperature n 1 0 1 1 00000010\n"
    "clinic n 1 0 1 0 00000008\n"
    "fire_engine n 1 0 1 0 00000002\n"
    "firefighter n 1 0 1 0 00000003\n"
    "health_care n 1 0 1 1 00000006\n"
    "hot_dog n 2 0 2 0 00000004 00000005\n"
    "living_quarters n 1 0 1 1 00000009\n"
    "nurse n 1 0 1 0 00000007\n"
    "sigma n 1 0 1 0 00000015\n"
    "standard_deviation n 1 0 1 1 00000013\n"
    "time_constant n 2 0 2 0 00000011 00000012\n"
    "tire_tool n 1 0 1 1 00000001\n"
    "variance n 1 0 1 0 00000014\n";
const char* const kThinPhraseVerbs = "00000020 38 v 01 hunker_down 0 000 00 | sit on one's heels\n";
const char* const kThinPhraseVerbIndex = "hunker_down v 1 0 1 1 00000020\n";
const char* const kThinPhraseTags =
    "absolute_temperature%1:07:00:: 1 3\n"
    "health_care%1:04:00:: 1 1\n"
    "hunker_down%2:38:00:: 1 1\n"
    "living_quarters%1:14:00:: 1 2\n"
    "standard_deviation%1:23:00:: 1 3\n"
    "tire_tool%1:06:00:: 1 1\n";

const AmericanCase kThinPhraseCases[] = {
    // Tagged once and used by no other gloss: a description.
    {"tire tool", false},
    // Tagged twice, or once and used by the glosses of two other synsets.
    {"living quarters", true},
    {"health care", true},
    // A name WordNet gives two senses, and an everyday compound another gloss uses.
    {"hot dog", true},
    {"fire engine", true},
    // Terms of the sciences, tagged in the concordance's textbooks or named by two senses; one as
    // often tagged that the glosses of two other synsets use stays.
    {"absolute temperature", false},
    {"time constant", false},
    {"standard deviation", true},
    // A verb and its particle, said more than written.
    {"hunker down", true},
};

TEST(UsageEvidenceTest, TheAmericanListAsksAPhraseForASecondPieceOfEvidenceAndATermOfTheSciencesForOtherGlosses) {
    const WordNet wordnet = ReadWordNetSample(kThinPhraseNouns, kThinPhraseNounIndex, kThinPhraseVerbs,
                                              kThinPhraseVerbIndex, kThinPhraseTags);
    WordCounts counts;
    for (const char* word : {"tire", "tool", "fire", "engine", "hot", "dog", "health", "care", "living", "quarters",
                             "absolute", "temperature", "time", "constant", "standard", "deviation", "hunker", "down"})
        counts.lowerCase[word] = kOften;
    SizeGrades grades;
    for (const char* word : {"fire", "engine"}) grades.grade[word] = kCommonest;
    const UsageEvidence american(wordnet, counts, grades, {}, {}, kAmericanGrades, Variety::American);
    for (const AmericanCase& c : kThinPhraseCases) EXPECT_EQ(american.Shows(c.entry), c.american) << c.entry;
}

// Qualities and comparisons of adjectives of the commonest grades, the core grade and above it, and
// two pairs of spellings a letter apart: another spelling of the same word, and another word.
const char* const kMadeWordNouns =
    "00000001 07 n 01 brawniness 0 000 | the quality of being brawny\n"
    "00000002 07 n 01 slipperiness 0 000 | the quality of being slippery\n"
    "00000003 26 n 01 happiness 0 000 | the state of being happy\n"
    "00000004 26 n 02 aneurysm 0 aneurism 0 000 | a bulge in the wall of an artery\n"
    "00000005 06 n 02 wrinkle 0 crinkle 0 000 | a small fold\n";
const char* const kMadeWordNounIndex =
    "aneurism n 1 0 1 0 00000004\n"
    "aneurysm n 1 0 1 0 00000004\n"
    "brawniness n 1 0 1 0 00000001\n"
    "crinkle n 1 0 1 0 00000005\n"
    "happiness n 1 0 1 0 00000003\n"
    "slipperiness n 1 0 1 0 00000002\n"
    "wrinkle n 1 0 1 0 00000005\n";
const char* const kMadeWordAdjectives =
    "00000010 00 a 01 brawny 0 000 | muscular\n"
    "00000011 00 a 01 slippery 0 000 | hard to hold\n"
    "00000012 00 a 01 happy 0 000 | glad\n"
    "00000013 00 a 01 tawny 0 000 | of a light brown\n"
    "00000014 00 a 01 red 0 000 | of the colour of blood\n";
const char* const kMadeWordAdjectiveIndex =
    "brawny a 1 0 1 0 00000010\n"
    "happy a 1 0 1 0 00000012\n"
    "red a 1 0 1 0 00000014\n"
    "slippery a 1 0 1 0 00000011\n"
    "tawny a 1 0 1 0 00000013\n";

const AmericanCase kMadeWordCases[] = {
    // An unwritten quality of an adjective outside the commonest grades, above the core grade itself;
    // one of a commonest adjective, or of the core grade, stays.
    {"brawniness", false},
    {"slipperiness", true},
    {"happiness", true},
    // An unwritten comparison of an adjective outside the commonest grades; of one inside them it stays.
    {"tawnier", false},
    {"redder", true},
    // The rarer of two spellings of a word; another word a letter apart stays.
    {"aneurism", false},
    {"aneurysm", true},
    {"crinkle", true},
    // The adjectives themselves stay.
    {"brawny", true},
    {"tawny", true},
};

TEST(UsageEvidenceTest, TheAmericanListLeavesOutUnwrittenQualitiesAndComparisonsAndTheRarerOfTwoSpellings) {
    WordNet wordnet = ReadWordNetSample(kMadeWordNouns, kMadeWordNounIndex, "", "");
    AddAdjectiveSample(wordnet, kMadeWordAdjectives, kMadeWordAdjectiveIndex);
    WordCounts counts;
    counts.lowerCase = {{"brawny", kSeveral}, {"slippery", kSeveral}, {"happy", kOften},      {"happiness", kOften},
                        {"tawny", kSeveral},  {"red", kOften},        {"aneurysm", kSeveral}, {"aneurism", kTwice},
                        {"wrinkle", kOften},  {"crinkle", kTwice}};
    SizeGrades grades;
    for (const char* word : {"brawniness", "slipperiness", "tawnier", "redder", "aneurism", "aneurysm", "crinkle"})
        grades.grade[word] = kEveryday;
    for (const char* word : {"brawny", "tawny", "happiness"}) grades.grade[word] = kCoreWordGrade;
    for (const char* word : {"slippery", "happy", "red", "wrinkle"}) grades.grade[word] = kCommonest;
    const UsageEvidence american(wordnet, counts, grades, {}, {}, kAmericanGrades, Variety::American);
    for (const AmericanCase& c : kMadeWordCases) EXPECT_EQ(american.Shows(c.entry), c.american) << c.entry;
}

TEST(UsageEvidenceTest, NoListKeepsARareRegularPastOrAVerbAndNounCutOffBeforeTheirPreposition) {
    const WordNet wordnet = RareTailSample();
    WordCounts counts;
    counts.lowerCase = {{"waked", kSeveral}, {"woke", kOften},     {"woken", kOften},   {"dreamed", kOften},
                        {"dreamt", kOften},  {"kidded", kSeveral}, {"kidding", kOften}, {"give", kOften},
                        {"vent", kOften},    {"make", kOften},     {"love", kOften},    {"keep", kOften},
                        {"track", kOften}};
    for (const Variety variety : {Variety::American, Variety::British}) {
        const UsageEvidence evidence(wordnet, counts, {}, {}, {},
                                     variety == Variety::American ? kAmericanGrades : kBritishGrades, variety);
        for (const RegularPastCase& c : kRegularPastCases) EXPECT_EQ(evidence.Shows(c.entry), c.shows) << c.entry;
    }
}

TEST(UsageEvidenceTest, ARejectedEntryShowsNoUseAsWrittenThoughItsSourcesCountIt) {
    const WordNet wordnet = Sample();
    const UsageEvidence rejecting(wordnet, Counts(), Grades(), {"hashtag"}, {"Sam", "erg", "hashtag"});
    for (const char* word : {"Sam", "erg", "hashtag"}) EXPECT_FALSE(rejecting.Shows(word)) << word;
    for (const char* word : {"how", "nutmeg", "hashtags"}) EXPECT_TRUE(rejecting.Shows(word)) << word;
    // The mountain pass stays when the colonel leaves: an entry is rejected in its own case only.
    const UsageEvidence rejectingLowerCase(wordnet, Counts(), Grades(), {}, {"sam"});
    EXPECT_TRUE(rejectingLowerCase.Shows("Sam"));
}

// The list takes WordNet's phrases whose words it holds in either case, and its names of names,
// which the evidence of use then judges; the known words join as WordNet writes them.
TEST(UsageEvidenceTest, KnownWordsThatWordNetHoldsJoinTheListAsItWritesThemAndPhrasesTakeWordsInEitherCase) {
    const WordNet wordnet = Sample();
    const std::vector<std::string> known = {"cornhusker state", "soap opera", "keybinding"};
    WordList american;
    american.Add("cornhusker");
    american.Add("State");
    AddPhrases(american, wordnet, true);
    EXPECT_TRUE(american.known.count("Cornhusker State"));
    EXPECT_TRUE(american.known.count("Korean Peninsula")) << "a name of names, whose words the list need not hold";
    EXPECT_FALSE(american.known.count("soap opera"));
    EXPECT_EQ(AddKnownWords(american, wordnet, known, true), 1u);
    EXPECT_TRUE(american.known.count("soap opera"));
    // A list without names takes only the known words written in lower case.
    WordList british;
    EXPECT_EQ(AddKnownWords(british, wordnet, known, false), 1u);
    EXPECT_EQ(british.words, std::vector<std::string>{"soap opera"});
}

// A name of names shows use when the concordance met it in running text (NEW YORK, RHODE ISLAND,
// whose RHODE the frequency list lacks), or when the glosses of three other synsets name it and its
// words show use as names (WEST VIRGINIA); GRAN CASA, which neither met nor named, shows none.
TEST(UsageEvidenceTest, ANameOfNamesShowsUseWhenTheConcordanceMetItOrOtherGlossesNameIt) {
    const char* const nounData =
        "00000001 15 n 01 New_York 0 000 | the largest city in the United States\n"
        "00000002 15 n 01 Gran_Casa 0 000 | a place of that name\n"
        "00000003 15 n 01 Rhode_Island 0 000 | a state of New England\n"
        "00000004 15 n 01 West_Virginia 0 000 | a state\n"
        "00000005 15 n 01 Wheeling 0 000 | a city in West Virginia\n"
        "00000006 15 n 01 Charleston 0 000 | the capital of West Virginia\n"
        "00000007 15 n 01 Morgantown 0 000 | a city in northern West Virginia\n"
        "00000008 15 n 01 Old_Nowhere 0 000 | an invented place\n"
        "00000009 15 n 01 Tunbridge 0 000 | a town near Old Nowhere\n"
        "00000010 15 n 01 Tonbridge 0 000 | another town near Old Nowhere\n";
    const char* const nounIndex =
        "charleston n 1 0 1 0 00000006\n"
        "gran_casa n 1 0 1 0 00000002\n"
        "morgantown n 1 0 1 0 00000007\n"
        "new_york n 1 0 1 1 00000001\n"
        "old_nowhere n 1 0 1 0 00000008\n"
        "rhode_island n 1 0 1 1 00000003\n"
        "tonbridge n 1 0 1 0 00000010\n"
        "tunbridge n 1 0 1 0 00000009\n"
        "west_virginia n 1 0 1 0 00000004\n"
        "wheeling n 1 0 1 0 00000005\n";
    const WordNet wordnet = ReadWordNetSample(nounData, nounIndex, "", "");
    WordList american;
    american.Add("New");
    EXPECT_EQ(AddPhrases(american, wordnet, true), 5u) << "every name of names, judged by the evidence";
    const UsageEvidence evidence(wordnet,
                                 {{},
                                  {{"new", kOften},
                                   {"york", kOften},
                                   {"island", kOften},
                                   {"west", kOften},
                                   {"virginia", kOften},
                                   {"old", kOften},
                                   {"nowhere", kOften},
                                   {"gran", kOften},
                                   {"casa", kOften}}},
                                 Grades(), {}, {}, kAmericanGrades, Variety::American);
    for (const char* name : {"New York", "Rhode Island", "West Virginia"}) EXPECT_TRUE(evidence.Shows(name)) << name;
    EXPECT_FALSE(evidence.Shows("Gran Casa"));
    EXPECT_FALSE(evidence.Shows("Old Nowhere")) << "two other glosses name it";
}

TEST(UsageEvidenceTest, AKnownEntryThatNoSourceHoldsJoinsAsWrittenButNotAHeldWord) {
    const WordNet wordnet = Sample();
    WordList list;
    list.Add("Sam");
    list.Add("nutmeg");
    EXPECT_EQ(AddUnheldKnownWords(list, wordnet,
                                  {"koi", "sam", "nutmeg", "tholepin", "Super Bowl", "text message", "o'er", "x"}),
              4u);
    EXPECT_EQ(list.words, (std::vector<std::string>{"Sam", "nutmeg", "koi", "Super Bowl", "text message", "o'er"}));
}

TEST(UsageEvidenceTest, AFillWordShowsUseAndIsNoRomanNumeralNorWrittenInCapitals) {
    const WordNet wordnet = Sample();
    WordCounts counts = Counts();
    for (const char* counted : {"clii", "nbs"}) counts.lowerCase[counted] = kRare;
    const UsageEvidence evidence(wordnet, counts, Grades());
    EXPECT_TRUE(IsFillWord("nutmeg", wordnet, evidence));
    EXPECT_FALSE(IsFillWord("clii", wordnet, evidence));
    EXPECT_FALSE(IsFillWord("CLII", wordnet, evidence));
    EXPECT_FALSE(IsFillWord("NBS", wordnet, evidence));
    EXPECT_FALSE(IsFillWord("pkg", wordnet, evidence));
}

// The rules for short forms take a name cut from a longer synonym for an abbreviation (TOGO beside
// TOGOLESE); a reader who knew the word decides, but not for numerals or words written in capitals.
TEST(UsageEvidenceTest, AKnownWordIsAFillWordThoughTheRulesForShortFormsTakeItForOne) {
    const WordNet wordnet = Sample();
    const UsageEvidence evidence(wordnet, Counts(), Grades(), {"neb", "clii", "nbs"});
    EXPECT_TRUE(IsFillWord("Neb", wordnet, evidence));
    for (const char* word : {"Dec", "rpm", "clii", "NBS"}) EXPECT_FALSE(IsFillWord(word, wordnet, evidence)) << word;
    const UsageEvidence unread(wordnet, Counts(), Grades());
    EXPECT_FALSE(IsFillWord("Neb", wordnet, unread));
}

TEST(UsageEvidenceTest, EveryFillWordNeedsEvidenceThoughWordNetOrItsSourceListHoldsIt) {
    const WordNet wordnet = Sample();
    const UsageEvidence evidence(wordnet, Counts(), Grades());
    for (const char* word : {"nutmeg", "nutmegs", "toggled", "Sam", "ice cream"})
        EXPECT_TRUE(IsFillWord(word, wordnet, evidence)) << word;
    // Lemmas of WordNet's, their plurals and names that neither list shows in use, and words
    // WordNet does not know.
    for (const char* word : {"tholepin", "tholepins", "auk", "arras", "arrases", "Giselle", "uppisher", "advt"})
        EXPECT_FALSE(IsFillWord(word, wordnet, evidence)) << word;
}

TEST(UsageEvidenceTest, AWordIsAnAbbreviationWhenEverySynsetHoldingItAsWrittenHoldsWhatItShortens) {
    const WordNet wordnet = Sample();
    for (const char* abbreviation : {"Dec", "Neb", "Sept", "rpm", "yr", "yrs"})
        EXPECT_TRUE(IsAbbreviation(abbreviation, wordnet)) << abbreviation;
    // A name that begins a longer name (Rio of Rio de Janeiro) is no abbreviation of it, nor is one
    // that lacks only an ending of a longer word (Korea of Korean Peninsula, Ted of Teddy boy).
    for (const char* word : {"neb", "skeet", "Sun", "sun", "nutmeg", "Portugal", "ice cream", "ad", "gym", "year",
                             "Rio", "Korea", "Ted", "Arab"})
        EXPECT_FALSE(IsAbbreviation(word, wordnet)) << word;
}

// Titles said before names and the words cut from them: GENERAL, which the frequency list writes
// with its capital, and BROTHER, which it writes often, beside a given name and a lower-case word.
const char* const kTitleNouns =
    "00000200 18 n 02 general 0 full_general 0 000 | a general officer of the highest rank\n"
    "00000201 18 n 01 brother 0 000 | a male with the same parents as someone else\n"
    "00000202 18 n 01 Daniel 0 000 | a Hebrew prophet\n"
    "00000203 18 n 01 patient 0 000 | a person who requires medical care\n";
const char* const kTitleNounIndex =
    "brother n 1 0 1 0 00000201\n"
    "daniel n 1 0 1 0 00000202\n"
    "full_general n 1 0 1 0 00000200\n"
    "general n 1 0 1 0 00000200\n"
    "patient n 1 0 1 0 00000203\n";

// No English word of two letters lacks a vowel, and subtitles counted a title's short form as a
// name: they are short forms whatever the frequency list counts. Given names cut from a name or
// from a word that is no title stay, and so do plurals of names.
TEST(UsageEvidenceTest, AVowellessPairAndATitlesShortFormAreShortForms) {
    const WordNet wordnet = ReadWordNetSample(kTitleNouns, kTitleNounIndex, "", "");
    WordCounts counts;
    counts.capitalised = {{"general", 5000}, {"gen", 200}, {"bros", 60}, {"dan", 500}, {"pat", 900}, {"pats", 10}};
    counts.lowerCase = {{"brother", 14000}, {"bro", 1200}, {"patient", 3000}, {"ll", 200000}, {"lb", 50}};
    const UsageEvidence evidence(wordnet, counts, SizeGrades{}, {}, {}, kAmericanGrades, Variety::American);
    for (const char* word : {"lb", "ll", "ln", "Dr", "St", "Gen", "Bros"})
        EXPECT_TRUE(IsShortForm(word, wordnet, evidence)) << word;
    for (const char* word : {"my", "ox", "Jo", "hmm", "Dan", "Pat", "Pats", "general", "brothers"})
        EXPECT_FALSE(IsShortForm(word, wordnet, evidence)) << word;
    const UsageEvidence known(wordnet, counts, SizeGrades{}, {"gen"}, {}, kAmericanGrades, Variety::American);
    EXPECT_FALSE(IsShortForm("Gen", wordnet, known)) << "a reader who knew it decides";
}

TEST(UsageEvidenceTest, AWordWordNetWritesOnlyInCapitalsFillsOnlyWhenInCommonUse) {
    const WordNet wordnet = Sample();
    for (const char* word : {"acc", "ACC", "Pfc", "res"}) EXPECT_TRUE(IsWrittenOnlyInCapitals(word, wordnet)) << word;
    // AIDS is a form of aid; RES is too rare a form of re to count.
    for (const char* word : {"aids", "aid", "re", "nutmeg", "yr", "whatsit"})
        EXPECT_FALSE(IsWrittenOnlyInCapitals(word, wordnet)) << word;
    const UsageEvidence evidence(wordnet, Counts(), Grades());
    for (const char* word : {"acc", "res", "Pfc", "yrs", "Rte"})
        EXPECT_FALSE(IsFillWord(word, wordnet, evidence)) << word;
    for (const char* word : {"it", "aids", "ad", "gym"}) EXPECT_TRUE(IsFillWord(word, wordnet, evidence)) << word;
}

TEST(UsageEvidenceTest, TheFrequencyListCountsWordsByCaseAndPassesOverOtherValues) {
    WordCounts counts;
    EXPECT_TRUE(ParseJsonWordCounts(R"([{"word": "What", "count": 2}, {"word": "what", "count": 3},
        {"word": "odd"}, {"count": 4}, "loose", {"word": "none", "count": 0}, {"word": "half", "count": 1.5},
        {"word": "caf\u00e9", "count": 1}])",
                                    counts));
    EXPECT_EQ(counts.lowerCase, (std::unordered_map<std::string, long>{{"what", 3}, {"caf\xe9", 1}}));
    EXPECT_EQ(counts.capitalised, (std::unordered_map<std::string, long>{{"what", 2}}));
    for (const char* damaged : {"", "{\"word\": \"a\", \"count\": 1}", "[{\"word\": \"a\", \"count\": 1}"})
        EXPECT_FALSE(ParseJsonWordCounts(damaged, counts)) << damaged;
}

// A folder of graded lists, each file written as given, removed after the test.
class GradedFolder {
public:
    using Files = std::vector<std::pair<std::string, std::string>>;
    explicit GradedFolder(const Files& files) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::path(LV_TEST_TMP_DIR) / (std::string("graded.") + info->name());
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        for (const auto& [name, text] : files) std::ofstream(path_ / name, std::ios::binary) << text;
    }
    ~GradedFolder() { std::filesystem::remove_all(path_); }
    std::string Path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

TEST(UsageEvidenceTest, GradedListsGiveEachWordItsLowestGradeAndTheOtherVarietysOwnWords) {
    const GradedFolder folder({{"english-words-10.json", R"(["nutmeg", "Caf\u00e9"])"},
                               {"english-words-50.json", R"(["nutmeg", "tholepin"])"},
                               {"american-words-35.json", R"(["color", "aluminum"])"},
                               {"british-words-35.json", R"(["colour", "aluminium", "color"])"},
                               {"australian-words-10.json", R"(["arvo"])"},
                               {"english-words-upper.json", "damaged"},
                               {"README.md", "not a list"}});
    SizeGrades grades;
    ASSERT_TRUE(ReadSizeGrades(folder.Path(), "american", "british", grades));
    EXPECT_EQ(grades.grade, (std::unordered_map<std::string, int>{
                                {"nutmeg", 10}, {"caf\xe9", 10}, {"tholepin", 50}, {"color", 35}, {"aluminum", 35}}));
    EXPECT_EQ(grades.otherVarietyOnly, (std::unordered_set<std::string>{"colour", "aluminium"}));
}

TEST(UsageEvidenceTest, AFolderWithoutGradedListsOrWithADamagedOneIsNoEvidence) {
    SizeGrades grades;
    EXPECT_FALSE(
        ReadSizeGrades(GradedFolder(GradedFolder::Files{{"README.md", "[]"}}).Path(), "american", "british", grades));
    EXPECT_FALSE(ReadSizeGrades(GradedFolder(GradedFolder::Files{{"english-words-10.json", "[\"nutmeg\""}}).Path(),
                                "american", "british", grades));
    EXPECT_FALSE(ReadSizeGrades(std::string(LV_TEST_TMP_DIR) + "/no such folder", "american", "british", grades));
}

}  // namespace

// British phrases WordNet lacks or its concordance never met, of which a list of British usage
// names some: a British name of a kind with kinds of its own and one beside an American name
// the concordance met more often.
const char* const kBritishUsageNouns =
    "00000001 06 n 01 crossing 0 001 ~ 00000002 n 0000 | a place where a street is crossed\n"
    "00000002 06 n 02 pedestrian_crossing 0 zebra_crossing 0 002 @ 00000001 n 0000 ~ 00000003 n 0000 | a crossing "
    "marked by stripes\n"
    "00000003 06 n 01 pelican_crossing 0 001 @ 00000002 n 0000 | a crossing with lights\n"
    "00000004 06 n 02 beltway 0 ring_road 0 000 | a road around a town\n"
    "00000005 13 n 01 ice_lolly 0 000 | frozen juice on a stick\n"
    "00000006 06 n 01 hire-purchase 0 000 | buying by instalments\n";
const char* const kBritishUsageNounIndex =
    "beltway n 1 0 1 1 00000004\n"
    "crossing n 1 0 1 1 00000001\n"
    "hire-purchase n 1 0 1 0 00000006\n"
    "ice_lolly n 1 0 1 0 00000005\n"
    "pedestrian_crossing n 1 0 1 0 00000002\n"
    "pelican_crossing n 1 0 1 0 00000003\n"
    "ring_road n 1 0 1 0 00000004\n"
    "zebra_crossing n 1 0 1 0 00000002\n";
const char* const kBritishUsageTags = "beltway%1:06:00:: 1 3\n";

UsageEvidence BritishUsageEvidence(const WordNet& wordnet, Variety variety) {
    WordCounts counts;
    for (const char* word : {"zebra", "crossing", "ring", "road", "kitchen", "roll", "ice", "tea", "towel", "hire",
                             "purchase", "pelican", "wing", "mirror", "skirting", "board"})
        counts.lowerCase[word] = kOften;
    counts.lowerCase["lolly"] = kTwice;
    SizeGrades grades;
    grades.grade = {{"kitchen", kCommonest},  {"roll", kCommonest},  {"tea", kCommonest}, {"towel", kCommonest},
                    {"crossing", kCommonest}, {"zebra", kCommonest}, {"ice", kCommonest}, {"lolly", kEverydayGrade},
                    {"skirting", kRarer},     {"board", kCommonest}};
    return UsageEvidence(wordnet, counts, grades, {}, {},
                         variety == Variety::British ? kBritishGrades : kAmericanGrades, variety,
                         {"kitchen roll", "tea towel", "zebra crossing", "ring road", "ice lolly", "hire purchase",
                          "skirting board", "mole grips"});
}

TEST(UsageEvidenceTest, APhraseOfBritishUsageShowsUseForBritishSolversWhenEachOfItsWordsDoes) {
    const WordNet wordnet = ReadWordNetSample(kBritishUsageNouns, kBritishUsageNounIndex, "", "", kBritishUsageTags);
    const UsageEvidence british = BritishUsageEvidence(wordnet, Variety::British);
    const UsageEvidence american = BritishUsageEvidence(wordnet, Variety::American);
    // Untagged, unheld by WordNet, a British name of a kind with kinds of its own, beside an American
    // name met more often, or written with a hyphen where the usage list writes a blank.
    for (const char* phrase :
         {"kitchen roll", "tea towel", "zebra crossing", "ring road", "hire-purchase", "ice lolly"}) {
        EXPECT_TRUE(british.Shows(phrase)) << phrase;
        EXPECT_FALSE(american.Shows(phrase)) << phrase;
    }
    // A phrase the usage list does not name still needs the concordance; one whose word shows no use
    // shows none.
    EXPECT_FALSE(british.Shows("pelican crossing"));
    EXPECT_FALSE(british.Shows("mole grips"));
}

TEST(UsageEvidenceTest, APhraseOfBritishUsageIsCommonWhenEachOfItsWordsIsOfTheCoreGrade) {
    const WordNet wordnet = ReadWordNetSample(kBritishUsageNouns, kBritishUsageNounIndex, "", "", kBritishUsageTags);
    const UsageEvidence british = BritishUsageEvidence(wordnet, Variety::British);
    for (const char* phrase : {"kitchen roll", "tea towel", "zebra crossing"})
        EXPECT_TRUE(british.ShowsCommonUse(phrase)) << phrase;
    // LOLLY is an everyday word above the core grade, SKIRTING a rarer one, and RING and ROAD no
    // graded words at all: fills keep such phrases behind the common ones.
    for (const char* phrase : {"ice lolly", "skirting board", "ring road"}) {
        EXPECT_TRUE(british.Shows(phrase)) << phrase;
        EXPECT_FALSE(british.ShowsCommonUse(phrase)) << phrase;
    }
}

// The British usage list's phrases join a list as it writes them when the held words hold each of
// their words, but not when an entry of the same letters is there already.
TEST(UsageEvidenceTest, APhraseOfBritishUsageJoinsTheListWhenItsWordsAreHeldAndItsLettersAreNew) {
    WordList list;
    for (const char* word : {"kitchen", "roll", "post", "box", "postbox", "tea", "towel", "fronts", "ice"})
        list.Add(word);
    WordList rarer;
    rarer.Add("lolly");
    const std::vector<std::string> usage = {"kitchen roll", "post box",  "tea towel", "tea-towel",
                                            "y-fronts",     "ice lolly", "queue",     "Mexican wave"};
    EXPECT_EQ(AddBritishPhrases(list, usage, list), 3u);
    EXPECT_EQ(std::vector<std::string>(list.words.end() - 3, list.words.end()),
              (std::vector<std::string>{"kitchen roll", "tea towel", "y-fronts"}));
    // The larger list's words let a phrase join the rarer entries when the common list lacks it.
    WordList held = list;
    held.Add("lolly");
    EXPECT_EQ(AddBritishPhrases(rarer, usage, held), 1u);
    EXPECT_EQ(rarer.words.back(), "ice lolly");
}
