#include "platform/ReplacementFile.h"

// The write-whole-or-nothing file every save goes through: written beside its target under a fresh
// name and renamed over it only once complete, with the permissions a new file would have had.

#include "platform/Paths.h"

#include <unistd.h>

ReplacementFile::ReplacementFile(const std::string& target) : target_(target) {
    temporary_ =
        platform::TemporaryFile::Create(platform::FolderOfPath(target), "." + platform::FileNameOfPath(target) + ".");
    if (!temporary_) return;
    const int fd = ::dup(temporary_->Descriptor());
    stream_ = fd < 0 ? nullptr : ::fdopen(fd, "w+b");
    if (!stream_ && fd >= 0) ::close(fd);
}

ReplacementFile::~ReplacementFile() { CloseStream(); }

bool ReplacementFile::CloseStream() {
    if (!stream_) return false;
    const bool closed = std::fclose(stream_) == 0;
    stream_ = nullptr;
    return closed;
}

bool ReplacementFile::Commit() {
    if (!stream_) return false;
    // The fresh file is private; a dictionary gets the permissions of any new file.
    const int fd = ::fileno(stream_);
    const bool flushed = std::fflush(stream_) == 0 && temporary_->TakeNewFileMode() && ::fsync(fd) == 0;
    const bool closed = CloseStream() && temporary_->Close();
    if (!flushed || !closed || !platform::RenameFile(temporary_->Path(), target_)) return false;
    temporary_->Keep();
    return true;
}

bool ReplacementFile::WriteWhole(const std::string& target, std::string_view bytes) {
    ReplacementFile file(target);
    return file.IsOpen() && std::fwrite(bytes.data(), 1, bytes.size(), file.Stream()) == bytes.size() && file.Commit();
}
