// wordsearchbench: measures the word search's result lists.
//
//   wordsearchbench insert [LIST] [COUNT]   inserts COUNT entries (default 1,000,000), the words of
//                                           LIST (default the huge American English list) in a
//                                           fixed random order, repeated as needed, into one list
//                                           per sort mode 0, 1, 3 and 6; prints the total time, the
//                                           worst single insertion, the bytes per entry, and the
//                                           rates of FindEntry and of GetEntry at random indexes

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "wordsearch/MatchList.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* DefaultList = "/usr/share/dict/american-english-huge";
constexpr int DefaultCount = 1000000;
constexpr int Probes = 200000;
constexpr unsigned Seed = 1234;
constexpr int Modes[] = {MatchListUnsorted, MatchListKeyAscending, MatchListFewerLettersKeyAscending,
                         MatchListMoreLettersKeyDescending};

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

std::size_t HeapInUse() { return mallinfo2().uordblks; }

std::vector<std::string> Words(const std::string& path, int count) {
    std::vector<std::string> list;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) list.push_back(line);
    std::vector<std::string> words;
    if (list.empty()) return words;
    std::mt19937 random(Seed);
    while (static_cast<int>(words.size()) < count) {
        std::shuffle(list.begin(), list.end(), random);
        const auto take = std::min<std::size_t>(list.size(), static_cast<std::size_t>(count) - words.size());
        words.insert(words.end(), list.begin(), list.begin() + static_cast<std::ptrdiff_t>(take));
    }
    return words;
}

void Measure(int mode, const std::vector<std::string>& words) {
    const std::size_t heapBefore = HeapInUse();
    MatchList list;
    list.SetSortMode(mode, mode == MatchListUnsorted);
    double worst = 0;
    const auto start = Clock::now();
    for (const std::string& word : words) {
        const auto one = Clock::now();
        list.AddEntry(word, nullptr, {}, 0);
        worst = std::max(worst, Seconds(one));
    }
    const double total = Seconds(start);
    const double bytes = static_cast<double>(HeapInUse() - heapBefore) / list.GetCount();

    std::mt19937 random(Seed);
    int found = 0;
    const auto findStart = Clock::now();
    for (int i = 0; i < Probes; ++i) {
        const std::string& word = words[random() % words.size()];
        found += list.FindEntry(word.data(), word.size()) ? 1 : 0;
    }
    const double findRate = Probes / Seconds(findStart);
    std::size_t sink = 0;
    const auto getStart = Clock::now();
    for (int i = 0; i < Probes; ++i) sink += list.GetEntry(static_cast<int>(random() % list.GetCount()))->keyLength;
    const double getRate = Probes / Seconds(getStart);
    std::printf("%4d %9d %9.0f %10.1f %9.1f %12.0f %12.0f %s\n", mode, list.GetCount(), total * 1000, worst * 1e6,
                bytes, findRate, getRate, found == Probes && sink > 0 ? "" : "(some not found)");
}

int Insert(const std::string& path, int count) {
    const std::vector<std::string> words = Words(path, count);
    if (words.empty()) {
        std::fprintf(stderr, "wordsearchbench: no words in %s\n", path.c_str());
        return 1;
    }
    std::printf("%d entries from %s\n", count, path.c_str());
    std::printf("mode   entries  total ms  worst us  bytes/entry  FindEntry/s  GetEntry/s\n");
    for (int mode : Modes) Measure(mode, words);
    return 0;
}

int Usage() {
    std::fprintf(stderr, "usage: wordsearchbench insert [LIST] [COUNT]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] != "insert" || args.size() > 3) return Usage();
    const std::string list = args.size() > 1 ? args[1] : DefaultList;
    const int count = args.size() > 2 ? std::stoi(args[2]) : DefaultCount;
    return count > 0 ? Insert(list, count) : Usage();
}
