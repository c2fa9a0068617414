// Fuzz target of the data tool's readers: WordNet's data, index, exception and count lines, word-list
// lines, the offensive lists' JSON, the frequency list's JSON, the British usage list's JSON and the
// reviewed vulgar senses. The first byte picks the part of speech; the rest is read as a data file,
// as an index file, as an exception list, as a count list, as a JSON list, as a JSON frequency list,
// as each of the British usage list's three lists, as vulgar senses and line by line under the word
// rules, the lines also serving as the offensive list and every other one as the keep list and the
// known words, the JSON list's words graded in turn, every other one of the other variety, and the
// British usage list's entries naming British phrases.
#include "BritishUsage.h"
#include "DefinitionClues.h"
#include "UsageEvidence.h"
#include "WordExclusion.h"
#include "WordNet.h"
#include "WordRules.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int part = data[0] % 4;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    WordNet wordnet;
    std::istringstream dataLines(text);
    wordnet.ReadData(dataLines, part);
    std::istringstream indexLines(text);
    wordnet.ReadIndex(indexLines, part);
    std::istringstream exceptionLines(text);
    wordnet.ReadExceptions(exceptionLines);
    std::istringstream countLines(text);
    wordnet.ReadCounts(countLines);
    std::istringstream words(text);
    std::vector<std::string> reviewed;
    std::vector<std::string> kept;
    for (std::string line; std::getline(words, line);) {
        reviewed.push_back(line);
        if (reviewed.size() % 2 == 0) kept.push_back(line);
    }
    ParseJsonWordList(text, reviewed);
    WordCounts counts;
    ParseJsonWordCounts(text, counts);
    const WordExclusion exclusion(wordnet, reviewed, EntriesFor(kept, Variety::American));
    SizeGrades grades;
    std::vector<std::string> graded;
    ParseJsonWordList(text, graded);
    constexpr int kGrades[] = {10, 35, 55, 70};
    for (std::size_t i = 0; i < graded.size(); ++i) {
        grades.grade[WordNetLemmaKey(graded[i])] = kGrades[i % std::size(kGrades)];
        if (i % 2 == 1) grades.otherVarietyOnly.insert(WordNetLemmaKey(graded[i]));
    }
    std::vector<std::string> britishUsage;
    ParseBritishUsage(text, text, text, britishUsage);
    const UsageEvidence evidence(wordnet, counts, grades, kept, {}, kBritishGrades, Variety::British, britishUsage);
    std::istringstream senseLines(text);
    const ReviewedSenses vulgar = ParseReviewedSenses(senseLines);
    for (const std::string& line : reviewed) {
        if (const auto word = ShippedWord(line, true)) {
            DefinitionClues(*word, wordnet, exclusion, vulgar);
            exclusion.Excludes(*word);
            evidence.Shows(*word);
        }
    }
    return 0;
}
