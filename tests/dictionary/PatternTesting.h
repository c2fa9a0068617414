#pragma once

#include "dictionary/KZDictionaryList.h"
#include "dictionary/MatchEngine.h"
#include "dictionary/WordRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testing_dictionary {

// A dictionary in which every letter A to Z occurs, so a letter's alphabet index is its place in
// the alphabet, with the words of the pattern tests.
class PatternTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    KZDictionaryList* List() { return list_.get(); }
    // A record of the word as the dictionary streams it: its letters and its text.
    WordRecord Record(const std::string& text) const;
    MatchEngine Compile(const std::string& pattern, bool ignoreUnusedPunctuation = false);
    // Whether the pattern accepts the word; "balance" receives the anagram balance text.
    bool Matches(const std::string& pattern, const std::string& word, std::string* balance = nullptr,
                 bool ignoreUnusedPunctuation = false);
    // The words of the dictionary that the combination accepts, in streaming order; "gaveUp"
    // receives how many words reached the matching step budget.
    std::vector<std::string> Search(const std::string& text, int* gaveUp = nullptr);

    static const std::vector<std::string>& Words();
    // The words the dictionary is built from; Words unless a test needs a list of its own.
    virtual std::vector<std::string> WordList() const { return Words(); }

    std::string path_;
    KZDictionaryList::Handle list_;
};

}  // namespace testing_dictionary
