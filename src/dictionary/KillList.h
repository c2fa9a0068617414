#pragma once
#include <cstddef>
#include <optional>
#include <set>
#include <string>

// The words that filling must never use, optionally backed by a kill file that several
// crosswords share. Words compare byte for byte.
class KillList {
public:
    enum Status { Fine = 0, TooManyWords = 1, FileTrouble = 2 };

    KillList() = default;
    KillList(const KillList&) = delete;
    KillList& operator=(const KillList&) = delete;
    virtual ~KillList() = default;

    virtual bool Contains(const std::string& word) const = 0;
    virtual void Clear() = 0;
    virtual int Count() const = 0;
    virtual bool Add(const std::string& word) = 0;
    virtual int Remove(const std::string& word) = 0;
    // One iteration at a time, in the list's order; Next gives nullptr at the end.
    virtual void Rewind() = 0;
    virtual const char* Next() = 0;

    // The kill file, or none when no file setting was made since the last reset.
    std::optional<std::string> FileName() const { return fileSettingMade_ ? fileName_ : std::nullopt; }
    // Whether a file setting (a file or none) was made since the last reset.
    bool FileSettingMade() const { return fileSettingMade_; }
    // Attaches a kill file, or detaches it with none; detaching keeps the words. A file that
    // replaces another drops the other file's words.
    void SetFileName(const std::optional<std::string>& name) {
        const std::optional<std::string> old = FileName();
        if (old != name) status_ = Fine;
        fileName_ = name;
        fileSettingMade_ = true;
        if (old == name || !name) return;
        if (old) Clear();
        fileTime_ = 0;
    }
    int TakeStatus() {
        const int status = status_;
        status_ = Fine;
        return status;
    }
    // Detaches the file and removes every word; used when a document is emptied.
    void Reset() {
        fileName_.reset();
        fileTime_ = 0;
        fileSettingMade_ = false;
        Clear();
    }

protected:
    int status_ = Fine;
    long long fileTime_ = 0;
    std::optional<std::string> fileName_;
    bool fileSettingMade_ = false;
};

// The kill list as a sorted set of words in memory.
class KillListWindows : public KillList {
public:
    bool Contains(const std::string& word) const override { return words_.count(word) != 0; }
    void Clear() override {
        words_.clear();
        cursor_ = words_.end();
    }
    int Count() const override { return static_cast<int>(words_.size()); }
    bool Add(const std::string& word) override { return words_.insert(word).second; }
    int Remove(const std::string& word) override { return static_cast<int>(words_.erase(word)); }
    void Rewind() override { cursor_ = words_.begin(); }
    const char* Next() override { return cursor_ == words_.end() ? nullptr : (cursor_++)->c_str(); }

private:
    std::set<std::string> words_;
    std::set<std::string>::const_iterator cursor_ = words_.end();
};
