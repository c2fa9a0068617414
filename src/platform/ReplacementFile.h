#pragma once

#include "platform/Files.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

// A file written under a fresh, exclusively created name beside its target and renamed onto the
// target only when complete, so a failed or abandoned write never leaves a damaged target.
class ReplacementFile {
public:
    explicit ReplacementFile(const std::string& target);
    // The bytes as the whole target, or the target untouched; false when they could not be written,
    // with the reason in failure when one is given.
    static bool WriteWhole(const std::string& target, std::string_view bytes, std::string* failure = nullptr);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    bool IsOpen() const { return stream_ != nullptr; }
    std::FILE* Stream() const { return stream_; }
    // Flushes, closes and renames onto the target; false (and the fresh file removed) on failure,
    // also when any earlier write to the stream failed.
    bool Commit();
    // Why the file could not be made, written or put in place, in the system's words ("No space
    // left on device"); empty while the system reported nothing wrong.
    std::string Failure() const;

private:
    static ssize_t WriteToFile(void* cookie, const char* data, std::size_t size);
    static int SeekInFile(void* cookie, off64_t* offset, int whence);
    bool CloseStream();
    bool Failed(bool succeeded);

    std::string target_;
    std::optional<platform::TemporaryFile> temporary_;
    std::FILE* stream_ = nullptr;
    int error_ = 0;
};

// The text a writer shows when a file could not be written: the file, then what went wrong and,
// where the system said, why.
std::string FileNotWrittenMessage(const std::string& path, const std::string& what, const std::string& failure);
