#pragma once

#include "WordNet.h"

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

// Which words stay out of the shipped fill dictionaries and clues: the slurs and obscenities.
// WordNet marks senses with the usage domains of vulgarisms, ethnic slurs and disparagement; a
// lemma all of whose senses carry such a mark is left out, with its inflections and the phrases
// made from it, unless the form or phrase is a word of its own that WordNet gives an unmarked
// sense (SCREWING is SCREW's form, JERRY-BUILT a word). The reviewed list adds what WordNet does
// not mark; its words and any phrase holding one are left out whatever else they mean.
class WordExclusion {
public:
    WordExclusion(const WordNet& wordnet, const std::vector<std::string>& reviewed);

    bool Excludes(const std::string& word) const;
    // The sense carries one of the marks for the lemma.
    bool IsMarked(const WordNet::Sense& sense, const std::string& lemma) const;
    // The text holds a word that is left out.
    bool HoldsExcludedWord(const std::string& text) const;

private:
    // The lemma has a sense of the part of speech (or any), one without a mark when unmarked.
    bool HasSense(const std::string& key, int part, bool unmarked) const;
    // A word of its own with an unmarked sense, or a form of one that is not reviewed.
    bool IsKept(const std::string& key) const;
    // A reviewed word, or a form of one that is not kept.
    bool IsReviewedForm(const std::string& key) const;
    // A lemma marked in every sense, or a form of one, that is not kept.
    bool IsMarkedForm(const std::string& key) const;

    const WordNet& wordnet_;
    std::set<const WordNet::Synset*> terms_;  // the usage terms that mark
    std::set<std::string> reviewed_;          // lemma keys
    std::set<std::string> allMarked_;         // lemma keys
    mutable std::unordered_map<std::string, bool> glossWordVerdicts_;
};

// The reviewed list: one word or phrase a line; blank lines and lines opening with '#' are
// skipped. False when the file cannot be read.
bool ReadReviewedList(const std::string& path, std::vector<std::string>& words);
