// libFuzzer target for the alphabet mapping file reader: any bytes as a .kzm file. A mapping it
// accepts never lets a line end or the string end stand for a letter.
#include "cluemaint/AlphabetMapping.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::array<unsigned char, 256> table{};
    int line = 0;
    if (ReadAlphabetMapping(in, table.data(), table.size(), line) && (table[0] || table['\n'] || table['\r']))
        __builtin_trap();
    if (line < 0) __builtin_trap();
    return 0;
}
