// The RTF reader: every conversion the program makes of one outside text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ExerciseReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ExerciseReader(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
