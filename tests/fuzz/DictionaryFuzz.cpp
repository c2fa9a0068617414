// The .kzd reader: loading and Info, every list streamed with its annotations and definitions,
// the definitions of the first words looked up by text, and a pattern search.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "DictionaryFuzzing.h"
#include "FuzzSupport.h"
#include "dictionary/Definition.h"
#include "dictionary/InputEngine.h"
#include "dictionary/KZDictionaryDefinitionRetriever.h"
#include "dictionary/KZDictionaryList.h"

namespace {

// Limits the lookups by text, which come on top of the full streaming, to the first few words
// whatever the dictionary's size.
constexpr std::size_t kWordsLookedUp = 8;

// One Start serves both lists of a length: the engine gives the headwords up to an end record,
// then the extra words up to a second one. The kinds must therefore be looped in that order, or an
// index would be looked up in the wrong list.
void StreamEveryList(KZDictionaryList& list, std::vector<std::string>& firstWords) {
    InputEngine engine(&list, 0);
    KZDictionaryDefinitionRetriever retriever(list, 0);
    for (int length = 1; length < list.LengthSlots(0); ++length) {
        if (!engine.Start(length)) continue;
        for (const int kind : {KZDictionaryList::kHeadwordList, KZDictionaryList::kExtraWordList}) {
            while (engine.Next()[0] != WordRecord::kEnd) {
                if (firstWords.size() < kWordsLookedUp) firstWords.push_back(engine.RawText());
                engine.Annotation();
                const int k = engine.DefinitionIndex();
                // A negative index means the word has no definition to fetch.
                if (k < 0) continue;
                std::vector<std::uint32_t> offsets;
                list.DefinitionOffsets(0, true, length, k, kind, offsets);
                for (const std::uint32_t offset : offsets) {
                    Definition definition;
                    retriever.Retrieve(offset, definition);
                }
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteScratchFile("fuzz.kzd", data, size);
    {
        auto list = KZDictionaryList::Create(path);
        std::string info;
        // Info is also asked of a file that was refused, so that path gets exercised too;
        // everything after it needs a valid dictionary.
        list->Info(0, info, KZDictionaryList::kBasicInfo);
        if (list->IsValid(0)) {
            std::vector<std::string> words;
            StreamEveryList(*list, words);
            std::vector<Definition> definitions;
            // The words were collected while streaming, so each lookup starts from text the file
            // itself holds.
            for (const std::string& word : words) list->FindDefinitions(word, definitions);
            fuzz::SearchDictionary(*list, "*E*|?");
        }
    }
    KZDictionaryList::ReleaseAll();
    return 0;
}
