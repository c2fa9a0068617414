#pragma once

#include "platform/Files.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

// A file written under a fresh, exclusively created name beside its target and renamed onto the
// target only when complete, so a failed or abandoned write never leaves a damaged target.
class ReplacementFile {
public:
    explicit ReplacementFile(const std::string& target);
    // The bytes as the whole target, or the target untouched; false when they could not be written.
    static bool WriteWhole(const std::string& target, std::string_view bytes);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    bool IsOpen() const { return stream_ != nullptr; }
    std::FILE* Stream() const { return stream_; }
    // Flushes, closes and renames onto the target; false (and the fresh file removed) on failure.
    bool Commit();

private:
    bool CloseStream();

    std::string target_;
    std::optional<platform::TemporaryFile> temporary_;
    std::FILE* stream_ = nullptr;
};
