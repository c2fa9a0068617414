// wordplaybench: the Wordplay Wizard's run, timed step by step.
//
//   wordplaybench DICT.kzd ANSWER [MAXPIECES]  print the rows found for the answer, one a line:
//                                              text, type and pieces, tab-separated
//   wordplaybench time [LIST...]               time each step of the finder for answers of 6, 10,
//                                              15, 20, 25 and 28 letters and one without multiple
//                                              anagrams, MaxPieces 2 and 4, over dictionaries built
//                                              from the lists (the large and huge word lists)

#include "BenchSupport.h"
#include "dictionary/KZDictionary.h"
#include "dictionary/KZDictionaryList.h"
#include "platform/Paths.h"
#include "wordplay/WordplayFinder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Used when the time command names no lists of its own.
const std::vector<std::string> kDefaultLists = {"/usr/share/dict/american-english-large",
                                                "/usr/share/dict/american-english-huge"};
// 6, 10, 15 and 20 letters, one whose letters make no two words, and two longer ones that show
// where a run starts to take long.
const std::vector<std::string> kAnswers = {"PLANET",
                                           "TELEVISION",
                                           "CONSERVATIONIST",
                                           "INTERNATIONALISATION",
                                           "BUZZWORD",
                                           "ANTIDISESTABLISHMENTARIAN",
                                           "ANTIDISESTABLISHMENTARIANISM"};
const std::vector<int> kMaxPieces = {2, 4};
constexpr int kMillisecondsPerSecond = 1000;

// Succeeds only for a list of exactly one valid dictionary. An empty list has no entry 0 to ask
// for a refusal text, so the message then ends after the path.
bool OpenDictionary(const std::string& path, KZDictionaryList::Handle& list) {
    list = KZDictionaryList::Create(path);
    if (list->Count() == 1 && list->IsValid(0)) return true;
    std::cerr << "wordplaybench: \"" << path << "\": " << (list->Count() ? bench::RefusalText(*list, 0) : "") << "\n";
    return false;
}

// The input keeps the bare pointer it is given, so the caller's handle must stay alive until the
// finder has run.
WordplayFinderInput Input(KZDictionaryList* list, int maxPieces) {
    WordplayFinderInput input;
    input.dictionaries = list;
    input.maxPieces = maxPieces;
    // Each letter of the dictionary's alphabet is entered as a one-letter abbreviation, so an
    // alphabet of 26 letters gives 26 entries. The set is thus the same for each answer tried on
    // one dictionary.
    for (int i = 0; i < list->AlphabetSize(0); ++i)
        input.abbreviations.insert(std::string(1, char(list->Letter(0, i))));
    return input;
}

int Print(const std::string& path, const std::string& answer, int maxPieces) {
    KZDictionaryList::Handle list;
    if (!OpenDictionary(path, list)) return 1;
    WordplayRows rows;
    // Constructing the finder is the whole run: the temporary object fills the rows and is gone
    // after this statement. The answer is first normalised by the dictionary it will be looked up
    // in.
    WordplayFinder(Input(list.get(), maxPieces), list->Normalise(0, answer), rows);
    for (const WordplayRow& row : rows.Rows()) {
        std::printf("%s\t%s\t%d\n", row.text.c_str(), WordplayTreatmentName(row.treatment).c_str(), row.pieces);
    }
    return 0;
}

// Expects an answer that is already normalised, and prints one table row whose step figures follow
// the column order set by the heading in Time.
void TimeAnswer(KZDictionaryList* list, const std::string& name, const std::string& answer, int maxPieces) {
    std::vector<std::pair<std::string, double>> steps;
    WordplayFinderInput input = Input(list, maxPieces);
    // The finder reports each step's duration through this callback. The steps are kept in the
    // order they arrive, and nothing is printed until the run is over, so output does not add to
    // the times.
    input.stepTimer = [&](const char* step, std::chrono::nanoseconds elapsed) {
        steps.emplace_back(step, std::chrono::duration<double, std::milli>(elapsed).count());
    };
    WordplayRows rows;
    // The total is measured around the whole run and not summed from the steps, so it also takes
    // in any work between them.
    const auto begin = std::chrono::steady_clock::now();
    WordplayFinder(input, answer, rows);
    const double total = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    // Shows how many of the rows are multiple anagrams, beside the count of all rows.
    const auto multiple = std::count_if(rows.Rows().begin(), rows.Rows().end(),
                                        [](const WordplayRow& row) { return row.treatment == kMultipleAnagram; });
    std::printf("%-22s %-28s %2zu %3d", name.c_str(), answer.c_str(), answer.size(), maxPieces);
    // Step names are not printed, so a figure is known only by its position. The heading provides
    // eleven step columns before the total; a step added, dropped or moved in the finder needs the
    // same change there, or the later figures stand under the wrong names.
    for (const auto& step : steps) std::printf(" %9.1f", step.second);
    // The mark appears only above the limit: 1000.0 ms exactly is not marked, 1000.5 ms is.
    std::printf(" %9.1f %6zu %6ld%s\n", total, rows.Count(), static_cast<long>(multiple),
                total > kMillisecondsPerSecond ? "  over 1 s" : "");
}

int Time(const std::vector<std::string>& lists) {
    bench::WorkFolder work("wordplaybench");
    if (!work.IsMade()) return 1;
    std::printf("milliseconds per step of one finder run\n");
    std::printf("%-22s %-28s %2s %3s %9s %9s %9s %9s %9s %9s %9s %9s %9s %9s %9s %9s %6s %6s\n", "list", "answer", "n",
                "max", "abbrev", "shorter", "same", "charade", "contain", "cont.ana", "part.ana", "longer", "group",
                "multi", "order", "total", "rows", "multi");
    // Becomes 1 when a list is absent or cannot be built or opened, while the loop goes on with
    // the next one.
    int status = 0;
    for (const std::string& path : lists) {
        const std::string name = std::filesystem::path(path).filename().string();
        if (!std::filesystem::exists(path)) {
            std::fprintf(stderr, "wordplaybench: \"%s\" not found\n", path.c_str());
            status = 1;
            continue;
        }
        const std::string plain = work.File(name + ".txt");
        const std::string kzd = work.File(name + ".kzd");
        // The word filter and the dictionary build below get the same length limits, from 1 up to
        // the longest answer the finder takes.
        bench::WriteLettersOnly(path, plain, 1, WordplayFinderInput::kMaxAnswerLetters);
        bench::ReportingSource source("wordplaybench", platform::PathFromSystem(plain));
        KZDictionaryList::Handle list;
        // Opening is tried only after a successful build, since the test stops at the first
        // failure.
        if (!source.Build(LettersOnlyMap(), platform::PathFromSystem(kzd), name, 1,
                          WordplayFinderInput::kMaxAnswerLetters, 100, false) ||
            !OpenDictionary(platform::PathFromSystem(kzd), list)) {
            status = 1;
            continue;
        }
        // Seven answers with two piece limits each make 14 rows per list. Normalising is done
        // here, outside the timed part, and anew for each dictionary.
        for (const std::string& answer : kAnswers) {
            for (const int maxPieces : kMaxPieces) TimeAnswer(list.get(), name, list->Normalise(0, answer), maxPieces);
        }
        // The local handle is let go before the shared release, so it does not hold this
        // dictionary while the next list is handled.
        list.reset();
        KZDictionaryList::ReleaseAll();
    }
    return status;
}

int Usage() {
    std::cerr << "usage: wordplaybench DICT.kzd ANSWER [MAXPIECES] | time [LIST...]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Checked before the argument count, because "time X" also has two arguments and would
    // otherwise be read as a dictionary and an answer.
    if (!args.empty() && args[0] == "time") {
        std::vector<std::string> lists(args.begin() + 1, args.end());
        return Time(lists.empty() ? kDefaultLists : lists);
    }
    if (args.size() == 2 || args.size() == 3) {
        // Without a third argument the finder's own default limit applies.
        const int maxPieces = args.size() == 3 ? std::atoi(args[2].c_str()) : WordplayFinderInput::kDefaultMaxPieces;
        return Print(args[0], args[1], maxPieces);
    }
    return Usage();
}
