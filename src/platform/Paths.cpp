#include "platform/Paths.h"

// The arithmetic of paths as text: separators of either kind, drive letters from documents made
// elsewhere, and the turn to and from the operating system's UTF-8, all without touching the disk.

#include <algorithm>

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

std::string SystemPath(std::string_view path) { return Utf8From1252(WithForwardSlashes(path)); }

std::string PathFromSystem(std::string_view systemPath) { return Cp1252FromUtf8(systemPath); }

bool SamePath(std::string_view a, std::string_view b) {
    return a.size() == b.size() && WithForwardSlashes(a) == WithForwardSlashes(b);
}

}  // namespace platform
