#pragma once

#include "dictionary/Definition.h"
#include "dictionary/KZDictionary.h"
#include "dictionary/KZDictionaryList.h"

#include <cstdint>
#include <cstdio>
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

// Reads definition records of one dictionary by their file offsets.
class KZDictionaryDefinitionRetriever {
public:
    // The dictionary's recorded file time goes to fileTime when given, so that a caller can
    // notice later that the file changed.
    KZDictionaryDefinitionRetriever(KZDictionaryList& list, int i, FileStamp* fileTime = nullptr);

    bool IsOpen() const { return file_ != nullptr; }
    // Fills the definition from the record at offset; without a file, or when the offset lies
    // beyond the file, the definition stays as it was. The text is appended.
    void Retrieve(std::uint32_t offset, Definition& definition);

private:
    std::string path_;
    DictionaryFile file_;
    std::int64_t size_ = 0;
};
