// patternbench: searches a dictionary with the word-search pattern language, and times it.
//
//   patternbench DICT.kzd PATTERN   print every word the pattern (or combination) accepts, one a
//                                   line, in streaming order, then on standard error how many
//                                   words reached the matching step budget; a bad pattern prints
//                                   its status code and message and exits with 1
//   patternbench time [LIST...]     matching throughput per class of pattern over dictionaries
//                                   built from the large word lists, beside grep -c -E with the
//                                   equivalent regular expression over the same plain list

#include "BenchSupport.h"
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
#include <iostream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Totals that Search adds up over the word lengths it opens. The examined count gives the speed
// column in TimeCase, and the gaveUp count is reported both there and by Print.
struct SearchCounts {
    long examined = 0;
    long gaveUp = 0;  // words that reached the step budget: neither matched nor known to fail
};

// Streams the words the set accepts, length by length: headwords, then extra words.
template <typename Emit>
SearchCounts Search(KZDictionaryList* list, MatchEngineSet& set, Emit emit) {
    // The set names the span of lengths it can accept, so lengths outside that span are never
    // opened in the dictionary.
    int first = 0;
    int last = 0;
    set.LengthRange(first, last);
    // How many end records close one length. A dictionary of version 0 has one, and a later
    // version has two, since the first then only closes the headwords and the extra words follow
    // it.
    const int ends = list->DictionaryAt(0).Version() > 0 ? 2 : 1;
    InputEngine engine(list, 0);
    SearchCounts counts;
    for (int length = first; length <= last; ++length) {
        // The set is asked first, so the engine is not started for a length the set refuses. A
        // length that either of them turns down adds nothing to the counts.
        if (!set.SetWordLength(length) || !engine.Start(length)) continue;
        for (int end = 0; end < ends;) {
            // A null return is not the end of the words, only a call that brought no match, so the
            // loop asks again. Only an end record moves the loop towards its finish.
            const unsigned char* letters = engine.NextMatching(set);
            if (!letters) continue;
            if (letters[0] == WordRecord::kEnd)
                ++end;
            else
                emit(engine.RawText());
        }
        // Added once per started length, after its last end record has been read.
        counts.examined += engine.Examined();
        counts.gaveUp += engine.GaveUp();
    }
    return counts;
}

// The list must hold exactly one valid dictionary. The refusal text is asked for only when the
// list has an entry, because index 0 does not exist in an empty one.
bool OpenDictionary(const std::string& path, KZDictionaryList::Handle& list) {
    list = KZDictionaryList::Create(path);
    if (list->Count() == 1 && list->IsValid(0)) return true;
    std::cerr << "patternbench: \"" << path << "\": " << (list->Count() ? bench::RefusalText(*list, 0) : "") << "\n";
    return false;
}

int Print(const std::string& path, const std::string& pattern) {
    KZDictionaryList::Handle list;
    if (!OpenDictionary(path, list)) return 1;
    MatchEngineSet set;
    // The pattern is compiled before any word is read, so a bad one leaves standard output empty
    // and its status goes to standard error.
    const int status = set.Build(list.get(), 0, pattern, 1, MatchEngine::kMaxLetters, false);
    if (status != 0) {
        std::cerr << status << " " << PatternStatusText(status) << "\n";
        return 1;
    }
    std::string out;
    const SearchCounts counts = Search(list.get(), set, [&out](const char* text) {
        out += text;
        out += '\n';
        // Words are gathered and written in blocks once the buffer passes 65,536 bytes, which
        // spares a write per word. The buffer is tested after a whole line is added, so a block
        // never ends inside a word.
        if (out.size() > (1 << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    });
    // Writes what is left below the block size; for a short result this is the only write.
    std::fwrite(out.data(), 1, out.size(), stdout);
    // Flushed before the summary, so that the words come first when both streams go to the same
    // terminal.
    std::fflush(stdout);
    std::cerr << "patternbench: " << counts.gaveUp << " words reached the step budget\n";
    return 0;
}

struct PatternCase {
    const char* kind;
    const char* pattern;
    const char* regex;  // for grep -c -i -E; null when no regular expression says the same
};

// The regular expressions are anchored at both ends because grep would otherwise accept a match
// inside a longer word. Each ? becomes a dot and each * becomes .*, so b?r?e? turns into ^b.r.e.$
// and takes six letters. A digit becomes a captured letter and back references to it.
const PatternCase kCases[] = {
    {"fixed letters", "b?r?e?", "^b.r.e.$"}, {"fixed letters", "s????", "^s....$"},
    {"anagram", ";aeprs", nullptr},          {"anagram", ";aers*", nullptr},
    {"* pattern", "*tion", "^.*tion$"},      {"* pattern", "a*b*c*", "^a.*b.*c.*$"},
    {"variables", "1*1", "^(.).*\\1$"},      {"variables", "*1*1*1*", "^.*(.).*\\1.*\\1.*$"},
    {"combination", "q*|*z", "^(q.*|.*z)$"}, {"combination", "*ing&!*ting", nullptr},
};

// A count of -1 means grep gave no usable answer, which keeps a failure apart from a true count of
// 0.
struct GrepResult {
    long count = -1;
    double seconds = 0;
};

GrepResult RunGrep(const std::string& regex, const std::string& list) {
    GrepResult result;
    const bench::ChildResult grep = bench::RunChild({"grep", "-c", "-i", "-E", regex, list}, true);
    result.seconds = grep.seconds;
    // Grep exits with 0 when lines matched and 1 when none did, and both print a valid count.
    // Higher values are errors and leave the count at -1.
    if (grep.status == 0 || grep.status == 1) result.count = std::atol(grep.output.c_str());
    return result;
}

void TimeCase(KZDictionaryList* list, const PatternCase& c, const std::string& name, const std::string& plain) {
    MatchEngineSet set;
    // Built once before the clock starts, so the figures cover the search and not the reading of
    // the pattern.
    set.Build(list, 0, c.pattern, 1, MatchEngine::kMaxLetters, false);
    double best = 1e9;
    SearchCounts counts;
    long matches = 0;
    // The fastest of three runs is kept, which lessens the effect of other work on the machine.
    // The counts are replaced in each run and not summed, so they describe a single search.
    for (int run = 0; run < 3; ++run) {
        long found = 0;
        const auto start = Clock::now();
        counts = Search(list, set, [&found](const char*) { ++found; });
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
        matches = found;
    }
    // The row is left open here and ended by either branch below. For example, 500,000 words
    // examined in 0.25 s print as 250.0 ms and 2.00 Mwords/s.
    std::printf("%-24s %-13s %-12s %8ld %7ld %9.1f %9.2f", name.c_str(), c.kind, c.pattern, matches, counts.gaveUp,
                best * 1000, counts.examined / best / 1e6);
    if (c.regex) {
        const GrepResult grep = RunGrep(c.regex, plain);
        std::printf("   %-20s %8ld %8.1f\n", c.regex, grep.count, grep.seconds * 1000);
    } else {
        std::printf("   %-20s %8s %8s\n", "-", "-", "-");
    }
}

int Time(std::vector<std::string> lists) {
    if (lists.empty()) lists = bench::LargeWordLists();
    const bench::WorkFolder work("patternbench");
    if (!work.IsMade()) {
        std::cerr << "patternbench: cannot make a work folder\n";
        return 1;
    }
    std::printf("%-24s %-13s %-12s %8s %7s %9s %9s   %-20s %8s %8s\n", "list", "class", "pattern", "matches", "budget",
                "ms", "Mwords/s", "grep -c -i -E", "count", "grep ms");
    // A list that is absent or cannot be built sets the exit status to 1, but the remaining lists
    // are still timed.
    int status = 0;
    for (const std::string& list : lists) {
        const std::string name = std::filesystem::path(list).filename().string();
        const std::string plain = work.File(name + ".txt");
        const std::string kzd = work.File(name + ".kzd");
        if (!std::filesystem::exists(list)) {
            std::fprintf(stderr, "patternbench: \"%s\" not found\n", list.c_str());
            status = 1;
            continue;
        }
        // Written first because both sides read it: the dictionary is built from this file and
        // grep searches it, so the two match counts can be compared.
        bench::WriteLettersOnly(list, plain, 2, 31);
        bench::ReportingSource source("patternbench", platform::PathFromSystem(plain));
        KZDictionaryList::Handle dictionary;
        // The dictionary is opened only if its build succeeded, as the second test is skipped
        // otherwise.
        if (!source.Build(LettersOnlyMap(), platform::PathFromSystem(kzd), name, 1, 31, 100, false) ||
            !OpenDictionary(platform::PathFromSystem(kzd), dictionary)) {
            status = 1;
            continue;
        }
        for (const PatternCase& c : kCases) TimeCase(dictionary.get(), c, name, plain);
        // The handle is dropped before the shared release, so this loop no longer holds the list
        // when the next one is built.
        dictionary.reset();
        KZDictionaryList::ReleaseAll();
    }
    return status;
}

int Usage() {
    std::cerr << "usage: patternbench DICT.kzd PATTERN | time [LIST...]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Tested before the argument count, so "time X" is taken as a list to time and not as a
    // dictionary named time with the pattern X.
    if (!args.empty() && args[0] == "time") return Time(std::vector<std::string>(args.begin() + 1, args.end()));
    if (args.size() == 2) return Print(platform::PathFromSystem(args[0]), args[1]);
    return Usage();
}
