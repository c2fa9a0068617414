/*
 * Filters word lists, holds scratch files, runs and measures other programs, and words the reason
 * a dictionary is refused. A benchmark makes a WorkFolder, lets WriteLettersOnly fill a file in
 * it, and hands that file's path to RunChild, which reads the program's output through a pipe
 * while the clock runs. Failing to make the folder, start a program or find the own path comes
 * back as a value: an empty path, a status of -1, an empty string.
 */
#include "BenchSupport.h"

// What every benchmark program shares: the large word lists, a work folder that removes
// itself, and child programs run with an argument vector and timed with their peak memory, so that
// each benchmark measures the same way.

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "platform/Paths.h"

extern char** environ;

namespace bench {

namespace {
constexpr double kMicrosecondsPerSecond = 1e6;
double Seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / kMicrosecondsPerSecond;
}
}  // namespace

std::vector<std::string> LargeWordLists() {
    return {"/usr/share/dict/british-english-large", "/usr/share/dict/american-english-large"};
}

std::size_t WriteLettersOnly(const std::string& list, const std::string& output, std::size_t minLength,
                             std::size_t maxLength) {
    std::ifstream in(list, std::ios::binary);
    std::ofstream out(output, std::ios::binary);
    std::string line;
    std::size_t count = 0;
    while (std::getline(in, line)) {
        // Only ASCII letters pass, so bytes and letters are the same count below; "don't" and
        // words with accented letters drop out. An empty line passes this test too, and only a
        // minLength above 0 keeps it out.
        const bool letters = std::all_of(line.begin(), line.end(),
                                         [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
        if (letters && line.size() >= minLength && line.size() <= maxLength) {
            out << line << '\n';
            ++count;
        }
    }
    return count;
}

WorkFolder::WorkFolder(const std::string& program) {
    std::string pattern = (std::filesystem::temp_directory_path() / (program + "-XXXXXX")).string();
    // mkdtemp writes the chosen name over the X's in pattern. When it fails, path_ stays empty,
    // which IsMade reports and the destructor relies on.
    if (::mkdtemp(pattern.data())) path_ = pattern;
}

WorkFolder::~WorkFolder() {
    std::error_code ignored;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

ChildResult RunChild(const std::vector<std::string>& arguments, bool keepOutput) {
    using Clock = std::chrono::steady_clock;
    ChildResult result;
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int pipeEnds[2] = {-1, -1};
    if (::pipe(pipeEnds) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    char buffer[1 << 16];
    ssize_t got = 0;
    // Reading ends only when no write end of the pipe is open, which is why the parent has closed
    // its own. Emptying the pipe before wait4 matters: a child with more output than the pipe
    // holds would otherwise block while the parent waits for it.
    while (spawned == 0 && (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        result.outputBytes += static_cast<std::uint64_t>(got);
        if (keepOutput) result.output.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    if (spawned != 0) return result;
    // wait4 gives the usage of this one child, so an earlier child's higher peak memory cannot
    // show up here.
    rusage usage{};
    int status = 0;
    ::wait4(pid, &status, 0, &usage);
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.processorSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    result.peakKilobytes = usage.ru_maxrss;
    return result;
}

std::string SelfPath() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.string();
}

void ReportingSource::Message(const std::string& format, const std::string& argument) {
    std::cerr << program_ << ": " << FormatLine(format, argument);
}

std::string RefusalText(const KZDictionaryList& list, int i) {
    if (!list.Damage(i).empty()) return std::string(KZDictionaryList::kInvalidText) + " (" + list.Damage(i) + ")";
    // Any other description already tells the reason, so it is returned as it stands.
    if (list.Description(i) != KZDictionaryList::kInvalidText) return list.Description(i);
    // A file that is no dictionary at all has no damage to tell, but still a reason.
    std::error_code error;
    const std::filesystem::path path = platform::SystemPath(list.Path(i));
    const char* reason = !std::filesystem::is_regular_file(path, error) ? "it is not a file"
                         : std::filesystem::file_size(path, error) == 0 ? "the file is empty"
                                                                        : "the file does not begin as a dictionary";
    return std::string(KZDictionaryList::kInvalidText) + " (" + reason + ")";
}

}  // namespace bench
