#pragma once
// A full disk in miniature for the running test: files may grow to a few kilobytes, and a write
// beyond that fails with "File too large" instead of ending the process, as it does in the
// programs. The limit and the signal's handling are restored when the object goes.
#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <string>

class FileSizeLimit {
public:
    static constexpr rlim_t kBytes = 4096;

    explicit FileSizeLimit(rlim_t bytes = kBytes) : previousSignal_(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // What the system says of a write past the limit.
    static std::string Reason() { return std::strerror(EFBIG); }

private:
    void (*previousSignal_)(int);
    rlimit previous_{};
};
