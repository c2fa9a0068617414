#pragma once

#include "dictionary/KZDictionary.h"
#include "platform/CodePage.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The words that filling must never use, either the crossword's own or those of a kill file that
// several crosswords share. With a file, the file is the authority: callers Reload before a
// change and Flush after it.
class KillList {
public:
    // kNotAKillFile: the file a document named is neither a kill file nor a new file named as one;
    // kTooManyWords: the file holds more words than a list may, so it cannot be read whole and
    // none of its words are taken;
    // kLostCharacters: the file holds characters that the list's 1252 text cannot, which writing
    // it back would replace. Any such file is left alone, never written, and the words stay the
    // crossword's own once the status is taken.
    enum StatusCode { kFine = 0, kTooManyWords = 1, kFileTrouble = 2, kNotAKillFile = 3, kLostCharacters = 4 };
    // The name kill files end in, as the kill file dialogs offer them.
    static constexpr const char* kFileExtension = ".txt";
    static constexpr int kMaxWords = 10000;

    KillList() = default;
    virtual ~KillList() = default;
    KillList(const KillList&) = delete;
    KillList& operator=(const KillList&) = delete;

    virtual bool Contains(const std::string& word) const = 0;
    virtual void Clear() = 0;
    virtual int Count() const = 0;
    virtual void Rewind() = 0;
    // The next word of the iteration, null at its end.
    virtual const char* Next() = 0;
    // A list with the same words, no file and no file setting.
    virtual std::unique_ptr<KillList> Clone() = 0;
    virtual bool Add(const std::string& word) = 0;
    virtual int Remove(const std::string& word) = 0;
    virtual bool Load() = 0;
    virtual void Save() = 0;
    virtual void EnsureFile() = 0;
    // Whether the existing file reads as a kill list in this list's file format.
    virtual bool ReadsAsKillFile(const std::string& path) const = 0;

    // The kill file, none when there is none or no file setting was made.
    std::optional<std::string> FileName() const;
    bool FileSettingMade() const { return fileSettingMade_; }
    // Whether changes go to the kill file: one is attached and it is not left alone.
    bool WritesFile() const { return FileName() && !fileLeftAlone_; }
    // Attaches a kill file, merging the words held into it, or detaches it (keeping the words).
    void SetFileName(const std::optional<std::string>& name);
    // Attaches the kill file a document or a puzzle type names, reading it when it is a regular
    // file; its words join those held, in memory only. Unlike SetFileName this writes no file:
    // the file is created or written only when the user changes the list, and only when it
    // already reads as a kill list or is missing and named as kill files are. Any other file is
    // neither read nor written, and the status says so (kNotAKillFile); so is one that cannot be
    // read or made (kFileTrouble).
    void AttachFromDocument(const std::string& name);
    void Reset();
    // Takes the status and, with it, the reason.
    int TakeStatus();
    int PeekStatus() const { return status_; }
    // Why the kill file could not be written, in the system's words ("No space left on device");
    // empty when the system gave no reason or nothing failed.
    const std::string& FailureReason() const { return failureReason_; }
    bool Reload();
    void Flush();

    // How the list travels with a document: "Kill" lines with the crossword's own words and a
    // "KillFile" line with the file name (empty for none) once a file setting was made. Words the
    // crossword held when a file was attached stay its own until the file is first written.
    std::vector<std::pair<std::string, std::string>> DocumentLines();
    void ApplyKillLine(const std::string& word);
    void ApplyKillFileLine(const std::string& name);

protected:
    int status_ = kFine;
    std::string failureReason_;
    FileStamp fileTime_;  // the kill file at the last load or save; zero for none

private:
    bool MayBecomeKillFile(const std::string& name) const;
    int DocumentFileStatus(const std::string& name) const;
    bool LeftAloneAsALinkLoop(const std::string& name);
    // Load, after which a file that could not be read whole, or not without loss, is left alone.
    bool LoadLeavingAnUnkeptFileAlone();
    // Writes the file with the crossword's own words merged in; once written they are the file's.
    void SaveMergingOwnWords();

    std::optional<std::string> fileName_;
    bool fileSettingMade_ = false;
    bool fileLeftAlone_ = false;  // not a kill file, or one the list cannot write back unchanged
    // The crossword's own words from before a file was attached, not yet written to the file.
    std::set<std::string> unmerged_;
};

// How a kill file was written: it is written back alike, so that the user's editor, and whatever
// else reads the file, finds it as it was.
struct KillFileForm {
    platform::TextEncoding encoding = platform::TextEncoding::Cp1252;
    bool byteOrderMark = false;
    std::string lineEnd = "\r\n";
};

// A kill list kept as a sorted set of words, with the kill file as text of one word a line.
class KillListWindows : public KillList {
public:
    KillListWindows() = default;

    bool Contains(const std::string& word) const override { return words_.count(word) != 0; }
    void Clear() override;
    int Count() const override { return static_cast<int>(words_.size()); }
    void Rewind() override;
    const char* Next() override;
    std::unique_ptr<KillList> Clone() override;
    bool Add(const std::string& word) override;
    int Remove(const std::string& word) override;
    bool Load() override;
    void Save() override;
    void EnsureFile() override;
    bool ReadsAsKillFile(const std::string& path) const override;

    // Longest line of a kill file taken as a word; longer lines are not words and are skipped.
    static constexpr std::size_t kLongestWord = 1000;
    // Bytes of a kill file read at most; a longer file holds more than the list may.
    static constexpr std::size_t kLongestFile = std::size_t(64) << 20;

private:
    bool ReadWords(std::FILE* file);
    bool WriteWords(int descriptor, const std::string& path) const;
    // Writes the words under a fresh name and puts that file in the kill file's place; the errno
    // of the step that failed, 0 when the kill file was written.
    int Replace(const std::string& path);
    // Whether the kill file is still the empty file this list made.
    bool IsEmptyFileMadeHere(const std::string& path) const;

    std::set<std::string> words_;
    std::optional<std::set<std::string>::const_iterator> cursor_;
    KillFileForm form_;
    // The kill file this list made empty to be written, until its first write: a failed write
    // leaves no such file behind.
    std::optional<std::string> madeEmpty_;
};

// A kill list for one word length of one dictionary: the killed words as symbol indexes, so that
// streamed words are looked up without converting their text.
class KZDictionaryKillList {
public:
    KZDictionaryKillList(KZDictionaryList* list, int index, KillList& killList, int length);

    // The key holds `length` symbol indexes.
    bool Contains(const unsigned char* key) const;
    int Count() const { return static_cast<int>(keys_.size()); }

private:
    std::set<std::string> keys_;
    std::size_t length_;
};
