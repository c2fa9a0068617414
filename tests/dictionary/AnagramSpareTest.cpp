// Anagram parts shorter than the word leave letters to spare: those extra letters are free, and only
// an anagram longer than the word may go short of letters. Every pattern here is checked against a
// brute-force reading of the same rule over a fixture word list.

#include "PatternTesting.h"

#include "dictionary/PatternVariables.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <set>

namespace {

using testing_dictionary::PatternTest;

class AnagramSpareTest : public PatternTest {
protected:
    std::vector<std::string> WordList() const override {
        std::ifstream in(LV_FIXTURES_DIR + "/dictionary/anagram-words.txt");
        std::vector<std::string> words;
        for (std::string line; std::getline(in, line);) words.push_back(line);
        return words;
    }
};

using LetterCounts = std::array<int, 26>;

LetterCounts CountLetters(const std::string& word) {
    LetterCounts counts{};
    for (char c : word) ++counts[std::size_t(c - 'A')];
    return counts;
}

// How many letters of the anagram the word lacks.
int Shortfall(const std::string& word, const std::string& anagram) {
    const LetterCounts have = CountLetters(word);
    const LetterCounts want = CountLetters(anagram);
    int missing = 0;
    for (std::size_t k = 0; k < have.size(); ++k) missing += std::max(0, want[k] - have[k]);
    return missing;
}

int MostOfOneLetter(const std::string& word) {
    const LetterCounts counts = CountLetters(word);
    return *std::max_element(counts.begin(), counts.end());
}

// Whether some letter occurs twice and an S is left once that pair is taken.
bool PairLeavesAnS(const std::string& word) {
    const LetterCounts counts = CountLetters(word);
    for (char pair = 'A'; pair <= 'Z'; ++pair) {
        const int s = counts['S' - 'A'] - (pair == 'S' ? 2 : 0);
        if (counts[std::size_t(pair - 'A')] >= 2 && s >= 1) return true;
    }
    return false;
}

int DistinctLetters(const std::string& word) { return int(std::set<char>(word.begin(), word.end()).size()); }

TEST_F(AnagramSpareTest, PatternsAgreeWithABruteForceCount) {
    using Rule = std::function<bool(const std::string&)>;
    const struct {
        const char* pattern;
        Rule rule;
    } cases[] = {
        // Letters to spare: repeated letters and variables no longer fail for want of a shortfall.
        {";aas*", [](const std::string& w) { return Shortfall(w, "AAS") == 0; }},
        {";aers*", [](const std::string& w) { return Shortfall(w, "AERS") == 0; }},
        {";ss*", [](const std::string& w) { return Shortfall(w, "SS") == 0; }},
        {".....;aa", [](const std::string& w) { return w.size() == 5 && Shortfall(w, "AA") == 0; }},
        {"....;aas", [](const std::string& w) { return w.size() == 4 && Shortfall(w, "AAS") == 0; }},
        {";12*", [](const std::string& w) { return DistinctLetters(w) >= 2; }},
        {";11*", [](const std::string& w) { return MostOfOneLetter(w) >= 2; }},
        {";11s*", [](const std::string& w) { return PairLeavesAnS(w); }},
        // A one-letter word is shorter than the anagram and may go without the A.
        {"1*;1a*", [](const std::string& w) { return Shortfall(w, w.substr(0, 1) + "A") <= (w.size() == 1 ? 1 : 0); }},
        // Exact anagrams and anagrams longer than the word, where letters may be missing.
        {";aas", [](const std::string& w) { return w.size() == 3 && Shortfall(w, "AAS") == 0; }},
        {"...;aass", [](const std::string& w) { return w.size() == 3 && Shortfall(w, "AASS") <= 1; }},
        {"..;aass", [](const std::string& w) { return w.size() == 2 && Shortfall(w, "AASS") <= 2; }},
        {"..;11a", [](const std::string& w) { return w.size() == 2 && (Shortfall(w, "A") == 0 || w[0] == w[1]); }},
    };
    const std::vector<std::string> words = WordList();
    for (const auto& c : cases) {
        std::vector<std::string> expected;
        std::copy_if(words.begin(), words.end(), std::back_inserter(expected), c.rule);
        std::vector<std::string> found = Search(c.pattern);
        std::sort(expected.begin(), expected.end());
        std::sort(found.begin(), found.end());
        EXPECT_FALSE(expected.empty()) << c.pattern;
        EXPECT_EQ(found.size(), expected.size()) << c.pattern;
        EXPECT_EQ(found, expected) << c.pattern;
    }
}

}  // namespace
