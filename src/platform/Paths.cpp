#include "platform/Paths.h"

// The arithmetic of paths as text: separators of either kind, drive letters from documents made
// elsewhere, and the turn to and from the operating system's names (UTF-8, or the 8-bit bytes of a
// name the system gave that is not UTF-8), all without touching the disk.

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/CodePage.h"

namespace platform {

bool IsPathSeparator(char c) { return c == '/' || c == '\\'; }

bool HasDriveLetter(std::string_view path) {
    const auto isAsciiLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    return path.size() >= 3 && isAsciiLetter(path[0]) && path[1] == ':' && IsPathSeparator(path[2]);
}

bool IsAbsolutePath(std::string_view path) {
    return (!path.empty() && IsPathSeparator(path[0])) || HasDriveLetter(path);
}

std::size_t LastSeparator(std::string_view path) { return path.find_last_of("/\\"); }

std::string FolderOfPath(std::string_view path) {
    const std::size_t last = LastSeparator(path);
    return last == std::string_view::npos ? std::string() : std::string(path.substr(0, last + 1));
}

std::string FileNameOfPath(std::string_view path) {
    const std::size_t last = LastSeparator(path);
    return std::string(last == std::string_view::npos ? path : path.substr(last + 1));
}

std::string WithForwardSlashes(std::string_view path) {
    std::string out(path);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

namespace {

// Names the system gave in an 8-bit encoding rather than UTF-8 (made under another locale, or
// copied from an older disk), by their text in the program and the bytes that name the file. The
// text alone would lead back to a UTF-8 name that is not there.
struct EightBitNames {
    std::mutex guard;
    std::map<std::string, std::string, std::less<>> bytesOfText;
};

EightBitNames& Remembered() {
    static EightBitNames names;
    return names;
}

// The remembered name that is the path or one of its folders, and the bytes of that part.
std::optional<std::pair<std::size_t, std::string>> RememberedPart(std::string_view path) {
    EightBitNames& names = Remembered();
    const std::lock_guard lock(names.guard);
    for (std::size_t end = path.size(); end > 0 && end != std::string_view::npos; end = path.rfind('/', end - 1)) {
        const auto found = names.bytesOfText.find(path.substr(0, end));
        if (found != names.bytesOfText.end()) return std::pair{end, found->second};
    }
    return std::nullopt;
}

}  // namespace

std::string SystemPath(std::string_view path) {
    const std::string slashed = WithForwardSlashes(path);
    const auto part = RememberedPart(slashed);
    if (!part) return Utf8From1252(slashed);
    return part->second + Utf8From1252(std::string_view(slashed).substr(part->first));
}

// An 8-bit name is read as the program's own 8-bit text, whose characters the user knows it by.
std::string PathFromSystem(std::string_view systemPath) {
    if (IsValidUtf8(systemPath)) return Cp1252FromUtf8(systemPath);
    EightBitNames& names = Remembered();
    const std::lock_guard lock(names.guard);
    names.bytesOfText.insert_or_assign(WithForwardSlashes(systemPath), std::string(systemPath));
    return std::string(systemPath);
}

std::vector<std::string> ArgumentsFromSystem(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(PathFromSystem(argv[i]));
    return arguments;
}

bool SamePath(std::string_view a, std::string_view b) {
    return a.size() == b.size() && WithForwardSlashes(a) == WithForwardSlashes(b);
}

}  // namespace platform
