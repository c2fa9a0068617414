// libFuzzer target for the crossword document reader of the clue harvest: any bytes as a
// document. Every row it gathers has answer letters and a clue, and keys stay unique.
#include "cluemaint/CrosswordHarvest.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CrosswordHarvest harvest(
        [](const std::string& answer) {
            std::string letters;
            for (const char c : answer)
                if (c >= 'A' && c <= 'Z') letters += c;
            return letters;
        },
        [](const std::string&, const std::string&, const std::string&, const std::string&) { return 1; });
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    harvest.ReadCrosswordText(text, "fuzz.lvm", 2);
    harvest.ReadCrosswordText(text, "again.lvm", 1);
    std::set<std::string> keys;
    for (const KZDatabaseList::ClueRow& row : harvest.Rows()) {
        if (row.entryLetters.empty() || row.entryClue.empty() || row.modified != 2) __builtin_trap();
        if (!keys.insert(row.entryLetters + '\n' + row.entryClue).second) __builtin_trap();
    }
    return 0;
}
