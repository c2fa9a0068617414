/*
 * Keeps a tree of named keys and values and turns it into lines of text and back. Formatting walks
 * the tree depth first and writes each key's full path before its values; parsing takes one line
 * at a time and moves a pointer to the key that the following values belong to. Load reads without
 * the lock and takes it only when the file will not do, while Update holds it from the reading to
 * the rename. As new text arrives by rename, a reader without the lock finds the old file or the
 * new one, whole. After KeepInMemory both work on one tree in the process instead.
 */
#include "platform/SettingsStore.h"

// The settings file of both programs: its text form, parsed strictly, and its update under a lock
// shared between processes, so that two running programs never lose each other's changes and a
// damaged file is set aside rather than overwritten.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

#include "platform/Desktop.h"
#include "platform/Files.h"
#include "platform/Letters1252.h"
#include "platform/Paths.h"

namespace platform {
namespace {

// The first line of a file must equal this byte for byte, so a changed text here makes every file
// already written count as damaged and be set aside.
constexpr std::string_view kHeader = "; Lorivane settings, format 1";
// Each line starts with ';' so that ParseLine skips it, and the last ends in a newline because the
// top key's values follow directly.
constexpr std::string_view kHeaderNote =
    "; Key and value names compare without regard to letter case. Bytes other than printable\n"
    "; ASCII, and the characters % \" [ ], are written as % and two hexadecimal digits.\n";
// 64 MiB. The size is checked after each piece read, so a file of exactly this size still passes.
constexpr std::size_t kLargestFile = 64u << 20;
constexpr char kHexDigits[] = "0123456789abcdef";

// The one form in which names are compared and ordered. The spelling first given is kept beside it
// for writing.
std::string Fold(std::string_view name) { return ToLower1252(name); }

// Empty names are dropped, so "\A\\B\" gives A and B, and an empty path gives none. The views
// point into the path, which must outlive them.
std::vector<std::string_view> SplitKeyPath(std::string_view path) {
    std::vector<std::string_view> names;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('\\', start), path.size());
        if (end > start) names.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

// The quote and the brackets delimit names, values and key lines, and '%' starts an escape, so
// none may stand as itself. The backslash stays plain: it separates the names in a key's path.
bool IsPlain(unsigned char c) { return c >= 0x20 && c < 0x7F && c != '%' && c != '"' && c != '[' && c != ']'; }

std::string Escape(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // Where char is signed, a byte such as 0xE9 would be negative and its shifted value would
        // index before the digits.
        const auto b = static_cast<unsigned char>(c);
        if (IsPlain(b)) {
            out += c;
        } else {
            out += '%';
            out += kHexDigits[b >> 4];
            out += kHexDigits[b & 0xF];
        }
    }
    return out;
}

std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must be there: in "a%4" the '%' is at 1, and 1 + 2 reaches the size of 3, so
        // the text is refused.
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = HexValue1252(text[i + 1]);
        const int low = HexValue1252(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        // "%e9" gives 14 * 16 + 9 = 233, the byte 0xE9.
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// The prefix written here is what ParseValue chooses the type by, so the two change together. The
// bytes 0 and 255 become "binary:00ff"; no bytes at all become "binary:", which reads back as
// empty.
std::string FormatValue(const SettingValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return "text:\"" + Escape(*text) + '"';
    if (const auto* number = std::get_if<std::uint32_t>(&value)) return "number:" + std::to_string(*number);
    std::string out = "binary:";
    for (const std::uint8_t b : std::get<SettingBytes>(value)) {
        out += kHexDigits[b >> 4];
        out += kHexDigits[b & 0xF];
    }
    return out;
}

// The top key has no path and so no bracket line; its values must come before the first subkey's
// line, or they would be read back into that subkey. A key without values still gets its line and
// so survives a save.
void FormatKey(const SettingsKey& key, const std::string& path, std::string& out) {
    if (!path.empty()) out += "\n[" + Escape(path) + "]\n";
    key.ForEachValue([&out](const std::string& name, const SettingValue& value) {
        out += '"' + Escape(name) + "\"=" + FormatValue(value) + '\n';
    });
    for (const SettingsKey& subkey : key.Subkeys()) {
        FormatKey(subkey, path.empty() ? subkey.Name() : path + '\\' + subkey.Name(), out);
    }
}

std::optional<SettingValue> ParseValue(std::string_view data) {
    // Seven is the six characters of the prefix and the closing quote; without that minimum the
    // opening quote of a lone text:" would pass for the closing one as well.
    if (data.rfind("text:\"", 0) == 0 && data.size() >= 7 && data.back() == '"') {
        const std::string_view inner = data.substr(6, data.size() - 7);
        if (inner.find('"') != std::string_view::npos) return std::nullopt;
        auto text = Unescape(inner);
        if (!text) return std::nullopt;
        return SettingValue(std::move(*text));
    }
    if (data.rfind("number:", 0) == 0) {
        const std::string_view digits = data.substr(7);
        // Ten digits are enough for 4294967295, the largest value, and keep the 64-bit sum far
        // from overflowing.
        if (digits.empty() || digits.size() > 10) return std::nullopt;
        std::uint64_t number = 0;
        for (const char c : digits) {
            if (!IsDigit1252(c)) return std::nullopt;
            number = number * 10 + static_cast<std::uint64_t>(c - '0');
        }
        // Ten digits can still say too much: 9999999999 is refused here rather than cut to 32
        // bits.
        if (number > 0xFFFFFFFFu) return std::nullopt;
        return SettingValue(static_cast<std::uint32_t>(number));
    }
    if (data.rfind("binary:", 0) == 0) {
        const std::string_view hex = data.substr(7);
        if (hex.size() % 2 != 0) return std::nullopt;
        SettingBytes bytes;
        for (std::size_t i = 0; i < hex.size(); i += 2) {
            const int high = HexValue1252(hex[i]);
            const int low = HexValue1252(hex[i + 1]);
            if (high < 0 || low < 0) return std::nullopt;
            bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
        }
        return SettingValue(std::move(bytes));
    }
    return std::nullopt;
}

// One line of the file; false with the reason when it is not understood.
bool ParseLine(std::string_view line, SettingsKey& top, SettingsKey*& current, std::string& reason) {
    // Such lines leave nothing in the tree, so a comment added by hand is gone after the next
    // save.
    if (line.empty() || line[0] == ';') return true;
    if (line[0] == '[') {
        const auto path =
            line.back() == ']' && line.size() > 2 ? Unescape(line.substr(1, line.size() - 2)) : std::nullopt;
        // A path of backslashes alone names nothing, and CreateKey would answer it with the top
        // key, which would then take the values that follow.
        if (!path || SplitKeyPath(*path).empty()) {
            reason = "a key line that names no key";
            return false;
        }
        // A key line met twice leads back to the same key, so its values are joined. The pointer
        // is renewed in the statement that adds keys, so it does not outlast a change in the
        // tree's shape.
        current = &top.CreateKey(*path);
        return true;
    }
    const std::size_t close = line[0] == '"' ? line.find('"', 1) : std::string_view::npos;
    // When the closing quote ends the line, substr starts at the line's size, which is allowed and
    // gives an empty text, so the line is refused without an exception.
    if (close == std::string_view::npos || line.substr(close + 1, 1) != "=") {
        reason = "neither a key nor a value";
        return false;
    }
    const auto name = Unescape(line.substr(1, close - 1));
    // In "Zoom"=number:5 the closing quote is at 5, the '=' at 6, and the value starts at 7.
    auto value = ParseValue(line.substr(close + 2));
    if (!name || !value) {
        reason = "a value that cannot be read";
        return false;
    }
    current->SetValue(*name, std::move(*value));
    return true;
}

// --- the file ---

enum class FileState { Missing, Read, Failed };

// After a failure the text may hold only part of the file, so the state is looked at first.
// ParseContents also puts its own complaint in problem, with the state still Read.
struct FileContents {
    FileState state = FileState::Missing;
    std::string text;
    std::string problem;  // why it failed
};

FileContents ReadWholeFile(const std::string& path) {
    FileContents contents;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Only a file that is not there counts as missing. One that may not be opened is a
        // failure, or its settings would pass for empty and be replaced.
        contents.state = errno == ENOENT ? FileState::Missing : FileState::Failed;
        contents.problem = std::strerror(errno);
        return contents;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            contents.state = FileState::Failed;
            contents.problem = std::strerror(errno);
            break;
        }
        if (n == 0) {
            contents.state = FileState::Read;
            break;
        }
        contents.text.append(buffer, static_cast<std::size_t>(n));
        if (contents.text.size() > kLargestFile) {
            contents.state = FileState::Failed;
            contents.problem = "the file is too large";
            break;
        }
    }
    ::close(fd);
    return contents;
}

// The tree of a file that was read; nullopt with the problem when it cannot be parsed.
std::optional<SettingsKey> ParseContents(FileContents& contents) {
    // No file yet is the ordinary first start, not a failure: it gives an empty tree.
    if (contents.state == FileState::Missing) return SettingsKey();
    if (contents.state == FileState::Failed) return std::nullopt;
    SettingsKey top;
    if (!ParseSettings(contents.text, top, contents.problem)) return std::nullopt;
    return top;
}

// Reports the text unless a report of the same kind was made before: by default, the same text.
void ReportOnce(const std::string& text, const std::string& kind = {}) {
    // ReportProblem runs with this mutex held, so it must not lead back here on the same thread.
    static std::mutex mutex;
    static std::set<std::string> reported;
    const std::lock_guard<std::mutex> lock(mutex);
    if (reported.insert(kind.empty() ? text : kind).second) ReportProblem(text);
}

// Holds the lock that serialises changes between processes for as long as it lives. A link in
// the lock's place is not followed: it would have the program make or take a file elsewhere.
class StoreLock {
public:
    // The lock is on a file of its own because each save renames a new file over the settings: a
    // lock on the settings file would stay with the old one, and the next program would lock the
    // new.
    explicit StoreLock(const std::string& storePath)
        : fd_(::open((storePath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)) {
        error_ = fd_ < 0 ? errno : 0;
        // Refused for its link, the system's words would speak of too many levels of links.
        struct stat status {};
        // ELOOP can also come from links among the folders above, so the lock's own name is looked
        // at before the link is blamed.
        linkInPlace_ =
            error_ == ELOOP && ::lstat((storePath + ".lock").c_str(), &status) == 0 && S_ISLNK(status.st_mode);
        // Waits without limit while another holder works. The lock belongs to this opening of the
        // file, so a second StoreLock in the same process waits too.
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                // Saved before close, which may set errno itself.
                error_ = errno;
                ::close(fd_);
                fd_ = -1;
            }
        }
    }
    ~StoreLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    bool Held() const { return fd_ >= 0; }
    std::string Problem() const {
        return linkInPlace_ ? "a symbolic link is in its place, and the lock is never taken through a link"
                            : std::strerror(error_);
    }

private:
    int fd_;
    int error_ = 0;
    bool linkInPlace_ = false;
};

// "settings" gives ".", "/settings" gives "/" and "/a/settings" gives "/a". These are system
// paths, so only '/' separates.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The rename is an entry in the folder, so syncing the file alone would not make it last through a
// power failure. A failure here is passed over, as the new file is already in place.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A write may take only part of the text, and the rest is then offered again. Taking nothing
// counts as failure, or the loop could run for ever.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Zero, or the system's error number when the file could not be replaced whole.
int ReplaceFile(const std::string& path, std::string_view text) {
    // A write that took no byte and set no error is a failure all the same.
    const auto failed = [] { return errno != 0 ? errno : EIO; };
    // Cleared so that an error number left by some earlier call is not reported as the reason.
    errno = 0;
    // Made in the target's own folder, since a rename cannot cross file systems.
    auto temporary = TemporaryFile::CreateInSystemFolder(FolderOf(path), NameOf(path) + ".new-");
    if (!temporary) return failed();
    // The bytes must be on the disk before the rename; otherwise a crash could leave the settings'
    // name on a file without its contents.
    if (!WriteAll(temporary->Descriptor(), text) || ::fsync(temporary->Descriptor()) != 0 || !temporary->Close()) {
        return failed();
    }
    if (::rename(temporary->SystemPath().c_str(), path.c_str()) != 0) return failed();
    temporary->Keep();
    SyncFolder(FolderOf(path));
    return 0;
}

// Moves a file that cannot be used out of the way under a fresh name; the name, or nullopt.
std::optional<std::string> SetAside(const std::string& path) {
    // The fresh file claims an unused name and the rename then replaces it, so files set aside
    // earlier are not overwritten.
    auto placeholder = TemporaryFile::CreateInSystemFolder(FolderOf(path), NameOf(path) + ".damaged-");
    if (!placeholder) return std::nullopt;
    placeholder->Close();
    if (::rename(path.c_str(), placeholder->SystemPath().c_str()) != 0) return std::nullopt;
    placeholder->Keep();
    SyncFolder(FolderOf(path));
    return placeholder->SystemPath();
}

// Under the lock: the current tree, setting aside a file that cannot be used. Nullopt when such
// a file cannot be set aside.
std::optional<SettingsKey> ReadUnderLock(const std::string& path) {
    // Read again although Load has just tried, because another process may have replaced the file
    // before the lock was gained. A file that cannot be opened or is too large is set aside just
    // as one that cannot be parsed.
    FileContents contents = ReadWholeFile(path);
    if (auto tree = ParseContents(contents)) return tree;
    const std::string what = "The settings file " + path + " cannot be read (" + contents.problem + ").";
    if (const auto aside = SetAside(path)) {
        ReportProblem(what + " It has been kept as " + *aside + ", and settings start afresh.");
        return SettingsKey();
    }
    // The file stays, so each later change meets it again; hence the report is made once.
    ReportOnce(what + " It is left as it is, and settings cannot be saved until it is mended or removed.");
    return std::nullopt;
}

}  // namespace

// --- keys ---

const SettingValue* SettingsKey::FindValue(std::string_view name) const {
    const auto found = values_.find(Fold(name));
    return found == values_.end() ? nullptr : &found->second.value;
}

void SettingsKey::SetValue(std::string_view name, SettingValue value) {
    // An entry already there keeps its spelling: setting "Zoom" and then "ZOOM" leaves one value,
    // named Zoom, with the second content.
    auto [entry, added] = values_.try_emplace(Fold(name), NamedValue{std::string(name), SettingValue()});
    entry->second.value = std::move(value);
}

void SettingsKey::DeleteValue(std::string_view name) { values_.erase(Fold(name)); }

const SettingsKey* SettingsKey::FindSubkey(std::string_view name) const {
    const std::string folded = Fold(name);
    const auto found = std::find_if(subkeys_.begin(), subkeys_.end(),
                                    [&folded](const SettingsKey& key) { return Fold(key.name_) == folded; });
    return found == subkeys_.end() ? nullptr : &*found;
}

SettingsKey* SettingsKey::FindSubkey(std::string_view name) {
    return const_cast<SettingsKey*>(std::as_const(*this).FindSubkey(name));
}

// A path that names nothing gives this key itself.
const SettingsKey* SettingsKey::FindKey(std::string_view path) const {
    const SettingsKey* key = this;
    for (const std::string_view name : SplitKeyPath(path)) {
        key = key->FindSubkey(name);
        if (key == nullptr) return nullptr;
    }
    return key;
}

SettingsKey& SettingsKey::CreateKey(std::string_view path) {
    SettingsKey* key = this;
    for (const std::string_view name : SplitKeyPath(path)) {
        SettingsKey* next = key->FindSubkey(name);
        if (next == nullptr) {
            const std::string folded = Fold(name);
            // Goes before the first sibling that sorts after it, which keeps siblings in folded
            // order however they were added: "beta" lands between "Alpha" and "Gamma".
            const auto at = std::find_if(key->subkeys_.begin(), key->subkeys_.end(),
                                         [&folded](const SettingsKey& k) { return Fold(k.name_) > folded; });
            next = &*key->subkeys_.insert(at, SettingsKey(std::string(name)));
        }
        key = next;
    }
    return *key;
}

void SettingsKey::DeleteKey(std::string_view path) {
    const auto names = SplitKeyPath(path);
    // The key itself cannot be deleted through an empty path, and names.back() below needs at
    // least one name.
    if (names.empty()) return;
    SettingsKey* parent = this;
    // Stops one name short: for "A\B\C" it reaches B, from which C goes with all beneath it. A
    // missing key on the way means there is nothing to delete.
    for (std::size_t i = 0; i + 1 < names.size() && parent != nullptr; ++i) parent = parent->FindSubkey(names[i]);
    if (parent == nullptr) return;
    const std::string folded = Fold(names.back());
    std::erase_if(parent->subkeys_, [&folded](const SettingsKey& k) { return Fold(k.name_) == folded; });
}

void SettingsKey::ForEachValue(const std::function<void(const std::string&, const SettingValue&)>& visit) const {
    for (const auto& [folded, entry] : values_) visit(entry.name, entry.value);
}

// --- text form ---

std::string FormatSettings(const SettingsKey& top) {
    std::string out(kHeader);
    out += '\n';
    out += kHeaderNote;
    FormatKey(top, "", out);
    return out;
}

bool ParseSettings(std::string_view text, SettingsKey& top, std::string& error) {
    top = SettingsKey();
    // An empty file is an empty tree, though it lacks the header.
    if (text.empty()) return true;
    SettingsKey* current = &top;
    std::size_t lineNumber = 0;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        // A line ending in CR and LF, as some editors write, is read like any other.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        start = end + 1;
        ++lineNumber;
        // This reason serves the first line; ParseLine puts its own in place when it refuses a
        // later one.
        std::string reason = "it does not start as a settings file";
        const bool understood = lineNumber == 1 ? line == kHeader : ParseLine(line, top, current, reason);
        if (understood) continue;
        error = "line " + std::to_string(lineNumber) + ": " + reason;
        // The caller gets no half-read tree, which a later save would make permanent.
        top = SettingsKey();
        return false;
    }
    return true;
}

// --- store ---

namespace {

// The tree of a process whose settings never reach a file; none while they do.
std::optional<SettingsKey>& MemoryTree() {
    static std::optional<SettingsKey> tree;
    return tree;
}

}  // namespace

void SettingsStore::KeepInMemory() {
    // A second call keeps the tree and the changes made in it.
    if (!MemoryTree()) MemoryTree().emplace();
}

std::string SettingsStore::DefaultPath() {
    const char* chosen = std::getenv("LORIVANE_SETTINGS_FILE");
    // A variable set to nothing counts as unset. A path given here is used as it stands, without
    // SystemPath.
    if (chosen != nullptr && *chosen != '\0') return chosen;
    const std::string folder = SystemPath(UserConfigFolder());
    return (folder.empty() ? std::string(".") : folder) + "/lorivane/settings";
}

SettingsKey SettingsStore::Load() const {
    // A copy, so changes to it reach the shared tree only through Update.
    if (MemoryTree()) return *MemoryTree();
    FileContents contents = ReadWholeFile(path_);
    if (auto tree = ParseContents(contents)) return std::move(*tree);
    // Setting a file aside changes the disk, so from here on the lock is needed.
    const StoreLock lock(path_);
    if (!lock.Held()) {
        ReportOnce("The settings file " + path_ + " cannot be read (" + contents.problem + ").");
        return SettingsKey();
    }
    auto tree = ReadUnderLock(path_);
    return tree ? std::move(*tree) : SettingsKey();
}

bool SettingsStore::Update(const std::function<void(SettingsKey&)>& change) const {
    if (MemoryTree()) {
        change(*MemoryTree());
        return true;
    }
    std::error_code ignored;
    // A failure needs no report of its own: without the folder the lock cannot be opened either,
    // and that is told below.
    std::filesystem::create_directories(FolderOf(path_), ignored);
    // Held until the new file is in place. If two programs could both read before either wrote,
    // the later save would drop the other's change. For the same reason the change function must
    // not call Update itself: it would wait for this lock for ever.
    const StoreLock lock(path_);
    if (!lock.Held()) {
        ReportOnce("Settings cannot be saved: the lock beside " + path_ + " cannot be taken (" + lock.Problem() + ").");
        return false;
    }
    auto tree = ReadUnderLock(path_);
    if (!tree) return false;
    change(*tree);
    const int error = ReplaceFile(path_, FormatSettings(*tree));
    // Told once however often it recurs, as nearly every action of the setter changes a setting.
    if (error != 0)
        ReportOnce("Settings cannot be saved in " + path_ + " (" + std::strerror(error) +
                       "). Settings changed from now on are not kept.",
                   "cannot be saved: " + path_);
    // When saving failed, the changed tree ends with this call, and the next Load gives what the
    // file still holds.
    return error == 0;
}

}  // namespace platform
