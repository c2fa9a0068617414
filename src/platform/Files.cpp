/*
 * Answers questions about files and folders, reads outside text whole, makes temporary files and
 * finds the user's folders. Paths from callers go through SystemPath before a system call, and
 * names found on disk come back through PathFromSystem; the helpers in the unnamed namespace work
 * on system paths alone. Failed lookups come back as false, nullopt or an empty string, or as the
 * path unchanged. A TemporaryFile owns both its descriptor and its name, and removes the name when
 * it goes unless Keep was called first.
 */
#include "platform/Files.h"

// Files and folders through POSIX calls, with paths turned from 1252 at the border: existence,
// times, renames, fresh temporary files and the user's XDG folders. Kept apart from the paths'
// arithmetic so that code which only splits paths needs no file system.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/Letters1252.h"
#include "platform/Paths.h"

namespace platform {
namespace {

// An unset variable and an empty one both give the empty string, so callers need only test for
// empty.
std::string EnvText(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Follows symbolic links, so a link to a folder counts. The empty path fails in stat and gives
// false, which UserDocumentsFolder relies on when it has found no candidate.
bool SystemFolderExists(const std::string& systemPath) {
    struct stat st {};
    return ::stat(systemPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Stops at one character so that the root stays "/": "/home/ann//" becomes "/home/ann".
std::string StripTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// Reads XDG_DOCUMENTS_DIR="$HOME/..." from the user-dirs file of the configuration folder.
std::string DocumentsFromUserDirs(const std::string& configFolder, const std::string& home) {
    std::ifstream in(configFolder + "/user-dirs.dirs");
    const std::string key = "XDG_DOCUMENTS_DIR=\"";
    for (std::string line; std::getline(in, line);) {
        // The key itself ends in a quote, so a line holding nothing but the key would pass the
        // closing-quote test; the length test rejects it before the subtraction below could wrap.
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // The 5 is the length of "$HOME": with home "/home/ann", "$HOME/Docs" becomes
        // "/home/ann/Docs". A value that is still not absolute is passed over and the search goes
        // on.
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        if (!value.empty() && value[0] == '/') return value;
    }
    return {};
}

constexpr std::string_view kRandomPart = "XXXXXX";

// The prefix, cut where a temporary file beside a file of the longest name the folder takes
// would be longer than that: cut at the start of a character, so the name stays text.
std::string_view PrefixThatFits(const std::string& folder, std::string_view prefix) {
    // The limit counts bytes and depends on the file system holding the folder. An answer of -1
    // (no limit, or none to be had) leaves the prefix whole.
    const long longest = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    if (longest <= 0 || prefix.size() + kRandomPart.size() <= static_cast<std::size_t>(longest)) return prefix;
    // With a limit of 255 the cut starts at 249. If byte 249 continues a two-byte UTF-8 character
    // begun at 248, the loop steps back to 248 and the whole character is dropped.
    std::size_t cut = static_cast<std::size_t>(std::max<long>(longest - static_cast<long>(kRandomPart.size()), 0));
    constexpr unsigned char kContinuationMask = 0xC0;
    constexpr unsigned char kContinuation = 0x80;
    while (cut > 0 && (static_cast<unsigned char>(prefix[cut]) & kContinuationMask) == kContinuation) --cut;
    return prefix.substr(0, cut);
}

}  // namespace

FileTime FileTimeFromUnix(std::int64_t seconds, std::int64_t nanoseconds) {
    constexpr std::int64_t kEpochSeconds = static_cast<std::int64_t>(kUnixEpochFileTime / kFileTimeTicksPerSecond);
    // Tested before the cast to unsigned, where a negative sum would wrap to a huge time.
    if (seconds < -kEpochSeconds) return 0;
    const auto sinceEpoch = static_cast<FileTime>(seconds + kEpochSeconds);
    // One second and 500 nanoseconds after the Unix epoch gives 116444736010000005; a remainder
    // below 100 nanoseconds is dropped.
    return sinceEpoch * kFileTimeTicksPerSecond + static_cast<FileTime>(nanoseconds / 100);
}

FileTime CurrentFileTime() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now);
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(now - seconds);
    return FileTimeFromUnix(seconds.count(), nanoseconds.count());
}

std::optional<FileTime> ReadFileTime(std::string_view path, FileTimeKind kind) {
    const std::string systemPath = SystemPath(path);
    struct statx sx {};
    if (::statx(AT_FDCWD, systemPath.c_str(), 0, STATX_MTIME | STATX_BTIME, &sx) != 0) return std::nullopt;
    // Asking for the birth time does not ensure an answer: statx succeeds without it, and stx_mask
    // tells which fields were filled.
    const bool birth = kind == FileTimeKind::Creation && (sx.stx_mask & STATX_BTIME) != 0;
    const struct statx_timestamp& t = birth ? sx.stx_btime : sx.stx_mtime;
    return FileTimeFromUnix(t.tv_sec, t.tv_nsec);
}

// Follows links, so a link to nothing is no file, while devices and pipes do count.
bool FileExists(std::string_view path) {
    struct stat st {};
    return ::stat(SystemPath(path).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool FolderExists(std::string_view path) { return SystemFolderExists(SystemPath(path)); }

std::string PathWithExtensionAsFound(std::string_view path) {
    const std::string fileName = FileNameOfPath(path);
    const std::size_t dot = fileName.rfind('.');
    if (FileExists(path) || dot == std::string::npos) return std::string(path);
    const std::string folder = FolderOfPath(path);
    const std::string_view stem = std::string_view(fileName).substr(0, dot);
    const std::string_view extension = std::string_view(fileName).substr(dot);
    std::vector<std::string> found;
    std::error_code error;
    const std::filesystem::path where(SystemPath(folder.empty() ? "." : folder));
    // The error-code forms keep an unreadable folder from throwing; the loop then ends with
    // whatever was found so far.
    for (std::filesystem::directory_iterator it(where, error), end; !error && it != end; it.increment(error)) {
        const std::string name = PathFromSystem(it->path().filename().string());
        const std::string_view view(name);
        // Only the extension may differ in case: "clue.txt" finds "clue.TXT" but not "Clue.txt".
        // The stem test comes before substr, so dot lies within the name.
        if (name.size() == fileName.size() && view.starts_with(stem) &&
            EqualsIgnoreCase1252(view.substr(dot), extension) && FileExists(folder + name))
            found.push_back(name);
    }
    if (found.empty()) return std::string(path);
    // The folder lists its names in no set order, so the smallest is taken to give the same answer
    // each time: "clue.TXT" before "clue.Txt".
    return folder + *std::min_element(found.begin(), found.end());
}

bool IsSymbolicLinkLoop(std::string_view path) {
    struct stat st {};
    // errno means something only after a failed call, so the result of stat is tested first.
    return ::stat(SystemPath(path).c_str(), &st) != 0 && errno == ELOOP;
}

bool RemoveFile(std::string_view path) { return ::unlink(SystemPath(path).c_str()) == 0; }

bool RenameFile(std::string_view from, std::string_view to) {
    return ::rename(SystemPath(from).c_str(), SystemPath(to).c_str()) == 0;
}

// The setting holds for the whole process, and programs it starts inherit an ignored signal.
void TakeFileSizeLimitAsWriteFailure() { std::signal(SIGXFSZ, SIG_IGN); }

std::optional<TextIn1252> ReadOutsideTextFile(std::string_view path, LineEnds ends) {
    // Folders, devices and pipes are no text files; a device might never end.
    struct stat status {};
    const std::string systemPath = SystemPath(path);
    // Checked before opening, since opening a pipe that has no writer would itself wait.
    if (::stat(systemPath.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    std::ifstream in(systemPath, std::ios::binary);
    if (!in.is_open()) return std::nullopt;
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return TextFromOutside(bytes, kLostCharacter, ends);
}

std::optional<TemporaryFile> TemporaryFile::Create(std::string_view folder, std::string_view prefix) {
    return CreateInSystemFolder(platform::SystemPath(folder), platform::SystemPath(prefix));
}

std::optional<TemporaryFile> TemporaryFile::CreateInSystemFolder(const std::string& folder, std::string_view prefix) {
    std::string pattern = folder;
    // An empty folder gets no slash, which would turn the current folder into the root.
    if (!pattern.empty() && pattern.back() != '/') pattern += '/';
    pattern += PrefixThatFits(folder, prefix);
    pattern += kRandomPart;
    // mkostemp writes the chosen characters over the X's in place, so it needs a writable buffer
    // ending in a zero.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // The file is created and opened in one step, failing on names already taken; O_CLOEXEC keeps
    // the descriptor from programs started later.
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    return TemporaryFile(fd, std::string(name.data()));
}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : fd_(other.fd_), systemPath_(std::move(other.systemPath_)), keep_(other.keep_) {
    // The emptied object must neither close the descriptor nor remove the file, which now belong
    // to the new one.
    other.fd_ = -1;
    other.keep_ = true;
}

TemporaryFile& TemporaryFile::operator=(TemporaryFile&& other) noexcept {
    if (this != &other) {
        // The file held so far is closed, and removed unless kept, before its members are
        // overwritten. Assigning to itself must skip this, or it would lose its own file.
        Release();
        fd_ = other.fd_;
        systemPath_ = std::move(other.systemPath_);
        keep_ = other.keep_;
        other.fd_ = -1;
        other.keep_ = true;
    }
    return *this;
}

TemporaryFile::~TemporaryFile() { Release(); }

std::string TemporaryFile::Path() const { return PathFromSystem(systemPath_); }

bool TemporaryFile::Close() {
    if (fd_ < 0) return true;
    const int result = ::close(fd_);
    // Forgotten even when close fails, because Linux has released the number by then and a second
    // close could hit another file's descriptor. Closing again gives true.
    fd_ = -1;
    return result == 0;
}

bool TemporaryFile::TakeNewFileMode() {
    constexpr mode_t kNewFileMode = 0666;
    // The mask can be read only by setting it, and it belongs to the whole process, so it is put
    // back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // A mask of 022 gives 0644. The mode is set through the descriptor while it is open and by
    // name after Close.
    const mode_t mode = kNewFileMode & ~mask;
    return (fd_ >= 0 ? ::fchmod(fd_, mode) : ::chmod(systemPath_.c_str(), mode)) == 0;
}

void TemporaryFile::Release() {
    Close();
    if (!keep_ && !systemPath_.empty()) ::unlink(systemPath_.c_str());
    // Makes a second Release harmless.
    keep_ = true;
}

std::string ExecutablePath() {
    std::vector<char> buffer(4096);
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    // readlink cuts a long path without saying so and adds no zero, so a full buffer is taken as
    // cut and gives nothing.
    if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size()) return {};
    return PathFromSystem(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
}

std::string UserConfigFolder() {
    const std::string xdg = EnvText("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored in favour of HOME.
    if (!xdg.empty() && xdg[0] == '/') return PathFromSystem(StripTrailingSlashes(xdg));
    const std::string home = EnvText("HOME");
    return home.empty() ? std::string() : PathFromSystem(StripTrailingSlashes(home) + "/.config");
}

std::string UserDocumentsFolder() {
    const std::string home = StripTrailingSlashes(EnvText("HOME"));
    std::string folder = EnvText("XDG_DOCUMENTS_DIR");
    // UserConfigFolder answers in 1252, so its path is turned back before the file is opened.
    if (folder.empty()) folder = DocumentsFromUserDirs(SystemPath(UserConfigFolder()), home);
    if (folder.empty() && !home.empty()) folder = home + "/Documents";
    folder = StripTrailingSlashes(folder);
    // The first source that names a folder decides; if that folder is missing the result is empty,
    // and later sources are not tried.
    return SystemFolderExists(folder) ? PathFromSystem(folder) : std::string();
}

std::string UserHomeFolder() {
    const std::string home = StripTrailingSlashes(EnvText("HOME"));
    return !home.empty() && SystemFolderExists(home) ? PathFromSystem(home) : std::string();
}

}  // namespace platform
