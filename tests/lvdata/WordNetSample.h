#pragma once

#include "WordNet.h"

#include <sstream>

// A small WordNet read from the lines of its noun and verb files and of its count list, as the tests
// write them.
inline WordNet ReadWordNetSample(const char* nounData, const char* nounIndex, const char* verbData,
                                 const char* verbIndex, const char* counts = "") {
    WordNet wordnet;
    std::istringstream nounDataLines(nounData), nounIndexLines(nounIndex), verbDataLines(verbData),
        verbIndexLines(verbIndex);
    wordnet.ReadData(nounDataLines, 0);
    wordnet.ReadData(verbDataLines, 1);
    wordnet.ReadIndex(nounIndexLines, 0);
    wordnet.ReadIndex(verbIndexLines, 1);
    std::istringstream countLines(counts);
    wordnet.ReadCounts(countLines);
    return wordnet;
}

// Adds the lines of an adjective file and its index to a small WordNet.
inline void AddAdjectiveSample(WordNet& wordnet, const char* adjectiveData, const char* adjectiveIndex) {
    std::istringstream dataLines(adjectiveData), indexLines(adjectiveIndex);
    wordnet.ReadData(dataLines, 2);
    wordnet.ReadIndex(indexLines, 2);
}
