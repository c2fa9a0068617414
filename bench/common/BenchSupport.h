#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "dictionary/KZDictionaryList.h"
#include "dictionary/RecordFileSource.h"

// What the benchmark programs share: the word lists they measure, the letters-only copies
// they build dictionaries from, and running other programs to compare against.
namespace bench {

// The large word lists of the Debian packages scripts/bench installs.
std::vector<std::string> LargeWordLists();

// Copies the words of the list that are letters only, minLength to maxLength of them, one a line;
// returns how many.
std::size_t WriteLettersOnly(const std::string& list, const std::string& output, std::size_t minLength,
                             std::size_t maxLength);

// A fresh folder under the temporary folder, removed with the object.
class WorkFolder {
public:
    explicit WorkFolder(const std::string& program);
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    bool IsMade() const { return !path_.empty(); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

struct ChildResult {
    int status = -1;  // the exit code; -1 when the program did not start or did not exit
    double seconds = 0;
    double processorSeconds = 0;  // user and system time of the program and the children it waited for
    long peakKilobytes = 0;
    std::uint64_t outputBytes = 0;
    std::string output;  // kept only when asked for
};

// Runs a program (looked up on PATH) with an argument vector and waits for it; its standard
// output is counted, and kept when keepOutput is set.
ChildResult RunChild(const std::vector<std::string>& arguments, bool keepOutput = false);

// The path of the running program.
std::string SelfPath();

// Why dictionary i of the list cannot be read. A damaged file keeps its own description, which
// alone would not say that it is broken.
std::string RefusalText(const KZDictionaryList& list, int i);

// A record source whose messages go to standard error behind the program's name.
class ReportingSource : public RecordFileSource {
public:
    ReportingSource(const std::string& program, const std::string& path) : RecordFileSource(path), program_(program) {}
    void Message(const std::string& format, const std::string& argument) override;

private:
    std::string program_;
};

}  // namespace bench
