#pragma once

#include "dictionary/DictionaryRecord.h"

#include <string>

// A source of text records from which a dictionary file is built, and the one procedure that
// writes dictionary files.
class DictionaryMaintainer {
public:
    enum ReadResult { kCancelled = 0, kEndOfInput = 1, kRecord = 2 };
    static constexpr int kRecordCapacity = 65536;

    virtual ~DictionaryMaintainer() = default;

    // Places one NUL-terminated record ending in a line feed into buffer, at most capacity bytes
    // with the NUL. With a null buffer it only polls: 0 cancels, anything else goes on.
    virtual int ReadRecord(char* buffer, int capacity, int index, int total, int reserved) = 0;
    virtual void Rewind() = 0;
    // A progress or failure line: format holds at most one "%s", which stands for argument.
    virtual void Progress(const std::string& format, const std::string& argument);
    virtual void Message(const std::string& format, const std::string& argument);

    // Writes the dictionary to path; true when the file was written completely. The file is
    // built under a fresh name in the same folder and renamed into place only when complete.
    bool Build(const CharacterMap& characterMap, const std::string& path, const std::string& description, int shortest,
               int longest, int percentage, bool keepSorted);
};

// The line a progress or failure format gives with its argument put in place of "%s".
std::string FormatLine(const std::string& format, const std::string& argument);

// Letters A to Z in both cases, folded to capitals.
CharacterMap LettersOnlyMap();
