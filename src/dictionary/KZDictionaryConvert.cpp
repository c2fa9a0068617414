#include "dictionary/KZDictionaryConvert.h"

// The conversion of a clue database's answers into dictionary builder records, escaping the
// builder's separators so that any answer, whatever it holds, becomes exactly one headword.

#include <cstring>

namespace {

// Where the failure text goes inside kInvalidDatabase.
constexpr std::size_t kInvalidInsertAt = 26;
// What stands between the file and SQLite's message in a clue database's error.
constexpr const char* kMessageAfterFile = "\n\n";

bool NeedsEscape(char c) { return c == ':' || c == ';' || c == '|' || c == '+' || c == '\\'; }

}  // namespace

std::string AnswerRecord(const std::string& answer, std::size_t capacity) {
    std::string record;
    const std::size_t limit = capacity >= 2 ? capacity - 2 : 0;
    for (char c : answer) {
        const std::size_t width = NeedsEscape(c) ? 2 : 1;
        if (record.size() + width > limit) break;
        if (NeedsEscape(c)) record += '\\';
        record += c == '\n' || c == '\r' ? ' ' : c;
    }
    return record + '\n';
}

KZDictionaryConvert::KZDictionaryConvert(const std::string& databasePath) {
    databases_.SetDatabases(databasePath, true);
}

bool KZDictionaryConvert::Failed(KZDatabaseList::WordListInfo& info) {
    // A description is one line beside the database's own name: SQLite's words without the file
    // that its messages for a box lead with.
    const std::size_t words = error_.rfind(kMessageAfterFile);
    info.description = kInvalidDatabase;
    info.description.insert(
        kInvalidInsertAt, words == std::string::npos ? error_ : error_.substr(words + std::strlen(kMessageAfterFile)));
    return false;
}

bool KZDictionaryConvert::QuickInfo(KZDatabaseList::WordListInfo& info) {
    info.Reset(kInvalidDatabase);
    if (databases_.Count() != 1) return false;
    std::string description;
    int clues = 0;
    if (!databases_.Info(0, description, nullptr, clues, error_)) return Failed(info);
    info.description = description;
    info.cluesAvailable = clues;
    return true;
}

bool KZDictionaryConvert::LoadWords(KZDatabaseList::QuarantineDays days, KZDatabaseList::WordListInfo& info) {
    lines_.clear();
    info.Reset(kInvalidDatabase);
    if (databases_.Count() != 1) return false;
    return databases_.WordList(0, days, lines_, info, error_) || Failed(info);
}

bool KZDictionaryConvert::WriteDictionary(const std::string& path, KZDatabaseList::WordListInfo& info) {
    error_.clear();
    cursor_ = 0;
    if (databases_.Count() != 1) return Failed(info);
    const LetterMapping& mapping = databases_.GetDatabase(0).mapping;
    return Build(mapping, path, info.description, 1, 31, 0, true) || Failed(info);
}

int KZDictionaryConvert::ReadRecord(char* buffer, int capacity, int, int, int) {
    if (!buffer) return kEndOfInput;  // polled: the conversion is never cancelled
    if (cursor_ >= lines_.size()) return kEndOfInput;
    const std::string record = AnswerRecord(lines_[cursor_++], static_cast<std::size_t>(capacity));
    std::memcpy(buffer, record.c_str(), record.size() + 1);
    return kRecord;
}

void KZDictionaryConvert::Message(const std::string& format, const std::string& argument) {
    error_ = FormatLine(format, argument).substr(0, 999);
    while (!error_.empty() && (error_.back() == '\n' || error_.back() == '\r')) error_.pop_back();
}
