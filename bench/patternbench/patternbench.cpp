// patternbench: searches a dictionary with the word-search pattern language, and times it.
//
//   patternbench DICT.kzd PATTERN   print every word the pattern (or combination) accepts, one a
//                                   line, in streaming order; a bad pattern prints its status
//                                   code and message and exits with 1
//   patternbench time [LIST...]     matching throughput per class of pattern over dictionaries
//                                   built from the large word lists, beside grep -c -E with the
//                                   equivalent regular expression over the same plain list

#include "dictionary/InputEngine.h"
#include "dictionary/KZDictionary.h"
#include "dictionary/KZDictionaryList.h"
#include "dictionary/MatchEngineSet.h"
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
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

const char* const kDefaultLists[] = {"/usr/share/dict/british-english-large",
                                     "/usr/share/dict/american-english-large"};

// Streams the words the set accepts, length by length: headwords, then extra words. Returns the
// number of words examined.
template <typename Emit>
long Search(KZDictionaryList* list, MatchEngineSet& set, Emit emit)
{
    int first = 0;
    int last = 0;
    set.LengthRange(first, last);
    const int ends = list->DictionaryAt(0).Version() > 0 ? 2 : 1;
    InputEngine engine(list, 0);
    long examined = 0;
    for (int length = first; length <= last; ++length) {
        if (!set.SetWordLength(length) || !engine.Start(length))
            continue;
        for (int end = 0; end < ends;) {
            const unsigned char* letters = engine.NextMatching(set);
            if (!letters)
                continue;
            if (letters[0] == WordRecord::kEnd)
                ++end;
            else
                emit(engine.RawText());
        }
        examined += engine.Examined();
    }
    return examined;
}

bool OpenDictionary(const std::string& path, KZDictionaryList::Handle& list)
{
    list = KZDictionaryList::Create(path);
    if (list->Count() == 1 && list->IsValid(0))
        return true;
    std::cerr << "patternbench: \"" << path << "\": " << (list->Count() ? list->Description(0) : "") << "\n";
    return false;
}

int Print(const std::string& path, const std::string& pattern)
{
    KZDictionaryList::Handle list;
    if (!OpenDictionary(path, list))
        return 1;
    MatchEngineSet set;
    const int status = set.Build(list.get(), 0, pattern, 1, MatchEngine::kMaxLetters, false);
    if (status != 0) {
        std::cerr << status << " " << PatternStatusText(status) << "\n";
        return 1;
    }
    std::string out;
    Search(list.get(), set, [&out](const char* text) {
        out += text;
        out += '\n';
        if (out.size() > (1 << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    });
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

struct PatternCase {
    const char* kind;
    const char* pattern;
    const char* regex;  // for grep -c -i -E; null when no regular expression says the same
};

const PatternCase kCases[] = {
    {"fixed letters", "b?r?e?", "^b.r.e.$"},
    {"fixed letters", "s????", "^s....$"},
    {"anagram", ";aeprs", nullptr},
    {"anagram", ";aers*", nullptr},
    {"* pattern", "*tion", "^.*tion$"},
    {"* pattern", "a*b*c*", "^a.*b.*c.*$"},
    {"variables", "1*1", "^(.).*\\1$"},
    {"variables", "*1*1*1*", "^.*(.).*\\1.*\\1.*$"},
    {"combination", "q*|*z", "^(q.*|.*z)$"},
    {"combination", "*ing&!*ting", nullptr},
};

struct GrepResult {
    long count = -1;
    double seconds = 0;
};

GrepResult RunGrep(const std::string& regex, const std::string& list)
{
    GrepResult result;
    std::vector<std::string> arguments = {"grep", "-c", "-i", "-E", regex, list};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int pipeEnds[2] = {-1, -1};
    if (::pipe(pipeEnds) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, "grep", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    std::string output;
    char buffer[256];
    ssize_t got = 0;
    while (spawned == 0 && (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, std::size_t(got));
    ::close(pipeEnds[0]);
    if (spawned != 0)
        return result;
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (WIFEXITED(status) && WEXITSTATUS(status) <= 1)
        result.count = std::atol(output.c_str());
    return result;
}

// The words of the list made of letters only, as the dictionary benchmark keeps them.
void WriteLettersOnly(const std::string& list, const std::string& output)
{
    std::ifstream in(list, std::ios::binary);
    std::ofstream out(output, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        const bool letters = std::all_of(line.begin(), line.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        });
        if (letters && line.size() >= 2 && line.size() <= 31)
            out << line << '\n';
    }
}

class QuietSource : public RecordFileSource {
public:
    using RecordFileSource::RecordFileSource;
    void Message(const std::string& format, const std::string& argument) override
    {
        std::cerr << "patternbench: " << FormatLine(format, argument);
    }
};

void TimeCase(KZDictionaryList* list, const PatternCase& c, const std::string& name, const std::string& plain)
{
    MatchEngineSet set;
    set.Build(list, 0, c.pattern, 1, MatchEngine::kMaxLetters, false);
    double best = 1e9;
    long examined = 0;
    long matches = 0;
    for (int run = 0; run < 3; ++run) {
        long found = 0;
        const auto start = Clock::now();
        examined = Search(list, set, [&found](const char*) { ++found; });
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
        matches = found;
    }
    std::printf("%-24s %-13s %-12s %8ld %9.1f %9.2f", name.c_str(), c.kind, c.pattern, matches, best * 1000,
                examined / best / 1e6);
    if (c.regex) {
        const GrepResult grep = RunGrep(c.regex, plain);
        std::printf("   %-20s %8ld %8.1f\n", c.regex, grep.count, grep.seconds * 1000);
    } else {
        std::printf("   %-20s %8s %8s\n", "-", "-", "-");
    }
}

int Time(std::vector<std::string> lists)
{
    if (lists.empty())
        lists.assign(std::begin(kDefaultLists), std::end(kDefaultLists));
    std::string folder = (std::filesystem::temp_directory_path() / "patternbench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        std::cerr << "patternbench: cannot make a work folder\n";
        return 1;
    }
    const std::filesystem::path work = folder;
    std::printf("%-24s %-13s %-12s %8s %9s %9s   %-20s %8s %8s\n", "list", "class", "pattern", "matches", "ms",
                "Mwords/s", "grep -c -i -E", "count", "grep ms");
    int status = 0;
    for (const std::string& list : lists) {
        const std::string name = std::filesystem::path(list).filename().string();
        const std::string plain = (work / (name + ".txt")).string();
        const std::string kzd = (work / (name + ".kzd")).string();
        if (!std::filesystem::exists(list)) {
            std::fprintf(stderr, "patternbench: \"%s\" not found\n", list.c_str());
            status = 1;
            continue;
        }
        WriteLettersOnly(list, plain);
        QuietSource source(platform::PathFromSystem(plain));
        KZDictionaryList::Handle dictionary;
        if (!source.Build(LettersOnlyMap(), platform::PathFromSystem(kzd), name, 1, 31, 100, false) ||
            !OpenDictionary(platform::PathFromSystem(kzd), dictionary)) {
            status = 1;
            continue;
        }
        for (const PatternCase& c : kCases)
            TimeCase(dictionary.get(), c, name, plain);
        dictionary.reset();
        KZDictionaryList::ReleaseAll();
    }
    std::filesystem::remove_all(work);
    return status;
}

int Usage()
{
    std::cerr << "usage: patternbench DICT.kzd PATTERN | time [LIST...]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "time")
        return Time(std::vector<std::string>(args.begin() + 1, args.end()));
    if (args.size() == 2)
        return Print(platform::PathFromSystem(args[0]), args[1]);
    return Usage();
}
