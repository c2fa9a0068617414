#pragma once

#include "dictionary/DictionaryMaintainer.h"

#include <string>
#include <vector>

// Records for the dictionary builder from a text file, one record a line: a plain word list, or
// lines in the builder's record form. A list saved in UTF-8 or UTF-16 is read as its 1252 text,
// as lists from other programs often are; a line holding a character 1252 cannot hold is left
// out, as its word would be another word without it.
class RecordFileSource : public DictionaryMaintainer {
public:
    explicit RecordFileSource(const std::string& path);

    bool IsOpen() const { return open_; }
    // The lines left out (from 1, counted at line feeds), in order.
    const std::vector<int>& LinesLeftOut() const { return leftOut_; }
    int ReadRecord(char* buffer, int capacity, int index, int total, int reserved) override;
    void Rewind() override;

private:
    bool open_ = false;
    std::string text_;
    std::vector<int> leftOut_;
    std::size_t next_ = 0;  // where the next line starts in text_
    int line_ = 0;          // the number of the line that starts there, less one
};
