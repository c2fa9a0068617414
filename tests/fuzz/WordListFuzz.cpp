// The dictionary builder's input: the bytes as a word list or record file, built as the
// program builds it; the dictionary it writes must load and stream.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "dictionary/DictionaryMaintainer.h"
#include "dictionary/InputEngine.h"
#include "dictionary/KZDictionaryList.h"
#include "dictionary/RecordFileSource.h"
#include "dictionary/WordRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = fuzz::WriteScratchFile("words.txt", data, size);
    const std::string output = fuzz::ScratchFolder() + "/built.kzd";
    for (const bool keepSorted : {false, true}) {
        RecordFileSource source(input);
        if (!source.Build(LettersOnlyMap(), output, "fuzz", 1, 31, 100, keepSorted)) continue;
        {
            auto list = KZDictionaryList::Create(output);
            fuzz::Check(list->IsValid(0), "a built dictionary is refused");
            InputEngine engine(list.get(), 0);
            for (int length = 1; length < list->LengthSlots(0); ++length) {
                if (!engine.Start(length)) continue;
                for (int ends = 0; ends < 2;)
                    if (engine.Next()[0] == WordRecord::kEnd) ++ends;
            }
        }
        KZDictionaryList::ReleaseAll();
    }
    return 0;
}
