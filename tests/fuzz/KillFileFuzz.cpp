// Kill files: the file named by a document is read; a user's change writes it back, and the
// list read from what was written must hold the same words.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "FuzzSupport.h"
#include "dictionary/KillList.h"

namespace {

std::set<std::string> Words(KillList& list) {
    std::set<std::string> words;
    list.Rewind();
    while (const char* word = list.Next()) words.insert(word);
    return words;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteScratchFile("kill.txt", data, size);
    KillListWindows list;
    list.ApplyKillLine("OWN");
    list.ApplyKillFileLine(path);
    if (list.TakeStatus() != KillList::kFine) return 0;
    list.Reload();
    list.Add("ADDED");
    list.Flush();
    if (list.TakeStatus() != KillList::kFine) return 0;
    KillListWindows again;
    again.ApplyKillFileLine(path);
    fuzz::Check(again.TakeStatus() == KillList::kFine, "a written kill file is refused");
    fuzz::Check(Words(again) == Words(list), "a written kill file reads back other words");
    return 0;
}
