// libFuzzer target for the ipuz reader: any bytes as an ipuz file. The reader answers with a result
// bit; a grid it accepts is numbered, lettered and written out again.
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
    if (result != 0 && result != Grid::JsonError && result != Grid::IpuzError && result != Grid::UnrecognisedParts)
        __builtin_trap();
    if ((result & (Grid::JsonError | Grid::IpuzError)) == 0) {
        grid.Refresh();
        std::string text;
        grid.WriteIpuz(view, text);
    }
    return 0;
}
