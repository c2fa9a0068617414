#pragma once
#include <string>

#include "dictionary/InputEngine.h"
#include "dictionary/KZDictionaryList.h"
#include "dictionary/MatchEngine.h"
#include "dictionary/MatchEngineSet.h"
#include "dictionary/WordRecord.h"

namespace fuzz {

// Searches dictionary 0 of the list with a pattern combination as the word search does, length
// by length; returns how many words matched.
inline int SearchDictionary(KZDictionaryList& list, const std::string& text) {
    MatchEngineSet set;
    if (set.Build(&list, 0, text, 1, MatchEngine::kMaxLetters, false) != 0) return 0;
    InputEngine input(&list, 0);
    int found = 0;
    for (int length = 1; length <= MatchEngine::kMaxLetters; ++length) {
        if (!set.SetWordLength(length) || !input.Start(length)) continue;
        for (int ends = 0; ends < 2;) {
            const unsigned char* letters = input.NextMatching(set);
            if (letters == nullptr) continue;
            if (letters[0] == WordRecord::kEnd)
                ++ends;
            else
                ++found;
        }
    }
    return found;
}

}  // namespace fuzz
