#pragma once

#include "WordNet.h"
#include "WordRules.h"

#include <string>
#include <vector>

// The word collections of the shipped dictionaries and the builder records made of them.

// Adds the WordNet lemmas of several words (blank- or hyphen-joined) whose every word the list
// already holds; returns how many were added.
std::size_t AddPhrases(WordList& list, const WordNet& wordnet, bool keepCapitals);

// The words and phrases of Core English: the common list without capitals, with its phrases.
WordList CoreEnglishWords(const std::string& commonList, const WordNet& wordnet);

// One builder record per word, no definitions.
std::vector<std::string> WordRecords(const std::vector<std::string>& words);

// One definition record per synset: its words that may ship, each with its sense number as the
// headword note ("bank++2"), then the part of speech and the gloss as the definition.
std::vector<std::string> DefinitionRecords(const WordNet& wordnet);
