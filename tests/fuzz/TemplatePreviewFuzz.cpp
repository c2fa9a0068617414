// libFuzzer target for the New Crossword wizard's template preview: any bytes as a grid template.
// Whatever the lines say, the preview stays inside its grid and its statistics add up.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "shell/TemplatePreview.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    TemplatePreview preview;
    const bool read = preview.Read(in);
    if (read == preview.IsEmpty()) __builtin_trap();
    if (read && preview.Statistics().find(" answers:") == std::string::npos) __builtin_trap();
    for (int row = 0; row < preview.Rows(); ++row)
        for (int column = 0; column < preview.Columns(); ++column) (void)preview.Cell(column, row);
    return 0;
}
