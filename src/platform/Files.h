#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/CodePage.h"

namespace platform {

// Paths taken and given here are in the system's text (1252, either separator on input).

// A point in time as settings and documents store it: 100-nanosecond steps since 1601-01-01 UTC.
using FileTime = std::uint64_t;

inline constexpr FileTime kFileTimeTicksPerSecond = 10'000'000;
inline constexpr FileTime kUnixEpochFileTime = 116'444'736'000'000'000;

// Times before 1601 give 0.
FileTime FileTimeFromUnix(std::int64_t seconds, std::int64_t nanoseconds);
FileTime CurrentFileTime();

enum class FileTimeKind { Creation, LastWrite };

// The creation time is the file system's birth time where it keeps one, else the last-write
// time. Linux offers no way to set a creation time, so nothing here sets one.
std::optional<FileTime> ReadFileTime(std::string_view path, FileTimeKind kind);

bool FileExists(std::string_view path);  // anything but a folder
bool FolderExists(std::string_view path);
// The path itself when a file is there; else the first file (in byte order) beside it whose name
// differs from the path's only in the letter case of its extension, as on a file system that
// ignores letter case; else the path itself.
std::string PathWithExtensionAsFound(std::string_view path);
// A chain of symbolic links that comes back on itself: the name is there, but leads to nothing.
bool IsSymbolicLinkLoop(std::string_view path);
// Why such a name is no file the program can use, as every reader tells it.
inline constexpr const char* kSymbolicLinkLoopReason = "it is a symbolic link that leads back to itself, not to a file";
bool RemoveFile(std::string_view path);
bool RenameFile(std::string_view from, std::string_view to);  // replaces an existing target

// Every program that writes files calls this first: a write past the user's file size limit then
// fails as one on a full disk does, with a reason the writer reports ("File too large"), instead
// of the system ending the program with the file half written.
void TakeFileSizeLimitAsWriteFailure();

// A text file from outside the system read whole, in 1252 (TextFromOutside decides what it was
// written in); nullopt when it cannot be read. The lines that lost characters are numbered as the
// reader ends its lines.
std::optional<TextIn1252> ReadOutsideTextFile(std::string_view path, LineEnds ends = LineEnds::LineFeeds);

// A file made under a fresh name that no other file had (never a guessed name), removed again
// when the object goes unless Keep() was called.
class TemporaryFile {
public:
    // A new empty file named prefix + six random characters in the folder (empty: the current
    // folder), open for reading and writing; nullopt when it cannot be made. A prefix too long
    // for the folder's names is cut short.
    static std::optional<TemporaryFile> Create(std::string_view folder, std::string_view prefix);
    // The same with folder and prefix named as the operating system names them.
    static std::optional<TemporaryFile> CreateInSystemFolder(const std::string& folder, std::string_view prefix);

    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&& other) noexcept;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile();

    int Descriptor() const { return fd_; }
    std::string Path() const;  // the system's text
    const std::string& SystemPath() const { return systemPath_; }
    bool Close();  // false when the close reports an error
    // The permissions any new file gets under the umask, in place of the private ones the file
    // was made with: for a file that takes its target's name; false when they cannot be set.
    bool TakeNewFileMode();
    void Keep() { keep_ = true; }  // the name now belongs to the caller

private:
    TemporaryFile(int fd, std::string systemPath) : fd_(fd), systemPath_(std::move(systemPath)) {}
    void Release();

    int fd_ = -1;
    std::string systemPath_;
    bool keep_ = false;
};

// The running program's file (empty when it cannot be found).
std::string ExecutablePath();

// $XDG_CONFIG_HOME, else $HOME/.config; no trailing separator; empty when neither is known.
std::string UserConfigFolder();

// The user's documents folder (XDG_DOCUMENTS_DIR from the environment or from user-dirs.dirs,
// else $HOME/Documents when it exists); no trailing separator; empty when there is none.
std::string UserDocumentsFolder();
// The user's home folder; empty when HOME names no folder.
std::string UserHomeFolder();

}  // namespace platform
