#pragma once

#include "clues/KZDatabaseList.h"
#include "dictionary/DictionaryMaintainer.h"

#include <string>
#include <vector>

// Turns the answers of a clue database that are out of quarantine into a dictionary file, one
// headword per answer, letters counted through the database's own letter mapping.
class KZDictionaryConvert : public DictionaryMaintainer {
public:
    // The description of a database that cannot be read; the failure goes between the brackets.
    static constexpr const char* kInvalidDatabase = "-- INVALID DATABASE FILE () --";

    explicit KZDictionaryConvert(const std::string& databasePath);

    // The description and clue count, without reading the answers.
    bool QuickInfo(KZDatabaseList::WordListInfo& info);
    bool LoadWords(KZDatabaseList::QuarantineDays days, KZDatabaseList::WordListInfo& info);
    bool WriteDictionary(const std::string& path, KZDatabaseList::WordListInfo& info);

    int ReadRecord(char* buffer, int capacity, int index, int total, int reserved) override;
    void Rewind() override { cursor_ = 0; }
    void Progress(const std::string&, const std::string&) override {}
    void Message(const std::string& format, const std::string& argument) override;

private:
    bool Failed(KZDatabaseList::WordListInfo& info);

    KZDatabaseList databases_;
    std::string error_;
    std::vector<std::string> lines_;
    std::size_t cursor_ = 0;
};

// The answer as one builder record: the builder's separators and its escape character are
// escaped, line breaks become blanks, and the record ends with a line feed; at most capacity
// bytes with the NUL that follows.
std::string AnswerRecord(const std::string& answer, std::size_t capacity);
