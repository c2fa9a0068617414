#include "platform/ReplacementFile.h"

// The write-whole-or-nothing file every save goes through: written beside its target under a fresh
// name and renamed over it only once complete, with the permissions a new file would have had. A
// target reached through symbolic links is the file they lead to.
// The stream writes through our own functions so that the system's reason for the first failed
// write (a full disk, a file size limit) is kept for the message, however the writer used stdio.

#include "platform/Paths.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <unistd.h>

namespace {

// Links followed at most, as the system follows them, before a chain is taken as a loop.
constexpr int kMostLinksFollowed = 40;

// The file a chain of symbolic links names: a save through a link replaces that file and keeps
// the link, so that every name by which the setter reaches the crossword still reaches it. A
// link whose file is missing names the file to make.
std::string FollowLinks(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path at(platform::SystemPath(path));
    std::error_code error;
    for (int hops = 0; hops < kMostLinksFollowed && fs::is_symlink(fs::symlink_status(at, error)); ++hops) {
        const fs::path target = fs::read_symlink(at, error);
        if (error) break;
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    return platform::PathFromSystem(at.string());
}

}  // namespace

ReplacementFile::ReplacementFile(const std::string& target) : target_(FollowLinks(target)) {
    temporary_ =
        platform::TemporaryFile::Create(platform::FolderOfPath(target_), "." + platform::FileNameOfPath(target_) + ".");
    if (!temporary_) {
        error_ = errno;
        return;
    }
    const cookie_io_functions_t functions{nullptr, WriteToFile, SeekInFile, nullptr};
    stream_ = ::fopencookie(this, "w+b", functions);
    if (!stream_) error_ = errno;
}

ReplacementFile::~ReplacementFile() { CloseStream(); }

// The C library takes the count returned as the bytes written: a refusal is a count short of the
// size (0 when nothing went), never a negative count, which its buffering would add to what it
// still has to write, reading past the writer's bytes.
ssize_t ReplacementFile::WriteToFile(void* cookie, const char* data, std::size_t size) {
    auto* file = static_cast<ReplacementFile*>(cookie);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t written = ::write(file->temporary_->Descriptor(), data + done, size - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (file->error_ == 0) file->error_ = written < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<std::size_t>(written);
    }
    return static_cast<ssize_t>(done);
}

int ReplacementFile::SeekInFile(void* cookie, off64_t* offset, int whence) {
    auto* file = static_cast<ReplacementFile*>(cookie);
    const off64_t reached = ::lseek64(file->temporary_->Descriptor(), *offset, whence);
    if (reached < 0) return -1;
    *offset = reached;
    return 0;
}

bool ReplacementFile::CloseStream() {
    if (!stream_) return false;
    const bool closed = std::fclose(stream_) == 0;
    stream_ = nullptr;
    return closed;
}

bool ReplacementFile::Failed(bool succeeded) {
    if (!succeeded && error_ == 0) error_ = errno;
    return !succeeded;
}

bool ReplacementFile::Commit() {
    if (!stream_) return false;
    // A write that failed before may have been dropped from the buffer, leaving the flush nothing
    // to fail on; and a writer that went back to mend its start cleared the stream's own mark of it.
    if (error_ != 0 || std::ferror(stream_) != 0 || Failed(std::fflush(stream_) == 0)) return false;
    // The fresh file is private; a dictionary gets the permissions of any new file.
    if (Failed(temporary_->TakeNewFileMode()) || Failed(::fsync(temporary_->Descriptor()) == 0)) return false;
    if (Failed(CloseStream()) || Failed(temporary_->Close())) return false;
    if (Failed(platform::RenameFile(temporary_->Path(), target_))) return false;
    temporary_->Keep();
    return true;
}

std::string ReplacementFile::Failure() const { return error_ == 0 ? std::string() : std::strerror(error_); }

bool ReplacementFile::WriteWhole(const std::string& target, std::string_view bytes, std::string* failure) {
    ReplacementFile file(target);
    const bool written =
        file.IsOpen() && std::fwrite(bytes.data(), 1, bytes.size(), file.Stream()) == bytes.size() && file.Commit();
    if (!written && failure != nullptr) *failure = file.Failure();
    return written;
}

std::string FileNotWrittenMessage(const std::string& path, const std::string& what, const std::string& failure) {
    return path + "\n\n" + what + (failure.empty() ? "." : ": " + failure + ".");
}
