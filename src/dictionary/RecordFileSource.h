#pragma once

#include "dictionary/DictionaryMaintainer.h"

#include <fstream>
#include <string>

// Records for the dictionary builder from a text file, one record a line: a plain word list, or
// lines in the builder's record form.
class RecordFileSource : public DictionaryMaintainer {
public:
    explicit RecordFileSource(const std::string& path);

    bool IsOpen() const { return in_.is_open(); }
    int ReadRecord(char* buffer, int capacity, int index, int total, int reserved) override;
    void Rewind() override;

private:
    std::ifstream in_;
    std::string line_;
};
