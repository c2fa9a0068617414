#include "DefinitionClues.h"
#include "WordNet.h"
#include "WordNetSample.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// A few synsets in WordNet's own line forms, with a licence line and damaged lines among them.
const char* const kNounData =
    "  1 This software and database is being provided to you\n"
    "00000001 14 n 02 bank 0 depository_financial_institution 0 000 | a financial institution that accepts "
    "deposits; \"he cashed a check at the bank\"\n"
    "00000002 17 n 01 bank 0 001 @ 00000001 n 0000 | sloping land (especially the slope beside a body of "
    "water)\n"
    "00000003 13 n 01 ice_cream 0 000 | frozen dessert containing cream and sugar and flavoring\n"
    "00000004 05 n 01 cat 0 000 | feline mammal usually having thick soft fur\n"
    "00000005 05 n 01 cat 0 000 | a cat of the kind that lives in houses\n"
    "00000006 05 n 05 onlyone 0 000 | a line that names more words than it holds\n"
    "00000007 05 n zz bad 0 000 | a count that is no number\n"
    "00000008 05 n 01 nogloss 0 000\n"
    "\n"
    "garbage\n";
const char* const kNounIndex =
    "  1 This software and database is being provided to you\n"
    "bank n 2 1 @ 2 1 00000002 00000001\n"
    "depository_financial_institution n 1 0 1 0 00000001\n"
    "ice_cream n 1 0 1 0 00000003\n"
    "cat n 2 0 2 0 00000004 00000005\n"
    "short n 3 0 3 0 00000004\n"
    "unknown n 1 0 1 0 99999999\n";
const char* const kVerbData = "00000009 40 v 01 bank 0 000 00 | tip laterally\n";
const char* const kVerbIndex = "bank v 1 0 1 0 00000009\n";
// How often the concordance met BANK in its senses: a second and third clue need a sense met often.
const char* const kCounts =
    "bank%1:14:00:: 2 20\n"
    "bank%1:17:01:: 1 25\n"
    "bank%2:38:00:: 1 4\n";

WordNet Sample() { return ReadWordNetSample(kNounData, kNounIndex, kVerbData, kVerbIndex, kCounts); }

TEST(WordNetTest, DamagedLinesAreSkippedAndCounted) {
    const WordNet wordnet = Sample();
    EXPECT_EQ(wordnet.Synsets().size(), 6u);
    // Five data lines (too few words, a count that is no number, no gloss, the empty line, garbage)
    // and one
    // index line whose offsets do not match its count.
    EXPECT_EQ(wordnet.SkippedLines(), 6u);
    EXPECT_TRUE(wordnet.Senses("unknown").empty());
}

TEST(WordNetTest, SensesAreNumberedInWordNetsOrderAcrossPartsOfSpeech) {
    const WordNet wordnet = Sample();
    const std::vector<WordNet::Sense> senses = wordnet.Senses("Bank");
    ASSERT_EQ(senses.size(), 3u);
    EXPECT_EQ(senses[0].synset->gloss, "sloping land (especially the slope beside a body of water)");
    EXPECT_EQ(senses[2].synset->part, 1);
    EXPECT_EQ(senses[2].number, 3);
    EXPECT_EQ(wordnet.SenseNumber("bank", *senses[1].synset), 2);
    EXPECT_EQ(senses[1].synset->words, (std::vector<std::string>{"bank", "depository financial institution"}));
    EXPECT_EQ(wordnet.Senses("ice cream").size(), 1u);
}

TEST(WordNetTest, CluesAreTheDefiningPartsOfGlossesThatDoNotGiveTheAnswerAway) {
    const WordNet wordnet = Sample();
    const WordExclusion nothingExcluded(wordnet, {});
    EXPECT_EQ(DefinitionClues("bank", wordnet, nothingExcluded),
              (std::vector<std::string>{"Sloping land (especially the slope beside a body of water)",
                                        "A financial institution that accepts deposits", "Tip laterally"}));
    // The second gloss of "cat" holds the word itself.
    EXPECT_EQ(DefinitionClues("cat", wordnet, nothingExcluded),
              std::vector<std::string>{"Feline mammal usually having thick soft fur"});
    EXPECT_TRUE(DefinitionClues("nothing", wordnet, nothingExcluded).empty());
}

TEST(WordNetTest, ALineOfAnyLengthIsReadWhole) {
    WordNet wordnet;
    const std::string gloss(200000, 'g');
    std::istringstream data("00000001 05 n 01 long 0 000 | " + gloss + "\n");
    wordnet.ReadData(data, 0);
    ASSERT_EQ(wordnet.Synsets().size(), 1u);
    EXPECT_EQ(wordnet.Synsets()[0].gloss, gloss);
}

// Derivation pointers in WordNet's form, word to word: FIERINESS to FIERY to FIRE, FLAUTIST (the
// synset's second word) to FLUTE, and SEVERITY to BAD, a word of the same meaning, not one made from
// it. The last pointers name a word the target does not hold and a synset that is not there.
const char* const kDerivedNouns =
    "00000100 07 n 01 fieriness 0 001 + 00000300 a 0101 | the heat or the color of fire\n"
    "00000200 22 n 01 fire 0 001 + 00000300 a 0101 | the event of something burning\n"
    "00000400 18 n 02 flutist 0 flautist 0 001 + 00000500 n 0201 | someone who plays the flute\n"
    "00000500 06 n 01 flute 0 001 + 00000400 n 0102 | a high-pitched woodwind instrument\n"
    "00000600 07 n 01 severity 0 004 + 00000700 a 0101 + 00000800 a 0101 + 00000800 a 0109 + 00000999 a 0101 | "
    "something hard to endure\n";
const char* const kDerivedAdjectives =
    "00000300 00 s 01 fiery 0 002 + 00000100 n 0101 + 00000200 n 0101 | like or suggestive of fire\n"
    "00000700 00 a 01 severe 0 001 + 00000600 n 0101 | intensely or extremely bad\n"
    "00000800 00 a 01 bad 0 001 + 00000600 n 0101 | having undesirable or negative qualities\n";
const char* const kDerivedNounIndex =
    "fieriness n 1 0 1 0 00000100\n"
    "fire n 1 0 1 0 00000200\n"
    "flutist n 1 0 1 0 00000400\n"
    "flautist n 1 0 1 0 00000400\n"
    "flute n 1 0 1 0 00000500\n"
    "severity n 1 0 1 0 00000600\n";
const char* const kDerivedAdjectiveIndex =
    "fiery a 1 0 1 0 00000300\n"
    "severe a 1 0 1 0 00000700\n"
    "bad a 1 0 1 0 00000800\n";
const char* const kExceptions = "mice mouse\nteeth tooth\r\nsold sell\nbetter good well\nis is\nlonely\n";

WordNet DerivedSample() {
    WordNet wordnet;
    std::istringstream nouns(kDerivedNouns), adjectives(kDerivedAdjectives), nounIndex(kDerivedNounIndex),
        adjectiveIndex(kDerivedAdjectiveIndex), exceptions(kExceptions);
    constexpr int kNoun = 0;
    constexpr int kAdjective = 2;
    wordnet.ReadData(nouns, kNoun);
    wordnet.ReadData(adjectives, kAdjective);
    wordnet.ReadIndex(nounIndex, kNoun);
    wordnet.ReadIndex(adjectiveIndex, kAdjective);
    wordnet.ReadExceptions(exceptions);
    return wordnet;
}

using Words = std::vector<std::string>;

TEST(WordNetTest, IrregularFormsServeBothWays) {
    const WordNet wordnet = DerivedSample();
    EXPECT_EQ(wordnet.IrregularForms("mice"), Words{"mouse"});
    EXPECT_EQ(wordnet.IrregularForms("mouse"), Words{"mice"});
    EXPECT_EQ(wordnet.IrregularForms("tooth"), Words{"teeth"});
    EXPECT_EQ(wordnet.IrregularForms("sell"), Words{"sold"});
    EXPECT_EQ(wordnet.IrregularForms("better"), (Words{"good", "well"}));
    EXPECT_EQ(wordnet.IrregularForms("well"), Words{"better"});
    EXPECT_TRUE(wordnet.IrregularForms("is").empty()) << "a form that is its own base adds nothing";
    EXPECT_EQ(wordnet.SkippedLines(), 1u) << "a line without its base";
}

TEST(WordNetTest, DerivedWordsAreTwoPointersAwayAndKeepTheWordsOpening) {
    const WordNet wordnet = DerivedSample();
    EXPECT_EQ(wordnet.DerivedWords("fieriness"), (Words{"fiery", "fire"}));
    EXPECT_EQ(wordnet.DerivedWords("fire"), (Words{"fiery", "fieriness"}));
    EXPECT_EQ(wordnet.DerivedWords("flautist"), Words{"flute"});
    EXPECT_TRUE(wordnet.DerivedWords("flutist").empty()) << "the pointer leaves from the synset's other word";
    EXPECT_EQ(wordnet.DerivedWords("severe"), Words{"severity"});
    EXPECT_TRUE(wordnet.DerivedWords("unknown").empty());
}

// A word derived directly keeps only the word's first letter (DEATH and DIE, not SEVERITY and BAD),
// and a phrase gives its words that keep it (BE BORN gives BORN).
TEST(WordNetTest, ADirectlyDerivedWordKeepsTheFirstLetterAndAPhraseGivesItsWords) {
    const WordNet wordnet = ReadWordNetSample(
        "00000010 28 n 01 death 0 001 + 00000020 v 0101 | the event of dying\n"
        "00000030 28 n 01 birth 0 001 + 00000040 v 0101 | the event of being born\n",
        "birth n 1 0 1 0 00000030\ndeath n 1 0 1 0 00000010\n",
        "00000020 30 v 01 die 0 001 + 00000010 n 0101 00 | pass from physical life\n"
        "00000040 30 v 01 be_born 0 001 + 00000030 n 0101 00 | come into existence through birth\n",
        "be_born v 1 0 1 0 00000040\ndie v 1 0 1 0 00000020\n");
    EXPECT_EQ(wordnet.DerivedWords("death"), Words{"die"});
    EXPECT_EQ(wordnet.DerivedWords("die"), Words{"death"});
    EXPECT_EQ(wordnet.DerivedWords("birth"), Words{"born"});
}

// The count list keys a sense by its lemma, the part its synset type names (5, a satellite, is an
// adjective) and its number within that part; a line that names no sense is skipped and counted.
TEST(WordNetTest, TheCountListGivesEachSenseHowOftenTheConcordanceMetIt) {
    WordNet wordnet = Sample();
    const std::vector<WordNet::Sense> senses = wordnet.Senses("bank");
    ASSERT_EQ(senses.size(), 3u);
    EXPECT_EQ(senses[0].tags, 25);
    EXPECT_EQ(senses[1].tags, 20);
    EXPECT_EQ(senses[2].tags, 4);
    EXPECT_EQ(wordnet.Senses("cat")[0].tags, 0) << "a sense the list leaves out was never met";
    const std::size_t skipped = wordnet.SkippedLines();
    std::istringstream damaged(
        "cat%1:05:00:: 2 7\r\n"
        "cat%1:05:00:: 3 7\n"
        "cat%1:05:00:: 0 7\n"
        "cat%9:05:00:: 1 7\n"
        "cat%1:05:00:: x 7\n"
        "cat%1:05:00:: 1\n"
        "%1:05:00:: 1 7\n"
        "cat% 1 7\n"
        "nopercent 1 7\n"
        "unknown%1:05:00:: 1 7\n");
    wordnet.ReadCounts(damaged);
    EXPECT_EQ(wordnet.SkippedLines(), skipped + 9);
    EXPECT_EQ(wordnet.Senses("cat")[1].tags, 7);
}

}  // namespace
