// libFuzzer target for the clue text file reader: the first byte picks the separator, the rest is
// read as a clue text file (in 1252, UTF-8 or UTF-16, as the file import decides); every row it
// gives is written out again and its answer must read back.
#include "cluemaint/ClueTextFile.h"
#include "platform/CodePage.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const char separators[] = {',', ':', '|', '\t', ' ', ';'};
    const char separator = separators[data[0] % sizeof separators];
    const platform::TextIn1252 text =
        platform::TextFromOutside(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    const ClueTextColumns columns{0, 1, 2, 3};
    const ClueTextImport imported = ImportClueText(std::string_view(text.text), separator, columns, 0,
                                                   [](const std::string& answer) { return answer; });
    (void)imported.Message();
    for (const KZDatabaseList::ClueRow& row : imported.rows) {
        if (separator == ' ') continue;  // a blank parts fields in runs: not every row reads back
        const std::string line = ExportClueLine(row, separator, columns);
        const std::vector<std::string> fields = SplitClueLine(line, separator);
        if (fields.empty() ? !row.entryFull.empty() : fields[0] != row.entryFull) __builtin_trap();
    }
    return 0;
}
