// Kill files: the file named by a document is read; a user's change writes it back, and the
// list read from what was written must hold the same words. A file the list refuses, for whatever
// reason, must come through the change byte for byte.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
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

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void KillAWord(KillList& list) {
    list.Reload();
    list.Add("ADDED");
    list.Flush();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteScratchFile("kill.txt", data, size);
    KillListWindows list;
    list.ApplyKillLine("OWN");
    list.ApplyKillFileLine(path);
    if (list.TakeStatus() != KillList::kFine) {
        KillAWord(list);
        fuzz::Check(FileBytes(path) == std::string(reinterpret_cast<const char*>(data), size),
                    "a refused kill file was written");
        return 0;
    }
    KillAWord(list);
    if (list.TakeStatus() != KillList::kFine) return 0;
    KillListWindows again;
    again.ApplyKillFileLine(path);
    fuzz::Check(again.TakeStatus() == KillList::kFine, "a written kill file is refused");
    fuzz::Check(Words(again) == Words(list), "a written kill file reads back other words");
    return 0;
}
