/*
 * Feeds records held in memory to the dictionary builder and reads the finished file back, so a
 * test can compare what went in with what streams out. A VectorSource hands its records to Build
 * one at a time and keeps the progress and message lines it is sent. StreamAll then opens the
 * built file through KZDictionaryList and InputEngine and collects the words by length. The folder
 * and byte helpers let a test work on files of its own.
 */
#include "DictionaryTesting.h"

#include "dictionary/InputEngine.h"
#include "dictionary/KZDictionaryList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace testing_dictionary {

// A null buffer asks whether to stop: polls are counted from 0, so cancelAtPoll = 2 cancels on the
// third and the default -1 on none.
int VectorSource::ReadRecord(char* buffer, int capacity, int, int, int) {
    if (!buffer) return polls_++ == cancelAtPoll ? kCancelled : kRecord;
    if (next_ == records_.size()) return kEndOfInput;
    const std::string& record = records_[next_++];
    // Room is kept for the closing NUL; the rest of a longer record is dropped, as next_ has
    // already moved on.
    const std::size_t kept = std::min(record.size(), std::size_t(capacity) - 1);
    std::memcpy(buffer, record.data(), kept);
    buffer[kept] = '\0';
    return kRecord;
}

void VectorSource::Progress(const std::string& format, const std::string& argument) {
    progress.push_back(FormatLine(format, argument));
}

void VectorSource::Message(const std::string& format, const std::string& argument) {
    messages.push_back(FormatLine(format, argument));
}

std::string MakeTestFolder() {
    std::filesystem::create_directories(LV_TEST_TMP_DIR);
    std::string pattern = std::string(LV_TEST_TMP_DIR) + "/dictionary-XXXXXX";
    // mkdtemp overwrites the X's in place, so it needs a writable, NUL-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    EXPECT_NE(::mkdtemp(name.data()), nullptr);
    return name.data();
}

std::vector<std::string> WordRecords(const std::vector<std::string>& words) {
    std::vector<std::string> records;
    for (const std::string& word : words) records.push_back(word + "\n");
    return records;
}

bool BuildDictionary(DictionaryMaintainer& source, const std::string& path, int shortest, int longest, int percentage,
                     bool keepSorted) {
    return source.Build(LettersOnlyMap(), path, "test words", shortest, longest, percentage, keepSorted);
}

std::vector<StreamedWord> StreamAll(const std::string& path) {
    std::vector<StreamedWord> words;
    auto list = KZDictionaryList::Create(path);
    InputEngine engine(list.get(), 0);
    for (int length = 1; length < list->LengthSlots(0); ++length) {
        if (!engine.Start(length)) continue;
        // A started length gives two runs, headwords and then extra words, each closed by a 255,
        // so the same engine is read on without a second Start.
        for (bool extra : {false, true}) {
            while (engine.Next()[0] != 255) {
                const char* annotation = engine.Annotation();
                words.push_back(
                    {length, engine.RawText(), annotation ? annotation : "", engine.DefinitionIndex(), extra});
            }
        }
    }
    return words;
}

void PrintTo(const StreamedWord& word, std::ostream* out) {
    *out << '{' << word.length << ", \"" << word.text << "\", \"" << word.annotation << "\", " << word.definitionIndex
         << ", " << (word.extra ? "true" : "false") << '}';
}

std::vector<unsigned char> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace testing_dictionary
