#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persist/SettingValues.h"
#include "platform/Files.h"

// File, folder, process and text helpers shared by both programs. Paths are in the system's text;
// '\' and '/' are both read as separators, and paths made here use '/'.

using FileTime = platform::FileTime;

// Starts a program without waiting for it; each argument reaches it exactly as given.
bool LaunchProgram(std::string_view program, const std::vector<std::string>& arguments = {});

// Relative unless it starts with a separator or a drive letter ("C:\x"); "C:x" and "" are relative.
bool IsRelativePath(std::string_view path);

// The program folder (platform::ProgramFolder: the running program's own folder unless it named
// another) with a trailing '/'; empty when unknown.
std::string ProgramFolder();
// Tests and benchmarks are built outside the program folder: each names the folder whose
// programs and data it works with, and ProgramFolder gives that one from then on.
void SetProgramFolder(std::string folder);

// The user's documents folder with a trailing '/'; the home folder when there is none, and empty
// when there is no home either. Never the program folder: that holds only what the build put there.
std::string DocumentsFolder();

// A relative path, or ';'-separated list whose first entry is relative, with the program folder
// put before every entry; anything else unchanged.
std::string ResolveProgramPath(std::string_view pathList);

// The path as the file system stores it. Linux keeps no short names and compares names with
// their letter case, so the stored name is the name given: the path comes back with '/' written.
std::string LongPathName(std::string_view path);

// Every entry of the ';'-separated list has a folder part, and that folder exists. False for "".
bool PathListFoldersExist(std::string_view pathList);

// The file's name as shown to the user; the path itself when it names no file.
std::string FileTitle(std::string_view path);

// The path's folder part followed by its title.
std::string DisplayFilePath(std::string_view path);

// Creation time (lastWrite false) or last-write time; false when the file cannot be read.
bool ReadFileTime(std::string_view path, bool lastWrite, FileTime& time);

// Linux cannot set a file's creation time; kept so callers read as they mean, it does nothing.
void SetFileCreationTime(std::string_view path, FileTime time);

// Quarantine days that were never set: every clue is available.
inline constexpr int kNoQuarantineDays = 2147483647;

// The latest representable time, later than anything a clue can be dated.
inline constexpr FileTime kLatestFileTime = 0x7FFF'FFFF'FFFF'FFFF;

// Now less the days, in 64 bits: kNoQuarantineDays gives kLatestFileTime, a span reaching before
// 1601 gives 0, negative days lie ahead.
FileTime DaysAgoFileTime(int days);

// Renames the file to "Backup of " + its name in its folder, deleting an older backup first.
// Returns the file's creation time, or the current time when that cannot be read.
FileTime BackupFile(std::string_view path);
// The same for a file the program rewrites again and again, such as a kill file: an existing
// backup is never replaced, so it keeps the file as the user had it before the program first
// wrote it; the file then stays in place for its new version to replace whole.
FileTime BackupFileOnce(std::string_view path);

bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix);

enum class TemplateKind { Grid = 0, Layout = 1, None = 2 };

// Grid for ".lvt", Layout for ".lvl" (any letter case), None otherwise.
TemplateKind TemplateKindOfFile(std::string_view fileName);

// The file name's last extension is ".ipuz" in any letter case.
bool IsIpuzFileName(std::string_view path);

// ASCII upper-case letters made lower case, in place.
void LowerCaseString(std::string& text);

std::string IntToString(int value);

// Not empty, decimal digits only, no leading '0' (so "0" is no plain number).
bool IsPlainNumber(std::string_view text);

// "rrggbb" in lower-case hexadecimal, as HTML writes colours.
std::string ColourToHex(Colour colour);

// Replaces the clipboard's contents with the text and, when given, its display form; false when
// the clipboard cannot be had.
bool CopyToClipboard(const std::string& text, const std::optional<std::string>& displayText = std::nullopt);

// The allocation-failure handler: asks the user to Retry or Cancel. Cancel ends the program with
// exit code 1; Retry raises the low-memory flag and returns, so the allocation is tried again.
void LowMemoryHandler();
// Makes LowMemoryHandler the handler of failed allocations.
void InstallLowMemoryHandler();

// The process-wide low-memory flag that long searches watch.
bool IsLowMemory();
void ClearLowMemory();
