#pragma once

#include "dictionary/DictionaryMaintainer.h"

#include <string>

// Records for the dictionary builder from a text file, one record a line: a plain word list, or
// lines in the builder's record form. A list saved in UTF-8 or UTF-16 is read as its 1252 text,
// as lists from other programs often are; a character 1252 cannot hold becomes '?', which no
// alphabet takes as a letter.
class RecordFileSource : public DictionaryMaintainer {
public:
    explicit RecordFileSource(const std::string& path);

    bool IsOpen() const { return open_; }
    int ReadRecord(char* buffer, int capacity, int index, int total, int reserved) override;
    void Rewind() override;

private:
    bool open_ = false;
    std::string text_;
    std::size_t next_ = 0;  // where the next line starts in text_
};
