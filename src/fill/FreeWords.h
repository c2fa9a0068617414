#pragma once
#include <optional>

#include "dictionary/InputEngine.h"
#include "dictionary/KillList.h"
#include "dictionary/MatchEngineSet.h"

// Hands each word of the engine's current length to use, in streaming order: only words the
// pattern set accepts when there is a pattern, and none that the words in use bar.
template <class Use>
void ForEachFreeWord(InputEngine& engine, MatchEngineSet& set, bool patterned,
                     const std::optional<KZDictionaryKillList>& inUse, Use use) {
    constexpr unsigned char kEndCode = 255;
    for (;;) {
        // With a pattern a null word is a rejected one, and streaming goes on to the end mark.
        const unsigned char* word = patterned ? engine.NextMatching(set) : engine.Next();
        if (word == nullptr && !patterned) break;
        if (word == nullptr) continue;
        if (word[0] == kEndCode) break;
        if (inUse && inUse->Contains(word)) continue;
        use(word);
    }
}
