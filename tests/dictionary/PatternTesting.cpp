/*
 * Builds a small dictionary for each test and runs patterns against it, either on one word or over
 * the whole list. SetUp has to succeed first, because records and compiled engines both need the
 * open list_. Matches tries one compiled pattern on one record made by hand, while Search builds a
 * combination and streams the dictionary through it.
 */
#include "PatternTesting.h"

#include "DictionaryTesting.h"

#include "dictionary/InputEngine.h"
#include "dictionary/MatchEngineSet.h"
#include "dictionary/PatternVariables.h"

#include <cstring>

namespace testing_dictionary {

const std::vector<std::string>& PatternTest::Words() {
    static const std::vector<std::string> words = {
        "ABCD",  "ABXYCD", "ABBA",  "ABLE", "BALE", "CAB",  "ICE CREAM", "ICE-CREAM", "ICECREAM", "A-BC-D", "QUICK",
        "BROWN", "FOX",    "JUMPS", "OVER", "LAZY", "DOGS", "STOP",      "POTS",      "TOPS",     "WHIZ",   "KEY",
    };
    return words;
}

void PatternTest::SetUp() {
    // The flag outlives a single test, so it is set here and again in TearDown; a test that
    // changes it does not affect the next one.
    PatternVariablesExclusive = true;
    path_ = MakeTestFolder() + "/patterns.kzd";
    VectorSource source(WordRecords(WordList()));
    ASSERT_TRUE(BuildDictionary(source, path_));
    list_ = KZDictionaryList::Create(path_);
    ASSERT_TRUE(list_->IsValid(0));
    // A WordList of a test's own must still use all of A to Z, or the letter indexes no longer
    // equal the places in the alphabet.
    ASSERT_EQ(list_->AlphabetSize(0), 26);
}

void PatternTest::TearDown() {
    list_.reset();
    KZDictionaryList::ReleaseAll();
    PatternVariablesExclusive = true;
}

WordRecord PatternTest::Record(const std::string& text) const {
    WordRecord record{};
    std::size_t n = 0;
    for (char c : text) {
        const int index = list_->LetterIndex(0, static_cast<unsigned char>(c));
        // Characters without a letter index are left out of letters but stay in raw, so "A-BC-D"
        // gives four letters and then kEnd.
        if (index < 255) record.letters[n++] = static_cast<unsigned char>(index);
    }
    record.letters[n] = WordRecord::kEnd;
    std::memcpy(record.raw, text.c_str(), text.size() + 1);
    return record;
}

MatchEngine PatternTest::Compile(const std::string& pattern, bool ignoreUnusedPunctuation) {
    MatchEngine engine;
    engine.Compile(list_.get(), 0, pattern, ignoreUnusedPunctuation);
    return engine;
}

bool PatternTest::Matches(const std::string& pattern, const std::string& word, std::string* balance,
                          bool ignoreUnusedPunctuation) {
    MatchEngine engine = Compile(pattern, ignoreUnusedPunctuation);
    EXPECT_TRUE(engine.IsValid()) << pattern << ": status " << engine.Status();
    WordRecord record = Record(word);
    int n = 0;
    while (record.letters[n] != WordRecord::kEnd) ++n;
    // The length is counted in letters, not characters. A length that is not admitted returns
    // before balance is cleared, so the caller's string keeps its old content.
    if (!engine.Admits(n)) return false;
    engine.SetWordLength(n);
    const bool matched = engine.Match(record);
    if (balance) {
        balance->clear();
        engine.AnagramBalance(*balance);
    }
    return matched;
}

std::vector<std::string> PatternTest::Search(const std::string& text, int* gaveUp) {
    std::vector<std::string> found;
    if (gaveUp) *gaveUp = 0;
    MatchEngineSet set;
    EXPECT_EQ(set.Build(list_.get(), 0, text, 1, 31, false), 0) << text;
    InputEngine input(list_.get(), 0);
    for (int length = 1; length <= MatchEngine::kMaxLetters; ++length) {
        if (!set.SetWordLength(length) || !input.Start(length)) continue;
        // A null result is not the end, so the loop asks again. Each length is read until two end
        // records have come, and words after the first end are collected too.
        for (int ends = 0; ends < 2;) {
            const unsigned char* letters = input.NextMatching(set);
            if (!letters) continue;
            if (letters[0] == WordRecord::kEnd)
                ++ends;
            else
                found.push_back(input.RawText());
        }
        if (gaveUp) *gaveUp += input.GaveUp();
    }
    return found;
}

}  // namespace testing_dictionary
