// dictbench: builds and streams dictionary files from the command line, and times both.
//
//   dictbench build LIST OUT.kzd   build from a word list or record source (one record a line)
//   dictbench stream FILE.kzd      print every headword and extra word as length, tab, word
//   dictbench time [LIST...]       table of build time, peak memory, sizes and streaming speed

#include "dictionary/DictionaryMaintainer.h"
#include "dictionary/InputEngine.h"
#include "dictionary/KZDictionaryList.h"
#include "dictionary/RecordFileSource.h"
#include "platform/Paths.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

const char* const kDefaultLists[] = {"/usr/share/dict/british-english-large",
                                     "/usr/share/dict/american-english-large"};

class ReportingSource : public RecordFileSource {
public:
    using RecordFileSource::RecordFileSource;
    void Message(const std::string& format, const std::string& argument) override
    {
        std::cerr << "dictbench: " << FormatLine(format, argument);
    }
};

int Build(const std::string& list, const std::string& output)
{
    ReportingSource source(list);
    if (!source.IsOpen()) {
        std::cerr << "dictbench: cannot read \"" << list << "\"\n";
        return 1;
    }
    const std::string name = platform::FileNameOfPath(list);
    return source.Build(LettersOnlyMap(), output, name, 1, 31, 100, false) ? 0 : 1;
}

// Streams every list of the dictionary, handing each word's length and text to emit.
template <typename Emit>
bool StreamWords(const std::string& path, Emit emit)
{
    auto list = KZDictionaryList::Create(path);
    if (!list->IsValid(0)) {
        std::cerr << "dictbench: \"" << path << "\": " << list->Description(0) << "\n";
        return false;
    }
    InputEngine engine(list.get(), 0);
    for (int length = 1; length < list->LengthSlots(0); ++length) {
        if (!engine.Start(length))
            continue;
        for (int ends = 0; ends < 2;) {
            if (engine.Next()[0] == 255)
                ++ends;
            else
                emit(length, engine.RawText());
        }
    }
    return true;
}

int Stream(const std::string& path)
{
    std::string out;
    const bool ok = StreamWords(path, [&out](int length, const char* text) {
        out += std::to_string(length);
        out += '\t';
        out += text;
        out += '\n';
        if (out.size() > (1 << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    });
    std::fwrite(out.data(), 1, out.size(), stdout);
    return ok ? 0 : 1;
}

struct ChildResult {
    int status = -1;
    double seconds = 0;
    long peakKilobytes = 0;
    std::uint64_t outputBytes = 0;
};

// Runs a program with an argument vector; counts its standard output when asked to.
ChildResult RunChild(const std::vector<std::string>& arguments, bool countOutput)
{
    ChildResult result;
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int pipeEnds[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (countOutput && ::pipe(pipeEnds) == 0) {
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    }
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (pipeEnds[1] >= 0)
        ::close(pipeEnds[1]);
    if (spawned != 0) {
        if (pipeEnds[0] >= 0)
            ::close(pipeEnds[0]);
        return result;
    }
    if (pipeEnds[0] >= 0) {
        char buffer[1 << 16];
        ssize_t got;
        while ((got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0)
            result.outputBytes += std::uint64_t(got);
        ::close(pipeEnds[0]);
    }
    rusage usage{};
    int status = 0;
    ::wait4(pid, &status, 0, &usage);
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.peakKilobytes = usage.ru_maxrss;
    return result;
}

// The words of the list made of letters only, 2 to 32 of them.
std::size_t WriteLettersOnly(const std::string& list, const std::string& output)
{
    std::ifstream in(list, std::ios::binary);
    std::ofstream out(output, std::ios::binary);
    std::string line;
    std::size_t count = 0;
    while (std::getline(in, line)) {
        const bool letters = std::all_of(line.begin(), line.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        });
        if (letters && line.size() >= 2 && line.size() <= 32) {
            out << line << '\n';
            ++count;
        }
    }
    return count;
}

double StreamWordsPerSecond(const std::string& path, std::size_t& words)
{
    double best = 0;
    for (int run = 0; run < 3; ++run) {
        std::size_t count = 0;
        const auto start = Clock::now();
        StreamWords(path, [&count](int, const char*) { ++count; });
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        best = std::max(best, double(count) / seconds);
        words = count;
        KZDictionaryList::ReleaseAll();
    }
    return best;
}

std::string SelfPath()
{
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? "dictbench" : self.string();
}

int Time(std::vector<std::string> lists)
{
    if (lists.empty())
        lists.assign(std::begin(kDefaultLists), std::end(kDefaultLists));
    std::string pattern = (std::filesystem::temp_directory_path() / "dictbench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::cerr << "dictbench: cannot make a work folder\n";
        return 1;
    }
    const std::filesystem::path work = pattern;
    std::printf("%-26s %8s %9s %8s %7s %10s %8s %15s\n", "list", "words", "build ms", "peak MB", "kzd KB",
                "gzip -9 KB", "xz -9 KB", "stream Mwords/s");
    int status = 0;
    for (const std::string& list : lists) {
        const std::string name = std::filesystem::path(list).filename().string();
        const std::string letters = (work / (name + ".txt")).string();
        const std::string kzd = (work / (name + ".kzd")).string();
        if (!std::filesystem::exists(list)) {
            std::fprintf(stderr, "dictbench: \"%s\" not found\n", list.c_str());
            status = 1;
            continue;
        }
        const std::size_t words = WriteLettersOnly(list, letters);
        const ChildResult build = RunChild({SelfPath(), "build", letters, kzd}, false);
        if (build.status != 0) {
            std::fprintf(stderr, "dictbench: building from \"%s\" failed\n", list.c_str());
            status = 1;
            continue;
        }
        const ChildResult gzip = RunChild({"gzip", "-9", "-c", letters}, true);
        const ChildResult xz = RunChild({"xz", "-9", "-c", letters}, true);
        std::size_t streamed = 0;
        const double rate = StreamWordsPerSecond(platform::PathFromSystem(kzd), streamed);
        std::printf("%-26s %8zu %9.0f %8.1f %7.0f %10.0f %8.0f %15.2f\n", name.c_str(), words, build.seconds * 1000,
                    build.peakKilobytes / 1024.0, std::filesystem::file_size(kzd) / 1024.0, gzip.outputBytes / 1024.0,
                    xz.outputBytes / 1024.0, rate / 1e6);
    }
    std::filesystem::remove_all(work);
    return status;
}

int Usage()
{
    std::cerr << "usage: dictbench build LIST OUT.kzd | stream FILE.kzd | time [LIST...]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // The command line names files as the operating system does; the dictionary code takes
    // paths in the system's text.
    const std::vector<std::string> args(argv + 1, argv + argc);
    using platform::PathFromSystem;
    if (args.size() == 3 && args[0] == "build")
        return Build(PathFromSystem(args[1]), PathFromSystem(args[2]));
    if (args.size() == 2 && args[0] == "stream")
        return Stream(PathFromSystem(args[1]));
    if (!args.empty() && args[0] == "time")
        return Time(std::vector<std::string>(args.begin() + 1, args.end()));
    return Usage();
}
