// Fuzz target of the reference table reader: the bytes are read as a table file, unfiltered and
// filtered by the key of its fourth line, and the rows are sorted by each column in both
// directions.
#include "wordplay/ReferenceTable.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ReferenceTable table;
    std::istringstream whole(text);
    table.Load(whole, "");
    const std::string key = table.rows.empty() || table.rows.front().empty() ? "A" : table.rows.front().front();
    std::istringstream filtered(text);
    table.Load(filtered, key);
    for (int column = 0; column <= static_cast<int>(table.columns.size()); ++column) {
        table.OnColumnClick(column);
        table.OnColumnClick(column);
    }
    return 0;
}
