#include "DefinitionClues.h"
#include "WordExclusion.h"
#include "WordNetSample.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct TextCase {
    const char* text;
    const char* expected;
};

// The definition is what a gloss opens with; notes after a semicolon and asides on other words go.
const TextCase kDefiningParts[] = {
    {"a slender flexible animal appendage as on barnacles or crinoids; often tactile",
     "A slender flexible animal appendage as on barnacles or crinoids"},
    {"a kind of heavy jacket (`windcheater' is a British term)", "A kind of heavy jacket"},
    // An aside inside the definition leaves one blank behind, not two.
    {"a mark (`) placed above a vowel to indicate pronunciation",
     "A mark placed above a vowel to indicate pronunciation"},
    {"designed to execute (or `explode') if a condition is satisfied",
     "Designed to execute if a condition is satisfied"},
    // A trade name is an advertisement, not a definition.
    {"a disposable absorbent pad (trade name Kotex)", "A disposable absorbent pad"},
    {"a medicine (trade names Advil and Motrin and Nuprin) used to relieve pain", "A medicine used to relieve pain"},
    {"(`cease' is a noun only in the phrase `without cease') end", "End"},
    {"furniture consisting of a table to hold a basin: `wash-hand stand' is a British term",
     "Furniture consisting of a table to hold a basin"},
    {"sloping land (especially the slope beside a body of water)",
     "Sloping land (especially the slope beside a body of water)"},
    {"a financial institution that accepts deposits; \"he cashed a check at the bank\"",
     "A financial institution that accepts deposits"},
    // A note on which sense the gloss gives is passed over; a definition that is a sense is not.
    {"primarily temporal sense; being or indicating a relatively great duration",
     "Being or indicating a relatively great duration"},
    {"temporal sense; intermediate between past and future", "Intermediate between past and future"},
    {"extended meanings; lacking warmth", "Lacking warmth"},
    {"common sense; \"he had the nous to keep quiet\"", "Common sense"},
};

TEST(DefinitionCluesTest, TheDefiningPartIsTheGlosssOpeningDefinition) {
    for (const TextCase& c : kDefiningParts) EXPECT_EQ(DefiningPart(c.text), c.expected) << c.text;
}

struct FragmentCase {
    const char* part;
    bool fragment;
};

const FragmentCase kFragments[] = {
    // Example sentences, hedges with one word, notes on use.
    {"Meat is browned before stewing", true},
    {"The population is divided into subpopulations", true},
    {"Many are used as seasoning", true},
    {"Usually coiled", true},
    {"Occasionally", true},
    {"Used in polite request", true},
    {"Often used as intensifiers", true},
    {"Sometimes placed in family Myrsinaceae", true},
    // Notes of where the naturalists put a thing, however they open.
    {"In some classifications placed in the genus Nerodia", true},
    {"Formerly classified as a subfamily of Liliaceae", true},
    {"Formerly included in the genus Fagus", true},
    {"In older classifications considered a separate family", true},
    // Notes that only place a plant in a genus or a family, with one feature at most; a clause, a
    // participle, a place or a kind of plant tells what it is.
    {"Any of several plants of the genus Baptisia", true},
    {"A plant of the genus Valerianella", true},
    {"A plant of the genus Besseya having fluffy spikes of flowers", true},
    {"Any of several plants of the family Onagraceae", true},
    {"Any of several plants of the genus Mirabilis having flowers that open in late afternoon", false},
    {"Any of several plants of the genus Manihot having fleshy roots yielding a nutritious starch", false},
    {"Any plant of the genus Gloriosa of tropical Africa and Asia", false},
    {"Any of several trees of the genus Populus", false},
    {"Large valuable arborvitae of northwestern United States", false},
    {"Small tree sometimes placed in genus Malus", false},
    {"In a manner included in the price", false},
    // A region named by the states it takes in is a note on a place's name; a thing that includes
    // its parts is defined.
    {"Of a region of the United States generally including Kentucky, West Virginia", true},
    {"Of a region of the United States usually including Colorado", true},
    {"A secondary school usually including 7th and 8th grades", false},
    {"Of a region of the brain", false},
    // Comparisons with a sister species and no head noun.
    {"Taller than Abronia elliptica and having night-blooming flowers", true},
    {"Smaller than and often included in the closely related Taxodium distichum", true},
    {"More than 130 southeastern Virgin Islands", true},
    // Sentences spoken to the reader and labels of what a word is said of.
    {"You advance to the next round in a tournament without playing an opponent", true},
    {"As of a photograph", true},
    {"You bet", false},
    // A note of what the word refers to.
    {"Referring to the degree to which a certain quality is present", true},
    {"Referring to a quantity", true},
    {"Reference to a source", false},
    // Definitions, hedged or holding a verb in a clause of their own.
    {"Usually paved outdoor area adjoining a residence", false},
    {"Mostly white aquatic bird having long pointed wings", false},
    {"A substance that is formed during a chemical process", false},
    {"Something that is certain", false},
    {"Feline mammal usually having thick soft fur", false},
    {"Be inadequate or objectionable", false},
    {"Larger than normal for its kind", false},
    {"More than is needed, desired, or required", false},
    {"Earlier than the present time", false},
};

TEST(DefinitionCluesTest, SentencesHedgesAndNotesAreNoDefinitions) {
    for (const FragmentCase& c : kFragments) EXPECT_EQ(IsFragment(c.part), c.fragment) << c.part;
}

const FragmentCase kGlosses[] = {
    {"offensive term for an openly homosexual man", true},
    {"(ethnic slur) offensive term for a person of Irish descent", true},
    {"obscene terms for feces", true},
    {"slang for sexual intercourse", true},
    {"have sexual intercourse with; \"This student sleeps with everyone in her dorm\"", true},
    {"either of two soft fleshy organs; \"in England `fanny' is vulgar slang\"", true},
    {"insulting terms of address for people who are stupid", true},
    {"the male organ of copulation", true},
    // Pejoratives, expletives and drugs' street names.
    {"without qualification; used informally as (often pejorative) intensifiers", true},
    {"pejorative terms for an insane asylum", true},
    {"expletives used informally as intensifiers", true},
    {"informal intensifiers", true},
    {"street names for gamma hydroxybutyrate", true},
    {"street name for a packet of illegal drugs", true},
    {"in fact (used as intensifiers or sentence modifiers)", false},
    {"a street lined with houses", false},
    // Offence in its ordinary sense, and sex as a category, are no vulgar sense.
    {"a defense of some offensive behavior", false},
    {"the team that is on the offensive", false},
    // Desire named as sexual intimacy; intimacy of friends is ordinary.
    {"a desire for sexual intimacy", true},
    {"close or warm friendship; intimacy of long standing", false},
    {"either of the two categories (male or female) into which most organisms are divided", false},
    {"small insectivorous birds", false},
};

TEST(DefinitionCluesTest, GlossesThatCallTheirSenseVulgarPejorativeOrAStreetNameOrSpeakOfSexGiveNoClue) {
    for (const FragmentCase& c : kGlosses) EXPECT_EQ(IsVulgarGloss(c.part), c.fragment) << c.part;
}

// Clues an answer gets from a sample WordNet, nothing excluded.
struct AnswerClues {
    const char* answer;
    std::vector<std::string> clues;
};

// TIT is an ordinary word whose breast sense is vulgar, though WordNet marks neither; PROTAGONIST
// is never read as a supporter, though WordNet lists that sense first.
const char* const kNounData =
    "00000001 08 n 02 breast 0 tit 1 000 | either of two soft fleshy milk-secreting glandular organs on the "
    "chest of a woman\n"
    "00000002 05 n 02 titmouse 0 tit 0 000 | small insectivorous birds\n"
    "00000003 13 n 01 beef_goulash 0 000 | meat is browned before stewing\n"
    "00000004 20 n 01 cirrus 0 000 | usually coiled\n"
    "00000005 18 n 01 retard 0 000 | a person of subnormal intelligence\n"
    "00000006 18 n 02 supporter 0 protagonist 0 000 | a person who backs a politician or a team etc.\n"
    "00000007 18 n 01 protagonist 0 000 | the principal character in a work of fiction\n";
const char* const kNounIndex =
    "beef_goulash n 1 0 1 0 00000003\n"
    "breast n 1 0 1 0 00000001\n"
    "cirrus n 1 0 1 0 00000004\n"
    "protagonist n 2 0 2 1 00000006 00000007\n"
    "retard n 1 0 1 0 00000005\n"
    "supporter n 1 0 1 0 00000006\n"
    "tit n 2 0 2 0 00000001 00000002\n";
const char* const kVerbData = "00000006 30 v 01 retard 0 000 00 | cause to move more slowly\n";
const char* const kVerbIndex = "retard v 1 0 1 0 00000006\n";

TEST(DefinitionCluesTest, TheReviewedSensesOfBothListsAndFragmentsGiveNoClue) {
    const WordNet wordnet = ReadWordNetSample(kNounData, kNounIndex, kVerbData, kVerbIndex);
    const WordExclusion nothingExcluded(wordnet, {});
    EXPECT_EQ(DefinitionClues("protagonist", wordnet, nothingExcluded),
              std::vector<std::string>{"A person who backs a politician or a team etc."})
        << "WordNet's first sense clues where no list strikes it";
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::string vulgarList = (folder / "lv-vulgar-senses.txt").string();
    const std::string struckList = (folder / "lv-struck-senses.txt").string();
    std::ofstream(vulgarList, std::ios::binary)
        << "# a comment\n\ntit: either of two soft fleshy\nRetard: a person of subnormal intelligence\r\n"
           "a line without its gloss\n";
    std::ofstream(struckList, std::ios::binary) << "protagonist: a person who backs a politician\n";
    ReviewedSenses reviewed;
    ASSERT_TRUE(ReadReviewedSenses(vulgarList, reviewed));
    ASSERT_TRUE(ReadReviewedSenses(struckList, reviewed));
    std::filesystem::remove(vulgarList);
    std::filesystem::remove(struckList);
    const std::vector<AnswerClues> cases = {
        {"tit", {"Small insectivorous birds"}},
        {"breast", {"Either of two soft fleshy milk-secreting glandular organs on the chest of a woman"}},
        {"retard", {"Cause to move more slowly"}},
        {"protagonist", {"The principal character in a work of fiction"}},
        {"supporter", {"A person who backs a politician or a team etc."}},
        {"beef goulash", {}},
        {"cirrus", {}},
    };
    for (const AnswerClues& c : cases)
        EXPECT_EQ(DefinitionClues(c.answer, wordnet, nothingExcluded, reviewed), c.clues) << c.answer;
    EXPECT_FALSE(ReadReviewedSenses(vulgarList, reviewed)) << "a missing list is reported";
}

// BE is read as the verb, never as beryllium's symbol; MAY keeps its month, written so alone.
TEST(DefinitionCluesTest, AShortWordIsNotCluedByTheSymbolOrCodeItsLettersSpell) {
    const char* const nounData =
        "00000001 27 n 03 beryllium 0 Be 0 glucinium 0 000 | a light strong brittle grey toxic bivalent metallic "
        "element\n"
        "00000002 15 n 03 Maine 0 Pine_Tree_State 0 ME 0 000 | a state in New England\n"
        "00000003 28 n 01 May 0 000 | the month following April and preceding June\n"
        "00000005 20 n 02 hawthorn 0 may 0 000 | a spring-flowering shrub or small tree\n";
    const char* const nounIndex =
        "be n 1 0 1 0 00000001\n"
        "beryllium n 1 0 1 0 00000001\n"
        "maine n 1 0 1 0 00000002\n"
        "may n 2 0 2 0 00000003 00000005\n"
        "me n 1 0 1 0 00000002\n";
    const char* const verbData = "00000004 42 v 01 be 0 000 00 | have the quality of being\n";
    const char* const verbIndex = "be v 1 0 1 1 00000004\n";
    const WordNet wordnet = ReadWordNetSample(nounData, nounIndex, verbData, verbIndex);
    const WordExclusion nothingExcluded(wordnet, {});
    EXPECT_EQ(DefinitionClues("be", wordnet, nothingExcluded), std::vector<std::string>{"Have the quality of being"});
    EXPECT_TRUE(DefinitionClues("me", wordnet, nothingExcluded).empty());
    EXPECT_EQ(DefinitionClues("may", wordnet, nothingExcluded),
              std::vector<std::string>{"The month following April and preceding June"});
    EXPECT_EQ(DefinitionClues("Maine", wordnet, nothingExcluded), std::vector<std::string>{"A state in New England"});
}

// A sense the concordance never tagged, where the answer is a rarer name for another word's
// thing, gives no clue when a solver reads the answer otherwise; a rarer name made from the
// answer's tagged sense, or of the same kind of thing, still clues it.
TEST(DefinitionCluesTest, SensesASolverCannotReachGiveNoClue) {
    const char* const nounData =
        "00000001 26 n 01 ague 0 000 | a fit of shivering or shaking\n"
        "00000002 10 n 03 acute_accent 0 acute 0 ague 0 000 | a mark placed above a vowel\n"
        "00000003 18 n 03 Hades 0 Aides 0 Aidoneus 0 000 | the god of the underworld\n"
        "00000004 18 n 01 aide 0 000 | an officer who acts as military assistant\n"
        "00000005 12 n 02 distrust 0 mistrust 0 001 + 00000007 v 0201 | doubt about someone's honesty\n"
        "00000006 26 n 02 shakes 0 ague 0 000 | a chill with shivering\n";
    const char* const nounIndex =
        "acute_accent n 1 0 1 0 00000002\n"
        "ague n 3 0 3 1 00000001 00000002 00000006\n"
        "aide n 1 0 1 1 00000004\n"
        "aides n 1 0 1 0 00000003\n"
        "distrust n 1 0 1 1 00000005\n"
        "mistrust n 1 0 1 0 00000005\n"
        "shakes n 1 0 1 0 00000006\n";
    const char* const verbData = "00000007 31 v 01 mistrust 0 000 00 | have doubts about\n";
    const char* const verbIndex = "mistrust v 1 0 1 1 00000007\n";
    // The concordance met AGUE as the chill and MISTRUST as the verb often enough for a second clue.
    const char* const counts =
        "ague%1:26:00:: 1 5\n"
        "ague%1:26:01:: 3 4\n"
        "mistrust%1:12:00:: 1 8\n"
        "mistrust%2:31:00:: 1 6\n";
    const WordNet wordnet = ReadWordNetSample(nounData, nounIndex, verbData, verbIndex, counts);
    const WordExclusion nothingExcluded(wordnet, {});
    EXPECT_EQ(DefinitionClues("ague", wordnet, nothingExcluded),
              (std::vector<std::string>{"A fit of shivering or shaking", "A chill with shivering"}));
    EXPECT_TRUE(DefinitionClues("aides", wordnet, nothingExcluded).empty());
    EXPECT_EQ(DefinitionClues("mistrust", wordnet, nothingExcluded),
              (std::vector<std::string>{"Doubt about someone's honesty", "Have doubts about"}));
}

// An untagged sense the answer heads is a specialist's when it is of an abstract kind and the
// answer is read as another kind (CONCORD, grammatical agreement, beside harmony); a thing it
// names (AVENUE, a wide street) a solver reaches.
TEST(DefinitionCluesTest, AnUntaggedSpecialistsSenseTheAnswerHeadsGivesNoClue) {
    const char* const nounData =
        "00000001 26 n 01 concord 0 000 | a harmonious state of things in general\n"
        "00000002 10 n 02 concord 0 agreement 0 000 | the determination of grammatical inflection on the basis of "
        "word relations\n"
        "00000003 04 n 02 avenue 0 approach 0 000 | a line of approach\n"
        "00000004 06 n 01 avenue 0 000 | a wide street or thoroughfare\n";
    const char* const nounIndex =
        "agreement n 1 0 1 0 00000002\n"
        "approach n 1 0 1 0 00000003\n"
        "avenue n 2 0 2 1 00000003 00000004\n"
        "concord n 2 0 2 1 00000001 00000002\n";
    // The concordance met AVENUE as a street often enough for a second clue.
    const char* const counts =
        "avenue%1:04:00:: 1 5\n"
        "avenue%1:06:00:: 2 3\n";
    const WordNet wordnet = ReadWordNetSample(nounData, nounIndex, "", "", counts);
    const WordExclusion nothingExcluded(wordnet, {});
    EXPECT_EQ(DefinitionClues("concord", wordnet, nothingExcluded),
              std::vector<std::string>{"A harmonious state of things in general"});
    EXPECT_EQ(DefinitionClues("avenue", wordnet, nothingExcluded),
              (std::vector<std::string>{"A line of approach", "A wide street or thoroughfare"}));
}

// A clue defines the thing: a gloss that labels the words for a thing ("Informal terms for a
// mother") defines none of them, a shortening gives way to what it is short for, and what a
// thing has, with no kind of thing before it, defines nothing, nor does a list of what a
// naturalists' taxon holds. A synonym clues only in a sense a
// solver reads it in: HAVE is met as a verb, not as a rich person.
TEST(DefinitionCluesTest, CluesDefineTheThingNotTheWordAndSynonymsAreReadInTheirSense) {
    const char* const nounData =
        "00000001 18 n 01 mommy 0 000 | informal terms for a mother\n"
        "00000002 21 n 01 divvy 0 000 | short for dividend\n"
        "00000003 06 n 01 mug 0 000 | with handle and usually cylindrical\n"
        "00000004 18 n 03 rich_person 0 have 0 plutocrat 0 000 | a person who is rich\n"
        "00000005 14 n 03 Myrtaceae 0 family_Myrtaceae 0 myrtle_family 0 000 | trees and shrubs yielding a fragrant "
        "oil\n";
    const char* const nounIndex =
        "divvy n 1 0 1 0 00000002\n"
        "have n 1 0 1 0 00000004\n"
        "mommy n 1 0 1 0 00000001\n"
        "mug n 1 0 1 0 00000003\n"
        "myrtle_family n 1 0 1 0 00000005\n"
        "plutocrat n 1 0 1 0 00000004\n"
        "rich_person n 1 0 1 0 00000004\n";
    const char* const verbData = "00000010 40 v 01 have 0 000 00 | own or possess\n";
    const char* const verbIndex = "have v 1 0 1 1 00000010\n";
    const WordNet wordnet = ReadWordNetSample(nounData, nounIndex, verbData, verbIndex);
    const WordExclusion nothingExcluded(wordnet, {});
    EXPECT_TRUE(DefinitionClues("mommy", wordnet, nothingExcluded).empty());
    EXPECT_EQ(DefinitionClues("divvy", wordnet, nothingExcluded), std::vector<std::string>{"Dividend"});
    EXPECT_TRUE(DefinitionClues("mug", wordnet, nothingExcluded).empty());
    EXPECT_TRUE(DefinitionClues("myrtle family", wordnet, nothingExcluded).empty());
    EXPECT_EQ(DefinitionClues("rich person", wordnet, nothingExcluded), std::vector<std::string>{"Plutocrat"});
}

// A subject field becomes words; a register, an adjective or what the word is said of goes.
TEST(DefinitionCluesTest, ALabelInBracketsIsTurnedIntoWordsOrDropped) {
    const std::set<std::string> adjectives = {"nautical", "informal", "plural"};
    const SenseCounts senses = [&](const std::string& word, int part) -> std::size_t {
        constexpr int kAdjective = 2;
        return (part == kAdjective) == (adjectives.count(word) > 0) ? 1 : 0;
    };
    const std::pair<const char*, const char*> cases[] = {
        {"(law) a written order", "In law, a written order"},
        {"(Greek mythology) the god of the underworld", "In Greek mythology, the god of the underworld"},
        {"(Old Testament) the first book", "In the Old Testament, the first book"},
        {"(usually plural) a wage", "A wage"},
        {"(British informal) a prison", "A prison"},
        {"(nautical) a line", "A line"},
        {"(of a liquid) agitated vigorously", "Agitated vigorously"},
        {"A mark (') placed above a vowel", "A mark (') placed above a vowel"},
        {"(of persons)", "(of persons)"},
    };
    for (const auto& [definingPart, clue] : cases) EXPECT_EQ(LabelInWords(definingPart, senses), clue) << definingPart;
}

// A noun whose gloss opens with "at" is glossed as the phrase it stands in.
TEST(DefinitionCluesTest, ANounGlossedAsThePhraseItStandsInGivesNoClueThere) {
    const char* const nounData =
        "00000001 28 n 01 moment 0 000 | a particular point in time\n"
        "00000002 28 n 02 here_and_now 0 moment 0 000 | at this time; \"she is studying at the moment\"\n";
    const char* const nounIndex =
        "here_and_now n 1 0 1 0 00000002\n"
        "moment n 2 0 2 0 00000001 00000002\n";
    const WordNet wordnet = ReadWordNetSample(nounData, nounIndex, "", "");
    const WordExclusion nothingExcluded(wordnet, {});
    EXPECT_EQ(DefinitionClues("moment", wordnet, nothingExcluded),
              std::vector<std::string>{"A particular point in time"});
    EXPECT_TRUE(DefinitionClues("here and now", wordnet, nothingExcluded).empty());
}

// A Roman numeral's sense as the number it writes gives no clue; its sense as a word of its own
// does. Another spelling WordNet gives an answer word in one synset tells as the word does.
TEST(DefinitionCluesTest, NumeralSensesGiveNoClueAndOtherSpellingsTell) {
    const char* const nounData =
        "00000001 23 n 03 eleven 0 11 0 XI 0 000 | the cardinal number that is the sum of ten and one\n"
        "00000002 10 n 01 xi 0 000 | the 14th letter of the Greek alphabet\n"
        "00000003 23 n 03 thirty-eight 0 38 0 XXXVIII 0 000 | the cardinal number that is the sum of thirty-seven and "
        "one\n"
        "00000004 06 n 02 disc_drive 0 disk_drive 0 000 | computer hardware that holds and spins a magnetic or "
        "optical disk\n"
        "00000005 06 n 02 disc 0 disk 0 000 | a flat circular plate\n"
        "00000006 08 n 02 fiber 0 fibre 0 000 | any of several elongated, threadlike cells (especially a muscle "
        "fiber)\n";
    const char* const nounIndex =
        "disc n 1 0 1 0 00000005\n"
        "disc_drive n 1 0 1 0 00000004\n"
        "disk n 1 0 1 0 00000005\n"
        "disk_drive n 1 0 1 0 00000004\n"
        "eleven n 1 0 1 0 00000001\n"
        "fiber n 1 0 1 0 00000006\n"
        "fibre n 1 0 1 0 00000006\n"
        "thirty-eight n 1 0 1 0 00000003\n"
        "xi n 2 0 2 0 00000001 00000002\n"
        "xxxviii n 1 0 1 0 00000003\n";
    const WordNet wordnet = ReadWordNetSample(nounData, nounIndex, "", "");
    const WordExclusion nothingExcluded(wordnet, {});
    EXPECT_TRUE(DefinitionClues("xxxviii", wordnet, nothingExcluded).empty());
    EXPECT_EQ(DefinitionClues("xi", wordnet, nothingExcluded),
              std::vector<std::string>{"The 14th letter of the Greek alphabet"});
    EXPECT_EQ(DefinitionClues("eleven", wordnet, nothingExcluded),
              std::vector<std::string>{"The cardinal number that is the sum of ten and one"});
    EXPECT_TRUE(DefinitionClues("disc drive", wordnet, nothingExcluded).empty());
    EXPECT_TRUE(DefinitionClues("fibre", wordnet, nothingExcluded).empty());
    EXPECT_EQ(DefinitionClues("disc", wordnet, nothingExcluded), std::vector<std::string>{"A flat circular plate"});
}

// An answer no gloss clues takes another word of its synset whose own first sense that is, that
// does not give it away and that the answers hold: CLOTHES "Apparel", not "Clothing" (a form of
// it), "Dress" (whose first sense is another) nor a word the list lacks.
TEST(DefinitionCluesTest, AnAnswerNoGlossCluesTakesASynonymSolversKnow) {
    const char* const nounData =
        "00000001 06 n 01 dress 0 000 | a one-piece garment for a woman\n"
        "00000002 06 n 04 clothing 0 dress 0 apparel 0 clothes 0 000 | clothing in general\n"
        "00000003 06 n 01 frock 0 000 | a dress with a skirt\n";
    const char* const nounIndex =
        "apparel n 1 0 1 0 00000002\n"
        "clothes n 1 0 1 0 00000002\n"
        "clothing n 1 0 1 0 00000002\n"
        "dress n 2 0 2 0 00000001 00000002\n"
        "frock n 1 0 1 0 00000003\n";
    const WordNet wordnet = ReadWordNetSample(nounData, nounIndex, "", "");
    const WordExclusion nothingExcluded(wordnet, {});
    const IsWord listed = [](const std::string& word) { return word != "frock"; };
    EXPECT_EQ(DefinitionClues("clothes", wordnet, nothingExcluded, {}, listed), std::vector<std::string>{"Apparel"});
    EXPECT_TRUE(
        DefinitionClues("clothes", wordnet, nothingExcluded, {}, [](const std::string&) { return false; }).empty());
    EXPECT_EQ(DefinitionClues("frock", wordnet, nothingExcluded, {}, listed),
              std::vector<std::string>{"A dress with a skirt"})
        << "a gloss that clues the answer comes first";
}

struct AwayCase {
    const char* clue;
    const char* answer;
    bool givesAway;
};

// A shared root of three letters or more is found under common prefixes and suffixes, and under
// the spellings a stem takes before a suffix; unrelated words that share letters stay apart.
const AwayCase kRootsUnderAffixes[] = {
    {"Contrary to or prohibited by or defiant of law", "unlawful", true},
    {"To express great joy", "rejoice", true},
    {"Ovoviviparous amphibian of the Alps", "alpine salamander", true},
    {"Not subject to censorship", "uncensored", true},
    {"Make insensitive", "desensitise", true},
    {"A disposition to be humble", "humility", true},
    {"The quality of being able to perform", "ability", true},
    {"Material applied to the outside of a building", "siding", true},
    {"Heater that removes ice or frost", "deicer", true},
    {"Common ownership", "community", false},
    {"The act of delivering from sin or saving from evil", "salvation", false},
    {"A group of journalists representing different publications", "press corps", false},
    {"The belief in the existence of a God", "theism", false},
    {"Relating to or resembling a canal", "canine", false},
    {"A short walk for pleasure", "distance", false},
};

TEST(DefinitionCluesTest, ARootSharedUnderPrefixesAndSuffixesGivesTheAnswerAway) {
    for (const AwayCase& c : kRootsUnderAffixes)
        EXPECT_EQ(GivesAnswerAway(c.clue, c.answer, Lexicon{}), c.givesAway) << c.clue << " / " << c.answer;
}

// A strong verb's participle changes its vowel (SHORN of SHEAR), and a one-word clue cut from the
// answer or the answer cut from it is a clipping (VIBES and VIBRAPHONE); words ending in -ION are
// no participles, and a longer clue's word that opens the answer is no clipping.
const AwayCase kChangedVowelsAndClippings[] = {
    {"Shorn", "sheared", true},
    {"Having been spoken", "speak", true},
    {"Frozen", "freeze", true},
    {"Vibes", "vibraphone", true},
    {"Vibraphone", "vibes", true},
    {"Sate", "satiate", true},
    {"The position where someone stands", "post", false},
    {"A portion of a natural object", "part", false},
    {"A literary work based on fact", "fiction", false},
    {"Come or bring to a finish or an end", "complete", false},
    {"Tall and thin", "gangling", false},
};

TEST(DefinitionCluesTest, AStrongVerbsChangedVowelAndAClippingGiveTheAnswerAway) {
    for (const AwayCase& c : kChangedVowelsAndClippings)
        EXPECT_EQ(GivesAnswerAway(c.clue, c.answer, Lexicon{}), c.givesAway) << c.clue << " / " << c.answer;
}

// A lexicon as WordNet's would answer for the answers below: the irregular forms of its exception
// lists, the words derived from a word that keep its opening, and the words of a split that only
// happens to give two (CON and SONANT, SONANT being made from SOUND).
Lexicon SampleLexicon() {
    const std::map<std::string, std::vector<std::string>> irregular = {
        {"mouse", {"mice"}},          {"mice", {"mouse"}},  {"tooth", {"teeth"}},     {"teeth", {"tooth"}},
        {"sell", {"sold"}},           {"sold", {"sell"}},   {"outsell", {"outsold"}}, {"good", {"better", "best"}},
        {"well", {"better", "best"}}, {"ridden", {"ride"}}, {"chosen", {"choose"}}};
    const std::map<std::string, std::vector<std::string>> derived = {{"fieriness", {"fiery", "fire"}},
                                                                     {"flautist", {"flute"}},
                                                                     {"sonant", {"sound"}},
                                                                     {"consonant", {"consonance"}},
                                                                     {"severe", {"severity"}},
                                                                     {"fire", {"fiery", "fieriness"}},
                                                                     {"death", {"die", "dying"}},
                                                                     {"tale", {"tell"}},
                                                                     {"birth", {"born"}},
                                                                     {"sound", {"sonant"}}};
    const auto lookUp = [](const std::map<std::string, std::vector<std::string>>& words) {
        return [words](const std::string& word) {
            const auto found = words.find(word);
            return found == words.end() ? std::vector<std::string>{} : found->second;
        };
    };
    const std::map<std::string, std::vector<std::string>> variants = {
        {"disc", {"disk"}}, {"tyre", {"tire"}}, {"anemia", {"anaemia"}}};
    const std::set<std::string> words = {"con",  "sonant", "back",  "pack",  "some", "thing", "ground", "work",
                                         "fare", "well",   "black", "cow",   "tab",  "bed",   "ride",   "ward",
                                         "up",   "hold",   "come",  "round", "loti", "tide",  "water"};
    return {[words](const std::string& word) { return words.count(word) > 0; }, lookUp(irregular), lookUp(derived),
            lookUp(variants)};
}

// Any word of a phrase or a short answer itself, an irregular form, a word derived from an answer word, a root of three
// letters under a short prefix or before a suffix and a number's other word (THREE for THIRD, not
// FIRST for SECOND) give the answer away; the same letters by chance do not.
const AwayCase kFormsAndShortRoots[] = {
    {"Come up (as of feelings and thoughts, or other ephemeral things)", "well up", true},
    {"Be good at", "shine at", true},
    {"Be identical or equivalent to", "be", true},
    {"Any of several small greyish New World mice inhabiting e.g. grain fields", "harvest mouse", true},
    {"One of the first temporary teeth of a young mammal", "deciduous tooth", true},
    {"Be sold more often than other, similar products", "outsell", true},
    {"Someone who plays the flute", "flautist", true},
    {"The heat or the color of fire", "fieriness", true},
    {"A negatively charged ion", "anion", true},
    {"Pretentiously artistic", "arty-crafty", true},
    {"Again but in a new or different way", "anew", true},
    {"A unit of area equal to one yard by one yard square", "sq yd", true},
    {"A master's degree in science", "ms", true},
    {"One of three equal parts of a divisible whole", "third", true},
    {"Coming next after the fourth in position", "fifth", false},
    {"Coming next after the first in position", "second", false},
    {"Any of various insects of the family Panorpidae", "scorpion fly", false},
    {"Manage one's existence barely", "scrape by", false},
    {"Be more popular than a rival brand", "outsell", false},
    {"A passionate and quick-tempered nature", "fieriness", false},
    {"Small rodent of grain fields", "harvest mouse", false},
    {"Excel in a field", "shine at", false},
    {"A speech sound that is not a vowel", "consonant", false},
    {"Intensely or extremely bad", "severe", false},
    {"Floor covering, as in a car", "carpet", false},
    {"Not a positive ion", "lion", false},
    {"So as to pass a given point", "by", false},
};

TEST(DefinitionCluesTest, AnyPhraseWordFormsAndShortRootsGiveTheAnswerAway) {
    const Lexicon lexicon = SampleLexicon();
    for (const AwayCase& c : kFormsAndShortRoots)
        EXPECT_EQ(GivesAnswerAway(c.clue, c.answer, lexicon), c.givesAway) << c.clue << " / " << c.answer;
}

// A root that opens a word after a prefix or a combining form, the last word of a closed compound,
// a stem's spelling before a suffix and another spelling of an answer word give the answer away;
// letters shared inside unrelated words do not.
const AwayCase kOpeningsCompoundsAndSpellings[] = {
    {"An aggregation or continuous network of urban communities", "conurbation", true},
    {"Lacking a conscience", "unconscionable", true},
    {"Someone concerned with the science or art or business of cultivating the soil", "agriculturalist", true},
    {"The part of an enzyme or antibody where the chemical reaction occurs", "active site", true},
    {"One of many subfamilies into which some classification systems subdivide the Liliaceae", "grass tree family",
     true},
    {"A hiker who wears a backpack", "packer", true},
    {"A compound that fixes tissues and cells for microscopic study", "fixative", true},
    {"Of or relating to or denoting numbers", "numeric", true},
    {"Hardware that holds and spins a magnetic or optical disk", "disc drive", true},
    {"A tire made of reinforced rubber and filled with compressed air", "pneumatic tyre", true},
    {"A distinctive odor that is offensively unpleasant", "stink", false},
    {"Weedy annual native to Europe but widely distributed as a weed especially in wheat", "cheat", false},
    {"Set up or lay the groundwork for", "found", false},
    {"A way of doing something, especially a systematic way", "method", false},
    {"Toward the center or interior", "inward", false},
    {"A farewell remark", "good day", false},
    {"The act of diluting something", "thinning", false},
    {"The rotating armature of a motor or generator", "rotor", false},
    {"Having or demonstrating ability to recognize or draw fine distinctions", "penetrating", false},
    {"Of a stern or strict bearing or demeanor", "austere", false},
    {"A varnish dissolved in alcohol and sprayed over pictures to prevent smudging", "fixative", false},
    {"Greatly exceeding bounds of reason or moderation", "unconscionable", false},
};

TEST(DefinitionCluesTest, RootsAfterPrefixesCompoundHeadsAndOtherSpellingsGiveTheAnswerAway) {
    const Lexicon lexicon = SampleLexicon();
    for (const AwayCase& c : kOpeningsCompoundsAndSpellings)
        EXPECT_EQ(GivesAnswerAway(c.clue, c.answer, lexicon), c.givesAway) << c.clue << " / " << c.answer;
}

// A run of five letters that is a root in one of the words, a root of three letters before a known
// suffix, a final v that is an f before a suffix, and a word derived from an answer word or the
// clue word one step away give the answer away; rhymes, shared endings and a split that only
// happens to give two words do not.
const AwayCase kRunsStemsAndDerivations[] = {
    {"With ease", "easily", true},
    {"Of fabric that does not wrinkle easily", "crease-resistant", false},
    {"Any of several trees of the genus Morus having edible fruit that resembles the blackberry", "mulberry", true},
    {"The treatment of physical disabilities by massage and electrotherapy and exercises", "rehabilitation", true},
    {"(botany) a living organism lacking the power of locomotion", "plant life", true},
    {"A nonspecific agent that imparts motion", "motor", true},
    {"Having two poles", "bipolar", true},
    {"(psychoanalysis) an unconscious urge to die", "death wish", true},
    {"Normally existing at birth", "inborn", true},
    {"A message that tells the particulars of an act or occurrence or course of events", "tale", true},
    {"The event of being born", "birth", true},
    {"The quality of having a low probability", "capability", false},
    {"A social or business relationship", "affiliation", false},
    {"Judge tentatively or form an estimate of", "approximate", false},
    {"The structure and organization of a computer's hardware", "architecture", false},
    {"Having little elasticity", "brittle", false},
    {"Darkened by smoke", "blackened", false},
    {"Consider or ponder something carefully", "bethink", false},
    {"Despicably cowardly", "dastardly", false},
    {"A calculator that keeps a record of the number of times something happens", "tabulator", false},
    {"The principle that an act done at a later time is deemed to have occurred earlier", "relation", false},
    {"A speech sound that is not a vowel", "consonant", false},
    {"A light puckered fabric", "seersucker", false},
    {"Made more desirable or valuable or profitable", "improved", false},
};

TEST(DefinitionCluesTest, SharedRootRunsStemsBeforeSuffixesAndDerivedWordsGiveTheAnswerAway) {
    const Lexicon lexicon = SampleLexicon();
    for (const AwayCase& c : kRunsStemsAndDerivations)
        EXPECT_EQ(GivesAnswerAway(c.clue, c.answer, lexicon), c.givesAway) << c.clue << " / " << c.answer;
}

// A stem with a changed vowel or ending, a root after a learned prefix or opening a compound, a
// phrase's word of two letters joined to another word or a clue's particle joined to one, another
// spelling of a clue word and the genus named for the answer give the answer away; a short word
// inside a longer one that is no compound, IN joined by chance and a genus named for another word
// do not.
const AwayCase kChangedStemsPrefixesAndTaxa[] = {
    {"Hotly", "heatedly", true},
    {"Feel proud of", "pride oneself", true},
    {"Surpass in sales", "outsell", true},
    {"An addition to the length of something", "elongation", true},
    {"A valuable possession that is inherited", "heirloom", true},
    {"A bicycle that must be pedaled", "push-bike", true},
    {"Produced without vibration of the vocal cords", "unvoiced", true},
    {"Someone who grants a lease", "lessor", true},
    {"Relating to anemia", "anaemic", true},
    {"Discriminatory especially on the basis of race", "racist", true},
    {"One million tons", "megaton", true},
    {"Deformed", "malformed", true},
    {"One of a number of things from which only one can be chosen", "choice", true},
    {"A person who is part mortal and part god", "demigod", true},
    {"Showing characteristics of both sexes", "bisexuality", true},
    {"Bedridden", "sick-abed", true},
    {"Tidewater stream", "tidal river", true},
    {"Move upward", "go up", true},
    {"Look disapprovingly upon", "frown on", true},
    {"Stand up for", "uphold", true},
    {"In that", "therein", true},
    {"The systematic gathering up of suspects", "roundup", true},
    {"A plant of the genus Trifolium", "trefoil", true},
    {"Any of numerous conifers of the genus Larix", "larch", true},
    {"Successively, with an interval between", "in turn", false},
    {"The financial gain in a period", "income", false},
    {"A mixture used on syphilitic sores", "black lotion", false},
    {"A common egret of the genus Egretta found in America", "great white heron", false},
    {"Any of various plants of the genus Iris", "flag", false},
    {"Make warm", "heathen", false},
};

TEST(DefinitionCluesTest, ChangedStemsLearnedPrefixesShortPhraseWordsAndTaxaGiveTheAnswerAway) {
    const Lexicon lexicon = SampleLexicon();
    for (const AwayCase& c : kChangedStemsPrefixesAndTaxa)
        EXPECT_EQ(GivesAnswerAway(c.clue, c.answer, lexicon), c.givesAway) << c.clue << " / " << c.answer;
}

struct PartCase {
    const char* definingPart;
    int part;
    bool another;
};

constexpr int kNoun = 0;
constexpr int kVerb = 1;
constexpr int kAdjective = 2;
constexpr int kAdverb = 3;

// An adverb glossed as a noun or an adjective, an adjective as a noun or by a bare usage label, a
// verb as a noun, and a noun by where it lives, by a participle and a preposition, by an adjective
// and its complement or by a cause read as another part's gloss; prepositions, superlatives, noun
// phrases of time, quantities, ranges and participles before their noun do not.
const PartCase kPartCases[] = {
    {"The item at the end", kAdverb, true},
    {"Not easy to believe", kAdverb, true},
    {"Incapable of being resisted", kAdverb, true},
    {"In a bountiful manner", kAdverb, false},
    {"Prior to a specified or implied time", kAdverb, false},
    {"Many times at short intervals", kAdverb, false},
    {"Not less than", kAdverb, false},
    {"Unwillingness to do something contrary to your custom", kAdjective, true},
    {"A sharp biting taste", kAdjective, true},
    {"The level of official classification for documents", kAdjective, true},
    {"The least possible", kAdjective, false},
    {"The greatest or most complete or best possible", kAdjective, false},
    {"At ease in talking to others", kAdjective, false},
    {"Sung or uttered rhythmically in a monotone", kAdjective, false},
    {"Having little elasticity", kAdjective, false},
    {"An expression of emphatic agreement", kVerb, true},
    {"Make larger", kVerb, false},
    {"Of southern and eastern United States", kNoun, true},
    {"Eaten fresh as shell beans or dried", kNoun, true},
    {"Native to eastern Asia", kNoun, true},
    {"Grown for its thickened edible aromatic root", kNoun, true},
    {"Caused by a flavivirus transmitted by a mosquito", kNoun, true},
    {"Native Eurasian tree widely cultivated", kNoun, false},
    {"Dried seedless grape", kNoun, false},
    {"Purified resinous extract of the hemp plant", kNoun, false},
    {"Leaves of any of various plants", kNoun, false},
    {"Broken husks of the seeds of cereal grains", kNoun, false},
    {"Causing to become limp or drooping", kNoun, true},
    {"To break off a military action with an enemy", kNoun, true},
    {"Consists of one carpel", kNoun, true},
    {"Consisting of or covered with oil", kNoun, true},
    {"Containing solely the California condor", kNoun, true},
    {"Free from obscurity and easy to understand", kNoun, true},
    {"(music) loud", kNoun, true},
    {"Small to medium-sized tree of Tasmania", kNoun, false},
    {"All of the offspring of a given progenitor", kNoun, false},
    {"Perennial of Europe and North Africa", kNoun, false},
    // Where a living thing is met names no kind of it either.
    {"Widely distributed between the Mississippi and the Rockies", kNoun, true},
    {"Occurs in some mollusks and in tadpoles", kNoun, true},
    {"Ranges from Central America to southeastern United States", kNoun, true},
    {"Feeds on pines in northern United States", kNoun, true},
    {"Found in shallow waters off the coast of Florida", kNoun, true},
    // A prepositional phrase, an adjective before "to" and a noun, or nothing but modifiers gloss an
    // adverb or an adjective; a phrase that sets the scene before a comma, a noun or a pronoun before
    // "to", and a modifier before a noun or a gerund do not.
    {"In a decomposed state", kNoun, true},
    {"Beyond human control or responsibility", kNoun, true},
    {"In a vessel with two hulls, an enclosed area between the frames", kNoun, false},
    {"Contrary to conscience or morality", kNoun, true},
    {"Right to vote", kNoun, false},
    {"One to whom something is addressed", kNoun, false},
    {"Intentionally vague or ambiguous", kNoun, true},
    {"Not mentally or physically healthy", kNoun, true},
    {"Highly seasoned Mediterranean soup", kNoun, false},
    {"Gentle biting", kNoun, false},
    {"Widely cultivated tree of Asia", kNoun, false},
    {"Family based on male descent", kNoun, false},
    {"Usually unbranched usually spineless cactus", kNoun, false},
    {"Of persons", kAdjective, true},
    {"Of weather or climate", kAdjective, true},
    {"Of great mass", kAdjective, false},
    {"Of communication that proceeds rapidly", kAdjective, false},
    {"Of blush color", kAdjective, false},
    // A name is a noun's gloss: it names the field an adjective's sense holds in.
    {"Roman Catholic", kAdjective, true},
    {"Roman Catholic", kAdverb, true},
    {"Roman Catholic", kNoun, false},
    {"Roman Catholic and Orthodox", kAdjective, false},
    {"Blessed", kAdjective, false},
};

TEST(DefinitionCluesTest, AGlossThatReadsAsAnotherPartOfSpeechOrNamesNoKindIsNoDefinition) {
    // Sense counts by part (noun, verb, adjective, adverb) as WordNet gives them.
    const std::map<std::string, std::vector<std::size_t>> counts = {
        {"easy", {0, 0, 13, 3}},         {"incapable", {0, 0, 2, 0}},
        {"prior", {1, 0, 2, 0}},         {"many", {0, 0, 1, 0}},
        {"less", {0, 0, 3, 2}},          {"in", {2, 0, 3, 1}},
        {"unwillingness", {1, 0, 0, 0}}, {"at", {1, 0, 0, 0}},
        {"least", {1, 0, 2, 1}},         {"sung", {1, 0, 0, 0}},
        {"sing", {0, 7, 0, 0}},          {"eat", {0, 6, 0, 0}},
        {"fresh", {0, 0, 13, 2}},        {"grow", {0, 10, 0, 0}},
        {"native", {3, 0, 4, 0}},        {"seedless", {0, 0, 1, 0}},
        {"purify", {0, 4, 0, 0}},        {"resinous", {0, 0, 1, 0}},
        {"leaf", {3, 3, 0, 0}},          {"leave", {2, 14, 0, 0}},
        {"break", {16, 59, 0, 0}},       {"husk", {2, 1, 0, 0}},
        {"having", {0, 0, 0, 0}},        {"make", {1, 49, 0, 0}},
        {"limp", {1, 1, 2, 0}},          {"free", {1, 14, 9, 1}},
        {"loud", {0, 0, 3, 1}},          {"small", {2, 0, 10, 1}},
        {"medium", {9, 0, 1, 0}},        {"all", {0, 0, 2, 1}},
        {"perennial", {1, 0, 3, 0}},     {"weather", {2, 2, 1, 0}},
        {"climate", {2, 0, 0, 0}},       {"great", {1, 0, 6, 1}},
        {"mass", {9, 2, 1, 0}},          {"communication", {3, 0, 0, 0}},
        {"blush", {2, 1, 0, 0}},         {"color", {11, 6, 1, 0}},
        {"person", {3, 0, 0, 0}},        {"tree", {2, 1, 0, 0}},
        {"found", {1, 2, 0, 0}},         {"widely", {0, 0, 0, 2}},
        {"family", {8, 0, 0, 0}},        {"usually", {0, 0, 0, 1}},
        {"state", {8, 3, 0, 0}},         {"human", {1, 0, 3, 0}},
        {"control", {11, 8, 0, 0}},      {"responsibility", {3, 0, 0, 0}},
        {"vessel", {3, 0, 0, 0}},        {"hull", {6, 1, 0, 0}},
        {"area", {6, 0, 0, 0}},          {"contrary", {3, 0, 4, 0}},
        {"conscience", {3, 0, 0, 0}},    {"morality", {2, 0, 0, 0}},
        {"right", {8, 4, 14, 10}},       {"vote", {5, 5, 0, 0}},
        {"one", {2, 0, 7, 0}},           {"addressed", {0, 0, 1, 0}},
        {"intentionally", {0, 0, 0, 1}}, {"vague", {0, 0, 3, 0}},
        {"ambiguous", {0, 0, 3, 0}},     {"not", {0, 0, 0, 1}},
        {"mentally", {0, 0, 0, 1}},      {"physically", {0, 0, 0, 1}},
        {"healthy", {0, 0, 5, 0}},       {"highly", {0, 0, 0, 3}},
        {"seasoned", {0, 0, 2, 0}},      {"mediterranean", {1, 0, 1, 0}},
        {"soup", {3, 1, 0, 0}},          {"gentle", {0, 3, 7, 0}},
        {"biting", {0, 0, 2, 0}}};
    const SenseCounts senses = [&counts](const std::string& word, int part) {
        const auto found = counts.find(word);
        return found == counts.end() ? std::size_t{0} : found->second[static_cast<std::size_t>(part)];
    };
    const std::map<std::string, std::string> irregular = {{"sung", "sing"},    {"eaten", "eat"},
                                                          {"grown", "grow"},   {"purified", "purify"},
                                                          {"leaves", "leave"}, {"broken", "break"}};
    const WordsOf irregularForms = [&irregular](const std::string& word) {
        const auto found = irregular.find(word);
        return found == irregular.end() ? std::vector<std::string>{} : std::vector<std::string>{found->second};
    };
    for (const PartCase& c : kPartCases)
        EXPECT_EQ(ReadsAsAnotherPart(c.definingPart, c.part, senses, irregularForms), c.another) << c.definingPart;
}

struct CutCase {
    const char* gloss;
    bool cut;
};

// A quoted word the definition needs, cut off, or a definition that trails off leaves it short;
// quotes in asides and examples do not.
const CutCase kCutCases[] = {
    {"silence (someone) by uttering `shush!'", true},
    {"informal abbreviation of `gentleman'", true},
    {"an identifying appellation signifying status or function: e.g. `Mr.' or `General'", true},
    {"similar to and often marketed as `red snapper';", true},
    {"a small signboard outside the office of a lawyer or doctor, e.g.", true},
    {"as the agent of or on someone's part (usually expressed as", true},
    {"any of the ordinary things such as", true},
    {"a kind of heavy jacket (`windcheater' is a British term)", false},
    {"(`cease' is a noun only in the phrase `without cease') end", false},
    {"do away with; \"Slavery was abolished in the 19th century\"", false},
    {"a greeting; \"he said `hi' to her\"", false},
    {"represent fictitiously, as in a play", false},
};

TEST(DefinitionCluesTest, AGlossCutShortGivesNoClue) {
    for (const CutCase& c : kCutCases) EXPECT_EQ(IsCutShort(c.gloss), c.cut) << c.gloss;
}

struct LabelCase {
    const char* gloss;
    bool label;
};

// "of" and the things a word is said of, before a definition, is a usage label; a definition that
// opens with "of" is none.
const LabelCase kUsageLabels[] = {
    {"of adjectives; placed before the nouns they modify; \"`red' is an attributive adjective\"", true},
    {"of a shirt; not buttoned at the neck; \"an open-collared shirt\"", true},
    {"of a function or curve; extending without break or irregularity", true},
    {"of hair color; whitish", true},
    {"of great mass; \"an elephantine creature\"", false},
    {"of great gravity or crucial import; requiring serious thought", false},
    {"of or relating to the stars; \"astral navigation\"", false},
    {"of the greatest importance; vital", false},
    {"of your own free will or design; done by choice", false},
    {"of a light brown to brownish orange color; the color of a lion", false},
    {"(of a liquid) agitated vigorously; in a state of turbulence", false},
    // A label in brackets may come before the usage label.
    {"(especially of medicine) of disease or anything resembling a disease; attacking many individuals", true},
    {"(especially of medicine) of or relating to disease; of the body", false},
    {"of adjectives", false},
};

TEST(DefinitionCluesTest, AUsageLabelIsNoDefinition) {
    const auto isAdjective = [](const std::string& word) { return word == "great" || word == "light"; };
    for (const LabelCase& c : kUsageLabels) EXPECT_EQ(IsUsageLabel(c.gloss, isAdjective), c.label) << c.gloss;
}

// Two answers of the same letters share the clue's one row, and the figures count what is written.
TEST(DefinitionCluesTest, TheFiguresCountTheRowsWritten) {
    const WordNet wordnet = ReadWordNetSample(
        "00000001 06 n 02 armchair 0 arm_chair 0 000 | a seat with supports "
        "at each side\n",
        "arm_chair n 1 0 1 0 00000001\narmchair n 1 0 1 0 00000001\n", "", "");
    const WordExclusion nothingExcluded(wordnet, {});
    const std::string path = (std::filesystem::temp_directory_path() / "lv-definition-counts.lvc").string();
    ClueDatabaseCounts counts;
    std::string error;
    ASSERT_TRUE(WriteDefinitionClues(path, {"armchair", "arm chair"}, wordnet, nothingExcluded, {}, counts, error))
        << error;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* rows = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "select count(*) from clue", -1, &rows, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(rows), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(rows, 0), 1);
    sqlite3_finalize(rows);
    sqlite3_close(db);
    std::filesystem::remove(path);
    EXPECT_EQ(counts.clues, 1u);
    EXPECT_EQ(counts.answers, 1u);
}

// The concordance met FLOOD as the verb more than as the noun, and CHIP and TAP's second senses
// seldom: the most-met sense clues first, and a later one only where it was met three times.
TEST(DefinitionCluesTest, TheMostMetSenseCluesFirstAndALaterOneOnlyWhereTheConcordanceMetItOften) {
    const char* const nounData =
        "00000001 19 n 01 flood 0 000 | the rising of a body of water onto normally dry land\n"
        "00000002 17 n 02 chip 0 bit 0 000 | a small fragment of something broken off from the whole\n"
        "00000003 06 n 01 chip 0 000 | a triangular wooden float attached to the end of a log line\n"
        "00000004 11 n 01 tap 0 000 | the sound made by a gentle blow\n"
        "00000005 06 n 02 tap 0 faucet 0 000 | a device for drawing water from a pipe\n";
    const char* const nounIndex =
        "bit n 1 0 1 0 00000002\n"
        "chip n 2 0 2 2 00000002 00000003\n"
        "faucet n 1 0 1 0 00000005\n"
        "flood n 1 0 1 1 00000001\n"
        "tap n 2 0 2 1 00000004 00000005\n";
    const char* const verbData =
        "00000006 30 v 01 flood 0 000 00 | fill quickly beyond capacity\n"
        "00000007 35 v 01 tap 0 000 00 | strike lightly\n";
    const char* const verbIndex =
        "flood v 1 0 1 1 00000006\n"
        "tap v 1 0 1 1 00000007\n";
    const char* const counts =
        "chip%1:17:00:: 1 3\n"
        "chip%1:06:00:: 2 1\n"
        "flood%1:19:00:: 1 2\n"
        "flood%2:30:00:: 1 5\n"
        "tap%1:11:00:: 1 3\n"
        "tap%2:35:00:: 1 6\n";
    const WordNet wordnet = ReadWordNetSample(nounData, nounIndex, verbData, verbIndex, counts);
    const WordExclusion nothingExcluded(wordnet, {});
    EXPECT_EQ(DefinitionClues("flood", wordnet, nothingExcluded),
              std::vector<std::string>{"Fill quickly beyond capacity"});
    EXPECT_EQ(DefinitionClues("chip", wordnet, nothingExcluded),
              std::vector<std::string>{"A small fragment of something broken off from the whole"});
    EXPECT_EQ(DefinitionClues("tap", wordnet, nothingExcluded),
              (std::vector<std::string>{"Strike lightly", "The sound made by a gentle blow"}));
}

// A gloss that calls the answer's use rare, archaic, obsolete or dated gives no clue; an obsolete
// thing, and an aside on another word of the synset, do.
TEST(DefinitionCluesTest, ASenseCalledRareArchaicOrObsoleteGivesNoClue) {
    const char* const nounData =
        "00000001 04 n 01 aspersion 0 000 | the act of sprinkling water in baptism (rare)\n"
        "00000002 07 n 02 bridal 0 espousal 0 000 | archaic terms for a wedding or wedding feast\n"
        "00000003 07 n 02 roominess 0 convenience 0 000 | ample space for living (`convenience' is archaic in "
        "this sense)\n"
        "00000004 06 n 01 alembic 0 000 | an obsolete kind of container used for distillation\n"
        "00000005 06 n 01 crumhorn 0 000 | an ancient (now obsolete) single-reed woodwind\n"
        "00000006 18 n 01 sirrah 0 000 | (old-fashioned or informal) a form of address for a man\n";
    const char* const nounIndex =
        "alembic n 1 0 1 0 00000004\n"
        "aspersion n 1 0 1 0 00000001\n"
        "bridal n 1 0 1 0 00000002\n"
        "convenience n 1 0 1 0 00000003\n"
        "crumhorn n 1 0 1 0 00000005\n"
        "espousal n 1 0 1 0 00000002\n"
        "roominess n 1 0 1 0 00000003\n"
        "sirrah n 1 0 1 0 00000006\n";
    const WordNet wordnet = ReadWordNetSample(nounData, nounIndex, "", "");
    const WordExclusion nothingExcluded(wordnet, {});
    for (const char* dated : {"aspersion", "bridal", "espousal", "convenience", "sirrah"})
        EXPECT_TRUE(DefinitionClues(dated, wordnet, nothingExcluded).empty()) << dated;
    EXPECT_EQ(DefinitionClues("roominess", wordnet, nothingExcluded),
              std::vector<std::string>{"Ample space for living"});
    EXPECT_EQ(DefinitionClues("alembic", wordnet, nothingExcluded),
              std::vector<std::string>{"An obsolete kind of container used for distillation"});
    EXPECT_EQ(DefinitionClues("crumhorn", wordnet, nothingExcluded),
              std::vector<std::string>{"An ancient (now obsolete) single-reed woodwind"});
}

// CU is no copper to a solver, nor ATE a goddess, BADE a language or MARKS a businessman: a
// lower-case answer WordNet writes only with a capital is clued so only when it is a longer word
// of its own (PHARAOH).
TEST(DefinitionCluesTest, ASymbolOrNameALowerCaseAnswerOnlyLooksLikeGivesNoClue) {
    const char* const nounData =
        "00000001 27 n 03 copper 0 Cu 0 atomic_number_29 0 000 | a ductile reddish-brown metallic element\n"
        "00000002 18 n 01 Ate 0 000 | goddess of criminal rashness and its punishment\n"
        "00000003 10 n 01 Bade 0 000 | a Chadic language spoken in northern Nigeria\n"
        "00000004 18 n 01 Marks 0 000 | English businessman who created a retail chain\n"
        "00000005 10 n 02 mark 0 grade 0 000 | a number or letter indicating quality\n"
        "00000006 18 n 01 Pharaoh 0 000 | the title of the ancient Egyptian kings\n";
    const char* const nounIndex =
        "ate n 1 0 1 0 00000002\n"
        "bade n 1 0 1 0 00000003\n"
        "copper n 1 0 1 0 00000001\n"
        "cu n 1 0 1 0 00000001\n"
        "mark n 1 0 1 0 00000005\n"
        "marks n 1 0 1 0 00000004\n"
        "pharaoh n 1 0 1 0 00000006\n";
    const char* const verbData = "00000007 32 v 01 bid 0 000 00 | invite to come\n";
    const char* const verbIndex = "bid v 1 0 1 0 00000007\n";
    WordNet wordnet = ReadWordNetSample(nounData, nounIndex, verbData, verbIndex);
    std::istringstream exceptions("bade bid\n");
    wordnet.ReadExceptions(exceptions);
    const WordExclusion nothingExcluded(wordnet, {});
    for (const char* lookalike : {"cu", "ate", "bade", "marks"})
        EXPECT_TRUE(DefinitionClues(lookalike, wordnet, nothingExcluded).empty()) << lookalike;
    EXPECT_EQ(DefinitionClues("copper", wordnet, nothingExcluded),
              std::vector<std::string>{"A ductile reddish-brown metallic element"});
    EXPECT_EQ(DefinitionClues("pharaoh", wordnet, nothingExcluded),
              std::vector<std::string>{"The title of the ancient Egyptian kings"});
}

// "Informal terms for journalists" defines SCRIBES; a plural among other words defines the one
// thing (CREW "Persons who man a ship").
TEST(DefinitionCluesTest, ALonePluralNounDoesNotClueASingularNoun) {
    const char* const nounData =
        "00000001 18 n 02 scribe 0 scribbler 0 000 | informal terms for journalists\n"
        "00000002 18 n 01 journalist 0 000 | a writer for newspapers and magazines\n"
        "00000003 14 n 01 crew 0 000 | persons who man a ship\n";
    const char* const nounIndex =
        "crew n 1 0 1 0 00000003\n"
        "journalist n 1 0 1 0 00000002\n"
        "scribbler n 1 0 1 0 00000001\n"
        "scribe n 1 0 1 0 00000001\n";
    const WordNet wordnet = ReadWordNetSample(nounData, nounIndex, "", "");
    const WordExclusion nothingExcluded(wordnet, {});
    EXPECT_TRUE(DefinitionClues("scribe", wordnet, nothingExcluded).empty());
    EXPECT_TRUE(DefinitionClues("scribbler", wordnet, nothingExcluded).empty());
    EXPECT_EQ(DefinitionClues("crew", wordnet, nothingExcluded), std::vector<std::string>{"Persons who man a ship"});
}

// "molest: *" names every sense of MOLEST: its main sense is unfit, so no other clues it, while the
// words it shares a synset with keep their clue.
TEST(DefinitionCluesTest, AWordTheVulgarSensesNameWholeGivesNoClue) {
    const char* const verbData =
        "00000001 41 v 01 molest 0 000 00 | harass or assault sexually\n"
        "00000002 37 v 02 harass 0 molest 0 000 00 | annoy continually or chronically\n";
    const char* const verbIndex =
        "harass v 1 0 1 0 00000002\n"
        "molest v 2 0 2 1 00000001 00000002\n";
    const WordNet wordnet = ReadWordNetSample("", "", verbData, verbIndex);
    const WordExclusion nothingExcluded(wordnet, {});
    std::istringstream lines("# main sense unfit\nMolest: *\n");
    const ReviewedSenses vulgar = ParseReviewedSenses(lines);
    EXPECT_TRUE(vulgar.NamesEverySense("molest"));
    EXPECT_EQ(vulgar.WordsStruckWhole(), std::vector<std::string>{"molest"});
    EXPECT_TRUE(vulgar.Names("molest", "annoy continually or chronically"));
    EXPECT_FALSE(vulgar.NamesEverySense("harass"));
    EXPECT_TRUE(DefinitionClues("molest", wordnet, nothingExcluded, vulgar).empty());
    EXPECT_FALSE(DefinitionClues("molest", wordnet, nothingExcluded).empty()) << "without the line it is clued";
    EXPECT_EQ(DefinitionClues("harass", wordnet, nothingExcluded, vulgar),
              std::vector<std::string>{"Annoy continually or chronically"});
}

void ExpectClues(const WordNet& wordnet, const std::vector<AnswerClues>& cases) {
    const WordExclusion nothingExcluded(wordnet, {});
    for (const AnswerClues& c : cases)
        EXPECT_EQ(DefinitionClues(c.answer, wordnet, nothingExcluded), c.clues) << c.answer;
}

// A thing's name said of a person, under a kind of person that is name-calling, is an insult: the
// thing clues it (VIXEN the fox), or nothing, and no synonym of the insult stands in (FRUITCAKE
// "Crackpot"). A word that only names the person describes (BUSYBODY), and a thing's name for a
// person of no such kind stays (SWEEPER).
TEST(DefinitionCluesTest, AThingsNameSaidOfAPersonAsAnInsultGivesNoClue) {
    const char* const nounData =
        "00000001 18 n 03 vixen 0 harpy 0 hellcat 0 001 @ 00000010 n 0000 | a malicious woman with a fierce temper\n"
        "00000002 05 n 01 vixen 0 000 | a female fox\n"
        "00000003 18 n 02 crackpot 0 fruitcake 0 001 @ 00000013 n 0000 | a whimsically eccentric person\n"
        "00000004 13 n 01 fruitcake 0 000 | a rich cake containing dried fruit and nuts\n"
        "00000005 18 n 01 busybody 0 001 @ 00000012 n 0000 | a person who meddles in the affairs of others\n"
        "00000006 18 n 01 sweeper 0 001 @ 00000014 n 0000 | an employee who cleans floors or streets\n"
        "00000007 06 n 01 sweeper 0 000 | a machine that brushes dirt off a road\n"
        "00000010 18 n 01 unpleasant_woman 0 001 @ 00000011 n 0000 | a woman who is not pleasant\n"
        "00000011 18 n 01 unpleasant_person 0 001 @ 00000012 n 0000 | a person who is not pleasant\n"
        "00000012 18 n 01 unwelcome_person 0 000 | a person who is not welcome\n"
        "00000013 18 n 01 eccentric 0 000 | a person with an unusual or odd personality\n"
        "00000014 18 n 01 employee 0 000 | a worker who is hired to perform a job\n";
    const char* const nounIndex =
        "busybody n 1 0 1 0 00000005\n"
        "crackpot n 1 0 1 0 00000003\n"
        "fruitcake n 2 0 2 0 00000003 00000004\n"
        "sweeper n 2 0 2 1 00000006 00000007\n"
        "vixen n 2 0 2 0 00000001 00000002\n";
    // The concordance met the sweeper as a person, which settles its main sense.
    ExpectClues(ReadWordNetSample(nounData, nounIndex, "", "", "sweeper%1:18:00:: 1 3\n"),
                {{"vixen", {"A female fox"}},
                 {"fruitcake", {}},
                 {"busybody", {"A person who meddles in the affairs of others"}},
                 {"sweeper", {"An employee who cleans floors or streets"}}});
}

// A sense a subject field labels, which the concordance never met, gives way to a thing the word
// names outside any field (CANAL the waterway, not the feature of Mars); where the word's other
// senses name no thing, the field's sense clues it (LIGATURE), unless the concordance never met
// either and they are of two kinds, which leaves the answer's main sense unsettled (CATALYST).
TEST(DefinitionCluesTest, ASpecialistsFieldSenseGivesWayToTheThingTheWordNames) {
    const char* const nounData =
        "00000001 17 n 01 canal 0 000 | (astronomy) an indistinct surface feature of Mars\n"
        "00000002 06 n 01 canal 0 000 | a long and narrow strip of water made for boats\n"
        "00000003 27 n 01 catalyst 0 000 | (chemistry) a substance that initiates or accelerates a reaction\n"
        "00000004 11 n 01 catalyst 0 000 | something that causes an important event to happen\n"
        "00000005 09 n 01 astronomy 0 000 | the branch of physics that studies celestial bodies\n"
        "00000006 09 n 01 chemistry 0 000 | the science of matter\n"
        "00000007 10 n 01 ligature 0 000 | (music) a group of notes sung to one syllable\n"
        "00000008 10 n 01 ligature 0 000 | a character consisting of two letters joined together\n"
        "00000009 10 n 01 music 0 000 | an artistic form of auditory communication\n";
    const char* const nounIndex =
        "astronomy n 1 0 1 0 00000005\n"
        "canal n 2 0 2 0 00000001 00000002\n"
        "catalyst n 2 0 2 0 00000003 00000004\n"
        "chemistry n 1 0 1 0 00000006\n"
        "ligature n 2 0 2 0 00000007 00000008\n"
        "music n 1 0 1 0 00000009\n";
    ExpectClues(ReadWordNetSample(nounData, nounIndex, "", ""),
                {{"canal", {"A long and narrow strip of water made for boats"}},
                 {"ligature", {"In music, a group of notes sung to one syllable"}},
                 {"catalyst", {}}});
}

// A doctrine of philosophy or of logic, a field of it, that takes an everyday word for its name
// gives way to the word's sense of the same part outside them: TAUTOLOGY is clued as useless
// repetition; SENSATIONALISM, whose everyday sense is vulgar by its gloss, gets none. A word that is
// only the doctrine keeps it (EXISTENTIALISM), as does one the concordance met in it (EMPIRICISM),
// and the sciences' senses keep their place (MUTATION).
TEST(DefinitionCluesTest, APhilosophersSenseGivesWayToTheWordsEverydaySense) {
    const char* const nounData =
        "00000001 09 n 01 philosophy 0 000 | the rational investigation of questions about existence\n"
        "00000002 09 n 01 logic 0 001 @ 00000001 n 0000 | the branch of philosophy that analyzes inference\n"
        "00000003 09 n 01 genetics 0 000 | the branch of biology that studies heredity\n"
        "00000004 10 n 01 tautology 0 001 ;c 00000002 n 0000 | (logic) a statement that is necessarily true\n"
        "00000005 04 n 01 tautology 0 000 | useless repetition\n"
        "00000006 09 n 01 sensationalism 0 001 ;c 00000001 n 0000 | (philosophy) the ethical doctrine that "
        "feeling is the only criterion for what is good\n"
        "00000007 10 n 01 sensationalism 0 000 | the journalistic use of subject matter that appeals to vulgar "
        "tastes\n"
        "00000008 09 n 01 existentialism 0 001 ;c 00000001 n 0000 | (philosophy) a 20th-century philosophical "
        "movement chiefly in Europe\n"
        "00000009 09 n 01 empiricism 0 001 ;c 00000001 n 0000 | (philosophy) the doctrine that knowledge derives "
        "from experience\n"
        "00000010 04 n 01 empiricism 0 000 | medical practice based on observation in the absence of scientific "
        "knowledge\n"
        "00000011 22 n 01 mutation 0 001 ;c 00000003 n 0000 | (genetics) any event that changes genetic "
        "structure\n"
        "00000012 22 n 01 mutation 0 000 | a change or alteration in form or qualities\n";
    const char* const nounIndex =
        "empiricism n 2 0 2 0 00000009 00000010\n"
        "existentialism n 1 0 1 0 00000008\n"
        "genetics n 1 0 1 0 00000003\n"
        "logic n 1 0 1 0 00000002\n"
        "mutation n 2 0 2 0 00000011 00000012\n"
        "philosophy n 1 0 1 0 00000001\n"
        "sensationalism n 2 0 2 0 00000006 00000007\n"
        "tautology n 2 0 2 0 00000004 00000005\n";
    const char* const counts = "empiricism%1:09:00:: 1 3\n";
    ExpectClues(ReadWordNetSample(nounData, nounIndex, "", "", counts),
                {{"tautology", {"Useless repetition"}},
                 {"sensationalism", {}},
                 {"existentialism", {"In philosophy, a 20th-century philosophical movement chiefly in Europe"}},
                 {"empiricism", {"In philosophy, the doctrine that knowledge derives from experience"}},
                 {"mutation", {"In genetics, any event that changes genetic structure"}}});
}

// WordNet holds POMMEL beside PUMMEL, as its other spelling, in PUMMEL's strike: that is PUMMEL's
// sense, and POMMEL is clued as the saddle's. COLOUR, whose every sense COLOR shares, keeps them;
// DEPENDENCY, beside DEPENDENCE, differs by no vowel.
TEST(DefinitionCluesTest, ASenseHeldBesideAWordSpeltLikeTheAnswerButForAVowelIsThatWordsSense) {
    const char* const nounData =
        "00000002 06 n 02 pommel 0 saddlebow 0 000 | handgrip formed by the raised front part of a saddle\n"
        "00000003 07 n 02 color 0 colour 0 000 | a visual attribute of things\n"
        "00000004 26 n 02 dependence 0 dependency 0 000 | the state of relying on someone\n"
        "00000005 15 n 02 colony 0 dependency 0 000 | a geographical area politically controlled by a distant "
        "country\n";
    const char* const nounIndex =
        "colony n 1 0 1 0 00000005\n"
        "color n 1 0 1 0 00000003\n"
        "colour n 1 0 1 0 00000003\n"
        "dependence n 1 0 1 0 00000004\n"
        "dependency n 2 0 2 1 00000004 00000005\n"
        "pommel n 1 0 1 0 00000002\n";
    const char* const verbData = "00000001 35 v 03 pummel 0 pommel 0 biff 0 000 00 | strike, usually with the fist\n";
    const char* const verbIndex =
        "pommel v 1 0 1 1 00000001\n"
        "pummel v 1 0 1 1 00000001\n";
    const char* const counts =
        "pommel%2:35:00:: 1 1\n"
        "dependency%1:26:00:: 1 3\n";
    ExpectClues(ReadWordNetSample(nounData, nounIndex, verbData, verbIndex, counts),
                {{"pommel", {"Handgrip formed by the raised front part of a saddle"}},
                 {"colour", {"A visual attribute of things"}},
                 {"dependency", {"The state of relying on someone"}}});
}

// A sense held beside a word with one letter more inside or after the answer's (GUILD beside GILD,
// PLUMB beside PLUM) is that word's, and so is a person a phrase the answer opens names (FLAK for
// FLAK CATCHER). A letter before the answer's (AWAIT), a closing S and a doubled letter (WHIZZ) make
// forms or spellings of the answer itself, whose senses clue it; so does the cut of a phrase
// naming a thing (the SUBCONSCIOUS).
TEST(DefinitionCluesTest, ASenseHeldBesideAWordWithOneLetterMoreOrAPersonsPhraseIsThatWordsSense) {
    const char* const nounData =
        "00000001 14 n 03 guild 0 gild 0 lodge 0 000 | a formal association of people with similar interests\n"
        "00000002 06 n 02 gilt 0 gild 0 000 | a thin decorative covering\n"
        "00000003 18 n 04 flak_catcher 0 flak 0 flack_catcher 0 flack 0 000 | a slick spokesperson\n"
        "00000004 10 n 03 fire 0 flak 0 flack 0 000 | intense adverse criticism\n"
        "00000005 09 n 02 subconscious_mind 0 subconscious 0 000 | psychic activity below the level of "
        "awareness\n"
        "00000006 11 n 03 whizz 0 whiz 0 whir 0 000 | a soft swishing sound\n"
        "00000007 11 n 02 hum 0 whiz 0 000 | a low continuous sound\n"
        "00000010 09 n 02 latency 0 subconscious 0 000 | the quality of lying below awareness\n";
    const char* const nounIndex =
        "flak n 2 0 2 0 00000003 00000004\n"
        "gild n 2 0 2 0 00000001 00000002\n"
        "subconscious n 2 0 2 0 00000005 00000010\n"
        "whiz n 2 0 2 0 00000006 00000007\n";
    const char* const verbData =
        "00000008 31 v 02 await 0 wait 0 000 00 | look forward to the probable occurrence of\n"
        "00000009 31 v 02 bide 0 wait 0 000 00 | stay in one place and anticipate\n";
    const char* const verbIndex = "wait v 2 0 2 0 00000008 00000009\n";
    ExpectClues(ReadWordNetSample(nounData, nounIndex, verbData, verbIndex, ""),
                {{"gild", {"A thin decorative covering"}},
                 {"flak", {"Intense adverse criticism"}},
                 {"subconscious", {"Psychic activity below the level of awareness"}},
                 {"whiz", {"A soft swishing sound"}},
                 {"wait", {"Look forward to the probable occurrence of"}}});
}

// A word of two letters that the concordance met as a word of its own is not clued as the word it
// is cut from (IN, not the inch), nor is a short answer with no vowel that stands for another
// word (LB). A cut word with no other sense (AD) and a longer one (PRO) are words.
TEST(DefinitionCluesTest, AShortWordIsNotCluedAsTheWordItIsCutFrom) {
    const char* const nounData =
        "00000001 23 n 02 inch 0 in 0 000 | a unit of length equal to one twelfth of a foot\n"
        "00000002 26 n 01 in 0 000 | a position of favour with those in power\n"
        "00000003 23 n 02 pound 0 lb 0 000 | 16 ounces avoirdupois\n"
        "00000004 10 n 02 advertisement 0 ad 0 000 | a public promotion of some product or service\n"
        "00000005 18 n 02 professional 0 pro 0 000 | an athlete who plays for pay\n"
        "00000006 10 n 01 pro 0 000 | an argument in favour of a plan\n";
    const char* const nounIndex =
        "ad n 1 0 1 0 00000004\n"
        "advertisement n 1 0 1 0 00000004\n"
        "in n 2 0 2 1 00000002 00000001\n"
        "inch n 1 0 1 0 00000001\n"
        "lb n 1 0 1 0 00000003\n"
        "pound n 1 0 1 0 00000003\n"
        "pro n 2 0 2 2 00000005 00000006\n"
        "professional n 1 0 1 0 00000005\n";
    const char* const counts =
        "in%1:26:00:: 1 5\n"
        "in%1:23:00:: 2 3\n"
        "pro%1:18:00:: 1 4\n"
        "pro%1:10:00:: 2 3\n";
    ExpectClues(ReadWordNetSample(nounData, nounIndex, "", "", counts),
                {{"in", {"A position of favour with those in power"}},
                 {"lb", {}},
                 {"ad", {"A public promotion of some product or service"}},
                 {"pro", {"An athlete who plays for pay", "An argument in favour of a plan"}}});
}

}  // namespace

// A clue that writes the answer's number in figures gives it away; another number, a fraction or
// a year does not.
const AwayCase kNumbersInFigures[] = {
    {"Denoting a quantity consisting of 12 items or units", "twelve", true},
    {"Position 20 in a countable series of things", "twentieth", true},
    {"A United States bill worth 50 dollars", "fifty", true},
    {"Denoting a quantity consisting of 1,000,000 items or units", "million", true},
    {"Being 20 and 1 more", "twenty-one", false},
    {"The 21st of a series", "twenty-first", true},
    {"Being 21 in number", "twenty-one", true},
    {"Denoting a quantity consisting of 12 items or units", "dozen", true},
    {"1/60 of a minute", "second", false},
    {"The cardinal number that is the product of 10 and 100", "thousand", false},
    {"A group of painters founded in 1907", "eight", false},
    {"Denoting a quantity consisting of 12 items or units", "twelfth", true},
    {"The time of life between 30 and 40", "thirties", true},
    {"The decade from 1960 to 1969", "sixties", false},
};

TEST(DefinitionCluesTest, ANumberWrittenInFiguresGivesTheAnswerAway) {
    for (const AwayCase& c : kNumbersInFigures)
        EXPECT_EQ(GivesAnswerAway(c.clue, c.answer, Lexicon{}), c.givesAway) << c.clue << " / " << c.answer;
}

// The answer's main sense is the one the concordance met most among those in reach. Where its
// gloss gives no clue, another sense of its part of speech that the concordance never met clues
// nothing (ABOUND, whose main sense names it, is never "in a state of movement"; TEEM's second
// sense was met). The word as another part of speech is read in that part's own sense (HAMMER the
// verb), and where no sense was met WordNet's first is no evidence (CIRRUS the cloud).
TEST(DefinitionCluesTest, TheMainSenseCluesTheAnswerOrALesserOneMetOftenDoes) {
    const char* const nounData =
        "00000001 06 n 01 hammer 0 000 | a hand tool with a heavy head used for hammering nails\n"
        "00000007 20 n 01 cirrus 0 000 | usually coiled\n"
        "00000008 17 n 01 cirrus 0 000 | a wispy white cloud at a high altitude\n"
        "00000009 05 n 01 cirrus 0 000 | a slender flexible animal appendage\n";
    const char* const nounIndex =
        "cirrus n 3 0 3 0 00000007 00000008 00000009\n"
        "hammer n 1 0 1 1 00000001\n";
    const char* const verbData =
        "00000002 42 v 01 abound 0 000 00 | be abounding; exist in large quantities\n"
        "00000003 42 v 03 abound 1 burst 0 bristle 0 000 00 | be in a state of movement or action\n"
        "00000004 42 v 01 teem 0 000 00 | be teeming, be abuzz\n"
        "00000005 38 v 01 teem 1 000 00 | move in large numbers\n"
        "00000006 35 v 01 hammer 0 000 00 | beat with a heavy tool\n";
    const char* const verbIndex =
        "abound v 2 0 2 1 00000002 00000003\n"
        "bristle v 1 0 1 0 00000003\n"
        "burst v 1 0 1 0 00000003\n"
        "hammer v 1 0 1 0 00000006\n"
        "teem v 2 0 2 2 00000004 00000005\n";
    const char* const counts =
        "abound%2:42:00:: 1 2\n"
        "hammer%1:06:00:: 1 5\n"
        "teem%2:42:00:: 1 5\n"
        "teem%2:38:01:: 2 3\n";
    ExpectClues(ReadWordNetSample(nounData, nounIndex, verbData, verbIndex, counts),
                {{"abound", {}},
                 {"teem", {"Move in large numbers"}},
                 {"hammer", {"Beat with a heavy tool"}},
                 {"cirrus", {"A wispy white cloud at a high altitude"}}});
}

// Where the concordance met the answer too seldom to tell its main sense from another in reach of
// another kind of thing, WordNet's order is no evidence of the one a solver knows, and the answer
// gets no clue: HYACINTH (the gem met once, the flower never), MESCAL, SHIRTTAIL, SPIT UP. Senses
// of one kind (INLET), or a main sense met three times (TAP), settle it.
TEST(DefinitionCluesTest, AnAnswerWhoseMainSenseIsUnsettledGetsNoClue) {
    const char* const nounData =
        "00000001 27 n 02 hyacinth 0 jacinth 0 000 | a red transparent variety of zircon used as a gemstone\n"
        "00000002 20 n 01 hyacinth 0 000 | any of numerous bulbous perennial herbs\n"
        "00000003 20 n 02 mescal 0 peyote 0 000 | a small spineless globe-shaped cactus\n"
        "00000004 13 n 01 mescal 0 000 | a colorless Mexican liquor distilled from the juices of desert plants\n"
        "00000005 10 n 01 shirttail 0 000 | a brief addendum at the end of a newspaper article\n"
        "00000006 06 n 01 shirttail 0 000 | fabric forming the back of a garment below the waist\n"
        "00000007 17 n 01 inlet 0 000 | an arm off of a larger body of water\n"
        "00000008 17 n 01 inlet 0 000 | a narrow passage of water between two islands\n"
        "00000009 11 n 01 tap 0 000 | the sound made by a gentle blow\n"
        "00000010 06 n 02 tap 0 faucet 0 000 | a device for drawing water from a pipe\n";
    const char* const nounIndex =
        "faucet n 1 0 1 0 00000010\n"
        "hyacinth n 2 0 2 1 00000001 00000002\n"
        "inlet n 2 0 2 0 00000007 00000008\n"
        "jacinth n 1 0 1 0 00000001\n"
        "mescal n 2 0 2 0 00000003 00000004\n"
        "peyote n 1 0 1 0 00000003\n"
        "shirttail n 2 0 2 0 00000005 00000006\n"
        "tap n 2 0 2 1 00000009 00000010\n";
    const char* const verbData =
        "00000011 40 v 02 cough_up 0 spit_up 0 000 00 | give reluctantly\n"
        "00000012 29 v 02 expectorate 0 spit_up 0 000 00 | discharge from the lungs and out of the mouth\n";
    const char* const verbIndex =
        "cough_up v 1 0 1 0 00000011\n"
        "expectorate v 1 0 1 0 00000012\n"
        "spit_up v 2 0 2 0 00000011 00000012\n";
    const char* const counts =
        "hyacinth%1:27:00:: 1 1\n"
        "tap%1:11:00:: 1 3\n";
    ExpectClues(ReadWordNetSample(nounData, nounIndex, verbData, verbIndex, counts),
                {{"hyacinth", {}},
                 {"mescal", {}},
                 {"shirttail", {}},
                 {"spit up", {}},
                 {"inlet", {"An arm off of a larger body of water"}},
                 {"tap", {"The sound made by a gentle blow"}}});
}

// A lower-case answer that heads a synset of its own in lower case is that word, not a people or a
// language WordNet writes with a capital, though neither was met: QUICHE the tart.
TEST(DefinitionCluesTest, ASenseWrittenWithACapitalDoesNotClueALowerCaseWordOfItsOwn) {
    const char* const nounData =
        "00000001 18 n 01 Quiche 0 000 | a member of the Mayan people of south central Guatemala\n"
        "00000002 13 n 01 quiche 0 000 | a tart filled with rich unsweetened custard\n"
        "00000003 10 n 01 Quiche 0 000 | the Mayan language spoken by the Quiche\n";
    const char* const nounIndex = "quiche n 3 0 3 0 00000001 00000002 00000003\n";
    ExpectClues(ReadWordNetSample(nounData, nounIndex, "", ""),
                {{"quiche", {"A tart filled with rich unsweetened custard"}}});
}

// A lone synonym clues an answer only where the concordance met it or the answer in the sense, or
// where it has no other sense and solvers know it: PREGNANT CHAD is no "Dimple", whose other
// sense a solver reads; WILD CRANBERRY takes "Mountain box" only where that is known; HOOCH takes
// "Moonshine", met in its sense.
TEST(DefinitionCluesTest, ALoneSynonymNeedsItsSenseMetOrNoOtherSense) {
    const char* const nounData =
        "00000001 27 n 03 dimpled_chad 0 pregnant_chad 0 dimple 0 000 | a chad that has been punched but not "
        "detached\n"
        "00000002 08 n 01 dimple 0 000 | a small natural hollow in the cheek or chin\n"
        "00000003 20 n 03 bearberry 0 wild_cranberry 0 mountain_box 0 000 | usually prostrate\n"
        "00000004 13 n 02 moonshine 0 hooch 0 000 | usually illicit\n"
        "00000005 19 n 01 moonshine 0 000 | the light of the moon\n";
    const char* const nounIndex =
        "bearberry n 1 0 1 0 00000003\n"
        "dimple n 2 0 2 0 00000001 00000002\n"
        "dimpled_chad n 1 0 1 0 00000001\n"
        "hooch n 1 0 1 0 00000004\n"
        "moonshine n 2 0 2 1 00000004 00000005\n"
        "mountain_box n 1 0 1 0 00000003\n"
        "pregnant_chad n 1 0 1 0 00000001\n"
        "wild_cranberry n 1 0 1 0 00000003\n";
    const char* const counts = "moonshine%1:13:00:: 1 3\n";
    const WordNet wordnet = ReadWordNetSample(nounData, nounIndex, "", "", counts);
    const WordExclusion nothingExcluded(wordnet, {});
    const IsWord listed = [](const std::string& word) { return word != "dimpled chad" && word != "bearberry"; };
    const IsWord unknownBox = [&](const std::string& word) { return listed(word) && word != "mountain box"; };
    const struct {
        const char* answer;
        const IsWord& known;
        std::vector<std::string> clues;
    } cases[] = {
        {"pregnant chad", listed, {}},
        {"wild cranberry", unknownBox, {}},
        {"wild cranberry", listed, {"Mountain box"}},
        {"hooch", listed, {"Moonshine"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DefinitionClues(c.answer, wordnet, nothingExcluded, {}, c.known), c.clues) << c.answer;
}

// A gloss that labels the words for a thing ("Terms referring to", "Alternative names for") defines
// none of them: LORD is clued as an overlord, FLESH as tissue alone. A gloss about a term defines.
TEST(DefinitionCluesTest, AGlossThatLabelsTheWordsForAThingGivesNoClue) {
    const char* const nounData =
        "00000001 18 n 02 Godhead 0 Lord 0 000 | terms referring to the Judeo-Christian God\n"
        "00000002 18 n 02 overlord 0 lord 0 000 | a person who has general authority over others\n"
        "00000003 08 n 01 flesh 0 000 | the soft tissue of the body of a vertebrate\n"
        "00000004 08 n 02 human_body 0 flesh 0 000 | alternative names for the body of a human being\n"
        "00000005 10 n 01 euphemism 0 000 | substituting a mild term for a harsher or distasteful one\n";
    const char* const nounIndex =
        "flesh n 2 0 2 2 00000003 00000004\n"
        "euphemism n 1 0 1 0 00000005\n"
        "godhead n 1 0 1 0 00000001\n"
        "human_body n 1 0 1 0 00000004\n"
        "lord n 2 0 2 2 00000001 00000002\n"
        "overlord n 1 0 1 0 00000002\n";
    const char* const counts =
        "lord%1:18:00:: 1 10\n"
        "lord%1:18:01:: 2 3\n"
        "flesh%1:08:00:: 1 12\n"
        "flesh%1:08:01:: 2 8\n";
    ExpectClues(ReadWordNetSample(nounData, nounIndex, "", "", counts),
                {{"lord", {"A person who has general authority over others"}},
                 {"euphemism", {"Substituting a mild term for a harsher or distasteful one"}},
                 {"flesh", {"The soft tissue of the body of a vertebrate"}}});
}

// A field named before a colon labels a specialist's sense as brackets do: RECTIFY, never met in
// the mathematician's sense, is clued by its sense outside any field, while INTEGRATE, which has
// none, keeps its field's, and DIFFERENTIATE, met in the field's sense, is clued by it.
TEST(DefinitionCluesTest, AFieldBeforeAColonLabelsASpecialistsSenseOfAVerb) {
    const char* const nounData = "00000001 09 n 01 math 0 000 | a science dealing with numbers\n";
    const char* const nounIndex = "math n 1 0 1 0 00000001\n";
    const char* const verbData =
        "00000002 32 v 01 rectify 0 000 00 | math: determine the length of; \"rectify a curve\"\n"
        "00000003 30 v 01 rectify 0 000 00 | set straight or right\n"
        "00000004 30 v 01 rectify 0 000 00 | convert into direct current\n"
        "00000005 31 v 01 integrate 0 000 00 | math: find the antiderivative of\n"
        "00000006 31 v 01 differentiate 0 000 00 | math: calculate a derivative\n"
        "00000007 31 v 01 differentiate 0 000 00 | mark as different\n";
    const char* const verbIndex =
        "differentiate v 2 0 2 1 00000006 00000007\n"
        "integrate v 1 0 1 0 00000005\n"
        "rectify v 3 0 3 0 00000002 00000003 00000004\n";
    const char* const counts = "differentiate%2:31:00:: 1 3\n";
    ExpectClues(ReadWordNetSample(nounData, nounIndex, verbData, verbIndex, counts),
                {{"rectify", {"Set straight or right"}},
                 {"integrate", {"Math: find the antiderivative of"}},
                 {"differentiate", {"Math: calculate a derivative"}}});
}

// The count list meets senses that the index marks as never met: MUNCH, counted twice as chewing
// noisily, is clued so, not by the noun's large bite that it heads; without the count the noun it
// heads clues it.
TEST(DefinitionCluesTest, ASenseTheCountListMetIsInReachThoughTheIndexMarksNone) {
    const char* const nounData = "00000001 04 n 01 munch 0 000 | a large bite\n";
    const char* const nounIndex = "munch n 1 0 1 0 00000001\n";
    const char* const verbData = "00000002 34 v 02 crunch 0 munch 0 000 00 | chew noisily\n";
    const char* const verbIndex =
        "crunch v 1 0 1 0 00000002\n"
        "munch v 1 0 1 0 00000002\n";
    ExpectClues(ReadWordNetSample(nounData, nounIndex, verbData, verbIndex, "munch%2:34:00:: 1 2\n"),
                {{"munch", {"Chew noisily"}}});
    ExpectClues(ReadWordNetSample(nounData, nounIndex, verbData, verbIndex), {{"munch", {"A large bite"}}});
}

// RED FOX names foxes and a weed: a solver reads the phrase as a kind of fox, so the weed, never
// met, gives no clue. CUCKOO FLOWER names no kind of flower in either sense, and keeps its first.
TEST(DefinitionCluesTest, APhraseNamingALivingThingOfItsLastWordsKindIsNotCluedByAnotherKind) {
    const char* const nounData =
        "00000001 20 n 02 red_fox 0 Celosia_argentea 0 001 @ 00000004 n 0000 | weedy annual with spikes of "
        "silver-white flowers\n"
        "00000002 05 n 02 red_fox 0 Vulpes_fulva 0 001 @ 00000005 n 0000 | New World canine with tawny fur\n"
        "00000003 05 n 02 red_fox 0 Vulpes_vulpes 0 001 @ 00000005 n 0000 | the common Old World canine\n"
        "00000004 20 n 01 herb 0 000 | a plant lacking a permanent woody stem\n"
        "00000005 05 n 01 fox 0 001 @ 00000006 n 0000 | alert carnivorous mammal with pointed muzzle\n"
        "00000006 05 n 01 canine 0 000 | a mammal of the dog family\n"
        "00000007 20 n 01 cuckoo_flower 0 001 @ 00000009 n 0000 | a bitter cress of Europe and America\n"
        "00000008 20 n 02 cuckoo_flower 0 ragged_robin 0 001 @ 00000010 n 0000 | perennial with ragged pink "
        "blooms\n"
        "00000009 20 n 01 bittercress 0 000 | any of several herbs of the genus Cardamine\n"
        "00000010 20 n 01 lychnis 0 000 | any of several plants of the genus Lychnis\n";
    const char* const nounIndex =
        "bittercress n 1 0 1 0 00000009\n"
        "canine n 1 0 1 0 00000006\n"
        "cuckoo_flower n 2 0 2 0 00000007 00000008\n"
        "fox n 1 0 1 0 00000005\n"
        "herb n 1 0 1 0 00000004\n"
        "lychnis n 1 0 1 0 00000010\n"
        "ragged_robin n 1 0 1 0 00000008\n"
        "red_fox n 3 0 3 0 00000001 00000002 00000003\n";
    ExpectClues(ReadWordNetSample(nounData, nounIndex, "", ""),
                {{"red fox", {"New World canine with tawny fur"}},
                 {"cuckoo flower", {"A bitter cress of Europe and America"}}});
}

// A noun's gloss that reads as an adverb's, or a note that only places a plant in a genus, gives way
// to the answer's next sense, and leaves it no clue where it has none.
TEST(DefinitionCluesTest, AGlossOfAnotherPartOrAGenusNoteGivesWayToTheNextSense) {
    const char* const nounData =
        "00000001 26 n 01 disintegration 0 000 | in a decomposed state\n"
        "00000002 26 n 01 disintegration 0 000 | a loss of organization in some system\n"
        "00000003 20 n 01 lilac 0 000 | any of various plants of the genus Syringa having large panicles of fragrant "
        "flowers\n"
        "00000004 20 n 01 lilac 0 000 | a pale purple color\n"
        "00000005 20 n 01 kitten-tails 0 000 | a plant of the genus Besseya having fluffy spikes of flowers\n";
    const char* const nounIndex =
        "disintegration n 2 0 2 0 00000001 00000002\n"
        "kitten-tails n 1 0 1 0 00000005\n"
        "lilac n 2 0 2 0 00000003 00000004\n";
    ExpectClues(ReadWordNetSample(nounData, nounIndex, "", ""),
                {{"disintegration", {"A loss of organization in some system"}},
                 {"lilac", {"A pale purple color"}},
                 {"kitten-tails", {}}});
}

// A plural answer held after its singular in a synset is clued by that synset only where the clue
// reads as plural (DUMPLINGS "Small balls..."): SOPS is no "Piece of solid food", and BOUNDS no
// "Boundary" either. A plural before its singular (CUSTOMS), a plurale tantum without one (TROUSERS)
// and a word ending in a doubled S (CANVASS) keep their gloss.
TEST(DefinitionCluesTest, APluralAnswerIsNotCluedByItsSingularsGloss) {
    const char* const nounData =
        "00000001 13 n 02 sop 0 sops 0 000 | piece of solid food for dipping in a liquid\n"
        "00000002 15 n 03 boundary 0 bound 0 bounds 0 000 | the line or plane indicating the limit or extent of "
        "something\n"
        "00000003 13 n 02 dumpling 0 dumplings 0 000 | small balls or strips of boiled or steamed dough\n"
        "00000004 21 n 02 customs 0 custom 0 000 | money collected under a tariff\n"
        "00000005 06 n 02 trousers 0 pants 0 000 | a garment extending from the waist to the knee or ankle\n"
        "00000006 06 n 02 canvas 0 canvass 0 000 | a heavy closely woven fabric\n"
        "00000007 06 n 01 ball 0 000 | a round object\n";
    const char* const nounIndex =
        "ball n 1 0 1 0 00000007\n"
        "bound n 1 0 1 0 00000002\n"
        "boundary n 1 0 1 0 00000002\n"
        "bounds n 1 0 1 1 00000002\n"
        "canvas n 1 0 1 0 00000006\n"
        "canvass n 1 0 1 0 00000006\n"
        "custom n 1 0 1 0 00000004\n"
        "customs n 1 0 1 0 00000004\n"
        "dumpling n 1 0 1 0 00000003\n"
        "dumplings n 1 0 1 0 00000003\n"
        "pants n 1 0 1 0 00000005\n"
        "sop n 1 0 1 0 00000001\n"
        "sops n 1 0 1 0 00000001\n"
        "trousers n 1 0 1 0 00000005\n";
    ExpectClues(ReadWordNetSample(nounData, nounIndex, "", ""),
                {{"sops", {}},
                 {"sop", {"Piece of solid food for dipping in a liquid"}},
                 {"bounds", {}},
                 {"dumplings", {"Small balls or strips of boiled or steamed dough"}},
                 {"customs", {"Money collected under a tariff"}},
                 {"trousers", {"A garment extending from the waist to the knee or ankle"}},
                 {"canvass", {"A heavy closely woven fabric"}}});
}

// Where the concordance met the answer in its main sense, a sense of another part it never met is
// clued only outside a subject field: BLISTER, met as the verb, is no botanist's swelling, while
// WELT keeps its plain noun.
TEST(DefinitionCluesTest, AnUnmetFieldSenseOfAnotherPartThanTheMetMainSenseGivesNoClue) {
    const char* const nounData =
        "00000001 20 n 01 blister 0 000 | (botany) a swelling on a plant similar to that on the skin\n"
        "00000002 08 n 01 welt 0 000 | a raised mark on the skin\n"
        "00000005 09 n 01 botany 0 000 | the study of plants\n";
    const char* const nounIndex =
        "blister n 1 0 1 0 00000001\n"
        "botany n 1 0 1 0 00000005\n"
        "welt n 1 0 1 0 00000002\n";
    const char* const verbData =
        "00000003 30 v 01 blister 0 000 00 | get blistered\n"
        "00000004 35 v 01 welt 0 000 00 | raise welts on\n";
    const char* const verbIndex =
        "blister v 1 0 1 1 00000003\n"
        "welt v 1 0 1 1 00000004\n";
    const char* const counts =
        "blister%2:30:00:: 1 4\n"
        "welt%2:35:00:: 1 4\n";
    ExpectClues(ReadWordNetSample(nounData, nounIndex, verbData, verbIndex, counts),
                {{"blister", {}}, {"welt", {"A raised mark on the skin"}}});
}

// A horse-drawn vehicle the concordance never met gives way to the answer's thing of the same kind
// outside that age (LORRY the truck); a word only for such a vehicle keeps it (HANSOM).
TEST(DefinitionCluesTest, AHorseDrawnSenseGivesWayToTheAnswersPresentDayThing) {
    const char* const nounData =
        "00000001 06 n 01 lorry 0 000 | a large low horse-drawn wagon without sides\n"
        "00000002 06 n 02 lorry 0 camion 0 000 | a large truck designed to carry heavy loads; usually without sides\n"
        "00000003 06 n 01 hansom 0 000 | a two-wheeled horse-drawn covered carriage\n";
    const char* const nounIndex =
        "camion n 1 0 1 0 00000002\n"
        "hansom n 1 0 1 0 00000003\n"
        "lorry n 2 0 2 0 00000001 00000002\n";
    ExpectClues(ReadWordNetSample(nounData, nounIndex, "", ""),
                {{"lorry", {"A large truck designed to carry heavy loads"}},
                 {"hansom", {"A two-wheeled horse-drawn covered carriage"}}});
}

// Examples after a colon that name the answer are cut where the words before the colon define it;
// a label before a colon is no definition, so such a gloss still gives no clue.
TEST(DefinitionCluesTest, ExamplesAfterAColonThatNameTheAnswerAreCut) {
    const char* const nounData =
        "00000001 05 n 01 cat 0 000 | feline mammal usually having thick soft fur and no ability to roar: "
        "domestic cats; wildcats\n"
        "00000002 13 n 01 plum_sauce 0 000 | for Chinese dishes: a sauce of plums\n";
    const char* const nounIndex =
        "cat n 1 0 1 0 00000001\n"
        "plum_sauce n 1 0 1 0 00000002\n";
    ExpectClues(ReadWordNetSample(nounData, nounIndex, "", ""),
                {{"cat", {"Feline mammal usually having thick soft fur and no ability to roar"}}, {"plum sauce", {}}});
}
