#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// What every fuzz target shares: a scratch folder of the process's own (which also takes the
// settings file and the configuration folders, so that no run touches the user's), inputs written
// there as files for readers that take a path, and the trap for a broken promise.
namespace fuzz {

// The process's scratch folder, made on first use and removed when the process ends.
const std::string& ScratchFolder();

// Writes the bytes to the named file of the scratch folder, replacing it; returns its path.
std::string WriteScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size);
std::string WriteScratchFile(const std::string& name, std::string_view text);

// A reader refused what its own writer produced, or some other promise broke: ends the run
// with the reason, so that the fuzzer keeps the input.
[[noreturn]] void Trap(const std::string& reason);

inline void Check(bool promise, const char* reason) {
    if (!promise) Trap(reason);
}

}  // namespace fuzz
