#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>

// The ten most recently used files, newest first, kept as settings under the settings root.
// The process has one list.
class FileHistory {
public:
    static constexpr int kEntries = 10;

    // The one list. The first call makes it, reading it from the settings; its flag decides for
    // the whole process whether crossword files ("FileCrossword") or dictionary files
    // ("FileDictionary") are meant. Later calls' flags are ignored.
    static FileHistory& Instance(bool crossword);
    // Forgets the list, so that the next Instance reads it afresh.
    static void ResetForTests();

    // The entry at 0-9, empty when free or out of range.
    std::string GetEntry(int index) const;

    // Makes the path the newest entry. An entry naming the same file moves up from its place,
    // the entries above it moving down one; otherwise the oldest entry drops out.
    void Add(std::string_view path);

    // Writes every entry that is not empty (free entries are neither written nor removed).
    void Save() const;

private:
    explicit FileHistory(bool crossword);
    std::string ValueName(int index) const;

    bool crossword_;
    std::array<std::string, kEntries> entries_;

    static std::unique_ptr<FileHistory> instance_;
};
