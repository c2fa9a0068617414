#pragma once

#include <cstdio>
#include <string>

// A file written under a fresh, exclusively created name beside its target and renamed onto the
// target only when complete, so a failed or abandoned write never leaves a damaged target.
class ReplacementFile {
public:
    explicit ReplacementFile(const std::string& target);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    bool IsOpen() const { return stream_ != nullptr; }
    std::FILE* Stream() const { return stream_; }
    // Flushes, closes and renames onto the target; false (and the fresh file removed) on failure.
    bool Commit();

private:
    void Discard();

    std::string target_;
    std::string temporary_;
    std::FILE* stream_ = nullptr;
};

// A path as written in documents and lists ('\' or '/' between folders) in this system's form.
std::string PortablePath(const std::string& path);
