#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Paths in the system's text are 1252 bytes. Documents and settings made on other machines hold
// paths such as C:\Words\big.kzd, so readers take '\' and '/' alike as separators; whatever the
// program writes uses '/'.

bool IsPathSeparator(char c);

// A drive letter followed by a colon and a separator: "C:\x", "d:/y".
bool HasDriveLetter(std::string_view path);

// Starts with a separator or a drive letter; everything else (also "C:x") is relative.
bool IsAbsolutePath(std::string_view path);

// Position of the last separator, or npos.
std::size_t LastSeparator(std::string_view path);

// The folder part up to and including the last separator (empty when there is none).
std::string FolderOfPath(std::string_view path);

// The part after the last separator.
std::string FileNameOfPath(std::string_view path);

// The path with every '\' written as '/'.
std::string WithForwardSlashes(std::string_view path);

// Whether two paths name the same file as the file system compares names: '\' and '/' alike,
// letter case counting.
bool SamePath(std::string_view a, std::string_view b);

// A path as the operating system takes it: '/' separators, UTF-8; a name the system gave in 8-bit
// bytes (see PathFromSystem), and the files inside it when it is a folder, by those bytes again.
std::string SystemPath(std::string_view path);

// A path the operating system gave, in the system's text. A name that is not UTF-8 is taken as
// 8-bit text as it stands, and its bytes are kept for the rest of the run, so that SystemPath
// reaches the same file.
std::string PathFromSystem(std::string_view systemPath);

// A program's command line in the system's text: each argument, a path or any other text such as an
// answer, taken as PathFromSystem takes a path.
std::vector<std::string> ArgumentsFromSystem(int argc, const char* const* argv);

}  // namespace platform
