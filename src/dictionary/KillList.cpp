#include "dictionary/KillList.h"

// The words a fill must not use, kept in the crossword or in a kill file that several crosswords
// share. The file is read with limits on its size and its lines and written whole under a fresh
// name, so that a crossword never loses its kill words to a damaged or half-written file.

#include "persist/FileUtilities.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Letters1252.h"
#include "platform/Paths.h"

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePointer = std::unique_ptr<std::FILE, FileCloser>;

FilePointer OpenFile(const std::string& path, const char* mode) {
    return FilePointer(std::fopen(platform::SystemPath(path).c_str(), mode));
}

// Devices and pipes never end; only plain files are read as kill files.
bool IsRegularFile(const std::string& path) {
    struct stat status {};
    return ::stat(platform::SystemPath(path).c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

FileStamp StampOrZero(const std::string& path) {
    FileStamp stamp;
    if (!ReadFileStamp(path, stamp)) stamp = FileStamp{};
    return stamp;
}

// How a file's lines were read: to the end, stopped by the reader, or cut off past the longest file.
enum class LinesRead { Whole, Stopped, TooLong, Failed };

// Hands each line of the file to take(line, overlong, lost), without its line break (CR LF or LF;
// the last line with or without one); a file saved in UTF-8 or UTF-16 reads as its 1252 text, and
// lost says that the line held characters 1252 cannot hold, which the text replaces. A line keeps
// every character up to kLongestWord; an overlong line is handed over once, cut. Reading stops
// when take returns false.
template <typename Take>
LinesRead ReadLines(std::FILE* file, Take take, KillFileForm* form = nullptr) {
    std::array<char, 65536> buffer;
    std::string bytes;
    for (;;) {
        if (bytes.size() >= KillListWindows::kLongestFile) return LinesRead::TooLong;
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file);
        bytes.append(buffer.data(), got);
        if (got < buffer.size()) break;
    }
    if (std::ferror(file)) return LinesRead::Failed;
    const platform::TextIn1252 read = platform::TextFromOutside(bytes);
    const std::string& text = read.text;
    if (form != nullptr) {
        form->encoding = read.encoding;
        form->byteOrderMark = read.byteOrderMark;
        // The first line break tells; a file of one line keeps the program's own.
        const std::size_t feed = text.find('\n');
        form->lineEnd = feed == std::string::npos || (feed > 0 && text[feed - 1] == '\r') ? "\r\n" : "\n";
    }
    auto lost = read.linesWithLostCharacters.begin();  // in line order
    int number = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t feed = std::min(text.find('\n', at), text.size());
        std::string line = text.substr(at, std::min(feed - at, KillListWindows::kLongestWord));
        const bool overlong = feed - at > KillListWindows::kLongestWord;
        at = feed + 1;
        ++number;
        const bool lostHere = lost != read.linesWithLostCharacters.end() && *lost == number;
        if (lostHere) ++lost;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!take(line, overlong, lostHere)) return LinesRead::Stopped;
    }
    return LinesRead::Whole;
}

// A word as kill lists hold them: letters and digits, with the blanks and punctuation that answers
// carry between them. Program text, settings and prose have other characters on most lines. A
// line that lost characters 1252 cannot hold is taken to have lost letters, as a kill file in
// another alphabet does.
bool IsKillWord(const std::string& line, bool lostCharacters) {
    constexpr std::string_view kJoiners = " -'.,&!?\x92";
    bool letters = lostCharacters;
    for (const char c : line) {
        const bool letter = platform::IsLetter1252(c) || platform::IsDigit1252(c);
        if (!letter && kJoiners.find(c) == std::string_view::npos) return false;
        letters = letters || letter;
    }
    return letters;
}

// The system's error of the call that just failed; one that failed without naming any still failed.
int LastError() { return errno != 0 ? errno : EIO; }

bool WriteAll(int descriptor, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(descriptor, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

}  // namespace

std::optional<std::string> KillList::FileName() const { return fileSettingMade_ ? fileName_ : std::nullopt; }

void KillList::SetFileName(const std::optional<std::string>& name) {
    const std::optional<std::string> old = FileName();
    if (old == name) {
        fileName_ = name;
        fileSettingMade_ = true;
        return;
    }
    status_ = kFine;
    fileName_ = name;
    fileSettingMade_ = true;
    fileLeftAlone_ = false;
    if (!name) {
        unmerged_.clear();  // every word held is the crossword's own again
        return;
    }
    if (old) Clear();
    if (LeftAloneAsALinkLoop(*name)) return;
    EnsureFile();
    const bool held = Count() > 0 || !unmerged_.empty();
    fileTime_ = FileStamp{};
    LoadLeavingAnUnkeptFileAlone();
    if (held && status_ == kFine) SaveMergingOwnWords();
}

// Opening a crossword writes no file, so the words it held wait, in memory and in the document's
// own lines, for the first change that writes the file.
void KillList::AttachFromDocument(const std::string& name) {
    const std::optional<std::string> old = FileName();
    fileName_ = name;
    fileSettingMade_ = true;
    if (old == name) return;
    if (old) {
        Clear();
        for (const std::string& word : unmerged_) Add(word);
    } else {
        Rewind();
        while (const char* word = Next()) unmerged_.insert(word);
    }
    fileTime_ = FileStamp{};
    if (LeftAloneAsALinkLoop(name)) return;
    status_ = DocumentFileStatus(name);
    fileLeftAlone_ = status_ != kFine;
    if (!fileLeftAlone_ && platform::FileExists(name)) LoadLeavingAnUnkeptFileAlone();
}

// A loop of symbolic links leads to no file: it is neither read nor replaced by a file of its own,
// which would break the links.
bool KillList::LeftAloneAsALinkLoop(const std::string& name) {
    if (!platform::IsSymbolicLinkLoop(name)) return false;
    status_ = kFileTrouble;
    failureReason_ = platform::kSymbolicLinkLoopReason;
    fileLeftAlone_ = true;
    return true;
}

// Whether the file a document names may be taken as its kill file, before anything is read: a
// file that is there but cannot be read, or a new one whose folder is not there to make it in,
// cannot be reached, which the setter hears as the crossword opens rather than at a first kill.
int KillList::DocumentFileStatus(const std::string& name) const {
    if (IsRegularFile(name) && !OpenFile(name, "rb")) return kFileTrouble;
    if (!MayBecomeKillFile(name)) return kNotAKillFile;
    const std::string folder = platform::FolderOfPath(name);
    if (!platform::FileExists(name) && !folder.empty() && !platform::FolderExists(folder)) return kFileTrouble;
    return kFine;
}

// A file cut off at the list's limit would lose the rest of its words to the next save, and one
// with characters 1252 cannot hold would lose those characters.
bool KillList::LoadLeavingAnUnkeptFileAlone() {
    const bool read = Load();
    if (status_ == kTooManyWords || status_ == kLostCharacters) fileLeftAlone_ = true;
    for (const std::string& word : unmerged_) Add(word);
    return read;
}

// A word the user removed before the first write is no longer one to keep.
void KillList::SaveMergingOwnWords() {
    std::erase_if(unmerged_, [this](const std::string& word) { return !Contains(word); });
    const int earlier = status_;
    status_ = kFine;
    Save();
    if (status_ == kFine) {
        unmerged_.clear();
        status_ = earlier;
    }
}

// A document someone sent may name any file; only a kill file, or a new file named as one, may
// be turned into a kill file.
bool KillList::MayBecomeKillFile(const std::string& name) const {
    if (platform::FileExists(name)) return ReadsAsKillFile(name);
    const std::string_view extension = kFileExtension;
    return !platform::FolderExists(name) && name.size() > extension.size() &&
           platform::EqualsIgnoreCase1252(std::string_view(name).substr(name.size() - extension.size()), extension);
}

void KillList::Reset() {
    if (!FileName()) Clear();
    SetFileName(std::nullopt);
    fileSettingMade_ = false;
    unmerged_.clear();
    Clear();
}

int KillList::TakeStatus() {
    const int status = status_;
    status_ = kFine;
    failureReason_.clear();
    return status;
}

// Callers reload before the user's own change, which may be the first to need the file.
bool KillList::Reload() {
    if (!WritesFile()) return false;
    EnsureFile();
    return LoadLeavingAnUnkeptFileAlone();
}

void KillList::Flush() {
    if (WritesFile()) SaveMergingOwnWords();
}

// The own words go first: a "KillFile" line read after them attaches the file and keeps them.
std::vector<std::pair<std::string, std::string>> KillList::DocumentLines() {
    std::vector<std::pair<std::string, std::string>> lines;
    const std::optional<std::string> name = FileName();
    if (!name) {
        Rewind();
        while (const char* word = Next()) lines.emplace_back("Kill", word);
    } else {
        for (const std::string& word : unmerged_)
            if (Contains(word)) lines.emplace_back("Kill", word);
    }
    if (fileSettingMade_) lines.emplace_back("KillFile", name.value_or(""));
    return lines;
}

void KillList::ApplyKillLine(const std::string& word) {
    if (FileName()) {
        SetFileName(std::nullopt);
        Clear();
    }
    // As in kill files, a line holding a NUL is no word: words go out as C strings.
    if (word.find('\0') == std::string::npos) Add(word);
}

void KillList::ApplyKillFileLine(const std::string& name) {
    if (!name.empty()) {
        AttachFromDocument(name);
        return;
    }
    const bool attached = FileName().has_value();
    SetFileName(std::nullopt);
    if (attached) Clear();
}

void KillListWindows::Clear() {
    words_.clear();
    cursor_.reset();
}

void KillListWindows::Rewind() { cursor_ = words_.cbegin(); }

const char* KillListWindows::Next() {
    if (!cursor_ || *cursor_ == words_.cend()) {
        cursor_.reset();
        return nullptr;
    }
    return (*cursor_)++->c_str();
}

std::unique_ptr<KillList> KillListWindows::Clone() {
    auto copy = std::make_unique<KillListWindows>();
    Rewind();
    while (const char* word = Next()) copy->Add(word);
    return copy;
}

bool KillListWindows::Add(const std::string& word) {
    const bool added = words_.insert(word).second;
    if (added) cursor_.reset();
    return added;
}

int KillListWindows::Remove(const std::string& word) {
    const int removed = static_cast<int>(words_.erase(word));
    if (removed) cursor_.reset();
    return removed;
}

bool KillListWindows::Load() {
    const std::string path = FileName().value_or("");
    FileStamp stamp;
    // A file that cannot be taken whole is not taken at all: the list keeps the words it held, so
    // that no part of someone else's list becomes the crossword's own.
    std::set<std::string> held = words_;
    if (!ReadFileStamp(path, stamp)) {
        fileTime_ = FileStamp{};
    } else {
        if (stamp == fileTime_) return false;
        if (!fileTime_.IsZero()) Clear();
        fileTime_ = stamp;
    }
    FilePointer file = IsRegularFile(path) ? OpenFile(path, "rb") : nullptr;
    bool ok = file && ReadWords(file.get());
    if (file) ok = std::fclose(file.release()) == 0 && ok;
    if (status_ == kFine && !ok) status_ = kFileTrouble;
    if (status_ == kTooManyWords) {
        words_ = std::move(held);
        cursor_.reset();
    }
    return true;
}

// One word a line. Lines longer than kLongestWord and lines holding a NUL are no words and are
// passed over whole; so are lines that lost characters, which no dictionary word can match.
bool KillListWindows::ReadWords(std::FILE* file) {
    bool tooMany = false;
    bool lostCharacters = false;
    const LinesRead read = ReadLines(
        file,
        [&](const std::string& line, bool overlong, bool lost) {
            lostCharacters = lostCharacters || lost;
            const bool word = !overlong && !lost && !line.empty() && line.find('\0') == std::string::npos;
            if (word && !Contains(line)) {
                Add(line);
                tooMany = Count() > kMaxWords;
            }
            return !tooMany;
        },
        &form_);
    // No list of words that fits the cap is as long as a file cut off past the longest. Either
    // reason outweighs a trouble not yet told: the file must be left alone.
    if (tooMany || read == LinesRead::TooLong)
        status_ = kTooManyWords;
    else if (lostCharacters && status_ != kTooManyWords)
        status_ = kLostCharacters;
    return read != LinesRead::Failed;
}

// Blank lines aside, every line a word; and no longer than a kill file is read.
bool KillListWindows::ReadsAsKillFile(const std::string& path) const {
    FilePointer file = IsRegularFile(path) ? OpenFile(path, "rb") : nullptr;
    if (!file) return false;
    return ReadLines(file.get(), [](const std::string& line, bool overlong, bool lost) {
               return !overlong && (line.empty() || IsKillWord(line, lost));
           }) == LinesRead::Whole;
}

// The words, each followed by the line end the file was read with, in its encoding, on disk before
// the file takes the kill file's place; the file gets the kill file's permissions rather than
// those of a private temporary file.
bool KillListWindows::WriteWords(int descriptor, const std::string& path) const {
    std::string words;
    for (const std::string& word : words_) words += word + form_.lineEnd;
    const std::string text = platform::TextToOutside(words, form_.encoding, form_.byteOrderMark);
    struct stat status {};
    if (::stat(platform::SystemPath(path).c_str(), &status) == 0) ::fchmod(descriptor, status.st_mode & 07777);
    return WriteAll(descriptor, text) && ::fsync(descriptor) == 0;
}

// Written to a fresh file beside the kill file, which then replaces it, so a failure at any step
// leaves a whole file behind. The user's file as it was before the first write stays as its
// backup; a file this list made empty has nothing of the user's to keep.
void KillListWindows::Save() {
    const std::string path = FileName().value_or("");
    if (platform::FolderExists(path) || (platform::FileExists(path) && !IsRegularFile(path))) {
        status_ = kFileTrouble;  // a folder or a device is never replaced by a kill file
        return;
    }
    const int error = Replace(path);
    if (error != 0) {
        status_ = kFileTrouble;
        failureReason_ = std::strerror(error);
        if (IsEmptyFileMadeHere(path)) platform::RemoveFile(path);
    }
    madeEmpty_.reset();
    fileTime_ = StampOrZero(path);
}

int KillListWindows::Replace(const std::string& path) {
    std::optional<platform::TemporaryFile> temporary =
        platform::TemporaryFile::Create(platform::FolderOfPath(path), "lvk");
    if (!temporary) return LastError();
    const bool written = WriteWords(temporary->Descriptor(), path);
    const int writeError = LastError();
    const bool closed = temporary->Close();
    if (!written) return writeError;
    if (!closed) return LastError();
    const FileTime created = IsEmptyFileMadeHere(path) ? platform::CurrentFileTime() : BackupFileOnce(path);
    if (!platform::RenameFile(temporary->Path(), path)) return LastError();
    temporary->Keep();
    SetFileCreationTime(path, created);
    return 0;
}

bool KillListWindows::IsEmptyFileMadeHere(const std::string& path) const {
    struct stat status {};
    return madeEmpty_ == path && ::stat(platform::SystemPath(path).c_str(), &status) == 0 && status.st_size == 0;
}

void KillListWindows::EnsureFile() {
    const std::string path = FileName().value_or("");
    if (!platform::FileExists(path) && OpenFile(path, "ab")) madeEmpty_ = path;
}

KZDictionaryKillList::KZDictionaryKillList(KZDictionaryList* list, int index, KillList& killList, int length)
    : length_(static_cast<std::size_t>(std::max(length, 0))) {
    const KZDictionaryList::Dictionary& dictionary = list->DictionaryAt(index);
    std::string key;
    killList.Rewind();
    while (const char* word = killList.Next()) {
        key.clear();
        for (const char* c = word; *c && key.size() <= length_; ++c) {
            const int symbol = dictionary.AlphabetIndex(static_cast<unsigned char>(*c));
            if (symbol != KZDictionaryList::Dictionary::kNoIndex) key += static_cast<char>(symbol);
        }
        if (key.size() == length_) keys_.insert(key);
    }
}

bool KZDictionaryKillList::Contains(const unsigned char* key) const {
    if (keys_.empty()) return false;
    return keys_.count(std::string(reinterpret_cast<const char*>(key), length_)) != 0;
}
