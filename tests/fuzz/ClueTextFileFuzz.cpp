// libFuzzer target for the clue text file reader: the first byte picks the separator, the rest is
// read as a clue text file; every row it gives is written out again and its answer must read back.
#include "cluemaint/ClueTextFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const char separators[] = {',', ':', '|', '\t', ' ', ';'};
    const char separator = separators[data[0] % sizeof separators];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const ClueTextColumns columns{0, 1, 2, 3};
    const ClueTextImport imported =
        ImportClueText(text, separator, columns, 0, [](const std::string& answer) { return answer; });
    (void)imported.Message();
    for (const KZDatabaseList::ClueRow& row : imported.rows) {
        if (separator == ' ') continue;  // a blank parts fields in runs: not every row reads back
        const std::string line = ExportClueLine(row, separator, columns);
        const std::vector<std::string> fields = SplitClueLine(line, separator);
        if (fields.empty() ? !row.entryFull.empty() : fields[0] != row.entryFull) __builtin_trap();
    }
    return 0;
}
