// The pattern compiler and matcher: the input is a word-search text, compiled as one pattern and
// as a combination, under both variable rules, and searched over a small dictionary of words
// with blanks, hyphens and repeated letters.
#include <cstddef>
#include <cstdint>
#include <string>

#include "DictionaryFuzzing.h"
#include "FuzzSupport.h"
#include "dictionary/DictionaryMaintainer.h"
#include "dictionary/KZDictionaryList.h"
#include "dictionary/MatchEngine.h"
#include "dictionary/PatternVariables.h"
#include "dictionary/RecordFileSource.h"

namespace {

// Longer texts only slow each run down.
constexpr std::size_t kLongestPattern = 1000;

constexpr const char* kWords =
    "ABBA\nABLE\nBALE\nCAB\nICE CREAM\nICE-CREAM\nICECREAM\nA-BC-D\nQUICK\nBROWN\nFOX\nJUMPS\nOVER\n"
    "LAZY\nDOGS\nSTOP\nPOTS\nTOPS\nWHIZ\nKEY\nABABABABABABABA\nMISSISSIPPI\nXYLOPHONE\nJUKEBOX\n";

KZDictionaryList& Dictionary() {
    static const KZDictionaryList::Handle list = [] {
        const std::string words = fuzz::WriteScratchFile("words.txt", kWords);
        const std::string path = fuzz::ScratchFolder() + "/patterns.kzd";
        RecordFileSource source(words);
        fuzz::Check(source.Build(LettersOnlyMap(), path, "pattern words", 1, 31, 100, false), "builder failed");
        auto made = KZDictionaryList::Create(path);
        fuzz::Check(made->IsValid(0), "the builder's dictionary is refused");
        return made;
    }();
    return *list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kLongestPattern) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    KZDictionaryList& list = Dictionary();
    for (const bool exclusive : {true, false}) {
        PatternVariablesExclusive = exclusive;
        for (const bool ignoreUnused : {false, true}) {
            MatchEngine engine;
            engine.Compile(&list, 0, text, ignoreUnused);
            std::string balance;
            if (engine.IsValid()) engine.AnagramBalance(balance);
        }
        fuzz::SearchDictionary(list, text);
    }
    PatternVariablesExclusive = true;
    return 0;
}
