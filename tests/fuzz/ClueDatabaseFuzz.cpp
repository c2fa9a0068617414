// The clue database (.lvc) reader: the file opened read-only as a crossword's clue database
// (information, a search, a random clue, the word list under quarantine), then the same file
// serving as a dictionary, converted and streamed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "clues/KZDatabaseList.h"
#include "dictionary/InputEngine.h"
#include "dictionary/KZDictionaryList.h"
#include "dictionary/WordRecord.h"

namespace {

void ReadAsClueDatabase(const std::string& path) {
    KZDatabaseList list;
    list.SetDatabases(path, true);
    std::string description;
    std::string error;
    int clues = 0;
    list.Info(0, description, nullptr, clues, error);
    std::vector<KZDatabaseList::ClueRow> rows;
    list.Search("*e*", "", rows, error);
    for (const KZDatabaseList::ClueRow& row : rows)
        for (int field = 0; field < 7; ++field) row.FieldText(field);
    KZDatabaseList::ClueRow row;
    list.RandomClue("CAT", 0, row, error);
    std::vector<std::string> lines;
    KZDatabaseList::WordListInfo info;
    list.WordList(0, {10, 10}, lines, info, error);
}

void ReadAsDictionary(const std::string& path) {
    auto list = KZDictionaryList::Create(path);
    std::string text;
    list->Info(0, text, KZDictionaryList::kFullInfo);
    if (!list->IsValid(0)) return;
    InputEngine engine(list.get(), 0);
    for (int length = 1; length < list->LengthSlots(0); ++length) {
        if (!engine.Start(length)) continue;
        for (int ends = 0; ends < 2;)
            if (engine.Next()[0] == WordRecord::kEnd) ++ends;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteScratchFile("fuzz.lvc", data, size);
    ReadAsClueDatabase(path);
    ReadAsDictionary(path);
    KZDictionaryList::ReleaseAll();
    return 0;
}
