#pragma once

#include "dictionary/DictionaryMaintainer.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// Helpers shared by the dictionary tests: a record source held in memory, a private folder, and
// everything a dictionary file streams back.
namespace testing_dictionary {

class VectorSource : public DictionaryMaintainer {
public:
    explicit VectorSource(std::vector<std::string> records) : records_(std::move(records)) {}

    int ReadRecord(char* buffer, int capacity, int index, int total, int reserved) override;
    void Rewind() override { next_ = 0; }
    void Progress(const std::string& format, const std::string& argument) override;
    void Message(const std::string& format, const std::string& argument) override;

    int cancelAtPoll = -1;  // the poll that answers "cancel", counting from 0
    std::vector<std::string> progress;
    std::vector<std::string> messages;

private:
    std::vector<std::string> records_;
    std::size_t next_ = 0;
    int polls_ = 0;
};

// A fresh folder of the test's own under the build tree.
std::string MakeTestFolder();

// Records of one word each, with a line feed.
std::vector<std::string> WordRecords(const std::vector<std::string>& words);

bool BuildDictionary(DictionaryMaintainer& source, const std::string& path, int shortest = 1, int longest = 31,
                     int percentage = 100, bool keepSorted = false);

struct StreamedWord {
    int length = 0;
    std::string text;
    std::string annotation;
    int definitionIndex = -1;
    bool extra = false;

    bool operator==(const StreamedWord&) const = default;
};

void PrintTo(const StreamedWord& word, std::ostream* out);

// Every headword and extra word of every length, in streaming order.
std::vector<StreamedWord> StreamAll(const std::string& path);

std::vector<unsigned char> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes);

}  // namespace testing_dictionary
