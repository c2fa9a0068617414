// libFuzzer target for the ipuz reader: any bytes as an ipuz file. The reader answers with a result
// bit (or, for warnings, bits); a grid it accepts is numbered, lettered and written out again.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "document/Grid.h"
#include "document/HeadlessGridView.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Grid grid;
    HeadlessGridView view(&grid);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const int result = grid.ReadIpuz(in);
    // A failure comes alone; the warnings may come together.
    constexpr int kFailures = Grid::JsonError | Grid::IpuzError;
    constexpr int kWarnings = Grid::UnrecognisedParts | Grid::ReplacedText;
    if ((result & ~(kFailures | kWarnings)) != 0) __builtin_trap();
    if ((result & kFailures) != 0 && result != Grid::JsonError && result != Grid::IpuzError) __builtin_trap();
    if ((result & (Grid::JsonError | Grid::IpuzError)) == 0) {
        grid.Refresh();
        std::string text;
        grid.WriteIpuz(view, text);
    }
    return 0;
}
