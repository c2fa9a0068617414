/*
 * Wraps the platform layer's path, file and clipboard calls in the cases the documents need for
 * empty, missing and relative input. A folder text carries its own trailing separator, so full
 * paths are made by plain concatenation. Resolving a path list and checking its folders cut it
 * with the same splitter, so both see the same entries. The one piece of state kept here is the
 * low-memory flag: the allocation handler raises it, and it stays up until ClearLowMemory.
 */
#include "persist/FileUtilities.h"

// The file, folder, clipboard and memory helpers both programs share, in the terms the documents
// use (program-relative paths, path lists, backups, template kinds). Most hand over to the platform
// layer; the low-memory flag is raised inside the allocation-failure handler, where nothing may
// allocate.

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <utility>

#include "platform/Desktop.h"
#include "platform/Letters1252.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/ProgramFolder.h"

namespace {

constexpr FileTime kTicksPerDay = 86'400 * platform::kFileTimeTicksPerSecond;

// Atomic because the handler runs on whichever thread's allocation failed, while another thread
// may be reading the flag.
std::atomic<bool> lowMemory{false};

std::string WithTrailingSlash(std::string folder) {
    // An empty folder stays empty: a lone '/' would turn "unknown" into the root folder.
    if (!folder.empty() && !platform::IsPathSeparator(folder.back())) folder += '/';
    return folder;
}

// Splits a ';'-separated list into its entries (an empty text gives one empty entry).
std::vector<std::string_view> SplitList(std::string_view list) {
    // The entries are views into the caller's text and must not outlive it.
    std::vector<std::string_view> entries;
    for (std::size_t start = 0;;) {
        const std::size_t end = list.find(';', start);
        entries.push_back(list.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        // The last entry is stored before this test, so a trailing ';' yields one more empty
        // entry: "a;b;" gives "a", "b" and "".
        if (end == std::string_view::npos) return entries;
        start = end + 1;
    }
}

}  // namespace

bool LaunchProgram(std::string_view program, const std::vector<std::string>& arguments) {
    return platform::StartProgram(program, arguments);
}

bool IsRelativePath(std::string_view path) { return !platform::IsAbsolutePath(path); }

std::string ProgramFolder() { return platform::ProgramFolder(); }

void SetProgramFolder(std::string folder) { platform::SetProgramFolder(std::move(folder)); }

std::string DocumentsFolder() {
    const std::string documents = platform::UserDocumentsFolder();
    return WithTrailingSlash(documents.empty() ? platform::UserHomeFolder() : documents);
}

std::string ResolveProgramPath(std::string_view pathList) {
    // The test looks at the start of the whole text, so the first entry alone decides for the
    // list.
    if (pathList.empty() || !IsRelativePath(pathList)) return std::string(pathList);
    const std::string folder = ProgramFolder();
    std::string out;
    bool first = true;
    // With the program folder "/p/", "a;b" becomes "/p/a;/p/b". Later entries aren't tested, so an
    // absolute one gets the prefix as well.
    for (const std::string_view entry : SplitList(pathList)) {
        if (!first) out += ';';
        first = false;
        out += folder;
        out += entry;
    }
    return out;
}

std::string LongPathName(std::string_view path) { return platform::WithForwardSlashes(path); }

bool PathListFoldersExist(std::string_view pathList) {
    if (pathList.empty()) return false;
    // One entry without a folder part fails the whole list, and a stray ';' is enough to make such
    // an entry.
    for (const std::string_view entry : SplitList(pathList)) {
        const std::string folder = platform::FolderOfPath(entry);
        if (folder.empty() || !platform::FolderExists(folder)) return false;
    }
    return true;
}

std::string FileTitle(std::string_view path) {
    const std::string name = platform::FileNameOfPath(path);
    return name.empty() ? std::string(path) : name;
}

std::string DisplayFilePath(std::string_view path) {
    const std::string name = platform::FileNameOfPath(path);
    return name.empty() ? std::string(path) : platform::FolderOfPath(path) + name;
}

bool ReadFileTime(std::string_view path, bool lastWrite, FileTime& time) {
    const auto read =
        platform::ReadFileTime(path, lastWrite ? platform::FileTimeKind::LastWrite : platform::FileTimeKind::Creation);
    // On failure the caller's time is left as it was.
    if (read) time = *read;
    return read.has_value();
}

void SetFileCreationTime(std::string_view, FileTime) {}

FileTime DaysAgoFileTime(int days) {
    // Tested first because the marker is itself a positive int and would otherwise be counted back
    // as a span of days.
    if (days == kNoQuarantineDays) return kLatestFileTime;
    const FileTime now = platform::CurrentFileTime();
    if (days >= 0) {
        const auto span = static_cast<FileTime>(days);
        // Dividing now instead of multiplying the span keeps the product within now, so the
        // subtraction can't pass below zero. If now were 10.5 days of ticks, 10 days would give
        // half a day and 11 would give 0.
        return span > now / kTicksPerDay ? 0 : now - span * kTicksPerDay;
    }
    // Widened before the sign is turned, since the lowest int has no positive counterpart in an
    // int.
    const FileTime ahead = static_cast<FileTime>(-static_cast<long long>(days));
    // The same division, here against the room left below the latest time, so the sum stops at
    // that limit instead of overflowing.
    return ahead > (kLatestFileTime - now) / kTicksPerDay ? kLatestFileTime : now + ahead * kTicksPerDay;
}

namespace {

FileTime CreationTimeOrNow(std::string_view path) {
    FileTime created = 0;
    if (!ReadFileTime(path, false, created)) created = platform::CurrentFileTime();
    return created;
}

std::string BackupName(std::string_view path) {
    return platform::FolderOfPath(path) + "Backup of " + platform::FileNameOfPath(path);
}

}  // namespace

FileTime BackupFile(std::string_view path) {
    // Read before the rename, after which the path no longer names this file.
    const FileTime created = CreationTimeOrNow(path);
    const std::string backup = BackupName(path);
    // The old backup goes first to free the name for the rename.
    platform::RemoveFile(backup);
    platform::RenameFile(path, backup);
    return created;
}

FileTime BackupFileOnce(std::string_view path) {
    const FileTime created = CreationTimeOrNow(path);
    const std::string backup = BackupName(path);
    // A folder of that name blocks the rename just as an earlier backup does. The creation time is
    // returned whether or not the file was moved.
    if (!platform::FileExists(backup) && !platform::FolderExists(backup)) platform::RenameFile(path, backup);
    return created;
}

bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix) {
    // The length test must come first: with a text shorter than the suffix, the unsigned
    // subtraction would wrap round.
    return text.size() >= suffix.size() &&
           platform::EqualsIgnoreCase1252(text.substr(text.size() - suffix.size()), suffix);
}

TemplateKind TemplateKindOfFile(std::string_view fileName) {
    if (EndsWithIgnoreCase(fileName, ".lvt")) return TemplateKind::Grid;
    if (EndsWithIgnoreCase(fileName, ".lvl")) return TemplateKind::Layout;
    return TemplateKind::None;
}

// Only the name part is compared, so an ending on a folder's name doesn't count.
bool IsIpuzFileName(std::string_view path) { return EndsWithIgnoreCase(platform::FileNameOfPath(path), ".ipuz"); }

void LowerCaseString(std::string& text) {
    for (char& c : text) {
        // Accented letters of code page 1252 lie outside this range and stay as they are.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
}

std::string IntToString(int value) { return std::to_string(value); }

bool IsPlainNumber(std::string_view text) {
    // The length isn't limited, so a text that passes may still be too large for an int. "12"
    // passes; "012", "-3" and "" don't.
    if (text.empty() || text[0] == '0') return false;
    for (const char c : text) {
        if (!platform::IsDigit1252(c)) return false;
    }
    return true;
}

std::string ColourToHex(Colour colour) {
    // Six digits and the closing zero need seven bytes.
    char text[8];
    std::snprintf(text, sizeof text, "%02x%02x%02x", ui::RedOf(colour), ui::GreenOf(colour), ui::BlueOf(colour));
    return text;
}

bool CopyToClipboard(const std::string& text, const std::optional<std::string>& displayText) {
    return platform::PutTextOnClipboard(text, displayText);
}

void LowMemoryHandler() {
    const bool retry = platform::AskRetry(
        "Application Memory Low",
        "An application function has been suspended because there is too little virtual memory. "
        "Try closing down all unnecessary programs and selecting the Retry button. If this message "
        "persists, exit the application by selecting the Cancel button and configure more virtual memory.");
    if (!retry) std::exit(1);
    // Returning makes operator new try again, and a further failure calls the handler once more.
    // The flag stays raised even when the retry succeeds, so a long search can still notice it.
    lowMemory = true;
}

void InstallLowMemoryHandler() { std::set_new_handler(LowMemoryHandler); }

bool IsLowMemory() { return lowMemory; }

void ClearLowMemory() { lowMemory = false; }
