#include "persist/FileHistory.h"

// The recent-files list behind the File menu: read once per process from the settings and written
// back whole, so both programs' lists survive a restart without the menu knowing where they live.

#include "persist/Persist.h"

std::unique_ptr<FileHistory> FileHistory::instance_;

FileHistory& FileHistory::Instance(bool crossword) {
    if (!instance_) instance_.reset(new FileHistory(crossword));
    return *instance_;
}

void FileHistory::ResetForTests() { instance_.reset(); }

FileHistory::FileHistory(bool crossword) : crossword_(crossword) {
    const Persist settings(Persist::kRead);
    for (int i = 0; i < kEntries; ++i) settings.ReadString(ValueName(i), entries_[i]);
}

std::string FileHistory::ValueName(int index) const {
    const std::string base = crossword_ ? "FileCrossword" : "FileDictionary";
    return index == 0 ? base : base + std::to_string(index);
}

std::string FileHistory::GetEntry(int index) const {
    return index >= 0 && index < kEntries ? entries_[index] : std::string();
}

void FileHistory::Add(std::string_view path) {
    std::string carry(path);
    for (std::string& entry : entries_) {
        std::string old = std::move(entry);
        entry = std::move(carry);
        if (old == path) return;
        carry = std::move(old);
    }
}

void FileHistory::Save() const {
    Persist settings(Persist::kWrite);
    for (int i = 0; i < kEntries; ++i) {
        if (!entries_[i].empty()) settings.WriteString(ValueName(i), entries_[i]);
    }
}
