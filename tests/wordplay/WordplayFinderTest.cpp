/*
 * Runs the wordplay search on small dictionaries built for each test and compares the rows it
 * finds. A test builds a dictionary file, opens it with Use, which also fills in the search input,
 * and then calls Find, which leaves its result in the shared rows member. Lines, Texts and
 * CountTreatment turn those rows into values that are easy to compare. The tests cover exact rows,
 * doubled words, the limits on pieces and rows, and answers from empty to very long.
 */
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "DictionaryTesting.h"
#include "dictionary/KZDictionaryList.h"
#include "wordplay/WordplayFinder.h"

using namespace testing_dictionary;

namespace {

const std::vector<std::string> kWords = {"cat",   "bat",  "tac",   "act",   "at",  "ta",  "a",    "heat", "eats",
                                         "meaty", "eat",  "tea",   "ate",   "he",  "the", "hat",  "ha",   "ah",
                                         "cast",  "acts", "chart", "beast", "bet", "be",  "pets", "sea",  "pat"};

class WordplayFinderTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The list is a member and outlives the test body, so it is let go here before all
        // dictionaries are released and their files deleted.
        list.reset();
        KZDictionaryList::ReleaseAll();
        std::filesystem::remove_all(folder);
    }

    std::string Build(const std::vector<std::string>& words, const std::string& name) {
        VectorSource source(WordRecords(words));
        const std::string path = folder + "/" + name;
        EXPECT_TRUE(BuildDictionary(source, path));
        return path;
    }

    // Must run before Find, since the input holds a plain pointer that is good only as long as the
    // list member keeps its dictionaries. The 26 single letters are added to the abbreviations,
    // and adding them again on a second call changes nothing.
    void Use(const std::string& spec) {
        list = KZDictionaryList::Create(spec);
        input.dictionaries = list.get();
        for (char c = 'A'; c <= 'Z'; ++c) input.abbreviations.insert(std::string(1, c));
    }

    int Find(const std::string& answer) { return WordplayFinder(input, answer, rows); }

    std::string folder = MakeTestFolder();
    KZDictionaryList::Handle list;
    WordplayFinderInput input;
    WordplayRows rows;
};

// One line per row: text|codes|treatment|pieces|order.
std::vector<std::string> Lines(const WordplayRows& rows) {
    std::vector<std::string> lines;
    for (const WordplayRow& row : rows.Rows()) {
        lines.push_back(row.text + "|" + row.codes + "|" + std::to_string(row.treatment) + "|" +
                        std::to_string(row.pieces) + "|" + std::to_string(row.order));
    }
    return lines;
}

std::vector<std::string> Texts(const WordplayRows& rows) {
    std::vector<std::string> texts;
    for (const WordplayRow& row : rows.Rows()) texts.push_back(row.text);
    return texts;
}

int CountTreatment(const WordplayRows& rows, int treatment) {
    return static_cast<int>(std::count_if(rows.Rows().begin(), rows.Rows().end(),
                                          [&](const WordplayRow& row) { return row.treatment == treatment; }));
}

TEST_F(WordplayFinderTest, GoldenRowsOfThreeLetterAnswers) {
    Use(Build(kWords, "words.kzd"));
    input.abbreviations.insert({"CA", "PS", "ST"});
    // The codes stand under the text character by character: e is a letter of a word, E a letter
    // to be deleted, b an abbreviation, n an indicator sign or word, and s a separator inside an
    // anagram. In "C + at" the codes are b for C, n for the plus and ee for at, with the spaces
    // left blank. Rows with fewer pieces come first, so C + A + T with three follows acts* with
    // two, although its treatment number is lower.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"CAT",
         {
             "tac<|eeen|0|1|1",
             "act*|eeen|1|1|2",
             "cast|eeEe|6|2|10",
             "chart|eEeEe|7|2|12",
             "C + at|b n ee|8|2|6",
             "C + ta<|b n een|8|2|7",
             "CA + T|bb n b|8|2|8",
             "bat with C for B|eee nnnn b nnn b|10|2|0",
             "eat with C for E|eee nnnn b nnn b|10|2|3",
             "hat with C for H|eee nnnn b nnn b|10|2|4",
             "pat with C for P|eee nnnn b nnn b|10|2|5",
             "acts*|eeeEn|13|2|11",
             "C + A + T|b n b n b|8|3|9",
             "T A C*|bsbsbn|14|3|-8126465",
         }},
        {"EAT",
         {
             "tea*|eeen|1|1|2",
             "ate*|eeen|1|1|3",
             "heat|Eeee|2|2|9",
             "eats|eeeE|4|2|10",
             "meaty|EeeeE|5|2|11",
             "E + at|b n ee|8|2|6",
             "E + ta<|b n een|8|2|7",
             "cat with E for C|eee nnnn b nnn b|10|2|0",
             "bat with E for B|eee nnnn b nnn b|10|2|1",
             "hat with E for H|eee nnnn b nnn b|10|2|4",
             "pat with E for P|eee nnnn b nnn b|10|2|5",
             "beast|EeeEe|6|3|12",
             "E + A + T|b n b n b|8|3|8",
             "T A E*|bsbsbn|14|3|-8126465",
         }},
    };
    for (const auto& [answer, expected] : cases) {
        SCOPED_TRACE(answer);
        EXPECT_EQ(Find(answer), static_cast<int>(expected.size()));
        EXPECT_EQ(Lines(rows), expected);
    }
}

TEST_F(WordplayFinderTest, GoldenRowsOfLongerAnswers) {
    Use(Build(kWords, "words.kzd"));
    input.abbreviations.insert({"CA", "PS", "ST"});
    // Only some rows are listed for each answer, so the test looks for each of them instead of
    // comparing the whole list. In PEATS the word eat stands unchanged inside P and S, which makes
    // it a container row, while tea and ate share one anagram row. "E + ta< in PS" reads ta
    // backwards to get AT, puts E before it and sets EAT inside PS, three pieces in all.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"HEAT",
         {"E in hat|b nn eee|9|2|7", "H + tea/ate*|b n eeeseeen|12|2|8", "A in the*|b nn eeen|12|2|9",
          "at/ta he*|eeseeseen|14|2|-16777220", "he T A*|eesbsbn|14|3|-12320770", "H + E + A + T|b n b n b n b|8|4|6"}},
        {"BEST",
         {"beast|eeEee|3|2|5", "be + ST|ee n bb|8|2|0", "S in bet|b nn eee|9|2|4", "T S E B*|bsbsbsbn|14|4|-1"}},
        {"PEATS",
         {"eat in PS|eee nn bb|9|2|4", "tea/ate* in PS|eeeseeen nn bb|11|2|9", "E + ta< in PS|b n een nn bb|9|3|7",
          "at/ta S E P*|eeseesbsbsbn|14|4|-4194306"}},
    };
    for (const auto& [answer, expected] : cases) {
        SCOPED_TRACE(answer);
        Find(answer);
        const std::vector<std::string> lines = Lines(rows);
        for (const std::string& line : expected) EXPECT_NE(std::ranges::find(lines, line), lines.end()) << line;
    }
    // The word standing unchanged in HEAT is a piece, never a one-word anagram of itself.
    Find("HEAT");
    const std::vector<std::string> texts = Texts(rows);
    EXPECT_EQ(std::ranges::find(texts, "H + eat/tea/ate*"), texts.end());
}

TEST_F(WordplayFinderTest, EveryTreatmentIsFound) {
    Use(Build(kWords, "words.kzd"));
    input.abbreviations.insert({"CA", "PS", "ST"});
    std::set<int> found;
    for (const char* answer : {"CAT", "EAT", "HEAT", "BEST", "PEATS"}) {
        Find(answer);
        for (const WordplayRow& row : rows.Rows()) found.insert(row.treatment);
    }
    EXPECT_EQ(found.size(), std::size_t(kWordplayTreatmentCount));
}

// Both files hold cat, tac, act, at, acts and chart, so a search that went through them separately
// would give the same texts twice.
TEST_F(WordplayFinderTest, DictionariesSharingWordsGiveNoDoubledRow) {
    const std::string first = Build(kWords, "first.kzd");
    const std::string second = Build({"cat", "tac", "act", "at", "acts", "chart", "scat"}, "second.kzd");
    Use(first);
    Find("CAT");
    std::vector<std::string> alone = Texts(rows);
    list.reset();
    // Dictionary paths are joined by a semicolon. Use also renews the pointer in the input, which
    // the reset above had left without its list.
    Use(first + ";" + second);
    Find("CAT");
    const std::vector<std::string> both = Texts(rows);
    EXPECT_EQ(std::set<std::string>(both.begin(), both.end()).size(), both.size());
    EXPECT_EQ(both.size(), alone.size() + 1);  // scat: the one word only the second has
    EXPECT_NE(std::ranges::find(both, "scat"), both.end());
}

TEST_F(WordplayFinderTest, MaxPiecesBoundsEveryTreatment) {
    Use(Build(kWords, "words.kzd"));
    for (const int maxPieces : {2, 4}) {
        SCOPED_TRACE(maxPieces);
        input.maxPieces = maxPieces;
        for (const char* answer : {"HEAT", "EAT", "PEATS"}) {
            Find(answer);
            for (const WordplayRow& row : rows.Rows()) EXPECT_LE(row.pieces, maxPieces) << row.text;
        }
    }
    input.maxPieces = 2;
    // meaty holds EAT between two letters to delete and is left out at this limit, while heat,
    // with one letter to delete, stays.
    Find("EAT");
    EXPECT_EQ(CountTreatment(rows, kEndsDeletion), 0);  // two letters over needs three pieces
    EXPECT_EQ(CountTreatment(rows, kHeadDeletion), 1);
    Find("HEAT");
    EXPECT_EQ(CountTreatment(rows, kMultipleAnagram), 1);  // at/ta he*: no one-letter word
    input.maxPieces = 4;
    // The five are at/ta with he, three rows that join one two-letter word (at/ta, he or ha/ah) to
    // two single letters, and the row of four single letters.
    Find("HEAT");
    EXPECT_EQ(CountTreatment(rows, kMultipleAnagram), 5);
}

TEST_F(WordplayFinderTest, MaxPiecesIsKeptWithinTwoToSix) {
    for (const auto& [given, kept] :
         std::vector<std::pair<int, int>>{{-1, 2}, {0, 2}, {2, 2}, {4, 4}, {6, 6}, {7, 6}, {1000, 6}}) {
        EXPECT_EQ(ClampMaxPieces(given), kept) << given;
    }
}

TEST_F(WordplayFinderTest, MultipleAnagramsStopAtTheRowLimit) {
    // Every four-letter choice from twenty distinct letters: billions of five-word anagrams.
    const std::string answer = "ABCDEFGHIJKLMNOPQRST";
    std::vector<std::string> words;
    for (int a = 0; a < 20; ++a)
        for (int b = a + 1; b < 20; ++b)
            for (int c = b + 1; c < 20; ++c)
                for (int d = c + 1; d < 20; ++d)
                    words.push_back({char('a' + a), char('a' + b), char('a' + c), char('a' + d)});
    // The loops give 4845 words, each with its letters in rising order. Five of them can use up
    // the twenty letters within the six pieces allowed, whereas four words and four single letters
    // would need eight. The answer also splits in order into abcd, efgh, ijkl, mnop and qrst, so
    // charades exist too.
    Use(Build(words, "choices.kzd"));
    input.maxPieces = 6;
    const int found = Find(answer);
    EXPECT_EQ(found, static_cast<int>(WordplayFinderInput::kRowLimit));
    EXPECT_GT(CountTreatment(rows, kCharade), 0);  // the rows found before the search remain
    EXPECT_GT(CountTreatment(rows, kMultipleAnagram), 0);
}

TEST_F(WordplayFinderTest, AnswersOfEveryLengthRunSafely) {
    Use(Build({"a", "i", "at", "cat", "scatter", "abcdefghijklmnopqrstuvwxyzabcde", "abcdefghij"}, "words.kzd"));
    EXPECT_EQ(Find(""), 0);
    EXPECT_EQ(Find("A"), 3);
    EXPECT_EQ(Lines(rows),
              (std::vector<std::string>{"at|eE|7|2|1", "cat|EeE|7|2|2", "i with A for I|e nnnn b nnn b|10|2|0"}));
    // This differs from the 31-letter word in the dictionary only in its last letter, F for E, so
    // one substitution turns that word into the answer.
    const std::string thirtyOne = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDF";
    EXPECT_GT(Find(thirtyOne), 0);  // one substitution at least
    EXPECT_EQ(Find(thirtyOne + "GHIJKLMNO"), 0);
    // Rows are found first so that the next search has something to clear: an answer that is too
    // long must not leave the old rows standing.
    Find("CAT");
    EXPECT_EQ(Find(std::string(40, 'A')), 0);
    EXPECT_EQ(rows.Count(), 0u);
}

// Letter k of the answer is compared with the letter at offset + 2k. CHART from 0 gives C, A, T at
// 0, 2 and 4; XCHAT from 1 gives C and A at 1 and 3 but has no position 5, so it fails.
TEST_F(WordplayFinderTest, AlternateLettersAreNeverReadPastTheWord) {
    const std::vector<std::tuple<std::string, std::string, std::size_t, bool>> cases = {
        {"CAT", "CHART", 0, true},  {"CAT", "XCHAT", 1, false},
        {"CAT", "XCXAXT", 1, true}, {"CAT", "XCXAX", 1, false},  // k = n - 1 from offset 1 would need a sixth letter
        {"", "", 0, true},
    };
    for (const auto& [answer, letters, offset, matches] : cases) {
        EXPECT_EQ(MatchesAlternateLetters(answer, letters, offset), matches) << answer << " " << letters;
    }
}

}  // namespace
