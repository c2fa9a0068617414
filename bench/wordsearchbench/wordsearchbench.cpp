// wordsearchbench: measures the word search's result lists.
//
//   wordsearchbench insert [LIST] [COUNT]   inserts COUNT entries (default 1,000,000), the words of
//                                           LIST (default the huge American English list) in a
//                                           fixed random order, repeated as needed, into one list
//                                           per sort mode 0, 1, 3 and 6; prints the total time, the
//                                           worst single insertion, the bytes per entry, and the
//                                           rates of FindEntry and of GetEntry at random indexes
//   wordsearchbench search [LIST]           builds three dictionaries from the letters-only words of
//                                           LIST, each holding two thirds of them, and searches them
//                                           as three panes with duplicates suppressed, sorting off
//                                           and on; prints the total time, the time to the first
//                                           result and the longest time between two polls

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "dictionary/DictionaryMaintainer.h"
#include "dictionary/PatternVariables.h"
#include "platform/Paths.h"
#include "wordsearch/MatchList.h"
#include "wordsearch/QELSearch.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* DefaultList = "/usr/share/dict/american-english-huge";
constexpr int DefaultCount = 1000000;
constexpr int Probes = 200000;
// The shuffles and the probes both start from this seed, so repeated runs insert the same order
// and look up the same words.
constexpr unsigned Seed = 1234;
constexpr MatchListSortMode Modes[] = {MatchListUnsorted, MatchListKeyAscending, MatchListFewerLettersKeyAscending,
                                       MatchListMoreLettersKeyDescending};

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// The count covers allocated blocks only and leaves out freed memory. Measure uses the difference
// between two readings, so whatever was in use beforehand cancels out.
std::size_t HeapInUse() { return mallinfo2().uordblks; }

// Fills count entries by going through the list in whole passes and cutting the last one short: 3
// words and a count of 8 give passes of 3, 3 and 2. Blank lines are skipped.
std::vector<std::string> Words(const std::string& path, int count) {
    std::vector<std::string> list;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) list.push_back(line);
    std::vector<std::string> words;
    // Without this, an empty or unreadable list would keep the loop below running for ever, as no
    // pass would add a word.
    if (list.empty()) return words;
    std::mt19937 random(Seed);
    while (static_cast<int>(words.size()) < count) {
        // Each pass shuffles the order left by the one before, so repeats of a word come at
        // different distances.
        std::shuffle(list.begin(), list.end(), random);
        const auto take = std::min<std::size_t>(list.size(), static_cast<std::size_t>(count) - words.size());
        words.insert(words.end(), list.begin(), list.begin() + static_cast<std::ptrdiff_t>(take));
    }
    return words;
}

// Fills one list under the given mode, then probes it while full and prints one row of the table
// whose heading Insert wrote.
void Measure(MatchListSortMode mode, const std::vector<std::string>& words) {
    // Read before the list exists, so that anything its construction allocates counts towards the
    // bytes per entry.
    const std::size_t heapBefore = HeapInUse();
    MatchList list;
    list.SetSortMode(mode, mode == MatchListUnsorted);
    double worst = 0;
    const auto start = Clock::now();
    for (const std::string& word : words) {
        // The total also includes these clock reads, which cost the same in every mode.
        const auto one = Clock::now();
        list.AddEntry(word, nullptr, {}, 0);
        worst = std::max(worst, Seconds(one));
    }
    const double total = Seconds(start);
    // Divided by the entries the list reports, not by the words handed in. The words themselves
    // were allocated before the first reading and do not count.
    const double bytes = static_cast<double>(HeapInUse() - heapBefore) / list.GetCount();

    // A new generator for each mode makes every list answer the same sequence of word lookups.
    std::mt19937 random(Seed);
    int found = 0;
    const auto findStart = Clock::now();
    for (int i = 0; i < Probes; ++i) {
        // Only inserted words are drawn, so every probe should succeed; the row ends in a remark
        // if one does not.
        const std::string& word = words[random() % words.size()];
        found += list.FindEntry(word.data(), word.size()) ? 1 : 0;
    }
    const double findRate = Probes / Seconds(findStart);
    // The sum is tested in the printout below, which keeps the compiler from dropping the GetEntry
    // loop as unused work.
    std::size_t sink = 0;
    const auto getStart = Clock::now();
    for (int i = 0; i < Probes; ++i) sink += list.GetEntry(static_cast<int>(random() % list.GetCount()))->keyLength;
    const double getRate = Probes / Seconds(getStart);
    std::printf("%4d %9d %9.0f %10.1f %9.1f %12.0f %12.0f %s\n", mode, list.GetCount(), total * 1000, worst * 1e6,
                bytes, findRate, getRate, found == Probes && sink > 0 ? "" : "(some not found)");
}

int Insert(const std::string& path, int count) {
    // One vector serves all the modes, so their rows compare the same words in the same order.
    const std::vector<std::string> words = Words(path, count);
    if (words.empty()) {
        std::fprintf(stderr, "wordsearchbench: no words in %s\n", path.c_str());
        return 1;
    }
    std::printf("%d entries from %s\n", count, path.c_str());
    std::printf("mode   entries  total ms  worst us  bytes/entry  FindEntry/s  GetEntry/s\n");
    for (MatchListSortMode mode : Modes) Measure(mode, words);
    return 0;
}

// Times the polls of a run: the longest gap between two, and when the first result was there.
class TimingHost : public QELSearchHost {
public:
    // Keeps a reference to the caller's pointer, not a copy, so one host follows whichever search
    // the caller is running at the moment.
    explicit TimingHost(const QELSearch*& search) : search_(search) {}
    // Call right before each search: the first gap is measured from here, and -1 marks that no
    // result has been seen yet.
    void Begin() {
        start_ = last_ = Clock::now();
        longest_ = 0;
        first_ = -1;
    }
    // Polls 5, 12 and 40 ms after Begin give gaps of 5, 7 and 28 ms, so the longest is 28. The
    // stretch from the last poll to the end of the search is not measured.
    void PumpMessages() override {
        const auto now = Clock::now();
        longest_ = std::max(longest_, std::chrono::duration<double>(now - last_).count());
        last_ = now;
        // The time is that of the first poll to see a result, which may be up to one gap after the
        // result was found.
        if (first_ < 0 && search_ && search_->TotalResults() > 0) first_ = Seconds(start_);
    }
    double Longest() const { return longest_; }
    double First() const { return first_; }

private:
    const QELSearch*& search_;
    Clock::time_point start_;
    Clock::time_point last_;
    double longest_ = 0;
    double first_ = -1;
};

constexpr const char* SearchPatterns[] = {"*", ".......", "c@t*", ";aeprst", "1.2.1.2"};
constexpr int Panes = 3;

// Three dictionaries, each without every third word, so a later pane meets words listed before.
bool BuildPanes(const std::string& list, bench::WorkFolder& work, std::string& spec) {
    const std::string plain = work.File("words.txt");
    if (bench::WriteLettersOnly(list, plain, 2, 31) == 0) return false;
    std::vector<std::string> words;
    std::ifstream in(plain);
    for (std::string line; std::getline(in, line);) words.push_back(line);
    for (int pane = 0; pane < Panes; ++pane) {
        const std::string part = work.File("part" + std::to_string(pane) + ".txt");
        std::ofstream out(part);
        // Word 4 is left out of pane 1 (4 % 3) and goes to panes 0 and 2. Every line thus lands in
        // exactly two dictionaries.
        for (std::size_t i = 0; i < words.size(); ++i)
            if (static_cast<int>(i % Panes) != pane) out << words[i] << '\n';
        // Closing writes out the buffered lines before the builder reads the file.
        out.close();
        const std::string kzd = work.File("part" + std::to_string(pane) + ".kzd");
        bench::ReportingSource source("wordsearchbench", platform::PathFromSystem(part));
        if (!source.Build(LettersOnlyMap(), platform::PathFromSystem(kzd), "part", 1, 31, 100, false)) return false;
        spec += (pane ? ";" : "") + platform::PathFromSystem(kzd);
    }
    std::printf("%zu words, %d dictionaries of two thirds each\n", words.size(), Panes);
    return true;
}

int Search(const std::string& path) {
    bench::WorkFolder work("wordsearchbench");
    std::string spec;
    if (!work.IsMade() || !BuildPanes(path, work, spec)) {
        std::fprintf(stderr, "wordsearchbench: could not build dictionaries from %s\n", path.c_str());
        return 1;
    }
    // Opened once for all the runs, so opening the dictionaries is in none of the totals.
    KZDictionaryList::Handle list = KZDictionaryList::Create(spec);
    QELViewProfileWindows profile("Software\\Benchmarks\\WordSearch");
    profile.viewMultipleDictionaries = QELSuppressDuplicates;
    const QELSearch* running = nullptr;
    TimingHost host(running);
    std::printf("%-10s %-8s %9s %10s %10s %14s\n", "pattern", "sorting", "results", "total ms", "first ms",
                "longest gap ms");
    for (const char* pattern : SearchPatterns) {
        for (const bool sorting : {false, true}) {
            profile.viewSorting = sorting;
            // A new search for each run, made after the sorting is set in the profile, so no
            // results carry over from the run before.
            QELSearch search(profile, host);
            running = &search;
            search.SetDictionaries(list.get());
            search.pattern = pattern;
            search.Revalidate();
            // Comes after the setup and Revalidate, so that neither counts as a gap or delays the
            // first result.
            host.Begin();
            const auto start = Clock::now();
            search.Search();
            const double total = Seconds(start);
            std::printf("%-10s %-8s %9d %10.0f %10.1f %14.2f\n", pattern, sorting ? "on" : "off", search.TotalResults(),
                        total * 1000, host.First() * 1000, host.Longest() * 1000);
            // Cleared while the search still exists, so the host is never left with a pointer to a
            // destroyed one.
            running = nullptr;
        }
    }
    return 0;
}

int Usage() {
    std::fprintf(stderr, "usage: wordsearchbench insert [LIST] [COUNT] | search [LIST]\n");
    return 2;
}

}  // namespace

// Exit status is 0 on success, 1 when the words or dictionaries could not be had, and 2 for wrong
// arguments.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "search" && args.size() <= 2)
        return Search(args.size() > 1 ? args[1] : DefaultList);
    // A search with too many arguments also ends up here, since its first word is not insert.
    if (args.empty() || args[0] != "insert" || args.size() > 3) return Usage();
    const std::string list = args.size() > 1 ? args[1] : DefaultList;
    const int count = args.size() > 2 ? std::stoi(args[2]) : DefaultCount;
    return count > 0 ? Insert(list, count) : Usage();
}
