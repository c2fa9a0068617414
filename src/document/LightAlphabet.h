#pragma once
#include "dictionary/KZDictionary.h"
#include "dictionary/KZDictionaryList.h"

// How the light texts ask a dictionary list about characters: only its first dictionary counts,
// and while that cannot be read every character is taken as it stands.
namespace light_alphabet {

inline bool FirstValid(const KZDictionaryList* list) {
    return list != nullptr && list->Count() > 0 && list->Refresh(0);
}

// The character's symbol code in dictionary i (a letter or a punctuation symbol it knows), or
// KZDictionaryList::Dictionary::kNoIndex.
inline int SymbolCode(const KZDictionaryList& list, int i, char character) {
    return list.DictionaryAt(i).AlphabetIndex(static_cast<unsigned char>(character));
}

inline bool HasSymbolCode(const KZDictionaryList& list, char character) {
    return SymbolCode(list, 0, character) != KZDictionaryList::Dictionary::kNoIndex;
}

}  // namespace light_alphabet
