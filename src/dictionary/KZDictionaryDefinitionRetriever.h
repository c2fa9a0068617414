#pragma once

#include "dictionary/Definition.h"
#include "dictionary/KZDictionary.h"
#include "dictionary/KZDictionaryList.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct DictionaryFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using DictionaryFile = std::unique_ptr<std::FILE, DictionaryFileCloser>;

// The dictionary's data file opened for reading, when the dictionary is valid; null otherwise.
DictionaryFile OpenDefinitionFile(KZDictionaryList& list, int i);

// DefinitionOffsets on a file that is already open.
bool CollectDefinitionOffsets(KZDictionaryList::Dictionary& dictionary, std::FILE* file, bool follow, int length, int k,
                              int kind, std::vector<std::uint32_t>& out);

// Reads definition records of one dictionary by their file offsets. Records lie one after another
// in a sound file, so each is read from the file once and kept: however many words of a damaged
// file point at records, or into one, the work and the memory stay within what the file holds.
class KZDictionaryDefinitionRetriever {
public:
    // The dictionary's recorded file time goes to fileTime when given, so that a caller can
    // notice later that the file changed.
    KZDictionaryDefinitionRetriever(KZDictionaryList& list, int i, FileStamp* fileTime = nullptr);

    bool IsOpen() const { return file_ != nullptr; }
    // Fills the definition from the record at offset; without a file, when the offset lies
    // beyond the file, or inside a record already read (which only a damaged file gives), the
    // definition stays as it was. The text is appended.
    void Retrieve(std::uint32_t offset, Definition& definition);

private:
    struct Record {
        std::vector<std::string> forms;
        std::vector<std::string> suffixes;
        std::string text;
        std::uint64_t end = 0;  // the offset just past the record
    };
    const Record* Read(std::uint32_t offset);

    std::string path_;
    DictionaryFile file_;
    std::int64_t size_ = 0;
    std::map<std::uint32_t, Record> records_;  // the records read, by offset
};
